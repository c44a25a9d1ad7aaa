/*
 * Builds known job data and shows the summary page in a real two-tab dialog, so tests can read its
 * cells and work its lists as a user would. The builder functions fill global objects or a list
 * passed in, which the page then displays. SummaryHost must be opened before a cell, list or
 * holder window is used, and OpenList has to come before Choose. Input goes through window
 * messages, so the methods pump the queue before they look at the outcome.
 */
#include "summaryfixture.h"

#include <gtest/gtest.h>

#include "CenikMrizek.h"
#include "ConfigVELUNA.h"
#include "GridConfiguration.h"
#include "PageVeluna2Res.h"
#include "Program.h"
#include "resource.h"

using namespace testsupport;

namespace summary {

void ResetAll() {
  Uloha.Reset();
  Kalkulace.DeleteAll();
  g_CenikMrizek.m_Radky.DeleteAll();
}

CPolozkaVELUNA* AddItem(TIdPtrArray<CPolozkaVELUNA>& list, const char* line, int count, double price) {
  CPolozkaVELUNA* item = new CPolozkaVELUNA;
  item->m_Linie = line;
  item->m_Pocet = count;
  item->m_Cena = price;
  list.Array.Add(item);
  return item;
}

CMrizka* AddGrille(const char* code, int count, double price) {
  CMrizka* grille = new CMrizka;
  grille->m_ObjednaciKod = code;
  grille->m_Pocet = count;
  grille->m_Cena = price;
  Uloha.m_MrizkySamostatne.Array.Add(grille);
  // Numbered after the add, so the count already includes this grille: the first in an emptied job
  // gets 3001, the second 3002.
  grille->m_Cislo = Uloha.m_MrizkySamostatne.Count + 3000;
  return grille;
}

CPrislusenstvi* AddAccessory(const char* name, int count, double price) {
  CPrislusenstvi* accessory = new CPrislusenstvi;
  accessory->m_Nazev = name;
  accessory->m_Pocet = count;
  accessory->m_Cena = price;
  Uloha.m_Prislusenstvi.Array.Add(accessory);
  accessory->m_Cislo = Uloha.m_Prislusenstvi.Count + 4000;
  return accessory;
}

void AddCommission(const char* name, double commission, double discount) {
  CProvize* line = new CProvize;
  line->m_Nazev = name;
  line->m_Provize = commission;
  line->m_Rabat = discount;
  Uloha.m_Provize.Array.Add(line);
}

CMrizka* AddPriceRow(int width, int finish, double base) {
  CMrizka* row = new CMrizka;
  row->m_Sirka = width;
  row->m_Povrch = finish;
  // The price carries its own length: with base 1000 the entry for length 80 is 1080 and the one
  // for 120 is 1120, so a price read from the wrong column shows at once.
  for (int i = 0; i < MRIZKA_POCET_DELEK; i++) row->m_CenyDelek[i] = base + MRIZKA_DELKA_MIN + 10 * i;
  g_CenikMrizek.m_Radky.Add(row);
  return row;
}

// ---- The host ----------------------------------------------------------------------

SummaryHost::SummaryHost() : host_(IDD_ROOMS_HOST), tabs_(FALSE) {}

bool SummaryHost::Open() {
  rooms::PrepareProcess();
  for (auto grid : {CConfigVELUNA::GRID_VELUNA2_1, CConfigVELUNA::GRID_VELUNA2_2, CConfigVELUNA::GRID_VELUNA2_3})
    g_Config.GridLayoutOf(grid)->Empty();
  // The host comes first, because the tab control being subclassed is a child in its template.
  if (!host_.Create(IDD_ROOMS_HOST) || !tabs_.SubclassDlgItem(IDC_HOST_TABS, &host_)) return false;
  blank_ = std::make_unique<CPTabCtrlPage>(IDD_BLANK_PAGE, &host_, FALSE);
  page_ = std::make_unique<CPage_Veluna2>(&host_);
  if (!blank_->Create(IDD_BLANK_PAGE, &host_) || !page_->Create(IDD_PAGE_VELUNA2, &host_)) return false;
  tabs_.AddPage(0, "Radiátory", blank_.get(), -1, 0);
  tabs_.AddPage(1, "Sumarizace", page_.get(), -1, 0);
  // Large enough for the page's template at its own size.
  RECT r = {0, 0, 1000, 560};
  ::AdjustWindowRectEx(&r, (DWORD)host_.GetStyle(), FALSE, (DWORD)host_.GetExStyle());
  // The rectangle was grown by the frame, which leaves a client area of 1000 × 560 for the tab
  // control to fill.
  host_.SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  tabs_.MoveWindow(0, 0, 1000, 560);
  host_.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(host_.m_hWnd);
  PumpMessages();
  RECT tab;
  // A real click is used because selecting a tab by message sends no selection-change notification
  // to the parent.
  tabs_.SendMessage(TCM_GETITEMRECT, 1, (LPARAM)&tab);
  ClickAt(tabs_.m_hWnd, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  PumpMessages();
  if (tabs_.GetCurSel() != 1) ADD_FAILURE() << "the summary tab is not current";
  if (!page_->m_pGrid_Mri) ADD_FAILURE() << "the page has no grids";
  return tabs_.GetCurSel() == 1 && page_->m_pGrid_Mri;
}

void SummaryHost::Close() {
  // Every step checks what still exists, so the destructor may call this again after TearDown. The
  // page objects go last, once their windows are gone and the queue is drained.
  if (page_ && page_->m_List.m_hWnd) page_->m_List.DestroyWindow();
  if (host_.m_hWnd) host_.DestroyWindow();
  // The close button may have destroyed it already.
  HWND holder = holder_.Detach();
  if (holder && ::IsWindow(holder)) ::DestroyWindow(holder);
  PumpMessages();
  page_.reset();
  blank_.reset();
}

HWND SummaryHost::MakeHolder() {
  HWND holder = ::CreateWindowA("STATIC", "holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Attach does not subclass, so holder_ keeps the handle even after the window is destroyed;
  // Close therefore detaches it and asks IsWindow.
  if (!holder || !holder_.Attach(holder)) return nullptr;
  page_->SetJobWindow(&holder_, nullptr);
  return holder;
}

std::string SummaryHost::Text(CGrid& grid, int row, int columnId, structGridItemInfo* record) {
  structGridNotify notify = {};
  grid.ReadCellText(notify, row, grid.FindRegisteredColumn(columnId), text_);
  // Keeps the caller's record from carrying a pointer into text_, which the next call overwrites.
  notify.item.text = nullptr;
  if (record) *record = notify.item;
  return text_;
}

void SummaryHost::Select(CGrid& grid, int row) {
  grid.DeselectAll();
  grid.SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  PumpMessages();
}

std::vector<std::string> SummaryHost::OpenList(CGrid& grid, int row, int columnId) {
  std::vector<std::string> entries;
  // A list left from another cell would otherwise pass for this cell's list below.
  if (page_->m_List.m_hWnd) page_->m_List.DestroyWindow();
  WaitForFocus();  // a focus still on its way would end the edit
  // A refused edit and a cell without a list both give an empty result.
  if (!grid.SetEditField(row, columnId, TRUE)) return entries;
  grid.SetFocus();
  PumpMessages();
  if (!page_->m_List.m_hWnd) PressKey(VK_F4);
  CGridCombo& list = page_->m_List;
  if (!list.m_hWnd) return entries;
  for (int i = 0; i < list.GetCount(); i++) {
    CString entry;
    list.GetText(i, entry);
    entries.push_back((const char*)entry);
  }
  return entries;
}

void SummaryHost::ShowAllColumns(CGrid& grid) {
  const int view = grid.AddView("Vše", 0);
  for (int i = 0; i < grid.m_Columns.Count; i++) grid.AddViewColumn(view, grid.m_Columns[i]->id, 5);
  grid.SetActiveView(view);
  grid.Refresh();
  PumpMessages();
}

void SummaryHost::Choose(int entry) {
  WaitForFocus();
  CGridCombo& list = page_->m_List;
  // A failed assertion leaves only this function; the calling test runs on.
  ASSERT_TRUE(list.m_hWnd != nullptr);
  list.SetCurSel(entry);
  list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  PumpMessages();
}

}  // namespace summary
