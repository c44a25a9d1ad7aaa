// CWnd: the default message handlers, reflection of owner-draw and colour
// messages, and the small services on a window.
#include "afxwin.h"

#include "afxstate.h"

namespace {
// Refers to the live thread state, not a copy. A nested dispatch changes it for a while, and
// DispatchScope puts it back before the caller reads it again.
const MSG& CurrentMsg() { return AfxGetThreadState().currentMsg; }

// The control that a WM_DRAWITEM or WM_MEASUREITEM is about, or null for menus.
HWND OwnerDrawControl(HWND parent, UINT message, LPARAM lParam) {
  // WM_DRAWITEM carries the control's handle, WM_MEASUREITEM only its id, which is therefore
  // looked up among the parent's children.
  if (message == WM_DRAWITEM) {
    const DRAWITEMSTRUCT* dis = (const DRAWITEMSTRUCT*)lParam;
    return dis->CtlType == ODT_MENU ? nullptr : dis->hwndItem;
  }
  const MEASUREITEMSTRUCT* mis = (const MEASUREITEMSTRUCT*)lParam;
  return mis->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, mis->CtlID);
}

// Tests the style rather than GetParent, which returns the owner for an owned popup and would make
// it look like a child.
BOOL IsTopLevel(HWND hWnd) { return (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) == 0; }
}  // namespace

// Derived maps are searched before this one. A class with its own entry for one of these messages
// must call the base handler if it still wants the reflection.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// The plain handlers here ignore their parameters: Default() resends the current message as it
// arrived. An override that calls the base with other arguments therefore does not alter what the
// window's former procedure sees.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }

// Owner-draw and colour messages go to the control's own object first.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
  const MSG& msg = CurrentMsg();
  HWND control = OwnerDrawControl(m_hWnd, msg.message, msg.lParam);
  LRESULT result = 0;
  // Default() runs for menus, for controls without a permanent object and when the control's
  // object declines the message.
  if (!control || !ReflectMessage(control, msg.message, msg.wParam, msg.lParam, &result)) Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
  const MSG& msg = CurrentMsg();
  HWND control = OwnerDrawControl(m_hWnd, msg.message, msg.lParam);
  LRESULT result = 0;
  if (!control || !ReflectMessage(control, msg.message, msg.wParam, msg.lParam, &result)) Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
  const MSG& msg = CurrentMsg();
  LRESULT result = 0;
  // The control's answer is itself the brush with which Windows paints the background, so it is
  // returned unchanged.
  if (wnd && ReflectMessage(wnd->m_hWnd, msg.message, msg.wParam, msg.lParam, &result)) return (HBRUSH)result;
  return (HBRUSH)Default();
}

void CWnd::WinHelp(DWORD_PTR data, UINT command) {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(data, command);
}

// The text is emptied first, so a missing control gives an empty string and 0.
int CWnd::GetDlgItemText(int id, CString& text) const {
  HWND control = ::GetDlgItem(m_hWnd, id);
  text.Empty();
  if (control) FromHandle(control)->GetWindowText(text);
  return text.GetLength();
}

void CWnd::GetWindowText(CString& text) const {
  // The length excludes the terminator, hence the + 1 in the copy: a title of 4 characters needs
  // room for 5. Windows may report more than it copies, and ReleaseBuffer then sets the real
  // length.
  int length = ::GetWindowTextLengthA(m_hWnd);
  ::GetWindowTextA(m_hWnd, text.GetBufferSetLength(length), length + 1);
  text.ReleaseBuffer();
}

// Stops at the first window without WS_CHILD, so a dialog's owner is not reached. The result may
// be a temporary object that must not be kept.
CWnd* CWnd::GetTopLevelParent() const {
  HWND hWnd = m_hWnd;
  while (hWnd && !IsTopLevel(hWnd)) hWnd = ::GetParent(hWnd);
  return FromHandle(hWnd);
}

