// The budget part of the job's print document: which sections print, in
// which order, and the cells of its tables.
#include <gtest/gtest.h>

#include "CreateDoc.h"
#include "Nenastaveno.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "SouborUlohy.h"
#include "jobfixture.h"
#include "printfixture.h"
#include "testsupport.h"

using namespace printtest;

namespace {

typedef std::vector<std::string> Cells;

class Budget : public PrintDocument {};

// One item of every budget list, so each section has data.
void FillEveryList() {
  AppendItem(Uloha.m_Radiatory, "TAMIR", 1001, 1, 100);
  CPolozkaVELUNA* convector = AppendItem(Uloha.m_Konvektory, "QUIRENT", 2001, 1, 200);
  convector->m_KodMrizky = "QM-200";
  CMrizka* grille = new CMrizka;
  grille->m_Cislo = 3001;
  Uloha.m_MrizkySamostatne.Array.Add(grille);
  CPrislusenstvi* accessory = new CPrislusenstvi;
  accessory->m_Cislo = 4001;
  accessory->m_Nazev = "Ventil";
  Uloha.m_Prislusenstvi.Array.Add(accessory);
  AddCalculation("TAMIR", CPolozkaKalkulace::druhModel, 100);
}

const char* const kHeadings[] = {"Tělesa", "Konvektory", "QUIRENT mřížky", "QUIRENT mřížky samostatně",
                                 "Příslušenství", "Výsledná kalkulace"};

// The section headings that print, in the order they print.
std::vector<std::string> Headings(const Printed& printed) {
  std::vector<std::string> found;
  for (const std::string& line : printed.lines)
    for (const char* heading : kHeadings)
      if (line == heading) found.push_back(line);
  return found;
}

}  // namespace

TEST_F(Budget, SectionsFollowTheChoicesInTheirOrder) {
  typedef std::vector<std::string> H;
  const struct {
    const char* name;
    std::vector<int> off;   // budget choices switched off
    H expected;
  } cases[] = {
      {"all chosen", {}, H(std::begin(kHeadings), std::end(kHeadings))},
      {"radiators off", {CUlohaVELUNA::sestTelesa}, H(kHeadings + 1, std::end(kHeadings))},
      {"convectors off, their grilles on", {CUlohaVELUNA::sestKonvektory},
       {"Tělesa", "QUIRENT mřížky", "QUIRENT mřížky samostatně", "Příslušenství", "Výsledná kalkulace"}},
      {"grilles and accessories off",
       {CUlohaVELUNA::sestMrizky, CUlohaVELUNA::sestMrizkySamostatne, CUlohaVELUNA::sestPrislusenstvi},
       {"Tělesa", "Konvektory", "Výsledná kalkulace"}},
      {"every choice off: the calculation has none",
       {CUlohaVELUNA::sestTelesa, CUlohaVELUNA::sestKonvektory, CUlohaVELUNA::sestMrizky,
        CUlohaVELUNA::sestDesky, CUlohaVELUNA::sestMrizkySamostatne, CUlohaVELUNA::sestDeskySamostatne,
        CUlohaVELUNA::sestPrislusenstvi},
       {"Výsledná kalkulace"}},
  };
  for (const auto& c : cases) {
    ResetJob();
    FillEveryList();
    for (int choice : c.off) Uloha.m_Sestava[choice] = 0;
    EXPECT_EQ(c.expected, Headings(Print())) << c.name;
  }
}

TEST_F(Budget, AChosenSectionWithoutDataDoesNotPrint) {
  // A convector without a grille code gives no grille section; an empty
  // calculation list no calculation.
  AppendItem(Uloha.m_Konvektory, "QUIRENT", 2001, 1, 200);
  AppendItem(Uloha.m_Konvektory, "TAMIR", 2002, 1, 200)->m_KodMrizky = "QM-1";
  EXPECT_EQ(std::vector<std::string>{"Konvektory"}, Headings(Print()));
}

