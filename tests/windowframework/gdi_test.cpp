// The shared GDI set and the screen form of the at-sign mark-up, drawn into
// memory bitmaps and compared pixel by pixel with the same glyphs drawn one
// by one with plain GDI calls.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogtest.h"
#include "gdi.h"
#include "pdialog.h"
#include "resource.h"
#include "testsupport.h"

namespace {

// Draws plain glyphs one by one as the mark-up must: each at (x, y), x
// advancing by the glyph's own extent.
int Glyphs(HDC dc, int x, int y, HFONT font, const char* text, COLORREF color = 0, int extra = 0) {
  ::SelectObject(dc, font);
  ::SetTextColor(dc, color);
  ::SetTextCharacterExtra(dc, extra);
  for (const char* p = text; *p; ++p) {
    ::TextOutA(dc, x, y, p, 1);
    SIZE size;
    ::GetTextExtentPoint32A(dc, p, 1, &size);
    x += size.cx;
  }
  return x;
}

int Extent(HFONT font, const char* text, int extra = 0) {
  Canvas c;
  return Glyphs(c.dc(), 0, 0, font, text, 0, extra);
}

class MarkupTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { EnsureGdi(); }
  structFlexWriteAttr* attr() { return &g_PGdi.m_FlexWriteAttr; }
};

TEST_F(MarkupTest, InitCreatesTheFontsAndFillsTheAttributes) {
  LOGFONTA gui = {};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
  const struct { CFont* font; const char* face; int height; int weight; } fonts[] = {
      {&g_PGdi.m_NormalFont, "MS Shell Dlg 2", gui.lfHeight, 100},
      {&g_PGdi.m_BoldFont, "MS Shell Dlg 2", gui.lfHeight, 700},
      {&g_PGdi.m_LargeFont, "MS Shell Dlg 2", gui.lfHeight - 2, 100},
      {&g_PGdi.m_LargeBoldFont, "MS Shell Dlg 2", gui.lfHeight - 2, 700},
      {&g_PGdi.m_SmallFont, "Arial", gui.lfHeight + 1, 100},
      {&g_PGdi.m_SmallBoldFont, "Arial", gui.lfHeight + 1, 700},
      {&g_PGdi.m_SymbolFont, "Symbol", gui.lfHeight, 100},
      {&g_PGdi.m_SymbolBoldFont, "Symbol", gui.lfHeight, 700},
  };
  for (const auto& f : fonts) {
    LOGFONTA lf = {};
    ASSERT_TRUE(f.font->GetLogFont(&lf)) << f.face;
    EXPECT_STREQ(f.face, lf.lfFaceName);
    EXPECT_EQ(f.height, lf.lfHeight) << f.face << " " << f.weight;
    EXPECT_EQ(f.weight, lf.lfWeight) << f.face;
    EXPECT_EQ(EASTEUROPE_CHARSET, lf.lfCharSet) << f.face;
  }
  EXPECT_GT(g_PGdi.m_nCharHeight, 0);
  EXPECT_GT(g_PGdi.m_nAveCharWidth, 1);
  EXPECT_EQ(1, g_PGdi.m_nColor);
  const structFlexWriteAttr& a = *attr();
  EXPECT_EQ((std::vector<COLORREF>{0x000000, 0xFF0000, 0x00FF00, 0x0000FF}),
            (std::vector<COLORREF>{a.Color1, a.Color2, a.Color3, a.Color4}));
  EXPECT_EQ((HFONT)g_PGdi.m_NormalFont, a.Normal);
  EXPECT_EQ((HFONT)g_PGdi.m_SymbolBoldFont, a.SymbolBold);
  EXPECT_NE(nullptr, g_PGdi.m_ComboArrow.m_hObject);
}

TEST_F(MarkupTest, SuperscriptIsSmallAndTwoPixelsHigher) {
  Canvas drawn, expected;
  FlexWriteTextOut(drawn.dc(), 5, 10, "m@h2@n", attr());
  int x = Glyphs(expected.dc(), 5, 10, attr()->Normal, "m");
  Glyphs(expected.dc(), x, 8, attr()->Small, "2");
  EXPECT_GT(drawn.NonWhite(), 0);
  EXPECT_TRUE(drawn.SameAs(expected));
  EXPECT_EQ(Extent(attr()->Normal, "m") + Extent(attr()->Small, "2"),
            FlexWriteGetTextWidth(drawn.dc(), "m@h2@n", attr()));
}

