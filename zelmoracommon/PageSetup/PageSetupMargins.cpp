// The margins page "Okraje".
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <utility>

#include "CallStack.h"
#include "PageSetupDlg.h"
#include "PageSetupRes.h"
#include "TextNumbers.h"

namespace {
const int MARGIN_MAX_MM = 500;
// The text keeps at least 50 mm across and down the paper (half of a paper
// below 100 mm): margins that leave less make a printout of empty pages.
const int MIN_TEXT_TENTHS = 500;

struct MarginControl {
  int edit, spin;
  int16_t structPageSetup::*field;
};
// In the order the page fills them.
const MarginControl kMargins[] = {
    {IDC_PS_HORNI, IDC_PS_HORNI_SPIN, &structPageSetup::HorniOkraj},
    {IDC_PS_DOLNI, IDC_PS_DOLNI_SPIN, &structPageSetup::DolniOkraj},
    {IDC_PS_LEVY, IDC_PS_LEVY_SPIN, &structPageSetup::LevyOkraj},
    {IDC_PS_PRAVY, IDC_PS_PRAVY_SPIN, &structPageSetup::PravyOkraj},
    {IDC_PS_HRBET, IDC_PS_HRBET_SPIN, &structPageSetup::Hrbet},
};

// The field's text as a margin in tenths of a millimetre: the whole text one
// number (ReadTypedNumber) from 0 to 500 mm.
bool ParseMargin(const char* text, int16_t* tenths) {
  double mm = 0;
  if (ReadTypedNumber(text, &mm) != NUMBER_READ || mm < 0 || mm > MARGIN_MAX_MM) return false;
  // Cut towards zero; the tolerance keeps 12.7 mm from becoming 126.
  *tenths = (int16_t)(mm * 10 + 1e-6);
  return true;
}

// Tenths of a millimetre as the page shows them: whole millimetres as whole
// numbers, tenths with the decimal comma.
void FormatTenths(char (&text)[32], int tenths) {
  if (tenths % 10 == 0)
    _snprintf(text, sizeof(text), "%d", tenths / 10);
  else
    _snprintf(text, sizeof(text), "%s%d,%d", tenths < 0 ? "-" : "", abs(tenths) / 10, abs(tenths) % 10);
  text[sizeof(text) - 1] = 0;
}

// The most that the margins of one direction may take of the paper's extent.
int MostMargins(int paper) { return paper - (paper >= 2 * MIN_TEXT_TENTHS ? MIN_TEXT_TENTHS : paper / 2); }
}  // namespace

CPPPSOkraje::CPPPSOkraje(structPageSetup* working, structPageSetup* caller, int defaultsAvailable)
    : CPPropertyPage(IDD_PPPS_OKRAJE), m_pSettings(working), m_pCaller(caller), m_Preview(working),
      m_bDefaults(defaultsAvailable), m_bInitializing(1) {
  m_psp.dwFlags &= ~PSP_HASHELP;
}

BOOL CPPPSOkraje::OnInitDialog() {
  CALL_STACK_MESSAGE("CPPPSOkraje::OnInitDialog()");
  m_Preview.Attach(this, IDC_PS_NAHLED);
  if (m_bDefaults) AddDefaultsButton();
  return CPPropertyPage::OnInitDialog();
}

// Whole millimetres as whole numbers; a margin with tenths (typed so) keeps
// them, so that OK without a change stores what was there.
void CPPPSOkraje::ShowMargin(int id, int spin, int tenths) {
  ::SendDlgItemMessageA(m_hWnd, spin, UDM_SETPOS32, 0, tenths / 10);
  char text[32];
  FormatTenths(text, tenths);
  ::SetDlgItemTextA(m_hWnd, id, text);
}

// The field's margin; false (tenths untouched) while its text is no margin.
// The text is never rewritten: the designer goes on typing where the caret is.
bool CPPPSOkraje::ReadMargin(int id, int16_t* tenths) const {
  CString text;
  GetDlgItemText(id, text);
  return ParseMargin(text, tenths);
}

void CPPPSOkraje::Transfer(CTransfer* t) {
  if (t->Direction == CTransfer::ToDialog) {
    for (const MarginControl& m : kMargins)
      ::SendDlgItemMessageA(m_hWnd, m.spin, UDM_SETRANGE32, 0, MARGIN_MAX_MM);
    for (const MarginControl& m : kMargins) ShowMargin(m.edit, m.spin, m_pSettings->*m.field);
  } else if (t->Direction == CTransfer::FromDialog) {
    // A field that holds no margin yet keeps the last one (the preview's);
    // Validate refuses it before the sheet takes the page.
    for (const MarginControl& m : kMargins) ReadMargin(m.edit, &(m_pSettings->*m.field));
  }
  t->TransferCheck(IDC_PS_ZRCADLOVE, &m_pSettings->Zrcadlove);
  t->TransferCheck(IDC_PS_OPACNE, &m_pSettings->Opacne);
  t->TransferRadio(IDC_PS_HRBET_VLEVO, 1, &m_pSettings->HrbetVlevo);
  t->TransferRadio(IDC_PS_HRBET_NAHORE, 0, &m_pSettings->HrbetVlevo);
  if (t->Direction == CTransfer::ToDialog) {
    UpdateBinding();
    m_bInitializing = 0;
  }
}

