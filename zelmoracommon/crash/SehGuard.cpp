#include "SehGuard.h"

#include <windows.h>
#include <string.h>

namespace {

struct GuardFrame {
  void* resume[5];     // __builtin_setjmp: frame pointer, resume address, stack pointer
  void* handlers;      // 32-bit: the thread's handler chain when the guard began
  GuardFrame* outer;
};

DWORD guardSlot = TLS_OUT_OF_INDEXES;

GuardFrame* TopFrame() {
  return guardSlot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<GuardFrame*>(TlsGetValue(guardSlot));
}

// Breakpoints, debugger notes and C++ throws are somebody else's: only
// errors (severity 3) end a guarded body.
int IsGuardedCode(DWORD code) {
  const DWORD kMsvcCppException = 0xE06D7363;
  return (code >> 30) == 3 && code != kMsvcCppException;
}

LONG CALLBACK ResumeAtGuard(EXCEPTION_POINTERS* info) {
  if (!IsGuardedCode(info->ExceptionRecord->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
  GuardFrame* frame = TopFrame();
  if (!frame) return EXCEPTION_CONTINUE_SEARCH;
  TlsSetValue(guardSlot, frame->outer);
  CONTEXT* context = info->ContextRecord;
#ifdef _WIN64
  context->Rbp = reinterpret_cast<DWORD64>(frame->resume[0]);
  context->Rip = reinterpret_cast<DWORD64>(frame->resume[1]);
  context->Rsp = reinterpret_cast<DWORD64>(frame->resume[2]);
#else
  // Handlers registered inside the body die with its frames.
  asm volatile("movl %0, %%fs:0" : : "r"(frame->handlers) : "memory");
  context->Ebp = reinterpret_cast<DWORD>(frame->resume[0]);
  context->Eip = reinterpret_cast<DWORD>(frame->resume[1]);
  context->Esp = reinterpret_cast<DWORD>(frame->resume[2]);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Registered last, so the call stack's own formatting guard sees its faults first.
int PrepareGuards() {
  static const int ready = [] {
    guardSlot = TlsAlloc();
    return guardSlot != TLS_OUT_OF_INDEXES && AddVectoredExceptionHandler(0, ResumeAtGuard) != nullptr;
  }();
  return ready;
}

}  // namespace

__attribute__((noinline)) int RunGuarded(void (*body)(void*), void* argument) {
  if (!PrepareGuards()) {
    body(argument);
    return 1;
  }
  GuardFrame frame;
  frame.outer = TopFrame();
  frame.handlers = nullptr;
  // A C++ exception leaving the body must not leave this frame on the list.
  struct Restore {
    GuardFrame* outer;
    ~Restore() { TlsSetValue(guardSlot, outer); }
  } restore = {frame.outer};
  if (__builtin_setjmp(frame.resume)) return 0;
#ifndef _WIN64
  asm volatile("movl %%fs:0, %0" : "=r"(frame.handlers));
#endif
  TlsSetValue(guardSlot, &frame);
  body(argument);
  return 1;
}

size_t GuardedRead(void* target, const void* source, size_t size) {
  volatile size_t done = 0;
  unsigned char* out = static_cast<unsigned char*>(target);
  const volatile unsigned char* in = static_cast<const volatile unsigned char*>(source);
  Guarded([&] {
    while (done < size) {
      out[done] = in[done];
      done = done + 1;
    }
  });
  return done;
}
