// The application's run loop with idle work, and the frame's bars: toolbar
// from its resource inside a rebar, status bar with prompts and indicators.
#include <afxext.h>
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resource.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// Runs an MFC application and its MDI frame for real and checks idle updates, the recent file list
// and the bars. CBarFrame builds the toolbar, rebar and status bar while its window is being
// created, and its counters record which commands reached it. CRunApp drives the whole run loop
// through AfxWinMain, while CDocApp only records the paths it is asked to open. The other tests
// send window messages straight to a frame, so they need no running loop.
class CBarFrame : public CMDIFrameWnd {
public:
  CToolBar m_wndToolBar;
  CReBar m_wndReBar;
  CStatusBar m_wndStatusBar;
  int m_nGreyedRuns = 0;
  int m_nFrameCommands = 0;
protected:
  // The order matters: the toolbar must exist and have its buttons before the rebar takes it in.
  // Any failure returns -1, which makes window creation, and so LoadFrame, fail.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    // Pane 0 is the separator, which shows prompts and the idle text; pane 1 is the Caps Lock
    // indicator. The tests read the panes by these positions.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
        !m_wndToolBar.LoadToolBar(IDR_TEST_FRAME) || !m_wndReBar.Create(this) || !m_wndReBar.AddBar(&m_wndToolBar) ||
        !m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
      return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return 0;
  }
  // Empty on purpose: having a handler is what lets the idle update enable this command's button,
  // which CRunApp checks.
  afx_msg void OnChildCommand() {}
  afx_msg void OnFrameCommand() { ++m_nFrameCommands; }
  afx_msg void OnGreyed() { ++m_nGreyedRuns; }
  // Disables the button at each command update, but does not itself stop OnGreyed from running.
  afx_msg void OnUpdateGreyed(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_CHILD_COMMAND, OnChildCommand)
  ON_COMMAND(ID_FRAME_COMMAND, OnFrameCommand)
  ON_COMMAND(ID_GREYED_COMMAND, OnGreyed)
  ON_UPDATE_COMMAND_UI(ID_GREYED_COMMAND, OnUpdateGreyed)
END_MESSAGE_MAP()

class CRunApp : public CWinApp {
public:
  CBarFrame* m_pFrame = nullptr;
  bool m_bGreyedAtIdle = false;
  bool m_bEnabledAtIdle = false;
  bool m_bExited = false;
  BOOL InitInstance() override {
    // Allocated with new and never deleted here, because an MFC frame deletes itself once its
    // window is destroyed.
    m_pFrame = new CBarFrame;
    if (!m_pFrame->LoadFrame(IDR_TEST_FRAME)) return FALSE;
    // Closing the window held in m_pMainWnd is what ends the run loop.
    m_pMainWnd = m_pFrame;
    m_pFrame->ShowWindow(SW_SHOW);
    return TRUE;
  }
  BOOL OnIdle(LONG count) override {
    // The base class goes first because it updates the toolbar buttons, whose state is read below.
    BOOL more = CWinApp::OnIdle(count);
    // Only the first idle call of a round looks at the buttons. The null check covers idle calls
    // after the main window has gone, when m_pFrame no longer points to a live frame.
    if (count == 0 && m_pMainWnd) {
      HWND bar = m_pFrame->m_wndToolBar.m_hWnd;
      m_bGreyedAtIdle = !::SendMessageA(bar, TB_ISBUTTONENABLED, ID_GREYED_COMMAND, 0);
      m_bEnabledAtIdle = ::SendMessageA(bar, TB_ISBUTTONENABLED, ID_CHILD_COMMAND, 0) != 0;
      // Posted, not sent, so the frame closes from the message loop and not in the middle of this
      // call.
      m_pMainWnd->PostMessage(WM_CLOSE);
    }
    return more;
  }
  int ExitInstance() override {
    m_bExited = true;
    // A plain close gives 0, so a result of 7 shows that AfxWinMain passes on what ExitInstance
    // returned.
    return CWinApp::ExitInstance() + 7;
  }
};

TEST(Application, RunUpdatesTheToolbarAtIdleAndEndsWhenTheMainWindowCloses) {
  ModalWatchdog watchdog;
  CRunApp app;
  // No application is passed in: constructing app above made it the current one, which AfxWinMain
  // picks up.
  EXPECT_EQ(7, AfxWinMain(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW));
  EXPECT_TRUE(app.m_bExited);
  EXPECT_TRUE(app.m_bGreyedAtIdle);
  EXPECT_TRUE(app.m_bEnabledAtIdle);
  EXPECT_EQ(nullptr, app.m_pMainWnd);
}

