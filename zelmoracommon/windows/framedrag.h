// Resizing a window by dragging its frame, as the base dialog and the MDI
// dialog holder do it: the edges a hit on the frame moves, the cursor's
// offsets from them, and an XOR outline on the screen until the button is up.
#pragma once

#include <afxwin.h>

class CFrameDrag {
public:
  BOOL IsDragging() const { return m_bDragging; }
  // On a sizing hit of the window's frame (screen point): captures the mouse,
  // notes the edges and offsets and draws the outline. FALSE for any other hit.
  BOOL Start(CWnd& window, WPARAM hitTest, LPARAM screenPoint, CBrush* brush);
  // The dragged edges follow the cursor (screen coordinates) without making
  // the rectangle smaller than the minimum size.
  void MoveTo(POINT cursor, int minWidth, int minHeight);
  void ClipTo(const RECT& area);
  // Draws the outline at the rectangle, erasing the one drawn before.
  void Redraw(CBrush* brush);
  // Releases the mouse and erases the outline; the rectangle stays.
  void Stop(CBrush* brush);
  // The size-change flags of the final SetWindowPos: the origin stays unless
  // the top or left edge moved.
  UINT PositionFlags() const;
  const RECT& Rect() const { return m_rcDrag; }

  // The frame-drag cases of a window procedure, the same for every window
  // that drags its frame: TRUE when the message is taken (the procedure then
  // answers 0). follow(lParam) moves the edges after the cursor on a mouse
  // move, end(lParam) finishes the drag when the button is up.
  template <class Follow, class End>
  BOOL OnMessage(CWnd& window, BOOL enabled, UINT message, WPARAM wParam, LPARAM lParam,
                 Follow follow, End end) {
    switch (message) {
      case WM_NCLBUTTONDOWN: return enabled && Start(window, wParam, lParam, Brush());
      case WM_MOUSEMOVE:
        if (m_bDragging) {
          follow(lParam);
          Redraw(Brush());
        }
        return FALSE;
      case WM_LBUTTONUP:
        if (!m_bDragging) return FALSE;
        end(lParam);
        return TRUE;
      case WM_CAPTURECHANGED: return m_bDragging;
      default: return FALSE;
    }
  }
  // The light-grey brush of the drag outlines, made once for the program.
  static CBrush* Brush();

private:
  void Draw(const RECT* rect, const RECT* last, CBrush* brush);

  int m_nBottomOffset = 0, m_nRightOffset = 0, m_nTopOffset = 0, m_nLeftOffset = 0;
  BOOL m_bDragging = FALSE;
  BOOL m_bRightEdge = FALSE, m_bBottomEdge = FALSE, m_bTopEdge = FALSE, m_bLeftEdge = FALSE;
  CDC m_ScreenDC;
  SIZE m_FrameSize = {0, 0};
  RECT m_rcDrag = {0, 0, 0, 0};
  RECT m_rcDrawn = {0, 0, 0, 0};
};
