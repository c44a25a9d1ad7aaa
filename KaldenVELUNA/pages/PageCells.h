// Cell values the job pages' grids share: a rounded output, a text, a
// group's index letter.
#pragma once

#include <limits.h>

#include "Grid.h"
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
