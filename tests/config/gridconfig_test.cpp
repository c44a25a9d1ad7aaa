// A grid's stored layout: the bytes of Save against the independent encoder
// (fixtures/gen_gridconfig.py), Load of those values and of damaged ones, and
// the profile and registry transfers that carry it.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "Config.h"
#include "GridConfiguration.h"
#include "Registry.h"
#include "appprofile.h"
#include "regtest.h"
#include "testsupport.h"
#include "tracetest.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Fixture(const char* name) {
  const Bytes bytes = testsupport::ReadFileBytes(testsupport::FixturePath(name));
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

CGridColumnConfiguration* Column(int id, int width, int sort, int format, int unit, int align, COLORREF text,
                                 COLORREF header) {
  CGridColumnConfiguration* c = new CGridColumnConfiguration;
  c->id = id;
  c->width = width;
  c->sortOrder = sort;
  c->format = format;
  c->unit = unit;
  c->alignment = align;
  c->textColor = text;
  c->headerColor = header;
  return c;
}

CGridViewConfiguration* View(const char* name, int flags) {
  CGridViewConfiguration* view = new CGridViewConfiguration;
  view->SetName(name);
  view->flags = flags;
  return view;
}

void SetTrailer(CGridConfiguration& c, WORD version, int active, int units, int vstyle, COLORREF vcolor, int hstyle,
                COLORREF hcolor) {
  c.version = version;
  c.activeView = active;
  c.showUnits = units;
  c.vertLineStyle = vstyle;
  c.vertLineColor = vcolor;
  c.horzLineStyle = hstyle;
  c.horzLineColor = hcolor;
}

// The objects of the encoder's cases, built with the stored layout's classes.
void BuildEmpty(CGridConfiguration& c) { SetTrailer(c, 0, 0, 0, 5, 0, 5, 0); }

void BuildSheets(CGridConfiguration& c) {
  CGridViewConfiguration* first = View("Přehled", 0);
  first->columns.Add(Column(1, 120, 1, 0, -1, 1, 0x000000, 0x0000FF));
  first->columns.Add(Column(3, 80, 2, 4, 1, 3, 0x00FF00, 0x000000));
  first->columns.Add(Column(2, 60, 0, 1, -1, 2, 0x123456, 0xABCDEF));
  first->sortKeys.Add(3);
  first->sortKeys.Add(1);
  c.views.Add(first);
  CGridViewConfiguration* second = View("Druhý list", 1);
  second->columns.Add(Column(8, 200, 0, 0, -1, 1, 0, 0));
  c.views.Add(second);
  SetTrailer(c, 3, 1, 1, 0, 0x646464, 5, 0xC8C8C8);
  c.valid = 1;
}

const char kName29[] = "Čtyřicet sedm úhlů plné řádky";

void BuildName29(CGridConfiguration& c) {
  c.views.Add(View(kName29, 0));
  SetTrailer(c, 1, 0, 0, 5, 0, 0, 0xE1E1E1);
  c.valid = 1;
}

void BuildInvalid(CGridConfiguration& c) {
  SetTrailer(c, 0xF0F0, 0, 1, 0, 0xFFFFFF, 0, 0x323232);
  c.valid = 0;
}

const struct Case {
  const char* fixture;
  void (*build)(CGridConfiguration&);
} kCases[] = {{"gridconfig_empty.bin", BuildEmpty},
              {"gridconfig_sheets.bin", BuildSheets},
              {"gridconfig_name29.bin", BuildName29},
              {"gridconfig_invalid.bin", BuildInvalid}};

Bytes Saved(const CGridConfiguration& c) {
  unsigned char* buffer = nullptr;
  int size = 0;
  EXPECT_TRUE(c.Save(&buffer, &size));
  Bytes bytes(buffer, buffer + size);
  delete[] buffer;
  EXPECT_EQ(c.GetSize(), size);
  return bytes;
}

