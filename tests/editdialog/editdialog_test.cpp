// The catalogue editor in a host: the export EditujKatalog runs it modally on
// a user catalogue folder that holds the file tests/fixtures/gen_catalog.py
// writes (edit_katalog.M80) and a damaged file. The designer moves through
// the grids with the keyboard (the note fields tell which model and row are
// current), deletes, dates, prices and adds items through the keys and the
// local menus; after every confirmed change the file on disk, read back
// with the catalogue core, holds it. The host runs as a copy of this program
// inside a fresh installation tree with its own company key; a second host
// keeps its catalogue folder (two files) on the small disk, to fill it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CallStack.h"
#include "CatTeleso.h"
#include "Connector.h"
#include "Grid.h"
#include "KatalogSoubor.h"
#include "Model.h"
#include "Rada.h"
#include "TobraskApi.h"
#include "Znacka.h"
#include "fptraps.h"
#include "hostprocess.h"
#include "numbertexts.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

namespace {

using testsupport::ActOnNext;
using testsupport::StartsWith;
using testsupport::GetText;
using testsupport::HostProcess;
using tobrasktest::Bind;
using tobrasktest::InstallRoot;

const char* const kCompany = "TobraskEditor";
const std::string kCompanyKey = "Software\\TobraskEditor";
const std::string kSettings = kCompanyKey + "\\TobraskKatalog\\";
const char* const kChildVariable = "TOBRASK_EDITOR_CHILD";

enum {
  IDC_GRID1 = 25450, IDC_GRID2 = 25451, IDC_GRID3 = 25452, IDC_GRID4 = 25453, IDC_COUNT = 25557,
  IDC_NOTE_FILE = 25462, IDC_NOTE_MODEL = 25454, IDC_NOTE_ROW = 25455, IDC_OK = 25476,
  CMD_EXPORT = 45995, CMD_PRICE = 45998, CMD_DATE = 45999, CMD_ADD_FAVOURITE = 46001, CMD_REMOVE_FAVOURITE = 46002,
  IDC_ALL = 25586, IDC_ONLY_FAVOURITES = 25587
};

bool IsChild() { return getenv(kChildVariable) != nullptr; }

// The host's thread routine: calls the record's function with the record.
std::atomic<int> g_threads{0};
DWORD WINAPI CallWithCallStack(void* record) {
  g_threads++;
  void** fields = static_cast<void**>(record);
  reinterpret_cast<void (*)(void*)>(fields[1])(record);
  return 0;
}

std::string Item(HWND dialog, int id) { return testsupport::GetItemText(dialog, id); }

bool IsEditor(HWND w) { return GetDlgItem(w, IDC_GRID1) && GetDlgItem(w, IDC_GRID4); }

// The texts of the message boxes answered, in order.
std::vector<std::string> g_boxes;

// The price dialog has a static text as boxes have: its value field 25482
// tells it apart.
void AnswerNextBox(int button) {
  testsupport::AnswerNextBox(button, [](const std::string& text) { g_boxes.push_back(text); }, {IDC_GRID1, 1072, 25482});
}

std::vector<std::string> TakeBoxes() {
  std::vector<std::string> taken;
  taken.swap(g_boxes);
  return taken;
}

// Fills the next dialog that has the control, then presses its OK (25476).
void FillNext(int control, std::vector<std::pair<int, std::string>> values) {
  ActOnNext([=](HWND w) { return GetDlgItem(w, control) && !GetDlgItem(w, IDC_GRID1); },
            [=](HWND dialog) {
              for (const auto& v : values) SetDlgItemTextA(dialog, v.first, v.second.c_str());
              PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDC_OK));
            });
}

bool IsPriceDialog(HWND w) { return GetDlgItem(w, 25482) && GetDlgItem(w, 1067) && !GetDlgItem(w, IDC_GRID1); }

// Fills the next price dialog ("Úprava ceny") with the value and the kind's
// radio, then presses its OK.
void FillNextPrice(const std::string& value, int radio) {
  ActOnNext(IsPriceDialog,
            [=](HWND dialog) {
              SetDlgItemTextA(dialog, 25482, value.c_str());
              for (int r : {25493, 1067, 1068, 25549, 25593}) SendDlgItemMessageA(dialog, r, BM_SETCHECK, r == radio, 0);
              PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDC_OK));
            });
}

// What a refused price value left: the box, and whether the dialog stayed
// open with the text.
struct PriceRefusal {
  std::string box, text;
  bool keptOpen = false;
  bool done = false;
};

// Gives the next price dialog the kind's radio and the value (pasted into
// the empty field, or set) and presses OK; the box that follows is answered,
// and the dialog, still open, is left with Storno.
std::shared_ptr<PriceRefusal> RefuseNextPrice(const std::string& value, int radio, bool pasted) {
  auto seen = std::make_shared<PriceRefusal>();
  ActOnNext(IsPriceDialog, [=](HWND dialog) {
    for (int r : {25493, 1067, 1068, 25549, 25593}) SendDlgItemMessageA(dialog, r, BM_SETCHECK, r == radio, 0);
    HWND field = GetDlgItem(dialog, 25482);
    SetWindowTextA(field, pasted ? "" : value.c_str());
    if (pasted) {
      testsupport::PutOnClipboard(dialog, value);
      SendMessageA(field, WM_PASTE, 0, 0);
    }
    testsupport::AnswerNextBox(IDOK, [seen](const std::string& text) { seen->box = text; }, {IDC_GRID1, 1072, 25482});
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDC_OK));
    seen->text = GetText(field);
    const bool focused = GetFocus() == field;
    // A dialog that ended is gone once its loop has seen the end.
    testsupport::PostTask([=] {
      seen->keptOpen = focused && IsWindow(dialog) && IsWindowVisible(dialog);
      if (IsWindow(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      seen->done = true;
    });
  });
  return seen;
}

void Key(HWND control, UINT vk, UINT modifiers = testsupport::kNone) {
  SetFocus(control);
  testsupport::PressKey(vk, modifiers);
  testsupport::PumpMessages();
}

bool WaitFor(const std::function<bool()>& condition) { return testsupport::PumpUntil(condition, 20000); }

// Reads the tracked local menu once it shows (polled without pumping: the
// menu's own loop runs the task), closes it and posts the command (0: none).
void WhenMenu(std::vector<std::string>* items, HWND dialog, int command, int tries = 2000) {
  testsupport::PostTask([=] {
    HMENU menu = testsupport::MenuOf(testsupport::MenuWindow());
    if (!menu) {
      if (tries > 0) {
        Sleep(5);
        WhenMenu(items, dialog, command, tries - 1);
      }
      return;
    }
    *items = testsupport::MenuItems(menu);
    EndMenu();
    if (command) PostMessageA(dialog, WM_COMMAND, command, 0);
  });
}

// The local menu of a grid (Shift+F10; the file grid has only the menu key):
// its items as "id=text", and the command then chosen from it (0: none).
std::vector<std::string> Menu(HWND dialog, int grid, int command) {
  std::vector<std::string> items;
  WhenMenu(&items, dialog, command);
  if (grid == IDC_GRID1)
    Key(GetDlgItem(dialog, grid), VK_APPS);
  else
    Key(GetDlgItem(dialog, grid), VK_F10, testsupport::kShift);
  testsupport::PumpUntil([&] { return !items.empty(); }, 5000);
  return items;
}

bool Has(const std::vector<std::string>& items, const std::string& item) {
  for (const std::string& i : items)
    if (i == item) return true;
  return false;
}

// --- The catalogue file, read with the catalogue core.

std::string CataloguePath() { return InstallRoot() + "Dokumenty\\Rezududa_M\\Telesa\\Edit.M80"; }

