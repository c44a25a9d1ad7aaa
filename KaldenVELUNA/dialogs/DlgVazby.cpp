/*
 * Lets the user choose which other rooms heat the edited room and what percentage of its need each
 * one covers. Each other room that belongs to a group becomes a candidate, and the room's present
 * links are copied onto the matching ones. The grid holds pointers to these candidates and reads,
 * checks and stores cells through one notification callback. An entry that would take the sum of
 * shares over 100 is refused. The room is not changed until OK moves the chosen candidates into
 * its link list; the window placement is kept in the configuration even after a cancel.
 */
#include "DlgVazby.h"

#include <string.h>

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "DataKALV.h"
#include "DlgVazbyRes.h"
#include "GridOpenCell.h"
#include "Program.h"
#include "Texty.h"
#include "gdi.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"

namespace {

const COLORREF kHeatsOthers = RGB(255, 192, 192);
const int S = GRDCF_STRETCH, E = GRDCF_ENABLE_EDIT;

// A null text shows as an empty cell, and the copy is limited to the size of the cell's buffer.
void SetText(structGridItemInfo* info, const char* text) { pstrncpy(info->text, text ? text : "", info->textSize); }

}  // namespace

BEGIN_MESSAGE_MAP(CDlg_Vazby, CPDialog)
  ON_WM_HELPINFO()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_VAZBY_OK, OnButtonOK)
  ON_BN_CLICKED(IDC_VAZBY_ZADNA, OnButtonZadna)
  ON_EN_CHANGE(IDC_VAZBY_VYBER, OnChangeVyber)
END_MESSAGE_MAP()

CDlg_Vazby::CDlg_Vazby(CDataKALV* data, CMistnost* mistnost, CWnd* parent)
    : CPDialog(IDD_VAZBY, parent), m_pParent(parent), m_pData(data), m_pMistnost(mistnost), m_pGrid(nullptr),
      m_bChecking(0), m_Kandidati(1, 1, 1), m_bZadna(0) {}

CDlg_Vazby::~CDlg_Vazby() { delete m_pGrid; }

BOOL CDlg_Vazby::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Vazby::OnInitDialog()");
  SetResize(IDC_VAZBY_GRID, 0, 0, 100, 100);
  SetResize(IDC_VAZBY_ZADNA, 0, 100, 0, 0);
  SetResize(IDC_VAZBY_OK, 100, 100, 0, 0);
  SetResize(IDCANCEL, 100, 100, 0, 0);
  // The dialog goes along as the owner, which is how the static callback finds its way back to
  // this object.
  m_pGrid = new CGrid(m_hWnd, IDC_VAZBY_GRID, g_Config.GridLayoutOf(CConfigVELUNA::GRID_VAZBY), 1,
                      &g_PGdi.m_FlexWriteAttr, nullptr, &CDlg_Vazby::OnNotifyGrid_VM, this);
  if (!m_pGrid->m_hWnd) {
    delete m_pGrid;
    // The pointer is cleared because the destructor deletes it again and other handlers test it.
    m_pGrid = nullptr;
    AfxMessageBox("Nedostatek pameti", MB_OK);
    return 0;
  }
  CPDialog::OnInitDialog();
  SendDlgItemMessage(IDC_VAZBY_MISTNOST, WM_SETFONT, (WPARAM)g_PGdi.m_BoldFont.m_hObject, 0);
  // Six characters fit well within the 16-byte buffer that OnChangeVyber reads them into.
  LimitControlText(::GetDlgItem(m_hWnd, IDC_VAZBY_VYBER), 6);
  RestorePlacement();
  // Without a room or data the grid stays empty and the count shows 0.
  if (m_pMistnost && m_pData) {
    BuildCandidates();
    FillGrid();
    SetDlgItemText(IDC_VAZBY_MISTNOST, m_pMistnost->m_Cislo);
  }
  ShowCount();
  return 0;
}

// ---- Placement ------------------------------------------------------------------------

