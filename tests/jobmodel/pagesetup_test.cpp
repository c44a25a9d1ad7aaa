/*
 * Checks that assignment carries changed page settings over and that SetDefaults gives a changed
 * object the values of a fresh one.
 */
#include <gtest/gtest.h>

#include "PageSetup.h"

TEST(PageSetup, DefaultsAndCopy) {
  structPageSetup changed;
  changed.LevyOkraj = 1;
  changed.dmOrientation = 2;
  changed.Opacne = 1;
  structPageSetup copy;
  copy = changed;
  EXPECT_EQ(copy.LevyOkraj, 1);
  EXPECT_EQ(copy.dmOrientation, 2);
  EXPECT_EQ(copy.Opacne, 1);
  copy.SetDefaults();
  // The copy still holds 1, 2 and 1 from above unless SetDefaults resets them.
  for (const structPageSetup& page : {structPageSetup(), copy}) {
    const int fields[] = {page.LevyOkraj, page.PravyOkraj, page.HorniOkraj, page.DolniOkraj, page.Hrbet,
                          page.Zrcadlove, page.HrbetVlevo, page.dmOrientation, page.dmPaperSize,
                          page.dmPaperLength, page.dmPaperWidth, page.dmDefaultSource, page.Opacne};
    // Matched to fields by position: index 7 is dmOrientation, default 1.
    const int expected[] = {150, 100, 150, 150, 100, 0, 1, 1, 9, 2970, 2100, 512, 0};
    for (int i = 0; i < 13; i++) EXPECT_EQ(fields[i], expected[i]) << "field " << i;
  }
}
