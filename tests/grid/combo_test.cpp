// The cell drop-down list, opened by the test owner when the grid begins an
// edit, as the pages open it: choosing, live update, closing, clicks outside,
// scrolling, and the conversion of entries into values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridCombo.h"
#include "editowner.h"
#include "fptraps.h"
#include "gdi.h"
#include "winsupport.h"

using namespace testsupport;

class GridComboTest : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    owner.beginEdit = [this](int row, int id) {
      if (id == listColumn) OpenList(row, id);
    };
    owner.onStore = [this](const structGridItemInfo&) {
      storedWhileSending = combo.bSending;
      storedItemData = combo.dwSelItemData;
    };
    ASSERT_TRUE(owner.Open(GRDS_EDITABLE, {cName, cText, cInt, cButton, cList}, 5));
    shot.SetWindow(owner.m_hWnd);
  }
  void TearDown() override {
    if (combo.m_hWnd) combo.DestroyWindow();
    owner.Close();
    FpTrapy::TearDown();
  }

  // What a page does in its handler: create, fill, convert, place.
  void OpenList(int row, int id) {
    if (!combo.m_hWnd) {
      ASSERT_TRUE(combo.Create(0, CRect(0, 0, 10, 10), CWnd::FromHandle(::GetDesktopWindow()), 10075, owner.grid,
                               &g_PGdi));
    }
    combo.SendMessage(WM_SETFONT, (WPARAM)owner.grid->m_hRowFont, FALSE);
    combo.ResetContent();
    for (size_t i = 0; i < entries.size(); ++i) {
      const int index = combo.AddString(entries[i].c_str());
      combo.SetItemData(index, 100 + i);
    }
    if (!entries.empty()) combo.SetCurSel(0);
    combo.nValueKind = kind;
    combo.nToken = token;
    lstrcpyA(combo.szDelimiters, delimiters.c_str());
    combo.dFactor = factor;
    combo.bNoLiveUpdate = noLiveUpdate;
    const CGridView* view = owner.grid->ActiveView();
    const CGridColumn* column = view->columns[view->FindColumn(id)];
    POINT corner = {column->x, owner.grid->m_rcItems.top + (row - owner.grid->m_nTop + 1) * owner.grid->m_nRowHeight};
    ::ClientToScreen(owner.grid->m_hWnd, &corner);
    const int width = column->width > combo.GetIdealWidth() ? column->width : combo.GetIdealWidth();
    const int shown = entries.size() < 6 ? (int)entries.size() : 6;
    const int height = owner.grid->m_nTextHeight * (shown ? shown : 1) + 2 + 2 * ::GetSystemMetrics(SM_CYBORDER);
    ::SetWindowPos(combo.m_hWnd, HWND_TOP, corner.x, corner.y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }

  void Edit(int row, int id) {
    listColumn = id;
    ASSERT_TRUE(owner.grid->SetEditField(row, id, TRUE));
    PumpMessages();
    ASSERT_TRUE(::IsWindowVisible(combo.m_hWnd));
    owner.TakeLog();
  }

  void ListKey(UINT key) {
    combo.SendMessage(WM_KEYDOWN, key, 1);
    PumpMessages();
  }

  CEditOwner owner;
  CGridCombo combo{TRUE};
  std::vector<std::string> entries = {"0,6", "1,2", "abc"};
  int kind = 2, token = -1;
  std::string delimiters;
  double factor = 1.0;
  BOOL noLiveUpdate = FALSE;
  int listColumn = cList;
  BOOL storedWhileSending = FALSE;
  DWORD_PTR storedItemData = 0;
  ScreenshotOnFailure shot{nullptr, "grid_combo"};
};

