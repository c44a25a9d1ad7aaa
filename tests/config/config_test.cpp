/*
 * Checks how program settings travel between a CPConfig object and the registry, down to the exact
 * text and type stored. The fixture puts its own CWinAppProfile in place of the application's for
 * the length of one test, so Save, Load and the CPConfigTransfer calls land under a company key
 * built from the test's name. One Transfer list in the test class serves both directions, the mode
 * of the transfer object deciding which way values move. Tests either write through the settings
 * classes and look at the raw values, or seed raw values and read them through the classes.
 */
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include "Config.h"
#include "appprofile.h"
#include "Registry.h"
#include "fptraps.h"
#include "numbertexts.h"
#include "regtest.h"

namespace {

// Stands for a real that has no value. The tests compare it with exact equality, so its stored
// text has to convert back to this very double.
const double kNotSet = -1.501e38;

// A program configuration as a derived class would write it.
class TestConfig : public CPConfig {
public:
  double Teplota, Ztrata, Nezadano;
  WORD Slovo;
  // The default "vychozi" has seven characters and with its NUL fills the buffer exactly; a longer
  // default would overrun it in strcpy.
  char Poznamka[8];
  CString Nazev;

  // Load runs this before it reads: the empty-profile test never calls it, yet finds 20.0 in
  // Teplota afterwards. The base settings, apart from the first custom colour, are not touched
  // here.
  void SetDefaults() override {
    Teplota = 20.0;
    Ztrata = -5.5;
    Nezadano = kNotSet;
    Slovo = 7;
    strcpy(Poznamka, "vychozi");
    Nazev = "vychozi";
    CustomColors[0] = RGB(1, 2, 3);
  }

  // The section and entry names are the storage format. The raw-value tests look several of them
  // up by the same spelling, so a name changed here has to change there too.
  void Transfer(CPConfigTransfer t) override {
    t.TransferWindowPlacement("Umístění oken", "Hlavní okno programu", MainWindowPlacement);
    t.TransferUInt("Program", "Počet posledních souborů", RecentFileCount);
    t.TransferUInt("Program", "Otevřít předešlou zakázku", OpenLastJob);
    t.TransferUInt("Program", "Použít pracovní plochu zakázky", UseJobWorkspace);
    t.TransferUInt("Program", "Nabízet název posledních souborů", OfferRecentNames);
    t.TransferUInt("Program", "Potvrzovat mazání položek", ConfirmDelete);
    t.TransferUInt("Program", "Používat Enter jako Tab", EnterAsTab);
    t.TransferUInt("Program", "Uživatel je začátečník", BeginnerUser);
    // Entry names count from 1 while the array counts from 0: CustomColors[0] is stored as
    // "Zákaznická barva 1".
    for (int i = 0; i < CUSTOM_COLORS; ++i) {
      CString entry;
      entry.Format("Zákaznická barva %d", i + 1);
      t.TransferColor("Barvy", entry, CustomColors[i]);
    }
    t.TransferString("Adresare", "PDF", PdfFolder);
    t.TransferString("Hodnoty", "Název", Nazev);
    // The size goes along so that a read can cut a long text to fit; with 8 bytes, seven
    // characters and the NUL remain.
    t.TransferText("Hodnoty", "Poznámka", Poznamka, sizeof(Poznamka));
    t.TransferDouble("Hodnoty", "Teplota", Teplota);
    t.TransferDouble("Hodnoty", "Ztráta", Ztrata);
    t.TransferDouble("Hodnoty", "Nezadáno", Nezadano);
    t.TransferWord("Hodnoty", "Slovo", Slovo);
  }
};

// Each test has its own company key under HKCU\Software.
class ConfigStore : public ::testing::Test {
protected:
  ConfigStore()
    : company_(std::string("ZTest_Config_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
      area_(HKEY_CURRENT_USER, "Software\\" + company_) {
    profile_.SetRegistryKey(company_.c_str());
    profile_.SetProfileName("Kalden-VELUNA");
    // The current profile has to be fetched before the next line replaces it, or there would be
    // nothing to put back at the end.
    previous_ = AfxGetAppProfile();
    AfxSetAppProfile(&profile_);
  }
  // The destructor body runs before the members are destroyed, so the application no longer points
  // at profile_ when that object goes away.
  ~ConfigStore() override { AfxSetAppProfile(previous_); }

  // Built from company_, not from the key profile_ currently uses. After a test switches the
  // profile to another company, this still names the first one's section.
  std::string Section(const char* section) const { return "Software\\" + company_ + "\\Kalden-VELUNA\\" + section; }
  regtest::Value Stored(const char* section, const char* entry) const {
    return regtest::Read(HKEY_CURRENT_USER, Section(section), entry);
  }
  // Writes the text directly, past the profile, so a test can store forms that Save would not
  // produce. A failed ASSERT leaves only this helper; the test is marked failed but carries on.
  void Seed(const char* section, const char* entry, const char* text) {
    ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, Section(section), entry, text));
  }

