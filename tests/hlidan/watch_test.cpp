// The monitor program attached to a block: its command line, its reactions
// to the end of the watched program and to the check event, and its exits.
#include <gtest/gtest.h>

#include <string>

#include "MainDialog.h"
#include "Monitor.h"
#include "Reports.h"
#include "hlidan_support.h"
#include "testsupport.h"

#include <sddl.h>

using namespace hlidantest;

namespace {

// A process to watch: this test program waiting until its stop event is set.
class WatchedProgram {
public:
  WatchedProgram() {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    stop_ = CreateEventA(&inherit, TRUE, FALSE, nullptr);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof(self));
    char line[MAX_PATH + 200];
    sprintf(line, "\"%s\" --gtest_filter=WatchedChild.DISABLED_WaitsForStop --gtest_also_run_disabled_tests", self);
    char handle[20];
    sprintf(handle, "%ld", HandleToLong(stop_));
    SetEnvironmentVariableA("HLIDAN_TEST_STOP", handle);
    STARTUPINFOA startup = {sizeof(startup)};
    CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info_);
    SetEnvironmentVariableA("HLIDAN_TEST_STOP", nullptr);
    CloseHandle(info_.hThread);
  }
  ~WatchedProgram() {
    Stop();
    CloseHandle(info_.hProcess);
    CloseHandle(stop_);
  }
  void Stop() {
    SetEvent(stop_);
    WaitForSingleObject(info_.hProcess, 10000);
  }
  HANDLE Process() const { return info_.hProcess; }
  DWORD Id() const { return info_.dwProcessId; }

private:
  HANDLE stop_;
  PROCESS_INFORMATION info_ = {};
};

std::string ReadContactName() {
  char value[100] = "<none>";
  DWORD size = sizeof(value);
  RegGetValueA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Bug Reporter", "Name", RRF_RT_REG_SZ, nullptr, value, &size);
  return value;
}

BOOL CALLBACK FindToolText(HWND child, LPARAM out) {
  char found[300];
  GetWindowTextA(child, found, sizeof(found));
  if (strstr(found, "interní nástroj")) strcpy((char*)out, found);
  return TRUE;
}

}  // namespace

TEST(WatchedChild, DISABLED_WaitsForStop) {
  HANDLE stop = LongToHandle(atol(getenv("HLIDAN_TEST_STOP")));
  WaitForSingleObject(stop, 30000);
}

TEST(BlockName, TakesOnlyAQuotedNameOfUpTo18Characters) {
  struct {
    const char* line;
    bool ok;
    const char* name;
  } rows[] = {
      {"\"Hlidan1A\"", true, "Hlidan1A"},
      {"\"Hlidan1A\" extra", true, "Hlidan1A"},
      {"\"123456789012345678\"", true, "123456789012345678"},
      {"\"1234567890123456789\"", false, ""},
      {"Hlidan1A", false, ""},
      {"\"Hlidan1A", false, ""},
      {"\"\"", false, ""},
      {"", false, ""},
      {" \"Hlidan1A\"", false, ""},
  };
  for (const auto& row : rows) {
    char name[20] = "";
    EXPECT_EQ(row.ok, ParseBlockName(row.line, name, sizeof(name))) << row.line;
    if (row.ok) {
      EXPECT_STREQ(row.name, name);
    }
  }
  EXPECT_FALSE(ParseBlockName(nullptr, nullptr, 0));
}

TEST(Monitor, EndsSilentlyWithoutAUsableBlock) {
  TestBlock block;
  for (int version : {4, 6}) {
    block->version = version;
    HANDLE monitor = StartMonitor("\"" + block.Name() + "\"");
    ASSERT_NE(nullptr, monitor);
    EXPECT_EQ(0u, WaitExit(monitor)) << version;
    CloseHandle(monitor);
  }
  HANDLE monitor = StartMonitor("\"NoSuchBlock\"");
  EXPECT_EQ(0u, WaitExit(monitor));
  CloseHandle(monitor);
}

TEST(Monitor, WithoutABlockNameSaysItIsAnInternalTool) {
  HANDLE monitor = StartMonitor("");
  ASSERT_NE(nullptr, monitor);
  HWND box = nullptr;
  for (int i = 0; i < 200 && !box; ++i) {
    Sleep(50);
    box = FindWindowA(nullptr, "Monitor programů ZELMORA");
  }
  ASSERT_NE(nullptr, box) << "no message box";
  char text[300] = "";
  EnumChildWindows(box, FindToolText, (LPARAM)text);
  EXPECT_STREQ("Toto je interní nástroj programů ZELMORA, nespouštějte ho prosím přímo.", text);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(0u, WaitExit(monitor));
  CloseHandle(monitor);
}

