// The level dialogs' shared grid mechanics (see DlgUrovne.h).
#include "DlgUrovne.h"

#include <string.h>

#include "CallStack.h"
#include "DlgExportXLS.h"
#include "GridOpenCell.h"
#include "Knihovna.h"
#include "Nenastaveno.h"
#include "gdi.h"

namespace tobrask {

// Shared by the dialogs as class members: OTAZKA_ULOZIT is what OnCancel asks about pending
// changes, PRILIS_VELKE is the refusal for a column that has no range text of its own.
const char* const CDlgUroven::OTAZKA_ULOZIT = "Přejete si změny provedené v katalogu uložit?";
const char* const CDlgUroven::PRILIS_VELKE = "Číslo je příliš velké.";

namespace {

const char* const JINE = "jiné";
const int NEMA = -1;
// Stands for "jiné" in TextKodu and IndexKodu, outside the table's own numbering, so both must use
// the same number.
const int INDEX_JINE = 20;

// Without TPM_RETURNCMD the chosen item is not returned here; it reaches the owner window as
// WM_COMMAND.
void TrackMenu(HMENU menu, int x, int y, HWND owner) {
  ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
}

}  // namespace

// LocalMenu_Grid opens its menu through this pointer, so another tracker can be put in place of
// the real popup.
CDlgUroven::MenuTracker CDlgUroven::s_pMenuTracker = &TrackMenu;

// Zero fields in the table mean "not given": Flags 0 becomes GRDCF_STRETCH, while Unit 0 and
// MaxChars 0 leave the grid's setting alone. An '@' anywhere in the header also turns on
// GRDCF2_MARKUP for that column.
void RegistrujSloupce(CGrid* grid, const structSloupec* columns, int count) {
  for (int i = 0; i < count; i++) {
    const structSloupec& c = columns[i];
    const int headerFlags = strchr(c.Header, '@') ? GRDCF2_TEXT | GRDCF2_MARKUP : GRDCF2_TEXT;
    grid->RegisterColumn(c.Id, c.Flags ? c.Flags : GRDCF_STRETCH, headerFlags, c.Header, c.Name, c.Alignment, c.Type,
                         c.Format, 0, 0);
    if (c.Unit) grid->SetColumnUnit(c.Id, c.Unit);
    if (c.MaxChars) grid->SetColumnMaxChars(c.Id, c.MaxChars);
  }
}

// Columns join the view in the order of the list, and sortColumn orders that one view ascending.
void PridejList(CGrid* grid, const char* name, std::initializer_list<std::pair<int, int>> columns, int sortColumn) {
  const int view = grid->AddView(name, 0);
  for (const auto& c : columns) grid->AddViewColumn(view, c.first, c.second);
  grid->SetSortColumn(view, sortColumn, GRDSORT_ASCENDING);
}

// With jine set, index 20 is tested before the table's bounds, so it gives "jiné" whatever the
// table's length. Other indexes outside 0..count-1 give an empty text, never null.
const char* TextKodu(const char* const* table, int count, int index, bool jine) {
  if (jine && index == INDEX_JINE) return JINE;
  if (index < 0 || index >= count) return "";
  return table[index];
}

// The reverse of TextKodu. The table is searched first, so an entry that itself reads "jiné" wins
// over index 20. A null or unknown text gives -1, which TextKodu turns back into an empty text.
int IndexKodu(const char* const* table, int count, const char* text, bool jine) {
  if (!text) return NEMA;
  for (int i = 0; i < count; i++)
    if (strcmp(table[i], text) == 0) return i;
  if (jine && strcmp(text, JINE) == 0) return INDEX_JINE;
  return NEMA;
}

// The work area of the monitor nearest to the rectangle, which leaves out the taskbar. If the
// monitor cannot be queried, the whole desktop window's rectangle serves instead.
RECT PracovniPlocha(const RECT& place) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoA(::MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
  RECT screen;
  ::GetWindowRect(::GetDesktopWindow(), &screen);
  return screen;
}

// Places the drop-down just below its cell, or above it when the space below is too small.
// Example: cell 100,700-140,720 on a screen 0,0-1280,800 with a list 120 wide and 200 high. Below,
// only 79 pixels are left from 721, above there are 700, so the result is 101,500-221,700.
RECT UmisteniSeznamu(const RECT& cell, const RECT& screen, int width, int height) {
  const int screenWidth = screen.right - screen.left;
  // The list is at least as wide as its cell; the screen's width is applied afterwards and so has
  // the last word.
  if (width < cell.right - cell.left) width = cell.right - cell.left;
  if (width > screenWidth) width = screenWidth;
  int left = cell.left + 1;
  if (left + width > screen.right) left = screen.right - width;
  // Since the width is already capped at the screen's, moving the left edge in here cannot push
  // the right edge out again.
  if (left < screen.left) left = screen.left;
  int top = cell.bottom + 1;
  if (top + height > screen.bottom) {
    const int below = screen.bottom - top, above = cell.top - screen.top;
    // The list goes above when it fits there whole or when there is more room there. Otherwise it
    // stays below and is cut: with 100 above, 150 below and a height of 300 it becomes 150 high.
    if (height <= above || above > below) {
      // Above the cell, cut at the screen's top when even there it does not fit.
      if (height > above) height = above;
      top = cell.top - height;
    } else {
      height = below;
    }
  }
  return {left, top, left + width, top + height};
}

// The grid is created only in OnInitDialog and stays null if that fails, which is why the methods
// test mp_Grid. m_nVybrat -1 means no row to preselect.
CDlgUroven::CDlgUroven(UINT templateId, CWnd* parent, const structUroven& level)
    : CPDialog(templateId, parent), m_Seznam(TRUE), mp_Grid(nullptr), m_bZmena(0), m_bEnter(0), m_nVybrat(-1),
      m_nIndex(0), m_Uroven(level), m_bVraceno(0), m_bUlozenoKrokem(0) {}

// The list got the grid's pointer in Create, so its window is destroyed before the grid is
// deleted.
CDlgUroven::~CDlgUroven() {
  if (m_Seznam.m_hWnd) m_Seznam.DestroyWindow();
  delete mp_Grid;
}

BOOL CDlgUroven::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlgUroven::OnInitDialog()");
  NastavResize();
  // The backup is taken before the grid exists, so it holds the values from before any edit;
  // VratZmeny restores from it.
  Zalohuj(m_Zaloha);
  CNastaveniKatalogu& settings = Nastaveni();
  // Passing this as the owner is what lets the static OnNotifyGrid find its dialog again.
  mp_Grid = new CGrid(m_hWnd, IDC_GRID, &settings.Mrizky[m_Uroven.Mrizka], m_Uroven.Verze, &g_PGdi.m_FlexWriteAttr,
                      nullptr, &CDlgUroven::OnNotifyGrid, this);
  if (!mp_Grid->m_hWnd) {
    delete mp_Grid;
    mp_Grid = nullptr;
    PMessageBox(m_hWnd, "Nedostatek pameti", AfxGetAppTitle(), MB_OK | MB_ICONERROR);
    return TRUE;
  }
  FillGrid();
  // Looks for the row by its PoradoveCislo, not by its position, and stops at the first match.
  // When no row matches, the selection made by FillGrid stays.
  if (m_nVybrat >= 0) {
    for (int i = 0; i < mp_Grid->GetItemCount(); i++) {
      void* row = nullptr;
      if (!mp_Grid->GetItemData(i, &row) || !row || PoradoveCislo(row) != m_nVybrat) continue;
      m_nIndex = i;
      Vybrat(i);
      break;
    }
  }
  CPDialog::OnInitDialog();
  RECT placement = settings.Umisteni[m_Uroven.Umisteni].rcNormalPosition;
  // A rectangle of four zeros counts as no stored placement, and the dialog then keeps its present
  // position.
  if (placement.left || placement.top || placement.right || placement.bottom) {
    FitRectToMonitor(&placement, 1);
    MoveWindow(&placement);
  }
  ::SetFocus(mp_Grid->m_hWnd);
  // FALSE tells Windows that the focus has been set here, so it does not move it to the first
  // control.
  return FALSE;
}

