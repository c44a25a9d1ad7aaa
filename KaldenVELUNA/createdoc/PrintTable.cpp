#include "PrintTable.h"

namespace {
enum { kHeader = 1, kBody = 0, kFooter = 2 };
}  // namespace

CPrintTable::CPrintTable(QIRTEXT text, const QIRShape& shape)
    : m_Table(PSTextAddTable(text, QIR_CELL_TABLE, &shape)), m_Shape(shape) {
  PSTableSetSwitchA(m_Table, 1);
}

void CPrintTable::Frame(double padding, bool everySection, bool headerOutline) {
  const int C = m_Shape.columns;
  const struct {
    int section, rows;
    bool outline, padded;
  } sections[] = {{kHeader, m_Shape.headerRows, headerOutline, everySection},
                  {kBody, m_Shape.bodyRows, true, true},
                  {kFooter, m_Shape.footerRows, true, everySection}};
  // An edge two sections share is drawn by both outlines; the rules between
  // the sections come last so that they win.
  for (const auto& s : sections) {
    if (s.rows <= 0) continue;
    PSTableSetBorders(m_Table, s.section, 0, 0, C - 1, s.rows - 1, QIR_SIDE_INNER, g_hLineDefault, 1);
    if (s.outline)
      PSTableSetBorders(m_Table, s.section, 0, 0, C - 1, s.rows - 1, QIR_SIDE_LEFT | QIR_SIDE_RIGHT | QIR_SIDE_TOP | QIR_SIDE_BOTTOM,
                        g_hLine04, 1);
    for (int c = 1; c < C; c++) PSTableSetBorders(m_Table, s.section, c, 0, c, s.rows - 1, QIR_SIDE_LEFT, g_hLine01, 1);
  }
  if (m_Shape.headerRows > 0) {
    const int R = m_Shape.headerRows;
    PSTableSetBorders(m_Table, kHeader, 0, R - 1, C - 1, R - 1, QIR_SIDE_BOTTOM, g_hLine01, 1);
  }
  if (m_Shape.footerRows > 0) {
    const int R = m_Shape.footerRows;
    PSTableSetBorders(m_Table, kFooter, 0, R - 1, C - 1, R - 1, QIR_SIDE_TOP, g_hLine01, 1);
  }
  for (const auto& s : sections)
    if (s.rows > 0 && s.padded) PSTableSetPadding(m_Table, s.section, 0, 0, C - 1, s.rows - 1, 3, padding);
}

void CPrintTable::CentreHeader() {
  PSTableSetAlignment(m_Table, kHeader, 0, 0, m_Shape.columns - 1, m_Shape.headerRows - 1, 1, 3, 0);
}

void CPrintTable::TotalsRow(int lastMerged) {
  const int B = m_Shape.bodyRows;
  if (B >= 2) PSTableSetBorders(m_Table, kBody, 0, B - 2, m_Shape.columns - 1, B - 2, QIR_SIDE_BOTTOM, g_hLine01, 1);
  PSTableMergeCells(m_Table, kBody, 0, B - 1, lastMerged, B - 1);
  PSTableSetCellAlignment(m_Table, kBody, 0, B - 1, 3, 3, 0);
}

void CPrintTable::AlignColumns(int first, int last, int lastRow, int horizontal, int decimal) {
  if (first >= 0) PSTableSetAlignment(m_Table, kBody, first, 0, last, lastRow, horizontal, 3, decimal);
}

void CPrintTable::Header(int column, const char* row0, const char* row1, const char* row2) {
  if (column < 0) return;
  const char* rows[3] = {row0, row1, row2};
  for (int r = 0; r < 3; r++)
    if (rows[r]) PDCellPrintf(m_Table, kHeader, column, r, rows[r]);
}

void CPrintTable::Headers(const HeaderCell* cells, int count) {
  for (int i = 0; i < count; i++) Header(cells[i].column, cells[i].rows[0], cells[i].rows[1], cells[i].rows[2]);
}
