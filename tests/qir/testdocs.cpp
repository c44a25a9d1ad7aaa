/*
 * Builds the sample documents for the tests through the library's exported operations, together
 * with small helpers for text and files. ThreePages puts a frame of header and footer tables
 * around body tables and filler lines, while Geometry and Paragraph make plain documents with
 * known margins. Text passes through Wide, which expects code page 1250. Each builder returns a
 * new document that the caller must delete.
 */
#include "testdocs.h"

#include <vector>

#include "qirexports.h"
#include "testsupport.h"

namespace qirdocs {

// The empty wide literal in front makes the whole joined literal wide, as the macro expands to a
// narrow one.
const std::wstring kOut = L"" QIR_OUT_DIR;

std::wstring Wide(const std::string& text) {
  // Holds 1999 characters and the terminator; longer text makes the conversion fail and gives an
  // empty string.
  wchar_t buffer[2000];
  int size = MultiByteToWideChar(1250, 0, text.c_str(), -1, buffer, 2000);  // literals are code page 1250
  return size > 0 ? buffer : L"";
}

std::string Bytes(const std::wstring& path) {
  char narrow[MAX_PATH];
  WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, narrow, MAX_PATH, nullptr, nullptr);
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(narrow);
  return std::string(bytes.begin(), bytes.end());
}

// Despite the parameter's name the bytes are code page 1250, as Wide reads them.
void Text(QIRTEXT text, const char* utf8) { PSTextAddText(text, Wide(utf8).c_str()); }

QIRTEXT CellText(QIRTABLE table, int section, int column, int row) {
  return static_cast<QIRTEXT>(PSTableGetCell(table, section, column, row, QIR_CELL_TEXT, nullptr));
}


// The page header ("Výpočet těles" | "KaldenVELUNA v.1.0") and the footer
// ("Strana n / m") of every page.
void AddFrame(QIRDOC doc, const Lines& lines) {
  QIRShape one{1, 1, 0, 0}, two{2, 1, 0, 0};
  QIRTABLE header = PSCreateHeaderTable(doc, QIR_PAGES_ALL, 2, &one);
  PSTableSetBorders(header, 0, 0, 0, 0, 0, QIR_SIDE_BOTTOM, lines.thick, 1);
  // The header's only cell holds a second table with two columns, so the title can stand at the
  // left and the program's name at the right of one line.
  QIRTABLE nested = static_cast<QIRTABLE>(PSTableGetCell(header, 0, 0, 0, QIR_CELL_TABLE, &two));
  PSTableSetCellAlignment(nested, 0, 1, 0, QIR_ALIGN_END, QIR_ALIGN_END, 0);
  QIRTEXT left = CellText(nested, 0, 0, 0);
  PSTextSetStyle(left, QIR_STYLE_BOLD);
  Text(left, "Výpočet těles");
  Text(CellText(nested, 0, 1, 0), "KaldenVELUNA v.1.0");
  PSSetHeaderDistance(doc, 4.0, 1);
  QIRTABLE footer = PSCreateFooterTable(doc, QIR_PAGES_ALL, 2, &one);
  PSTableSetBorders(footer, 0, 0, 0, 0, 0, QIR_SIDE_TOP, lines.thick, 1);
  PSTableSetCellAlignment(footer, 0, 0, 0, QIR_ALIGN_END, QIR_ALIGN_CENTRE, 0);
  QIRTEXT page = CellText(footer, 0, 0, 0);
  // The pieces are appended to one cell in call order, giving for example "Strana 2 / 3".
  Text(page, "Strana ");
  PSTextAddPageNumber(page);
  Text(page, " / ");
  PSTextAddPageCount(page);
  PSSetFooterDistance(doc, 4.0, 1);
}

// A table of bodies: two header rows repeated on every page, then rows.
void AddBodies(QIRTEXT body, const Lines& lines, int rows, const char* title) {
  QIRShape shape{3, rows, 2, 0};
  // Section 1 holds the two header rows and section 0 the body rows, each counted from 0.
  QIRTABLE table = PSTextAddTable(body, 2, &shape);
  PSTableSetSwitchA(table, 1);
  PSTableSetBorders(table, 1, 0, 0, 2, 1, 31, lines.thin, 1);
  PSTableSetBorders(table, 0, 0, 0, 2, rows - 1, 31, lines.thin, 1);
  PSTableMergeCells(table, 1, 0, 0, 2, 0);
  Text(CellText(table, 1, 0, 0), title);
  Text(CellText(table, 1, 0, 1), "Číslo");
  Text(CellText(table, 1, 1, 1), "Typ tělesa");
  Text(CellText(table, 1, 2, 1), "Výkon [W]");
  for (int row = 0; row < rows; ++row) {
    Text(CellText(table, 0, 0, row), std::to_string(row + 1).c_str());
    Text(CellText(table, 0, 1, row), row % 2 ? "Deskové" : "Článkové");
    // The output grows by 7 a row: row 2 shows number 3 and 114,5.
    Text(CellText(table, 0, 2, row), (std::to_string(100 + row * 7) + ",5").c_str());
  }
}

