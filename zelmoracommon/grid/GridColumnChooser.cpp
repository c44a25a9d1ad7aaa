// The column chooser: a modeless list of the grid's registered columns from
// which the user drags copies into the header of the active sheet. One exists
// per process; its grid destroys it.
#include "GridDialogs.h"

#include "GridResource.h"
#include "trace.h"

// Runs the process-wide column chooser and the dragging of its rows into a grid.
// ToggleColumnChooser creates it, hands it to another grid or closes it. The subclassed list box
// passes mouse messages to the dialog, which goes through BeginDrag, DragTo and EndDrag; a valid
// drop ends in InsertColumnCopy on the grid. The dialog's column array only points to the grid's
// registered columns, and its row numbers are the list's row numbers.
CGridSelectColumnDialog* CGrid::s_pColumnChooser = nullptr;
// Static, so that the position outlives the dialog and the next chooser opens where the last one
// was.
WINDOWPLACEMENT CGridSelectColumnDialog::s_Placement = {};
BOOL CGridSelectColumnDialog::s_bPlacement = FALSE;

namespace {

// The parent of the chooser: the dialog parent, else the main window.
CWnd* ChooserParent() {
  if (CWnd* parent = GetGridDialogParent()) return parent;
  if (CWnd* main = AfxGetMainWnd()) return main;
  TRACE_E("Je potreba zavolat SetGridDialogParent");
  AfxMessageBox("Je potreba zavolat SetGridDialogParent");
  return nullptr;
}

}  // namespace

// --- The grid's side.

void CGrid::ToggleColumnChooser() {
  // Sent on each toggle, whether the chooser then opens, changes grid or closes.
  NotifyHeader(GRDN_SELECTCOLUMNS, FALSE);
  if (s_pColumnChooser) {
    if (s_pColumnChooser->m_pGrid == this) CloseColumnChooser();
    else s_pColumnChooser->SetGrid(this);
    return;
  }
  s_pColumnChooser = new CGridSelectColumnDialog(this);
  if (!s_pColumnChooser->CreateChooser()) {
    delete s_pColumnChooser;
    s_pColumnChooser = nullptr;
  }
}

void CGrid::CloseColumnChooser() {
  // A grid can't close a chooser that now serves another grid.
  if (!s_pColumnChooser || s_pColumnChooser->m_pGrid != this) return;
  CGridSelectColumnDialog* chooser = s_pColumnChooser;
  // Cleared before the window goes, so that code run by its closing messages finds no open
  // chooser. The object is deleted last, as those messages still reach it.
  s_pColumnChooser = nullptr;
  chooser->DestroyWindow();
  delete chooser;
}

BOOL CGrid::IsColumnChooserOpen() const { return s_pColumnChooser && s_pColumnChooser->m_pGrid == this; }

// --- CGridSelectColumnLB.

