// The library's settings object: defaults, folders and the registry layout.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>

#include "NastaveniKatalogu.h"
#include "Nenastaveno.h"
#include "fptraps.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"

namespace {

const char* const kCompany = "TobraskNastaveni";
const std::string kCompanyKey = "Software\\TobraskNastaveni";
const std::string kUserKey = kCompanyKey + "\\TobraskKatalog\\";
const std::string kDefaultsKey = kCompanyKey + "\\Config\\TobraskKatalog\\";

class Settings : public ::testing::Test {
protected:
  std::unique_ptr<CNastaveniKatalogu> Make() {
    return std::unique_ptr<CNastaveniKatalogu>(new CNastaveniKatalogu(install.LibraryPath().c_str(), nullptr));
  }
  regtest::Value User(const char* section, const char* name) {
    return regtest::Read(HKEY_CURRENT_USER, kUserKey + section, name);
  }
  void PutDword(HKEY root, const std::string& key, const char* name, DWORD value) {
    ASSERT_TRUE(regtest::Write(root, key, name, REG_DWORD, &value, 4));
  }

  testsupport::MessageBoxRecorder boxes;
  regtest::Area user{HKEY_CURRENT_USER, kCompanyKey};
  regtest::Area machine{HKEY_LOCAL_MACHINE, kCompanyKey};
  tobrasktest::Install install{"settings_install", kCompany};
};

TEST_F(Settings, ConstructionGivesDefaultsAndTheInstallationsFolders) {
  auto settings = Make();
  EXPECT_EQ(75.0, settings->tw1);
  EXPECT_EQ(65.0, settings->tw2);
  EXPECT_EQ(20.0, settings->ti);
  EXPECT_EQ(98, settings->Vykon_min);
  EXPECT_EQ(115, settings->Vykon_max);
  EXPECT_EQ(150, settings->Delka_min);
  EXPECT_EQ(50, settings->Delka_max);
  EXPECT_EQ(0, settings->QTp);
  EXPECT_EQ(-1, settings->VybraneNastaveni);
  EXPECT_EQ(0, settings->Nastaveni.Count);
  EXPECT_STREQ("P70", settings->Ext);
  EXPECT_STREQ(kCompany, settings->Firma);
  EXPECT_STREQ("TobraskKatalog", settings->Produkt);
  EXPECT_EQ('P', settings->PosledniNastaveni.Druh);
  EXPECT_EQ(0, settings->Umisteni[CNastaveniKatalogu::KAL3].rcNormalPosition.right);

  const std::string root = install.root.substr(0, install.root.size() - 1);
  EXPECT_EQ(install.root, std::string(settings->KorenovaSlozka));
  EXPECT_EQ(root + "\\spolecne\\", std::string(settings->SpolecnaSlozka));
  EXPECT_EQ(root + "\\spolecne\\Rezududa_M\\", std::string(settings->SlozkaKatalogu));
  EXPECT_EQ(root + "\\spolecne\\Rezududa_exp\\", std::string(settings->SlozkaExportu));
}

TEST_F(Settings, FoldersFromTheRegistryAndTheMakersCompanyWithoutTheFile) {
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kCompanyKey + "\\Path", "DOCUMENTS", "C:\\Dokumenty"));
  ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, kCompanyKey + "\\Common\\Path", "APPDATA", "D:\\Data\\"));
  auto settings = Make();
  EXPECT_STREQ("C:\\Dokumenty\\Rezududa_M\\", settings->SlozkaKatalogu);
  EXPECT_STREQ("D:\\Data\\Rezududa_exp\\", settings->SlozkaExportu);

  tobrasktest::Install bare("settings_bare", nullptr);
  CNastaveniKatalogu makers(bare.LibraryPath().c_str(), nullptr);
  EXPECT_STREQ("ZELMORA", makers.Firma);
}

TEST_F(Settings, LoadingAnEmptyRegistryGivesThePresetsAndFiveGroups) {
  auto settings = Make();
  EXPECT_EQ(3, settings->RezimNacteni());
  ASSERT_EQ(1, settings->LoadSettings(3));
  EXPECT_EQ(1500, settings->QTp);
  EXPECT_EQ(1000, settings->TL);
  EXPECT_EQ(1, settings->Delka);
  EXPECT_EQ(20841, settings->Sablona);
  EXPECT_STREQ("P70", settings->Ext);
  ASSERT_EQ(5, settings->Nastaveni.Count);
  const char* names[] = {"1 první skupina", "2 druhá skupina", "3 třetí skupina", "4 čtvrtá skupina",
                         "5 pátá skupina"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(names[i], settings->Nastaveni[i]->Nazev);
    EXPECT_EQ('P', settings->Nastaveni[i]->Druh);
    EXPECT_EQ(98, settings->Nastaveni[i]->Vykon_min);
  }
  EXPECT_EQ(0, settings->VybraneNastaveni);
  // Modes 0 and 2 read nothing.
  EXPECT_EQ(0, settings->LoadSettings(0));
  EXPECT_EQ(0, settings->LoadSettings(2));
}

TEST_F(Settings, SaveWritesEveryValueInItsKeyAndForm) {
  auto settings = Make();
  settings->LoadSettings(3);
  settings->Umisteni[CNastaveniKatalogu::VYBER].rcNormalPosition = {10, 20, 300, 400};
  settings->Splitter[2] = 0.25;
  settings->tw2 = 55.5;
  settings->QTp = 1234;
  strcpy(settings->Ext, "M80");
  settings->NezobrazovatDotazNaUlozeni = 1;
  ASSERT_EQ(1, settings->SaveSettings());

  regtest::Value placement = User("Umístění oken", "Vyber");
  EXPECT_EQ(DWORD(REG_BINARY), placement.type);
  ASSERT_EQ(44u, placement.bytes.size());
  EXPECT_EQ(300, *reinterpret_cast<const int32_t*>(&placement.bytes[36]));
  for (const char* name : {"KAL", "KAL2", "Edit", "Telesa", "Rady", "Modely", "Obrazek", "ExpXLS", "KAL3"})
    EXPECT_EQ(44u, User("Umístění oken", name).bytes.size()) << name;

  regtest::Value dialog = User("Nastavení mřížek", "KALDlg");
  EXPECT_EQ(DWORD(REG_DWORD), dialog.type);
  EXPECT_EQ(20841, *reinterpret_cast<const int32_t*>(dialog.bytes.data()));
  EXPECT_EQ("0.250000", User("Poloha splitteru", "Spl_H_x").Text());
  EXPECT_EQ("0.000000", User("Poloha splitteru", "Spl_H2_y").Text());

  EXPECT_EQ("55.500000", User("Vyber", "tw2").Text());
  EXPECT_EQ(DWORD(REG_SZ), User("Vyber", "Fi3").type);
  regtest::Value qtp = User("Vyber", "QTp");
  EXPECT_EQ(DWORD(REG_DWORD), qtp.type);
  EXPECT_EQ(1234, *reinterpret_cast<const int32_t*>(qtp.bytes.data()));
  for (const char* name : {"Vykon_min", "Vykon_max", "TL", "Delka_min", "Delka_max", "Delka", "Na sirku", "Jazyk"})
    EXPECT_EQ(DWORD(REG_DWORD), User("Vyber", name).type) << name;

  regtest::Value ext = User("Katalog", "Ext");
  EXPECT_EQ(DWORD(REG_SZ), ext.type);
  EXPECT_EQ(4u, ext.bytes.size());
  EXPECT_EQ("M80", ext.Text());
  EXPECT_EQ(DWORD(REG_DWORD), User("Katalog", "Oblibene").type);
  EXPECT_EQ(DWORD(REG_DWORD), User("Katalog", "Vyber").type);
  EXPECT_FALSE(User("Katalog", "NezobrazovatDotazNaUlozeni").found);

  EXPECT_EQ(0, *reinterpret_cast<const int32_t*>(User("Nastaveni_vyberu", "Vybrane nastaveni").bytes.data()));
  EXPECT_EQ(1124u, User("Nastaveni_vyberu", "PosledniNastaveni").bytes.size());
  EXPECT_EQ(5, *reinterpret_cast<const int32_t*>(User("Nastaveni_vyberu", "Pocet nastaveni").bytes.data()));
  regtest::Value records = User("Nastaveni_vyberu", "Nastaveni");
  ASSERT_EQ(5u * 1124u, records.bytes.size());
  const unsigned char* second = &records.bytes[1124];
  EXPECT_EQ('P', second[0]);
  EXPECT_STREQ("2 druhá skupina", reinterpret_cast<const char*>(second + 1));
  EXPECT_EQ(98, *reinterpret_cast<const int32_t*>(second + 1092));
  EXPECT_EQ(115, *reinterpret_cast<const int32_t*>(second + 1096));
  EXPECT_EQ(150, *reinterpret_cast<const int32_t*>(second + 1100));
  EXPECT_EQ(50, *reinterpret_cast<const int32_t*>(second + 1104));
}