std::string Dump(const tobrask::CRada& row) {
  std::string text = std::string(row.Name) + " n=" + row.Note.GetString() + " d=" + row.Date + ":";
  for (int t = 0; t < row.Radiators.Count; t++) {
    const tobrask::CTeleso& r = *row.Radiators.Array[t];
    char line[200];
    snprintf(line, sizeof line, " [%d %s LT%d %.0f %s f%d]", r.RadiatorID, r.ProductNumber, r.LT, r.Price, r.Date,
             r.Flags);
    text += line;
  }
  return text;
}

struct Read {
  tobrask::CZnacka brand;
  int ok = 0;
  Read() {
    tobrask::g_FormatKatalogu = 1;
    ok = tobrask::NactiKatalog(CataloguePath().c_str(), brand, 0);
  }
  const tobrask::CRada* Row(const char* name) const { return brand.NajdiRadu(name); }
  std::string Model(const char* name) const {
    const tobrask::CModel* m = brand.NajdiModel(name);
    if (!m) return "-";
    std::string text = std::string(m->Name) + " n=" + m->Note.GetString() + " d=" + m->Date + ";";
    for (int r = 0; r < m->Rows.Count; r++) text += " " + Dump(*m->Rows.Array[r]);
    return text;
  }
};

// --- Running the editor.

struct Host {
  Host() {
    library = LoadLibraryA((InstallRoot() + "spolecne\\tobrask.dll").c_str());
    edituj = Bind<EditujKatalogFn>(library, "EditujKatalog");
  }
  ~Host() {
    if (library) FreeLibrary(library);
  }
  HMODULE library = nullptr;
  EditujKatalogFn edituj = nullptr;
  structEdice edition = {1, 2, nullptr};
  uint32_t display[10] = {};
};

