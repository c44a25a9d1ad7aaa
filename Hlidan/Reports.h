// Report names, the crash dump, the report folder and the report text.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "Monitor.h"

namespace hlidan {

// The caller supplies the buffer and its size.
void MakeReportName(char* buffer, int size, const char* folder, const char* tag, uint64_t installationId,
                    const SYSTEMTIME& time);
DWORD WINAPI DumpThread(void* result);
int WriteCrashDump(CWorkerResult& result, CHlidanShared* block, bool fallback, bool& oversize);
bool CopyJobFiles(const char* jobPath, const char* folder, const char* baseName, bool failIfExists);
void DeleteJobCopies(const char* folder, const char* baseName);

// CheckOldReports calls this with the per-user mutex held and shows the dialog for older reports
// if it returns true.
bool ScanReportFolder();
int FindReport(const char* name);
// Above 1, CheckOldReports sets g_SendAll, so CompressReports goes past the first entry of
// g_Reports.
int CountDistinctReports();
int DeleteReportFiles(bool keepArchives);
bool AnyArchive(const char* folder);
bool IsFolder(const char* path);
bool WriteReportInfo();

}  // namespace hlidan