LRESULT CGridSelectColumnLB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: with the mouse captured, a point left of or above the list
  // is negative, and 0xFFFB must read as -5.
  POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The list selects the pressed row first; a press on the selected row drags it.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (m_pDialog) m_pDialog->BeginDrag(point);
      return result;
    }
    case WM_MOUSEMOVE:
      if (m_pDialog && m_pDialog->m_bDragging) {
        // The list doesn't see these moves, so its selection stays on the dragged row.
        m_pDialog->DragTo(point);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      // The list's own release ends its tracking of the press.
      if (m_pDialog && m_pDialog->m_bDragging) m_pDialog->EndDrag(point, TRUE);
      break;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // For WM_CAPTURECHANGED, lParam is the window that gains the capture. The list taking it
      // itself, as in BeginDrag, must not end the drag.
      if (m_pDialog && m_pDialog->m_bDragging && (HWND)lParam != m_hWnd) m_pDialog->EndDrag(point, FALSE);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// --- CGridSelectColumnDialog.

CGridSelectColumnDialog::CGridSelectColumnDialog(CGrid* grid)
    : CDialog(IDD_GRID_SELECT_COLUMNS, nullptr), m_pGrid(grid), m_Columns(10, 10, 0), m_nWidest(0),
      m_bDragging(FALSE), m_pDragColumn(nullptr), m_ptPress(), m_ptOffset(), m_pDragWindow(nullptr) {}

CGridSelectColumnDialog::~CGridSelectColumnDialog() {
  if (m_pDragWindow) {
    m_pDragWindow->DestroyWindow();
    delete m_pDragWindow;
  }
  if (m_List.m_hWnd) m_List.UnsubclassWindow();
}

BOOL CGridSelectColumnDialog::CreateChooser() {
  CWnd* parent = ChooserParent();
  if (!Create(IDD_GRID_SELECT_COLUMNS, parent)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CGridSelectColumnDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Restored before the list is subclassed: the size and move messages this causes then find no
  // list handle, and KeepPlacement ignores them. SetGrid needs the handle, so it comes after.
  if (s_bPlacement) SetWindowPlacement(&s_Placement);
  m_List.SubclassDlgItem(IDC_GRID_COLUMN_LIST, this);
  m_List.m_pDialog = this;
  SetGrid(m_pGrid);
  LayoutList();
  return TRUE;
}

void CGridSelectColumnDialog::SetGrid(CGrid* grid) {
  m_pGrid = grid;
  if (m_List.m_hWnd) m_List.SendMessage(LB_SETITEMHEIGHT, 0, grid->m_nHeaderHeightNoUnits);
  FillList();
}

void CGridSelectColumnDialog::FillList() {
  m_Columns.DetachAll();
  m_nWidest = 0;
  for (int i = 0; i < m_pGrid->m_Columns.Count; ++i) {
    CGridColumn* column = m_pGrid->m_Columns[i];
    // Hidden columns are skipped, so list rows differ from the grid's indices: if the second of
    // three columns is hidden, row 1 is the grid's column 2.
    if (column->flags & GRDCF_HIDDEN) continue;
    m_Columns.Add(column);
    // A column with only an image has no header text to measure, so its own width counts.
    const int width = (column->flags2 & GRDCF2_IMAGE) && !(column->flags2 & GRDCF2_TEXT)
                          ? column->width
                          : m_pGrid->TextWidth(m_pGrid->m_hRowFont, column->header ? column->header : "");
    if (width > m_nWidest) m_nWidest = width;
  }
  if (!m_List.m_hWnd) return;
  // LB_SETCOUNT works only on a list box without stored data; DrawRow takes each row from
  // m_Columns.
  m_List.SendMessage(LB_SETCOUNT, m_Columns.Count, 0);
  if (m_Columns.Count) m_List.SendMessage(LB_SETCURSEL, 0, 0);
  m_List.Invalidate();
}

void CGridSelectColumnDialog::LayoutList() {
  if (!m_List.m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  // A client area of 200 by 300 gives a list of 196 by 294 at (2, 4), which leaves 2 pixels at the
  // right and at the bottom.
  m_List.MoveWindow(2, 4, client.right - 4, client.bottom - 6);
}

void CGridSelectColumnDialog::DrawRow(const DRAWITEMSTRUCT* item) {
  // Windows sends an itemID of -1 for an empty list box that has the focus.
  if ((int)item->itemID < 0 || (int)item->itemID >= m_Columns.Count) return;
  const RECT& r = item->rcItem;
  m_pGrid->PaintColumnItem(item->hDC, m_Columns[item->itemID], r.left, r.top, r.right - r.left, r.bottom - r.top,
                           (item->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0, m_nWidest);
}

void CGridSelectColumnDialog::OnCancel() {
  // The base handler isn't called, as EndDialog would only hide a modeless dialog. The message is
  // posted, so the grid gets it after this handler has returned.
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->PostMessage(WM_USER + 1);
}

BEGIN_MESSAGE_MAP(CGridSelectColumnDialog, CDialog)
  ON_MESSAGE(WM_DRAWITEM, OnDrawListRow)
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_MOVE()
END_MESSAGE_MAP()

LRESULT CGridSelectColumnDialog::OnDrawListRow(WPARAM wParam, LPARAM lParam) {
  if (wParam == IDC_GRID_COLUMN_LIST) {
    DrawRow(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  CDialog::OnDrawItem((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  return 0;
}

void CGridSelectColumnDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  LayoutList();
  KeepPlacement();
}

void CGridSelectColumnDialog::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  KeepPlacement();
}

// Not while the window is being made: that would overwrite the placement to restore.
void CGridSelectColumnDialog::KeepPlacement() {
  // If the placement can't be read, the flag drops to FALSE and the next chooser opens at its
  // default place.
  if (m_List.m_hWnd) s_bPlacement = GetWindowPlacement(&s_Placement);
}

// --- Dragging a column into the grid's header.

void CGridSelectColumnDialog::BeginDrag(POINT point) {
  const int selected = (int)m_List.SendMessage(LB_GETCURSEL);
  RECT row;
  // The list has already handled the press, so the selection is the pressed row. The rectangle
  // test rejects a press on the empty area below the last row, which leaves an older selection.
  if (selected < 0 || selected >= m_Columns.Count ||
      m_List.SendMessage(LB_GETITEMRECT, selected, (LPARAM)&row) == LB_ERR || !::PtInRect(&row, point))
    return;
  m_bDragging = TRUE;
  m_pDragColumn = m_Columns[selected];
  m_ptPress = point;
  // Keeps the drag window under the pointer as it was grabbed: a press at y 47 in a row that
  // starts at 40 gives 7, which DragTo subtracts.
  m_ptOffset = {point.x - row.left, point.y - row.top};
  m_List.SetCapture();
}

// The drop position in the grid under a list point; FALSE when none.
BOOL CGridSelectColumnDialog::DropPosition(POINT point, int* position) {
  if (!m_pGrid || !m_pGrid->m_hWnd) return FALSE;
  const CGridView* view = m_pGrid->ActiveView();
  if (!view || (view->flags & GRDVF_LOCKED)) return FALSE;  // a locked sheet takes no columns
  m_List.ClientToScreen(&point);
  m_pGrid->ScreenToClient(&point);
  return m_pGrid->GetDropPosition(point.x, point.y, position);
}

void CGridSelectColumnDialog::DragTo(POINT point) {
  // The distance counts only until the drag window exists; moving back near the press doesn't stop
  // the drag.
  if (!m_pDragWindow && !CGrid::IsDragDistance(m_ptPress.x, m_ptPress.y, point.x, point.y)) return;
  POINT screen = {point.x - m_ptOffset.x, point.y - m_ptOffset.y};
  m_List.ClientToScreen(&screen);
  if (!m_pDragWindow) {
    RECT list;
    m_List.GetClientRect(&list);
    m_pDragWindow = new CGridDragWindow(m_pGrid, m_pDragColumn, this);
    if (!m_pDragWindow->CreateAt(nullptr, screen.x, screen.y, list.right, m_pGrid->m_nHeaderHeightNoUnits)) {
      delete m_pDragWindow;
      m_pDragWindow = nullptr;
    }
  } else {
    m_pDragWindow->MoveTo(screen.x, screen.y);
  }
  int position;
  const BOOL over = DropPosition(point, &position);
  // The mark and cursor use the same DropPosition test as EndDrag, so they show beforehand whether
  // a release would insert.
  m_pGrid->SetDropMark(over, position);
  ::SetCursor(::LoadCursorA(nullptr, over ? IDC_ARROW : IDC_NO));
}

void CGridSelectColumnDialog::EndDrag(POINT point, BOOL drop) {
  // Worked out before the drag window is deleted, since its existence proves that the drag had
  // begun. A mere click inserts nothing.
  const BOOL moved = m_pDragWindow != nullptr || CGrid::IsDragDistance(m_ptPress.x, m_ptPress.y, point.x, point.y);
  // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise enter EndDrag again.
  m_bDragging = FALSE;
  if (m_pDragWindow) {
    m_pDragWindow->DestroyWindow();
    delete m_pDragWindow;
    m_pDragWindow = nullptr;
  }
  if (::GetCapture() == m_List.m_hWnd) ::ReleaseCapture();
  int position;
  if (drop && moved && m_pDragColumn && DropPosition(point, &position))
    m_pGrid->InsertColumnCopy(position + 1, m_pDragColumn->id);
  if (m_pGrid) m_pGrid->SetDropMark(FALSE, -1);
  m_pDragColumn = nullptr;
}
