// The resize zone with its cursor and allowed edges, the header tooltip's
// cut, and the cell tooltip: which cell it records, when it shows a text and
// where it lies, worked from the rules with widths measured here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "gridowner.h"
#include "themeapi.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

class GridTips : public ::testing::Test {
protected:
  void SetUp() override { EnsureGridRegistered(); }
  void TearDown() override { owner.Close(); }

  // Columns of the sheet by (id, width, flags), 30 rows.
  void Open(std::vector<std::tuple<int, int, int>> columns) {
    owner.rows.resize(30);
    for (int i = 0; i < 30; ++i) {
      owner.rows[i].text = "Krátký";
      owner.rows[i].text2 = "Dlouhý text, který se do sloupce nevejde ani náhodou";
    }
    ASSERT_TRUE(owner.Open([&](CGrid& grid) { RegisterTestColumns(grid); },
                           [&, columns](CGrid& grid) {
                             grid.AddView("List", 0);
                             for (const auto& c : columns) {
                               grid.AddViewColumn(0, std::get<0>(c), std::get<1>(c));
                               CGridView* view = grid.ActiveView();
                               view->columns[view->columns.Count - 1]->flags |= std::get<2>(c);
                             }
                           }));
    for (int i = 0; i < 30; ++i) grid().AddItem(owner.Data(i), FALSE, FALSE);
    ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
    grid().RecalcLayout();
  }

  CGrid& grid() { return *owner.grid; }
  CGridColumn* Column(int index) { return grid().ActiveView()->columns[index]; }
  int RowTop(int row) { return grid().m_rcItems.top + (row - grid().m_nTop) * grid().m_nRowHeight; }

