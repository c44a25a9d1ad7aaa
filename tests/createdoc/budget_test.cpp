// The budget part of the job's print document: which sections print, in
// which order, and the cells of its tables.
#include <gtest/gtest.h>

#include "CreateDoc.h"
#include "Nenastaveno.h"
#include "printfixture.h"

using namespace printtest;

namespace {

typedef std::vector<std::string> Cells;

class Budget : public PrintDocument {};

// One item of every budget list, so each section has data.
void FillEveryList() {
  AddItem(Uloha.m_Radiatory, "TAMIR", 1001, 1, 100);
  CPolozkaVELUNA* convector = AddItem(Uloha.m_Konvektory, "QUIRENT", 2001, 1, 200);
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
  AddItem(Uloha.m_Konvektory, "QUIRENT", 2001, 1, 200);
  AddItem(Uloha.m_Konvektory, "TAMIR", 2002, 1, 200)->m_KodMrizky = "QM-1";
  EXPECT_EQ(std::vector<std::string>{"Konvektory"}, Headings(Print()));
}

TEST_F(Budget, RadiatorItemsPriceWithTheColourSurchargeInCzechNumbers) {
  CPolozkaVELUNA* priced = AddItem(Uloha.m_Radiatory, "TAMIR", 1001, 2, 12345.6);
  priced->m_Rada = "R22";
  priced->m_Model = "TAMIR 22";
  priced->m_Typ = 22;
  priced->m_Barva = 10;
  priced->m_PriplatekBarvy = 1.15;
  priced->m_KatalogoveTeleso = AddCatalogueBody(600, 1200, 100, "T22-600-1200");
  CPolozkaVELUNA* unpriced = AddItem(Uloha.m_Radiatory, "TAMIR", 1002, 3, NENASTAVENO);
  unpriced->m_Typ = 0;
  unpriced->m_PriplatekBarvy = 1.0;
  CPolozkaVELUNA* negative = AddItem(Uloha.m_Radiatory, "TAMIR", 1003, -1, 1000);
  negative->m_PriplatekBarvy = 1.0;
  AddItem(Uloha.m_Radiatory, "TAMIR", 1004, 1, 0)->m_PriplatekBarvy = 1.0;

  Printed printed = Print();
  EXPECT_EQ((Cells{"1001", "R22", "TAMIR 22", "22", "600", "1200", "10", "15", "T22-600-1200", "2", "12 346",
                   "14 197", "28 395"}),
            printed.Row("1001"));
  // No catalogue radiator: no height, length or type designation; no type 0.
  EXPECT_EQ((Cells{"1002", "", "", "", "", "", "10", "0", "", "3", "", "", ""}), printed.Row("1002"));
  // A negative count leaves only the total empty; a price of 0 every price.
  EXPECT_EQ((Cells{"1003", "", "", "", "", "", "10", "0", "", "-1", "1 000", "1 000", ""}), printed.Row("1003"));
  EXPECT_EQ((Cells{"1004", "", "", "", "", "", "10", "0", "", "1", "", "", ""}), printed.Row("1004"));
}

TEST_F(Budget, ConvectorsTakeTheirOwnTypeDesignationAndDesignCode) {
  CPolozkaVELUNA* quirent = AddItem(Uloha.m_Konvektory, "QUIRENT", 2001, 2, 1500);
  quirent->m_PriplatekBarvy = 1.0;
  quirent->m_Specifikace = "QK-240-1000";
  quirent->m_Celo = 2;
  quirent->m_Regulace = 1;
  quirent->m_TypRamu = 1;
  quirent->m_PovrchRamu = 3;
  quirent->m_KatalogoveTeleso = AddCatalogueBody(110, 1000, 240, "catalogue text");
  CPolozkaVELUNA* other = AddItem(Uloha.m_Konvektory, "TAMIR", 2002, 1, NENASTAVENO);
  other->m_Specifikace = "own text";
  Printed printed = Print();
  EXPECT_EQ((Cells{"2001", "", "", "", "110", "1000", "240", "P2ERU3", "QK-240-1000", "2", "1 500", "1 500",
                   "3 000"}),
            printed.Row("2001"));
  EXPECT_EQ((Cells{"2002", "", "", "", "", "", "", "------", "", "1", "", "", ""}), printed.Row("2002"));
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
  CPolozkaVELUNA* with = AddItem(Uloha.m_Konvektory, "QUIRENT", 2001, 2, 1500);
  with->m_Rada = "QK";
  with->m_Specifikace = "QK-240-1000";
  with->m_KodMrizky = "QM-240-1000";
  with->m_PovrchMrizky = 1;
  with->m_CenaMrizky = 1000;
  with->m_PriplatekPodelna = 0.10;
  with->m_PriplatekNater = 0.05;
  with->m_PriplatekDistance = 0.125;
  // Without a convector type designation only the first three columns print.
  CPolozkaVELUNA* bare = AddItem(Uloha.m_Konvektory, "QUIRENT", 2002, 1, 1500);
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
  EXPECT_EQ((Cells{"2001", "QK", "2", finish, "QM-240-1000", "1 000", "10", "5", "13", "1 275", "2 550"}),
            printed.RowAfter("QUIRENT mřížky", 4));
  EXPECT_EQ((Cells{"2002", "QK", "1", "", "", "", "", "", "", "", ""}), printed.RowAfter("QUIRENT mřížky", 5));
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

TEST_F(Budget, OnlyTheFirstTotalLinePrints) {
  AddCalculation("A", CPolozkaKalkulace::druhModel, 1000);
  AddCalculation("T1", CPolozkaKalkulace::druhSoucty, 3000);
  AddCalculation("T2", CPolozkaKalkulace::druhSoucty, 4000);
  Printed printed = Print();
  EXPECT_EQ("T1", printed.RowAfter("Skupina", 4).at(0));
  EXPECT_FALSE(printed.Has("T2"));
  EXPECT_FALSE(printed.Has("4 000"));
}