class CDocApp : public CWinApp {
public:
  std::vector<std::string> m_opened;
  BOOL OpenDocumentFile(const char* path) override {
    m_opened.push_back(path);
    return TRUE;
  }
};

std::string MenuText(HMENU menu, int position) {
  // Starts empty, so a position without an item gives an empty string.
  char text[256] = "";
  ::GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
  return text;
}

TEST(Application, NameComesFromTheStringTableAndNamesTheProfile) {
  CWinApp app;
  EXPECT_STREQ("Zkušební aplikace", app.m_pszAppName);
  EXPECT_STREQ("Zkušební aplikace", app.m_pszProfileName);
  EXPECT_STREQ("Zkušební aplikace", AfxGetAppTitle());
  app.SetAppName("Rozpočtování těles - VELUNA 7.0.1");
  EXPECT_STREQ("Rozpočtování těles - VELUNA 7.0.1", AfxGetAppTitle());
  // The profile name stays as it was at construction, so a new title does not move the stored
  // settings.
  EXPECT_STREQ("Zkušební aplikace", app.m_pszProfileName);
  EXPECT_EQ(&app, AfxGetApp());
  // The cast matters: the address of a base part can differ from that of the whole object.
  EXPECT_EQ(static_cast<CWinAppProfile*>(&app), AfxGetAppProfile());
}

TEST(Application, RecentFileListFillsTheMenuAndOpensItsEntries) {
  CDocApp app;
  app.LoadStdProfileSettings(4);
  app.AddToRecentFileList("C:\\Zakázky\\a.KVX");
  app.AddToRecentFileList("C:\\Zakázky\\b.KVX");
  app.AddToRecentFileList("c:\\zakázky\\A.kvx");  // the same file moves to the top
  CBarFrame* frame = new CBarFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME));
  HWND frameWnd = frame->m_hWnd;
  HMENU file = ::GetSubMenu(::GetMenu(frameWnd), 0);
  ::SendMessageA(frameWnd, WM_INITMENUPOPUP, (WPARAM)file, 0);
  // Entries start at position 5 of the File menu, newest first. The repeated file shows its latest
  // spelling and takes one place, not two.
  EXPECT_EQ("&1 c:\\zakázky\\A.kvx", MenuText(file, 5));
  EXPECT_EQ("&2 C:\\Zakázky\\b.KVX", MenuText(file, 6));
  EXPECT_EQ(9, ::GetMenuItemCount(file));
  // A missing item fails here too, since GetMenuState then returns -1, which has the MF_GRAYED bit
  // set.
  EXPECT_FALSE(::GetMenuState(file, ID_FILE_MRU_FILE1 + 1, MF_BYCOMMAND) & MF_GRAYED);
  ::SendMessageA(frameWnd, WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);
  // The second id stands for the second entry, and the path arrives without the menu's number
  // prefix.
  EXPECT_EQ((std::vector<std::string>{"C:\\Zakázky\\b.KVX"}), app.m_opened);
  ::DestroyWindow(frameWnd);
}

