// Times the grid's export to a workbook (CGrid::ExportToXLS, including the
// save) for a sheet of ROWS rows x 10 columns: Czech texts, integers, reals
// in a unit, a mark-up column and some empty cells, with the units row shown.
// Prints the seconds taken; bench_xls.sh compares it with xlwt.
//
//   bench_export ROWS PATH
#include <afxwin.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "Grid.h"
#include "benchclock.h"
#include "benchrooms.h"
#include "pstring.h"

namespace {

// The ids run without gaps from kName to kSparse, which RegisterColumns relies on when it loops
// over them to fill the view. Callback switches on the same ids.
enum Column { kName = 1, kRoom, kNumber, kCount, kPower, kTemperature, kLength, kSymbol, kNote, kSparse };

struct Row {
  char name[40], room[16], symbol[32], note[48];
  int number, count, sparse;
  double power, temperature, length;
};

// BuildRows sizes this before main hands the rows' addresses to the grid. Resizing it later could
// move the rows, leaving the grid's pointers stale and the row index in Callback wrong.
std::vector<Row> g_Rows;
std::string g_Path;

void BuildRows(int n) {
  g_Rows.resize(n);
  BenchRandom next;
  for (int i = 0; i < n; ++i) {
    Row& r = g_Rows[i];
    BenchRoomName(next, r.name, sizeof(r.name));
    BenchRoomNumber(next, r.room, sizeof(r.room));
    snprintf(r.symbol, sizeof(r.symbol), "@sD@nt = %u K, @sl@n", next() % 40);
    // The index makes each note different, so no two rows share this text.
    snprintf(r.note, sizeof(r.note), "Příliš žluťoučký kůň č. %d", i);
    // Gives -500000 to 499999, so negative numbers are exported too. The cast comes before the
    // subtraction to keep it in signed arithmetic: 200000 becomes -300000.
    r.number = (int)(next() % 1000000) - 500000;
    r.count = (int)(next() % 50);
    r.sparse = (int)(next() % 100);
    // Dividing by 7 mostly gives reals with no short decimal form: 100 becomes 14.2857...
    r.power = (next() % 100000) / 7.0;
    r.temperature = (next() % 600) / 10.0 - 20;
    r.length = (next() % 100000) / 1000.0;
  }
}

// Answers the grid's read requests from the Row behind the item and returns 0 untouched for
// everything else. Each column fills the field that matches its registered type: text, intValue or
// realValue.
int Callback(structGridNotify* record, CPDialog*) {
  if (record->hdr.code != (UINT)GRDN_GETITEMINFO || record->item.request != GRDR_READ) return 0;
  structGridItemInfo& info = record->item;
  const Row& r = *static_cast<const Row*>(info.userData);
  // The row index is the distance from the start of g_Rows, so userData must point into that
  // vector and not at a copy of a row.
  const int row = (int)(&r - g_Rows.data());
  switch (info.column->id) {
    case kName: pstrncpy(info.text, r.name, info.textSize); break;
    case kRoom:
      // Rows 4, 13, 22 and so on have no room number.
      if (row % 9 == 4) info.noValue = 1;  // some empty cells
      else pstrncpy(info.text, r.room, info.textSize);
      break;
    case kNumber: info.intValue = r.number; break;
    case kCount: info.intValue = r.count; break;
    case kPower: info.realValue = r.power; break;
    case kTemperature: info.realValue = r.temperature; break;
    case kLength: info.realValue = r.length; break;
    case kSymbol: pstrncpy(info.text, r.symbol, info.textSize); break;
    case kNote: pstrncpy(info.text, r.note, info.textSize); break;
    case kSparse:
      // Six rows of seven are empty here; rows 0, 7, 14 and so on carry a number.
      if (row % 7) info.noValue = 1;
      else info.intValue = r.sparse;
      break;
  }
  return 0;
}

// The grid warns of mark-up columns without mark-up fonts; a benchmark has no one to answer.
int NoBox(HWND, const char*, const char*, UINT) { return IDOK; }

BOOL GivePath(CGrid*, CString& path) {
  path = g_Path.c_str();
  return TRUE;
}

void RegisterColumns(CGrid& g) {
  g.RegisterColumn(kName, 0, GRDCF2_TEXT, "Název", "Název místnosti", GRDA_LEFT, GRDT_TEXT, 0, 120, 0);
  g.RegisterColumn(kRoom, 0, GRDCF2_TEXT, "Číslo", "Číslo místnosti", GRDA_LEFT, GRDT_TEXT, 0, 50, 0);
  g.RegisterColumn(kNumber, 0, GRDCF2_TEXT, "Kód", "Kód prvku", GRDA_RIGHT, GRDT_INT, 1, 60, 0);
  g.RegisterColumn(kCount, 0, GRDCF2_TEXT, "Počet", "Počet kusů", GRDA_RIGHT, GRDT_INT, 1, 40, 0);
  g.RegisterColumn(kPower, 0, GRDCF2_TEXT, "Výkon", "Tepelný výkon", GRDA_RIGHT, GRDT_REAL, 4, 60, 0);
  g.SetColumnUnit(kPower, 9);  // kW
  g.RegisterColumn(kTemperature, 0, GRDCF2_TEXT, "Teplota", "Teplota v místnosti", GRDA_RIGHT, GRDT_REAL, 3, 50, 0);
  g.SetColumnUnit(kTemperature, 13);  // °C
  g.RegisterColumn(kLength, 0, GRDCF2_TEXT, "Délka", "Délka potrubí", GRDA_RIGHT, GRDT_REAL, 2, 60, 0);
  g.SetColumnUnit(kLength, 1);  // mm
  g.RegisterColumn(kSymbol, GRDCF_MARKUP, GRDCF2_TEXT, "Rozdíl", "Rozdíl teplot", GRDA_LEFT, GRDT_TEXT, 0, 90, 0);
  g.RegisterColumn(kNote, 0, GRDCF2_TEXT, "Poznámka", "Poznámka k místnosti", GRDA_LEFT, GRDT_TEXT, 0, 140, 0);
  g.RegisterColumn(kSparse, 0, GRDCF2_TEXT, "Řídký", "Řídce vyplněný sloupec", GRDA_RIGHT, GRDT_INT, 1, 40, 0);
  g.AddView("Místnosti", 0);
  // Shows every registered column in view 0, the one just added, in the order of the ids.
  for (int id = kName; id <= kSparse; ++id) g.AddViewColumn(0, id, 60);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bench_export ROWS PATH\n");
    return 2;
  }
  const int n = atoi(argv[1]);
  g_Path = argv[2];
  if (!CGrid::RegisterClass(::GetModuleHandleA(nullptr)) || !CGrid::RegisterPhysicalUnits()) {
    fprintf(stderr, "bench: the grid class could not be registered\n");
    return 2;
  }
  // Set before the grid exists, so that a message box cannot halt the run.
  SetMessageBoxHook(&NoBox);
  BuildRows(n);
  // The parent is created without WS_VISIBLE and is not shown later, so the grid inside it stays
  // off the screen as well.
  HWND parent = ::CreateWindowExA(0, "STATIC", "Export", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
  ::CreateWindowExA(0, "GridClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, parent, (HMENU)1001,
                    ::GetModuleHandleA(nullptr), nullptr);
  CGrid* grid = new CGrid(parent, 1001, nullptr, 1, nullptr, nullptr, &Callback, nullptr);
  RegisterColumns(*grid);
  grid->SetShowUnits(TRUE);
  // The loop variable is a reference because the grid receives its address; a copy would be gone
  // after each pass.
  for (Row& r : g_Rows) grid->AddItem(&r, FALSE, FALSE);
  grid->RecalcLayout();
  CGrid::s_pXLSFileNameSeam = &GivePath;
  // Building the rows, filling the grid and the layout are done by now and stay out of the time.
  const double start = Now();
  grid->ExportToXLS();
  const double ms = Now() - start;
  printf("%.3f\n", ms / 1000.0);
  grid->DestroyWindow();
  delete grid;
  ::DestroyWindow(parent);
  return 0;
}
