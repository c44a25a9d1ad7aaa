// Lines: greedy, broken at spaces and tabs, inside a word only when no line
// holds it, never inside a number. Tables: column
// widths from the content, then the width specs and merged spans, then the
// rest shared out; each row as tall as its tallest cell.
#include "layout.h"

#include <math.h>
#include <string.h>

#include <algorithm>
#include <cstdint>

#include "output.h"
#include "qirengine.h"

namespace qir {
namespace {

const double kLineFactor = 1.15;  // line height per em
const double kAscent = 0.905;     // of the em, Liberation Sans / Helvetica
const double kScript = 0.7;       // size of sub- and superscripts

// A style with the base font already worked in. The size is the full em even for sub- and
// superscripts; GlyphSize makes the reduction. A position above 0 is raised, below 0 lowered.
struct Style {
  Face face;
  double size;
  bool bold, underline;
  int position;
};

// The state's face and size replace the base's where they are set, but the style bits of both are
// joined: a run cannot switch off bold that its table's font brings. With base size 3.5, a state
// size of 0 gives 3.5 and one of 5 gives 5.
Style Resolve(const TextState& state, const BaseFont& base) {
  Style style;
  const std::wstring& face = state.font.face.empty() ? base.face : state.font.face;
  style.face = FaceOf(face.c_str());
  style.size = state.font.size > 0 ? state.font.size : base.size;
  style.bold = ((state.style | base.style) & QIR_STYLE_BOLD) != 0;
  style.underline = ((state.style | base.style) & QIR_STYLE_UNDERLINE) != 0;
  style.position = state.position;
  return style;
}

// Size 10 gives 7 when raised or lowered. Line heights are taken from the full size, not from this
// one.
double GlyphSize(const Style& style) { return style.position ? style.size * kScript : style.size; }

// Advances are in thousandths of the em: 556 at size 10 is 5.56.
double Width(const Style& style, wchar_t ch) { return Advance(style.face, style.bold, ch) * GlyphSize(style) / 1000.0; }


// 9 gives 1, 10 gives 2 and 120 gives 3; zero and negative values give 1.
int Digits(int value) { return value >= 10 ? 1 + Digits(value / 10) : 1; }

bool Digit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// One glyph on the line being built.
struct Glyph {
  wchar_t ch;  // 0 for a tab or a field
  Style style;
  Field field;
  double x, width;
  bool tab;
  bool grouping;        // a space inside a number
  double tabPosition;   // a tab's position, for a tab that starts a new line
  bool breaks() const { return tab || (ch == L' ' && !grouping); }
};

// A forced break between a and b would split a number: digits, the
// spaces that group them and their decimal comma or point stay together.
bool SplitsNumber(const Glyph& a, const Glyph& b) {
  // A grouping space has a digit on both sides, so a break next to it would part the number.
  if (a.grouping || b.grouping) return true;
  const bool point = a.ch == L',' || a.ch == L'.', pointAfter = b.ch == L',' || b.ch == L'.';
  // In 12,5 no pair may part: digit and digit, digit and comma, comma and digit. A minus stays
  // with the digit after it, but a hyphen that follows a digit may end a line.
  return (Digit(a.ch) && (Digit(b.ch) || pointAfter)) || (Digit(b.ch) && (point || a.ch == L'-'));
}

// Builds lines of one width from a text's items. A line breaks at its last
// space or tab; a word breaks inside only when it is wider than the line
// itself, and never inside a number.
class LineBuilder {
public:
  LineBuilder(double width, bool unlimited) : width_(width), unlimited_(unlimited) {}
  // Finished lines in order. LayoutFlow moves them out and clears the vector at each flush.
  std::vector<LineBox> lines;
  // Ids waiting for a place: the next finished line takes them, or the first row of a table that
  // comes before it.
  std::vector<int> pendingAnchors;

