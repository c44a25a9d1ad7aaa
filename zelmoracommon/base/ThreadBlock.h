// The two fields of the thread's environment block that every call-stack
// frame reads, read in place: through kernel32 they cost a call each, and
// TlsGetValue also clears the last-error value, which the frame must keep.
#pragma once

#include <windows.h>
#include <winternl.h>

#include <stddef.h>

// The last-error value is the first field after the process block pointer.
#ifdef _WIN64
static_assert(offsetof(TEB, Reserved2) == 0x68, "LastErrorValue of the 64-bit TEB");
static_assert(offsetof(TEB, TlsSlots) == 0x1480, "TlsSlots of the 64-bit TEB");
#else
static_assert(offsetof(TEB, Reserved2) == 0x34, "LastErrorValue of the 32-bit TEB");
static_assert(offsetof(TEB, TlsSlots) == 0xE10, "TlsSlots of the 32-bit TEB");
#endif

// The calling thread's block, from its own self pointer (the header's
// NtCurrentTeb warns wherever it is inlined).
inline char* ThreadBlock() {
  char* block;
#ifdef _WIN64
  asm("movq %%gs:0x30, %0" : "=r"(block));
#else
  asm("movl %%fs:0x18, %0" : "=r"(block));
#endif
  return block;
}

// What GetLastError answers and SetLastError sets, for this thread.
inline volatile DWORD& ThreadLastError() {
  return *reinterpret_cast<volatile DWORD*>(ThreadBlock() + offsetof(TEB, Reserved2));
}

// TlsGetValue(index) for an allocated index; the last-error value is left
// alone for the first 64 indexes (the others go through TlsGetValue).
inline void* ThreadTlsValue(DWORD index) {
  if (index < 64) return reinterpret_cast<void**>(ThreadBlock() + offsetof(TEB, TlsSlots))[index];
  return TlsGetValue(index);
}
