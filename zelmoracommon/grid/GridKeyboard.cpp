// The keyboard: keys that act at once, navigation keys with the selection
// rule, Tab through the editable cells, system keys and typed characters.
#include "Grid.h"

#include "pstring.h"

// A key press passes through OnKeyDown in a fixed order: rows' commands commit the typed text, the
// owner may take the key, ActionKey handles keys that act at once, Escape cancels, and
// NavigationCandidate names a target row that SelectRow applies. Typed characters come separately
// through OnChar and go to the open edit or to the quick search. Both routes share the focus row,
// the edit cell and the selection flags in the items. An edit is checked before its cell or row is
// left, and a refused value stops the move. Handing a key to the dialog can destroy the grid, so
// it comes last on its path.
int CGrid::PreprocessKey(WPARAM key, LPARAM flags) {
  // Shift+F10 opens the owner's context menu: a refused value keeps it shut.
  if (IsMenuKey(key) && !CloseEditForMenu()) return 1;
  m_KeyNotify.key = (int)key;
  m_KeyNotify.keyFlags = (int)flags;
  // An edit row at or past the end of the items has no record to fill in; the owner then gets a
  // blank item marked noValue, as it does without an edit.
  if (m_bEditing && m_nEditRow < m_Items.Count) {
    PrepareEditRecord(m_KeyNotify.item);
  } else {
    m_KeyNotify.item = structGridItemInfo();
    m_KeyNotify.item.noValue = 1;
  }
  return SendNotify(&m_KeyNotify.hdr, GRDN_PREPROCESS_KEY, TRUE);
}

// The dialog's own handling of the key (next control, default button,
// Cancel). FALSE when that destroyed the grid's window: touch nothing then.
BOOL CGrid::PassKeyToDialog(WPARAM key, LPARAM flags) {
  // The handle is kept in a local because the dialog may destroy the grid, after which no member
  // may be read, m_hWnd included.
  HWND self = m_hWnd;
  HWND parent = ::GetParent(self);
  m_bClaimTab = 0;
  MSG msg = {self, WM_KEYDOWN, key, flags, 0, {}};
  if (parent) ::IsDialogMessageA(parent, &msg);
  if (!::IsWindow(self)) return FALSE;
  m_bClaimTab = 1;
  return TRUE;
}

// The focus and the edit to a cell found by Tab or by clipboard input.
void CGrid::MoveEditToCell(int row, int column) {
  // Both old values are read before StartEdit and the assignments below overwrite the state they
  // come from.
  const int old = m_nFocus, oldAnchor = m_nAnchor;
  m_nFocus = row;
  m_nAnchor = row;
  StartEdit(row, column);
  if (old != row && old >= 0 && old < m_Items.Count) {
    m_Items[old].flags &= ~GRDIF_SELECTED;
    RedrawItem(old);
  }
  m_Items[row].flags |= GRDIF_SELECTED;
  // Just the old focus row was deselected above, so a count of 1 relies on no other row being
  // selected. OnTabKey returns before this call in a multiselect grid.
  m_nSelected = 1;
  EnsureVisible(row, nullptr);
  RedrawItem(row);
  if (oldAnchor != row) NotifyHeader(GRDN_SELCHANGED, FALSE);
}

