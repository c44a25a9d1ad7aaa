// The trace object: stream, thread list, trace-server connection and the
// fatal box. This is the platform seam of tracing, so it calls Windows itself.
#include "trace.h"

#include <afx.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <string>

#include "CrashHooks.h"
#include "InitTables.h"

namespace {

// The server's process has to use the same strings: this side only opens the objects and never
// creates them, so the names must match exactly.
const char kMutexName[] = "TraceServerOpenConnectionMutex";
const char kMappingName[] = "TraceServerMappingName";
const char kReadyEventName[] = "TraceServerConnectDataReadyEvent";
const char kAcceptedEventName[] = "TraceServerConnectDataAcceptedEvent";
const char kCounterWarning[] = "[Performance Counter BUG detected! Using last good PC value]: ";

// Values of ConnectState in the shared mapping. The first four are written by this side; the last
// two are the server's answers that it checks for.
enum {
  kStateOffer = 4, kStateOfferServerHandles = 5, kStateTookServerHandles = 3, kStateRefused = 0,
  kStateServerTook = 1, kStateServerConfirmed = 2
};
const DWORD kHandshakeWaitMs = 5000;
const DWORD kPipeSize = 102400;
const LONG kSemaphoreCounts = 100;
// One semaphore count allows this many bytes. The 100 counts of a new semaphore give 102,400,
// exactly kPipeSize, so change the three together.
const uint32_t kCreditPerSignal = 1024;
const DWORD kCreditWaitMs = 500;
// The server gets this many credit waits in a row before it counts as gone:
// a peer that never grants credit must not hold up every tracing thread.
const int kCreditWaitsBeforeGivingUp = 10;

const size_t kBoxTextMax = 1000;
const char kBoxCaption[] = "Debug message";
const char kBoxTail[] =
    "\n\nTRACE_C message means that fatal error has occured. Application will be crashed by "
    "\"access violation\" exception after clicking OK. Please send us bug report to help us "
    "fix this problem. If you want to copy this message to clipboard, use Ctrl+C key.";
const unsigned kBoxThreadStack = 2000;

// Process-wide values of the trace layer (one set per module).
LONGLONG g_lastGoodCounter = 0;
int g_fatalBoxShown = 0;
TraceCounterFunc g_counter = nullptr;

// Lives in one malloc block with its text directly behind it. The file name is not copied and has
// to outlive the box.
struct FatalBox {
  char* text;
  const char* file;
  int line;
};

uint32_t HandleToWire(HANDLE handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }
// Handles are sign-extended on 64-bit Windows.
HANDLE WireToHandle(uint32_t value) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(static_cast<int32_t>(value)));
}

