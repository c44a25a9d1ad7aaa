// The call-stack section of the bug report: frame texts with text, integer
// and real arguments, compared with a report of the same frames written by
// the earlier frame formatter (the C library's), kept in tests/data.
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "BugReport.h"
#include "CallStack.h"
#include "array.h"
#include "testsupport.h"

namespace {

void Collect(void* argument, const char* text, int indent) {
  static_cast<std::vector<std::string>*>(argument)->push_back((indent ? "  " : "") + std::string(text));
}

__attribute__((noinline)) void WriteReport(std::vector<std::string>* lines) {
  CONTEXT context;
  RtlCaptureContext(&context);
  EXCEPTION_RECORD record = {};
  record.ExceptionCode = 0xC0000094;
  record.ExceptionAddress = reinterpret_cast<void*>(&WriteReport);
  EXCEPTION_POINTERS pointers = {&record, &context};
  WriteBugReport(&pointers, GetCurrentThreadId(), Collect, lines);
}

const std::string kLimit(CALL_STACK_MAX_TEXT - 6, 'x');     // "Full()" plus this fills the limit
const std::string kOverLimit(CALL_STACK_MAX_TEXT - 5, 'y');  // one character too many

// Frame i of the report; each frame calls the next one.
__attribute__((noinline)) void Frame(int i, std::vector<std::string>* lines) {
  char stackText[16] = "dočasný";  // gone before the report would format it
  const char* nothing = nullptr;
  switch (i) {
    case 0: { CALL_STACK_MESSAGE("CMistnost::DejTeleso(%d)", 3); Frame(i + 1, lines); return; }
    case 1: { CALL_STACK_MESSAGE("Cela(%d, %d, %d)", -1, INT_MIN, INT_MAX); Frame(i + 1, lines); return; }
    case 2: { CALL_STACK_MESSAGE("Bez(%u, %u, %lu)", 0u, 4294967295u, 4000000000ul); Frame(i + 1, lines); return; }
    case 3: { CALL_STACK_MESSAGE("Hex(%X, %x)", 0xBEEFu, 0xbeefu); Frame(i + 1, lines); return; }
    case 4: { CALL_STACK_MESSAGE("Text(%s)", "Kuchyně 1.01 – obývák"); Frame(i + 1, lines); return; }
    case 5: { CALL_STACK_MESSAGE("Prazdny(%s, %s, , )", "", "b"); Frame(i + 1, lines); return; }
    case 6: { CALL_STACK_MESSAGE("Smes(%s, %d, %u, %s)", "1.01a", -42, 7u, "Řež"); Frame(i + 1, lines); return; }
    case 7: { CALL_STACK_MESSAGE("Realne(%f)", 65.0); Frame(i + 1, lines); return; }
    case 8: { CALL_STACK_MESSAGE("Realne(%.1f, %.1f, %f)", 12.25, -0.05, 1e20); Frame(i + 1, lines); return; }
    case 9: { CALL_STACK_MESSAGE("Realne(%g, %g, %g)", 1e-5, 123456789.0, 0.5); Frame(i + 1, lines); return; }
    case 10: { CALL_STACK_MESSAGE("Realne(%f, %d)", -1.0, 12); Frame(i + 1, lines); return; }
    case 11: { CALL_STACK_MESSAGE("Procento 100%% (%d%%)", 5); Frame(i + 1, lines); return; }
    case 12: { CALL_STACK_MESSAGE("BezArgumentu()"); Frame(i + 1, lines); return; }
    case 13: { CALL_STACK_MESSAGE("Nic(%s)", nothing); Frame(i + 1, lines); return; }
    case 14: { CALL_STACK_MESSAGE("Sirka(%5d|%-4d|%03u|%ld|%li|%i)", 42, 7, 9u, -5l, 6l, -7); Frame(i + 1, lines); return; }
    case 15: { CALL_STACK_MESSAGE("Znak(%c)", 'Z'); Frame(i + 1, lines); return; }
    case 16: {
      CALL_STACK_MESSAGE("Kopie(%s)", stackText);
      stackText[0] = 'X';
      Frame(i + 1, lines);
      return;
    }
    case 17: { CALL_STACK_MESSAGE("Full(%s)", kLimit.c_str()); Frame(i + 1, lines); return; }
    case 18: { CALL_STACK_MESSAGE("Over(%s)", kOverLimit.c_str()); Frame(i + 1, lines); return; }
    default: WriteReport(lines);
  }
}

// The lines of the reporting thread's frames, between its header and "----".
std::vector<std::string> FrameLines(const std::vector<std::string>& lines) {
  std::vector<std::string> frames;
  size_t i = 0;
  while (i < lines.size() && lines[i].compare(0, 25, "  Thread with Exception (") != 0) i++;
  for (i++; i < lines.size() && lines[i] != "  ----"; i++) frames.push_back(lines[i]);
  return frames;
}

// The owner's bug-report thread registers its own stack once it runs, which
// on a busy machine can be well after the owner's start; the report lists
// that stack after the reporting thread's frames, behind "----".
bool BugReportThreadRegistered() {
  for (DWORD waited = 0;; waited += 10) {
    LockCallStackList();
    const int stacks = GetCallStackList().Count;
    UnlockCallStackList();
    if (stacks >= 2) return true;
    if (waited >= testsupport::WaitBound(10000)) return false;
    Sleep(10);
  }
}

TEST(CallStackFrames, ReportShowsTheFramesAsBefore) {
  CCallStack stack(0);
  ASSERT_TRUE(BugReportThreadRegistered()) << "the bug-report thread's stack never joined the list";
  std::vector<std::string> lines;
  Frame(0, &lines);
  const std::vector<std::string> frames = FrameLines(lines);
  ASSERT_EQ(19u, frames.size());

  std::string written;
  for (const std::string& frame : frames) written += frame + "\n";
  const std::vector<unsigned char> expected = testsupport::ReadFileBytes(testsupport::DataPath("callstack_frames.txt"));
  EXPECT_EQ(std::string(expected.begin(), expected.end()), written);
}

}  // namespace
