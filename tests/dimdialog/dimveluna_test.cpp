// The manufacturer's dimensioning dialog as the main program opens it: a
// host calls the program's catalogue binding (TobraskKatalog_KAL) with two
// price lists and records every answer its window and its main window get.
// The designer works with the keyboard; the answers are compared field by
// field with the records tests/fixtures/gen_dimdlg.py builds from the search
// catalogue's values, which the host offers as its radiator price list.
//
// The host runs as a copy of this program inside a fresh installation tree
// (its own company key), so the library's settings go there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <string>
#include <vector>

#include "CallStack.h"
#include "Connector.h"
#include "Dimenzovani.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "boxcatcher.h"
#include "dimdlg_records.h"
#include "hostprocess.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

namespace {

// The shared host side: records, answers received, the host windows.
using namespace dimdlgtest;
using tobrasktest::InstallRoot;

const char* const kCompany = "TobraskDimVeluna";
const std::string kCompanyKey = "Software\\TobraskDimVeluna";
const std::string kSettings = kCompanyKey + "\\TobraskKatalog\\";
const char* const kChildVariable = "TOBRASK_DIMVELUNA_CHILD";

enum { IDC_GRID = 25488, IDC_BRAND = 25478, IDC_MODEL = 25479, IDC_TYPE = 25560, IDC_RESTRICTION = 1028,
       IDC_ALL = 25554, IDC_OUTPUT_MIN = 1009, IDC_OUTPUT_MAX = 1010, IDC_LENGTH_MIN = 1054,
       IDC_LENGTH_MAX = 1055, IDC_CLOSE = 25476, IDC_ENTER = 1017 };

bool IsChild() { return getenv(kChildVariable) != nullptr; }

std::string PriceList(const char* name) { return InstallRoot() + "Ceniky\\" + name; }

// The host's call stack, connector block and box answerer (the library's
// message boxes, answered with OK from a thread of their own), once for the
// whole program.
using Answerer = testsupport::BoxCatcher;

Answerer& HostProcess() {
  testsupport::HostProcess();
  static Answerer* answerer = new Answerer;
  return *answerer;
}

// --- Expected records.

structDimenzovani Request() { return Record(Fixture("dimdlg_pozadavek_topeni.bin")); }

// The general dialog's answers for the search catalogue, with what this
// dialog gives differently: the price list's name with ".P70" and no group.
std::vector<structDimenzovani> ExpectedAnswers() {
  std::vector<structDimenzovani> all = Records("dimdlg_odpovedi_topeni.bin");
  for (structDimenzovani& e : all) {
    memset(e.Soubor, 0, sizeof e.Soubor);
    strcpy(e.Soubor, "sel_search.P70");
    memset(e.NazevSkupiny, 0, sizeof e.NazevSkupiny);
    e.CisloSkupiny = -1;
  }
  return all;
}

// --- The host: its main window and the page window that opens the dialog
// through the program's binding.

struct Host {
  Host() {
    folder = InstallRoot() + "Ceniky\\";
    g_TobraskBloky.Ceniky = folder.c_str();
  }
  ~Host() {
    if (IsWindow(g_hDlgDimenzovani)) DestroyWindow(g_hDlgDimenzovani);
    TobraskKatalog_Uvolni();
  }
  // The binding's call; answers the dialog it opened, or null.
  HWND Open(const std::string& radiators, const std::string& convectors, structDimenzovani* request) {
    g_hDlgDimenzovani = nullptr;
    TobraskKatalog_KAL(CWnd::FromHandle(g_host), radiators.c_str(), convectors.c_str(), request);
    return g_hDlgDimenzovani;
  }
  HostWindows windows{"DimVelunaHost", "Stránka"};
  std::string folder;
};

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void ChooseType(HWND dialog, const char* type) {
  SendMessageA(Item(dialog, IDC_TYPE), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)type);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TYPE, CBN_SELENDOK), (LPARAM)Item(dialog, IDC_TYPE));
  testsupport::PumpMessages();
}

// Every answer the host got was tentative (1) or final (2).
void ExpectOnlyFlagsOneOrTwo() {
  for (int flags : g_flags) EXPECT_TRUE(flags == 1 || flags == 2) << flags;
}

// --- The host's scenarios, in the copied program.

class VelunaChild : public ::testing::Test {
protected:
  void SetUp() override {
    if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  }
};

