// Pagination: places the body's lines and table rows on pages (rows never
// split; header rows repeat; groups move on with what follows; a table
// splits with two body rows on either side, its last row going with its
// closing text; tables kept together; a blank line that does not fit ends
// the page instead of moving on), draws the page header and footer of every
// page, and lays the document out twice when the page count changes the
// fields.
#include <math.h>

#include <algorithm>

#include "layout.h"
#include "qirengine.h"

namespace qir {
namespace {

int Hundredths(double mm) { return static_cast<int>(lround(mm * 100)); }
int Dots(double mm) { return static_cast<int>(lround(mm / 25.4 * 300)); }

const Frame* FrameOn(const std::vector<Frame>& frames, int page) {
  const int bit = page == 1 ? QIR_PAGES_FIRST : page % 2 ? QIR_PAGES_ODD : QIR_PAGES_EVEN;
  for (const Frame& frame : frames)
    if (frame.pages & bit) return &frame;
  return nullptr;
}

class Paginator {
public:
  Paginator(const Document& document, Layout& out, LayoutContext& context, bool draw, bool plain)
      : doc_(document), page_(document.page), out_(out), context_(context), draw_(draw), plain_(draw && plain) {
    const double width = page_.width - page_.left - page_.right;
    for (int i = 0; i < 2; ++i) {
      // Frames for the first page and the others: laid out once, drawn per page.
      headerBoxes_[i] = FrameBox(doc_.headers, i == 0 ? 1 : 2, width);
      footerBoxes_[i] = FrameBox(doc_.footers, i == 0 ? 1 : 2, width);
    }
    evenHeader_ = FrameBox(doc_.headers, 4, width);
    evenFooter_ = FrameBox(doc_.footers, 4, width);
  }

  void Run(const std::vector<Unit>& units) {
    kept_ = KeptWithNext(units);
    StartPage();
    for (size_t i = 0; i < units.size(); ++i) Place(units, i);
    FinishFrames();
  }

private:
  std::shared_ptr<TableBox> FrameBox(const std::vector<Frame>& frames, int page, double width) {
    const Frame* frame = FrameOn(frames, page);
    return frame ? std::shared_ptr<TableBox>(LayoutTable(*frame->table, width, BaseFont(), context_)) : nullptr;
  }
  const TableBox* HeaderOf(int page) const {
    return page == 1 ? headerBoxes_[0].get() : page % 2 ? headerBoxes_[1].get() : evenHeader_.get();
  }
  const TableBox* FooterOf(int page) const {
    return page == 1 ? footerBoxes_[0].get() : page % 2 ? footerBoxes_[1].get() : evenFooter_.get();
  }
  static double HeightOf(const TableBox* box) {
    return box ? box->Height(0, static_cast<int>(box->rowHeight.size()) - 1) : 0;
  }

  void StartPage() {
    out_.pages.emplace_back();
    if (draw_ && out_.pages.size() > 1) {
      // Pages of a document look alike: room for what the page before held
      // spares the lists their growing (and the large blocks their fresh pages).
      const PageList& before = out_.pages[out_.pages.size() - 2];
      PageList& page = out_.pages.back();
      page.texts.reserve(before.texts.size());
      page.rules.reserve(before.rules.size());
      if (plain_) page.bodyLines.reserve(before.bodyLines.size());
    }
    out_.errors.emplace_back();
    const int number = static_cast<int>(out_.pages.size());
    const bool swap = page_.mirrored && number % 2 == 0;
    left_ = swap ? page_.right : page_.left;
    const double area = page_.height - page_.top - page_.bottom;
    const TableBox* header = HeaderOf(number);
    const TableBox* footer = FooterOf(number);
    top_ = page_.top + (header ? HeightOf(header) + page_.headerDistance : 0);
    bottom_ = page_.height - page_.bottom - (footer ? HeightOf(footer) + page_.footerDistance : 0);
    if (header && HeightOf(header) > area / 2) FrameTooTall(1);
    if (footer && HeightOf(footer) > area / 2) FrameTooTall(2);
    y_ = top_;
  }

