/*
 * Measures live windows and reports layout faults as lines of text; an empty list means nothing
 * was found. The control checks share one walk over a window's visible direct children and differ
 * in the test they hand to it, with control positions held in screen coordinates. The grid checks
 * instead read columns, rows and fonts from the CGrid object, measure each text against the room
 * its cell leaves, and for cut headers and cells send the grid the messages a tooltip would,
 * comparing its answer with the text. Those messages are sent synchronously, so the grid's window
 * must exist and belong to the calling thread.
 */
#include "layoutcheck.h"

#include <commctrl.h>
#include <string.h>

#include "Grid.h"
#include "gdi.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace jobtest {

namespace {

// The name comes back as the class was registered, so the case-sensitive comparisons below match
// "Static" or "Button" only when a control uses exactly that class. A failed call leaves the empty
// string, which matches none of them.
std::string ClassOf(HWND window) {
  char name[64] = "";
  ::GetClassNameA(window, name, sizeof(name));
  return name;
}

// The rectangle is printed as it was measured, in screen coordinates, and a text longer than 127
// characters is shortened.
std::string Describe(HWND control, const RECT& r) {
  char text[128] = "";
  ::GetWindowTextA(control, text, sizeof(text));
  std::ostringstream line;
  line << ClassOf(control) << " " << ::GetDlgCtrlID(control) << " \"" << text << "\" at (" << r.left << ", "
       << r.top << ", " << r.right << ", " << r.bottom << ")";
  return line.str();
}

// Visits direct children only, in z-order from the top, so controls inside a nested page need
// their own call with that page as the window. The check returns an empty string for a control
// that is fine and a reason otherwise. IsWindowVisible also looks at the ancestors, so a hidden
// window yields an empty list however its controls are laid out.
template <typename Check>
std::vector<std::string> EachVisibleControl(HWND window, Check check) {
  std::vector<std::string> found;
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    RECT r;
    ::GetWindowRect(c, &r);
    std::string why = check(c, r);
    if (!why.empty()) found.push_back(Describe(c, r) + ": " + why);
  }
  return found;
}

