// Painting by pixel samples of the captured grid: the expected colours are
// system colours, the test's own images and theme parts drawn here by the
// test itself, never read back from the grid's drawing code.
#include <gtest/gtest.h>

#include "gdi.h"
#include "gridowner.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "tracetest.h"
#include "winsupport.h"

using testsupport::Bitmap;

namespace {

uint32_t Rgb(COLORREF c) { return (uint32_t)GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }
uint32_t Sys(int index) { return Rgb(::GetSysColor(index)); }

using testsupport::ClassicLook;

// One theme part drawn by the test into a bitmap of the given size; the
// colour at (x, y). Empty when the theme lacks the class.
bool ThemePixel(HWND window, const wchar_t* cls, int part, int state, RECT rect, const RECT* clip, int x, int y,
                uint32_t background, uint32_t* pixel) {
  HTHEME theme = ::OpenThemeData(window, cls);
  if (!theme) return false;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, rect.right + 10, rect.bottom + 10);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT all = {0, 0, rect.right + 10, rect.bottom + 10};
  HBRUSH brush = ::CreateSolidBrush(RGB(background >> 16, (background >> 8) & 255, background & 255));
  ::FillRect(dc, &all, brush);
  ::DeleteObject(brush);
  ::DrawThemeBackground(theme, dc, part, state, &rect, clip);
  *pixel = Rgb(::GetPixel(dc, x, y));
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  ::CloseThemeData(theme);
  return true;
}

// A themed header cell drawn by the test: the item (sorted, with the arrow
// in the top 5 pixels across the text area, or normal) on a probe colour.
Bitmap ThemeHeaderCell(HWND window, int width, int height, bool sortedUp, COLORREF probe) {
  Bitmap cell;
  HTHEME theme = ::OpenThemeData(window, L"HEADER");
  if (!theme) return cell;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT all = {0, 0, width, height};
  HBRUSH brush = ::CreateSolidBrush(probe);
  ::FillRect(dc, &all, brush);
  ::DeleteObject(brush);
  ::DrawThemeBackground(theme, dc, HP_HEADERITEM, sortedUp ? HIS_SORTEDNORMAL : HIS_NORMAL, &all, nullptr);
  if (sortedUp) {
    RECT strip = {2, 0, width - 2, 5};
    ::DrawThemeBackground(theme, dc, HP_HEADERSORTARROW, HSAS_SORTEDUP, &strip, nullptr);
  }
  cell.width = width;
  cell.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cell.pixels.push_back(Rgb(::GetPixel(dc, x, y)));
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  ::CloseThemeData(theme);
  return cell;
}

class GridPaint : public ::testing::Test {
protected:
  void SetUp() override { EnsureGridRegistered(); }
  void TearDown() override { owner.Close(); }

