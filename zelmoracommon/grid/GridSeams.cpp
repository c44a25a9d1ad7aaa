// Seams of the grid that the stored-layout and resize parts fill in. Each
// does only what the model needs meanwhile.
#include "Grid.h"

// Later: the stored configuration, which may void a layout of another
// version and give sheets of its own.
void CGrid::CheckConfigurationVersion(WORD version) { m_wConfigurationVersion = version; }
BOOL CGrid::ApplyStoredConfiguration() { return FALSE; }
void CGrid::StoreConfiguration() {}

// Later: the resize rule of the header's resize zones.
BOOL CGrid::GetResizeRange(int column, int* low, int* high) {
  (void)column;
  *low = *high = 0;
  return FALSE;
}
