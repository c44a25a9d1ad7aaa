// The rooms page as the owner of its two grids: columns, default sheets,
// cells read and stored, row order, keys and mouse.
#include <limits.h>
#include <string.h>

#include "CallStack.h"
#include "PageCells.h"
#include "PageLimits.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "Program.h"
#include "Texty.h"
#include "UlohaVELUNA.h"
#include "pstring.h"
#include "strutil.h"

// The extern declaration in the header gives this constant external linkage; without it a const
// pointer at namespace scope would be private to its source file.
const char* const QPDL_NOTICE =
    "Hodnota Qpdl\nDo vstupního pole Qpdl je třeba zadat výkon (předpokládaný výkon) podlahového vytápění v "
    "místnosti jen tehdy, pokud nebudeme do této místnosti navrhovat podlahové smyčky pomocí programu PAVIREN. "
    "Hodnota Qpdl ovlivňuje hodnocení energetické bilance místnosti\n(viz rovnice na kartě Návrh těles 2).";

namespace {

// A column flagged C is ordered by the page: the grid sends GRDR_COMPARE and the page compares the
// two objects. Only column 100 of the rooms and column 0 of the groups have such a comparison, so
// another column given this flag needs a branch of its own there.
const int S = GRDCF_STRETCH, E = GRDCF_ENABLE_EDIT, C = GRDCF_OWNER_COMPARE, B = GRDCF_BUTTON;
const int kRoomGridStyle = 0x1F6;
const int kGroupGridStyle = 0x163;
const COLORREF kGrey = RGB(128, 128, 128), kYellow = RGB(255, 255, 192);
const COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);

// One row of the table that registers the room grid. The id ties a column to its case in
// ReadRoomCell, StoreRoomCell and RoomLimit, so a new editable number column needs an entry in all
// three. A unit or maxChars of 0 means that none is set on the grid.
struct RoomColumn {
  int id, flags, flags2;
  const char* header;
  int text;  // entry of the quantity texts
  int align, type, format, unit, maxChars;
};

