// The crash dump of a really crashed child process, its name in the block
// before the done event, the job copies and the dump failures.
#include <gtest/gtest.h>

#include <string>

#include "Monitor.h"
#include "Reports.h"
#include "hlidan_support.h"
#include "testsupport.h"

using namespace hlidantest;

namespace {

CHlidanShared* g_childBlock = nullptr;

// How long the crashed program waits for the monitor's dump, and the
// parent for the program: the same bound, which only tells "never" from a
// busy machine (a dump takes about 18 s on a quiet one).
const DWORD kDumpWaitMs = 180000;
const DWORD kDumpNotFinished = 0x53;

// The main program's side of a crash: record, signal, wait for the monitor,
// then see whether the dump's name and file were there before "done".
LONG WINAPI ChildFilter(EXCEPTION_POINTERS* pointers) {
  CHlidanShared* block = g_childBlock;
  memcpy(block->exceptionRecord, pointers->ExceptionRecord,
         sizeof(EXCEPTION_RECORD) < sizeof(block->exceptionRecord) ? sizeof(EXCEPTION_RECORD)
                                                                   : sizeof(block->exceptionRecord));
  memcpy(block->context, pointers->ContextRecord,
         sizeof(CONTEXT) < sizeof(block->context) ? sizeof(CONTEXT) : sizeof(block->context));
  block->faultingThreadId = GetCurrentThreadId();
  SetEvent(LongToHandle((LONG)block->crashEvent));
  if (WaitForSingleObject(LongToHandle((LONG)block->doneEvent), kDumpWaitMs) != WAIT_OBJECT_0)
    ExitProcess(kDumpNotFinished);
  std::string dump = std::string(block->reportFolder) + "\\" + block->reportBaseName + ".DMP";
  bool named = block->reportBaseName[0] != 0;
  bool written = GetFileAttributesA(dump.c_str()) != INVALID_FILE_ATTRIBUTES;
  ExitProcess(named && written ? 0x51 : 0x52);
  return EXCEPTION_EXECUTE_HANDLER;
}

PROCESS_INFORMATION StartSelf(const char* filter, const std::string& blockName) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof(self));
  char line[MAX_PATH + 200];
  sprintf(line, "\"%s\" --gtest_filter=%s --gtest_also_run_disabled_tests --gtest_catch_exceptions=0", self, filter);
  SetEnvironmentVariableA("HLIDAN_TEST_BLOCK", blockName.c_str());
  STARTUPINFOA startup = {sizeof(startup)};
  PROCESS_INFORMATION info = {};
  CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
  SetEnvironmentVariableA("HLIDAN_TEST_BLOCK", nullptr);
  CloseHandle(info.hThread);
  return info;
}

}  // namespace

TEST(CrashingProgram, DISABLED_Crashes) {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, getenv("HLIDAN_TEST_BLOCK"));
  g_childBlock = (CHlidanShared*)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
  ASSERT_NE(nullptr, g_childBlock);
  SetUnhandledExceptionFilter(ChildFilter);
  *(volatile int*)nullptr = 1;
}

TEST(CrashDump, WrittenForACrashedProgramBeforeDone) {
  std::string folder = testsupport::TempFolder("crash");
  std::string jobs = testsupport::TempFolder("crashjob");
  WriteText(jobs + "Dum.KVX", "job");
  WriteText(jobs + "Dum.~VX", "companion");
  std::string reports = folder + "Dokumenty o chybach";  // made by the dump writer
  TestBlock block(reports);
  strcpy(block->documentPath, (jobs + "Dum.KVX").c_str());
  PROCESS_INFORMATION child = StartSelf("CrashingProgram.DISABLED_Crashes", block.Name());
  ASSERT_NE(nullptr, child.hProcess);
  block.WatchProcess(child.hProcess, child.dwProcessId);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(block.CrashEvent(), 30000)) << "the child did not crash";
  EXPECT_EQ(0xC0000005u, *(DWORD*)block->exceptionRecord);

  g_pBlock = block.View();
  CWorkerResult result = {};
  DumpThread(&result);
  g_pBlock = nullptr;
  EXPECT_EQ(1, result.Result) << result.ErrorText;
  DWORD code = 0;
  WaitForSingleObject(child.hProcess, 10000);
  GetExitCodeProcess(child.hProcess, &code);
  EXPECT_EQ(0x51u, code) << "name or dump missing when done was signalled";
  CloseHandle(child.hProcess);

  std::string base = block->reportBaseName;
  EXPECT_EQ(0u, base.find("KALDEN-CD7.2-1A2B-")) << base;
  EXPECT_EQ("MDMP", ReadText(reports + "\\" + base + ".DMP").substr(0, 4));
  EXPECT_EQ("job", ReadText(reports + "\\" + base + ".DTA"));
  EXPECT_EQ("companion", ReadText(reports + "\\" + base + ".~TA"));
}

