// Trace records as the trace server stand-in receives them, and peers that
// misbehave under the server's names.
#include "traceserver_process.h"

#include <testsupport.h>
#include <gtest/gtest.h>

#include <process.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The test program's main thread creates the module's trace object, so it is
// the thread with index 0.
CTrace& g_moduleTrace = GetTrace();

const char kCounterWarning[] = "[Performance Counter BUG detected! Using last good PC value]: ";

std::vector<unsigned char> Fixture(const char* name) {
  return testsupport::ReadFileBytes(testsupport::FixturePath(name));
}

// One trace site with a fixed file name and line, so the record can be
// compared with a fixture.
void TraceAt(CTrace& trace, int kind, const char* file, int line, const std::string& text) {
  trace.Enter();
  trace.SaveLastError();
  trace.Out() << text;
  trace.SetPosition(file, line).Emit(kind, 0);
  trace.RestoreLastError();
}

std::function<bool(const ReceivedRecord&)> From(DWORD threadId, uint32_t type, const std::string& text) {
  return [=](const ReceivedRecord& r) {
    return r.header.ThreadId == threadId && r.header.RecordType == type && r.text == text;
  };
}

double CounterMs(LONGLONG counter) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter) / static_cast<double>(frequency.QuadPart) * 1000.0;
}

LONGLONG Counter() {
  LARGE_INTEGER value;
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}

ULONGLONG AsNumber(const SYSTEMTIME& time) {
  FILETIME file;
  SystemTimeToFileTime(&time, &file);
  return (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

class TraceServerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_server = new TraceServerProcess("accept"); }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_server->Running());
    ASSERT_EQ(1, GetTrace().Connect(1));
  }
  void TearDown() override { GetTrace().Disconnect(); }
  static TraceServerProcess* s_server;
  const DWORD me = GetCurrentThreadId();
};
TraceServerProcess* TraceServerTest::s_server = nullptr;

TEST_F(TraceServerTest, ErrorRecordArrivesByteForByteWithCzechTextInCp1250) {
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  LONGLONG counterBefore = Counter();
  CTrace& trace = GetTrace();
  trace.Enter();
  trace.SaveLastError();
  trace.Out() << "Výpočet těles – Místnost č. " << 42 << ": Qm = " << 2.5 << ", žádné těleso";
  trace.SetPosition("KaldenVELUNA\\data\\Mistnost.cpp", 321).Emit(TRACE_KIND_ERROR, 0);
  trace.RestoreLastError();
  LONGLONG counterAfter = Counter();
  GetLocalTime(&after);

  ReceivedRecord record;
  ASSERT_TRUE(s_server->WaitFor(
      [&](const ReceivedRecord& r) { return r.header.ThreadId == me && r.file == "KaldenVELUNA\\data\\Mistnost.cpp"; },
      &record));
  EXPECT_EQ(Fixture("trace_error_czech.bin"), MaskedRecord(record));
  EXPECT_NE(std::string::npos, record.text.find("V\xFDpo\xE8" "et t\xECles \x96 M\xEDstnost \xE8. 42"));
  EXPECT_EQ(0, record.header.ThreadIndex);
  EXPECT_GE(AsNumber(record.header.LocalTime), AsNumber(before) / 10000 * 10000);
  EXPECT_LE(AsNumber(record.header.LocalTime), AsNumber(after));
  EXPECT_GE(record.header.Milliseconds, CounterMs(counterBefore));
  EXPECT_LE(record.header.Milliseconds, CounterMs(counterAfter));
}

TEST_F(TraceServerTest, EmptyTextStillSendsItsNul) {
  TraceAt(GetTrace(), TRACE_KIND_INFO, "Zakazka.cpp", 7, "");
  ReceivedRecord record;
  ASSERT_TRUE(s_server->WaitFor(
      [&](const ReceivedRecord& r) { return r.header.ThreadId == me && r.file == "Zakazka.cpp"; }, &record));
  EXPECT_EQ(Fixture("trace_info_empty.bin"), MaskedRecord(record));
  EXPECT_EQ(record.header.FileLength + 1, record.header.DataLength);
}

