// The print document layer against the real engine: shared lines, margins,
// preparing documents with the printer memory, the layout-problem box, the
// table width trial, chapters and multi-line texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AppIdentity.h"
#include "PrinterData.h"
#include "printdocsupport.h"
#include "testsupport.h"
#include "trace.h"

namespace {

using namespace printdoc;
using testsupport::MessageBoxRecorder;

class PrintDocumentLayer : public EngineSuite {};

TEST_F(PrintDocumentLayer, SharedLinesAreDeletedOnceAndCreatedAgain) {
  QIRLINE lines[] = {g_hLineDefault, g_hLine01, g_hLine04};
  for (QIRLINE line : lines) ASSERT_NE(nullptr, line);
  PDDestroyLines();
  // Take hands over the recorded calls and empties the record, so each later check sees only the
  // calls made since.
  std::vector<std::string> deleted = EngineTrace::Get().Take();
  ASSERT_EQ(3u, deleted.size());
  for (const std::string& line : deleted) EXPECT_EQ(0u, line.find("PSDeleteLine(line")) << line;
  EXPECT_EQ(nullptr, g_hLineDefault);
  EXPECT_EQ(nullptr, g_hLine01);
  EXPECT_EQ(nullptr, g_hLine04);
  PDDestroyLines();
  EXPECT_TRUE(EngineTrace::Get().Take().empty()) << "nothing left to delete";

  // Besides the check, this leaves the three shared lines in place again, as the test found them.
  PDCreateLines();
  std::vector<std::string> created = EngineTrace::Get().Take();
  ASSERT_EQ(3u, created.size());
  EXPECT_EQ(0u, created[0].find("PSCreateLine() = line"));
  EXPECT_EQ(0u, created[1].find("PSCreateLineWidth(0.100, 0) = line"));
  EXPECT_EQ(0u, created[2].find("PSCreateLineWidth(0.400, 0) = line"));
}

// Lengths are in tenths of a millimetre, so 150 means 15.0 mm, and must fit 16 bits. Fields not
// set here keep the values structPageSetup starts with.
structPageSetup Margins(int left, int right, int top, int bottom, int binding, int bindingLeft, int mirrored) {
  structPageSetup page;
  page.LevyOkraj = (int16_t)left;
  page.PravyOkraj = (int16_t)right;
  page.HorniOkraj = (int16_t)top;
  page.DolniOkraj = (int16_t)bottom;
  page.Hrbet = (int16_t)binding;
  page.HrbetVlevo = bindingLeft;
  page.Zrcadlove = mirrored;
  return page;
}

TEST_F(PrintDocumentLayer, MarginsInMillimetresWithTheBindingOnItsSide) {
  struct Case {
    structPageSetup page;
    // Expected millimetres, in the order left, top, right, bottom, unlike the arguments of
    // Margins. The binding is added to the left margin when bindingLeft is 1 (150 + 100 gives
    // 25.0) and to the top margin when it is 0 (200 + 100 gives 30.0). The right and bottom
    // margins never receive it in these cases.
    double left, top, right, bottom;
    int mirrored;
  } cases[] = {
      {Margins(150, 100, 200, 120, 100, 1, 0), 25.0, 20.0, 10.0, 12.0, 0},
      {Margins(150, 100, 200, 120, 100, 0, 0), 15.0, 30.0, 10.0, 12.0, 0},
      {Margins(0, 0, 0, 0, 0, 1, 1), 0.0, 0.0, 0.0, 0.0, 1},
      {Margins(155, 5, 1, 999, 33, 1, 1), 18.8, 0.1, 0.5, 99.9, 1},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    PDSetPageMargins(doc.document, &c.page);
    QIRPageInfo info = {};
    info.mask = QIRPI_ALL;
    ASSERT_EQ(1, PSGetPageInfo(doc.document, &info));
    // A tolerance is needed because sums such as 15.5 + 3.3 have no exact binary form.
    EXPECT_NEAR(c.left, info.left, 1e-9);
    EXPECT_NEAR(c.top, info.top, 1e-9);
    EXPECT_NEAR(c.right, info.right, 1e-9);
    EXPECT_NEAR(c.bottom, info.bottom, 1e-9);
    EXPECT_EQ(c.mirrored, info.mirrored);
    std::vector<std::string> calls = EngineTrace::Get().Take();
    ASSERT_FALSE(calls.empty());
    // The space after the number keeps a longer number with the same first digits from matching.
    EXPECT_NE(std::string::npos, calls[0].find("{mask=124 ")) << calls[0];
  }
}

short Context(QIRDOC document, int id) {
  short value = 0;
  // The size goes in as the room available, so it must match the type of value. If the call fails,
  // the expectation reports it and the caller gets 0.
  int size = sizeof value;
  EXPECT_EQ(1, PSGetContextA(document, id, &value, &size));
  return value;
}

// The first document takes the default printer and the page settings; the
// printer handed back when a document is destroyed goes to the next one.
TEST_F(PrintDocumentLayer, DocumentsTakeTheDefaultPrinterFirstAndThenTheOneLastUsed) {
  // No document of this run has been destroyed yet: no printer memory.
  structPageSetup settings = Margins(150, 100, 200, 120, 100, 1, 0);
  settings.dmOrientation = DMORIENT_LANDSCAPE;
  settings.dmPaperSize = DMPAPER_A4;
  QIRDOC first = PSCreateDocument();
  // The name is taken from the trace of the creating call, so Take has to follow PSCreateDocument
  // before anything else reaches the engine. TakeNamed then writes "doc" for that name, which lets
  // the expected texts stay the same from run to run.
  std::string firstName = TraceName(EngineTrace::Get().Take());
  PDPrepareDocument(first, &settings);
  std::vector<std::string> calls = EngineTrace::Get().TakeNamed(firstName, "doc");
  // Stops the test before the fixed indexes below could run past the end; further calls after the
  // fifth are allowed.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ("PSSetupSwitchB(doc, 1) = 1", calls[0]);
  EXPECT_EQ("PSSetupSwitchA(doc, 1) = 1", calls[1]);
  EXPECT_EQ("PSSetupSwitchC(doc, 1) = 1", calls[2]);
  EXPECT_EQ("QIRDocSetErrorCallback(doc, callback, null) = 1", calls[3]);
  EXPECT_EQ("PSSetActivePrinter(doc, null) = 1", calls[4]);
  // Preparing a document also makes it the current one of the global printer data.
  EXPECT_EQ(first, g_PrinterData.document);
  EXPECT_EQ(DMORIENT_LANDSCAPE, Context(first, QIRDCI_PRINTER_PAGE_ORIENTATION));
  QIRPageInfo info = {};
  info.mask = QIRPI_ALL;
  PSGetPageInfo(first, &info);
  EXPECT_DOUBLE_EQ(25.0, info.left);

  // The designer chooses A5 on this document's printer.
  QIRDeviceA a5 = {nullptr, DMPAPER_A5, 0, 0};
  ASSERT_EQ(1, PSSelectOutputDeviceA(first, 4, &a5));
  // DestroyDocument clears the variable whose address it gets. Only the copy becomes null here;
  // first still holds the old handle and must not be used again.
  QIRDOC cell = first;
  DestroyDocument(&cell);
  EXPECT_EQ(nullptr, cell);
  // Drops the calls made by the destruction, so that the next Take holds the creation of the
  // second document alone.
  EngineTrace::Get().Take();

  QIRDOC second = PSCreateDocument();
  std::string secondName = TraceName(EngineTrace::Get().Take());
  PDPrepareDocument(second, &settings);
  calls = EngineTrace::Get().TakeNamed(secondName, "doc");
  ASSERT_GE(calls.size(), 5u);
  // The fifth call is where the first document asked for the default printer with null; now the
  // remembered printer is selected by name. The arguments after the name are not compared.
  EXPECT_EQ(0u, calls[4].find("PSSelectPrinter(doc, \"QIR Test\", ")) << calls[4];
  // The settings still say A4 at the time of the call, so the A5 chosen on the first document's
  // printer wins over them.
  EXPECT_EQ(DMPAPER_A5, Context(second, QIRDCI_PRINTER_PAGE_SIZE));
  // The page settings learn the paper the printer now has.
  EXPECT_EQ(DMPAPER_A5, settings.dmPaperSize);
  EngineTrace::Get().Take();
  DestroyDocument(&second);
  EXPECT_EQ(nullptr, second);
  std::vector<std::string> destroyed = EngineTrace::Get().TakeNamed(secondName, "doc");
  ASSERT_EQ(1u, destroyed.size());
  EXPECT_EQ(0u, destroyed[0].find("PSDestroyDocument(doc, ")) << destroyed[0];
  DestroyDocument(&second);
  // Take is used without a name, so any engine call at all would fail this check.
  EXPECT_EQ(std::vector<std::string>(), EngineTrace::Get().Take()) << "an empty cell destroys nothing";
}

TEST_F(PrintDocumentLayer, LayoutProblemsShowOneBoxPerCodeUntilCancelled) {
  struct Case {
    const char* raised;
    // Answers queued for the boxes in order of appearance; an empty list leaves them to the
    // recorder's default.
    std::vector<int> answers;
    std::vector<int> shown;  // the codes whose box appeared
  } cases[] = {
      {"49,49,70,50", {}, {49, 50}},      // the same code once; a level-2 notice never
      {"49,50,51", {IDCANCEL}, {49}},     // Cancel silences the rest of the document
      {"70", {}, {}},
  };
  // How the engine's text of each code begins.
  const std::map<int, std::string> textStart = {{49, "Tabulka"}, {50, "Řádek"}};
  const std::string caption = std::string(GetAppShortName()) + " - Generování tiskového dokumentu";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raised);
    TestDocument doc;
    // This setup alone is enough for the boxes to appear; the document does not go through
    // PDPrepareDocument.
    PDSetupDocument(doc.document);
    PSTextAddTextA(doc.body, "Obsah");
    MessageBoxRecorder boxes;
    for (int answer : c.answers) boxes.Answer(answer);
    // The codes listed here are the problems raised during formatting, so the variable must be set
    // before PSFormatDocument runs.
    SetEnvironmentVariableA("QIR_TEST_ERRORS", c.raised);
    PSFormatDocument(doc.document, nullptr, nullptr);
    ASSERT_EQ(c.shown.size(), boxes.Boxes().size());
    for (size_t i = 0; i < c.shown.size(); ++i) {
      const MessageBoxRecorder::Box& box = boxes.Boxes()[i];
      EXPECT_EQ(caption, box.caption);
      EXPECT_EQ(MB_OKCANCEL | MB_ICONWARNING, box.flags);
      EXPECT_EQ(0u, box.text.find(textStart.at(c.shown[i]))) << box.text;
      EXPECT_NE(std::string::npos, box.text.find("\n\nZašlete nám prosím tuto zakázku na e-mail " +
                                                 std::string(g_PDSupportEmail) + ", abychom mohli"));
      EXPECT_NE(std::string::npos, box.text.find("\n\nTlačítkem Storno můžete potlačit zobrazení daších varování."));
    }
    if (c.shown.empty()) continue;
    // Formatting the same document again shows nothing for a code it showed.
    MessageBoxRecorder again;
    // What was shown is remembered per document: 49 appears again in the second case, on a new
    // document, but not here, on the same one.
    SetEnvironmentVariableA("QIR_TEST_ERRORS", std::to_string(c.shown[0]).c_str());
    PSFormatDocument(doc.document, nullptr, nullptr);
    EXPECT_TRUE(again.Boxes().empty());
  }
}

