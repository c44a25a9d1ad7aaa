// The program configuration's road to the grids' stored layouts. The
// configuration owns one layout object per grid and hands its pointer to the
// grid; it only creates, empties, reads and writes them through these calls,
// so the layout's own class stays the grid's business.
#pragma once

#include <windows.h>

#include "Config.h"

class CGridConfiguration;

CGridConfiguration* NewGridLayout();
void DeleteGridLayout(CGridConfiguration* layout);
// Empties the layout and marks it not valid (the grid then builds its default sheets).
void EmptyGridLayout(CGridConfiguration* layout);
BOOL IsGridLayoutValid(const CGridConfiguration* layout);
// Writing stores the layout as one binary profile value; reading replaces it
// with the stored value (valid on success, empty and not valid on a damaged
// value, untouched when there is none). Answers 1 on success.
int TransferGridLayout(CPConfigTransfer& transfer, const char* section, const char* key,
                       CGridConfiguration* layout);
