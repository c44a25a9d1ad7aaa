// The operating-groups page in a minimal job window, on a fixture job built
// with the data model: new groups, editing temperatures and factors (with
// the factor question and the factor dialogs), the number check, the ticks,
// the totals and currency, duplicating and deleting groups, the context
// menu and the help topic. Expected values are worked from the page's rules
// by hand, not read back from the page's own code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogyResource.h"
#include "Program.h"
#include "ProvSkupResource.h"
#include "fptraps.h"
#include "mdidialogholder.h"
#include "numbertexts.h"
#include "pagehost.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

std::vector<std::string> g_help;

HWND WINAPI RecordHelp(HWND, const char* path, UINT, DWORD_PTR) {
  g_help.push_back(path);
  return nullptr;
}

class GroupsPage : public ::testing::Test {
protected:
  void SetUp() override { EmptyJob(); }
  void TearDown() override {
    ForgetWaits();
    host.Close();
    watchdog.reset();
    EmptyJob();
  }

  // Opens the page on the job; when it is open already (the next case of a
  // table), refills it as the job window does.
  void Open() {
    // Each case gets its own bound on modal loops.
    watchdog.reset();
    watchdog.reset(new ModalWatchdog);
    if (host.page && host.page->m_pGrid) {
      page().UpdateContents();
      ::SetFocus(grid().m_hWnd);
      PumpMessages();
      return;
    }
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.m_hWnd);
  }
  // A new job for the next case: the grid lets go of the old groups first.
  void NewJob() {
    if (host.page && host.page->m_pGrid) {
      grid().EndEditWithoutStoring();
      grid().DeleteAllItems();
    }
    EmptyJob();
  }

  CPage_ProvSkup& page() { return *host.page; }
  CGrid& grid() { return *host.page->m_pGrid; }

  int Row(CProvozniSkupina* group) {
    int row = -1;
    EXPECT_TRUE(grid().FindItem(group, &row));
    return row;
  }
  CProvozniSkupina* GroupAt(int row) {
    void* data = nullptr;
    EXPECT_TRUE(grid().GetItemData(row, &data));
    return static_cast<CProvozniSkupina*>(data);
  }
  std::string Cell(int row, int column) {
    structGridNotify record;
    char text[GRID_TEXT_SIZE];
    grid().ReadCellText(record, row, grid().FindRegisteredColumn(column), text);
    return text;
  }
  std::string Label(int id) { return GetItemText(page().m_hWnd, id); }

  // Opens the cell's edit and replaces its text by typing.
  void TypeOnly(int row, int column, const std::string& text) {
    ::SetFocus(grid().m_hWnd);
    ASSERT_TRUE(grid().SetEditField(row, column, TRUE));
    PumpMessages();
    if (text.empty()) PostKey(grid().m_hWnd, VK_DELETE);
    for (char c : text) {
      ::PostMessageA(grid().m_hWnd, WM_CHAR, (BYTE)c, 1);
      PumpMessages();
    }
  }
  // Types into the cell and leaves it with Tab, which checks and stores it;
  // waits until the edit has moved on.
  void TypeInto(int row, int column, const std::string& text) {
    TypeOnly(row, column, text);
    const int editRow = grid().m_nEditRow, editColumn = grid().m_nEditColumn;
    PostKey(grid().m_hWnd, VK_TAB);
    EXPECT_TRUE(PumpUntil([&] {
      return !grid().m_bEditing || grid().m_nEditRow != editRow || grid().m_nEditColumn != editColumn;
    }, 20000)) << "the edit stayed in its cell";
  }
  void Key(UINT vk, UINT modifiers) {
    ::SetFocus(grid().m_hWnd);
    PostKey(grid().m_hWnd, vk, modifiers);
  }

  CPageHost host;
  std::unique_ptr<ModalWatchdog> watchdog;
  ScreenshotOnFailure shot{nullptr, "groups_page"};
};

std::vector<int> Numbers() {
  std::vector<int> numbers;
  for (int s = 0; s < Job().m_Skupiny.Count; s++) numbers.push_back(Job().m_Skupiny.Array[s]->m_Cislo);
  return numbers;
}

}  // namespace

// --- New groups

TEST_F(GroupsPage, CtrlInsAddsGroupsWithTheSmallestFreeNumberAndDefaults) {
  Open();
  MessageBoxRecorder boxes;
  for (int i = 0; i < 3; i++) Key(VK_INSERT, kCtrl);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Numbers());
  ASSERT_EQ(3, grid().GetItemCount());
  EXPECT_EQ(Job().m_Skupiny.Array[2], page().m_pSelected) << "the new group is the selected row";
  EXPECT_EQ(1, Job().m_Zmeneno);
  const struct { int column; const char* text; } cells[] = {
      {PS_CISLO, "3"},     {PS_INDEX, "0"},     {PS_POPIS, ""},     {PS_TI, "20,0"},  {PS_TW1, "75,0"},
      {PS_DT, "15,0"},     {PS_TW2, "60,0"},    {PS_FI0, "1,00"},   {PS_FIX, "1,00"}, {PS_FIP, "1,00"},
      {PS_HPAR, "900"},    {PS_QC, "0"},
  };
  for (const auto& c : cells) EXPECT_EQ(c.text, Cell(2, c.column)) << "column " << c.column;
  EXPECT_NEAR(0.9, Job().m_Skupiny.Array[2]->m_Hpar, 1e-12);

  // Deleting group 2 frees its number for the next new group.
  boxes.Answer(IDYES);
  grid().SetItemState(1, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  Key(VK_DELETE, kCtrl);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Opravdu odstranit Provozní skupinu 2 ?", boxes.Boxes()[0].text);
  EXPECT_EQ((std::vector<int>{1, 3}), Numbers());
  Key(VK_INSERT, kCtrl);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Numbers());
  EXPECT_EQ(2, GroupAt(1)->m_Cislo) << "the new group sits at its sorted place";
}

// --- Temperatures

