/*
 * Lets a test drive real windows from its own thread: input is posted as messages, and a pump
 * hands them out through AfxPreTranslateMessage. A modal loop blocks the test's code, so work
 * meant for that time waits in g_tasks and is run by a message-only window, whose messages a modal
 * loop on the same thread dispatches as well. Helpers that wait for a dialog or menu post
 * themselves again as new tasks until it appears or their tries run out. Captures are copied with
 * GDI and written as PNG by a small encoder that stores the pixels uncompressed.
 */
#include "winsupport.h"

#include "testsupport.h"

#include <uxtheme.h>

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <deque>

namespace testsupport {

namespace {
const UINT kRunTask = WM_APP + 1;
const UINT_PTR kWatchdogTimer = 1;
// Holds the tasks in the order they were posted; each kRunTask message takes one from the front.
// There is no lock, so tasks must be posted on the thread that owns the task window.
std::deque<std::function<void()>> g_tasks;

LRESULT CALLBACK TaskWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunTask && !g_tasks.empty()) {
    // The task leaves the queue before it runs, because it may open a modal loop or post another
    // task and so enter this procedure again. By then the front must be the next task.
    std::function<void()> task = std::move(g_tasks.front());
    g_tasks.pop_front();
    task();
    return 0;
  }
  // A Windows timer repeats, so it is stopped first and one guard reports at most once. Closing
  // the active window is meant to let the blocked loop return to the test.
  if (message == WM_TIMER && wParam == kWatchdogTimer) {
    ::KillTimer(hWnd, kWatchdogTimer);
    ADD_FAILURE() << "a modal loop did not end in time; closing the active window";
    if (HWND active = ::GetActiveWindow()) ::PostMessageA(active, WM_CLOSE, 0, 0);
    return 0;
  }
  return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// Made on first use and kept until the process ends. The window belongs to the thread that made
// it, so only loops of that thread run the tasks and the watchdog.
HWND TaskWindow() {
  static HWND window = nullptr;
  if (!window) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &TaskWindowProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZelmoraTestTasks";
    ::RegisterClassA(&wc);
    window = ::CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }
  return window;
}

// A message that AfxPreTranslateMessage takes must not be dispatched as well, or the same key
// would act twice.
void DispatchOne(MSG& msg) {
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Builds the key data of a real keystroke: repeat count 1, the scan code from bit 16, and for a
// release bits 30 and 31. With scan code 0x1C a press gives 0x001C0001 and a release 0xC01C0001.
LPARAM KeyLParam(UINT vk, bool up) {
  UINT scan = ::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  LPARAM lParam = 1 | (scan << 16);
  if (up) lParam |= (1u << 30) | (1u << 31);
  return lParam;
}

// The build sets TEST_SCREENSHOT_DIR to a folder under itself (a Unix path):
// the Wine prefix, and with it %TEMP%, is renewed by the next run.
std::string ScreenshotFolder() {
  const char* dir = getenv("TEST_SCREENSHOT_DIR");
  std::string folder;
  if (dir && *dir) {
    folder = dir;
    for (char& c : folder)
      if (c == '/') c = '\\';
    // Wine shows the Unix root as drive Z:, so "/build/shots" becomes "Z:\build\shots". A path
    // that does not start at the root is left relative.
    if (folder[0] == '\\') folder = "Z:" + folder;
  } else {
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof(temp), temp);
    folder = std::string(temp) + "zelmora-screenshots";
  }
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\";
}

// PNG pieces: CRC-32 of chunks, Adler-32 of the zlib stream.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static uint32_t table[256];
  // Entry 0 of a finished table is itself 0, so entry 1 is the one that tells whether the table
  // has been filled.
  if (!table[1]) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  }
  // Inverting on entry and again on exit lets an earlier result be passed in as crc to carry on
  // over further data.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, as PNG and the zlib checksum need it: 0x00000102 is written as 00 00 01 02.
void PutBE32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((uint8_t)(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBE32(out, (uint32_t)data.size());
  // The checksum covers the type and the data but not the length, so its start is marked after the
  // length is written. An empty chunk still gets a checksum over its four type letters.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBE32(out, Crc32(&out[start], out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t pos = 0;
  // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465. The loop
  // runs at least once because even empty input needs a block marked as last.
  do {
    size_t length = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    bool last = pos + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back((uint8_t)(length & 0xFF));
    out.push_back((uint8_t)(length >> 8));
    // The length is followed by its complement, which a decoder compares with it.
    out.push_back((uint8_t)(~length & 0xFF));
    out.push_back((uint8_t)((~length >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + length);
    pos += length;
  } while (pos < raw.size());
  // Adler-32 over the raw bytes, not over the block headers. For the single byte 97 both sums are
  // 98, which gives 0x00620062.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBE32(out, (b << 16) | a);
  return out;
}
}  // namespace

void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is posted again so that the loop outside this one also sees it and ends.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      return;
    }
    DispatchOne(msg);
  }
  AfxIdleCleanup();
}

