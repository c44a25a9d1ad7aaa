// Catalogue files whose doubles hold NaNs (signalling ones among them),
// infinities, subnormals and -0, read with the program's floating-point
// traps on: each record version reads them as not set or 0, never trapping.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "KatalogSoubor.h"
#include "Nenastaveno.h"
#include "catalog_helpers.h"
#include "fptraps.h"
#include "testsupport.h"

using namespace tobrask;
using testsupport::FixturePath;

namespace {

// The patterns of gen_catalog.py (encoder.SPECIAL_REALS), by the name of the
// model that holds them.
struct Pattern { const char* name; double expected; };
const Pattern kPatterns[] = {
    {"snan_4_1", NENASTAVENO},     {"snan_0_1_minus", NENASTAVENO},
    {"snan_7_max", NENASTAVENO},   {"snan_4_0_minus", NENASTAVENO},
    {"snan_0_1", NENASTAVENO},     {"qnan", NENASTAVENO},
    {"qnan_minus", NENASTAVENO},   {"inf", NENASTAVENO},
    {"inf_minus", NENASTAVENO},    {"subnormal_min", 0.0},
    {"subnormal_max_minus", 0.0},  {"subnormal_1e310", 0.0},
    {"zero_minus", 0.0},
};

const Pattern* Find(const char* name) {
  for (const Pattern& p : kPatterns)
    if (strcmp(p.name, name) == 0) return &p;
  return nullptr;
}

// Every double the file gives the model, its row and radiator in this version.
std::vector<std::pair<const char*, double>> StoredReals(const CModel& model, int version) {
  std::vector<std::pair<const char*, double>> reals = {{"TestOverpressure", model.TestOverpressure},
                                                       {"WorkingOverpressure", model.WorkingOverpressure},
                                                       {"WorkingTemperature", model.WorkingTemperature}};
  if (model.Rows.Count != 1) return reals;
  const CRada& row = *model.Rows.Array[0];
  const double rowReals[] = {row.n, row.tw1n, row.tw2n, row.tDn, row.AT[0], row.AT[4], row.ZT[0], row.ZT[4],
                             row.Modul.Vmod, row.Modul.Mmod, row.Modul.Qmod};
  for (double value : rowReals) reals.push_back({"row", value});
  if (version >= 2) {
    for (double value : {row.nc, row.tw1c, row.tw2c, row.tDc, row.Modul.Smod, row.Modul.Spare, row.Modul.PhiN})
      reals.push_back({"row (version 2)", value});
  }
  if (row.Radiators.Count != 1) return reals;
  const CTeleso& r = *row.Radiators.Array[0];
  for (double value : {r.V, r.SL, r.M, r.n, r.PhiN, r.FlowFactor, r.Price, r.PressureLossCoef})
    reals.push_back({"radiator", value});
  if (version >= 3) reals.push_back({"radiator nc", r.nc});
  return reals;
}

class CatalogSpecialReals : public testsupport::FpTrapy {};

TEST_F(CatalogSpecialReals, ReadAsNotSetOrZeroInEveryVersion) {
  struct Case { int version, format8; const char* fixture; };
  const Case cases[] = {{0, 0, "catalog_reals_v0.bin"}, {1, 0, "catalog_reals_v1.bin"},
                        {2, 0, "catalog_reals_v2.bin"}, {3, 0, "catalog_reals_v3.bin"},
                        {3, 1, "catalog_reals_v80.bin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    cattest::FormatScope scope(c.format8, 0);
    CZnacka brand;
    int status = -1;
    ASSERT_TRUE(NactiKatalog(FixturePath(c.fixture).c_str(), brand, 0, &status)) << status;
    ASSERT_EQ(int(sizeof kPatterns / sizeof kPatterns[0]), brand.Models.Count);
    for (int i = 0; i < brand.Models.Count; i++) {
      const CModel& model = *brand.Models.Array[i];
      const Pattern* pattern = Find(model.Name);
      ASSERT_NE(nullptr, pattern) << model.Name;
      ASSERT_EQ(1, model.Rows.Count) << pattern->name;
      ASSERT_EQ(1, model.Rows.Array[0]->Radiators.Count) << pattern->name;
      for (const auto& real : StoredReals(model, c.version))
        EXPECT_EQ(pattern->expected, real.second)
            << pattern->name << " " << real.first;
    }
  }
}

}  // namespace