TEST_F(GroupsPage, FlowTemperatureAndDropGoToTheGroupsRadiatorsOnly) {
  CProvozniSkupina* g1 = AddGroup(1);
  CProvozniSkupina* g2 = AddGroup(2);
  g1->m_tw1 = NENASTAVENO;
  CTeleso* own[] = {AddRadiator(AddRoom(g1, "101")), AddRadiator(AddRoom(g1, "102"))};
  CTeleso* other = AddRadiator(AddRoom(g2, "201"));
  other->m_tw1 = 55.0;
  other->m_dt = 5.0;
  Open();
  const int row = Row(g1);
  EXPECT_EQ("", Cell(row, PS_TW1));
  EXPECT_EQ("", Cell(row, PS_TW2)) << "tw2 needs tw1 and the drop";

  TypeInto(row, PS_TW1, "80");
  TypeInto(row, PS_DT, "20");
  EXPECT_EQ("60,0", Cell(row, PS_TW2));
  EXPECT_EQ(60.0, g1->m_tw2);
  for (CTeleso* radiator : own) {
    EXPECT_EQ(80.0, radiator->m_tw1);
    EXPECT_EQ(20.0, radiator->m_dt);
  }
  EXPECT_EQ(55.0, other->m_tw1);
  EXPECT_EQ(5.0, other->m_dt);

  // An emptied cell leaves the stored value.
  TypeInto(row, PS_TW1, "");
  EXPECT_EQ(80.0, g1->m_tw1);
  // The parapet height is registered but not in the default sheet: the designer adds it.
  ASSERT_TRUE(grid().AddViewColumn(0, PS_HPAR, 5));
  grid().RecalcLayout();
  grid().Refresh();
  EXPECT_EQ("900", Cell(row, PS_HPAR)) << "0.9 m";
  TypeInto(row, PS_HPAR, "");
  EXPECT_NEAR(0.9, g1->m_Hpar, 1e-12);
  TypeInto(row, PS_HPAR, "850");
  EXPECT_NEAR(0.85, g1->m_Hpar, 1e-12) << "held in metres, entered in millimetres";
  EXPECT_EQ("850", Cell(row, PS_HPAR));
}

// A number too near to zero to read (subnormal, or one that underflows to
// 0) is refused with the factor's range, never taken as 0, under the
// program's traps: the group keeps its value.
TEST_F(GroupsPage, NumbersOutOfTheReadableRangeAreRefused) {
  FpTrapyVBloku traps;
  CProvozniSkupina* g1 = AddGroup(1);
  g1->m_fi0 = 1.1;
  Open();
  for (const std::string& typed : TypeableNumberTextsOutOfRange()) {
    SCOPED_TRACE(typed.substr(0, 12) + "... " + std::to_string(typed.size()));
    watchdog.reset(new ModalWatchdog);
    MessageBoxRecorder boxes;
    TypeOnly(Row(g1), PS_FI0, typed);
    PostKey(grid().m_hWnd, VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return !boxes.Boxes().empty(); }, 20000));
    PumpMessages();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Opravný součinitel smí být od 0,01 do 10.", boxes.Boxes()[0].text);
  }
  EXPECT_EQ(1.1, g1->m_fi0);
}

// Every typed number has its range: a value beyond it, or one too large to
// read, is refused with a box that names the range; the group, the job's
// changed mark and the edit's cell stay as they were (before, 40 nines made
// tw1 1e40, and tw1 0 left tw2 at -15 without a word). Values at the bounds
// are taken.
TEST_F(GroupsPage, TypedNumbersOutOfRangeAreRefusedNamingTheRange) {
  CProvozniSkupina* g1 = AddGroup(1);
  g1->m_ti = 20;
  g1->m_tw1 = 70;
  g1->m_dt = 15;
  g1->m_tw2 = 55;
  g1->m_fi0 = 1.1;
  Open();
  ASSERT_TRUE(grid().AddViewColumn(0, PS_HPAR, 5));
  grid().RecalcLayout();
  const double hpar = g1->m_Hpar;
  const std::string huge(400, '9'), minusHuge = "-" + huge, nines(40, '9');
  const std::string ti = "Teplota ti smí být od 0 do 40 °C.", tw1 = "Teplota tw1 smí být od 0 do 150 °C.",
                    tw2 = "Teplota tw2 smí být od 0 do 150 °C.", dt = "Teplotní spád smí být od 0 do 150 K.",
                    height = "Výška smí být od 0 do 10 000 mm.",
                    number = "Číslo provozní skupiny smí být od 0 do 9 999.",
                    factor = "Opravný součinitel smí být od 0,01 do 10.";
  const std::string e300 = "1" + std::string(300, '0');
  // Closer to zero than any quantity: two such temperatures would give a
  // difference too small for the traps.
  const std::string tiny = "0," + std::string(30, '0') + "1";
  const struct {
    int column;
    std::string typed, box;
  } cases[] = {{PS_CISLO, "99999999999", number}, {PS_CISLO, "10000", number}, {PS_CISLO, "-1", number},
               {PS_TI, huge, ti},                   {PS_TI, "40,1", ti},
               {PS_TI, "-1", ti},                   {PS_TW1, minusHuge, tw1}, {PS_TW1, nines, tw1},
               {PS_TW1, "150,5", tw1},              {PS_TW1, "10", tw2},      {PS_TW1, "0", tw2},
               {PS_DT, huge, dt},                   {PS_DT, "-5", dt},        {PS_DT, "71", tw2},
               {PS_FI0, huge, factor},              {PS_FI0, e300, factor},   {PS_FI0, nines, factor},
               {PS_FIX, e300, factor},              {PS_FIX, "10,01", factor}, {PS_FIP, "0,009", factor},
               {PS_FIP, "0", factor},               {PS_FIP, "-1", factor},
               {PS_TI, tiny, ti},                   {PS_TW1, tiny, tw1},      {PS_DT, tiny, dt},
               {PS_HPAR, "3000000000", height}, {PS_HPAR, "10001", height}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " \"" + c.typed.substr(0, 12) + "\"");
    // Hundreds of keys a case: the watchdog watches one case, not the sum.
    watchdog.reset(new ModalWatchdog);
    Job().m_Zmeneno = 0;
    MessageBoxRecorder boxes;
    const int row = Row(g1), column = grid().ActiveView()->FindColumn(c.column);
    TypeOnly(row, c.column, c.typed);
    PostKey(grid().m_hWnd, VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return !boxes.Boxes().empty(); }, 20000));
    PumpMessages();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
    EXPECT_EQ(0, Job().m_Zmeneno);
    // The refused cell stays open for the correction.
    EXPECT_TRUE(grid().m_bEditing);
    EXPECT_EQ(row, grid().m_nEditRow);
    EXPECT_EQ(column, grid().m_nEditColumn);
    PostKey(grid().m_hWnd, VK_ESCAPE);
    PumpMessages();
  }
  EXPECT_EQ(1, g1->m_Cislo);
  EXPECT_EQ(20.0, g1->m_ti);
  EXPECT_EQ(70.0, g1->m_tw1);
  EXPECT_EQ(15.0, g1->m_dt);
  EXPECT_EQ(55.0, g1->m_tw2);
  EXPECT_EQ(1.1, g1->m_fi0);
  EXPECT_EQ(hpar, g1->m_Hpar);
  // The bounds are taken.
  MessageBoxRecorder boxes;
  TypeInto(Row(g1), PS_TI, "40");
  TypeInto(Row(g1), PS_DT, "0");
  TypeInto(Row(g1), PS_TW1, "150");
  TypeInto(Row(g1), PS_DT, "150");
  TypeInto(Row(g1), PS_HPAR, "10000");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(40.0, g1->m_ti);
  EXPECT_EQ(150.0, g1->m_tw1);
  EXPECT_EQ(150.0, g1->m_dt);
  EXPECT_EQ(0.0, g1->m_tw2);
  EXPECT_EQ(10.0, g1->m_Hpar);
}

