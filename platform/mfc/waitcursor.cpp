#include "afx.h"

CWaitCursor::CWaitCursor()
    : m_Previous(::SetCursor(::LoadCursorA(nullptr, (const char*)IDC_WAIT))), m_Waiting(true) {}

CWaitCursor::~CWaitCursor() { EndWait(); }

void CWaitCursor::Restore() {
  HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, (const char*)IDC_WAIT));
  if (!m_Waiting) m_Previous = previous;
  m_Waiting = true;
}

void CWaitCursor::EndWait() {
  if (!m_Waiting) return;
  ::SetCursor(m_Previous);
  m_Waiting = false;
}
