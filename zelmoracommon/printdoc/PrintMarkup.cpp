// Mark-up text in print (first cut: plain text).
#include "PrintMarkup.h"

#include <stdio.h>

structPrintFont g_PrintFont;

void PDTextVPrintf(QIRTEXT text, const char* format, va_list) { PSTextAddTextA(text, format); }

void PDTextPrintf(QIRTEXT text, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  PDTextVPrintf(text, format, arguments);
  va_end(arguments);
}

void PDCellPrintf(QIRTABLE table, int section, int column, int row, const char* format, ...) {
  QIRTEXT text = static_cast<QIRTEXT>(PSTableGetCell(table, section, column, row, QIR_CELL_TEXT, nullptr));
  va_list arguments;
  va_start(arguments, format);
  PDTextVPrintf(text, format, arguments);
  va_end(arguments);
}

void PDSetTextFont(QIRTEXT text, const char* face, int charset, double size, int mode) {
  PSTextSetFontA(text, face, charset, size, mode);
}

void PDFormatNumber(char*) {}