// Builds a table of `columns` columns, each with a long word, into the body.
int FillTable(void* user, QIRTEXT* body, double fontSize, double padding, int) {
  int columns = *static_cast<int*>(user);
  // Returning 0 before touching the body stands for a builder that makes no table; CheckTableWidth
  // then answers 0 as well.
  if (columns == 0) return 0;
  QIRShape shape = {columns, 2, 0, 0};
  QIRTABLE table = PSTextAddTable(*body, QIR_CELL_TABLE, &shape);
  PSTableSetFontA(table, "Arial", 238, fontSize, 0, 1);
  // The cell range is inclusive and counts from 0, so columns - 1 and 1 name the last column and
  // the second row.
  PSTableSetPadding(table, 0, 0, 0, columns - 1, 1, QIR_SIDE_LEFT | QIR_SIDE_RIGHT, padding);
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < 2; ++row) {
      QIRTEXT cell = static_cast<QIRTEXT>(PSTableGetCell(table, 0, column, row, QIR_CELL_TEXT, nullptr));
      // The underscore leaves no space to wrap at, so a column cannot become narrow by breaking
      // the word.
      PSTextAddTextA(cell, "Otopné_těleso");
    }
  }
  return 1;
}

// The trace hook is a plain function without a user pointer, so its texts are gathered in a
// global, which each test clears before it installs the hook.
std::vector<std::string> g_traceTexts;
void KeepTrace(int, const char*, int, const char* text) { g_traceTexts.push_back(text); }

