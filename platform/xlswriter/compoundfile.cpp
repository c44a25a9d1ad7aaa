/*
 * Wraps one stream in a compound file and passes it to a byte sink front to back.
 * CompoundLayout::For first settles how many sectors the stream and the tables take; the header,
 * directory, FAT and DIFAT are then built in memory from those counts. WriteCompoundFile must
 * write the parts in the order the layout numbers them, because the sector numbers stored in the
 * tables are not checked against the real positions.
 */
#include "compoundfile.h"

#include "bytes.h"

#include <algorithm>

namespace xlswriter {

namespace {
const uint32_t kFreeSect = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
const uint32_t kNoStream = 0xFFFFFFFF;
const size_t kSectorSize = 512, kPerSector = kSectorSize / 4;
const uint32_t kHeaderFatSlots = 109, kPerDifatSector = 127;  // the last slot chains on
const size_t kMiniStreamCutoff = 4096;

uint32_t SectorsFor(size_t bytes) { return static_cast<uint32_t>((bytes + kSectorSize - 1) / kSectorSize); }
uint32_t CeilDiv(uint32_t a, uint32_t b) { return (a + b - 1) / b; }

std::vector<uint8_t> Header(const CompoundLayout& layout) {
  static const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::vector<uint8_t> bytes;
  CByteWriter out(bytes);
  out.Raw(kSignature, 8);
  out.Zeros(16);      // class id
  out.U16(0x003E);    // minor and major version 3
  out.U16(0x0003);
  out.U16(0xFFFE);    // little-endian
  out.U16(9);         // 512-byte sectors
  out.U16(6);         // 64-byte mini sectors
  out.Zeros(6);
  out.U32(0);         // directory sectors: not counted in version 3
  out.U32(layout.fatSectors);
  out.U32(layout.DirectorySector());
  out.U32(0);
  out.U32(kMiniStreamCutoff);
  out.U32(kEndOfChain);  // no mini FAT
  out.U32(0);
  out.U32(layout.difatSectors ? layout.FirstDifatSector() : kEndOfChain);
  out.U32(layout.difatSectors);
  for (uint32_t i = 0; i < kHeaderFatSlots; i++)
    out.U32(i < layout.fatSectors ? layout.FirstFatSector() + i : kFreeSect);
  // 76 bytes of fields and 109 slots of 4 bytes make 512, so the header fills the sector that
  // WriteCompoundFile writes from it.
  return bytes;
}

void DirectoryEntry(CByteWriter& out, const wchar_t* name, uint8_t type, uint32_t child, uint32_t start,
                    uint32_t size) {
  size_t length = 0;
  while (name[length]) length++;
  out.Units(name, length);
  // The name field is 64 bytes with its terminator, so a name may have at most 31 units:
  // "Workbook" takes 16 bytes, 48 zeros follow and the stored length is 18.
  out.Zeros(64 - 2 * length);
  out.U16(static_cast<uint16_t>(length ? 2 * (length + 1) : 0));
  out.U8(type);
  out.U8(type ? 1 : 0);  // black: a tree of one node
  out.U32(kNoStream);    // left and right siblings
  out.U32(kNoStream);
  out.U32(child);
  out.Zeros(16 + 4 + 16);  // class id, state bits, times
  out.U32(start);
  out.U32(size);
  out.U32(0);
}

// Four entries of 128 bytes fill the one directory sector the layout allots; the two unused ones
// are there for that.
std::vector<uint8_t> Directory(uint32_t streamSize) {
  std::vector<uint8_t> bytes;
  CByteWriter out(bytes);
  // Child 1 is the index of the entry below.
  DirectoryEntry(out, L"Root Entry", 5, 1, kEndOfChain, 0);
  DirectoryEntry(out, L"Workbook", 2, kNoStream, 0, streamSize);
  DirectoryEntry(out, L"", 0, kNoStream, 0, 0);
  DirectoryEntry(out, L"", 0, kNoStream, 0, 0);
  return bytes;
}

std::vector<uint8_t> Fat(const CompoundLayout& layout) {
  std::vector<uint32_t> fat(layout.fatSectors * kPerSector, kFreeSect);
  for (uint32_t i = 0; i + 1 < layout.streamSectors; i++) fat[i] = i + 1;
  // There are at least 8 stream sectors, since For counts no fewer than 4,096 bytes, so the
  // subtraction cannot wrap.
  fat[layout.streamSectors - 1] = kEndOfChain;
  fat[layout.DirectorySector()] = kEndOfChain;
  std::fill_n(fat.begin() + layout.FirstFatSector(), layout.fatSectors, kFatSect);
  std::fill_n(fat.begin() + layout.FirstDifatSector(), layout.difatSectors, kDifSect);
  std::vector<uint8_t> bytes;
  CByteWriter out(bytes);
  for (uint32_t entry : fat) out.U32(entry);
  return bytes;
}

// The FAT sectors beyond the header's 109, 127 per sector, each sector ending
// with the next one's number.
std::vector<uint8_t> Difat(const CompoundLayout& layout) {
  std::vector<uint8_t> bytes;
  CByteWriter out(bytes);
  for (uint32_t s = 0; s < layout.difatSectors; s++) {
    for (uint32_t slot = 0; slot < kPerDifatSector; slot++) {
      // The first DIFAT sector starts at FAT sector 109, the second at 236.
      uint32_t fatIndex = kHeaderFatSlots + s * kPerDifatSector + slot;
      out.U32(fatIndex < layout.fatSectors ? layout.FirstFatSector() + fatIndex : kFreeSect);
    }
    out.U32(s + 1 < layout.difatSectors ? layout.FirstDifatSector() + s + 1 : kEndOfChain);
  }
  return bytes;
}
}  // namespace

CompoundLayout CompoundLayout::For(size_t streamSize) {
  CompoundLayout layout{SectorsFor(std::max(streamSize, kMiniStreamCutoff)), 0, 0};
  // A stream of 127 sectors plus the directory makes 128 and asks for one FAT sector; that makes
  // 129 and asks for two; 130 still asks for two, and the loop ends.
  for (;;) {  // the tables hold their own sectors too: grow until they fit
    uint32_t fat = CeilDiv(layout.SectorCount(), kPerSector);
    uint32_t difat = fat > kHeaderFatSlots ? CeilDiv(fat - kHeaderFatSlots, kPerDifatSector) : 0;
    if (fat == layout.fatSectors && difat == layout.difatSectors) return layout;
    layout.fatSectors = fat;
    layout.difatSectors = difat;
  }
}

bool WriteCompoundFile(const std::vector<uint8_t>& stream, CByteSink& sink) {
  const CompoundLayout layout = CompoundLayout::For(stream.size());
  const size_t streamSize = std::max(stream.size(), kMiniStreamCutoff);
  // Covers both the minimum size and the rest of the last sector: 5,000 bytes take 10 sectors and
  // 120 zeros.
  const std::vector<uint8_t> padding(layout.streamSectors * kSectorSize - stream.size(), 0);
  const std::vector<uint8_t> parts[] = {Directory(static_cast<uint32_t>(streamSize)), Fat(layout), Difat(layout)};
  bool ok = sink.Write(Header(layout).data(), kSectorSize) && sink.Write(stream.data(), stream.size()) &&
            sink.Write(padding.data(), padding.size());
  for (const auto& part : parts) ok = ok && sink.Write(part.data(), part.size());
  return ok;
}

}  // namespace xlswriter
