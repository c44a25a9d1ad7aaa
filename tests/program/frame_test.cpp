// The main frame in this process, started through the application object as
// the program starts it: menu, toolbar, status bar, enable rules, the size
// limit and the outline drag, the frame's messages and the About box.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>
#include <shlobj.h>
#include <commdlg.h>
#include <float.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "Folders.h"
#include "appsupport.h"
#include "MainFrm.h"
#include "Program.h"
#include "TobraskKatalog.h"
#include "programsupport.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"


using namespace programtest;
using namespace testsupport;

namespace {

// One frame serves the whole suite, so size, toolbar and status text carry over from test to test,
// and a test that changes something later ones rely on must put it back. If the start fails, the
// fatal check in SetUp keeps the test bodies from using a null frame.
class Frame : public testing::Test {
protected:
  static void SetUpTestSuite() {
    frame = StartApp("velunaframe");
    started = frame != nullptr;
  }
  static void TearDownTestSuite() { EndApp(frame); }
  void SetUp() override { ASSERT_TRUE(started && frame && frame->m_hWnd); }

  static BOOL started;
  static CMainFrame* frame;
};
BOOL Frame::started = FALSE;
CMainFrame* Frame::frame = nullptr;

// The flags decide whether item is a position or a command id. The buffer starts empty, so an item
// that is not found compares as an empty text.
std::string MenuText(HMENU menu, UINT item, UINT flags) {
  char text[256] = "";
  ::GetMenuStringA(menu, item, text, sizeof(text), flags);
  return text;
}

struct Command {
  UINT id;
  const char* text;
  bool enabledWithoutJob;
};

// The rows stand in menu order, since they are compared by position. An id of 0 is a separator,
// which is also what GetMenuItemID returns for one. The row 57616 is MFC's first recent-file
// entry; its text and state depend on the recent list, so the tests check only its id.
const Command kFileMenu[] = {
  {57600, "&Nový...\tCtrl+N", true},
  {57601, "&Otevřít...\tCtrl+O", true},
  {57602, "&Zavřít", false},
  {0, nullptr, false},
  {57603, "&Uložit\tCtrl+S", false},
  {57604, "Uložit j&ako...", false},
  {0, nullptr, false},
  {57605, "Vzhle&d stránky...", false},
  {57606, "Nasta&vení tiskárny...", false},
  {57609, "Ná&hled", false},
  {57607, "&Tisk... \tCtrl+P", false},
  {0, nullptr, false},
  {32771, "Údaje o zakáz&ce...", false},
  {0, nullptr, false},
  {57616, "S&eznam souborů", false},
  {0, nullptr, false},
  {57665, "&Konec", true},
};

}  // namespace

