/*
 * Redirects wheel messages to the window under the cursor and ties the lifetime of GDI+ to an
 * object. The hook edits a message as the thread retrieves it, before it is dispatched. A deferred
 * GDI+ object registers itself in a static pointer, which StartDeferred consumes.
 */
#include "processhooks.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace {

// The hook of the thread that installed it; CallNextHookEx ignores the
// handle, so one value serves.
HHOOK wheelHook = nullptr;

// The object made deferred, until it starts.
CGdiplusInit* deferredGdiplus = nullptr;

bool IsWheel(UINT message) { return message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL; }

bool IsOwnProcess(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  return process == ::GetCurrentProcessId();
}

}  // namespace

LRESULT CALLBACK MouseWheelHookProc(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = reinterpret_cast<MSG*>(lParam);
  if (code >= 0 && msg && IsWheel(msg->message)) {
    // The coordinates are signed: on a monitor left of the primary one x can be -10, which arrives
    // as 0xFFF6 and would read as 65526 without the cast.
    const POINT cursor = {(short)LOWORD(msg->lParam), (short)HIWORD(msg->lParam)};
    HWND under = ::WindowFromPoint(cursor);
    if (under && under != msg->hwnd && !::GetCapture() && IsOwnProcess(under)) msg->hwnd = under;
  }
  return ::CallNextHookEx(wheelHook, code, wParam, lParam);
}

CMouseWheelHook::CMouseWheelHook()
    : m_hHook(::SetWindowsHookExA(WH_GETMESSAGE, MouseWheelHookProc, nullptr, ::GetCurrentThreadId())) {
  if (m_hHook) wheelHook = m_hHook;
}

CMouseWheelHook::~CMouseWheelHook() {
  if (!m_hHook) return;
  ::UnhookWindowsHookEx(m_hHook);
  if (wheelHook == m_hHook) wheelHook = nullptr;
}

CGdiplusInit::CGdiplusInit() : m_Token(0) { Start(); }

CGdiplusInit::CGdiplusInit(Deferred) : m_Token(0) { deferredGdiplus = this; }

void CGdiplusInit::Start() {
  Gdiplus::GdiplusStartupInput input;  // version 1, nothing suppressed
  Gdiplus::GdiplusStartup(&m_Token, &input, nullptr);
}

void CGdiplusInit::StartDeferred() {
  CGdiplusInit* object = deferredGdiplus;
  // Forgotten before the start, so a second call finds nothing to start.
  deferredGdiplus = nullptr;
  if (object) object->Start();
}

CGdiplusInit::~CGdiplusInit() {
  if (deferredGdiplus == this) deferredGdiplus = nullptr;
  // A zero token means that GDI+ was never started, so there is nothing to shut down.
  if (m_Token) Gdiplus::GdiplusShutdown(m_Token);
}
