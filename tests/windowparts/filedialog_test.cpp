// The open dialog with its information panel, run for real: a selection in
// the file list fills the panel from the information object, and a folder,
// a locked file or the next selection empties it.
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>
#include <string.h>

#include <string>

#include "pfiledialog.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// Test files hold the building on the first line and the investor on the
// second; the version is the file name, so every read shows.
class CTestInfo : public CFileInfo {
public:
  int reads = 0;
  int GetFileInfo(const char* path) override {
    ++reads;
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    size_t eol = text.find('\n');
    strStavba = text.substr(0, eol).c_str();
    if (eol != std::string::npos) strInvestor = text.substr(eol + 1).c_str();
    strVerze = strrchr(path, '\\') + 1;
    return 1;
  }
};

void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()))) << path;
}

// Selects the one item, as a click in the list does.
bool Select(HWND list, const char* name) {
  const int index = FindListItem(list, name);
  if (index < 0) return false;
  LVITEMA state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&(state));
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageA(list, LVM_SETITEMSTATE, index, (LPARAM)&state);
  PumpMessages();
  return true;
}

// Wine keeps the last file name when a folder is selected, and the dialog
// answers that name in the current folder; naming the folder shows the
// panel's answer for a folder itself.
void NameInFileField(HWND dialog, const char* name) {
  for (int id : {cmb13, edt1})
    if (HWND field = ::GetDlgItem(dialog, id)) ::SetWindowTextA(field, name);
}

HWND Panel(HWND dialog) {
  for (HWND w = ::FindWindowExA(dialog, nullptr, "#32770", nullptr); w;
       w = ::FindWindowExA(dialog, w, "#32770", nullptr))
    if (::GetDlgItem(w, IDC_FILEINFO_STAVBA)) return w;
  return nullptr;
}

struct PanelTexts {
  std::string stavba, investor, verze;
};
PanelTexts Read(HWND panel) {
  return {GetItemText(panel, IDC_FILEINFO_STAVBA), GetItemText(panel, IDC_FILEINFO_INVESTOR),
          GetItemText(panel, IDC_FILEINFO_VERZE)};
}

TEST(FileDialog, PanelShowsTheSelectedFileAndEmptiesForFoldersAndLockedFiles) {
  ModalWatchdog watchdog(30000);
  const std::string folder = TempFolder("fileinfo");
  WriteText(folder + "Dum.kvx", "Rodinný dům Lhota\nObec Lhota");
  WriteText(folder + "Skola.kvx", "Škola\nMěsto Brno");
  WriteText(folder + "Zamceno.kvx", "Nečitelné\nNikdo");
  ASSERT_TRUE(::CreateDirectoryA((folder + "Podklady").c_str(), nullptr));
  // Opened by another holder that shares nothing: it cannot be read now.
  HANDLE lock = ::CreateFileA((folder + "Zamceno.kvx").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);

  CTestInfo info;
  CZelmoraFileDialog dialog(TRUE, &info, "kvx", nullptr, folder.c_str(), OFN_HIDEREADONLY,
                            "Zakázky (*.kvx)|*.kvx|Všechny soubory (*.*)|*.*||", nullptr);
  EXPECT_EQ(OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT,
            dialog.m_ofn.Flags & (OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT));
  PostTask([&] {
    HWND box = nullptr, list = nullptr, panel = nullptr;
    const bool ready = PumpUntil([&] {
      box = ::GetActiveWindow();
      list = box ? ShellFileList(box) : nullptr;
      panel = box ? Panel(box) : nullptr;
      return list && panel && FindListItem(list, "Dum.kvx") >= 0 && FindListItem(list, "Podklady") >= 0;
    }, 20000);
    ScreenshotOnFailure shot(box, "fileinfo");
    if (!ready) {
      ADD_FAILURE() << "the dialog did not show the test folder";
      ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    const struct {
      const char* select;
      bool folder;
      PanelTexts expected;
    } steps[] = {
        {"Dum.kvx", false, {"Rodinný dům Lhota", "Obec Lhota", "Dum.kvx"}},
        {"Podklady", true, {"", "", ""}},
        {"Skola.kvx", false, {"Škola", "Město Brno", "Skola.kvx"}},
        {"Zamceno.kvx", false, {"", "", ""}},
    };
    for (const auto& step : steps) {
      if (step.folder) NameInFileField(box, step.select);
      EXPECT_TRUE(Select(list, step.select)) << step.select;
      const PanelTexts shown = Read(panel);
      EXPECT_EQ(step.expected.stavba, shown.stavba) << step.select;
      EXPECT_EQ(step.expected.investor, shown.investor) << step.select;
      EXPECT_EQ(step.expected.verze, shown.verze) << step.select;
    }
    ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  ::CloseHandle(lock);
  EXPECT_EQ(2, info.reads);
}

}  // namespace
