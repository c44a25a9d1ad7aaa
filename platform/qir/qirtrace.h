// The call trace: with QIR_TRACE=<file> every export appends one UTF-8 line,
// its name and its arguments (handles as short ids such as doc1 or table3,
// numbers with three decimals, records by field), then " = " and its result.
#pragma once

#include <string>

#include "qirapi.h"

namespace qir {

// A pointer the engine does not own, traced as its role or null.
struct Shown {
  const void* pointer;
  const char* what;
};

class Call {
public:
  explicit Call(const char* name);
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  Call& operator<<(int value);
  Call& operator<<(unsigned value);
  Call& operator<<(double value);
  Call& Char(wchar_t value);
  Call& operator<<(const wchar_t* text);
  Call& operator<<(QIRDOC handle) { return Handle(handle); }
  Call& operator<<(QIRTEXT handle) { return Handle(handle); }
  Call& operator<<(QIRTABLE handle) { return Handle(handle); }
  Call& operator<<(QIRLINE handle) { return Handle(handle); }
  Call& Handle(const void* handle);
  Call& operator<<(Shown shown);
  Call& IntPointer(const int* value);
  Call& operator<<(const QIRShape* shape);
  Call& operator<<(const QIRPageInfo* info);
  Call& operator<<(const QIRPageFormat* format);
  Call& operator<<(const QIRDeviceW* device);
  Call& operator<<(const QIRErrorInfoW* info);
  Call& operator<<(const QIRPdfOptionsW* options);
  Call& operator<<(const QIRRtfOptionsW* options);

  // Writes the line with the result and hands the result back.
  template <class T> T Result(T value) {
    if (!on_) return value;
    Close();
    Append(" = ");
    AppendValue(value);
    Finish();
    return value;
  }
  void Finish();  // writes the line without a result

private:
  void Append(const char* text) { line_ += text; }
  void Close();
  void Separator();
  void AppendValue(int value);
  void AppendValue(unsigned value);
  void AppendValue(long long value);
  void AppendValue(const wchar_t* text);
  void AppendValue(const void* handle);
  template <class H> void AppendValue(H* handle) { AppendValue(static_cast<const void*>(handle)); }
  void FieldName(const char* name);
  void Field(const char* name, double value);
  void Field(const char* name, const void* pointer);
  void Field(const char* name, int value);
  void Field(const char* name, const wchar_t* text);
  std::string line_;
  bool first_ = true;
  bool closed_ = false;
  bool written_ = false;
  bool on_;  // tracing: without it no line is built
};

// The id a handle shows in the trace: doc1, text2, table3, line4; null; or
// ?<hex> for a value the engine does not know.
std::string HandleId(const void* handle);
std::string Utf8(const wchar_t* text);
// Writes one raw line (a stub that never returns writes it before raising).
void WriteTraceLine(const std::string& line);

}  // namespace qir