  void MoveTo(int x, int y) { ::SendMessageA(grid().m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

  // The cell tooltip's answer to TTN_NEEDTEXT.
  std::string CellTipText() {
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = CGrid::s_hCellTooltip;
    info.hdr.idFrom = 0;
    info.hdr.code = TTN_NEEDTEXTA;
    EXPECT_EQ(1, ::SendMessageA(grid().m_hWnd, WM_NOTIFY, 0, (LPARAM)&info));
    return info.lpszText ? info.lpszText : "";
  }

  CGridOwner owner;
};

TEST_F(GridTips, ResizeRangeAndCursor) {
  const int S = GRDCF_STRETCH;
  Open({{kText, 60, 0}, {kText2, 80, S}, {kNumber, 50, 0}, {kReal, 70, S}, {kYesNo, 40, 0}});
  CGrid& g = grid();
  int low = 0, high = 0;
  // Only a stretch column with a stretch column to its right.
  EXPECT_FALSE(g.GetResizeRange(0, &low, &high));
  EXPECT_FALSE(g.GetResizeRange(3, &low, &high));
  EXPECT_FALSE(g.GetResizeRange(4, &low, &high));
  ASSERT_TRUE(g.GetResizeRange(1, &low, &high));
  const CGridColumn* c1 = Column(1);
  const CGridColumn* last = Column(4);
  EXPECT_EQ(c1->x + c1->minWidth - 1, low);
  EXPECT_EQ(last->x + last->width - Column(2)->width - Column(3)->minWidth - last->width - 1, high);

  // The cursor over the zone of a resizable column, and over one that is not.
  HCURSOR resize = ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(10003));
  ASSERT_NE(nullptr, resize);
  const int y = g.m_nHeaderHeight / 2;
  EXPECT_EQ(resize, g.CursorAt(c1->x + c1->width - 1, y));
  EXPECT_EQ(::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW), g.CursorAt(Column(0)->x + Column(0)->width - 1, y));
  EXPECT_EQ(::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW), g.CursorAt(c1->x + 10, y));
  POINT p = {c1->x + c1->width - 2, y};
  ::ClientToScreen(g.m_hWnd, &p);
  if (::SetCursorPos(p.x, p.y)) {
    EXPECT_EQ(1, ::SendMessageA(g.m_hWnd, WM_SETCURSOR, (WPARAM)g.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(resize, ::GetCursor());
  }
}

TEST_F(GridTips, SingleStretchColumnHasNoResize) {
  Open({{kText, 60, GRDCF_STRETCH}, {kNumber, 50, 0}});
  EXPECT_FALSE(grid().GetResizeRange(0, nullptr, nullptr));
}

TEST_F(GridTips, HeaderTooltipCutsTheLongName) {
  Open({{kText, 60, 0}});
  const std::string name(100, 'x');
  delete[] Column(0)->description;
  Column(0)->description = new char[101];
  lstrcpyA(Column(0)->description, name.c_str());
  NMTTDISPINFOA info = {};
  info.hdr.hwndFrom = CGrid::s_hHeaderTooltip;
  info.hdr.idFrom = 0;
  info.hdr.code = TTN_NEEDTEXTA;
  ::SendMessageA(grid().m_hWnd, WM_NOTIFY, 0, (LPARAM)&info);
  EXPECT_EQ(std::string(79, 'x'), info.lpszText);
  EXPECT_EQ(nullptr, info.hinst);
}

TEST_F(GridTips, CellTooltipShowsOnlyCutTexts) {
  Open({{kText, 120, 0}, {kText2, 120, 0}, {kYesNo, 30, 0}, {kNumber, 60, GRDCF_MARKUP}});
  CGrid& g = grid();
  const int rh = g.m_nRowHeight;
  // A short text: recorded, but no tooltip text.
  MoveTo(Column(0)->x + 5, RowTop(2) + rh / 2);
  EXPECT_EQ(2, g.m_nTipRow);
  EXPECT_EQ(0, g.m_nTipColumn);
  EXPECT_EQ("", CellTipText());
  // A cut text: the whole text, and the tool covers the cell.
  MoveTo(Column(1)->x + 5, RowTop(3) + rh / 2);
  EXPECT_EQ(owner.rows[3].text2, CellTipText());
  TOOLINFOA tool = {};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = g.m_hWnd;
  tool.uId = 0;
  ASSERT_TRUE(::SendMessageA(CGrid::s_hCellTooltip, TTM_GETTOOLINFOA, 0, (LPARAM)&tool));
  EXPECT_EQ(Column(1)->x, tool.rect.left);
  EXPECT_EQ(Column(1)->x + Column(1)->width, tool.rect.right);
  EXPECT_EQ(RowTop(3), tool.rect.top);
  EXPECT_EQ(RowTop(3) + rh, tool.rect.bottom);
  // The same text in the edited cell: none.
  g.m_bEditing = 1;
  g.m_nEditRow = 3;
  g.m_nEditColumn = 1;
  EXPECT_EQ("", CellTipText());
  g.m_bEditing = 0;
  // A yes/no cell never; a mark-up column is not even recorded.
  MoveTo(Column(2)->x + 5, RowTop(3) + rh / 2);
  EXPECT_EQ(2, g.m_nTipColumn);
  EXPECT_EQ("", CellTipText());
  MoveTo(Column(3)->x + 5, RowTop(3) + rh / 2);
  EXPECT_EQ(2, g.m_nTipColumn);
  // The partly visible last row is not recorded.
  const int lastSlot = g.m_nVisibleRows - 1;
  if (RowTop(lastSlot) + rh > g.m_rcItems.bottom) {
    MoveTo(Column(0)->x + 5, g.m_rcItems.bottom - 1);
    EXPECT_EQ(3, g.m_nTipRow);
  }
  // A header mode (here a column drag) leaves the tooltip alone.
  g.m_nMouseMode = 1;
  MoveTo(Column(0)->x + 5, RowTop(5) + 2);
  EXPECT_EQ(3, g.m_nTipRow);
  g.m_nMouseMode = 0;
}

// The tooltip gives a text exactly when the row paints it cut: wider than
// the cell less 3 pixels of margins, its column line and a shown cell button,
// measured in the font the cell is painted in (bold here).
TEST_F(GridTips, CellTooltipForEveryTextTheRowPaintsCut) {
  const int BUTTON = GRDCF_BUTTON | GRDCF_SHOWBUTTON;
  const struct { int flags; bool bold, lines; } cases[] = {
      {0, false, false}, {0, false, true}, {BUTTON, false, false}, {BUTTON, false, true}, {0, true, false},
      {BUTTON, true, true},
  };
  Open({{kText, 100, 0}});
  CGrid& g = grid();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << (c.bold ? " bold" : "") << (c.lines ? " lines" : ""));
    owner.decorate = [&](int, structGridItemInfo& info) { info.bold = c.bold; };
    g.SetVerticalLines(c.lines ? PS_SOLID : PS_NULL, RGB(0, 0, 0));
    Column(0)->flags = (Column(0)->flags & ~BUTTON) | c.flags;
    const std::string text = owner.rows[4].text;
    const int need = TextWidth(c.bold ? g.m_hBoldFont : g.m_hRowFont, text);
    const int taken = 3 + (c.lines ? 1 : 0) + ((c.flags & BUTTON) ? g.m_nRowHeight + 2 : 0);
    for (int extra : {0, -1}) {
      Column(0)->width = need + taken + extra;
      g.RecalcLayout();
      MoveTo(Column(0)->x + 2, RowTop(4) + 2);
      EXPECT_EQ(extra < 0 ? text : "", CellTipText()) << "width " << Column(0)->width;
    }
  }
  owner.decorate = nullptr;
}