  void Add(wchar_t ch, const Style& style, bool wrap, bool grouping) {
    Glyph glyph{ch, style, Field::None, x_, Width(style, ch), false, grouping, 0};
    Place(glyph, wrap);
  }
  // The field is as wide as that many zeros, since the number is not known yet: with 120 pages
  // each field takes three, even on page 7.
  void AddField(Field field, const Style& style, int digits, bool wrap) {
    Glyph glyph{0, style, field, x_, Width(style, L'0') * digits, false, false, 0};
    Place(glyph, wrap);
  }
  // A tab does not wrap by itself; it marks a break point, and the next inked glyph that does not
  // fit goes to a new line there. The glyph keeps its stop position, because its width depends on
  // where it starts.
  void Tab(double position, const Style& style) {
    Glyph glyph{0, style, Field::None, x_, 0, true, false, position};
    glyph.width = TabStop(x_, position, Width(style, L' ')) - x_;
    lastBreak_ = static_cast<int>(glyphs_.size());
    glyphs_.push_back(glyph);
    x_ += glyph.width;
    lastStyle_ = style;
  }
  void Anchor(int id) { pendingAnchors.push_back(id); }
  // Ends the line (a new line item, or the end of a paragraph).
  void Break(const Style& style) {
    // An empty line has no glyph to take its height from, so the style at the break supplies it.
    lastStyle_ = style;
    Emit(glyphs_.size());
  }
  bool Empty() const { return glyphs_.empty(); }

private:
  void Place(Glyph glyph, bool wrap) {
    lastStyle_ = glyph.style;
    // Spaces and tabs are appended even past the right edge. A space at the end of a line takes no
    // width, so it must not push anything to the next line.
    if (glyph.breaks()) {
      lastBreak_ = static_cast<int>(glyphs_.size());
      glyphs_.push_back(glyph);
      x_ += glyph.width;
      return;
    }
    // The small slack keeps a line that fits exactly from breaking through rounding in the summed
    // widths. HasInk keeps a line of nothing but spaces from being emitted ahead of a word that is
    // too wide anyway.
    if (wrap && !unlimited_ && x_ + glyph.width > width_ + 1e-9 && HasInk()) {
      // For "ab cd" with d too far right, the break is at 2: "ab" is emitted, the space is dropped
      // and c starts the next line, where d joins it. A break at 0 does not count, as it would
      // emit an empty line.
      if (lastBreak_ > 0) {
        Emit(lastBreak_);
      } else if (!SplitsNumber(glyphs_.back(), glyph)) {
        // Here one word fills the whole line, so it is cut before the new glyph. Where the cut
        // would split a number nothing is emitted, and the line grows past its width.
        Emit(glyphs_.size());
      }
      // Emit has moved the pen, so the position the glyph was made with is out of date.
      glyph.x = x_;
    }
    glyphs_.push_back(glyph);
    x_ += glyph.width;
  }
  // Fields and grouping spaces count as ink; other spaces and tabs do not.
  bool HasInk() const {
    for (const Glyph& g : glyphs_)
      if (!g.breaks()) return true;
    return false;
  }
  // Emits glyphs [0, end) as a line (a space or tab at end is dropped); the
  // rest starts the next line.
  void Emit(size_t end) {
    // When end is at the very end of the glyphs there is nothing to drop, and the rest is empty.
    size_t restFrom = end < glyphs_.size() && glyphs_[end].breaks() ? end + 1 : end;
    // The rest must be copied before the resize cuts it off.
    rest_.assign(glyphs_.begin() + std::min(restFrom, glyphs_.size()), glyphs_.end());
    glyphs_.resize(end);
    // Made before the glyphs are cleared and the rest moves to x 0, as Make reads the positions on
    // the old line.
    lines.push_back(Make(glyphs_));
    glyphs_.clear();
    x_ = 0;
    lastBreak_ = -1;
    for (Glyph g : rest_) {
      g.x = x_;
      // A tab reaches to a stop, so its width is measured again from its new start.
      if (g.tab) g.width = TabStop(x_, g.tabPosition, Width(g.style, L' ')) - x_;
      // Break indices of the old line mean nothing in the new one, so they are found again while
      // the glyphs are put back.
      if (g.breaks()) lastBreak_ = static_cast<int>(glyphs_.size());
      glyphs_.push_back(g);
      x_ += g.width;
    }
  }
  LineBox Make(const std::vector<Glyph>& glyphs) {
    LineBox line;
    // The height comes from the largest full size on the line, so a raised or lowered glyph counts
    // as large as normal text. An empty line uses the last style.
    double size = glyphs.empty() ? lastStyle_.size : 0;
    for (const Glyph& g : glyphs) size = std::max(size, g.style.size);
    line.height = size * kLineFactor;
    // What the line height has beyond ascent and descent is split evenly above and below. Size 10
    // gives height 11.5 and letters of 11.17; half of the 0.33 left is 0.165, so the baseline lies
    // 9.215 below the top.
    line.ascent = size * kAscent + (line.height - size * (kAscent + 0.212)) / 2;
    size_t end = glyphs.size();
    while (end > 0 && glyphs[end - 1].ch == L' ' && !glyphs[end - 1].grouping) --end;  // trailing spaces take no width
    for (size_t i = 0; i < end; ++i) {
      const Glyph& g = glyphs[i];
      // The width ends with the last glyph that is not a trailing space, so right-aligned and
      // centred lines are placed by their ink.
      line.width = g.x + g.width;
      if (g.tab) {
        // A tab makes no piece; the gap shows in the x of the piece after it, which is why a glyph
        // after a tab does not join the piece before.
        line.plain += L'\t';
        continue;
      }
      // The plain text (the text writer's) holds the letters the page shows.
      const wchar_t shown = g.style.face == Face::Symbol ? SymbolUnicode(g.ch) : g.ch;
      // Characters 1 and 2 stand in for page number and page count until PlainLine puts in the
      // numbers.
      line.plain += g.field == Field::None ? shown : static_cast<wchar_t>(g.field == Field::PageNumber ? 1 : 2);
      // Glyphs of one style next to each other share a piece, while a field stands alone since its
      // text comes at drawing time. A piece on the line means i is at least 1, so glyphs[i - 1]
      // exists.
      bool joins = !line.pieces.empty() && g.field == Field::None && line.pieces.back().field == Field::None &&
                   SameStyle(line.pieces.back(), g) && !glyphs[i - 1].tab;
      if (joins) {
        // The piece keeps the original character, also for the Symbol face, because the widths are
        // looked up by it; just the plain text gets the shown letter.
        line.pieces.back().text += g.ch;
        line.pieces.back().width = g.x + g.width - line.pieces.back().x;
        continue;
      }
      // y grows downwards: at size 10 a raised glyph moves up 3.5 and a lowered one down 1.5,
      // measured by the full size.
      double dy = g.style.position > 0 ? -0.35 * g.style.size : g.style.position < 0 ? 0.15 * g.style.size : 0;
      line.pieces.push_back(Piece{g.x, dy, GlyphSize(g.style), g.width, g.style.face, g.style.bold, g.style.underline,
                                  g.field, g.field == Field::None ? std::wstring(1, g.ch) : std::wstring()});
    }
    line.anchors.swap(pendingAnchors);
    return line;
  }
  static bool SameStyle(const Piece& p, const Glyph& g) {
    return p.face == g.style.face && p.bold == g.style.bold && p.underline == g.style.underline &&
           p.size == GlyphSize(g.style) && (p.dy != 0) == (g.style.position != 0);
  }
  double width_;
  bool unlimited_;
  std::vector<Glyph> glyphs_, rest_;  // rest_: kept for its buffer
  double x_ = 0;
  // Index in glyphs_ of the last space or tab that may break, or -1 when the line has none.
  int lastBreak_ = -1;
  Style lastStyle_{Face::Sans, 3.5, false, false, 0};
};

// Line ends and tabs inside a run are spaces.
wchar_t RunChar(wchar_t ch) { return ch == L'\r' || ch == L'\n' || ch == L'\t' ? L' ' : ch; }

// A run has one style and one wrap setting. The grouping test looks inside this item's text, so a
// space at the edge of a run is a normal break even if digits stand in the neighbouring runs.
void AddRun(LineBuilder& builder, const TextItem& item, const BaseFont& base) {
  Style style = Resolve(item.state, base);
  bool wrap = item.state.option == QIR_OPTION_WRAP;
  for (size_t i = 0; i < item.text.size(); ++i)
    builder.Add(RunChar(item.text[i]), style, wrap, GroupSpace(item.text, i));
}

}  // namespace

// True for the space in "1 234", and also for the one in "12 34", which therefore holds together
// like one number. Two spaces in a row, or a space at either end of the text, do not count.
bool GroupSpace(const std::wstring& text, size_t at) {
  return text[at] == L' ' && at > 0 && at + 1 < text.size() && Digit(text[at - 1]) && Digit(text[at + 1]);
}

// Without a position a tab is one space wide. Otherwise it goes to the stop, or past it to the
// next multiple, at least one space away unless at the line start. With stops of 20 and a space of
// 1, x 5 goes to 20 and x 19.5 to 40. The slack keeps a value a hair over a multiple from skipping
// a whole stop.
double TabStop(double x, double position, double spaceWidth) {
  if (position <= 0) return x + spaceWidth;
  const double from = x > 0 ? x + spaceWidth : 0;
  return from <= position ? position : position * ceil(from / position - 1e-9);
}

// The space before and after the unit is not in here, and a NewPage unit has no height.
double Unit::height() const {
  if (kind == Line) return line.height;
  if (kind == Row) return table->rowHeight[row];
  return 0;
}

// Both rows are included; a last row before the first gives 0, which covers a table without rows.
double TableBox::Height(int first, int last) const {
  double height = 0;
  for (int row = first; row <= last; ++row) height += rowHeight[row];
  return height;
}

// Looks at this table before the ones in its cells, then goes through these depth first; null when
// each of them fits.
const TableBox* TableBox::FirstTooWide() const {
  if (tooWide) return this;
  for (const CellBox& cell : cells)
    if (cell.nested)
      if (const TableBox* inner = cell.nested->FirstTooWide()) return inner;
  return nullptr;
}

// Looks through tables in the text as well. CachedTable uses it to learn whether a layout depends
// on the number of digits in the page count.
bool HasFields(const Text& text) {
  for (const TextItem& item : text.items)
    if (item.kind == ItemKind::PageNumber || item.kind == ItemKind::PageCount || (item.table && HasFields(*item.table)))
      return true;
  return false;
}

bool HasFields(const Table& table) {
  Table& t = const_cast<Table&>(table);
  for (int row = 0; row < table.rows(); ++row)
    for (int column = 0; column < table.shape.columns; ++column) {
      const Cell& cell = t.At(column, row);
      if ((cell.text && HasFields(*cell.text)) || (cell.table && HasFields(*cell.table))) return true;
    }
  return false;
}

namespace {

bool SameFont(const BaseFont& a, const BaseFont& b) { return a.face == b.face && a.size == b.size && a.style == b.style; }

// A table of the flow, from the call's cache when it holds it as it would
// be laid out now.
std::shared_ptr<const TableBox> CachedTable(const Table& table, double width, const BaseFont& base, LayoutContext& context) {
  // The cache is optional; without one the table is laid out on each call. Entries are found by
  // the table's address and its content is not compared, so they hold just as long as the table is
  // neither changed nor deleted.
  TableCache* cache = context.cache;
  const int digits = Digits(context.pageCount);
  if (cache) {
    auto found = cache->entries.find(&table);
    if (found != cache->entries.end()) {
      const TableCache::Entry& entry = found->second;
      // The starting number must match because it is stored in the box. The digits matter for a
      // table with page fields alone: going from 9 to 10 pages lays those out again, while an
      // entry with digits 0 stays good.
      if (entry.width == width && SameFont(entry.font, base) && entry.first == context.tables &&
          (entry.digits == 0 || entry.digits == digits)) {
        // Moves the counter on as if the table had been laid out, nested ones included, so that
        // later tables get the same numbers with or without a hit.
        context.tables += entry.count;
        return entry.box;
      }
    }
  }
  const int first = context.tables;
  std::shared_ptr<const TableBox> box = LayoutTable(table, width, base, context);
  if (cache)
    cache->entries[&table] = TableCache::Entry{width, base, HasFields(table) ? digits : 0, first, context.tables - first, box};
  return box;
}

}  // namespace

// The flow of a text: lines, and the rows of the tables in it.
std::vector<Unit> LayoutFlow(const Text& text, double width, const BaseFont& base, LayoutContext& context) {
  std::vector<Unit> units;
  LineBuilder builder(width, false);
  // Both stay in force for later paragraphs and tables until another Spacing item changes them.
  double before = 0, after = 0;
  // These two wait for the next unit: the first line or row made after them takes them up and
  // resets the group flag.
  bool paragraphStart = true, groupStart = false;
  const int digits = Digits(context.pageCount);
  Style current = Resolve(text.state, base);
  auto flush = [&](bool endOfParagraph) {
    for (size_t i = 0; i < builder.lines.size(); ++i) {
      Unit unit;
      unit.line = std::move(builder.lines[i]);
      // A paragraph of three lines with 2 before and 1 after gets the 2 on its first line and the
      // 1 on its third; the wrapped line between gets neither.
      if (paragraphStart) unit.before = before;
      paragraphStart = false;
      unit.groupStart = groupStart;
      groupStart = false;
      units.push_back(std::move(unit));
    }
    builder.lines.clear();
    // The test for a line leaves a table's last row alone, which got its own space when the rows
    // were added.
    if (endOfParagraph && !units.empty() && units.back().kind == Unit::Line) units.back().after = after;
    if (endOfParagraph) paragraphStart = true;
  };
  for (const TextItem& item : text.items) {
    current = Resolve(item.state, base);
    switch (item.kind) {
      case ItemKind::Run: AddRun(builder, item, base); break;
      case ItemKind::Tab: builder.Tab(item.first, current); break;
      case ItemKind::PageNumber:
      case ItemKind::PageCount:
        builder.AddField(item.kind == ItemKind::PageNumber ? Field::PageNumber : Field::PageCount, current, digits,
                         item.state.option == QIR_OPTION_WRAP);
        break;
      case ItemKind::NewLine:
        // Breaks even when nothing is on the line, so two NewLine items in a row make a blank
        // line.
        builder.Break(current);
        flush(true);
        break;
      case ItemKind::Spacing:
        before = item.first;
        after = item.second;
        break;
      case ItemKind::Anchor: builder.Anchor(item.number); break;
      case ItemKind::GroupBegin: groupStart = true; break;
      case ItemKind::GroupEnd:
        // Closes an unfinished line first, so that the end mark lands on the group's last line and
        // not on the one before.
        if (!builder.Empty()) builder.Break(current);
        flush(true);
        if (!units.empty()) units.back().groupEnd = true;
        break;
      case ItemKind::NewPage: {
        if (!builder.Empty()) builder.Break(current);
        flush(true);
        Unit unit;
        unit.kind = Unit::NewPage;
        units.push_back(std::move(unit));
        break;
      }
      case ItemKind::Table: {
        // Text still on the line becomes a line of its own above the table.
        if (!builder.Empty()) builder.Break(current);
        flush(true);
        std::shared_ptr<const TableBox> box = CachedTable(*item.table, width, base, context);
        for (int row = 0; row < static_cast<int>(box->rowHeight.size()); ++row) {
          Unit unit;
          unit.kind = Unit::Row;
          // The rows share one box, which lives as long as a unit refers to it.
          unit.table = box;
          unit.row = row;
          if (row == 0) {
            unit.before = before;
            unit.groupStart = groupStart;
            groupStart = false;
            // Anchors set just before a table go to its first row instead of waiting for the next
            // line of text.
            unit.line.anchors.swap(builder.pendingAnchors);
          }
          units.push_back(std::move(unit));
        }
        if (!units.empty()) units.back().after = after;
        break;
      }
    }
  }
  // Anchors left at the end get an empty line to stand on, or their ids would be lost.
  if (!builder.Empty() || !builder.pendingAnchors.empty()) builder.Break(current);
  flush(true);
  return units;
}

namespace {

// Content widths of a cell without padding: the longest word (a number with
// its grouping spaces is one word) and the longest line.
struct Extent {
  double min = 0, max = 0;
};

// Measures without breaking lines. "Total 1 200" has the words "Total" and "1 200": the wider one
// is the minimum, the whole line the maximum. It has to follow LineBuilder in what it takes for a
// word, a tab and a field, or columns would not fit their text.
Extent TextExtent(const Text& text, const BaseFont& base, int digits) {
  Extent extent;
  double word = 0, line = 0;
  auto endWord = [&] { extent.min = std::max(extent.min, word), word = 0; };
  auto endLine = [&] {
    endWord();
    extent.max = std::max(extent.max, line);
    line = 0;
  };
  for (const TextItem& item : text.items) {
    Style style = Resolve(item.state, base);
    bool nowrap = item.state.option == QIR_OPTION_NOWRAP;
    switch (item.kind) {
      case ItemKind::Run:
        for (size_t i = 0; i < item.text.size(); ++i) {
          const wchar_t ch = RunChar(item.text[i]);
          double w = Width(style, ch);
          line += w;
          // In a text that does not wrap, spaces belong to the word, so the minimum grows to the
          // whole line or to the stretch between tabs.
          if (ch == L' ' && !nowrap && !GroupSpace(item.text, i)) endWord(); else word += w;
        }
        break;
      case ItemKind::PageNumber:
      case ItemKind::PageCount:
        line += Width(style, L'0') * digits;
        word += Width(style, L'0') * digits;
        break;
      case ItemKind::Tab:
        endWord();
        line = TabStop(line, item.first, Width(style, L' '));
        break;
      case ItemKind::NewLine: endLine(); break;
      default: break;
    }
  }
  endLine();
  return extent;
}

// Face and size replace the inherited ones where set, the style bits are added. A nested table
// gets the result as its base, so fonts pass down from table to table.
BaseFont TableFont(const Table& table, const BaseFont& base) {
  BaseFont font = base;
  if (!table.font.face.empty()) font.face = table.font.face;
  if (table.font.size > 0) font.size = table.font.size;
  font.style |= table.fontStyle;
  return font;
}

// Both ends of a merge are inside it. If several merges held the cell, the first in the list would
// win; null means the cell is not merged.
const Merge* MergeAt(const Table& table, int column, int row) {
  for (const Merge& m : table.merges())
    if (column >= m.firstColumn && column <= m.lastColumn && row >= m.firstRow && row <= m.lastRow) return &m;
  return nullptr;
}

// Declared ahead, since a cell may hold a table whose columns are measured through CellExtent
// again.
Extent TableExtent(const Table& table, const BaseFont& base, int digits);

// A nested table goes before text, and a cell with neither still needs its left and right padding.
Extent CellExtent(const Table& table, const Cell& cell, const BaseFont& font, int digits) {
  Extent extent;
  if (cell.table) extent = TableExtent(*cell.table, font, digits);
  else if (cell.text) extent = TextExtent(*cell.text, font, digits);
  double padding = cell.padding[0] + cell.padding[1];
  return Extent{extent.min + padding, extent.max + padding};
}

struct Columns {
  std::vector<double> min, max;
};

// Per column minimum and maximum: the content, the width specs, the merged spans.
Columns ColumnExtents(const Table& table, const BaseFont& base, int digits) {
  const BaseFont font = TableFont(table, base);
  const int columns = table.shape.columns;
  Columns result{std::vector<double>(columns, 0), std::vector<double>(columns, 0)};
  Table& t = const_cast<Table&>(table);
  for (int row = 0; row < table.rows(); ++row)
    for (int column = 0; column < columns; ++column) {
      const Merge* merge = MergeAt(table, column, row);
      // A cell merged across columns says nothing about one single column; the loop over the
      // merges below deals with it.
      if (merge && merge->firstColumn != merge->lastColumn) continue;
      // In a merge down one column just the top cell has content to show, so the covered ones are
      // left out.
      if (merge && (merge->firstRow != row || merge->firstColumn != column)) continue;
      Extent e = CellExtent(table, t.At(column, row), font, digits);
      result.min[column] = std::max(result.min[column], e.min);
      result.max[column] = std::max(result.max[column], e.max);
    }
  for (int column = 0; column < columns; ++column) {
    const ColumnWidth& spec = table.widths[column];
    if (spec.minMode == QIR_WIDTH_FIXED && spec.minWidth > 0) result.min[column] = std::max(result.min[column], spec.minWidth);
    if (spec.maxMode == QIR_WIDTH_FIXED && spec.maxWidth > 0)
      result.max[column] = std::min(result.max[column], spec.maxWidth);
    // The minimum beats a fixed maximum: content that needs 30 in a column capped at 20 leaves
    // both at 30.
    result.max[column] = std::max(result.max[column], result.min[column]);
  }
  for (const Merge& m : table.merges()) {
    if (m.firstColumn == m.lastColumn) continue;
    Extent e = CellExtent(table, t.At(m.firstColumn, m.firstRow), font, digits);
    const int count = m.lastColumn - m.firstColumn + 1;
    double min = 0, max = 0;
    // The sums are taken before the columns are widened, so each column gets the same part of one
    // shortfall. A cell that needs 60 over columns of 20 and 25 lacks 15, which makes them 27.5
    // and 32.5. The next merge already sees the wider columns.
    for (int c = m.firstColumn; c <= m.lastColumn; ++c) min += result.min[c], max += result.max[c];
    for (int c = m.firstColumn; c <= m.lastColumn; ++c) {
      if (e.min > min) result.min[c] += (e.min - min) / count;
      if (e.max > max) result.max[c] += (e.max - max) / count;
      result.max[c] = std::max(result.max[c], result.min[c]);
    }
  }
  return result;
}

Extent TableExtent(const Table& table, const BaseFont& base, int digits) {
  Columns columns = ColumnExtents(table, base, digits);
  Extent extent;
  for (size_t c = 0; c < columns.min.size(); ++c) extent.min += columns.min[c], extent.max += columns.max[c];
  return extent;
}

bool Shares(const ColumnWidth& spec) { return spec.maxMode == QIR_WIDTH_SHARE; }
// A fixed maximum of 0 sets no limit, so such a column may still take part in the rest.
bool Capped(const ColumnWidth& spec) { return spec.maxMode == QIR_WIDTH_FIXED && spec.maxWidth > 0; }

// Widths from the extents: every column its minimum, then non-sharing
// columns up to their maximum, then the rest to the sharing columns by their
// shares (or, with none, to the uncapped columns by their maximum).
std::vector<double> ShareOut(const Table& table, const Columns& ext, double available, TableBox& box) {
  const int columns = table.shape.columns;
  std::vector<double> width = ext.min;
  double total = 0;
  for (int c = 0; c < columns; ++c) {
    total += ext.min[c];
    // Remembers the first column at which the running sum passes the room: minimums of 40, 50 and
    // 30 in 100 give column 2, counted from 0.
    if (total > available + 1e-6 && box.tooWideColumn < 0) box.tooWideColumn = c;
  }
  if (total > available + 1e-6) {
    box.tooWide = true;
    box.needed = total;
    // Shrinks the columns in proportion so the table still ends at its edge: 40, 50 and 30 in 100
    // become 33.3, 41.7 and 25. DrawCell then clips the cells' text, because words may stick out.
    for (double& w : width) w *= available / total;
    return width;
  }
  double rest = available - total, wanted = 0;
  for (int c = 0; c < columns; ++c)
    if (!Shares(table.widths[c])) wanted += ext.max[c] - ext.min[c];
  // If the growth does not fit, the columns get the same fraction of it: 30 left for a wanted 60
  // gives each half.
  double part = wanted <= rest ? 1.0 : rest / wanted;
  for (int c = 0; c < columns; ++c)
    if (!Shares(table.widths[c])) width[c] += (ext.max[c] - ext.min[c]) * part, rest -= (ext.max[c] - ext.min[c]) * part;
  if (rest <= 1e-9) return width;
  double shares = 0;
  // A sharing column's maxWidth is its weight, not a length, and 0 counts as 1. Weights of 2 and 0
  // split a rest of 30 into 20 and 10. The minimum comes on top, so the final widths need not
  // stand in that ratio.
  for (int c = 0; c < columns; ++c)
    if (Shares(table.widths[c])) shares += table.widths[c].maxWidth > 0 ? table.widths[c].maxWidth : 1;
  if (shares > 0) {
    for (int c = 0; c < columns; ++c)
      if (Shares(table.widths[c])) width[c] += rest * (table.widths[c].maxWidth > 0 ? table.widths[c].maxWidth : 1) / shares;
    return width;
  }
  double weights = 0;
  int open = 0;
  // Capped columns stay at their maximum. If that goes for the whole table, nothing is added and
  // it ends up narrower than the room. When the open columns have no content at all, they split
  // the rest evenly.
  for (int c = 0; c < columns; ++c)
    if (!Capped(table.widths[c])) weights += ext.max[c], ++open;
  for (int c = 0; c < columns; ++c)
    if (!Capped(table.widths[c])) width[c] += weights > 0 ? rest * ext.max[c] / weights : rest / open;
  return width;
}

// The text of a cell up to its decimal comma, and from it.
void DecimalParts(const LineBox& line, double& whole, double& fraction) {
  // Without a comma the whole line counts as the whole part, so 12 lines up with the 12 of 12,50.
  whole = line.width;
  fraction = 0;
  double x = 0;
  for (const Piece& piece : line.pieces) {
    size_t comma = piece.text.find(L',');
    if (comma == std::wstring::npos) continue;
    // The piece's size is already reduced for sub- and superscripts; a position of 0 keeps Width
    // from reducing it twice.
    Style style{piece.face, piece.size, piece.bold, false, 0};
    x = piece.x;
    for (size_t i = 0; i < comma; ++i) x += Width(style, piece.text[i]);
    whole = x;
    fraction = line.width - x;
    return;
  }
}

}  // namespace

namespace {

// Tables laid out before, by everything that their layout reads: the width
// trial lays a table out in a trial document, and the document it is then
// filled into asks for the same table again. Only tables without tables in
// their cells are kept (their numbering and model pointers stay simple).
// A kept table's key is the bytes of all that its layout reads; a request
// walks the model for a hash first and compares it with a kept key in a
// second walk, so only a table laid out afresh has its key written.
class LaidOut {
public:
  // One store for the whole process, without a lock of its own, so its callers must not run at the
  // same time.
  static LaidOut& Get() {
    static LaidOut memo;
    return memo;
  }
  // What a table's layout reads, in order, into the sink (Bytes(data,
  // size)); false for a table that is not one to keep.
  template <class Sink> static bool Walk(const Table& table, double width, const BaseFont& base, int digits, Sink& sink) {
    // Whatever a layout depends on has to be written here. A model field that changes the result
    // but is left out would make two different tables look alike and return the wrong box.
    Writer<Sink> w{sink};
    w.Number(width), w.Text(base.face), w.Number(base.size), w.Int(base.style), w.Int(digits);
    w.Int(table.shape.columns), w.Int(table.shape.headerRows), w.Int(table.shape.bodyRows), w.Int(table.shape.footerRows);
    w.Font(table.font), w.Int(table.fontStyle), w.Int(table.switchA), w.Int(table.switchB);
    for (const ColumnWidth& c : table.widths) w.Int(c.minMode), w.Int(c.maxMode), w.Number(c.minWidth), w.Number(c.maxWidth);
    w.Int(static_cast<int>(table.merges().size()));
    for (const Merge& m : table.merges()) w.Int(m.firstColumn), w.Int(m.firstRow), w.Int(m.lastColumn), w.Int(m.lastRow);
    Table& t = const_cast<Table&>(table);
    for (int row = 0; row < table.rows(); ++row)
      for (int column = 0; column < table.shape.columns; ++column) {
        const Cell& cell = t.At(column, row);
        // The sink has part of the bytes by now, so after a false its content must not be used.
        // LayoutTable neither searches nor keeps in that case.
        if (cell.table) return false;
        w.Int(cell.horizontal), w.Int(cell.vertical), w.Int(cell.decimal);
        for (double padding : cell.padding) w.Number(padding);
        // -1 tells a cell without text from one whose text has no items. Counts and lengths go
        // ahead of their lists so that neighbouring values cannot run together into the same
        // bytes.
        w.Int(cell.text ? static_cast<int>(cell.text->items.size()) : -1);
        if (!cell.text) continue;
        w.State(cell.text->state);
        for (const TextItem& item : cell.text->items) {
          if (item.table) return false;
          w.Int(static_cast<int>(item.kind)), w.State(item.state), w.Text(item.text);
          w.Number(item.first), w.Number(item.second), w.Int(item.number), w.Int(item.number2);
        }
      }
    return true;
  }
  // The hash of the walk's bytes and their count.
  struct Hash {
    uint64_t value = 1469598103934665603ull;
    size_t size = 0;
    void Bytes(const void* data, size_t count) {
      const unsigned char* bytes = static_cast<const unsigned char*>(data);
      size += count;
      // Takes four bytes at a time and the remainder singly; memcpy copes with data that is not
      // aligned. The value depends on how the bytes are cut into calls, which is the same for
      // equal tables because Walk makes the same calls.
      for (; count >= 4; bytes += 4, count -= 4) {
        uint32_t word;
        memcpy(&word, bytes, 4);
        Mix(word);
      }
      for (; count; ++bytes, --count) Mix(*bytes);
    }
    void Mix(uint32_t word) {
      value = (value ^ word) * 1099511628211ull;
      value ^= value >> 29;
    }
  };
  // Hash and length sort out nearly all entries cheaply, and the second walk settles it byte by
  // byte. The box returned belongs to its entry and may go with the next Keep or Clear, so the
  // caller must copy it first.
  const TableBox* Find(const Table& table, double width, const BaseFont& base, int digits, const Hash& hash) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].hash != hash.value || entries_[i].key.size() != hash.size) continue;
      Compare same{entries_[i].key};
      Walk(table, width, base, digits, same);
      if (same.Same()) {
        // Brings the hit to the front and moves those before it back by one: A B C becomes C A B.
        // The last entry is thus the one unused for longest.
        std::rotate(entries_.begin(), entries_.begin() + i, entries_.begin() + i + 1);
        return entries_[0].box.get();
      }
    }
    return nullptr;
  }
  void Keep(const Table& table, double width, const BaseFont& base, int digits, const Hash& hash,
            std::shared_ptr<const TableBox> box) {
    Append key;
    // The hash has counted the bytes of this same walk, so the key is allocated once at its full
    // size.
    key.out.reserve(hash.size);
    Walk(table, width, base, digits, key);
    // The size is added before the key is moved into its entry and left empty.
    kept_ += key.out.size();
    entries_.insert(entries_.begin(), Entry{std::move(key.out), hash.value, std::move(box)});
    // Drops from the back, the least recently used first. The newest entry stays even if its key
    // alone is over the limit. The byte limit counts the keys, not the boxes.
    while (entries_.size() > kEntries || (entries_.size() > 1 && kept_ > kBytes)) {
      kept_ -= entries_.back().key.size();
      entries_.pop_back();
    }
  }
  void Clear() {
    entries_.clear();
    kept_ = 0;
  }

