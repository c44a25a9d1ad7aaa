// The catalogue library's dimensioning dialog in a host, as the main program
// uses it: the host loads the library from its installation, opens the dialog
// with a request and records every answer its window and its main window get.
// The designer works with the keyboard; each answer is compared field by
// field with the record tests/fixtures/gen_dimdlg.py builds from the search
// catalogue's values.
//
// The host runs as a copy of this program inside a fresh installation tree
// (its own company key and catalogues), so the library's settings go there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <functional>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CallStack.h"
#include "Connector.h"
#include "Dimenzovani.h"
#include "TobraskApi.h"
#include "boxcatcher.h"
#include "dimdlg_records.h"
#include "hostprocess.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

namespace {

using tobrasktest::Bind;
using tobrasktest::InstallRoot;

const char* const kCompany = "TobraskDimDialog";
const std::string kCompanyKey = "Software\\TobraskDimDialog";
const std::string kSettings = kCompanyKey + "\\TobraskKatalog\\";
const char* const kChildVariable = "TOBRASK_DIMDLG_CHILD";

enum { IDC_GRID = 25488, IDC_BRAND = 25478, IDC_MODEL = 25479, IDC_TYPE = 25560, IDC_SETTINGS = 1049,
       IDC_ADD_FAVOURITES = 25596, IDC_CLOSE = 25476, IDC_SAVE = 1056, IDC_SAVE_AS = 1050, IDC_DELETE = 1051,
       IDC_QUICK1 = 25578, IDC_DONT_ASK = 28721, IDC_LANDSCAPE = 25575, IDC_LANDSCAPE_ONLY = 1033, IDC_NOTE = 1046 };

bool IsChild() { return getenv(kChildVariable) != nullptr; }


// --- Dialogs of the library other than the dimensioning dialog, answered from
// a thread of their own: message boxes with OK, the save question with the
// chosen button, the name dialog with the chosen name. Each is kept as
// "caption|texts", with "|" and what an inspection answered after it.
class Answerer {
public:
  std::vector<std::string> Take() {
    std::vector<std::string> texts;
    for (const testsupport::BoxCatcher::Box& box : catcher_.TakeBoxes())
      texts.push_back(box.caption + "|" + box.text + (box.note.empty() ? "" : "|" + box.note));
    return texts;
  }
  std::atomic<int> questionAnswer{2};  // CDlg_Dotaz: 25589, 25597 or 2
  std::atomic<int> nameAnswer{25476};  // the name dialog: 25476 (OK) or 2
  std::string name;                    // typed into the name dialog, a key at a time
  // Looks at a dialog before it is answered; what it answers is kept after the
  // dialog's texts.
  void Inspect(std::function<std::string(HWND)> inspect) {
    std::lock_guard<std::mutex> lock(mutex_);
    inspect_ = std::move(inspect);
  }

private:
  int Choose(HWND window, const std::string& caption, std::string& note) {
    int button = IDOK;
    if (caption == "Dotaz" && GetDlgItem(window, 25590)) {
      button = questionAnswer;
    } else if (GetDlgItem(window, 25486)) {
      for (char c : name)
        SendMessageTimeoutA(GetDlgItem(window, 25486), WM_CHAR, (unsigned char)c, 0, SMTO_BLOCK, 5000, nullptr);
      button = nameAnswer;
    } else if (GetDlgItem(window, 25314)) {
      button = IDCANCEL;  // the note dialog's "Zavřít"
    }
    std::function<std::string(HWND)> inspect;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      inspect = inspect_;
    }
    if (inspect) note = inspect(window);
    return button;
  }
  std::mutex mutex_;
  std::function<std::string(HWND)> inspect_;
  // Last: its thread starts once the rest is ready.
  testsupport::BoxCatcher catcher_{[this](HWND window, const std::string& caption, std::string& note) {
    return Choose(window, caption, note);
  }};
};


