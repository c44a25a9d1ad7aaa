// What the end-to-end tests share: acting on windows that come up in modal
// loops, menus, tabs and grid cells by keys and clicks, and reading every
// page and the job as lines of text to compare.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "Dlg_Main.h"
#include "UlohaVELUNA.h"

class CGrid;

namespace e2e {

enum Tab { TAB_JOB = 0, TAB_ITEMS = 1, TAB_SUMMARY = 2, TAB_GROUPS = 3, TAB_ROOMS = 4, TAB_DESIGN = 5 };

// Runs the action on the window with this caption once it is on the screen
// and takes input (a timer: it fires inside any modal loop).
void WhenShown(const char* caption, std::function<void(HWND)> action, bool optional = false);
// Fails for every expected window that never came.
void EndWaits();

// Ends the waits and the started program when it goes out of scope, also
// after a failed assertion.
struct ProgramEnding {
  ~ProgramEnding();
};

// Alt with the menu's underlined letter opens it, the item's letter chooses.
void MenuCommand(HWND frame, char menu, char item);
void ClickTab(int index);
template <class Page>
Page& PageOf(int tab);

RECT CellRect(CGrid& grid, int row, int columnId);
void ClickCell(CGrid& grid, int row, int columnId);
// Clicks the row's cell and moves the edit there with Tab (turning sheets
// with Ctrl+PgDn when the column is not in the shown one).
void GoToCell(CGrid& grid, int row, int columnId);
// Types over the cell's text and leaves it with Tab, which stores it.
void TypeIntoCell(CGrid& grid, int row, int columnId, const std::string& text);
// Types over an edit control's text.
void TypeIntoField(HWND dialog, int id, const std::string& text);
std::string CellText(CGrid& grid, int row, int columnId);

// A room of MakeJobByHand: its number, heat loss and number of radiators, as typed.
struct RoomByHand {
  const char* number;
  const char* loss;
  const char* radiators;
};
// Ctrl+N, the description typed, a group "Byt" (22 °C, 70/20, the factor
// picked from its picture, ticked), the rooms through the room dialog, and
// the last room heated by the first.
void MakeJobByHand(const char* description, const std::vector<RoomByHand>& rooms);

// Cells a comparison leaves out: (tab, control, grid column; -1 for a control
// that is no grid). None when empty.
using LeftOut = std::function<bool(int tab, int control, int column)>;
// Each tab made current in turn, and the controls and grid cells of its page.
std::vector<std::string> EveryPage(const LeftOut& leftOut = nullptr);

// A stored number as the comparisons write it; "-" when not set.
std::string Number(double value);
// The job's stored content that the road touches, one line per object.
std::vector<std::string> Describe(CUlohaVELUNA& job);
std::string Lines(const std::vector<std::string>& lines);

}  // namespace e2e

#include "roadsupport.inl"
