// Stand-in for the grid's stored layout until the grid's own layout class is
// merged: it keeps a format-5 value as bytes, accepts it only when its counts
// walk exactly to its end, and writes it back unchanged. Replace the bodies
// below with calls to the grid's layout class when it arrives.
#include <string.h>

#include <vector>

#include "GridLayoutSeam.h"
#include "appprofile.h"
#include "trace.h"

class CGridConfiguration {
public:
  std::vector<BYTE> Bytes;
  BOOL Valid = FALSE;
};

namespace {

bool ReadUInt(const BYTE*& cursor, const BYTE* end, uint32_t& value) {
  if (end - cursor < 4) return false;
  memcpy(&value, cursor, 4);
  cursor += 4;
  return true;
}

bool Skip(const BYTE*& cursor, const BYTE* end, uint64_t bytes) {
  if ((uint64_t)(end - cursor) < bytes) return false;
  cursor += bytes;
  return true;
}

// Format word 5, version, sheets (columns, sort keys, name, flags), then the
// six trailing ints: every count must stay inside the value.
bool IsFormat5(const BYTE* data, size_t size) {
  const BYTE* cursor = data;
  const BYTE* end = data + size;
  if (size < 8 || (data[0] | data[1] << 8) != 5) {
    TRACE_I("Vynechavam nacitani konfigurace - jiny format.");
    return false;
  }
  cursor += 4;
  uint32_t sheets = 0;
  if (!ReadUInt(cursor, end, sheets)) return false;
  for (uint32_t i = 0; i < sheets; ++i) {
    uint32_t columns = 0, keys = 0;
    if (!ReadUInt(cursor, end, columns) || !Skip(cursor, end, 32ull * columns)) return false;
    if (!ReadUInt(cursor, end, keys) || !Skip(cursor, end, 4ull * keys)) return false;
    if (!Skip(cursor, end, 30 + 4)) return false;
  }
  return end - cursor == 24;
}

}  // namespace

CGridConfiguration* NewGridLayout() { return new CGridConfiguration; }

void DeleteGridLayout(CGridConfiguration* layout) { delete layout; }

void EmptyGridLayout(CGridConfiguration* layout) {
  layout->Bytes.clear();
  layout->Valid = FALSE;
}

BOOL IsGridLayoutValid(const CGridConfiguration* layout) { return layout && layout->Valid; }

int TransferGridLayout(CPConfigTransfer& transfer, const char* section, const char* key,
                       CGridConfiguration* layout) {
  CWinAppProfile* profile = AfxGetAppProfile();
  if (!profile || !layout) return 0;
  if (transfer.Mode == CPConfigTransfer::WRITE) {
    // An empty layout is written as a value of no sheets, as the grid writes it.
    static const BYTE empty[32] = {5};
    const BYTE* bytes = layout->Bytes.empty() ? empty : layout->Bytes.data();
    UINT size = layout->Bytes.empty() ? sizeof(empty) : (UINT)layout->Bytes.size();
    return profile->WriteProfileBinary(section, key, bytes, size) ? 1 : 0;
  }
  if (transfer.Mode != CPConfigTransfer::READ) return 0;
  BYTE* data = nullptr;
  UINT size = 0;
  if (!profile->GetProfileBinary(section, key, &data, &size)) return 0;
  EmptyGridLayout(layout);
  if (data && IsFormat5(data, size)) {
    layout->Bytes.assign(data, data + size);
    layout->Valid = TRUE;
  }
  delete[] data;
  return layout->Valid ? 1 : 0;
}
