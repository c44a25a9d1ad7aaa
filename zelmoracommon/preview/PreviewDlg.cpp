// The preview dialog: creation, bars and menu, layout with the splitter,
// tools, zoom, page navigation and the page status.
#include "PreviewDlg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "AppIdentity.h"
#include "CallStack.h"
#include "PreviewOutput.h"
#include "strutil.h"
#include "trace.h"

namespace {
const int kDefaultTreeWidth = 150;
const int kMinPaneWidth = 80;
const int kSplitterWidth = 4;
const UINT kContentId = 1;  // the contents tree's control id
// A client height of 850 still starts with the page fitted to width; 851 starts with the whole
// page.
const int kWholePageAbove = 850;   // client heights above this start with the whole page
// Zooming in multiplies by the step and zooming out divides by it, so 1.0 goes to 1.4 and back to
// 1.0.
const double kZoomStep = 1.4;
const double kZoomOutLimit = 0.01;
// GoToPage passes these two as thumb positions for the top and the bottom of the page it shows.
const int kScrollTop = -30000;
const int kScrollBottom = 30000;
const char* const kPreviewClass = "ZelmoraPreviewWnd";

// The in-memory template of the dialog: a child without controls, font 8.
struct PreviewTemplate {
  alignas(4) BYTE bytes[1024];
  PreviewTemplate() {
    // The zero fill also sets the control count to 0 and leaves an empty string after the font
    // size, which the dialog manager reads as the face name.
    ZeroMemory(bytes, sizeof(bytes));
    DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(bytes);
    // DS_SETFONT makes the dialog manager read a point size and a face name after the title, so
    // the words written below must match this flag.
    t->style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_SETFONT | DS_3DLOOK;
    t->cx = 100;
    t->cy = 60;
    WORD* p = reinterpret_cast<WORD*>(t + 1);
    *p++ = 0;   // no menu
    *p++ = 0;   // default class
    *p++ = 0;   // no title
    *p++ = 8;   // font size; the face name stays empty
  }
};

// Has to run before the page view is created with this class name. DefWindowProcA is enough here,
// since MFC hooks the window on creation and routes its messages to CPreviewWnd::WindowProc.
void RegisterPreviewClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = AfxGetInstanceHandle();
  // A class brush given as a system colour needs the + 1: COLOR_SCROLLBAR is 0, and a plain 0
  // would mean no background brush at all.
  wc.hbrBackground = (HBRUSH)(COLOR_SCROLLBAR + 1);   // system colour 0
  wc.lpszClassName = kPreviewClass;
  // A class that already exists counts as success; after any other failure the flag stays false
  // and the next call tries again.
  registered = ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The high bit of the SHORT marks a key that is down, which makes the value negative; the low
// toggle bit does not count.
bool KeyHeld(int vk) { return ::GetKeyState(vk) < 0; }

// Through the MDI client when the frame has one: a maximised window (the job
// window after the preview closes) keeps its buttons on whichever menu shows,
// and its system menu is never destroyed with the preview's menu.
void PutFrameMenu(CWnd* frame, HMENU menu) {
  // A frame that is not an MDI frame has no client window to tell, so it takes the plain SetMenu
  // path and needs its menu bar redrawn.
  if (CMDIFrameWnd* mdiFrame = dynamic_cast<CMDIFrameWnd*>(frame)) {
    mdiFrame->MDISetMenu(menu, nullptr);
    return;
  }
  ::SetMenu(frame->m_hWnd, menu);
  ::DrawMenuBar(frame->m_hWnd);
}
}  // namespace

// ---- CPreviewDlg: construction and creation --------------------------------

