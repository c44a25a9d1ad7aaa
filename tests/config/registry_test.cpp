#include <gtest/gtest.h>

#include <string.h>

#include "Registry.h"
#include "regtest.h"

namespace {

// Each test has its own company key, in HKCU and in HKLM.
class SharedSettings : public ::testing::Test {
protected:
  SharedSettings()
    : company_(std::string("ZTest_Reg_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
      user_(HKEY_CURRENT_USER, "Software\\" + company_),
      machine_(HKEY_LOCAL_MACHINE, "Software\\" + company_) {}

  std::string Key(const char* rest) const { return "Software\\" + company_ + rest; }
  const char* C() const { return company_.c_str(); }

  std::string company_;
  regtest::Area user_, machine_;
};

TEST(CPRegistryKeys, MakeKeyPathDropsEmptyLevels) {
  struct Row { const char* product; const char* section; const char* expected; };
  const Row rows[] = {
    {"Produkt", "Sekce", "Software\\Firma\\Produkt\\Sekce"},
    {"", "Sekce", "Software\\Firma\\Sekce"},
    {"Produkt", "", "Software\\Firma\\Produkt"},
    {nullptr, nullptr, "Software\\Firma"},
  };
  for (const Row& row : rows) {
    CString path;
    CPRegistry::MakeKeyPath("Firma", row.product, row.section, path);
    EXPECT_STREQ(row.expected, path);
  }
}

TEST(CPRegistryKeys, DefaultsKeyKeepsEveryLevel) {
  struct Row { const char* product; const char* section; const char* expected; };
  const Row rows[] = {
    {"Produkt", "Sekce", "Software\\Firma\\Config\\Produkt\\Sekce"},
    {"", "Sekce", "Software\\Firma\\Config\\\\Sekce"},
    {"Produkt", nullptr, "Software\\Firma\\Config\\Produkt\\"},
  };
  for (const Row& row : rows) {
    CString path;
    CPRegistry::MakeDefaultsKeyPath("Firma", row.product, row.section, path);
    EXPECT_STREQ(row.expected, path);
  }
}

TEST_F(SharedSettings, WritesUnderTheUserKeyAndReadsItBack) {
  CString text("Nastavení výběru");
  EXPECT_EQ(1, CPRegistry::TransferString(0, C(), "TobraskKatalog", "Sekce", "Text", text));
  DWORD number = 0xDEADBEEF;
  EXPECT_EQ(1, CPRegistry::TransferDword(0, C(), "TobraskKatalog", "Sekce", "Číslo", number));
  char buffer[32] = "krátký";
  EXPECT_EQ(1, CPRegistry::TransferText(0, C(), "", "Sekce", "Buffer", buffer, sizeof(buffer)));

  regtest::Value stored = regtest::Read(HKEY_CURRENT_USER, Key("\\TobraskKatalog\\Sekce"), "Text");
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), stored.type);
  EXPECT_EQ(static_cast<size_t>(text.GetLength() + 1), stored.bytes.size());
  regtest::Value dword = regtest::Read(HKEY_CURRENT_USER, Key("\\TobraskKatalog\\Sekce"), "Číslo");
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dword.type);
  EXPECT_EQ(4u, dword.bytes.size());
  EXPECT_EQ("krátký", regtest::Read(HKEY_CURRENT_USER, Key("\\Sekce"), "Buffer").Text());

  CString back;
  EXPECT_EQ(1, CPRegistry::TransferString(1, C(), "TobraskKatalog", "Sekce", "Text", back));
  EXPECT_STREQ(text, back);
  EXPECT_EQ(text.GetLength(), back.GetLength());
  DWORD numberBack = 0;
  EXPECT_EQ(1, CPRegistry::TransferDword(1, C(), "TobraskKatalog", "Sekce", "Číslo", numberBack));
  EXPECT_EQ(0xDEADBEEFu, numberBack);
  // Mode 2 reads the machine's key, which holds nothing.
  DWORD untouched = 5;
  EXPECT_EQ(0, CPRegistry::TransferDword(2, C(), "TobraskKatalog", "Sekce", "Číslo", untouched));
  EXPECT_EQ(5u, untouched);
}

