// The module's trace object and the trace sites TRACE_I, TRACE_E, TRACE_C.
//
//   TRACE_E("Attempt to delete item out of array range. index = " << index << ", count = " << Count);
//
// A site takes the trace lock, keeps the thread's last-error value, writes its
// text, emits the record and gives the last-error value back. TRACE_C then
// hands the process to the crash path and does not return.
#pragma once

#include <ostream>

class CString;

enum TraceKind { TRACE_KIND_INFO = 0, TRACE_KIND_ERROR = 1 };

class CTrace {
public:
  CTrace();
  ~CTrace();

  void Enter();                 // takes the trace lock (re-entrant)
  void SaveLastError();
  void RestoreLastError();
  std::ostream& Out();
  CTrace& SetPosition(const char* file, int line);
  CTrace& Emit(int kind, int fatal);  // leaves the trace lock

  void SetProcessName(const char* name);
  void SetThreadName(const char* name);
  int Connect(int askedByUser);
  void Disconnect();

  struct Impl;
private:
  Impl* m_impl;
};

// The module's one trace object.
CTrace& GetTrace();

// Hands the process to the crash path after a fatal trace; never returns.
[[noreturn]] void TraceFatalHandOver();

std::ostream& operator<<(std::ostream& out, const CString& text);

#define ZTRACE_SITE_(kind, fatal, text)                   \
  do {                                                    \
    CTrace& trace_ = GetTrace();                          \
    trace_.Enter();                                       \
    trace_.SaveLastError();                               \
    trace_.Out() << text;                                 \
    trace_.SetPosition(__FILE__, __LINE__).Emit(kind, fatal); \
    trace_.RestoreLastError();                            \
  } while (0)

#define TRACE_I(text) ZTRACE_SITE_(TRACE_KIND_INFO, 0, text)
#define TRACE_E(text) ZTRACE_SITE_(TRACE_KIND_ERROR, 0, text)
#define TRACE_C(text) \
  do { ZTRACE_SITE_(TRACE_KIND_ERROR, 1, text); TraceFatalHandOver(); } while (0)