// The host's call stack, connector block and answerer, once for the whole
// program: the answerer's thread starts before the library is loaded, so that
// it also answers what the library shows while it loads.
Answerer& HostProcess() {
  testsupport::HostProcess();
  static Answerer* answerer = new Answerer;
  return *answerer;
}

// The shared host side: records, answers received, the host windows.
using namespace dimdlgtest;

// --- The host.

struct Host {
  Host() {
    library = LoadLibraryA((InstallRoot() + "spolecne\\tobrask.dll").c_str());
    otevri = Bind<OtevriKatalogFn>(library, "OtevriKatalog");
    dejPolozku = Bind<DejPolozkuFn>(library, "DejPolozku");
  }
  ~Host() {
    if (library) FreeLibrary(library);
  }
  HWND Open(structDimenzovani& request) {
    return (HWND)otevri(1, &request, display, nullptr, CWnd::FromHandle(g_host), &edition);
  }
  HostWindows windows{"DimDialogHost", "Hostitel"};  // first: made before the library loads
  HMODULE library = nullptr;
  OtevriKatalogFn otevri = nullptr;
  DejPolozkuFn dejPolozku = nullptr;
  structEdice edition = {1, EDICE_VLASTNI, nullptr};
  uint32_t display[10] = {};
};

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

std::vector<structDimenzovani> ExpectedAnswers(const char* name) { return Records(name); }

// Whether the favourites file marks the row: its favourites record (model,
// row, order, favourite, name) carries favourite 1 before the row's name.
bool MarkedFavourite(const std::string& path, const char* row) {
  const std::vector<unsigned char> bytes = tobrasktest::Bytes(path);
  std::string pattern("\x01\x00\x00\x00", 4);
  pattern += (char)strlen(row);
  pattern += row;
  return std::string(bytes.begin(), bytes.end()).find(pattern) != std::string::npos;
}

// --- The host's scenarios, in the copied program.

