// The catalogue library's choice dialog in a host: both exports, called
// without a request record, run it modally. The designer types the inputs,
// searches and walks the result grid; the listed rows are compared with the
// search rules of tools/bench/search_filter.py (fixture sel_choice.txt) and
// every answer at the host with the record tests/fixtures/gen_choicedlg.py
// builds. The host runs as a copy of this program inside a fresh
// installation tree, so the library's settings go to a key of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CallStack.h"
#include "Connector.h"
#include "Dimenzovani.h"
#include "TobraskApi.h"
#include "dimrecord.h"
#include "hostprocess.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

namespace {

using testsupport::ActOnNext;
using testsupport::ComboItems;
using testsupport::ComboText;
using testsupport::FindWindowOfThread;
using testsupport::GetText;
using testsupport::HostProcess;
using tobrasktest::Bind;
using tobrasktest::InstallRoot;

const char* const kCompany = "TobraskChoice";
const std::string kCompanyKey = "Software\\TobraskChoice";
const std::string kSettings = kCompanyKey + "\\TobraskKatalog\\";
const char* const kChildVariable = "TOBRASK_CHOICE_CHILD";

enum {
  IDC_TI = 1021, IDC_TW1 = 1006, IDC_TW2 = 1007, IDC_QTP = 1008, IDC_MIN = 1009, IDC_MAX = 1010,
  IDC_SWITCH = 25498, IDC_LENGTH = 1011, IDC_BELOW = 1012, IDC_ABOVE = 1013, IDC_FI1 = 1014, IDC_FI2 = 1015,
  IDC_FI3 = 1016, IDC_FIND = 28718, IDC_SETTINGS = 1049, IDC_AND = 1035, IDC_OR = 1036, IDC_BRAND = 25478,
  IDC_MODEL = 25479, IDC_TYPE = 25480, IDC_RESTRICTION = 1028, IDC_GRID = 25488, IDC_CS = 25493, IDC_DE = 25494,
  IDC_EN = 25495, IDC_CLOSE = 25476, IDC_SAVE = 1056, IDC_REMOVE = 1051
};

bool IsChild() { return getenv(kChildVariable) != nullptr; }

// --- What the host window receives.

struct Received {
  HWND window;
  bool sent;
  structDimenzovani record;
};
std::vector<Received> g_received;

// The dialog runs on the host's thread, where a sent message calls the window
// procedure directly and InSendMessage is false; only a posted answer passes
// the queue, and this hook sees it there.
bool g_posted = false;

LRESULT CALLBACK QueueHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* m = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && m->message == WM_DIMENZOVANI_DATA) g_posted = true;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DIMENZOVANI_DATA && wParam == 0 && lParam) {
    Received r = {window, !g_posted, {}};
    g_posted = false;
    memcpy(static_cast<void*>(&r.record), reinterpret_cast<void*>(lParam), 880);
    g_received.push_back(r);
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<Received> Take() {
  std::vector<Received> taken;
  taken.swap(g_received);
  return taken;
}

struct Host {
  Host() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ChoiceHost";
    RegisterClassA(&wc);
    window = CreateWindowA("ChoiceHost", "Hostitel", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           wc.hInstance, nullptr);
    SetPropA(window, "PMfcMainWnd", (HANDLE)1);
    hook = SetWindowsHookExA(WH_GETMESSAGE, &QueueHook, nullptr, GetCurrentThreadId());
    library = LoadLibraryA((InstallRoot() + "spolecne\\tobrask.dll").c_str());
    otevri = Bind<OtevriKatalogFn>(library, "OtevriKatalog");
    otevriVeluna = Bind<OtevriKatalogVELUNAFn>(library, "OtevriKatalogVELUNA");
    g_received.clear();
  }
  ~Host() {
    if (hook) UnhookWindowsHookEx(hook);
    if (library) FreeLibrary(library);
    DestroyWindow(window);
  }
  HWND window = nullptr;
  HHOOK hook = nullptr;
  HMODULE library = nullptr;
  OtevriKatalogFn otevri = nullptr;
  OtevriKatalogVELUNAFn otevriVeluna = nullptr;
  structEdice edition = {1, EDICE_VLASTNI, nullptr};
  uint32_t display[10] = {};
};

// --- The dialog's windows.

