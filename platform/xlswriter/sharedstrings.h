// The workbook's shared string table: each distinct text once, cells refer to it by index.
#pragma once

#include <deque>
#include <stdint.h>
#include <string>
#include <string_view>
#include <unordered_map>

namespace xlswriter {

class CByteWriter;

class CSharedStrings {
public:
  static const size_t kMaxUnits = 32767;  // the longest cell text spreadsheet programs take
  // The index of the text (cut to kMaxUnits), added when new.
  uint32_t Add(const wchar_t* text, size_t length);
  size_t Count() const { return texts_.size(); }
  size_t Units() const { return units_; }  // of all texts together
  // SST with its CONTINUE records, then EXTSST; `streamOffset`: the stream position of the
  // first byte of `out`'s buffer.
  void Write(CByteWriter& out, size_t streamOffset, uint32_t references) const;
private:
  std::deque<std::wstring> texts_;  // a deque keeps the map's views valid
  std::unordered_map<std::wstring_view, uint32_t> index_;
  size_t units_ = 0;
};

}  // namespace xlswriter
