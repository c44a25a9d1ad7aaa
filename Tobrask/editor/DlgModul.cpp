/*
 * Edits the parameters from which a row's radiators are generated, working directly on the row.
 * OnInitDialog keeps a copy of Modul and n, and OnCancel puts it back. Transfer carries the values
 * between the controls and the row in both directions; OnNovySeznam and OnOpravitSeznam first read
 * the controls through it, then generate or correct the list and close the dialog. m_bZmena
 * records that something was changed, and m_bPrenos keeps the dialog's own writing into the
 * controls from counting as a change.
 */
#include "DlgModul.h"

#include "CallStack.h"
#include "DlgExportXLS.h"  // ZobrazNapovedu
#include "GeneraceTeles.h"
#include "Knihovna.h"
#include "gdi.h"

namespace tobrask {

CDlg_Modul::CDlg_Modul(CRada* row, CWnd* parent)
    : CPDialog(IDD, parent), m_bZmena(0), m_bPrenos(0), mp_Rada(row), m_dPuvodniN(0) {
  m_Puvodni.Reset();
}

BOOL CDlg_Modul::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Modul::OnInitDialog()");
  // The copy is taken before the base class initialises, so that no transfer can alter the row
  // first.
  if (mp_Rada) {
    m_Puvodni = mp_Rada->Modul;
    m_dPuvodniN = mp_Rada->n;
  }
  CPDialog::OnInitDialog();
  EnableControls();
  return TRUE;
}

void CDlg_Modul::OnCancel() {
  if (mp_Rada) {
    mp_Rada->Modul = m_Puvodni;
    mp_Rada->n = m_dPuvodniN;
  }
  CPDialog::OnCancel();
}

// The two groups exclude each other: a row made of sections uses counts of sections, any other
// uses lengths.
void CDlg_Modul::EnableControls() {
  const BOOL sectional = mp_Rada && mp_Rada->Sectional;
  for (int id : {IDC_C, IDC_MIN_CLANKU, IDC_MAX_CLANKU}) EnableItem(id, sectional);
  for (int id : {IDC_DL, IDC_MIN_DELKA, IDC_MAX_DELKA, IDC_PRIDAVEK}) EnableItem(id, !sectional);
}

void CDlg_Modul::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CDlg_Modul::Transfer()");
  if (!m_hWnd || !mp_Rada) return;
  // Setting a control's text sends EN_CHANGE at once, while this method is still running. The
  // early return above comes before the flag is set, so it cannot leave it on.
  m_bPrenos = 1;
  structModul& m = mp_Rada->Modul;
  const bool sectional = mp_Rada->Sectional != 0;
  const bool in = t->Direction == CTransfer::ToDialog;
  if (in && sectional) ::SetDlgItemTextA(m_hWnd, IDC_MODUL_TEXT, "článek");
  if (sectional)
    t->TransferInt(IDC_C, &m.SectionWidth, FALSE);
  else
    t->TransferInt(IDC_DL, &m.LengthStep, FALSE);
  t->TransferStoredDouble(IDC_V, &m.Vmod, "%.1f", FALSE);
  t->TransferStoredDouble(IDC_M, &m.Mmod, "%.1f", FALSE);
  t->TransferStoredDouble(IDC_Q, &m.Qmod, "%.1f", FALSE);
  t->TransferStoredDouble(IDC_S, &m.Smod, "%.3f", FALSE);
  t->TransferText(IDC_TOS, m.TOSTemplate, sizeof m.TOSTemplate, FALSE);
  t->TransferText(IDC_CV, m.ProductNumberTemplate, sizeof m.ProductNumberTemplate, FALSE);
  t->TransferStoredDouble(IDC_N, &mp_Rada->n, "%.3f", FALSE);
  t->TransferStoredDouble(IDC_FI, &m.PhiN, "%.3f", FALSE);
  // For a sectional row the length boxes are only blanked; they are not read back, so the stored
  // LengthMin and LengthMax keep their values.
  if (sectional) {
    t->TransferInt(IDC_MIN_CLANKU, &m.SectionsMin, FALSE);
    t->TransferInt(IDC_MAX_CLANKU, &m.SectionsMax, FALSE);
    if (in) {
      ::SetDlgItemTextA(m_hWnd, IDC_MIN_DELKA, "");
      ::SetDlgItemTextA(m_hWnd, IDC_MAX_DELKA, "");
    }
  } else {
    t->TransferInt(IDC_MIN_DELKA, &m.LengthMin, FALSE);
    t->TransferInt(IDC_MAX_DELKA, &m.LengthMax, FALSE);
    t->TransferInt(IDC_PRIDAVEK, &m.LengthAddition, FALSE);
  }
  t->TransferCheck(IDC_POUZIT_V, &m.UseV);
  t->TransferCheck(IDC_POUZIT_M, &m.UseM);
  t->TransferCheck(IDC_POUZIT_Q, &m.UseQ);
  t->TransferCheck(IDC_POUZIT_S, &m.UseS);
  t->TransferCheck(IDC_POUZIT_TOS, &m.UseTOS);
  t->TransferCheck(IDC_POUZIT_CV, &m.UseProductNumber);
  t->TransferCheck(IDC_POUZIT_N, &m.UseExponent);
  t->TransferCheck(IDC_POUZIT_FI, &m.UsePhi);
  t->TransferCheck(IDC_POUZIT_PRIDAVEK, &m.UseLengthAddition);
  m_bPrenos = 0;
}