// The sum of the group's outputs is shown as summed, or empty where no int
// holds it: never as an int's limit.
TEST_F(GroupsPage, OutputSumBeyondAnIntShowsEmpty) {
  CProvozniSkupina* g1 = AddGroup(1);
  for (int i = 0; i < 3; i++) AddRoom(g1, std::to_string(101 + i).c_str())->m_Q = 1e9;
  Open();
  EXPECT_EQ("", Cell(Row(g1), PS_QC));
}

// --- Factors

// A new job's first group is its only one: ticked at once, without a refill;
// a second new group is not ticked.
TEST_F(GroupsPage, ANewOnlyGroupIsTickedAtOnce) {
  Open();
  ::SendMessageA(page().m_hWnd, WM_COMMAND, ID_SEZNAM_NOVY, 0);
  ASSERT_EQ(1, Job().m_Skupiny.Count);
  CProvozniSkupina* first = Job().m_Skupiny.Array[0];
  EXPECT_TRUE(first->JeVybrana());
  EXPECT_EQ("Ano", Cell(0, PS_VYBRANA));
  ::SendMessageA(page().m_hWnd, WM_COMMAND, ID_SEZNAM_NOVY, 0);
  ASSERT_EQ(2, Job().m_Skupiny.Count);
  EXPECT_TRUE(first->JeVybrana());
  EXPECT_FALSE(Job().m_Skupiny.Array[1]->JeVybrana());
}