// The room a text needs in the control's font: one line, or wrapped at width.
SIZE TextSize(HWND control, const char* text, int wrapWidth) {
  HDC dc = ::GetDC(control);
  // A control that uses the system font answers WM_GETFONT with null. Selecting null fails, and
  // the text is then measured in the font a fresh DC already has, which is the system font.
  HGDIOBJ old = ::SelectObject(dc, (HGDIOBJ)::SendMessageA(control, WM_GETFONT, 0, 0));
  RECT r = {0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
  // With DT_CALCRECT nothing is drawn and the rectangle grows to hold the text. When wrapping, it
  // grows downwards, but a single word wider than wrapWidth also widens it, so a caller must
  // compare both sides. A wrapWidth of 0 means one line.
  UINT format = DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  ::DrawTextA(dc, text, -1, &r, format);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

RECT ShownPart(HWND window) {
  RECT shown;
  ::GetWindowRect(window, &shown);
  // Each step clips by one more ancestor, and the walk ends after the first one that is not a
  // child window. Without the WS_CHILD test GetParent would go on from a popup to its owner, which
  // does not clip it. Where nothing is left visible, IntersectRect leaves an empty rectangle and
  // the later steps keep it empty.
  for (HWND p = ::GetParent(window); p; p = (::GetWindowLongA(p, GWL_STYLE) & WS_CHILD) ? ::GetParent(p) : nullptr) {
    RECT client;
    ::GetClientRect(p, &client);
    ::MapWindowPoints(p, nullptr, (POINT*)&client, 2);
    ::IntersectRect(&shown, &shown, &client);
  }
  return shown;
}

std::vector<std::string> ControlsOutOfReach(HWND window) {
  // The shown part starts from the whole window rectangle, so it is cut down to the client area as
  // well; a control lying under the caption, border or scroll bar would otherwise pass.
  RECT shown = ShownPart(window), client;
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, (POINT*)&client, 2);
  ::IntersectRect(&shown, &shown, &client);
  return EachVisibleControl(window, [&](HWND c, const RECT& r) -> std::string {
    // Touching the edge is allowed: with shown.right at 400, a control ending at 400 passes and
    // one ending at 401 is reported.
    if (r.left < shown.left || r.top < shown.top || r.right > shown.right || r.bottom > shown.bottom) {
      std::ostringstream why;
      why << "outside the shown part (" << shown.left << ", " << shown.top << ", " << shown.right << ", "
          << shown.bottom << ")";
      return why.str();
    }
    // A bar without text (a splitter) is thin on purpose.
    char text[2] = "";
    ::GetWindowTextA(c, text, sizeof(text));
    // Two bytes are enough to learn whether there is any text at all.
    const bool bar = ClassOf(c) == "Static" && !text[0];
    if (!bar && (r.right - r.left < 8 || r.bottom - r.top < 8)) return "too small to use";
    return "";
  });
}

std::vector<std::string> CutTexts(HWND window) {
  return EachVisibleControl(window, [](HWND c, const RECT& r) -> std::string {
    char text[256] = "";
    ::GetWindowTextA(c, text, sizeof(text));
    // A control without text has nothing to cut, and classes other than Static and Button fall
    // through to the empty result at the end.
    if (!text[0]) return "";
    const std::string cls = ClassOf(c);
    const LONG style = ::GetWindowLongA(c, GWL_STYLE);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (cls == "Static") {
      const LONG kind = style & SS_TYPEMASK;
      // The other kinds, such as icons, bitmaps and frames, are not measured as labels.
      if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) return "";
      // An end ellipsis keeps a label on one line, so it is measured unwrapped and reported when
      // its text would be shortened.
      const bool wraps = kind != SS_LEFTNOWORDWRAP && (style & SS_ENDELLIPSIS) == 0;
      const SIZE need = TextSize(c, text, wraps ? width : 0);
      if (need.cx > width || need.cy > height) return "the text needs " + std::to_string(need.cx) + " x " +
                                                         std::to_string(need.cy);
      return "";
    }
    if (cls == "Button") {
      const LONG kind = style & BS_TYPEMASK;
      if (kind == BS_GROUPBOX || kind == BS_OWNERDRAW || (style & BS_MULTILINE)) return "";
      const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                       kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
      // A box's mark and its gap; a push button's frame on both sides.
      const int frame = box ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : 6;
      // Only the width counts for a button. A push button whose text is 60 pixels wide needs 66,
      // so it is reported at a width of 65 and passes at 66.
      const SIZE need = TextSize(c, text, 0);
      if (need.cx + frame > width) return "the text needs " + std::to_string(need.cx + frame) + " pixels";
    }
    return "";
  });
}

namespace {

// A control drawn round others: they may lie on it.
bool IsFrame(HWND c) {
  const std::string cls = ClassOf(c);
  const LONG style = ::GetWindowLongA(c, GWL_STYLE);
  // The class must be known before the style bits are read, since the low bits mean different
  // things in each: BS_GROUPBOX and SS_BLACKFRAME have the same value.
  if (cls == "Button") return (style & BS_TYPEMASK) == BS_GROUPBOX;
  if (cls == "SysTabControl32") return true;
  if (cls == "Static") {
    const LONG kind = style & SS_TYPEMASK;
    return kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT || kind == SS_BLACKFRAME ||
           kind == SS_GRAYFRAME || kind == SS_WHITEFRAME || kind == SS_ETCHEDHORZ || kind == SS_ETCHEDVERT ||
           kind == SS_ETCHEDFRAME;
  }
  return false;
}

}  // namespace