TEST_F(Settings, SavedSettingsLoadBackFromTheUsersKey) {
  auto saved = Make();
  saved->LoadSettings(3);
  saved->Umisteni[CNastaveniKatalogu::KAL2].showCmd = 3;
  saved->Umisteni[CNastaveniKatalogu::KAL2].rcNormalPosition = {1, 2, 3, 4};
  saved->Sablona = 20849;
  saved->Splitter[5] = 0.75;
  saved->ti = 18.0;
  saved->Fi2 = 1.1;
  saved->TL = 800;
  saved->NaSirku = 1;
  saved->Jazyk = 2;
  saved->Oblibene = 1;
  saved->Vyber = 1;
  saved->VybraneNastaveni = 1;
  strcpy(saved->PosledniNastaveni.Nazev, "Posledni");
  saved->PosledniNastaveni.Delka = 4;
  saved->Nastaveni.DeleteAll();
  for (const char* name : {"Obývák", "Kuchyň"}) {
    structNastaveni* record = new structNastaveni;
    strcpy(record->Nazev, name);
    record->Druh = 'M';
    strcpy(record->Znacka, "VELUNA");
    record->Hloubka = 2;
    saved->Nastaveni.Add(record);
  }
  saved->SaveSettings();

  auto loaded = Make();
  EXPECT_EQ(1, loaded->RezimNacteni());
  ASSERT_EQ(1, loaded->LoadSettings(loaded->RezimNacteni()));
  EXPECT_EQ(0, memcmp(&saved->Umisteni, &loaded->Umisteni, sizeof(loaded->Umisteni)));
  EXPECT_EQ(20849, loaded->Sablona);
  EXPECT_EQ(0.75, loaded->Splitter[5]);
  EXPECT_EQ(18.0, loaded->ti);
  EXPECT_EQ(1.1, loaded->Fi2);
  EXPECT_EQ(800, loaded->TL);
  EXPECT_EQ(1, loaded->NaSirku);
  EXPECT_EQ(2, loaded->Jazyk);
  EXPECT_EQ(1, loaded->Oblibene);
  EXPECT_EQ(1, loaded->Vyber);
  EXPECT_EQ(1, loaded->VybraneNastaveni);
  EXPECT_STREQ("Posledni", loaded->PosledniNastaveni.Nazev);
  EXPECT_EQ(4, loaded->PosledniNastaveni.Delka);
  ASSERT_EQ(2, loaded->Nastaveni.Count);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(*saved->Nastaveni[i] == *loaded->Nastaveni[i]) << i;
    EXPECT_EQ(2, loaded->Nastaveni[i]->Hloubka);
  }
  EXPECT_STREQ("Kuchyň", loaded->Nastaveni[1]->Nazev);
}

TEST_F(Settings, StoredValuesOutsideTheirRangeOrOfAnotherTypeFallBack) {
  const std::string vyber = kUserKey + "Vyber";
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "tw1", "0"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "tw2", "-5"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "Fi1", "abc"));
  PutDword(HKEY_CURRENT_USER, vyber, "ti", 22);  // a real stored as a number is refused
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kUserKey + "Katalog", "Ext", REG_BINARY, "M80", 4));
  auto settings = Make();
  settings->ti = -1;
  ASSERT_EQ(1, settings->LoadSettings(1));
  EXPECT_EQ(75.0, settings->tw1);
  EXPECT_EQ(65.0, settings->tw2);
  EXPECT_EQ(1.0, settings->Fi1);
  EXPECT_EQ(20.0, settings->ti);
  EXPECT_STREQ("P70", settings->Ext);
}

