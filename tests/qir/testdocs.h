// Documents the print engine's tests build through the exports, and small
// helpers for them. Texts in the sources are code page 1250 literals.
#pragma once

#include <windows.h>

#include <string>

#include "qirexports.h"

namespace qirdocs {

extern const std::wstring kOut;  // QIR_OUT_DIR: what the Linux-side checks read

std::wstring Wide(const std::string& text);
std::string Bytes(const std::wstring& path);  // a file's bytes
void Text(QIRTEXT text, const char* literal);
QIRTEXT CellText(QIRTABLE table, int section, int column, int row);

// The three line objects of the program: none, 0.1 and 0.4 mm.
struct Lines {
  QIRLINE none = PSCreateLine(), thin = PSCreateLineWidth(0.1, 0), thick = PSCreateLineWidth(0.4, 0);
  ~Lines() {
    PSDeleteLine(none);
    PSDeleteLine(thin);
    PSDeleteLine(thick);
  }
};

// The page header ("Výpočet těles" | "KaldenVELUNA v.1.0") and the footer
// ("Strana n / m") of every page.
void AddFrame(QIRDOC doc, const Lines& lines);
// A table of bodies: two header rows repeated on every page, then rows.
void AddBodies(QIRTEXT body, const Lines& lines, int rows, const char* title);
void Filler(QIRTEXT body, int lines);
// Three pages: the pangram, a table that goes on to page 2 with its header
// rows again, and a grouped heading that moves on to page 3 with its table.
QIRDOC ThreePages(const Lines& lines);
// A table for the geometry checks: 20 mm margins, padding 1 mm, outer rules
// 0.4 and inner 0.1, a merged cell, decimal-aligned numbers.
QIRDOC Geometry(const Lines& lines);
// A paragraph 80 mm wide for the line-break check.
QIRDOC Paragraph();

}  // namespace qirdocs
