// What the job window's pages show follows the data at once, at the frame's
// smallest size and maximised: a room's coverage after each body the
// catalogue dialog fixes, a new job's first group ticked. Read from what the
// grids painted (the cell texts they read from their owners while painting,
// the box a cell draws), not from the data.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Dimenzovani.h"
#include "Grid.h"
#include "Mistnost.h"
#include "PageNavrhTeles.h"
#include "PageProvSkup.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "jobcase.h"
#include "jobsupport.h"
#include "layoutcheck.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

// The job window's tabs.
const int kGroupsTab = 3, kDesignTab = 5;
// The room list's coverage and deviation columns.
const int kCoverage = 7, kDeviation = 8;

const char* SizeName(bool maximised) { return maximised ? "maximised" : "800x630"; }

// The text of every cell as the grid last read it from its owner for
// painting (keyed by the row's data and the column id), gathered between
// the grid's callback and the owner's.
class PaintedTexts {
public:
  explicit PaintedTexts(CGrid& grid) : grid_(grid), owner_(grid.m_pCallback) {
    s_self = this;
    grid.m_pCallback = &Record;
  }
  ~PaintedTexts() {
    grid_.m_pCallback = owner_;
    s_self = nullptr;
  }
  std::string Of(const void* row, int columnId) const {
    auto found = texts_.find({row, columnId});
    return found == texts_.end() ? "(never painted)" : found->second;
  }

private:
  static int Record(structGridNotify* record, CPDialog* owner) {
    const int answer = s_self->owner_(record, owner);
    structGridItemInfo& item = record->item;
    if ((int)record->hdr.code == GRDN_GETITEMINFO && item.request == GRDR_READ && item.column) {
      char text[GRID_TEXT_SIZE] = "";
      if (item.text) lstrcpynA(text, item.text, sizeof(text));
      structGridItemInfo shown = item;
      shown.text = text;
      shown.textSize = sizeof(text);
      shown.FormatText();
      s_self->texts_[{item.userData, item.column->id}] = text;
    }
    return answer;
  }

  inline static PaintedTexts* s_self = nullptr;
  CGrid& grid_;
  GridNotifyCallback owner_;
  std::map<std::pair<const void*, int>, std::string> texts_;
};

CMistnost* RoomNumbered(const char* number) {
  CMistnost* found = nullptr;
  Uloha.m_Data.ProMistnosti([&](CProvozniSkupina&, CMistnost& m) {
    if (m.m_Cislo == number) found = &m;
  });
  return found;
}

// A confirmed answer of the dimensioning dialog: a body whose nominal
// temperatures 75/60/20 °C are the sample radiators' own in a room at 20 °C,
// so that there its real output is its nominal output.
structDimenzovani ConfirmedBody(int item, const char* type, double QTn, double exponent) {
  structDimenzovani z;
  z.Priznaky = DIM_POTVRZENO;
  z.IdModelu = 7;
  z.IdRady = 22;
  z.IdTelesa = item;
  strcpy(z.Specifikace, type);
  z.tw1n = 75;
  z.tw2n = 60;
  z.tDn = 20;
  z.QTn = QTn;
  z.n = exponent;
  z.SoucinitelClanku = 1;
  return z;
}

}  // namespace

