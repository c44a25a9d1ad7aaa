// The text operations the catalogue library adds to the in-house library.
#include <gtest/gtest.h>
#include <math.h>

#include <afx.h>

#include <string>

#include "TextNumbers.h"
#include "fptraps.h"
#include "numbertexts.h"
#include "strutil.h"

namespace {

// The whole text or nothing: a text with anything after its number is not
// set, as one without a number.
TEST(TextNumbers, StrToDoubleReadsTheWholeTextWithCommasAndBlanks) {
  struct Row { const char* text; double value; int complete; const char* after; };
  const Row rows[] = {
      {"1,5", 1.5, 1, "1.5"},        {"  2", 2.0, 1, "  2"},           {"2 ", 2.0, 1, "2 "},
      {"-3,25x", -1.501e38, 0, "-3.25x"}, {"1,2,3", -1.501e38, 0, "1.2.3"}, {"1,5e2", 150.0, 1, "1.5e2"},
      {"abc", -1.501e38, 0, "abc"},  {"   ", -1.501e38, 1, "   "},     {"0", 0.0, 1, "0"},
      {"1 000,5", 1000.5, 1, "1 000.5"},
  };
  for (const Row& row : rows) {
    CString text = row.text;
    int complete = 7;
    EXPECT_DOUBLE_EQ(row.value, StrToDouble(text, &complete)) << row.text;
    EXPECT_EQ(row.complete, complete) << row.text;
    EXPECT_STREQ(row.after, text) << row.text;
  }
}

TEST(TextNumbers, StrToDoubleOfAnEmptyTextIsNotSet) {
  CString text;
  int complete = 0;
  EXPECT_EQ(-1.501e38, StrToDouble(text, &complete));
  EXPECT_EQ(1, complete);
  // The flag is optional.
  CString number = "4,25";
  EXPECT_DOUBLE_EQ(4.25, StrToDouble(number, nullptr));
  EXPECT_EQ(-1.501e38, StrToDouble(text, nullptr));
}

class NumberTexts : public testsupport::FpTrapy {};

// Under the program's traps, a text whose value is subnormal, underflows to
// 0 or overflows is out of range, never a trap nor a silent 0 or infinity;
// sound texts read as they always have.
TEST_F(NumberTexts, OutOfRangeTextsAreToldAndSoundOnesRead) {
  for (const std::string& t : testsupport::NumberTextsOutOfRange()) {
    CString text = t.c_str();
    int complete = 7;
    EXPECT_EQ(-1.501e38, StrToDouble(text, &complete)) << t;
    EXPECT_EQ(0, complete) << t;
    double value = 7.0;
    EXPECT_EQ(NUMBER_OUT_OF_RANGE, ReadNumber(t.c_str(), &value)) << t;
    EXPECT_EQ(7.0, value) << t;
  }
  struct Row { const char* text; double value; };
  const Row sound[] = {
      {"1,5", 1.5},      {"-3.25", -3.25}, {"1e300", 1e300},  {"-1e-300", -1e-300}, {"0", 0.0},
      {"0,000", 0.0},    {"0e-400", 0.0},  {"12.5e2", 1250},  {"2.2250738585072014e-300", 2.2250738585072014e-300},
      {"0.1", 0.1},      {" 7,", 7.0},     {",5", 0.5},       {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const Row& row : sound) {
    CString text = row.text;
    int complete = 0;
    EXPECT_EQ(row.value, StrToDouble(text, &complete)) << row.text;
    EXPECT_EQ(1, complete) << row.text;
  }
}

// Where a number ends, what is none, and the sign of a zero.
TEST_F(NumberTexts, ReadNumberTellsTheEndAndTextsWithoutANumber) {
  struct Row { const char* text; NumberRead read; int end; double value; };
  const Row rows[] = {
      {"  12,5;x", NUMBER_READ, 6, 12.5}, {"1e5x", NUMBER_READ, 3, 1e5},     {"1e", NUMBER_READ, 1, 1.0},
      {"1e+", NUMBER_READ, 1, 1.0},       {"2E-2", NUMBER_READ, 4, 0.02},   {"-,5", NUMBER_READ, 3, -0.5},
      {"1,2,3", NUMBER_READ, 3, 1.2},     {"1e-310;", NUMBER_OUT_OF_RANGE, 6, 0}, {"", NUMBER_NONE, 0, 0},
      {"abc", NUMBER_NONE, 0, 0},         {",", NUMBER_NONE, 0, 0},         {"-", NUMBER_NONE, 0, 0},
      {"inf", NUMBER_NONE, 0, 0},         {"nan", NUMBER_NONE, 0, 0},       {" e5", NUMBER_NONE, 0, 0},
  };
  for (const Row& row : rows) {
    double value = 7.0;
    const char* end = nullptr;
    EXPECT_EQ(row.read, ReadNumber(row.text, &value, &end)) << row.text;
    EXPECT_EQ(row.end, end - row.text) << row.text;
    EXPECT_EQ(row.read == NUMBER_READ ? row.value : 7.0, value) << row.text;
  }
  double zero = 7.0;
  ASSERT_EQ(NUMBER_READ, ReadNumber("-0,0", &zero));
  EXPECT_TRUE(signbit(zero));
}

// Every typed number's reader: the table of the texts a designer types or
// pastes, as a real and as a whole number, under the program's traps.
TEST_F(NumberTexts, TypedNumbersAreReadWholeOrNotAtAll) {
  for (const testsupport::TypedNumberText& row : testsupport::TypedNumberTexts()) {
    SCOPED_TRACE("\"" + row.text.substr(0, 20) + "\"");
    double real = 7.0;
    const NumberRead read = ReadTypedNumber(row.text.c_str(), &real);
    EXPECT_EQ(row.real, read == NUMBER_READ);
    EXPECT_EQ(row.real ? row.value : 7.0, real);
    EXPECT_FALSE(signbit(real));
    int whole = 7;
    EXPECT_EQ(row.whole, ReadTypedInt(row.text.c_str(), &whole) == NUMBER_READ);
    EXPECT_EQ(row.whole ? static_cast<int>(row.value) : 7, whole);
  }
  // Why a text is refused, and a text of blanks alone.
  struct Row { const char* text; NumberRead real, whole; };
  const Row rows[] = {
      {"", NUMBER_EMPTY, NUMBER_EMPTY},          {" \xA0\t", NUMBER_EMPTY, NUMBER_EMPTY},
      {"12-5", NUMBER_NONE, NUMBER_NONE},        {"1e-310", NUMBER_OUT_OF_RANGE, NUMBER_OUT_OF_RANGE},
      {"1e400x", NUMBER_NONE, NUMBER_NONE},      {"2,5", NUMBER_READ, NUMBER_NONE},
      {"2147483648", NUMBER_READ, NUMBER_OUT_OF_RANGE}, {"-2147483648", NUMBER_READ, NUMBER_READ},
      {"1  000", NUMBER_NONE, NUMBER_NONE},      {"1234 567", NUMBER_NONE, NUMBER_NONE},
      {"- 5", NUMBER_NONE, NUMBER_NONE},         {"1 000 00", NUMBER_NONE, NUMBER_NONE},
      {",5 000", NUMBER_NONE, NUMBER_NONE},      {"\xA0" "12\xA0", NUMBER_READ, NUMBER_READ},
  };
  for (const Row& row : rows) {
    double real = 0;
    int whole = 0;
    EXPECT_EQ(row.real, ReadTypedNumber(row.text, &real)) << '"' << row.text << '"';
    EXPECT_EQ(row.whole, ReadTypedInt(row.text, &whole)) << '"' << row.text << '"';
  }
}

TEST(TextNumbers, CountChar) {
  struct Row { const char* text; char ch; int count; };
  const Row rows[] = {{"", '*', 0}, {"a*b*c", '*', 2}, {"***", '*', 3}, {"abc", '*', 0}, {"Kč Kč", 'K', 2}};
  for (const Row& row : rows) EXPECT_EQ(row.count, CountChar(CString(row.text), row.ch)) << row.text;
}

TEST(TextNumbers, FieldsOfCStrings) {
  struct Row { const char* text; int n; int position; const char* field; };
  const Row rows[] = {{"VELUNA*Data*mail", 2, 7, "Data"}, {"a**c", 2, 2, ""}, {"a**c", 3, 3, "c"},
                      {"a*b", 3, -1, ""},                  {"", 1, 0, ""},     {"abc", 0, -1, ""}};
  for (const Row& row : rows) {
    const CString text = row.text;
    char field[8] = "old";
    EXPECT_EQ(row.position, GetTokenPos(row.n, text, "*")) << row.text << " " << row.n;
    EXPECT_STREQ(row.field, GetTokenFromString(row.n, text, "*", field, sizeof(field))) << row.text << " " << row.n;
  }
}

}  // namespace
