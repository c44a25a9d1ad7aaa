// The right button: over the header, the tabs or the empty footer it opens
// the header menu (sorting, columns, alignment, unit, number format, table
// settings, export); over the rows it asks the owner for its context menu.
// The menu is built apart from tracking it, so tests choose the command.
#include <afx.h>

#include "Grid.h"
#include "pstring.h"
#include "trace.h"

namespace {

// Command ids of the header menu.
const int kSortAscending = 1, kSortDescending = 2, kRemoveColumn = 3, kChooser = 4, kAlignLeft = 5,
          kAlignRight = 6, kAlignCenter = 7, kTableSettings = 8, kColumnColor = 9, kExport = 10;
const int kFirstUnit = 100, kLastUnit = 299, kFirstFormat = 300, kLastFormat = 399;

// HitTest codes the right button acts on.
const int kHitColumn = 1, kHitHeaderRest = 3, kHitRow = 4, kHitBelowRows = 5, kHitTab = 8, kHitFooter = 9;

int TrackWithSystem(CGrid* grid, HMENU menu, POINT screen) {
  return (int)::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                               grid->m_hWnd, nullptr);
}

void AddMenuItem(HMENU menu, UINT id, const char* text, bool enabled, bool checked, bool radio = false) {
  MENUITEMINFOA item = {};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
  item.fType = MFT_STRING | (radio ? MFT_RADIOCHECK : 0);
  item.fState = (enabled ? MFS_ENABLED : MFS_GRAYED) | (checked ? MFS_CHECKED : 0);
  item.wID = id;
  item.dwTypeData = const_cast<char*>(text);
  ::InsertMenuItemA(menu, ::GetMenuItemCount(menu), TRUE, &item);
}

// A unit drawn by the grid's mark-up drawing (the name travels as item data).
void AddMarkupItem(HMENU menu, UINT id, const char* markup, bool checked) {
  MENUITEMINFOA item = {};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA;
  item.fType = MFT_OWNERDRAW | MFT_RADIOCHECK;
  item.fState = checked ? MFS_CHECKED : 0;
  item.wID = id;
  item.dwItemData = (ULONG_PTR)markup;
  ::InsertMenuItemA(menu, ::GetMenuItemCount(menu), TRUE, &item);
}

void AddSubmenu(HMENU menu, HMENU submenu, const char* text, bool enabled) {
  ::AppendMenuA(menu, MF_POPUP | MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), (UINT_PTR)submenu, text);
}

void CheckRange(int id, int last) {
  if (id > last) TRACE_E("Maly rozsah pole.");
}

}  // namespace

CGrid::HeaderMenuTracker CGrid::s_pHeaderMenuTracker = nullptr;

void CGrid::OnRightButtonDown(POINT point) {
  m_bRightDown = 1;
  ::SetCapture(m_hWnd);
  m_bCapture = 1;
  ::SetFocus(m_hWnd);
  int index = -1;
  if (HitTest(point.x, point.y, &index, nullptr) != kHitRow) return;
  const bool selected = (m_Items[index].flags & GRDIF_SELECTED) != 0;
  if (!selected || !(m_nStyle & GRDS_MULTISELECT)) {
    OnLeftButtonDown(point, FALSE);
    OnButtonUp(point);
    ::SetCapture(m_hWnd);  // the release of the right button still comes here
    m_bCapture = 1;
  }
  m_nHitIndex = index;  // the row of the last press, for the owner's context menu
}

void CGrid::OnRightButtonUp(POINT point) {
  m_bRightDown = 0;
  if (m_bCapture) {
    m_bCapture = 0;
    ::ReleaseCapture();
  }
  int index = -1;
  const int code = HitTest(point.x, point.y, &index, nullptr);
  switch (code) {
    case kHitColumn:
    case kHitHeaderRest:
    case kHitTab:
    case kHitFooter:
      ShowHeaderMenu(code, code == kHitColumn ? index : -1, point);
      break;
    case kHitRow:
    case kHitBelowRows:
      if (!CloseEditForMenu()) break;
      m_RowNotify.kind = code == kHitRow ? GRDROW_OVER_ROW : GRDROW_BELOW_ROWS;
      m_RowNotify.userData = code == kHitRow ? m_Items[index].userData : nullptr;
      m_RowNotify.index = code == kHitRow ? m_nHitIndex : -1;
      SendNotify(&m_RowNotify.hdr, GRDN_CONTEXTMENU, TRUE);
      break;
  }
}

// A command of the menu (a new row, a row deleted or copied) may move the
// selection: the typed value goes to its own row first, and the edit does not
// stay open on a row that is no longer the one shown selected.
BOOL CGrid::CloseEditForMenu() {
  if (!m_bEditing) return TRUE;
  return ValidateEdit(TRUE) && CloseEdit();
}

