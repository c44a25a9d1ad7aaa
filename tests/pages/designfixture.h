// The radiator-design page in the rooms page's tab host, and the test base
// that opens it on fixture jobs and builds bill entries in-process.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "GridConfiguration.h"
#include "KUZak.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "fptraps.h"
#include "resource.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "winsupport.h"

namespace design {

using namespace testsupport;
using namespace rooms;

const COLORREF kPink = RGB(255, 192, 192);

// The host of the rooms page's tests, carrying this page as its second tab.
class DesignHost {
public:
  DesignHost() : host_(IDD_ROOMS_HOST), tabs_(FALSE) {}
  ~DesignHost() { Close(); }
  bool Open() {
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
    ClickTab(1);
    return tabs_.GetCurSel() == 1 && page_->m_pGrid_Te;
  }
  void Close() {
    if (host_.m_hWnd) host_.DestroyWindow();
    PumpMessages();
    page_.reset();
    blank_.reset();
  }
  void ClickTab(int index) {
    RECT r;
    tabs_.SendMessage(TCM_GETITEMRECT, index, (LPARAM)&r);
    ClickAt(tabs_.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PumpMessages();
  }
  CPage_NavrhTeles1& page() { return *page_; }
  CGrid& rooms() { return *page_->m_pGrid_Mi; }
  CGrid& radiators() { return *page_->m_pGrid_Te; }
  HWND window() const { return host_.m_hWnd; }

  static int RowOf(CGrid& grid, const void* data) {
    int row = -1;
    return grid.FindItem(data, &row) ? row : -1;
  }
  std::vector<std::string> RoomRows(bool selectedOnly = false) {
    std::vector<std::string> numbers;
    for (int row = 0; row < rooms().GetItemCount(); row++) {
      void* data = nullptr;
      rooms().GetItemData(row, &data);
      if (!selectedOnly || rooms().GetItemState(row, GRDIS_SELECTED))
        numbers.push_back(static_cast<CMistnost*>(data)->DejCislo());
    }
    return numbers;
  }
  std::vector<std::string> RadiatorRows() {
    std::vector<std::string> numbers;
    for (int row = 0; row < radiators().GetItemCount(); row++) numbers.push_back(Text(radiators(), row, 100));
    return numbers;
  }
  structGridItemInfo Cell(CGrid& grid, int row, int columnId, std::string* text = nullptr) {
    structGridNotify record = {};
    grid.ReadCellText(record, row, grid.FindRegisteredColumn(columnId), text_);
    if (text) *text = text_;
    record.item.text = nullptr;
    return record.item;
  }
  structGridItemInfo Cell(const CTeleso* t, int columnId, std::string* text = nullptr) {
    return Cell(radiators(), RowOf(radiators(), t), columnId, text);
  }
  std::string Text(CGrid& grid, int row, int columnId) {
    std::string text;
    Cell(grid, row, columnId, &text);
    return text;
  }
  // A sheet with every radiator column, made the active one.
  void ShowAllColumns() {
    CGrid& grid = radiators();
    const int view = grid.AddView("Vše", 0);
    for (int i = 0; i < grid.m_Columns.Count; i++) grid.AddViewColumn(view, grid.m_Columns[i]->id, 5);
    grid.SetActiveView(view);
    grid.Refresh();
    PumpMessages();
  }
  // Opens the radiator's cell, types over it and ends the edit, which stores it.
  void Type(const CTeleso* t, int columnId, const std::string& text) {
    const int row = RowOf(radiators(), t);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(radiators().SetEditField(row, columnId, TRUE)) << columnId;
    PumpMessages();
    radiators().SetFocus();
    PressKey(VK_DELETE);
    if (!text.empty()) TypeText(radiators().m_hWnd, text);
    radiators().EndEditField();
    PumpMessages();
  }

private:
  CDialog host_;
  CPTabCtrl tabs_;
  std::unique_ptr<CPTabCtrlPage> blank_;
  std::unique_ptr<CPage_NavrhTeles1> page_;
  char text_[GRID_TEXT_SIZE];
};

class DesignPage : public FpTrapy {
protected:
  void Open() {
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.window());
  }
  void TearDown() override {
    host.Close();
    for (CKUTelesa* e : entries) delete e;
    ResetJob();
    FpTrapy::TearDown();
  }
  // A bill entry tied to a catalogue body, built in-process.
  CKUTelesa* Entry(const char* type, double QTn) {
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
    entries.push_back(e);
    return e;
  }
  static void SetRadiator(CTeleso* t, double QTp, bool fixed) {
    t->m_QTp = QTp;
    if (fixed) t->m_Priznaky |= CTeleso::FIX_QTP;
    else t->m_Priznaky &= ~CTeleso::FIX_QTP;
  }

  DesignHost host;
  std::vector<CKUTelesa*> entries;
  ScreenshotOnFailure shot{nullptr, "design_page"};
};

}  // namespace design
