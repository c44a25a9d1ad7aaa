/*
 * Runs the main window: its bars, the job window, the print preview, the autosave timer and the
 * closing of the program. Messages enter through OnWndMsg before the message map is searched:
 * private messages first, then the outline drag, then commands, closing, timer and session
 * messages, and the rest goes to the base class. The pointers to the job window and the preview
 * decide which commands are enabled, what the title says and what a close request closes. While
 * the program starts, a close is only remembered, and EndStart posts it.
 */
#include "MainFrm.h"

#include <string.h>

#include <algorithm>

#include "AppIdentity.h"
#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "Dlg_Main.h"
#include "Moznosti.h"
#include "PrintEngine.h"
#include "Program.h"
#include "TobraskKatalog.h"
#include "UlohaVELUNA.h"
#include "mdidialogholder.h"
#include "resource.h"
#include "trace.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {

// The separator makes pane 0, the stretching text pane that also carries the progress text and
// bar.
const UINT INDICATORS[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Made on the first call and kept for the whole run, so Start, Redraw and Stop of a drag all get
// the same brush.
CBrush* OutlineBrush() {
  static CBrush brush(RGB(192, 192, 192));
  return &brush;
}

// Only marks the window, its frame and its children for repainting; the painting follows with
// their next paint messages.
BOOL CALLBACK InvalidateThreadWindow(HWND window, LPARAM) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  // TRUE keeps the enumeration going to the next window.
  return TRUE;
}

// The job file's name cut at its first dot; empty for a job without a file.
CString JobFileTitle() { return FileTitleOf(Uloha.m_Cesta); }

}  // namespace

// The path must not be null. The name begins after the last backslash, slash or colon and ends
// before its first dot: "C:\Jobs\dum.2.x" gives "dum", and a name without a dot is returned whole.
CString FileTitleOf(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  CString title(name);
  int dot = title.Find('.');
  return dot >= 0 ? title.Left(dot) : title;
}

// Null as long as the application has no main window, which includes the time while the frame is
// being created, or when that window is of another class.
CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// Exit and print setup have no command entry here, only their enable rule: OnWndMsg carries them
// out before the map is searched.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
  ON_COMMAND(ID_FILE_PAGE_SETUP, OnPageSetup)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePreview)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_UDAJE_ZAKAZKY, OnFileZakazka)
  ON_COMMAND(ID_IMPORT_V9, OnImportV9)
  ON_COMMAND(ID_MOZNOSTI, OnSetup)
  ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_APP_EXIT, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_MOZNOSTI, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_HELP, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateJobOpen)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateJobOpen)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateJobOpen)
  ON_UPDATE_COMMAND_UI(ID_UDAJE_ZAKAZKY, OnUpdateJobData)
  ON_UPDATE_COMMAND_UI(ID_IMPORT_V9, OnUpdateJobOpen)
  ON_UPDATE_COMMAND_UI(ID_FILE_PAGE_SETUP, OnUpdatePrint)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, OnUpdatePrint)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePrint)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrint)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_pMainDlg(nullptr), m_pPreview(nullptr), m_pDocument(nullptr), m_bClosingMainDlg(FALSE),
      m_pProgress(nullptr), m_bOutlineResize(TRUE) {}

CMainFrame::~CMainFrame() {
  DestroyDocument(&m_pDocument);
  // Asked only while the engine is loaded; ExitInstance sets the handle to null once it has
  // unloaded the library.
  if (g_hPrintEngine) CleanPrintSettings();
  delete m_pProgress;
}

// The frame's own table is returned at once; the base class would ask the active document first.
HACCEL CMainFrame::GetDefaultAccelerator() { return m_hAccelTable; }

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  CMDIFrameWnd::OnSize(type, cx, cy);
  // A job window made in a maximised frame would stick out of the restored one.
  if (type != SIZE_MINIMIZED) CMDIDialogHolder::KeepInside(m_hWndMDIClient);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  // Here and below, -1 makes the creation of the window fail, so LoadFrame returns false and the
  // program does not start.
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
    TRACE_E("Failed to create toolbar");
    return -1;
  }
  if (!m_wndReBar.Create(this) || !m_wndReBar.AddBar(&m_wndToolBar)) {
    TRACE_E("Failed to create rebar");
    return -1;
  }
  if (!m_wndStatusBar.Create(this) ||
      !m_wndStatusBar.SetIndicators(INDICATORS, sizeof(INDICATORS) / sizeof(INDICATORS[0]))) {
    TRACE_E("Failed to create status bar");
    return -1;
  }
  m_wndStatusBar.SetPaneText(0, AfxLoadString(AFX_IDS_IDLEMESSAGE));
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  // Timer 1 waits for the configuration: start-up starts it.
  return 0;
}

