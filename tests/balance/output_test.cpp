// Real output of a placed radiator (QTr), its temperature and flow factors
// and the job-wide calculation switch. The expected numbers of the two
// tables are worked out by tests/fixtures/gen_balance.py, independently of
// the program.
#include <gtest/gtest.h>

#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CallStack.h"
#include "balance_support.h"
#include "testsupport.h"

namespace {

using balance::FpTrapy;
using testsupport::D;
using testsupport::NactiTabulku;
using balance::TestUloha;



class Vykon : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    skupina = uloha.Skupina(1);
    mistnost = uloha.Mistnost(skupina, "101");
    teleso = balance::NoveTeleso();
    uloha.data.m_KUZak.Zarad(teleso);
    radiator = uloha.Radiator(mistnost, teleso);
  }
  TestUloha uloha;
  CProvozniSkupina* skupina;
  CMistnost* mistnost;
  CKUTelesa* teleso;
  CTeleso* radiator;
};

// Columns: label; tw1 dt ti tw1n tw2n tDn n QTn phin kind phi0 phix phip; QTr phidt fk
TEST_F(Vykon, TableOfOutputs) {
  auto radky = NactiTabulku("vykony_teles.csv");
  ASSERT_GT(radky.size(), 50u);
  for (const auto& r : radky) {
    ASSERT_EQ(r.size(), 17u);
    radiator->m_tw1 = D(r[1]);
    radiator->m_dt = D(r[2]);
    mistnost->m_ti = D(r[3]);
    teleso->m_tw1n = D(r[4]);
    teleso->m_tw2n = D(r[5]);
    teleso->m_tDn = D(r[6]);
    teleso->m_n = D(r[7]);
    teleso->m_QTn = D(r[8]);
    teleso->m_fin = D(r[9]);
    teleso->m_DruhPrutoku = atoi(r[10].c_str());
    radiator->m_fi0 = D(r[11]);
    radiator->m_fix = D(r[12]);
    radiator->m_fip = D(r[13]);
    teleso->m_SoucinitelPrutoku = -7.0;
    EXPECT_EQ(radiator->Dej_QTr(), atoi(r[14].c_str())) << r[0];
    EXPECT_NEAR(radiator->DejOpravnySoucinitelTeplot(), D(r[15]), 1e-12) << r[0];
    // The flow factor is left in the bill entry only when Dej_QTr got that far.
    if (radiator->Dej_QTr() != 0) {
      EXPECT_NEAR(teleso->m_SoucinitelPrutoku, D(r[16]), 1e-12) << r[0];
    }
  }
}

// Columns: label; kind QTn r tw1 tw2 tw1n tw2n; fk
TEST_F(Vykon, TableOfFlowFactors) {
  auto radky = NactiTabulku("soucinitele_prutoku.csv");
  ASSERT_GT(radky.size(), 5u);
  for (const auto& r : radky) {
    ASSERT_EQ(r.size(), 9u);
    teleso->m_DruhPrutoku = static_cast<int>(D(r[1]));
    teleso->m_QTn = D(r[2]);
    teleso->m_tw1n = D(r[6]);
    teleso->m_tw2n = D(r[7]);
    double fk = teleso->DejSoucinitelPrutoku(D(r[3]), D(r[4]), D(r[5]));
    EXPECT_NEAR(fk, D(r[8]), 1e-12) << r[0];
    EXPECT_EQ(teleso->m_SoucinitelPrutoku, fk) << r[0];
  }
}

TEST_F(Vykon, CalculationSwitchForcesZeroAndFactorOne) {
  radiator->m_tw1 = 70.0;
  radiator->m_dt = 10.0;
  EXPECT_EQ(radiator->Dej_QTr(), 872);
  uloha.data.m_Vypocet = 1;
  EXPECT_EQ(radiator->Dej_QTr(), 0);
  EXPECT_EQ(radiator->DejOpravnySoucinitelTeplot(), 1.0);
  radiator->m_dt = 60.0;  // return 10 °C in a 20 °C room
  EXPECT_TRUE(radiator->PlatneTeploty());
  // Only bit 0 switches the calculation off.
  uloha.data.m_Vypocet = 2;
  radiator->m_dt = 10.0;
  EXPECT_EQ(radiator->Dej_QTr(), 872);
  uloha.data.m_Vypocet = 3;
  EXPECT_EQ(radiator->Dej_QTr(), 0);
}

