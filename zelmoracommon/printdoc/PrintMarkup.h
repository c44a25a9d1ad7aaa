// Mark-up text in print: every text the layer puts into an engine text object
// goes through PDTextVPrintf, a printf-like interpreter with at-sign codes
// (@t bold, @u underline, @s Symbol font, @h superscript, @d subscript, @n
// back to normal, @@), TAB and line-feed handling and two chapter codes (%k,
// %o). Numbers print the Czech way (1 234,5); the not-set value and NaN print
// nothing. Texts taken from data go through "%s" and never act as formats.
#pragma once

#include <stdarg.h>
#include <stddef.h>

#include "QIRBinding.h"

// The font last set with PDSetTextFont: the codes @s and @n and the page
// header read it.
struct structPrintFont {
  char face[50];
  unsigned char charset;
  double size;
  int mode;
  int valid;  // 0 until the first PDSetTextFont
};
extern structPrintFont g_PrintFont;

void PDTextVPrintf(QIRTEXT text, const char* format, va_list arguments);
void PDTextPrintf(QIRTEXT text, const char* format, ...);
// Interprets the format into the text of one table cell (section 1 header
// rows, 0 body rows).
void PDCellPrintf(QIRTABLE table, int section, int column, int row, const char* format, ...);
// Remembers the font and sets it on the text.
void PDSetTextFont(QIRTEXT text, const char* face, int charset, double size, int mode);
// Rewrites a printf number in place: decimal comma, a space between groups
// of three digits, no minus on a zero.
void PDFormatNumber(char* buffer);
// What snprintf writes for "%d" (out: 12 bytes at least).
void PDPrintInteger(char* out, int value);
// What snprintf writes for "%.<precision>f" (out: 24 bytes at least); false,
// with nothing written, for a value near a rounding tie, one beyond 1e9 or
// not finite: those go to PDPrintRounded.
bool PDPrintFixed(char* out, double value, int precision);
// "%.<precision>f" whatever the C library: an exact half rounds away from
// zero, as the pages show it (298.5 -> "299"); at most size - 1 characters.
void PDPrintRounded(char* out, size_t size, double value, int precision);
