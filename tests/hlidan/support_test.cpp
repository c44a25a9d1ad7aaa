// String-table texts, text functions and the handler for failed allocations.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>

#include "Support.h"
#include "hlidan_support.h"
#include "resource.h"
#include "testsupport.h"

using hlidantest::BoxRecorder;

TEST(MonitorTexts, LoadsEntriesAndReportsMissingOnes) {
  EXPECT_STREQ("Monitor programů ZELMORA", LoadStr(IDS_CAPTION));
  EXPECT_STREQ("Načtení %s selhalo.", LoadStr(IDS_LOAD_FAILED));
  EXPECT_STREQ("ERROR LOADING STRING", LoadStr(13999));
}

TEST(MonitorTexts, RingKeepsRecentTextsAndReusesOldSpace) {
  const char* first = LoadStr(IDS_CAPTION);
  const std::string copy = first;
  const char* text = LoadStr(IDS_REALLY_NOT_SEND);
  const size_t step = strlen(text) + 1;
  // A caption and a text taken for one box stay valid together.
  EXPECT_EQ(copy, first);
  size_t loaded = step;
  while (loaded + step < 9700) {
    LoadStr(IDS_REALLY_NOT_SEND);
    loaded += step;
  }
  EXPECT_EQ(copy, first) << "overwritten after only " << loaded << " bytes";
  for (int i = 0; i < 3; ++i) LoadStr(IDS_REALLY_NOT_SEND);
  EXPECT_NE(copy, std::string(first));
  // A text that would not fit at the end of the ring comes out whole.
  for (int i = 0; i < 80; ++i) EXPECT_STREQ(copy.c_str(), LoadStr(IDS_CAPTION));
}

TEST(MonitorTexts, TextFunctions) {
  char buffer[8];
  struct {
    const char* source;
    int size;
    const char* expected;
  } rows[] = {{"abcdef", 4, "abc"}, {"ab", 4, "ab"}, {"abc", 1, ""}, {"", 4, ""}};
  for (const auto& row : rows) {
    strcpy(buffer, "XXXXXXX");
    EXPECT_STREQ(row.expected, StrCopyN(buffer, row.source, row.size)) << row.source << " / " << row.size;
  }
  strcpy(buffer, "keep");
  StrCopyN(buffer, "new", 0);
  EXPECT_STREQ("keep", buffer);
  StrCopyN(buffer, "new", -3);
  EXPECT_STREQ("keep", buffer);
  EXPECT_EQ(0, StrLength(nullptr));
  EXPECT_EQ(4, StrLength("keep"));
  StrCopy(buffer, "ab");
  EXPECT_STREQ("abcd", StrAppend(buffer, "cd"));
}

TEST(AllocationFailure, AnswersFollowTheUsersChoice) {
  struct {
    std::vector<int> answers;
    int expected;
    size_t boxes;
  } rows[] = {
      {{IDRETRY}, 1, 1},
      {{IDIGNORE, IDYES}, 0, 2},
      {{IDIGNORE, IDNO}, 1, 2},
      {{IDABORT, IDNO}, 1, 2},
      {{0, IDRETRY}, 1, 2},  // a box that could not be shown is shown again
  };
  for (const auto& row : rows) {
    BoxRecorder boxes;
    for (int answer : row.answers) boxes.Answer(answer);
    EXPECT_EQ(row.expected, OnNewHandlerFailure(1234)) << row.answers[0];
    ASSERT_EQ(row.boxes, boxes.Boxes().size());
    const auto& box = boxes.Boxes()[0];
    EXPECT_EQ("Error", box.Caption);
    EXPECT_EQ(nullptr, box.Owner);
    EXPECT_NE(std::string::npos, box.Text.find("Insufficient memory to allocate 1234 bytes."));
    EXPECT_EQ((UINT)(MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON2 | MB_TASKMODAL), box.Flags);
    if (row.boxes == 2 && row.answers[0] != 0) {
      EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL), boxes.Boxes()[1].Flags);
    }
  }
}

TEST(AllocationFailure, FailedMallocAsksTheUser) {
  BoxRecorder boxes;
  boxes.Answer(IDIGNORE);
  boxes.Answer(IDYES);
  size_t huge = ((size_t)-1) / 2;
  void* block = malloc(huge);
  EXPECT_EQ(nullptr, block);
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_NE(std::string::npos, boxes.Boxes()[0].Text.find(std::to_string(huge) + " bytes"));
}

TEST(AllocationFailure, AbortAndYesEndsWithCode777) {
  EXPECT_EQ(777u, testsupport::RunSelf("AllocationChild.DISABLED_AbortYes"));
}

TEST(AllocationChild, DISABLED_AbortYes) {
  BoxRecorder boxes;
  boxes.Answer(IDABORT);
  boxes.Answer(IDYES);
  OnNewHandlerFailure(10);
  ExitProcess(1);
}
