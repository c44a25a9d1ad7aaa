// Module globals: each module (the program, the catalogue library) links its
// own copy of this layer, so its instance and resources are its own.
#include "afxwin.h"
#include "afxdllx.h"

#include <stdio.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
HINSTANCE g_resource = nullptr;
const char kMainWndProp[] = "PMfcMainWnd";

BOOL CALLBACK FindMarkedMainWnd(HWND hWnd, LPARAM found) {
  if (!::GetPropA(hWnd, kMainWndProp)) return TRUE;
  *(HWND*)found = hWnd;
  return FALSE;
}
}  // namespace

HINSTANCE AfxGetInstanceHandle() { return (HINSTANCE)&__ImageBase; }

HINSTANCE AfxGetResourceHandle() { return g_resource ? g_resource : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE instance) { g_resource = instance; }

// The module's own resources first, then the extension modules of the
// process (newest first), else the module itself.
HINSTANCE AfxFindResourceHandle(const char* name, const char* type) {
  HINSTANCE resource = AfxGetResourceHandle();
  if (::FindResourceA(resource, name, type)) return resource;
  HMODULE chain[32];
  const int count = AfxGetResourceChain(chain, 32);
  for (int i = 0; i < count; ++i)
    if (::FindResourceA(chain[i], name, type)) return chain[i];
  return AfxGetInstanceHandle();
}

// A module whose application object has no main window (the catalogue
// library) answers the program's main window.
CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd) {
    // Marked so that a library without an application object finds it.
    ::SetPropA(app->m_pMainWnd->m_hWnd, kMainWndProp, (HANDLE)1);
    return app->m_pMainWnd;
  }
  HWND found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindMarkedMainWnd, (LPARAM)&found);
  return CWnd::FromHandle(found);
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // One class per combination; the name tells the combination.
  static thread_local char name[96];
  snprintf(name, sizeof(name), "PMfc:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), classStyle,
           (void*)cursor, (void*)background, (void*)icon);
  WNDCLASSA wc = {};
  if (::GetClassInfoA(AfxGetInstanceHandle(), name, &wc)) return name;
  wc.style = classStyle;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  ::RegisterClassA(&wc);
  return name;
}

HINSTANCE AfxLoadLibrary(const char* name) { return ::LoadLibraryA(name); }

BOOL AfxFreeLibrary(HINSTANCE module) { return module ? ::FreeLibrary(module) : FALSE; }

CString AfxLoadString(UINT id) {
  char buffer[1024];
  HINSTANCE instance = AfxFindResourceHandle(MAKEINTRESOURCEA((id >> 4) + 1), (const char*)RT_STRING);
  int length = ::LoadStringA(instance, id, buffer, sizeof(buffer));
  return CString(buffer, length > 0 ? length : 0);
}