TEST(DimChild, KeyboardChoiceAnswersAndClosing) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  Answerer& answerer = HostProcess();
  answerer.Take();
  Host host;
  ASSERT_NE(nullptr, host.library);
  const std::vector<structDimenzovani> expected = ExpectedAnswers("dimdlg_odpovedi_topeni.bin");
  ASSERT_EQ(14u, expected.size());
  structDimenzovani request = Record(Fixture("dimdlg_pozadavek_topeni.bin"));

  HWND dialog = host.Open(request);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::ScreenshotOnFailure shot(dialog, "dimdialog_heating");
  testsupport::PumpMessages();
  EXPECT_EQ(dialog, host.Open(request));  // a second call shows the same window
  // The damaged catalogue is reported; the good one is listed.
  std::vector<std::string> boxes = answerer.Take();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(std::string::npos, boxes[0].find("Chyba při ověřování souboru ")) << boxes[0];
  EXPECT_NE(std::string::npos, boxes[0].find("\\Rezududa_p\\Telesa\\Poskozeny.P80")) << boxes[0];
  EXPECT_EQ(std::vector<std::string>{"Hledání"}, ComboItems(dialog, IDC_BRAND));
  EXPECT_EQ("1 první skupina", ComboText(dialog, IDC_SETTINGS));
  EXPECT_TRUE(Take().empty());

  // Brand, model, type by the keyboard: each choice searches and answers once.
  KeyTo(Item(dialog, IDC_BRAND), VK_DOWN);
  EXPECT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
  OneTentative(expected, 1);
  KeyTo(Item(dialog, IDC_MODEL), VK_HOME);
  KeyTo(Item(dialog, IDC_MODEL), VK_DOWN);
  ASSERT_EQ("Deska", ComboText(dialog, IDC_MODEL));
  Take();
  SendMessageA(Item(dialog, IDC_TYPE), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"Typ 2");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TYPE, CBN_SELENDOK), (LPARAM)Item(dialog, IDC_TYPE));
  testsupport::PumpMessages();
  ASSERT_EQ("Typ 22", ComboText(dialog, IDC_TYPE).substr(0, 6));
  structDimenzovani first = OneTentative(expected, 1);
  // The preselection: the one nearest to 300 W within the window.
  EXPECT_STREQ("T22-650", first.CisloVyrobku);

  // Arrows in the grid: one synchronous answer per row, each before the next key.
  HWND grid = Item(dialog, IDC_GRID);
  KeyTo(grid, VK_HOME);
  EXPECT_STREQ("T22-450", OneTentative(expected, 1).CisloVyrobku);
  const char* rows[] = {"T22-650", "T22-1000", "T22-1200"};
  for (const char* row : rows) {
    KeyTo(grid, VK_DOWN);
    EXPECT_STREQ(row, OneTentative(expected, 1).CisloVyrobku);
  }

  // Enter: exactly one posted final answer, with the row added to favourites.
  SendMessageA(Item(dialog, IDC_ADD_FAVOURITES), BM_CLICK, 0, 0);
  Take();
  KeyTo(grid, VK_UP);
  Take();
  KeyTo(grid, VK_RETURN);
  testsupport::PumpFor(200);
  std::vector<Received> got = Take();
  ASSERT_EQ(1u, got.size());
  EXPECT_TRUE(got[0].posted);
  EXPECT_EQ(g_host, got[0].window);
  const structDimenzovani* e = Expected(expected, got[0].record);
  ASSERT_NE(nullptr, e);
  EXPECT_STREQ("T22-1000", got[0].record.CisloVyrobku);
  ExpectSameFields(*e, got[0].record, 2);
  const std::string favourites = InstallRoot() + "Dokumenty\\Rezududa_M\\Telesa\\sel_search.P80obl";
  EXPECT_TRUE(MarkedFavourite(favourites, "Typ 22"));
  EXPECT_FALSE(MarkedFavourite(favourites, "Typ 10"));
  // The posted record is the answer's own: a later answer does not change it.
  const structDimenzovani* posted = static_cast<const structDimenzovani*>(got[0].address);
  KeyTo(grid, VK_UP);
  EXPECT_STREQ("T22-650", OneTentative(expected, 1).CisloVyrobku);
  EXPECT_EQ(2, posted->Priznaky);
  EXPECT_STREQ("T22-1000", posted->CisloVyrobku);

  // DejPolozku with bit 0 clear: the radiator nearest to the caller's output.
  structDimenzovani asked = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  ASSERT_EQ(1, host.dejPolozku(0, &asked, &host.edition));
  EXPECT_STREQ("T22-650", asked.CisloVyrobku);
  if (const structDimenzovani* x = Expected(expected, asked)) ExpectSameFields(*x, asked, 2);
  asked = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  asked.QTp = 3000;  // nothing within 3000 W of 3000 W
  EXPECT_EQ(0, host.dejPolozku(0, &asked, &host.edition));
  EXPECT_TRUE(Take().empty());

  // Requests by message: lParam 0 and a record of another version change nothing.
  EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, 0));
  structDimenzovani wrong = request;
  wrong.Verze = 2;
  EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&wrong));
  EXPECT_TRUE(Take().empty());
  // From another thread: answered, not taken.
  std::thread([&] { EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&request)); }).detach();
  testsupport::PumpFor(300);
  EXPECT_TRUE(Take().empty());
  // Posted, from this thread or another: not taken either.
  structDimenzovani byPost = request;
  byPost.QTp = 320;
  EXPECT_TRUE(PostMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&byPost));
  testsupport::PumpFor(300);
  EXPECT_TRUE(Take().empty());
  std::thread([&] { EXPECT_TRUE(PostMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&byPost)); }).join();
  testsupport::PumpFor(300);
  EXPECT_TRUE(Take().empty());
  // A new request of this thread searches again and answers.
  structDimenzovani next = request;
  next.QTp = 330;
  EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&next));
  got = Take();
  ASSERT_EQ(1u, got.size());
  EXPECT_FALSE(got[0].posted);
  EXPECT_EQ(330, got[0].record.QTp);
  EXPECT_STREQ("T22-1000", got[0].record.CisloVyrobku);

  // Escape closes through the close path: the changed named setting asks,
  // "Neukládat" keeps it; the host hears of the end, then the main window.
  answerer.questionAnswer = 2;
  KeyTo(grid, VK_ESCAPE);
  testsupport::PumpUntil([&] { return !IsWindow(dialog); }, 20000);
  EXPECT_FALSE(IsWindow(dialog));
  boxes = answerer.Take();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find("Dotaz|Ve vybraném nastavení došlo ke změně údajů.")) << boxes[0];
  ExpectEndHeard(dialog);
  // The posted answer outlives the dialog.
  EXPECT_STREQ("T22-1000", posted->CisloVyrobku);
  structDimenzovani none = request;
  EXPECT_EQ(0, host.dejPolozku(0, &none, &host.edition));
}