  void FrameTooTall(int place) {
    QIRErrorInfoW info = Info();
    info.place = place;
    out_.errors.back().push_back(LayoutError{QIR_ERROR_FRAME_TOO_TALL, info});
  }

  QIRErrorInfoW Info() const {
    QIRErrorInfoW info = {};
    info.column = info.row = -1;
    info.page = static_cast<int>(out_.pages.size());
    return info;
  }

  double Remaining() const { return bottom_ - y_; }
  bool AtTop() const { return y_ <= top_ + 1e-9; }
  double BodyHeight() const { return bottom_ - top_; }

  // Per unit: whether it must stand on the page of the unit after it. A
  // group's units and the first unit after it; a table's header rows and its
  // first two body rows, and its last two rows, so neither a first row nor a
  // totals row stands alone on a page; a table's last row and its closing
  // text.
  static std::vector<bool> KeptWithNext(const std::vector<Unit>& units) {
    std::vector<bool> kept(units.size(), false);
    bool inGroup = false;
    for (size_t i = 0; i < units.size(); ++i) {
      const Unit& u = units[i];
      if (u.kind == Unit::NewPage) {
        inGroup = false;
        continue;
      }
      inGroup = inGroup || u.groupStart;
      kept[i] = kept[i] || inGroup;  // a closing text may be marked already
      if (u.groupEnd) inGroup = false;
      if (u.kind != Unit::Row) continue;
      const int last = static_cast<int>(u.table->rowHeight.size()) - 1;
      const int headerRows = u.table->model->shape.headerRows;
      kept[i] = kept[i] || u.row < headerRows || (u.row < last && (u.row == headerRows || u.row == last - 1));
      if (u.row == last)
        for (size_t end = ClosingTextEnd(units, i + 1), k = i; k + 1 < end; ++k) kept[k] = true;
    }
    for (size_t i = 0; i < units.size(); ++i)
      if (i + 1 == units.size() || units[i + 1].kind == Unit::NewPage) kept[i] = false;
    return kept;
  }

  // A table's closing text (a sum or a remark under it): the lines right
  // after the table or after one blank line, up to the next blank line, a
  // page break or the end; not a group, which heads what follows. Answers
  // the index after its last line, or `from` when there is none.
  static size_t ClosingTextEnd(const std::vector<Unit>& units, size_t from) {
    size_t i = from < units.size() && Blank(units[from]) ? from + 1 : from;
    const size_t first = i;
    while (i < units.size() && units[i].kind == Unit::Line && !Blank(units[i]) && !units[i].groupStart) ++i;
    const bool ends = i == units.size() || units[i].kind == Unit::NewPage || Blank(units[i]);
    return i > first && ends ? i : from;
  }

  // Height of what must stand on one page with the unit at i: the units
  // kept with the next one from i on, and the one they end with. The space
  // after each unit but the last counts, as Place adds it.
  double KeptHeight(const std::vector<Unit>& units, size_t i) const {
    double height = units[i].before + units[i].height();
    for (size_t k = i + 1; k < units.size() && kept_[k - 1]; ++k)
      height += units[k - 1].after + units[k].before + units[k].height();
    return height;
  }

  // What a new page offers the unit: the body less the header rows it
  // repeats before a table's body row.
  double RoomOnNewPage(const Unit& unit) const {
    if (unit.kind != Unit::Row || !unit.table->model->switchA) return BodyHeight();
    const int headerRows = unit.table->model->shape.headerRows;
    return unit.row < headerRows ? BodyHeight() : BodyHeight() - unit.table->Height(0, headerRows - 1);
  }

  // A line with nothing to see (an empty paragraph, spaces) and no anchor.
  static bool Blank(const Unit& unit) {
    if (unit.kind != Unit::Line || !unit.line.anchors.empty()) return false;
    for (const Piece& piece : unit.line.pieces)
      if (piece.field != Field::None || piece.underline || piece.text.find_first_not_of(L" \t\u00A0") != std::wstring::npos)
        return false;
    return true;
  }