TEST_F(Frame, TitleMenuToolbarAndIdleText) {
  ScreenshotOnFailure shot(frame->m_hWnd, "frame_menu");
  char title[256] = "";
  ::GetWindowTextA(frame->m_hWnd, title, sizeof(title));
  EXPECT_STREQ(kTitle, title);
  EXPECT_STREQ(kTitle, (const char*)frame->GetTitle());
  CRect r;
  // These are the start-up sizes, so this test counts on running before the ones that resize the
  // shared frame.
  frame->GetWindowRect(&r);
  // 800 x 600 is asked for, and the frame's minimum height of 630 holds.
  EXPECT_EQ(800, r.Width());
  EXPECT_EQ(630, r.Height());

  HMENU menu = ::GetMenu(frame->m_hWnd);
  ASSERT_NE(menu, nullptr);
  const char* const tops[] = {"&Soubor", "&Nástroje", "&Okno", "Ná&pověda"};
  ASSERT_EQ(4, ::GetMenuItemCount(menu));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tops[i], MenuText(menu, i, MF_BYPOSITION));
  HMENU file = ::GetSubMenu(menu, 0);
  ASSERT_EQ((int)(sizeof(kFileMenu) / sizeof(kFileMenu[0])), ::GetMenuItemCount(file));
  for (int i = 0; i < ::GetMenuItemCount(file); ++i) {
    const Command& c = kFileMenu[i];
    EXPECT_EQ(c.id, ::GetMenuItemID(file, i)) << i;
    if (c.text && c.id != 57616) { EXPECT_EQ(c.text, MenuText(file, i, MF_BYPOSITION)) << i; }
  }
  EXPECT_EQ("&Možnosti...", MenuText(menu, 32772, MF_BYCOMMAND));
  EXPECT_EQ("Uspořá&dat", MenuText(menu, 57650, MF_BYCOMMAND));
  EXPECT_EQ("Nápověda pro KALDEN-VELUNA...\tF1", MenuText(menu, 57670, MF_BYCOMMAND));
  EXPECT_EQ("O aplikaci KALDEN-VELUNA...", MenuText(menu, 57664, MF_BYCOMMAND));

  const UINT buttons[] = {57600, 57601, 57603, 0, 57609, 57607, 0, 57670, 32773};
  ASSERT_EQ(9, (int)frame->m_wndToolBar.SendMessage(TB_BUTTONCOUNT));
  for (int i = 0; i < 9; ++i) {
    TBBUTTON button = {};
    frame->m_wndToolBar.SendMessage(TB_GETBUTTON, i, (LPARAM)&button);
    // A separator's command id is not compared: at index 3 the table holds 0 and both sides become
    // 0. The next check then requires the separator style exactly where the table has 0.
    EXPECT_EQ(buttons[i], buttons[i] ? (UINT)button.idCommand : 0u) << i;
    EXPECT_EQ(buttons[i] == 0, (button.fsStyle & TBSTYLE_SEP) != 0) << i;
  }
  EXPECT_STREQ("Připraven", (const char*)frame->m_wndStatusBar.GetPaneText(0));
  const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(indicators[i], frame->m_wndStatusBar.GetItemID(i)) << i;
}

TEST_F(Frame, WithoutJobOrPrintEngineOnlyTheAlwaysCommandsAreEnabled) {
  HMENU file = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
  // MFC runs the enable handlers when a popup is about to open. Without this message the items
  // would still have the state they were loaded with.
  frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)file, 0);
  for (const Command& c : kFileMenu) {
    if (!c.id || c.id == 57616) continue;
    UINT state = ::GetMenuState(file, c.id, MF_BYCOMMAND);
    EXPECT_EQ(c.enabledWithoutJob, (state & (MF_GRAYED | MF_DISABLED)) == 0) << c.id;
  }
  HMENU help = ::GetSubMenu(::GetMenu(frame->m_hWnd), 3);
  frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)help, 3);
  EXPECT_EQ(0u, ::GetMenuState(help, 57670, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(0u, ::GetMenuState(help, 57664, MF_BYCOMMAND) & MF_GRAYED);
  HMENU tools = ::GetSubMenu(::GetMenu(frame->m_hWnd), 1);
  frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)tools, 1);
  EXPECT_EQ(0u, ::GetMenuState(tools, 32772, MF_BYCOMMAND) & MF_GRAYED);

  // Toolbar buttons are not refreshed by opening a menu; MFC updates them in the first idle pass,
  // which is asked for here directly.
  theApp.OnIdle(0);
  const struct {
    UINT id;
    bool enabled;
  } toolbar[] = {{57600, true}, {57601, true}, {57603, false}, {57609, false},
                 {57607, false}, {57670, true}, {32773, false}};
  for (const auto& b : toolbar)
    EXPECT_EQ(b.enabled, frame->m_wndToolBar.SendMessage(TB_ISBUTTONENABLED, b.id) != 0) << b.id;
}

