// The frame of the job's print document (page header, footer, title block)
// and the texts between its tables.
#include <gtest/gtest.h>

#include "CreateDoc.h"
#include "Hlavicka.h"
#include "UdajeProTisk.h"
#include "printfixture.h"
#include "regtest.h"

using namespace printtest;

namespace {

typedef std::vector<std::string> Cells;

// WriteNumber, WriteText and area_ share this one key, so a test's writes stay inside the part of
// the registry that area_ was opened for.
const char kPrintDataKey[] = "Software\\ZELMORA\\UdajeProTisk";

// Clears g_UdajeProTisk on both sides of a test, because it is global and print data left by one
// print would otherwise show in the next test's title block or footer.
class Frame : public PrintDocument {
protected:
  void SetUp() override {
    PrintDocument::SetUp();
    g_UdajeProTisk = structUdajeProTisk();
  }
  void TearDown() override {
    g_UdajeProTisk = structUdajeProTisk();
    PrintDocument::TearDown();
  }
  // A failed ASSERT_TRUE leaves only this helper: the test goes on and prints without the value.
  void WriteNumber(const char* name, DWORD value) {
    ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kPrintDataKey, name, REG_DWORD, &value, sizeof value));
  }
  void WriteText(const char* name, const char* value) {
    ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kPrintDataKey, name, value));
  }
  regtest::Area area_{HKEY_CURRENT_USER, kPrintDataKey};
};

}  // namespace

TEST_F(Frame, EmptyJobPrintsTheFrameAndThePriceListsOnly) {
  Uloha.m_CenikRadiatoru = "R2026";
  Uloha.m_CenikMrizek = "M 10%";
  Printed printed = Print();
  // The text writer drops the blank that ends the right cell.
  EXPECT_EQ("Rozpočtování těles\tVELUNA v.7.0.1", printed.lines.at(0));
  // The date changes from day to day, so only its label is checked.
  EXPECT_NE(std::string::npos, printed.lines.at(1).find("\tDatum tisku: ")) << printed.lines.at(1);
  // The price list left unset still gets its comma, hence the ", ," in the middle.
  EXPECT_TRUE(printed.Has("\r\nPoužité ceníky: R2026, , M 10%,\r\n"));
  EXPECT_EQ((Cells{"Místo:", "", "Zadavatel:", ""}), printed.Row("Místo:"));
  // ResetJob has switched every section on, so these are absent for want of content, not because
  // of a choice.
  for (const char* absent : {"Tělesa", "Výsledná kalkulace", "Poznámka k zakázce", "Dimenzování těles"})
    EXPECT_FALSE(printed.Has(absent)) << absent;
  EXPECT_EQ(1, printed.Pages());
}

TEST_F(Frame, TitleBlockAndFooterFromTheJobAndThePrintData) {
  WriteText("Zpracovatel", "Topení Novák 100%");
  WriteText("Projektant", "Ing. Dvořák");
  WriteText("Email", "novak@example.cz");
  WriteText("Telefon", "777 123 456");
  WriteText("Web", "www.example.cz");
  // These pick Zpracovatel, Email and Telefon for the footer's three columns; Web is stored but
  // not picked, so it must not appear.
  WriteNumber("index1", 2);
  WriteNumber("index2", 1);
  WriteNumber("index3", 1);
  Uloha.NastavNazevSouboru("C:\\Zakazky\\Dum.KVX");
  // The "@t" here and the "%" in Zpracovatel must come out as typed, not be taken for formatting
  // codes.
  Uloha.m_Stavba = "Rodinný dům @t";
  Uloha.m_Misto = "Brno";
  Uloha.m_Odberatel = "Jan Malý";
  Uloha.m_Projektant = "Petr Velký";
  Printed printed = Print();
  EXPECT_EQ("Stavba:", printed.Row("Stavba:").at(0));
  EXPECT_EQ("Rodinný dům @t", printed.Row("Stavba:").at(1));
  EXPECT_EQ((Cells{"Místo:", "Brno", "Zadavatel:", "Jan Malý"}), printed.Row("Místo:"));
  EXPECT_EQ("Topení Novák 100%", printed.Row("Zpracovatel:").at(1));
  EXPECT_EQ((Cells{"Zakázka:", "Dum.KVX", "Archiv:", ""}), printed.Row("Zakázka:"));
  // The job's own m_Projektant stands here, not the "Ing. Dvořák" of the print data.
  EXPECT_EQ((Cells{"Projektant:", "Petr Velký", "Datum:", ""}), printed.Row("Projektant:"));
  EXPECT_EQ((Cells{"E-mail:", "novak@example.cz", "Telefon:", "777 123 456"}), printed.Row("E-mail:"));
  EXPECT_FALSE(printed.Has("www.example.cz"));
  // The literal is split before "1" because a hex escape takes in every hex digit after it:
  // "\xA01" would be one character.
  EXPECT_EQ("Topení Novák 100%\tnovak@example.cz\tTel.: 777 123 456\t1\xA0/\xA0" "1", printed.lines.back());
}

TEST_F(Frame, FooterColumnsFollowTheIndexes) {
  WriteText("Zpracovatel", "Novák");
  WriteText("Projektant", "Dvořák");
  WriteText("Web", "www.example.cz");
  WriteText("Telefon", "");
  // With index1 = 1 the footer shows Projektant, with index2 = 2 Web; the values 3 and 0 leave
  // their columns empty. The empty Telefon drops its "Tel.: " label too, but each column keeps its
  // TAB.
  const struct {
    DWORD index1, index2, index3;
    const char* footer;
  } cases[] = {
      {1, 2, 1, "Dvořák\twww.example.cz\t\t1\xA0/\xA0" "1"},
      {3, 0, 1, "\t\t\t1\xA0/\xA0" "1"},
  };
  for (const auto& c : cases) {
    WriteNumber("index1", c.index1);
    WriteNumber("index2", c.index2);
    WriteNumber("index3", c.index3);
    EXPECT_EQ(c.footer, Print().lines.back()) << c.index1 << c.index2 << c.index3;
  }
}

TEST_F(Frame, NoteOfTwoLinesUnderItsHeading) {
  Uloha.m_Poznamka = "První řádek 5%\r\nDruhý řádek";
  Printed printed = Print();
  // The search runs over the raw text, so it also proves that no blank line stands between heading
  // and note.
  size_t heading = printed.At("Poznámka k zakázce:\r\nPrvní řádek 5%\r\nDruhý řádek\r\n");
  EXPECT_NE(std::string::npos, heading) << printed.text;
}
