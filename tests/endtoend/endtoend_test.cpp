// The main road end to end, with the program started in this process and
// driven only by keys, clicks and the file dialogs on real windows: a new
// job, a group, two rooms with their radiators and a heating link, one
// radiator designed and dimensioned through "&Katalog" (the stand-in
// catalogue library of the test installation answers), saved, closed and
// reopened from the recent-file list. Every page must show what it showed
// before the save, the job file must read back into the same job, and the
// reopened job must close without a question.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "DlgMistnost.h"
#include "DlgVazby.h"
#include "Grid.h"
#include "GridColumn.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "PageProvSkup.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "ProvSkupResource.h"
#include "SelectFiResource.h"
#include "SouborUlohy.h"
#include "StrankyResource.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "DlgVazbyRes.h"
#include "jobsupport.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

enum Tab { TAB_JOB = 0, TAB_GROUPS = 3, TAB_ROOMS = 4, TAB_DESIGN = 5 };
const char* const kJobName = "Dům U Lípy";

// ---- Windows that come up in a modal loop ---------------------------------

struct Wait {
  std::string caption;
  std::function<void(HWND)> action;
  bool optional;
};
std::vector<Wait> g_waits;
UINT_PTR g_waitTimer = 0;

void CALLBACK PollWaits(HWND, UINT, UINT_PTR, DWORD) {
  for (size_t i = 0; i < g_waits.size(); ++i) {
    HWND window = ::FindWindowA(nullptr, g_waits[i].caption.c_str());
    if (!window || !::IsWindowVisible(window) || !::IsWindowEnabled(window)) continue;
    Wait wait = g_waits[i];
    g_waits.erase(g_waits.begin() + i);
    wait.action(window);
    return;
  }
}

// Runs the action on the window with this caption once it is on the screen
// and takes input (a timer: it fires inside any modal loop).
void WhenShown(const char* caption, std::function<void(HWND)> action, bool optional = false) {
  g_waits.push_back({caption, std::move(action), optional});
  if (!g_waitTimer) g_waitTimer = ::SetTimer(nullptr, 0, 30, &PollWaits);
}

// Fails for every expected window that never came.
void EndWaits() {
  for (const Wait& wait : g_waits)
    if (!wait.optional) ADD_FAILURE() << "never shown: " << wait.caption;
  g_waits.clear();
  if (g_waitTimer) ::KillTimer(nullptr, g_waitTimer);
  g_waitTimer = 0;
}

// ---- Input ----------------------------------------------------------------

// Types the item's letter once the menu is on the screen (the menu loop
// reads keys from the thread's queue); a bounded number of tries.
void ChooseWhenMenuOpen(HWND frame, char item, int tries = 5000) {
  PostTask([frame, item, tries] {
    HWND menu = ::FindWindowA("#32768", nullptr);
    if (menu && ::IsWindowVisible(menu)) ::PostMessageA(frame, WM_CHAR, (BYTE)item, 1);
    else if (tries > 0) ChooseWhenMenuOpen(frame, item, tries - 1);
    else ADD_FAILURE() << "no menu came";
  });
}

// Alt with the menu's underlined letter opens it, the item's letter chooses.
void MenuCommand(HWND frame, char menu, char item) {
  ::SetFocus(frame);
  ChooseWhenMenuOpen(frame, item);
  KeyboardState alt(kAlt);
  ::PostMessageA(frame, WM_SYSKEYDOWN, (BYTE)toupper(menu), 0x20000001);
  ::PostMessageA(frame, WM_SYSKEYUP, (BYTE)toupper(menu), 0xE0000001);
  PumpMessages();
}