TEST_F(GroupsPage, FactorChangeAsksWhereTheNewValueGoes) {
  // choice: the radio clicked (0 none: the default), -1 Esc.
  const struct { int radio; std::vector<double> after; } cases[] = {
      {0, {0.9, 0.95, 0.9}},
      {IDC_VOLBA1, {0.9, 0.95, 0.9}},
      {IDC_VOLBA2, {0.9, 0.9, 0.9}},
      {IDC_VOLBA3, {1.0, 0.95, 1.0}},
      {-1, {1.0, 0.95, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("radio " + std::to_string(c.radio));
    NewJob();
    CProvozniSkupina* g1 = AddGroup(1);
    CMistnost* room = AddRoom(g1, "101");
    CTeleso* radiators[] = {AddRadiator(room, 1.0), AddRadiator(room, 0.95), AddRadiator(AddRoom(g1, "102"), 1.0)};
    CTeleso* other = AddRadiator(AddRoom(AddGroup(2), "201"), 1.0);
    Open();
    std::vector<std::string> texts;
    WhenShown("Dotaz", [&](HWND dialog) {
      texts.push_back(GetItemText(dialog, IDC_VOLBA1));
      if (c.radio < 0) {
        PostKey(::GetDlgItem(dialog, IDOK), VK_ESCAPE);
        return;
      }
      if (c.radio) ::SendMessageA(::GetDlgItem(dialog, c.radio), BM_CLICK, 0, 0);
      Click(::GetDlgItem(dialog, IDOK));
    });
    TypeInto(Row(g1), PS_FI0, "0,9");
    ASSERT_EQ(1u, texts.size()) << "the question came once";
    EXPECT_EQ(0.9, g1->m_fi0) << "the group takes the value whatever the answer";
    for (int i = 0; i < 3; i++) EXPECT_EQ(c.after[i], radiators[i]->m_fi0) << "radiator " << i;
    EXPECT_EQ(1.0, other->m_fi0) << "another group's radiator";
  }
}

// An emptied factor stores the neutral factor; the range's bounds are taken
// as typed (0 and below are refused with the range, see above).
TEST_F(GroupsPage, EmptiedFactorStoresTheNeutralFactorAndTheBoundsAreTaken) {
  CProvozniSkupina* g1 = AddGroup(1);
  Open();
  const struct {
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {{"", 1.0, "1,00"}, {"0,01", 0.01, "0,01"}, {"10", 10.0, "10,00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    g1->m_fix = 0.9;
    int questions = 0;
    WhenShown("Dotaz", [&](HWND question) {
      ++questions;
      PostKey(::GetDlgItem(question, IDOK), VK_ESCAPE);
    });
    MessageBoxRecorder boxes;
    TypeInto(Row(g1), PS_FIX, c.typed);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(c.stored, g1->m_fix);
    EXPECT_EQ(c.shown, Cell(Row(g1), PS_FIX));
    EXPECT_EQ(1, questions);
  }
  g1->m_fip = -1.0;
  EXPECT_EQ("1,00", Cell(Row(g1), PS_FIP)) << "a stored factor of 0 or less shows as 1,00";
}

TEST_F(GroupsPage, F4OpensTheColumnsDialogAndAPictureStoresItsValue) {
  const struct {
    int column;
    const char* caption;
    int picture;
    double value;
    bool asks;
  } cases[] = {
      {PS_FI0, "Opravný součinitel na zákryt tělesa", IDC_FI0_OBR_SKRIN, 0.87, true},
      {PS_FI0, "Opravný součinitel na zákryt tělesa", IDC_FI0_OBR_VOLNE, 1.00, false},
      {PS_FIX, "Opravný součinitel na připojení tělesa", IDC_FIX_OBR4, 0.78, true},
      {PS_FIP, "Opravný součinitel na umístění tělesa ve vytápěném prostoru", IDC_FIP_PROTI_OKNU, 0.90, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    NewJob();
    CProvozniSkupina* g1 = AddGroup(1);
    CTeleso* radiator = AddRadiator(AddRoom(g1, "101"));
    Open();
    bool opened = false, asked = false;
    WhenShown(c.caption, [&](HWND dialog) {
      opened = true;
      if (c.asks) WhenShown("Dotaz", [&](HWND question) {
        asked = true;
        Click(::GetDlgItem(question, IDOK));
      });
      Click(::GetDlgItem(dialog, c.picture));
    });
    ::SetFocus(grid().m_hWnd);
    ASSERT_TRUE(grid().SetEditField(Row(g1), c.column, TRUE));
    PumpMessages();
    PostKey(grid().m_hWnd, VK_F4);
    double& stored = c.column == PS_FI0 ? g1->m_fi0 : c.column == PS_FIX ? g1->m_fix : g1->m_fip;
    EXPECT_TRUE(PumpUntil([&] { return opened && stored == c.value && asked == c.asks; }, 20000));
    EXPECT_TRUE(opened);
    EXPECT_EQ(c.asks, asked);
    double& own = c.column == PS_FI0 ? radiator->m_fi0 : c.column == PS_FIX ? radiator->m_fix : radiator->m_fip;
    EXPECT_EQ(c.value, stored);
    EXPECT_EQ(c.value, own) << "choice 0: the radiator had the old value";
    EXPECT_FALSE(grid().m_bEditModified) << "the value was stored at once";
  }
}

// --- Numbers and sorting

TEST_F(GroupsPage, ATakenNumberKeepsTheEditAnotherLetterIsAccepted) {
  CProvozniSkupina* g1 = AddGroup(1);
  CProvozniSkupina* g2 = AddGroup(2);
  CProvozniSkupina* g3 = AddGroup(3, 'a');
  Open();
  MessageBoxRecorder boxes;
  TypeOnly(Row(g2), PS_CISLO, "1");
  PostKey(grid().m_hWnd, VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return !boxes.Boxes().empty(); }));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Toto číslo Provozní skupiny už je použito. Zadejte jiné.", boxes.Boxes()[0].text);
  EXPECT_TRUE(grid().m_bEditing) << "the cell keeps the edit";
  EXPECT_EQ(2, g2->m_Cislo);
  PostKey(grid().m_hWnd, VK_ESCAPE);

  TypeInto(Row(g3), PS_CISLO, "1");
  EXPECT_EQ(1u, boxes.Boxes().size());
  PostKey(grid().m_hWnd, VK_ESCAPE);
  EXPECT_EQ(g1, GroupAt(0));

  TypeInto(Row(g2), PS_CISLO, "");
  EXPECT_EQ(2, g2->m_Cislo) << "an emptied number stays";
}

// A taken number is refused with the box by every key that would store it,
// Enter as Tab (before, Enter stored it without a word, and Shift+Tab and
// Down stored it too). The cell keeps the typed number, selected; trying
// again brings no second box; Escape brings the group's own number back.
TEST_F(GroupsPage, ATakenNumberIsRefusedByEveryKeyThatWouldStoreIt) {
  const struct {
    UINT key, modifiers;
    const char* name;
  } keys[] = {{VK_RETURN, 0, "Enter"}, {VK_TAB, 0, "Tab"}, {VK_TAB, kShift, "Shift+Tab"}, {VK_DOWN, 0, "Down"}};
  CProvozniSkupina* g1 = AddGroup(1);
  CProvozniSkupina* g2 = AddGroup(2);
  AddGroup(3);
  Open();
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    MessageBoxRecorder boxes;
    TypeOnly(Row(g2), PS_CISLO, "1");
    Key(k.key, k.modifiers);
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Boxes().empty(); }, 5000));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Toto číslo Provozní skupiny už je použito. Zadejte jiné.", boxes.Boxes()[0].text);
    EXPECT_EQ(2, g2->m_Cislo);
    EXPECT_TRUE(grid().m_bEditing) << "the cell keeps the edit";
    EXPECT_EQ(Row(g2), grid().m_nEditRow);
    EXPECT_EQ(grid().ActiveView()->FindColumn(PS_CISLO), grid().m_nEditColumn);
    EXPECT_EQ("1", std::string(grid().m_szEdit));
    EXPECT_EQ(1, std::max(grid().m_nSelStart, grid().m_nCaret) - std::min(grid().m_nSelStart, grid().m_nCaret))
        << "the typed number selected";
    Key(k.key, k.modifiers);
    PumpMessages();
    EXPECT_EQ(1u, boxes.Boxes().size()) << "no second box";
    EXPECT_EQ(2, g2->m_Cislo);
    Key(VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(2, g2->m_Cislo);
    EXPECT_EQ(g1, GroupAt(0));
  }
}