// A new layout rebuilds the tools (the cell tool without a cell): the next
// move over the same cell gives the tool that cell again.
TEST_F(GridTips, CellToolFollowsTheMouseAfterANewLayout) {
  Open({{kText2, 120, 0}});
  CGrid& g = grid();
  auto toolRect = [&] {
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = g.m_hWnd;
    tool.uId = 0;
    EXPECT_TRUE(::SendMessageA(CGrid::s_hCellTooltip, TTM_GETTOOLINFOA, 0, (LPARAM)&tool));
    return tool.rect;
  };
  MoveTo(Column(0)->x + 5, RowTop(3) + 2);
  EXPECT_EQ(RowTop(3), toolRect().top);
  g.RecalcLayout();
  const RECT rebuilt = toolRect();
  EXPECT_TRUE(::IsRectEmpty(&rebuilt));
  MoveTo(Column(0)->x + 6, RowTop(3) + 3);
  const RECT r = toolRect();
  EXPECT_EQ(Column(0)->x, r.left);
  EXPECT_EQ(RowTop(3), r.top);
  EXPECT_EQ(RowTop(3) + g.m_nRowHeight, r.bottom);
  EXPECT_EQ(owner.rows[3].text2, CellTipText());
}

TEST_F(GridTips, CellTooltipLiesOverTheCell) {
  Open({{kText2, 150, 0}});
  CGrid& g = grid();
  const bool vista = themeapi::VistaOrLater() != FALSE;
  const struct { int alignment; } cases[] = {{GRDA_LEFT}, {GRDA_CENTER}, {GRDA_RIGHT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    Column(0)->alignment = c.alignment;
    g.m_nTipRow = -1;
    MoveTo(10, RowTop(4) + 2);
    NMHDR show = {CGrid::s_hCellTooltip, 0, (UINT)TTN_SHOW};
    EXPECT_EQ(1, ::SendMessageA(g.m_hWnd, WM_NOTIFY, 0, (LPARAM)&show));
    const int x = Column(0)->x, width = Column(0)->width;
    const int w = TextWidth(g.m_hRowFont, owner.rows[4].text2) + (vista ? 11 : 7);
    int left = x + (vista ? -4 : -1);
    if (c.alignment == GRDA_CENTER) left = x + 2 + (width - w) / 2;
    if (c.alignment == GRDA_RIGHT) left = x + width - w + (vista ? 3 : 2);
    POINT at = {left, RowTop(4)};
    ::ClientToScreen(g.m_hWnd, &at);
    RECT r;
    ::GetWindowRect(CGrid::s_hCellTooltip, &r);
    EXPECT_EQ(at.x, r.left);
    EXPECT_EQ(w, r.right - r.left);
    // Vertically it covers the row, centred on it.
    EXPECT_LE(r.top, at.y);
    EXPECT_GE(r.bottom, at.y + g.m_nRowHeight);
    EXPECT_LE(std::abs((r.top + r.bottom) - (2 * at.y + g.m_nRowHeight)), 1);
    // The tooltip keeps a copy of the row font.
    LOGFONTA want = {}, got = {};
    ::GetObjectA(g.m_hRowFont, sizeof(want), &want);
    ::GetObjectA((HFONT)::SendMessageA(CGrid::s_hCellTooltip, WM_GETFONT, 0, 0), sizeof(got), &got);
    EXPECT_EQ(want.lfHeight, got.lfHeight);
    EXPECT_STREQ(want.lfFaceName, got.lfFaceName);
  }
}

// The tooltip is as high as the font's whole height, its own margins and its
// border, though a row is lower (4/3 of the text height); so the letters'
// tails below the baseline are drawn inside it: "Obývací pokoj" must not read
// "Obvvací pokoi". Measured on the tooltip as shown for the mouse over the
// cell, in the row font and in bold, and with a font whose rows are high enough.
TEST_F(GridTips, CellTooltipShowsTheLettersWholeBelowTheBaseline) {
  const struct {
    const char* name;
    bool bold;
    int fontHeight;   // of a row font of its own, 0 for the grid's
  } cases[] = {{"row font", false, 0}, {"bold", true, 0}, {"large font", false, -24}};
  Open({{kText2, 90, 0}});
  CGrid& g = grid();
  HWND tip = CGrid::s_hCellTooltip;
  ASSERT_NE(nullptr, tip);
  for (auto& row : owner.rows) row.text2 = "Obývací pokoj gyjq Kuchyň a pracovna, spíž";
  int rowIndex = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HFONT own = c.fontHeight ? ::CreateFontA(c.fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0,
                                             "Tahoma")
                             : nullptr;
    if (own) g.SetRowFont(own);
    owner.decorate = [&](int, structGridItemInfo& info) { info.bold = c.bold; };
    g.RecalcLayout();
    ::InvalidateRect(g.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(g.m_hWnd);
    ::SendMessageA(tip, TTM_POP, 0, 0);
    g.m_nTipRow = -1;
    // The mouse over the cell, as a designer moves it.
    const int row = rowIndex++;
    POINT at = {Column(0)->x + 5, RowTop(row) + g.m_nRowHeight / 2};
    POINT screen = at;
    ::ClientToScreen(g.m_hWnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageA(g.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(tip) && GetText(tip) == owner.rows[row].text2; }, 10000))
        << "shown " << ::IsWindowVisible(tip) << " \"" << GetText(tip) << "\"";
    ScreenshotOnFailure shot(tip, c.name);

    HFONT font = (HFONT)::SendMessageA(tip, WM_GETFONT, 0, 0);
    HDC dc = ::GetDC(tip);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(tip, dc);
    RECT margin = {};
    ::SendMessageA(tip, TTM_GETMARGIN, 0, (LPARAM)&margin);
    RECT client;
    ::GetClientRect(tip, &client);
    // The tooltip's own text margin is 2 pixels on each side.
    const int textTop = 2 + margin.top;
    EXPECT_GE(client.bottom, textTop + tm.tmHeight + tm.tmExternalLeading + 2 + margin.bottom)
        << "row " << g.m_nRowHeight << ", font " << tm.tmHeight << " + " << tm.tmExternalLeading;

    // Some pixel of the rows below the baseline is not the background.
    const Bitmap shown = CaptureWindow(tip);
    POINT origin = {0, 0};
    ::ClientToScreen(tip, &origin);
    RECT window;
    ::GetWindowRect(tip, &window);
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    const COLORREF paper = ::GetSysColor(COLOR_INFOBK);
    const uint32_t background = (GetRValue(paper) << 16) | (GetGValue(paper) << 8) | GetBValue(paper);
    int inked = 0;
    for (int y = textTop + tm.tmAscent; y < textTop + tm.tmHeight && y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (dy + y < shown.height && dx + x < shown.width && shown.At(dx + x, dy + y) != background) ++inked;
    EXPECT_GT(inked, 0) << "nothing drawn below the baseline";
    owner.decorate = nullptr;
    if (own) {
      g.SetRowFont(nullptr);
      ::DeleteObject(own);
    }
  }
  ::SendMessageA(tip, TTM_POP, 0, 0);
}

}  // namespace
