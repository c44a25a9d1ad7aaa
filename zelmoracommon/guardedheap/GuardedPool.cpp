// The pools of the guarded variant (in place of base/FixedPool.cpp, which the
// linker then leaves in its library): each block comes from the guarded heap,
// so a room, radiator or item freed is never handed to the next one.
#include "FixedPool.h"
#include "GuardedHeap.h"

#include <new>
#include <thread>

void* CFixedPool::Alloc(size_t size) {
  void* block = guardedheap::Alloc(size);
  if (size == m_Size) {
    Lock();
    m_Live++;
    Unlock();
  }
  return block;
}

void CFixedPool::Free(void* block, size_t size) {
  if (block == nullptr) return;
  guardedheap::Free(block);
  if (size == m_Size) {
    Lock();
    m_Live--;
    Unlock();
  }
}

size_t CFixedPool::Chunks() const { return 0; }

void CFixedPool::Lock() const {
  while (m_Busy.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
}
