// What the page frame and the job's print document need of the documents
// layer: the engine's call layer, the mark-up printer, the shared lines and
// the trial of a table's width. One header, so the builders name the layer
// in one place.
#pragma once

#include "qirapi.h"

struct structPageSetup;

// The engine's call layer: one function per ordinal operation, with the
// engine's own arguments.
#define TISK_ORDINAL_(ordinal, role, result, name, params) result QIRAPI name params;
QIR_ORDINAL_OPERATIONS(TISK_ORDINAL_)
#undef TISK_ORDINAL_

// ANSI fronts of the named operations (texts in the system code page).
int QIRAPI PSTextAddTextA(QIRTEXT text, const char* string);
int QIRAPI PSTextSetFontA(QIRTEXT text, const char* face, int charset, double size, int mode);
int QIRAPI PSTableSetFontA(QIRTABLE table, const char* face, int charset, double size, int style, int mode);
int QIRAPI PSSetNumbersFormatA(QIRDOC document, int integerDigits, int decimals, char decimalPoint,
                               char groupSeparator, char fractionSeparator, int c, int d, int e);

// The mark-up printer: at-sign codes, printf codes, Czech number format.
void PDTextPrintf(QIRTEXT text, const char* format, ...);
void PDCellPrintf(QIRTABLE table, int section, int column, int row, const char* format, ...);
void PDSetTextFont(QIRTEXT text, const char* face, int charset, double size, int mode);
// Nonzero once a font was set with PDSetTextFont.
int PDPrintFontValid();
void PDAddMultilineText(QIRTEXT text, const char* string);

// The three shared line objects.
QIRLINE PDDefaultLine();
QIRLINE PDLine01();
QIRLINE PDLine04();

// Builds a table into a trial document: fill(user, &body, fontSize, padding, 0).
typedef int (*PDFillTableFn)(void* user, QIRTEXT* text, double fontSize, double padding, int reserved);
int CheckTableWidth(PDFillTableFn fill, void* user, structPageSetup* settings, double fontSize, double padding);
// Set by CheckTableWidth when the trial reported a table too wide.
int PDTableTooWide();