private:
  static const size_t kEntries = 512, kBytes = 16u << 20;  // a 500-room report keeps about 6 MB
  // Writes value by value rather than whole structs, whose padding bytes may differ between equal
  // objects and would spoil the comparison.
  template <class Sink> struct Writer {
    Sink& out;
    void Int(int value) { out.Bytes(&value, sizeof value); }
    void Number(double value) { out.Bytes(&value, sizeof value); }
    void Text(const std::wstring& text) {
      Int(static_cast<int>(text.size()));
      out.Bytes(text.data(), text.size() * sizeof(wchar_t));
    }
    void Font(const qir::Font& font) { Text(font.face), Int(font.charset), Number(font.size), Int(font.mode); }
    void State(const TextState& state) { Font(state.font), Int(state.style), Int(state.position), Int(state.option); }
  };
  struct Append {
    std::string out;
    void Bytes(const void* data, size_t count) { out.append(static_cast<const char*>(data), count); }
  };
  // Whether the walk's bytes are the key's.
  struct Compare {
    const std::string& key;
    size_t at = 0;
    bool same = true;
    void Bytes(const void* data, size_t count) {
      // While same holds, at is not past the key's end, so the subtraction cannot wrap; after a
      // mismatch it is not evaluated.
      if (same && (count > key.size() - at || memcmp(key.data() + at, data, count) != 0)) same = false;
      at += count;
    }
    // The walk must also use up the key, or a table that matches just its beginning would pass.
    bool Same() const { return same && at == key.size(); }
  };
  struct Entry {
    std::string key;
    uint64_t hash;
    std::shared_ptr<const TableBox> box;
  };
  std::vector<Entry> entries_;
  size_t kept_ = 0;
};

}  // namespace

