// The program's side of the block shared with the crash monitor.
#pragma once

// Copies the short name into the block (no effect while there is no block).
void SetMonitorProgramName(const char* shortName);
// Copies the path into the block; answers its field, or null without a block.
char* SetMonitorDocumentPath(const char* path);
