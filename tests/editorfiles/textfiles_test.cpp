// The editor's text files: the company list, the CSV export and update
// against files the encoder wrote from their tables, and the report of the
// pictures no model names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <stdio.h>
#include <string.h>

#include "CiselnikFirem.h"
#include "KatalogSoubor.h"
#include "NepouziteObrazky.h"
#include "SouboryCSV.h"
#include "editorfiles_helpers.h"
#include "fptraps.h"
#include "idstream.h"
#include "numbertexts.h"
#include "testsupport.h"

using namespace tobrask;
using edittest::FormatScope;
using testsupport::FixturePath;
using testsupport::StartsWith;
using testsupport::MessageBoxRecorder;
using testsupport::ReadFileBytes;

namespace {

std::vector<CString> Catalogues();

// --- Company list.

TEST(CompanyList, EachLineGivesOneRecordWithCutFields) {
  CFirmy companies;
  MessageBoxRecorder boxes;
  const std::string folder = FixturePath("firmy\\");
  for (int reading = 0; reading < 2; reading++) {  // read anew: each company once
    EXPECT_EQ(6, companies.NactiCiselnikFirem(folder.c_str()));
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  struct Row { int number; const char* code; const char* name; const char* company; };
  const Row expected[] = {
      {7, "ABCdef", "Firma Sedm", "Sedm s.r.o."},
      {0, "", "", ""},  // an empty line: like the maker's own entry
      {12, "XY", "Dlouhý název firmy Dlouhý název firmy Dl", "Jméno"},
      {3, "", "Jen dva", ""},
      {99, "b", "a", "c"},
      {40, "K", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "L"},
  };
  ASSERT_EQ(6, companies.Tabulka.Count);
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    const structFirma& company = companies.Tabulka[i];
    EXPECT_EQ(expected[i].number, company.Cislo);
    EXPECT_STREQ(expected[i].code, company.Kod);
    EXPECT_STREQ(expected[i].name, company.Nazev);
    EXPECT_STREQ(expected[i].company, company.Jmeno);
  }
  EXPECT_STREQ("ABCdef", companies.DejKod(7));
  EXPECT_STREQ("Firma Sedm", companies.DejNazev(7));
  EXPECT_STREQ("Sedm s.r.o.", companies.DejJmeno(7));
  for (const char* text : {companies.DejKod(8), companies.DejNazev(8), companies.DejJmeno(-1)}) EXPECT_STREQ("???", text);
}

TEST(CompanyList, AMissingFileIsToldAndLeavesTheTableEmpty) {
  CFirmy companies;
  MessageBoxRecorder boxes;
  ASSERT_EQ(6, companies.NactiCiselnikFirem(FixturePath("firmy\\").c_str()));
  const std::string folder = edittest::Folder("no_companies", {});
  EXPECT_EQ(0, companies.NactiCiselnikFirem(folder.c_str()));
  EXPECT_EQ(0, companies.Tabulka.Count);
  EXPECT_STREQ("???", companies.DejNazev(7));
  ASSERT_EQ(1u, boxes.Boxes().size());
  // The box names the file it missed, then the system's reason.
  const std::string start = "Vstupni soubor " + folder + "CiselnikFirem.txt se nepodarilo otevrit protoze :\n ";
  EXPECT_TRUE(StartsWith(boxes.Boxes()[0].text, start)) << boxes.Boxes()[0].text;
  EXPECT_GT(boxes.Boxes()[0].text.size(), start.size());
}

// The install tree holds the list the own edition reads at its start: a
// fresh installation opens the editor without a box.
TEST(CompanyList, TheInstallTreeHoldsTheList) {
  CFirmy companies;
  MessageBoxRecorder boxes;
  companies.NactiCiselnikFirem(INSTALL_COMMON);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

// A number that is no filler count (negative, from 65536 on: 200,000,000
// made every save take seconds) or a folder code that no folder can bear
// leaves its line out; the lines around it are read.
TEST(CompanyList, ImpossibleNumbersAndFolderCodesAreLeftOut) {
  CFirmy companies;
  MessageBoxRecorder boxes;
  const std::string folder = edittest::Folder("bad_companies", {});
  const std::string text =
      "5;Pět;PET;Pět a.s.\n-3;Záporná;ZAP;Z\n200000000;Veliká;VEL;V\n65536;Přes;PRE;P\n65535;Nejvyšší;NEJ;N\n"
      "8;Lomítko;A/B;L\n9;Otazník;A?;O\n10;Dvojtečka;C:x;D\n11;Hvězdička;*;H\n12;Obrácené;\\x;O\n13;Dále;ABC:def;D\n";
  ASSERT_TRUE(testsupport::WriteFileBytes(folder + "CiselnikFirem.txt",
                                          std::vector<unsigned char>(text.begin(), text.end())));
  ASSERT_EQ(3, companies.NactiCiselnikFirem(folder.c_str()));
  EXPECT_EQ(5, companies.Tabulka[0].Cislo);
  EXPECT_EQ(65535, companies.Tabulka[1].Cislo);
  EXPECT_EQ(13, companies.Tabulka[2].Cislo);  // only the first three characters name the folder
  EXPECT_TRUE(boxes.Boxes().empty());
}

// --- CSV export.

TEST(CsvExport, OneModelsRowsAndRadiatorsAsTheTableSays) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  brand.FileTitle = "Moje značka";
  const std::string common = edittest::Folder("editor csv", {"Rezududa_p\\Telesa"});
  MessageBoxRecorder boxes;
  EXPECT_EQ(1, ExportCSV(common.c_str(), *brand.Models.Array[0]));
  // Spaces of the names become "_"; the folder keeps its own.
  const std::string path = common + "Rezududa_p\\Telesa\\Moje_značka_Model_s_mezerami.CSV";
  EXPECT_STREQ(path.c_str(), CestaExportuCSV(common.c_str(), brand, *brand.Models.Array[0]));
  EXPECT_EQ(ReadFileBytes(FixturePath("csv_export.CSV")), ReadFileBytes(path));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Soubor:\n" + path + "\nbyl ulozen.", boxes.Boxes()[0].text);

  // Without the folder: told, nothing written.
  const std::string bare = edittest::Folder("editor csv bare", {});
  EXPECT_EQ(0, ExportCSV(bare.c_str(), *brand.Models.Array[0]));
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_TRUE(StartsWith(boxes.Boxes()[1].text, "Vystupni soubor " + std::string(bare) + "Rezududa_p"))
      << boxes.Boxes()[1].text;
}

// A run-time library whose close answers success although the last write
// failed, as Wine's may on a full disk: while this is set, fclose answers 0
// whatever the close did (the program is linked with fclose wrapped).
bool g_CloseHidesFailure = false;

// A disk that fills up under the CSV export or the picture report: the file
// keeps what it held, no temporary file stays, and the designer is told
// instead of hearing that it was saved. Both files are smaller than the
// run-time library's buffer, so their write fails only at the close; that
// also holds where the close does not tell it.
TEST(TextFiles, FullDiskKeepsTheOldFileAndSaysSo) {
  const std::string disk = testsupport::SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  brand.FileTitle = "Plna";
  for (const char* folder : {"Rezududa_p", "Rezududa_p\\Telesa", "GrafDok", "GrafDok\\Telesa"})
    ::CreateDirectoryA((disk + folder).c_str(), nullptr);
  testsupport::WriteFileBytes(disk + "GrafDok\\Telesa\\b.JPG", {1});
  const std::vector<unsigned char> old = {'s', 't', 'a', 'r', 'y'};
  const struct {
    std::string path;
    bool csv;
  } cases[] = {{std::string(CestaExportuCSV(disk.c_str(), brand, *brand.Models.Array[0])), true},
               {disk + "GrafDok\\Telesa\\NepouziteObrazky.txt", false}};
  for (bool hidden : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.path + (hidden ? ", the close answering success" : ""));
      ASSERT_TRUE(testsupport::WriteFileBytes(c.path, old));
      const std::string filler = testsupport::FillDisk(disk, 0);
      MessageBoxRecorder boxes;
      g_CloseHidesFailure = hidden;
      if (c.csv) {
        EXPECT_EQ(0, ExportCSV(disk.c_str(), *brand.Models.Array[0]));
      } else {
        CNepouziteObrazky(Catalogues()).NepouziteObrazky(disk.c_str());
      }
      g_CloseHidesFailure = false;
      ::DeleteFileA(filler.c_str());
      EXPECT_EQ(old, ReadFileBytes(c.path));
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((c.path + ".tmp").c_str()));
      ASSERT_FALSE(boxes.Boxes().empty());
      EXPECT_EQ("Vystupni soubor " + c.path + " se nepodarilo zapsat protoze :\n "
                "Na disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.",
                boxes.Boxes().back().text);
    }
}

