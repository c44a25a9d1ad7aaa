// The radiator-design page's operations: its two context menus and their
// commands (QTp from LTz and from QTr, FixQTp and specifications removed,
// radiators added and removed, the count for the selected rooms, group and
// whole-list selection) and the messages that move the current room or
// empty the lists.
#include <vector>

#include "CallStack.h"
#include "JobWindowMessages.h"
#include "KUZak.h"
#include "MaleDotazy.h"
#include "Nenastaveno.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "ProvSkupResource.h"
#include "TelesaMistnosti.h"
#include "UlohaVELUNA.h"

namespace {

// A bit in the room's m_Priznaky. It lives just while SetQTpByLTz has its question open: both
// answers clear it again.
const int ROOM_HIGHLIGHTED = 0x1000;  // room mark of the operation that sets QTp from LTz

const char* Dotaz() { return EditionText("Dotaz", "Otázka"); }

// Any result other than IDYES counts as a refusal, so a closed box changes nothing.
bool Ask(HWND owner, const char* czech, const char* slovak) {
  return PMessageBox(owner, EditionText(czech, slovak), Dotaz(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// JeNastaveno is asked first so that the marker of an unset value is not compared as if it were a
// length.
bool IsPositive(double value) { return JeNastaveno(value) && value > 0; }

// A room takes part in the LTz sharing with more than one radiator, each
// with a positive length.
bool SharesByLTz(const CMistnost& mistnost) {
  if (mistnost.m_Telesa.Count <= 1) return false;
  for (int i = 0; i < mistnost.m_Telesa.Count; i++)
    if (!IsPositive(mistnost.m_Telesa.Array[i]->m_LTz)) return false;
  return true;
}

// Splits the room's power in proportion to radiator length. With 1500 to share and lengths of 1
// and 2, sumL is 3, factor is 500 and the radiators get 500 and 1000.
void ShareByLTz(CMistnost& mistnost) {
  TIdPtrArray<CTeleso>& telesa = mistnost.m_Telesa;
  double sumL = 0;
  for (int i = 0; i < telesa.Count; i++)
    if (JeNastaveno(telesa.Array[i]->m_LTz)) sumL += telesa.Array[i]->m_LTz;
  // A room without a positive length gives factor 0 instead of a division by zero. Rooms that
  // passed SharesByLTz do not get that far, since each of their lengths is positive.
  const double factor = sumL > 0 ? mistnost.DejVykonKRozdeleni() / sumL : 0;
  for (int i = 0; i < telesa.Count; i++) {
    CTeleso* t = telesa.Array[i];
    // A radiator with FIX_QTP keeps its QTp, though its length was counted in sumL.
    if (JeNastaveno(t->m_LTz) && !(t->m_Priznaky & CTeleso::FIX_QTP)) t->m_QTp = t->m_LTz * factor;
  }
}

// Drops just the radiator's link to the body and does not delete the CKUTelesa. The body belongs
// to the bill of the job, and PrijmiTeleso can hand the same one to several radiators.
void RemoveBody(CTeleso& t) {
  t.m_KUTelesa = nullptr;
  t.m_FixSpec = 0;
  t.m_Klic.Vymaz();
}

// Marking, unmarking and sharing by LTz go through this one walk, so they visit the same rooms as
// long as the choice of groups stays the same. A group that is not chosen is skipped with its
// rooms.
template <class Action>
void ForEachRoomOfChosenGroups(Action action) {
  TIdPtrArray<CProvozniSkupina>& skupiny = Uloha.m_Data.m_Skupiny;
  for (int g = 0; g < skupiny.Count; g++) {
    if (!skupiny.Array[g]->JeVybrana()) continue;
    TIdPtrArray<CMistnost>& mistnosti = skupiny.Array[g]->m_Mistnosti;
    for (int i = 0; i < mistnosti.Count; i++) action(*mistnosti.Array[i]);
  }
}

// The asker of a room move, only when it is a live window object of this
// thread: the pointer came in a message and is never trusted blindly.
struct AskerSearch {
  CWnd* wanted;
  bool found;
};

// Compares addresses and never reads through the wanted pointer, which may be stale.
// FromHandlePermanent finds just the window objects already attached in this thread and creates no
// temporary ones. Returning FALSE on a match stops the enumeration.
BOOL CALLBACK IsAsker(HWND window, LPARAM search) {
  AskerSearch* s = reinterpret_cast<AskerSearch*>(search);
  if (CWnd::FromHandlePermanent(window) == s->wanted) s->found = true;
  return !s->found;
}

// Tests the top-level window itself, then its descendants. The outcome is read from found, because
// EnumChildWindows returns no meaningful value.
BOOL CALLBACK SearchTopWindow(HWND window, LPARAM search) {
  if (IsAsker(window, search)) ::EnumChildWindows(window, &IsAsker, search);
  return !reinterpret_cast<AskerSearch*>(search)->found;
}

CWnd* AskingWindow(LPARAM lParam) {
  AskerSearch search = {reinterpret_cast<CWnd*>(lParam), false};
  // Null has to be refused here: FromHandlePermanent gives null for a window without an MFC
  // object, so a null pointer would match the first such window and be reported as found.
  if (!search.wanted) return nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &SearchTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found ? search.wanted : nullptr;
}

}  // namespace

// ---- Context menus ----------------------------------------------------------------------

// The pages' list menu without its four list items; the caller destroys the menu.
HMENU CPage_NavrhTeles1::LoadListMenu(HMENU* popup) {
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MENU_SEZNAM));
  *popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
  // The popup is a part of the loaded menu, so on failure destroying the menu is enough, and the
  // null result tells the caller that there is nothing left to free.
  if (!*popup) {
    if (menu) ::DestroyMenu(menu);
    return nullptr;
  }
  for (UINT id : {ID_SEZNAM_NOVY, ID_SEZNAM_ODSTRANIT, ID_SEZNAM_OTEVRIT, ID_SEZNAM_DUPLIKOVAT})
    ::RemoveMenu(*popup, id, MF_BYCOMMAND);
  return menu;
}

// The command arrives posted after tracking, so the grid is known by then.
void CPage_NavrhTeles1::TrackMenu(HMENU menu, HMENU popup, int grid, int x, int y) {
  ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
  m_nMenuGrid = grid;
  ::DestroyMenu(menu);
}

void CPage_NavrhTeles1::ContextMenu_Mi(int x, int y) {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::ContextMenu_Mi()");
  if (!m_pGrid_Mi) return;
  HMENU popup = nullptr;
  HMENU menu = LoadListMenu(&popup);
  if (!menu) return;
  // The group item is offered only when the current room has a group, the same condition
  // SelectGroupOfRoom checks again when the command arrives.
  if (m_pAktualniMistnost && m_pAktualniMistnost->m_Skupina) {
    const CProvozniSkupina* skupina = m_pAktualniMistnost->m_Skupina;
    CString text;
    text.Format(EditionText("Vybrat Provozní skupinu %d", "Vybrať Prevádzkovú skupinu %d"), skupina->m_Cislo);
    // The group's letter is optional and zero means none: group 3 with the letter A reads "3A",
    // without it just "3".
    if (skupina->m_Index) text += skupina->m_Index;
    ::AppendMenuA(popup, MF_STRING, ID_NAVRH_VYBRAT_SKUPINU, text);
  }
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_VYBRAT_VSE, EditionText("Vybrat vše\tCtrl+A", "Vybrať všetko\tCtrl+A"));
  // SetRadiatorCount works on the selected rows, so without a selection the item would have
  // nothing to act on.
  if (m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED) >= 0)
    ::AppendMenuA(popup, MF_STRING, ID_NAVRH_POCET_TELES,
                  EditionText("Vybrané množině nastavit počet těles", "Vybranej množine nastaviť počet telies"));
  // TrackMenu takes the menu over and destroys it. A return added between LoadListMenu and this
  // call would have to destroy it itself.
  TrackMenu(menu, popup, IDC_NAVRH_GRID_MI, x, y);
}

