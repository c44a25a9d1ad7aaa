// The grid's cells as the rows show them (owner colours, themed selection,
// mark-up text, cell buttons with their glyphs), the themed header pieces,
// the column item of the chooser and the drag window, and the thin frame
// of a themed grid.
#include "Grid.h"

#include "gdi.h"
#include "themeapi.h"
#include "trace.h"

namespace {

// Theme parts and states of the classes the grid draws with.
const int kListItem = 1, kListSelected = 3, kListSelectedNotFocus = 5, kListHotSelected = 6;
const int kPushButton = 1, kPushNormal = 1, kPushHot = 2;
const int kHeaderSortArrow = 4, kSortedUp = 1, kSortedDown = 2;

// The brush lives for this one fill. Deleting it here keeps a repaint of many cells from using up
// GDI handles.
void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// SelectClipRgn works with a copy of the region, so the region can be deleted at once. The clip
// itself stays on the DC until the caller clears it with a null region, as the cell painters do
// when they finish.
void ClipTo(HDC dc, const RECT& rect) {
  HRGN region = ::CreateRectRgnIndirect(&rect);
  ::SelectClipRgn(dc, region);
  ::DeleteObject(region);
}

// The glyph of each button kind (kinds 0, 1, 2; any other kind: glyph 0).
int GlyphOfKind(int kind) {
  switch (kind) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 4;
    default: return 0;
  }
}

// A cell that shows a number: a number column's, or a text column's whole
// number (a room's number "201"). Its column's floor holds it.
bool ShowsNumber(const CGridColumn* column, const char* text) {
  // Empty text is no number even in a number column, so an empty cell cannot widen its column.
  if (!text[0]) return false;
  if (column->type == GRDT_INT || column->type == GRDT_REAL || column->type == GRDT_TIME) return true;
  if (column->type != GRDT_TEXT) return false;
  // Skips one leading sign: "-15" is tested from the "1". A sign alone fails the next test.
  const char* p = text + (text[0] == '-' || text[0] == '+');
  if (!*p) return false;
  // Digits alone pass here, so in a text column "201" is a number while "2.5" and "20 1" are not.
  for (; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

}  // namespace

// Needs both an active theme and Vista or later. The frame and the cell buttons ask for the active
// theme alone, so they can be themed where the selection and the sort arrow are not.
BOOL CGrid::IsThemed() const { return themeapi::Active() && themeapi::VistaOrLater(); }

// The messages of the look: cursor, frame and the header menu's mark-up items.
BOOL CGrid::OnLookMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SETCURSOR: {
      // Child windows and the non-client parts, such as the scroll bars, keep their own cursors.
      if ((HWND)wParam != m_hWnd || LOWORD(lParam) != HTCLIENT) return FALSE;
      // WM_SETCURSOR carries no position, so it is asked for and turned into the client
      // coordinates that CursorAt() hit-tests.
      POINT p;
      ::GetCursorPos(&p);
      ::ScreenToClient(m_hWnd, &p);
      ::SetCursor(CursorAt(p.x, p.y));
      *result = 1;
      return TRUE;
    }
    case WM_NCPAINT: {
      // The frame below is two one-pixel lines, so it needs a border at least two pixels thick.
      // Otherwise the default painting is left to do it.
      if (!themeapi::Active() || ::GetSystemMetrics(SM_CXEDGE) < 2) return FALSE;
      RECT window;
      ::GetWindowRect(m_hWnd, &window);
      ::InflateRect(&window, -2, -2);
      // The default painting gets the window less its two outer pixels, in screen coordinates as
      // WM_NCPAINT expects. It still paints the scroll bars but leaves the border to the lines
      // drawn below.
      HRGN inner = ::CreateRectRgnIndirect(&window);
      *result = CWnd::WindowProc(WM_NCPAINT, (WPARAM)inner, lParam);
      ::DeleteObject(inner);
      HDC dc = ::GetWindowDC(m_hWnd);
      ::GetWindowRect(m_hWnd, &window);
      // A window DC has its origin at the window's own corner, so the screen rectangle is moved to
      // 0, 0.
      RECT outer = {0, 0, window.right - window.left, window.bottom - window.top};
      // System colour brushes belong to Windows and are not deleted here, unlike the region above.
      HBRUSH shadow = ::GetSysColorBrush(COLOR_3DDKSHADOW), face = ::GetSysColorBrush(COLOR_WINDOW);
      ::FrameRect(dc, &outer, shadow);
      ::InflateRect(&outer, -1, -1);
      ::FrameRect(dc, &outer, face);
      ::ReleaseDC(m_hWnd, dc);
      return TRUE;
    }
    case WM_DRAWITEM: {
      DRAWITEMSTRUCT* item = (DRAWITEMSTRUCT*)lParam;
      if (!m_pMarkup || !item || item->CtlType != ODT_MENU) return FALSE;
      // For a menu item this field holds the menu's handle. It is set to the header menu before
      // the mark-up code draws.
      item->hwndItem = (HWND)m_hHeaderMenu;
      FlexWriteDrawItem(item, m_pMarkup);
      *result = 1;
      return TRUE;
    }
    case WM_MEASUREITEM: {
      MEASUREITEMSTRUCT* item = (MEASUREITEMSTRUCT*)lParam;
      if (!m_pMarkup || !item || item->CtlType != ODT_MENU) return FALSE;
      // The width follows the system's menu height: with a height of 20 the item is 80 wide and 20
      // high.
      item->itemWidth = 4 * ::GetSystemMetrics(SM_CYMENU);
      item->itemHeight = ::GetSystemMetrics(SM_CYMENU);
      *result = 1;
      return TRUE;
    }
  }
  (void)wParam;
  return FALSE;
}

