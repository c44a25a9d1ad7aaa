/*
 * Puts a dialog into an MDI child frame that the dialog creates for itself, and keeps the two in
 * step afterwards. OnInitDialog works out the frame's rectangle, creates the holder, moves the
 * dialog into it and shows both; from then on the holder's message handlers drive the dialog's
 * size, focus, commands and closing. The two objects point at each other through m_pHolder and
 * m_pDialog, and the holder deletes the dialog in its destructor. RegisterClass has to run before
 * the first dialog is initialised, because the class name it stores is needed to create the frame.
 */
#include "mdidialogholder.h"

#include <algorithm>

#include "CallStack.h"
#include "InitTables.h"
#include "trace.h"

namespace {
bool FitsForFocus(HWND w) {
  return ::IsWindowEnabled(w) && (::GetWindowLongPtrA(w, GWL_STYLE) & WS_TABSTOP);
}

// The start window itself is not tested, and a null start gives null.
HWND FirstFitFrom(HWND start, UINT direction) {
  for (HWND w = start ? ::GetWindow(start, direction) : nullptr; w; w = ::GetWindow(w, direction))
    if (FitsForFocus(w)) return w;
  return nullptr;
}

bool IsComboBox(HWND w) {
  // Stays an empty string when the class name cannot be read, so the comparison below then fails.
  char name[16] = "";
  ::GetClassNameA(w, name, sizeof(name));
  return lstrcmpiA(name, "ComboBox") == 0;
}

}  // namespace

// A window to take the focus from a remembered control that has been disabled:
// the siblings after it, then those before it, then its combo box and the
// windows after that. Each window is looked at once.
HWND FocusReplacement(HWND remembered) {
  if (HWND w = FirstFitFrom(remembered, GW_HWNDNEXT)) return w;
  // This walk runs backwards, so it finds the nearest fitting sibling before the control, not the
  // first one in the dialog.
  if (HWND w = FirstFitFrom(remembered, GW_HWNDPREV)) return w;
  HWND parent = ::GetParent(remembered);
  // The edit field of a combo box is a child of the combo box, so its useful neighbours are one
  // level up. With any other parent the search ends here and does not climb out of the dialog.
  if (!parent || !IsComboBox(parent)) return nullptr;
  if (FitsForFocus(parent)) return parent;
  return FirstFitFrom(parent, GW_HWNDNEXT);
}

namespace {

// The rectangle no larger than the area, moved back into it where it sticks out.
void FitInto(RECT& r, const RECT& area) {
  // The size is cut first; otherwise area.right - width could lie left of the area and the
  // clamping below could not keep both edges inside.
  const int width = std::min<int>(r.right - r.left, area.right - area.left);
  const int height = std::min<int>(r.bottom - r.top, area.bottom - area.top);
  // With an area from 0 to 800 and r from 700 to 1000, width is 300, left becomes 500 and right
  // 800.
  r.left = std::max<int>(area.left, std::min<int>(r.left, area.right - width));
  r.top = std::max<int>(area.top, std::min<int>(r.top, area.bottom - height));
  r.right = r.left + width;
  r.bottom = r.top + height;
}

}  // namespace

// ---- CMDIDialog ----------------------------------------------------------------

CMDIDialog::CMDIDialog(UINT dialogId, BOOL resizable, int holderArgument, BOOL usePlacement,
                       WINDOWPLACEMENT* placement)
    : CPDialog(dialogId, nullptr), m_bResizable(resizable), m_nHolderArgument(holderArgument),
      m_bUsePlacement(usePlacement), m_pPlacement(placement), m_dwHolderStyle(0x46C80000), m_nShowCommand(SW_SHOW),
      m_pHolder(nullptr) {}

