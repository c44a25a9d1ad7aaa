// The base of every dialog, tab page and MDI-hosted window of the program:
// the data cycle (Transfer, Validate, UpdateContents, QueryClose) with the
// transfer record, proportional resizing of controls, label colours by
// control id, an optional accelerator table for the main window, the big
// icon, a tooltip control and an optional own dragging of the window frame.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "framedrag.h"
#include "array.h"
#include "transfer.h"

// The three label colours and their switches, kept by the program
// configuration (section "Barvy").
struct structLabelColors {
  COLORREF UnitColor = 0;
  COLORREF AbbreviationColor = 0xA00000;
  COLORREF QuantityColor = 0xA00000;
  BOOL UnitsOn = FALSE;
  BOOL AbbreviationsOn = TRUE;
  BOOL QuantitiesOn = TRUE;
};

// The record the labels follow; the program points it at its configuration.
// Until then it points at a record with the default values.
extern structLabelColors* g_pLabelColors;

// The colour of a label with this control id (20000-20999 units, 21000-21999
// quantities, 22000-22999 abbreviations) while its switch is on; FALSE for
// any other id or a switch that is off.
BOOL GetLabelColor(int id, COLORREF* color);

// How one control follows the dialog's size: a positive value is the
// percentage of the size change the coordinate follows, -1 keeps the
// coordinate at its proportion of the client size, anything else leaves it.
class CResizePercentages : public CObject {
public:
  CResizePercentages(int id, int left, int top, int width, int height);
  int GetID() const { return m_nID; }
  void SetValues(int left, int top, int width, int height);
  void GetValues(int* left, int* top, int* width, int* height) const;
  void GetPending(int* left, int* top, int* width, int* height) const;
  void SetPending(int left, int top, int width, int height);

  double m_dLeft = 0, m_dTop = 0, m_dWidth = 0, m_dHeight = 0;   // proportions for -1
private:
  int m_nID;
  int m_nLeft, m_nTop, m_nWidth, m_nHeight;
  // Hundredths of a pixel left over by earlier layout passes.
  int m_nPendingLeft = 0, m_nPendingTop = 0, m_nPendingWidth = 0, m_nPendingHeight = 0;
};

struct structToolTipID {
  int ID;      // control id, also the tool id
  int Data;
};

// Item operations shared by the base dialog and the base property page; a
// missing item is traced.
void EnableDialogItem(HWND dialog, int id, BOOL enable);
void SetDialogItemReadOnly(HWND dialog, int id, BOOL editable, BOOL clear);
void ShowDialogItem(HWND dialog, int id, BOOL show);

// The end of a transfer cycle of the base dialog and the base property page:
// TRUE when nothing failed; else the failing control gets the focus (unless
// a child of it has it) and the answer is FALSE.
BOOL FinishTransferCycle(CTransfer& t);

// Hands the mouse messages of a window (the base dialog, the base property
// page) to its tooltip control; other messages and a window without one
// are left alone.
void RelayToolTip(CToolTipCtrl& toolTip, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CPDialog : public CDialog {
public:
  CPDialog(UINT dialogId, CWnd* parent);
  ~CPDialog() override;

  virtual BOOL ValidateData(int quiet);
  virtual void Transfer(CTransfer* t) { (void)t; }
  virtual void Validate(CTransfer* t) { (void)t; }
  virtual void UpdateContents();
  virtual BOOL QueryClose() { return TRUE; }
  virtual void OnGridContextMenu(int x, int y, int flags) { (void)x; (void)y; (void)flags; }
  virtual void EnableItem(int id, BOOL enable);
  virtual void SetItemReadOnly(int id, BOOL editable, BOOL clear);
  virtual void ShowItem(int id, BOOL show);

  BOOL TransferData(int direction);
  void SetResize(int id, int left, int top, int width, int height);
  void RecalcLayout(int cx, int cy);
  void UpdateToolRects();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  UINT m_nDialogID;
  RECT m_rcLastClient;
  BOOL m_bInLayout;
  BOOL m_bSetIcon;
  UINT m_nIconID;
  int m_nMinWidth;
  int m_nMinHeight;
  BOOL m_bUseAccelerators;
  WORD m_wAcceleratorID;
  HACCEL m_hAccelerators;
  BOOL m_bFrameDrag;
  CFrameDrag m_FrameDrag;
  CObArray m_ResizeList;
  TDirectArray<structToolTipID> m_ToolTips;
  CToolTipCtrl m_ToolTip;

protected:
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* mmi);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  // Shared by TransferData and ValidateData: focuses the failing control.
  BOOL FinishCycle(CTransfer& t);
  // The tooltip window, created when the dialog has tools.
  BOOL EnsureToolTip();
  CResizePercentages* FindResize(int id) const;
  void MeasureProportions(CResizePercentages* entry, int left, int top, int width, int height);
  POINT ScreenPoint(LPARAM clientPoint) const;
  void EndFrameDrag(LPARAM point);
};

