// The installed program, run as a child, beside price lists whose every real
// is a special one (signalling and quiet NaNs of both signs, infinities,
// subnormals, -0; tests/fixtures/gen_catalog.py): it opens the sample job,
// shows every page, and the design page's catalogue dialog reads both lists. The program must
// run on with no crash monitor's window and no crash report, and no control
// may show a number that is none ("nan", "inf" and the run time's "1.#QNAN"
// forms).
//
// The program runs from a copy of the install tree (realstree/, made afresh
// for each run): the test puts the lists into its common folder, where the catalogue
// library reads them, and into the price-list folder of a fresh document
// root, where the job's pages read them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <ctype.h>
#include <string.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "MainFrm.h"
#include "PageNavrhTelesRes.h"
#include "PageVeluna2Res.h"
#include "programsupport.h"
#include "regtest.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace programtest;
using testsupport::FindControl;

namespace {

// The dimensioning dialog's controls.
enum { IDC_DIM_BRAND = 25478, IDC_DIM_MODEL = 25479, IDC_DIM_CLOSE = 25476 };
enum { TAB_JOB, TAB_ITEMS, TAB_SUMMARY, TAB_GROUPS, TAB_ROOMS, TAB_DESIGN, TABS };

const char* const kLists[][2] = {{"reals_velunatelesa.p80", "VelunaTelesa.P80"},
                                 {"reals_velunakonvektory.p80", "VelunaKonvektory.P80"}};

std::string InstallFolder() {
  const std::string program = INSTALLED_PROGRAM;
  return program.substr(0, program.rfind('\\', program.rfind('\\') - 1) + 1);
}

std::string ReportFolder() {
  char local[MAX_PATH] = "";
  ::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local);
  return std::string(local) + "\\ZELMORA\\Dokumenty o chybach\\";
}

// Texts of another process's controls come through messages that Wine
// carries across; a hung program gives up rather than the test.
std::string Sent(HWND window, UINT message, WPARAM wParam, size_t size) {
  std::string text(size + 1, '\0');
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutA(window, message, wParam, (LPARAM)&text[0], SMTO_ABORTIFHUNG,
                             testsupport::WaitBound(10000), &result))
    return "";
  text.resize(strlen(text.c_str()));
  return text;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, testsupport::WaitBound(15000), &result))
    return -1;
  return (LRESULT)result;
}

std::string TextOf(HWND window) { return Sent(window, WM_GETTEXT, 4096, 4096); }

// Whether the text holds a number that is none as the run times print it:
// "nan", "inf" or "infinity" as a word of its own, or "#QNAN", "#SNAN",
// "#IND", "#INF".
bool HasNonNumber(const std::string& text) {
  std::string lower(text);
  for (char& c : lower) c = (char)tolower((unsigned char)c);
  if (lower.find("#qnan") != std::string::npos || lower.find("#snan") != std::string::npos ||
      lower.find("#ind") != std::string::npos || lower.find("#inf") != std::string::npos)
    return true;
  // Letters of code page 1250 beyond ASCII ("Nanášení") are letters too.
  auto letter = [&](size_t i) {
    return i < lower.size() && (isalpha((unsigned char)lower[i]) || (unsigned char)lower[i] >= 0x80);
  };
  for (const char* word : {"nan", "inf", "infinity"})
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
      if ((at == 0 || !letter(at - 1)) && !letter(at + strlen(word))) return true;
  return false;
}

TEST(NonNumberTexts, AreToldFromWords) {
  for (const char* shown : {"nan", "-nan", "1.#QNAN", "-1.#IND", "1.#INF", "inf W", "-inf", "Infinity", "(nan)"})
    EXPECT_TRUE(HasNonNumber(shown)) << shown;
  for (const char* word : {"Informace", "Nanášení", "1 450 W", "Výsledná kalkulace", "", "0,000"})
    EXPECT_FALSE(HasNonNumber(word)) << word;
}

// The text of every visible control under the window, as "class id: text"
// for the failure text (a grid's cells are drawn, not controls: not read).
std::vector<std::string> ShownTexts(HWND window) {
  struct Each {
    static BOOL CALLBACK Child(HWND child, LPARAM data) {
      if (!::IsWindowVisible(child)) return TRUE;
      auto& texts = *(std::vector<std::string>*)data;
      char cls[64] = "";
      ::GetClassNameA(child, cls, sizeof(cls));
      const std::string name = std::string(cls) + " " + std::to_string(::GetDlgCtrlID(child)) + ": ";
      texts.push_back(name + TextOf(child));
      return TRUE;
    }
  };
  std::vector<std::string> texts;
  ::EnumChildWindows(window, Each::Child, (LPARAM)&texts);
  return texts;
}

void ExpectOnlyNumbers(HWND window, const std::string& where) {
  for (const std::string& text : ShownTexts(window)) EXPECT_FALSE(HasNonNumber(text)) << where << ": " << text;
}

