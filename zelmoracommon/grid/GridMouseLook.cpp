// What the mouse finds without pressing: the resize cursor over a column
// edge that may move, and the cell tooltip that shows a cut text whole,
// laid over its cell and as high as its letters need.
#include "Grid.h"

#include <algorithm>

#include "themeapi.h"

BOOL CGrid::GetResizeRange(int index, int* lowest, int* highest) const {
  const CGridView* view = ActiveView();
  if (!view || index < 0 || index >= view->columns.Count - 1) return FALSE;
  const CGridColumn* column = view->columns[index];
  if (!(column->flags & GRDCF_STRETCH)) return FALSE;
  int stretch = 0;
  bool stretchRight = false;
  for (int i = 0; i < view->columns.Count; ++i)
    if (view->columns[i]->flags & GRDCF_STRETCH) {
      ++stretch;
      stretchRight |= i > index;
    }
  if (stretch < 2 || !stretchRight) return FALSE;
  const CGridColumn* last = view->columns[view->columns.Count - 1];
  int high = last->x + last->width;
  for (int i = index + 1; i < view->columns.Count; ++i) {
    const CGridColumn* c = view->columns[i];
    high -= (c->flags & GRDCF_STRETCH) ? c->minWidth : c->width;
  }
  if (lowest) *lowest = column->x + column->minWidth - 1;
  if (highest) *highest = high - 1;
  return TRUE;
}

HCURSOR CGrid::CursorAt(int x, int y) {
  int index = -1;
  const int code = HitTest(x, y, &index, nullptr);
  if (code == 2 && GetResizeRange(index, nullptr, nullptr)) {
    HCURSOR resize = ::LoadCursorA(s_hInstance, MAKEINTRESOURCEA(10003));
    if (resize) return resize;
  }
  if (code == 4 && (m_nStyle & GRDS_EDITABLE) && IsOverEditText(index, x)) return ::LoadCursorA(nullptr, (LPCSTR)IDC_IBEAM);
  return ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
}

BOOL CGrid::HitTestCell(int x, int y, int* row, int* columnIndex) const {
  int index = -1;
  if (HitTest(x, y, &index, nullptr) != 4) return FALSE;
  const CGridView* view = ActiveView();
  for (int i = 0; view && i < view->columns.Count; ++i) {
    const CGridColumn* c = view->columns[i];
    if (x >= c->x && x < c->x + c->width) {
      *row = index;
      *columnIndex = i;
      return TRUE;
    }
  }
  return FALSE;
}

// Step 4 of the mouse-move handler: a new cell under the cursor becomes the
// cell tooltip's tool, with the cell's text read as a paint reads it.
void CGrid::UpdateCellTooltip(int x, int y) {
  if (m_nMouseMode >= 1 && m_nMouseMode <= 3) return;
  int row = -1, index = -1;
  if (!HitTestCell(x, y, &row, &index)) return;
  if (row == m_nTipRow && index == m_nTipColumn) return;
  CGridColumn* column = ActiveView()->columns[index];
  if (column->flags & GRDCF_MARKUP) return;
  const int top = (row - m_nTop) * m_nRowHeight + m_rcItems.top;
  const RECT cell = {column->x, top, column->x + column->width, top + m_nRowHeight};
  if (cell.left < m_rcItems.left || cell.right > m_rcItems.right || cell.top < m_rcItems.top ||
      cell.bottom > m_rcItems.bottom)
    return;
  m_nTipRow = row;
  m_nTipColumn = index;
  if (s_hCellTooltip) {
    // The one tool moves to the new cell: the old cell's text goes first,
    // so that the move asks for the new one.
    ::SendMessageA(s_hCellTooltip, TTM_POP, 0, 0);
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = m_hWnd;
    tool.uId = 0;
    tool.rect = cell;
    ::SendMessageA(s_hCellTooltip, TTM_NEWTOOLRECTA, 0, (LPARAM)&tool);
  }
  structGridNotify record = {};
  structGridItemInfo& info = record.item;
  PrepareCellRead(info, row, column, m_szTipText);
  SendNotify(&record.hdr, GRDN_GETITEMINFO, TRUE);
  info.FormatText();
  m_szTipText[GRID_TEXT_SIZE - 1] = 0;
  m_hTipFont = info.bold ? m_hBoldFont : m_hRowFont;
}

// A row's height is 4/3 of the text height, less than a tooltip needs for its
// border and its own space around the text: the tooltip is made as high as the
// font's whole height with these (the tooltip draws with the external leading),
// so that no descender (ý, j, ň) is cut.
int CGrid::CellTooltipHeight(HWND tip) const {
  const int kTextMargin = 2;   // the tooltip's space between its edge and its text
  const TEXTMETRICA metrics = TextMetrics(TipFont());
  RECT margin = {};
  ::SendMessageA(tip, TTM_GETMARGIN, 0, (LPARAM)&margin);
  RECT r = {0, 0, 0, metrics.tmHeight + metrics.tmExternalLeading + 2 * kTextMargin + margin.top + margin.bottom};
  ::AdjustWindowRectEx(&r, (DWORD)::GetWindowLongA(tip, GWL_STYLE), FALSE, (DWORD)::GetWindowLongA(tip, GWL_EXSTYLE));
  return std::max<int>(m_nRowHeight, r.bottom - r.top);
}

// TTN_NEEDTEXT and TTN_SHOW of the shared cell tooltip.
LRESULT CGrid::OnCellTooltipNotify(NMHDR* header) {
  const CGridView* view = ActiveView();
  if (!view || m_nTipColumn < 0 || m_nTipColumn >= view->columns.Count || m_nTipRow < 0) return 1;
  const CGridColumn* column = view->columns[m_nTipColumn];
  if (header->code == TTN_NEEDTEXTA && header->idFrom == 0) {
    NMTTDISPINFOA* info = (NMTTDISPINFOA*)header;
    info->hinst = nullptr;
    info->szText[0] = 0;
    info->lpszText = info->szText;
    const bool edited = m_bEditing && m_nEditRow == m_nTipRow && m_nEditColumn == m_nTipColumn;
    if (column->type == GRDT_YESNO || column->type == GRDT_IMAGE || edited) return 1;
    // Only a text the row paints cut.
    if (TextWidth(TipFont(), m_szTipText) <= CellTextRoom(column, FALSE)) return 1;
    info->lpszText = m_szTipText;
    return 1;
  }
  if (header->code == TTN_SHOW) {
    const bool vista = themeapi::VistaOrLater() != FALSE;
    const int w = TextWidth(TipFont(), m_szTipText) + (vista ? 11 : 7);
    // Higher than the row, it stays centred on it, its text over the cell's.
    const int h = CellTooltipHeight(header->hwndFrom);
    const int rowTop = (m_nTipRow - m_nTop) * m_nRowHeight + m_rcItems.top;
    POINT at = {column->x + (vista ? -4 : -1), rowTop - (h - m_nRowHeight) / 2};
    if (column->alignment == GRDA_CENTER) at.x = column->x + 2 + (column->width - w) / 2;
    else if (column->alignment == GRDA_RIGHT) at.x = column->x + column->width - w + (vista ? 3 : 2);
    ::ClientToScreen(m_hWnd, &at);
    ::SendMessageA(header->hwndFrom, WM_SETFONT, (WPARAM)TipFont(), FALSE);
    ::SetWindowPos(header->hwndFrom, HWND_TOPMOST, at.x, at.y, w, h, SWP_NOACTIVATE);
    return 1;
  }
  return 1;
}