  // Columns: text 80, number 60, yes/no 40, a button column 70; n rows.
  void Open(int n, int style = 0) {
    owner.rows.resize(n);
    for (int i = 0; i < n; ++i) {
      owner.rows[i].text = "A";
      owner.rows[i].number = i;
      owner.rows[i].yesNo = i % 2;
      owner.rows[i].text2 = "b";
    }
    ASSERT_TRUE(owner.Open(
        [&](CGrid& grid) {
          grid.SetStyle(style);
          RegisterTestColumns(grid);
          grid.FindRegisteredColumn(kText2)->flags |= GRDCF_BUTTON | GRDCF_SHOWBUTTON;
        },
        [&](CGrid& grid) {
          const int view = grid.AddView("První", 0);
          grid.AddViewColumn(view, kText, 80);
          grid.AddViewColumn(view, kNumber, 60);
          grid.AddViewColumn(view, kYesNo, 40);
          grid.AddViewColumn(view, kText2, 70);
          grid.AddView("Druhý", 0);
          grid.AddViewColumn(1, kNumber, 60);
        }));
    for (int i = 0; i < n; ++i) grid().AddItem(owner.Data(i), FALSE, FALSE);
    // Away from the corner where other test programs show their windows.
    ::SetWindowPos(owner.m_hWnd, HWND_TOPMOST, 620, 380, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Repaint();
  }

  CGrid& grid() { return *owner.grid; }
  CGridColumn* Column(int index) { return grid().ActiveView()->columns[index]; }
  int RowTop(int row) const { return owner.grid->m_rcItems.top + (row - owner.grid->m_nTop) * owner.grid->m_nRowHeight; }

  void Repaint() {
    ::InvalidateRect(grid().m_hWnd, nullptr, TRUE);
    ::UpdateWindow(grid().m_hWnd);
  }
  void Focus(bool focused) {
    ::SendMessageA(grid().m_hWnd, focused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
    Repaint();
  }

  // The grid's client area as it is on the screen.
  Bitmap Client() {
    Bitmap window = testsupport::CaptureWindow(grid().m_hWnd);
    RECT w, c;
    ::GetWindowRect(grid().m_hWnd, &w);
    POINT origin = {0, 0};
    ::ClientToScreen(grid().m_hWnd, &origin);
    ::GetClientRect(grid().m_hWnd, &c);
    Bitmap client;
    client.width = c.right;
    client.height = c.bottom;
    for (int y = 0; y < c.bottom; ++y)
      for (int x = 0; x < c.right; ++x)
        client.pixels.push_back(window.At(x + origin.x - w.left, y + origin.y - w.top));
    return client;
  }

  // A cell pixel well away from text, button and check box.
  uint32_t CellPixel(const Bitmap& b, int row, int column = 0) {
    return b.At(Column(column)->x + Column(column)->width - 6, RowTop(row) + 1);
  }

  CGridOwner owner;
};

TEST_F(GridPaint, RowColoursClassic) {
  ClassicLook classic;
  const COLORREF own = RGB(200, 230, 160);
  struct Case {
    const char* name;
    int style;
    bool focused, enabled;
    int row;                 // 0 plain, 1 owner-coloured; rows 0 and 1 are selected when select
    bool select;
    uint32_t expected;
  } cases[] = {
      {"plain", 0, true, true, 0, false, Sys(COLOR_WINDOW)},
      {"owner colour", 0, true, true, 1, false, Rgb(own)},
      {"selected focused", 0, true, true, 0, true, Sys(COLOR_HIGHLIGHT)},
      {"selected focused owner", 0, true, true, 1, true, Sys(COLOR_HIGHLIGHT)},
      {"selected unfocused", 0, false, true, 1, true, Sys(COLOR_WINDOW)},
      {"selected unfocused always", GRDS_SHOWSELALWAYS, false, true, 1, true, Sys(COLOR_INACTIVEBORDER)},
      {"disabled", 0, true, false, 1, false, Sys(COLOR_BTNFACE)},
      {"disabled selected", 0, true, false, 0, true, Sys(COLOR_BTNFACE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(6, c.style | GRDS_MULTISELECT);
    testsupport::ScreenshotOnFailure shot(owner.m_hWnd, c.name);
    owner.decorate = [&](int row, structGridItemInfo& info) {
      if (row == 1) info.background = own;
    };
    if (c.select) grid().SelectRange(0, 1, TRUE);
    grid().m_nFocus = 5;
    ::EnableWindow(grid().m_hWnd, c.enabled);
    Focus(c.focused);
    const Bitmap b = Client();
    EXPECT_EQ(c.expected, CellPixel(b, c.row)) << std::hex;
    // An unfocused selection without GRDS_SHOWSELALWAYS keeps a frame.
    if (c.select && !c.focused && !c.style) {
      EXPECT_EQ(Sys(COLOR_HIGHLIGHT), b.At(0, RowTop(c.row) + 3));
    }
    owner.Close();
  }
}

TEST_F(GridPaint, FocusRectangleLinesAndCheckBoxes) {
  ClassicLook classic;
  Open(6);
  testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "lines");
  grid().m_nFocus = 2;
  grid().SetVerticalLines(PS_SOLID, RGB(255, 0, 0));
  grid().SetHorizontalLines(PS_SOLID, RGB(0, 0, 255));
  Focus(true);
  const Bitmap b = Client();
  const int rh = grid().m_nRowHeight;
  // The dotted focus rectangle runs across the whole client width.
  int dotted = 0;
  for (int x = 0; x < b.width; ++x) dotted += b.At(x, RowTop(2)) != Sys(COLOR_WINDOW);
  EXPECT_GT(dotted, b.width / 3);
  EXPECT_LT(dotted, b.width);
  EXPECT_EQ(Sys(COLOR_WINDOW), b.At(Column(0)->width - 6, RowTop(1) + 3));  // no frame on other rows
  // Lines: the vertical one at each column's right edge, the horizontal one at each row's foot.
  EXPECT_EQ(0xFF0000u, b.At(Column(0)->x + Column(0)->width - 1, RowTop(0) + 3));
  EXPECT_EQ(0x0000FFu, b.At(Column(0)->x + 10, RowTop(0) + rh - 1));
  // Check boxes: row 1 is ticked, row 0 is not (images of the test's build script).
  for (int row : {0, 1}) {
    const int x0 = Column(2)->x + (Column(2)->width - 1 - 11) / 2, y0 = RowTop(row) + (rh - 11) / 2;
    EXPECT_EQ(0x808080u, b.At(x0, y0 + 5)) << row;                                 // the frame
    EXPECT_EQ(row ? 0u : 0xFFFFFFu, b.At(x0 + 3, y0 + 6)) << row;                  // the tick
  }
}

TEST_F(GridPaint, CellButtonWithItsGlyph) {
  ClassicLook classic;
  Open(3);
  testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "button");
  const Bitmap b = Client();
  const CGridColumn* c = Column(3);
  const int rh = grid().m_nRowHeight;
  // The face: from x + width - row height + 1 to x + width, rows 1 to height - 1.
  const RECT face = {c->x + c->width - rh + 1, 1, c->x + c->width, rh - 1};
  const int gx = face.left + (face.right - face.left - 7) / 2, gy = face.top + (face.bottom - face.top - 9) / 2;
  // Button kind 0 shows glyph 1, three dots on its row 6.
  for (int dot : {0, 3, 6}) EXPECT_EQ(Sys(COLOR_BTNTEXT), b.At(gx + dot, RowTop(0) + gy + 6)) << dot;
  EXPECT_EQ(Sys(COLOR_BTNFACE), b.At(gx + 1, RowTop(0) + gy + 6));
  EXPECT_EQ(Sys(COLOR_BTNFACE), b.At(gx + 3, RowTop(0) + gy + 4));
  // The button rectangle is set for the press test, in window coordinates.
  EXPECT_EQ(c->x + c->width - rh, c->buttonRect.left);
  EXPECT_EQ(RowTop(2) + 1, c->buttonRect.top);
}

TEST_F(GridPaint, SortArrowsAndTheirWidthLimit) {
  ClassicLook classic;
  Open(3, GRDS_SORTHEADER);
  testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "arrows");
  const int hh = grid().m_nHeaderHeight;
  auto arrowAt = [&](int index) {
    const CGridColumn* c = Column(index);
    return POINT{c->x + c->width - 13, (hh - 8) / 2};
  };
  grid().SetSortColumn(0, kText, GRDSORT_ASCENDING);
  Column(1)->width = 20;
  grid().RecalcLayout();
  Column(1)->sortOrder = GRDSORT_DESCENDING;  // a second key, too narrow for its arrow
  Repaint();
  Bitmap b = Client();
  POINT a = arrowAt(0);
  EXPECT_EQ(0x808080u, b.At(a.x + 3, a.y + 1));       // the up arrow's tip
  EXPECT_EQ(0x808080u, b.At(a.x + 0, a.y + 6));       // and its base
  POINT narrow = arrowAt(1);
  EXPECT_EQ(Sys(COLOR_BTNFACE), b.At(narrow.x + 3, narrow.y + 6));
  grid().SetSortColumn(0, kText, GRDSORT_DESCENDING);
  Repaint();
  b = Client();
  EXPECT_EQ(Sys(COLOR_BTNFACE), b.At(a.x + 0, a.y + 6));
  EXPECT_EQ(0x808080u, b.At(a.x + 3, a.y + 6));       // the down arrow's tip
}

// The grids of a module share their images: a grid that made them and is
// gone leaves them to the grids still open, and a grid made after the last
// one went has them again.
TEST_F(GridPaint, SortArrowOutlivesTheGridThatLoadedTheImages) {
  ClassicLook classic;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CGridOwner first;
    ASSERT_TRUE(first.Open(RegisterTestColumns, [](CGrid& grid) { grid.AddViewColumn(grid.AddView("A", 0), kText, 80); }));
    Open(3, GRDS_SORTHEADER);
    testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "arrow_shared");
    first.Close();
    grid().SetSortColumn(0, kText, GRDSORT_ASCENDING);
    Repaint();
    const CGridColumn* c = Column(0);
    const POINT a = {c->x + c->width - 13, (grid().m_nHeaderHeight - 8) / 2};
    EXPECT_EQ(0x808080u, Client().At(a.x + 3, a.y + 1));  // the up arrow's tip
    owner.Close();
  }
}

