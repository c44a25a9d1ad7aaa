// Selection by mouse and keys in single- and multi-select grids, sheet
// keys, Enter and Escape in dialogs, the context-menu key, quick search and
// clipboard input, in a grid window on the screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editowner.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

std::string Selected(CGrid& grid) {
  std::string text;
  for (int i = 0; i < grid.GetItemCount(); ++i)
    if (grid.GetItemState(i, GRDIS_SELECTED)) text += (text.empty() ? "" : ",") + std::to_string(i);
  return text;
}

void Type(HWND window, const std::string& text) {
  for (char c : text) {
    ::PostMessageA(window, WM_CHAR, (BYTE)c, 1);
    PumpMessages();
  }
}

struct Step {
  UINT key;  // 0: a click on row
  int row;
  UINT modifiers;
  const char* selected;
  int focus;
  const char* log;
};

}  // namespace

class GridSelect : public ::testing::Test {
protected:
  void Open(int style, int rows = 6) {
    ASSERT_TRUE(owner.Open(style, {cName, cText}, rows));
    shot.SetWindow(owner.m_hWnd);
  }
  void TearDown() override { owner.Close(); }

  void Run(const Step* steps, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const Step& s = steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (s.key) {
        PressKey(s.key, s.modifiers);
      } else {
        const POINT p = owner.CellPoint(s.row, cText);
        ClickAt(grid().m_hWnd, p.x, p.y, s.modifiers);
      }
      EXPECT_EQ(s.selected, Selected(grid()));
      EXPECT_EQ(s.focus, grid().m_nFocus);
      EXPECT_EQ(s.log, owner.TakeLog());
    }
  }

  CGrid& grid() { return *owner.grid; }
  CEditOwner owner;
  ScreenshotOnFailure shot{nullptr, "grid_select"};
};

TEST_F(GridSelect, MultiSelectPressesWithCtrlAndShift) {
  Open(GRDS_MULTISELECT);
  const char* both = "SELCHANGING SELCHANGED";
  const Step steps[] = {
      {0, 2, kNone, "2", 2, both},
      {0, 4, kShift, "2,3,4", 4, both},       // from the old focus row
      {0, 0, kShift, "0,1,2", 0, both},       // the same range anchor
      {0, 4, kCtrl, "0,1,2,4", 4, both},      // toggles
      {0, 5, kCtrl | kShift, "0,1,2,4,5", 5, both},  // adds from the old focus row
      {0, 3, kNone, "3", 3, both},
      {0, 3, kNone, "3", 3, ""},              // already the only one: nothing
  };
  Run(steps, sizeof(steps) / sizeof(steps[0]));
}

TEST_F(GridSelect, MultiSelectKeys) {
  Open(GRDS_MULTISELECT);
  const POINT p = owner.CellPoint(3, cText);
  ClickAt(grid().m_hWnd, p.x, p.y);
  owner.TakeLog();
  const char* both = "SELCHANGING SELCHANGED";
  const Step steps[] = {
      {VK_DOWN, 0, kNone, "4", 4, both},
      {VK_DOWN, 0, kShift, "4,5", 5, both},
      {VK_UP, 0, kCtrl, "4,5", 4, both},  // Ctrl moves only the focus
      {VK_UP, 0, kCtrl, "4,5", 3, both},
      {VK_SPACE, 0, kCtrl, "3,4,5", 3, both},
      {VK_HOME, 0, kNone, "0", 0, both},
      {VK_END, 0, kShift, "0,1,2,3,4,5", 5, both},
      {VK_PRIOR, 0, kNone, "0", 0, both},
      {VK_NEXT, 0, kNone, "5", 5, both},
      {VK_SPACE, 0, kNone, "5", 5, both},
      {VK_DOWN, 0, kNone, "5", 5, ""},  // the last row stays
  };
  Run(steps, sizeof(steps) / sizeof(steps[0]));
}

TEST_F(GridSelect, SingleSelectKeysAndPresses) {
  Open(0);
  const char* both = "SELCHANGING SELCHANGED";
  const Step steps[] = {
      {VK_SPACE, 0, kNone, "0", 0, both}, {VK_DOWN, 0, kNone, "1", 1, both}, {VK_END, 0, kNone, "5", 5, both},
      {VK_HOME, 0, kNone, "0", 0, both},  {VK_NEXT, 0, kNone, "5", 5, both}, {VK_UP, 0, kShift, "4", 4, both},
      {0, 2, kCtrl, "2", 2, both},        {VK_HOME, 0, kNone, "0", 0, both}, {VK_UP, 0, kNone, "0", 0, ""},
  };
  Run(steps, sizeof(steps) / sizeof(steps[0]));
}

