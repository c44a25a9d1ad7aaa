// The in-cell edit field: opening, storing, closing and validating the
// edited cell, finding editable cells, text to value, and the entry points
// that pages call.
#include "Grid.h"

#include <stdlib.h>
#include <string.h>

#include "GridNumbers.h"
#include "Nenastaveno.h"
#include "pstring.h"
#include "trace.h"

// --- Text to value.

int structGridItemInfo::ParseText() {
  const int type = column ? column->type : GRDT_TEXT;
  const char* source = text ? text : "";
  switch (type) {
    case GRDT_INT: {
      int value = 0;
      const NumberRead read = ReadTypedInt(source, &value);
      if (read == NUMBER_READ) intValue = value;
      else GridMarkUnread(*this, read);
      break;
    }
    case GRDT_REAL: {
      double value = 0;
      NumberRead read = ReadTypedNumber(source, &value);
      const CGridPhysicalUnit* unit = column->DisplayedUnit();
      if (read == NUMBER_READ && unit) {
        if (unit->factor == 0) TRACE_E("ratio == 0");
        else if (GridQuotientIsNormal(value, unit->factor)) value /= unit->factor;
        else read = NUMBER_OUT_OF_RANGE;
      }
      if (read == NUMBER_READ) realValue = value;
      else GridMarkUnread(*this, read);
      break;
    }
    case GRDT_TIME:
    case GRDT_FORMULA:
      TRACE_E("neni implementovano");
      break;
    case GRDT_YESNO:
      if (!*source) noValue = 1;
      else yesNo = source[0] == 'A' || source[0] == 'a';
      break;
    default:
      break;  // text and image: the text is the value
  }
  return 1;
}

// --- State.

CGridColumn* CGrid::EditColumn() const {
  const CGridView* view = ActiveView();
  if (!view || m_nEditColumn < 0 || m_nEditColumn >= view->columns.Count) return nullptr;
  return view->columns[m_nEditColumn];
}

int CGrid::QueryReadOnly(int row, CGridColumn* column) {
  if (row < 0 || row >= m_Items.Count || !column) return 1;
  m_Notify.item = structGridItemInfo();
  m_Notify.item.userData = m_Items[row].userData;
  m_Notify.item.column = column;
  return SendNotify(&m_Notify.hdr, GRDN_QUERYREADONLY, TRUE);
}

// The store request for the open cell: a copy of the edit text, parsed.
void CGrid::PrepareEditRecord(structGridItemInfo& info) {
  info = structGridItemInfo();
  info.request = GRDR_STORE;
  info.userData = m_nEditRow >= 0 && m_nEditRow < m_Items.Count ? m_Items[m_nEditRow].userData : nullptr;
  info.column = EditColumn();
  pstrncpy(m_szEditCopy, m_szEdit, GRID_TEXT_SIZE);
  info.text = m_szEditCopy;
  info.textSize = GRID_TEXT_SIZE;
  info.noValue = 0;
  info.ParseText();
}

// --- Opening and closing.

// The owner's value of a cell as the column shows it, into text (1024).
void CGrid::ReadCellText(structGridNotify& record, int row, CGridColumn* column, char* text) {
  record.item = structGridItemInfo();
  record.item.request = GRDR_READ;
  record.item.userData = m_Items[row].userData;
  record.item.column = column;
  record.item.text = text;
  record.item.textSize = GRID_TEXT_SIZE;
  record.item.noValue = 0;
  text[0] = 0;
  SendNotify(&record.hdr, GRDN_GETITEMINFO, TRUE);
  record.item.text = text;  // the owner may have pointed it elsewhere
  record.item.FormatText();
  text[GRID_TEXT_SIZE - 1] = 0;
}