TEST_F(Settings, ExtensionTexts) {
  struct Row { const char* stored; const char* loaded; };
  for (const Row& row : {Row{"", "P70"}, Row{"M80", "M80"}, Row{"A70xyz", "A70"}}) {
    ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kUserKey + "Katalog", "Ext", row.stored));
    auto settings = Make();
    settings->LoadSettings(1);
    EXPECT_STREQ(row.loaded, settings->Ext) << row.stored;
  }
}

TEST_F(Settings, NamedSettingsCountAndBlock) {
  const std::string section = kUserKey + "Nastaveni_vyberu";
  std::vector<unsigned char> two(2 * 1124, 0);
  two[0] = 'A';
  strcpy(reinterpret_cast<char*>(&two[1]), "první");
  two[1124] = 'M';
  // A text without its terminating zero stays inside its field.
  memset(&two[1124 + 1], 'x', 51);
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, section, "Nastaveni", REG_BINARY, two.data(), 2248));
  PutDword(HKEY_CURRENT_USER, section, "Pocet nastaveni", 3);

  // The count reaches no further than the stored records.
  auto settings = Make();
  settings->LoadSettings(1);
  ASSERT_EQ(2, settings->Nastaveni.Count);
  EXPECT_EQ('A', settings->Nastaveni[0]->Druh);
  EXPECT_STREQ("první", settings->Nastaveni[0]->Nazev);
  EXPECT_EQ('M', settings->Nastaveni[1]->Druh);
  EXPECT_EQ(std::string(50, 'x'), settings->Nastaveni[1]->Nazev);
  EXPECT_EQ(-1, settings->VybraneNastaveni);

  // Saving an empty list leaves the stored records as they were.
  settings->Nastaveni.DeleteAll();
  settings->SaveSettings();
  auto again = Make();
  again->LoadSettings(1);
  EXPECT_EQ(2, again->Nastaveni.Count);
}

// A damaged count of half a million over one stored record made as many
// empty settings (1.1 GB); a count over an empty block reads none.
TEST_F(Settings, ACountBeyondTheStoredRecordsReadsOnlyThese) {
  const std::string section = kUserKey + "Nastaveni_vyberu";
  std::vector<unsigned char> one(1124 + 100, 0);
  one[0] = 'P';
  strcpy(reinterpret_cast<char*>(&one[1]), "jediné");
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, section, "Nastaveni", REG_BINARY, one.data(), (DWORD)one.size()));
  PutDword(HKEY_CURRENT_USER, section, "Pocet nastaveni", 500000);
  auto settings = Make();
  settings->LoadSettings(1);
  ASSERT_EQ(1, settings->Nastaveni.Count);
  EXPECT_STREQ("jediné", settings->Nastaveni[0]->Nazev);

  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, section, "Nastaveni", REG_BINARY, one.data(), 0));
  auto none = Make();
  none->LoadSettings(1);
  EXPECT_EQ(5, none->Nastaveni.Count);  // the default groups
}

