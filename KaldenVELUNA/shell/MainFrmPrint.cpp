// The frame's print commands: the one print document of the program, the
// preview in an MDI child, print, page and printer setup, and the job data
// that printouts carry in their headers. The documents layer does the work
// (PrintEngine.h); the open job window is reached through PrintJob.h.
#include "MainFrm.h"

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "Dlg_Main.h"
#include "PrintEngine.h"
#include "PrintJob.h"
#include "Program.h"
#include "UlohaVELUNA.h"
#include "trace.h"

namespace {
const short LANDSCAPE = 2;
const char* const PRINT_TITLE = "VELUNA";
const char* const NO_PRINTER =
    "Není k dispozici žádná tiskárna.\n\n"
    "Nainstalujte tiskárnu ve Windows. Bez tiskárny můžete dokument uložit jako PDF "
    "v náhledu: Soubor, Náhled a v něm Uložit jako.";
}  // namespace

// ---- Enable rules ----------------------------------------------------------

BOOL CMainFrame::PrintOpen() const {
  return g_bPrintAvailable && PrintJobOpen(const_cast<CMainFrame*>(this));
}

void CMainFrame::OnUpdatePrint(CCmdUI* cmdUI) { cmdUI->Enable(PrintOpen()); }

// Needs the job window and the layer's dialog, not the engine.
void CMainFrame::OnUpdateJobData(CCmdUI* cmdUI) { cmdUI->Enable(PrintJobOpen(this)); }

// ---- The print document ----------------------------------------------------

int CMainFrame::CreatePrintDocument() {
  CALL_STACK_MESSAGE("CMainFrame::CreatePrintDocument()");
  TRACE_I("CMainFrame::CreatePrintDocument()");
  if (!g_hPrintEngine) return 0;
  if (!m_pDocument) {
    CWaitCursor wait;
    m_pDocument = PSCreateDocument();
    if (!m_pDocument) return 0;
    PDPrepareDocument(m_pDocument, &g_Config.PageSetup);
  }
  return 1;
}

void CMainFrame::DestroyPrintDocument() {
  CALL_STACK_MESSAGE("CMainFrame::DestroyPrintDocument()");
  TRACE_I("CMainFrame::DestroyPrintDocument()");
  DestroyDocument(&m_pDocument);
}

int CMainFrame::FillPrintDocument() {
  CALL_STACK_MESSAGE("CMainFrame::FillPrintDocument()");
  TRACE_I("CMainFrame::FillPrintDocument()");
  if (!g_bPrintAvailable) return 0;
  CDlg_Dokument sections(this);
  if (sections.DoModal() != IDOK) return 0;
  if (!CreatePrintDocument()) return 0;
  CWaitCursor wait;
  FillDocument(&Uloha, m_pDocument);
  return 1;
}

int CMainFrame::PredPreviewCheck() {
  CALL_STACK_MESSAGE("CMainFrame::PredPreviewCheck()");
  TRACE_I("CMainFrame::PredPreviewCheck()");
  if (!PrintJobOpen(this)) return 0;
  if (g_Config.PageSetup.dmOrientation != LANDSCAPE) {
    int answer = AfxMessageBox(
        "Pro správný vzhled tisku je nutné nastavení orientace stránky na šířku.\n"
        "Nastavit na orientaci na šířku?",
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES) {
      g_Config.PageSetup.dmOrientation = LANDSCAPE;
      g_Config.Save();
    }
  }
  return PrintJobQuerySave(this);
}

// The engine would return without a word from a printer command when no
// printer is installed: say what the designer can do, and keep no document
// that only this command made.
BOOL CMainFrame::NoPrinter() {
  if (PDHasPrinter(m_pDocument)) return FALSE;
  PMessageBox(m_hWnd, NO_PRINTER, nullptr, MB_OK | MB_ICONWARNING);
  if (!m_pPreview) DestroyPrintDocument();
  return TRUE;
}

// ---- Preview and print -----------------------------------------------------

void CMainFrame::OnFilePreview() {
  CALL_STACK_MESSAGE("CMainFrame::OnFilePreview()");
  TRACE_I("CMainFrame::OnFilePreview()");
  // One preview at a time: a second would leave the first without an owner.
  if (m_pPreview) {
    if (m_pPreview->m_pHolder) MDIActivate(m_pPreview->m_pHolder);
    return;
  }
  if (!PredPreviewCheck() || !FillPrintDocument()) return;
  {
    CWaitCursor wait;
    m_pPreview = new CPreviewDlg(&m_wndReBar, g_Config.PdfFolder, 0, nullptr, 1, 1);
    m_pPreview->SetDocument(m_pDocument);
    if (!m_pPreview->Create(this)) {
      // A preview whose window never came is still ours to delete.
      if (!m_pPreview->m_pHolder) delete m_pPreview;
      m_pPreview = nullptr;
    }
  }
  if (!m_pPreview) {
    AfxMessageBox("Nedostatek pameti", MB_OK | MB_ICONERROR);
    return;
  }
  ShowMainToolBar(FALSE);
  SetAppTitle();
}