// A read-only file is refused, as the job save refuses it (root under Wine
// could write it): the CSV export, the picture report and the CSV update's
// file of unmatched lines. The box names the reason, the file keeps its bytes
// and its attribute, no temporary file stays.
TEST(TextFiles, ReadOnlyFileIsRefusedWithItsReason) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  brand.FileTitle = "Zamcena";
  const std::string root = edittest::Folder("editor read only", {});
  for (const char* folder : {"Rezududa_p", "Rezududa_p\\Telesa", "GrafDok", "GrafDok\\Telesa"})
    ::CreateDirectoryA((root + folder).c_str(), nullptr);
  testsupport::WriteFileBytes(root + "GrafDok\\Telesa\\b.JPG", {1});
  const std::vector<unsigned char> old = {'s', 't', 'a', 'r', 'y'};
  const std::string update = root + "update_start.csv";
  ASSERT_TRUE(edittest::CopyFixture("update_start.csv", update));
  enum Writer { CSV_EXPORT, PICTURE_REPORT, CSV_UPDATE };
  const struct {
    std::string path;
    Writer writer;
  } cases[] = {{std::string(CestaExportuCSV(root.c_str(), brand, *brand.Models.Array[0])), CSV_EXPORT},
               {root + "GrafDok\\Telesa\\NepouziteObrazky.txt", PICTURE_REPORT},
               {std::string(CestaNenalezenych(update.c_str())), CSV_UPDATE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(testsupport::WriteFileBytes(c.path, old));
    ASSERT_TRUE(::SetFileAttributesA(c.path.c_str(), FILE_ATTRIBUTE_READONLY));
    const DWORD attributes = ::GetFileAttributesA(c.path.c_str());
    MessageBoxRecorder boxes;
    switch (c.writer) {
      case CSV_EXPORT: EXPECT_EQ(0, ExportCSV(root.c_str(), *brand.Models.Array[0])); break;
      case PICTURE_REPORT: CNepouziteObrazky(Catalogues()).NepouziteObrazky(root.c_str()); break;
      case CSV_UPDATE: EXPECT_EQ(1, AktualizujZCSV(brand, update.c_str())); break;
    }
    EXPECT_EQ(attributes, ::GetFileAttributesA(c.path.c_str()));
    ::SetFileAttributesA(c.path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(old, ReadFileBytes(c.path));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((c.path + ".tmp").c_str()));
    // The update's own report follows the failure's box.
    const size_t failure = c.writer == CSV_UPDATE ? 0 : boxes.Boxes().size() - 1;
    ASSERT_LT(failure, boxes.Boxes().size());
    EXPECT_EQ("Vystupni soubor " + c.path + " se nepodarilo zapsat protoze :\n Soubor je určen pouze pro čtení.",
              boxes.Boxes()[failure].text);
  }
}