TEST_F(MarkupTest, BoldSwitchChoosesTheBoldSmallAndSymbolFonts) {
  {
    Canvas drawn, expected;
    FlexWriteTextOut(drawn.dc(), 5, 10, "@t@hx", attr());
    Glyphs(expected.dc(), 5, 8, attr()->SmallBold, "x");
    EXPECT_TRUE(drawn.SameAs(expected)) << "@t@hx";
    EXPECT_EQ(Extent(attr()->Small, "x"), FlexWriteGetTextWidth(drawn.dc(), "@t@hx", attr()));
  }
  {
    Canvas drawn, expected;
    FlexWriteTextOut(drawn.dc(), 5, 10, "@t@sab", attr());
    Glyphs(expected.dc(), 5, 10, attr()->SymbolBold, "ab", 0, 1);
    EXPECT_TRUE(drawn.SameAs(expected)) << "@t@sab";
    EXPECT_EQ(Extent(attr()->Symbol, "ab"), FlexWriteGetTextWidth(drawn.dc(), "@t@sab", attr()));
  }
}

TEST_F(MarkupTest, AtSignsThatAreNoCodes) {
  const struct { const char* markup; const char* plain; } cases[] = {
      {"a@@b", "a@b"}, {"ab@", "ab"}, {"a@zb", "ab"}, {"@", ""}, {"@@@", "@"},
  };
  for (const auto& c : cases) {
    Canvas drawn, expected;
    FlexWriteTextOut(drawn.dc(), 3, 10, c.markup, attr());
    Glyphs(expected.dc(), 3, 10, attr()->Normal, c.plain);
    EXPECT_TRUE(drawn.SameAs(expected)) << c.markup;
    EXPECT_EQ(Extent(attr()->Normal, c.plain), FlexWriteGetTextWidth(drawn.dc(), c.markup, attr())) << c.markup;
  }
}

TEST_F(MarkupTest, ColourCodesLastUntilTheNextColourAndTheDcIsRestored) {
  Canvas drawn, expected;
  ::SetTextColor(drawn.dc(), RGB(9, 9, 9));
  ::SetTextCharacterExtra(drawn.dc(), 3);
  HGDIOBJ font = ::GetCurrentObject(drawn.dc(), OBJ_FONT);
  FlexWriteTextOut(drawn.dc(), 3, 10, "@2x@ny@4z@1w", attr());
  int x = Glyphs(expected.dc(), 3, 10, attr()->Normal, "xy", attr()->Color2);
  x = Glyphs(expected.dc(), x, 10, attr()->Normal, "z", attr()->Color4);
  Glyphs(expected.dc(), x, 10, attr()->Normal, "w", attr()->Color1);
  EXPECT_TRUE(drawn.SameAs(expected));
  EXPECT_EQ(RGB(9, 9, 9), ::GetTextColor(drawn.dc()));
  EXPECT_EQ(3, ::GetTextCharacterExtra(drawn.dc()));
  EXPECT_EQ(font, ::GetCurrentObject(drawn.dc(), OBJ_FONT));
}

// A y axis pointing up (as in print preview) still puts a subscript lower on the page.
TEST_F(MarkupTest, SubscriptGoesDownAlsoWhenTheYAxisPointsUp) {
  auto flip = [](HDC dc) {
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, 1, 1, nullptr);
    ::SetViewportExtEx(dc, 1, -1, nullptr);
    ::SetViewportOrgEx(dc, 0, 39, nullptr);
  };
  Canvas drawn, expected;
  flip(drawn.dc());
  flip(expected.dc());
  FlexWriteTextOut(drawn.dc(), 5, 30, "Q@dv", attr());
  int x = Glyphs(expected.dc(), 5, 30, attr()->Normal, "Q");
  Glyphs(expected.dc(), x, 28, attr()->Small, "v");
  EXPECT_TRUE(drawn.SameAs(expected));
}

