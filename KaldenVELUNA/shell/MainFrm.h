// The main frame: menu, toolbar in a rebar, status bar with a progress
// control, the command table with its enable rules, the program title, help,
// the frame's private messages, closing, the autosave timer, the size limit
// and resizing with an outline.
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxcmn.h>

#include "PreviewMessages.h"
#include "PrintEngine.h"
#include "framedrag.h"

class CDlg_Main;     // the job window
class CPreviewDlg;   // the print preview

// Messages of the frame's interface (any component holding its handle).
enum : UINT {
  WM_HIDE_TOOLBAR = 50239,
  WM_NEXT_TAB = 50374,  // to the active child: wParam 1 the next tab, 0 the previous; answers 1
  WM_PROGRESS_CREATE = 50580,
  WM_PROGRESS_END = 50581,
  WM_PROGRESS_RANGE = 50582,
  WM_PROGRESS_STEP = 50583,
  WM_PROGRESS_POS = 50584,
  WM_STATUS_TEXT = 50596,
  WM_MAINDLG_DESTROYED = 50677
};

// The frame's minimum size, also while it is dragged by its outline.
const int MAIN_MIN_WIDTH = 800;
const int MAIN_MIN_HEIGHT = 630;
// The id of the autosave timer.
const UINT_PTR AUTOSAVE_TIMER = 1;

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
public:
  CMainFrame();
  ~CMainFrame() override;

  // Refreshes the job window, or creates it; 0 when it cannot be created.
  int CreateMainDlg();
  // "<job> (náhled) - Rozpočtování těles - VELUNA 7.0.1" as the window text and
  // title; the crash report's job (SetDocumentPath) follows it. Every open,
  // save under a new name and close ends here.
  void SetAppTitle();
  BOOL CreateProgress(const char* text);
  // Starts timer 1 for the interval in minutes (off for 0); stops it.
  void StartAutoSaveTimer(unsigned int minutes);
  void StopAutoSaveTimer();
  // While the program starts, a close request (the frame's, or the logo's)
  // waits: EndStart closes the frame then, as a close of the user's would.
  void BeginStart();
  void EndStart();

  // Job files (MainFrmJob.cpp): open with the dialog, open a file, close the
  // job window (FALSE when refused), save, save as, write a job file, offer
  // the remembered backup, write the backup, open a recent file, import V9.
  int NactiUlohu();
  BOOL OpenFile(const char* path);
  BOOL CloseMainDlg();
  int SaveFile();
  int SaveFileAs();
  int UlozUlohu(const char* path);
  void LoadAutoSaveFile();
  void AutoSave();
  void UlozZalohu();
  void OnFileMruFile1(UINT id);
  void OnV9();

  // The print document and the preview (MainFrmPrint.cpp): 0 without an
  // engine or when the designer stops it.
  int CreatePrintDocument();
  void DestroyPrintDocument();
  int FillPrintDocument();
  int PredPreviewCheck();
  void ClosePreview();
  // Shows or hides the main toolbar's band; the rebar stays for the preview's bars.
  void ShowMainToolBar(BOOL show);
  void UdajeZakazky();

  void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  HACCEL GetDefaultAccelerator() override;

  CDlg_Main* m_pMainDlg;
  CPreviewDlg* m_pPreview;
  PSDocument m_pDocument;
  BOOL m_bClosingMainDlg;

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  CReBar m_wndReBar;
  CProgressCtrl* m_pProgress;

protected:
  BOOL JobOpen() const;
  BOOL JobWindowAgrees();
  void ForgetBackup();
  // CloseMainDlg, and the closed job's backup forgotten (deleted) with it.
  BOOL CloseForAnotherJob();
  BOOL PrintOpen() const;
  // TRUE, after a box that says why, when the print document has no printer.
  BOOL NoPrinter();
  BOOL HandlePrivate(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL HandleOutline(UINT message, WPARAM wParam, LPARAM lParam);
  void DragTo(LPARAM clientPoint);
  void EndProgress();
  // The open of a job file that every way of opening one goes through.
  BOOL ReadJobFile(const char* path);
  void CloseProgram();
  void StoreMainPlacement();
  BOOL m_bStarting = FALSE;
  BOOL m_bCloseAfterStart = FALSE;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnUpdateJobOpen(CCmdUI* cmdUI);
  afx_msg void OnUpdatePrint(CCmdUI* cmdUI);
  afx_msg void OnUpdateAlways(CCmdUI* cmdUI);
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();
  afx_msg void OnUpdateJobData(CCmdUI* cmdUI);
  afx_msg void OnPageSetup();
  afx_msg void OnPrintSetup();
  afx_msg void OnFilePreview();
  afx_msg void OnFilePrint();
  afx_msg void OnFileZakazka();
  afx_msg void OnImportV9();
  afx_msg void OnSetup();
  DECLARE_MESSAGE_MAP()

  // Outline resizing (always on).
  BOOL m_bOutlineResize;
  CFrameDrag m_FrameDrag;
};

// The frame of the running program, or null.
CMainFrame* GetMainFrame();

// A file's name without its folder, cut at its first dot.
CString FileTitleOf(const char* path);

// Every start (period in ms) and stop (period 0) of timer 1 goes to the
// recorder when one is set (tests). Answers the previous one.
typedef void (*AutoSaveTimerRecorder)(UINT period);
AutoSaveTimerRecorder SetAutoSaveTimerRecorder(AutoSaveTimerRecorder recorder);

// The job's backup file: the path with "~KV" for its last three characters;
// for a job without a path or named "BezJmena", "BezJmena.~KV" in the jobs folder.
CString BackupPath(const char* jobPath, const char* jobsFolder);
