// The catalogue model in memory: defaults, deep copies, links, look-ups, edits.
#include <gtest/gtest.h>

#include "catalog_helpers.h"
#include "fptraps.h"

using namespace tobrask;
using cattest::Build;

namespace {

struct KeepNumbers {
  explicit KeepNumbers(int value) { g_ZachovatCisla = value; }
  ~KeepNumbers() { g_ZachovatCisla = 0; }
};

TEST(CatalogModel, DefaultsOfRowAndRadiator) {
  CRada row;
  EXPECT_EQ(1.0, row.n);
  EXPECT_EQ(NENASTAVENO, row.AT[0]);
  EXPECT_EQ(NENASTAVENO, row.ZT[4]);
  EXPECT_EQ(1.0, row.nc);
  EXPECT_EQ(12.0, row.tw1c);
  EXPECT_EQ(18.0, row.tw2c);
  EXPECT_EQ(26.0, row.tDc);
  EXPECT_EQ(1.0, row.Modul.PhiN);
  EXPECT_EQ(0, row.Modul.SectionWidth);

  CTeleso radiator;
  EXPECT_EQ(1.0, radiator.n);
  EXPECT_EQ(1.0, radiator.PhiN);
  EXPECT_EQ(1.0, radiator.FlowFactor);
  EXPECT_EQ(1.0, radiator.nc);
  EXPECT_EQ(NENASTAVENO, radiator.PressureLossCoef);
  EXPECT_EQ(nullptr, radiator.Row);
}

TEST(CatalogModel, StoredFlagsAnswerOnlyForABrandWithoutModels) {
  CZnacka brand;
  brand.Cooling = 1;
  brand.Favourites = 1;
  EXPECT_EQ(1, brand.MaChlazeni());
  EXPECT_EQ(1, brand.MaOblibene());
  Build(brand, {{1, 1, "M", {{1, 1, "R"}}}});
  EXPECT_EQ(0, brand.MaChlazeni());
  EXPECT_EQ(0, brand.MaOblibene());
  brand.Models.Array[0]->Cooling = 1;
  brand.Models.Array[0]->Rows.Array[0]->Favourite = 1;
  brand.Cooling = brand.Favourites = 0;
  EXPECT_EQ(1, brand.MaChlazeni());
  EXPECT_EQ(1, brand.MaOblibene());
}

TEST(CatalogModel, Completeness) {
  CModel empty;
  EXPECT_EQ(1, empty.JeKompletni());

  CZnacka brand;
  Build(brand, {{1, 1, "M", {{1, 1, "R"}}}});
  CRada& row = *brand.Models.Array[0]->Rows.Array[0];
  EXPECT_EQ(1, brand.JeKompletni());
  row.tDn = 0;
  EXPECT_EQ(0, row.JeKompletni());
  EXPECT_EQ(0, brand.JeKompletni());
  row.tDn = 20;
  row.Radiators.Array[1]->PhiN = 0;
  EXPECT_EQ(0, row.JeKompletni());
  row.Radiators.Array[1]->PhiN = 1;
  row.Radiators.Array[1]->ErrorMark = 1;
  EXPECT_EQ(0, brand.Models.Array[0]->JeKompletni());
}

TEST(CatalogModel, ModelCopyRenumbersRowsUnlessNumbersAreKept) {
  CModel source;
  for (int id : {5, 9, 12}) {
    CRada* row = new CRada;
    row->RowID = id;
    source.Rows.Array.Add(row);
  }
  source.RowCounter = 12;
  struct Case { int keep; int ids[3]; int counter; };
  for (const Case& c : {Case{0, {1, 2, 3}, 3}, Case{1, {5, 9, 12}, 0}}) {
    KeepNumbers keep(c.keep);
    CModel copy(source);
    ASSERT_EQ(3, copy.Rows.Count);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(c.ids[i], copy.Rows.Array[i]->RowID) << "keep " << c.keep;
      EXPECT_NE(source.Rows.Array[i], copy.Rows.Array[i]);
      EXPECT_EQ(&copy, copy.Rows.Array[i]->Model);
    }
    EXPECT_EQ(c.counter, copy.RowCounter) << "keep " << c.keep;
  }
}