TEST_F(Frame, CannotBeMadeSmallerThanItsMinimum) {
  frame->SetWindowPos(nullptr, 50, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  CRect r;
  frame->GetWindowRect(&r);
  // The 300 x 200 asked for becomes 800 x 630 with the top left corner kept, so right is 50 + 800
  // = 850 and bottom is 40 + 630 = 670.
  EXPECT_EQ(CRect(50, 40, 850, 670), r);
}

// Every border code: each dragged border keeps its distance from the cursor and
// stops at the minimum of 800 x 630 from the opposite border, worked out right,
// bottom, top, left in turn; the window takes the outline's place on release.
TEST_F(Frame, OutlineDragOnEveryBorder) {
  // The start is 900 x 700, and the move of 150 left and 90 down covers both outcomes. Dragging
  // the right border gives 850, held at 100 + 800 = 900, and the top gives 190, held at 800 - 630
  // = 170. The bottom goes freely to 890 and the left to -50.
  const RECT start = {100, 100, 1000, 800};
  const POINT delta = {-150, 90};
  // The eight border and corner hit codes are consecutive, so the loop visits them all.
  for (UINT hit = HTLEFT; hit <= HTBOTTOMRIGHT; ++hit) {
    // The previous drag has moved the window, and the expected rectangle is worked out from start,
    // so the window goes back first.
    frame->SetWindowPos(nullptr, start.left, start.top, start.right - start.left, start.bottom - start.top,
                        SWP_NOZORDER | SWP_NOACTIVATE);
    bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    // The press lies 2 pixels inside the dragged border, which makes the kept distance visible in
    // the result. An axis that is not dragged gets a neutral 500 or 400.
    POINT press = {left ? start.left + 2 : right ? start.right - 2 : 500, top ? start.top + 2 : bottom ? start.bottom - 2 : 400};
    POINT release = {press.x + delta.x, press.y + delta.y};
    RECT want = start;
    if (right) want.right = std::max<LONG>(release.x + (start.right - press.x), want.left + 800);
    if (bottom) want.bottom = std::max<LONG>(release.y + (start.bottom - press.y), want.top + 630);
    if (top) want.top = std::min<LONG>(release.y - (press.y - start.top), want.bottom - 630);
    if (left) want.left = std::min<LONG>(release.x - (press.x - start.left), want.right - 800);

    // WM_NCLBUTTONDOWN carries screen coordinates, but the move and the release carry client
    // coordinates. One conversion serves both, as the window stays in place until the release.
    POINT client = release;
    ::ScreenToClient(frame->m_hWnd, &client);
    // Posting puts the move and the release in the queue before the press is handled, so a drag
    // that runs its own message loop would still find them.
    frame->PostMessage(WM_NCLBUTTONDOWN, hit, MAKELPARAM(press.x, press.y));
    frame->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    frame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    PumpMessages();
    CRect r;
    frame->GetWindowRect(&r);
    EXPECT_EQ(CRect(want), r) << "hit " << hit;
  }
}

TEST_F(Frame, StatusTextProgressAndToolbarMessages) {
  EXPECT_EQ(1, frame->SendMessage(WM_STATUS_TEXT, 0, (LPARAM)"Načítám ceník"));
  EXPECT_STREQ("Načítám ceník", (const char*)frame->m_wndStatusBar.GetPaneText(0));

  EXPECT_EQ(1, frame->SendMessage(WM_PROGRESS_CREATE, 0, (LPARAM)"Ukládám"));
  // The bar is looked up as a child of the status bar with id 1, so the frame must create it with
  // that id.
  HWND progress = ::GetDlgItem(frame->m_wndStatusBar.m_hWnd, 1);
  ASSERT_NE(progress, nullptr);
  EXPECT_STREQ("Ukládám", (const char*)frame->m_wndStatusBar.GetPaneText(0));
  EXPECT_NE(0, ::GetWindowLongA(progress, GWL_STYLE) & PBS_SMOOTH);
  RECT bar, pane;
  ::GetWindowRect(progress, &bar);
  ::MapWindowPoints(nullptr, frame->m_wndStatusBar.m_hWnd, (POINT*)&bar, 2);
  frame->m_wndStatusBar.GetItemRect(0, &pane);
  // The width is fixed at 200, while the height follows the first pane, 3 pixels below its top and
  // 1 above its bottom.
  EXPECT_EQ(200, bar.right - bar.left);
  EXPECT_EQ(pane.top + 3, bar.top);
  EXPECT_EQ(pane.bottom - 1, bar.bottom);
  frame->SendMessage(WM_PROGRESS_RANGE, 0, 10);
  // With FALSE the control returns its upper limit.
  EXPECT_EQ(10, (int)::SendMessageA(progress, PBM_GETRANGE, FALSE, 0));
  frame->SendMessage(WM_PROGRESS_STEP);
  // A progress control steps by 10 unless told otherwise, so a position of 1 shows that the frame
  // steps by one.
  EXPECT_EQ(1, (int)::SendMessageA(progress, PBM_GETPOS, 0, 0));
  frame->SendMessage(WM_PROGRESS_POS, 7);
  EXPECT_EQ(7, (int)::SendMessageA(progress, PBM_GETPOS, 0, 0));
  EXPECT_EQ(1, frame->SendMessage(WM_PROGRESS_END));
  EXPECT_FALSE(::IsWindow(progress));
  EXPECT_STREQ("", (const char*)frame->m_wndStatusBar.GetPaneText(0));

  EXPECT_EQ(1, frame->SendMessage(WM_HIDE_TOOLBAR));
  EXPECT_FALSE(frame->m_wndReBar.IsWindowVisible());
  // The frame is shared, and the last test of the suite expects the bar to be visible.
  frame->ShowControlBar(&frame->m_wndReBar, TRUE, FALSE);
}

TEST_F(Frame, AboutBoxShowsTheVersion) {
  std::string caption, version;
  // The command below returns only when the box is closed, so the task is queued beforehand and
  // runs inside the box's own message loop. It may write to the locals by reference because they
  // outlive the box. OK is posted, not sent, so the box closes after the task has finished
  // reading.
  PostTask([&] {
    HWND box = ::GetActiveWindow();
    char text[64] = "";
    ::GetWindowTextA(box, text, sizeof(text));
    caption = text;
    ::GetDlgItemTextA(box, IDC_ABOUT_VERSION, text, sizeof(text));
    version = text;
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  ModalWatchdog watchdog;
  frame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
  EXPECT_EQ("O aplikaci KALDEN", caption);
  EXPECT_EQ("7.0.1", version);
}

// A cancelled shutdown keeps the catalogue library (its dialog may be open);
// only the end of the session frees it.
TEST_F(Frame, SessionEndFreesTheCatalogueLibraryOnlyWhenWindowsEnds) {
  // A real module handle is needed because the frame is expected to free it. The test does not
  // free it itself, as the reference taken here is the one the frame gives up.
  HINSTANCE stand = ::LoadLibraryA("comdlg32.dll");
  ASSERT_NE(stand, nullptr);
  g_hTobrask = stand;
  // The answer 1 agrees to the shutdown but does not mean it happens. WM_ENDSESSION with FALSE
  // reports that it was cancelled, and only TRUE may clear the handle.
  EXPECT_EQ(1, frame->SendMessage(WM_QUERYENDSESSION));
  EXPECT_EQ(stand, g_hTobrask);
  frame->SendMessage(WM_ENDSESSION, FALSE);
  EXPECT_EQ(stand, g_hTobrask);
  frame->SendMessage(WM_ENDSESSION, TRUE);
  EXPECT_EQ(nullptr, g_hTobrask);
}

namespace {

std::vector<std::string> g_helpCalls;

HWND WINAPI RecordHelp(HWND, const char* path, UINT command, DWORD_PTR) {
  // Command 0 is HH_DISPLAY_TOPIC. Other commands are ignored so that the expected count of two
  // covers topics alone.
  if (command == 0) g_helpCalls.push_back(path ? path : "");
  return nullptr;
}

// An MDI child that records the tab messages and answers the preview question.
class TestChild : public CMDIChildWnd {
public:
  explicit TestChild(LRESULT previewAnswer) : previewAnswer_(previewAnswer) {}
  std::vector<WPARAM> tabs;
  static int alive;
protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NEXT_TAB) {
      tabs.push_back(wParam);
      return 1;
    }
    if (message == WM_PREVIEW_QUERY) return previewAnswer_;
    // The count is static because MFC deletes a frame object once its window is gone. Tests
    // therefore watch this number after a close and leave the child's pointer alone.
    if (message == WM_CREATE) ++alive;
    if (message == WM_NCDESTROY) --alive;
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
  LRESULT previewAnswer_;
};
int TestChild::alive = 0;

// The child belongs to MFC after a successful Create and is not deleted by the tests. The pump
// lets the messages of its creation and activation finish before a test goes on.
TestChild* OpenChild(CMainFrame* frame, LRESULT previewAnswer) {
  TestChild* child = new TestChild(previewAnswer);
  const char* cls = AfxRegisterWndClass(0);
  if (!child->Create(cls, "Zkouška", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame))
    return nullptr;
  PumpMessages();
  return child;
}

}  // namespace

// The help command and a help request (F1) both open the program's topic in HTML Help.
TEST_F(Frame, HelpOpensTheProgramTopic) {
  HtmlHelpFn previous = SetHtmlHelpEntry(RecordHelp);
  g_helpCalls.clear();
  frame->SendMessage(WM_COMMAND, ID_HELP);
  frame->SendMessage(WM_HELP);
  // Restored before the first ASSERT, since a failed one leaves the test at once and would keep
  // the recorder installed.
  SetHtmlHelpEntry(previous);
  ASSERT_EQ(2u, g_helpCalls.size());
  std::string want = std::string(g_HelpPath) + "::/VELUNA.html";
  EXPECT_EQ(want, g_helpCalls[0]);
  EXPECT_EQ(want, g_helpCalls[1]);
  EXPECT_NE(std::string::npos, want.find("VELUNA.chm")) << want;
}

// A dropped file and the shell's DDE open reach OpenFile with their path.
TEST_F(Frame, DroppedFileAndShellOpenReachOpenFile) {
  MessageBoxRecorder boxes;
  const char path[] = "C:\\Zakázky\\Dům 2.KVX";
  // The header is followed by a list of paths that ends with an empty one. sizeof(path) covers the
  // path's own zero and the extra byte is the second zero, cleared by GMEM_ZEROINIT. The wide flag
  // also stays 0, which marks the path as ANSI. By the convention of WM_DROPFILES the receiver
  // releases the memory.
  HGLOBAL drop = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + sizeof(path) + 1);
  DROPFILES* files = (DROPFILES*)::GlobalLock(drop);
  files->pFiles = sizeof(DROPFILES);
  memcpy(files + 1, path, sizeof(path));
  ::GlobalUnlock(drop);
  frame->SendMessage(WM_DROPFILES, (WPARAM)drop);
  // A writable array, because OnDDECommand takes a non-const string.
  char command[] = "[open(\"C:\\Zakázky\\Dům 3.KVX\")]";
  EXPECT_TRUE(theApp.OnDDECommand(command));
  ASSERT_EQ(2u, boxes.Boxes().size());
  // Neither file exists: the job reader names each.
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find(std::string("Nepodařilo se otevřít soubor:\n") + path + "\n"));
  EXPECT_EQ(0u, boxes.Boxes()[1].text.find("Nepodařilo se otevřít soubor:\nC:\\Zakázky\\Dům 3.KVX\n"));
}