void CMainFrame::OnFilePrint() {
  CALL_STACK_MESSAGE("CMainFrame::OnFilePrint()");
  TRACE_I("CMainFrame::OnFilePrint()");
  CWaitCursor wait;
  if (!m_pPreview && (!PredPreviewCheck() || !FillPrintDocument())) return;
  if (NoPrinter()) return;
  PSPrintA(m_pDocument, m_hWnd, PRINT_TITLE);
  g_PrinterData.UpdatePageSettings(&g_Config.PageSetup);
  g_Config.Save();
  if (m_pPreview) PSUpdateViews(m_pDocument);
  else DestroyPrintDocument();
}

// ---- Page and printer setup ------------------------------------------------

void CMainFrame::OnPageSetup() {
  CALL_STACK_MESSAGE("CMainFrame::OnPageSetup()");
  TRACE_I("CMainFrame::OnPageSetup()");
  if (!m_pPreview && !CreatePrintDocument()) return;
  // Its sheet does not open without a printer.
  if (NoPrinter()) return;
  CPageSetupDlg setup(this, &g_Config.PageSetup, m_pDocument, nullptr, nullptr, TRUE);
  if (setup.DoModal() != IDOK) return;
  PDSetPageMargins(m_pDocument, &g_Config.PageSetup);
  if (m_pPreview) {
    PSUpdateViews(m_pDocument);
    m_pPreview->UpdatePageStatus();
  }
  g_Config.Save();
}

// Taken before the message map; its trace is the page setup's.
void CMainFrame::OnPrintSetup() {
  CALL_STACK_MESSAGE("CMainFrame::OnPageSetup()");
  TRACE_I("CMainFrame::OnPageSetup()");
  if (!m_pPreview && !CreatePrintDocument()) return;
  if (NoPrinter()) return;
  HWND parent = m_hWnd;
  // Mode 0 takes the owner window through the address of its handle.
  PSSelectOutputDeviceA(m_pDocument, 0, reinterpret_cast<const QIRDeviceA*>(&parent));
  g_PrinterData.UpdatePageSettings(&g_Config.PageSetup);
  g_Config.Save();
  if (m_pPreview) PSUpdateViews(m_pDocument);
}

void CMainFrame::ClosePreview() {
  CALL_STACK_MESSAGE("CMainFrame::ClosePreview()");
  TRACE_I("CMainFrame::ClosePreview()");
  if (!m_pPreview) return;
  CPreviewDlg* preview = m_pPreview;
  if (preview->m_pHolder && ::IsWindow(preview->m_pHolder->m_hWnd)) preview->m_pHolder->MDIDestroy();
  m_pPreview = nullptr;
  ShowMainToolBar(TRUE);
  SetAppTitle();
}

void CMainFrame::ShowMainToolBar(BOOL show) {
  const int bands = (int)m_wndReBar.SendMessage(RB_GETBANDCOUNT);
  for (int i = 0; i < bands; ++i) {
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD;
    if (m_wndReBar.SendMessage(RB_GETBANDINFOA, i, (LPARAM)&band) && band.hwndChild == m_wndToolBar.m_hWnd)
      m_wndReBar.SendMessage(RB_SHOWBAND, i, show);
  }
  RecalcLayout();
}

// ---- Job data --------------------------------------------------------------

void CMainFrame::OnFileZakazka() {
  CALL_STACK_MESSAGE("CMainFrame::OnFileZakazka()");
  TRACE_I("CMainFrame::OnFileZakazka()");
  UdajeZakazky();
}

namespace {
// Takes a text back into the job; a changed one marks the job changed.
bool TakeBack(CString& field, const CString& edited) {
  if (field == edited) return false;
  field = edited;
  Uloha.m_Zmeneno = 1;
  return true;
}
}  // namespace

void CMainFrame::UdajeZakazky() {
  CALL_STACK_MESSAGE("UdajeZakazky()");
  TRACE_I("UdajeZakazky()");
  if (!PrintJobOpen(this)) return;
  // The dialog shows the texts last typed on the job page.
  if (JobOpen()) m_pMainDlg->StoreTypedTexts();
  // The stored designer fills an empty one whatever the answer, without
  // marking the job changed.
  if (Uloha.m_Projektant.IsEmpty()) Uloha.m_Projektant = g_UdajeProTisk.Projektant;
  CDlg_UdajeProTisk dialog(this);
  CPage_UdajeZakazky& page = dialog.m_PageZakazky;
  page.m_Projektant = Uloha.m_Projektant;
  page.m_Odberatel = Uloha.m_Odberatel;
  page.m_Stavba = Uloha.m_Stavba;
  page.m_Misto = Uloha.m_Misto;
  page.m_Poznamka = Uloha.m_Poznamka;
  CString name;
  Uloha.DejNazevSouboru(name.GetBuffer(Uloha.m_Cesta.GetLength() + 1));
  name.ReleaseBuffer();
  page.m_Zakazka = name;
  if (dialog.DoModal() != IDOK) return;
  bool changed = TakeBack(Uloha.m_Projektant, page.m_Projektant);
  changed |= TakeBack(Uloha.m_Odberatel, page.m_Odberatel);
  changed |= TakeBack(Uloha.m_Stavba, page.m_Stavba);
  changed |= TakeBack(Uloha.m_Misto, page.m_Misto);
  changed |= TakeBack(Uloha.m_Poznamka, page.m_Poznamka);
  // The job page would give its older texts back when it is left or the job saved.
  if (changed && JobOpen()) m_pMainDlg->ShowJobTexts();
}
