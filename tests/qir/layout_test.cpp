// Lines and table columns as the layout makes them, in-process: where a text
// breaks, where a tab lands, and when a table is too wide for its width.
// Widths are worked out from the metrics (Liberation Sans, 1/1000 em) at the
// default 3.5 mm: a digit 556, a space 278, so "12 345 678" is 17.514 mm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout.h"
#include "output.h"
#include "qirengine.h"
#include "qirexports.h"
#include "testdocs.h"

namespace {

using namespace qirdocs;

std::string Ansi(const std::wstring& text) {
  char buffer[1000];
  int size = WideCharToMultiByte(1250, 0, text.c_str(), -1, buffer, sizeof(buffer), nullptr, nullptr);
  return size > 0 ? std::string(buffer) : std::string("?");
}

struct Doc {
  QIRDOC doc = PSCreateDocument();
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  ~Doc() { PSDeleteDocument(doc); }
};

std::vector<qir::Unit> Flow(QIRTEXT text, double width) {
  qir::LayoutContext context;
  return qir::LayoutFlow(*qir::FindText(text), width, qir::BaseFont(), context);
}

std::vector<std::string> Lines(const std::vector<qir::Unit>& units) {
  std::vector<std::string> lines;
  for (const qir::Unit& unit : units) lines.push_back(Ansi(unit.line.plain));
  return lines;
}

TEST(QirLayout, LinesBreakAtSpacesAndNeverInsideANumber) {
  const struct {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      // "Cena 12 345" is 20.041 mm: the number goes on to the next line whole.
      {"Cena 12 345 678 Kč", 20.05, {"Cena", "12 345 678", "Kč"}},
      // A number wider than the line (18.487 mm) stands out of it.
      {"1 234 567,5", 8.8, {"1 234 567,5"}},
      // A word goes on whole when a line can hold it (17.896 mm) ...
      {"Typ Specifikace", 18.0, {"Typ", "Specifikace"}},
      // ... and breaks inside only when no line can ("Specifik" 12.254 mm).
      {"Specifikace", 12.3, {"Specifik", "ace"}},
      // Two numbers apart ("2 700 W," 14.007 mm): the space that parts them is a break.
      {"2 700 W, 1 231 W", 14.1, {"2 700 W,", "1 231 W"}},
  };
  for (const auto& c : cases) {
    Doc d;
    Text(d.body, c.text);
    EXPECT_EQ(c.lines, Lines(Flow(d.body, c.width))) << c.text;
  }
}

// The piece starts (mm) of each line.
std::vector<std::vector<double>> Starts(const std::vector<qir::Unit>& units) {
  std::vector<std::vector<double>> starts;
  for (const qir::Unit& unit : units) {
    starts.emplace_back();
    for (const qir::Piece& piece : unit.line.pieces) starts.back().push_back(piece.x);
  }
  return starts;
}

TEST(QirLayout, ATabGoesToTheNextStopPastTheText) {
  Doc d;
  // The heading's parts: 39.879 mm, then a space (0.973 mm) at least: 50;
  // "Skupina A" ends at 65.953: 70. A tab of 20 after the same text: 60.
  Text(d.body, "Provozní skupina číslo 5a");
  PSTextTab(d.body, 10, 1);
  Text(d.body, "Skupina A");
  PSTextTab(d.body, 10, 1);
  Text(d.body, "t");
  PSTextNewLine(d.body);
  Text(d.body, "Provozní skupina číslo 5a");
  PSTextTab(d.body, 20, 1);
  Text(d.body, "B");
  PSTextNewLine(d.body);
  // Short texts go to the position itself.
  Text(d.body, "Ab");
  PSTextTab(d.body, 10, 1);
  Text(d.body, "c");
  PSTextNewLine(d.body);
  PSTextTab(d.body, 20, 1);
  Text(d.body, "d");
  PSTextNewLine(d.body);
  const std::vector<std::vector<double>> expected = {{0, 50, 70}, {0, 60}, {0, 10}, {20}};
  const std::vector<std::vector<double>> starts = Starts(Flow(d.body, 250));
  ASSERT_EQ(expected.size(), starts.size());
  for (size_t line = 0; line < expected.size(); ++line) {
    ASSERT_EQ(expected[line].size(), starts[line].size()) << "line " << line;
    for (size_t i = 0; i < expected[line].size(); ++i) EXPECT_NEAR(expected[line][i], starts[line][i], 1e-6) << line;
  }

  // Where the text after a tab does not fit, the line breaks at the tab.
  Doc narrow;
  Text(narrow.body, "Provozní skupina číslo 5a");
  PSTextTab(narrow.body, 10, 1);
  Text(narrow.body, "Skupina A");
  const std::vector<qir::Unit> units = Flow(narrow.body, 60);
  EXPECT_EQ((std::vector<std::string>{"Provozní skupina číslo 5a", "Skupina A"}), Lines(units));
  EXPECT_EQ((std::vector<std::vector<double>>{{0}, {0}}), Starts(units));
}

enum class Shape { Flat, Nested };

// Three columns of "12 345 678" (52.542 mm together), or the same as a table
// nested in a one-column table.
QIRTABLE Numbers(QIRTEXT body, Shape shape) {
  QIRShape three{3, 1, 0, 0}, one{1, 1, 0, 0};
  QIRTABLE outer = PSTextAddTable(body, 2, shape == Shape::Nested ? &one : &three);
  QIRTABLE numbers =
      shape == Shape::Nested ? static_cast<QIRTABLE>(PSTableGetCell(outer, 0, 0, 0, QIR_CELL_TABLE, &three)) : outer;
  for (int column = 0; column < 3; ++column) Text(CellText(numbers, 0, column, 0), "12 345 678");
  return outer;
}

// A column that cannot hold its longest number makes the table too wide
// (error 49 when the page is formatted), nested or not; one that can keeps
// every number on one line.
TEST(QirLayout, AColumnHoldsItsLongestNumberElseTheTableIsTooWide) {
  const struct {
    Shape shape;
    double width;
    double needed;  // 0: fits
  } cases[] = {
      {Shape::Flat, 53.0, 0}, {Shape::Flat, 50.0, 52.542}, {Shape::Nested, 53.0, 0}, {Shape::Nested, 50.0, 52.542},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.shape) << " in " << c.width << " mm");
    Doc d;
    QIRTABLE table = Numbers(d.body, c.shape);
    qir::LayoutContext context;
    std::unique_ptr<qir::TableBox> box = qir::LayoutTable(*qir::FindTable(table), c.width, qir::BaseFont(), context);
    const qir::TableBox* wide = box->FirstTooWide();
    ASSERT_EQ(c.needed > 0, wide != nullptr);
    if (wide) {
      EXPECT_NEAR(c.needed, wide->needed, 1e-3);
      EXPECT_EQ(1, wide->number);  // the outer table: it cannot hold its nested one
      // The page reports it while it is formatted.
      QIRPageInfo margins = {};
      margins.left = 15;
      margins.right = 210 - 15 - c.width;
      margins.mask = QIRPI_LEFT | QIRPI_RIGHT;
      PSSetPageMargins(d.doc, &margins);
      const qir::Layout layout = qir::LayoutDocument(*qir::FindDocument(d.doc));
      ASSERT_EQ(1u, layout.errors[0].size());
      EXPECT_EQ(QIR_ERROR_TABLE_TOO_WIDE, layout.errors[0][0].code);
      EXPECT_EQ(wide->number, layout.errors[0][0].info.table);
      continue;
    }
    const qir::TableBox& numbers = c.shape == Shape::Nested ? *box->At(0, 0).nested : *box;
    for (const qir::CellBox& cell : numbers.cells) EXPECT_EQ(1u, cell.lines.size());
  }
}

