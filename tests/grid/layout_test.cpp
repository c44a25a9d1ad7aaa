// Layout, hit test, scrolling and partial repaints of a grid in its owner
// dialog. Expected geometry is worked from the layout rules with the font
// heights measured here, not fixed pixel counts.
#include <gtest/gtest.h>

#include "gridowner.h"
#include "tracetest.h"

namespace {

// The height is measured on the screen DC, and the old font is selected back before the DC is
// released. The result is a whole number of pixels, on which the tests build the heights they
// expect.
int FontHeight(HFONT font) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

class GridLayout : public ::testing::Test {
protected:
  void SetUp() override { EnsureGridRegistered(); }
  void TearDown() override { owner.Close(); }

  // A grid with a fixed text column of fixedWidth (0: none) and, with
  // stretch, a stretch column; n rows.
  void Open(int fixedWidth, bool stretch, int n, int style = 0) {
    // The grid is handed pointers into this vector, so it gets its full size before the first
    // AddItem; a later resize could move the rows and leave those pointers dangling.
    owner.rows.resize(n);
    for (int i = 0; i < n; ++i) owner.rows[i].text = "Řádek " + std::to_string(i);
    ASSERT_TRUE(owner.Open(
        [&](CGrid& grid) {
          grid.SetStyle(style);
          RegisterTestColumns(grid);
        },
        [&](CGrid& grid) {
          const int view = grid.AddView("První", 0);
          grid.FindRegisteredColumn(kText)->width = fixedWidth;
          if (fixedWidth) grid.AddViewColumn(view, kText, fixedWidth);
          if (stretch) {
            grid.AddViewColumn(view, kNumber, 50);
            // The flag goes on the column just added, the last of the active sheet, not on the
            // registered column. This relies on "První", the first sheet added, being the active
            // one.
            grid.ActiveView()->columns[grid.ActiveView()->columns.Count - 1]->flags |= GRDCF_STRETCH;
          }
          grid.AddView("Druhý list", 0);
          grid.AddViewColumn(1, kReal, 80);
        }));
    for (int i = 0; i < n; ++i) grid().AddItem(owner.Data(i), FALSE, FALSE);
    ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
  }

  CGrid& grid() { return *owner.grid; }

  // Resizes the grid so that its client area is width x height.
  void SetClient(int width, int height) {
    RECT window, client;
    ::GetWindowRect(grid().m_hWnd, &window);
    ::GetClientRect(grid().m_hWnd, &client);
    // What lies outside the client area is taken from the present difference and added back: a
    // window 404 wide with a client 400 wide gives 4, so a client of 333 asks for a window of 337.
    const int extraW = (window.right - window.left) - client.right;
    const int extraH = (window.bottom - window.top) - client.bottom;
    ::SetWindowPos(grid().m_hWnd, nullptr, 0, 0, width + extraW, height + extraH, SWP_NOMOVE | SWP_NOZORDER);
  }

  // Multiplied before dividing, in whole pixels: a font height of 16 gives 64 / 3 = 21, where 16 /
  // 3 * 4 would give 20.
  int RowHeight() const { return FontHeight(owner.grid->m_hRowFont) * 4 / 3; }

