// Message boxes and trace records of a process that is about to end, kept in
// a file for the test that started it. The hooks are plain functions, so a
// host can hand them to a DLL with its own copy of the message-box seam.
#pragma once

#include <afx.h>
#include <string>

namespace boxfile {

// Where Hook and TraceHook append (set before installing them).
void SetPath(const char* path);
// A message-box hook: appends "\x02box\nflags\ncaption\ntext\n\x01\n" and answers IDOK.
int Hook(HWND owner, const char* text, const char* caption, UINT flags);
// A trace hook: appends "trace-error: text\n" or "trace-info: text\n".
void TraceHook(int kind, const char* file, int line, const char* text);
// Appends one line.
void Line(const std::string& text);

struct Box {
  UINT flags = 0;
  std::string caption, text;
};
// The first box of a file written by Hook; flags 0 and empty texts when none.
Box FirstBox(const std::string& contents);

}  // namespace boxfile