void CDlg_Vazby::RestorePlacement() {
  const int* p = g_Config.LinksDialogPlacement;
  // Elements 7 to 10 are the left, top, right and bottom of the normal window rectangle, in the
  // order StorePlacement writes them. If nothing was stored and all are 0, the rectangle is empty
  // and the dialog keeps its own place.
  RECT rect = {p[7], p[8], p[9], p[10]};
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  // The stored place may belong to a screen that is no longer attached, so it is fitted to a
  // monitor before the move.
  FitRectToMonitor(&rect, FALSE);
  MoveWindow(&rect);
}

void CDlg_Vazby::StorePlacement() {
  WINDOWPLACEMENT wp = {};
  // GetWindowPlacement needs the structure's length set beforehand.
  wp.length = sizeof(wp);
  if (!::GetWindowPlacement(m_hWnd, &wp)) return;
  int* p = g_Config.LinksDialogPlacement;
  // Flattens the structure into eleven integers. The normal rectangle is the size outside the
  // maximized or minimized state, so closing a maximized dialog does not store the full screen as
  // its size. RestorePlacement depends on this order.
  const int values[CPConfig::PLACEMENT_INTS] = {(int)wp.length,          (int)wp.flags,
                                                (int)wp.showCmd,         wp.ptMinPosition.x,
                                                wp.ptMinPosition.y,      wp.ptMaxPosition.x,
                                                wp.ptMaxPosition.y,      wp.rcNormalPosition.left,
                                                wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                                                wp.rcNormalPosition.bottom};
  memcpy(p, values, sizeof(values));
}

void CDlg_Vazby::OnDestroy() {
  // Done before the base class, while the window still exists and can be asked for its placement.
  StorePlacement();
  CPDialog::OnDestroy();
}

// ---- Candidates ------------------------------------------------------------------------

void CDlg_Vazby::BuildCandidates() {
  CMistnost* const upravovana = m_pMistnost;
  TIdPtrArray<CVytapejiciMistnost>& kandidati = m_Kandidati;
  m_pData->ProMistnosti([upravovana, &kandidati](CProvozniSkupina&, CMistnost& mistnost) {
    // A room can't heat itself, and one without a group is not offered.
    if (&mistnost == upravovana || !mistnost.m_Skupina) return;
    CVytapejiciMistnost* kandidat = new CVytapejiciMistnost(&mistnost);
    int index = 0;
    // An equal candidate is already listed: this one is dropped.
    if (kandidati.Find(kandidat, index) || kandidati.Add(kandidat) < 0) {
      // The list did not take this object, so it still belongs to this function and is freed here.
      delete kandidat;
      kandidati.Array.ResetState();
    }
  });
  // Carries the stored links over: each candidate equal to a link gets its mark, output and share.
  // The values are copied, so editing a candidate leaves the room's own link untouched.
  for (int k = 0; k < m_Kandidati.Count; k++) {
    CVytapejiciMistnost& kandidat = *m_Kandidati.Array[k];
    for (int v = 0; v < m_pMistnost->m_Vazby.Count; v++) {
      const CVytapejiciMistnost& vazba = *m_pMistnost->m_Vazby.Array[v];
      if (!(vazba == kandidat)) continue;
      kandidat.m_Znacka = 1;
      kandidat.m_Qdjm = vazba.m_Qdjm;
      kandidat.m_Podil = vazba.m_Podil;
      break;
    }
  }
}

void CDlg_Vazby::FillGrid() {
  m_pGrid->DeleteAllItems();
  // The rows point at the candidates themselves, so a change to a candidate shows at the next
  // refresh without filling the grid again.
  for (int k = 0; k < m_Kandidati.Count; k++) m_pGrid->AddItem(m_Kandidati.Array[k], TRUE, FALSE);
  int row = 0;
  // Searches by row, not by candidate index, because the grid sorts its rows. The first marked
  // room is selected, or row 0 when none is marked.
  for (int r = 0; r < m_pGrid->GetItemCount(); r++) {
    void* data = nullptr;
    if (m_pGrid->GetItemData(r, &data) && data && static_cast<CVytapejiciMistnost*>(data)->m_Znacka) {
      row = r;
      break;
    }
  }
  if (m_pGrid->GetItemCount() > 0) SelectRow(row);
  m_pGrid->Refresh();
}

