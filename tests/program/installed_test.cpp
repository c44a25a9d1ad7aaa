// The installed program, started as tools/start.sh starts it, in a fresh
// profile with a seeded document root.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "programsupport.h"
#include "regtest.h"
#include "testsupport.h"
#include "winsupport.h"

#include <commctrl.h>
#include <ddeml.h>

using namespace programtest;

namespace {

// The expected value is text for all three types, so one string comparison covers them. The
// pointers are borrowed, so the strings behind them must outlive the table.
struct Expected {
  const char* section;
  const char* value;
  DWORD type;
  const char* text;   // REG_SZ: the text; REG_DWORD: the number as text; REG_BINARY: the length
};

// A number 10 becomes "10" and a block of 32 bytes becomes "32", so for binary values only the
// length is checked. A REG_DWORD that is not 4 bytes long falls through to its text and so does
// not pass as a number.
std::string Actual(const regtest::Value& value) {
  if (value.type == REG_DWORD && value.bytes.size() == 4) {
    DWORD number = 0;
    memcpy(&number, value.bytes.data(), 4);
    return std::to_string(number);
  }
  if (value.type == REG_BINARY) return std::to_string(value.bytes.size());
  return value.Text();
}

// The configuration's table: every value in its form, as a first run that
// changed nothing writes it.
std::vector<Expected> FirstRunValues(const std::string& root) {
  // Static because the returned table points into these strings. The next call replaces them, so a
  // table must not be used after another one has been made.
  static std::vector<std::string> folders;
  folders = {root + "Zakazky\\", root + "Export\\", root + "ArchivVx\\", root + "Ceniky\\"};
  std::vector<Expected> table = {
    {"Umístění oken", "Hlavní dialog", REG_SZ, "0,0,0,0,0,0,0,0,0,0,0"},
    {"Umístění oken", "Vazby", REG_SZ, "0,0,0,0,0,0,0,0,0,0,0"},
    {"Implicitni hodnoty", "AutoSaveInterval", REG_DWORD, "10"},
    {"Implicitni hodnoty", "SplNT1_V_x", REG_SZ, "0.000000"},
    {"Implicitni hodnoty", "SplNT1_V_y", REG_SZ, "0.000000"},
    {"Barvy", "Rozlišovat jednotky", REG_DWORD, "0"},
    {"Barvy", "Rozlišovat zkratky", REG_DWORD, "1"},
    {"Barvy", "Rozlišovat veličiny", REG_DWORD, "1"},
    {"Barvy", "Barva pro jednotky", REG_SZ, "0,0,0"},
    {"Barvy", "Barva pro zkratky", REG_SZ, "0,0,160"},
    {"Barvy", "Barva pro veličiny", REG_SZ, "0,0,160"},
    {"Program", "Otevřít předešlou zakázku", REG_DWORD, "1"},
    {"Program", "Použít pracovní plochu zakázky", REG_DWORD, "1"},
    {"Program", "Nabízet název posledních souborů", REG_DWORD, "1"},
    {"Program", "Počet posledních souborů", REG_DWORD, "4"},
    {"Program", "Potvrzovat mazání položek", REG_DWORD, "1"},
    {"Program", "Používat Enter jako Tab", REG_DWORD, "0"},
    {"Program", "Uživatel je začátečník", REG_DWORD, "1"},
    {"Program", "Tisk kontaktu", REG_DWORD, "1"},
    {"Program", "Vybrany rezim", REG_SZ, ""},
    {"Program", "DotazQTp", REG_DWORD, "0"},
    {"Program", "PlneniQTp", REG_DWORD, "0"},
    {"Adresare", "Zakázky", REG_SZ, folders[0].c_str()},
    {"Adresare", "PDF", REG_SZ, folders[1].c_str()},
    {"Adresare", "Vx", REG_SZ, folders[2].c_str()},
    {"Adresare", "Ceniky", REG_SZ, folders[3].c_str()},
    {"Adresare", "AutoSave soubor", REG_SZ, ""},
    {"Program", "Katalog EXT", REG_SZ, "P70"},
    {"Nastaveni tisku", "LevyOkraj", REG_DWORD, "150"},
    {"Nastaveni tisku", "PravyOkraj", REG_DWORD, "100"},
    {"Nastaveni tisku", "HorniOkraj", REG_DWORD, "150"},
    {"Nastaveni tisku", "DolniOkraj", REG_DWORD, "150"},
    {"Nastaveni tisku", "Hrbet", REG_DWORD, "100"},
    {"Nastaveni tisku", "Zrcadlove", REG_DWORD, "0"},
    {"Nastaveni tisku", "HrbetVlevo", REG_DWORD, "1"},
    {"Nastaveni tisku", "dmOrientation", REG_DWORD, "2"},
    {"Nastaveni tisku", "dmPaperSize", REG_DWORD, "9"},
    {"Nastaveni tisku", "dmPaperLength", REG_DWORD, "2970"},
    {"Nastaveni tisku", "dmPaperWidth", REG_DWORD, "2100"},
    {"Nastaveni tisku", "dmDefaultSource", REG_DWORD, "512"},
    {"Nastaveni tisku", "Opacne", REG_DWORD, "0"},
  };
  static const char* const grids[] = {
    "PageVeluna1Grid1", "PageVeluna1Grid2", "PageVeluna2Grid1", "PageVeluna2Grid2", "PageVeluna2Grid3",
    "PageVeluna2Grid4", "PageMisTelGrid1", "PageMisTelGrid2", "PagePSGrid1Config", "PageMistnostiGrid1Config",
    "PageMistnostiGrid2Config", "PageNavTelGrid1Config", "PageNavTelGrid2Config", "VazbyGridConfig"};
  // The expected 32 bytes are the same length the configuration test reads back for a grid whose
  // stored layout was not valid.
  for (const char* grid : grids) table.push_back({"Nastavení mřížek", grid, REG_BINARY, "32"});
  static std::vector<std::string> names;
  names.clear();
  // The names are completed before the next loop takes pointers to them. Doing both in one loop
  // would leave dangling pointers, as a growing vector moves its strings.
  for (int i = 1; i <= 16; ++i) names.push_back("Zákaznická barva " + std::to_string(i));
  for (const std::string& name : names) table.push_back({"Barvy", name.c_str(), REG_SZ, "0,0,0"});
  return table;
}

// Splits at commas, so "1,2,3" gives three numbers. An empty text still gives a single 0, which
// means a missing value shows up as size 1 and not as an empty list.
std::vector<int> Placement(const std::string& text) {
  std::vector<int> values;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    values.push_back(atoi(text.substr(start, comma - start).c_str()));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values;
}

RECT RectOf(HWND window) {
  RECT r = {};
  ::GetWindowRect(window, &r);
  return r;
}

}  // namespace