// Every field of two layouts, the valid flag aside.
void ExpectSameLayout(const CGridConfiguration& expected, const CGridConfiguration& actual, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(expected.version, actual.version);
  EXPECT_EQ(expected.activeView, actual.activeView);
  EXPECT_EQ(expected.showUnits, actual.showUnits);
  EXPECT_EQ(expected.vertLineStyle, actual.vertLineStyle);
  EXPECT_EQ(expected.vertLineColor, actual.vertLineColor);
  EXPECT_EQ(expected.horzLineStyle, actual.horzLineStyle);
  EXPECT_EQ(expected.horzLineColor, actual.horzLineColor);
  ASSERT_EQ(expected.views.Count, actual.views.Count);
  for (int v = 0; v < expected.views.Count; ++v) {
    const CGridViewConfiguration& e = *expected.views[v];
    const CGridViewConfiguration& a = *actual.views[v];
    EXPECT_STREQ(e.name, a.name);
    EXPECT_EQ(e.flags, a.flags);
    ASSERT_EQ(e.sortKeys.Count, a.sortKeys.Count);
    for (int k = 0; k < e.sortKeys.Count; ++k) EXPECT_EQ(e.sortKeys[k], a.sortKeys[k]);
    ASSERT_EQ(e.columns.Count, a.columns.Count);
    for (int i = 0; i < e.columns.Count; ++i)
      EXPECT_EQ(0, memcmp(e.columns[i], a.columns[i], sizeof(CGridColumnConfiguration))) << v << "/" << i;
  }
}

TEST(GridConfigurationFormat, SaveWritesTheEncodersBytes) {
  for (const Case& c : kCases) {
    CGridConfiguration object;
    c.build(object);
    EXPECT_EQ(Fixture(c.fixture), Saved(object)) << c.fixture;
  }
}

TEST(GridConfigurationFormat, LoadGivesTheObjectBackAndAdvancesOverTheValue) {
  for (const Case& c : kCases) {
    CGridConfiguration expected;
    c.build(expected);
    Bytes bytes = Fixture(c.fixture);
    bytes.push_back(0xAA);  // what follows the value is not read
    CGridConfiguration loaded;
    loaded.views.Add(View("stará", 0));
    const unsigned char* cursor = bytes.data();
    ASSERT_TRUE(loaded.Load(&cursor, (int)bytes.size())) << c.fixture;
    EXPECT_EQ(bytes.data() + bytes.size() - 1, cursor) << c.fixture;
    ExpectSameLayout(expected, loaded, c.fixture);
  }
  // The name field always holds a terminator: 29 characters come back whole.
  CGridConfiguration loaded;
  const Bytes bytes = Fixture("gridconfig_name29.bin");
  const unsigned char* cursor = bytes.data();
  ASSERT_TRUE(loaded.Load(&cursor, (int)bytes.size()));
  EXPECT_STREQ(kName29, loaded.views[0]->name);
}

TEST(GridConfigurationFormat, ALongerNameIsCutTo29Characters) {
  CGridViewConfiguration view;
  view.SetName("0123456789012345678901234567890123456789");
  EXPECT_EQ(29u, strlen(view.name));
}

TEST(GridConfigurationFormat, EveryCutValueFailsWithoutReadingPastIt) {
  const Bytes whole = Fixture("gridconfig_sheets.bin");
  for (size_t length = 0; length < whole.size(); ++length) {
    // The cut value in a block of its own size, so a read past it would be a
    // read past the block.
    Bytes cut(whole.begin(), whole.begin() + length);
    CGridConfiguration loaded;
    const unsigned char* cursor = cut.data();
    EXPECT_FALSE(loaded.Load(&cursor, (int)length)) << length;
    EXPECT_EQ(0, loaded.views.Count) << length;
    EXPECT_EQ(0, loaded.valid) << length;
  }
}

TEST(GridConfigurationFormat, DamagedValues) {
  const struct {
    const char* fixture;
    bool loads;
    int views;
  } cases[] = {
      {"gridconfig_hugesheets.bin", false, 0},   {"gridconfig_negativesheets.bin", false, 0},
      {"gridconfig_hugecolumns.bin", false, 0},  {"gridconfig_hugekeys.bin", false, 0},
      {"gridconfig_activeatcount.bin", true, 2}, {"gridconfig_unterminated.bin", true, 1},
  };
  for (const auto& c : cases) {
    const Bytes bytes = Fixture(c.fixture);
    CGridConfiguration loaded;
    const unsigned char* cursor = bytes.data();
    EXPECT_EQ(c.loads, loaded.Load(&cursor, (int)bytes.size()) != 0) << c.fixture;
    EXPECT_EQ(c.views, loaded.views.Count) << c.fixture;
    EXPECT_EQ(0, loaded.activeView) << c.fixture;
  }
  // A name field without its terminator gives its first 29 bytes.
  const Bytes bytes = Fixture("gridconfig_unterminated.bin");
  CGridConfiguration loaded;
  const unsigned char* cursor = bytes.data();
  ASSERT_TRUE(loaded.Load(&cursor, (int)bytes.size()));
  EXPECT_EQ(std::string(29, 'N'), loaded.views[0]->name);
}

