// Seams of the grid that the resize part fills in. Each does only what the
// model needs meanwhile.
#include "Grid.h"

// Later: the resize rule of the header's resize zones.
BOOL CGrid::GetResizeRange(int column, int* low, int* high) {
  (void)column;
  *low = *high = 0;
  return FALSE;
}