// --- Header pieces.

// A faint line: the one-pixel bitmap blended at alpha 20 of 255.
void CGrid::PaintHeaderSeparator(HDC dc, int x, int y, int height) {
  if (!m_hSeparator || height <= 0) return;
  HDC source = ::CreateCompatibleDC(dc);
  // The single source pixel is stretched to the full height. The old bitmap goes back before the
  // DC is deleted, and the separator bitmap stays the grid's.
  HGDIOBJ old = ::SelectObject(source, m_hSeparator);
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, 20, 0};
  ::GdiAlphaBlend(dc, x, y, 1, height, source, 0, 0, 1, 1, blend);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

// Themed, the arrow is a strip five pixels high from y across the area's width, and x plays no
// part. Otherwise it is an image placed from the column's right end. An unsorted column, or one of
// 20 pixels or less, gets no arrow.
void CGrid::PaintSortArrow(HDC dc, CGridColumn* column, int x, int y, const RECT& area) {
  if (column->sortOrder == GRDSORT_NONE || column->width <= 20) return;
  const bool up = column->sortOrder == GRDSORT_ASCENDING;
  if (IsThemed()) {
    themeapi::HTHEME theme = themeapi::Open(m_hWnd, L"HEADER");
    if (theme) {
      RECT strip = {area.left, y, area.right, y + 5};
      themeapi::DrawBackground(theme, dc, kHeaderSortArrow, up ? kSortedUp : kSortedDown, &strip);
      themeapi::Close(theme);
    }
    // Returns even when the theme did not open, so a themed grid does not fall back to the image
    // list.
    return;
  }
  // Image 0 is the ascending arrow, image 1 the descending one. With x 50, a width of 100 and a
  // header 20 high, it is drawn at 137, six pixels below y.
  if (m_hSortImages)
    ImageList_Draw(m_hSortImages, up ? 0 : 1, dc, x + column->width - 13, y + (m_nHeaderHeight - 8) / 2,
                   ILD_TRANSPARENT);
}

// Mark-up text with its first colour set to color for this call.
void CGrid::DrawMarkup(HDC dc, const char* text, RECT* rect, COLORREF color) {
  // m_pMarkup is shared by the rows and the header menu, so the colour must be put back after the
  // drawing. The caller makes sure that m_pMarkup is set.
  const COLORREF saved = m_pMarkup->Color1;
  m_pMarkup->Color1 = color;
  FlexWriteDrawText(dc, text, -1, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, 0, m_pMarkup);
  m_pMarkup->Color1 = saved;
}

