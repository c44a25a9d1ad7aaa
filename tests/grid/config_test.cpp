// The stored layout through real grids: a grid destroyed writes its live
// sheets into its configuration, a new grid with the same object shows them
// again (also after a trip through the registry); unregistered columns, fixed
// widths, sort keys without their column and the version rule.
#include <gtest/gtest.h>

#include <sstream>

#include "GridConfiguration.h"
#include "GridDialogs.h"
#include "Registry.h"
#include "gridowner.h"
#include "regtest.h"
#include "testsupport.h"
#include "winsupport.h"

namespace {

// Everything of the grid's layout that the configuration keeps.
std::string Describe(const CGrid& grid) {
  std::ostringstream out;
  out << "active " << grid.m_nActiveView << " units " << grid.m_bShowUnits << " v " << grid.m_nVertLineStyle << "/"
      << grid.m_crVertLine << " h " << grid.m_nHorzLineStyle << "/" << grid.m_crHorzLine << "\n";
  for (int v = 0; v < grid.m_Views.Count; ++v) {
    const CGridView* view = grid.m_Views[v];
    out << "[" << view->name << "] flags " << view->flags << " keys";
    for (int k = 0; k < view->sortKeys.Count; ++k) out << " " << view->sortKeys[k]->id;
    out << "\n";
    for (int i = 0; i < view->columns.Count; ++i) {
      const CGridColumn* c = view->columns[i];
      out << "  " << c->id << " w" << c->width << " s" << c->sortOrder << " f" << c->format << " u" << c->unit << " a"
          << c->alignment << " t" << c->textColor << " h" << c->headerColor << "\n";
    }
  }
  return out.str();
}

class GridConfig : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureGridRegistered();
    ::SetWindowPos(owner.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
  void TearDown() override { owner.Close(); }

  // Columns: the test columns, kText2 stretching, kReal offering m and mm.
  static void Columns(CGrid& grid) {
    grid.SetStyle(GRDS_VIEWTABS | GRDS_EDITVIEWS);
    RegisterTestColumns(grid);
    grid.FindRegisteredColumn(kText2)->flags |= GRDCF_STRETCH;
    ASSERT_TRUE(grid.SetColumnUnit(kReal, 4));
    ASSERT_TRUE(grid.SetColumnUnit(kReal, 1));
  }

  bool Open(CGridOwner& o, CGridConfiguration* configuration, WORD version = 1) {
    o.configuration = configuration;
    o.version = version;
    if (!o.Open(Columns, AddAllColumnsView)) return false;
    openLog = o.TakeLog();
    // The dialog gives its first control, the grid, the focus as it opens.
    for (size_t at; (at = openLog.find(" SETFOCUS")) != std::string::npos;) openLog.erase(at, 9);
    ::ShowWindow(o.m_hWnd, SW_SHOWNA);
    return true;
  }

  // The layout of the fixture's owner. A member, so that it outlives the
  // owner's grid, which writes its sheets into it as it goes in TearDown.
  CGridConfiguration stored;
  CGridOwner owner;
  std::string openLog;  // the notifications of the last Open
};

TEST_F(GridConfig, ALayoutChangedInTheGridComesBackInANewGrid) {
  ASSERT_TRUE(Open(owner, &stored));
  EXPECT_EQ("QUERYVIEWS1 QUERYVIEWS0", openLog);
  CGrid& grid = *owner.grid;
  // A second sheet, locked, with two columns; the first sheet reshaped.
  ASSERT_EQ(1, grid.AddView("Druhý list", GRDVF_LOCKED));
  ASSERT_TRUE(grid.AddViewColumn(1, kNumber, 0));
  ASSERT_TRUE(grid.AddViewColumn(1, kText2, 90));
  CGridView* first = grid.m_Views[0];
  first->columns[first->FindColumn(kText2)]->weight = 140;
  CGridColumn* real = first->columns[first->FindColumn(kReal)];
  real->unit = 1;
  real->format = 4;
  first->columns[first->FindColumn(kNumber)]->alignment = GRDA_RIGHT;
  first->columns[first->FindColumn(kText)]->headerColor = RGB(200, 0, 0);
  first->columns[first->FindColumn(kText)]->textColor = RGB(0, 0, 200);
  ASSERT_TRUE(grid.SetSortColumn(0, kNumber, GRDSORT_DESCENDING));
  first->columns[first->FindColumn(kText)]->sortOrder = GRDSORT_ASCENDING;
  first->sortKeys.Add(first->columns[first->FindColumn(kText)]);
  grid.SetHorizontalLines(PS_SOLID, RGB(100, 100, 100));
  grid.SetVerticalLines(PS_SOLID, RGB(50, 50, 50));
  grid.SetShowUnits(TRUE);
  grid.RecalcLayout();
  grid.SetActiveView(1);
  grid.SetActiveView(0);
  grid.SetActiveView(1);
  const std::string layout = Describe(grid);
  owner.Close();
  ASSERT_EQ(1, stored.valid);
  ASSERT_EQ(2, stored.views.Count);

  CGridOwner again;
  ASSERT_TRUE(Open(again, &stored));
  EXPECT_EQ("QUERYVIEWS1", openLog) << "no default sheets asked for";
  EXPECT_EQ(layout, Describe(*again.grid));
  again.Close();

  // Through the registry and into a third grid.
  regtest::Area area(HKEY_CURRENT_USER, "Software\\ZTest_GridRoundTrip");
  ASSERT_EQ(1, CPRegistry::TransferGridConfig(0, "ZTest_GridRoundTrip", "P", "Nastavení mřížek", "G", stored));
  CGridConfiguration read;
  ASSERT_EQ(1, CPRegistry::TransferGridConfig(1, "ZTest_GridRoundTrip", "P", "Nastavení mřížek", "G", read));
  CGridOwner third;
  ASSERT_TRUE(Open(third, &read));
  EXPECT_EQ(layout, Describe(*third.grid));
}

// A stored layout of one sheet with the given columns (id, width) and keys.
void StoreSheet(CGridConfiguration& stored, std::vector<std::pair<int, int>> columns, std::vector<int> keys) {
  CGridViewConfiguration* view = new CGridViewConfiguration;
  view->SetName("Uložený");
  for (const auto& c : columns) {
    CGridColumnConfiguration* column = new CGridColumnConfiguration;
    column->id = c.first;
    column->width = c.second;
    column->alignment = GRDA_LEFT;
    view->columns.Add(column);
  }
  for (int key : keys) view->sortKeys.Add(key);
  stored.views.Add(view);
  stored.version = 1;
  stored.valid = 1;
}

TEST_F(GridConfig, UnregisteredColumnsAreSkippedWithOneBoxEach) {
  testsupport::MessageBoxRecorder boxes;
  StoreSheet(stored, {{99, 50}, {kText, 250}, {98, 50}, {kText2, 300}}, {});
  ASSERT_TRUE(Open(owner, &stored));
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Sloupec ID = 99 není registrován. Nebude zařazen.", boxes.Boxes()[0].text);
  EXPECT_EQ("Sloupec ID = 98 není registrován. Nebude zařazen.", boxes.Boxes()[1].text);
  EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  EXPECT_EQ((UINT)MB_ICONINFORMATION, boxes.Boxes()[0].flags & MB_ICONMASK);
  const CGridView* view = owner.grid->ActiveView();
  ASSERT_EQ(2, view->columns.Count);
  EXPECT_EQ(kText, view->columns[0]->id);
  EXPECT_EQ(60, view->columns[0]->width) << "a stored width of a fixed column is ignored";
  EXPECT_EQ(kText2, view->columns[1]->id);
  EXPECT_STREQ("Uložený", view->name);
}

TEST_F(GridConfig, ASortKeyWithoutItsColumnGivesTheOwnersDefaults) {
  StoreSheet(stored, {{kText, 60}}, {kText, kNumber});
  ASSERT_TRUE(Open(owner, &stored));
  EXPECT_EQ("QUERYVIEWS1 QUERYVIEWS0", openLog);
  ASSERT_EQ(1, owner.grid->m_Views.Count);
  EXPECT_STREQ("Vše", owner.grid->m_Views[0]->name);
  // The live layout replaces the stored one when the grid goes.
  owner.Close();
  ASSERT_EQ(1, stored.views.Count);
  EXPECT_STREQ("Vše", stored.views[0]->name);
}

TEST_F(GridConfig, AValidLayoutWithoutSheetsStillAsksForTheDefaults) {
  stored.valid = 1;
  stored.version = 1;
  ASSERT_TRUE(Open(owner, &stored));
  EXPECT_EQ("QUERYVIEWS1 QUERYVIEWS0", openLog);
}

TEST_F(GridConfig, TheVersionRuleWithItsOneException) {
  const struct {
    int valid;
    WORD stored, grid;
    bool kept;
  } cases[] = {
      {1, 3, 3, true},  {1, 2, 3, false},       {1, 0xF0F0, 1, true},
      {1, 0xF0F0, 2, false}, {1, 1, 0xF0F0, false}, {0, 2, 3, false},
  };
  for (const auto& c : cases) {
    CGridConfiguration layout;
    StoreSheet(layout, {{kText, 60}}, {});
    layout.valid = c.valid;
    layout.version = c.stored;
    CGridOwner o;  // goes before layout, which its grid writes as it goes
    ASSERT_TRUE(Open(o, &layout, c.grid));
    EXPECT_EQ(c.kept, o.grid->m_Views.Count == 1 && std::string("Uložený") == o.grid->m_Views[0]->name)
        << c.stored << " in a grid of version " << c.grid;
    EXPECT_EQ(c.grid, layout.version);
    if (c.valid) { EXPECT_EQ(c.kept ? 1 : 0, layout.views.Count) << "an outdated layout is emptied"; }
  }
}

// Tools of this grid in the shared header tooltip.
int HeaderTools(HWND grid) {
  int tools = 0;
  const int count = (int)::SendMessageA(CGrid::s_hHeaderTooltip, TTM_GETTOOLCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    if (::SendMessageA(CGrid::s_hHeaderTooltip, TTM_ENUMTOOLSA, i, (LPARAM)&tool) && tool.hwnd == grid) ++tools;
  }
  return tools;
}

TEST_F(GridConfig, ClosingTheChooserLeavesTheGridAndItsLayoutAlone) {
  ASSERT_TRUE(Open(owner, &stored));
  SetGridDialogParent(&owner);
  CGrid& grid = *owner.grid;
  const int tools = HeaderTools(grid.m_hWnd);
  ASSERT_EQ(8, tools);
  stored.Empty();
  grid.ToggleColumnChooser();
  ASSERT_TRUE(grid.IsColumnChooserOpen());
  HWND chooser = CGrid::s_pColumnChooser->m_hWnd;
  ::SendMessageA(chooser, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !CGrid::s_pColumnChooser; }));
  EXPECT_FALSE(::IsWindow(chooser));
  EXPECT_EQ(tools, HeaderTools(grid.m_hWnd)) << "the header tooltips still show";
  EXPECT_EQ(0, stored.valid) << "the layout is stored only when the grid goes";
  EXPECT_EQ(0, stored.views.Count);
  owner.Close();
  EXPECT_EQ(1, stored.valid);
  EXPECT_EQ(1, stored.views.Count);
  SetGridDialogParent(nullptr);
}

}  // namespace
