// The calculation summary on fixture jobs: its lines, sums, commission,
// discount and offer price worked out by hand, and the rates kept by group
// name across a rebuild and through the job file.
#include <gtest/gtest.h>

#include <functional>

#include "CenikMrizek.h"
#include "Nenastaveno.h"
#include "SouborUlohy.h"
#include "summaryfixture.h"

using namespace summary;

namespace {

struct Line {
  const char* name;
  int kind, count;
  double base, surcharged, commissionBase, commissionRate, discountBase, discountRate, commission, discount, offer;
};

void ExpectLines(const std::vector<Line>& expected) {
  ASSERT_EQ(Kalkulace.Count, (int)expected.size());
  for (int i = 0; i < Kalkulace.Count; i++) {
    const CPolozkaKalkulace& k = *Kalkulace[i];
    const Line& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_STREQ((const char*)k.m_Nazev, e.name);
    EXPECT_EQ(k.m_Priznaky, e.kind);
    EXPECT_EQ(k.m_Pocet, e.count);
    EXPECT_DOUBLE_EQ(k.m_ZakladniCena, e.base);
    EXPECT_DOUBLE_EQ(k.m_CenaSPriplatky, e.surcharged);
    EXPECT_DOUBLE_EQ(k.m_ZakladProvize, e.commissionBase);
    EXPECT_DOUBLE_EQ(k.m_Provize, e.commissionRate);
    EXPECT_DOUBLE_EQ(k.m_ZakladRabatu, e.discountBase);
    EXPECT_DOUBLE_EQ(k.m_Rabat, e.discountRate);
    EXPECT_DOUBLE_EQ(k.m_CastkaProvize, e.commission);
    EXPECT_DOUBLE_EQ(k.m_CastkaRabatu, e.discount);
    EXPECT_DOUBLE_EQ(k.m_NabidkovaCena, e.offer);
  }
}

class Summary : public testsupport::FpTrapy {
protected:
  void SetUp() override {
    testsupport::FpTrapy::SetUp();
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    testsupport::FpTrapy::TearDown();
  }
  // The page without its window: the summary works on the lists alone.
  CPage_Veluna2 page{nullptr};
};

// Every kind of line, the covered and the skipped objects, in one job.
void MixedJob() {
  CPolozkaVELUNA* tamir = AddItem(Uloha.m_Radiatory, "TAMIR", 3, 10.4);
  tamir->m_PriplatekBarvy = 1.1;
  AddItem(Uloha.m_Radiatory, "TAMIR", 2, NENASTAVENO);  // its count only
  AddItem(Uloha.m_Radiatory, "tamir", 1, 7);            // a line of its own
  CPolozkaVELUNA* quirent = AddItem(Uloha.m_Konvektory, "QUIRENT", 2, 200);
  quirent->m_KodMrizky = "WZ-1202641060Y";
  quirent->m_CenaMrizky = 50;
  quirent->m_PriplatekPodelna = 0.1;
  AddItem(Uloha.m_Konvektory, "QUIRENT", 1, -5);  // no grille code: not in the grille line
  AddGrille("WZ-1", 2, 99.9);
  AddGrille("", 4, 500);     // no order code: not summed
  AddGrille("WZ-2", 3, 0);   // no price: adds nothing, not even its count
  AddAccessory("Ventil", 1, 25);
  AddAccessory("Držák", 5, NENASTAVENO);
  AddCommission("TAMIR", 10, 0);
  AddCommission("QUIRENT mřížky", 10, 20);
  AddCommission("Příslušenství", 10, 0);
  AddCommission("Součty", 50, 50);
  AddCommission("Zrušená skupina", 5, 5);
}

}  // namespace

TEST_F(Summary, LinesOfAMixedJobWithTheirSumsRatesAndTotals) {
  MixedJob();
  page.SestavSumarizaci();
  // TAMIR: 3 × 10.4 = 31.2, surcharged RoundToInt(34.32) = 34; commission 10 % of 31.
  // QUIRENT grilles: (int)50 × 2 = 100, RoundToInt(1.1 × 50 × 2) = 110; 10 % of 100,
  // 20 % of 110 and the offer (1 - 0.2) × 110. Separate grilles: 99 × 2 and
  // RoundToInt(199.8). Accessories: 10 % of 25 goes up to 3. A line without
  // a discount offers at its discount base; the sums offer 34 + 7 + 400 + 88
  // + 200 + 25 = 754.
  ExpectLines({
      {"TAMIR", 1, 5, 31.2, 34, 31, 10, 34, 0, 3, 0, 34},
      {"tamir", 1, 1, 7, 7, 7, 0, 7, 0, 0, 0, 7},
      {"QUIRENT", 1, 3, 400, 400, 400, 0, 400, 0, 0, 0, 400},
      {"QUIRENT mřížky", 2, 2, 100, 110, 100, 10, 110, 20, 10, 22, 88},
      {"QUIRENT mřížky samostatně", 16, 2, 198, 200, 198, 0, 200, 0, 0, 0, 200},
      {"Příslušenství", 4, 1, 25, 25, 25, 10, 25, 0, 3, 0, 25},
      // The sums add the whole amounts the lines show (31 for TAMIR) and keep
      // the rates they were given.
      {"Součty", 8, 14, 761, 776, 761, 50, 776, 50, 16, 22, 754},
  });
}