// The next opening restores the settings of the last close; in cooling mode
// the answers carry 0x11. Its close message closes through the same path, and
// "Uložit" stores the named setting.
TEST(DimChild, CoolingRestoredSettingsAndTheCloseMessage) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(30000);
  Answerer& answerer = HostProcess();
  answerer.Take();
  Host host;
  ASSERT_NE(nullptr, host.library);
  // Restored settings show no named setting: the answers carry no group.
  std::vector<structDimenzovani> expected = ExpectedAnswers("dimdlg_odpovedi_chlazeni.bin");
  for (structDimenzovani& e : expected) {
    memset(e.NazevSkupiny, 0, sizeof e.NazevSkupiny);
    e.CisloSkupiny = -1;
  }
  structDimenzovani request = Record(Fixture("dimdlg_pozadavek_chlazeni.bin"));
  HWND dialog = host.Open(request);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::ScreenshotOnFailure shot(dialog, "dimdialog_cooling");
  testsupport::PumpMessages();
  answerer.Take();
  EXPECT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
  EXPECT_EQ("Deska", ComboText(dialog, IDC_MODEL));
  EXPECT_EQ("Typ 22", ComboText(dialog, IDC_TYPE).substr(0, 6));
  EXPECT_EQ("", ComboText(dialog, IDC_SETTINGS));  // restored: no named setting shown
  // Cooling outputs of Typ 22: 300, 305, 330 and 450 W; 300 W is nearest.
  EXPECT_STREQ("T22-450", OneTentative(expected, 0x11).CisloVyrobku);
  KeyTo(Item(dialog, IDC_GRID), VK_END);
  EXPECT_STREQ("T22-1200", OneTentative(expected, 0x11).CisloVyrobku);

  answerer.questionAnswer = 25589;  // "Uložit"
  PostMessageA(dialog, WM_DIMENZOVANI_ZAVRIT, 0, 0);
  testsupport::PumpUntil([&] { return !IsWindow(dialog); }, 20000);
  EXPECT_FALSE(IsWindow(dialog));
  std::vector<std::string> boxes = answerer.Take();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find("Dotaz|"));
  std::vector<Received> got = Take();
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ((UINT)WM_DIMENZOVANI_KONEC, got[0].message);
  EXPECT_EQ((UINT)WM_DIMENZOVANI_ZNICEN, got[1].message);
}

// The close box never asks, and a host that is gone hears nothing.
TEST(DimChild, CloseBoxWithoutQuestion) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(30000);
  Answerer& answerer = HostProcess();
  answerer.Take();
  Host host;
  ASSERT_NE(nullptr, host.library);
  structDimenzovani request = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  HWND dialog = host.Open(request);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::PumpMessages();
  // A changed setting: the close path would ask.
  SendMessageA(Item(dialog, IDC_TYPE), CB_SETCURSEL, 0, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TYPE, CBN_SELENDOK), (LPARAM)Item(dialog, IDC_TYPE));
  testsupport::PumpMessages();
  answerer.Take();
  DestroyWindow(g_host);
  g_host = nullptr;
  Take();
  SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  testsupport::PumpFor(300);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(answerer.Take().empty());
  std::vector<Received> got = Take();
  ASSERT_EQ(1u, got.size());
  EXPECT_EQ((UINT)WM_DIMENZOVANI_ZNICEN, got[0].message);
}

