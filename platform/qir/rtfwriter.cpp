// RTF for word processors: code page 1250 (font 0 Arial with charset 238,
// font 1 Symbol), the page's paper and margins, the page header and footer
// with page and page-count fields, the body's paragraphs, and its tables as
// real RTF tables with the layout's column edges, the borders, merges,
// alignment and repeated header rows. Lines inside a cell are joined by a
// space so the word processor breaks them again; nested tables are
// flattened into their cell.
#include <windows.h>
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <string>

#include "layout.h"
#include "output.h"
#include "qirengine.h"

namespace qir {
namespace {

// A twip is 1/1440 inch: 25.4 mm gives 1440, and 210 mm gives 11906.
int Twips(double mm) { return static_cast<int>(lround(mm * 1440 / 25.4)); }
// RTF font sizes and shifts are in half points: 25.4 mm gives 144. The minimum of 1 keeps tiny
// text from getting size 0.
int HalfPoints(double mm) { return std::max(1, static_cast<int>(lround(mm * 72 / 25.4 * 2))); }

// Characters of code page 1250 as \'xx, others as \u with "?" for readers
// without Unicode; the spaces that group a number's digits do not break.
std::string Escaped(const std::wstring& text, bool symbol) {
  std::string out;
  char hex[16];
  for (size_t at = 0; at < text.size(); ++at) {
    unsigned code = static_cast<uint16_t>(text[at]);
    // Brings the private-use form down to the plain code, so 0xF061 is written as the letter a in
    // the Symbol font.
    if (symbol && code >= 0xF020 && code <= 0xF07E) code -= 0xF000;
    if (!symbol && GroupSpace(text, at)) {
      out += "\\~";
    } else if (code == '\\' || code == '{' || code == '}') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code == '\t') {
      // The space ends the control word and is not part of the text.
      out += "\\tab ";
    } else if (code >= 0x20 && code < 0x80) {
      out += static_cast<char>(code);
    } else {
      char byte = 0;
      BOOL lost = FALSE;
      wchar_t wide = static_cast<wchar_t>(code);
      // Without the no-best-fit flag and the check of lost, a character missing from the code page
      // would turn into a similar one or a default. Here "č" becomes \'e8.
      if (!symbol && WideCharToMultiByte(1250, WC_NO_BEST_FIT_CHARS, &wide, 1, &byte, 1, nullptr, &lost) == 1 && !lost) {
        snprintf(hex, sizeof(hex), "\\'%02x", static_cast<unsigned char>(byte));
      } else {
        snprintf(hex, sizeof(hex), "\\u%d\\'3f", static_cast<int16_t>(code));
      }
      out += hex;
    }
  }
  return out;
}

std::string FieldCode(const char* instruction, const std::string& shown) {
  return std::string("{\\field{\\*\\fldinst ") + instruction + "}{\\fldrslt " + shown + "}}";
}

// Joins a line's pieces, each in its own group so its format ends with it. Where tabs is given, it
// collects the tab stops that the gaps need.
std::string Pieces(const LineBox& line, double left, std::string* tabs) {
  std::string out;
  double end = 0;
  bool first = true;
  for (const Piece& piece : line.pieces) {
    // Pieces that touch within 0.5 mm simply follow on. A piece at 50 mm after one that ends at 20
    // mm gets a tab and, for left 0, the stop \tx2835. The first piece gets none, whatever its
    // position.
    if (!first && piece.x > end + 0.5) {
      if (tabs) *tabs += "\\tx" + std::to_string(Twips(left + piece.x));
      out += "\\tab ";
    }
    first = false;
    end = piece.x + piece.width;
    std::string format = piece.face == Face::Symbol ? "\\f1" : "\\f0";
    format += "\\fs" + std::to_string(HalfPoints(piece.size));
    if (piece.bold) format += "\\b";
    if (piece.underline) format += "\\ul";
    // A negative dy raises the text and a positive one lowers it; the small tolerance keeps
    // rounding noise from producing a shift.
    if (piece.dy < -1e-6) format += "\\up" + std::to_string(HalfPoints(-piece.dy));
    if (piece.dy > 1e-6) format += "\\dn" + std::to_string(HalfPoints(piece.dy));
    std::string text = Escaped(piece.text, piece.face == Face::Symbol);
    // The number from the layout is dropped for a field, and "1" is shown until the word processor
    // works the field out.
    if (piece.field == Field::PageNumber) text = FieldCode("PAGE", "1");
    if (piece.field == Field::PageCount) text = FieldCode("NUMPAGES", "1");
    out += "{" + format + " " + text + "}";
  }
  return out;
}

const Merge* MergeAt(const Table& table, int column, int row) {
  for (const Merge& m : table.merges())
    if (column >= m.firstColumn && column <= m.lastColumn && row >= m.firstRow && row <= m.lastRow) return &m;
  return nullptr;
}

std::string Border(const char* side, const void* handle) {
  const Line* line = FindLine(handle);
  if (!line || !line->draws) return "";
  // The width is held between 1 and 75 twips: 0.5 mm gives 28, while 2 mm would be 113 and is cut
  // to 75.
  return std::string("\\clbrdr") + side + "\\brdrs\\brdrw" + std::to_string(std::min(75, std::max(1, Twips(line->width))));
}

// Declared early because the two functions call each other, once per level of nesting.
std::string CellText(const TableBox& table, int column, int row);

std::string NestedText(const TableBox& table) {
  std::string out;
  for (size_t row = 0; row < table.rowHeight.size(); ++row)
    for (int column = 0; column < table.model->shape.columns; ++column) {
      if (table.At(column, static_cast<int>(row)).covered) continue;
      // Rows are not told apart: a nested table of 2 by 2 filled cells gives four texts with three
      // tabs between them. Empty cells at the start add no tab.
      if (!out.empty()) out += "\\tab ";
      out += CellText(table, column, static_cast<int>(row));
    }
  return out;
}

std::string CellText(const TableBox& table, int column, int row) {
  const CellBox& cell = table.At(column, row);
  if (cell.nested) return NestedText(*cell.nested);
  std::string out;
  // No tab stops are collected here, so a gap inside a cell uses the reader's default stops.
  for (size_t i = 0; i < cell.lines.size(); ++i) out += (i ? " " : "") + Pieces(cell.lines[i], 0, nullptr);
  return out;
}

// One table row: cell definitions (edges from the table's left plus the
// left margin of the body), then the cells' paragraphs.
std::string Row(const TableBox& table, int row) {
  const Table& model = *table.model;
  const int columns = model.shape.columns;
  std::string define = "\\trowd\\trgaph0\\trleft0";
  if (model.switchA && row < model.shape.headerRows) define += "\\trhdr";
  define += "\\trkeep";
  std::string cells;
  // Moves on by whole merges, so a horizontal merge becomes one wide cell. A merge of columns 0 to
  // 1 in a table of three columns leaves two cells per row.
  for (int column = 0; column < columns;) {
    const Merge* merge = MergeAt(model, column, row);
    const int first = merge ? merge->firstColumn : column, last = merge ? merge->lastColumn : column;
    // Alignment comes from the merge's top left cell. The cast is needed only because At is not
    // const; nothing is changed through it.
    const Cell& cell = const_cast<Table&>(model).At(first, merge ? merge->firstRow : row);
    // A vertical merge keeps a cell in every row it covers: the first row opens it and the later
    // ones continue it.
    if (merge && merge->lastRow > merge->firstRow) define += row == merge->firstRow ? "\\clvmgf" : "\\clvmrg";
    define += cell.vertical == QIR_ALIGN_CENTRE ? "\\clvertalc" : cell.vertical == QIR_ALIGN_END ? "\\clvertalb" : "\\clvertalt";
    // Top and bottom borders are written only at the merge's outer rows, so no line crosses it;
    // the side borders are needed on every row. The edge at the first column stands for the whole
    // width.
    if (!merge || row == merge->firstRow) define += Border("t", model.HorizontalEdge(row, first));
    define += Border("l", model.VerticalEdge(row, first));
    if (!merge || row == merge->lastRow) define += Border("b", model.HorizontalEdge(row + 1, first));
    define += Border("r", model.VerticalEdge(row, last + 1));
    // \cellx gives a cell's right edge measured from the table's left, not its width, so the
    // values must rise along the row.
    define += "\\cellx" + std::to_string(Twips(table.x[last + 1]));
    // Decimal cells end on the right, as their numbers do.
    const char* align = cell.decimal || cell.horizontal == QIR_ALIGN_END ? "\\qr"
                        : cell.horizontal == QIR_ALIGN_CENTRE           ? "\\qc"
                                                                        : "\\ql";
    const bool covered = merge && row != merge->firstRow;
    // A covered cell still gets an empty paragraph and its \cell, since the number of \cell marks
    // must match the \cellx definitions.
    cells += std::string("\\pard\\intbl") + align + " " + (covered ? "" : CellText(table, first, row)) + "\\cell\n";
    column = last + 1;
  }
  // The definitions are repeated before \row, so a reader finds them at either end of the row.
  return define + "\n" + cells + define + "\\row\n";
}

std::string Flow(const std::vector<Unit>& units) {
  std::string out;
  for (const Unit& unit : units) {
    if (unit.kind == Unit::NewPage) {
      out += "\\page\n";
    } else if (unit.kind == Unit::Row) {
      out += Row(*unit.table, unit.row);
    } else {
      std::string tabs;
      // Must run before the paragraph's properties are put together, because it fills in the tab
      // stops they include.
      const std::string text = Pieces(unit.line, 0, &tabs);
      // Each laid-out line becomes a paragraph of its own. The negative \sl asks for exactly this
      // line height; a positive value would let the line grow.
      out += "\\pard\\plain\\sb" + std::to_string(Twips(unit.before)) + "\\sa" + std::to_string(Twips(unit.after)) +
             "\\sl" + std::to_string(-Twips(unit.line.height)) + "\\slmult0" + tabs + " " + text + "\\par\n";
    }
  }
  // A table at the very end needs a paragraph after it.
  return out + "\\pard\\plain\\fs2\\par\n";
}

// The page header or footer of every page: its frame table's rows.
std::string FrameRows(const char* group, const std::vector<qir::Frame>& frames, double width, LayoutContext& context) {
  const qir::Frame* chosen = nullptr;
  for (const qir::Frame& frame : frames)
    if (frame.pages & QIR_PAGES_ODD) chosen = &frame;
  // With no frame for odd pages the first one stands in, so a document that has frames always gets
  // one here.
  if (!chosen && !frames.empty()) chosen = &frames.front();
  if (!chosen) return "";
  auto box = LayoutTable(*chosen->table, width, BaseFont(), context);
  std::string out = std::string("{\\") + group + "\n";
  for (size_t row = 0; row < box->rowHeight.size(); ++row) out += Row(*box, static_cast<int>(row));
  return out + "\\pard\\plain\\fs2\\par}\n";
}

double FrameHeight(const std::vector<qir::Frame>& frames, double width, LayoutContext& context) {
  for (const qir::Frame& frame : frames)
    if (frame.pages & QIR_PAGES_ODD) {
      auto box = LayoutTable(*frame.table, width, BaseFont(), context);
      // The height of all rows from first to last, in mm.
      return box->Height(0, static_cast<int>(box->rowHeight.size()) - 1);
    }
  return -1;
}

}  // namespace