// A group's number is a whole number: blanks typed key by key are taken as
// in a real cell, and the whole text is read ("12 500" is beyond the
// numbers, not 12).
TEST_F(GroupsPage, NumbersTypedWithBlanks) {
  CProvozniSkupina* g1 = AddGroup(1);
  Open();
  const struct { const char* typed; int number; const char* box; } cases[] = {
      {"1 000", 1000, nullptr}, {" 12 ", 12, nullptr},
      {"12 500", 12, "Číslo provozní skupiny smí být od 0 do 9 999."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    MessageBoxRecorder boxes;
    TypeOnly(Row(g1), PS_CISLO, c.typed);
    Key(VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(c.number, g1->m_Cislo);
    ASSERT_EQ(c.box ? 1u : 0u, boxes.Boxes().size());
    if (c.box) {
      EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    }
    Key(VK_ESCAPE, 0);
    PumpMessages();
  }
}

TEST_F(GroupsPage, EqualNumbersSortByTheirLetter) {
  for (const char* order : {"ab0", "0ba", "b0a"}) {
    SCOPED_TRACE(order);
    NewJob();
    for (const char* c = order; *c; ++c) AddGroup(5, *c == '0' ? 0 : *c);
    AddGroup(4);
    Open();
    std::string rows;
    for (int r = 0; r < grid().GetItemCount(); r++) rows += Cell(r, PS_CISLO) + Cell(r, PS_INDEX) + " ";
    EXPECT_EQ("40 50 5a 5b ", rows);
  }
}

// --- Ticks, totals and currency

TEST_F(GroupsPage, ALoneGroupIsTickedAndCounted) {
  CProvozniSkupina* g1 = AddGroup(1);
  AddRadiator(AddRoom(g1, "1"), 1, 1, 1, AddEntry("EUR", 0.0125, 20.4, 2.6, 1234.4));
  Open();
  EXPECT_TRUE(g1->JeVybrana());
  EXPECT_EQ("13", Label(IDC_PS_OBJEM));
  EXPECT_EQ("20", Label(IDC_PS_HMOTNOST));
  EXPECT_EQ("3", Label(IDC_PS_PLOCHA));
  EXPECT_EQ("1234", Label(IDC_PS_CENA));
  EXPECT_EQ("EUR", Label(IDC_PS_MENA)) << "filled with the totals, not the template's Kč";
}

TEST_F(GroupsPage, UntickingClearsTheCurrentRoomOfThatGroupOnly) {
  CProvozniSkupina* g1 = AddGroup(1, 0, true);
  CProvozniSkupina* g2 = AddGroup(2, 0, true);
  CMistnost* room1 = AddRoom(g1, "101");
  AddRoom(g2, "201");
  Open();
  auto untick = [&](CProvozniSkupina* group) {
    ASSERT_TRUE(grid().SetEditField(Row(group), PS_VYBRANA, FALSE));
    structGridItemInfo value;
    value.noValue = 0;
    value.yesNo = 0;
    grid().SetEditFieldValue(&value);
    grid().SetEditModified();
    grid().EndEditField();
    PumpMessages();
  };
  g_AktualniMistnost = room1;
  untick(g2);
  EXPECT_FALSE(g2->JeVybrana());
  EXPECT_EQ(room1, g_AktualniMistnost);
  untick(g1);
  EXPECT_FALSE(g1->JeVybrana());
  EXPECT_EQ(nullptr, g_AktualniMistnost);
}

TEST_F(GroupsPage, TotalsAndCurrencyFollowTheTicks) {
  CProvozniSkupina* g1 = AddGroup(1, 0, true);
  CProvozniSkupina* g2 = AddGroup(2);
  CProvozniSkupina* g3 = AddGroup(3);
  CKUTelesa* a = AddEntry("CZK", 0.004, 10.0, 1.5, 1000.0);
  CKUTelesa* b = AddEntry("CZK", 0.0066, 12.4, 2.25, 2500.4);
  CKUTelesa* c = AddEntry("EUR", 0.001, 1.0, 1.0, 100.0);
  CMistnost* r1 = AddRoom(g1, "101");
  AddRadiator(r1, 1, 1, 1, a);
  AddRadiator(r1, 1, 1, 1, a);
  AddRadiator(r1);  // no bill entry
  AddRadiator(AddRoom(g2, "201"), 1, 1, 1, b);
  AddRadiator(AddRoom(g3, "301"), 1, 1, 1, c);
  Open();
  auto labels = [&] {
    return Label(IDC_PS_OBJEM) + "|" + Label(IDC_PS_HMOTNOST) + "|" + Label(IDC_PS_PLOCHA) + "|" +
           Label(IDC_PS_CENA) + "|" + Label(IDC_PS_MENA);
  };
  // Group 1: two radiators of entry a: 8 dm³, 20 kg, 3 m², 2000.
  EXPECT_EQ("8|20|3|2000|CZK", labels());
  auto tick = [&](CProvozniSkupina* group, int yes) {
    ASSERT_TRUE(grid().SetEditField(Row(group), PS_VYBRANA, FALSE));
    structGridItemInfo value;
    value.noValue = 0;
    value.yesNo = yes;
    grid().SetEditFieldValue(&value);
    grid().SetEditModified();
    grid().EndEditField();
    PumpMessages();
  };
  tick(g2, 1);  // + 6.6 dm³, 12.4 kg, 2.25 m², 2500.4 (no halves: the rounding is not at stake)
  EXPECT_EQ("15|32|5|4500|CZK", labels());
  tick(g3, 1);  // another currency: no common one
  EXPECT_EQ("16|33|6|4600|", labels());
  tick(g1, 0);
  tick(g2, 0);
  EXPECT_EQ("1|1|1|100|EUR", labels());
}

// --- Duplicating

namespace {

struct DuplicateCase {
  const char* typed;  // the increment as typed
  int answer;         // the duplication question: IDYES, IDNO; 0: Cancel on the increment
  std::vector<std::string> newRooms, keptRooms;
  std::string refusal;  // the message instead of the question
  std::vector<std::string> roomsAfter;  // of the copy; empty: no group added
};

// The duplication question the page asks: the new rooms, then the rooms kept
// as they are, each list joined by ";  ".
std::string Question(int increment, const std::vector<std::string>& items, const std::vector<std::string>& kept) {
  auto list = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& item : v) s += (s.empty() ? "" : ";  ") + item;
    return s;
  };
  std::string text = "Při navýšení " + std::to_string(increment) +
                     " by měla být vygenerována následující skupina nových místností:\n" + list(items);
  if (!kept.empty())
    text += "\n\nZ této skupiny místností již v úloze existují následující místnosti, které zůstanou zachovány "
            "v zadaném stavu:\n" + list(kept);
  return text + "\n\nPokračovat?";
}

}  // namespace