BOOL CMDIDialog::OnInitDialog() {
  CALL_STACK_MESSAGE("CMDIDialog::OnInitDialog()");
  if (CMDIDialogHolder::s_ClassName.IsEmpty()) {
    AfxMessageBox("Nebyla zavolana registrace CMDIDialogHolder::RegisterClass()");
    return FALSE;
  }
  RECT r;
  GetClientRect(&r);
  // The client size grows by frame and caption to the outer size the holder needs. Left and top
  // stay 0, so without a stored placement the holder opens in the corner of the MDI client area.
  r.right += 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
  r.bottom += ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYDLGFRAME);
  CMDIFrameWnd* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  RECT area = {0, 0, 0, 0};
  if (frame && frame->m_hWndMDIClient) ::GetClientRect(frame->m_hWndMDIClient, &area);
  int minWidth = r.right - r.left, minHeight = r.bottom - r.top;
  // A resizable dialog never opens, nor is held, larger than the MDI client
  // area (the frame's smallest size has less room than a large template):
  // its resizing rules give its controls what room there is.
  if (m_bResizable && area.right > 0 && area.bottom > 0) {
    minWidth = std::min<int>(minWidth, area.right);
    minHeight = std::min<int>(minHeight, area.bottom);
  }
  const DWORD style = m_dwHolderStyle | (m_bResizable ? WS_THICKFRAME : 0);
  // A length of 0 marks a record that was never filled; StorePlacement sets the length whenever it
  // writes one.
  if (m_bUsePlacement && m_pPlacement && m_pPlacement->length != 0) {
    r = m_pPlacement->rcNormalPosition;
    // A dialog of fixed size takes only its position from the record; its size still comes from
    // the template.
    if (!m_bResizable) {
      r.right = r.left + minWidth;
      r.bottom = r.top + minHeight;
    }
  }
  // The stored rectangle may date from a time when the frame was larger.
  if (m_bResizable && area.right > 0 && area.bottom > 0) FitInto(r, area);
  if (frame && frame->m_hWndMDIClient) {
    // The active child must note its focus now, while it still has it; the new holder is about to
    // take the activation.
    HWND active = (HWND)::SendMessageA(frame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
    if (active && active != frame->m_hWnd) ::SendMessageA(active, WM_SAVE_FOCUS, 0, 0);
  }
  // The placement has to be read before this point: WM_SIZE and WM_MOVE can reach the holder while
  // it is being created, and their handlers overwrite the record.
  m_pHolder = new CMDIDialogHolder(m_nHolderArgument, minWidth, minHeight, this);
  if (!m_pHolder->Create(CMDIDialogHolder::s_ClassName, "", style, r, frame)) {
    TRACE_E("CMDIDialog::OnInitDialog() - okno CMDIDialogHolder nevzniklo");
    m_pHolder->m_pDialog = nullptr;   // the dialog is not the holder's to delete
    delete m_pHolder;
    m_pHolder = nullptr;
    return FALSE;
  }
  CPDialog::OnInitDialog();
  if (m_bSetIcon) m_pHolder->SendMessage(WM_SETICON, ICON_BIG, SendMessage(WM_GETICON, ICON_BIG));
  SetParent(m_pHolder);
  // After the change of parent, coordinates count from the holder's client area, so 0,0 puts the
  // dialog into its corner.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  m_pHolder->ShowWindow(m_nShowCommand);
  // The holder passes the focus on through OnSetFocus and RestoreFocus; with nothing remembered
  // yet, it goes to the dialog.
  m_pHolder->SetFocus();
  return TRUE;
}

// The MDI client's window list shows the new caption only once it is refreshed.
void CMDIDialog::SetTitle(const char* text) {
  // There is no holder until OnInitDialog has created one, so a title set earlier is dropped.
  if (!m_pHolder) return;
  m_pHolder->SetWindowText(text);
  ::SendMessageA(::GetParent(m_pHolder->m_hWnd), WM_MDIREFRESHMENU, 0, 0);
  if (CWnd* frame = m_pHolder->GetMDIFrame()) ::DrawMenuBar(frame->m_hWnd);
}

// ---- CMDIDialogHolder ----------------------------------------------------------

CString CMDIDialogHolder::s_ClassName __attribute__((init_priority(ZELMORA_ORDER_MDI_HOLDER)));

BEGIN_MESSAGE_MAP(CMDIDialogHolder, CMDIChildWnd)
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_CLOSE()
  ON_WM_NCACTIVATE()
  ON_WM_SETFOCUS()
  ON_WM_MDIACTIVATE()
  ON_MESSAGE(WM_SAVE_FOCUS, OnSaveFocus)
END_MESSAGE_MAP()

BOOL CMDIDialogHolder::RegisterClass(WORD iconId) {
  CALL_STACK_MESSAGE("CMDIDialogHolder::RegisterClass(%u)", iconId);
  HICON icon = iconId ? ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId)) : nullptr;
  // A class brush made from a system colour is given as the colour index plus one.
  s_ClassName = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                    (HBRUSH)(COLOR_ACTIVEBORDER + 1), icon);
  return TRUE;
}

// The command state starts with a count of 1, which stands for the holder itself; width and height
// are the smallest outer size of the window.
CMDIDialogHolder::CMDIDialogHolder(int holderArgument, int width, int height, CMDIDialog* dialog)
    : m_nMinWidth(width), m_nMinHeight(height), m_nHolderArgument(holderArgument), m_pDialog(dialog),
      m_hFocus(nullptr), m_pCommandState(new structCommandState{1, 0, 0, nullptr, nullptr}),
      m_bFrameDrag(FALSE) {}