std::string RtfDocument(const Document& document) {
  const QIRPageInfo& page = document.page;
  // Margins wider than the page would give a width of zero or less; 1 mm is the least the layout
  // is given.
  const double width = std::max(1.0, page.width - page.left - page.right);
  LayoutContext context;
  // A full layout runs first only for its page count, which the layouts below then find in the
  // context.
  context.pageCount = static_cast<int>(LayoutDocument(document, false).pages.size());
  const double header = FrameHeight(document.headers, width, context);
  const double footer = FrameHeight(document.footers, width, context);
  std::string out =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0\n{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}{\\f1\\ftech\\fcharset2 "
      "Symbol;}}\n{\\info{\\doccomm QIR.DLL 2.0}}\n";
  out += "\\paperw" + std::to_string(Twips(page.width)) + "\\paperh" + std::to_string(Twips(page.height));
  out += "\\margl" + std::to_string(Twips(page.left)) + "\\margr" + std::to_string(Twips(page.right));
  // RTF measures the margin to the body, so the header's height and distance are added: 15 mm, a
  // header of 10 mm and a distance of 5 mm give 30 mm, or 1701 twips. The -1 of FrameHeight leaves
  // the plain margin, and \headery below keeps the header at the page's own top margin.
  out += "\\margt" + std::to_string(Twips(page.top + (header >= 0 ? header + page.headerDistance : 0)));
  out += "\\margb" + std::to_string(Twips(page.bottom + (footer >= 0 ? footer + page.footerDistance : 0)));
  if (page.mirrored) out += "\\margmirror";
  if (page.width > page.height) out += "\\landscape";
  out += "\n\\sectd\\headery" + std::to_string(Twips(page.top)) + "\\footery" + std::to_string(Twips(page.bottom)) + "\n";
  out += FrameRows("header", document.headers, width, context);
  out += FrameRows("footer", document.footers, width, context);
  if (const Text* body = document.ExistingBody()) out += Flow(LayoutFlow(*body, width, BaseFont(), context));
  return out + "}\n";
}

namespace {

// Texts grouped into lines by their baseline, each line left to right.
std::vector<std::vector<const DrawText*>> Lines(const std::vector<DrawText>& texts) {
  // Holds pointers into the caller's vector, which must stay unchanged while the lines are in use.
  std::vector<const DrawText*> sorted;
  for (const DrawText& text : texts) sorted.push_back(&text);
  std::stable_sort(sorted.begin(), sorted.end(), [](const DrawText* a, const DrawText* b) {
    return fabs(a->baseline - b->baseline) > 0.5 ? a->baseline < b->baseline : a->x < b->x;
  });
  std::vector<std::vector<const DrawText*>> lines;
  for (const DrawText* text : sorted) {
    // Compared with the line's first text and not the previous one, so the tolerance does not add
    // up: baselines 100.0, 100.4 and 100.8 give two lines, the third text starting the second.
    if (lines.empty() || fabs(lines.back().front()->baseline - text->baseline) > 0.5) lines.emplace_back();
    lines.back().push_back(text);
  }
  return lines;
}

// A text ending at 30 mm is not apart from one at 30.4 mm, but is from one at 31 mm.
bool Apart(const DrawText* previous, const DrawText* next) { return next->x > previous->x + previous->width + 0.5; }

}  // namespace

// Works from placed texts and not from the model, so it writes no page setup, tables or tab stops;
// gaps become plain tabs.
std::string RtfTexts(const std::vector<DrawText>& texts) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\n{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\n";
  for (const auto& line : Lines(texts)) {
    out += "\\pard\\plain ";
    for (size_t i = 0; i < line.size(); ++i) {
      const DrawText* text = line[i];
      if (i > 0 && Apart(line[i - 1], text)) out += "\\tab ";
      const bool symbol = text->face == Face::Symbol;
      out += std::string("{") + (symbol ? "\\f1" : "\\f0") + "\\fs" + std::to_string(HalfPoints(text->size)) +
             (text->bold ? "\\b" : "") + (text->underline ? "\\ul" : "") + " " + Escaped(text->text, symbol) + "}";
    }
    out += "\\par\n";
  }
  return out + "}\n";
}

std::wstring PlainTexts(const std::vector<DrawText>& texts) {
  std::wstring out;
  for (const auto& line : Lines(texts)) {
    for (size_t i = 0; i < line.size(); ++i) {
      if (i > 0 && Apart(line[i - 1], line[i])) out += L'\t';
      // Symbol text adds nothing here; its codes are converted one by one below, since plain text
      // has no font to give them their meaning.
      out += line[i]->face == Face::Symbol ? std::wstring() : line[i]->text;
      if (line[i]->face == Face::Symbol)
        for (wchar_t ch : line[i]->text) out += SymbolUnicode(ch);
    }
    out += L"\r\n";
  }
  return out;
}

}  // namespace qir