// --- Cells.

// One glyph of a monochrome strip: black pixels take the DC's brush, white
// pixels leave the target as it is (PSDPxax).
void CGrid::PaintBitmapTransparent(HDC dc, const RECT* rect, HBITMAP bitmap, int glyphWidth, int index) {
  BITMAP info = {};
  if (!bitmap || !::GetObjectA(bitmap, sizeof(info), &info)) {
    TRACE_E("CGrid::PaintBitmapTransparent() GetObject() failed!");
    return;
  }
  HDC source = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(source, bitmap);
  // A monochrome source takes the target's text colour for its 0 bits and the background colour
  // for its 1 bits. Black and white make it a pure mask for the raster operation; both old colours
  // are restored afterwards.
  const COLORREF back = ::SetBkColor(dc, RGB(255, 255, 255)), text = ::SetTextColor(dc, RGB(0, 0, 0));
  // Centres the glyph in the rectangle: a face 19 wide and a glyph 7 wide leave 6 pixels on the
  // left.
  const int x = rect->left + (rect->right - rect->left - glyphWidth) / 2;
  const int y = rect->top + (rect->bottom - rect->top - info.bmHeight) / 2;
  ::BitBlt(dc, x, y, glyphWidth, info.bmHeight, source, glyphWidth * index, 0, 0xB8074A);
  ::SetBkColor(dc, back);
  ::SetTextColor(dc, text);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

void CGrid::PaintCellButton(HDC dc, int row, const RECT& face) {
  themeapi::HTHEME theme = themeapi::Active() ? themeapi::Open(m_hWnd, L"BUTTON") : nullptr;
  if (theme) {
    RECT larger = face;
    ::InflateRect(&larger, 1, 1);
    // The hot look marks the focused row of a grid that has the focus; the mouse position plays no
    // part.
    themeapi::DrawBackground(theme, dc, kPushButton, m_bHasFocus && row == m_nFocus ? kPushHot : kPushNormal,
                             &larger);
    themeapi::Close(theme);
  } else {
    // DrawFrameControl takes a rectangle it may change, so it gets a copy.
    RECT button = face;
    ::DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
}

void CGrid::PaintCellText(HDC dc, int row, CGridColumn* column, const RECT& area, int filled, BOOL plain) {
  structGridItemInfo& info = m_PaintNotify.item;
  // Works on the record that PaintRowCell() has just filled through the owner, so it must run
  // after that notification and before the next cell is read.
  info.FormatText();
  // The owner may have filled the whole buffer. The closing zero keeps the length calls below
  // inside it.
  m_PaintText[GRID_TEXT_SIZE - 1] = 0;
  // The font must be in the DC before the text is measured, since the widths below depend on it.
  HGDIOBJ oldFont = ::SelectObject(dc, info.bold && !plain ? m_hBoldFont : m_hRowFont);
  const bool button = !plain && (column->flags & GRDCF_BUTTON) && (column->flags & GRDCF_SHOWBUTTON);
  // The room kept free at the right for the button: 22 pixels for a row 20 high.
  const int b = button ? m_nRowHeight + 2 : 0;
  const bool markup = (column->flags & GRDCF_MARKUP) && m_pMarkup;
  int width = 0;
  if (markup) {
    width = FlexWriteGetTextWidth(dc, m_PaintText, m_pMarkup);
  } else {
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, m_PaintText, lstrlenA(m_PaintText), &size);
    width = size.cx;
  }
  // The cell tooltip compares against the same CellTextRoom(), so the text cut here and the text
  // the tooltip offers stay in step.
  const bool overflow = width > CellTextRoom(column, plain);
  // A number wider than any measured in its column (a value changed since):
  // the columns are laid out again at the next paint.
  int& measured = column->type == GRDT_TEXT ? column->numberTextWidth : column->contentWidth;
  if (ShowsNumber(column, m_PaintText) && CellWidthNeeded(column, width) > measured) {
    // The stored width only grows here, so the repaint asked for below finds the number within it
    // and does not ask again.
    measured = CellWidthNeeded(column, width);
    m_bContentsChanged = TRUE;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  int x = area.left;
  // With a filled width of 99, no button and a text 40 wide, the text starts 29 pixels into the
  // area. Text wider than the room starts left of the area, and the clip below cuts it.
  if (column->alignment == GRDA_CENTER) x = (filled - b - width) / 2 + area.left;
  else if (column->alignment == GRDA_RIGHT) x = area.right - b - width;
  const int y = (m_nRowHeight - m_nTextHeight) / 2;
  if (overflow) ClipTo(dc, RECT{area.left, 0, area.right - b + 2, area.bottom});
  if (markup) {
    RECT rect = {x, y, area.right - b, y + m_nRowHeight};
    DrawMarkup(dc, m_PaintText, &rect, info.textColor);
  } else {
    ::TextOutA(dc, x, y, m_PaintText, lstrlenA(m_PaintText));
  }
  if (button) {
    // The clip set for the text ends before the button, so it is widened before the button is
    // drawn.
    if (overflow) ClipTo(dc, RECT{area.left, 0, area.right + 2, area.bottom});
    RECT face = {area.right - m_nRowHeight + 3, 1, area.right + 2, area.bottom - 1};
    PaintCellButton(dc, row, face);
    HBRUSH ink = ::CreateSolidBrush(::GetSysColor(m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // The raster operation of the glyph paints with the DC's brush, so the ink must be selected
    // before the call. It is grey in a disabled grid.
    HGDIOBJ oldBrush = ::SelectObject(dc, ink);
    PaintBitmapTransparent(dc, &face, m_hGlyphs, 7, GlyphOfKind(column->buttonKind));
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(ink);
  }
  ::SelectClipRgn(dc, nullptr);
  ::SelectObject(dc, oldFont);
}

void CGrid::PrepareCellRead(structGridItemInfo& info, int row, CGridColumn* column, char* text) {
  // The record starts afresh, so nothing of the cell read before shows through. It keeps the
  // pointer to the buffer, which must hold GRID_TEXT_SIZE characters and outlive the notification.
  // The paint and the tooltip both read cells this way.
  info = structGridItemInfo();
  info.request = GRDR_READ;
  info.userData = m_Items.Items[row].userData;
  info.column = column;
  info.text = text;
  info.textSize = GRID_TEXT_SIZE;
  text[0] = 0;
}

// One cell of a row line. plain: the catalogue library's repaint of a
// column (no theme, no button, the row font whatever the owner asks).
void CGrid::PaintRowCell(HDC dc, int row, CGridColumn* column, BOOL plain) {
  // Drawing happens in the row line's own coordinates, with its top at 0. The button's rectangle
  // is kept in client coordinates and needs the row's place in the window.
  const int rowTop = m_rcItems.top + (row - m_nTop) * m_nRowHeight;
  RECT area = {column->x + 2, 0, column->x + column->width - 2, m_nRowHeight};
  if (!plain && (column->flags & GRDCF_BUTTON) && !m_bEditReadOnly) {
    const int left = column->x + column->width - m_nRowHeight;
    column->buttonRect = {left, rowTop + 1, left + m_nRowHeight - 1, rowTop + m_nRowHeight};
  }
  // A column of four pixels or less has no inner room, and nothing of it is painted, not even its
  // background.
  if (area.right - area.left <= 0) return;
  const bool selected = (m_Items.Items[row].flags & GRDIF_SELECTED) != 0;
  const bool themedSelection = !plain && IsThemed() && m_bEnabled && selected;
  structGridItemInfo& info = m_PaintNotify.item;
  PrepareCellRead(info, row, column, m_PaintText);
  const bool highlight = selected && m_bHasFocus && !themedSelection;
  // These are the colours the owner finds in the record. It may change them in the notification
  // below, but the rules after it can override them again.
  info.background = ::GetSysColor(m_bEnabled && highlight ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  info.textColor = !m_bEnabled ? ::GetSysColor(COLOR_GRAYTEXT)
                               : highlight ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : column->textColor;
  SendNotify(&m_PaintNotify.hdr, GRDN_GETITEMINFO, TRUE);
  // A classic selection wins over the owner's colours, so it looks the same on each row. Under a
  // themed selection the owner's colours stay.
  if (!themedSelection && selected && m_bEnabled) {
    info.background = ::GetSysColor(m_bHasFocus ? COLOR_HIGHLIGHT
                                                : (m_nStyle & GRDS_SHOWSELALWAYS) ? COLOR_INACTIVEBORDER : COLOR_WINDOW);
    info.textColor = ::GetSysColor(m_bHasFocus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  }
  const CGridView* view = ActiveView();
  // When the focus is elsewhere, the selected row's cell in the edit column keeps the highlight if
  // the grid and the column have their clipboard flags. The index is tested because no edit column
  // may be set.
  if (!plain && (m_nStyle & GRDS_CLIPBOARD) && !m_bHasFocus && selected && (column->flags & GRDCF_CLIPBOARD) &&
      view && m_nEditColumn >= 0 && m_nEditColumn < view->columns.Count && view->columns[m_nEditColumn] == column) {
    info.background = ::GetSysColor(COLOR_HIGHLIGHT);
    info.textColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  // A disabled grid shows every row alike, whatever the owner set.
  if (!m_bEnabled) {
    info.background = ::GetSysColor(COLOR_BTNFACE);
    info.textColor = ::GetSysColor(COLOR_GRAYTEXT);
  }
  // Leaves the last pixel at the right and bottom to the grid lines: with vertical lines a column
  // 100 wide fills 99.
  const RECT cell = {column->x, 0, column->x + column->width - (m_nVertLineStyle != PS_NULL ? 1 : 0),
                     m_nRowHeight - (m_nHorzLineStyle != PS_NULL ? 1 : 0)};
  FillSolid(dc, cell, info.background);
  if (themedSelection) {
    themeapi::HTHEME theme = themeapi::Open(m_hWnd, L"LISTVIEW");
    if (theme) {
      // The theme item is drawn five pixels wider on both sides and clipped to the cell. Its ends
      // fall outside, so neighbouring cells join into one bar.
      RECT wide = {cell.left - 5, cell.top, cell.right + 5, cell.bottom};
      const int state = !m_bHasFocus ? kListSelectedNotFocus : row == m_nFocus ? kListHotSelected : kListSelected;
      themeapi::DrawBackground(theme, dc, kListItem, state, &wide, &cell);
      themeapi::Close(theme);
    }
  }
  // A cell without a value still has its background and selection, so the row looks whole.
  if (info.noValue) return;
  ::SetTextColor(dc, info.textColor);
  const int filled = cell.right - cell.left;
  switch (column->type) {
    case GRDT_TEXT:
    case GRDT_INT:
    case GRDT_REAL:
    case GRDT_TIME:
      PaintCellText(dc, row, column, area, filled, plain);
      break;
    case GRDT_YESNO:
      // The check image is counted as 11 pixels wide, so a room of 10 or less needs the clip.
      if (area.right - area.left <= 10) ClipTo(dc, area);
      if (m_hCheckImages)
        ImageList_Draw(m_hCheckImages, info.yesNo ? 1 : 0, dc, column->x + (column->width - 1 - 11) / 2,
                       (m_nRowHeight - 11) / 2, ILD_TRANSPARENT);
      ::SelectClipRgn(dc, nullptr);
      break;
    case GRDT_IMAGE:
      // Image -1 stands for no picture; the cell keeps just its background.
      if (info.image == -1 || !column->imageList) break;
      if (area.right - area.left < column->imageWidth) ClipTo(dc, area);
      ImageList_Draw(column->imageList, info.image, dc, area.left + (area.right - area.left - column->imageWidth) / 2,
                     (m_nRowHeight - column->imageHeight) / 2, ILD_TRANSPARENT);
      ::SelectClipRgn(dc, nullptr);
      break;
    default:
      TRACE_E("Zatim neimplementovano");
  }
}