// Runs first: no last settings are stored yet.
TEST_F(VelunaChild, FirstOpeningKeyboardChoiceAndCloseBox) {
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  Host host;
  const std::vector<structDimenzovani> expected = ExpectedAnswers();
  ASSERT_EQ(14u, expected.size());
  structDimenzovani request = Request();
  HWND dialog = host.Open(PriceList("sel_search.P80"), PriceList("VelunaKonvektory.P80"), &request);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::ScreenshotOnFailure shot(dialog, "dimveluna_keyboard");
  testsupport::PumpMessages();
  EXPECT_TRUE(answerer.Take().empty());
  // The two price lists are the brands; with nothing stored the first price
  // list is chosen.
  EXPECT_EQ((std::vector<std::string>{"Hledání", "VELUNA konvektory"}), ComboItems(dialog, IDC_BRAND));
  EXPECT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
  EXPECT_TRUE(ComboItems(dialog, IDC_RESTRICTION).empty());
  EXPECT_TRUE(Take().empty());
  // A second call shows the same window and does not take its request.
  structDimenzovani other = request;
  other.QTp = 900;
  EXPECT_EQ(dialog, host.Open(PriceList("sel_search.P80"), PriceList("VelunaKonvektory.P80"), &other));
  testsupport::PumpMessages();
  EXPECT_TRUE(Take().empty());

  // Brand, model and type by the keyboard: each choice searches and answers once.
  KeyTo(Item(dialog, IDC_BRAND), VK_END);
  Take();
  KeyTo(Item(dialog, IDC_BRAND), VK_HOME);
  ASSERT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
  OneTentative(expected, 1);
  KeyTo(Item(dialog, IDC_MODEL), VK_HOME);
  KeyTo(Item(dialog, IDC_MODEL), VK_DOWN);
  ASSERT_EQ("Deska", ComboText(dialog, IDC_MODEL));
  Take();
  ChooseType(dialog, "Typ 2");
  ASSERT_EQ("Typ 22", ComboText(dialog, IDC_TYPE).substr(0, 6));
  EXPECT_STREQ("T22-650", OneTentative(expected, 1).CisloVyrobku);  // nearest to 300 W

  HWND grid = Item(dialog, IDC_GRID);
  KeyTo(grid, VK_HOME);
  EXPECT_STREQ("T22-450", OneTentative(expected, 1).CisloVyrobku);
  for (const char* row : {"T22-650", "T22-1000"}) {
    KeyTo(grid, VK_DOWN);
    EXPECT_STREQ(row, OneTentative(expected, 1).CisloVyrobku);
  }

  // Enter: one posted final answer, whose record no later answer changes.
  KeyTo(grid, VK_RETURN);
  testsupport::PumpFor(200);
  std::vector<Received> got = Take();
  ASSERT_EQ(1u, got.size());
  EXPECT_TRUE(got[0].posted);
  EXPECT_STREQ("T22-1000", got[0].record.CisloVyrobku);
  if (const structDimenzovani* e = Expected(expected, got[0].record)) ExpectSameFields(*e, got[0].record, 2);
  const structDimenzovani* posted = static_cast<const structDimenzovani*>(got[0].address);
  KeyTo(grid, VK_DOWN);
  EXPECT_STREQ("T22-1200", OneTentative(expected, 1).CisloVyrobku);
  EXPECT_EQ(2, posted->Priznaky);
  EXPECT_STREQ("T22-1000", posted->CisloVyrobku);

  // The default button while the grid has the focus: a synchronous final answer.
  SetFocus(grid);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENTER, BN_CLICKED), (LPARAM)Item(dialog, IDC_ENTER));
  got = Take();
  ASSERT_EQ(1u, got.size());
  EXPECT_FALSE(got[0].posted);
  EXPECT_STREQ("T22-1200", got[0].record.CisloVyrobku);
  if (const structDimenzovani* e = Expected(expected, got[0].record)) ExpectSameFields(*e, got[0].record, 2);

  // The close box: no question; the host hears of the end, then the main window.
  SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  testsupport::PumpUntil([&] { return !IsWindow(dialog); }, 20000);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(answerer.Take().empty());
  ExpectEndHeard(dialog);
  // The posted answer outlives the dialog.
  EXPECT_STREQ("T22-1000", posted->CisloVyrobku);
  ExpectOnlyFlagsOneOrTwo();
}

