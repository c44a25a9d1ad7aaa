// Pagination as the job's report meets it: a table that ends near a page's
// end, the blank lines after it and the page break before the next part,
// for every length of the table across the page boundary. No page may be
// left with nothing on it but its header and footer, and the next part
// starts on the page after the table's end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "layout.h"
#include "qirengine.h"
#include "qirexports.h"
#include "testdocs.h"

namespace {

using namespace qirdocs;

const wchar_t kNextPart[] = L"Dimenzování těles";

struct Report {
  const char* name;
  bool grouped;  // the heading moves on with the table's first rows
  bool note;     // a heading and a line after the blank lines
};

// The shape of the job's report: the frame, the paragraph spacing the title
// block sets, filler lines, a heading, a table with repeated header rows,
// the two blank lines after every table, then a page break and the next part.
QIRDOC ReportDocument(const Lines& lines, const Report& r, int filler, int rows) {
  QIRDOC doc = PSCreateDocument();
  AddFrame(doc, lines);
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  PSTextSetSpacing(body, 0.0, 4.0, 1, 1);
  Filler(body, filler);
  if (r.grouped) PSTextBeginGroup(body);
  Text(body, "Výsledná kalkulace");
  PSTextNewLine(body);
  if (r.grouped) PSTextEndGroup(body);
  AddBodies(body, lines, rows, "Kalkulace");
  PSTextNewLine(body);
  PSTextNewLine(body);
  if (r.note) {
    PSTextNewLine(body);
    Text(body, "Poznámka k zakázce:");
    PSTextNewLine(body);
    Text(body, "Ukázková zakázka");
    PSTextNewLine(body);
  }
  PSTextNewPage(body);
  PSTextSetStyle(body, QIR_STYLE_BOLD);
  PSTextAddText(body, kNextPart);
  PSTextNewLine(body);
  return doc;
}

bool Blank(const std::wstring& line) { return line.find_first_not_of(L" \t") == std::wstring::npos; }

struct Pages {
  int count = 0;
  std::vector<int> empty;  // pages with nothing but blank body lines
  int lastBefore = 0;      // the page of the last line before the next part
  int nextPart = 0;        // the page the next part starts on
  int rows = 0;            // body rows of the table printed (the first cell a number)
};

Pages Read(const qir::Layout& layout) {
  Pages p;
  p.count = static_cast<int>(layout.pages.size());
  for (int page = 1; page <= p.count; ++page) {
    bool blank = true;
    for (const std::wstring& line : layout.pages[page - 1].bodyLines) {
      if (Blank(line)) continue;
      blank = false;
      if (line == kNextPart) p.nextPart = page;
      if (!p.nextPart) p.lastBefore = page;
      if (iswdigit(line[0])) ++p.rows;
    }
    if (blank) p.empty.push_back(page);
  }
  return p;
}

TEST(QirPagination, ATableEndingAtAPageEndLeavesNoEmptyPage) {
  const Report reports[] = {
      {"heading, table, page break", false, false},
      {"grouped heading, table, page break", true, false},
      {"table, a note, page break", false, true},
  };
  Lines lines;
  for (const Report& r : reports)
    for (int filler : {0, 17})
      // Rows of 4.025 mm: the table's end passes the end of the first page
      // (and for the longer ones the second) a row at a time.
      for (int rows = 1; rows <= 75; ++rows) {
        SCOPED_TRACE(testing::Message() << r.name << ", " << filler << " filler lines, " << rows << " rows");
        QIRDOC doc = ReportDocument(lines, r, filler, rows);
        const Pages p = Read(qir::LayoutDocument(*qir::FindDocument(doc)));
        EXPECT_TRUE(p.empty.empty()) << "page " << p.empty[0] << " of " << p.count << " is empty";
        EXPECT_EQ(p.lastBefore + 1, p.nextPart) << "the next part on page " << p.nextPart << " of " << p.count;
        EXPECT_EQ(p.nextPart, p.count);
        EXPECT_EQ(rows, p.rows);
        PSDeleteDocument(doc);
      }
}

// --- Headings and table headers at a page's end

// The lists of the dimensioning part: the title block's paragraph spacing, a
// table of some rows and filler lines that move what follows across the
// page's end a little at a time, then a section heading kept with what
// follows it and groups, each a grouped heading with a table (two header rows
// repeated on every page) or with a line of its own, and one table with no
// heading at all.
const char kSection[] = "Seznam místností";

QIRDOC ListDocument(const Lines& lines, int filler, int rows) {
  QIRDOC doc = PSCreateDocument();
  AddFrame(doc, lines);
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  PSTextSetSpacing(body, 0.0, 4.0, 1, 1);
  AddBodies(body, lines, rows, "Úvod");
  Filler(body, filler);
  PSTextBeginGroup(body);
  Text(body, kSection);
  PSTextNewLine(body);
  PSTextNewLine(body);
  PSTextEndGroup(body);
  for (int group = 1; group <= 8; ++group) {
    PSTextBeginGroup(body);
    Text(body, ("Skupina " + std::to_string(group)).c_str());
    PSTextNewLine(body);
    PSTextEndGroup(body);
    if (group % 4 == 3) {
      Text(body, "Nebyla zadána žádná tělesa.");
      PSTextNewLine(body);
    } else {
      AddBodies(body, lines, 3, "Místnosti");
    }
    PSTextNewLine(body);
    PSTextNewLine(body);
  }
  AddBodies(body, lines, 3, "Bez nadpisu");
  return doc;
}

// A line that must not end a page: a heading or a table's header row.
bool Heading(const std::wstring& line) {
  for (const wchar_t* start : {L"Seznam", L"Skupina", L"Místnosti", L"Bez nadpisu", L"Číslo"})
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

TEST(QirPagination, NoPageEndsWithAHeadingOrATablesHeader) {
  Lines lines;
  int moved = 0;  // layouts in which a heading went on to the next page
  for (int filler = 0; filler <= 24; ++filler)
    for (int rows = 1; rows <= 3; ++rows) {
      SCOPED_TRACE(testing::Message() << filler << " filler lines, " << rows << " rows before");
      QIRDOC doc = ListDocument(lines, filler, rows);
      const qir::Layout layout = qir::LayoutDocument(*qir::FindDocument(doc));
      for (size_t page = 0; page < layout.pages.size(); ++page) {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : layout.pages[page].bodyLines)
          if (!Blank(line)) shown.push_back(line);
        ASSERT_FALSE(shown.empty()) << "page " << page + 1 << " is empty";
        EXPECT_FALSE(Heading(shown.back())) << "page " << page + 1 << " ends with " << shown.back();
        bool onlyHeadings = true;
        for (const std::wstring& line : shown) onlyHeadings = onlyHeadings && Heading(line);
        EXPECT_FALSE(onlyHeadings) << "page " << page + 1 << " holds only headings";
        if (page > 0 && (shown[0].rfind(L"Skupina", 0) == 0 || shown[0].rfind(L"Seznam", 0) == 0)) ++moved;
      }
      PSDeleteDocument(doc);
    }
  EXPECT_GT(moved, 0);
}

// --- What belongs together at a page's end

// A group of the list of rooms and the job's note: filler lines that move
// them across the page's end a row at a time, a grouped heading, a table
// of four rows whose last one is its totals row, one blank line and the
// table's two closing lines, the blank lines after it, then the note's
// grouped heading and its paragraph of three lines.
const char kClosing[] = "Výkon otopných těles      2224W";
const char kFloor[] = "Výkon podlahového vytápění 500W";
const char kNoteHeading[] = "Poznámka k zakázce:";
const char kNote[] =
    "Tělesa se osadí až po dokončení omítek, ventily se nastaví podle projektu a soupis se předá "
    "investorovi spolu s protokolem o tlakové zkoušce, revizí a s návody k obsluze všech těles "
    "a regulačních prvků ve všech místnostech.";

QIRDOC KeepDocument(const Lines& lines, int filler) {
  QIRDOC doc = PSCreateDocument();
  AddFrame(doc, lines);
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  Filler(body, filler);  // lines as tall as the table's rows: every row meets the page's end
  PSTextSetSpacing(body, 0.0, 4.0, 1, 1);
  PSTextBeginGroup(body);
  Text(body, "Skupina 1");
  PSTextNewLine(body);
  PSTextEndGroup(body);
  AddBodies(body, lines, 4, "Místnosti");
  PSTextNewLine(body);
  Text(body, kClosing);
  PSTextNewLine(body);
  Text(body, kFloor);
  PSTextNewLine(body);
  PSTextNewLine(body);
  PSTextNewLine(body);
  PSTextNewLine(body);
  PSTextBeginGroup(body);
  Text(body, kNoteHeading);
  PSTextNewLine(body);
  PSTextEndGroup(body);
  Text(body, kNote);
  PSTextNewLine(body);
  return doc;
}

// The page (1-based) of the first body line that starts with the text.
int PageOf(const qir::Layout& layout, const std::wstring& start) {
  for (size_t page = 0; page < layout.pages.size(); ++page)
    for (const std::wstring& line : layout.pages[page].bodyLines)
      if (line.rfind(start, 0) == 0) return static_cast<int>(page) + 1;
  return 0;
}

// A page's first line past the table's repeated header rows and blank lines.
std::wstring Opening(const qir::PageList& page) {
  for (const std::wstring& line : page.bodyLines)
    if (!Blank(line) && line.rfind(L"Místnosti", 0) != 0 && line.rfind(L"Číslo", 0) != 0) return line;
  return L"";
}

TEST(QirPagination, TotalsRowsClosingLinesAndHeadingsKeepWithWhatTheyBelongTo) {
  Lines lines;
  const struct {
    const char* name;
    std::wstring line, with;  // `line` stands on the page of `with`
    std::wstring opens;       // what opens a page when they move on
  } keeps[] = {
      {"the first body row with the second", L"1\t", L"2\t", L"Skupina 1"},
      {"the totals row with the last body row", L"4\t", L"3\t", L"3\t"},
      {"the closing line with the table", Wide(kClosing), L"4\t", L"3\t"},
      {"the second closing line with the first", Wide(kFloor), Wide(kClosing), L"3\t"},
      {"the note's heading with its paragraph", Wide(kNoteHeading), Wide(kNote).substr(0, 12), Wide(kNoteHeading)},
  };
  std::map<std::wstring, int> opened;  // how often each pair moved on to a new page
  for (int filler = 0; filler <= 70; ++filler) {
    SCOPED_TRACE(testing::Message() << filler << " filler lines");
    QIRDOC doc = KeepDocument(lines, filler);
    const qir::Layout layout = qir::LayoutDocument(*qir::FindDocument(doc));
    for (const auto& keep : keeps) {
      const int page = PageOf(layout, keep.line);
      ASSERT_NE(0, page) << keep.name;
      EXPECT_EQ(PageOf(layout, keep.with), page) << keep.name << ": page " << page << " of " << layout.pages.size();
      if (page > 1 && Opening(layout.pages[page - 1]).rfind(keep.opens, 0) == 0) ++opened[keep.line];
    }
    PSDeleteDocument(doc);
  }
  // The page's end came just before each pair at least once.
  for (const auto& keep : keeps) EXPECT_GT(opened[keep.line], 0) << keep.name;
}

}  // namespace