void CPage_NavrhTeles1::ContextMenu_Te(int x, int y) {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::ContextMenu_Te()");
  // An empty radiator list gets no menu at all, so the item that adds a radiator is not reachable
  // from here either.
  if (!m_pGrid_Te || !m_pGrid_Mi || m_pGrid_Te->GetItemCount() == 0) return;
  HMENU popup = nullptr;
  HMENU menu = LoadListMenu(&popup);
  if (!menu) return;
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_ODSTRANIT_SPEC, EditionText("Odstranit specifikaci", "Odstrániť špecifikáciu"));
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_ODSTRANIT_SPEC_VSE,
                EditionText("Odstranit specifikaci v celém seznamu", "Odstrániť špecifikáciu v celom zozname"));
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_ODSTRANIT_FIX, EditionText("Odstranit FixQTp", "Odstrániť FixQTp"));
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_ODSTRANIT_FIX_VSE,
                EditionText("Odstranit FixQTp v celém seznamu", "Odstrániť FixQTp v celom zozname"));
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_QTP_PODLE_LTZ,
                EditionText("Upravit QTp podle zadané délky LTz", "Upraviť QTp podľa zadanej dĺžky LTz"));
  // This item depends on the selection in the room list, not in this one, because ScaleQTpByQTr
  // walks the selected rooms.
  if (m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED) >= 0)
    ::AppendMenuA(popup, MF_STRING, ID_NAVRH_QTP_PODLE_QTR,
                  EditionText("Upravit výkony QTp v poměru k vykonům QTr", "Upraviť výkony QTp v pomere k výkonom QTr"));
  AppendRadiatorItems(popup);
  TrackMenu(menu, popup, IDC_NAVRH_GRID_TE, x, y);
}