void ForgetLaidOutTables() { LaidOut::Get().Clear(); }

std::unique_ptr<TableBox> LayoutTable(const Table& table, double available, const BaseFont& base, LayoutContext& context) {
  const int first = context.tables;
  LaidOut::Hash hash;
  // One walk gives both the hash and the answer whether this table may be kept.
  const bool keep = LaidOut::Walk(table, available, base, Digits(context.pageCount), hash);
  if (keep)
    if (const TableBox* known = LaidOut::Get().Find(table, available, base, Digits(context.pageCount), hash)) {
      // The same layout for this table: its own model and number, the cells shared.
      auto box = std::make_unique<TableBox>(*known);
      // The kept box may come from another Table object that no longer exists, and drawing reads
      // paddings and edges through this pointer.
      box->model = &table;
      box->number = ++context.tables;
      return box;
    }
  auto box = std::make_unique<TableBox>();
  box->model = &table;
  // The number is taken before the cells are laid out, so an outer table has a lower number than
  // those inside it.
  box->number = ++context.tables;
  box->available = available;
  const int digits = Digits(context.pageCount);
  const BaseFont font = TableFont(table, base);
  const int columns = table.shape.columns, rows = table.rows();
  std::vector<double> width = ShareOut(table, ColumnExtents(table, base, digits), available, *box);
  // One more entry than columns: widths of 30 and 50 give 0, 30 and 80, so a cell's right edge can
  // be read at column plus span.
  box->x.assign(1, 0.0);
  for (double w : width) box->x.push_back(box->x.back() + w);
  std::vector<CellBox>& cells = box->cells.Make(static_cast<size_t>(rows) * columns);
  box->rowHeight.assign(rows, 0.0);
  Table& t = const_cast<Table&>(table);
  // Cells over several rows are set aside until the single-row cells have fixed the row heights.
  std::vector<std::pair<const Merge*, double>> tall;  // merged cells over several rows
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      CellBox& cell = cells[row * columns + column];
      const Merge* merge = MergeAt(table, column, row);
      // Only the top left cell of a merge is laid out. The others are marked covered, and drawing
      // and plain text skip them.
      if (merge && (merge->firstRow != row || merge->firstColumn != column)) {
        cell.covered = true;
        continue;
      }
      if (merge) cell.columns = merge->lastColumn - merge->firstColumn + 1, cell.rows = merge->lastRow - merge->firstRow + 1;
      const Cell& model = t.At(column, row);
      // The width between the paddings over the columns the cell spans. Padding wider than the
      // cell makes it negative, and 0 is used instead.
      double inner = box->x[column + cell.columns] - box->x[column] - model.padding[0] - model.padding[1];
      if (model.table) {
        cell.nested = LayoutTable(*model.table, std::max(0.0, inner), font, context);
        cell.contentHeight = cell.nested->Height(0, static_cast<int>(cell.nested->rowHeight.size()) - 1);
      } else {
        LayoutContext inside = context;
        std::vector<Unit> units;
        if (model.text) units = LayoutFlow(*model.text, std::max(0.0, inner), font, inside);
        // Carries on the numbers used inside the cell, so that no later table gets one of them
        // again.
        context.tables = inside.tables;
        for (Unit& unit : units)
          if (unit.kind == Unit::Line) cell.lines.push_back(std::move(unit.line));
        // An empty cell still gets one line of the table's font, so a row of empty cells keeps a
        // height: 4.025 at size 3.5.
        if (cell.lines.empty()) cell.lines.push_back(LineBox{font.size * kLineFactor, font.size * kAscent, 0, {}, {}, {}});
        for (const LineBox& line : cell.lines) cell.contentHeight += line.height;
      }
      double height = cell.contentHeight + model.padding[2] + model.padding[3];
      if (cell.rows == 1) box->rowHeight[row] = std::max(box->rowHeight[row], height);
      else tall.push_back({merge, height});
    }
  for (const auto& [merge, height] : tall) {
    double spanned = box->Height(merge->firstRow, merge->lastRow);
    // What a merged cell lacks goes to its last row: rows of 5 and 5 under a cell of 14 become 5
    // and 9. A later merge over the same rows already counts the increase.
    if (height > spanned) box->rowHeight[merge->lastRow] += height - spanned;
  }
  // Decimal alignment: per column the widest whole part and fraction.
  box->decimalX.assign(columns, -1);
  for (int column = 0; column < columns; ++column) {
    double whole = 0, fraction = 0;
    bool any = false;
    for (int row = 0; row < rows; ++row) {
      const CellBox& cell = cells[row * columns + column];
      // The first line of a decimal cell sets the measure. A column without such cells keeps -1,
      // which turns decimal placement off in DrawCell.
      if (cell.covered || cell.nested || !t.At(column, row).decimal || cell.lines.empty()) continue;
      double w, f;
      DecimalParts(cell.lines[0], w, f);
      whole = std::max(whole, w), fraction = std::max(fraction, f), any = true;
    }
    if (any) box->decimalX[column] = fraction;  // the whole parts end this far left of the inner right edge
  }
  // Kept as a copy, because the caller gets the box itself and may change it. The counter shows
  // that no other table was numbered inside.
  if (keep && context.tables == first + 1)
    LaidOut::Get().Keep(table, available, base, digits, hash, std::make_shared<TableBox>(*box));
  return box;
}

