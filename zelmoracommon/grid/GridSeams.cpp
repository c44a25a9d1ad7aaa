// Seams of the grid that the drawing, scrolling, stored-layout and in-cell
// editing parts fill in. Each does only what the model needs meanwhile:
// no painting, no scroll bar, no stored layout, no edit field.
#include "Grid.h"

// Later: the header, row and footer layout.
void CGrid::RecalcLayout() {
  if (m_hWnd) ::GetClientRect(m_hWnd, &m_rcItems);
}

// Later: the vertical scroll bar.
void CGrid::UpdateScrollRange() {}
void CGrid::UpdateScrollPosition() {}

void CGrid::Refresh() {
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Later: painting one row through the off-screen line.
BOOL CGrid::RedrawItem(int row) {
  (void)row;
  return 1;
}

void CGrid::RedrawRows() {
  if (m_hWnd) ::InvalidateRect(m_hWnd, &m_rcItems, FALSE);
}

// Later: painting the header.
void CGrid::RedrawHeader() {}

// Later: the layout's own rule with the number of visible rows.
void CGrid::SetTopKeepingOffset(int offset) {
  int top = m_nFocus - offset;
  if (top > m_Items.Count - 1) top = m_Items.Count - 1;
  m_nTop = top < 0 ? 0 : top;
}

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