TEST_F(Budget, RadiatorItemsPriceWithTheColourSurchargeInCzechNumbers) {
  CPolozkaVELUNA* priced = AppendItem(Uloha.m_Radiatory, "TAMIR", 1001, 2, 12345.6);
  priced->m_Rada = "Kompakt 22/600";
  priced->m_Model = "Kompakt";
  priced->m_Typ = 22;
  priced->m_Klic.Model = 1;
  AddPriceListModel(1, 0);
  priced->m_Barva = 10;
  priced->m_PriplatekBarvy = 1.15;
  priced->m_KatalogoveTeleso = AddCatalogueBody(600, 1200, 100, "T22-600-1200");
  CPolozkaVELUNA* unpriced = AppendItem(Uloha.m_Radiatory, "TAMIR", 1002, 3, NENASTAVENO);
  unpriced->m_Typ = 0;
  unpriced->m_PriplatekBarvy = 1.0;
  CPolozkaVELUNA* negative = AppendItem(Uloha.m_Radiatory, "TAMIR", 1003, -1, 1000);
  negative->m_PriplatekBarvy = 1.0;
  AppendItem(Uloha.m_Radiatory, "TAMIR", 1004, 1, 0)->m_PriplatekBarvy = 1.0;

  Printed printed = Print();
  EXPECT_EQ((Cells{"1001", "TAMIR", "Kompakt", "22", "600", "1200", "10", "15", "T22-600-1200", "2", "12 346",
                   "14 197", "28 395"}),
            printed.Row("1001"));
  // No catalogue radiator: no height, length or type designation; no type 0.
  EXPECT_EQ((Cells{"1002", "TAMIR", "", "", "", "", "10", "0", "", "3", "", "", ""}), printed.Row("1002"));
  // A negative count leaves only the total empty; a price of 0 every price.
  EXPECT_EQ((Cells{"1003", "TAMIR", "", "", "", "", "10", "0", "", "-1", "1 000", "1 000", ""}),
            printed.Row("1003"));
  EXPECT_EQ((Cells{"1004", "TAMIR", "", "", "", "", "10", "0", "", "1", "", "", ""}), printed.Row("1004"));
}

TEST_F(Budget, ConvectorsTakeTheirOwnTypeDesignationAndDesignCode) {
  CPolozkaVELUNA* quirent = AppendItem(Uloha.m_Konvektory, "QUIRENT", 2001, 2, 1500);
  quirent->m_PriplatekBarvy = 1.0;
  quirent->m_Specifikace = "QK-240-1000";
  quirent->m_Celo = 2;
  quirent->m_Regulace = 1;
  quirent->m_TypRamu = 1;
  quirent->m_PovrchRamu = 3;
  quirent->m_KatalogoveTeleso = AddCatalogueBody(110, 1000, 240, "catalogue text");
  CPolozkaVELUNA* other = AppendItem(Uloha.m_Konvektory, "TAMIR", 2002, 1, NENASTAVENO);
  other->m_Specifikace = "own text";
  Printed printed = Print();
  EXPECT_EQ((Cells{"2001", "QUIRENT", "", "", "110", "1000", "240", "P2ERU3", "QK-240-1000", "2", "1 500",
                   "1 500", "3 000"}),
            printed.Row("2001"));
  EXPECT_EQ((Cells{"2002", "TAMIR", "", "", "", "", "", "------", "", "1", "", "", ""}), printed.Row("2002"));
}

// "Modelová řada" and "Typ" print what the items page shows in its columns
// of the same names: the product line, not the catalogue row's name (which
// names one height of a type), and the type number only where the page
// shows one.
TEST_F(Budget, ItemsPrintTheLineAndTypeTheItemsPageShows) {
  AddPriceListModel(1, 0);  // a radiator model
  AddPriceListModel(2, 3);  // a convector model in the radiator list
  const struct {
    bool convector;
    const char* line;
    int model, type;
    const char* row;  // the catalogue row's name the item carries
    const char* printedType;
  } cases[] = {
      {false, "TAMIR", 1, 22, "Kompakt 22/300", "22"},
      {false, "TAMIR", 2, 22, "Kompakt 22/600", ""},
      {false, "TAMIR", 9, 22, "Kompakt 22/600", ""},  // not in the price list
      {true, "QUIRENT", 1, 5, "", ""},
      {true, "TIBERON", 1, 8, "Podlahový 8", "8"},
  };
  int number = 1001;
  for (const auto& c : cases) {
    CPolozkaVELUNA* item = AppendItem(c.convector ? Uloha.m_Konvektory : Uloha.m_Radiatory, c.line, number++, 1, 100);
    item->m_Klic.Model = c.model;
    item->m_Typ = c.type;
    item->m_Rada = c.row;
    item->m_KodMrizky = "QM-1";
  }
  Printed printed = Print();
  number = 1001;
  for (const auto& c : cases) {
    const Cells row = printed.Row(std::to_string(number++));
    ASSERT_EQ(13u, row.size()) << c.line << " " << c.row;
    EXPECT_EQ(c.line, row[1]) << c.row;
    EXPECT_EQ(c.printedType, row[3]) << c.line << " " << c.row;
  }
  // The convector grilles' table names the line too.
  EXPECT_EQ("QUIRENT", printed.RowAfter("QUIRENT mřížky", 4).at(1));
}

