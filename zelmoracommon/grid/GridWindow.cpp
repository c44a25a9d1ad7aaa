// The grid as a window: creation resources, hit test, scrolling and the
// wheel, sheet switching, the sheet-tab strip and the shared tooltips.
#include "Grid.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "themeapi.h"
#include "trace.h"

namespace {

// Side of a square scroll button in the tab strip: the left one covers 0 to 15, the right one 16
// to 31.
const int kTabButton = 16;

HWND CreateTooltip() {
  HWND tip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, CGrid::s_hInstance, nullptr);
  // Topmost, so that a tip is not covered by other windows; moved up without activation, so the
  // focus stays where it is.
  if (tip) ::SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
  return tip;
}

HIMAGELIST LoadImages(int id, int width) {
  // Magenta is the mask colour, so pixels of it are transparent. The bitmap is split into images
  // of the given width.
  HIMAGELIST list = ImageList_LoadBitmap(CGrid::s_hInstance, MAKEINTRESOURCEA(id), width, 0, RGB(255, 0, 255));
  if (!list) TRACE_E("CGrid::OnWMCreate(): ImageList_LoadBitmap() failed");
  return list;
}

HBITMAP LoadGlyphs(int id) {
  HBITMAP bitmap = ::LoadBitmapA(CGrid::s_hInstance, MAKEINTRESOURCEA(id));
  if (!bitmap) TRACE_E("CGrid::OnWMCreate(): LoadBitmap() failed");
  return bitmap;
}

// The images every grid draws with (read only: drawn from, a bitmap selected
// into a DC only while it is drawn), loaded with the first grid of this module
// and freed with the last: loading them took a job window's ten grids about
// 3 ms each.
struct SharedImages {
  int users;
  HIMAGELIST sort, check;
  HBITMAP glyphs, separator;
};
SharedImages g_Images = {};

}  // namespace

// Steps of the creation routine that need the window: images, the shared
// tooltip windows.
void CGrid::CreateWindowResources() {
  // A grid that holds any handle has been counted already; counting it twice would keep the images
  // from being freed.
  if (m_hSortImages || m_hCheckImages || m_hGlyphs || m_hSeparator) return;  // held already
  if (g_Images.users == 0) {
    g_Images.sort = LoadImages(10000, 8);
    g_Images.check = LoadImages(10001, 11);
    g_Images.glyphs = LoadGlyphs(10005);
    g_Images.separator = LoadGlyphs(10006);
    // When nothing loaded, the count stays 0 and the next grid tries again. A partial success is
    // counted, and the missing handles stay null.
    if (!g_Images.sort && !g_Images.check && !g_Images.glyphs && !g_Images.separator) return;
  }
  ++g_Images.users;
  m_hSortImages = g_Images.sort;
  m_hCheckImages = g_Images.check;
  m_hGlyphs = g_Images.glyphs;
  m_hSeparator = g_Images.separator;
}

