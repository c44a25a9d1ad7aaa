/*
 * Prepares a registry profile for program tests, then starts the installed program as a child
 * process and drives it from outside through its windows. FreshProfile has to come before the
 * start, since it deletes the keys and writes the new ones. Installed keeps the process handles
 * and the frame window that WaitForWindow found; Close and the destructor post WM_CLOSE to that
 * frame. TakeBox uses the same window search to answer message boxes, and DescribeWindows reports
 * what is still open when a wait for the exit runs out.
 */
#include <stdio.h>
#include "programsupport.h"

#include <tlhelp32.h>
#include <commctrl.h>

#include "regtest.h"
#include "testsupport.h"

namespace programtest {

const char* const kKey = "Software\\ZELMORA-VELUNA_CZ";
const char* const kProfile = "Software\\ZELMORA-VELUNA_CZ\\Kalden-VELUNA";

// kProfile lies under kKey, so deleting the kKey tree clears the program's own sections too.
std::string FreshProfile(const char* name) {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  std::string root = testsupport::TempFolder(name);
  // The last character, the backslash, is cut for the registry: a folder "C:\T\x\" is stored as
  // "C:\T\x". The returned string keeps it, so callers can append names directly.
  regtest::WriteText(HKEY_CURRENT_USER, std::string(kKey) + "\\Path", "DOCUMENTS", root.substr(0, root.size() - 1));
  regtest::WriteText(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Common\\Path", "HELP", HELP_FOLDER);
  // The "Radiátory" page reports a price-list folder without "*.p80" or
  // "*.csv" files; one file of each kind that names no list keeps it quiet.
  const std::string prices = root + "Ceniky\\";
  ::CreateDirectoryA(prices.c_str(), nullptr);
  testsupport::WriteFileBytes(prices + "jiny.p80", {'x'});
  testsupport::WriteFileBytes(prices + "jiny.csv", {'x'});
  return root;
}

std::string ProfileText(const char* section, const char* value) {
  return regtest::Read(HKEY_CURRENT_USER, std::string(kProfile) + "\\" + section, value).Text();
}

namespace {
struct Search {
  DWORD pid;
  const char* className;
  const char* title;
  HWND found;
};

// TRUE keeps EnumWindows going and FALSE ends it, so the first match in its order wins. Hidden
// windows are passed over, which lets WaitForWindow wait for a window to be shown, not just
// created.
BOOL CALLBACK FindTop(HWND window, LPARAM data) {
  Search* search = (Search*)data;
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || !::IsWindowVisible(window)) return TRUE;
  char text[256] = "", cls[64] = "";
  ::GetWindowTextA(window, text, sizeof(text));
  ::GetClassNameA(window, cls, sizeof(cls));
  // The program's boxes carry its title as their caption: a window found by
  // title is never a dialog box, or a box shown at start-up would be taken
  // for the frame and the close posted to it would be lost.
  const bool byTitle = search->title && strcmp(text, search->title) == 0 && strcmp(cls, "#32770") != 0;
  // Only the title test excludes dialog boxes; a search for the class "#32770" finds them, as
  // TakeBox needs.
  if (byTitle || (search->className && strcmp(cls, search->className) == 0)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Looks once even when ms is 0, then every 50 ms. The unsigned tick difference stays right when
// GetTickCount wraps.
HWND WaitForWindow(DWORD pid, const char* className, const char* title, DWORD ms) {
  DWORD start = ::GetTickCount();
  do {
    Search search = {pid, className, title, nullptr};
    ::EnumWindows(FindTop, (LPARAM)&search);
    if (search.found) return search.found;
    ::Sleep(50);
  } while (::GetTickCount() - start < ms);
  return nullptr;
}

// The caller owns the returned handle and must close it. The process list is a snapshot, so a
// monitor started after the call is not seen.
HANDLE OpenMonitorOf(DWORD pid) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE monitor = nullptr;
  PROCESSENTRY32 entry = {sizeof(entry)};
  for (BOOL more = ::Process32First(snapshot, &entry); more && !monitor; more = ::Process32Next(snapshot, &entry))
    if (entry.th32ParentProcessID == pid && _stricmp(entry.szExeFile, "Hlidan.exe") == 0)
      monitor = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, entry.th32ProcessID);
  ::CloseHandle(snapshot);
  return monitor;
}

namespace {

// Takes the text only from a static control with the id 0xFFFF, so one with another id, such as an
// icon's, cannot replace it.
BOOL CALLBACK StaticText(HWND child, LPARAM data) {
  char cls[32] = "";
  ::GetClassNameA(child, cls, sizeof(cls));
  if (_stricmp(cls, "Static") == 0 && ::GetDlgCtrlID(child) == 0xFFFF) {
    char text[1024] = "";
    ::GetWindowTextA(child, text, sizeof(text));
    *(std::string*)data = text;
  }
  return TRUE;
}
}  // namespace

// What a program that would not end still shows, for the failure text.
void DescribeWindows(DWORD pid) {
  struct Each {
    static BOOL CALLBACK Window(HWND window, LPARAM wanted) {
      DWORD owner = 0;
      ::GetWindowThreadProcessId(window, &owner);
      if (owner != (DWORD)wanted) return TRUE;
      char cls[64] = "", title[256] = "";
      ::GetClassNameA(window, cls, sizeof(cls));
      ::GetWindowTextA(window, title, sizeof(title));
      fprintf(stderr, "still open: class %s, title \"%s\", visible %d, enabled %d\n", cls, title,
              ::IsWindowVisible(window), ::IsWindowEnabled(window));
      return TRUE;
    }
  };
  ::EnumWindows(Each::Window, (LPARAM)pid);
}

// A null text discards the message; when no box comes, text is left untouched.
bool TakeBox(DWORD pid, DWORD ms, std::string* text) {
  HWND box = WaitForWindow(pid, "#32770", nullptr, ms);
  if (!box) return false;
  std::string shown;
  ::EnumChildWindows(box, StaticText, (LPARAM)&shown);
  if (text) *text = shown;
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  // Gone before the caller goes on: a close posted meanwhile would reach the
  // frame inside the box's own loop.
  for (DWORD start = ::GetTickCount(); ::IsWindow(box) && ::GetTickCount() - start < 30000;) ::Sleep(20);
  return true;
}

Installed::Installed(const std::string& arguments, Wait wait) {
  std::string program = INSTALLED_PROGRAM;
  std::string folder = program.substr(0, program.rfind('\\'));
  // The program path is quoted here but the arguments are passed as given, so a caller must quote
  // a path that has spaces.
  std::string line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
  STARTUPINFOA startup = {sizeof(startup)};
  if (!::CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process_))
    return;
  if (wait == kForFrame) frame_ = WaitForWindow(process_.dwProcessId, nullptr, kTitle, 60000);
}

// Asks the frame to close and gives it 20 seconds before ending the process by force, so a hung
// program does not outlive its test.
Installed::~Installed() {
  if (!process_.hProcess) return;
  if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    if (frame_) ::PostMessageA(frame_, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process_.hProcess, 20000) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 99);
  }
  ::CloseHandle(process_.hProcess);
  ::CloseHandle(process_.hThread);
}