// Damaged reals of the section "Vyber" and the splitters: infinite, huge
// or subnormal values read as not set (and the temperatures and factors
// then take their defaults), so the dialogs' arithmetic cannot trap; read
// under the program's traps (a splitter place "12.01e-310" ended the
// library's start).
TEST_F(Settings, DamagedRealsReadAsDefaultsOrNotSet) {
  testsupport::FpTrapyVBloku traps;
  const std::string vyber = kUserKey + "Vyber", splitter = kUserKey + "Poloha splitteru";
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "ti", "1e308"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "tw1", "inf"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "tw2", "1e-310"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "Fi1", "4.9e-324"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "Fi2", "1e300"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, vyber, "Fi3", "0.5"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, splitter, "Spl_V_x", "1e308"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, splitter, "Spl_V_y", "1e-310"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, splitter, "Spl_H_x", "31.5"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, splitter, "Spl_H_y", "12.01e-310"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, splitter, "Spl_H2_x", "1,31e-310"));
  auto settings = Make();
  settings->LoadSettings(1);
  EXPECT_EQ(20.0, settings->ti);
  EXPECT_EQ(75.0, settings->tw1);
  EXPECT_EQ(65.0, settings->tw2);
  EXPECT_EQ(1.0, settings->Fi1);
  EXPECT_EQ(1.0, settings->Fi2);
  EXPECT_EQ(0.5, settings->Fi3);
  EXPECT_EQ(NENASTAVENO, settings->Splitter[0]);
  EXPECT_EQ(NENASTAVENO, settings->Splitter[1]);
  EXPECT_EQ(31.5, settings->Splitter[2]);
  EXPECT_EQ(NENASTAVENO, settings->Splitter[3]);
  EXPECT_EQ(NENASTAVENO, settings->Splitter[4]);
}

TEST_F(Settings, ImpossibleCountsGiveTheDefaultGroups) {
  const std::string section = kUserKey + "Nastaveni_vyberu";
  for (DWORD count : {DWORD(0x7FFFFFFF), DWORD(0xFFFFFFFF), DWORD(0)}) {
    PutDword(HKEY_CURRENT_USER, section, "Pocet nastaveni", count);
    auto settings = Make();
    settings->LoadSettings(1);
    EXPECT_EQ(5, settings->Nastaveni.Count) << count;
    EXPECT_EQ(0, settings->VybraneNastaveni) << count;
  }
}

TEST_F(Settings, WithoutTheUsersKeyEverythingComesFromTheMachineDefaults) {
  PutDword(HKEY_LOCAL_MACHINE, kDefaultsKey + "Vyber", "QTp", 2222);
  ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, kDefaultsKey + "Vyber", "tw1", "90.5"));
  ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, kDefaultsKey + "Katalog", "Ext", "A80"));
  PutDword(HKEY_LOCAL_MACHINE, kCompanyKey + "\\TobraskKatalog\\Vyber", "TL", 1);  // mode 2's place, never read
  auto settings = Make();
  ASSERT_EQ(3, settings->RezimNacteni());
  settings->LoadSettings(settings->RezimNacteni());
  EXPECT_EQ(2222, settings->QTp);
  EXPECT_EQ(90.5, settings->tw1);
  EXPECT_STREQ("A80", settings->Ext);
  EXPECT_EQ(1000, settings->TL);
  // Once the user's key exists, the machine's values are not looked at.
  PutDword(HKEY_CURRENT_USER, kUserKey + "Vyber", "Delka", 0);
  auto user = Make();
  ASSERT_EQ(1, user->RezimNacteni());
  user->LoadSettings(user->RezimNacteni());
  EXPECT_EQ(1500, user->QTp);
  EXPECT_STREQ("P70", user->Ext);
}

