// Layout and appearance of the grid: header, column widths, row area,
// footer with the sheet tabs, visible rows, scroll bar, fonts and lines.
#include "Grid.h"

#include <algorithm>
#include <vector>

#include "gdi.h"
#include "strutil.h"
#include "trace.h"

// The client size, the fonts and the line styles are turned here into the rectangles, column
// positions and row counts that the rest of the grid works from. RecalcLayout runs the steps in
// order of need: row and footer heights, header and columns with their tooltips, row area, tabs,
// visible rows, line bitmap and scroll range. Most setters store a value and run it again. Column
// widths are either fixed or shared out by weight, and the measuring methods supply the widths
// those need. The tooltip windows and their font are static, so all grids use the same ones.
HWND CGrid::s_hHeaderTooltip = nullptr;
HWND CGrid::s_hCellTooltip = nullptr;
HFONT CGrid::s_hTooltipFont = nullptr;

namespace {

// A PS_NULL pen draws nothing, and the row height then leaves out the pixel for the line.
const int kNoLines = PS_NULL;

// The DC to measure with: the grid's own, else a screen DC for the moment.
class MeasureDC {
public:
  explicit MeasureDC(HDC own) : own_(own), dc_(own ? own : ::GetDC(nullptr)) {}
  ~MeasureDC() {
    // Only a DC obtained here is released; the grid's own stays with the grid.
    if (!own_ && dc_) ::ReleaseDC(nullptr, dc_);
  }
  HDC dc() const { return dc_; }

private:
  HDC own_, dc_;
};

}  // namespace

TEXTMETRICA CGrid::TextMetrics(HFONT font) const {
  MeasureDC measure(m_hDC);
  HGDIOBJ old = ::SelectObject(measure.dc(), font);
  // Zeroed so that a failed call gives a height of 0 instead of garbage; UpdateRowHeight has lower
  // limits for that case.
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(measure.dc(), &metrics);
  ::SelectObject(measure.dc(), old);
  return metrics;
}

int CGrid::TextWidth(HFONT font, const char* text) const {
  MeasureDC measure(m_hDC);
  HGDIOBJ old = ::SelectObject(measure.dc(), font);
  SIZE size = {};
  ::GetTextExtentPoint32A(measure.dc(), text, lstrlenA(text), &size);
  ::SelectObject(measure.dc(), old);
  return size.cx;
}

void CGrid::UpdateRowHeight() {
  m_nTextHeight = TextHeight(m_hRowFont);
  // A third of the text height is added as spacing: a text of 15 gives 20, or 21 with a line.
  m_nRowHeight = m_nTextHeight * 4 / 3 + (m_nHorzLineStyle != kNoLines ? 1 : 0);
  // RecalcLayout divides by the row height, so it must not be 0.
  if (m_nRowHeight < 1) m_nRowHeight = 1;
  // A text of 15 gives 19; one of 12 gives 15 and is raised to 17.
  const int footer = TextHeight(m_hFooterFont) * 4 / 3 - 1;
  m_nFooterHeight = footer < 17 ? 17 : footer;
}