void CPage_NavrhTeles1::AppendRadiatorItems(HMENU popup) {
  CString text;
  // The selected radiator's room goes before the current room. AddRadiator chooses in the same
  // way, so the room named in the menu text is the one that gets the radiator; change both
  // together.
  const CMistnost* mistnost = m_pVybraneTeleso ? m_pVybraneTeleso->m_Mistnost : m_pAktualniMistnost;
  if (!mistnost) return;
  text.Format(EditionText("Přidat těleso do mistnosti %s", "Pridať teleso do miestnosti %s"), mistnost->DejCislo());
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_PRIDAT_TELESO, text);
  if (!m_pVybraneTeleso) return;
  text.Format(EditionText("Odebrat těleso z mistnosti %s", "Odobrať teleso z miestnosti %s"), mistnost->DejCislo());
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_ODEBRAT_TELESO, text);
  // The items build on each other: adding needs a room, removing also a selected radiator, and the
  // catalogue search also a body on that radiator, which HledejSpecifikaci copies into its
  // request.
  if (!m_pVybraneTeleso->m_KUTelesa) return;
  text.Format(EditionText("Vyhledat v katalogu specifikaci \"%s\"", "Vyhľadať v katalógu špecifikáciu \"%s\""),
              m_pVybraneTeleso->m_KUTelesa->m_TOS);
  ::AppendMenuA(popup, MF_STRING, ID_NAVRH_HLEDAT_SPEC, text);
}

// ---- Commands ---------------------------------------------------------------------------

