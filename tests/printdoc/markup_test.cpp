// The mark-up printer: a table of formats with the engine calls each makes
// (read back from the engine's call trace), the number format, and a page of
// mark-up written by the engine's writers for the Linux-side check.
#include <gtest/gtest.h>
#include <windows.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "Nenastaveno.h"
#include "PrintMarkup.h"
#include "printdocsupport.h"
#include "trace.h"

namespace {

using namespace printdoc;

// The text is changed in place and can grow, so the caller's buffer needs room for the group
// spaces: the 28 characters of the longest case become 34. The minus is not counted as a digit
// ("-123456" gives "-123 456") and goes away only when every digit is zero. Only the first point
// turns into a comma.
TEST(PrintNumberFormat, DecimalCommaGroupsOfThreeAndNoMinusOnZero) {
  struct Case {
    const char* printed;
    const char* expected;
  } cases[] = {
      {"1234567.891", "1 234 567,891"}, {"-1234.5", "-1 234,5"}, {"-0.00", "0,00"},  {"-123", "-123"},
      {"-0", "0"},                      {"-", "-"},              {"", ""},            {"123", "123"},
      {"1234", "1 234"},                {"-1234", "-1 234"},     {"-123456", "-123 456"},
      {"100000000000000000000.000000", "100 000 000 000 000 000 000,000000"},
      {"0.5", "0,5"},                   {"-0.001", "-0,001"},    {"12.5.6", "12,5.6"},
  };
  for (const Case& c : cases) {
    char buffer[100];
    strcpy(buffer, c.printed);
    PDFormatNumber(buffer);
    EXPECT_STREQ(c.expected, buffer) << c.printed;
  }
}

// The numbers the mark-up prints without printf must be printf's to the
// last digit; values near a rounding tie are left to printf.
TEST(PrintNumberFormat, OwnDigitsAreThoseOfPrintf) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  // It is worth a case of its own, since negating it overflows an int.
  const int integers[] = {0, 1, -1, 9, 10, -10, 99, 100, 12345, -987654, 2147483647, -2147483647 - 1};
  for (int value : integers) {
    char own[20], printed[20];
    PDPrintInteger(own, value);
    snprintf(printed, sizeof printed, "%d", value);
    EXPECT_STREQ(printed, own);
  }
  const double values[] = {0,       1,        -1,         0.4,        -0.4,          0.5,      -0.5,   1.5,
                           2.5,     0.125,    1234.5678,  -1234.5678, 999999.9999,   0.001,    -0.001, 1e-9,
                           12.345,  0.995,    99.995,     1e9 - 1,    1e9,           -1e9,     3e12,   2.675,
                           -0.0,    1.0 / 3,  2.0 / 3,    -2.0 / 3,   123456789.987, 0.049999, 0.05,   7.000001};
  int own = 0;
  // The fixed seed makes every run test the same values, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition.
  uint32_t seed = 12345;
  auto check = [&](double value, int precision) {
    char mine[24], format[8], printed[400];
    snprintf(format, sizeof format, "%%.%df", precision);
    snprintf(printed, sizeof printed, format, value);
    // False means the function declines the value and leaves it to printf, so there is nothing to
    // compare. Only accepted values are counted.
    if (!PDPrintFixed(mine, value, precision)) return;
    ++own;
    EXPECT_STREQ(printed, mine) << value << " with " << precision << " decimals";
  };
  for (int precision = 0; precision <= 10; ++precision) {
    for (double value : values) check(value, precision);
    for (int i = 0; i < 2000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      // The cast comes before the subtraction because the remainder is unsigned and would wrap
      // below 3. The exponents run from -3 to 8, and the factor below lies from -0.5 up to 0.5, so
      // both signs occur.
      const double magnitude = pow(10.0, static_cast<int>(seed % 12) - 3);
      seed = seed * 1664525u + 1013904223u;
      check((static_cast<double>(seed) / 4294967296.0 - 0.5) * magnitude, precision);
    }
  }
  // Guards against a function that declines too much and so passes every comparison unseen. There
  // are 11 precisions with 2032 values each, 22352 attempts in all.
  EXPECT_GT(own, 10000);  // the usual numbers do not go to printf
  char mine[24];
  EXPECT_FALSE(PDPrintFixed(mine, NAN, 2));
  EXPECT_FALSE(PDPrintFixed(mine, INFINITY, 2));
  EXPECT_FALSE(PDPrintFixed(mine, 0.5, 0));  // a tie
  EXPECT_FALSE(PDPrintFixed(mine, -0.2, 0));  // printf's "-0"
}

