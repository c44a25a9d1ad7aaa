// The header modes of the mouse: a header press that becomes a column drag
// (drop it in the header to move the column, outside to remove it) and the
// resize of a stretch column; removing and moving column copies of a sheet.
#include "Grid.h"
#include "GridDialogs.h"

namespace {

// Values of m_nMouseMode; ending or cancelling a press or drag sets it back to 0.
const int kModeDrag = 1, kModePress = 2, kModeResize = 3;

// Another copy of the column's id in any sheet than the one at (view, index).
bool HasOtherCopy(const TIndirectArray<CGridView>& views, int viewIndex, int index) {
  // Each sheet holds its own column objects, so copies are matched by id. A second copy within the
  // same sheet counts too.
  const int id = views[viewIndex]->columns[index]->id;
  for (int v = 0; v < views.Count; ++v) {
    const TIndirectArray<CGridColumn>& columns = views[v]->columns;
    for (int c = 0; c < columns.Count; ++c)
      if (columns[c]->id == id && (v != viewIndex || c != index)) return true;
  }
  return false;
}

}  // namespace

BOOL CGrid::CanRemoveViewColumn(int viewIndex, int columnIndex) const {
  if (viewIndex < 0 || viewIndex >= m_Views.Count) return FALSE;
  const CGridView* view = m_Views[viewIndex];
  if (columnIndex < 0 || columnIndex >= view->columns.Count) return FALSE;
  if (view->flags & GRDVF_LOCKED) return FALSE;
  // The last copy of a mandatory column stays; one of several copies may go.
  if (view->columns[columnIndex]->flags & GRDCF_MANDATORY) return HasOtherCopy(m_Views, viewIndex, columnIndex);
  return TRUE;
}

int CGrid::RemoveViewColumn(int viewIndex, int columnIndex) {
  // A refused removal gives 1 as well, so the result does not tell whether a column went.
  if (!CanRemoveViewColumn(viewIndex, columnIndex)) return 1;
  CGridView* view = m_Views[viewIndex];
  CGridColumn* column = view->columns[columnIndex];
  const bool active = viewIndex == m_nActiveView;
  // The edit is tracked by column index. An edit in the removed column has to end while the column
  // still exists; one further right moves down a place, so with column 3 edited, removing column 1
  // makes it column 2.
  if (active && m_bEditing) {
    if (columnIndex == m_nEditColumn) CloseOrDropEdit();
    else if (columnIndex < m_nEditColumn) --m_nEditColumn;
  }
  bool key = false;
  // The sort keys point at the column objects themselves, so the key must leave the list before
  // the delete or it would dangle.
  for (int i = 0; i < view->sortKeys.Count; ++i)
    if (view->sortKeys[i] == column) {
      view->sortKeys.Detach(i);
      key = true;
      break;
    }
  column->sortOrder = GRDSORT_NONE;
  view->columns.Detach(columnIndex);
  delete column;
  // This waits until the column is gone, so that the remaining keys alone order the rows.
  if (key && active) ResortAfterKeyChange();
  return 1;
}

// The target is a gap counted before the move, from 0 (before the first column) to Count (after
// the last). The gaps on either side of the column would leave it where it is and give FALSE.
BOOL CGrid::MoveViewColumn(int viewIndex, int from, int to) {
  if (viewIndex < 0 || viewIndex >= m_Views.Count) return FALSE;
  TIndirectArray<CGridColumn>& columns = m_Views[viewIndex]->columns;
  if (to == from || to == from + 1 || from < 0 || from >= columns.Count || to < 0 || to > columns.Count)
    return FALSE;
  CGridColumn* column = columns[from];
  // Taking the column out shifts the gaps to its right down by one: from 1 to gap 4 lands at index
  // 3, from 4 to gap 1 at index 1.
  const int place = from < to ? to - 1 : to;
  columns.Detach(from);
  columns.Insert(place, column);
  // The edit stays with its column. With column 2 edited, moving 0 to place 3 makes it column 1,
  // and moving 4 to place 1 makes it column 3.
  if (viewIndex == m_nActiveView && m_bEditing) {
    if (m_nEditColumn == from) m_nEditColumn = place;
    else if (from < m_nEditColumn && place >= m_nEditColumn) --m_nEditColumn;
    else if (from > m_nEditColumn && place <= m_nEditColumn) ++m_nEditColumn;
  }
  return TRUE;
}

// Mouse move while a header mode runs.
void CGrid::OnHeaderModeMove(POINT point) {
  if (m_nMouseMode == kModePress) {
    // Until the mouse has gone the drag distance, the press stays a press.
    if (IsDragDistance(m_ptPress.x, m_ptPress.y, point.x, point.y)) StartColumnDrag(point);
  } else if (m_nMouseMode == kModeDrag) {
    DragColumnTo(point);
  } else if (m_nMouseMode == kModeResize) {
    ResizeColumnTo(point);
  }
}