TEST(QirLayout, TheRtfKeepsANumbersGroupsTogether) {
  Doc d;
  Text(d.body, "Cena 12 345 678 Kč, 5 ks");
  const std::string rtf = qir::RtfDocument(*qir::FindDocument(d.doc));
  EXPECT_NE(std::string::npos, rtf.find(" Cena 12\\~345\\~678 K\\'e8, 5 ks}")) << rtf;
}

// A table laid out once is taken again when another document holds the same
// table (the width trial, then the real fill): what the second document shows
// must be what a fresh layout of it shows, with its own rules and numbering,
// and a table that differs in anything its layout reads is laid out afresh.
struct Variant {
  const char* name;
  const char* cell = "Deskove teleso";
  double padding = 1.0;
  double left = 20;        // margin; 150 makes the table too wide
  bool tableBefore = false;
  double fontSize = 0;     // 0: the table keeps the document's font
};

QIRDOC Priced(const qirdocs::Lines& lines, const Variant& v) {
  QIRDOC doc = PSCreateDocument();
  QIRPageInfo margins = {};
  margins.left = v.left;
  margins.right = 20;
  margins.mask = QIRPI_LEFT | QIRPI_RIGHT;
  PSSetPageMargins(doc, &margins);
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  if (v.tableBefore) {
    QIRShape one{1, 1, 0, 0};
    Text(CellText(PSTextAddTable(body, 2, &one), 0, 0, 0), "Skupina 1");
    PSTextNewLine(body);
  }
  QIRShape shape{3, 3, 1, 0};
  QIRTABLE table = PSTextAddTable(body, 2, &shape);
  const char* cells[4][3] = {{"Typ", "Popis", "Cena"}, {"A1", v.cell, "1 234,50"}, {"B22", "Koupelnove", "123,25"},
                             {"C", "Trubkove teleso s dlouhym popisem", "12 345,125"}};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) Text(CellText(table, row ? 0 : 1, column, row ? row - 1 : 0), cells[row][column]);
  PSTableSetPadding(table, 0, 0, 0, 2, 2, 15, v.padding);
  PSTableSetBorders(table, 0, 0, 0, 2, 2, 31, lines.thin, 1);
  PSTableSetBorders(table, 1, 0, 0, 2, 0, 15, lines.thick, 1);
  PSTableSetAlignment(table, 0, 2, 0, 2, 2, QIR_ALIGN_END, QIR_ALIGN_START, 1);
  if (v.fontSize > 0) PSTableSetFont(table, nullptr, 0, v.fontSize, 0, 0);
  PSTextNewLine(body);
  return doc;
}

