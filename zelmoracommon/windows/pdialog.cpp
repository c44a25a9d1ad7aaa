/*
 * Runs a dialog's life from initialisation to OK: it moves values between controls and members,
 * lays out controls on resize, colours labels, and routes keys, tooltips and frame dragging.
 * Initialisation records the minimum size, then fills the controls through the virtual Transfer.
 * OnOK runs Validate and then Transfer the other way, and a failure in either keeps the dialog
 * open with the focus on the failing control. Size messages lead to RecalcLayout, which compares
 * the new client size with the last one stored and then refreshes the tool rectangles. SetResize
 * entries with -1 need the window and its controls to exist.
 */
#include "pdialog.h"

#include <stdio.h>

#include <algorithm>

#include "CallStack.h"
#include "trace.h"

namespace {
structLabelColors g_DefaultLabelColors;

// Pointers to members let the table say which field to read, not its value, so a lookup follows
// whatever record g_pLabelColors points at and whatever it holds at that moment.
struct LabelRange {
  int first, last;
  COLORREF structLabelColors::*color;
  BOOL structLabelColors::*on;
};
const LabelRange kLabelRanges[] = {
    {20000, 20999, &structLabelColors::UnitColor, &structLabelColors::UnitsOn},
    {21000, 21999, &structLabelColors::QuantityColor, &structLabelColors::QuantitiesOn},
    {22000, 22999, &structLabelColors::AbbreviationColor, &structLabelColors::AbbreviationsOn},
};

// A control's window rectangle in the dialog's client coordinates.
RECT ChildRect(HWND dialog, HWND control) {
  RECT r;
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, dialog, (LPPOINT)&r, 2);
  return r;
}

// One coordinate of a layout pass (see RecalcLayout).
int FollowChange(int coordinate, int value, int change, int* pending, int newSize, double proportion) {
  // The proportion applies to the whole new size and leaves no remainder: a coordinate measured at
  // 50 of 200 (0.25) becomes 75 when the client grows to 300.
  if (value == -1) return (int)(newSize * proportion);
  if (value <= 0) return coordinate;
  // Percentages can yield fractions of a pixel, and dropping them would make controls drift during
  // a slow resize. With value 50 and a change of 5, t is 250: move 2, keep 50. The next change of
  // 5 gives 300: move 3, keep 0, so 10 pixels of change moved it exactly 5. Shrinking works alike,
  // since the remainder takes the sign of t.
  int t = change * value + *pending;
  *pending = t % 100;
  return coordinate + t / 100;
}

bool Follows(int value) { return value > 0 || value == -1; }
}  // namespace

structLabelColors* g_pLabelColors = &g_DefaultLabelColors;

BOOL GetLabelColor(int id, COLORREF* color) {
  // On FALSE the output colour is left untouched, so callers may read it only after TRUE.
  if (!g_pLabelColors) return FALSE;
  for (const LabelRange& range : kLabelRanges) {
    if (id < range.first || id > range.last) continue;
    // The ranges do not overlap, so a match whose switch is off ends the search.
    if (!(g_pLabelColors->*range.on)) return FALSE;
    *color = g_pLabelColors->*range.color;
    return TRUE;
  }
  return FALSE;
}

// ---- CResizePercentages ---------------------------------------------------

CResizePercentages::CResizePercentages(int id, int left, int top, int width, int height)
    : m_nID(id), m_nLeft(left), m_nTop(top), m_nWidth(width), m_nHeight(height) {}

// Remainders and measured proportions stay as they were; only the rules change.
void CResizePercentages::SetValues(int left, int top, int width, int height) {
  m_nLeft = left;
  m_nTop = top;
  m_nWidth = width;
  m_nHeight = height;
}

void CResizePercentages::GetValues(int* left, int* top, int* width, int* height) const {
  *left = m_nLeft;
  *top = m_nTop;
  *width = m_nWidth;
  *height = m_nHeight;
}

void CResizePercentages::GetPending(int* left, int* top, int* width, int* height) const {
  *left = m_nPendingLeft;
  *top = m_nPendingTop;
  *width = m_nPendingWidth;
  *height = m_nPendingHeight;
}

