// The calculator's two computations on worked cases, with the floating-point
// traps of the main program unmasked.
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>

#include <string>

#include "Kalkulator.h"
#include "fptraps.h"
#include "numbertexts.h"

namespace {

structVypocetQn Hodnoty(int rezim, double Qn, double tw1n, double dtn, double tin, double tw1, double dt,
                        double ti) {
  structVypocetQn h;
  h.Rezim = rezim;
  h.Qn = Qn;
  h.tw1n = tw1n;
  h.dtn = dtn;
  h.tin = tin;
  h.tw1 = tw1;
  h.dt = dt;
  h.ti = ti;
  return h;
}

struct PripadQ {
  const char* nazev;
  structVypocetQn hodnoty;
  double n;
  bool vysledek;
  double Q;
};

const int T = REZIM_TOPENI;
const int C = REZIM_CHLAZENI;

// Worked by hand (ΔT operating, ΔTn rated, Q = Qn (ΔT/ΔTn)^n):
const PripadQ kPripadyQ[] = {
    // tw2 45, c = 25/35 >= 0.7: ΔT = 50 - 20 = 30; ΔTn = 70 - 20 = 50; 1000 * 0.6^1.3 = 514.75
    {"arithmetic mean", Hodnoty(T, 1000, 75, 10, 20, 55, 10, 20), 1.3, true, 515},
    // tw2 25, c = 5/25 < 0.7: ΔT = 20 / ln 5 = 12.4267; 1000 * (12.4267/50)^1.3 = 163.68
    {"logarithmic mean", Hodnoty(T, 1000, 75, 10, 20, 45, 20, 20), 1.3, true, 164},
    // rated 75/40/20 would be logarithmic, but ΔTn is always (75 + 35)/2 - 20 = 35;
    // 1000 * (30/35)^1.3 = 818.41 (a logarithmic ΔTn would give 967)
    {"rated mean is arithmetic", Hodnoty(T, 1000, 75, 40, 20, 55, 10, 20), 1.3, true, 818},
    // tw2 80, c = 60/70: ΔT = 65; 1000 * 1.3^1.3 = 1406.46
    {"above rated", Hodnoty(T, 1000, 75, 10, 20, 90, 10, 20), 1.3, true, 1406},
    // cooling 8/6/26: tw2 14, ΔT = ΔTn = 11 - 26 = -15, ratio 1
    {"cooling preset", Hodnoty(C, 500, 8, 6, 26, 8, 6, 26), 1.3, true, 500},
    // cooling 16/4/26: tw2 20, always arithmetic: ΔT = 18 - 26 = -8; 500 * (8/15)^1.3 = 220.84
    // (the logarithmic mean, -7.83, would give 215)
    {"cooling is arithmetic", Hodnoty(C, 500, 8, 6, 26, 16, 4, 26), 1.3, true, 221},
    // a huge exponent on a ratio below 1 vanishes
    {"huge exponent, ratio below 1", Hodnoty(T, 1000, 75, 10, 20, 55, 10, 20), 1e300, true, 0},
    {"cooling return above room", Hodnoty(C, 500, 8, 6, 26, 22, 6, 26), 1.3, false, 0},
    {"cooling rated return above room", Hodnoty(C, 500, 22, 6, 26, 8, 6, 26), 1.3, false, 0},
    {"heating tw1 = dt", Hodnoty(T, 1000, 75, 10, 20, 10, 10, 20), 1.3, false, 0},
    {"heating rated tw1n = dtn", Hodnoty(T, 1000, 10, 10, 20, 55, 10, 20), 1.3, false, 0},
    // rated return 65 below tin 70
    {"heating rated return below room", Hodnoty(T, 1000, 75, 10, 70, 55, 10, 20), 1.3, false, 0},
    // tw2 = ti: c = 0, the logarithm has no meaning
    {"return equals room", Hodnoty(T, 1000, 75, 10, 20, 30, 10, 20), 1.3, false, 0},
    // tw2 15 < ti 20 < tw1 25: c = -1, u = 5 / -5 <= 0
    {"room between flow and return", Hodnoty(T, 1000, 75, 10, 20, 25, 10, 20), 1.3, false, 0},
    // 15/5/20: c = 2, ΔT = 12.5 - 20 < 0 against ΔTn > 0
    {"signs differ", Hodnoty(T, 1000, 75, 10, 20, 15, 5, 20), 1.3, false, 0},
    {"Qn zero", Hodnoty(T, 0, 75, 10, 20, 55, 10, 20), 1.3, false, 0},
    {"negative ti", Hodnoty(T, 1000, 75, 10, 20, 55, 10, -5), 1.3, false, 0},
    {"tin zero", Hodnoty(T, 1000, 75, 10, 0, 55, 10, 20), 1.3, false, 0},
    {"n zero", Hodnoty(T, 1000, 75, 10, 20, 55, 10, 20), 0, false, 0},
    {"n NaN", Hodnoty(T, 1000, 75, 10, 20, 55, 10, 20), NAN, false, 0},
    // an output beyond any int is no result rather than an overflow
    {"huge exponent, ratio above 1", Hodnoty(T, 1000, 75, 10, 20, 90, 10, 20), 1e300, false, 0},
    {"infinite exponent", Hodnoty(T, 2147483647, 75, 10, 20, 90, 10, 20), INFINITY, false, 0},
};

class VypocetQ : public testsupport::FpTrapy {};

TEST_F(VypocetQ, WorkedCases) {
  for (const PripadQ& p : kPripadyQ) {
    structVypocetQn h = p.hodnoty;
    h.n = p.n;
    h.Q = -7;
    EXPECT_EQ(p.vysledek ? TRUE : FALSE, h.SpoctiQ()) << p.nazev;
    EXPECT_EQ(p.vysledek ? p.Q : -7, h.Q) << p.nazev;
  }
}

struct PripadN {
  const char* nazev;
  structVypocetQn hodnoty;
  double Q;
  bool vysledek;
  double n;
};

const PripadN kPripadyN[] = {
    // ln(515/1000) / ln(30/50) = -0.66359 / -0.51083 = 1.29905
    {"below rated", Hodnoty(T, 1000, 75, 10, 20, 55, 10, 20), 515, true, 1.29905},
    // ln(1.2) / ln(65/50) = 0.18232 / 0.26236 = 0.69492
    {"above rated", Hodnoty(T, 1000, 75, 10, 20, 90, 10, 20), 1200, true, 0.69492},
    // same output at other conditions: ln 1 = 0
    {"same output", Hodnoty(T, 1000, 75, 10, 20, 55, 10, 20), 1000, true, 0},
    {"same mean difference", Hodnoty(C, 500, 8, 6, 26, 8, 6, 26), 500, false, 0},
    {"Q zero", Hodnoty(T, 1000, 75, 10, 20, 55, 10, 20), 0, false, 0},
    {"Qn zero", Hodnoty(T, 0, 75, 10, 20, 55, 10, 20), 515, false, 0},
    {"cooling return above room", Hodnoty(C, 500, 8, 6, 26, 22, 6, 26), 300, false, 0},
    {"heating tw1 = dt", Hodnoty(T, 1000, 75, 10, 20, 10, 10, 20), 515, false, 0},
};

class VypocetN : public testsupport::FpTrapy {};

TEST_F(VypocetN, WorkedCases) {
  for (const PripadN& p : kPripadyN) {
    structVypocetQn h = p.hodnoty;
    h.Q = p.Q;
    h.n = -7;
    EXPECT_EQ(p.vysledek ? TRUE : FALSE, h.SpoctiN()) << p.nazev;
    EXPECT_NEAR(p.vysledek ? p.n : -7, h.n, 1e-5) << p.nazev;
  }
}

TEST_F(VypocetN, ReadsTheExponentWithCommaOrPointAndTrimmed) {
  const struct { const char* text; double n; } kTexty[] = {
      {"1.3", 1.3}, {"1,3", 1.3}, {"  1,3 ", 1.3}, {"\t1,3\r\n", 1.3}, {"-0,5", -0.5},
      {"abc", 0}, {"", 0}, {"   ", 0}, {",", 0},
  };
  for (const auto& t : kTexty) EXPECT_DOUBLE_EQ(t.n, PrectiExponent(t.text)) << "'" << t.text << "'";
  // The whole text counts, however long.
  const std::string dlouhy(300, ' ');
  EXPECT_DOUBLE_EQ(7, PrectiExponent((dlouhy + "7").c_str()));
  EXPECT_DOUBLE_EQ(0, PrectiExponent(("7" + dlouhy + "7").c_str()));
  // A number beyond the double range or too near to zero (a subnormal
  // traps in the run time's conversion) reads as 0 without a trap and gives
  // no output.
  structVypocetQn h = Hodnoty(T, 1000, 75, 10, 20, 90, 10, 20);
  h.n = PrectiExponent("1e999");
  EXPECT_FALSE(h.SpoctiQ());
  for (const std::string& text : testsupport::NumberTextsOutOfRange()) {
    EXPECT_EQ(0.0, PrectiExponent(text.c_str())) << text;
    h.n = PrectiExponent(text.c_str());
    EXPECT_FALSE(h.SpoctiQ()) << text;
  }
}

TEST(CeleCislo, ReadsSignedWholeNumbersAndZeroForAnythingElse) {
  const struct { const char* text; int hodnota; } kTexty[] = {
      {"75", 75}, {" 26 ", 26}, {"-5", -5}, {"2147483647", 2147483647}, {"-2147483648", INT_MIN},
      {"", 0}, {"12x", 0}, {"1,5", 0}, {"-", 0}, {"2147483648", 0}, {"99999999999999999999", 0}, {"x12", 0},
      {"1 000", 1000}, {"12-5", 0}, {"12 5", 0},
  };
  for (const auto& t : kTexty) EXPECT_EQ(t.hodnota, PrectiCeleCislo(t.text)) << "'" << t.text << "'";
}

}  // namespace
