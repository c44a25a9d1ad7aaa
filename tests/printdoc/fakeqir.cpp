// A fake print engine for the binding's refusals: every export exists (or is
// left out by the variant's .def) but only the version operations and what
// the binding itself calls at start and end do anything.
#include <windows.h>

#include "qirapi.h"

extern "C" {
uint32_t QIRAPI FakeGetVersion() { return FAKE_VERSION; }
int QIRAPI FakeQIRVersion(WORD* major, WORD* minor, WORD* patch, WORD* revision, WORD* flags) {
  *major = (WORD)(FAKE_VERSION >> 16);
  *minor = (WORD)((FAKE_VERSION & 0xFFFF) >> 1);
  *patch = 0;
  *revision = FAKE_REVISION;
  *flags = 0;
  return 1;
}
// Lines are never drawn: a distinct non-null value is enough.
QIRLINE QIRAPI FakeCreateLine() { return reinterpret_cast<QIRLINE>(static_cast<intptr_t>(1)); }
QIRLINE QIRAPI FakeCreateLineWidth(double, int) { return reinterpret_cast<QIRLINE>(static_cast<intptr_t>(2)); }
int QIRAPI FakeDeleteLine(QIRLINE) { return 1; }
int QIRAPI FakeShutdown() { return 1; }
// Bound, never called.
int QIRAPI FakeStub() { return 0; }
}
