// CGridCombo: the list that drops down under an edited grid cell. An owner
// creates it when the grid begins an edit, fills it and places it under the
// cell; the list holds the mouse capture while open and writes the chosen
// entry into the grid's edit field, which has the owner store it. The arrow
// keys store the highlighted entry at once; Escape then gives the cell the
// value it held when the list opened.
#pragma once

#include <afxwin.h>

#include "GridNotify.h"

class CGrid;
class CPGdi;

class CGridCombo : public CListBox {
public:
  explicit CGridCombo(BOOL wholeEntry);
  ~CGridCombo() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CGrid* grid, CPGdi* gdi);
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

  void SendSel2Grid();
  int GetIdealWidth();

  CGrid* pGrid;
  CPGdi* pGdi;
  BOOL bScrolling;
  BOOL bSending;
  // TRUE while Escape hands the cell's value from before the list back to
  // the grid: an owner whose store of the cell changes more of its row puts
  // the row back as it was when it opened the list.
  BOOL bGivingBack;
  BOOL bNoLiveUpdate;
  int nValueKind;  // 1 integer, 2 real, else text
  DWORD_PTR dwSelItemData;  // wide enough for a pointer as item data
  char szDelimiters[260];
  int nToken;      // 1-based field sent, when positive and delimiters are set
  double dFactor;  // a real read from the entry is multiplied by it
  BOOL bWholeEntry;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void ResetConversion();
  int OnCreate(LPARAM lParam, WPARAM wParam);
  void OnKeyDown(WPARAM key);
  void OnLButtonDown(WPARAM keys, LPARAM lParam);
  void OnMouseMove(LPARAM lParam);
  void OnMouseWheel(WPARAM wParam);
  void KeepCellValue();
  void GiveBackCellValue();
  BOOL m_bClosing = FALSE;  // the capture is released while closing
  // The owner's value of the cell before the first entry the arrow keys sent.
  BOOL m_bKept = FALSE;
  char m_szKept[GRID_TEXT_SIZE] = "";
};