HWND ChoiceDialog() {
  return FindWindowOfThread([](HWND w) { return GetDlgItem(w, IDC_GRID) && GetDlgItem(w, IDC_FIND); });
}

// Answers the next message box of this thread with the button; its text and
// the box's count go to the caller. Retried until the box shows.
struct BoxAnswer {
  int count = 0;
  std::string text;
};

void AnswerNextBox(int button, BoxAnswer* answer) {
  testsupport::AnswerNextBox(
      button,
      [answer](const std::string& text) {
        answer->count++;
        answer->text = text;
      },
      {IDC_GRID});
}

// Runs the export; the body drives the open dialog from inside its modal
// loop and must close it.
INT_PTR RunDialog(const std::function<INT_PTR()>& open, const std::function<void(HWND)>& body) {
  testsupport::PostTask([body] {
    HWND dialog = nullptr;
    testsupport::PumpUntil([&] { return (dialog = ChoiceDialog()) != nullptr; }, 20000);
    if (!dialog) {
      ADD_FAILURE() << "the choice dialog did not open";
      return;
    }
    testsupport::ScreenshotOnFailure shot(dialog, "choicedialog");
    body(dialog);
    // A body that stopped at a failed assertion leaves the dialog open.
    if (IsWindow(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  return open();
}

void SetEdit(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

void Press(HWND dialog, int id) {
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  testsupport::PumpMessages();
}

void KeyTo(HWND control, UINT vk) {
  SetFocus(control);
  testsupport::PressKey(vk);
  testsupport::PumpMessages();
}

void ChooseCombo(HWND dialog, int id, const std::string& prefix) {
  HWND combo = GetDlgItem(dialog, id);
  ASSERT_GE(SendMessageA(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)prefix.c_str()), 0) << prefix;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), (LPARAM)combo);
  testsupport::PumpMessages();
}

void ChooseFirst(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), (LPARAM)combo);
  testsupport::PumpMessages();
}

// --- Expected records.

std::vector<structDimenzovani> ExpectedAnswers(const char* name) {
  const std::vector<unsigned char> bytes = tobrasktest::Bytes(testsupport::FixturePath(name));
  std::vector<structDimenzovani> all(bytes.size() / 880);
  for (size_t i = 0; i < all.size(); i++) memcpy(static_cast<void*>(&all[i]), bytes.data() + i * 880, 880);
  return all;
}

// Each answer is a synchronous send to the host, equal to its expected record.
std::vector<std::string> CheckAnswers(const std::vector<Received>& got, const std::vector<structDimenzovani>& expected,
                                      HWND host, int flags) {
  std::vector<std::string> products;
  for (const Received& r : got) {
    EXPECT_EQ(host, r.window);
    EXPECT_TRUE(r.sent) << "an answer is sent to the host, not posted";
    const structDimenzovani* e = nullptr;
    for (const structDimenzovani& x : expected)
      if (strcmp(x.CisloVyrobku, r.record.CisloVyrobku) == 0) e = &x;
    EXPECT_NE(nullptr, e) << r.record.CisloVyrobku;
    if (e) dimrecord::ExpectSameFields(*e, r.record, flags);
    products.push_back(r.record.CisloVyrobku);
  }
  return products;
}

// The inputs of one request of the search table.
void EnterRequest(HWND dialog, const std::vector<std::string>& f) {
  auto put = [&](int id, const std::string& value) { SetEdit(dialog, id, value); };
  put(IDC_TI, f[18]);
  put(IDC_TW1, f[16]);
  put(IDC_TW2, f[17]);
  put(IDC_QTP, f[4]);
  put(IDC_MIN, f[5]);
  put(IDC_MAX, f[6]);
  const bool lengthOn = f[7] == "1";
  if ((IsDlgButtonChecked(dialog, IDC_SWITCH) == BST_CHECKED) != lengthOn) Press(dialog, IDC_SWITCH);
  if (lengthOn) {
    put(IDC_LENGTH, f[8]);
    put(IDC_BELOW, f[9]);
    put(IDC_ABOVE, f[10]);
  }
  auto factor = [](std::string v) {
    std::replace(v.begin(), v.end(), '.', ',');
    return v;
  };
  put(IDC_FI1, factor(f[13]));
  put(IDC_FI2, factor(f[14]));
  put(IDC_FI3, factor(f[15]));
  HWND restriction = GetDlgItem(dialog, IDC_RESTRICTION);
  SendMessageA(restriction, CB_SETCURSEL, atoi(f[12].c_str()), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_RESTRICTION, CBN_SELENDOK), (LPARAM)restriction);
  ChooseFirst(dialog, IDC_MODEL);  // "Vše" in the dialog's language
  const std::string type = f[1] != "*" ? f[1] : f[2] != "*" ? "H = " + f[2] : f[3] != "*" ? "B = " + f[3] : "";
  if (type.empty())
    ChooseFirst(dialog, IDC_TYPE);
  else
    ChooseCombo(dialog, IDC_TYPE, type);
}

