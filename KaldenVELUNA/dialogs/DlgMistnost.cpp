#include "DlgMistnost.h"

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>

#include "CallStack.h"
#include "JobWindowMessages.h"
#include "PageLimits.h"
#include "PageMistnostiRes.h"
#include "Program.h"
#include "TelesaMistnosti.h"
#include "TextNumbers.h"
#include "UlohaVELUNA.h"
#include "gdi.h"

namespace {

// The storeys of a building: a room numbered from its storey (room 1203 on
// storey 12) stays far inside them.
const double NEJNIZSI_PODLAZI = -99, NEJVYSSI_PODLAZI = 999;
// The least heat loss the dialog stores, W: an emptied field takes it.
const double NEJMENSI_ZTRATA = 50;
// ti with its tenths as the rooms page shows it; the loss in whole watts.
// A value with more decimals shows them all (TransferStoredDouble).
const char* const FORMAT_TI = "%.1f";
const char* const FORMAT_Q = "%.0f";

const char* Chyba() { return "Chyba"; }
const char* Dotaz() { return EditionText("Dotaz", "Otázka"); }

void ShowError(HWND owner, const char* czech, const char* slovak, UINT icon) {
  PMessageBox(owner, EditionText(czech, slovak), Chyba(), MB_OK | icon);
}

// The text of a control with its blanks at both ends removed.
CString TrimmedText(HWND dialog, int id) {
  CString trimmed;
  CWnd::FromHandle(dialog)->GetDlgItemText(id, trimmed);
  trimmed.Trim();
  return trimmed;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlg_Mistnost, CPDialog)
  ON_WM_DRAWITEM()
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_MISTNOST_OK, OnOkButton)
  ON_CONTROL_RANGE(CBN_SELENDOK, IDC_MISTNOST_SKUPINA, IDC_MISTNOST_SKUPINA, OnComboChosen)
  ON_CONTROL_RANGE(CBN_SELENDOK, IDC_MISTNOST_POPIS, IDC_MISTNOST_POPIS, OnComboChosen)
  ON_EN_KILLFOCUS(IDC_MISTNOST_CISLO, CheckNumberOnLeaving)
  ON_CONTROL_RANGE(EN_CHANGE, 0, 0xFFFF, OnEditChange)
END_MESSAGE_MAP()

CDlg_Mistnost::CDlg_Mistnost(CMistnost* mistnost, CWnd* parent)
    : CPDialog(IDD_MISTNOST, parent), m_pMistnost(mistnost), m_pParent(parent), m_bTransfer(0), m_bZmeneno(0) {
  if (mistnost) m_Mistnost = *mistnost;
}

BOOL CDlg_Mistnost::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Mistnost::OnInitDialog()");
  m_ComboSkupina.SubclassDlgItem(IDC_MISTNOST_SKUPINA, this, &g_PGdi, FALSE);
  CPDialog::OnInitDialog();
  return 1;
}

// ---- Transfer ------------------------------------------------------------------

void CDlg_Mistnost::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CDlg_Mistnost::Transfer(%d)", t->Direction);
  m_bTransfer = 1;
  const bool out = t->Direction == CTransfer::FromDialog;
  t->TransferString(IDC_MISTNOST_CISLO, m_Mistnost.m_Cislo, 256, FALSE);
  // Both number checks compare the trimmed number; the room keeps it so.
  if (out) m_Mistnost.m_Cislo.Trim();
  t->TransferStoredDouble(IDC_MISTNOST_TI, &m_Mistnost.m_ti, FORMAT_TI, FALSE);
  const bool ztrataVymazana =
      out && JeNastaveno(m_Mistnost.m_Q) && TrimmedText(m_hWnd, IDC_MISTNOST_Q).IsEmpty();
  t->TransferStoredDouble(IDC_MISTNOST_Q, &m_Mistnost.m_Q, FORMAT_Q, FALSE);
  if (out) {
    if (ztrataVymazana) m_Mistnost.m_Q = NEJMENSI_ZTRATA;
    if (!t->Failed()) ApplyRadiatorCount();
  } else {
    FillDescriptions();
    FillGroups();
    EnableItem(IDC_MISTNOST_SKUPINA, (m_Mistnost.m_Priznaky & NOVA_MISTNOST) != 0);
    ShowRadiatorCount();
    if (!JeNastaveno(m_Mistnost.m_Podlazi)) m_Mistnost.m_Podlazi = 0;
  }
  t->TransferInt(IDC_MISTNOST_PODLAZI, &m_Mistnost.m_Podlazi, FALSE);
  t->TransferString(IDC_MISTNOST_POPIS, m_Mistnost.m_Popis, 22, FALSE);
  m_bTransfer = 0;
}

