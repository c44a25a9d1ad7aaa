// The header menu and the header's mouse modes, driven by window messages:
// the menu's items for each place and grid state, every command, header
// clicks, column drags into and out of the header, stretch-column resizing
// and the right button over the rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GridDialogs.h"
#include "gridowner.h"
#include "tracetest.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// The menu as text: "id text" per item, " -" when disabled, " *" when
// checked, " (r)" for radio items; a submenu as "text {items}".
std::string MenuText(HMENU menu) {
  // A submenu is written by a recursive call, so its items have the same form as the top level.
  // Items are read by position, since a submenu's entry is not told apart by a command id here.
  std::string text;
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // Cleared for each item, so that one without a text does not show the text of the item before
    // it.
    char buffer[128] = "";
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING | MIIM_DATA;
    item.dwTypeData = buffer;
    item.cch = sizeof(buffer);
    ::GetMenuItemInfoA(menu, i, TRUE, &item);
    std::string entry;
    if (item.hSubMenu) {
      entry = std::string(buffer) + ((item.fState & MFS_GRAYED) ? " -" : "") + " {" + MenuText(item.hSubMenu) + "}";
    } else {
      // An owner-drawn item has no text of its own to return; its item data is read as a pointer
      // to the label instead.
      const char* label = (item.fType & MFT_OWNERDRAW) ? (const char*)item.dwItemData : buffer;
      entry = std::to_string(item.wID) + " " + label;
      if (item.fState & MFS_GRAYED) entry += " -";
      if (item.fState & MFS_CHECKED) entry += " *";
      if (item.fType & MFT_RADIOCHECK) entry += " (r)";
    }
    text += (i ? " | " : "") + entry;
  }
  return text;
}

// Only the states of the top level: "e" enabled, "d" disabled, "c" checked.
std::string MenuStates(HMENU menu) {
  std::string text;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    // Asked by position, so the string has one letter per item, submenus included. Grayed is
    // tested first: an item both grayed and checked shows as "d".
    const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
    text += (state & MF_GRAYED) ? 'd' : (state & MF_CHECKED) ? 'c' : 'e';
  }
  return text;
}

// The tracker of the tests: notes the menu and answers the scripted command.
struct MenuScript {
  // The members are static because the grid calls the tracker through a plain function pointer
  // that carries no object. They outlive a test, so SetUp resets the command and the count, and
  // RightClick clears the texts.
  static std::string text, states;
  static int command;
  static int shown;
  // Takes the place of the menu loop: the returned value counts as the item chosen, 0 as a
  // dismissed menu. The menu is turned into text here, during the call, so no test needs the
  // handle afterwards.
  static int Track(CGrid*, HMENU menu, POINT) {
    text = MenuText(menu);
    states = MenuStates(menu);
    ++shown;
    return command;
  }
};
std::string MenuScript::text, MenuScript::states;
int MenuScript::command = 0, MenuScript::shown = 0;

}  // namespace

// Sheet "První": text, mandatory number, real in mm or m (hundredths), text 2;
// sheet "Zamčený" (locked): the text column. Rows b, a, c.
class GridHeaderMenu : public ::testing::Test {
public:
  void SetUp() override {
    EnsureGridRegistered();
    // The tracker belongs to the class and not to one grid, so the earlier one is kept and put
    // back in TearDown; otherwise later tests in the program would get the scripted menu.
    previous_ = CGrid::s_pHeaderMenuTracker;
    CGrid::s_pHeaderMenuTracker = &MenuScript::Track;
    MenuScript::command = 0;
    MenuScript::shown = 0;
  }
  void TearDown() override {
    // The chooser is closed while its grid still exists, and the dialog parent is cleared before
    // the owner it points to closes. The grid pointer is tested because a test may have closed the
    // owner already.
    if (owner.grid) owner.grid->CloseColumnChooser();
    SetGridDialogParent(nullptr);
    owner.Close();
    CGrid::s_pHeaderMenuTracker = previous_;
  }

  void Open(int style, std::function<void(CGrid&)> sheets = nullptr) {
    owner.rows.resize(3);
    // Neither ascending nor descending, so the three orders can be told apart: "bac" as added,
    // "abc" and "cba" sorted. The numbers run 10, 9, 8 and the reals 0, 0.5, 1.
    const char* texts[] = {"b", "a", "c"};
    for (int i = 0; i < 3; ++i) {
      owner.rows[i].text = texts[i];
      owner.rows[i].number = 10 - i;
      owner.rows[i].real = 0.5 * i;
    }
    ASSERT_TRUE(owner.Open(
        [style](CGrid& grid) {
          grid.SetStyle(style);
          RegisterTestColumns(grid);
          // The registered columns are set up before the sheets add them, so that the sheets'
          // columns start with the flag, the units and the format.
          grid.FindRegisteredColumn(kNumber)->flags |= GRDCF_MANDATORY;
          ASSERT_TRUE(grid.SetColumnUnit(kReal, 1));
          ASSERT_TRUE(grid.SetColumnUnit(kReal, 4));
          grid.FindRegisteredColumn(kReal)->format = 4;
        },
        [sheets](CGrid& grid) {
          grid.AddView("První", 0);
          for (int id : {kText, kNumber, kReal, kText2}) grid.AddViewColumn(0, id, 60);
          grid.AddView("Zamčený", GRDVF_LOCKED);
          grid.AddViewColumn(1, kText, 60);
          if (sheets) sheets(grid);
        }));
    for (int i = 0; i < 3; ++i) grid().AddItem(owner.Data(i), FALSE, FALSE);
    SetGridDialogParent(&owner);  // the column chooser's parent
    ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
    // Opening and showing the grid causes messages and notifications of its own. They are worked
    // off and the log emptied, so a test sees only what its own steps cause.
    PumpMessages();
    owner.TakeLog();
  }

