/*
 * Runs a tab control whose tabs point to heap records, each naming the page window that belongs to
 * the tab. A change of tab passes through two notifications: OnSelchanging validates and stores
 * the page being left and may veto, then OnSelchange steps over disabled tabs, hides the old page
 * and places, refreshes and shows the new one. m_nPrevious links the two steps. The records are
 * freed while the control's window still exists, since they are reached through its items.
 */
#include "ptabctrl.h"

#include "CallStack.h"
#include "themeapi.h"

namespace {
// Looks at direct children, in the sibling order that also gives a dialog its tab order.
HWND FirstTabStopChild(HWND parent) {
  for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
    if (::GetWindowLongPtrA(w, GWL_STYLE) & WS_TABSTOP) return w;
  return nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(CPTabCtrl, CTabCtrl)
  ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelchanging)
  ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

void CPTabCtrl::PreSubclassWindow() {
  ModifyStyle(0, WS_TABSTOP | (m_bOwnerDrawn ? TCS_OWNERDRAWFIXED : 0));
  CTabCtrl::PreSubclassWindow();
}

int CPTabCtrl::AddPage(int index, const char* text, CWnd* page, int image, int flag) {
  CALL_STACK_MESSAGE("CPTabCtrl::AddPage(%d, %s, , %d, )", index, text, image);
  CPTabControlItem* item = new CPTabControlItem(text, image, flag);
  TCITEMA tab = {};
  tab.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
  tab.pszText = const_cast<char*>((const char*)item->m_strText);
  tab.cchTextMax = item->m_strText.GetLength() + 1;
  tab.iImage = image;
  // From here the tab leads to the record; DeleteAllItems frees it. If the insertion fails, no tab
  // refers to it and it is deleted on the spot.
  tab.lParam = (LPARAM)item;
  const int inserted = (int)SendMessage(TCM_INSERTITEMA, index, (LPARAM)&tab);
  if (inserted == -1) {
    delete item;
    return -1;
  }
  item->m_nIndex = inserted;
  // The page is placed and sized but stays the property of the caller; a further SetWindow call
  // with ownsPage set hands it over.
  SetWindow(inserted, page, TRUE, TRUE, FALSE);
  return inserted;
}

BOOL CPTabCtrl::SetWindow(int index, CWnd* page, BOOL position, BOOL size, BOOL ownsPage) {
  CALL_STACK_MESSAGE("CPTabCtrl::SetWindow(%d, , %d, %d, %d)", index, position, size, ownsPage);
  CPTabControlItem* item = GetRealUserData(index);
  if (!item) return TRUE;
  item->m_pPage = page;
  item->m_bPosition = position;
  item->m_bSize = size;
  item->m_bOwnsPage = ownsPage;
  // Without positioning and sizing the page is merely recorded, and its visibility is left to the
  // caller. A missing tab or page counts as success too, so FALSE means that placing failed.
  if (!page || !(position || size)) return TRUE;
  const BOOL placed = PlacePage(item);
  if (index == GetCurSel()) {
    FocusShownPage(page);
    page->ShowWindow(SW_SHOW);
  } else {
    page->ShowWindow(SW_HIDE);
  }
  return placed;
}

CPTabControlItem* CPTabCtrl::GetRealUserData(int index) {
  CALL_STACK_MESSAGE("CPTabCtrl::GetRealUserData(%d)", index);
  TCITEMA tab = {};
  tab.mask = TCIF_PARAM;
  if (!m_hWnd || !SendMessage(TCM_GETITEMA, index, (LPARAM)&tab)) return nullptr;
  CPTabControlItem* item = (CPTabControlItem*)tab.lParam;
  // Inserting a tab before others shifts their indexes, so the stored index is corrected whenever
  // the record is fetched.
  if (item) item->m_nIndex = index;
  return item;
}

CWnd* CPTabCtrl::GetWindow(int index) {
  CALL_STACK_MESSAGE("CPTabCtrl::GetWindow(%d)", index);
  CPTabControlItem* item = GetRealUserData(index);
  return item ? item->m_pPage : nullptr;
}

CWnd* CPTabCtrl::GetCurWindow() { return GetWindow(GetCurSel()); }

// Stepping past either end of the row lands on the previous tab, not on the
// other end.
int CPTabCtrl::GetNextPage(int direction) {
  CALL_STACK_MESSAGE("CPTabCtrl::GetNextPage(%d)", direction);
  const int count = GetItemCount();
  int tab = GetCurSel();
  // The number of steps is bounded by the number of tabs, so the search ends with -1 even when
  // they are all disabled. With three tabs, tab 2 current and m_nPrevious 1, a forward step gives
  // 3, which is past the end, and tab 1 is tried.
  for (int step = 0; step < count; ++step) {
    tab += direction > 0 ? 1 : -1;
    if (tab >= count || tab < 0) tab = m_nPrevious;
    CPTabControlItem* item = GetRealUserData(tab);
    if (item && !item->m_bDisabled) return tab;
  }
  return -1;
}

BOOL CPTabCtrl::PlacePage(CPTabControlItem* item) {
  POINT origin = {0, 0};
  ::ClientToScreen(::GetParent(m_hWnd), &origin);
  RECT r;
  GetWindowRect(&r);
  // Turns the control's window rectangle into its display area, still in screen coordinates; the
  // offset below makes it relative to the parent's client area.
  SendMessage(TCM_ADJUSTRECT, FALSE, (LPARAM)&r);
  ::OffsetRect(&r, -origin.x, -origin.y);
  // Moves the left edge alone, so the width computed below grows by the same amount: with a frame
  // of 3, an area from 10 to 200 becomes 7 to 200.
  r.left -= ::GetSystemMetrics(SM_CYDLGFRAME);
  UINT flags = SWP_NOACTIVATE | (item->m_bSize ? 0 : SWP_NOSIZE);
  // Over the tab control, whose body (clipped by the siblings above it)
  // would otherwise be painted over the page whenever the tab control paints.
  HWND above = ::GetWindow(m_hWnd, GW_HWNDPREV);
  // Inserting the page behind the sibling just above the tab control puts it directly over the
  // control, yet still under that sibling.
  return ::SetWindowPos(item->m_pPage->m_hWnd, above ? above : HWND_TOP, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, flags);
}

void CPTabCtrl::FocusShownPage(CWnd* page) {
  // A focus on the tab row stays there, so the arrow keys can go on switching tabs. A page without
  // a tab stop has nothing to give the focus to, so the control takes it.
  if (::GetFocus() != m_hWnd && FirstTabStopChild(page->m_hWnd)) page->SetFocus();
  else SetFocus();
}

void CPTabCtrl::OnSelchanging(NMHDR*, LRESULT* result) {
  CALL_STACK_MESSAGE("CPTabCtrl::OnSelchanging(, )");
  // Recorded before any veto, because OnSelchange no longer finds the old tab through GetCurSel.
  m_nPrevious = GetCurSel();
  *result = 0;
  CPTabControlItem* item = GetRealUserData(m_nPrevious);
  CPDialog* page = item ? dynamic_cast<CPDialog*>(item->m_pPage) : nullptr;
  // A page that is not a CPDialog has no data cycle and can be left freely.
  if (!page) return;
  if (!page->ValidateData(0)) {
    *result = 1;   // the page keeps its tab
    return;
  }
  page->TransferData(CTransfer::FromDialog);
}

void CPTabCtrl::OnSelchange(NMHDR*, LRESULT* result) {
  CALL_STACK_MESSAGE("CPTabCtrl::OnSelchange(, )");
  int tab = GetCurSel();
  const int old = m_nPrevious;
  CPTabControlItem* item = GetRealUserData(tab);
  if (item && item->m_bDisabled) {
    // The search goes on in the direction of travel. From tab 0 onto disabled tab 1 it continues
    // with tab 2; from tab 2 it continues with tab 0.
    const int found = old < tab ? GetNextPage(1) : (tab < old ? GetNextPage(-1) : -1);
    if (found == -1) {
      // Setting the selection by message sends no change notifications, so this does not re-enter
      // the handlers. The old page has not been hidden yet and simply stays.
      SetCurSel(old);
      *result = 1;
      return;
    }
    SetCurSel(found);
    tab = found;
    item = GetRealUserData(tab);
  }
  CPTabControlItem* left = GetRealUserData(old);
  // If the search came back to the old tab, its page is hidden here and shown again below.
  if (left && left->m_pPage) left->m_pPage->ShowWindow(SW_HIDE);
  if (item && item->m_pPage && (item->m_bPosition || item->m_bSize)) {
    PlacePage(item);
    FocusShownPage(item->m_pPage);
    // Refreshed while still hidden, so the old contents do not flash up.
    if (CPDialog* page = dynamic_cast<CPDialog*>(item->m_pPage)) page->UpdateContents();
    item->m_pPage->ShowWindow(SW_SHOW);
  }
  // Between changes the previous tab equals the current one, so GetNextPage then falls back to the
  // current tab at the ends of the row.
  m_nPrevious = GetCurSel();
  *result = 0;
}

void CPTabCtrl::OnSize(UINT type, int cx, int cy) {
  CALL_STACK_MESSAGE("CPTabCtrl::OnSize(0x%X, %d, %d)", type, cx, cy);
  // The control must take its new size first, because PlacePage asks it for the display area.
  // Hidden pages are placed later, when OnSelchange shows them.
  Default();
  CPTabControlItem* item = GetRealUserData(GetCurSel());
  if (item && item->m_pPage && (item->m_bPosition || item->m_bSize)) {
    PlacePage(item);
    Invalidate();
  }
}

BOOL CPTabCtrl::DeleteAllItems() {
  CALL_STACK_MESSAGE("CPTabCtrl::DeleteAllItems()");
  const int count = m_hWnd ? GetItemCount() : 0;
  for (int i = 0; i < count; ++i) {
    CPTabControlItem* item = GetRealUserData(i);
    if (!item) continue;
    // A page that is not owned but is a child of this control is handed to the control's parent,
    // or it would be destroyed together with the control.
    if (item->m_bOwnsPage) delete item->m_pPage;
    else if (item->m_pPage && ::GetParent(item->m_pPage->m_hWnd) == m_hWnd) item->m_pPage->SetParent(GetParent());
    delete item;
  }
  BOOL deleted = m_hWnd ? (BOOL)SendMessage(TCM_DELETEALLITEMS) : FALSE;
  m_nHover = -1;
  return deleted;
}

void CPTabCtrl::OnDestroy() {
  CALL_STACK_MESSAGE("CPTabCtrl::OnDestroy()");
  // Done in WM_DESTROY, while the items can still be queried; afterwards their records could not
  // be reached.
  DeleteAllItems();
  CTabCtrl::OnDestroy();
}

int CPTabCtrl::TabAt(LPARAM point) const {
  TCHITTESTINFO hit = {};
  // Sign-extended, because a mouse position left of or above the client area is negative.
  hit.pt.x = (short)LOWORD(point);
  hit.pt.y = (short)HIWORD(point);
  return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)&hit);
}

