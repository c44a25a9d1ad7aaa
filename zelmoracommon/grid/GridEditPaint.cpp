// Drawing the open cell over its row, its caret, the caret index under a
// point, and the quick-search caret.
#include "Grid.h"

#include <string.h>

namespace {

int Width(HDC dc, const char* text, int length) {
  SIZE size = {};
  if (length > 0) ::GetTextExtentPoint32A(dc, text, length, &size);
  return size.cx;
}

// Where a text of this width starts in the area, by the column's alignment.
int AlignedStart(const CGridColumn* column, int left, int right, int width) {
  // For an area from 10 to 110 and a width of 40, centring gives 40 and right alignment 70. A
  // width of 140 gives -10 and -30, so a text that is too wide starts left of the area.
  if (column->alignment == GRDA_CENTER) return (right - left - width) / 2 + left;
  if (column->alignment == GRDA_RIGHT) return right - width;
  return left;
}

// Shifts start so that the caret at start + caretWidth lies in the area.
int KeepCaretInside(int start, int caretWidth, int left, int right) {
  // With start 12, caretWidth 130 and right 100, the caret would fall at 142; start becomes -30
  // and the caret lands on 100.
  const int x = start + caretWidth;
  if (x < left) return start + (left - x);
  if (x > right) return start - (x - right);
  return start;
}

}  // namespace

void CGrid::DestroyEditCaret() {
  if (!m_bCaretExists) return;
  ::DestroyCaret();
  m_bCaretExists = 0;
  m_bCaretHidden = 0;
}

void CGrid::ShowEditCaret(BOOL show) {
  if (!m_bCaretExists || !m_hWnd) return;
  // Windows counts the hides: each HideCaret needs its own ShowCaret before the caret is seen
  // again, so calls here must stay paired.
  if (show) ::ShowCaret(m_hWnd);
  else ::HideCaret(m_hWnd);
}