// A convector whose grille the radiators page priced from the grille list
// (width 26 cm from its 260 mm depth, its 1250 mm in the 120 cm column, the
// row's price there 1000 + 120 = 1120) brings its grille line into the totals.
// By hand: QUIRENT 2 x 9000 = 18000, 10 % discount 1800, offer 16200; grilles
// 2 x 1120 = 2240, 10 % commission 224, 20 % discount 448, offer 1792; sums
// 20240, commission 224, discount 2248, offer 16200 + 1792 = 17992.
TEST_F(Summary, ConvectorGrillePricedFromTheListEntersTheTotalsAndTheOffer) {
  CPolozkaVELUNA* quirent = AddItem(Uloha.m_Konvektory, "QUIRENT", 2, 9000);
  quirent->m_Specifikace = "QPK-110-260-1250";
  quirent->m_Delka = 1250;
  quirent->m_Hloubka = 260;
  quirent->m_PovrchMrizky = 41;
  quirent->m_BarvaMrizky = 6;
  AddPriceRow(26, 41, 1000);
  g_CenikMrizek.NajdiCenuMrizky(*quirent);
  EXPECT_STREQ("WZ-120264106Y", quirent->m_KodMrizky);
  AddCommission("QUIRENT", 0, 10);
  AddCommission("QUIRENT mřížky", 10, 20);
  page.SestavSumarizaci();
  ExpectLines({
      {"QUIRENT", 1, 2, 18000, 18000, 18000, 0, 18000, 10, 0, 1800, 16200},
      {"QUIRENT mřížky", 2, 2, 2240, 2240, 2240, 10, 2240, 20, 224, 448, 1792},
      {"Součty", 8, 4, 20240, 20240, 20240, 0, 20240, 0, 224, 2248, 17992},
  });
}

