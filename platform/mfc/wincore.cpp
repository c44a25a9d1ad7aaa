// CCmdTarget and CWnd: message maps, the window procedure, creation,
// subclassing, reflection and the exception boundary.
#include "afxwin.h"

#include <stdio.h>
#include <string.h>

#include "afxstate.h"

namespace {
// The property under this name holds the CWnd pointer itself, so its presence marks a window as
// one of the layer's and a lookup works without the thread's map.
const char kWndProp[] = "PMfcWnd";

// Windows returns the same number for the same registered string throughout a session, so each
// module copy that registers this name agrees on the message.
UINT IdleMessage() {
  static UINT message = ::RegisterWindowMessageA("PMfcIdleCleanup");
  return message;
}

// Dispatch state of one message: what Default() passes on, and the depth
// that tells idle work whether a handler is still running.
class DispatchScope {
public:
  // state_ must stay declared before saved_: members are initialised in declaration order, and the
  // outer message is copied through state_ before the body overwrites it.
  DispatchScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
      : state_(AfxGetThreadState()), saved_(state_.currentMsg) {
    state_.currentMsg.hwnd = hWnd;
    state_.currentMsg.message = message;
    state_.currentMsg.wParam = wParam;
    state_.currentMsg.lParam = lParam;
    ++state_.dispatchDepth;
  }
  // Restoring the saved message makes nesting work: if a WM_SIZE handler sends WM_SETTEXT to a
  // window of the layer, a later Default() still passes on WM_SIZE.
  ~DispatchScope() {
    --state_.dispatchDepth;
    state_.currentMsg = saved_;
  }
private:
  AfxThreadState& state_;
  MSG saved_;
};

// The scope encloses the guarded call, so WindowProc and OnFinalNcDestroy both run with the
// current message set. The final step may delete the object, so wnd is not touched after it.
LRESULT CallWndProc(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DispatchScope scope(hWnd, message, wParam, lParam);
  return AfxCallGuarded([&] {
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) wnd->OnFinalNcDestroy();
    return result;
  });
}

// Takes over a window before its first message: HCBT_CREATEWND comes ahead of WM_NCCREATE, so the
// object sees the creation messages too. pWndInit is cleared first, or a window created from
// within PreSubclassWindow would be mistaken for the awaited one.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  AfxThreadState& state = AfxGetThreadState();
  if (code == HCBT_CREATEWND && state.pWndInit) {
    CWnd* wnd = state.pWndInit;
    state.pWndInit = nullptr;
    HWND hWnd = (HWND)wParam;
    wnd->Attach(hWnd);
    AfxCallGuarded([&] { wnd->PreSubclassWindow(); });
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    // AfxWndProc must not become its own predecessor: DefWindowProc would call it through
    // m_pfnSuper and the message would circle without end.
    if (old != &AfxWndProc) wnd->m_pfnSuper = old;
  }
  return ::CallNextHookEx(state.hCbtHook, code, wParam, lParam);
}

// Asks the module copies of other libraries to free their temporary objects:
// their window procedures see the idle message.
BOOL CALLBACK SendIdleToWindow(HWND hWnd, LPARAM) {
  if (::GetPropA(hWnd, kWndProp)) ::SendMessageA(hWnd, IdleMessage(), 0, 0);
  return TRUE;
}

// A command state probe: records whether an update handler disabled it.
class CTestCmdUI : public CCmdUI {
public:
  // Starts enabled, so a command without an update handler counts as available.
  CTestCmdUI() : m_bEnabled(TRUE) {}
  void Enable(BOOL on) override { m_bEnabled = on; m_bEnableChanged = TRUE; }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(const char*) override {}
  BOOL m_bEnabled;
};
}  // namespace

namespace {
AfxWndProcExceptionHandler wndProcExceptionHandler = nullptr;
}  // namespace

// Returns the previous handler so that a caller can put it back. There is one handler for all
// threads, as it is not part of the thread state.
AfxWndProcExceptionHandler AfxSetWndProcExceptionHandler(AfxWndProcExceptionHandler handler) {
  AfxWndProcExceptionHandler previous = wndProcExceptionHandler;
  wndProcExceptionHandler = handler;
  return previous;
}