TEST_F(SharedSettings, Mode3ReadsMachineDefaultsFromTheConfigKey) {
  ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, Key("\\Config\\Produkt\\Sekce"), "Text", "výchozí"));
  DWORD seeded = 42;
  ASSERT_TRUE(regtest::Write(HKEY_LOCAL_MACHINE, Key("\\Config\\Produkt\\Sekce"), "Číslo", REG_DWORD, &seeded, 4));
  ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, Key("\\Produkt\\Sekce"), "Text", "stroj"));

  CString text;
  EXPECT_EQ(1, CPRegistry::TransferString(3, C(), "Produkt", "Sekce", "Text", text));
  EXPECT_STREQ("výchozí", text);
  char buffer[5] = "";
  EXPECT_EQ(1, CPRegistry::TransferText(3, C(), "Produkt", "Sekce", "Text", buffer, sizeof(buffer)));
  EXPECT_STREQ("vých", buffer);  // cut to size - 1
  DWORD number = 0;
  EXPECT_EQ(1, CPRegistry::TransferDword(3, C(), "Produkt", "Sekce", "Číslo", number));
  EXPECT_EQ(42u, number);
  EXPECT_EQ(1, CPRegistry::TransferString(2, C(), "Produkt", "Sekce", "Text", text));
  EXPECT_STREQ("stroj", text);

}

TEST_F(SharedSettings, Mode3AndOtherModesNeverWrite) {
  CString text("x");
  DWORD number = 1;
  char buffer[4] = "ab";
  for (int mode : {3, 4, -1}) {
    EXPECT_EQ(0, CPRegistry::TransferString(mode, C(), "P", "S", "Text", text)) << mode;
    EXPECT_EQ(0, CPRegistry::TransferDword(mode, C(), "P", "S", "Number", number)) << mode;
    EXPECT_EQ(0, CPRegistry::TransferText(mode, C(), "P", "S", "Buffer", buffer, sizeof(buffer))) << mode;
  }
  EXPECT_STREQ("x", text);
  EXPECT_STREQ("ab", buffer);
  EXPECT_FALSE(regtest::KeyPresent(HKEY_CURRENT_USER, Key("")));
  EXPECT_FALSE(regtest::KeyPresent(HKEY_LOCAL_MACHINE, Key("")));
}

TEST_F(SharedSettings, RefusesStringsOfAnotherTypeOrWithoutTerminator) {
  const std::string key = Key("\\P\\S");
  HKEY handle;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                           &handle, nullptr));
  // REG_SZ whose stored characters end without a NUL. The registry counts a
  // NUL right behind the data in as the terminator, so none may follow.
  const wchar_t bare[] = {L'a', L'b', L'c', L'd'};
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(handle, L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(bare),
                                          3 * sizeof(wchar_t)));
  RegCloseKey(handle);
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, key, "Binary", REG_BINARY, "abc", 3));
  DWORD number = 0x00636261;
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, key, "Dword", REG_DWORD, &number, 4));
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, key, "Expand", REG_EXPAND_SZ, "%TEMP%", 7));
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, key, "Empty", REG_SZ, "", 0));

  for (const char* name : {"Bare", "Binary", "Dword", "Expand", "Empty", "Missing"}) {
    CString text("beze změny");
    EXPECT_EQ(0, CPRegistry::TransferString(1, C(), "P", "S", name, text)) << name;
    EXPECT_STREQ("beze změny", text) << name;
    char buffer[16] = "puvodni";
    EXPECT_EQ(0, CPRegistry::TransferText(1, C(), "P", "S", name, buffer, sizeof(buffer))) << name;
    EXPECT_STREQ("puvodni", buffer) << name;
  }
}

TEST_F(SharedSettings, DwordReadTakesAtMostFourBytesOfAnyType) {
  const std::string key = Key("\\P\\S");
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, key, "Short", REG_BINARY, "\x01\x02", 2));
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, key, "Long", REG_BINARY, "\x01\x02\x03\x04\x05", 5));
  DWORD value = 0xAABBCCDD;
  EXPECT_EQ(1, CPRegistry::TransferDword(1, C(), "P", "S", "Short", value));
  EXPECT_EQ(0xAABB0201u, value);  // only the stored bytes change
  value = 7;
  EXPECT_EQ(0, CPRegistry::TransferDword(1, C(), "P", "S", "Long", value));
  EXPECT_EQ(7u, value);
}

TEST_F(SharedSettings, KeyExistsOnlyForKeysThatOpen) {
  EXPECT_EQ(0, CPRegistry::KeyExists(HKEY_CURRENT_USER, Key("\\TobraskKatalog").c_str()));
  DWORD number = 1;
  CPRegistry::TransferDword(0, C(), "TobraskKatalog", "", "N", number);
  EXPECT_EQ(1, CPRegistry::KeyExists(HKEY_CURRENT_USER, Key("\\TobraskKatalog").c_str()));
  EXPECT_EQ(0, CPRegistry::KeyExists(HKEY_LOCAL_MACHINE, Key("\\TobraskKatalog").c_str()));
}

}  // namespace