  CGridOwner owner;
};

TEST_F(GridLayout, StretchColumnFillsTheClientWithRounding) {
  // The stretch column takes what the fixed one leaves: 333 - 100 = 233, and without a fixed
  // column it starts at 0 and takes all 300.
  const struct { int client, fixed, width; } cases[] = {{500, 100, 400}, {333, 100, 233}, {300, 0, 300}};
  for (const auto& c : cases) {
    Open(c.fixed, true, 3);
    SetClient(c.client, 200);
    CGridView* view = grid().ActiveView();
    CGridColumn* stretch = view->columns[view->columns.Count - 1];
    EXPECT_EQ(c.width, stretch->width) << c.client;
    EXPECT_EQ(c.fixed, stretch->x) << c.client;
    EXPECT_EQ(c.client, grid().m_rcItems.right);
    owner.Close();
  }
}

TEST_F(GridLayout, FixedColumnsEndTheHeaderAndRowArea) {
  Open(120, false, 3);
  SetClient(400, 200);
  const int h = FontHeight(grid().m_hHeaderFont);
  EXPECT_EQ(120, grid().m_rcItems.right);
  // With a font height of 16 this is 16 + 5 + 2 + 4 = 27.
  EXPECT_EQ(h + h / 3 + 2 + 4, grid().m_nHeaderHeight);
  EXPECT_EQ(grid().m_nHeaderHeight, grid().m_rcItems.top);
  EXPECT_EQ(200, grid().m_rcItems.bottom);
  EXPECT_EQ(RowHeight(), grid().m_nRowHeight);
  // The count includes the row cut off at the bottom. With a header of 27 and rows of 21, 173 / 21
  // gives 8 whole rows, so 9 are visible.
  EXPECT_EQ((200 - grid().m_nHeaderHeight) / RowHeight() + 1, grid().m_nVisibleRows);
}

TEST_F(GridLayout, FooterAndUnitsLine) {
  Open(120, false, 3, GRDS_VIEWTABS);
  SetClient(400, 200);
  // The footer never gets lower than 17: a font height of 13 gives 17 - 1 = 16, raised to 17,
  // while 16 gives 21 - 1 = 20.
  const int f = FontHeight(grid().m_hFooterFont) * 4 / 3 - 1;
  const int footer = f < 17 ? 17 : f;
  EXPECT_EQ(footer, grid().m_nFooterHeight);
  EXPECT_EQ(200 - footer, grid().m_rcItems.bottom);
  const int before = grid().m_nHeaderHeight;
  grid().SetShowUnits(TRUE);
  EXPECT_EQ(before + FontHeight(grid().m_hHeaderFont), grid().m_nHeaderHeight);
  grid().SetStyle(grid().GetStyle() | GRDS_AUTOUNITS);
  grid().RecalcLayout();
  EXPECT_EQ(before, grid().m_nHeaderHeight);  // no column of the sheet has a unit
}

TEST_F(GridLayout, HorizontalLinesAddOnePixelToEveryRow) {
  Open(120, false, 3);
  SetClient(400, 200);
  const int plain = grid().m_nRowHeight;
  EXPECT_TRUE(grid().SetHorizontalLines(PS_SOLID, RGB(0, 0, 0)));
  EXPECT_EQ(plain + 1, grid().m_nRowHeight);
  EXPECT_TRUE(grid().SetHorizontalLines(PS_NULL, RGB(0, 0, 0)));
  EXPECT_EQ(plain, grid().m_nRowHeight);
}

TEST_F(GridLayout, ZeroHeightKeepsTheLayoutAndDeletingMovesTheTopUp) {
  Open(120, false, 40);
  SetClient(400, 200);
  // A copy, not a reference, because the test compares it with the grid's own rectangle after the
  // window has shrunk to height 0.
  const RECT items = grid().m_rcItems;
  ::SetWindowPos(grid().m_hWnd, nullptr, 0, 0, 400, 0, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(items.bottom, grid().m_rcItems.bottom);
  SetClient(400, 200);
  const int visible = grid().m_nVisibleRows;
  // The furthest top leaves the last row whole. With 9 visible rows, 8 of them whole, 40 rows
  // allow a top of 32; once five are deleted, 35 rows allow only 27, so the layout has to pull the
  // top up.
  grid().m_nTop = 40 - visible + 1;
  for (int i = 0; i < 5; ++i) grid().DeleteItem(grid().GetItemCount() - 1);
  grid().RecalcLayout();
  EXPECT_EQ(35 - visible + 1, grid().m_nTop);
}

TEST_F(GridLayout, HitTestTable) {
  Open(120, true, 3, GRDS_VIEWTABS);
  SetClient(400, 200);
  const CGrid& g = grid();
  const int header = g.m_nHeaderHeight / 2, row0 = g.m_rcItems.top + 1, rh = g.m_nRowHeight;
  const int footer = g.m_rcFooter.top + 3;
  const CGridView* view = g.ActiveView();
  const int tabX = view->tabOutline[1].x + 2;
  // The border between the columns lies at x = 120, and the header answers 2 instead of 1 from 117
  // to 121, still with the left column's index. Below the third row the answer is 5 with index -1.
  const struct { int x, y, code, index, flags; } cases[] = {
      {10, header, 1, 0, 0},       {116, header, 1, 0, 0},       {117, header, 2, 0, 0},
      {121, header, 2, 0, 0},      {122, header, 1, 1, 0},       {399, header, 2, 1, 0},
      {10, row0, 4, 0, 1},         {10, row0 + rh, 4, 1, 0},     {10, row0 + 2 * rh, 4, 2, 0},
      {10, row0 + 3 * rh, 5, -1, 0},
      {5, footer, 6, -1, 0},       {20, footer, 7, -1, 0},       {tabX, footer, 8, 0, 0},
      {399, footer, 9, -1, 0},
  };
  for (const auto& c : cases) {
    // No case expects -2, so an output that HitTest leaves unwritten fails the comparison.
    int index = -2, flags = -2;
    EXPECT_EQ(c.code, g.HitTest(c.x, c.y, &index, &flags)) << c.x << "," << c.y;
    EXPECT_EQ(c.index, index) << c.x << "," << c.y;
    if (c.code == 4) {
      EXPECT_EQ(c.flags, flags) << c.x << "," << c.y;
    }
  }
}

TEST_F(GridLayout, ScrollBarRequestsAndTheWheel) {
  Open(120, false, 100);
  SetClient(400, 200);
  CGrid& g = grid();
  const int visible = g.m_nVisibleRows, last = 100 - visible + 1;
  // A page is one row less than the whole rows, so the last whole row becomes the first: with 9
  // visible, the top goes from 0 to 7. Moves past either end stop at 0 or at last, and SB_TOP
  // changes nothing.
  const struct { int request, from, to; } cases[] = {
      {SB_LINEDOWN, 0, 1},     {SB_LINEUP, 0, 0},       {SB_LINEDOWN, last, last},
      {SB_PAGEDOWN, 0, visible - 2}, {SB_PAGEUP, 5, 0}, {SB_PAGEDOWN, last - 1, last},
      {SB_TOP, 7, 7},
  };
  for (const auto& c : cases) {
    g.m_nTop = c.from;
    ::SendMessageA(g.m_hWnd, WM_VSCROLL, c.request, 0);
    EXPECT_EQ(c.to, g.m_nTop) << c.request << " from " << c.from;
  }
  UINT lines = 3;
  ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  g.m_nTop = 10;
  ::SendMessageA(g.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
  EXPECT_EQ(10 + (int)lines, g.m_nTop);
  g.m_nTop = 10;
  // The remainder of earlier wheel turns is cleared, so that only the 40 sent next counts. At 3
  // lines a notch, 40 * 3 / 120 is one row up, from 10 to 9; at 1 line it is less than a row and
  // the top stays.
  g.m_nWheel = 0;
  ::SendMessageA(g.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)40), 0);
  EXPECT_EQ(lines >= 3 ? 9 : 10, g.m_nTop);
}

TEST_F(GridLayout, ThumbTrackingReadsThe32BitPosition) {
  Open(120, false, 70000);
  SetClient(400, 200);
  CGrid& g = grid();
  // The message carries 16 bits of the position, and 66000 would arrive as 464. The test therefore
  // stores the position in the scroll bar, where the grid can read all 32 bits.
  SCROLLINFO info = {sizeof(info), SIF_POS};
  info.nPos = 66000;
  ::SetScrollInfo(g.m_hWnd, SB_VERT, &info, FALSE);
  // Wine's tracking position follows the position outside a drag.
  info.fMask = SIF_TRACKPOS;
  ::GetScrollInfo(g.m_hWnd, SB_VERT, &info);
  ::SendMessageA(g.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, (WORD)info.nTrackPos), 0);
  EXPECT_EQ(info.nTrackPos, g.m_nTop);
}

