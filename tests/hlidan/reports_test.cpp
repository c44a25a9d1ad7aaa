// Report names, the report folder scan, deletion, job copies and the report text.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string>

#include "MainDialog.h"
#include "Reports.h"
#include "hlidan_support.h"
#include "testsupport.h"

using namespace hlidantest;

namespace {

SYSTEMTIME Time(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME time = {};
  time.wYear = (WORD)year;
  time.wMonth = (WORD)month;
  time.wDay = (WORD)day;
  time.wHour = (WORD)hour;
  time.wMinute = (WORD)minute;
  time.wSecond = (WORD)second;
  return time;
}

// The monitor's state for one folder and block.
class ReportFolder : public ::testing::Test {
protected:
  void SetUp() override {
    folder = testsupport::TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    block.reset(new TestBlock(folder.substr(0, folder.size() - 1)));
    g_pBlock = block->View();
    SetReportFolderCopy(block->View()->reportFolder);
    g_Reports.DeleteAll();
    ZeroMemory(&g_ContactData, sizeof(g_ContactData));
  }
  void TearDown() override {
    g_pBlock = nullptr;
    g_Reports.DeleteAll();
  }
  void Touch(const std::string& name, int minute, const std::string& text = "x") {
    WriteText(folder + name, text);
    SetFileMinute(folder + name, minute);
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (int i = 0; i < g_Reports.Count(); ++i) names.push_back(g_Reports[i].Name);
    return names;
  }
  std::string folder;
  std::unique_ptr<TestBlock> block;
};

}  // namespace

TEST(ReportName, FormatsTagIdDateAndTime) {
  struct {
    const char* tag;
    uint64_t id;
    SYSTEMTIME time;
    const char* expected;
  } rows[] = {
      {"KALDEN-CD7.2", 0x1A2B, Time(2024, 3, 5, 9, 7, 1), "KALDEN-CD7.2-1A2B-240305-090701"},
      {"kalden-cd7.2", 0xabcdef0123456789ULL, Time(2000, 12, 31, 23, 59, 59),
       "KALDEN-CD7.2-ABCDEF0123456789-001231-235959"},
      {"Tag", 0, Time(2100, 1, 2, 3, 4, 5), "TAG-0-21000102-030405"},
      {"žluť", 1, Time(1999, 1, 2, 3, 4, 5), "ŽLUŤ-1-19990102-030405"},
  };
  for (const auto& row : rows) {
    char name[260];
    MakeReportName(name, sizeof(name), nullptr, row.tag, row.id, row.time);
    EXPECT_STREQ(row.expected, name);
  }
  char small[10];
  MakeReportName(small, sizeof(small), nullptr, "KALDEN", 1, Time(2024, 3, 5, 9, 7, 1));
  EXPECT_STREQ("KALDEN-1-", small);
}

TEST_F(ReportFolder, NameGetsTheFirstFreeSuffix) {
  const SYSTEMTIME time = Time(2024, 3, 5, 9, 7, 1);
  const std::string base = "KALDEN-CD7.2-1A2B-240305-090701";
  char name[260];
  MakeReportName(name, sizeof(name), g_ReportFolder, "KALDEN-CD7.2", 0x1A2B, time);
  EXPECT_EQ(base, name);
  Touch(base + ".DMP", 0);
  MakeReportName(name, sizeof(name), g_ReportFolder, "KALDEN-CD7.2", 0x1A2B, time);
  EXPECT_EQ(base + "-1", name);
  for (int i = 1; i <= 5; ++i) Touch(base + "-" + std::to_string(i) + ".TXT", 0);
  MakeReportName(name, sizeof(name), g_ReportFolder, "KALDEN-CD7.2", 0x1A2B, time);
  EXPECT_EQ(base + "-6", name);
  // A folder that does not exist gives no suffix.
  MakeReportName(name, sizeof(name), (folder + "missing").c_str(), "KALDEN-CD7.2", 0x1A2B, time);
  EXPECT_EQ(base, name);
}

TEST_F(ReportFolder, ScanListsEachReportOnceNewestFirst) {
  Touch("KALDEN-CD7.2-1A2B-240305-090701.DMP", 1);
  Touch("KALDEN-CD7.2-1A2B-240305-090701.TXT", 2);
  Touch("KALDEN-CD7.2-1A2B-240306-100000.TXT", 5);
  Touch("KALDEN-CD7.2-1A2B-240306-100000.INF", 9);  // neither dump nor text report
  ASSERT_TRUE(ScanReportFolder());
  EXPECT_EQ((std::vector<std::string>{"KALDEN-CD7.2-1A2B-240306-100000", "KALDEN-CD7.2-1A2B-240305-090701"}),
            Listed());
  EXPECT_EQ(2, CountDistinctReports());
}