// ---- Enable rules ----------------------------------------------------------

BOOL CMainFrame::JobOpen() const { return m_pMainDlg && ::IsWindow(JobWindowHandle(m_pMainDlg)); }

// JobOpen wants both a pointer and a window that still exists, so a job window already destroyed
// counts as closed even before its pointer is cleared.
void CMainFrame::OnUpdateJobOpen(CCmdUI* cmdUI) { cmdUI->Enable(JobOpen()); }

void CMainFrame::OnUpdateAlways(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

// ---- Job window and title --------------------------------------------------

int CMainFrame::CreateMainDlg() {
  CALL_STACK_MESSAGE("CMainFrame::CreateMainDlg()");
  // An existing job window is reused and only refreshed, so there is at most one; the title is set
  // anew either way, as the job may have changed.
  if (m_pMainDlg) {
    UpdateJobWindow(m_pMainDlg);
  } else {
    m_pMainDlg = NewJobWindow(this);
    if (!m_pMainDlg) {
      AfxMessageBox("Nedostatek pameti", MB_OK | MB_ICONERROR);
      return 0;
    }
  }
  SetAppTitle();
  return 1;
}

void CMainFrame::SetAppTitle() {
  // Zeroed in full, and both writes below stop one byte short of the end: _snprintf adds no
  // terminating zero when it cuts a text, so the last zero has to be there already.
  char title[256] = "";
  if (m_pMainDlg) {
    _snprintf(title, sizeof(title) - 1, "%s%s - ", (const char*)JobFileTitle(), m_pPreview ? " (náhled)" : "");
  }
  size_t used = strlen(title);
  // The rest is limited by what the job part used: after 20 characters, 235 more fit, which makes
  // 255 and the final zero.
  _snprintf(title + used, sizeof(title) - 1 - used, "%s %s", ProgramName(), g_VersionText);
  SetWindowText(title);
  // MFC builds the caption anew from this stored title, so it has to agree with the window text.
  SetTitle(title);
  // The job window carries the job's path, as the window menu lists it.
  if (JobOpen()) m_pMainDlg->SetTitle(Uloha.m_Cesta);
  // A crash report packs a copy of the job the title names.
  SetDocumentPath(m_pMainDlg && !Uloha.m_Cesta.IsEmpty() ? (const char*)Uloha.m_Cesta : nullptr);
}

namespace {
// Told the period whenever the timer is started and 0 when it is stopped; null means nobody
// listens.
AutoSaveTimerRecorder g_TimerRecorder = nullptr;
}  // namespace

// Returns the recorder it replaces, so the caller can put it back afterwards.
AutoSaveTimerRecorder SetAutoSaveTimerRecorder(AutoSaveTimerRecorder recorder) {
  AutoSaveTimerRecorder previous = g_TimerRecorder;
  g_TimerRecorder = recorder;
  return previous;
}

void CMainFrame::StartAutoSaveTimer(unsigned int minutes) {
  UINT period = AutoSavePeriod(minutes);
  if (!period) {
    StopAutoSaveTimer();
    return;
  }
  // Setting the same timer number again replaces the running timer, so a new interval needs no
  // stop first.
  SetTimer(AUTOSAVE_TIMER, period);
  if (g_TimerRecorder) g_TimerRecorder(period);
}

void CMainFrame::StopAutoSaveTimer() {
  KillTimer(AUTOSAVE_TIMER);
  if (g_TimerRecorder) g_TimerRecorder(0);
}

// ---- Help ------------------------------------------------------------------

void CMainFrame::WinHelp(DWORD_PTR, UINT) { ShowHelpTopic(m_hWnd, "VELUNA.html"); }

// ---- Progress --------------------------------------------------------------

BOOL CMainFrame::CreateProgress(const char* text) {
  CALL_STACK_MESSAGE("CMainFrame::CreateProgress()");
  TRACE_I("CMainFrame::CreateProgress()");
  // Only one bar exists at a time; one left from earlier work is removed first.
  EndProgress();
  CClientDC dc(&m_wndStatusBar);
  // The text is measured in the status bar's own font, since the bar is placed right behind it.
  CFont* old = dc.SelectObject(m_wndStatusBar.GetFont());
  CSize size = dc.GetTextExtent(text ? text : "", text ? (int)strlen(text) : 0);
  dc.SelectObject(old);
  m_wndStatusBar.SetPaneText(0, text ? text : "");
  CRect pane;
  m_wndStatusBar.GetItemRect(0, &pane);
  // The bar is 200 pixels wide and starts 5 behind the text: a text of 120 pixels puts it from 125
  // to 325.
  CRect r(size.cx + 5, pane.top + 3, size.cx + 5 + 200, pane.bottom - 1);
  m_pProgress = new CProgressCtrl;
  if (!m_pProgress->Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, r, &m_wndStatusBar, 1)) {
    delete m_pProgress;
    // Back to null, so that later progress messages find no bar and do nothing.
    m_pProgress = nullptr;
    return FALSE;
  }
  // A scale of 100 holds until WM_PROGRESS_RANGE sets another.
  m_pProgress->SetRange(0, 100);
  m_pProgress->SetStep(1);
  return TRUE;
}