// --- CSV update.

TEST(CsvUpdate, UnmatchedLinesFileBesideTheInput) {
  EXPECT_STREQ("C:\\a\\cenik_Nenasel.csv", CestaNenalezenych("C:\\a\\cenik.csv"));
  EXPECT_STREQ("C:\\a_Nenasel.b\\cenik", CestaNenalezenych("C:\\a.b\\cenik"));  // the last dot
  EXPECT_STREQ("_Nenaselcenik", CestaNenalezenych("cenik"));
}

struct Expected {
  int model, row, radiator;
  int qtn, lt;
  double v, m, n, price;
  const char* currency;
  bool changed;
  const char* date;  // null: today
};

void ExpectRadiators(CZnacka& brand, const std::vector<Expected>& table) {
  for (const Expected& e : table) {
    const CTeleso& t = *brand.Models.Array[e.model]->Rows.Array[e.row]->Radiators.Array[e.radiator];
    SCOPED_TRACE(t.ProductNumber);
    EXPECT_EQ(e.qtn, t.QTn);
    EXPECT_EQ(e.lt, t.LT);
    EXPECT_DOUBLE_EQ(e.v, t.V);
    EXPECT_DOUBLE_EQ(e.m, t.M);
    EXPECT_DOUBLE_EQ(e.n, t.n);
    EXPECT_DOUBLE_EQ(e.price, t.Price);
    EXPECT_STREQ(e.currency, t.Currency);
    EXPECT_EQ(e.changed, (t.Flags & CTeleso::FLAG_CHANGED) != 0);
    EXPECT_EQ(e.date ? std::string(e.date) : edittest::Today(), t.Date);
  }
}

