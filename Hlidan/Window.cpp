/*
 * Ties dialog windows to their C++ objects and moves texts between controls and buffers. Create
 * hands the object to SharedDialogProc through the init parameter; after that a table sorted by
 * window handle, with a cache in front, finds the object whose DialogProc gets the message. OK
 * validates before it stores, and WM_DESTROY takes the entry out before the object may be deleted.
 * Table and cache share one critical section. The last part centers a window over another one
 * within the monitor's work area.
 */
#include "Window.h"

namespace hlidan {

CHelpProvider* g_pHelpProvider = nullptr;
CWindowsManager g_WindowsManager __attribute__((init_priority(105)));

// ---- CDialogTransfer

void CDialogTransfer::TransferText(int id, char* buffer, int size, bool selectAll) {
  // INT_MAX means no failure so far. After the first failure the remaining transfers do nothing,
  // so FailedId keeps the control that gets the focus.
  if (FailedId != INT_MAX) return;
  HWND control = GetDlgItem(Dialog, id);
  if (!control) {
    FailedId = id;
    return;
  }
  if (Direction == 0) {
    // size counts the terminator, so a buffer of 100 lets the user type 99 characters.
    SendMessageA(control, EM_LIMITTEXT, size - 1, 0);
    SetWindowTextA(control, buffer);
    if (selectAll) SendMessageA(control, EM_SETSEL, 0, -1);
  } else {
    GetWindowTextA(control, buffer, size);
  }
}

void CDialogTransfer::FocusControl(int id) {
  HWND control = GetDlgItem(Dialog, id);
  if (!control) return;
  // Walks up from the focused window, because the focus may be in a child of the control, such as
  // the edit field of a combo box. In that case it is left there.
  for (HWND focus = GetFocus(); focus; focus = GetParent(focus))
    if (focus == control) return;
  // Unlike SetFocus, this message lets the dialog manager keep the default button up to date.
  SendMessageA(Dialog, WM_NEXTDLGCTL, (WPARAM)control, TRUE);
}

// ---- CDialog

HWND CDialog::Create() {
  // Close reads this: a modeless dialog must be destroyed, whereas EndDialog is for modal ones.
  Modal = 0;
  return CreateDialogParamA(Instance, MAKEINTRESOURCEA(TemplateId), Owner, SharedDialogProc, (LPARAM)this);
}

// Turns the outcome into 1 or 0 and, on failure, moves the focus to the control that caused it.
static int FinishTransfer(CDialogTransfer& transfer) {
  if (transfer.FailedId == INT_MAX) return 1;
  transfer.FocusControl(transfer.FailedId);
  return 0;
}

int CDialog::TransferData(int direction) {
  CDialogTransfer transfer(direction, HWindow);
  Transfer(transfer);
  return FinishTransfer(transfer);
}

int CDialog::ValidateData() {
  CDialogTransfer transfer(1, HWindow);
  Validate(transfer);
  return FinishTransfer(transfer);
}

void CDialog::Close(int commandId) {
  if (Modal)
    EndDialog(HWindow, commandId);
  else
    DestroyWindow(HWindow);
}

static bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

#ifndef _WIN64
static_assert(sizeof(HELPINFO) == 28, "help request size");
#endif

static void HelpCommand(CDialog& dialog) {
  // A context of -1 means that the dialog has no help.
  if (!g_pHelpProvider || dialog.HelpContextId == -1) return;
  // The Help button brings no HELPINFO as WM_HELP does, so one is filled in here for the whole
  // window and the current mouse position.
  HELPINFO info = {};
  info.cbSize = sizeof(info);
  info.iContextType = HELPINFO_WINDOW;
  info.dwContextId = dialog.TemplateId;
  GetCursorPos(&info.MousePos);
  g_pHelpProvider->ShowHelp(dialog.HWindow, dialog.HelpContextId, &info, false, false);
}

INT_PTR CDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HELP:
      if (g_pHelpProvider && HelpContextId != -1)
        g_pHelpProvider->ShowHelp(HWindow, HelpContextId, (HELPINFO*)lParam, KeyDown(VK_CONTROL), KeyDown(VK_SHIFT));
      return TRUE;
    case WM_CONTEXTMENU:
      if (g_pHelpProvider) {
        // The casts keep the sign, since monitors left of or above the primary one have negative
        // coordinates: -10 would otherwise arrive as 65526.
        POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        g_pHelpProvider->ContextMenu(HWindow, point);
      }
      return TRUE;
    case WM_INITDIALOG:
      TransferData(0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // Validation comes first, so the buffers stay unchanged and the dialog stays open if it
          // fails.
          if (ValidateData() && TransferData(1)) Close(IDOK);
          return TRUE;
        case IDCANCEL:
          Close(IDCANCEL);
          return TRUE;
        case IDHELP:
          HelpCommand(*this);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// ---- SharedDialogProc

INT_PTR CALLBACK SharedDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    CDialog* dialog = (CDialog*)lParam;
    if (!dialog) return TRUE;
    // Set before OnAttach and DialogProc run, since the transfers they may start need the window
    // handle.
    dialog->HWindow = window;
    if (!g_WindowsManager.Register(window, dialog)) return TRUE;
    dialog->OnAttach();
    return dialog->DialogProc(message, wParam, lParam);
  }
  CWindowsObject* object = g_WindowsManager.Lookup(window);
  if (message == WM_DESTROY) {
    if (!object || !object->IsKindOf(CDialog::kDialogKind)) return FALSE;
    // The object still gets WM_DESTROY while it is registered and its handle is valid.
    INT_PTR result = static_cast<CDialog*>(object)->DialogProc(message, wParam, lParam);
    g_WindowsManager.Unregister(window);
    // Unregistered first, so no later message reaches a deleted object.
    if (object->AutoDelete())
      delete object;
    else
      object->HWindow = nullptr;
    return result;
  }
  // Messages that arrive before WM_INITDIALOG have no object yet and get the default handling.
  if (!object) return FALSE;
  return static_cast<CDialog*>(object)->DialogProc(message, wParam, lParam);
}