void CMainFrame::EndProgress() {
  // Calling it without a bar is allowed; CreateProgress relies on that.
  if (!m_pProgress) return;
  m_pProgress->DestroyWindow();
  delete m_pProgress;
  m_pProgress = nullptr;
}

// ---- Messages --------------------------------------------------------------

BOOL CMainFrame::HandlePrivate(UINT message, WPARAM wParam, LPARAM lParam) {
  // TRUE means the message was dealt with, and OnWndMsg then answers 1; other messages fall
  // through to FALSE and go on to the next handler.
  switch (message) {
    case WM_PROGRESS_CREATE:
      // lParam is a pointer to the text, so the message has to be sent from this process and the
      // text kept until it returns.
      CreateProgress((const char*)lParam);
      return TRUE;
    case WM_PROGRESS_END:
      m_wndStatusBar.SetPaneText(0, "");
      EndProgress();
      return TRUE;
    case WM_PROGRESS_RANGE:
      if (m_pProgress) {
        // The 32-bit call is used because the upper limit comes from the sender and may exceed 16
        // bits.
        m_pProgress->SetRange32(0, (int)lParam);
        m_pProgress->SetStep(1);
      }
      return TRUE;
    case WM_PROGRESS_STEP:
      if (m_pProgress) m_pProgress->StepIt();
      return TRUE;
    case WM_PROGRESS_POS:
      if (m_pProgress) m_pProgress->SetPos((int)wParam);
      return TRUE;
    case WM_STATUS_TEXT:
      m_wndStatusBar.SetPaneText(0, lParam ? (const char*)lParam : "");
      return TRUE;
    case WM_HIDE_TOOLBAR:
      ShowControlBar(&m_wndReBar, FALSE, FALSE);
      return TRUE;
    case WM_PREVIEW_DESTROYED:
      // The MDI area shows the job window maximised as the preview was: it comes back normal.
      if (JobOpen() && m_pMainDlg->m_pHolder) m_pMainDlg->m_pHolder->MDIRestore();
      // Cleared before the title is built, or the title would still say that a preview is shown.
      m_pPreview = nullptr;
      SetAppTitle();
      return TRUE;
    case WM_MAINDLG_DESTROYED:
      // During a close that the frame itself runs, the pointer is left alone. Otherwise it is
      // cleared first, so that the title shows only the program and the job commands turn grey.
      if (!m_bClosingMainDlg) {
        m_pMainDlg = nullptr;
        SetAppTitle();
      }
      return TRUE;
  }
  return FALSE;
}

