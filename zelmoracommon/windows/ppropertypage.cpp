/*
 * Runs the data cycle of a property page and keeps its keyboard focus. Opening the page transfers
 * data to the controls; leaving it validates, and OK or Apply validates and then stores. Each
 * cycle builds a transfer record for the page window, passes it to the virtual Transfer or
 * Validate of the derived page and takes the result from FinishCycle. The focused control is
 * remembered when the frame is deactivated or on WM_SAVE_FOCUS, and restored when the page itself
 * receives the focus.
 */
#include "ppropertypage.h"

#include <stdio.h>

#include "CallStack.h"
#include "mdidialogholder.h"
#include "trace.h"

namespace {
bool HasClass(HWND w, const char* className) {
  // If the class name cannot be read, the buffer stays empty and does not match.
  char name[50] = "";
  ::GetClassNameA(w, name, sizeof(name));
  return lstrcmpiA(name, className) == 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CPPropertyPage, CPropertyPage)
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
  ON_WM_NCACTIVATE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_SAVE_FOCUS, OnSaveFocus)
END_MESSAGE_MAP()

CPPropertyPage::CPPropertyPage(UINT dialogId)
    : CPropertyPage(dialogId, 0), m_hFocus(nullptr), m_rcLastClient{0, 0, 0, 0}, m_bInLayout(FALSE),
      m_ToolTips(10, 1, 1) {}

CPPropertyPage::~CPPropertyPage() {
  // CObArray holds plain pointers and does not delete what they point to, so the page frees the
  // objects itself.
  for (INT_PTR i = 0; i < m_ResizeList.GetSize(); ++i) delete m_ResizeList[i];
  m_ResizeList.RemoveAll();
}

BOOL CPPropertyPage::OnInitDialog() {
  CALL_STACK_MESSAGE("CPPropertyPage::OnInitDialog()");
  CDialog::OnInitDialog();
  TransferData(CTransfer::ToDialog);
  if (m_ToolTip.Create(this, 0)) {
    m_ToolTip.Activate(TRUE);
    m_ToolTip.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
  }
  return TRUE;
}

BOOL CPPropertyPage::TransferData(int direction) {
  CALL_STACK_MESSAGE("CPPropertyPage::TransferData(%d)", direction);
  CTransfer t(direction, m_hWnd);
  Transfer(&t);
  return FinishCycle(t);
}

BOOL CPPropertyPage::ValidateData() {
  CALL_STACK_MESSAGE("CPPropertyPage::ValidateData()");
  CTransfer t(CTransfer::FromDialog, m_hWnd, FALSE);
  Validate(&t);
  return FinishCycle(t);
}

BOOL CPPropertyPage::FinishCycle(CTransfer& t) { return FinishTransferCycle(t); }

BOOL CPPropertyPage::StoreData() {
  // The order matters: a failed validation stops the expression before the transfer, so nothing is
  // stored from a page with an invalid entry.
  if (!ValidateData() || !TransferData(CTransfer::FromDialog)) return FALSE;
  CPropertyPage::OnOK();
  return TRUE;
}

void CPPropertyPage::OnOK() {
  CALL_STACK_MESSAGE("CPPropertyPage::OnOK()");
  // The result is dropped because OnOK cannot return one; OnApply is the path that reports it to
  // the sheet.
  StoreData();
}

// The sheet must learn of a failure, or it closes over an invalid entry and
// the pages that did store would store again on the next OK.
BOOL CPPropertyPage::OnApply() {
  CALL_STACK_MESSAGE("CPPropertyPage::OnApply()");
  // The library's OnApply calls OnOK and then reports success whatever happened, so it is not
  // called here.
  return StoreData();
}

// The visible page is checked before the sheet switches pages or applies.
BOOL CPPropertyPage::OnKillActive() {
  CALL_STACK_MESSAGE("CPPropertyPage::OnKillActive()");
  return ValidateData();
}

BOOL CPPropertyPage::OnSetActive() {
  CALL_STACK_MESSAGE("CPPropertyPage::OnSetActive()");
  // Activated by a click on its tab, the page leaves the focus on the tab row.
  HWND focus = ::GetFocus();
  // Posted rather than sent, so it is handled after the activation has finished; OnSetFocus then
  // brings back the remembered control.
  if (!focus || !HasClass(focus, "SysTabControl32")) PostMessage(WM_SETFOCUS);
  return CPropertyPage::OnSetActive();
}

void CPPropertyPage::EnableItem(int id, BOOL enable) {
  CALL_STACK_MESSAGE("CPPropertyPage::EnableItem(%d, %d)", id, enable);
  EnableDialogItem(m_hWnd, id, enable);
}

void CPPropertyPage::SetItemReadOnly(int id, BOOL editable, BOOL clear) {
  CALL_STACK_MESSAGE("CPPropertyPage::SetItemReadOnly(%d, %d, %d)", id, editable, clear);
  SetDialogItemReadOnly(m_hWnd, id, editable, clear);
}

void CPPropertyPage::ShowItem(int id, BOOL show) {
  CALL_STACK_MESSAGE("CPPropertyPage::ShowItem(%d, %d)", id, show);
  ShowDialogItem(m_hWnd, id, show);
}

// Pages register no resized controls, so the pass only keeps the size.
void CPPropertyPage::RecalcLayout(int cx, int cy) {
  if (m_bInLayout) return;
  m_bInLayout = TRUE;
  m_rcLastClient = {0, 0, cx, cy};
  m_bInLayout = FALSE;
}

void CPPropertyPage::OnSize(UINT type, int cx, int cy) {
  Default();
  // Minimising also sends WM_SIZE, with a size of zero, which must not replace the remembered one.
  if (type == SIZE_RESTORED) RecalcLayout(cx, cy);
}

HBRUSH CPPropertyPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  HBRUSH brush = CPropertyPage::OnCtlColor(dc, wnd, kind);
  COLORREF color;
  // The colour is set after the base handler has prepared the context, and color is read only when
  // GetLabelColor reports that it supplied one.
  if (kind == CTLCOLOR_STATIC && wnd && GetLabelColor(wnd->GetDlgCtrlID(), &color)) dc->SetTextColor(color);
  return brush;
}

BOOL CPPropertyPage::OnNcActivate(BOOL active) {
  if (!active) RememberFocus();
  return CPropertyPage::OnNcActivate(active);
}

void CPPropertyPage::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  RestoreFocus();
}

void CPPropertyPage::RememberFocus() {
  HWND focus = ::GetFocus();
  // Walking up the parents also accepts a focus nested deeper, such as the edit field inside a
  // combo box. A focus outside this page leaves the earlier memory untouched.
  for (HWND w = focus; w; w = ::GetParent(w)) {
    if (w == m_hWnd) {
      m_hFocus = focus;
      return;
    }
  }
}

void CPPropertyPage::RestoreFocus() {
  // The handle may be stale, because the control can have been destroyed since it was remembered.
  if (!m_hFocus || !::IsWindow(m_hFocus)) return;
  if (::IsWindowEnabled(m_hFocus)) {
    ::SetFocus(m_hFocus);
    return;
  }
  // A disabled window cannot take keyboard input, so another control is asked for; without one the
  // focus stays where it is.
  if (HWND replacement = FocusReplacement(m_hFocus)) ::SetFocus(replacement);
}

LRESULT CPPropertyPage::OnSaveFocus(WPARAM, LPARAM) {
  RememberFocus();
  return 0;
}

LRESULT CPPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  RelayToolTip(m_ToolTip, m_hWnd, message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}