void CResizePercentages::SetPending(int left, int top, int width, int height) {
  m_nPendingLeft = left;
  m_nPendingTop = top;
  m_nPendingWidth = width;
  m_nPendingHeight = height;
}

// ---- CPDialog --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPDialog, CDialog)
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPDialog::CPDialog(UINT dialogId, CWnd* parent)
    : CDialog(dialogId, parent), m_nDialogID(dialogId), m_rcLastClient{0, 0, 0, 0}, m_bInLayout(FALSE),
      m_bSetIcon(TRUE), m_nIconID(15000), m_nMinWidth(0), m_nMinHeight(0), m_bUseAccelerators(FALSE),
      m_wAcceleratorID(0), m_hAccelerators(nullptr), m_bFrameDrag(FALSE),
      m_ToolTips(1, 1) {}

CPDialog::~CPDialog() {
  // The array holds plain pointers to entries that SetResize allocated, so the dialog has to
  // delete them itself.
  for (INT_PTR i = 0; i < m_ResizeList.GetSize(); ++i) delete m_ResizeList[i];
  m_ResizeList.RemoveAll();
  m_ToolTips.DeleteAll();
}

BOOL CPDialog::OnInitDialog() {
  CALL_STACK_MESSAGE("CPDialog::OnInitDialog()");
  // The accelerator, icon and tool settings are read during initialisation, so a derived class
  // sets them before calling this method.
  if (m_bUseAccelerators) {
    const char* name = MAKEINTRESOURCEA(m_wAcceleratorID);
    m_hAccelerators = ::LoadAcceleratorsA(AfxFindResourceHandle(name, (const char*)RT_ACCELERATOR), name);
    if (!m_hAccelerators) TRACE_E("LoadAccelerators selhalo");
  }
  // The window's size at this point becomes the smallest one allowed, both for system sizing
  // (OnGetMinMaxInfo) and for the dialog's own frame drag.
  RECT window;
  GetWindowRect(&window);
  m_nMinWidth = window.right - window.left;
  m_nMinHeight = window.bottom - window.top;
  CDialog::OnInitDialog();
  // This calls the derived class's Transfer, so the members it shows must have their values by
  // now.
  TransferData(CTransfer::ToDialog);
  if (m_bSetIcon) {
    const char* name = MAKEINTRESOURCEA(m_nIconID);
    HICON icon = ::LoadIconA(AfxFindResourceHandle(name, (const char*)RT_GROUP_ICON), name);
    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)icon);
  }
  // The tooltip window comes with the first tool: a dialog without tools
  // (every page of the job window) never shows one, and each popup window
  // costs the window system a few milliseconds.
  if (m_ToolTips.Count > 0) EnsureToolTip();
  return TRUE;
}

// Creates the tooltip window at most once and gives it the dialog's font. It is safe to repeat:
// later calls return at the first test, and a call before the dialog has a window answers FALSE.
BOOL CPDialog::EnsureToolTip() {
  if (m_ToolTip.m_hWnd) return TRUE;
  if (!m_hWnd || !m_ToolTip.Create(this, 0)) return FALSE;
  m_ToolTip.Activate(TRUE);
  m_ToolTip.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
  return TRUE;
}

BOOL CPDialog::TransferData(int direction) {
  CALL_STACK_MESSAGE("CPDialog::TransferData(%d)", direction);
  CTransfer t(direction, m_hWnd);
  Transfer(&t);
  return FinishCycle(t);
}

BOOL CPDialog::ValidateData(int quiet) {
  CALL_STACK_MESSAGE("CPDialog::ValidateData(%d)", quiet);
  // Validation reads from the dialog too, but calls the Validate hook instead of Transfer; quiet
  // is handed on in the record.
  CTransfer t(CTransfer::FromDialog, m_hWnd, quiet);
  Validate(&t);
  return FinishCycle(t);
}

BOOL FinishTransferCycle(CTransfer& t) {
  if (!t.Failed()) return TRUE;
  HWND control = nullptr;
  if (!t.GetControl(&control, t.FailedID, TRUE)) return FALSE;
  // A focused child of the failing control (the edit of a combo box) keeps it.
  for (HWND w = ::GetFocus(); w; w = ::GetParent(w))
    if (w == control) return FALSE;
  ::SetFocus(control);
  return FALSE;
}