HWND OfClass(HWND window, const char* className) {
  return testsupport::FindDescendant(window, [className](HWND child) {
    char cls[64] = "";
    ::GetClassNameA(child, cls, sizeof(cls));
    return _stricmp(cls, className) == 0;
  });
}

// The visible page of the job window: its visible dialog child.
HWND ShownPage(HWND jobWindow) {
  return testsupport::FindDescendant(jobWindow, [jobWindow](HWND child) {
    char cls[16] = "";
    ::GetClassNameA(child, cls, sizeof(cls));
    return ::GetParent(child) == jobWindow && strcmp(cls, "#32770") == 0 && ::IsWindowVisible(child);
  });
}

// The first visible dialog box of the process that holds the control.
HWND DialogWith(DWORD pid, int id, DWORD ms) {
  return testsupport::WaitForProcessDialog(
      pid, [id](HWND window) { return FindControl(window, id) != nullptr; }, testsupport::WaitBound(ms));
}

// The crash monitor's windows of any process: its report dialog or its box.
bool MonitorWindowShown() {
  struct Each {
    static BOOL CALLBACK Window(HWND window, LPARAM data) {
      char caption[100] = "";
      ::GetWindowTextA(window, caption, sizeof(caption));
      if (::IsWindowVisible(window) && strcmp(caption, "Monitor programů ZELMORA") == 0) *(bool*)data = true;
      return TRUE;
    }
  };
  bool shown = false;
  ::EnumWindows(Each::Window, (LPARAM)&shown);
  return shown;
}

// Whether the dialog box is a message box: its text is a static of id 0xFFFF,
// and it holds nothing but statics and buttons.
bool IsMessageBox(HWND window) {
  struct Each {
    static BOOL CALLBACK Child(HWND child, LPARAM data) {
      char cls[32] = "";
      ::GetClassNameA(child, cls, sizeof(cls));
      if (_stricmp(cls, "Static") != 0 && _stricmp(cls, "Button") != 0) *(bool*)data = false;
      return TRUE;
    }
  };
  bool plain = ::GetDlgItem(window, 0xFFFF) != nullptr;
  if (plain) ::EnumChildWindows(window, Each::Child, (LPARAM)&plain);
  return plain;
}

// A message box of the process shown within the time: its text; null when
// none came.
HWND MessageBoxOf(DWORD pid, DWORD ms, std::string* text) {
  const HWND box = testsupport::WaitForProcessDialog(pid, IsMessageBox, ms);
  if (box) *text = testsupport::MessageBoxText(box);
  return box;
}

// OK for a message, No for a question; gone before the caller goes on.
void Answer(HWND box) {
  ::PostMessageA(box, WM_COMMAND, IDNO, 0);
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  for (DWORD start = ::GetTickCount(); ::IsWindow(box) && ::GetTickCount() - start < testsupport::WaitBound(10000);)
    ::Sleep(20);
}

struct Watched {
  Installed& program;
  std::vector<std::string> boxes;  // the texts of the boxes the program showed, answered with OK

  bool Alive() {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, program.Pid());
    const bool alive = process && ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    if (process) ::CloseHandle(process);
    return alive;
  }
  // Takes the boxes shown meanwhile; true while the program runs and no
  // crash monitor shows.
  bool Healthy(DWORD waitForBox = 0) {
    std::string text;
    while (HWND box = MessageBoxOf(program.Pid(), testsupport::WaitBound(waitForBox), &text)) {
      boxes.push_back(text);
      Answer(box);
      waitForBox = 0;
    }
    return Alive() && !MonitorWindowShown();
  }
};

// Each tab made current in turn with the frame's tab key: its page shows,
// and no control of the job window shows a non-number.
void WalkTheTabs(Watched& run, HWND jobChild, HWND tabs, const char* stage) {
  const int count = (int)Ask(tabs, TCM_GETITEMCOUNT);
  ASSERT_EQ(TABS, count);
  const HWND jobWindow = ::GetParent(tabs);
  for (int step = 0; step < TABS; ++step) {
    const int tab = (int)Ask(tabs, TCM_GETCURSEL);
    SCOPED_TRACE(std::string(stage) + ", tab " + std::to_string(tab));
    const HWND page = ShownPage(jobWindow);
    ASSERT_NE(nullptr, page) << "no page shows";
    if (tab == TAB_SUMMARY) {
      EXPECT_EQ("Výsledná kalkulace", TextOf(FindControl(page, IDC_VELUNA2_ZN_KALKULACE)));
    }
    if (tab == TAB_DESIGN) {
      EXPECT_NE(nullptr, FindControl(page, IDC_NAVRH_KATALOG));
    }
    ExpectOnlyNumbers(jobWindow, stage);
    DWORD_PTR answered = 0;
    ::SendMessageTimeoutA(jobChild, WM_NEXT_TAB, 1, 0, SMTO_NORMAL, testsupport::WaitBound(15000), &answered);
    ASSERT_TRUE(run.Healthy()) << "the program ended or crashed";
  }
}

}  // namespace

