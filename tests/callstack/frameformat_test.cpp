// The frame formatters against the C library it stands in for: texts copied a
// word at a time must give the same characters and the same answer at every
// alignment and near the limit, and never read past the format's end.
#include <gtest/gtest.h>

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "CallStack.h"
#include "FrameFormat.h"
#include "testsupport.h"

namespace {

int Ours(char* out, int limit, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = FormatFrameText(out, limit, format, args);
  va_end(args);
  return n;
}

int Library(char* out, int limit, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vsnprintf(out, limit, format, args);
  va_end(args);
  return n;
}

// A text of n letters, with "%d" and "%s" at the given places (or none).
std::string Format(int n, int percentAt) {
  std::string text;
  for (int i = 0; i < n; i++) text += static_cast<char>('a' + i % 26);
  if (percentAt >= 0 && percentAt <= n) text.insert(percentAt, "%d-%s");
  return text;
}

TEST(FrameFormat, SameAsTheLibraryAtEveryAlignmentAndNearTheLimit) {
  const int limit = CALL_STACK_MAX_TEXT;
  const int lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 24, 31, 490, 491, 492, 493, 494, 498, 499, 500, 501, 502, 509};
  const int places[] = {-1, 0, 3, 8, 13, 490};
  alignas(8) char source[1100];
  for (int length : lengths)
    for (int place : places)
      for (int offset = 0; offset < 8; offset++) {
        const std::string text = Format(length, place);
        memcpy(source + offset, text.c_str(), text.size() + 1);
        const char* format = source + offset;
        char ours[CALL_STACK_MAX_TEXT + 8], library[CALL_STACK_MAX_TEXT + 8];
        memset(ours, '#', sizeof ours);
        memset(library, '#', sizeof library);
        const int n = Ours(ours, limit, format, -12, "xy");
        ASSERT_EQ(Library(library, limit, format, -12, "xy"), n)
            << "length " << length << ", %% at " << place << ", offset " << offset;
        if (n >= 0) {
          EXPECT_EQ(std::string(library, n), std::string(ours, n)) << "length " << length << ", offset " << offset;
        }
        EXPECT_EQ(std::string(8, '#'), std::string(ours + limit, 8)) << "wrote past the limit";
        // The literal path answers only for a whole text without conversions.
        char literal[CALL_STACK_MAX_TEXT + 8];
        const int whole = FormatFrameLiteral(literal, limit, format);
        if (text.find('%') != std::string::npos || n < 0) {
          EXPECT_EQ(kFrameFormatOther, whole) << "length " << length << ", offset " << offset;
        } else {
          ASSERT_EQ(n, whole) << "length " << length << ", offset " << offset;
          EXPECT_EQ(std::string(library, n), std::string(literal, n));
        }
      }
}

// Formats that end on the last bytes of a page followed by no access.
TEST(FrameFormat, ReadsNothingBeyondTheFormatsEnd) {
  testsupport::GuardedPage guarded;
  ASSERT_TRUE(guarded.Ready());
  for (int length = 1; length <= 20; length++) {
    const std::string text = Format(length - 1, -1) + ")";
    char* format = guarded.End() - text.size() - 1;
    memcpy(format, text.c_str(), text.size() + 1);
    char out[CALL_STACK_MAX_TEXT];
    ASSERT_EQ(static_cast<int>(text.size()), Ours(out, CALL_STACK_MAX_TEXT, format)) << length;
    EXPECT_EQ(text, std::string(out, text.size()));
    ASSERT_EQ(static_cast<int>(text.size()), FormatFrameLiteral(out, CALL_STACK_MAX_TEXT, format)) << length;
  }
}

}  // namespace
