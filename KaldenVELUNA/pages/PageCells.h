// Cell values the job pages' grids share: a rounded output, a text, a
// group's index letter; the keys of an open cell list.
#pragma once

#include <limits.h>

#include "Grid.h"
#include "GridCombo.h"
#include "ProvozniSkupina.h"
#include "pstring.h"
#include "strutil.h"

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
