// Test helpers around the trace module, shared by the test programs of the
// in-house library: the records of one test, and child processes that must
// end on a fatal trace.
#pragma once

#include <afx.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "testsupport.h"
#include "trace.h"

// Collects the trace records made while it lives.
class TraceRecords {
public:
  struct Record {
    int kind;
    std::string text;
  };

  TraceRecords() : previous_(SetTraceRecordHook(&TraceRecords::Hook)) { Current() = this; }
  ~TraceRecords() {
    SetTraceRecordHook(previous_);
    Current() = nullptr;
  }

  const std::vector<Record>& All() const { return records_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Record& r : records_) texts.push_back(r.text);
    return texts;
  }
  void Clear() { records_.clear(); }
  bool Has(int kind, const std::string& text) const {
    for (const Record& r : records_)
      if (r.kind == kind && r.text == text) return true;
    return false;
  }

private:
  static TraceRecords*& Current() {
    static TraceRecords* current = nullptr;
    return current;
  }
  static void Hook(int kind, const char*, int, const char* text) {
    if (Current()) Current()->records_.push_back({kind, text});
  }

  TraceRecordHook previous_;
  std::vector<Record> records_;
};

// A child test calls FatalChild::Install() before its fatal call and
// FatalChild::Note("returned") after it; the parent runs it with
// FatalChild::Run and reads what the child logged: "trace <kind>: <text>",
// "box: <text>" and the notes, one a line.
namespace FatalChild {

inline const char* LogVariable() { return "ZELMORA_FATAL_CHILD_LOG"; }

inline void Note(const std::string& line) {
  char path[MAX_PATH];
  if (!GetEnvironmentVariableA(LogVariable(), path, sizeof(path))) return;
  FILE* file = fopen(path, "ab");
  if (!file) return;
  fputs(line.c_str(), file);
  fputc('\n', file);
  fclose(file);
}

inline int LogBox(HWND, const char* text, const char*, UINT) {
  Note(std::string("box: ") + text);
  return IDOK;
}

inline void LogTrace(int kind, const char*, int, const char* text) {
  Note("trace " + std::to_string(kind) + ": " + text);
}

inline void Install() {
  SetMessageBoxHook(&LogBox);
  SetTraceRecordHook(&LogTrace);
}

struct Result {
  DWORD code;
  std::string log;
};

// A fatal error hands itself on as the internal exception; a test program
// has no crash filter, so the exception ends it with its code.
const DWORD kFatalExitCode = 0xE0EA4321;

// Runs the child test `test` of the suite in a fresh process.
inline Result Run(const std::string& suite, const std::string& test) {
  std::string log = testsupport::TempFolder((suite + "_" + test).c_str()) + "child.log";
  std::string filter = suite + "." + test;
  Result result;
  result.code = testsupport::RunSelf(filter.c_str(), LogVariable(), log.c_str());
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(log);
  result.log.assign(bytes.begin(), bytes.end());
  return result;
}

// In the log of a child that ended on a fatal trace with `text`: the error
// record directly followed by the box.
inline std::string FatalRecordAndBox(const std::string& text) {
  return "trace " + std::to_string(TRACE_KIND_ERROR) + ": " + text + "\nbox: ";
}

}  // namespace FatalChild