BEGIN_MESSAGE_MAP(CPreviewDlg, CMDIDialog)
  ON_COMMAND(ID_PREVIEW_PAN, OnPan)
  ON_COMMAND(ID_PREVIEW_ZOOM_TOOL, OnZoomTool)
  ON_COMMAND(ID_PREVIEW_SELECT, OnSelectTool)
  ON_COMMAND(ID_PREVIEW_SNAPSHOT, OnSnapshot)
  ON_COMMAND(ID_PREVIEW_ZOOM_IN, OnZoomIn)
  ON_COMMAND(ID_PREVIEW_ZOOM_OUT, OnZoomOut)
  ON_COMMAND(ID_PREVIEW_WHOLE_PAGE, OnWholePage)
  ON_COMMAND(ID_PREVIEW_PAGE_WIDTH, OnPageWidth)
  ON_COMMAND(ID_PREVIEW_FIRST, OnFirst)
  ON_COMMAND(ID_PREVIEW_PREVIOUS, OnPrevious)
  ON_COMMAND(ID_PREVIEW_NEXT, OnNext)
  ON_COMMAND(ID_PREVIEW_LAST, OnLast)
  ON_COMMAND(ID_PREVIEW_COPY, OnCopy)
  ON_COMMAND(ID_PREVIEW_COPY_ALL, OnCopyAll)
  ON_COMMAND(ID_PREVIEW_CLEAR_SELECTION, OnClearSelection)
  ON_COMMAND(ID_PREVIEW_SAVE_AS, OnSaveAs)
  ON_COMMAND(ID_PREVIEW_MAIL, OnMail)
  ON_COMMAND(ID_PREVIEW_WORD, OnWord)
  ON_COMMAND(ID_PREVIEW_CLOSE, OnClose)
  ON_COMMAND(ID_PREVIEW_UNUSED, OnNotImplemented)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_PAN, OnUpdatePan)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_ZOOM_TOOL, OnUpdateZoomTool)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_SELECT, OnUpdateSelectTool)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_SNAPSHOT, OnUpdateSnapshot)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_FIRST, OnUpdateBackward)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_PREVIOUS, OnUpdateBackward)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_NEXT, OnUpdateForward)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_LAST, OnUpdateForward)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_COPY, OnUpdateSelection)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_CLEAR_SELECTION, OnUpdateSelection)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_ZOOM_IN, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_ZOOM_OUT, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_WHOLE_PAGE, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_PAGE_WIDTH, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_COPY_ALL, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_SAVE_AS, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_MAIL, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_CLOSE, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_UNUSED, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_WORD, OnUpdateWord)
  ON_MESSAGE(WM_PREVIEW_QUERY, OnPreviewQuery)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuMessage)
  ON_NOTIFY(NM_CLICK, kContentId, OnContentClick)
END_MESSAGE_MAP()

CPreviewDlg::CPreviewDlg(CReBar* rebar, const char* saveFolder, PDChapterList* chapters, int* widthPointer,
                         int pageSetupAllowed, int replaceMenu)
    : CMDIDialog(0, TRUE, 0, FALSE, nullptr), m_pDocument(nullptr), m_wndPreview(this), m_wndContent(this, chapters),
      m_wndDlgBar(this), m_pReBar(rebar), m_pszSaveFolder(saveFolder), m_pChapters(chapters),
      m_nTreeWidth(widthPointer ? *widthPointer : kDefaultTreeWidth), m_pTreeWidth(widthPointer),
      m_bPageSetupAllowed(pageSetupAllowed), m_bReplaceMenu(replaceMenu), m_hSavedMenu(nullptr), m_hMenu(nullptr),
      m_nTool(TOOL_PAN), m_nEngineTool(-1), m_nFitMode(FIT_FREE), m_bFirstSizing(1), m_nPageCount(0),
      m_nCurrentPage(0), m_nGrabOffset(0), m_bSplitting(FALSE) {
  // The members from here on belong to the base class and must be set before Create makes the
  // windows.
  m_dwHolderStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION;
  m_nShowCommand = SW_SHOWMAXIMIZED;
  m_bUseAccelerators = TRUE;
  m_wAcceleratorID = IDR_PREVIEW_ACCEL;
  m_bSetIcon = FALSE;
}

// Hands the last splitter position back to the caller, so the int behind widthPointer must outlive
// the dialog.
CPreviewDlg::~CPreviewDlg() {
  if (m_pTreeWidth) *m_pTreeWidth = m_nTreeWidth;
}

// SetDocument must come first: creation runs OnInitDialog, which passes m_pDocument to the engine,
// and the constructor leaves it null.
BOOL CPreviewDlg::Create(CWnd* parent) {
  CALL_STACK_MESSAGE("CPreviewDlg::Create()");
  // Static because the template is the same for each preview and is built once, on the first call.
  static const PreviewTemplate dialogTemplate;
  if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.bytes), parent)) return FALSE;
  ::SetWindowContextHelpId(m_hWnd, IDH_PREVIEW);
  // A dialog window without its holder is also reported as a failure.
  return m_hWnd != nullptr && m_pHolder != nullptr;
}