void CloseIf(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

int WaitSignalled(HANDLE handle, DWORD ms) { return WaitForSingleObject(handle, ms) == WAIT_OBJECT_0; }

// The server names an object of its own process: it must really be a semaphore,
// or our waits would take another kind of object's signal.
int IsSemaphore(HANDLE handle) {
  struct TypeName { USHORT Length, MaximumLength; PWSTR Buffer; };
  typedef LONG(NTAPI * QueryObject)(HANDLE, int, void*, ULONG, ULONG*);
  static QueryObject query = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
  if (!query) return 0;
  union { TypeName name; char bytes[1024]; } info;
  ULONG length = 0;
  const int kObjectTypeInformation = 2;
  if (query(handle, kObjectTypeInformation, &info, sizeof(info), &length) < 0) return 0;
  const wchar_t kName[] = L"Semaphore";
  // Length counts bytes without the terminator: 18 for the nine letters of "Semaphore".
  return info.name.Buffer && info.name.Length == (sizeof(kName) - sizeof(wchar_t)) &&
         memcmp(info.name.Buffer, kName, info.name.Length) == 0;
}

// The closing notice is kept whole; file name and message share what is left of kBoxTextMax, so
// the box text has at most 1000 characters.
std::string BuildBoxText(const char* text, const char* file, int line) {
  std::string head = std::string("TRACE_C message received!\n\nFile: ") + (file ? file : "") +
                     "\nLine: " + std::to_string(line) + "\n\nMessage: ";
  const size_t room = kBoxTextMax - (sizeof(kBoxTail) - 1);
  if (head.size() > room) head.resize(room);  // a very long file name gives way first
  std::string box = head;
  box.append(text, strnlen(text, room - head.size()));
  return box + kBoxTail;
}

unsigned __stdcall TraceCBoxThread(void* parameter) {
  const FatalBox* box = static_cast<const FatalBox*>(parameter);
  std::string text = BuildBoxText(box->text, box->file, box->line);
  PMessageBox(nullptr, text.c_str(), kBoxCaption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return 0;
}

// Emit empties the trace buffer and leaves the lock before the box is shown, so the text has to be
// copied. textLength includes the NUL. Answers null when the heap refuses.
FatalBox* NewFatalBox(const char* text, DWORD textLength, const char* file, int line) {
  FatalBox* box = static_cast<FatalBox*>(malloc(sizeof(FatalBox) + textLength));
  if (!box) return nullptr;
  box->text = reinterpret_cast<char*>(box + 1);
  memcpy(box->text, text, textLength);
  box->file = file;
  box->line = line;
  return box;
}

}  // namespace

// ---- C__StringStreamBuf ----

C__StringStreamBuf::C__StringStreamBuf()
    : m_block(static_cast<char*>(GlobalAlloc(GMEM_FIXED, InitialSize))), m_size(m_block ? InitialSize : 0) {
  Empty();
}

C__StringStreamBuf::~C__StringStreamBuf() {
  if (m_block) GlobalFree(m_block);
}

// Grows by half, or by 32 below 64: 0 gives 32, 64 gives 96. Near the limit the step is halved
// until it fits, and 0 means that no growth is possible. The limit keeps sizes within the int that
// pbump takes.
DWORD C__StringStreamBuf::GrownSize(DWORD size) {
  const uint64_t kLimit = 0x7FFFFFFF;
  uint64_t step = size < 64 ? 32 : size / 2;
  while (step && size + step > kLimit) step /= 2;
  return step ? static_cast<DWORD>(size + step) : 0;
}

C__StringStreamBuf::int_type C__StringStreamBuf::overflow(int_type c) {
  // A call without a character stores nothing, and a value other than eof means success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return 0;
  DWORD size = GrownSize(m_size);
  char* block = size ? static_cast<char*>(GlobalAlloc(GMEM_FIXED, size)) : nullptr;
  if (!block) return traits_type::eof();
  // Has to be read before setp makes the put pointers describe the new block. Up to here a failed
  // allocation has left the old block and its text untouched.
  DWORD used = Length();
  if (used) memcpy(block, m_block, used);
  if (m_block) GlobalFree(m_block);
  m_block = block;
  m_size = size;
  setp(m_block, m_block + m_size);
  pbump(static_cast<int>(used));
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// ---- CTraceThreadList ----

CTraceThreadList::CTraceThreadList()
    : m_entries(static_cast<Entry*>(malloc(Step * sizeof(Entry)))),
      m_capacity(m_entries ? Step : 0), m_count(0), m_nextIndex(0) {
  for (Slot& slot : m_cache) slot = {0, -1};
}

CTraceThreadList::~CTraceThreadList() {
  for (int i = 0; i < m_count; ++i) CloseHandle(m_entries[i].thread);
  free(m_entries);
}

// Binary search in entries kept sorted by thread id. at becomes the entry's place or the place to
// insert: with ids 10, 20, 30, searching 20 gives at = 1 and answers 1, searching 25 gives at = 2
// and answers 0.
int CTraceThreadList::Search(DWORD threadId, int& at) const {
  int low = 0, high = m_count;
  while (low < high) {
    int middle = (low + high) / 2;
    if (m_entries[middle].threadId < threadId) low = middle + 1;
    else high = middle;
  }
  at = low;
  return low < m_count && m_entries[low].threadId == threadId;
}

void CTraceThreadList::RemoveEndedThreads() {
  // Backwards, so that closing a gap moves only entries already visited.
  for (int i = m_count - 1; i >= 0; --i) {
    DWORD code = 0;
    if (GetExitCodeThread(m_entries[i].thread, &code) && code == STILL_ACTIVE) continue;
    CloseHandle(m_entries[i].thread);
    Slot& slot = CacheSlot(m_entries[i].threadId);
    // The slot may hold another thread by now, so only this thread's own entry is cleared; left in
    // place, it would make GetIndex go on answering for the ended thread.
    if (slot.threadId == m_entries[i].threadId) slot = {0, -1};
    memmove(m_entries + i, m_entries + i + 1, (m_count - i - 1) * sizeof(Entry));
    --m_count;
  }
}

int CTraceThreadList::Grow() {
  // Into a variable of its own, since on failure realloc leaves the old block valid.
  Entry* entries = static_cast<Entry*>(realloc(m_entries, (m_capacity + Step) * sizeof(Entry)));
  if (!entries) return 0;
  m_entries = entries;
  m_capacity += Step;
  return 1;
}

// On 1 the list owns the handle and closes it later; on 0 the caller still has to. A known id is
// taken for a new thread and gets a new index, so an index is not handed out again although a
// thread id can be.
int CTraceThreadList::Register(HANDLE thread, DWORD threadId) {
  int at;
  if (Search(threadId, at)) {
    CloseHandle(m_entries[at].thread);
    m_entries[at].thread = thread;
    m_entries[at].index = m_nextIndex;
  } else {
    if (m_count == m_capacity) {
      RemoveEndedThreads();
      if (m_count == m_capacity && !Grow()) return 0;
      // The removal may have shifted the entries, so the place found above no longer holds.
      Search(threadId, at);
    }
    memmove(m_entries + at + 1, m_entries + at, (m_count - at) * sizeof(Entry));
    m_entries[at] = {thread, threadId, m_nextIndex};
    ++m_count;
  }
  CacheSlot(threadId) = {threadId, m_nextIndex};
  ++m_nextIndex;
  return 1;
}

int32_t CTraceThreadList::GetIndex(DWORD threadId) {
  Slot& slot = CacheSlot(threadId);
  // Different ids can share a slot, so the id is compared; a miss falls back to the search and
  // refills the slot.
  if (slot.index != -1 && slot.threadId == threadId) return slot.index;
  int at;
  if (!Search(threadId, at)) return -1;
  slot = {threadId, m_entries[at].index};
  return slot.index;
}

// ---- CTrace ----

CTrace::CTrace()
    : m_pipe(nullptr), m_semaphore(nullptr), m_credit(0), m_frequency(0), m_counterAvailable(0),
      m_file(""), m_line(0), m_out(&m_buffer), m_lastError(0) {
  // Comes first, because RegisterThread and Connect below enter the lock.
  InitializeCriticalSection(&m_lock);
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency)) m_frequency = frequency.QuadPart;
  m_counterAvailable = m_frequency != 0;
  HANDLE self = GetCurrentProcess(), thread;
  // GetCurrentThread gives a pseudo handle that means whichever thread uses it; the list needs a
  // real one to ask later whether this thread has ended.
  if (DuplicateHandle(self, GetCurrentThread(), self, &thread, 0, FALSE, DUPLICATE_SAME_ACCESS) &&
      !RegisterThread(thread, GetCurrentThreadId()))
    CloseHandle(thread);
  Connect(0);
}

