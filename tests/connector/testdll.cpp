// A stand-in for the catalogue library: its own copy of the in-house library,
// connected to the host's call stacks through the connector.
#include <afx.h>

#include "AppIdentity.h"
#include "CallStack.h"
#include "Connector.h"
#include "trace.h"

#define TESTDLL_EXPORT extern "C" __declspec(dllexport)

typedef void (*HostCallback)();

namespace {
void Inner(const char* text, HostCallback callback) {
  CALL_STACK_MESSAGE("TestDll::Inner(%s)", text);
  callback();
}
}  // namespace

// Boxes and traces of this module go to the host's recorder.
TESTDLL_EXPORT void InstallHooks(MessageBoxHook box, TraceRecordHook trace) {
  SetMessageBoxHook(box);
  SetTraceRecordHook(trace);
}

TESTDLL_EXPORT void OpenConnector() {
  static CConnector connector(CConnector::roleOpen);
}

// Leaves with a last-error value of its own, as a failing API call would.
TESTDLL_EXPORT void RunFrames(HostCallback callback) {
  CALL_STACK_MESSAGE("TestDll::RunFrames(%d)", 1);
  Inner("abc", callback);
  SetLastError(4321);
}

TESTDLL_EXPORT const char* HostShortName() { return GetHostApplication()->GetAppShortName(); }

TESTDLL_EXPORT void FrameWithoutStack() {
  CALL_STACK_MESSAGE("TestDll::FrameWithoutStack(%d)", 7);
}