// The boxes shown, without the damaged catalogue's message that every new
// reading of the brand list repeats.
std::vector<std::string> Shown(Answerer& answerer) {
  std::vector<std::string> shown;
  for (const std::string& text : answerer.Take())
    if (text.find("Chyba při ověřování souboru ") == std::string::npos) shown.push_back(text);
  return shown;
}

// The heating request opened and settled; what the dialog showed while it
// opened is dropped.
HWND OpenSettled(Host& host, structDimenzovani& request, Answerer& answerer) {
  HWND dialog = host.Open(request);
  testsupport::PumpMessages();
  answerer.Take();
  return dialog;
}

void Click(HWND dialog, int id) {
  SendMessageA(Item(dialog, id), BM_CLICK, 0, 0);
  testsupport::PumpMessages();
}

void CloseByCloseBox(HWND dialog) {
  SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  testsupport::PumpUntil([&] { return !IsWindow(dialog); }, 20000);
}

// "..." beside the model opens the models dialog on the working brand.
TEST(DimChild, ModelsButtonOpensTheModelsDialog) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  answerer.Take();
  Host host;
  structDimenzovani request = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  HWND dialog = OpenSettled(host, request, answerer);
  ASSERT_TRUE(IsWindow(dialog));
  answerer.Inspect([](HWND models) {
    return std::string(GetDlgItem(models, 25488) && GetDlgItem(models, 25480) ? "grid" : "no grid");
  });
  Click(dialog, 1044);
  answerer.Inspect(nullptr);
  const std::vector<std::string> shown = Shown(answerer);
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ(0u, shown[0].find("Tělesa - modely|")) << shown[0];
  EXPECT_NE(std::string::npos, shown[0].find("|grid")) << shown[0];
  CloseByCloseBox(dialog);
  EXPECT_FALSE(IsWindow(dialog));
}

