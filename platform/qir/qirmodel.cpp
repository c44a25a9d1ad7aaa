/*
 * Creates the objects behind the handles and keeps tables and page frames consistent while they
 * are edited. A table stores header, body and footer as one run of table rows; TableRow maps a
 * section's row into it, and the cells, edges and merges are indexed that way. SetBorders and
 * MergeCells do not check their range, so Valid has to accept it first.
 */
#include "qirmodel.h"

#include "preview.h"
#include "printer.h"
#include "qirengine.h"

namespace qir {

Object::Object(Kind kind, Document* document) : kind_(kind), document_(document) {
  // Runs before the derived constructor, so the registry may store the pointer here but not use
  // the object as its derived type yet.
  handle_ = Engine::Get().Register(this, &serial_);
}

Object::~Object() { Engine::Get().Unregister(handle_); }

TextItem& Text::Add(ItemKind kind) {
  // The item gets a copy of the current state, so later state changes leave it alone. The returned
  // reference holds only until the next Add, which may move the items.
  items.push_back(TextItem{kind, state});
  return items.back();
}

bool Table::ValidShape(const QIRShape* shape) {
  if (!shape) return false;
  const int limit = 100000;
  bool counts = shape->bodyRows >= 0 && shape->headerRows >= 0 && shape->footerRows >= 0;
  // Each count is limited before the sum is formed, so the sum stays within 300000 and cannot
  // overflow.
  return counts && shape->columns >= 1 && shape->columns <= 1000 && shape->bodyRows <= limit &&
         shape->headerRows <= limit && shape->footerRows <= limit &&
         shape->bodyRows + shape->headerRows + shape->footerRows >= 1;
}

// There is one more edge than rows or columns: 2 columns and 3 rows give 6 cells, 8 horizontal and
// 9 vertical edge pieces.
Table::Table(Document* document, const QIRShape& shape)
    : Object(Kind::Table, document), shape(shape), widths(shape.columns),
      cells_(static_cast<size_t>(rows()) * shape.columns),
      horizontal_(static_cast<size_t>(rows() + 1) * shape.columns, nullptr),
      vertical_(static_cast<size_t>(rows()) * (shape.columns + 1), nullptr) {}

int Table::TableRow(int section, int row) const {
  switch (section) {
    case QIR_SECTION_HEADER: return row >= 0 && row < shape.headerRows ? row : -1;
    // With 1 header row and 3 body rows, body row 0 is table row 1 and footer row 0 is table row
    // 4.
    case QIR_SECTION_BODY: return row >= 0 && row < shape.bodyRows ? shape.headerRows + row : -1;
    case QIR_SECTION_FOOTER:
      return row >= 0 && row < shape.footerRows ? shape.headerRows + shape.bodyRows + row : -1;
    default: return -1;
  }
}

bool Table::Valid(const Range& r) const {
  return r.firstColumn >= 0 && r.firstColumn <= r.lastColumn && r.lastColumn < shape.columns &&
         r.firstRow <= r.lastRow && TableRow(r.section, r.firstRow) >= 0 && TableRow(r.section, r.lastRow) >= 0;
}

// Outer edges take their side's bit; every edge inside the range takes the inner bit.
void Table::SetBorders(const Range& range, int sides, void* line) {
  // Table rows 1 to 2 touch horizontal edges 1, 2 and 3, which take the top, inner and bottom
  // bits. Neighbouring cells share one slot per edge, so the last call wins.
  const int top = TableRow(range.section, range.firstRow), bottom = TableRow(range.section, range.lastRow);
  for (int edge = top; edge <= bottom + 1; ++edge) {
    int bit = edge == top ? QIR_SIDE_TOP : edge == bottom + 1 ? QIR_SIDE_BOTTOM : QIR_SIDE_INNER;
    if (!(sides & bit)) continue;
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
      horizontal_[edge * shape.columns + column] = line;
  }
  for (int edge = range.firstColumn; edge <= range.lastColumn + 1; ++edge) {
    int bit = edge == range.firstColumn ? QIR_SIDE_LEFT : edge == range.lastColumn + 1 ? QIR_SIDE_RIGHT : QIR_SIDE_INNER;
    if (!(sides & bit)) continue;
    for (int row = top; row <= bottom; ++row) vertical_[row * (shape.columns + 1) + edge] = line;
  }
}

// A new merge replaces every earlier one it overlaps.
void Table::MergeCells(const Range& range) {
  Merge merge{range.firstColumn, TableRow(range.section, range.firstRow), range.lastColumn,
              TableRow(range.section, range.lastRow)};
  std::vector<Merge> kept;
  for (const Merge& m : merges_) {
    bool apart = m.lastColumn < merge.firstColumn || m.firstColumn > merge.lastColumn || m.lastRow < merge.firstRow ||
                 m.firstRow > merge.lastRow;
    if (apart) kept.push_back(m);
  }
  // Merges therefore never overlap, and a cell belongs to one at most; the RTF writer's lookup
  // stops at the first match.
  kept.push_back(merge);
  merges_.swap(kept);
}

Document::Document() : Object(Kind::Document, this), page() {
  // A4 portrait until a printer or a page format says otherwise.
  page.width = 210.0;
  page.height = 297.0;
  page.left = page.top = page.right = page.bottom = 15.0;
  page.headerDistance = page.footerDistance = 5.0;
}

// Members go first (their handles become stale) while the document's own
// handle is still registered.
Document::~Document() {
  preview.reset();
  headers.clear();
  footers.clear();
  body_.reset();
}

Text* Document::Body() {
  if (!body_) body_ = std::make_unique<Text>(this);
  return body_.get();
}

// The new table takes its pages from older ones; one left without pages goes.
Table* Document::AddFrame(std::vector<Frame>& frames, int pages, const QIRShape& shape) {
  std::vector<Frame> kept;
  for (Frame& frame : frames) {
    // A page bit belongs to one frame only: a frame with pages 3 keeps 2 when the new one takes 1.
    frame.pages &= ~pages;
    if (frame.pages) kept.push_back(std::move(frame));
  }
  kept.push_back(Frame{pages, std::make_unique<Table>(this, shape)});
  frames.swap(kept);
  // The pointer survives later calls that keep this frame, since only the owning pointer moves.
  return frames.back().table.get();
}

}  // namespace qir