// The outline follows the cursor; the window changes only on release.
BOOL CMainFrame::HandleOutline(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
      // TRUE keeps the press from the base class, so the usual moving and sizing by Windows does
      // not start beside the outline.
      return m_bOutlineResize && m_FrameDrag.Start(*this, wParam, lParam, OutlineBrush());
    case WM_MOUSEMOVE:
      if (m_FrameDrag.IsDragging()) {
        DragTo(lParam);
        m_FrameDrag.Redraw(OutlineBrush());
      }
      // FALSE even during a drag: mouse moves still reach the other handlers.
      return FALSE;
    case WM_LBUTTONUP: {
      if (!m_FrameDrag.IsDragging()) return FALSE;
      TRACE_I("WM_LBUTTONUP");
      // The release point is taken as the last position, as the mouse may have moved since the
      // last move message.
      DragTo(lParam);
      m_FrameDrag.Stop(OutlineBrush());
      const RECT& r = m_FrameDrag.Rect();
      SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   m_FrameDrag.PositionFlags() | SWP_NOZORDER);
      return TRUE;
    }
    case WM_CAPTURECHANGED:
      return m_FrameDrag.IsDragging();
  }
  return FALSE;
}

void CMainFrame::DragTo(LPARAM clientPoint) {
  // The casts to short keep the sign: left of or above the client area the coordinates are
  // negative, and 0xFFF6 must be read as -10, not 65526.
  POINT p = {(short)LOWORD(clientPoint), (short)HIWORD(clientPoint)};
  ::ClientToScreen(m_hWnd, &p);
  // The same minimum size as in the WM_GETMINMAXINFO case, so both ways of sizing stop at one
  // limit.
  m_FrameDrag.MoveTo(p, MAIN_MIN_WIDTH, MAIN_MIN_HEIGHT);
}

BOOL CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (HandlePrivate(message, wParam, lParam)) {
    *result = 1;
    return TRUE;
  }
  if (HandleOutline(message, wParam, lParam)) {
    *result = 0;
    return TRUE;
  }
  switch (message) {
    case WM_COMMAND:
      // The high word is 0 for menus and buttons and 1 for accelerator keys; larger values are
      // notifications from controls, which must not store the open cells.
      if (HIWORD(wParam) <= 1) {
        // A menu, toolbar or key command acts on what the designer sees: a
        // value still open in its cell is stored first (before a file dialog
        // takes the focus), and a refused one stops the command.
        if (JobOpen() && !m_pMainDlg->StoreOpenCells()) {
          *result = 0;
          return TRUE;
        }
        UINT id = LOWORD(wParam);
        if (id == ID_FILE_CLOSE && CloseMainDlg()) {
          *result = 1;
          return TRUE;
        }
        if (id == ID_FILE_PRINT_SETUP) {
          OnPrintSetup();
          *result = 1;
          return TRUE;
        }
        if (id == ID_APP_EXIT) {
          CloseProgram();
          *result = 1;
          return TRUE;
        }
      }
      break;
    case WM_SYSCOMMAND:
      // Disabled while it starts, the frame gets no WM_CLOSE from the default
      // handling of a close command (its taskbar entry): it waits as one.
      if (m_bStarting && (wParam & 0xFFF0) == SC_CLOSE) {
        m_bCloseAfterStart = TRUE;
        *result = 0;
        return TRUE;
      }
      break;
    case WM_CLOSE:
      if (m_bStarting) m_bCloseAfterStart = TRUE;
      else CloseProgram();
      *result = 0;
      return TRUE;
    case WM_TIMER:
      // A tick without an open job saves nothing. Timer messages end in this case, so another
      // timer of the frame would have to be handled here.
      if (wParam == AUTOSAVE_TIMER && JobOpen()) AutoSave();
      *result = 0;
      return TRUE;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = (MINMAXINFO*)lParam;
      info->ptMinTrackSize.x = MAIN_MIN_WIDTH;
      info->ptMinTrackSize.y = MAIN_MIN_HEIGHT;
      // Goes on to the base class, unlike the cases that return.
      break;
    }
    case WM_HELP:
      WinHelp(0, HELP_CONTEXT);
      *result = TRUE;
      return TRUE;
    case WM_QUERYENDSESSION:
      // The catalogue library stays: the designer may still cancel the shutdown.
      if (m_pPreview) ClosePreview();
      *result = CloseMainDlg();
      // A result of 0 from CloseMainDlg tells Windows that the session must not end.
      return TRUE;
    case WM_ENDSESSION:
      // wParam is 0 when the shutdown was cancelled; the program then goes on and nothing may be
      // released.
      if (wParam) {
        if (::IsWindow(g_hDlgDimenzovani)) ::DestroyWindow(g_hDlgDimenzovani);
        TobraskKatalog_Uvolni();
      }
      *result = 0;
      return TRUE;
  }
  return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

