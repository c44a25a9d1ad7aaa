// The print engine's binding before the documents layer exists: it reports
// no engine and shows nothing, so the frame's print commands stay greyed.
#include "PrintEngine.h"

#include "trace.h"

int PDLoadLibrary(const char*, HINSTANCE* module) {
  if (module) *module = nullptr;
  TRACE_I("PDLoadLibrary: the documents layer is not built; print and preview stay off.");
  return 0;
}

void PDUnloadLibrary() {}

void CleanPrintSettings() {}

void DestroyDocument(PSDocument) {}
