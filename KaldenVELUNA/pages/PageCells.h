// Cell values the job pages' grids share: a rounded output, a text, a
// group's index letter; the keys of an open cell list.
#pragma once

#include <limits.h>

#include <initializer_list>

#include "Grid.h"
#include "GridCombo.h"
#include "ProvozniSkupina.h"
#include "pstring.h"
#include "strutil.h"

// A page whose grids could not all be created drops them all and tells the
// designer; false then (the page stays without grids).
inline bool GridsCreated(bool created, std::initializer_list<CGrid**> grids) {
  if (created) return true;
  for (CGrid** grid : grids) {
    delete *grid;
    *grid = nullptr;
  }
  AfxMessageBox("Nedostatek pameti", MB_OK);
  return false;
}

// A column of a grid's sheet (view) and its width.
struct GridSheetColumn {
  int id, width;
};

inline void AddGridSheet(CGrid* grid, const char* name, const GridSheetColumn* columns, int count) {
  const int view = grid->AddView(name, 0);
  for (int i = 0; i < count; i++) grid->AddViewColumn(view, columns[i].id, columns[i].width);
}

// An integer cell of a real value; the extreme ints (not set, overflow) show empty.
inline void SetRounded(structGridItemInfo* info, double value) {
  info->intValue = RoundToInt(value);
  if (info->intValue == INT_MIN || info->intValue == INT_MAX) info->noValue = 1;
}

inline void SetText(structGridItemInfo* info, const char* text) {
  pstrncpy(info->text, text ? text : "", info->textSize);
}

// A group without a letter shows "0".
inline void SetIndexLetter(structGridItemInfo* info, const CProvozniSkupina* skupina) {
  char letter[2] = {skupina && skupina->m_Index ? skupina->m_Index : '0', 0};
  SetText(info, letter);
}

// Where the mouse is, in screen coordinates (a grid's context menu opens there).
inline POINT GridCursorPos() {
  POINT point;
  ::GetCursorPos(&point);
  return point;
}

// The columns-and-sheets request (-3011) inside a grid notification.
inline const structGridViewsNotify& GridViewsOf(const structGridNotify* record) {
  return *reinterpret_cast<const structGridViewsNotify*>(record);
}

// Return or a double click in a grid while the cell's value list is open:
// the list takes its selected entry; false when no list is open.
inline bool OpenListReturn(CGridCombo& list) {
  if (!list.m_hWnd) return false;
  list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  return true;
}

// A grid key while the cell's value list may be open. Tab takes the list's
// selected entry (none: lets the list go) and leaves the key to the grid (0);
// Escape, page and arrow keys without Ctrl go to the list (1); -1 when the list
// is closed or the key is not one of its own.
inline int OpenListKey(CGridCombo& list, int key) {
  if (!list.m_hWnd) return -1;
  switch (key) {
    case VK_TAB:
      if (list.GetCurSel() >= 0) list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
      else ::ReleaseCapture();
      return 0;
    case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
      if (CGrid::KeyDown(VK_CONTROL)) return -1;
      list.SendMessage(WM_KEYDOWN, key, 0);
      return 1;
  }
  return -1;
}
