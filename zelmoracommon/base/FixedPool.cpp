/*
 * Serves blocks of one size from a free list threaded through the blocks themselves and passes
 * requests of other sizes to the heap. Alloc takes the head and adds a chunk when the list is
 * empty; Free appends at the tail and, once the last live block is back, gives every chunk to the
 * heap. Grow and ReleaseChunks change the shared lists and rely on the caller holding the lock.
 */
#include "FixedPool.h"

#include <new>
#include <thread>

namespace {

// About 32 kB a chunk, after the chunk's own link.
constexpr size_t kChunkBytes = 32 * 1024;

}  // namespace

void* CFixedPool::Alloc(size_t size) {
  if (size != m_Size) return ::operator new(size);
  Lock();
  if (m_Free == nullptr) {
    try {
      Grow();
    } catch (...) {
      // Nothing releases the spin lock by itself, so without this a failed heap allocation would
      // leave later callers spinning forever.
      Unlock();
      throw;
    }
  }
  void* block = m_Free;
  m_Free = *static_cast<void**>(block);
  if (m_Free == nullptr) m_FreeTail = nullptr;
  m_Live++;
  Unlock();
  return block;
}

void CFixedPool::Free(void* block, size_t size) {
  if (block == nullptr) return;
  if (size != m_Size) {
    ::operator delete(block);
    return;
  }
  Lock();
  *static_cast<void**>(block) = nullptr;
  if (m_FreeTail != nullptr)
    *static_cast<void**>(m_FreeTail) = block;
  else
    m_Free = block;
  m_FreeTail = block;
  if (--m_Live == 0) ReleaseChunks();
  Unlock();
}

size_t CFixedPool::Chunks() const {
  Lock();
  size_t n = 0;
  for (void* chunk = m_Chunks; chunk != nullptr; chunk = *static_cast<void**>(chunk)) n++;
  Unlock();
  return n;
}

void CFixedPool::Lock() const {
  while (m_Busy.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
}

// The chunk's first slot holds the link of the chunk list, the others make
// the free list (empty when a pool grows) in address order.
void CFixedPool::Grow() {
  // With 304-byte slots this gives 107, of which 106 can be handed out; at least two slots leave
  // one usable beside the link.
  const size_t blocks = kChunkBytes / m_Slot > 2 ? kChunkBytes / m_Slot : 2;
  char* chunk = static_cast<char*>(::operator new(blocks * m_Slot));
  *reinterpret_cast<void**>(chunk) = m_Chunks;
  m_Chunks = chunk;
  for (size_t i = 1; i < blocks; i++) {
    void* block = chunk + i * m_Slot;
    *static_cast<void**>(block) = i + 1 < blocks ? chunk + (i + 1) * m_Slot : nullptr;
  }
  m_Free = chunk + m_Slot;
  m_FreeTail = chunk + (blocks - 1) * m_Slot;
}

void CFixedPool::ReleaseChunks() {
  while (m_Chunks != nullptr) {
    void* next = *static_cast<void**>(m_Chunks);
    ::operator delete(m_Chunks);
    m_Chunks = next;
  }
  m_Free = m_FreeTail = nullptr;
}