// The two tooltip windows are static and serve all grids, so only the first call creates them.
void CGrid::CreateSharedTooltips() {
  if (s_hHeaderTooltip) return;
  s_hHeaderTooltip = CreateTooltip();
  s_hCellTooltip = CreateTooltip();
  if (s_hHeaderTooltip && s_hTooltipFont) SetTooltipFont(s_hTooltipFont);
  // Zero delays make the text of a cell appear as soon as the mouse is on it.
  if (s_hCellTooltip) {
    ::SendMessageA(s_hCellTooltip, WM_SETFONT, (WPARAM)s_hTooltipFont, FALSE);
    ::SendMessageA(s_hCellTooltip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
    ::SendMessageA(s_hCellTooltip, TTM_SETDELAYTIME, TTDT_RESHOW, 0);
  }
}

void CGrid::ReleaseWindowResources() {
  // The same test as in CreateWindowResources tells whether this grid was counted. A grid without
  // handles skips the decrement, and the last counted one frees the images.
  if ((m_hSortImages || m_hCheckImages || m_hGlyphs || m_hSeparator) && --g_Images.users == 0) {
    if (g_Images.sort) ImageList_Destroy(g_Images.sort);
    if (g_Images.check) ImageList_Destroy(g_Images.check);
    if (g_Images.glyphs) ::DeleteObject(g_Images.glyphs);
    if (g_Images.separator) ::DeleteObject(g_Images.separator);
    g_Images = {};
  }
  if (m_hMemDC) ::DeleteDC(m_hMemDC);
  // Clearing the handles makes a second call harmless, as it finds nothing to release or count
  // down.
  m_hSortImages = m_hCheckImages = nullptr;
  m_hGlyphs = m_hSeparator = nullptr;
  m_hMemDC = nullptr;
}

// Tells what lies under a point: 1 a column header, 2 a column's right border, 3 the rest of the
// header, 4 a row, 5 the space below the rows, 6 and 7 the tab buttons, 8 a tab, 9 the rest of the
// strip, 0 none of these. The index goes with 1, 2, 4 and 8.
int CGrid::HitTest(int x, int y, int* index, int* flags) const {
  if (index) *index = -1;
  if (flags) *flags = 0;
  const CGridView* view = ActiveView();
  if (y >= m_rcHeader.top && y < m_rcHeader.bottom && x >= m_rcHeader.left && x < m_rcClient.right) {
    if (!m_Views.Count || !view) return 3;
    for (int i = 0; i < view->columns.Count; ++i) {
      const CGridColumn* c = view->columns[i];
      // For a column at x 100 with width 80, 100 to 176 is the header and 177 to 181 the border
      // zone. Columns are tested from the first on, so this zone wins over the first pixels of a
      // next column starting at 180.
      if (x >= c->x && x <= c->x + c->width - 4) return *index = i, 1;
      if (x >= c->x + c->width - 3 && x <= c->x + c->width + 1) return *index = i, 2;
    }
    return 3;
  }
  POINT p = {x, y};
  if (::PtInRect(&m_rcItems, p)) {
    // With the rows starting at y 20, a row height of 18 and top row 5, y 60 gives 40 / 18 = 2 and
    // so row 7.
    const int row = (y - m_rcItems.top) / m_nRowHeight + m_nTop;
    if (row >= m_Items.Count) return 5;
    *index = row;
    if (flags) {
      // Marks the outer half rows of the area: 1 at its top edge, 2 at its bottom edge. With a
      // height of 18 these are the first and last 9 pixels or so.
      if (y < m_rcItems.top + m_nRowHeight / 2) *flags = 1;
      else if (y > m_rcItems.bottom - m_nRowHeight / 2) *flags = 2;
    }
    return 4;
  }
  if ((m_nStyle & GRDS_VIEWTABS) && ::PtInRect(&m_rcFooter, p)) {
    if (!m_Views.Count) return 9;
    // The tab regions are tested in coordinates that start at the strip's corner.
    const int fx = x - m_rcFooter.left, fy = y - m_rcFooter.top;
    if (fx < kTabButton && fy < kTabButton) return 6;
    if (fx < 2 * kTabButton && fy < kTabButton) return 7;
    const CGridView* active = ActiveView();
    // The active tab is asked first, so it wins wherever its region overlaps a neighbour's.
    if (active && active->tabRegion && ::PtInRegion(active->tabRegion, fx, fy)) return *index = m_nActiveView, 8;
    for (int i = 0; i < m_Views.Count; ++i)
      if (m_Views[i]->tabRegion && ::PtInRegion(m_Views[i]->tabRegion, fx, fy)) return *index = i, 8;
    return 9;
  }
  return 0;
}

BOOL CGrid::SetActiveView(int view) {
  if (view == m_nActiveView) return 1;
  m_ViewNotify.viewIndex = view;
  // The owner's answer is not used: this notice announces the change but cannot stop it.
  SendNotify(&m_ViewNotify.hdr, GRDN_VIEWCHANGING, TRUE);
  // Another sheet shows other cells: the typed text is checked and stored,
  // or, refused, given up.
  if (!CloseCheckedEdit()) EndEditWithoutStoring();
  m_nActiveView = view;
  // Taken before Sort, which may move the focus to another index; SetTopKeepingOffset needs the
  // old distance.
  const int offset = m_nFocus - m_nTop;
  m_nEditColumn = 0;
  if ((m_nStyle & GRDS_EDITABLE) && m_nAnchor >= 0) OpenEditOnFocusRow();
  Sort();
  RecalcLayout();
  RedrawHeader();
  SetTopKeepingOffset(offset);
  UpdateScrollPosition();
  RedrawRows();
  EnsureTabVisible(view);
  if (m_nStyle & GRDS_VIEWTABS) PaintFooter();
  // The columns under a resting mouse have changed, and without a mouse move Windows would not ask
  // for the cursor again.
  if (m_hWnd) ::SendMessageA(m_hWnd, WM_SETCURSOR, (WPARAM)m_hWnd, HTCLIENT);
  // Set again because the owner has had this record in its hands since the first notice.
  m_ViewNotify.viewIndex = view;
  SendNotify(&m_ViewNotify.hdr, GRDN_VIEWCHANGED, FALSE);
  return 1;
}

BOOL CGrid::EnsureVisible(int row, int* scrolled) {
  if (scrolled) *scrolled = 0;
  if (row < 0 || row >= m_Items.Count) {
    TRACE_E("Pristup na neexistujici polozku. Index = " << row);
    return 0;
  }
  int top = m_nTop;
  // Rows m_nTop to m_nTop + m_nVisibleRows - 2 count as visible. With 10 visible rows and top 0,
  // row 12 gives top 4, so that 12 becomes the last of rows 4 to 12.
  if (row < m_nTop) top = row;
  else if (row > m_nTop + m_nVisibleRows - 2) top = row + 2 - m_nVisibleRows;
  if (top == m_nTop) return 1;
  // Positive moves the picture down: going from top 0 to 4 with rows of 18 pixels gives -72, so
  // the rows move up.
  const int dy = (m_nTop - top) * m_nRowHeight;
  m_nTop = top;
  if (m_hWnd) ::ScrollWindow(m_hWnd, 0, dy, &m_rcItems, &m_rcItems);
  UpdateScrollPosition();
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  if (scrolled) *scrolled = 1;
  return 1;
}

void CGrid::RedrawSelection() {
  // With multiple selection any row may be selected; otherwise redrawing the focus row is enough.
  if (m_nStyle & GRDS_MULTISELECT) RedrawRows();
  else RedrawItem(m_nFocus);
}

void CGrid::OnVScroll(int request) {
  // A scroll request discards the wheel movement collected so far, so it cannot add to a later
  // turn.
  m_nWheel = 0;
  if (m_nVisibleRows > m_Items.Count) return;
  // With 100 rows and 10 visible the last top is 91, which shows rows 91 to 99. The page is then
  // 8, one less than the nine rows counted as visible, so one row stays in sight as a link.
  const int last = m_Items.Count - m_nVisibleRows + 1;
  const int page = m_nVisibleRows - 2 > 1 ? m_nVisibleRows - 2 : 1;
  int top = m_nTop;
  switch (request) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK: {
      // The 32-bit tracking position: the message's word ends at 65,535 rows.
      SCROLLINFO info = {};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      if (m_hWnd && ::GetScrollInfo(m_hWnd, SB_VERT, &info)) top = info.nTrackPos;
      break;
    }
    // Other requests, such as the end of a drag, need nothing, because the rows have followed the
    // thumb while it moved.
    default: return;
  }
  if (top > last) top = last;
  if (top < 0) top = 0;
  if (top == m_nTop) return;
  const int dy = (m_nTop - top) * m_nRowHeight;
  m_nTop = top;
  if (m_hWnd) ::ScrollWindow(m_hWnd, 0, dy, &m_rcItems, &m_rcItems);
  UpdateScrollPosition();
  // Paints the uncovered strip at once, so that rows keep up during a quick series of scrolls.
  if (m_hWnd) ::UpdateWindow(m_hWnd);
}

