// The mouse: the left press on every part of the grid, the selection rules
// of a press on a row, the moves that select edit text, hold a tab-scroll
// button or auto-scroll, the release that ends every mode, the timers and
// the cursor.
#include "Grid.h"

#include "pstring.h"

namespace {

// Timer numbers within the grid's window. Starting one that already runs restarts its period
// instead of adding a second timer.
const UINT_PTR kAutoScrollTimer = 1, kTabTimer = 2, kEditSelectTimer = 3;

}  // namespace

void CGrid::OnLeftButtonDown(POINT point, BOOL doubleClick) {
  // The press sets the state that the moves, the timers and the release go by. Capture comes
  // first, so that the release reaches the grid even outside its window.
  m_bDoubleClick = doubleClick;
  m_bLeftDown = 1;
  ::SetCapture(m_hWnd);
  m_bCapture = 1;
  // Must be noted before the SetFocus at the end. An edit button answers only when the grid
  // already had the focus.
  m_bFocusBeforePress = ::GetFocus() == m_hWnd;
  int index = -1;
  const int code = HitTest(point.x, point.y, &index, nullptr);
  // The release of a header press works with this index, not with the place where the button comes
  // up.
  m_nHitIndex = index;
  CGridView* view = ActiveView();
  switch (code) {
    case 1:
      m_nMouseMode = 2;
      m_ptPress = point;
      if (view && index >= 0 && index < view->columns.Count) view->columns[index]->pressed = 1;
      RedrawHeader();
      break;
    case 2: {
      int low = 0, high = 0;
      if (view && GetResizeRange(index, &low, &high)) {
        const CGridColumn* column = view->columns[index];
        // The distance from the pointer to the column's last pixel. With x 100, width 50 and a
        // press at 147 the offset is 2 and the edge 149.
        m_nResizeOffset = column->x + column->width - point.x - 1;
        m_nResizeEdge = m_nResizeOffset + point.x;
        m_nResizeLow = low;
        m_nResizeHigh = high;
        m_nMouseMode = 3;
      }
      break;
    }
    case 4: {
      // A row press leaves the mouse mode at 0, which OnMouseMove() requires for auto-scroll.
      const int row = index;
      m_ptPress = point;
      OnRowPress(row, point);
      if (!m_bLeftDown) return;  // refused: the press ends, the focus stays
      break;
    }
    case 6:
      // The left button rests at 0 and is pressed at 32; the right one rests at 16 and is pressed
      // at 48. In another state the press is ignored. The scrolling itself comes from the timer.
      if (m_nTabLeftState == 0) {
        m_nMouseMode = 4;
        m_nTabLeftState = 32;
        PaintFooter();
        ::SetTimer(m_hWnd, kTabTimer, 90, nullptr);
        m_bTabTimer = 1;
      }
      break;
    case 7:
      if (m_nTabRightState == 16) {
        m_nMouseMode = 5;
        m_nTabRightState = 48;
        PaintFooter();
        ::SetTimer(m_hWnd, kTabTimer, 90, nullptr);
        m_bTabTimer = 1;
      }
      break;
    case 8:
      SetActiveView(index);
      break;
  }
  // The press may have sent notifications to the owner, so the window is tested again before it
  // takes the focus.
  if (!m_bFocusBeforePress && m_hWnd && ::IsWindow(m_hWnd)) ::SetFocus(m_hWnd);
}