void CDlg_Vazby::SelectRow(int row) {
  // The old selection is dropped first, so that one row is left selected.
  m_pGrid->DeselectAll();
  m_pGrid->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  m_pGrid->EnsureVisible(row, nullptr);
  m_pGrid->Refresh();
}

// Goes by the output, not by the share: a marked room with an output of 0 is not counted.
int CDlg_Vazby::CountLinks() const {
  int count = 0;
  for (int k = 0; k < m_Kandidati.Count; k++)
    if (m_Kandidati.Array[k]->m_Znacka && m_Kandidati.Array[k]->m_Qdjm > 0) count++;
  return count;
}

void CDlg_Vazby::ShowCount() { SetDlgItemInt(IDC_VAZBY_POCET, CountLinks(), TRUE); }

// Leaves out the candidate itself by its address, so a new share can be tested against the rest.
// With shares of 40 and 25, asking for the first gives 25.
int CDlg_Vazby::SharesOfOthers(const CVytapejiciMistnost* kandidat) const {
  int sum = 0;
  for (int k = 0; k < m_Kandidati.Count; k++)
    if (m_Kandidati.Array[k] != kandidat) sum += m_Kandidati.Array[k]->m_Podil;
  return sum;
}

// ---- The grid --------------------------------------------------------------------------

int CDlg_Vazby::QueryViewsGrid_VM(int request, CGrid* grid) {
  // The grid is taken from the notification and not from m_pGrid, which is not assigned yet while
  // the grid's constructor runs.
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(GRDS_SHOWSELALWAYS | GRDS_EDITVIEWS | GRDS_SORTHEADER | GRDS_AUTOUNITS | GRDS_EDITABLE);
    grid->RegisterColumn(0, S | E, 2, "Výber", EditionText("Vytápějící místnosti", "Vykurujúce miestnosti"),
                         GRDA_CENTER, GRDT_YESNO, 12, 0, 0);
    grid->RegisterColumn(1, S, 2, "ČM", EditionText("Číslo  místnosti", "Číslo  miestnosti"), GRDA_CENTER, GRDT_TEXT,
                         0, 0, 0);
    grid->RegisterColumn(2, S, 2, "Popis", EditionText("Popis  místnosti", "Popis  miestnosti"), GRDA_LEFT,
                         GRDT_TEXT, 0, 0, 0);
    grid->RegisterColumn(3, S, 2, "PS", EditionText("Provozní skupina", "Prevádzková skupina"), GRDA_RIGHT, GRDT_INT,
                         1, 0, 0);
    grid->RegisterColumn(4, S, 2, "Index", EditionText("Index provozní skupiny", "Index prevádzkovej skupiny"),
                         GRDA_CENTER, GRDT_TEXT, 0, 0, 0);
    // Columns 5 and 6 have the same heading and differ in unit: 5 shows the computed output and
    // can't be edited, 6 takes the share.
    const char* vykon = EditionText("Výkon dodávaný do vytápěné místnosti", "Výkon dodávaný do vykurovanej miestnosti");
    grid->RegisterColumn(5, S, 2, "Qdjm", vykon, GRDA_RIGHT, GRDT_INT, 1, 0, 0);
    grid->SetColumnUnit(5, 8);
    grid->RegisterColumn(6, S | E, 2, "Qdjm", vykon, GRDA_RIGHT, GRDT_INT, 1, 0, 0);
    grid->SetColumnUnit(6, 18);
  } else {
    const int view = grid->AddView("", 0);
    // Columns 3 and 4 are registered but not placed in this view.
    const int columns[][2] = {{0, 3}, {1, 5}, {2, 9}, {5, 4}, {6, 4}};
    for (const auto& c : columns) grid->AddViewColumn(view, c[0], c[1]);
    // Column 1 is the one that GetItemInfo_VM can compare, so the sorting starts there.
    grid->SetSortColumn(view, 1, GRDSORT_ASCENDING);
  }
  return 1;
}