// Ctrl+Tab goes to the active child (Shift: backwards); Ctrl+F4 closes it.
TEST_F(Frame, CtrlTabAndCtrlF4ReachTheActiveChild) {
  TestChild* child = OpenChild(frame, 0);
  ASSERT_NE(child, nullptr);
  frame->SetForegroundWindow();
  frame->SetActiveWindow();
  PressKey(VK_TAB, kCtrl);
  PressKey(VK_TAB, kCtrl | kShift);
  PumpMessages();
  // The value is 1 for forward and 0 with Shift held.
  EXPECT_EQ((std::vector<WPARAM>{1, 0}), child->tabs);
  int before = TestChild::alive;
  PressKey(VK_F4, kCtrl);
  // The close may take several messages, so the test pumps until the count drops; the check after
  // it reports a wait that ended without that.
  PumpUntil([&] { return TestChild::alive == before - 1; });
  EXPECT_EQ(before - 1, TestChild::alive);
}

// Closing the program while the preview is the active child closes only the preview.
TEST_F(Frame, CloseWithThePreviewActiveClosesOnlyThePreview) {
  // The answer 1 to WM_PREVIEW_QUERY makes the frame take this plain child for the preview.
  TestChild* preview = OpenChild(frame, 1);
  ASSERT_NE(preview, nullptr);
  int before = TestChild::alive;
  frame->SendMessage(WM_CLOSE);
  PumpMessages();
  EXPECT_EQ(before - 1, TestChild::alive);
  EXPECT_TRUE(::IsWindow(frame->m_hWnd));
  EXPECT_TRUE(frame->m_wndReBar.IsWindowVisible());
}
