// Per-thread call stack. CALL_STACK_MESSAGE, as the first statement of a
// function, pushes a frame text formatted with the function's arguments and
// pops it when the function is left:
//
//   CALL_STACK_MESSAGE("CMistnost::DejTeleso(%d)", index);
//
// The main program owns the call stacks of the process: one per registered
// thread, reached through a TLS slot. The catalogue library has none of its
// own; once its connector is open, its frames go onto the main program's
// stacks through CCallStackAbstract (see Connector.h).
#pragma once

#include <windows.h>
#include <stdarg.h>
#include <stdint.h>
#include <string.h>

#include "ThreadBlock.h"

template <class T> class TIndirectArray;

enum {
  CALL_STACK_BUFFER_SIZE = 5000,
  CALL_STACK_MAX_TEXT = 500,
  // text, its 0, the 16-bit length and the 0 at the new top
  CALL_STACK_ENTRY_RESERVE = CALL_STACK_MAX_TEXT + 4
};

// The only operations another module may call on a call stack. The slot order
// is shared with the catalogue library: never reorder.
class CCallStackAbstract {
public:
  virtual void Push(const char* format, va_list args) = 0;
  virtual void Pop() = 0;
protected:
  ~CCallStackAbstract() {}
};

class CCallStack final : public CCallStackAbstract {
public:
  // Runs on the thread that will own the stack. exempt != 0: the stack never
  // waits while a bug report is in progress.
  explicit CCallStack(int exempt);
  ~CCallStack();

  void Push(const char* format, va_list args) override;
  void Pop() override;

  // The stack a frame of this module goes to without a call, or null where
  // the frame takes the full road (the catalogue library's frames, which go
  // to the host's stacks; a thread without a stack).
  static CCallStack* Fast() {
    const DWORD slot = s_fastSlot;
    return slot < 64 ? static_cast<CCallStack*>(static_cast<CCallStackAbstract*>(ThreadTlsValue(slot))) : nullptr;
  }
  // Push and Pop of a frame text without conversions, whose length is
  // known: the same bytes, without formatting. PushText answers where the
  // frame starts, for its PopTo; null when the full road must take it (a
  // report in progress, or a stack too full, whose frame the full road counts
  // as skipped).
  char* PushText(const char* text, size_t length) {
    if ((s_reportInProgress && !m_exempt) || FreeBytes() < CALL_STACK_ENTRY_RESERVE) return nullptr;
    char* const start = m_top;
    memcpy(start, text, length + 1);
    const int16_t stored = static_cast<int16_t>(length);
    memcpy(start + length + 1, &stored, sizeof(stored));  // unaligned on purpose
    m_top = start + length + 1 + sizeof(stored);
    *m_top = 0;
    return start;
  }
  // Takes the stack back to where a frame pushed by PushText started: the
  // frames are left in the reverse order of their pushes, so nothing above it
  // is still alive. False when the full road must take it.
  bool PopTo(char* start) {
    if (s_reportInProgress && !m_exempt) return false;
    m_top = start;
    *start = 0;
    return true;
  }

  // Enumeration for the bug report, oldest frame first. StartEnumeration puts
  // the read cursor at the buffer start; NextEntry answers null at the top.
  void StartEnumeration() { m_readCursor = m_buffer; }
  const char* NextEntry();

  DWORD GetThreadId() const { return m_threadId; }
  HANDLE GetThreadHandle() const { return m_threadHandle; }
  int GetSkippedCount() const { return m_skipped; }
  int IsOwner() const { return m_owner; }
  int IsExempt() const { return m_exempt; }
  // The report writer exempts its own stack while it reads the others.
  void SetExempt(int exempt) { m_exempt = exempt; }

  // Writes the text report of a crash into a new file; 0 when the writing
  // raised an exception (an existing or uncreatable file counts as done).
  static int CreateBugReportFile(EXCEPTION_POINTERS* exception, DWORD faultingThreadId, const char* fileName);

private:
  CCallStack(const CCallStack&) = delete;
  CCallStack& operator=(const CCallStack&) = delete;

