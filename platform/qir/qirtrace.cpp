/*
 * Builds one line of text per call and appends it to the file that QIR_TRACE names. A Call starts
 * with the name and an opening bracket, the stream operators add the arguments in order, and
 * Result or Finish closes and writes the line. There is no writing destructor, so a Call that
 * reaches neither leaves no line. When the file is not open, on_ is false and the public methods
 * return before any formatting.
 */
#include "qirtrace.h"

#include <stdio.h>
#include <stdlib.h>

#include "qirengine.h"

namespace qir {
namespace {

HANDLE TraceFile() {
  // Evaluated once, at the first use; a later change of the environment variable has no effect,
  // and the handle stays open for the rest of the process.
  static HANDLE file = [] {
    wchar_t path[MAX_PATH];
    DWORD length = GetEnvironmentVariableW(L"QIR_TRACE", path, MAX_PATH);
    // Zero means unset or empty, and a length of MAX_PATH or more means the path did not fit; both
    // turn tracing off.
    if (length == 0 || length >= MAX_PATH) return INVALID_HANDLE_VALUE;
    // Append access without general write access puts each write at the end of the file, and the
    // sharing flags let other processes read or append meanwhile. Earlier content is kept.
    return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  return file;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Document: return "doc";
    case Kind::Text: return "text";
    case Kind::Table: return "table";
    case Kind::Line: return "line";
  }
  return "?";
}

std::string Fixed(double value) {
  char text[64];
  snprintf(text, sizeof(text), "%.3f", value);
  std::string result = text;
  // A tiny negative such as -0.0004 rounds to "-0.000"; dropping the sign keeps equal-looking
  // values equal when traces are compared.
  return result == "-0.000" ? "0.000" : result;
}

}  // namespace

std::string Utf8(const wchar_t* text) {
  if (!text || !*text) return std::string();
  // Length -1 makes the count include the terminating zero, which the resize below cuts off: "č"
  // needs 3 bytes here and ends up as 2. A failed conversion gives an empty string.
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? size : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
  result.resize(size > 0 ? size - 1 : 0);
  return result;
}

std::string HandleId(const void* handle) {
  if (!handle) return "null";
  // Serials count per kind, so the kind's name is needed to tell objects apart. A deleted object
  // is unregistered, so a call that deletes one must add its handle to the line beforehand.
  if (Object* object = Engine::Get().Find(handle)) return KindName(object->kind()) + std::to_string(object->serial());
  char text[32];
  snprintf(text, sizeof(text), "?%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
  return text;
}

void WriteTraceLine(const std::string& line) {
  HANDLE file = TraceFile();
  if (file == INVALID_HANDLE_VALUE) return;
  // Line and line end go out in a single write, so another writer's output does not land between
  // them.
  std::string withEnd = line + "\n";
  DWORD written = 0;
  WriteFile(file, withEnd.data(), static_cast<DWORD>(withEnd.size()), &written, nullptr);
}

Call::Call(const char* name) : on_(TraceFile() != INVALID_HANDLE_VALUE) {
  if (!on_) return;
  line_ = name;
  line_ += "(";
}

void Call::Separator() {
  // No comma before the first argument; each public operator calls this once, before its value.
  if (!first_) line_ += ", ";
  first_ = false;
}

Call& Call::operator<<(int value) {
  if (!on_) return *this;
  Separator();
  line_ += std::to_string(value);
  return *this;
}

Call& Call::operator<<(unsigned value) {
  if (!on_) return *this;
  Separator();
  line_ += std::to_string(value);
  return *this;
}

Call& Call::operator<<(double value) {
  if (!on_) return *this;
  Separator();
  line_ += Fixed(value);
  return *this;
}

Call& Call::Char(wchar_t value) {
  if (!on_) return *this;
  const wchar_t text[2] = {value, 0};
  // The character 0 would look like an empty string, so it is traced as the number 0; the letter A
  // appears as "A" with its quotes.
  return value ? *this << text : *this << 0;
}

Call& Call::operator<<(const wchar_t* text) {
  if (!on_) return *this;
  Separator();
  AppendValue(text);
  return *this;
}

Call& Call::Handle(const void* handle) {
  if (!on_) return *this;
  Separator();
  line_ += HandleId(handle);
  return *this;
}

Call& Call::operator<<(Shown shown) {
  if (!on_) return *this;
  Separator();
  // Prints the role and not the address, which would differ from run to run.
  line_ += shown.pointer ? shown.what : "null";
  return *this;
}

Call& Call::IntPointer(const int* value) {
  if (!on_) return *this;
  Separator();
  // Reads the value at this moment: a pointer to 5 shows as &5. An output parameter added before
  // the work shows its old content.
  line_ += value ? "&" + std::to_string(*value) : "null";
  return *this;
}

// Fields of a record: {name=value name=value}.
void Call::FieldName(const char* name) {
  // Needs a line that is not empty; the record operators append the opening brace first, and the
  // field right after it gets no space.
  if (line_.back() != '{') line_ += ' ';
  line_ += name;
  line_ += '=';
}
void Call::Field(const char* name, double value) { FieldName(name), line_ += Fixed(value); }
void Call::Field(const char* name, int value) { FieldName(name), line_ += std::to_string(value); }
void Call::Field(const char* name, const wchar_t* text) { FieldName(name), AppendValue(text); }
void Call::Field(const char* name, const void* pointer) { FieldName(name), line_ += pointer ? "set" : "null"; }

Call& Call::operator<<(const QIRShape* shape) {
  if (!on_) return *this;
  Separator();
  // The comma operator appends the text and then yields the reference to return.
  if (!shape) return line_ += "null", *this;
  // The order is columns, body, header, footer, so {3,10,1,0} is three columns, ten body rows and
  // one header row.
  line_ += "{" + std::to_string(shape->columns) + "," + std::to_string(shape->bodyRows) + "," +
           std::to_string(shape->headerRows) + "," + std::to_string(shape->footerRows) + "}";
  return *this;
}

// Only the fields in the mask: they are the ones the call reads or writes.
Call& Call::operator<<(const QIRPageInfo* info) {
  if (!on_) return *this;
  Separator();
  if (!info) return line_ += "null", *this;
  line_ += "{";
  Field("mask", static_cast<int>(info->mask));
  const struct { unsigned bit; const char* name; double value; } fields[] = {
      {QIRPI_WIDTH, "width", info->width}, {QIRPI_HEIGHT, "height", info->height}, {QIRPI_LEFT, "left", info->left},
      {QIRPI_TOP, "top", info->top}, {QIRPI_RIGHT, "right", info->right}, {QIRPI_BOTTOM, "bottom", info->bottom},
      {QIRPI_HEADER_DISTANCE, "header", info->headerDistance}, {QIRPI_FOOTER_DISTANCE, "footer", info->footerDistance}};
  for (const auto& field : fields)
    if (info->mask & field.bit) Field(field.name, field.value);
  // Handled apart from the table above because it is an integer and would otherwise print with
  // three decimals.
  if (info->mask & QIRPI_MIRRORED) Field("mirrored", info->mirrored);
  line_ += "}";
  return *this;
}

Call& Call::operator<<(const QIRPageFormat* format) {
  if (!on_) return *this;
  Separator();
  if (!format) return line_ += "null", *this;
  line_ += "{";
  Field("width", format->width);
  Field("height", format->height);
  Field("resolution", format->resolution);
  Field("mirrored", format->mirrored);
  line_ += "}";
  return *this;
}

Call& Call::operator<<(const QIRDeviceW* device) {
  if (!on_) return *this;
  Separator();
  if (!device) return line_ += "null", *this;
  line_ += "{";
  Field("printer", device->printer);
  Field("paper", device->paperSize);
  Field("orientation", device->orientation);
  Field("source", device->source);
  line_ += "}";
  return *this;
}

Call& Call::operator<<(const QIRErrorInfoW* info) {
  if (!on_) return *this;
  Separator();
  if (!info) return line_ += "null", *this;
  line_ += "{";
  Field("page", info->page);
  Field("table", info->table);
  Field("section", info->section);
  Field("column", info->column);
  Field("row", info->row);
  Field("needed", info->needed);
  Field("available", info->available);
  Field("place", info->place);
  Field("text", info->text);
  line_ += "}";
  return *this;
}

Call& Call::operator<<(const QIRPdfOptionsW* o) {
  if (!on_) return *this;
  Separator();
  if (!o) return line_ += "null", *this;
  line_ += "{";
  Field("pageRange", o->pageRange);
  Field("option4", o->option4);
  Field("title", o->title);
  Field("author", o->author);
  Field("subject", o->subject);
  // A function pointer does not convert to const void* by itself; the cast selects the overload
  // that prints "set" or "null".
  Field("callback", reinterpret_cast<const void*>(o->callback));
  Field("option24", o->option24);
  Field("option32", o->option32);
  Field("option40", o->option40);
  Field("option48", o->option48);
  line_ += "}";
  return *this;
}

Call& Call::operator<<(const QIRRtfOptionsW* o) {
  if (!on_) return *this;
  Separator();
  if (!o) return line_ += "null", *this;
  line_ += "{";
  for (int i = 0; i < 8; ++i) Field(("text" + std::to_string(i)).c_str(), o->texts[i]);
  Field("option32", o->option32);
  Field("text36", o->text36);
  Field("text40", o->text40);
  Field("option44", o->option44);
  Field("option48", o->option48);
  Field("option56", o->option56);
  Field("option64", o->option64);
  Field("option72", o->option72);
  Field("option88", o->option88);
  Field("callback", reinterpret_cast<const void*>(o->callback));
  line_ += "}";
  return *this;
}

void Call::AppendValue(int value) { line_ += std::to_string(value); }
void Call::AppendValue(unsigned value) { line_ += std::to_string(value); }
void Call::AppendValue(long long value) { line_ += std::to_string(value); }
void Call::AppendValue(const void* handle) { line_ += HandleId(handle); }

// Quoted; quote, backslash and control characters escaped.
void Call::AppendValue(const wchar_t* text) {
  // Unquoted, so a null pointer differs from an empty string, which shows as a pair of quotes.
  if (!text) return Append("null");
  std::string utf8 = Utf8(text);
  line_ += '"';
  // Unsigned, because the UTF-8 bytes from 0x80 up would be negative as signed char and fall into
  // the control character branch.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      line_ += '\\';
      line_ += static_cast<char>(c);
    } else if (c == '\n') {
      line_ += "\\n";
    } else if (c == '\r') {
      line_ += "\\r";
    } else if (c == '\t') {
      line_ += "\\t";
    } else if (c < 0x20) {
      char hex[8];
      snprintf(hex, sizeof(hex), "\\x%02X", c);
      line_ += hex;
    } else {
      line_ += static_cast<char>(c);
    }
  }
  line_ += '"';
}

void Call::Close() {
  if (!closed_) line_ += ")";
  closed_ = true;
}

void Call::Finish() {
  if (!on_) return;
  Close();
  // Result has already closed the line and added its value when it gets here, so Close adds
  // nothing then, and the flag stops a second Finish from writing the line again.
  if (!written_) WriteTraceLine(line_);
  written_ = true;
}

}  // namespace qir