// The menu shows each entry shortened as Windows programs do: the file name
// whole, "..." for the folders in between, no folder for the current one.
TEST(Application, RecentFileNamesAreShortenedForTheMenu) {
  // With its last folder kept, this would shorten to 34 characters, which is too long, so the
  // folder goes too. The Brno case below comes to 29 and keeps it.
  const std::string deep = "C:\\Zakázky\\Rodinné domy\\Řečkovice\\Dům Šťastných.KVX";
  const struct {
    std::string path;
    // The folder taken as current; case and a closing backslash make no difference, but a file in
    // a subfolder does not count as being in it.
    const char* current;
    // Decides what happens when even the bare file name is too long, as with the 38-character one
    // below: TRUE shows it whole, FALSE gives an empty name.
    BOOL atLeastName;
    std::string shown;
  } cases[] = {
      {"C:\\Zakázky\\a.KVX", "C:\\Jinde", TRUE, "C:\\Zakázky\\a.KVX"},
      {deep, "C:\\Jinde", TRUE, "C:\\...\\Dům Šťastných.KVX"},
      {"C:\\Zakázky\\Rodinné domy\\Brno\\Dům Šťastných.KVX", "", TRUE, "C:\\...\\Brno\\Dům Šťastných.KVX"},
      {"\\\\server\\projekty\\Zakázky 2026\\Brno\\Dům.KVX", "", TRUE, "\\\\server\\projekty\\...\\Dům.KVX"},
      {"C:\\Zakázky\\Přestavba rodinného domu Šťastných.KVX", "", TRUE, "Přestavba rodinného domu Šťastných.KVX"},
      {"C:\\Zakázky\\Přestavba rodinného domu Šťastných.KVX", "", FALSE, ""},
      {"C:\\Zakázky\\Chata.KVX", "C:\\ZAKÁZKY", TRUE, "Chata.KVX"},
      {"C:\\Zakázky\\Chata.KVX", "C:\\Zakázky\\", TRUE, "Chata.KVX"},
      {"C:\\Zakázky\\Staré\\Chata.KVX", "C:\\Zakázky", TRUE, "C:\\Zakázky\\Staré\\Chata.KVX"},
      {"C:\\Zakázky\\Rodinné domy\\Dům Šťastných.KVX", "C:\\Zakázky\\Rodinné domy", TRUE, "Dům Šťastných.KVX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " in " + c.current);
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
    list.Add(c.path.c_str());
    CString name;
    // TRUE means that the entry exists, even where the shown name is empty.
    EXPECT_TRUE(list.GetDisplayName(name, 0, c.current, (int)strlen(c.current), c.atLeastName));
    EXPECT_EQ(c.shown, (const char*)name);
    // The limit may be passed only where the expected text is itself longer, as with a long file
    // name shown whole.
    EXPECT_LE(name.GetLength(), std::max<int>(AFX_ABBREV_FILENAME_LEN, (int)c.shown.size()));
    EXPECT_EQ(c.path, (const char*)list[0]) << "the list keeps the whole path";
    // Only entry 0 was added, so entry 1 is an empty slot and has no name to give.
    EXPECT_FALSE(list.GetDisplayName(name, 1, c.current, (int)strlen(c.current)));
  }
}

// A job at a path of 259 characters: its menu item fits an 800-pixel screen
// and still opens the whole path; an ampersand in a name is shown as one.
TEST(Application, LongRecentPathFitsTheMenuAndOpensWhole) {
  std::string path = "C:\\Zakázky";
  while (path.size() < 240) path += "\\Složka č. " + std::to_string(path.size());
  path += "\\Dům Šťastných.KVX";
  // Pads the last folder's name up to 259 characters, the longest path that fits MAX_PATH with its
  // closing null. The path must not be longer than that already: the unsigned difference would
  // wrap to a huge count.
  path.insert(path.rfind('\\'), std::string(259 - path.size(), 'x'));
  ASSERT_EQ(259u, path.size());
  const std::string folder = path.substr(0, path.rfind('\\'));
  const std::string lastFolder = folder.substr(folder.rfind('\\'));
  CDocApp app;
  app.LoadStdProfileSettings(4);
  app.AddToRecentFileList(path.c_str());
  // Added last, so it takes position 5 and pushes the long path to position 6 and the second id.
  app.AddToRecentFileList("C:\\Zakázky\\Novák & syn.KVX");
  CBarFrame* frame = new CBarFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME));
  HWND frameWnd = frame->m_hWnd;
  HMENU file = ::GetSubMenu(::GetMenu(frameWnd), 0);
  ::SendMessageA(frameWnd, WM_INITMENUPOPUP, (WPARAM)file, 0);
  // Doubled because a menu takes a single ampersand as the mark of an underlined letter.
  EXPECT_EQ("&1 C:\\Zakázky\\Novák && syn.KVX", MenuText(file, 5));
  const std::string shown = MenuText(file, 6);
  EXPECT_EQ("&2 C:\\...\\Dům Šťastných.KVX", shown) << "the last folder " << lastFolder << " does not fit";

  NONCLIENTMETRICSA metrics = {};
  // Has to be set before the call, which fails on a wrong size.
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  HFONT font = ::CreateFontIndirectA(&metrics.lfMenuFont);
  HDC dc = ::GetDC(frameWnd);
  // Kept so that the new font can be selected out again before it is deleted.
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE extent = {};
  ::GetTextExtentPoint32A(dc, shown.c_str(), (int)shown.size(), &extent);
  ::SelectObject(dc, old);
  ::ReleaseDC(frameWnd, dc);
  ::DeleteObject(font);
  // Half the width of an 800-pixel screen.
  EXPECT_LT(extent.cx, 400) << "pixels of the item's text in the menu font";

  ::SendMessageA(frameWnd, WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);
  EXPECT_EQ((std::vector<std::string>{path}), app.m_opened);
  ::DestroyWindow(frameWnd);
}

