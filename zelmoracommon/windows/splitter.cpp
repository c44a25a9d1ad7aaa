/*
 * Moves a splitter bar in its parent window and adjusts the controls beside it. Pressing the
 * button starts tracking with the mouse captured; moving then shifts either the bar itself (live)
 * or an outline drawn on the parent, and releasing notifies the parent and carries out an outlined
 * move. Layout changes all end in MoveBar, which works in the parent's client coordinates. The
 * window must be subclassed first, as that is where the parent is found.
 */
#include "splitter.h"

#include <vector>

#include "CallStack.h"

namespace {
// SWP_NOZORDER makes the null insert-after handle in Apply meaningless, so the stacking of the
// controls does not change.
const UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
const SIZE kDragBorder = {2, 2};

RECT ChildRect(HWND parent, HWND child) {
  RECT r;
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(nullptr, parent, (LPPOINT)&r, 2);
  return r;
}

bool Listed(const TDirectArray<int>& list, int id) {
  for (int i = 0; i < list.Count; ++i)
    if (list[i] == id) return true;
  return false;
}

struct Placement {
  HWND window;
  RECT rect;
  bool repaintWhole;
};

// All positions change at once; without a batch each control moves alone.
void Apply(const std::vector<Placement>& moves) {
  // The 10 is only an initial capacity; the batch grows when more windows are added.
  HDWP batch = ::BeginDeferWindowPos(10);
  for (const Placement& m : moves) {
    const RECT& r = m.rect;
    if (batch) batch = ::DeferWindowPos(batch, m.window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kMoveFlags);
    if (!batch) ::MoveWindow(m.window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  if (batch) ::EndDeferWindowPos(batch);
  for (const Placement& m : moves)
    if (m.repaintWhole) ::InvalidateRect(m.window, nullptr, TRUE);
}
}  // namespace

BEGIN_MESSAGE_MAP(CPSplitBar, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CPSplitBar::CPSplitBar(int orientation, int mode)
    : nGapTop(orientation == 0 ? 20 : 0), nGapBottom(orientation == 0 ? 20 : 0),
      nGapLeft(orientation == 1 ? 20 : 0), nGapRight(orientation == 1 ? 20 : 0),
      nMinTop(orientation == 0 ? 30 : 0), nMinBottom(orientation == 0 ? 30 : 0),
      nMinLeft(orientation == 1 ? 30 : 0), nMinRight(orientation == 1 ? 30 : 0), nMaxBottom(0), nMaxRight(0),
      bLive(FALSE), nMode(mode), nOrientation(orientation), m_ptPress{0, 0}, m_nParentHeight(0),
      m_nParentWidth(0), m_rcTracking{}, m_rcCurrent{}, m_rcStart{}, m_rcUndo{}, m_pParent(nullptr),
      bDragging(FALSE), m_hCursorV(nullptr), m_hCursorH(nullptr), m_MoveList(5, 1), m_ResizeList(5, 1) {}

CPSplitBar::~CPSplitBar() {
  if (m_dcDrag.m_hDC && m_pParent) ::ReleaseDC(m_pParent->m_hWnd, m_dcDrag.Detach());
}

void CPSplitBar::PreSubclassWindow() {
  CALL_STACK_MESSAGE("CPSplitBar::PreSubclassWindow()");
  CWnd::PreSubclassWindow();
  m_pParent = GetParent();
  ReadParentSize();
  const char* v = MAKEINTRESOURCEA(20196);
  const char* h = MAKEINTRESOURCEA(20197);
  m_hCursorV = ::LoadCursorA(AfxFindResourceHandle(v, (const char*)RT_GROUP_CURSOR), v);
  m_hCursorH = ::LoadCursorA(AfxFindResourceHandle(h, (const char*)RT_GROUP_CURSOR), h);
}

void CPSplitBar::ReadParentSize() {
  if (!m_pParent) return;
  RECT client;
  m_pParent->GetClientRect(&client);
  m_nParentHeight = client.bottom;
  m_nParentWidth = client.right;
}

RECT CPSplitBar::Shifted(RECT r, int d) const {
  ::OffsetRect(&r, Vertical() ? d : 0, Vertical() ? 0 : d);
  return r;
}

RECT CPSplitBar::BarRect() const { return ChildRect(::GetParent(m_hWnd), m_hWnd); }

int CPSplitBar::EndLimit() const {
  const int max = Vertical() ? nMaxRight : nMaxBottom;
  // A maximum below 1 counts as not set. The limit then follows the parent: a width of 500 with
  // nMinRight 30 gives 470.
  if (max >= 1) return max;
  return Vertical() ? m_nParentWidth - nMinRight : m_nParentHeight - nMinBottom;
}

BOOL CPSplitBar::Allowed(const RECT& moved, int d, BOOL live) const {
  // Only the limit in the direction of travel is tested, so a bar that already lies outside, for
  // example after the parent shrank, can still be moved back.
  if (d < 0 && Start(moved) < (Vertical() ? nMinLeft : nMinTop)) return FALSE;
  // A live move may end exactly on the limit, an outlined one must stay short of it: with a limit
  // of 470, an end at 470 passes live and is refused otherwise.
  if (d > 0 && (live ? End(moved) > EndLimit() : End(moved) >= EndLimit())) return FALSE;
  return TRUE;
}

void CPSplitBar::SetPosition(POINT pt) {
  CALL_STACK_MESSAGE("CPSplitBar::SetPosition(%d, %d)", pt.x, pt.y);
  if (!m_pParent) return;
  // The point is in the parent's client coordinates and becomes a distance from the bar's present
  // start. The limits of Allowed are not applied on this path.
  const int d = Along(pt) - Start(BarRect());
  MoveBar(Vertical() ? POINT{d, 0} : POINT{0, d}, nMode == 0);
}

void CPSplitBar::MoveBar(POINT delta, BOOL resizeNeighbours) {
  CALL_STACK_MESSAGE("CPSplitBar::MoveBar(%d, %d, %d)", delta.x, delta.y, resizeNeighbours);
  const int d = Along(delta);
  if (!m_pParent || !m_hWnd || d == 0) return;
  const HWND parent = m_pParent->m_hWnd;
  const RECT bar = BarRect();
  const int gapBefore = Vertical() ? nGapLeft : nGapTop;
  const int gapAfter = Vertical() ? nGapRight : nGapBottom;
  // Grows a control's end edge, or moves its start edge keeping the far edge.
  auto growEnd = [&](RECT r) { (Vertical() ? r.right : r.bottom) += d; return r; };
  auto moveStart = [&](RECT r) { (Vertical() ? r.left : r.top) += d; return r; };
  std::vector<Placement> moves;
  for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(w);
    // Listed controls are handled by the loops below; leaving them out here keeps a control from
    // being placed twice.
    if (w == m_hWnd || Listed(m_MoveList, id) || Listed(m_ResizeList, id)) continue;
    const RECT r = ChildRect(parent, w);
    // A neighbour must share some of the bar's length; merely touching it counts.
    const bool across = Vertical() ? (r.top <= bar.bottom && r.bottom >= bar.top)
                                   : (r.left <= bar.right && r.right >= bar.left);
    if (!across) continue;
    // With a bar from 100 to 104, gaps of 20 and d = 10, a control ending at 95 lies within 80 to
    // 100 and then ends at 105. One starting at 110 lies within 104 to 124 and then starts at 120,
    // its far edge unchanged. When neighbours are not resized, both shift whole by 10.
    if (End(r) >= Start(bar) - gapBefore && End(r) <= Start(bar))
      moves.push_back({w, resizeNeighbours ? growEnd(r) : Shifted(r, d), false});
    else if (Start(r) >= End(bar) && Start(r) <= End(bar) + gapAfter)
      moves.push_back({w, resizeNeighbours ? moveStart(r) : Shifted(r, d), false});
  }
  // These shift whole whatever their distance from the bar and whatever the mode.
  for (int i = 0; i < m_MoveList.Count; ++i)
    if (HWND w = ::GetDlgItem(parent, m_MoveList[i])) moves.push_back({w, Shifted(ChildRect(parent, w), d), true});
  for (int i = 0; i < m_ResizeList.Count; ++i) {
    HWND w = ::GetDlgItem(parent, m_ResizeList[i]);
    if (!w) continue;
    const RECT r = ChildRect(parent, w);
    // The side of the bar decides which edge follows it; a control that overlaps the bar along its
    // travel is left alone.
    if (End(r) <= Start(bar)) moves.push_back({w, growEnd(r), false});
    else if (Start(r) >= End(bar)) moves.push_back({w, moveStart(r), false});
  }
  const RECT moved = Shifted(bar, d);
  moves.push_back({m_hWnd, moved, true});
  // Applied after all rectangles have been measured, so each one is computed from the old layout.
  Apply(moves);
  // The controls the bar moves onto repaint where it passed.
  RECT passed;
  ::UnionRect(&passed, &bar, &moved);
  ::RedrawWindow(parent, &passed, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---- Dragging ------------------------------------------------------------------

void CPSplitBar::DrawTracking(const RECT* r, const RECT* last) {
  if (m_dcDrag.m_hDC) m_dcDrag.DrawDragRect(r, kDragBorder, last, kDragBorder);
}

void CPSplitBar::BeginTracking() {
  CALL_STACK_MESSAGE("CPSplitBar::BeginTracking()");
  if (!m_pParent) return;
  m_dcDrag.Attach(::GetDC(m_pParent->m_hWnd));
  // The parent may have been resized since the bar was created, and EndLimit depends on its size.
  ReadParentSize();
  m_rcStart = m_rcCurrent = m_rcTracking = BarRect();
  // A live drag changes the layout as it goes, so the way back is saved at the start. An outlined
  // drag saves it on release, if the bar really moved.
  if (bLive) m_rcUndo = m_rcStart;
  else DrawTracking(&m_rcTracking, nullptr);
  bDragging = TRUE;
  SetCapture();
  SetFocus();
  ::SetCursor(::LoadCursorA(nullptr, Vertical() ? (const char*)IDC_SIZEWE : (const char*)IDC_SIZENS));
}

void CPSplitBar::EndTracking(BOOL erase) {
  CALL_STACK_MESSAGE("CPSplitBar::EndTracking(%d)", erase);
  if (erase) DrawTracking(nullptr, &m_rcTracking);
  // The context from BeginTracking is held for the whole drag and must go back to the same parent
  // window.
  if (m_dcDrag.m_hDC) ::ReleaseDC(m_pParent->m_hWnd, m_dcDrag.Detach());
  ::SetCursor(::LoadCursorA(nullptr, (const char*)IDC_ARROW));
  // Cleared first: releasing the capture comes back as WM_CAPTURECHANGED.
  bDragging = FALSE;
  ::ReleaseCapture();
}

void CPSplitBar::OnLButtonDown(UINT, CPoint point) {
  if (bDragging) return;
  m_ptPress = point;
  BeginTracking();
}

void CPSplitBar::OnMouseMove(UINT flags, CPoint point) {
  // The flags must be exactly the left button, so moves with Ctrl, Shift or another button held
  // are ignored.
  if (!bDragging || flags != MK_LBUTTON) return;
  const POINT pointer = point;
  // Both points are relative to the bar. Pressed at 2 and now at 7, d is 5. In a live drag the bar
  // follows and the pointer is back at 2, so d is a single step; an outlined bar stands still, so
  // d is the whole distance from the start.
  const int d = Along(pointer) - Along(m_ptPress);
  if (bLive) {
    m_rcCurrent = BarRect();
    if ((nMode == 0 || nMode == 1) && Allowed(Shifted(m_rcCurrent, d), d, TRUE))
      MoveBar(Vertical() ? POINT{d, 0} : POINT{0, d}, nMode == 0);
    return;
  }
  const RECT moved = Shifted(m_rcStart, d);
  // A refused position leaves the outline at the last allowed one, which is also where a release
  // puts the bar.
  if (!Allowed(moved, d, FALSE)) return;
  DrawTracking(&moved, &m_rcTracking);
  // m_rcTracking is the outline to erase next, m_rcCurrent the position that will be reported.
  m_rcTracking = m_rcCurrent = moved;
}

void CPSplitBar::OnLButtonUp(UINT, CPoint) {
  if (!bDragging) return;
  EndTracking(!bLive);
  if (bLive) m_rcCurrent = BarRect();
  // For an outlined drag the parent hears of the new position before the layout is carried out, so
  // the bar itself still stands at the old one.
  Notify();
  if (bLive || ::EqualRect(&m_rcCurrent, &m_rcStart)) return;
  m_rcUndo = m_rcStart;
  const int d = Start(m_rcCurrent) - Start(m_rcStart);
  if (Allowed(m_rcCurrent, d, FALSE)) LayOut(d);
}

// Mode 0 resizes the neighbours, mode 1 moves them, any other lays out nothing.
void CPSplitBar::LayOut(int d) {
  if (nMode != 0 && nMode != 1) return;
  MoveBar(Vertical() ? POINT{d, 0} : POINT{0, d}, nMode == 0);
}

void CPSplitBar::Undo() {
  // There is one level of undo: the rectangle is emptied after use, and a second call returns
  // here.
  if (::IsRectEmpty(&m_rcUndo)) return;
  LayOut(Start(m_rcUndo) - Start(BarRect()));
  ::SetRectEmpty(&m_rcUndo);
}

void CPSplitBar::Notify() {
  if (!m_pParent) return;
  structSplitNotify n = {};
  n.hdr.hwndFrom = m_hWnd;
  n.hdr.idFrom = (UINT)GetDlgCtrlID();
  n.hdr.code = SPLITN_RELEASED;
  n.Rect = m_rcCurrent;
  // Sent, not posted, because the record lives on this stack and must be read before the call
  // returns.
  m_pParent->SendMessage(WM_NOTIFY, n.hdr.idFrom, (LPARAM)&n);
}

BOOL CPSplitBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // Losing the capture ends the drag without notifying the parent. An outlined bar stays where
      // it was; a live one stays where it had got to.
      if (bDragging) EndTracking(!bLive);
      break;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so
      // no drag is running when the mode changes.
      bLive = !bLive;
      *result = 0;
      return TRUE;
    case WM_RBUTTONUP:
      Undo();
      break;
    case WM_SETCURSOR: {
      HCURSOR own = Vertical() ? m_hCursorV : m_hCursorH;
      ::SetCursor(own ? own : ::LoadCursorA(nullptr, Vertical() ? (const char*)IDC_SIZEWE : (const char*)IDC_SIZENS));
      *result = TRUE;
      return TRUE;
    }
    case WM_ERASEBKGND:
      *result = TRUE;
      // Reported as erased, so the default background is not painted.
      return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}
