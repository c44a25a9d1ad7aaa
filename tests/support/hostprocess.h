// The call stack and connector block of a test program that hosts the
// catalogue library, made once for the whole program.
#pragma once

#include "CallStack.h"
#include "Connector.h"

namespace testsupport {

// Neither ends before the process: once a dialog of the library has been
// open, the library stays loaded after it is freed (the class-library
// layer's per-thread state pins it until the thread ends) and keeps the
// block open.
inline void HostProcess() {
  static CCallStack* stack = new CCallStack(0);
  static CConnector* connector = new CConnector(CConnector::roleCreate);
  (void)stack;
  (void)connector;
}

}  // namespace testsupport