// An exact half rounds away from zero, as the pages show it, whatever the C
// library's printf does with it; clear of a tie the digits are printf's.
TEST(PrintNumberFormat, HalvesRoundAwayFromZero) {
  // What counts is the stored binary value, not the decimal one in the source. 0.125 is an exact
  // tie and gives "0.13", while 2.675 is stored slightly below the tie and gives "2.67". 22.5
  // gives "23", where rounding halves to even would give "22". 4503599627370495.5 lies just below
  // 2^52, above which a double has no fraction. The "-0" from -0.2 is kept here; PDFormatNumber is
  // what removes such a minus.
  struct Case {
    double value;
    int precision;
    const char* expected;
  } cases[] = {
      {298.5, 0, "299"},        {920.5, 0, "921"},       {22.5, 0, "23"},         {0.5, 0, "1"},
      {2.5, 0, "3"},            {-0.5, 0, "-1"},         {-298.5, 0, "-299"},     {9.5, 0, "10"},
      {-99.5, 0, "-100"},       {0.25, 1, "0.3"},        {0.125, 2, "0.13"},      {-0.375, 2, "-0.38"},
      {19.95, 1, "19.9"},       {1.005, 2, "1.00"},      {2.675, 2, "2.67"},      {0.45, 1, "0.5"},
      {2147483647.5, 0, "2147483648"}, {4503599627370495.5, 0, "4503599627370496"},
      {1e20, 0, "100000000000000000000"}, {-0.2, 0, "-0"},  {0.0, 2, "0.00"},   {999999.9995, 3, "1000000.000"},
  };
  for (const Case& c : cases) {
    char out[400];
    PDPrintRounded(out, sizeof out, c.value, c.precision);
    EXPECT_STREQ(c.expected, out) << c.value << " with " << c.precision << " decimals";
  }
  uint32_t seed = 987;
  for (int precision = 0; precision <= 6; ++precision)
    for (int i = 0; i < 2000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const double magnitude = pow(10.0, static_cast<int>(seed % 10) - 2);
      seed = seed * 1664525u + 1013904223u;
      const double value = (static_cast<double>(seed) / 4294967296.0 - 0.5) * magnitude;
      char fast[24], rounded[400];
      // Both functions must agree wherever the fast one accepts a value, so a number does not
      // depend on which of them printed it. Declined values, ties among them, are covered by the
      // table above.
      if (!PDPrintFixed(fast, value, precision)) continue;
      PDPrintRounded(rounded, sizeof rounded, value, precision);
      EXPECT_STREQ(fast, rounded) << value << " with " << precision << " decimals";
    }
}

class PrintMarkup : public EngineSuite {
protected:
  void SetUp() override {
    EngineSuite::SetUp();
    // As at the start of a run: no print font set yet.
    memset(&g_PrintFont, 0, sizeof g_PrintFont);
  }
};

std::vector<std::string> g_errors;
// The hook is a plain function with no user value, so the errors go to a file-scope list. Other
// kinds of trace record are ignored.
void KeepErrors(int kind, const char*, int, const char* text) {
  if (kind == TRACE_KIND_ERROR) g_errors.push_back(text);
}

// One format with everything it must cause. A wrong format still has calls: those made before the
// bad code was reached. "@tA@1B" expects bold and "A" but no call that clears bold, because the
// error ends the printing there.
struct MarkupCase {
  const char* name;
  std::function<void(QIRTEXT)> print;
  std::vector<std::string> calls;  // the body text is "t"
  std::string error;               // the error trace, when the format is wrong
};