BOOL CPage_NavrhTeles1::OnMenuCommand(UINT id) {
  // TRUE means the command was dealt with here; FALSE leaves it to the caller's further handling.
  switch (id) {
    case ID_NAVRH_VYBRAT_VSE: SelectAllRooms(); return FALSE;  // the default handling runs too
    case ID_NAVRH_POCET_TELES:
      // The count applies to the room list only. If the last menu was opened over the other grid,
      // the command is swallowed without effect.
      if (m_nMenuGrid == IDC_NAVRH_GRID_MI) SetRadiatorCount();
      return TRUE;
    case ID_NAVRH_VYBRAT_SKUPINU: SelectGroupOfRoom(); return TRUE;
    case ID_NAVRH_ODSTRANIT_SPEC: RemoveSpecification(FALSE); return TRUE;
    case ID_NAVRH_ODSTRANIT_SPEC_VSE: RemoveSpecification(TRUE); return TRUE;
    case ID_NAVRH_QTP_PODLE_LTZ: SetQTpByLTz(); return TRUE;
    case ID_NAVRH_PRIDAT_TELESO: AddRadiator(); return TRUE;
    case ID_NAVRH_ODEBRAT_TELESO: RemoveRadiator(); return TRUE;
    case ID_NAVRH_ODSTRANIT_FIX: RemoveFixQTp(FALSE); return TRUE;
    case ID_NAVRH_ODSTRANIT_FIX_VSE: RemoveFixQTp(TRUE); return TRUE;
    case ID_NAVRH_QTP_PODLE_QTR: ScaleQTpByQTr(); return TRUE;
    case ID_NAVRH_HLEDAT_SPEC: HledejSpecifikaci(); return TRUE;
  }
  return FALSE;
}

// Null stands for a missing grid or a row without data, so callers test each result. The grid
// holds plain pointers to the job's rooms, which is why the lists are emptied before such objects
// are deleted.
CMistnost* CPage_NavrhTeles1::RoomAt(int row) const {
  void* data = nullptr;
  return m_pGrid_Mi && m_pGrid_Mi->GetItemData(row, &data) ? static_cast<CMistnost*>(data) : nullptr;
}

CTeleso* CPage_NavrhTeles1::RadiatorAt(int row) const {
  void* data = nullptr;
  return m_pGrid_Te && m_pGrid_Te->GetItemData(row, &data) ? static_cast<CTeleso*>(data) : nullptr;
}

void CPage_NavrhTeles1::SelectAllRooms() {
  if (!m_pGrid_Mi) return;
  m_pGrid_Mi->SelectAllRows();
  // The selection in the room list has changed, so the radiator list is filled anew.
  FillGrid_Te();
}

void CPage_NavrhTeles1::SelectGroupOfRoom() {
  if (!m_pGrid_Mi || !m_pAktualniMistnost || !m_pAktualniMistnost->m_Skupina) return;
  // Copied: the current room changes with each selected row.
  const int number = m_pAktualniMistnost->m_Skupina->m_Cislo;
  const char letter = m_pAktualniMistnost->m_Skupina->m_Index;
  // Repainting is off while the rows are selected one by one. It must be switched on again before
  // Refresh, so the loop must not return early.
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 0);
  for (int row = 0; row < m_pGrid_Mi->GetItemCount(); row++) {
    const CMistnost* mistnost = RoomAt(row);
    // Both number and letter have to agree: groups 3A and 3B share a number but are different
    // groups.
    if (mistnost && mistnost->m_Skupina && mistnost->m_Skupina->m_Cislo == number &&
        mistnost->m_Skupina->m_Index == letter)
      m_pGrid_Mi->SetItemState(row, GRDIS_SELECTED, GRDIS_SELECTED);
  }
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_Mi->Refresh();
}

// The room's count field, its shares, the changed mark and both lists.
void CPage_NavrhTeles1::AfterRadiatorCountChanged(CMistnost* mistnost) {
  // Runs after the array has been changed, and the requested count is taken from what is really
  // there. The callers have already checked m_pGrid_Mi, which is used below without a test.
  mistnost->m_PozadovanyPocetTeles = mistnost->m_Telesa.Count;
  mistnost->Update_QTp();
  Uloha.m_Data.m_Zmeneno = 1;
  m_pGrid_Mi->Refresh();
  FillGrid_Te();
}

void CPage_NavrhTeles1::AddRadiator() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::AddRadiator()");
  CMistnost* mistnost = m_pVybraneTeleso ? m_pVybraneTeleso->m_Mistnost : m_pAktualniMistnost;
  if (!mistnost || !m_pGrid_Mi) return;
  PridejNoveTeleso(*mistnost);
  AfterRadiatorCountChanged(mistnost);
}

