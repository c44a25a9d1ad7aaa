/*
 * Runs the drop-down list of an edited cell from creation to closing, with the mouse capture as
 * its lifeline: OnCreate takes it, and losing it closes the list unless bScrolling or m_bClosing
 * is set. Enter, a click on an entry and the arrow keys all go through SendSel2Grid, which cuts
 * and converts the entry text and ends the edit field with it. Before an arrow key sends,
 * KeepCellValue saves the cell's text once, and Escape returns it through GiveBackCellValue.
 * Handlers can destroy the window, so they keep its handle in a local and test that before going
 * on.
 */
#include "GridCombo.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "Folders.h"
#include "Grid.h"
#include "GridNumbers.h"
#include "gdi.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"

namespace {

const int kEntrySize = 260;

}  // namespace

CGridCombo::CGridCombo(BOOL wholeEntry)
    : pGrid(nullptr), pGdi(nullptr), bScrolling(FALSE), bSending(FALSE), bGivingBack(FALSE), bNoLiveUpdate(FALSE),
      nValueKind(0),
      dwSelItemData(0), szDelimiters(), nToken(-1), dFactor(1.0), bWholeEntry(wholeEntry) {}

// The window is closed here because the base destructor would no longer reach this class's
// DestroyWindow.
CGridCombo::~CGridCombo() {
  if (m_hWnd) DestroyWindow();
}

// Create calls this, so an owner has to set the conversion fields after Create; values set earlier
// are lost.
void CGridCombo::ResetConversion() {
  bNoLiveUpdate = FALSE;
  szDelimiters[0] = 0;
  nToken = -1;
  nValueKind = 0;
  dFactor = 1.0;
}

BOOL CGridCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CGrid* grid, CPGdi* gdi) {
  // Both pointers must be in place before the base Create, as WM_CREATE arrives during that call
  // and OnCreate refuses a null one.
  pGrid = grid;
  pGdi = gdi;
  m_bKept = FALSE;
  ResetConversion();
  return CListBox::Create(style, rect, parent, id);
}

BOOL CGridCombo::PreCreateWindow(CREATESTRUCTA& cs) {
  cs.style |= LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT | WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL;
  cs.dwExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  return CListBox::PreCreateWindow(cs);
}

BOOL CGridCombo::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Set before ReleaseCapture, which sends WM_CAPTURECHANGED at once; without the flag its handler
  // would enter DestroyWindow again.
  m_bClosing = TRUE;
  m_bKept = FALSE;
  ::ReleaseCapture();
  // Posted rather than sent, so the grid handles the button release after the running handler has
  // returned.
  if (pGrid && pGrid->m_hWnd) ::PostMessageA(pGrid->m_hWnd, WM_LBUTTONUP, 0, 0);
  const BOOL result = CListBox::DestroyWindow();
  m_bClosing = FALSE;
  return result;
}

void CGridCombo::SendSel2Grid() {
  const int selection = GetCurSel();
  if (selection < 0 || !pGrid) return;
  char text[kEntrySize] = "";
  // An entry longer than the buffer is cut to 259 characters.
  const int length = GetTextLen(selection);
  if (length < 0) return;
  std::vector<char> whole((size_t)length + 1, 0);
  GetText(selection, whole.data());
  pstrncpy(text, whole.data(), kEntrySize);
  // Without bWholeEntry only the first word counts, or the first character of an entry without a
  // blank: "A rest" and "Abc" both give "A".
  if (!bWholeEntry) {
    char* blank = strchr(text, ' ');
    if (blank) *blank = 0;
    else if (text[0]) text[1] = 0;
  }
  structGridItemInfo info;
  info.noValue = 0;
  // The field is taken from the text already cut above, so delimiters after the first blank count
  // only with bWholeEntry.
  if (nToken > 0 && szDelimiters[0]) {
    char field[kEntrySize] = "";
    if (!GetToken(nToken, text, szDelimiters, field, kEntrySize)) field[0] = 0;
    pstrncpy(text, field, kEntrySize);
  }
  // The list's entries are the program's own, a number with its unit or
  // name after it ("42 ks"): the number at the start of the entry counts.
  // One without a number (or a whole one, for an int) hands over no value.
  double value = 0;
  const bool number = ReadNumber(text, &value) == NUMBER_READ;
  if (nValueKind == 1) {
    // The range is tested before the cast, since casting a double outside int is undefined. 42.5
    // fails the last test and hands over no value.
    if (number && value >= INT_MIN && value <= INT_MAX && value == (int)value) info.intValue = (int)value;
    else info.noValue = 1;
  } else if (nValueKind == 2) {
    // An entry of 2.5 with dFactor 1000 hands over 2500.
    if (number && GridProductIsNormal(value, dFactor)) info.realValue = value * dFactor;
    else info.noValue = 1;
  } else {
    // The grid gets a pointer to a local buffer, valid only until this method returns.
    info.text = text;
    info.textSize = kEntrySize;
  }
  // bSending and the item data hold only during the three grid calls; an owner that wants the
  // chosen item's data has to read it while it stores the cell.
  bSending = TRUE;
  dwSelItemData = GetItemData(selection);
  pGrid->SetEditFieldValue(&info);
  pGrid->SetEditModified();
  pGrid->EndEditField();
  bSending = FALSE;
  dwSelItemData = 0;
}

void CGridCombo::KeepCellValue() {
  // Only the first arrow key saves the text; later ones would save an entry the list itself has
  // sent.
  if (m_bKept || !pGrid || !pGrid->m_bEditing) return;
  CGridColumn* column = pGrid->EditColumn();
  const int row = pGrid->m_nEditRow;
  if (!column || row < 0 || row >= pGrid->GetItemCount()) return;
  structGridNotify record = {};
  pGrid->ReadCellText(record, row, column, m_szKept);
  m_bKept = TRUE;
}

