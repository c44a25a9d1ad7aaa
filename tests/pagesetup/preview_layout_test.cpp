// The page setup preview's computed geometry (not its pixels): where the
// page or the spread of two facing pages lies and how it is scaled, whether
// the margins fit, the binding strip, the text area with mirrored margins,
// and the text lines.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "PageSetupPreview.h"

namespace {

structPageSetup A4() {
  structPageSetup s;
  s.dmOrientation = 1;
  s.dmPaperWidth = 2100;
  s.dmPaperLength = 2970;
  s.LevyOkraj = 150;
  s.PravyOkraj = 100;
  s.HorniOkraj = 150;
  s.DolniOkraj = 150;
  s.Hrbet = 100;
  s.HrbetVlevo = 1;
  s.Zrcadlove = 0;
  return s;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The page or spread fills one side of the drawing area (the client less two
// pixels) and is centred along the other.
TEST(PageSetupLayout, ScaledToFitAndCentred) {
  const struct {
    const char* name;
    int orientation, mirrored, cw, ch;
    bool toHeight;
  } cases[] = {
      {"portrait in a wide preview", 1, 0, 202, 152, true},
      {"portrait in a tall preview", 1, 0, 102, 302, false},
      {"mirrored spread in a wide preview", 1, 1, 202, 152, false},
      {"mirrored spread in a very wide preview", 1, 1, 402, 152, true},
      {"landscape in a wide preview", 2, 0, 202, 152, false},
      {"landscape spread", 2, 1, 302, 152, false},
  };
  for (const auto& c : cases) {
    structPageSetup s = A4();
    s.dmOrientation = (int16_t)c.orientation;
    s.Zrcadlove = c.mirrored;
    const PageSetupLayout l = ComputePageSetupLayout(s, c.cw, c.ch);
    const int w = c.cw - 2, h = c.ch - 2;
    ASSERT_FALSE(l.empty) << c.name;
    ASSERT_EQ(c.mirrored ? 2 : 1, l.pageCount) << c.name;
    const RECT& first = l.pages[0];
    const RECT& last = l.pages[l.pageCount - 1];
    const double P = c.orientation == 2 ? 2970 : 2100, Q = c.orientation == 2 ? 2100 : 2970;
    EXPECT_NEAR(P / Q, (double)Width(first) / Height(first), 0.03) << c.name;
    if (c.toHeight) {
      EXPECT_EQ(0, first.top) << c.name;
      EXPECT_NEAR(h, first.bottom, 1) << c.name;
      EXPECT_NEAR(first.left, w - last.right, 2) << c.name;   // centred across
    } else {
      EXPECT_EQ(0, first.left) << c.name;
      EXPECT_NEAR(w, last.right, 2) << c.name;   // a spread is cut to pixels twice
      EXPECT_NEAR(first.top, h - first.bottom, 2) << c.name;   // centred down
    }
    if (c.mirrored) {
      const RECT& second = l.pages[1];
      EXPECT_EQ(Width(first), Width(second)) << c.name;
      EXPECT_EQ(first.top, second.top) << c.name;
      EXPECT_EQ(first.bottom, second.bottom) << c.name;
      EXPECT_NEAR(300 * l.scale, second.left - first.right, 1) << c.name;   // 30 mm apart
    }
  }
}

// A4 portrait in 200 x 150 pixels, worked by hand: scale 150/2970, the page
// 106 pixels wide from 46; margins of 15 and 10 mm are 8 and 6 pixels (one
// added), the binding of 10 mm 5 pixels.
TEST(PageSetupLayout, WorkedExample) {
  const PageSetupLayout l = ComputePageSetupLayout(A4(), 202, 152);
  EXPECT_DOUBLE_EQ(150.0 / 2970, l.scale);
  EXPECT_EQ(46, l.pages[0].left);
  EXPECT_EQ(152, l.pages[0].right);
  EXPECT_EQ(8, l.left);
  EXPECT_EQ(6, l.right);
  EXPECT_EQ(8, l.top);
  EXPECT_EQ(8, l.bottom);
  EXPECT_EQ(5, l.binding);
}

TEST(PageSetupLayout, MarginsFitOnlyWithRoomLeft) {
  const struct {
    const char* name;
    int left, right, binding, bindingLeft, top, bottom, fits;
  } cases[] = {
      {"ordinary", 150, 100, 100, 1, 150, 150, 1},
      {"top and bottom fill the page", 150, 100, 100, 1, 1500, 1500, 0},
      {"across exactly the width", 1000, 1000, 100, 1, 150, 150, 0},
      {"across one short of the width", 1000, 999, 100, 1, 150, 150, 1},
      {"binding on the left counts across", 1000, 1000, 0, 1, 150, 150, 1},
      {"binding at the top counts down", 150, 100, 100, 0, 1400, 1470, 0},
      {"binding on the left leaves the height", 150, 100, 100, 1, 1400, 1470, 1},
  };
  for (const auto& c : cases) {
    structPageSetup s = A4();
    s.LevyOkraj = (int16_t)c.left;
    s.PravyOkraj = (int16_t)c.right;
    s.Hrbet = (int16_t)c.binding;
    s.HrbetVlevo = c.bindingLeft;
    s.HorniOkraj = (int16_t)c.top;
    s.DolniOkraj = (int16_t)c.bottom;
    EXPECT_EQ(c.fits, ComputePageSetupLayout(s, 202, 152).fits) << c.name;
  }
}

TEST(PageSetupLayout, NothingToDraw) {
  structPageSetup s = A4();
  EXPECT_TRUE(ComputePageSetupLayout(s, 200, 0).empty);
  EXPECT_TRUE(ComputePageSetupLayout(s, 2, 150).empty);
  s.dmPaperWidth = 0;   // a paper without size
  EXPECT_TRUE(ComputePageSetupLayout(s, 202, 152).empty);
}

// The worked example's page {46, 0, 152, 150}: where the binding strip and
// the text area lie for each place of the binding and side of a spread.
TEST(PageSetupContent, BindingStripAndTextArea) {
  const struct {
    const char* name;
    int bindingLeft, nearLeft;
    RECT binding, text;
  } cases[] = {
      {"binding on the left", 1, 1, {47, 1, 52, 149}, {59, 8, 146, 142}},
      {"outer page of a spread: mirrored", 1, 0, {146, 1, 151, 149}, {52, 8, 139, 142}},
      {"binding at the top", 0, 1, {47, 1, 151, 6}, {54, 13, 146, 142}},
  };
  for (const auto& c : cases) {
    structPageSetup s = A4();
    s.HrbetVlevo = c.bindingLeft;
    const PageSetupLayout l = ComputePageSetupLayout(s, 202, 152);
    const PageSetupContent content = ComputePageSetupContent(l, s, l.pages[0], c.nearLeft);
    EXPECT_TRUE(::EqualRect(&c.binding, &content.binding)) << c.name;
    EXPECT_TRUE(::EqualRect(&c.text, &content.text)) << c.name << ": " << content.text.left << ","
                                                     << content.text.top << "," << content.text.right << ","
                                                     << content.text.bottom;
    ASSERT_FALSE(content.lines.empty()) << c.name;
    for (const PageSetupLine& line : content.lines) {
      EXPECT_GE(line.y, content.text.top) << c.name;
      EXPECT_LT(line.y, content.text.bottom) << c.name;
      EXPECT_GE(line.x1, content.text.left) << c.name;
      EXPECT_LE(line.x2, content.text.right) << c.name;
    }
  }
}

// Lines in groups of four: the first indented by 6, the fourth a third of
// the width; 4 pixels apart and 8 after the fourth; none in an area under 7
// pixels wide.
TEST(PageSetupContent, TextLines) {
  structPageSetup s = A4();
  s.Hrbet = 0;
  PageSetupLayout l;
  l.empty = 0;
  const RECT narrow = {10, 0, 16, 40};
  EXPECT_TRUE(ComputePageSetupContent(l, s, narrow, 1).lines.empty());
  const RECT page = {10, 0, 40, 40};
  const PageSetupContent content = ComputePageSetupContent(l, s, page, 1);
  const int expected[][3] = {{16, 40, 0},  {10, 40, 4},  {10, 40, 8},  {10, 20, 12},
                             {16, 40, 20}, {10, 40, 24}, {10, 40, 28}, {10, 20, 32}};
  ASSERT_EQ(8u, content.lines.size());
  for (size_t i = 0; i < content.lines.size(); ++i) {
    EXPECT_EQ(expected[i][0], content.lines[i].x1) << i;
    EXPECT_EQ(expected[i][1], content.lines[i].x2) << i;
    EXPECT_EQ(expected[i][2], content.lines[i].y) << i;
  }
}

}  // namespace