void CGrid::StartColumnDrag(POINT point) {
  CGridView* view = ActiveView();
  if (!view || m_nHitIndex < 0 || m_nHitIndex >= view->columns.Count) return;
  CGridColumn* column = view->columns[m_nHitIndex];
  // The grab point inside the header cell keeps the window at the same spot under the mouse: a
  // column at x 100 pressed at 130 gives 30, so the mouse at 150 puts the window at 120.
  m_ptDragOffset = {m_ptPress.x - column->x, m_ptPress.y - m_rcHeader.top};
  POINT screen = {point.x - m_ptDragOffset.x, point.y - m_ptDragOffset.y};
  ::ClientToScreen(m_hWnd, &screen);
  m_pDragWindow = new CGridDragWindow(this, column, nullptr);
  // Without a window the drag still runs; the later steps test the pointer.
  if (!m_pDragWindow->CreateAt(m_hWnd, screen.x, screen.y, column->width, m_nHeaderHeight)) {
    delete m_pDragWindow;
    m_pDragWindow = nullptr;
  }
  m_nMouseMode = kModeDrag;
  DragColumnTo(point);
}

void CGrid::DragColumnTo(POINT point) {
  if (m_pDragWindow) {
    POINT screen = {point.x - m_ptDragOffset.x, point.y - m_ptDragOffset.y};
    ::ClientToScreen(m_hWnd, &screen);
    m_pDragWindow->MoveTo(screen.x, screen.y);
  }
  int position = -1;
  if (GetDropPosition(point.x, point.y, &position)) {
    SetDropMark(TRUE, position);
    ::SetCursor(::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
    return;
  }
  SetDropMark(FALSE, 0);
  // What a release here would do: nothing (refused) or remove the column.
  HCURSOR cursor = nullptr;
  // The cursor stays null when removal is refused and when the resource does not load; both cases
  // end in the "no" cursor.
  if (CanRemoveViewColumn(m_nActiveView, m_nHitIndex)) cursor = ::LoadCursorA(s_hInstance, MAKEINTRESOURCEA(10004));
  if (!cursor) cursor = ::LoadCursorA(nullptr, (LPCSTR)IDC_NO);
  ::SetCursor(cursor);
}

void CGrid::DestroyDragWindow() {
  if (!m_pDragWindow) return;
  m_pDragWindow->DestroyWindow();
  delete m_pDragWindow;
  m_pDragWindow = nullptr;
}

// Release in mode 1: drop into the header moves the column, elsewhere removes it.
void CGrid::EndColumnDrag() {
  DestroyDragWindow();
  CGridView* view = ActiveView();
  BOOL changed = FALSE;
  if (view && m_nHitIndex >= 0 && m_nHitIndex < view->columns.Count) {
    // This must come before the move or removal: RemoveViewColumn may delete the column, and a
    // move puts another one at this index.
    view->columns[m_nHitIndex]->pressed = 0;
    // The mark names the column to the left of the gap, so position 2 becomes gap 3, between
    // columns 2 and 3.
    if (m_bDropMark) changed = MoveViewColumn(m_nActiveView, m_nHitIndex, m_nDropPosition + 1);
    else changed = RemoveViewColumn(m_nActiveView, m_nHitIndex);
  }
  RecalcLayout();
  if (changed) RedrawRows();
  m_bDropMark = 0;
  m_nMouseMode = 0;
  RedrawHeader();
}

BOOL CGrid::InHeaderPressOrDrag() const { return m_nMouseMode == kModeDrag || m_nMouseMode == kModePress; }

// Ends a press or drag with no column moved or removed; a running resize is left alone.
void CGrid::CancelHeaderPressOrDrag() {
  if (!InHeaderPressOrDrag()) return;
  ReleaseMouse();
  DestroyDragWindow();
  CGridView* view = ActiveView();
  if (view && m_nHitIndex >= 0 && m_nHitIndex < view->columns.Count) view->columns[m_nHitIndex]->pressed = 0;
  m_bDropMark = 0;
  m_nMouseMode = 0;
  m_bLeftDown = 0;
  m_bDoubleClick = 0;
  RedrawHeader();
}

void CGrid::ResizeColumnTo(POINT point) {
  CGridView* view = ActiveView();
  if (!view || m_nHitIndex < 0 || m_nHitIndex >= view->columns.Count) return;
  int edge = point.x + m_nResizeOffset;
  // The limits are applied before the comparison, so moves beyond them cause no further layout or
  // redraw.
  if (edge < m_nResizeLow) edge = m_nResizeLow;
  if (edge > m_nResizeHigh) edge = m_nResizeHigh;
  if (edge == m_nResizeEdge) return;
  m_nResizeEdge = edge;
  CGridColumn* column = view->columns[m_nHitIndex];
  // The edge is the column's last pixel: x 100 with edge 179 gives width 80.
  column->width = edge - column->x + 1;
  column->weight = column->width;
  // Only the stretch columns right of it take up the difference.
  m_nLayoutFixedThrough = m_nHitIndex;
  RecalcLayout();
  // Back to -1, so the next layout is not held to this column.
  m_nLayoutFixedThrough = -1;
  RedrawHeader();
  RedrawRows();
}