int CDlg_Vazby::GetItemInfo_VM(structGridItemInfo* info) {
  CVytapejiciMistnost* kandidat = static_cast<CVytapejiciMistnost*>(info->userData);
  const int column = info->column ? info->column->id : -1;
  // A row without a candidate has nothing to read or store.
  if (!kandidat) return 1;
  switch (info->request) {
    case GRDR_READ:
      TRACE_I("GetData sl " << column);
      Read(*kandidat, info);
      return 1;
    case GRDR_STORE:
      TRACE_I("SetData sl " << column);
      Store(*kandidat, info);
      return 1;
    case GRDR_COMPARE: {
      TRACE_I("CompareData sl " << column);
      const CVytapejiciMistnost* other = static_cast<CVytapejiciMistnost*>(info->userData2);
      if (column != 1 || !other) return 1;
      // The sign gives the order: -1 puts this candidate before the other, 0 means equal, 1 puts
      // it after. The comparison uses the candidates' own operators, not just the number shown.
      if (*other > *kandidat) return -1;
      return *kandidat == *other ? 0 : 1;
    }
  }
  return 1;
}

void CDlg_Vazby::Read(CVytapejiciMistnost& k, structGridItemInfo* info) {
  // The candidate is looked up among the job's rooms for its colour: a room with entries in
  // m_Vytapene gets the tinted background. One that is not found keeps the normal colour.
  const CMistnost* mistnost = m_pData->NajdiMistnost(k.m_Cislo, k.m_CisloSkupiny, k.m_IndexSkupiny);
  if (mistnost && mistnost->m_Vytapene.Count > 0) info->background = kHeatsOthers;
  switch (info->column->id) {
    case 0: info->yesNo = k.m_Znacka; break;
    case 1: SetText(info, k.m_Cislo); break;
    case 2: SetText(info, k.m_Popis); break;
    case 3: info->intValue = k.m_CisloSkupiny; break;
    case 4: {
      // Makes a terminated string of the single character; an index of zero shows as the digit 0.
      const char letter[2] = {k.m_IndexSkupiny ? k.m_IndexSkupiny : '0', 0};
      SetText(info, letter);
      break;
    }
    // Rounded for display; the candidate keeps its full value.
    case 5: info->intValue = RoundToInt(k.m_Qdjm); break;
    case 6: info->intValue = k.m_Podil; break;
  }
}

void CDlg_Vazby::SetOutputFromShare(CVytapejiciMistnost& k) {
  // Dividing by 100.0 keeps the fraction until the rounding: a need of 1230 with a share of 33
  // gives 405.9, stored as 406.
  k.m_Qdjm = (double)RoundToInt(m_pMistnost->DejPozadovanyVykon() * k.m_Podil / 100.0);
}