// A press on row r (Ctrl and Shift from the keyboard state at the press).
void CGrid::OnRowPress(int r, POINT point) {
  const BOOL ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  const BOOL multi = (m_nStyle & GRDS_MULTISELECT) != 0;
  const bool selected = (m_Items[r].flags & GRDIF_SELECTED) != 0;
  // A press on the row that is already focused and selected changes no row, so in single selection
  // the owner is not asked.
  const bool other = r != m_nFocus || !selected;
  bool refused = false;
  // A non-zero answer to GRDN_SELCHANGING refuses the press. In single selection the order
  // matters: the owner first, then the edited value, and the edit is closed last and only when it
  // is in another row.
  if (multi) refused = (ctrl || shift || other) && NotifyHeader(GRDN_SELCHANGING, TRUE);
  else if (other)
    refused = NotifyHeader(GRDN_SELCHANGING, TRUE) || !ValidateEdit(TRUE) || (m_nEditRow != r && !CloseEdit());
  if (refused) {
    // Ends the press as a release would. It clears m_bLeftDown, by which OnLeftButtonDown() knows
    // of the refusal and leaves the focus alone.
    OnButtonUp(point);
    return;
  }
  if ((m_nStyle & GRDS_FOCUSCLICK) && r == m_nFocus) {
    m_RowNotify.kind = GRDROW_OVER_ROW;
    m_RowNotify.userData = m_Items[r].userData;
    m_RowNotify.index = r;
    // A non-zero answer means the owner has dealt with the click, and the selection and the edit
    // stay untouched.
    if (SendNotify(&m_RowNotify.hdr, GRDN_FOCUSCLICK, TRUE)) return;
  }
  BOOL button = FALSE;
  const BOOL changed = multi ? PressMultiSelectRow(r, ctrl, shift) : PressSingleSelectRow(r, point, &button);
  // The press went to the cell's button, so neither a selection change nor a double click is
  // reported.
  if (button) return;
  // Sent before the double click, so the owner handles that with the new selection in place.
  if (changed) NotifyHeader(GRDN_SELCHANGED, FALSE);
  if (m_bDoubleClick) NotifyHeader(GRDN_DBLCLK, FALSE);
}

BOOL CGrid::PressMultiSelectRow(int r, BOOL ctrl, BOOL shift) {
  // Kept because a Shift press counts its range from the row focused before this press.
  const int old = m_nFocus;
  m_nFocus = r;
  // Ctrl turns the one row over and adjusts the count by one. It drops the anchor, so the next
  // Shift press starts from this row.
  if (ctrl && !shift) {
    const bool selected = (m_Items[r].flags & GRDIF_SELECTED) != 0;
    m_Items[r].flags ^= GRDIF_SELECTED;
    m_nSelected += selected ? -1 : 1;
    m_nRangeAnchor = -1;
  } else if (shift && !ctrl) {
    // The anchor outlives the press. With the focus on 3, Shift on 7 gives rows 3 to 7, and a
    // further Shift on 5 gives 3 to 5.
    if (m_nRangeAnchor == -1) m_nRangeAnchor = old;
    DeselectAll();
    SelectRange(m_nRangeAnchor, r, TRUE);
  } else if (ctrl && shift) {
    // Adds the range to what is selected already, without DeselectAll().
    SelectRange(old, r, TRUE);
  } else {
    // A plain press on the only selected row changes nothing, and FALSE keeps the change from
    // being reported.
    if (r == old && m_nSelected == 1 && (m_Items[r].flags & GRDIF_SELECTED)) return FALSE;
    m_nRangeAnchor = -1;
    DeselectAll();
    SelectRange(r, r, TRUE);
  }
  EnsureVisible(r, nullptr);
  RedrawRows();
  return TRUE;
}

BOOL CGrid::PressSingleSelectRow(int r, POINT point, BOOL* button) {
  BOOL changed = FALSE;
  // The edit of another row must close before the focus moves. If it does not, the row and the
  // selection stay as they are.
  if (m_bEditing && m_nEditRow != r && !CloseEdit()) return FALSE;
  if (r != m_nFocus) {
    const int old = m_nFocus;
    if (old >= 0 && old < m_Items.Count && (m_Items[old].flags & GRDIF_SELECTED)) {
      m_Items[old].flags &= ~GRDIF_SELECTED;
      RedrawItem(old);
    }
    m_nFocus = r;
    changed = TRUE;
  }
  if (!(m_Items[r].flags & GRDIF_SELECTED)) {
    // m_nAnchor is the row selected last. Its flag is cleared so that one row stays selected, and
    // the range test covers an index the list no longer has.
    if (m_nAnchor >= 0 && m_nAnchor < m_Items.Count && m_nAnchor != r) m_Items[m_nAnchor].flags &= ~GRDIF_SELECTED;
    m_Items[r].flags |= GRDIF_SELECTED;
    m_nSelected = 1;
    m_nAnchor = r;
    changed = TRUE;
  }
  int column = 0, readOnly = 0;
  // Runs after the focus has moved, because the edit opens in the focused row.
  if ((m_nStyle & GRDS_EDITABLE) && !m_bRightDown && FindEditColumnNear(r, point.x, &column, &readOnly)) {
    PressEditCell(column, readOnly, point, button);
    if (*button) return FALSE;
    changed = TRUE;
  }
  if (changed) {
    EnsureVisible(r, nullptr);
    RedrawItem(r);
  }
  return changed;
}