BOOL CPDialog::FinishCycle(CTransfer& t) { return FinishTransferCycle(t); }

// Unlike TransferData, this skips FinishCycle, so refreshing the controls neither moves the focus
// nor reports a failure.
void CPDialog::UpdateContents() {
  CALL_STACK_MESSAGE("CPDialog::UpdateContents()");
  CTransfer t(CTransfer::ToDialog, m_hWnd);
  Transfer(&t);
}

void CPDialog::OnOK() {
  CALL_STACK_MESSAGE("CPDialog::OnOK()");
  // The order matters: Transfer into the members starts only after validation has passed.
  if (ValidateData(0) && TransferData(CTransfer::FromDialog)) CDialog::OnOK();
}

void CPDialog::OnCancel() {
  CALL_STACK_MESSAGE("CPDialog::OnCancel()");
  // A tab page is a child window: Esc and Cancel never close it.
  if (!(GetStyle() & WS_CHILD)) CDialog::OnCancel();
}

namespace {

// The dialog's item, or null with a trace when the template lacks it.
HWND ItemOrTrace(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  if (!control) {
    char handle[32];
    _snprintf(handle, sizeof(handle), "%IX", (UINT_PTR)dialog);
    // _snprintf writes no terminator when the text fills the buffer, so the last byte is set by
    // hand.
    handle[sizeof(handle) - 1] = 0;
    TRACE_E("Child s resID=" << id << " v dialogu m_hWnd=0x" << handle << " neexistuje");
  }
  return control;
}

}  // namespace

void EnableDialogItem(HWND dialog, int id, BOOL enable) {
  if (HWND control = ItemOrTrace(dialog, id)) ::EnableWindow(control, enable);
}

void SetDialogItemReadOnly(HWND dialog, int id, BOOL editable, BOOL clear) {
  HWND control = ItemOrTrace(dialog, id);
  if (!control) return;
  ::SendMessageA(control, EM_SETREADONLY, !editable, 0);
  LONG_PTR style = ::GetWindowLongPtrA(control, GWL_STYLE);
  // A read-only control also leaves the Tab order, and returns to it when made editable again.
  style = editable ? (style | WS_TABSTOP) : (style & ~(LONG_PTR)WS_TABSTOP);
  ::SetWindowLongPtrA(control, GWL_STYLE, style);
  // The text is cleared only on the way to read-only; clear has no effect while editable is set.
  if (!editable && clear) ::SetWindowTextA(control, "");
}