TEST(DesignCode, FollowsTheLineAndTheOptions) {
  const struct {
    const char* line;
    int inlet, lowering, regulation, lengthwise, frame, finish;
    const char* code;
  } cases[] = {
      {"QUIRENT", 0, 2, 1, 0, 1, 3, "P2ERU3"},
      {"QUIRENT", 1, 0, 2, 1, 7, 4, "L0TLx0"},
      {"QUIRENT", 0, 3, 0, 0, 0, 9, "P3-R-9"},
      {"QUIRENT", 0, 4, 3, 0, 5, 2, "P0-RP2"},
      {"QUIRENT", 0, 1, 0, 0, -1, 1, "P1-Rx1"},
      {"ZENTARO", 0, 0, 0, 0, 0, 0, "SP"},
      {"ZENTARO", 3, 0, 0, 0, 0, 0, "BL"},
      {"ZENTARO", 4, 0, 0, 0, 0, 0, ""},
      {"TAMIR", 1, 2, 1, 1, 1, 1, "------"},
  };
  for (const auto& c : cases) {
    CPolozkaVELUNA item;
    item.m_Linie = c.line;
    item.m_Pripojeni = c.inlet;
    item.m_Celo = c.lowering;
    item.m_Regulace = c.regulation;
    item.m_PodelnaMrizka = c.lengthwise;
    item.m_TypRamu = c.frame;
    item.m_PovrchRamu = c.finish;
    EXPECT_STREQ(c.code, KodProvedeni(item)) << c.line << " " << c.inlet << c.lowering << c.regulation;
  }
}

TEST_F(Budget, GrillesWithSurchargesInPerCent) {
  CPolozkaVELUNA* with = AppendItem(Uloha.m_Konvektory, "QUIRENT", 2001, 2, 1500);
  with->m_Rada = "QK";
  with->m_Specifikace = "QK-240-1000";
  with->m_KodMrizky = "QM-240-1000";
  with->m_PovrchMrizky = 1;
  with->m_CenaMrizky = 1000;
  with->m_PriplatekPodelna = 0.10;
  with->m_PriplatekNater = 0.05;
  with->m_PriplatekDistance = 0.125;
  // Without a convector type designation only the first three columns print.
  CPolozkaVELUNA* bare = AppendItem(Uloha.m_Konvektory, "QUIRENT", 2002, 1, 1500);
  bare->m_Rada = "QK";
  bare->m_KodMrizky = "QM-X";
  CMrizka* separate = new CMrizka;
  separate->m_Cislo = 3001;
  separate->m_Sirka = 24;
  separate->m_Delka = 120;
  separate->m_Povrch = -1;
  separate->m_ObjednaciKod = "QM-S";
  separate->m_Pocet = 3;
  separate->m_Cena = 2000;
  separate->m_PriplatekPodelna = 0.2;
  Uloha.m_MrizkySamostatne.Array.Add(separate);
  Printed printed = Print();
  // (1 + 0.10 + 0.05 + 0.125) × 1000 = 1275, × 2 = 2550; 12.5 % rounds to 13.
  const std::string finish = GrilleFinishName(1);
  EXPECT_EQ((Cells{"2001", "QUIRENT", "2", finish, "QM-240-1000", "1 000", "10", "5", "13", "1 275", "2 550"}),
            printed.RowAfter("QUIRENT mřížky", 4));
  EXPECT_EQ((Cells{"2002", "QUIRENT", "1", "", "", "", "", "", "", "", ""}),
            printed.RowAfter("QUIRENT mřížky", 5));
  EXPECT_EQ((Cells{"3001", "24", "120", "", "QM-S", "3", "2 000", "20", "0", "0", "2 400", "7 200"}),
            printed.Row("3001"));
}