// Runs the export; the body drives the open editor from inside its modal
// loop. The editor is looked for without pumping, so that a message box of
// its initialisation ends first.
void WhenEditorOpens(const std::function<void(HWND)>& body) {
  ActOnNext(IsEditor,
            [body](HWND dialog) {
              testsupport::ScreenshotOnFailure shot(dialog, "editdialog");
              body(dialog);
              if (IsWindow(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            4000, "the editor");
}

int RunEditor(Host& host, const std::function<void(HWND)>& body) {
  WhenEditorOpens(body);
  return host.edituj(0, host.display, nullptr, nullptr, &host.edition, &CallWithCallStack);
}

TEST(EditChild, GridsFollowTheSelectionAndEditsAreWritten) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(20000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  const Read before;
  ASSERT_TRUE(before.ok);
  // The damaged file of the folder is told while the list is read.
  AnswerNextBox(IDOK);
  bool ran = false;
  const int result = RunEditor(host, [&](HWND dialog) {
    ran = true;
    std::vector<std::string> boxes = TakeBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].find("Chyba při ověřování souboru")) << boxes[0];
    EXPECT_NE(std::string::npos, boxes[0].find("Vadny.M80")) << boxes[0];
    EXPECT_EQ("M80", Item(dialog, 25472));

    // The worker loads the file and fills the three grids, each with its first row.
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; })) << Item(dialog, IDC_NOTE_ROW);
    EXPECT_EQ("Poznamka Alfa", Item(dialog, IDC_NOTE_MODEL));
    EXPECT_EQ("Poznamka souboru", Item(dialog, IDC_NOTE_FILE));
    EXPECT_EQ("4", Item(dialog, IDC_COUNT));
    EXPECT_EQ(1, g_threads.load());
    testsupport::PumpFor(200);
    // The editor as the designer sees it, kept beside the failure screenshots.
    testsupport::SaveScreenshotAs(dialog, "editdialog_editor.png");

    // A move in the model grid refills rows and radiators below it.
    Key(GetDlgItem(dialog, IDC_GRID2), VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada B1"; })) << Item(dialog, IDC_NOTE_ROW);
    EXPECT_EQ("Poznamka Beta", Item(dialog, IDC_NOTE_MODEL));
    Key(GetDlgItem(dialog, IDC_GRID2), VK_UP);
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; }));
    Key(GetDlgItem(dialog, IDC_GRID3), VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A2"; }));
    Key(GetDlgItem(dialog, IDC_GRID3), VK_UP);
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; }));
    testsupport::PumpFor(100);

    // Delete asks first; No keeps the radiator, Yes removes it from the file.
    HWND grid4 = GetDlgItem(dialog, IDC_GRID4);
    AnswerNextBox(IDNO);
    Key(grid4, VK_DELETE, testsupport::kCtrl);
    EXPECT_EQ(std::vector<std::string>{"Opravdu chcete odstranit těleso A1-400?"}, TakeBoxes());
    EXPECT_EQ(2, Read().Row("A1")->Radiators.Count);
    AnswerNextBox(IDYES);
    Key(grid4, VK_DELETE, testsupport::kCtrl);
    EXPECT_EQ(1u, TakeBoxes().size());
    {
      const Read after;
      ASSERT_TRUE(after.ok);
      ASSERT_EQ(1, after.Row("A1")->Radiators.Count);
      EXPECT_STREQ("A1-500", after.Row("A1")->Radiators.Array[0]->ProductNumber);
      // Everything else reads back as it was.
      EXPECT_EQ(before.Model("Beta"), after.Model("Beta"));
      EXPECT_EQ(Dump(*before.Row("A2")), Dump(*after.Row("A2")));
    }

    // The row grid's menu offers price and date; the date goes to the row and its radiators.
    FillNext(1072, {{1072, "24.12.2030"}});
    AnswerNextBox(IDYES);
    const std::vector<std::string> items = Menu(dialog, IDC_GRID3, CMD_DATE);
    EXPECT_TRUE(Has(items, "45998=Úprava &ceny")) << testing::PrintToString(items);
    EXPECT_TRUE(Has(items, "45999=D&atum")) << testing::PrintToString(items);
    EXPECT_TRUE(WaitFor([&] { return !g_boxes.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Opravdu změnit datum vybraným řadám?"}, TakeBoxes());
    {
      const Read after;
      EXPECT_STREQ("24.12.2030", after.Row("A1")->Date);
      EXPECT_STREQ("24.12.2030", after.Row("A1")->Radiators.Array[0]->Date);
      EXPECT_STREQ("1.1.2020", after.Row("A2")->Radiators.Array[0]->Date);
    }

    // Price adjustment, under the program's traps. A value that is not one
    // number within its kind's range, typed or pasted whole (an amount
    // within 0 .. 1 000 000 000, a factor 0 to 1 000), or one that would
    // price the radiator outside 0 .. 1 000 000 000, is refused in the
    // dialog, which stays open with the text: nothing changes. The prices
    // the accepted changes then give show that nothing did in memory either.
    testsupport::FpTrapyVBloku traps;
    const int kAdd = 25493, kSubtract = 1067, kMultiply = 1068, kRemove = 25549, kSections = 25593;
    const std::string kAmount = "Přičítaná částka musí být v rozsahu 0 až 1 000 000 000.";
    const std::string kSubtracted = "Odečítaná částka musí být v rozsahu 0 až 1 000 000 000.";
    const std::string kFactor = "Násobitel musí být v rozsahu 0 až 1 000.";
    const std::string kSection = "Cena článku musí být v rozsahu 0 až 1 000 000 000.";
    const std::string kNoNumber = "Chybně zadané číslo.\n";
    const std::string kOutside =
        "Po úpravě by tělesa \"A1-500\" měla cenu mimo rozsah 0 až 1 000 000 000.\nCeny nebyly změněny.";
    const std::string nines(40, '9');
    struct Refused {
      std::string value;
      int radio;
      bool pasted;
      std::string box;
    };
    const Refused refused[] = {
        {nines, kAdd, true, kAmount},
        {"1 000 000 000 000", kAdd, true, kAmount},
        {"1e12", kAdd, true, kAmount},
        {"1e300", kAdd, false, kAmount},
        {"12-5", kAdd, false, kNoNumber + kAmount},
        {"-1400", kAdd, false, kAmount},
        {"abc", kAdd, false, kNoNumber + kAmount},
        {"", kAdd, false, kNoNumber + kAmount},
        // Out of the readable range: subnormal, underflowing, overflowing.
        {"1e-310", kAdd, false, kAmount},
        {"4,9e-324", kAdd, true, kAmount},
        {"1e400", kAdd, false, kAmount},
        {"2,5e-308", kAdd, false, kAmount},
        {"999 998 801", kAdd, false, kOutside},  // 1 200 + 999 998 801
        {nines, kSubtract, true, kSubtracted},
        {"1e12", kSubtract, true, kSubtracted},
        {"-1", kSubtract, false, kSubtracted},
        {"1201", kSubtract, false, kOutside},
        {nines, kMultiply, true, kFactor},
        {"1e300", kMultiply, false, kFactor},
        {"1e300", kMultiply, false, kFactor},     // twice, as the overflow once came
        {"1e12", kMultiply, true, kFactor},
        {"1000,001", kMultiply, false, kFactor},
        {"-1", kMultiply, false, kFactor},
        {"12-5", kMultiply, false, kNoNumber + kFactor},
        {"", kRemove, false, kNoNumber + "Zadejte číslo."},
        {nines, kSections, true, kSection},
        {"1e12", kSections, true, kSection},
        {"-5", kSections, false, kSection},
    };
    for (const Refused& c : refused) {
      SCOPED_TRACE(std::to_string(c.radio) + (c.pasted ? " pasted " : " ") + "\"" + c.value + "\"");
      const std::shared_ptr<PriceRefusal> seen = RefuseNextPrice(c.value, c.radio, c.pasted);
      Menu(dialog, IDC_GRID3, CMD_PRICE);
      EXPECT_TRUE(WaitFor([&] { return seen->done; }));
      EXPECT_EQ(c.box, seen->box);
      EXPECT_TRUE(seen->keptOpen);
      EXPECT_EQ(c.value, seen->text);
      EXPECT_EQ(1200, Read().Row("A1")->Radiators.Array[0]->Price);
    }
    struct Case {
      const char* value;
      int radio;
      double price;
    };
    for (const Case& c : {Case{"100", kAdd, 1300}, Case{"999 998 700", kAdd, 1e9},  // the range's end
                          Case{"0,001", kMultiply, 1e6}, Case{"1 000 000", kSubtract, 0}}) {
      FillNextPrice(c.value, c.radio);
      AnswerNextBox(IDYES);
      Menu(dialog, IDC_GRID3, CMD_PRICE);
      EXPECT_TRUE(WaitFor([&] { return !g_boxes.empty(); })) << c.value;
      EXPECT_EQ(std::vector<std::string>{"Opravdu provést úpravu ceny?"}, TakeBoxes()) << c.value;
      EXPECT_EQ(c.price, Read().Row("A1")->Radiators.Array[0]->Price) << c.value;
    }
    EXPECT_EQ(1500, Read().Row("A2")->Radiators.Array[0]->Price);

    // A new radiator: the row's next number, highlighted, written at once.
    FillNext(25555, {{1006, "7"}, {25555, "800"}});
    Key(grid4, VK_INSERT, testsupport::kCtrl);
    {
      const Read after;
      const tobrask::CRada* row = after.Row("A1");
      ASSERT_EQ(2, row->Radiators.Count);
      const tobrask::CTeleso* added = row->Radiators.Array[1];
      EXPECT_EQ(3, added->RadiatorID);
      EXPECT_EQ(800, added->LT);
      EXPECT_EQ(7, added->Number);
      EXPECT_TRUE(added->Flags & tobrask::CTeleso::FLAG_HIGHLIGHTED);
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDC_OK));
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(0, result);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST(EditChild, ClosingWhileTheWorkerLoadsIsSafe) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  for (int round = 0; round < 3; round++) {
    AnswerNextBox(IDOK);
    g_threads = 0;
    // Storno at once, while the delayed file choice or the load is still running.
    const int result = RunEditor(host, [&](HWND dialog) {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, g_threads.load());
    TakeBoxes();
  }
}

TEST(EditChild, ExtendedListsOpenTheModelsAndRowsDialogs) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(120000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  AnswerNextBox(IDOK);
  RunEditor(host, [&](HWND dialog) {
    TakeBoxes();
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; }));
    testsupport::PumpFor(100);

    // The models dialog opens on the open file's models with the current one
    // preselected.
    std::string caption, note;
    ActOnNext([](HWND w) { return GetDlgItem(w, 25488) && GetDlgItem(w, 25480); },
              [&](HWND models) {
                caption = GetText(models);
                note = Item(models, 25314);
                PostMessageA(models, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
              });
    const std::vector<std::string> items = Menu(dialog, IDC_GRID2, 45996);
    EXPECT_TRUE(Has(items, "45996=&Rozšířený seznam")) << testing::PrintToString(items);
    ASSERT_TRUE(WaitFor([&] { return !caption.empty(); }));
    EXPECT_EQ("Tělesa - modely", caption);
    EXPECT_EQ("Poznamka Alfa", note);
    testsupport::PumpFor(200);

    // The rows dialog shows the current model and steps to the next one.
    std::vector<std::string> seen;
    ActOnNext([](HWND w) { return GetDlgItem(w, 25488) && GetDlgItem(w, 25490); },
              [&](HWND rows) {
                seen.push_back(GetText(rows) + "|" + Item(rows, 1066) + "|" + Item(rows, 25314));
                SendMessageA(rows, WM_COMMAND, MAKEWPARAM(25490, BN_CLICKED), (LPARAM)GetDlgItem(rows, 25490));
                seen.push_back(Item(rows, 1066) + "|" + Item(rows, 25314));
                PostMessageA(rows, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
              });
    Menu(dialog, IDC_GRID3, 45996);
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"Tělesa - řady|Alfa|Rada A1", "Beta|Rada B1"}), seen);
  });
}

// The local menu's Shift+F10 is still held while the dialog its command
// opens runs (inside that key press): let go of it, as the user's hand does.
void ReleaseModifiers() {
  BYTE keys[256];
  GetKeyboardState(keys);
  for (int key : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU})
    keys[key] = 0;
  SetKeyboardState(keys);
}

// Typed into the rows dialog's grid and confirmed with OK: the catalogue
// file holds the edit, and the editor refilled its row grid (sorted by the
// row number, so the current place now holds the other row).
TEST(EditChild, ALevelDialogsEditIsWrittenAndTheGridRefilled) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  const Read before;
  ASSERT_TRUE(before.Row("A1"));
  AnswerNextBox(IDOK);
  RunEditor(host, [&](HWND dialog) {
    TakeBoxes();
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; }));
    testsupport::PumpFor(100);
    bool typed = false;
    ActOnNext([](HWND w) { return GetDlgItem(w, 25488) && GetDlgItem(w, 25490); },
              [&](HWND rows) {
                ReleaseModifiers();
                // The edit opens in the first column, the row number; Tab goes to the name.
                testsupport::TypeText(GetDlgItem(rows, 25488), "9");
                testsupport::PressKey(VK_TAB);
                testsupport::TypeText(GetDlgItem(rows, 25488), "A9");
                testsupport::Click(GetDlgItem(rows, IDC_OK));
                typed = true;
              });
    Menu(dialog, IDC_GRID3, 45996);
    ASSERT_TRUE(WaitFor([&] { return typed; }));
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A2"; })) << Item(dialog, IDC_NOTE_ROW);
  });
  const Read after;
  ASSERT_TRUE(after.ok);
  EXPECT_EQ(nullptr, after.Row("A1"));
  const tobrask::CRada* edited = after.Row("A9");
  ASSERT_NE(nullptr, edited);
  EXPECT_EQ(9, edited->OrderNumber);
  EXPECT_EQ(before.Row("A1")->Radiators.Count, edited->Radiators.Count);
  EXPECT_EQ(Dump(*before.Row("A2")), Dump(*after.Row("A2")));
  EXPECT_EQ(before.Model("Beta"), after.Model("Beta"));
  EXPECT_TRUE(TakeBoxes().empty());
}

