// The engine's document model: documents own text objects, text objects hold
// a flow of items (runs, breaks, fields, anchors, tables), tables hold cells
// whose content is a text object or a nested table. Layout, pagination and
// the writers read this model; nothing here measures or draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qirapi.h"

namespace qir {

enum class Kind : uint8_t { Document = 1, Text = 2, Table = 3, Line = 4 };

class Document;

// Everything a handle can name. Creating one registers its handle; deleting
// it makes the handle stale (handle values are never reused).
class Object {
public:
  Object(Kind kind, Document* document);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Kind kind() const { return kind_; }
  void* handle() const { return handle_; }
  unsigned serial() const { return serial_; }  // per kind, for the trace
  Document* document() const { return document_; }
private:
  Kind kind_;
  void* handle_;
  unsigned serial_;
  Document* document_;
};

struct Font {
  std::wstring face;  // empty: inherited
  int charset = 0;
  double size = 0;  // em height in mm; 0 keeps the inherited size
  int mode = 0;
};

// The state a text object applies to what is added next.
struct TextState {
  Font font;
  int style = 0;     // QIRStyle bits
  int position = 0;  // 0 normal, 1 superscript, -1 subscript
  int option = QIR_OPTION_WRAP;
};

class Table;

enum class ItemKind { Run, NewLine, NewPage, Tab, Spacing, GroupBegin, GroupEnd, PageNumber, PageCount, Anchor, Table };

struct TextItem {
  ItemKind kind;
  TextState state;
  std::wstring text;         // Run
  double first = 0;          // Tab position; Spacing before
  double second = 0;         // Spacing after
  int number = 0;            // Tab mode; Spacing from-here; Anchor id
  int number2 = 0;           // Spacing onward
  std::unique_ptr<Table> table;  // Table
};

class Text : public Object {
public:
  explicit Text(Document* document) : Object(Kind::Text, document) {}
  TextState state;
  std::vector<TextItem> items;
  int openGroups = 0;
  TextItem& Add(ItemKind kind);
};

struct Cell {
  int horizontal = QIR_ALIGN_START;
  int vertical = QIR_ALIGN_START;
  int decimal = 0;
  double padding[4] = {0, 0, 0, 0};  // left, right, top, bottom
  std::unique_ptr<Text> text;
  std::unique_ptr<Table> table;
};

struct Merge {
  int firstColumn, firstRow, lastColumn, lastRow;  // table rows (header, body, footer in order)
};

struct ColumnWidth {
  int minMode = 0, maxMode = 0;  // 0: not set
  double minWidth = 0, maxWidth = 0;
};

// A range of one section, checked against the shape.
struct Range {
  int section, firstColumn, firstRow, lastColumn, lastRow;
};

class Table : public Object {
public:
  Table(Document* document, const QIRShape& shape);
  const QIRShape shape;
  int rows() const { return shape.headerRows + shape.bodyRows + shape.footerRows; }
  // Table row of a section's row; -1 when out of range.
  int TableRow(int section, int row) const;
  bool Valid(const Range& range) const;
  Cell& At(int column, int tableRow) { return cells_[tableRow * shape.columns + column]; }
  // Edges: horizontal edge e (0..rows) above table row e; vertical edge e (0..columns) left of column e.
  void* HorizontalEdge(int edge, int column) const { return horizontal_[edge * shape.columns + column]; }
  void* VerticalEdge(int tableRow, int edge) const { return vertical_[tableRow * (shape.columns + 1) + edge]; }
  void SetBorders(const Range& range, int sides, void* line);
  void MergeCells(const Range& range);
  const std::vector<Merge>& merges() const { return merges_; }
  std::vector<ColumnWidth> widths;
  Font font;
  int fontStyle = 0;
  int switchA = 0, switchB = 0;
  static bool ValidShape(const QIRShape* shape);
private:
  std::vector<Cell> cells_;
  std::vector<void*> horizontal_;
  std::vector<void*> vertical_;
  std::vector<Merge> merges_;
};

class Line : public Object {
public:
  Line(double width, int style, bool draws) : Object(Kind::Line, nullptr), width(width), style(style), draws(draws) {}
  const double width;  // mm
  const int style;
  const bool draws;  // the default line draws nothing
};

struct NumberFormat {
  int integerDigits = 0, decimals = 2;
  wchar_t decimalPoint = L',', groupSeparator = L' ', fractionSeparator = L' ';
  int c = 0, d = 0, e = 0;
};

struct ContentsEntry {
  int level;
  std::wstring text;
  int id, a, b, c;
};

struct PrinterState;  // printer.h
struct PreviewState;  // preview.h

// A page header or footer table and the pages it stands on.
struct Frame {
  int pages;
  std::unique_ptr<Table> table;
};

class Document : public Object {
public:
  Document();
  ~Document() override;
  QIRPageInfo page;  // every field valid; mask unused
  int resolution = 300;
  int headerDistanceMode = 1, footerDistanceMode = 1;
  int setupSwitch[3] = {0, 0, 0};
  bool formatted = false;  // formatted at least once: a new format reports stage 4
  int viewSwitch[2] = {0, 0};
  NumberFormat numbers;
  std::vector<ContentsEntry> contents;
  QIRDocErrorCallbackW errorCallback = nullptr;
  void* errorUser = nullptr;
  Text* Body();  // made once, handed out again
  const Text* ExistingBody() const { return body_.get(); }
  Table* AddFrame(std::vector<Frame>& frames, int pages, const QIRShape& shape);
  std::vector<Frame> headers, footers;
  std::unique_ptr<PrinterState> printer;  // null: no printer
  std::unique_ptr<PreviewState> preview;  // null: no preview window
private:
  std::unique_ptr<Text> body_;
};

}  // namespace qir
