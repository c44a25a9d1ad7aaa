// RoundMoney against amounts worked out by hand, and over every body of the
// sample price lists with every whole surcharge and rate from 1 to 99 %
// against a reference worked out in integers. The amounts are formed as the
// pages form them: a surcharge kept as the factor (s + 100) / 100.0, a rate
// divided by 100.0.
#include <gtest/gtest.h>

#include <math.h>

#include "Money.h"
#include "Nenastaveno.h"
#include "VzorovyKatalog.h"
#include "fptraps.h"

using testsupport::FpTrapy;

namespace {

class Money : public FpTrapy {};

double Factor(int surcharge) { return (surcharge + 100) / 100.0; }

TEST_F(Money, HalvesReachedThroughDecimalsRoundAwayFromZero) {
  const struct {
    const char* what;
    double amount;
    int decimals;
    double expected;
  } rows[] = {
      {"1 450 x 1,15 = 1 667,5", 1450 * Factor(15), 0, 1668},
      {"58 % of 6 475 = 3 755,5", 58 / 100.0 * 6475, 0, 3756},
      {"17,5 % of 5 340 = 934,5", 17.5 / 100.0 * 5340, 0, 935},
      {"15 x 4,10 = 61,5", 15 * 4.10, 0, 62},
      {"12,5 % of 19 004 = 2 375,5", 12.5 / 100.0 * 19004, 0, 2376},
      {"999,9 x 1,05 = 1 049,895", 999.9 * 1.05, 0, 1050},
      {"14,50 x 1,15 = 16,675 in hundredths", 14.50 * Factor(15), 2, 16.68},
      {"3 x 1 450 x 1,15 = 5 002,5", 3 * 1450 * Factor(15), 0, 5003},
      {"35 % of 1 450 = 507,5", 35 / 100.0 * 1450, 0, 508},
      {"a typed half", 2512.5, 0, 2513},
      {"just below a half", 1667.49, 0, 1667},
      {"just above a half", 1667.51, 0, 1668},
      {"below a half of a hundredth", 16.6749, 2, 16.67},
      {"a negative half", -1450 * Factor(15), 0, -1668},
      {"beyond the int range", 4294967296.0 * Factor(15), 0, 4939212390.0},  // 4 939 212 390,4
      {"beyond the int range, a half", 4294967295.0 * Factor(10), 0, 4724464025.0},  // ,5
      {"whole beyond 2^52", 9007199254740992.0, 0, 9007199254740992.0},
      {"zero", 0.0, 0, 0.0},
      {"less than a half", 0.4999, 0, 0.0},
  };
  for (const auto& row : rows)
    EXPECT_EQ(row.expected, RoundMoney(row.amount, row.decimals)) << row.what;
}

TEST_F(Money, WhatIsNoAmountComesBackAsItIsAndZeroIsPositive) {
  EXPECT_EQ(NENASTAVENO, RoundMoney(NENASTAVENO));
  EXPECT_TRUE(JeNan(RoundMoney(NAN)));
  EXPECT_EQ(HUGE_VAL, RoundMoney(HUGE_VAL, 2));
  EXPECT_EQ(-1e300, RoundMoney(-1e300, 4));
  const struct {
    double amount;
    int decimals;
  } zeros[] = {{-0.3, 0}, {-0.0, 0}, {1e-300, 0}, {-1e-310, 2}, {-0.004, 2}};
  for (const auto& zero : zeros) {
    const double rounded = RoundMoney(zero.amount, zero.decimals);
    EXPECT_EQ(0.0, rounded) << zero.amount;
    EXPECT_FALSE(signbit(rounded)) << zero.amount;
  }
}

// The reference of an amount p x n / 100 in whole units, halves away from zero.
long long Reference(long long price, int percent) { return (price * percent + 50) / 100; }

int CheckBrand(void (*make)(tobrask::CZnacka&), int* halves) {
  tobrask::CZnacka brand;
  make(brand);
  int bodies = 0;
  for (int m = 0; m < brand.Models.Count; m++)
    for (int r = 0; r < brand.Models.Array[m]->Rows.Count; r++) {
      const tobrask::CRada& row = *brand.Models.Array[m]->Rows.Array[r];
      for (int t = 0; t < row.Radiators.Count; t++) {
        const double price = row.Radiators.Array[t]->Price;
        if (!(price > 0)) continue;
        bodies++;
        const long long p = (long long)price;
        EXPECT_EQ(p, price) << "a sample price is whole";
        for (int s = 1; s <= 99; s++) {
          *halves += p * s % 100 == 50;
          EXPECT_EQ(Reference(p, 100 + s), RoundMoney(price * Factor(s))) << price << " Kč with " << s << " %";
          EXPECT_EQ(Reference(p, s), RoundMoney(s / 100.0 * price)) << s << " % of " << price << " Kč";
        }
      }
    }
  return bodies;
}

TEST_F(Money, EverySampleBodyWithEverySurchargeAndRate) {
  int halves = 0;
  EXPECT_GT(CheckBrand(vzorek::VytvorRadiatory, &halves), 0);
  EXPECT_GT(CheckBrand(vzorek::VytvorKonvektory, &halves), 0);
  // The table holds halves to round, many of them.
  EXPECT_GT(halves, 100);
}

}  // namespace