  // Moves nearly all settings away from their defaults, so a Load that merely set defaults would
  // be noticed. Nezadano deliberately stays not set.
  static void FillNonDefault(TestConfig& c) {
    const int placement[11] = {44, 2, 3, -1, -1, -8, -31, 100, 120, 900, 700};
    // Copies eleven ints, the full count that a stored placement text lists.
    memcpy(c.MainWindowPlacement, placement, sizeof(placement));
    c.RecentFileCount = 9;
    c.OpenLastJob = 0;
    c.UseJobWorkspace = 0;
    c.OfferRecentNames = 0;
    c.ConfirmDelete = 0;
    c.EnterAsTab = 1;
    c.BeginnerUser = 1;
    // Neighbouring slots differ, which exposes swapped entries: slot 0 becomes 0,255,128 and slot
    // 1 becomes 16,254,128.
    for (int i = 0; i < CPConfig::CUSTOM_COLORS; ++i) c.CustomColors[i] = RGB(i * 16, 255 - i, 128);
    c.PdfFolder = "C:\\Výstupy\\PDF\\";
    c.Nazev = "Příliš žluťoučký kůň";
    strcpy(c.Poznamka, "kratka");
    c.Teplota = 21.5;
    c.Ztrata = -12.25;
    c.Nezadano = kNotSet;
    c.Slovo = 65535;
  }

  // Declaration order matters: members are initialized in this order, and the initializer of area_
  // already reads company_.
  std::string company_;
  regtest::Area area_;
  CWinAppProfile profile_;
  CWinAppProfile* previous_;
};

TEST_F(ConfigStore, SaveThenLoadRestoresEveryValue) {
  TestConfig saved;
  saved.SetDefaults();
  FillNonDefault(saved);
  saved.Nezadano = kNotSet;
  // Reals are stored with six decimals. 1234.5 becomes "1234.500000" and loses nothing, so the
  // exact comparison below can hold.
  saved.Teplota = 1234.5;
  EXPECT_EQ(1, saved.Save());

  // A second object, never filled by hand, so the non-default values found in it must have come
  // from the registry.
  TestConfig loaded;
  EXPECT_EQ(1, loaded.Load());
  for (int i = 0; i < CPConfig::PLACEMENT_INTS; ++i)
    EXPECT_EQ(saved.MainWindowPlacement[i], loaded.MainWindowPlacement[i]) << "placement " << i;
  EXPECT_EQ(9u, loaded.RecentFileCount);
  EXPECT_EQ(0u, loaded.OpenLastJob);
  EXPECT_EQ(0u, loaded.UseJobWorkspace);
  EXPECT_EQ(0u, loaded.OfferRecentNames);
  EXPECT_EQ(0u, loaded.ConfirmDelete);
  EXPECT_EQ(1u, loaded.EnterAsTab);
  EXPECT_EQ(1u, loaded.BeginnerUser);
  for (int i = 0; i < CPConfig::CUSTOM_COLORS; ++i)
    EXPECT_EQ(saved.CustomColors[i], loaded.CustomColors[i]) << "colour " << i;
  EXPECT_STREQ(saved.PdfFolder, loaded.PdfFolder);
  EXPECT_STREQ(saved.Nazev, loaded.Nazev);
  EXPECT_STREQ("kratka", loaded.Poznamka);
  EXPECT_EQ(1234.5, loaded.Teplota);
  EXPECT_EQ(-12.25, loaded.Ztrata);
  EXPECT_EQ(kNotSet, loaded.Nezadano);
  EXPECT_EQ(65535, loaded.Slovo);
}

TEST_F(ConfigStore, StoresValuesInTheirTextAndBinaryForms) {
  TestConfig c;
  c.SetDefaults();
  FillNonDefault(c);
  // Three different parts, so the expected text "255,0,128" also pins their order as red, green,
  // blue.
  c.CustomColors[0] = RGB(255, 0, 128);
  ASSERT_EQ(1, c.Save());

  struct Row { const char* section; const char* entry; DWORD type; const char* text; };
  const Row rows[] = {
    {"Umístění oken", "Hlavní okno programu", REG_SZ, "44,2,3,-1,-1,-8,-31,100,120,900,700"},
    {"Barvy", "Zákaznická barva 1", REG_SZ, "255,0,128"},
    {"Hodnoty", "Teplota", REG_SZ, "21.500000"},
    {"Hodnoty", "Ztráta", REG_SZ, "-12.250000"},
    {"Adresare", "PDF", REG_SZ, "C:\\Výstupy\\PDF\\"},
    {"Hodnoty", "Název", REG_SZ, "Příliš žluťoučký kůň"},
  };
  for (const Row& row : rows) {
    regtest::Value v = Stored(row.section, row.entry);
    ASSERT_TRUE(v.found) << row.entry;
    EXPECT_EQ(row.type, v.type) << row.entry;
    EXPECT_EQ(std::string(row.text), v.Text()) << row.entry;
    // Stored with exactly one terminating NUL.
    EXPECT_EQ(strlen(row.text) + 1, v.bytes.size()) << row.entry;
  }
  // "Not set" as "%f": all its digits, a point and six decimals.
  std::string notSet = Stored("Hodnoty", "Nezadáno").Text();
  // The three checks fix the layout together: it starts with "-150", the seven characters
  // ".000000" stand at the very end, and 47 is one sign, 39 digits, one point and six decimals.
  EXPECT_EQ(0u, notSet.find("-150")) << notSet;
  EXPECT_EQ(notSet.size() - 7, notSet.find(".000000")) << notSet;
  EXPECT_EQ(47u, notSet.size()) << notSet;

  regtest::Value count = Stored("Program", "Počet posledních souborů");
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), count.type);
  // Must stop the test on a wrong size, because the next line indexes into the bytes. A DWORD is
  // stored low byte first, so 9 sits in bytes[0].
  ASSERT_EQ(4u, count.bytes.size());
  EXPECT_EQ(9, count.bytes[0]);
  // A 16-bit WORD is widened and stored as a REG_DWORD like the unsigned settings.
  regtest::Value word = Stored("Hodnoty", "Slovo");
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), word.type);
}