// OK closes the editor as Storno does: every change is already written. (A
// body that leaves the editor open ends at the watchdog, failing.)
TEST(EditChild, OkClosesTheEditor) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(15000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  AnswerNextBox(IDOK);
  HWND editor = nullptr;
  ActOnNext(IsEditor, [&](HWND dialog) {
    editor = dialog;
    TakeBoxes();
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_FILE) == "Poznamka souboru"; }));
    testsupport::Click(GetDlgItem(dialog, IDC_OK));
  }, 4000, "the editor");
  EXPECT_EQ(0, host.edituj(0, host.display, nullptr, nullptr, &host.edition, &CallWithCallStack));
  ASSERT_NE(nullptr, editor);
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_TRUE(TakeBoxes().empty());
}

// "Vyhledat" reads the height field's whole text: a text that is no whole
// number, or a height out of 0 .. 10 000 mm, gets its box and no search runs
// (the open file stays, the text stays in the field); the range's end is
// searched for.
TEST(EditChild, TheHeightFilterTakesOnlyAHeightInItsRange) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  AnswerNextBox(IDOK);
  RunEditor(host, [&](HWND dialog) {
    TakeBoxes();
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_FILE) == "Poznamka souboru"; }));
    testsupport::PumpFor(100);
    const int kHeight = 25558, kSearch = 28718;
    HWND field = GetDlgItem(dialog, kHeight);
    const std::string kRange = "Výška tělesa musí být v rozsahu 0 až 10 000 mm.";
    const std::string kWhole = "Výška musí být celé číslo v milimetrech.";
    const struct {
      std::string text;
      bool pasted;
      std::string box;
    } cases[] = {
        {std::string(40, '9'), false, kRange}, {std::string(40, '9'), true, kRange},
        {"4,9e-324", true, kRange},            {"10 001", false, kRange},
        {"-5", false, kRange},                 {"abc", true, kWhole},
        {"2,5", true, kWhole},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE((c.pasted ? "pasted " : "") + c.text);
      SetWindowTextA(field, "");
      if (c.pasted) {
        testsupport::PutOnClipboard(dialog, c.text);
        SendMessageA(field, WM_PASTE, 0, 0);
      } else {
        SetWindowTextA(field, c.text.c_str());
      }
      ASSERT_EQ(c.text, GetText(field));
      AnswerNextBox(IDOK);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSearch, BN_CLICKED), (LPARAM)GetDlgItem(dialog, kSearch));
      EXPECT_EQ(std::vector<std::string>{c.box}, TakeBoxes());
      EXPECT_EQ(c.text, GetText(field));
      EXPECT_EQ(field, GetFocus());
      EXPECT_EQ("Poznamka souboru", Item(dialog, IDC_NOTE_FILE));
    }
    // 10 000 mm is searched for: no row of the file lies within 30 mm of it.
    SetWindowTextA(field, "10 000");
    AnswerNextBox(IDOK);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSearch, BN_CLICKED), (LPARAM)GetDlgItem(dialog, kSearch));
    EXPECT_EQ(std::vector<std::string>{"Zadaným podmínkám nevyhovuje žadný model nebo řada."}, TakeBoxes());
    EXPECT_EQ("", Item(dialog, IDC_NOTE_FILE));
  });
}

// The model dialog's fields of a model, as "name|order|note|cooling|pictures".
std::string ModelShown(HWND dialog) {
  std::string pictures;
  HWND combo = GetDlgItem(dialog, 1038);
  const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    char text[300] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
    pictures += (i ? "," : "") + std::string(text);
  }
  return Item(dialog, 25486) + "|" + Item(dialog, 1006) + "|" + Item(dialog, 25314) + "|" +
         std::to_string(IsDlgButtonChecked(dialog, 25595)) + "|" + pictures;
}

std::string Pictures(const tobrask::CModel& model) {
  std::string pictures;
  for (int i = 0; i < model.Pictures.Count; i++) pictures += (i ? "," : "") + std::string(model.Pictures.Array[i]->Text);
  return pictures;
}

bool IsModelDialog(HWND w) { return GetDlgItem(w, 25595) && GetDlgItem(w, 1038) && !GetDlgItem(w, IDC_GRID1); }

// The model the editor holds as current, as its "Otevřít" shows it (left
// with Storno); empty while none is (the worker refills the grid).
std::string CurrentModel(HWND dialog) {
  auto name = std::make_shared<std::string>();
  ActOnNext(IsModelDialog,
            [name](HWND d) {
              *name = Item(d, 25486);
              PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
            },
            100);
  Menu(dialog, IDC_GRID2, 45991);
  testsupport::PumpUntil([&] { return !name->empty(); }, 1500);
  testsupport::PumpFor(100);
  return *name;
}

// Whether the refills end with the model current.
bool BecomesCurrent(HWND dialog, const std::string& model) {
  for (int i = 0; i < 40; i++) {
    if (CurrentModel(dialog) == model) return true;
    testsupport::PumpFor(200);
  }
  return false;
}

