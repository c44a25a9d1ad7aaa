// The job window: a dialog in an MDI child with a tab control of six pages
// (job header, radiator items, summary, operating groups, rooms, radiator
// design). Every page reads and writes the global job itself.
#pragma once

#include "JobWindowMessages.h"
#include "mdidialogholder.h"
#include "ptabctrl.h"

class CMainFrame;

class CDlg_Main : public CMDIDialog {
public:
  enum { PAGES = 6 };

  explicit CDlg_Main(CMainFrame* owner);
  ~CDlg_Main() override;

  BOOL OnInitDialog() override;
  void OnOK() override {}
  // Every page present refills itself from the job, in tab order.
  void UpdateContents() override;
  // Asks the pages; posts the close-job command to the owner when they agree,
  // and always refuses: closing runs through the main frame.
  BOOL QueryClose() override;
  // Asks every page's QueryClose in tab order; 0 at the first refusal.
  BOOL QuerySave();
  // A value typed into a cell of the current page and still open there is
  // checked and stored as Enter does; FALSE when it was refused (its box said
  // why, the text stays). Every command of the frame and every question of
  // the pages (QuerySave, QueryClose) asks it first.
  BOOL StoreOpenCells();
  // The job page's texts back into the job without asking any page: a backup
  // written meanwhile then holds what the designer typed.
  void StoreTypedTexts();
  // The job page shows the job's texts again, after something else changed
  // them (its own would otherwise go back over them).
  void ShowJobTexts();

  CPTabCtrl m_Tab;
  CPTabCtrlPage* m_Pages[PAGES];   // owned; null where the page could not be built
  CMainFrame* m_pOwner;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Every command goes on to the current page as well (a whole message
  // family forwarded); the rest is in the map.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

private:
  void BuildTabs();
  BOOL AskPages();
  CPTabCtrlPage* CurrentPage();
  LRESULT OnNextTab(WPARAM forward, LPARAM);
  LRESULT OnRefresh(WPARAM currentOnly, LPARAM);
  LRESULT OnJobObjectsGoing(WPARAM actingPage, LPARAM);
  LRESULT OnHelp(WPARAM, LPARAM info);
  // Closed only through the main frame's close command.
  void OnClose() {}

  DECLARE_MESSAGE_MAP()
};

// The frame's road to the job window.
// Creates the job window (template 101) with the frame as owner; null on failure.
CDlg_Main* NewJobWindow(CMainFrame* frame);
// Refreshes every page of the job window.
void UpdateJobWindow(CDlg_Main* window);
// Every page lets go of the job's objects (WM_JOB_OBJECTS_GOING), before the
// job deletes some or all of them; UpdateJobWindow shows the job again.
void EmptyJobWindow(CDlg_Main* window);
HWND JobWindowHandle(const CDlg_Main* window);
