/*
 * Turns a grid's sheets, with their columns, sort keys, names and line styles, into one block of
 * bytes and back. Saving measures the whole tree first, allocates exactly that much, then passes
 * one cursor down from the configuration to its sheets and their columns, each advancing it past
 * what it wrote. Loading walks the same path but checks every count against the bytes left before
 * reading. The size, store and load methods of a class must therefore change together, since they
 * agree on field order and width only by convention.
 */
#include "GridConfiguration.h"

#include <afx.h>
#include <string.h>

#include "CallStack.h"
#include "trace.h"

namespace {

// The smallest sheet record: both counts zero, the name and the flags.
const int kEmptySheetSize = 4 + 4 + CGridViewConfiguration::NAME_SIZE + 4;

void PutInt(unsigned char*& cursor, uint32_t value) {
  for (int i = 0; i < 4; ++i) *cursor++ = static_cast<unsigned char>(value >> (8 * i));
}

// Reads four bytes unchecked, so callers test the room first. The cast comes before the shift
// because a byte of 0x80 or more shifted by 24 would overflow a signed int.
uint32_t GetInt(const unsigned char*& cursor) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(*cursor++) << (8 * i);
  return value;
}

// Whether count records of size bytes fit between cursor and end.
bool Fits(const unsigned char* cursor, const unsigned char* end, uint32_t count, int size) {
  // Multiplied in 64 bits: 0x08000000 columns of 32 bytes make 2^32, which would wrap to 0 in 32
  // bits and pass. The cursor must not lie beyond end, or the difference turns huge.
  return static_cast<uint64_t>(count) * static_cast<uint64_t>(size) <= static_cast<uint64_t>(end - cursor);
}

}  // namespace

void CGridColumnConfiguration::Store(unsigned char*& cursor) const {
  const uint32_t values[8] = {(uint32_t)id,        (uint32_t)width, (uint32_t)sortOrder, (uint32_t)format,
                              (uint32_t)unit,      (uint32_t)alignment, textColor,       headerColor};
  for (uint32_t value : values) PutInt(cursor, value);
}

void CGridColumnConfiguration::Load(const unsigned char*& cursor) {
  id = (int32_t)GetInt(cursor);
  width = (int32_t)GetInt(cursor);
  sortOrder = (int32_t)GetInt(cursor);
  format = (int32_t)GetInt(cursor);
  unit = (int32_t)GetInt(cursor);
  alignment = (int32_t)GetInt(cursor);
  textColor = GetInt(cursor);
  headerColor = GetInt(cursor);
}

int CGridViewConfiguration::GetSize() const {
  // Two columns and one sort key give 4 + 64 + 4 + 4 + 30 + 4 = 110 bytes.
  return 4 + columns.Count * CGridColumnConfiguration::GetSize() + 4 + 4 * sortKeys.Count + NAME_SIZE + 4;
}

void CGridViewConfiguration::SetName(const char* text) {
  memset(name, 0, sizeof(name));
  // At most 29 characters are copied, so the last zero from memset stays as terminator.
  if (text) strncpy(name, text, NAME_SIZE - 1);
}

void CGridViewConfiguration::Store(unsigned char*& cursor) const {
  PutInt(cursor, (uint32_t)columns.Count);
  for (int i = 0; i < columns.Count; ++i) columns[i]->Store(cursor);
  PutInt(cursor, (uint32_t)sortKeys.Count);
  for (int i = 0; i < sortKeys.Count; ++i) PutInt(cursor, sortKeys[i]);
  // The name field: the text, its terminator and zeros up to 30 bytes.
  const void* terminator = memchr(name, 0, NAME_SIZE);
  const size_t length = terminator ? static_cast<const char*>(terminator) - name : NAME_SIZE - 1;
  memset(cursor, 0, NAME_SIZE);
  memcpy(cursor, name, length);
  cursor += NAME_SIZE;
  PutInt(cursor, (uint32_t)flags);
}

// Appends to the arrays without clearing them, so it expects a fresh object. On failure it keeps
// what it has read so far, and the caller disposes of it.
BOOL CGridViewConfiguration::Load(const unsigned char*& cursor, const unsigned char* end) {
  if (!Fits(cursor, end, 1, 4)) return FALSE;
  const uint32_t columnCount = GetInt(cursor);
  if (!Fits(cursor, end, columnCount, CGridColumnConfiguration::GetSize())) return FALSE;
  for (uint32_t i = 0; i < columnCount; ++i) {
    CGridColumnConfiguration* column = new CGridColumnConfiguration;
    column->Load(cursor);
    columns.Add(column);
  }
  if (!Fits(cursor, end, 1, 4)) return FALSE;
  const uint32_t keyCount = GetInt(cursor);
  if (!Fits(cursor, end, keyCount, 4)) return FALSE;
  for (uint32_t i = 0; i < keyCount; ++i) sortKeys.Add(GetInt(cursor));
  if (!Fits(cursor, end, 1, NAME_SIZE + 4)) return FALSE;
  // Only the 30 bytes of the field; a field without terminator is cut.
  const void* terminator = memchr(cursor, 0, NAME_SIZE);
  const size_t length = terminator ? static_cast<const unsigned char*>(terminator) - cursor : NAME_SIZE - 1;
  memset(name, 0, sizeof(name));
  memcpy(name, cursor, length);
  cursor += NAME_SIZE;
  flags = (int32_t)GetInt(cursor);
  return TRUE;
}

