// Splitter bars: a subclassed dialog control that the user drags to share a
// page's area between the controls on its two sides.
#pragma once

#include <afxwin.h>

#include "array.h"

// WM_NOTIFY code sent to the parent after each release of the left button.
const UINT SPLITN_RELEASED = 45246;

struct structSplitNotify {
  NMHDR hdr;
  RECT Rect;   // the bar's rectangle in the parent's client coordinates
};

class CPSplitBar : public CWnd {
public:
  CPSplitBar(int nOrientation, int nMode);
  ~CPSplitBar() override;

  void AddMoveControl(int id) { m_MoveList.Add(id); }
  void AddResizeControl(int id) { m_ResizeList.Add(id); }
  void SetPosition(POINT pt);
  void MoveBar(POINT delta, BOOL resizeNeighbours);

  virtual void BeginTracking();
  // erase: the drag rectangle is on the screen and must go.
  virtual void EndTracking(BOOL erase);

  int nGapTop;
  int nGapBottom;
  int nGapLeft;
  int nGapRight;
  int nMinTop;
  int nMinBottom;
  int nMinLeft;
  int nMinRight;
  int nMaxBottom;
  int nMaxRight;
  BOOL bLive;
  int nMode;
  int nOrientation;
  POINT m_ptPress;
  int m_nParentHeight;
  int m_nParentWidth;
  RECT m_rcTracking;
  RECT m_rcCurrent;
  RECT m_rcStart;
  RECT m_rcUndo;
  CDC m_dcDrag;
  CWnd* m_pParent;
  BOOL bDragging;
  HCURSOR m_hCursorV;
  HCURSOR m_hCursorH;
  TDirectArray<int> m_MoveList;
  TDirectArray<int> m_ResizeList;

protected:
  void PreSubclassWindow() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  bool Vertical() const { return nOrientation == 1; }
  int Along(POINT p) const { return Vertical() ? p.x : p.y; }
  int Start(const RECT& r) const { return Vertical() ? r.left : r.top; }
  int End(const RECT& r) const { return Vertical() ? r.right : r.bottom; }
  RECT Shifted(RECT r, int d) const;
  RECT BarRect() const;
  int EndLimit() const;
  BOOL Allowed(const RECT& moved, int d, BOOL live) const;
  void ReadParentSize();
  void LayOut(int d);
  void Undo();
  void Notify();
  void DrawTracking(const RECT* r, const RECT* last);
};

class CPSplitterH : public CPSplitBar {
public:
  CPSplitterH() : CPSplitBar(0, 0) {}
};

class CPSplitterV : public CPSplitBar {
public:
  CPSplitterV() : CPSplitBar(1, 0) {}
};
