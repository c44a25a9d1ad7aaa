// The open cell as a command finds it: checked and stored before the command
// goes on, the one way of the dialogs whose grid takes typed values and of
// the job window's commands.
#pragma once

#include <windows.h>

#include "Grid.h"

// True when the grid has no open cell, or its value passes the owner's check
// (which shows the owner's box for a refused value) and is stored. A refused
// value stays in its cell as typed, selected, as the grid keeps every
// refused text, and the grid takes the focus back to show it so: a dialog's
// OK button had taken it.
inline bool OpenCellAccepted(CGrid* grid) {
  if (!grid || !grid->m_bEditing) return true;
  if (grid->ValidateEdit(FALSE) && grid->EndEditField() != 0) return true;
  if (grid->m_hWnd && ::IsWindowVisible(grid->m_hWnd) && ::GetFocus() != grid->m_hWnd) grid->SetFocus();
  return false;
}

// Every shown grid below the window: a typed text still open in its cell is
// checked and stored as Enter does, the edit staying open on the cell. False
// at the first refusal: the owner's box said why and the text stays as typed.
// Saving, closing, quitting and the row commands ask this first, so that
// what the designer sees in a cell is what they act on.
bool OpenCellsStored(HWND window);
