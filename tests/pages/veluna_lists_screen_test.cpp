// The value lists of the "Radiátory" page on the screen: opened by F4 on an
// edited cell or by themselves on an empty cell of the last row, placed at
// the cell, moved with Up and Down (the row follows at once), chosen with
// Enter and given up with Esc (the row as it was); a chosen entry reaches the
// item through the page's store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ceniky.h"
#include "UlohaVELUNA.h"
#include "velunafixture.h"

using namespace testsupport;

namespace veluna {
namespace {

using Texts = std::vector<std::string>;

class VelunaLists : public VelunaPage {
protected:
  CGridCombo& list() { return host.page().m_List; }
  bool ListOpen() { return ::IsWindow(list().m_hWnd) && ::IsWindowVisible(list().m_hWnd); }

  Texts Entries() {
    Texts texts;
    for (int i = 0; i < list().GetCount(); i++) {
      CString text;
      list().GetText(i, text);
      texts.push_back((const char*)text);
    }
    return texts;
  }
  std::string Current() {
    const int index = list().GetCurSel();
    if (index < 0) return "";
    CString text;
    list().GetText(index, text);
    return (const char*)text;
  }

  // Selects the item's row, focuses the grid and opens the cell for editing.
  void Edit(CGrid& grid, const void* item, int column) {
    const int row = VelunaHost::RowOf(grid, item);
    ASSERT_GE(row, 0);
    grid.SetItemState(row, 12, 12);
    ::SetFocus(grid.m_hWnd);
    ASSERT_TRUE(grid.SetEditField(row, column, TRUE)) << column;
    PumpMessages();
  }
  void PressF4(CGrid& grid) {
    ::PostMessageA(grid.m_hWnd, WM_KEYDOWN, VK_F4, 1);
    ::PostMessageA(grid.m_hWnd, WM_KEYUP, VK_F4, 0xC0000001);
    ASSERT_TRUE(PumpUntil([this] { return ListOpen(); }, 20000)) << "the list never opened";
  }
  // The screen rectangle of the item's cell in the active sheet.
  static RECT CellRect(CGrid& grid, const void* item, int column) {
    const CGridView* view = grid.ActiveView();
    const CGridColumn* c = view->columns[view->FindColumn(column)];
    RECT items;
    grid.GetItemsRect(&items);
    const int top = items.top + (VelunaHost::RowOf(grid, item) - grid.m_nTop) * grid.m_nRowHeight;
    RECT cell = {c->x, top, c->x + c->width, top + grid.m_nRowHeight};
    ::MapWindowPoints(grid.m_hWnd, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    return cell;
  }
  RECT ListRect() {
    RECT r;
    ::GetWindowRect(list().m_hWnd, &r);
    return r;
  }
};

TEST_F(VelunaLists, HeightListUnderTheCellUpDownEnterAndEsc) {
  Open();
  CPolozkaVELUNA* a = AddItem(false, 3, 1, 3, 300, 1000);
  a->m_Typ = 22;
  CPolozkaVELUNA* b = AddItem(false, 3, 1, 1, 600, 1000);
  b->m_Typ = 22;
  host.Show();
  CGrid& grid = host.radiators();
  Edit(grid, a, 5);
  EXPECT_FALSE(ListOpen()) << "a filled cell above the last row opens no list by itself";
  PressF4(grid);
  EXPECT_EQ(Entries(), (Texts{"0300", "0600"}));
  EXPECT_EQ(Current(), "0300");
  const RECT cell = CellRect(grid, a, 5), placed = ListRect();
  EXPECT_NEAR(placed.left, cell.left + 1, 2);
  EXPECT_NEAR(placed.top, cell.bottom + 1, 2);
  EXPECT_GE(placed.right - placed.left, cell.right - cell.left - 2);

  PressKey(VK_DOWN);
  EXPECT_EQ(Current(), "0600");
  PressKey(VK_RETURN);
  EXPECT_TRUE(PumpUntil([this] { return !::IsWindow(list().m_hWnd); }));
  EXPECT_EQ(a->m_Vyska, 600);

  Edit(grid, a, 5);
  PressF4(grid);
  EXPECT_EQ(Current(), "0600") << "the item's new height starts selected";
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([this] { return !::IsWindow(list().m_hWnd); }));
  EXPECT_EQ(a->m_Vyska, 600);
}

TEST_F(VelunaLists, ColourListKeepsItsOrderAndAPickSetsTheSurcharge) {
  Open();
  CPolozkaVELUNA* a = AddItem(false, 3, 1, 3, 300, 1000);
  a->m_Linie = "TAMIR";
  AddItem(false, 3, 1, 1, 600, 1000);
  host.Show();
  CGrid& grid = host.radiators();
  Edit(grid, a, 8);
  PressF4(grid);
  const Texts entries = Entries();
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(entries.back(), "99 - Ostatní barvy RAL");
  EXPECT_EQ(Current().substr(0, 2), "10");
  list().SetCurSel(19);
  PressKey(VK_RETURN);
  EXPECT_TRUE(PumpUntil([this] { return !::IsWindow(list().m_hWnd); }));
  EXPECT_EQ(a->m_Barva, 99);
  EXPECT_DOUBLE_EQ(a->m_PriplatekBarvy, 1.4);
}

// The arrow keys store the entry they reach (the row follows at once);
// Escape then puts the row back as it was when the list opened: the cell and
// what changed with it (length, body, specification, surcharge and price).
TEST_F(VelunaLists, EscapeAfterTheArrowsPutsTheRowBackAsItWas) {
  struct Row {
    int type, length, colour;
    double surcharge, price;
    std::string spec;
    double total;  // the row's "Cena celkem", -1 when it shows none
  };
  // Kompakt 11, 600 x 1000: 2 200 Kč a piece, two pieces, colour 10 with 5 %
  // typed by hand.
  const Row before = {11, 1000, 10, 1.05, 2200, "Kompakt 11/600/1000", 2 * 2200 * 1.05};
  const struct {
    const char* name;
    int column;
    const char* shown;
    Row moved;  // after Down, before Escape
  } cases[] = {
      // Type 22: the length waits to be chosen again, so no body and no price.
      {"type", 4, "11", {22, 0, 10, 1.05, 0, "", -1}},
      // Colour 11: the line's 30 % instead of the 5 %.
      {"colour", 8, "10", {11, 1000, 11, 1.3, 2200, "Kompakt 11/600/1000", 2 * 2200 * 1.3}},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.page().ClearGrid(CPage_Veluna::GRID_TEL);
    host.page().ClearGrid(CPage_Veluna::GRID_KON);
    Uloha.Reset();
    CPolozkaVELUNA* a = AddItem(false, 3, 2, 1, 600, 1000);
    a->m_Linie = "TAMIR";
    a->m_Typ = 11;
    a->m_Pocet = 2;
    a->m_PriplatekBarvy = 1.05;
    a->m_Cena = 2200;  // as the job stored them
    a->m_Specifikace = "Kompakt 11/600/1000";
    AddItem(false, 3, 1, 1, 600, 1000)->m_Typ = 22;
    host.Show();
    CGrid& grid = host.radiators();
    auto expectRow = [&](const Row& r, const char* when) {
      EXPECT_EQ(r.type, a->m_Typ) << when;
      EXPECT_EQ(600, a->m_Vyska) << when;
      EXPECT_EQ(r.length, a->m_Delka) << when;
      EXPECT_EQ(r.colour, a->m_Barva) << when;
      EXPECT_DOUBLE_EQ(r.surcharge, a->m_PriplatekBarvy) << when;
      EXPECT_DOUBLE_EQ(r.price, a->m_Cena) << when;
      EXPECT_EQ(r.spec, (const char*)a->m_Specifikace) << when;
      const structGridItemInfo total = host.Cell(grid, a, 19);
      EXPECT_NEAR(r.total, total.noValue ? -1 : total.realValue, 1e-9) << when;
    };
    expectRow(before, "as shown");
    Edit(grid, a, c.column);
    PressF4(grid);
    PressKey(VK_DOWN);
    expectRow(c.moved, "after Down");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([this] { return !::IsWindow(list().m_hWnd); }));
    expectRow(before, "after Escape");
    EXPECT_EQ(c.shown, host.Text(grid, a, c.column));
    // Escape with no move hands nothing over.
    Edit(grid, a, c.column);
    PressF4(grid);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([this] { return !::IsWindow(list().m_hWnd); }));
    expectRow(before, "after Escape alone");
  }
}

