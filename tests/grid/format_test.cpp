// A cell's value as text for every format index, with the expected texts
// written by hand; formatting runs with the program's floating-point traps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fptraps.h"
#include "gridowner.h"

namespace {

class GridFormat : public testsupport::FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    EnsureGridRegistered();
  }
  // The text of one value in a column of the given type, format and unit.
  std::string Format(int type, int format, double real, int unitId = -1, int intValue = 0, int yesNo = 0,
                     int noValue = 0) {
    CGridColumn column(1, 0, 0, "h", "d", GRDA_LEFT, type, format, 50, -1, nullptr);
    if (unitId >= 0) {
      column.units.Add(const_cast<CGridPhysicalUnit*>(CGrid::FindPhysicalUnit(unitId)));
      column.unit = 0;
    }
    char text[GRID_TEXT_SIZE] = "owner";
    structGridItemInfo info;
    info.column = &column;
    info.text = text;
    info.textSize = sizeof(text);
    info.realValue = real;
    info.intValue = intValue;
    info.yesNo = yesNo;
    info.noValue = noValue;
    info.FormatText();
    return text;
  }
};

TEST_F(GridFormat, EveryRealFormatIndex) {
  const struct { int format; double value; const char* text; } cases[] = {
      {2, 178.6392, "179"},          {3, 178.6392, "178,6"},        {4, 178.6392, "178,64"},
      {5, 178.6392, "178,639"},      {6, 178.6392, "178,6392"},     {7, 178.63921, "178,63921"},
      {8, 178.63921, "178,639210"},  {9, 178.6392, "1,7864E+002"},  {4, 2.005, "2,00"},
      {2, 0.5, "1"},                 {3, -12.25, "-12,3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, Format(GRDT_REAL, c.format, c.value)) << c.format << " " << c.value;
}

TEST_F(GridFormat, MinusZeroLosesItsSign) {
  EXPECT_EQ("0,00", Format(GRDT_REAL, 4, -0.0004));
  EXPECT_EQ("0", Format(GRDT_REAL, 2, -0.2));
  EXPECT_EQ("-0,01", Format(GRDT_REAL, 4, -0.006));
  
}

TEST_F(GridFormat, TheDisplayedUnitScales) {
  EXPECT_EQ("1,5", Format(GRDT_REAL, 3, 1500, 9));     // W shown in kW
  EXPECT_EQ("2500", Format(GRDT_REAL, 2, 2.5, 1));     // m shown in mm
}

TEST_F(GridFormat, OtherTypes) {
  EXPECT_EQ("-42", Format(GRDT_INT, 1, 0, -1, -42));
  EXPECT_EQ("Ano", Format(GRDT_YESNO, 12, 0, -1, 0, 1));
  EXPECT_EQ("Ne", Format(GRDT_YESNO, 12, 0, -1, 0, 0));
  EXPECT_EQ("owner", Format(GRDT_TEXT, 0, 0));    // as the owner wrote it
  EXPECT_EQ("owner", Format(GRDT_IMAGE, 13, 0));
  EXPECT_EQ("", Format(GRDT_REAL, 4, 1.0, -1, 0, 0, 1));  // no value
  EXPECT_EQ("", Format(GRDT_INT, 1, 0, -1, 7, 0, 1));
}

// Values that are not finite, or whose product with the unit factor leaves
// the normal range, show empty; none of them may trap.
TEST_F(GridFormat, UnprintableValuesShowEmpty) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ("", Format(GRDT_REAL, 4, inf));
  EXPECT_EQ("", Format(GRDT_REAL, 4, -inf));
  EXPECT_EQ("", Format(GRDT_REAL, 4, nan));
  EXPECT_EQ("", Format(GRDT_REAL, 4, 1e306, 1));    // × 1000 overflows
  EXPECT_EQ("", Format(GRDT_REAL, 4, 1e-307, 5));   // × 0.001 underflows
  EXPECT_EQ("0,00", Format(GRDT_REAL, 4, 0.0, 5));
}

}  // namespace
