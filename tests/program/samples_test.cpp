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
using testsupport::FindControl;

namespace {

std::string TextOf(HWND window) {
  char text[512] = "";
  ::SendMessageA(window, WM_GETTEXT, sizeof(text), (LPARAM)text);
  return text;
}

// The first visible dialog box of the process that holds the control, within
// the time.
HWND WaitForDialogWith(DWORD pid, int id, DWORD ms = testsupport::kNeverMs) {
  return testsupport::WaitForProcessDialog(pid, [id](HWND window) { return FindControl(window, id) != nullptr; }, ms);
}

// A visible dialog box that the window owns, or null: the file dialogs and
// the message boxes of a dialog are top-level windows it owns, made only
// after the click that opens them has returned.
HWND OwnedDialog(HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
    static BOOL CALLBACK Each(HWND window, LPARAM data) {
      Search* s = (Search*)data;
      char cls[16] = "";
      ::GetClassNameA(window, cls, sizeof(cls));
      if (::GetWindow(window, GW_OWNER) != s->owner || !::IsWindowVisible(window) || strcmp(cls, "#32770") != 0)
        return TRUE;
      s->found = window;
      return FALSE;
    }
  } search = {owner, nullptr};
  ::EnumWindows(Search::Each, (LPARAM)&search);
  return search.found;
}

// The file name field of a file dialog (Wine's is a combo box, older ones an
// edit), null for another dialog box.
HWND FileNameField(HWND dialog) {
  if (!dialog) return nullptr;
  HWND field = ::GetDlgItem(dialog, cmb13);
  return field ? field : ::GetDlgItem(dialog, edt1);
}

// What a box of the owner says (its static text), for a failure message.
std::string BoxText(HWND owner) {
  HWND box = OwnedDialog(owner);
  return box && !FileNameField(box) ? testsupport::MessageBoxText(box) : std::string();
}

// Presses the owner's button, answers the file dialog it opens with the name
// as typed and OK, and waits until the dialog has gone. The press is posted:
// the dialog runs its own loop inside the button's handler, so a sent press
// would not return before the dialog ends.
void ThroughFileDialog(HWND owner, HWND button, const char* name) {
  ASSERT_TRUE(::IsWindowEnabled(button)) << "the button is off";
  ::PostMessageA(button, BM_CLICK, 0, 0);
  HWND dialog = nullptr;
  testsupport::PumpUntil([&] { return FileNameField(dialog = OwnedDialog(owner)) != nullptr; });
  ASSERT_NE(nullptr, FileNameField(dialog)) << "no file dialog came; a box says: " << BoxText(owner);
  ::SendMessageA(FileNameField(dialog), WM_SETTEXT, 0, (LPARAM)name);
  ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !::IsWindow(dialog); }))
      << "the file dialog stayed; a box says: " << BoxText(dialog);
}

const struct {
  int id;
  const char* saved;  // what the field holds when it is saved
  const char* line;   // its line in the job-data file
  const char* other;  // what it holds before the file is opened
} kJobData[] = {
    {IDC_UZ_ARCHIV, "A-17/2026", "archiv=A-17/2026", ""},
    {IDC_UZ_STAVBA, "Dům u lesa", "stavba=Dům u lesa", "jiná stavba"},
    {IDC_UZ_MISTO, "Lhota 12, Žďár", "misto=Lhota 12, Žďár", "jinde"},
    {IDC_UZ_ZADAVATEL, "Obec Lhota = investor", "investor=Obec Lhota = investor", "Nikdo"},
    {IDC_UZ_DATUM, "1.2.2026", "datum=1.2.2026", "3.4.2025"},
    {IDC_UZ_POZNAMKA, "Přízemí\r\npodkroví", "poznamka=Přízemí\r\npodkroví", "jiná poznámka"},
};

}  // namespace

// The job-data files of "Údaje o zakázce" on a first start of the installed
// program (the installation gives the page its document root): the typed
// data saved as a file in the root's "DlgZakazka_txt" through the save
// dialog, then opened again through the open dialog over other data.
TEST(InstalledSamples, JobDataFileSavesAndOpensAtAFirstStart) {
  const std::string root = regtest::Read(HKEY_CURRENT_USER, std::string(kKey) + "\\Path", "DOCUMENTS").Text();
  ASSERT_FALSE(root.empty()) << "the installation stored no document root";
  const std::string file = root + "\\DlgZakazka_txt\\zkouska.zak";
  Installed program("\"" + root + "\\Zakazky\\Ukazka.KVX\"");
  ASSERT_NE(program.Frame(), nullptr);
  testsupport::ScreenshotOnFailure shot(program.Frame(), "installed_samples");
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_UDAJE_ZAKAZKY, 0);
  HWND data = WaitForDialogWith(program.Pid(), IDC_UZ_ULOZIT);
  ASSERT_NE(data, nullptr) << "no dialog \"Údaje o zakázce\"";
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(file.c_str())) << "a first start found " << file;
  for (const auto& field : kJobData) ::SendMessageA(FindControl(data, field.id), WM_SETTEXT, 0, (LPARAM)field.saved);

  ASSERT_NO_FATAL_FAILURE(ThroughFileDialog(data, FindControl(data, IDC_UZ_ULOZIT), "zkouska"));
  std::string saved;
  testsupport::PumpUntil([&] {
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(file);
    saved.assign(bytes.begin(), bytes.end());
    return saved.find("poznamka=") != std::string::npos;
  });
  for (const auto& field : kJobData)
    EXPECT_NE(std::string::npos, saved.find(std::string(field.line) + "\r\n")) << field.line << " in " << file << ":\n"
                                                                               << saved << BoxText(data);

  for (const auto& field : kJobData) ::SendMessageA(FindControl(data, field.id), WM_SETTEXT, 0, (LPARAM)field.other);
  ASSERT_NO_FATAL_FAILURE(ThroughFileDialog(data, FindControl(data, IDC_UZ_OTEVRIT), "zkouska.zak"));
  // The fields are filled after the dialog has gone, the note last.
  HWND note = FindControl(data, IDC_UZ_POZNAMKA);
  testsupport::PumpUntil([&] { return TextOf(note) == "Přízemí\r\npodkroví"; });
  for (const auto& field : kJobData) EXPECT_EQ(field.saved, TextOf(FindControl(data, field.id))) << BoxText(data);

  ::PostMessageA(data, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(0u, program.Close());
}