// Builds the preview in a fixed order: bars and window class, the base class's part, the optional
// contents tree, the page view, the engine's attachment to it, and last the layout and page
// status, which need all of these.
BOOL CPreviewDlg::OnInitDialog() {
  CALL_STACK_MESSAGE("CPreviewDlg::OnInitDialog()");
  CreateBars();
  RegisterPreviewClass();
  if (!CMDIDialog::OnInitDialog()) return FALSE;
  // Without chapters the tree window is never created; its null m_hWnd then tells Layout and
  // WindowProc that there is no splitter.
  if (m_pChapters) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | TVS_FULLROWSELECT |
                        TVS_SHOWSELALWAYS | TVS_LINESATROOT | TVS_TRACKSELECT;
    // Created with an empty rectangle, because Layout gives both panes their places.
    if (m_wndContent.CreateEx(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", style, CRect(0, 0, 0, 0), this, kContentId)) {
      // The first value is the mask and the second the new bits, so the tree's other extended
      // styles stay as they are.
      m_wndContent.SendMessage(TVM_SETEXTENDEDSTYLE, TVS_EX_DOUBLEBUFFER | TVS_EX_FADEINOUTEXPANDOS,
                               TVS_EX_DOUBLEBUFFER | TVS_EX_FADEINOUTEXPANDOS);
      m_wndContent.FillContent();
    }
  }
  // Created without WS_VISIBLE: Layout shows the view only after the first fit, so the page is not
  // seen at an unfitted size.
  m_wndPreview.CreateEx(WS_EX_CLIENTEDGE, kPreviewClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
                        CRect(0, 0, 0, 0), this, 2);
  // The engine first, so that the first sizing can fit the page in it.
  PSSetPreviewColors(m_pDocument, 0xB0B0B0, 0xFFFFFF, 4, 0x989898, 0, 0xFFFFFF);
  PSAttachPreviewWindow(m_pDocument, m_wndPreview.m_hWnd, 1, 1, 3);
  // The constructor's -1 equals no engine code, so this first call is sure to send the tool.
  SetEngineTool();
  PSSetViewSwitchA(m_pDocument, 1);
  PSSetViewSwitchB(m_pDocument, 1);
  Layout();
  UpdatePageStatus();
  return TRUE;
}

// The bars are children of the main frame, not of the dialog, so OnDestroyed has to destroy them
// itself. They stay hidden until OnShown puts them in the rebar. A failure is only traced, and
// later code therefore checks each bar's m_hWnd.
void CPreviewDlg::CreateBars() {
  CWnd* frame = AfxGetMainWnd();
  if (!frame) return;
  if (m_wndToolBar.CreateEx(frame, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, WS_CHILD | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0),
                            AFX_IDW_TOOLBAR) &&
      m_wndToolBar.LoadToolBar(IDR_PREVIEW_TOOLBAR)) {
    m_wndToolBar.ShowWindow(SW_HIDE);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  } else {
    TRACE_E("CPreviewDlg: toolbar nevznikl");
  }
  if (m_wndDlgBar.Create(frame, IDD_PREVIEW_BAR, CBRS_ALIGN_TOP, IDW_PREVIEW_DIALOGBAR)) m_wndDlgBar.ShowWindow(SW_HIDE);
  else TRACE_E("CPreviewDlg: dialog bar nevznikl");
}

// ---- Layout ------------------------------------------------------------------

void CPreviewDlg::Layout() {
  const bool tree = m_wndContent.m_hWnd != nullptr, view = m_wndPreview.m_hWnd != nullptr;
  // WM_SIZE can arrive before the panes exist; m_bFirstSizing then stays set for a later call.
  if (!tree && !view) return;
  RECT client;
  GetClientRect(&client);
  const int cx = client.right, cy = client.bottom;
  if (cx <= 0 || cy <= 0) return;
  // Redrawing is held back during the move, and the Invalidate calls at the end repaint everything
  // in one go.
  if (view) m_wndPreview.SendMessage(WM_SETREDRAW, FALSE);
  int width = 0;
  if (tree) {
    // The order of the limits matters: the view's minimum comes last and wins in a narrow window.
    // With 150 stored and a client of 100 the steps give 100, 100 and 20. m_nTreeWidth itself is
    // not limited, so a wider window brings the chosen width back.
    width = std::min(m_nTreeWidth, cx);
    width = std::max(width, kMinPaneWidth);
    width = std::min(width, cx - kMinPaneWidth);
    m_wndContent.MoveWindow(0, 0, std::max(width - kSplitterWidth, 0), cy, FALSE);
  }
  if (view) m_wndPreview.MoveWindow(width, 0, cx - width, cy, FALSE);
  if (view) m_wndPreview.SendMessage(WM_SETREDRAW, TRUE);
  // A chosen fit follows the new size of the view; after a manual zoom the mode is FIT_FREE and
  // the ratio is left alone.
  if (!m_bFirstSizing && m_nFitMode != FIT_FREE) {
    if (m_nFitMode == FIT_WHOLE_PAGE) PSFitWholePage(m_pDocument);
    else PSFitPageWidth(m_pDocument);
    PSUpdateViews(m_pDocument);
  }
  // Runs once, when the view first has a real size. It picks the starting fit from the height,
  // shows the view and scrolls to the top of the page.
  if (m_bFirstSizing && view) {
    Fit(cy <= kWholePageAbove ? FIT_PAGE_WIDTH : FIT_WHOLE_PAGE);
    m_wndPreview.ShowWindow(SW_SHOW);
    PSVScroll(m_pDocument, SB_TOP, 0);
    m_bFirstSizing = 0;
  }
  if (tree) m_wndContent.Invalidate();
  if (view) m_wndPreview.Invalidate();
  Invalidate();
}