std::vector<LONGLONG> g_fakeCounter;
size_t g_fakeRead = 0;
BOOL WINAPI FakeCounter(LARGE_INTEGER* value) {
  value->QuadPart = g_fakeCounter[std::min(g_fakeRead++, g_fakeCounter.size() - 1)];
  return TRUE;
}

TEST_F(TraceServerTest, CounterGoingBackUsesTheLastGoodValuePlusOneAndSaysSo) {
  g_fakeCounter = {5000000, 4000000, 5000001};
  g_fakeRead = 0;
  SetTraceCounter(FakeCounter);
  TraceAt(GetTrace(), TRACE_KIND_INFO, "Citac.cpp", 11, "první");
  TraceAt(GetTrace(), TRACE_KIND_INFO, "Citac.cpp", 12, "druhý");
  TraceAt(GetTrace(), TRACE_KIND_INFO, "Citac.cpp", 13, "třetí");  // equal to the last good value: fine
  SetTraceCounter(nullptr);

  ReceivedRecord first, second, third;
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, "první"), &first));
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, std::string(kCounterWarning) + "druhý"), &second));
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, "třetí"), &third));
  EXPECT_EQ(Fixture("trace_counter_first.bin"), MaskedRecord(first));
  EXPECT_EQ(Fixture("trace_counter_back.bin"), MaskedRecord(second));
  EXPECT_EQ(CounterMs(5000000), first.header.Milliseconds);
  EXPECT_EQ(CounterMs(5000001), second.header.Milliseconds);
  EXPECT_EQ(CounterMs(5000001), third.header.Milliseconds);
}

struct NamedThread {
  const char* name;
  const char* text;
};

unsigned __stdcall NameAndTrace(void* parameter) {
  const NamedThread* thread = static_cast<const NamedThread*>(parameter);
  GetTrace().SetThreadName(thread->name);
  TraceAt(GetTrace(), TRACE_KIND_INFO, "Vlakno.cpp", 1, thread->text);
  return 0;
}

DWORD WINAPI NameAndTraceUnregistered(void* parameter) { return NameAndTrace(parameter); }

TEST_F(TraceServerTest, NameRecords) {
  GetTrace().SetProcessName("Zkušební proces KaldenVELUNA");
  GetTrace().SetThreadName("Hlavní vlákno");
  ReceivedRecord process, mainThread;
  ASSERT_TRUE(s_server->WaitFor(From(me, TRACE_RECORD_PROCESS_NAME, "Zkušební proces KaldenVELUNA"), &process));
  ASSERT_TRUE(s_server->WaitFor(From(me, TRACE_RECORD_THREAD_NAME, "Hlavní vlákno"), &mainThread));
  EXPECT_EQ(Fixture("trace_process_name.bin"), MaskedRecord(process));
  EXPECT_EQ(Fixture("trace_thread_name.bin"), MaskedRecord(mainThread));
  for (const ReceivedRecord* r : {&process, &mainThread}) {
    EXPECT_EQ(0, r->header.ThreadIndex);
    EXPECT_EQ(0.0, r->header.Milliseconds);
    const SYSTEMTIME zero = {};
    EXPECT_EQ(0, memcmp(&zero, &r->header.LocalTime, sizeof(zero)));
  }

  // A thread started through BeginTracedThread has an index and is named.
  NamedThread traced = {"Vlákno výpočtu", "z vlákna výpočtu"};
  unsigned tracedId = 0;
  HANDLE thread = reinterpret_cast<HANDLE>(BeginTracedThread(nullptr, 0, NameAndTrace, &traced, 0, &tracedId));
  ASSERT_NE(nullptr, thread);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  ReceivedRecord tracedName, tracedLine;
  ASSERT_TRUE(s_server->WaitFor(From(tracedId, TRACE_RECORD_THREAD_NAME, "Vlákno výpočtu"), &tracedName));
  ASSERT_TRUE(s_server->WaitFor(From(tracedId, TRACE_RECORD_INFO, "z vlákna výpočtu"), &tracedLine));
  EXPECT_GT(tracedName.header.ThreadIndex, 0);
  EXPECT_EQ(tracedName.header.ThreadIndex, tracedLine.header.ThreadIndex);

  // Any other thread traces with index -1 and its name is not sent.
  NamedThread foreign = {"Cizí vlákno", "z cizího vlákna"};
  DWORD foreignId = 0;
  thread = CreateThread(nullptr, 0, NameAndTraceUnregistered, &foreign, 0, &foreignId);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  ReceivedRecord foreignLine;
  ASSERT_TRUE(s_server->WaitFor(From(foreignId, TRACE_RECORD_INFO, "z cizího vlákna"), &foreignLine));
  EXPECT_EQ(-1, foreignLine.header.ThreadIndex);
  for (const ReceivedRecord& r : s_server->Records())  // the name would have come before the line
    EXPECT_FALSE(r.header.RecordType == TRACE_RECORD_THREAD_NAME && r.text == "Cizí vlákno");
}

