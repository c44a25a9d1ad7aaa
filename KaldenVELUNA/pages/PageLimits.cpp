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
const CellLimit kLimitCena = {0.0, NEJVETSI_CENA, "Cena smí být od 0 do 1 000 000 000.",
                              "Cena smie byť od 0 do 1 000 000 000."};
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
// A group's number is never negative (a heating link's -1 means "the same
// group"). Type codes are two digits; colour codes are those of the list.
const CellLimit kLimitCisloSkupiny = {0.0, 9999.0, "Číslo provozní skupiny smí být od 0 do 9 999.",
                                      "Číslo prevádzkovej skupiny smie byť od 0 do 9 999."};
const CellLimit kLimitTypTelesa = {0.0, 99.0, "Typ smí být od 0 do 99.", "Typ smie byť od 0 do 99."};
const CellLimit kLimitKodBarvy = {0.0, 99.0, "Kód barvy smí být od 0 do 99.", "Kód farby smie byť od 0 do 99."};
const CellLimit kBezLimitu = {-DBL_MAX, DBL_MAX, "", ""};

// Physical ranges. The room temperature has the dimensioning dialogs' range.
// Water in a heating system stays liquid (0 to 150 °C), whether it comes in
// or goes back. An output is a room's, at most a megawatt; a length or a
// height is a room's, at most 10 m. Beyond these, sums and shares of a job
// stay far inside the ints its cells show.
const CellLimit kLimitTeplotaMistnosti = {0.0, 40.0, "Teplota ti smí být od 0 do 40 °C.",
                                          "Teplota ti smie byť od 0 do 40 °C."};
const CellLimit kLimitTeplotaVody = {0.0, 150.0, "Teplota tw1 smí být od 0 do 150 °C.",
                                     "Teplota tw1 smie byť od 0 do 150 °C."};
const CellLimit kLimitTeplotaZpatecky = {0.0, 150.0, "Teplota tw2 smí být od 0 do 150 °C.",
                                         "Teplota tw2 smie byť od 0 do 150 °C."};
const CellLimit kLimitSpad = {0.0, 150.0, "Teplotní spád smí být od 0 do 150 K.",
                              "Teplotný spád smie byť od 0 do 150 K."};
const CellLimit kLimitVykon = {0.0, 1000000.0, "Výkon smí být od 0 do 1 000 000 W.",
                               "Výkon smie byť od 0 do 1 000 000 W."};
const CellLimit kLimitDelkaM = {0.0, 10.0, "Délka smí být od 0 do 10 000 mm.", "Dĺžka smie byť od 0 do 10 000 mm."};
const CellLimit kLimitVyskaM = {0.0, 10.0, "Výška smí být od 0 do 10 000 mm.", "Výška smie byť od 0 do 10 000 mm."};
const CellLimit kLimitVyskaMm = {0.0, 10000.0, "Výška smí být od 0 do 10 000 mm.",
                                 "Výška smie byť od 0 do 10 000 mm."};
const CellLimit kLimitRozmerMm = {0.0, 10000.0, "Rozměr smí být od 0 do 10 000 mm.",
                                  "Rozmer smie byť od 0 do 10 000 mm."};
const CellLimit kLimitPodil = {0.0, 1000.0, "Podíl smí být od 0 do 1 000 %.", "Podiel smie byť od 0 do 1 000 %."};
const CellLimit kLimitPridavek = {0.0, 10.0, "Přídavek projektanta smí být od 0 do 10.",
                                  "Prídavok projektanta smie byť od 0 do 10."};
// A correction factor multiplies a radiator's output (1 is neutral): a cell
// shows two decimals, so 0,01 is the least one it can show. Three of them
// multiply to 1e-6 .. 1000, far from any overflow or underflow.
const CellLimit kLimitSoucinitel = {0.01, 10.0, "Opravný součinitel smí být od 0,01 do 10.",
                                    "Opravný súčiniteľ smie byť od 0,01 do 10."};
// A grille is a few metres long at most (the price list's 80 to 300 cm).
const CellLimit kLimitRozmerMrizky = {0.0, 1000.0, "Rozměr mřížky smí být od 0 do 1 000 cm.",
                                      "Rozmer mriežky smie byť od 0 do 1 000 cm."};

namespace {

bool WithinLimit(const structGridItemInfo* info, const CellLimit& limit) {
  if (info->tooLarge) return false;
  if (info->noValue || !info->column) return true;
  double value = 0;
  if (info->column->type == GRDT_INT) value = info->intValue;
  else if (info->column->type == GRDT_REAL) value = info->realValue;
  else return true;
  return value >= limit.lowest && value <= limit.highest && !BlizNuleNezVelicina(value);
}

// The box of a limit, unless one is on screen already; the store is refused.
bool Refuse(HWND page, int& boxOpen, structGridItemInfo* info, const CellLimit& limit) {
  info->refused = 1;
  if (boxOpen) return false;
  boxOpen = 1;
  PMessageBox(page, EditionText(limit.czech, limit.slovak), "Chyba", MB_OK | MB_ICONERROR);
  boxOpen = 0;
  info->refused = 1;  // a store that arrived meanwhile used the same record
  return false;
}

// Within the limit: the store goes on, unless it arrived while a box is open.
bool Accept(int boxOpen, structGridItemInfo* info) {
  if (boxOpen) info->refused = 1;
  return !boxOpen;
}

}  // namespace

bool TypedInLimit(HWND page, int& boxOpen, structGridItemInfo* info, const CellLimit& limit) {
  return WithinLimit(info, limit) ? Accept(boxOpen, info) : Refuse(page, boxOpen, info, limit);
}

bool ReturnTemperatureInLimit(HWND page, int& boxOpen, structGridItemInfo* info, double tw1, double dt) {
  const CellLimit& limit = kLimitTeplotaZpatecky;
  if (info->noValue || !JeNastaveno(tw1) || !JeNastaveno(dt)) return Accept(boxOpen, info);
  const double tw2 = tw1 - dt;
  return tw2 >= limit.lowest && tw2 <= limit.highest ? Accept(boxOpen, info) : Refuse(page, boxOpen, info, limit);
}
