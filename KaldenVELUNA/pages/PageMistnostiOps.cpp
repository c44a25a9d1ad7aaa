// The rooms operations of the rooms page: new, duplicated, opened and deleted
// rooms, the number of radiators of a room and of the whole list, the cell
// buttons, the two context menus and their commands.
#include <limits.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "JobWindowMessages.h"
#include "CallStack.h"
#include "DlgMistnost.h"
#include "DlgVazby.h"
#include "MaleDotazy.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "Program.h"
#include "TelesaMistnosti.h"
#include "UlohaVELUNA.h"
#include "Dlg_Main.h"
#include "gdi.h"
#include "trace.h"

namespace {

const char* Dotaz() { return EditionText("Dotaz", "Otázka"); }

// Moves the room to its sorted place in its group's list; false when an
// equal room is there already (the room then is in no list).
bool ZaradMistnost(CMistnost* mistnost) {
  TIdPtrArray<CMistnost>& seznam = mistnost->m_Skupina->m_Mistnosti;
  int index = -1;
  // Detach takes the pointer out of the list and leaves the room alive. It must come before the
  // Find below, which looks for an equal room and could otherwise meet this very room and report a
  // duplicate. A new room is in no list yet, so FindPtr fails and nothing is detached.
  if (seznam.FindPtr(mistnost, index)) seznam.Array.Detach(index);
  if (seznam.Find(mistnost, index)) return false;
  return seznam.Add(mistnost) >= 0;
}

}  // namespace

// ---- New, duplicated and opened rooms ---------------------------------------------------

CMistnost* CPage_Mistnosti::MakeRoom(CMistnost* vzor) {
  // With a pattern the room is a copy that stays in the pattern's group; without one it starts
  // from the page's current group. The caller owns the result until a group's list takes it.
  if (vzor) {
    CMistnost* mistnost = new CMistnost(vzor);
    // The number helps to place a room in its group's list, and an equal room is refused there, so
    // a duplicate starts without one.
    mistnost->m_Cislo = "";
    mistnost->m_ti = vzor->m_ti;
    mistnost->m_Skupina = vzor->m_Skupina;
    return mistnost;
  }
  // The group selection is read before m_pAktualniSkupina is used. If there is no current group,
  // the room starts without one and NovaPolozkaGrid_Mi drops it unless the dialog supplies one.
  SetSelectGrid_PS();
  CMistnost* mistnost = new CMistnost;
  mistnost->m_Skupina = m_pAktualniSkupina;
  if (m_pAktualniSkupina) mistnost->m_ti = m_pAktualniSkupina->m_ti;
  return mistnost;
}

// The new room belongs to this method until ZaradMistnost succeeds: a cancelled dialog, a missing
// group or a refused place deletes it. From then on the group's list holds it and it must not be
// deleted here.
void CPage_Mistnosti::NovaPolozkaGrid_Mi(CMistnost* vzor) {
  CALL_STACK_MESSAGE("CPage_Mistnosti::NovaPolozkaGrid_Mi()");
  if (!m_pGrid_Mi) return;
  CMistnost* mistnost = MakeRoom(vzor);
  if (!mistnost) {
    TRACE_E("Malo pameti");
    return;
  }
  // The mark is set just for the time of the dialog and is cleared before the room enters its
  // group's list, so a stored room does not carry it.
  mistnost->m_Priznaky |= CDlg_Mistnost::NOVA_MISTNOST;
  CDlg_Mistnost dialog(mistnost, this);
  // The dialog refuses a new room without a group; the check here keeps a
  // room without one out of the job whatever the dialog did.
  if (dialog.DoModal() != IDOK || !mistnost->m_Skupina) {
    delete mistnost;
    return;
  }
  mistnost->m_Priznaky &= ~CDlg_Mistnost::NOVA_MISTNOST;
  if (!ZaradMistnost(mistnost)) {
    // A refusal means an equal room or an Add that returned a negative index. The array's state is
    // reset so that the failure does not stay with the list, and the room, being in no list, is
    // freed here.
    mistnost->m_Skupina->m_Mistnosti.Array.ResetState();
    delete mistnost;
    return;
  }
  // A duplicate's links pass heat to their rooms at once.
  Uloha.m_Data.PrepocitejPoZmeneMistnosti(*mistnost);
  // A negative row means that the grid did not take the room. It is in the job all the same, so
  // just the selection is skipped and the job is still marked as changed.
  const int row = m_pGrid_Mi->AddItem(mistnost, TRUE, TRUE);
  if (row >= 0) {
    // The other rows are deselected first, so that the new room is the one selected row when
    // SetSelectGrid reads the selection.
    m_pGrid_Mi->DeselectAll();
    m_pGrid_Mi->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
    m_pGrid_Mi->EnsureVisible(row, nullptr);
    SetSelectGrid();
    m_pGrid_Mi->SetEditField(row, 102, TRUE);
  }
  Uloha.m_Data.m_Zmeneno = 1;
}

