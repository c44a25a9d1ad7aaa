// The sample VELUNA price lists: rules hold, and every file format reads back equal.
#include <gtest/gtest.h>

#include "KatalogSoubor.h"
#include "VzorovyKatalog.h"
#include "catalog_helpers.h"
#include "testsupport.h"

#include <set>
#include <string.h>

using namespace tobrask;
using cattest::FormatScope;

namespace {

TEST(SampleLists, FollowTheirRules) {
  CZnacka radiators, convectors;
  vzorek::VytvorRadiatory(radiators);
  vzorek::VytvorKonvektory(convectors);
  CString report;
  EXPECT_EQ(0, vzorek::KontrolaRustu(radiators, &report)) << report.GetString();
  EXPECT_EQ(0, vzorek::KontrolaRustu(convectors, &report)) << report.GetString();
  EXPECT_EQ(2 * 6 * 7 * 27, radiators.PocetTeles());
  EXPECT_EQ(1003, radiators.BrandNumber);
  EXPECT_EQ(1019, convectors.BrandNumber);
  EXPECT_NE(nullptr, strstr(radiators.BrandName, "VELUNA"));
  EXPECT_NE(nullptr, strstr(convectors.BrandName, "VELUNA"));
  EXPECT_EQ(1, convectors.JeKompletni());
  // For the selection: restriction marks, a model for cooling, an unfinished model.
  EXPECT_EQ(1, radiators.NajdiTeleso("VK-33-600-2600")->NSP);
  EXPECT_EQ(0, radiators.NajdiTeleso("VK-33-600-2500")->NSP);
  EXPECT_EQ(1, radiators.NajdiTeleso("VV-22-900-2800")->PV);
  EXPECT_EQ(0, radiators.NajdiTeleso("VV-22-800-2800")->PV);
  EXPECT_EQ(1, radiators.JeKompletni());
  CZnacka selection;
  vzorek::VytvorVyber(selection);
  EXPECT_EQ(0, vzorek::KontrolaRustu(selection, &report)) << report.GetString();
  EXPECT_EQ(1040, selection.BrandNumber);
  EXPECT_EQ(1, selection.MaChlazeni());
  EXPECT_EQ(1, selection.NajdiModel("ORVALO Chlazení")->Cooling);
  EXPECT_EQ(480, selection.NajdiTeleso("VO-600-1200")->QTnc);
  EXPECT_EQ(0, selection.NajdiModel("KORDIS Návrh")->JeKompletni());
  EXPECT_EQ(1, selection.NajdiModel("ORVALO Chlazení")->JeKompletni());

  // Type 22 at 600 mm and 1000 mm gives the documented 1600 W.
  const CTeleso* t22 = radiators.NajdiTeleso("VK-22-600-1000");
  ASSERT_NE(nullptr, t22);
  EXPECT_EQ(1600, t22->QTn);
  EXPECT_EQ(1.33, t22->n);
  EXPECT_STREQ("22", KodTabulky(KodyRad, t22->Row->RowCode));

  // Convector rows are "PK" or "KO"; some use mass-flow dependent kinds.
  int massFlow = 0;
  for (int i = 0; i < convectors.Models.Count; i++)
    for (int j = 0; j < convectors.Models.Array[i]->Rows.Count; j++) {
      const CRada* row = convectors.Models.Array[i]->Rows.Array[j];
      EXPECT_TRUE(row->RowCode == KOD_RADY_PK || row->RowCode == KOD_RADY_KO) << row->Name;
      EXPECT_GE(row->n, 1.40);
      EXPECT_LE(row->n, 1.55);
      if (row->Radiators.Array[0]->FlowKind >= 4) massFlow++;
    }
  EXPECT_GE(massFlow, 2);
  // The product lines the job's item code tells apart.
  for (const char* name : {"QUIRENT Podlahový", "TIBERON Podlahový", "MAGNOLT Nástěnný", "PERONDA NVB"})
    EXPECT_NE(nullptr, convectors.NajdiModel(name)) << name;
  EXPECT_NE(nullptr, radiators.NajdiModel("TAMIR Kompakt"));
}

TEST(SampleLists, TheCheckFindsARadiatorThatGivesLess) {
  CZnacka brand;
  vzorek::VytvorRadiatory(brand);
  brand.NajdiTeleso("VK-22-600-1200")->QTn = 1000;  // below its 1100 mm neighbour
  CString report;
  EXPECT_GT(vzorek::KontrolaRustu(brand, &report), 0);
  EXPECT_NE(-1, report.Find("VK-22-600-1200"));
}

TEST(SampleLists, ProductNumbersAreUnique) {
  for (int list = 0; list < 2; list++) {
    CZnacka brand;
    list ? vzorek::VytvorKonvektory(brand) : vzorek::VytvorRadiatory(brand);
    std::set<std::string> products, tos;
    int count = 0;
    for (int i = 0; i < brand.Models.Count; i++)
      for (int j = 0; j < brand.Models.Array[i]->Rows.Count; j++) {
        const CRada* row = brand.Models.Array[i]->Rows.Array[j];
        for (int k = 0; k < row->Radiators.Count; k++, count++) {
          products.insert(row->Radiators.Array[k]->ProductNumber);
          tos.insert(row->Radiators.Array[k]->TOS);
        }
      }
    EXPECT_EQ(size_t(count), products.size());
    EXPECT_EQ(size_t(count), tos.size());
  }
}

TEST(SampleLists, ReadBackEqualInEveryFormat) {
  const std::string folder = testsupport::TempFolder("sample_formats");
  struct Case { int format8, filler; };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{1, 5}}) {
    FormatScope scope(c.format8, c.filler);
    for (int list = 0; list < 2; list++) {
      CZnacka brand;
      list ? vzorek::VytvorKonvektory(brand) : vzorek::VytvorRadiatory(brand);
      const std::string path = folder + (list ? "VelunaKonvektory." : "VelunaTelesa.") +
                               PriponaKatalogu('P').GetString();
      const std::vector<unsigned char> bytes = cattest::WrittenBytes(brand, path);
      ASSERT_GT(bytes.size(), 23u);
      EXPECT_EQ(c.format8 ? 80 : 2, bytes[2]);

      CZnacka back;
      ASSERT_TRUE(NactiKatalog(path.c_str(), back, 0)) << path << " filler " << c.filler;
      EXPECT_TRUE(cattest::SameStored(brand, back)) << path << " filler " << c.filler;

      CZnacka header;
      ASSERT_TRUE(NactiKatalog(path.c_str(), header, CTENI_HLAVICKA));
      EXPECT_STREQ(brand.BrandName, header.BrandName);
      EXPECT_EQ(brand.BrandNumber, header.BrandNumber);
      EXPECT_EQ(brand.ID, header.ID);
      EXPECT_EQ(0, header.Models.Count);
    }
  }
}

}  // namespace
