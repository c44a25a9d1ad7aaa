// The edit field's text work: typing, deleting, the clipboard commands, the
// caret and selection by keys and by a double press, and the cell button.
#include "Grid.h"

#include <string.h>

#include "pstring.h"

namespace {

// Blanks group thousands ("1 000") in whole numbers as in real ones.
const char kIntegerChars[] = " +-0123456789";
const char kRealChars[] = " +-.,0123456789";

bool IsSpace(char c) { return c == ' '; }

}  // namespace

void CGrid::DeleteEditSelection() {
  if (m_nSelStart == m_nCaret) return;
  const int from = m_nSelStart < m_nCaret ? m_nSelStart : m_nCaret;
  const int to = m_nSelStart < m_nCaret ? m_nCaret : m_nSelStart;
  memmove(m_szEdit + from, m_szEdit + to, strlen(m_szEdit + to) + 1);
  m_nSelStart = m_nCaret = from;
  m_bEditModified = 1;
  OnEditChanged();
}

void CGrid::DeleteEditChar(BOOL forward) {
  if (m_nSelStart != m_nCaret) return;
  const int length = lstrlenA(m_szEdit);
  const int at = forward ? m_nCaret : m_nCaret - 1;
  if (at < 0 || at >= length) return;
  memmove(m_szEdit + at, m_szEdit + at + 1, length - at);
  m_nSelStart = m_nCaret = at;
  m_bEditModified = 1;
  OnEditChanged();
}

namespace {

// Inserts text at the caret, keeping the whole within 1023 characters.
int InsertAtCaret(char* edit, int caret, const char* text) {
  const int length = lstrlenA(edit);
  int add = lstrlenA(text);
  if (add > GRID_TEXT_SIZE - 1 - length) add = GRID_TEXT_SIZE - 1 - length;
  if (add <= 0) return caret;
  memmove(edit + caret + add, edit + caret, length - caret + 1);
  memcpy(edit + caret, text, add);
  return caret + add;
}

}  // namespace

// A box about what was typed into the open cell. It takes the focus: the
// text stays in the cell as it was, neither stored nor checked meanwhile.
void CGrid::EditBox(const char* text, const char* caption, UINT flags) {
  const int storing = m_bStoringEdit;
  m_bStoringEdit = 1;
  PMessageBox(m_hWnd, text, caption, flags);
  m_bStoringEdit = storing;
}

// A yes/no cell stores its toggle at once, without the check (the owner's
// store checks it), and then shows what the owner kept: a refused tick is
// shown unticked again.
void CGrid::ToggleYesNo() {
  pstrncpy(m_szEdit, (m_szEdit[0] == 'A' || m_szEdit[0] == 'a') ? "Ne" : "Ano", GRID_TEXT_SIZE);
  m_nSelStart = m_nCaret = lstrlenA(m_szEdit);
  m_bEditModified = 1;
  EndEditField();
  CGridColumn* column = EditColumn();
  if (!m_bEditing || !column || column->type != GRDT_YESNO || m_nEditRow < 0 || m_nEditRow >= m_Items.Count) return;
  ReadCellText(m_Notify, m_nEditRow, column, m_szEdit);
  m_nSelStart = m_nCaret = lstrlenA(m_szEdit);
  m_bEditModified = 0;
  m_bEditRefused = 0;
  RedrawItem(m_nEditRow);
}

void CGrid::OnEditChar(int c) {
  CGridColumn* column = EditColumn();
  if (!column || !IsEditWritable()) return;
  const char* allowed = column->type == GRDT_INT ? kIntegerChars : column->type == GRDT_REAL ? kRealChars : nullptr;
  if (allowed && !strchr(allowed, c)) {
    CString message;
    message.Format("V tomto sloupci je možné zadat jen tyto znaky: %s", allowed);
    EditBox(message, "Chyba", MB_OK | MB_ICONERROR);
    return;
  }
  if (column->type == GRDT_YESNO) {
    if (c == ' ') ToggleYesNo();
    return;
  }
  if (column->flags & GRDCF_BUTTONONLY) return;
  DeleteEditSelection();
  if (column->type == GRDT_TEXT && lstrlenA(m_szEdit) >= column->maxChars) {
    PMessageBeep(MB_ICONWARNING);
    return;
  }
  const char text[2] = {(char)c, 0};
  m_nSelStart = m_nCaret = InsertAtCaret(m_szEdit, m_nCaret, text);
  m_bEditModified = 1;
  OnEditChanged();
  RedrawItem(m_nEditRow);
}

namespace {

BOOL PutOnClipboard(HWND owner, const char* text, int length) {
  if (!::OpenClipboard(owner)) return 0;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, length + 1);
  char* copy = block ? (char*)::GlobalLock(block) : nullptr;
  if (!copy) {
    if (block) ::GlobalFree(block);
    ::CloseClipboard();
    return 0;
  }
  memcpy(copy, text, length);
  copy[length] = 0;
  ::GlobalUnlock(block);
  ::EmptyClipboard();
  if (!::SetClipboardData(CF_TEXT, block)) ::GlobalFree(block);
  ::CloseClipboard();
  return 1;
}

}  // namespace

