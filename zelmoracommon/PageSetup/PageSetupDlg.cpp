// The sheet: its working record, its pages and the defaults question.
#include "PageSetupDlg.h"

#include "CallStack.h"
#include "PageSetupRes.h"
#include "PrinterData.h"

CPageSetupDlg::CPageSetupDlg(CWnd* parent, structPageSetup* settings, QIRDOC document, structPageSetup* defaults,
                             int* defaultsChanged, int withPaperPage)
    : CPropertySheet("Vzhled stránky", parent),
      m_Okraje(&m_Settings, settings, defaults != nullptr),
      m_Format(&m_Settings, settings, document),
      m_pCaller(settings),
      m_pDefaults(defaults),
      m_pDefaultsChanged(defaultsChanged),
      m_pDocument(document) {
  CALL_STACK_MESSAGE("CPageSetupDlg::CPageSetupDlg()");
  CWaitCursor wait;
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_psh.dwFlags &= ~PSH_HASHELP;
  m_Settings = *settings;
  if (m_pDefaultsChanged) *m_pDefaultsChanged = 0;
  AddPage(&m_Okraje);
  if (withPaperPage) AddPage(&m_Format);
  g_PrinterData.RefreshPrinter();
}

void CPageSetupDlg::AskDefaults() {
  CALL_STACK_MESSAGE("CPageSetupDlg::AskDefaults()");
  if (!m_pDefaults) return;
  if (AfxMessageBox("Chcete změnit výchozí nastavení vzhledu stránky?\n\n"
                    "Změna ovlivní všechny nové zakázky založené na šabloně NORMAL.",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  *m_pDefaults = m_Settings;
  if (m_pDefaultsChanged) *m_pDefaultsChanged = 1;
}

// The defaults button belongs to the sheet, not to a page.
BOOL CPageSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_PS_VYCHOZI && HIWORD(wParam) == BN_CLICKED) {
    AskDefaults();
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}
