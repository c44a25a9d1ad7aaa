// The editor's CSV tools: one model's rows and radiators exported to a
// semicolon-separated file, and the update of the open brand's radiators
// from a manufacturer's CSV price list or data sheet.
#pragma once

#include "Znacka.h"

class CWnd;

namespace tobrask {

// "<common>Rezududa_p\Telesa\<brand file>_<model>.CSV", spaces of both names
// replaced by "_".
CString CestaExportuCSV(const char* commonFolder, const CZnacka& brand, const CModel& model);
// Writes the model's rows, each followed by its radiators, and tells the
// result in a box. Answers 1 when the file was written.
int ExportCSV(const char* commonFolder, CModel& model);

// The values of a CSV update. A marker line "#<letter>;<column>" names the
// column (1 = first field) of a value; the index of a value is also the bit
// of its mask (the TOS column, which finds the radiator, has none).
enum { CSV_TOS, CSV_QTN, CSV_DELKA, CSV_OBJEM, CSV_HMOTNOST, CSV_N, CSV_CENA, CSV_MENA, CSV_HODNOT };
struct structSloupceCSV {
  int Maska = 0;                     // bit 1 << value for each value to update
  int Sloupec[CSV_HODNOT] = {0};     // 0: no column given
};

// Updates the radiator of one data line (first one in the brand whose
// product number equals the line's TOS value, ignoring case): the changed
// values set and the radiator marked as changed, or only today's date when
// nothing changed. Answers 1 when a radiator was found, 0 when none was, and
// -1 when a value the line gives is one no radiator can hold (a negative
// one, a length beyond the whole numbers, an infinite, huge or subnormal
// real): the radiator is left as it was.
int UpdateTeleso(CZnacka& brand, const char* line, const structSloupceCSV& columns);

// The markers of a CSV file: every line, wherever it stands.
structSloupceCSV CtiZnackyCSV(const char* path);
// The file of the lines no radiator was found for: "_Nenasel" before the
// input's last dot (at the front when it has none).
CString CestaNenalezenych(const char* inputPath);
// Both passes over the input: the data lines update the brand and those
// without a radiator go to the unmatched-lines file; the numbers of refused
// lines (the heading is line 1) are told in one box at the end. Answers 1 when the
// brand is to be saved (also after a file could not be opened), 0 when the
// markers were missing and nothing was read.
int AktualizujZCSV(CZnacka& brand, const char* inputPath);
// The button "Update tělesa": the file choice (from the installation
// folder) and the update of the open brand (null: none open, told in a
// box). Answers 1 when the caller saves the brand and refills its grids.
int UpdateTelesa(CWnd* owner, CZnacka* brand, const char* installFolder);

}  // namespace tobrask