// The rows of the grid in its order, by walking it with the keys (each new
// row answers once), and the preselected row the search answered with.
struct Listing {
  std::vector<std::string> rows;
  std::string preselected = "-";
  std::vector<Received> answers;
};

Listing Search(HWND dialog, int modeButton) {
  Take();
  Press(dialog, modeButton);
  Listing l;
  std::vector<Received> first = Take();
  if (first.empty()) return l;
  EXPECT_EQ(1u, first.size());
  l.preselected = first.back().record.CisloVyrobku;
  l.answers = first;
  HWND grid = GetDlgItem(dialog, IDC_GRID);
  KeyTo(grid, VK_HOME);
  std::vector<Received> got = Take();
  l.rows.push_back(got.empty() ? l.preselected : std::string(got.back().record.CisloVyrobku));
  l.answers.insert(l.answers.end(), got.begin(), got.end());
  for (int i = 0; i < 40; i++) {
    KeyTo(grid, VK_DOWN);
    got = Take();
    if (got.empty()) break;
    l.rows.push_back(got.back().record.CisloVyrobku);
    l.answers.insert(l.answers.end(), got.begin(), got.end());
  }
  return l;
}

std::string Sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

std::string SortedField(const std::string& field) {
  std::vector<std::string> items;
  size_t at = 0;
  while (at < field.size()) {
    const size_t end = field.find(' ', at);
    items.push_back(field.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return Sorted(items);
}

// --- The host's scenarios, in the copied program.

// OtevriKatalog without a request: searches of the table, the checks, the
// languages, the save question and the final answer.
TEST(ChoiceChild, OtevriKatalogSearchesChecksAndCloses) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.library);
  const auto table = testsupport::NactiTabulku("sel_choice.txt");
  ASSERT_GT(table.size(), 10u);
  const std::vector<structDimenzovani> plain = ExpectedAnswers("choicedlg_odpovedi_zaklad.bin");
  const std::vector<structDimenzovani> product = ExpectedAnswers("choicedlg_odpovedi_soucin.bin");
  ASSERT_EQ(14u, plain.size());
  bool ran = false;
  const INT_PTR result = RunDialog(
      [&] { return host.otevri(1, nullptr, host.display, nullptr, CWnd::FromHandle(host.window), &host.edition); },
      [&](HWND dialog) {
        ran = true;
        EXPECT_EQ("TobraskKatalog - výběr", GetText(dialog));
        EXPECT_EQ(std::vector<std::string>{"Hledání"}, ComboItems(dialog, IDC_BRAND));
        EXPECT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
        EXPECT_EQ((std::vector<std::string>{"Vše", "B = 50", "B = 80", "B = 100", "H = 300", "H = 600", "H = 900",
                                            "Typ 10", "Typ 11 · PV · NSP", "Typ 21", "Typ 22 · PV · NSP"}),
                  ComboItems(dialog, IDC_TYPE));
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_OR));
        EXPECT_TRUE(Take().empty());

        // The requests of the table, each in its mode.
        for (const auto& f : table) {
          ASSERT_EQ(21u, f.size());
          EnterRequest(dialog, f);
          const Listing l = Search(dialog, f[11] == "1" ? IDC_AND : IDC_OR);
          EXPECT_EQ(SortedField(f[19]), Sorted(l.rows)) << f[0];
          EXPECT_EQ(f[20], l.preselected) << f[0];
          if (f[0] == "window only without the length switch" || f[0] == "factor product")
            CheckAnswers(l.answers, f[0] == "factor product" ? product : plain, host.window, 1);
        }

        // Typed inputs search as set ones; typing into the output edit
        // empties the grid: the keys find no row.
        EnterRequest(dialog, table[0]);
        for (int id : {(int)IDC_TI, (int)IDC_QTP}) {
          const std::string value = GetText(GetDlgItem(dialog, id));
          SetEdit(dialog, id, "");
          testsupport::TypeText(GetDlgItem(dialog, id), value);
        }
        EXPECT_EQ(table[0][20], Search(dialog, IDC_OR).preselected);
        testsupport::TypeText(GetDlgItem(dialog, IDC_QTP), "0");
        Take();
        KeyTo(GetDlgItem(dialog, IDC_GRID), VK_HOME);
        KeyTo(GetDlgItem(dialog, IDC_GRID), VK_END);
        EXPECT_TRUE(Take().empty());

        // The checks in their order; the failing control gets the focus.
        struct Case {
          const char* what;
          int id;
          const char* value;
          int lengthOn;
          const char* message;
          int focus;
        };
        const Case cases[] = {
            {"ti empty", IDC_TI, "", 0, "Hodnota musí být v rozsahu 0,0 až 40,0", IDC_TI},
            {"ti above 40", IDC_TI, "40,5", 0, "Hodnota musí být v rozsahu 0,0 až 40,0", IDC_TI},
            {"tw1 empty", IDC_TW1, "", 0, "Teplota tw1 musí být zadána.", IDC_TW1},
            {"tw2 empty", IDC_TW2, "", 0, "Teplota tw2 musí být zadána.", IDC_TW2},
            {"tw1 at ti", IDC_TW1, "20", 0, "Teplota tw1 musí být vyšší než ti.", IDC_TW1},
            {"tw2 at tw1", IDC_TW2, "75", 0, "Teplota tw2 musí být nižší než tw1.", IDC_TW2},
            {"output empty", IDC_QTP, "", 0, "Pro vyhledání musí být zadán požadovaný výkon.", IDC_QTP},
            {"output 0", IDC_QTP, "0", 0, "Pro vyhledání musí být zadán požadovaný výkon.", IDC_QTP},
            {"min 0", IDC_MIN, "0", 0, "Pro vyhledání musí být zadána spodní hranice požadovaného výkonu.", IDC_MIN},
            {"max empty", IDC_MAX, "", 0, "Pro vyhledání musí být zadána horní hranice požadovaného výkonu.", IDC_MAX},
            {"length empty", IDC_LENGTH, "", 1, "Je-li zatrženo vyhledání podle délky, musí být délka zadána.",
             IDC_LENGTH},
            {"tolerance at the length", IDC_BELOW, "600", 1,
             "Hodnota pro spodní hranici hledané délky, musí být nižší než zadaná délka.", IDC_BELOW},
            {"tolerance empty", IDC_BELOW, "", 1,
             "Hodnota pro spodní hranici hledané délky, musí být nižší než zadaná délka.", IDC_BELOW},
            {"tolerance above is not checked", IDC_ABOVE, "", 1, nullptr, 0},
            {"length ignored while switched off", IDC_LENGTH, "", 0, nullptr, 0},
            {"tw1 beyond 150", IDC_TW1, "150,5", 0, "Hodnota musí být v rozsahu 0,0 až 150,0", IDC_TW1},
            {"output beyond a megawatt", IDC_QTP, "1000001", 0, "Hodnota musí být v rozsahu 0 až 1000000", IDC_QTP},
            {"max of 40 nines", IDC_MAX, "9999999999999999999999999999999999999999", 0,
             "Hodnota musí být v rozsahu 0 až 1000000", IDC_MAX},
            {"length beyond 10 m", IDC_LENGTH, "10001", 1, "Hodnota musí být v rozsahu 0 až 10000", IDC_LENGTH},
            {"factor 1 below 0.1", IDC_FI1, "0,05", 0, "Hodnota musí být v rozsahu 0,1 až 3,0", IDC_FI1},
            {"factor 3 empty", IDC_FI3, "", 0, "Hodnota musí být v rozsahu 0,1 až 3,0", IDC_FI3},
        };
        for (const Case& c : cases) {
          std::vector<std::string> f = table[2];  // LT a QTp: length 600, tolerances 150 and 50
          f[7] = c.lengthOn ? "1" : "0";
          EnterRequest(dialog, f);
          SetEdit(dialog, c.id, c.value);
          BoxAnswer box;
          if (c.message) AnswerNextBox(IDOK, &box);
          Take();
          Press(dialog, IDC_FIND);
          if (!c.message) {
            EXPECT_EQ(1u, Take().size()) << c.what << ": searched";
            continue;
          }
          EXPECT_EQ(1, box.count) << c.what;
          EXPECT_EQ(0u, box.text.find(c.message)) << c.what << ": " << box.text;
          EXPECT_EQ(GetDlgItem(dialog, c.focus), GetFocus()) << c.what;
          EXPECT_TRUE(Take().empty()) << c.what << ": no search";
        }
        // Two failures: the first in order is reported.
        EnterRequest(dialog, table[0]);
        SetEdit(dialog, IDC_TW2, "");
        SetEdit(dialog, IDC_QTP, "");
        BoxAnswer first;
        AnswerNextBox(IDOK, &first);
        Press(dialog, IDC_FIND);
        EXPECT_EQ("Teplota tw2 musí být zadána.", first.text);

        // The factor buttons run the factor dialogs: a picture's value goes
        // into the button's edit.
        struct Factor {
          int button, picture, edit;
          const char* value;
        };
        const Factor factors[] = {{1018, 1115, IDC_FI1, "0,87"}, {1019, 1122, IDC_FI2, "0,78"},
                                  {1020, 1134, IDC_FI3, "0,95"}};
        for (const Factor& f : factors) {
          ActOnNext([&](HWND w) { return GetDlgItem(w, f.picture) && !GetDlgItem(w, IDC_GRID); },
                    [=](HWND w) {
                      PostMessageA(w, WM_COMMAND, MAKEWPARAM(f.picture, BN_CLICKED), (LPARAM)GetDlgItem(w, f.picture));
                    });
          Press(dialog, f.button);
          EXPECT_EQ(f.value, GetText(GetDlgItem(dialog, f.edit))) << f.button;
        }

        // The language buttons relabel the dialog and its lists.
        struct Language {
          int button;
          const char* title;
          const char* brand;
          const char* all;
          const char* restriction;
        };
        const Language languages[] = {
            {IDC_DE, "TobraskKatalog - Auswahl", "Gesellschaft", "Alles", "Ohne Begrenzung"},
            {IDC_EN, "Heaters - selection", "Company", "All", "Without limitation"},
            {IDC_CS, "TobraskKatalog - výběr", "Značka", "Vše", "Bez omezení"},
        };
        for (const Language& l : languages) {
          Press(dialog, l.button);
          EXPECT_EQ(l.title, GetText(dialog));
          EXPECT_EQ(l.brand, GetText(GetDlgItem(dialog, 25321)));
          EXPECT_EQ(l.all, ComboItems(dialog, IDC_MODEL).at(0));
          EXPECT_EQ(l.all, ComboItems(dialog, IDC_TYPE).at(0));
          EXPECT_EQ(l.restriction, ComboItems(dialog, IDC_RESTRICTION).at(0));
        }

        // The second named setting, changed: closing asks with its name;
        // "No" keeps it; the final answer goes to the host, flag 2.
        ASSERT_GE(ComboItems(dialog, IDC_SETTINGS).size(), 2u);
        const std::string second = ComboItems(dialog, IDC_SETTINGS)[1];
        ChooseCombo(dialog, IDC_SETTINGS, second);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SAVE)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_REMOVE)));
        EnterRequest(dialog, table[0]);
        ChooseCombo(dialog, IDC_TYPE, "Typ 22");
        Listing chosen = Search(dialog, IDC_OR);
        ASSERT_FALSE(chosen.rows.empty());
        KeyTo(GetDlgItem(dialog, IDC_GRID), VK_END);
        Take();
        BoxAnswer question;
        AnswerNextBox(IDNO, &question);
        Press(dialog, IDC_CLOSE);
        EXPECT_EQ("Uložit změny v nastavení \"" + second + "\" ?", question.text);
        std::vector<Received> got = Take();
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(chosen.rows.back(), got[0].record.CisloVyrobku);
        CheckAnswers(got, plain, host.window, 2);
      });
  EXPECT_TRUE(ran);
  EXPECT_EQ(0, result);
  EXPECT_EQ(nullptr, ChoiceDialog());
}