// A new model keeps every field its dialog took, "Chladí" among them; a copy
// ("Duplikovat") shows the template's fields, cooling and pictures, and
// keeps what its dialog then holds, a picture added there too, while the
// template stays as it was. "Počet těles v souboru" follows a new, copied
// or deleted model at once. Each is read back from the file.
TEST(EditChild, NewAndCopiedModelsKeepWhatTheirDialogShows) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  const Read before;
  ASSERT_TRUE(before.ok);
  const tobrask::CModel* beta = before.brand.NajdiModel("Beta");
  ASSERT_NE(nullptr, beta);
  const std::string radiators = std::to_string(before.brand.PocetTeles());
  const std::string betaRows = before.Model("Beta").substr(before.Model("Beta").find(';'));
  AnswerNextBox(IDOK);
  RunEditor(host, [&](HWND dialog) {
    TakeBoxes();
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_MODEL) == "Poznamka Alfa"; }));
    EXPECT_EQ(radiators, Item(dialog, IDC_COUNT));
    testsupport::PumpFor(100);
    HWND models = GetDlgItem(dialog, IDC_GRID2);

    std::string shown;
    ActOnNext(IsModelDialog, [&](HWND d) {
      shown = ModelShown(d);
      SetDlgItemTextA(d, 25486, "Gama");
      SetDlgItemTextA(d, 1006, "3");
      SetDlgItemTextA(d, 25314, "Poznamka Gama");
      CheckDlgButton(d, 25595, BST_CHECKED);
      PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_OK));
    });
    Key(models, VK_INSERT, testsupport::kCtrl);
    EXPECT_EQ("|0||0|", shown);
    EXPECT_EQ(radiators, Item(dialog, IDC_COUNT));
    {
      const Read after;
      const tobrask::CModel* gama = after.brand.NajdiModel("Gama");
      ASSERT_NE(nullptr, gama);
      EXPECT_EQ(1, gama->Cooling);
      EXPECT_EQ(3, gama->OrderNumber);
      EXPECT_STREQ("Poznamka Gama", gama->Note);
      EXPECT_EQ(0, gama->Pictures.Count);
    }

    // The refill selects the new model (it has no rows: the row note stays);
    // the model above it, Beta, then shows its own row.
    ASSERT_TRUE(BecomesCurrent(dialog, "Gama"));
    Key(models, VK_UP);
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada B1"; }));
    ASSERT_EQ("Poznamka Beta", Item(dialog, IDC_NOTE_MODEL));
    testsupport::PumpFor(100);
    shown.clear();
    ActOnNext(IsModelDialog, [&](HWND d) {
      shown = ModelShown(d);
      SetDlgItemTextA(d, 25486, "Beta kopie");
      SetDlgItemTextA(d, 25314, "Poznamka kopie");
      // What "Při&dat" leaves in the list for a chosen picture.
      SendDlgItemMessageA(d, 1038, CB_ADDSTRING, 0, (LPARAM) "\\Detail\\kopie.jpg");
      PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_OK));
    });
    Menu(dialog, IDC_GRID2, 45993);
    ASSERT_TRUE(WaitFor([&] { return !shown.empty() && !testsupport::FindWindowOfThread(IsModelDialog); }));
    testsupport::PumpFor(100);
    EXPECT_EQ("Beta|2|Poznamka Beta|1|\\beta.jpg", shown);
    EXPECT_EQ(std::to_string(std::stoi(radiators) + 1), Item(dialog, IDC_COUNT));
    {
      const Read after;
      const tobrask::CModel* copy = after.brand.NajdiModel("Beta kopie");
      ASSERT_NE(nullptr, copy);
      EXPECT_EQ(1, copy->Cooling);
      EXPECT_EQ(2, copy->OrderNumber);
      EXPECT_STREQ("Poznamka kopie", copy->Note);
      EXPECT_EQ("\\beta.jpg,\\Detail\\kopie.jpg", Pictures(*copy));
      EXPECT_EQ(betaRows, after.Model("Beta kopie").substr(after.Model("Beta kopie").find(';')));
      EXPECT_EQ(before.Model("Beta"), after.Model("Beta"));
      EXPECT_EQ("\\beta.jpg", Pictures(*after.brand.NajdiModel("Beta")));
      EXPECT_EQ(1, after.brand.NajdiModel("Beta")->Cooling);
    }

    // Deleting the copy takes its radiator from the count at once.
    ASSERT_TRUE(BecomesCurrent(dialog, "Beta kopie"));
    AnswerNextBox(IDYES);
    Key(models, VK_DELETE, testsupport::kCtrl);
    EXPECT_EQ(std::vector<std::string>{"Opravdu chcete odstranit model Beta kopie?"}, TakeBoxes());
    EXPECT_EQ(radiators, Item(dialog, IDC_COUNT));
    EXPECT_EQ(nullptr, Read().brand.NajdiModel("Beta kopie"));
  });
  EXPECT_TRUE(TakeBoxes().empty());
}

// --- Saves that fail: the catalogue folder lies on the small disk.

bool IsBox(HWND w) { return GetDlgItem(w, 0xFFFF) && !GetDlgItem(w, IDC_GRID1) && !GetDlgItem(w, 1072); }

// Answers the next message box with the button and every box that follows
// it at once (within about half a second) with the next buttons, the last
// one repeated; the texts go to g_boxes.
void AnswerBoxes(std::vector<int> buttons, HWND previous = nullptr, int tries = 4000) {
  ActOnNext([previous](HWND w) { return w != previous && IsBox(w); },
            [buttons](HWND box) {
              g_boxes.push_back(testsupport::MessageBoxText(box));
              const std::vector<int> rest(buttons.size() > 1 ? buttons.begin() + 1 : buttons.begin(), buttons.end());
              AnswerBoxes(rest, box, 100);
              PostMessageA(box, WM_COMMAND, buttons.front(), 0);
            },
            tries, nullptr);
}

// The boxes of an action that shows at least `count` of them.
std::vector<std::string> BoxesOf(size_t count) {
  WaitFor([&] { return g_boxes.size() >= count; });
  testsupport::PumpFor(700);
  return TakeBoxes();
}

std::string FullDiskFolder() { return testsupport::SmallDisk() + "Dokumenty\\Rezududa_M\\Telesa\\"; }

std::string RowDate(const std::string& path, const char* row) {
  tobrask::g_FormatKatalogu = 1;
  tobrask::CZnacka brand;
  if (!tobrask::NactiKatalog(path.c_str(), brand, 0) || !brand.NajdiRadu(row)) return "-";
  return brand.NajdiRadu(row)->Date;
}

// The date of the current row, through the row grid's menu; the question is
// answered Yes and the boxes that follow it with OK.
void ChangeRowDate(HWND dialog, const char* date) {
  FillNext(1072, {{1072, date}});
  AnswerBoxes({IDYES, IDOK});
  Menu(dialog, IDC_GRID3, CMD_DATE);
}

// In "jen oblíbené", taking the file's last favourite row out of the
// favourites takes the file out of the file list at once, and the grids
// below it no longer show its items; "vše" brings it back.
TEST(EditChild, RemovingTheLastFavouriteTakesTheFileOutOfTheFavouritesList) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  AnswerNextBox(IDOK);  // the damaged file of the folder, at every reading of the list
  RunEditor(host, [&](HWND dialog) {
    const auto shows = [&](const char* file, const char* model, const char* row) {
      return WaitFor([&] {
        return Item(dialog, IDC_NOTE_FILE) == file && Item(dialog, IDC_NOTE_MODEL) == model &&
               Item(dialog, IDC_NOTE_ROW) == row;
      });
    };
    // The current row as the tests before left it.
    ASSERT_TRUE(WaitFor([&] {
      return Item(dialog, IDC_NOTE_MODEL) == "Poznamka Alfa" && !Item(dialog, IDC_NOTE_ROW).empty();
    }));
    testsupport::PumpFor(100);
    const std::string row = Item(dialog, IDC_NOTE_ROW);
    Menu(dialog, IDC_GRID3, CMD_ADD_FAVOURITE);
    testsupport::PumpFor(100);
    AnswerBoxes({IDOK});
    testsupport::Click(GetDlgItem(dialog, IDC_ONLY_FAVOURITES));
    testsupport::PumpFor(300);
    ASSERT_TRUE(shows("Poznamka souboru", "Poznamka Alfa", row.c_str())) << "the favourite row's file is listed";

    Menu(dialog, IDC_GRID3, CMD_REMOVE_FAVOURITE);
    EXPECT_TRUE(shows("", "", "")) << Item(dialog, IDC_NOTE_FILE) << " | " << Item(dialog, IDC_NOTE_MODEL) << " | "
                                   << Item(dialog, IDC_NOTE_ROW);
    EXPECT_EQ("", Item(dialog, IDC_COUNT));

    AnswerBoxes({IDOK});
    testsupport::Click(GetDlgItem(dialog, IDC_ALL));
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_FILE) == "Poznamka souboru"; }));
    testsupport::PumpFor(300);
    TakeBoxes();
  });
  TakeBoxes();
}