std::vector<std::string> OverlappingControls(HWND window) {
  std::vector<std::pair<HWND, RECT>> controls;
  // The walk is used here only to collect the controls; the check finds no fault, so its result is
  // empty and is dropped.
  EachVisibleControl(window, [&](HWND c, const RECT& r) -> std::string {
    if (!IsFrame(c)) controls.push_back({c, r});
    return "";
  });
  // An up-down control sits on its buddy's edge.
  auto buddies = [](HWND a, HWND b) {
    // Either one of the pair may come first in z-order, so both directions are asked.
    return (ClassOf(a) == "msctls_updown32" && (HWND)::SendMessageA(a, UDM_GETBUDDY, 0, 0) == b) ||
           (ClassOf(b) == "msctls_updown32" && (HWND)::SendMessageA(b, UDM_GETBUDDY, 0, 0) == a);
  };
  std::vector<std::string> found;
  // Starting j after i compares each pair once and no control with itself. The list is in z-order,
  // so the first one named lies in front. Controls that merely share an edge do not intersect.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      RECT both;
      if (buddies(controls[i].first, controls[j].first)) continue;
      if (::IntersectRect(&both, &controls[i].second, &controls[j].second))
        found.push_back(Describe(controls[i].first, controls[i].second) + " covers " +
                        Describe(controls[j].first, controls[j].second));
    }
  return found;
}

namespace {

// Unlike the control checks this goes down through all levels, but a hidden child ends its branch,
// so grids on a hidden page are left out.
void CollectGrids(HWND window, std::vector<CGrid*>& grids) {
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    // FromHandlePermanent gives null for a handle without a lasting MFC object in this module's
    // map, and such a grid is skipped. FromHandle would make a temporary CWnd, on which the cast
    // to CGrid would be wrong.
    if (ClassOf(c) == "GridClass")
      if (CGrid* grid = static_cast<CGrid*>(CWnd::FromHandlePermanent(c))) grids.push_back(grid);
    CollectGrids(c, grids);
  }
}

// A text's width in the font; mark-up through the grid's mark-up drawing.
int Width(HWND window, HFONT font, const char* text, structFlexWriteAttr* markup) {
  HDC dc = ::GetDC(window);
  HGDIOBJ old = ::SelectObject(dc, font);
  int width = 0;
  // A null markup chooses plain measuring, where mark-up codes would count as visible characters.
  if (markup) {
    width = FlexWriteGetTextWidth(dc, text, markup);
  } else {
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    width = size.cx;
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  return width;
}

bool IsNumber(const CGridColumn* column) {
  return column->type == GRDT_INT || column->type == GRDT_REAL || column->type == GRDT_TIME;
}

// A text of digits alone, with an optional sign: a number in a text column.
bool IsWholeNumber(const char* text) {
  // The comparison adds 1 to step over a sign. A sign alone or an empty text is no number, and
  // neither is "3,5", because a separator is not a digit.
  const char* p = text + (text[0] == '-' || text[0] == '+');
  if (!*p) return false;
  for (; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

std::string ColumnName(const CGrid& grid, const CGridColumn* column) {
  return "grid " + std::to_string(grid.m_nControlId) + " column " + std::to_string(column->id) + " \"" +
         (column->header ? column->header : "") + "\"";
}

// Carries the grid into the enumeration callback and the tooltip window out of it, through the
// single LPARAM.
struct TooltipSearch {
  HWND grid, found;
};

// A callback of the system: stdcall, which a lambda is not on 32-bit builds.
BOOL CALLBACK FindHeaderTooltip(HWND w, LPARAM p) {
  TooltipSearch& s = *reinterpret_cast<TooltipSearch*>(p);
  if (ClassOf(w) != TOOLTIPS_CLASSA) return TRUE;
  const int count = (int)::SendMessageA(w, TTM_GETTOOLCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    TOOLINFOA tool = {};
    // The V2 size leaves out the last member of the structure; older common controls reject the
    // full size, and no tool would then be found.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    if (::SendMessageA(w, TTM_ENUMTOOLSA, i, (LPARAM)&tool) && tool.hwnd == s.grid &&
        !(tool.uFlags & TTF_TRANSPARENT)) {
      s.found = w;
      // FALSE ends the enumeration, so the first match stands.
      return FALSE;
    }
  }
  return TRUE;
}

// The grid's header tooltip: the tooltip of this thread with a tool of the
// grid that is not the cell tooltip's (a transparent one). Found by its
// tools, as a grid of another module has its own tooltip windows.
HWND HeaderTooltipOf(HWND grid) {
  TooltipSearch search = {grid, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), FindHeaderTooltip, (LPARAM)&search);
  return search.found;
}

// The pixels a cell's text has: a cell paints it 2 pixels inside each edge,
// a shown cell button to its right.
int TextRoom(const CGrid& grid, const CGridColumn* column) {
  // The button takes room only when both flags are set. With a row height of 18, a column 100 wide
  // has 96 pixels for text, or 76 beside a button.
  const bool button = (column->flags & GRDCF_BUTTON) && (column->flags & GRDCF_SHOWBUTTON);
  return column->width - 4 - (button ? grid.m_nRowHeight + 2 : 0);
}

std::string CellName(const CGrid& grid, const CGridColumn* column, int row, const char* text) {
  return ColumnName(grid, column) + " row " + std::to_string(row) + " \"" + text + "\"";
}

}  // namespace

