// The 7z header: stream sizes, coders, CRCs and the file list, as the
// format description lays them out (little-endian; numbers in the format's
// variable-length form).
#include "SevenZipWriter.h"

#include <zlib.h>

namespace {

enum PropertyId : uint8_t {
  kEnd = 0x00, kHeader = 0x01, kMainStreamsInfo = 0x04, kFilesInfo = 0x05, kPackInfo = 0x06,
  kUnPackInfo = 0x07, kSubStreamsInfo = 0x08, kSize = 0x09, kCRC = 0x0A, kFolder = 0x0B,
  kCodersUnPackSize = 0x0C, kEmptyStream = 0x0E, kEmptyFile = 0x0F, kName = 0x11, kMTime = 0x14,
  kWinAttributes = 0x15,
};

const uint8_t kSignature[] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};

// Method ids of the LZMA SDK's list.
const uint8_t kCopyId[] = {0x00};
const uint8_t kDeflateId[] = {0x04, 0x01, 0x08};

class Bytes {
public:
  void Byte(uint8_t value) { data.push_back(value); }
  void Fixed(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) Byte((uint8_t)(value >> (8 * i)));
  }
  // The first byte's leading one bits count the bytes that follow; its
  // remaining bits hold the value's highest bits.
  void Number(uint64_t value) {
    for (int extra = 0; extra < 8; ++extra) {
      if (value < (1ULL << (7 * (extra + 1)))) {
        Byte((uint8_t)((0xFF00 >> extra) & 0xFF) | (uint8_t)(value >> (8 * extra)));
        Fixed(value, extra);
        return;
      }
    }
    Byte(0xFF);
    Fixed(value, 8);
  }
  void Append(const Bytes& other) { data.insert(data.end(), other.data.begin(), other.data.end()); }
  // A property of the file list: its id, its size, its bytes.
  void Property(uint8_t id, const Bytes& body) {
    Byte(id);
    Number(body.data.size());
    Append(body);
  }
  std::vector<uint8_t> data;
};

// Bits packed from the most significant bit of each byte on.
Bytes BitVector(const std::vector<bool>& bits) {
  Bytes out;
  out.data.assign((bits.size() + 7) / 8, 0);
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) out.data[i / 8] |= (uint8_t)(0x80 >> (i % 8));
  return out;
}

std::vector<const C7zEntry*> Streams(const std::vector<C7zEntry>& entries) {
  std::vector<const C7zEntry*> streams;
  for (const C7zEntry& entry : entries)
    if (entry.Size > 0) streams.push_back(&entry);
  return streams;
}

// One folder per stream, each with one coder and no properties.
void Folder(Bytes& out, const C7zEntry& entry) {
  const uint8_t* id = entry.Deflated ? kDeflateId : kCopyId;
  uint8_t size = entry.Deflated ? sizeof(kDeflateId) : sizeof(kCopyId);
  out.Number(1);
  out.Byte(size);
  for (uint8_t i = 0; i < size; ++i) out.Byte(id[i]);
}

void StreamsInfo(Bytes& out, const std::vector<const C7zEntry*>& streams) {
  out.Byte(kPackInfo);
  out.Number(0);
  out.Number(streams.size());
  out.Byte(kSize);
  for (const C7zEntry* entry : streams) out.Number(entry->PackSize);
  out.Byte(kEnd);
  out.Byte(kUnPackInfo);
  out.Byte(kFolder);
  out.Number(streams.size());
  out.Byte(0);  // folders follow here
  for (const C7zEntry* entry : streams) Folder(out, *entry);
  out.Byte(kCodersUnPackSize);
  for (const C7zEntry* entry : streams) out.Number(entry->Size);
  out.Byte(kEnd);
  // One file per folder: only the CRCs need saying.
  out.Byte(kSubStreamsInfo);
  out.Byte(kCRC);
  out.Byte(1);  // all defined
  for (const C7zEntry* entry : streams) out.Fixed(entry->Crc, 4);
  out.Byte(kEnd);
  out.Byte(kEnd);
}

void EmptyFiles(Bytes& out, const std::vector<C7zEntry>& entries) {
  std::vector<bool> empty;
  for (const C7zEntry& entry : entries) empty.push_back(entry.Size == 0);
  size_t count = entries.size() - Streams(entries).size();
  if (count == 0) return;
  out.Property(kEmptyStream, BitVector(empty));
  out.Property(kEmptyFile, BitVector(std::vector<bool>(count, true)));  // files, not folders
}

void FilesInfo(Bytes& out, const std::vector<C7zEntry>& entries) {
  out.Byte(kFilesInfo);
  out.Number(entries.size());
  EmptyFiles(out, entries);
  Bytes names, times, attributes;
  names.Byte(0);  // not external
  times.Byte(1);  // all defined
  times.Byte(0);
  attributes.Byte(1);
  attributes.Byte(0);
  for (const C7zEntry& entry : entries) {
    for (wchar_t c : entry.Name) names.Fixed((uint16_t)c, 2);
    names.Fixed(0, 2);
    times.Fixed(((uint64_t)entry.Modified.dwHighDateTime << 32) | entry.Modified.dwLowDateTime, 8);
    attributes.Fixed(entry.Attributes, 4);
  }
  out.Property(kName, names);
  out.Property(kMTime, times);
  out.Property(kWinAttributes, attributes);
  out.Byte(kEnd);
}

}  // namespace

std::vector<uint8_t> Build7zHeader(const std::vector<C7zEntry>& entries) {
  Bytes out;
  out.Byte(kHeader);
  std::vector<const C7zEntry*> streams = Streams(entries);
  if (!streams.empty()) {
    out.Byte(kMainStreamsInfo);
    StreamsInfo(out, streams);
  }
  if (!entries.empty()) FilesInfo(out, entries);
  out.Byte(kEnd);
  return out.data;
}

std::vector<uint8_t> Build7zStart(uint64_t headerOffset, const std::vector<uint8_t>& header) {
  Bytes start;
  start.Fixed(headerOffset, 8);
  start.Fixed(header.size(), 8);
  start.Fixed(crc32(0, header.data(), (uInt)header.size()), 4);
  Bytes out;
  for (uint8_t b : kSignature) out.Byte(b);
  out.Byte(0);  // format version 0.2
  out.Byte(2);
  out.Fixed(crc32(0, start.data.data(), (uInt)start.data.size()), 4);
  out.Append(start);
  return out.data;
}