// Builds the trace line of a successful text call. The text is put in as it stands, so a control
// character must be given in the trace's escaped form, such as "\\t".
std::string Add(const char* text) { return std::string("PSTextAddText(t, \"") + text + "\") = 1"; }

// Each piece of plain text and each converted value makes its own call, so "a@@b%%c" makes five. A
// run of tabs is joined into one call, 10 for each tab, so two give 20.000. An unset or NaN number
// prints nothing but still takes its argument; otherwise the 7 that follows would be read wrongly.
TEST_F(PrintMarkup, FormatsMakeTheirEngineCalls) {
  const std::string bold = "PSTextSetStyle(t, 1) = 1", unbold = "PSTextClearStyle(t, 1) = 1";
  const double notSet = NENASTAVENO;
  const MarkupCase cases[] = {
      {"bold to the end", [](QIRTEXT t) { PDTextPrintf(t, "@tTělesa"); }, {bold, Add("Tělesa"), unbold}},
      {"bold closed by @n, then a line feed",
       [](QIRTEXT t) { PDTextPrintf(t, "@tPoznámka k zakázce:@n\n"); },
       {bold, Add("Poznámka k zakázce:"), unbold, "PSTextNewLine(t) = 1"}},
      {"doubled signs", [](QIRTEXT t) { PDTextPrintf(t, "a@@b%%c"); },
       {Add("a"), Add("@"), Add("b"), Add("%"), Add("c")}},
      {"a run of tabs", [](QIRTEXT t) { PDTextPrintf(t, "\t\tX\tY"); },
       {"PSTextTab(t, 20.000, 1) = 1", Add("X"), "PSTextTab(t, 10.000, 1) = 1", Add("Y")}},
      {"underline, superscript, subscript closed in order",
       [](QIRTEXT t) { PDTextPrintf(t, "@um@h2@n t@dw1"); },
       {"PSTextSetStyle(t, 4) = 1", Add("m"), "PSTextSuperscript(t) = 1", Add("2"), "PSTextNormalPosition(t) = 1",
        "PSTextClearStyle(t, 4) = 1", Add(" t"), "PSTextSubscript(t) = 1", Add("w1"),
        "PSTextNormalPosition(t) = 1"}},
      {"Symbol before any print font", [](QIRTEXT t) { PDTextPrintf(t, "@sa@nb"); },
       {"PSTextSetFont(t, \"Symbol\", 1, 0.000, 0) = 1", Add("a"), "PSTextSetFont(t, \"\", 0, 0.000, 0) = 1",
        Add("b")}},
      {"Symbol after a print font",
       [](QIRTEXT t) {
         // The font set here is remembered, so "@s" keeps its size 3.5 and its last value, and
         // "@n" returns to Arial. Without a remembered font, as in the case before, "@n" resets to
         // an empty name and zeros.
         PDSetTextFont(t, "Arial", 238, 3.5, 1);
         PDTextPrintf(t, "@sD@n");
       },
       {"PSTextSetFont(t, \"Arial\", 238, 3.500, 1) = 1", "PSTextSetFont(t, \"Symbol\", 1, 3.500, 1) = 1", Add("D"),
        "PSTextSetFont(t, \"Arial\", 238, 3.500, 1) = 1"}},
      {"numbers", [](QIRTEXT t) { PDTextPrintf(t, "%.3f|%.1f|%.2f|%.f|%d", 1234567.891, -1234.5, -0.004, -123.0, -42); },
       {Add("1 234 567,891"), Add("|"), Add("-1 234,5"), Add("|"), Add("0,00"), Add("|"), Add("-123"), Add("|"),
        Add("-42")}},
      {"plain %f", [](QIRTEXT t) { PDTextPrintf(t, "%f", 1234.5); }, {Add("1 234,500000")}},
      {"halves away from zero",
       [](QIRTEXT t) { PDTextPrintf(t, "%.0f|%.0f|%.1f|%.0f|%.0f", 298.5, 920.5, 0.25, -22.5, 1234567.5); },
       {Add("299"), Add("|"), Add("921"), Add("|"), Add("0,3"), Add("|"), Add("-23"), Add("|"), Add("1 234 568")}},
      {"not set and NaN print nothing but use their argument",
       [notSet](QIRTEXT t) { PDTextPrintf(t, "%.2f|%f|%d", notSet, nan(""), 7); }, {Add("|"), Add("|"), Add("7")}},
      {"data texts are not formats",
       [](QIRTEXT t) { PDTextPrintf(t, "%s!", "50 % @t sleva\t%d"); }, {Add("50 % @t sleva\\t%d"), Add("!")}},
      {"a null data text adds nothing", [](QIRTEXT t) { PDTextPrintf(t, "%s.", (const char*)nullptr); },
       {"PSTextAddText(t, null) = 1", Add(".")}},
      {"carriage return is plain text", [](QIRTEXT t) { PDTextPrintf(t, "a\rb"); }, {Add("a\\rb")}},
      {"width is a syntax error", [](QIRTEXT t) { PDTextPrintf(t, "A%5dB", 1); }, {Add("A")},
       "Chybná syntaxe (2): A%5dB"},
      {"unknown percent code", [](QIRTEXT t) { PDTextPrintf(t, "%x"); }, {}, "Chybná syntaxe (1): %x"},
      {"screen colour code", [](QIRTEXT t) { PDTextPrintf(t, "@tA@1B"); }, {bold, Add("A")},
       "Chybná syntaxe (4): @tA@1B"},
      {"lone percent sign at the end", [](QIRTEXT t) { PDTextPrintf(t, "ab%"); }, {Add("ab")},
       "Chybná syntaxe (3): ab%"},
      {"lone at-sign at the end", [](QIRTEXT t) { PDTextPrintf(t, "ab@"); }, {Add("ab")}, "Chybná syntaxe (3): ab@"},
      {"precision without f", [](QIRTEXT t) { PDTextPrintf(t, "%.2d", 1.0); }, {}, "Chybná syntaxe (2): %.2d"},
      {"point without digits or f", [](QIRTEXT t) { PDTextPrintf(t, "x%.q"); }, {Add("x")}, "Chybná syntaxe (3): x%.q"},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared again for each case, since a case that sets a print font would otherwise change what
    // "@s" and "@n" do in the cases after it.
    memset(&g_PrintFont, 0, sizeof g_PrintFont);
    TestDocument doc;
    g_errors.clear();
    // The hook is in place only while the format prints, so errors traced by the document's
    // creation or deletion do not get into the list. The previous hook is put back before anything
    // is checked.
    TraceRecordHook previous = SetTraceRecordHook(KeepErrors);
    c.print(doc.body);
    SetTraceRecordHook(previous);
    // The body's trace name differs from one document to the next, so it is replaced by "t" before
    // comparing. The document's constructor emptied the trace, which leaves only the calls of this
    // case.
    EXPECT_EQ(c.calls, EngineTrace::Get().TakeNamed(doc.bodyName, "t"));
    // The number in the error text is the zero-based position where reading stopped: in "A%5dB" it
    // is 2, the "5". For a lone sign at the end, as in "ab%", it is 3, the terminator. A case
    // without an error text must leave the list empty.
    EXPECT_EQ(c.error.empty() ? std::vector<std::string>() : std::vector<std::string>({c.error}), g_errors);
  }
}

