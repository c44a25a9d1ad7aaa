// A crash in a child process: the hand-shake with a monitor played by a
// thread of the child, the text report beside the monitor's files, and the
// end of the process with exit code 1.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <malloc.h>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppIdentity.h"
#include "CallStack.h"
#include "CrashHandler.h"
#include "HlidanShared.h"
#include "MonitorBlock.h"
#include "testsupport.h"
#include "trace.h"

namespace {

const char kChildVariable[] = "CRASH_CHILD";

std::string ReportFolder() {
  char local[MAX_PATH], folder[260];
  SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local);
  BuildReportFolder(local, folder);
  return folder;
}

HANDLE FromWire(uint32_t wire) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(static_cast<int32_t>(wire))); }

// ---- the child ----

std::string g_baseName;
HANDLE g_monitorReady = nullptr;

// Hexadecimal digits without the run time's formatting, which may take its heap.
char* PutHex(char* out, unsigned value, int width) {
  char digits[8];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value || count < width);
  while (count) *out++ = digits[--count];
  return out;
}

// Plays the monitor: opens the block by its name, waits for the crash, notes
// what it found, names the report and signals done. A monitor is another
// process: past the crash it takes no heap (the crash may hold its lock) and
// it does not end (a thread's end frees its storage).
DWORD WINAPI FakeMonitor(void*) {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, GetMonitorBlockName());
  CHlidanShared* block =
      static_cast<CHlidanShared*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(CHlidanShared)));
  if (!block || block->version != 5) return 1;
  const std::string folder = block->reportFolder;
  CreateDirectoryA(folder.substr(0, folder.rfind('\\')).c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  HANDLE notes = CreateFileA((folder + "\\" + g_baseName + ".MON").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  SetEvent(g_monitorReady);
  WaitForSingleObject(FromWire(block->crashEvent), INFINITE);
  uint32_t code;
  memcpy(&code, block->exceptionRecord, sizeof(code));
  char seen[20];
  char* end = PutHex(seen, code, 8);
  *end++ = ' ';
  end = PutHex(end, static_cast<unsigned>(block->faultingThreadId), 1);
  DWORD written;
  WriteFile(notes, seen, static_cast<DWORD>(end - seen), &written, nullptr);
  CloseHandle(notes);
  strcpy(block->reportBaseName, g_baseName.c_str());
  SetEvent(FromWire(block->doneEvent));
  Sleep(INFINITE);
  return 0;
}

LONG WINAPI OtherFilter(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

volatile uintptr_t g_nowhere = 0;

int ReadNowhere() { return *reinterpret_cast<volatile int*>(g_nowhere); }

DWORD WINAPI CrashingThread(void*) { return ReadNowhere(); }

DWORD WINAPI ThrowingThread(void*) { throw std::runtime_error("nikdo ji nechytí"); }

// A fault inside a heap call: the crashed thread holds the heap's lock (the
// run time's, for a fault in malloc or free, or the system's too), which
// every other thread then waits on.
void FaultHoldingTheHeaps(bool systemHeap) {
  if (!HeapLock(reinterpret_cast<HANDLE>(_get_heap_handle()))) ExitProcess(11);
  if (systemHeap && !HeapLock(GetProcessHeap())) ExitProcess(11);
  ReadNowhere();
}

// A dialog whose timer handler throws: out of memory, or any other error.
class CThrowingDialog : public CDialog {
public:
  bool outOfMemory = false;
protected:
  afx_msg void OnTimer(UINT_PTR) {
    if (outOfMemory) throw std::bad_alloc();
    throw std::runtime_error("obsluha selhala");
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingDialog, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

void ThrowFromADialog(bool outOfMemory) {
  struct alignas(4) {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } empty = {{WS_POPUP, 0, 0, 0, 0, 100, 50}, 0, 0, 0};
  CThrowingDialog dialog;
  dialog.outOfMemory = outOfMemory;
  if (!dialog.CreateIndirect(&empty.dialog)) ExitProcess(10);
  dialog.SendMessage(WM_TIMER, 1);
}

void Crash(const std::string& kind) {
  CALL_STACK_MESSAGE("Crash(%s)", kind.c_str());
  if (kind == "thread") {
    HANDLE thread = CreateThread(nullptr, 0, CrashingThread, nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
  } else if (kind == "throw") {
    HANDLE thread = CreateThread(nullptr, 0, ThrowingThread, nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
  } else if (kind == "dialog" || kind == "dialogmemory") {
    ThrowFromADialog(kind == "dialogmemory");
  } else if (kind == "fatal") {
    int index = 7, count = 3;
    TRACE_C("Index is out of range (index = " << index << ", Count = " << count << ").");
  } else if (kind == "crtip") {
    InvalidParameterHandler(nullptr, nullptr, nullptr, 0, 0);
  } else if (kind == "runtimeheap" || kind == "heaps") {
    FaultHoldingTheHeaps(kind == "heaps");
  } else {
    ReadNowhere();
  }
}

void Outer(int depth, const std::string& kind) {
  CALL_STACK_MESSAGE("Outer(%d)", depth);
  Crash(kind);
}

TEST(CrashChild, DISABLED_Crash) {
  const std::string argument = getenv(kChildVariable);
  const std::string kind = argument.substr(0, argument.find('|'));
  g_baseName = argument.substr(argument.find('|') + 1);
  testsupport::MessageBoxRecorder boxes;
  SetAppShortNameAndVersion("KALDEN", "7.0.1");
  SetAppTitle("Kalden VELUNA - zkouška");
  // Without any call stack there is no bug-report thread: the crashing thread writes.
  std::unique_ptr<CCallStack> stack;
  if (kind == "nothread") {
    SetUnhandledExceptionFilter(TopLevelExceptionFilter);  // as the program's start-up does
    PreventSetUnhandledExceptionFilter();
  } else {
    stack.reset(new CCallStack(0));
  }
  // Once the filter is in place nobody can replace it.
  if (SetUnhandledExceptionFilter(OtherFilter) != nullptr) ExitProcess(7);
  if (kind != "noblock") {
    if (!CreateMonitorBlock()) ExitProcess(8);
    g_monitorReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE monitor = CreateThread(nullptr, 0, FakeMonitor, nullptr, 0, nullptr);
    HANDLE ready[2] = {g_monitorReady, monitor};
    WaitForMultipleObjects(2, ready, FALSE, INFINITE);
    CloseHandle(monitor);
  }
  const unsigned char data[] = {0x01, 0xAB};
  SetApplicationNamedBuffer(3, "Posledni", data, sizeof(data));
  Outer(1, kind);
  ExitProcess(9);  // never reached
}

// ---- the parent ----

struct CrashRun {
  DWORD exitCode;
  std::vector<std::string> lines;  // of the report, without their line ends
  std::string monitorSaw;
  std::string reportPath;
};

std::vector<std::string> SplitLines(const std::vector<unsigned char>& bytes) {
  std::vector<std::string> lines;
  std::string text(bytes.begin(), bytes.end());
  size_t start = 0, end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

CrashRun RunCrash(const std::string& kind, const char* existingReport = nullptr) {
  char base[100];
  snprintf(base, sizeof(base), "crash_%s_%lu", kind.c_str(), GetCurrentProcessId());
  CrashRun run;
  const std::string folder = ReportFolder();
  run.reportPath = folder + "\\" + base + ".TXT";
  DeleteFileA(run.reportPath.c_str());
  DeleteFileA((folder + "\\" + base + ".MON").c_str());
  if (existingReport) {
    CreateDirectoryA(folder.substr(0, folder.rfind('\\')).c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    testsupport::WriteFileBytes(run.reportPath,
                                std::vector<unsigned char>(existingReport, existingReport + strlen(existingReport)));
  }
  run.exitCode = testsupport::RunSelf("CrashChild.DISABLED_Crash", kChildVariable, (kind + "|" + base).c_str());
  run.lines = SplitLines(testsupport::ReadFileBytes(run.reportPath));
  std::vector<unsigned char> saw = testsupport::ReadFileBytes(folder + "\\" + base + ".MON");
  run.monitorSaw.assign(saw.begin(), saw.end());
  DeleteFileA(run.reportPath.c_str());
  DeleteFileA((folder + "\\" + base + ".MON").c_str());
  return run;
}

int Find(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
  for (size_t i = from; i < lines.size(); i++)
    if (lines[i] == line) return static_cast<int>(i);
  return -1;
}

int FindPrefix(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
  for (size_t i = from; i < lines.size(); i++)
    if (lines[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
  return -1;
}

std::string Pointer(uintptr_t value) {
  char text[40];
  _snprintf(text, sizeof(text), "%p", reinterpret_cast<void*>(value));
  return text;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(CrashReport, AccessViolationOnARegisteredThread) {
  CrashRun run = RunCrash("main");
  EXPECT_EQ(1u, run.exitCode);
  const std::vector<std::string>& l = run.lines;
  ASSERT_GT(l.size(), 20u) << run.reportPath;
  const std::vector<std::string> head = {
      "Dokument o chybe v programu ZELMORA",
      "",
      "KALDEN 7.0.1",
      "Kalden VELUNA - zkouška",
      std::string("CisloCD: ") + GetCisloCD(),
      "",
      "Exception Information:",
      "  Exception: 0xC0000005 (EXCEPTION_ACCESS_VIOLATION: read on 0x" + Pointer(0) + ")",
  };
  EXPECT_EQ(head, std::vector<std::string>(l.begin(), l.begin() + head.size())) << Joined(l);

  // The monitor saw the crash in the block before it named the report.
  unsigned code = 0, thread = 0;
  ASSERT_EQ(2, sscanf(run.monitorSaw.c_str(), "%X %X", &code, &thread)) << run.monitorSaw;
  EXPECT_EQ(0xC0000005u, code);
  char origin[100];
  snprintf(origin, sizeof(origin), "  Exception origin: thread ID = 0x%X, execution address = 0x", thread);
  EXPECT_EQ(8, FindPrefix(l, origin)) << Joined(l);

  // The faulting thread's frames, oldest first, then the bug-report thread's stack.
  const int stacks = Find(l, "Call Stacks:");
  ASSERT_GE(stacks, 0);
  char faulting[60];
  snprintf(faulting, sizeof(faulting), "  Thread with Exception (ID: 0x%X)", thread);
  const std::vector<std::string> frames = {faulting, "  Outer(1)", "  Crash(main)", "  ----"};
  EXPECT_EQ(frames, std::vector<std::string>(l.begin() + stacks + 1, l.begin() + stacks + 5)) << Joined(l);
  EXPECT_EQ(stacks + 5, FindPrefix(l, "  Thread ID: 0x", stacks));
  EXPECT_EQ("  ThreadBugReportF()", l[stacks + 6]);
  EXPECT_EQ("", l[stacks + 7]);

  const int registers = Find(l, "Registers:");
  ASSERT_GT(registers, stacks);
  EXPECT_EQ(0, l[registers + 1].compare(0, 10, "  EAX = 0x"));
  EXPECT_GT(Find(l, "Stack & Memory Dump:"), registers);
  EXPECT_GT(Find(l, "  ---- EAX, EBX, ECX, EDX, ESI, EDI, EBP, EIP:"), registers);
  EXPECT_GT(Find(l, "FPU Environment:"), registers);
  const int buffers = Find(l, "Named Application Buffers:");
  ASSERT_GT(buffers, 0);
  EXPECT_EQ("  Posledni (3): 01AB", l[buffers + 1]);
  const int modules = Find(l, "Modules:");
  ASSERT_GT(modules, buffers);
  EXPECT_NE(std::string::npos, Joined(l).find("): crash_tests.exe ("));
  // No snapshot was taken in the child's few seconds: nothing unloaded.
  const int unloaded = Find(l, "Unloaded Modules:");
  ASSERT_GT(unloaded, modules);
  EXPECT_EQ("  NONE", l[unloaded + 1]);
  EXPECT_GT(FindPrefix(l, "Bug Report Time: "), unloaded);
  EXPECT_GT(Find(l, "Opened File: "), unloaded);
  EXPECT_GT(Find(l, "System Version:"), unloaded);
  EXPECT_GT(Find(l, "Hardware Information:"), unloaded);
  const int trace = Find(l, "Stack Back Trace:");
  ASSERT_GT(trace, modules);
  char traced[60];
  snprintf(traced, sizeof(traced), "  Thread ID: 0x%X (Thread with Exception)", thread);
  EXPECT_GT(Find(l, traced, trace), trace) << Joined(l);
  EXPECT_EQ(std::string::npos, Joined(l).find("some exception has occured..."));
  EXPECT_EQ("End.", l.back());
}

TEST(CrashReport, CrashOfAThreadWithoutCallStack) {
  CrashRun run = RunCrash("thread");
  EXPECT_EQ(1u, run.exitCode);
  const std::vector<std::string>& l = run.lines;
  const int stacks = Find(l, "Call Stacks:");
  ASSERT_GE(stacks, 0) << run.reportPath;
  EXPECT_EQ("  Thread with Exception was NOT FOUND (it is not registered for call-stacks)!", l[stacks + 1]);
  EXPECT_EQ("  It can also be Find thread and Exception was generated during exiting of thread.", l[stacks + 2]);
  EXPECT_EQ("", l[stacks + 3]);
  // The main thread's stack still shows where it waits.
  EXPECT_GT(Find(l, "  Crash(thread)", stacks), stacks);
  unsigned code = 0, thread = 0;
  ASSERT_EQ(2, sscanf(run.monitorSaw.c_str(), "%X %X", &code, &thread));
  char traced[60];
  snprintf(traced, sizeof(traced), "  Thread ID: 0x%X (Thread with Exception)", thread);
  EXPECT_GT(Find(l, traced, Find(l, "Stack Back Trace:")), 0) << Joined(l);
  EXPECT_EQ("End.", l.back());
}

TEST(CrashReport, FatalTraceAndInvalidParameterTakeTheCrashPath) {
  CrashRun fatal = RunCrash("fatal");
  EXPECT_EQ(1u, fatal.exitCode);
  EXPECT_GE(Find(fatal.lines, "  Exception: 0xE0EA4321 (ZELMORA Internal exception)"), 0) << Joined(fatal.lines);
  EXPECT_EQ(-1, Find(fatal.lines, "CRTIP Error"));
  EXPECT_EQ("End.", fatal.lines.empty() ? "" : fatal.lines.back());

  CrashRun crtip = RunCrash("crtip");
  EXPECT_EQ(1u, crtip.exitCode);
  EXPECT_GE(Find(crtip.lines, "  Exception: 0xE0EA4321 (ZELMORA Internal exception)"), 0) << Joined(crtip.lines);
  const int section = Find(crtip.lines, "CRTIP Error");
  ASSERT_GT(section, 0) << Joined(crtip.lines);
  // The stored text keeps its own line breaks.
  EXPECT_EQ("  Kontrola v CRT zachytila chybné parametry ve volání funkce.\n"
            "  Pokud problém nenajdete na základě call stacku, navoďte\n"
            "  chybu v Debug verzi, která zobrazí podrobné informace k chybě.",
            crtip.lines[section + 1]);
  EXPECT_EQ("", crtip.lines[section + 2]);
  EXPECT_EQ(section + 3, Find(crtip.lines, "Call Stacks:"));
}

// 32-bit builds reach the filter through std::terminate; 64-bit builds raise
// the compiler's own exception code, which nobody handles.
TEST(CrashReport, UncaughtCppExceptionTakesTheCrashPath) {
  CrashRun run = RunCrash("throw");
  EXPECT_EQ(1u, run.exitCode);
  const int line = FindPrefix(run.lines, "  Exception: 0x");
  ASSERT_GT(line, 0) << Joined(run.lines);
  EXPECT_TRUE(run.lines[line] == "  Exception: 0xE06D7363 (Microsoft C++ exception)" ||
              run.lines[line] == "  Exception: 0x20474343 (code 0x20474343)")
      << run.lines[line];
  EXPECT_EQ("End.", run.lines.back());
}

// A message handler's exception takes the same path, and the report says what
// it was; running out of memory is told as such.
TEST(CrashReport, ExceptionOfAMessageHandlerTakesTheCrashPath) {
  const struct {
    const char* kind;
    const char* told;
  } cases[] = {
      {"dialog", "  In a window procedure: obsluha selhala"},
      {"dialogmemory", "  In a window procedure: out of memory (a new failed)"},
  };
  for (const auto& c : cases) {
    CrashRun run = RunCrash(c.kind);
    EXPECT_EQ(1u, run.exitCode) << c.kind;
    EXPECT_GT(Find(run.lines, "  Exception: 0xE06D7363 (Microsoft C++ exception)"), 0) << Joined(run.lines);
    const int section = Find(run.lines, "C++ Exception");
    ASSERT_GT(section, 0) << Joined(run.lines);
    EXPECT_EQ(c.told, run.lines[section + 1]);
    // The handler's frames are those of the thread that threw.
    EXPECT_GT(Find(run.lines, std::string("  Crash(") + c.kind + ")"), section) << Joined(run.lines);
    EXPECT_EQ("End.", run.lines.back());
  }
}

// The bug-report thread cannot get at the heaps: the crashed thread, which
// holds them, writes the whole report.
TEST(CrashReport, CrashInsideAHeapCallGivesTheWholeReport) {
  for (const char* kind : {"runtimeheap", "heaps"}) {
    SCOPED_TRACE(kind);
    CrashRun run = RunCrash(kind);
    EXPECT_EQ(1u, run.exitCode);
    const std::vector<std::string>& l = run.lines;
    ASSERT_GT(l.size(), 20u) << Joined(l);
    EXPECT_EQ("  Exception: 0xC0000005 (EXCEPTION_ACCESS_VIOLATION: read on 0x" + Pointer(0) + ")", l[7]) << Joined(l);
    const int stacks = Find(l, "Call Stacks:");
    ASSERT_GT(stacks, 7) << Joined(l);
    unsigned code = 0, thread = 0;
    ASSERT_EQ(2, sscanf(run.monitorSaw.c_str(), "%X %X", &code, &thread)) << run.monitorSaw;
    char faulting[60];
    snprintf(faulting, sizeof(faulting), "  Thread with Exception (ID: 0x%X)", thread);
    const std::vector<std::string> frames = {faulting, "  Outer(1)", std::string("  Crash(") + kind + ")"};
    EXPECT_EQ(frames, std::vector<std::string>(l.begin() + stacks + 1, l.begin() + stacks + 4)) << Joined(l);
    // Every section, in its order.
    int at = stacks;
    for (const char* section : {"Registers:", "Stack & Memory Dump:", "FPU Environment:", "Named Application Buffers:",
                                "Modules:", "Unloaded Modules:", "System Version:", "Hardware Information:",
                                "Stack Back Trace:"}) {
      const int next = Find(l, section, at);
      EXPECT_GT(next, at) << section << "\n" << Joined(l);
      if (next > at) at = next;
    }
    EXPECT_NE(std::string::npos, Joined(l).find("): crash_tests.exe (")) << Joined(l);
    char traced[60];
    snprintf(traced, sizeof(traced), "  Thread ID: 0x%X (Thread with Exception)", thread);
    EXPECT_GT(Find(l, traced, at), at) << Joined(l);
    EXPECT_EQ(std::string::npos, Joined(l).find("some exception has occured...")) << Joined(l);
    EXPECT_EQ("End.", l.back());
  }
}

TEST(CrashReport, CrashingThreadWritesTheReportWithoutBugReportThread) {
  CrashRun run = RunCrash("nothread");
  EXPECT_EQ(1u, run.exitCode);
  const int stacks = Find(run.lines, "Call Stacks:");
  ASSERT_GT(stacks, 0) << run.reportPath;
  EXPECT_EQ("  Thread with Exception was NOT FOUND (it is not registered for call-stacks)!", run.lines[stacks + 1]);
  EXPECT_EQ("End.", run.lines.back());
}

TEST(CrashReport, NoReportWithoutMonitorOrOverAnExistingFile) {
  CrashRun alone = RunCrash("noblock");
  EXPECT_EQ(1u, alone.exitCode);
  EXPECT_TRUE(alone.lines.empty());

  CrashRun existing = RunCrash("main", "starší zpráva");
  EXPECT_EQ(1u, existing.exitCode);
  EXPECT_EQ(std::vector<std::string>{"starší zpráva"}, existing.lines);
}

}  // namespace
