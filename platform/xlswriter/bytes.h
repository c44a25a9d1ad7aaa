// Little-endian byte building for the workbook stream and the compound file.
#pragma once

#include <stdint.h>
#include <string.h>
#include <vector>

namespace xlswriter {

// Appends numbers, raw bytes and text units to a byte vector, low byte first whatever the
// machine's own order. The vector belongs to the caller, is held by reference and must outlive the
// writer. The patch calls overwrite bytes already appended, so a length can be written as zero and
// set later.
class CByteWriter {
public:
  explicit CByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  size_t Size() const { return out_.size(); }
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    out_.push_back(uint8_t(v));
    out_.push_back(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  void F64(double v) { uint64_t bits; memcpy(&bits, &v, 8); U32(uint32_t(bits)); U32(uint32_t(bits >> 32)); }
  void Zeros(size_t n) { out_.resize(out_.size() + n, 0); }
  void Raw(const void* p, size_t n) { const uint8_t* b = static_cast<const uint8_t*>(p); out_.insert(out_.end(), b, b + n); }
  // UTF-16 code units as little-endian pairs.
  void Units(const wchar_t* text, size_t n) {
    size_t at = out_.size();
    out_.resize(at + 2 * n);
    for (size_t i = 0; i < n; i++) PatchU16(at + 2 * i, static_cast<uint16_t>(text[i]));
  }
  // Nothing is appended here: at + 1 must be below Size().
  void PatchU16(size_t at, uint16_t v) { out_[at] = uint8_t(v); out_[at + 1] = uint8_t(v >> 8); }
  void PatchU32(size_t at, uint32_t v) { PatchU16(at, uint16_t(v)); PatchU16(at + 2, uint16_t(v >> 16)); }
private:
  std::vector<uint8_t>& out_;
};

}  // namespace xlswriter