TEST_F(PrintDocumentLayer, TableWidthTrialTellsFittingFromTooWide) {
  struct Case {
    int columns;
    int result;
    // Separates the two reasons for a result of 0: 40 columns are too wide and set the flag, while
    // 0 columns build no table and leave it at 0.
    int tooWide;
  } cases[] = {{3, 1, 0}, {40, 0, 1}, {0, 0, 0}};
  structPageSetup settings = Margins(100, 100, 100, 100, 0, 1, 0);
  settings.dmOrientation = DMORIENT_PORTRAIT;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    QIRDOC current = g_PrinterData.document;
    g_traceTexts.clear();
    TraceRecordHook previous = SetTraceRecordHook(KeepTrace);
    int columns = c.columns;
    EXPECT_EQ(c.result, CheckTableWidth(FillTable, &columns, &settings, 3.5, 1.0));
    // The former hook goes back before the checks, so nothing traced later lands in the list.
    SetTraceRecordHook(previous);
    EXPECT_EQ(c.tooWide, g_TableTooWide);
    EXPECT_EQ(current, g_PrinterData.document) << "the current document comes back";
    std::vector<std::string> calls = EngineTrace::Get().Take();
    ASSERT_FALSE(calls.empty());
    // The first engine call names the trial document and the last one must delete it, whatever the
    // outcome, including the case without a table.
    std::string trial = TraceName({calls[0]});
    EXPECT_EQ("PSDeleteDocument(" + trial + ") = 1", calls.back());
    bool stoppedAtPageOne = std::find(g_traceTexts.begin(), g_traceTexts.end(),
                                      "Formatting Notification (in QIRTest.exe): PAGE COMPLETED: 1") != g_traceTexts.end();
    // The first page is reported for the fitting and for the too wide table alike; without a table
    // no page is completed.
    EXPECT_EQ(c.columns != 0, stoppedAtPageOne);
  }
}