// The same data with the markers before it and after it: the first line is
// never data, an empty field (QTn too) leaves its value alone, a length is
// in cm, a price loses its spaces or is decimal with a comma (",5" is 0.5),
// a volume exactly 0.001 apart stays, the second DUP stays.
TEST(CsvUpdate, MarkersAtTheStartOrTheEndUpdateTheFirstRadiatorOfEachLine) {
  FormatScope scope(1, 0);
  for (const char* input : {"update_start.csv", "update_end.csv"}) {
    SCOPED_TRACE(input);
    CZnacka brand;
    ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
    const std::string folder = edittest::Folder("csv_update", {});
    const std::string path = folder + input;
    ASSERT_TRUE(edittest::CopyFixture(input, path));
    MessageBoxRecorder boxes;
    EXPECT_EQ(1, AktualizujZCSV(brand, path.c_str()));
    ExpectRadiators(brand, {
        {0, 0, 0, 500, 450, 0.1, 12.5, 1.3, 1250, "EUR ", true, nullptr},
        {0, 0, 1, 650, 500, 0.5, 5.0, 1.25, 12.5, "", true, nullptr},
        {0, 1, 0, 700, 600, 0.5, 5.0, 1.2, 0.5, "EUR", true, nullptr},
        {0, 1, 1, 111, 700, 0.5, 5.0, 1.3, 10, "Kč", true, nullptr},
        {1, 0, 0, 900, 900, 0.5, 5.0, 1.3, 20, "Kč", false, "5.1.2026"},
    });
    EXPECT_EQ(ReadFileBytes(FixturePath("update_start_unmatched.txt")),
              ReadFileBytes(std::string(CestaNenalezenych(path.c_str()))));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Soubor \"Značka CSV\" byl aktualizován.", boxes.Boxes()[0].text);
    EXPECT_EQ("Informace", boxes.Boxes()[0].caption);
  }
}