TEST_F(GridComboTest, EntriesBecomeValuesByKindTokenAndFactor) {
  const std::string nines(400, '9'), longEntry(300, 'a');
  const struct {
    int column, kind, token;
    const char* delimiters;
    double factor;
    std::string entry;
    std::string log;
  } cases[] = {
      {cList, 2, -1, "", 1000, "0,6", "S8:1=600 E8:1"},
      {cList, 2, 1, "\t /", 1, "12\t /Obývák", "S8:1=12 E8:1"},
      {cInt, 1, -1, "", 1, "42 ks", "S2:1=42 E2:1"},
      {cButton, 0, -1, "", 1, "Obývák", "S5:1=Obývák E5:1"},
      // Too large to read or to scale: no value rather than an infinity.
      // The entry is cut to 259 nines first: about 1e259, times 1e100.
      {cList, 2, -1, "", 1e100, nines, "S8:1=- E8:1"},
      {cList, 2, -1, "", 1e300, "1e10", "S8:1=- E8:1"},
      {cInt, 1, -1, "", 1, "99999999999", "S2:1=- E2:1"},
      // A long entry is cut to 259 characters.
      {cButton, 0, -1, "", 1, longEntry, "S5:1=" + longEntry.substr(0, 259) + " E5:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.substr(0, 12));
    entries = {c.entry};
    kind = c.kind;
    token = c.token;
    delimiters = c.delimiters;
    factor = c.factor;
    Edit(1, c.column);
    ListKey(VK_RETURN);
    EXPECT_EQ(c.log, owner.TakeLog());
    EXPECT_FALSE(::IsWindow(combo.m_hWnd));
    EXPECT_FALSE(combo.bSending);
  }
}

TEST_F(GridComboTest, MovingThroughTheListStoresAtOnceWithItsItemData) {
  Edit(1, cList);
  ListKey(VK_DOWN);
  EXPECT_EQ("S8:1=1.2 E8:1", owner.TakeLog());
  EXPECT_TRUE(storedWhileSending);
  EXPECT_EQ(101u, storedItemData);
  EXPECT_EQ("1,20", std::string(owner.grid->m_szEdit));
  EXPECT_TRUE(::IsWindowVisible(combo.m_hWnd));
  EXPECT_EQ(0u, combo.dwSelItemData);
  ListKey(VK_RETURN);  // stores the selection once more and closes
  EXPECT_EQ("S8:1=1.2 E8:1", owner.TakeLog());
  EXPECT_FALSE(::IsWindow(combo.m_hWnd));

  noLiveUpdate = TRUE;
  Edit(2, cList);
  ListKey(VK_DOWN);
  EXPECT_EQ("", owner.TakeLog());
  ListKey(VK_ESCAPE);  // closes without sending
  EXPECT_EQ("", owner.TakeLog());
  EXPECT_FALSE(::IsWindow(combo.m_hWnd));
  EXPECT_DOUBLE_EQ(1.0, owner.rows[2].list);
}

// Escape after the arrow keys gives the cell the owner's value from when the
// list opened, stored as an edit while bGivingBack tells the owner why;
// Escape with no move, and a list filled anew for another cell, give nothing.
TEST_F(GridComboTest, EscapeAfterTheArrowsGivesTheOldValueBack) {
  bool givingBack = false;
  owner.onStore = [&](const structGridItemInfo&) { givingBack = combo.bGivingBack != FALSE; };
  owner.rows[1].list = 2.5;  // in no entry of the list
  Edit(1, cList);
  ListKey(VK_DOWN);
  ListKey(VK_DOWN);
  EXPECT_EQ("S8:1=1.2 E8:1 S8:1=- E8:1", owner.TakeLog()) << "the live update stays";
  EXPECT_FALSE(givingBack);
  ListKey(VK_ESCAPE);
  EXPECT_EQ("S8:1=2.5 E8:1", owner.TakeLog());
  EXPECT_TRUE(givingBack);
  EXPECT_FALSE(combo.bGivingBack);
  EXPECT_DOUBLE_EQ(2.5, owner.rows[1].list);
  EXPECT_EQ("2,50", std::string(owner.grid->m_szEdit));
  EXPECT_FALSE(::IsWindow(combo.m_hWnd));

  // An empty cell goes back empty; a text cell gets its text.
  owner.rows[2].empty |= 1u << cList;
  Edit(2, cList);
  ListKey(VK_DOWN);
  ListKey(VK_ESCAPE);
  EXPECT_EQ("S8:2=1.2 E8:2 S8:2=- E8:2", owner.TakeLog());
  EXPECT_TRUE(owner.rows[2].empty & (1u << cList));
  entries = {"Obývák", "Kuchyň"};
  kind = 0;
  Edit(3, cButton);
  ListKey(VK_DOWN);
  ListKey(VK_ESCAPE);
  EXPECT_EQ("S5:3=Kuchyň E5:3 S5:3=b3 E5:3", owner.TakeLog());
  EXPECT_EQ("b3", owner.rows[3].button);

  // No move: nothing to give back. Another cell's list forgets the first one's value.
  Edit(3, cButton);
  ListKey(VK_ESCAPE);
  EXPECT_EQ("", owner.TakeLog());
  Edit(4, cButton);
  ListKey(VK_DOWN);
  EXPECT_EQ("S5:4=Kuchyň E5:4", owner.TakeLog());
  Edit(3, cButton);  // the window is still open: filled anew for row 3
  ListKey(VK_ESCAPE);
  EXPECT_EQ("", owner.TakeLog());
  EXPECT_EQ("b3", owner.rows[3].button);
}

TEST_F(GridComboTest, AnEmptyListOnlyCloses) {
  entries.clear();
  Edit(1, cList);
  ListKey(VK_RETURN);
  EXPECT_EQ("", owner.TakeLog());
  EXPECT_FALSE(::IsWindow(combo.m_hWnd));
}

TEST_F(GridComboTest, AClickOutsideClosesTheListAndReachesTheGrid) {
  Edit(1, cList);
  POINT target = owner.CellPoint(3, cText);
  ::ClientToScreen(owner.grid->m_hWnd, &target);
  ::ScreenToClient(combo.m_hWnd, &target);
  ::PostMessageA(combo.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(target.x, target.y));
  PumpMessages();
  PumpMessages();
  EXPECT_FALSE(::IsWindow(combo.m_hWnd));
  EXPECT_EQ(3, owner.grid->m_nFocus);
  EXPECT_EQ(owner.grid->ActiveView()->FindColumn(cText), owner.grid->m_nEditColumn);
  const std::string log = owner.TakeLog();
  EXPECT_EQ(std::string::npos, log.find("S8:")) << log;
  EXPECT_NE(std::string::npos, log.find("SELCHANGED")) << log;
}

TEST_F(GridComboTest, AClickOnAnEntryChoosesIt) {
  Edit(1, cList);
  RECT item;
  combo.GetItemRect(1, &item);
  const LPARAM point = MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2);
  combo.SendMessage(WM_MOUSEMOVE, 0, point);  // hot tracking selects, sends nothing
  EXPECT_EQ(1, combo.GetCurSel());
  EXPECT_EQ("", owner.TakeLog());
  combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
  PumpMessages();
  EXPECT_EQ("S8:1=1.2 E8:1", owner.TakeLog());
  EXPECT_FALSE(::IsWindow(combo.m_hWnd));
}

