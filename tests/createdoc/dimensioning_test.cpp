// The dimensioning part of the job's print document: the list of radiators,
// the bill, the job total and the list of rooms of the groups chosen for print.
#include <gtest/gtest.h>

#include "CreateDoc.h"
#include "Nenastaveno.h"
#include "XZaznamy.h"
#include "printfixture.h"
#include "testsupport.h"

using namespace printtest;

namespace {

typedef std::vector<std::string> Cells;

class Dimensioning : public PrintDocument {};

int* Choices() { return Uloha.m_Data.m_Sestava; }

// Only the one dimensioning table asked for.
void OnlyTable(int choice) {
  for (int c : {CDataKALV::sestSeznamTeles1169, CDataKALV::sestKusovnik1168, CDataKALV::sestZakazkaCelkem1170,
                CDataKALV::sestSeznamMistnosti1173})
    Choices()[c] = c == choice;
}

// A price list whose model "TAMIR Kompakt" lists type 22 in two rows, 300
// and 600 mm high, each with one 1000 mm radiator; the copy merges them.
void CopyTwoRowsOfType22(CXKZnacka& copy) {
  CXZnacka brand;
  brand.m_CisloZnacky = 1003;
  brand.m_Nazev = "VELUNA";
  CXModel* model = new CXModel;
  model->m_CisloModelu = 1;
  model->m_Nazev = "TAMIR Kompakt";
  brand.m_Modely.Add(model);
  for (int height : {300, 600}) {
    CXRada* row = new CXRada;
    row->m_CisloModelu = 1;
    row->m_IdRady = height / 300;
    row->m_Kod = "22";
    row->m_KodTypu = 22;
    row->m_H = height;
    row->m_Nazev.Format("Kompakt 22/%d", height);
    model->m_Rady.Add(row);
    CXTeleso* radiator = new CXTeleso;
    radiator->m_CisloModelu = 1;
    radiator->m_IdRady = row->m_IdRady;
    radiator->m_IdTelesa = 1;
    radiator->m_LT = 1000;
    radiator->m_QTn = height * 2;
    radiator->m_Cena = 2000 + height;
    radiator->m_Mena = "Kč";
    radiator->m_TOS.Format("Kompakt 22/%d/1000", height);
    row->m_Telesa.Add(radiator);
  }
  copy = brand;
}

}  // namespace

// Each body's "Typ" in the radiator list, the group's bill and the job's
// bill is the row it is listed in, though the copy merged the rows of type 22.
TEST_F(Dimensioning, EachBodyPrintsItsOwnRowAsItsType) {
  OnlyTable(CDataKALV::sestSeznamTeles1169);
  Choices()[CDataKALV::sestKusovnik1168] = Choices()[CDataKALV::sestZakazkaCelkem1170] = 1;
  CXKZnacka copy;
  CopyTwoRowsOfType22(copy);
  ASSERT_EQ(1, copy.m_Modely[0]->m_Rady.Count);
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  for (int row : {1, 2}) {
    CKUTelesa* entry = new CKUTelesa;
    entry->NastavZKatalogu(copy.NajdiTeleso(1, row, 1));
    Uloha.m_Data.m_KUZak.m_Telesa.Array.Add(entry);
    AddRadiator(room, entry);
  }
  Printed printed = Print();
  EXPECT_EQ("Kompakt 22/300", printed.Row("101-01").at(3));
  EXPECT_EQ("Kompakt 22/600", printed.Row("101-02").at(3));
  // brand, model, type, type designation: once in the group's bill, once in the job's
  for (int height : {300, 600}) {
    const std::string type = "Kompakt 22/" + std::to_string(height);
    int bills = 0;
    for (const std::string& line : printed.lines)
      if (line.find("VELUNA\tTAMIR Kompakt\t" + type + "\t" + type + "/1000\t") == 0) ++bills;
    EXPECT_EQ(2, bills) << type << "\n" << printed.text;
  }
}

TEST_F(Dimensioning, NoGroupChosenEndsTheDocumentAfterTheBudget) {
  CProvozniSkupina* group = AddGroup(1, 0, "Byt", false);
  AddRadiator(AddRoom(group, "101", "Kuchyně"), AddEntry("TAMIR", "T22", 1000, 1000, "Kč"));
  Printed printed = Print();
  EXPECT_FALSE(printed.Has("Dimenzování těles"));
  EXPECT_EQ(1, printed.Pages());
}

