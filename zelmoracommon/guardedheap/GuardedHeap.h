// The guarded heap of the guarded build variant: every block on pages of its
// own, its pages taken back when it is freed and its addresses never handed
// out again. A read or write of a freed block then faults at the instruction
// that makes it (the ordinary heap and the pools hand the block to the next
// object and the stale access goes unseen).
#pragma once

#include <stddef.h>

namespace guardedheap {

// A block of at least size bytes, aligned to 16; throws std::bad_alloc.
void* Alloc(size_t size);
// A block of Alloc; its pages become inaccessible.
void Free(void* block);
// Whether the block came from Alloc (and so must go back through Free).
bool Owns(const void* block);
// Blocks handed out and not yet freed.
size_t Live();

}  // namespace guardedheap
