// The workbook writer kit: Excel 97 workbooks (BIFF8 in a compound file with
// the one stream "Workbook"). Plain C++; texts are UTF-16 (wchar_t).
#pragma once

#include <map>
#include <memory>
#include <stdint.h>
#include <string>
#include <vector>

namespace xlswriter { class CSharedStrings; }

// One cell: empty until it gets a text or a number. Every cell keeps the
// default "General" format.
class CXlsCell {
public:
  enum Kind : uint8_t { Empty, Text, Number };
  explicit CXlsCell(xlswriter::CSharedStrings* strings) : strings_(strings) {}
  void SetText(const wchar_t* text);  // UTF-16; an empty text leaves the cell empty
  void SetNumber(double value);
  Kind GetKind() const { return kind_; }
  double GetNumber() const { return number_; }
  uint32_t GetStringIndex() const { return string_; }
private:
  xlswriter::CSharedStrings* strings_;
  double number_ = 0;
  uint32_t string_ = 0;
  Kind kind_ = Empty;
};

class CXlsWorkbook;

class CXlsWorksheet {
public:
  static const int kRows = 65536, kColumns = 256;
  static const int kMaxWidth = 255 * 256;  // the format's widest column
  // Refused (false) when another sheet of the workbook carries the name or the name is empty.
  bool RenameWorksheet(const wchar_t* name);
  // The cell, created when missing; nothing beyond 65,536 rows or 256 columns.
  CXlsCell* Cell(int row, int column);
  // Width in 1/256 of a character, clamped to 0..255 characters.
  void SetColumnWidth(int column, int width);
  const std::wstring& GetName() const { return name_; }
  // For the writer: rows of cells (nullptr where none) and the set widths.
  const std::vector<std::vector<CXlsCell*>>& Rows() const { return rows_; }
  const std::map<int, uint16_t>& Widths() const { return widths_; }
private:
  friend class CXlsWorkbook;
  CXlsWorksheet(CXlsWorkbook* book, std::wstring name) : book_(book), name_(std::move(name)) {}
  CXlsWorkbook* book_;
  std::wstring name_;
  CXlsCell* NewCell();
  // Cells in chunks that never grow past their first capacity, so handed-out cells stay in place.
  std::vector<std::vector<CXlsCell>> cellChunks_;
  std::vector<std::vector<CXlsCell*>> rows_;
  std::map<int, uint16_t> widths_;
};

// Create a workbook object: an empty workbook. Destroy it by deleting it:
// memory freed, nothing written.
class CXlsWorkbook {
public:
  CXlsWorkbook();
  ~CXlsWorkbook();
  CXlsWorkbook(const CXlsWorkbook&) = delete;
  CXlsWorkbook& operator=(const CXlsWorkbook&) = delete;

  // Drops every sheet and makes `sheets` empty worksheets "List1", "List2", ...
  void NewWorkbook(int sheets);
  CXlsWorksheet* GetWorksheet(int index);
  const CXlsWorksheet* GetWorksheet(int index) const;
  // Inserted before `position` (-1 or past the end: after the last);
  // nothing when the name is taken or empty.
  CXlsWorksheet* AddWorksheet(const wchar_t* name, int position = -1);
  // Writes through a temporary file beside the target and replaces the target
  // in one step; false, with the old file as it was, on any failure. A
  // read-only target is refused.
  bool SaveAs(const char* path);
  // Why the last SaveAs failed: the system's error code (ERROR_DISK_FULL,
  // ERROR_ACCESS_DENIED for a read-only target...), 0 when it did not fail
  // or no code is known (a workbook without sheets).
  unsigned long GetSaveError() const { return saveError_; }

  int GetWorksheetCount() const { return static_cast<int>(sheets_.size()); }
  const xlswriter::CSharedStrings& GetStrings() const { return *strings_; }

  // Sheet names as the format takes them: at most 31 units, none of [ ] : * ? / or backslash
  // and no apostrophe at either end (each such character becomes "_").
  static std::wstring SheetName(const wchar_t* name);

private:
  friend class CXlsWorksheet;
  bool NameTaken(const std::wstring& name, const CXlsWorksheet* except) const;
  std::unique_ptr<xlswriter::CSharedStrings> strings_;
  std::vector<std::unique_ptr<CXlsWorksheet>> sheets_;
  unsigned long saveError_ = 0;
  static const unsigned long kNoMemory = 8;  // ERROR_NOT_ENOUGH_MEMORY, without windows.h here
};
