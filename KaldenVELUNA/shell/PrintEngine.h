// The documents layer (print engine binding, print document, its dialogs and
// the preview) as the main frame uses it. Until the layer is built the
// program links PrintEngineStandIn.cpp: no engine is ever loaded, so print
// stays greyed; tests link a recording stand-in of the same interface.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include "DlgDokument.h"
#include "DlgUdajeProTisk.h"
#include "PageSetup.h"
#include "mdidialogholder.h"

class CUlohaVELUNA;

typedef void* PSDocument;

// Whether the documents layer is built at all (its dialogs exist): the
// job-data command needs it, but not the engine.
bool DocumentsLayerPresent();

// Loads the engine from the common folder and stores its module; non-zero
// when print and preview are available.
int PDLoadLibrary(const char* commonFolder, HINSTANCE* module);
// Releases what PDLoadLibrary built and unloads the engine.
void PDUnloadLibrary();
// Frees the saved printer selection; once per run.
void CleanPrintSettings();
// A new empty document; null on failure.
PSDocument PSCreateDocument();
// The saved or default printer with the page settings applied.
void PDPrepareDocument(PSDocument document, structPageSetup* settings);
// Margins, binding and mirroring of the settings onto the document.
void PDSetPageMargins(PSDocument document, structPageSetup* settings, int flag);
// Fills the whole document of the job from the sections chosen in CDlg_Dokument.
void FillDocument(CUlohaVELUNA* job, PSDocument document);
// Destroys a print document; nothing for null.
void DestroyDocument(PSDocument document);
int PSPrintA(PSDocument document, HWND parent, const char* title);
// Mode 0 lets the designer choose the output device.
int PSSelectOutputDeviceA(PSDocument document, int mode, HWND* parent);
// Repaints the document's preview views.
void PSUpdateViews(PSDocument document);

// The printer selection of the run.
class CPrinterData {
public:
  // Takes the printer's orientation, paper size and paper source back into the settings.
  void UpdatePageSettings(structPageSetup* settings);
};
extern CPrinterData g_PrinterData;

// "Vzhled stránky": OK means the page settings were changed.
class CPageSetupDlg {
public:
  CPageSetupDlg(CWnd* parent, structPageSetup* settings, PSDocument document)
      : m_pParent(parent), m_pSettings(settings), m_pDocument(document) {}
  INT_PTR DoModal();
  CWnd* m_pParent;
  structPageSetup* m_pSettings;
  PSDocument m_pDocument;
};

// The print preview, a dialog in an MDI child. It answers WM_IS_PREVIEW with
// 1, and tells the main frame with WM_PREVIEW_CLOSED when its window goes.
class CPreviewDlg : public CMDIDialog {
public:
  CPreviewDlg(CReBar* rebar, const char* pdfFolder, int mode, void* extra, int views, int toolbar);
  void SetDocument(PSDocument document) { m_pDocument = document; }
  BOOL Create(CMDIFrameWnd* frame);
  // Shows "Stránka %d / %d".
  void UpdatePageStatus();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CReBar* m_pReBar;
  CString m_PdfFolder;
  PSDocument m_pDocument;
};