CTrace::~CTrace() {
  Disconnect();
  DeleteCriticalSection(&m_lock);
}

// The matching leave is in Emit: whoever calls Enter has to reach Emit, or other threads stay
// locked out.
void CTrace::Enter() { EnterCriticalSection(&m_lock); }
void CTrace::SaveLastError() { m_lastError = GetLastError(); }
void CTrace::RestoreLastError() { SetLastError(m_lastError); }
std::ostream& CTrace::Out() { return m_out; }

CTrace& CTrace::SetPosition(const char* file, int line) {
  m_file = file ? file : "";
  m_line = line;
  return *this;
}

int CTrace::IsConnected() {
  EnterCriticalSection(&m_lock);
  int connected = m_pipe != nullptr;
  LeaveCriticalSection(&m_lock);
  return connected;
}

int CTrace::RegisterThread(HANDLE thread, DWORD threadId) {
  EnterCriticalSection(&m_lock);
  int registered = m_threads.Register(thread, threadId);
  LeaveCriticalSection(&m_lock);
  return registered;
}

double CTrace::ReadMilliseconds(int& counterWentBack) {
  counterWentBack = 0;
  if (!m_counterAvailable) return 0.0;
  LARGE_INTEGER counter;
  counter.QuadPart = 0;
  (g_counter ? g_counter : QueryPerformanceCounter)(&counter);
  LONGLONG value = counter.QuadPart;
  // Time must not run backwards: after 1000, a reading of 990 is replaced by 1001 and reported
  // through counterWentBack, which makes SendRecord put a warning before the text.
  if (g_lastGoodCounter && value < g_lastGoodCounter) {
    value = g_lastGoodCounter + 1;
    counterWentBack = 1;
  }
  g_lastGoodCounter = value;
  return static_cast<double>(value) / static_cast<double>(m_frequency) * 1000.0;
}