TEST(SpecialRealsInPriceLists, TheSampleJobOpensAndEveryPageShowsNumbers) {
  const std::string telesa = InstallFolder() + "Spolecne\\Rezududa_p\\Telesa\\";
  const std::string root = FreshProfile("velunareals");
  // The catalogue library's document root, under the company's key, as an
  // installation leaves it (else it asks for one at its first use).
  regtest::Area company(HKEY_CURRENT_USER, "Software\\ZELMORA\\Path");
  regtest::WriteText(HKEY_CURRENT_USER, "Software\\ZELMORA\\Path", "DOCUMENTS", root.substr(0, root.size() - 1));
  const std::string prices = root + "Ceniky\\";
  for (const char* stray : {"jiny.p80", "jiny.csv"}) ::DeleteFileA((prices + stray).c_str());
  for (const auto& list : kLists) {
    const std::string fixture = testsupport::FixturePath(list[0]);
    ASSERT_TRUE(::CopyFileA(fixture.c_str(), (telesa + list[1]).c_str(), FALSE)) << telesa << list[1];
    ASSERT_TRUE(::CopyFileA(fixture.c_str(), (prices + list[1]).c_str(), FALSE)) << prices << list[1];
  }
  ASSERT_TRUE(::CopyFileA((telesa + "VelunaMrizky.csv").c_str(), (prices + "VelunaMrizky.csv").c_str(), FALSE));
  const std::string jobs = root + "Zakazky\\";
  ::CreateDirectoryA(jobs.c_str(), nullptr);
  const std::string job = jobs + "Ukazka.KVX";
  ASSERT_TRUE(::CopyFileA((InstallFolder() + "Spolecne\\Ukazky\\Ukazka.KVX").c_str(), job.c_str(), FALSE));
  const std::vector<std::string> reportsBefore = testsupport::FilesIn(ReportFolder());

  {
    Installed program("\"" + job + "\"");
    ASSERT_NE(program.Frame(), nullptr) << "no frame";
    testsupport::ScreenshotOnFailure shot(program.Frame(), "reals_program");
    Watched run{program};
    ASSERT_TRUE(run.Healthy(3000)) << "the program ended or crashed at the job's open";
    const HWND client = OfClass(program.Frame(), "MDIClient");
    ASSERT_NE(nullptr, client);
    const HWND jobChild = (HWND)Ask(client, WM_MDIGETACTIVE);
    ASSERT_NE(nullptr, jobChild) << "no job window";
    const HWND tabs = OfClass(jobChild, "SysTabControl32");
    ASSERT_NE(nullptr, tabs);
    WalkTheTabs(run, jobChild, tabs, "opened");
    if (HasFatalFailure()) return;

    // The design page's catalogue: the dimensioning dialog for its radiator.
    while ((int)Ask(tabs, TCM_GETCURSEL) != TAB_DESIGN) {
      DWORD_PTR answered = 0;
      ASSERT_TRUE(::SendMessageTimeoutA(jobChild, WM_NEXT_TAB, 1, 0, SMTO_NORMAL, testsupport::WaitBound(15000),
                                        &answered));
    }
    const HWND design = ShownPage(::GetParent(tabs));
    ASSERT_NE(nullptr, design);
    ::PostMessageA(design, WM_COMMAND, MAKEWPARAM(IDC_NAVRH_KATALOG, BN_CLICKED),
                   (LPARAM)FindControl(design, IDC_NAVRH_KATALOG));
    const HWND dialog = DialogWith(program.Pid(), IDC_DIM_MODEL, 60000);
    ASSERT_NE(nullptr, dialog) << "no dimensioning dialog";
    ASSERT_TRUE(run.Healthy());
    // The dialog has read the lists (it fills its brands after it shows):
    // the radiators' brand is offered first.
    std::string brand;
    for (DWORD start = ::GetTickCount();
         (brand = TextOf(FindControl(dialog, IDC_DIM_BRAND))).empty() && ::GetTickCount() - start < testsupport::WaitBound(30000);)
      ::Sleep(100);
    EXPECT_EQ("Ceník 1003", brand);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DIM_CLOSE, BN_CLICKED), (LPARAM)FindControl(dialog, IDC_DIM_CLOSE));
    ASSERT_TRUE(run.Healthy(1000)) << "the program ended or crashed";
    WalkTheTabs(run, jobChild, tabs, "after the catalogue");
    if (HasFatalFailure()) return;
    for (const std::string& box : run.boxes) ADD_FAILURE() << "a box: " << box;

    // Closed without saving: a question is answered No, a message OK.
    ::PostMessageA(program.Frame(), WM_CLOSE, 0, 0);
    std::string text;
    while (HWND box = MessageBoxOf(program.Pid(), testsupport::WaitBound(3000), &text)) Answer(box);
    EXPECT_EQ(0u, program.WaitExit());
  }
  EXPECT_FALSE(MonitorWindowShown());
  EXPECT_EQ(reportsBefore, testsupport::FilesIn(ReportFolder())) << "a crash report was written";
}
