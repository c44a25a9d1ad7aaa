// Painting: every part is drawn one line at a time into the off-screen
// line bitmap and copied to the window, so no half-drawn line shows.
#include "Grid.h"

#include <string.h>

#include <vector>

#include "themeapi.h"
#include "trace.h"

namespace {

// LineTo leaves out the end pixel, so callers pass an end one past the last pixel wanted. The
// previous pen goes back in, so the context never keeps the caller's pen.
void Line(HDC dc, HPEN pen, int x0, int y0, int x1, int y1) {
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, x0, y0, nullptr);
  ::LineTo(dc, x1, y1);
  ::SelectObject(dc, old);
}

}  // namespace

// Every painter calls this first. The memory context is created on first use, and a missing line
// bitmap is asked for through RecalcLayout. The bitmap is selected again on each call, so one that
// has been replaced since is picked up. Header, rows and footer share this one bitmap, so each
// strip must be copied to the window before the next is drawn.
BOOL CGrid::EnsureMemDC() {
  if (!m_hDC) return FALSE;
  if (!m_hMemDC) m_hMemDC = ::CreateCompatibleDC(m_hDC);
  if (!m_hLineBitmap) RecalcLayout();
  if (m_hMemDC && m_hLineBitmap) ::SelectObject(m_hMemDC, m_hLineBitmap);
  return m_hMemDC && m_hLineBitmap;
}