// Everything a back end takes from a layout, as text.
std::string Dump(const qir::Layout& layout) {
  std::string out;
  char line[300];
  for (size_t page = 0; page < layout.pages.size(); ++page) {
    for (const qir::DrawText& t : layout.pages[page].texts) {
      snprintf(line, sizeof line, "T %.6f %.6f %.4f %d %.6f [%.3f %.3f %.3f %.3f] %s\n", t.x, t.baseline, t.size, t.bold,
               t.width, t.clip.left, t.clip.top, t.clip.right, t.clip.bottom, Ansi(t.text).c_str());
      out += line;
    }
    for (const qir::DrawRule& r : layout.pages[page].rules) {
      snprintf(line, sizeof line, "R %.6f %.6f %.6f %.6f %.3f\n", r.x1, r.y1, r.x2, r.y2, r.width);
      out += line;
    }
    for (const std::wstring& plain : layout.pages[page].bodyLines) out += "L " + Ansi(plain) + "\n";
    for (const qir::LayoutError& e : layout.errors[page]) {
      snprintf(line, sizeof line, "E %d table %d column %d needed %d\n", e.code, e.info.table, e.info.column, e.info.needed);
      out += line;
    }
  }
  return out;
}

TEST(QirLayout, ATableLaidOutBeforeIsTakenAgainOnlyWhenItIsTheSame) {
  const Variant variants[] = {
      {"the same table"},
      {"a table before it", "Deskove teleso", 1.0, 20, true},
      {"too wide, a table before it", "Deskove teleso", 1.0, 150, true},
      {"another cell text", "Deskove teleso 22"},
      {"a cell text of the same length", "Deskove telesa"},
      {"less padding", "Deskove teleso", 0.5},
      {"a narrower page", "Deskove teleso", 1.0, 60},
      {"a smaller font", "Deskove teleso", 1.0, 20, false, 2.5},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    qir::ForgetLaidOutTables();
    Variant same = v;
    same.cell = "Deskove teleso", same.padding = 1.0, same.fontSize = 0;
    same.left = v.left == 60 ? 20 : v.left;
    // The first document's rules and handles go away before the second is laid out.
    std::string first;
    {
      qirdocs::Lines lines;
      QIRDOC trial = Priced(lines, same);
      first = Dump(qir::LayoutDocument(*qir::FindDocument(trial)));
      PSDeleteDocument(trial);
    }
    qirdocs::Lines lines;
    QIRDOC doc = Priced(lines, v);
    const std::string again = Dump(qir::LayoutDocument(*qir::FindDocument(doc)));
    qir::ForgetLaidOutTables();
    const std::string fresh = Dump(qir::LayoutDocument(*qir::FindDocument(doc)));
    EXPECT_EQ(fresh, again);
    if (v.left == 150) {
      EXPECT_NE(std::string::npos, fresh.find("table 2 column")) << fresh;
    }
    if (std::string(v.name) == "the same table") {
      EXPECT_EQ(first, again);
    } else if (!v.tableBefore) {
      EXPECT_NE(first, again);
    }
    PSDeleteDocument(doc);
  }
}

// The second layout of the same table shares the first one's cells.
TEST(QirLayout, TheSameTableIsNotLaidOutTwice) {
  qir::ForgetLaidOutTables();
  qirdocs::Lines lines;
  QIRDOC a = Priced(lines, Variant{"a"}), b = Priced(lines, Variant{"b"});
  const qir::Table* tableA = qir::FindDocument(a)->ExistingBody()->items[0].table.get();
  const qir::Table* tableB = qir::FindDocument(b)->ExistingBody()->items[0].table.get();
  qir::LayoutContext context;
  std::unique_ptr<qir::TableBox> first = qir::LayoutTable(*tableA, 200, qir::BaseFont(), context);
  std::unique_ptr<qir::TableBox> second = qir::LayoutTable(*tableB, 200, qir::BaseFont(), context);
  EXPECT_EQ(&first->At(0, 0), &second->At(0, 0));
  EXPECT_EQ(tableB, second->model);
  EXPECT_EQ(2, second->number);
  PSDeleteDocument(a);
  PSDeleteDocument(b);
}

}  // namespace
