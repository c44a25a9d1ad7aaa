/*
 * Holds the program's identity and its bug-report data in static storage, so the getters answer
 * pointers into buffers whose contents change with the next set. Text setters cut what is too
 * long, while SetApplicationNamedBuffer refuses it and traces an error. A new short name or
 * document path is also passed on to the crash hooks. The first SetAppShortNameAndVersion call
 * takes the start tick count and reads the CD number too. CZelmoraApplication has no state of its
 * own and forwards to the free functions.
 */
#include "AppIdentity.h"

#include <string.h>

#include "CrashHooks.h"
#include "trace.h"

namespace {

char appShortName[APP_SHORT_NAME_SIZE] = "!AppShortName!";
char appShortVersion[APP_SHORT_VERSION_SIZE] = "!AppShortVersion!";
char appTitle[APP_TITLE_SIZE] = "!AppTitle!";
char cisloCD[APP_CISLO_CD_SIZE] = "!CisloCD!";
char documentPath[APP_DOCUMENT_PATH_SIZE] = "";
char rtcErrorText[APP_ERROR_TEXT_SIZE] = "";
char crtipErrorText[APP_ERROR_TEXT_SIZE] = "";
DWORD startTickCount = 0;
DWORD markedTickCount = 0;
// Keeps the start tick count and the CD number from being taken again when the name is set a
// second time.
int firstCall = 1;

// Static storage starts zeroed, so a slot that was never set answers an empty name and size 0.
struct NamedBuffer {
  char name[APPLICATION_NAMED_BUFFER_NAME_SIZE];
  unsigned char data[APPLICATION_NAMED_BUFFER_SIZE];
  int size;
};
NamedBuffer namedBuffers[APPLICATION_NAMED_BUFFER_COUNT];

CZelmoraApplication application;

// Copies at most size - 1 characters and always terminates.
void CopyText(char* target, const char* text, size_t size) {
  // A null text becomes an empty string. A 60-character name for a 50-byte buffer keeps its first
  // 49 characters.
  size_t length = text ? strnlen(text, size - 1) : 0;
  memcpy(target, text ? text : "", length);
  target[length] = 0;
}

int IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Cuts the last component off a path; answers 0 when there is no backslash.
int CutLastComponent(char* path) {
  // Only backslashes count as separators; the path is shortened in place.
  char* slash = strrchr(path, '\\');
  if (!slash) return 0;
  *slash = 0;
  return 1;
}

const DWORD MS_VC_THREAD_NAME = 0x406D1388;

// Without a debugger nobody takes the naming exception: continue after it.
LONG CALLBACK ContinueAfterThreadName(EXCEPTION_POINTERS* info) {
  // Other exception codes are passed on, so real faults still reach their own handlers.
  if (info->ExceptionRecord->ExceptionCode == MS_VC_THREAD_NAME) return EXCEPTION_CONTINUE_EXECUTION;
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void SanitizeName(char* name) {
  for (char* c = name; *c; c++) {
    // The test is byte by byte, so a character of several bytes becomes several underscores and
    // the length stays the same.
    const int keep = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_';
    if (!keep) *c = '_';
  }
}

void ReadCisloCD(const char* programPath, char* cd) {
  // The 32 spare bytes take the 21 characters appended below, even after a path of full length.
  char path[MAX_PATH + 32];
  CopyText(path, programPath, MAX_PATH);
  // The first cut drops the file name, the second the program folder: C:\Zel\Bin\app.exe becomes
  // C:\Zel. A path with fewer than two backslashes ends here with cd untouched.
  if (!CutLastComponent(path) || !CutLastComponent(path)) return;
  strcat(path, "\\Spolecne\\CisloCD.txt");
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD size = GetFileSize(file, nullptr);
  char text[APP_CISLO_CD_SIZE] = "";
  DWORD read = 0;
  if (size != INVALID_FILE_SIZE && size > 0 &&
      ReadFile(file, text, size < APP_CISLO_CD_SIZE ? size : APP_CISLO_CD_SIZE, &read, nullptr)) {
    // A file of 50 bytes or more fills the buffer, so its last byte gives way to the terminator
    // and 49 characters remain.
    text[read < APP_CISLO_CD_SIZE ? read : APP_CISLO_CD_SIZE - 1] = 0;
    // Each blank becomes a terminator, so the text ends at the first one: "A12 B3" leaves "A12",
    // and a leading blank leaves an empty string.
    for (int i = static_cast<int>(strlen(text)) - 1; i >= 0; i--)
      if (IsBlank(text[i])) text[i] = 0;
    // Copies the whole buffer, not just the text, so cd must have room for APP_CISLO_CD_SIZE
    // bytes.
    memcpy(cd, text, APP_CISLO_CD_SIZE);
  }
  CloseHandle(file);
}

void SetAppShortNameAndVersion(const char* name, const char* version) {
  if (firstCall) {
    // Start means this first call, not the creation of the process; until then GetStartTickCount
    // answers 0.
    startTickCount = GetTickCount();
    char program[MAX_PATH] = "";
    // A null module means the executable of the process, even when this code runs inside a DLL.
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    ReadCisloCD(program, cisloCD);
    firstCall = 0;
  }
  CopyText(appShortName, name, sizeof(appShortName));
  CopyText(appShortVersion, version, sizeof(appShortVersion));
  // Must come before the hook call, so that the hook gets the cleaned name: "My App 2.0" arrives
  // as "My_App_2_0".
  SanitizeName(appShortName);
  CrashHookProgramNameChanged(appShortName);
}

const char* GetAppShortName() { return appShortName; }
const char* GetAppShortVersion() { return appShortVersion; }

const char* SetAppTitle(const char* title) {
  CopyText(appTitle, title, sizeof(appTitle));
  return appTitle;
}

const char* GetAppTitle() { return appTitle; }

char* SetDocumentPath(const char* path) {
  CopyText(documentPath, path, sizeof(documentPath));
  // Unlike the other text setters this answers the hook's pointer, not the stored copy;
  // GetDocumentPath gives the copy.
  return CrashHookDocumentPathChanged(documentPath);
}

const char* GetDocumentPath() { return documentPath; }

// The tick count wraps after about 49.7 days; an unsigned difference of two counts stays right
// across one wrap.
DWORD MarkTickCount() { return markedTickCount = GetTickCount(); }
DWORD GetMarkedTickCount() { return markedTickCount; }
DWORD GetStartTickCount() { return startTickCount; }
const char* GetCisloCD() { return cisloCD; }

void SetApplicationNamedBuffer(unsigned index, const char* name, const void* data, unsigned size) {
  // All checks come before the first write, so a refused call leaves the slot as it was. A
  // negative index turns into a huge unsigned one and is refused here.
  if (index >= APPLICATION_NAMED_BUFFER_COUNT) {
    TRACE_E("SetApplicationNamedBuffer: index >= APPLICATION_NAMED_BUFFER_COUNT");
    return;
  }
  // The limit itself is refused: at most 31 bytes of data, and below at most 23 characters of
  // name.
  if (size >= APPLICATION_NAMED_BUFFER_SIZE) {
    TRACE_E("SetApplicationNamedBuffer: size >= APPLICATION_NAMED_BUFFER_SIZE");
    return;
  }
  if (strlen(name) + 1 >= APPLICATION_NAMED_BUFFER_NAME_SIZE) {
    TRACE_E("SetApplicationNamedBuffer: name to long");
    return;
  }
  NamedBuffer& slot = namedBuffers[index];
  strcpy(slot.name, name);
  // Bytes past size keep what an earlier, longer call left there, so readers must go by the stored
  // size.
  memcpy(slot.data, data, size);
  slot.size = static_cast<int>(size);
}

const void* GetApplicationNamedBufferData(int index) { return namedBuffers[index].data; }
int GetApplicationNamedBufferSize(int index) { return namedBuffers[index].size; }
const char* GetApplicationNamedBufferName(int index) { return namedBuffers[index].name; }

const char* SetRtcErrorText(const char* text) {
  CopyText(rtcErrorText, text, sizeof(rtcErrorText));
  return rtcErrorText;
}

const char* GetRtcErrorText() { return rtcErrorText; }

const char* SetCrtipErrorText(const char* text) {
  CopyText(crtipErrorText, text, sizeof(crtipErrorText));
  return crtipErrorText;
}

const char* GetCrtipErrorText() { return crtipErrorText; }

void SetThreadName(const char* name) {
  // This is the argument layout debuggers expect for thread naming; -1 stands for the calling
  // thread.
  const ULONG_PTR arguments[4] = {0x1000, reinterpret_cast<ULONG_PTR>(name), static_cast<ULONG_PTR>(-1), 0};
  // Added as the last handler and only for the length of this call. Without it the exception would
  // go unhandled when no debugger takes it, and end the process.
  PVOID handler = AddVectoredExceptionHandler(0, ContinueAfterThreadName);
  // Flags of 0 make the exception continuable, which the handler needs to resume after it.
  RaiseException(MS_VC_THREAD_NAME, 0, 4, arguments);
  if (handler) RemoveVectoredExceptionHandler(handler);
}

// ---------------------------------------------------------------------------

CZelmoraApplication* GetZelmoraApplication() { return &application; }

// The leading :: is essential in these methods: without it the name would find the method itself
// and recurse without end.
void CZelmoraApplication::SetAppShortNameAndVersion(const char* name, const char* version) {
  ::SetAppShortNameAndVersion(name, version);
}
const char* CZelmoraApplication::GetAppShortName() { return ::GetAppShortName(); }
const char* CZelmoraApplication::GetAppShortVersion() { return ::GetAppShortVersion(); }
const char* CZelmoraApplication::SetAppTitle(const char* title) { return ::SetAppTitle(title); }
const char* CZelmoraApplication::GetAppTitle() { return ::GetAppTitle(); }
char* CZelmoraApplication::SetDocumentPath(const char* path) { return ::SetDocumentPath(path); }
const char* CZelmoraApplication::GetDocumentPath() { return ::GetDocumentPath(); }
DWORD CZelmoraApplication::MarkTickCount() { return ::MarkTickCount(); }
DWORD CZelmoraApplication::GetMarkedTickCount() { return ::GetMarkedTickCount(); }
DWORD CZelmoraApplication::GetStartTickCount() { return ::GetStartTickCount(); }
const char* CZelmoraApplication::GetCisloCD() { return ::GetCisloCD(); }
void CZelmoraApplication::SetApplicationNamedBuffer(unsigned index, const char* name, const void* data,
                                                    unsigned size) {
  ::SetApplicationNamedBuffer(index, name, data, size);
}
const void* CZelmoraApplication::GetApplicationNamedBufferData(int index) {
  return ::GetApplicationNamedBufferData(index);
}
int CZelmoraApplication::GetApplicationNamedBufferSize(int index) { return ::GetApplicationNamedBufferSize(index); }
const char* CZelmoraApplication::GetApplicationNamedBufferName(int index) {
  return ::GetApplicationNamedBufferName(index);
}