TEST_F(GroupsPage, DuplicateRenumbersRoomsRadiatorsAndLinks) {
  const std::string refusal20 =
      "S navýšením -20 by vznikla místnost s číslem -8.\n Označení místnosti záporným číslem není přípustné a "
      "duplikace větve s navýšením -20 není možné.";
  const DuplicateCase cases[] = {
      // The source's rooms in their order: 12a, 101, 102.
      {"10", IDYES, {"22a/ps-3", "111/ps-3", "112/ps-3"}, {}, "", {"22a", "111", "112"}},
      {"1", IDYES, {"13a/ps-3", "102/ps-3", "103/ps-3"}, {"102/ps-3"}, "", {"13a", "103"}},
      {"0", IDYES, {"12a/ps-3", "101/ps-3", "102/ps-3"}, {"12a/ps-3", "101/ps-3", "102/ps-3"}, "", {}},
      {"-20", IDYES, {}, {}, refusal20, {}},
      // No number: the increment dialog refuses it and is then cancelled.
      {"abc", IDYES, {}, {}, "Přírůstek smí být celé číslo od -1 000 000 do 1 000 000.", {}},
      {"10", IDNO, {"22a/ps-3", "111/ps-3", "112/ps-3"}, {}, "", {}},
      {"10", 0, {}, {}, "", {}},
  };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(std::string("increment ") + c.typed + " answer " + std::to_string(c.answer));
    NewJob();
    CProvozniSkupina* g1 = AddGroup(1);
    CMistnost* five = AddRoom(g1, "5");
    CProvozniSkupina* source = AddGroup(3, 0, true);
    source->m_Nazev = "Přízemí";
    CMistnost* r101 = AddRoom(source, "101");
    CMistnost* r102 = AddRoom(source, "102");
    CMistnost* r12a = AddRoom(source, "12a");
    AddRadiator(r101);
    AddRadiator(r101);
    AddRadiator(r102);
    AddLink(r101, "12a");          // within the group, implicitly
    AddLink(r102, "101", 3);       // within the group, named explicitly
    AddLink(r12a, "5", 1);         // into group 1
    AddLink(five, "101", 3);       // group 1 is heated from the source
    (void)r12a;
    Open();
    grid().SetItemState(Row(source), GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    WhenShown("Duplikace místností", [&](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_HODNOTA, "");
      TypeText(::GetDlgItem(dialog, IDC_HODNOTA), c.typed);
      Click(::GetDlgItem(dialog, c.answer ? IDOK : IDCANCEL));
      if (!boxes.Boxes().empty() && boxes.Boxes()[0].text == c.refusal) Click(::GetDlgItem(dialog, IDCANCEL));
    });
    ::SendMessageA(page().m_hWnd, WM_COMMAND, ID_SEZNAM_DUPLIKOVAT, 0);
    PumpMessages();

    const int increment = atoi(c.typed);
    if (c.answer == 0) {
      EXPECT_TRUE(boxes.Boxes().empty());
    } else {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ(c.refusal.empty() ? Question(increment, c.newRooms, c.keptRooms) : c.refusal,
                boxes.Boxes()[0].text);
    }
    const bool added = c.answer == IDYES && c.refusal.empty();
    ASSERT_EQ(added ? 3 : 2, Job().m_Skupiny.Count);
    EXPECT_EQ(3, source->m_Mistnosti.Count) << "the source keeps its rooms";
    if (!added) continue;
    CProvozniSkupina* copy = page().m_pSelected;
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(source, copy);
    EXPECT_EQ(2, copy->m_Cislo) << "the smallest free number";
    EXPECT_TRUE(copy->JeVybrana()) << "ticked like its source";
    EXPECT_EQ(std::string("Přízemí"), (const char*)copy->m_Nazev);
    std::vector<std::string> rooms;
    for (int m = 0; m < copy->m_Mistnosti.Count; m++) {
      CMistnost* room = copy->m_Mistnosti.Array[m];
      rooms.push_back((const char*)room->m_Cislo);
      EXPECT_EQ(copy, room->m_Skupina);
      EXPECT_EQ(room->m_Cislo, room->m_UzivCislo);
    }
    EXPECT_EQ(c.roomsAfter, rooms);
    if (increment == 10) {
      CMistnost* r111 = copy->NajdiMistnost("111");
      ASSERT_NE(nullptr, r111);
      EXPECT_EQ(1, r111->m_Podlazi);
      ASSERT_EQ(2, r111->m_Telesa.Count);
      EXPECT_EQ(std::string("111-02"), (const char*)r111->m_Telesa.Array[1]->m_Cislo);
      ASSERT_EQ(1, r111->m_Vazby.Count);
      EXPECT_EQ(std::string("22a"), (const char*)r111->m_Vazby.Array[0]->m_Cislo) << "the letter stays";
      EXPECT_EQ(2, r111->m_Vazby.Array[0]->m_CisloSkupiny) << "repaired: the copy's own room";
      CMistnost* r112 = copy->NajdiMistnost("112");
      ASSERT_EQ(1, r112->m_Vazby.Count);
      EXPECT_EQ(std::string("111"), (const char*)r112->m_Vazby.Array[0]->m_Cislo);
      EXPECT_EQ(2, r112->m_Vazby.Array[0]->m_CisloSkupiny) << "a link into the source names the copy";
      CMistnost* r22a = copy->NajdiMistnost("22a");
      ASSERT_NE(nullptr, r22a);
      ASSERT_EQ(1, r22a->m_Vazby.Count);
      EXPECT_EQ(1, r22a->m_Vazby.Array[0]->m_CisloSkupiny) << "a link into another group keeps its group";
      EXPECT_EQ(std::string("5"), (const char*)r22a->m_Vazby.Array[0]->m_Cislo) << "still names room 5";
      EXPECT_EQ(std::string("101"), (const char*)source->NajdiMistnost("102")->m_Vazby.Array[0]->m_Cislo)
          << "the source's links stay";
    }
    EXPECT_EQ(3, grid().GetItemCount());
  }
}