void CGrid::Refresh() {
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Only queues a repaint of the rows area. No erase is asked for, because each row fills its own
// background.
void CGrid::RedrawRows() {
  if (m_hWnd) ::InvalidateRect(m_hWnd, &m_rcItems, FALSE);
}

// Paints at once instead of invalidating, so the new header shows without waiting for WM_PAINT.
void CGrid::RedrawHeader() {
  if (m_hWnd && ::IsWindowVisible(m_hWnd)) PaintHeader();
}

void CGrid::OnPaint() {
  // A number painted wider than its column: the columns laid out for it
  // first, and painted whole when that moved them.
  if (m_bContentsChanged) {
    std::vector<int> before;
    if (const CGridView* view = ActiveView())
      for (int i = 0; i < view->columns.Count; ++i) before.push_back(view->columns[i]->width);
    // Cleared before the layout runs, so a change flagged during RecalcLayout is kept for the next
    // paint.
    m_bContentsChanged = FALSE;
    RecalcLayout();
    std::vector<int> after;
    if (const CGridView* view = ActiveView())
      for (int i = 0; i < view->columns.Count; ++i) after.push_back(view->columns[i]->width);
    // This has to come before BeginPaint: the invalidated area then joins the update region of
    // this same paint, and moved columns are not left half old, half new.
    if (after != before) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  PAINTSTRUCT paint;
  ::BeginPaint(m_hWnd, &paint);
  if (EnsureMemDC()) {
    RECT box;
    // The box is read from m_hDC, the context that all parts are copied to, and decides which
    // parts need work. If it can't be read (ERROR), everything is painted.
    const int kind = ::GetClipBox(m_hDC, &box);
    if (kind == NULLREGION) {
      TRACE_I("Nekreslime, protoze clipReg = NULLREGION");
    } else {
      const bool error = kind == ERROR;
      if (error || box.top < m_rcHeader.bottom) PaintHeader();
      if ((m_nStyle & GRDS_VIEWTABS) && (error || m_rcFooter.top < box.bottom)) PaintFooter();
      const RECT& r = m_rcItems;
      // Rows are painted when the box starts inside them, ends inside them or spans them. With
      // rows from 20 to 200, a box of 0 to 20 touches only the header, since its bottom is
      // exclusive, while one of 10 to 210 meets the third case.
      if (error || (box.top >= r.top && box.top < r.bottom) || (box.bottom > r.top && box.bottom <= r.bottom) ||
          (box.top < r.top && box.bottom >= r.bottom))
        PaintRows(error ? nullptr : &box);
    }
  }
  ::EndPaint(m_hWnd, &paint);
}

// --- Header.

void CGrid::PaintHeader() {
  if (!EnsureMemDC()) return;
  CGridView* view = ActiveView();
  int x = 0;
  for (int i = 0; view && i < view->columns.Count; ++i) {
    CGridColumn* column = view->columns[i];
    PaintHeaderCell(m_hMemDC, column, x, 0, column->pressed);
    x += column->width;
  }
  // The header right of the last column gets the plain face colour. Without an active view x is
  // still 0, so the whole strip is filled.
  if (x < m_rcClient.right) {
    RECT rest = {x, 0, m_rcClient.right, m_nHeaderHeight};
    ::FillRect(m_hMemDC, &rest, m_hFaceBrush);
  }
  // Drawn after the cells, so that they don't cover it.
  PaintDropMark(m_hMemDC);
  ::BitBlt(m_hDC, m_rcHeader.left, m_rcHeader.top, m_rcClient.right, m_nHeaderHeight, m_hMemDC, 0, 0, SRCCOPY);
}

void CGrid::PaintHeaderBackground(HDC dc, int x, int y, int width, int height, BOOL pressed, BOOL sorted) {
  // If the theme can't be opened, control falls through to the classic drawing below.
  if (themeapi::Active()) {
    themeapi::HTHEME theme = themeapi::Open(m_hWnd, L"HEADER");
    if (theme) {
      RECT cell = {x, y, x + width, y + height};
      const bool vista = themeapi::VistaOrLater() != FALSE;
      const int state = pressed ? 3 /* HIS_PRESSED */ : (sorted && vista) ? 7 /* HIS_SORTEDNORMAL */ : 1 /* HIS_NORMAL */;
      themeapi::DrawBackground(theme, dc, 1 /* HP_HEADERITEM */, state, &cell);
      themeapi::Close(theme);
      if (vista && !pressed) PaintHeaderSeparator(dc, x + width - 1, y + 1, height - 2);
      return;
    }
  }
  // The fill stops one pixel short because the last column and row belong to the black edge. For x
  // 0 and width 100 it covers 0 to 98, then the shadow line goes over 98 and the black line to 99.
  RECT cell = {x, y, x + width - 1, y + height - 1};
  ::FillRect(dc, &cell, m_hFaceBrush);
  HPEN white = (HPEN)::GetStockObject(WHITE_PEN), black = (HPEN)::GetStockObject(BLACK_PEN);
  // Only this first result is kept: it is the context's own pen, and the one to restore after the
  // three pens used here.
  HGDIOBJ old = ::SelectObject(dc, white);
  ::MoveToEx(dc, x, y + height - 2, nullptr);
  ::LineTo(dc, x, y);
  ::LineTo(dc, x + width - 2, y);
  ::SelectObject(dc, m_hShadowPen);
  ::MoveToEx(dc, x + 1, y + height - 2, nullptr);
  ::LineTo(dc, x + width - 2, y + height - 2);
  ::LineTo(dc, x + width - 2, y - 1);
  ::SelectObject(dc, black);
  ::MoveToEx(dc, x + width - 1, y, nullptr);
  ::LineTo(dc, x + width - 1, y + height - 1);
  ::LineTo(dc, x - 1, y + height - 1);
  ::SelectObject(dc, old);
}

void CGrid::PaintHeaderCell(HDC dc, CGridColumn* column, int x, int y, BOOL pressed) {
  const bool themed = IsThemed() != FALSE;
  const bool sorted = column->sortOrder != GRDSORT_NONE;
  PaintHeaderBackground(dc, x, y, column->width, m_nHeaderHeight, pressed, sorted);
  // An unthemed sorted column gives up 18 pixels on the right for the arrow. At x 0 and width 100
  // its text area ends at 82 instead of 98.
  RECT area = {x + 2, y + 1, x + column->width - ((!themed && sorted) ? 18 : 2), y + m_nHeaderHeight - 2};
  // Splits the cell between heading and unit when the units line is on. With y 0 and a header
  // height of 40 the area runs from 1 to 38, and the middle is 1 + 18 + 1 = 20.
  const int middle = area.top + (area.bottom - area.top) / 2 + 1;
  if ((column->flags2 & GRDCF2_IMAGE) && column->imageList) {
    const int bottom = m_bUnitsLine ? middle : area.bottom;
    ImageList_Draw(column->imageList, column->imageIndex, dc, area.left,
                   area.top + (bottom - area.top - column->imageHeight) / 2, ILD_TRANSPARENT);
  }
  ::SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  if ((column->flags2 & GRDCF2_TEXT) && column->header) {
    RECT text = {area.left, area.top + 3 + (m_bUnitsLine ? 1 : 0), area.right, m_bUnitsLine ? middle : area.bottom - 1};
    const COLORREF color = m_bEnabled ? column->headerColor : ::GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ old = ::SelectObject(dc, m_hHeaderFont);
    ::SetTextColor(dc, color);
    // Markup needs both the column's flag and a markup object; otherwise the text is drawn as it
    // stands, cut with an ellipsis.
    if ((column->flags2 & GRDCF2_MARKUP) && m_pMarkup) DrawMarkup(dc, column->header, &text, color);
    else ::DrawTextA(dc, column->header, -1, &text, format);
    ::SelectObject(dc, old);
  }
  const CGridPhysicalUnit* unit = column->DisplayedUnit();
  if (m_bUnitsLine && unit) {
    RECT text = {area.left, middle, area.right, area.bottom};
    const COLORREF color = m_bEnabled ? m_crUnits : ::GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ old = ::SelectObject(dc, m_hHeaderFont);
    ::SetTextColor(dc, color);
    if ((unit->flags & GRDU_MARKUP) && m_pMarkup) DrawMarkup(dc, unit->name, &text, color);
    else ::DrawTextA(dc, unit->name, -1, &text, format);
    ::SelectObject(dc, old);
  }
  PaintSortArrow(dc, column, x, y, area);
  // The classic background ignores the pressed state, so the finished cell is inverted here, all
  // but its black right and bottom edge. With themes active the pressed look comes from the theme
  // state.
  if (pressed && !themeapi::Active()) {
    RECT cell = {x, y, x + column->width - 1, y + m_nHeaderHeight - 1};
    ::InvertRect(dc, &cell);
  }
}

// --- Rows.

void CGrid::PaintRows(const RECT* limit) {
  if (!EnsureMemDC()) return;
  const int height = m_rcItems.bottom - m_rcItems.top;
  // The last slot counts a row that is only partly visible: a height of 105 with rows of 20 gives
  // 104 / 20 = 5, so slots 0 to 5. An empty area gives -1 and the loop does not run.
  int first = 0, last = height > 0 ? (height - 1) / m_nRowHeight : -1;
  if (limit) {
    const int top = limit->top > m_rcItems.top ? limit->top : m_rcItems.top;
    first = (top - m_rcItems.top) / m_nRowHeight;
    const int bottom = (limit->bottom < m_rcItems.bottom ? limit->bottom : m_rcItems.bottom) - m_rcItems.top;
    // Rounded up, so that a row touched by a single pixel is included. With rows of 20, a bottom
    // of 40 ends at slot 1 and a bottom of 41 at slot 2.
    const int lastLimited = (bottom + m_nRowHeight - 1) / m_nRowHeight - 1;
    if (lastLimited < last) last = lastLimited;
  }
  HGDIOBJ oldFont = ::SelectObject(m_hMemDC, m_hRowFont);
  ::SetBkMode(m_hMemDC, TRANSPARENT);
  for (int slot = first; slot <= last; ++slot) {
    const int row = m_nTop + slot;
    const int y = m_rcItems.top + slot * m_nRowHeight;
    // Slots past the last row still get background and grid lines. PaintRow must be kept from
    // them, as it reads the row's record without a range check.
    PaintRowBackground(m_hMemDC, row);
    if (row < m_Items.Count) PaintRow(m_hMemDC, row, y);
    // A partly visible last row is cut at the end of the rows area, so that it doesn't run into
    // whatever lies below.
    const int lineHeight = y + m_nRowHeight > m_rcItems.bottom ? m_rcItems.bottom - y : m_nRowHeight;
    ::BitBlt(m_hDC, m_rcItems.left, y, m_rcItems.right - m_rcItems.left, lineHeight, m_hMemDC, 0, 0, SRCCOPY);
  }
  ::SelectObject(m_hMemDC, oldFont);
  if (m_rcItems.right < m_rcClient.right) {
    RECT rest = {m_rcItems.right, m_rcItems.top, m_rcClient.right, m_rcItems.bottom};
    ::FillRect(m_hDC, &rest, (HBRUSH)::GetStockObject(WHITE_BRUSH));
  }
  // Comes last because it writes straight to the window, over the empty rows just copied there.
  PaintHint();
}

void CGrid::PaintHint() {
  const CGridView* view = ActiveView();
  // Index into m_Hints: 1 without a view, 2 for a view without columns, 0 for no rows. The view is
  // tested first, since the second test reads through it. A grid with rows shows no hint.
  int hint = 0;
  if (!m_Views.Count || !view) hint = 1;
  else if (!view->columns.Count) hint = 2;
  else if (m_Items.Count) return;
  RECT area = {m_rcItems.left + 5, m_rcItems.top + 5, m_rcClient.right - 5, m_rcItems.bottom - 5};
  HGDIOBJ old = ::SelectObject(m_hDC, m_hRowFont);
  ::SetBkMode(m_hDC, TRANSPARENT);
  ::SetTextColor(m_hDC, ::GetSysColor(m_bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  ::DrawTextA(m_hDC, m_Hints[hint], -1, &area, DT_WORDBREAK | DT_CENTER);
  ::SelectObject(m_hDC, old);
}

BOOL CGrid::RedrawItem(int row) {
  // A row that can't be shown now is no failure, so the answer is 1 in that case too.
  if (!m_hWnd || !::IsWindowVisible(m_hWnd) || !IsRowVisible(row) || !EnsureMemDC()) return 1;
  const int y = (row - m_nTop) * m_nRowHeight + m_rcItems.top;
  const int height = y + m_nRowHeight > m_rcItems.bottom ? m_rcItems.bottom - y : m_nRowHeight;
  HGDIOBJ oldFont = ::SelectObject(m_hMemDC, m_hRowFont);
  ::SetBkMode(m_hMemDC, TRANSPARENT);
  PaintRowBackground(m_hMemDC, row);
  PaintRow(m_hMemDC, row, y);
  ::SelectObject(m_hMemDC, oldFont);
  ::BitBlt(m_hDC, m_rcItems.left, y, m_rcItems.right - m_rcItems.left, height, m_hMemDC, 0, 0, SRCCOPY);
  return 1;
}

void CGrid::PaintRowBackground(HDC dc, int row) {
  const bool lines = m_nHorzLineStyle != PS_NULL;
  const int width = m_rcItems.right - m_rcItems.left;
  // Drawn at the top of the line bitmap, whatever the row's place in the window. The last pixel
  // line is left to the horizontal grid line when there is one.
  RECT line = {0, 0, width, m_nRowHeight - (lines ? 1 : 0)};
  HBRUSH brush = m_bEnabled ? m_hWindowBrush : m_hFaceBrush;
  const bool selected = row >= 0 && row < m_Items.Count && (m_Items.Items[row].flags & GRDIF_SELECTED);
  // A selection without focus turns grey only under GRDS_SHOWSELALWAYS. Without that style the row
  // keeps its normal brush and PaintRow marks it with a frame. A disabled grid shows no selection
  // colour.
  if (selected && m_bEnabled) {
    if (m_bHasFocus) brush = m_hHighlightBrush;
    else if (m_nStyle & GRDS_SHOWSELALWAYS) brush = (HBRUSH)::GetStockObject(LTGRAY_BRUSH);
  }
  ::FillRect(dc, &line, brush);
  if (lines && m_hHorzPen) Line(dc, m_hHorzPen, 0, m_nRowHeight - 1, width + 1, m_nRowHeight - 1);
  const CGridView* view = ActiveView();
  if (m_nVertLineStyle != PS_NULL && m_hVertPen && view)
    for (int i = 0; i < view->columns.Count; ++i) {
      const CGridColumn* c = view->columns[i];
      Line(dc, m_hVertPen, c->x + c->width - 1, 0, c->x + c->width - 1, m_nRowHeight);
    }
}

void CGrid::PaintRow(HDC dc, int row, int y) {
  CGridView* view = ActiveView();
  for (int i = 0; view && i < view->columns.Count; ++i) PaintRowCell(dc, row, view->columns[i], FALSE);
  // The edit field goes over the finished cells, and the frames below go over both.
  PaintEditField(dc, row, y);
  const bool hLines = m_nHorzLineStyle != PS_NULL;
  RECT frame = {m_rcItems.left, 0, m_rcClient.right, m_nRowHeight - (hLines ? 1 : 0)};
  // DrawFocusRect works by XOR, so a second call on the same pixels would remove the frame.
  // Callers therefore paint the row's background afresh before each PaintRow.
  if (m_bHasFocus && row == m_nFocus) {
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::DrawFocusRect(dc, &frame);
  } else if (!m_bHasFocus && (m_Items.Items[row].flags & GRDIF_SELECTED) && !(m_nStyle & GRDS_SHOWSELALWAYS)) {
    HGDIOBJ oldPen = ::SelectObject(dc, m_hSelectionPen);
    // The null brush keeps Rectangle from filling over the cells.
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
  }
}

// The catalogue library's cell background: the row's brush and its lines.
void CGrid::PaintCellBackground(HDC dc, int row, CGridColumn* column) {
  // Follows the same brush rules as PaintRowBackground, but the row must exist, because its flags
  // are read unchecked.
  const bool hLines = m_nHorzLineStyle != PS_NULL, vLines = m_nVertLineStyle != PS_NULL;
  RECT cell = {column->x, 0, column->x + column->width, m_nRowHeight - (hLines ? 1 : 0)};
  HBRUSH brush = m_bEnabled ? m_hWindowBrush : m_hFaceBrush;
  if (m_bEnabled && (m_Items.Items[row].flags & GRDIF_SELECTED)) {
    if (m_bHasFocus) brush = m_hHighlightBrush;
    else if (m_nStyle & GRDS_SHOWSELALWAYS) brush = (HBRUSH)::GetStockObject(LTGRAY_BRUSH);
  }
  ::FillRect(dc, &cell, brush);
  if (hLines && m_hHorzPen) Line(dc, m_hHorzPen, cell.left, m_nRowHeight - 1, cell.right, m_nRowHeight - 1);
  if (vLines && m_hVertPen) Line(dc, m_hVertPen, cell.right - 1, 0, cell.right - 1, m_nRowHeight);
}

// The record for painting asks with request 0 (read), never 1, which would
// store the record into the owner's data.
void CGrid::PaintCell(HDC dc, int row, CGridColumn* column) { PaintRowCell(dc, row, column, TRUE); }

// --- The catalogue library's partial repaints.

// One column of one row (-1: every visible row); a row outside the visible
// rows paints nothing.
BOOL CGrid::RedrawColumn(int columnId, int row) {
  CGridView* view = ActiveView();
  if (!view || !m_hWnd || !EnsureMemDC()) return 0;
  const int index = view->FindColumn(columnId);
  if (index < 0) return 0;
  CGridColumn* column = view->columns[index];
  // With m_nTop 10 and 8 visible rows, -1 covers rows 10 to 17.
  const int first = row < 0 ? m_nTop : row, last = row < 0 ? m_nTop + m_nVisibleRows - 1 : row;
  HGDIOBJ oldFont = ::SelectObject(m_hMemDC, m_hRowFont);
  ::SetBkMode(m_hMemDC, TRANSPARENT);
  for (int r = first; r <= last; ++r) {
    if (!IsRowVisible(r)) continue;
    const int y = (r - m_nTop) * m_nRowHeight + m_rcItems.top;
    const int height = y + m_nRowHeight > m_rcItems.bottom ? m_rcItems.bottom - y : m_nRowHeight;
    // The cell is drawn at its own x in the line bitmap and only that strip is copied, so
    // leftovers of other drawing beside it never reach the window.
    PaintCellBackground(m_hMemDC, r, column);
    PaintCell(m_hMemDC, r, column);
    ::BitBlt(m_hDC, m_rcItems.left + column->x, y, column->width, height, m_hMemDC, column->x, 0, SRCCOPY);
  }
  ::SelectObject(m_hMemDC, oldFont);
  return 1;
}

BOOL CGrid::RedrawSelectedItem() {
  // Finds the first selected row from the top; further rows of a multiple selection are not
  // repainted.
  const int row = GetNextItem(-1, GRDIS_SELECTED);
  if (row < 0) return 0;
  return RedrawItem(row);
}

// --- Footer.

void CGrid::PaintFooter() {
  if (!(m_nStyle & GRDS_VIEWTABS) || !m_hWnd || !EnsureMemDC()) return;
  UpdateTabButtons();
  RECT line = {0, 0, m_rcFooter.right - m_rcFooter.left, m_nFooterHeight};
  ::FillRect(m_hMemDC, &line, m_hFaceBrush);
  Line(m_hMemDC, m_hShadowPen, 0, 0, line.right, 0);
  PaintTabButtons(m_hMemDC);
  // Keeps the tabs off the arrow buttons, whatever their position. The context holds its own copy
  // of the region, so the handle can be deleted, but the clip must be lifted again or it would cut
  // later header and row drawing.
  HRGN clip = ::CreateRectRgn(m_nTabStart, 0, line.right, m_nFooterHeight);
  ::SelectClipRgn(m_hMemDC, clip);
  // Drawn from last to first, so where tabs overlap the earlier one lies on top. The active tab
  // follows and covers its neighbours.
  for (int i = m_Views.Count - 1; i >= 0; --i)
    if (i != m_nActiveView) PaintTab(m_hMemDC, i, FALSE);
  if (ActiveView()) PaintTab(m_hMemDC, m_nActiveView, TRUE);
  ::SelectClipRgn(m_hMemDC, nullptr);
  ::DeleteObject(clip);
  ::BitBlt(m_hDC, m_rcFooter.left, m_rcFooter.top, line.right, m_nFooterHeight, m_hMemDC, 0, 0, SRCCOPY);
}

void CGrid::PaintTabButtons(HDC dc) {
  themeapi::HTHEME theme = themeapi::Active() ? themeapi::Open(m_hWnd, L"SCROLLBAR") : nullptr;
  if (theme) {
    // SBP_ARROWBTN in ABS_LEFTNORMAL/PRESSED/DISABLED (9, 11, 12) and ABS_RIGHT* (13, 15, 16).
    RECT left = {0, 0, 16, m_nFooterHeight + 1}, right = {16, 0, 32, m_nFooterHeight + 1};
    // The button states are plain numbers: 32 is pressed and 64 disabled on the left, 48 and 80 on
    // the right. Anything else draws as normal.
    const int leftState = m_nTabLeftState == 32 ? 11 : m_nTabLeftState == 64 ? 12 : 9;
    const int rightState = m_nTabRightState == 48 ? 15 : m_nTabRightState == 80 ? 16 : 13;
    themeapi::DrawBackground(theme, dc, 1, leftState, &left);
    themeapi::DrawBackground(theme, dc, 1, rightState, &right);
    themeapi::Close(theme);
    // The themed buttons start at 0 and cover the footer's top line, so it is drawn again. The
    // classic ones below start at 1 and leave it alone.
    Line(dc, m_hShadowPen, 0, 0, 32, 0);
    return;
  }
  RECT left = {0, 1, 16, m_nFooterHeight}, right = {16, 1, 32, m_nFooterHeight};
  UINT l = DFCS_SCROLLLEFT, r = DFCS_SCROLLRIGHT;
  if (m_nTabLeftState == 32) l |= DFCS_PUSHED | DFCS_FLAT;
  if (m_nTabLeftState == 64) l |= DFCS_INACTIVE;
  if (m_nTabRightState == 48) r |= DFCS_PUSHED | DFCS_FLAT;
  if (m_nTabRightState == 80) r |= DFCS_INACTIVE;
  ::DrawFrameControl(dc, &left, DFC_SCROLL, l);
  ::DrawFrameControl(dc, &right, DFC_SCROLL, r);
}

void CGrid::PaintTab(HDC dc, int index, BOOL active) {
  CGridView* view = m_Views[index];
  if (!view->tabRegion) return;
  ::FillRgn(dc, view->tabRegion, active && m_bEnabled ? m_hWindowBrush : m_hFaceBrush);
  // Five points draw four segments, four points only three: the active tab stays open along its
  // last side.
  HGDIOBJ oldPen = ::SelectObject(dc, m_hShadowPen);
  ::Polyline(dc, view->tabOutline, active ? 4 : 5);
  ::SelectObject(dc, oldPen);
  // The right edge works out to tabOutline[2].x: with points 1 and 2 at 40 and 90, the name is
  // centred between 40 and 90.
  RECT text = {view->tabOutline[1].x, 1, view->tabOutline[1].x + view->tabOutline[2].x - view->tabOutline[1].x,
               m_nFooterHeight - 3};
  HGDIOBJ oldFont = ::SelectObject(dc, m_hFooterFont);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(m_bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  ::DrawTextA(dc, view->name, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ::SelectObject(dc, oldFont);
}