void CGrid::OnMouseWheel(int delta) {
  // Movement left over from the opposite direction is dropped, so that a reversed wheel reacts
  // without first using it up.
  if ((delta < 0) != (m_nWheel < 0) && m_nWheel != 0) m_nWheel = 0;
  // Stays 3 if the system setting cannot be read.
  UINT lines = 3;
  ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  int n = (int)lines;
  if (n > m_nVisibleRows - 1) n = m_nVisibleRows - 1;
  if (n < 1) n = 1;
  // One notch is a delta of 120. Scaling by 1000 keeps the division by n fine enough: 3 lines give
  // a divisor of 40000, so one notch makes 3 steps, while a delta of 30 makes none yet and is
  // collected.
  m_nWheel += delta * 1000;
  int divisor = 120000 / n;
  if (divisor < 1) divisor = 1;
  const int steps = m_nWheel / divisor;
  for (int i = 0; i < abs(steps); ++i) ::SendMessageA(m_hWnd, WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

// --- The sheet-tab strip.

void CGrid::ScrollTabs(int dx) {
  // Region and outline must move together, since HitTest uses the one and EnsureTabVisible the
  // other. m_nTabOffset sums up the moves.
  for (int i = 0; i < m_Views.Count; ++i) {
    CGridView* view = m_Views[i];
    if (view->tabRegion) ::OffsetRgn(view->tabRegion, dx, 0);
    for (POINT& p : view->tabOutline) p.x += dx;
  }
  m_nTabOffset += dx;
}

void CGrid::ScrollTabsLeft() {
  // Moves by 20 pixels or by what is left: an offset of -12 moves by 12 and ends at 0.
  if (m_nTabOffset < 0) ScrollTabs(-m_nTabOffset < 20 ? -m_nTabOffset : 20);
  PaintFooter();
}

void CGrid::ScrollTabsRight() {
  const int end = LastTabRight();
  // With the strip's right edge at 300, a last tab ending at 350 moves by -20 and one ending at
  // 315 only by -15, so no gap opens behind it.
  if (end > m_rcFooter.right) ScrollTabs(end - m_rcFooter.right < 20 ? m_rcFooter.right - end : -20);
  PaintFooter();
}

void CGrid::EnsureTabVisible(int index) {
  if (index < 0 || index >= m_Views.Count) return;
  const CGridView* view = m_Views[index];
  const int left = view->tabOutline[0].x, right = view->tabOutline[3].x;
  // A tab wider than the free space cannot be shown whole, so the strip stays as it is.
  if (right - left > m_rcFooter.right - m_rcFooter.left - m_nTabStart) return;
  if (left < m_nTabStart) ScrollTabs(m_nTabStart - left);
  else if (right > m_rcFooter.right) ScrollTabs(m_rcFooter.right - right);
}

void CGrid::UpdateTabButtons() {
  // States 32 and 48 are left for other code to end. Otherwise a button has its lower value while
  // tabs are hidden on its side or its mouse mode is on: an offset of -20 gives 0, an offset of 0
  // gives 64 outside mode 4.
  if (m_nTabLeftState != 32) m_nTabLeftState = (m_nTabOffset < 0 || m_nMouseMode == 4) ? 0 : 64;
  if (m_nTabRightState != 48)
    m_nTabRightState = (LastTabRight() > m_rcFooter.right || m_nMouseMode == 5) ? 16 : 80;
}

// --- The shared tooltips.

void CGrid::DeleteTools() {
  HWND tips[2] = {s_hHeaderTooltip, s_hCellTooltip};
  for (int t = 0; t < 2; ++t) {
    if (!tips[t]) continue;
    // The static handle can outlive the window it names, so it is tested before any message is
    // sent.
    if (!::IsWindow(tips[t])) {
      TRACE_E((t == 0 ? "CGrid::DeleteTools() DEBUG LOG 1" : "CGrid::DeleteTools() DEBUG LOG 2"));
      continue;
    }
    // The shared tooltip counts the tools of all grids, so this is an upper limit for ids that run
    // from 0. Deleting a tool that does not exist does nothing.
    const int count = (int)::SendMessageA(tips[t], TTM_GETTOOLCOUNT, 0, 0);
    for (int id = 0; id < count; ++id) {
      TOOLINFOA tool = {};
      // The shorter structure size is accepted by older versions of the common controls too, which
      // refuse a newer, longer one.
      tool.cbSize = TTTOOLINFOA_V2_SIZE;
      tool.hwnd = m_hWnd;
      tool.uId = id;
      ::SendMessageA(tips[t], TTM_DELTOOLA, 0, (LPARAM)&tool);
    }
  }
}

void CGrid::RelayToTooltips(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!s_hHeaderTooltip) return;
  // The tooltip does not see the grid's mouse messages by itself, so each is passed on as a MSG;
  // time and position stay zero.
  MSG msg = {m_hWnd, message, wParam, lParam, 0, {}};
  ::SendMessageA(s_hHeaderTooltip, TTM_RELAYEVENT, 0, (LPARAM)&msg);
  if (s_hCellTooltip) ::SendMessageA(s_hCellTooltip, TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

// The messages of this part; FALSE lets the window procedure go on.
BOOL CGrid::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SETCURSOR:
    case WM_NCPAINT:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      return OnLookMessage(message, wParam, lParam, result);
    case WM_SIZE:
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      RecalcLayout();
      *result = 0;
      return TRUE;
    case WM_SETFOCUS:
      m_nWheel = 0;
      // Set before RedrawSelection, so that the rows are painted for the new focus state.
      m_bHasFocus = 1;
      RedrawSelection();
      NotifyHeader(GRDN_SETFOCUS, FALSE);
      return FALSE;
    case WM_KILLFOCUS:
      m_nWheel = 0;
      m_bHasFocus = 0;
      // A grid no longer shown (its dialog is closing) stores without the
      // owner's check: no box about a cell that cannot be seen.
      if (::IsWindowVisible(m_hWnd)) CloseCheckedEdit();
      else CloseEdit();
      RedrawSelection();
      NotifyHeader(GRDN_KILLFOCUS, FALSE);
      return FALSE;
    case WM_ENABLE:
      m_bEnabled = wParam ? 1 : 0;
      RedrawHeader();
      RedrawRows();
      if (m_nStyle & GRDS_VIEWTABS) PaintFooter();
      *result = 0;
      return TRUE;
    case WM_SETREDRAW:
      // When drawing is turned on again, the scroll range catches up with rows changed in the
      // meantime.
      if (wParam == 1) UpdateScrollRange();
      return FALSE;
    case WM_PAINT:
      OnPaint();
      *result = 0;
      return TRUE;
    case WM_MOUSEWHEEL:
      RelayToTooltips(message, wParam, lParam);
      // The cast to short keeps the sign; a turn towards the user is negative.
      OnMouseWheel((short)HIWORD(wParam));
      return FALSE;
    case WM_MOUSEMOVE:
      // The cell's tool first: the tooltip looks for the tool under this
      // very move (a single move onto a cell shows its text).
      UpdateCellTooltip((short)LOWORD(lParam), (short)HIWORD(lParam));
      RelayToTooltips(message, wParam, lParam);
      return FALSE;
    case WM_NOTIFY:
      *result = m_Views.Count ? OnTooltipNotify((NMHDR*)lParam) : 0;
      return TRUE;
  }
  return FALSE;
}

// Header tooltips: the column's long name (after the header's whole text
// when the header is cut), cut to 79 characters.
LRESULT CGrid::OnTooltipNotify(NMHDR* header) {
  if (!header) return 0;
  if (header->hwndFrom == s_hHeaderTooltip && header->code == TTN_NEEDTEXTA) {
    NMTTDISPINFOA* info = (NMTTDISPINFOA*)header;
    // A null instance tells the tooltip that lpszText is a pointer and not a resource id.
    info->hinst = nullptr;
    // At most 79 characters, as the record's own buffer holds.
    HeaderTooltipText((int)header->idFrom, info->szText, sizeof(info->szText));
    if (info->szText[0]) info->lpszText = info->szText;
    return 1;
  }
  return header->hwndFrom == s_hCellTooltip ? OnCellTooltipNotify(header) : 0;
}

// Builds the tip from the description, preceded by the header if the column is too narrow for it.
// A cut "Temp." described as "Outside air" gives "Temp.: Outside air"; equal texts appear once,
// and without a description the header stands alone.
void CGrid::HeaderTooltipText(int columnIndex, char* text, int size) const {
  text[0] = 0;
  const CGridView* view = ActiveView();
  if (!view || columnIndex < 0 || columnIndex >= view->columns.Count || size < 1) return;
  const CGridColumn* column = view->columns[columnIndex];
  const char* name = column->description ? column->description : "";
  std::string tip = name;
  if (column->header && HeaderWidthNeeded(column) > column->width) {
    char plain[GRID_TEXT_SIZE];
    // The tip shows plain text, so a header with mark-up is translated first; this is also the
    // form compared with the description.
    if (column->flags2 & GRDCF2_MARKUP) TranslateFlexToLatin(column->header, plain, sizeof(plain));
    else lstrcpynA(plain, column->header, sizeof(plain));
    if (strcmp(plain, name) != 0) tip = *name ? std::string(plain) + ": " + name : plain;
  }
  // Copies at most size - 1 characters and always ends the text, so a longer tip is cut.
  lstrcpynA(text, tip.c_str(), size);
}