// Save as with a name typed past 50 characters, the quick choice by
// alphabetical position, delete; the name dialog in Czech, the note dialog.
TEST(DimChild, NamedSettingsNameAndNoteDialogs) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  answerer.Take();
  Host host;
  structDimenzovani request = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  HWND dialog = OpenSettled(host, request, answerer);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::ScreenshotOnFailure shot(dialog, "dimdialog_named");
  const std::vector<std::string> defaults = ComboItems(dialog, IDC_SETTINGS);
  ASSERT_EQ(5u, defaults.size());

  // The brand's note: shown whole with its line breaks, read-only, scrollable.
  answerer.Inspect([](HWND note) {
    HWND edit = GetDlgItem(note, 25314);
    // Visible before its text is set: wait a little for the text.
    for (int i = 0; i < 100 && GetWindowTextLengthA(edit) == 0; ++i) Sleep(20);
    std::string seen;
    const LONG style = GetWindowLongA(edit, GWL_STYLE);
    seen += (style & ES_READONLY) ? "read-only," : "writable,";
    seen += (style & WS_VSCROLL) ? "scroll bar," : "no scroll bar,";
    DWORD_PTR lines = 0, first = 0;
    SendMessageTimeoutA(edit, WM_CHAR, 'x', 0, SMTO_BLOCK, 5000, nullptr);
    SendMessageTimeoutA(edit, EM_GETLINECOUNT, 0, 0, SMTO_BLOCK, 5000, &lines);
    SendMessageTimeoutA(edit, EM_LINESCROLL, 0, 5, SMTO_BLOCK, 5000, nullptr);
    SendMessageTimeoutA(edit, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_BLOCK, 5000, &first);
    char text[2048] = "";
    SendMessageTimeoutA(edit, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_BLOCK, 5000, nullptr);
    return seen + std::to_string(lines) + " lines,first " + std::to_string(first) + "|" + text;
  });
  Click(dialog, IDC_NOTE);
  answerer.Inspect(nullptr);
  std::vector<std::string> boxes = Shown(answerer);
  ASSERT_EQ(1u, boxes.size());
  std::string note;
  for (int i = 1; i <= 15; ++i) note += (i > 1 ? "\r\n" : "") + std::string("Řádek poznámky ") + std::to_string(i);
  EXPECT_EQ("Poznámka ke značce||read-only,scroll bar,15 lines,first 5|" + note, boxes[0]);


  const std::string typed = "Nastavení pro dlouhý název, který přesahuje padesát znaků";
  ASSERT_GT(typed.size(), 50u);
  answerer.name = typed;
  answerer.nameAnswer = 25476;
  Click(dialog, IDC_SAVE_AS);
  boxes = Shown(answerer);
  ASSERT_EQ(1u, boxes.size()) << boxes.back();
  EXPECT_EQ("Nastavení|Název", boxes[0]);
  const std::string kept = typed.substr(0, 50);
  EXPECT_EQ(kept, ComboText(dialog, IDC_SETTINGS));
  std::vector<std::string> items = ComboItems(dialog, IDC_SETTINGS);
  ASSERT_EQ(6u, items.size());
  EXPECT_EQ(kept, items[5]);  // sorted after the numbered defaults
  EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_SAVE)));
  EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_DELETE)));

  // Quick choice: the n-th entry of the sorted list; past the end nothing changes.
  Click(dialog, IDC_QUICK1);
  EXPECT_EQ(defaults[0], ComboText(dialog, IDC_SETTINGS));
  Click(dialog, IDC_QUICK1 + 5);
  EXPECT_EQ(kept, ComboText(dialog, IDC_SETTINGS));
  Click(dialog, IDC_QUICK1 + 6);
  EXPECT_EQ(kept, ComboText(dialog, IDC_SETTINGS));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_QUICK1 + 5));
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, IDC_QUICK1 + 6));

  // Delete the chosen entry.
  Click(dialog, IDC_DELETE);
  EXPECT_EQ(defaults, ComboItems(dialog, IDC_SETTINGS));
  // The selected index lay past the new end: it moved back to the last entry.
  EXPECT_EQ(defaults[4], ComboText(dialog, IDC_SETTINGS));
  // The first entry again: its brand and model for the scenarios after this one.
  Click(dialog, IDC_QUICK1);
  EXPECT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
  Take();

  EXPECT_TRUE(Take().empty());
  CloseByCloseBox(dialog);
  EXPECT_FALSE(IsWindow(dialog));
}

// The name dialog's texts follow the stored language, read when the library
// loads (the parent runs this once per language); "Storno" adds nothing.
TEST(DimLanguageChild, NameDialogTexts) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  const char* const texts[] = {"Nastavení|Název", "Einstellungen|Name", "Setting|Title", "?|?"};
  regtest::Value stored = regtest::Read(HKEY_CURRENT_USER, kSettings + "Vyber", "Jazyk");
  ASSERT_EQ(4u, stored.bytes.size());
  const int32_t language = *reinterpret_cast<const int32_t*>(stored.bytes.data());
  ASSERT_TRUE(language >= 0 && language <= 3);
  Answerer& answerer = HostProcess();
  Host host;
  structDimenzovani request = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  HWND dialog = OpenSettled(host, request, answerer);
  ASSERT_TRUE(IsWindow(dialog));
  const std::vector<std::string> before = ComboItems(dialog, IDC_SETTINGS);
  answerer.name = "Nepřidáno";
  answerer.nameAnswer = 2;
  Click(dialog, IDC_SAVE_AS);
  EXPECT_EQ(std::vector<std::string>{texts[language]}, Shown(answerer)) << language;
  EXPECT_EQ(before, ComboItems(dialog, IDC_SETTINGS));
  CloseByCloseBox(dialog);
}

