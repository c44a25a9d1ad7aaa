// The radiator-design page in the small tab host of the rooms page's tests
// (a blank page first, this page second), on fixture jobs made with the data
// model; bill entries are built in-process.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "KUZak.h"
#include "PageNavrhTeles.h"
#include "fptraps.h"
#include "ptabctrl.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "winsupport.h"

namespace design {

class DesignHost {
public:
  DesignHost();
  ~DesignHost() { Close(); }
  // Fresh layouts: the grids start from their default sheets.
  bool Open();
  void Close();
  void ClickTab(int index);
  // The host's client area made this large, the tabs and the page with it.
  void Resize(int width, int height);
  CPage_NavrhTeles1& page() { return *page_; }
  CGrid& rooms() { return *page_->m_pGrid_Mi; }
  CGrid& radiators() { return *page_->m_pGrid_Te; }
  HWND window() const { return host_.m_hWnd; }

  static int RowOf(CGrid& grid, const void* data);
  std::vector<std::string> RoomRows(bool selectedOnly = false);
  std::vector<std::string> RadiatorRows();
  // A cell read as the grid reads it: the record (value, colours) and the text shown.
  structGridItemInfo Cell(CGrid& grid, int row, int columnId, std::string* text = nullptr);
  structGridItemInfo Cell(const CTeleso* t, int columnId, std::string* text = nullptr);
  std::string Text(CGrid& grid, int row, int columnId);
  // A sheet with every radiator column, made the active one.
  void ShowAllColumns();
  // The rectangle of a cell of the active sheet, in the grid's client area.
  static RECT CellRect(CGrid& grid, int row, int columnId);
  // Moves the radiator list's selection to the row with Up and Down, as a
  // designer does; the row selected afterwards.
  int SelectRadiatorRow(int row);
  int SelectedRadiatorRow() { return radiators().GetNextItem(-1, GRDIS_SELECTED); }

private:
  CDialog host_;
  CPTabCtrl tabs_;
  std::unique_ptr<CPTabCtrlPage> blank_;
  std::unique_ptr<CPage_NavrhTeles1> page_;
  char text_[GRID_TEXT_SIZE];
};

class DesignPage : public testsupport::FpTrapy {
protected:
  void Open() {
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.window());
  }
  void TearDown() override;
  // A bill entry tied to a catalogue body, built in-process.
  CKUTelesa* Entry(const char* type, double QTn);
  static void SetRadiator(CTeleso* t, double QTp, bool fixed);

  DesignHost host;
  std::vector<CKUTelesa*> entries;
  testsupport::ScreenshotOnFailure shot{nullptr, "design_page"};
};

}  // namespace design
