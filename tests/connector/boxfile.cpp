#include "boxfile.h"

#include <stdio.h>
#include <stdlib.h>

#include "trace.h"

namespace boxfile {

namespace {
std::string path;

void Append(const std::string& text) {
  FILE* f = fopen(path.c_str(), "ab");
  if (!f) return;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);  // the process may end right after the box
}
}  // namespace

void SetPath(const char* file) { path = file; }

int Hook(HWND, const char* text, const char* caption, UINT flags) {
  Append("\x02" "box\n" + std::to_string(flags) + "\n" + (caption ? caption : "") + "\n" + (text ? text : "") + "\n\x01\n");
  return IDOK;
}

void TraceHook(int kind, const char*, int, const char* text) {
  Append(std::string(kind == TRACE_KIND_ERROR ? "trace-error: " : "trace-info: ") + text + "\n");
}

void Line(const std::string& text) { Append(text + "\n"); }

Box FirstBox(const std::string& contents) {
  Box box;
  const size_t start = contents.find("\x02" "box\n");
  if (start == std::string::npos) return box;
  const size_t flags = start + 5;
  size_t first = contents.find('\n', flags);
  size_t second = first == std::string::npos ? first : contents.find('\n', first + 1);
  size_t end = second == std::string::npos ? second : contents.find("\n\x01\n", second + 1);
  if (end == std::string::npos) return box;
  box.flags = static_cast<UINT>(strtoul(contents.substr(flags, first - flags).c_str(), nullptr, 10));
  box.caption = contents.substr(first + 1, second - first - 1);
  box.text = contents.substr(second + 1, end - second - 1);
  return box;
}

}  // namespace boxfile
