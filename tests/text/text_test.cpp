/*
 * Checks the string, path, rounding and formatting helpers, mostly by running rows of input and
 * expected output through one loop per function. Buffers are filled with X or "junk" before a
 * call, so a byte that a helper wrongly writes or leaves shows up. Expected lengths and offsets
 * count one byte per Czech letter, so the literals must stay in a single-byte code page. StrFormat
 * and StrPrintf depend on the regional settings for their decimal comma. The limit that ends the
 * process is tested in a child process, since the call does not come back.
 */
#include "pstring.h"
#include "strutil.h"

#include <afx.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>

#include <string>

#include "tracetest.h"

// --- NUL-terminated text functions

TEST(PStrNCpy, CopiesBoundedAndTerminated) {
  // The size counts the terminator: with 4, "abcdef" gives three characters and a NUL. With zero
  // or less nothing is written, not even the NUL.
  struct Row { const char* source; int size; const char* expected; };
  // The destination starts as "XXXXXXXX"; expected is the whole buffer after.
  const Row rows[] = {
      {"abcdef", 4, "abc\0XXXX"},
      {"abcdef", 1, "\0XXXXXXX"},
      {"abcdef", 0, "XXXXXXXX"},
      {"abcdef", -5, "XXXXXXXX"},
      {"ab", 8, "ab\0XXXXX"},  // stops at the source's end
      {"abcdefg", 8, "abcdefg\0"},
      {"", 8, "\0XXXXXXX"},
  };
  for (const Row& row : rows) {
    char buffer[9] = "XXXXXXXX";
    EXPECT_EQ(buffer, pstrncpy(buffer, row.source, row.size));
    // Compared as eight raw bytes, because a C string comparison would stop at the NUL. The X's
    // after it prove that the rest is not padded with zeros, as strncpy would do.
    EXPECT_EQ(std::string(row.expected, 8), std::string(buffer, 8))
        << row.source << " size " << row.size;
  }
}

TEST(PStrLen, MeasuresAndAcceptsNull) {
  EXPECT_EQ(0, pstrlen(nullptr));
  EXPECT_EQ(0, pstrlen(""));
  // Seven only with one byte per letter; in UTF-8 the ý and č would take two bytes each and make
  // it nine.
  EXPECT_EQ(7, pstrlen("Výpočet"));
  EXPECT_EQ(0, pwcslen(nullptr));
  EXPECT_EQ(0, pwcslen(L""));
  EXPECT_EQ(4, pwcslen(L"kůň!"));

  char buffer[16];
  EXPECT_EQ(buffer, pstrcpy(buffer, "Tep"));
  EXPECT_EQ(buffer, pstrcat(buffer, "lo"));
  EXPECT_STREQ("Teplo", buffer);
}

// --- Rounding

TEST(RoundToInt, RoundsHalvesAwayFromZeroAndClamps) {
  // The row 2.5 to 3 tells rounding away from zero from rounding to even, which would give 2. Near
  // the limits, 2147483646.5 still rounds normally to 2147483647, while values beyond the int
  // range, infinities included, stick at the nearest limit. NaN has no nearest limit and is
  // expected as INT_MIN.
  struct Row { double value; int expected; };
  const Row rows[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.49999, 0},
      {-0.49999, 0},
      {0.5, 1},
      {-0.5, -1},
      {1.5, 2},
      {-1.5, -2},
      {2.5, 3},
      {-2.5, -3},
      {178.64, 179},
      {-178.64, -179},
      {2147483646.4, 2147483646},
      {2147483646.5, 2147483647},
      {2147483647.0, INT_MAX},
      {3e9, INT_MAX},
      {HUGE_VAL, INT_MAX},
      {-2147483647.4, -2147483647},
      {-2147483647.5, INT_MIN},
      {-2147483648.0, INT_MIN},
      {-3e9, INT_MIN},
      {-HUGE_VAL, INT_MIN},
      {-1.501e38, INT_MIN},  // "not set"
      {NAN, INT_MIN},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.expected, RoundToInt(row.value)) << "value " << row.value;
}

// --- Fields of delimited texts

