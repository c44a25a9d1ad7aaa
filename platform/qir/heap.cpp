// The engine's own memory: every operator new and delete of QIR.DLL goes to
// a private heap whose first kCommitted bytes stay committed, and large
// blocks (the PDF being built, the layout cache's keys) are kept for the
// next request of about their size instead of going back to the system.
// A report builds and frees hundreds of thousands of small objects (trial
// documents, layouts, display lists); the process heap gave the freed pages
// back at once and took them again for the next document, a page fault per
// page, and under Wine every large block was a fresh mapping of its own.
// Small blocks (up to kSmall bytes, nearly all of them) come from pools of
// one size each, carved from one reserved range and handed out again from a
// free list when freed: the heap's own allocation walks lists and writes
// block headers, a pool pops one pointer. Pool memory stays with the pools
// (a report's peak, taken again by the next one).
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
const size_t kSmall = 512;             // pooled up to this size, in steps of kStep
const size_t kStep = 16;
const size_t kClasses = kSmall / kStep;
const size_t kChunk = 64u << 10;       // what a pool takes from the range at a time
const size_t kCommitStep = 1u << 20;   // the range is committed this much at a time
// Reserved for the pools; beyond it, the heap. A 500-room report peaks at
// about 24 MB of pooled blocks in the 64-bit build; a 32-bit process keeps
// its scarce address space for the job and the catalogues.
#ifdef _WIN64
const size_t kRange = 2048u << 20;
#else
const size_t kRange = 64u << 20;
#endif

// The pools' lock: held for a few instructions and nearly never contended
// (the engine's exports run one at a time), where Wine's slim reader-writer
// lock costs more than the pool's work (its release always wakes waiters).
class SpinLock {
public:
  void Lock() {
    for (int spins = 0; InterlockedExchange(&held_, 1); ++spins)
      if (spins >= 64) SwitchToThread(), spins = 0;
      else YieldProcessor();
  }
  void Unlock() { InterlockedExchange(&held_, 0); }

private:
  volatile LONG held_ = 0;
};

// Blocks of kStep to kSmall bytes. Each chunk of the range serves one size.
class Pools {
public:
  Pools() {
    base_ = static_cast<char*>(VirtualAlloc(nullptr, kRange, MEM_RESERVE, PAGE_NOACCESS));
  }
  bool Owns(const void* block) const {
    return base_ && static_cast<const char*>(block) >= base_ && static_cast<const char*>(block) < base_ + kRange;
  }
  // Null when the range is used up (or could not be reserved).
  void* Allocate(size_t size) {
    const size_t kind = (size + kStep - 1) / kStep - 1;
    lock_.Lock();
    void* block = free_[kind];
    if (block) {
      free_[kind] = *static_cast<void**>(block);
    } else {
      const size_t bytes = (kind + 1) * kStep;
      if (!next_[kind] || next_[kind] + bytes > end_[kind]) {
        char* chunk = NewChunk();
        if (chunk) {
          kinds_[(chunk - base_) / kChunk] = static_cast<unsigned char>(kind);
          next_[kind] = chunk, end_[kind] = chunk + kChunk;
        }
      }
      if (next_[kind] && next_[kind] + bytes <= end_[kind]) {
        block = next_[kind];
        next_[kind] += bytes;
      }
    }
    lock_.Unlock();
    return block;
  }
  void Free(void* block) {
    lock_.Lock();
    const size_t kind = kinds_[(static_cast<char*>(block) - base_) / kChunk];
    *static_cast<void**>(block) = free_[kind];
    free_[kind] = block;
    lock_.Unlock();
  }

private:
  char* NewChunk() {
    if (!base_ || used_ + kChunk > kRange) return nullptr;
    if (used_ + kChunk > committed_) {
      if (!VirtualAlloc(base_ + committed_, kCommitStep, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
      committed_ += kCommitStep;
    }
    char* chunk = base_ + used_;
    used_ += kChunk;
    return chunk;
  }
  char* base_;
  SpinLock lock_;
  size_t used_ = 0, committed_ = 0;
  void* free_[kClasses] = {};
  char* next_[kClasses] = {};
  char* end_[kClasses] = {};
  unsigned char kinds_[kRange / kChunk] = {};
};

class Memory {
public:
  static Memory& Get() {
    static Memory memory;  // never destroyed: blocks may be freed during unload
    return memory;
  }

  void* Allocate(size_t size) {
    if (size <= kSmall)
      if (void* block = pools_.Allocate(size ? size : 1)) return block;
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
    if (pools_.Owns(block)) {
      pools_.Free(block);
      return;
    }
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
  Pools pools_;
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
