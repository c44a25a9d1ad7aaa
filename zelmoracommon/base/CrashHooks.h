// What the base asks of the crash path without knowing it: the crash path
// (zelmoracrash) fills these hooks at start-up, before the first call stack;
// in a module without it the calls do nothing.
#pragma once

#include <windows.h>

// The library's own exception code ("ZELMORA Internal exception" in reports),
// raised by a fatal trace.
const DWORD ZELMORA_INTERNAL_EXCEPTION = 0xE0EA4321;

struct ZelmoraCrashHooks {
  // Started and stopped by the process's first call stack.
  void (*startMachinery)();
  void (*stopMachinery)();
  // The identity's short name and open document reach the monitor block;
  // documentPathChanged answers the block's copy, or null without a block.
  void (*programNameChanged)(const char* shortName);
  char* (*documentPathChanged)(const char* path);
};

void SetZelmoraCrashHooks(const ZelmoraCrashHooks& hooks);

// Each calls its hook when one is set.
void CrashHookStartMachinery();
void CrashHookStopMachinery();
void CrashHookProgramNameChanged(const char* shortName);
char* CrashHookDocumentPathChanged(const char* path);
