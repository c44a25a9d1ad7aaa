// Room numbers: 1 to 6 digits followed by letters only ("101", "007", "12a").
// Invalid numbers are still accepted by the data model; they sort as plain text.
#pragma once

#include <afx.h>

bool JePlatneCM(const char* text);

// Splits text into its leading digit run and the rest. An out-parameter is
// assigned only when its part is non-empty; true when there are digits.
bool RozdelitCM(const char* text, CString& digits, CString& rest);

// Natural order of room numbers: negative, 0 or positive. Two different
// valid numbers never compare equal.
int PorovnatCM(const char* a, const char* b);
