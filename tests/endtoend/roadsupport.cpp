/*
 * Drives the running program from inside its own process by simulated clicks and keys, and turns
 * what it shows and what its job holds into text lines that can be compared. MakeJobByHand builds
 * on the small input helpers: ClickTab brings up a page, GoToCell moves the edit to a cell, and
 * the typing helpers fill it. Dialogs are answered through g_waits, a list that a timer polls, so
 * a wait has to be registered before the key or click that opens its window and closed with
 * EndWaits afterwards. EveryPage reads the pages control by control and Describe reads the job's
 * data; both give plain lines in a fixed order.
 */
#include "roadsupport.h"

#include <gtest/gtest.h>

#include <afxcmn.h>
#include <stdio.h>
#include <string.h>

#include <stdlib.h>

#include <algorithm>

#include "ConfigVELUNA.h"
#include "DlgMistnost.h"
#include "DlgVazby.h"
#include "DlgVazbyRes.h"
#include "Grid.h"
#include "GridColumn.h"
#include "Mistnost.h"
#include "MainFrm.h"
#include "Nenastaveno.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "PageProvSkup.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "ProvSkupResource.h"
#include "SelectFiResource.h"
#include "StrankyResource.h"
#include "jobsupport.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace e2e {

namespace {
// ---- Windows that come up in a modal loop ---------------------------------

struct Wait {
  // Compared with the whole window title, since FindWindowA does not match parts of it.
  std::string caption;
  std::function<void(HWND)> action;
  // True for a window that may or may not come up: EndWaits then drops the wait without a failure.
  bool optional;
};
// Kept in order of registration; when several windows are ready, the earliest wait goes first.
std::vector<Wait> g_waits;
// Zero while no timer runs; one timer serves all the waits.
UINT_PTR g_waitTimer = 0;

// Answers at most one window per tick. A hidden or disabled window, such as one blocked by a modal
// box above it, is passed over and tried again at the next tick.
void CALLBACK PollWaits(HWND, UINT, UINT_PTR, DWORD) {
  for (size_t i = 0; i < g_waits.size(); ++i) {
    HWND window = ::FindWindowA(nullptr, g_waits[i].caption.c_str());
    if (!window || !::IsWindowVisible(window) || !::IsWindowEnabled(window)) continue;
    // Copied and erased before the action runs: the action may pump messages, which can enter this
    // function again or add waits. An entry still in the list could then be answered twice, and a
    // reference into the vector could dangle.
    Wait wait = g_waits[i];
    g_waits.erase(g_waits.begin() + i);
    wait.action(window);
    return;
  }
}

}  // namespace

void WhenShown(const char* caption, std::function<void(HWND)> action, bool optional) {
  g_waits.push_back({caption, std::move(action), optional});
  // A timer without a window is dispatched by whatever message loop runs on this thread, so it
  // also ticks inside a dialog's own modal loop, where the calling test code is stuck.
  if (!g_waitTimer) g_waitTimer = ::SetTimer(nullptr, 0, 30, &PollWaits);
}

// A wait still in the list here means its window was not answered. Call this before any local that
// an action captured by reference goes out of scope, because a later tick would still run the
// action.
void EndWaits() {
  for (const Wait& wait : g_waits)
    if (!wait.optional) ADD_FAILURE() << "never shown: " << wait.caption;
  g_waits.clear();
  if (g_waitTimer) ::KillTimer(nullptr, g_waitTimer);
  g_waitTimer = 0;
}

// Runs also when an ASSERT leaves the test early, so an unanswered wait is still reported. The
// waits end first, which keeps the timer from answering windows while the program closes.
ProgramEnding::~ProgramEnding() {
  EndWaits();
  EndProgram();
}

// ---- Input ----------------------------------------------------------------

void MenuCommand(HWND frame, char menu, char item) {
  ::SetFocus(frame);
  // Set up before the keys are posted: the menu runs its own loop inside PumpMessages below, and
  // this function gets no turn until the menu has closed.
  ChooseInNextMenu(frame, item);
  // Lives to the end of the function, so it covers the pumping in which the posted keys are
  // handled, not just the posting.
  KeyboardState alt(kAlt);
  ::PostMessageA(frame, WM_SYSKEYDOWN, (BYTE)toupper(menu), 0x20000001);
  ::PostMessageA(frame, WM_SYSKEYUP, (BYTE)toupper(menu), 0xE0000001);
  PumpMessages();
}

