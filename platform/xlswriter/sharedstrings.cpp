#include "sharedstrings.h"

#include "bytes.h"

#include <algorithm>
#include <vector>

namespace xlswriter {

namespace {
const uint16_t kSst = 0x00FC, kContinue = 0x003C, kExtSst = 0x00FF;
const size_t kMaxData = 8224;     // the longest record body of BIFF8
const uint8_t kHighByte = 0x01;   // the characters are full 16-bit units

// One record that goes on in CONTINUE records once its body is full.
class CContinuedRecord {
public:
  CContinuedRecord(CByteWriter& out, uint16_t type) : out_(out) { Open(type); }
  size_t Room() const { return kMaxData - (out_.Size() - start_ - 4); }
  size_t OffsetInRecord() const { return out_.Size() - start_; }  // counted with the header
  void Next() { Close(); Open(kContinue); }
  void Close() { out_.PatchU16(start_ + 2, static_cast<uint16_t>(out_.Size() - start_ - 4)); }
private:
  void Open(uint16_t type) { start_ = out_.Size(); out_.U16(type); out_.U16(0); }
  CByteWriter& out_;
  size_t start_ = 0;
};

struct Bucket { uint32_t streamPos; uint16_t offsetInRecord; };

// A text may break between characters; the record after the break repeats the flags byte.
void WriteText(CContinuedRecord& record, CByteWriter& out, const std::wstring& text) {
  size_t done = 0;
  for (;;) {
    size_t part = std::min(text.size() - done, record.Room() / 2);
    out.Units(text.data() + done, part);
    done += part;
    if (done == text.size()) return;
    record.Next();
    out.U8(kHighByte);
  }
}

void WriteExtSst(CByteWriter& out, uint16_t perBucket, const std::vector<Bucket>& buckets) {
  out.U16(kExtSst);
  out.U16(static_cast<uint16_t>(2 + 8 * buckets.size()));
  out.U16(perBucket);
  for (const Bucket& b : buckets) {
    out.U32(b.streamPos);
    out.U16(b.offsetInRecord);
    out.U16(0);
  }
}
}  // namespace

uint32_t CSharedStrings::Add(const wchar_t* text, size_t length) {
  std::wstring_view key(text, std::min(length, kMaxUnits));
  auto found = index_.find(key);
  if (found != index_.end()) return found->second;
  texts_.emplace_back(key);
  units_ += key.size();
  uint32_t index = static_cast<uint32_t>(texts_.size() - 1);
  index_.emplace(texts_.back(), index);
  return index;
}

void CSharedStrings::Write(CByteWriter& out, size_t streamOffset, uint32_t references) const {
  // EXTSST lets Excel find a string without reading the whole table: at most 128 buckets.
  const uint16_t perBucket = static_cast<uint16_t>(std::max<size_t>(8, texts_.size() / 128 + 1));
  std::vector<Bucket> buckets;
  CContinuedRecord record(out, kSst);
  out.U32(references);
  out.U32(static_cast<uint32_t>(texts_.size()));
  for (size_t i = 0; i < texts_.size(); i++) {
    const std::wstring& text = texts_[i];
    // The length and flags never break, and at least one character follows them.
    if (record.Room() < 3 + (text.empty() ? 0 : 2)) record.Next();
    if (i % perBucket == 0)
      buckets.push_back({static_cast<uint32_t>(streamOffset + out.Size()), static_cast<uint16_t>(record.OffsetInRecord())});
    out.U16(static_cast<uint16_t>(text.size()));
    out.U8(kHighByte);
    WriteText(record, out, text);
  }
  record.Close();
  WriteExtSst(out, perBucket, buckets);
}

}  // namespace xlswriter