TEST_F(Budget, AccessoryNamesPrintLiterally) {
  CPrislusenstvi* accessory = new CPrislusenstvi;
  accessory->m_Cislo = 4001;
  accessory->m_Nazev = "Ventil 50% @t %s";
  accessory->m_Pocet = 4;
  accessory->m_Cena = 1234.6;
  Uloha.m_Prislusenstvi.Array.Add(accessory);
  CPrislusenstvi* unpriced = new CPrislusenstvi;
  unpriced->m_Cislo = 4002;
  unpriced->m_Nazev = "Zátka";
  unpriced->m_Pocet = 2;
  unpriced->m_Cena = NENASTAVENO;
  Uloha.m_Prislusenstvi.Array.Add(unpriced);
  Printed printed = Print();
  EXPECT_EQ((Cells{"4001", "Ventil 50% @t %s", "4", "1 235", "4 938"}), printed.Row("4001"));
  EXPECT_EQ((Cells{"4002", "Zátka", "2", "", ""}), printed.Row("4002"));
}

// A row the designer left as it was made (no name, no price) is no item:
// it does not print and adds nothing to the accessories' line; a list of
// such rows alone prints no accessories section.
TEST_F(Budget, EmptyAccessoryRowsDoNotPrint) {
  const struct {
    int number;
    const char* name;
    int count;
    double price;
    bool printed;
  } rows[] = {
      {4001, "Ventil", 4, 455, true},   {4002, "", 1, 0, false},     {4003, "  ", 3, NENASTAVENO, false},
      {4004, "", 2, 50, true},          {4005, "Zátka", 1, 0, true},
  };
  for (const auto& r : rows) {
    CPrislusenstvi* accessory = new CPrislusenstvi;
    accessory->m_Cislo = r.number;
    accessory->m_Nazev = r.name;
    accessory->m_Pocet = r.count;
    accessory->m_Cena = r.price;
    Uloha.m_Prislusenstvi.Array.Add(accessory);
  }
  CPage_Veluna2 page(nullptr);
  page.SestavSumarizaci();
  Printed printed = Print();
  for (const auto& r : rows) EXPECT_EQ(r.printed, !printed.Row(std::to_string(r.number)).empty()) << r.number;
  EXPECT_EQ((Cells{"4004", "", "2", "50", "100"}), printed.Row("4004"));
  // Ventil 4 x 455 and the nameless 2 x 50: 6 pieces, 1920.
  const Cells line = printed.RowAfter("Skupina", 3);
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ((Cells{"Příslušenství", "6", "1 920"}), Cells(line.begin(), line.begin() + 3));

  ResetJob();
  for (int i = 0; i < 2; i++) Uloha.m_Prislusenstvi.Array.Add(new CPrislusenstvi);
  EXPECT_EQ(std::vector<std::string>{}, Headings(Print()));
}

TEST_F(Budget, CalculationPrintsTheTotalLineLast) {
  CPolozkaKalkulace* a = AddCalculation("A", CPolozkaKalkulace::druhModel, 1000);
  a->m_Pocet = 3;
  a->m_ZakladniCena = 1234567.4;
  a->m_Provize = 12.26;
  a->m_Rabat = 0;
  AddCalculation("T", CPolozkaKalkulace::druhSoucty, 3000)->m_Pocet = 5;
  AddCalculation("B", CPolozkaKalkulace::druhPrislusenstvi, 2000)->m_Pocet = 2;
  Printed printed = Print();
  EXPECT_EQ((Cells{"A", "3", "1 234 567", "", "", "12,3", "", "", "", "", "1 000"}),
            printed.RowAfter("Skupina", 3));
  EXPECT_EQ("B", printed.RowAfter("Skupina", 4).at(0));
  EXPECT_EQ((Cells{"T", "5", "", "", "", "", "", "", "", "", "3 000"}), printed.RowAfter("Skupina", 5));
}

// The final calculation of a job whose offer is worked out by hand
// (jobfixture::kOfferCases), as the summary page computes it: every line
// offers, the sums line adds them all.
TEST_F(Budget, CalculationPrintsTheOfferOfEveryLineAndTheirSum) {
  for (const auto& c : jobfixture::kOfferCases) {
    SCOPED_TRACE(c.name);
    ResetJob();
    jobfixture::AppendOfferItems(Uloha);
    jobfixture::AppendOfferRates(Uloha, c);
    CPage_Veluna2 page(nullptr);
    page.SestavSumarizaci();
    Printed printed = Print();
    for (int i = 0; i < jobfixture::OFFER_LINES; i++) {
      const jobfixture::OfferLine& e = c.lines[i];
      const Cells row = printed.RowAfter("Skupina", 3 + i);
      ASSERT_EQ(11u, row.size()) << i;
      EXPECT_EQ(jobfixture::kOfferLineNames[i], row[0]);
      // price with surcharges, commission, discount, offer
      EXPECT_EQ((Cells{jobfixture::MoneyText(jobfixture::kOfferLinePrices[i]), jobfixture::MoneyText(e.commission),
                       jobfixture::MoneyText(e.discount), jobfixture::MoneyText(e.offer)}),
                (Cells{row[3], row[8], row[9], row[10]}))
          << row[0];
    }
  }
}