// Steps 3 to 5 of opening: ask the owner, read the value, select it all.
static void OpenCell(CGrid& grid, int row, int column) {
  CGridColumn* c = grid.ActiveView()->columns[column];
  grid.m_bEditReadOnly = grid.QueryReadOnly(row, c) != 0;
  if (!grid.m_bEditReadOnly) grid.SendNotify(&grid.m_Notify.hdr, GRDN_BEGINEDIT, TRUE);
  grid.ReadCellText(grid.m_Notify, row, c, grid.m_szEdit);
  grid.m_bEditing = 1;
  grid.m_bEditRefused = 0;
  grid.m_bCaretToCreate = !grid.m_bEditReadOnly;
  grid.m_nEditRow = row;
  grid.m_nEditColumn = column;
  grid.m_nSelStart = 0;
  grid.m_nCaret = lstrlenA(grid.m_szEdit);
}

int CGrid::StartEdit(int row, int column) {
  if (!CloseEdit()) return 0;
  const CGridView* view = ActiveView();
  if (!view || column < 0 || column >= view->columns.Count || !(view->columns[column]->flags & GRDCF_ENABLE_EDIT))
    return 1;
  if (row < 0 || row >= m_Items.Count) return 1;
  OpenCell(*this, row, column);
  int scrolled = 0;
  EnsureVisible(row, &scrolled);
  if (!scrolled) RedrawItem(row);
  return 1;
}

BOOL CGrid::EditFocusedCell(int column) {
  const CGridView* view = ActiveView();
  if (!view || column < 0 || column >= view->columns.Count) return FALSE;
  if (m_nFocus < 0 || m_nFocus >= m_Items.Count || !(m_Items[m_nFocus].flags & GRDIF_SELECTED)) return FALSE;
  if (!CloseEdit()) return FALSE;
  OpenCell(*this, m_nFocus, column);
  m_bEditModified = 0;
  return TRUE;
}

// FALSE when the owner refused the typed value (and said why): the edit
// stays open on its cell with the whole text selected, so that the designer
// corrects it where it was typed. The same text is not offered again: every
// way out of the cell stays shut, without a second message, until the text
// changes or Escape brings the owner's value back.
int CGrid::EndEditField() {
  // A store asked for while the owner is checking or storing (its message
  // took the focus) waits for that answer.
  if (m_bStoringEdit) return 0;
  if (!m_bEditing || !m_bEditModified) return 1;
  if (m_bEditRefused) return 0;
  PrepareEditRecord(m_Notify.item);
  m_bStoringEdit = 1;
  SendNotify(&m_Notify.hdr, GRDN_GETITEMINFO, TRUE);
  m_bStoringEdit = 0;
  // The owner's message may have taken the focus and with it the caret.
  if (!m_bCaretExists) m_bCaretToCreate = !m_bEditReadOnly;
  if (m_Notify.item.refused) {
    KeepRefusedEdit();
    return 0;
  }
  PrepareEditRecord(m_Notify.item);
  SendNotify(&m_Notify.hdr, GRDN_ENDEDIT, TRUE);
  RedrawItem(m_nFocus);
  m_bEditModified = 0;
  return 1;
}

void CGrid::KeepRefusedEdit() {
  m_bEditRefused = 1;
  m_nSelStart = 0;
  m_nCaret = lstrlenA(m_szEdit);
  RedrawItem(m_nEditRow);
}

BOOL CGrid::CloseEdit() {
  if (!m_bEditing) return !m_bStoringEdit;
  DestroyEditCaret();
  if (!EndEditField()) {
    m_bCaretToCreate = !m_bEditReadOnly;  // the edit stays, its caret with it
    RedrawItem(m_nEditRow);
    return FALSE;
  }
  m_bEditing = 0;
  return TRUE;
}

// The owner's check of the open cell before a way out stores its typed text
// without a check of its own (Enter, Shift+Tab, Ctrl+Left, a press on another
// cell of the row, the focus leaving): 0 when the owner refused the text,
// which then stays in the cell as the check left it.
int CGrid::CheckEditCell() {
  if (!m_bEditing || !m_bEditModified) return !m_bStoringEdit;
  return ValidateEdit(FALSE) || !m_bEditing;  // an edit the owner closed has nothing left to store
}

