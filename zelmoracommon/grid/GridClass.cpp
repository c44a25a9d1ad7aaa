// The grid's window class, clipboard formats and the parent of its dialogs:
// process-wide, registered once before the first grid exists.
#include "Grid.h"

#include <stdio.h>

#include "InitTables.h"
#include "trace.h"

// Registers with Windows the grid's window class, a second class with CS_SAVEBITS and two
// clipboard formats, and holds the dialog parent. CGrid::RegisterClass keeps its results in static
// members, which stay empty or zero if the first step fails; OnClipboardUpdate reads the formats
// from them.
CString CGrid::s_DragWindowClass __attribute__((init_priority(ZELMORA_ORDER_GRID)));
HINSTANCE CGrid::s_hInstance = nullptr;
UINT CGrid::s_ClipboardFormat = 0;
UINT CGrid::s_ClipboardListFormat = 0;

namespace {

const char kGridClassName[] = "GridClass";
CWnd* g_pGridDialogParent = nullptr;

BOOL RegisterGridWindowClass(HINSTANCE instance) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  // A class already registered counts as success, because registering the same name again for one
  // instance fails.
  if (::GetClassInfoExA(instance, kGridClassName, &wc)) return TRUE;
  wc.cbSize = sizeof(wc);
  wc.style = CS_OWNDC | CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = instance;
  wc.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
  wc.hIconSm = wc.hIcon;
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kGridClassName;
  return ::RegisterClassExA(&wc) != 0;
}

}  // namespace

BOOL CGrid::RegisterClass(HINSTANCE instance) {
  if (!RegisterGridWindowClass(instance)) {
    char message[128];
    snprintf(message, sizeof(message), "CGrid::RegisterClass failed LastError = %d", (int)::GetLastError());
    AfxMessageBox(message);
    return 0;
  }
  // MFC returns the name in a buffer it reuses, so the CString keeps a copy.
  s_DragWindowClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorA(nullptr, IDC_ARROW));
  s_hInstance = instance;
  // Windows gives one name the same number in every process, so a sender only has to register the
  // same names.
  s_ClipboardFormat = ::RegisterClipboardFormatA("CF_ZELMORA_CAD");
  s_ClipboardListFormat = ::RegisterClipboardFormatA("CF_ZELMORA_CAD_LIST");
  return 1;
}

void SetGridDialogParent(CWnd* parent) { g_pGridDialogParent = parent; }

CWnd* GetGridDialogParent() { return g_pGridDialogParent; }