// The handler is called first but cannot save the process by returning: the report and the
// termination follow. snprintf cuts the text at 511 characters.
void AfxOnWndProcException(const char* what) {
  if (wndProcExceptionHandler) wndProcExceptionHandler(what);
  char text[512];
  snprintf(text, sizeof(text), "Unhandled C++ exception in a window procedure: %s\n", what ? what : "");
  ::OutputDebugStringA(text);
  fputs(text, stderr);
  // TerminateProcess skips the shutdown of the C runtime, which would otherwise flush the stream.
  fflush(stderr);
  ::TerminateProcess(::GetCurrentProcess(), AFX_EXIT_WNDPROC_EXCEPTION);
}

// Pair this with AfxUnhookWindowCreate right after the create call. The hook stays installed and
// pWndInit alone arms it, so an object left there would be bound to the next window created on
// this thread.
void AfxHookWindowCreate(CWnd* wnd) {
  AfxThreadState& state = AfxGetThreadState();
  if (!state.hCbtHook)
    state.hCbtHook = ::SetWindowsHookExA(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
  state.pWndInit = wnd;
}

// CbtFilterHook nulls pWndInit when it takes the object, so a pointer still present means that the
// hook saw no creation. The hook itself stays in place.
BOOL AfxUnhookWindowCreate() {
  AfxThreadState& state = AfxGetThreadState();
  BOOL taken = state.pWndInit == nullptr;
  state.pWndInit = nullptr;
  return taken;
}

// modalDepth counts as well because a modal loop can start outside a message handler. Between its
// messages dispatchDepth is then 0, yet the code waiting for the loop may still hold temporary
// objects.
BOOL AfxInsideDispatch() {
  AfxThreadState& state = AfxGetThreadState();
  return state.dispatchDepth > 0 || state.modalDepth > 0;
}

void AfxIdleCleanup() {
  if (AfxInsideDispatch()) return;
  AfxDeleteTempMaps();
  ::EnumThreadWindows(::GetCurrentThreadId(), &SendIdleToWindow, 0);
}

void AfxDeleteTempMaps() { AfxDeleteTempMaps(AfxGetThreadState()); }

// Pointers to temporary objects from FromHandle die here, so callers must not keep them. The
// handle is cleared before the delete because these objects only borrowed it.
void AfxDeleteTempMaps(AfxThreadState& state) {
  for (auto& entry : state.tempWnds) {
    entry.second->m_hWnd = nullptr;
    delete entry.second;
  }
  state.tempWnds.clear();
  for (auto& entry : state.tempMenus) {
    entry.second->m_hMenu = nullptr;
    delete entry.second;
  }
  state.tempMenus.clear();
  AfxDeleteTempGdiMaps(state);
}

// The idle message is answered before the object lookup. The depth is tested here too, because the
// sender may be another module copy that looked only at its own state.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == IdleMessage()) {
    if (!AfxInsideDispatch()) AfxDeleteTempMaps();
    return 0;
  }
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  // A window can keep this procedure after its object let go, for instance when m_pfnSuper was
  // null and UnsubclassWindow had nothing to restore.
  if (!wnd) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  return CallWndProc(wnd, hWnd, message, wParam, lParam);
}

// Scans one table up to the entry with a null pfn; the first match wins. Registered messages are
// compared through a pointer, as their number is known only at run time, and ignore code and id.
// Otherwise the id must lie between nID and nLastID inclusive: with 100 to 105, id 105 matches and
// 106 does not.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, UINT code,
                                            UINT id) {
  for (; entry->pfn; ++entry) {
    if (entry->pnRegistered) {
      if (*entry->pnRegistered == message) return entry;
      continue;
    }
    if (entry->nMessage == message && entry->nCode == code && entry->nID <= id && id <= entry->nLastID)
      return entry;
  }
  return nullptr;
}

