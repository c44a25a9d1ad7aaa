// Provisional trace object: formats and drops every record; a fatal trace
// shows its box and ends the process.
#include "trace.h"

#include <afx.h>
#include <sstream>

struct CTrace::Impl {
  CRITICAL_SECTION lock;
  std::ostringstream out;
  DWORD lastError = 0;
  const char* file = "";
  int line = 0;
};

CTrace::CTrace() : m_impl(new Impl) { InitializeCriticalSection(&m_impl->lock); }
CTrace::~CTrace() {
  DeleteCriticalSection(&m_impl->lock);
  delete m_impl;
}

void CTrace::Enter() { EnterCriticalSection(&m_impl->lock); }
void CTrace::SaveLastError() { m_impl->lastError = GetLastError(); }
void CTrace::RestoreLastError() { SetLastError(m_impl->lastError); }
std::ostream& CTrace::Out() { return m_impl->out; }

CTrace& CTrace::SetPosition(const char* file, int line) {
  m_impl->file = file;
  m_impl->line = line;
  return *this;
}

CTrace& CTrace::Emit(int, int fatal) {
  std::string text = m_impl->out.str();
  m_impl->out.str(std::string());
  LeaveCriticalSection(&m_impl->lock);
  if (fatal) PMessageBox(nullptr, text.c_str(), "TRACE_C", MB_OK | MB_ICONERROR);
  return *this;
}

void CTrace::SetProcessName(const char*) {}
void CTrace::SetThreadName(const char*) {}
int CTrace::Connect(int) { return 0; }
void CTrace::Disconnect() {}

CTrace& GetTrace() {
  static CTrace trace;
  return trace;
}

void TraceFatalHandOver() { TerminateProcess(GetCurrentProcess(), 3); for (;;) {} }

std::ostream& operator<<(std::ostream& out, const CString& text) {
  return out << static_cast<const char*>(text);
}