TEST(InstalledProgram, FirstStartShowsTheFrameAndClosingWritesTheConfiguration) {
  std::string root = FreshProfile("velunafirst");
  {
    // The inner block ends the program before the profile is read, because the configuration is
    // written when the frame closes.
    Installed program;
    ASSERT_NE(program.Frame(), nullptr) << "no frame titled " << kTitle;
    testsupport::ScreenshotOnFailure shot(program.Frame(), "installed_first");
    RECT r = RectOf(program.Frame());
    // 800 x 600 is asked for, and the frame's minimum height of 630 holds.
    EXPECT_EQ(800, r.right - r.left);
    EXPECT_EQ(630, r.bottom - r.top);
    HWND rebar = ::FindWindowExA(program.Frame(), nullptr, "ReBarWindow32", nullptr);
    // FindWindowEx looks at direct children only, and the toolbar sits inside the rebar, hence two
    // steps. Without the null check a missing rebar would turn the second search to the desktop's
    // windows.
    HWND toolbar = rebar ? ::FindWindowExA(rebar, nullptr, "ToolbarWindow32", nullptr) : nullptr;
    ASSERT_NE(toolbar, nullptr);
    // The nine include the two separators.
    EXPECT_EQ(9, (int)::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    EXPECT_NE(::FindWindowExA(program.Frame(), nullptr, "msctls_statusbar32", nullptr), nullptr);
    EXPECT_EQ(0u, program.Close());
  }
  for (const Expected& e : FirstRunValues(root)) {
    regtest::Value value = regtest::Read(HKEY_CURRENT_USER, std::string(kProfile) + "\\" + e.section, e.value);
    EXPECT_TRUE(value.found) << e.section << " / " << e.value;
    EXPECT_EQ(e.type, value.type) << e.section << " / " << e.value;
    EXPECT_EQ(e.text, Actual(value)) << e.section << " / " << e.value;
  }
  std::vector<int> main = Placement(ProfileText("Umístění oken", "Hlavní okno programu"));
  // The eleven numbers are the members of a WINDOWPLACEMENT in order: length, flags, show command,
  // two points, and the normal rectangle at indices 7 to 10. So main[9] - main[7] is the width and
  // main[10] - main[8] the height.
  ASSERT_EQ(11u, main.size());
  EXPECT_EQ((int)sizeof(WINDOWPLACEMENT), main[0]);
  EXPECT_EQ(800, main[9] - main[7]);
  EXPECT_EQ(630, main[10] - main[8]);
}

TEST(InstalledProgram, ComesBackWhereItWasClosed) {
  FreshProfile("velunaplace");
  {
    Installed program;
    ASSERT_NE(program.Frame(), nullptr);
    ::SetWindowPos(program.Frame(), nullptr, 120, 70, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(0u, program.Close());
  }
  // Started in the same profile, with no fresh one in between, so it reads the placement the first
  // run stored.
  Installed again;
  ASSERT_NE(again.Frame(), nullptr);
  RECT r = RectOf(again.Frame());
  EXPECT_EQ(120, r.left);
  EXPECT_EQ(70, r.top);
  // Right and bottom follow from the size given before closing: 120 + 900 = 1020 and 70 + 700 =
  // 770.
  EXPECT_EQ(1020, r.right);
  EXPECT_EQ(770, r.bottom);
  EXPECT_EQ(0u, again.Close());
}

// The command line is one path without its quotes; a path that does not
// exist opens nothing and shows nothing.
TEST(InstalledProgram, CommandLineReachesOpenFileAsOnePath) {
  std::string root = FreshProfile("velunacmd");
  std::string job = root + "Moje zakázky\\";
  ::CreateDirectoryA(job.c_str(), nullptr);
  job += "Dům 1.KVX";
  // The file exists but its three bytes are no job, so opening it leads to a message that names
  // the path. That message is how the test sees which path arrived.
  ASSERT_TRUE(testsupport::WriteFileBytes(job, {1, 2, 3}));
  {
    Installed program("\"" + job + "\"");
    ASSERT_NE(program.Frame(), nullptr);
    std::string box;
    EXPECT_TRUE(TakeBox(program.Pid(), 30000, &box));
    // The whole path, blanks and all: the job file's reader names it.
    EXPECT_NE(std::string::npos, box.find(job)) << box;
    EXPECT_EQ(0u, program.Close());
  }
  {
    // Two quoted paths together name no existing file, so nothing is opened, although the file
    // itself is there.
    Installed program("\"" + job + "\" \"" + job + "\"");
    ASSERT_NE(program.Frame(), nullptr);
    // A box shown from start-up would serve this message in its own loop.
    ::SendMessageA(program.Frame(), WM_NULL, 0, 0);
    // No waiting time is needed here: the message sent before returns only once the program is
    // handling messages again.
    EXPECT_FALSE(TakeBox(program.Pid(), 0));
    EXPECT_EQ(0u, program.Close());
  }
}

// "Poznamka.txt" beside the program: its lines without leading blanks,
// blank lines left out; a file of blank lines gives an empty box.
TEST(InstalledProgram, NoteFileIsShownAtStart) {
  FreshProfile("velunanote");
  std::string program = INSTALLED_PROGRAM;
  std::string note = program.substr(0, program.rfind('\\') + 1) + "Poznamka.txt";
  // The destructor removes the note even when an ASSERT leaves the test early. A note left behind
  // would put a box in front of later starts from the same folder.
  struct Remove {
    std::string path;
    ~Remove() { ::DeleteFileA(path.c_str()); }
  } remove{note};
  // In the first case the blanks and the tab before the texts go, and the empty line and the line
  // of three blanks are dropped. The two lines left each end in a single line feed. The second
  // case loses all its lines, yet a box must still come up.
  const struct {
    const char* content;
    const char* shown;
  } cases[] = {
    {"  První řádek\r\n\r\n\t  druhý\r\n   \r\n", "První řádek\ndruhý\n"},
    {"   \r\n\r\n", ""},
  };
  for (const auto& c : cases) {
    std::string content = c.content;
    ASSERT_TRUE(testsupport::WriteFileBytes(note, std::vector<unsigned char>(content.begin(), content.end())));
    // Constructed inside the loop, so each content is read by a program started after it was
    // written.
    Installed started;
    ASSERT_NE(started.Frame(), nullptr);
    std::string text;
    EXPECT_TRUE(TakeBox(started.Pid(), 30000, &text));
    EXPECT_EQ(c.shown, text) << c.content;
    ::SendMessageA(started.Frame(), WM_NULL, 0, 0);
    // The first box was taken above, so another one here would mean the note was shown twice.
    EXPECT_FALSE(TakeBox(started.Pid(), 0, &text)) << text;
    EXPECT_EQ(0u, started.Close());
  }
}

namespace {
// DDEML requires a callback even from a client. This client makes only synchronous transactions,
// so there is nothing to answer.
HDDEDATA CALLBACK NoCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }
}  // namespace

// The shell's open command from a DDEML client reaches OpenFile with its path.
TEST(InstalledProgram, ShellOpenOverDdeReachesOpenFile) {
  std::string root = FreshProfile("velunadde");
  Installed program;
  ASSERT_NE(program.Frame(), nullptr);
  DWORD instance = 0;
  ASSERT_EQ((UINT)DMLERR_NO_ERROR, ::DdeInitializeA(&instance, NoCallback, APPCMD_CLIENTONLY, 0));
  HSZ service = ::DdeCreateStringHandleA(instance, "KaldenVELUNA", CP_WINANSI);
  HSZ topic = ::DdeCreateStringHandleA(instance, "system", CP_WINANSI);
  HCONV conversation = ::DdeConnect(instance, service, topic, nullptr);
  // An EXPECT and not an ASSERT, so that after a failed connection the string handles are still
  // freed and the program is still closed.
  EXPECT_NE(conversation, nullptr);
  std::string job = root + "Dům 4.KVX";
  // The length passed with this command includes the closing zero, hence the size plus one in the
  // transaction.
  std::string command = "[open(\"" + job + "\")]";
  if (conversation) {
    ::DdeClientTransaction((BYTE*)command.c_str(), (DWORD)command.size() + 1, conversation, nullptr, 0,
                           XTYP_EXECUTE, 30000, nullptr);
    std::string box;
    EXPECT_TRUE(TakeBox(program.Pid(), 30000, &box));
    // The line feed before the path checks that the message gives it on a line of its own,
    // starting with its first character.
    EXPECT_NE(std::string::npos, box.find("\n" + job)) << box;
    ::DdeDisconnect(conversation);
  }
  ::DdeFreeStringHandle(instance, service);
  ::DdeFreeStringHandle(instance, topic);
  ::DdeUninitialize(instance);
  EXPECT_EQ(0u, program.Close());
}

// A close request while the start-up logo shows, as a user gives it: on the
// logo or on its taskbar entry.
// The program finishes its start and closes as on any close: it writes its
// configuration, and it ends with its crash monitor.
TEST(InstalledProgram, ClosedDuringTheLogoItStartsAndCloses) {
  struct Case {
    const char* name;
    // A function, because the windows exist only after the program has started. The second case
    // goes to the logo's owner, the window behind the taskbar entry, and uses WM_SYSCOMMAND
    // because that is what closing from the taskbar sends.
    std::function<HWND(DWORD pid, HWND logo)> target;  // the window told to close, null: none found
    UINT message;
    WPARAM wParam;
  };
  const Case cases[] = {
      {"the logo", [](DWORD, HWND logo) { return logo; }, WM_CLOSE, 0},
      {"the logo's taskbar entry", [](DWORD, HWND logo) { return ::GetWindow(logo, GW_OWNER); }, WM_SYSCOMMAND,
       SC_CLOSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProfile("velunalogo");
    Installed program("", Installed::kForNothing);
    // The test waits for the logo itself, since waiting for the main frame would let the moment
    // pass that it wants to hit.
    const HWND logo = WaitForWindow(program.Pid(), "ZelmoraLogoClass", nullptr, 60000);
    ASSERT_NE(nullptr, logo) << "no logo showed";
    // Opened while the program still runs. The handle stays valid after the program has ended, so
    // the monitor's own end can be waited for below.
    HANDLE monitor = OpenMonitorOf(program.Pid());
    ASSERT_NE(nullptr, monitor) << "no crash monitor";
    const HWND target = c.target(program.Pid(), logo);
    ASSERT_NE(nullptr, target);
    // On a slow machine the logo may go before the close is posted. That is only noted, as the
    // checks that follow hold for a later close as well.
    if (!::IsWindowVisible(logo)) fprintf(stderr, "note: the logo had gone before the close (a slow start)\n");
    ::PostMessageA(target, c.message, c.wParam, 0);
    EXPECT_EQ(0u, program.WaitExit());
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(monitor, 60000)) << "the crash monitor runs on";
    ::CloseHandle(monitor);
    // Eleven numbers show that the placement was written on the way out; a missing value would
    // give one.
    EXPECT_EQ(11u, Placement(ProfileText("Umístění oken", "Hlavní okno programu")).size())
        << "not closed as the frame closes";
  }
}
