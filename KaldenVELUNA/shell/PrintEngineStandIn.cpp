// The documents layer before it is built: it reports no engine and shows
// nothing, so the frame's print commands stay greyed and none of the rest is
// reached.
#include "PrintEngine.h"

#include "trace.h"

CPrinterData g_PrinterData;

bool DocumentsLayerPresent() { return false; }

int PDLoadLibrary(const char*, HINSTANCE* module) {
  if (module) *module = nullptr;
  TRACE_I("PDLoadLibrary: the documents layer is not built; print and preview stay off.");
  return 0;
}

void PDUnloadLibrary() {}
void CleanPrintSettings() {}
PSDocument PSCreateDocument() { return nullptr; }
void PDPrepareDocument(PSDocument, structPageSetup*) {}
void PDSetPageMargins(PSDocument, structPageSetup*, int) {}
void FillDocument(CUlohaVELUNA*, PSDocument) {}
void DestroyDocument(PSDocument) {}
int PSPrintA(PSDocument, HWND, const char*) { return 0; }
int PSSelectOutputDeviceA(PSDocument, int, HWND*) { return 0; }
void PSUpdateViews(PSDocument) {}
void CPrinterData::UpdatePageSettings(structPageSetup*) {}

INT_PTR CPageSetupDlg::DoModal() { return IDCANCEL; }

CPreviewDlg::CPreviewDlg(CReBar* rebar, const char* pdfFolder, int, void*, int, int)
    : CMDIDialog(0, TRUE, 0, FALSE, nullptr), m_pReBar(rebar), m_PdfFolder(pdfFolder), m_pDocument(nullptr) {}
BOOL CPreviewDlg::Create(CMDIFrameWnd*) { return FALSE; }
void CPreviewDlg::UpdatePageStatus() {}
LRESULT CPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CMDIDialog::WindowProc(message, wParam, lParam);
}
