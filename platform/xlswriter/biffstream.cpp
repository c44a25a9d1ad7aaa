#include "biffstream.h"

#include "bytes.h"
#include "sharedstrings.h"
#include "xlswriter.h"

#include <math.h>

namespace xlswriter {

namespace {
enum : uint16_t {
  kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031, kXf = 0x00E0,
  kStyle = 0x0293, kBoundSheet = 0x0085, kColInfo = 0x007D, kDimensions = 0x0200, kNumber = 0x0203,
  kRk = 0x027E, kLabelSst = 0x00FD, kWindow2 = 0x023E
};
const uint16_t kGlobals = 0x0005, kWorksheet = 0x0010;  // BOF kinds
const uint16_t kUtf16 = 1200;
const uint16_t kCellXf = 15;  // the default cell format, "General"

void Header(CByteWriter& out, uint16_t type, uint16_t size) {
  out.U16(type);
  out.U16(size);
}

void WriteBof(CByteWriter& out, uint16_t kind) {
  Header(out, kBof, 16);
  out.U16(0x0600);  // BIFF8
  out.U16(kind);
  out.U16(0x0DBB);  // build and year of the Excel 97 format
  out.U16(0x07CC);
  out.U32(0);
  out.U32(6);       // lowest BIFF version that reads it
}

void WriteEof(CByteWriter& out) { Header(out, kEof, 0); }

void WriteWindow1(CByteWriter& out) {
  Header(out, kWindow1, 18);
  out.U16(0x0168);  // position and size in twips
  out.U16(0x001E);
  out.U16(0x3FCF);
  out.U16(0x2A4E);
  out.U16(0x0038);  // scroll bars and sheet tabs shown
  out.U16(0);       // active sheet
  out.U16(0);       // first visible tab
  out.U16(1);       // selected tabs
  out.U16(0x0258);  // tab bar width, per mille
}

// Arial 10 pt; four alike, as spreadsheet programs expect fonts 0 to 3.
void WriteFont(CByteWriter& out) {
  static const wchar_t kName[] = L"Arial";
  const uint8_t length = 5;
  Header(out, kFont, 14 + 2 + 2 * length);
  out.U16(200);     // height in twips
  out.U16(0);       // no bold, italic, ...
  out.U16(0x7FFF);  // automatic colour
  out.U16(400);     // normal weight
  out.U16(0);
  out.U8(0);
  out.U8(0);
  out.U8(238);      // east European character set
  out.U8(0);
  out.U8(length);
  out.U8(1);
  out.Units(kName, length);
}

struct XfRow { uint16_t font, format; bool style; uint8_t unusedAttributes; };

// The standard cell formats: 15 style formats, the cell format 15 and the
// formats of the built-in number styles.
const XfRow kXfs[] = {
  {0, 0, true, 0x00}, {1, 0, true, 0xF4}, {1, 0, true, 0xF4}, {2, 0, true, 0xF4}, {2, 0, true, 0xF4},
  {0, 0, true, 0xF4}, {0, 0, true, 0xF4}, {0, 0, true, 0xF4}, {0, 0, true, 0xF4}, {0, 0, true, 0xF4},
  {0, 0, true, 0xF4}, {0, 0, true, 0xF4}, {0, 0, true, 0xF4}, {0, 0, true, 0xF4}, {0, 0, true, 0xF4},
  {0, 0, false, 0x00},
  {1, 0x2B, true, 0xF8}, {1, 0x29, true, 0xF8}, {1, 0x2C, true, 0xF8}, {1, 0x2A, true, 0xF8}, {1, 0x09, true, 0xF8},
};

void WriteXf(CByteWriter& out, const XfRow& xf) {
  Header(out, kXf, 20);
  out.U16(xf.font);
  out.U16(xf.format);
  out.U16(xf.style ? 0xFFF5 : 0x0001);  // locked; a style has no parent (0xFFF), a cell has style 0
  out.U8(0x20);                          // aligned to the bottom
  out.U8(0);
  out.U8(0);
  out.U8(xf.unusedAttributes);
  out.U32(0);                            // no borders
  out.U32(0);
  out.U16(0x20C0);                       // automatic pattern colours
}

// Built-in styles: Normal, Comma, Comma [0], Currency, Currency [0], Percent.
void WriteStyles(CByteWriter& out) {
  static const uint8_t kStyles[][2] = {{0, 0}, {16, 3}, {17, 6}, {18, 4}, {19, 7}, {20, 5}};
  for (const auto& style : kStyles) {
    Header(out, kStyle, 4);
    out.U16(0x8000 | style[0]);
    out.U8(style[1]);
    out.U8(0xFF);
  }
}

// Answers where the sheet's stream offset goes, patched once the substream starts.
size_t WriteBoundSheet(CByteWriter& out, const std::wstring& name) {
  Header(out, kBoundSheet, static_cast<uint16_t>(8 + 2 * name.size()));
  size_t offsetAt = out.Size();
  out.U32(0);
  out.U8(0);  // visible
  out.U8(0);  // worksheet
  out.U8(static_cast<uint8_t>(name.size()));
  out.U8(1);
  out.Units(name.data(), name.size());
  return offsetAt;
}

uint32_t CountTextCells(const CXlsWorkbook& book) {
  uint32_t count = 0;
  for (int i = 0; i < book.GetWorksheetCount(); i++)
    for (const auto& row : book.GetWorksheet(i)->Rows())
      for (const CXlsCell* cell : row)
        if (cell && cell->GetKind() == CXlsCell::Text) count++;
  return count;
}

std::vector<size_t> WriteGlobals(CByteWriter& out, const CXlsWorkbook& book) {
  WriteBof(out, kGlobals);
  Header(out, kCodePage, 2);
  out.U16(kUtf16);
  WriteWindow1(out);
  for (int i = 0; i < 4; i++) WriteFont(out);
  for (const XfRow& xf : kXfs) WriteXf(out, xf);
  WriteStyles(out);
  std::vector<size_t> offsets;
  for (int i = 0; i < book.GetWorksheetCount(); i++)
    offsets.push_back(WriteBoundSheet(out, book.GetWorksheet(i)->GetName()));
  book.GetStrings().Write(out, 0, CountTextCells(book));
  WriteEof(out);
  return offsets;
}

void WriteColumnWidths(CByteWriter& out, const CXlsWorksheet& sheet) {
  for (const auto& [column, width] : sheet.Widths()) {
    Header(out, kColInfo, 12);
    out.U16(static_cast<uint16_t>(column));
    out.U16(static_cast<uint16_t>(column));
    out.U16(width);
    out.U16(kCellXf);
    out.U16(0);
    out.U16(0);
  }
}

// The range of cells that carry a value: first row and column, last ones plus one.
void WriteDimensions(CByteWriter& out, const CXlsWorksheet& sheet) {
  uint32_t firstRow = UINT32_MAX, endRow = 0;
  uint16_t firstColumn = UINT16_MAX, endColumn = 0;
  const auto& rows = sheet.Rows();
  for (size_t r = 0; r < rows.size(); r++)
    for (size_t c = 0; c < rows[r].size(); c++) {
      if (!rows[r][c] || rows[r][c]->GetKind() == CXlsCell::Empty) continue;
      if (firstRow == UINT32_MAX) firstRow = static_cast<uint32_t>(r);
      endRow = static_cast<uint32_t>(r + 1);
      if (c < firstColumn) firstColumn = static_cast<uint16_t>(c);
      if (c + 1 > endColumn) endColumn = static_cast<uint16_t>(c + 1);
    }
  if (endRow == 0) firstRow = 0, firstColumn = 0;
  Header(out, kDimensions, 14);
  out.U32(firstRow);
  out.U32(endRow);
  out.U16(firstColumn);
  out.U16(endColumn);
  out.U16(0);
}

void WriteCell(CByteWriter& out, uint16_t row, uint16_t column, const CXlsCell& cell) {
  uint32_t rk = 0;
  const bool text = cell.GetKind() == CXlsCell::Text;
  const bool asRk = !text && ToRk(cell.GetNumber(), rk);
  Header(out, text ? kLabelSst : asRk ? kRk : kNumber, text || asRk ? 10 : 14);
  out.U16(row);
  out.U16(column);
  out.U16(kCellXf);
  if (text) out.U32(cell.GetStringIndex());
  else if (asRk) out.U32(rk);
  else out.F64(cell.GetNumber());
}

void WriteWindow2(CByteWriter& out, bool active) {
  Header(out, kWindow2, 18);
  // Grid lines, headers, zeros, automatic grid colour, outline symbols;
  // the active sheet is also selected and shown.
  out.U16(active ? 0x06B6 : 0x00B6);
  out.U16(0);     // top row
  out.U16(0);     // left column
  out.U16(0x40);  // automatic grid line colour
  out.U16(0);
  out.U16(0);     // zoom factors: default
  out.U16(0);
  out.U32(0);
}

void WriteSheet(CByteWriter& out, const CXlsWorksheet& sheet, bool active) {
  WriteBof(out, kWorksheet);
  WriteColumnWidths(out, sheet);
  WriteDimensions(out, sheet);
  const auto& rows = sheet.Rows();
  for (size_t r = 0; r < rows.size(); r++)
    for (size_t c = 0; c < rows[r].size(); c++)
      if (rows[r][c] && rows[r][c]->GetKind() != CXlsCell::Empty)
        WriteCell(out, static_cast<uint16_t>(r), static_cast<uint16_t>(c), *rows[r][c]);
  WriteWindow2(out, active);
  WriteEof(out);
}
// Enough for the whole stream in most workbooks, so it is seldom copied while it grows.
size_t EstimatedSize(const CXlsWorkbook& book) {
  const CSharedStrings& strings = book.GetStrings();
  size_t size = 4096 + 2 * strings.Units() + 4 * strings.Count();
  for (int i = 0; i < book.GetWorksheetCount(); i++)
    for (const auto& row : book.GetWorksheet(i)->Rows()) size += 18 * row.size();
  return size;
}
}  // namespace

bool ToRk(double value, uint32_t& rk) {
  const double kLow = -536870912.0, kHigh = 536870911.0;  // a signed 30-bit integer
  if (value >= kLow && value <= kHigh && value == floor(value) && !(value == 0 && signbit(value))) {
    rk = (static_cast<uint32_t>(static_cast<int32_t>(value)) << 2) | 2;
    return true;
  }
  uint64_t bits;
  memcpy(&bits, &value, 8);
  if ((bits & 0x3FFFFFFFFull) == 0) {  // the upper 30 bits of the double carry it all
    rk = static_cast<uint32_t>(bits >> 32);
    return true;
  }
  double hundred = value * 100;
  if (hundred >= kLow && hundred <= kHigh && hundred == floor(hundred) &&
      static_cast<int32_t>(hundred) / 100.0 == value) {
    rk = (static_cast<uint32_t>(static_cast<int32_t>(hundred)) << 2) | 3;
    return true;
  }
  return false;
}

std::vector<uint8_t> BuildWorkbookStream(const CXlsWorkbook& book) {
  std::vector<uint8_t> stream;
  stream.reserve(EstimatedSize(book));
  CByteWriter out(stream);
  std::vector<size_t> offsets = WriteGlobals(out, book);
  for (int i = 0; i < book.GetWorksheetCount(); i++) {
    out.PatchU32(offsets[i], static_cast<uint32_t>(out.Size()));
    WriteSheet(out, *book.GetWorksheet(i), i == 0);
  }
  return stream;
}

}  // namespace xlswriter
