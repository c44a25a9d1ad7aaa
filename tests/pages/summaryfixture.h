// The summary page in the small tab host of the rooms page's tests (a blank
// page first, this page second), on fixture jobs made with the data model,
// and a grille price list built in-process.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "PageVeluna2.h"
#include "UlohaVELUNA.h"
#include "fptraps.h"
#include "ptabctrl.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "winsupport.h"

namespace summary {

// Empties the job, the calculation list and the grille price list.
void ResetAll();
CPolozkaVELUNA* AddItem(TIdPtrArray<CPolozkaVELUNA>& list, const char* line, int count, double price);
CMrizka* AddGrille(const char* code, int count, double price);
CPrislusenstvi* AddAccessory(const char* name, int count, double price);
void AddCommission(const char* name, double commission, double discount);
// A price-list row: width, finish and the price of every length 80 ... 300
// as base + length.
CMrizka* AddPriceRow(int width, int finish, double base);

class SummaryHost {
public:
  SummaryHost();
  ~SummaryHost() { Close(); }
  // Fresh layouts: the grids start from their default sheets.
  bool Open();
  void Close();
  CPage_Veluna2& page() { return *page_; }
  CGrid& grilles() { return *page_->m_pGrid_Mri; }
  CGrid& accessories() { return *page_->m_pGrid_Pri; }
  CGrid& summary() { return *page_->m_pGrid_Kal; }
  HWND window() const { return host_.m_hWnd; }
  // A window for the "&Zavřít" button to close, handed to the page.
  HWND MakeHolder();

  // The text a cell shows (with the record when asked for).
  std::string Text(CGrid& grid, int row, int columnId, structGridItemInfo* record = nullptr);
  // Opens the cell and its drop-down list (F4); the list's entries.
  std::vector<std::string> OpenList(CGrid& grid, int row, int columnId);
  // Chooses an entry of the open list with the keyboard (Enter), which
  // stores it.
  void Choose(int entry);
  // A sheet with every column of the grid, made the active one.
  void ShowAllColumns(CGrid& grid);
  // Selects and focuses the row, as a click would.
  void Select(CGrid& grid, int row);

private:
  CDialog host_;
  CPTabCtrl tabs_;
  CWnd holder_;
  std::unique_ptr<CPTabCtrlPage> blank_;
  std::unique_ptr<CPage_Veluna2> page_;
  char text_[GRID_TEXT_SIZE];
};

class SummaryPage : public testsupport::FpTrapy {
protected:
  void SetUp() override {
    testsupport::FpTrapy::SetUp();
    ResetAll();
  }
  void Open() {
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.window());
  }
  void TearDown() override {
    host.Close();
    ResetAll();
    testsupport::FpTrapy::TearDown();
  }

  SummaryHost host;
  testsupport::ScreenshotOnFailure shot{nullptr, "summary_page"};
};

}  // namespace summary
