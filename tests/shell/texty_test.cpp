#include <gtest/gtest.h>

#include <string.h>

#include "Texty.h"

namespace {

class TextyTest : public ::testing::Test {
protected:
  void TearDown() override { NaplnTexty(0); }
};

TEST_F(TextyTest, TheBuildsEditionIsCzechAndEveryEntryIsAText) {
  for (int i = 0; i < kPocetTextu; ++i) ASSERT_NE(nullptr, Texty[i]) << i;
  EXPECT_STREQ("", Texty[2]);
  EXPECT_STREQ("Kč", Texty[49]);
  EXPECT_STREQ("Výstupní teplota", Texty[124]);
}

TEST_F(TextyTest, EntriesInBothEditions) {
  struct Case {
    int index;
    const char* czech;
    const char* slovak;
  } cases[] = {
      {0, "1.rozměr místnosti", "1.rozmer miestnosti"},
      {4, "Podlahová plocha místnosti", "Podlahová plocha miestnost"},
      {38, "IDŘ", "IDR"},
      {49, "Kč", "€"},
      {59, "Příplatek na podélnou orientaci lamel", "Príplatok za  orientáciu lamiel"},
      {93, "´-´Bez regulace, ´E´230V,  ´T´24V", "´ -´Bez regulácie, ´E´ 230V, ´T´ 24V"},
      {123, "Vstupní teplota", "Vstupná teplota"},
  };
  for (const Case& c : cases) {
    NaplnTexty(0);
    EXPECT_STREQ(c.czech, Texty[c.index]) << c.index;
    NaplnTexty(1);
    EXPECT_STREQ(c.slovak, Texty[c.index]) << c.index;
  }
}

TEST_F(TextyTest, RepeatedTextsAreSeparateEntries) {
  EXPECT_STREQ(Texty[13], Texty[21]);
  EXPECT_STREQ(Texty[26], Texty[44]);
  EXPECT_STREQ("Cena tělesa", Texty[13]);
}

TEST_F(TextyTest, TextsAreCodePage1250) {
  // "€" is one byte in code page 1250, "Kč" two.
  NaplnTexty(1);
  EXPECT_EQ(1u, strlen(Texty[49]));
  EXPECT_EQ('\x80', Texty[49][0]);
}

}  // namespace