TEST_F(GridSelect, RefusedSelectionChangeKeepsEverything) {
  for (int style : {0, GRDS_MULTISELECT}) {
    SCOPED_TRACE(style);
    Open(style);
    PressKey(VK_SPACE);
    owner.answers[GRDN_SELCHANGING] = 1;
    owner.TakeLog();
    const Step steps[] = {{VK_DOWN, 0, kNone, "0", 0, "SELCHANGING"}, {0, 3, kNone, "0", 0, "SELCHANGING"}};
    Run(steps, 2);
    owner.answers.clear();
    owner.Close();
  }
}

TEST_F(GridSelect, SheetKeysWrapOrStop) {
  Open(GRDS_VIEWTABS);
  const struct { UINT key, modifiers; int active; } steps[] = {
      {VK_NEXT, kCtrl, 1}, {VK_NEXT, kCtrl, 0}, {VK_PRIOR, kCtrl, 1},
      {VK_RIGHT, kCtrl | kShift, 1}, {VK_LEFT, kCtrl | kShift, 0}, {VK_LEFT, kCtrl | kShift, 0},
  };
  for (const auto& s : steps) {
    PressKey(s.key, s.modifiers);
    EXPECT_EQ(s.active, grid().GetActiveViewIndex());
  }
}

TEST_F(GridSelect, ContextMenuKeyNamesTheFocusRowOrNone) {
  Open(0);
  PressKey(VK_DOWN);
  owner.TakeLog();
  PressKey(VK_APPS);
  EXPECT_EQ("CONTEXTMENU0:1", owner.TakeLog());
  grid().DeleteAllItems();
  owner.TakeLog();
  PressKey(VK_APPS);
  EXPECT_EQ("CONTEXTMENU1:-1", owner.TakeLog());
}

// Every way to the owner's context menu with a cell open in a single-select
// editable grid: the typed value is stored in its own row and the edit closed
// before the owner hears of the menu; a row the owner then adds and selects
// (its "Nový") takes what is typed next. A refused value gets its box and no
// menu: the edit stays on its cell.
TEST(GridMenuWithOpenCell, EndsTheEditFirstAndTypingFollowsTheNewRow) {
  enum Way { kRightOnOtherRow, kRightOnItsRow, kRightBelowRows, kMenuKey, kShiftF10 };
  const struct {
    Way way;
    const char* name;
    const char* menu;  // what the owner heard
  } ways[] = {{kRightOnOtherRow, "the right button on another row", "CONTEXTMENU0:2"},
              {kRightOnItsRow, "the right button on the edited row", "CONTEXTMENU0:1"},
              {kRightBelowRows, "the right button below the rows", "CONTEXTMENU1:-1"},
              {kMenuKey, "the context-menu key", "CONTEXTMENU0:1"},
              {kShiftF10, "Shift+F10", "F10"}};
  for (const auto& w : ways) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(w.name) + (refused ? ", refused" : ", stored"));
      CEditOwner owner;
      bool editOpenAtMenuKey = false;
      owner.preprocessKey = [&](int key) {
        if (key == VK_F10 && CGrid::KeyDown(VK_SHIFT)) {
          owner.rows[0].name = "F10";  // the owner's menu would open now
          editOpenAtMenuKey = owner.grid->m_bEditing != 0;
        }
        return 0;
      };
      owner.refuseStore = [](const structGridItemInfo& info) { return info.column->id == cInt && info.intValue > 50; };
      ASSERT_TRUE(owner.Open(GRDS_EDITABLE | GRDS_PREPROCESS_KEYS, {cName, cText, cInt}, 3));
      CGrid& grid = *owner.grid;
      ASSERT_TRUE(grid.SetEditField(1, cInt, TRUE));
      PumpMessages();
      ::PostMessageA(grid.m_hWnd, WM_CHAR, refused ? '9' : '4', 1);
      ::PostMessageA(grid.m_hWnd, WM_CHAR, refused ? '9' : '2', 1);
      PumpMessages();
      owner.TakeLog();
      auto rightClick = [&](POINT p) {
        grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
        grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        PumpMessages();
      };
      switch (w.way) {
        case kRightOnOtherRow: rightClick(owner.CellPoint(2, cText)); break;
        case kRightOnItsRow: rightClick(owner.CellPoint(1, cText)); break;
        case kRightBelowRows: rightClick({grid.m_rcItems.left + 10, grid.m_rcItems.bottom - 3}); break;
        case kMenuKey: PressKey(VK_APPS); break;
        case kShiftF10: PressKey(VK_F10, kShift); break;
      }
      const std::string log = owner.TakeLog();
      const bool heard = w.way == kShiftF10 ? owner.rows[0].name == "F10" : log.find(w.menu) != std::string::npos;
      if (refused) {
        EXPECT_EQ((std::vector<std::string>{"Mimo rozsah [error]"}), owner.TakeBoxes());
        EXPECT_FALSE(heard) << log;
        EXPECT_EQ(10, owner.rows[1].number);
        EXPECT_TRUE(grid.m_bEditing);
        EXPECT_EQ(1, grid.m_nEditRow);
        EXPECT_STREQ("99", grid.m_szEdit);
        owner.Close();
        continue;
      }
      EXPECT_TRUE(heard) << log;
      EXPECT_NE(std::string::npos, log.find("S2:1=42 E2:1")) << log;
      EXPECT_EQ(42, owner.rows[1].number);
      EXPECT_FALSE(editOpenAtMenuKey);
      EXPECT_FALSE(grid.m_bEditing) << "no edit left open on a row";
      // The owner's "Nový": a row added and selected.
      owner.AddRows(1);
      const int added = grid.AddItem(&owner.rows.back(), FALSE, TRUE);
      grid.DeselectAll();
      grid.SetItemState(added, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
      ::PostMessageA(grid.m_hWnd, WM_CHAR, '7', 1);
      PumpMessages();
      PressKey(VK_TAB);
      EXPECT_EQ(7, owner.rows[3].number);
      EXPECT_EQ(42, owner.rows[1].number);
      EXPECT_EQ(20, owner.rows[2].number);
      owner.Close();
    }
  }
}

