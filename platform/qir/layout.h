// Layout of text objects into lines and of tables into columns and rows,
// from the model and the metrics only. Pagination (paginate.cpp) places the
// results on pages and draws them into the display lists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "displaylist.h"
#include "qirmodel.h"

namespace qir {

// The font a text inherits from its table or the document.
struct BaseFont {
  std::wstring face = L"Arial";
  double size = 3.5;  // mm
  int style = 0;
};

enum class Field { None, PageNumber, PageCount };

// One run of one style on a line; fields get their text when drawn.
struct Piece {
  double x, dy, size, width;
  Face face;
  bool bold, underline;
  Field field;
  std::wstring text;
};

struct LineBox {
  double height = 0, ascent = 0, width = 0;
  std::vector<Piece> pieces;
  std::vector<int> anchors;
  std::wstring plain;  // TAB for tabs; fields are resolved when drawn
};

struct TableBox;

// What the body flow is made of; pagination never splits a unit.
struct Unit {
  enum Kind { Line, Row, NewPage } kind = Line;
  double before = 0, after = 0;
  LineBox line;
  std::shared_ptr<const TableBox> table;
  int row = 0;
  bool groupStart = false, groupEnd = false;
  double height() const;
};

struct CellBox {
  bool covered = false;  // inside a merge, not its first cell
  int columns = 1, rows = 1;
  std::vector<LineBox> lines;
  std::unique_ptr<TableBox> nested;
  double contentHeight = 0;
};

struct TableBox {
  const Table* model = nullptr;
  int number = 0;                // 1-based in the document
  std::vector<double> x;         // column edges from the table's left, columns + 1
  std::vector<double> rowHeight; // every table row
  // Row-major; shared with the same table's layout in another document.
  class Cells {
  public:
    std::vector<CellBox>& Make(size_t count) {
      shared_ = std::make_shared<std::vector<CellBox>>(count);
      return *shared_;
    }
    std::vector<CellBox>::const_iterator begin() const { return All().begin(); }
    std::vector<CellBox>::const_iterator end() const { return All().end(); }
    size_t size() const { return All().size(); }
    const CellBox& operator[](size_t i) const { return (*shared_)[i]; }
  private:
    const std::vector<CellBox>& All() const {
      static const std::vector<CellBox> none;
      return shared_ ? *shared_ : none;
    }
    std::shared_ptr<std::vector<CellBox>> shared_;
  } cells;
  bool tooWide = false;
  double needed = 0, available = 0;
  int tooWideColumn = -1;
  std::vector<double> decimalX;  // per column: where whole parts end (-1: none)
  double width() const { return x.back(); }
  double Height(int first, int last) const;
  // This table when it is too wide, else the first too-wide table nested in
  // its cells; null when everything fits.
  const TableBox* FirstTooWide() const;
  const CellBox& At(int column, int row) const { return cells[row * model->shape.columns + column]; }
};

// The body's tables laid out by one layout call, by model: a later pass of
// the same call (laid out again for the page count's digits) takes a table
// again when its width, font, number and, with page fields in it, the
// digits are the same. The model cannot change within one call.
struct TableCache {
  struct Entry {
    double width;
    BaseFont font;
    int digits;        // 0: no page fields in the table
    int first, count;  // table numbers: the one before it, and how many it takes
    std::shared_ptr<const TableBox> box;
  };
  std::map<const Table*, Entry> entries;
};

// Counters and field values shared by one layout pass.
struct LayoutContext {
  int tables = 0;
  int pageCount = 1;
  TableCache* cache = nullptr;  // null: every table is laid out afresh
};

// A space between two digits groups a number's digits: no line breaks there.
bool GroupSpace(const std::wstring& text, size_t at);
// Where a tab to `position` from x lands: the position, or when the text is
// already there, the next multiple of it at least a space further on.
double TabStop(double x, double position, double spaceWidth);

// Page number or page count fields anywhere in the text or table.
bool HasFields(const Text& text);
bool HasFields(const Table& table);

// Forgets the tables laid out before (none of them is used again).
void ForgetLaidOutTables();

std::vector<Unit> LayoutFlow(const Text& text, double width, const BaseFont& base, LayoutContext& context);
std::unique_ptr<TableBox> LayoutTable(const Table& table, double width, const BaseFont& base, LayoutContext& context);

// Drawing into a page's display list at (x, y), the top left corner.
struct DrawContext {
  PageList* page;
  int pageNumber, pageCount;
};
void DrawLine(const LineBox& line, double x, double y, const Box& clip, const DrawContext& context);
std::wstring PlainLine(const LineBox& line, const DrawContext& context);
// Rows first..last of a table (and their edges), top at y.
void DrawRows(const TableBox& table, int first, int last, double x, double y, const DrawContext& context);
// A table row's cells joined by TAB (nested tables flattened).
std::wstring PlainRow(const TableBox& table, int row, const DrawContext& context);

}  // namespace qir
