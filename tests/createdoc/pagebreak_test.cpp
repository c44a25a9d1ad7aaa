// The report's page breaks on the sample job: the install tree's job file
// with a designer's first budget (four TAMIR 22 radiators, a QUIRENT
// convector with its grille, accessories, the calculation) and every section
// chosen, its accessory list grown a row at a time so that the budget's end
// passes the end of a page. Each report goes to PDF (breaks_[note_]<rows>.pdf);
// check_pages.py reads every page afterwards with pdftotext: none may hold
// only its header and footer, and one more row adds at most one page.
#include <gtest/gtest.h>

#include <string>

#include "SouborUlohy.h"
#include "printfixture.h"

using namespace printtest;

namespace {

class PageBreaks : public PrintDocument {};

const char kSampleJob[] = COMMON_FOLDER "\\Ukazky\\Ukazka.KVX";

// The sample job as the designer had it: its file, every group chosen for
// print, the budget's items and the calculation lines "Sumarizace" made.
void SampleWithBudget() {
  ASSERT_TRUE(CtiUlohu(kSampleJob, &Uloha)) << kSampleJob;
  ChooseEverySection();
  for (int i = 0; i < Uloha.m_Data.m_Skupiny.Count; i++) Uloha.m_Data.m_Skupiny.Array[i]->m_Priznaky |= 1;
  const int pieces[] = {1, 1, 1, 2};
  for (int i = 0; i < 4; i++) AppendItem(Uloha.m_Radiatory, "TAMIR", 1001 + i, pieces[i], 2512);
  CPolozkaVELUNA* convector = AppendItem(Uloha.m_Konvektory, "QUIRENT", 2001, 1, 6100);
  convector->m_KodMrizky = "QM-26-120";
  convector->m_CenaMrizky = 2070;
  AddCalculation("TAMIR", CPolozkaKalkulace::druhModel, 12560);
  AddCalculation("QUIRENT", CPolozkaKalkulace::druhModel, 6100);
  AddCalculation("QUIRENT mřížky", CPolozkaKalkulace::druhMrizkyKonvektoru, 2070);
  AddCalculation("Příslušenství", CPolozkaKalkulace::druhPrislusenstvi, 2420);
  AddCalculation("Součty", CPolozkaKalkulace::druhSoucty, 23150);
}

void AddAccessory(int number) {
  CPrislusenstvi* accessory = new CPrislusenstvi;
  accessory->m_Cislo = 4000 + number;
  accessory->m_Nazev = "Termostatický ventil";
  accessory->m_Pocet = 1;
  accessory->m_Cena = 110;
  Uloha.m_Prislusenstvi.Array.Add(accessory);
}

// With its note and without one (the budget then ends in the blank lines
// after its last table); the rows pass the end of page 2 and of page 3.
TEST_F(PageBreaks, TheSampleJobsReportForEveryLengthOfItsBudget) {
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  for (bool note : {true, false}) {
    ResetJob();
    SampleWithBudget();
    ASSERT_FALSE(HasFatalFailure());
    if (!note) Uloha.m_Poznamka.Empty();
    for (int rows = 1; rows <= 26; rows++) {
      AddAccessory(rows);
      Page page;
      page.pdf = out + "\\breaks_" + (note ? "note_" : "") + std::to_string(rows) + ".pdf";
      // Every row printed; the PDFs' pages are check_pages.py's.
      EXPECT_TRUE(Print(page).Has(std::to_string(4000 + rows) + "\tTermostatický ventil")) << rows;
    }
  }
}

int* Choices() { return Uloha.m_Data.m_Sestava; }

void OnlyTable(int choice) {
  for (int c : {CDataKALV::sestSeznamTeles1169, CDataKALV::sestKusovnik1168, CDataKALV::sestZakazkaCelkem1170,
                CDataKALV::sestSeznamMistnosti1173})
    Choices()[c] = c == choice;
}

// Groups of one to four rooms (the count turning with the shift), so that
// the groups' headings fall at every place of a page's end in one report or
// another; every third room has a radiator, every fifth group none.
void ManyGroups(int groups, int shift) {
  CKUTelesa* entry = AddEntry("TAMIR", "T22-600-1000", 1231, 2700, "Kč");
  for (int g = 1; g <= groups; g++) {
    CProvozniSkupina* group = AddGroup(g, 0, "Byt", true);
    const int rooms = 1 + (g + shift) % 4;
    for (int r = 1; r <= rooms; r++) {
      CMistnost* room = AddRoom(group, std::to_string(g * 100 + r).c_str(), "Pokoj");
      if (g % 5 != 0 && (g + r) % 3 == 0) AddRadiator(room, entry);
    }
  }
}

// Long lists of rooms and of radiators (73 groups, about 180 rooms): every
// group's heading and the tables' header lines go on with the group's first
// row, and a heading with its "Nebyla zadána žádná tělesa."; check_pages.py
// reads the PDFs (headings_<list>_<shift>.pdf) page by page.
TEST_F(PageBreaks, LongListsKeepEachHeadingWithItsFirstRow) {
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  const struct {
    const char* name;
    int choice;
    int shift;
  } lists[] = {{"rooms", CDataKALV::sestSeznamMistnosti1173, 0},
               {"rooms", CDataKALV::sestSeznamMistnosti1173, 1},
               {"bodies", CDataKALV::sestSeznamTeles1169, 0}};
  for (const auto& list : lists) {
    ResetJob();
    ManyGroups(73, list.shift);
    OnlyTable(list.choice);
    Page page;
    page.pdf = out + "\\headings_" + list.name + "_" + std::to_string(list.shift) + ".pdf";
    EXPECT_TRUE(Print(page).Has("Provozní skupina číslo 73")) << page.pdf;
  }
}

// A long job with every section chosen: 73 groups of three rooms (the last
// of two), two of them with a radiator, so that the groups' tables end at
// every place of a page's end. check_pages.py reads the PDF
// (headings_job73.pdf): no page opens with a table's totals row or its
// closing line "Výkon otopných těles".
TEST_F(PageBreaks, ALongJobKeepsTotalsRowsAndClosingLinesWithTheirTables) {
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  ChooseEverySection();
  CKUTelesa* entry = AddEntry("TAMIR", "T22-600-1000", 1231, 2700, "Kč");
  for (int g = 1; g <= 73; g++) {
    CProvozniSkupina* group = AddGroup(g, 0, "Byt", true);
    for (int r = 1; r <= (g < 73 ? 3 : 2); r++) {
      CMistnost* room = AddRoom(group, std::to_string(g * 100 + r).c_str(), "Pokoj");
      if (r <= 2) AddRadiator(room, entry);
    }
  }
  Page page;
  page.pdf = out + "\\headings_job73.pdf";
  Printed printed = Print(page);
  EXPECT_TRUE(printed.Has("Provozní skupina číslo 73")) << page.pdf;
  EXPECT_GT(printed.Pages(), 60);
}

// The job's note under the accessories alone, its list a row longer each
// time, so that the note's heading passes the end of the first page
// (notes_<rows>.pdf): check_pages.py finds no page that ends with the
// heading, and the heading opening a page with the note at least once.
TEST_F(PageBreaks, TheNotesHeadingGoesOnWithTheNote) {
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  for (int& choice : Uloha.m_Sestava) choice = 0;
  Uloha.m_Sestava[CUlohaVELUNA::sestPrislusenstvi] = 1;
  Uloha.m_Poznamka =
      "Tělesa osadit až po dokončení omítek.\r\nVentily nastavit podle projektu.\r\n"
      "Soupis předat investorovi s protokolem o tlakové zkoušce.";
  for (int rows = 1; rows <= 24; rows++) {
    AddAccessory(rows);
    Page page;
    page.pdf = out + "\\notes_" + std::to_string(rows) + ".pdf";
    Printed printed = Print(page);
    EXPECT_TRUE(printed.Has("Poznámka k zakázce:\r\nTělesa osadit")) << rows;
  }
}

// A section or the whole dimensioning part that prints nothing leaves no
// heading and no page: no section chosen; the bill and the job total of a job
// without bodies, each on a new page, before the list of rooms on its own.
TEST_F(PageBreaks, ASectionThatPrintsNothingLeavesNoHeadingAndNoPage) {
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  AppendItem(Uloha.m_Radiatory, "TAMIR", 1001, 1, 2512);
  AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  OnlyTable(-1);
  Page none;
  none.pdf = out + "\\headings_none.pdf";
  Printed printed = Print(none);
  EXPECT_FALSE(printed.Has("Dimenzování těles"));
  EXPECT_EQ(1, printed.Pages());

  OnlyTable(CDataKALV::sestSeznamMistnosti1173);
  for (int c : {CDataKALV::sestKusovnik1168, CDataKALV::sestZakazkaCelkem1170, CDataKALV::sestNovaStranka1180,
                CDataKALV::sestNovaStranka1181, CDataKALV::sestNovaStranka1182})
    Choices()[c] = 1;
  Page empty;
  empty.pdf = out + "\\headings_emptysection.pdf";
  printed = Print(empty);
  EXPECT_FALSE(printed.Has("Kusovník"));
  EXPECT_FALSE(printed.Has("Zakázka celkem"));
  EXPECT_TRUE(printed.Has("Dimenzování těles"));
  EXPECT_TRUE(printed.Has("Seznam místností"));
  // The budget's page, then the part's heading with the list of rooms.
  EXPECT_EQ(2, printed.Pages()) << printed.text;
}

}  // namespace