// Registration order of the room grid.
const RoomColumn kRoomColumns[] = {
    {100, S | C, 2, "ČM", 6, GRDA_CENTER, GRDT_TEXT, 0, 0, 0},
    {101, S, 2, "UČM", 108, GRDA_CENTER, GRDT_TEXT, 0, 0, 0},
    {102, S | E | B, 2, "Popis", 60, GRDA_LEFT, GRDT_TEXT, 0, 0, 20},
    {103, S, 2, "PS", 23, GRDA_RIGHT, GRDT_INT, 1, 0, 0},
    {104, S, 2, "Index", 42, GRDA_CENTER, GRDT_TEXT, 0, 0, 0},
    {114, S | E, 2, "Pp", 65, GRDA_RIGHT, GRDT_REAL, 4, 0, 0},
    {105, S | E, 2, "Q", 86, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {106, S | E, 2, "Qv", 89, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {107, S | E, 2, "Qzp", 91, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {108, S | E, 2, "Qpdl", 88, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {109, S | E, 2, "Qjz", 85, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {110, S | E, 2, "Qjz poznámka", 84, GRDA_CENTER, GRDT_TEXT, 0, 0, 20},
    {111, S, 2, "Qzjm", 90, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {112, S, 2, "Qzjm", 90, GRDA_RIGHT, GRDT_INT, 1, 18, 0},
    {113, S, 2, "Qdjm", 83, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {133, S | E | B | 0x200, 2, "Vytápěna z", 114, GRDA_CENTER, GRDT_TEXT, 0, 0, 0},
    {134, S | E | B | 0x200, 2, "Dodává do", 28, GRDA_CENTER, GRDT_TEXT, 0, 0, 0},
    {115, S | E, 2, "KQzp", 43, GRDA_CENTER, GRDT_YESNO, 12, 0, 0},
    {123, S | E, 2, "ti", 122, GRDA_RIGHT, GRDT_REAL, 3, 13, 0},
    {120, S, 2, "nOk", 118, GRDA_CENTER, GRDT_INT, 1, 0, 0},
    {121, S | E, 2, "nT", 120, GRDA_CENTER, GRDT_INT, 1, 0, 0},
    {122, S, 2, "nS", 119, GRDA_CENTER, GRDT_INT, 1, 0, 0},
    {116, S, 2, "1. rozměr", 0, GRDA_RIGHT, GRDT_REAL, 4, 4, 0},
    {117, S, 2, "2. rozměr", 1, GRDA_RIGHT, GRDT_REAL, 4, 4, 0},
    {118, S, 2, "Ap", 4, GRDA_RIGHT, GRDT_REAL, 4, 15, 0},
    {119, S, 2, "An1", 3, GRDA_RIGHT, GRDT_REAL, 4, 15, 0},
    {129, S, 2, "QMc", 72, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {130, S, 2, "qMc", 121, GRDA_RIGHT, GRDT_INT, 1, 73, 0},
    {131, S, 2, "QMu", 75, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {127, S, 2, "QMi", 73, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {128, S, 2, "QMi", 74, GRDA_RIGHT, GRDT_INT, 1, 18, 0},
    {124, S, 2, "QTr", 82, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
    {132, S, 6, "@sD@nQ", 27, GRDA_RIGHT, GRDT_INT, 1, 8, 0},
};

// A weight of 0 marks the end of a sheet's columns, so a real column needs a weight above it. The
// id cannot serve as the mark, because the group grid has a column 0.
struct SheetColumn {
  int id, weight;
};
// A sheet with fewer than nine columns is filled up with zeros by the language, and the first zero
// weight ends it: "Zadání" lists six columns, so its entries 6 to 8 are zero and are not added. A
// tenth column needs a larger array and a larger count in QueryViews_Grid.
struct Sheet {
  const char* name;
  SheetColumn columns[9];
};
// Each id has to be registered in kRoomColumns. The weights add up to no fixed total (53, 106 and
// 91 for the three sheets), so one can be changed without balancing the others.
const Sheet kRoomSheets[] = {
    {"Zadání", {{100, 10}, {102, 18}, {123, 4}, {129, 9}, {131, 9}, {121, 3}}},
    {"Propojení místností",
     {{100, 10}, {102, 18}, {129, 9}, {133, 18}, {111, 9}, {112, 6}, {134, 18}, {113, 9}, {131, 9}}},
    {"Instalované výkony",
     {{100, 10}, {102, 14}, {124, 9}, {108, 9}, {109, 9}, {110, 13}, {127, 9}, {128, 9}, {132, 9}}},
};

void AddSheet(CGrid* grid, const char* name, const SheetColumn* columns, int count, int sortColumn) {
  const int view = grid->AddView(name, 0);
  // The count is tested before the weight, so a sheet that uses all nine entries is not read past
  // its end.
  for (int i = 0; i < count && columns[i].weight; i++) grid->AddViewColumn(view, columns[i].id, columns[i].weight);
  grid->SetSortColumn(view, sortColumn, GRDSORT_ASCENDING);
}

// QMi / QMu in per cent: blue below 100, red above; 0 without an output to install.
void SetRatio(structGridItemInfo* info, const CMistnost& mistnost) {
  const double QMu = mistnost.DejPotrebnyVykon();
  // Written as a negation so that a value that is not a number also ends here, before the
  // division.
  if (!(QMu > 0)) {
    info->intValue = 0;
    return;
  }
  // With 900 W installed of 1200 W needed this gives 75, shown in blue; 1500 W gives 125, shown in
  // red. At 100 the colour set earlier for the row stays. The whole number in the cell decides the
  // colour, not the exact ratio.
  SetRounded(info, mistnost.DejInstalovanyVykon() / QMu * 100.0);
  // A negative result or one at the top of the int range is shown as an empty cell. This is tested
  // first, otherwise a negative one would turn blue and INT_MAX red.
  if (info->intValue < 0 || info->intValue == INT_MAX) info->noValue = 1;
  else if (info->intValue < 100) info->textColor = kBlue;
  else if (info->intValue > 100) info->textColor = kRed;
}

void SetDeviation(structGridItemInfo* info, const CMistnost& mistnost) {
  // The sign follows installed minus needed: 900 W against 1200 W gives -300 in blue, 1500 W gives
  // 300 in red.
  SetRounded(info, mistnost.DejInstalovanyVykon() - mistnost.DejPotrebnyVykon());
  // A cell marked as empty carries no usable intValue, so no colour may be derived from it.
  if (info->noValue) return;
  if (info->intValue < 0) info->textColor = kBlue;
  else if (info->intValue > 0) info->textColor = kRed;
}

void SetRadiatorCount(structGridItemInfo* info, const CMistnost& mistnost) {
  info->intValue = mistnost.m_Telesa.Count;
  // Existing radiators are simply counted. Without any, a requested count of 0 or more shows the 0
  // in blue, and a negative one leaves the cell empty. The requested number itself is not shown
  // here.
  if (info->intValue != 0) return;
  if (mistnost.m_PozadovanyPocetTeles >= 0) info->textColor = kBlue;
  else info->noValue = 1;
}

// The typed outputs, the designer's addition, ti and the radiator count.
const CellLimit& RoomLimit(int column) {
  // TypedInLimit checks a store against this range: 1 200 000 typed into column 105 is above 1 000
  // 000 and is refused. For the remaining columns the unlimited range is returned, but a number
  // marked tooLarge is refused even there, because that mark is tested before the range.
  switch (column) {
    case 105: case 106: case 107: case 108: case 109: return kLimitVykon;
    case 114: return kLimitPridavek;
    case 121: return kLimitPocetTeles;
    case 123: return kLimitTeplotaMistnosti;
  }
  return kBezLimitu;
}

// An edited integer as a real; an empty cell stores 0.
double EditedInt(const structGridItemInfo* info) { return info->noValue ? 0.0 : (double)info->intValue; }

}  // namespace

// ---- Columns and sheets -----------------------------------------------------------

int CPage_Mistnosti::QueryViews_Grid(int request, CGrid* grid) {
  // The grid asks in separate requests, once for its columns and otherwise for its sheets, and the
  // sheets refer to columns by id. The grid comes as an argument, so nothing here depends on
  // m_pGrid_Mi being assigned yet.
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(kRoomGridStyle);
    for (const RoomColumn& c : kRoomColumns) {
      grid->RegisterColumn(c.id, c.flags, c.flags2, c.header, Texty[c.text], c.align, c.type, c.format, 0, 0);
      if (c.unit) grid->SetColumnUnit(c.id, c.unit);
      if (c.maxChars) grid->SetColumnMaxChars(c.id, c.maxChars);
    }
  } else {
    // 9 is the length of Sheet::columns and has to change with it. Column 100 is the sort column
    // because it is the one the page compares itself.
    for (const Sheet& sheet : kRoomSheets) AddSheet(grid, sheet.name, sheet.columns, 9, 100);
  }
  return 1;
}

int CPage_Mistnosti::QueryViewsGrid_PS(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(kGroupGridStyle);
    grid->RegisterColumn(0, S | C, 2, "PS", Texty[23], GRDA_CENTER, GRDT_INT, 1, 0, 0);
    grid->RegisterColumn(1, S, 2, "Index", Texty[42], GRDA_CENTER, GRDT_TEXT, 0, 0, 0);
    grid->RegisterColumn(2, S, 2, "Popis", Texty[61], GRDA_LEFT, GRDT_TEXT, 0, 0, 0);
  } else {
    // No zero entry ends this array; the count of 3 passed below does.
    const SheetColumn columns[] = {{0, 5}, {1, 3}, {2, 7}};
    AddSheet(grid, "Zadání", columns, 3, 0);
  }
  return 1;
}

// ---- Cells of the room grid ----------------------------------------------------------

int CPage_Mistnosti::GetItemInfo_Grid(structGridItemInfo* info) {
  // The pointer is the room handed to AddItem when the list was filled, so the cells work on the
  // job's own object and not on a copy.
  CMistnost* mistnost = static_cast<CMistnost*>(info->userData);
  if (!mistnost) return 1;
  // A store reaches the room only after TypedInLimit has accepted it. A refusal is reported
  // through info->refused, not through the return value, which is 1 either way.
  if (info->request == GRDR_READ) ReadRoomCell(*mistnost, info);
  else if (info->request == GRDR_STORE &&
           TypedInLimit(m_hWnd, m_bBoxOpen, info, RoomLimit(info->column->id)))
    StoreRoomCell(*mistnost, info);
  else if (info->request == GRDR_COMPARE) {
    const CMistnost* other = static_cast<CMistnost*>(info->userData2);
    if (info->column->id != 100 || !other) return 1;
    // The result is negative when the other room is the greater one, so this room sorts before it
    // in ascending order. Only == and > of CMistnost are used, and the two have to agree with each
    // other for the order to be stable.
    return *mistnost == *other ? 0 : (*other > *mistnost ? -1 : 1);
  }
  return 1;
}

void CPage_Mistnosti::ReadRoomCell(CMistnost& m, structGridItemInfo* info) {
  // The colours of the whole row are set before the switch, so that SetRadiatorCount, SetRatio and
  // SetDeviation can replace the grey with their own colour for a single cell.
  if (m.m_Telesa.Count == 0) info->textColor = kGrey;
  if (m.m_Skupina && m.m_Skupina->m_Cislo == 0) info->background = kYellow;
  switch (info->column->id) {
    case 100: SetText(info, m.m_Cislo); break;
    case 101: SetText(info, m.m_UzivCislo); break;
    case 102: SetText(info, m.m_Popis); break;
    case 103:
      // A room without a group shows an empty cell and not 0, because 0 is a number a group can
      // have; rooms of that group get the yellow background above.
      if (m.m_Skupina) info->intValue = m.m_Skupina->m_Cislo;
      else info->noValue = 1;
      break;
    case 104: SetIndexLetter(info, m.m_Skupina); break;
    case 105: SetRounded(info, m.m_Q); break;
    case 106: SetRounded(info, m.m_Qv); break;
    case 107: SetRounded(info, m.m_Qzp); break;
    case 108: SetRounded(info, m.m_Qpdl); break;
    case 109: SetRounded(info, m.m_Qjz); break;
    case 110: SetText(info, m.m_PoznamkaQjz); break;
    case 111: SetRounded(info, m.SumaQzjm()); break;
    case 112: info->intValue = m.SumaQzjm_proc(); break;
    case 113: SetRounded(info, m.m_Qdjm); break;
    case 114: info->realValue = m.m_Pp; break;
    case 115: info->yesNo = m.m_KQzp; break;
    case 116: info->realValue = m.m_Rozmer1; break;
    case 117: info->realValue = m.m_Rozmer2; break;
    case 118:
      // An m_Ap of 0 or less is shown as an empty cell, while the neighbouring dimensions show
      // their value as it is.
      if (m.m_Ap > 0) info->realValue = m.m_Ap;
      else info->noValue = 1;
      break;
    case 119: info->realValue = m.m_An1; break;
    case 120: info->intValue = m.m_Okna.Count; break;
    case 121: SetRadiatorCount(info, m); break;
    case 122: info->noValue = 1; break;  // registered, no value of its own
    case 123: info->realValue = m.m_ti; break;
    case 124: SetRounded(info, m.SumaQTr()); break;
    case 127: SetRounded(info, m.DejInstalovanyVykon()); break;
    case 128: SetRatio(info, m); break;
    case 129: SetRounded(info, m.DejPozadovanyVykon()); break;
    case 130: info->noValue = 1; break;
    case 131: SetRounded(info, m.DejPotrebnyVykon()); break;
    case 132: SetDeviation(info, m); break;
    case 133: SetText(info, m.DejVytapejiciMistnosti()); break;
    case 134: SetText(info, m.DejVytapeneMistnosti()); break;
  }
}

void CPage_Mistnosti::StoreRoomCell(CMistnost& m, structGridItemInfo* info) {
  // Set before the column is looked at, so a store that returns early below, such as an emptied
  // ti, marks the job as well.
  Uloha.m_Data.m_Zmeneno = 1;
  bool recompute = true;
  switch (info->column->id) {
    // The two text columns, 102 and 110, enter no calculation, so they skip the recomputation at
    // the end.
    case 102: m.m_Popis = info->text; recompute = false; break;
    case 105: m.m_Q = EditedInt(info); break;
    case 106: m.m_Qv = EditedInt(info); break;
    case 107: m.m_Qzp = EditedInt(info); break;
    // StoreQpdl runs the recomputation itself, after its notice has been closed, so it must not be
    // repeated at the end of this method.
    case 108: StoreQpdl(m, info); return;
    case 109: m.m_Qjz = EditedInt(info); break;
    case 110: m.m_PoznamkaQjz = info->text; recompute = false; break;
    case 114:
      // An emptied cell keeps the old value here and for ti, whereas an emptied output stores 0.
      // For these two, 0 lies within the permitted range and would look like a typed value.
      if (info->noValue) return;
      m.m_Pp = info->realValue;
      break;
    case 115: m.m_KQzp = info->yesNo; break;
    case 123:
      if (info->noValue) return;
      m.m_ti = info->realValue;
      break;
    // The radiator count changes more than one field of the room, so the whole store is left to
    // the rooms operations.
    case 121: StoreRadiatorCount_Mi(&m, info); return;
    // Columns 133 and 134 can be edited too, but no text of theirs is stored here: what they show
    // is worked out by the room on each read.
    default: return;
  }
  if (!recompute) return;
  Uloha.m_Data.PrepocitejPoZmeneMistnosti(m);
}

// The notice follows every store of Qpdl, also an unchanged one; a store that
// arrives while it is on screen has no effect.
void CPage_Mistnosti::StoreQpdl(CMistnost& m, structGridItemInfo* info) {
  // The flag is shared with TypedInLimit, so a range box and this notice also exclude each other.
  if (m_bBoxOpen) return;
  // The value is in the room before the notice appears, so a repaint behind the box already reads
  // the new one. The figures that depend on it follow only after the box is closed.
  m.m_Qpdl = EditedInt(info);
  // The message box runs its own message loop, through which the grid can send another store. The
  // flag has to be cleared on each way out, or the page would refuse all further stores.
  m_bBoxOpen = 1;
  PMessageBox(m_hWnd, QPDL_NOTICE, EditionText("Upozornění", "Upozornenie"), MB_OK | MB_ICONINFORMATION);
  m_bBoxOpen = 0;
  Uloha.m_Data.PrepocitejPoZmeneMistnosti(m);
}

// ---- Cells of the group grid ------------------------------------------------------------

int CPage_Mistnosti::GetItemInfoGrid(structGridItemInfo* info) {
  CProvozniSkupina* skupina = static_cast<CProvozniSkupina*>(info->userData);
  if (!skupina) return 1;
  // Only reading and comparing are answered: none of the three group columns can be edited, so no
  // store is handled.
  if (info->request == GRDR_READ) {
    switch (info->column->id) {
      case 0: info->intValue = skupina->m_Cislo; break;
      case 1: SetIndexLetter(info, skupina); break;
      case 2: SetText(info, skupina->m_Nazev); break;
    }
  } else if (info->request == GRDR_COMPARE) {
    const CProvozniSkupina* other = static_cast<CProvozniSkupina*>(info->userData2);
    if (info->column->id != 0 || !other) return 1;
    // The same order as for the rooms: -1 puts this group before the other. Since only column 0 is
    // compared, a further column with owner comparison would get 1 for each pair and no usable
    // order.
    if (*other > *skupina) return -1;
    return *skupina == *other ? 0 : 1;
  }
  return 1;
}

// ---- Keys and mouse --------------------------------------------------------------------

POINT CPage_Mistnosti::MenuPointOf(CGrid* grid) const {
  RECT items;
  grid->GetItemsRect(&items);
  // A menu opened from the keyboard has no mouse position to go by, so it is placed 5 pixels
  // inside the top left corner of the rows. With rows starting at (0, 20) this is (5, 25) in the
  // grid, then converted to the screen coordinates the menu methods expect.
  POINT point = {items.left + 5, items.top + 5};
  ::ClientToScreen(grid->m_hWnd, &point);
  return point;
}

// Answers the keys of the room grid before the grid itself handles them; 1 means that the key is
// used up. The answer is also written to DWLP_MSGRESULT, because a dialog passes the result of a
// message to its sender that way. Keys not listed return 0 and leave that result untouched.
int CPage_Mistnosti::OnRoomKey(structGridKeyNotify* record) {
  int answer = 0;
  switch (record->key) {
    case VK_TAB: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
      // These keys may belong to the drop-down list of the edited cell, so it is asked first. Only
      // an answer of exactly 1 counts as used.
      answer = OpenListKey(m_List, record->key) == 1;
      break;
    case VK_DELETE:
      // Handled here, so that one press deletes once, also while a cell is edited.
      if (!CGrid::KeyDown(VK_CONTROL)) return 0;
      // Reached with Ctrl held only; Delete alone has returned 0 above and stays an ordinary
      // editing key.
      DeleteRooms_Mi();
      answer = 1;
      break;
    case VK_F10:
      // Shift+F10 is the usual Windows key for a context menu. F10 alone leaves the switch with
      // the answer 0.
      if (!CGrid::KeyDown(VK_SHIFT)) break;
      {
        // The braces end the life of p before the default label; C++ does not allow a jump into
        // the scope of an initialised variable.
        const POINT p = MenuPointOf(m_pGrid_Mi);
        ContextMenu_Mi(p.x, p.y);
      }
      answer = 1;
      break;
    default:
      return 0;  // only returned
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
  return answer;
}

// Here the answer goes back only as the return value. Ctrl+A selects all groups and so lists the
// rooms of all of them; A without Ctrl is left to the grid.
int CPage_Mistnosti::OnGroupKey(structGridKeyNotify* record) {
  if (record->key == 'A') {
    if (!CGrid::KeyDown(VK_CONTROL)) return 0;
    SelectAllGroups();
    return 1;
  }
  if (record->key == VK_F10 && CGrid::KeyDown(VK_SHIFT)) {
    const POINT p = MenuPointOf(m_pGrid_PS);
    ContextMenu_PS(p.x, p.y);
    return 1;
  }
  return 0;
}

// Static, because the grid calls it through a plain function pointer. The owner is the page that
// CreateGrids passed as this, which makes the cast valid.
int CPage_Mistnosti::OnNotifyGrid_Mi(structGridNotify* record, CPDialog* owner) {
  if (record->hdr.idFrom != IDC_MISTNOSTI_GRID_MI) return 0;
  CPage_Mistnosti* page = static_cast<CPage_Mistnosti*>(owner);
  // The code decides what the record really is, so a cast to the button or key record is correct
  // only within its own case. The code is unsigned in the Windows header, hence the conversion to
  // int for the comparison.
  switch ((int)record->hdr.code) {
    case GRDN_BUTTON:
      page->OnGridEditButton_Mi(reinterpret_cast<structGridButtonNotify*>(record));
      return 1;
    case GRDN_CONTEXTMENU: page->ContextMenu_Mi(GridCursorPos().x, GridCursorPos().y); return 1;
    case GRDN_PREPROCESS_KEY: return page->OnRoomKey(reinterpret_cast<structGridKeyNotify*>(record));
    case GRDN_QUERYVIEWS: return page->QueryViews_Grid(GridViewsOf(record).request, GridViewsOf(record).grid);
    case GRDN_GETITEMINFO: return page->GetItemInfo_Grid(&record->item);
    case GRDN_RETURN:
    case GRDN_DBLCLK:
      // While a list is open, Return or a double click belongs to it, and the result 1 is set for
      // the dialog. Otherwise the first selected row becomes the current room; no room is opened
      // here.
      if (OpenListReturn(page->m_List)) ::SetWindowLongPtrA(page->m_hWnd, DWLP_MSGRESULT, 1);
      else page->SetSelectGrid();
      return 1;
    case GRDN_DELETEKEY:
      // Without Ctrl no room is deleted, yet the notification still counts as handled.
      if (CGrid::KeyDown(VK_CONTROL)) page->DeleteRooms_Mi();
      return 1;
    case GRDN_INSERTKEY:
      if (CGrid::KeyDown(VK_CONTROL)) {
        // No existing room is handed over as a pattern, so this is the new room and not the
        // duplicate.
        page->NovaPolozkaGrid_Mi(nullptr);
        page->Invalidate();
      }
      return 1;
    // This also updates g_AktualniMistnost, which the next refill of the list goes by.
    case GRDN_SELCHANGED: page->SetSelectGrid(); return 1;
  }
  return 0;
}

int CPage_Mistnosti::OnNotifyGrid_PS(structGridNotify* record, CPDialog* owner) {
  if (record->hdr.idFrom != IDC_MISTNOSTI_GRID_PS) return 0;
  CPage_Mistnosti* page = static_cast<CPage_Mistnosti*>(owner);
  switch ((int)record->hdr.code) {
    case GRDN_CONTEXTMENU: page->ContextMenu_PS(GridCursorPos().x, GridCursorPos().y); return 1;
    case GRDN_PREPROCESS_KEY: return page->OnGroupKey(reinterpret_cast<structGridKeyNotify*>(record));
    case GRDN_QUERYVIEWS: return page->QueryViewsGrid_PS(GridViewsOf(record).request, GridViewsOf(record).grid);
    case GRDN_GETITEMINFO: return page->GetItemInfoGrid(&record->item);
    case GRDN_RETURN:
    case GRDN_DBLCLK: page->SetSelectGrid_PS(); return 1;
    case GRDN_SELCHANGED:
      // m_pAktualniSkupina takes the first selected group only, while FillGrid_Mi reads the
      // selection from the grid itself and lists the rooms of each selected group.
      page->SetSelectGrid_PS();
      page->FillGrid_Mi();
      return 1;
  }
  return 0;
}
