// A compound file (OLE structured storage, version 3, 512-byte sectors) that
// holds the one stream "Workbook".
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <vector>

namespace xlswriter {

class CByteSink {
public:
  virtual ~CByteSink() = default;
  virtual bool Write(const void* data, size_t size) = 0;
};

// Where the sectors go: the stream first, then the directory, the sector
// table (FAT) and, beyond 109 FAT sectors, the extended table (DIFAT).
struct CompoundLayout {
  uint32_t streamSectors, fatSectors, difatSectors;
  static CompoundLayout For(size_t streamSize);
  uint32_t DirectorySector() const { return streamSectors; }
  uint32_t FirstFatSector() const { return streamSectors + 1; }
  uint32_t FirstDifatSector() const { return FirstFatSector() + fatSectors; }
  uint32_t SectorCount() const { return FirstDifatSector() + difatSectors; }
};

// A stream under 4,096 bytes is padded to that size, so it never belongs in
// the mini stream; readers stop at the last EOF record.
bool WriteCompoundFile(const std::vector<uint8_t>& stream, CByteSink& sink);

}  // namespace xlswriter
