// The main program's catalogue copy built from exchange records made here,
// as the library hands them over.
#include <gtest/gtest.h>

#include <string.h>

#include "CallStack.h"
#include "Dimenzovani.h"
#include "KUZak.h"
#include "PolozkaVELUNA.h"
#include "XKatalog.h"
#include "XZaznamy.h"

namespace {

CXTeleso* Radiator(CXRada& row, int id, int length, const char* designation) {
  CXTeleso* radiator = new CXTeleso;
  radiator->m_CisloModelu = row.m_CisloModelu;
  radiator->m_IdRady = row.m_IdRady;
  radiator->m_IdTelesa = radiator->m_CisloTelesa = id;
  radiator->m_LT = length;
  radiator->m_TOS = designation;
  radiator->m_CisloVyrobku.Format("P-%d-%d-%d", row.m_IdRady, id, length);
  radiator->m_Cena = 1000 + length;
  radiator->m_KodTypu = row.m_KodTypu;
  row.m_Telesa.Add(radiator);
  return radiator;
}

CXRada* Row(CXModel& model, int id, const char* code, int height, int depth) {
  CXRada* row = new CXRada;
  row->m_CisloModelu = model.m_CisloModelu;
  row->m_IdRady = id;
  row->m_Kod = code;
  row->m_KodTypu = atoi(code);
  row->m_H = height;
  row->m_B = depth;
  row->m_Nazev.Format("Řada %s/%d", code, height);
  model.m_Rady.Add(row);
  return row;
}

// Model 1 "TAMIR Kompakt": rows 22/300 (id 1), 33/600 (id 2), 22/600 (id 3).
// Model 2 "Solitér" (no blank), a convector model.
struct Exchange {
  CXZnacka brand;
  Exchange() {
    brand.m_Id = 7;
    brand.m_CisloZnacky = 1003;
    brand.m_NazevPole = "TOBRA003";
    brand.m_Nazev = "VELUNA radiátory";
    brand.m_Soubor = "C:\\jinde\\cenik.P80";
    brand.m_Texty[2] = "kontakt";
    brand.m_Kompletni = 1;
    brand.m_Nuly[0] = brand.m_Nuly[1] = 5;
    CXModel* model = new CXModel;
    model->m_CisloModelu = 1;
    model->m_Nazev = "TAMIR   Kompakt";
    model->m_Zatrideni[0] = 0;
    model->m_Zatrideni[4] = 44;
    brand.m_Modely.Add(model);
    CXRada* low = Row(*model, 1, "22", 300, 100);
    Radiator(*low, 1, 400, "Kompakt 22 = 300");
    Radiator(*low, 2, 500, "=22");
    CXRada* three = Row(*model, 2, "33", 600, 155);
    Radiator(*three, 1, 400, "K33");
    CXRada* high = Row(*model, 3, "22", 600, 101);
    high->m_n = 1.9;
    Radiator(*high, 1, 400, "Kompakt=");
    CXModel* other = new CXModel;
    other->m_CisloModelu = 2;
    other->m_Nazev = "Solitér";
    other->m_Zatrideni[0] = 3;
    brand.m_Modely.Add(other);
    Radiator(*Row(*other, 1, "KO", 200, 150), 9, 1000, "Konvektor");
  }
};

class CatalogueCopy : public ::testing::Test {
protected:
  CCallStack stack{0};
  Exchange source;
  CXKZnacka copy;
  void SetUp() override {
    copy.m_Soubor = "C:\\ceniky\\telesa.p80";
    copy = source.brand;
  }
};

TEST_F(CatalogueCopy, CopiesTheBrandButKeepsItsOwnPath) {
  EXPECT_EQ(7, copy.m_PrvniCislo);
  EXPECT_EQ(1003, copy.m_CisloZnacky);
  EXPECT_STREQ("TOBRA003", copy.m_Format);
  EXPECT_STREQ("VELUNA radiátory", copy.m_Nazev);
  EXPECT_STREQ("kontakt", copy.m_Texty[2]);
  EXPECT_EQ(1, copy.m_Stav[0]);
  EXPECT_EQ(0, copy.m_Nuly[0]);
  EXPECT_EQ(0, copy.m_Nuly[1]);
  EXPECT_STREQ("C:\\ceniky\\telesa.p80", copy.m_Soubor);
  ASSERT_EQ(2, copy.m_Modely.Count);
}

TEST_F(CatalogueCopy, SplitsModelNamesIntoLineAndType) {
  EXPECT_STREQ("TAMIR", copy.m_Modely[0]->m_Nazev);
  EXPECT_STREQ("Kompakt", copy.m_Modely[0]->m_Typ);
  EXPECT_STREQ("", copy.m_Modely[1]->m_Nazev);
  EXPECT_STREQ("Solitér", copy.m_Modely[1]->m_Typ);
  EXPECT_EQ(44, copy.m_Modely[0]->m_Klasifikace[3]);
  EXPECT_TRUE(copy.m_Modely[0]->JeRadiator());
  EXPECT_FALSE(copy.m_Modely[1]->JeRadiator());
}

TEST_F(CatalogueCopy, CutsTheBlanksAroundTheFirstEqualsSign) {
  const struct {
    int row, radiator;
    const char* expected;
  } cases[] = {{0, 0, "Kompakt 22300"}, {0, 1, "=22"}, {1, 0, "K33"}, {0, 2, "Kompak"}};
  for (const auto& c : cases)
    EXPECT_STREQ(c.expected, copy.m_Modely[0]->m_Rady[c.row]->m_Telesa[c.radiator]->m_Specifikace) << c.expected;
}

TEST_F(CatalogueCopy, MergesRowsOfOneTypeCodeKeepingEachRadiatorsSize) {
  CXKModel& model = *copy.m_Modely[0];
  ASSERT_EQ(2, model.m_Rady.Count);
  CXKRada& merged = *model.m_Rady[0];
  EXPECT_STREQ("22", merged.m_Kod);
  EXPECT_EQ(1, merged.m_IdRady);       // the first source row's fields
  EXPECT_EQ(300, merged.m_H);
  EXPECT_EQ(1.0, merged.m_n);
  ASSERT_EQ(3, merged.m_Telesa.Count);
  const int heights[] = {300, 300, 600}, depths[] = {100, 100, 101}, rowIds[] = {1, 1, 3};
  for (int t = 0; t < 3; t++) {
    EXPECT_EQ(heights[t], merged.m_Telesa[t]->m_H) << t;
    EXPECT_EQ(depths[t], merged.m_Telesa[t]->m_B) << t;
    EXPECT_EQ(rowIds[t], merged.m_Telesa[t]->m_IdRady) << t;
  }
}

// The merged row bears the 300 mm row's name; each radiator, its bill entry
// and the item taken over from that entry name the row it was listed in.
TEST_F(CatalogueCopy, EachRadiatorOfAMergedRowKeepsItsOwnRowsName) {
  const struct {
    int row, radiator;  // the source keys
    const char* name;
    int height;
  } cases[] = {{1, 1, "Řada 22/300", 300}, {1, 2, "Řada 22/300", 300}, {3, 1, "Řada 22/600", 600},
               {2, 1, "Řada 33/600", 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CXKTeleso* radiator = copy.NajdiTeleso(1, c.row, c.radiator);
    ASSERT_NE(nullptr, radiator);
    EXPECT_STREQ(c.name, radiator->m_NazevRady);
    CKUTelesa entry;
    entry.NastavZKatalogu(radiator);
    EXPECT_STREQ(c.name, entry.m_Rada);
    entry.m_Kusy = 1;
    CPolozkaVELUNA item;
    item.NastavZKatalogu(entry);
    EXPECT_STREQ(c.name, item.m_Rada);
    EXPECT_EQ(c.height, item.m_Vyska);
  }
  EXPECT_STREQ("Řada 22/300", copy.m_Modely[0]->m_Rady[0]->m_Nazev);  // the merge itself stays
}

TEST_F(CatalogueCopy, BackPointersLeadUpToTheBrand) {
  for (int m = 0; m < copy.m_Modely.Count; m++) {
    CXKModel* model = copy.m_Modely[m];
    EXPECT_EQ(&copy, model->m_Znacka);
    for (int r = 0; r < model->m_Rady.Count; r++) {
      EXPECT_EQ(model, model->m_Rady[r]->m_Model);
      for (int t = 0; t < model->m_Rady[r]->m_Telesa.Count; t++)
        EXPECT_EQ(model->m_Rady[r], model->m_Rady[r]->m_Telesa[t]->m_Rada);
    }
  }
}

TEST_F(CatalogueCopy, Lookups) {
  CXKModel* model = copy.NajdiModel(1);
  ASSERT_NE(nullptr, model);
  EXPECT_EQ(nullptr, copy.NajdiModel(3));
  // The radiator of the merged-away row 3 is found by its own keys.
  CXKTeleso* high = copy.NajdiTeleso(1, 3, 1);
  ASSERT_NE(nullptr, high);
  EXPECT_EQ(600, high->m_H);
  EXPECT_EQ(nullptr, copy.NajdiTeleso(1, 3, 2));
  EXPECT_EQ(model->m_Rady[1], model->NajdiRadu(2));
  EXPECT_EQ(nullptr, model->NajdiRadu(3));  // merged into row 1
  EXPECT_EQ(model->m_Rady[0], model->NajdiRaduPodleTypu(22));
  EXPECT_EQ(nullptr, model->NajdiRaduPodleTypu(21));
  EXPECT_EQ(high, model->NajdiTelesoPodleTypu(22, 600, 400));
  EXPECT_EQ(nullptr, model->NajdiTelesoPodleTypu(22, 600, 500));
  EXPECT_EQ(model->m_Rady[0]->m_Telesa[1], model->m_Rady[0]->NajdiTeleso(2));
  EXPECT_EQ(high, model->NajdiTelesoPodleRozmeru(600, 101, 400));
  EXPECT_EQ(model->m_Rady[1]->m_Telesa[0], model->NajdiTelesoPodleRozmeru(600, 155, 400));
  const int notPositive[][3] = {{0, 101, 400}, {600, 0, 400}, {600, 101, -1}};
  for (const auto& size : notPositive) EXPECT_EQ(nullptr, model->NajdiTelesoPodleRozmeru(size[0], size[1], size[2]));
}

TEST_F(CatalogueCopy, AssigningAgainReplacesTheWholeContent) {
  CXZnacka other;
  other.m_CisloZnacky = 1019;
  CXModel* model = new CXModel;
  model->m_CisloModelu = 5;
  model->m_Nazev = "QUIRENT Podlahový";
  other.m_Modely.Add(model);
  copy = other;
  EXPECT_EQ(1019, copy.m_CisloZnacky);
  ASSERT_EQ(1, copy.m_Modely.Count);
  EXPECT_EQ(5, copy.m_Modely[0]->m_CisloModelu);
  EXPECT_EQ(nullptr, copy.NajdiTeleso(1, 1, 1));
}

// --- Units crossing from the catalogue into the job.
//
// One radiator of the sample price list, "TAMIR Kompakt" type 22, H 600 mm,
// L 1000 mm, reaches the bill by two roads: the price-list copy (linking a
// job, "Načti tělesa z místností") and the dimensioning dialog's answer. The
// catalogue gives per metre at 600 mm: 1600 W, 5.2 l, 32 kg, 4.8 m², depth
// 100 mm, price 1100 + 4000 Kč per m² of front. For 1.0 m by hand:
//   output 1600 W; volume 5.2 l = 0.0052 m³ (the groups page shows 5.2 dm³);
//   mass 32 kg; surface 4.8 m²; length 1.0 m, height 0.6 m; depth 100 mm;
//   price 1100 + 4000 x 0.6 m² = 3500 Kč.
// Both roads must give the bill entry these values in the job's units, and
// the item taken over from the entry its sizes in mm.
struct Quantity {
  const char* name;
  double CKUTelesa::*member;
  double expected;  // the job's unit
};

const Quantity kQuantities[] = {
    {"output QTn, W", &CKUTelesa::m_QTn, 1600.0},
    {"volume, m3", &CKUTelesa::m_Objem, 0.0052},
    {"mass, kg", &CKUTelesa::m_Hmotnost, 32.0},
    {"surface, m2", &CKUTelesa::m_Plocha, 4.8},
    {"length, m", &CKUTelesa::m_Delka, 1.0},
    {"height, m", &CKUTelesa::m_Vyska, 0.6},
    {"price, Kč", &CKUTelesa::m_Cena, 3500.0},
};

TEST(CatalogueUnits, BothRoadsGiveTheBillEntryTheJobsUnits) {
  CCallStack stack(0);
  // The price-list road: the exchange records as the library hands them over.
  CXZnacka brand;
  brand.m_CisloZnacky = 1003;
  brand.m_Nazev = "VELUNA radiátory";
  CXModel* model = new CXModel;
  model->m_CisloModelu = 1;
  model->m_Nazev = "TAMIR Kompakt";
  brand.m_Modely.Add(model);
  CXRada* row = Row(*model, 1, "22", 600, 100);
  row->m_tw1n = 75;
  row->m_tw2n = 65;
  row->m_tDn = 20;
  row->m_GeomRozmer = 600;
  CXTeleso* radiator = Radiator(*row, 1, 1000, "Kompakt 22/600/1000");
  radiator->m_QTn = 1600;
  radiator->m_V = 5.2;  // litres
  radiator->m_M = 32;
  radiator->m_SL = 4.8;
  radiator->m_Cena = 3500;
  CXKZnacka copy;
  copy = brand;
  const CXKTeleso* node = copy.NajdiTeleso(1, 1, 1);
  ASSERT_NE(nullptr, node);
  CKUTelesa fromCopy;
  fromCopy.NastavZKatalogu(node);

  // The dimensioning road: the answer record in its own units (litres, mm).
  structDimenzovani answer;
  answer.QTn = 1600;
  answer.Objem = 5.2;
  answer.Hmotnost = 32;
  answer.Plocha = 4.8;
  answer.LT = 1000;
  answer.H = 600;
  answer.Cena = 3500;
  answer.Hloubka = 100;
  answer.GeomRozmer = 600;
  strcpy(answer.Model, "TAMIR Kompakt");
  CKUTelesa fromAnswer;
  fromAnswer.NastavZDimenzovani(answer);

  const struct {
    const char* road;
    CKUTelesa& entry;
  } roads[] = {{"price-list copy", fromCopy}, {"dimensioning answer", fromAnswer}};
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    for (const Quantity& q : kQuantities) EXPECT_NEAR(q.expected, r.entry.*q.member, 1e-9) << q.name;
    EXPECT_EQ(100, r.entry.m_RadaB) << "depth, mm";
    EXPECT_EQ(600, r.entry.m_RozmerRady) << "row dimension, mm";
    EXPECT_NEAR(5.2, r.entry.m_Objem * 1000.0, 1e-9) << "volume shown in dm3";
    r.entry.m_Kusy = 1;
    CPolozkaVELUNA item;
    item.NastavZKatalogu(r.entry);
    EXPECT_EQ(600, item.m_Vyska);
    EXPECT_EQ(1000, item.m_Delka);
    EXPECT_EQ(100, item.m_Hloubka);
    EXPECT_EQ(3500.0, item.m_Cena);
  }
}

}  // namespace