// "Návrh těles" with the sample job: each body the catalogue dialog fixes
// (its answer posted, as the dialog posts it) shows its room's coverage and
// deviation before the dialog's next message is handled. Hand-worked
// against the bodies' 75/60/20 °C (mean difference 47.5 K): room 101 (850 W,
// 20 °C, group 1 at 75/15 °C) with 800 W covers 94 %, -50 W; group 2 runs at
// 70/15 °C: room 201 (900 W, 20 °C, ratio (55-20)/(70-20) = 0.7, so the
// arithmetic 42.5 K) with 900 W gives 900 × (42.5 / 47.5)^1.3 = 778.8 W:
// 87 %, -121 W; room 202 (650 W, 24 °C, ratio 31/46 below 0.7, so the
// logarithmic 15 / ln(46/31) = 38.01 K, exponent 1) with 760 W gives
// 760 × 38.01 / 47.5 = 608.1 W: 94 %, -42 W.
TEST_F(Job, DesignPageShowsEachFixedBodysRoomCoverageAtOnce) {
  const struct {
    const char* room;
    structDimenzovani body;
    const char *coverage, *deviation;
  } answers[] = {
      {"101", ConfirmedBody(1, "22/600/1000", 800, 1.3), "94", "-50"},
      {"201", ConfirmedBody(2, "22/600/1100", 900, 1.3), "87", "-121"},
      {"202", ConfirmedBody(3, "22/600/900", 760, 1.0), "94", "-42"},
  };
  g_Config.FillQTp = 0;
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(SizeName(maximised));
    CDlg_Main* window = OpenSized(maximised, SAMPLE_JOB);
    ASSERT_NE(nullptr, window);
    ScreenshotOnFailure shot(frame->m_hWnd, "design_coverage");
    ClickTab(window->m_Tab, kDesignTab);
    CPage_NavrhTeles1& page = *static_cast<CPage_NavrhTeles1*>(window->m_Pages[kDesignTab]);
    CGrid& rooms = *page.m_pGrid_Mi;
    CGrid& radiators = *page.m_pGrid_Te;
    PaintedTexts painted(rooms);
    // The open dialog, as the page knows it: requests go to it.
    HWND dialog = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_hDlgDimenzovani = dialog;
    rooms.Refresh();
    PumpMessages();
    for (const auto& a : answers) {
      SCOPED_TRACE(a.room);
      CMistnost* room = RoomNumbered(a.room);
      ASSERT_NE(nullptr, room);
      ASSERT_EQ(1, room->m_Telesa.Count);
      int row = -1;
      ASSERT_TRUE(radiators.FindItem(room->m_Telesa.Array[0], &row));
      radiators.SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
      PumpMessages();
      ASSERT_EQ(room->m_Telesa.Array[0], page.m_pVybraneTeleso);
      EXPECT_NE(a.coverage, painted.Of(room, kCoverage));
      // The dialog's message that follows its answer finds the room shown anew.
      std::string coverage, deviation;
      bool next = false;
      ::PostMessageA(page.m_hWnd, WM_DIMENZOVANI_DATA, 0, (LPARAM)&a.body);
      PostTask([&] {
        coverage = painted.Of(room, kCoverage);
        deviation = painted.Of(room, kDeviation);
        next = true;
      });
      ASSERT_TRUE(PumpUntil([&] { return next; }));
      EXPECT_EQ(1, room->m_Telesa.Array[0]->m_FixSpec);
      EXPECT_EQ(a.coverage, coverage);
      EXPECT_EQ(a.deviation, deviation);
    }
    // The dialog closes.
    page.SendMessage(WM_DIMENZOVANI_KONEC, (WPARAM)dialog, 0);
    ::DestroyWindow(dialog);
    PumpMessages();
    SaveScreenshotAs(frame->m_hWnd, (std::string("design_after_catalogue_") + SizeName(maximised) + ".png").c_str());
    for (const auto& a : answers) {
      EXPECT_EQ(a.coverage, painted.Of(RoomNumbered(a.room), kCoverage)) << a.room;
      EXPECT_EQ(a.deviation, painted.Of(RoomNumbered(a.room), kDeviation)) << a.room;
    }
    CloseWithoutSaving();
  }
  g_hDlgDimenzovani = nullptr;
}

namespace {

// The pixels of the grid's cell in its client area: the cell less 2 pixels
// on each side (the row's focus frame lies on its edges).
RECT CellInside(CGrid& grid, int row, int columnId) {
  const CGridView* view = grid.ActiveView();
  const int index = view->FindColumn(columnId);
  const CGridColumn* column = view->columns[index];
  const int top = grid.m_rcItems.top + (row - grid.m_nTop) * grid.m_nRowHeight;
  return {column->x + 2, top + 2, column->x + column->width - 2, top + grid.m_nRowHeight - 2};
}

// The black pixels of the area: a ticked box's mark has 7, an empty box none.
int BlackPixels(const Bitmap& b, const RECT& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += b.At(x, y) == 0;
  return n;
}

}  // namespace

