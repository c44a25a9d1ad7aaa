// The frame texts of the call stacks, formatted without the C library for
// the conversions they use: every frame is formatted on entry, so this is
// on the path of nearly every function of the programs.
#pragma once

#include <stdarg.h>

enum { kFrameFormatOther = -2 };

// Formats like msvcrt's _vsnprintf(out, limit, format, args) for formats of
// text and %%, %s, %d, %i, %u, %x, %X (each with an optional l): the length
// of the text written (unterminated), or -1 when it does not fit in limit
// characters. kFrameFormatOther for any other conversion, flag, width or
// precision, and for a null text (msvcrt writes "(null)"): the caller then
// formats it with the C library.
int FormatFrameText(char* out, int limit, const char* format, va_list args);

// The frame text of a format without any conversion (most frames are a
// function name alone): its length, or kFrameFormatOther when the format has
// a '%' or does not fit in limit characters. Reads only the format, so the
// caller needs no protection against faulting arguments.
int FormatFrameLiteral(char* out, int limit, const char* format);
