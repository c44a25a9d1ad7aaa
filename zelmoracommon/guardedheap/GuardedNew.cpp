// The replaceable global allocation functions of the guarded variant: every
// object made with new (groups, grilles, accessories, links and all the rest)
// comes from the guarded heap. Blocks from elsewhere (made before these were
// linked in, or by the C run time) go back to the C run time.
#include "GuardedHeap.h"

#include <stdlib.h>

#include <new>

namespace {

void Release(void* block) noexcept {
  if (!block) return;
  if (guardedheap::Owns(block)) guardedheap::Free(block);
  else free(block);
}

}  // namespace

void* operator new(size_t size) { return guardedheap::Alloc(size); }
void* operator new[](size_t size) { return guardedheap::Alloc(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return guardedheap::Alloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