  CGrid& grid() { return *owner.grid; }
  CGridColumn* Column(int i) { return grid().ActiveView()->columns[i]; }
  // The ids run together without a separator, which stays readable because the test columns have
  // one-digit ids: the sheet as opened gives "1238".
  std::string Ids() {
    std::string ids;
    for (int i = 0; i < grid().ActiveView()->columns.Count; ++i) ids += std::to_string(Column(i)->id);
    return ids;
  }
  // Reads the rows as the grid orders them: each item's user data leads back to the owner's row,
  // whose text is appended.
  std::string Order() {
    std::string order;
    for (int i = 0; i < grid().GetItemCount(); ++i) {
      void* data = nullptr;
      grid().GetItemData(i, &data);
      order += owner.rows[owner.RowOf(data)].text;
    }
    return order;
  }

  // The middle of the header without its units line, so the point is on the caption part whether
  // or not units are shown.
  int HeaderY() { return grid().m_rcHeader.top + grid().m_nHeaderHeightNoUnits / 2; }
  POINT HeaderPoint(int column) { return {Column(column)->x + Column(column)->width / 2, HeaderY()}; }
  // The point follows scrolling: with row 5 at the top, row 7 is two row heights below the top of
  // the items. Two pixels more put it inside the row.
  POINT RowPoint(int row) {
    return {grid().m_rcItems.left + 10, grid().m_rcItems.top + (row - grid().m_nTop) * grid().m_nRowHeight + 2};
  }
  // The outline is relative to the footer, so the footer's corner is added. Halfway between the
  // outline's points lies inside the tab even if its sides are slanted.
  POINT TabPoint(int view) {
    const POINT* p = grid().m_Views[view]->tabOutline;
    return {grid().m_rcFooter.left + (p[0].x + p[3].x) / 2, grid().m_rcFooter.top + (p[0].y + p[1].y) / 2};
  }

  void Send(UINT message, POINT p, WPARAM keys = 0) {
    ::SendMessageA(grid().m_hWnd, message, keys, MAKELPARAM(p.x, p.y));
  }
  // The right button pressed and released at p; answers the menu's text.
  std::string RightClick(POINT p, int command = 0) {
    // Cleared first, so that an empty answer means that no menu came up, not that an old one was
    // left over. The command is set before the release, because the menu asks for it while the
    // messages are handled.
    MenuScript::text.clear();
    MenuScript::states.clear();
    MenuScript::command = command;
    Send(WM_RBUTTONDOWN, p, MK_RBUTTON);
    Send(WM_RBUTTONUP, p);
    return MenuScript::text;
  }
  // A left press at from, moves through the points, the release at the last.
  void Drag(POINT from, std::initializer_list<POINT> moves) {
    // Without moves this is a plain click, released where it was pressed. SendMessage returns
    // after the grid has handled the message, so the state can be checked at once.
    Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
    POINT last = from;
    for (POINT p : moves) {
      Send(WM_MOUSEMOVE, p, MK_LBUTTON);
      last = p;
    }
    Send(WM_LBUTTONUP, last);
  }

  CGridOwner owner;

private:
  CGrid::HeaderMenuTracker previous_ = nullptr;
};

TEST_F(GridHeaderMenu, ItemsOverAColumnHeader) {
  Open(GRDS_SORTHEADER | GRDS_VIEWTABS);
  EXPECT_EQ(
      "1 Seřadit v&zestupně | 2 Seřadit &sestupně | 3 &Odstranit tento sloupec | 9 &Barva sloupce | "
      "4 &Výběr sloupců | Zarovnat {5 Zarovnat v&levo (r) | 7 Zarovnat na &střed (r) | 6 Zarovnat vp&ravo (r)} | "
      "Jednotky (rozměr) - {} | Formát {300 Text * (r)} | 8 &Nastavení tabulky... | 10 &Exportovat...",
      RightClick(HeaderPoint(0)));
  // The real column: its units (the shown one checked) and the real formats.
  const std::string real = RightClick(HeaderPoint(2));
  // Unit commands are 100 plus the position in the column's list, format commands 300 plus the
  // format: format 4 set in Open is the checked 304.
  EXPECT_NE(std::string::npos, real.find("Jednotky (rozměr) {100 mm * (r) | 101 m (r)}")) << real;
  EXPECT_NE(std::string::npos,
            real.find("Formát {302 Celé číslo\t179 (r) | 303 Desetiny\t178.6 (r) | 304 Setiny\t178.64 * (r) | "
                      "305 Tisíciny\t178.639 (r) | 306 Desetitisíciny\t178.6392 (r) | "
                      "307 Stotitisíciny\t178.63921 (r) | 308 Plný rozsah\t178.639210 (r) | "
                      "309 Vědecký tvar\t1.7864E+002 (r)}"))
      << real;
  EXPECT_EQ(2, MenuScript::shown);
}

