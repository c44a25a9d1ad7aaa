// The real folder dialog under the X server: a second thread finds it by its
// caption and closes it with OK or Cancel.
#include <gtest/gtest.h>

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
  bool found = false;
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

DWORD WINAPI DriveDialog(void* parameter) {
  DialogDriver* driver = static_cast<DialogDriver*>(parameter);
  // Polls for up to 15 s: the dialog fills its tree on its own thread's time.
  for (int attempt = 0; attempt < 300; ++attempt, Sleep(50)) {
    HWND dialog = FindWindowA(nullptr, driver->caption);
    if (!dialog) continue;
    driver->found = true;
    if (driver->selection && SelectedFolder(dialog) != driver->selection) continue;
    PostMessageA(dialog, WM_COMMAND, driver->button, 0);
    return 0;
  }
  return 0;
}

int RunDialog(DialogDriver& driver, const std::string& initial, char* path) {
  HANDLE thread = CreateThread(nullptr, 0, DriveDialog, &driver, 0, nullptr);
  int result = GetTargetDirectory(nullptr, driver.caption, "Zvolte složku", path, 0, initial.c_str());
  WaitForSingleObject(thread, 20000);
  CloseHandle(thread);
  return result;
}

TEST(FolderDialog, OpensOnTheInitialFolderUnderItsCaption) {
  std::string folder = testsupport::TempFolder("dialog") + "Zakazky";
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
  EXPECT_EQ(0, RunDialog(driver, testsupport::TempFolder("dialog2"), path));
  EXPECT_TRUE(driver.found);
}

}  // namespace
