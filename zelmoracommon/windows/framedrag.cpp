/*
 * Follows the drag of a window frame with an outline and leaves the final rectangle to the caller.
 * Start records which edges move and how far the cursor is from each; MoveTo, and ClipTo where a
 * limit applies, then change m_rcDrag, and Redraw shows the result. m_rcDrawn remembers the
 * outline now on the screen, which XOR drawing needs to erase it.
 */
#include "framedrag.h"

#include <algorithm>

CBrush* CFrameDrag::Brush() {
  static CBrush brush(RGB(192, 192, 192));
  return &brush;
}

BOOL CFrameDrag::Start(CWnd& window, WPARAM hitTest, LPARAM point, CBrush* brush) {
  m_bLeftEdge = hitTest == HTLEFT || hitTest == HTTOPLEFT || hitTest == HTBOTTOMLEFT;
  m_bRightEdge = hitTest == HTRIGHT || hitTest == HTTOPRIGHT || hitTest == HTBOTTOMRIGHT;
  m_bTopEdge = hitTest == HTTOP || hitTest == HTTOPLEFT || hitTest == HTTOPRIGHT;
  m_bBottomEdge = hitTest == HTBOTTOM || hitTest == HTBOTTOMLEFT || hitTest == HTBOTTOMRIGHT;
  if (!(m_bLeftEdge || m_bRightEdge || m_bTopEdge || m_bBottomEdge)) return FALSE;
  HDC screen = ::GetDC(nullptr);
  if (!screen) return FALSE;
  ::ReleaseDC(nullptr, screen);
  m_bDragging = TRUE;
  window.SetCapture();
  RECT r;
  window.GetWindowRect(&r);
  // Cast to short because coordinates are negative on a monitor left of or above the primary one.
  const int x = (short)LOWORD(point), y = (short)HIWORD(point);
  m_nBottomOffset = r.bottom - y;
  m_nRightOffset = r.right - x;
  m_nTopOffset = y - r.top;
  m_nLeftOffset = x - r.left;
  m_rcDrag = m_rcDrawn = r;
  m_FrameSize.cx = ::GetSystemMetrics(SM_CXFRAME);
  m_FrameSize.cy = ::GetSystemMetrics(SM_CYFRAME);
  Draw(&m_rcDrag, nullptr, brush);
  return TRUE;
}

void CFrameDrag::MoveTo(POINT p, int minWidth, int minHeight) {
  RECT& r = m_rcDrag;
  // A right edge at 500 grabbed at 497 has offset 3, so a cursor at 597 gives 600. With left at
  // 300 and minWidth 200 the result stays at 500 or more.
  if (m_bRightEdge) r.right = std::max<LONG>(p.x + m_nRightOffset, r.left + minWidth);
  if (m_bBottomEdge) r.bottom = std::max<LONG>(p.y + m_nBottomOffset, r.top + minHeight);
  if (m_bTopEdge) r.top = std::min<LONG>(p.y - m_nTopOffset, r.bottom - minHeight);
  if (m_bLeftEdge) r.left = std::min<LONG>(p.x - m_nLeftOffset, r.right - minWidth);
}

void CFrameDrag::ClipTo(const RECT& area) {
  m_rcDrag.right = std::min(m_rcDrag.right, area.right);
  m_rcDrag.bottom = std::min(m_rcDrag.bottom, area.bottom);
  m_rcDrag.top = std::max(m_rcDrag.top, area.top);
  m_rcDrag.left = std::max(m_rcDrag.left, area.left);
}

void CFrameDrag::Redraw(CBrush* brush) {
  Draw(&m_rcDrag, &m_rcDrawn, brush);
  m_rcDrawn = m_rcDrag;
}

void CFrameDrag::Stop(CBrush* brush) {
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED: OnMessage claims that message
  // only while dragging.
  m_bDragging = FALSE;
  ReleaseCapture();
  Draw(nullptr, &m_rcDrawn, brush);
}

UINT CFrameDrag::PositionFlags() const {
  UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  if (!m_bTopEdge && !m_bLeftEdge) flags |= SWP_NOMOVE;
  return flags;
}

// XOR-draws on the screen; the screen DC is attached only meanwhile.
void CFrameDrag::Draw(const RECT* rect, const RECT* last, CBrush* brush) {
  HDC dc = ::GetDC(nullptr);
  if (!dc) return;
  m_ScreenDC.Attach(dc);
  m_ScreenDC.DrawDragRect(rect, m_FrameSize, last, m_FrameSize, brush, brush);
  // Detached so that m_ScreenDC does not later delete a DC that has to be released.
  m_ScreenDC.Detach();
  ::ReleaseDC(nullptr, dc);
}
