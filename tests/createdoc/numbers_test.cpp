// A job shaped like the sample job (two operating groups, radiators in the
// rooms) with prices and outputs in thousands, printed to PDF on the stored
// landscape page and on a portrait one. check_numbers.py reads each PDF with
// pdftotext afterwards and looks for every number whole: the numbers listed
// here, worked out by hand, in a file beside the PDF.
#include <gtest/gtest.h>

#include <algorithm>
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

// Amounts ending in exactly ,5 print rounded away from zero, as the pages
// show them, in every table they pass: 3 × 99,5 = 298,5 is 299, 2 × 460,25
// = 920,5 is 921, a room's ti of 22,5 °C is 23. The PDF is read back for the
// same numbers.
TEST_F(PrintedNumbers, HalvesPrintAsThePagesShowThem) {
  const struct {
    int number;
    const char* name;
    int count;
    double price;
  } accessories[] = {{4001, "Ventil TRV", 3, 99.5}, {4002, "Hlavice", 2, 460.25}};
  for (const auto& a : accessories) {
    CPrislusenstvi* accessory = new CPrislusenstvi;
    accessory->m_Cislo = a.number;
    accessory->m_Nazev = a.name;
    accessory->m_Pocet = a.count;
    accessory->m_Cena = a.price;
    Uloha.m_Prislusenstvi.Array.Add(accessory);
  }
  AppendItem(Uloha.m_Radiatory, "TAMIR", 1001, 1, 2512.5)->m_PriplatekBarvy = 1.0;
  CMistnost* room = AddRoom(AddGroup(1, 0, "Byt", true), "101", "Kuchyně");
  room->m_ti = 22.5;
  AddRadiator(room, AddEntry("TAMIR", "T22-600-1000", 1231.5, 3150.5, "Kč"));
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  Page page;
  page.pdf = out + "\\halves.pdf";
  Printed printed = Print(page);
  typedef std::vector<std::string> Cells;
  EXPECT_EQ((Cells{"4001", "Ventil TRV", "3", "100", "299"}), printed.Row("4001"));
  EXPECT_EQ((Cells{"4002", "Hlavice", "2", "460", "921"}), printed.Row("4002"));
  const Cells item = printed.Row("1001");
  EXPECT_EQ(3, std::count(item.begin(), item.end(), "2 513")) << printed.text;  // price, with colour, total
  const Cells roomRow = printed.Row("101");
  ASSERT_GE(roomRow.size(), 3u);
  EXPECT_EQ("23", roomRow[2]);
  const Cells radiator = printed.Row("101-01");
  EXPECT_NE(radiator.end(), std::find(radiator.begin(), radiator.end(), "3 151")) << printed.text;
  EXPECT_NE(radiator.end(), std::find(radiator.begin(), radiator.end(), "1 232")) << printed.text;
  Write(out + "\\halves.numbers", {"299", "921", "2 513", "3 151", "1 232"});
}

// Amounts that are a half in decimal and a hair below it in binary print
// rounded up, in the PDF too, by hand: 1 450 Kč with 15 % is 1 667,5, three
// pieces 5 002,5; 15 accessories at 4,10 are 61,5; 58 % commission of 6 475
// is 3 755,5; 17,5 % discount of 5 340 is 934,5, which leaves 4 405.
TEST_F(PrintedNumbers, HalvesReachedThroughPercentagesPrintRoundedUp) {
  AppendItem(Uloha.m_Radiatory, "TAMIR", 1001, 3, 1450)->m_PriplatekBarvy = (15 + 100) / 100.0;
  AppendItem(Uloha.m_Radiatory, "KORALO", 1002, 1, 6475)->m_PriplatekBarvy = 1.0;
  AppendItem(Uloha.m_Radiatory, "ORVALO", 1003, 1, 5340)->m_PriplatekBarvy = 1.0;
  CPrislusenstvi* accessory = new CPrislusenstvi;
  accessory->m_Cislo = 4001;
  accessory->m_Nazev = "Zátka";
  accessory->m_Pocet = 15;
  accessory->m_Cena = 4.10;
  Uloha.m_Prislusenstvi.Array.Add(accessory);
  const struct {
    const char* line;
    double commission, discount;
  } rates[] = {{"KORALO", 58, 0}, {"ORVALO", 0, 17.5}};
  for (const auto& r : rates) {
    CProvize* provize = new CProvize;
    provize->m_Nazev = r.line;
    provize->m_Provize = r.commission;
    provize->m_Rabat = r.discount;
    Uloha.m_Provize.Array.Add(provize);
  }
  CPage_Veluna2 summary(nullptr);
  summary.SestavSumarizaci();
  const std::string out = CREATEDOC_OUT;
  CreateDirectoryA(out.c_str(), nullptr);
  Page page;
  page.pdf = out + "\\percent.pdf";
  Printed printed = Print(page);
  typedef std::vector<std::string> Cells;
  const Cells item = printed.Row("1001");
  ASSERT_GE(item.size(), 3u) << printed.text;
  EXPECT_EQ((Cells{"1 450", "1 668", "5 003"}), Cells(item.end() - 3, item.end()));
  EXPECT_EQ((Cells{"4001", "Zátka", "15", "4", "62"}), printed.Row("4001"));
  // The calculation: price with surcharges, commission, discount, offer.
  const struct {
    const char* line;
    Cells money;
  } lines[] = {{"TAMIR", {"5 003", "", "", "5 003"}},
               {"KORALO", {"6 475", "3 756", "", "6 475"}},
               {"ORVALO", {"5 340", "", "935", "4 405"}},
               {"Příslušenství", {"62", "", "", "62"}}};
  for (int i = 0; i < 4; i++) {
    const Cells row = printed.RowAfter("Skupina", 3 + i);  // below the three header lines
    ASSERT_EQ(11u, row.size()) << lines[i].line << "\n" << printed.text;
    EXPECT_EQ(lines[i].line, row[0]);
    EXPECT_EQ(lines[i].money, (Cells{row[3], row[8], row[9], row[10]})) << lines[i].line;
  }
  Write(out + "\\percent.numbers", {"1 668", "5 003", "62", "3 756", "935", "4 405"});
}

}  // namespace