void CPage_NavrhTeles1::RemoveRadiator() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::RemoveRadiator()");
  if (!m_pVybraneTeleso || !m_pVybraneTeleso->m_Mistnost || !m_pGrid_Mi) return;
  // Room and index are taken before the lists are cleared, and a radiator not found in its room
  // ends the command before anything has changed.
  CMistnost* mistnost = m_pVybraneTeleso->m_Mistnost;
  int index = -1;
  if (!mistnost->m_Telesa.FindPtr(m_pVybraneTeleso, index)) return;
  // The lists forget the radiator before it is deleted: no repaint reads it.
  TellJobObjectsGoing(m_hWnd);
  // Notes the group, room and radiator numbers of the dialog's radiator while m_pVybraneTeleso
  // still points to a live object. After the refill ObnovCilDimenzovani searches by these numbers,
  // so no pointer has to survive the deletion. A repeated call leaves the first note as it is.
  OdlozCilDimenzovani();
  ClearGrid_Te();
  mistnost->m_Telesa.Array.Delete(index);
  AfterRadiatorCountChanged(mistnost);
}

void CPage_NavrhTeles1::RemoveSpecification(BOOL wholeList) {
  if (!m_pGrid_Te) return;
  if (!wholeList) {
    if (!m_pVybraneTeleso ||
        !Ask(m_hWnd, "Opravdu odstranit specifikaci vybranému tělesu?", "Naozaj odstrániť špecifikáciu vybranému telesu?"))
      return;
    RemoveBody(*m_pVybraneTeleso);
    RedrawRoomRadiators(m_pVybraneTeleso->m_Mistnost);
  } else {
    if (!Ask(m_hWnd, "Opravdu odstranit specifikace v celém seznamu?", "Naozaj odstrániť špecifikácie v celom zozname?"))
      return;
    // The whole list means the rows now in the radiator grid, not every radiator of the job.
    for (int row = 0; row < m_pGrid_Te->GetItemCount(); row++)
      if (CTeleso* t = RadiatorAt(row)) RemoveBody(*t);
    m_pGrid_Te->Refresh();
  }
  Uloha.m_Data.m_Zmeneno = 1;
}

void CPage_NavrhTeles1::RemoveFixQTp(BOOL wholeList) {
  if (!m_pGrid_Te) return;
  if (!wholeList) {
    if (!m_pVybraneTeleso ||
        !Ask(m_hWnd, "Opravdu odstranit FixQTp vybranému tělesu?", "Naozaj odstrániť FixQTp vybranému telesu?"))
      return;
    // Only the flag goes; the QTp value stays as it is. Without the flag, ShareByLTz may overwrite
    // it again.
    m_pVybraneTeleso->m_Priznaky &= ~CTeleso::FIX_QTP;
    RedrawRoomRadiators(m_pVybraneTeleso->m_Mistnost);
  } else {
    if (!Ask(m_hWnd, "Opravdu odstranit FixQTp v celém seznamu?", "Naozaj odstrániť FixQTp v celom zozname?")) return;
    for (int row = 0; row < m_pGrid_Te->GetItemCount(); row++)
      if (CTeleso* t = RadiatorAt(row)) t->m_Priznaky &= ~CTeleso::FIX_QTP;
    m_pGrid_Te->Refresh();
  }
  Uloha.m_Data.m_Zmeneno = 1;
}

// Marks (or unmarks) the rooms of the chosen groups that share by LTz; TRUE
// when one was marked.
BOOL CPage_NavrhTeles1::MarkRoomsForLTz(BOOL mark) {
  BOOL any = FALSE;
  // Marking takes just the rooms that qualify, while unmarking clears the bit in each room
  // visited, whether it was set or not.
  ForEachRoomOfChosenGroups([&](CMistnost& mistnost) {
    if (mark && SharesByLTz(mistnost)) {
      mistnost.m_Priznaky |= ROOM_HIGHLIGHTED;
      any = TRUE;
    } else if (!mark) {
      mistnost.m_Priznaky &= ~ROOM_HIGHLIGHTED;
    }
  });
  return any;
}

