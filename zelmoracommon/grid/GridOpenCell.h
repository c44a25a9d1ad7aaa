// The open cell as a dialog's OK finds it: checked and stored before the
// dialog goes on, the one way of the dialogs whose grid takes typed values.
#pragma once

#include "Grid.h"

// True when the grid has no open cell, or its value passes the owner's check
// (which shows the owner's box for a refused value) and is stored. A refused
// value stays in its cell as typed, selected, as the grid keeps every
// refused text.
inline bool OpenCellAccepted(CGrid* grid) {
  if (!grid || !grid->m_bEditing) return true;
  return grid->ValidateEdit(FALSE) && grid->EndEditField() != 0;
}
