// CFrameWnd: menu, accelerators, command routing to the application,
// command states of menus and bars, status prompts, dropped files and the
// shell's DDE open command.
#include "afxext.h"

#include <dde.h>
#include <shellapi.h>

namespace {
// The first part of a prompt string ("status text\ntooltip").
CString PromptPart(UINT id, int part) {
  CString text = AfxLoadString(id);
  int newline = text.Find('\n');
  if (part == 0) return newline < 0 ? text : text.Left(newline);
  return newline < 0 ? CString() : text.Mid(newline + 1);
}

RECT PositionOf(const RECT& rect) {
  RECT r = rect;
  if (r.left == (LONG)CW_USEDEFAULT) r = {(LONG)CW_USEDEFAULT, (LONG)CW_USEDEFAULT, 0, 0};
  return r;
}
}  // namespace

const CRect CFrameWnd::rectDefault((int)CW_USEDEFAULT, (int)CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_INITMENUPOPUP()
  ON_WM_DROPFILES()
  ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_DDE_INITIATE, OnDDEInitiate)
  ON_MESSAGE(WM_DDE_EXECUTE, OnDDEExecute)
  ON_MESSAGE(WM_DDE_TERMINATE, OnDDETerminate)
  ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_bAutoMenuEnable(TRUE), m_nIDHelp(0) {}

BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                       CWnd* parent, const char* menuName, DWORD exStyle, void* context) {
  HMENU menu = nullptr;
  if (menuName) {
    menu = ::LoadMenuA(AfxFindResourceHandle(menuName, (const char*)RT_MENU), menuName);
    if (!menu) return FALSE;
  }
  m_hMenuDefault = menu;
  m_strTitle = title;
  RECT r = PositionOf(rect);
  int width = r.left == (LONG)CW_USEDEFAULT ? (int)CW_USEDEFAULT : r.right - r.left;
  int height = r.left == (LONG)CW_USEDEFAULT ? (int)CW_USEDEFAULT : r.bottom - r.top;
  // On failure the object is gone (PostNcDestroy): touch no member.
  if (!CreateEx(exStyle, className, title, style, r.left, r.top, width, height, parent->GetSafeHwnd(), menu,
                context)) {
    if (menu) ::DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
  const char* name = MAKEINTRESOURCEA(resourceId);
  m_nIDHelp = resourceId;
  CString title = PromptPart(resourceId, 0);
  HICON icon = ::LoadIconA(AfxFindResourceHandle(name, (const char*)RT_GROUP_ICON), name);
  const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                        (HBRUSH)(COLOR_WINDOW + 1), icon);
  const char* menu = ::FindResourceA(AfxFindResourceHandle(name, (const char*)RT_MENU), name, (const char*)RT_MENU) ? name : nullptr;
  if (!Create(cls, title, style, rectDefault, parent, menu, 0, context)) return FALSE;
  m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(name, (const char*)RT_ACCELERATOR), name);
  OnUpdateFrameTitle(TRUE);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  return OnCreateClient(cs, cs->lpCreateParams) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, void*) { return TRUE; }

void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CControlBar* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(child));
    if (!bar || !bar->IsWindowVisible()) continue;
    CSize size = bar->CalcFixedLayout(TRUE, TRUE);
    if (bar->m_dwStyle & CBRS_ALIGN_BOTTOM) {
      ::SetWindowPos(child, nullptr, client.left, client.bottom - size.cy, client.Width(), size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      client.bottom -= size.cy;
    } else if (bar->m_dwStyle & CBRS_ALIGN_TOP) {
      ::SetWindowPos(child, nullptr, client.left, client.top, client.Width(), size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
      client.top += size.cy;
    }
  }
  RepositionClient(client);
}

