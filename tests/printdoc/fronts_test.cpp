// The ANSI fronts against the real engine: texts converted both ways,
// contexts with small buffers, error texts, and the callback adapters that
// hand the program's callbacks ANSI texts and take their answers back.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextConversion.h"
#include "printdocsupport.h"

namespace {

using namespace printdoc;

// The expected flags put the inline limit for wide text at 200 characters with the terminator: 199
// characters need exactly 200 and stay inline, 200 need 201 and go to the heap.
TEST(TextConversion, ShortTextsStayInlineLongerOnesGoToTheHeap) {
  struct Case {
    size_t length;
    bool inlineWide;
  } cases[] = {{0, true}, {199, true}, {200, false}, {1000, false}};
  for (const Case& c : cases) {
    std::string ansi(c.length, 'x');
    // Every seventh character is non-ASCII, so a conversion that merely widened the bytes would
    // fail the comparison. For length 0 the loop does nothing and the result must be an empty
    // string, not null.
    for (size_t i = 0; i < c.length; i += 7) ansi[i] = '\xE8';  // č
    CTextConversion wide(ansi.c_str());
    EXPECT_EQ(c.inlineWide, wide.IsInline()) << c.length;
    std::wstring expected(c.length, L'x');
    for (size_t i = 0; i < c.length; i += 7) expected[i] = L'č';
    EXPECT_EQ(expected, wide.Wide()) << c.length;
    // Back: 400 ANSI bytes with the terminator fit inline.
    CTextConversion back(wide.Wide());
    // The round trip must give the same bytes. At length 200 the two directions differ: the wide
    // text is on the heap while its 201 ANSI bytes still fit inline.
    EXPECT_EQ(ansi, back.Ansi());
    EXPECT_EQ(c.length < 400, back.IsInline()) << c.length;
  }
}

TEST(TextConversion, NullStaysNullAndReuseReplacesTheResult) {
  CTextConversion none(static_cast<const char*>(nullptr));
  EXPECT_EQ(nullptr, none.Wide());
  CTextConversion noneWide(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(nullptr, noneWide.Ansi());
  CTextConversion text;
  // 300 characters force a heap buffer first. The same object then converts 20 characters and must
  // report inline again, so its state follows the latest conversion and not the largest one.
  text.FromAnsi(std::string(300, 'a').c_str());
  EXPECT_FALSE(text.IsInline());
  text.FromAnsi("Příliš žluťoučký kůň");
  EXPECT_TRUE(text.IsInline());
  EXPECT_STREQ(L"Příliš žluťoučký kůň", text.Wide());
}

class PrintEngineFronts : public EngineSuite {};

TEST_F(PrintEngineFronts, TextContextsCountAnsiCharactersAndReportTheNeededLength) {
  TestDocument doc;
  ASSERT_EQ(1, PSSetActivePrinterA(doc.document, nullptr));
  const std::string printer = "QIR Test";
  char buffer[100] = "";
  // The size goes in as the buffer's capacity and comes out as the length needed with the
  // terminator: "QIR Test" has 8 characters, so 9 comes back. It has to be set again before each
  // call.
  int size = sizeof buffer;
  EXPECT_EQ(1, PSGetContextA(doc.document, QIRDCI_PRINTER, buffer, &size));
  EXPECT_EQ(printer, buffer);
  EXPECT_EQ((int)printer.size() + 1, size);

  // The buffer starts as "zzz" so that one left untouched would show. Nine characters do not fit
  // in four, so the call returns 0, reports 9 and leaves an empty string.
  char small[4] = "zzz";
  size = sizeof small;
  EXPECT_EQ(0, PSGetContextA(doc.document, QIRDCI_PRINTER, small, &size));
  EXPECT_EQ((int)printer.size() + 1, size);
  EXPECT_STREQ("", small) << "the engine gave no text";

  // A null buffer asks for the size, in characters for the text contexts.
  size = 0;
  PSGetContextA(doc.document, QIRDCI_PRINTER, nullptr, &size);
  EXPECT_EQ((int)printer.size() + 1, size);
  // Other contexts pass through unchanged.
  short orientation = 0;
  // This value is binary, a two-byte short, so its size must come back as 2 and not be converted
  // between wide and ANSI counts.
  size = sizeof orientation;
  EXPECT_EQ(1, PSGetContextA(doc.document, QIRDCI_PRINTER_PAGE_ORIENTATION, &orientation, &size));
  EXPECT_EQ(2, size);
  EXPECT_TRUE(orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE);
}

TEST_F(PrintEngineFronts, ErrorTextsComeBackInTheProgramsCodePage) {
  // The column is counted from zero and printed from one, so 4 reads "sloupec 5", while page 2 and
  // table 3 are printed as given. Lengths are hundredths of a millimetre: 21540 becomes "215,40
  // mm".
  QIRErrorInfoA info = {};
  info.page = 2;
  info.table = 3;
  info.column = 4;
  info.row = -1;
  info.needed = 21540;
  info.available = 18000;
  EXPECT_STREQ("Tabulka č. 3 se nevejde na šířku stránky (strana 2, sloupec 5). Potřebuje 215,40 mm, k dispozici je "
               "180,00 mm.",
               PSGetErrorTextA(QIR_ERROR_TABLE_TOO_WIDE, &info));
  QIRErrorInfoA file = {};
  file.column = file.row = -1;
  file.text = "C:\\Výkres.pdf";
  EXPECT_STREQ("Soubor „C:\\Výkres.pdf“ se nepodařilo zapsat.", PSGetErrorTextA(QIR_ERROR_WRITE_FAILED, &file));
}

struct ErrorSeen {
  int code = 0;
  std::string text;
  void* user = nullptr;
  int calls = 0;
};
// The global callback gets no user pointer, so what the callbacks saw is kept at file scope. The
// test resets both records before it installs the callbacks.
ErrorSeen g_global, g_document;

int QIRAPI GlobalError(int code, const QIRErrorInfoA* info) {
  g_global.code = code;
  // The text is copied, so the later comparison does not depend on how long the pointer stays
  // valid.
  g_global.text = info && info->text ? info->text : "";
  ++g_global.calls;
  return 1;
}
int QIRAPI DocumentError(QIRDOC, int code, const QIRErrorInfoA* info, void* user) {
  g_document.code = code;
  g_document.text = info && info->text ? info->text : "";
  g_document.user = user;
  ++g_document.calls;
  return 1;
}

TEST_F(PrintEngineFronts, ErrorCallbacksReceiveAnsiTextsAndTheUserValue) {
  TestDocument doc;
  g_global = g_document = ErrorSeen();
  int user = 0;
  PSSetErrorCallbackA(nullptr, GlobalError);
  QIRDocSetErrorCallbackA(doc.document, DocumentError, &user);
  // The write is meant to fail because of the folder "chybí". The accents in the path show that
  // the text survives the conversion to wide and back.
  const std::string path = std::string(PRINTDOC_OUT) + "\\chybí\\Výpočet.txt";
  PSTextAddTextA(doc.body, "Text");
  // One failed write must reach both callbacks, once each, with the same path. Comparing the
  // address of the local variable shows that the user value passes through the adapter unchanged.
  EXPECT_EQ(0, PSWriteTextA(doc.document, path.c_str(), 1250, 0));
  EXPECT_EQ(1, g_global.calls);
  EXPECT_EQ(QIR_ERROR_WRITE_FAILED, g_global.code);
  EXPECT_EQ(path, g_global.text);
  EXPECT_EQ(1, g_document.calls);
  EXPECT_EQ(path, g_document.text);
  EXPECT_EQ(&user, g_document.user);
  // A null callback installs no adapter: the engine calls nothing.
  PSSetErrorCallbackA(nullptr, nullptr);
  QIRDocSetErrorCallbackA(doc.document, nullptr, nullptr);
  EXPECT_EQ(0, PSWriteTextA(doc.document, path.c_str(), 1250, 0));
  // The second write fails as well, so counts still at 1 prove that neither callback ran again.
  EXPECT_EQ(1, g_global.calls);
  EXPECT_EQ(1, g_document.calls);
}

// The engine offers each text with keep set; the callback takes the title
// over (keep 0 and a text of its own) and leaves the author as it is.
std::vector<int> g_writerSeen;
int QIRAPI RetitleCallback(int what, QIRWriterTextA* record) {
  // Packs the text's number and its keep flag into one value, read before the flag is changed
  // below: 11 is text 1 offered with keep 1.
  g_writerSeen.push_back(what * 10 + record->keep);
  if (what == 1) {
    record->keep = 0;
    // A string literal outlives the callback, so the pointer stays valid after the return.
    record->text = "Nový název";
  }
  return 1;
}

TEST_F(PrintEngineFronts, WriterCallbackSeesAnsiAndItsAnswerReachesThePdf) {
  TestDocument doc;
  PSTextAddTextA(doc.body, "Rozpočet těles");
  QIRPdfOptionsA options = {};
  options.title = "Rozpočet";
  options.author = "Projektant Šťastný";
  options.callback = RetitleCallback;
  g_writerSeen.clear();
  const std::string path = OutputPath("retitled.pdf");
  EXPECT_EQ(1, PSWritePDFA(doc.document, path.c_str(), &options));
  // The three texts come in order, each with keep 1. The third is offered too, although the
  // options set only a title and an author.
  EXPECT_EQ(std::vector<int>({11, 21, 31}), g_writerSeen);
  // check_output.py reads the title and the author back with pdfinfo.
}

TEST_F(PrintEngineFronts, TextWriterPathAndSeparatorsAreConverted) {
  TestDocument doc;
  EXPECT_EQ(1, PSSetNumbersFormatA(doc.document, 0, 2, ',', ' ', 0, 0, 0, 0));
  // The document's constructor has already emptied the trace, so the one line left belongs to the
  // call above. Its separators were passed as single characters and appear in the trace as quoted
  // strings.
  std::vector<std::string> lines = EngineTrace::Get().Take();
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find(", 0, 2, \",\", \" \", 0, 0, 0, 0) = 1")) << lines[0];
  PSTextAddTextA(doc.body, "Žluťoučký");
  const std::string path = OutputPath("Těleso.txt");
  EXPECT_EQ(1, PSWriteTextA(doc.document, path.c_str(), 1250, 0));
  // The file is written in code page 1250 and read back as raw bytes, so the search compares bytes
  // in that code page.
  EXPECT_NE(std::string::npos, ReadText(path).find("Žluťoučký"));
}

}  // namespace