TEST_F(GridPaint, TabsAndTabButtons) {
  ClassicLook classic;
  Open(3, GRDS_VIEWTABS);
  testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "tabs");
  const Bitmap b = Client();
  const int top = grid().m_rcFooter.top, fh = grid().m_nFooterHeight;
  const CGridView* active = grid().m_Views[0];
  const CGridView* other = grid().m_Views[1];
  EXPECT_EQ(Sys(COLOR_WINDOW), b.At(active->tabOutline[1].x + 3, top + fh - 2));
  EXPECT_EQ(Sys(COLOR_BTNFACE), b.At(other->tabOutline[2].x - 3, top + fh - 2));
  // Both scroll buttons are disabled (nothing to scroll): no dark arrow pixels.
  int dark = 0;
  for (int y = top + 1; y < top + fh; ++y)
    for (int x = 2; x < 30; ++x) dark += b.At(x, y) == Sys(COLOR_BTNTEXT);
  EXPECT_EQ(0, dark);
}

TEST_F(GridPaint, HintsInTheWindowTextColourOrGray) {
  ClassicLook classic;
  const char* const hints[3] = {"Klikněte pravým tlačítkem na pracovní ploše okna.",
                                "Klikněte pravým tlačítkem na hlavičce tabulky a přidejte listy.",
                                "Klikněte pravým tlačítkem na hlavičce tabulky a přidejte sloupce."};
  for (int hint = 0; hint < 3; ++hint)
    for (bool enabled : {true, false}) {
      SCOPED_TRACE(std::to_string(hint) + (enabled ? " enabled" : " disabled"));
      owner.rows.clear();
      ASSERT_TRUE(owner.Open([&](CGrid& grid) { RegisterTestColumns(grid); },
                             [&](CGrid& grid) {
                               if (hint == 1) return;
                               grid.AddView("List", 0);
                               if (hint == 0) grid.AddViewColumn(0, kText, 80);
                             }));
      ::SetWindowPos(owner.m_hWnd, HWND_TOPMOST, 620, 380, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "hint");
      ::EnableWindow(grid().m_hWnd, enabled);
      Repaint();
      const Bitmap b = Client();
      // The same text drawn by the test: the pixels wholly in the text
      // colour must be the same, whatever the background under them.
      RECT area = {grid().m_rcItems.left + 5, grid().m_rcItems.top + 5, b.width - 5, grid().m_rcItems.bottom - 5};
      const uint32_t inkColour = Sys(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
      HDC screen = ::GetDC(nullptr);
      HDC dc = ::CreateCompatibleDC(screen);
      HBITMAP bitmap = ::CreateCompatibleBitmap(screen, b.width, b.height);
      HGDIOBJ old = ::SelectObject(dc, bitmap);
      RECT all = {0, 0, b.width, b.height};
      ::FillRect(dc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
      HGDIOBJ oldFont = ::SelectObject(dc, grid().m_hRowFont);
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      ::DrawTextA(dc, hints[hint], -1, &area, DT_WORDBREAK | DT_CENTER);
      int differ = 0, ink = 0;
      for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
          const bool want = Rgb(::GetPixel(dc, x, y)) == inkColour;
          differ += want != (b.At(x, y) == inkColour);
          ink += want;
        }
      ::SelectObject(dc, oldFont);
      ::SelectObject(dc, old);
      ::DeleteObject(bitmap);
      ::DeleteDC(dc);
      ::ReleaseDC(nullptr, screen);
      EXPECT_GT(ink, 20);
      EXPECT_EQ(0, differ);
      owner.Close();
    }
}

TEST_F(GridPaint, AnEmptyClipRegionDrawsNothing) {
  Open(3);
  testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "clip");
  HDC dc = ::GetDC(grid().m_hWnd);
  RECT client;
  ::GetClientRect(grid().m_hWnd, &client);
  HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
  ::FillRect(dc, &client, magenta);
  ::DeleteObject(magenta);
  ::ReleaseDC(grid().m_hWnd, dc);
  ::ValidateRect(grid().m_hWnd, nullptr);
  TraceRecords traces;
  ::SendMessageA(grid().m_hWnd, WM_PAINT, 0, 0);
  EXPECT_TRUE(traces.Has(TRACE_KIND_INFO, "Nekreslime, protoze clipReg = NULLREGION"));
  const Bitmap b = Client();
  EXPECT_EQ(0xFF00FFu, b.At(3, 3));
  EXPECT_EQ(0xFF00FFu, CellPixel(b, 0));
}

