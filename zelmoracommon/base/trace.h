// The module's trace object and the trace sites TRACE_I, TRACE_E, TRACE_C.
//
//   TRACE_E("Attempt to delete item out of array range. index = " << index << ", count = " << Count);
//
// A site takes the trace lock, keeps the thread's last-error value, writes its
// text, emits the record and gives the last-error value back. TRACE_C then
// hands the process to the crash path and does not return.
//
// When a trace server runs while the trace object is built, every record goes
// to it over an anonymous pipe; otherwise records are dropped.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <ostream>
#include <streambuf>

class CString;

enum TraceKind { TRACE_KIND_INFO = 0, TRACE_KIND_ERROR = 1 };
enum TraceRecordType {
  TRACE_RECORD_INFO = 0, TRACE_RECORD_ERROR = 1,
  TRACE_RECORD_PROCESS_NAME = 2, TRACE_RECORD_THREAD_NAME = 3
};

// One record as it goes down the pipe: this header, then DataLength bytes.
#pragma pack(push, 1)
struct TraceRecordHeader {
  uint32_t RecordType;
  uint32_t ThreadId;
  int32_t ThreadIndex;      // -1: the thread is not in the thread list
  SYSTEMTIME LocalTime;     // zero in name records
  uint32_t DataLength;
  uint32_t FileLength;      // file name with its NUL; 0 in name records
  int32_t Line;
  double Milliseconds;      // counter / frequency * 1000
};
#pragma pack(pop)
static_assert(sizeof(TraceRecordHeader) == 48, "trace record header is 48 bytes");
static_assert(offsetof(TraceRecordHeader, LocalTime) == 12, "LocalTime at 12");
static_assert(offsetof(TraceRecordHeader, DataLength) == 28, "DataLength at 28");
static_assert(offsetof(TraceRecordHeader, Line) == 36, "Line at 36");
static_assert(offsetof(TraceRecordHeader, Milliseconds) == 40, "Milliseconds at 40");

// The 16-byte view of "TraceServerMappingName" through which the handshake runs.
// Handles are 32-bit there on every build (kernel handles fit in 32 bits).
struct TraceServerMapping {
  uint32_t ConnectState;
  uint32_t ProcessId;
  uint32_t PipeHandle;
  uint32_t SemaphoreHandle;
};
static_assert(sizeof(TraceServerMapping) == 16, "trace-server mapping is 16 bytes");

// Output-only stream buffer over one fixed GlobalAlloc block, reused by every
// trace of the module.
class C__StringStreamBuf : public std::streambuf {
public:
  enum { InitialSize = 100 };
  C__StringStreamBuf();
  ~C__StringStreamBuf() override;
  const char* Data() const { return pbase(); }
  DWORD Length() const { return static_cast<DWORD>(pptr() - pbase()); }
  DWORD Size() const { return m_size; }
  void Empty() { setp(m_block, m_block + m_size); }
  // Size after one growth step from `size`; 0 when the block cannot grow.
  static DWORD GrownSize(DWORD size);
protected:
  int_type overflow(int_type c) override;
private:
  C__StringStreamBuf(const C__StringStreamBuf&) = delete;
  C__StringStreamBuf& operator=(const C__StringStreamBuf&) = delete;
  char* m_block;
  DWORD m_size;
};

