// The block shared by the main program and its crash monitor: a named file
// mapping whose layout both programs rely on, whatever their word size.
#pragma once

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)
struct CHlidanShared {
  enum { kVersion = 5, kTextSize = 260, kNameSize = 50, kExceptionRecordSize = 80, kContextSize = 716 };
  // Handles travel as 32-bit values (inherited handles fit in 32 bits also
  // on 64-bit Windows: HandleToLong / LongToHandle).
  uint32_t version;
  uint32_t processHandle;
  uint32_t processId;
  uint32_t faultingThreadId;
  uint32_t crashEvent;
  uint32_t doneEvent;
  uint32_t checkEvent;
  char programName[kNameSize];
  char documentPath[kTextSize];
  char programPath[kTextSize];
  char restartParameters[kTextSize];
  char reportFolder[kTextSize];
  char programTag[kTextSize];
  char reportBaseName[kTextSize];
  uint8_t padding[2];  // the ID sits on an 8-byte boundary
  uint64_t installationId;
  // EXCEPTION_RECORD and CONTEXT in their 32-bit x86 layout.
  uint8_t exceptionRecord[kExceptionRecordSize];
  uint8_t context[kContextSize];
};
#pragma pack(pop)

static_assert(sizeof(CHlidanShared) == 2444, "monitor block size");
static_assert(offsetof(CHlidanShared, programName) == 28, "monitor block layout");
static_assert(offsetof(CHlidanShared, documentPath) == 78, "monitor block layout");
static_assert(offsetof(CHlidanShared, programPath) == 338, "monitor block layout");
static_assert(offsetof(CHlidanShared, restartParameters) == 598, "monitor block layout");
static_assert(offsetof(CHlidanShared, reportFolder) == 858, "monitor block layout");
static_assert(offsetof(CHlidanShared, programTag) == 1118, "monitor block layout");
static_assert(offsetof(CHlidanShared, reportBaseName) == 1378, "monitor block layout");
static_assert(offsetof(CHlidanShared, installationId) == 1640, "monitor block layout");
static_assert(offsetof(CHlidanShared, exceptionRecord) == 1648, "monitor block layout");
static_assert(offsetof(CHlidanShared, context) == 1728, "monitor block layout");