void CFrameWnd::RepositionClient(const RECT& rect) {
  if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
    ::SetWindowPos(pane, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

void CFrameWnd::ActivateFrame(int cmdShow) {
  ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
  BringWindowToTop();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) {
  CString current;
  GetWindowText(current);
  if (current != m_strTitle) SetWindowText(m_strTitle);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  HACCEL accel = GetDefaultAccelerator();
  return accel && ::IsWindowEnabled(m_hWnd) && ::TranslateAcceleratorA(m_hWnd, accel, msg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Tooltips of toolbar buttons: the second part of the command's prompt.
BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* header = (NMHDR*)lParam;
  if (header->code == TTN_NEEDTEXTA) {
    NMTTDISPINFOA* info = (NMTTDISPINFOA*)lParam;
    if (!(info->uFlags & TTF_IDISHWND)) {
      lstrcpynA(info->szText, PromptPart((UINT)header->idFrom, 1), sizeof(info->szText));
      info->hinst = nullptr;
      *result = 0;
      return TRUE;
    }
  } else if (header->code == TTN_NEEDTEXTW) {
    NMTTDISPINFOW* info = (NMTTDISPINFOW*)lParam;
    if (!(info->uFlags & TTF_IDISHWND)) {
      ::MultiByteToWideChar(CP_ACP, 0, PromptPart((UINT)header->idFrom, 1), -1, info->szText,
                            sizeof(info->szText) / sizeof(WCHAR));
      info->hinst = nullptr;
      *result = 0;
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

CWnd* CFrameWnd::GetMessageBar() { return FromHandle(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)); }

void CFrameWnd::SetMessageText(const char* text) {
  CWnd* bar = GetMessageBar();
  if (!bar) return;
  if (CStatusBar* status = dynamic_cast<CStatusBar*>(bar)) status->SetPaneText(0, text);
  else bar->SetWindowText(text);
}

void CFrameWnd::SetMessageText(UINT id) { SetMessageText(PromptPart(id, 0)); }

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
  bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  RecalcLayout();
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  if (m_hWnd) SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
  if (sysMenu) return;
  CCmdUI state;
  state.m_pMenu = popup;
  state.m_nIndexMax = popup->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = popup->GetMenuItemID(state.m_nIndex);
    if (state.m_nID == 0 || state.m_nID == (UINT)-1) continue;  // separator or submenu
    state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    state.m_nIndexMax = popup->GetMenuItemCount();  // the recent-file list may change it
  }
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  UINT flags = HIWORD(wParam);
  if (flags == 0xFFFF && lParam == 0) SetMessageText(AFX_IDS_IDLEMESSAGE);
  else if (flags & (MF_POPUP | MF_SEPARATOR)) SetMessageText("");
  else SetMessageText((UINT)LOWORD(wParam));
  return Default();
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  if (lParam) SetMessageText((const char*)lParam);
  else if (wParam) SetMessageText((UINT)wParam);
  return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* cmdUI) {
  int key = cmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : cmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
  cmdUI->Enable(::GetKeyState(key) & 1);
}

void CFrameWnd::OnDropFiles(HDROP drop) {
  ::SetActiveWindow(m_hWnd);
  UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  CWinApp* app = AfxGetApp();
  for (UINT i = 0; i < count && app; ++i) {
    char path[MAX_PATH];
    ::DragQueryFileA(drop, i, path, sizeof(path));
    app->OpenDocumentFile(path);
  }
  ::DragFinish(drop);
}

// The shell opens files through DDE: acknowledge the application's own
// service and "system" topic, run [open("...")] commands.
LRESULT CFrameWnd::OnDDEInitiate(WPARAM wParam, LPARAM lParam) {
  CWinApp* app = AfxGetApp();
  if (app && app->m_atomApp && LOWORD(lParam) == app->m_atomApp && HIWORD(lParam) == app->m_atomSystemTopic) {
    char name[256];
    ::GlobalGetAtomNameA(app->m_atomApp, name, sizeof(name));
    ATOM service = ::GlobalAddAtomA(name);
    ATOM topic = ::GlobalAddAtomA("system");
    ::SendMessageA((HWND)wParam, WM_DDE_ACK, (WPARAM)m_hWnd, MAKELPARAM(service, topic));
  }
  return 0;
}

LRESULT CFrameWnd::OnDDEExecute(WPARAM wParam, LPARAM lParam) {
  UINT_PTR unused = 0, handle = 0;
  ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &handle);
  CString command;
  if (const char* text = (const char*)::GlobalLock((HGLOBAL)handle)) {
    command = text;
    ::GlobalUnlock((HGLOBAL)handle);
  }
  ::PostMessageA((HWND)wParam, WM_DDE_ACK, (WPARAM)m_hWnd,
                 ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, 0x8000, handle));
  CWinApp* app = AfxGetApp();
  if (app && !command.IsEmpty()) app->OnDDECommand(command.GetBuffer());
  return 0;
}

LRESULT CFrameWnd::OnDDETerminate(WPARAM wParam, LPARAM) {
  ::PostMessageA((HWND)wParam, WM_DDE_TERMINATE, (WPARAM)m_hWnd, 0);
  return 0;
}
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
