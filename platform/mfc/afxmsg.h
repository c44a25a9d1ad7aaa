// Message maps of our MFC stand-in. A map is a table of entries; each entry
// names the message (or command code and id range) and a small thunk that
// unpacks the parameters and calls the handler of the class that declared the
// map. Thunks are capture-less lambdas written inside the class's own static
// map function, so they may call its protected handlers.
#pragma once

#include <windows.h>

class CCmdTarget;
class CWnd;
class CDC;
class CCmdUI;

#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Reflected messages reach the child control as WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00

// Command codes of OnCmdMsg besides a control's notification code.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// One message in dispatch: parameters in, result out.
struct AFX_MSGCALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;
  UINT nCode;
  void* pExtra;
  LRESULT result;
};

// A thunk answers TRUE when the handler took the message (the _EX variants may
// decline, and routing then goes on).
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;           // window message, WM_COMMAND or WM_NOTIFY
  UINT nCode;              // control notification code or CN_UPDATE_COMMAND_UI
  UINT nID;                // first command or control id
  UINT nLastID;            // last id of a range
  const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the message
  AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Finds the first entry for a message (and, for WM_COMMAND and WM_NOTIFY, the
// code and id); null when none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT message,
                                            UINT code, UINT id);

#define DECLARE_MESSAGE_MAP() \
 protected: \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  virtual const AFX_MSGMAP* GetMessageMap() const; \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() { \
    [[maybe_unused]] typedef theClass ThisClass; \
    typedef baseClass TheBaseClass; \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The map of a class template, defined in its header: the template's
// parameter and the base class (which may name it).
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, typeName, baseClass) \
  template <class typeName> \
  const AFX_MSGMAP* theClass<typeName>::GetMessageMap() const { return GetThisMessageMap(); } \
  template <class typeName> \
  const AFX_MSGMAP* theClass<typeName>::GetThisMessageMap() { \
    [[maybe_unused]] typedef theClass<typeName> ThisClass; \
    typedef baseClass TheBaseClass; \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
      {0, 0, 0, 0, nullptr, nullptr}}; \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap; \
  }

#define afx_msg

// The thunk body sees `self` (the class of the map) and `call`.
#define AFX_THUNK(...) \
  [](CCmdTarget* pTarget, AFX_MSGCALL& call) -> BOOL { \
    ThisClass* self = static_cast<ThisClass*>(pTarget); \
    (void)self; (void)call; \
    __VA_ARGS__ \
  }

#define AFX_WM_ENTRY(msg, ...) {msg, 0, 0, 0, nullptr, AFX_THUNK(__VA_ARGS__)},
#define AFX_CALL_VOID(expr) expr; return TRUE;
#define AFX_CALL_RESULT(expr) call.result = (LRESULT)(expr); return TRUE;

#define AFX_X_LPARAM ((int)(short)LOWORD(call.lParam))
#define AFX_Y_LPARAM ((int)(short)HIWORD(call.lParam))
#define AFX_WND_W CWnd::FromHandle((HWND)call.wParam)
#define AFX_WND_L CWnd::FromHandle((HWND)call.lParam)
#define AFX_DC_W CDC::FromHandle((HDC)call.wParam)

