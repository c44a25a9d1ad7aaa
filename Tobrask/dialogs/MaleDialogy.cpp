#include "MaleDialogy.h"

#include "CallStack.h"
#include "Knihovna.h"

namespace tobrask {

// ---------------------------------------------------------------------------
// CDlg_Dotaz

CDlg_Dotaz::CDlg_Dotaz(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlg_Dotaz::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SendDlgItemMessageA(m_hWnd, IDC_IKONA, STM_SETICON, (WPARAM)::LoadIconA(nullptr, (const char*)IDI_QUESTION), 0);
  return TRUE;
}

// A command of a control without a notification code ends the dialog with
// the control's id.
BOOL CDlg_Dotaz::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 0 && lParam) {
    EndDialog(LOWORD(wParam));
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// CDlg_Nastaveni

CDlg_Nastaveni::CDlg_Nastaveni(CWnd* parent) : CDialog(IDD, parent) {}

void CDlg_Nastaveni::DoDataExchange(CDataExchange* dx) {
  CALL_STACK_MESSAGE("CDlg_Nastaveni::DoDataExchange()");
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_NAZEV, m_strNazev);
  DDV_MaxChars(dx, m_strNazev, MAX_NAZEV);
  if (dx->m_bSaveAndValidate) return;
  // Caption and label by the language: 1 German, 2 English, 3 not translated.
  const int language = Nastaveni().Jazyk;
  const int offset = language >= 1 && language <= 3 ? language : 0;
  char caption[64] = "", label[64] = "";
  ::LoadStringA(InstanceKnihovny(), 26854 + offset, caption, sizeof caption);
  ::LoadStringA(InstanceKnihovny(), 26922 + offset, label, sizeof label);
  ::SetWindowTextA(m_hWnd, caption);
  ::SetDlgItemTextA(m_hWnd, IDC_POPISEK, label);
}

// "O&K" is not IDOK: it runs the OK handling itself.
BOOL CDlg_Nastaveni::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_OK && HIWORD(wParam) == BN_CLICKED) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// CDlg_Pozn

CDlg_Pozn::CDlg_Pozn(const char* note, CWnd* parent) : CPDialog(IDD, parent), m_strPoznamka(note ? note : "") {}

BOOL CDlg_Pozn::OnInitDialog() {
  SetResize(IDC_TEXT, 0, 0, 100, 100);
  CPDialog::OnInitDialog();
  return TRUE;
}

void CDlg_Pozn::Transfer(CTransfer* t) {
  if (t->Direction != CTransfer::ToDialog) return;
  // The limit bounds typing only: a longer note is shown whole.
  LimitControlText(::GetDlgItem(m_hWnd, IDC_TEXT), MAX_TEXT);
  // The edit breaks lines at CR LF only.
  CString text;
  for (int i = 0; i < m_strPoznamka.GetLength(); i++) {
    const char c = m_strPoznamka[i];
    if (c == '\n' && (i == 0 || m_strPoznamka[i - 1] != '\r')) text += '\r';
    text += c;
  }
  ::SetDlgItemTextA(m_hWnd, IDC_TEXT, text);
}

}  // namespace tobrask
