// The choice dialog's search, result grid and hand-over to the parent window.
#include <string.h>

#include "CallStack.h"
#include "CatTeleso.h"
#include "CteniProHostitele.h"
#include "DlgVyber.h"
#include "Knihovna.h"
#include "Model.h"
#include "MrizkaVysledku.h"
#include "TobraskApi.h"
#include "Znacka.h"
#include "strutil.h"

namespace tobrask {

int CDlg_Vyber::Notify_Grid(structGridNotify* record, CPDialog* owner) {
  CDlg_Vyber* dialog = static_cast<CDlg_Vyber*>(owner);
  if (!record || !dialog || record->hdr.idFrom != IDC_MRIZKA) return 0;
  switch ((int)record->hdr.code) {
    case GRDN_CONTEXTMENU: dialog->GridLocalMenu(); return 1;
    case GRDN_QUERYVIEWS:
      SloupceVysledku(reinterpret_cast<structGridViewsNotify*>(record)->request,
                      reinterpret_cast<structGridViewsNotify*>(record)->grid, false, true, false);
      return 1;
    case GRDN_GETITEMINFO: BunkaVysledku(record->item, dialog->m_Jadro); return 1;
    case GRDN_DBLCLK: dialog->OnZavrit(); return 1;
    case GRDN_SELCHANGED: dialog->Odpoved(DIM_HLEDEJ); return 1;
  }
  return 0;
}

// The grid's local menu reduced to what this dialog has; neither item does
// anything here.
void CDlg_Vyber::GridLocalMenu() {
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return;
  const bool rows = m_pGrid && m_pGrid->GetItemCount() > 0;
  ::AppendMenuA(menu, MF_STRING | (rows ? 0 : MF_GRAYED), IDC_OTEVRIT, "Ot&evřít");
  ::AppendMenuA(menu, MF_STRING, IDC_ROZSIRENY, "&Rozšířený seznam");
  POINT cursor;
  ::GetCursorPos(&cursor);
  ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_hWnd, nullptr);
  ::DestroyMenu(menu);
}

int CDlg_Vyber::SetSelectGrid() {
  CTeleso* chosen = VybraneTeleso(m_pGrid, &m_nVybranyRadek);
  if (!chosen) return 0;
  m_pTeleso = chosen;
  return 1;
}

// Before any list or working object changes: no row may point to a
// discarded radiator.
void CDlg_Vyber::VyprazdniMrizku() {
  VyprazdniRadky(m_pGrid);
  m_pTeleso = nullptr;
  m_nVybranyRadek = -1;
}

// The checks first: a field they refuse gets one box, the one naming its range.
int CDlg_Vyber::KontrolaZadani() { return ValidateData(0) && TransferData(CTransfer::FromDialog); }

void CDlg_Vyber::Vyhledej() {
  CALL_STACK_MESSAGE("CDlg_Vyber::Vyhledej()");
  if (!KontrolaZadani() || !m_pGrid) return;
  CWaitCursor cursor;
  const CNastaveniKatalogu& s = Nastaveni();
  m_dFaktor = s.Fi1 * s.Fi2 * s.Fi3;
  structHledaniVyberu h;
  h.tw1 = s.tw1;
  h.tw2 = s.tw2;
  h.ti = s.ti;
  h.Fi = m_dFaktor;
  h.QTp = m_dVykon;
  h.VykonMin = s.Vykon_min;
  h.VykonMax = s.Vykon_max;
  h.SpinacDelky = s.Delka;
  h.Delka = m_nDelka;
  h.TolerancePod = s.Delka_min;
  h.ToleranceNad = s.Delka_max;
  h.RezimA = IsDlgButtonChecked(IDC_LT_A_QTP) == BST_CHECKED;
  h.Omezeni = (int)m_Jadro.ComboOmezeni.VybranaData(OMEZENI_ZADNE);
  m_bHledano = 1;
  m_pGrid->SetHintText(0, Text(TXT_NIC));
  VyprazdniMrizku();
  // The grid's cells read these.
  structDimenzovani& cells = m_Jadro.Pozadavek;
  cells.tw1 = h.tw1;
  cells.tw2 = h.tw2;
  cells.ti = h.ti;
  cells.Fi = h.Fi;
  cells.QTp = RoundToInt(h.QTp);
  m_Volba.Vyhledej(h);
  if (m_Jadro.Vysledek.Seznam.empty()) m_pGrid->Refresh();
  NaplnMrizku(m_pGrid, m_Jadro.Vysledek.Seznam, m_Jadro.VybraneTeleso);
  m_pGrid->SetFocus();
}

// The chosen radiator in the dialog's own record to the parent window:
// flags 1 tentatively, 2 finally; sent in both cases.
void CDlg_Vyber::Odpoved(int flags) {
  CALL_STACK_MESSAGE("CDlg_Vyber::Odpoved(%d)", flags);
  if (!SetSelectGrid()) return;
  m_Jadro.NastavAdresar();
  const CString& title = m_Jadro.PracovniZnacka.FileTitle;
  CString file;
  if (m_Jadro.JeVyrobce())
    file.Format("%s.%s", (const char*)title, Stav().KodVyrobce);
  else
    file.Format("%s.%c%c0", (const char*)title, m_Jadro.Nastaveni.Druh ? m_Jadro.Nastaveni.Druh : 'P',
                g_FormatKatalogu ? '8' : '7');
  structDimenzovani& r = m_Odpoved;
  const CNastaveniKatalogu& s = Nastaveni();
  r.QTp = RoundToInt(m_dVykon);
  r.tw1 = s.tw1;
  r.tw2 = s.tw2;
  r.ti = s.ti;
  r.Fi = m_dFaktor;
  r.Priznaky = flags;
  // Rows of "Vše" are copies: the answer names the brand's own radiator.
  CTeleso* own = PuvodniTeleso(m_Jadro, *m_pTeleso);
  CTeleso& source = own && own->Row && own->Row->Model && own->Row->Model->Brand ? *own : *m_pTeleso;
  source.NaplnZaznam(&r, file);
  if (m_hRodic && ::IsWindow(m_hRodic)) ::SendMessageA(m_hRodic, WM_DIMENZOVANI_DATA, 0, (LPARAM)&r);
}

}  // namespace tobrask