void CGrid::PaintEditField(HDC dc, int row, int y) {
  // Runs before the tests below, so the quick-search caret is painted even when no cell is open.
  PaintSearchCaret(dc, row, y);
  CGridColumn* column = EditColumn();
  // A refused text shows also once the focus went on (a click elsewhere, a
  // dialog's button): the cell holds what was typed, not the value before.
  if ((!m_bHasFocus && !m_bEditRefused) || !m_bEditing || row != m_nFocus || !column || row >= m_Items.Count ||
      !(m_Items[row].flags & GRDIF_SELECTED))
    return;
  // Kept for IsInEditButton and SendButtonNotify. Drawing uses coordinates from the row's own top;
  // window positions, such as the caret's, add y.
  m_nEditRowY = y;
  const bool writable = !m_bEditReadOnly;
  const bool button = writable && (column->flags & GRDCF_BUTTON);
  // For x 50, width 100, row height 20 and a horizontal line, this is 50,1 to 149,18. A button
  // takes 18 off the right, leaving 131, and its square then spans 131 to 149.
  RECT rect = {column->x, 1, column->x + column->width - 1, m_nRowHeight - 1 - (m_nHorzLineStyle != PS_NULL ? 1 : 0)};
  if (button) rect.right -= m_nRowHeight - 2;
  ::FillRect(dc, &rect, writable ? m_hWindowBrush : m_hFaceBrush);
  if (column->type == GRDT_YESNO) {
    if (m_hCheckImages) {
      // Only the exact text "Ano", which FormatText and ToggleYesNo write, shows the ticked image.
      const int checked = strcmp(m_szEdit, "Ano") == 0;
      const int width = rect.right - rect.left;
      HRGN clip = ::CreateRectRgnIndirect(&rect);
      if (width <= 10) ::SelectClipRgn(dc, clip);
      ImageList_Draw(m_hCheckImages, checked, dc, rect.left + (width - 11) / 2,
                     rect.top + (rect.bottom - rect.top - 11) / 2, ILD_TRANSPARENT);
      ::SelectClipRgn(dc, nullptr);
      ::DeleteObject(clip);
    }
  } else if (column->type != GRDT_IMAGE) {
    const int length = lstrlenA(m_szEdit);
    const int left = rect.left + 2, right = rect.right - 1;
    int start = AlignedStart(column, left, right, Width(dc, m_szEdit, length));
    const int caretWidth = Width(dc, m_szEdit, m_nCaret);
    // A read-only cell has no caret to follow, so its text stays where the alignment puts it.
    if (writable) start = KeepCaretInside(start, caretWidth, left, right);
    const int textY = (m_nRowHeight - m_nTextHeight) / 2;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(writable ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ::ExtTextOutA(dc, start, textY, ETO_CLIPPED, &rect, m_szEdit, length, nullptr);
    const int from = m_nSelStart < m_nCaret ? m_nSelStart : m_nCaret;
    const int to = m_nSelStart < m_nCaret ? m_nCaret : m_nSelStart;
    // The selected part is drawn again over the plain text, offset by the width of what precedes
    // it.
    if (writable && from < to) {
      ::SetBkMode(dc, OPAQUE);
      ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
      ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
      ::ExtTextOutA(dc, start + Width(dc, m_szEdit, from), textY, ETO_CLIPPED, &rect, m_szEdit + from, to - from,
                    nullptr);
      ::SetBkMode(dc, TRANSPARENT);
    }
    // The caret is created here because its place depends on the measured text. m_bCaretToCreate
    // allows one creation; later paints only move it.
    if (writable && m_bHasFocus && m_bCaretToCreate && !(column->flags & GRDCF_BUTTONONLY) && m_hWnd) {
      ::CreateCaret(m_hWnd, nullptr, 1, m_nRowHeight - 4);
      m_bCaretExists = 1;
      m_bCaretToCreate = 0;
      ::SetCaretPos(start + caretWidth, y + 2);
      ::ShowCaret(m_hWnd);
    } else if (writable && m_bCaretExists) {
      ::SetCaretPos(start + caretWidth, y + 2);
    }
  }
  if (button) {
    RECT square = {rect.right, rect.top, rect.right + (rect.bottom - rect.top) + 1, rect.bottom};
    ::DrawFrameControl(dc, &square, DFC_BUTTON, DFCS_BUTTONPUSH);
    RECT glyph = square;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextA(dc, "...", 3, &glyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    column->buttonRect = square;
    ::OffsetRect(&column->buttonRect, 0, y);
  }
}

int CGrid::CaretFromX(int x, BOOL keepVisible) {
  CGridColumn* column = EditColumn();
  if (!IsEditWritable() || !column || !m_hDC) return 0;
  const int left = column->x + 2, right = column->x + column->width - 2;
  if (x < left) x = left;
  if (x > right) x = right;
  HGDIOBJ old = ::SelectObject(m_hDC, m_hRowFont);
  const int length = lstrlenA(m_szEdit);
  int start = AlignedStart(column, left, right, Width(m_hDC, m_szEdit, length));
  // Applies the same kind of shift as PaintEditField, so that x is matched against the text as
  // scrolled to its caret.
  if (keepVisible) start = KeepCaretInside(start, Width(m_hDC, m_szEdit, m_nCaret), left, right);
  int index = 0;
  if (x >= start) {
    index = length;
    for (int i = 0; i < length; ++i) {
      const int a = start + Width(m_hDC, m_szEdit, i), b = start + Width(m_hDC, m_szEdit, i + 1);
      if (x < b) {
        // The nearer edge wins: for a character from 40 to 47, an x of 42 gives i and 43 gives i +
        // 1. Left of the text the index stays 0, right of it the length.
        index = x >= a + (b - a) / 2 ? i + 1 : i;
        break;
      }
    }
  }
  ::SelectObject(m_hDC, old);
  return index;
}

void CGrid::PaintSearchCaret(HDC dc, int row, int y) {
  const CGridView* view = ActiveView();
  if (!m_bSearching || !m_bHasFocus || row != m_nFocus || !view || m_nSearchColumn >= view->columns.Count ||
      !m_hWnd)
    return;
  CGridColumn* column = view->columns[m_nSearchColumn];
  ReadCellText(m_PaintNotify, row, column, m_szSearchCell);
  const int left = column->x + 2, right = column->x + column->width - 2;
  const int start = AlignedStart(column, left, right, Width(dc, m_szSearchCell, lstrlenA(m_szSearchCell)));
  // Measured on the cell's own text and cut to its length, so that the caret stands after the
  // matched characters as displayed and never past the last one.
  int n = lstrlenA(m_szSearch);
  if (n > lstrlenA(m_szSearchCell)) n = lstrlenA(m_szSearchCell);
  if (m_bSearchCaretToCreate) {
    ::CreateCaret(m_hWnd, nullptr, 2, m_nRowHeight - 4);
    m_bSearchCaretExists = 1;
    m_bSearchCaretToCreate = 0;
    ::SetCaretPos(start + Width(dc, m_szSearchCell, n), y + 2);
    ::ShowCaret(m_hWnd);
  } else if (m_bSearchCaretExists) {
    ::SetCaretPos(start + Width(dc, m_szSearchCell, n), y + 2);
  }
}