// Values no radiator can hold refuse their whole line, which is told by its
// number and changes nothing; the other lines are imported.
TEST(CsvUpdate, ALineWithAnImpossibleValueIsRefusedByItsNumber) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  const std::string path = edittest::Folder("csv_refused", {}) + "spatne.csv";
  const std::string text =
      "TOS;QTn;Delka;Objem;Hmotnost;n;Cena\n#T;1\n#Q;2\n#D;3\n#O;4\n#H;5\n#N;6\n#C;7\n"
      "A-100;-5;;;;;\n"          // 9: a negative output
      "A-200;;300000000;;;;\n"   // 10: a length that wraps at x10
      "A-100;;;1e400;;;\n"       // 11: an infinite volume
      "A-200;;;;1e-310;;\n"      // 12: a subnormal mass
      "A-100;;;;;4,9e-324;\n"    // 13: a subnormal exponent
      "A-200;;;;;;1,5e308\n"     // 14: a price beyond any price
      "A-100;;;-0,5;;;\n"        // 15: a negative volume
      "A-200;;;;-2;;\n"          // 16: a negative mass
      "A-100;;;;;-1,3;\n"        // 17: a negative exponent
      "A-200;;;;;;-100\n"        // 18: a negative price
      "A-100;;;;;;-12,50\n"      // 19: a negative price with decimals
      "A-100;777;46;;;;\n";      // 20: sound
  ASSERT_TRUE(testsupport::WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end())));
  MessageBoxRecorder boxes;
  EXPECT_EQ(1, AktualizujZCSV(brand, path.c_str()));
  ExpectRadiators(brand, {{0, 0, 0, 777, 460, 0.1, 10.0, 1.3, 1234, "Kč", true, nullptr},
                          {0, 0, 1, 600, 500, 0.5, 5.0, 1.25, 0, "", false, "2.1.2026"}});
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Řádky 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 obsahují nepřípustné hodnoty (nečíselné, záporné, "
            "příliš velké nebo příliš malé) a nebyly použity.",
            boxes.Boxes()[0].text);
  EXPECT_EQ("Upozornění", boxes.Boxes()[0].caption);
  EXPECT_EQ("Soubor \"Značka CSV\" byl aktualizován.", boxes.Boxes()[1].text);
  // Refused lines are no unmatched ones.
  EXPECT_TRUE(ReadFileBytes(std::string(CestaNenalezenych(path.c_str()))).empty());
}

// Under the program's traps a real that is subnormal, underflows or
// overflows refuses its line as any impossible value does (a price only as
// a real, with a comma); the sound line is still imported.
// A field that is no number (or no whole one where the value is whole)
// refuses its line as an impossible value does; a line of empty fields
// changes no value. Read back from the saved file: only the sound line
// changed anything but a date.
TEST(CsvUpdate, FieldsThatAreNoNumberRefuseTheirLinesAndEmptyOnesChangeNothing) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  const std::string folder = edittest::Folder("csv_nonumber", {});
  const std::string path = folder + "pismena.csv";
  const std::string text =
      "TOS;QTn;Delka;Cena;Objem\n#T;1\n#Q;2\n#D;3\n#C;4\n#O;5\n"
      "A-100;;;abc;\n"     // 7: a price of letters
      "A-100;abc;;;\n"     // 8: an output of letters
      "A-100;2,5;;;\n"     // 9: an output that is not whole
      "A-100;;4x;;\n"      // 10: a length with a letter after it
      "A-100;;;12-5;\n"    // 11: a price with something after it
      "A-100;;;;0,1,2\n"   // 12: a volume with two commas
      "a-200;;;;\n"        // 13: every field empty, the output too
      "B-1;720;61;105;\n";  // 14: sound
  ASSERT_TRUE(testsupport::WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end())));
  MessageBoxRecorder boxes;
  EXPECT_EQ(1, AktualizujZCSV(brand, path.c_str()));
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Řádky 7, 8, 9, 10, 11, 12 obsahují nepřípustné hodnoty (nečíselné, záporné, příliš velké nebo příliš "
            "malé) a nebyly použity.",
            boxes.Boxes()[0].text);
  std::vector<Expected> expected = {{0, 0, 0, 500, 400, 0.1, 10.0, 1.3, 1234, "Kč", false, "1.1.2026"},
                                    {0, 0, 1, 600, 500, 0.5, 5.0, 1.25, 0, "", false, nullptr},
                                    {0, 1, 0, 720, 610, 0.5, 5.0, 1.2, 105, "EUR", true, nullptr}};
  ExpectRadiators(brand, expected);
  const std::string saved = folder + "ulozeno.P80";
  {
    CIdStream stream;
    ASSERT_TRUE(UlozKatalog(stream, saved.c_str(), brand)) << stream.GetStatusText();
  }
  CZnacka reread;
  ASSERT_TRUE(NactiKatalog(saved.c_str(), reread, 0));
  expected[2].changed = false;  // the change mark is the session's, not the file's
  ExpectRadiators(reread, expected);
}

