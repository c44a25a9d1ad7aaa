// The system's case mapping of single characters of the ANSI code page, for
// code that must not call the Windows API itself.
#pragma once

unsigned char AnsiLowerChar(unsigned char c);
unsigned char AnsiUpperChar(unsigned char c);