TEST_F(GridHeaderMenu, StatesForPlacesAndGridStates) {
  // Order: sort up, sort down, remove, colour, chooser, align, units, format, settings, export.
  struct Case {
    const char* name;
    int style;
    int view;
    // A function and not a point, because the place depends on the layout of a grid that is opened
    // only later, for each case.
    std::function<POINT(GridHeaderMenu&)> where;
    std::function<void(CGrid&)> prepare;
    const char* states;
  };
  // In "eeeeeedeee" only the seventh item is disabled, because the text column has no units. The
  // locked sheet's "eedededeee" also disables removal and the chooser. Away from a column header
  // the column commands are off, while settings and export stay enabled in every case.
  const Case cases[] = {
      {"text column", GRDS_SORTHEADER, 0, [](GridHeaderMenu& t) { return t.HeaderPoint(0); }, nullptr,
       "eeeeeedeee"},
      {"sorted descending", GRDS_SORTHEADER, 0, [](GridHeaderMenu& t) { return t.HeaderPoint(0); },
       [](CGrid& g) { g.SetSortColumn(0, kText, GRDSORT_DESCENDING); }, "eceeeedeee"},
      {"sorted ascending", GRDS_SORTHEADER, 0, [](GridHeaderMenu& t) { return t.HeaderPoint(0); },
       [](CGrid& g) { g.SetSortColumn(0, kText, GRDSORT_ASCENDING); }, "ceeeeedeee"},
      {"no sort header", 0, 0, [](GridHeaderMenu& t) { return t.HeaderPoint(0); }, nullptr, "ddeeeedeee"},
      {"mandatory column", GRDS_SORTHEADER, 0, [](GridHeaderMenu& t) { return t.HeaderPoint(1); }, nullptr,
       "eedeeedeee"},
      {"column with units", GRDS_SORTHEADER, 0, [](GridHeaderMenu& t) { return t.HeaderPoint(2); }, nullptr,
       "eeeeeeeeee"},
      {"header right of the columns", GRDS_SORTHEADER, 0,
       [](GridHeaderMenu& t) { return POINT{t.grid().m_rcClient.right - 5, t.HeaderY()}; }, nullptr, "ddddedddee"},
      {"locked sheet", GRDS_SORTHEADER, 1, [](GridHeaderMenu& t) { return t.HeaderPoint(0); }, nullptr,
       "eedededeee"},
      {"locked sheet, right of the columns", GRDS_SORTHEADER, 1,
       [](GridHeaderMenu& t) { return POINT{t.grid().m_rcClient.right - 5, t.HeaderY()}; }, nullptr, "ddddddddee"},
      {"sheet tab", GRDS_SORTHEADER | GRDS_VIEWTABS, 0, [](GridHeaderMenu& t) { return t.TabPoint(0); }, nullptr,
       "ddddddddee"},
      {"empty footer", GRDS_SORTHEADER | GRDS_VIEWTABS, 0,
       [](GridHeaderMenu& t) { return POINT{t.grid().m_rcFooter.right - 3, t.grid().m_rcFooter.bottom - 3}; },
       nullptr, "ddddddddee"},
      {"chooser open", GRDS_SORTHEADER, 0, [](GridHeaderMenu& t) { return t.HeaderPoint(0); },
       [](CGrid& g) { g.ToggleColumnChooser(); }, "eeeecedeee"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.style);
    // The sheet is chosen first, then prepared, and the point is worked out last, so that it fits
    // the layout the click will meet.
    if (c.view) grid().SetActiveView(c.view);
    if (c.prepare) c.prepare(grid());
    RightClick(c.where(*this));
    EXPECT_EQ(c.states, MenuScript::states);
    grid().CloseColumnChooser();
    owner.Close();
  }
}

TEST_F(GridHeaderMenu, NoMenuOverTheResizeZoneOrTheTabButtons) {
  Open(GRDS_SORTHEADER | GRDS_VIEWTABS);
  // One pixel inside the column's right end lies in the zone that starts a resize, where a header
  // menu must not open.
  RightClick({Column(0)->x + Column(0)->width - 1, HeaderY()});
  RightClick({grid().m_rcFooter.left + 3, grid().m_rcFooter.top + 3});
  EXPECT_EQ(0, MenuScript::shown);
}

