// The parts of the documents layer not built yet: no document is filled and
// their dialogs answer Cancel at once.
#include "PrintEngine.h"

#include "trace.h"

structUdajeProTisk g_UdajeProTisk;

bool DocumentsLayerPresent() { return false; }

void FillDocument(CUlohaVELUNA*, PSDocument) {}

INT_PTR CDlg_Dokument::DoModal() { return IDCANCEL; }
INT_PTR CDlg_UdajeProTisk::DoModal() { return IDCANCEL; }
INT_PTR CPageSetupDlg::DoModal() { return IDCANCEL; }

CPreviewDlg::CPreviewDlg(CReBar* rebar, const char* pdfFolder, int, void*, int, int)
    : CMDIDialog(0, TRUE, 0, FALSE, nullptr), m_pReBar(rebar), m_PdfFolder(pdfFolder), m_pDocument(nullptr) {}
BOOL CPreviewDlg::Create(CMDIFrameWnd*) { return FALSE; }
void CPreviewDlg::UpdatePageStatus() {}
LRESULT CPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CMDIDialog::WindowProc(message, wParam, lParam);
}