// ---------------------------------------------------------------------------
// Rows

void CDlgUroven::Vybrat(int index) {
  if (!mp_Grid || index < 0 || index >= mp_Grid->GetItemCount()) return;
  mp_Grid->SetItemState(index, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  mp_Grid->EnsureVisible(index, nullptr);
}

// Refills the grid with redrawing switched off, so the rows do not flicker one by one. Null
// entries are skipped, so a grid index can be lower than the index in the vector.
void CDlgUroven::NaplnRadky(const std::vector<void*>& rows) {
  if (!mp_Grid) return;
  ::SendMessageA(mp_Grid->m_hWnd, WM_SETREDRAW, FALSE, 0);
  mp_Grid->DeleteAllItems();
  for (void* row : rows)
    if (row) mp_Grid->AddItem(row, TRUE, FALSE);
  if (mp_Grid->GetItemCount() > 0) {
    // m_nIndex survives from the previous filling so that the same position is selected again. If
    // the new list is shorter, for example index 5 with 3 rows, the first row is taken.
    if (m_nIndex >= mp_Grid->GetItemCount()) m_nIndex = 0;
    mp_Grid->SetItemState(m_nIndex, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  }
  ::SendMessageA(mp_Grid->m_hWnd, WM_SETREDRAW, TRUE, 0);
  mp_Grid->Refresh();
}

void CDlgUroven::CleanGrid() {
  m_nIndex = 0;
  if (!mp_Grid) return;
  ::SendMessageA(mp_Grid->m_hWnd, WM_SETREDRAW, FALSE, 0);
  mp_Grid->DeleteAllItems();
  ::SendMessageA(mp_Grid->m_hWnd, WM_SETREDRAW, TRUE, 0);
  mp_Grid->Refresh();
}

// The outputs are set to -1 and null before any test, so they are defined on failure too. A
// selected item without data counts as no selection.
bool CDlgUroven::PrvniVybrany(int* index, void** row) const {
  *index = -1;
  *row = nullptr;
  if (!mp_Grid) return false;
  const int at = mp_Grid->GetNextItem(-1, GRDIS_SELECTED);
  void* data = nullptr;
  if (at < 0 || !mp_Grid->GetItemData(at, &data) || !data) return false;
  *index = at;
  *row = data;
  return true;
}

// Steps in the neighbours' grid from m_Sousede, not in this dialog's own. Null means there is
// nowhere to go: no such grid, current not found in it, or a position past either end, such as -1
// from the first row.
void* CDlgUroven::Soused(void* current, int direction) const {
  CGrid* grid = m_Sousede.Mrizka;
  int at = -1;
  if (!grid || !current || !grid->FindItem(current, &at) || at < 0) return nullptr;
  const int next = at + direction;
  void* data = nullptr;
  if (next < 0 || next >= grid->GetItemCount() || !grid->GetItemData(next, &data)) return nullptr;
  return data;
}

// Marks the dialog as changed, which makes OnCancel ask before closing. An open list also gives up
// the mouse capture here.
void CDlgUroven::ZacniUlozeni() {
  m_bZmena = 1;
  if (m_Seznam.m_hWnd) ::ReleaseCapture();
}

// Saves through the callback, if one is set, and remembers it, because VratZmeny must then save
// once more to overwrite what was written here.
void CDlgUroven::UlozPredKrokem() {
  if (!m_Sousede.Uloz) return;
  m_Sousede.Uloz();
  m_bUlozenoKrokem = 1;
}

// ---------------------------------------------------------------------------
// Notifications and keys

int CDlgUroven::OnNotifyGrid(structGridNotify* record, CPDialog* owner) {
  CDlgUroven* dialog = static_cast<CDlgUroven*>(owner);
  if (!record || !dialog || record->hdr.idFrom != IDC_GRID) return 0;
  return dialog->Notify(record);
}

// Returning 1 means the notification is handled. Codes not listed here, and a GRDN_VALIDATE whose
// value is within range, go on to the derived dialog's NotifyDalsi.
int CDlgUroven::Notify(structGridNotify* record) {
  switch ((int)record->hdr.code) {
    case GRDN_BUTTON:
      OnGridEditButton(reinterpret_cast<structGridButtonNotify*>(record), ::GetKeyState(VK_SHIFT) < 0);
      return 1;
    case GRDN_CONTEXTMENU: {
      POINT p;
      ::GetCursorPos(&p);
      LocalMenu_Grid(p.x, p.y);
      return 1;
    }
    case GRDN_PREPROCESS_KEY: return Klavesa(reinterpret_cast<structGridKeyNotify*>(record)->key);
    case GRDN_QUERYVIEWS: {
      structGridViewsNotify* views = reinterpret_cast<structGridViewsNotify*>(record);
      views->grid->SetStyle(0x1F6);
      QueryViews_Grid(views->request, views->grid);
      return 1;
    }
    case GRDN_GETITEMINFO:
      // A store is checked against the range first; when refused, GetItemInfo_Grid is not called
      // and the object keeps its old value. Reads and accepted stores both go through
      // GetItemInfo_Grid.
      if (record->item.request == GRDR_STORE && !UlozitBunku(record->item)) return 1;
      GetItemInfo_Grid(record->item);
      return 1;
    case GRDN_VALIDATE:
      if (const char* box = MimoRozsah(record->item)) return Odmitni(box);
      break;
    case GRDN_RETURN:
      if (!m_Seznam.m_hWnd) return 0;  // the grid checks and stores the open cell itself
      // With the list open, Enter belongs to the list. The flag makes OnOK ignore one call, so
      // that the same key does not also close the dialog.
      m_bEnter = 1;
      m_Seznam.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
      return 1;
    case GRDN_SELCHANGED:
      SetSelectGrid();
      PoZmeneVyberu();
      return 1;
  }
  return NotifyDalsi(record);
}

int CDlgUroven::Odmitni(const char* text) {
  PMessageBox(m_hWnd, text, "Chyba", MB_OK | MB_ICONERROR);
  return GRDV_REJECT;
}

// Returns the text to show, or null when the value is acceptable. Expects the column's id as an
// int at the very start of the column record.
const char* CDlgUroven::MimoRozsah(const structGridItemInfo& info) const {
  if (!info.column) return nullptr;
  const structRozsah* range = Rozsah(*reinterpret_cast<const int*>(info.column));
  // A column without a range still refuses a number too large to be read.
  if (!range) return info.tooLarge ? PRILIS_VELKE : nullptr;
  if (info.tooLarge) return range->Text;
  // An empty cell and non-numeric columns have nothing to compare. tooLarge is tested earlier, so
  // such a number is refused even if it is also flagged as having no value.
  if (info.noValue || (info.column->type != GRDT_INT && info.column->type != GRDT_REAL)) return nullptr;
  const double value = info.column->type == GRDT_INT ? (double)info.intValue : info.realValue;
  // Both limits are allowed: with Od 1 and Do 10, 10 passes and 10.5 is refused. A value for which
  // BlizNuleNezVelicina is true is refused even between the limits.
  return value >= range->Od && value <= range->Do && !BlizNuleNezVelicina(value) ? nullptr : range->Text;
}

// Stores that come without the grid's check (a grid no longer shown) still
// never take a number beyond its range, nor one too large to read as an
// empty one.
bool CDlgUroven::UlozitBunku(structGridItemInfo& info) {
  const char* box = MimoRozsah(info);
  if (!box) return true;
  Odmitni(box);
  info.refused = 1;  // the typed text stays in its cell
  return false;
}

// Returns 1 when the key is used up here and 0 when the grid should handle it. While the list is
// open, Tab acts as Enter in it, and Escape and the movement keys are passed to it.
int CDlgUroven::Klavesa(int key) {
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_TAB:
      if (!m_Seznam.m_hWnd) return 0;
      m_Seznam.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
      return 1;
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      // With Ctrl these keys are swallowed whether or not a list is open.
      if (ctrl) return 1;
      if (!m_Seznam.m_hWnd) return 0;
      m_Seznam.SendMessage(WM_KEYDOWN, key, 0);
      return 1;
    case VK_F8: CopyCellFromAbove(); return 1;
    case VK_F10:
      if (::GetKeyState(VK_SHIFT) < 0 && mp_Grid) {
        RECT rows;
        mp_Grid->GetItemsRect(&rows);
        const int focus = mp_Grid->GetNextItem(-1, GRDIS_FOCUSED);
        // Puts the menu at the focused row as it is scrolled now: focus 7 with top row 3 and rows
        // 16 high gives 64 pixels below the first visible row. A focus above the top row, or none,
        // uses the first visible row.
        POINT p = {rows.left, rows.top + (focus > mp_Grid->m_nTop ? focus - mp_Grid->m_nTop : 0) * mp_Grid->m_nRowHeight};
        ::ClientToScreen(mp_Grid->m_hWnd, &p);
        LocalMenu_Grid(p.x + 5, p.y + 5);
      }
      return 1;
  }
  return 0;
}

void CDlgUroven::OnGridEditButton(structGridButtonNotify* record, BOOL shift) {
  (void)shift;
  if (!mp_Grid || !record || !record->item.column) return;
  const int column = *reinterpret_cast<const int*>(record->item.column);
  std::vector<std::string> entries;
  bool sorted = false;
  // False means the column offers no list, so nothing opens.
  if (!PolozkySeznamu(column, record->item.userData, entries, sorted)) return;
  // The list window is created on first need; while it exists it is only emptied and filled again.
  if (!m_Seznam.m_hWnd) {
    RECT gridRect;
    ::GetWindowRect(mp_Grid->m_hWnd, &gridRect);
    const DWORD style = sorted ? LBS_SORT : 0;
    if (!m_Seznam.Create(style, gridRect, CWnd::FromHandle(::GetDesktopWindow()), IDC_SEZNAM, mp_Grid, &g_PGdi))
      return;
  }
  m_Seznam.SendMessage(WM_SETFONT, (WPARAM)g_PGdi.m_NormalFont.m_hObject, 0);
  m_Seznam.SendMessage(LB_RESETCONTENT);
  m_Seznam.bWholeEntry = TRUE;
  for (const std::string& entry : entries) m_Seznam.AddString(entry.c_str());
  RECT gridRect;
  ::GetWindowRect(mp_Grid->m_hWnd, &gridRect);
  // The rectangle spans the cell and its button, and is then shifted by the grid window's origin
  // to screen coordinates, which UmisteniSeznamu and SetWindowPos work in.
  RECT cell = {record->cellRect.left, record->cellRect.top, record->buttonRect.right, record->cellRect.bottom};
  ::OffsetRect(&cell, gridRect.left, gridRect.top);
  int itemHeight = (int)m_Seznam.SendMessage(LB_GETITEMHEIGHT, 0, 0);
  if (itemHeight <= 0) itemHeight = g_PGdi.m_nCharHeight;
  // In CDlg_Telesa, for example, 12 entries show 10 lines; at 16 pixels each the list is 162 high.
  const int height = itemHeight * RadkuSeznamu((int)entries.size()) + 2;
  // A code column is a few pixels wide: the list takes its entries' width,
  // with the 2 pixels they are drawn in from the left free on the right too.
  const RECT place = UmisteniSeznamu(cell, PracovniPlocha(cell), m_Seznam.GetIdealWidth() + 2, height);
  ::SetWindowPos(m_Seznam.m_hWnd, HWND_TOPMOST, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// F8 copies the value one row up into the cell being edited, then sends a Down key, so repeated
// presses can carry a value down a column. It needs an open cell and does nothing in the first
// row.
void CDlgUroven::CopyCellFromAbove() {
  if (!mp_Grid || !mp_Grid->m_bEditing) return;
  CGrid& grid = *mp_Grid;
  const int row = grid.m_nEditRow;
  CGridColumn* column = grid.EditColumn();
  void* above = nullptr;
  void* edited = nullptr;
  if (row <= 0 || !column || !grid.GetItemData(row - 1, &above) || !above || !grid.GetItemData(row, &edited))
    return;
  const int id = *reinterpret_cast<const int*>(column);
  char text[GRID_TEXT_SIZE] = "";
  structGridItemInfo value;
  value.column = column;
  value.text = text;
  value.textSize = sizeof text;
  value.noValue = 0;
  // The derived dialog supplies the value and can decline by returning false, which leaves the
  // edit field untouched.
  if (!HodnotaShora(id, above, edited, value)) return;
  // The value goes into the open edit field and is marked as modified, as if typed; the object is
  // not written here.
  grid.SetEditFieldValue(&value);
  grid.SetEditModified();
  grid.RedrawColumn(id, -1);
  ::SendMessageA(grid.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
  ::SendMessageA(grid.m_hWnd, WM_KEYUP, VK_DOWN, 0xC0000001);
}

void CDlgUroven::LocalMenu_Grid(int x, int y) {
  HMENU bar = ::LoadMenuA(InstanceKnihovny(), MAKEINTRESOURCEA(MENU_MRIZKY));
  HMENU menu = bar ? ::GetSubMenu(bar, 0) : nullptr;
  if (menu) {
    ::DeleteMenu(menu, 45996, MF_BYCOMMAND);  // "&Rozšířený seznam"
    // Greyed before DoplnMenu runs, so the derived dialog has the last word on the items' state.
    for (int id : {45990, 45992, 45991, 45993, 45994, 45995}) ::EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
    DoplnMenu(menu);
    s_pMenuTracker(menu, x, y, m_hWnd);
  }
  // The popup is a submenu of bar and is freed with it, so this must wait until the tracker has
  // returned.
  if (bar) ::DestroyMenu(bar);
}

// ---------------------------------------------------------------------------
// OK, Storno, placement, help

void CDlgUroven::OnOK() {
  // Swallows the one OK that belongs to an Enter already given to the list.
  if (m_bEnter) {
    m_bEnter = 0;
    return;
  }
  if (!OpenCellAccepted(mp_Grid)) return;  // a refused cell keeps the dialog open
  EndDialog(IDOK);
}

// A typed text still open in its cell is a change as a stored one is: Yes
// stores it as OK does (a refused one keeps the dialog open), No drops it.
void CDlgUroven::OnCancel() {
  // m_bZmena covers stored changes only, so text still being typed has to be looked for
  // separately.
  const bool typed = mp_Grid && mp_Grid->m_bEditing && mp_Grid->m_bEditModified;
  if (!m_bZmena && !typed) {
    EndDialog(IDCANCEL);
    return;
  }
  // Cancel has no case of its own: the dialog stays open with everything as it was.
  switch (PMessageBox(m_hWnd, OTAZKA_ULOZIT, AfxGetAppTitle(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      // A leftover flag would make OnOK return at once, and the answer Yes would store and close
      // nothing.
      m_bEnter = 0;
      OnOK();
      break;
    case IDNO:
      VratZmeny();
      m_bZmena = 0;
      EndDialog(IDCANCEL);
      break;
  }
}

// "Ne": the objects get back every value the dialog changed, so that no
// later save of the open file writes what was declined; a file that a step
// wrote meanwhile is written again with them.
void CDlgUroven::VratZmeny() {
  // The open edit is dropped first, so its text cannot be stored over the restored values later.
  if (mp_Grid && mp_Grid->m_bEditing) mp_Grid->EndEditWithoutStoring();
  // Runs before Obnov, so the other side is told before the restore changes the objects.
  if (m_Sousede.Uvolni) m_Sousede.Uvolni(m_Zaloha.NahradiTelesa());
  m_Zaloha.Obnov();
  m_bVraceno = 1;
  // Must follow Obnov, since the file is to receive the restored values.
  if (m_bUlozenoKrokem && m_Sousede.Uloz) m_Sousede.Uloz();
}

// The whole placement is kept under the level's own index, and OnInitDialog later uses its
// rcNormalPosition, so closing while maximized does not lose the normal size. If the query fails,
// the earlier placement stays.
void CDlgUroven::UlozUmisteni() {
  WINDOWPLACEMENT placement = {sizeof placement};
  if (::GetWindowPlacement(m_hWnd, &placement)) Nastaveni().Umisteni[m_Uroven.Umisteni] = placement;
}

BOOL CDlgUroven::OnHelp() {
  const CString& help = Nastaveni().Napoveda;
  if (help.IsEmpty())
    PMessageBox(m_hWnd, "Help soubor Rurozuvi.VER nebyl nalezen.", AfxGetAppTitle(), MB_OK | MB_ICONWARNING);
  else
    ZobrazNapovedu(m_hWnd, help + m_Uroven.Tema);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CDlgUroven, CPDialog)
  ON_BN_CLICKED(IDC_OK, OnOK)
  ON_WM_DESTROY()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

void CDlgUroven::OnDestroy() {
  // Destroyed while the grid still exists; the destructor's handle test covers a list that did not
  // get this far.
  if (m_Seznam.m_hWnd) m_Seznam.DestroyWindow();
  // Needs the window still alive, hence before the base class's handler.
  UlozUmisteni();
  CPDialog::OnDestroy();
}

}  // namespace tobrask
