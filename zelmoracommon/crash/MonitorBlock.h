// The program's side of the block shared with the crash monitor Hlidan: the
// block is created and filled at start-up, the monitor is started with its
// name, and at a crash the exception goes through the block to the monitor.
#pragma once

#include <windows.h>
#include <stdint.h>

struct CHlidanShared;

// Creates, fills and publishes the block and starts the monitor; 1 on success.
int StartMonitor();
// Copies the short name and the program tag into the block (no effect while there is no block).
void SetMonitorProgramName(const char* shortName);
// Copies the path into the block; answers its field, or null without a block.
char* SetMonitorDocumentPath(const char* path);
// The crash hand-shake on the crashing thread: fileName (260 chars) receives
// the report file's path. Without a block it stays empty.
int NotifyMonitorOfCrash(EXCEPTION_POINTERS* exception, char* fileName);

int GetInstallationID(uint64_t* id);
HANDLE OpenRegistryMutex();
int FillMonitorBlock(CHlidanShared* block);
int LaunchMonitor(const char* blockName);
// Joins name to the path in buffer with one backslash; 0 when it does not fit.
int JoinPath(char* buffer, const char* name, int size);
// Lets exceptions raised inside window callbacks reach the unhandled-exception filter.
void SetExceptionPolicy();

// The block of this process, or null before StartMonitor; and its name.
CHlidanShared* GetMonitorBlock();
const char* GetMonitorBlockName();
// Creates the mapping "Hlidan%X" from counter on, skipping names in use;
// answers the mapping and its name (32 chars), or null.
HANDLE CreateMonitorMapping(unsigned counter, char* name);
// StartMonitor without the launch: mapping, view, filling and installation ID; 1 on success.
int CreateMonitorBlock();
// The monitor's path and command line for a program file (1000 chars each).
// Answers 0 for a program file that has no parent folder.
int BuildMonitorCommandLine(const char* programPath, const char* blockName, char* monitorPath, char* commandLine);
// The report folder for a local application-data folder (260 chars).
void BuildReportFolder(const char* localAppData, char* folder);
// The installation ID made from a GUID's 16 bytes.
uint64_t FoldGuid(const GUID& guid);
// Fills the 80-byte record and 716-byte context in the 32-bit x86 layout.
void StoreExceptionForMonitor(const EXCEPTION_POINTERS* exception, CHlidanShared* block);