TEST_F(GridHeaderMenu, UnitIdsPastTheirRangeAreTracedAndStillShown) {
  Open(GRDS_SORTHEADER);
  CGridColumn* real = Column(2);
  const CGridPhysicalUnit* metre = real->units[1];
  // With mm and m already there the list grows to 202 units. Their ids run from 100 to 301 and so
  // pass 300, where the format ids begin; this is what the trace reports.
  for (int i = 0; i < 200; ++i) real->units.Add(const_cast<CGridPhysicalUnit*>(metre));
  TraceRecords traces;
  RightClick(HeaderPoint(2));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Maly rozsah pole."));
  EXPECT_NE(std::string::npos, MenuScript::text.find("301 m (r)")) << "the 202nd unit gets id 301";
}

TEST_F(GridHeaderMenu, SortCommands) {
  Open(GRDS_SORTHEADER);
  RightClick(HeaderPoint(0), 1);
  EXPECT_EQ("abc", Order());
  EXPECT_EQ(GRDSORT_ASCENDING, Column(0)->sortOrder);
  RightClick(HeaderPoint(0), 2);
  EXPECT_EQ("cba", Order());
  RightClick(HeaderPoint(0), 2);  // the checked order again: the sort key goes
  // Choosing the checked order again removes the key instead of sorting once more, and the rows
  // return to the order in which they were added.
  EXPECT_EQ(0, grid().ActiveView()->sortKeys.Count);
  EXPECT_EQ("bac", Order());
}

TEST_F(GridHeaderMenu, RemoveCommandAndItsRefusals) {
  Open(GRDS_SORTHEADER);
  RightClick(HeaderPoint(3), 3);
  EXPECT_EQ("123", Ids());
  RightClick(HeaderPoint(1), 3);  // the only copy of a mandatory column
  EXPECT_EQ("123", Ids());
  // A mandatory column has to stay in at least one sheet. Once the second sheet has a copy, the
  // first may lose its own and goes from "123" to "13".
  grid().AddViewColumn(1, kNumber, 60);  // a copy in another sheet lets it go
  RightClick(HeaderPoint(1), 3);
  EXPECT_EQ("13", Ids());
  grid().SetActiveView(1);
  RightClick(HeaderPoint(0), 3);  // locked sheet
  EXPECT_EQ("12", Ids());
}

TEST_F(GridHeaderMenu, RemovingTheFirstSortKeySortsByTheRest) {
  Open(GRDS_SORTHEADER);
  owner.rows[0].number = 1;
  owner.rows[1].number = 1;
  owner.rows[2].number = 0;
  owner.rows[1].text = "b";
  owner.rows[0].text = "x";  // rows: x/1, b/1, c/0
  grid().SetSortColumn(0, kText, GRDSORT_ASCENDING);
  // The second key is put in by hand, as SetSortColumn is used here for the first one; Sort then
  // applies both. Texts b, c, x differ, so the number has no say yet.
  grid().ActiveView()->sortKeys.Add(Column(1));
  Column(1)->sortOrder = GRDSORT_DESCENDING;
  grid().Sort();
  EXPECT_EQ("bcx", Order());
  // The sort keys are pointers to the sheet's columns, so the removed column's key must go with
  // it. By number alone, descending, x and b tie at 1 before c at 0, and the tie keeps x before b.
  grid().RemoveViewColumn(0, 0);
  EXPECT_EQ("xbc", Order()) << "by the number, descending; ties in the order of adding";
  EXPECT_EQ(1, grid().ActiveView()->sortKeys.Count);
}

TEST_F(GridHeaderMenu, AlignmentUnitAndFormatCommands) {
  Open(GRDS_SORTHEADER);
  // Left comes last, so that it is a real change from centred; the check after the dismissed menu
  // relies on the column being left-aligned.
  const struct { int command, alignment; } aligns[] = {{6, GRDA_RIGHT}, {7, GRDA_CENTER}, {5, GRDA_LEFT}};
  for (const auto& a : aligns) {
    RightClick(HeaderPoint(0), a.command);
    EXPECT_EQ(a.alignment, Column(0)->alignment) << a.command;
  }
  RightClick(HeaderPoint(2), 101);
  EXPECT_EQ(1, Column(2)->unit);
  EXPECT_STREQ("m", Column(2)->DisplayedUnit()->name);
  // 103 means position 3 in a list of two units, past its end, so the unit must stay as it was.
  RightClick(HeaderPoint(2), 103);  // no such unit: nothing
  EXPECT_EQ(1, Column(2)->unit);
  RightClick(HeaderPoint(2), 309);
  EXPECT_EQ(9, Column(2)->format);
  RightClick(HeaderPoint(0), 0);  // dismissed
  EXPECT_EQ(GRDA_LEFT, Column(0)->alignment);
  EXPECT_EQ("1238", Ids());
}

