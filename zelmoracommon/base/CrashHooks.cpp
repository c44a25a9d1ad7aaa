/*
 * Keeps one table of callbacks for the module and forwards each call to its entry, skipping null
 * ones; SetZelmoraCrashHooks replaces the whole table, so an entry left null switches that call
 * off.
 */
#include "CrashHooks.h"

namespace {
ZelmoraCrashHooks hooks = {};
}  // namespace

void SetZelmoraCrashHooks(const ZelmoraCrashHooks& given) { hooks = given; }

void CrashHookStartMachinery() {
  if (hooks.startMachinery) hooks.startMachinery();
}

void CrashHookStopMachinery() {
  if (hooks.stopMachinery) hooks.stopMachinery();
}

void CrashHookProgramNameChanged(const char* shortName) {
  if (hooks.programNameChanged) hooks.programNameChanged(shortName);
}

char* CrashHookDocumentPathChanged(const char* path) {
  return hooks.documentPathChanged ? hooks.documentPathChanged(path) : nullptr;
}
