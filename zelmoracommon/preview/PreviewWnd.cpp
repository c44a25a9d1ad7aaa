// The preview's page view (keys, wheel and help around the engine's own
// window handling), its contents tree and its transparent page-status bar.
#include "PreviewDlg.h"

#include <cstdio>
#include <cstring>

#include "CallStack.h"
#include "Folders.h"
#include "trace.h"

namespace {
const double kZoomStep = 1.4;
// Compared with the ratio from ZoomRatio: at 0.99 Ctrl and the wheel still zoom in by one step,
// from 1.0 on they do nothing.
const double kWheelZoomLimit = 1.0;
const double kZoomOutLimit = 0.01;

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
// negative. It gives the state as of the message being handled, not of this very moment.
bool KeyHeld(int vk) { return ::GetKeyState(vk) < 0; }

// "<parent of the program folder>\spolecne\Help\QIR.chm::/Nahled.html".
// No topic when the program's path names no folder.
bool PreviewHelpTopic(char* topic, int size) {
  const CString parent = ProgramParentFolder();
  if (parent.IsEmpty()) return false;
  // _snprintf answers a negative number when the text is longer than the buffer, so a cut topic
  // counts as a failure.
  return _snprintf(topic, size, "%s\\spolecne\\Help\\QIR.chm::/Nahled.html", static_cast<const char*>(parent)) > 0;
}

typedef HWND(WINAPI* HtmlHelpFn)(HWND owner, const char* path, UINT command, DWORD_PTR data);

// The help control is bound at run time, so the program starts without it. A missing control,
// entry or topic gives false, and WM_HELP then goes on to the engine.
bool OpenPreviewHelp(HWND owner) {
  char topic[MAX_PATH + 64];
  if (!PreviewHelpTopic(topic, sizeof(topic))) return false;
  HMODULE module = ::LoadLibraryA("hhctrl.ocx");
  HtmlHelpFn entry = module ? reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(module, "HtmlHelpA")))
                            : nullptr;
  return entry && entry(owner, topic, 0 /* HH_DISPLAY_TOPIC */, 0) != nullptr;
}
}  // namespace

// ---- CPreviewWnd ---------------------------------------------------------------

BOOL CPreviewWnd::CanScrollUp() const {
  // FALSE also when the window has no scroll data; the keys then turn pages instead of scrolling.
  SCROLLINFO info = {sizeof(info), SIF_ALL};
  if (!::GetScrollInfo(m_hWnd, SB_VERT, &info)) return FALSE;
  return info.nPos > info.nMin;
}

BOOL CPreviewWnd::CanScrollDown() const {
  SCROLLINFO info = {sizeof(info), SIF_ALL};
  if (!::GetScrollInfo(m_hWnd, SB_VERT, &info)) return FALSE;
  // nPos is the top of the visible part and nPage its height: with nMax 1000 and nPage 200,
  // position 300 gives 500 and can go on, position 800 gives 1000 and cannot.
  return info.nPos + (int)info.nPage < info.nMax;
}

void CPreviewWnd::Scroll(int code) { PSVScroll(m_pDialog->m_pDocument, code, 0); }

// TRUE means the key is used up: WindowProc then answers 0, and neither the engine nor MFC sees
// it.
BOOL CPreviewWnd::OnKeyDown(UINT key) {
  CPreviewDlg* d = m_pDialog;
  const BOOL ctrl = KeyHeld(VK_CONTROL);
  switch (key) {
    case VK_PRIOR:
      // A plain Page Up scrolls until the top edge is reached and only then changes the page.
      // GoToPrevious gets TRUE for the plain key and FALSE with Ctrl, which skips the scrolling.
      if (ctrl || !CanScrollUp()) d->GoToPrevious(!ctrl);
      else Scroll(SB_PAGEUP);
      return TRUE;
    case VK_NEXT:
      if (!ctrl && CanScrollDown()) Scroll(SB_PAGEDOWN);
      else d->GoToNext();
      return TRUE;
    case VK_END:
      if (ctrl) d->GoToLast();
      else PSVScroll(d->m_pDocument, SB_THUMBPOSITION, 30000);
      return TRUE;
    case VK_HOME:
      if (ctrl) d->GoToFirst();
      else PSVScroll(d->m_pDocument, SB_THUMBPOSITION, -30000);
      return TRUE;
    case VK_LEFT:
      PSHScroll(d->m_pDocument, SB_LINEUP, 0);
      return TRUE;
    case VK_RIGHT:
      PSHScroll(d->m_pDocument, SB_LINEDOWN, 0);
      return TRUE;
    case VK_UP:
      // Unlike the page keys, the arrows scroll with Ctrl held too; Ctrl only changes the argument
      // once the edge is reached.
      if (CanScrollUp()) Scroll(SB_LINEUP);
      else d->GoToPrevious(!ctrl);
      return TRUE;
    case VK_DOWN:
      if (CanScrollDown()) Scroll(SB_LINEDOWN);
      else d->GoToNext();
      return TRUE;
  }
  return FALSE;
}

BOOL CPreviewWnd::OnWheel(short delta, UINT keys, LPARAM screenPoint) {
  CPreviewDlg* d = m_pDialog;
  // One message scrolls one line whatever the size of delta: 120 and 360 do the same.
  if (!(keys & MK_CONTROL)) {
    Scroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN);
    return TRUE;
  }
  if (delta < 0) {
    d->ZoomOut();
    return TRUE;
  }
  double ratio = 0;
  // The limit holds for zooming in only; zooming out has returned above. Without a known ratio
  // nothing is zoomed.
  if (!d->ZoomRatio(&ratio) || ratio >= kWheelZoomLimit) return TRUE;
  // The coordinates are signed: a point 10 pixels left of the primary monitor arrives as 0xFFF6
  // and would read as 65526 without the casts.
  POINT p = {(short)LOWORD(screenPoint), (short)HIWORD(screenPoint)};
  ::ScreenToClient(m_hWnd, &p);
  d->ZoomIn(p);
  return TRUE;
}

// The view's own handling comes first, then the engine's while there is a document, then MFC's. A
// nonzero answer from the engine ends the message; zero passes it on.
LRESULT CPreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CPreviewDlg* d = m_pDialog;
  switch (message) {
    case WM_GETDLGCODE:
      // Without this answer the dialog would use the arrow keys to move the focus between its
      // controls.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wParam == VK_CONTROL || wParam == VK_MENU) {
        // Runs on press and on release, so the tool follows the modifier both ways. Alt ends here,
        // which keeps the default handling from activating the menu; Ctrl still goes on to the
        // engine.
        d->SetEngineTool();
        if (wParam == VK_MENU) return 0;
        break;
      }
      if (message == WM_KEYDOWN && OnKeyDown((UINT)wParam)) return 0;
      // Keys not taken by OnKeyDown go straight to MFC and bypass the engine.
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_MOUSEWHEEL:
      OnWheel((short)HIWORD(wParam), LOWORD(wParam), lParam);
      return 0;
    case WM_LBUTTONDOWN:
      // With tool 2 a click is swallowed before the engine sees it once the ratio is below
      // kZoomOutLimit or cannot be read.
      if (d->m_nEngineTool == 2) {
        double ratio = 0;
        if (!d->ZoomRatio(&ratio) || ratio < kZoomOutLimit) return 0;
      }
      SetFocus();
      break;
    case WM_HELP:
      if (OpenPreviewHelp(m_hWnd)) return TRUE;
      break;
  }
  if (d->m_pDocument) {
    LRESULT handled = PSPreviewWindowProc(d->m_pDocument, message, wParam, lParam);
    if (handled) return handled;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- CContentWnd ---------------------------------------------------------------

CContentWnd::~CContentWnd() {}

void CContentWnd::FillContent() {
  CALL_STACK_MESSAGE("CContentWnd::FillContent()");
  if (!m_pChapters) return;
  // The image list is made on the first fill only; later fills reuse it. Magenta is the mask
  // colour, so those pixels stay transparent.
  if (!m_Images.GetSafeHandle()) {
    m_Images.Create(15, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    CBitmap bitmap;
    if (bitmap.LoadBitmap(IDB_PREVIEW_CONTENTS)) m_Images.Add(&bitmap, RGB(255, 0, 255));
    SetImageList(&m_Images, TVSIL_NORMAL);
  }
  DeleteAllItems();
  const int count = m_pChapters->GetCount();
  for (int i = 0; i < count; ++i) {
    PDChapter* chapter = &(*m_pChapters)[i];
    HTREEITEM parent = TVI_ROOT;
    bool found = chapter->level == 0;
    // The parent is the nearest earlier chapter of a lower level. With levels 0, 1, 2, 1 the last
    // one passes over the 2 and the other 1 and hangs under the 0. Its treeItem is already set, as
    // the chapters are inserted in list order.
    for (int j = i - 1; j >= 0 && !found; --j) {
      PDChapter* earlier = &(*m_pChapters)[j];
      if (earlier->level < chapter->level) {
        parent = earlier->treeItem;
        found = true;
      }
    }
    const char* text = chapter->text ? chapter->text : "";
    // For example a level 1 chapter with nothing of level 0 before it: it is traced and still
    // shown, at the root.
    if (!found) TRACE_E("CContentWnd::FillContent() nenalezena nadrazena nadrazena polozka pro " << text);
    char label[1000];
    if (m_pChapters->numbered) _snprintf(label, sizeof(label) - 1, "%s %s", chapter->numberText, text);
    else _snprintf(label, sizeof(label) - 1, "%s", text);
    // _snprintf leaves out the terminator when the text fills the space it was given.
    label[sizeof(label) - 1] = 0;
    HTREEITEM item = InsertItem(label, 0, 1, parent ? parent : TVI_ROOT, TVI_LAST);
    chapter->treeItem = item;
  }
  // Done after all insertions, because an item without children cannot be expanded.
  for (int i = 0; i < count; ++i) Expand((*m_pChapters)[i].treeItem, TVE_EXPAND);
}

void CContentWnd::OnItemClick() {
  // The click point is taken from the message being handled, in screen coordinates, and converted
  // for the hit test.
  const DWORD at = ::GetMessagePos();
  POINT p = {(short)LOWORD(at), (short)HIWORD(at)};
  ScreenToClient(&p);
  HTREEITEM item = HitTest(p);
  if (!item || !m_pChapters) return;
  const int count = m_pChapters->GetCount();
  for (int i = 0; i < count; ++i) {
    PDChapter* chapter = &(*m_pChapters)[i];
    // The handle stored by FillContent is the only link from a tree item back to its chapter.
    if (chapter->treeItem != item) continue;
    QIRContentTarget target = {0, 0, 0};
    if (PSGetContentTarget(m_pChapters->document, chapter->id, &target)) {
      m_pDialog->GoToPoint(target.page, target.x, target.y);
      PSUpdateViews(m_pDialog->m_pDocument);
      m_pDialog->UpdatePageStatus();
    }
    return;
  }
}

LRESULT CContentWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      // The tree hands the focus on, so the keys keep working on the pages even after a click in
      // the contents.
      if (m_pDialog->m_wndPreview.m_hWnd) {
        m_pDialog->m_wndPreview.SetFocus();
        return 0;
      }
      break;
    // Swallowed, so that a double click does not fold or unfold the item.
    case WM_LBUTTONDBLCLK:
      return 0;
  }
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}

// ---- CTransparentDlgBar --------------------------------------------------------

BOOL CTransparentDlgBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return CDialogBar::Create(parent, templateId, style, id);
}

namespace {
// Paints the bar's parent into dc, the device context of window (the bar or
// one of its controls), as if window were not there; false when the parent
// painted nothing.
bool PaintParentBehind(HWND bar, HWND window, HDC dc) {
  HWND parent = ::GetParent(bar);
  if (!parent) return false;
  // The window's origin in the parent's coordinates. For a control at (40, 5) the shift below
  // makes the parent's point (40, 5) land on the control's (0, 0), so the background lines up.
  POINT at = {0, 0};
  ::MapWindowPoints(window, parent, &at, 1);
  // The parent may leave its own clipping, font and colours in the context.
  const int saved = ::SaveDC(dc);
  ::OffsetWindowOrgEx(dc, at.x, at.y, nullptr);
  const LRESULT painted = ::SendMessageA(parent, WM_ERASEBKGND, (WPARAM)dc, 0);
  ::RestoreDC(dc, saved);
  return painted != 0;
}
}  // namespace

LRESULT CTransparentDlgBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      if (PaintParentBehind(m_hWnd, m_hWnd, (HDC)wParam)) return 1;
      break;
    case WM_CTLCOLORSTATIC: {
      // A static draws without erasing: the parent's background goes under
      // it first, or a new text would be drawn over the old one.
      HDC dc = (HDC)wParam;
      ::SetBkMode(dc, TRANSPARENT);
      // The null brush keeps the static from covering the background just painted; the button face
      // colour serves when the parent painted nothing.
      if (PaintParentBehind(m_hWnd, (HWND)lParam, dc)) return (LRESULT)::GetStockObject(NULL_BRUSH);
      return (LRESULT)::GetSysColorBrush(COLOR_BTNFACE);
    }
    // The background shown belongs to the old place over the parent, so it has to be painted
    // again.
    case WM_MOVE:
      Invalidate();
      break;
  }
  return CDialogBar::WindowProc(message, wParam, lParam);
}