// The press continues in the edit field of the chosen cell.
void CGrid::PressEditCell(int column, int readOnly, POINT point, BOOL* button) {
  // Must be worked out before EditFocusedCell() changes the edit state that it compares.
  const BOOL wasOpen = m_bEditing && m_nEditRow == m_nFocus && m_nEditColumn == column;
  if (!wasOpen && (!CheckEditCell() || !EditFocusedCell(column))) return;
  // Asked again after the opening, since the column or the edit may be missing by now.
  CGridColumn* c = EditColumn();
  if (!c || !m_bEditing) return;
  if (c->type != GRDT_YESNO || readOnly) {
    // The button needs a cell that was already open in a grid that had the focus. The press that
    // opens the cell does not push it.
    if (wasOpen && m_bFocusBeforePress && !readOnly && (c->flags & GRDCF_BUTTON) && IsInEditButton(point)) {
      SendButtonNotify();
      *button = TRUE;
      return;
    }
    if (c->flags & GRDCF_BUTTONONLY) return;
    // A single press that opens a cell keeps its whole text selected, as a
    // key that opens it does: a number typed next replaces the old one
    // instead of joining it. A press in the open cell places the caret.
    if (!wasOpen && !m_bDoubleClick) return;
    const int index = CaretFromX(point.x, wasOpen);
    if (m_bDoubleClick) {
      SelectEditWord(index);
    } else {
      // Both ends at one place make an empty selection. A drag then moves m_nCaret while
      // m_nSelStart stays.
      m_nSelStart = m_nCaret = index;
    }
    m_bMouseSelecting = 1;
    ::SetTimer(m_hWnd, kEditSelectTimer, 70, nullptr);
    return;
  }
  // The column was found near the point, so a press beside it may arrive here; it opens the cell
  // but does not toggle the value.
  if (point.x >= c->x && point.x < c->x + c->width) ToggleYesNo();
}

void CGrid::OnMouseMove(POINT point) {
  if (m_bRightDown) return;
  if ((m_nStyle & GRDS_EDITABLE) && m_bMouseSelecting && m_bEditing) {
    const int caret = CaretFromX(point.x, TRUE);
    if (caret != m_nCaret) {
      m_nCaret = caret;
      RedrawItem(m_nFocus);
    }
  }
  if (m_nMouseMode >= 1 && m_nMouseMode <= 3) {
    OnHeaderModeMove(point);
    return;
  }
  if (m_nMouseMode == 4 || m_nMouseMode == 5) {
    const bool left = m_nMouseMode == 4;
    // The two buttons are 16 pixel squares side by side at the footer's left end.
    const RECT button = {m_rcFooter.left + (left ? 0 : 16), m_rcFooter.top, m_rcFooter.left + (left ? 16 : 32),
                         m_rcFooter.top + 16};
    const bool over = ::PtInRect(&button, point) != 0;
    int& state = left ? m_nTabLeftState : m_nTabRightState;
    const int pressed = left ? 32 : 48, normal = left ? 0 : 16;
    // Acts only when the pointer crosses the button's border. Leaving the button stops the
    // scrolling while the mode goes on, and coming back starts it again.
    if (over != (state == pressed)) {
      state = over ? pressed : normal;
      if (over) ::SetTimer(m_hWnd, kTabTimer, 90, nullptr);
      else ::KillTimer(m_hWnd, kTabTimer);
      m_bTabTimer = over;
      PaintFooter();
    }
  }
  int index = -1, flags = 0;
  const int code = HitTest(point.x, point.y, &index, &flags);
  const bool firstUpper = code == 4 && flags == 1 && index == m_nTop;
  const bool lastLower = code == 4 && flags == 2;
  if (m_bLeftDown && !m_bDoubleClick && m_nMouseMode == 0 && (firstUpper || lastLower)) {
    // The timer is not set again while it runs, since a steady stream of moves would keep putting
    // off its tick. The direction may still change.
    if (!m_nAutoScroll) ::SetTimer(m_hWnd, kAutoScrollTimer, 70, nullptr);
    m_nAutoScroll = firstUpper ? 1 : 2;
  } else if (m_nAutoScroll) {
    ::KillTimer(m_hWnd, kAutoScrollTimer);
    m_nAutoScroll = 0;
  }
}

