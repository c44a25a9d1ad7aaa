// ulozeni::Zapis writes a record's fields into the stream's block buffer
// through a cursor of its own: what it writes must be byte for byte what the
// stream's own field and text writes give, wherever the block boundary falls,
// and its failures must stop the record as the stream's do.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "idfields.h"
#include "idstream.h"
#include "testclasses.h"
#include "testsupport.h"

namespace {

const int kBlock = CIdStream::WriteBlockSize;

// The texts of the record: empty, short ones at each length around a word,
// one holding a 0, the longest short text and long ones that do not fit the
// rest of a block.
std::vector<CString> Texts() {
  std::vector<CString> texts;
  for (int length : {0, 1, 7, 8, 9, 16, 17, 255}) {
    CString text('a', length);
    for (int i = 0; i < length; i++) text.SetAt(i, static_cast<char>('A' + (i * 7) % 26));
    texts.push_back(text);
  }
  CString zero("abcdefghijkl");
  zero.SetAt(9, 0);
  texts.push_back(zero);
  return texts;
}

const char kWindow[16] = "Okno 1.05 / S";  // a fixed buffer, as a window's name

// The record through the stream's own calls, one field at a time.
void WriteByStream(CIdStream& s, const std::vector<CString>& texts, const CString& longText) {
  const int number = -123456;
  const double real = 1.25;
  const char mark = 'Q';
  const char raw[6] = {1, 2, 3, 4, 5, 6};
  for (const CString& text : texts) {
    s.Write(&number, sizeof number);
    s.WriteShortString(text);
    s.Write(&mark, 1);
    s.WriteString(text);
    s.Write(&real, sizeof real);
    s.Write(raw, sizeof raw);
  }
  s.WriteShortString(kWindow + 1);
  s.WriteString(kWindow + 3);
  s.WriteString(longText);
  s.Write(&number, sizeof number);
}

int WriteByZapis(CIdStream& s, const std::vector<CString>& texts, const CString& longText) {
  const int number = -123456;
  const double real = 1.25;
  const char mark = 'Q';
  const char raw[6] = {1, 2, 3, 4, 5, 6};
  ulozeni::Zapis z(s);
  for (const CString& text : texts)
    z.Cislo(number).KratkyText(text).Znak(mark).DlouhyText(text).Realne(real).Bajty(raw, sizeof raw);
  z.KratkyText(kWindow + 1, 0).DlouhyText(kWindow + 3, 0).DlouhyText(longText).Cislo(number);
  return z.Vysledek();
}

// Writes a lead of filler bytes and then the record, into a file; answers its bytes.
std::string WriteFile(const std::string& path, int lead, const std::function<void(CIdStream&)>& record) {
  CIdStream s;
  EXPECT_TRUE(s.Open(path.c_str(), "wb", FALSE));
  const std::vector<char> filler(lead, char(0x5A));
  for (int i = 0; i < lead; i += 1000) s.Write(filler.data() + i, static_cast<WORD>(std::min(1000, lead - i)));
  record(s);
  EXPECT_EQ(0, s.Status) << lead;
  EXPECT_TRUE(s.Close2());
  return ReadAll(path);
}

}  // namespace

// The record starts at every distance before the block boundary that puts one
// of its fields or texts across it; long texts do not fit a block at all.
TEST(IdStreamZapis, WritesWhatTheStreamWritesAcrossTheBlockBoundary) {
  const std::string folder = testsupport::TempFolder("idstream_zapis");
  const std::vector<CString> texts = Texts();
  for (int longLength : {300, 40000, 65535}) {
    const CString longText('L', longLength);
    for (int before : {1, 2, 3, 5, 8, 9, 12, 20, 40, 255, 256, 257, 264, 300, 1000}) {
      const int lead = kBlock - before;
      const std::string expected =
          WriteFile(folder + "stream.bin", lead, [&](CIdStream& s) { WriteByStream(s, texts, longText); });
      const std::string written = WriteFile(folder + "zapis.bin", lead, [&](CIdStream& s) {
        EXPECT_EQ(1, WriteByZapis(s, texts, longText)) << before;
      });
      ASSERT_EQ(expected, written) << "record " << before << " bytes before the block end, long text "
                                   << longLength;
    }
  }
}

// A text too long for its length field, and an abort between two fields,
// fail the record; nothing after the failed text is written.
TEST(IdStreamZapis, FailuresStopTheRecord) {
  const std::string path = testsupport::TempFolder("idstream_zapis_fail") + "a.bin";
  const int before = 7, after = 8;
  {
    CIdStream s;
    ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
    ulozeni::Zapis z(s);
    z.Cislo(before).KratkyText(CString('x', 256)).Cislo(after);
    EXPECT_EQ(0, z.Vysledek());
    EXPECT_EQ(5, s.Status);
    s.Close2();
    EXPECT_EQ(std::string("\x07\0\0\0", 4), ReadAll(path));
  }
  {
    CIdStream s;
    ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
    ulozeni::Zapis z(s);
    z.Cislo(before);
    s.Abort();
    z.Cislo(after);
    EXPECT_EQ(0, z.Vysledek()) << "a stream aborted during the record fails it";
    EXPECT_EQ(3, s.Status);
    s.Close2();
  }
  {
    CIdStream s;
    ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
    s.Abort();
    ulozeni::Zapis z(s);
    z.Cislo(before).KratkyText("abc");
    EXPECT_EQ(0, z.Vysledek()) << "a record on a stopped stream";
    s.Close2();
    EXPECT_EQ("", ReadAll(path));
  }
}

// A text field without a text (a null pointer) is written as an empty text,
// as the stream's long-text write always did.
TEST(IdStreamZapis, NullTextIsWrittenEmpty) {
  const std::string path = testsupport::TempFolder("idstream_zapis_null") + "a.bin";
  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
  {
    ulozeni::Zapis z(s);
    z.Znak('a').KratkyText(static_cast<const char*>(nullptr)).DlouhyText(static_cast<const char*>(nullptr)).Znak('b');
    EXPECT_EQ(1, z.Vysledek());
  }
  EXPECT_TRUE(s.WriteShortString(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(s.Close2());
  EXPECT_EQ(std::string("a\0\0\0b\0", 6), ReadAll(path));
}

// A text whose 0 is the last byte before a page nobody may read: the copy a
// word at a time must stay on the text's page, at every alignment.
TEST(IdStreamZapis, TextAtTheEndOfAPageIsCopiedWithoutReadingBeyond) {
  testsupport::GuardedPage guarded;
  ASSERT_TRUE(guarded.Ready());
  const std::string path = testsupport::TempFolder("idstream_zapis_page") + "a.bin";
  std::string expected;
  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
  for (int length = 0; length <= 20; length++) {
    char* text = guarded.End() - 1 - length;
    for (int i = 0; i < length; i++) text[i] = static_cast<char>('a' + i);
    text[length] = 0;
    ulozeni::Zapis z(s);
    EXPECT_EQ(1, z.KratkyText(text, 0).DlouhyText(text, 0).Vysledek()) << length;
    const std::string chars(text, length);
    expected += std::string(1, char(length)) + chars + char(length) + '\0' + chars;
  }
  ASSERT_TRUE(s.Close2());
  EXPECT_EQ(expected, ReadAll(path));
}