void DrawLine(const LineBox& line, double x, double y, const Box& clip, const DrawContext& context) {
  // y is the top of the line; the ascent takes it to the baseline and dy shifts raised or lowered
  // pieces. A field is filled in here but keeps the width reserved for it, so nothing after it
  // moves.
  for (const Piece& piece : line.pieces) {
    context.page->texts.push_back(DrawText{
        x + piece.x, y + line.ascent + piece.dy, piece.size, piece.face, piece.bold, piece.underline,
        piece.field == Field::None ? piece.text
                                   : std::to_wstring(piece.field == Field::PageNumber ? context.pageNumber : context.pageCount),
        piece.width, clip});
  }
}

std::wstring PlainLine(const LineBox& line, const DrawContext& context) {
  std::wstring plain;
  for (wchar_t ch : line.plain) {
    if (ch == 1) plain += std::to_wstring(context.pageNumber);
    else if (ch == 2) plain += std::to_wstring(context.pageCount);
    else plain += ch;
  }
  return plain;
}

namespace {

// An edge without a line, or with one that does not draw, adds no rule.
void DrawEdge(const void* handle, double x1, double y1, double x2, double y2, const DrawContext& context) {
  const Line* line = FindLine(handle);
  if (!line || !line->draws) return;
  context.page->rules.push_back(DrawRule{x1, y1, x2, y2, line->width});
}

// For a horizontal edge, row means the edge above that row; for a vertical one, column means the
// edge to its left. The outline of a merge stays: for rows 1 to 3 the edges 2 and 3 are inside, 1
// and 4 are not.
bool InsideMerge(const Table& table, int column, int row, bool horizontal) {
  for (const Merge& m : table.merges()) {
    if (horizontal && column >= m.firstColumn && column <= m.lastColumn && row > m.firstRow && row <= m.lastRow) return true;
    if (!horizontal && row >= m.firstRow && row <= m.lastRow && column > m.firstColumn && column <= m.lastColumn) return true;
  }
  return false;
}

void DrawCell(const TableBox& table, int column, int row, double x, double y, const DrawContext& context) {
  const CellBox& cell = table.At(column, row);
  const Cell& model = const_cast<Table*>(table.model)->At(column, row);
  const double left = x + table.x[column], right = x + table.x[column + cell.columns];
  const double top = y, bottom = y + table.Height(row, row + cell.rows - 1);
  const double innerLeft = left + model.padding[0], innerRight = right - model.padding[1];
  // The height left over once paddings and content are in; vertical alignment puts none, half or
  // all of it above the content.
  const double room = bottom - top - model.padding[2] - model.padding[3] - cell.contentHeight;
  double cy = top + model.padding[2] + (model.vertical == QIR_ALIGN_CENTRE ? room / 2 : model.vertical == QIR_ALIGN_END ? room : 0);
  if (cell.nested) {
    // DrawRows and DrawCell call each other down through the nested tables. A nested table starts
    // at the left padding whatever the cell's horizontal alignment is.
    DrawRows(*cell.nested, 0, static_cast<int>(cell.nested->rowHeight.size()) - 1, innerLeft, cy, context);
    return;
  }
  // An empty box means no clipping. Only a table squeezed below its minimum widths needs it, as
  // its words may run into the next cell.
  const Box clip = table.tooWide ? Box{left, top, right, bottom} : Box{};
  for (const LineBox& line : cell.lines) {
    double lx = innerLeft;
    const double space = innerRight - innerLeft - line.width;
    if (model.decimal && table.decimalX[column] >= 0) {
      double whole, fraction;
      DecimalParts(line, whole, fraction);
      // Decimal placement goes before the horizontal alignment. With the inner right edge at 100,
      // a widest fraction of 6 and a whole part of 20, the line starts at 74 and its comma stands
      // at 94, like the others in the column.
      lx = innerRight - table.decimalX[column] - whole;
    } else if (model.horizontal == QIR_ALIGN_CENTRE) {
      lx += space / 2;
    } else if (model.horizontal == QIR_ALIGN_END) {
      lx += space;
    }
    DrawLine(line, lx, cy, clip, context);
    cy += line.height;
  }
}

}  // namespace

