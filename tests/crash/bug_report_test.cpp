// The report body written in-process, for a context captured on purpose.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "BugReport.h"
#include "CallStack.h"
#include "ModuleHistory.h"

namespace {

void Collect(void* argument, const char* text, int indent) {
  static_cast<std::vector<std::string>*>(argument)->push_back((indent ? "  " : "") + std::string(text));
}

int Find(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
  for (size_t i = from; i < lines.size(); i++)
    if (lines[i] == line) return static_cast<int>(i);
  return -1;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

__attribute__((noinline)) void ReportHere(std::vector<std::string>* lines) {
  CONTEXT context;
  RtlCaptureContext(&context);
  EXCEPTION_RECORD record = {};
  record.ExceptionCode = 0xC0000094;
  record.ExceptionAddress = reinterpret_cast<void*>(&ReportHere);
  EXCEPTION_POINTERS pointers = {&record, &context};
  WriteBugReport(&pointers, GetCurrentThreadId(), Collect, lines);
}

__attribute__((noinline)) void Caller(std::vector<std::string>* lines) {
  ReportHere(lines);
  asm volatile("");  // keeps the call from becoming a jump
}

TEST(BugReport, BackTraceWalksTheCallersOfTheFaultingThread) {
  CCallStack stack(0);
  std::vector<std::string> lines;
  Caller(&lines);
  EXPECT_GE(Find(lines, "  Exception: 0xC0000094 (EXCEPTION_INT_DIVIDE_BY_ZERO)"), 0);
  const int trace = Find(lines, "Stack Back Trace:");
  ASSERT_GT(trace, 0);
  char header[60];
  snprintf(header, sizeof(header), "  Thread ID: 0x%X (Thread with Exception)", static_cast<unsigned>(GetCurrentThreadId()));
  EXPECT_EQ(header, lines[trace + 1]) << Joined(lines);
  int frames = 0;
  for (size_t i = trace + 3; i < lines.size() && lines[i].compare(0, 4, "  0x") == 0; i++) frames++;
  EXPECT_GE(frames, 3) << Joined(lines);
  EXPECT_NE(std::string::npos, lines[trace + 3].find(" crash_tests.exe")) << Joined(lines);
}

// A module seen by a snapshot and gone at report time is listed as unloaded.
TEST(BugReport, UnloadedModulesAreThoseOfTheHistoryNotLoadedNow) {
  CCallStack stack(0);
  HMODULE library = LoadLibraryA("msimg32.dll");
  ASSERT_NE(nullptr, library);
  SnapshotModules();
  FreeLibrary(library);
  ASSERT_EQ(nullptr, GetModuleHandleA("msimg32.dll"));
  std::vector<std::string> lines;
  Caller(&lines);
  const int modules = Find(lines, "Modules:");
  const int unloaded = Find(lines, "Unloaded Modules:");
  ASSERT_GT(modules, 0);
  ASSERT_GT(unloaded, modules);
  auto listed = [&](int from, const char* name) {
    for (size_t i = from + 1; i < lines.size() && !lines[i].empty(); i++)
      if (lines[i].find(name) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(-1, listed(modules, "): msimg32.dll (")) << Joined(lines);
  EXPECT_GT(listed(modules, "): crash_tests.exe ("), modules);
  const int gone = listed(unloaded, "): msimg32.dll (");
  ASSERT_GT(gone, unloaded) << Joined(lines);
  EXPECT_EQ(0, lines[gone].compare(0, 3, "  (")) << lines[gone];
  EXPECT_NE(std::string::npos, lines[gone].find(" ms) 0x")) << lines[gone];
  EXPECT_EQ(-1, listed(unloaded, "): crash_tests.exe ("));
}

// A section that faults is cut short; the next one starts normally.
TEST(BugReport, FaultingSectionIsMarkedAndTheReportGoesOn) {
  CONTEXT context;
  RtlCaptureContext(&context);
  EXCEPTION_POINTERS damaged = {nullptr, &context};
  std::vector<std::string> lines;
  WriteBugReport(&damaged, GetCurrentThreadId(), Collect, &lines);
  const int exception = Find(lines, "Exception Information:");
  ASSERT_GT(exception, 0) << Joined(lines);
  EXPECT_EQ("  some exception has occured...", lines[exception + 1]);
  EXPECT_EQ("", lines[exception + 2]);
  EXPECT_EQ("Call Stacks:", lines[exception + 3]);
  EXPECT_GT(Find(lines, "Registers:"), exception);
  EXPECT_EQ("End.", lines.back());
}

}  // namespace