// If a command is still being routed, its OnCmdMsg holds another count and frees the state when it
// returns.
CMDIDialogHolder::~CMDIDialogHolder() {
  delete m_pDialog;
  if (--m_pCommandState->Count == 0) delete m_pCommandState;
}

BOOL CMDIDialogHolder::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // Cleared after the base call, which may itself add the sunken edge.
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return TRUE;
}

// A command that the focused control routes back to its frame arrives here
// again while it is being routed: it is turned away instead of circling.
BOOL CMDIDialogHolder::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Kept in a local because m_pCommandState can no longer be read once routing has destroyed the
  // holder.
  structCommandState* state = m_pCommandState;
  ++state->Count;
  BOOL handled = FALSE;
  const bool circling = state->LastID == nID && state->LastCode == nCode && state->LastExtra == pExtra &&
                        state->LastHandlerInfo == pHandlerInfo;
  if (!circling) {
    // The outer values are put back afterwards, so when command B is routed inside command A, a
    // repeat of A after B is still recognised.
    const structCommandState outer = *state;
    state->LastID = nID;
    state->LastCode = nCode;
    state->LastExtra = pExtra;
    state->LastHandlerInfo = pHandlerInfo;
    handled = RouteCommand(nID, nCode, pExtra, pHandlerInfo);   // may destroy this holder
    // Once routed, the same command may come again (pressed twice).
    state->LastID = outer.LastID;
    state->LastCode = outer.LastCode;
    state->LastExtra = outer.LastExtra;
    state->LastHandlerInfo = outer.LastHandlerInfo;
  }
  if (--state->Count == 0) delete state;
  return handled;
}

