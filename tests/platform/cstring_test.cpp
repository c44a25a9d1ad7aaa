#include <afx.h>
#include <gtest/gtest.h>

#include "testsupport.h"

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