// Window messages.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AFX_CALL_RESULT(self->OnCreate((LPCREATESTRUCT)call.lParam)))
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AFX_CALL_VOID(self->OnDestroy()))
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, AFX_CALL_VOID(self->OnNcDestroy()))
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AFX_CALL_VOID(self->OnClose()))
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AFX_CALL_VOID(self->OnSize((UINT)call.wParam, AFX_X_LPARAM, AFX_Y_LPARAM)))
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, AFX_CALL_VOID(self->OnMove(AFX_X_LPARAM, AFX_Y_LPARAM)))
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AFX_CALL_VOID(self->OnTimer((UINT_PTR)call.wParam)))
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AFX_CALL_VOID(self->OnPaint()))
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AFX_CALL_RESULT(self->OnEraseBkgnd(AFX_DC_W)))
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AFX_CALL_VOID(self->OnSetFocus(AFX_WND_W)))
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AFX_CALL_VOID(self->OnKillFocus(AFX_WND_W)))
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, AFX_CALL_VOID(self->OnGetMinMaxInfo((MINMAXINFO*)call.lParam)))
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, AFX_CALL_RESULT(self->OnCtlColor(AFX_DC_W, AFX_WND_L, call.message - WM_CTLCOLORMSGBOX)))
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, AFX_CALL_VOID(self->OnDrawItem((int)call.wParam, (LPDRAWITEMSTRUCT)call.lParam)) )
#define ON_WM_MEASUREITEM() AFX_WM_ENTRY(WM_MEASUREITEM, AFX_CALL_VOID(self->OnMeasureItem((int)call.wParam, (LPMEASUREITEMSTRUCT)call.lParam)))
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, AFX_CALL_RESULT(self->OnNcActivate((BOOL)call.wParam)))
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, AFX_CALL_VOID(self->OnActivate(LOWORD(call.wParam), AFX_WND_L, HIWORD(call.wParam))))
#define ON_WM_MDIACTIVATE() AFX_WM_ENTRY(WM_MDIACTIVATE, AFX_CALL_VOID(self->OnMDIActivate((HWND)call.lParam == self->m_hWnd, AFX_WND_L, AFX_WND_W)))
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, AFX_CALL_VOID(self->OnShowWindow((BOOL)call.wParam, (UINT)call.lParam)))
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, AFX_CALL_VOID(self->OnEnable((BOOL)call.wParam)))
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, AFX_CALL_VOID(self->OnLButtonDown((UINT)call.wParam, CPoint(call.lParam))))
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, AFX_CALL_VOID(self->OnLButtonUp((UINT)call.wParam, CPoint(call.lParam))))
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, AFX_CALL_VOID(self->OnLButtonDblClk((UINT)call.wParam, CPoint(call.lParam))))
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, AFX_CALL_VOID(self->OnRButtonDown((UINT)call.wParam, CPoint(call.lParam))))
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, AFX_CALL_VOID(self->OnRButtonUp((UINT)call.wParam, CPoint(call.lParam))))
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, AFX_CALL_VOID(self->OnMouseMove((UINT)call.wParam, CPoint(call.lParam))))
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, AFX_CALL_VOID(self->OnMouseLeave()))
#define ON_WM_MOUSEWHEEL() AFX_WM_ENTRY(WM_MOUSEWHEEL, AFX_CALL_RESULT(self->OnMouseWheel(LOWORD(call.wParam), (short)HIWORD(call.wParam), CPoint(call.lParam))))
#define ON_WM_NCLBUTTONDOWN() AFX_WM_ENTRY(WM_NCLBUTTONDOWN, AFX_CALL_VOID(self->OnNcLButtonDown((UINT)call.wParam, CPoint(call.lParam))))
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, AFX_CALL_VOID(self->OnCaptureChanged(AFX_WND_L)))
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, AFX_CALL_VOID(self->OnKeyDown((UINT)call.wParam, LOWORD(call.lParam), HIWORD(call.lParam))))
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, AFX_CALL_VOID(self->OnKeyUp((UINT)call.wParam, LOWORD(call.lParam), HIWORD(call.lParam))))
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, AFX_CALL_VOID(self->OnChar((UINT)call.wParam, LOWORD(call.lParam), HIWORD(call.lParam))))
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AFX_CALL_RESULT(self->OnGetDlgCode()))
#define ON_WM_HSCROLL() AFX_WM_ENTRY(WM_HSCROLL, AFX_CALL_VOID(self->OnHScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam), (CScrollBar*)AFX_WND_L)))
#define ON_WM_VSCROLL() AFX_WM_ENTRY(WM_VSCROLL, AFX_CALL_VOID(self->OnVScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam), (CScrollBar*)AFX_WND_L)))
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, AFX_CALL_VOID(self->OnContextMenu(AFX_WND_W, CPoint(call.lParam))))
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, AFX_CALL_RESULT(self->OnSetCursor(AFX_WND_W, LOWORD(call.lParam), HIWORD(call.lParam))))
#define ON_WM_QUERYENDSESSION() AFX_WM_ENTRY(WM_QUERYENDSESSION, AFX_CALL_RESULT(self->OnQueryEndSession()))
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, AFX_CALL_VOID(self->OnDropFiles((HDROP)call.wParam)))
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, AFX_CALL_VOID(self->OnSysCommand((UINT)call.wParam, call.lParam)))
#define ON_WM_HELPINFO() AFX_WM_ENTRY(WM_HELP, AFX_CALL_RESULT(self->OnHelpInfo((HELPINFO*)call.lParam)))
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, AFX_CALL_VOID(self->OnWindowPosChanged((WINDOWPOS*)call.lParam)))
#define ON_WM_INITMENUPOPUP() AFX_WM_ENTRY(WM_INITMENUPOPUP, AFX_CALL_VOID(self->OnInitMenuPopup(CMenu::FromHandle((HMENU)call.wParam), LOWORD(call.lParam), HIWORD(call.lParam))))

// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) AFX_WM_ENTRY(msg, AFX_CALL_RESULT(self->fn(call.wParam, call.lParam)))
#define ON_REGISTERED_MESSAGE(var, fn) \
  {0xFFFFFFFF, 0, 0, 0, &var, AFX_THUNK(AFX_CALL_RESULT(self->fn(call.wParam, call.lParam)))},

// Commands and control notifications (WM_COMMAND).
#define AFX_CMD_ENTRY(code, id, lastId, ...) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(lastId), nullptr, AFX_THUNK(__VA_ARGS__)},
#define ON_COMMAND(id, fn) AFX_CMD_ENTRY(CN_COMMAND, id, id, AFX_CALL_VOID(self->fn()))
#define ON_COMMAND_EX(id, fn) AFX_CMD_ENTRY(CN_COMMAND, id, id, return self->fn(call.nID);)
#define ON_COMMAND_EX_RANGE(id, lastId, fn) AFX_CMD_ENTRY(CN_COMMAND, id, lastId, return self->fn(call.nID);)
#define ON_COMMAND_RANGE(id, lastId, fn) AFX_CMD_ENTRY(CN_COMMAND, id, lastId, AFX_CALL_VOID(self->fn(call.nID)))
#define ON_UPDATE_COMMAND_UI(id, fn) AFX_CMD_ENTRY(CN_UPDATE_COMMAND_UI, id, id, AFX_CALL_VOID(self->fn((CCmdUI*)call.pExtra)))
#define ON_UPDATE_COMMAND_UI_RANGE(id, lastId, fn) AFX_CMD_ENTRY(CN_UPDATE_COMMAND_UI, id, lastId, AFX_CALL_VOID(self->fn((CCmdUI*)call.pExtra)))
#define ON_CONTROL(code, id, fn) AFX_CMD_ENTRY(code, id, id, AFX_CALL_VOID(self->fn()))
#define ON_CONTROL_RANGE(code, id, lastId, fn) AFX_CMD_ENTRY(code, id, lastId, AFX_CALL_VOID(self->fn(call.nID)))
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)

// WM_NOTIFY: void fn(NMHDR*, LRESULT*). Codes are kept as 16-bit values, as
// routing passes them in the low word of MAKELONG(code, WM_NOTIFY).
#define ON_NOTIFY(code, id, fn) \
  {WM_NOTIFY, (UINT)(WORD)(code), (UINT)(id), (UINT)(id), nullptr, \
   AFX_THUNK(self->fn((NMHDR*)call.lParam, &call.result); return TRUE;)},
#define ON_NOTIFY_RANGE(code, id, lastId, fn) \
  {WM_NOTIFY, (UINT)(WORD)(code), (UINT)(id), (UINT)(lastId), nullptr, \
   AFX_THUNK(self->fn(call.nID, (NMHDR*)call.lParam, &call.result); return TRUE;)},

// Reflected to the control itself.
#define ON_NOTIFY_REFLECT(code, fn) \
  {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(code), 0, 0, nullptr, \
   AFX_THUNK(self->fn((NMHDR*)call.lParam, &call.result); return TRUE;)},
#define ON_NOTIFY_REFLECT_EX(code, fn) \
  {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(code), 0, 0, nullptr, \
   AFX_THUNK(return self->fn((NMHDR*)call.lParam, &call.result);)},
#define ON_CONTROL_REFLECT(code, fn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, AFX_THUNK(AFX_CALL_VOID(self->fn()))},
#define ON_CONTROL_REFLECT_EX(code, fn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, AFX_THUNK(return self->fn();)},
#define ON_CBN_SELCHANGE_REFLECT(fn) ON_CONTROL_REFLECT(CBN_SELCHANGE, fn)
#define ON_WM_CTLCOLOR_REFLECT() \
  {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, nullptr, \
   AFX_THUNK(call.result = (LRESULT)self->CtlColor(AFX_DC_W, call.message - WM_CTLCOLORMSGBOX); \
             return call.result != 0;)},
