// The window layer's own guarantees that the test rig relies on: reflection
// to subclassed controls, temporary wrappers, the exception boundary, and the
// rig's screenshots.
#include <afxcmn.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// COLORREF keeps red in its low byte, so this is 0x0000FF, while the screenshot below gives the
// same red as 0xFF0000.
const COLORREF kRed = RGB(255, 0, 0);

class CRedLabel : public CStatic {
public:
  CRedLabel() : m_brush(kRed) {}
  int m_nColorRequests = 0;
protected:
  // The parent gets the colour message and MFC reflects it to this object. SetBkColor covers the
  // cells behind the text, the returned brush the rest of the label. The brush is a member because
  // Windows still paints with it after the handler has returned.
  afx_msg HBRUSH CtlColor(CDC* dc, UINT) {
    ++m_nColorRequests;
    dc->SetBkColor(kRed);
    return m_brush;
  }
  CBrush m_brush;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRedLabel, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(Reflection, ColourOfAStaticComesFromItsOwnObjectAndShowsOnTheScreen) {
  CDialog dialog(IDD_CZECH_DIALOG);
  ASSERT_TRUE(dialog.Create(IDD_CZECH_DIALOG));
  ScreenshotOnFailure shot(dialog.m_hWnd, "red");
  CRedLabel label;
  ASSERT_TRUE(label.SubclassDlgItem(IDC_LABEL, &dialog));
  dialog.ShowWindow(SW_SHOW);
  label.Invalidate();
  // Painting comes through messages, so the capture must wait until the handler has run at least
  // once.
  ASSERT_TRUE(PumpUntil([&] { return label.m_nColorRequests > 0; }));
  CRect r;
  label.GetWindowRect(&r);
  CRect window;
  dialog.GetWindowRect(&window);
  Bitmap shot_ = CaptureWindow(dialog.m_hWnd);
  // Equal widths show that the capture spans the whole window with its frame, so a screen position
  // minus the window's corner is a valid pixel position.
  ASSERT_EQ(window.Width(), shot_.width);
  // The label's left edge, below its text's baseline: background only.
  EXPECT_EQ(0xFF0000u, shot_.At(r.left - window.left + 1, r.bottom - window.top - 1));
  dialog.DestroyWindow();
}

class CVetoTabs : public CTabCtrl {
public:
  bool m_bVeto = false;
  int m_nChanges = 0;
protected:
  // For this notification a nonzero result keeps the old tab and zero lets the change go on.
  afx_msg void OnSelchanging(NMHDR*, LRESULT* result) { *result = m_bVeto ? 1 : 0; }
  afx_msg void OnSelchange(NMHDR*, LRESULT* result) {
    ++m_nChanges;
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CVetoTabs, CTabCtrl)
  ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelchanging)
  ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

class CTabParent : public CWnd {
public:
  int m_nParentNotifications = 0;
protected:
  // Counts only what the tab control fails to consume: ON_NOTIFY_REFLECT ends the routing in the
  // child. The 7 in the map below must equal the id given to tabs.Create, or the count would stay
  // 0 for the wrong reason.
  afx_msg void OnParentSelchange(NMHDR*, LRESULT*) { ++m_nParentNotifications; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTabParent, CWnd)
  ON_NOTIFY(TCN_SELCHANGE, 7, OnParentSelchange)
END_MESSAGE_MAP()

TEST(Reflection, TabNotificationsReachTheTabControlNotItsParent) {
  CTabParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  ScreenshotOnFailure shot(parent.m_hWnd, "tabs");
  CVetoTabs tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 380, 200), &parent, 7));
  tabs.InsertItem(0, "Zakázka");
  tabs.InsertItem(1, "Místnosti");
  PumpMessages();
  CRect second;
  // The rectangle is in the control's client coordinates, which are also what the mouse messages
  // carry.
  tabs.GetItemRect(1, &second);
  struct Case { bool veto; int selection; int changes; };
  // The order matters, since both clicks go to tab 1 and nothing is reset between them. The vetoed
  // click leaves tab 0 selected with 0 changes; the allowed one then selects tab 1 and brings the
  // running count to 1.
  const Case cases[] = {{true, 0, 0}, {false, 1, 1}};
  for (const Case& c : cases) {
    tabs.m_bVeto = c.veto;
    ::PostMessageA(tabs.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    ::PostMessageA(tabs.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    PumpMessages();
    EXPECT_EQ(c.selection, tabs.GetCurSel()) << "veto " << c.veto;
    EXPECT_EQ(c.changes, tabs.m_nChanges) << "veto " << c.veto;
  }
  EXPECT_EQ(0, parent.m_nParentNotifications);
  parent.DestroyWindow();
}

TEST(TemporaryWrappers, ForeignWindowGetsAWrapperThatIdleFreesWithoutDestroyingTheWindow) {
  HWND foreign = ::CreateWindowA("STATIC", "cizí", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(foreign != nullptr);
  // The window was made without MFC, so no permanent object exists and FromHandle makes a
  // temporary one, which the second call finds again.
  CWnd* wrapper = CWnd::FromHandle(foreign);
  EXPECT_EQ(wrapper, CWnd::FromHandle(foreign));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
  EXPECT_EQ(foreign, wrapper->m_hWnd);
  // From here on the old wrapper pointer must not be used, hence the new FromHandle call below.
  AfxIdleCleanup();
  EXPECT_TRUE(::IsWindow(foreign));
  EXPECT_EQ("cizí", GetText(CWnd::FromHandle(foreign)->m_hWnd));
  ::DestroyWindow(foreign);
}

class CThrowingWnd : public CWnd {
protected:
  afx_msg void OnTimer(UINT_PTR) { throw std::runtime_error("handler failed"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

// Runs only as the child process of the next test.
TEST(ExceptionBoundary, ChildThrowsInAHandler) {
  if (!getenv("ZELMORA_THROW_CHILD")) GTEST_SKIP() << "runs as a child process only";
  CThrowingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Sending within one thread calls the window procedure directly, so the exception is thrown
  // during this call and the next line runs only if it was swallowed.
  wnd.SendMessage(WM_TIMER, 1);
  ADD_FAILURE() << "the process should have ended";
}

TEST(ExceptionBoundary, ExceptionInAHandlerEndsTheProcessWithItsOwnCode) {
  DWORD code = RunSelf("ExceptionBoundary.ChildThrowsInAHandler", "ZELMORA_THROW_CHILD", "1");
  EXPECT_EQ(AFX_EXIT_WNDPROC_EXCEPTION, code);
}

// The child-process runner cannot hide a renamed test or a hang: each is a
// failure of the caller, with a value no child gives.
DWORD RunNoTest() { return RunSelf("RigChild.NoSuchTest"); }
DWORD RunHanging() { return RunSelf("RigChild.DISABLED_NeverEnds", nullptr, nullptr, 3000); }
// Started without the variable its test waits for, as a mistyped name would.
DWORD RunSkipping() { return RunSelf("RigChild.DISABLED_SkipsWithoutItsVariable"); }

// The DISABLED_ prefix keeps an ordinary run from sleeping here forever.
TEST(RigChild, DISABLED_NeverEnds) { Sleep(INFINITE); }

TEST(RigChild, DISABLED_SkipsWithoutItsVariable) {
  if (!getenv("ZELMORA_RIG_SKIP_CHILD")) GTEST_SKIP() << "runs as a child process only";
}

TEST(Rig, ChildThatRanNoTestFailsTheCaller) {
  DWORD code = 0;
  // Passes only if the statement makes exactly one non-fatal failure containing this text. Being
  // non-fatal, it still lets the code be assigned and compared below.
  EXPECT_NONFATAL_FAILURE(code = RunNoTest(), "started no test");
  EXPECT_EQ(kChildRanNoTest, code);
}

TEST(Rig, ChildThatSkippedItsTestFailsTheCaller) {
  DWORD code = 0;
  EXPECT_NONFATAL_FAILURE(code = RunSkipping(), "skipped a test");
  EXPECT_EQ(kChildSkippedTest, code);
}

TEST(Rig, ChildThatNeverEndsIsEndedAndFailsTheCaller) {
  DWORD code = 0;
  EXPECT_NONFATAL_FAILURE(code = RunHanging(), "did not end");
  EXPECT_EQ(kChildKilled, code);
}

TEST(Rig, SavedScreenshotIsAPngOfTheWindowsSize) {
  Bitmap bitmap;
  bitmap.width = 3;
  bitmap.height = 2;
  // Six pixels for 3 x 2, each as 0xRRGGBB.
  bitmap.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF, 0x123456};
  std::string path = TempFolder("png") + "shot.png";
  ASSERT_TRUE(SavePng(path, bitmap));
  std::vector<unsigned char> bytes = ReadFileBytes(path);
  // 33 bytes are the 8 of the signature and the whole IHDR chunk: length 4, type 4, data 13,
  // checksum 4.
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(0, memcmp(bytes.data(), signature, 8));
  EXPECT_EQ(0, memcmp(bytes.data() + 12, "IHDR", 4));
  // Width fills bytes 16 to 19 and height 20 to 23, high byte first, so small sizes show in the
  // last byte of each.
  EXPECT_EQ(3, bytes[19]);
  EXPECT_EQ(2, bytes[23]);
}

}  // namespace
