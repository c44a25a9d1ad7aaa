// The base of the program's property pages: the data cycle of the base
// dialog with the transfer record, label colours, item operations and a
// memory of the focused control across activations.
#pragma once

#include <afxdlgs.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "array.h"
#include "pdialog.h"
#include "transfer.h"

struct TToolTipID {
  int32_t ID;     // control id, also the tool id
  int32_t Data;
};
static_assert(sizeof(TToolTipID) == 8, "a tooltip record is two 32-bit fields");

class CPPropertyPage : public CPropertyPage {
public:
  explicit CPPropertyPage(UINT dialogId);
  ~CPPropertyPage() override;

  virtual void Transfer(CTransfer* t) { (void)t; }
  virtual void Validate(CTransfer* t) { (void)t; }
  virtual BOOL QueryClose() { return TRUE; }
  virtual void EnableItem(int id, BOOL enable);
  virtual void SetItemReadOnly(int id, BOOL editable, BOOL clear);
  virtual void ShowItem(int id, BOOL show);

  BOOL TransferData(int direction);
  BOOL ValidateData();

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND m_hFocus;
  RECT m_rcLastClient;
  BOOL m_bInLayout;
  CObArray m_ResizeList;
  TIndirectArray<TToolTipID> m_ToolTips;
  CToolTipCtrl m_ToolTip;

protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg BOOL OnNcActivate(BOOL active);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnSaveFocus(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // Validates and stores; only then the library's own OK.
  BOOL StoreData();
  BOOL FinishCycle(CTransfer& t);
  void RecalcLayout(int cx, int cy);
  void RememberFocus();
  void RestoreFocus();
};