TEST(GetToken, SplitsAtSingleDelimiters) {
  // n counts from 1 and position is the byte offset where the field starts. Only the position
  // tells an empty field from a missing one, as both give an empty text: field 2 of "a;;b" is at
  // 2, field 4 is -1. In "Tělesa,Ventil;Kč" the comma is byte 6, so field 2 starts at 7.
  struct Row { int n; const char* text; const char* delimiters; int position; const char* field; };
  const Row rows[] = {
      {1, "a;;b", ";", 0, "a"},
      {2, "a;;b", ";", 2, ""},
      {3, "a;;b", ";", 3, "b"},
      {4, "a;;b", ";", -1, ""},
      {0, "a;;b", ";", -1, ""},
      {-1, "a;;b", ";", -1, ""},
      {1, ";b", ";", 0, ""},
      {2, ";b", ";", 1, "b"},
      {2, "a;", ";", 2, ""},  // a trailing delimiter ends with an empty field
      {3, "a;", ";", -1, ""},
      {1, "", ";", 0, ""},  // an empty text has one empty field
      {2, "", ";", -1, ""},
      {1, "abc", ";", 0, "abc"},
      {2, "Tělesa,Ventil;Kč", ",;", 7, "Ventil"},
      {3, "Tělesa,Ventil;Kč", ",;", 14, "Kč"},
      {2, "a b\tc", " \t", 2, "b"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.position, GetTokenPos(row.n, row.text, row.delimiters))
        << row.n << " in " << row.text;
    // Starts as "junk" so that a missing field is seen to empty the destination rather than leave
    // it untouched.
    char field[32] = "junk";
    EXPECT_EQ(field, GetToken(row.n, row.text, row.delimiters, field, sizeof(field)));
    EXPECT_STREQ(row.field, field) << row.n << " in " << row.text;
    char fromString[32] = "junk";
    // The variant taking a CString must agree with the pointer one on the same rows.
    GetTokenFromString(row.n, CString(row.text), row.delimiters, fromString, sizeof(fromString));
    EXPECT_STREQ(row.field, fromString) << row.n << " in " << row.text;
  }
}

TEST(GetToken, KeepsToTheDestinationSizeAndMayWorkInPlace) {
  char field[8] = "XXXXXXX";
  // Field 2 is "cdefgh", but size 4 leaves room for "cde" and the NUL. The X's behind it must
  // survive.
  GetToken(2, "ab;cdefgh;i", ";", field, 4);
  EXPECT_EQ(std::string("cde\0XXX", 7), std::string(field, 7));
  GetToken(2, "ab;cdefgh;i", ";", field, 1);
  EXPECT_STREQ("", field);
  strcpy(field, "XXX");
  GetToken(1, "ab", ";", field, 0);  // nothing written
  EXPECT_STREQ("XXX", field);

  // Source and destination are the same array: "dvě" moves from offset 6 to the front, over text
  // that the function has already passed.
  char text[] = "jedna;dvě;tři";
  GetToken(2, text, ";", text, sizeof(text));
  EXPECT_STREQ("dvě", text);
}

// --- Path pieces and trimming

namespace {

// The signature shared by the path and trimming functions, source first and destination second,
// which lets one loop run them through a table. They return the destination.
typedef char* (*PathPiece)(const char*, char*);

// The name is repeated as text because a function pointer says nothing useful in a failure
// message.
struct PathRow { PathPiece piece; const char* name; const char* path; const char* expected; };

}  // namespace

TEST(PathPieces, CutPathsAtBackslashesAndColons) {
  const PathRow rows[] = {
      {AddBackslash, "AddBackslash", "C:", "C:"},
      {AddBackslash, "AddBackslash", "C:\\dir", "C:\\dir\\"},
      {AddBackslash, "AddBackslash", "C:\\dir\\", "C:\\dir\\"},
      {AddBackslash, "AddBackslash", "", ""},
      {AddBackslash, "AddBackslash", "dir", "dir\\"},
      {GetFileExtension, "GetFileExtension", "C:\\a\\b.c.d", "d"},
      {GetFileExtension, "GetFileExtension", "C:\\a.b\\c", "b\\c"},  // the last dot anywhere
      {GetFileExtension, "GetFileExtension", "C:\\a\\b", ""},
      {GetFileExtension, "GetFileExtension", "b.", ""},
      {GetFileNamePart, "GetFileNamePart", "C:\\a\\b.txt", "b.txt"},
      {GetFileNamePart, "GetFileNamePart", "C:b.txt", "b.txt"},
      {GetFileNamePart, "GetFileNamePart", "b.txt", "b.txt"},
      {GetFileNamePart, "GetFileNamePart", "C:\\a\\", ""},
      {GetFileNameWithoutExt, "GetFileNameWithoutExt", "C:\\a\\b.c.d", "b"},
      {GetFileNameWithoutExt, "GetFileNameWithoutExt", "C:\\a.b\\c", "c"},
      {GetFileNameWithoutExt, "GetFileNameWithoutExt", "Zakázka", "Zakázka"},
      {GetFileNameWithoutExt, "GetFileNameWithoutExt", "C:\\.kvx", ""},
      {GetDirectoryPart, "GetDirectoryPart", "C:\\a\\b.txt", "C:\\a"},
      {GetDirectoryPart, "GetDirectoryPart", "\\b.txt", "\\"},
      {GetDirectoryPart, "GetDirectoryPart", "C:\\b.txt", "C:"},
      {GetDirectoryPart, "GetDirectoryPart", "C:b.txt", "C"},
      {GetDirectoryPart, "GetDirectoryPart", "C:\\a\\", "C:\\a"},
      {GetDirectoryPart, "GetDirectoryPart", "b.txt", ""},  // no separator: no directory
      {TrimLeftSpaces, "TrimLeftSpaces", " \t\x01 a b \r\n", "a b \r\n"},
      {TrimRightSpaces, "TrimRightSpaces", " \t a b \r\n\x1F", " \t a b"},
      {TrimSpaces, "TrimSpaces", " \t a b \r\n", "a b"},
      {TrimSpaces, "TrimSpaces", " \t\r\n ", ""},
      {TrimSpaces, "TrimSpaces", "", ""},
      // Bytes above 127 are no spaces (a signed compare would take them).
      {TrimSpaces, "TrimSpaces", "\xA0" "č \xA0", "\xA0" "č \xA0"},
  };
  for (const PathRow& row : rows) {
    char destination[64] = "junk";
    EXPECT_EQ(destination, row.piece(row.path, destination));
    EXPECT_STREQ(row.expected, destination) << row.name << "(" << row.path << ")";
    // The second run gives the same pointer as source and destination, so a function that writes
    // before it has finished reading would fail here. The array needs room for the path, an added
    // backslash and the NUL.
    char inPlace[64];
    strcpy(inPlace, row.path);
    row.piece(inPlace, inPlace);
    EXPECT_STREQ(row.expected, inPlace) << row.name << "(" << row.path << ") in place";
  }
}