  void WaitWhileReportInProgress() const;
  int FreeBytes() const { return static_cast<int>(CALL_STACK_BUFFER_SIZE - (m_top - m_buffer)); }
  int FormatEntry(const char* format, va_list args);
  friend LONG CALLBACK ResumeAfterFormatFault(EXCEPTION_POINTERS* info);
  int FallbackEntry(const char* prefix, const char* format);
  void Register();
  void Unregister();
  friend int SetReportInProgress();
  friend int IsReportInProgress();
  friend void UseHostCallStacks(DWORD hostTlsIndex);

  // Per module: set while a crash report is written (never cleared), and
  // the TLS slot of this module's own stacks while it has them (64 when not).
  static volatile LONG s_reportInProgress;
  static DWORD s_fastSlot;

  // The thread id follows the table pointer: the catalogue library checks it
  // when it connects (Connector.cpp).
  DWORD m_threadId;
  HANDLE m_threadHandle;
  char m_buffer[CALL_STACK_BUFFER_SIZE];
  char* m_top;
  int m_skipped;
  char* m_readCursor;
  int m_owner;
  volatile int m_exempt;
  // Where a fault inside the formatting of a frame text resumes.
  void* m_formatResume[5];
  void* m_formatHandlers;  // 32-bit: the thread's handler chain at that point
  volatile int m_formatting;
};

LONG CALLBACK ResumeAfterFormatFault(EXCEPTION_POINTERS* info);

// Process-wide state of this module's call stacks.
const DWORD CALL_STACK_TLS_NONE = TLS_OUT_OF_INDEXES;
DWORD GetCallStackTlsIndex();           // CALL_STACK_TLS_NONE while not allocated
CCallStack* GetCurrentCallStack();      // the calling thread's stack, or null

// The registered stacks; hold the list lock while reading them from another thread.
TIndirectArray<CCallStack>& GetCallStackList();
void LockCallStackList();
void UnlockCallStackList();

// Set by the crash path and never cleared: from then on every thread whose
// stack is not exempt stops at its next frame. Answers the flag's previous value.
int SetReportInProgress();
int IsReportInProgress();

// Used by the catalogue library's connector: from now on frames of this
// module go to the host's stacks found through the host's TLS index.
void UseHostCallStacks(DWORD hostTlsIndex);

class CCallStackMessage {
public:
  // A frame of a format without arguments, the common case, is pushed
  // inline when the format is a literal without a '%'.
  __attribute__((always_inline)) explicit CCallStackMessage(const char* format) {
    const size_t length = __builtin_strlen(format);
    if (__builtin_constant_p(length) && length <= CALL_STACK_MAX_TEXT &&
        __builtin_constant_p(__builtin_strchr(format, '%') == nullptr) &&
        __builtin_strchr(format, '%') == nullptr) {
      m_stack = CCallStack::Fast();
      if (m_stack != nullptr && (m_start = m_stack->PushText(format, length)) != nullptr) return;
    }
    m_stack = nullptr;
    Enter(format);
  }
  template <class... Arguments>
  CCallStackMessage(const char* format, Arguments... arguments) : m_stack(nullptr), m_start(nullptr) {
    Enter(format, arguments...);
  }
  // A frame pushed inline is left inline: its stack and start are known.
  __attribute__((always_inline)) ~CCallStackMessage() {
    if (m_stack == nullptr || !m_stack->PopTo(m_start)) Leave();
  }
private:
  CCallStackMessage(const CCallStackMessage&) = delete;
  CCallStackMessage& operator=(const CCallStackMessage&) = delete;
  static void Enter(const char* format, ...);
  static void EnterV(const char* format, va_list args);
  static void Leave();

  CCallStack* m_stack;  // null when the frame took the full road
  char* m_start;
};

#define CALL_STACK_MESSAGE(...) CCallStackMessage callStackMessage_(__VA_ARGS__)

// Times push/pop pairs once per process (first call stack).
void BenchmarkCallStkTestFunction(int i, const char* text);
