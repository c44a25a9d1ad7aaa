// The job window's page "Provozní skupiny": the job's operating groups in one
// editable grid (temperatures, correction factors, parapet height, the tick
// that counts a group in the totals) and the totals of the ticked groups'
// radiators below it. Every edit goes straight into the job's data.
//
// The job window creates it as tab 3 (JobPages.cpp).
#pragma once

#include <afxwin.h>

#include "Grid.h"
#include "PageLimits.h"
#include "ptabctrl.h"

class CMDIDialogHolder;
class CMistnost;
class CProvozniSkupina;
class CDataKALV;

// Grid column ids of the page.
enum {
  PS_VYBRANA, PS_CISLO, PS_INDEX, PS_POPIS, PS_TI, PS_TW1, PS_DT, PS_TW2,
  PS_FI0, PS_FIX, PS_FIP, PS_HPAR, PS_QC, PS_SLOUPCU
};

// Which correction factor a change concerns.
enum FaktorFi { FI_0, FI_X, FI_P };

class CPage_ProvSkup : public CPTabCtrlPage {
public:
  enum { IDD = 121 };

  explicit CPage_ProvSkup(CWnd* parent);
  ~CPage_ProvSkup() override;

  // Handed over by the job window after the page window exists; jobWindow
  // is the CDlg_Main whose UpdateContents refills every page.
  void SetJobWindow(CMDIDialogHolder* holder, CPDialog* jobWindow) {
    m_pHolder = holder;
    m_pMain = jobWindow;
  }

  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  BOOL QueryClose() override;

  static int OnGridNotify(structGridNotify* record, CPDialog* owner);
  BOOL SetSelectGrid();
  void FillGrid();
  void QueryViewsGrid(int request, CGrid* grid);
  int GetItemInfoGrid(structGridItemInfo* info);
  void UpdateTotals();
  CString GetCurrencyText();
  void OnGridEditButton(structGridButtonNotify* notify, BOOL shift);
  // Changes one factor of the radiators of the edited group (choice of
  // CDlg_Zmena_Fi: 0 those with the old value, 1 all, 2 none).
  void ZmenFiTeles(CProvozniSkupina& skupina, FaktorFi faktor, int volba, double stara, double nova);

  // The list operations.
  void NovaPolozkaGrid(CProvozniSkupina* zdroj);
  BOOL DuplikujMistnosti(CProvozniSkupina* kopie, CProvozniSkupina* zdroj);
  void OdstranPolozkuGrid();
  void ShowLocalMenu(int x, int y);

  CMDIDialogHolder* m_pHolder;
  CPDialog* m_pMain;               // the job window (CDlg_Main)
  int m_bTransfer;
  CProvozniSkupina* m_pSelected;
  int m_nCurrentRow;
  CGrid* m_pGrid;
  int m_bFiQuestion;
  int m_bBoxOpen = 0;  // the box refusing a typed number is on screen

protected:
  // The grid passes Enter and Esc on to the page; they end nothing here, as
  // in the job window: the page lives as long as the job window.
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg LRESULT OnUpdatePage(WPARAM wParam, LPARAM lParam);
  // WM_JOB_OBJECTS_GOING: the list emptied.
  afx_msg LRESULT OnJobObjectsGoing(WPARAM wParam, LPARAM lParam);
  afx_msg void OnZavrit();
  afx_msg void OnNovy();
  afx_msg void OnDuplikovat();
  DECLARE_MESSAGE_MAP()

private:
  int OnNotify(NMHDR* header);
  int CheckNumber(const structGridItemInfo& info);
  int OnPreprocessKey(int key);
  void ReadCell(CProvozniSkupina& skupina, structGridItemInfo* info);
  void StoreCell(CProvozniSkupina& skupina, const structGridItemInfo& info);
  static const CellLimit& Limit(int column);
  bool ReturnInLimit(const CProvozniSkupina& skupina, structGridItemInfo* info);
  void StoreFactor(CProvozniSkupina& skupina, FaktorFi faktor, const structGridItemInfo& info);
  void WriteTotals(CTransfer& t);
  void VyberJedinouSkupinu();
  BOOL GroupHeldByDrawing(CProvozniSkupina& skupina);
};
