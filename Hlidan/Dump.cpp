// Report base names, the crash dump of the main program and the job copies.
#include <windows.h>
#include <dbghelp.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "Reports.h"
#include "Support.h"
#include "resource.h"

namespace hlidan {

namespace {

const DWORD kFirstDumpKind = 0x21A25;
const DWORD kFallbackDumpKind = 0x21921;
const DWORD kFirstDumpLimit = 51200000;

#ifndef _WIN64
// The block carries the crash's record and context in their native x86 form.
static_assert(sizeof(EXCEPTION_RECORD) == CHlidanShared::kExceptionRecordSize, "exception record");
static_assert(sizeof(CONTEXT) == CHlidanShared::kContextSize, "context");
#endif

typedef BOOL(WINAPI* MiniDumpWriteDumpFn)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION,
                                          PMINIDUMP_USER_STREAM_INFORMATION, PMINIDUMP_CALLBACK_INFORMATION);
typedef BOOL(WINAPI* MakeSureDirectoryPathExistsFn)(PCSTR);

bool AnyFileBeginningWith(const char* folder, const char* prefix) {
  char mask[MAX_PATH * 2];
  _snprintf(mask, sizeof(mask), "%s%s%s*", folder, (*folder && folder[StrLength(folder) - 1] != '\\') ? "\\" : "",
            prefix);
  mask[sizeof(mask) - 1] = 0;
  return AnyFileMatches(mask);
}

// folder + "\" (unless it ends in one or is empty) + name + extension
void JoinPath(char* out, int size, const char* folder, const char* name, const char* extension) {
  int length = StrLength(folder);
  _snprintf(out, size, "%s%s%s%s", folder, (length > 0 && folder[length - 1] != '\\') ? "\\" : "", name,
            extension);
  out[size - 1] = 0;
}

}  // namespace

void MakeReportName(char* buffer, int size, const char* folder, const char* tag, uint64_t installationId,
                    const SYSTEMTIME& time) {
  char year[8];
  if (time.wYear >= 2000 && time.wYear <= 2099)
    _snprintf(year, sizeof(year), "%02u", (unsigned)(time.wYear - 2000));
  else
    _snprintf(year, sizeof(year), "%04u", (unsigned)time.wYear);
  year[sizeof(year) - 1] = 0;
  char name[260];
  _snprintf(name, sizeof(name), "%s-%I64X-%s%02u%02u-%02u%02u%02u", tag, installationId, year, time.wMonth, time.wDay,
            time.wHour, time.wMinute, time.wSecond);
  name[sizeof(name) - 1] = 0;
  CharUpperBuffA(name, (DWORD)StrLength(name));
  StrCopyN(buffer, name, size);
  if (!folder || !IsFolder(folder)) return;
  char candidate[280];
  for (int i = 0; i <= 100; ++i) {
    if (i == 0)
      StrCopyN(candidate, name, sizeof(candidate));
    else
      _snprintf(candidate, sizeof(candidate), "%s-%d", name, i);
    candidate[sizeof(candidate) - 1] = 0;
    // After 100 taken candidates "-100" is used without a further look.
    if (i == 100 || !AnyFileBeginningWith(folder, candidate)) break;
  }
  StrCopyN(buffer, candidate, size);
}

static void SetError(CWorkerResult& result, const char* format, ...) {
  va_list args;
  va_start(args, format);
  _vsnprintf(result.ErrorText, sizeof(result.ErrorText), format, args);
  va_end(args);
  result.ErrorText[sizeof(result.ErrorText) - 1] = 0;
}

static HMODULE LoadDbgHelp(char* path, int size) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof(exe));
  char* slash = strrchr(exe, '\\');
  if (slash) *slash = 0;
  _snprintf(path, size, "%s\\dbghelp.dll", exe);
  path[size - 1] = 0;
  return LoadLibraryA(path);
}