void CPage_NavrhTeles1::SetQTpByLTz() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::SetQTpByLTz()");
  // With no room marked there is nothing to ask about and nothing to unmark.
  if (!m_pGrid_Te || !MarkRoomsForLTz(TRUE)) return;
  // The marked rooms have to be repainted before the question, which refers to their colour.
  m_pGrid_Te->Refresh();
  if (Ask(m_hWnd, "U podbarvených těles určit QTp podle LTz?", "Pri podfarbených telesách určiť QTp podľa LTz?")) {
    ForEachRoomOfChosenGroups([](CMistnost& mistnost) {
      // The mark decides, not a new test of the lengths, so the rooms changed are those the user
      // was shown.
      if (!(mistnost.m_Priznaky & ROOM_HIGHLIGHTED)) return;
      mistnost.m_Priznaky &= ~ROOM_HIGHLIGHTED;
      ShareByLTz(mistnost);
    });
    Uloha.m_Data.m_Zmeneno = 1;
  } else {
    MarkRoomsForLTz(FALSE);
  }
  // The grids are children: they repaint too, so the pink goes.
  RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CPage_NavrhTeles1::ScaleQTpByQTr() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::ScaleQTpByQTr()");
  if (!m_pGrid_Mi || !m_pGrid_Te) return;
  if (PMessageBox(m_hWnd,
                  EditionText("Pokud stisknete OK,\nbudou hodnoty QTP všech těles zobrazených v seznamu přepočítány "
                              "tak,\naby podíl hodnoty QTp k hodnotě QMu byl stejný,\njako je podíl hodnoty QTr k "
                              "hodnotě QMi mistnosti.",
                              "Ak stlačíte OK,\nbudú hodnoty QTP všetkých telies zobrazených v zozname prepočítané "
                              "tak,\naby podiel hodnoty QTp k hodnote QMu bol rovnaký,\nako je podiel hodnoty QTr k "
                              "hodnote QMi miestnosti."),
                  "Info", MB_OKCANCEL) != IDOK)
    return;
  for (int row = m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED); row >= 0;
       row = m_pGrid_Mi->GetNextItem(row, GRDIS_SELECTED)) {
    CMistnost* mistnost = RoomAt(row);
    if (!mistnost) continue;
    const double QMi = mistnost->DejInstalovanyVykon(), QMu = mistnost->DejPotrebnyVykon();
    // Written as a negated comparison so that a NaN is refused too. It also keeps the division by
    // QMi below from dividing by zero.
    if (!(QMi > 0) || !(QMu > 0)) continue;
    for (int i = 0; i < mistnost->m_Telesa.Count; i++) {
      CTeleso* t = mistnost->m_Telesa.Array[i];
      const int QTr = t->Dej_QTr();
      // A radiator without a positive QTr keeps both its QTp and its flag.
      if (QTr <= 0) continue;
      // With QMu 1200, QMi 1500 and QTr 500 the new QTp is 1200 * 500 / 1500 = 400. Setting
      // FIX_QTP afterwards keeps a later sharing by LTz from replacing it.
      t->m_QTp = QMu * QTr / QMi;
      t->m_Priznaky |= CTeleso::FIX_QTP;
    }
  }
  Uloha.m_Data.m_Zmeneno = 1;
  m_pGrid_Te->Refresh();
}