// Mark-up text in a header and in cells: "@2" and "@3" switch to the
// second and third colour; the text starts in the colour the grid gives.
TEST_F(GridPaint, MarkupInHeaderAndCells) {
  ClassicLook classic;
  Open(3);
  testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "markup");
  structFlexWriteAttr attr = {RGB(1, 2, 3), RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 0),
                              grid().m_hRowFont, grid().m_hBoldFont, grid().m_hRowFont, grid().m_hRowFont,
                              grid().m_hBoldFont, grid().m_hBoldFont};
  grid().m_pMarkup = &attr;
  CGridColumn* header = Column(0);
  delete[] header->header;
  header->header = new char[16];
  lstrcpyA(header->header, "Hm@2WW");
  header->flags2 |= GRDCF2_MARKUP;
  header->headerColor = RGB(128, 0, 128);
  Column(1)->flags |= GRDCF_MARKUP;
  Column(1)->textColor = RGB(200, 100, 0);
  owner.decorate = [](int, structGridItemInfo& info) {
    if (info.column->id == kNumber) info.intValue = 7;  // formatted "7", then a mark-up suffix below
  };
  Repaint();
  const Bitmap b = Client();
  auto count = [&](uint32_t colour, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += b.At(x, y) == colour;
    return n;
  };
  const int hh = grid().m_nHeaderHeight;
  EXPECT_GT(count(0x800080, header->x, header->x + header->width, 0, hh), 0);  // "Hm" in the header colour
  EXPECT_GT(count(0x0000FF, header->x, header->x + header->width, 0, hh), 0);  // "WW" in colour 2
  EXPECT_EQ(RGB(1, 2, 3), attr.Color1);                                        // restored after the call
  const CGridColumn* cells = Column(1);
  EXPECT_GT(count(0xC86400, cells->x, cells->x + cells->width, RowTop(0), RowTop(1)), 0);
  grid().m_pMarkup = nullptr;
}

