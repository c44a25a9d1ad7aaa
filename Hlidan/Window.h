// The monitor's small window framework: window objects, a dialog base with
// the Transfer/Validate cycle, the process-wide map from window to object
// and placement on a monitor.
#pragma once

#include <windows.h>

#include "DirectArray.h"

namespace hlidan {

class CWindowsObject {
public:
  CWindowsObject() = default;
  virtual ~CWindowsObject() = default;
  virtual bool IsKindOf(int kind) const { return false; }
  virtual int GetKind() const { return 0; }
  virtual bool AutoDelete() const { return AutoDeleteMode == 0; }

  HWND HWindow = nullptr;
  int HelpContextId = -1;
  int AutoDeleteMode = 0;  // 0: deleted with its window
};

class CDialogTransfer {
public:
  CDialogTransfer(int direction, HWND dialog) : Direction(direction), Dialog(dialog) {}
  void TransferText(int id, char* buffer, int size, bool selectAll);
  void FocusControl(int id);

  int FailedId = INT_MAX;  // INT_MAX: no failure
  int Direction;           // 0: data to the controls, 1: controls to the data
  HWND Dialog;
};

class CDialog : public CWindowsObject {
public:
  enum { kDialogKind = 2 };
  CDialog(HINSTANCE instance, int templateId, HWND owner = nullptr)
      : Instance(instance), TemplateId(templateId), Owner(owner) {}
  bool IsKindOf(int kind) const override { return kind == kDialogKind; }
  int GetKind() const override { return kDialogKind; }
  bool AutoDelete() const override { return AutoDeleteMode == 0 || (AutoDeleteMode == 2 && !Modal); }

  virtual int ValidateData();
  virtual void Validate(CDialogTransfer&) {}
  virtual int TransferData(int direction);
  virtual void Transfer(CDialogTransfer&) {}
  virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnAttach() {}

  HWND Create();
  void Close(int commandId);

  int Modal = 0;
  HINSTANCE Instance;
  int TemplateId;
  HWND Owner;
};

// Receives help requests of the dialogs; the monitor installs none.
class CHelpProvider {
public:
  virtual ~CHelpProvider() = default;
  virtual void ShowHelp(HWND window, int contextId, HELPINFO* info, bool ctrl, bool shift) = 0;
  virtual void ContextMenu(HWND window, POINT point) = 0;
};
extern CHelpProvider* g_pHelpProvider;

struct CWindowData {
  HWND Window;
  CWindowsObject* Object;
};

class CWindowsManager : public TDirectArray<CWindowData> {
public:
  CWindowsManager();
  ~CWindowsManager();
  int Register(HWND window, CWindowsObject* object);
  void Unregister(HWND window);
  CWindowsObject* Lookup(HWND window);
  bool FindIndex(HWND window, int& index);

private:
  struct CCacheSlot {
    HWND Window;
    CWindowsObject* Object;
  };
  static int Slot(HWND window) { return (int)((UINT_PTR)window & 0xFF); }
  CRITICAL_SECTION Lock;
  CCacheSlot Cache[256];
};
extern CWindowsManager g_WindowsManager;

INT_PTR CALLBACK SharedDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void CenterOnMonitor(HWND window, HWND reference, bool useTopLevel);

}  // namespace hlidan