// The mode is remembered so that Layout can repeat the same fit at each later resize.
void CPreviewDlg::Fit(int mode) {
  m_nFitMode = mode;
  if (mode == FIT_WHOLE_PAGE) PSFitWholePage(m_pDocument);
  else if (mode == FIT_PAGE_WIDTH) PSFitPageWidth(m_pDocument);
  PSUpdateViews(m_pDocument);
}

// Takes client coordinates. The strip starts at the tree's right edge, which the tree itself no
// longer covers: a tree ending at 146 gives hits for x 146 to 149. The height is not tested, as
// the strip runs the full height.
BOOL CPreviewDlg::InSplitter(POINT p) const {
  if (!m_wndContent.m_hWnd) return FALSE;
  RECT tree;
  ::GetWindowRect(m_wndContent.m_hWnd, &tree);
  ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&tree, 2);
  return p.x >= tree.right && p.x < tree.right + kSplitterWidth;
}

// Returns TRUE when the message is used up, and WindowProc then returns *result without calling
// the base class.
BOOL CPreviewDlg::OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The casts to short keep the sign: during a drag the mouse may be left of the client area,
  // where the low word 0xFFF6 means -10.
  const POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  switch (message) {
    // This message carries a hit-test code in lParam and no position, so the cursor has to be
    // asked for.
    case WM_SETCURSOR: {
      POINT cursor;
      ::GetCursorPos(&cursor);
      ::ScreenToClient(m_hWnd, &cursor);
      // Child windows pass their WM_SETCURSOR up to the parent; the comparison keeps the resize
      // cursor away from the tree and the view.
      if ((HWND)wParam != m_hWnd || !InSplitter(cursor)) return FALSE;
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
      *result = TRUE;
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      if (!InSplitter(p)) return FALSE;
      // With the capture, moves and the button release arrive here even when the mouse leaves the
      // narrow strip.
      SetCapture();
      m_bSplitting = TRUE;
      // Remembers how far into the strip the mouse went down, so that the strip does not jump on
      // the first move. With a width of 150 and a click at x 147 the offset is 147 - 146 = 1.
      m_nGrabOffset = p.x - (m_nTreeWidth - kSplitterWidth);
      return TRUE;
    case WM_MOUSEMOVE:
      if (!m_bSplitting) return FALSE;
      // Undoes the offset: a move to x 200 with offset 1 gives 203, so the tree ends at 199 and
      // the mouse is again 1 pixel into the strip.
      m_nTreeWidth = p.x - m_nGrabOffset + kSplitterWidth;
      Layout();
      return TRUE;
    case WM_LBUTTONUP:
      if (!m_bSplitting) return FALSE;
      // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
      // back here at once.
      m_bSplitting = FALSE;
      ::ReleaseCapture();
      return TRUE;
    // Another window may take the capture in the middle of a drag; the drag ends, and FALSE still
    // lets the base class see the message.
    case WM_CAPTURECHANGED:
      m_bSplitting = FALSE;
      return FALSE;
  }
  return FALSE;
}

// ---- Messages ----------------------------------------------------------------

// The splitter between the contents and the page tracks the mouse before
// any handler of the map sees it.
LRESULT CPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (m_wndContent.m_hWnd && OnSplitterMessage(message, wParam, lParam, &result)) return result;
  return CMDIDialog::WindowProc(message, wParam, lParam);
}

void CPreviewDlg::OnSize(UINT type, int cx, int cy) {
  CMDIDialog::OnSize(type, cx, cy);
  Layout();
}

// Fills the whole client area, which also paints the splitter strip, as that has no window of its
// own. TRUE tells Windows that no more erasing is needed.
BOOL CPreviewDlg::OnEraseBkgnd(CDC* dc) {
  RECT r;
  GetClientRect(&r);
  ::FillRect(dc->GetSafeHdc(), &r, ::GetSysColorBrush(COLOR_BTNFACE));
  return TRUE;
}

void CPreviewDlg::OnShowWindow(BOOL show, UINT status) {
  if (show) OnShown();
  CMDIDialog::OnShowWindow(show, status);
}

// The frame's menu and bars are put right first, while this window still exists.
void CPreviewDlg::OnDestroy() {
  OnDestroyed();
  CMDIDialog::OnDestroy();
}