TEST_F(GridLayout, EnsureVisibleAndActiveSheet) {
  Open(120, false, 50);
  SetClient(400, 200);
  CGrid& g = grid();
  const int visible = g.m_nVisibleRows;
  int scrolled = -1;
  // Row 30 comes in as the last whole row: with 9 visible the top becomes 23 and rows 23 to 30 are
  // whole. A row above the top, like row 3 below, becomes the top itself.
  EXPECT_TRUE(g.EnsureVisible(30, &scrolled));
  EXPECT_EQ(1, scrolled);
  EXPECT_EQ(30 + 2 - visible, g.m_nTop);
  EXPECT_TRUE(g.EnsureVisible(g.m_nTop, &scrolled));
  EXPECT_EQ(0, scrolled);
  EXPECT_TRUE(g.EnsureVisible(3, &scrolled));
  EXPECT_EQ(3, g.m_nTop);
  EXPECT_FALSE(g.EnsureVisible(50, &scrolled));

  // Focus row 6 under top row 3 is an offset of 3, which the change of sheet has to keep.
  g.m_nFocus = 6;
  owner.TakeLog();
  owner.logCells = false;
  EXPECT_TRUE(g.SetActiveView(1));
  EXPECT_EQ(1, g.GetActiveViewIndex());
  EXPECT_EQ(3, g.m_nTop);  // the focus row kept its offset
  const std::string log = owner.TakeLog();
  EXPECT_NE(std::string::npos, log.find("VIEWCHANGING"));
  EXPECT_NE(std::string::npos, log.find("VIEWCHANGED"));
}