TEST(CatalogModel, BrandCopyIsDeepAndLeavesTitleAndMarkBehind) {
  CZnacka source;
  Build(source, {{7, 1, "A", {{1, 1, "R1"}}}, {8, 2, "B", {{1, 1, "R2"}}}});
  source.FileTitle = "Radiatory";
  source.EditorMark = 3;
  source.Cooling = 1;  // ignored: the copy takes MaChlazeni of its models
  source.Models.Array[1]->Pictures.Array.Add(new CIDString("obr.jpg"));
  KopirujText(source.BrandName, "VELUNA");

  CZnacka copy(source);
  EXPECT_STREQ("VELUNA", copy.BrandName);
  EXPECT_TRUE(copy.FileTitle.IsEmpty());
  EXPECT_EQ(0, copy.EditorMark);
  EXPECT_EQ(0, copy.Cooling);
  EXPECT_EQ(2, copy.ModelCounter);
  ASSERT_EQ(2, copy.Models.Count);
  EXPECT_EQ(1, copy.Models.Array[0]->ModelID);
  EXPECT_EQ(2, copy.Models.Array[1]->ModelID);
  EXPECT_EQ(&copy, copy.Models.Array[0]->Brand);
  ASSERT_EQ(1, copy.Models.Array[1]->Pictures.Count);
  EXPECT_NE(source.Models.Array[1]->Pictures.Array[0], copy.Models.Array[1]->Pictures.Array[0]);
  EXPECT_EQ(CString("obr.jpg"), copy.Models.Array[1]->Pictures.Array[0]->Text);
  const CRada& row = *copy.Models.Array[0]->Rows.Array[0];
  ASSERT_EQ(2, row.Radiators.Count);
  EXPECT_EQ(&row, row.Radiators.Array[0]->Row);
  EXPECT_EQ(4, copy.PocetTeles());
}

TEST(CatalogModel, RowAssignmentKeepsTargetsGenerationParameters) {
  CRada source;
  source.Modul.SectionWidth = 60;
  source.RadiatorCounter = 9;
  source.Favourite = 1;
  source.ErrorMark = 4;
  KopirujText(source.ArchiveMark, "A1");
  source.Radiators.Array.Add(new CTeleso);

  CRada target;
  target.Modul.SectionWidth = 45;
  target.RadiatorCounter = 3;
  target = source;
  EXPECT_EQ(45, target.Modul.SectionWidth);
  EXPECT_EQ(3, target.RadiatorCounter);
  EXPECT_EQ(1, target.Favourite);
  EXPECT_EQ(0, target.ErrorMark);
  EXPECT_STREQ("", target.ArchiveMark);
  ASSERT_EQ(1, target.Radiators.Count);
  EXPECT_EQ(&target, target.Radiators.Array[0]->Row);

  CRada constructed(source);
  EXPECT_EQ(0, constructed.Modul.SectionWidth);
  EXPECT_EQ(0, constructed.RadiatorCounter);
}

TEST(CatalogModel, RadiatorAssignmentCopiesLinksButNotTheErrorMark) {
  CRada row;
  CTeleso source;
  source.Row = &row;
  source.SourceFile = "C:\\Telesa\\A.P70";
  source.ErrorMark = 2;
  source.PriceAddition = 15.0;
  CTeleso copy;
  copy = source;
  EXPECT_EQ(&row, copy.Row);
  EXPECT_EQ(CString("C:\\Telesa\\A.P70"), copy.SourceFile);
  EXPECT_EQ(15.0, copy.PriceAddition);
  EXPECT_EQ(0, copy.ErrorMark);
}