void PumpFor(DWORD ms) {
  DWORD start = ::GetTickCount();
  for (;;) {
    PumpMessages();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The span is used as given, without WaitBound, since it is a wait and not a limit.
    DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= ms) return;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
  }
}

// Waits until the message lies in the queue but leaves it there, so that the caller decides who
// takes it. Answers false on WM_QUIT or when the stretched time is over.
bool PumpUntilQueued(HWND window, UINT message, DWORD timeoutMs) {
  timeoutMs = WaitBound(timeoutMs);
  const DWORD start = ::GetTickCount();
  MSG msg;
  while (!::PeekMessageA(&msg, window, message, message, PM_NOREMOVE)) {
    // Other messages are dispatched one at a time with a new look before each, since handling one
    // may queue the awaited message and a full pump would then swallow it.
    if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage((int)msg.wParam);
        return false;
      }
      DispatchOne(msg);
      continue;
    }
    const DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
  }
  return true;
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  timeoutMs = WaitBound(timeoutMs);
  DWORD start = ::GetTickCount();
  for (;;) {
    PumpMessages();
    // Tested before the clock, so the condition is checked at least once even with a time-out of
    // 0.
    if (condition()) return true;
    DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    // Wakes for new messages, and at least every 50 ms for conditions that
    // change without one (another thread, the X server).
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
}

// Returns at once; the task runs when a loop on the task window's thread next dispatches its
// message, be it a pump here or the loop of a modal dialog.
void PostTask(std::function<void()> task) {
  g_tasks.push_back(std::move(task));
  ::PostMessageA(TaskWindow(), kRunTask, 0, 0);
}

namespace {

// Carries the search through the LPARAM of an enumeration. It only points to the caller's
// function, so it must not outlive that call.
struct DialogSearch {
  const std::function<bool(HWND)>* match;
  HWND found;
};

// A named stdcall function: on 32-bit Windows a lambda converts to a cdecl
// pointer only, and the system calls it with the wrong convention.
BOOL CALLBACK MatchDialog(HWND window, LPARAM search) {
  DialogSearch& s = *reinterpret_cast<DialogSearch*>(search);
  char className[32] = "";
  ::GetClassNameA(window, className, sizeof className);
  // "#32770" is the system's class for dialogs, message boxes included. Class and visibility are
  // tested first, so match is asked only about visible dialogs, and FALSE ends the enumeration at
  // the first hit.
  if (strcmp(className, "#32770") == 0 && ::IsWindowVisible(window) && (*s.match)(window)) {
    s.found = window;
    return FALSE;
  }
  return TRUE;
}

struct ProcessDialogSearch {
  DWORD pid;
  DialogSearch dialog;
};

BOOL CALLBACK MatchProcessDialog(HWND window, LPARAM search) {
  ProcessDialogSearch& s = *reinterpret_cast<ProcessDialogSearch*>(search);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  // A window of another process answers TRUE, which keeps the enumeration going; for the wanted
  // process the answer of MatchDialog decides.
  return owner != s.pid || MatchDialog(window, reinterpret_cast<LPARAM>(&s.dialog));
}

// Tests neither class nor visibility, so hidden controls are found too.
BOOL CALLBACK MatchChild(HWND child, LPARAM search) {
  DialogSearch& s = *reinterpret_cast<DialogSearch*>(search);
  if (!(*s.match)(child)) return TRUE;
  s.found = child;
  return FALSE;
}

}  // namespace

HWND WaitForProcessDialog(DWORD pid, const std::function<bool(HWND)>& match, DWORD ms) {
  // Sleeps between searches and pumps no messages, so it suits dialogs of another process, not of
  // the calling thread. The search comes before the time check, so even ms = 0 looks once.
  for (DWORD start = ::GetTickCount();; ::Sleep(50)) {
    ProcessDialogSearch search = {pid, {&match, nullptr}};
    ::EnumWindows(MatchProcessDialog, reinterpret_cast<LPARAM>(&search));
    if (search.dialog.found || ::GetTickCount() - start >= ms) return search.dialog.found;
  }
}

