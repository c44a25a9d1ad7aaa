// Blocks of one size for the stored classes a job holds by the thousand.
// Wine's heap serves blocks above 256 bytes from free lists shared by many
// sizes and walks them on every allocation; a large job opened after
// another was freed then took time growing with the square of its rooms.
// A pool hands out and takes back its blocks in constant time.
#pragma once

#include <stddef.h>

#include <atomic>
#include <type_traits>

class CFixedPool {
public:
  // Only blocks of exactly `size` bytes come from the pool; a larger
  // derived class goes to the heap.
  constexpr explicit CFixedPool(size_t size)
      : m_Size(size), m_Slot(Rounded(size)), m_Free(nullptr), m_FreeTail(nullptr), m_Chunks(nullptr), m_Live(0), m_Busy(false) {}
  CFixedPool(const CFixedPool&) = delete;
  CFixedPool& operator=(const CFixedPool&) = delete;

  void* Alloc(size_t size);
  void Free(void* block, size_t size);

  // Blocks handed out and not yet freed.
  size_t Live() const { return m_Live; }
  // Chunks held from the heap; all go back once no block is live.
  size_t Chunks() const;

private:
  static constexpr size_t Rounded(size_t size) {
    return (size < sizeof(void*) ? sizeof(void*) : size + alignof(max_align_t) - 1) / alignof(max_align_t) *
           alignof(max_align_t);
  }
  void Grow();
  void ReleaseChunks();
  // A spin lock: the toolchain's mutex can be neither constant-initialised
  // nor left undestroyed, and two threads meet here next to never.
  void Lock() const;
  void Unlock() const { m_Busy.store(false, std::memory_order_release); }

  const size_t m_Size, m_Slot;
  // Free blocks, linked through their first word, taken from the head and
  // given back at the tail: a job freed in the order it is walked hands its
  // blocks to the next one in that order.
  void* m_Free;
  void* m_FreeTail;
  void* m_Chunks;  // chunks, linked through their first word
  size_t m_Live;
  mutable std::atomic<bool> m_Busy;
};

// A pool is set up before any code runs and its destructor does nothing, so
// objects made or freed by other static constructors and destructors are safe.
static_assert(std::is_trivially_destructible<CFixedPool>::value, "a pool must stay usable at exit");

// In a class's public part: objects of exactly this class come from the
// class's pool, defined in its source as
//   CFixedPool CClass::s_Pool(sizeof(CClass));
#define FIXED_POOL_NEW()                                                             \
  static CFixedPool s_Pool;                                                          \
  static void* operator new(size_t size) { return s_Pool.Alloc(size); }              \
  static void operator delete(void* block, size_t size) { s_Pool.Free(block, size); }