void CDlg_Modul::PrepocitejTeleso(CTeleso* radiator) {
  // The qualifier selects the free function; inside the class the plain name finds this method.
  if (mp_Rada && radiator) tobrask::PrepocitejTeleso(*mp_Rada, *radiator);
}

void CDlg_Modul::OnNovySeznam() {
  CALL_STACK_MESSAGE("CDlg_Modul::OnNovySeznam()");
  if (!mp_Rada || !TransferData(CTransfer::FromDialog)) return;
  structChybaRozsahu error;
  // The entered values are already in the row at this point. When the check fails the list is not
  // touched, the dialog stays open at the faulty control, and OnCancel can still restore the old
  // parameters.
  if (!ZkontrolujRozsah(*mp_Rada, &error)) {
    PMessageBox(m_hWnd, error.Zprava, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
    if (HWND control = ::GetDlgItem(m_hWnd, error.Prvek)) ::SetFocus(control);
    return;
  }
  GenerujSeznam(*mp_Rada);
  m_bZmena = 1;
  OnOK();
}

void CDlg_Modul::OnOpravitSeznam() {
  CALL_STACK_MESSAGE("CDlg_Modul::OnOpravitSeznam()");
  if (!mp_Rada || !TransferData(CTransfer::FromDialog)) return;
  OpravSeznam(*mp_Rada);
  // Set even if no field was edited, because the list itself was worked on.
  m_bZmena = 1;
  OnOK();
}

// The command range takes in every id from IDC_POUZIT_V to IDC_POUZIT_N, so a control numbered
// between them would also set m_bZmena.
BEGIN_MESSAGE_MAP(CDlg_Modul, CPDialog)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItemZnacky)
  ON_WM_HELPINFO()
  ON_CONTROL_RANGE(EN_CHANGE, 0, 0xFFFF, OnZmenaEditu)
  ON_BN_CLICKED(IDC_NOVY_SEZNAM, OnNovySeznam)
  ON_BN_CLICKED(IDC_OPRAVIT_SEZNAM, OnOpravitSeznam)
  ON_BN_CLICKED(IDC_OK, OnOK)
  ON_COMMAND_EX_RANGE(IDC_POUZIT_V, IDC_POUZIT_N, OnPouzit)
  ON_COMMAND_EX(IDC_POUZIT_FI, OnPouzit)
  ON_COMMAND_EX(IDC_POUZIT_PRIDAVEK, OnPouzit)
END_MESSAGE_MAP()

// The mark-up labels of the template; other items go to their controls.
LRESULT CDlg_Modul::OnDrawItemZnacky(WPARAM wParam, LPARAM lParam) {
  LPDRAWITEMSTRUCT item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
  if (item && FlexWriteDrawItem(item, &g_PGdi.m_FlexWriteAttr)) return TRUE;
  CPDialog::OnDrawItem((int)wParam, item);
  return 0;
}

// A value typed by the designer changes the row; one the transfer writes does not.
void CDlg_Modul::OnZmenaEditu(UINT id) {
  // The flag covers a transfer into the box that has the focus; the focus test covers text set by
  // the program at other times.
  if (!m_bPrenos && ::GetFocus() == ::GetDlgItem(m_hWnd, id)) m_bZmena = 1;
}

// A switch changes the row's parameters as much as a typed value; the
// button's own handling goes on.
BOOL CDlg_Modul::OnPouzit(UINT) {
  if (!m_bPrenos) m_bZmena = 1;
  return FALSE;
}

BOOL CDlg_Modul::OnHelpInfo(HELPINFO*) {
  const CString& help = Nastaveni().Napoveda;
  if (help.IsEmpty()) {
    PMessageBox(m_hWnd, "Help soubor Rurozuvi.VER nebyl nalezen.", AfxGetAppTitle(), MB_OK);
    return FALSE;
  }
  ZobrazNapovedu(m_hWnd, help + "::/TelesaModul.html");
  return TRUE;
}

}  // namespace tobrask