// Returns 1 when the caller should hand Tab to the dialog, and 0 when the key is used up, whether
// by a move, a refused value or the owner's notification.
int CGrid::OnTabKey(BOOL forward) {
  const BOOL single = !(m_nStyle & GRDS_MULTISELECT);
  // The condition groups as (single && forward): only a forward Tab in a single-selection grid
  // validates here, while a backward one, or one in a multiselect grid, just checks the cell.
  if (single && forward ? !ValidateEdit(FALSE) : !CheckEditCell()) return 0;
  if (!EndEditField()) return 0;
  const int fromRow = m_bEditing ? m_nEditRow : m_nFocus;
  int row = 0, column = 0;
  if (!FindNextEditableCell(fromRow, m_nEditColumn, forward, &row, &column)) {
    if (!ValidateEdit(TRUE)) return 0;
    // Tab past the last cell lets the owner append a row and stays in the grid; Shift+Tab before
    // the first cell goes on to the dialog.
    if (forward && (m_nStyle & GRDS_APPENDROW)) {
      NotifyHeader(GRDN_PASTLASTROW, TRUE);
      return 0;
    }
    return 1;
  }
  if (!single) return 1;
  // Moving inside the row needs no row validation; leaving it does, before the edit moves.
  if (row != fromRow && !ValidateEdit(TRUE)) return 0;
  MoveEditToCell(row, column);
  return 0;
}

void CGrid::OpenEditList() {
  CGridColumn* column = EditColumn();
  if (IsEditWritable() && column && (column->flags & GRDCF_BUTTON) && m_nEditRow == m_nFocus) SendButtonNotify();
}

void CGrid::MoveToNextCell() {
  if (!m_Views.Count) return;
  // In a grid that is not editable OnTabKey is skipped and the dialog gets the key at once.
  if (!(m_nStyle & GRDS_EDITABLE) || OnTabKey(TRUE)) PassKeyToDialog(VK_TAB, 0);
}

// Step 2 of a key press: keys that act before navigation (result 0).
BOOL CGrid::ActionKey(WPARAM key, LPARAM flags, LRESULT* result) {
  *result = 0;
  CGridColumn* column = EditColumn();
  const BOOL typing = IsEditWritable() && column && !(column->flags & GRDCF_BUTTONONLY);
  switch (key) {
    case VK_BACK:
      if (typing) {
        // A selection start that differs from the caret means text is selected: it is deleted
        // instead of a single character.
        if (m_nSelStart != m_nCaret) DeleteEditSelection();
        else DeleteEditChar(FALSE);
        RedrawItem(m_nEditRow);
      }
      return TRUE;
    case VK_TAB:
      if (!(m_nStyle & GRDS_EDITABLE) || OnTabKey(!KeyDown(VK_SHIFT))) PassKeyToDialog(key, flags);
      return TRUE;
    case VK_RETURN:
      NotifyHeader(GRDN_RETURN, FALSE);
      StopQuickSearch();
      // The dialog sees Return only after the edit closed with an accepted value, so its default
      // button cannot act while a refused one is still open.
      if (CloseCheckedEdit()) PassKeyToDialog(key, flags);
      return TRUE;
    case VK_INSERT:
      NotifyHeader(GRDN_INSERTKEY, FALSE);
      return TRUE;
    case VK_DELETE:
      // In a writable cell that takes no typing, Delete does nothing and the owner is not told, so
      // it cannot mistake the key for a row command.
      if (IsEditWritable()) {
        if (typing) {
          if (m_nSelStart != m_nCaret) DeleteEditSelection();
          else DeleteEditChar(TRUE);
          RedrawItem(m_nEditRow);
        }
      } else {
        NotifyHeader(GRDN_DELETEKEY, FALSE);
      }
      return TRUE;
    case VK_APPS:
      if (!CloseEditForMenu()) return TRUE;
      // Without rows m_nFocus must not be used as an index; the owner gets the area below the
      // rows, a null userData and index -1.
      m_RowNotify.kind = m_Items.Count ? GRDROW_OVER_ROW : GRDROW_BELOW_ROWS;
      m_RowNotify.userData = m_Items.Count ? m_Items[m_nFocus].userData : nullptr;
      m_RowNotify.index = m_Items.Count ? m_nFocus : -1;
      SendNotify(&m_RowNotify.hdr, GRDN_CONTEXTMENU, TRUE);
      return TRUE;
  }
  return FALSE;
}

