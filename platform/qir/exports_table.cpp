// Tables (in the text, page headers and footers, nested in cells) and line
// objects.
#include "qirexports.h"

using namespace qir;

namespace {

// The gate for exports that change a range: an unknown handle or an invalid range answers 0 before
// change runs, so change need not check either. It takes no lock and writes no trace; its callers
// have done both.
template <class F> int OnRange(QIRTABLE handle, const Range& range, F change) {
  Table* table = FindTable(handle);
  if (!table || !table->Valid(range)) return 0;
  return change(*table) ? 1 : 0;
}

// Every cell of a checked range.
template <class F> void EachCell(Table& table, const Range& range, F change) {
  // Rows of a range count within their section, and TableRow turns them into rows of the whole
  // table. Nothing is checked here, so the range must have passed Valid. Both ends are included:
  // columns 1 to 2 and rows 0 to 1 give four cells, visited row by row.
  const int first = table.TableRow(range.section, range.firstRow), last = table.TableRow(range.section, range.lastRow);
  for (int row = first; row <= last; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) change(table.At(column, row));
}

// Serves both directions and relies on the alignment constants being consecutive, with
// QIR_ALIGN_CENTRE the lowest and QIR_ALIGN_END the highest.
bool KnownAlignment(int value) { return value >= QIR_ALIGN_CENTRE && value <= QIR_ALIGN_END; }

bool SetAlignment(Table& table, const Range& range, int horizontal, int vertical, int decimal) {
  // Both values are checked before the first cell is touched, so a refused call changes no cell.
  if (!KnownAlignment(horizontal) || !KnownAlignment(vertical)) return false;
  EachCell(table, range, [&](Cell& cell) {
    cell.horizontal = horizontal;
    cell.vertical = vertical;
    cell.decimal = decimal;
  });
  return true;
}

QIRTABLE CreateFrame(const char* name, bool header, QIRDOC handle, int pages, int kind, const QIRShape* shape) {
  Engine::Lock lock;
  Call call(name);
  call << handle << pages << kind << shape;
  Document* document = FindDocument(handle);
  // Headers and footers are made as tables only, so another kind is refused. *shape is read
  // further down only once all of this holds.
  bool valid = document && pages >= 1 && pages <= QIR_PAGES_ALL && kind == QIR_CELL_TABLE && Table::ValidShape(shape);
  if (!valid) return call.Result<QIRTABLE>(nullptr);
  return call.Result(Try<QIRTABLE>(nullptr, [&] {
    return HandleOf<QIRTABLE>(document->AddFrame(header ? document->headers : document->footers, pages, *shape));
  }));
}

int SetDistance(const char* name, bool header, QIRDOC handle, double distance, int mode) {
  Engine::Lock lock;
  Call call(name);
  call << handle << distance << mode;
  Document* document = FindDocument(handle);
  // These are the fields and limits of the distance bits in PSSetPageMargins, so the later call
  // wins. The negated range refuses a NaN too.
  if (!document || !(distance >= 0 && distance < 10000) || mode != 1) return call.Result(0);
  (header ? document->page.headerDistance : document->page.footerDistance) = distance;
  return call.Result(1);
}

// which is a pointer to a member of Table, so one body serves both table switches; on is stored as
// given.
int SetSwitch(const char* name, QIRTABLE handle, int on, int Table::*which) {
  Engine::Lock lock;
  Call call(name);
  call << handle << on;
  Table* table = FindTable(handle);
  if (!table) return call.Result(0);
  table->*which = on;
  return call.Result(1);
}

bool KnownWidthMode(int mode, bool minimum) {
  // A fixed width is accepted at both ends, a content width only as the minimum and a share only
  // as the maximum.
  return mode == QIR_WIDTH_FIXED || mode == (minimum ? QIR_WIDTH_CONTENT : QIR_WIDTH_SHARE);
}

// The cell's content, made on the first request; the other kind is refused.
Object* CellContent(Table& table, Cell& cell, int kind, const QIRShape* shape) {
  // The first successful request settles what a cell holds. Asking again for the same kind gives
  // the same object; asking for text where a table stands, or the reverse, gives null and leaves
  // the cell as it is.
  if (kind == QIR_CELL_TEXT) {
    if (cell.table) return nullptr;
    if (!cell.text) cell.text = std::make_unique<Text>(table.document());
    return cell.text.get();
  }
  if (kind != QIR_CELL_TABLE || cell.text) return nullptr;
  if (!cell.table) {
    // The shape counts only when the nested table is made. Later requests return the existing
    // table without reading it, even if it differs.
    if (!Table::ValidShape(shape)) return nullptr;
    cell.table = std::make_unique<Table>(table.document(), *shape);
  }
  return cell.table.get();
}

}  // namespace

