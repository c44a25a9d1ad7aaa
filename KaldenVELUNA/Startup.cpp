// The main program's start: its entry point runs before the run time, and
// its init tables build the main thread's call stack and the connector block.
#include <stdlib.h>
#include <string.h>

#include <new>

#include "CallStack.h"
#include "Connector.h"
#include "CrashHandler.h"
#include "InitTables.h"
#include "ModuleHistory.h"
#include "Startup.h"
#include "processhooks.h"

// Shown in the title and the About box.
char g_VersionText[25] = "0.0";

namespace {

// Objects built by an initialiser live in static storage and are destroyed
// at exit, after everything built later.
template <class T>
struct StaticSlot {
  alignas(T) unsigned char storage[sizeof(T)];
  T* Get() { return reinterpret_cast<T*>(storage); }
};

StaticSlot<CCallStack> mainCallStack;
StaticSlot<CConnector> connector;

void DestroyMainCallStack() { mainCallStack.Get()->~CCallStack(); }
void DestroyConnector() { connector.Get()->~CConnector(); }

// The list of call stacks, then the main thread's owner stack, which starts
// the bug-report thread.
void ConstructMainCallStack() {
  GetCallStackList();
  new (mainCallStack.storage) CCallStack(0);
  atexit(DestroyMainCallStack);
}

// Publishes the call stacks' slot to the catalogue library.
void ConstructConnector() {
  new (connector.storage) CConnector(CConnector::roleCreate);
  atexit(DestroyConnector);
}

// The first static objects after the tables, in this order: the module
// snapshots, the run-time hook, GDI+ and the wheel of the main thread (both
// ended at exit after every object built later). GDI+ starts once the main
// frame shows (the application's start asks for it).
#define ZELMORA_START_OBJECT __attribute__((init_priority(ZELMORA_ORDER_START)))
CBugReportTimerWnd bugReportTimer ZELMORA_START_OBJECT;
struct RunTimeHooks {
  RunTimeHooks() { _set_invalid_parameter_handler(InvalidParameterHandler); }
} runTimeHooks ZELMORA_START_OBJECT;
CGdiplusInit gdiplusInit ZELMORA_START_OBJECT(CGdiplusInit::deferred);
CMouseWheelHook mouseWheelHook ZELMORA_START_OBJECT;

}  // namespace

ZELMORA_INIT(callstack, ConstructMainCallStack);
ZELMORA_INIT(connector, ConstructConnector);

extern "C" int WINAPI AppEntryPoint() {
  strcpy(g_VersionText, "7.0.1");
  return CommonStartup("KALDEN", "7.0.1");
}