// The local menu over the page (or by the keyboard); elsewhere the default.
LRESULT CPreviewDlg::OnContextMenuMessage(WPARAM wParam, LPARAM lParam) {
  if ((HWND)wParam == m_hWnd || (HWND)wParam == m_wndPreview.m_hWnd) {
    // Screen coordinates can be negative on a monitor left of or above the main one, hence the
    // signed casts.
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    RECT view;
    m_wndPreview.GetWindowRect(&view);
    // An lParam of -1 means the keyboard opened the menu, and there is no point to test.
    if (lParam == -1 || ::PtInRect(&view, p)) {
      ShowContextMenu(lParam);
      return 0;
    }
  }
  return DefWindowProc(WM_CONTEXTMENU, wParam, lParam);
}

void CPreviewDlg::OnContentClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  // The zero result lets the tree carry on with its own handling of the click.
  if (m_wndContent.m_hWnd && header->hwndFrom == m_wndContent.m_hWnd) m_wndContent.OnItemClick();
}

// Lends the frame the preview's menu and bars when the dialog is shown; OnDestroyed takes them
// back.
void CPreviewDlg::OnShown() {
  CALL_STACK_MESSAGE("CPreviewDlg::OnShown()");
  // Once the menu is loaded, later shows stop here, so the rebar gets no second pair of bands.
  if (m_hMenu) return;
  CWnd* frame = AfxGetMainWnd();
  if (!frame) return;
  // Must be read before the menu is replaced, as OnDestroyed puts this handle back.
  m_hSavedMenu = ::GetMenu(frame->m_hWnd);
  m_hMenu = ::LoadMenuA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_PREVIEW_MENU), (const char*)RT_MENU),
                        MAKEINTRESOURCEA(IDR_PREVIEW_MENU));
  if (!m_hMenu) TRACE_E("LoadMenu selhalo pro IDR_PREVIEW_MENU");
  if (m_hMenu && m_bReplaceMenu) PutFrameMenu(frame, m_hMenu);
  if (m_hMenu) {
    char format[100] = "", text[100] = "";
    // The item's text in the resource is a format for the program's name; if the item is absent,
    // the length is 0 and nothing is changed.
    if (::GetMenuStringA(m_hMenu, ID_PREVIEW_FRAME_ABOUT, format, sizeof(format), MF_BYCOMMAND)) {
      // At most 99 characters are written into the zeroed buffer, so the last byte stays the
      // terminator.
      _snprintf(text, sizeof(text) - 1, format, GetAppShortName());
      ::ModifyMenuA(m_hMenu, ID_PREVIEW_FRAME_ABOUT, MF_BYCOMMAND | MF_STRING, ID_PREVIEW_FRAME_ABOUT, text);
    }
  }
  if (m_pReBar && m_pReBar->m_hWnd) {
    if (m_wndToolBar.m_hWnd) m_pReBar->AddBar(&m_wndToolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    if (m_wndDlgBar.m_hWnd) m_pReBar->AddBar(&m_wndDlgBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    if (m_wndToolBar.m_hWnd) m_wndToolBar.ShowWindow(SW_SHOW);
    if (m_wndDlgBar.m_hWnd) m_wndDlgBar.ShowWindow(SW_SHOW);
  }
}

// Undoes OnShown and CreateBars. The frame is told last, when its menu and rebar no longer hold
// anything of the preview.
void CPreviewDlg::OnDestroyed() {
  CALL_STACK_MESSAGE("CPreviewDlg::OnDestroyed()");
  CWnd* frame = AfxGetMainWnd();
  if (m_hMenu) {
    // The old menu returns only if the frame still shows this one, so a menu set by somebody else
    // in the meantime is kept. It must happen before DestroyMenu, or the frame would be left with
    // a dead handle.
    if (frame && m_bReplaceMenu && ::GetMenu(frame->m_hWnd) == m_hMenu) PutFrameMenu(frame, m_hSavedMenu);
    ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
  }
  // The bands of the rebar must not outlive their bars.
  if (m_pReBar && m_pReBar->m_hWnd) {
    // Counts down because deleting a band moves the later ones forward: after deleting band 2, the
    // old band 3 becomes 2 and has already been checked.
    for (int i = (int)m_pReBar->SendMessage(RB_GETBANDCOUNT) - 1; i >= 0; --i) {
      REBARBANDINFOA band = {};
      band.cbSize = sizeof(band);
      band.fMask = RBBIM_CHILD;
      // The last test matters when a bar was never created: its null handle would otherwise match
      // a band that has no child.
      if (m_pReBar->SendMessage(RB_GETBANDINFOA, i, (LPARAM)&band) &&
          (band.hwndChild == m_wndToolBar.m_hWnd || band.hwndChild == m_wndDlgBar.m_hWnd) && band.hwndChild)
        m_pReBar->SendMessage(RB_DELETEBAND, i);
    }
  }
  if (m_wndToolBar.m_hWnd) m_wndToolBar.DestroyWindow();
  if (m_wndDlgBar.m_hWnd) m_wndDlgBar.DestroyWindow();
  // Sent, not posted, so the frame has dealt with it before the base class goes on with the
  // destruction.
  if (frame) frame->SendMessage(WM_PREVIEW_DESTROYED);
}

// Refuses the direct close and posts the frame's exit command instead, so that closing runs
// through the frame after this call has returned.
BOOL CPreviewDlg::QueryClose() {
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, ID_PREVIEW_FRAME_EXIT);
  return FALSE;
}

