// The crash path is a platform seam: threads, events, process end and the
// redirection of the system's filter entry.
#include "CrashHandler.h"

#include <errno.h>
#include <malloc.h>
#include <stdio.h>
#include <string.h>

#include <exception>
#include <new>

#include <afxwin.h>

#include "AppIdentity.h"
#include "BugReport.h"
#include "CallStack.h"
#include "InitTables.h"
#include "MonitorBlock.h"
#include "SehGuard.h"
#include "trace.h"

namespace {

const unsigned kBugReportThreadStack = 7000;
const DWORD kHeapWaitMs = 2000;
const DWORD kReportWaitMs = 6000;
const DWORD kQuitWaitMs = 1000;

// Who writes a crash's report: the first to claim it.
enum ReportWriter : LONG { kNoWriter, kReportThreadWrites, kCrashedThreadWrites };

// What the crashing thread hands to the bug-report thread.
struct BugReportHandOver {
  HANDLE quit;
  HANDLE exception;
  HANDLE started;  // the bug-report thread got at the heaps and writes
  HANDLE done;
  volatile LONG writer;
  EXCEPTION_POINTERS* pointers;
  volatile int written;
  volatile int result;
  DWORD faultingThreadId;
  char* fileName;
};

BugReportHandOver handOver = {};
HANDLE bugReportThread = nullptr;
unsigned bugReportThreadId = 0;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
int writeItMyself = 1;
volatile LONG lineCount = 0;
char reportFileName[MAX_PATH] = "";

LPTOP_LEVEL_EXCEPTION_FILTER WINAPI DummySetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER) { return nullptr; }

AfxWndProcExceptionHandler previousWndProcHandler = nullptr;
char cppExceptionText[300] = "";

// Raised as the structured exception a C++ throw is on Windows.
[[noreturn]] void RaiseCppException() {
  const DWORD kCppException = 0xE06D7363;
  RaiseException(kCppException, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  TerminateProcess(GetCurrentProcess(), 1);  // no filter took it
  for (;;) Sleep(1000);
}

// An uncaught C++ exception ends in std::terminate, which never reaches the
// filter.
[[noreturn]] void RaiseUncaughtCppException() {
  DescribeCurrentCppException("Uncaught");
  RaiseCppException();
}

// Returns once no other thread holds the heaps the report's calls allocate
// from (the system's for the system's calls, the run time's). A crash inside
// a heap call leaves its heap locked by the crashed thread for good.
void WaitForFreeHeaps() {
  HANDLE heaps[2] = {GetProcessHeap(), reinterpret_cast<HANDLE>(_get_heap_handle())};
  for (HANDLE heap : heaps) {
    if (!heap || !HeapLock(heap)) continue;
    HeapUnlock(heap);
  }
}

// A bug-report thread that has not claimed the report in time waits on a heap
// lock, most likely the crashed thread's own: the crashed thread then claims
// the report and writes it. That thread holds no other lock while it waits,
// and once the claim is lost it writes nothing.
int CrashedThreadClaimsReport(BugReportHandOver& record) {
  if (WaitForSingleObject(record.started, kHeapWaitMs) == WAIT_OBJECT_0) return 0;
  return InterlockedCompareExchange(&record.writer, kCrashedThreadWrites, kNoWriter) == kNoWriter;
}

void CloseIf(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

#ifdef _WIN64
// A 5-byte jump reaches only 2 GB: on x64 it goes to an absolute jump placed
// in free memory near the system's entry.
void* NearTrampoline(void* entry, void* destination) {
  static void* trampoline = nullptr;
  if (trampoline) return trampoline;
  const uintptr_t kGranularity = 0x10000, kReach = 0x70000000;
  const uintptr_t origin = reinterpret_cast<uintptr_t>(entry) & ~(kGranularity - 1);
  for (uintptr_t distance = kGranularity; distance < kReach && !trampoline; distance += kGranularity) {
    for (uintptr_t candidate : {origin - distance, origin + distance}) {
      MEMORY_BASIC_INFORMATION info;
      if (!VirtualQuery(reinterpret_cast<void*>(candidate), &info, sizeof(info)) || info.State != MEM_FREE) continue;
      void* block = VirtualAlloc(reinterpret_cast<void*>(candidate), 4096, MEM_RESERVE | MEM_COMMIT,
                                 PAGE_EXECUTE_READWRITE);
      if (!block) continue;
      unsigned char* code = static_cast<unsigned char*>(block);
      const unsigned char jumpIndirect[6] = {0xFF, 0x25, 0, 0, 0, 0};  // jmp [rip+0]
      memcpy(code, jumpIndirect, sizeof(jumpIndirect));
      memcpy(code + sizeof(jumpIndirect), &destination, sizeof(destination));
      trampoline = block;
      break;
    }
  }
  return trampoline;
}
#endif

int JumpDistance(void* from, void* to, int32_t* distance) {
  const long long difference = reinterpret_cast<intptr_t>(to) - (reinterpret_cast<intptr_t>(from) + 5);
  *distance = static_cast<int32_t>(difference);
  return difference == *distance;
}

}  // namespace

// ---------------------------------------------------------------------------

int PreventSetUnhandledExceptionFilterAux() {
  HMODULE kernel = LoadLibraryA("kernel32.dll");
  if (!kernel) return 0;
  void* entry = reinterpret_cast<void*>(GetProcAddress(kernel, "SetUnhandledExceptionFilter"));
  FreeLibrary(kernel);  // kernel32 stays loaded in every process
  if (!entry) return 0;
  void* dummy = reinterpret_cast<void*>(DummySetUnhandledExceptionFilter);
  int32_t distance;
  if (!JumpDistance(entry, dummy, &distance)) {
#ifdef _WIN64
    dummy = NearTrampoline(entry, dummy);
    if (!dummy || !JumpDistance(entry, dummy, &distance)) return 0;
#else
    return 0;
#endif
  }
  unsigned char jump[5] = {0xE9};
  memcpy(jump + 1, &distance, sizeof(distance));
  DWORD oldProtection = 0;
  const BOOL changed = VirtualProtect(entry, sizeof(jump), PAGE_EXECUTE_READWRITE, &oldProtection);
  SIZE_T written = 0;
  const BOOL result = WriteProcessMemory(GetCurrentProcess(), entry, jump, sizeof(jump), &written);
  if (changed) VirtualProtect(entry, sizeof(jump), oldProtection, &oldProtection);
  FlushInstructionCache(GetCurrentProcess(), entry, sizeof(jump));
  return result;
}

int PreventSetUnhandledExceptionFilter() {
  if (Guarded([] { PreventSetUnhandledExceptionFilterAux(); })) return 1;
  TRACE_E("PreventSetUnhandledExceptionFilterAux failed!");
  return 0;
}

void StartBugReportMachinery() {
  handOver = BugReportHandOver();
  handOver.quit = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  handOver.exception = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  handOver.started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  handOver.done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!handOver.quit || !handOver.exception || !handOver.started || !handOver.done) {
    TRACE_E("Error during creating events.");
  } else {
    bugReportThread = reinterpret_cast<HANDLE>(
        BeginTracedThread(nullptr, kBugReportThreadStack, ThreadBugReportF, &handOver, 0, &bugReportThreadId));
    if (bugReportThread) SetThreadPriority(bugReportThread, THREAD_PRIORITY_ABOVE_NORMAL);
    else TRACE_E("_beginthreadex failed!");
  }
  if (!bugReportThread) TRACE_E("Unable to start BugReport thread. Error: " << strerror(errno));
  previousFilter = SetUnhandledExceptionFilter(TopLevelExceptionFilter);
  PreventSetUnhandledExceptionFilter();
  std::set_terminate(RaiseUncaughtCppException);
  previousWndProcHandler = AfxSetWndProcExceptionHandler(RaiseWndProcException);
}

