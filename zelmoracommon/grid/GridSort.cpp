// Sorting: row comparison by the active sheet's keys with the order of adding
// as the last tie-break, the sort itself, sorted insertion and the header's
// sort commands.
#include "Grid.h"

#include <string.h>

#include "trace.h"

namespace {

// CompareItems reads no keys beyond this number, and SortByHeaderClick refuses to add one past it.
const int kMaxSortKeys = 4;

// Gives -1, 0 or 1 without subtracting, so large values cannot overflow.
template <class T> int Order(T a, T b) { return (a > b) - (a < b); }

// The order after a header click: 0 → 1 → 2 → 0, or 0 → 2 → 1 → 0 for a
// column that sorts descending first.
int NextOrder(int order, bool descendingFirst) {
  if (descendingFirst) return order == GRDSORT_NONE ? GRDSORT_DESCENDING
                              : order == GRDSORT_DESCENDING ? GRDSORT_ASCENDING : GRDSORT_NONE;
  return order == GRDSORT_NONE ? GRDSORT_ASCENDING : order == GRDSORT_ASCENDING ? GRDSORT_DESCENDING : GRDSORT_NONE;
}

void RemoveKey(CGridView* view, const CGridColumn* column) {
  for (int i = 0; i < view->sortKeys.Count; ++i)
    if (view->sortKeys[i] == column) {
      view->sortKeys.Delete(i);
      return;
    }
}

}  // namespace

// Has the owner fill one of two records. Each slot has its own text buffer, so KeyComparison can
// hold both cells at once. The records are reused for each comparison, so the text and noValue are
// reset first, or a value from an earlier row could remain.
void CGrid::ReadCellForSort(int slot, CGridColumn* column, void* userData) {
  structGridItemInfo& info = m_SortNotify[slot].item;
  info.request = GRDR_READ;
  info.column = column;
  info.userData = userData;
  info.userData2 = nullptr;
  info.text = m_SortText[slot];
  info.textSize = GRID_TEXT_SIZE;
  info.text[0] = 0;
  info.noValue = 0;
  SendNotify(&m_SortNotify[slot].hdr, GRDN_GETITEMINFO, FALSE);
}

int CGrid::KeyComparison(CGridColumn* key, const CGridItem& a, const CGridItem& b) {
  int result;
  if (key->flags & GRDCF_OWNER_COMPARE) {
    structGridItemInfo& info = m_SortNotify[0].item;
    info.request = GRDR_COMPARE;
    info.column = key;
    info.userData = a.userData;
    info.userData2 = b.userData;
    // The owner's answer is cut down to its sign, which also makes the negation for descending
    // order free of overflow.
    result = Order(SendNotify(&m_SortNotify[0].hdr, GRDN_GETITEMINFO, TRUE), 0);
  } else {
    ReadCellForSort(0, key, a.userData);
    ReadCellForSort(1, key, b.userData);
    result = m_SortNotify[0].item.Compare(m_SortNotify[1].item);
  }
  return key->sortOrder == GRDSORT_DESCENDING ? -result : result;
}

// Compares by the keys in their list order; the first that differs decides. Rows equal in all keys
// fall back to the order of adding, which a descending key does not reverse: equal rows added as 3
// and 7 keep 3 in front.
int CGrid::CompareItems(const CGridItem& a, const CGridItem& b) {
  const int base = Order(a.insertion, b.insertion);
  CGridView* view = ActiveView();
  if (!view) return base;
  const int keys = view->sortKeys.Count < kMaxSortKeys ? view->sortKeys.Count : kMaxSortKeys;
  for (int k = 0; k < keys; ++k)
    if (int result = KeyComparison(view->sortKeys[k], a, b)) return result;
  return base;
}

// Whole records change places, flags included, so selection and the marks set by Sort travel with
// their row.
void CGrid::SwapItems(int i, int j) {
  const CGridItem swap = m_Items.Items[i];
  m_Items.Items[i] = m_Items.Items[j];
  m_Items.Items[j] = swap;
}

// Recurses into the smaller part only, so the depth stays below log2(count);
// the comparison is a total order, so the result is the one sorted order.
void CGrid::QuickSort(int lo, int hi) {
  while (lo < hi) {
    // A copy, because the swaps below may move the pivot's record to another index.
    const CGridItem pivot = m_Items.Items[(lo + hi) / 2];
    int i = lo, j = hi;
    do {
      while (CompareItems(m_Items.Items[i], pivot) < 0 && i < hi) i++;
      while (CompareItems(pivot, m_Items.Items[j]) < 0 && j > lo) j--;
      if (i <= j) SwapItems(i++, j--);
    } while (i <= j);
    // With lo 0, hi 9, j 2 and i 4 the parts are 0 to 2 and 4 to 9: the first is sorted by
    // recursion, the second by the next turn of this loop.
    if (j - lo < hi - i) {
      if (lo < j) QuickSort(lo, j);
      lo = i;
    } else {
      if (i < hi) QuickSort(i, hi);
      hi = j;
    }
  }
}