// Greys both setup commands when the caller has forbidden page setup. Returning TRUE ends the
// routing, so no later handler can enable them again.
BOOL CPreviewDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == (int)CN_UPDATE_COMMAND_UI && !m_bPageSetupAllowed &&
      (nID == ID_PREVIEW_FRAME_PAGE_SETUP || nID == ID_PREVIEW_FRAME_PRINT_SETUP)) {
    // For an update notification pExtra points to the CCmdUI, which makes the cast valid only
    // under the nCode test above.
    static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
  }
  return CMDIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPreviewDlg::ShowContextMenu(LPARAM screenPoint) {
  POINT p = {(short)LOWORD(screenPoint), (short)HIWORD(screenPoint)};
  // A menu opened by the keyboard appears 5 pixels inside the view's top left corner.
  if (screenPoint == -1) {
    RECT view;
    m_wndPreview.GetWindowRect(&view);
    p.x = view.left + 5;
    p.y = view.top + 5;
  }
  HMENU menu = ::LoadMenuA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_PREVIEW_CONTEXT), (const char*)RT_MENU),
                           MAKEINTRESOURCEA(IDR_PREVIEW_CONTEXT));
  if (!menu) return;
  // TrackPopupMenu needs a popup, while the resource loads as a menu bar. The popup belongs to
  // that bar and is freed together with it.
  HMENU popup = ::GetSubMenu(menu, 0);
  const int count = ::GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    const UINT id = ::GetMenuItemID(popup, i);
    // Separators report 0 and submenus -1; neither has a command to update.
    if (id == 0 || id == (UINT)-1) continue;
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = i;
    ui.m_nIndexMax = count;
    ui.m_pMenu = CMenu::FromHandle(popup);
    // Runs the dialog's own OnUpdate handlers for the item. FALSE leaves an item without a handler
    // as it is instead of greying it.
    ui.DoUpdate(this, FALSE);
  }
  ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, m_hWnd, nullptr);
  ::DestroyMenu(menu);
}

// ---- Page status ---------------------------------------------------------------

void CPreviewDlg::UpdatePageStatus() {
  CALL_STACK_MESSAGE("CPreviewDlg::UpdatePageStatus()");
  m_nPageCount = PSGetPageCount(m_pDocument);
  int page = 0, size = sizeof(page);
  if (!PSGetContextA(m_pDocument, QIRDCI_PREVIEW_PAGE_INDEX, &page, &size)) {
    TRACE_E("Selhalo volani PSGetContext() pro QIRDCI_PREVIEW_PAGE_INDEX");
    return;
  }
  m_nCurrentPage = page;
  char text[64];
  _snprintf(text, sizeof(text) - 1, "Stránka %d / %d", m_nCurrentPage, m_nPageCount);
  // _snprintf writes no terminator when the text fills the buffer.
  text[sizeof(text) - 1] = 0;
  if (m_wndDlgBar.m_hWnd) m_wndDlgBar.SetDlgItemText(IDC_PREVIEW_PAGE_STATUS, text);
}

// ---- Tools and zoom ------------------------------------------------------------

int CPreviewDlg::EngineToolFor(int tool, BOOL ctrl, BOOL alt) {
  switch (tool) {
    case TOOL_PAN: return alt ? 2 : ctrl ? 1 : 3;
    case TOOL_ZOOM: return ctrl ? 3 : alt ? 2 : 1;
    case TOOL_SELECT: return 4;
    default: return 0;
  }
}

void CPreviewDlg::SetEngineTool() {
  const int code = EngineToolFor(m_nTool, KeyHeld(VK_CONTROL), KeyHeld(VK_MENU));
  // The engine hears only of real changes, so this may be called repeatedly while a key is held.
  if (code == m_nEngineTool) return;
  m_nEngineTool = code;
  PSSetPreviewTool(m_pDocument, code);
}

void CPreviewDlg::SetTool(int tool) {
  m_nTool = tool;
  SetEngineTool();
}

