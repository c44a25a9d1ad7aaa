// The job page (tab 0): the job's six header texts, edited in place, and the
// names of the price lists the job was priced with, a missing file marked.
#pragma once

#include "ptabctrl.h"

class CPage_Zakazka : public CPTabCtrlPage {
public:
  explicit CPage_Zakazka(CWnd* parent);
  ~CPage_Zakazka() override;

  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  // Gives the texts back to the job; every text is accepted.
  BOOL QueryClose() override;

  CWnd* m_pFrameWnd;     // the holder of the job window: "Zavřít" closes it
  int m_nTransferring;   // 1 while Transfer runs

protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnZavrit();
  afx_msg void OnEditChange(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  void ShowPriceList(CTransfer* t, int id, const CString& name);
};

// A price-list name as the page shows it: marked when it names no file of the folder.
CString PriceListShown(const CString& name, const char* folder);
