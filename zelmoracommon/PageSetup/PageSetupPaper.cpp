// The paper page "Papír".
#include <stdio.h>

#include "CallStack.h"
#include "PageSetupDlg.h"
#include "PageSetupRes.h"
#include "PrinterData.h"

CPPPSFormat::CPPPSFormat(structPageSetup* working, structPageSetup* caller, QIRDOC document)
    : CPPropertyPage(IDD_PPPS_FORMAT), m_pSettings(working), m_pCaller(caller), m_Preview(working),
      m_pDocument(document) {
  m_psp.dwFlags &= ~PSP_HASHELP;
}

BOOL CPPPSFormat::OnInitDialog() {
  CALL_STACK_MESSAGE("CPPPSFormat::OnInitDialog()");
  m_Preview.Attach(this, IDC_PS_FORMAT_NAHLED);
  return CPPropertyPage::OnInitDialog();
}

void CPPPSFormat::FillLists() {
  HWND papers = ::GetDlgItem(m_hWnd, IDC_PS_PAPIR), sources = ::GetDlgItem(m_hWnd, IDC_PS_ZDROJ);
  ::SendMessageA(papers, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < g_PrinterData.forms.Count; ++i)
    ::SendMessageA(papers, CB_ADDSTRING, 0, (LPARAM)g_PrinterData.forms[i].name);
  int form = g_PrinterData.FindForm(m_pSettings->dmPaperSize);
  if (g_PrinterData.forms.Count) ::SendMessageA(papers, CB_SETCURSEL, form < 0 ? 0 : form, 0);
  ::SendMessageA(sources, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < g_PrinterData.bins.Count; ++i)
    ::SendMessageA(sources, CB_ADDSTRING, 0, (LPARAM)g_PrinterData.bins[i].name);
  int bin = g_PrinterData.FindBin(m_pSettings->dmDefaultSource);
  if (g_PrinterData.bins.Count) ::SendMessageA(sources, CB_SETCURSEL, bin < 0 ? 0 : bin, 0);
}

// From the controls the working record goes to the printer, which answers
// what it took; that answer goes to the caller.
void CPPPSFormat::Transfer(CTransfer* t) {
  if (t->Direction == CTransfer::ToDialog) {
    FillLists();
    ::CheckRadioButton(m_hWnd, IDC_PS_NA_VYSKU, IDC_PS_NA_SIRKU,
                       m_pSettings->dmOrientation == 1 ? IDC_PS_NA_VYSKU : IDC_PS_NA_SIRKU);
    UpdatePaper();
    UpdateOrientation();
  } else if (t->Direction == CTransfer::FromDialog) {
    g_PrinterData.SelectDevice(m_pDocument, *m_pSettings);
    g_PrinterData.UpdatePageSettings(m_pSettings);
    *m_pCaller = *m_pSettings;
  }
}

void CPPPSFormat::UpdatePaper() {
  CALL_STACK_MESSAGE("CPPPSFormat::UpdatePaper()");
  const int index = (int)SendDlgItemMessage(IDC_PS_PAPIR, CB_GETCURSEL);
  if (index < 0 || index >= g_PrinterData.forms.Count) return;
  const CPrinterData::CForm& form = g_PrinterData.forms[index];
  char text[32];
  _snprintf(text, sizeof(text), "%.f", form.width / 10.0);
  text[sizeof(text) - 1] = 0;
  ::SetDlgItemTextA(m_hWnd, IDC_PS_SIRKA, text);
  _snprintf(text, sizeof(text), "%.f", form.length / 10.0);
  text[sizeof(text) - 1] = 0;
  ::SetDlgItemTextA(m_hWnd, IDC_PS_VYSKA, text);
  m_pSettings->dmPaperSize = form.id;
  m_pSettings->dmPaperWidth = (int16_t)form.width;
  m_pSettings->dmPaperLength = (int16_t)form.length;
}

void CPPPSFormat::UpdateOrientation() {
  CALL_STACK_MESSAGE("CPPPSFormat::UpdateOrientation()");
  const BOOL portrait = ::IsDlgButtonChecked(m_hWnd, IDC_PS_NA_VYSKU) == BST_CHECKED;
  const char* name = MAKEINTRESOURCEA(portrait ? IDI_PAGE_PORTRAIT : IDI_PAGE_LANDSCAPE);
  HICON icon = ::LoadIconA(AfxFindResourceHandle(name, (const char*)RT_GROUP_ICON), name);
  SendDlgItemMessage(IDC_PS_ORIENTACE_IKONA, STM_SETICON, (WPARAM)icon);
  m_pSettings->dmOrientation = portrait ? 1 : 2;
}

void CPPPSFormat::UpdateSource() {
  CALL_STACK_MESSAGE("CPPPSFormat::UpdateSource()");
  const int index = (int)SendDlgItemMessage(IDC_PS_ZDROJ, CB_GETCURSEL);
  if (index >= 0 && index < g_PrinterData.bins.Count) m_pSettings->dmDefaultSource = g_PrinterData.bins[index].id;
}

BOOL CPPPSFormat::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_PS_PAPIR && code == CBN_SELCHANGE)
    UpdatePaper();
  else if ((id == IDC_PS_NA_VYSKU || id == IDC_PS_NA_SIRKU) && code == BN_CLICKED)
    UpdateOrientation();
  else if (id == IDC_PS_ZDROJ && code == CBN_SELCHANGE)
    UpdateSource();
  else
    return CPPropertyPage::OnCommand(wParam, lParam);
  m_Preview.Redraw();
  return TRUE;
}

BOOL CPPPSFormat::OnSetActive() {
  BOOL result = CPPropertyPage::OnSetActive();
  m_Preview.Redraw();
  return result;
}
