// The stored layout of one grid: its sheets with their columns and sort keys,
// the active sheet, the units line and the line styles. The program's and the
// catalogue library's settings keep it as one binary value (format 5, all
// integers little-endian, no padding); the grid builds its sheets from it.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "array.h"

// One column of a stored sheet: eight 32-bit values in this order.
class CGridColumnConfiguration {
public:
  enum { SIZE = 32 };
  CGridColumnConfiguration()
      : id(0), width(0), sortOrder(0), format(0), unit(-1), alignment(1), textColor(0), headerColor(0) {}

  static int GetSize() { return SIZE; }
  void Store(unsigned char*& cursor) const;
  void Load(const unsigned char*& cursor);  // SIZE bytes, checked by the caller

  int32_t id;
  int32_t width;      // pixels
  int32_t sortOrder;  // 0 none, 1 ascending, 2 descending
  int32_t format;     // index into the number-format table
  int32_t unit;       // displayed unit index, -1 none
  int32_t alignment;  // 1 left, 2 centred, 3 right
  uint32_t textColor;
  uint32_t headerColor;
};

// One stored sheet.
class CGridViewConfiguration {
public:
  enum { NAME_SIZE = 30 };
  CGridViewConfiguration() : columns(10, 5, 1), sortKeys(4, 1), flags(0) { name[0] = 0; }

  int GetSize() const;
  void Store(unsigned char*& cursor) const;
  // Reads one sheet record that must lie wholly before end; FALSE when a
  // count or the name would run past it.
  BOOL Load(const unsigned char*& cursor, const unsigned char* end);
  void SetName(const char* text);

  TIndirectArray<CGridColumnConfiguration> columns;  // owned, left to right
  TDirectArray<uint32_t> sortKeys;                   // column ids, most significant first
  char name[NAME_SIZE];                              // always terminated
  int32_t flags;                                     // bit 0: columns locked
};

class CGridConfiguration {
public:
  enum { FORMAT = 5, HEADER_SIZE = 8, TRAILER_SIZE = 24 };
  CGridConfiguration();

  // Marks the object invalid and deletes its sheets.
  void Empty();
  int GetSize() const;
  void Store(unsigned char* buffer) const;
  // A new buffer (the caller frees it with delete[]) holding the value.
  BOOL Save(unsigned char** buffer, int* size) const;
  // Reads one value of size bytes at *cursor into the emptied object and
  // advances the cursor. Nothing is read beyond the value: counts that would
  // overrun it fail the load and leave the object empty. The valid flag is
  // the caller's (the transfers set it).
  BOOL Load(const unsigned char** cursor, int size);

  TIndirectArray<CGridViewConfiguration> views;  // owned
  int activeView;
  int showUnits;
  int vertLineStyle;
  COLORREF vertLineColor;
  int horzLineStyle;
  COLORREF horzLineColor;
  WORD version;
  int valid;

private:
  CGridConfiguration(const CGridConfiguration&) = delete;
  CGridConfiguration& operator=(const CGridConfiguration&) = delete;
};

// What the profile and registry transfers do after reading a value: the
// object emptied and invalid, then loaded and valid on success (emptied again
// on failure). Answers 1 on success.
int LoadGridConfigurationValue(CGridConfiguration& configuration, const unsigned char* bytes, int size);