TEST(CsvUpdate, RealsOutOfRangeRefuseTheirLinesUnderTheProgramsTraps) {
  testsupport::FpTrapyVBloku traps;
  FormatScope scope(1, 0);
  for (const std::string& number : testsupport::NumberTextsOutOfRange()) {
    if (number.size() > 255) continue;  // a field is read to 255 characters
    SCOPED_TRACE(number);
    CZnacka brand;
    ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
    const std::string path = edittest::Folder("csv_range", {}) + "rozsah.csv";
    const bool price = number.find(',', 1) != std::string::npos;
    const std::string text = "TOS;QTn;Delka;Objem;Hmotnost;n;Cena\n#T;1\n#Q;2\n#D;3\n#O;4\n#H;5\n#N;6\n#C;7\n"
                             "A-100;;;" + number + ";;;\nA-200;;;;" + number + ";;\nA-100;;;;;" + number + ";\n" +
                             (price ? "A-200;;;;;;" + number + "\n" : "") + "A-100;777;46;;;;\n";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end())));
    MessageBoxRecorder boxes;
    EXPECT_EQ(1, AktualizujZCSV(brand, path.c_str()));
    ExpectRadiators(brand, {{0, 0, 0, 777, 460, 0.1, 10.0, 1.3, 1234, "Kč", true, nullptr},
                            {0, 0, 1, 600, 500, 0.5, 5.0, 1.25, 0, "", false, "2.1.2026"}});
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ(std::string("Řádky 9, 10, 11") + (price ? ", 12" : "") +
                  " obsahují nepřípustné hodnoty (nečíselné, záporné, příliš velké nebo příliš malé) a nebyly "
                  "použity.",
              boxes.Boxes()[0].text);
  }
}

TEST(CsvUpdate, AMarkerWithoutAColumnOnlyDatesTheFoundRadiators) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  const std::string path = edittest::Folder("csv_qtn", {}) + "qtn.csv";
  ASSERT_TRUE(edittest::CopyFixture("update_qtn_only.csv", path));
  MessageBoxRecorder boxes;
  EXPECT_EQ(1, AktualizujZCSV(brand, path.c_str()));
  ExpectRadiators(brand, {{0, 0, 0, 500, 400, 0.1, 10.0, 1.3, 1234, "Kč", false, nullptr},
                          {0, 0, 1, 600, 500, 0.5, 5.0, 1.25, 0, "", false, "2.1.2026"}});
}

TEST(CsvUpdate, MissingMarkersAreToldAndNothingIsRead) {
  FormatScope scope(1, 0);
  struct Case { const char* input; const char* box; };
  for (const Case& c : {Case{"update_no_tos.csv", "V načítanem souboru chybí informace o poradi sloupce s TOS."},
                        Case{"update_no_mask.csv", "V načítanem souboru chybí informace o tom, ktere údaje mají "
                                                   "být aktualizovány.\n"}}) {
    SCOPED_TRACE(c.input);
    CZnacka brand;
    ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
    const std::string path = edittest::Folder("csv_markers", {}) + c.input;
    ASSERT_TRUE(edittest::CopyFixture(c.input, path));
    // The unmatched lines of an earlier update stay as they were.
    const std::string unmatched(CestaNenalezenych(path.c_str()));
    const std::vector<unsigned char> earlier = {'A', '-', '9', '9', ';', '1', '\r', '\n'};
    ASSERT_TRUE(testsupport::WriteFileBytes(unmatched, earlier));
    MessageBoxRecorder boxes;
    EXPECT_EQ(0, AktualizujZCSV(brand, path.c_str()));
    EXPECT_EQ(earlier, ReadFileBytes(unmatched));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((unmatched + ".tmp").c_str()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(StartsWith(boxes.Boxes()[0].text, c.box)) << boxes.Boxes()[0].text;
    EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
    EXPECT_TRUE(boxes.Boxes()[0].flags & MB_ICONERROR);
    ExpectRadiators(brand, {{0, 0, 0, 500, 400, 0.1, 10.0, 1.3, 1234, "Kč", false, "1.1.2026"}});
  }
  const char* help = "#QTn\n#Délka\n#Objem\n#Hmotnost\n#n\n#Cena";
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  const std::string path = edittest::Folder("csv_help", {}) + "m.csv";
  ASSERT_TRUE(edittest::CopyFixture("update_no_mask.csv", path));
  MessageBoxRecorder boxes;
  AktualizujZCSV(brand, path.c_str());
  ASSERT_EQ(1u, boxes.Boxes().size());
  const std::string& text = boxes.Boxes()[0].text;
  EXPECT_EQ(text.size() - strlen(help), text.rfind(help));
}

TEST(CsvUpdate, AnInputThatCannotBeOpenedIsToldAndTheBrandIsStillSaved) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("csv_source.P80", brand));
  MessageBoxRecorder boxes;
  const std::string missing = edittest::Folder("csv_none", {}) + "chybi.csv";
  EXPECT_EQ(1, AktualizujZCSV(brand, missing.c_str()));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_TRUE(StartsWith(boxes.Boxes()[0].text, "Vstupni soubor " + missing + " se nepodarilo otevrit protoze :\n "))
      << boxes.Boxes()[0].text;
  EXPECT_EQ(0, UpdateTelesa(nullptr, nullptr, "C:\\"));  // no brand open
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Před aktualizací je třeba vybrat značku.", boxes.Boxes()[1].text);
}

