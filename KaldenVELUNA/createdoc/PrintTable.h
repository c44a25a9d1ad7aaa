// The one way the report's tables are built: a table added to a text, its
// rules, alignment, header and cells.
#pragma once

#include "PrintDocument.h"
#include "PrintMarkup.h"

// Every call that names a column skips an absent one (-1), so a table whose
// columns follow the report choices numbers them once and writes on.
class CPrintTable {
public:
  // One header cell: its column and the texts of its rows (null: empty).
  struct HeaderCell {
    int column;
    const char* rows[3];
  };

  CPrintTable(QIRTEXT text, const QIRShape& shape);
  QIRTABLE Handle() const { return m_Table; }

  // Inner edges in the default line, each section's outline in line 0.4
  // (the header's only with headerOutline), column rules and the edges
  // between sections in line 0.1; left and right padding of the body, or
  // of every section with everySection.
  void Frame(double padding, bool everySection, bool headerOutline = true);
  // The header rows centred.
  void CentreHeader();
  // The last body row as the totals: a rule above it, columns 0 to
  // lastMerged merged into its right-aligned label. After the columns'
  // alignment, which it overrides for the label.
  void TotalsRow(int lastMerged);
  // Body rows 0 to lastRow of columns first to last.
  void AlignColumns(int first, int last, int lastRow, int horizontal, int decimal = 0);
  void Align(int column, int lastRow, int horizontal, int decimal = 0) {
    AlignColumns(column, column, lastRow, horizontal, decimal);
  }

  void Header(int column, const char* row0, const char* row1 = nullptr, const char* row2 = nullptr);
  void Headers(const HeaderCell* cells, int count);
  void Text(int column, int row, const char* value) { Format(column, row, "%s", value); }
  void Number(int column, int row, int value) { Format(column, row, "%d", value); }
  template <class... A>
  void Format(int column, int row, const char* format, A... args) {
    if (column >= 0) PDCellPrintf(m_Table, 0, column, row, format, args...);
  }

private:
  QIRTABLE m_Table;
  QIRShape m_Shape;
};
