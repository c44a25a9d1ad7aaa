// The program's start before its run time: locale check, identity, the
// unhandled-exception filter and the crash monitor, then the run time (whose
// static initialisation runs the init tables first).
#pragma once

#include <windows.h>

// The program's exit code; 0 without starting the run time when the crash
// monitor cannot be started.
int CommonStartup(const char* shortName, const char* shortVersion);

// Warns unless programs without Unicode run in Czech or Slovak, and gives the
// calling thread that language.
int CheckSystemLocale();
// The same for a given non-Unicode locale (0: unknown).
int CheckSystemLocaleOf(LCID nonUnicodeLocale);