// --- Pictures no model names.

struct PictureTree {
  std::string common;
  PictureTree() {
    common = edittest::Folder("pictures", {"GrafDok\\Telesa\\sub\\deep"});
    const std::string root = common + "GrafDok\\Telesa\\";
    for (const char* name : {"a.jpg", "b.JPG", "NepouziteObrazky.txt", "sub\\c.png", "sub\\e.bmp", "sub\\deep\\d.gif"})
      testsupport::WriteFileBytes(root + name, {1, 2, 3});
  }
  std::string Report() const { return common + "GrafDok\\Telesa\\NepouziteObrazky.txt"; }
};

std::vector<CString> Catalogues() {
  return {FixturePath("pictures1.P80").c_str(), FixturePath("pictures2.P80").c_str()};
}

TEST(PictureReport, ListsThePicturesNoModelNames) {
  FormatScope scope(1, 0);
  PictureTree tree;
  for (int run = 0; run < 2; run++) {  // the second run finds the first one's report
    SCOPED_TRACE(run);
    MessageBoxRecorder boxes;
    EXPECT_EQ(2, CNepouziteObrazky(Catalogues()).NepouziteObrazky(tree.common.c_str()));
    std::vector<std::string> lines = edittest::Lines(tree.Report());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ((std::vector<std::string>{"\\b.JPG", "\\sub\\e.bmp"}), lines);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("V GrafDok je 2 nepouzitych souboru", boxes.Boxes()[0].text);
    EXPECT_EQ("Soubor:\n" + tree.Report() + "\nbyl ulozen.", boxes.Boxes()[1].text);
  }
  CNepouziteObrazky report(Catalogues());
  EXPECT_EQ(1, report.JeObrazekPouzit("\\A.JPG"));
  EXPECT_EQ(1, report.JeObrazekPouzit("\\sub\\c.png"));
  EXPECT_EQ(0, report.JeObrazekPouzit("\\c.png"));
}

TEST(PictureReport, NothingUnusedShowsNothingAndAMissingFolderStopsTheWalk) {
  FormatScope scope(1, 0);
  PictureTree tree;
  const std::string root = tree.common + "GrafDok\\Telesa\\";
  for (const char* name : {"b.JPG", "sub\\e.bmp", "NepouziteObrazky.txt"}) ::DeleteFileA((root + name).c_str());
  MessageBoxRecorder boxes;
  EXPECT_EQ(0, CNepouziteObrazky(Catalogues()).NepouziteObrazky(tree.common.c_str()));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(tree.Report().c_str()));

  const std::string empty = edittest::Folder("pictures_none", {});
  EXPECT_EQ(0, CNepouziteObrazky(Catalogues()).NepouziteObrazky(empty.c_str()));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Nepodarilo se otevrít soubor: " + empty + "GrafDok\\Telesa\\*.*", boxes.Boxes()[0].text);
}

}  // namespace

extern "C" int __real_fclose(FILE* file);
extern "C" int __wrap_fclose(FILE* file) {
  const int closed = __real_fclose(file);
  return g_CloseHidesFailure ? 0 : closed;
}