  void Place(const std::vector<Unit>& units, size_t i) {
    const Unit& unit = units[i];
    if (unit.kind == Unit::NewPage) {
      StartPage();
      return;
    }
    const bool firstRow = unit.kind == Unit::Row && unit.row == 0;
    if (kept_[i]) {
      // Checked at every kept unit: when what starts at an earlier one is
      // too tall for any page, the rest still keeps together.
      double height = KeptHeight(units, i);
      if (height > Remaining() && !AtTop() && height <= RoomOnNewPage(unit)) {
        StartPage();
        RepeatHeader(unit);
      }
    }
    if (firstRow && unit.table->model->switchB) {
      double height = unit.table->Height(0, static_cast<int>(unit.table->rowHeight.size()) - 1);
      if (height > Remaining() && !AtTop() && height <= BodyHeight()) StartPage();
    }
    if (unit.before + unit.height() > Remaining() && !AtTop()) {
      if (Blank(unit)) {
        // Space where the page ends: the page is full, and the space would
        // make a page of its own before a page break.
        y_ = bottom_;
        return;
      }
      StartPage();
      RepeatHeader(unit);
    }
    if (!AtTop()) y_ += unit.before;
    Draw(unit);
    y_ += unit.height() + unit.after;
  }

  void RepeatHeader(const Unit& unit) {
    if (unit.kind != Unit::Row) return;
    const TableBox& table = *unit.table;
    const int headerRows = table.model->shape.headerRows;
    if (!table.model->switchA || headerRows == 0 || unit.row < headerRows) return;
    if (draw_) {
      DrawContext dc = Context();
      DrawRows(table, 0, headerRows - 1, left_, y_, dc);
      if (plain_)
        for (int row = 0; row < headerRows; ++row) dc.page->bodyLines.push_back(PlainRow(table, row, dc));
    }
    y_ += table.Height(0, headerRows - 1);
  }

  DrawContext Context() {
    return DrawContext{&out_.pages.back(), static_cast<int>(out_.pages.size()), context_.pageCount};
  }

  void Draw(const Unit& unit) {
    DrawContext dc = Context();
    for (int id : unit.line.anchors)
      out_.anchors[id] = QIRContentTarget{static_cast<int>(out_.pages.size()), Dots(left_), Dots(y_)};
    if (unit.height() > BodyHeight() + 1e-9) RowTooTall(unit);
    if (unit.kind == Unit::Line) {
      if (!draw_) return;
      DrawLine(unit.line, left_, y_, Box{}, dc);
      if (plain_) dc.page->bodyLines.push_back(PlainLine(unit.line, dc));
      return;
    }
    if (unit.row == 0)
      if (const TableBox* wide = unit.table->FirstTooWide()) TooWide(*wide, 0);
    if (!draw_) return;
    DrawRows(*unit.table, unit.row, unit.row, left_, y_, dc);
    if (plain_) dc.page->bodyLines.push_back(PlainRow(*unit.table, unit.row, dc));
  }

  void TooWide(const TableBox& table, int place) {
    QIRErrorInfoW info = Info();
    info.table = table.number;
    info.column = table.tooWideColumn;
    info.needed = Hundredths(table.needed);
    info.available = Hundredths(table.available);
    info.place = place;
    out_.errors.back().push_back(LayoutError{QIR_ERROR_TABLE_TOO_WIDE, info});
  }

  void RowTooTall(const Unit& unit) {
    QIRErrorInfoW info = Info();
    if (unit.kind == Unit::Row) {
      const QIRShape& shape = unit.table->model->shape;
      info.table = unit.table->number;
      info.section = unit.row < shape.headerRows ? QIR_SECTION_HEADER
                     : unit.row < shape.headerRows + shape.bodyRows ? QIR_SECTION_BODY : QIR_SECTION_FOOTER;
      info.row = unit.row < shape.headerRows ? unit.row
                 : unit.row < shape.headerRows + shape.bodyRows ? unit.row - shape.headerRows
                                                                : unit.row - shape.headerRows - shape.bodyRows;
    }
    out_.errors.back().push_back(LayoutError{QIR_ERROR_ROW_TOO_TALL, info});
  }

