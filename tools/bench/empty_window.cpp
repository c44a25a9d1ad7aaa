// The start-up benchmark's reference: an empty Win32 program that shows one
// window and ends when it is closed.
#include <windows.h>

namespace {
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Closing the window reaches DefWindowProcA, which destroys it; the quit message posted here
  // then ends the loop in WinMain.
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour passed as a class brush needs 1 added, so that colour 0 differs from a null
  // brush.
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = "BenchEmptyWindow";
  if (!RegisterClassA(&wc)) return 2;
  HWND window = CreateWindowA(wc.lpszClassName, "Prazdne okno", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 800,
                              600, nullptr, nullptr, instance, nullptr);
  if (!window) return 3;
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  // GetMessageA returns 0 for WM_QUIT and -1 on an error; both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
