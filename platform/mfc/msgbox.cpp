#include "afx.h"
#include "boxtext.h"

#include <string.h>

#include <algorithm>
#include <string>

namespace {
MessageBoxHook g_hook = nullptr;
MessageBeepHook g_beepHook = nullptr;
CString g_appTitle;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = g_hook;
  g_hook = hook;
  return previous;
}

namespace {

bool IsDialogWindow(HWND window) {
  char name[16] = "";
  ::GetClassNameA(window, name, sizeof(name));
  return strcmp(name, "#32770") == 0;
}

// The window a box is centred over: the innermost dialog (a page, a dialog)
// around the focus when the focus lies in the owner, else the owner.
HWND CentreTarget(HWND owner) {
  HWND focus = ::GetFocus();
  if (!owner || !focus || (focus != owner && !::IsChild(owner, focus))) return owner;
  for (HWND w = focus; w; w = w == owner ? nullptr : ::GetParent(w))
    if (IsDialogWindow(w) && ::IsWindowVisible(w)) return w;
  return owner;
}

// The box being shown on this thread and the window it goes over; a box
// shown while another waits keeps the outer one's pair on the stack.
struct BoxCentring {
  HHOOK hook;
  HWND over;
};
thread_local BoxCentring* t_centring = nullptr;

void CentreOver(HWND box, HWND over) {
  RECT b, o;
  if (!::GetWindowRect(box, &b) || !::GetWindowRect(over, &o)) return;
  const int w = b.right - b.left, h = b.bottom - b.top;
  int x = (o.left + o.right - w) / 2, y = (o.top + o.bottom - h) / 2;
  MONITORINFO monitor = {sizeof(monitor)};
  if (::GetMonitorInfoA(::MonitorFromWindow(over, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    x = std::max<int>(work.left, std::min<int>(x, work.right - w));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - h));
  }
  ::SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CentreBox(int code, WPARAM wParam, LPARAM lParam) {
  BoxCentring* c = t_centring;
  HHOOK hook = c ? c->hook : nullptr;
  if (c && code == HCBT_ACTIVATE && c->over && IsDialogWindow((HWND)wParam)) {
    CentreOver((HWND)wParam, c->over);
    c->over = nullptr;   // once: a box the user moves stays where it is put
  }
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

CString BreakLongRuns(const char* text, size_t longest) {
  std::string shown;
  size_t run = 0;
  for (const char* p = text; *p; ++p) {
    shown += *p;
    const bool blank = *p == ' ' || *p == '\n' || *p == '\t';
    run = blank ? 0 : run + 1;
    const bool breakable = *p == '\\' || *p == '/';
    if (p[1] && !blank && ((breakable && run >= longest / 2) || run >= longest)) {
      shown += "\r\n";
      run = 0;
    }
  }
  return CString(shown.c_str());
}

// A box belongs to the window that asks and shows over it; a box without a
// caption of its own bears the application's title.
int PMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  if ((!caption || !*caption) && !g_appTitle.IsEmpty()) caption = g_appTitle;
  if (g_hook) return g_hook(owner, text, caption, flags);
  BoxCentring centring = {nullptr, CentreTarget(owner)};
  BoxCentring* outer = t_centring;
  if (centring.over) centring.hook = ::SetWindowsHookExA(WH_CBT, CentreBox, nullptr, ::GetCurrentThreadId());
  t_centring = &centring;
  int answer = MessageBoxA(owner, BreakLongRuns(text), caption, flags);
  t_centring = outer;
  if (centring.hook) ::UnhookWindowsHookEx(centring.hook);
  return answer;
}

MessageBeepHook SetMessageBeepHook(MessageBeepHook hook) {
  MessageBeepHook previous = g_beepHook;
  g_beepHook = hook;
  return previous;
}

BOOL PMessageBeep(UINT type) { return g_beepHook ? g_beepHook(type) : ::MessageBeep(type); }

void AfxSetAppTitle(const char* title) { g_appTitle = title; }
const char* AfxGetAppTitle() { return g_appTitle; }

int AfxMessageBox(const char* text, UINT flags, UINT) {
  if ((flags & MB_ICONMASK) == 0) {
    switch (flags & MB_TYPEMASK) {
      case MB_YESNO: case MB_YESNOCANCEL: flags |= MB_ICONQUESTION; break;
      case MB_OK: case MB_OKCANCEL: flags |= MB_ICONEXCLAMATION; break;
    }
  }
  return PMessageBox(GetActiveWindow(), text, g_appTitle, flags);
}