TEST_F(Dimensioning, RadiatorListWithTotals) {
  OnlyTable(CDataKALV::sestSeznamTeles1169);
  CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
  CMistnost* room = AddRoom(group, "101", "Kuchyně");
  CTeleso* first = AddRadiator(room, AddEntry("TAMIR", "T22-600-1000", 1234.4, 1000, "Kč"));
  CTeleso* second = AddRadiator(room, AddEntry("TAMIR", "T22-600-800", 800.6, 2500, "Kč"));
  AddRadiator(room, nullptr);  // no catalogue radiator: not listed
  const int qtr1 = first->Dej_QTr(), qtr2 = second->Dej_QTr();
  Printed printed = Print();
  EXPECT_TRUE(printed.Has("Provozní skupina číslo 1 \ttw1 = 75,0 °C \tDelta t = 10,0 K")) << printed.text;
  // radiator, brand, model, type, type designation, price, currency, tw1/dt, QTn, QTr
  EXPECT_EQ((Cells{"101-01", "VELUNA", "TAMIR", "22", "T22-600-1000", "1 000", "Kč", "75/10", "1 234",
                   std::to_string(qtr1)}),
            printed.Row("101-01"));
  EXPECT_FALSE(printed.Has("101-03"));
  Cells totals = printed.RowAfter("101-02");
  ASSERT_GE(totals.size(), 4u);
  // QTn rounded per row: 1234 + 801; prices of one currency are summed.
  EXPECT_EQ(std::to_string(qtr1 + qtr2), totals.back());
  EXPECT_EQ("2035", totals[totals.size() - 2]);
  EXPECT_TRUE(printed.Has("3 500\tKč")) << printed.text;
}