void CGrid::ReleaseMouse() {
  if (m_bCapture) {
    m_bCapture = 0;  // before the release: its WM_CAPTURECHANGED is no loss
    ::ReleaseCapture();
  }
  ::KillTimer(m_hWnd, kAutoScrollTimer);
  m_nAutoScroll = 0;
  if (m_nStyle & GRDS_EDITABLE) {
    ::KillTimer(m_hWnd, kEditSelectTimer);
    m_bMouseSelecting = 0;
  }
}

void CGrid::OnButtonUp(POINT point) {
  (void)point;
  // Also reached by a refused press and by WM_CANCELMODE. Capture and the scroll and selection
  // timers end first, whatever the mode.
  ReleaseMouse();
  CGridView* view = ActiveView();
  switch (m_nMouseMode) {
    case 1:
      EndColumnDrag();
      break;
    case 2:
      m_nMouseMode = 0;
      // The columns may have changed during the press, so the index is tested again before the
      // sort.
      if (view && m_nHitIndex >= 0 && m_nHitIndex < view->columns.Count) {
        view->columns[m_nHitIndex]->pressed = 0;
        RedrawHeader();
        SortByHeaderClick(m_nHitIndex, KeyDown(VK_SHIFT));
      }
      break;
    case 3:
      m_nMouseMode = 0;
      break;
    case 4:
    case 5:
      ::KillTimer(m_hWnd, kTabTimer);
      m_bTabTimer = 0;
      // Only the pressed states go back to rest; other states stay as they are.
      if (m_nTabLeftState == 32) m_nTabLeftState = 0;
      if (m_nTabRightState == 48) m_nTabRightState = 16;
      m_nMouseMode = 0;
      PaintFooter();
      break;
  }
  m_bLeftDown = 0;
  m_bDoubleClick = 0;
}

void CGrid::OnGridTimer(UINT_PTR id) {
  // Scrolls through WM_VSCROLL, so the caret is hidden or shown as with the scroll bar.
  if (id == kAutoScrollTimer && m_nAutoScroll) {
    ::SendMessageA(m_hWnd, WM_VSCROLL, m_nAutoScroll == 1 ? SB_LINEUP : SB_LINEDOWN, 0);
  } else if (id == kTabTimer) {
    // Needs the pressed state as well as the mode, so a tick after the pointer has left the button
    // scrolls nothing.
    if (m_nMouseMode == 4 && m_nTabLeftState == 32) ScrollTabsLeft();
    if (m_nMouseMode == 5 && m_nTabRightState == 48) ScrollTabsRight();
  } else if (id == kEditSelectTimer) {
    CGridColumn* column = EditColumn();
    POINT cursor = {};
    if (!column || !m_bEditing || !::GetCursorPos(&cursor) || !::ScreenToClient(m_hWnd, &cursor)) return;
    int caret = m_nCaret;
    // A pointer held beyond the cell moves the caret one character a tick. With x 100 and width 80
    // that is left of 102 or right of 178; in between OnMouseMove() places it.
    if (cursor.x < column->x + 2) caret--;
    else if (cursor.x > column->x + column->width - 2) caret++;
    const int length = lstrlenA(m_szEdit);
    if (caret < 0) caret = 0;
    if (caret > length) caret = length;
    if (caret != m_nCaret) {
      m_nCaret = caret;
      RedrawItem(m_nEditRow);
    }
  }
}

