// The crash path: the unhandled-exception filter hands the crash to the
// monitor, has the text report written (by the bug-report thread, or by the
// crashing thread itself when that thread does not answer) and ends the
// process with exit code 1. Fatal traces and invalid run-time parameters take
// the same path.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "CrashHooks.h"

LONG WINAPI TopLevelExceptionFilter(EXCEPTION_POINTERS* exception);
LONG HandleUnhandledException(EXCEPTION_POINTERS* exception);
unsigned __stdcall ThreadBugReportF(void* handOver);
// The report's line callback: file handle, text, indent flag.
void WriteBugReportLine(void* file, const char* text, int indent);

// Redirects the system's SetUnhandledExceptionFilter to a routine that does
// nothing, so no module can replace our filter later.
int PreventSetUnhandledExceptionFilter();
int PreventSetUnhandledExceptionFilterAux();

// The run-time library's invalid-parameter handler: stores the CRTIP text and
// raises ZELMORA_INTERNAL_EXCEPTION.
void __cdecl InvalidParameterHandler(const wchar_t* expression, const wchar_t* function, const wchar_t* file,
                                     unsigned line, uintptr_t reserved);

// Started and stopped by the process's first call stack (through the base's
// crash hooks): the bug-report thread with its events, and the filter.
void StartBugReportMachinery();
void StopBugReportMachinery();
// What the report tells of the C++ exception that took the crash path (empty
// when none did): where it was caught and its text; "out of memory" when a
// throwing new failed.
const char* GetCppExceptionText();
// Describes the exception being handled (inside a catch block or the
// terminate handler) for the report.
void DescribeCurrentCppException(const char* where);
// The handler of an exception that escaped a message handler: the same
// crash path as an uncaught exception (report, dump, exit code 1).
[[noreturn]] void RaiseWndProcException(const char* what);

// Defined beside the hooks' installer: the aggregate target names it to the
// linker, so every program linking the crash path has its hooks filled.
extern "C" const int ZelmoraCrashPathLinked;
