// The installed program on a designer's first start after the start
// command's installation: this program runs in a Wine prefix of its own in
// which tools/install-samples.sh has done its part (installed_samples.sh), and
// starts the install tree's program as a child.
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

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

std::string TextOf(HWND window) {
  char text[512] = "";
  ::SendMessageA(window, WM_GETTEXT, sizeof(text), (LPARAM)text);
  return text;
}

// The first visible dialog box of the process that holds the control (the
// file dialogs' name field, the print data's job page), within the time.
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

// Answers the file dialog that the button opens with the name, as typed.
void ThroughFileDialog(DWORD pid, HWND button, const char* name) {
  ::PostMessageA(button, BM_CLICK, 0, 0);
  HWND dialog = WaitForDialogWith(pid, edt1);
  if (!dialog) dialog = WaitForDialogWith(pid, cmb13, 0);
  ASSERT_NE(dialog, nullptr) << "no file dialog";
  HWND field = Control(dialog, edt1) ? Control(dialog, edt1) : Control(dialog, cmb13);
  ::SendMessageA(field, WM_SETTEXT, 0, (LPARAM)name);
  ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  for (DWORD start = ::GetTickCount(); ::IsWindow(dialog) && ::GetTickCount() - start < testsupport::kNeverMs;)
    ::Sleep(20);
  EXPECT_FALSE(::IsWindow(dialog)) << "the file dialog stayed";
}

}  // namespace

// The job-data files of "Údaje o zakázce": both buttons on, a file saved into
// the document root's "DlgZakazka_txt" and opened again.
TEST(InstalledSamples, JobDataFilesSaveAndOpenOnAFirstStart) {
  const std::string root = regtest::Read(HKEY_CURRENT_USER, std::string(kKey) + "\\Path", "DOCUMENTS").Text();
  ASSERT_FALSE(root.empty()) << "the installation stored no document root";
  const std::string folder = root + "\\DlgZakazka_txt\\";
  ::DeleteFileA((folder + "zkouska.zak").c_str());
  Installed program("\"" + root + "\\Zakazky\\Ukazka.KVX\"");
  ASSERT_NE(program.Frame(), nullptr);
  testsupport::ScreenshotOnFailure shot(program.Frame(), "installed_samples");
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_UDAJE_ZAKAZKY, 0);
  HWND data = WaitForDialogWith(program.Pid(), IDC_UZ_ULOZIT);
  ASSERT_NE(data, nullptr) << "no dialog \"Údaje o zakázce\"";
  HWND open = Control(data, IDC_UZ_OTEVRIT), save = Control(data, IDC_UZ_ULOZIT);
  HWND building = Control(data, IDC_UZ_STAVBA);
  ASSERT_NE(building, nullptr);
  EXPECT_TRUE(::IsWindowEnabled(open));
  EXPECT_TRUE(::IsWindowEnabled(save));
  if (::IsWindowEnabled(save) && ::IsWindowEnabled(open)) {
    ::SendMessageA(building, WM_SETTEXT, 0, (LPARAM)"Dům u lesa");
    ThroughFileDialog(program.Pid(), save, "zkouska");
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(folder + "zkouska.zak");
    const std::string saved(bytes.begin(), bytes.end());
    EXPECT_NE(std::string::npos, saved.find("stavba=Dům u lesa")) << folder << "zkouska.zak: " << saved;
    ::SendMessageA(building, WM_SETTEXT, 0, (LPARAM)"jiná");
    ThroughFileDialog(program.Pid(), open, "zkouska.zak");
    EXPECT_EQ("Dům u lesa", TextOf(building));
  }
  ::PostMessageA(data, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(0u, program.Close());
}