// The eleven grid layouts of section "Nastavení mřížek": written in the
// layout's stored form and read back; a damaged one ends empty and invalid
// while the others are still read.
TEST_F(Settings, TheElevenGridLayouts) {
  const char* const names[CNastaveniKatalogu::MRIZKY] = {"G1", "G2", "G3",    "G4",     "GM",       "GR",
                                                         "GT", "KAL", "Verze", "ExpXLS", "DimVELUNA"};
  auto saved = Make();
  saved->LoadSettings(3);
  for (int i = 0; i < CNastaveniKatalogu::MRIZKY; ++i) {
    CGridViewConfiguration* view = new CGridViewConfiguration;
    view->SetName(names[i]);
    CGridColumnConfiguration* column = new CGridColumnConfiguration;
    column->id = 100 + i;
    column->width = 10 * i;
    view->columns.Add(column);
    saved->Mrizky[i].views.Add(view);
    saved->Mrizky[i].version = (WORD)i;
    saved->Mrizky[i].valid = 1;
  }
  ASSERT_EQ(1, saved->SaveSettings());
  for (int i = 0; i < CNastaveniKatalogu::MRIZKY; ++i) {
    const regtest::Value value = User("Nastavení mřížek", names[i]);
    EXPECT_EQ(DWORD(REG_BINARY), value.type) << names[i];
    EXPECT_EQ((size_t)saved->Mrizky[i].GetSize(), value.bytes.size()) << names[i];
  }
  // "GR" damaged: cut by one byte.
  regtest::Value gr = User("Nastavení mřížek", "GR");
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kUserKey + "Nastavení mřížek", "GR", REG_BINARY, gr.bytes.data(),
                             (DWORD)gr.bytes.size() - 1));
  auto loaded = Make();
  ASSERT_EQ(1, loaded->LoadSettings(1));
  for (int i = 0; i < CNastaveniKatalogu::MRIZKY; ++i) {
    const CGridConfiguration& layout = loaded->Mrizky[i];
    if (i == CNastaveniKatalogu::MRIZKA_GR) {
      EXPECT_EQ(0, layout.valid);
      EXPECT_EQ(0, layout.views.Count);
      continue;
    }
    EXPECT_EQ(1, layout.valid) << names[i];
    ASSERT_EQ(1, layout.views.Count) << names[i];
    EXPECT_STREQ(names[i], layout.views[0]->name);
    EXPECT_EQ(100 + i, layout.views[0]->columns[0]->id);
    EXPECT_EQ(i, layout.version);
  }
}

TEST(NamedSetting, EqualityIgnoresOnlyTheLengthChoice) {
  const structNastaveni base;
  struct Row { const char* change; void (*apply)(structNastaveni&); bool equal; };
  const Row rows[] = {
      {"length choice", [](structNastaveni& s) { s.Delka = 3; }, true},
      {"kind", [](structNastaveni& s) { s.Druh = 'M'; }, false},
      {"name case", [](structNastaveni& s) { strcpy(s.Nazev, "a"); }, false},
      {"brand", [](structNastaveni& s) { strcpy(s.Znacka, "X"); }, false},
      {"model", [](structNastaveni& s) { strcpy(s.Model, "X"); }, false},
      {"type", [](structNastaveni& s) { strcpy(s.Typ, "X"); }, false},
      {"restriction", [](structNastaveni& s) { strcpy(s.Omezeni, "X"); }, false},
      {"lowest output", [](structNastaveni& s) { s.Vykon_min = 97; }, false},
      {"highest output", [](structNastaveni& s) { s.Vykon_max = 116; }, false},
      {"length below", [](structNastaveni& s) { s.Delka_min = 1; }, false},
      {"length above", [](structNastaveni& s) { s.Delka_max = 1; }, false},
      {"all", [](structNastaveni& s) { s.Vse = 1; }, false},
      {"height choice", [](structNastaveni& s) { s.Vyska = 1; }, false},
      {"depth choice", [](structNastaveni& s) { s.Hloubka = 1; }, false},
      {"text after its end", [](structNastaveni& s) { s.Nazev[10] = 'q'; }, true},
  };
  for (const Row& row : rows) {
    structNastaveni changed;
    row.apply(changed);
    EXPECT_EQ(row.equal, changed == base) << row.change;
    EXPECT_EQ(!row.equal, changed != base) << row.change;
  }
  structNastaveni lower, upper;
  strcpy(lower.Nazev, "a");
  strcpy(upper.Nazev, "A");
  EXPECT_FALSE(lower == upper);
}

TEST(NamedSetting, AssignmentCopiesEveryFieldWithinItsSize) {
  structNastaveni source;
  source.Druh = 'A';
  memset(source.Typ, 'T', sizeof(source.Typ));  // no terminating zero
  strcpy(source.Omezeni, "omezení");
  source.Vse = 1;
  source.Delka = 9;
  structNastaveni target;
  target = source;
  EXPECT_EQ('A', target.Druh);
  EXPECT_EQ(std::string(259, 'T'), target.Typ);
  EXPECT_STREQ("omezení", target.Omezeni);
  EXPECT_EQ(1, target.Vse);
  EXPECT_EQ(9, target.Delka);
  EXPECT_EQ(115, target.Vykon_max);
}

}  // namespace