void StopBugReportMachinery() {
  AfxSetWndProcExceptionHandler(previousWndProcHandler);
  SetUnhandledExceptionFilter(previousFilter);  // no effect once the entry is redirected
  if (bugReportThread) {
    SetEvent(handOver.quit);
    WaitForSingleObject(bugReportThread, kQuitWaitMs);
    CloseIf(bugReportThread);
  }
  CloseIf(handOver.quit);
  CloseIf(handOver.exception);
  CloseIf(handOver.started);
  CloseIf(handOver.done);
}

const char* GetCppExceptionText() { return cppExceptionText; }

void DescribeCurrentCppException(const char* where) {
  const char* what = "unknown exception";
  bool outOfMemory = false;
  try {
    if (std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    return;  // nothing is being handled
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (outOfMemory)
    _snprintf(cppExceptionText, sizeof(cppExceptionText) - 1, "  %s: out of memory (a new failed)", where);
  else
    _snprintf(cppExceptionText, sizeof(cppExceptionText) - 1, "  %s: %s", where, what);
  cppExceptionText[sizeof(cppExceptionText) - 1] = 0;
}

void RaiseWndProcException(const char*) {
  DescribeCurrentCppException("In a window procedure");
  RaiseCppException();
}

unsigned __stdcall ThreadBugReportF(void* argument) {
  BugReportHandOver* record = static_cast<BugReportHandOver*>(argument);
  CCallStack stack(1);
  {
    CALL_STACK_MESSAGE("ThreadBugReportF()");
    SetThreadName("ThreadBugReport");
    for (;;) {
      HANDLE events[2] = {record->quit, record->exception};  // quit wins when both are set
      const DWORD signalled = WaitForMultipleObjects(2, events, FALSE, INFINITE);
      if (signalled == WAIT_OBJECT_0) break;
      if (signalled == WAIT_OBJECT_0 + 1) {
        ResetEvent(record->exception);
        WaitForFreeHeaps();
        if (InterlockedCompareExchange(&record->writer, kReportThreadWrites, kNoWriter) != kNoWriter) continue;
        SetEvent(record->started);
        const int result = CCallStack::CreateBugReportFile(record->pointers, record->faultingThreadId, record->fileName);
        record->written = 1;
        record->result = result;
        SetEvent(record->done);
      } else {
        TRACE_E("Wrong event!");
        Sleep(50);
      }
    }
  }
  return 0;
}

LONG WINAPI TopLevelExceptionFilter(EXCEPTION_POINTERS* exception) {
  // Before anything else touches the FPU: the report prints this state.
  asm volatile("fnstenv %0" : "=m"(SavedFpuEnvironment()));
  asm volatile("fnclex");
  return HandleUnhandledException(exception);
}

LONG HandleUnhandledException(EXCEPTION_POINTERS* exception) {
  NotifyMonitorOfCrash(exception, reportFileName);
  MarkTickCount();
  const DWORD threadId = GetCurrentThreadId();
  char text[200];
  _snprintf(text, sizeof(text), "Exception 0x%X in address %p, thread ID = %u",
            static_cast<unsigned>(exception->ExceptionRecord->ExceptionCode),
            exception->ExceptionRecord->ExceptionAddress, static_cast<unsigned>(threadId));
  text[sizeof(text) - 1] = 0;
  TRACE_I(text);
  // A second crashing thread waits here until the first one ends the process.
  while (SetReportInProgress()) Sleep(1000);
  handOver.pointers = exception;
  handOver.written = 0;
  handOver.faultingThreadId = threadId;
  handOver.fileName = reportFileName;
  handOver.writer = kNoWriter;
  if (bugReportThread) {
    ResetEvent(handOver.started);
    ResetEvent(handOver.done);
    SetEvent(handOver.exception);
    if (CrashedThreadClaimsReport(handOver)) {
      // Left running: were the heap free after all, a suspended bug-report
      // thread might hold its lock for good.
      writeItMyself = 1;
    } else {
      const DWORD wait = WaitForSingleObject(handOver.done, kReportWaitMs);
      writeItMyself = wait != WAIT_OBJECT_0 || handOver.result == 0;
      if (writeItMyself) SuspendThread(bugReportThread);
    }
  }
  // A fault here (a damaged heap) must still end the process.
  if (writeItMyself) Guarded([&] { CCallStack::CreateBugReportFile(exception, threadId, reportFileName); });
  TerminateProcess(GetCurrentProcess(), 1);
  return EXCEPTION_CONTINUE_SEARCH;
}

int CCallStack::CreateBugReportFile(EXCEPTION_POINTERS* exception, DWORD faultingThreadId, const char* fileName) {
  HANDLE file = fileName ? CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)
                         : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) return 1;
  CCallStack* own = GetCurrentCallStack();
  const int wasExempt = own ? own->IsExempt() : 0;
  const int finished = Guarded([&] {
    WriteBugReportLine(file, "Dokument o chybe v programu ZELMORA", 0);
    WriteBugReportLine(file, "", 0);
    // The writer reads the other stacks; it must not stop at its own frames.
    if (own) own->SetExempt(1);
    WriteBugReport(exception, faultingThreadId, WriteBugReportLine, file);
  });
  if (own) own->SetExempt(wasExempt);
  if (!finished) WriteBugReportLine(file, "(exception in CCallStack::CreateBugReportFile)", 0);
  CloseHandle(file);
  return finished;
}