// Gives each test a visible frame of fixed size. TearDown destroys the window and not the object,
// which goes with it, so frame must not be used after that. If LoadFrame fails, the test body is
// skipped and frameWnd stays null.
class FrameBarsTest : public ::testing::Test {
protected:
  void SetUp() override {
    frame = new CBarFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME));
    frameWnd = frame->m_hWnd;
    frame->MoveWindow(0, 0, 640, 480);
    frame->ShowWindow(SW_SHOW);
    PumpMessages();
  }
  void TearDown() override {
    ::DestroyWindow(frameWnd);
    PumpMessages();
  }
  CBarFrame* frame = nullptr;
  HWND frameWnd = nullptr;
};

TEST_F(FrameBarsTest, ToolbarFromItsResourceSitsInTheRebarAboveTheClient) {
  ScreenshotOnFailure shot(frameWnd, "bars");
  HWND bar = frame->m_wndToolBar.m_hWnd;
  EXPECT_EQ(3, ::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
  EXPECT_EQ(ID_GREYED_COMMAND, (int)frame->m_wndToolBar.GetItemID(2));
  // AddBar has made the rebar the toolbar's parent, although it was created as a child of the
  // frame.
  EXPECT_EQ(frame->m_wndReBar.m_hWnd, ::GetParent(bar));
  CRect rebar, client, status;
  ::GetWindowRect(frame->m_wndReBar.m_hWnd, &rebar);
  ::GetWindowRect(frame->m_hWndMDIClient, &client);
  ::GetWindowRect(frame->m_wndStatusBar.m_hWnd, &status);
  // Shows that the rebar really took on the height of the toolbar and is not an empty strip.
  EXPECT_GT(rebar.Height(), 15);
  // From here down the windows must not overlap: rebar, then client area, then status bar.
  EXPECT_GE(client.top, rebar.bottom);
  EXPECT_LE(client.bottom, status.top);
  // A toolbar click is a command of the frame, run unless greyed.
  ::SendMessageA(frameWnd, WM_COMMAND, MAKEWPARAM(ID_GREYED_COMMAND, BN_CLICKED), (LPARAM)bar);
  // Runs although OnUpdateGreyed disables the command: with a control's handle in lParam the frame
  // does not ask the update handler first. A button that is greyed sends no click at all.
  EXPECT_EQ(1, frame->m_nGreyedRuns);
}

TEST_F(FrameBarsTest, StatusBarShowsMenuPromptsAndTheIdleText) {
  HMENU file = ::GetSubMenu(::GetMenu(frameWnd), 0);
  ::SendMessageA(frameWnd, WM_MENUSELECT, MAKEWPARAM(ID_FRAME_COMMAND, MF_STRING), (LPARAM)file);
  EXPECT_STREQ("Příkaz rámu", frame->m_wndStatusBar.GetPaneText(0));
  ::SendMessageA(frameWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed.
  EXPECT_STREQ("Připraven", frame->m_wndStatusBar.GetPaneText(0));
}

TEST_F(FrameBarsTest, DialogBarSitsInTheRebarAndItsButtonsAreFrameCommands) {
  // A local object, so it is gone before TearDown destroys the frame.
  CDialogBar bar;
  ASSERT_TRUE(bar.Create(frame, IDD_DIALOG_BAR, CBRS_TOP, 59397));
  ASSERT_TRUE(frame->m_wndReBar.AddBar(&bar));
  EXPECT_EQ(59397, bar.GetDlgCtrlID());
  EXPECT_EQ("Stránka 1 / 7", GetItemText(bar.m_hWnd, IDC_LABEL));
  ::SendMessageA(::GetDlgItem(bar.m_hWnd, ID_FRAME_COMMAND), BM_CLICK, 0, 0);
  // The click starts at a button in the dialog bar, inside the rebar, and must reach the frame's
  // handler exactly once.
  EXPECT_EQ(1, frame->m_nFrameCommands);
}

TEST_F(FrameBarsTest, CapsLockIndicatorFollowsTheKeyAtIdle) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  // Saved to be put back at the end, so that later tests in this thread find the key as it was.
  BYTE saved = keys[VK_CAPITAL];
  for (BYTE toggled : {(BYTE)1, (BYTE)0}) {
    // The low bit of a key's state byte is its toggle, so 1 means Caps Lock is on.
    keys[VK_CAPITAL] = toggled;
    ::SetKeyboardState(keys);
    // Called directly because no run loop is there to reach idle.
    frame->OnIdleUpdateCmdUI();
    EXPECT_STREQ(toggled ? "CAP" : "", frame->m_wndStatusBar.GetPaneText(1)) << (int)toggled;
  }
  keys[VK_CAPITAL] = saved;
  ::SetKeyboardState(keys);
}

}  // namespace