// OtevriKatalogVELUNA without a request, in the fourth language (set by the
// test side before this run): without a
// host window nothing is answered; with one, the answers reach it.
TEST(ChoiceChild, OtevriKatalogVelunaAnswersItsHostOnly) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.library);
  const auto table = testsupport::NactiTabulku("sel_choice.txt");
  const std::vector<structDimenzovani> plain = ExpectedAnswers("choicedlg_odpovedi_zaklad.bin");
  for (bool withHost : {false, true}) {
    bool ran = false;
    const INT_PTR result = RunDialog(
        [&] {
          return host.otevriVeluna(0, "", "", nullptr, host.display, nullptr,
                                   withHost ? CWnd::FromHandle(host.window) : nullptr, &host.edition);
        },
        [&](HWND dialog) {
          ran = true;
          EXPECT_EQ("?", GetText(dialog));
          EXPECT_EQ("?", GetText(GetDlgItem(dialog, 25321)));
          EXPECT_EQ("?", ComboItems(dialog, IDC_MODEL).at(0));
          // The setting chosen at the last close is chosen again.
          EXPECT_EQ(1, SendMessageA(GetDlgItem(dialog, IDC_SETTINGS), CB_GETCURSEL, 0, 0));
          EnterRequest(dialog, table[0]);
          Take();
          Press(dialog, IDC_OR);
          std::vector<Received> got = Take();
          if (!withHost) {
            EXPECT_TRUE(got.empty());
            // The close box: no question, no answer.
            SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
          }
          ASSERT_EQ(1u, got.size());
          EXPECT_STREQ(table[0][20].c_str(), got[0].record.CisloVyrobku);
          CheckAnswers(got, plain, host.window, 1);
          // A double click on a row is the final choice.
          BoxAnswer question;
          AnswerNextBox(IDNO, &question);
          RECT r;
          HWND grid = GetDlgItem(dialog, IDC_GRID);
          GetClientRect(grid, &r);
          testsupport::DoubleClickAt(grid, 40, r.bottom / 2 < 40 ? r.bottom / 2 : 40);
          testsupport::PumpUntil([&] { return !g_received.empty(); }, 5000);
          got = Take();
          ASSERT_FALSE(got.empty());
          CheckAnswers({got.back()}, plain, host.window, 2);
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(0, result);
    EXPECT_TRUE(Take().empty());
  }
}

// The hidden "..." beside the model: Enter in the model combo, which makes it
// the default button, opens the catalogue editor's models dialog on the
// working brand with the working model current (its note shows); away from
// the combo Enter is "Zavřít" again.
TEST(ChoiceChild, EnterInTheModelComboOpensTheModelsDialog) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.library);
  const int IDC_MODELS = 1044;
  bool ran = false;
  RunDialog([&] { return host.otevri(1, nullptr, host.display, nullptr, CWnd::FromHandle(host.window), &host.edition); },
            [&](HWND dialog) {
              ran = true;
              HWND combo = GetDlgItem(dialog, IDC_MODEL);
              for (const char* model : {"Vysoký", "Deska"}) {
                SCOPED_TRACE(model);
                ChooseCombo(dialog, IDC_MODEL, model);
                std::vector<std::string> seen;
                ActOnNext([](HWND w) { return GetDlgItem(w, IDC_GRID) && GetDlgItem(w, 25314) && !GetDlgItem(w, IDC_FIND); },
                          [&](HWND models) {
                            seen.push_back(GetText(models));
                            seen.push_back(testsupport::GetItemText(models, 25314));
                            PostMessageA(models, WM_COMMAND, IDCANCEL, 0);
                          });
                KeyTo(combo, VK_RETURN);
                EXPECT_EQ(IDC_MODELS, LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)));
                EXPECT_EQ((std::vector<std::string>{"Tělesa - modely", std::string("Poznámka modelu ") + model}), seen);
                // The choice dialog goes on as it was.
                EXPECT_EQ(model, ComboText(dialog, IDC_MODEL));
                EXPECT_TRUE(IsWindow(dialog));
              }
              SetFocus(GetDlgItem(dialog, IDC_TI));
              testsupport::PumpMessages();
              EXPECT_EQ(IDC_CLOSE, LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)));
            });
  EXPECT_TRUE(ran);
}