// Puts the text's NUL into the buffer and answers the text length with it.
DWORD CTrace::TerminateText() {
  if (m_buffer.sputc('\0') != std::streambuf::traits_type::eof()) return m_buffer.Length();
  // The block cannot grow: the last character gives way to the NUL.
  DWORD length = m_buffer.Length();
  if (length) const_cast<char*>(m_buffer.Data())[length - 1] = '\0';
  return length;
}

// Sends header, file name, optional warning and text in that order. The warning goes without a
// NUL, so it reads as the start of the text. File "a.cpp" and text "hi" give lengths 6 and 3, and
// DataLength 9.
int CTrace::SendRecord(const TraceRecordHeader& header, int counterWentBack, DWORD textLength) {
  const DWORD warningLength = counterWentBack ? sizeof(kCounterWarning) - 1 : 0;
  const char* text = textLength ? m_buffer.Data() : "";
  if (!textLength) textLength = 1;
  TraceRecordHeader record = header;
  record.FileLength = static_cast<uint32_t>(strlen(m_file) + 1);
  record.Line = m_line;
  record.DataLength = record.FileLength + warningLength + textLength;
  return WritePipe(&record, sizeof(record)) && WritePipe(m_file, record.FileLength) &&
         (!warningLength || WritePipe(kCounterWarning, warningLength)) && WritePipe(text, textLength);
}

static TraceRecordHook g_recordHook = nullptr;

TraceRecordHook SetTraceRecordHook(TraceRecordHook hook) {
  TraceRecordHook previous = g_recordHook;
  g_recordHook = hook;
  return previous;
}

// Ends the record that was streamed into Out(). Call it with the lock held; it leaves the lock
// itself. A fatal record then keeps its thread here: the one that gets the box until the box is
// closed, others that come meanwhile for good.
CTrace& CTrace::Emit(int kind, int fatal) {
  m_out.flush();
  TraceRecordHeader header = {};
  GetLocalTime(&header.LocalTime);
  int counterWentBack;
  header.Milliseconds = ReadMilliseconds(counterWentBack);
  DWORD textLength = TerminateText();
  // Runs under the lock, with or without a server. Later records overwrite the text, so a hook
  // must copy what it wants to keep.
  if (g_recordHook) g_recordHook(kind, m_file, m_line, textLength ? m_buffer.Data() : "");
  if (m_pipe) {
    header.RecordType = static_cast<uint32_t>(kind);
    header.ThreadId = GetCurrentThreadId();
    header.ThreadIndex = m_threads.GetIndex(header.ThreadId);
    if (!SendRecord(header, counterWentBack, textLength)) DropConnection();
  }
  FatalBox* box = nullptr;
  int park = 0;
  if (fatal && !g_fatalBoxShown) {
    box = NewFatalBox(textLength ? m_buffer.Data() : "", textLength ? textLength : 1, m_file, m_line);
    g_fatalBoxShown = box != nullptr;
  } else if (fatal) {
    park = 1;
  }
  m_buffer.Empty();
  // A buffer that could not grow leaves the stream in a failed state, which would swallow later
  // output.
  m_out.clear();
  LeaveCriticalSection(&m_lock);

  if (box) {
    // Its own thread, so other threads keep tracing while the box is up.
    HANDLE thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, kBoxThreadStack, TraceCBoxThread, box, 0, nullptr));
    if (thread) {
      WaitForSingleObject(thread, INFINITE);
      CloseHandle(thread);
    }
    EnterCriticalSection(&m_lock);
    g_fatalBoxShown = 0;
    LeaveCriticalSection(&m_lock);
    free(box);
  }
  // The thread that shows the box hands the process over; this one waits for it.
  while (park) Sleep(1000);
  return *this;
}