TEST_F(GroupsPage, DuplicatingAGroupWithoutRoomsAsksNothing) {
  CProvozniSkupina* g1 = AddGroup(1);
  g1->m_ti = 24.0;
  Open();
  MessageBoxRecorder boxes;
  page().NovaPolozkaGrid(g1);
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(2, Job().m_Skupiny.Count);
  EXPECT_EQ(2, page().m_pSelected->m_Cislo);
  EXPECT_EQ(24.0, page().m_pSelected->m_ti);
}

TEST_F(GroupsPage, TotalsFollowADuplicateAtOnce) {
  // Group 1 (ticked): two radiators of entry a; group 2 (ticked): one of b;
  // group 3 is not ticked and counts nothing.
  CKUTelesa* a = AddEntry("CZK", 0.0042, 18.5, 1.3, 2430.0);
  CKUTelesa* b = AddEntry("CZK", 0.0034, 9.0, 0.6, 2512.0);
  CProvozniSkupina* g1 = AddGroup(1, 0, true);
  CMistnost* r101 = AddRoom(g1, "101");
  AddRadiator(r101, 1, 1, 1, a);
  AddRadiator(r101, 1, 1, 1, a);
  AddRadiator(AddRoom(AddGroup(2, 0, true), "201"), 1, 1, 1, b);
  AddRadiator(AddRoom(AddGroup(3), "301"), 1, 1, 1, b);
  Open();
  auto labels = [&] {
    return Label(IDC_PS_OBJEM) + "|" + Label(IDC_PS_HMOTNOST) + "|" + Label(IDC_PS_PLOCHA) + "|" +
           Label(IDC_PS_CENA);
  };
  // No halves (their rounding is not at stake here): 2 x 4.2 + 3.4 = 11.8 dm³,
  // 2 x 18.5 + 9 = 46 kg, 2 x 1.3 + 0.6 = 3.2 m², 2 x 2430 + 2512 = 7372.
  EXPECT_EQ("12|46|3|7372", labels());
  grid().SetItemState(Row(g1), GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  WhenShown("Duplikace místností", [&](HWND dialog) {
    ::SetDlgItemTextA(dialog, IDC_HODNOTA, "");
    TypeText(::GetDlgItem(dialog, IDC_HODNOTA), "100");
    Click(::GetDlgItem(dialog, IDOK));
  });
  ::SendMessageA(page().m_hWnd, WM_COMMAND, ID_SEZNAM_DUPLIKOVAT, 0);
  PumpMessages();
  ASSERT_EQ(4, Job().m_Skupiny.Count);
  // The ticked copy adds group 1 once more: 20.2 dm³, 83 kg, 5.8 m², 12232.
  EXPECT_EQ("20|83|6|12232", labels()) << "without another tab opened";
}

// --- Deleting

TEST_F(GroupsPage, DeletingTheLastRowFocusesTheNewLastRowAndRepairsLinks) {
  AddGroup(1);
  CMistnost* r201 = AddRoom(AddGroup(2), "201");
  CProvozniSkupina* g3 = AddGroup(3);
  AddRoom(g3, "301");
  AddLink(r201, "301", 3);
  Open();
  host.refillPages = false;  // the refill would select row 0 again
  grid().SetItemState(2, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  const int updatesBefore = host.updates;
  Key(VK_DELETE, kCtrl);
  EXPECT_EQ((std::vector<int>{1, 2}), Numbers());
  EXPECT_EQ(1, grid().GetNextItem(-1, GRDIS_SELECTED));
  EXPECT_EQ(0, r201->m_Vazby.Count) << "the link to the deleted group's room is gone";
  EXPECT_EQ(updatesBefore + 1, host.updates) << "every page was refreshed";
}

// A group given another number keeps the links into its rooms: they name
// the group by its number, and linking (as reopening the job does) drops a
// link whose room it cannot find. Links into other groups stay as they were.
TEST_F(GroupsPage, ARenumberedGroupKeepsTheLinksIntoItsRooms) {
  CProvozniSkupina* g1 = AddGroup(1);
  CMistnost* r101 = AddRoom(g1, "101");
  CMistnost* r102 = AddRoom(g1, "102");
  CProvozniSkupina* g2 = AddGroup(2);
  CMistnost* r201 = AddRoom(g2, "201");
  AddRoom(AddGroup(3), "301");
  AddLink(r201, "101", 1);
  AddLink(r102, "101", 1);
  AddLink(r101, "301", 3);
  Open();
  TypeInto(Row(g1), PS_CISLO, "7");
  ASSERT_EQ(7, g1->m_Cislo);
  Job().Update_vazby();
  ASSERT_EQ(1, r201->m_Vazby.Count) << "the link from another group";
  EXPECT_EQ(7, r201->m_Vazby.Array[0]->m_CisloSkupiny);
  ASSERT_EQ(1, r102->m_Vazby.Count) << "the link within the group";
  EXPECT_EQ(7, r102->m_Vazby.Array[0]->m_CisloSkupiny);
  ASSERT_EQ(1, r101->m_Vazby.Count) << "the link into another group";
  EXPECT_EQ(3, r101->m_Vazby.Array[0]->m_CisloSkupiny);
}

TEST_F(GroupsPage, DeleteGuardsQuestionAndEmptyGrid) {
  CProvozniSkupina* g1 = AddGroup(1);
  AddRoom(g1, "101");
  CMistnost* drawn = AddRoom(g1, "102");
  AddRadiator(drawn)->m_Priznaky |= CTeleso::NA_VYKRESU;
  Job().m_VazbaNaVykres = 1;
  Open();
  {
    MessageBoxRecorder boxes;
    Key(VK_DELETE, kCtrl);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Mistnost 102 má těleso na výkrese,\ntakovou provozní skupinu lze odstranit ze seznamu az po "
              "odstraněni jejích těles z výkresu.",
              boxes.Boxes()[0].text);
    EXPECT_EQ(1, Job().m_Skupiny.Count);
  }
  Job().m_VazbaNaVykres = 0;
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    Key(VK_DELETE, kCtrl);
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(1, Job().m_Skupiny.Count) << "No keeps the group";
  }
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    g_AktualniMistnost = drawn;
    Key(VK_DELETE, kCtrl);
    EXPECT_EQ(0, Job().m_Skupiny.Count);
    EXPECT_EQ(nullptr, g_AktualniMistnost) << "the current room went with its group";
  }
  {
    MessageBoxRecorder boxes;
    Job().m_Zmeneno = 0;
    const int updatesBefore = host.updates;
    Key(VK_DELETE, kCtrl);
    EXPECT_TRUE(boxes.Boxes().empty()) << "an empty grid asks nothing";
    EXPECT_EQ(1, Job().m_Zmeneno);
    EXPECT_EQ(updatesBefore + 1, host.updates);
  }
}