// Themed: the selection bar, the header, the sort arrow strip and the tab
// buttons are the theme's parts, compared with the same parts drawn here.
TEST_F(GridPaint, ThemedPartsMatchTheTheme) {
  Open(6, GRDS_VIEWTABS | GRDS_SORTHEADER);
  if (!::IsAppThemed()) GTEST_SKIP() << "no visual styles in this prefix";
  testsupport::ScreenshotOnFailure shot(owner.m_hWnd, "themed");
  HWND w = grid().m_hWnd;
  const COLORREF ownText = RGB(0, 128, 0);
  owner.decorate = [&](int, structGridItemInfo& info) { info.textColor = ownText; };
  grid().SetItemState(1, GRDIS_SELECTED, GRDIS_SELECTED);
  grid().m_nFocus = 3;
  grid().SetSortColumn(0, kNumber, GRDSORT_ASCENDING);
  Focus(true);
  const Bitmap b = Client();
  const int rh = grid().m_nRowHeight;
  // Selection: LISTVIEW item, selected, over the cell widened by 5 pixels.
  const CGridColumn* c = Column(0);
  const RECT wide = {-5, 0, c->width + 5, rh};
  const RECT clip = {0, 0, c->width, rh};
  uint32_t want = 0;
  if (ThemePixel(w, L"LISTVIEW", LVP_LISTITEM, LISS_SELECTED, wide, &clip, c->width / 2, rh / 2,
                 Sys(COLOR_WINDOW), &want)) {
    EXPECT_EQ(want, b.At(c->x + c->width / 2, RowTop(1) + rh / 2)) << std::hex;
    // The owner's text colour stays under a themed selection.
    bool green = false;
    for (int x = c->x; x < c->x + 30; ++x)
      for (int y = RowTop(1); y < RowTop(1) + rh; ++y) green |= b.At(x, y) == Rgb(ownText);
    EXPECT_TRUE(green);
  }
  // The header cell of a sorted column, and the separator one pixel left of its edge.
  const int hh = grid().m_nHeaderHeight;
  const CGridColumn* sorted = Column(1);
  if (ThemePixel(w, L"HEADER", HP_HEADERITEM, HIS_SORTEDNORMAL, {0, 0, sorted->width, hh}, nullptr, 3, hh - 3,
                 0, &want)) {
    EXPECT_EQ(want, b.At(sorted->x + 3, hh - 3)) << std::hex;
  }
  // The sort arrow: the theme's arrow part in the cell's top strip, across the
  // text area, over the sorted header; the unsorted header's strip stays plain.
  const int strip = 4;  // the header text may reach the strip's last row
  const COLORREF probe = RGB(255, 0, 255);
  const Bitmap arrowed = ThemeHeaderCell(w, sorted->width, hh, true, probe);
  const Bitmap plain = ThemeHeaderCell(w, Column(0)->width, hh, false, probe);
  const Bitmap unarrowed = ThemeHeaderCell(w, sorted->width, hh, false, probe);
  ASSERT_FALSE(arrowed.pixels.empty());
  int arrowPixels = 0;
  for (int y = 0; y < strip; ++y) {
    for (int x = 2; x < sorted->width - 2; ++x) {
      EXPECT_EQ(arrowed.At(x, y), b.At(sorted->x + x, y)) << std::hex << x << "," << y;
      arrowPixels += arrowed.At(x, y) != unarrowed.At(x, y) ? 1 : 0;
    }
    for (int x = 2; x < Column(0)->width - 2; ++x)
      EXPECT_EQ(plain.At(x, y), b.At(Column(0)->x + x, y)) << std::hex << x << "," << y;
  }
  EXPECT_GT(arrowPixels, 0) << "the theme drew no arrow in the strip";
  if (const char* path = getenv("GRID_SHOWCASE_PNG")) testsupport::SavePng(path, testsupport::CaptureWindow(owner.m_hWnd));
  // Tab buttons: the left scroll arrow, disabled.
  const int fh = grid().m_nFooterHeight;
  if (ThemePixel(w, L"SCROLLBAR", SBP_ARROWBTN, ABS_LEFTDISABLED, {0, 0, 16, fh + 1}, nullptr, 8, fh / 2, 0,
                 &want)) {
    EXPECT_EQ(want, b.At(8, grid().m_rcFooter.top + fh / 2)) << std::hex;
  }
}

}  // namespace