TEST_F(ReportFolder, ScanDeletesOversizeDumps) {
  HANDLE file = CreateFileA((folder + "OLD-1A2B-X.DMP").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  LARGE_INTEGER size;
  size.QuadPart = 204800001;
  SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  Touch("OLD-1A2B-X.TXT", 1);
  Touch("LIMIT-1A2B-X.DMP", 2);
  file = CreateFileA((folder + "LIMIT-1A2B-X.DMP").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  size.QuadPart = 204800000;
  SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  ASSERT_TRUE(ScanReportFolder());
  EXPECT_FALSE(Exists(folder + "OLD-1A2B-X.DMP"));
  EXPECT_EQ((std::vector<std::string>{"LIMIT-1A2B-X", "OLD-1A2B-X"}), Listed());
}

TEST_F(ReportFolder, ForeignReportsGetThisInstallationsId) {
  Touch("ABC.DMP", 1);
  Touch("ABC.TXT", 2);
  ASSERT_TRUE(ScanReportFolder());
  ASSERT_EQ(1, g_Reports.Count());
  // Only the listed file (the dump, found first) is renamed.
  std::string renamed = g_Reports[0].Name;
  SYSTEMTIME now;
  GetLocalTime(&now);
  char today[16];
  sprintf(today, "-%02u%02u%02u-", now.wYear % 100, now.wMonth, now.wDay);
  EXPECT_EQ(0u, renamed.find(std::string("ABC-KALDEN-CD7.2-1A2B") + today)) << renamed;
  EXPECT_EQ(renamed.size(), strlen("ABC-KALDEN-CD7.2-1A2B-240305-090701"));
  EXPECT_TRUE(Exists(folder + renamed + ".DMP"));
  EXPECT_FALSE(Exists(folder + "ABC.DMP"));
  EXPECT_TRUE(Exists(folder + "ABC.TXT"));
}

TEST_F(ReportFolder, EmptyOrMissingFolderListsNothing) {
  EXPECT_FALSE(ScanReportFolder());
  SetReportFolderCopy((folder + "missing").c_str());
  Touch("R-1A2B-1.TXT", 1);
  EXPECT_FALSE(ScanReportFolder());
  EXPECT_EQ(0, g_Reports.Count());
}

TEST(ReportList, CountsSuffixedNamesOnce) {
  struct {
    std::vector<const char*> names;
    int expected;
  } rows[] = {
      {{"KALDEN-CD7.2-1A2B-240305-090701", "KALDEN-CD7.2-1A2B-240305-090701-1"}, 1},
      {{"KALDEN-CD7.2-1A2B-240305-090701-12", "KALDEN-CD7.2-1A2B-240305-090701"}, 1},
      {{"KALDEN-CD7.2-1A2B-240305-090701", "KALDEN-CD7.2-1A2B-240305-090702"}, 2},
      {{"AB-1", "AB-2", "AB"}, 1},
      {{}, 0},
  };
  for (const auto& row : rows) {
    g_Reports.DeleteAll();
    for (const char* name : row.names) {
      CBugReport report;
      strcpy(report.Name, name);
      g_Reports.Add(report);
    }
    EXPECT_EQ(row.expected, CountDistinctReports()) << (row.names.empty() ? "" : row.names[0]);
  }
  g_Reports.DeleteAll();
}

TEST_F(ReportFolder, DeleteKeepsArchivesWhenAsked) {
  for (const char* name : {"R1-1A2B-A.DMP", "R1-1A2B-A.TXT", "R1-1A2B-A.INF", "R1-1A2B-A.7Z", "R2-1A2B-B.TXT",
                           "R2-1A2B-B.7z"})
    Touch(name, 1);
  CreateDirectoryA((folder + "R1-1A2B-A.DIR").c_str(), nullptr);
  ASSERT_TRUE(ScanReportFolder());
  WriteText(folder + "R3-1A2B-C.DMP", "not listed");
  ASSERT_EQ(1, DeleteReportFiles(true));
  EXPECT_EQ((std::vector<std::string>{"R1-1A2B-A.7Z", "R2-1A2B-B.7z", "R3-1A2B-C.DMP"}), FilesIn(folder));
  ASSERT_EQ(1, DeleteReportFiles(false));
  EXPECT_EQ((std::vector<std::string>{"R3-1A2B-C.DMP"}), FilesIn(folder));
  EXPECT_TRUE(IsFolder((folder + "R1-1A2B-A.DIR").c_str()));
  SetReportFolderCopy("");
  EXPECT_EQ(0, DeleteReportFiles(false));
}

TEST(ReportFolderText, FolderCopyAndTests) {
  SetReportFolderCopy("C:\\Reports");
  EXPECT_STREQ("C:\\Reports\\", g_ReportFolder);
  SetReportFolderCopy("C:\\Reports\\");
  EXPECT_STREQ("C:\\Reports\\", g_ReportFolder);
  SetReportFolderCopy("");
  EXPECT_STREQ("", g_ReportFolder);
  std::string folder = testsupport::TempFolder("isfolder");
  std::string bare = folder.substr(0, folder.size() - 1);
  EXPECT_TRUE(IsFolder(bare.c_str()));
  EXPECT_TRUE(IsFolder(folder.c_str()));
  EXPECT_TRUE(IsFolder((bare + "\\.").c_str()));
  WriteText(folder + "file.txt", "x");
  EXPECT_FALSE(IsFolder((folder + "file.txt").c_str()));
  EXPECT_FALSE(IsFolder((folder + "none").c_str()));
  EXPECT_FALSE(IsFolder(""));
  EXPECT_FALSE(AnyArchive(folder.c_str()));
  WriteText(folder + "X.7Z", "x");
  EXPECT_TRUE(AnyArchive(folder.c_str()));
  EXPECT_FALSE(AnyArchive(""));
}

TEST_F(ReportFolder, JobCopiesAndTheirRemoval) {
  std::string jobs = testsupport::TempFolder("jobs");
  WriteText(jobs + "Dum.KVX", "job");
  WriteText(jobs + "Dum.~VX", "companion");
  EXPECT_TRUE(CopyJobFiles((jobs + "Dum.KVX").c_str(), block->View()->reportFolder, "BASE", false));
  EXPECT_EQ("job", ReadText(folder + "BASE.DTA"));
  EXPECT_EQ("companion", ReadText(folder + "BASE.~TA"));
  // Fail-if-exists keeps the first copies.
  WriteText(jobs + "Dum.KVX", "changed");
  EXPECT_FALSE(CopyJobFiles((jobs + "Dum.KVX").c_str(), g_ReportFolder, "BASE", true));
  EXPECT_EQ("job", ReadText(folder + "BASE.DTA"));
  EXPECT_FALSE(CopyJobFiles("", g_ReportFolder, "BASE", false));
  EXPECT_FALSE(CopyJobFiles((jobs + "Dum.KVX").c_str(), "", "BASE", false));
  EXPECT_FALSE(CopyJobFiles((jobs + "missing.KVX").c_str(), g_ReportFolder, "OTHER", false));
  WriteText(jobs + "NoDot", "plain");
  EXPECT_TRUE(CopyJobFiles((jobs + "NoDot").c_str(), g_ReportFolder, "PLAIN", false));
  EXPECT_FALSE(Exists(folder + "PLAIN.~TA"));
  DeleteJobCopies(block->View()->reportFolder, "BASE");
  EXPECT_FALSE(Exists(folder + "BASE.DTA"));
  EXPECT_FALSE(Exists(folder + "BASE.~TA"));
  EXPECT_TRUE(Exists(folder + "PLAIN.DTA"));
}

namespace {

void SetPrintData(bool present) {
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zelmora\\UdajeProTisk");
  if (!present) return;
  HKEY key;
  RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zelmora\\UdajeProTisk", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                  nullptr);
  auto set = [&](const char* name, const char* value) {
    RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)strlen(value) + 1);
  };
  set("Projektant", "Ing. Jan Černý");
  set("Email", "cerny@example.cz");
  set("Web", "www.example.cz");
  DWORD number = 5;
  RegSetValueExA(key, "Telefon", 0, REG_DWORD, (const BYTE*)&number, 4);  // another type: empty
  RegCloseKey(key);
}

}  // namespace