extern "C" {

QIRTABLE QIRAPI PSCreateHeaderTable(QIRDOC handle, int pages, int kind, const QIRShape* shape) {
  return CreateFrame("PSCreateHeaderTable", true, handle, pages, kind, shape);
}

QIRTABLE QIRAPI PSCreateFooterTable(QIRDOC handle, int pages, int kind, const QIRShape* shape) {
  return CreateFrame("PSCreateFooterTable", false, handle, pages, kind, shape);
}

int QIRAPI PSSetHeaderDistance(QIRDOC handle, double distance, int mode) {
  return SetDistance("PSSetHeaderDistance", true, handle, distance, mode);
}

int QIRAPI PSSetFooterDistance(QIRDOC handle, double distance, int mode) {
  return SetDistance("PSSetFooterDistance", false, handle, distance, mode);
}

void* QIRAPI PSTableGetCell(QIRTABLE handle, int section, int column, int row, int kind, const QIRShape* shape) {
  Engine::Lock lock;
  Call call("PSTableGetCell");
  call << handle << section << column << row << kind << shape;
  Table* table = FindTable(handle);
  // A missing table becomes -1, so tableRow can be computed before the handle is tested. The row
  // counts within its section, while the column is compared with the whole table's columns; both
  // must hold before At is called.
  const int tableRow = table ? table->TableRow(section, row) : -1;
  if (!table || tableRow < 0 || column < 0 || column >= table->shape.columns) return call.Result<void*>(nullptr);
  return call.Result(Try<void*>(nullptr, [&]() -> void* {
    // The result is a text or a table handle depending on kind, hence the untyped pointer; the
    // caller must use it as the kind it asked for.
    Object* content = CellContent(*table, table->At(column, tableRow), kind, shape);
    return content ? content->handle() : nullptr;
  }));
}

int QIRAPI PSTableMergeCells(QIRTABLE handle, int section, int firstColumn, int firstRow, int lastColumn,
                             int lastRow) {
  Engine::Lock lock;
  Call call("PSTableMergeCells");
  call << handle << section << firstColumn << firstRow << lastColumn << lastRow;
  const Range range{section, firstColumn, firstRow, lastColumn, lastRow};
  // The comma drops whatever MergeCells gives and answers true, so a valid handle and range count
  // as success once it returns.
  return call.Result(Try(0, [&] { return OnRange(handle, range, [&](Table& t) { return t.MergeCells(range), true; }); }));
}

// The last call wins on every edge it names; set 0 removes the line.
int QIRAPI PSTableSetBorders(QIRTABLE handle, int section, int firstColumn, int firstRow, int lastColumn, int lastRow,
                             int sides, QIRLINE line, int set) {
  Engine::Lock lock;
  Call call("PSTableSetBorders");
  call << handle << section << firstColumn << firstRow << lastColumn << lastRow << sides << line << set;
  const Range range{section, firstColumn, firstRow, lastColumn, lastRow};
  // The line is looked up only when one is to be set. With set 0 the argument is ignored, so it
  // may be null.
  if (set && !FindLine(line)) return call.Result(0);
  return call.Result(OnRange(handle, range, [&](Table& t) {
    return t.SetBorders(range, sides, set ? static_cast<void*>(line) : nullptr), true;
  }));
}

int QIRAPI PSTableSetCellAlignment(QIRTABLE handle, int section, int column, int row, int horizontal, int vertical,
                                   int decimal) {
  Engine::Lock lock;
  Call call("PSTableSetCellAlignment");
  call << handle << section << column << row << horizontal << vertical << decimal;
  // A range whose first and last cell coincide, so a single cell goes through the same checks as
  // PSTableSetAlignment.
  const Range range{section, column, row, column, row};
  return call.Result(OnRange(handle, range, [&](Table& t) { return SetAlignment(t, range, horizontal, vertical, decimal); }));
}

int QIRAPI PSTableSetAlignment(QIRTABLE handle, int section, int firstColumn, int firstRow, int lastColumn, int lastRow,
                               int horizontal, int vertical, int decimal) {
  Engine::Lock lock;
  Call call("PSTableSetAlignment");
  call << handle << section << firstColumn << firstRow << lastColumn << lastRow << horizontal << vertical << decimal;
  const Range range{section, firstColumn, firstRow, lastColumn, lastRow};
  return call.Result(OnRange(handle, range, [&](Table& t) { return SetAlignment(t, range, horizontal, vertical, decimal); }));
}

int QIRAPI PSTableSetPadding(QIRTABLE handle, int section, int firstColumn, int firstRow, int lastColumn, int lastRow,
                             int sides, double size) {
  Engine::Lock lock;
  Call call("PSTableSetPadding");
  call << handle << section << firstColumn << firstRow << lastColumn << lastRow << sides << size;
  const Range range{section, firstColumn, firstRow, lastColumn, lastRow};
  if (!(size >= 0 && size < 1000)) return call.Result(0);
  return call.Result(OnRange(handle, range, [&](Table& t) {
    EachCell(t, range, [&](Cell& cell) {
      // Bit n of sides selects padding[n]: sides 5 sets padding[0] and padding[2] and leaves the
      // other two. Higher bits are ignored, and sides 0 changes nothing yet answers 1.
      for (int side = 0; side < 4; ++side)
        if (sides & (1 << side)) cell.padding[side] = size;
    });
    return true;
  }));
}

int QIRAPI PSTableSetColumnWidth(QIRTABLE handle, int column, int minMode, double minWidth, int maxMode,
                                 double maxWidth) {
  Engine::Lock lock;
  Call call("PSTableSetColumnWidth");
  call << handle << column << minMode << minWidth << maxMode << maxWidth;
  Table* table = FindTable(handle);
  // The order matters: table is tested before its shape is read, and column is bounded before it
  // indexes widths below.
  bool valid = table && column >= 0 && column < table->shape.columns && KnownWidthMode(minMode, true) &&
               KnownWidthMode(maxMode, false) && minWidth >= 0 && minWidth < 10000 && maxWidth >= 0 && maxWidth < 10000;
  if (!valid) return call.Result(0);
  // The record takes both modes first and then both widths, unlike the argument list, where each
  // mode is followed by its width.
  table->widths[column] = ColumnWidth{minMode, maxMode, minWidth, maxWidth};
  return call.Result(1);
}

int QIRAPI PSTableSetSwitchA(QIRTABLE handle, int on) { return SetSwitch("PSTableSetSwitchA", handle, on, &Table::switchA); }

int QIRAPI PSTableSetSwitchB(QIRTABLE handle, int on) { return SetSwitch("PSTableSetSwitchB", handle, on, &Table::switchB); }

int QIRAPI PSTableSetFont(QIRTABLE handle, const wchar_t* face, int charset, double size, int style, int mode) {
  Engine::Lock lock;
  Call call("PSTableSetFont");
  call << handle << face << charset << size << style << mode;
  Table* table = FindTable(handle);
  if (!table || !(size >= 0 && size < 1000)) return call.Result(0);
  return call.Result(Try(0, [&] {
    // A null face is stored as an empty name, because a wstring cannot be built from a null
    // pointer. The style is kept beside the font, not in it.
    table->font = Font{face ? face : L"", charset, size, mode};
    table->fontStyle = style;
    return 1;
  }));
}

QIRLINE QIRAPI PSCreateLine() {
  Engine::Lock lock;
  Call call("PSCreateLine");
  // Passes width 0 and false, where PSCreateLineWidth passes true with a width above 0 and below
  // 100. A width of 0 therefore comes only from this export.
  return call.Result(Try<QIRLINE>(nullptr, [] { return HandleOf<QIRLINE>(Engine::Get().NewLine(0.0, 0, false)); }));
}

QIRLINE QIRAPI PSCreateLineWidth(double width, int style) {
  Engine::Lock lock;
  Call call("PSCreateLineWidth");
  call << width << style;
  if (!(width > 0 && width < 100)) return call.Result<QIRLINE>(nullptr);
  return call.Result(Try<QIRLINE>(nullptr, [&] { return HandleOf<QIRLINE>(Engine::Get().NewLine(width, style, true)); }));
}

int QIRAPI PSDeleteLine(QIRLINE handle) {
  Engine::Lock lock;
  Call call("PSDeleteLine");
  call << handle;
  Line* line = FindLine(handle);
  // A handle that FindLine does not know answers 0 without reaching DeleteLine.
  return call.Result(line && Engine::Get().DeleteLine(line) ? 1 : 0);
}

}  // extern "C"