TEST_F(PrintMarkup, ChapterCodesAddToTheContentsAndPrintTheNumber) {
  TestDocument doc;
  PDChapterList list(doc.document, 1);
  // Each chapter code takes three arguments: the list, the title and the level. "%k" adds "Skrytá"
  // without printing it, but the chapter still uses up number 1.1, so the next printed one is 1.2.
  PDTextPrintf(doc.body, "%o\n%k%o", &list, "Úvod", 0, &list, "Skrytá", 1, &list, "Rozpočet", 1);
  std::vector<std::string> calls = EngineTrace::Get().TakeNamed(doc.bodyName, "t");
  std::vector<std::string> visible;
  for (const std::string& call : calls)
    if (call.rfind("PSTextAddText", 0) == 0 || call.rfind("PSTextNewLine", 0) == 0) visible.push_back(call);
  EXPECT_EQ(std::vector<std::string>({Add("1 "), Add("Úvod"), "PSTextNewLine(t) = 1", Add("1.2 "), Add("Rozpočet")}),
            visible);
  ASSERT_EQ(3, list.GetCount());
  // The list is indexed from zero, so this is the hidden chapter, numbered although nothing of it
  // was printed.
  EXPECT_STREQ("1.1", list[1].numberText);
  int contents = 0;
  // The comparison adds 1 for each matching line. All three chapters must be in the contents, the
  // hidden one too.
  for (const std::string& call : calls) contents += call.rfind("PSAddItemToContent(", 0) == 0;
  EXPECT_EQ(3, contents);
}