TEST_F(Vykon, ValidTemperaturesNeedReturnOneKelvinAboveTheRoom) {
  radiator->m_tw1 = 75.0;
  radiator->m_dt = 15.0;
  mistnost->m_ti = 59.0;
  EXPECT_TRUE(radiator->PlatneTeploty());  // 60 ≥ 60
  mistnost->m_ti = 59.5;
  EXPECT_FALSE(radiator->PlatneTeploty());
  mistnost->m_ti = NAN;
  EXPECT_FALSE(radiator->PlatneTeploty());
}

TEST_F(Vykon, RadiatorWithoutBodyTracesItsKeyOnEveryCall) {
  CCallStack stack(0);  // frames need the thread's stack, or they trace themselves
  radiator->m_KUTelesa = nullptr;
  strcpy(radiator->m_Klic.Katalog, "T");
  radiator->m_Klic.Model = 5;
  radiator->m_Klic.Typ = 22;
  radiator->m_Klic.Polozka = 7;
  const std::string radek = "E Neurceny radiator. Soubor T model=5 typ=22 polozka=7";
  {
    balance::TraceZaznam zaznam;
    EXPECT_EQ(radiator->Dej_QTr(), 0);
    EXPECT_EQ(radiator->Dej_QTr(), 0);
    EXPECT_EQ(zaznam.Texty(), std::vector<std::string>({radek, radek}));
  }
  radiator->m_Klic.Vymaz();
  balance::TraceZaznam zaznam;
  EXPECT_EQ(radiator->Dej_QTr(), 0);
  EXPECT_EQ(radiator->DejOpravnySoucinitelTeplot(), 1.0);
  EXPECT_TRUE(zaznam.Texty().empty());
}

TEST_F(Vykon, WithoutARegisteredJobTheSwitchCountsAsClear) {
  NastavDataUlohy(nullptr);
  uloha.data.m_Vypocet = 1;
  EXPECT_EQ(radiator->Dej_QTr(), 872);
}