TEST_F(ConfigStore, LoadOfAnEmptyProfileKeepsDefaultsButEmptiesStrings) {
  TestConfig c;
  // Filled beforehand so that the empty result proves Load cleared the string instead of leaving
  // it alone.
  c.PdfFolder = "left over";
  EXPECT_EQ(1, c.Load());
  EXPECT_TRUE(c.PdfFolder.IsEmpty());
  EXPECT_TRUE(c.Nazev.IsEmpty());          // SetDefaults gave "vychozi"
  EXPECT_STREQ("vychozi", c.Poznamka);     // a text buffer keeps its default
  EXPECT_EQ(20.0, c.Teplota);
  EXPECT_EQ(-5.5, c.Ztrata);
  EXPECT_EQ(kNotSet, c.Nezadano);
  EXPECT_EQ(7, c.Slovo);
  // This default and the next two come from CPConfig itself; the SetDefaults of the test class
  // does not assign them.
  EXPECT_EQ(4u, c.RecentFileCount);
  EXPECT_EQ(1u, c.OpenLastJob);
  EXPECT_EQ(0u, c.EnterAsTab);
  EXPECT_EQ(RGB(1, 2, 3), c.CustomColors[0]);
  EXPECT_EQ(0, c.MainWindowPlacement[0]);
}

TEST_F(ConfigStore, ReadsColourEntries) {
  struct Row { const char* text; COLORREF expected; int answer; };
  const COLORREF start = RGB(10, 20, 30);
  // In the third row 300 is 256 + 44, so its low byte is 44, and the low byte of -1 is 255. In the
  // fourth row only red is given, so green 20 and blue 30 stay from the start colour.
  const Row rows[] = {
    {"255,0,128", RGB(255, 0, 128), 1},
    {"", start, 0},                       // empty: unchanged
    {"300,-1,5", RGB(44, 255, 5), 1},     // each number taken as its low byte
    {"7", RGB(7, 20, 30), 1},             // missing numbers keep their byte
  };
  for (const Row& row : rows) {
    Seed("Barvy", "Barva", row.text);
    // Set anew for each row, since the argument is both the fallback and the result.
    COLORREF colour = start;
    EXPECT_EQ(row.answer, CPConfigTransfer(CPConfigTransfer::READ).TransferColor("Barvy", "Barva", colour))
        << row.text;
    EXPECT_EQ(row.expected, colour) << row.text;
  }
  COLORREF colour = start;
  // A missing entry answers 0 and leaves the colour alone, just as an empty text does.
  EXPECT_EQ(0, CPConfigTransfer(CPConfigTransfer::READ).TransferColor("Barvy", "Chybí", colour));
  EXPECT_EQ(start, colour);
}