TEST_F(PrintDocumentLayer, ChaptersAreNumberedByLevelAndListedInTheContents) {
  struct Case {
    int numbered;
    std::vector<int> levels;
    // A chapter counts up at its own level, and deeper counts start again from 1. For levels 0, 0,
    // 1, 2, 2, 1, 0 the fourth and fifth chapters get 2.1.1 and 2.1.2, the return to level 1 gives
    // 2.2 and the return to level 0 gives 3.
    std::vector<std::string> numbers;
  } cases[] = {
      {1, {0, 1, 1, 0, 1}, {"1", "1.1", "1.2", "2", "2.1"}},
      {1, {0, 0, 1, 2, 2, 1, 0}, {"1", "2", "2.1", "2.1.1", "2.1.2", "2.2", "3"}},
      {0, {0, 1, 0}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    PDChapterList list(doc.document, c.numbered);
    for (size_t i = 0; i < c.levels.size(); ++i) {
      // Filled beforehand so that an empty number is seen to be written by PDAddChapter and not
      // merely left over.
      char number[100] = "x";
      std::string title = "Kapitola " + std::to_string(i);
      PDAddChapter(&list, doc.body, title.c_str(), c.levels[i], number, sizeof number);
      EXPECT_EQ(c.numbers[i], number);
      std::vector<std::string> calls = EngineTrace::Get().TakeNamed(doc.bodyName, "body");
      ASSERT_EQ(2u, calls.size());
      EXPECT_EQ("PSTextSetContentId(body, " + std::to_string(i) + ") = 1", calls[0]);
      // Without numbering the entry is the bare title, with no leading space. The quotes around it
      // in the search below make the match cover the whole entry.
      std::string entry = c.numbered ? c.numbers[i] + " " + title : title;
      EXPECT_NE(std::string::npos, calls[1].find(", \"" + entry + "\", " + std::to_string(i) + ", 1, 0, 0) = ")) << calls[1];
    }
    ASSERT_EQ((int)c.levels.size(), list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) {
      EXPECT_EQ(i, list[i].id);
      EXPECT_EQ(c.levels[i], list[i].level);
      EXPECT_EQ(c.numbers[i], list[i].numberText);
      EXPECT_EQ("Kapitola " + std::to_string(i), list[i].text);
      EXPECT_EQ(nullptr, list[i].treeItem);
    }
    // Ids run from 0 in order of adding, so the next free id equals the count.
    EXPECT_EQ((int)c.levels.size(), list.nextId);
  }
}

TEST_F(PrintDocumentLayer, AChapterDeeperThanTwentyFiveLevelsHasNoNumber) {
  TestDocument doc;
  PDChapterList list(doc.document, 1);
  g_traceTexts.clear();
  TraceRecordHook previous = SetTraceRecordHook(KeepTrace);
  char number[100] = "x";
  // The chapter goes straight to level 26 without any parents. It loses only its number: the
  // buffer is emptied, one trace text explains why, and the chapter is still listed.
  PDAddChapter(&list, doc.body, "Hluboko", 26, number, sizeof number);
  SetTraceRecordHook(previous);
  EXPECT_STREQ("", number);
  EXPECT_EQ(std::vector<std::string>({"Podporujeme maximalne 25 zanoreni kapitol (omezeni bufferu)!"}), g_traceTexts);
  ASSERT_EQ(1, list.GetCount());
  EXPECT_STREQ("Hluboko", list[0].text);
}

TEST_F(PrintDocumentLayer, MultilineTextBreaksAtCarriageReturns) {
  struct Case {
    const char* text;
    // A break is a carriage return, with a line feed right after it swallowed; a lone line feed
    // stays inside the text. An empty piece before a break is still written, but nothing follows a
    // final break, so "x\r" gives one text and one new line, and an empty string gives no calls.
    std::vector<std::string> calls;
  } cases[] = {
      {"a\r\nb\rc\nd", {"PSTextAddText(t, \"a\") = 1", "PSTextNewLine(t) = 1", "PSTextAddText(t, \"b\") = 1",
                        "PSTextNewLine(t) = 1", "PSTextAddText(t, \"c\\nd\") = 1"}},
      {"x\r", {"PSTextAddText(t, \"x\") = 1", "PSTextNewLine(t) = 1"}},
      {"\r\n\r\n", {"PSTextAddText(t, \"\") = 1", "PSTextNewLine(t) = 1", "PSTextAddText(t, \"\") = 1",
                    "PSTextNewLine(t) = 1"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    PDAddMultilineText(doc.body, c.text);
    EXPECT_EQ(c.calls, EngineTrace::Get().TakeNamed(doc.bodyName, "t")) << c.text;
  }
}

}  // namespace