CGridConfiguration::CGridConfiguration()
    : views(5, 5, 1), activeView(0), showUnits(0), vertLineStyle(PS_NULL), vertLineColor(0),
      horzLineStyle(PS_NULL), horzLineColor(0), version(0), valid(0) {}

void CGridConfiguration::Empty() {
  valid = 0;
  views.DeleteAll();
}

int CGridConfiguration::GetSize() const {
  int size = HEADER_SIZE + TRAILER_SIZE;
  for (int i = 0; i < views.Count; ++i) size += views[i]->GetSize();
  return size;
}

void CGridConfiguration::Store(unsigned char* buffer) const {
  unsigned char* cursor = buffer;
  *cursor++ = FORMAT;
  *cursor++ = 0;
  *cursor++ = static_cast<unsigned char>(version);
  *cursor++ = static_cast<unsigned char>(version >> 8);
  PutInt(cursor, (uint32_t)views.Count);
  for (int i = 0; i < views.Count; ++i) views[i]->Store(cursor);
  const uint32_t trailer[6] = {(uint32_t)activeView,    (uint32_t)showUnits, (uint32_t)vertLineStyle,
                               vertLineColor,           (uint32_t)horzLineStyle, horzLineColor};
  for (uint32_t value : trailer) PutInt(cursor, value);
}

BOOL CGridConfiguration::Save(unsigned char** buffer, int* size) const {
  CALL_STACK_MESSAGE("CGridConfiguration::Save(, )");
  *size = GetSize();
  *buffer = new unsigned char[*size];
  Store(*buffer);
  return TRUE;
}

BOOL CGridConfiguration::Load(const unsigned char** cursor, int size) {
  CALL_STACK_MESSAGE("CGridConfiguration::Load(, %d)", size);
  views.DeleteAll();
  const unsigned char* p = *cursor;
  // A negative size counts as zero, so the format test fails before any byte is read.
  const unsigned char* end = p + (size > 0 ? size : 0);
  if (end - p < 2 || (p[0] | p[1] << 8) != FORMAT) {
    TRACE_I("Vynechavam nacitani konfigurace - jiny format.");
    return FALSE;
  }
  BOOL ok = end - p >= HEADER_SIZE + TRAILER_SIZE;
  if (ok) {
    p += 2;
    version = static_cast<WORD>(p[0] | p[1] << 8);
    p += 2;
    const uint32_t count = GetInt(p);
    // Sheets may read only up to here, which keeps 24 bytes for the trailer whatever their counts
    // claim.
    const unsigned char* trailer = end - TRAILER_SIZE;
    // Refuses an impossible count before anything is allocated: a 74-byte value leaves 42 bytes
    // here, room for one empty sheet.
    ok = Fits(p, trailer, count, kEmptySheetSize);
    for (uint32_t i = 0; ok && i < count; ++i) {
      CGridViewConfiguration* view = new CGridViewConfiguration;
      ok = view->Load(p, trailer);
      // Added even when its load failed, so that DeleteAll below frees it too.
      views.Add(view);
    }
  }
  if (!ok) {
    views.DeleteAll();
    valid = 0;
    return FALSE;
  }
  activeView = (int)GetInt(p);
  // Without sheets the index is 0 as well, so it does not prove that a sheet exists.
  if (activeView < 0 || activeView >= views.Count) activeView = 0;
  showUnits = (int)GetInt(p);
  vertLineStyle = (int)GetInt(p);
  vertLineColor = GetInt(p);
  horzLineStyle = (int)GetInt(p);
  horzLineColor = GetInt(p);
  *cursor = p;
  return TRUE;
}

int LoadGridConfigurationValue(CGridConfiguration& configuration, const unsigned char* bytes, int size) {
  configuration.Empty();
  const unsigned char* cursor = bytes;
  if (configuration.Load(&cursor, size)) {
    configuration.valid = 1;
    return 1;
  }
  configuration.Empty();
  return 0;
}