// ---- CCmdTarget -----------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root map holds just the terminator and has no base, which ends the walk up the chain.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Splits nCode into message and code: 0x004EFFFE gives WM_NOTIFY (0x004E) and 0xFFFE, while
// EN_CHANGE (0x0300) has a zero high word and becomes WM_COMMAND with code 0x0300.
// CN_UPDATE_COMMAND_UI is not split and is looked up whole under WM_COMMAND.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT message = 0;
  UINT code = (UINT)nCode;
  if (code != CN_UPDATE_COMMAND_UI) {
    message = HIWORD(code);
    code = LOWORD(code);
  }
  if (message == 0) message = WM_COMMAND;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, message, code, nID);
    if (!entry) continue;
    // With pHandlerInfo the call is only a query: it names the target and the entry but runs
    // nothing.
    if (pHandlerInfo) {
      pHandlerInfo->pTarget = this;
      pHandlerInfo->pEntry = entry;
      return TRUE;
    }
    AFX_MSGCALL call = {message, 0, 0, nID, code, pExtra, 0};
    AFX_NOTIFY* notify = message == WM_NOTIFY ? (AFX_NOTIFY*)pExtra : nullptr;
    if (notify) call.lParam = (LPARAM)notify->pNMHDR;
    // The most derived match ends the search. If its handler returns FALSE, base maps are not
    // tried.
    BOOL handled = entry->pfn(this, call);
    if (notify && notify->pResult) *notify->pResult = call.result;
    return handled;
  }
  return FALSE;
}

// ---- CWnd: objects and handles ---------------------------------------------

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0), m_bTemporary(false) {}

// A temporary object leaves the window alone. For a permanent one the window is released before it
// is destroyed, so derived handlers do not see this WM_DESTROY; cleanup that relies on them needs
// DestroyWindow before the object dies.
CWnd::~CWnd() {
  if (m_hWnd && !m_bTemporary && ::GetPropA(m_hWnd, kWndProp) == this) {
    // No message may reach an object that is being destroyed: let go first.
    HWND hWnd = UnsubclassWindow();
    ::DestroyWindow(hWnd);
  }
}

namespace {
CWnd* FindPermanent(AfxThreadState& state, HWND hWnd) {
  auto found = state.permanentWnds.find(hWnd);
  return found != state.permanentWnds.end() ? found->second : nullptr;
}
}  // namespace

// The property still marks the window for other threads and for the other
// module copies of the layer, which have maps of their own.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* wnd = FindPermanent(AfxGetThreadState(), hWnd)) return wnd;
  return (CWnd*)::GetPropA(hWnd, kWndProp);
}

// The permanent map comes first, so an attached object wins over a temporary one made earlier for
// the same handle. A new temporary object lives until AfxDeleteTempMaps.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  AfxThreadState& state = AfxGetThreadState();
  if (CWnd* wnd = FindPermanent(state, hWnd)) return wnd;
  auto& temps = state.tempWnds;
  auto found = temps.find(hWnd);
  if (found != temps.end()) return found->second;
  if (CWnd* wnd = (CWnd*)::GetPropA(hWnd, kWndProp)) return wnd;
  CWnd* wnd = new CWnd;
  wnd->m_hWnd = hWnd;
  wnd->m_bTemporary = true;
  temps[hWnd] = wnd;
  return wnd;
}

// One object per window: a second one would take the first one's messages.
BOOL CWnd::Attach(HWND hWnd) {
  // The property, not the map: a handle of a window that died unseen may
  // come again.
  if (!hWnd || m_hWnd || ::GetPropA(hWnd, kWndProp)) return FALSE;
  m_hWnd = hWnd;
  ::SetPropA(hWnd, kWndProp, this);
  // Assignment, not insertion, so that an entry left by a dead window with the same handle is
  // replaced.
  AfxGetThreadState().permanentWnds[hWnd] = this;
  return TRUE;
}

