#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "InitTables.h"
#include "testsupport.h"

namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string>* log = new std::vector<std::string>;
  return *log;
}

void InConnectorTable() { Log().push_back("connector"); }
void InTraceTable() { Log().push_back("trace"); }
void InCallStackTable() { Log().push_back("callstack"); }

struct OrdinaryStatic {
  OrdinaryStatic() { Log().push_back("static"); }
} g_ordinary;

}  // namespace

// Contributions in the opposite order of the tables'.
ZELMORA_INIT(connector, InConnectorTable);
ZELMORA_INIT(callstack, InCallStackTable);
ZELMORA_INIT(trace, InTraceTable);

namespace {

TEST(InitTables, RunInTableOrderBeforeOrdinaryStaticObjects) {
  std::vector<std::string> log = Log();
  auto at = [&](const char* name) { return std::find(log.begin(), log.end(), name) - log.begin(); };
  ASSERT_LT(at("static"), (long)log.size());
  EXPECT_LT(at("trace"), at("callstack"));
  EXPECT_LT(at("callstack"), at("connector"));
  EXPECT_LT(at("connector"), at("static"));
  EXPECT_EQ(1, std::count(log.begin(), log.end(), "trace"));
}

int g_calls[3];
void First() { g_calls[0] = 1; }
void Second() { g_calls[1] = g_calls[0] + 1; }
void NeverCalled() { g_calls[2] = 1; }

TEST(InitTables, ZeroEntriesAreSkippedAndMarkersNeverCalled) {
  const InitFunction table[] = {NeverCalled, First, nullptr, Second, NeverCalled};
  RunInitTable(&table[0], &table[4]);
  EXPECT_EQ(1, g_calls[0]);
  EXPECT_EQ(2, g_calls[1]);
  EXPECT_EQ(0, g_calls[2]);
}

// What this program writes to its standard output when it only lists its
// tests, read from a file the child's output goes to.
std::string OutputOfTestListing() {
  const std::string path = testsupport::TempFolder("revision_marker") + "stdout.txt";
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return "cannot create " + path;
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof(self));
  std::string command = std::string("\"") + self + "\" --gtest_list_tests --gtest_filter=InitTables.*";
  STARTUPINFOA si = {sizeof(si)};
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = out;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi;
  BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(out);
  if (!started) return "cannot start the child";
  const bool ended = WaitForSingleObject(pi.hProcess, testsupport::WaitBound(60000)) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (!ended) return "the child did not end";
  const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(InitTables, RevisionMarkerIsWrittenOnceBeforeMain) {
  const std::string marker = "ZELMORA_CD_REVISION_ID:''";
  const std::string output = OutputOfTestListing();
  EXPECT_EQ(0u, output.find(marker)) << output;
  EXPECT_EQ(std::string::npos, output.find(marker, 1)) << output;
  // main ran after it: the listing follows.
  EXPECT_NE(std::string::npos, output.find("InitTables.", marker.size())) << output;
}

}  // namespace
