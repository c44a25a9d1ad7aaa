// Dragging columns into and within the header: the drop position, the dead
// zone, the drop mark, the column item drawing and the window that follows
// the cursor.
#include "Grid.h"
#include "GridDialogs.h"

#include <stdlib.h>

namespace {

// Pixels by which a drop may miss the header on any side and still count.
const int kDropMargin = 10;
const int kDeadZone = 2;

}  // namespace

// Answers the index of the column after which the drop goes, -1 meaning before the first, so the
// range is -1 to Count - 1. InsertColumnCopy takes 0 to Count instead. On FALSE the position is
// left untouched.
BOOL CGrid::GetDropPosition(int x, int y, int* position) const {
  const CGridView* view = ActiveView();
  if (!m_Views.Count || !view) return FALSE;
  const TIndirectArray<CGridColumn>& columns = view->columns;
  const CGridColumn* last = columns.Count ? columns[columns.Count - 1] : nullptr;
  // Without columns the right edge falls back to the header's left edge, so an empty view still
  // accepts drops in a strip of one margin to either side of it.
  const int right = last ? last->x + last->width : m_rcHeader.left;
  if (x < m_rcHeader.left - kDropMargin || x >= right + kDropMargin || y < m_rcHeader.top - kDropMargin ||
      y >= m_rcHeader.bottom + kDropMargin)
    return FALSE;
  if (x < m_rcHeader.left || !last) {
    *position = -1;
    return TRUE;
  }
  *position = columns.Count - 1;
  // The first column whose middle is not left of x decides. With columns at 0 (width 100) and 100
  // (width 60) in a header starting at 0, x = 40 gives -1, x = 70 gives 0, and x = 140 passes both
  // middles and keeps the last index, 1.
  if (x < right)
    for (int i = 0; i < columns.Count; ++i)
      if (columns[i]->x + columns[i]->width / 2 >= x) {
        *position = i - 1;
        break;
      }
  return TRUE;
}

// Either axis is enough, and the limit itself is still no drag: 2 pixels are ignored, 3 count.
BOOL CGrid::IsDragDistance(int x1, int y1, int x2, int y2) {
  return abs(x2 - x1) > kDeadZone || abs(y2 - y1) > kDeadZone;
}

void CGrid::SetDropMark(BOOL on, int position) {
  on = on ? 1 : 0;
  // Skips the repaint when nothing visible changes; while the mark is off, the position does not
  // matter.
  if (on == m_bDropMark && (!on || position == m_nDropPosition)) return;
  m_bDropMark = on;
  if (on) m_nDropPosition = position;
  RedrawHeader();
}

// A red line where a dropped column would go: at 0 before the first column,
// else on the right edge of the column after which it goes.
void CGrid::PaintDropMark(HDC dc) {
  const CGridView* view = ActiveView();
  if (!m_bDropMark || !view) return;
  int x = 0;
  if (m_nDropPosition >= 0 && m_nDropPosition < view->columns.Count) {
    const CGridColumn* column = view->columns[m_nDropPosition];
    // Column positions share the header rectangle's coordinates, while the mark is drawn relative
    // to the header's left edge. The - 1 keeps the line on the column's own last pixel.
    x = column->x - m_rcHeader.left + column->width - 1;
  }
  HPEN red = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = ::SelectObject(dc, red);
  ::MoveToEx(dc, x, 0, nullptr);
  ::LineTo(dc, x, m_nHeaderHeight + 1);
  ::SelectObject(dc, old);
  ::DeleteObject(red);
}

// A header-like item: the header text, and the long name from where the
// widest header text of the list ends.
void CGrid::PaintColumnItem(HDC dc, CGridColumn* column, int x, int y, int width, int height, BOOL pressed,
                            int textWidth) {
  PaintHeaderBackground(dc, x, y, width, height, pressed, column->sortOrder != GRDSORT_NONE);
  int left = x + 2;
  if ((column->flags2 & GRDCF2_IMAGE) && column->imageList) {
    ImageList_Draw(column->imageList, column->imageIndex, dc, left, y + (height - column->imageHeight) / 2,
                   ILD_TRANSPARENT);
  }
  // Clamped to the item's inner right edge: at x = 0 and textWidth = 80, a width of 200 splits at
  // 95, but a width of 90 splits at 88, leaving the long name no room.
  const int split = x + 15 + textWidth < x + width - 2 ? x + 15 + textWidth : x + width - 2;
  HGDIOBJ oldFont = ::SelectObject(dc, m_hHeaderFont);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  if ((column->flags2 & GRDCF2_TEXT) && column->header) {
    RECT text = {left, y, split, y + height};
    ::DrawTextA(dc, column->header, -1, &text, format);
  }
  if (column->description) {
    RECT text = {split, y, x + width - 2, y + height};
    ::DrawTextA(dc, column->description, -1, &text, format);
  }
  ::SelectObject(dc, oldFont);
  // Inverts what is already drawn, so it has to come after the texts.
  if (pressed) {
    RECT cell = {x + 1, y + 1, x + width - 2, y + height - 2};
    ::InvertRect(dc, &cell);
  }
}

BOOL CGrid::InsertColumnCopy(int position, int columnId) {
  CGridView* view = ActiveView();
  const CGridColumn* registered = FindRegisteredColumn(columnId);
  if (!view || !registered || position < 0 || position > view->columns.Count) return FALSE;
  // The view gets its own copy, so the width set below does not alter the registered column.
  CGridColumn* column = new CGridColumn(*registered);
  if (column->flags & GRDCF_STRETCH) {
    const int count = view->columns.Count;
    // The count is taken before the insertion: a 600 pixel client area with three columns gives
    // 200. The minimum width then applies, also to the 10 of an empty view.
    int width = count ? (m_rcClient.right - m_rcClient.left) / count : 10;
    if (width < column->minWidth) width = column->minWidth;
    column->width = width;
    column->weight = width;
  }
  view->columns.Insert(position, column);
  RecalcLayout();
  RedrawHeader();
  Refresh();
  return TRUE;
}

// --- CGridDragWindow.

BOOL CGridDragWindow::CreateAt(HWND owner, int x, int y, int width, int height) {
  // Created hidden; the SetWindowPos below shows it without activation, so the focus stays where
  // it was during the drag.
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, CGrid::s_DragWindowClass, "", WS_POPUP, x, y, width, height,
                owner, nullptr))
    return FALSE;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::UpdateWindow(m_hWnd);
  return TRUE;
}

void CGridDragWindow::MoveTo(int x, int y) {
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CGridDragWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids flicker as the window moves.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(m_hWnd, &paint);
      RECT client;
      ::GetClientRect(m_hWnd, &client);
      // BeginPaint and EndPaint stay outside this check, because without them the window would
      // keep receiving WM_PAINT.
      if (m_pGrid && m_pColumn) {
        if (m_pChooser) {
          m_pGrid->PaintColumnItem(dc, m_pColumn, 0, 0, client.right, client.bottom, FALSE, m_pChooser->m_nWidest);
        } else {
          const int width = m_pColumn->width;
          // PaintHeaderCell takes no width, so the column is lent the window's for the call. The
          // column is not the window's own, so its width must be restored before anything else
          // uses it.
          m_pColumn->width = client.right;
          m_pGrid->PaintHeaderCell(dc, m_pColumn, 0, 0, FALSE);
          m_pColumn->width = width;
        }
      }
      ::EndPaint(m_hWnd, &paint);
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
