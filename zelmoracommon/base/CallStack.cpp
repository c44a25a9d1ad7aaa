#include "CallStack.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "CrashHooks.h"
#include "FrameFormat.h"
#include "ThreadBlock.h"
#include "array.h"
#include "trace.h"

namespace {

// TlsAlloc may hand out index 0, so "not allocated" is TLS_OUT_OF_INDEXES.
DWORD tlsIndex = CALL_STACK_TLS_NONE;
CCallStack* ownerStack = nullptr;
PVOID formatFaultHandler = nullptr;
CRITICAL_SECTION listLock;
int listLockReady = 0;
int benchmarkPending = 1;

// Set in the catalogue library by its connector.
int usesHostStacks = 0;
DWORD hostTlsIndex = CALL_STACK_TLS_NONE;

CCallStackAbstract* StackInSlot(DWORD index) {
  if (index == CALL_STACK_TLS_NONE) return nullptr;
  return static_cast<CCallStackAbstract*>(ThreadTlsValue(index));
}

// The stack a frame of this module goes to, or null.
CCallStackAbstract* FrameStack() {
  return StackInSlot(usesHostStacks ? hostTlsIndex : tlsIndex);
}

// The library does nothing while it is not connected; the main program
// traces a frame on a thread that has no stack.
int FramesEnabled() { return !usesHostStacks || hostTlsIndex != CALL_STACK_TLS_NONE; }

void RunBenchmark() {
  HANDLE thread = GetCurrentThread();
  SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
  LARGE_INTEGER frequency, start, now;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 && QueryPerformanceCounter(&start)) {
    const LONGLONG target = start.QuadPart + frequency.QuadPart * 100 / 1000;
    LONGLONG passes = 0;
    do {
      for (int i = 0; i < 1000; i++) BenchmarkCallStkTestFunction(i, "this is just speed measurement");
      passes++;
      QueryPerformanceCounter(&now);
    } while (now.QuadPart < target);
    LONGLONG elapsed = (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
    if (elapsed < 1) elapsed = 1;
    TRACE_I("CCallStack::CCallStack(): Speed Benchmark: " << passes * 1000 * 100 / elapsed
            << " calls in " << 100 << "ms");
  }
  SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
}

}  // namespace