// *ratio is written only on success, so callers must check the result before using it.
BOOL CPreviewDlg::ZoomRatio(double* ratio) {
  double zoom = 1.0;
  int size = sizeof(zoom);
  if (!PSGetContextA(m_pDocument, QIRDCI_ZOOM_RATIO, &zoom, &size)) {
    TRACE_E("Selhalo volani PSGetContext() pro QIRDCI_ZOOM_RATIO");
    return FALSE;
  }
  *ratio = zoom;
  return TRUE;
}

// The point is in the view's client coordinates. FIT_FREE keeps the next resize from replacing the
// new ratio with a fit.
void CPreviewDlg::ZoomIn(POINT at) {
  m_nFitMode = FIT_FREE;
  PSZoomAt(m_pDocument, at.x, at.y, kZoomStep, 1);
  PSUpdateViews(m_pDocument);
}

void CPreviewDlg::ZoomOut() {
  double ratio = 0;
  // The limit is tested before the step, so the result can end a little below it: 0.012 passes and
  // becomes about 0.0086, and the next call stops.
  if (!ZoomRatio(&ratio) || ratio < kZoomOutLimit) return;
  m_nFitMode = FIT_FREE;
  RECT r;
  m_wndPreview.GetClientRect(&r);
  PSZoomAt(m_pDocument, r.right / 2, r.bottom / 2, 1.0 / kZoomStep, 1);
  PSUpdateViews(m_pDocument);
}

// A failed query counts as no selection, which greys the commands that need one.
BOOL CPreviewDlg::HasSelection() {
  int selected = 0, size = sizeof(selected);
  if (!PSGetContextA(m_pDocument, QIRDCI_IS_SELECTION, &selected, &size)) {
    TRACE_E("Selhalo volani PSGetContext() pro QIRDCI_IS_SELECTION");
    return FALSE;
  }
  return selected != 0;
}

// ---- Pages ---------------------------------------------------------------------

void CPreviewDlg::GoToPage(int page, BOOL bottom) {
  m_nCurrentPage = page;
  PSShowPage(m_pDocument, page);
  PSVScroll(m_pDocument, SB_THUMBPOSITION, bottom ? kScrollBottom : kScrollTop);
  PSUpdateViews(m_pDocument);
  UpdatePageStatus();
}

void CPreviewDlg::GoToFirst() {
  if (m_nCurrentPage != 1) GoToPage(1);
}

void CPreviewDlg::GoToLast() {
  // The first test keeps a document without pages from asking for page 0.
  if (m_nPageCount >= 1 && m_nCurrentPage != m_nPageCount) GoToPage(m_nPageCount);
}

void CPreviewDlg::GoToNext() {
  if (m_nCurrentPage < m_nPageCount) GoToPage(m_nCurrentPage + 1);
}

// With bottom set, the earlier page opens at its end, so that reading upwards continues without a
// jump.
void CPreviewDlg::GoToPrevious(BOOL bottom) {
  if (m_nCurrentPage >= 2) GoToPage(m_nCurrentPage - 1, bottom);
}

// Turns a place on the page into scroll positions: page size in 1/300 inch, then size at the
// current zoom, then a share of each scroll range.
void CPreviewDlg::GoToPoint(int page, int x, int y) {
  m_nCurrentPage = page;
  PSShowPage(m_pDocument, page);
  QIRPageInfo info;
  ZeroMemory(&info, sizeof(info));
  info.mask = QIRPI_ALL;
  PSGetPageInfo(m_pDocument, &info);
  double zoom = 1.0;
  int size = sizeof(zoom);
  if (!PSGetContextA(m_pDocument, QIRDCI_ZOOM_RATIO, &zoom, &size)) {
    TRACE_E("Failed to get current preview zoom ratio.");
    // Without a ratio the place cannot be worked out, so the view goes to the page's top left
    // corner; SB_TOP has the same value as SB_LEFT.
    PSHScroll(m_pDocument, SB_TOP, 0);
    PSVScroll(m_pDocument, SB_TOP, 0);
    return;
  }
  // Sizes come in millimetres: a width of 210 gives 210 / 25.4 * 300 = 2480 units.
  const int w = RoundToInt(info.width / 25.4 * 300), h = RoundToInt(info.height / 25.4 * 300);
  // Both sizes are divisors below.
  if (w <= 0 || h <= 0) return;
  const int wz = RoundToInt(w * zoom), hz = RoundToInt(h * zoom);
  // At zoom 0.5 a width of 2480 becomes 1240, and x = 620 lands at 310 + 10 = 320.
  const int tx = RoundToInt((double)wz * x / w) + 10, ty = RoundToInt((double)hz * y / h) + 10;
  SCROLLINFO hs = {sizeof(hs), SIF_ALL}, vs = {sizeof(vs), SIF_ALL};
  PSGetHScrollInfo(m_pDocument, &hs);
  PSGetVScrollInfo(m_pDocument, &vs);
  // The scroll range need not equal the zoomed size, so the position is scaled: with a range of 0
  // to 1264 and wz 1240, tx 320 gives 1264 * 320 / 1264 = 320. Adding nMin covers ranges that do
  // not start at 0.
  const int px = RoundToInt(std::abs(hs.nMax - hs.nMin) * (double)tx / (wz + 24)) + hs.nMin;
  const int py = RoundToInt(std::abs(vs.nMax - vs.nMin) * (double)ty / (hz + 24)) + vs.nMin;
  PSHScroll(m_pDocument, SB_THUMBPOSITION, px);
  PSVScroll(m_pDocument, SB_THUMBPOSITION, py);
}