void CPage_Mistnosti::EditRoom_Mi(CMistnost* mistnost) {
  CALL_STACK_MESSAGE("CPage_Mistnosti::EditRoom_Mi()");
  if (!mistnost) return;
  // The dialog works on the room itself, so the old number is copied beforehand. It shows
  // afterwards whether the number changed, and PrecislujVazbyMistnosti needs it beside the
  // renumbered room.
  const CString cislo = mistnost->m_Cislo;
  CDlg_Mistnost dialog(mistnost, this);
  if (dialog.DoModal() == IDOK) {
    // A changed number moves the room to its new place in its group.
    if (cislo != mistnost->m_Cislo && mistnost->m_Skupina) {
      ZaradMistnost(mistnost);
      Uloha.m_Data.PrecislujVazbyMistnosti(cislo, *mistnost);
    }
    // The loss, the number and the radiators shown at once where the job shows them.
    Uloha.m_Data.PrepocitejPoZmeneMistnosti(*mistnost);
    // Sorting can move the room to another row, so the focus is set afterwards and by the room,
    // not by its former row.
    m_pGrid_Mi->Sort();
    SetFocusToItem_Mi(mistnost);
  }
  Invalidate();
}

// ---- Deleting rooms --------------------------------------------------------------------

void CPage_Mistnosti::DeleteRooms_Mi() {
  CALL_STACK_MESSAGE("CPage_Mistnosti::DeleteRooms_Mi()");
  if (!m_pGrid_Mi) return;
  g_AktualniMistnost = nullptr;
  int row = 0;
  // Despite the plural name, one call deletes at most one room, the current one.
  if (SetSelectGrid() && m_pAktualniMistnost) {
    row = m_nAktualniRadek;  // the refill after the delete forgets it
    CString text;
    text.Format(EditionText("Opravdu odstranit mistnost %s ?", "Naozaj odstrániť miestnosť %s ?"),
                (const char*)m_pAktualniMistnost->m_Cislo);
    if (PMessageBox(m_hWnd, text, Dotaz(), MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteRoom_Mi(m_pAktualniMistnost);
  }
  const int count = m_pGrid_Mi->GetItemCount();
  if (count > 0) {
    // After the last row is deleted the remembered index lies past the end: row 4 of 5 leaves 4
    // rows, so row 3 is taken. In other places the room that moved up into the gap gets the focus.
    if (row > 0 && row >= count) row = count - 1;
    m_pGrid_Mi->DeselectAll();
    m_pGrid_Mi->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
    // The focused row's room becomes the job's current room, so that the
    // refill below keeps it focused.
    SetSelectGrid();
  }
  Uloha.m_Data.Update_vazby();
  Uloha.m_Data.m_Zmeneno = 1;
  RefreshJob();
}

void CPage_Mistnosti::DeleteRoom_Mi(CMistnost* mistnost) {
  if (!mistnost) return;
  g_AktualniMistnost = nullptr;
  if (DrzenaVykresem(*mistnost, Uloha.m_Data)) {
    CString text;
    text.Format(EditionText("Místnost %s má těleso na výkrese,\ntakovou mistnost lze odstranit ze seznamu až po "
                            "odstraněni jejich těles z výkresu.",
                            "Miestnosť %s má teleso na výkrese,\ntakú miestnosť je možné odstrániť zo zoznamu až "
                            "po odstránení jej telies z výkresu."),
                (const char*)mistnost->m_Cislo);
    PMessageBox(m_hWnd, text, "Info", MB_OK | MB_ICONINFORMATION);
    DeselectRoom(mistnost);
    return;
  }
  // The announcement goes out while the room and its radiators still exist, so that windows
  // holding pointers to them can let go in time.
  TellJobObjectsGoing(m_hWnd);
  int row = -1;
  // The grid row and the page's pointer go before the room itself, so neither is left pointing to
  // a deleted room.
  if (m_pGrid_Mi && m_pGrid_Mi->FindItem(mistnost, &row)) m_pGrid_Mi->DeleteItem(row);
  if (m_pAktualniMistnost == mistnost) m_pAktualniMistnost = nullptr;
  if (mistnost->m_Skupina) {
    TIdPtrArray<CMistnost>& seznam = mistnost->m_Skupina->m_Mistnosti;
    int index = -1;
    // Delete, unlike the Detach in ZaradMistnost, is meant to end the room's life, so the pointer
    // is not used after this line.
    if (seznam.FindPtr(mistnost, index)) seznam.Array.Delete(index);
  }
  Uloha.m_Data.Update_vazby();
  Uloha.m_Data.m_Zmeneno = 1;
  RefreshJob();
}

void CPage_Mistnosti::DeselectRoom(CMistnost* mistnost) {
  int row = -1;
  // The state 0 under the mask GRDIS_SELECTED clears the selection alone; a focus on the row
  // stays.
  if (m_pGrid_Mi && m_pGrid_Mi->FindItem(mistnost, &row)) m_pGrid_Mi->SetItemState(row, 0, GRDIS_SELECTED);
}

// The job window refills all its pages, this one with them; a page without
// a job window refills itself.
void CPage_Mistnosti::RefreshJob() {
  if (m_pDlgMain) UpdateJobWindow(m_pDlgMain);
  else UpdateContents();
  Invalidate();
}

// ---- The number of radiators ---------------------------------------------------------------

bool CPage_Mistnosti::ShowDrawingHolds(CMistnost* mistnost) {
  if (!DrzenaVykresem(*mistnost, Uloha.m_Data)) return false;
  CString text;
  text.Format(EditionText("Mistnost %s má těleso na výkrese,\npočet těles lze změnit až po odpojení těles této "
                          "místnosti z výkresu.",
                          "Miestnosť %s má teleso na výkrese,\npočet telies je možné zmeniť až po odpojení "
                          "telies tejto miestnosti z výkresu."),
              (const char*)mistnost->m_Cislo);
  // While the box is open, StoreRadiatorCount_Mi returns at once, so a store of the cell that
  // arrives meanwhile cannot start a second round of questions.
  m_bBoxOpen = 1;
  PMessageBox(m_hWnd, text, "Info", MB_OK | MB_ICONINFORMATION);
  m_bBoxOpen = 0;
  DeselectRoom(mistnost);
  return true;
}

// n radiators in the room: when their catalogue choice is dropped, new ones replace them all
// (unless the drawing holds the room), else the list grows or shrinks at its end.
void CPage_Mistnosti::ChangeRadiatorCount(CMistnost* mistnost, int n, bool cancelSpecification) {
  if (cancelSpecification && ShowDrawingHolds(mistnost)) return;
  TellJobObjectsGoing(m_hWnd);
  // For a room with 3 radiators and n = 2, cancelling removes the three and makes two new ones;
  // otherwise the first two stay as they are and the third goes.
  if (cancelSpecification) ZrusTelesa(*mistnost);
  NastavPocetTeles(*mistnost, n);
  // The wanted number is read back from the list, not taken from n, so the two agree whatever
  // NastavPocetTeles achieved. Update_QTp follows because it has to work with the final radiators.
  mistnost->m_PozadovanyPocetTeles = mistnost->m_Telesa.Count;
  mistnost->Update_QTp();
}

void CPage_Mistnosti::StoreRadiatorCount_Mi(CMistnost* mistnost, structGridItemInfo* info) {
  if (m_bBoxOpen || !mistnost) return;
  // An empty cell changes nothing, as the empty ti and Pp cells; the cell's
  // limit (kLimitPocetTeles) has refused a count below 0 or above 100.
  if (info->noValue) return;
  const int n = info->intValue;
  // Leaving the cell with the same number must not ask about the specification or disturb the
  // radiators.
  if (n == mistnost->m_Telesa.Count) return;
  bool cancel = false;
  // Answering No does not cancel the change: the count is still set, but the radiators that remain
  // keep their specification.
  if (!mistnost->BezSpecifikaceTeles()) {
    m_bBoxOpen = 1;
    cancel = PMessageBox(m_hWnd,
                         EditionText("Přejete si zrušit specifikaci těles v místnosti?",
                                     "Prajete si zrušiť špecifikáciu telies v miestnosti?"),
                         Dotaz(), MB_YESNO) == IDYES;
    m_bBoxOpen = 0;
  }
  ChangeRadiatorCount(mistnost, n, cancel);
}

CMistnost* CPage_Mistnosti::RoomAt(int row) const {
  void* data = nullptr;
  // Null stands for a row without data, so callers test the result. The grid itself must exist.
  return m_pGrid_Mi->GetItemData(row, &data) ? static_cast<CMistnost*>(data) : nullptr;
}

void CPage_Mistnosti::SetRadiatorCountForList() {
  CALL_STACK_MESSAGE("CPage_Mistnosti::SetRadiatorCountForList()");
  if (!m_pGrid_Mi) return;
  CDlg_PocetTeles dialog(this);
  dialog.m_nPocet = 1;
  if (dialog.DoModal() != IDOK || m_pGrid_Mi->GetItemCount() == 0) return;
  const int n = dialog.m_nPocet;
  bool specified = false;
  for (int row = 0; row < m_pGrid_Mi->GetItemCount() && !specified; row++) {
    const CMistnost* mistnost = RoomAt(row);
    // Rooms that already have n radiators are skipped by the loop that makes the change, so their
    // specification is not at stake. With n = 2, a specified room with 3 radiators brings up the
    // second question and one with 2 does not.
    specified = mistnost && !mistnost->BezSpecifikaceTeles() && mistnost->m_Telesa.Count != n;
  }
  CString text;
  text.Format(EditionText("Opravdu nastavit nT = %d všem místnostem v seznamu?",
                          "Naozaj nastaviť nT = %d všetkým miestnostiam v zozname?"),
              n);
  // No is the default button, because a stray Enter would otherwise change the whole list.
  if (PMessageBox(m_hWnd, text, Dotaz(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  bool cancel = false;
  if (specified) {
    text.Format(EditionText("Chcete zrušit specifikaci těles v místnostech s jiným počtem těles než %d?",
                            "Chcete zrušiť špecifikáciu telies v miestnostiach s iným počtom telies ako %d?"),
                n);
    cancel = PMessageBox(m_hWnd, text, Dotaz(), MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  for (int row = 0; row < m_pGrid_Mi->GetItemCount(); row++) {
    CMistnost* mistnost = RoomAt(row);
    // When the specification is to be cancelled, a room held by the drawing gets its own message
    // and keeps its count, and the loop goes on with the next room.
    if (mistnost && mistnost->m_Telesa.Count != n) ChangeRadiatorCount(mistnost, n, cancel);
  }
  m_pGrid_Mi->Refresh();
  Uloha.m_Data.m_Zmeneno = 1;
}

// ---- Cell buttons ----------------------------------------------------------------------

void CPage_Mistnosti::OnGridEditButton_Mi(structGridButtonNotify* record) {
  CALL_STACK_MESSAGE("CPage_Mistnosti::OnGridEditButton_Mi()");
  if (!record || !record->item.column || !m_pGrid_Mi) return;
  const int column = record->item.column->id;
  if (column == 133) {
    if (!m_pAktualniMistnost) return;
    CDlg_Vazby dialog(&Uloha.m_Data, m_pAktualniMistnost, this);
    if (dialog.DoModal() == IDOK) {
      Uloha.m_Data.m_Zmeneno = 1;
      Uloha.m_Data.Update_vazby();
      Invalidate();
    }
    return;
  }
  if (column != 102 && column != 134) return;
  std::vector<std::string> entries;
  if (column == 102) {
    entries = PopisyMistnostiUlohy();
  } else {
    if (!m_pAktualniMistnost) return;
    // This call has to come first: HeatedRoomEntries just reads m_Vytapene and does not fill it.
    m_pAktualniMistnost->DejVytapeneMistnosti();
    entries = HeatedRoomEntries(*m_pAktualniMistnost);
    if (entries.empty()) return;
  }
  // The entries of column 134 contain tabs between their parts, hence the tab stop style.
  if (!OpenCellList(column == 102 ? LBS_SORT : LBS_SORT | LBS_USETABSTOPS)) return;
  if (column == 134) {
    // The delimiters are the characters that HeatedRoomEntries puts between the parts of an entry.
    m_List.nToken = 1;
    strcpy(m_List.szDelimiters, "\t /");
  }
  for (const std::string& entry : entries) m_List.AddString(entry.c_str());
  PlaceCellList(*record);
}

std::vector<std::string> CPage_Mistnosti::HeatedRoomEntries(const CMistnost& mistnost) {
  std::vector<std::string> entries;
  for (int i = 0; i < mistnost.m_Vytapene.Count; i++) {
    const CVytapejiciMistnost* vazba = mistnost.m_Vytapene[i];
    if (!vazba) continue;
    char entry[256];
    // Number 12, group 1, index a, name Hala and 249.6 W give "12 / 1a", a tab, "Hala", a tab and
    // "250W". A zero index is written as a space, since a zero character would end the string
    // there. Text beyond 255 characters is cut off.
    snprintf(entry, sizeof(entry), "%s / %d%c\t%s\t%.0fW", (const char*)vazba->m_Cislo, vazba->m_CisloSkupiny,
             vazba->m_IndexSkupiny ? vazba->m_IndexSkupiny : ' ', (const char*)vazba->m_Popis, vazba->m_Qdjm);
    entries.push_back(entry);
  }
  return entries;
}

BOOL CPage_Mistnosti::OpenCellList(DWORD style) {
  // The list window is created when none exists and is otherwise used again. The 10 by 10
  // rectangle is provisional; PlaceCellList gives the real size once the entries are in.
  if (!m_List.m_hWnd &&
      !m_List.Create(style, CRect(0, 0, 10, 10), CWnd::FromHandle(::GetDesktopWindow()), 10075, m_pGrid_Mi, &g_PGdi))
    return FALSE;
  m_List.SendMessage(WM_SETFONT, (WPARAM)g_PGdi.m_NormalFont.m_hObject, 0);
  m_List.SendMessage(LB_RESETCONTENT);
  return TRUE;
}

void CPage_Mistnosti::PlaceCellList(const structGridButtonNotify& record) {
  RECT grid;
  ::GetWindowRect(m_pGrid_Mi->m_hWnd, &grid);
  RECT desktop;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  // The cell and button rectangles are relative to the grid window, while the list is placed on
  // the desktop, so the grid's screen position is added.
  const int left = record.cellRect.left + grid.left + 1;
  const int top = record.buttonRect.bottom + grid.top + 1;
  int width = record.buttonRect.right - record.cellRect.left;
  const int ideal = m_List.GetIdealWidth();
  if (ideal > width) width = ideal;
  int height = m_List.GetCount() * g_PGdi.m_nCharHeight + 2;
  // With a desktop bottom of 1080, a top of 900 and a height of 200, the list would end at 1100,
  // past the limit of 1075. It is cut to 175, and the width grows by a scroll bar so that the bar
  // does not cover the text.
  if (top + height > desktop.bottom - 5) {
    height = desktop.bottom - 5 - top;
    width += ::GetSystemMetrics(SM_CXVSCROLL);
  }
  ::SetWindowPos(m_List.m_hWnd, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// ---- Context menus and commands ----------------------------------------------------------

void CPage_Mistnosti::TrackMenu(HMENU menu, int grid, int x, int y) {
  // Both menus send their commands to this page with ids from the same set, so the grid is noted
  // before the menu opens and OnRoomCommand decides by it.
  m_nMenuGrid = grid;
  ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
}

void CPage_Mistnosti::ContextMenu_Mi(int x, int y) {
  // A room needs a group, so there is no menu while the group list is empty.
  if (!m_pGrid_PS || m_pGrid_PS->GetItemCount() == 0) return;
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MENU_MISTNOSTI));
  if (!menu) return;
  HMENU popup = ::GetSubMenu(menu, 0);
  ::ModifyMenuA(popup, ID_MISTNOST_NOVA, MF_BYCOMMAND | MF_STRING, ID_MISTNOST_NOVA,
                EditionText("Nová\tCtrl+Ins", "Nová\tCtrl+Ins"));
  // Without a selected room the commands that need one are greyed and the count command is not
  // added, which leaves the new room command usable.
  if (m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED) >= 0) {
    ::AppendMenuA(popup, MF_STRING, ID_MISTNOST_POCET_TELES,
                  EditionText("Nastavit počet těles v celém seznamu", "Nastaviť počet telies v celom zozname"));
  } else {
    ::EnableMenuItem(popup, ID_MISTNOST_OTEVRIT, MF_BYCOMMAND | MF_GRAYED);
    ::EnableMenuItem(popup, ID_MISTNOST_DUPLIKOVAT, MF_BYCOMMAND | MF_GRAYED);
    ::EnableMenuItem(popup, ID_MISTNOST_ODSTRANIT, MF_BYCOMMAND | MF_GRAYED);
  }
  // TrackPopupMenu returns once the popup is closed, so the menu can be destroyed right after;
  // that destroys its popup too.
  TrackMenu(popup, IDC_MISTNOSTI_GRID_MI, x, y);
  ::DestroyMenu(menu);
}

void CPage_Mistnosti::ContextMenu_PS(int x, int y) {
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MENU_MISTNOSTI));
  if (!menu) return;
  HMENU popup = ::GetSubMenu(menu, 0);
  // Both grids share one menu resource. The room commands are taken out here and the selection of
  // all groups is added instead.
  for (UINT id : {ID_MISTNOST_NOVA, ID_MISTNOST_DUPLIKOVAT, ID_MISTNOST_ODSTRANIT, ID_MISTNOST_OTEVRIT})
    ::RemoveMenu(popup, id, MF_BYCOMMAND);
  ::AppendMenuA(popup, MF_STRING, ID_MISTNOST_VYBRAT_VSE, EditionText("Vybrat vše\tCtrl+A", "Vybrať všetko\tCtrl+A"));
  TrackMenu(popup, IDC_MISTNOSTI_GRID_PS, x, y);
  ::DestroyMenu(menu);
}

BOOL CPage_Mistnosti::OnRoomCommand(UINT id) {
  // A known id returns TRUE even when the menu belonged to the other grid and nothing was done;
  // FALSE is left for ids this page does not know.
  const bool rooms = m_nMenuGrid == IDC_MISTNOSTI_GRID_MI, groups = m_nMenuGrid == IDC_MISTNOSTI_GRID_PS;
  switch (id) {
    case ID_MISTNOST_NOVA:
      if (rooms) {
        NovaPolozkaGrid_Mi(nullptr);
        Invalidate();
      }
      return TRUE;
    case ID_MISTNOST_ODSTRANIT:
      if (rooms) DeleteRooms_Mi();
      return TRUE;
    case ID_MISTNOST_VYBRAT_VSE:
      if (groups) SelectAllGroups();
      return TRUE;
    case ID_MISTNOST_DUPLIKOVAT:
      // The selected room is passed as the pattern, which is the sole difference from the new room
      // command.
      if (rooms && SetSelectGrid() && m_pAktualniMistnost) NovaPolozkaGrid_Mi(m_pAktualniMistnost);
      return TRUE;
    case ID_MISTNOST_OTEVRIT:
      if (groups && SetSelectGrid_PS() && m_pAktualniSkupina) Invalidate();
      if (rooms && SetSelectGrid() && m_pAktualniMistnost) EditRoom_Mi(m_pAktualniMistnost);
      return TRUE;
    case ID_MISTNOST_POCET_TELES:
      if (rooms) SetRadiatorCountForList();
      return TRUE;
  }
  return FALSE;
}