// Money beyond 2 147 483 647 prints whole, and the total line adds what the
// lines print (jobfixture::kBillionLines, worked out by hand).
TEST_F(Budget, CalculationPrintsMoneyBeyondTheIntRangeWholeAndAddsUp) {
  jobfixture::AppendBillionBudget(Uloha);
  CPage_Veluna2 page(nullptr);
  page.SestavSumarizaci();
  Printed printed = Print();
  EXPECT_EQ((Cells{"4001", "Ventil", "1", "1 000 000 000", "1 000 000 000"}), printed.Row("4001"));
  for (int i = 0; i < jobfixture::BILLION_LINES; i++) {
    const jobfixture::MoneyLine& e = jobfixture::kBillionLines[i];
    const Cells row = printed.RowAfter("Skupina", 3 + i);
    ASSERT_EQ(11u, row.size()) << i;
    EXPECT_EQ(e.name, row[0]);
    using jobfixture::MoneyText;
    EXPECT_EQ((Cells{std::to_string(e.count), MoneyText(e.base), MoneyText(e.surcharged), MoneyText(e.commissionBase),
                     MoneyText(e.discountBase), MoneyText(e.commission), MoneyText(e.discount), MoneyText(e.offer)}),
              (Cells{row[1], row[2], row[3], row[4], row[6], row[8], row[9], row[10]}))
        << e.name;
  }
}

// Counts a job file holds as older builds let them be typed (written by
// tests/fixtures/gen_jobfile.py): 2 000 000 000 pieces print as stored and
// their money whole; a count below 0 prints as stored with no total and
// counts as none. By hand: TAMIR 2e9 x 10 = 2e10; separate grilles 2e9 x 2
// = 4e9, with 50 % 6e9; accessories 2e9 x 3 = 6e9; sums 6e9 pieces, 3e10,
// 3.2e10, offered at 3.2e10 (no discount).
TEST_F(Budget, StoredCountsPrintAsStoredAndAddUpWithoutWrapping) {
  ASSERT_EQ(1, CtiUlohu(testsupport::FixturePath("job_big_counts.kvx").c_str(), &Uloha));
  ChooseEverySection();
  CPage_Veluna2 page(nullptr);
  page.SestavSumarizaci();
  Printed printed = Print();
  const Cells item = printed.Row("1001"), negative = printed.Row("1002");
  ASSERT_EQ(13u, item.size());
  ASSERT_EQ(13u, negative.size());
  EXPECT_EQ((Cells{"2000000000", "10", "10", "20 000 000 000"}), (Cells{item[9], item[10], item[11], item[12]}));
  EXPECT_EQ((Cells{"-5", "100", "100", ""}), (Cells{negative[9], negative[10], negative[11], negative[12]}));
  const Cells grille = printed.Row("3001"), negativeGrille = printed.Row("3002");
  ASSERT_EQ(12u, grille.size());
  ASSERT_EQ(12u, negativeGrille.size());
  EXPECT_EQ((Cells{"2000000000", "2", "50", "3", "6 000 000 000"}),
            (Cells{grille[5], grille[6], grille[7], grille[10], grille[11]}));
  EXPECT_EQ((Cells{"-5", "100", "150", ""}),
            (Cells{negativeGrille[5], negativeGrille[6], negativeGrille[10], negativeGrille[11]}));
  EXPECT_EQ((Cells{"4001", "Ventil", "2000000000", "3", "6 000 000 000"}), printed.Row("4001"));
  EXPECT_EQ((Cells{"4002", "Zátka", "-5", "100", ""}), printed.Row("4002"));
  const Cells expected[] = {
      // name, pieces, base, with surcharges, ..., offer
      {"TAMIR", "2 000 000 000", "20 000 000 000", "20 000 000 000", "20 000 000 000"},
      {"QUIRENT mřížky samostatně", "2 000 000 000", "4 000 000 000", "6 000 000 000", "6 000 000 000"},
      {"Příslušenství", "2 000 000 000", "6 000 000 000", "6 000 000 000", "6 000 000 000"},
      {"Součty", "6 000 000 000", "30 000 000 000", "32 000 000 000", "32 000 000 000"},
  };
  for (int i = 0; i < 4; i++) {
    const Cells row = printed.RowAfter("Skupina", 3 + i);
    ASSERT_EQ(11u, row.size()) << i;
    EXPECT_EQ(expected[i], (Cells{row[0], row[1], row[2], row[3], row[10]}));
  }
}