BOOL CGrid::CloseCheckedEdit() {
  if (CheckEditCell()) return CloseEdit();
  DestroyEditCaret();
  m_bCaretToCreate = !m_bEditReadOnly;
  RedrawItem(m_nEditRow);
  return FALSE;
}

// Rows, columns or sheets that go away take a refused edit with them.
void CGrid::CloseOrDropEdit() {
  if (!CloseEdit()) EndEditWithoutStoring();
}

void CGrid::EndEditWithoutStoring() {
  m_bEditModified = 0;
  m_bEditRefused = 0;
  DestroyEditCaret();
  m_bEditing = 0;
}

void CGrid::OnEditChanged() {
  m_bEditRefused = 0;
  CGridColumn* column = EditColumn();
  if (!m_bEditing || !column || !(column->flags & GRDCF_STORE_ON_CHANGE)) return;
  PrepareEditRecord(m_Notify.item);
  SendNotify(&m_Notify.hdr, GRDN_GETITEMINFO, TRUE);
}

// Escape: the owner's value comes back and is the one that stays.
void CGrid::CancelEdit() {
  if (!m_bEditing) return;
  m_bEditModified = 0;
  const int row = m_nEditRow;
  StartEdit(row, m_nEditColumn);
  OnEditChanged();
  RedrawItem(row);
  CloseEdit();
}

// The edit on the focus row in the current edit column, else in the first
// writable column after from (-1: from the first column itself).
void CGrid::ReopenEdit(int from) {
  const CGridView* view = ActiveView();
  if (!view || m_nFocus < 0 || m_nFocus >= m_Items.Count) return;
  const CGridColumn* current = EditColumn();
  int column = m_nEditColumn;
  if (!current || !(current->flags & GRDCF_ENABLE_EDIT))
    if (!FindNextEditableColumn(m_nFocus, from, TRUE, &column)) return;
  StartEdit(m_nFocus, column);
}

void CGrid::OpenEditOnFocusRow() { ReopenEdit(0); }

// --- Validation.

// The owner's answer to a check. While it decides (its box may take the
// focus) a store or another check waits, so that no half-checked text is
// stored by the focus leaving.
int CGrid::AskValidate() {
  m_bStoringEdit = 1;
  const int answer = SendNotify(&m_Notify.hdr, GRDN_VALIDATE, TRUE);
  m_bStoringEdit = 0;
  return answer;
}

// A refused text stays open in its cell as typed, selected, and is not
// offered again (no second box) until it changes or Escape.
BOOL CGrid::ValidateEdit(BOOL wholeRow) {
  if (!m_bEditing) return !m_bStoringEdit;
  if (m_bEditRefused || m_bStoringEdit) return FALSE;
  if (!wholeRow) {
    PrepareEditRecord(m_Notify.item);
    m_Notify.checkScope = GRDCHECK_CELL;
    ShowEditCaret(FALSE);
    m_bEditing = 0;
    const int answer = AskValidate();
    if (answer == GRDV_ACCEPT || answer == GRDV_REJECT) {
      m_bEditing = 1;
      ShowEditCaret(TRUE);
      if (answer == GRDV_REJECT) {
        PMessageBeep(MB_ICONWARNING);
        KeepRefusedEdit();
      }
      return answer == GRDV_ACCEPT;
    }
    DestroyEditCaret();
    return answer != GRDV_REJECT_QUIET;
  }
  const CGridView* view = ActiveView();
  const int row = m_nEditRow;
  for (int i = 0; view && i < view->columns.Count && row < m_Items.Count; ++i) {
    structGridItemInfo& info = m_Notify.item;
    if (i == m_nEditColumn) {
      pstrncpy(m_szEditCopy, m_szEdit, GRID_TEXT_SIZE);
    } else {
      ReadCellText(m_Notify, row, view->columns[i], m_szEditCopy);
    }
    info = structGridItemInfo();
    info.request = GRDR_STORE;
    info.userData = m_Items[row].userData;
    info.column = view->columns[i];
    info.text = m_szEditCopy;
    info.textSize = GRID_TEXT_SIZE;
    info.ParseText();
    m_Notify.checkScope = GRDCHECK_ROW;
    const int answer = AskValidate();
    if (answer == GRDV_REJECT) {
      // The edited cell itself refused: its text stays (moving the edit
      // would store it); another cell gets the edit once the edited text
      // passed (here already when its column lies to the left).
      if (i == m_nEditColumn) KeepRefusedEdit();
      else if (i > m_nEditColumn || CheckEditCell()) StartEdit(row, i);
      RedrawItem(row);
      PMessageBeep(MB_ICONWARNING);
      return FALSE;
    }
    if (answer == GRDV_REJECT_QUIET) return FALSE;
  }
  return TRUE;
}

