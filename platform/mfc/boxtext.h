// The text a message box shows.
#pragma once

#include <stddef.h>

#include "cstring.h"

// A run without a blank (a long path) broken into lines after a backslash
// once it is half a line long, or anywhere at a whole line: the box wraps
// only at blanks and would grow past the screen. The breaks are "\r\n",
// which the messages themselves never hold, so a reader can join them again.
CString BreakLongRuns(const char* text, size_t longest = 80);