// The own edition on an installation made as the install tree is (its
// company list copied from there): it starts without a box of its own, and
// "Export" of the file writes TelG1.EXP into the transfer folder that a
// fresh installation lacks.
TEST(EditChild, TheOwnEditionStartsAndExportsOnAFreshInstallation) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  host.edition.Druh = EDICE_VLASTNI;
  const std::string transfer = InstallRoot() + "Spolecne\\Rezududa_exp\\Telesa\\TelG1.EXP";
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(transfer.c_str())) << "not a fresh installation";
  AnswerBoxes({IDOK, IDOK});
  RunEditor(host, [&](HWND dialog) {
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_FILE) == "Poznamka souboru"; }));
    testsupport::PumpFor(300);
    const std::vector<std::string> start = TakeBoxes();
    ASSERT_EQ(1u, start.size()) << testing::PrintToString(start);
    EXPECT_NE(std::string::npos, start[0].find("Vadny.M80")) << "only the damaged file is told: " << start[0];
    Menu(dialog, IDC_GRID1, CMD_EXPORT);
    EXPECT_TRUE(WaitFor([&] { return GetFileAttributesA(transfer.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        << testing::PrintToString(g_boxes);
    testsupport::PumpFor(300);
    EXPECT_TRUE(TakeBoxes().empty());
  });
  TakeBoxes();
}

// On a full disk "Ulož jako 70" tells the reason and not that the file was
// saved; an edit whose save failed stays: choosing another file (or a switch
// that reloads the list) tries the save again and then asks as closing does
// (Cancel, or Yes whose save fails, keeps the open file chosen and the
// switches as they were, No drops the edit), and a save once there is
// room again lets the other file open without a question. Closing asks too,
// and Yes (with room again) writes the edit. Each failure leaves the file's
// bytes and no temporary file.
TEST(EditFullDiskChild, AFailedSaveKeepsItsEditUntilSavedOrDropped) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(180000);
  HostProcess();
  const std::string disk = testsupport::SmallDisk();
  ASSERT_FALSE(disk.empty());
  const std::string folder = FullDiskFolder();
  const std::string path = folder + "Edit.M80";
  const std::vector<unsigned char> original = tobrasktest::Bytes(path);
  ASSERT_FALSE(original.empty());
  const std::vector<std::string> kFiles = {"Edit.M80", "Zeta.M80"};
  const std::string kFailed = "Nepodařilo se uložit soubor:\n" + path + "\n";
  const char* const kFull = "Na disku není dost volného místa";
  const char* const kQuestion = "Přejete si změny provedené v katalogu uložit?";
  const std::string oldDate = RowDate(path, "A1");
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  host.edition.Druh = EDICE_VLASTNI;  // the own edition: its file grid offers "Ulož jako"
  std::string filler;
  // The own edition's company list is not installed: told at the start.
  AnswerBoxes({IDOK});
  RunEditor(host, [&](HWND dialog) {
    // A body left at a failed assertion lets the close drop the edit
    // instead of waiting on its question.
    bool ended = false;
    struct Closing {
      const bool& ended;
      ~Closing() {
        if (!ended) AnswerBoxes({IDNO, IDOK});
      }
    } closing{ended};
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; })) << Item(dialog, IDC_NOTE_ROW);
    EXPECT_EQ("Poznamka souboru", Item(dialog, IDC_NOTE_FILE));
    testsupport::PumpFor(100);
    const std::vector<std::string> start = TakeBoxes();
    ASSERT_EQ(1u, start.size()) << testing::PrintToString(start);
    EXPECT_TRUE(StartsWith(start[0], "Vstupni soubor ")) << start[0];
    EXPECT_NE(std::string::npos, start[0].find("CiselnikFirem.txt se nepodarilo otevrit")) << start[0];
    HWND files = GetDlgItem(dialog, IDC_GRID1);
    // The file and the row shown once the worker has loaded a file.
    const auto opened = [&](const char* file, const char* row) {
      return WaitFor([&] { return Item(dialog, IDC_NOTE_FILE) == file && Item(dialog, IDC_NOTE_ROW) == row; });
    };
    filler = testsupport::FillDisk(disk, 0);

    // "Ulož jako 70" from the file grid's menu.
    AnswerBoxes({IDOK});
    const std::vector<std::string> items = Menu(dialog, IDC_GRID1, 46014);
    EXPECT_TRUE(Has(items, "46014=Ulož jako 70")) << testing::PrintToString(items);
    std::vector<std::string> boxes = BoxesOf(1);
    ASSERT_EQ(1u, boxes.size()) << testing::PrintToString(boxes);
    EXPECT_TRUE(StartsWith(boxes[0], "Nepodařilo se uložit soubor:\n" + folder + "Edit.M70\n")) << boxes[0];
    EXPECT_NE(std::string::npos, boxes[0].find(kFull)) << boxes[0];
    EXPECT_EQ(kFiles, testsupport::FilesIn(folder));

    // The row's date, changed on the full disk: the file stays as it was.
    ChangeRowDate(dialog, "24.12.2030");
    boxes = BoxesOf(2);
    ASSERT_EQ(2u, boxes.size()) << testing::PrintToString(boxes);
    EXPECT_EQ("Opravdu změnit datum vybraným řadám?", boxes[0]);
    EXPECT_TRUE(StartsWith(boxes[1], kFailed)) << boxes[1];
    EXPECT_EQ(original, tobrasktest::Bytes(path));
    EXPECT_EQ(kFiles, testsupport::FilesIn(folder));

    // The other file chosen: the save is tried again, then the question.
    // Cancel, and Yes whose save fails again, keep the open file chosen.
    for (const std::vector<int>& answers : {std::vector<int>{IDOK, IDCANCEL}, std::vector<int>{IDOK, IDYES, IDOK}}) {
      AnswerBoxes(answers);
      Key(files, VK_DOWN);
      boxes = BoxesOf(answers.size());
      ASSERT_EQ(answers.size(), boxes.size()) << testing::PrintToString(boxes);
      EXPECT_TRUE(StartsWith(boxes[0], kFailed)) << boxes[0];
      EXPECT_EQ(kQuestion, boxes[1]);
      if (answers.size() > 2) {
        EXPECT_TRUE(StartsWith(boxes[2], kFailed)) << boxes[2];
      }
      testsupport::PumpFor(300);
      EXPECT_EQ("Poznamka souboru", Item(dialog, IDC_NOTE_FILE));
      EXPECT_EQ("Rada A1", Item(dialog, IDC_NOTE_ROW));
      EXPECT_EQ("4", Item(dialog, IDC_COUNT));
      EXPECT_EQ(original, tobrasktest::Bytes(path));
      EXPECT_EQ(kFiles, testsupport::FilesIn(folder));
    }
    // So do the switches that reload the list or change the folder: Cancel
    // leaves them, the open file and its edit as they were.
    const struct {
      int id;
      const char* name;
    } switches[] = {{25473, "P80"}, {25493, "M70"}, {25587, "jen oblíbené"}, {25594, "jen chlazení"},
                    {28718, "Vyhledat"}, {28717, "Odstranit filtr"}};
    for (const auto& control : switches) {
      SCOPED_TRACE(control.name);
      AnswerBoxes({IDOK, IDCANCEL});
      testsupport::Click(GetDlgItem(dialog, control.id));
      boxes = BoxesOf(2);
      ASSERT_EQ(2u, boxes.size()) << testing::PrintToString(boxes);
      EXPECT_EQ(kQuestion, boxes[1]);
      for (int on : {25472, 28720, 25586}) EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, on)) << on;
      EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, 25594));
      EXPECT_EQ("Poznamka souboru", Item(dialog, IDC_NOTE_FILE));
      EXPECT_EQ("Rada A1", Item(dialog, IDC_NOTE_ROW));
      EXPECT_EQ(original, tobrasktest::Bytes(path));
      EXPECT_EQ(kFiles, testsupport::FilesIn(folder));
    }
    // No drops the edit: the other file opens, this one keeps its bytes.
    AnswerBoxes({IDOK, IDNO});
    Key(files, VK_DOWN);
    boxes = BoxesOf(2);
    ASSERT_EQ(2u, boxes.size()) << testing::PrintToString(boxes);
    EXPECT_EQ(kQuestion, boxes[1]);
    EXPECT_TRUE(opened("Soubor Zeta", "Rada Z1")) << Item(dialog, IDC_NOTE_FILE);
    EXPECT_EQ(original, tobrasktest::Bytes(path));
    // Nothing is left unsaved: back to the first file without a box.
    Key(files, VK_UP);
    EXPECT_TRUE(opened("Poznamka souboru", "Rada A1")) << Item(dialog, IDC_NOTE_FILE);
    testsupport::PumpFor(300);
    EXPECT_TRUE(TakeBoxes().empty());

    // Another date fails; with room again the choice of the other file
    // saves it without a question.
    ChangeRowDate(dialog, "25.12.2030");
    EXPECT_EQ(2u, BoxesOf(2).size());
    EXPECT_EQ(oldDate, RowDate(path, "A1"));
    DeleteFileA(filler.c_str());
    Key(files, VK_DOWN);
    EXPECT_TRUE(opened("Soubor Zeta", "Rada Z1")) << Item(dialog, IDC_NOTE_FILE);
    testsupport::PumpFor(300);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ("25.12.2030", RowDate(path, "A1"));
    EXPECT_EQ(kFiles, testsupport::FilesIn(folder));

    // A third date fails; with room again, Storno (posted when the body
    // ends) asks, and Yes saves.
    Key(files, VK_UP);
    EXPECT_TRUE(opened("Poznamka souboru", "Rada A1")) << Item(dialog, IDC_NOTE_FILE);
    testsupport::PumpFor(100);
    filler = testsupport::FillDisk(disk, 0);
    ChangeRowDate(dialog, "26.12.2030");
    EXPECT_EQ(2u, BoxesOf(2).size());
    EXPECT_EQ("25.12.2030", RowDate(path, "A1"));
    DeleteFileA(filler.c_str());
    AnswerBoxes({IDYES});
    ended = true;
  });
  DeleteFileA(filler.c_str());
  const std::vector<std::string> boxes = TakeBoxes();
  EXPECT_EQ(std::vector<std::string>{kQuestion}, boxes);
  EXPECT_EQ("26.12.2030", RowDate(path, "A1"));
  EXPECT_EQ(kFiles, testsupport::FilesIn(folder));
}