TEST(CatalogModel, LinksAndLookUps) {
  CZnacka brand;
  Build(brand, {{3, 10, "Alfa", {{4, 100, "R1"}, {6, 101, "R2"}}}, {5, 20, "Beta", {{2, 200, "R3"}}}});
  for (int i = 0; i < brand.Models.Count; i++) {
    CModel* model = brand.Models.Array[i];
    EXPECT_EQ(&brand, model->Brand);
    for (int j = 0; j < model->Rows.Count; j++) {
      CRada* row = model->Rows.Array[j];
      EXPECT_EQ(model, row->Model);
      EXPECT_EQ(model->ModelID, row->ModelID);
      for (int k = 0; k < row->Radiators.Count; k++) {
        EXPECT_EQ(row, row->Radiators.Array[k]->Row);
        EXPECT_EQ(model->ModelID, row->Radiators.Array[k]->ModelID);
        EXPECT_EQ(row->RowID, row->Radiators.Array[k]->RowID);
      }
    }
  }
  EXPECT_EQ(brand.Models.Array[1], brand.NajdiModel("Beta"));
  EXPECT_EQ(brand.Models.Array[1], brand.NajdiModelPodlePoradi(20));
  EXPECT_EQ(brand.Models.Array[0]->Rows.Array[1], brand.NajdiRadu("R2"));
  EXPECT_EQ(brand.Models.Array[0]->Rows.Array[1], brand.Models.Array[0]->NajdiRaduPodleID(6));
  EXPECT_EQ(brand.Models.Array[0]->Rows.Array[1], brand.Models.Array[0]->NajdiRaduPodlePoradi(101));
  CTeleso* radiator = brand.NajdiTeleso("Beta-200-2");
  ASSERT_NE(nullptr, radiator);
  EXPECT_EQ(radiator, brand.NajdiTelesoPodleID(5, 2, 2));
  EXPECT_EQ(nullptr, brand.NajdiModel("Gama"));
  EXPECT_EQ(nullptr, brand.NajdiRadu("R9"));
  EXPECT_EQ(nullptr, brand.NajdiTeleso("nic"));
  EXPECT_EQ(nullptr, brand.NajdiTelesoPodleID(5, 2, 3));
  EXPECT_EQ(nullptr, brand.NajdiModelPodlePoradi(30));
  EXPECT_EQ(6, brand.PocetTeles());

  brand.OdeberModel(brand.Models.Array[0]);
  EXPECT_EQ(1, brand.Models.Count);
  EXPECT_EQ(2, brand.PocetTeles());
}

TEST(CatalogModel, MarkingARadiatorMarksItsRowAndModel) {
  CZnacka brand;
  Build(brand, {{1, 1, "M", {{1, 1, "R"}}}});
  CModel& model = *brand.Models.Array[0];
  CRada& row = *model.Rows.Array[0];
  row.Radiators.Array[0]->OznacZmenu();
  EXPECT_EQ(3, row.Radiators.Array[0]->Flags);
  EXPECT_NE('\0', row.Radiators.Array[0]->Date[0]);
  EXPECT_EQ(1, row.Changed);
  EXPECT_EQ(1, row.Highlighted);
  EXPECT_EQ(1, model.Changed);
  EXPECT_EQ(1, model.Highlighted);
  EXPECT_EQ(1, brand.JeZmenena());
  EXPECT_EQ(0, row.Radiators.Array[1]->Flags);
}

TEST(CatalogModel, FavouritesOfAModelFollowTheBrand) {
  CZnacka brand;
  Build(brand, {{1, 1, "A", {{1, 1, "R"}, {2, 2, "S"}}}, {2, 2, "B", {{1, 1, "T"}}}});
  brand.Models.Array[0]->PridejKOblibenym();
  EXPECT_EQ(1, brand.Favourites);
  EXPECT_EQ(1, brand.Models.Array[0]->Changed);
  EXPECT_EQ((std::vector<std::string>{"1/1", "1/2"}), cattest::FavouriteRows(brand));
  brand.Models.Array[1]->OdeberZOblibenych();
  EXPECT_EQ(1, brand.Favourites);
  brand.Models.Array[0]->OdeberZOblibenych();
  EXPECT_EQ(0, brand.Favourites);
  brand.PridejKOblibenym();
  EXPECT_EQ(3u, cattest::FavouriteRows(brand).size());
  brand.OdeberZOblibenych();
  EXPECT_TRUE(cattest::FavouriteRows(brand).empty());
  EXPECT_EQ(0, brand.Favourites);
}