void ClickTab(int index) {
  CDlg_Main* window = JobWindow();
  ASSERT_NE(nullptr, window);
  RECT r = {};
  ASSERT_TRUE(::SendMessageA(window->m_Tab.m_hWnd, TCM_GETITEMRECT, index, (LPARAM)&r));
  ClickAt(window->m_Tab.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PumpMessages();
  ASSERT_EQ(index, (int)::SendMessageA(window->m_Tab.m_hWnd, TCM_GETCURSEL, 0, 0)) << "tab " << index;
}

template <class Page>
Page& PageOf(int tab) {
  Page* page = dynamic_cast<Page*>(JobWindow()->m_Pages[tab]);
  EXPECT_NE(nullptr, page) << "tab " << tab;
  return *page;
}

// ---- Grids ----------------------------------------------------------------

int ViewIndex(CGrid& grid, int columnId) { return grid.ActiveView()->FindColumn(columnId); }

RECT CellRect(CGrid& grid, int row, int columnId) {
  const CGridView* view = grid.ActiveView();
  const CGridColumn* column = view->columns[view->FindColumn(columnId)];
  const int top = grid.m_rcItems.top + (row - grid.m_nTop) * grid.m_nRowHeight;
  return RECT{column->x, top, column->x + column->width, top + grid.m_nRowHeight};
}

void ClickCell(CGrid& grid, int row, int columnId) {
  const RECT cell = CellRect(grid, row, columnId);
  ClickAt(grid.m_hWnd, cell.left + 4, (cell.top + cell.bottom) / 2);
}

// Clicks the row's cell (or, when that column lies beyond the grid's right
// edge, the row's first text cell) and moves the edit there with Tab.
// Ctrl+PgDn turns to the next sheet when the column is not in this one.
void GoToCell(CGrid& grid, int row, int columnId) {
  if (ViewIndex(grid, columnId) < 0) {
    ClickCell(grid, row, grid.ActiveView()->columns[0]->id);
    for (int i = 0; i < grid.m_Views.Count && ViewIndex(grid, columnId) < 0; ++i) PressKey(VK_NEXT, kCtrl);
  }
  const int target = ViewIndex(grid, columnId);
  ASSERT_GE(target, 0) << "column " << columnId << " is in no sheet";
  RECT client;
  ::GetClientRect(grid.m_hWnd, &client);
  const CGridView* view = grid.ActiveView();
  int clicked = columnId;
  if (CellRect(grid, row, columnId).right > client.right) {
    for (int i = 0; i < view->columns.Count; ++i)
      if (view->columns[i]->type != GRDT_YESNO) {
        clicked = view->columns[i]->id;
        break;
      }
  }
  ClickCell(grid, row, clicked);
  for (int step = 0; step < 60 && !(grid.m_bEditing && grid.m_nEditColumn == target); ++step) {
    const bool back = grid.m_bEditing && grid.m_nEditColumn > target;
    PressKey(VK_TAB, back ? kShift : kNone);
  }
  ASSERT_TRUE(grid.m_bEditing && grid.m_nEditColumn == target && grid.m_nEditRow == row)
      << "the edit did not reach row " << row << ", column " << columnId;
}

// Types over the cell's text and leaves it with Tab, which stores it.
void TypeIntoCell(CGrid& grid, int row, int columnId, const std::string& text) {
  GoToCell(grid, row, columnId);
  PressKey(VK_HOME);
  PressKey(VK_END, kShift);
  TypeText(grid.m_hWnd, text);
  PressKey(VK_TAB);
}

// Types over an edit control's text.
void TypeIntoField(HWND dialog, int id, const std::string& text) {
  HWND field = ::GetDlgItem(dialog, id);
  ::SetFocus(field);
  PressKey(VK_END);
  PressKey(VK_HOME, kShift);
  TypeText(field, text);
}

std::string CellText(CGrid& grid, int row, int columnId) {
  structGridNotify record = {};
  char text[GRID_TEXT_SIZE] = "";
  grid.ReadCellText(record, row, grid.FindRegisteredColumn(columnId), text);
  return text;
}

// ---- What the pages show --------------------------------------------------

// What a page shows from the bill of radiator bodies. The job file keeps
// each radiator's catalogue key, not the body: a reopened job gets its bodies
// back when the manufacturer-items page loads the price lists through the
// catalogue library and links the bill, which the stand-in library cannot do.
// These cells are left out of the comparison; the keys are compared in the job.
struct CatalogueCells {
  int tab;
  int control;
  std::vector<int> columns;  // grid columns; none for a label
};
const CatalogueCells kCatalogueCells[] = {
    {TAB_GROUPS, IDC_PS_OBJEM, {}},
    {TAB_GROUPS, IDC_PS_HMOTNOST, {}},
    {TAB_GROUPS, IDC_PS_PLOCHA, {}},
    {TAB_GROUPS, IDC_PS_CENA, {}},
    {TAB_GROUPS, IDC_PS_MENA, {}},
    {TAB_ROOMS, IDC_MISTNOSTI_GRID_MI, {124, 127, 128, 132}},
    {TAB_DESIGN, IDC_NAVRH_GRID_MI, {7, 8}},
    {TAB_DESIGN, IDC_NAVRH_GRID_TE,
     {105, 107, 108, 116, 117, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 133}},
};

const CatalogueCells* CatalogueCellsOf(int tab, int control) {
  for (const CatalogueCells& c : kCatalogueCells)
    if (c.tab == tab && c.control == control) return &c;
  return nullptr;
}

struct PageReading {
  int tab;
  std::vector<std::string>* out;
};

// Every cell of every sheet of the grid, row by row, as the grid shows it.
void GridCells(CGrid& grid, const CatalogueCells* catalogue, std::vector<std::string>& out) {
  for (int v = 0; v < grid.m_Views.Count; ++v) {
    const CGridView* view = grid.m_Views[v];
    out.push_back(std::string("  sheet ") + view->name + (v == grid.GetActiveViewIndex() ? " (shown)" : ""));
    for (int row = 0; row < grid.GetItemCount(); ++row) {
      std::string line = "  row " + std::to_string(row) + ":";
      for (int c = 0; c < view->columns.Count; ++c) {
        structGridNotify record = {};
        char text[GRID_TEXT_SIZE] = "";
        grid.ReadCellText(record, row, view->columns[c], text);
        std::string cell = text;
        if (catalogue && std::count(catalogue->columns.begin(), catalogue->columns.end(), view->columns[c]->id))
          cell = "catalogue";
        line += " [" + cell + "]";
      }
      out.push_back(line);
    }
  }
}

BOOL CALLBACK AddControl(HWND control, LPARAM data) {
  const PageReading& reading = *reinterpret_cast<const PageReading*>(data);
  std::vector<std::string>& out = *reading.out;
  char kind[64] = "";
  ::GetClassNameA(control, kind, sizeof(kind));
  const int id = ::GetDlgCtrlID(control);
  const CatalogueCells* catalogue = CatalogueCellsOf(reading.tab, id);
  std::string line = std::string(kind) + " " + std::to_string(id);
  if (CGrid* grid = dynamic_cast<CGrid*>(CWnd::FromHandlePermanent(control))) {
    out.push_back(line + " rows " + std::to_string(grid->GetItemCount()));
    GridCells(*grid, catalogue, out);
    return TRUE;
  }
  line += " \"" + (catalogue ? std::string("catalogue") : GetText(control)) + "\"";
  if (_stricmp(kind, "Button") == 0) line += IsChecked(control) ? " checked" : "";
  line += IsVisible(control) ? "" : " hidden";
  line += IsEnabled(control) ? "" : " grey";
  out.push_back(line);
  return TRUE;
}

// Each tab made current in turn, and the controls and grid cells of its page.
std::vector<std::string> EveryPage() {
  std::vector<std::string> out;
  CDlg_Main* window = JobWindow();
  if (!window) return out;
  for (int tab = 0; tab < CDlg_Main::PAGES; ++tab) {
    ClickTab(tab);
    out.push_back("page " + std::to_string(tab));
    PageReading reading = {tab, &out};
    if (window->m_Pages[tab]) ::EnumChildWindows(window->m_Pages[tab]->m_hWnd, AddControl, (LPARAM)&reading);
  }
  return out;
}

// ---- The job as data --------------------------------------------------------

std::string Number(double value) {
  if (!JeNastaveno(value)) return "-";
  char text[40];
  snprintf(text, sizeof(text), "%.12g", value);
  return text;
}

// The job's stored content that the road touches, one line per object.
std::vector<std::string> Describe(CUlohaVELUNA& job) {
  std::vector<std::string> out;
  std::string header;
  for (const std::string& text : HeaderOf(job)) header += text + "|";
  out.push_back("job " + header);
  CDataKALV& data = job.m_Data;
  for (int s = 0; s < data.m_Skupiny.Count; ++s) {
    const CProvozniSkupina& g = *data.m_Skupiny.Array[s];
    out.push_back("group " + std::to_string(g.m_Cislo) + (g.m_Index ? std::string(1, g.m_Index) : "") + " \"" +
                  (const char*)g.m_Nazev + "\" ti " + Number(g.m_ti) + " tw1 " + Number(g.m_tw1) + " dt " +
                  Number(g.m_dt) + " tw2 " + Number(g.m_tw2) + " fi " + Number(g.m_fi0) + " " + Number(g.m_fix) +
                  " " + Number(g.m_fip) + " Hpar " + Number(g.m_Hpar) + (g.JeVybrana() ? " ticked" : ""));
    for (int m = 0; m < g.m_Mistnosti.Count; ++m) {
      const CMistnost& r = *g.m_Mistnosti.Array[m];
      out.push_back(" room " + std::string((const char*)r.m_Cislo) + " \"" + (const char*)r.m_Popis + "\" ti " +
                    Number(r.m_ti) + " Q " + Number(r.m_Q) + " nT " + std::to_string(r.m_PozadovanyPocetTeles) +
                    " storey " + std::to_string(r.m_Podlazi));
      for (int v = 0; v < r.m_Vazby.Count; ++v) {
        const CVytapejiciMistnost& link = *r.m_Vazby.Array[v];
        out.push_back("  heated by " + std::string((const char*)link.m_Cislo) + " share " +
                      std::to_string(link.m_Podil) + " Qdjm " + Number(link.m_Qdjm));
      }
      for (int t = 0; t < r.m_Telesa.Count; ++t) {
        const CTeleso& x = *r.m_Telesa.Array[t];
        out.push_back("  radiator " + std::string((const char*)x.DejCislo()) + " tw1 " + Number(x.m_tw1) + " dt " +
                      Number(x.m_dt) + " LTz " + Number(x.m_LTz) + " fi " + Number(x.m_fi0) + " " +
                      Number(x.m_fix) + " " + Number(x.m_fip) + " QTp " + Number(x.m_QTp) +
                      ((x.m_Priznaky & CTeleso::FIX_QTP) ? " fixQTp" : "") +
                      (x.m_FixSpec ? " fixSpec" : "") + " key " + std::to_string(x.m_Klic.ClassID) + "/" +
                      x.m_Klic.Katalog + "/" + std::to_string(x.m_Klic.Model) + "/" +
                      std::to_string(x.m_Klic.Typ) + "/" + std::to_string(x.m_Klic.Polozka));
      }
    }
  }
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// ---- The stand-in catalogue library ------------------------------------------

std::string InstallRoot() {
  char path[MAX_PATH];
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  for (int level = 0; level < 2; ++level) *strrchr(path, '\\') = 0;
  return path;
}
std::string BesideLibrary(const char* name) { return InstallRoot() + "\\spolecne\\" + name; }

size_t RequestCount() { return ReadFileBytes(BesideLibrary("requests.bin")).size() / DIMENZOVANI_VELIKOST; }

}  // namespace

TEST(EndToEnd, AJobMadeByHandSurvivesSaveCloseAndReopen) {
  ::DeleteFileA(BesideLibrary("requests.bin").c_str());
  ::DeleteFileA(BesideLibrary("calls.txt").c_str());
  ASSERT_TRUE(::CopyFileA(FixturePath("dimx_answers.bin").c_str(), BesideLibrary("answers.bin").c_str(), FALSE));

  CMainFrame* frame = StartProgram("velunaendtoend");
  ASSERT_NE(nullptr, frame);
  struct Ending {
    ~Ending() {
      EndWaits();
      EndProgram();
    }
  } ending;
  const std::string jobs = g_Config.JobsFolder;
  ASSERT_FALSE(jobs.empty());
  ScreenshotOnFailure shot(frame->m_hWnd, "endtoend");
  ModalWatchdog watchdog(120000);
  // The job window is larger than the first frame: "&Katalog" shows only in a maximised one.
  frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  PumpMessages();

  // ---- A new job with its description.
  ::SetFocus(frame->m_hWnd);
  PressKey('N', kCtrl);
  ASSERT_NE(nullptr, JobWindow()) << "Ctrl+N opens a job window";
  TypeText(PageField(IDC_ZAK_POPIS), kJobName);

  // ---- A group: temperatures typed, the connection factor picked from its
  // picture, then ticked so that the design page lists it.
  ClickTab(TAB_GROUPS);
  CPage_ProvSkup& groupsPage = PageOf<CPage_ProvSkup>(TAB_GROUPS);
  CGrid& groups = *groupsPage.m_pGrid;
  ClickAt(groups.m_hWnd, 20, groups.m_rcItems.bottom - 4);
  PressKey(VK_INSERT, kCtrl);
  ASSERT_EQ(1, Uloha.m_Data.m_Skupiny.Count) << "Ctrl+Ins adds a group";
  CProvozniSkupina* group = Uloha.m_Data.m_Skupiny.Array[0];
  TypeIntoCell(groups, 0, PS_POPIS, "Byt");
  TypeIntoCell(groups, 0, PS_TI, "22");
  TypeIntoCell(groups, 0, PS_TW1, "70");
  TypeIntoCell(groups, 0, PS_DT, "20");
  GoToCell(groups, 0, PS_FIX);
  WhenShown("Opravný součinitel na připojení tělesa", [](HWND dialog) { Click(::GetDlgItem(dialog, IDC_FIX_OBR4)); });
  WhenShown("Dotaz", [](HWND question) { Click(::GetDlgItem(question, IDOK)); }, true);
  PressKey(VK_F4);
  EXPECT_TRUE(PumpUntil([&] { return group->m_fix == 0.78; }, 20000)) << "the picture's factor";
  EndWaits();
  // A new group is not ticked, though a refill ticks a lone group.
  if (!group->JeVybrana()) ClickCell(groups, 0, PS_VYBRANA);
  ASSERT_TRUE(group->JeVybrana());
  EXPECT_EQ(22.0, group->m_ti);
  EXPECT_EQ(70.0, group->m_tw1);
  EXPECT_EQ(20.0, group->m_dt);

  // ---- Rooms 101 and 102 through the room dialog, one radiator each.
  ClickTab(TAB_ROOMS);
  CPage_Mistnosti& roomsPage = PageOf<CPage_Mistnosti>(TAB_ROOMS);
  ClickAt(roomsPage.m_pGrid_PS->m_hWnd, 20, roomsPage.m_pGrid_PS->m_rcItems.top + 3);
  const struct { const char *number, *loss; } kRooms[] = {{"101", "1450"}, {"102", "620"}};
  for (const auto& room : kRooms) {
    SCOPED_TRACE(room.number);
    std::string groupText;
    WhenShown("Místnost", [&](HWND dialog) {
      HWND combo = ::GetDlgItem(dialog, IDC_MISTNOST_SKUPINA);
      const int selected = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
      char text[128] = "";
      if (selected >= 0) ::SendMessageA(combo, CB_GETLBTEXT, selected, (LPARAM)text);
      groupText = text;
      TypeIntoField(dialog, IDC_MISTNOST_CISLO, room.number);
      TypeIntoField(dialog, IDC_MISTNOST_Q, room.loss);
      TypeIntoField(dialog, IDC_MISTNOST_NT, "1");
      Click(::GetDlgItem(dialog, IDC_MISTNOST_OK));
    });
    ClickAt(roomsPage.m_pGrid_Mi->m_hWnd, 20, roomsPage.m_pGrid_Mi->m_rcItems.bottom - 4);
    PressKey(VK_INSERT, kCtrl);
    EXPECT_TRUE(PumpUntil([] { return !::FindWindowA(nullptr, "Místnost"); }, 20000));
    EndWaits();
    EXPECT_EQ("  1 \tByt", groupText) << "the new room's group is the current one";
  }
  ASSERT_EQ(2, group->m_Mistnosti.Count);
  CMistnost* r101 = group->m_Mistnosti.Array[0];
  CMistnost* r102 = group->m_Mistnosti.Array[1];
  ASSERT_STREQ("101", r101->m_Cislo);
  ASSERT_STREQ("102", r102->m_Cislo);
  ASSERT_EQ(1, r101->m_Telesa.Count);
  ASSERT_EQ(1, r102->m_Telesa.Count);
  EXPECT_EQ(1450.0, r101->m_Q);

  // 102 heated by 101: the links dialog from the cell button, 101 ticked.
  CGrid& rooms = *roomsPage.m_pGrid_Mi;
  int row102 = -1;
  ASSERT_TRUE(rooms.FindItem(r102, &row102));
  GoToCell(rooms, row102, 133);
  WhenShown("Vytápějící místnosti", [](HWND dialog) {
    CDlg_Vazby* links = dynamic_cast<CDlg_Vazby*>(CWnd::FromHandlePermanent(dialog));
    if (!links) return ADD_FAILURE() << "not the links dialog";
    CGrid& grid = *links->m_pGrid;
    for (int row = 0; row < grid.GetItemCount(); ++row)
      if (CellText(grid, row, 1) == "101") ClickCell(grid, row, 0);
    Click(::GetDlgItem(dialog, IDC_VAZBY_OK));
  });
  PressKey(VK_F4);
  EXPECT_TRUE(PumpUntil([] { return !::FindWindowA(nullptr, "Vytápějící místnosti"); }, 20000));
  EndWaits();
  PressKey(VK_PRIOR, kCtrl);  // back to the first sheet
  ASSERT_EQ(1, r102->m_Vazby.Count) << "102 is heated by one room";
  EXPECT_STREQ("101", r102->m_Vazby.Array[0]->m_Cislo);

  // ---- The design page: mode "nahradit QTr", LTz and a factor typed, and
  // the radiator of 101 dimensioned through "&Katalog".
  ClickTab(TAB_DESIGN);
  CPage_NavrhTeles1& design = PageOf<CPage_NavrhTeles1>(TAB_DESIGN);
  Click(design.GetDlgItem(IDC_NAVRH_QTP_NAHRADIT)->m_hWnd);
  EXPECT_EQ(1u, g_Config.FillQTp);
  CGrid& roomList = *design.m_pGrid_Mi;
  CGrid& radiators = *design.m_pGrid_Te;
  ASSERT_EQ(2, roomList.GetItemCount()) << "the ticked group's rooms";
  int row101 = -1;
  ASSERT_TRUE(roomList.FindItem(r101, &row101));
  ClickCell(roomList, row101, 0);
  CTeleso* radiator = r101->m_Telesa.Array[0];
  int row = -1;
  ASSERT_TRUE(radiators.FindItem(radiator, &row)) << "the room's radiator is listed";
  TypeIntoCell(radiators, row, 119, "1200");  // millimetres
  TypeIntoCell(radiators, row, 114, "0,95");
  EXPECT_NEAR(1.2, radiator->m_LTz, 1e-9);
  EXPECT_EQ(0.95, radiator->m_fi0);
  ClickCell(radiators, row, 100);
  ASSERT_EQ(radiator, design.m_pVybraneTeleso);

  Click(design.GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd);
  ASSERT_TRUE(DimenzovaniOtevreno()) << "\"&Katalog\" opens the dimensioning dialog";
  const HWND catalogue = g_hDlgDimenzovani;
  EXPECT_EQ(1u, RequestCount());
  ::SetFocus(catalogue);
  PressKey(VK_DOWN);  // browsed: flag 1
  EXPECT_TRUE(radiator->m_Priznaky & CTeleso::DOCASNE_TELESO) << "shown tentatively";
  EXPECT_EQ(0, radiator->m_FixSpec);
  EXPECT_EQ("VK 22-600/1000", CellText(radiators, row, 108));
  ::SetFocus(catalogue);
  PressKey(VK_RETURN);  // confirmed: flag 2, posted
  PumpMessages();
  EXPECT_EQ(1, radiator->m_FixSpec);
  EXPECT_FALSE(radiator->m_Priznaky & CTeleso::DOCASNE_TELESO);
  EXPECT_TRUE(radiator->m_Priznaky & CTeleso::FIX_QTP) << "QTp replaced by QTr";
  EXPECT_EQ((double)radiator->Dej_QTr(), radiator->m_QTp);
  EXPECT_GT(radiator->m_QTp, 0.0);
  ::SetFocus(catalogue);
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(::IsWindow(catalogue));
  EXPECT_FALSE(DimenzovaniOtevreno());
  EXPECT_EQ(1, radiator->m_FixSpec) << "the confirmed body outlives the dialog";
  EXPECT_EQ("VK 22-600/1000", CellText(radiators, row, 108));

  // ---- Ctrl+S into the jobs folder through the save dialog.
  const std::vector<std::string> shownBefore = EveryPage();
  const std::vector<std::string> jobBefore = Describe(Uloha);
  ClickTab(TAB_DESIGN);
  ::SetFocus(radiators.m_hWnd);
  {
    KeyboardState ctrl(kCtrl);
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, 'S', 1);
    ::PostMessageA(::GetFocus(), WM_KEYUP, 'S', 0xC0000001);
    AnswerFileDialog(kJobName);
    PumpMessages();
  }
  PumpMessages();
  const std::string path = jobs + kJobName + ".KVX";
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str())) << path;
  EXPECT_EQ(0, _stricmp(path.c_str(), Uloha.m_Cesta)) << (const char*)Uloha.m_Cesta;
  CUlohaVELUNA read;
  ASSERT_TRUE(ReadJob(path, read));
  EXPECT_EQ(Lines(jobBefore), Lines(Describe(read))) << "the job reader gives the job that was saved";

  // ---- Closed (nothing to ask) and reopened from the recent-file list.
  {
    MessageBoxRecorder boxes;
    MenuCommand(frame->m_hWnd, 's', 'z');
    EXPECT_EQ(nullptr, JobWindow()) << "File, Close";
    EXPECT_TRUE(boxes.Boxes().empty()) << "a saved job closes without a question: " << boxes.Boxes()[0].text;
  }
  MenuCommand(frame->m_hWnd, 's', '1');
  ASSERT_NE(nullptr, JobWindow()) << "File, 1 reopens the job";
  EXPECT_EQ(0, _stricmp(path.c_str(), Uloha.m_Cesta)) << (const char*)Uloha.m_Cesta;
  EXPECT_EQ(Lines(jobBefore), Lines(Describe(Uloha)));
  EXPECT_EQ(Lines(shownBefore), Lines(EveryPage())) << "every page shows what it showed before the save";

  MessageBoxRecorder boxes;
  MenuCommand(frame->m_hWnd, 's', 'z');
  EXPECT_EQ(nullptr, JobWindow());
  EXPECT_TRUE(boxes.Boxes().empty()) << "the reopened job closes without a question: " << boxes.Boxes()[0].text;
}