// ---- Commands ------------------------------------------------------------------

void CPreviewDlg::OnPan() { SetTool(TOOL_PAN); }
void CPreviewDlg::OnZoomTool() { SetTool(TOOL_ZOOM); }
void CPreviewDlg::OnSelectTool() { SetTool(TOOL_SELECT); }

void CPreviewDlg::OnSnapshot() { PMessageBox(m_hWnd, "Zatím neimplementováno.", GetAppShortName(), MB_OK); }

void CPreviewDlg::OnNotImplemented() { PMessageBox(m_hWnd, "Zatim neimplementovano.", GetAppShortName(), MB_OK); }

// A command carries no mouse position, so the middle of the view is the fixed point.
void CPreviewDlg::OnZoomIn() {
  RECT r;
  m_wndPreview.GetClientRect(&r);
  ZoomIn(POINT{r.right / 2, r.bottom / 2});
}

void CPreviewDlg::OnZoomOut() { ZoomOut(); }
void CPreviewDlg::OnWholePage() { Fit(FIT_WHOLE_PAGE); }
void CPreviewDlg::OnPageWidth() { Fit(FIT_PAGE_WIDTH); }
void CPreviewDlg::OnFirst() { GoToFirst(); }
void CPreviewDlg::OnPrevious() { GoToPrevious(FALSE); }
void CPreviewDlg::OnNext() { GoToNext(); }
void CPreviewDlg::OnLast() { GoToLast(); }
void CPreviewDlg::OnCopy() { CopyPreviewToClipboard(m_pDocument, 1); }
void CPreviewDlg::OnCopyAll() { CopyPreviewToClipboard(m_pDocument, 0); }

void CPreviewDlg::OnClearSelection() {
  PSClearSelection(m_pDocument);
  Invalidate();
  m_wndPreview.Invalidate();
}

void CPreviewDlg::OnSaveAs() { SavePreviewAs(this, m_pDocument, m_pszSaveFolder); }
void CPreviewDlg::OnMail() { MailPreviewAsPdf(m_pDocument); }
void CPreviewDlg::OnWord() { EditPreviewInWord(this, m_pDocument); }

// Closes by way of the main frame. The message is posted, so this handler has returned before the
// frame acts on it.
void CPreviewDlg::OnClose() {
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_CLOSE);
}

void CPreviewDlg::OnUpdatePan(CCmdUI* cmdUI) { cmdUI->SetCheck(m_nTool == TOOL_PAN); cmdUI->Enable(TRUE); }
void CPreviewDlg::OnUpdateZoomTool(CCmdUI* cmdUI) { cmdUI->SetCheck(m_nTool == TOOL_ZOOM); cmdUI->Enable(TRUE); }
void CPreviewDlg::OnUpdateSelectTool(CCmdUI* cmdUI) { cmdUI->SetCheck(m_nTool == TOOL_SELECT); cmdUI->Enable(TRUE); }

void CPreviewDlg::OnUpdateSnapshot(CCmdUI* cmdUI) {
  cmdUI->SetCheck(m_nTool == TOOL_SNAPSHOT);
  cmdUI->Enable(FALSE);
}

void CPreviewDlg::OnUpdateBackward(CCmdUI* cmdUI) { cmdUI->Enable(m_nCurrentPage > 1); }
// An empty document gives 0 < 0, so the forward commands are grey as well.
void CPreviewDlg::OnUpdateForward(CCmdUI* cmdUI) { cmdUI->Enable(m_nCurrentPage < m_nPageCount); }
void CPreviewDlg::OnUpdateSelection(CCmdUI* cmdUI) { cmdUI->Enable(HasSelection()); }
void CPreviewDlg::OnUpdateAlways(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

// Only the success of the lookup counts here; EditPreviewInWord finds the path again for itself.
void CPreviewDlg::OnUpdateWord(CCmdUI* cmdUI) {
  char path[MAX_PATH];
  cmdUI->Enable(GetMicrosoftWordPath(path, sizeof(path)));
}