TEST_F(Dimensioning, RadiatorListColumnsFollowTheChoices) {
  OnlyTable(CDataKALV::sestSeznamTeles1169);
  Choices()[CDataKALV::sestObchodniZnacka1171] = 0;
  Choices()[CDataKALV::sestModel1172] = 0;
  Choices()[CDataKALV::sestCena1177] = 0;
  AddRadiator(AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně"), AddEntry("TAMIR", "T22", 1000, 1000, "Kč"));
  Cells row = Print().Row("101-01");
  ASSERT_EQ(6u, row.size());
  EXPECT_EQ("22", row[1]);
  EXPECT_EQ("T22", row[2]);
  EXPECT_EQ("75/10", row[3]);
}

TEST_F(Dimensioning, MixedCurrenciesPrintNoPriceTotal) {
  OnlyTable(CDataKALV::sestSeznamTeles1169);
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  AddRadiator(room, AddEntry("TAMIR", "A", 1000, 1000, "Kč"));
  AddRadiator(room, AddEntry("TAMIR", "B", 1000, 1000, "Kč"));
  AddRadiator(room, AddEntry("TAMIR", "C", 1000, 50, "EUR"));
  // Σ over the merged radiator to type designation cells, then price (none),
  // currency, tw1/dt, QTn, QTr, each under its heading.
  EXPECT_EQ((Cells{"Sigma", "", "", "", "", "", "Kč", "", "3000", "3000"}), Print().RowAfter("101-03"));
}

TEST_F(Dimensioning, GroupWithoutCatalogueRadiatorsSaysSo) {
  OnlyTable(CDataKALV::sestSeznamTeles1169);
  AddRadiator(AddRoom(AddGroup(7, 0, "Sklep", true), "701", "Sklad"), nullptr);
  Printed printed = Print();
  EXPECT_TRUE(printed.Has("Provozní skupina číslo 7"));
  EXPECT_TRUE(printed.Has("Nebyla zadána žádná tělesa."));
}

TEST_F(Dimensioning, BillCountsPiecesAndSumsPriceVolumeAndMass) {
  OnlyTable(CDataKALV::sestKusovnik1168);
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  CKUTelesa* entry = AddEntry("TAMIR", "T22-600-1000", 1000, 1000, "Kč");
  entry->m_Objem = 0.005;
  entry->m_Hmotnost = 10;
  for (int i = 0; i < 3; i++) AddRadiator(room, entry);
  AddEntry("TAMIR", "unused", 500, 10, "Kč");  // no radiator: not in the bill
  Printed printed = Print();
  EXPECT_EQ((Cells{"VELUNA", "TAMIR", "22", "T22-600-1000", "75/65/20", "1 000", "3", "1 000", "Kč", "5,00",
                   "10,00"}),
            printed.Row("VELUNA"));
  EXPECT_FALSE(printed.Has("unused"));
  Cells totals = printed.RowAfter("VELUNA");
  ASSERT_GE(totals.size(), 5u);
  EXPECT_EQ((Cells{"3", "3 000", "", "15,00", "30,00"}), Cells(totals.end() - 5, totals.end()));
}

TEST_F(Dimensioning, BillWithoutPricesStillSumsCountsVolumeAndMass) {
  OnlyTable(CDataKALV::sestKusovnik1168);
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  CKUTelesa* entry = AddEntry("TAMIR", "T22", 1000, NENASTAVENO, "Kč");
  entry->m_Objem = 0.002;
  entry->m_Hmotnost = 7.5;
  AddRadiator(room, entry);
  AddRadiator(room, entry);
  Cells totals = Print().RowAfter("VELUNA");
  ASSERT_GE(totals.size(), 5u);
  EXPECT_EQ((Cells{"2", "0", "", "4,00", "15,00"}), Cells(totals.end() - 5, totals.end()));
}

TEST_F(Dimensioning, JobTotalCountsEveryGroup) {
  OnlyTable(CDataKALV::sestZakazkaCelkem1170);
  CKUTelesa* entry = AddEntry("TAMIR", "T22", 1000, 100, "Kč");
  AddRadiator(AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně"), entry);
  AddRadiator(AddRoom(AddGroup(2, 0, "Sklep", false), "201", "Sklad"), entry);
  Printed printed = Print();
  EXPECT_TRUE(printed.Has("Zakázka celkem"));
  Cells row = printed.Row("VELUNA");
  ASSERT_GE(row.size(), 7u);
  EXPECT_EQ("2", row[6]);
}

TEST_F(Dimensioning, SectionsStartOnANewPageOnlyAfterATable) {
  CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
  AddRadiator(AddRoom(group, "101", "Kuchyně"), AddEntry("TAMIR", "T22", 1000, 100, "Kč"));
  // Nothing printed before: the bill follows the dimensioning heading.
  OnlyTable(CDataKALV::sestKusovnik1168);
  Choices()[CDataKALV::sestNovaStranka1180] = 1;
  EXPECT_EQ(2, Print().Pages());
  // After the radiator list the bill's new-page choice breaks the page.
  Choices()[CDataKALV::sestSeznamTeles1169] = 1;
  EXPECT_EQ(3, Print().Pages());
  // A budget table before: the part's own page break is the bill's, which
  // leaves no page holding only "Dimenzování těles".
  OnlyTable(CDataKALV::sestKusovnik1168);
  AppendItem(Uloha.m_Radiatory, "TAMIR", 1001, 1, 100);
  EXPECT_EQ(2, Print().Pages());
}

TEST_F(Dimensioning, RoomListLinesAndTotals) {
  OnlyTable(CDataKALV::sestSeznamMistnosti1173);
  Choices()[CDataKALV::sestPotvrzeno3] = 1;   // coverage
  CProvozniSkupina* group = AddGroup(3, 'B', "Byt 100% @t", true);
  // Other sources only: QMu 1000, QMi 1100 gives a coverage of 110,0.
  CMistnost* other = AddRoom(group, "301", "Pokoj");
  other->m_Qjz = 1100;
  other->m_PoznamkaQjz = "krb";
  // Floor outputs of 300 and 200 W.
  CMistnost* floor = AddRoom(group, "302", "Koupelna");
  floor->m_VykonSm = 300;
  floor->m_VykonPr = 200;
  // An older job's heating text: one line with the received heat.
  CMistnost* old = AddRoom(group, "303", "Chodba");
  old->m_VytapejiciText = "305";
  // Nothing at all: still one row.
  AddRoom(group, "304", "Komora")->m_Q = 0;
  Printed printed = Print();
  EXPECT_TRUE(printed.Has("Provozní skupina číslo 3B\tByt 100% @t \t")) << printed.text;
  Cells r301 = printed.Row("301");
  ASSERT_GE(r301.size(), 10u);
  EXPECT_EQ((Cells{"301", "Pokoj", "20", "1 000", "1 100", "110,0"}), Cells(r301.begin(), r301.begin() + 6));
  EXPECT_EQ("Qjz krb", r301[r301.size() - 4]);
  EXPECT_EQ("1 100", r301[r301.size() - 2]);
  Cells sm = printed.Row("302");
  EXPECT_EQ("Podlaha Sm", sm[sm.size() - 4]);
  EXPECT_EQ("300", sm[sm.size() - 2]);
  Cells pr = printed.RowAfter("302");
  EXPECT_EQ("Podlaha Pr", pr[pr.size() - 4]);
  EXPECT_EQ("200", pr[pr.size() - 2]);
  Cells r303 = printed.Row("303");
  EXPECT_EQ("Z m.č. 305", r303[r303.size() - 4]);
  EXPECT_EQ("304", printed.RowAfter("303").at(0));
  // Σ over the merged number, description and temperature cells (its name
  // in code page 1250), the totals under their own headings.
  Cells totals = printed.RowAfter("304");
  ASSERT_GE(totals.size(), 5u);
  EXPECT_EQ((Cells{"Sigma", "", "", "2000", "1600"}), Cells(totals.begin(), totals.begin() + 5));
  EXPECT_TRUE(printed.Has("Výkon otopných těles      0W"));
  EXPECT_TRUE(printed.Has("Výkon podlahového vytápění 500W"));
}

TEST_F(Dimensioning, RoomListRadiatorsShareTheRoomsFirstRow) {
  OnlyTable(CDataKALV::sestSeznamMistnosti1173);
  Choices()[CDataKALV::sestPotvrzeno2] = 0;  // temperatures
  Choices()[CDataKALV::sestPotvrzeno3] = 0;  // coverage
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  CKUTelesa* entry = AddEntry("TAMIR", "T22", 1000, 100, "Kč");
  entry->m_Delka = 1.2;
  CTeleso* a = AddRadiator(room, entry);
  CTeleso* b = AddRadiator(room, entry);
  Printed printed = Print();
  // Model on, coverage and temperatures off: 10 columns.
  Cells first = printed.Row("101");
  ASSERT_EQ(10u, first.size());
  EXPECT_EQ((Cells{"101-01", "TAMIR", "T22", std::to_string(a->Dej_QTr()), "1 200"}),
            Cells(first.begin() + 5, first.end()));
  Cells second = printed.RowAfter("101");
  EXPECT_EQ((Cells{"", "", "", "", "", "101-02", "TAMIR", "T22", std::to_string(b->Dej_QTr()), "1 200"}), second);
  EXPECT_TRUE(printed.Has("Výkon otopných těles      " + std::to_string(a->Dej_QTr() + b->Dej_QTr()) + "W"));
  EXPECT_FALSE(printed.Has("Výkon podlahového"));
}

TEST(RoomListColumns, OptionalColumnsShiftTheOnesAfterThem) {
  int choices[CDataKALV::sestPocet] = {};
  EXPECT_EQ(6, DejSloupec(choices, 3, 8));  // coverage, model off: the type designation is column 6
  EXPECT_EQ(8, DejSloupec(choices, 3, 11));
  EXPECT_EQ(4, DejSloupec(choices, 3, 4));
  choices[CDataKALV::sestModel1174] = 1;
  EXPECT_EQ(7, DejSloupec(choices, 3, 8));
  choices[CDataKALV::sestPotvrzeno3] = 1;
  choices[CDataKALV::sestPotvrzeno2] = 1;
  EXPECT_EQ(8, DejSloupec(choices, 3, 8));
  EXPECT_EQ(11, DejSloupec(choices, 3, 11));
  EXPECT_EQ(0, DejSloupec(choices, 2, 8));
}

namespace {

// The sizes the table was filled with for real (after the last trial
// document was deleted): the font set before it and its body padding; and
// how many trial documents there were.
struct Fit {
  int trials = 0;
  std::string font, padding;
};

Fit LastFit(const std::vector<std::string>& trace) {
  Fit fit;
  size_t i = 0, real = 0;
  for (i = 0; i < trace.size(); i++)
    if (trace[i].rfind("PSDeleteDocument(", 0) == 0) {
      fit.trials++;
      real = i;
    }
  for (i = real; i < trace.size() && trace[i].rfind("PSTextAddTable(", 0) != 0; i++)
    if (trace[i].rfind("PSTextSetFont(", 0) == 0) fit.font = trace[i];
  for (; i < trace.size() && fit.padding.empty(); i++)
    if (trace[i].rfind("PSTableSetPadding(", 0) == 0 && trace[i].find(", 3, ") != std::string::npos)
      fit.padding = trace[i];
  return fit;
}

}  // namespace

TEST_F(Dimensioning, TablesShrinkPaddingThenFontUntilTheyFit) {
  OnlyTable(CDataKALV::sestSeznamMistnosti1173);
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  Fit fit = LastFit(Print().trace);
  EXPECT_EQ(1, fit.trials);
  EXPECT_NE(std::string::npos, fit.font.find(", 3.500, ")) << fit.font;
  EXPECT_NE(std::string::npos, fit.padding.find(", 3.000)")) << fit.padding;

  // A word no column can hold: six trials, then the smallest sizes.
  room->m_Popis = std::string(400, 'X').c_str();
  fit = LastFit(Print().trace);
  EXPECT_EQ(6, fit.trials);
  EXPECT_NE(std::string::npos, fit.font.find(", 2.500, ")) << fit.font;
  EXPECT_NE(std::string::npos, fit.padding.find(", 1.500)")) << fit.padding;
}

// A price no column holds at the first sizes on a portrait page: the number
// stays whole, so the table is too wide and the trials go on to smaller
// sizes until it fits.
TEST_F(Dimensioning, ANumberTooWideForItsColumnShrinksTheTableInsteadOfBreaking) {
  OnlyTable(CDataKALV::sestSeznamTeles1169);
  CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
  AddRadiator(AddRoom(group, "101", "Kuchyně"), AddEntry("TAMIR", "T22-600-1000", 1234, 1000, "Kč"));
  Page portrait;
  portrait.portrait = true;
  EXPECT_EQ(1, LastFit(Print(portrait).trace).trials);
  AddRadiator(AddRoom(group, "102", "Pokoj"), AddEntry("TAMIR", "T22-600-2000", 2468, 1234567890123.0, "Kč"));
  Fit fit = LastFit(Print(portrait).trace);
  EXPECT_GT(fit.trials, 1);
  EXPECT_LT(fit.trials, 6);
}

// Two rooms of a group with one number: the table's sorted list refuses the
// second and says so once per document, however many width trials the
// table took before it was filled for real.
TEST_F(Dimensioning, DuplicateRoomNumberIsReportedOnce) {
  const struct Case {
    const char* name;
    int table;
    const char* description;  // of the first room; a long word forces every trial
  } cases[] = {
      {"room list", CDataKALV::sestSeznamMistnosti1173, "Kuchyně"},
      {"room list after six trials", CDataKALV::sestSeznamMistnosti1173, nullptr},
      {"radiator list", CDataKALV::sestSeznamTeles1169, "Kuchyně"},
  };
  const std::string longWord(400, 'X');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetJob();
    OnlyTable(c.table);
    CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
    CKUTelesa* entry = AddEntry("TAMIR", "T22", 1000, 100, "Kč");
    AddRadiator(AddRoom(group, "101", c.description ? c.description : longWord.c_str()), entry);
    AddRadiator(AddRoom(group, "101", "Pokoj"), entry);
    testsupport::MessageBoxRecorder boxes;
    Printed printed = Print();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Pokus o vlozeni jiz existujiciho prvku", boxes.Boxes()[0].text);
    EXPECT_EQ(c.description ? 1 : 6, LastFit(printed.trace).trials);
  }
}

// A job whose correction factors are the largest and the smallest of their
// range (10 and 0,01, the section factor too), with outputs and prices at
// the top of theirs and a room's heat loss as large as a room's: every
// section of the document is filled under the program's traps, and the
// radiator list shows each radiator's output as the data model gives it.
TEST_F(Dimensioning, FactorsAtTheEndsOfTheirRangePrintEverySection) {
  CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
  group->m_fi0 = group->m_fix = group->m_fip = 10;
  CMistnost* room = AddRoom(group, "101", "Kuchyně");
  room->m_Q = 1000000;
  CKUTelesa* large = AddEntry("TAMIR", "T22-large", 1000000, 1e9, "Kč");
  large->m_fin = 10;
  large->m_Objem = 1;
  large->m_Hmotnost = 10000;
  CKUTelesa* small = AddEntry("TAMIR", "T22-small", 1, 0.01, "Kč");
  small->m_fin = 0.01;
  CTeleso* a = AddRadiator(room, large);
  CTeleso* b = AddRadiator(room, small);
  a->m_fi0 = a->m_fix = a->m_fip = 10;
  b->m_fi0 = b->m_fix = b->m_fip = 0.01;
  a->m_QTp = 1000000;
  b->m_QTp = 1;
  Printed printed = Print();
  EXPECT_TRUE(printed.Has("Zakázka celkem")) << printed.text;
  Cells first = printed.Row("101-01"), second = printed.Row("101-02");
  ASSERT_FALSE(first.empty()) << printed.text;
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(std::to_string(a->Dej_QTr()), first.back());
  EXPECT_EQ("0", second.back());
  EXPECT_TRUE(printed.Has("1 000 000 000")) << printed.text;
}