TEST(GridDialogKeys, EnterKeepsAModalDialogAndEscapeClosesIt) {
  CEditOwner owner;
  owner.modal = true;
  owner.style_ = GRDS_EDITABLE;
  owner.columns_ = {cName, cText, cInt};
  owner.AddRows(3);
  bool openAfterEnter = false;
  PostTask([&] {
    ::SetFocus(owner.grid->m_hWnd);
    PressKey(VK_SPACE);  // a row, and with it the edit
    PressKey(VK_RETURN);
    openAfterEnter = ::IsWindowVisible(owner.m_hWnd) != 0;
    PressKey(VK_ESCAPE);
  });
  ModalWatchdog watchdog;
  EXPECT_EQ(IDCANCEL, owner.DoModal());
  EXPECT_TRUE(openAfterEnter);
  const std::string log = owner.TakeLog();
  EXPECT_NE(std::string::npos, log.find("RETURN")) << log;
  EXPECT_EQ(std::string::npos, log.find("OK")) << log;
  EXPECT_NE(std::string::npos, log.find("CANCEL")) << log;
  delete owner.grid;
  owner.grid = nullptr;
}

TEST(GridDialogKeys, EscapeThatDestroysTheGridLeavesItAlone) {
  CEditOwner owner;
  owner.destroyOnCancel = true;
  ASSERT_TRUE(owner.Open(GRDS_EDITABLE, {cName, cText}, 3));
  ASSERT_TRUE(owner.grid->SetEditField(1, cText, TRUE));
  PumpMessages();
  Type(owner.grid->m_hWnd, "zz");
  PressKey(VK_ESCAPE);
  EXPECT_EQ(nullptr, owner.grid);
  EXPECT_FALSE(::IsWindow(owner.m_hWnd));
  EXPECT_EQ("t1", owner.rows[1].text);
  EXPECT_NE(std::string::npos, owner.TakeLog().find("CANCEL"));
}

// --- Quick search.

