// The grille price list read from encoder-written files, its damaged forms,
// and the pricing of a convector's grille from it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CallStack.h"
#include "CenikMrizek.h"
#include "testsupport.h"

namespace {

using testsupport::FixturePath;

class GrilleList : public ::testing::Test {
protected:
  CCallStack stack{0};
  testsupport::MessageBoxRecorder boxes;
  CCenikMrizek list;

  int Read(const std::string& path) { return list.NactiCenikMrizek(path.c_str(), nullptr); }
};

TEST_F(GrilleList, ReadsEveryRowFieldByField) {
  const std::string path = FixturePath("mrizky_platne.csv");
  ASSERT_EQ(1, Read(path));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(path, std::string(list.m_Soubor));
  const auto expected = testsupport::NactiTabulku("mrizky_platne_ocekavane.csv");
  ASSERT_EQ(static_cast<int>(expected.size()), list.m_Radky.Count);
  for (int r = 0; r < list.m_Radky.Count; r++) {
    const CMrizka& row = *list.m_Radky[r];
    ASSERT_EQ(2u + MRIZKA_POCET_DELEK, expected[r].size()) << "row " << r;
    EXPECT_EQ(std::stoi(expected[r][0]), row.m_Sirka) << "row " << r;
    EXPECT_EQ(std::stoi(expected[r][1]), row.m_Povrch) << "row " << r;
    for (int i = 0; i < MRIZKA_POCET_DELEK; i++)
      EXPECT_EQ(testsupport::D(expected[r][2 + i]), row.m_CenyDelek[i]) << "row " << r << " length " << 80 + 10 * i;
    // Orientation and material are not read: the rest is a fresh grille.
    EXPECT_STREQ("", row.m_Material) << "row " << r;
    EXPECT_STREQ("", row.m_ObjednaciKod) << "row " << r;
    EXPECT_EQ(1, row.m_Pocet) << "row " << r;
  }
}

TEST_F(GrilleList, AcceptsEmptyMarkerVersionLineAndLooseHeader) {
  ASSERT_EQ(1, Read(FixturePath("mrizky_volne.csv")));
  ASSERT_EQ(1, list.m_Radky.Count);
  EXPECT_EQ(26, list.m_Radky[0]->m_Sirka);
  EXPECT_EQ(12, list.m_Radky[0]->m_Povrch);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(GrilleList, DamagedFilesGiveTheStructureMessageAndAnEmptyList) {
  const std::string good = FixturePath("mrizky_platne.csv");
  for (const char* name : {"mrizky_spatna_znacka.csv", "mrizky_spatna_verze.csv", "mrizky_chybi_300.csv",
                           "mrizky_prohozene_delky.csv", "mrizky_bez_hlavicky.csv", "mrizky_prazdny.csv",
                           "mrizky_binarni.csv"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(1, Read(good));
    const size_t before = boxes.Boxes().size();
    const std::string path = FixturePath(name);
    EXPECT_EQ(0, Read(path));
    EXPECT_EQ(0, list.m_Radky.Count);
    // The remembered path stays the previous file's.
    EXPECT_EQ(good, std::string(list.m_Soubor));
    ASSERT_EQ(before + 1, boxes.Boxes().size());
    const auto& box = boxes.Boxes().back();
    EXPECT_EQ("Chybná struktura ceníku mřížek.\n" + path, box.text);
    EXPECT_EQ("Chyba", box.caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.flags & MB_ICONMASK);
  }
}

TEST_F(GrilleList, MissingFileGivesTheOpenMessageAndEmptiesTheList) {
  ASSERT_EQ(1, Read(FixturePath("mrizky_platne.csv")));
  const std::string missing = testsupport::TempFolder("grilles") + "mrizky_chybi.csv";
  EXPECT_EQ(0, Read(missing));
  EXPECT_EQ(0, list.m_Radky.Count);
  ASSERT_EQ(1u, boxes.Boxes().size());
  const std::string& text = boxes.Boxes()[0].text;
  EXPECT_EQ("Vstupní soubor se nepodařilo otevřít protože:\n Soubor nebo složka neexistuje.", text);
  EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
}

struct PriceCase {
  int length, depth, finish, colour;
  bool priced;
  int lengthClass;   // cm
  const char* code;  // the order code built from the grille's width and length
};

TEST_F(GrilleList, PricesAConvectorGrilleByWidthFinishAndLengthClass) {
  ASSERT_EQ(1, Read(FixturePath("mrizky_platne.csv")));
  const auto price = [](int width, int finish, int length) { return 400 + 30 * width + 5 * finish + 12 * (length - 80); };
  const PriceCase cases[] = {
      {1250, 260, 41, 6, true, 120, "WZ-120264106Y"},  // rounded down to a multiple of 10
      {3500, 260, 41, 6, true, 300, "WZ-300264106Y"},  // longer than the list: the last column
      {700, 260, 41, 6, true, 80, "WZ-080264106Y"},    // shorter: the first column
      {1299, 209, 11, 9, true, 120, "WZ-120201109Y"},  // depth 209 mm is grille width 20 cm
      {1250, 260, 11, 0, false, 0, "old"},             // no row for this finish
      {0, 260, 41, 6, false, 0, "old"},
      {1250, 0, 41, 6, false, 0, "old"},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " x " << c.depth << " finish " << c.finish);
    CPolozkaVELUNA item;
    item.m_Delka = c.length;
    item.m_Hloubka = c.depth;
    item.m_PovrchMrizky = c.finish;
    item.m_BarvaMrizky = c.colour;
    item.m_CenaMrizky = -1;
    item.m_KodMrizky = "old";
    item.m_Specifikace = "QK";
    list.NajdiCenuMrizky(item);
    EXPECT_EQ(c.priced ? price(c.depth / 10, c.finish, c.lengthClass) : -1.0, item.m_CenaMrizky);
    EXPECT_STREQ(c.code, item.m_KodMrizky);
    EXPECT_EQ(c.priced ? c.depth / 10 : 0, item.m_SirkaMrizky);
    EXPECT_EQ(c.lengthClass, item.m_DelkaMrizky);
    // Without a row the item keeps its body.
    EXPECT_EQ(c.depth, item.m_Hloubka);
    EXPECT_STREQ("QK", item.m_Specifikace);
  }
}

// The sample grille list of the installation: a price of a length n cm is
// 150 + (Kč per metre of a 26 cm grille) x width / 26 x n / 100, and finish 41
// "Ocel" costs 1600 Kč per metre. A convector 1250 mm long and
// 260 mm deep has a 26 cm grille in the 120 cm class:
// 150 + 1600 x 26 / 26 x 120 / 100 = 150 + 1920 = 2070 Kč; its code is
// "WZ-" 120, 26, 41, "0", colour 6 (RAL 9006), "Y".
TEST_F(GrilleList, PricesTheSampleListsSteelGrille) {
  ASSERT_EQ(1, Read(std::string(SAMPLE_DIR) + "VelunaMrizky.csv"));
  CPolozkaVELUNA item;
  item.m_Linie = "QUIRENT";
  item.m_Delka = 1250;
  item.m_Hloubka = 260;
  item.m_PodelnaMrizka = 1;
  item.ResetMrizky();  // lengthwise lamellae: steel 41, RAL 9006
  list.NajdiCenuMrizky(item);
  EXPECT_STREQ("WZ-120264106Y", item.m_KodMrizky);
  EXPECT_EQ(2070.0, item.m_CenaMrizky);
}

// Each row of the sample list names its material as the program names the
// row's finish code (the pages and the budget show that name for the price
// taken from the row).
TEST_F(GrilleList, TheSampleListNamesEachFinishAsTheProgramDoes) {
  const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(std::string(SAMPLE_DIR) + "VelunaMrizky.csv");
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::string line;
  for (int skip = 0; skip < 3; skip++) std::getline(text, line);  // marker, version, header
  int rows = 0;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ';');) fields.push_back(field);
    ASSERT_GE(fields.size(), 4u) << line;
    const int code = std::stoi(fields[2]);
    EXPECT_NE("", std::string(GrilleFinishName(code))) << "finish code " << code << " unknown to the program";
    EXPECT_EQ(GrilleFinishName(code), fields[3]) << "finish code " << code;
    rows++;
  }
  EXPECT_EQ(36, rows) << "three widths of twelve finishes";
}

TEST_F(GrilleList, ShortRowPricesOnlyItsTwoLengths) {
  ASSERT_EQ(1, Read(FixturePath("mrizky_platne.csv")));
  CPolozkaVELUNA item;
  item.m_Hloubka = 320;
  item.m_PovrchMrizky = 41;
  for (const auto& lengthAndPrice : std::vector<std::pair<int, double>>{{800, 1000}, {990, 1100}, {1000, 0}}) {
    item.m_Delka = lengthAndPrice.first;
    list.NajdiCenuMrizky(item);
    EXPECT_EQ(lengthAndPrice.second, item.m_CenaMrizky) << item.m_Delka;
  }
}

TEST_F(GrilleList, EmptyListLeavesTheItemAlone) {
  CPolozkaVELUNA item;
  item.m_Delka = 1200;
  item.m_Hloubka = 260;
  item.m_PovrchMrizky = 41;
  item.m_CenaMrizky = 77;
  list.NajdiCenuMrizky(item);
  EXPECT_EQ(77, item.m_CenaMrizky);
}

}  // namespace