TEST_F(TraceServerTest, TracingKeepsTheLastErrorValue) {
  SetLastError(0xBEEF);
  TRACE_I("info " << 1 << [] { SetLastError(ERROR_INVALID_HANDLE); return ""; }());
  TRACE_E("error " << 2);
  GetTrace().SetProcessName("proces");
  GetTrace().SetThreadName("vlákno");
  EXPECT_EQ(1, GetTrace().Connect(0));
  GetTrace().Disconnect();
  EXPECT_EQ(0xBEEFu, GetLastError());
  ASSERT_TRUE(s_server->WaitFor(From(me, 1, "error 2")));
}

TEST_F(TraceServerTest, ConnectAndDisconnectLines) {
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, "Connected on user's request.")));
  EXPECT_EQ(1, GetTrace().Connect(1));
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, "Connect request received when already connected to Trace Server.")));

  GetTrace().Disconnect();
  EXPECT_EQ(0, GetTrace().IsConnected());
  TRACE_I("po odpojení");
  {
    // A trace object built while the server runs connects by itself; its
    // creating thread has index 0 in it.
    CTrace own;
    EXPECT_EQ(1, own.IsConnected());
    TraceAt(own, TRACE_KIND_INFO, "Vlastni.cpp", 5, "vlastní");
  }
  ReceivedRecord connected, line, disconnected;
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, "Connected."), &connected));
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, "vlastní"), &line));
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, "Disconnected."), &disconnected));
  EXPECT_EQ(0, line.header.ThreadIndex);

  std::vector<ReceivedRecord> records = s_server->Records();
  std::vector<std::string> mine;
  for (const ReceivedRecord& r : records)
    if (r.header.ThreadId == me) mine.push_back(r.text);
  ASSERT_GE(mine.size(), 2u);
  // The own object's "Disconnected." is the last record of this thread, and
  // nothing traced while disconnected arrived.
  EXPECT_EQ("Disconnected.", mine.back());
  EXPECT_EQ(mine.end(), std::find(mine.begin(), mine.end(), "po odpojení"));
}

TEST_F(TraceServerTest, DecoderPrintsRecordsAsText) {
  TraceAt(GetTrace(), TRACE_KIND_ERROR, "Dekoder.cpp", 55, "čtení záznamu");
  GetTrace().SetProcessName("Dekódovaný proces");
  ASSERT_TRUE(s_server->WaitFor(From(me, TRACE_RECORD_PROCESS_NAME, "Dekódovaný proces")));
  std::string printed = DecodeRecords(s_server->OutputPath());
  const std::string thread = " thread " + std::to_string(me) + " #0 ";
  EXPECT_NE(std::string::npos, printed.find("[error] ")) << printed;
  EXPECT_NE(std::string::npos, printed.find(thread)) << printed;
  EXPECT_NE(std::string::npos, printed.find(" Dekoder.cpp(55): čtení záznamu")) << printed;
  EXPECT_NE(std::string::npos, printed.find("[process name] 0000-00-00 00:00:00.000" + thread + "0.000 ms: Dekódovaný proces"))
      << printed;
}

unsigned __stdcall TraceMany(void* parameter) {
  int thread = *static_cast<int*>(parameter);
  for (int i = 0; i < 100; ++i) TRACE_I("souběh " << thread << " " << i << " " << std::string(500, 'x'));
  return 0;
}