// A job file may hold a discount over 100 %: the line then offers nothing,
// never less. Amounts that are not whole show whole, halves away from zero,
// and the sums add what the lines show.
TEST_F(Summary, SumsAddWhatTheLinesShowAndNoLineOffersLessThanNothing) {
  struct Case {
    const char* name;
    void (*job)();
    std::vector<Line> lines;
  };
  const Case cases[] = {
      // TAMIR: 150 % of 3500 takes the whole 3500 (not 5250) and offers 0;
      // the sums offer only the accessory's 5000 (not 5000 - 1750 = 3250).
      {"discount over 100 %",
       [] {
         AddItem(Uloha.m_Radiatory, "TAMIR", 1, 3500);
         AddAccessory("Ventil", 1, 5000);
         AddCommission("TAMIR", 0, 150);
       },
       {{"TAMIR", 1, 1, 3500, 3500, 3500, 0, 3500, 150, 0, 3500, 0},
        {"Příslušenství", 4, 1, 5000, 5000, 5000, 0, 5000, 0, 0, 0, 5000},
        {"Součty", 8, 2, 8500, 8500, 8500, 0, 8500, 0, 0, 3500, 5000}}},
      // 10.4 shows 10 twice and the accessories' 10.5 shows 11: the sums show
      // 31 (not 31.3, nor 30.5 for the prices with surcharges).
      {"amounts not whole",
       [] {
         AddItem(Uloha.m_Radiatory, "TAMIR", 1, 10.4);
         AddItem(Uloha.m_Radiatory, "KORALO", 1, 10.4);
         AddAccessory("Ventil", 1, 10.5);
       },
       {{"TAMIR", 1, 1, 10.4, 10, 10, 0, 10, 0, 0, 0, 10},
        {"KORALO", 1, 1, 10.4, 10, 10, 0, 10, 0, 0, 0, 10},
        {"Příslušenství", 4, 1, 10.5, 10.5, 11, 0, 11, 0, 0, 0, 11},
        {"Součty", 8, 3, 31, 31, 31, 0, 31, 0, 0, 0, 31}}},
      // Surcharges that take more than the price (as a factor of -1, i.e.
      // -200 %, or grille surcharges of -80 % and -70 %): the items page
      // shows no price with them, and no line takes money off for them.
      {"surcharges beyond the price",
       [] {
         AddItem(Uloha.m_Radiatory, "TAMIR", 1, 3500)->m_PriplatekBarvy = -1.0;
         AddItem(Uloha.m_Radiatory, "KORALO", 3, 3500);
         CMrizka* grille = AddGrille("WZ-1", 2, 100);
         grille->m_PriplatekPodelna = -0.8;
         grille->m_PriplatekNater = -0.7;
       },
       {{"TAMIR", 1, 1, 3500, 0, 3500, 0, 0, 0, 0, 0, 0},
        {"KORALO", 1, 3, 10500, 10500, 10500, 0, 10500, 0, 0, 0, 10500},
        {"QUIRENT mřížky samostatně", 16, 2, 200, 0, 200, 0, 0, 0, 0, 0, 0},
        {"Součty", 8, 6, 14200, 10500, 14200, 0, 10500, 0, 0, 0, 10500}}},
      // A count below 0 (an older file's) counts as no pieces and no money,
      // in every kind of line; the lists show no total for it.
      {"counts below 0",
       [] {
         AddItem(Uloha.m_Radiatory, "TAMIR", -5, 100);
         AddItem(Uloha.m_Radiatory, "TAMIR", 2, 100);
         AddGrille("WZ-1", -5, 100);
         AddAccessory("Ventil", -5, 100);
         AddAccessory("Držák", 1, 100);
       },
       {{"TAMIR", 1, 2, 200, 200, 200, 0, 200, 0, 0, 0, 200},
        {"QUIRENT mřížky samostatně", 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"Příslušenství", 4, 1, 100, 100, 100, 0, 100, 0, 0, 0, 100},
        {"Součty", 8, 3, 300, 300, 300, 0, 300, 0, 0, 0, 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    c.job();
    page.SestavSumarizaci();
    ExpectLines(c.lines);
  }
}

// Discounts that end in exactly half a crown: the discount rounds away from
// zero and the offer is the base less that discount, so that the two add up
// to the base on every line and in the sums line. Rounding the offer on its
// own would give a crown more (16 628,5 shows 16 629 beside 2 376).
TEST_F(Summary, DiscountAndOfferAddUpToTheBaseWhenTheDiscountEndsInAHalf) {
  struct Case {
    const char* name;
    double base, rate, discount, offer;
  };
  // By hand: 12,5 % of 19 004 = 2 375,5; 50 % of 19 005 = 9 502,5; 50 % of
  // 3 = 1,5; 12,5 % of 19 012 = 2 376,5; 37,5 % of 23 957 = 8 983,875
  // (not a half: 8 984 and 14 973 either way).
  const Case cases[] = {
      {"12,5 % of 19 004", 19004, 12.5, 2376, 16628},
      {"50 % of 19 005", 19005, 50, 9503, 9502},
      {"50 % of 3", 3, 50, 2, 1},
      {"12,5 % of 19 012", 19012, 12.5, 2377, 16635},
      {"37,5 % of 23 957", 23957, 37.5, 8984, 14973},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    AddItem(Uloha.m_Radiatory, "TAMIR", 1, c.base);
    AddCommission("TAMIR", 0, c.rate);
    page.SestavSumarizaci();
    ExpectLines({{"TAMIR", 1, 1, c.base, c.base, c.base, 0, c.base, c.rate, 0, c.discount, c.offer},
                 {"Součty", 8, 1, c.base, c.base, c.base, 0, c.base, 0, 0, c.discount, c.offer}});
  }

  // Three lines together: 19 004 at 12,5 %, 19 005 at 50 %, 24 000 with no
  // discount. Sums: base 62 009, discount 2 376 + 9 503 = 11 879, offer
  // 16 628 + 9 502 + 24 000 = 50 130 = 62 009 - 11 879.
  ResetAll();
  AddItem(Uloha.m_Radiatory, "TAMIR", 1, 19004);
  AddItem(Uloha.m_Radiatory, "KORALO", 1, 19005);
  AddAccessory("Ventil", 2, 12000);
  AddCommission("TAMIR", 0, 12.5);
  AddCommission("KORALO", 0, 50);
  page.SestavSumarizaci();
  ExpectLines({
      {"TAMIR", 1, 1, 19004, 19004, 19004, 0, 19004, 12.5, 0, 2376, 16628},
      {"KORALO", 1, 1, 19005, 19005, 19005, 0, 19005, 50, 0, 9503, 9502},
      {"Příslušenství", 4, 2, 24000, 24000, 24000, 0, 24000, 0, 0, 0, 24000},
      {"Součty", 8, 4, 62009, 62009, 62009, 0, 62009, 0, 0, 11879, 50130},
  });
}

// Amounts that are a half in decimal but a hair below it in binary round
// away from zero, by hand: a 15 % surcharge on 1 450 is 1 667,5, shown 1 668;
// 58 % commission of 6 475 is 3 755,5, 3 756; 17,5 % discount of 5 340 is
// 934,5, 935, so the offer is 5 340 - 935 = 4 405; 15 accessories at 4,10 are
// 61,5, 62. Sums: base 1 450 + 6 475 + 5 340 + 62 = 13 327, with surcharges
// 13 545, offer 1 668 + 6 475 + 4 405 + 62 = 12 610.
TEST_F(Summary, HalvesReachedThroughPercentagesRoundAwayFromZero) {
  AddItem(Uloha.m_Radiatory, "TAMIR", 1, 1450)->m_PriplatekBarvy = (15 + 100) / 100.0;  // as the page stores 15 %
  AddItem(Uloha.m_Radiatory, "KORALO", 1, 6475);
  AddItem(Uloha.m_Radiatory, "ORVALO", 1, 5340);
  AddAccessory("Zátka", 15, 4.10);
  AddCommission("KORALO", 58, 0);
  AddCommission("ORVALO", 0, 17.5);
  page.SestavSumarizaci();
  ExpectLines({
      {"TAMIR", 1, 1, 1450, 1668, 1450, 0, 1668, 0, 0, 0, 1668},
      {"KORALO", 1, 1, 6475, 6475, 6475, 58, 6475, 0, 3756, 0, 6475},
      {"ORVALO", 1, 1, 5340, 5340, 5340, 0, 5340, 17.5, 0, 935, 4405},
      {"Příslušenství", 4, 15, 61.5, 61.5, 62, 0, 62, 0, 0, 0, 62},
      {"Součty", 8, 18, 13327, 13545, 13327, 0, 13545, 0, 3756, 935, 12610},
  });
}

// Money beyond 2 147 483 647 stays whole in every base, amount and offer.
// TAMIR 3 x 1e9 with a 50 % colour surcharge: 3e9, 4.5e9; 10 % commission
// 3e8, 20 % discount 9e8, offer 3.6e9. Separate grilles 4 x 1e9 with 25 %
// for lengthwise slats: 4e9, 5e9, offer 5e9. Accessories 3 x 1e9 with 5 %
// commission 1.5e8, offer 3e9. Sums 1e10, 1.25e10, 4.5e8, 9e8, 1.16e10.
TEST_F(Summary, MoneyBeyondTheIntRangeIsNotCut) {
  AddItem(Uloha.m_Radiatory, "TAMIR", 3, 1e9)->m_PriplatekBarvy = 1.5;
  AddGrille("WZ-1", 4, 1e9)->m_PriplatekPodelna = 0.25;
  for (const char* name : {"Ventil", "Držák", "Zátka"}) AddAccessory(name, 1, 1e9);
  AddCommission("TAMIR", 10, 20);
  AddCommission("Příslušenství", 5, 0);
  page.SestavSumarizaci();
  ExpectLines({
      {"TAMIR", 1, 3, 3e9, 4.5e9, 3e9, 10, 4.5e9, 20, 3e8, 9e8, 3.6e9},
      {"QUIRENT mřížky samostatně", 16, 4, 4e9, 5e9, 4e9, 0, 5e9, 0, 0, 0, 5e9},
      {"Příslušenství", 4, 3, 3e9, 3e9, 3e9, 5, 3e9, 0, 1.5e8, 0, 3e9},
      {"Součty", 8, 10, 1e10, 1.25e10, 1e10, 0, 1.25e10, 0, 4.5e8, 9e8, 1.16e10},
  });
}

// The lines point at the program's job's items: when those go (a new job, a
// job read in its place) the lines go with them; a reset of another job (the
// open dialog's look into a file) leaves them.
TEST_F(Summary, LinesGoWithTheItemsOfTheProgramsJob) {
  const struct {
    const char* what;
    std::function<void()> act;
    int lines;
  } cases[] = {
      {"another job reset", [] { CUlohaVELUNA other; other.Reset(); }, 2},
      {"the job reset", [] { Uloha.Reset(); }, 0},
      {"another job in its place",
       [] {
         CUlohaVELUNA other;
         Uloha.Vymen(other);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (Uloha.m_Radiatory.Count == 0) AddItem(Uloha.m_Radiatory, "TAMIR", 2, 100);
    page.SestavSumarizaci();
    ASSERT_EQ(Kalkulace.Count, 2);
    c.act();
    EXPECT_EQ(Kalkulace.Count, c.lines);
  }
}

TEST_F(Summary, EmptyJobHasNoLinesAndAccessoriesAloneGiveTheirLineAndTheSums) {
  page.SestavSumarizaci();
  EXPECT_EQ(Kalkulace.Count, 0);
  // Rows left empty (no name, no price) make no line.
  AddAccessory("", 1, 0);
  AddAccessory("  ", 2, NENASTAVENO);
  page.SestavSumarizaci();
  EXPECT_EQ(Kalkulace.Count, 0);

  AddAccessory("Ventil", 2, 12.5);
  AddAccessory("Zátka", 3, 0);
  page.SestavSumarizaci();
  ExpectLines({
      {"Příslušenství", 4, 2, 25, 25, 25, 0, 25, 0, 0, 0, 25},
      {"Součty", 8, 2, 25, 25, 25, 0, 25, 0, 0, 0, 25},
  });
}

TEST_F(Summary, RecomputeFollowsChangedItemsAndRatesWithoutRebuilding) {
  CPrislusenstvi* ventil = AddAccessory("Ventil", 2, 10);
  page.SestavSumarizaci();
  ASSERT_EQ(Kalkulace.Count, 2);
  CPolozkaKalkulace* line = Kalkulace[0];
  ventil->m_Pocet = 4;
  line->m_Rabat = 15;
  page.UpdateSumarizaci();
  ASSERT_EQ(Kalkulace[0], line);
  ExpectLines({
      {"Příslušenství", 4, 4, 40, 40, 40, 0, 40, 15, 0, 6, 34},
      {"Součty", 8, 4, 40, 40, 40, 0, 40, 0, 0, 6, 34},
  });
}

TEST_F(Summary, RatesSurviveARebuildOnlyThroughTheCommissionLinesAndTheJobFile) {
  AddAccessory("Ventil", 1, 100);
  AddItem(Uloha.m_Radiatory, "TAMIR", 1, 1000);
  page.SestavSumarizaci();
  CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "TAMIR")->m_Provize = 5;
  // Not yet handed to the job: a rebuild forgets it.
  page.SestavSumarizaci();
  EXPECT_DOUBLE_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "TAMIR")->m_Provize, 0);

  CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "TAMIR")->m_Provize = 5;
  CPage_Veluna2::DejPK(CPolozkaKalkulace::druhPrislusenstvi)->m_Rabat = 12.5;
  Uloha.ObnovProvize();  // what leaving the page does
  ASSERT_EQ(Uloha.m_Provize.Count, 2);  // not the sums line
  page.SestavSumarizaci();
  EXPECT_DOUBLE_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "TAMIR")->m_Provize, 5);
  EXPECT_DOUBLE_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhPrislusenstvi)->m_Rabat, 12.5);

  // Through the job file: a rate typed last is stored by the save itself.
  CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "TAMIR")->m_Rabat = 7;
  const std::string path = testsupport::TempFolder("summary_rates") + "rates.kvx";
  ASSERT_EQ(ZapisUlohu(path.c_str(), &Uloha), 1);
  ResetAll();
  ASSERT_EQ(CtiUlohu(path.c_str(), &Uloha), 1);
  page.SestavSumarizaci();
  const CPolozkaKalkulace* tamir = CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "TAMIR");
  ASSERT_NE(tamir, nullptr);
  EXPECT_DOUBLE_EQ(tamir->m_Provize, 5);
  EXPECT_DOUBLE_EQ(tamir->m_Rabat, 7);
  EXPECT_DOUBLE_EQ(tamir->m_CastkaProvize, 50);
  EXPECT_DOUBLE_EQ(tamir->m_NabidkovaCena, 930);
  EXPECT_DOUBLE_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhPrislusenstvi)->m_Rabat, 12.5);
}

TEST_F(Summary, LinesAreFoundByKindAndExactName) {
  AddItem(Uloha.m_Radiatory, "TAMIR", 1, 1);
  AddItem(Uloha.m_Radiatory, "KORALO", 1, 1);
  page.SestavSumarizaci();
  EXPECT_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel), Kalkulace[0]);
  EXPECT_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "KORALO"), Kalkulace[1]);
  EXPECT_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhModel, "koralo"), nullptr);
  EXPECT_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhSoucty | CPolozkaKalkulace::druhPrislusenstvi),
            Kalkulace[2]);
  EXPECT_EQ(CPage_Veluna2::DejPK(CPolozkaKalkulace::druhPrislusenstvi), nullptr);
}
