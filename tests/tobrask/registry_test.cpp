// Byte blocks and reals in the registry, with CPRegistry's modes and keys.
#include <gtest/gtest.h>
#include <string.h>

#include "Registry.h"
#include "regtest.h"

namespace {

const char* const kCompany = "TobraskTestFirma";
const char* const kProduct = "Produkt";
const std::string kUserKey = "Software\\TobraskTestFirma";
const std::string kSectionKey = kUserKey + "\\Produkt\\Sekce";
const std::string kDefaultsKey = "Software\\TobraskTestFirma\\Config\\Produkt\\Sekce";

class RegistryValues : public ::testing::Test {
protected:
  regtest::Area user{HKEY_CURRENT_USER, kUserKey};
  regtest::Area machine{HKEY_LOCAL_MACHINE, kUserKey};
};

TEST_F(RegistryValues, BinaryIsWrittenWithExactlyItsSize) {
  unsigned char block[44];
  for (int i = 0; i < 44; ++i) block[i] = static_cast<unsigned char>(i * 3);
  ASSERT_EQ(1, CPRegistry::TransferBinary(0, kCompany, kProduct, "Sekce", "Blok", block, 44));
  regtest::Value stored = regtest::Read(HKEY_CURRENT_USER, kSectionKey, "Blok");
  ASSERT_TRUE(stored.found);
  EXPECT_EQ(DWORD(REG_BINARY), stored.type);
  EXPECT_EQ(std::vector<unsigned char>(block, block + 44), stored.bytes);
}

TEST_F(RegistryValues, BinaryReadCopiesWhatFitsAndLeavesTheRest) {
  const unsigned char shortValue[3] = {1, 2, 3};
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kSectionKey, "Kratky", REG_BINARY, shortValue, 3));
  const unsigned char longValue[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kSectionKey, "Dlouhy", REG_BINARY, longValue, 8));
  // The stored type is not checked: a text's bytes arrive as they are.
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kSectionKey, "Text", "ab"));

  unsigned char block[5] = {7, 7, 7, 7, 7};
  ASSERT_EQ(1, CPRegistry::TransferBinary(1, kCompany, kProduct, "Sekce", "Kratky", block, 5));
  EXPECT_EQ(0, memcmp(block, "\x01\x02\x03\x07\x07", 5));
  ASSERT_EQ(1, CPRegistry::TransferBinary(1, kCompany, kProduct, "Sekce", "Dlouhy", block, 5));
  EXPECT_EQ(0, memcmp(block, "\x09\x09\x09\x09\x09", 5));
  unsigned char text[4] = {7, 7, 7, 7};
  ASSERT_EQ(1, CPRegistry::TransferBinary(1, kCompany, kProduct, "Sekce", "Text", text, 4));
  EXPECT_EQ(0, memcmp(text, "ab\0\x07", 4));

  unsigned char untouched[2] = {5, 5};
  EXPECT_EQ(0, CPRegistry::TransferBinary(1, kCompany, kProduct, "Sekce", "Chybi", untouched, 2));
  EXPECT_EQ(0, CPRegistry::TransferBinary(4, kCompany, kProduct, "Sekce", "Kratky", untouched, 2));
  EXPECT_EQ(0, memcmp(untouched, "\x05\x05", 2));
}

TEST_F(RegistryValues, ReadModesLookInTheirOwnPlaces) {
  const unsigned char user[1] = {1}, machine[1] = {2}, defaults[1] = {3};
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kSectionKey, "B", REG_BINARY, user, 1));
  ASSERT_TRUE(regtest::Write(HKEY_LOCAL_MACHINE, kSectionKey, "B", REG_BINARY, machine, 1));
  ASSERT_TRUE(regtest::Write(HKEY_LOCAL_MACHINE, kDefaultsKey, "B", REG_BINARY, defaults, 1));
  for (int mode = 1; mode <= 3; ++mode) {
    unsigned char value = 0;
    ASSERT_EQ(1, CPRegistry::TransferBinary(mode, kCompany, kProduct, "Sekce", "B", &value, 1));
    EXPECT_EQ(mode, value) << "mode " << mode;
  }
  ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, kDefaultsKey, "D", "7.5"));
  double real = 0;
  ASSERT_EQ(1, CPRegistry::TransferDouble(3, kCompany, kProduct, "Sekce", "D", real));
  EXPECT_EQ(7.5, real);
}

TEST_F(RegistryValues, DoubleIsStoredAsSixDecimalsWithAPoint) {
  struct Row { double value; const char* text; };
  const Row rows[] = {{20.0, "20.000000"}, {-1.25, "-1.250000"}, {0.1234567, "0.123457"}, {0.0, "0.000000"}};
  for (const Row& row : rows) {
    double value = row.value;
    ASSERT_EQ(1, CPRegistry::TransferDouble(0, kCompany, kProduct, "Sekce", "Real", value));
    regtest::Value stored = regtest::Read(HKEY_CURRENT_USER, kSectionKey, "Real");
    EXPECT_EQ(DWORD(REG_SZ), stored.type);
    EXPECT_EQ(strlen(row.text) + 1, stored.bytes.size()) << row.text;
    EXPECT_EQ(row.text, stored.Text());
    double back = 99;
    ASSERT_EQ(1, CPRegistry::TransferDouble(1, kCompany, kProduct, "Sekce", "Real", back));
    EXPECT_DOUBLE_EQ(atof(row.text), back);
  }
}

TEST_F(RegistryValues, DoubleOfAnotherTypeOrMissingIsRefused) {
  const DWORD number = 5;
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kSectionKey, "Dword", REG_DWORD, &number, 4));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kSectionKey, "Slovo", "abc"));
  double value = 3.5;
  EXPECT_EQ(0, CPRegistry::TransferDouble(1, kCompany, kProduct, "Sekce", "Dword", value));
  EXPECT_EQ(0, CPRegistry::TransferDouble(1, kCompany, kProduct, "Sekce", "Chybi", value));
  EXPECT_EQ(0, CPRegistry::TransferDouble(2, kCompany, kProduct, "Sekce", "Dword", value));
  EXPECT_EQ(3.5, value);
  // Text that is no number reads as the standard conversion reads it.
  EXPECT_EQ(1, CPRegistry::TransferDouble(1, kCompany, kProduct, "Sekce", "Slovo", value));
  EXPECT_EQ(0.0, value);
}

}  // namespace
