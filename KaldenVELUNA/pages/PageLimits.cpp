#include "PageLimits.h"

#include <afx.h>
#include <float.h>

#include "GridColumn.h"
#include "Nenastaveno.h"
#include "Program.h"

// Surcharges have no range of their own in a job file beyond that of a
// factor (1000, i.e. 100 000 %); they share the rates' 1 000 %, which no
// real surcharge reaches. A room takes no more radiators than the count
// dialog of the rooms page gives it.
const CellLimit kLimitCena = {-NEJVETSI_CENA, NEJVETSI_CENA, "Cena smí být nejvýše 1 000 000 000.",
                              "Cena smie byť najviac 1 000 000 000."};
const CellLimit kLimitProvize = {-NEJVETSI_SAZBA, NEJVETSI_SAZBA, "Sazba smí být nejvýše 1 000 %.",
                                 "Sadzba smie byť najviac 1 000 %."};
const CellLimit kLimitRabat = {-NEJVETSI_SAZBA, 100.0, "Sazba rabatu smí být nejvýše 100 %.",
                               "Sadzba rabatu smie byť najviac 100 %."};
const CellLimit kLimitPriplatek = {-NEJVETSI_SAZBA, NEJVETSI_SAZBA, "Příplatek smí být nejvýše 1 000 %.",
                                   "Príplatok smie byť najviac 1 000 %."};
const CellLimit kLimitPocet = {-NEJVETSI_POCET, NEJVETSI_POCET, "Počet smí být nejvýše 1 000 000.",
                               "Počet smie byť najviac 1 000 000."};
const CellLimit kLimitPocetTeles = {-DBL_MAX, 100.0, "Počet těles smí být nejvýše 100.",
                                    "Počet telies smie byť najviac 100."};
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
