#include "array.h"

#include <stdint.h>

std::ostream& operator<<(std::ostream& out, TArrayErrorType state) {
  static const char* const names[] = {"etNone",       "etLowMemory",  "etUnknownIndex",
                                      "etBadInsert",  "etBadDispose", "etDestructed"};
  if (state >= etNone && state <= etDestructed) return out << names[state];
  return out << static_cast<int>(state);
}

void* ArrayResizeBlock(void* block, long long items, size_t itemSize) {
  // The int fields of an array cannot hold more items, and the byte size must
  // not wrap around on the 32-bit build.
  if (items <= 0 || items > INT32_MAX) return nullptr;
  if (static_cast<unsigned long long>(items) > SIZE_MAX / itemSize) return nullptr;
  return realloc(block, static_cast<size_t>(items) * itemSize);
}