TEST_F(ConfigStore, NotSetAndNanReadBackAsExactlyNotSet) {
  CPConfigTransfer write(CPConfigTransfer::WRITE), read(CPConfigTransfer::READ);
  const double cases[] = {kNotSet, NAN};
  for (double value : cases) {
    // The transfer works on a variable it may change, so the constant case is copied first.
    double v = value;
    ASSERT_EQ(1, write.TransferDouble("Hodnoty", "Real", v));
    // Starts at 0.0, so a read that left the variable untouched would fail the comparison.
    double back = 0.0;
    ASSERT_EQ(1, read.TransferDouble("Hodnoty", "Real", back));
    EXPECT_EQ(kNotSet, back);
  }
  Seed("Hodnoty", "Real", "nan");
  double back = 0.0;
  read.TransferDouble("Hodnoty", "Real", back);
  EXPECT_EQ(kNotSet, back);
  // A missing entry keeps the value (through its six-decimal form).
  double kept = -3.25;
  // -3.25 is exact in six decimals as "-3.250000", which is why passing through text does not
  // alter it.
  read.TransferDouble("Hodnoty", "Chybí", kept);
  EXPECT_EQ(-3.25, kept);
}

// A hand-edited or damaged real ("1e308" as the radiator-design page's
// splitter place crashed every job open) reads as not set beyond any
// quantity, and as 0 nearer to zero than any that still reads as a number;
// a text out of the readable range (a subnormal) or one naming no number
// ("inf") is not set, one without a number 0; a sound value reads as it is.
TEST_F(ConfigStore, RealsBeyondAnyQuantityReadAsNotSetAndTinyOnesAsZero) {
  // The rows bracket both limits: 1e30 still reads as a number and 1e31 as not set, while -1e-30
  // is kept and 1e-31 becomes 0. A decimal comma is accepted too, "12,5" giving 12.5.
  const struct { const char* text; double expected; } rows[] = {
      {"1e308", kNotSet},   {"-1e308", kNotSet}, {"1e31", kNotSet}, {"inf", kNotSet},
      {"1e-310", kNotSet},  {"-4.9e-324", kNotSet}, {"1e-31", 0.0}, {"12.500000", 12.5},
      {"1e30", 1e30},       {"-1e-30", -1e-30},  {"abc", 0.0},      {"12,5", 12.5},
  };
  for (const auto& row : rows) {
    Seed("Hodnoty", "Real", row.text);
    // 7.0 is none of the expected results, so a value left unchanged cannot pass.
    double value = 7.0;
    ASSERT_EQ(1, CPConfigTransfer(CPConfigTransfer::READ).TransferDouble("Hodnoty", "Real", value)) << row.text;
    EXPECT_EQ(row.expected, value) << row.text;
    // Through the registry values too, as the catalogue library reads them.
    double direct = 7.0;
    // This route is given the company and program names explicitly and does not depend on the
    // installed profile, yet must give the same number for the same text.
    ASSERT_EQ(1, CPRegistry::TransferDouble(CPRegistry::READ_USER, company_.c_str(), "Kalden-VELUNA", "Hodnoty",
                                            "Real", direct))
        << row.text;
    EXPECT_EQ(row.expected, direct) << row.text;
  }
}

// Under the program's traps (a splitter place "12.01e-310" ended the
// catalogue library's start): a text out of the readable range is refused
// as not set by the settings and by the registry values alike.
TEST_F(ConfigStore, NumberTextsOutOfRangeReadAsNotSetUnderTheProgramsTraps) {
  // Declared ahead of the loop so that it is in force during all the conversions; it ends with the
  // test body.
  testsupport::FpTrapyVBloku traps;
  for (const std::string& text : testsupport::NumberTextsOutOfRange()) {
    Seed("Hodnoty", "Real", text.c_str());
    double value = 7.0;
    ASSERT_EQ(1, CPConfigTransfer(CPConfigTransfer::READ).TransferDouble("Hodnoty", "Real", value)) << text;
    EXPECT_EQ(kNotSet, value) << text;
    double direct = 7.0;
    ASSERT_EQ(1, CPRegistry::TransferDouble(CPRegistry::READ_USER, company_.c_str(), "Kalden-VELUNA", "Hodnoty",
                                            "Real", direct))
        << text;
    EXPECT_EQ(kNotSet, direct) << text;
  }
}

