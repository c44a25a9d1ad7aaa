// The "Radiátory" page in the small tab host of the rooms page's tests (a
// blank page first, this page second), with fixture catalogue trees built
// in-process and a fixture price-list folder.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "PageVeluna.h"
#include "PolozkaVELUNA.h"
#include "celltyping.h"
#include "fptraps.h"
#include "ptabctrl.h"
#include "testsupport.h"
#include "winsupport.h"

namespace veluna {

// Fixture trees in the program's two price-list trees (paths below):
// radiators (brand 1003)
//   model 3 "TAMIR Kompakt" (panel): row 1 type 22 "Kompakt 22": ids 1 H600 L1000 3000 Kč,
//     2 H600 L1200 3500 Kč, 3 H300 L1000 2000 Kč; row 2 type 11 "Kompakt 11": id 1 H600 L1000 2200 Kč
//   model 5 "OMBRETA Trubka" (tubular): row 1 "Trubka 500": id 1 H500 L600 4000 Kč
// convectors (brand 1019)
//   model 1 "QUIRENT Podlahový" (classification 5 = 1): row 1 type 0 H110 B260: ids 1 L1250 9000 Kč
//     spec "QPK-110-260-1250", 2 L1500 10000 Kč
//   model 2 "TIBERON Podlahový": row 1 type 4 H110 B260: id 1 L1000 8000 Kč
//   model 4 "ZENTARO Ventil": row 1 type 0 H600 B100: id 1 L800 5000 Kč spec "ZV-SP-600-800"
extern const char* const kRadiatorList;
extern const char* const kConvectorList;
void BuildTrees();
void EmptyTrees();

// A valid grille price list with one row: width 26, finish 41, 1000 Kč at
// 80 cm and 100 Kč more for every further 10 cm.
void WriteGrilleList(const std::string& path);

// A job item as the page makes them: keys of a catalogue body and its sizes.
CPolozkaVELUNA* AddItem(bool convector, int model, int row, int body, int height, int length, int depth = 0);

class VelunaHost {
public:
  VelunaHost();
  ~VelunaHost() { Close(); }
  // Fresh layouts: the grids start from their default sheets.
  bool Open();
  void Close();
  // Transfer into the page as the job window does when it shows the job.
  void Show();
  CPage_Veluna& page() { return *page_; }
  CGrid& radiators() { return *page_->m_pGrid_Tel; }
  CGrid& convectors() { return *page_->m_pGrid_Kon; }
  HWND window() const { return host_.m_hWnd; }

  static int RowOf(CGrid& grid, const void* data);
  static std::vector<int> Numbers(CGrid& grid);
  // A cell read as the grid reads it, and the text it shows.
  structGridItemInfo Cell(CGrid& grid, const void* item, int columnId, std::string* text = nullptr);
  std::string Text(CGrid& grid, const void* item, int columnId);
  // A sheet with every column, made the active one.
  static void ShowAllColumns(CGrid& grid);
  // Opens the item's cell, puts the typed text in and ends the edit, which stores it.
  void Type(CGrid& grid, const void* item, int columnId, const std::string& text);
  // The same with an entry of the page's value list chosen (its text and item data).
  void Pick(CGrid& grid, const void* item, int columnId, const std::string& text, DWORD_PTR data);
  // Texts of the combo's entries and its current text.
  std::vector<std::string> ComboEntries(int id);
  std::string ComboText(int id);

private:
  CDialog host_;
  CPTabCtrl tabs_;
  std::unique_ptr<CPTabCtrlPage> blank_;
  std::unique_ptr<CPage_Veluna> page_;
  char text_[GRID_TEXT_SIZE];
};

class VelunaPage : public testsupport::FpTrapy {
protected:
  void SetUp() override;
  void TearDown() override;
  void Open() {
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.window());
  }

  VelunaHost host;
  std::string folder;  // the price-list folder of the test, with fixture files
  testsupport::ScreenshotOnFailure shot{nullptr, "veluna_page"};
};

}  // namespace veluna