TEST_F(Budget, OnlyTheFirstTotalLinePrints) {
  AddCalculation("A", CPolozkaKalkulace::druhModel, 1000);
  AddCalculation("T1", CPolozkaKalkulace::druhSoucty, 3000);
  AddCalculation("T2", CPolozkaKalkulace::druhSoucty, 4000);
  Printed printed = Print();
  EXPECT_EQ("T1", printed.RowAfter("Skupina", 4).at(0));
  EXPECT_FALSE(printed.Has("T2"));
  EXPECT_FALSE(printed.Has("4 000"));
}

// "Radiátory", "Načti tělesa z místností", "Sumarizace" (a discount of 10 %
// typed for the accessories), "Radiátory", "Odeber tělesa z místností", the
// printout: the radiators are gone from its calculation too, and the typed
// discount stays. By hand: room 101's four TAMIR bodies at 2 800 are 4 pieces
// and 11 200; the accessories 2 x 450 = 900, less 10 % (90) offer 810.
TEST_F(Budget, RadiatorsRemovedFromTheRoomsLeaveThePrintedCalculation) {
  CKUTelesa* tamir = AddEntry("TAMIR Kompakt", "22-600-1000", 1200, 2800, "Kč");
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", false), "101", "Pokoj");
  for (int i = 0; i < 4; i++) AddRadiator(room, tamir);
  CPrislusenstvi* valve = new CPrislusenstvi;
  valve->m_Cislo = 4001;
  valve->m_Nazev = "Ventil";
  valve->m_Pocet = 2;
  valve->m_Cena = 450;
  Uloha.m_Prislusenstvi.Array.Add(valve);
  CPage_Veluna items(nullptr);
  items.NactiTelesaZMistnosti();
  ASSERT_EQ(1, Uloha.m_Radiatory.Count);
  CPage_Veluna2 summary(nullptr);
  summary.SestavSumarizaci();
  CPolozkaKalkulace* accessories = CPage_Veluna2::DejPK(CPolozkaKalkulace::druhPrislusenstvi);
  ASSERT_NE(nullptr, accessories);
  accessories->m_Rabat = 10;
  summary.UpdateSumarizaci();
  // Its rows under each of its headings (a page's end repeats the heading):
  // name, count, base, discount and offer.
  const auto calculation = [](const Printed& printed) {
    std::vector<Cells> rows;
    for (size_t i = 0; i < printed.lines.size(); i++) {
      if (printed.lines[i].compare(0, 8, "Skupina\t") != 0) continue;
      for (size_t r = i + 3; r < printed.lines.size(); r++) {
        Cells row;
        std::string cell;
        for (char c : printed.lines[r] + "\t") {
          if (c != '\t') cell += c;
          else row.push_back(cell), cell.clear();
        }
        if (row.size() != 11u) break;
        rows.push_back({row[0], row[1], row[2], row[9], row[10]});
      }
    }
    return rows;
  };
  EXPECT_EQ((std::vector<Cells>{{"TAMIR", "4", "11 200", "", "11 200"},
                                {"Příslušenství", "2", "900", "90", "810"},
                                {"Součty", "6", "12 100", "90", "12 010"}}),
            calculation(Print()));
  items.OdeberTelesaZMistnosti();
  ASSERT_EQ(0, Uloha.m_Radiatory.Count);
  const Printed printed = Print();
  EXPECT_EQ((std::vector<std::string>{"Příslušenství", "Výsledná kalkulace"}), Headings(printed));
  EXPECT_EQ((std::vector<Cells>{{"Příslušenství", "2", "900", "90", "810"}, {"Součty", "2", "900", "90", "810"}}),
            calculation(printed));
}