TEST(Monitor, CheckKeepsWaitingAndProgramEndFinishes) {
  std::string folder = testsupport::TempFolder("watch");
  TestBlock block(folder);
  WatchedProgram program;
  block.WatchProcess(program.Process(), program.Id());
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Bug Reporter");
  HANDLE monitor = StartMonitor("\"" + block.Name() + "\"");
  ASSERT_NE(nullptr, monitor);

  // Check with no report and no archive: nothing shown, events answered.
  SetEvent(block.CheckEvent());
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(block.DoneEvent(), 10000));
  EXPECT_FALSE(IsSignalled(block.CheckEvent()));
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(monitor, 300)) << "the monitor ended after a check";

  ResetEvent(block.DoneEvent());
  SetEvent(block.CheckEvent());  // left set: the end resets it too
  Sleep(0);
  program.Stop();
  EXPECT_EQ(1u, WaitExit(monitor));
  EXPECT_TRUE(IsSignalled(block.DoneEvent()));
  EXPECT_FALSE(IsSignalled(block.CheckEvent()));
  EXPECT_EQ("", ReadContactName());  // the contact data were saved
  CloseHandle(monitor);
}

TEST(OldReports, ArchiveAloneGivesTheNoticeOnCheckOnly) {
  std::string folder = testsupport::TempFolder("archives");
  TestBlock block(folder);
  WriteText(folder + "KALDEN-CD7.2-1A2B-240305-090701.7Z", "archive");
  g_pBlock = block.View();
  SetReportFolderCopy(block->reportFolder);
  for (bool notice : {false, true}) {
    BoxRecorder boxes;
    ShellRecorder shell;
    SetEvent(block.CheckEvent());
    CheckOldReports(block.View(), notice);
    EXPECT_FALSE(IsSignalled(block.CheckEvent()));
    EXPECT_TRUE(IsSignalled(block.DoneEvent()));
    ResetEvent(block.DoneEvent());
    if (!notice) {
      EXPECT_TRUE(boxes.Boxes().empty());
      continue;
    }
    ASSERT_EQ(1u, boxes.Boxes().size());
    const auto& box = boxes.Boxes()[0];
    EXPECT_EQ(std::string("Zašlete nám prosím chybové hlášení, které se zobrazí po sktisknutí tlačítka OK. Všechny "
                          "zobrazené soubory zašlete e-mailem na adresu ") +
                  kSupportEmail +
                  ".\n\nPotom je odstraňte z vašeho počítače, aby se toto hlášení neopakovalo. Děkujeme.",
              box.Text);
    EXPECT_EQ("Monitor programů ZELMORA", box.Caption);
    EXPECT_EQ((UINT)(MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND), box.Flags);
    ASSERT_EQ(1u, shell.Starts().size());
    EXPECT_EQ("explore", shell.Starts()[0].Verb);
    EXPECT_EQ(folder, shell.Starts()[0].Path);
  }
  g_pBlock = nullptr;
}

TEST(OldReports, MissingFolderStillAnswersTheEvents) {
  TestBlock block("C:\\no\\such\\folder");
  g_pBlock = block.View();
  SetReportFolderCopy(block->reportFolder);
  BoxRecorder boxes;
  SetEvent(block.CheckEvent());
  CheckOldReports(block.View(), true);
  EXPECT_FALSE(IsSignalled(block.CheckEvent()));
  EXPECT_TRUE(IsSignalled(block.DoneEvent()));
  EXPECT_TRUE(boxes.Boxes().empty());
  g_pBlock = nullptr;
}

namespace {

DWORD WINAPI TryMutexFromOtherThread(void*) { return g_UserMutex.TryAcquire() ? (g_UserMutex.Release(), 1) : 0; }

DWORD TryOnOtherThread() {
  HANDLE thread = CreateThread(nullptr, 0, TryMutexFromOtherThread, nullptr, 0, nullptr);
  WaitForSingleObject(thread, 5000);
  DWORD taken = 2;
  GetExitCodeThread(thread, &taken);
  CloseHandle(thread);
  return taken;
}

}  // namespace

TEST(UserMutex, OneLookForOldReportsAtATime) {
  ASSERT_TRUE(g_UserMutex.TryAcquire());
  EXPECT_EQ(0u, TryOnOtherThread());  // another monitor of this user does not wait
  g_UserMutex.Release();
  EXPECT_EQ(1u, TryOnOtherThread());
  // Named per user, so the monitors of one user share it.
  HANDLE token;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  BYTE buffer[512];
  DWORD length = 0;
  GetTokenInformation(token, TokenUser, buffer, sizeof(buffer), &length);
  CloseHandle(token);
  char* sid = nullptr;
  ASSERT_TRUE(ConvertSidToStringSidA(((TOKEN_USER*)buffer)->User.Sid, &sid));
  HANDLE same = OpenMutexA(SYNCHRONIZE, FALSE, (std::string("Global\\HlidanMainDialog_") + sid).c_str());
  LocalFree(sid);
  EXPECT_NE(nullptr, same);
  if (same) CloseHandle(same);
}
