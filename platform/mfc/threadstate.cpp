// Per-thread state of this module's copy of the layer: one TLS slot per
// module, and every thread's state on a chain so that a library that
// unloads frees them all. A thread_local with a destructor would make the
// run time pin the library until each thread that touched it ends.
#include "afxstate.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

struct ThreadStateNode {
  AfxThreadState state;
  ThreadStateNode* previous = nullptr;
  ThreadStateNode* next = nullptr;
};

volatile LONG slot = (LONG)TLS_OUT_OF_INDEXES;
SRWLOCK chainLock = SRWLOCK_INIT;
ThreadStateNode* chain = nullptr;

DWORD Slot() {
  const DWORD index = (DWORD)slot;
  if (index != TLS_OUT_OF_INDEXES) return index;
  const DWORD fresh = ::TlsAlloc();
  const LONG before = ::InterlockedCompareExchange(&slot, (LONG)fresh, (LONG)TLS_OUT_OF_INDEXES);
  if (before != (LONG)TLS_OUT_OF_INDEXES) {
    ::TlsFree(fresh);
    return (DWORD)before;
  }
  return fresh;
}

void Link(ThreadStateNode* node) {
  ::AcquireSRWLockExclusive(&chainLock);
  node->next = chain;
  if (chain) chain->previous = node;
  chain = node;
  ::ReleaseSRWLockExclusive(&chainLock);
}

void Unlink(ThreadStateNode* node) {
  ::AcquireSRWLockExclusive(&chainLock);
  if (node->previous) node->previous->next = node->next;
  else chain = node->next;
  if (node->next) node->next->previous = node->previous;
  ::ReleaseSRWLockExclusive(&chainLock);
}

// The window-creation hook's procedure lives in this module: it goes with
// the state.
void Free(ThreadStateNode* node) {
  Unlink(node);
  if (node->state.hCbtHook) ::UnhookWindowsHookEx(node->state.hCbtHook);
  AfxDeleteTempMaps(node->state);
  delete node;
}

void FreeThisThread() {
  const DWORD index = (DWORD)slot;
  if (index == TLS_OUT_OF_INDEXES) return;
  ThreadStateNode* node = static_cast<ThreadStateNode*>(::TlsGetValue(index));
  if (!node) return;
  ::TlsSetValue(index, nullptr);
  Free(node);
}

// Destroyed after every other static object of the module. A library frees
// the states of all threads and its slot (at a process end its other threads
// are gone by then); a program leaves them to the end of the process, whose
// other threads may still run.
struct ModuleEnd {
  ~ModuleEnd() {
    if (reinterpret_cast<HMODULE>(&__ImageBase) == ::GetModuleHandleA(nullptr)) return;
    FreeThisThread();
    while (chain) Free(chain);
    const DWORD index = (DWORD)::InterlockedExchange(&slot, (LONG)TLS_OUT_OF_INDEXES);
    if (index != TLS_OUT_OF_INDEXES) ::TlsFree(index);
  }
};
ModuleEnd moduleEnd __attribute__((init_priority(101)));

void NTAPI OnThreadEnd(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_DETACH) FreeThisThread();
}

}  // namespace

// The loader calls the module's TLS callbacks as each thread ends.
extern "C" const PIMAGE_TLS_CALLBACK pmfcThreadStateCallback __attribute__((section(".CRT$XLF"), used)) =
    OnThreadEnd;

AfxThreadState& AfxGetThreadState() {
  const DWORD index = Slot();
  ThreadStateNode* node = static_cast<ThreadStateNode*>(::TlsGetValue(index));
  if (!node) {
    node = new ThreadStateNode;
    ::TlsSetValue(index, node);
    Link(node);
  }
  return node->state;
}