// A radiator the host names: found, a type designation not in the row (the
// first row), a row that does not exist (the message); a stock request whose list
// names no radiator opens without a stock brand.
TEST(DimChild, ShowGivenAndStockRequests) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  answerer.Take();
  Host host;
  structDimenzovani given = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  given.Priznaky = 0x8;
  strcpy(given.Soubor, "sel_search.P80");
  strcpy(given.Znacka, "Hledání");
  strcpy(given.Model, "Deska");
  strcpy(given.Rada, "Typ 22");
  strcpy(given.Specifikace, "T22-1000");
  HWND dialog = OpenSettled(host, given, answerer);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::ScreenshotOnFailure shot(dialog, "dimdialog_given");
  EXPECT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
  EXPECT_EQ("Deska", ComboText(dialog, IDC_MODEL));
  EXPECT_EQ("Typ 22", ComboText(dialog, IDC_TYPE).substr(0, 6));
  std::vector<Received> got = Take();
  ASSERT_FALSE(got.empty());
  EXPECT_STREQ("T22-1000", got.back().record.CisloVyrobku);

  struct Case { const char* row; const char* designation; const char* answer; bool message; };
  const Case cases[] = {{"Typ 22", "T22-9999", "T22-450", false},
                        {"Typ 10", "T10-700", "T10-700", false},
                        {"Typ 99", "T22-1000", nullptr, true}};
  for (const Case& c : cases) {
    strcpy(given.Rada, c.row);
    strcpy(given.Specifikace, c.designation);
    EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&given));
    testsupport::PumpFor(200);
    got = Take();
    if (c.answer) {
      ASSERT_FALSE(got.empty()) << c.row;
      EXPECT_STREQ(c.answer, got.back().record.CisloVyrobku) << c.row;
    } else {
      EXPECT_TRUE(got.empty()) << c.row;
    }
    std::vector<std::string> boxes = Shown(answerer);
    if (c.message) {
      ASSERT_EQ(1u, boxes.size());
      EXPECT_EQ("Chyba|Těleso:\nspecifikace \"T22-1000\"\nmodel \"Deska\"\n\nse nepodařilo najít.", boxes[0]);
    } else {
      EXPECT_TRUE(boxes.empty()) << c.row;
    }
  }
  CloseByCloseBox(dialog);
  ASSERT_FALSE(IsWindow(dialog));

  // A stock request alone opens the dialog; a list that names no radiator
  // gives no stock brand. The 32-bit field holds the list's address (an
  // empty list here); the 64-bit one a key, and this library never gave 7.
  const structDimenzovani* const emptyList[] = {nullptr};
  structDimenzovani stock = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  stock.Priznaky = 0x4;
  stock.Hloubka = sizeof(void*) == 4 ? (int32_t)(intptr_t)emptyList : 7;
  dialog = OpenSettled(host, stock, answerer);
  ASSERT_TRUE(IsWindow(dialog));
  EXPECT_EQ(std::vector<std::string>{"Hledání"}, ComboItems(dialog, IDC_BRAND));
  CloseByCloseBox(dialog);
  Take();
}

// "Na šířku" takes effect at the next opening; with the don't-ask switch a
// changed named setting closes without the question.
TEST(DimChild, OrientationAndTheDontAskSwitch) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  answerer.Take();
  Host host;
  structDimenzovani request = Record(Fixture("dimdlg_pozadavek_topeni.bin"));
  HWND dialog = OpenSettled(host, request, answerer);
  ASSERT_TRUE(IsWindow(dialog));
  EXPECT_EQ(nullptr, Item(dialog, IDC_LANDSCAPE_ONLY));
  Click(dialog, IDC_LANDSCAPE);
  std::vector<std::string> boxes = Shown(answerer);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(std::string::npos, boxes[0].find("Změna zobrazení se projeví až při příštím otevření okna.")) << boxes[0];
  EXPECT_EQ(nullptr, Item(dialog, IDC_LANDSCAPE_ONLY));

  Click(dialog, IDC_DONT_ASK);
  SendMessageA(Item(dialog, IDC_TYPE), CB_SETCURSEL, 0, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TYPE, CBN_SELENDOK), (LPARAM)Item(dialog, IDC_TYPE));
  testsupport::PumpMessages();
  Take();
  Click(dialog, IDC_CLOSE);
  testsupport::PumpUntil([&] { return !IsWindow(dialog); }, 20000);
  ASSERT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(answerer.Take().empty());
  std::vector<Received> got = Take();
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ((UINT)WM_DIMENZOVANI_KONEC, got[0].message);
  EXPECT_EQ((UINT)WM_DIMENZOVANI_ZNICEN, got[1].message);

  dialog = OpenSettled(host, request, answerer);
  ASSERT_TRUE(IsWindow(dialog));
  EXPECT_NE(nullptr, Item(dialog, IDC_LANDSCAPE_ONLY));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_DONT_ASK));
  CloseByCloseBox(dialog);
  Take();
}

