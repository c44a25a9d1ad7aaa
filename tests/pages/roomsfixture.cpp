/*
 * Builds rooms jobs in the global Uloha and drives the rooms page through real windows, messages
 * and clicks. The group and room pointers handed out belong to that one job, so they hold only
 * until ResetJob. RoomsHost must be opened before its grid accessors are used, because they
 * dereference the page. Helpers for dialogs and menus post their work first, since the call that
 * opens either one blocks in its own message loop.
 */
#include "roomsfixture.h"

#include <gtest/gtest.h>

#include "ConfigVELUNA.h"
#include "Grid.h"
#include "GridConfiguration.h"
#include "Program.h"
#include "TelesaMistnosti.h"
#include "gdi.h"
#include "jobfixture.h"
#include "PageMistnostiRes.h"
#include "resource.h"
#include "winsupport.h"

using namespace testsupport;

namespace rooms {

void PrepareProcess() {
  // The static runs the registrations on the first call only and keeps their result, so after a
  // failure later calls fail too without trying again.
  static const bool ready = CGrid::RegisterClass(AfxGetInstanceHandle()) && CGrid::RegisterPhysicalUnits() &&
                            g_PGdi.Init();
  ASSERT_TRUE(ready);
}

void ResetJob() {
  Uloha.m_Data.Reset();
  // Would otherwise still point at a room of the emptied job.
  g_AktualniMistnost = nullptr;
}

CProvozniSkupina* AddGroup(int number, char letter, const char* name, bool selected) {
  return jobfixture::AppendHeatedGroup(Uloha.m_Data, number, letter, name, 15,
                                       selected ? CProvozniSkupina::VYBRANA : 0);
}

CMistnost* AddRoom(CProvozniSkupina* group, const char* number, const char* description, int radiators) {
  CMistnost* room = jobfixture::AppendHeatedRoom(group, number, description);
  for (int i = 0; i < radiators; i++) AddRadiator(room);
  // With no radiators this is an entered 0, which differs from NENASTAVENO_INT; StandardJob
  // overrides it for room 103.
  room->m_PozadovanyPocetTeles = radiators;
  return room;
}

CTeleso* AddRadiator(CMistnost* room, CKUTelesa* entry) {
  CTeleso* radiator = PridejNoveTeleso(*room);
  radiator->m_KUTelesa = entry;
  return radiator;
}

StandardJob::StandardJob() {
  ResetJob();
  g1 = AddGroup(1, 'A', "Byt", true);
  g2 = AddGroup(2, 0, "Kanceláře", true);
  g0 = AddGroup(0, 0, "Společné", true);
  g3 = AddGroup(3, 0, "Sklep", false);
  r101 = AddRoom(g1, "101", "Kuchyně", 2);
  r102 = AddRoom(g1, "102", "Pokoj", 0);
  r103 = AddRoom(g1, "103", "Koupelna", 0);
  r103->m_PozadovanyPocetTeles = NENASTAVENO_INT;
  r201 = AddRoom(g2, "201", "Kancelář", 1);
  r001 = AddRoom(g0, "001", "Chodba", 1);
  r301 = AddRoom(g3, "301", "Sklad", 1);
}

void RunInModal(HWND owner, std::function<void(HWND)> task) {
  // GetLastActivePopup returns the owner itself while it has no popup, hence the comparison. The
  // retry captures the task by value, so it outlives this call.
  HWND popup = ::GetLastActivePopup(owner);
  if (popup && popup != owner && ::IsWindowVisible(popup)) task(popup);
  else PostTask([owner, task] { RunInModal(owner, task); });
}

namespace {
std::vector<std::string> g_items;
}  // namespace

std::vector<std::string> TrackedItems(std::function<void()> open) {
  g_items.clear();
  // Posted before open() because menu tracking does not return until the menu closes; the task
  // reads the items and then ends the menu.
  PostTask([] {
    HWND menuWindow = nullptr;
    PumpUntil([&] { return (menuWindow = MenuWindow(false)) != nullptr; });
    g_items = MenuItems(MenuOf(menuWindow), kMenuText);
    ::EndMenu();
  });
  open();
  // If open() returned without running the posted task, it runs here, before the result is copied.
  PumpMessages();
  return g_items;
}

// ---- The host ----------------------------------------------------------------------

RoomsHost::RoomsHost() : host_(IDD_ROOMS_HOST), tabs_(FALSE) {}

RoomsHost::~RoomsHost() { Close(); }

bool RoomsHost::Open(bool freshLayouts) {
  PrepareProcess();
  if (freshLayouts) {
    // Must precede the creation of the page, whose grids start from these layouts.
    g_Config.GridLayoutOf(CConfigVELUNA::GRID_MISTNOSTI_1)->Empty();
    g_Config.GridLayoutOf(CConfigVELUNA::GRID_MISTNOSTI_2)->Empty();
  }
  if (!host_.Create(IDD_ROOMS_HOST) || !tabs_.SubclassDlgItem(IDC_HOST_TABS, &host_)) return false;
  blank_ = std::make_unique<CPTabCtrlPage>(IDD_BLANK_PAGE, &host_, FALSE);
  page_ = std::make_unique<CPage_Mistnosti>(&host_);
  if (!blank_->Create(IDD_BLANK_PAGE, &host_) || !page_->Create(IDD_PAGE_MISTNOSTI, &host_)) return false;
  page_->SetJobWindow(&host_, nullptr);
  tabs_.AddPage(0, "Provozní skupiny", blank_.get(), -1, 0);
  tabs_.AddPage(1, "Místnosti", page_.get(), -1, 0);
  host_.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(host_.m_hWnd);
  PumpMessages();
  // Tab 0 is added first, so the rooms page is reached by a real tab change.
  ClickTab(1);
  return tabs_.GetCurSel() == 1 && page_->m_pGrid_Mi;
}

void RoomsHost::Close() {
  // Destroying the host also destroys its child windows, so the page objects must outlive this and
  // the pumped messages. A second Close finds no window and empty pointers.
  if (host_.m_hWnd) host_.DestroyWindow();
  PumpMessages();
  page_.reset();
  blank_.reset();
}

void RoomsHost::ClickTab(int index) {
  RECT r;
  tabs_.SendMessage(TCM_GETITEMRECT, index, (LPARAM)&r);
  ClickAt(tabs_.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PumpMessages();
}

std::vector<std::string> RoomsHost::RoomRows() {
  std::vector<std::string> numbers;
  for (int row = 0; row < rooms().GetItemCount(); row++) {
    void* data = nullptr;
    rooms().GetItemData(row, &data);
    numbers.push_back((const char*)static_cast<CMistnost*>(data)->m_Cislo);
  }
  return numbers;
}

std::vector<int> RoomsHost::GroupRows() {
  std::vector<int> numbers;
  for (int row = 0; row < groups().GetItemCount(); row++) {
    void* data = nullptr;
    groups().GetItemData(row, &data);
    numbers.push_back(static_cast<CProvozniSkupina*>(data)->m_Cislo);
  }
  return numbers;
}

int RoomsHost::RowOf(const CMistnost* room) {
  int row = -1;
  return rooms().FindItem(room, &row) ? row : -1;
}

structGridItemInfo RoomsHost::Cell(int row, int columnId, std::string* text) {
  structGridNotify record = {};
  rooms().ReadCellText(record, row, rooms().FindRegisteredColumn(columnId), text_);
  if (text) *text = text_;
  // The text leaves only through the parameter, as the next call overwrites text_.
  record.item.text = nullptr;
  return record.item;
}

void RoomsHost::ShowAllColumns() {
  CGrid& grid = rooms();
  const int view = grid.AddView("Vše", 0);
  for (int i = 0; i < grid.m_Columns.Count; i++) grid.AddViewColumn(view, grid.m_Columns[i]->id, 5);
  grid.SetActiveView(view);
  grid.Refresh();
  PumpMessages();
}

// The column must be in the active view, because its found index is used directly. With m_nTop 3
// and row height 20, row 5 starts 40 pixels below the top of the items area.
RECT RoomsHost::CellRect(int row, int columnId) {
  CGrid& grid = rooms();
  const CGridView* view = grid.ActiveView();
  const CGridColumn* column = view->columns[view->FindColumn(columnId)];
  const int top = grid.m_rcItems.top + (row - grid.m_nTop) * grid.m_nRowHeight;
  return RECT{column->x, top, column->x + column->width, top + grid.m_nRowHeight};
}

}  // namespace rooms