TEST_F(ConfigStore, ReadsPlacementsAndTexts) {
  int placement[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Three numbers for eleven places: the first three are replaced, the other eight keep their 1,
  // and the read still answers 1.
  Seed("Okna", "Kratke", "5,-6,7");
  CPConfigTransfer read(CPConfigTransfer::READ);
  EXPECT_EQ(1, read.TransferWindowPlacement("Okna", "Kratke", placement));
  const int expected[11] = {5, -6, 7, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(expected[i], placement[i]) << i;

  // Six bytes hold five characters and the NUL, so "0123456789" is cut to "01234" and still counts
  // as a successful read.
  char buffer[6] = "abc";
  Seed("Texty", "Dlouhy", "0123456789");
  EXPECT_EQ(1, read.TransferText("Texty", "Dlouhy", buffer, sizeof(buffer)));
  EXPECT_STREQ("01234", buffer);
}

// The stored type decides, not the mere presence of the entry. The outcome matches a missing
// entry: a CString is emptied, while a text buffer keeps what it had.
TEST_F(ConfigStore, StringEntryOfAnotherTypeReadsAsMissing) {
  DWORD number = 0x00414141;  // "AAA" without a terminator if read as text
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, Section("Adresare"), "PDF", REG_DWORD, &number, 4));
  TestConfig c;
  c.Load();
  EXPECT_TRUE(c.PdfFolder.IsEmpty());
  char buffer[8] = "puvodni";
  CPConfigTransfer(CPConfigTransfer::READ).TransferText("Adresare", "PDF", buffer, sizeof(buffer));
  EXPECT_STREQ("puvodni", buffer);
}

TEST_F(ConfigStore, OtherModesMoveNothing) {
  // A mode that is neither READ nor WRITE. The transfers must answer 0, leave their arguments
  // alone and write nothing.
  CPConfigTransfer t(2);
  CString text("x");
  char buffer[4] = "ab";
  COLORREF colour = 5;
  double real = 1.5;
  unsigned int number = 3;
  WORD word = 4;
  int placement[11] = {9};
  EXPECT_EQ(0, t.TransferString("S", "a", text));
  EXPECT_EQ(0, t.TransferText("S", "b", buffer, sizeof(buffer)));
  EXPECT_EQ(0, t.TransferColor("S", "c", colour));
  EXPECT_EQ(0, t.TransferDouble("S", "d", real));
  EXPECT_EQ(0, t.TransferUInt("S", "e", number));
  EXPECT_EQ(0, t.TransferWord("S", "f", word));
  EXPECT_EQ(0, t.TransferWindowPlacement("S", "g", placement));
  EXPECT_STREQ("x", text);
  EXPECT_STREQ("ab", buffer);
  EXPECT_EQ(5u, colour);
  EXPECT_EQ(1.5, real);
  EXPECT_EQ(3u, number);
  EXPECT_EQ(4, word);
  EXPECT_EQ(9, placement[0]);
  // Not even the section key may appear, which also rules out a transfer that creates the key and
  // then stores no value.
  EXPECT_FALSE(regtest::KeyPresent(HKEY_CURRENT_USER, Section("S")));
}

// A configuration with one setting in a section the registry cannot hold.
class BrokenConfig : public TestConfig {
public:
  void Transfer(CPConfigTransfer t) override {
    TestConfig::Transfer(t);
    // A Windows registry key name can have at most 255 characters, so a section of 300 cannot be
    // created and the write fails.
    std::string tooLong(300, 'k');
    t.TransferUInt(tooLong.c_str(), "Hodnota", RecentFileCount);
  }
};

TEST_F(ConfigStore, SaveAnswersFailureWhenAWriteFails) {
  BrokenConfig broken;
  broken.SetDefaults();
  broken.Teplota = 33.0;
  // One failed transfer is enough to make the whole Save answer 0, although the base class list
  // ran normally.
  EXPECT_EQ(0, broken.Save());
  // The other settings are written all the same.
  EXPECT_EQ("33.000000", Stored("Hodnoty", "Teplota").Text());

  TestConfig c;
  c.SetDefaults();
  // The profile stays installed but has no company key any more, so Save fails here with an
  // ordinary configuration too.
  profile_.SetRegistryKey(nullptr);  // no profile to write to
  EXPECT_EQ(0, c.Save());
}

