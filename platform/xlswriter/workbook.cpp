/*
 * Keeps a workbook in memory and saves it. The workbook owns its sheets and one shared string
 * table; a sheet owns its cells, and a cell holds either a number or the index of its text in that
 * table. SaveAs builds the whole stream from this state, then wraps it in a compound file written
 * through CFileSink to the file that takes the target's place. Sheet names pass through SheetName
 * before NameTaken compares them.
 */
#include "xlswriter.h"

#include "biffstream.h"
#include "compoundfile.h"
#include "filereplace.h"
#include "sharedstrings.h"

#include <new>
#include <wchar.h>

namespace {
const size_t kMaxSheetName = 31;
const size_t kCellChunk = 4096;
const size_t kFirstRowCapacity = 16;  // most sheets are narrow: one allocation a row

// The compound file's bytes go to the file that replaces the target.
class CFileSink : public xlswriter::CByteSink {
public:
  explicit CFileSink(filereplace::CReplacingFile& file) : file_(file) {}
  bool Write(const void* data, size_t size) override { return file_.Write(data, size); }

private:
  filereplace::CReplacingFile& file_;
};

// wcschr also finds the terminating zero, hence the test for 0.
bool Forbidden(wchar_t c) { return wcschr(L"[]:*?/\\", c) != nullptr && c != 0; }

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Lower case for the letters of Latin, Greek and Cyrillic, enough to compare
// sheet names as spreadsheet programs do.
wchar_t Fold(wchar_t c) {
  if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F) {
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;
    if (c == 0x178) return 0xFF;
    // Pairs here have the capital on the even code, 0x100 and 0x101, except in the two odd ranges,
    // 0x139 and 0x13A; a small letter comes back unchanged.
    return oddUpper ? ((c & 1) ? c + 1 : c) : (c | 1);
  }
  if ((c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}
}  // namespace

void CXlsCell::SetText(const wchar_t* text) {
  size_t length = text ? wcslen(text) : 0;
  // An emptied cell keeps its old string index, so readers must look at the kind first.
  kind_ = length ? Text : Empty;
  if (length) string_ = strings_->Add(text, length);
}

void CXlsCell::SetNumber(double value) {
  kind_ = Number;
  number_ = value;
}

bool CXlsWorksheet::RenameWorksheet(const wchar_t* name) {
  std::wstring sheetName = CXlsWorkbook::SheetName(name);
  // The sheet itself is left out of the comparison, so it can change just the case of its own
  // name.
  if (sheetName.empty() || book_->NameTaken(sheetName, this)) return false;
  name_ = sheetName;
  return true;
}

CXlsCell* CXlsWorksheet::Cell(int row, int column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
  // Growing the rows moves pointers, not cells: Cell(5, 20) on a new sheet makes 6 rows and 21
  // slots in the last, but one cell.
  if (rows_.size() <= static_cast<size_t>(row)) rows_.resize(row + 1);
  std::vector<CXlsCell*>& cells = rows_[row];
  if (cells.size() <= static_cast<size_t>(column)) {
    if (cells.empty()) cells.reserve(kFirstRowCapacity);
    cells.resize(column + 1, nullptr);
  }
  if (!cells[column]) cells[column] = NewCell();
  return cells[column];
}

CXlsCell* CXlsWorksheet::NewCell() {
  if (cellChunks_.empty() || cellChunks_.back().size() == kCellChunk) {
    cellChunks_.emplace_back();
    cellChunks_.back().reserve(kCellChunk);
  }
  cellChunks_.back().emplace_back(book_->strings_.get());
  return &cellChunks_.back().back();
}

void CXlsWorksheet::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= kColumns) return;
  // Wide texts would overflow the 16-bit field: the widest column the format allows instead.
  widths_[column] = static_cast<uint16_t>(width < 0 ? 0 : width > kMaxWidth ? kMaxWidth : width);
}

CXlsWorkbook::CXlsWorkbook() : strings_(new xlswriter::CSharedStrings) {}

CXlsWorkbook::~CXlsWorkbook() = default;

void CXlsWorkbook::NewWorkbook(int sheets) {
  // Sheets go before the table, because their cells point to it; sheet and cell pointers handed
  // out earlier are dead after this.
  sheets_.clear();
  strings_.reset(new xlswriter::CSharedStrings);
  for (int i = 1; i <= sheets; i++)
    sheets_.emplace_back(new CXlsWorksheet(this, L"List" + std::to_wstring(i)));
}

CXlsWorksheet* CXlsWorkbook::GetWorksheet(int index) {
  return index >= 0 && index < GetWorksheetCount() ? sheets_[index].get() : nullptr;
}

const CXlsWorksheet* CXlsWorkbook::GetWorksheet(int index) const {
  return const_cast<CXlsWorkbook*>(this)->GetWorksheet(index);
}

CXlsWorksheet* CXlsWorkbook::AddWorksheet(const wchar_t* name, int position) {
  std::wstring sheetName = SheetName(name);
  if (sheetName.empty() || NameTaken(sheetName, nullptr)) return nullptr;
  // With three sheets, -1 and 7 both become 3, which appends.
  if (position < 0 || position > GetWorksheetCount()) position = GetWorksheetCount();
  auto added = sheets_.emplace(sheets_.begin() + position, new CXlsWorksheet(this, sheetName));
  return added->get();
}

bool CXlsWorkbook::SaveAs(const char* path) {
  saveError_ = 0;
  if (sheets_.empty()) return false;  // spreadsheet programs refuse a workbook without sheets
  try {
    // Built before the file object exists, so running out of memory here touches nothing on disk.
    std::vector<uint8_t> stream = xlswriter::BuildWorkbookStream(*this);
    filereplace::CReplacingFile file(filereplace::FromAnsi(path));
    CFileSink sink(file);
    // Commit runs only after WriteCompoundFile has succeeded, so a failed write is not committed.
    if (file.IsOpen() && xlswriter::WriteCompoundFile(stream, sink) && file.Commit()) return true;
    saveError_ = file.Error();
    return false;
  } catch (const std::bad_alloc&) {
    saveError_ = kNoMemory;
    return false;
  }
}

std::wstring CXlsWorkbook::SheetName(const wchar_t* name) {
  std::wstring sheetName = name ? name : L"";
  // When unit 31 is the first half of a surrogate pair the cut falls one earlier, so that half is
  // not left alone.
  if (sheetName.size() > kMaxSheetName)
    sheetName.resize(IsHighSurrogate(sheetName[kMaxSheetName - 1]) ? kMaxSheetName - 1 : kMaxSheetName);
  for (wchar_t& c : sheetName)
    if (Forbidden(c)) c = L'_';
  // Done after the cut, which can bring an apostrophe to the end.
  if (!sheetName.empty() && sheetName.front() == L'\'') sheetName.front() = L'_';
  if (!sheetName.empty() && sheetName.back() == L'\'') sheetName.back() = L'_';
  return sheetName;
}

bool CXlsWorkbook::NameTaken(const std::wstring& name, const CXlsWorksheet* except) const {
  for (const auto& sheet : sheets_)
    if (sheet.get() != except && SameName(sheet->GetName(), name)) return true;
  return false;
}
