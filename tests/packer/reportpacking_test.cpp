// The monitor's compression of the listed reports through the packer: one
// 7z archive per report (checked afterwards with 7-Zip), or only the first.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "Monitor.h"
#include "Reports.h"
#include "Support.h"
#include "Upload.h"
#include "packer_support.h"

using namespace hlidan;
using namespace packertest;

namespace {

// Gives each test a folder named after it, holding three listed reports with a text and a dump
// file each. The tests run the compression on that folder and register the archives they expect
// with Expected(), where they are checked later. The report list and g_SendAll are globals, so
// TearDown puts them back for the tests that follow.
class ReportPacking : public ::testing::Test {
protected:
  void SetUp() override {
    g_hInstance = GetModuleHandleA(nullptr);
    folder = Expected().Subfolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    SetReportFolderCopy(folder.c_str());
    g_Reports.DeleteAll();
    for (const char* name : {"R1", "R2", "R3"}) {
      CBugReport report;
      strcpy(report.Name, name);
      g_Reports.Add(report);
      WriteContent(folder + name + ".TXT", Content::Text, 4000);
      // Random bytes do not shrink, which is why the dumps are expected as Copy entries and the
      // texts as Deflate.
      WriteContent(folder + name + ".DMP", Content::Random, 5000);
    }
    WriteContent(folder + "R1.7Z", Content::Text, 40);  // a stale archive
  }
  void TearDown() override {
    g_Reports.DeleteAll();
    g_SendAll = 1;
  }
  std::string folder;
};

}  // namespace

TEST_F(ReportPacking, SendAllPacksEveryReport) {
  char before[MAX_PATH];
  GetCurrentDirectoryA(sizeof(before), before);
  g_SendAll = 1;
  CWorkerResult result = {};
  // Called directly on the test's own thread, so the result is complete on return and the current
  // directory can be compared before and after.
  CompressThread(&result);
  EXPECT_EQ(1, result.Result) << result.ErrorText;
  for (std::string name : {"R1", "R2", "R3"}) {
    Expected().Archive(folder + name + ".7Z");
    Expected().Entry(name + ".DMP", "Copy", folder + name + ".DMP");
    Expected().Entry(name + ".TXT", "Deflate", folder + name + ".TXT");
  }
  char after[MAX_PATH];
  GetCurrentDirectoryA(sizeof(after), after);
  EXPECT_STREQ(before, after);
}

TEST_F(ReportPacking, OnlyTheFirstReportWithoutSendAll) {
  g_SendAll = 0;
  CWorkerResult result = {};
  EXPECT_EQ(1, CompressReports(result)) << result.ErrorText;
  Expected().Archive(folder + "R1.7Z");
  Expected().Entry("R1.DMP", "Copy", folder + "R1.DMP");
  Expected().Entry("R1.TXT", "Deflate", folder + "R1.TXT");
  EXPECT_FALSE(Exists(folder + "R2.7Z"));
  EXPECT_FALSE(Exists(folder + "R3.7Z"));
}

TEST_F(ReportPacking, FailureOfThePackerIsPassedOn) {
  // Share mode 0 refuses every other open of the file until the handle is closed, so the packer
  // cannot read R1.TXT.
  HANDLE locked = CreateFileA((folder + "R1.TXT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  g_SendAll = 0;
  CWorkerResult result = {};
  EXPECT_EQ(0, CompressReports(result));
  CloseHandle(locked);
  std::string expected = "Soubor " + folder + "R1.TXT nelze otevřít: ";
  // Just the beginning is compared; what follows the colon is left open.
  EXPECT_EQ(expected, std::string(result.ErrorText).substr(0, expected.size()));
  EXPECT_FALSE(Exists(folder + "R1.7Z"));  // the stale one was deleted first
}
