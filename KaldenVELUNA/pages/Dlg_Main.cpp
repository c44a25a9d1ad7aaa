#include "Dlg_Main.h"

#include "CallStack.h"
#include "CenikMrizek.h"
#include "ConfigVELUNA.h"
#include "GridOpenCell.h"
#include "JobPages.h"
#include "MainFrm.h"
#include "PageVeluna2.h"
#include "Program.h"
#include "resource.h"
#include "StrankyResource.h"
#include "trace.h"

CDlg_Main::CDlg_Main(CMainFrame* owner)
    : CMDIDialog(IDD_MAIN, TRUE, 1, g_Config.UseJobWorkspace != 0,
                 reinterpret_cast<WINDOWPLACEMENT*>(g_Config.JobWindowPlacement)),
      m_Tab(FALSE), m_pOwner(owner) {
  static_assert(sizeof(g_Config.JobWindowPlacement) == sizeof(WINDOWPLACEMENT), "placement record");
  for (CPTabCtrlPage*& page : m_Pages) page = nullptr;
}

// The grille price list belongs to the open job's items.
CDlg_Main::~CDlg_Main() {
  for (CPTabCtrlPage* page : m_Pages) delete page;
  g_CenikMrizek.m_Radky.DeleteAll();
  g_CenikMrizek.m_Soubor.Empty();
}

void CDlg_Main::DoDataExchange(CDataExchange* dx) {
  CMDIDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_MAIN_TAB, m_Tab);
}

BOOL CDlg_Main::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Main::OnInitDialog()");
  SetResize(IDC_MAIN_TAB, 0, 0, 100, 100);
  if (!CMDIDialog::OnInitDialog()) return FALSE;
  // Built and filled undrawn, then drawn once: in a shown window every
  // control's change (the first page's texts, each page's placing) would be
  // drawn or laid out for drawing as it comes.
  ::SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
  BuildTabs();
  if (m_Pages[0]) m_Pages[0]->UpdateContents();
  ::SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (m_pHolder) m_pHolder->m_bFrameDrag = TRUE;
  return TRUE;
}

// A page that cannot be created has no tab; the others still come.
void CDlg_Main::BuildTabs() {
  for (int i = 0; i < PAGES; ++i) {
    CPTabCtrlPage* page = g_JobPages[i].Make(this);
    if (!page->Create(page->m_nDialogID, this)) {
      TRACE_E("CDlg_Main: stranka " << i << " nevznikla");
      delete page;
      continue;
    }
    m_Pages[i] = page;
    m_Tab.AddPage(i, EditionText(g_JobPages[i].Czech, g_JobPages[i].Slovak), page, -1, 0);
  }
}

void CDlg_Main::UpdateContents() {
  CALL_STACK_MESSAGE("CDlg_Main::UpdateContents()");
  for (CPTabCtrlPage* page : m_Pages)
    if (page && page->m_hWnd) page->UpdateContents();
}

BOOL CDlg_Main::AskPages() {
  if (!StoreOpenCells()) return FALSE;
  for (CPTabCtrlPage* page : m_Pages)
    if (page && page->m_hWnd && !page->QueryClose()) return FALSE;
  return TRUE;
}

// Saving, printing and closing read the summary: it is made anew from the
// items as the pages left them.
BOOL CDlg_Main::QuerySave() {
  CALL_STACK_MESSAGE("CDlg_Main::QuerySave()");
  if (!AskPages()) return FALSE;
  CPage_Veluna2::ObnovSumarizaci();
  return TRUE;
}

BOOL CDlg_Main::QueryClose() {
  CALL_STACK_MESSAGE("CDlg_Main::QueryClose()");
  if (AskPages() && m_pOwner) m_pOwner->PostMessage(WM_COMMAND, ID_FILE_CLOSE);
  return FALSE;
}

BOOL CDlg_Main::StoreOpenCells() { return OpenCellsStored(m_hWnd); }

void CDlg_Main::StoreTypedTexts() {
  if (m_Pages[0] && m_Pages[0]->m_hWnd) m_Pages[0]->TransferData(CTransfer::FromDialog);
}

void CDlg_Main::ShowJobTexts() {
  if (m_Pages[0] && m_Pages[0]->m_hWnd) m_Pages[0]->UpdateContents();
}

CPTabCtrlPage* CDlg_Main::CurrentPage() {
  if (!m_Tab.m_hWnd) return nullptr;
  return dynamic_cast<CPTabCtrlPage*>(m_Tab.GetCurWindow());
}

BEGIN_MESSAGE_MAP(CDlg_Main, CMDIDialog)
  ON_MESSAGE(WM_NEXT_TAB, OnNextTab)
  ON_MESSAGE(WM_MAINDLG_REFRESH, OnRefresh)
  ON_MESSAGE(WM_JOB_OBJECTS_GOING, OnJobObjectsGoing)
  ON_MESSAGE(WM_HELP, OnHelp)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

LRESULT CDlg_Main::OnHelp(WPARAM, LPARAM info) {
  CPTabCtrlPage* page = CurrentPage();
  return page ? page->SendMessage(WM_HELP, 0, info) : TRUE;
}

BOOL CDlg_Main::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == 0) {
    if (LOWORD(wParam) == IDOK) {
      OnOK();
    } else if (CPTabCtrlPage* page = CurrentPage()) {
      page->PostMessage(WM_COMMAND, wParam, lParam);
    }
  }
  return CMDIDialog::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CDlg_Main::OnNextTab(WPARAM forward, LPARAM) {
  m_Tab.SendMessage(WM_KEYDOWN, forward ? VK_RIGHT : VK_LEFT, 0);
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, 1);
  return 1;
}

LRESULT CDlg_Main::OnRefresh(WPARAM currentOnly, LPARAM) {
  if (currentOnly) {
    if (CPTabCtrlPage* page = CurrentPage()) {
      page->UpdateContents();
      page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
  } else {
    UpdateContents();
  }
  return 1;
}

LRESULT CDlg_Main::OnJobObjectsGoing(WPARAM actingPage, LPARAM) {
  for (CPTabCtrlPage* page : m_Pages)
    if (page && page->m_hWnd && page->m_hWnd != (HWND)actingPage) page->SendMessage(WM_JOB_OBJECTS_GOING, actingPage);
  return 1;
}

void CDlg_Main::PostNcDestroy() {
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->SendMessage(WM_MAINDLG_DESTROYED);
  CMDIDialog::PostNcDestroy();
}

// Once the holder exists it owns the window object, also when a later step failed.
CDlg_Main* NewJobWindow(CMainFrame* frame) {
  CDlg_Main* window = new CDlg_Main(frame);
  if (window->Create(IDD_MAIN, frame) && window->m_pHolder) return window;
  if (window->m_pHolder) {
    window->m_pHolder->DestroyWindow();
  } else {
    if (window->m_hWnd) window->DestroyWindow();
    delete window;
  }
  return nullptr;
}

void UpdateJobWindow(CDlg_Main* window) { window->UpdateContents(); }

void EmptyJobWindow(CDlg_Main* window) {
  if (window && window->m_hWnd) window->SendMessage(WM_JOB_OBJECTS_GOING, 0);
}

HWND JobWindowHandle(const CDlg_Main* window) { return window ? window->m_hWnd : nullptr; }