TEST_F(GridSelect, QuickSearchWithCzechWordsInBothCases) {
  Open(0, 7);  // Brno, Bratislava, Praha, Čáslav, Řevnice, Ostrava, Cheb
  const struct { const char* typed; int focus; const char* search; bool searching; } steps[] = {
      {"b", 0, "b", true},     {"r", 0, "br", true},    {"a", 1, "bra", true}, {"x", 1, "bra", true},
      {"\x1b", 1, "", false},  {"ČÁ", 3, "ČÁ", true},   {"\x1b", 3, "", false}, {"řE", 4, "řE", true},
      {"\x1b", 4, "", false},  {"z", 4, "", false},     // nothing found: no search starts
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.typed);
    if (s.typed[0] == '\x1b') PressKey(VK_ESCAPE);
    else Type(grid().m_hWnd, s.typed);
    EXPECT_EQ(s.focus, grid().m_nFocus);
    EXPECT_EQ(std::string(s.search), grid().m_szSearch);
    EXPECT_EQ(s.searching, grid().m_bSearching != 0);
  }
  EXPECT_EQ(std::string::npos, owner.TakeLog().find("SELCHANGING SELCHANGING"));
}

TEST_F(GridSelect, QuickSearchKeysMoveFromMatchToMatch) {
  Open(0, 7);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);  // focus on Řevnice
  Type(grid().m_hWnd, "b");  // nothing below: the search turns upwards
  EXPECT_EQ(1, grid().m_nFocus);
  const struct { UINT key; int focus; const char* search; } steps[] = {
      {VK_DOWN, 1, "b"}, {VK_UP, 0, "b"},   {VK_DOWN, 1, "b"}, {VK_HOME, 0, "b"}, {VK_END, 1, "b"},
      {VK_RIGHT, 1, "br"}, {VK_LEFT, 1, "b"}, {VK_NEXT, 1, "b"}, {VK_PRIOR, 0, "b"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.key);
    PressKey(s.key, kShift);  // Shift does not extend the selection during a search
    EXPECT_EQ(s.focus, grid().m_nFocus);
    EXPECT_EQ(std::string(s.search), grid().m_szSearch);
    EXPECT_EQ(std::to_string(s.focus), Selected(grid()));
  }
}

// --- Clipboard input.

TEST(GridClipboardInput, ValuesFillConsecutiveEditableCells) {
  CEditOwner owner;
  ASSERT_TRUE(owner.Open(GRDS_EDITABLE | GRDS_CLIPBOARD, {cName, cText, cList}, 3));
  ASSERT_TRUE(owner.grid->SetEditField(0, cList, TRUE));
  PumpMessages();
  owner.TakeLog();
  auto put = [&](const std::string& text, UINT format) { PutOnClipboard(owner.m_hWnd, text, format); };
  std::string log;
  // One value, a real stored as read (the column shows metres, factor 1,
  // and the value is not divided by it either way).
  put("2,5", CGrid::s_ClipboardFormat);
  ASSERT_TRUE(PumpUntil([&] { return !(log += owner.TakeLog()).empty() && log.find("SELCHANGED") != std::string::npos; },
                        10000))
      << log;
  EXPECT_EQ("S8:0=2.5 B1:1 SELCHANGED", log);
  log.clear();
  // A list ends at its first empty value.
  put("abc*1,25**9", CGrid::s_ClipboardListFormat);
  ASSERT_TRUE(PumpUntil([&] { return (log += owner.TakeLog()).find("SELCHANGED") != std::string::npos; }, 10000))
      << log;
  PumpFor(200);
  log += owner.TakeLog();
  EXPECT_EQ("S1:1=abc B8:1 S8:1=1.25 B1:2 SELCHANGED", log);
  EXPECT_EQ(2, owner.grid->m_nFocus);
  EXPECT_EQ("abc", owner.rows[1].text);
  // A real reads the whole value: thousands in groups, and a value with
  // text after its number marked for the owner to refuse, as a typed one.
  for (const auto& value : {std::make_pair("12-5", "S8:2=-!"), std::make_pair("1 000", "S8:2=1000")}) {
    ASSERT_TRUE(owner.grid->SetEditField(2, cList, TRUE));
    PumpMessages();
    owner.TakeLog();
    log.clear();
    put(value.first, CGrid::s_ClipboardFormat);
    ASSERT_TRUE(PumpUntil([&] { return (log += owner.TakeLog()).find("S8:2=") != std::string::npos; }, 10000))
        << log;
    EXPECT_NE(std::string::npos, log.find(value.second)) << log;
  }
}