// --- Context menu and help

namespace {

std::vector<std::string> TrackedMenuItems() {
  return MenuItems(MenuOf(MenuWindow(false)), kMenuIdAndText, " (grayed)");
}

void WhenMenu(std::function<void()> action) {
  WhenFound("menu", [] { return MenuWindow(false); }, [action](HWND) { action(); });
}

}  // namespace

TEST_F(GroupsPage, ContextMenuItemsWhileTracked) {
  Open();
  std::vector<std::string> items;
  WhenMenu([&] {
    items = TrackedMenuItems();
    ::EndMenu();
  });
  Key(VK_F10, kShift);
  PumpMessages();
  EXPECT_EQ((std::vector<std::string>{"32775=Nová\tCtrl+Ins", "32776=&Odstranit\tCtrl+Del (grayed)",
                                      "32781=&Duplikovat (grayed)"}),
            items);

  AddGroup(7);
  page().UpdateContents();
  items.clear();
  WhenMenu([&] {
    items = TrackedMenuItems();
    ::EndMenu();
  });
  Key(VK_F10, kShift);
  PumpMessages();
  EXPECT_EQ((std::vector<std::string>{"32775=Nová\tCtrl+Ins", "32776=&Odstranit\tCtrl+Del",
                                      "32781=&Duplikovat"}),
            items);
  ::SendMessageA(page().m_hWnd, WM_COMMAND, ID_SEZNAM_NOVY, 0);
  EXPECT_EQ((std::vector<int>{1, 7}), Numbers());
}

TEST_F(GroupsPage, HelpOpensTheGroupsTopic) {
  Open();
  const HtmlHelpFn previous = SetHtmlHelpEntry(&RecordHelp);
  snprintf(g_HelpPath, sizeof(g_HelpPath), "C:\\VELUNA.chm");
  g_help.clear();
  HELPINFO info = {sizeof(HELPINFO), HELPINFO_WINDOW, IDC_PS_GRID, (HANDLE)grid().m_hWnd, 0, {0, 0}};
  EXPECT_EQ(0, ::SendMessageA(page().m_hWnd, WM_HELP, 0, (LPARAM)&info));
  SetHtmlHelpEntry(previous);
  g_HelpPath[0] = 0;
  EXPECT_EQ((std::vector<std::string>{"C:\\VELUNA.chm::/20ProvozniSkupiny.html"}), g_help);
}

// --- "&Zavřít"

namespace {

int g_closes = 0;

LRESULT CALLBACK CountCloses(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    ++g_closes;
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The button asks the page's holder (the job window's MDI child) to close, by
// a posted WM_CLOSE, and does nothing else; a page without a holder ignores it.
TEST_F(GroupsPage, CloseButtonAsksTheHolderToClose) {
  AddGroup(3, 0, true);
  Open();
  HWND button = ::GetDlgItem(page().m_hWnd, IDC_PS_ZAVRIT);
  ASSERT_TRUE(button);
  EXPECT_EQ("&Zavřít", GetText(button));

  Job().m_Zmeneno = 0;
  Click(button);
  PumpMessages();
  EXPECT_TRUE(::IsWindow(page().m_hWnd)) << "without a holder nothing closes";
  EXPECT_TRUE(::IsWindow(host.m_hWnd));

  WNDCLASSA holderClass = {};
  holderClass.lpfnWndProc = &CountCloses;
  holderClass.hInstance = AfxGetInstanceHandle();
  holderClass.lpszClassName = "GroupsTestHolder";
  ::RegisterClassA(&holderClass);
  HWND holderWindow = ::CreateWindowA("GroupsTestHolder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      AfxGetInstanceHandle(), nullptr);
  ASSERT_TRUE(holderWindow);
  CMDIDialogHolder holder(0, 0, 0, nullptr);
  holder.Attach(holderWindow);
  page().SetJobWindow(&holder, &host);
  g_closes = 0;
  // Posted: closing the holder inside the handler would destroy the page under it.
  ::SendMessageA(page().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_PS_ZAVRIT, BN_CLICKED), (LPARAM)button);
  EXPECT_EQ(0, g_closes);
  PumpMessages();
  EXPECT_EQ(1, g_closes);
  Click(button);
  EXPECT_EQ(2, g_closes);
  EXPECT_TRUE(::IsWindow(page().m_hWnd)) << "the holder closes the page, not the button";
  EXPECT_EQ(1, Job().m_Skupiny.Count);
  EXPECT_EQ(0, Job().m_Zmeneno);
  page().SetJobWindow(nullptr, &host);
  holder.Detach();
  ::DestroyWindow(holderWindow);
}