  // Every page's header and footer, now that the pages are known.
  void FinishFrames() {
    const int count = static_cast<int>(out_.pages.size());
    for (int number = 1; number <= count; ++number) {
      DrawContext dc{&out_.pages[number - 1], number, context_.pageCount};
      const bool swap = page_.mirrored && number % 2 == 0;
      const double left = swap ? page_.right : page_.left;
      std::vector<std::wstring> header, footer;
      if (const TableBox* box = HeaderOf(number)) {
        if (const TableBox* wide = box->FirstTooWide()) ReportOn(number, *wide, 1);
        if (draw_) {
          DrawRows(*box, 0, static_cast<int>(box->rowHeight.size()) - 1, left, page_.top, dc);
          if (plain_)
            for (size_t r = 0; r < box->rowHeight.size(); ++r) header.push_back(PlainRow(*box, static_cast<int>(r), dc));
        }
      }
      if (const TableBox* box = FooterOf(number)) {
        if (const TableBox* wide = box->FirstTooWide()) ReportOn(number, *wide, 2);
        if (draw_) {
          const double y = page_.height - page_.bottom - HeightOf(box);
          DrawRows(*box, 0, static_cast<int>(box->rowHeight.size()) - 1, left, y, dc);
          if (plain_)
            for (size_t r = 0; r < box->rowHeight.size(); ++r) footer.push_back(PlainRow(*box, static_cast<int>(r), dc));
        }
      }
      out_.headerLines = header;
      out_.footerLines = footer;
    }
  }

  void ReportOn(int number, const TableBox& table, int place) {
    QIRErrorInfoW info = {};
    info.row = -1;
    info.page = number;
    info.table = table.number;
    info.column = table.tooWideColumn;
    info.needed = Hundredths(table.needed);
    info.available = Hundredths(table.available);
    info.place = place;
    out_.errors[number - 1].push_back(LayoutError{QIR_ERROR_TABLE_TOO_WIDE, info});
  }

  const Document& doc_;
  const QIRPageInfo& page_;
  Layout& out_;
  LayoutContext& context_;
  const bool draw_, plain_;
  std::vector<bool> kept_;
  std::shared_ptr<TableBox> headerBoxes_[2], footerBoxes_[2], evenHeader_, evenFooter_;
  double left_ = 0, top_ = 0, bottom_ = 0, y_ = 0;
};

}  // namespace

Layout LayoutDocument(const Document& document, bool draw, bool plain) {
  Layout out;
  int count = 1;
  // The page count fields take the count's digits: lay out again until it
  // holds; the tables that cannot change come from the first pass.
  TableCache cache;
  bool fields = document.ExistingBody() && HasFields(*document.ExistingBody());
  for (const std::vector<Frame>* frames : {&document.headers, &document.footers})
    for (const Frame& frame : *frames) fields = fields || HasFields(*frame.table);
  for (int pass = 0; pass < 3; ++pass) {
    out = Layout();
    out.width = document.page.width;
    out.height = document.page.height;
    LayoutContext context;
    context.pageCount = count;
    context.cache = &cache;
    const double width = std::max(1.0, document.page.width - document.page.left - document.page.right);
    std::vector<Unit> units;
    if (const Text* body = document.ExistingBody()) units = LayoutFlow(*body, width, BaseFont(), context);
    Paginator(document, out, context, draw, plain).Run(units);
    // Without page fields the count changes nothing that is laid out.
    if (static_cast<int>(out.pages.size()) == count || !fields) break;
    count = static_cast<int>(out.pages.size());
  }
  return out;
}

}  // namespace qir