namespace {

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

// Validates and stores an open edit before its row is left.
BOOL CGrid::LeaveRowAllowed() {
  if (m_bEditing && !ValidateEdit(TRUE)) return FALSE;
  return EndEditField() != 0;
}

// Step 3: the candidate focus row of a navigation key; *moves says whether
// the key moves the focus at all.
int CGrid::NavigationCandidate(WPARAM key, BOOL* moves) {
  *moves = FALSE;
  const BOOL ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  const int count = m_Items.Count;
  // m_nVisibleRows counts one row beyond the whole ones, so with 10 whole rows it is 11 and a page
  // moves 9, leaving one row in common. A very low grid still moves by 1.
  const int page = m_nVisibleRows - 2 > 1 ? m_nVisibleRows - 2 : 1;
  CGridColumn* column = EditColumn();
  switch (key) {
    case VK_SPACE:
      *moves = count > 0;
      return m_nFocus;
    case VK_PRIOR:
    case VK_NEXT: {
      if (ctrl) {
        if (m_Views.Count) {
          const int step = key == VK_NEXT ? 1 : -1;
          // Adding the count keeps the left side of % from going negative and wraps round: with 3
          // views, going back from 0 gives (0 - 1 + 3) % 3 = 2.
          SetActiveView((m_nActiveView + step + m_Views.Count) % m_Views.Count);
        }
        return -1;
      }
      if (!count) return -1;
      if (m_bSearching) {
        const int row = QuickSearchStep((int)key);
        *moves = row >= 0;
        return row;
      }
      if (!LeaveRowAllowed()) return -1;
      *moves = TRUE;
      return Clamp(m_nFocus + (key == VK_NEXT ? page : -page), 0, count - 1);
    }
    case VK_HOME:
    case VK_END:
      if (m_bSearching) {
        const int row = QuickSearchStep((int)key);
        *moves = row >= 0;
        return row;
      }
      if (m_bEditing) return EditCaretKey(key), -1;
      *moves = count > 0;
      return key == VK_HOME ? 0 : count - 1;
    case VK_LEFT:
    case VK_RIGHT: {
      const BOOL right = key == VK_RIGHT;
      if (shift && ctrl) {
        // Unlike Ctrl+PageUp and Ctrl+PageDown, these keys stop at the first and last view.
        const int view = m_nActiveView + (right ? 1 : -1);
        if (view >= 0 && view < m_Views.Count) SetActiveView(view);
        return -1;
      }
      // Plain arrows move the caret within the text. A yes/no cell has no caret to move, so there
      // they change the column, as Ctrl with an arrow does elsewhere.
      if (m_bEditing && !ctrl && column && column->type != GRDT_YESNO) return EditCaretKey(key), -1;
      if (m_bEditing) {
        if (right ? !ValidateEdit(FALSE) : !CheckEditCell()) return -1;
        if (!EndEditField()) return -1;
        int next = 0;
        if (FindNextEditColumn(m_nEditRow, m_nEditColumn, right, &next)) StartEdit(m_nEditRow, next);
        RedrawItem(m_nEditRow);
        return -1;
      }
      if (m_bSearching && count) {
        // Left shortens the search text by a character; Right takes the next one from the focus
        // row's cell. With "Pra" typed and "Praha" in the cell, index 3 adds "h". The length limit
        // leaves room for the closing zero.
        int length = lstrlenA(m_szSearch);
        if (!right && length) {
          m_szSearch[length - 1] = 0;
        } else if (right) {
          int found = 0;
          // Reads the focus row's search cell; the search text stays as it was.
          QuickSearchFind(m_nFocus, TRUE, FALSE, 0, &found);
          if (length < lstrlenA(m_szSearchCell) && length < GRID_TEXT_SIZE - 1) {
            m_szSearch[length] = m_szSearchCell[length];
            m_szSearch[length + 1] = 0;
          }
        }
        RedrawItem(m_nFocus);
      }
      return -1;
    }
    case VK_UP:
    case VK_DOWN: {
      if (!count && !(key == VK_DOWN && (m_nStyle & GRDS_APPENDROW))) return -1;
      if (m_bSearching) {
        const int row = QuickSearchStep((int)key);
        *moves = row >= 0;
        return row;
      }
      if (!LeaveRowAllowed()) return -1;
      // With focus 4 of 5 rows, Down gives 5 and the owner is notified. If it appends a row, the
      // clamp to the new count allows 5, the new row; otherwise it falls back to 4. The count must
      // therefore be read again after the notification.
      int row = m_nFocus + (key == VK_DOWN ? 1 : -1);
      if (key == VK_DOWN && row >= m_Items.Count && (m_nStyle & GRDS_APPENDROW))
        NotifyHeader(GRDN_PASTLASTROW, TRUE);
      if (!m_Items.Count) return -1;
      *moves = TRUE;
      return Clamp(row, 0, m_Items.Count - 1);
    }
    case VK_F4:
      OpenEditList();
      return -1;
  }
  return -1;
}

LRESULT CGrid::OnKeyDown(WPARAM key, LPARAM flags) {
  if (!m_Views.Count) return 0;
  // Ctrl+Ins and Ctrl+Del are the owners' row commands (a new, an inserted, a
  // deleted row), as their menus' are: the typed text goes to its own row
  // first, and a refused one stops the key.
  if (IsRowKey(key) && !CloseEditForMenu()) return 0;
  if ((m_nStyle & GRDS_PREPROCESS_KEYS) && PreprocessKey(key, flags))
    return DefWindowProc(WM_KEYDOWN, key, flags);
  LRESULT result = 0;
  if (ActionKey(key, flags, &result)) return result;
  if (key == VK_ESCAPE) {
    if (m_Items.Count) {
      StopQuickSearch();
      CancelEdit();
    }
    PassKeyToDialog(key, flags);  // may destroy the grid: nothing follows
    return 0;
  }
  // HideCaret calls add up, so this one is balanced by ShowCaret below, unless the search caret
  // has gone in the meantime.
  const bool caret = m_bSearchCaretExists != 0;
  if (caret) ::HideCaret(m_hWnd);
  BOOL moves = FALSE;
  const int candidate = NavigationCandidate(key, &moves);
  // The range is tested again because validation and notifications on the way here may have
  // changed the number of rows.
  if (moves && candidate >= 0 && candidate < m_Items.Count) {
    // While searching, Ctrl and Shift do not count as selection keys.
    const BOOL searching = m_bSearching;
    SelectRow(candidate, m_nFocus, key == VK_SPACE, !searching && KeyDown(VK_CONTROL),
              !searching && KeyDown(VK_SHIFT));
  }
  if (caret && m_bSearchCaretExists) {
    ::ShowCaret(m_hWnd);
    RedrawItem(m_nFocus);
  }
  return 0;
}

LRESULT CGrid::OnSysKeyDown(WPARAM key, LPARAM flags, BOOL* handled) {
  *handled = FALSE;
  // Bit 30 is clear on the first press and set on auto-repeat, so holding the key down does not
  // reset m_nWheel again.
  if (!(flags & (1 << 30))) m_nWheel = 0;
  if (m_Views.Count && (m_nStyle & GRDS_PREPROCESS_KEYS) && PreprocessKey(key, flags)) *handled = TRUE;
  return 0;
}

// TRUE when the character was answered (the clipboard commands).
BOOL CGrid::OnChar(WPARAM c, LPARAM flags) {
  // These are the control characters of Ctrl+C, Ctrl+V and Ctrl+X; they must be caught before the
  // test below drops everything under 0x20.
  if ((c == 3 || c == 22 || c == 24) && IsEditWritable() && OnEditClipboardCommand((int)c)) return TRUE;
  const CGridView* view = ActiveView();
  if (c < 0x20 || c > 0xFF || !m_Items.Count || !view || !view->columns.Count) return FALSE;
  if (m_nStyle & GRDS_PREPROCESS_CHARS) {
    m_KeyNotify.key = (int)c;
    m_KeyNotify.keyFlags = (int)flags;
    m_KeyNotify.item = structGridItemInfo();
    m_KeyNotify.item.noValue = 1;
    if (SendNotify(&m_KeyNotify.hdr, GRDN_PREPROCESS_CHAR, TRUE)) return FALSE;
  }
  // In a multiselect grid Ctrl and Shift belong to the selection, so a character typed with either
  // of them starts no search.
  if (IsEditWritable()) OnEditChar((int)c);
  else if (!(m_nStyle & GRDS_MULTISELECT) || (!KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT)))
    OnQuickSearchChar((char)c);
  return FALSE;
}