// The export's flags, through the binding's own request.
TEST_F(VelunaChild, OnlyFlagsOneAndEightOpenTheDialog) {
  Answerer& answerer = HostProcess();
  Host host;
  const struct {
    int flags;
    bool opens;
  } cases[] = {{1, true}, {8, true}, {9, false}, {0, false}, {2, false}, {4, false}, {0x11, false}};
  for (const auto& c : cases) {
    structDimenzovani request = Request();
    request.Priznaky = c.flags;
    strcpy(request.Soubor, "sel_search.P80");
    HWND dialog = host.Open(PriceList("sel_search.P80"), PriceList("VelunaKonvektory.P80"), &request);
    EXPECT_EQ(c.opens, IsWindow(dialog) != FALSE) << c.flags;
    if (dialog) DestroyWindow(dialog);
    testsupport::PumpMessages();
  }
  answerer.Take();  // flags 8 names no radiator of the list: its message
  ExpectOnlyFlagsOneOrTwo();
}

// Flags exactly 8 show the radiator the request names: its brand found by the
// price list's path (case aside) or by its name; also by a later request.
TEST_F(VelunaChild, ShowsTheGivenRadiatorByPathOrBrandName) {
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  Host host;
  const std::vector<structDimenzovani> expected = ExpectedAnswers();
  const std::string path = PriceList("sel_search.P80");
  std::string upper = path;
  for (char& c : upper) c = (char)toupper((unsigned char)c);

  structDimenzovani request = Request();
  request.Priznaky = 8;
  strcpy(request.Soubor, upper.c_str());
  strcpy(request.Model, "Deska");
  strcpy(request.Rada, "Typ 10");
  strcpy(request.Specifikace, "T10-700");
  HWND dialog = host.Open(path, PriceList("VelunaKonvektory.P80"), &request);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::ScreenshotOnFailure shot(dialog, "dimveluna_given");
  testsupport::PumpMessages();
  EXPECT_TRUE(answerer.Take().empty());
  EXPECT_EQ("Hledání", ComboText(dialog, IDC_BRAND));
  EXPECT_EQ("Deska", ComboText(dialog, IDC_MODEL));
  EXPECT_EQ("Typ 10", ComboText(dialog, IDC_TYPE));
  EXPECT_STREQ("T10-700", OneTentative(expected, 1).CisloVyrobku);

  // By the brand's name, sent as a new request: the lists are read again.
  structDimenzovani byName = request;
  strcpy(byName.Soubor, "jiny.P80");
  strcpy(byName.Znacka, "HLEDÁNÍ");
  strcpy(byName.Specifikace, "T10-400");
  EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&byName));
  EXPECT_STREQ("T10-400", OneTentative(expected, 1).CisloVyrobku);

  // Flags 9 is a search, not a given radiator.
  structDimenzovani search = request;
  search.Priznaky = 9;
  strcpy(search.Specifikace, "T10-900");
  EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&search));
  EXPECT_STRNE("T10-900", OneTentative(expected, 1).CisloVyrobku);
  EXPECT_TRUE(answerer.Take().empty());
  ExpectOnlyFlagsOneOrTwo();
}

