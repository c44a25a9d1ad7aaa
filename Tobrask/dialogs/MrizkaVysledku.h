// The result grid shared by the catalogue library's dimensioning and choice
// dialogs: its columns and default sheets, the cells of a found radiator,
// and the brand's own radiator behind a row of the working model.
#pragma once

#include "Grid.h"
#include "VyberKatalogu.h"

namespace tobrask {

// Answers the grid's GRDN_QUERYVIEWS. The choice dialog has the columns 0 to
// 10 only, with its own long name of the coverage column; the manufacturer's
// dialog (heating only) has no temperature-drop column.
void SloupceVysledku(int request, CGrid* grid, bool cooling, bool choice, bool heatingOnly);
// One cell (every column but 13) from the core's request copy and result.
void BunkaVysledku(structGridItemInfo& info, CVyberKatalogu& core);
// The rows of "Vše" are copies without a model or brand: answers name the
// brand's own radiator.
CTeleso* PuvodniTeleso(CVyberKatalogu& core, CTeleso& radiator);
// The first selected row's radiator and its index, or null (row unchanged).
CTeleso* VybraneTeleso(CGrid* grid, int* row);
// Empties the grid, redrawn when it had rows.
void VyprazdniRadky(CGrid* grid);
// The found radiators into an empty grid; the preselected row (else the
// first) is selected, focused and scrolled into view, which reports a new
// current row; the grid gets the focus.
void NaplnMrizku(CGrid* grid, const std::vector<structNalez>& found, CTeleso* preselected);

}  // namespace tobrask