int WriteCrashDump(CWorkerResult& result, CHlidanShared* block, bool fallback, bool& oversize) {
  oversize = false;
  char library[MAX_PATH + 20];
  HMODULE dbghelp = LoadDbgHelp(library, sizeof(library));
  MiniDumpWriteDumpFn writeDump = dbghelp ? (MiniDumpWriteDumpFn)GetProcAddress(dbghelp, "MiniDumpWriteDump") : nullptr;
  MakeSureDirectoryPathExistsFn makePath =
      dbghelp ? (MakeSureDirectoryPathExistsFn)GetProcAddress(dbghelp, "MakeSureDirectoryPathExists") : nullptr;
  if (!writeDump || !makePath) {
    SetError(result, LoadStr(IDS_LOAD_FAILED), library);
    return 0;
  }
  char path[MAX_PATH * 2];
  JoinPath(path, sizeof(path), block->reportFolder, block->reportBaseName, ".DMP");
  makePath(path);
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SetError(result, LoadStr(IDS_DUMP_CREATE_FAILED), path, (int)GetLastError());
    return 0;
  }
#ifdef _WIN64
  // The block holds the record and context in their 32-bit layout, which a
  // 64-bit dump cannot use: the dump then goes without an exception stream.
  PMINIDUMP_EXCEPTION_INFORMATION info = nullptr;
#else
  // Pointers into the monitor's own view of the block, not client pointers.
  EXCEPTION_POINTERS pointers = {(EXCEPTION_RECORD*)block->exceptionRecord, (CONTEXT*)block->context};
  MINIDUMP_EXCEPTION_INFORMATION exception = {block->faultingThreadId, &pointers, FALSE};
  PMINIDUMP_EXCEPTION_INFORMATION info = &exception;
#endif
  int written = 1;
  if (!writeDump(BlockHandle(block->processHandle), block->processId, file,
                 (MINIDUMP_TYPE)(fallback ? kFallbackDumpKind : kFirstDumpKind), info, nullptr, nullptr)) {
    SetError(result, LoadStr(IDS_DUMP_WRITE_FAILED), (int)GetLastError());
    written = 0;
  }
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  if (high != 0 || low > kFirstDumpLimit) oversize = true;
  CloseHandle(file);
  return written;
}

// Writes the dump (with a smaller kind when the first fails or is too big),
// copies the job and lets the main program go on.
DWORD WINAPI DumpThread(void* parameter) {
  CWorkerResult& result = *(CWorkerResult*)parameter;
  CHlidanShared* block = g_pBlock;
  SYSTEMTIME now;
  GetLocalTime(&now);
  MakeReportName(block->reportBaseName, sizeof(block->reportBaseName), block->reportFolder, block->programTag,
                 block->installationId, now);
  bool oversize = false;
  int written = WriteCrashDump(result, block, false, oversize);
  if (!written || oversize) {
    MakeReportName(block->reportBaseName, sizeof(block->reportBaseName), block->reportFolder, block->programTag,
                   block->installationId, now);
    written = WriteCrashDump(result, block, true, oversize);
  }
  CopyJobFiles(block->documentPath, block->reportFolder, block->reportBaseName, false);
  SetEvent(BlockHandle(block->doneEvent));
  WaitForSingleObject(BlockHandle(block->processHandle), 10000);
  result.Result = written;
  return 0;
}

// X.KVX -> X.~VX: the character after the last dot becomes a tilde.
static bool CompanionName(char* path) {
  char* dot = strrchr(path, '.');
  if (!dot || !dot[1]) return false;
  dot[1] = '~';
  return true;
}

bool CopyJobFiles(const char* jobPath, const char* folder, const char* baseName, bool failIfExists) {
  if (!folder || !*folder || !jobPath || !*jobPath) return false;
  char target[MAX_PATH * 2];
  JoinPath(target, sizeof(target), folder, baseName, ".DTA");
  bool copied = CopyFileA(jobPath, target, failIfExists) != FALSE;
  char companion[MAX_PATH];
  StrCopyN(companion, jobPath, sizeof(companion));
  if (strchr(companion, '.') && CompanionName(target) && CompanionName(companion))
    CopyFileA(companion, target, failIfExists);
  return copied;
}

void DeleteJobCopies(const char* folder, const char* baseName) {
  if (!folder || !*folder) return;
  char path[MAX_PATH * 2];
  JoinPath(path, sizeof(path), folder, baseName, ".DTA");
  DeleteFileA(path);
  JoinPath(path, sizeof(path), folder, baseName, ".~TA");
  DeleteFileA(path);
}

}  // namespace hlidan