void WriteBugReportLine(void* file, const char* text, int indent) {
  DWORD written;
  if (indent) WriteFile(file, "  ", 2, &written, nullptr);
  WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
  WriteFile(file, "\r\n", 2, &written, nullptr);
  if (InterlockedIncrement(&lineCount) % 5 == 0) FlushFileBuffers(file);
}

void __cdecl InvalidParameterHandler(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t) {
  SetCrtipErrorText(
      "  Kontrola v CRT zachytila chybné parametry ve volání funkce.\n"
      "  Pokud problém nenajdete na základě call stacku, navoďte\n"
      "  chybu v Debug verzi, která zobrazí podrobné informace k chybě.");
  RaiseException(ZELMORA_INTERNAL_EXCEPTION, 0, 0, nullptr);
}

namespace {
// The base's hooks, filled before any call stack exists.
void InstallCrashHooks() {
  ZelmoraCrashHooks hooks = {};
  hooks.startMachinery = StartBugReportMachinery;
  hooks.stopMachinery = StopBugReportMachinery;
  hooks.programNameChanged = SetMonitorProgramName;
  hooks.documentPathChanged = SetMonitorDocumentPath;
  SetZelmoraCrashHooks(hooks);
}
}  // namespace
ZELMORA_INIT(trace, InstallCrashHooks);

extern "C" const int ZelmoraCrashPathLinked = 1;