// Offers a command to the focused window, then to the dialog, then to the frame, and stops at the
// first that handles it. Update requests go to the focus only for IDs from 0x8000 to 0xE7FE:
// 0x8001 is offered there, 1001 goes straight to the dialog.
BOOL CMDIDialogHolder::RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const bool toFocus = (nCode == CN_COMMAND && m_pDialog) ||
                       (nCode == (int)CN_UPDATE_COMMAND_UI && (nID & 0x8000) && nID < 0xE7FF);
  if (toFocus) {
    CWnd* focus = CWnd::GetFocus();
    // The holder itself is left out, as asking it would only lead back into OnCmdMsg.
    if (focus && focus->m_hWnd != m_hWnd && focus->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  if (m_pDialog && m_pDialog->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIDialogHolder::StorePlacement() {
  if (!m_pDialog || !m_pDialog->m_pPlacement) return;
  // GetWindowPlacement requires the length to be set before the call.
  m_pDialog->m_pPlacement->length = sizeof(WINDOWPLACEMENT);
  ::GetWindowPlacement(m_hWnd, m_pDialog->m_pPlacement);
}

void CMDIDialogHolder::KeepInside(HWND mdiClient) {
  RECT area;
  // An empty area, as in a minimised frame, must not shrink the holders to nothing.
  if (!mdiClient || !::GetClientRect(mdiClient, &area) || area.right <= 0 || area.bottom <= 0) return;
  for (HWND w = ::GetWindow(mdiClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    // FromHandlePermanent finds only windows that already have a C++ object; for others it gives
    // null, and the cast turns away children of another class.
    CMDIDialogHolder* holder = dynamic_cast<CMDIDialogHolder*>(CWnd::FromHandlePermanent(w));
    if (!holder || !holder->m_pDialog || !holder->m_pDialog->m_bResizable || ::IsZoomed(w) || ::IsIconic(w)) continue;
    RECT r;
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(nullptr, mdiClient, (LPPOINT)&r, 2);
    // As at the opening: the minimum is no larger than the area.
    holder->m_nMinWidth = std::min<int>(holder->m_nMinWidth, area.right);
    holder->m_nMinHeight = std::min<int>(holder->m_nMinHeight, area.bottom);
    RECT fitted = r;
    FitInto(fitted, area);
    // A holder that already fits gets no needless size and move messages.
    if (!::EqualRect(&fitted, &r))
      ::SetWindowPos(w, nullptr, fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CMDIDialogHolder::OnGetMinMaxInfo(MINMAXINFO* mmi) {
  if (m_pDialog && m_pDialog->m_bResizable) {
    mmi->ptMinTrackSize.x = m_nMinWidth;
    mmi->ptMinTrackSize.y = m_nMinHeight;
  }
  // Default hands on the same MINMAXINFO, with the minimum already entered in it.
  Default();
}

// A minimised holder keeps its dialog as it was: laid out for no room at
// all, the dialog's controls would not come back with the holder.
void CMDIDialogHolder::OnSize(UINT type, int cx, int cy) {
  CMDIChildWnd::OnSize(type, cx, cy);
  if (m_pDialog && m_pDialog->m_hWnd && type != SIZE_MINIMIZED)
    m_pDialog->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
  // A minimised state is recorded too, but rcNormalPosition keeps the restored rectangle, and that
  // is the part OnInitDialog reads.
  StorePlacement();
}

void CMDIDialogHolder::OnMove(int, int) {
  Default();
  StorePlacement();
}

void CMDIDialogHolder::OnClose() {
  CALL_STACK_MESSAGE("CMDIDialogHolder::OnClose()");
  if (m_pDialog && !m_pDialog->QueryClose()) return;
  // Sent rather than posted, so the dialog has dealt with it before the base class goes on to
  // close the frame.
  if (m_pDialog) m_pDialog->SendMessage(WM_CLOSE);
  CMDIChildWnd::OnClose();
}

BOOL CMDIDialogHolder::OnNcActivate(BOOL active) {
  if (!active) RememberFocus();
  return (BOOL)Default();
}

void CMDIDialogHolder::OnSetFocus(CWnd* oldWnd) {
  CMDIChildWnd::OnSetFocus(oldWnd);
  RestoreFocus();
}

void CMDIDialogHolder::OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) {
  CMDIChildWnd::OnMDIActivate(activate, activateWnd, deactivateWnd);
  // The window message carries the deactivated window in wParam and the activated one in lParam,
  // the reverse of this handler's arguments. GetSafeHwnd turns a null pointer into a null handle.
  if (m_pDialog && m_pDialog->m_hWnd)
    m_pDialog->SendMessage(WM_MDIACTIVATE, (WPARAM)deactivateWnd->GetSafeHwnd(), (LPARAM)activateWnd->GetSafeHwnd());
}

// Climbs the parents of the focused window and records it only when the holder is among them; a
// focus elsewhere leaves the earlier handle in place.
void CMDIDialogHolder::RememberFocus() {
  HWND focus = ::GetFocus();
  for (HWND w = focus; w; w = ::GetParent(w)) {
    if (w == m_hWnd) {
      m_hFocus = focus;
      return;
    }
  }
}

void CMDIDialogHolder::RestoreFocus() {
  if (!m_hFocus) {
    if (m_pDialog && m_pDialog->m_hWnd) m_pDialog->SetFocus();
    return;
  }
  if (::IsWindowEnabled(m_hFocus)) {
    ::SetFocus(m_hFocus);
    return;
  }
  // When no replacement fits, the focus stays where it is.
  if (HWND replacement = FocusReplacement(m_hFocus)) ::SetFocus(replacement);
}

LRESULT CMDIDialogHolder::OnSaveFocus(WPARAM, LPARAM) {
  RememberFocus();
  return 0;
}

LRESULT CMDIDialogHolder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Private messages are passed on before anything else looks at them, and the sender gets the
  // dialog's own result.
  if (message >= WM_MDIDIALOG_FIRST && message <= WM_MDIDIALOG_LAST && m_pDialog && m_pDialog->m_hWnd)
    return m_pDialog->SendMessage(message, wParam, lParam);
  if (message == WM_LBUTTONUP) TRACE_I("WM_LBUTTONUP");
  if (m_FrameDrag.OnMessage(*this, m_bFrameDrag, message, wParam, lParam,
                            [this](LPARAM p) { DragTo(p); }, [this](LPARAM p) { EndFrameDrag(p); }))
    return 0;
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

// The dragged edges follow the cursor but stay inside the MDI client area.
void CMDIDialogHolder::DragTo(LPARAM clientPoint) {
  // The casts keep the sign: with the cursor left of the client area a low word of 0xFFF6 must
  // give -10, not 65526.
  POINT p = {(short)LOWORD(clientPoint), (short)HIWORD(clientPoint)};
  ::ClientToScreen(m_hWnd, &p);
  m_FrameDrag.MoveTo(p, m_nMinWidth, m_nMinHeight);
  HWND parent = ::GetParent(m_hWnd);
  RECT area;
  ::GetClientRect(parent, &area);
  ::MapWindowPoints(parent, nullptr, (LPPOINT)&area, 2);
  // Clipping comes after the move, as it works on the rectangle the move has just produced; both
  // use screen coordinates.
  m_FrameDrag.ClipTo(area);
}

void CMDIDialogHolder::EndFrameDrag(LPARAM clientPoint) {
  // Takes in the point of release, which may differ from the last move.
  DragTo(clientPoint);
  m_FrameDrag.Stop(CFrameDrag::Brush());
  const RECT& r = m_FrameDrag.Rect();
  // A child window is placed in its parent's client coordinates, so the screen position is
  // converted; width and height are the same in both.
  POINT topLeft = {r.left, r.top};
  ::ScreenToClient(::GetParent(m_hWnd), &topLeft);
  ::SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top,
                 m_FrameDrag.PositionFlags());
}