void ShowDialogItem(HWND dialog, int id, BOOL show) {
  if (HWND control = ItemOrTrace(dialog, id)) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CPDialog::EnableItem(int id, BOOL enable) {
  CALL_STACK_MESSAGE("CPDialog::EnableItem(%d, %d)", id, enable);
  EnableDialogItem(m_hWnd, id, enable);
}

void CPDialog::SetItemReadOnly(int id, BOOL editable, BOOL clear) {
  CALL_STACK_MESSAGE("CPDialog::SetItemReadOnly(%d, %d, %d)", id, editable, clear);
  SetDialogItemReadOnly(m_hWnd, id, editable, clear);
}

void CPDialog::ShowItem(int id, BOOL show) {
  CALL_STACK_MESSAGE("CPDialog::ShowItem(%d, %d)", id, show);
  ShowDialogItem(m_hWnd, id, show);
}

// ---- Layout ----------------------------------------------------------------

CResizePercentages* CPDialog::FindResize(int id) const {
  for (INT_PTR i = 0; i < m_ResizeList.GetSize(); ++i) {
    CResizePercentages* entry = static_cast<CResizePercentages*>(m_ResizeList[i]);
    if (entry->GetID() == id) return entry;
  }
  return nullptr;
}

void CPDialog::SetResize(int id, int left, int top, int width, int height) {
  CALL_STACK_MESSAGE("CPDialog::SetResize(%d, %d, %d, %d, %d)", id, left, top, width, height);
  CResizePercentages* entry = FindResize(id);
  // An id has one entry: a repeated call changes its rules, since a second entry would move the
  // control twice in one pass.
  if (entry) {
    entry->SetValues(left, top, width, height);
  } else {
    entry = new CResizePercentages(id, left, top, width, height);
    m_ResizeList.Add(entry);
  }
  if (left == -1 || top == -1 || width == -1 || height == -1) MeasureProportions(entry, left, top, width, height);
}

void CPDialog::MeasureProportions(CResizePercentages* entry, int left, int top, int width, int height) {
  HWND control = ::GetDlgItem(m_hWnd, entry->GetID());
  // Without the control the proportions keep their earlier values, 0 in a new entry.
  if (!control) return;
  RECT r = ChildRect(m_hWnd, control);
  RECT client;
  GetClientRect(&client);
  // A client rectangle starts at 0, 0, so right and bottom are its size. They are doubles because
  // integer division would turn 50 / 200 into 0.
  const double w = client.right, h = client.bottom;
  if (left == -1) entry->m_dLeft = r.left / w;
  if (top == -1) entry->m_dTop = r.top / h;
  if (width == -1) entry->m_dWidth = (r.right - r.left) / w;
  if (height == -1) entry->m_dHeight = (r.bottom - r.top) / h;
}

void CPDialog::RecalcLayout(int cx, int cy) {
  // Blocks a nested pass, which would measure controls halfway through being moved.
  if (m_bInLayout) return;
  m_bInLayout = TRUE;
  const RECT n = {0, 0, cx, cy};
  // An all-zero rectangle means no size has been recorded yet. The first pass then compares the
  // new size with itself, moves nothing and only stores the starting point for later changes.
  const bool first = !m_rcLastClient.left && !m_rcLastClient.top && !m_rcLastClient.right && !m_rcLastClient.bottom;
  const RECT o = first ? n : m_rcLastClient;
  if (m_ResizeList.GetSize() > 0 && (o.right != n.right || o.bottom != n.bottom)) {
    const int dx = n.right - o.right, dy = n.bottom - o.bottom;
    HDWP moves = ::BeginDeferWindowPos((int)m_ResizeList.GetSize());
    // m_rcLastClient is not updated here, so the next pass still covers the change missed now.
    if (!moves) {
      m_bInLayout = FALSE;
      return;
    }
    for (INT_PTR i = 0; i < m_ResizeList.GetSize(); ++i) {
      CResizePercentages* entry = static_cast<CResizePercentages*>(m_ResizeList[i]);
      HWND control = ::GetDlgItem(m_hWnd, entry->GetID());
      if (!control) continue;
      RECT r = ChildRect(m_hWnd, control);
      int vl, vt, vw, vh, pl, pt, pw, ph;
      entry->GetValues(&vl, &vt, &vw, &vh);
      entry->GetPending(&pl, &pt, &pw, &ph);
      int x = FollowChange(r.left, vl, dx, &pl, cx, entry->m_dLeft);
      int y = FollowChange(r.top, vt, dy, &pt, cy, entry->m_dTop);
      int w = FollowChange(r.right - r.left, vw, dx, &pw, cx, entry->m_dWidth);
      // A size that would go below 0 is kept in the remainder and given back later.
      if (vw > 0 && w < 0) { pw += w * 100; w = 0; }
      int h = FollowChange(r.bottom - r.top, vh, dy, &ph, cy, entry->m_dHeight);
      // For example, height 3 with value 100 and a change of -10 gives -7: the height becomes 0
      // and -700 goes into the remainder. Growing by 10 again gives 1000 - 700 = 300, which
      // restores the height of 3.
      if (vh > 0 && h < 0) { ph += h * 100; h = 0; }
      // An entry that follows nothing is not moved, and its remainders stay unchanged.
      if (Follows(vl) || Follows(vt) || Follows(vw) || Follows(vh)) {
        moves = ::DeferWindowPos(moves, control, nullptr, x, y, w, h, SWP_NOZORDER);
        entry->SetPending(pl, pt, pw, ph);
      }
    }
    ::EndDeferWindowPos(moves);
  }
  m_rcLastClient = n;
  m_bInLayout = FALSE;
  // Tool rectangles are taken from the controls' positions, so they are refreshed after the moves.
  UpdateToolRects();
}

void CPDialog::UpdateToolRects() {
  if (m_ToolTips.Count > 0 && !EnsureToolTip()) return;
  for (int i = 0; i < m_ToolTips.Count; ++i) {
    HWND control = ::GetDlgItem(m_hWnd, m_ToolTips[i].ID);
    if (!control) continue;
    RECT r = ChildRect(m_hWnd, control);
    m_ToolTip.SetToolRect(this, (UINT_PTR)m_ToolTips[i].ID, &r);
  }
}

void CPDialog::OnGetMinMaxInfo(MINMAXINFO* mmi) {
  // A minimum of 0 means no limit of the dialog's own.
  if (m_nMinWidth > 0) mmi->ptMinTrackSize.x = m_nMinWidth;
  if (m_nMinHeight > 0) mmi->ptMinTrackSize.y = m_nMinHeight;
  Default();
}

void CPDialog::OnSize(UINT type, int cx, int cy) {
  // Minimising reports a size of 0 by 0. Passing that on would collapse the controls and store an
  // all-zero rectangle, which the next pass would take for a first one.
  if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) RecalcLayout(cx, cy);
}