TEST_F(GridHeaderMenu, ChooserCommandOpensMovesAndCloses) {
  Open(GRDS_SORTHEADER);
  RightClick(HeaderPoint(0), 4);
  EXPECT_TRUE(grid().IsColumnChooserOpen());
  EXPECT_NE(std::string::npos, owner.TakeLog().find("SELECTCOLUMNS"));
  CGridOwner other;
  // RightClick and its helpers work on the fixture's own grid, so the second grid gets its
  // messages directly. Its command is set before the release, which is when the menu is shown.
  ASSERT_TRUE(other.Open(RegisterTestColumns, AddAllColumnsView));
  ::ShowWindow(other.m_hWnd, SW_SHOWNA);
  POINT p = {other.grid->ActiveView()->columns[0]->x + 5, other.grid->m_rcHeader.top + 3};
  ::SendMessageA(other.grid->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
  MenuScript::command = 4;
  ::SendMessageA(other.grid->m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(other.grid->IsColumnChooserOpen()) << "the open chooser moves to the other grid";
  EXPECT_FALSE(grid().IsColumnChooserOpen());
  // Right of the columns the chooser command is still enabled, so the chooser can be fetched back
  // from there without a column under the cursor.
  RightClick({grid().m_rcClient.right - 5, HeaderY()}, 4);
  EXPECT_TRUE(grid().IsColumnChooserOpen());
  RightClick(HeaderPoint(0), 4);
  EXPECT_FALSE(grid().IsColumnChooserOpen());
  // One static pointer serves all grids, which is why the chooser moves between them instead of
  // opening twice. Closing it has to leave the pointer null.
  EXPECT_EQ(nullptr, CGrid::s_pColumnChooser);
  other.grid->CloseColumnChooser();
  other.Close();
}

TEST_F(GridHeaderMenu, DialogCommandsOpenTheirDialogs) {
  Open(GRDS_SORTHEADER);
  const struct { int command; const char* caption; const char* notes; } cases[] = {
      {9, "Nastavení barev", ""}, {8, "Nastavení tabulky", "CONFIGURED"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    bool seen = false;
    ModalWatchdog watchdog;
    // The command opens a modal dialog and RightClick does not return until it is closed. The task
    // is therefore posted beforehand and runs in the dialog's message loop, where it presses OK;
    // its references to locals hold because this scope is still waiting.
    PostTask([&] {
      HWND dialog = ::FindWindowA("#32770", c.caption);
      seen = dialog != nullptr;
      if (dialog) Click(::GetDlgItem(dialog, IDOK));
    });
    owner.TakeLog();
    RightClick(HeaderPoint(0), c.command);
    EXPECT_TRUE(seen);
    std::string log = owner.TakeLog();
    EXPECT_EQ(c.notes[0] != 0, log.find("CONFIGURED") != std::string::npos) << log;
  }
}

TEST_F(GridHeaderMenu, ExportCommandWritesTheChosenFile) {
  Open(GRDS_SORTHEADER);
  // Static, because the seam takes a plain function pointer: a lambda without captures can use a
  // static variable but not a local one.
  static std::string path;
  path = TempFolder("grid_menu_export") + "menu_export.xls";
  ::DeleteFileA(path.c_str());
  auto previous = CGrid::s_pXLSFileNameSeam;
  // Stands in for the file dialog: it fills in the name and answers TRUE, as if the user had
  // accepted it. The seam is static too and is put back right after the command.
  CGrid::s_pXLSFileNameSeam = [](CGrid*, CString& chosen) {
    chosen = path.c_str();
    return TRUE;
  };
  RightClick(HeaderPoint(0), 10);
  CGrid::s_pXLSFileNameSeam = previous;
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str()));
  ::DeleteFileA(path.c_str());
}

// --- The mouse in the header.

TEST_F(GridHeaderMenu, HeaderClickSortsAndTwoPixelsAreNoDrag) {
  Open(GRDS_SORTHEADER);
  const POINT p = HeaderPoint(0);
  Drag(p, {});
  EXPECT_EQ("abc", Order());
  // Moves of two pixels each way from the press stay below the drag threshold, so the release
  // still counts as a click and turns "abc" into "cba".
  Drag(p, {{p.x + 2, p.y - 2}, {p.x - 2, p.y + 2}});
  EXPECT_EQ("cba", Order()) << "a second click sorts the other way";
  EXPECT_EQ("1238", Ids());
  EXPECT_EQ(0, grid().m_nMouseMode);
}

TEST_F(GridHeaderMenu, DropPositionsMoveTheColumn) {
  // Columns of 60 pixels: middles at 30, 90, 150, 210 from the header's left.
  struct Case {
    int from;
    int x;  // from the header's left
    const char* ids;
  };
  // The column lands before the first one whose middle is not left of the drop. At 150, exactly on
  // a middle, column 0 lands before the third column and gives "2138"; at 151 it passes it and
  // gives "2318". Drops next to its own place, such as 31, change nothing, and those beyond the
  // ends count as the ends.
  const Case cases[] = {
      {0, -5, "1238"},  {0, 30, "1238"},  {0, 31, "1238"},  {0, 91, "2138"}, {0, 150, "2138"},
      {0, 151, "2318"}, {0, 239, "2381"}, {0, 245, "2381"}, {3, 0, "8123"},  {3, -9, "8123"},
      {2, 89, "1328"},  {2, 90, "1328"},  {1, 160, "1328"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.from) + " to x " + std::to_string(c.x));
    Open(GRDS_SORTHEADER);
    const POINT start = HeaderPoint(c.from);
    const POINT drop = {grid().m_rcHeader.left + c.x, HeaderY()};
    // The first move, five pixels, turns the press into a drag; the second goes to the place of
    // the drop.
    Drag(start, {{start.x + 5, start.y}, drop});
    EXPECT_EQ(c.ids, Ids());
    EXPECT_EQ(0, grid().m_nMouseMode);
    EXPECT_EQ(0, grid().m_bDropMark);
    EXPECT_EQ(nullptr, grid().m_pDragWindow);
    EXPECT_EQ(0, grid().ActiveView()->sortKeys.Count) << "a drag is no click";
    owner.Close();
  }
}

