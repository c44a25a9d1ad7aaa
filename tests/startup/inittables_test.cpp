#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InitTables.h"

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

}  // namespace