// Each margin is a number from 0 to 500 mm, and the margins of each
// direction (with the binding on its side) leave the text room on the
// paper; otherwise a box names what they may be.
void CPPPSOkraje::Validate(CTransfer* t) {
  structPageSetup s = *m_pSettings;
  for (const MarginControl& m : kMargins) {
    if (ReadMargin(m.edit, &(s.*m.field))) continue;
    PMessageBox(m_hWnd, "Okraj smí být od 0 do 500 mm.", "Chyba", MB_OK | MB_ICONERROR);
    t->FailedID = m.edit;
    return;
  }
  const bool left = ::IsDlgButtonChecked(m_hWnd, IDC_PS_HRBET_VLEVO) == BST_CHECKED;
  int across = s.dmPaperWidth, down = s.dmPaperLength;
  if (s.dmOrientation == 2) std::swap(across, down);
  if (across <= 0 || down <= 0) return;  // a paper without a size: nothing to measure against
  const struct {
    int used, paper, control;
    bool binding;
    const char* sides;
  } directions[] = {
      {s.LevyOkraj + s.PravyOkraj + (left ? s.Hrbet : 0), across, IDC_PS_LEVY, left, "vlevo a vpravo"},
      {s.HorniOkraj + s.DolniOkraj + (left ? 0 : s.Hrbet), down, IDC_PS_HORNI, !left, "nahoře a dole"},
  };
  for (const auto& d : directions) {
    if (d.used <= MostMargins(d.paper)) continue;
    char most[32];
    FormatTenths(most, MostMargins(d.paper));
    CString text;
    text.Format("Okraje %s smějí být%s dohromady nejvýše %s mm, aby na papíře zbylo místo pro text.", d.sides,
                d.binding ? " i s hřbetem" : "", most);
    PMessageBox(m_hWnd, text, "Chyba", MB_OK | MB_ICONERROR);
    t->FailedID = d.control;
    return;
  }
}

void CPPPSOkraje::UpdateBinding() {
  CALL_STACK_MESSAGE("CPPPSOkraje::UpdateBinding()");
  const BOOL left = ::IsDlgButtonChecked(m_hWnd, IDC_PS_HRBET_VLEVO) == BST_CHECKED;
  if (!left) ::CheckDlgButton(m_hWnd, IDC_PS_ZRCADLOVE, BST_UNCHECKED);
  EnableItem(IDC_PS_ZRCADLOVE, left);
  const BOOL mirrored = ::IsDlgButtonChecked(m_hWnd, IDC_PS_ZRCADLOVE) == BST_CHECKED;
  ::SetDlgItemTextA(m_hWnd, IDC_PS_LEVY_POPIS, mirrored ? "Vn&itřní" : "V&levo");
  ::SetDlgItemTextA(m_hWnd, IDC_PS_PRAVY_POPIS, mirrored ? "Vně&jší" : "V&pravo");
  TransferData(CTransfer::FromDialog);
  m_Preview.Redraw();
}

BOOL CPPPSOkraje::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!m_bInitializing) {
    switch (HIWORD(wParam)) {
      case BN_CLICKED:
        UpdateBinding();
        return TRUE;
      case EN_UPDATE:
        TransferData(CTransfer::FromDialog);
        m_Preview.Redraw();
        return TRUE;
    }
  }
  return CPPropertyPage::OnCommand(wParam, lParam);
}

BOOL CPPPSOkraje::OnSetActive() {
  BOOL result = CPPropertyPage::OnSetActive();
  m_Preview.Redraw();
  return result;
}

// OK of the sheet: the page's entries into the working record, and the
// working record to the caller.
BOOL CPPPSOkraje::OnApply() {
  CALL_STACK_MESSAGE("CPPPSOkraje::OnApply()");
  if (!ValidateData() || !TransferData(CTransfer::FromDialog)) return FALSE;
  *m_pCaller = *m_pSettings;
  CPropertyPage::OnOK();
  return TRUE;
}

void CPPPSOkraje::OnOK() { OnApply(); }

// "Výc&hozí..." on the sheet, beside its tab row's left edge, as large and
// as high as the sheet's OK button.
void CPPPSOkraje::AddDefaultsButton() {
  CALL_STACK_MESSAGE("CPPPSOkraje::AddDefaultsButton()");
  HWND sheet = ::GetParent(m_hWnd);
  HWND ok = ::GetDlgItem(sheet, IDOK);
  if (!sheet || !ok) return;
  RECT button = {};
  ::GetWindowRect(ok, &button);
  ::MapWindowPoints(nullptr, sheet, (POINT*)&button, 2);
  int x = 6;
  if (HWND tab = (HWND)::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)) {
    RECT tabRect = {};
    ::GetWindowRect(tab, &tabRect);
    ::MapWindowPoints(nullptr, sheet, (POINT*)&tabRect, 2);
    x = tabRect.left;
  }
  HWND created = ::CreateWindowExA(0, "BUTTON", "Výc&hozí...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                   x, button.top, button.right - button.left, button.bottom - button.top, sheet,
                                   (HMENU)(INT_PTR)IDC_PS_VYCHOZI, AfxGetInstanceHandle(), nullptr);
  if (!created) return;
  ::SendMessageA(created, WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
  if (HWND help = ::GetDlgItem(sheet, IDHELP))
    ::SetWindowPos(created, help, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
