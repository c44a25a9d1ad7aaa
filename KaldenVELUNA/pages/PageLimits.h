// The limits of the numbers a designer types into the pages' cells. A number
// beyond its cell's limit, one too large or too near to zero to read at all,
// or one closer to zero than any quantity is refused with a box naming the
// range and the cell keeps its value: nothing typed becomes empty, 0, or a
// value that a job file would read back as another, and products and
// quotients of values within the limits stay far from overflow and
// underflow.
#pragma once

#include "GridNotify.h"

// The range of a cell and the Czech and Slovak text of the box beyond it.
struct CellLimit {
  double lowest, highest;
  const char* czech;
  const char* slovak;
};

extern const CellLimit kLimitCena;        // a unit price, as a job file keeps it
extern const CellLimit kLimitProvize;     // a commission rate in per cent, 0 to a job file's limit
extern const CellLimit kLimitRabat;       // a discount rate in per cent: 0 to the whole price
extern const CellLimit kLimitPriplatek;   // a surcharge in per cent: at most the whole price off
extern const CellLimit kLimitPocet;       // a count of pieces on a line: none below 0
extern const CellLimit kLimitPocetTeles;  // the radiators of a room, 0 to the count dialog's 100
extern const CellLimit kLimitCisloSkupiny;  // an operating group's number
extern const CellLimit kLimitTypTelesa;     // an item's numeric type code ("10" to "46")
extern const CellLimit kLimitKodBarvy;      // an item's colour code (the colour list's 10 to 99)
// A cell that takes no number (a text or a yes/no): nothing to limit. Every
// number cell has a range of its own.
extern const CellLimit kBezLimitu;

// Physical quantities, in the unit the cell hands over (a real cell's base
// unit: metres; an int cell's shown unit).
extern const CellLimit kLimitTeplotaMistnosti;  // ti, °C
extern const CellLimit kLimitTeplotaVody;       // tw1, °C
extern const CellLimit kLimitTeplotaZpatecky;   // tw2 as tw1 and the drop give it, °C
extern const CellLimit kLimitSpad;              // the temperature drop, K
extern const CellLimit kLimitVykon;             // a room's or a radiator's output, W
extern const CellLimit kLimitDelkaM;            // a radiator's length in a real cell, m
extern const CellLimit kLimitVyskaM;            // a parapet height in a real cell, m
extern const CellLimit kLimitVyskaMm;           // a parapet height in an int cell, mm
extern const CellLimit kLimitRozmerMm;          // a product's height, depth or length, mm
extern const CellLimit kLimitPodil;             // a radiator's share of its room's output, %
extern const CellLimit kLimitPridavek;          // the designer's addition, a factor
extern const CellLimit kLimitSoucinitel;        // a correction factor φ0, φx or φp
extern const CellLimit kLimitRozmerMrizky;      // a grille's width or length in an int cell, cm

// Whether the store of a typed cell may go on: a text, an emptied cell or a
// number within the limit. Otherwise the box on the page and false. A store
// that arrives while the box is on screen (the grid ends its edit when the
// focus leaves) is refused too, without a second box.
// A refused store is marked so (structGridItemInfo::refused): the grid keeps
// the cell open with its text selected.
bool TypedInLimit(HWND page, int& boxOpen, structGridItemInfo* info, const CellLimit& limit);
// The same for the return temperature that a typed supply temperature or
// drop leaves (tw1 - dt, while both are set): beyond its range the typed
// value is refused with tw2's box.
bool ReturnTemperatureInLimit(HWND page, int& boxOpen, structGridItemInfo* info, double tw1, double dt);
