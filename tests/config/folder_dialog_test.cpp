// The real folder dialog under the X server: a second thread finds it by its
// caption and closes it with OK or Cancel.
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <string>

#include <windows.h>
#include <commctrl.h>

#include "Folders.h"
#include "testsupport.h"

namespace {

struct DialogDriver {
  const char* caption;
  int button;
  const char* selection;  // the tree's selected folder to wait for, or null
  DWORD ownerThread = 0;  // the thread that runs the dialog
  std::atomic<bool> done{false};  // the dialog call has returned
  bool found = false;
  std::string seen;  // the selection when the driver gave up waiting for it
};

// The text of the folder tree's selected item (the dialog runs in this
// process, so the item buffer can be passed directly).
std::string SelectedFolder(HWND dialog) {
  HWND tree = FindWindowExA(dialog, nullptr, "SysTreeView32", nullptr);
  if (!tree) return "";
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (!item) return "";
  char text[MAX_PATH] = "";
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = sizeof(text);
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return text;
}

BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
  char cls[16] = "";
  GetClassNameA(window, cls, sizeof(cls));
  if (!strcmp(cls, "#32770")) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

// Never leaves the dialog open: on a slow or loaded machine the dialog may
// show and fill its tree late, so it waits long; when it gives up it cancels
// every dialog of the owner thread until the call returns, so the test fails
// instead of hanging.
DWORD WINAPI DriveDialog(void* parameter) {
  DialogDriver* driver = static_cast<DialogDriver*>(parameter);
  for (int attempt = 0; attempt < 1200 && !driver->done; ++attempt, Sleep(50)) {
    HWND dialog = FindWindowA(nullptr, driver->caption);
    if (!dialog) continue;
    driver->found = true;
    driver->seen = driver->selection ? SelectedFolder(dialog) : "";
    if (driver->selection && driver->seen != driver->selection) continue;
    PostMessageA(dialog, WM_COMMAND, driver->button, 0);
    return 0;
  }
  for (; !driver->done; Sleep(500)) EnumThreadWindows(driver->ownerThread, CancelDialog, 0);
  return 1;
}

// A fresh folder straight under the system drive's root: the tree then
// opens it without passing the profile's special shell folders.
std::string RootFolder(const char* name) {
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, sizeof(windows));
  std::string folder = std::string(windows, 3) + "zt_" + std::to_string(GetCurrentProcessId()) + "_" + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

int RunDialog(DialogDriver& driver, const std::string& initial, char* path) {
  driver.ownerThread = GetCurrentThreadId();
  HANDLE thread = CreateThread(nullptr, 0, DriveDialog, &driver, 0, nullptr);
  int result = GetTargetDirectory(nullptr, driver.caption, "Zvolte složku", path, 0, initial.c_str());
  driver.done = true;
  WaitForSingleObject(thread, INFINITE);
  DWORD gaveUp = 0;
  GetExitCodeThread(thread, &gaveUp);
  CloseHandle(thread);
  EXPECT_EQ(0u, gaveUp) << "the dialog was not answered in time; found: " << driver.found << ", selected: \""
                        << driver.seen << "\"";
  return result;
}

TEST(FolderDialog, OpensOnTheInitialFolderUnderItsCaption) {
  std::string folder = RootFolder("dialog") + "\\Zakazky";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  DialogDriver driver{"Výchozí složka pro zakázky", IDOK, "Zakazky"};
  char path[MAX_PATH] = "";
  EXPECT_EQ(1, RunDialog(driver, folder + "\\", path));
  EXPECT_TRUE(driver.found);
  EXPECT_EQ(0, lstrcmpiA(folder.c_str(), path)) << path;
}

TEST(FolderDialog, CancelAnswersZero) {
  DialogDriver driver{"Zrušená volba složky", IDCANCEL, nullptr};
  char path[MAX_PATH] = "nezměněno";
  EXPECT_EQ(0, RunDialog(driver, RootFolder("dialog2"), path));
  EXPECT_TRUE(driver.found);
}

}  // namespace
