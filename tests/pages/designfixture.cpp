/*
 * Drives the radiator-design page through real windows: a host dialog is created, its tab control
 * subclassed, and two pages attached, after which tests click, resize, press keys and read the
 * grids back. Open must succeed before the grid accessors or readers are used, since they go
 * straight to the page's grid pointers. Cell is the common path for reading radiator texts, while
 * rows are located by the data pointer stored with them. DesignPage adds bill entries and clears
 * up after each test.
 */
#include "designfixture.h"

#include <gtest/gtest.h>
#include <string.h>

#include "ConfigVELUNA.h"
#include "GridConfiguration.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "resource.h"

using namespace testsupport;
using namespace rooms;

namespace design {

DesignHost::DesignHost() : host_(IDD_ROOMS_HOST), tabs_(FALSE) {}

bool DesignHost::Open() {
  PrepareProcess();
  g_Config.GridLayoutOf(CConfigVELUNA::GRID_NAVTEL_1)->Empty();
  g_Config.GridLayoutOf(CConfigVELUNA::GRID_NAVTEL_2)->Empty();
  if (!host_.Create(IDD_ROOMS_HOST) || !tabs_.SubclassDlgItem(IDC_HOST_TABS, &host_)) return false;
  blank_ = std::make_unique<CPTabCtrlPage>(IDD_BLANK_PAGE, &host_, FALSE);
  page_ = std::make_unique<CPage_NavrhTeles1>(&host_);
  if (!blank_->Create(IDD_BLANK_PAGE, &host_) || !page_->Create(IDD_PAGE_NAVRH_TELES, &host_)) return false;
  page_->SetFrameWindow(&host_);
  tabs_.AddPage(0, "Místnosti", blank_.get(), -1, 0);
  tabs_.AddPage(1, "Návrh těles", page_.get(), -1, 0);
  host_.ShowWindow(SW_SHOW);
  PumpMessages();
  // The page is reached by a click, as a user would, so the result below also proves that the tab
  // switched and the radiator grid exists.
  ClickTab(1);
  return tabs_.GetCurSel() == 1 && page_->m_pGrid_Te;
}

// Runs from both TearDown and the destructor; a second call finds no window handle and empty
// pointers. Windows go before the page objects that wrap them.
void DesignHost::Close() {
  if (host_.m_hWnd) host_.DestroyWindow();
  PumpMessages();
  page_.reset();
  blank_.reset();
}

void DesignHost::ClickTab(int index) {
  RECT r;
  tabs_.SendMessage(TCM_GETITEMRECT, index, (LPARAM)&r);
  ClickAt(tabs_.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PumpMessages();
}

void DesignHost::Resize(int width, int height) {
  // The wanted client size is grown by the frame, so left and top may turn negative and the outer
  // size is a difference of edges.
  RECT r = {0, 0, width, height};
  ::AdjustWindowRectEx(&r, (DWORD)host_.GetStyle(), FALSE, (DWORD)host_.GetExStyle());
  host_.SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  tabs_.MoveWindow(0, 0, width, height);
  PumpMessages();
}

int DesignHost::RowOf(CGrid& grid, const void* data) {
  int row = -1;
  return grid.FindItem(data, &row) ? row : -1;
}

std::vector<std::string> DesignHost::RoomRows(bool selectedOnly) {
  std::vector<std::string> numbers;
  for (int row = 0; row < rooms().GetItemCount(); row++) {
    void* data = nullptr;
    rooms().GetItemData(row, &data);
    if (!selectedOnly || rooms().GetItemState(row, GRDIS_SELECTED))
      numbers.push_back(static_cast<CMistnost*>(data)->DejCislo());
  }
  return numbers;
}

std::vector<std::string> DesignHost::RadiatorRows() {
  std::vector<std::string> numbers;
  for (int row = 0; row < radiators().GetItemCount(); row++) numbers.push_back(Text(radiators(), row, 100));
  return numbers;
}

structGridItemInfo DesignHost::Cell(CGrid& grid, int row, int columnId, std::string* text) {
  structGridNotify record = {};
  grid.ReadCellText(record, row, grid.FindRegisteredColumn(columnId), text_);
  if (text) *text = text_;
  // The text leaves through the string; the returned copy must not carry a pointer into a buffer
  // that the next read overwrites.
  record.item.text = nullptr;
  return record.item;
}

structGridItemInfo DesignHost::Cell(const CTeleso* t, int columnId, std::string* text) {
  return Cell(radiators(), RowOf(radiators(), t), columnId, text);
}

std::string DesignHost::Text(CGrid& grid, int row, int columnId) {
  std::string text;
  Cell(grid, row, columnId, &text);
  return text;
}

void DesignHost::ShowAllColumns() {
  CGrid& grid = radiators();
  const int view = grid.AddView("Vše", 0);
  for (int i = 0; i < grid.m_Columns.Count; i++) grid.AddViewColumn(view, grid.m_Columns[i]->id, 5);
  grid.SetActiveView(view);
  grid.Refresh();
  PumpMessages();
}

RECT DesignHost::CellRect(CGrid& grid, int row, int columnId) {
  const CGridView* view = grid.ActiveView();
  const CGridColumn* column = view->columns[view->FindColumn(columnId)];
  // Rows count from the first visible one: with items starting at 20, top row 3 and height 18, row
  // 5 spans 56 to 74.
  const int top = grid.m_rcItems.top + (row - grid.m_nTop) * grid.m_nRowHeight;
  return RECT{column->x, top, column->x + column->width, top + grid.m_nRowHeight};
}

void DesignPage::TearDown() {
  // The page closes first because its grids hold pointers to the job's rooms and radiators.
  host.Close();
  for (CKUTelesa* e : entries) delete e;
  entries.clear();
  ResetJob();
  FpTrapy::TearDown();
}

CKUTelesa* DesignPage::Entry(const char* type, double QTn) {
  CKUTelesa* e = new CKUTelesa;
  e->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  strcpy(e->m_Klic.Katalog, "R-KAT");
  strcpy(e->m_TOS, type);
  strcpy(e->m_Znacka, "Znacka");
  strcpy(e->m_Model, "Model M");
  strcpy(e->m_Rada, "Rada");
  strcpy(e->m_Mena, "Kč");
  e->m_QTn = QTn;
  e->m_tw1n = 75; e->m_tw2n = 65; e->m_tDn = 20;
  e->m_n = 1.3; e->m_fin = 1.0;
  e->m_Delka = 1.2; e->m_Objem = 0.004; e->m_Hmotnost = 21.5; e->m_Plocha = 2.5; e->m_Cena = 3150.5;
  // The fixture owns the entry and deletes it in TearDown, so tests must not.
  entries.push_back(e);
  return e;
}

void DesignPage::SetRadiator(CTeleso* t, double QTp, bool fixed) {
  t->m_QTp = QTp;
  if (fixed) t->m_Priznaky |= CTeleso::FIX_QTP;
  else t->m_Priznaky &= ~CTeleso::FIX_QTP;
}

int DesignHost::SelectRadiatorRow(int row) {
  radiators().SetFocus();
  // Keys go to the focused window, hence SetFocus above. Each direction stops after 20 presses, so
  // compare the returned row with the one requested.
  for (int i = 0; i < 20 && SelectedRadiatorRow() > row; i++) PressKey(VK_UP);
  for (int i = 0; i < 20 && SelectedRadiatorRow() < row; i++) PressKey(VK_DOWN);
  return SelectedRadiatorRow();
}

}  // namespace design