TEST_F(GridComboTest, ScrollBarDragAndWheelKeepTheListOpen) {
  entries.clear();
  for (int i = 0; i < 30; ++i) entries.push_back(std::to_string(i) + ",5");
  Edit(1, cList);
  EXPECT_EQ(0, combo.GetTopIndex());
  RECT client;
  combo.GetClientRect(&client);
  // The lower arrow of the scroll bar, right of the client area.
  const POINT arrow = {client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom - 3};
  ::PostMessageA(combo.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
  ::PostMessageA(combo.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(arrow.x, arrow.y));
  combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
  PumpMessages();
  EXPECT_TRUE(::IsWindowVisible(combo.m_hWnd));
  EXPECT_EQ(combo.m_hWnd, ::GetCapture());
  const int afterArrow = combo.GetTopIndex();
  EXPECT_GE(afterArrow, 1);
  EXPECT_EQ("", owner.TakeLog());

  UINT lines = 3;
  ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int expected = lines == WHEEL_PAGESCROLL || lines > 4 ? 4 : lines < 1 ? 1 : (int)lines;
  combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
  EXPECT_EQ(afterArrow + expected, combo.GetTopIndex());
  combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 40), 0);  // any step moves whole lines
  EXPECT_EQ(afterArrow, combo.GetTopIndex());
  EXPECT_TRUE(::IsWindowVisible(combo.m_hWnd));
}

TEST_F(GridComboTest, CreationNeedsTheGridAndTheGdiSet) {
  CGridCombo bare(TRUE);
  EXPECT_FALSE(bare.Create(0, CRect(0, 0, 10, 10), CWnd::FromHandle(::GetDesktopWindow()), 10075, nullptr, &g_PGdi));
  EXPECT_FALSE(bare.Create(0, CRect(0, 0, 10, 10), CWnd::FromHandle(::GetDesktopWindow()), 10075, owner.grid, nullptr));
  EXPECT_EQ(nullptr, bare.m_hWnd);
}

TEST_F(GridComboTest, ScreenshotOfTheOpenList) {
  entries = {"0,6\tkuchyň", "1,2\tobývák", "2,4\tložnice", "3,6\tkoupelna"};
  Edit(1, cList);
  combo.SetCurSel(2);
  ::UpdateWindow(combo.m_hWnd);
  PumpMessages();
  EXPECT_TRUE(testsupport::SaveScreenshotAs(owner.m_hWnd, "grid_combo_open.png"));
  Bitmap bitmap = CaptureWindow(owner.m_hWnd);
  ASSERT_GT(bitmap.width, 0);
  // The list lies over the grid, right under the edited cell.
  RECT list, window;
  combo.GetWindowRect(&list);
  ::GetWindowRect(owner.m_hWnd, &window);
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const uint32_t wanted = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  RECT item;
  combo.GetItemRect(2, &item);
  POINT inItem = {item.left + 2, (item.top + item.bottom) / 2};
  combo.ClientToScreen(&inItem);
  EXPECT_EQ(wanted, bitmap.At(inItem.x - window.left, inItem.y - window.top));
}
