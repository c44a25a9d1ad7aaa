// Seams of the grid that the stored-layout and in-cell editing parts fill
// in. Each does only what the model needs meanwhile: no stored layout, no
// edit field.
#include "Grid.h"

// Later: the stored configuration, which may void a layout of another
// version and give sheets of its own.
void CGrid::CheckConfigurationVersion(WORD version) { m_wConfigurationVersion = version; }
BOOL CGrid::ApplyStoredConfiguration() { return FALSE; }
void CGrid::StoreConfiguration() {}

// Later: the in-cell edit field.
void CGrid::OpenEditOnFocusRow() {}

void CGrid::EndEditWithoutStoring() {
  m_bEditModified = 0;
  m_bEditing = 0;
}

void CGrid::CloseEdit() { m_bEditing = 0; }