// The search begins above this window. A top-level window is still examined before it ends the
// climb, which keeps the search from running on into its owners.
CFrameWnd* CWnd::GetParentFrame() const {
  for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd))) return frame;
    if (IsTopLevel(hWnd)) break;
  }
  return nullptr;
}

// Looks itself up by handle, so it also works when called on a temporary object. It then climbs
// from frame to frame: an MDI child yields the main frame around it.
CFrameWnd* CWnd::GetTopLevelFrame() const {
  CFrameWnd* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(m_hWnd));
  if (!frame) frame = GetParentFrame();
  while (frame) {
    CFrameWnd* parent = frame->GetParentFrame();
    if (!parent) break;
    frame = parent;
  }
  return frame;
}

// Climbs to a top-level window, so a button given as parent yields the dialog that holds it.
// Without a parent the main window serves, and without that the result is null.
HWND CWnd::GetSafeOwnerHwnd(CWnd* parent) {
  HWND hWnd = parent ? parent->m_hWnd : nullptr;
  if (!hWnd) {
    CWnd* main = AfxGetMainWnd();
    hWnd = main ? main->m_hWnd : nullptr;
  }
  while (hWnd && !IsTopLevel(hWnd)) hWnd = ::GetParent(hWnd);
  return hWnd;
}

// Removal comes before addition, so a bit named in both ends up set: style 5, remove 1, add 2
// gives 4 | 2 = 6. FALSE means that nothing had to change. With swpFlags 0 the style is stored
// without a SetWindowPos call.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD style = GetStyle();
  DWORD changed = (style & ~remove) | add;
  if (style == changed) return FALSE;
  ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, changed);
  if (swpFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD style = GetExStyle();
  DWORD changed = (style & ~remove) | add;
  if (style == changed) return FALSE;
  ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, changed);
  if (swpFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // The pseudo windows wndTop, wndBottom... are passed as their handle values.
  HWND after = insertAfter ? insertAfter->m_hWnd : nullptr;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

// A RECT has the layout of two points, so both corners are mapped in one call.
void CWnd::ClientToScreen(LPRECT r) const { ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)r, 2); }
void CWnd::ScreenToClient(LPRECT r) const { ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)r, 2); }

// A top-level window is centred on its owner if that is visible and not minimised, else on the
// work area. A child uses its parent's client area, the coordinates SetWindowPos expects for it.
// With an area from 100 to 900 and a width of 300, x is 100 + (800 - 300) / 2 = 350.
void CWnd::CenterWindow(CWnd* alternateOwner) {
  CRect area;
  HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  if (IsTopLevel(m_hWnd)) {
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &area);
    else ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  } else {
    ::GetClientRect(::GetParent(m_hWnd), &area);
  }
  CRect self;
  ::GetWindowRect(m_hWnd, &self);
  if (!IsTopLevel(m_hWnd)) ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), (LPPOINT)&self, 2);
  int x = area.left + (area.Width() - self.Width()) / 2;
  int y = area.top + (area.Height() - self.Height()) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return PMessageBox(m_hWnd, text, caption ? caption : AfxGetAppTitle(), type);
}

// Lets the target update each direct child that has a usable id; 0 and 0xFFFF are skipped. Only
// push buttons are greyed for want of a handler, so edit fields and check boxes, which often have
// none, stay usable.
void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  CCmdUI state;
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    int id = ::GetDlgCtrlID(child);
    if (id == 0 || id == 0xFFFF) continue;
    state.m_nID = id;
    state.m_pOther = FromHandle(child);
    LONG type = (LONG)(::GetWindowLongPtrA(child, GWL_STYLE) & 0x0F);
    // Longer class names are cut to 15 characters, which still cannot equal "Button".
    char className[16] = "";
    ::GetClassNameA(child, className, sizeof(className));
    BOOL pushButton = lstrcmpiA(className, "Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    state.DoUpdate(target, disableIfNoHandler && pushButton);
  }
}
