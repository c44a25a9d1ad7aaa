// The text operations the catalogue library adds to the in-house library.
#include <gtest/gtest.h>
#include <math.h>

#include <afx.h>

#include "TextNumbers.h"
#include "strutil.h"

namespace {

TEST(TextNumbers, StrToDoubleReadsCommasBlanksAndReportsLeftovers) {
  struct Row { const char* text; double value; int complete; const char* after; };
  const Row rows[] = {
      {"1,5", 1.5, 1, "1.5"},      {"  2", 2.0, 1, "  2"},     {"2 ", 2.0, 0, "2 "},
      {"-3,25x", -3.25, 0, "-3.25x"}, {"1,2,3", 1.2, 0, "1.2.3"}, {"1,5e2", 150.0, 1, "1.5e2"},
      {"abc", 0.0, 0, "abc"},      {"   ", 0.0, 0, "   "},     {"0", 0.0, 1, "0"},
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