// Stored inputs with more decimals than their fields' formats: the library's
// settings as the test side writes them, what the fields show, and what the
// settings hold after a search and the library's unload.
const struct {
  const char* name;
  int id;
  const char* stored;
  const char* shown;
  const char* saved;
} kStoredInputs[] = {
    {"ti", IDC_TI, "20.25", "20,25", "20.250000"},    {"tw1", IDC_TW1, "72.5", "72,5", "72.500000"},
    {"tw2", IDC_TW2, "57.25", "57,25", "57.250000"},  {"Fi1", IDC_FI1, "1.05", "1,05", "1.050000"},
    {"Fi2", IDC_FI2, "0.975", "0,975", "0.975000"},   {"Fi3", IDC_FI3, "1.125", "1,125", "1.125000"},
};

// The fields show every decimal of the stored inputs, and a search takes
// them as they are (before, "%.1f" made 1,05 into 1,1 and 20,25 into 20,3).
TEST(ChoiceChild, StoredInputsKeepTheirDecimals) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.library);
  bool ran = false;
  RunDialog([&] { return host.otevri(1, nullptr, host.display, nullptr, CWnd::FromHandle(host.window), &host.edition); },
            [&](HWND dialog) {
              ran = true;
              for (const auto& input : kStoredInputs)
                EXPECT_EQ(input.shown, GetText(GetDlgItem(dialog, input.id))) << input.name;
              Press(dialog, IDC_OR);  // the checks pass without a box, the search takes the inputs
              SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            });
  EXPECT_TRUE(ran);
}