// Pays for each byte with credit taken from the semaphore. Starting at credit 0, 3000 bytes go as
// 1024, 1024 and 952 after three signals, leaving 72 for the next call. On 0 part of the data may
// be out already, so the callers drop the connection.
int CTrace::WritePipe(const void* data, DWORD count) {
  const char* bytes = static_cast<const char*>(data);
  int waitsWithoutCredit = 0;
  while (count) {
    if (m_credit == 0) {
      if (WaitSignalled(m_semaphore, kCreditWaitMs)) {
        m_credit += kCreditPerSignal;
        waitsWithoutCredit = 0;
        continue;
      }
      // No credit: a write of nothing tells whether the server is still there.
      DWORD none;
      if (!WriteFile(m_pipe, bytes, 0, &none, nullptr)) return 0;
      // Ten waits of 500 ms, about five seconds; a signal starts the count anew.
      if (++waitsWithoutCredit >= kCreditWaitsBeforeGivingUp) return 0;
      continue;
    }
    // A record larger than the credit goes in pieces, so a large text cannot
    // wait for more credit than the server can grant before it reads.
    DWORD piece = count < m_credit ? count : m_credit;
    DWORD written = 0;
    if (!WriteFile(m_pipe, bytes, piece, &written, nullptr) || written != piece) return 0;
    m_credit -= piece;
    bytes += piece;
    count -= piece;
  }
  return 1;
}

void CTrace::DropConnection() {
  CloseIf(m_pipe);
  CloseIf(m_semaphore);
  m_credit = 0;
}

void CTrace::SendNameRecord(const char* name, uint32_t type) {
  if (!m_pipe) return;
  if (!name) name = "";
  // The zeros stand for no file name, line or time; the name itself is the data, so "main" gives
  // DataLength 5.
  TraceRecordHeader header = {};
  header.RecordType = type;
  header.ThreadId = GetCurrentThreadId();
  header.ThreadIndex = m_threads.GetIndex(header.ThreadId);
  header.DataLength = static_cast<uint32_t>(strlen(name) + 1);
  if (!WritePipe(&header, sizeof(header)) || !WritePipe(name, header.DataLength)) DropConnection();
}

void CTrace::SetProcessName(const char* name) {
  EnterCriticalSection(&m_lock);
  // Tracing must not disturb the error code that the calling code may still want to read.
  DWORD lastError = GetLastError();
  SendNameRecord(name, TRACE_RECORD_PROCESS_NAME);
  SetLastError(lastError);
  LeaveCriticalSection(&m_lock);
}

void CTrace::SetThreadName(const char* name) {
  EnterCriticalSection(&m_lock);
  DWORD lastError = GetLastError();
  if (m_threads.GetIndex(GetCurrentThreadId()) != -1) SendNameRecord(name, TRACE_RECORD_THREAD_NAME);
  SetLastError(lastError);
  LeaveCriticalSection(&m_lock);
}

// Keeps the lock through the whole handshake, so other tracing threads wait meanwhile. The records
// traced here enter it again, which a critical section allows to its owner.
int CTrace::Connect(int askedByUser) {
  EnterCriticalSection(&m_lock);
  DWORD lastError = GetLastError();
  int connected = 1;
  if (m_pipe) {
    ZTRACE_ON_(*this, TRACE_KIND_INFO, 0, "Connect request received when already connected to Trace Server.");
  } else {
    connected = OpenConnection();
    if (connected) ZTRACE_ON_(*this, TRACE_KIND_INFO, 0, "Connected" << (askedByUser ? " on user's request." : "."));
  }
  SetLastError(lastError);
  LeaveCriticalSection(&m_lock);
  return connected;
}