void CGrid::RecalcLayout() {
  if (!m_hWnd) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  // A minimised window has an empty client area; the last layout is kept for its return.
  if (client.right <= 0 || client.bottom <= 0) return;
  m_rcClient = client;
  UpdateRowHeight();
  LayoutHeader();
  // The right edge comes from the header, so LayoutHeader must have placed the columns first.
  m_rcItems = {m_rcHeader.left, m_rcHeader.bottom, m_rcHeader.right, client.bottom};
  if (m_nStyle & GRDS_VIEWTABS) {
    m_rcFooter = {0, client.bottom - m_nFooterHeight, client.right, client.bottom};
    m_rcItems.bottom = m_rcFooter.top;
    if (m_Views.Count) LayoutTabs();
  } else {
    // Without tabs the footer is an empty strip at the bottom edge, so the row area reaches down
    // to it.
    m_rcFooter = {0, client.bottom, client.right, client.bottom};
  }
  // In a very low window the header and footer can overlap; the row area is then empty, never
  // negative.
  if (m_rcItems.bottom < m_rcItems.top) m_rcItems.bottom = m_rcItems.top;
  // The extra 1 stands for a partly visible row: a height of 200 with rows of 21 gives 9 + 1 = 10.
  m_nVisibleRows = (m_rcItems.bottom - m_rcItems.top) / m_nRowHeight + 1;
  RecreateLineBitmap();
  // After growth or deleted rows the grid may be scrolled too far. With 20 rows, 10 visible and
  // top 15, 20 < 24 holds and the top moves to 11, where rows 11 to 19 fill the 9 whole lines.
  if (m_Views.Count && m_nTop > 0 && m_Items.Count < m_nTop + m_nVisibleRows - 1) {
    const int top = m_Items.Count - m_nVisibleRows + 1;
    m_nTop = top < 0 ? 0 : top;
    RedrawRows();
  }
  UpdateScrollRange();
}

void CGrid::LayoutHeader() {
  CGridView* view = ActiveView();
  m_bUnitsLine = m_bShowUnits;
  // With GRDS_AUTOUNITS the line takes up space only when at least one column of the active view
  // has a unit to show.
  if (m_bUnitsLine && (m_nStyle & GRDS_AUTOUNITS)) {
    m_bUnitsLine = 0;
    for (int i = 0; view && i < view->columns.Count; ++i)
      if (view->columns[i]->DisplayedUnit()) m_bUnitsLine = 1;
  }
  const int h = TextHeight(m_hHeaderFont);
  // A text of 15 gives 15 + 5 + 2 + 4 = 26, and 41 with the units line.
  m_nHeaderHeightNoUnits = h + h / 3 + 2 + 4;
  m_nHeaderHeight = m_nHeaderHeightNoUnits + (m_bUnitsLine ? h : 0);
  // The header starts with no width; LayoutColumns sets its right edge, and without a view it
  // stays empty.
  m_rcHeader = {m_rcClient.left, m_rcClient.top, m_rcClient.left, m_rcClient.top + m_nHeaderHeight};
  LayoutColumns(view);
  RebuildTools();
}

namespace {

// A text's width in the font, through the mark-up drawing when it has mark-up.
int MeasuredWidth(HDC dc, HFONT font, const char* text, bool markup, structFlexWriteAttr* attr) {
  HGDIOBJ old = ::SelectObject(dc, font);
  int width = 0;
  // Without drawing attributes a marked-up text is measured as plain text, its tags included.
  if (markup && attr) {
    width = FlexWriteGetTextWidth(dc, text, attr);
  } else {
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    width = size.cx;
  }
  ::SelectObject(dc, old);
  return width;
}

}  // namespace