TEST(GridConfigurationFormat, AnotherFormatIsSkippedWithItsTrace) {
  const Bytes bytes = Fixture("gridconfig_otherformat.bin");
  TraceRecords traces;
  CGridConfiguration loaded;
  const unsigned char* cursor = bytes.data();
  EXPECT_FALSE(loaded.Load(&cursor, (int)bytes.size()));
  EXPECT_TRUE(traces.Has(TRACE_KIND_INFO, "Vynechavam nacitani konfigurace - jiny format."));
  EXPECT_EQ(bytes.data(), cursor);
}

// --- The transfers, each test in a fresh registry area of its own.

class GridConfigTransfer : public ::testing::Test {
protected:
  GridConfigTransfer()
      : company_(std::string("ZTest_GridCfg_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        area_(HKEY_CURRENT_USER, "Software\\" + company_) {
    profile_.SetRegistryKey(company_.c_str());
    profile_.SetProfileName("Kalden-VELUNA");
    previous_ = AfxGetAppProfile();
    AfxSetAppProfile(&profile_);
  }
  ~GridConfigTransfer() override { AfxSetAppProfile(previous_); }

  // Moves the layout through the profile (registry false) or through
  // CPRegistry in section "Nastavení mřížek".
  int Move(bool registry, int mode, const char* name, CGridConfiguration& c) {
    if (registry)
      return CPRegistry::TransferGridConfig(mode, company_.c_str(), "TobraskKatalog", "Nastavení mřížek", name, c);
    return CPConfigTransfer(mode).TransferGridConfig("Nastavení mřížek", name, c);
  }
  std::string Key(bool registry) const {
    return "Software\\" + company_ + (registry ? "\\TobraskKatalog" : "\\Kalden-VELUNA") + "\\Nastavení mřížek";
  }

  std::string company_;
  regtest::Area area_;
  CWinAppProfile profile_;
  CWinAppProfile* previous_;
};

TEST_F(GridConfigTransfer, WriteThenReadBack) {
  for (bool registry : {false, true}) {
    CGridConfiguration saved;
    BuildSheets(saved);
    ASSERT_EQ(1, Move(registry, 0, "Mřížka", saved)) << registry;
    const regtest::Value stored = regtest::Read(HKEY_CURRENT_USER, Key(registry), "Mřížka");
    EXPECT_EQ((DWORD)REG_BINARY, stored.type) << registry;
    EXPECT_EQ(Fixture("gridconfig_sheets.bin"), stored.bytes) << registry;
    CGridConfiguration read;
    EXPECT_EQ(1, Move(registry, 1, "Mřížka", read)) << registry;
    EXPECT_EQ(1, read.valid);
    ExpectSameLayout(saved, read, registry ? "registry" : "profile");
  }
}

TEST_F(GridConfigTransfer, AMissingValueLeavesTheLayoutAsItWas) {
  for (bool registry : {false, true}) {
    CGridConfiguration c;
    BuildSheets(c);
    EXPECT_EQ(0, Move(registry, 1, "Chybí", c)) << registry;
    EXPECT_EQ(1, c.valid);
    EXPECT_EQ(2, c.views.Count);
    EXPECT_EQ(0, Move(registry, 2, "Chybí", c)) << "a mode that moves nothing";
  }
}

TEST_F(GridConfigTransfer, ADamagedValueEmptiesOnlyItsLayout) {
  for (bool registry : {false, true}) {
    const Bytes good = Fixture("gridconfig_sheets.bin");
    const Bytes bad(good.begin(), good.begin() + good.size() - 1);
    ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, Key(registry), "Poškozená", REG_BINARY, bad.data(), (DWORD)bad.size()));
    ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, Key(registry), "Dobrá", REG_BINARY, good.data(), (DWORD)good.size()));
    CGridConfiguration damaged, intact;
    BuildSheets(damaged);
    EXPECT_EQ(0, Move(registry, 1, "Poškozená", damaged)) << registry;
    EXPECT_EQ(0, damaged.valid);
    EXPECT_EQ(0, damaged.views.Count);
    EXPECT_EQ(1, Move(registry, 1, "Dobrá", intact)) << registry;
    EXPECT_EQ(2, intact.views.Count);
    // Another format: the object ends empty and invalid, too.
    const Bytes other = Fixture("gridconfig_otherformat.bin");
    ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, Key(registry), "Jiná", REG_BINARY, other.data(), (DWORD)other.size()));
    EXPECT_EQ(0, Move(registry, 1, "Jiná", intact));
    EXPECT_EQ(0, intact.valid);
    EXPECT_EQ(0, intact.views.Count);
  }
}

}  // namespace