HBRUSH CPDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  HBRUSH brush = CDialog::OnCtlColor(dc, wnd, kind);
  COLORREF color;
  // Only the text colour changes; the background brush stays the one the base class chose.
  if (kind == CTLCOLOR_STATIC && wnd && GetLabelColor(wnd->GetDlgCtrlID(), &color)) dc->SetTextColor(color);
  return brush;
}

// ---- Messages ----------------------------------------------------------------

BOOL CPDialog::PreTranslateMessage(MSG* msg) {
  CFrameWnd* top = GetTopLevelFrame();
  // In help mode the message gets no translation here and goes on to normal dispatch.
  if (top && top->m_bHelpMode) return FALSE;
  // With an accelerator table loaded, keyboard messages are offered to it first and then to
  // CDialog; the parent frames are not asked.
  if (msg->message >= WM_KEYFIRST && msg->message <= 0x109 && m_hAccelerators) {
    CWnd* main = AfxGetMainWnd();
    // The commands go to the main frame, not to this dialog.
    if (main && ::TranslateAcceleratorA(main->m_hWnd, m_hAccelerators, msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
  }
  // Other messages, and keys when there is no table, pass through the enclosing frames from the
  // inside out until one handles them.
  for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
    if (frame->PreTranslateMessage(msg)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

void RelayToolTip(CToolTipCtrl& toolTip, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
      break;
    default:
      return;
  }
  if (!toolTip.m_hWnd) return;
  // A window procedure receives no MSG, so one is rebuilt for RelayEvent; its time and cursor
  // position stay 0.
  MSG msg = {};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  toolTip.RelayEvent(&msg);
}

LRESULT CPDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The tooltip is served first, because a message consumed by the frame drag below never reaches
  // CDialog.
  RelayToolTip(m_ToolTip, m_hWnd, message, wParam, lParam);
  if (message == WM_LBUTTONUP) TRACE_I("WM_LBUTTONUP");
  if (m_FrameDrag.OnMessage(
          *this, m_bFrameDrag, message, wParam, lParam,
          [this](LPARAM p) { m_FrameDrag.MoveTo(ScreenPoint(p), m_nMinWidth, m_nMinHeight); },
          [this](LPARAM p) { EndFrameDrag(p); }))
    return 0;
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- Frame drag --------------------------------------------------------------

// A client point of lParam (signed 16-bit halves) on the screen.
POINT CPDialog::ScreenPoint(LPARAM clientPoint) const {
  // The halves must be read as signed: a point 5 pixels left of the client area arrives as 0xFFFB,
  // which is -5 and not 65531.
  POINT p = {(short)LOWORD(clientPoint), (short)HIWORD(clientPoint)};
  ::ClientToScreen(m_hWnd, &p);
  return p;
}

void CPDialog::EndFrameDrag(LPARAM point) {
  // The release point is applied before the drag stops, so the rectangle given to the window
  // includes the last movement.
  m_FrameDrag.MoveTo(ScreenPoint(point), m_nMinWidth, m_nMinHeight);
  m_FrameDrag.Stop(CFrameDrag::Brush());
  const RECT& r = m_FrameDrag.Rect();
  ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, m_FrameDrag.PositionFlags());
}