TEST_F(GridLayout, PartialRepaints) {
  Open(120, true, 30);
  SetClient(400, 200);
  CGrid& g = grid();
  ::UpdateWindow(g.m_hWnd);
  owner.TakeLog();
  // No row is selected, so nothing is drawn and no cell is asked for. The paint before this
  // emptied the pending repaints, so what is logged from here on comes from the redraw calls.
  EXPECT_EQ(0, g.RedrawSelectedItem());
  EXPECT_EQ("", owner.TakeLog());
  // Row -1 stands for the rows in view, row 0 among them. The log is read straight after the call,
  // so the cells have to be asked for before it returns.
  g.RedrawColumn(kText, -1);
  const std::string all = owner.TakeLog();
  EXPECT_EQ(std::string::npos, all.find("get2"));  // only the asked column
  EXPECT_NE(std::string::npos, all.find("get1:0"));
  g.RedrawColumn(kText, 29);  // not visible: nothing
  EXPECT_EQ("", owner.TakeLog());
  g.RedrawColumn(kText, 2);
  EXPECT_EQ("get1:2", owner.TakeLog().substr(0, 6));
}

}  // namespace

// Fitted columns hold their widest text: a fixed column gets exactly what its
// texts need, stretched columns share the client in the proportions of theirs.
TEST_F(GridLayout, ColumnsFitTheirContents) {
  Open(40, true, 3);
  // The rows change after they were added, but in place: the grid holds pointers to them and reads
  // the new values when it asks again.
  owner.rows[1].text = "Nejdelší text ve sloupci s textem";
  owner.rows[2].number = 123456789;
  SetClient(600, 200);
  EXPECT_FALSE(grid().HasStoredLayout());
  grid().FitColumnsToContents();
  CGridView* view = grid().ActiveView();
  CGridColumn* text = view->columns[0];
  CGridColumn* number = view->columns[1];
  const int longest = TextWidth(grid().m_hRowFont, owner.rows[1].text);
  EXPECT_GE(text->width, longest) << "the widest cell is whole";
  EXPECT_LE(text->width, longest + 30) << "and no wider than it needs";
  EXPECT_EQ(text->width, number->x);
  EXPECT_EQ(600, number->x + number->width) << "the stretched column takes the rest";
  EXPECT_GE(number->width, TextWidth(grid().m_hRowFont, "123456789"));
}

// A text column's whole numbers (a room's number) hold their column as a
// number column's do: a narrow grid shares the rest by weight only after the
// column's widest whole number; other texts are shared away as before.
TEST_F(GridLayout, WholeNumbersInATextColumnHoldTheirColumn) {
  // By weight alone the first column would get 150 * 5 / 105 = 7 pixels, too few for any of these
  // texts. "201" and "-1450" must widen it, while "12a" is no whole number and leaves it narrow.
  const struct { const char* text; bool held; } cases[] = {{"201", true}, {"-1450", true}, {"12a", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    owner.rows.resize(2);
    for (TestRow& row : owner.rows) {
      row.text = "Obývací pokoj s dlouhým popisem";
      row.text2 = c.text;
    }
    ASSERT_TRUE(owner.Open(
        [](CGrid& grid) {
          RegisterTestColumns(grid);
          // Set on the registered columns before the sheet is filled, so that the columns added
          // from them stretch too.
          for (int id : {kText, kText2}) grid.FindRegisteredColumn(id)->flags |= GRDCF_STRETCH;
        },
        [](CGrid& grid) {
          grid.AddView("První", 0);
          grid.AddViewColumn(0, kText2, 5);
          grid.AddViewColumn(0, kText, 100);
        }));
    for (int i = 0; i < 2; ++i) grid().AddItem(owner.Data(i), FALSE, FALSE);
    ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
    SetClient(150, 100);
    // The first paint measures, the next lays out with what it measured.
    for (int paint = 0; paint < 2; ++paint) {
      ::InvalidateRect(grid().m_hWnd, nullptr, FALSE);
      ::UpdateWindow(grid().m_hWnd);
    }
    const CGridColumn* number = grid().ActiveView()->columns[0];
    const int need = TextWidth(grid().m_hRowFont, c.text) + 4;
    if (c.held) EXPECT_GE(number->width, need);
    else EXPECT_LT(number->width, need) << "shared by weight: 5 of 105";
    EXPECT_EQ(150, grid().ActiveView()->columns[1]->x + grid().ActiveView()->columns[1]->width);
    owner.Close();
  }
}