TEST(CatalogModel, PriceAdjustments) {
  struct Case { int kind; double value; int sectional; double price; double expected; int marked; };
  const Case cases[] = {
      {0, 50.0, 0, 1000.0, 1050.0, 1},
      {1, 50.0, 0, 1000.0, 950.0, 1},
      {2, 1.05, 0, 1000.0, 1050.0, 1},
      {2, 1.05, 0, 999.9, 1050.0, 1},     // 1049.895, halves away from zero
      {2, 1.15, 0, 1450.0, 1668.0, 1},    // 1 667,5 in decimal, a hair below in binary
      {3, 0.0, 0, 1000.0, NENASTAVENO, 1},
      {3, 0.0, 0, 0.0, 0.0, 0},           // a price of 0 is left alone
      {0, 50.0, 0, NENASTAVENO, NENASTAVENO, 0},
      {4, 120.4, 0, 1000.0, 1000.0, 0},   // only sectional rows
      {4, 120.4, 1, 1000.0, 602.0, 1},    // value x 5 sections
      {9, 1.0, 0, 1000.0, 1000.0, 1},     // unknown kinds still mark the radiator
  };
  for (const Case& c : cases) {
    CZnacka brand;
    Build(brand, {{1, 1, "M", {{1, 1, "R"}}}});
    CRada& row = *brand.Models.Array[0]->Rows.Array[0];
    row.Sectional = c.sectional;
    for (int i = 0; i < row.Radiators.Count; i++) {
      row.Radiators.Array[i]->Price = c.price;
      row.Radiators.Array[i]->Sections = 5;
    }
    brand.UpravCeny(c.kind, c.value);
    const CTeleso& radiator = *row.Radiators.Array[0];
    EXPECT_DOUBLE_EQ(c.expected, radiator.Price) << "kind " << c.kind << " price " << c.price;
    EXPECT_EQ(c.marked ? 3 : 0, radiator.Flags) << "kind " << c.kind << " price " << c.price;
    EXPECT_EQ(c.marked, row.Changed) << "kind " << c.kind;
    EXPECT_EQ(c.marked, brand.Models.Array[0]->Changed) << "kind " << c.kind;
  }
}