void CGrid::SelectRow(int newFocus, int oldFocus, BOOL toggle, BOOL ctrl, BOOL shift) {
  // Ctrl with Shift acts as Shift alone and selects a range.
  if (ctrl && shift) ctrl = FALSE;
  const BOOL multi = (m_nStyle & GRDS_MULTISELECT) != 0;
  if (newFocus < 0 || newFocus >= m_Items.Count) return;
  const bool newSelected = (m_Items[newFocus].flags & GRDIF_SELECTED) != 0;
  if (newFocus == m_nFocus && newSelected && (!multi || !toggle)) return;
  // The owner can refuse here, before the focus or any flag has changed, so nothing has to be
  // undone.
  if (NotifyHeader(GRDN_SELCHANGING, TRUE)) return;
  m_nFocus = newFocus;
  const bool oldValid = oldFocus >= 0 && oldFocus < m_Items.Count;
  if (!multi) {
    const bool oldSelected = oldValid && (m_Items[oldFocus].flags & GRDIF_SELECTED);
    // When the old focus row was not selected, the edit starts at the row's first editable column,
    // or failing that the first one FindNextEditColumn accepts. Otherwise the column is kept, so
    // Up and Down stay in it.
    if (!oldSelected && (m_nStyle & GRDS_EDITABLE)) {
      int column = 0;
      if (FindNextEditableColumn(newFocus, -1, TRUE, &column) || FindNextEditColumn(newFocus, -1, TRUE, &column))
        m_nEditColumn = column;
    }
    if (oldValid) m_Items[oldFocus].flags &= ~GRDIF_SELECTED;
    m_Items[newFocus].flags |= GRDIF_SELECTED;
    m_nSelected = 1;
    m_nAnchor = newFocus;
    if (m_nStyle & GRDS_EDITABLE) StartEdit(newFocus, m_nEditColumn);
    EnsureVisible(newFocus, nullptr);
    if (oldValid && oldFocus != newFocus) RedrawItem(oldFocus);
    RedrawItem(newFocus);
  } else if (!ctrl) {
    if (!shift) {
      m_nRangeAnchor = -1;
      DeselectAll();
      SelectRange(newFocus, newFocus, TRUE);
    } else {
      // The anchor is set by the first Shift step and kept by the next: from row 3, Shift+Down
      // selects 3 to 4, then 3 to 5. A move without Shift clears it.
      if (m_nRangeAnchor == -1) m_nRangeAnchor = oldFocus;
      DeselectAll();
      SelectRange(m_nRangeAnchor, newFocus, TRUE);
    }
    EnsureVisible(newFocus, nullptr);
    RedrawRows();
  } else {
    // Ctrl without a toggle moves just the focus and leaves the selection as it is. The count
    // follows newSelected, which was read before the flag is flipped.
    if (toggle) {
      m_Items[newFocus].flags ^= GRDIF_SELECTED;
      m_nSelected += newSelected ? -1 : 1;
    }
    m_nRangeAnchor = -1;
    // The focus moves out of sight otherwise; the rule only repaints.
    EnsureVisible(newFocus, nullptr);
    if (oldValid && oldFocus != newFocus) RedrawItem(oldFocus);
    RedrawItem(newFocus);
  }
  NotifyHeader(GRDN_SELCHANGED, FALSE);
}