// The distinct, non-empty descriptions of every room of the job, sorted
// (case-sensitive, as bytes).
std::vector<std::string> PopisyMistnostiUlohy() {
  std::set<std::string> popisy;
  Uloha.m_Data.ProMistnosti([&popisy](CProvozniSkupina&, CMistnost& mistnost) {
    if (!mistnost.m_Popis.IsEmpty()) popisy.insert((const char*)mistnost.m_Popis);
  });
  return std::vector<std::string>(popisy.begin(), popisy.end());
}

void CDlg_Mistnost::FillDescriptions() {
  ::SendDlgItemMessageA(m_hWnd, IDC_MISTNOST_POPIS, CB_RESETCONTENT, 0, 0);
  for (const std::string& popis : PopisyMistnostiUlohy())
    ::SendDlgItemMessageA(m_hWnd, IDC_MISTNOST_POPIS, CB_ADDSTRING, 0, (LPARAM)popis.c_str());
}

void CDlg_Mistnost::FillGroups() {
  if (!m_ComboSkupina.m_hWnd) return;
  m_ComboSkupina.ResetContent();
  TIdPtrArray<CProvozniSkupina>& skupiny = Uloha.m_Data.m_Skupiny;
  for (int i = 0; i < skupiny.Count; i++) {
    CProvozniSkupina* skupina = skupiny.Array[i];
    CString text;
    // A letter above 127 reads as a negative char: no letter.
    if ((signed char)skupina->m_Index > 0)
      text.Format("%3d%c\t%s", skupina->m_Cislo, skupina->m_Index, (const char*)skupina->m_Nazev);
    else text.Format("%3d \t%s", skupina->m_Cislo, (const char*)skupina->m_Nazev);
    const int index = m_ComboSkupina.AddString(text);
    if (index >= 0) m_ComboSkupina.SetItemData(index, (DWORD_PTR)skupina);
  }
  m_ComboSkupina.SetCurSel(-1);
  for (int i = 0; i < m_ComboSkupina.GetCount(); i++)
    if ((CProvozniSkupina*)m_ComboSkupina.GetItemData(i) == m_Mistnost.m_Skupina) m_ComboSkupina.SetCurSel(i);
}

// ---- The number of radiators ----------------------------------------------------

// The radiators the room holds, as the rooms page's nT shows them: a room
// without radiators whose entered count is not set (an older file's) shows
// an empty field.
void CDlg_Mistnost::ShowRadiatorCount() {
  const int held = m_Mistnost.m_Telesa.Count;
  if (held > 0 || m_Mistnost.m_PozadovanyPocetTeles >= 0) SetDlgItemInt(IDC_MISTNOST_NT, held, TRUE);
}

// A count other than the radiators the room holds replaces them all; the
// same count, or an empty field, changes nothing. 0 removes the radiators
// and the entered count follows them.
void CDlg_Mistnost::ApplyRadiatorCount() {
  int n = 0;
  if (ReadTypedInt(TrimmedText(m_hWnd, IDC_MISTNOST_NT), &n) != NUMBER_READ) return;
  if (n == m_Mistnost.m_Telesa.Count || n < 0) return;
  if (!AllowsRadiatorChange()) return;
  // The other pages let go of the radiators before they are replaced.
  if (m_pParent) TellJobObjectsGoing(m_pParent->m_hWnd);
  ZrusTelesa(m_Mistnost);
  for (int i = 0; i < n; i++) PridejNoveTeleso(m_Mistnost);
  m_Mistnost.m_PozadovanyPocetTeles = m_Mistnost.m_Telesa.Count;
  m_Mistnost.Update_QTp();
  m_bZmeneno = 1;
  Uloha.m_Data.m_Zmeneno = 1;
}