// Property and map entry go only if they name this object, so detaching a temporary object leaves
// the permanent one registered. m_hWnd is cleared either way.
HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd && FromHandlePermanent(hWnd) == this) {
    ::RemovePropA(hWnd, kWndProp);
    auto& permanent = AfxGetThreadState().permanentWnds;
    auto found = permanent.find(hWnd);
    if (found != permanent.end() && found->second == this) permanent.erase(found);
  }
  m_hWnd = nullptr;
  return hWnd;
}

// PreSubclassWindow runs with m_hWnd valid but the old procedure still installed. If Attach
// refuses, nothing has changed.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
  if (old != &AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = ::GetDlgItem(parent->m_hWnd, id);
  return control ? SubclassWindow(control) : FALSE;
}

// The former procedure goes back only while AfxWndProc is on top. If someone subclassed the window
// later, overwriting would cut that procedure out of the chain.
HWND CWnd::UnsubclassWindow() {
  if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == &AfxWndProc)
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
  m_pfnSuper = nullptr;
  return Detach();
}

void CWnd::PreSubclassWindow() {}

// Follows WM_NCDESTROY, the window's last message. The early return covers a handler that has
// already detached the object. PostNcDestroy comes last, after m_hWnd and m_pMainWnd are cleared,
// so an override may delete the object.
void CWnd::OnFinalNcDestroy() {
  HWND hWnd = m_hWnd;
  if (!hWnd || FromHandlePermanent(hWnd) != this) return;
  UnsubclassWindow();
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    ::PostQuitMessage(0);
    app->m_pMainWnd = nullptr;
  }
  PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// ---- CWnd: creation --------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  // The + 1 is how a window class names a system colour in place of a brush handle.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                                        (HBRUSH)(COLOR_WINDOW + 1));
  return TRUE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* context) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

// Turns edges into position and size: left 10 and right 110 give x 10 and width 100. The id
// travels in the menu parameter, where Windows expects it for child windows.
BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent->GetSafeHwnd(), (HMENU)(UINT_PTR)id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU idOrMenu, void* param) {
  CREATESTRUCTA cs = {};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = (LONG)style;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = param;
  // No window means no WM_NCDESTROY, so PostNcDestroy is called here for classes that delete
  // themselves in it.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  AfxUnhookWindowCreate();
  // Judged by the local handle, not m_hWnd: if creation failed midway, PostNcDestroy may already
  // have deleted the object.
  return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
  return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

// ---- CWnd: dispatch --------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* header = (NMHDR*)lParam;
    LRESULT notifyResult = 0;
    if (!header || !OnNotify(wParam, lParam, &notifyResult)) return FALSE;
    *result = notifyResult;
    return TRUE;
  }
  // The colour messages share one map entry: WM_CTLCOLOREDIT is looked up as WM_CTLCOLOR, while
  // call.message keeps the original number.
  UINT lookup = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ? WM_CTLCOLOR : message;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, lookup, 0, 0);
    if (!entry) continue;
    AFX_MSGCALL call = {message, wParam, lParam, 0, 0, nullptr, 0};
    if (entry->pfn(this, call)) {
      *result = call.result;
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}