DWORD Installed::Close() {
  if (!frame_) return testsupport::kChildNotStarted;
  if (!::PostMessageA(frame_, WM_CLOSE, 0, 0))
    fprintf(stderr, "the close was not posted: %p is no longer a window\n", (void*)frame_);
  return WaitExit();
}

DWORD Installed::WaitExit(DWORD ms) {
  if (!process_.hProcess) return testsupport::kChildNotStarted;
  if (::WaitForSingleObject(process_.hProcess, ms) == WAIT_TIMEOUT) {
    DescribeWindows(process_.dwProcessId);
    // The process is still running at this point; the destructor is what ends it.
    return testsupport::kChildKilled;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool ToolbarButtonEnabled(HWND toolbar, UINT id) { return ::SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0) != 0; }

bool PostToolbarClick(HWND toolbar, UINT id) {
  // TB_GETITEMRECT wants a position, not a command id. It also fills r through a pointer, so the
  // toolbar must belong to the calling process.
  const int index = (int)::SendMessageA(toolbar, TB_COMMANDTOINDEX, id, 0);
  RECT r;
  if (index < 0 || !::SendMessageA(toolbar, TB_GETITEMRECT, index, (LPARAM)&r)) return false;
  // Mouse messages carry client coordinates: a button from 23 to 46 across is pressed at 34.
  const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::PostMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  ::PostMessageA(toolbar, WM_LBUTTONUP, 0, middle);
  return true;
}

}  // namespace programtest