// The I-beam over writable edit text and the arrow elsewhere; the resize
// zones are left to the resize layer (FALSE).
// The input messages of the editing part, before the window layer's. FALSE
// lets the window procedure go on.
BOOL CGrid::OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The casts keep the sign. With the mouse captured, a point left of or above the window is
  // negative: 0xFFFB is -5, not 65531.
  const POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  switch (message) {
    case WM_SETFOCUS:
      m_bHasFocus = 1;
      StopQuickSearch();
      // The focus of a right press opens no cell: an owner may open the
      // cell's value list with it, over the header menu that follows.
      if ((m_nStyle & GRDS_EDITABLE) && m_nAnchor >= 0 && ActiveView() && !m_bRightDown) ReopenEdit(-1);
      return FALSE;
    case WM_KILLFOCUS:
      StopQuickSearch();
      CancelHeaderPressOrDrag();
      return FALSE;
    case WM_GETDLGCODE:
      *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      // While a cell is edited or a search runs the grid asks for all keys, so that Enter and Esc
      // reach it instead of the dialog.
      if (m_bClaimTab && m_Views.Count)
        *result |= DLGC_WANTTAB | ((m_bEditing || m_bSearching) ? DLGC_WANTALLKEYS : 0);
      // Esc gives up a header drag instead of closing the dialog.
      if (InHeaderPressOrDrag()) *result |= DLGC_WANTALLKEYS;
      return TRUE;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && InHeaderPressOrDrag()) {
        CancelHeaderPressOrDrag();
        *result = 0;
        return TRUE;
      }
      *result = OnKeyDown(wParam, lParam);
      return TRUE;
    case WM_SYSKEYDOWN: {
      BOOL handled = FALSE;
      *result = OnSysKeyDown(wParam, lParam, &handled);
      return handled;
    }
    case WM_CHAR:
      if (!m_Views.Count) {
        *result = 0;
        return TRUE;
      }
      if (!OnChar(wParam, lParam)) return FALSE;
      *result = 1;
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      m_nWheel = 0;
      StopQuickSearch();
      if (message == WM_LBUTTONDOWN) RelayToTooltips(message, wParam, lParam);
      OnLeftButtonDown(point, message == WM_LBUTTONDBLCLK);
      return FALSE;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      StopQuickSearch();
      if (message == WM_LBUTTONUP) RelayToTooltips(message, wParam, lParam);
      // A cancelled header press must not end as a release, which would sort by the column.
      if (message == WM_CANCELMODE && InHeaderPressOrDrag()) CancelHeaderPressOrDrag();
      else OnButtonUp(point);
      return FALSE;
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a header drag.
      if (m_bCapture && (HWND)lParam != m_hWnd) {
        m_bCapture = 0;
        CancelHeaderPressOrDrag();
      }
      return FALSE;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      return FALSE;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      RelayToTooltips(message, wParam, lParam);
      if (message == WM_RBUTTONDOWN) OnRightButtonDown(point);
      else OnRightButtonUp(point);
      *result = 0;
      return TRUE;
    case WM_TIMER:
      OnGridTimer(wParam);
      return FALSE;
    case WM_VSCROLL:
      StopQuickSearch();
      OnVScroll(LOWORD(wParam));
      if (m_bCaretExists) {
        const bool visible = IsRowVisible(m_nFocus) != 0;
        // Windows counts the hides of a caret, and as many shows are needed to bring it back.
        // m_bCaretHidden keeps the two calls in pairs.
        if (!visible && !m_bCaretHidden) ::HideCaret(m_hWnd);
        if (visible && m_bCaretHidden) ::ShowCaret(m_hWnd);
        m_bCaretHidden = !visible;
        if (visible) RedrawItem(m_nFocus);
      }
      return FALSE;
    case WM_CLIPBOARDUPDATE:
      OnClipboardUpdate();
      *result = 0;
      return TRUE;
    case WM_DESTROY:
      if (m_bClipboardListener) ::RemoveClipboardFormatListener(m_hWnd);
      m_bClipboardListener = 0;
      return FALSE;
  }
  return FALSE;
}
