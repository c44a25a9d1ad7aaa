// Whether a window's controls can be seen and used where they are: inside the
// part of the window that its parents show, with room for their texts.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CGrid;

namespace jobtest {

// The part of the window (screen coordinates) that its parents' client areas
// leave visible, up to the top-level window.
RECT ShownPart(HWND window);

// The visible controls of the window that stick out of its shown part (or its
// client area) or are
// too small to use (under 8 pixels either way; a bar without text, such as
// a splitter, may be thin); one line each.
std::vector<std::string> ControlsOutOfReach(HWND window);

// The visible labels, buttons and boxes of the window whose text does not
// fit the control (a single-line text wider than it, a wrapped one higher).
std::vector<std::string> CutTexts(HWND window);

// The pairs of visible controls of the window that cover each other, other
// than a frame round what it holds (a group box, a tab control, a drawn frame
// or line).
std::vector<std::string> OverlappingControls(HWND window);

// The grids among the window's visible descendants.
std::vector<CGrid*> GridsOf(HWND window);

// The number cells of the grid's shown sheet (every row; a text column's
// cells that are whole numbers too) whose text, in the grid's row font with
// the cell's margins, is wider than its column, and the number columns that
// end past the grid's right edge; one line each.
std::vector<std::string> CutNumbers(CGrid& grid);

// The headers of the grid's shown sheet that are cut (in the header font
// with the header cell's margins) and whose tooltip lacks their whole text.
std::vector<std::string> CutHeadersWithoutTooltip(CGrid& grid);

// The text cells of the grid's shown sheet (the rows wholly in view) that are
// cut (in the font the cell is painted with, with its margins and a shown
// cell button) and whose cell tooltip, asked as the mouse over the cell asks
// it, lacks their whole text; one line each. Mark-up cells have no tooltip.
std::vector<std::string> CutCellsWithoutTooltip(CGrid& grid);

}  // namespace jobtest
