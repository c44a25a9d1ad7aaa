// Rows: adding, inserting, deleting and finding them, focus and selection.
#include "Grid.h"

#include "trace.h"

int CGrid::IsValidRow(int index) const {
  if (index >= 0 && index < m_Items.Count) return 1;
  TRACE_E("Pristup na neexistujici polozku. Index = " << index);
  return 0;
}

// Row indexes at or after a new row's place move down. The focus row of an
// empty grid is no row yet, so it stays 0.
void CGrid::MoveIndexesForInsert(int place) {
  if (m_Items.Count > 1 && m_nFocus >= place) m_nFocus++;
  if (!(m_nStyle & GRDS_MULTISELECT) && m_nAnchor >= place) m_nAnchor++;
  if (m_bEditing && m_nEditRow >= place) m_nEditRow++;
}

// A refused insertion: the array works again, the user is told.
bool CGrid::RowInsertFailed() {
  if (m_Items.State == etNone) return false;
  m_Items.ResetState();
  AfxMessageBox("Nedostatek pameti");
  return true;
}

void CGrid::AfterInsert(int place, BOOL redraw) {
  MoveIndexesForInsert(place);
  if (!redraw) return;
  if (place >= m_nTop && place < m_nTop + m_nVisibleRows) RedrawRows();
  UpdateScrollRange();
}

int CGrid::AddItem(void* userData, BOOL sorted, BOOL redraw) {
  CGridItem item = {userData, m_Items.Count, 0};
  CGridView* view = ActiveView();
  const int place = sorted && view && view->sortKeys.Count ? FindSortedPlace(item) : m_Items.Count;
  if (place == m_Items.Count) m_Items.Add(item);
  else m_Items.Insert(place, item);
  if (RowInsertFailed()) return -1;
  AfterInsert(place, redraw);
  return place;
}

int CGrid::InsertItem(void* userData, int index, BOOL redraw) {
  if (index < 0 || index > m_Items.Count) {
    TRACE_E("Pristup na neexistujici polozku. Index = " << index);
    return -1;
  }
  // The new row comes before the row it is shown above in the added order
  // too: in a sorted grid the shown place is not the place in that order.
  const int order = index < m_Items.Count ? m_Items[index].insertion : m_Items.Count;
  for (int i = 0; i < m_Items.Count; ++i)
    if (m_Items.Items[i].insertion >= order) m_Items.Items[i].insertion++;
  CGridItem item = {userData, order, 0};
  m_Items.Insert(index, item);
  if (RowInsertFailed()) {
    // The numbers raised above go back, so that they stay 0 to count-1.
    for (int i = 0; i < m_Items.Count; ++i)
      if (m_Items.Items[i].insertion > order) m_Items.Items[i].insertion--;
    return -1;
  }
  AfterInsert(index, redraw);
  return index;
}

void CGrid::MoveIndexesForDelete(int index) {
  if (!(m_nStyle & GRDS_MULTISELECT) && m_nAnchor > index) m_nAnchor--;
  if (m_nFocus > index) m_nFocus--;
  if (m_bEditing && m_nEditRow > index) m_nEditRow--;
}

BOOL CGrid::DeleteItem(int index) {
  if (!IsValidRow(index)) return 0;
  const bool selected = (m_Items[index].flags & GRDIF_SELECTED) != 0;
  if (m_nStyle & GRDS_MULTISELECT) {
    if (selected) m_nSelected--;
  } else if (m_nAnchor == index) {
    m_nAnchor = -1;
    m_nSelected = 0;
  }
  if (m_bEditing && m_nEditRow == index) EndEditWithoutStoring();
  const int removed = m_Items[index].insertion;
  m_Items.Delete(index);
  for (int i = 0; i < m_Items.Count; ++i)
    if (m_Items.Items[i].insertion > removed) m_Items.Items[i].insertion--;
  const bool wasFocus = m_nFocus == index;
  MoveIndexesForDelete(index);
  const int d = m_Items.Count - m_nVisibleRows;
  const bool topChanged = m_nTop >= d + 2;
  if (topChanged) m_nTop = d + 1 < 0 ? 0 : d + 1;
  if (wasFocus) m_nFocus = m_Items.Count == 0 ? 0 : (m_nFocus > m_Items.Count - 1 ? m_Items.Count - 1 : m_nFocus);
  if (topChanged || (index >= m_nTop && index < m_nTop + m_nVisibleRows)) RedrawRows();
  UpdateScrollRange();
  NotifyHeader(GRDN_ITEMDELETED, FALSE);
  return 1;
}

BOOL CGrid::DeleteAllItems() {
  if (m_Items.Count == 0) return 1;
  CloseOrDropEdit();
  m_Items.DeleteAll();
  m_nFocus = 0;
  m_nAnchor = -1;
  m_nSelected = 0;
  m_nTop = 0;
  Refresh();
  UpdateScrollRange();
  NotifyHeader(GRDN_ALLITEMSDELETED, FALSE);
  return 1;
}