// The radiators an adjustment cannot price within 0 .. 1 000 000 000, worked
// out by hand on prices 1000 (…-1) and 2000 (…-2) of rows A-1 (sectional, 5
// sections each) and A-2; B-1-1 holds 1e30, the largest price a reader
// keeps, B-1-2 no price. A value beyond its kind's range names every
// radiator reached. A named radiator leaves every price and mark as it was;
// otherwise the adjustment is made. Run with the program's traps: no
// product is formed that could overflow.
TEST(CatalogModel, PriceAdjustmentsStayWithinThePriceRange) {
  testsupport::FpTrapyVBloku traps;
  using Names = std::vector<std::string>;
  const Names kAll = {"A-1-1", "A-1-2", "A-2-1", "A-2-2", "B-1-1"};
  struct Case { int kind; double value; Names names; double a11; };  // a11: A-1-1's price after
  const Case cases[] = {
      {0, 999999000.0, {"A-1-2", "A-2-2", "B-1-1"}, 1000},  // 1000 + 999 999 000 is the range's end
      {0, -1.0, kAll, 1000},                                 // an amount is not negative
      {0, 1000000001.0, kAll, 1000},
      {1, 1500.0, {"A-1-1", "A-2-1", "B-1-1"}, 1000},        // 1000 - 1500
      {1, 1000.0, {"B-1-1"}, 1000},                          // down to 0 would do
      {2, 1000.0, {"B-1-1"}, 1000},                          // 1e30 x 1000 is never formed
      {2, 1000.001, kAll, 1000},                             // a factor within 0 .. 1 000
      {2, 1e300, kAll, 1000},
      {2, -1.0, kAll, 1000},
      {2, 1e-40, kAll, 1000},                                // closer to zero than any quantity
      {2, 0.0, {}, 0},                                       // 1e30 x 0 is 0
      {4, 200000000.0, {}, 1e9},                             // 5 sections x 200 000 000
      {4, 200000001.0, {"A-1-1", "A-1-2"}, 1000},            // sectional rows only
      {3, 1e300, {}, NENASTAVENO},                           // clearing uses no value
      {9, -5.0, {}, 1000},                                   // other kinds only mark
  };
  const auto make = [](CZnacka& brand) {
    Build(brand, {{1, 1, "A", {{1, 1, "R"}, {2, 2, "S"}}}, {2, 2, "B", {{1, 1, "T"}}}});
    brand.Models.Array[0]->Rows.Array[0]->Sectional = 1;
    for (int m = 0; m < brand.Models.Count; m++)
      for (int r = 0; r < brand.Models.Array[m]->Rows.Count; r++)
        for (int t = 0; t < 2; t++) brand.Models.Array[m]->Rows.Array[r]->Radiators.Array[t]->Sections = 5;
    CRada& b1 = *brand.Models.Array[1]->Rows.Array[0];
    b1.Radiators.Array[0]->Price = 1e30;
    b1.Radiators.Array[1]->Price = NENASTAVENO;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
    CZnacka brand, before;
    make(brand);
    make(before);
    std::vector<CString> found;
    brand.CenyMimoRozsah(c.kind, c.value, found);
    EXPECT_EQ(c.names, Names(found.begin(), found.end()));
    EXPECT_TRUE(cattest::SameStored(before, brand));  // asking changes nothing
    EXPECT_EQ(c.names.empty(), brand.UpravCeny(c.kind, c.value));
    const CTeleso& a11 = *brand.Models.Array[0]->Rows.Array[0]->Radiators.Array[0];
    EXPECT_EQ(c.a11, a11.Price);
    if (!c.names.empty()) {
      EXPECT_TRUE(cattest::SameStored(before, brand));
      EXPECT_EQ(0, a11.Flags);
      EXPECT_EQ(0, brand.Models.Array[0]->Changed);
    }
  }
  // A model and a row answer, and refuse, for their own radiators only.
  CZnacka brand;
  Build(brand, {{1, 1, "A", {{1, 1, "R"}, {2, 2, "S"}}}, {2, 2, "B", {{1, 1, "T"}}}});
  std::vector<CString> model, row;
  brand.Models.Array[1]->CenyMimoRozsah(1, 1500.0, model);
  brand.Models.Array[0]->Rows.Array[1]->CenyMimoRozsah(1, 1500.0, row);
  EXPECT_EQ(Names{"B-1-1"}, Names(model.begin(), model.end()));
  EXPECT_EQ(Names{"A-2-1"}, Names(row.begin(), row.end()));
  EXPECT_FALSE(brand.Models.Array[1]->UpravCeny(1, 1500.0));
  EXPECT_EQ(2000.0, brand.Models.Array[1]->Rows.Array[0]->Radiators.Array[1]->Price);
  EXPECT_TRUE(brand.Models.Array[0]->Rows.Array[0]->UpravCeny(1, 1000.0));
  EXPECT_EQ(1000.0, brand.Models.Array[0]->Rows.Array[0]->Radiators.Array[1]->Price);
}

TEST(CatalogModel, ClearEmptiesTheTree) {
  CZnacka brand;
  Build(brand, {{1, 1, "M", {{1, 1, "R"}}}});
  brand.FileTitle = "X";
  brand.ModelCounter = 4;
  brand.Clear();
  EXPECT_EQ(0, brand.Models.Count);
  EXPECT_TRUE(brand.FileTitle.IsEmpty());
  EXPECT_EQ(0, brand.ModelCounter);
}

TEST(CatalogModel, CodeTables) {
  EXPECT_STREQ("PK", KodTabulky(KodyRad, KOD_RADY_PK));
  EXPECT_STREQ("KO", KodTabulky(KodyRad, KOD_RADY_KO));
  EXPECT_STREQ("43", KodTabulky(KodyRad, 26));
  EXPECT_STREQ("", KodTabulky(KodyRad, -1));
  EXPECT_STREQ("", KodTabulky(KodyRad, 27));
  EXPECT_STREQ("Ps", KodTabulky(TypySoucinitele, 4));
}

}  // namespace