// The checks, in their order, each in a plain box with one OK button; a
// failed check lists nothing and answers nothing.
TEST_F(VelunaChild, ChecksShowThePlainBox) {
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  Host host;
  structDimenzovani request = Request();
  HWND dialog = host.Open(PriceList("sel_search.P80"), PriceList("VelunaKonvektory.P80"), &request);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::PumpMessages();
  KeyTo(Item(dialog, IDC_BRAND), VK_HOME);
  answerer.Take();
  Take();

  struct Case {
    const char* label;
    double ti, tw1, tw2;
    int qtp, length;
    double fi;
    const char *outputMin, *outputMax, *lengthMin;
    const char* message;  // null: passes
  };
  const char* const TI = "Teplota ti musí být v rozsahu 0°C - 40°C.";
  const char* const TW1 = "Teplota tw1 musí být vyšší než ti.";
  const Case cases[] = {
      {"valid", 20, 55, 30, 300, 0, 1.0, "98", "115", "150", nullptr},
      {"ti below 0", -1, 55, 30, 300, 0, 1.0, "98", "115", "150", TI},
      {"ti above 40", 41, 55, 30, 300, 0, 1.0, "98", "115", "150", TI},
      {"ti equal tw1 and above 40 together", 45, 45, 30, 300, 0, 1.0, "98", "115", "150", TI},
      {"ti equal tw1", 30, 30, 20, 300, 0, 1.0, "98", "115", "150", TW1},
      {"cooling values", 26, 16, 18, 300, 0, 1.0, "98", "115", "150", TW1},
      {"tw2 equal tw1", 20, 55, 55, 300, 0, 1.0, "98", "115", "150", "Teplota tw2 musí být nižší než tw1."},
      {"no output", 20, 55, 30, 0, 0, 1.0, "98", "115", "150", "Pro vyhledání musí být zadán požadovaný výkon."},
      {"lower bound emptied", 20, 55, 30, 300, 0, 1.0, "", "115", "150",
       "Pro vyhledání musí být zadána spodní hranice požadovaného výkonu."},
      {"upper bound 0", 20, 55, 30, 300, 0, 1.0, "98", "0", "150",
       "Pro vyhledání musí být zadána horní hranice požadovaného výkonu."},
      {"upper bound emptied", 20, 55, 30, 300, 0, 1.0, "98", "", "150",
       "Pro vyhledání musí být zadána horní hranice požadovaného výkonu."},
      {"length tolerance not below length", 20, 55, 30, 300, 600, 1.0, "98", "115", "600",
       "Hodnota pro spodní hranici hledané délky, musí být nižší než zadaná délka."},
      {"factor 0", 20, 55, 30, 300, 0, 0.0, "98", "115", "150", "Součin Fi0 * Fi * Fip musí být > 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    structDimenzovani next = Request();
    next.ti = c.ti;
    next.tw1 = c.tw1;
    next.tw2 = c.tw2;
    next.QTp = c.qtp;
    next.Delka = c.length;
    next.Fi = c.fi;
    SetDlgItemTextA(dialog, IDC_OUTPUT_MIN, c.outputMin);
    SetDlgItemTextA(dialog, IDC_OUTPUT_MAX, c.outputMax);
    EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&next));
    if (c.length) {
      // The tolerance edit is enabled by the length; then a search again.
      SetDlgItemTextA(dialog, IDC_LENGTH_MIN, c.lengthMin);
      answerer.Take();
      Take();
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ALL, BN_CLICKED), (LPARAM)Item(dialog, IDC_ALL));
    }
    testsupport::PumpFor(100);
    std::vector<Answerer::Box> boxes = answerer.TakeBoxes();
    std::vector<Received> got = Take();
    if (!c.message) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(1u, got.size());
      continue;
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(c.message, boxes[0].text);
    EXPECT_EQ(1, boxes[0].buttons);
    EXPECT_NE("Chyba", boxes[0].caption);
    EXPECT_TRUE(got.empty());
  }
  ExpectOnlyFlagsOneOrTwo();
}

// Price lists that cannot be read are left out of the brands, with a message
// only where the first bytes cannot be read; a brand list without them finds
// nothing and nothing breaks.
TEST_F(VelunaChild, DamagedPriceListsAreLeftOut) {
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  const struct {
    const char* name;
    bool message;
  } cases[] = {{"chybi.P80", false}, {"kratky.P80", true}, {"jmeno.P80", false}, {"text.P80", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    const std::string damaged = PriceList(c.name);
    structDimenzovani request = Request();
    HWND dialog = host.Open(damaged, PriceList("VelunaKonvektory.P80"), &request);
    ASSERT_TRUE(IsWindow(dialog));
    testsupport::PumpMessages();
    std::vector<Answerer::Box> boxes = answerer.TakeBoxes();
    if (c.message) {
      ASSERT_EQ(1u, boxes.size());
      EXPECT_EQ("Chyba při ověřování souboru " + damaged, boxes[0].text);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(std::vector<std::string>{"VELUNA konvektory"}, ComboItems(dialog, IDC_BRAND));
    DestroyWindow(dialog);
    Take();
  }

  // Neither readable: no brands; a search and a given radiator find nothing.
  Host host;
  structDimenzovani request = Request();
  HWND dialog = host.Open(PriceList("text.P80"), PriceList("chybi.P80"), &request);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::PumpMessages();
  EXPECT_TRUE(ComboItems(dialog, IDC_BRAND).empty());
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ALL, BN_CLICKED), (LPARAM)Item(dialog, IDC_ALL));
  EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&request));
  testsupport::PumpMessages();
  EXPECT_TRUE(answerer.Take().empty());
  structDimenzovani given = request;
  given.Priznaky = 8;
  strcpy(given.Znacka, "Hledání");
  strcpy(given.Model, "Deska");
  EXPECT_EQ(1, SendMessageA(dialog, WM_DIMENZOVANI_DATA, 0, (LPARAM)&given));
  testsupport::PumpMessages();
  std::vector<Answerer::Box> boxes = answerer.TakeBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].text.find("Těleso:")) << boxes[0].text;
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(IsWindow(dialog));
}

