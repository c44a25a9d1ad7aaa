#include "InitTables.h"

namespace {

// The markers are non-zero and never called.
void Marker() {}

#define ZELMORA_INIT_MARKERS(table)                                                                \
  __attribute__((section(".rdata$zinit_" #table "_a"), used)) const InitFunction table##Begin = Marker; \
  __attribute__((section(".rdata$zinit_" #table "_z"), used)) const InitFunction table##End = Marker;

ZELMORA_INIT_MARKERS(trace)
ZELMORA_INIT_MARKERS(strings)
ZELMORA_INIT_MARKERS(callstack)
ZELMORA_INIT_MARKERS(connector)

// Before every other static constructor of the module.
struct InitTablesRunner {
  InitTablesRunner() { RunInitTables(); }
} g_initTablesRunner __attribute__((init_priority(101)));

// The markers are separate objects to the compiler; walking from one to the
// other must not be folded away.
const InitFunction* Opaque(const InitFunction* pointer) {
  asm("" : "+r"(pointer));
  return pointer;
}

}  // namespace

const int ZelmoraInitTablesLinked = 1;

void RunInitTable(const InitFunction* begin, const InitFunction* end) {
  end = Opaque(end);
  for (const InitFunction* entry = Opaque(begin) + 1; entry < end; ++entry)
    if (*entry) (*entry)();
}

void RunInitTables() {
  RunInitTable(&traceBegin, &traceEnd);
  RunInitTable(&stringsBegin, &stringsEnd);
  RunInitTable(&callstackBegin, &callstackEnd);
  RunInitTable(&connectorBegin, &connectorEnd);
}