void Filler(QIRTEXT body, int lines) {
  for (int i = 0; i < lines; ++i) {
    Text(body, ("Řádek výplně " + std::to_string(i + 1)).c_str());
    PSTextNewLine(body);
  }
}

// Three pages: the pangram, a table that goes on to page 2 with its header
// rows again, and a grouped heading that moves on to page 3 with its table.
QIRDOC ThreePages(const Lines& lines) {
  QIRDOC doc = PSCreateDocument();
  AddFrame(doc, lines);
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  Text(body, "Příliš žluťoučký kůň úpěl ďábelské ódy.");
  PSTextNewLine(body);
  // The 70 rows and the 47 filler lines together set where the pages break; changing either can
  // move the group off page 3.
  AddBodies(body, lines, 70, "Tabulka těles");
  Filler(body, 47);
  PSTextBeginGroup(body);
  PSTextSetStyle(body, QIR_STYLE_BOLD);
  Text(body, "Skupina konvektorů");
  PSTextClearStyle(body, QIR_STYLE_BOLD);
  PSTextNewLine(body);
  PSTextEndGroup(body);
  AddBodies(body, lines, 5, "Konvektory");
  return doc;
}

// A table for the geometry checks: 20 mm margins, padding 1 mm, outer rules
// 0.4 and inner 0.1, a merged cell, decimal-aligned numbers.
QIRDOC Geometry(const Lines& lines) {
  QIRDOC doc = PSCreateDocument();
  QIRPageInfo margins = {};
  margins.left = margins.top = margins.right = margins.bottom = 20;
  margins.mask = QIRPI_LEFT | QIRPI_TOP | QIRPI_RIGHT | QIRPI_BOTTOM;
  PSSetPageMargins(doc, &margins);
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  QIRShape shape{3, 4, 1, 0};
  QIRTABLE table = PSTextAddTable(body, 2, &shape);
  const char* cells[5][3] = {{"Typ", "Popis tělesa", "Výkon"},
                             {"A1", "Deskové těleso", "1,5"},
                             {"B22", "Koupelnové", "123,25"},
                             {"C", "Trubkové těleso", "12,125"},
                             {"Sloučená buňka", "", "7,0"}};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 3; ++column)
      if (*cells[row][column]) Text(CellText(table, row ? 0 : 1, column, row ? row - 1 : 0), cells[row][column]);
  PSTableMergeCells(table, 0, 0, 3, 1, 3);
  PSTableSetPadding(table, 1, 0, 0, 2, 0, 15, 1.0);
  PSTableSetPadding(table, 0, 0, 0, 2, 3, 15, 1.0);
  PSTableSetBorders(table, 1, 0, 0, 2, 0, 31, lines.thin, 1);
  PSTableSetBorders(table, 0, 0, 0, 2, 3, 31, lines.thin, 1);
  // The thick outer rules come after the thin ones and replace them on the sides named. The body
  // leaves out its top side, so the line under the header stays thin.
  PSTableSetBorders(table, 1, 0, 0, 2, 0, 15, lines.thick, 1);
  PSTableSetBorders(table, 0, 0, 0, 2, 3, 15 & ~QIR_SIDE_TOP, lines.thick, 1);
  PSTableSetAlignment(table, 0, 2, 0, 2, 3, QIR_ALIGN_START, QIR_ALIGN_START, 1);
  PSTextNewLine(body);
  return doc;
}

// A paragraph 80 mm wide for the line-break check.
QIRDOC Paragraph() {
  QIRDOC doc = PSCreateDocument();
  QIRPageInfo margins = {};
  margins.left = 20;
  // On A4 this leaves 210 - 20 - 110 = 80 mm for the text.
  margins.right = 110;
  margins.mask = QIRPI_LEFT | QIRPI_RIGHT;
  PSSetPageMargins(doc, &margins);
  Text(PSGetDocumentText(doc, 1, 0),
       "Otopná tělesa se navrhují podle tepelné ztráty místnosti a podle teploty vody v soustavě; jmenovitý výkon "
       "se přepočítá na skutečné teploty, připojení a umístění tělesa pod oknem nebo u stěny. Nejdelšíslovobezmezer"
       "kterénelzezalomitjinaknežuvnitřslova se láme uvnitř.");
  return doc;
}

}  // namespace qirdocs