std::vector<CGrid*> GridsOf(HWND window) {
  std::vector<CGrid*> grids;
  CollectGrids(window, grids);
  return grids;
}

std::vector<std::string> CutNumbers(CGrid& grid) {
  std::vector<std::string> found;
  const CGridView* view = grid.ActiveView();
  RECT client;
  ::GetClientRect(grid.m_hWnd, &client);
  // Without an active view the loop does not run and the result is empty.
  for (int i = 0; view && i < view->columns.Count; ++i) {
    CGridColumn* column = view->columns[i];
    const bool text = column->type == GRDT_TEXT;
    if (!IsNumber(column) && !text) continue;
    const std::string name = ColumnName(grid, column);
    // Text columns may run past the edge; a number column at x 380 and 50 wide ends at 430 and is
    // reported in a client area 400 wide.
    if (!text && column->x + column->width > client.right)
      found.push_back(name + " ends at " + std::to_string(column->x + column->width) + ", past the grid's " +
                      std::to_string(client.right));
    const int room = TextRoom(grid, column);
    structGridNotify record = {};
    char cell[GRID_TEXT_SIZE];
    for (int row = 0; row < grid.GetItemCount(); ++row) {
      grid.ReadCellText(record, row, column, cell);
      // Words in a text column are passed over here, even when cut.
      if (record.item.noValue || !cell[0] || (text && !IsWholeNumber(cell))) continue;
      // ReadCellText leaves the cell's attributes in the record, so a bold cell is measured in the
      // wider bold font it is painted with.
      const int width = Width(grid.m_hWnd, record.item.bold ? grid.m_hBoldFont : grid.m_hRowFont, cell,
                              (column->flags & GRDCF_MARKUP) ? grid.m_pMarkup : nullptr);
      if (width > room)
        found.push_back(CellName(grid, column, row, cell) + " needs " + std::to_string(width) + " pixels, has " +
                        std::to_string(room));
    }
  }
  return found;
}

