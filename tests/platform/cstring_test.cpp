#include <afx.h>
#include <gtest/gtest.h>

#include "testsupport.h"

#include <string.h>

#include <string>
#include <thread>
#include <vector>

TEST(CString, BuildsAndEditsTexts) {
  CString s("Výpočet");
  s += " těles";
  EXPECT_EQ(13, s.GetLength());
  EXPECT_STREQ("Výpočet těles", s);
  EXPECT_EQ('\xE8', s[4]);  // č in code page 1250
  EXPECT_STREQ("těles", s.Mid(8));
  EXPECT_STREQ("Vý", s.Left(2));
  EXPECT_STREQ("les", s.Right(3));
  EXPECT_EQ(7, s.Find(' '));
  EXPECT_EQ(-1, s.Find('x'));
  EXPECT_EQ(8, s.Find("těl"));
  EXPECT_EQ(11, s.ReverseFind('e'));

  CString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_STREQ("", empty);
  EXPECT_EQ(sizeof(void*), sizeof(empty));
}

TEST(CString, ChangesCaseWithTheAnsiCodePage) {
  CString s("žluťoučký KŮŇ");
  EXPECT_STREQ("ŽLUŤOUČKÝ KŮŇ", CString(s).MakeUpper());
  EXPECT_STREQ("žluťoučký kůň", CString(s).MakeLower());
  EXPECT_EQ(0, CString("Čaj").CompareNoCase("čAJ"));
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(CString("abc").Compare("ABC"), 0);
}

TEST(CString, FormatsWithTheRunTimeLibraryOfThePrograms) {
  CString s;
  s.Format("%d-%02d", 12, 3);
  EXPECT_STREQ("12-03", s);
  s.Format("%.4E", 178.64);
  EXPECT_STREQ("1.7864E+002", s);
  s.Format("%.0f", 2.5);
  EXPECT_STREQ("3", s);
  std::string big(5000, 'x');
  s.Format("%s!", big.c_str());
  EXPECT_EQ(5001, s.GetLength());
  s.AppendFormat("%c", 'y');
  EXPECT_EQ('y', s[5001]);
}

// Results on either side of the short path's 255 characters, formatted over
// a text of another length and appended; a result of either length may use
// the text itself as an argument.
TEST(CString, FormatsShortAndLongResultsOverAnyText) {
  for (int length : {0, 1, 254, 255, 256, 511, 600}) {
    for (const char* before : {"", "101/1", "x"}) {
      CString s(before);
      const std::string text(length, 'a');
      s.Format("%s", text.c_str());
      ASSERT_STREQ(text.c_str(), s) << length << " " << before;
      s = before;
      s.AppendFormat("%s", text.c_str());
      ASSERT_STREQ((before + text).c_str(), s) << length << " " << before;
    }
  }
  CString number("101");
  number.Format("%s/%d", static_cast<const char*>(number), 2);
  EXPECT_STREQ("101/2", number);
  number.AppendFormat(" (%s)", static_cast<const char*>(number));
  EXPECT_STREQ("101/2 (101/2)", number);
  const std::string b(300, 'b');
  CString longText(b.c_str());
  longText.Format("%s+%s", static_cast<const char*>(longText), static_cast<const char*>(longText));
  EXPECT_STREQ((b + "+" + b).c_str(), longText);
  longText.AppendFormat("%s", static_cast<const char*>(longText));
  EXPECT_STREQ((b + "+" + b + b + "+" + b).c_str(), longText);
}

TEST(CString, TrimsReplacesAndTokenizes) {
  CString s("  a;b;;c \t");
  s.Trim();
  EXPECT_STREQ("a;b;;c", s);
  EXPECT_EQ(3, s.Replace(';', ','));
  EXPECT_EQ(1, s.Replace(",,", ", "));
  EXPECT_STREQ("a,b, c", s);
  EXPECT_EQ(2, s.Remove(','));
  EXPECT_STREQ("ab c", s);
  s.Insert(1, "XY");
  EXPECT_STREQ("aXYb c", s);
  s.Delete(0, 3);
  EXPECT_STREQ("b c", s);

  CString number("-101a-02");
  int pos = 0;
  EXPECT_STREQ("101a", number.Tokenize("-", pos));
  EXPECT_STREQ("02", number.Tokenize("-", pos));
  EXPECT_STREQ("", number.Tokenize("-", pos));
  EXPECT_EQ(-1, pos);
}

TEST(CString, SurvivesSelfAssignmentAndAliasing) {
  CString s("abcdef");
  s = s;
  EXPECT_STREQ("abcdef", s);
  s = static_cast<const char*>(s) + 2;
  EXPECT_STREQ("cdef", s);
  s += s;
  EXPECT_STREQ("cdefcdef", s);
  char* buffer = s.GetBuffer(100);
  strcpy(buffer, "xyz");
  s.ReleaseBuffer();
  EXPECT_EQ(3, s.GetLength());
}

// --- Texts of a group

