// A job shaped like the sample job (two operating groups, radiators in the
// rooms) with prices and outputs in thousands, printed to PDF on the stored
// landscape page and on a portrait one. check_numbers.py reads each PDF with
// pdftotext afterwards and looks for every number whole: the numbers listed
// here, worked out by hand, in a file beside the PDF.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PageVeluna2.h"
#include "jobfixture.h"
#include "printfixture.h"

using namespace printtest;

namespace {

class PrintedNumbers : public PrintDocument {};

// The job and the numbers its report prints, as they print.
std::vector<std::string> SampleLikeJob() {
  CPolozkaVELUNA* panel = AppendItem(Uloha.m_Radiatory, "TAMIR", 1001, 3, 2700);
  panel->m_PriplatekBarvy = 1.0;
  panel->m_KatalogoveTeleso = AddCatalogueBody(600, 1200, 100, "T22-600-1200");
  CPolozkaVELUNA* coloured = AppendItem(Uloha.m_Radiatory, "TAMIR", 1002, 2, 12345.6);
  coloured->m_PriplatekBarvy = 1.15;
  AppendItem(Uloha.m_Konvektory, "QUIRENT", 2001, 4, 15230)->m_PriplatekBarvy = 1.0;

  CProvozniSkupina* ground = AddGroup(1, 0, "Přízemí", true);
  AddRadiator(AddRoom(ground, "101", "Kuchyň"), AddEntry("TAMIR", "T22-600-1000", 1231.4, 2700, "Kč"));
  AddRadiator(AddRoom(ground, "102", "Obývací pokoj"), AddEntry("TAMIR", "T22-600-2000", 2456.6, 12345, "Kč"));
  CProvozniSkupina* upstairs = AddGroup(2, 0, "Patro", true);
  AddRadiator(AddRoom(upstairs, "201", "Ložnice"), AddEntry("TAMIR", "T22-600-1100", 1350.2, 3150, "Kč"));
  return {
      "2 700", "8 100",             // 3 panels at 2 700 Kč
      "12 346", "14 197", "28 395", // 12 345,6 Kč, with 15 %: 14 197,44, twice
      "15 230", "60 920",           // 4 convectors
      "1 231", "2 457", "1 350",    // the radiators' nominal outputs (W)
      "15 045",                     // the ground floor's prices: 2 700 + 12 345
  };
}

void Write(const std::string& path, const std::vector<std::string>& numbers) {
  std::ofstream file(path, std::ios::binary);
  for (const std::string& number : numbers) file << number << "\n";
}

TEST_F(PrintedNumbers, EveryNumberOfTheReportIsWrittenForTheCheck) {
  const std::vector<std::string> numbers = SampleLikeJob();
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  for (bool portrait : {false, true}) {
    const std::string name = out + (portrait ? "\\portrait" : "\\landscape");
    Page page;
    page.portrait = portrait;
    page.pdf = name + ".pdf";
    Printed printed = Print(page);
    // The text writer joins a cell's lines with a space: a number broken in
    // two looks whole there, so only the PDF tells.
    for (const std::string& number : numbers) EXPECT_TRUE(printed.Has(number)) << number;
    Write(name + ".numbers", numbers);
  }
}

// The final calculation of a budget beyond 2 147 483 647, worked out by hand
// (jobfixture::kBillionLines): its widest amounts whole in the PDF too.
TEST_F(PrintedNumbers, MoneyBeyondTheIntRangeIsWrittenForTheCheck) {
  jobfixture::AppendBillionBudget(Uloha);
  CPage_Veluna2 summary(nullptr);
  summary.SestavSumarizaci();
  std::vector<std::string> numbers;
  for (const jobfixture::MoneyLine& e : jobfixture::kBillionLines)
    for (double money : {e.base, e.commission, e.discount, e.offer})
      if (money != 0) numbers.push_back(jobfixture::MoneyText(money));
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  Page page;
  page.pdf = out + "\\billion.pdf";
  Printed printed = Print(page);
  for (const std::string& number : numbers) EXPECT_TRUE(printed.Has(number)) << number;
  Write(out + "\\billion.numbers", numbers);
}

}  // namespace