TEST(PathPieces, DirectoryPartTwiceGivesTheProgramsParent) {
  char path[] = "C:\\Programy\\Kalden\\KaldenVELUNA.exe";
  // Works because the function returns its destination and accepts it as source: the inner call
  // cuts the file name, the outer one the last folder.
  GetDirectoryPart(GetDirectoryPart(path, path), path);
  EXPECT_STREQ("C:\\Programy", path);
}

TEST(PathPieces, AddBackslashToStringAndReplaceChar) {
  // The same rule as AddBackslash: an empty path, a bare drive "C:" and a path already ending in a
  // backslash stay as they are.
  const char* rows[][2] = {{"", ""}, {"C:", "C:"}, {"C:\\a", "C:\\a\\"}, {"C:\\a\\", "C:\\a\\"}};
  for (auto& row : rows) {
    CString path(row[0]);
    AddBackslashToString(path);
    EXPECT_STREQ(row[1], path) << row[0];
  }
  char text[] = "a/b/c";
  ReplaceChar(text, '/', '\\');
  EXPECT_STREQ("a\\b\\c", text);
}

TEST(IsAllAlpha, AcceptsOnlyAsciiLetters) {
  struct Row { const char* text; bool expected; };
  // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII, so they catch a range that is one too
  // wide. An empty text counts as false.
  const Row rows[] = {{"", false},   {"abcXYZ", true}, {"A", true},   {"ab1", false},
                      {"a b", false}, {"č", false},     {"Ab@", false}, {"[", false}};
  for (const Row& row : rows) EXPECT_EQ(row.expected, IsAllAlpha(row.text)) << row.text;
}

// --- Comparison and copies

TEST(StrICmp, ComparesThroughTheLowerCaseTable) {
  // The result is compared exactly, so it must be -1, 0 or 1 and not just have the right sign.
  struct Row { const char* a; const char* b; int expected; };
  const Row rows[] = {
      {"", "", 0},
      {"abc", "ABC", 0},
      {"Čaj", "čAJ", 0},
      {"ŘEŠENÍ", "řešení", 0},
      {"ŽLUŤOUČKÝ KŮŇ", "žluťoučký kůň", 0},
      {"abc", "ABD", -1},
      {"ABD", "abc", 1},
      {"ab", "abc", -1},  // a prefix is smaller
      {"abc", "AB", 1},
      {"_", "A", -1},     // '_' against 'a', not 'A'
      {"č", "z", 1},      // unsigned: 0xE8 above 'z'
      {"ž", "Z", 1},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.expected, StrICmp(row.a, row.b)) << row.a << " / " << row.b;
}

