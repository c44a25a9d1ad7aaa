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

}  // namespace