BOOL CGrid::GetItemData(int index, void** userData) const {
  if (!IsValidRow(index)) return 0;
  *userData = m_Items[index].userData;
  return 1;
}

BOOL CGrid::FindItem(const void* userData, int* index) const {
  for (int i = 0; i < m_Items.Count; ++i)
    if (m_Items[i].userData == userData) {
      *index = i;
      return 1;
    }
  return 0;
}

int CGrid::GetItemState(int index, int mask) const {
  if (!IsValidRow(index)) return 0;
  int state = 0;
  if ((mask & GRDIS_FOCUSED) && index == m_nFocus) state |= GRDIS_FOCUSED;
  if ((mask & GRDIS_SELECTED) && (m_Items[index].flags & GRDIF_SELECTED)) state |= GRDIS_SELECTED;
  return state;
}

int CGrid::GetNextItem(int start, int flags) const {
  if (start >= m_Items.Count) {
    TRACE_E("Pristup na neexistujici polozku. Index = " << start);
    return -1;
  }
  const int step = (flags & GRDNI_PREVIOUS) ? -1 : 1;
  int candidate = start == -1 ? (step > 0 ? 0 : m_Items.Count - 1) : start + step;
  if (candidate < 0 || candidate >= m_Items.Count) return -1;
  if (flags & GRDIS_FOCUSED) {
    if (!(flags & GRDIS_SELECTED)) return m_nFocus;
    return (m_Items[m_nFocus].flags & GRDIF_SELECTED) ? m_nFocus : -1;
  }
  if (!(flags & GRDIS_SELECTED)) return candidate;
  for (; candidate >= 0 && candidate < m_Items.Count; candidate += step)
    if (m_Items[candidate].flags & GRDIF_SELECTED) return candidate;
  return -1;
}

BOOL CGrid::SetItemState(int index, int state, int mask) {
  if (!IsValidRow(index)) return 0;
  const bool focus = (mask & GRDIS_FOCUSED) != 0, select = (mask & GRDIS_SELECTED) != 0;
  const bool wanted = (state & GRDIS_SELECTED) != 0;
  const bool isSelected = (m_Items[index].flags & GRDIF_SELECTED) != 0;
  if (!focus && !select) return 1;
  if (select && isSelected == wanted && (!focus || index == m_nFocus)) return 1;
  if (focus && !select && index == m_nFocus) return 1;
  if (NotifyHeader(GRDN_SELCHANGING, TRUE)) return 0;
  int oldRow = -1;
  if (focus) {
    oldRow = m_nFocus;
    m_nFocus = index;
  }
  if (select && !(m_nStyle & GRDS_MULTISELECT)) {
    if (m_nAnchor < 0 && (m_nStyle & GRDS_EDITABLE) && ActiveView()) OpenEditOnFocusRow();
    if (m_nAnchor >= 0 && m_nAnchor < m_Items.Count && (m_Items[m_nAnchor].flags & GRDIF_SELECTED)) {
      m_Items[m_nAnchor].flags &= ~GRDIF_SELECTED;
      m_nSelected--;
      oldRow = m_nAnchor;
    }
    m_nAnchor = wanted ? index : -1;
  }
  if (select && ((m_Items[index].flags & GRDIF_SELECTED) != 0) != wanted) {
    m_Items[index].flags ^= GRDIF_SELECTED;
    m_nSelected += wanted ? 1 : -1;
  }
  if (select && wanted) MoveEditToSelection();
  RECT client = {};
  if (m_hWnd && ::GetClientRect(m_hWnd, &client) && !::IsRectEmpty(&client)) {
    if (oldRow >= 0 && oldRow != index) RedrawItem(oldRow);
    RedrawItem(index);
  }
  NotifyHeader(GRDN_SELCHANGED, FALSE);
  return 1;
}

// The owner selected a row of a single-select editable grid (a new row, say):
// what is typed next goes to the row shown selected. An edit open on another
// row is ended there and opens on this one, as it does in a focused grid
// without one; a value the owner refused is given up, as with its other moves.
void CGrid::MoveEditToSelection() {
  if ((m_nStyle & (GRDS_EDITABLE | GRDS_MULTISELECT)) != GRDS_EDITABLE || m_bStoringEdit || !ActiveView()) return;
  if (m_nFocus != m_nAnchor || m_nFocus < 0 || m_nFocus >= m_Items.Count) return;
  if (m_bEditing ? m_nEditRow == m_nFocus : !m_bHasFocus) return;
  CloseOrDropEdit();
  ReopenEdit(0);
}

BOOL CGrid::SelectRange(int from, int to, BOOL select) {
  if (from > to) {
    const int swap = from;
    from = to;
    to = swap;
  }
  if (from < 0 || to >= m_Items.Count) return 0;
  for (int i = from; i <= to; ++i) {
    const bool isSelected = (m_Items[i].flags & GRDIF_SELECTED) != 0;
    if (isSelected == (select != 0)) continue;
    m_Items[i].flags ^= GRDIF_SELECTED;
    m_nSelected += select ? 1 : -1;
  }
  return 1;
}