// ---- Closing ---------------------------------------------------------------

void CMainFrame::BeginStart() { m_bStarting = TRUE; }

void CMainFrame::EndStart() {
  // The flag has to fall before the close is posted, or the message would only be noted once more.
  m_bStarting = FALSE;
  if (!m_bCloseAfterStart) return;
  m_bCloseAfterStart = FALSE;
  TRACE_I("closed while the program started");
  // Posted rather than sent, so InitInstance can finish and the close is handled in the message
  // loop.
  PostMessage(WM_CLOSE);
}

void CMainFrame::CloseProgram() {
  // Each request closes one layer: with a preview open only the preview goes and the program
  // stays. A later request closes the job window and then, if that was not refused, the program.
  CALL_STACK_MESSAGE("CMainFrame::OnClose()");
  TRACE_I("CMainFrame::OnClose()");
  CMDIChildWnd* active = MDIGetActive();
  // A nonzero answer marks the active child as a preview window.
  if (active && active->SendMessage(WM_PREVIEW_QUERY) != 0) {
    active->MDIDestroy();
    m_pPreview = nullptr;
    DestroyDocument(&m_pDocument);
    // This reaches the windows below the frame but not the frame itself, which is why m_pPreview
    // is cleared directly above.
    SendMessageToDescendants(WM_PREVIEW_DESTROYED);
    ShowMainToolBar(TRUE);
    return;
  }
  if (m_pPreview) {
    ClosePreview();
    return;
  }
  if (m_pMainDlg && !CloseMainDlg()) return;
  while (CMDIChildWnd* child = MDIGetActive()) child->MDIDestroy();
  StopAutoSaveTimer();
  TobraskKatalog_Uvolni();
  // Must come before DestroyWindow, as the placement is read from the living window; ExitInstance
  // writes it to the profile later.
  StoreMainPlacement();
  DestroyWindow();
}

void CMainFrame::StoreMainPlacement() {
  WINDOWPLACEMENT wp = {};
  // The MFC call fills in the length itself. When it fails, the numbers stored earlier stay as
  // they are.
  if (!GetWindowPlacement(&wp)) return;
  int* p = g_Config.MainWindowPlacement;
  // PlaceMainWindow reads the numbers in this same order and takes a nonzero length as the sign
  // that a placement exists, so the two must change together.
  p[0] = (int)wp.length;
  p[1] = (int)wp.flags;
  p[2] = (int)wp.showCmd;
  p[3] = wp.ptMinPosition.x;
  p[4] = wp.ptMinPosition.y;
  p[5] = wp.ptMaxPosition.x;
  p[6] = wp.ptMaxPosition.y;
  // The normal rectangle is that of the restored window, even when the program is closed
  // maximised.
  p[7] = wp.rcNormalPosition.left;
  p[8] = wp.rcNormalPosition.top;
  p[9] = wp.rcNormalPosition.right;
  p[10] = wp.rcNormalPosition.bottom;
}

// ---- Options -------------------------------------------------------------

void CMainFrame::OnSetup() {
  CALL_STACK_MESSAGE("CMainFrame::OnSetup()");
  TRACE_I("CMainFrame::OnSetup()");
  CPS_Moznosti sheet("Možnosti", this, 0);
  // The sheet gets neither an Apply nor a Help button, so changes are taken over only with OK.
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  sheet.m_psh.dwFlags &= ~PSH_HASHELP;
  if (sheet.DoModal() != IDOK) return;
  // New label colours show at once in every open window.
  ::EnumThreadWindows(::GetCurrentThreadId(), InvalidateThreadWindow, 0);
}