TEST_F(ConfigStore, ProfileStoresBinaryEntriesAndDeletes) {
  // The zero bytes inside the block show that its length comes from the given size and not from a
  // terminator.
  const BYTE block[5] = {1, 0, 2, 0, 255};
  ASSERT_TRUE(profile_.WriteProfileBinary("Mřížky", "Blok", block, sizeof(block)));
  BYTE* data = nullptr;
  UINT size = 0;
  ASSERT_TRUE(profile_.GetProfileBinary("Mřížky", "Blok", &data, &size));
  ASSERT_EQ(5u, size);
  EXPECT_EQ(0, memcmp(block, data, 5));
  // The caller owns the buffer handed out by GetProfileBinary and frees it with delete[].
  delete[] data;
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), Stored("Mřížky", "Blok").type);

  // Here data still holds the pointer just freed. The failed read must reset it to null and the
  // size to 0, so a caller cannot mistake the old pointer for a result.
  EXPECT_FALSE(profile_.GetProfileBinary("Mřížky", "Chybí", &data, &size));
  EXPECT_EQ(nullptr, data);
  EXPECT_EQ(0u, size);

  ASSERT_TRUE(profile_.WriteProfileString("Mřížky", "Text", "abc"));
  EXPECT_FALSE(profile_.GetProfileBinary("Mřížky", "Text", &data, &size));  // not binary
  // A null text deletes the single entry. A null entry name, two lines below, deletes the whole
  // section, including "Blok", which is still in it.
  EXPECT_TRUE(profile_.WriteProfileString("Mřížky", "Text", nullptr));
  EXPECT_FALSE(Stored("Mřížky", "Text").found);
  EXPECT_TRUE(profile_.WriteProfileString("Mřížky", nullptr, nullptr));
  EXPECT_FALSE(regtest::KeyPresent(HKEY_CURRENT_USER, Section("Mřížky")));
}

// Keys kept open for a bulk read must never hide a change: a section deleted
// inside the scope is made anew on the next write, and another company key
// is not served from the old one's keys.
TEST_F(ConfigStore, KeptKeysFollowDeletedSectionsAndAnotherCompany) {
  // Holds a pointer to profile_ and lasts to the end of the test, so the deletion and the company
  // change below both happen with keys kept open.
  CWinAppProfile::CKeepKeysOpen keys(&profile_);
  ASSERT_TRUE(profile_.WriteProfileString("Hodnoty", "Název", "první"));
  EXPECT_STREQ("první", profile_.GetProfileString("Hodnoty", "Název"));
  ASSERT_TRUE(profile_.WriteProfileString("Hodnoty", nullptr, nullptr));
  EXPECT_FALSE(regtest::KeyPresent(HKEY_CURRENT_USER, Section("Hodnoty")));
  // Getting the fallback shows that the read is not answered through the key of the deleted
  // section.
  EXPECT_STREQ("výchozí", profile_.GetProfileString("Hodnoty", "Název", "výchozí"));
  ASSERT_TRUE(profile_.WriteProfileInt("Hodnoty", "Slovo", 42));
  EXPECT_EQ(42u, profile_.GetProfileInt("Hodnoty", "Slovo", 0));
  // Looks past the profile, to prove that 42 reached a newly made section and not a key already
  // deleted.
  EXPECT_TRUE(Stored("Hodnoty", "Slovo").found);

  const std::string other = company_ + "_jiná";
  regtest::Area otherArea(HKEY_CURRENT_USER, "Software\\" + other);
  profile_.SetRegistryKey(other.c_str());
  // The first company holds 42 under the same section and entry, so the fallback 7 proves that the
  // read went to the new company's key.
  EXPECT_EQ(7u, profile_.GetProfileInt("Hodnoty", "Slovo", 7));
  ASSERT_TRUE(profile_.WriteProfileString("Hodnoty", "Název", "druhá"));
  EXPECT_TRUE(regtest::Read(HKEY_CURRENT_USER, "Software\\" + other + "\\Kalden-VELUNA\\Hodnoty", "Název").found);
  // Stored still looks under the first company, whose remade section received just "Slovo";
  // finding "Název" there would mean the write went through an old key.
  EXPECT_FALSE(Stored("Hodnoty", "Název").found);
}

}  // namespace