TEST_F(VelunaLists, ConvectorModelsInTheLinesOrderAndAPickedModelIsTaken) {
  // Two more QUIRENT models after the fixture's: the line's order puts them first.
  for (const char* type : {"KAVRO", "QN"}) {
    CXKModel* m = new CXKModel;
    m->m_CisloModelu = type[0] == 'K' ? 21 : 22;
    m->m_Nazev = "QUIRENT";
    m->m_Typ = type;
    m->m_Druh = 4;
    m->m_Znacka = &g_XKKonvektory;
    g_XKKonvektory.m_Modely.Add(m);
  }
  Open();
  CPolozkaVELUNA* c = AddItem(true, 1, 1, 1, 110, 1250, 260);
  c->m_Linie = "QUIRENT";
  c->m_Model = "Podlahový";
  c->m_TypRamu = 1;
  c->m_Celo = 2;
  AddItem(true, 1, 1, 2, 110, 1500, 260);
  host.Show();
  CGrid& grid = host.convectors();
  Edit(grid, c, 3);
  PressF4(grid);
  EXPECT_EQ(Entries(), (Texts{"QN", "KAVRO", "Podlahový"}));
  EXPECT_EQ(Current(), "Podlahový");
  PressKey(VK_UP);
  PressKey(VK_RETURN);
  EXPECT_TRUE(PumpUntil([this] { return !::IsWindow(list().m_hWnd); }));
  EXPECT_EQ(std::string(c->m_Model), "KAVRO");
  EXPECT_EQ(c->m_Klic.Model, 21);
  EXPECT_EQ(c->m_TypRamu, 5);
  EXPECT_EQ(c->m_Celo, 0);
}