TEST_F(MarkupTest, DrawTextEndsInAnEllipsisOnlyWhenTheTextDoesNotFit) {
  const char* text = "Teplota místnosti";
  const char ellipsis[] = "\x85";
  Canvas probe;
  const int width = FlexWriteGetTextWidth(probe.dc(), text, attr());
  {
    Canvas drawn, expected;
    RECT r = {4, 10, 4 + width, 30};
    FlexWriteDrawText(drawn.dc(), text, -1, &r, DT_END_ELLIPSIS, 0, attr());
    Glyphs(expected.dc(), 4, 10, attr()->Normal, text);
    EXPECT_TRUE(drawn.SameAs(expected)) << "fits";
  }
  {
    Canvas drawn, expected;
    RECT r = {4, 10, 4 + width - 1, 30};
    FlexWriteDrawText(drawn.dc(), text, -1, &r, DT_END_ELLIPSIS, 0, attr());
    // The last glyphs that leave room for the ellipsis, then the ellipsis.
    const int dots = Extent(attr()->Normal, ellipsis);
    int x = 4;
    std::string kept;
    for (const char* p = text; *p; ++p) {
      const char one[2] = {*p, 0};
      if (x + Extent(attr()->Normal, one) + dots > r.right) break;
      x += Extent(attr()->Normal, one);
      kept += *p;
    }
    ASSERT_LT(kept.size(), strlen(text));
    x = Glyphs(expected.dc(), 4, 10, attr()->Normal, kept.c_str());
    Glyphs(expected.dc(), x, 10, attr()->Normal, ellipsis);
    EXPECT_TRUE(drawn.SameAs(expected)) << "one pixel too wide";
  }
  {
    Canvas drawn, expected;
    RECT r = {4, 10, 40, 30};
    FlexWriteDrawText(drawn.dc(), text, -1, &r, 0, 0, attr());
    Glyphs(expected.dc(), 4, 10, attr()->Normal, text);
    EXPECT_TRUE(drawn.SameAs(expected)) << "without DT_END_ELLIPSIS the whole text";
  }
}

// ---- FlexWriteDrawItem -------------------------------------------------------

class DrawItemTest : public MarkupTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(IDD_HOST));
    ASSERT_TRUE(list_.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &host_, 1200));
    list_.AddString("jedna");
    ASSERT_TRUE(label_.Create("Q@dv@n", WS_CHILD, CRect(0, 0, 100, 20), &host_, IDC_QUANTITY_LABEL));
  }
  void TearDown() override { host_.DestroyWindow(); }
  DRAWITEMSTRUCT Item(UINT type, HWND window, HDC dc, UINT id = 1200) {
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = type;
    dis.CtlID = id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = window;
    dis.hDC = dc;
    dis.rcItem = {10, 5, 150, 25};
    return dis;
  }
  CDialog host_{IDD_HOST};
  CListBox list_;
  CStatic label_;
};

TEST_F(DrawItemTest, ListItemWithoutTextIsAnEmptyRowOfTheStateColour) {
  const struct { UINT state; int color; } cases[] = {{0, COLOR_WINDOW}, {ODS_SELECTED, COLOR_HIGHLIGHT}};
  for (const auto& c : cases) {
    Canvas canvas;
    DRAWITEMSTRUCT dis = Item(ODT_LISTBOX, list_.m_hWnd, canvas.dc());
    dis.itemState = c.state;
    dis.itemData = 0;
    const COLORREF color1 = attr()->Color1;
    FlexWriteDrawItem(&dis, attr());
    EXPECT_EQ(140 * 20, canvas.Count(::GetSysColor(c.color), dis.rcItem)) << c.state;
    EXPECT_EQ(color1, attr()->Color1) << "colour 1 is given back";
  }
}

