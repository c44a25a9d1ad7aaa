// Module history, version texts, registry reads and guarded blocks.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "ModuleHistory.h"
#include "SehGuard.h"

namespace {

TEST(ModuleHistory, LinesStaySortedOnceWithTheirFirstSeenTick) {
  const int before = GetModuleLineCount();
  AddModuleLine("0x00000002 zz line");
  AddModuleLine("0x00000001 aa line");
  const DWORD tick = GetModuleLineTick([] { int at; FindModuleLine("0x00000001 aa line", &at); return at; }());
  Sleep(30);
  AddModuleLine("0x00000001 aa line");
  EXPECT_EQ(before + 2, GetModuleLineCount());
  int aa, zz, missing;
  ASSERT_EQ(1, FindModuleLine("0x00000001 aa line", &aa));
  ASSERT_EQ(1, FindModuleLine("0x00000002 zz line", &zz));
  EXPECT_LT(aa, zz);
  EXPECT_EQ(tick, GetModuleLineTick(aa));
  EXPECT_EQ(0, FindModuleLine("0x00000001 ab", &missing));
  EXPECT_EQ(aa + 1, missing);
  for (int i = 1; i < GetModuleLineCount(); i++) EXPECT_LT(strcmp(GetModuleLine(i - 1), GetModuleLine(i)), 0);
}

TEST(ModuleHistory, AddressIsNamedByTheLineThatHoldsIt) {
  char line[1100];
  FormatModuleLine(line, sizeof(line), reinterpret_cast<void*>(0x10000000), 0x2000, "1.0.0.0", "fake.dll",
                   "C:\\Fake\\fake.dll");
  AddModuleLine(line);
  const struct {
    uintptr_t address;
    int unloaded;
    const char* text;
  } cases[] = {
      {0x10000000, 0, " (fake.dll: 0x0)"},
      {0x10001FFF, 0, " (fake.dll: 0x1FFF)"},
      {0x10000010, 1, "(UNLOADED: fake.dll)"},
      {0x10002000, 0, ""},
      {0x0FFFFFFF, 1, ""},
  };
  for (const auto& c : cases) {
    char text[MAX_PATH] = "old";
    EXPECT_STREQ(c.text, GetModuleTextForAddress(text, reinterpret_cast<void*>(c.address), c.unloaded))
        << std::hex << c.address;
  }
}

TEST(ModuleHistory, ModuleLineFormat) {
  char line[1100];
  FormatModuleLine(line, sizeof(line), reinterpret_cast<void*>(0x00400000), 0x1A000, "1.7.0.1", "prog.exe", "");
  char base[40];
  _snprintf(base, sizeof(base), "%p", reinterpret_cast<void*>(0x00400000));
  EXPECT_EQ(std::string("0x") + base + " (size: 0x1A000) (ver: 1.7.0.1): prog.exe ((unknown))", line);
}

// A version resource image: the fixed information, then the revision key and value.
std::vector<unsigned char> VersionImage(bool signature, const wchar_t* revision) {
  std::vector<unsigned char> image(6, 0);
  const DWORD fixed[13] = {signature ? 0xFEEF04BDu : 0u, 0x10000, 0x00010007, 0x00000001};
  image.insert(image.end(), reinterpret_cast<const unsigned char*>(fixed),
               reinterpret_cast<const unsigned char*>(fixed) + sizeof(fixed));
  if (revision) {
    static const wchar_t kKey[] = L"ZelmoraCDHgRevID";
    image.insert(image.end(), reinterpret_cast<const unsigned char*>(kKey),
                 reinterpret_cast<const unsigned char*>(kKey) + sizeof(kKey));
    image.insert(image.end(), reinterpret_cast<const unsigned char*>(revision),
                 reinterpret_cast<const unsigned char*>(revision + wcslen(revision) + 1));
  }
  image.resize(image.size() + 40, 0);
  return image;
}

TEST(ModuleVersion, TextFromTheResourceImage) {
  const struct {
    bool signature;
    const wchar_t* revision;
    int result;
    const char* text;
  } cases[] = {
      {false, nullptr, 0, "unknown"},
      {true, nullptr, 1, "1.7.0.1"},
      {true, L"0123456789ab", 1, "1.7.0.1 - 0123456789ab"},
      {true, L"0123456789ab+", 1, "1.7.0.1 - 0123456789ab+"},
      {true, L"0123456789a+", 1, "1.7.0.1 - 0123456789a+"},
      {true, L"0123456789abcdef", 1, "1.7.0.1 - 0123456789ab"},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> image = VersionImage(c.signature, c.revision);
    char text[100] = "";
    EXPECT_EQ(c.result, VersionTextFromResource(image.data(), static_cast<DWORD>(image.size()), text, sizeof(text)));
    EXPECT_STREQ(c.text, text);
  }
  char text[5];
  std::vector<unsigned char> image = VersionImage(true, nullptr);
  VersionTextFromResource(image.data(), static_cast<DWORD>(image.size()), text, sizeof(text));
  EXPECT_STREQ("1.7.", text);
}

TEST(ModuleVersion, RevisionFromTheProgramsOwnResource) {
  char text[100];
  EXPECT_EQ(1, GetModuleFileVersion(GetModuleHandleA(nullptr), text, sizeof(text)));
  EXPECT_STREQ("1.7.0.1 - 0123456789ab+", text);
}

// ---- registry values ----

class RegistryValues : public ::testing::Test {
protected:
  void SetUp() override {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\ZelmoraCrashTest", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
  }
  void TearDown() override {
    RegCloseKey(key);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZelmoraCrashTest");
  }
  void Set(const char* name, DWORD type, const void* data, DWORD size) {
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  }
  HKEY key = nullptr;
};

TEST_F(RegistryValues, StringsAreReadWithTheirTerminator) {
  Set("bare", REG_SZ, "abc", 3);
  Set("multi", REG_MULTI_SZ, "a\0b", 3);
  Set("number", REG_DWORD, "\x05\0\0\0", 4);
  char data[10];
  DWORD type = 0, size;

  memset(data, 'x', sizeof(data));
  size = sizeof(data);
  EXPECT_EQ(ERROR_SUCCESS, QueryRegistryValueTerminated(key, "bare", nullptr, &type, reinterpret_cast<BYTE*>(data), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(4u, size);
  EXPECT_STREQ("abc", data);

  memset(data, 'x', sizeof(data));
  size = sizeof(data);
  EXPECT_EQ(ERROR_SUCCESS, QueryRegistryValueTerminated(key, "multi", nullptr, &type, reinterpret_cast<BYTE*>(data), &size));
  EXPECT_EQ(5u, size);
  EXPECT_EQ(0, memcmp("a\0b\0\0", data, 5));

  char text[10];
  EXPECT_EQ(1, QueryRegistryValue(key, "bare", REG_SZ, text, sizeof(text)));
  EXPECT_EQ(0, QueryRegistryValue(key, "number", REG_SZ, text, sizeof(text)));
  EXPECT_EQ(0, QueryRegistryValue(key, "none", REG_SZ, text, sizeof(text)));
  DWORD number = 0;
  EXPECT_EQ(1, QueryRegistryValue(key, "number", REG_DWORD, &number, sizeof(number)));
  EXPECT_EQ(5u, number);
}

// ---- guarded blocks ----

volatile uintptr_t g_nowhere = 0;
volatile int g_zero = 0;

TEST(Guarded, FaultsEndOnlyTheirOwnBlock) {
  int after = 0;
  EXPECT_EQ(1, Guarded([&] { after = 1; }));
  EXPECT_EQ(1, after);
  EXPECT_EQ(0, Guarded([&] {
              after = *reinterpret_cast<volatile int*>(g_nowhere);
              after = 2;
            }));
  EXPECT_EQ(1, after);
  EXPECT_EQ(0, Guarded([&] { after = 10 / g_zero; }));

  // An inner fault leaves the outer block running; a later one ends it.
  int inner = -1, reached = 0;
  EXPECT_EQ(1, Guarded([&] {
              inner = Guarded([&] { (void)*reinterpret_cast<volatile int*>(g_nowhere); });
              reached = 1;
            }));
  EXPECT_EQ(0, inner);
  EXPECT_EQ(1, reached);

  // A C++ exception passes through and leaves no guard behind.
  bool caught = false;
  try {
    Guarded([] { throw 5; });
  } catch (int) {
    caught = true;
  }
  EXPECT_TRUE(caught);
  EXPECT_EQ(0, Guarded([&] { (void)*reinterpret_cast<volatile int*>(g_nowhere); }));
}

TEST(Guarded, ReadStopsAtTheFirstUnreadableByte) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  // Two pages, the second one reserved but not readable.
  char* block = static_cast<char*>(VirtualAlloc(nullptr, 2 * system.dwPageSize, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(nullptr, block);
  VirtualAlloc(block, system.dwPageSize, MEM_COMMIT, PAGE_READWRITE);
  char* edge = block + system.dwPageSize - 5;
  memcpy(edge, "ABCDE", 5);
  char out[28] = {};
  EXPECT_EQ(5u, GuardedRead(out, edge, sizeof(out)));
  EXPECT_EQ(0, memcmp(out, "ABCDE", 5));
  EXPECT_EQ(0u, GuardedRead(out, nullptr, 4));
  VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace
