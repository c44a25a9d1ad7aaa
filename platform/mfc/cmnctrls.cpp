// Common controls: image lists, tab control, tooltips, progress bar, tree.
#include "afxcmn.h"

// ---- CImageList ------------------------------------------------------------

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  const char* name = MAKEINTRESOURCEA(bitmapId);
  HINSTANCE instance = AfxFindResourceHandle(name, (const char*)RT_BITMAP);
  return Attach(ImageList_LoadImageA(instance, name, cx, grow, mask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Attach(HIMAGELIST list) {
  if (!list) return FALSE;
  DeleteImageList();
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  return ImageList_Destroy(Detach());
}

// ---- CTabCtrl --------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TABCONTROLA, nullptr, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, const char* text) {
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(text);
  return InsertItem(index, &item);
}

CImageList* CTabCtrl::SetImageList(CImageList* list) {
  SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)list->GetSafeHandle());
  return list;
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem((LPDRAWITEMSTRUCT)lParam);
  if (result) *result = TRUE;
  return TRUE;
}

// ---- CToolTipCtrl ----------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  BOOL ok = CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | style,
                           (int)CW_USEDEFAULT, (int)CW_USEDEFAULT, (int)CW_USEDEFAULT, (int)CW_USEDEFAULT,
                           parent->GetSafeHwnd(), nullptr);
  if (ok) SendMessage(TTM_SETMAXTIPWIDTH, 0, SHRT_MAX);
  return ok;
}

void CToolTipCtrl::FillToolInfo(TOOLINFOA& info, CWnd* wnd, UINT_PTR toolId) const {
  info = {};
  info.cbSize = sizeof(info);
  info.hwnd = wnd->GetSafeHwnd();
  info.uId = toolId;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT* r, UINT_PTR toolId) {
  TOOLINFOA info;
  FillToolInfo(info, wnd, toolId);
  info.uFlags = r ? 0 : TTF_IDISHWND | TTF_SUBCLASS;
  if (!r) info.uId = (UINT_PTR)wnd->GetSafeHwnd();
  else info.rect = *r;
  info.lpszText = const_cast<char*>(text ? text : LPSTR_TEXTCALLBACKA);
  return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&info);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
  TOOLINFOA info;
  FillToolInfo(info, wnd, toolId);
  SendMessage(TTM_DELTOOLA, 0, (LPARAM)&info);
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR toolId, const RECT* r) {
  TOOLINFOA info;
  FillToolInfo(info, wnd, toolId);
  info.rect = *r;
  SendMessage(TTM_NEWTOOLRECTA, 0, (LPARAM)&info);
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* wnd, UINT_PTR toolId) {
  TOOLINFOA info;
  FillToolInfo(info, wnd, toolId);
  info.lpszText = const_cast<char*>(text);
  SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&info);
}

// ---- CProgressCtrl ---------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(PROGRESS_CLASSA, nullptr, style, rect, parent, id);
}

// ---- CTreeCtrl -------------------------------------------------------------

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TREEVIEWA, nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>(text);
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  return InsertItem(&insert);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMA tv = {};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  SendMessage(TVM_GETITEMA, 0, (LPARAM)&tv);
  return (DWORD_PTR)tv.lParam;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEMA tv = {};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  tv.lParam = (LPARAM)data;
  return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&tv);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  char buffer[1024] = "";
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = buffer;
  tv.cchTextMax = sizeof(buffer);
  SendMessage(TVM_GETITEMA, 0, (LPARAM)&tv);
  return buffer;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const char* text) {
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = const_cast<char*>(text);
  return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&tv);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TVHITTESTINFO info = {};
  info.pt = point;
  HTREEITEM item = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&info);
  if (flags) *flags = info.flags;
  return item;
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
  SendMessage(TVM_SETIMAGELIST, kind, (LPARAM)list->GetSafeHandle());
  return list;
}
