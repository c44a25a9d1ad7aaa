// What the program sets up for its whole run beside its windows: the wheel
// that scrolls the window under the cursor, and GDI+.
#pragma once

#include <windows.h>

// Get-message hook: a wheel message goes to the window of this process under
// the cursor instead of the focus window, unless a window has the capture.
LRESULT CALLBACK MouseWheelHookProc(int code, WPARAM wParam, LPARAM lParam);

// Installs MouseWheelHookProc for the constructing thread; removes it when
// it was installed.
class CMouseWheelHook {
public:
  CMouseWheelHook();
  ~CMouseWheelHook();
  CMouseWheelHook(const CMouseWheelHook&) = delete;
  CMouseWheelHook& operator=(const CMouseWheelHook&) = delete;
  bool Installed() const { return m_hHook != nullptr; }
private:
  HHOOK m_hHook;
};

// Starts GDI+ (version 1, background thread and codecs not suppressed) and
// shuts it down with the token it got. One static object of the program,
// made deferred: nothing draws with GDI+ before the main frame shows, so the
// library is loaded and started only then (StartDeferred), not before the
// program's first window.
class CGdiplusInit {
public:
  enum Deferred { deferred };
  CGdiplusInit();
  explicit CGdiplusInit(Deferred);
  ~CGdiplusInit();
  CGdiplusInit(const CGdiplusInit&) = delete;
  CGdiplusInit& operator=(const CGdiplusInit&) = delete;
  ULONG_PTR Token() const { return m_Token; }
  // Starts the deferred object, once; without one, nothing.
  static void StartDeferred();
private:
  void Start();
  ULONG_PTR m_Token;
};
