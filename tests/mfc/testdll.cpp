// A library with a modeless dialog of its own, for the test of dialogs that
// live in the catalogue library and run in the program's message loop.
#include <afxwin.h>

#include "resource.h"

namespace {
class CToolDialog : public CDialog {
public:
  CToolDialog() : CDialog(IDD_TOOL_DIALOG) {}
  int m_nButtonClicks = 0;
protected:
  afx_msg void OnButton() { ++m_nButtonClicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CToolDialog, CDialog)
  ON_BN_CLICKED(IDC_TOOL_BUTTON, OnButton)
END_MESSAGE_MAP()

CToolDialog* g_dialog = nullptr;
}  // namespace

extern "C" __declspec(dllexport) HWND OpenToolDialog(HWND parent) {
  if (!g_dialog) {
    g_dialog = new CToolDialog;
    if (!g_dialog->Create(IDD_TOOL_DIALOG, CWnd::FromHandle(parent))) return nullptr;
  }
  g_dialog->ShowWindow(SW_SHOW);
  return g_dialog->m_hWnd;
}

extern "C" __declspec(dllexport) int ToolDialogClicks() { return g_dialog ? g_dialog->m_nButtonClicks : -1; }

extern "C" __declspec(dllexport) void CloseToolDialog() {
  delete g_dialog;
  g_dialog = nullptr;
}

extern "C" __declspec(dllexport) HWND LibraryMainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

// Texts of the program handed to the library, which grows one and frees
// another with its own copy of the text code.
extern "C" __declspec(dllexport) void AppendInLibrary(CString* text, const char* tail) { *text += tail; }
extern "C" __declspec(dllexport) void EmptyInLibrary(CString* text) { text->Empty(); }
extern "C" __declspec(dllexport) long LibraryChunksAlive() { return CStringGroup::ChunksAlive(); }
