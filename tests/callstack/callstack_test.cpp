/*
 * Checks the per-thread stack of text frames that CALL_STACK_MESSAGE fills when a scope is entered
 * and empties when it is left. Small nested functions open frames and copy what the stack holds at
 * that moment into globals, while Push drives a stack directly to reach exact byte limits. The
 * fixture's stack belongs to the main thread, so macro frames and direct pushes land in the same
 * object and have to be undone in reverse order. Worker threads cover separate, absent and already
 * destroyed stacks. Cases that need the first stack of a process, or that freeze threads for good,
 * run in a child process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "CallStack.h"
#include "array.h"
#include "testsupport.h"
#include "trace.h"

namespace {

typedef std::vector<std::string> Texts;

// The error traces written while it lives.
class ErrorTraces {
public:
  // The hook is installed before current is set, so a trace arriving in between finds null and is
  // dropped.
  ErrorTraces() : previous_(SetTraceRecordHook(&Hook)) { current = this; }
  ~ErrorTraces() {
    SetTraceRecordHook(previous_);
    current = nullptr;
  }
  const Texts& All() const { return texts_; }
private:
  // The hook gets no context argument, so the static current leads it to the living object; only
  // one ErrorTraces may exist at a time. The texts have no lock, which is why tests let a worker
  // trace only while the main thread waits for it.
  static void Hook(int kind, const char*, int, const char* text) {
    if (current && kind == TRACE_KIND_ERROR) current->texts_.push_back(text);
  }
  static ErrorTraces* current;
  TraceRecordHook previous_;
  Texts texts_;
};
ErrorTraces* ErrorTraces::current = nullptr;

// Lists the frames from the outermost to the innermost. The texts are copied, so a snapshot stays
// valid after the frames are popped; only the stack's enumeration position changes.
Texts Entries(CCallStack& stack) {
  Texts texts;
  stack.StartEnumeration();
  for (const char* text = stack.NextEntry(); text; text = stack.NextEntry()) texts.push_back(text);
  return texts;
}

// The result of GetCurrentCallStack is used unchecked, so the calling thread must have a stack.
Texts CurrentEntries() { return Entries(*GetCurrentCallStack()); }

// Pushes without the macro, so no scope exit removes the frame: each call needs its own Pop, even
// when the frame was skipped for lack of room.
void Push(CCallStack& stack, const char* format, ...) {
  va_list args;
  va_start(args, format);
  stack.Push(format, args);
  va_end(args);
}

Texts seenInside, seenAfterInnermost;

void Innermost(const char* text) {
  CALL_STACK_MESSAGE("Innermost(%s)", text);
  seenInside = CurrentEntries();
}

// The second snapshot is taken after Innermost has returned but with this frame still open, so it
// shows whether the inner frame alone was removed.
void Middle(int level) {
  CALL_STACK_MESSAGE("Middle(%d)", level);
  Innermost("x");
  seenAfterInnermost = CurrentEntries();
}

void Outer() {
  CALL_STACK_MESSAGE("Outer()");
  Middle(2);
}

// Opens depth + 1 nested frames and never asks for the current stack itself, so it can also run on
// a thread that has none.
void Plain(int depth) {
  CALL_STACK_MESSAGE("Plain(%d)", depth);
  if (depth > 0) Plain(depth - 1);
}

// The error is set last, so only the frame's exit runs between here and the caller's GetLastError.
void LeaveWithError(DWORD error) {
  CALL_STACK_MESSAGE("LeaveWithError(%lu)", error);
  SetLastError(error);
}

DWORD errorSeenOnEntry = 0;
// Reading the error directly after the macro captures what the frame's entry left behind.
void RecordErrorOnEntry() {
  CALL_STACK_MESSAGE("RecordErrorOnEntry()");
  errorSeenOnEntry = GetLastError();
}

// A frame without arguments, as most functions have; what the stack held
// inside it.
Texts seenInLiteral;
int skippedInLiteral = 0;
void Literal() {
  CALL_STACK_MESSAGE("last");
  seenInLiteral = CurrentEntries();
  // The count must be read while this frame is open, because leaving a skipped frame lowers it
  // again.
  skippedInLiteral = GetCurrentCallStack()->GetSkippedCount();
}
// The doubled percent sign must come out as one: text without arguments still follows the format
// rules.
void LiteralWithPercent() {
  CALL_STACK_MESSAGE("Procento 100%%");
  seenInLiteral = CurrentEntries();
}

// A frame without arguments around frames with arguments that fill the
// stack, so that the later ones and a frame without arguments are skipped.
void AroundFullStack(CCallStack& stack) {
  CALL_STACK_MESSAGE("AroundFullStack()");
  const std::string big(400, 'b');
  for (int i = 0; i < 20; i++) Push(stack, "%s", big.c_str());
  Literal();
  for (int i = 0; i < 20; i++) stack.Pop();
}

}  // namespace

// The test program's main thread owns the first call stack of the process.
// The owner also starts the bug-report thread, whose own stack joins the
// list a moment later; tests count the stacks beyond these two.
class CallStackTest : public ::testing::Test {
protected:
  // Polls for up to 5 seconds (500 times 10 ms), since the second stack is registered by another
  // thread. A failed assertion here keeps the test body from running.
  void SetUp() override {
    for (int i = 0; i < 500 && GetCallStackList().Count < 2; ++i) Sleep(10);
    ASSERT_EQ(GetCallStackList().Count, 2) << "the bug-report thread's stack";
  }
  CCallStack stack{0};
  const int baseline = 2;
};

TEST_F(CallStackTest, FramesNestAndUnwind) {
  EXPECT_TRUE(CurrentEntries().empty());
  Outer();
  EXPECT_EQ(seenInside, (Texts{"Outer()", "Middle(2)", "Innermost(x)"}));
  EXPECT_EQ(seenAfterInnermost, (Texts{"Outer()", "Middle(2)"}));
  EXPECT_TRUE(CurrentEntries().empty());
  // Entries has already run to the end, so one more NextEntry without a restart must still give
  // null.
  EXPECT_EQ(stack.NextEntry(), nullptr) << "enumeration of an empty stack ends at once";
}

TEST_F(CallStackTest, EachThreadHasItsOwnStackInTheList) {
  struct Run {
    static DWORD WINAPI Thread(void* result) {
      // Declared before the macro frame, because locals are destroyed in reverse order and the
      // frame has to be left while its stack still exists.
      CCallStack own(0);
      CALL_STACK_MESSAGE("Thread(%d)", 7);
      Outer();
      Texts& texts = *static_cast<Texts*>(result);
      texts = seenInside;
      // Counted while this thread's stack is alive, so it gives baseline + 1 = 3; after the thread
      // ends the count is back at 2.
      texts.push_back(std::to_string(GetCallStackList().Count));
      return 0;
    }
  };
  CALL_STACK_MESSAGE("Main()");
  Texts inThread;
  HANDLE thread = CreateThread(nullptr, 0, &Run::Thread, &inThread, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_EQ(inThread, (Texts{"Thread(7)", "Outer()", "Middle(2)", "Innermost(x)", std::to_string(baseline + 1)}));
  EXPECT_EQ(CurrentEntries(), (Texts{"Main()"}));
  EXPECT_EQ(GetCallStackList().Count, baseline) << "the thread's stack left the list";
}

TEST_F(CallStackTest, FrameTextLimit) {
  const std::string max(CALL_STACK_MAX_TEXT, 'a');
  const std::string longFormat(600, 'f');
  // The prefix takes 19 characters, so with a limit of 500 the entry keeps 481 of the 600 format
  // characters.
  const std::string fallback = ("vsprintf error in: " + longFormat).substr(0, CALL_STACK_MAX_TEXT);
  struct Case {
    const char* name;
    std::string format, argument, expected;
  } cases[] = {
      {"exactly the limit", "%s", max, max},
      {"one over the limit", "%s", max + "b", "vsprintf error in: %s"},
      {"long format cut to the limit", longFormat, "", fallback},
  };
  for (const Case& c : cases) {
    Push(stack, c.format.c_str(), c.argument.c_str());
    EXPECT_EQ(Entries(stack), (Texts{c.expected})) << c.name;
    stack.Pop();
    EXPECT_TRUE(Entries(stack).empty()) << c.name;
  }
}

TEST_F(CallStackTest, FaultWhileFormattingGivesTheExceptionEntry) {
  // Address 16 lies in the low range that Windows keeps unmapped, so reading the string for %s
  // raises an access violation inside the formatting.
  const char* wild = reinterpret_cast<const char*>(static_cast<uintptr_t>(16));
  Push(stack, "Good(%d)", 1);
  // Two faults in a row, followed by a good frame, show that a fault leaves the stack usable. Each
  // faulting push still takes one entry, hence four pops below.
  for (int i = 0; i < 2; i++) Push(stack, "Bad(%s)", wild);
  Push(stack, "Good(%d)", 2);
  EXPECT_EQ(Entries(stack), (Texts{"Good(1)", "exception in: Bad(%s)", "exception in: Bad(%s)", "Good(2)"}));
  for (int i = 0; i < 4; i++) stack.Pop();
  EXPECT_TRUE(Entries(stack).empty());
}

TEST_F(CallStackTest, ByteLimitCountsSkippedFrames) {
  // Entries take text + 3 bytes; the 0 at the top needs one more.
  const std::string full(CALL_STACK_MAX_TEXT, 'a');
  for (int i = 0; i < 8; i++) Push(stack, "%s", full.c_str());  // 8 * 503 = 4024 bytes
  for (int freeBytes : {504, 503}) {
    // The last 3 bytes subtracted are the filler's own overhead: for 504 free bytes it has 5000 -
    // 4024 - 504 - 3 = 469 characters.
    const std::string filler(CALL_STACK_BUFFER_SIZE - 4024 - freeBytes - 3, 'f');
    Push(stack, "%s", filler.c_str());
    Push(stack, "last");
    // Room is judged by the longest possible entry, 500 + 3 + 1 = 504 bytes, not by the text at
    // hand: "last" needs far less, yet is skipped with 503 bytes free.
    const bool stored = freeBytes >= CALL_STACK_ENTRY_RESERVE;
    EXPECT_EQ(Entries(stack).back(), stored ? "last" : filler) << freeBytes << " bytes free";
    EXPECT_EQ(stack.GetSkippedCount(), stored ? 0 : 1) << freeBytes << " bytes free";
    stack.Pop();  // the last frame, or only the skipped count
    EXPECT_EQ(Entries(stack).back(), filler) << freeBytes << " bytes free";
    EXPECT_EQ(stack.GetSkippedCount(), 0);
    stack.Pop();
    EXPECT_EQ(Entries(stack).size(), 8u) << freeBytes << " bytes free";
  }
}

// A frame without arguments takes the bytes and the skip rule of a
// formatted one, whichever way it is pushed.
TEST_F(CallStackTest, FramesWithoutArgumentsKeepTheByteLimit) {
  const std::string full(CALL_STACK_MAX_TEXT, 'a');
  for (int i = 0; i < 8; i++) Push(stack, "%s", full.c_str());
  for (int freeBytes : {505, 504, 503}) {
    const std::string filler(CALL_STACK_BUFFER_SIZE - 4024 - freeBytes - 3, 'f');
    Push(stack, "%s", filler.c_str());
    const Texts before = Entries(stack);
    // The macro pushes to the current thread's stack, which is the same object as the fixture's,
    // so the filler above decides whether this frame fits.
    Literal();
    const bool stored = freeBytes >= CALL_STACK_ENTRY_RESERVE;
    EXPECT_EQ(seenInLiteral.back(), stored ? "last" : filler) << freeBytes << " bytes free";
    EXPECT_EQ(skippedInLiteral, stored ? 0 : 1) << freeBytes << " bytes free";
    EXPECT_EQ(Entries(stack), before) << freeBytes << " bytes free";
    EXPECT_EQ(stack.GetSkippedCount(), 0);
    stack.Pop();
  }
  for (int i = 0; i < 8; i++) stack.Pop();
  LiteralWithPercent();
  EXPECT_EQ(seenInLiteral, (Texts{"Procento 100%"}));
  EXPECT_TRUE(Entries(stack).empty());
}

TEST_F(CallStackTest, DeepRecursionKeepsOuterFramesPaired) {
  for (int i = 0; i < 50; i++) Push(stack, "Level(%d)", i);
  const Texts stored = Entries(stack);
  EXPECT_EQ(stored.size(), 50u);
  const std::string big(400, 'b');
  for (int i = 0; i < 20; i++) Push(stack, "%s", big.c_str());
  const int skipped = stack.GetSkippedCount();
  // 5000 bytes less 590 for the small frames (text, 0, length) leave room for
  // ten 403-byte frames while 504 bytes stay free; the other ten are skipped.
  EXPECT_EQ(skipped, 10);
  // The first ten pops only bring the skipped count down to zero; the next ten remove the stored
  // big frames, leaving the 50 small ones.
  for (int i = 0; i < 20; i++) stack.Pop();
  EXPECT_EQ(Entries(stack), stored);
}

// A frame without arguments leaves the stack where it found it, whatever
// the frames inside it did.
TEST_F(CallStackTest, FrameWithoutArgumentsLeavesTheStackAsItFoundIt) {
  Push(stack, "Before(%d)", 1);
  AroundFullStack(stack);
  EXPECT_EQ(seenInLiteral.back(), std::string(400, 'b')) << "the inner frame without arguments was skipped";
  // "Before(1)" and "AroundFullStack()" take 12 + 20 bytes, leaving 4968. Twelve 403-byte frames
  // start with at least 504 bytes free, the other eight are skipped, and Literal's frame makes
  // nine.
  EXPECT_GT(skippedInLiteral, 1);
  EXPECT_EQ(Entries(stack), (Texts{"Before(1)"}));
  EXPECT_EQ(stack.GetSkippedCount(), 0);
  Outer();
  EXPECT_EQ(seenInside, (Texts{"Before(1)", "Outer()", "Middle(2)", "Innermost(x)"}));
  stack.Pop();
  EXPECT_TRUE(Entries(stack).empty());
}

TEST_F(CallStackTest, PopOnEmptyStackTracesAndChangesNothing) {
  ErrorTraces traces;
  stack.Pop();
  EXPECT_EQ(traces.All(), (Texts{"Incorrect call to CCallStack::Pop()!"}));
  EXPECT_TRUE(Entries(stack).empty());
  // A frame pushed after the refused Pop has to read back normally, which shows that the fill
  // position and the skipped count were not moved.
  Push(stack, "After()");
  EXPECT_EQ(Entries(stack), (Texts{"After()"}));
  stack.Pop();
}

TEST_F(CallStackTest, LastErrorSurvivesEnteringAndLeavingFrames) {
  for (DWORD error : {0ul, 5ul, 1234ul, 0xE0000001ul}) {
    SetLastError(error);
    RecordErrorOnEntry();
    EXPECT_EQ(errorSeenOnEntry, error);
    EXPECT_EQ(GetLastError(), error);
    // A different value is set first, so the check below cannot pass merely because the error from
    // the previous step is still there.
    SetLastError(99);
    LeaveWithError(error);
    EXPECT_EQ(GetLastError(), error);
  }
}

TEST_F(CallStackTest, ThreadWithoutStackTracesEachFrame) {
  struct Run {
    static DWORD WINAPI Thread(void* error) {
      SetLastError(77);
      // Three nested frames, for 2, 1 and 0: three entry traces come first, then three exit traces
      // as the calls return.
      Plain(2);
      *static_cast<DWORD*>(error) = GetLastError();
      return 0;
    }
  };
  ErrorTraces traces;
  DWORD error = 0;
  HANDLE thread = CreateThread(nullptr, 0, &Run::Thread, &error, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  const std::string enter = "Invalid use of CALL_STACK_MESSAGE: call-stack object was not defined in this thread. Format=\"";
  const std::string leave = "Invalid use of CALL_STACK_MESSAGE: call-stack object was not defined in this thread.";
  // The trace quotes the raw format, so all three entries read the same whatever the depth.
  const std::string frame = enter + "Plain(%d)\"";
  EXPECT_EQ(traces.All(), (Texts{frame, frame, frame, leave, leave, leave}));
  EXPECT_EQ(error, 77u);
}

TEST_F(CallStackTest, StackDestroyedOnItsThreadLeavesNoDanglingSlot) {
  struct Run {
    static DWORD WINAPI Thread(void*) {
      { CCallStack shortLived(0); }
      RecordErrorOnEntry();  // would go through a freed stack
      return 0;
    }
  };
  ErrorTraces traces;
  HANDLE thread = CreateThread(nullptr, 0, &Run::Thread, nullptr, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  // One trace for entering the frame and one for leaving it, just as on a thread that never had a
  // stack.
  EXPECT_EQ(traces.All().size(), 2u);
  EXPECT_EQ(GetCallStackList().Count, baseline);
}

// Uses no fixture, because the fixture's stack would already own the slot and this test needs a
// process without any stack.
TEST(CallStackOwner, OwnerAllocatesAndFreesTheSlot) {
  EXPECT_EQ(GetCallStackTlsIndex(), CALL_STACK_TLS_NONE);
  {
    CCallStack owner(0);
    EXPECT_TRUE(owner.IsOwner());
    EXPECT_NE(GetCallStackTlsIndex(), CALL_STACK_TLS_NONE);
    EXPECT_EQ(GetCurrentCallStack(), &owner);
  }
  EXPECT_EQ(GetCallStackTlsIndex(), CALL_STACK_TLS_NONE);
  // Zero also covers the bug-report thread: its stack must have left the list by the time the
  // owner's destructor returns.
  EXPECT_EQ(GetCallStackList().Count, 0);
}

// Runs alone in a child process: the first stack of the process.
TEST(CallStackChild, DISABLED_OnlyTheFirstStackIsOwnerAndRunsTheBenchmark) {
  std::vector<std::string> benchmarks;
  struct Hook {
    // A local class cannot have static data members, so the pointer lives in a function-local
    // static.
    static std::vector<std::string>*& Target() {
      static std::vector<std::string>* target = nullptr;
      return target;
    }
    static void Record(int, const char*, int, const char* text) {
      // 43 is the length of the prefix; the same offset is used below to find the number.
      if (strncmp(text, "CCallStack::CCallStack(): Speed Benchmark: ", 43) == 0) Target()->push_back(text);
    }
  };
  // The target is set before the hook because Record uses it unchecked, and the hook goes in
  // before the first stack because the constructor writes the benchmark line.
  Hook::Target() = &benchmarks;
  SetTraceRecordHook(&Hook::Record);
  CCallStack first(0);
  struct Run {
    static DWORD WINAPI Thread(void* owner) {
      CCallStack second(1);
      *static_cast<int*>(owner) = second.IsOwner();
      return 0;
    }
  };
  int secondIsOwner = -1;
  HANDLE thread = CreateThread(nullptr, 0, &Run::Thread, &secondIsOwner, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  SetTraceRecordHook(nullptr);
  EXPECT_TRUE(first.IsOwner());
  EXPECT_EQ(secondIsOwner, 0);
  // The hook stays installed while both stacks are constructed, so a single line means the second
  // one ran no benchmark.
  ASSERT_EQ(benchmarks.size(), 1u);
  const std::string& line = benchmarks[0];
  const std::string tail = " calls in 100ms";
  // Guards the substr below, where a shorter line would make the unsigned subtraction wrap around.
  ASSERT_GT(line.size(), tail.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
  EXPECT_GT(atol(line.c_str() + 43), 0) << line;
}

// The DISABLED_ prefix keeps gtest from running the case in the normal run, where earlier tests
// have already created stacks; the child process runs it by name.
TEST(CallStackChildren, FirstStackOfAProcess) {
  EXPECT_EQ(testsupport::RunSelf("CallStackChild.DISABLED_OnlyTheFirstStackIsOwnerAndRunsTheBenchmark"), 0u);
}

// Runs alone in a child process: once the report flag is set, the threads
// stay frozen until the process ends.
TEST(CallStackChild, DISABLED_ReportInProgressFreezesNonExemptThreads) {
  struct Worker {
    int exempt;
    volatile LONG frames;
    volatile LONG stop;
    // The counter rises inside the frame: a thread held at the entry has not counted it, one held
    // at the exit has.
    static void Frame(Worker& w) {
      CALL_STACK_MESSAGE("Frame(%ld)", w.frames);
      InterlockedIncrement(&w.frames);
    }
    static DWORD WINAPI Run(void* self) {
      Worker& w = *static_cast<Worker*>(self);
      CCallStack own(w.exempt);
      CALL_STACK_MESSAGE("Run(%d)", w.exempt);
      while (!w.stop) Frame(w);
      return 0;
    }
  };
  // Created first and exempt, so this thread can still open a frame once the report flag is set.
  CCallStack reportWriter(1);
  Worker normal{0, 0, 0}, exempt{1, 0, 0};
  HANDLE threads[] = {CreateThread(nullptr, 0, &Worker::Run, &normal, 0, nullptr),
                      CreateThread(nullptr, 0, &Worker::Run, &exempt, 0, nullptr)};
  while (normal.frames < 100 || exempt.frames < 100) Sleep(10);
  SetReportInProgress();
  // A frame already past its entry completes once and then waits at its
  // exit: at most one more frame, however slowly the threads are scheduled.
  const LONG frozenAt = normal.frames;
  const LONG exemptAt = exempt.frames;
  // Progress of the exempt thread serves as the clock: 1000 more frames, with a limit of 60
  // seconds, give the normal thread ample chance to show that it still runs.
  for (int waited = 0; exempt.frames < exemptAt + 1000 && waited < 60000; waited += 10) Sleep(10);
  Sleep(1000);
  EXPECT_LE(normal.frames, frozenAt + 1) << "the non-exempt thread went on";
  EXPECT_GE(exempt.frames, exemptAt + 1000) << "the exempt thread stopped";
  CALL_STACK_MESSAGE("ReportWriter()");  // the writer's own stack is exempt too
  // The exempt thread can leave its loop and frames, so its stack is off the list before the
  // stacks are counted.
  exempt.stop = 1;
  EXPECT_EQ(WaitForSingleObject(threads[1], 5000), WAIT_OBJECT_0);
  // Stacks of frozen threads hold still for the report.
  LockCallStackList();
  // Copied under the lock and checked after it is released, so a failing expectation does not
  // report while holding the list.
  const int registered = GetCallStackList().Count;
  UnlockCallStackList();
  EXPECT_EQ(registered, 3) << "the writer, the bug-report thread and the frozen thread";
  // TerminateProcess does not flush the C run time's buffers, so the test output would be lost
  // without this.
  fflush(stdout);
  // The frozen thread never ends, so the process is terminated instead of returning through the
  // destructors; the exit code carries the test result to the parent, which expects 0.
  TerminateProcess(GetCurrentProcess(), ::testing::Test::HasFailure() ? 1 : 0);
}

TEST(CallStackChildren, ReportInProgressFreezesNonExemptThreads) {
  EXPECT_EQ(testsupport::RunSelf("CallStackChild.DISABLED_ReportInProgressFreezesNonExemptThreads"), 0u);
}