// The catalogue question, then the drawing guard.
bool CDlg_Mistnost::AllowsRadiatorChange() {
  if (!m_Mistnost.BezSpecifikaceTeles() &&
      PMessageBox(m_hWnd,
                  EditionText("Přejete si zrušit specifikaci těles v místnosti?",
                              "Prajete si zrušiť špecifikáciu telies v miestnosti?"),
                  Dotaz(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (!DrzenaVykresem(m_Mistnost, Uloha.m_Data)) return true;
  CString text;
  text.Format(EditionText("Mistnost %s má těleso na výkrese,\npočet těles lze změnit až po odpojení těles této "
                          "místnosti z výkresu.",
                          "Miestnosť %s má teleso na výkrese,\npočet telies je možné zmeniť až po odpojení "
                          "telies tejto miestnosti z výkresu."),
              (const char*)m_Mistnost.m_Cislo);
  PMessageBox(m_hWnd, text, "Info", MB_OK | MB_ICONINFORMATION);
  return false;
}

// ---- Checks ------------------------------------------------------------------------

// A number used anywhere in the job clashes only when the room's own group
// holds another room of it.
bool CDlg_Mistnost::NumberClashes(const char* cislo) {
  if (Uloha.m_Data.JeVolneCisloMistnosti(cislo) || !m_Mistnost.m_Skupina) return false;
  CMistnost* nalezena = m_Mistnost.m_Skupina->NajdiMistnost(cislo);
  return nalezena && nalezena != m_pMistnost;
}

void CDlg_Mistnost::Validate(CTransfer* t) {
  const CString cislo = TrimmedText(m_hWnd, IDC_MISTNOST_CISLO);
  if (cislo.IsEmpty()) {
    ShowError(m_hWnd, "Číslo místnosti je třeba zadat!", "Číslo miestnosti je potrebné zadať!", MB_ICONERROR);
    t->FailedID = IDC_MISTNOST_CISLO;
    return;
  }
  if (NumberClashes(cislo)) {
    ShowError(m_hWnd, "Číslo místnosti už je použité.\nZadejte jiné.",
              "Číslo miestnosti už je použité.\nZadajte iné.", MB_ICONERROR);
    t->FailedID = IDC_MISTNOST_CISLO;
    return;
  }
  if (TrimmedText(m_hWnd, IDC_MISTNOST_TI).IsEmpty()) {
    ShowError(m_hWnd, "Teplotu v místnosti je třeba zadat!", "Teplotu v miestnosti je potrebné zadať!", 0);
    t->FailedID = IDC_MISTNOST_TI;
    return;
  }
  // A typed ti within the pages' range, a typed heat loss within what the
  // dialog stores (an emptied one becomes the least); a value left as it was
  // shown is the room's own and stays as it is.
  if (!t->ShowsStored(IDC_MISTNOST_TI, m_Mistnost.m_ti, FORMAT_TI))
    t->TransferCheckRange(IDC_MISTNOST_TI, kLimitTeplotaMistnosti.lowest, kLimitTeplotaMistnosti.highest, "%.0f");
  if (!TrimmedText(m_hWnd, IDC_MISTNOST_Q).IsEmpty() && !t->ShowsStored(IDC_MISTNOST_Q, m_Mistnost.m_Q, FORMAT_Q))
    t->TransferCheckRange(IDC_MISTNOST_Q, NEJMENSI_ZTRATA, kLimitVykon.highest, "%.0f");
  // A storey of a building, basements below 0 (an empty field is storey 0).
  if (!TrimmedText(m_hWnd, IDC_MISTNOST_PODLAZI).IsEmpty())
    t->TransferCheckRange(IDC_MISTNOST_PODLAZI, NEJNIZSI_PODLAZI, NEJVYSSI_PODLAZI, "%.0f");
  if (t->Failed()) return;
  // A new room is appended to its group: without one it would have nowhere to go.
  if ((m_Mistnost.m_Priznaky & NOVA_MISTNOST) && !m_Mistnost.m_Skupina) {
    ShowError(m_hWnd, "Provozní skupinu je třeba vybrat!", "Prevádzkovú skupinu je potrebné vybrať!",
              MB_ICONERROR);
    t->FailedID = IDC_MISTNOST_SKUPINA;
    return;
  }
  // The radiators of a room, as the rooms page's nT cell takes them.
  int nT = 0;
  const NumberRead read = ReadTypedInt(TrimmedText(m_hWnd, IDC_MISTNOST_NT), &nT);
  const bool held = read == NUMBER_READ && nT == m_Mistnost.m_Telesa.Count;
  if (read != NUMBER_EMPTY && !held && (read != NUMBER_READ || nT < 0 || nT > kLimitPocetTeles.highest)) {
    ShowError(m_hWnd, "Počet těles smí být od 0 do 100.", "Počet telies smie byť od 0 do 100.", MB_ICONERROR);
    t->FailedID = IDC_MISTNOST_NT;
    return;
  }
  // The floor is read before the radiators change.
  int podlazi = 0;
  t->TransferInt(IDC_MISTNOST_PODLAZI, &podlazi, FALSE);
}

void CDlg_Mistnost::CheckNumberOnLeaving() {
  if (!NumberClashes(TrimmedText(m_hWnd, IDC_MISTNOST_CISLO))) return;
  ShowError(m_hWnd, "Číslo místnosti už je použité.\nZadejte jiné.", "Číslo miestnosti už je použité.\nZadajte iné.",
            MB_ICONERROR);
  SetDlgItemText(IDC_MISTNOST_CISLO, "");
  SendMessage(WM_NEXTDLGCTL, (WPARAM)::GetDlgItem(m_hWnd, IDC_MISTNOST_CISLO), TRUE);
}

// ---- Closing -------------------------------------------------------------------------

BOOL CDlg_Mistnost::QueryClose() {
  if (!ValidateData(0) || !TransferData(CTransfer::FromDialog)) return FALSE;
  if (!m_pMistnost) return TRUE;
  // The room takes what was typed: closing the job without saving asks first.
  *m_pMistnost = m_Mistnost;
  Uloha.m_Data.m_Zmeneno = 1;
  return TRUE;
}

void CDlg_Mistnost::OnOkButton() {
  if (QueryClose()) EndDialog(IDOK);
}

void CDlg_Mistnost::OnCancel() {
  if (!m_bZmeneno) {
    CPDialog::OnCancel();
    return;
  }
  switch (PMessageBox(m_hWnd, EditionText("Zachovat změny?", "Zachovať zmeny?"), Dotaz(),
                      MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      if (QueryClose()) EndDialog(IDOK);
      break;
    case IDNO: CPDialog::OnCancel(); break;
    default: break;
  }
}

// ---- Messages ----------------------------------------------------------------------

void CDlg_Mistnost::OnComboChosen(UINT id) {
  m_bZmeneno = 1;
  if (id != IDC_MISTNOST_SKUPINA) return;
  const int selection = m_ComboSkupina.GetCurSel();
  const DWORD_PTR data = selection >= 0 ? m_ComboSkupina.GetItemData(selection) : (DWORD_PTR)CB_ERR;
  if (data != (DWORD_PTR)CB_ERR) m_Mistnost.m_Skupina = (CProvozniSkupina*)data;
}

// Only a change the designer typed marks the room.
void CDlg_Mistnost::OnEditChange(UINT id) {
  const HWND edit = ::GetDlgItem(m_hWnd, id);
  if (!m_bTransfer && edit && ::GetFocus() == edit) m_bZmeneno = 1;
}

BOOL CDlg_Mistnost::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "Mistnost.html");
  return TRUE;
}

void CDlg_Mistnost::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != IDC_MISTNOST_SKUPINA) FlexWriteDrawItem(item, &g_PGdi.m_FlexWriteAttr);
  CPDialog::OnDrawItem(id, item);
}