// --- The test side: builds the installation and runs the host copy.

TEST(TobraskChoiceDialog, RunsInAHost) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("choicedialog_install", kCompany);
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), install.LibraryPath().c_str(), FALSE));
  install.Copy(testsupport::FixturePath("sel_search.P80"), "Rezududa_p\\Telesa", "sel_search.P80");
  const std::string documents = tobrasktest::InstallHelpAndDocuments(install, kCompanyKey);
  ASSERT_FALSE(documents.empty());

  const std::string program = tobrasktest::CopySelf(install, "choicedialog_host.exe");
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "ChoiceChild.OtevriKatalogSearches*", kChildVariable, "1"));
  // The fourth language for the second run.
  DWORD fourth = 3;
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kSettings + "Vyber", "Jazyk", REG_DWORD, &fourth, sizeof fourth));
  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "ChoiceChild.OtevriKatalogVeluna*", kChildVariable, "1"));

  // The chosen named setting of the last close, and the setting itself kept
  // as stored ("No" to the question).
  regtest::Value chosen = regtest::Read(HKEY_CURRENT_USER, kSettings + "Nastaveni_vyberu", "Vybrane nastaveni DlgVyber");
  ASSERT_TRUE(chosen.found);
  EXPECT_EQ((DWORD)REG_DWORD, chosen.type);
  ASSERT_EQ(4u, chosen.bytes.size());
  EXPECT_EQ(1u, chosen.bytes[0] | chosen.bytes[1] << 8 | chosen.bytes[2] << 16 | chosen.bytes[3] << 24);
  regtest::Value named = regtest::Read(HKEY_CURRENT_USER, kSettings + "Nastaveni_vyberu", "Nastaveni");
  ASSERT_GE(named.bytes.size(), 2 * 1124u);
  EXPECT_STRNE("Typ 22", reinterpret_cast<const char*>(named.bytes.data()) + 1124 + 572);

  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "ChoiceChild.EnterInTheModelCombo*", kChildVariable, "1"));

  // Stored inputs with more decimals, and inputs a search accepts.
  for (const auto& input : kStoredInputs)
    ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kSettings + "Vyber", input.name, input.stored));
  const struct {
    const char* name;
    DWORD value;
  } wholes[] = {{"QTp", 1500}, {"Vykon_min", 98}, {"Vykon_max", 115}, {"Delka", 0}};
  for (const auto& whole : wholes)
    ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kSettings + "Vyber", whole.name, REG_DWORD, &whole.value,
                               sizeof whole.value));
  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "ChoiceChild.StoredInputs*", kChildVariable, "1"));
  for (const auto& input : kStoredInputs)
    EXPECT_EQ(input.saved, regtest::Read(HKEY_CURRENT_USER, kSettings + "Vyber", input.name).Text()) << input.name;
}

}  // namespace
