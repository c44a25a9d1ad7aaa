// The document model through the exports, in-process so that what no export
// reads back (edges, merges, items) can be looked at in the model. One table
// of cases over a small fixture: a document with a body, a table, a page
// header with a nested table, and two lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qirerrors.h"
#include "qirexports.h"

namespace {

using qir::FindTable;
using qir::FindText;

// Built afresh for every case, so a case may change anything in it. The members are initialized in
// the order they are declared: doc must stay before body, table and header, and each shape before
// the table made from it. A shape starts with the columns, then the rows: the table has 4 columns
// and 6 rows, and no header rows.
struct Fixture {
  QIRDOC doc = PSCreateDocument();
  QIRTEXT body = PSGetDocumentText(doc, 1, 0);
  QIRShape shape4x6{4, 6, 0, 0};
  QIRTABLE table = PSTextAddTable(body, 2, &shape4x6);
  QIRShape shape1x3{1, 3, 0, 0};
  QIRTABLE header = PSCreateHeaderTable(doc, 7, 2, &shape1x3);
  QIRLINE thin = PSCreateLineWidth(0.1, 0);
  QIRLINE thick = PSCreateLineWidth(0.4, 0);
  // The document goes first, since the borders of its tables refer to the lines deleted after it.
  ~Fixture() {
    PSDeleteDocument(doc);
    PSDeleteLine(thin);
    PSDeleteLine(thick);
  }
  // Turns a line from the model into a word for the expected strings: "none" for an edge without a
  // line, "?" for a line that is not one of the fixture's.
  std::string LineName(void* line) const { return line == thin ? "thin" : line == thick ? "thick" : line ? "?" : "none"; }
  // Edges are counted from the top of the whole table, header rows included: edge 0 is the upper
  // border, edge n lies between row n - 1 and row n. VerticalEdge counts the same way from the
  // left, but takes the row first.
  std::string Horizontal(QIRTABLE t, int edge, int column) const {
    return LineName(FindTable(t)->HorizontalEdge(edge, column));
  }
  std::string Vertical(QIRTABLE t, int row, int edge) const { return LineName(FindTable(t)->VerticalEdge(row, edge)); }
};

// Error callbacks record what they get.
std::vector<std::string> g_calls;
// The comma operator records the call and then returns 0; push_back itself has no value to return.
int QIRAPI FirstGlobal(int code, const QIRErrorInfoW*) { return g_calls.push_back("first " + std::to_string(code)), 0; }
int QIRAPI SecondGlobal(int code, const QIRErrorInfoW*) { return g_calls.push_back("second " + std::to_string(code)), 0; }
// The user value is read as a C string, so whoever registers this callback must pass one.
int QIRAPI OwnCallback(QIRDOC, int code, const QIRErrorInfoW*, void* user) {
  return g_calls.push_back("own " + std::to_string(code) + " " + static_cast<const char*>(user)), 0;
}

// Puts "; " between the parts: "a" and "b" give "a; b", and an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

// The expected texts are narrow literals, so they compare equal only if they too are compiled to
// code page 1250 bytes. The -1 converts the terminating zero as well, which the string built from
// the buffer relies on. A text that does not fit the buffer comes back as "?".
std::string Ansi(const wchar_t* text) {
  char buffer[1000];
  int size = WideCharToMultiByte(1250, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
  return size > 0 ? std::string(buffer) : std::string("?");
}

// One decimal is enough for the values used here and keeps binary rounding out of the compared
// strings.
std::string Fixed(double value) {
  char text[32];
  snprintf(text, sizeof(text), "%.1f", value);
  return text;
}

// A case does its calls and packs all it saw into one string, so a single comparison covers it and
// a failure shows every value side by side.
struct Case {
  const char* what;
  std::function<std::string(Fixture&)> run;
  std::string expected;
};

const Case kCases[] = {
    {"the same cell twice gives the same object",
     [](Fixture& f) {
       // The numbers after the table are the part (0 body, 1 header rows), the column, the row and
       // the kind (1 text, 2 table). The shape matters only when a table is to be made.
       void* first = PSTableGetCell(f.table, 0, 1, 2, 1, nullptr);
       void* again = PSTableGetCell(f.table, 0, 1, 2, 1, nullptr);
       return std::string(first && first == again && FindText(first) ? "same text" : "different");
     },
     "same text"},
    {"a text cell asked for a table, and a cell outside the shape, are refused",
     [](Fixture& f) {
       QIRShape nested{2, 1, 0, 0};
       // Makes cell (0, 0) a text, which the request for a table below then has to refuse. In the
       // next request it is the column that is out of range: 4 where the columns run from 0 to 3.
       PSTableGetCell(f.table, 0, 0, 0, 1, nullptr);
       bool refused = !PSTableGetCell(f.table, 0, 0, 0, 2, &nested) && !PSTableGetCell(f.table, 0, 4, 0, 1, nullptr) &&
                      !PSTableGetCell(f.table, 1, 0, 0, 1, nullptr);  // no header rows
       return std::string(refused ? "refused" : "given");
     },
     "refused"},
    {"a nested table in a header cell, with its own cells",
     [](Fixture& f) {
       QIRShape nested{2, 1, 0, 0};
       void* inner = PSTableGetCell(f.header, 0, 0, 1, 2, &nested);
       // No shape is needed to get a nested table that is already there; the same handle must come
       // back.
       void* again = PSTableGetCell(f.header, 0, 0, 1, 2, nullptr);
       void* left = PSTableGetCell(static_cast<QIRTABLE>(inner), 0, 0, 0, 1, nullptr);
       PSTextAddText(static_cast<QIRTEXT>(left), L"Rozpočtování");
       qir::Table* table = FindTable(inner);
       return std::to_string(table && inner == again) + " " + std::to_string(table->shape.columns) + " " +
              std::to_string(FindText(left)->items.size());
     },
     "1 2 1"},
    {"an edge shared by two ranges keeps the later line",
     [](Fixture& f) {
       // The range is first column, first row, last column, last row. The bottom of row 0 and the
       // top of row 1 are the same edge 1, so the second call overwrites it in columns 1 and 2,
       // while columns 0 and 3 keep the thin line.
       PSTableSetBorders(f.table, 0, 0, 0, 3, 0, QIR_SIDE_BOTTOM, f.thin, 1);
       PSTableSetBorders(f.table, 0, 1, 1, 2, 1, QIR_SIDE_TOP, f.thick, 1);
       return f.Horizontal(f.table, 1, 0) + " " + f.Horizontal(f.table, 1, 1) + " " + f.Horizontal(f.table, 1, 3);
     },
     "thin thick thin"},
    {"sides 16 set every inner edge and no outer one",
     [](Fixture& f) {
       // Columns 0 to 1 and rows 2 to 3: the only inner edges are horizontal edge 3 and vertical
       // edge 1. Horizontal edges 2 and 4 and vertical edges 0 and 2 bound the range and stay
       // empty.
       PSTableSetBorders(f.table, 0, 0, 2, 1, 3, QIR_SIDE_INNER, f.thin, 1);
       return f.Horizontal(f.table, 2, 0) + " " + f.Horizontal(f.table, 3, 1) + " " + f.Horizontal(f.table, 4, 0) + " " +
              f.Vertical(f.table, 2, 1) + " " + f.Vertical(f.table, 3, 0) + " " + f.Vertical(f.table, 3, 2);
     },
     "none thin none thin none none"},
    {"the header rows' lower edge is the body's upper edge; set 0 removes a line",
     [](Fixture& f) {
       // One header row above two body rows, so horizontal edge 1 is the border between them. It
       // is set from the header side, overwritten from the body side, and then cleared in column 1
       // only.
       QIRShape shape{2, 2, 1, 0};
       QIRTABLE t = PSTextAddTable(f.body, 2, &shape);
       PSTableSetBorders(t, 1, 0, 0, 1, 0, QIR_SIDE_BOTTOM, f.thick, 1);
       PSTableSetBorders(t, 0, 0, 0, 1, 0, QIR_SIDE_TOP, f.thin, 1);
       PSTableSetBorders(t, 0, 1, 0, 1, 0, QIR_SIDE_TOP, nullptr, 0);
       return f.Horizontal(t, 1, 0) + " " + f.Horizontal(t, 1, 1);
     },
     "thin none"},
    {"a merge replaces the merges it overlaps",
     [](Fixture& f) {
       // The cells are given as first column, first row, last column, last row. The third merge
       // shares column 2, row 0 with the first, which is dropped whole and not trimmed; the second
       // has no cell in common with it and stays.
       PSTableMergeCells(f.table, 0, 1, 0, 3, 0);
       PSTableMergeCells(f.table, 0, 0, 2, 1, 2);
       PSTableMergeCells(f.table, 0, 2, 0, 2, 1);  // overlaps the first
       std::string text;
       for (const qir::Merge& m : FindTable(f.table)->merges())
         text += std::to_string(m.firstColumn) + std::to_string(m.firstRow) + std::to_string(m.lastColumn) +
                 std::to_string(m.lastRow) + " ";
       // Refused, because column 4 is outside a table of four columns.
       return text + std::to_string(PSTableMergeCells(f.table, 0, 3, 0, 4, 0));
     },
     "0212 2021 0"},
    {"a partial margin mask keeps the other fields",
     [](Fixture& f) {
       QIRPageInfo all = {};
       all.left = all.top = all.right = all.bottom = 10.0;
       all.mask = QIRPI_LEFT | QIRPI_TOP | QIRPI_RIGHT | QIRPI_BOTTOM | QIRPI_MIRRORED;
       PSSetPageMargins(f.doc, &all);
       QIRPageInfo left = {};
       // Values for fields outside the mask, which must not get through. The width is in the mask
       // and must still be ignored by this call, so the page stays 210 by 297.
       left.width = left.top = left.right = left.bottom = 99.0;
       left.left = 25.0;
       left.mask = QIRPI_LEFT | QIRPI_WIDTH;  // the page size is not a margin
       PSSetPageMargins(f.doc, &left);
       QIRPageInfo info = {};
       // The header distance was not set by either call, so the 5.0 read back is the document's
       // default.
       info.mask = QIRPI_ALL;
       PSGetPageInfo(f.doc, &info);
       return Fixed(info.width) + " " + Fixed(info.height) + " " + Fixed(info.left) + " " + Fixed(info.top) + " " +
              Fixed(info.right) + " " + Fixed(info.bottom) + " " + Fixed(info.headerDistance);
     },
     "210.0 297.0 25.0 10.0 10.0 10.0 5.0"},
    {"page info fills only the fields asked for",
     [](Fixture& f) {
       QIRPageInfo info = {};
       // A value no margin has here: if it is still there after the call, the field was left
       // alone.
       info.left = -1;
       info.mask = QIRPI_WIDTH | QIRPI_HEIGHT;
       PSGetPageInfo(f.doc, &info);
       return Fixed(info.width) + " " + Fixed(info.height) + " " + Fixed(info.left);
     },
     "210.0 297.0 -1.0"},
    {"a second process-wide callback replaces the first; the document's gets its user value",
     [](Fixture& f) {
       // The record is shared by the whole process, not part of the fixture, so it is emptied
       // before use.
       g_calls.clear();
       // The callback is process-wide although a document is passed, so the next call, with no
       // document, replaces it and "first" never appears in the result.
       PSSetErrorCallback(f.doc, FirstGlobal);
       PSSetErrorCallback(nullptr, SecondGlobal);
       QIRDocSetErrorCallback(f.doc, OwnCallback, const_cast<char*>("u7"));
       // Printing fails with error 70. The document's own callback hears of it first, then the
       // process-wide one, and the call returns 0.
       int printed = PSPrint(f.doc, nullptr, L"Tisk");
       // This callback would outlive the fixture and go on recording errors of later cases.
       PSSetErrorCallback(nullptr, nullptr);
       return std::to_string(printed) + ": " + Joined(g_calls);
     },
     "0: own 70 u7; second 70"},
    {"error levels",
     [](Fixture&) {
       std::string text;
       // 49, 50 and 51 are level 1, 70 is level 2 and 90 is level 3; 12 is not a known code and
       // gives 0.
       for (int code : {49, 50, 51, 70, 90, 12}) text += std::to_string(PSGetErrorLevel(code));
       return text;
     },
     "111230"},
    {"the text of error 49",
     [](Fixture&) {
       // Page and table are printed as given, but the column counts from 0, so 4 is printed as 5.
       // The sizes are in hundredths of a millimetre: 21540 becomes 215,40 mm.
       QIRErrorInfoW info = qir::EmptyErrorInfo();
       info.page = 2;
       info.table = 3;
       info.column = 4;
       info.needed = 21540;
       info.available = 18000;
       return Ansi(PSGetErrorText(49, &info));
     },
     "Tabulka č. 3 se nevejde na šířku stránky (strana 2, sloupec 5). Potřebuje 215,40 mm, k dispozici je 180,00 mm."},
    {"the other error texts leave out what is not known",
     [](Fixture&) {
       // Starts with nothing known and is filled in step by step; what is set stays for the texts
       // after it, so the text of error 50 also names page 3. Rows count from 0, so row 3 is
       // printed as 4.
       QIRErrorInfoW info = qir::EmptyErrorInfo();
       std::string texts = Ansi(PSGetErrorText(49, &info)) + "|";
       info.place = 2;
       info.page = 3;
       texts += Ansi(PSGetErrorText(51, &info)) + "|";
       info.row = 3;
       info.table = 2;
       texts += Ansi(PSGetErrorText(50, &info)) + "|";
       info.text = L"C:\\x.pdf";
       texts += Ansi(PSGetErrorText(90, &info)) + "|" + Ansi(PSGetErrorText(12, nullptr));
       return texts;
     },
     "Tabulka se nevejde na šířku stránky.|Zápatí stránky je vyšší, než dovolují okraje stránky (strana 3).|"
     "Řádek č. 4 tabulky č. 2 je vyšší než tisková plocha stránky (strana 3) a vytiskne se oříznutý.|"
     "Soubor „C:\\x.pdf“ se nepodařilo zapsat.|Neznámá chyba tiskového modulu č. 12."},
    {"stale, foreign, wrong-kind and null handles are refused",
     [](Fixture& f) {
       // This document is deleted before its handles are used, so both it and its body are stale
       // below.
       QIRDOC other = PSCreateDocument();
       QIRTEXT otherBody = PSGetDocumentText(other, 1, 0);
       PSDeleteDocument(other);
       int local = 0;
       // The address of a local variable: a valid pointer that was never given out as a handle.
       QIRTEXT foreign = reinterpret_cast<QIRTEXT>(&local);
       std::string results = std::to_string(PSTextAddText(otherBody, L"x")) + std::to_string(PSDeleteDocument(other)) +
                             std::to_string(PSTextAddText(foreign, L"x")) +
                             std::to_string(PSTextAddText(reinterpret_cast<QIRTEXT>(f.table), L"x")) +
                             std::to_string(PSTableSetSwitchA(reinterpret_cast<QIRTABLE>(f.body), 1)) +
                             std::to_string(PSTextNewLine(nullptr)) + std::to_string(PSDeleteLine(nullptr)) +
                             std::to_string(PSSetupSwitchA(reinterpret_cast<QIRDOC>(f.thin), 1));
       bool nulls = !PSGetDocumentText(nullptr, 1, 0) && !PSTableGetCell(nullptr, 0, 0, 0, 1, nullptr) &&
                    !PSTextAddTable(otherBody, 2, &f.shape4x6);
       return results + (nulls ? " null" : " object");
     },
     "00000000 null"},
    {"the handles of a large document go stale with it, the others stay; the next handle is unknown until given",
     [](Fixture& f) {
       // More objects than one page of the registry holds, before and after live ones.
       QIRDOC other = PSCreateDocument();
       // 3 columns by 3000 rows make 9000 cell texts. The cells tried later are the first, the two
       // on either side of 4096 and the last.
       QIRShape shape{3, 3000, 0, 0};
       QIRTABLE big = PSTextAddTable(PSGetDocumentText(other, 1, 0), 2, &shape);
       std::vector<QIRTEXT> cells;
       for (int row = 0; row < 3000; ++row)
         for (int column = 0; column < 3; ++column)
           cells.push_back(static_cast<QIRTEXT>(PSTableGetCell(big, 0, column, row, 1, nullptr)));
       // Handles are 0x10 apart, so this is the value following the last one given. It must be
       // refused as long as no object has it.
       const QIRTEXT next = reinterpret_cast<QIRTEXT>(reinterpret_cast<uintptr_t>(cells.back()) + 0x10);
       std::string results = std::to_string(PSTextAddText(next, L"x"));
       PSDeleteDocument(other);
       for (QIRTEXT cell : {cells[0], cells[4095], cells[4096], cells[8999]})
         results += std::to_string(PSTextAddText(cell, L"x"));
       results += std::to_string(PSTextAddText(f.body, L"x")) + std::to_string(PSTableSetSwitchA(f.table, 1));
       // A document made after the large one is gone must work normally, and its own body handle
       // must go stale in turn. That gives the last three digits: added, deleted, refused.
       QIRDOC after = PSCreateDocument();
       QIRTEXT body = PSGetDocumentText(after, 1, 0);
       results += std::to_string(PSTextAddText(body, L"x"));
       results += std::to_string(PSDeleteDocument(after));
       return results + std::to_string(PSTextAddText(body, L"x"));
     },
     "0000011110"},
    {"a null text adds nothing; an end without a group is refused",
     [](Fixture& f) {
       // Both calls report success, hence the 2, yet the number of items must not change.
       size_t before = FindText(f.body)->items.size();
       int added = PSTextAddText(f.body, nullptr) + PSTextAddText(f.body, L"");
       return std::to_string(added) + " " + std::to_string(FindText(f.body)->items.size() - before) + " " +
              std::to_string(PSTextEndGroup(f.body));
     },
     "2 0 0"},
    {"runs carry the style, position, font and option they were added with",
     [](Fixture& f) {
       QIRTEXT t = static_cast<QIRTEXT>(PSTableGetCell(f.table, 0, 3, 5, 1, nullptr));
       // The setters change the state of the text, and each added run keeps a copy of it. The
       // first run is therefore still a bold Arial subscript after the font and position change,
       // while the second takes over the size, the bold style and the option.
       PSTextSetFont(t, L"Arial", 238, 3.5, 1);
       PSTextSetStyle(t, QIR_STYLE_BOLD | QIR_STYLE_UNDERLINE);
       PSTextClearStyle(t, QIR_STYLE_UNDERLINE);
       PSTextSubscript(t);
       PSTextSetOption(t, 1);
       PSTextAddText(t, L"a");
       PSTextSetFont(t, L"Symbol", 1, 0.0, 0);  // size 0 keeps the size
       PSTextNormalPosition(t);
       PSTextAddText(t, L"S");
       const auto& items = FindText(t)->items;
       auto describe = [](const qir::TextItem& i) {
         return qir::Utf8(i.state.font.face.c_str()) + "/" + Fixed(i.state.font.size) + "/" + std::to_string(i.state.style) +
                "/" + std::to_string(i.state.position) + "/" + std::to_string(i.state.option);
       };
       return describe(items[0]) + " " + describe(items[1]);
     },
     "Arial/3.5/1/-1/1 Symbol/3.5/1/0/1"},
    {"contexts: no printer, A4 portrait, sizes in bytes",
     [](Fixture& f) {
       wchar_t name[64];
       // The size goes in as the room in the buffer and comes back as the bytes needed, in bytes
       // and not characters. Without a printer both the result and the size are 0.
       int size = sizeof(name);
       int printer = PSGetContext(f.doc, QIRDCI_PRINTER, name, &size);
       int16_t value = 0;
       // One byte is too little for a 16-bit value: the call fails and sets the size to 2.
       int small = 1;
       int tooSmall = PSGetContext(f.doc, QIRDCI_PRINTER_PAGE_SIZE, &value, &small);
       int two = 2;
       int paper = PSGetContext(f.doc, QIRDCI_PRINTER_PAGE_SIZE, &value, &two);
       int16_t orientation = 0;
       PSGetContext(f.doc, QIRDCI_PRINTER_PAGE_ORIENTATION, &orientation, &two);
       int needed = 0;
       // Without a buffer the call only reports the size, here 8 bytes, and counts as a success.
       int asked = PSGetContext(f.doc, QIRDCI_ZOOM_RATIO, nullptr, &needed);
       return std::to_string(printer) + std::to_string(size) + " " + std::to_string(tooSmall) + std::to_string(small) + " " +
              std::to_string(paper) + "/" + std::to_string(value) + "/" + std::to_string(orientation) + " " +
              std::to_string(asked) + std::to_string(needed);
     },
     "00 02 1/9/1 18"},
    {"destroying hands back no printer blocks and makes the handles stale",
     [](Fixture&) {
       QIRDOC d = PSCreateDocument();
       QIRTEXT t = PSGetDocumentText(d, 1, 0);
       // Dummy values other than null, so that the call clearing them can be seen. They are only
       // compared, never used as memory blocks.
       HGLOBAL mode = reinterpret_cast<HGLOBAL>(1), names = reinterpret_cast<HGLOBAL>(1);
       int destroyed = PSDestroyDocument(d, &mode, &names);
       return std::to_string(destroyed) + " " + std::to_string(!mode && !names) + " " + std::to_string(PSTextNewLine(t));
     },
     "1 1 0"},
    {"a contents entry deeper than one below the last is raised and written back",
     [](Fixture& f) {
       // The levels come back as 0, 1 and 1: the first entry has nothing above it, 5 is cut to one
       // below the entry before, and 1 is allowed as it stands. The results 1, 2 and 3 number the
       // entries.
       int first = 2, second = 5, third = 1;
       int a = PSAddItemToContent(f.doc, &first, L"Úvod", 0, 1, 0, 0);
       int b = PSAddItemToContent(f.doc, &second, L"Tělesa", 1, 1, 0, 0);
       int c = PSAddItemToContent(f.doc, &third, nullptr, 2, 1, 0, 0);
       return std::to_string(a) + std::to_string(b) + std::to_string(c) + " " + std::to_string(first) +
              std::to_string(second) + std::to_string(third);
     },
     "123 011"},
    {"a new page header takes its pages from the older one",
     [](Fixture& f) {
       // A header that has lost all its pages is removed, so its handle is no longer found: the
       // fixture's header and the first-page one are both gone once the header for all pages
       // exists. The last digit shows that a footer for the pages value 8 is refused.
       QIRShape shape{1, 1, 0, 0};
       QIRTABLE first = PSCreateHeaderTable(f.doc, QIR_PAGES_FIRST, 2, &shape);
       QIRTABLE all = PSCreateHeaderTable(f.doc, QIR_PAGES_ALL, 2, &shape);
       return std::to_string(!FindTable(f.header)) + std::to_string(!FindTable(first)) + std::to_string(!!FindTable(all)) +
              std::to_string(!PSCreateFooterTable(f.doc, 8, 2, &shape));
     },
     "1111"},
};

TEST(QirModel, CasesThroughTheExports) {
  // The fixture lives for one round of the loop, so handles and lines never pass from one case to
  // the next. The assertion comes before run because the cases use these handles without checking
  // them.
  for (const Case& c : kCases) {
    Fixture fixture;
    ASSERT_TRUE(fixture.doc && fixture.body && fixture.table && fixture.header && fixture.thin) << c.what;
    EXPECT_EQ(c.expected, c.run(fixture)) << c.what;
  }
}

}  // namespace