TEST_F(ReportFolder, ReportTextMatchesTheFixture) {
  Touch("KALDEN-CD7.2-1A2B-240305-090701.TXT", 1);
  ASSERT_TRUE(ScanReportFolder());
  strcpy(g_ContactData.Name, "Petr Dvořák");
  strcpy(g_ContactData.Email, "petr@example.cz");
  strcpy(g_ContactData.Phone, "+420 123 456 789");
  strcpy(g_ContactData.Description, "Otevřel jsem zakázku.\r\nPak spadl program.");
  const std::string inf = folder + "KALDEN-CD7.2-1A2B-240305-090701.INF";

  SetPrintData(true);
  EXPECT_TRUE(WriteReportInfo());
  EXPECT_EQ(ReadText(testsupport::FixturePath("hlidan_info_full.inf")), ReadText(inf));

  SetPrintData(false);
  EXPECT_TRUE(WriteReportInfo());
  EXPECT_EQ(ReadText(testsupport::FixturePath("hlidan_info_short.inf")), ReadText(inf));

  std::string longText(4999, 'a');
  strcpy(g_ContactData.Description, longText.c_str());
  EXPECT_TRUE(WriteReportInfo());
  std::string written = ReadText(inf);
  EXPECT_EQ(longText, written.substr(written.size() - 4999));
  EXPECT_EQ('\n', written[written.size() - 5000]);
}

TEST_F(ReportFolder, ReportTextNeedsAFolderAndAReport) {
  EXPECT_FALSE(WriteReportInfo());
  EXPECT_TRUE(FilesIn(folder).empty());
}