// --- The test side: builds the installation and runs the host copy.

TEST(TobraskDimensioningDialog, RunsInAHost) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("dimdialog_install", kCompany);
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), install.LibraryPath().c_str(), FALSE));
  install.Copy(testsupport::FixturePath("sel_search.P80"), "Rezududa_p\\Telesa", "sel_search.P80");
  tobrasktest::Write(install.common + "Rezududa_p\\Telesa\\Poskozeny.P80", std::vector<unsigned char>(10, 0));
  const std::string documents = tobrasktest::InstallHelpAndDocuments(install, kCompanyKey);
  ASSERT_FALSE(documents.empty());

  const std::string program = tobrasktest::CopySelf(install, "dimdialog_host.exe");
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "DimChild.*", kChildVariable, "1", 120000));

  // The last close stored its settings and the named setting saved by "Uložit".
  regtest::Value last = regtest::Read(HKEY_CURRENT_USER, kSettings + "Nastaveni_vyberu", "PosledniNastaveni");
  ASSERT_EQ(1124u, last.bytes.size());
  EXPECT_STREQ("Hledání", reinterpret_cast<const char*>(last.bytes.data()) + 52);
  regtest::Value named = regtest::Read(HKEY_CURRENT_USER, kSettings + "Nastaveni_vyberu", "Nastaveni");
  ASSERT_EQ(5 * 1124u, named.bytes.size());
  EXPECT_STREQ("1 první skupina", reinterpret_cast<const char*>(named.bytes.data()) + 1);
  EXPECT_STREQ("Hledání", reinterpret_cast<const char*>(named.bytes.data()) + 52);
  EXPECT_STREQ("Deska", reinterpret_cast<const char*>(named.bytes.data()) + 312);
  // The orientation for the next opening; the don't-ask switch is never written.
  regtest::Value landscape = regtest::Read(HKEY_CURRENT_USER, kSettings + "Vyber", "Na sirku");
  ASSERT_EQ(4u, landscape.bytes.size());
  EXPECT_EQ(1, *reinterpret_cast<const int32_t*>(landscape.bytes.data()));
  regtest::Value dialogTemplate = regtest::Read(HKEY_CURRENT_USER, kSettings + "Nastavení mřížek", "KALDlg");
  ASSERT_EQ(4u, dialogTemplate.bytes.size());
  EXPECT_EQ(20849, *reinterpret_cast<const int32_t*>(dialogTemplate.bytes.data()));
  EXPECT_FALSE(regtest::Read(HKEY_CURRENT_USER, kSettings + "Katalog", "NezobrazovatDotazNaUlozeni").found);

  // The name dialog in each other language: a fresh host per language, as the
  // library reads the language when it loads.
  for (DWORD language : {1u, 2u, 3u}) {
    ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kSettings + "Vyber", "Jazyk", REG_DWORD, &language, 4));
    EXPECT_EQ(0u, testsupport::RunTestProgram(program, "DimLanguageChild.*", kChildVariable, "1", 120000))
        << language;
  }
}

}  // namespace
