// The library's central objects are built through four tables of
// initialisers that the linker fills from the source files' contributions,
// run in a fixed order before any other static constructor of the module:
// trace, strings, call stacks, connector. Each initialiser that builds an
// object registers its destruction with atexit, so the objects go in reverse.
#pragma once

typedef void (*InitFunction)();

// Referenced by every contribution, so that the driver is linked wherever a
// table has entries.
extern const int ZelmoraInitTablesLinked;

// The linker sorts the ".rdata$zinit_<table>_<x>" sections by name, so each
// table lies between its "_a" start and "_z" end marker.
#define ZELMORA_INIT_SECTION(table) ".rdata$zinit_" #table "_m"
#define ZELMORA_INIT(table, function)                                                     \
  __attribute__((section(ZELMORA_INIT_SECTION(table)), used)) extern const InitFunction            \
      ZelmoraInit_##table##_##function = function;                                                 \
  __attribute__((used)) static const int* const ZelmoraInitDriver_##table##_##function = &ZelmoraInitTablesLinked

// Places in the module's order of construction (init_priority) of the
// static objects that come right after the tables, in this order: the
// program's start objects (module snapshots, run-time hook, GDI+, mouse
// wheel), the grid's statics, the revision marker, the MDI holder's statics.
// Every object without a place is built after them.
#define ZELMORA_ORDER_START 110
#define ZELMORA_ORDER_GRID 120
#define ZELMORA_ORDER_REVISION_MARKER 130
#define ZELMORA_ORDER_MDI_HOLDER 140

// Calls every non-zero entry between begin and end, in order.
void RunInitTable(const InitFunction* begin, const InitFunction* end);
// The four tables in their order (run once, by a static object of the library).
void RunInitTables();
