// CMDIFrameWnd and CMDIChildWnd: commands go to the active child first.
#include "afxwin.h"

#include "afxstate.h"

#define AFX_IDM_FIRST_MDICHILD 0xFF00

namespace {
// The popup that holds the window commands gets the list of children.
HMENU FindWindowMenu(HMENU menu) {
  int count = menu ? ::GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    HMENU popup = ::GetSubMenu(menu, i);
    int items = popup ? ::GetMenuItemCount(popup) : 0;
    for (int j = 0; j < items; ++j) {
      UINT id = ::GetMenuItemID(popup, j);
      if (id >= ID_WINDOW_ARRANGE && id <= ID_WINDOW_TILE_HORZ) return popup;
    }
  }
  return nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
  ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
  ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr), m_nChildSysCommand(0) {}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, void*) {
  CLIENTCREATESTRUCT ccs = {FindWindowMenu(::GetMenu(m_hWnd)), AFX_IDM_FIRST_MDICHILD};
  m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
                                      0, 0, 0, 0, m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST,
                                      AfxGetInstanceHandle(), &ccs);
  return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::RepositionClient(const RECT& rect) {
  if (m_hWndMDIClient)
    ::SetWindowPos(m_hWndMDIClient, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  if (!m_hWndMDIClient) return nullptr;
  HWND active = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)maximized);
  return dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(active));
}

void CMDIFrameWnd::MDISetMenu(HMENU frameMenu, HMENU windowMenu) {
  if (!m_hWndMDIClient) return;
  ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)frameMenu, (LPARAM)windowMenu);
  ::DrawMenuBar(m_hWnd);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? (CFrameWnd*)child : this;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// Ctrl+F5 restores a maximised or minimised child, as its system menu says;
// the MDI client's own keys (Ctrl+F4, Ctrl+F6) leave it out.
bool CMDIFrameWnd::RestoreByKey(const MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_F5) return false;
  if (!(::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000)) return false;
  HWND active = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
  if (!active || !::IsWindowEnabled(active) || !(::IsZoomed(active) || ::IsIconic(active))) return false;
  ::SendMessageA(active, WM_SYSCOMMAND, SC_RESTORE, VK_F5);
  return true;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  if (CFrameWnd::PreTranslateMessage(msg)) return TRUE;
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && m_hWndMDIClient)
    return ::TranslateMDISysAccel(m_hWndMDIClient, msg) || RestoreByKey(msg);
  return FALSE;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CMDIChildWnd* child = MDIGetActive();
  if (child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The active child and its windows see a command first, as a WM_COMMAND of
// their own (so their window procedures can take it).
BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 0 && ActivateListedChild(LOWORD(wParam))) return TRUE;
  CMDIChildWnd* child = MDIGetActive();
  if (child && child->SendMessage(WM_COMMAND, wParam, lParam) != 0) return TRUE;
  return CFrameWnd::OnCommand(wParam, lParam);
}

// A child chosen from the window menu's list is activated and, when it is
// minimised, restored (the MDI client only activates it).
bool CMDIFrameWnd::ActivateListedChild(UINT id) {
  if (id < AFX_IDM_FIRST_MDICHILD || !m_hWndMDIClient) return false;
  HWND child = ::GetDlgItem(m_hWndMDIClient, (int)id);
  if (!child || ::GetParent(child) != m_hWndMDIClient) return false;
  ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)child, 0);
  if (::IsIconic(child)) ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)child, 0);
  return true;
}

// The system menu of a maximised child sits at the start of the frame's menu
// bar, and the menu posts what is chosen there to the frame as the frame's
// own WM_SYSCOMMAND: it would minimise, restore or close the whole program.
// The item last selected in that menu is remembered, and once the menu has
// ended the command it posted goes to the child instead.
LRESULT CMDIFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  const UINT flags = HIWORD(wParam);
  if (flags != 0xFFFF || lParam != 0) {
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    HMENU bar = ::GetMenu(m_hWnd);
    const bool childMenu = child && maximized && bar && (HMENU)lParam == ::GetSubMenu(bar, 0) &&
                           (HMENU)lParam != ::GetSystemMenu(m_hWnd, FALSE);
    m_nChildSysCommand = childMenu && !(flags & (MF_POPUP | MF_SEPARATOR)) ? LOWORD(wParam) : 0;
  }
  return CFrameWnd::OnMenuSelect(wParam, lParam);
}

LRESULT CMDIFrameWnd::OnExitMenuLoop(WPARAM, LPARAM) {
  const UINT command = m_nChildSysCommand;
  m_nChildSysCommand = 0;
  CMDIChildWnd* child = command ? MDIGetActive() : nullptr;
  MSG msg;
  if (child && ::PeekMessageA(&msg, m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_NOREMOVE) &&
      (msg.wParam & 0xFFF0) == (command & 0xFFF0) &&
      ::PeekMessageA(&msg, m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
    child->PostMessage(WM_SYSCOMMAND, msg.wParam, msg.lParam);
  return Default();
}

void CMDIFrameWnd::OnWindowCascade() { MDICascade(); }

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* cmdUI) { cmdUI->Enable(MDIGetActive() != nullptr); }

// ---- CMDIChildWnd ----------------------------------------------------------

CMDIChildWnd::CMDIChildWnd() {}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  cs.style |= WS_CHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                          CMDIFrameWnd* parent, void* context) {
  if (!parent) parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!parent || !parent->m_hWndMDIClient) return FALSE;
  m_strTitle = title;
  CREATESTRUCTA cs = {};
  cs.lpszClass = className;
  cs.lpszName = title;
  cs.style = (LONG)style;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = context;
  if (rect.left == (LONG)CW_USEDEFAULT) {
    cs.x = cs.y = cs.cx = cs.cy = (int)CW_USEDEFAULT;
  } else {
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
  }
  if (!PreCreateWindow(cs)) return FALSE;
  MDICREATESTRUCTA mcs = {cs.lpszClass, cs.lpszName, cs.hInstance, cs.x, cs.y, cs.cx, cs.cy,
                          (DWORD)cs.style & ~(WS_MAXIMIZE | WS_VISIBLE), (LPARAM)context};
  AfxHookWindowCreate(this);
  HWND hWnd = (HWND)::SendMessageA(parent->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
  AfxUnhookWindowCreate();
  if (!hWnd) return FALSE;
  if (style & WS_VISIBLE) {
    ::ShowWindow(hWnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ::SendMessageA(parent->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
  }
  return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = ::GetParent(m_hWnd);
  return dynamic_cast<CMDIFrameWnd*>(FromHandlePermanent(client ? ::GetParent(client) : nullptr));
}

void CMDIChildWnd::MDIDestroy() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0); }

void CMDIChildWnd::MDIActivate() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0); }

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  MDIDestroy();
  return TRUE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