TEST_F(VelunaLists, AnEmptyCellOfTheLastRowOpensItsListByItself) {
  Open();
  AddItem(false, 3, 1, 1, 600, 1000)->m_Typ = 22;
  CPolozkaVELUNA* last = AddItem(false, 3, 1, 1, 0, 0);
  last->m_Typ = 22;
  host.Show();
  CGrid& grid = host.radiators();
  Edit(grid, last, 5);
  ASSERT_TRUE(PumpUntil([this] { return ListOpen(); }, 20000));
  EXPECT_EQ(Entries(), (Texts{"0300", "0600"}));
  EXPECT_EQ(Current(), "");
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([this] { return !::IsWindow(list().m_hWnd); }));
}

TEST_F(VelunaLists, NearTheScreensBottomTheListGoesAboveTheCell) {
  Open();
  CPolozkaVELUNA* a = AddItem(false, 3, 1, 3, 300, 1000);
  AddItem(false, 3, 1, 1, 600, 1000);
  host.Show();
  CGrid& grid = host.radiators();
  // The first row some 40 pixels above the screen's bottom edge.
  RECT items;
  grid.GetItemsRect(&items);
  POINT row = {0, items.top};
  ::ClientToScreen(grid.m_hWnd, &row);
  RECT window;
  ::GetWindowRect(host.window(), &window);
  const int screen = ::GetSystemMetrics(SM_CYSCREEN);
  ::SetWindowPos(host.window(), nullptr, window.left, window.top + (screen - 40 - row.y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages();
  Edit(grid, a, 8);
  PressF4(grid);
  const RECT cell = CellRect(grid, a, 8), placed = ListRect();
  EXPECT_NEAR(placed.bottom, cell.top, 2);
  EXPECT_NEAR(placed.left, cell.left + 1, 2);
  EXPECT_EQ(placed.bottom - placed.top, list().GetItemHeight(0) * 20 + 2);
  PressKey(VK_ESCAPE);
}

}  // namespace
}  // namespace veluna
