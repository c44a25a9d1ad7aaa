#include "GuardedHeap.h"

#include <windows.h>

#include <new>

namespace guardedheap {

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kAlign = 16;
constexpr unsigned kMagic = 0x6475724Bu;
// Address space taken at a time and the most regions kept: addresses are
// never reused, so a long run walks through many regions.
constexpr size_t kRegionBytes = sizeof(void*) == 8 ? (size_t)1 << 32 : (size_t)1 << 27;
constexpr int kMaxRegions = 256;

// In front of each block, in its first page.
struct Header {
  size_t pages;
  unsigned magic;
};
constexpr size_t kHeader = (sizeof(Header) + kAlign - 1) / kAlign * kAlign;

struct Region {
  char* start;
  char* next;  // first page not yet handed out
  char* end;
};

// Constant-initialised: operator new runs before any static constructor.
SRWLOCK g_Lock = SRWLOCK_INIT;
Region g_Regions[kMaxRegions];
int g_RegionCount = 0;
size_t g_Live = 0;

Region* NewRegion() {
  if (g_RegionCount == kMaxRegions) return nullptr;
  void* start = ::VirtualAlloc(nullptr, kRegionBytes, MEM_RESERVE, PAGE_NOACCESS);
  if (!start) return nullptr;
  Region& r = g_Regions[g_RegionCount++];
  r.start = r.next = static_cast<char*>(start);
  r.end = r.start + kRegionBytes;
  return &r;
}

// Pages of the current region, committed; null when none are left.
char* TakePages(size_t pages) {
  const size_t bytes = pages * kPage;
  Region* r = g_RegionCount ? &g_Regions[g_RegionCount - 1] : nullptr;
  if (!r || (size_t)(r->end - r->next) < bytes) r = NewRegion();
  if (!r || (size_t)(r->end - r->next) < bytes) return nullptr;
  char* start = r->next;
  if (!::VirtualAlloc(start, bytes, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
  r->next += bytes;
  return start;
}

struct Locked {
  Locked() { ::AcquireSRWLockExclusive(&g_Lock); }
  ~Locked() { ::ReleaseSRWLockExclusive(&g_Lock); }
};

}  // namespace

// The block ends where its last page ends, so a read past its end faults too
// (unless the next block's pages follow).
void* Alloc(size_t size) {
  const size_t body = ((size ? size : 1) + kAlign - 1) / kAlign * kAlign;
  const size_t pages = (body + kHeader + kPage - 1) / kPage;
  char* start;
  {
    Locked lock;
    start = TakePages(pages);
    if (start) g_Live++;
  }
  if (!start) throw std::bad_alloc();
  char* block = start + pages * kPage - body;
  Header* h = reinterpret_cast<Header*>(block - kHeader);
  h->pages = pages;
  h->magic = kMagic;
  return block;
}

void Free(void* block) {
  if (!block) return;
  Header* h = reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader);
  // A block freed twice faults here already: its pages are gone.
  if (h->magic != kMagic) ::RaiseException(STATUS_HEAP_CORRUPTION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  const size_t pages = h->pages;
  char* start = reinterpret_cast<char*>((reinterpret_cast<size_t>(h)) / kPage * kPage);
  Locked lock;
  // Decommitted, the pages fault like PAGE_NOACCESS ones but give their
  // memory back; the addresses stay reserved and are never handed out again.
  ::VirtualFree(start, pages * kPage, MEM_DECOMMIT);
  g_Live--;
}

bool Owns(const void* block) {
  const char* p = static_cast<const char*>(block);
  Locked lock;
  for (int i = 0; i < g_RegionCount; i++)
    if (p >= g_Regions[i].start && p < g_Regions[i].end) return true;
  return false;
}

size_t Live() {
  Locked lock;
  return g_Live;
}

}  // namespace guardedheap