TEST_F(GridHeaderMenu, DraggingOutRemovesWithTheCursorsOfItsRefusals) {
  Open(GRDS_SORTHEADER);
  // LoadCursor returns the same handle for a cursor that is already loaded, so the handles fetched
  // here can be compared with what GetCursor reports later.
  HCURSOR remove = ::LoadCursorA(CGrid::s_hInstance, MAKEINTRESOURCEA(10004));
  HCURSOR no = ::LoadCursorA(nullptr, (LPCSTR)IDC_NO);
  HCURSOR arrow = ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
  ASSERT_NE(nullptr, remove);
  const POINT below = {HeaderPoint(0).x, grid().m_rcHeader.bottom + 40};

  // The drag window follows the header cell as pressed; the mark shows in the header.
  POINT start = HeaderPoint(3);
  Send(WM_LBUTTONDOWN, start, MK_LBUTTON);
  Send(WM_MOUSEMOVE, {start.x - 20, start.y + 1}, MK_LBUTTON);
  EXPECT_EQ(1, grid().m_nMouseMode);
  ASSERT_NE(nullptr, grid().m_pDragWindow);
  RECT window;
  ::GetWindowRect(grid().m_pDragWindow->m_hWnd, &window);
  // The window keeps the cell's offset to the cursor: 20 pixels left and 1 down from the press
  // moves its corner by the same amounts from the header cell, here turned into screen
  // coordinates.
  POINT cell = {Column(3)->x - 20, grid().m_rcHeader.top + 1};
  ::ClientToScreen(grid().m_hWnd, &cell);
  EXPECT_EQ(cell.x, window.left);
  EXPECT_EQ(cell.y, window.top);
  EXPECT_EQ(Column(3)->width, window.right - window.left);
  EXPECT_EQ(grid().m_nHeaderHeight, window.bottom - window.top);
  EXPECT_EQ(1, grid().m_bDropMark);
  EXPECT_EQ(arrow, ::GetCursor());
  // Out of the header there is no place to drop, so the mark goes and the cursor announces the
  // removal, which happens only at the release.
  Send(WM_MOUSEMOVE, below, MK_LBUTTON);
  EXPECT_EQ(0, grid().m_bDropMark);
  EXPECT_EQ(remove, ::GetCursor());
  Send(WM_LBUTTONUP, below);
  EXPECT_EQ("123", Ids());

  // The only copy of a mandatory column stays.
  start = HeaderPoint(1);
  Drag(start, {{start.x, start.y + 5}, below});
  // The cursor set during the drag is still in place after the release, so the refusal can be read
  // off it here.
  EXPECT_EQ(no, ::GetCursor());
  EXPECT_EQ("123", Ids());

  // A locked sheet: no removal, but moving is allowed.
  grid().SetActiveView(1);
  // A second column gives the first one something to change places with. Dropped at 119, past the
  // second middle at 90, it lands behind it and "18" becomes "81".
  grid().AddViewColumn(1, kText2, 60);
  start = HeaderPoint(0);
  Drag(start, {{start.x, start.y + 5}, below});
  EXPECT_EQ(no, ::GetCursor());
  EXPECT_EQ("18", Ids());
  Drag(start, {{start.x + 5, start.y}, {grid().m_rcHeader.left + 119, HeaderY()}});
  EXPECT_EQ("81", Ids());
}