void CPTabCtrl::OnLButtonDown(UINT, CPoint point) {
  const int tab = TabAt(MAKELPARAM(point.x, point.y));
  CPTabControlItem* item = tab >= 0 ? GetRealUserData(tab) : nullptr;
  // Swallowing the click keeps the control from starting a change. The keyboard can still reach a
  // disabled tab, which OnSelchange handles.
  if (item && item->m_bDisabled) return;
  Default();
}

void CPTabCtrl::RepaintTab(int index) {
  RECT r;
  if (index < 0 || !SendMessage(TCM_GETITEMRECT, index, (LPARAM)&r)) return;
  InvalidateRect(&r);
  UpdateWindow();
}

// The tab under the mouse is drawn hot; the control's own handling goes on.
void CPTabCtrl::OnMouseMove(UINT, CPoint point) {
  const int tab = TabAt(MAKELPARAM(point.x, point.y));
  if (tab != m_nHover) {
    const int old = m_nHover;
    // DrawItem compares with m_nHover and RepaintTab paints at once. Moving from tab 0 to tab 2
    // thus paints 0 with no hot tab, then 2 as the hot one.
    m_nHover = -1;
    RepaintTab(old);
    if (tab >= 0) {
      m_nHover = tab;
      RepaintTab(tab);
    }
  }
  if (!m_bTracking) {
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&track);
  }
  Default();
}