TEST_F(PrintMarkup, CellPrintfWritesIntoTheCellsText) {
  TestDocument doc;
  QIRShape shape = {2, 3, 1, 0};
  QIRTABLE table = PSTextAddTable(doc.body, QIR_CELL_TABLE, &shape);
  // Takes the table's name from the trace and empties it in the same step, so the calls counted
  // below are only those of PDCellPrintf.
  std::string tableName = TraceName(EngineTrace::Get().Take());
  PDCellPrintf(table, 1, 1, 0, "@t%s", "Cena");
  std::vector<std::string> calls = EngineTrace::Get().TakeNamed(tableName, "table");
  ASSERT_EQ(4u, calls.size());
  // Only the start of the line is compared, because the cell text's own name follows and its
  // number is not fixed. The next line reads that name for the remaining comparisons.
  EXPECT_EQ(0u, calls[0].find("PSTableGetCell(table, 1, 1, 0, 1, null) = text"));
  std::string cell = TraceName({calls[0]});
  EXPECT_EQ("PSTextSetStyle(" + cell + ", 1) = 1", calls[1]);
  EXPECT_EQ("PSTextAddText(" + cell + ", \"Cena\") = 1", calls[2]);
  EXPECT_EQ("PSTextClearStyle(" + cell + ", 1) = 1", calls[3]);
}

// The texts and their styles as the engine writes them: plain text here,
// the PDF read by poppler in check_output.py.
TEST_F(PrintMarkup, WrittenDocumentShowsTheTextsAndStyles) {
  TestDocument doc;
  PDSetTextFont(doc.body, "Arial", 238, 4.0, 1);
  PDTextPrintf(doc.body, "@tRozpočet těles@n\n");
  PDTextPrintf(doc.body, "Výkon:\t%.1f W\n", 12345.67);
  // Plain text has no raised or lowered characters, so the marked parts run on in the line:
  // "m@h2@n" is read back as "m2" and "t@dw1@n" as "tw1".
  PDTextPrintf(doc.body, "Plocha 2 m@h2@n, t@dw1@n = %.f °C\n", 75.0);
  PDTextPrintf(doc.body, "Úhel @sa@n = %d\n", 30);
  // The percent sign and "@t" arrive through "%s", so they must appear literally in the output and
  // not start bold.
  PDTextPrintf(doc.body, "@uPoznámka:@n %s\n", "sleva 5 % @t");
  // A failed write ends the test here, since there would be no new file to read back.
  ASSERT_EQ(1, PSWriteTextA(doc.document, OutputPath("markup.txt").c_str(), 1250, 0));
  std::string text = ReadText(OutputPath("markup.txt"));
  for (const char* expected : {"Rozpočet těles", "12 345,7 W", "Plocha 2 m2, tw1 = 75 °C", "Poznámka: sleva 5 % @t"})
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
  ASSERT_EQ(1, PSWritePDFA(doc.document, OutputPath("markup.pdf").c_str(), nullptr));
}

}  // namespace