// Orders the rows by the active sheet's keys and lets focus and anchor follow their rows. It
// neither scrolls nor redraws; callers do that.
BOOL CGrid::Sort() {
  CGridView* view = ActiveView();
  if (!view) return 0;
  const int count = m_Items.Count;
  // No keys but m_bSorted set means that an earlier sort must be undone, and CompareItems then
  // restores the order of adding.
  if (count == 0 || (view->sortKeys.Count == 0 && !m_bSorted)) return 1;
  if (m_nFocus < 0 || m_nFocus >= count) m_nFocus = 0;
  // Indexes mean nothing once rows move, so the focus row carries a flag through the sort and is
  // found by it afterwards. The loop below clears the marks again.
  m_Items.Items[m_nFocus].flags |= GRDIF_FOCUS_MARK;
  const bool anchor = !(m_nStyle & GRDS_MULTISELECT) && m_nAnchor >= 0 && m_nAnchor < count;
  if (anchor) m_Items.Items[m_nAnchor].flags |= GRDIF_ANCHOR_MARK;
  QuickSort(0, count - 1);
  for (int i = 0; i < count; ++i) {
    unsigned char& flags = m_Items.Items[i].flags;
    if (flags & GRDIF_FOCUS_MARK) m_nFocus = i;
    if (anchor && (flags & GRDIF_ANCHOR_MARK)) m_nAnchor = i;
    flags &= ~(GRDIF_FOCUS_MARK | GRDIF_ANCHOR_MARK);
  }
  m_bSorted = view->sortKeys.Count > 0;
  return 1;
}

// Binary search for the index at which item belongs; the rows must already be in CompareItems
// order. Among rows that sort as 10, 20, 30, an item of 25 passes 20, stops before 30 and gives 2.
// An empty grid gives 0.
int CGrid::FindSortedPlace(const CGridItem& item) {
  int lo = 0, hi = m_Items.Count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int result = CompareItems(item, m_Items.Items[mid]);
    if (result > 0) lo = mid + 1;
    else if (result < 0) hi = mid - 1;
    else return mid;
  }
  return lo;
}

BOOL CGrid::SetSortColumn(int viewIndex, int columnId, int order) {
  if (viewIndex < 0 || viewIndex >= m_Views.Count) {
    TRACE_E("Pristup na neexistujici polozku. ViewIndex = " << viewIndex);
    return 0;
  }
  CGridView* view = m_Views[viewIndex];
  const int index = view->FindColumn(columnId);
  if (index < 0) {
    TRACE_E("Pristup na neexistujici sloupec. ColumnID= " << columnId);
    return 0;
  }
  if (order != GRDSORT_ASCENDING && order != GRDSORT_DESCENDING) {
    TRACE_E("Neplatne poradi razeni = " << order);
    return 0;
  }
  // Runs only after sheet, column and order have been checked, so a refused call leaves the old
  // keys in place. Sort uses the active sheet; a key set on another sheet takes effect when
  // SetActiveView sorts.
  view->ClearSortKeys();
  view->columns[index]->sortOrder = order;
  view->sortKeys.Add(view->columns[index]);
  Sort();
  return 1;
}

// Sorts again with the focus row kept at its distance from the top row.
void CGrid::ResortAfterKeyChange() {
  // Taken before Sort, which changes m_nFocus.
  const int offset = m_nFocus - m_nTop;
  Sort();
  SetTopKeepingOffset(offset);
  UpdateScrollPosition();
  RedrawRows();
}

void CGrid::SortByHeaderClick(int columnIndex, BOOL shift) {
  CGridView* view = ActiveView();
  CGridColumn* column = ActiveColumn(columnIndex);
  if (column) column->pressed = 0;
  if (!column || !(m_nStyle & GRDS_SORTHEADER)) {
    RedrawHeader();
    return;
  }
  const bool wasKey = view->IsSortKey(column);
  if (shift && !wasKey && view->sortKeys.Count >= kMaxSortKeys) {
    RedrawHeader();
    PMessageBox(m_hWnd, "Příliš mnoho úrovní řazení.", "Info", MB_OK | MB_ICONINFORMATION);
    return;
  }
  bool newKey = !wasKey;
  // A plain click makes this column the only key. Its own sortOrder is kept, since NextOrder goes
  // on from it.
  if (!shift) {
    for (int i = 0; i < view->sortKeys.Count; ++i)
      if (view->sortKeys[i] != column) view->sortKeys[i]->sortOrder = GRDSORT_NONE;
    view->sortKeys.DeleteAll();
    newKey = true;
  }
  column->sortOrder = NextOrder(column->sortOrder, (column->flags & GRDCF_DESCENDING_FIRST) != 0);
  // A Shift click on an existing key changes its order but not its rank. With keys A and B, Shift
  // clicks on an ascending B make it descending, still second, and then remove it; A stays
  // throughout.
  if (column->sortOrder != GRDSORT_NONE && newKey) view->sortKeys.Add(column);
  else if (column->sortOrder == GRDSORT_NONE && wasKey && shift) RemoveKey(view, column);
  ResortAfterKeyChange();
  RedrawHeader();
}

void CGrid::SortByHeaderMenu(int columnIndex, int order) {
  CGridView* view = ActiveView();
  CGridColumn* column = ActiveColumn(columnIndex);
  if (!column) return;
  // Read before the keys are cleared. Choosing the order the column already has adds no key, which
  // turns sorting off.
  const int previous = column->sortOrder;
  view->ClearSortKeys();
  if (order != previous) {
    column->sortOrder = order;
    view->sortKeys.Add(column);
  }
  ResortAfterKeyChange();
  RedrawHeader();
}
