// Process-wide state of the monitor and the watch on the main program.
#pragma once

#include <windows.h>

#include "DirectArray.h"
#include "HlidanShared.h"

namespace hlidan {

struct CBugReport {
  char Name[260];
};

// Result of the dump and compression workers.
struct CWorkerResult {
  int Result;
  char ErrorText[520];
};

class CUserMutex {
public:
  CUserMutex() { Create(); }
  ~CUserMutex();
  void Create();
  bool TryAcquire();
  void Release();

private:
  HANDLE Mutex = nullptr;
};

extern CHlidanShared* g_pBlock;
extern char g_ReportFolder[260];  // the block's folder, ending in "\" unless empty
extern TDirectArray<CBugReport> g_Reports;
extern int g_SendAll;
extern CUserMutex g_UserMutex;

// Settings of the maker's report service.
extern const char* const kSupportEmail;
const char* ReportServerHost();
unsigned short ReportServerPort();
void SetReportServer(const char* host, unsigned short port);

inline HANDLE BlockHandle(uint32_t value) { return LongToHandle((LONG)value); }
void SetReportFolderCopy(const char* folder);

int WatchProgram(HINSTANCE instance, const char* commandLine);
bool ParseBlockName(const char* commandLine, char* name, int size);
void CheckOldReports(CHlidanShared* block, bool archiveNotice);
void SetThreadName(const char* name);

}  // namespace hlidan
