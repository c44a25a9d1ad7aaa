// The mouse wheel with the program's get-message hook: two grids side by
// side, the focus in the left one, the cursor at different places. Windows
// queues a wheel turn for the focus window (with the cursor's place): without
// the hook the focus window takes every turn; with it, the grid under the
// cursor does. Wine queues real input for the window under the cursor
// already; the hook must not spoil that.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gridowner.h"
#include "processhooks.h"
#include "winsupport.h"

namespace {

const int kRows = 100;

void OpenAt(CGridOwner& owner, int x) {
  owner.rows.resize(kRows);
  for (int i = 0; i < kRows; ++i) owner.rows[i].text = "Řádek " + std::to_string(i);
  ASSERT_TRUE(owner.Open(
      [](CGrid& grid) { RegisterTestColumns(grid); },
      [](CGrid& grid) { grid.AddViewColumn(grid.AddView("První", 0), kText, 120); }));
  for (int i = 0; i < kRows; ++i) owner.grid->AddItem(owner.Data(i), FALSE, FALSE);
  ::SetWindowPos(owner.m_hWnd, nullptr, x, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
}

POINT MiddleOf(HWND window) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// One notch towards the user with the cursor at the place: queued for the
// focus window as Windows does, or as real input from the mouse.
void QueueWheelAt(POINT at) {
  ::SetCursorPos(at.x, at.y);
  ::PostMessageA(::GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), MAKELPARAM(at.x, at.y));
}

void TurnWheelAt(POINT at) {
  ::SetCursorPos(at.x, at.y);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = (DWORD)-WHEEL_DELTA;
  ASSERT_EQ(1u, ::SendInput(1, &input, sizeof input));
}

TEST(GridWheel, ScrollsTheGridUnderTheCursor) {
  EnsureGridRegistered();
  CGridOwner left, right;
  OpenAt(left, 20);
  RECT leftRect;
  ::GetWindowRect(left.m_hWnd, &leftRect);
  OpenAt(right, leftRect.right + 20);
  testsupport::ScreenshotOnFailure shot(::GetDesktopWindow(), "grid_wheel");
  const POINT overLeft = MiddleOf(left.grid->m_hWnd), overRight = MiddleOf(right.grid->m_hWnd);
  // Below and right of both owners: no window of this process.
  const POINT overNothing = {::GetSystemMetrics(SM_CXSCREEN) - 5, ::GetSystemMetrics(SM_CYSCREEN) - 5};
  DWORD process = 0;
  ::GetWindowThreadProcessId(::WindowFromPoint(overNothing), &process);
  ASSERT_NE(::GetCurrentProcessId(), process);

  struct Case {
    const char* name;
    bool hook;
    POINT cursor;
    bool capture;       // a window of the process holds the mouse
    bool leftScrolls;   // else the right grid scrolls
    bool realInput = false;
  };
  const Case cases[] = {
      {"over the other grid", true, overRight, false, false},
      {"over the focused grid", true, overLeft, false, true},
      {"over no window of ours", true, overNothing, false, true},
      {"with the mouse captured", true, overRight, true, true},
      {"without the hook", false, overRight, false, true},
      {"real input over the other grid", true, overRight, false, false, true},
      {"real input over the focused grid", true, overLeft, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CMouseWheelHook> hook;
    if (c.hook) {
      hook.reset(new CMouseWheelHook);
      ASSERT_TRUE(hook->Installed());
    }
    ::SetForegroundWindow(left.m_hWnd);
    ::SetFocus(left.grid->m_hWnd);
    ASSERT_EQ(left.grid->m_hWnd, ::GetFocus());
    if (c.capture) ::SetCapture(left.m_hWnd);
    left.grid->m_nTop = right.grid->m_nTop = 0;
    left.grid->m_nWheel = right.grid->m_nWheel = 0;
    if (c.realInput) TurnWheelAt(c.cursor);
    else QueueWheelAt(c.cursor);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return left.grid->m_nTop != 0 || right.grid->m_nTop != 0; }))
        << "the wheel reached no grid";
    testsupport::PumpMessages();
    if (c.capture) ::ReleaseCapture();
    EXPECT_EQ(c.leftScrolls, left.grid->m_nTop > 0);
    EXPECT_EQ(!c.leftScrolls, right.grid->m_nTop > 0);
  }
}

}  // namespace
