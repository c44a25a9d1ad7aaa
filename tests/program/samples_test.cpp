// The installed program on a designer's first start after the start
// command's installation: this program runs in a Wine prefix of its own in
// which tools/install-samples.sh has done its part (installed_samples.sh), and
// starts the install tree's program as a child.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "PrintDialogsRes.h"
#include "programsupport.h"
#include "regtest.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace programtest;

namespace {

HWND Control(HWND window, int id) {
  struct Search {
    int id;
    HWND found;
    static BOOL CALLBACK Each(HWND child, LPARAM data) {
      Search* s = (Search*)data;
      if (::GetDlgCtrlID(child) != s->id) return TRUE;
      s->found = child;
      return FALSE;
    }
  } search = {id, nullptr};
  ::EnumChildWindows(window, Search::Each, (LPARAM)&search);
  return search.found;
}

// The first visible dialog box of the process that holds the control, within
// the time.
HWND WaitForDialogWith(DWORD pid, int id, DWORD ms = testsupport::kNeverMs) {
  struct Search {
    DWORD pid;
    int id;
    HWND found;
    static BOOL CALLBACK Each(HWND window, LPARAM data) {
      Search* s = (Search*)data;
      DWORD owner = 0;
      char cls[16] = "";
      ::GetWindowThreadProcessId(window, &owner);
      ::GetClassNameA(window, cls, sizeof(cls));
      if (owner != s->pid || !::IsWindowVisible(window) || strcmp(cls, "#32770") != 0 || !Control(window, s->id))
        return TRUE;
      s->found = window;
      return FALSE;
    }
  };
  for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < ms; ::Sleep(50)) {
    Search search = {pid, id, nullptr};
    ::EnumWindows(Search::Each, (LPARAM)&search);
    if (search.found) return search.found;
  }
  return nullptr;
}

}  // namespace

// The job-data files of "Údaje o zakázce": on a first start of the installed
// program both buttons are on (the installation gives the page its document
// root).
TEST(InstalledSamples, JobDataFileButtonsAreOnAtAFirstStart) {
  const std::string root = regtest::Read(HKEY_CURRENT_USER, std::string(kKey) + "\\Path", "DOCUMENTS").Text();
  ASSERT_FALSE(root.empty()) << "the installation stored no document root";
  Installed program("\"" + root + "\\Zakazky\\Ukazka.KVX\"");
  ASSERT_NE(program.Frame(), nullptr);
  testsupport::ScreenshotOnFailure shot(program.Frame(), "installed_samples");
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_UDAJE_ZAKAZKY, 0);
  HWND data = WaitForDialogWith(program.Pid(), IDC_UZ_ULOZIT);
  ASSERT_NE(data, nullptr) << "no dialog \"Údaje o zakázce\"";
  EXPECT_TRUE(::IsWindowEnabled(Control(data, IDC_UZ_OTEVRIT)));
  EXPECT_TRUE(::IsWindowEnabled(Control(data, IDC_UZ_ULOZIT)));
  ::PostMessageA(data, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(0u, program.Close());
}