// The traced threads of the module, sorted by thread id, with a 16-slot cache.
class CTraceThreadList {
public:
  enum { Step = 16, CacheSlots = 16 };
  CTraceThreadList();
  ~CTraceThreadList();
  // Answers 1 when found; `at` is the entry or the place where it belongs.
  int Search(DWORD threadId, int& at) const;
  // Takes over `thread` (a duplicate); 0 when the list cannot grow.
  int Register(HANDLE thread, DWORD threadId);
  int32_t GetIndex(DWORD threadId);
  int Count() const { return m_count; }
  int Capacity() const { return m_capacity; }
private:
  struct Entry { HANDLE thread; DWORD threadId; int32_t index; };
  struct Slot { DWORD threadId; int32_t index; };
  CTraceThreadList(const CTraceThreadList&) = delete;
  CTraceThreadList& operator=(const CTraceThreadList&) = delete;
  Slot& CacheSlot(DWORD threadId) { return m_cache[threadId & (CacheSlots - 1)]; }
  void RemoveEndedThreads();
  int Grow();
  Entry* m_entries;
  int m_capacity;
  int m_count;
  int32_t m_nextIndex;
  Slot m_cache[CacheSlots];
};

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
  int IsConnected();
  // Takes over `thread` (a duplicate) under the trace lock; 0 on failure.
  int RegisterThread(HANDLE thread, DWORD threadId);

private:
  CTrace(const CTrace&) = delete;
  CTrace& operator=(const CTrace&) = delete;
  int OpenConnection();
  int ConnectHoldingMutex();
  int Handshake(volatile TraceServerMapping* view);
  int OfferServerHandles(volatile TraceServerMapping* view, HANDLE ready, HANDLE accepted,
                         HANDLE& writeEnd, HANDLE& semaphore);
  int TakeServerHandles(const TraceServerMapping& answer, HANDLE& pipe, HANDLE& semaphore);
  void DropConnection();
  double ReadMilliseconds(int& counterWentBack);
  DWORD TerminateText();
  int SendRecord(const TraceRecordHeader& header, int counterWentBack, DWORD textLength);
  void SendNameRecord(const char* name, uint32_t type);
  int WritePipe(const void* data, DWORD count);

  CRITICAL_SECTION m_lock;
  CTraceThreadList m_threads;
  HANDLE m_pipe;
  HANDLE m_semaphore;
  uint32_t m_credit;
  LONGLONG m_frequency;
  int m_counterAvailable;
  const char* m_file;
  int m_line;
  C__StringStreamBuf m_buffer;
  std::ostream m_out;
  DWORD m_lastError;
};

// The module's one trace object.
CTrace& GetTrace();

// Hands the process to the crash path after a fatal trace; never returns.
[[noreturn]] void TraceFatalHandOver();

// The in-house thread start: as _beginthreadex, and the new thread gets an
// index in the trace records.
uintptr_t BeginTracedThread(void* security, unsigned stackSize,
                            unsigned(__stdcall* start)(void*), void* argument,
                            unsigned creationFlags, unsigned* threadId);

// Test seam: the performance counter read by every trace (null: the system's).
// Installing one starts the counter history afresh; call it while no other
// thread traces.
typedef BOOL(WINAPI* TraceCounterFunc)(LARGE_INTEGER* value);
TraceCounterFunc SetTraceCounter(TraceCounterFunc counter);

// Test seam: receives every finished record (kind, source file, line, text)
// while the trace lock is held. Answers the previous hook.
typedef void (*TraceRecordHook)(int kind, const char* file, int line, const char* text);
TraceRecordHook SetTraceRecordHook(TraceRecordHook hook);

std::ostream& operator<<(std::ostream& out, const CString& text);

#define ZTRACE_ON_(traceObject, kind, fatal, text)           \
  do {                                                        \
    CTrace& trace_ = (traceObject);                           \
    trace_.Enter();                                           \
    trace_.SaveLastError();                                   \
    trace_.Out() << text;                                     \
    trace_.SetPosition(__FILE__, __LINE__).Emit(kind, fatal); \
    trace_.RestoreLastError();                                \
  } while (0)

#define ZTRACE_SITE_(kind, fatal, text) ZTRACE_ON_(GetTrace(), kind, fatal, text)

#define TRACE_I(text) ZTRACE_SITE_(TRACE_KIND_INFO, 0, text)
#define TRACE_E(text) ZTRACE_SITE_(TRACE_KIND_ERROR, 0, text)
#define TRACE_C(text) \
  do { ZTRACE_SITE_(TRACE_KIND_ERROR, 1, text); TraceFatalHandOver(); } while (0)