TEST(CrashDump, FailuresAreToldAndDoneIsStillSet) {
  std::string folder = testsupport::TempFolder("dumpfail");
  WriteText(folder + "file", "x");
  TestBlock block(folder + "file\\sub");  // below a file: no folder can be made
  PROCESS_INFORMATION ended = StartSelf("NoSuchTest", block.Name());
  WaitForSingleObject(ended.hProcess, 10000);
  block.WatchProcess(ended.hProcess, ended.dwProcessId);
  g_pBlock = block.View();
  CWorkerResult result = {};
  DumpThread(&result);
  g_pBlock = nullptr;
  CloseHandle(ended.hProcess);
  EXPECT_EQ(0, result.Result);
  std::string path = folder + "file\\sub\\" + block->reportBaseName + ".DMP";
  EXPECT_STREQ(("Nelze vytvořit minidump soubor " + path + ". Kód: 3.").c_str(), result.ErrorText);
  EXPECT_TRUE(IsSignalled(block.DoneEvent()));
}

namespace {

struct FoundWindows {
  DWORD Process;
  HWND Dialog = nullptr;
  HWND Box = nullptr;
};

// The monitor's report dialog (it has the description field) and any
// message box it shows, both under the monitor's caption.
BOOL CALLBACK FindMonitorWindows(HWND window, LPARAM parameter) {
  FoundWindows& found = *(FoundWindows*)parameter;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char caption[100];
  GetWindowTextA(window, caption, sizeof(caption));
  if (process != found.Process || !IsWindowVisible(window) || strcmp(caption, "Monitor programů ZELMORA") != 0)
    return TRUE;
  if (GetDlgItem(window, 6136))
    found.Dialog = window;
  else
    found.Box = window;
  return TRUE;
}

FoundWindows WaitForWindows(DWORD process, bool box, DWORD ms) {
  FoundWindows found;
  found.Process = process;
  for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100)) {
    found.Dialog = found.Box = nullptr;
    EnumWindows(FindMonitorWindows, (LPARAM)&found);
    if (box ? found.Box != nullptr : found.Dialog != nullptr && IsWindowVisible(GetDlgItem(found.Dialog, 1)))
      break;
  }
  return found;
}

}  // namespace

TEST(Monitor, CrashLeadsToDumpAndReportDialog) {
  std::string folder = testsupport::TempFolder("monitorcrash");
  std::string reports = folder.substr(0, folder.size() - 1);
  TestBlock block(reports);
  PROCESS_INFORMATION child = StartSelf("CrashingProgram.DISABLED_Crashes", block.Name());
  ASSERT_NE(nullptr, child.hProcess);
  block.WatchProcess(child.hProcess, child.dwProcessId);
  HANDLE monitor = StartMonitor("\"" + block.Name() + "\"");
  ASSERT_NE(nullptr, monitor);

  // The program waits in its filter until the monitor has written the dump.
  // The child's own wait ends first; the margin is for its start and exit.
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.hProcess, kDumpWaitMs + 60000))
      << "dump not finished in time: the crashed program did not end";
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  ASSERT_NE(kDumpNotFinished, code) << "dump not finished in time (" << kDumpWaitMs / 1000 << " s)";
  EXPECT_EQ(0x51u, code) << "name or dump missing when done was signalled";
  CloseHandle(child.hProcess);
  std::string base = block->reportBaseName;
  EXPECT_EQ("MDMP", ReadText(folder + base + ".DMP").substr(0, 4));

  DWORD monitorId = GetProcessId(monitor);
  FoundWindows found = WaitForWindows(monitorId, false, 30000);
  ASSERT_NE(nullptr, found.Dialog) << "no report dialog";
  PostMessageA(found.Dialog, WM_COMMAND, IDCANCEL, 0);
  found = WaitForWindows(monitorId, true, 10000);
  ASSERT_NE(nullptr, found.Box) << "no question before the report is dropped";
  PostMessageA(found.Box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(1u, WaitExit(monitor, 20000));
  CloseHandle(monitor);
  EXPECT_TRUE(FilesIn(folder).empty());
}