// A bad argument of a frame text (a wild %s pointer) must not crash the
// program: the fault resumes at the point saved before formatting, as a
// __builtin_longjmp would (frame pointer, resume address, stack pointer).
LONG CALLBACK ResumeAfterFormatFault(EXCEPTION_POINTERS* info) {
  CCallStack* stack = GetCurrentCallStack();
  if (!stack || !stack->m_formatting) return EXCEPTION_CONTINUE_SEARCH;
  stack->m_formatting = 0;
  CONTEXT* context = info->ContextRecord;
  void** resume = stack->m_formatResume;
#ifdef _WIN64
  context->Rbp = reinterpret_cast<DWORD64>(resume[0]);
  context->Rip = reinterpret_cast<DWORD64>(resume[1]);
  context->Rsp = reinterpret_cast<DWORD64>(resume[2]);
#else
  // Handlers the formatting registered die with its frames.
  asm volatile("movl %0, %%fs:0" : : "r"(stack->m_formatHandlers) : "memory");
  context->Ebp = reinterpret_cast<DWORD>(resume[0]);
  context->Eip = reinterpret_cast<DWORD>(resume[1]);
  context->Esp = reinterpret_cast<DWORD>(resume[2]);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

volatile LONG CCallStack::s_reportInProgress = 0;
DWORD CCallStack::s_fastSlot = 64;

DWORD GetCallStackTlsIndex() { return tlsIndex; }

CCallStack* GetCurrentCallStack() {
  return static_cast<CCallStack*>(StackInSlot(tlsIndex));
}

TIndirectArray<CCallStack>& GetCallStackList() {
  // Never owns its stacks; constructed by the first stack, so it outlives them all.
  static TIndirectArray<CCallStack> list(10, 10, 0);
  return list;
}

void LockCallStackList() {
  if (listLockReady) EnterCriticalSection(&listLock);
}

void UnlockCallStackList() {
  if (listLockReady) LeaveCriticalSection(&listLock);
}

int SetReportInProgress() { return InterlockedExchange(&CCallStack::s_reportInProgress, 1) != 0; }
int IsReportInProgress() { return CCallStack::s_reportInProgress != 0; }

void UseHostCallStacks(DWORD hostIndex) {
  hostTlsIndex = hostIndex;
  usesHostStacks = 1;
  CCallStack::s_fastSlot = 64;
}

// ---------------------------------------------------------------------------

CCallStack::CCallStack(int exempt)
    : m_threadId(GetCurrentThreadId()), m_threadHandle(nullptr), m_top(m_buffer), m_skipped(0),
      m_readCursor(m_buffer), m_owner(ownerStack == nullptr), m_exempt(exempt), m_formatResume(),
      m_formatHandlers(nullptr), m_formatting(0) {
  // The buffer is ready before the stack is reachable: registering it may
  // already push frames onto it.
  m_buffer[0] = 0;
  if (m_owner) {
    ownerStack = this;
    formatFaultHandler = AddVectoredExceptionHandler(1, ResumeAfterFormatFault);
  }
  if (tlsIndex == CALL_STACK_TLS_NONE) {
    tlsIndex = TlsAlloc();
    if (tlsIndex == CALL_STACK_TLS_NONE) TRACE_E("TlsAlloc failed.");
  }
  if (tlsIndex != CALL_STACK_TLS_NONE) TlsSetValue(tlsIndex, static_cast<CCallStackAbstract*>(this));
  // Slots past 64 are not in the thread block; their frames take the full road.
  if (tlsIndex < 64 && !usesHostStacks) s_fastSlot = tlsIndex;
  if (!listLockReady) {
    InitializeCriticalSection(&listLock);
    listLockReady = 1;
  }
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &m_threadHandle, 0,
                       FALSE, DUPLICATE_SAME_ACCESS)) {
    TRACE_E("DuplicateHandle failed.");
    m_threadHandle = nullptr;
  }
  Register();
  // Cleared first: the bug-report thread's own stack must not run it too.
  const int runBenchmark = benchmarkPending;
  benchmarkPending = 0;
  if (m_owner) CrashHookStartMachinery();
  if (runBenchmark) RunBenchmark();
}

CCallStack::~CCallStack() {
  Unregister();
  // A dangling pointer in the slot would crash the thread's next frame.
  if (tlsIndex != CALL_STACK_TLS_NONE && m_threadId == GetCurrentThreadId() &&
      StackInSlot(tlsIndex) == this)
    TlsSetValue(tlsIndex, nullptr);
  if (!m_owner) return;
  // The bug-report thread unregisters its own stack under the list lock.
  CrashHookStopMachinery();
  if (listLockReady) {
    DeleteCriticalSection(&listLock);
    listLockReady = 0;
  }
  if (formatFaultHandler) RemoveVectoredExceptionHandler(formatFaultHandler);
  formatFaultHandler = nullptr;
  s_fastSlot = 64;
  if (tlsIndex != CALL_STACK_TLS_NONE) TlsFree(tlsIndex);
  tlsIndex = CALL_STACK_TLS_NONE;
  ownerStack = nullptr;
}

void CCallStack::Register() {
  LockCallStackList();
  GetCallStackList().Add(this);
  UnlockCallStackList();
}

void CCallStack::Unregister() {
  LockCallStackList();
  TIndirectArray<CCallStack>& list = GetCallStackList();
  int index = list.Count - 1;
  while (index >= 0 && list[index] != this) index--;
  if (index >= 0) list.Detach(index);
  else TRACE_E("This should never happen.");
  if (m_threadHandle) CloseHandle(m_threadHandle);
  m_threadHandle = nullptr;
  UnlockCallStackList();
}

void CCallStack::WaitWhileReportInProgress() const {
  // Frozen for good: the crash path ends the process.
  while (!m_exempt && s_reportInProgress) Sleep(1000);
}

