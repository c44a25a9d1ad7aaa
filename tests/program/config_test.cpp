// The program configuration against the profile: what a read fixes up, the
// forms under Czech regional settings, damaged grid layouts, and the
// autosave period.
#include <gtest/gtest.h>

#include <locale.h>

#include <vector>

#include "ConfigVELUNA.h"
#include "GridConfiguration.h"
#include "appprofile.h"
#include "programsupport.h"
#include "regtest.h"

using namespace programtest;

namespace {

class Configuration : public testing::Test {
protected:
  void SetUp() override {
    FreshProfile("velunaconfig");
    AfxGetAppProfile()->SetRegistryKey("ZELMORA-VELUNA_CZ");
    AfxGetAppProfile()->SetProfileName("Kalden-VELUNA");
  }
  static std::string Key(const char* section) { return std::string(kProfile) + "\\" + section; }
};

}  // namespace

TEST_F(Configuration, ReadingFixesFoldersAndOrientation) {
  regtest::WriteText(HKEY_CURRENT_USER, Key("Adresare"), "Zakázky", "C:\\Zakazky");
  regtest::WriteText(HKEY_CURRENT_USER, Key("Adresare"), "Vx", "D:");
  regtest::WriteText(HKEY_CURRENT_USER, Key("Adresare"), "Ceniky", "C:\\Ceniky\\");
  regtest::WriteText(HKEY_CURRENT_USER, Key("Adresare"), "PDF", "C:\\Export");
  DWORD portrait = 1;
  regtest::Write(HKEY_CURRENT_USER, Key("Nastaveni tisku"), "dmOrientation", REG_DWORD, &portrait, 4);
  CConfigVELUNA config;
  config.Load();
  EXPECT_STREQ("C:\\Zakazky\\", config.JobsFolder);
  EXPECT_STREQ("D:", config.V9Folder);
  EXPECT_STREQ("C:\\Ceniky\\", config.PriceListFolder);
  EXPECT_STREQ("C:\\Export\\", (const char*)config.PdfFolder);
  EXPECT_EQ(2, config.PageSetup.dmOrientation);
  EXPECT_EQ(10u, config.AutoSaveInterval);
  EXPECT_EQ(0, config.MainWindowPlacement[0]);
  // The common folder is computed beside the program folder, never stored.
  EXPECT_EQ(config.CommonFolder.Right(9), CString("spolecne\\"));
}

TEST_F(Configuration, DoublesAndColoursRoundTripUnderCzechSettings) {
  char* previous = setlocale(LC_NUMERIC, nullptr);
  std::string keep = previous ? previous : "C";
  setlocale(LC_NUMERIC, "Czech");
  {
    CConfigVELUNA config;
    config.SetDefaults();
    config.SplitterX = 0.125;
    config.SplitterY = 312.5;
    config.LabelColors.UnitColor = RGB(1, 2, 3);
    config.CustomColors[15] = RGB(200, 100, 50);
    config.AutoSaveInterval = 0;
    EXPECT_EQ(1, config.Save());
  }
  CConfigVELUNA read;
  read.Load();
  setlocale(LC_NUMERIC, keep.c_str());
  EXPECT_EQ(0.125, read.SplitterX);
  EXPECT_EQ(312.5, read.SplitterY);
  EXPECT_EQ(RGB(1, 2, 3), read.LabelColors.UnitColor);
  EXPECT_EQ(RGB(200, 100, 50), read.CustomColors[15]);
  EXPECT_EQ(0u, read.AutoSaveInterval);
  EXPECT_EQ("200,100,50", ProfileText("Barvy", "Zákaznická barva 16"));
}

// A layout whose counts overrun the value, or of another format, is not
// valid (the grid shows its default sheets); a sound one is kept.
TEST_F(Configuration, DamagedGridLayoutsAreNotValid) {
  std::vector<unsigned char> sound(32, 0);
  sound[0] = 5;
  std::vector<unsigned char> overrun = sound;
  overrun[4] = 3;   // three sheets, none there
  std::vector<unsigned char> otherFormat = sound;
  otherFormat[0] = 4;
  std::vector<unsigned char> oneSheet = {5, 0, 1, 0, 1, 0, 0, 0};
  // one sheet: one column, no sort key, name, flags
  oneSheet.insert(oneSheet.end(), {1, 0, 0, 0});
  oneSheet.insert(oneSheet.end(), 32, 0);
  oneSheet.insert(oneSheet.end(), {0, 0, 0, 0});
  oneSheet.insert(oneSheet.end(), 30 + 4 + 24, 0);
  const struct {
    const char* key;
    std::vector<unsigned char> bytes;
    bool valid;
  } cases[] = {{"PageVeluna1Grid1", sound, true},
               {"PageVeluna1Grid2", overrun, false},
               {"PageVeluna2Grid1", otherFormat, false},
               {"PageVeluna2Grid2", {5, 0}, false},
               {"PageVeluna2Grid3", oneSheet, true}};
  for (const auto& c : cases)
    regtest::Write(HKEY_CURRENT_USER, Key("Nastavení mřížek"), c.key, REG_BINARY, c.bytes.data(), (DWORD)c.bytes.size());
  CConfigVELUNA config;
  config.Load();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(cases[i].valid, config.GridLayoutOf((CConfigVELUNA::GridLayout)i)->valid != 0) << cases[i].key;
  EXPECT_FALSE(config.GridLayoutOf(CConfigVELUNA::GRID_VAZBY)->valid);
  EXPECT_EQ(1, config.Save());
  EXPECT_EQ(32u, regtest::Read(HKEY_CURRENT_USER, Key("Nastavení mřížek"), "PageVeluna1Grid2").bytes.size());
  EXPECT_EQ(oneSheet, regtest::Read(HKEY_CURRENT_USER, Key("Nastavení mřížek"), "PageVeluna2Grid3").bytes);
}

// The period never wraps: a large interval is held at a day.
TEST(AutoSavePeriod, IsLimited) {
  const struct {
    unsigned minutes;
    UINT period;
  } cases[] = {{0, 0}, {1, 60000}, {10, 600000}, {1440, 86400000}, {71583, 86400000},
               {100000, 86400000}, {0x80000000u, 0}, {0xFFFFFFFFu, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.period, AutoSavePeriod(c.minutes)) << c.minutes;
}