// The main program's own sample price lists with the binding's default
// request: both are brands, and an answer names the radiator list by its
// "70" name.
TEST_F(VelunaChild, SamplePriceListsWithTheDefaultRequest) {
  testsupport::ModalWatchdog watchdog(60000);
  Answerer& answerer = HostProcess();
  Host host;
  HWND dialog = host.Open(PriceList("VelunaTelesa.P80"), PriceList("VelunaKonvektory.P80"), nullptr);
  ASSERT_TRUE(IsWindow(dialog));
  testsupport::PumpMessages();
  EXPECT_TRUE(answerer.Take().empty());
  EXPECT_EQ((std::vector<std::string>{"VELUNA konvektory", "VELUNA radiátory"}), ComboItems(dialog, IDC_BRAND));
  EXPECT_EQ("VELUNA radiátory", ComboText(dialog, IDC_BRAND)) << "the first price list, as nothing is stored";
  for (const char* brand : {"VELUNA konvektory", "VELUNA radiátory"}) {
    Take();
    SendMessageA(Item(dialog, IDC_BRAND), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)brand);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_BRAND, CBN_SELENDOK), (LPARAM)Item(dialog, IDC_BRAND));
    testsupport::PumpMessages();
  }
  std::vector<Received> got = Take();
  ASSERT_EQ(1u, got.size());
  EXPECT_EQ(1, got[0].record.Priznaky);
  EXPECT_STREQ("VelunaTelesa.P70", got[0].record.Soubor);
  EXPECT_STREQ("VELUNA radiátory", got[0].record.Znacka);
  EXPECT_EQ(1050, got[0].record.QTp);
  EXPECT_EQ(-1, got[0].record.CisloSkupiny);
  EXPECT_STREQ("", got[0].record.NazevSkupiny);
  PostMessageA(dialog, WM_DIMENZOVANI_ZAVRIT, 0, 0);
  testsupport::PumpUntil([&] { return !IsWindow(dialog); }, 20000);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(answerer.Take().empty());
}

// --- The test side: builds the installation and runs the host copy.

TEST(TobraskManufacturerDialog, RunsInAHost) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("dimveluna_install", kCompany);
  const std::string prices = tobrasktest::InstallForDialog(install, tobrasktest::WindowsPath(LIBRARY_PATH), kCompanyKey);
  ASSERT_FALSE(prices.empty());
  const std::vector<unsigned char> search = tobrasktest::Bytes(testsupport::FixturePath("sel_search.P80"));
  ASSERT_GT(search.size(), 100u);
  tobrasktest::Write(prices + "sel_search.P80", search);
  // Damaged lists: cut within its first bytes, a wrong name field, text.
  tobrasktest::Write(prices + "kratky.P80", std::vector<unsigned char>(search.begin(), search.begin() + 30));
  std::vector<unsigned char> renamed = search;
  renamed[8] = 'X';  // the name field at byte 8
  tobrasktest::Write(prices + "jmeno.P80", renamed);
  const std::string text(300, 'x');
  tobrasktest::Write(prices + "text.P80", std::vector<unsigned char>(text.begin(), text.end()));

  const std::string program = tobrasktest::CopySelf(install, "dimveluna_host.exe");
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "VelunaChild.*", kChildVariable, "1", 240000));

  // The last close stored its settings under their own name, its placement
  // and its grid layout.
  regtest::Value last = regtest::Read(HKEY_CURRENT_USER, kSettings + "Nastaveni_vyberu", "PosledniNastaveni");
  ASSERT_EQ(1124u, last.bytes.size());
  EXPECT_STREQ("PosledniNastaveni", reinterpret_cast<const char*>(last.bytes.data()) + 1);
  EXPECT_STREQ("VELUNA radiátory", reinterpret_cast<const char*>(last.bytes.data()) + 52);
  regtest::Value placement = regtest::Read(HKEY_CURRENT_USER, kSettings + "Umístění oken", "KAL3");
  ASSERT_EQ(44u, placement.bytes.size());
  RECT normal;
  memcpy(&normal, placement.bytes.data() + 28, sizeof normal);
  EXPECT_GT(normal.right - normal.left, 0);
  EXPECT_GT(normal.bottom - normal.top, 0);
  regtest::Value grid = regtest::Read(HKEY_CURRENT_USER, kSettings + "Nastavení mřížek", "DimVELUNA");
  EXPECT_FALSE(grid.bytes.empty());
  // The general dialog's own placement was not touched.
  regtest::Value general = regtest::Read(HKEY_CURRENT_USER, kSettings + "Umístění oken", "KAL");
  if (general.bytes.size() == 44) {
    memcpy(&normal, general.bytes.data() + 28, sizeof normal);
    EXPECT_EQ(0, normal.right - normal.left);
  }
}

}  // namespace