// Draws the rows from first to last, both included, with the first one's top at y. A table can
// thus be drawn in parts, each with its own y.
void DrawRows(const TableBox& table, int first, int last, double x, double y, const DrawContext& context) {
  const Table& model = *table.model;
  const int columns = model.shape.columns;
  double top = y;
  for (int row = first; row <= last; ++row) {
    const double bottom = top + table.rowHeight[row];
    for (int column = 0; column < columns; ++column)
      if (!table.At(column, row).covered) DrawCell(table, column, row, x, top, context);
    // Each row draws its upper and its lower edges, so a part of a table is closed at both ends
    // wherever it is split. Between two rows of one part the same edge is added twice in the same
    // place.
    for (int column = 0; column < columns; ++column) {
      if (!InsideMerge(model, column, row, true))
        DrawEdge(model.HorizontalEdge(row, column), x + table.x[column], top, x + table.x[column + 1], top, context);
      if (!InsideMerge(model, column, row + 1, true))
        DrawEdge(model.HorizontalEdge(row + 1, column), x + table.x[column], bottom, x + table.x[column + 1], bottom, context);
    }
    // There is one more vertical edge than columns, the last being the table's right side.
    for (int edge = 0; edge <= columns; ++edge)
      if (!InsideMerge(model, edge, row, false))
        DrawEdge(model.VerticalEdge(row, edge), x + table.x[edge], top, x + table.x[edge], bottom, context);
    top = bottom;
  }
}

std::wstring PlainRow(const TableBox& table, int row, const DrawContext& context) {
  std::wstring plain;
  const int columns = table.model->shape.columns;
  for (int column = 0; column < columns; ++column) {
    const CellBox& cell = table.At(column, row);
    // A merged cell's text stands in its first column and the columns it
    // covers stay empty, so every later cell keeps its heading's column.
    if (column > 0) plain += L'\t';
    // The tab is already written, which keeps the covered column: "Sum" over two columns followed
    // by 12 gives Sum, two tabs and 12.
    if (cell.covered) continue;
    if (cell.nested) {
      // The rows of a nested table are strung into this one row with tabs, while the lines of a
      // text cell are joined by spaces, so a table row stays one line of plain text.
      for (size_t r = 0; r < cell.nested->rowHeight.size(); ++r)
        plain += (r ? L"\t" : L"") + PlainRow(*cell.nested, static_cast<int>(r), context);
      continue;
    }
    for (size_t i = 0; i < cell.lines.size(); ++i) plain += (i ? L" " : L"") + PlainLine(cell.lines[i], context);
  }
  return plain;
}

}  // namespace qir