// --- Finding cells.

BOOL CGrid::FindEditColumnAt(int row, int x, int* column, int* readOnly) {
  const CGridView* view = ActiveView();
  for (int i = 0; view && i < view->columns.Count; ++i) {
    CGridColumn* c = view->columns[i];
    if (!(c->flags & GRDCF_ENABLE_EDIT) || x < c->x || x >= c->x + c->width) continue;
    *column = i;
    *readOnly = QueryReadOnly(row, c) != 0;
    return TRUE;
  }
  return FALSE;
}

BOOL CGrid::FindNearestEditColumn(int row, int x, int wanted, int* column) {
  const CGridView* view = ActiveView();
  if (!view) return FALSE;
  int under = -1;
  for (int i = 0; i < view->columns.Count && under < 0; ++i)
    if (x >= view->columns[i]->x && x < view->columns[i]->x + view->columns[i]->width) under = i;
  if (under < 0) return FALSE;
  int best = -1;
  for (int j = 0; j < view->columns.Count; ++j) {
    CGridColumn* c = view->columns[j];
    if (!(c->flags & GRDCF_ENABLE_EDIT) || (QueryReadOnly(row, c) != 0) != (wanted != 0)) continue;
    // On a tie the right-hand one: later columns win equal distances.
    if (best < 0 || abs(under - j) <= abs(under - best)) best = j;
  }
  if (best < 0) return FALSE;
  *column = best;
  return TRUE;
}

BOOL CGrid::FindEditColumnNear(int row, int x, int* column, int* readOnly) {
  if (FindEditColumnAt(row, x, column, readOnly)) return TRUE;
  for (int wanted = 0; wanted <= 1; ++wanted)
    if (FindNearestEditColumn(row, x, wanted, column)) {
      *readOnly = wanted;
      return TRUE;
    }
  return FALSE;
}