namespace {
// A text as a file's reader makes it: a buffer of its length, then filled.
CString Grouped(CStringGroup& group, const std::string& text) {
  CString s;
  const int n = static_cast<int>(text.size());
  memcpy(s.GetBufferSetLength(n, group), text.data(), n);
  s.ReleaseBuffer(n);
  return s;
}
}  // namespace

TEST(CStringGroup, TextsLieOneAfterAnotherInTheOrderMade) {
  const long before = CStringGroup::ChunksAlive();
  std::vector<CString> texts;
  {
    CStringGroup group;
    for (int i = 0; i < 3000; i++) texts.push_back(Grouped(group, "Místnost " + std::to_string(i)));
  }
  const long chunks = CStringGroup::ChunksAlive() - before;
  EXPECT_GT(chunks, 1);
  long jumps = 0;
  for (size_t i = 1; i < texts.size(); i++) {
    const char* previous = texts[i - 1];
    const char* next = texts[i];
    if (next <= previous || next - previous > 64) jumps++;
  }
  EXPECT_LT(jumps, chunks);  // only from one chunk to the next
  for (size_t i = 0; i < texts.size(); i++) ASSERT_STREQ(("Místnost " + std::to_string(i)).c_str(), texts[i]);
  texts.clear();
  EXPECT_EQ(before, CStringGroup::ChunksAlive());
}

// Grouped texts are edited like any other; one that outgrows its block moves
// to the heap, and a chunk goes back with the last text in it, moved or not.
TEST(CStringGroup, TextsChangeMoveAndOutliveTheirGroup) {
  const long before = CStringGroup::ChunksAlive();
  CString kept, moved, grown, formatted, shortened, buffer, emptied;
  {
    CStringGroup group;
    kept = Grouped(group, "Obývací pokoj");
    CString temporary = Grouped(group, "Kuchyň");
    moved = static_cast<CString&&>(temporary);
    grown = Grouped(group, "Koupelna");
    formatted = Grouped(group, "x");
    shortened = Grouped(group, "Ložnice 1");
    buffer = Grouped(group, "abc");
    emptied = Grouped(group, "WC");
    EXPECT_EQ(before + 1, CStringGroup::ChunksAlive());
  }
  grown += " a WC, přízemí";
  formatted.Format("%d místností", 12);
  shortened = "Pokoj";
  strcpy(buffer.GetBuffer(40), "delší text, než se vešel");
  buffer.ReleaseBuffer();
  emptied.Empty();
  EXPECT_STREQ("Obývací pokoj", kept);
  EXPECT_STREQ("Kuchyň", moved);
  EXPECT_STREQ("Koupelna a WC, přízemí", grown);
  EXPECT_STREQ("12 místností", formatted);
  EXPECT_STREQ("Pokoj", shortened);
  EXPECT_STREQ("delší text, než se vešel", buffer);
  EXPECT_EQ(before + 1, CStringGroup::ChunksAlive());  // kept, moved and shortened still there
  kept.Empty();
  moved = CString("jinak");
  shortened.Empty();
  EXPECT_EQ(before, CStringGroup::ChunksAlive());
  EXPECT_STREQ("jinak", moved);
}

TEST(CStringGroup, LongAndEmptyTextsTakeNoChunk) {
  const long before = CStringGroup::ChunksAlive();
  CStringGroup group;
  CString empty = Grouped(group, "");
  CString longText = Grouped(group, std::string(20000, 'x'));
  EXPECT_EQ(before, CStringGroup::ChunksAlive());
  EXPECT_EQ(0, empty.GetLength());
  EXPECT_EQ(20000, longText.GetLength());
  // A text larger than the first chunk but small enough to share one.
  CString middle = Grouped(group, std::string(3000, 'y'));
  EXPECT_EQ(3000, middle.GetLength());
  EXPECT_EQ(before + 1, CStringGroup::ChunksAlive());
}

// A job read on one thread may be freed on another, texts of one chunk at
// the same time: the chunk goes back once.
TEST(CStringGroup, TextsOfOneChunkFreedOnTwoThreads) {
  const long before = CStringGroup::ChunksAlive();
  for (int round = 0; round < 20; round++) {
    std::vector<CString> texts;
    {
      CStringGroup group;
      for (int i = 0; i < 4000; i++) texts.push_back(Grouped(group, "Těleso " + std::to_string(i)));
    }
    std::thread other([&] {
      for (size_t i = 0; i < texts.size(); i += 2) texts[i].Empty();
    });
    for (size_t i = 1; i < texts.size(); i += 2) texts[i].Empty();
    other.join();
    ASSERT_EQ(before, CStringGroup::ChunksAlive()) << round;
  }
}

TEST(MessageBoxSeam, RecordsAndAnswersByScript) {
  testsupport::MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  AfxSetAppTitle("Kalden-VELUNA");
  EXPECT_EQ(IDNO, AfxMessageBox("Uložit změny?", MB_YESNO));
  EXPECT_EQ(IDOK, AfxMessageBox("Hotovo"));
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Uložit změny?", boxes.Boxes()[0].text);
  EXPECT_EQ("Kalden-VELUNA", boxes.Boxes()[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), boxes.Boxes()[0].flags);
}
