#include "PageLimits.h"

#include <afx.h>
#include <float.h>

#include "GridColumn.h"
#include "Nenastaveno.h"
#include "Program.h"

// Surcharges have no range of their own in a job file beyond that of a
// factor (1000, i.e. 100 000 %); they share the rates' 1 000 %, which no
// real surcharge reaches, and take at most the whole price. Rates below 0
// count as none, so none is typed. A count is a number of pieces. A room
// takes no more radiators than the count dialog of the rooms page gives it.
const CellLimit kLimitCena = {-NEJVETSI_CENA, NEJVETSI_CENA, "Cena smí být nejvýše 1 000 000 000.",
                              "Cena smie byť najviac 1 000 000 000."};
const CellLimit kLimitProvize = {0.0, NEJVETSI_SAZBA, "Sazba smí být od 0 do 1 000 %.",
                                 "Sadzba smie byť od 0 do 1 000 %."};
const CellLimit kLimitRabat = {0.0, 100.0, "Sazba rabatu smí být od 0 do 100 %.",
                               "Sadzba rabatu smie byť od 0 do 100 %."};
const CellLimit kLimitPriplatek = {-100.0, NEJVETSI_SAZBA, "Příplatek smí být od -100 % do 1 000 %.",
                                   "Príplatok smie byť od -100 % do 1 000 %."};
const CellLimit kLimitPocet = {0.0, NEJVETSI_POCET, "Počet smí být od 0 do 1 000 000.",
                               "Počet smie byť od 0 do 1 000 000."};
const CellLimit kLimitPocetTeles = {0.0, 100.0, "Počet těles smí být od 0 do 100.",
                                    "Počet telies smie byť od 0 do 100."};
const CellLimit kLimitCislo = {-DBL_MAX, DBL_MAX, "Číslo je příliš velké.", "Číslo je príliš veľké."};

namespace {

bool WithinLimit(const structGridItemInfo* info, const CellLimit& limit) {
  if (info->tooLarge) return false;
  if (info->noValue || !info->column) return true;
  double value = 0;
  if (info->column->type == GRDT_INT) value = info->intValue;
  else if (info->column->type == GRDT_REAL) value = info->realValue;
  else return true;
  return value >= limit.lowest && value <= limit.highest;
}

}  // namespace

bool TypedInLimit(HWND page, int& boxOpen, const structGridItemInfo* info, const CellLimit& limit) {
  if (WithinLimit(info, limit)) return !boxOpen;
  if (boxOpen) return false;
  boxOpen = 1;
  PMessageBox(page, EditionText(limit.czech, limit.slovak), "Chyba", MB_OK | MB_ICONERROR);
  boxOpen = 0;
  return false;
}