// --- Declined edits: a host of its own, whose folder holds two files.

bool IsLevelDialog(HWND w, int button) {
  return GetDlgItem(w, 25488) && GetDlgItem(w, button) && !GetDlgItem(w, IDC_GRID1);
}
const int kModels = 25480, kRows = 25490, kRadiators = 25491;  // a button only that level dialog has

// The column id of the open cell in a level dialog's grid (-1: none open),
// read from the library's grid object that the window's property names.
int EditColumnId(HWND gridWindow) {
  const CGrid* grid = static_cast<const CGrid*>(CWnd::FromHandlePermanent(gridWindow));
  if (!grid || !grid->m_bEditing) return -1;
  if (grid->m_nActiveView < 0 || grid->m_nActiveView >= grid->m_Views.Count) return -1;
  const CGridView* view = grid->m_Views[grid->m_nActiveView];
  if (!view || grid->m_nEditColumn < 0 || grid->m_nEditColumn >= view->columns.Count) return -1;
  return view->columns[grid->m_nEditColumn]->id;
}

// Types the text into the column of the current row, reached with Tab, and
// leaves the cell with Tab (which stores it); false when the column was not
// reached.
bool TypeInto(HWND level, int column, const char* text) {
  HWND grid = GetDlgItem(level, 25488);
  SetForegroundWindow(level);
  SetFocus(grid);
  testsupport::PumpMessages();
  for (int i = 0; i < 40 && EditColumnId(grid) != column && GetFocus() == grid; i++) testsupport::PressKey(VK_TAB);
  if (EditColumnId(grid) != column) return false;
  testsupport::TypeText(grid, text);
  testsupport::PressKey(VK_TAB);
  return true;
}

// Opens the level dialog of the editor's grid ("Rozšířený seznam") and runs
// the body in it; false when it did not open and close.
bool InLevelDialog(HWND editor, int grid, int button, const std::function<void(HWND)>& body) {
  bool done = false;
  ActOnNext([button](HWND w) { return IsLevelDialog(w, button); },
            [&](HWND level) {
              ReleaseModifiers();
              testsupport::ScreenshotOnFailure shot(level, "editdialog_level");
              body(level);
              done = true;
            });
  Menu(editor, grid, 45996);
  return WaitFor([&] { return done && !testsupport::FindWindowOfThread([button](HWND w) {
    return IsLevelDialog(w, button);
  }); });
}

// Storno in the level dialog, the save question answered with the button;
// the question's text.
std::string StornoAnswering(HWND level, int button) {
  auto text = std::make_shared<std::string>();
  ActOnNext([level](HWND w) { return w != level && IsBox(w); },
            [text, button](HWND box) {
              *text = testsupport::MessageBoxText(box);
              PostMessageA(box, WM_COMMAND, button, 0);
            });
  testsupport::Click(GetDlgItem(level, IDCANCEL));
  WaitFor([&] { return !text->empty(); });
  return *text;
}

const char* const kSaveQuestion = "Přejete si změny provedené v katalogu uložit?";

// What a declined edit could reach: the brand's name, the first model's name,
// its first row's n and that row's first radiator's price, as the file holds
// them.
std::string DeclinableValues() {
  const Read file;
  if (!file.ok || file.brand.Models.Count < 1) return "unreadable";
  const tobrask::CModel* alfa = file.brand.Models.Array[0];
  if (alfa->Rows.Count < 1 || alfa->Rows.Array[0]->Radiators.Count < 1) return "no radiator";
  const tobrask::CRada* a1 = alfa->Rows.Array[0];
  char text[200];
  snprintf(text, sizeof text, "%s|%s|n=%g|%.2f", file.brand.BrandName, alfa->Name, a1->n, a1->Radiators.Array[0]->Price);
  return text;
}