// Only the candidates change here: the room keeps its links until OK, so
// that Storno leaves it as it was.
void CDlg_Vazby::Store(CVytapejiciMistnost& k, structGridItemInfo* info) {
  const int column = info->column->id;
  // While an error box is open, a further store is turned away at once, so that it can't bring up
  // a second box.
  if (m_bChecking || Refused(info)) {
    // A typed share stays in its cell as typed, for the designer to correct.
    info->refused = column == 6;
    return;
  }
  if (column == 6) {
    // An empty cell counts as 0, which also removes the mark below.
    const int v = info->noValue ? 0 : info->intValue;
    k.m_Podil = v;
    // Mark and share go together: a share above 0 means a chosen room, and 0 releases it.
    k.m_Znacka = v > 0;
    if (v != 0) SetOutputFromShare(k);
    else k.m_Qdjm = 0.0;
  } else if (column == 0) {
    if (info->yesNo) {
      bool others = false;
      for (int i = 0; i < m_Kandidati.Count && !others; i++)
        others = m_Kandidati.Array[i] != &k && m_Kandidati.Array[i]->m_Znacka && m_Kandidati.Array[i]->m_Podil > 0;
      if (others) {
        // A further room is offered what is left: with the others at 60 it gets 40. The user can
        // then lower it in the share column.
        k.m_Podil = 100 - SharesOfOthers(&k);
        SetOutputFromShare(k);
      } else {
        // The first heating room covers the whole need. With stored links the
        // room's own need already counts them, so the share decides then.
        k.m_Podil = 100;
        if (m_pMistnost->m_Vazby.Count == 0) k.m_Qdjm = m_pMistnost->DejPotrebnyVykon();
        else SetOutputFromShare(k);
      }
      // If nothing was left to give, the room stays unmarked in spite of the tick.
      k.m_Znacka = k.m_Podil > 0;
      if (k.m_Podil > 0) {
        m_pGrid->PostNextCell();
      }
    } else {
      // Clearing the share gives its percentage back to the other rooms, since SharesOfOthers adds
      // up shares without looking at marks.
      k.m_Qdjm = 0.0;
      k.m_Podil = 0;
      k.m_Znacka = 0;
    }
  } else {
    return;
  }
  ShowCount();
}

bool CDlg_Vazby::Refuse(const char* czech, const char* slovak) {
  // The box runs its own message loop, in which the grid may try to store the open cell again; the
  // flag makes Store refuse that without asking. The constant result lets callers show and refuse
  // in one expression.
  m_bChecking = 1;
  PMessageBox(m_hWnd, EditionText(czech, slovak), "Chyba", MB_OK | MB_ICONERROR);
  m_bChecking = 0;
  return true;
}

int CDlg_Vazby::Validate_VM(structGridItemInfo* info) {
  const int answer = Refused(info) ? GRDV_REJECT : GRDV_ACCEPT;
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
  return answer;
}

// The sum is checked for every room, also one without stored links. A
// yes/no cell stores at once, without the grid's check: its store asks too.
bool CDlg_Vazby::Refused(structGridItemInfo* info) {
  CVytapejiciMistnost* k = static_cast<CVytapejiciMistnost*>(info->userData);
  // Without a candidate or a column there is nothing to check, so the value passes.
  if (!k || !info->column) return false;
  bool refused = false;
  if (info->column->id == 6 && (info->tooLarge || !info->noValue)) {
    // The range is checked before the sum. With the others at 70, a share of 30 passes and 31 is
    // refused because the sum would be 101. An empty cell skips both checks and is stored as 0.
    const int v = info->intValue;
    if (info->tooLarge || v < 0 || v > 100)
      refused = Refuse("Hodnota musí být v rozsahu 0 ÷ 100.", "Hodnota musí byť v rozsahu 0 ÷ 100.");
    else if (SharesOfOthers(k) + v > 100)
      refused = Refuse("Součet požadavků nemůže překročit 100%.", "Súčet požiadaviek nemôže prekročiť 100%.");
  } else if (info->column->id == 0 && info->yesNo && !k->m_Znacka && SharesOfOthers(k) >= 100) {
    // Reached when an unmarked room is ticked while the others already cover everything; a room
    // that is already marked is let through.
    refused = Refuse("Požadavky místnosti jsou již pokryty na 100% a nelze přidat další místnost.",
                     "Požiadavky miestnosti sú už pokryté na 100% a nie je možné pridať ďalšiu miestnosť.");
  }
  return refused;
}