namespace {

BOOL FindColumn(CGrid& grid, int row, int from, BOOL forward, BOOL askOwner, int* column) {
  const CGridView* view = grid.ActiveView();
  if (!view) return FALSE;
  const int step = forward ? 1 : -1;
  int i = from < 0 ? (forward ? 0 : view->columns.Count - 1) : from + step;
  for (; i >= 0 && i < view->columns.Count; i += step) {
    CGridColumn* c = view->columns[i];
    if (!(c->flags & GRDCF_ENABLE_EDIT)) continue;
    if (askOwner && grid.QueryReadOnly(row, c)) continue;
    *column = i;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL CGrid::FindNextEditableColumn(int row, int from, BOOL forward, int* column) {
  return FindColumn(*this, row, from, forward, TRUE, column);
}

BOOL CGrid::FindNextEditColumn(int row, int from, BOOL forward, int* column) {
  return FindColumn(*this, row, from, forward, FALSE, column);
}

BOOL CGrid::FindNextEditableCell(int row, int column, BOOL forward, int* foundRow, int* foundColumn) {
  for (int r = row, from = column; r >= 0 && r < m_Items.Count; r += forward ? 1 : -1, from = -1)
    if (FindNextEditableColumn(r, from, forward, foundColumn)) {
      *foundRow = r;
      return TRUE;
    }
  return FALSE;
}

BOOL CGrid::IsOverEditText(int row, int x) {
  int column = 0, readOnly = 0;
  if (!FindEditColumnAt(row, x, &column, &readOnly) || readOnly) return FALSE;
  const CGridColumn* c = ActiveView()->columns[column];
  if (c->type == GRDT_YESNO) return FALSE;
  if (m_bHasFocus && m_bEditing && row == m_nEditRow && column == m_nEditColumn && (c->flags & GRDCF_BUTTON) &&
      x > c->buttonRect.left)
    return FALSE;
  return TRUE;
}

// --- Entry points of the pages.

BOOL CGrid::SetEditField(int row, int columnId, BOOL select) {
  if (row == -1) row = m_nEditRow;
  if (row < 0 || row >= m_Items.Count) {
    TRACE_E("Pristup na neexistujici polozku. Index = " << row);
    return 0;
  }
  if (m_nStyle & GRDS_MULTISELECT) {
    TRACE_E("Metoda SetEditField funguje pouze pro single select grid.");
    return 0;
  }
  if (!(m_nStyle & GRDS_EDITABLE)) {
    TRACE_E("Metoda SetEditField funguje pouze pro editovatelny grid.");
    return 0;
  }
  const CGridView* view = ActiveView();
  if (!m_Views.Count || !view) return 0;
  const int column = view->FindColumn(columnId);
  if (column < 0) {
    TRACE_E("Nenalezen sloupec ID = " << columnId);
    return 0;
  }
  if (!(view->columns[column]->flags & GRDCF_ENABLE_EDIT)) {
    TRACE_E("Sloupec ID = " << columnId << " nema nastaven flag GRDCF_ENABLE_EDIT.");
    return 0;
  }
  // The owner moves the edit itself: a value it refused is given up.
  CloseOrDropEdit();
  const int oldAnchor = m_nAnchor;
  if (select) {
    if (oldAnchor >= 0 && oldAnchor != row && oldAnchor < m_Items.Count) {
      m_Items[oldAnchor].flags &= ~GRDIF_SELECTED;
      RedrawItem(oldAnchor);
    }
    m_Items[row].flags |= GRDIF_SELECTED;
  }
  m_nFocus = row;
  m_nAnchor = row;
  m_nSelected = 1;
  StartEdit(row, column);
  RedrawItem(m_nFocus);
  return 1;
}

BOOL CGrid::SetEditFieldValue(structGridItemInfo* info) {
  CGridColumn* column = EditColumn();
  if (!m_bEditing || !info || !column) return 0;
  info->request = GRDR_STORE;
  info->userData = m_nEditRow < m_Items.Count ? m_Items[m_nEditRow].userData : nullptr;
  info->column = column;
  m_bEditRefused = 0;
  if (column->type == GRDT_TEXT) {
    pstrncpy(m_szEdit, info->text ? info->text : "", GRID_TEXT_SIZE);
  } else {
    structGridItemInfo shown = *info;
    shown.text = m_szEdit;
    shown.textSize = GRID_TEXT_SIZE;
    m_szEdit[0] = 0;
    shown.FormatText();
  }
  m_nCaret = m_nSelStart = lstrlenA(m_szEdit);
  RedrawItem(m_nEditRow);
  return 1;
}

void CGrid::InitEditState() {
  m_bCaretToCreate = m_bCaretExists = m_bCaretHidden = 0;
  m_nEditRowY = 0;
  m_bMouseSelecting = 0;
  m_szEditCopy[0] = 0;
  m_bEditRefused = m_bStoringEdit = 0;
  m_bSearching = m_bSearchCaretToCreate = m_bSearchCaretExists = m_nSearchColumn = 0;
  m_szSearch[0] = m_szSearchCell[0] = 0;
  m_bLeftDown = m_bCapture = m_bRightDown = m_bDoubleClick = 0;
  m_nHitIndex = -1;
  m_ptPress = POINT{0, 0};
  m_nResizeOffset = m_nResizeEdge = m_nResizeLow = m_nResizeHigh = 0;
  m_nAutoScroll = 0;
  m_bTabTimer = 0;
  m_bClipboardListener = 0;
  m_bFocusBeforePress = 0;
}
