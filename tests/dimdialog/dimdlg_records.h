// What the dimensioning dialog tests share: the records that
// tests/fixtures/gen_dimdlg.py writes, the expected record of an answer's
// radiator, the field-by-field comparison, reading a combo box, and the
// host's windows with what they receive.
#pragma once

#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Dimenzovani.h"
#include "TobraskApi.h"
#include "dimrecord.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

namespace dimdlgtest {

inline std::vector<unsigned char> Fixture(const char* name) {
  return tobrasktest::Bytes(testsupport::FixturePath(name));
}

inline structDimenzovani Record(const std::vector<unsigned char>& bytes, size_t index = 0) {
  structDimenzovani record;
  memcpy(static_cast<void*>(&record), bytes.data() + index * 880, 880);
  return record;
}

// Every record of a fixture file.
inline std::vector<structDimenzovani> Records(const char* name) {
  const std::vector<unsigned char> bytes = Fixture(name);
  std::vector<structDimenzovani> all;
  for (size_t i = 0; i + 880 <= bytes.size(); i += 880) all.push_back(Record(bytes, i / 880));
  return all;
}

// The expected record of the answer's radiator, by its model, row and radiator IDs.
inline const structDimenzovani* Expected(const std::vector<structDimenzovani>& all,
                                         const structDimenzovani& answer) {
  for (const structDimenzovani& e : all)
    if (e.IdModelu == answer.IdModelu && e.IdRady == answer.IdRady && e.IdTelesa == answer.IdTelesa) return &e;
  return nullptr;
}

// The answer's fields one by one, the expected flags given.
using dimrecord::ExpectSameFields;

using testsupport::ComboItems;
using testsupport::ComboText;

// --- What the host's windows receive.

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  bool posted;
  const void* address;
  structDimenzovani record;  // copied at once for WM_DIMENZOVANI_DATA
};

inline std::vector<Received> g_received;
inline std::vector<int> g_flags;      // the flags of every answer the host got
inline bool g_retrievedPost = false;  // the message being handled came from the queue
inline HWND g_host = nullptr, g_main = nullptr;

inline LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DIMENZOVANI_DATA || message == WM_DIMENZOVANI_KONEC || message == WM_DIMENZOVANI_ZNICEN) {
    Received r = {window, message, wParam, g_retrievedPost, reinterpret_cast<const void*>(lParam), {}};
    if (message == WM_DIMENZOVANI_DATA && lParam) {
      memcpy(static_cast<void*>(&r.record), reinterpret_cast<void*>(lParam), 880);
      g_flags.push_back(r.record.Priznaky);
    }
    g_retrievedPost = false;
    g_received.push_back(r);
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

inline LRESULT CALLBACK GetMessageHook(int code, WPARAM removal, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  const bool toHost = msg->hwnd == g_host || msg->hwnd == g_main;
  if (code >= 0 && removal == PM_REMOVE && msg->message == WM_DIMENZOVANI_DATA && toHost)
    g_retrievedPost = true;
  return CallNextHookEx(nullptr, code, removal, lParam);
}

inline std::vector<Received> Take() {
  std::vector<Received> taken;
  taken.swap(g_received);
  return taken;
}

// Exactly one synchronous tentative answer to the host window, equal to its
// expected record with these flags; answers its record.
inline structDimenzovani OneTentative(const std::vector<structDimenzovani>& expected, int flags) {
  std::vector<Received> got = Take();
  EXPECT_EQ(1u, got.size());
  if (got.empty()) return structDimenzovani();
  EXPECT_EQ(g_host, got.back().window);
  EXPECT_EQ((UINT)WM_DIMENZOVANI_DATA, got.back().message);
  EXPECT_FALSE(got.back().posted);
  const structDimenzovani* e = Expected(expected, got.back().record);
  EXPECT_NE(nullptr, e) << got.back().record.IdModelu << "/" << got.back().record.IdRady << "/"
                        << got.back().record.IdTelesa << " " << got.back().record.CisloVyrobku;
  if (e) ExpectSameFields(*e, got.back().record, flags);
  return got.back().record;
}

// A key to a control of the dialog: the focus there, the key, the queue pumped.
inline void KeyTo(HWND control, UINT vk) {
  SetFocus(control);
  testsupport::PressKey(vk);
  testsupport::PumpMessages();
}

// The dialog's end as the host hears it: WM_DIMENZOVANI_KONEC naming the dialog to the
// host window, then WM_DIMENZOVANI_ZNICEN to the main window, and nothing else.
inline void ExpectEndHeard(HWND dialog) {
  const std::vector<Received> got = Take();
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ(g_host, got[0].window);
  EXPECT_EQ((UINT)WM_DIMENZOVANI_KONEC, got[0].message);
  EXPECT_EQ((WPARAM)dialog, got[0].wParam);
  EXPECT_EQ(g_main, got[1].window);
  EXPECT_EQ((UINT)WM_DIMENZOVANI_ZNICEN, got[1].message);
}

// The host's main window and the window that opens the dialog (g_main and
// g_host, of one class), with the hook that tells posted answers from sent
// ones; nothing received yet.
struct HostWindows {
  HostWindows(const char* className, const char* hostCaption) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    g_main = CreateWindowA(className, "Hlavní okno", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           wc.hInstance, nullptr);
    // The class library finds a host's main window by this mark.
    SetPropA(g_main, "PMfcMainWnd", (HANDLE)1);
    g_host = CreateWindowA(className, hostCaption, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           wc.hInstance, nullptr);
    hook = SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, nullptr, GetCurrentThreadId());
    g_received.clear();
    g_flags.clear();
  }
  ~HostWindows() {
    UnhookWindowsHookEx(hook);
    if (g_host) DestroyWindow(g_host);
    DestroyWindow(g_main);
    g_host = g_main = nullptr;
  }
  HostWindows(const HostWindows&) = delete;
  HostWindows& operator=(const HostWindows&) = delete;
  HHOOK hook = nullptr;
};

}  // namespace dimdlgtest