void CCallStack::Push(const char* format, va_list args) {
  WaitWhileReportInProgress();
  if (FreeBytes() < CALL_STACK_ENTRY_RESERVE) {
    m_skipped++;
    return;
  }
  int text = FormatFrameLiteral(m_top, CALL_STACK_MAX_TEXT, format);
  if (text == kFrameFormatOther) text = FormatEntry(format, args);
  else m_top[text] = 0;
  const int16_t length = static_cast<int16_t>(text);
  m_top += length + 1;
  memcpy(m_top, &length, sizeof(length));  // unaligned on purpose
  m_top += sizeof(length);
  *m_top = 0;
}

// Writes the frame text at top and answers its length.
int CCallStack::FormatEntry(const char* format, va_list args) {
  if (__builtin_setjmp(m_formatResume)) return FallbackEntry("exception in: ", format);
#ifndef _WIN64
  asm volatile("movl %%fs:0, %0" : "=r"(m_formatHandlers));
#endif
  m_formatting = 1;
  va_list copy;
  va_copy(copy, args);
  int length = FormatFrameText(m_top, CALL_STACK_MAX_TEXT, format, copy);
  va_end(copy);
  // msvcrt's _vsnprintf answers -1 when the text does not fit; a text of
  // exactly the limit fits but is left unterminated.
  if (length == kFrameFormatOther) length = _vsnprintf(m_top, CALL_STACK_MAX_TEXT, format, args);
  m_formatting = 0;
  if (length < 0) return FallbackEntry("vsprintf error in: ", format);
  m_top[length] = 0;
  return length;
}

int CCallStack::FallbackEntry(const char* prefix, const char* format) {
  int length = snprintf(m_top, CALL_STACK_MAX_TEXT + 1, "%s%s", prefix, format);
  if (length < 0) length = 0;
  if (length > CALL_STACK_MAX_TEXT) length = CALL_STACK_MAX_TEXT;
  m_top[length] = 0;
  return length;
}

void CCallStack::Pop() {
  WaitWhileReportInProgress();
  if (m_skipped > 0) {
    m_skipped--;
    return;
  }
  if (m_top > m_buffer) {
    int16_t length;
    memcpy(&length, m_top - sizeof(length), sizeof(length));
    m_top -= length + 1 + sizeof(length);
    *m_top = 0;
  } else {
    TRACE_E("Incorrect call to CCallStack::Pop()!");
  }
}

const char* CCallStack::NextEntry() {
  if (m_readCursor >= m_top) return nullptr;
  const char* text = m_readCursor;
  m_readCursor += strlen(text) + 1 + sizeof(int16_t);
  return text;
}

// ---------------------------------------------------------------------------

void CCallStackMessage::Enter(const char* format, ...) {
  va_list args;
  va_start(args, format);
  EnterV(format, args);
  va_end(args);
}

void CCallStackMessage::EnterV(const char* format, va_list args) {
  // The function must see the last-error value its caller left, whatever the
  // frame did (a TLS lookup through kernel32 clears it).
  const DWORD lastError = ThreadLastError();
  if (FramesEnabled()) {
    if (CCallStackAbstract* stack = FrameStack()) {
      stack->Push(format, args);
    } else if (usesHostStacks) {
      TRACE_E("Spatne volani: tento thread nema definovany call-stack objekt. Format=\"" << format << "\"");
    } else {
      TRACE_E("Invalid use of CALL_STACK_MESSAGE: call-stack object was not defined in this thread. Format=\""
              << format << "\"");
    }
  }
  ThreadLastError() = lastError;
}

void CCallStackMessage::Leave() {
  const DWORD lastError = ThreadLastError();
  if (FramesEnabled()) {
    if (CCallStackAbstract* stack = FrameStack()) stack->Pop();
    else if (usesHostStacks) TRACE_E("Spatne volani: tento thread nema definovany call-stack objekt.");
    else TRACE_E("Invalid use of CALL_STACK_MESSAGE: call-stack object was not defined in this thread.");
  }
  ThreadLastError() = lastError;
}

void BenchmarkCallStkTestFunction(int i, const char* text) {
  CALL_STACK_MESSAGE("BenchmarkCallStkTestFunction(%d, %s)", i, text);
}