// A new job's first group is its only one: the groups page shows it ticked
// as soon as Ctrl+Ins makes it, in the cell opened on its row.
TEST_F(Job, GroupsPageShowsANewJobsOnlyGroupTicked) {
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(SizeName(maximised));
    SizeFrame(maximised);
    NewJob();
    CDlg_Main* window = JobWindow();
    ASSERT_NE(nullptr, window);
    ScreenshotOnFailure shot(frame->m_hWnd, "groups_tick");
    ClickTab(window->m_Tab, kGroupsTab);
    CPage_ProvSkup& page = *static_cast<CPage_ProvSkup*>(window->m_Pages[kGroupsTab]);
    CGrid& grid = *page.m_pGrid;
    ::SetFocus(grid.m_hWnd);
    PressKey(VK_INSERT, kCtrl);
    PumpMessages();
    ASSERT_EQ(1, Uloha.m_Data.m_Skupiny.Count);
    ASSERT_TRUE(Uloha.m_Data.m_Skupiny.Array[0]->JeVybrana());
    ASSERT_EQ(1, grid.GetItemCount());
    SaveScreenshotAs(frame->m_hWnd, (std::string("groups_new_group_") + SizeName(maximised) + ".png").c_str());
    // The cell opened on the new row holds the tick, and the screen shows it.
    ASSERT_TRUE(grid.m_bEditing);
    EXPECT_EQ(PS_VYBRANA, grid.EditColumn()->id);
    EXPECT_STREQ("Ano", grid.m_szEdit);
    EXPECT_GE(BlackPixels(CaptureClientAsDrawn(grid.m_hWnd), CellInside(grid, 0, PS_VYBRANA)), 7);
    CloseWithoutSaving();
  }
}

namespace {

// The cursor moved onto the cell of the room (column id) with one mouse move.
void MouseToCell(CGrid& grid, CMistnost* room, int columnId) {
  int row = -1;
  ASSERT_TRUE(grid.FindItem(room, &row));
  const RECT cell = CellInside(grid, row, columnId);
  POINT at = {cell.left + 3, (cell.top + cell.bottom) / 2};
  POINT screen = at;
  ::ClientToScreen(grid.m_hWnd, &screen);
  ::SetCursorPos(screen.x, screen.y);
  ::PostMessageA(grid.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  PumpMessages();
}

}  // namespace

// Every cut text cell of every grid on every page shows its whole text in its
// tooltip, also to a single mouse move and after the columns were laid out
// again; the narrow room list of "Návrh těles" shows its room numbers whole
// beside its descriptions.
TEST_F(Job, CutCellsShowTheirWholeTextInTheirTooltip) {
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(SizeName(maximised));
    CDlg_Main* window = OpenSized(maximised, SAMPLE_JOB);
    ASSERT_NE(nullptr, window);
    ScreenshotOnFailure shot(frame->m_hWnd, "cut_cells");
    for (int i = 0; i < CDlg_Main::PAGES; ++i) {
      ClickTab(window->m_Tab, i);
      SCOPED_TRACE(testing::Message() << "page " << TabCaptions()[i]);
      for (CGrid* grid : GridsOf(window->m_Pages[i]->m_hWnd)) {
        EXPECT_TRUE(CutCellsWithoutTooltip(*grid).empty()) << Lines(CutCellsWithoutTooltip(*grid));
        EXPECT_TRUE(CutNumbers(*grid).empty()) << Lines(CutNumbers(*grid));
      }
      SaveScreenshotAs(frame->m_hWnd, (std::string("cut_cells_") + SizeName(maximised) + "_" + std::to_string(i) + ".png").c_str());
    }
    // The mouse, as a designer moves it: onto a cell, then with one move onto
    // a cut description, to another, and back after the columns were laid
    // out again (as after a number grew): each time the tooltip shows the
    // text under it whole.
    ClickTab(window->m_Tab, kDesignTab);
    CGrid& rooms = *static_cast<CPage_NavrhTeles1*>(window->m_Pages[kDesignTab])->m_pGrid_Mi;
    MouseToCell(rooms, RoomNumbered("101"), 3);
    for (const char* room : {"102", "202", "relayout", "202"}) {
      SCOPED_TRACE(room);
      if (!strcmp(room, "relayout")) {
        rooms.RecalcLayout();
        continue;
      }
      MouseToCell(rooms, RoomNumbered(room), 2);
      const std::string whole = (const char*)RoomNumbered(room)->m_Popis;
      EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(CGrid::s_hCellTooltip) && GetText(CGrid::s_hCellTooltip) == whole; }, 5000))
          << "shown " << ::IsWindowVisible(CGrid::s_hCellTooltip) << " \"" << GetText(CGrid::s_hCellTooltip) << "\"";
    }
    SaveScreenshotAs(frame->m_hWnd, (std::string("cut_cells_tip_") + SizeName(maximised) + ".png").c_str());
    CloseWithoutSaving();
  }
}
