// The open dialog with its information panel, run for real: a selection in
// the file list fills the panel from the information object, and a folder,
// a locked file or the next selection empties it.
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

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

namespace {

// Posts OK as Enter in the name field does, once the name is in it.
void OkWithName(HWND dialog, const std::string& name) {
  NameInFileField(dialog, name.c_str());
  ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

HWND FileDialogShown() {
  HWND box = nullptr;
  PumpUntil([&] {
    box = ::GetActiveWindow();
    return box && ShellFileList(box) && (::GetDlgItem(box, cmb13) || ::GetDlgItem(box, edt1));
  }, 20000);
  return box;
}

}  // namespace

// Wine's explorer dialog builds the chosen path in a buffer of MAX_PATH
// characters without checking its length: every file dialog refuses a longer
// name with a box and stays open, whether the name is a path of its own, one
// in the dialog's folder or one in quotes, and a dialog that adds its default
// extension counts it; a path of 259 characters goes through.
TEST(FileDialog, ANameTooLongForTheDialogGetsABoxAndTheDialogStaysOpen) {
  ModalWatchdog watchdog(120000);
  const std::string folder = FolderOfLength("longname", 200);
  const std::string fits = folder + std::string(MAX_PATH - 1 - folder.size() - 4, 'f') + ".kvx";
  ASSERT_EQ(259u, fits.size());
  WriteText(fits, "Dům\nObec");
  // 254 characters and the default extension's dot and up to four letters.
  const std::string bare = folder + std::string(MAX_PATH - 1 - folder.size() - 5, 'b');
  const std::string tooLong = folder + std::string(300 - folder.size() - 4, 'n') + ".kvx";
  ASSERT_EQ(300u, tooLong.size());
  const std::vector<std::string> refused = {tooLong, std::string(80, 'r') + ".kvx", "\"" + tooLong + "\""};
  const char* filter = "Zakázky (*.kvx)|*.kvx|Všechny soubory (*.*)|*.*||";
  CTestInfo info;
  struct Case {
    const char* name;
    std::unique_ptr<CFileDialog> dialog;
  };
  Case cases[] = {
      {"open", std::make_unique<CFileDialog>(TRUE, nullptr, nullptr,
                                             OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter)},
      {"several", std::make_unique<CFileDialog>(TRUE, nullptr, nullptr,
                                                OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter)},
      {"save", std::make_unique<CFileDialog>(FALSE, "kvx", "*.kvx",
                                             OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter)},
      {"job open", std::make_unique<CZelmoraFileDialog>(TRUE, &info, nullptr, nullptr, folder.c_str(),
                                                        OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, nullptr)},
      {"job save", std::make_unique<CZelmoraFileDialog>(FALSE, &info, "kvx", nullptr, folder.c_str(),
                                                        OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter, nullptr)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.dialog->m_ofn.lpstrInitialDir = folder.c_str();
    const bool save = !c.dialog->m_bOpenFileDialog;
    std::vector<std::string> names = refused;
    if (save) names.push_back(bare + "x");   // 260 characters with the default extension
    MessageBoxRecorder boxes;
    std::vector<std::string> stayed;
    PostTask([&] {
      HWND dialog = FileDialogShown();
      ScreenshotOnFailure shot(dialog, "longname");
      for (const std::string& name : names) {
        const size_t before = boxes.Boxes().size();
        OkWithName(dialog, name);
        PumpUntil([&] { return boxes.Boxes().size() > before || !::IsWindow(dialog); }, 10000);
        if (::IsWindow(dialog) && ::IsWindowVisible(dialog)) stayed.push_back(name);
      }
      OkWithName(dialog, save ? bare : fits);
    });
    EXPECT_EQ(IDOK, c.dialog->DoModal());
    EXPECT_EQ(names, stayed);
    EXPECT_EQ(save ? bare + ".kvx" : fits, (const char*)c.dialog->GetPathName());
    ASSERT_EQ(names.size(), boxes.Boxes().size());
    for (const auto& box : boxes.Boxes()) {
      EXPECT_EQ("Název souboru je příliš dlouhý: celá cesta k souboru i s příponou smí mít nejvýše 259 znaků.",
                box.text);
      EXPECT_EQ("Chyba", box.caption);
    }
  }
}