void CGrid::FitColumnsToContents() {
  CGridView* view = ActiveView();
  if (!view) return;
  MeasureDC measure(m_hDC);
  const HDC dc = measure.dc();
  char text[GRID_TEXT_SIZE];
  for (int i = 0; i < view->columns.Count; ++i) {
    CGridColumn* column = view->columns[i];
    int need = column->header ? MeasuredWidth(dc, m_hHeaderFont, column->header, (column->flags2 & GRDCF2_MARKUP) != 0,
                                              m_pMarkup)
                              : 0;
    // The unit counts here even while the units line is hidden, unlike in HeaderWidthNeeded.
    if (const CGridPhysicalUnit* unit = column->DisplayedUnit())
      need = std::max(need, MeasuredWidth(dc, m_hHeaderFont, unit->name, (unit->flags & GRDU_MARKUP) != 0, m_pMarkup));
    // Every row is read, not just the visible ones, so the time grows with rows times columns.
    for (int r = 0; r < m_Items.Count; ++r) {
      ReadCellText(m_Notify, r, column, text);
      need = std::max(need, MeasuredWidth(dc, m_hRowFont, text, (column->flags & GRDCF_MARKUP) != 0, m_pMarkup));
    }
    // The text's margins, and room for the sort arrow.
    need += 10 + (column->sortOrder != GRDSORT_NONE ? 16 : 0);
    if (need < column->minWidth) need = column->minWidth;
    // A stretched column gets its need as a weight, and RecalcLayout below turns it into a width;
    // the result can be wider or narrower than the need.
    if (column->flags & GRDCF_STRETCH) column->weight = need;
    else column->width = need;
  }
  RecalcLayout();
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

int CGrid::HeaderWidthNeeded(const CGridColumn* column) const {
  MeasureDC measure(m_hDC);
  int need = column->header ? MeasuredWidth(measure.dc(), m_hHeaderFont, column->header,
                                            (column->flags2 & GRDCF2_MARKUP) != 0, m_pMarkup)
                            : 0;
  if (const CGridPhysicalUnit* unit = column->DisplayedUnit())
    if (m_bUnitsLine)
      need = std::max(need, MeasuredWidth(measure.dc(), m_hHeaderFont, unit->name, (unit->flags & GRDU_MARKUP) != 0,
                                          m_pMarkup));
  // The header cell's margins (PaintHeaderCell), and the classic sort arrow.
  return need + 4 + (!IsThemed() && column->sortOrder != GRDSORT_NONE ? 16 : 0);
}

int CGrid::CellWidthNeeded(const CGridColumn* column, int textWidth) const {
  // The cell's margins (PaintRowCell) and a shown cell button.
  const bool button = (column->flags & GRDCF_BUTTON) && (column->flags & GRDCF_SHOWBUTTON);
  // The button is taken as a square of the row height plus a gap of 2: with rows of 21, a text of
  // 50 needs 50 + 4 + 23 = 77.
  return textWidth + 4 + (button ? m_nRowHeight + 2 : 0);
}

int CGrid::CellTextRoom(const CGridColumn* column, BOOL plain) const {
  const bool button = !plain && (column->flags & GRDCF_BUTTON) && (column->flags & GRDCF_SHOWBUTTON);
  // The counterpart of CellWidthNeeded: a width of 77 with a vertical line and a button in rows of
  // 21 leaves 77 - 1 - 3 - 23 = 50 for the text. A plain cell ignores the button.
  return column->width - (m_nVertLineStyle != PS_NULL ? 1 : 0) - 3 - (button ? m_nRowHeight + 2 : 0);
}

void CGrid::LayoutColumns(CGridView* view) {
  if (!view) return;
  TIndirectArray<CGridColumn>& columns = view->columns;
  int fixed = 0;
  bool stretching = false;
  // During a resize the resized column and those left of it keep their widths.
  auto stretches = [this, &columns](int i) { return (columns[i]->flags & GRDCF_STRETCH) && i > m_nLayoutFixedThrough; };
  for (int i = 0; i < columns.Count; ++i) {
    if (stretches(i)) {
      stretching = true;
      continue;
    }
    fixed += columns[i]->width;
  }
  m_rcHeader.right = m_rcHeader.left + fixed;
  if (stretching) {
    m_rcHeader.right = m_rcClient.right;
    // The fixed columns take their widths first, so the target can be small or even negative when
    // they fill the window.
    StretchColumns(view, m_rcClient.right - fixed);
  }
  int x = m_rcHeader.left;
  for (int i = 0; i < columns.Count; ++i) {
    columns[i]->x = x;
    x += columns[i]->width;
  }
}

// The stretched columns share the target width in proportion to their
// weights, but none goes below its floor: its least width, its widest number
// (where the target holds every number) and a text column's widest whole
// number (where it holds those too). A cut header shows its whole text in
// its tooltip.
void CGrid::StretchColumns(CGridView* view, int target) {
  TIndirectArray<CGridColumn>& columns = view->columns;
  std::vector<int> stretched;
  for (int i = 0; i < columns.Count; ++i)
    if ((columns[i]->flags & GRDCF_STRETCH) && i > m_nLayoutFixedThrough) stretched.push_back(i);
  const size_t n = stretched.size();
  std::vector<int> floors(n);
  // Tier 0 holds every number, tier 1 those of number columns; without room
  // for them the columns still end at the grid's edge (none is pushed out of
  // sight) with their least widths, the numbers cut as before.
  for (int tier = 0; tier < 3; ++tier) {
    // With a target of 200 and number widths of 120 and 90, tier 0 needs 210 and fails; content
    // widths of 70 and 60 need 130, so tier 1 is used. If neither fits, the loop ends with the
    // least widths in the floors, even when those exceed the target.
    int floorSum = 0;
    for (size_t k = 0; k < n; ++k) {
      const CGridColumn* column = columns[stretched[k]];
      floors[k] = column->minWidth;
      if (tier < 2) floors[k] = std::max(floors[k], column->contentWidth);
      if (tier < 1) floors[k] = std::max(floors[k], column->numberTextWidth);
      floorSum += floors[k];
    }
    if (floorSum <= target) break;
  }
  // Columns whose share falls below their floor are held at it; the others
  // share what is left, until no share falls below its floor.
  std::vector<bool> held(n, false);
  double weights = 0;
  int rest = target;
  // Target 300, weights 1, 1, 4 and floors 80, 40, 40: the shares are 50, 50 and 200, so the first
  // column is held at 80. The next pass shares 220 by 1 and 4, giving 44 and 176, and nothing more
  // is held. Each repeat holds at least one more column, so the loop ends.
  for (bool again = true; again;) {
    again = false;
    weights = 0;
    rest = target;
    for (size_t k = 0; k < n; ++k) {
      if (held[k]) rest -= floors[k];
      else weights += columns[stretched[k]]->weight;
    }
    for (size_t k = 0; k < n; ++k) {
      if (held[k]) continue;
      const double share = weights > 0 ? columns[stretched[k]]->weight * rest / weights : 0;
      if (share < floors[k]) {
        held[k] = true;
        again = true;
      }
    }
  }
  int sum = 0;
  CGridColumn* last = nullptr;
  int lastFloor = 0;
  for (size_t k = 0; k < n; ++k) {
    CGridColumn* column = columns[stretched[k]];
    if (held[k]) {
      column->weight = floors[k];
    } else {
      // The weight becomes the share in pixels, fraction included. Later layouts start from it and
      // not from the rounded width, so rounding errors do not build up.
      column->weight = column->weight * rest / weights;
      last = column;
      lastFloor = floors[k];
    }
    // Three equal columns in 100 round to 33 each; the missing 1 goes to the last shared column
    // below, making it 34. Held columns take no part in that.
    column->width = RoundToInt(column->weight);
    sum += column->width;
  }
  // The rounding's remainder to the last shared column.
  if (last && sum != target && last->width + target - sum >= lastFloor) last->width += target - sum;
}

void CGrid::LayoutTabs() {
  const int b = m_nFooterHeight - 1;
  // This still reads the outlines of the previous layout, with the tab offset in them, so it must
  // come before the loop that rebuilds them.
  int right = LastTabRight();
  if (right >= 0 && right - m_nTabOffset >= 0) {
    // Raise the offset so that the last tab does not end left of the footer.
    const int end = right;
    // When space is free on the right and tabs are scrolled off on the left, the row of tabs moves
    // right by the gap, but not past offset 0: a gap of 50 turns -80 into -30, and -20 into 0.
    if (end < m_rcFooter.right && m_nTabOffset < 0) {
      m_nTabOffset += m_rcFooter.right - end;
      if (m_nTabOffset > 0) m_nTabOffset = 0;
    }
  }
  int a = m_nTabStart + m_nTabOffset;
  for (int i = 0; i < m_Views.Count; ++i) {
    CGridView* view = m_Views[i];
    const int text = TextWidth(m_hFooterFont, view->name);
    const int w = text + text / 6;
    view->textWidth = text;
    POINT* p = view->tabOutline;
    // The tab is a trapezoid in footer coordinates, wide at the top and narrower at the bottom,
    // with slopes b / 2 across. The fifth point repeats the first to close the outline; the region
    // needs just four.
    p[0] = {a, 0};
    p[1] = {a + b / 2, b};
    p[2] = {a + b / 2 + w, b};
    p[3] = {a + b + w, 0};
    p[4] = p[0];
    // Regions are GDI objects owned by the view, and each layout creates new ones.
    if (view->tabRegion) ::DeleteObject(view->tabRegion);
    view->tabRegion = ::CreatePolygonRgn(p, 4, ALTERNATE);
    view->tabExtent = w + b;
    // Neighbouring tabs overlap on their slopes: with a footer of 17 and w = 35 the extent is 51,
    // and the next tab starts 51 - 8 = 43 further on.
    a += (w + b) - m_nFooterHeight / 2;
  }
}

// The right end of the last tab in footer coordinates, -1 without tabs.
int CGrid::LastTabRight() const {
  if (!m_Views.Count) return -1;
  const CGridView* last = m_Views[m_Views.Count - 1];
  return last->tabOutline[3].x;
}

void CGrid::RecreateLineBitmap() {
  // One bitmap serves the header, a row and the footer in turn, so it takes the greatest of the
  // three heights.
  int height = m_nHeaderHeight;
  if (m_nRowHeight > height) height = m_nRowHeight;
  if (m_nFooterHeight > height) height = m_nFooterHeight;
  if (m_hLineBitmap && m_nLineWidth == m_rcClient.right && m_nLineHeight == height) return;
  if (m_hLineBitmap) ::DeleteObject(m_hLineBitmap);
  // Without a DC the bitmap stays null, and the test above then lets the next layout try again
  // even at the same size.
  m_hLineBitmap = m_hDC ? ::CreateCompatibleBitmap(m_hDC, m_rcClient.right, height) : nullptr;
  m_nLineWidth = m_rcClient.right;
  m_nLineHeight = height;
  if (m_hMemDC && m_hLineBitmap) ::SelectObject(m_hMemDC, m_hLineBitmap);
}

void CGrid::RebuildTools() {
  if (!m_hWnd) return;
  // The old tools go first, since their rectangles and column numbers may no longer match the
  // view.
  DeleteTools();
  CGridView* view = ActiveView();
  if (s_hHeaderTooltip && m_Views.Count && view) {
    for (int i = 0; i < view->columns.Count; ++i) {
      const CGridColumn* column = view->columns[i];
      TOOLINFOA tool = {};
      tool.cbSize = TTTOOLINFOA_V2_SIZE;
      tool.hwnd = m_hWnd;
      // The tool's id is the column's index in the active view, so the tools must be rebuilt when
      // the columns change.
      tool.uId = i;
      tool.rect = {column->x + 2, m_rcHeader.top, column->x + column->width - 2, m_rcHeader.bottom};
      // The text is asked for when the tip is about to show, so a changed header text needs no new
      // tool.
      tool.lpszText = LPSTR_TEXTCALLBACKA;
      ::SendMessageA(s_hHeaderTooltip, TTM_ADDTOOLA, 0, (LPARAM)&tool);
    }
  }
  if (s_hCellTooltip) {
    // The tool starts without a cell: the next mouse move records one.
    m_nTipRow = m_nTipColumn = -1;
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // Mouse messages over the tip are passed on to the grid beneath it.
    tool.uFlags = TTF_TRANSPARENT;
    tool.hwnd = m_hWnd;
    tool.uId = 0;
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(s_hCellTooltip, TTM_ADDTOOLA, 0, (LPARAM)&tool);
  }
}

void CGrid::UpdateScrollRange() {
  if (!m_hWnd) return;
  CGridView* view = ActiveView();
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The maximum is the row count, not the last index, because the page includes the partly visible
  // row. The bar then ends at 20 - 10 + 1 = 11 for 20 rows with 10 visible, the same last top that
  // RecalcLayout and SetTopKeepingOffset use.
  info.nMax = (m_Views.Count && view && view->columns.Count) ? m_Items.Count : 0;
  info.nPage = m_nVisibleRows;
  ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CGrid::UpdateScrollPosition() {
  if (!m_hWnd) return;
  // After scrolling another cell lies under the mouse; rebuilding the tools also clears the
  // recorded tip cell.
  RebuildTools();
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS | SIF_DISABLENOSCROLL;
  info.nPos = m_nTop;
  ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CGrid::SetTopKeepingOffset(int offset) {
  // The focus may sit no lower than the last whole row: with 10 visible, an offset of 12 becomes
  // 8, and focus 15 puts the top at 7 if there are enough rows.
  if (offset > m_nVisibleRows - 2) offset = m_nVisibleRows - 2;
  if (offset < 0) offset = 0;
  int top = m_nFocus - offset;
  const int last = m_Items.Count - m_nVisibleRows + 1;
  if (top > last) top = last;
  m_nTop = top < 0 ? 0 : top;
}

// --- Appearance.

void CGrid::SetUnitColor(COLORREF color) {
  if (color == m_crUnits) return;
  m_crUnits = color;
  RedrawHeader();
}

void CGrid::SetShowUnits(BOOL show) {
  // The value is reduced to 0 or 1 so that another nonzero value is not taken for a change.
  show = show ? 1 : 0;
  if (show == m_bShowUnits) return;
  m_bShowUnits = show;
  // The units line changes the header height and with it the row area and the visible rows, so the
  // layout comes before the repainting.
  RecalcLayout();
  RedrawHeader();
  UpdateScrollPosition();
  RedrawRows();
}

BOOL CGrid::SetLines(int& style, COLORREF& color, HPEN& pen, int penStyle, COLORREF newColor) {
  if (penStyle == style && newColor == color) return TRUE;
  // An unusual style is only traced and is used all the same.
  if (penStyle != PS_SOLID && penStyle != kNoLines) TRACE_E("Podezrely parametr: style = " << penStyle);
  // The new pen is created before the old one is deleted, so on failure the grid keeps its pen,
  // style and colour.
  HPEN created = ::CreatePen(penStyle, 1, newColor);
  if (!created) return FALSE;
  if (pen) ::DeleteObject(pen);
  pen = created;
  style = penStyle;
  color = newColor;
  if (m_hWnd && ::IsWindowVisible(m_hWnd)) {
    RecalcLayout();
    RedrawRows();
  } else {
    // A hidden or not yet created window needs no full layout here, but its row height must
    // already follow the line style.
    UpdateRowHeight();
  }
  return TRUE;
}

BOOL CGrid::SetHorizontalLines(int penStyle, COLORREF color) {
  return SetLines(m_nHorzLineStyle, m_crHorzLine, m_hHorzPen, penStyle, color);
}

BOOL CGrid::SetVerticalLines(int penStyle, COLORREF color) {
  return SetLines(m_nVertLineStyle, m_crVertLine, m_hVertPen, penStyle, color);
}

void CGrid::SetHeaderFont(HFONT font) {
  // A null font returns the header to the grid's common font.
  m_hHeaderFont = font ? font : m_hFont;
  RecalcLayout();
}

void CGrid::SetRowFont(HFONT font) {
  m_hRowFont = font ? font : m_hFont;
  RecalcLayout();
}

void CGrid::SetFooterFont(HFONT font) {
  m_hFooterFont = font ? font : m_hFont;
  RecalcLayout();
}

void CGrid::SetTooltipFont(HFONT font) {
  s_hTooltipFont = font;
  // The font changes at once for the header tips of all grids; the window is not told to redraw.
  if (s_hHeaderTooltip) ::SendMessageA(s_hHeaderTooltip, WM_SETFONT, (WPARAM)font, FALSE);
}