// Clicks the middle of the tab and then reads the selection back, so a page change that did not
// take place fails here and not later on the wrong page.
void ClickTab(int index) {
  CDlg_Main* window = JobWindow();
  ASSERT_NE(nullptr, window);
  RECT r = {};
  ASSERT_TRUE(::SendMessageA(window->m_Tab.m_hWnd, TCM_GETITEMRECT, index, (LPARAM)&r));
  ClickAt(window->m_Tab.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PumpMessages();
  ASSERT_EQ(index, (int)::SendMessageA(window->m_Tab.m_hWnd, TCM_GETCURSEL, 0, 0)) << "tab " << index;
}

// ---- Grids ----------------------------------------------------------------

namespace {
// A position within the shown sheet, not a column id; negative when the sheet does not hold the
// column.
int ViewIndex(CGrid& grid, int columnId) { return grid.ActiveView()->FindColumn(columnId); }
}  // namespace

// The column must be in the shown sheet, as its position is used as an index unchecked. The row is
// counted from the first visible one: with m_nTop 2 and a row height of 18, row 5 starts 54 pixels
// below the top of the items. A row scrolled out of view gives a rectangle outside them.
RECT CellRect(CGrid& grid, int row, int columnId) {
  const CGridView* view = grid.ActiveView();
  const CGridColumn* column = view->columns[view->FindColumn(columnId)];
  const int top = grid.m_rcItems.top + (row - grid.m_nTop) * grid.m_nRowHeight;
  return RECT{column->x, top, column->x + column->width, top + grid.m_nRowHeight};
}

// Does not scroll or change the sheet: the cell's left edge must already be visible.
void ClickCell(CGrid& grid, int row, int columnId) {
  const RECT cell = CellRect(grid, row, columnId);
  ClickAt(grid.m_hWnd, cell.left + 4, (cell.top + cell.bottom) / 2);
}

// The row's first text cell is clicked when the column lies beyond the
// grid's right edge.
void GoToCell(CGrid& grid, int row, int columnId) {
  // The column is on another sheet: a click puts the focus into the grid at this row, then
  // Ctrl+Page Down turns the sheets. The number of sheets bounds the loop, so a column found in
  // none of them ends at the ASSERT below.
  if (ViewIndex(grid, columnId) < 0) {
    ClickCell(grid, row, grid.ActiveView()->columns[0]->id);
    for (int i = 0; i < grid.m_Views.Count && ViewIndex(grid, columnId) < 0; ++i) PressKey(VK_NEXT, kCtrl);
  }
  // Looked up again because the sheet may have changed; m_nEditColumn is compared with this
  // position, not with the id.
  const int target = ViewIndex(grid, columnId);
  ASSERT_GE(target, 0) << "column " << columnId << " is in no sheet";
  RECT client;
  ::GetClientRect(grid.m_hWnd, &client);
  const CGridView* view = grid.ActiveView();
  // Stays the wanted column when it fits, or when the sheet has nothing but yes/no columns.
  int clicked = columnId;
  if (CellRect(grid, row, columnId).right > client.right) {
    for (int i = 0; i < view->columns.Count; ++i)
      if (view->columns[i]->type != GRDT_YESNO) {
        clicked = view->columns[i]->id;
        break;
      }
  }
  ClickCell(grid, row, clicked);
  // Tab moves the edit towards the target and Shift+Tab moves it back when it stands too far
  // right: with target 2 and the edit in column 4, two steps back are asked for. The limit of 60
  // ends a walk that does not arrive. The row is compared only in the ASSERT after the loop.
  for (int step = 0; step < 60 && !(grid.m_bEditing && grid.m_nEditColumn == target); ++step) {
    const bool back = grid.m_bEditing && grid.m_nEditColumn > target;
    PressKey(VK_TAB, back ? kShift : kNone);
  }
  ASSERT_TRUE(grid.m_bEditing && grid.m_nEditColumn == target && grid.m_nEditRow == row)
      << "the edit did not reach row " << row << ", column " << columnId;
}

void TypeIntoCell(CGrid& grid, int row, int columnId, const std::string& text) {
  GoToCell(grid, row, columnId);
  // Home and Shift+End select the old content, so the typed text replaces it; the closing Tab
  // leaves the cell.
  PressKey(VK_HOME);
  PressKey(VK_END, kShift);
  TypeText(grid.m_hWnd, text);
  PressKey(VK_TAB);
}

void TypeIntoField(HWND dialog, int id, const std::string& text) {
  HWND field = ::GetDlgItem(dialog, id);
  ::SetFocus(field);
  // Selects the old content for replacement. No Tab follows, so the focus stays in the field.
  PressKey(VK_END);
  PressKey(VK_HOME, kShift);
  TypeText(field, text);
}

// Asks the grid for the text without clicking or changing the sheet. The buffer starts empty, so a
// cell the grid fills with nothing reads as "".
std::string CellText(CGrid& grid, int row, int columnId) {
  structGridNotify record = {};
  char text[GRID_TEXT_SIZE] = "";
  grid.ReadCellText(record, row, grid.FindRegisteredColumn(columnId), text);
  return text;
}

// ---- A job made by hand --------------------------------------------------

void MakeJobByHand(const char* description, const std::vector<RoomByHand>& roomTable) {
  // Needs a running program and a roomTable of at least two rooms, because the last room is linked
  // to the first. Leaves a new job with one ticked group holding the rooms in table order.
  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(nullptr, frame);
  ::SetFocus(frame->m_hWnd);
  PressKey('N', kCtrl);
  ASSERT_NE(nullptr, JobWindow()) << "Ctrl+N opens a job window";
  TypeText(PageField(IDC_ZAK_POPIS), description);

  // A group: temperatures typed, the connection factor picked from its
  // picture, then ticked so that the design page lists it.
  ClickTab(TAB_GROUPS);
  CPage_ProvSkup& groupsPage = PageOf<CPage_ProvSkup>(TAB_GROUPS);
  CGrid& groups = *groupsPage.m_pGrid;
  // Close to the bottom edge, below the rows of a short list, to give the grid the focus for
  // Ctrl+Ins.
  ClickAt(groups.m_hWnd, 20, groups.m_rcItems.bottom - 4);
  PressKey(VK_INSERT, kCtrl);
  ASSERT_EQ(1, Uloha.m_Data.m_Skupiny.Count) << "Ctrl+Ins adds a group";
  CProvozniSkupina* group = Uloha.m_Data.m_Skupiny.Array[0];
  TypeIntoCell(groups, 0, PS_POPIS, "Byt");
  TypeIntoCell(groups, 0, PS_TI, "22");
  TypeIntoCell(groups, 0, PS_TW1, "70");
  TypeIntoCell(groups, 0, PS_DT, "20");
  GoToCell(groups, 0, PS_FIX);
  // Both waits come before F4, which opens the picture dialog. The question is optional, so its
  // absence is no failure.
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

  // The rooms through the room dialog.
  ClickTab(TAB_ROOMS);
  CPage_Mistnosti& roomsPage = PageOf<CPage_Mistnosti>(TAB_ROOMS);
  // Clicks the first group's row to make it current; the check of groupText below relies on the
  // new rooms taking it over.
  ClickAt(roomsPage.m_pGrid_PS->m_hWnd, 20, roomsPage.m_pGrid_PS->m_rcItems.top + 3);
  for (const RoomByHand& room : roomTable) {
    SCOPED_TRACE(room.number);
    // Filled by the action through a reference, so EndWaits has to run within the same pass of the
    // loop.
    std::string groupText;
    WhenShown("Místnost", [&](HWND dialog) {
      HWND combo = ::GetDlgItem(dialog, IDC_MISTNOST_SKUPINA);
      // Is -1 when nothing is selected; the text then stays empty and the comparison after the
      // dialog fails.
      const int selected = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
      char text[128] = "";
      if (selected >= 0) ::SendMessageA(combo, CB_GETLBTEXT, selected, (LPARAM)text);
      groupText = text;
      TypeIntoField(dialog, IDC_MISTNOST_CISLO, room.number);
      TypeIntoField(dialog, IDC_MISTNOST_Q, room.loss);
      TypeIntoField(dialog, IDC_MISTNOST_NT, room.radiators);
      Click(::GetDlgItem(dialog, IDC_MISTNOST_OK));
    });
    ClickAt(roomsPage.m_pGrid_Mi->m_hWnd, 20, roomsPage.m_pGrid_Mi->m_rcItems.bottom - 4);
    PressKey(VK_INSERT, kCtrl);
    // Also true at once if the dialog did not come up at all; EndWaits reports that case.
    EXPECT_TRUE(PumpUntil([] { return !::FindWindowA(nullptr, "Místnost"); }, 20000));
    EndWaits();
    EXPECT_EQ("  1 \tByt", groupText) << "the new room's group is the current one";
  }
  // Has to hold before the loop, which indexes the group's rooms by the table's positions.
  ASSERT_EQ((int)roomTable.size(), group->m_Mistnosti.Count);
  for (size_t i = 0; i < roomTable.size(); ++i) {
    const CMistnost& room = *group->m_Mistnosti.Array[i];
    ASSERT_STREQ(roomTable[i].number, room.m_Cislo);
    ASSERT_EQ(atoi(roomTable[i].radiators), room.m_Telesa.Count) << room.m_Cislo;
    EXPECT_EQ(atof(roomTable[i].loss), room.m_Q) << room.m_Cislo;
  }

  // The last room heated by the first: the links dialog from the cell
  // button, the first room ticked.
  CMistnost* first = group->m_Mistnosti.Array[0];
  CMistnost* last = group->m_Mistnosti.Array[group->m_Mistnosti.Count - 1];
  CGrid& rooms = *roomsPage.m_pGrid_Mi;
  int lastRow = -1;
  // The row is looked up by the object, so the grid's order need not match the order of the array.
  ASSERT_TRUE(rooms.FindItem(last, &lastRow));
  GoToCell(rooms, lastRow, 133);
  const std::string firstNumber = (const char*)first->m_Cislo;
  WhenShown("Vytápějící místnosti", [firstNumber](HWND dialog) {
    // FromHandlePermanent gives just the object already attached to the window and no temporary
    // wrapper, so the cast can recognise the program's own dialog class.
    CDlg_Vazby* links = dynamic_cast<CDlg_Vazby*>(CWnd::FromHandlePermanent(dialog));
    if (!links) return ADD_FAILURE() << "not the links dialog";
    CGrid& grid = *links->m_pGrid;
    // The row is found by the room number it shows. If none matches, nothing is ticked and the
    // check of m_Vazby at the end fails.
    for (int row = 0; row < grid.GetItemCount(); ++row)
      if (CellText(grid, row, 1) == firstNumber) ClickCell(grid, row, 0);
    Click(::GetDlgItem(dialog, IDC_VAZBY_OK));
  });
  PressKey(VK_F4);
  EXPECT_TRUE(PumpUntil([] { return !::FindWindowA(nullptr, "Vytápějící místnosti"); }, 20000));
  EndWaits();
  PressKey(VK_PRIOR, kCtrl);  // back to the first sheet
  ASSERT_EQ(1, last->m_Vazby.Count) << "the last room is heated by one room";
  EXPECT_EQ(firstNumber, (const char*)last->m_Vazby.Array[0]->m_Cislo);
}

namespace {

// Carries the state of one page through the LPARAM of EnumChildWindows. The pointers are borrowed
// and need to last just for that call.
struct PageReading {
  int tab;
  const LeftOut* leftOut;
  std::vector<std::string>* out;
  // An empty leftOut leaves nothing out. Column -1 asks about a control as a whole, other values
  // about a grid's column.
  bool Left(int control, int column) const { return *leftOut && (*leftOut)(tab, control, column); }
};

// Every cell of every sheet of the grid, row by row, as the grid shows it.
void GridCells(CGrid& grid, const PageReading& reading, int control, std::vector<std::string>& out) {
  // Goes through the sheets without turning them, so the grid keeps its shown sheet, which is
  // marked in the text and so takes part in a comparison.
  for (int v = 0; v < grid.m_Views.Count; ++v) {
    const CGridView* view = grid.m_Views[v];
    out.push_back(std::string("  sheet ") + view->name + (v == grid.GetActiveViewIndex() ? " (shown)" : ""));
    for (int row = 0; row < grid.GetItemCount(); ++row) {
      std::string line = "  row " + std::to_string(row) + ":";
      for (int c = 0; c < view->columns.Count; ++c) {
        // Fresh for every cell, so nothing of the previous cell can remain in the text.
        structGridNotify record = {};
        char text[GRID_TEXT_SIZE] = "";
        grid.ReadCellText(record, row, view->columns[c], text);
        // A cell left out keeps its place in the line, so the cells after it still line up.
        line += " [" + (reading.Left(control, view->columns[c]->id) ? std::string("left out") : text) + "]";
      }
      out.push_back(line);
    }
  }
}

// EnumChildWindows also descends into nested child windows, so no recursion is needed here. TRUE
// keeps the enumeration going.
BOOL CALLBACK AddControl(HWND control, LPARAM data) {
  const PageReading& reading = *reinterpret_cast<const PageReading*>(data);
  std::vector<std::string>& out = *reading.out;
  char kind[64] = "";
  ::GetClassNameA(control, kind, sizeof(kind));
  const int id = ::GetDlgCtrlID(control);
  std::string line = std::string(kind) + " " + std::to_string(id);
  // Grids are told by their C++ class and written cell by cell; other controls get one line with
  // text and state.
  if (CGrid* grid = dynamic_cast<CGrid*>(CWnd::FromHandlePermanent(control))) {
    out.push_back(line + " rows " + std::to_string(grid->GetItemCount()));
    GridCells(*grid, reading, id, out);
    return TRUE;
  }
  const bool left = reading.Left(id, -1);
  line += " \"" + (left ? std::string("left out") : GetText(control)) + "\"";
  if (_stricmp(kind, "Button") == 0) line += IsChecked(control) ? " checked" : "";
  line += IsVisible(control) ? "" : " hidden";
  // A control left out is not marked grey either, but its checked and hidden marks are still
  // written.
  line += left || IsEnabled(control) ? "" : " grey";
  out.push_back(line);
  return TRUE;
}

}  // namespace

// Without a job window the result is empty, which a caller must not take for equal pages. Each
// page is clicked first and read while shown; the last tab stays selected.
std::vector<std::string> EveryPage(const LeftOut& leftOut) {
  std::vector<std::string> out;
  CDlg_Main* window = JobWindow();
  if (!window) return out;
  for (int tab = 0; tab < CDlg_Main::PAGES; ++tab) {
    ClickTab(tab);
    out.push_back("page " + std::to_string(tab));
    PageReading reading = {tab, &leftOut, &out};
    // A tab without a page object adds just its "page" line.
    if (window->m_Pages[tab]) ::EnumChildWindows(window->m_Pages[tab]->m_hWnd, AddControl, (LPARAM)&reading);
  }
  return out;
}

// ---- The job as data --------------------------------------------------------

std::string Number(double value) {
  // An unset value reads "-", apart from a real 0. Twelve significant digits hide rounding noise
  // in the last bits: 0.1 + 0.2 reads "0.3" and 70.0 reads "70".
  if (!JeNastaveno(value)) return "-";
  char text[40];
  snprintf(text, sizeof(text), "%.12g", value);
  return text;
}

// Writes one line per object, indented by its depth, in the order of the arrays, so two jobs can
// be compared as text and a difference points to its object.
std::vector<std::string> Describe(CUlohaVELUNA& job) {
  std::vector<std::string> out;
  std::string header;
  for (const std::string& text : HeaderOf(job)) header += text + "|";
  out.push_back("job " + header);
  CDataKALV& data = job.m_Data;
  for (int s = 0; s < data.m_Skupiny.Count; ++s) {
    const CProvozniSkupina& g = *data.m_Skupiny.Array[s];
    // The index letter is added only when it is not zero: number 1 with 'a' reads "1a", without it
    // "1".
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
        // The flags appear as words only when set, so a flag lost between two readings changes the
        // line.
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
  // The last line ends with a newline too; an empty list gives an empty string.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace e2e