// Ctrl+C (3), Ctrl+X (24) and Ctrl+V (22); 0 hands the character on.
int CGrid::OnEditClipboardCommand(int c) {
  CGridColumn* column = EditColumn();
  if (!column || !IsEditWritable() || column->type == GRDT_YESNO || (column->flags & GRDCF_BUTTONONLY)) return 0;
  const int from = m_nSelStart < m_nCaret ? m_nSelStart : m_nCaret;
  const int to = m_nSelStart < m_nCaret ? m_nCaret : m_nSelStart;
  if (c == 3) {
    if (from == to) return PutOnClipboard(m_hWnd, m_szEdit, lstrlenA(m_szEdit));
    return PutOnClipboard(m_hWnd, m_szEdit + from, to - from);
  }
  if (c == 24) {
    if (from == to) return 0;
    if (!PutOnClipboard(m_hWnd, m_szEdit + from, to - from)) return 0;
    DeleteEditSelection();
    RedrawItem(m_nEditRow);
    return 1;
  }
  if (c != 22 || !::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(m_hWnd)) return 0;
  HANDLE data = ::GetClipboardData(CF_TEXT);
  const char* text = data ? (const char*)::GlobalLock(data) : nullptr;
  if (!text) {
    ::CloseClipboard();
    return 0;
  }
  CString pasted(text);
  ::GlobalUnlock(data);
  ::CloseClipboard();
  DeleteEditSelection();
  if (lstrlenA(m_szEdit) + pasted.GetLength() > column->maxChars) {
    CString message;
    message.Format("Maximální počet znaků je pro tento sloupec omezen na %d", column->maxChars);
    EditBox(message, AfxGetAppTitle(), MB_OK | MB_ICONWARNING);
  } else {
    m_nSelStart = m_nCaret = InsertAtCaret(m_szEdit, m_nCaret, pasted);
    m_bEditModified = 1;
    OnEditChanged();
  }
  RedrawItem(m_nEditRow);
  return 1;
}

// Moves the caret within the text; TRUE when caret or selection changed.
BOOL CGrid::MoveEditCaret(int caret, BOOL extend) {
  const int length = lstrlenA(m_szEdit);
  if (caret < 0) caret = 0;
  if (caret > length) caret = length;
  const int anchor = extend ? m_nSelStart : caret;
  if (caret == m_nCaret && anchor == m_nSelStart) return FALSE;
  m_nCaret = caret;
  m_nSelStart = anchor;
  return TRUE;
}

// A double press: from the spaces and word left of index to the next word.
void CGrid::SelectEditWord(int index) {
  const int length = lstrlenA(m_szEdit);
  if (index > length) index = length;
  int anchor = index;
  while (anchor > 0 && IsSpace(m_szEdit[anchor - 1])) --anchor;
  while (anchor > 0 && !IsSpace(m_szEdit[anchor - 1])) --anchor;
  int caret = index;
  while (caret < length && !IsSpace(m_szEdit[caret])) ++caret;
  while (caret < length && IsSpace(m_szEdit[caret])) ++caret;
  m_nSelStart = anchor;
  m_nCaret = caret;
}

// Home, End, Left and Right while editing: 1 acted (no row move).
int CGrid::EditCaretKey(WPARAM key) {
  CGridColumn* column = EditColumn();
  if (!column || (column->flags & GRDCF_BUTTONONLY)) return 1;
  const BOOL shift = KeyDown(VK_SHIFT);
  int caret = m_nCaret;
  switch (key) {
    case VK_HOME: caret = 0; break;
    case VK_END: caret = lstrlenA(m_szEdit); break;
    case VK_LEFT: caret--; break;
    case VK_RIGHT: caret++; break;
  }
  if (MoveEditCaret(caret, shift)) RedrawItem(m_nEditRow);
  return 1;
}

BOOL CGrid::IsInEditButton(POINT point) const {
  const CGridColumn* column = EditColumn();
  if (!column) return FALSE;
  const RECT& b = column->buttonRect;
  return point.x >= b.left && point.x < b.right && point.y >= m_nEditRowY + 1 && point.y < m_nEditRowY + m_nRowHeight;
}

void CGrid::SendButtonNotify() {
  CGridColumn* column = EditColumn();
  if (!column) return;
  PrepareEditRecord(m_ButtonNotify.item);
  const int top = m_nEditRowY + 1, bottom = m_nEditRowY + m_nRowHeight;
  m_ButtonNotify.cellRect = {column->x, top, column->buttonRect.left, bottom};
  m_ButtonNotify.buttonRect = {column->buttonRect.left, top, column->buttonRect.right, bottom};
  SendNotify(&m_ButtonNotify.hdr, GRDN_BUTTON, TRUE);
}