HWND FindDescendant(HWND parent, const std::function<bool(HWND)>& match) {
  DialogSearch search = {&match, nullptr};
  ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// EnumChildWindows also visits children of children, so this finds a control nested in a page or
// panel, where GetDlgItem sees direct children only.
HWND FindControl(HWND window, int id) {
  return FindDescendant(window, [id](HWND child) { return ::GetDlgCtrlID(child) == id; });
}

// Sees top-level windows of the calling thread only, so it must run on the thread that opens the
// dialog.
HWND FindWindowOfThread(const std::function<bool(HWND)>& match) {
  DialogSearch search = {&match, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void ActOnNext(std::function<bool(HWND)> match, std::function<void(HWND)> act, int tries, const char* expected) {
  // Each try is a task of its own, which gives the running loop time to open the window in
  // between. The functions are copied into the task, but expected is kept as a bare pointer and
  // its text must outlive the tries.
  PostTask([=] {
    HWND window = FindWindowOfThread(match);
    if (window) return act(window);
    if (tries > 0) {
      ::Sleep(5);
      ActOnNext(match, act, tries - 1, expected);
    } else if (expected) {
      ADD_FAILURE() << expected << " did not open";
    }
  });
}

std::string JoinBoxBreaks(std::string text) {
  // Removes each pair and puts nothing in its place, so "ab\r\ncd" becomes "abcd". The next search
  // starts at the same position, where a directly following pair has moved up.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 2);
  return text;
}

std::string MessageBoxText(HWND box) { return JoinBoxBreaks(GetItemText(box, 0xFFFF)); }

void AnswerNextBox(int button, std::function<void(const std::string& text)> seen, std::vector<int> unlike) {
  ActOnNext(
      [unlike](HWND w) {
        // A box is known by having the item that MessageBoxText reads. The ids in unlike rule out
        // boxes that have such a button, which tells two boxes apart when one opens after the
        // other.
        if (!::GetDlgItem(w, 0xFFFF)) return false;
        for (int id : unlike)
          if (::GetDlgItem(w, id)) return false;
        return true;
      },
      [button, seen](HWND box) {
        // The text is read before the answer goes out, while the box still exists. The button is
        // posted, not sent, so this task returns before the box closes.
        seen(MessageBoxText(box));
        ::PostMessageA(box, WM_COMMAND, button, 0);
      });
}

// The timer sits on the task window, so a modal loop of that thread delivers it. All guards share
// one timer id: a second one would replace the first one's time and end it on leaving, so only one
// may live at a time.
ModalWatchdog::ModalWatchdog(DWORD ms) : timer_(::SetTimer(TaskWindow(), kWatchdogTimer, WaitBound(ms), nullptr)) {}
ModalWatchdog::~ModalWatchdog() { ::KillTimer(TaskWindow(), kWatchdogTimer); }

KeyboardState::KeyboardState(UINT modifiers) {
  ::GetKeyboardState(saved_);
  // Starts from the real state, so other keys and toggles stay as they are. 0x80 is the bit for a
  // key held down, set for both the general key and its left variant because code may ask for
  // either.
  BYTE state[256];
  memcpy(state, saved_, sizeof(state));
  if (modifiers & kShift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
  if (modifiers & kCtrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
  if (modifiers & kAlt) state[VK_MENU] = state[VK_LMENU] = 0x80;
  ::SetKeyboardState(state);
}

KeyboardState::~KeyboardState() { ::SetKeyboardState(saved_); }

namespace {

// Mouse messages have no flag for Alt, so a handler learns of it only through KeyboardState. Ctrl
// with the left button gives MK_LBUTTON | MK_CONTROL, which is 9.
WPARAM MouseKeys(UINT modifiers, bool left) {
  WPARAM keys = left ? MK_LBUTTON : 0;
  if (modifiers & kShift) keys |= MK_SHIFT;
  if (modifiers & kCtrl) keys |= MK_CONTROL;
  return keys;
}

}  // namespace

void ClickAt(HWND window, int x, int y, UINT modifiers) {
  // The keys must stay held until PumpMessages returns, because the posted clicks are handled only
  // there.
  KeyboardState held(modifiers);
  const LPARAM point = MAKELPARAM(x, y);
  ::PostMessageA(window, WM_LBUTTONDOWN, MouseKeys(modifiers, true), point);
  ::PostMessageA(window, WM_LBUTTONUP, MouseKeys(modifiers, false), point);
  PumpMessages();
}

// Sends the sequence Windows makes for a double click: the second press comes as WM_LBUTTONDBLCLK
// in place of WM_LBUTTONDOWN.
void DoubleClickAt(HWND window, int x, int y, UINT modifiers) {
  KeyboardState held(modifiers);
  const LPARAM point = MAKELPARAM(x, y);
  ::PostMessageA(window, WM_LBUTTONDOWN, MouseKeys(modifiers, true), point);
  ::PostMessageA(window, WM_LBUTTONUP, MouseKeys(modifiers, false), point);
  ::PostMessageA(window, WM_LBUTTONDBLCLK, MouseKeys(modifiers, true), point);
  ::PostMessageA(window, WM_LBUTTONUP, MouseKeys(modifiers, false), point);
  PumpMessages();
}

void DragTo(HWND window, POINT from, POINT to) {
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  const int steps = 4;
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing makes the last step land exactly on the target: from 10 to 20
    // the moves go to 12, 15, 17 and 20.
    const int x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
    ::PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
  }
  ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  PumpMessages();
}

// Answers null when no window of the thread gets the focus in time, so callers must check.
HWND WaitForFocus() {
  if (!::GetFocus()) PumpUntil([] { return ::GetFocus() != nullptr; }, 5000);
  return ::GetFocus();
}

void PressKey(UINT vk, UINT modifiers) {
  HWND target = WaitForFocus();
  // A failed assertion leaves only this function; the calling test goes on with its failure noted.
  ASSERT_TRUE(target != nullptr) << "no window has the keyboard focus";
  KeyboardState held(modifiers);
  // With Alt held Windows sends the WM_SYSKEY messages, which menus and dialog mnemonics depend
  // on.
  UINT down = (modifiers & kAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  UINT up = (modifiers & kAlt) ? WM_SYSKEYUP : WM_KEYUP;
  ::PostMessageA(target, down, vk, KeyLParam(vk, false));
  ::PostMessageA(target, up, vk, KeyLParam(vk, true));
  PumpMessages();
}

void PutOnClipboard(HWND owner, const std::string& text, unsigned format) {
  ASSERT_TRUE(::OpenClipboard(owner));
  ::EmptyClipboard();
  // The clipboard needs a movable block, here with room for the closing zero. Once
  // SetClipboardData has taken it the system owns it, so it is not freed here.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
  ::GlobalUnlock(block);
  ::SetClipboardData(format, block);
  ::CloseClipboard();
}

void TypeText(HWND control, const std::string& text) {
  ::SetFocus(control);
  for (char ch : text) {
    // The focus is asked for again at each character, since handling one may move it to another
    // control.
    HWND target = ::GetFocus();
    ::PostMessageA(target, WM_CHAR, (BYTE)ch, 1);
    PumpMessages();
  }
}

// Presses and releases at the middle of the client area, with no modifier keys.
void Click(HWND control) {
  RECT r;
  ::GetClientRect(control, &r);
  LPARAM point = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  ::PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
  ::PostMessageA(control, WM_LBUTTONUP, 0, point);
  PumpMessages();
}

bool ClickMenuBarItem(HWND frame, UINT id) {
  HMENU menu = ::GetMenu(frame);
  // Looks at the bar itself, not into its submenus. An item that opens a submenu has no id of its
  // own and must be reached by position through ClickMenuBarAt.
  for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i)
    if (::GetMenuItemID(menu, i) == id) return ClickMenuBarAt(frame, i);
  return false;
}

// The release is queued before the press is sent, because the send does not return until the
// tracking has ended; a release posted after it would come too late.
bool ClickMenuBarAt(HWND frame, int position) {
  HMENU menu = ::GetMenu(frame);
  RECT r;
  if (!menu || !::GetMenuItemRect(frame, menu, position, &r)) return false;
  // The press starts the menu bar's tracking, which takes the release
  // (screen coordinates) from the queue.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::PostMessageA(frame, WM_LBUTTONUP, 0, at);
  ::SendMessageA(frame, WM_NCLBUTTONDOWN, HTMENU, at);
  PumpMessages();
  return true;
}

HWND ShellFileList(HWND dialog) {
  HWND view = ::FindWindowExA(dialog, nullptr, "SHELLDLL_DefView", nullptr);
  // The check matters because FindWindowExA with a null parent would search the desktop's windows
  // instead.
  return view ? ::FindWindowExA(view, nullptr, "SysListView32", nullptr) : nullptr;
}

// Compares the first column without regard to case and answers -1 when nothing matches. The item
// is passed by pointer, so the list must belong to this process.
int FindListItem(HWND list, const char* name) {
  const int count = (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    char text[MAX_PATH] = "";
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ::SendMessageA(list, LVM_GETITEMTEXTA, i, (LPARAM)&item);
    if (lstrcmpiA(text, name) == 0) return i;
  }
  return -1;
}

// Reads at most 4095 characters. A missing window gives an empty text, so GetItemText cannot tell
// a missing control from an empty one.
std::string GetText(HWND window) {
  char buffer[4096] = "";
  ::GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

std::string GetItemText(HWND dialog, int id) { return GetText(::GetDlgItem(dialog, id)); }
// The third, undetermined state of a check box counts as not checked.
bool IsChecked(HWND button) { return ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool IsEnabled(HWND window) { return ::IsWindowEnabled(window) != 0; }
// A control inside a hidden parent counts as not visible, even if its own style says it is shown.
bool IsVisible(HWND window) { return ::IsWindowVisible(window) != 0; }
HWND Focus() { return ::GetFocus(); }

// Turns off visual styles for the whole process while the object lives, so it should be made
// before the windows it is meant for.
ClassicLook::ClassicLook() : saved_(::GetThemeAppProperties()) { ::SetThemeAppProperties(0); }
ClassicLook::~ClassicLook() { ::SetThemeAppProperties(saved_); }

namespace {

// The pixels of the DC's area at (x, y), width x height.
Bitmap CopyPixels(HDC source, int x, int y, int width, int height) {
  Bitmap bitmap;
  if (width <= 0 || height <= 0) return bitmap;
  bitmap.width = width;
  bitmap.height = height;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height stores the rows from the top down, so pixel (x, y) lies at y * width + x; at
  // 32 bits a pixel the rows have no padding.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = ::CreateCompatibleDC(source);
  HBITMAP dib = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The former bitmap is kept because the new one can be deleted only after it has been taken out
  // of the DC again.
  HGDIOBJ old = ::SelectObject(memory, dib);
  ::BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
  ::GdiFlush();
  const uint32_t* pixels = (const uint32_t*)bits;
  bitmap.pixels.assign(pixels, pixels + (size_t)width * height);
  // The top byte carries no colour and may hold anything after the copy; clearing it lets two
  // captures be compared pixel by pixel.
  for (uint32_t& p : bitmap.pixels) p &= 0x00FFFFFF;
  ::SelectObject(memory, old);
  ::DeleteObject(dib);
  ::DeleteDC(memory);
  return bitmap;
}

}  // namespace

Bitmap CaptureWindow(HWND window) {
  RECT r;
  if (!::GetWindowRect(window, &r)) return Bitmap();
  // A maximised frame's borders lie off the screen, and a copy from outside
  // the screen gives nothing at all: the part on the screen.
  const RECT screenRect = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::IntersectRect(&r, &r, &screenRect);
  ::UpdateWindow(window);
  // Pending painting has to be finished first, since the copy is made from the screen. For the
  // same reason, whatever lies over the window is in the picture.
  PumpMessages();
  HDC screen = ::GetDC(nullptr);
  Bitmap bitmap = CopyPixels(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
  ::ReleaseDC(nullptr, screen);
  return bitmap;
}

// Unlike CaptureWindow, neither updates the window nor pumps, so the picture shows what has been
// drawn so far, with areas still waiting for a repaint left as they are.
Bitmap CaptureClientAsDrawn(HWND window) {
  RECT client;
  if (!::GetClientRect(window, &client)) return Bitmap();
  HDC dc = ::GetDC(window);
  Bitmap bitmap = CopyPixels(dc, 0, 0, client.right, client.bottom);
  ::ReleaseDC(window, dc);
  return bitmap;
}

std::vector<std::string> ComboItems(HWND dialog, int id) {
  HWND combo = ::GetDlgItem(dialog, id);
  std::vector<std::string> items;
  for (LRESULT i = 0; i < ::SendMessageA(combo, CB_GETCOUNT, 0, 0); i++) {
    char text[300] = "";
    ::SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
    items.push_back(text);
  }
  return items;
}

HWND MenuWindow(bool shown) {
  // Pop-up menus have the system class "#32768". The search covers the whole desktop, not just
  // this process.
  HWND window = ::FindWindowA("#32768", nullptr);
  return window && (!shown || ::IsWindowVisible(window)) ? window : nullptr;
}

HMENU MenuOf(HWND menuWindow) { return menuWindow ? (HMENU)::SendMessageA(menuWindow, MN_GETHMENU, 0, 0) : nullptr; }

std::vector<std::string> MenuItems(HMENU menu, MenuItemForm form, const char* greyMark) {
  std::vector<std::string> items;
  for (int i = 0; menu && i < ::GetMenuItemCount(menu); i++) {
    char text[128] = "";
    ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    // With ids an item reads like "100=Open". An item with a submenu has the id -1, which the cast
    // to int keeps readable as "-1=".
    std::string item = form == kMenuIdAndText ? std::to_string((int)::GetMenuItemID(menu, i)) + "=" + text : text;
    if (::GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED) item += greyMark;
    items.push_back(item);
  }
  return items;
}

namespace {

// sinceKey counts the tries since the letter was last typed: a menu loop
// that has not taken it by then gets it again.
void ChooseInMenu(HWND target, char letter, std::function<void()> then, int tries, bool seen, int sinceKey) {
  PostTask([=] {
    const bool open = MenuWindow() != nullptr;
    // A menu that was open in an earlier try and is now gone counts as having taken the letter,
    // and only then does the follow-up run.
    if (!open && seen) {
      if (then) then();
      return;
    }
    int wait = sinceKey + 1;
    // The letter goes out on the first sight of the menu and again when sinceKey has reached 100.
    // Sending it on every try would leave surplus letters for whatever window comes next.
    if (open && (!seen || sinceKey >= 100)) {
      ::PostMessageA(target, WM_CHAR, (BYTE)letter, 1);
      wait = 0;
    }
    if (tries > 0) return ChooseInMenu(target, letter, then, tries - 1, seen || open, wait);
    // When the tries are used up, a menu that is still open is ended too, or its loop would hold
    // the test.
    ADD_FAILURE() << (open ? "the menu did not take the letter" : "no menu came");
    if (open) ::EndMenu();
  });
}

}  // namespace

void ChooseInNextMenu(HWND target, char letter, std::function<void()> then, int tries) {
  ChooseInMenu(target, letter, std::move(then), tries, false, 0);
}

std::string ComboText(HWND dialog, int id) {
  HWND combo = ::GetDlgItem(dialog, id);
  // Without a selection the answer is negative and the text stays empty. This is the chosen list
  // entry, not what was typed into an edit field.
  const LRESULT at = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
  char text[300] = "";
  if (at >= 0) ::SendMessageA(combo, CB_GETLBTEXT, at, (LPARAM)text);
  return text;
}

bool SavePng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  std::vector<uint8_t> raw;
  // Each row is one filter byte and three bytes a pixel, so a 2 x 2 picture takes 2 * 7 = 14
  // bytes.
  raw.reserve((size_t)bitmap.height * (bitmap.width * 3 + 1));
  for (int y = 0; y < bitmap.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < bitmap.width; ++x) {
      uint32_t p = bitmap.At(x, y);
      raw.push_back((uint8_t)(p >> 16));
      raw.push_back((uint8_t)(p >> 8));
      raw.push_back((uint8_t)p);
    }
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBE32(header, (uint32_t)bitmap.width);
  PutBE32(header, (uint32_t)bitmap.height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", {});
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
  // The file is closed even after a short write, and a failing close counts as well, since
  // buffered bytes may reach the disk only then.
  return fclose(f) == 0 && ok;
}

bool SaveScreenshotAs(HWND window, const char* name) {
  return SavePng(ScreenshotFolder() + name, CaptureWindow(window));
}

void SaveShotWhenAsked(HWND window, const char* name) {
  // Does nothing unless the variable is set. Its value is used as it stands, without the path
  // conversion of ScreenshotFolder, and the folder is not made.
  if (const char* folder = getenv("DIALOG_SHOT_DIR"))
    SavePng(std::string(folder) + "\\" + name + ".png", CaptureWindow(window));
}

ScreenshotOnFailure::~ScreenshotOnFailure() {
  // The picture is taken when the object goes out of scope, so the window must still exist then; a
  // window already destroyed is passed over.
  if (!::testing::Test::HasFailure() || !::IsWindow(window_)) return;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string path = ScreenshotFolder() + (info ? std::string(info->test_suite_name()) + "." + info->name() : "test") +
                     "-" + name_ + ".png";
  // Added as a further failure so that the path appears in the report; the test has already
  // failed, so its outcome does not change.
  if (SavePng(path, CaptureWindow(window_))) ADD_FAILURE() << "screenshot of the failed test: " << path;
}

}  // namespace testsupport
