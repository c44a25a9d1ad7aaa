// Provisional: the monitor block is not created yet, so both calls behave as
// they do before the block exists.
#include "MonitorBlock.h"

void SetMonitorProgramName(const char*) {}
char* SetMonitorDocumentPath(const char*) { return nullptr; }
