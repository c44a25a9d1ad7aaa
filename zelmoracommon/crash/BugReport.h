// The text of a bug report, written line by line through a callback after
// the two header lines that CCallStack::CreateBugReportFile writes.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "ModuleHistory.h"

// The FPU environment as the processor's environment store writes it in
// 32-bit mode; the crash filter saves it before anything else runs.
#pragma pack(push, 1)
struct FpuEnvironment {
  uint32_t controlWord;        // each word in the low half of its slot
  uint32_t statusWord;
  uint32_t tagWord;
  uint32_t instructionOffset;
  uint16_t codeSelector;
  uint16_t lastOpcode;
  uint32_t operandOffset;
  uint16_t operandSelector;
  uint16_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(FpuEnvironment) == 28, "FPU environment is 28 bytes");

FpuEnvironment& SavedFpuEnvironment();

// Everything after the header, for the exception of the faulting thread.
void WriteBugReport(EXCEPTION_POINTERS* exception, DWORD faultingThreadId, BugReportLineFunc line, void* argument);

// The name of an exception code as the report shows it (text of 200 chars).
const char* ExceptionName(const EXCEPTION_RECORD* record, char* text);
