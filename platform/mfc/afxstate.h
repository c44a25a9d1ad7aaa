// Per-thread state of this module's copy of the layer (not part of the
// public headers): temporary wrappers, the message in dispatch, the window
// being created.
#pragma once

#include "afxwin.h"

#include <exception>
#include <unordered_map>

struct AfxThreadState {
  // Windows attached on this thread: the window procedure finds its object
  // here without asking the server for the window's property.
  std::unordered_map<HWND, CWnd*> permanentWnds;
  std::unordered_map<HWND, CWnd*> tempWnds;
  std::unordered_map<HDC, CDC*> tempDCs;
  std::unordered_map<HGDIOBJ, CGdiObject*> tempGdi;
  std::unordered_map<HMENU, CMenu*> tempMenus;
  MSG currentMsg = {};     // the message Default() passes on
  CWnd* pWndInit = nullptr;  // attached at HCBT_CREATEWND
  HHOOK hCbtHook = nullptr;
  int dispatchDepth = 0;   // window procedures of this module running
  int modalDepth = 0;      // modal loops of this module running
};

// Made on a thread's first call; freed when the thread ends and, for every
// thread, when the module unloads (threadstate.cpp). Never kept in a
// thread_local with a destructor: the run time would pin a library that
// uses it until the thread ends.
AfxThreadState& AfxGetThreadState();

// Attaches the object to the next window created on this thread, before
// its WM_NCCREATE.
void AfxHookWindowCreate(CWnd* wnd);
// FALSE when no window took the object.
BOOL AfxUnhookWindowCreate();

// Frees this module's temporary wrappers of this thread, or of the state's.
void AfxDeleteTempMaps();
void AfxDeleteTempMaps(AfxThreadState& state);
void AfxDeleteTempGdiMaps(AfxThreadState& state);

// A dialog window from a template (of `instance`, or of the module that holds
// it) with our window procedure around the system's dialog handling.
BOOL AfxCreateDialogWindow(CWnd* wnd, const char* templateName, HINSTANCE instance, HWND parent);
BOOL AfxCreateDialogWindowIndirect(CWnd* wnd, LPCDLGTEMPLATEA dlgTemplate, HINSTANCE instance, HWND parent);

// Runs code of ours that the system called (window, dialog and hook
// procedures): an exception ends at AfxOnWndProcException, never in the system.
template <class F>
auto AfxCallGuarded(F&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& e) {
    AfxOnWndProcException(e.what());
  } catch (CException*) {
    AfxOnWndProcException("CException");
  } catch (...) {
    AfxOnWndProcException("unknown exception");
  }
  return decltype(body())();
}