// Damaged jobs and price lists: values that are negative, zero, not set or
// NaN where the formulas divide or raise to a power. Each gives 0 (or the
// clamped int) and never a floating-point trap. Base case: 70/10/20 °C on the
// default body gives 872 W.
TEST_F(Vykon, DamagedInputsGiveZeroWithoutTraps) {
  struct Row {
    const char* label;
    void (*damage)(CTeleso&, CKUTelesa&, CMistnost&);
    int QTr;
    double phidt;
  } rows[] = {
      {"negative QTn, kind 8 (mass flow below 0)",
       [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_QTn = -1000.0; k.m_DruhPrutoku = 8; }, 0, 0.871997545},
      {"negative QTn, kind 0", [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_QTn = -1000.0; }, 0, 0.871997545},
      {"QTn not set, kind 11",
       [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_QTn = NENASTAVENO; k.m_DruhPrutoku = 11; }, 0, 0.871997545},
      {"QTn NaN", [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_QTn = NAN; }, 0, 0.871997545},
      {"n not set", [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_n = NENASTAVENO; }, 0, 1.0},
      {"n NaN", [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_n = NAN; }, 0, 1.0},
      {"zero nominal difference",
       [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_tDn = 70.0; k.m_DruhPrutoku = 1; }, 0, 1.0},
      {"nominal flow below return, kind 9",
       [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_tw1n = 55.0; k.m_tw2n = 75.0; k.m_DruhPrutoku = 9; },
       // dTn = 45: r = (45/45)^1.3 = 1, flow factor 1.0 for a negative nominal drop
       1000, 1.0},
      {"tw1n not set", [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_tw1n = NENASTAVENO; }, 0, 1.0},
      {"tDn not set", [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_tDn = NENASTAVENO; }, 0, 1.0},
      {"phin NaN", [](CTeleso&, CKUTelesa& k, CMistnost&) { k.m_fin = NAN; }, 0, 0.871997545},
      {"phi0 NaN", [](CTeleso& t, CKUTelesa&, CMistnost&) { t.m_fi0 = NAN; }, 0, 0.871997545},
      {"tw1 not set", [](CTeleso& t, CKUTelesa&, CMistnost&) { t.m_tw1 = NENASTAVENO; }, 0, 1.0},
      {"tw1 NaN", [](CTeleso& t, CKUTelesa&, CMistnost&) { t.m_tw1 = NAN; }, 0, 1.0},
      {"dt NaN", [](CTeleso& t, CKUTelesa&, CMistnost&) { t.m_dt = NAN; }, 0, 1.0},
      {"ti NaN", [](CTeleso&, CKUTelesa&, CMistnost& m) { m.m_ti = NAN; }, 0, 1.0},
      // A temperature or factor that is not set gives no output, never a number.
      {"dt not set", [](CTeleso& t, CKUTelesa&, CMistnost&) { t.m_dt = NENASTAVENO; }, 0, 1.0},
      {"dt not set, n 20", [](CTeleso& t, CKUTelesa& k, CMistnost&) { t.m_dt = NENASTAVENO; k.m_n = 20.0; }, 0, 1.0},
      {"dt not set, kind 8",
       [](CTeleso& t, CKUTelesa& k, CMistnost&) { t.m_dt = NENASTAVENO; k.m_DruhPrutoku = 8; }, 0, 1.0},
      {"room ti not set",
       [](CTeleso&, CKUTelesa& k, CMistnost& m) { m.m_ti = NENASTAVENO; k.m_DruhPrutoku = 10; }, 0, 1.0},
      {"phix not set", [](CTeleso& t, CKUTelesa&, CMistnost&) { t.m_fix = NENASTAVENO; }, 0, 0.871997545},
  };
  CCallStack stack(0);  // as on the program's threads: frame texts are formatted
  for (const Row& row : rows) {
    balance::NastavNominalni(*teleso);
    radiator->m_tw1 = 70.0;
    radiator->m_dt = 10.0;
    radiator->m_fi0 = radiator->m_fix = radiator->m_fip = 1.0;
    mistnost->m_ti = 20.0;
    row.damage(*radiator, *teleso, *mistnost);
    EXPECT_EQ(radiator->Dej_QTr(), row.QTr) << row.label;
    double phidt = radiator->DejOpravnySoucinitelTeplot();
    if (row.phidt >= 0) {
      EXPECT_NEAR(phidt, row.phidt, 1e-9) << row.label;
    }
  }
}

TEST_F(Vykon, DamagedFlowFactorArgumentsGiveTheNeutralFactor) {
  struct Row { const char* label; int kind; double QTn, r, tw1, tw2, fk; } rows[] = {
      {"negative output, kind 9", 9, -500.0, 1.0, 75.0, 65.0, 1.0},
      {"output not set, kind 10", 10, NENASTAVENO, 1.0, 75.0, 65.0, 1.0},
      {"r NaN, kind 8", 8, 1000.0, NAN, 75.0, 65.0, 1.0},
      {"tw1 NaN, kind 1", 1, 1000.0, 1.0, NAN, 65.0, 1.0},
      {"no drop, kind 2", 2, 1000.0, 1.0, 65.0, 65.0, 1.0},
      // m = -500 / 11.63 = -42.99: the unbounded linear rule has no power
      {"negative output, kind 7", 7, -500.0, 1.0, 75.0, 65.0, (-500.0 / 11.63 - 50.0) * 0.0010067 + 0.94},
  };
  CCallStack stack(0);  // frame texts carry the NaN arguments
  for (const Row& row : rows) {
    teleso->m_DruhPrutoku = row.kind;
    teleso->m_QTn = row.QTn;
    EXPECT_NEAR(teleso->DejSoucinitelPrutoku(row.r, row.tw1, row.tw2), row.fk, 1e-9) << row.label;
  }
}

// The traps really are on: a division by zero under the fixture ends the
// child process with a floating-point exception.
TEST_F(FpTrapy, DISABLED_ChildDividesByZero) {
  volatile double nula = 0.0;
  volatile double vysledek = 1.0 / nula;
  (void)vysledek;
}

TEST(FpTrapyJsouZapnute, ADivisionByZeroTraps) {
  DWORD kod = testsupport::RunSelf("FpTrapy.DISABLED_ChildDividesByZero");
  EXPECT_TRUE(kod == 0xC00002B5 || kod == 0xC000008E || kod == 0xC000008F) << std::hex << kod;
}

}  // namespace
