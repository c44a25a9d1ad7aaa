// The program-wide table of physical units.
#include "Grid.h"

#include <new>
#include <string.h>

#include "InitTables.h"
#include "pstring.h"
#include "trace.h"

// The order in which globals of different source files are constructed is otherwise unspecified;
// the priority gives this table a fixed place, lower numbers being constructed earlier.
TIndirectArray<CGridPhysicalUnit> CGrid::s_PhysicalUnits __attribute__((init_priority(ZELMORA_ORDER_GRID)))(50, 20, 1);

namespace {

// One row of the built-in table. The id, not the name, identifies a unit: "MPa" stands under 35
// with factor 0.000001 and under 45 with factor 1. In the length rows the factor says how many of
// the unit make one metre, so 2.5 m are 2500 mm by row 1. Each name with an @ code has flags 1,
// but flags 1 also occurs without one, as in "W/(m·K)".
struct UnitRow {
  int id;
  const char* name;
  double factor;
  int flags;
};

// In registration order; 73 comes before 72.
const UnitRow kUnits[] = {
    {0, "Np", 1, 0},           {1, "mm", 1000, 0},
    {2, "cm", 100, 0},         {3, "dm", 10, 0},
    {4, "m", 1, 0},            {5, "km", 0.001, 0},
    {6, "Kč", 1, 0},           {7, "€", 1, 0},
    {8, "W", 1, 0},            {9, "kW", 0.001, 0},
    {10, "MW", 0.000001, 0},   {11, "GW", 0.000000001, 0},
    {12, "TW", 0.000000000001, 0}, {13, "°C", 1, 0},
    {14, "K", 1, 0},           {15, "m@h2", 1, 1},
    {16, "m@h3", 1, 1},        {17, "dm@h3", 1, 1},
    {18, "%", 1, 0},           {19, "(m@h2@n·K)/W", 1, 1},
    {20, "W/(m·K)", 1, 1},     {21, "W/m@h2@n", 1, 1},
    {22, "W/(m@h2@n·K)", 1, 1}, {23, "g", 1000, 0},
    {24, "kg", 1, 0},          {25, "t", 0.001, 0},
    {26, "mm@h2", 1000000, 1}, {27, "cm@h2", 10000, 1},
    {28, "dm@h2", 100, 1},     {29, "mm@h3", 1000000000, 1},
    {30, "cm@h3", 1000000, 1}, {31, "dm@h3", 1000, 1},
    {32, "m/s", 1, 1},         {33, "Pa/m", 1, 1},
    {34, "Pa", 1, 0},          {35, "MPa", 0.000001, 0},
    {36, "bar", 1, 0},         {37, "m@h2@n/s", 1, 1},
    {38, "kg/m@h3", 1, 1},     {39, "Mj", 1, 0},
    {40, "kg/h", 1, 1},        {41, "h", 1, 0},
    {42, "dny", 1, 0},         {43, "roky", 1, 0},
    {44, "s", 1, 0},           {45, "MPa", 1, 0},
    {46, "J/(kg·K)", 1, 1},    {47, "W/(m·K)", 1, 1},
    {48, "MJ/m@h3", 1, 1},     {49, "MJ/kg", 1, 1},
    {50, "kWh", 1, 0},         {51, "MWh", 0.001, 0},
    {52, "GJ", 3.6, 0},        {53, "m@h3@n/s", 1, 1},
    {54, "m@h3@n/h", 1, 1},    {55, "1/h", 1, 1},
    {56, "l/h", 1, 1},         {57, "l/s", 1, 1},
    {58, "kg/s", 1, 1},        {59, "kg/h", 1, 1},
    {60, "J/(kg·K)", 1, 1},    {61, "10@h4@n·m@h2", 1, 1},
    {62, "kg/m", 1, 1},        {63, "dm@h3@n/m", 1, 1},
    {64, "m@h2@n/m", 1, 1},    {65, "bar", 1, 0},
    {66, "kPa", 0.001, 0},     {67, "l/h", 1, 1},
    {68, "l/min", 1, 1},       {69, "mm/(m·K)", 1, 1},
    {70, "l/h", 3600, 1},      {71, "l/s", 1, 1},
    {73, "W/m@h2", 1, 1},      {72, "1/(W·m·K)", 1, 1},
    {74, "m (m@h2@n)", 1, 1},  {75, "l", 1, 0},
    {76, "1/min", 1, 0},       {77, "W/(m·K)", 1, 1},
    {78, "W/m@h2", 1, 1},      {79, "W/K", 1, 1},
    {80, "°", 1, 0},           {81, "GJ", 1, 0},
    {82, "kg/m@h2", 1, 1},     {83, "m@h3@n/h/mj", 1, 1},
    {84, "GJ/rok", 3.6, 0},    {85, "Kč/GJ", 1, 0},
    {86, "tis.Kč", 1, 0},      {87, "MJ", 1, 0},
    {88, "kWh/rok", 1, 0},     {89, "kWh/(osoba·rok)", 1, 0},
    {90, "kWh/kWh", 1, 0},     {91, "kg/kWh", 1, 0},
    {92, "kWh/m@h2@n", 1, 1},  {93, "J/m@h2", 1, 1},
    {94, "kWh/(m@h2@n·rok)", 1, 1}, {95, "m@h2@n/os", 1, 1},
    {96, "h/den", 1, 0},       {97, "lx", 1, 0},
    {98, "kWh/m@h2", 1, 1},    {99, "g/(m@h2@n·s)", 1, 1},
    {100, "W/K", 1, 0},        {101, "m@h2@n·K", 1, 1},
    {102, "m@h2@n/m@h3", 1, 1}, {103, "kPa", 1, 0},
    {104, "dny/rok", 1, 0},    {105, "h/týden", 1, 0},
    {106, "g/kg", 1, 0},       {107, "g/h/m@h2", 1, 1},
    {108, "W·s/m@h3", 1, 1},   {109, "g/s", 1 / 3.6, 0},
    {110, "kWh/den", 1, 0},    {111, "m@h3@n/rok", 1, 1},
    {112, "MWh/rok", 0.001, 0}, {113, "GJ/rok", 0.0036, 0},
    {114, "W/(m@h2@n·K@h2)", 1, 1}, {115, "W/(m@h2@n·K)", 1, 1},
    {116, "l/min", 1 / 60.0, 1}, {117, "ks", 1, 0},
};
// Stops the build when a row is added or lost without changing the number here. It does not notice
// a repeated id or a changed order. Position and id are not the same thing either, as kUnits[72]
// holds id 73, so units must be looked up by id.
static_assert(sizeof(kUnits) / sizeof(kUnits[0]) == 118, "the unit table has 118 units");

}  // namespace