TEST_F(DrawItemTest, ListItemDrawsTheMarkupOfItsItemData) {
  const char* text = "m@h2@n";
  Canvas drawn, expected;
  DRAWITEMSTRUCT dis = Item(ODT_LISTBOX, list_.m_hWnd, drawn.dc());
  dis.itemState = ODS_SELECTED;
  dis.itemData = (ULONG_PTR)text;
  FlexWriteDrawItem(&dis, attr());
  ::FillRect(expected.dc(), &dis.rcItem, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  structFlexWriteAttr colours = *attr();
  colours.Color1 = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  FlexWriteTextOut(expected.dc(), 12, 6, text, &colours);
  EXPECT_TRUE(drawn.SameAs(expected));
}

// The parent draws a mark-up label in its label colour; disabled, embossed grey.
TEST_F(DrawItemTest, StaticLabelKeepsItsLabelColourOrIsEmbossedWhenDisabled) {
  structLabelColors colors;
  colors.QuantityColor = RGB(255, 0, 0);
  structLabelColors* saved = g_pLabelColors;
  g_pLabelColors = &colors;
  Canvas enabled, disabled;
  DRAWITEMSTRUCT dis = Item(ODT_STATIC, label_.m_hWnd, enabled.dc(), IDC_QUANTITY_LABEL);
  FlexWriteDrawItem(&dis, attr());
  label_.EnableWindow(FALSE);
  dis.hDC = disabled.dc();
  FlexWriteDrawItem(&dis, attr());
  g_pLabelColors = saved;

  EXPECT_GT(enabled.Count(RGB(255, 0, 0), dis.rcItem), 3);
  EXPECT_EQ(0, disabled.Count(RGB(255, 0, 0), dis.rcItem));
  EXPECT_GT(disabled.Count(::GetSysColor(COLOR_GRAYTEXT), dis.rcItem), 3);
  EXPECT_GT(disabled.Count(::GetSysColor(COLOR_BTNHIGHLIGHT), dis.rcItem), 3);
}

TEST_F(DrawItemTest, RightJustifiedStaticEndsTwoPixelsBeforeTheRightEdge) {
  label_.ModifyStyle(0, SS_RIGHTJUST);
  Canvas drawn, expected;
  DRAWITEMSTRUCT dis = Item(ODT_STATIC, label_.m_hWnd, drawn.dc(), 1300);
  dis.rcItem = {0, 5, 150, 25};
  FlexWriteDrawItem(&dis, attr());
  ::FillRect(expected.dc(), &dis.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
  structFlexWriteAttr colours = *attr();
  colours.Color1 = ::GetSysColor(COLOR_WINDOWTEXT);
  const int width = FlexWriteGetTextWidth(expected.dc(), "Q@dv@n", attr());
  FlexWriteTextOut(expected.dc(), 150 - width - 2, 5, "Q@dv@n", &colours);
  EXPECT_TRUE(drawn.SameAs(expected));
}

// Classic look: the push-button face with the mark-up centred on it;
// disabled, the text is embossed in the highlight and grey colours.
TEST_F(DrawItemTest, ButtonCentresItsMarkupOnTheFace) {
  ClassicLook classic;
  CButton button;
  ASSERT_TRUE(button.Create("m@h2@n", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 100, 30), &host_, 1400));
  Canvas drawn, expected;
  DRAWITEMSTRUCT dis = Item(ODT_BUTTON, button.m_hWnd, drawn.dc(), 1400);
  dis.rcItem = {10, 4, 110, 34};
  FlexWriteDrawItem(&dis, attr());
  RECT face = dis.rcItem;
  ::DrawFrameControl(expected.dc(), &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  SIZE raw;
  ::GetTextExtentPoint32A(expected.dc(), "m@h2@n", 6, &raw);
  const int width = FlexWriteGetTextWidth(expected.dc(), "m@h2@n", attr());
  FlexWriteTextOut(expected.dc(), face.left + (face.right - face.left - width) / 2,
                   face.top + (face.bottom - face.top - raw.cy) / 2 - 1, "m@h2@n", attr());
  EXPECT_TRUE(drawn.SameAs(expected));

  button.EnableWindow(FALSE);
  Canvas disabled;
  dis.hDC = disabled.dc();
  dis.itemState = ODS_DISABLED;
  FlexWriteDrawItem(&dis, attr());
  EXPECT_GT(disabled.Count(::GetSysColor(COLOR_GRAYTEXT), face), 3);
  EXPECT_EQ(0, disabled.Count(RGB(0, 0, 0), face));
  EXPECT_EQ(RGB(0, 0, 0), attr()->Color1) << "colours are given back";
  EXPECT_EQ(0xFF0000u, attr()->Color2);
}

// ---- FitRectToMonitor ----------------------------------------------------------

TEST(FitRectToMonitor, KeepsTheRectangleOnTheWorkArea) {
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const int w = work.right - work.left, h = work.bottom - work.top;
  const struct { RECT in; BOOL partial; int result; RECT out; const char* name; } cases[] = {
      {{work.left + 10, work.top + 10, work.left + 110, work.top + 60}, FALSE, 0,
       {work.left + 10, work.top + 10, work.left + 110, work.top + 60}, "inside"},
      {{work.left - 100, work.top + 10, work.left + 50, work.top + 60}, FALSE, 1,
       {work.left, work.top + 10, work.left + 150, work.top + 60}, "100 left of the area"},
      {{work.left - 100, work.top + 10, work.left + 50, work.top + 60}, TRUE, 0,
       {work.left - 100, work.top + 10, work.left + 50, work.top + 60}, "partial allowed"},
      {{work.right - 50, work.bottom - 20, work.right + 50, work.bottom + 30}, FALSE, 1,
       {work.right - 100, work.bottom - 50, work.right, work.bottom}, "past the bottom right"},
      {{work.left + 20, work.top - 5, work.left + w + 120, work.top + h + 40}, FALSE, 1,
       {work.left, work.top, work.right, work.bottom}, "larger than the area"},
  };
  for (const auto& c : cases) {
    RECT r = c.in;
    EXPECT_EQ(c.result, FitRectToMonitor(&r, c.partial)) << c.name;
    EXPECT_TRUE(::EqualRect(&r, &c.out)) << c.name << ": " << r.left << "," << r.top << "," << r.right << ","
                                         << r.bottom;
  }
}

}  // namespace