int CTrace::OpenConnection() {
  // Lets clients in one at a time, since they share a single mapping.
  HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, kMutexName);
  if (!mutex) return 0;  // no trace server runs
  int owned = 0;
  DWORD wait = WaitForSingleObject(mutex, kHandshakeWaitMs);
  if (wait == WAIT_ABANDONED) {
    // We own it already; the second wait adds a count that is released below.
    owned = 1;
    wait = WaitForSingleObject(mutex, kHandshakeWaitMs);
  }
  // owned counts the releases due: 1 normally, 2 after an abandoned mutex, 0 after a timeout.
  if (wait == WAIT_OBJECT_0) ++owned;
  int connected = wait == WAIT_OBJECT_0 ? ConnectHoldingMutex() : 0;
  while (owned--) ReleaseMutex(mutex);
  CloseHandle(mutex);
  return connected;
}

int CTrace::ConnectHoldingMutex() {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, kMappingName);
  if (!mapping) return 0;
  void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(TraceServerMapping));
  int connected = 0;
  if (view) {
    connected = Handshake(static_cast<volatile TraceServerMapping*>(view));
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return connected;
}

// Creates a pipe and a semaphore here and offers them through the mapping; if the server does not
// take them, OfferServerHandles swaps in the server's own. The results go to m_pipe and
// m_semaphore, which are null when neither way works.
int CTrace::Handshake(volatile TraceServerMapping* view) {
  m_credit = 0;
  HANDLE semaphore = CreateSemaphoreA(nullptr, kSemaphoreCounts, kSemaphoreCounts, nullptr);
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!semaphore || !CreatePipe(&readEnd, &writeEnd, nullptr, kPipeSize)) {
    CloseIf(semaphore);
    return 0;
  }
  view->ConnectState = kStateOffer;
  view->ProcessId = GetCurrentProcessId();
  view->PipeHandle = HandleToWire(readEnd);
  view->SemaphoreHandle = HandleToWire(semaphore);
  HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, kReadyEventName);
  HANDLE accepted = OpenEventA(SYNCHRONIZE, FALSE, kAcceptedEventName);
  int connected = 0;
  // The fields above have to be complete before this signal, as the server reads them after it.
  if (ready && accepted && SetEvent(ready) && WaitSignalled(accepted, kHandshakeWaitMs)) {
    connected = view->ConnectState == kStateServerTook ||
                OfferServerHandles(view, ready, accepted, writeEnd, semaphore);
  }
  CloseIf(ready);
  CloseIf(accepted);
  if (!connected) {
    CloseIf(writeEnd);
    CloseIf(semaphore);
  }
  // Closed on success too: while this process held a read end, writes would not fail once the
  // server is gone.
  CloseIf(readEnd);
  m_pipe = writeEnd;
  m_semaphore = semaphore;
  if (connected) {
    // A write must never wait on a full pipe: a peer that grants credit but
    // does not read would hold up every tracing thread. A short write drops it.
    DWORD mode = PIPE_NOWAIT;
    SetNamedPipeHandleState(m_pipe, &mode, nullptr, nullptr);
  }
  return connected;
}

// The server could not take our handles: it offers handles of its own process.
int CTrace::OfferServerHandles(volatile TraceServerMapping* view, HANDLE ready, HANDLE accepted,
                               HANDLE& writeEnd, HANDLE& semaphore) {
  view->ConnectState = kStateOfferServerHandles;
  if (!SetEvent(ready) || !WaitSignalled(accepted, kHandshakeWaitMs)) return 0;
  if (view->ConnectState != kStateServerTook) return 0;
  // Copied once out of shared memory, so the values checked are the values used even if the
  // mapping changes meanwhile.
  TraceServerMapping answer;
  answer.ProcessId = view->ProcessId;
  answer.PipeHandle = view->PipeHandle;
  answer.SemaphoreHandle = view->SemaphoreHandle;
  HANDLE pipe = nullptr, serverSemaphore = nullptr;
  int took = TakeServerHandles(answer, pipe, serverSemaphore);
  view->ConnectState = took ? kStateTookServerHandles : kStateRefused;
  view->ProcessId = GetCurrentProcessId();
  if (SetEvent(ready) && WaitSignalled(accepted, kHandshakeWaitMs) && took &&
      view->ConnectState == kStateServerConfirmed) {
    // writeEnd and semaphore are references to Handshake's variables, so the new handles replace
    // its own pair and are stored there.
    CloseHandle(writeEnd);
    CloseHandle(semaphore);
    writeEnd = pipe;
    semaphore = serverSemaphore;
    return 1;
  }
  CloseIf(pipe);
  CloseIf(serverSemaphore);
  return 0;
}

