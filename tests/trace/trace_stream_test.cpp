// The trace stream buffer, the thread list and tracing without a server.
#include <trace.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StreamBufProbe : C__StringStreamBuf {
  using C__StringStreamBuf::overflow;
};

TEST(TraceStreamBuf, GrowthStepTable) {
  const struct { DWORD size, grown; } kCases[] = {
      {0, 32}, {40, 72}, {63, 95}, {64, 96}, {100, 150}, {150, 225}, {225, 337},
      // The step is halved until the sum stays within 2^31 - 1.
      {0x50000000, 0x78000000}, {0x60000000, 0x78000000},
      {0x7FFFFFF0, 0x7FFFFFFF}, {0x7FFFFFFE, 0x7FFFFFFF},
      // Nothing left to grow by.
      {0x7FFFFFFF, 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.grown, C__StringStreamBuf::GrownSize(c.size)) << "size " << c.size;
}

TEST(TraceStreamBuf, GrowsByHalfAndKeepsTheText) {
  C__StringStreamBuf buffer;
  std::ostream out(&buffer);
  EXPECT_EQ(100u, buffer.Size());
  std::string text;
  std::vector<DWORD> sizes;
  for (int i = 0; i < 1000; ++i) {
    char c = static_cast<char>('a' + i % 26);
    text += c;
    out << c;
    if (sizes.empty() || sizes.back() != buffer.Size()) sizes.push_back(buffer.Size());
  }
  EXPECT_EQ((std::vector<DWORD>{100, 150, 225, 337, 505, 757, 1135}), sizes);
  ASSERT_EQ(1000u, buffer.Length());
  EXPECT_EQ(text, std::string(buffer.Data(), buffer.Length()));

  // Emptying keeps the grown block for the next trace.
  buffer.Empty();
  out << "x";
  EXPECT_EQ(1u, buffer.Length());
  EXPECT_EQ(1135u, buffer.Size());
}

TEST(TraceStreamBuf, EndOfFileGivenToOverflowAnswersZero) {
  StreamBufProbe buffer;
  EXPECT_EQ(0, buffer.overflow(std::streambuf::traits_type::eof()));
  EXPECT_EQ(100u, buffer.Size());
}

// ---- thread list ----

HANDLE CurrentThreadDuplicate() {
  HANDLE self = GetCurrentProcess(), thread;
  DuplicateHandle(self, GetCurrentThread(), self, &thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return thread;
}

DWORD WINAPI EndAtOnce(void*) { return 0; }

HANDLE EndedThread() {
  HANDLE thread = CreateThread(nullptr, 0, EndAtOnce, nullptr, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  return thread;
}

TEST(TraceThreadList, RegistrationsNumberThreadsAndKeepIdsSorted) {
  CTraceThreadList list;
  const DWORD kIds[] = {500, 20, 300, 4};
  for (DWORD id : kIds) ASSERT_EQ(1, list.Register(CurrentThreadDuplicate(), id));
  EXPECT_EQ(0, list.GetIndex(500));
  EXPECT_EQ(1, list.GetIndex(20));
  EXPECT_EQ(2, list.GetIndex(300));
  EXPECT_EQ(3, list.GetIndex(4));
  EXPECT_EQ(-1, list.GetIndex(21));

  const struct { DWORD id; int found, at; } kSearches[] = {
      {4, 1, 0}, {20, 1, 1}, {300, 1, 2}, {500, 1, 3}, {1, 0, 0}, {100, 0, 2}, {600, 0, 4}};
  for (const auto& s : kSearches) {
    int at = -1;
    EXPECT_EQ(s.found, list.Search(s.id, at)) << "id " << s.id;
    EXPECT_EQ(s.at, at) << "id " << s.id;
  }
}

TEST(TraceThreadList, RegisteredAgainKeepsItsPlaceWithANewIndex) {
  CTraceThreadList list;
  list.Register(CurrentThreadDuplicate(), 7);
  list.Register(CurrentThreadDuplicate(), 9);
  ASSERT_EQ(1, list.Register(CurrentThreadDuplicate(), 7));
  EXPECT_EQ(2, list.Count());
  EXPECT_EQ(2, list.GetIndex(7));
  EXPECT_EQ(1, list.GetIndex(9));
}

TEST(TraceThreadList, IdsSharingACacheSlotAnswerTheirOwnIndex) {
  CTraceThreadList list;
  // 0x13, 0x23 and 0x33 share the cache slot of their low four bits.
  list.Register(CurrentThreadDuplicate(), 0x13);
  list.Register(CurrentThreadDuplicate(), 0x23);
  list.Register(CurrentThreadDuplicate(), 0x33);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(0, list.GetIndex(0x13));
    EXPECT_EQ(2, list.GetIndex(0x33));
    EXPECT_EQ(1, list.GetIndex(0x23));
    EXPECT_EQ(-1, list.GetIndex(0x43));
  }
}

TEST(TraceThreadList, FullListDropsEndedThreadsBeforeItGrows) {
  CTraceThreadList list;
  for (DWORD id = 1; id <= 16; ++id)
    list.Register(id % 2 ? EndedThread() : CurrentThreadDuplicate(), id);
  ASSERT_EQ(16, list.Count());
  ASSERT_EQ(1, list.Register(CurrentThreadDuplicate(), 100));
  EXPECT_EQ(16, list.Capacity());
  EXPECT_EQ(9, list.Count());  // the eight live ones and the new one
  for (DWORD id = 1; id <= 16; ++id)
    EXPECT_EQ(id % 2 ? -1 : static_cast<int>(id - 1), list.GetIndex(id)) << "id " << id;
  EXPECT_EQ(16, list.GetIndex(100));
}

TEST(TraceThreadList, FullListOfLiveThreadsGrowsBySixteen) {
  CTraceThreadList list;
  for (DWORD id = 1; id <= 17; ++id) ASSERT_EQ(1, list.Register(CurrentThreadDuplicate(), id));
  EXPECT_EQ(32, list.Capacity());
  EXPECT_EQ(17, list.Count());
  for (DWORD id = 1; id <= 17; ++id) EXPECT_EQ(static_cast<int>(id - 1), list.GetIndex(id));
}

unsigned __stdcall CountRun(void* runs) {
  InterlockedIncrement(static_cast<volatile LONG*>(runs));
  return 0;
}

TEST(BeginTracedThread, RunsTheThreadUnlessTheCallerAskedForSuspended) {
  for (unsigned flags : {0u, static_cast<unsigned>(CREATE_SUSPENDED)}) {
    volatile LONG runs = 0;
    unsigned id = 0;
    HANDLE thread = reinterpret_cast<HANDLE>(
        BeginTracedThread(nullptr, 0, CountRun, const_cast<LONG*>(&runs), flags, &id));
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(GetThreadId(thread), id);
    // A running thread gets time to end on a busy machine; a suspended one
    // cannot end however long the wait.
    bool ended = WaitForSingleObject(thread, flags == 0 ? 60000 : 1000) == WAIT_OBJECT_0;
    EXPECT_EQ(flags == 0, ended) << "flags " << flags;
    if (!ended) {
      EXPECT_EQ(0, runs);
      ResumeThread(thread);
      WaitForSingleObject(thread, INFINITE);
    }
    EXPECT_EQ(1, runs);
    CloseHandle(thread);
  }
}

// ---- without a trace server ----

TEST(TraceWithoutServer, ConnectAnswersZeroAndRecordsAreDropped) {
  DWORD start = GetTickCount();
  CTrace trace;
  EXPECT_EQ(0, trace.IsConnected());
  EXPECT_EQ(0, trace.Connect(1));
  // Only tells a connect that waits for a server from one that does not.
  EXPECT_LT(GetTickCount() - start, 30000u);

  ZTRACE_ON_(trace, TRACE_KIND_INFO, 0, "dropped " << 1);
  EXPECT_EQ(0, trace.IsConnected());
}

// A value whose formatting asks Windows something, and so changes the last error.
struct AsksWindows {};
std::ostream& operator<<(std::ostream& out, AsksWindows) {
  SetLastError(ERROR_INVALID_HANDLE);
  return out << "hodnota";
}

TEST(TraceWithoutServer, TracingKeepsTheLastErrorValue) {
  SetLastError(12345);
  TRACE_I("info " << 1.5 << AsksWindows());
  EXPECT_EQ(12345u, GetLastError());
  TRACE_E("error " << -7);
  EXPECT_EQ(12345u, GetLastError());
  GetTrace().SetProcessName("proces");
  GetTrace().SetThreadName("vlákno");
  EXPECT_EQ(12345u, GetLastError());
  GetTrace().Connect(1);
  GetTrace().Disconnect();
  EXPECT_EQ(12345u, GetLastError());
}

}  // namespace
