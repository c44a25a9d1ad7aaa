// Quick search: typing where no cell is edited moves the focus to the first
// row whose text in the first column begins with what was typed.
#include "Grid.h"

#include <string.h>

#include "pstring.h"
#include "trace.h"

namespace {

// Letters folded by the system's case mapping of the code page in use, so
// that "č" finds "Č" as "c" finds "C".
void Fold(char* text, int length) {
  // An empty text is left alone. Anything else is folded in place, so the caller must pass a
  // buffer that may change.
  if (length > 0) ::CharLowerBuffA(text, (DWORD)length);
}

}  // namespace

// Tests rows one by one from start, in the given direction, for a cell that begins with m_szSearch
// plus c. A nonzero c stays in m_szSearch only when a row is found; a c of 0 searches with the
// text as it stands. With an empty text and c 0 the first row tested matches, so an arrow key then
// moves by one row.
BOOL CGrid::QuickSearchFind(int start, BOOL forward, BOOL skipStart, char c, int* found) {
  const CGridView* view = ActiveView();
  if (!view || m_nSearchColumn >= view->columns.Count) return FALSE;
  int length = lstrlenA(m_szSearch);
  if (c) {
    if (length >= GRID_TEXT_SIZE - 1) return FALSE;
    m_szSearch[length++] = c;
    m_szSearch[length] = 0;
  }
  char wanted[GRID_TEXT_SIZE];
  // Folding a copy keeps m_szSearch as it was typed; length + 1 takes the terminator along.
  memcpy(wanted, m_szSearch, length + 1);
  Fold(wanted, length);
  CGridColumn* column = view->columns[m_nSearchColumn];
  const int step = forward ? 1 : -1;
  for (int row = skipStart ? start + step : start; row >= 0 && row < m_Items.Count; row += step) {
    ReadCellText(m_Notify, row, column, m_szSearchCell);
    if (lstrlenA(m_szSearchCell) < length) continue;
    Fold(m_szSearchCell, length);
    if (memcmp(m_szSearchCell, wanted, length) == 0) {
      *found = row;
      return TRUE;
    }
  }
  // Without a match the new character is taken back, so the next key extends the last text that
  // did match.
  if (c) m_szSearch[length - 1] = 0;
  return FALSE;
}

int CGrid::EndQuickSearch() {
  if (!m_bSearching) TRACE_E("Okno neni v QuickSearch modu.");
  m_szSearch[0] = 0;
  m_bSearching = 0;
  m_bSearchCaretToCreate = 0;
  if (m_bSearchCaretExists) {
    if (m_hWnd) ::HideCaret(m_hWnd);
    ::DestroyCaret();
    m_bSearchCaretExists = 0;
  }
  return 1;
}

void CGrid::OnQuickSearchChar(char c) {
  const CGridView* view = ActiveView();
  if (!view || !view->columns.Count || (view->columns[0]->flags & GRDCF_MARKUP)) return;
  const BOOL justStarted = !m_bSearching;
  if (justStarted) {
    m_bSearching = 1;
    m_nSearchColumn = 0;
    m_bSearchCaretToCreate = 1;
  }
  int found = -1;
  // The focus row itself is tested first, so a longer text that still fits leaves the focus where
  // it is.
  BOOL ok = QuickSearchFind(m_nFocus, TRUE, FALSE, c, &found);
  // Rows above the focus are tried for the first character only; later characters search
  // downwards.
  if (!ok && justStarted && m_nFocus > 0) ok = QuickSearchFind(m_nFocus - 1, FALSE, FALSE, c, &found);
  if (!ok) {
    if (justStarted) {
      m_bSearching = 0;
      m_bSearchCaretToCreate = 0;
      m_szSearch[0] = 0;
    }
    return;
  }
  QuickSearchMoveTo(found, justStarted);
}

// Steps 4 and 5 of a search that found row f.
void CGrid::QuickSearchMoveTo(int f, BOOL justStarted) {
  const BOOL multi = (m_nStyle & GRDS_MULTISELECT) != 0;
  if (multi && justStarted) DeselectAll();
  const int old = m_nFocus;
  const bool oldSelected = old < m_Items.Count && (m_Items[old].flags & GRDIF_SELECTED);
  // The owner is asked unless the focus row is found again and already selected. A nonzero answer
  // refuses the move: the last character is removed, and a search that has just begun ends.
  if (!(f == old && (m_Items[f].flags & GRDIF_SELECTED)) && NotifyHeader(GRDN_SELCHANGING, TRUE)) {
    const int length = lstrlenA(m_szSearch);
    if (length) m_szSearch[length - 1] = 0;
    if (justStarted) {
      m_bSearching = 0;
      m_bSearchCaretToCreate = 0;
      m_szSearch[0] = 0;
    }
    return;
  }
  // Windows counts HideCaret calls, so the ShowCaret below must run under exactly the same
  // condition.
  const bool hide = f != old && m_bSearchCaretExists;
  if (hide) ::HideCaret(m_hWnd);
  if (old < m_Items.Count) m_Items[old].flags &= ~GRDIF_SELECTED;
  m_Items[f].flags |= GRDIF_SELECTED;
  m_nSelected = 1;
  if (!multi) m_nAnchor = f;
  m_nFocus = f;
  int scrolled = 0;
  EnsureVisible(f, &scrolled);
  // After a scroll EnsureVisible has already invalidated the window, so rows are redrawn here only
  // when nothing scrolled.
  if (!scrolled) {
    if (multi && justStarted) {
      RedrawRows();
    } else {
      if (old != f) RedrawItem(old);
      RedrawItem(f);
    }
  }
  if (hide) ::ShowCaret(m_hWnd);
  if (!oldSelected || f != old) NotifyHeader(GRDN_SELCHANGED, FALSE);
}

// The candidate row of a navigation key during quick search, -1 none.
int CGrid::QuickSearchStep(int key) {
  int found = -1, row = -1;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
      return QuickSearchFind(m_nFocus, key == VK_DOWN, TRUE, 0, &found) ? found : -1;
    case VK_HOME:
      return QuickSearchFind(0, TRUE, FALSE, 0, &found) ? found : -1;
    case VK_END:
      return QuickSearchFind(m_Items.Count - 1, FALSE, FALSE, 0, &found) ? found : -1;
    case VK_PRIOR:
    case VK_NEXT: {
      const BOOL down = key == VK_NEXT;
      const int reach = m_nVisibleRows - 2;
      int from = m_nFocus;
      // Goes from match to match until one lies more than reach rows from the focus, else keeps
      // the last match. With the focus on 10, 12 visible rows and matches at 14, 19 and 23, reach
      // is 10 and Page Down gives 23, the first beyond 20; without 23 it gives 19.
      while (QuickSearchFind(from, down, TRUE, 0, &found)) {
        row = found;
        from = found;
        if (down ? found > m_nFocus + reach : found < m_nFocus - reach) break;
      }
      return row;
    }
  }
  return -1;
}