// Anyone can answer under the server's names: take only a pipe and a
// semaphore of another process.
int CTrace::TakeServerHandles(const TraceServerMapping& answer, HANDLE& pipe, HANDLE& semaphore) {
  if (answer.ProcessId == 0 || answer.ProcessId == GetCurrentProcessId()) return 0;
  HANDLE server = OpenProcess(PROCESS_DUP_HANDLE, FALSE, answer.ProcessId);
  if (!server) return 0;
  HANDLE self = GetCurrentProcess();
  if (!DuplicateHandle(server, WireToHandle(answer.PipeHandle), self, &pipe, FILE_GENERIC_WRITE, FALSE, 0))
    pipe = nullptr;
  if (!DuplicateHandle(server, WireToHandle(answer.SemaphoreHandle), self, &semaphore, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    semaphore = nullptr;
  CloseHandle(server);
  if (pipe && semaphore && GetFileType(pipe) == FILE_TYPE_PIPE && IsSemaphore(semaphore)) return 1;
  CloseIf(pipe);
  CloseIf(semaphore);
  return 0;
}

void CTrace::Disconnect() {
  EnterCriticalSection(&m_lock);
  DWORD lastError = GetLastError();
  if (m_pipe) {
    ZTRACE_ON_(*this, TRACE_KIND_INFO, 0, "Disconnected.");
    DropConnection();
  }
  SetLastError(lastError);
  LeaveCriticalSection(&m_lock);
}

// ---- module-wide ----

CTrace& GetTrace() {
  // Built on the first call. Code that the constructor runs must not come back here, because
  // entering a static's initialisation again is undefined; Connect traces on *this instead.
  static CTrace trace;
  return trace;
}

namespace {
// The trace object comes first of all, so every later constructor can trace;
// as a function's static it is also destroyed last.
void ConstructTrace() { GetTrace(); }
}  // namespace
ZELMORA_INIT(trace, ConstructTrace);

// Raised, not called: in the catalogue library the host's filter takes the
// crash, with the host's monitor block and call stacks.
void TraceFatalHandOver() {
  RaiseException(ZELMORA_INTERNAL_EXCEPTION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  TerminateProcess(GetCurrentProcess(), 1);  // no filter took it
  for (;;) Sleep(1000);
}

// Creates the thread suspended so that it is in the list before it can trace, then lets it run
// unless the caller asked for a suspended one. The list gets a duplicate handle; the returned one
// belongs to the caller. A failed registration does not stop the thread.
uintptr_t BeginTracedThread(void* security, unsigned stackSize, unsigned(__stdcall* start)(void*),
                            void* argument, unsigned creationFlags, unsigned* threadId) {
  unsigned id = 0;
  uintptr_t thread = _beginthreadex(security, stackSize, start, argument, creationFlags | CREATE_SUSPENDED, &id);
  if (!thread) return 0;
  HANDLE self = GetCurrentProcess(), duplicate;
  if (DuplicateHandle(self, reinterpret_cast<HANDLE>(thread), self, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS) &&
      !GetTrace().RegisterThread(duplicate, id))
    CloseHandle(duplicate);
  if (!(creationFlags & CREATE_SUSPENDED)) ResumeThread(reinterpret_cast<HANDLE>(thread));
  // Written when the thread may already be running, so the thread itself must not rely on it.
  if (threadId) *threadId = id;
  return thread;
}

// Readings of different counters do not compare, so the last good value is forgotten. Results are
// still divided by the system counter's frequency, so a replacement has to tick at that rate.
TraceCounterFunc SetTraceCounter(TraceCounterFunc counter) {
  TraceCounterFunc previous = g_counter;
  g_counter = counter;
  g_lastGoodCounter = 0;
  return previous;
}

std::ostream& operator<<(std::ostream& out, const CString& text) {
  // Without the cast this operator would call itself.
  return out << static_cast<const char*>(text);
}