TEST_F(TraceServerTest, LargeAndConcurrentRecordsArriveWhole) {
  std::string large(300000, 'y');
  large += " konec";
  TraceAt(GetTrace(), TRACE_KIND_INFO, "Velky.cpp", 3, large);
  ASSERT_TRUE(s_server->WaitFor(From(me, 0, large)));

  int numbers[4] = {0, 1, 2, 3};
  HANDLE threads[4];
  for (int i = 0; i < 4; ++i)
    threads[i] = reinterpret_cast<HANDLE>(BeginTracedThread(nullptr, 0, TraceMany, &numbers[i], 0, nullptr));
  WaitForMultipleObjects(4, threads, TRUE, INFINITE);
  for (HANDLE thread : threads) CloseHandle(thread);
  const std::string last = "souběh 3 99 " + std::string(500, 'x');
  ASSERT_TRUE(s_server->WaitFor([&](const ReceivedRecord& r) { return r.text == last; }));
  int count = 0;
  for (const ReceivedRecord& r : s_server->Records())
    if (r.text.compare(0, 7, "souběh ") == 0) ++count;
  EXPECT_EQ(400, count);
}

// ---- peers that misbehave under the server's names ----

std::string LongText() { return std::string(10000, 'z'); }

TEST(TraceServerPeer, ServerHandingOverItsOwnHandlesIsUsed) {
  TraceServerProcess server("dup");
  ASSERT_TRUE(server.Running());
  CTrace trace;
  ASSERT_EQ(1, trace.IsConnected());
  TraceAt(trace, TRACE_KIND_ERROR, "Dup.cpp", 9, "přes server");
  EXPECT_TRUE(server.WaitFor(From(GetCurrentThreadId(), 1, "přes server")));
}

TEST(TraceServerPeer, HandlesThatAreNoPipeOrOfOurOwnProcessAreRefused) {
  for (const char* mode : {"badpipe", "ownpid"}) {
    TraceServerProcess server(mode);
    ASSERT_TRUE(server.Running()) << mode;
    CTrace trace;
    EXPECT_EQ(0, trace.IsConnected()) << mode;
    TraceAt(trace, TRACE_KIND_INFO, "Peer.cpp", 1, "nic");
    EXPECT_TRUE(server.Records().empty()) << mode;
  }
  char decoy[MAX_PATH];
  GetTempPathA(sizeof(decoy), decoy);
  strcat(decoy, "traceserver_decoy.txt");
  EXPECT_TRUE(testsupport::ReadFileBytes(decoy).empty());
}

TEST(TraceServerPeer, SilentServerCostsOneBoundedWait) {
  TraceServerProcess server("silent");
  ASSERT_TRUE(server.Running());
  DWORD start = GetTickCount();
  CTrace trace;
  EXPECT_EQ(0, trace.IsConnected());
  // Bounded, not fast: the limit only tells a bounded wait from an endless
  // one, with room for a loaded machine.
  EXPECT_LT(GetTickCount() - start, 60000u);
}

TEST(TraceServerPeer, ServerThatStopsReadingOrGrantingIsDroppedInBoundedTime) {
  for (const char* mode : {"stall", "flood"}) {
    TraceServerProcess server(mode);
    ASSERT_TRUE(server.Running()) << mode;
    CTrace trace;
    ASSERT_EQ(1, trace.IsConnected()) << mode;
    DWORD start = GetTickCount();
    for (int i = 0; i < 30 && trace.IsConnected(); ++i) TraceAt(trace, TRACE_KIND_INFO, "Peer.cpp", 2, LongText());
    EXPECT_EQ(0, trace.IsConnected()) << mode;
    EXPECT_LT(GetTickCount() - start, 60000u) << mode;
  }
}

TEST(TraceServerPeer, VanishedServerOnlyDisconnects) {
  TraceServerProcess server("accept");
  ASSERT_TRUE(server.Running());
  CTrace trace;
  ASSERT_EQ(1, trace.IsConnected());
  server.Kill();
  DWORD start = GetTickCount();
  SetLastError(77);
  ZTRACE_ON_(trace, TRACE_KIND_ERROR, 0, "nikdo neposlouchá");
  EXPECT_EQ(77u, GetLastError());
  EXPECT_EQ(0, trace.IsConnected());
  EXPECT_LT(GetTickCount() - start, 30000u);  // no wait for the vanished peer, however busy the machine
}

}  // namespace