std::vector<std::string> CutHeadersWithoutTooltip(CGrid& grid) {
  std::vector<std::string> found;
  const CGridView* view = grid.ActiveView();
  for (int i = 0; view && i < view->columns.Count; ++i) {
    const CGridColumn* column = view->columns[i];
    if (!column->header) continue;
    const bool markup = (column->flags2 & GRDCF2_MARKUP) != 0;
    // The need is the wider of the header and, when the grid shows its units line, the unit's name
    // below it.
    int need = Width(grid.m_hWnd, grid.m_hHeaderFont, column->header, markup ? grid.m_pMarkup : nullptr);
    if (const CGridPhysicalUnit* unit = column->DisplayedUnit())
      if (grid.m_bUnitsLine)
        need = std::max(need, Width(grid.m_hWnd, grid.m_hHeaderFont, unit->name,
                                    (unit->flags & GRDU_MARKUP) ? grid.m_pMarkup : nullptr));
    // The header cell's text lies 2 pixels inside each edge; the classic sort
    // arrow takes 16 more.
    const int room = column->width - 4 - (!grid.IsThemed() && column->sortOrder != GRDSORT_NONE ? 16 : 0);
    // A classic sorted column 80 wide leaves 80 - 4 - 16 = 60 pixels, so a header needing 61 goes
    // on to the tooltip check.
    if (need <= room) continue;
    char plain[GRID_TEXT_SIZE];
    // The tooltip is searched for readable text, so mark-up is translated first; the raw codes
    // would not be found in it.
    if (markup) TranslateFlexToLatin(column->header, plain, sizeof(plain));
    else lstrcpynA(plain, column->header, sizeof(plain));
    // The tooltip as the grid answers the header tooltip's request.
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = HeaderTooltipOf(grid.m_hWnd);
    info.hdr.idFrom = (UINT_PTR)i;
    info.hdr.code = TTN_NEEDTEXTA;
    ::SendMessageA(grid.m_hWnd, WM_NOTIFY, 0, (LPARAM)&info);
    // An unanswered request leaves the pointer null, and LPSTR_TEXTCALLBACKA is a marker rather
    // than an address, so both are ruled out before the text is copied.
    const std::string tip = info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKA ? info.lpszText : "";
    // The tooltip may hold more than the header, so containing it is enough.
    if (tip.find(plain) == std::string::npos)
      found.push_back(ColumnName(grid, column) + " needs " + std::to_string(need) + " pixels, has " +
                      std::to_string(room) + ", and its tooltip \"" + tip + "\" lacks \"" + plain + "\"");
  }
  return found;
}

std::vector<std::string> CutCellsWithoutTooltip(CGrid& grid) {
  std::vector<std::string> found;
  const CGridView* view = grid.ActiveView();
  structGridNotify record = {};
  char text[GRID_TEXT_SIZE];
  for (int i = 0; view && i < view->columns.Count; ++i) {
    CGridColumn* column = view->columns[i];
    if (column->type == GRDT_YESNO || column->type == GRDT_IMAGE || (column->flags & GRDCF_MARKUP)) continue;
    // Starts at the first row in view, because the cell is reached by a mouse position and rows
    // scrolled away have none.
    for (int row = grid.m_nTop; row < grid.GetItemCount(); ++row) {
      // With the items starting at 40, rows 18 high and row 10 on top, row 12 starts at 40 + 2 *
      // 18 = 76.
      const int top = grid.m_rcItems.top + (row - grid.m_nTop) * grid.m_nRowHeight;
      // Rows below a partly visible one lie lower still, so the loop can end here.
      if (top + grid.m_nRowHeight > grid.m_rcItems.bottom) break;
      grid.ReadCellText(record, row, column, text);
      if (record.item.noValue || !text[0]) continue;
      const int width = Width(grid.m_hWnd, record.item.bold ? grid.m_hBoldFont : grid.m_hRowFont, text, nullptr);
      if (width <= TextRoom(grid, column)) continue;
      // The mouse over the cell, then the tooltip's request for its text.
      const int x = column->x + std::min(column->width / 2, 5), y = top + grid.m_nRowHeight / 2;
      ::SendMessageA(grid.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
      // The request itself names no row or column, so the mouse move has to come first to tell the
      // grid which cell is meant.
      NMTTDISPINFOA info = {};
      info.hdr.hwndFrom = CGrid::s_hCellTooltip;
      info.hdr.code = TTN_NEEDTEXTA;
      ::SendMessageA(grid.m_hWnd, WM_NOTIFY, 0, (LPARAM)&info);
      const std::string tip = info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKA ? info.lpszText : "";
      // Unlike a header's, a cell's tooltip must equal the text exactly.
      if (tip != text)
        found.push_back(CellName(grid, column, row, text) + " needs " + std::to_string(width) + " pixels, has " +
                        std::to_string(TextRoom(grid, column)) + ", and its tooltip is \"" + tip + "\"");
    }
  }
  return found;
}

}  // namespace jobtest
