// Layout, formatting and the writers through the exports. The documents of
// the first test are written to QIR_OUT_DIR for the checks that run on the
// Linux side afterwards (check_output.py: poppler, qpdf, AFM widths).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "output.h"
#include "qirexports.h"
#include "testdocs.h"
#include "testsupport.h"

namespace {

using namespace qirdocs;

// Drives the exported document functions from building to written file and compares return values,
// callback events and output bytes with expectations written by hand. A test usually builds a
// document with the shared helpers, formats or writes it, reads the result back and deletes the
// document. The callbacks share global state: g_events collects what they saw until Joined drains
// it, g_stopAt decides where formatting is cancelled, and g_writeErrors counts failed writes, so a
// test sets or empties these before it relies on them. Several later tests write into the kOut
// folder, which this first test creates.
TEST(QirOutput, WritesTheDocumentsForTheLinuxChecks) {
  Lines lines;
  // The result is ignored because the call also fails when the folder is already there from an
  // earlier run.
  CreateDirectoryW(kOut.c_str(), nullptr);
  QIRDOC three = ThreePages(lines);
  EXPECT_EQ(1, PSFormatDocument(three, nullptr, nullptr));
  EXPECT_EQ(3, PSGetPageCount(three));
  EXPECT_EQ(1, PSWritePDF(three, (kOut + L"three.pdf").c_str(), nullptr));
  // The options only point at this array, so it has to stay alive until PSWritePDF returns.
  const int32_t all[3] = {1, -1, 0};
  QIRPdfOptionsW options = {};
  options.pageRange = all;
  options.option24 = 1;  // compressed
  options.option32 = 10.0;
  options.option40 = 2.0;
  options.title = L"Výpočet";
  EXPECT_EQ(1, PSWritePDF(three, (kOut + L"three_z.pdf").c_str(), &options));
  // The format changes after the document has already been formatted and written twice, so this
  // write covers a document whose page turns from upright to sideways A4 between two outputs.
  QIRPageFormat landscape = {};
  landscape.width = 297;
  landscape.height = 210;
  landscape.resolution = 300;
  PSSetPageFormat(three, &landscape);
  EXPECT_EQ(1, PSWritePDF(three, (kOut + L"landscape.pdf").c_str(), nullptr));
  PSDeleteDocument(three);
  QIRDOC geometry = Geometry(lines);
  EXPECT_EQ(1, PSWritePDF(geometry, (kOut + L"geometry.pdf").c_str(), nullptr));
  PSDeleteDocument(geometry);
  QIRDOC paragraph = Paragraph();
  EXPECT_EQ(1, PSWritePDF(paragraph, (kOut + L"paragraph.pdf").c_str(), nullptr));
  PSDeleteDocument(paragraph);
}

// --- Callbacks

std::vector<std::string> g_events;
int g_stopAt = 0;  // the stage-2 page whose callback answers 0

// Logs each stage, adding the page number where it means something: for stage 2, and for stage 3
// only when the number is above zero. That is why the expected strings hold a bare "stage 3"
// followed by "stage 3 1". Page numbers start at 1, so g_stopAt = 0 stops nothing.
int QIRAPI PageCallback(QIRDOC, int stage, int number, void*) {
  g_events.push_back("stage " + std::to_string(stage) + (stage == 2 || (stage == 3 && number > 0) ? " " + std::to_string(number) : ""));
  return stage == 2 && number == g_stopAt ? 0 : 1;
}
// Leaves out table and column, so in the joined log its entries are shorter than those of Own for
// the same error.
int QIRAPI Global(int code, const QIRErrorInfoW* info) {
  g_events.push_back("global " + std::to_string(code) + " page " + std::to_string(info->page));
  return 1;
}
// Logs table and column as well. An error that belongs to no table arrives as table 0 and column
// -1.
int QIRAPI Own(QIRDOC, int code, const QIRErrorInfoW* info, void*) {
  g_events.push_back("own " + std::to_string(code) + " page " + std::to_string(info->page) + " table " +
                     std::to_string(info->table) + " column " + std::to_string(info->column));
  return 1;
}

// Returns the events joined with "; " and empties the log, so each expectation sees just what
// happened since the previous call. Calling it twice for one expectation would give an empty
// string the second time.
std::string Joined() {
  std::string text;
  for (const std::string& e : g_events) text += (text.empty() ? "" : "; ") + e;
  g_events.clear();
  return text;
}

TEST(QirFormat, StagesErrorsAndStopping) {
  Lines lines;
  QIRDOC three = ThreePages(lines);
  // This callback is set without a document, so it stays in force after the documents here are
  // deleted and has to be taken off at the end of the test.
  PSSetErrorCallback(nullptr, Global);
  QIRDocSetErrorCallback(three, Own, nullptr);
  g_stopAt = 0;
  EXPECT_EQ(1, PSFormatDocument(three, PageCallback, nullptr));
  EXPECT_EQ("stage 1; stage 2 1; stage 2 2; stage 2 3; stage 3; stage 3 1; stage 3 2; stage 3 3; stage 6", Joined());
  g_stopAt = 2;  // a change makes no difference to the stages; a second format reformats
  EXPECT_EQ(0, PSFormatDocument(three, PageCallback, nullptr));
  // Answering 0 for page 2 ends the run there: page 3 is never announced, the stage 3 pass does
  // not start, and the log closes with stage 5 where a full run closes with stage 6. Stage 4
  // appears because this document was formatted before.
  EXPECT_EQ("stage 1; stage 4; stage 2 1; stage 2 2; stage 5", Joined());
  PSDeleteDocument(three);

  // A table wider than the body on page 2: 49 to both callbacks before page 2 completes.
  QIRDOC wide = PSCreateDocument();
  QIRDocSetErrorCallback(wide, Own, nullptr);
  QIRTEXT body = PSGetDocumentText(wide, 1, 0);
  PSTextNewPage(body);
  QIRShape shape{3, 1, 0, 0};
  QIRTABLE table = PSTextAddTable(body, 2, &shape);
  for (int column = 0; column < 3; ++column) {
    // Three fixed columns of 80 reach 80, 160 and 240. The last one passes the edge of the body,
    // so the error names column 2, counted from zero, while the table is counted from one.
    PSTableSetColumnWidth(table, column, QIR_WIDTH_FIXED, 80.0, QIR_WIDTH_SHARE, 0);
    Text(CellText(table, 0, column, 0), "široký sloupec");
  }
  g_stopAt = 0;
  EXPECT_EQ(1, PSFormatDocument(wide, PageCallback, nullptr));
  EXPECT_EQ("stage 1; stage 2 1; own 49 page 2 table 1 column 2; global 49 page 2; stage 2 2; stage 3; stage 3 1; "
            "stage 3 2; stage 6", Joined());
  // Still laid out, shrunk into the body: the PDF exists.
  EXPECT_EQ(1, PSWritePDF(wide, (kOut + L"wide.pdf").c_str(), nullptr));
  // Drops whatever the PDF write logged, so that the next expectation starts from an empty log.
  Joined();

  // The test switch raises its codes once, on page 1.
  SetEnvironmentVariableA("QIR_TEST_ERRORS", "50,70");
  EXPECT_EQ(1, PSFormatDocument(wide, nullptr, nullptr));
  // For each code the document's own callback comes before the global one, and the raised codes of
  // page 1 come before the width error of page 2.
  EXPECT_EQ("own 50 page 1 table 0 column -1; global 50 page 1; own 70 page 1 table 0 column -1; global 70 page 1; "
            "own 49 page 2 table 1 column 2; global 49 page 2", Joined());
  // Nothing in the test resets the variable in between, yet 50 and 70 do not come back, while the
  // width error is reported again by each format.
  EXPECT_EQ(1, PSFormatDocument(wide, nullptr, nullptr));
  EXPECT_EQ("own 49 page 2 table 1 column 2; global 49 page 2", Joined());
  // Without this, errors in later tests would still be logged to g_events through Global.
  PSSetErrorCallback(nullptr, nullptr);
  PSDeleteDocument(wide);
}

TEST(QirFormat, AnAnchorAfterAPageBreakIsNearTheTopOfPage2) {
  QIRDOC doc = PSCreateDocument();
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  // The filler puts content on page 1, so the expected position can only come from the page break.
  Filler(body, 3);
  PSTextNewPage(body);
  PSTextSetContentId(body, 7);
  Text(body, "Kapitola 2");
  QIRContentTarget target = {};
  // No PSFormatDocument precedes this, so the lookup must work on a document that was never
  // explicitly formatted.
  ASSERT_EQ(1, PSGetContentTarget(doc, 7, &target));
  EXPECT_EQ(2, target.page);
  EXPECT_EQ(177, target.x);  // 15 mm at 300 dpi
  EXPECT_NEAR(177, target.y, 2);
  // An id that was never set answers 0.
  EXPECT_EQ(0, PSGetContentTarget(doc, 8, &target));
  PSDeleteDocument(doc);
}

// --- The text writer

TEST(QirText, BytesInBothCodePagesEqualTheHandWrittenText) {
  Lines lines;
  QIRDOC doc = PSCreateDocument();
  AddFrame(doc, lines);
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  Text(body, "Kůň");
  PSTextTab(body, 30, 1);
  PSTextAddText(body, L"\u00FAp\u011Bl \u20AC\u221E");
  PSTextNewLine(body);
  QIRShape shape{2, 1, 0, 0};
  QIRTABLE table = PSTextAddTable(body, 2, &shape);
  Text(CellText(table, 0, 0, 0), "Těleso");
  Text(CellText(table, 0, 1, 0), "12,5");
  PSTextNewPage(body);
  Text(body, "Konec");
  // The header appears once at the start and the footer once at the end, although there are two
  // pages, and the page break shows as an empty line. Code page 1250 has the euro sign at 0x80 but
  // no infinity sign, which becomes "?". The literal is split after \xE8 because the following "e"
  // would otherwise be read as another hex digit.
  const std::string expected1250 =
      "V\xFDpo\xE8""et t\xECles\tKaldenVELUNA v.1.0\r\nK\xF9\xF2\t\xFAp\xECl \x80?\r\nT\xECleso\t12,5\r\n\r\n"
      "Konec\r\nStrana 2 / 2\r\n";
  ASSERT_EQ(1, PSWriteText(doc, (kOut + L"text1250.txt").c_str(), 1250, 0));
  EXPECT_EQ(expected1250, Bytes(kOut + L"text1250.txt"));
  const std::wstring expectedWide = L"V\u00FDpo\u010Det t\u011Bles\tKaldenVELUNA v.1.0\r\nK\u016F\u0148\t\u00FAp\u011Bl "
                                    L"\u20AC\u221E\r\nT\u011Bleso\t12,5\r\n\r\nKonec\r\nStrana 2 / 2\r\n";
  // FF FE is the byte order mark of little-endian UTF-16.
  std::string utf16 = "\xFF\xFE";
  // Low byte first: U+010D becomes 0D 01.
  for (wchar_t ch : expectedWide) utf16 += static_cast<char>(ch & 0xFF), utf16 += static_cast<char>(ch >> 8);
  ASSERT_EQ(1, PSWriteText(doc, (kOut + L"text1200.txt").c_str(), 1200, 1));
  EXPECT_EQ(utf16, Bytes(kOut + L"text1200.txt"));
  // With 0 as the last argument the same text comes without the mark, hence the comparison from
  // the third byte on.
  ASSERT_EQ(1, PSWriteText(doc, (kOut + L"text1200.txt").c_str(), 1200, 0));
  EXPECT_EQ(utf16.substr(2), Bytes(kOut + L"text1200.txt"));
  PSDeleteDocument(doc);
}

// The page's letters and columns in both text exports: a Symbol-font
// letter is the Greek letter the page shows (its name in code page 1250,
// which has none), and a merged cell keeps the cells after it under their
// headings.
TEST(QirText, SymbolLettersAndMergedCellsAsThePageShowsThem) {
  Lines lines;
  QIRDOC doc = PSCreateDocument();
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  // Writes the letters in Symbol (character set 2) and then goes back to Arial with character set
  // 238. The font stays set on the text, so without the second call the plain text that follows
  // would also come out in Greek.
  auto symbol = [&](QIRTEXT text, const char* letters) {
    PSTextSetFont(text, L"Symbol", 2, 3.5, 1);
    Text(text, letters);
    PSTextSetFont(text, L"Arial", 238, 3.5, 1);
  };
  symbol(body, "D");
  Text(body, "t = 15,0 K");
  PSTextNewLine(body);
  symbol(body, "S");
  Text(body, "V, ");
  symbol(body, "m");
  Text(body, "m, ");
  symbol(body, "S");
  PSTextNewLine(body);
  // Five columns, two body rows and one header row. In CellText the second argument selects the
  // header with 1 and the body with 0.
  QIRShape shape{5, 2, 1, 0};
  QIRTABLE table = PSTextAddTable(body, 2, &shape);
  const char* header[] = {"Číslo", "Popis", "ti", "QMu", "QMi"};
  const char* room[] = {"101", "Kuchyně", "20", "1000", "1100"};
  for (int c = 0; c < 5; ++c) Text(CellText(table, 1, c, 0), header[c]);
  for (int c = 0; c < 5; ++c) Text(CellText(table, 0, c, 0), room[c]);
  // Merges columns 0 to 2 of the second body row. The export still writes three tabs between Sigma
  // and 2600, which keeps 2600 under QMu.
  PSTableMergeCells(table, 0, 0, 1, 2, 1);
  symbol(CellText(table, 0, 0, 1), "S");
  Text(CellText(table, 0, 3, 1), "2600");
  Text(CellText(table, 0, 4, 1), "2700");
  const std::string table1250 = "\xC8\xEDslo\tPopis\tti\tQMu\tQMi\r\n101\tKuchyn\xEC\t20\t1000\t1100\r\n";
  // A name gets a space only when a letter follows, as in "Delta t", and none before a tab or line
  // end. The mu needs no name, since code page 1250 has it as B5.
  EXPECT_EQ("Delta t = 15,0 K\r\nSigma V, \xB5m, Sigma\r\n" + table1250 + "Sigma\t\t\t2600\t2700\r\n",
            [&] {
              PSWriteText(doc, (kOut + L"symbols1250.txt").c_str(), 1250, 0);
              return Bytes(kOut + L"symbols1250.txt");
            }());
  const std::wstring expectedWide = L"\u0394t = 15,0 K\r\n\u03A3V, \u03BCm, \u03A3\r\n\u010C\u00EDslo\tPopis\tti\tQMu\tQMi\r\n"
                                    L"101\tKuchyn\u011B\t20\t1000\t1100\r\n\u03A3\t\t\t2600\t2700\r\n";
  std::string utf16;
  for (wchar_t ch : expectedWide) utf16 += static_cast<char>(ch & 0xFF), utf16 += static_cast<char>(ch >> 8);
  ASSERT_EQ(1, PSWriteText(doc, (kOut + L"symbols1200.txt").c_str(), 1200, 0));
  EXPECT_EQ(utf16, Bytes(kOut + L"symbols1200.txt"));
  PSDeleteDocument(doc);
}

// --- Failed writes

int g_writeErrors = 0;
// The comma operator adds 1 for code 90 and 0 for other codes, then returns 1 in either case.
int QIRAPI CountWriteErrors(QIRDOC, int code, const QIRErrorInfoW*, void*) { return g_writeErrors += code == 90, 1; }

// The pattern is appended as it is, so the folder must end with a separator.
bool NoTemporaryIn(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return true;
  FindClose(search);
  return false;
}

TEST(QirWriters, AFailedWriteReports90AndLeavesTheOldFile) {
  const std::string folderA = testsupport::TempFolder("qirwrite");
  const std::wstring folder = Wide(folderA);
  QIRDOC doc = PSCreateDocument();
  QIRDocSetErrorCallback(doc, CountWriteErrors, nullptr);
  Text(PSGetDocumentText(doc, 1, 0), "Obsah");
  // The counter is shared with the full-disk test, so each starts it from zero.
  g_writeErrors = 0;
  const std::wstring missing = folder + L"chybi\\x.pdf";
  EXPECT_EQ(0, PSWritePDF(doc, missing.c_str(), nullptr));
  EXPECT_EQ(0, PSWriteText(doc, missing.c_str(), 1250, 0));
  // A failed write must not create the missing folder on its way.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder + L"chybi").c_str()));
  const std::wstring locked = folder + L"stary.pdf";
  testsupport::WriteFileBytes(folderA + "stary.pdf", {'o', 'l', 'd'});
  // Read-only blocks replacing the file but still lets the test read it back.
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(0, PSWritePDF(doc, locked.c_str(), nullptr));
  EXPECT_EQ(0, PSWriteText(doc, locked.c_str(), 1200, 1));
  EXPECT_EQ("old", Bytes(locked));
  // Two writers, each failing once for the missing folder and once for the read-only file. The
  // count is taken before the code page case below, so that call is not part of it.
  EXPECT_EQ(4, g_writeErrors);
  EXPECT_TRUE(NoTemporaryIn(folder));
  EXPECT_EQ(0, PSWriteText(doc, (folder + L"x.txt").c_str(), 437, 0));  // a code page the writer does not know
  // The same document and target succeed once the obstacle is gone, so earlier failures leave
  // nothing behind that blocks a later write.
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(1, PSWritePDF(doc, locked.c_str(), nullptr));
  EXPECT_EQ("%PDF-1.4", Bytes(locked).substr(0, 8));
  EXPECT_TRUE(NoTemporaryIn(folder));
  PSDeleteDocument(doc);
}

// A disk that fills up under the PDF and text writers: each reports the
// failed write, the old file stays and no temporary file is left.
TEST(QirWriters, AFullDiskReports90AndLeavesTheOldFile) {
  const std::string diskA = testsupport::SmallDisk();
  if (diskA.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  const std::wstring disk = Wide(diskA);
  QIRDOC doc = PSCreateDocument();
  QIRDocSetErrorCallback(doc, CountWriteErrors, nullptr);
  Text(PSGetDocumentText(doc, 1, 0), "Obsah");
  // The old files have to be written before the disk is filled, or there would be no room for
  // them.
  testsupport::WriteFileBytes(diskA + "stary.pdf", {'o', 'l', 'd'});
  testsupport::WriteFileBytes(diskA + "stary.txt", {'o', 'l', 'd'});
  const std::string filler = testsupport::FillDisk(diskA, 0);
  g_writeErrors = 0;
  EXPECT_EQ(0, PSWritePDF(doc, (disk + L"stary.pdf").c_str(), nullptr));
  EXPECT_EQ(0, PSWriteText(doc, (disk + L"stary.txt").c_str(), 1250, 0));
  // Frees the disk before the checks, which are EXPECTs and do not end the test early, so the
  // space is given back even when one of them fails.
  DeleteFileA(filler.c_str());
  EXPECT_EQ(2, g_writeErrors);
  EXPECT_EQ("old", Bytes(disk + L"stary.pdf"));
  EXPECT_EQ("old", Bytes(disk + L"stary.txt"));
  EXPECT_TRUE(NoTemporaryIn(disk));
  PSDeleteDocument(doc);
}

// A write killed part way leaves its temporary file beside the target; the
// next write of that target replaces it, whichever writer it is.
TEST(QirWriters, TheNextWriteReplacesATemporaryFileAKilledWriteLeft) {
  const std::string folderA = testsupport::TempFolder("qirstale");
  const std::wstring folder = Wide(folderA);
  QIRDOC doc = PSCreateDocument();
  Text(PSGetDocumentText(doc, 1, 0), "Obsah");
  // The lambdas capture nothing and so convert to plain function pointers, which lets one loop run
  // all three writers. The start field is what the finished file must begin with.
  const struct {
    const char* name;
    int (*write)(QIRDOC, const std::wstring&);
    const char* start;
  } writers[] = {
      {"a.pdf", [](QIRDOC d, const std::wstring& p) { return PSWritePDF(d, p.c_str(), nullptr); }, "%PDF-1.4"},
      {"a.rtf", [](QIRDOC d, const std::wstring& p) { return PSWriteRTF(d, p.c_str(), nullptr); }, "{\\rtf1"},
      {"a.txt", [](QIRDOC d, const std::wstring& p) { return PSWriteText(d, p.c_str(), 1250, 0); }, "Obsah"},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    const std::string target = folderA + w.name;
    testsupport::WriteFileBytes(target, {'o', 'l', 'd'});
    // What a kill leaves: the temporary file cut in the middle.
    testsupport::WriteFileBytes(target + ".tmp", std::vector<unsigned char>(5000, 'x'));
    ASSERT_EQ(1, w.write(doc, Wide(target)));
    // Had a writer appended to the leftover, the target would begin with "x".
    EXPECT_EQ(w.start, Bytes(Wide(target)).substr(0, strlen(w.start)));
    // The target must be the folder's only file, which shows that the leftover is gone too.
    EXPECT_EQ(std::vector<std::string>{w.name}, testsupport::FilesIn(folderA));
    // Removed so that the next writer's folder listing holds just its own file.
    DeleteFileA(target.c_str());
  }
  PSDeleteDocument(doc);
}

// The PDF's numbers: "%.3f" without trailing zeros, as snprintf rounds (the
// binary value, so 0.0005 and 2.0005 round up and 1.0005 down), and never "-0".
TEST(QirWriters, PdfNumbersAreRoundedAsPrintfRoundsThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},          {-0.0, "0"},          {1, "1"},         {-1.5, "-1.5"},         {12.3456, "12.346"},
               {0.0005, "0.001"}, {1.0005, "1"}, {2.0005, "2.001"}, {-0.0004, "0"},   {-0.0006, "-0.001"},    {841.8898, "841.89"},
               {99.9996, "100"},  {1234567.125, "1234567.125"}, {0.1, "0.1"}, {595.2756, "595.276"}};
  for (const auto& c : cases) EXPECT_EQ(c.text, qir::PdfNumber(c.value)) << c.value;
  // A sweep of page coordinates against printf itself.
  auto printf3 = [](double value) {
    char text[32];
    snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // The zero stripping stops at the decimal point, so "100.000" becomes "100." and then "100",
    // keeping the zeros of the whole part. "-0.000" ends as "-0" and is turned into "0" below.
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? std::string("0") : s;
  };
  // The first value covers about -5845 to 5845 points. The second, i / 2000.0, lands on a half of
  // the third decimal for each odd i, such as 11 giving 0.0055, where the stored binary value
  // decides the rounding. ASSERT stops at the first mismatch instead of reporting thousands.
  for (int i = -200000; i <= 200000; i += 7) {
    const double value = i * (72.0 / 25.4) / 97.0;
    ASSERT_EQ(printf3(value), qir::PdfNumber(value)) << i;
    ASSERT_EQ(printf3(i / 2000.0), qir::PdfNumber(i / 2000.0)) << i;
  }
}

}  // namespace
