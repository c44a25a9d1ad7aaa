// An MDI frame with two children: command routing, command states of the
// menu, the end of a child.
#include <afxext.h>
#include <gtest/gtest.h>

#include <memory>

#include "resource.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

struct Counts {
  int frame = 0;
  int frameGreyed = 0;
};

class CTestChild : public CMDIChildWnd {
public:
  CTestChild(int* deleted) : m_pDeleted(deleted) {}
  ~CTestChild() override { ++*m_pDeleted; }
  int m_nCommands = 0;
protected:
  afx_msg void OnChildCommand() { ++m_nCommands; }
  int* m_pDeleted;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
  ON_COMMAND(ID_CHILD_COMMAND, OnChildCommand)
END_MESSAGE_MAP()

class CTestFrame : public CMDIFrameWnd {
public:
  explicit CTestFrame(Counts* counts) : m_pCounts(counts) {}
  CToolBar m_wndToolBar;
protected:
  afx_msg void OnChildCommand() { ++m_pCounts->frame; }
  afx_msg void OnFrameCommand() { ++m_pCounts->frame; }
  afx_msg void OnGreyedCommand() { ++m_pCounts->frameGreyed; }
  afx_msg void OnUpdateGreyed(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }
  Counts* m_pCounts;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CMDIFrameWnd)
  ON_COMMAND(ID_CHILD_COMMAND, OnChildCommand)
  ON_COMMAND(ID_FRAME_COMMAND, OnFrameCommand)
  ON_COMMAND(ID_GREYED_COMMAND, OnGreyedCommand)
  ON_UPDATE_COMMAND_UI(ID_GREYED_COMMAND, OnUpdateGreyed)
END_MESSAGE_MAP()

class MdiFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    frame = new CTestFrame(&counts);
    ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW));
    frameWnd = frame->m_hWnd;
    frame->MoveWindow(0, 0, 640, 480);
    frame->ShowWindow(SW_SHOW);
    for (int i = 0; i < 2; ++i) {
      children[i] = new CTestChild(&deleted[i]);
      ASSERT_TRUE(children[i]->Create(nullptr, i ? "Druhé" : "První", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      CFrameWnd::rectDefault, frame));
    }
    PumpMessages();
  }
  void TearDown() override {
    if (::IsWindow(frameWnd)) ::DestroyWindow(frameWnd);
    PumpMessages();
  }
  UINT MenuState(UINT id) { return ::GetMenuState(::GetMenu(frameWnd), id, MF_BYCOMMAND); }
  void OpenFileMenu() {
    HMENU file = ::GetSubMenu(::GetMenu(frameWnd), 0);
    ::SendMessageA(frameWnd, WM_INITMENUPOPUP, (WPARAM)file, MAKELPARAM(0, FALSE));
  }

  Counts counts;
  int deleted[2] = {0, 0};
  CTestFrame* frame = nullptr;
  HWND frameWnd = nullptr;
  CTestChild* children[2] = {nullptr, nullptr};
};

TEST_F(MdiFrameTest, MenuCommandReachesTheActiveChildFirst) {
  ScreenshotOnFailure shot(frameWnd, "mdi");
  frame->MDIActivate(children[0]);
  EXPECT_EQ(children[0], frame->MDIGetActive());
  ::SendMessageA(frameWnd, WM_COMMAND, ID_CHILD_COMMAND, 0);
  frame->MDIActivate(children[1]);
  ::SendMessageA(frameWnd, WM_COMMAND, ID_CHILD_COMMAND, 0);
  ::SendMessageA(frameWnd, WM_COMMAND, ID_CHILD_COMMAND, 0);
  EXPECT_EQ(1, children[0]->m_nCommands);
  EXPECT_EQ(2, children[1]->m_nCommands);
  EXPECT_EQ(0, counts.frame);
  // A command that no child handles goes on to the frame.
  ::SendMessageA(frameWnd, WM_COMMAND, ID_FRAME_COMMAND, 0);
  EXPECT_EQ(1, counts.frame);
}

TEST_F(MdiFrameTest, AcceleratorOfTheFrameReachesTheActiveChild) {
  frame->MDIActivate(children[1]);
  ::SetFocus(children[1]->m_hWnd);
  PressKey('K', kCtrl);
  EXPECT_EQ(1, children[1]->m_nCommands);
  EXPECT_EQ(0, children[0]->m_nCommands);
}

TEST_F(MdiFrameTest, UpdateHandlersSetTheStatesOfMenuItems) {
  OpenFileMenu();
  EXPECT_TRUE(MenuState(ID_GREYED_COMMAND) & MF_GRAYED);
  EXPECT_FALSE(MenuState(ID_CHILD_COMMAND) & MF_GRAYED);
  EXPECT_FALSE(MenuState(ID_FRAME_COMMAND) & MF_GRAYED);
  // Without any handler the item is greyed.
  EXPECT_TRUE(MenuState(ID_UNHANDLED_COMMAND) & MF_GRAYED);
}

TEST_F(MdiFrameTest, GreyedCommandIsNotRunEvenWhenItArrives) {
  ::SendMessageA(frameWnd, WM_COMMAND, ID_GREYED_COMMAND, 0);
  EXPECT_EQ(0, counts.frameGreyed);
}

TEST_F(MdiFrameTest, ClosingAChildDeletesItsObject) {
  HWND first = children[0]->m_hWnd;
  ::SendMessageA(first, WM_CLOSE, 0, 0);
  EXPECT_EQ(1, deleted[0]);
  EXPECT_EQ(0, deleted[1]);
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_EQ(children[1], frame->MDIGetActive());
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(first));
}

TEST_F(MdiFrameTest, DestroyingTheFrameDeletesTheChildrenAndTheFrame) {
  ::DestroyWindow(frameWnd);
  EXPECT_EQ(1, deleted[0]);
  EXPECT_EQ(1, deleted[1]);
}

TEST_F(MdiFrameTest, ToolbarButtonsFollowTheUpdateHandlersAtIdle) {
  ASSERT_TRUE(frame->m_wndToolBar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  const UINT buttons[] = {ID_CHILD_COMMAND, ID_SEPARATOR, ID_GREYED_COMMAND, ID_UNHANDLED_COMMAND};
  ASSERT_TRUE(frame->m_wndToolBar.SetButtons(buttons, 4));
  frame->RecalcLayout();
  frame->OnIdleUpdateCmdUI();
  HWND bar = frame->m_wndToolBar.m_hWnd;
  EXPECT_TRUE(::SendMessageA(bar, TB_ISBUTTONENABLED, ID_CHILD_COMMAND, 0));
  EXPECT_FALSE(::SendMessageA(bar, TB_ISBUTTONENABLED, ID_GREYED_COMMAND, 0));
  EXPECT_FALSE(::SendMessageA(bar, TB_ISBUTTONENABLED, ID_UNHANDLED_COMMAND, 0));
  // The bar sits at the top; the MDI client starts below it.
  CRect barRect, clientRect;
  ::GetWindowRect(bar, &barRect);
  ::GetWindowRect(frame->m_hWndMDIClient, &clientRect);
  EXPECT_GE(clientRect.top, barRect.bottom);
}

}  // namespace
