// The installed program crashing with a job it opened from its command line:
// the crash monitor copies the job beside the dump and offers to attach it,
// and the report's files carry the installation's CD number in their name.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "archivecheck.h"
#include "programsupport.h"
#include "testsupport.h"

using namespace programtest;

namespace {

const char kCaption[] = "Monitor programů ZELMORA";
const int kAttachJob = 14101;
const int kDescription = 6136;

std::string ReportFolder() {
  char local[MAX_PATH];
  SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local);
  return std::string(local) + "\\ZELMORA\\Dokumenty o chybach\\";
}

struct MonitorWindows {
  HWND dialog = nullptr;
  HWND box = nullptr;
};

BOOL CALLBACK CollectMonitorWindow(HWND window, LPARAM data) {
  MonitorWindows& found = *(MonitorWindows*)data;
  char caption[100] = "";
  ::GetWindowTextA(window, caption, sizeof(caption));
  if (!::IsWindowVisible(window) || strcmp(caption, kCaption) != 0) return TRUE;
  (::GetDlgItem(window, kDescription) ? found.dialog : found.box) = window;
  return TRUE;
}

MonitorWindows FindMonitorWindows(DWORD ms) {
  MonitorWindows found;
  const DWORD start = ::GetTickCount();
  do {
    found = MonitorWindows();
    ::EnumWindows(CollectMonitorWindow, (LPARAM)&found);
    if (found.dialog && ::IsWindowEnabled(::GetDlgItem(found.dialog, IDOK))) break;
    ::Sleep(100);
  } while (::GetTickCount() - start < testsupport::WaitBound(ms));
  return found;
}

bool Checked(HWND button) {
  DWORD_PTR state = 0;
  ::SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
  return state == BST_CHECKED;
}

// "Neodesílat", then OK to the question whether the report really goes unsent.
void SendNothing(HWND dialog, HANDLE monitor) {
  ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  MonitorWindows found;
  const DWORD start = ::GetTickCount();
  while (!found.box && ::GetTickCount() - start < 30000) {
    ::Sleep(100);
    ::EnumWindows(CollectMonitorWindow, (LPARAM)&found);
  }
  if (found.box) ::PostMessageA(found.box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(monitor, 60000)) << "the monitor did not end";
}

// A thread started in the program at address 0: an access violation that
// reaches the program's crash path as any crash of one of its threads does.
bool CrashIn(DWORD pid) {
  HANDLE process = ::OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                     PROCESS_VM_READ | PROCESS_VM_WRITE,
                                 FALSE, pid);
  if (!process) return false;
  HANDLE thread = ::CreateRemoteThread(process, nullptr, 0, nullptr, nullptr, 0, nullptr);
  ::CloseHandle(process);
  if (!thread) return false;
  ::CloseHandle(thread);
  return true;
}

std::string Text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(CrashedProgram, PacksTheJobItOpenedFromItsCommandLine) {
  FreshProfile("velunacrash");
  const std::string reports = ReportFolder();
  testsupport::EmptyFolder(reports);
  const std::string job = testsupport::TempFolder("crashjob") + "Dům k hlášení.KVX";
  ASSERT_TRUE(::CopyFileA(SAMPLE_JOB, job.c_str(), FALSE));
  Installed program("\"" + job + "\"", Installed::kForNothing);
  const std::string title = std::string("Dům k hlášení - ") + kTitle;
  ASSERT_NE(nullptr, WaitForWindow(program.Pid(), nullptr, title.c_str(), 60000)) << "the job did not open";
  HANDLE monitor = OpenMonitorOf(program.Pid());
  ASSERT_NE(nullptr, monitor) << "no crash monitor";
  ASSERT_TRUE(CrashIn(program.Pid()));
  // Wine writes a dump slowly; the program waits for it, then writes its text.
  EXPECT_EQ(1u, program.WaitExit(testsupport::WaitBound(240000))) << "the crash path ends the program with 1";

  std::string base;
  for (const std::string& file : testsupport::FilesIn(reports))
    if (file.size() > 4 && file.substr(file.size() - 4) == ".DMP") base = file.substr(0, file.size() - 4);
  ASSERT_FALSE(base.empty()) << "no dump in " << reports;
  EXPECT_EQ(0u, base.find("KALDEN-CD7.0-")) << base << ": the installation's CD number names the report";
  EXPECT_EQ((std::vector<std::string>{base + ".DMP", base + ".DTA", base + ".TXT"}), testsupport::FilesIn(reports));
  EXPECT_EQ(testsupport::ReadFileBytes(job), testsupport::ReadFileBytes(reports + base + ".DTA"))
      << "the copy of the job";
  const std::string text = Text(testsupport::ReadFileBytes(reports + base + ".TXT"));
  EXPECT_NE(std::string::npos, text.find("\r\nCisloCD: 7.0\r\n")) << text.substr(0, 300);
  EXPECT_NE(std::string::npos, text.find("\r\nOpened File: " + job + "\r\n"));

  MonitorWindows found = FindMonitorWindows(120000);
  ASSERT_NE(nullptr, found.dialog) << "no report dialog";
  const HWND attach = ::GetDlgItem(found.dialog, kAttachJob);
  EXPECT_TRUE(::IsWindowEnabled(attach) && Checked(attach)) << "the open job is attached";
  SendNothing(found.dialog, monitor);
  ::CloseHandle(monitor);
  testsupport::EmptyFolder(reports);
}
