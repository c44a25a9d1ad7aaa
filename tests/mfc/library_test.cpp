// A modeless dialog that lives in a library built by the test: its template
// comes from the library, and the program's message loop drives it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "resource.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

class LibraryDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    library = ::LoadLibraryA("mfc_testdll.dll");
    ASSERT_TRUE(library != nullptr);
    open = (HWND(*)(HWND))::GetProcAddress(library, "OpenToolDialog");
    clicks = (int (*)())::GetProcAddress(library, "ToolDialogClicks");
    close = (void (*)())::GetProcAddress(library, "CloseToolDialog");
    mainWindow = (HWND(*)())::GetProcAddress(library, "LibraryMainWindow");
    ASSERT_TRUE(open && clicks && close && mainWindow);
    owner = ::CreateWindowA("STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
    dialog = open(owner);
    ASSERT_TRUE(dialog != nullptr);
    PumpMessages();
  }
  void TearDown() override {
    if (close) close();
    if (owner) ::DestroyWindow(owner);
    PumpMessages();
    if (library) ::FreeLibrary(library);
  }
  HWND Item(int id) { return ::GetDlgItem(dialog, id); }

  HMODULE library = nullptr;
  HWND (*open)(HWND) = nullptr;
  int (*clicks)() = nullptr;
  void (*close)() = nullptr;
  HWND (*mainWindow)() = nullptr;
  HWND owner = nullptr;
  HWND dialog = nullptr;
};

TEST_F(LibraryDialogTest, TemplateComesFromTheLibrary) {
  EXPECT_EQ("Nástroj z knihovny", GetText(dialog));
  // The program finds the library's object of the window.
  EXPECT_NE(nullptr, CWnd::FromHandlePermanent(dialog));
  EXPECT_EQ(owner, ::GetWindow(dialog, GW_OWNER));
}

TEST_F(LibraryDialogTest, KeyboardNavigationWorksInTheProgramsLoop) {
  ScreenshotOnFailure shot(dialog, "library");
  ::SetFocus(Item(IDC_TOOL_FIRST));
  PressKey(VK_TAB);
  EXPECT_EQ(Item(IDC_TOOL_SECOND), Focus());
  PressKey(VK_TAB, kShift);
  EXPECT_EQ(Item(IDC_TOOL_FIRST), Focus());
  TypeText(Item(IDC_TOOL_FIRST), "12");
  EXPECT_EQ("12", GetText(Item(IDC_TOOL_FIRST)));
  // Enter runs the default button; Esc cancels, which hides a modeless dialog.
  PressKey(VK_RETURN);
  EXPECT_EQ(1, clicks());
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(IsVisible(dialog));
  EXPECT_TRUE(::IsWindow(dialog));
}

TEST_F(LibraryDialogTest, LibraryFindsTheProgramsMainWindow) {
  class CTestApp : public CWinApp {
  } app;
  CFrameWnd* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Hlavní okno"));
  app.m_pMainWnd = frame;
  HWND frameWnd = frame->m_hWnd;
  EXPECT_EQ(frame, AfxGetMainWnd());
  EXPECT_EQ(frameWnd, mainWindow());
  app.m_pMainWnd = nullptr;
  ::DestroyWindow(frameWnd);
}

}  // namespace
