// Seams of the grid that the in-cell editing part fills in. Each does only
// what the model needs meanwhile: no edit field.
#include "Grid.h"

// Later: the in-cell edit field.
void CGrid::OpenEditOnFocusRow() {}

void CGrid::EndEditWithoutStoring() {
  m_bEditModified = 0;
  m_bEditing = 0;
}

void CGrid::CloseEdit() { m_bEditing = 0; }