// A drag or press given up leaves the columns and the order as they were,
// wherever the cursor is: only a release removes or moves a column.
TEST_F(GridHeaderMenu, GivingUpADragLeavesTheColumns) {
  struct Case {
    const char* name;
    int dx, dy;  // the last move from the press (0, 0: no drag, a press only)
    std::function<void(CGridOwner&)> giveUp;
  };
  const Case cases[] = {
      {"cancel mode outside the header", 0, 70, [](CGridOwner& o) { ::SendMessageA(o.grid->m_hWnd, WM_CANCELMODE, 0, 0); }},
      {"cancel mode over another column", 70, 0, [](CGridOwner& o) { ::SendMessageA(o.grid->m_hWnd, WM_CANCELMODE, 0, 0); }},
      {"cancel mode of a press", 0, 0, [](CGridOwner& o) { ::SendMessageA(o.grid->m_hWnd, WM_CANCELMODE, 0, 0); }},
      // Through the dialog's key handling, which would close the dialog on Esc.
      {"Esc outside the header", 0, 70, [](CGridOwner&) { testsupport::PressKey(VK_ESCAPE); }},
      {"Esc over another column", 70, 0, [](CGridOwner&) { testsupport::PressKey(VK_ESCAPE); }},
      {"another window takes the mouse", 0, 70, [](CGridOwner& o) { ::SetCapture(o.m_hWnd); }},
      {"the focus moves", 0, 70, [](CGridOwner& o) { ::SetFocus(o.m_hWnd); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(GRDS_SORTHEADER);
    const POINT start = HeaderPoint(0);
    Send(WM_LBUTTONDOWN, start, MK_LBUTTON);
    // The Esc and focus cases depend on the press having given the grid the focus; without it they
    // would pass or fail for another reason.
    ASSERT_EQ(grid().m_hWnd, ::GetFocus());
    if (c.dx || c.dy) {
      Send(WM_MOUSEMOVE, {start.x + c.dx, start.y + c.dy}, MK_LBUTTON);
      ASSERT_EQ(1, grid().m_nMouseMode);
    } else {
      // Mode 2 is a header pressed but not yet dragged, mode 1 a drag under way, and 0 the state
      // to which each way of giving up has to return.
      ASSERT_EQ(2, grid().m_nMouseMode);
    }
    c.giveUp(owner);
    EXPECT_EQ(0, grid().m_nMouseMode);
    EXPECT_EQ(nullptr, grid().m_pDragWindow);
    EXPECT_EQ(0, grid().m_bCapture);
    EXPECT_EQ(0, grid().m_bDropMark);
    EXPECT_EQ(0, Column(0)->pressed);
    EXPECT_EQ("1238", Ids());
    EXPECT_EQ(0, grid().ActiveView()->sortKeys.Count) << "no header click";
    EXPECT_TRUE(::IsWindow(owner.m_hWnd) && ::IsWindowVisible(owner.m_hWnd)) << "the dialog stays open";
    // The release that may still come does nothing either.
    Send(WM_LBUTTONUP, {start.x + c.dx, start.y + c.dy});
    EXPECT_EQ("1238", Ids());
    EXPECT_EQ(0, grid().ActiveView()->sortKeys.Count);
    // In the case where the dialog takes the mouse, it still holds the capture here; it is let go
    // so that the next case starts without one.
    if (::GetCapture() == owner.m_hWnd) ::ReleaseCapture();
    owner.Close();
  }
}

TEST_F(GridHeaderMenu, ResizeKeepsTheMinimumWidths) {
  Open(0, [](CGrid& grid) {
    // Columns 1 and 3 share the free width, with the fixed column 2 between them. Widening one
    // must narrow the other, while column 2 only shifts.
    for (int i : {1, 3}) grid.m_Views[0]->columns[i]->flags |= GRDCF_STRETCH;
  });
  CGrid& g = grid();
  g.RecalcLayout();
  CGridColumn* c1 = Column(1);
  const int right = Column(3)->x + Column(3)->width;
  // These are the last pixels column 1 can reach. At the low end it has its own minimum width; at
  // the high end column 3 is down to its minimum and column 2 keeps its width, so both must still
  // fit before the right end.
  const int low = c1->x + c1->minWidth - 1;
  const int high = right - Column(2)->width - Column(3)->minWidth - 1;
  const int edge = c1->x + c1->width - 1;
  const int y = HeaderY();
  struct Case {
    int dx;
    int rightEdge;  // 0: low, -1: high, else relative to the start
  };
  Send(WM_LBUTTONDOWN, {edge, y}, MK_LBUTTON);
  // The press one pixel inside the right edge starts a resize, mode 3, and not a header press, so
  // neither a sort nor a column drag can follow from it.
  ASSERT_EQ(3, g.m_nMouseMode);
  Send(WM_MOUSEMOVE, {edge + 10, y}, MK_LBUTTON);
  EXPECT_EQ(edge + 10, c1->x + c1->width - 1);
  EXPECT_EQ(right, Column(3)->x + Column(3)->width) << "the right end stays";
  EXPECT_EQ(60, Column(0)->width);
  Send(WM_MOUSEMOVE, {edge - 500, y}, MK_LBUTTON);
  EXPECT_EQ(low, c1->x + c1->width - 1);
  // Far past the limit, the edge stops at high instead of following the cursor, and column 3 is
  // left with exactly its minimum width.
  Send(WM_MOUSEMOVE, {edge + 2000, y}, MK_LBUTTON);
  EXPECT_EQ(high, c1->x + c1->width - 1);
  EXPECT_EQ(Column(3)->minWidth, Column(3)->width);
  Send(WM_LBUTTONUP, {edge + 2000, y});
  EXPECT_EQ(0, g.m_nMouseMode);
  EXPECT_EQ("1238", Ids());
  EXPECT_EQ(0, g.ActiveView()->sortKeys.Count);
}

TEST_F(GridHeaderMenu, SingleStretchColumnStartsNoResize) {
  // With one stretch column there is no other to give or take the pixels, so the same press and
  // drag on its edge must leave the width alone.
  Open(0, [](CGrid& grid) { grid.m_Views[0]->columns[1]->flags |= GRDCF_STRETCH; });
  grid().RecalcLayout();
  CGridColumn* c1 = Column(1);
  const int width = c1->width;
  Drag({c1->x + c1->width - 1, HeaderY()}, {{c1->x + c1->width + 30, HeaderY()}});
  EXPECT_EQ(width, c1->width);
  EXPECT_EQ(0, grid().m_nMouseMode);
}

// --- The right button over the rows.

TEST_F(GridHeaderMenu, RightButtonOverRowsAsksTheOwner) {
  Open(GRDS_SORTHEADER | GRDS_MULTISELECT);
  owner.logCells = false;
  RightClick(RowPoint(2));
  EXPECT_EQ("SELCHANGING SELCHANGED CONTEXTMENU", owner.TakeLog()) << "an unselected row is selected first";
  EXPECT_TRUE(grid().GetItemState(2, GRDIS_SELECTED));
  EXPECT_EQ(2, grid().m_nFocus);
  // A selected row of a multi-select grid keeps the selection.
  grid().SelectRange(0, 2, TRUE);
  // Row 0 is one of three selected rows. The click must not reduce the selection to it, so that
  // the owner's menu can act on all three, and no selection notification may come.
  RightClick(RowPoint(0));
  EXPECT_EQ("CONTEXTMENU", owner.TakeLog());
  EXPECT_EQ(3, grid().CountSelected());
  EXPECT_EQ(0, MenuScript::shown);
  // Asking the owner must not leave the press behind: both the flag and the mouse capture are gone
  // once the button is up.
  EXPECT_EQ(0, grid().m_bRightDown);
  EXPECT_EQ(0, grid().m_bCapture);
  EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(GridHeaderMenu, RightButtonRecordsRowAndKind) {
  Open(GRDS_SORTHEADER);
  owner.logCells = false;
  // The points are worked out once, before the loop, which holds because the three rows all fit
  // and nothing scrolls. Below the rows there is no item, so both the owner's row and the index
  // are -1.
  const struct { POINT point; int kind, row, index; } cases[] = {
      {{grid().m_rcItems.left + 10, grid().m_rcItems.bottom - 3}, GRDROW_BELOW_ROWS, -1, -1},
      {RowPoint(1), GRDROW_OVER_ROW, 1, 1},
      {RowPoint(2), GRDROW_OVER_ROW, 2, 2},
  };
  for (const auto& c : cases) {
    RightClick(c.point);
    EXPECT_NE(std::string::npos, owner.TakeLog().find("CONTEXTMENU"));
    EXPECT_EQ(c.kind, grid().m_RowNotify.kind);
    EXPECT_EQ(c.row, owner.RowOf(grid().m_RowNotify.userData));
    EXPECT_EQ(c.index, grid().m_RowNotify.index);
  }
  EXPECT_EQ(2, grid().m_nFocus);
}

// A right click on the header of an editable grid that has not the focus:
// the grid takes the focus, but no cell opens (an owner opens a cell's value
// list as its edit begins, which would come up instead of the menu); the
// header menu shows. A left click still opens the cell under it.
TEST_F(GridHeaderMenu, RightClickOnTheHeaderOpensTheMenuAndNoCell) {
  Open(GRDS_SORTHEADER | GRDS_EDITABLE);
  // The grid's style and the column's flag are both set, and row 1 gets the focus and the
  // selection, so that there is a cell which could open when the grid gains the focus.
  Column(0)->flags |= GRDCF_ENABLE_EDIT;
  grid().SetItemState(1, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  // The focus in another control of the owner.
  HWND other = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, owner.m_hWnd, nullptr, nullptr,
                                 nullptr);
  ::SetFocus(other);
  // The right click has to bring the focus to the grid itself; had the grid already had it, the
  // case under test would not arise.
  ASSERT_EQ(other, ::GetFocus());
  ASSERT_FALSE(grid().m_bEditing);
  owner.logCells = false;
  owner.TakeLog();
  EXPECT_NE("", RightClick(HeaderPoint(1)));
  EXPECT_EQ(1, MenuScript::shown);
  EXPECT_EQ(grid().m_hWnd, ::GetFocus());
  EXPECT_EQ(std::string::npos, owner.TakeLog().find("BEGINEDIT"));
  EXPECT_FALSE(grid().m_bEditing);
  // The point lies 10 pixels into the first column, the editable one, in the focused row. That a
  // cell opens now shows that it could have opened above, so its absence there was not due to the
  // set-up.
  Send(WM_LBUTTONDOWN, RowPoint(1), MK_LBUTTON);
  Send(WM_LBUTTONUP, RowPoint(1));
  EXPECT_TRUE(grid().m_bEditing);
  ::DestroyWindow(other);
}
