#include "afx.h"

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

int PMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  if (g_hook) return g_hook(owner, text, caption, flags);
  return MessageBoxA(owner, text, caption, flags);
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