// ---- CWindowsManager

CWindowsManager::CWindowsManager() : TDirectArray<CWindowData>(20, 10) {
  InitializeCriticalSection(&Lock);
  ZeroMemory(Cache, sizeof(Cache));
}

CWindowsManager::~CWindowsManager() { DeleteCriticalSection(&Lock); }

// Binary search by handle value; the caller must hold Lock. If the handle is missing, index is
// where it belongs: with 10, 20 and 30, a search for 25 ends at 2, in front of 30.
bool CWindowsManager::FindIndex(HWND window, int& index) {
  UINT_PTR key = (UINT_PTR)window;
  int low = 0, high = Count() - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    UINT_PTR value = (UINT_PTR)(*this)[middle].Window;
    if (value == key) {
      index = middle;
      return true;
    }
    if (value < key)
      low = middle + 1;
    else
      high = middle - 1;
  }
  index = low;
  return false;
}

// Returns 0 if the window is registered already, keeping the old entry, or if the insertion fails.
// Inserting at the index from FindIndex keeps the table sorted.
int CWindowsManager::Register(HWND window, CWindowsObject* object) {
  EnterCriticalSection(&Lock);
  int index;
  int result = 0;
  if (!FindIndex(window, index)) {
    CWindowData data = {window, object};
    if (Insert(index, data)) {
      Cache[Slot(window)] = {window, object};
      result = 1;
    } else {
      ResetState();
    }
  }
  LeaveCriticalSection(&Lock);
  return result;
}

void CWindowsManager::Unregister(HWND window) {
  EnterCriticalSection(&Lock);
  CCacheSlot& slot = Cache[Slot(window)];
  // Lookup trusts the cache without asking the table, so a slot left behind would lead to a
  // removed object. A slot that has passed to another window is left alone.
  if (slot.Window == window) slot = {nullptr, nullptr};
  int index;
  if (FindIndex(window, index)) Delete(index);
  LeaveCriticalSection(&Lock);
}

CWindowsObject* CWindowsManager::Lookup(HWND window) {
  // Needed for lookups too, because a miss in the cache rewrites the slot.
  EnterCriticalSection(&Lock);
  CCacheSlot& slot = Cache[Slot(window)];
  CWindowsObject* object = nullptr;
  int index;
  // Empty slots hold a null window, so a null handle must not count as a hit.
  if (window && slot.Window == window) {
    object = slot.Object;
  } else if (FindIndex(window, index)) {
    object = (*this)[index].Object;
    slot = {window, object};
  }
  LeaveCriticalSection(&Lock);
  return object;
}

// ---- CenterOnMonitor

static bool ShowsOnScreen(HWND window) { return window && IsWindowVisible(window) && !IsIconic(window); }

// Climbs from a child window to the window that holds it, but stops below a hidden parent.
static HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
    HWND parent = GetParent(window);
    if (!parent || !IsWindowVisible(parent)) break;
    window = parent;
  }
  return window;
}

// Prefers the monitor of a visible reference, then that of the foreground window if it belongs to
// this process, and otherwise the primary one.
static HMONITOR ChooseMonitor(HWND reference) {
  if (ShowsOnScreen(reference)) return MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST);
  HWND foreground = GetForegroundWindow();
  DWORD processId = 0;
  if (foreground) GetWindowThreadProcessId(foreground, &processId);
  if (foreground && processId == GetCurrentProcessId())
    return MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST);
  POINT origin = {0, 0};
  return MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
}

// Keeps a span [start, start + size) inside [low, high).
static int HoldInside(int start, int size, int low, int high) {
  if (start < low) start = low;
  // A span too large for the range starts at low, so its beginning stays visible. One that fits is
  // moved back: start 900 and size 200 in 0 to 1000 give 800.
  if (size > high - low) return low;
  if (start + size > high) start = high - size;
  return start;
}

void CenterOnMonitor(HWND window, HWND reference, bool useTopLevel) {
  // A maximized window keeps its place.
  if (!window || IsZoomed(window)) return;
  if (useTopLevel) reference = TopLevelOf(reference);
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  GetMonitorInfoA(ChooseMonitor(reference), &info);
  RECT work = info.rcWork;
  RECT target = work;
  // Without a visible reference the window is centered in the work area.
  if (ShowsOnScreen(reference)) GetWindowRect(reference, &target);
  RECT own;
  GetWindowRect(window, &own);
  int width = own.right - own.left, height = own.bottom - own.top;
  // With a target from 100 to 500 and a width of 200, left is 100 + (400 - 200) / 2 = 200.
  int left = target.left + ((target.right - target.left) - width) / 2;
  int top = target.top + ((target.bottom - target.top) - height) / 2;
  left = HoldInside(left, width, work.left, work.right);
  top = HoldInside(top, height, work.top, work.bottom);
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace hlidan
