// The documents layer (print engine binding, print document, its dialogs and
// the preview) as the main frame uses it. The engine binding and the print
// document layer are zelmoracommon/printdoc; what is not built yet has its
// stand-in in PrintEngineStandIn.cpp. Tests link a recording stand-in of the
// same interface.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include "PageSetup.h"
#include "PrintDocument.h"
#include "PrinterData.h"
#include "PreviewDlg.h"
#include "QIRBinding.h"
#include "mdidialogholder.h"

class CUlohaVELUNA;

typedef QIRDOC PSDocument;

// Whether the documents layer is built at all (its dialogs exist): the
// job-data command needs it, but not the engine.
bool DocumentsLayerPresent();

// Fills the whole document of the job from the sections chosen in CDlg_Dokument.
void FillDocument(CUlohaVELUNA* job, PSDocument document);

// The stored print data; its designer is the default of a job without one.
struct structUdajeProTisk {
  CString Projektant;
};
extern structUdajeProTisk g_UdajeProTisk;

// "Sestava dokumentu": OK means the document is to be filled.
class CDlg_Dokument {
public:
  explicit CDlg_Dokument(CWnd* parent) : m_pParent(parent) {}
  INT_PTR DoModal();
  CWnd* m_pParent;
};

// The print data; its job-data page holds the job's texts, filled before and
// read after the dialog.
class CDlg_UdajeProTisk {
public:
  explicit CDlg_UdajeProTisk(CWnd* parent) : m_pParent(parent) {}
  INT_PTR DoModal();
  CWnd* m_pParent;
  CString m_Projektant, m_Odberatel, m_Stavba, m_Misto, m_Poznamka, m_NazevSouboru;
};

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
