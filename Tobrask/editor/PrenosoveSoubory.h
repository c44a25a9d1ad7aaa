// The editor's transfer files "TelG1.EXP" to "TelG4.EXP": the open brand, or
// the chosen models, rows or radiators, written into one fixed file each and
// read back into another catalogue file, also of another installation.
#pragma once

#include <vector>

#include "Znacka.h"

namespace tobrask {

// The file of a grid (1 brand, 2 models, 3 rows, 4 radiators) below the
// library's transfer folder: "<folder>\Telesa\TelG<grid>.EXP".
CString CestaPrenosu(const char* transferFolder, int grid);

// Exports. Each writes through a temporary file with no filler bytes and
// answers 1; a failure is told in the box "Nepodařilo se uložit soubor" and
// leaves the previous file as it was. An empty choice writes nothing (0).
int ExportGrid1(const char* transferFolder, CZnacka& brand);
int ExportGrid2(const char* transferFolder, const std::vector<CModel*>& models);
int ExportGrid3(const char* transferFolder, const std::vector<CRada*>& rows);
int ExportGrid4(const char* transferFolder, const std::vector<CTeleso*>& radiators);

// Imports. A missing file gives "Pro Import nejsou data.", a file that cannot
// be read, holds no items or holds a radiator with a negative output, length,
// volume, mass, exponent or price (named in the box) "Nepodařilo se načíst
// soubor"; then nothing is added and the answer is 0 (null).
//
// Grid 1: the brand of "TelG1.EXP", its file title taken from the stored
// name and the stored name emptied; the caller owns it and writes it as a
// catalogue file of the current kind.
CZnacka* ImportGrid1(const char* transferFolder);
// Grids 2 to 4: the items appended to the receiver with new numbers (last
// number plus one each), linked and marked as changed. Answers how many were
// added; *lastIndex receives the position of the last one in the receiver.
int ImportGrid2(const char* transferFolder, CZnacka& brand, int* lastIndex = nullptr);
int ImportGrid3(const char* transferFolder, CModel& model, int* lastIndex = nullptr);
int ImportGrid4(const char* transferFolder, CRada& row, int* lastIndex = nullptr);

// Radiators named in a message by their product numbers: the first ten,
// quoted and separated by commas, then "…" when there are more.
CString JmenaTeles(const std::vector<CString>& productNumbers);

}  // namespace tobrask
