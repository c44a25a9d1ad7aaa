// Fixture jobs for the rooms page and the room dialog, made with the data
// model in the program's one job, and a small tab window that hosts the page
// as the job window does (a blank page first, the rooms page second).
#pragma once

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PageMistnosti.h"
#include "UlohaVELUNA.h"
#include "celltyping.h"
#include "fptraps.h"
#include "winsupport.h"
#include "ptabctrl.h"

class CKUTelesa;

namespace rooms {

// Registers the grid class and units and makes the shared GDI set once.
void PrepareProcess();

// Empties the program's job (and its current room).
void ResetJob();
CProvozniSkupina* AddGroup(int number, char letter, const char* name, bool selected);
CMistnost* AddRoom(CProvozniSkupina* group, const char* number, const char* description, int radiators);
// Adds a radiator as the rooms operations make one; with an entry, tied to the catalogue.
CTeleso* AddRadiator(CMistnost* room, CKUTelesa* entry = nullptr);

// The standard fixture: groups 1A (selected), 2 (selected), 0 (selected) and
// 3 (not selected) with their rooms:
//   1A: "101" two radiators, "102" none (entered count 0), "103" none (entered count not set)
//   2: "201" one radiator; 0: "001" one radiator; 3: "301" one radiator.
struct StandardJob {
  StandardJob();
  CProvozniSkupina *g1, *g2, *g0, *g3;
  CMistnost *r101, *r102, *r103, *r201, *r001, *r301;
};

// Runs the task inside the modal loop that the owner opens next: until the
// dialog is there, the task is posted again behind what opens it.
void RunInModal(HWND owner, std::function<void(HWND)> task);
// The items of the pop-up menu that open() tracks, read while it is on the
// screen (grey ones marked " (grey)"); empty when no menu comes.
std::vector<std::string> TrackedItems(std::function<void()> open);

// The host window: a tab control with a blank page (tab 0) and the rooms
// page (tab 1), shown on the screen with the rooms page current.
class RoomsHost {
public:
  RoomsHost();
  ~RoomsHost();
  // Fresh layouts: the grids start from their default sheets, whatever an
  // earlier host left in the program configuration.
  bool Open(bool freshLayouts = true);
  void Close();
  void ClickTab(int index);

  CPage_Mistnosti& page() { return *page_; }
  CGrid& groups() { return *page_->m_pGrid_PS; }
  CGrid& rooms() { return *page_->m_pGrid_Mi; }
  HWND window() const { return host_.m_hWnd; }

  // Room numbers (or group numbers) of the rows, in row order.
  std::vector<std::string> RoomRows();
  std::vector<int> GroupRows();
  int RowOf(const CMistnost* room);
  // A cell read as the grid reads it: the record (value, colours) and the text shown.
  structGridItemInfo Cell(int row, int columnId, std::string* text = nullptr);
  // A sheet with every room column, made the active one.
  void ShowAllColumns();
  // The window rectangle of a cell in the room grid's client area.
  RECT CellRect(int row, int columnId);

private:
  CDialog host_;
  CPTabCtrl tabs_;
  std::unique_ptr<CPTabCtrlPage> blank_;
  std::unique_ptr<CPage_Mistnosti> page_;
  char text_[GRID_TEXT_SIZE];
};

// A test on the page in its host: Open shows it (and names the screenshot
// window), the end closes it and empties the job.
class HostedPageTest : public testsupport::FpTrapy {
protected:
  void Open() {
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.window());
  }
  void TearDown() override {
    host.Close();
    ResetJob();
    testsupport::FpTrapy::TearDown();
  }
  int Focused() { return host.rooms().GetNextItem(-1, GRDIS_FOCUSED); }

  RoomsHost host;
  testsupport::ScreenshotOnFailure shot{nullptr, "rooms_page"};
};

}  // namespace rooms