// For a subclassed control, the procedure it had before does the default work.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Resends the message as it arrived, so changes that a handler makes to its arguments have no
// effect. Call it only while a message is being dispatched.
LRESULT CWnd::Default() {
  const MSG& msg = AfxGetThreadState().currentMsg;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// A null lParam means a menu or an accelerator. An accelerator has 1 in the high word of wParam,
// so the code is reset to CN_COMMAND and both find the same entry. For a control the high word is
// the notification code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  HWND control = (HWND)lParam;
  int code = HIWORD(wParam);
  if (!control) {
    if (id == 0) return FALSE;
    // A command that its update handler greys is not run, also by accelerator.
    CTestCmdUI state;
    state.m_nID = id;
    OnCmdMsg(id, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    // TRUE swallows the greyed command, so default processing does not see it either.
    if (!state.m_bEnabled) return TRUE;
    code = CN_COMMAND;
  } else {
    LRESULT result = 0;
    // The control's own object is asked first, even for id 0; only the parent's lookup needs an
    // id.
    if (ReflectMessage(control, WM_COMMAND, wParam, lParam, &result)) return TRUE;
    if (id == 0) return FALSE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

// Packs code and WM_NOTIFY into the one int that OnCmdMsg splits again. MAKELONG keeps 16 bits of
// the code, so -2 travels as 0xFFFE.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* header = (NMHDR*)lParam;
  if (ReflectMessage(header->hwndFrom, WM_NOTIFY, wParam, lParam, result)) return TRUE;
  AFX_NOTIFY notify = {result, header};
  return OnCmdMsg((UINT)header->idFrom, (int)MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectMessage(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CWnd* wnd = FromHandlePermanent(child);
  return wnd ? wnd->OnChildNotify(message, wParam, lParam, result) : FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

// Searches the control's own map under a number shifted by WM_REFLECT_BASE, which keeps reflected
// messages apart from those sent to the control itself. FALSE hands the message back to the
// parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT reflected = WM_REFLECT_BASE + message;
  UINT code = 0;
  if (message == WM_COMMAND) code = HIWORD(wParam);
  else if (message == WM_NOTIFY) code = (WORD)((NMHDR*)lParam)->code;
  else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) reflected = WM_REFLECT_BASE + WM_CTLCOLOR;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, reflected, code, 0);
    if (!entry) continue;
    AFX_MSGCALL call = {message, wParam, lParam, 0, code, nullptr, 0};
    if (!entry->pfn(this, call)) return FALSE;
    if (result) *result = call.result;
    return TRUE;
  }
  return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Climbs from the target window, so the innermost object decides first. hWndStop itself is still
// asked, as the test follows the call; null climbs to the end of the chain.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* msg) {
  for (HWND hWnd = msg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* msg) {
  if (CWinApp* app = AfxGetApp()) return app->PreTranslateMessage(msg);
  return CWnd::WalkPreTranslateTree(nullptr, msg);
}

namespace {
int g_quitCode = 0;
}

// FALSE means that WM_QUIT was taken off the queue, so its code is saved for AfxGetQuitCode.
BOOL AfxPumpMessage() {
  MSG msg;
  if (!::GetMessageA(&msg, nullptr, 0, 0)) {
    g_quitCode = (int)msg.wParam;
    return FALSE;
  }
  if (msg.message != WM_KICKIDLE && !AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return TRUE;
}

int AfxGetQuitCode() { return g_quitCode; }

int CWnd::RunModalLoop() {
  AfxThreadState& state = AfxGetThreadState();
  ++state.modalDepth;
  m_nFlags |= WF_MODALLOOP;
  // Kept in a local because destroying the window clears m_hWnd; IsWindow then ends the loop.
  HWND hWnd = m_hWnd;
  while (ContinueModal() && ::IsWindow(hWnd)) {
    // This loop has consumed the quit message, so it is posted again or the outer loop would run
    // on.
    if (!AfxPumpMessage()) {
      ::PostQuitMessage(AfxGetQuitCode());
      break;
    }
  }
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  --state.modalDepth;
  return m_nModalResult;
}

// WM_NULL wakes GetMessageA, which could otherwise go on waiting although the flag is already
// cleared.
void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
  }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                    BOOL permanentOnly) {
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!permanentOnly) {
      ::SendMessageA(child, message, wParam, lParam);
    } else if (CWnd* wnd = FromHandlePermanent(child)) {
      wnd->SendMessage(message, wParam, lParam);
    }
    // Descends through children without a permanent object too, using a temporary one, so that
    // permanent windows below them are reached.
    if (deep && ::GetTopWindow(child)) {
      CWnd* wnd = FromHandle(child);
      wnd->SendMessageToDescendants(message, wParam, lParam, deep, permanentOnly);
    }
  }
}

// ---- Run-time classes ------------------------------------------------------

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // Comparing names as well as addresses lets a class match a second CRuntimeClass object of the
  // same name. A class counts as derived from itself.
  for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
    if (cls == base || strcmp(cls->m_lpszClassName, base->m_lpszClassName) == 0) return TRUE;
  return FALSE;
}

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr, nullptr};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &classCCmdTarget; }
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
