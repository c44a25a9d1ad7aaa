// What a bug report tells about the process and the system: the history of
// loaded modules (refreshed by a thread timer of the main thread), the module
// of a code address, the Windows version, processor, locale, rights and
// monitors.
#pragma once

#include <windows.h>
#include <stdint.h>

// Receives one report line: the callback's argument, the text, the indent flag.
typedef void (*BugReportLineFunc)(void* argument, const char* text, int indent);

// ---- module-line history ----
void SnapshotModules();
void AddModuleLine(const char* line);
// 1 and the line's position when found, else 0 and where it would go.
int FindModuleLine(const char* line, int* position);
int GetModuleLineCount();
const char* GetModuleLine(int index);
DWORD GetModuleLineTick(int index);
// "0x%p (size: 0x%X) (ver: %s): %s (%s)" for a snapshot entry (260 + 600 chars).
void FormatModuleLine(char* line, int size, const void* base, DWORD moduleSize, const char* version,
                      const char* name, const char* path);

// "a.b.c.d[ - revision]" from the module's version resource; 1 when there is one.
int GetModuleFileVersion(HMODULE module, char* text, int size);
// The same from a version resource image (the scan of GetModuleFileVersion).
int VersionTextFromResource(const void* resource, DWORD resourceSize, char* text, int size);
// The module of an address in the history: " (name: 0xOFFSET)", or
// "(UNLOADED: name)" in the unloaded form; an empty text when none holds it.
char* GetModuleTextForAddress(char* buffer, const void* address, int unloadedForm);

// ---- modules loaded at report time ----
// Kept in storage made with the program, never on the heap: a report is
// written also when the crash left the heap locked or damaged.
enum { MODULE_INFO_CAPACITY = 1024 };
struct CModuleInfo {
  char name[MAX_PATH];  // file-name part of the module's path
  uintptr_t base;
  uintptr_t size;
};
// Modules beyond the capacity are not added.
void AddModuleInfo(const char* path, uintptr_t base, uintptr_t size);
CModuleInfo* FindModuleInfo(const void* address);
void ClearModuleInfos();

// The thread timer that refreshes the history every 15 s on the thread that
// constructs its object (the main thread, from the library's start-up).
class CBugReportTimerWnd {
public:
  CBugReportTimerWnd();
  ~CBugReportTimerWnd();
  static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
private:
  UINT_PTR m_timer;
};

// ---- system description ----
LCID GetNonUnicodeLocale();
int MeasureCpuClock(DWORD* megahertz);
HANDLE OpenThreadById(DWORD threadId, BOOL inherit);
int ReportSystemVersion(BugReportLineFunc line, void* argument, char* lineBuffer, char* folderBuffer);
struct ReportMonitorContext {
  int number;  // starts at 1
  BugReportLineFunc line;
  void* argument;
};
BOOL CALLBACK ReportMonitor(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM context);
int IsUserAdmin();
int IsVistaOrLater();
int IsRemoteSession();
int GetIntegrityLevel(DWORD* level);
// 1 only when the value was read and its stored type is the expected one.
int QueryRegistryValue(HKEY key, const char* name, DWORD expectedType, void* buffer, DWORD size);
// RegQueryValueEx that makes string data end with its terminator(s).
LONG QueryRegistryValueTerminated(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