HMENU CGrid::BuildHeaderMenu(int hitCode, int columnIndex) {
  CGridView* view = ActiveView();
  CGridColumn* column = view && columnIndex >= 0 && columnIndex < view->columns.Count ? view->columns[columnIndex]
                                                                                      : nullptr;
  const bool sheetOpen = m_Views.Count && view && !(view->flags & GRDVF_LOCKED);
  const bool sortable = column && (m_nStyle & GRDS_SORTHEADER);
  HMENU menu = ::CreatePopupMenu();
  HMENU align = ::CreatePopupMenu(), units = ::CreatePopupMenu(), formats = ::CreatePopupMenu();
  AddMenuItem(menu, kSortAscending, "Seřadit v&zestupně", sortable, column && column->sortOrder == GRDSORT_ASCENDING);
  AddMenuItem(menu, kSortDescending, "Seřadit &sestupně", sortable, column && column->sortOrder == GRDSORT_DESCENDING);
  AddMenuItem(menu, kRemoveColumn, "&Odstranit tento sloupec", sheetOpen && column && !(column->flags & GRDCF_MANDATORY),
          false);
  AddMenuItem(menu, kColumnColor, "&Barva sloupce", column != nullptr, false);
  AddMenuItem(menu, kChooser, "&Výběr sloupců", sheetOpen && (column || hitCode == kHitHeaderRest),
          IsColumnChooserOpen() != 0);
  AddMenuItem(align, kAlignLeft, "Zarovnat v&levo", true, false, true);
  AddMenuItem(align, kAlignCenter, "Zarovnat na &střed", true, false, true);
  AddMenuItem(align, kAlignRight, "Zarovnat vp&ravo", true, false, true);
  AddSubmenu(menu, align, "Zarovnat", column != nullptr);
  for (int i = 0; column && i < column->units.Count; ++i) {
    CheckRange(kFirstUnit + i, kLastUnit);
    const CGridPhysicalUnit* unit = column->units[i];
    if (m_pMarkup) {
      AddMarkupItem(units, kFirstUnit + i, unit->name, column->unit == i);
    } else {
      // Without the mark-up fonts an owner-drawn item would stay blank.
      char plain[sizeof(unit->name)];
      TranslateFlexToLatin(unit->name, plain, sizeof(plain));
      AddMenuItem(units, kFirstUnit + i, plain, true, column->unit == i, true);
    }
  }
  AddSubmenu(menu, units, "Jednotky (rozměr)", column && column->units.Count > 0);
  for (int i = 0; column && i < GRID_FORMAT_COUNT; ++i) {
    if (g_GridNumberFormats[i].type != column->type) continue;
    CheckRange(kFirstFormat + i, kLastFormat);
    AddMenuItem(formats, kFirstFormat + i, g_GridNumberFormats[i].menuText, true, column->format == i, true);
  }
  AddSubmenu(menu, formats, "Formát", column != nullptr);
  AddMenuItem(menu, kTableSettings, "&Nastavení tabulky...", true, false);
  AddMenuItem(menu, kExport, "&Exportovat...", true, false);
  return menu;
}

void CGrid::ShowHeaderMenu(int hitCode, int columnIndex, POINT point) {
  HMENU menu = BuildHeaderMenu(hitCode, columnIndex);
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  m_hHeaderMenu = menu;
  const int command = (s_pHeaderMenuTracker ? s_pHeaderMenuTracker : TrackWithSystem)(this, menu, screen);
  m_hHeaderMenu = nullptr;
  ::DestroyMenu(menu);  // with its three submenus
  RunHeaderCommand(command, columnIndex);
}

void CGrid::RunHeaderCommand(int command, int columnIndex) {
  CGridView* view = ActiveView();
  CGridColumn* column = view && columnIndex >= 0 && columnIndex < view->columns.Count ? view->columns[columnIndex]
                                                                                      : nullptr;
  switch (command) {
    case kTableSettings:
      RunConfigurationDialog();
      return;
    case kExport:
      ExportToXLS();
      return;
    case kChooser:
      ToggleColumnChooser();
      return;
  }
  if (!column) return;
  if (command == kSortAscending || command == kSortDescending) {
    SortByHeaderMenu(columnIndex, command);
  } else if (command == kRemoveColumn) {
    RemoveViewColumn(m_nActiveView, columnIndex);
    RecalcLayout();
    RedrawHeader();
    RedrawRows();
  } else if (command == kColumnColor) {
    RunColorDialog(column->id);
  } else if (command == kAlignLeft || command == kAlignCenter || command == kAlignRight) {
    const int alignment = command == kAlignLeft ? GRDA_LEFT : command == kAlignCenter ? GRDA_CENTER : GRDA_RIGHT;
    if (alignment == column->alignment) return;
    column->alignment = alignment;
    RedrawRows();
  } else if (command >= kFirstUnit && command <= kLastUnit) {
    if (command - kFirstUnit >= column->units.Count || column->unit == command - kFirstUnit) return;
    column->unit = command - kFirstUnit;
    RedrawHeader();
    RedrawRows();
  } else if (command >= kFirstFormat && command <= kLastFormat) {
    if (command - kFirstFormat >= GRID_FORMAT_COUNT || column->format == command - kFirstFormat) return;
    column->format = command - kFirstFormat;
    RedrawHeader();
    RedrawRows();
  }
}