// "Řady" → "Rozšířený seznam", n 1,5, Tab, Storno, "Ne": the file is
// unchanged, and neither an untouched OK of every level dialog nor a later
// save, nor one after reopening the catalogue, writes the declined value.
// So for a price (1 000 → 1), a model's name and the file dialog's brand.
// "Ano" saves. (Before, "Ne" left the values in the open catalogue and the
// next save wrote them.)
TEST(EditDeclineChild, ADeclinedEditNeverReachesTheFile) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(120000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  const std::string kOriginal = "Edit|Alfa|n=1.3|1000.00";
  ASSERT_EQ(kOriginal, DeclinableValues());
  const std::vector<unsigned char> original = tobrasktest::Bytes(CataloguePath());
  RunEditor(host, [&](HWND dialog) {
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; })) << Item(dialog, IDC_NOTE_ROW);
    testsupport::PumpFor(200);
    struct Declined {
      const char* what;
      int grid, button, column;
      const char* typed;
    };
    for (const Declined& d : {Declined{"n", IDC_GRID3, kRows, 11, "1,5"},
                              Declined{"price", IDC_GRID4, kRadiators, 12, "1"},
                              Declined{"model name", IDC_GRID2, kModels, 3, "Zmeneny"}}) {
      SCOPED_TRACE(d.what);
      bool typed = false;
      std::string question;
      ASSERT_TRUE(InLevelDialog(dialog, d.grid, d.button, [&](HWND level) {
        typed = TypeInto(level, d.column, d.typed);
        question = StornoAnswering(level, IDNO);
      }));
      EXPECT_TRUE(typed);
      EXPECT_EQ(kSaveQuestion, question);
      EXPECT_EQ(original, tobrasktest::Bytes(CataloguePath()));
      testsupport::PumpFor(300);
    }
    // The file dialog ("Otevřít" on the file grid) left with Storno.
    ActOnNext([](HWND w) { return GetDlgItem(w, 25478) && GetDlgItem(w, 25479) && !GetDlgItem(w, IDC_GRID1); },
              [](HWND file) {
                SetDlgItemTextA(file, 25478, "Jina znacka");
                PostMessageA(file, WM_COMMAND, IDCANCEL, 0);
              });
    Menu(dialog, IDC_GRID1, 45991);
    testsupport::PumpFor(300);
    EXPECT_EQ(original, tobrasktest::Bytes(CataloguePath()));

    // An untouched OK of every level dialog writes nothing.
    for (const auto& level : {std::make_pair(IDC_GRID2, kModels), std::make_pair(IDC_GRID3, kRows),
                              std::make_pair(IDC_GRID4, kRadiators)}) {
      ASSERT_TRUE(InLevelDialog(dialog, level.first, level.second, [](HWND w) {
        testsupport::Click(GetDlgItem(w, IDC_OK));
      }));
      testsupport::PumpFor(300);
    }
    EXPECT_EQ(original, tobrasktest::Bytes(CataloguePath()));

    // "Ano" saves the whole file: with its own edit, and nothing declined.
    std::string question;
    ASSERT_TRUE(InLevelDialog(dialog, IDC_GRID3, kRows, [&](HWND level) {
      ASSERT_TRUE(TypeInto(level, 11, "1,6"));
      question = StornoAnswering(level, IDYES);
    }));
    EXPECT_EQ(kSaveQuestion, question);
    EXPECT_EQ("Edit|Alfa|n=1.6|1000.00", DeclinableValues());
    testsupport::PumpFor(300);
  });
  // The catalogue reopened: a save there (a row's date) writes nothing declined.
  RunEditor(host, [&](HWND dialog) {
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; }));
    testsupport::PumpFor(200);
    ChangeRowDate(dialog, "24.12.2030");
    EXPECT_TRUE(WaitFor([&] { return RowDate(CataloguePath(), "A1") == "24.12.2030"; }));
    testsupport::PumpFor(300);
    TakeBoxes();
  });
  EXPECT_EQ("Edit|Alfa|n=1.6|1000.00", DeclinableValues());
}

// "Vyhledat" reads every file of the list to filter it; "Počet těles v
// souboru" then shows the count of the file shown, not that of the last file
// read (the folder's other file, Zeta, has one radiator).
TEST(EditDeclineChild, TheSearchShowsTheCountOfTheFileShown) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  testsupport::ModalWatchdog watchdog(60000);
  HostProcess();
  Host host;
  ASSERT_NE(nullptr, host.edituj);
  const std::string count = std::to_string(Read().brand.PocetTeles());
  ASSERT_NE("1", count);
  RunEditor(host, [&](HWND dialog) {
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_FILE) == "Poznamka souboru"; }));
    ASSERT_TRUE(WaitFor([&] { return Item(dialog, IDC_COUNT) == count; })) << Item(dialog, IDC_COUNT);
    const int kHeight = 25558, kSearch = 28718;
    SetDlgItemTextA(dialog, kHeight, "600");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSearch, BN_CLICKED), (LPARAM)GetDlgItem(dialog, kSearch));
    EXPECT_TRUE(WaitFor([&] { return Item(dialog, IDC_NOTE_ROW) == "Rada A1"; })) << Item(dialog, IDC_NOTE_ROW);
    testsupport::PumpFor(1000);
    EXPECT_EQ("Poznamka souboru", Item(dialog, IDC_NOTE_FILE));
    EXPECT_EQ(count, Item(dialog, IDC_COUNT));
    EXPECT_TRUE(TakeBoxes().empty());
  });
}

// --- The test side: builds the installation and runs the host copy.

TEST(TobraskEditDialog, RunsInAHost) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("editdialog_install", kCompany);
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), install.LibraryPath().c_str(), FALSE));
  const std::string documents = tobrasktest::InstallHelpAndDocuments(install, kCompanyKey);
  ASSERT_FALSE(documents.empty());
  const std::string folder = documents + "\\Rezududa_M\\Telesa";
  ASSERT_TRUE(tobrasktest::MakeFolders(folder));
  ASSERT_TRUE(CopyFileA(testsupport::FixturePath("edit_katalog.M80").c_str(), (folder + "\\Edit.M80").c_str(), FALSE));
  // A file too short for its header.
  ASSERT_TRUE(tobrasktest::Write(folder + "\\Vadny.M80", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kSettings + "Katalog", "Ext", "M80"));
  // The own edition's company list, as the install tree holds it.
  std::string companies = tobrasktest::WindowsPath(LIBRARY_PATH);
  companies = companies.substr(0, companies.rfind('\\') + 1) + "CiselnikFirem.txt";
  ASSERT_TRUE(CopyFileA(companies.c_str(), (install.common + "CiselnikFirem.txt").c_str(), FALSE)) << companies;

  const std::string program = tobrasktest::CopySelf(install, "editdialog_host.exe");
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "EditChild.*", kChildVariable, "1"));
}

TEST(TobraskEditDialog, DeclinedEditsInAHost) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("editdialog_declined", kCompany);
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), install.LibraryPath().c_str(), FALSE));
  const std::string documents = tobrasktest::InstallHelpAndDocuments(install, kCompanyKey);
  ASSERT_FALSE(documents.empty());
  const std::string folder = documents + "\\Rezududa_M\\Telesa";
  ASSERT_TRUE(tobrasktest::MakeFolders(folder));
  ASSERT_TRUE(CopyFileA(testsupport::FixturePath("edit_katalog.M80").c_str(), (folder + "\\Edit.M80").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(testsupport::FixturePath("edit_zeta.M80").c_str(), (folder + "\\Zeta.M80").c_str(), FALSE));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kSettings + "Katalog", "Ext", "M80"));
  const std::string program = tobrasktest::CopySelf(install, "editdialog_declined.exe");
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(0u, testsupport::RunTestProgram(program, "EditDeclineChild.*", kChildVariable, "1"));
}

TEST(TobraskEditDialog, FailedSavesInAHost) {
  if (IsChild()) GTEST_SKIP();
  const std::string disk = testsupport::SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("editdialog_fulldisk", kCompany);
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), install.LibraryPath().c_str(), FALSE));
  ASSERT_FALSE(tobrasktest::InstallHelpAndDocuments(install, kCompanyKey).empty());
  // The user's catalogue folder on the small disk, with two files.
  const std::string folder = FullDiskFolder();
  ASSERT_TRUE(tobrasktest::MakeFolders(folder.substr(0, folder.size() - 1)));
  ASSERT_TRUE(CopyFileA(testsupport::FixturePath("edit_katalog.M80").c_str(), (folder + "Edit.M80").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(testsupport::FixturePath("edit_zeta.M80").c_str(), (folder + "Zeta.M80").c_str(), FALSE));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kCompanyKey + "\\Path", "DOCUMENTS", disk + "Dokumenty"));
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, kSettings + "Katalog", "Ext", "M80"));
  const std::string program = tobrasktest::CopySelf(install, "editdialog_fulldisk.exe");
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(0u, testsupport::RunTestProgram(program, "EditFullDiskChild.*", kChildVariable, "1"));
  for (const std::string& name : testsupport::FilesIn(folder)) DeleteFileA((folder + name).c_str());
}

}  // namespace
