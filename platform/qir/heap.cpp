// The engine's own memory: every operator new and delete of QIR.DLL goes to
// a private heap whose first kCommitted bytes stay committed, and large
// blocks (the PDF being built, the layout cache's keys) are kept for the
// next request of about their size instead of going back to the system.
// A report builds and frees hundreds of thousands of small objects (trial
// documents, layouts, display lists); the process heap gave the freed pages
// back at once and took them again for the next document, a page fault per
// page, and under Wine every large block was a fresh mapping of its own.
// Only this DLL's own code allocates here (the C++ runtime is linked in
// statically), so nothing crosses to another module's heap.
#include <windows.h>

#include <new>

namespace {

const size_t kCommitted = 64u << 20;  // committed (not touched) at the first allocation
const size_t kLarge = 256u << 10;      // from here on a block is kept when freed
const size_t kGranule = 64u << 10;     // large blocks are rounded to this
const size_t kKeptBytes = 48u << 20;   // at most this much in kept large blocks
const int kKeptBlocks = 16;

class Memory {
public:
  static Memory& Get() {
    static Memory memory;  // never destroyed: blocks may be freed during unload
    return memory;
  }

  void* Allocate(size_t size) {
    if (size < kLarge) return HeapAlloc(heap_, 0, size ? size : 1);
    size = (size + kGranule - 1) & ~(kGranule - 1);
    EnterCriticalSection(&lock_);
    int best = -1;
    for (int i = 0; i < count_; ++i)
      if (kept_[i].size >= size && kept_[i].size <= 2 * size && (best < 0 || kept_[i].size < kept_[best].size)) best = i;
    void* block = nullptr;
    if (best >= 0) {
      block = kept_[best].block;
      bytes_ -= kept_[best].size;
      kept_[best] = kept_[--count_];
    }
    LeaveCriticalSection(&lock_);
    return block ? block : HeapAlloc(heap_, 0, size);
  }

  // size: as asked for, or 0 when the caller does not say.
  void Free(void* block, size_t size) {
    if (size < kLarge) {
      if (size == 0) size = HeapSize(heap_, 0, block);
      if (size < kLarge) {
        HeapFree(heap_, 0, block);
        return;
      }
    }
    size = HeapSize(heap_, 0, block);  // a kept block may be larger than what it was asked for
    EnterCriticalSection(&lock_);
    // The oldest kept blocks make room.
    while (count_ > 0 && (count_ == kKeptBlocks || bytes_ + size > kKeptBytes)) {
      HeapFree(heap_, 0, kept_[0].block);
      bytes_ -= kept_[0].size;
      for (int i = 1; i < count_; ++i) kept_[i - 1] = kept_[i];
      --count_;
    }
    if (size <= kKeptBytes) {
      kept_[count_++] = Kept{block, size};
      bytes_ += size;
      block = nullptr;
    }
    LeaveCriticalSection(&lock_);
    if (block) HeapFree(heap_, 0, block);
  }

private:
  Memory() : heap_(HeapCreate(0, kCommitted, 0)) {
    if (!heap_) heap_ = GetProcessHeap();
    InitializeCriticalSection(&lock_);
  }
  struct Kept {
    void* block;
    size_t size;
  };
  HANDLE heap_;
  CRITICAL_SECTION lock_;
  Kept kept_[kKeptBlocks];
  int count_ = 0;
  size_t bytes_ = 0;
};

}  // namespace

void* operator new(size_t size) {
  void* block = Memory::Get().Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void* operator new[](size_t size) { return operator new(size); }

void operator delete(void* block) noexcept {
  if (block) Memory::Get().Free(block, 0);
}

void operator delete[](void* block) noexcept { operator delete(block); }

void operator delete(void* block, size_t size) noexcept {
  if (block) Memory::Get().Free(block, size ? size : 1);
}

void operator delete[](void* block, size_t size) noexcept { operator delete(block, size); }