void CPage_NavrhTeles1::SetRadiatorCount() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::SetRadiatorCount()");
  if (!m_pGrid_Mi) return;
  CDlg_PocetTeles dialog(this);
  dialog.m_nPocet = 1;
  if (dialog.DoModal() != IDOK) return;
  const int n = dialog.m_nPocet;
  // The rooms are collected before the lists are cleared, since the selection is read from grid
  // rows.
  std::vector<CMistnost*> selected;
  bool conflict = false;
  for (int row = m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED); row >= 0;
       row = m_pGrid_Mi->GetNextItem(row, GRDIS_SELECTED)) {
    CMistnost* mistnost = RoomAt(row);
    if (!mistnost) continue;
    selected.push_back(mistnost);
    // A conflict is a room that has specified radiators and a count other than n. Rooms already at
    // n are left alone below, so they need no warning.
    if (!mistnost->BezSpecifikaceTeles() && mistnost->m_Telesa.Count != n) conflict = true;
  }
  CString text;
  text.Format(EditionText("Opravdu nastavit nT = %d všem místnostem v sezmamu?",
                          "Naozaj nastaviť nT = %d všetkým miestnostiam v zozname?"),
              n);
  if (PMessageBox(m_hWnd, text, Dotaz(), MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  if (conflict) {
    text.Format(EditionText("Opravdu zrušit specifikaci těles v místnostech s jiným počtem těles než %d?",
                            "Naozaj zrušiť špecifikáciu telies v miestnostiach s iným počtom telies ako %d?"),
                n);
    // Answering no does not cancel the command: the count is still set, only without ZrusTelesa
    // being called first.
    conflict = PMessageBox(m_hWnd, text, Dotaz(), MB_YESNO) == IDYES;
  }
  TellJobObjectsGoing(m_hWnd);
  // The same order as in RemoveRadiator: announce, note the dialog's radiator, clear the list, and
  // only then touch the radiators.
  OdlozCilDimenzovani();
  ClearGrid_Te();
  for (CMistnost* mistnost : selected) {
    // For n = 2 a room with two radiators is skipped whole, while one with three goes on to be
    // changed.
    if (mistnost->m_Telesa.Count == n) continue;
    if (conflict) ZrusTelesa(*mistnost);
    NastavPocetTeles(*mistnost, n);
    // Read back from the array rather than copied from n, so that the field agrees with what the
    // room really holds.
    mistnost->m_PozadovanyPocetTeles = mistnost->m_Telesa.Count;
    mistnost->Update_QTp();
  }
  Uloha.m_Data.m_Zmeneno = 1;
  m_pGrid_Mi->Refresh();
  FillGrid_Te();
}

// ---- Messages ---------------------------------------------------------------------------

LRESULT CPage_NavrhTeles1::OnRoomUp(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) MoveCurrentRoom(-1, lParam);
  return 0;
}

LRESULT CPage_NavrhTeles1::OnRoomDown(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) MoveCurrentRoom(1, lParam);
  return 0;
}

LRESULT CPage_NavrhTeles1::OnClearLists(WPARAM, LPARAM) {
  ClearGrids();
  return 0;
}

LRESULT CPage_NavrhTeles1::OnJobObjectsGoing(WPARAM, LPARAM) {
  if (!m_pGrid_Mi || !m_pGrid_Te) return 1;
  OdlozCilDimenzovani();
  // The selection is marked before ClearGrids, because it goes away together with the rows.
  MarkSelectedRooms();
  ClearGrids();
  return 1;
}

void CPage_NavrhTeles1::MoveCurrentRoom(int step, LPARAM asker) {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::MoveCurrentRoom()");
  if (!m_pGrid_Mi) return;
  const int rows = m_pGrid_Mi->GetItemCount();
  const int row = m_nAktualniRadek + step;
  // Stops at either end of the list: with five rows, a step up from row 0 or down from row 4 does
  // nothing and sends the asker no message.
  if (step < 0 ? m_nAktualniRadek <= 0 : m_nAktualniRadek >= rows - 1) return;
  m_pGrid_Mi->DeselectAll();
  m_pGrid_Mi->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  // Selecting the row updates m_nAktualniRadek and m_pAktualniMistnost, so from here on they
  // describe the new room.
  m_pGrid_Mi->EnsureVisible(m_nAktualniRadek, nullptr);
  CWnd* window = AskingWindow(asker);
  if (!m_pAktualniMistnost || !window) return;
  // Tells the asker where the new room lies: 1 for the first row, 2 for the last, 0 in between. Of
  // five rows, row 0 gives 1, row 4 gives 2 and row 2 gives 0.
  const int position = m_nAktualniRadek == 0 ? 1 : m_nAktualniRadek == rows - 1 ? 2 : 0;
  window->SendMessage(WM_ROOM_MOVED, position, reinterpret_cast<LPARAM>(m_pAktualniMistnost));
}
