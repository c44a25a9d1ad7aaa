// The open cell as a dialog's OK (or Enter) finds it: checked before the
// dialog goes on, the one way of the dialogs whose grid takes typed values.
#pragma once

#include "Grid.h"

// True when the grid has no open cell or its value passes the owner's check
// (which shows the owner's box for a refused value); with endAccepted an
// accepted value is stored at once. A refused value stays in its cell as
// typed: the edit is ended with storesIgnored set, so that the store the end
// makes of it (and the one Enter still makes) has no effect.
inline bool OpenCellAccepted(CGrid* grid, int& storesIgnored, bool endAccepted) {
  if (!grid || !grid->m_bEditing) return true;
  if (grid->ValidateEdit(FALSE)) {
    if (endAccepted) grid->EndEditField();
    return true;
  }
  storesIgnored = 1;
  grid->EndEditField();
  storesIgnored = 0;
  return false;
}