CGridPhysicalUnit::CGridPhysicalUnit(int id_, const char* name_, double factor_, int flags_)
    : id(id_), factor(factor_), flags(flags_) {
  // A name as long as the buffer is already reported, because the terminator needs a byte of its
  // own.
  if (pstrlen(name_) >= (int)sizeof(name)) TRACE_E("Prekrocena delka retezce.");
  // A null name is stored as an empty one.
  pstrncpy(name, name_ ? name_ : "", sizeof(name));
}

// Returns 1 or -1, not the unit's index. The id is not checked for duplicates: a second unit with
// the same id is added, but FindPhysicalUnit goes on returning the first.
int CGrid::RegisterPhysicalUnit(int id, const char* name, double factor, int flags) {
  CGridPhysicalUnit* unit = new CGridPhysicalUnit(id, name, factor, flags);
  if (!unit) {
    AfxMessageBox("Nedostatek pameti");
    return -1;
  }
  // A unit that could not be added belongs to no table, so it is freed here.
  if (s_PhysicalUnits.Add(unit) < 0) {
    delete unit;
    return -1;
  }
  return 1;
}

// Stops at the first unit that fails, and those added before it stay. Each call appends the whole
// table again, so one call per program is enough.
BOOL CGrid::RegisterPhysicalUnits() {
  for (const UnitRow& row : kUnits)
    if (RegisterPhysicalUnit(row.id, row.name, row.factor, row.flags) != 1) return FALSE;
  return TRUE;
}

// A linear search in order of registration; an unknown id gives null, which SetColumnUnit reports.
// The unit returned still belongs to the table, so callers must not delete it.
const CGridPhysicalUnit* CGrid::FindPhysicalUnit(int id) {
  for (int i = 0; i < s_PhysicalUnits.Count; ++i)
    if (s_PhysicalUnits[i]->id == id) return s_PhysicalUnits[i];
  return nullptr;
}