void CPTabCtrl::OnMouseLeave() {
  const int old = m_nHover;
  m_nHover = -1;
  RepaintTab(old);
  // A leave request is used up by this message, so the next mouse move must ask again.
  m_bTracking = FALSE;
  Default();
}

void CPTabCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CALL_STACK_MESSAGE("CPTabCtrl::DrawItem()");
  if ((int)dis->itemID < 0) return;
  HDC dc = dis->hDC;
  const int saved = ::SaveDC(dc);
  const int index = (int)dis->itemID;
  const BOOL selected = index == GetCurSel();
  CPTabControlItem* item = GetRealUserData(index);
  const BOOL disabled = item && item->m_bDisabled;
  char text[100] = "";
  TCITEMA tab = {};
  tab.mask = TCIF_TEXT;
  tab.pszText = text;
  tab.cchTextMax = sizeof(text);
  SendMessage(TCM_GETITEMA, index, (LPARAM)&tab);
  // The last matching assignment wins: disabled beats selected, selected beats hot, and hot beats
  // focused. A selected tab under the mouse therefore ends with 3.
  int state = 1;
  if (dis->itemState & ODS_FOCUS) state = 5;
  if (index == m_nHover) state = 2;
  if (selected) state = 3;
  if (disabled) state = 4;
  RECT r = dis->rcItem;
  themeapi::HTHEME theme = themeapi::Active() ? themeapi::Open(m_hWnd, L"Tab") : nullptr;
  if (theme) {
    if (state != 3) {
      r.left -= 1;
      r.right += 1;
      r.bottom += 2;
    }
    themeapi::DrawBackground(theme, dc, 1, state, &r);
    if (!selected) r.top += 3;
    wchar_t wide[100] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 100);
    themeapi::DrawText(theme, dc, 1, state, wide, DT_SINGLELINE | DT_VCENTER | DT_CENTER, &r);
    themeapi::Close(theme);
  } else {
    ::SetBkMode(dc, TRANSPARENT);
    r.top += ::GetSystemMetrics(SM_CYEDGE);
    r.left += ::GetSystemMetrics(SM_CXEDGE);
    r.right -= ::GetSystemMetrics(SM_CXEDGE);
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_3DFACE));
    // The highlight is filled inside the face colour, which stays visible as one pixel at the
    // sides and three at the bottom.
    if (selected) {
      r.left += 1;
      r.right -= 1;
      r.bottom -= 3;
      ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_3DHILIGHT));
    }
    // Starts again from the item rectangle, because the fills above have narrowed r.
    r = dis->rcItem;
    r.top += ::GetSystemMetrics(SM_CYEDGE) + (selected ? 2 : 0);
    const COLORREF old = ::SetTextColor(dc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    ::DrawTextA(dc, text, -1, &r, DT_CENTER);
    ::SetTextColor(dc, old);
  }
  ::RestoreDC(dc, saved);
}

// ---- CPTabCtrlPage -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPTabCtrlPage, CPDialog)
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CPTabCtrlPage::OnInitDialog() {
  CPDialog::OnInitDialog();
  // The page shows the tab body's background instead of the dialog colour.
  if (m_bThemedBackground && themeapi::Active()) themeapi::EnableDialogTexture(m_hWnd, 6 /* ETDT_ENABLETAB */);
  return TRUE;
}

void CPTabCtrlPage::OnSetFocus(CWnd*) {
  // A focus given to the page itself, as FocusShownPage does, is passed on to its first control
  // with a tab stop.
  if (HWND first = FirstTabStopChild(m_hWnd)) ::SetFocus(first);
}