TEST(StrDup, CopiesIntoANewHeapBlock) {
  // Null gives null, whereas an empty text below gives a real block holding just the terminator.
  EXPECT_EQ(nullptr, StrDup(nullptr));
  const char text[] = "Výpočet těles";
  char* copy = StrDup(text);
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(text, copy);
  EXPECT_STREQ(text, copy);
  // The caller owns the copy and releases it with free, so StrDup must take it from the C heap,
  // not from new.
  free(copy);
  char* empty = StrDup("");
  ASSERT_NE(nullptr, empty);
  EXPECT_STREQ("", empty);
  free(empty);
}

// --- Formatting. The runner gives the Czech regional settings: decimal comma.

TEST(StrFormat, UsesTheUsersDecimalSeparatorAndMsvcrtForms) {
  CString text("old");
  // The 25 is 4 + 11 + 1 + 3 + 2 characters and four bars. The exponent has three digits and 2.5
  // rounds to 3, where other C runtimes print E+02 and 2.
  EXPECT_EQ(25, StrFormat(text, "%.2f|%.4E|%.0f|%d|%s", 3.25, 178.64, 2.5, -12, "Kč"));
  EXPECT_STREQ("3,25|1,7864E+002|3|-12|Kč", text);
  EXPECT_EQ(25, text.GetLength());
  EXPECT_EQ(0, StrFormat(text, ""));
  EXPECT_STREQ("", text);
}

TEST(StrFormat, GrowsItsBufferInStepsOf4096) {
  // Around the first step (a text of exactly 4096 characters needs the
  // second), the 5000-character case, and the largest size tried.
  for (int length : {4095, 4096, 5000, 8191, 8192, 999423}) {
    // The different last character reveals a text cut or shifted by one, which a run of equal
    // letters would hide. The largest length, 999423, fills 244 steps of 4096 together with its
    // NUL.
    std::string long_text(length, 'x');
    long_text[length - 1] = 'y';
    CString text;
    EXPECT_EQ(length, StrFormat(text, "%s", long_text.c_str())) << length;
    EXPECT_EQ(length, text.GetLength()) << length;
    EXPECT_EQ(long_text, static_cast<const char*>(text)) << length;
  }
}

// Disabled because it ends its process; the test below starts it by name in a child. The text is
// one character longer than the largest that fits.
TEST(StrFormatFatal, DISABLED_TooLongText) {
  std::string too_long(999424, 'x');
  CString text;
  FatalChild::Install();
  StrFormat(text, "%s", too_long.c_str());
  FatalChild::Note("returned");
}

TEST(StrFormatFatal, TooLongTextEndsTheProcessAfterTheBox) {
  const char message[] = "Prilis velky buffer, pravdepodobne jde o chybu.";
  FatalChild::Result child = FatalChild::Run("StrFormatFatal", "DISABLED_TooLongText");
  EXPECT_EQ(FatalChild::kFatalExitCode, child.code);
  EXPECT_NE(std::string::npos, child.log.find(FatalChild::FatalRecordAndBox(message)))
      << child.log;
  EXPECT_NE(std::string::npos, child.log.find(std::string("Message: ") + message)) << child.log;
  // The child notes "returned" after the call, so its absence proves that StrFormat itself ended
  // the process.
  EXPECT_EQ(std::string::npos, child.log.find("returned")) << child.log;
}

TEST(StrPrintf, AnswersMinusOneWhenTheTextDoesNotFit) {
  char buffer[8] = "XXXXXXX";
  EXPECT_EQ(4, StrPrintf(buffer, sizeof(buffer), "%.2f", 1.5));
  EXPECT_STREQ("1,50", buffer);
  // Seven characters and the NUL fill the eight bytes exactly, the longest text that fits.
  EXPECT_EQ(7, StrPrintf(buffer, sizeof(buffer), "%s", "1234567"));
  EXPECT_STREQ("1234567", buffer);
  // Exactly the buffer's size: msvcrt would leave it unterminated.
  EXPECT_EQ(-1, StrPrintf(buffer, sizeof(buffer), "%s", "12345678"));
  EXPECT_STREQ("1234567", buffer);
  EXPECT_EQ(-1, StrPrintf(buffer, sizeof(buffer), "%s", "123456789abc"));
  EXPECT_STREQ("1234567", buffer);
  strcpy(buffer, "keep");
  // With size 0 there is no room even for a NUL, so the buffer must keep its old text.
  EXPECT_EQ(-1, StrPrintf(buffer, 0, "%d", 1));
  EXPECT_STREQ("keep", buffer);
}

TEST(StrAppendFormat, AppendsWithTheDefaultLocale) {
  CString text("Q = ");
  // Unlike StrFormat it prints a decimal point whatever the regional settings. 1234.25 is an exact
  // half at one decimal and goes up to 1234.3.
  StrAppendFormat(text, "%.1f W, %.0f", 1234.25, 2.5);
  EXPECT_STREQ("Q = 1234.3 W, 3", text);
}