int CDlg_Vazby::OnNotifyGrid_VM(structGridNotify* record, CPDialog* owner) {
  // Notifications from other controls are left unhandled.
  if (record->hdr.idFrom != IDC_VAZBY_GRID) return 0;
  CDlg_Vazby* dialog = static_cast<CDlg_Vazby*>(owner);
  switch ((int)record->hdr.code) {
    case GRDN_QUERYVIEWS: {
      // For this code the sender passes a different record with the same header, hence the cast.
      const structGridViewsNotify& views = *reinterpret_cast<const structGridViewsNotify*>(record);
      return dialog->QueryViewsGrid_VM(views.request, views.grid);
    }
    case GRDN_GETITEMINFO: return dialog->GetItemInfo_VM(&record->item);
    case GRDN_VALIDATE: return dialog->Validate_VM(&record->item);
    case GRDN_QUERYREADONLY: {
      const CVytapejiciMistnost* k = static_cast<CVytapejiciMistnost*>(record->item.userData);
      // The share can't be typed for an unmarked room. It has to be ticked first, which gives it a
      // share to start from.
      const int answer = record->item.column && record->item.column->id == 6 && k && !k->m_Znacka;
      ::SetWindowLongPtrA(dialog->m_hWnd, DWLP_MSGRESULT, answer);
      return answer;
    }
    // Enter in the grid works as the OK button.
    case GRDN_RETURN: dialog->OnButtonOK(); return 1;
    case GRDN_SELCHANGED:
    case GRDN_CONTEXTMENU: return 1;
  }
  return 0;
}

// ---- Buttons ---------------------------------------------------------------------------

// The open cell is checked, then stored; a refused value keeps the dialog open.
void CDlg_Vazby::OnButtonOK() {
  // This comes before the candidates are read, because the value still open in a cell becomes part
  // of them here.
  if (!OpenCellAccepted(m_pGrid)) return;
  if (m_pMistnost) {
    // The old links are deleted first; the candidates already carry their values. A link that
    // matched no candidate therefore goes too.
    m_pMistnost->m_Vazby.Array.DeleteAll();
    for (int k = 0; k < m_Kandidati.Count;) {
      CVytapejiciMistnost* kandidat = m_Kandidati.Array[k];
      if (kandidat->m_Znacka && kandidat->m_Podil > 0) {
        // Detach hands the object over without deleting it, so it has a single owner and the
        // candidate list won't free it later. The next candidate moves into place k, so the index
        // advances just in the other branch.
        m_Kandidati.Array.Detach(k);
        m_pMistnost->m_Vazby.Array.Add(kandidat);
      } else {
        k++;
      }
    }
    // The text is cleared after the "none" button was used; an OK without that button leaves it
    // alone.
    if (m_bZadna) m_pMistnost->m_VytapejiciText.Empty();
  }
  CPDialog::OnOK();
}

// Clears the candidates and leaves the dialog open. The room keeps its links until OK, so a cancel
// still undoes this.
void CDlg_Vazby::OnButtonZadna() {
  for (int k = 0; k < m_Kandidati.Count; k++) {
    m_Kandidati.Array[k]->m_Znacka = 0;
    m_Kandidati.Array[k]->m_Qdjm = 0.0;
    m_Kandidati.Array[k]->m_Podil = 0;
  }
  m_bZadna = 1;
  if (m_pGrid) m_pGrid->Refresh();
  ShowCount();
}

void CDlg_Vazby::OnChangeVyber() {
  // The edit can report a change before the grid exists, and an empty grid has no row to select.
  if (!m_pGrid || m_pGrid->GetItemCount() == 0) return;
  char text[16] = {};
  GetDlgItemText(IDC_VAZBY_VYBER, text, sizeof(text));
  const size_t length = strlen(text);
  // Clearing the search text goes back to the top row.
  if (length == 0) {
    SelectRow(0);
    return;
  }
  for (int row = 0; row < m_pGrid->GetItemCount(); row++) {
    void* data = nullptr;
    if (!m_pGrid->GetItemData(row, &data) || !data) continue;
    // Compares just the typed length, so "10" finds "101" as well as "10". The first match in row
    // order is selected; without a match the selection stays where it is.
    if (strncmp(static_cast<CVytapejiciMistnost*>(data)->m_Cislo, text, length) == 0) {
      SelectRow(row);
      return;
    }
  }
}

BOOL CDlg_Vazby::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "31vytapejiciMistnosti.html");
  return TRUE;
}