// Stored as any edit, so the grid and an owner without more to put back see
// the old value typed again.
void CGridCombo::GiveBackCellValue() {
  if (!m_bKept || !pGrid || !pGrid->m_bEditing) return;
  m_bKept = FALSE;
  structGridItemInfo info;
  info.column = pGrid->EditColumn();
  info.text = m_szKept;
  info.textSize = GRID_TEXT_SIZE;
  info.noValue = 0;
  info.ParseText();
  bGivingBack = TRUE;
  pGrid->SetEditFieldValue(&info);
  pGrid->SetEditModified();
  pGrid->EndEditField();
  bGivingBack = FALSE;
}

int CGridCombo::GetIdealWidth() {
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, (HFONT)SendMessage(WM_GETFONT));
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetText(i, text);
    const int width = LOWORD(::GetTabbedTextExtentA(dc, text, text.GetLength(), 0, nullptr));
    if (width > widest) widest = width;
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return widest + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
}

void CGridCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  if (pGdi) FlexWriteDrawItem(item, &pGdi->m_FlexWriteAttr);
}

void CGridCombo::MeasureItem(LPMEASUREITEMSTRUCT item) {
  // The division comes first: a base height of 16 gives 2 * 10 + 2 = 22 pixels.
  item->itemHeight = (HIWORD(::GetDialogBaseUnits()) / 8) * 10 + 2;
}

int CGridCombo::OnCreate(LPARAM lParam, WPARAM wParam) {
  if (!pGrid) {
    TRACE_E("V Create je teba nastavit ukazatel na Grid");
    return -1;
  }
  if (!pGdi) {
    TRACE_E("V Create je teba nastavit ukazatel na GDI");
    return -1;
  }
  const int result = (int)CListBox::WindowProc(WM_CREATE, wParam, lParam);
  // Capture is taken only once the list box exists; -1 makes the creation fail.
  if (result != -1) ::SetCapture(m_hWnd);
  return result;
}

void CGridCombo::OnKeyDown(WPARAM key) {
  switch (key) {
    case VK_RETURN:
      SendSel2Grid();
      DestroyWindow();
      break;
    case VK_ESCAPE:
      GiveBackCellValue();
      DestroyWindow();
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      if (bNoLiveUpdate) break;
      KeepCellValue();
      SendSel2Grid();
      break;
  }
}

void CGridCombo::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  // The casts to short keep the sign: with the capture held, clicks left of or above the list
  // arrive with negative coordinates.
  POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  // Captured clicks all arrive as client messages, so the hit test tells whether this one fell on
  // the entries, the scroll bar or elsewhere.
  const LRESULT hit = SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  if (hit == HTCLIENT) {
    HWND self = m_hWnd;
    SendSel2Grid();
    DestroyWindow();
    if (::IsWindow(self)) CListBox::WindowProc(WM_LBUTTONDOWN, keys, lParam);
  } else if (hit == HTVSCROLL) {
    // Keeps the list open while the capture is given up for the scroll bar; WM_CAPTURECHANGED
    // would otherwise close it.
    bScrolling = TRUE;
    ::ReleaseCapture();
    // The scroll bar tracks the mouse until the button is released.
    DefWindowProc(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
    ::SetCapture(m_hWnd);
    bScrolling = FALSE;
  } else {
    // A click elsewhere closes the list and is then posted to the grid in the grid's own
    // coordinates, so the same click also acts there.
    HWND grid = pGrid ? pGrid->m_hWnd : nullptr;
    DestroyWindow();
    if (grid && ::IsWindow(grid)) {
      POINT client = screen;
      ::ScreenToClient(grid, &client);
      ::PostMessageA(grid, WM_LBUTTONDOWN, keys, MAKELPARAM(client.x, client.y));
      ::PostMessageA(grid, WM_LBUTTONUP, keys & ~MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
  }
}

void CGridCombo::OnMouseMove(LPARAM lParam) {
  POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  RECT client;
  GetClientRect(&client);
  if (!::PtInRect(&client, point)) return;
  const LRESULT item = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  // A nonzero high word means that no entry lies at the point.
  if (!HIWORD(item) && (int)LOWORD(item) != GetCurSel()) SetCurSel(LOWORD(item));
}

void CGridCombo::OnMouseWheel(WPARAM wParam) {
  int lines = GetMouseScrollLines();
  // WHEEL_PAGESCROLL is -1 as an int, so it must be caught before the lower limit, which would
  // turn it into one line.
  if ((UINT)lines == WHEEL_PAGESCROLL || lines > 4) lines = 4;
  if (lines < 1) lines = 1;
  const int request = (short)HIWORD(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (int i = 0; i < lines; ++i) SendMessage(WM_VSCROLL, request, 0);
}

LRESULT CGridCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(lParam, wParam);
    case WM_KEYDOWN: {
      HWND self = m_hWnd;
      // The list box handles the key first, so OnKeyDown sends the entry the arrow has just
      // reached.
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      if (::IsWindow(self)) OnKeyDown(wParam);
      return result;
    }
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(lParam);
      break;
    case WM_MOUSEWHEEL:
      OnMouseWheel(wParam);
      return TRUE;
    case LB_RESETCONTENT:
      m_bKept = FALSE;  // filled anew: the list of another cell
      break;
    case WM_CAPTURECHANGED:
      if (!bScrolling && !m_bClosing) DestroyWindow();
      return 0;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
