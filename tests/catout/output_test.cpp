// Output of catalogue radiators at design temperatures, heating and cooling,
// with the host's floating-point traps on.
#include <math.h>
#include <windows.h>

#include "catout_support.h"
#include "testsupport.h"
#include "Dimenzovani.h"
#include "FpTraps.h"
#include "TextNumbers.h"

using namespace tobrask;

namespace {

using catout::D;
using catout::FpTrapy;

class KatVykon : public FpTrapy {
protected:
  CRada row;
  CTeleso radiator;
  void SetUp() override {
    FpTrapy::SetUp();
    radiator.Row = &row;
  }
};

// Columns: label mode; tw1 tw2 ti factor; tw1n tw2n tDn tw1c tw2c tDc;
// QTn n phin kind ff QTnc nc; QTr (N = not set) and the flow factor afterwards.
TEST_F(KatVykon, TableOfOutputs) {
  auto radky = catout::NactiTabulku("catout_vykony.csv");
  ASSERT_GT(radky.size(), 60u);
  for (const auto& r : radky) {
    ASSERT_EQ(r.size(), 21u);
    row.tw1n = D(r[6]);
    row.tw2n = D(r[7]);
    row.tDn = D(r[8]);
    row.tw1c = D(r[9]);
    row.tw2c = D(r[10]);
    row.tDc = D(r[11]);
    radiator.QTn = static_cast<int>(D(r[12]));
    radiator.n = D(r[13]);
    radiator.PhiN = D(r[14]);
    radiator.FlowKind = static_cast<int>(D(r[15]));
    radiator.FlowFactor = D(r[16]);
    radiator.QTnc = static_cast<int>(D(r[17]));
    radiator.nc = D(r[18]);
    double tw1 = D(r[2]), tw2 = D(r[3]), ti = D(r[4]), factor = D(r[5]);
    double QTr = r[1] == "C" ? radiator.Dej_QTrChlazeni(tw1, tw2, ti, factor)
                             : radiator.Dej_QTr(tw1, tw2, ti, factor);
    if (r[19] == "N") {
      EXPECT_EQ(QTr, NENASTAVENO) << r[0];
    } else {
      double ocekavany = D(r[19]);
      EXPECT_NEAR(QTr, ocekavany, 1e-9 * (1.0 + fabs(ocekavany))) << r[0];
    }
    EXPECT_NEAR(radiator.FlowFactor, D(r[20]), 1e-12) << r[0];
  }
}

TEST_F(KatVykon, WithoutARowNothingIsComputed) {
  radiator.Row = nullptr;
  radiator.FlowKind = 4;
  radiator.FlowFactor = 0.5;
  EXPECT_EQ(radiator.Dej_QTr(75.0, 65.0, 20.0, 1.0), NENASTAVENO);
  EXPECT_EQ(radiator.Dej_QTrChlazeni(12.0, 18.0, 26.0, 1.0), NENASTAVENO);
  EXPECT_EQ(radiator.FlowFactor, 0.5);
}

// Temperatures of a damaged request are the host's; NaN ones give "not set"
// (or a NaN the callers test for), never a trap.
TEST_F(KatVykon, NanTemperaturesDoNotTrap) {
  row.tw1n = 75.0;
  row.tw2n = 65.0;
  row.tDn = 20.0;
  radiator.QTn = 1000;
  radiator.FlowKind = 9;
  EXPECT_EQ(radiator.Dej_QTr(NAN, 65.0, 20.0, 1.0), NENASTAVENO);
  EXPECT_EQ(radiator.Dej_QTr(75.0, NAN, 20.0, 1.0), NENASTAVENO);
  EXPECT_EQ(radiator.Dej_QTr(75.0, 65.0, NAN, 1.0), NENASTAVENO);
  EXPECT_FALSE(JeNastaveno(radiator.Dej_QTrChlazeni(12.0, 18.0, NAN, 1.0)));
}

// Mean temperature differences of the record, worked by hand:
//   75/65/20: r = 45/55 = 0.818 -> arithmetic 70 - 20 = 50
//   90/30/20: r = 10/70 = 0.143 -> 60 / ln 7 = 60 / 1.9459101 = 30.833901
//   75/30/20: r = 10/55 = 0.18  -> 45 / ln 5.5 = 45 / 1.7047481 = 26.396862
//   70/55/20: r = 35/50 = 0.7, not below -> arithmetic 62.5 - 20 = 42.5
//   50/60/20: r = 40/30 = 1.33 -> arithmetic 35
//   10/30/20: r = 10/-10 = -1, q = -1 -> 0
//   55/20/20 and 20/10/20: a difference of 0 -> 0
//   12/18/26: arithmetic 15 - 26 = -11; r = -8/-14 = 0.571, q = 1.75,
//             logarithmic -6 / ln 1.75 = -6 / 0.5596158 = -10.721642
TEST_F(FpTrapy, MeanTemperatureDifferences) {
  struct Pripad { double tw1, tw2, ti, log, aritm; } pripady[] = {
      {75, 65, 20, 50.0, 50.0},      {90, 30, 20, 30.833901, 40.0}, {75, 30, 20, 26.396862, 32.5},
      {70, 55, 20, 42.5, 42.5},      {50, 60, 20, 35.0, 35.0},      {10, 30, 20, 0.0, 0.0},
      {55, 20, 20, 0.0, 17.5},       {20, 10, 20, 0.0, -5.0},       {12, 18, 26, -10.721642, -11.0},
  };
  for (const Pripad& p : pripady) {
    structDimenzovani z;
    z.tw1 = p.tw1;
    z.tw2 = p.tw2;
    z.ti = p.ti;
    EXPECT_NEAR(z.Dej_dTAritm(), p.aritm, 1e-12) << p.tw1 << "/" << p.tw2 << "/" << p.ti;
    EXPECT_NEAR(z.Dej_dTLog(), p.log, 1e-6) << p.tw1 << "/" << p.tw2 << "/" << p.ti;
  }
  // A ratio that is not a number takes the arithmetic rule.
  structDimenzovani z;
  z.tw1 = NAN;
  z.tw2 = 30.0;
  z.ti = 20.0;
  EXPECT_TRUE(isnan(z.Dej_dTLog()));
}

// The traps really are on: the division by a zero nominal difference that
// the cooling output once made ends a child process with a floating-point
// exception.
LONG WINAPI KonecSKodem(EXCEPTION_POINTERS* info) {
  ExitProcess(info->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

TEST_F(FpTrapy, DISABLED_ChildDividesByTheNominalDifference) {
  SetUnhandledExceptionFilter(&KonecSKodem);
  volatile double dTn = (12.0 + 18.0) / 2.0 - 15.0;
  volatile double pomer = -9.0 / dTn;
  (void)pomer;
}

// The shared call unmasks underflow too, as the program does: a subnormal
// result ends the child.
TEST_F(FpTrapy, DISABLED_ChildUnderflows) {
  SetUnhandledExceptionFilter(&KonecSKodem);
  volatile double maly = 1e-300;
  volatile double soucin = maly * maly;
  (void)soucin;
}

// Long doubles are computed on the x87 unit, whose traps the shared call
// unmasks in both builds as well.
TEST_F(FpTrapy, DISABLED_ChildDividesALongDoubleByZero) {
  SetUnhandledExceptionFilter(&KonecSKodem);
  volatile long double nula = 0.0L;
  volatile long double podil = 1.0L / nula;
  (void)podil;
}

TEST(FpTrapyJsouZapnute, ALongDoubleDivisionByZeroTraps) {
  DWORD kod = testsupport::RunSelf("FpTrapy.DISABLED_ChildDividesALongDoubleByZero");
  EXPECT_TRUE(kod == 0xC000008E || kod == 0xC00002B5) << std::hex << kod;
}

// Both control words go back to what the caller had, and with them the masks:
// a long double division by zero gives an infinity again.
TEST(FpTrapyJsouZapnute, RestoreGivesBothControlWordsBack) {
  const FloatingPointControl puvodni = CurrentFloatingPointControl();
  UnmaskFloatingPointTraps();
  const FloatingPointControl odmaskovane = CurrentFloatingPointControl();
  EXPECT_EQ(0u, odmaskovane.x87 & 0x1D) << std::hex << odmaskovane.x87;
  EXPECT_EQ(0x22u, odmaskovane.x87 & 0x22) << std::hex << odmaskovane.x87;
  EXPECT_EQ(0u, odmaskovane.sse & 0xE80) << std::hex << odmaskovane.sse;
  EXPECT_EQ(0x1100u, odmaskovane.sse & 0x1100) << std::hex << odmaskovane.sse;
  RestoreFloatingPointControl(puvodni);
  const FloatingPointControl zpet = CurrentFloatingPointControl();
  EXPECT_EQ(puvodni.x87, zpet.x87);
  EXPECT_EQ(puvodni.sse, zpet.sse);
  if ((puvodni.x87 & 0x04) != 0) {
    volatile long double nula = 0.0L;
    volatile long double podil = 1.0L / nula;
    EXPECT_TRUE(isinf(static_cast<double>(podil)));
    RestoreFloatingPointControl(puvodni);  // the division's flag goes too
  }
}

// The guard of the text conversions clears what was raised inside it, but a
// flag pending before it began (of either unit) is pending again after it:
// a check on an emulated processor, or the trap on a real one, still sees
// it. Before, the guard cleared every flag at its end.
TEST(FpTrapyJsouZapnute, MaskedGuardKeepsTheFlagsPendingBeforeIt) {
  const FloatingPointControl puvodni = CurrentFloatingPointControl();
  RestoreFloatingPointControl({puvodni.x87 | 0x3F, puvodni.sse | 0x1F80});  // every trap masked
  volatile long double nula = 0.0L;
  volatile long double podil = 1.0L / nula;  // the x87 unit's division by zero
  volatile double velke = 1e300;
  volatile double soucin = velke * velke;  // the SSE unit's overflow
  (void)podil;
  (void)soucin;
  const unsigned pred = PendingFloatingPointTraps();
  EXPECT_EQ(0x04u | (0x08u << 8), pred) << std::hex << pred;
  {
    FloatingPointTrapsMasked guard;
    volatile double male = 1e-300;
    volatile double podteceni = male * male;  // an underflow inside the guard
    (void)podteceni;
  }
  EXPECT_EQ(pred, PendingFloatingPointTraps()) << std::hex << PendingFloatingPointTraps();
  double value = 7.0;
  EXPECT_EQ(NUMBER_OUT_OF_RANGE, ReadNumber("1e-310", &value));  // the conversion's own guard
  EXPECT_EQ(pred, PendingFloatingPointTraps()) << std::hex << PendingFloatingPointTraps();
  EXPECT_EQ(puvodni.x87 | 0x3F, CurrentFloatingPointControl().x87);
  RestoreFloatingPointControl(puvodni);
  EXPECT_EQ(0u, PendingFloatingPointTraps());
}

TEST(FpTrapyJsouZapnute, AnUnderflowTraps) {
  DWORD kod = testsupport::RunSelf("FpTrapy.DISABLED_ChildUnderflows");
  EXPECT_TRUE(kod == 0xC0000093 || kod == 0xC00002B5) << std::hex << kod;
}

TEST(FpTrapyJsouZapnute, ADivisionByZeroTraps) {
  DWORD kod = testsupport::RunSelf("FpTrapy.DISABLED_ChildDividesByTheNominalDifference");
  EXPECT_TRUE(kod == 0xC000008E || kod == 0xC00002B5) << std::hex << kod;
}

}  // namespace
