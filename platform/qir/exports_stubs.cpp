// Exports the program never calls. Their argument lists are unknown, so a
// stub cannot return without unbalancing its caller's stack: it traces its
// name and raises a non-continuable exception instead.
#include "qirexports.h"

namespace {

[[noreturn]] void StubCalled(const char* name) {
  qir::WriteTraceLine(std::string(name) + "(?)");
  const ULONG_PTR arguments[1] = {reinterpret_cast<ULONG_PTR>(name)};
  RaiseException(QIR_STUB_EXCEPTION, EXCEPTION_NONCONTINUABLE, 1, arguments);
  TerminateProcess(GetCurrentProcess(), QIR_STUB_EXCEPTION);  // never reached
  for (;;) Sleep(INFINITE);
}

}  // namespace

extern "C" {

#define QIR_ORDINAL_STUB(number) \
  void QIRAPI QirOrdinalStub##number() { StubCalled("QIR#" #number); }
#include "qirstubs.inc"
#undef QIR_ORDINAL_STUB

#define QIR_NAMED_STUB(name) \
  void QIRAPI name() { StubCalled(#name); }
#define QIR_NAMED_CALLED(result, name, params)
QIR_NAMED_OPERATIONS(QIR_NAMED_CALLED, QIR_NAMED_STUB)
#undef QIR_NAMED_STUB
#undef QIR_NAMED_CALLED

}  // extern "C"
