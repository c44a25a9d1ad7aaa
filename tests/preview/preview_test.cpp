// The print preview on the built engine, in a real MDI frame: creation with
// its bars and menu, the page status, page moves by command and key, fit
// modes and zoom limits, tools, closing; and its outputs: files, clipboard,
// e-mail and Word through their seams, with the temporary folders.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "AppIdentity.h"
#include "PreviewOutput.h"
#include "previewtest.h"
#include "regtest.h"
#include "testsupport.h"
#include "tracetest.h"
#include "winsupport.h"

using namespace testsupport;
using namespace previewtest;

namespace previewtest {
LRESULT CTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == ID_PREVIEW_FRAME_EXIT)) {
    closes.push_back(message == WM_CLOSE ? WM_CLOSE : ID_PREVIEW_FRAME_EXIT);
    return 0;
  }
  if (message == WM_PREVIEW_DESTROYED) ++previewDestroyed;
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

std::string OutputFolder() {
  std::string folder = PREVIEW_OUT_DIR;
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}
}  // namespace previewtest

namespace {

// Records what an update handler sets.
class ProbeUI : public CCmdUI {
public:
  int enabled = -1;
  int checked = -1;
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int check) override { checked = check; }
};

class PreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(LoadEngine());
    SetAppShortNameAndVersion("VELUNA", "7.0.1");
    if (CMDIDialogHolder::s_ClassName.IsEmpty()) CMDIDialogHolder::RegisterClass(0);
    frame_ = new CTestFrame;
    ASSERT_TRUE(frame_->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW));
    frameWnd_ = frame_->m_hWnd;
    ASSERT_TRUE(frame_->m_wndReBar.Create(frame_));
    frame_->MoveWindow(0, 0, 1000, 800);
    frame_->ShowWindow(SW_SHOW);
    app_.m_pMainWnd = frame_;
    frameMenu_ = ::GetMenu(frameWnd_);
    document_ = CreateTestDocument(3);
    PumpMessages();
  }
  void TearDown() override {
    if (::IsWindow(frameWnd_)) ::DestroyWindow(frameWnd_);
    app_.m_pMainWnd = nullptr;
    PumpMessages();
    if (document_) DeleteTestDocument(document_);
  }
  CPreviewDlg* Open(const char* folder = nullptr, int pageSetupAllowed = 1) {
    CPreviewDlg* preview = new CPreviewDlg(&frame_->m_wndReBar, folder, nullptr, nullptr, pageSetupAllowed, 1);
    preview->SetDocument(document_);
    EXPECT_TRUE(preview->Create(frame_));
    frame_->RecalcLayout();   // as the program's frame does when it hides its own toolbar
    PumpMessages();
    preview_ = preview;
    return preview;
  }
  void Command(UINT id) {
    frame_->SendMessage(WM_COMMAND, id);
    PumpMessages();
  }
  ProbeUI Update(UINT id) {
    ProbeUI ui;
    ui.m_nID = id;
    ui.DoUpdate(frame_, FALSE);
    return ui;
  }
  std::string Status() { return GetItemText(preview_->m_wndDlgBar.m_hWnd, IDC_PREVIEW_PAGE_STATUS); }
  double Zoom() {
    double zoom = 0;
    EXPECT_TRUE(preview_->ZoomRatio(&zoom));
    return zoom;
  }
  SCROLLINFO VScroll() {
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ::GetScrollInfo(preview_->m_wndPreview.m_hWnd, SB_VERT, &info);
    return info;
  }
  void Key(UINT vk, UINT modifiers = kNone) {
    preview_->m_wndPreview.SetFocus();
    PressKey(vk, modifiers);
  }
  // The dialog resized to the height with the first sizing still to come.
  void FirstSizingAt(int height) {
    preview_->m_bFirstSizing = 1;
    preview_->m_pHolder->ShowWindow(SW_RESTORE);
    preview_->SetWindowPos(nullptr, 0, 0, 1200, height, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
  }
  int Bands() { return (int)frame_->m_wndReBar.SendMessage(RB_GETBANDCOUNT); }

  CWinApp app_;
  CTestFrame* frame_ = nullptr;
  HWND frameWnd_ = nullptr;
  HMENU frameMenu_ = nullptr;
  PSDocument document_ = nullptr;
  CPreviewDlg* preview_ = nullptr;
};

// ---- The window ----------------------------------------------------------------

TEST_F(PreviewTest, OpensMaximisedInAnMdiChildWithItsBarsAndMenu) {
  const int bandsBefore = Bands();
  CPreviewDlg* preview = Open();
  ScreenshotOnFailure shot(frameWnd_, "preview-open");
  CMDIDialogHolder* holder = preview->m_pHolder;
  ASSERT_NE(nullptr, holder);
  EXPECT_EQ(holder->m_hWnd, (HWND)::SendMessageA(frame_->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
  EXPECT_TRUE(holder->IsZoomed());
  const LONG style = ::GetWindowLongA(holder->m_hWnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_EQ(20203u, ::GetWindowContextHelpId(preview->m_hWnd));
  EXPECT_TRUE(IsVisible(preview->m_wndPreview.m_hWnd));
  EXPECT_EQ(nullptr, preview->m_wndContent.m_hWnd);   // no chapter list, no tree

  // Toolbar and page status in the frame's rebar, the preview's menu on the frame.
  EXPECT_EQ(bandsBefore + 2, Bands());
  EXPECT_TRUE(IsVisible(preview->m_wndToolBar.m_hWnd));
  EXPECT_EQ("Stránka 1 / 3", Status());
  HMENU menu = ::GetMenu(frameWnd_);
  EXPECT_NE(frameMenu_, menu);
  char text[100] = "";
  ::GetMenuStringA(menu, ID_PREVIEW_FRAME_ABOUT, text, sizeof(text), MF_BYCOMMAND);
  EXPECT_STREQ("O aplikaci VELUNA...", text);
  ::GetMenuStringA(menu, ID_PREVIEW_SAVE_AS, text, sizeof(text), MF_BYCOMMAND);
  EXPECT_STREQ("&Uložit jako...\tCtrl+S", text);

  // The frame asks its active child before closing; the preview answers 1.
  EXPECT_EQ(1, holder->SendMessage(WM_PREVIEW_QUERY));
  CaptureWindow(frameWnd_);
  SavePng(std::string(OutputFolder()) + "preview.png", CaptureWindow(frameWnd_));
}

TEST_F(PreviewTest, ClosingGoesThroughTheFrameAndGivesItsMenuAndRebarBack) {
  const int bandsBefore = Bands();
  CPreviewDlg* preview = Open();
  CMDIDialogHolder* holder = preview->m_pHolder;
  // Closing the holder asks the frame to close the preview instead.
  holder->SendMessage(WM_CLOSE);
  PumpMessages();
  ASSERT_TRUE(::IsWindow(holder->m_hWnd));
  // The close command closes through the frame's own close.
  Command(ID_PREVIEW_CLOSE);
  ASSERT_EQ((std::vector<UINT>{ID_PREVIEW_FRAME_EXIT, WM_CLOSE}), frame_->closes);

  // What the frame does then: destroys the child; the preview tells it.
  holder->MDIDestroy();
  PumpMessages();
  EXPECT_EQ(1, frame_->previewDestroyed);
  EXPECT_EQ(frameMenu_, ::GetMenu(frameWnd_));
  EXPECT_EQ(bandsBefore, Bands());
}

// The job window under the preview: a sizeable MDI child with a system menu.
// The MDI client maximises it when the maximised preview closes; its buttons
// and system menu then sit on the frame's own menu again (not on the
// preview's menu, destroyed with the preview), and its restore button gives
// it back its place. Before the preview it is normal or maximised itself.
TEST_F(PreviewTest, TheWindowUnderAClosedPreviewShowsItsButtonsOnTheFrameMenu) {
  for (bool maximisedBefore : {false, true}) {
    SCOPED_TRACE(maximisedBefore ? "maximised before" : "normal before");
    const int items = ::GetMenuItemCount(frameMenu_);
    CMDIDialogHolder* job = new CMDIDialogHolder(1, 300, 200, nullptr);
    ASSERT_TRUE(job->Create(CMDIDialogHolder::s_ClassName, "Zakázka", 0x46C80000 | WS_THICKFRAME | WS_VISIBLE,
                            CRect(10, 20, 410, 320), frame_));
    const HWND jobWnd = job->m_hWnd;
    if (maximisedBefore) frame_->MDIMaximize(job);
    PumpMessages();
    ScreenshotOnFailure shot(frameWnd_, "preview-closed");
    CPreviewDlg* preview = Open();
    EXPECT_FALSE(::IsZoomed(jobWnd));

    preview->m_pHolder->MDIDestroy();
    PumpMessages();
    ASSERT_TRUE(::IsZoomed(jobWnd));
    EXPECT_EQ(frameMenu_, ::GetMenu(frameWnd_));
    ASSERT_EQ(items + 4, ::GetMenuItemCount(frameMenu_));
    HMENU system = ::GetSystemMenu(jobWnd, FALSE);
    EXPECT_TRUE(::IsMenu(system));
    EXPECT_EQ(system, ::GetSubMenu(frameMenu_, 0));
    for (UINT id : {SC_MINIMIZE, SC_RESTORE, SC_CLOSE})
      EXPECT_NE(-1, (int)::GetMenuState(frameMenu_, id, MF_BYCOMMAND)) << id;

    Command(SC_RESTORE);
    EXPECT_FALSE(::IsZoomed(jobWnd));
    EXPECT_EQ(items, ::GetMenuItemCount(frameMenu_));
    RECT r;
    ::GetWindowRect(jobWnd, &r);
    ::MapWindowPoints(nullptr, frame_->m_hWndMDIClient, (LPPOINT)&r, 2);
    EXPECT_EQ(CRect(10, 20, 410, 320), CRect(r));
    job->MDIDestroy();
    PumpMessages();
  }
}

// ---- Pages -----------------------------------------------------------------------

TEST_F(PreviewTest, PageCommandsMoveWithinTheDocumentAndEnableByThePage) {
  Open();
  ScreenshotOnFailure shot(frameWnd_, "preview-pages");
  struct Step {
    UINT command;
    const char* status;
  } steps[] = {
      {ID_PREVIEW_PREVIOUS, "Stránka 1 / 3"}, {ID_PREVIEW_FIRST, "Stránka 1 / 3"}, {ID_PREVIEW_NEXT, "Stránka 2 / 3"},
      {ID_PREVIEW_LAST, "Stránka 3 / 3"},     {ID_PREVIEW_NEXT, "Stránka 3 / 3"},  {ID_PREVIEW_PREVIOUS, "Stránka 2 / 3"},
      {ID_PREVIEW_FIRST, "Stránka 1 / 3"},
  };
  for (const Step& step : steps) {
    Command(step.command);
    EXPECT_EQ(step.status, Status()) << "after command " << step.command;
    EXPECT_EQ(0, VScroll().nPos) << "a page is shown from its top";
  }
  // On page 1 only the forward moves are enabled, on the last only the backward ones.
  EXPECT_EQ(0, Update(ID_PREVIEW_FIRST).enabled);
  EXPECT_EQ(0, Update(ID_PREVIEW_PREVIOUS).enabled);
  EXPECT_EQ(1, Update(ID_PREVIEW_NEXT).enabled);
  Command(ID_PREVIEW_LAST);
  EXPECT_EQ(1, Update(ID_PREVIEW_PREVIOUS).enabled);
  EXPECT_EQ(0, Update(ID_PREVIEW_NEXT).enabled);
  EXPECT_EQ(0, Update(ID_PREVIEW_LAST).enabled);
}

// The page status draws its new text on the bar's background, not over the
// text before: back on page 1 it looks as it did when the preview opened.
TEST_F(PreviewTest, ThePageStatusShowsOnlyItsNewText) {
  Open();
  ScreenshotOnFailure shot(frameWnd_, "preview-status");
  HWND status = ::GetDlgItem(preview_->m_wndDlgBar.m_hWnd, IDC_PREVIEW_PAGE_STATUS);
  const std::string folder = OutputFolder();
  const Bitmap opened = CaptureWindow(status);
  SavePng(folder + "status_opened.png", opened);
  // What is drawn reaches the screen a little later: looked at until it shows.
  Command(ID_PREVIEW_LAST);
  ASSERT_EQ("Stránka 3 / 3", Status());
  Bitmap last;
  EXPECT_TRUE(PumpUntil([&] { return (last = CaptureWindow(status)).pixels != opened.pixels; }))
      << "the new text on the screen";
  SavePng(folder + "status_last.png", last);
  Command(ID_PREVIEW_FIRST);
  ASSERT_EQ("Stránka 1 / 3", Status());
  Bitmap back;
  EXPECT_TRUE(PumpUntil([&] { return (back = CaptureWindow(status)).pixels == opened.pixels; }))
      << "status_opened.png and status_back.png in " << folder;
  SavePng(folder + "status_back.png", back);
}

TEST_F(PreviewTest, KeysScrollWithinAPageBeforeTheyTurnIt) {
  Open();
  Command(ID_PREVIEW_PAGE_WIDTH);   // taller than the view: there is room to scroll
  ScreenshotOnFailure shot(frameWnd_, "preview-keys");
  ASSERT_GT(VScroll().nMax, (int)VScroll().nPage);

  // Page Up at the top of page 1 does nothing; Page Down scrolls first.
  Key(VK_PRIOR);
  EXPECT_EQ("Stránka 1 / 3", Status());
  EXPECT_EQ(0, VScroll().nPos);
  Key(VK_NEXT);
  EXPECT_EQ("Stránka 1 / 3", Status());
  EXPECT_GT(VScroll().nPos, 0);
  // Page Up while it can scroll up scrolls back.
  Key(VK_PRIOR);
  EXPECT_EQ(0, VScroll().nPos);
  // Down to the bottom, then the next page.
  for (int i = 0; i < 50 && Status() == "Stránka 1 / 3"; ++i) Key(VK_NEXT);
  EXPECT_EQ("Stránka 2 / 3", Status());
  EXPECT_EQ(0, VScroll().nPos);
  // Page Up at the top of page 2 goes to the bottom of page 1.
  Key(VK_PRIOR);
  EXPECT_EQ("Stránka 1 / 3", Status());
  EXPECT_EQ(VScroll().nMax - (int)VScroll().nPage + 1, VScroll().nPos);

  struct Case {
    UINT vk;
    UINT modifiers;
    const char* status;
  } cases[] = {
      {VK_END, kCtrl, "Stránka 3 / 3"},  {VK_NEXT, kCtrl, "Stránka 3 / 3"}, {VK_HOME, kCtrl, "Stránka 1 / 3"},
      {VK_HOME, kCtrl, "Stránka 1 / 3"}, {VK_NEXT, kCtrl, "Stránka 2 / 3"}, {VK_PRIOR, kCtrl, "Stránka 1 / 3"},
  };
  for (const Case& c : cases) {
    Key(c.vk, c.modifiers);
    EXPECT_EQ(c.status, Status()) << "key " << c.vk;
  }
  // End without Ctrl scrolls to the bottom of the page, Home back to its top.
  Key(VK_END);
  EXPECT_EQ("Stránka 1 / 3", Status());
  EXPECT_EQ(VScroll().nMax - (int)VScroll().nPage + 1, VScroll().nPos);
  Key(VK_HOME);
  EXPECT_EQ(0, VScroll().nPos);
}

// ---- Fit modes, zoom and tools -----------------------------------------------------

TEST_F(PreviewTest, FirstSizingChoosesTheFitByHeightAndResizingKeepsIt) {
  CPreviewDlg* preview = Open();
  FirstSizingAt(850);
  EXPECT_EQ(CPreviewDlg::FIT_PAGE_WIDTH, preview->m_nFitMode);
  const double width = Zoom();
  FirstSizingAt(851);
  EXPECT_EQ(CPreviewDlg::FIT_WHOLE_PAGE, preview->m_nFitMode);
  const double whole = Zoom();
  EXPECT_LT(whole, width);   // the whole A4 page on a wide view is smaller

  // Resizing fits again in the chosen mode.
  preview->SetWindowPos(nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
  PumpMessages();
  EXPECT_EQ(CPreviewDlg::FIT_WHOLE_PAGE, preview->m_nFitMode);
  EXPECT_LT(Zoom(), whole);
  // Until the user zooms: then the zoom stays whatever the size.
  Command(ID_PREVIEW_ZOOM_IN);
  EXPECT_EQ(CPreviewDlg::FIT_FREE, preview->m_nFitMode);
  const double zoomed = Zoom();
  preview->SetWindowPos(nullptr, 0, 0, 700, 900, SWP_NOMOVE | SWP_NOZORDER);
  PumpMessages();
  EXPECT_DOUBLE_EQ(zoomed, Zoom());
  // The fit commands choose their mode again.
  Command(ID_PREVIEW_PAGE_WIDTH);
  EXPECT_EQ(CPreviewDlg::FIT_PAGE_WIDTH, preview->m_nFitMode);
  Command(ID_PREVIEW_WHOLE_PAGE);
  EXPECT_EQ(CPreviewDlg::FIT_WHOLE_PAGE, preview->m_nFitMode);
}

TEST_F(PreviewTest, ZoomOutStopsBelowOneHundredthAndCtrlWheelInStopsAtOne) {
  CPreviewDlg* preview = Open();
  const double start = Zoom();
  Command(ID_PREVIEW_ZOOM_IN);
  EXPECT_NEAR(start * 1.4, Zoom(), 1e-9);
  for (int i = 0; i < 40; ++i) Command(ID_PREVIEW_ZOOM_OUT);
  // The last step that ran started at 0.01 or more; the engine itself would go to 0.005.
  EXPECT_LT(Zoom(), 0.01);
  EXPECT_GE(Zoom(), 0.01 / 1.4 - 1e-12);

  HWND view = preview->m_wndPreview.m_hWnd;
  RECT r;
  ::GetWindowRect(view, &r);
  const LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  for (int i = 0; i < 40; ++i) ::SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), centre);
  EXPECT_GE(Zoom(), 1.0);
  EXPECT_LT(Zoom(), 1.4);
  // Ctrl and the wheel towards the user zooms out as the command does.
  const double before = Zoom();
  ::SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)-WHEEL_DELTA), centre);
  EXPECT_NEAR(before / 1.4, Zoom(), 1e-9);
  // Without Ctrl the wheel scrolls.
  const int top = VScroll().nPos;
  ::SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)-WHEEL_DELTA), centre);
  EXPECT_GT(VScroll().nPos, top);
}

TEST_F(PreviewTest, ToolsFollowTheCommandsAndTheHeldKeys) {
  CPreviewDlg* preview = Open();
  EXPECT_EQ(3, preview->m_nEngineTool);   // pan
  EXPECT_EQ(1, Update(ID_PREVIEW_PAN).checked);
  HWND view = preview->m_wndPreview.m_hWnd;
  {
    KeyboardState ctrl(kCtrl);
    ::SendMessageA(view, WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(1, preview->m_nEngineTool);   // zoom in while Ctrl is held
  }
  ::SendMessageA(view, WM_KEYUP, VK_CONTROL, 0);
  EXPECT_EQ(3, preview->m_nEngineTool);
  {
    KeyboardState alt(kAlt);
    ::SendMessageA(view, WM_SYSKEYDOWN, VK_MENU, 0);
    EXPECT_EQ(2, preview->m_nEngineTool);
  }
  ::SendMessageA(view, WM_SYSKEYUP, VK_MENU, 0);

  struct Case {
    UINT command;
    UINT modifiers;
    int engineTool;
  } cases[] = {
      {ID_PREVIEW_ZOOM_TOOL, kNone, 1}, {ID_PREVIEW_ZOOM_TOOL, kCtrl, 3}, {ID_PREVIEW_ZOOM_TOOL, kAlt, 2},
      {ID_PREVIEW_SELECT, kNone, 4},    {ID_PREVIEW_SELECT, kCtrl, 4},    {ID_PREVIEW_PAN, kNone, 3},
  };
  for (const Case& c : cases) {
    KeyboardState held(c.modifiers);
    Command(c.command);
    EXPECT_EQ(c.engineTool, preview->m_nEngineTool) << "command " << c.command << " keys " << c.modifiers;
  }
  // F6 is the zoom tool's key; the snapshot stays disabled.
  Key(VK_F6);
  EXPECT_EQ(CPreviewDlg::TOOL_ZOOM, preview->m_nTool);
  EXPECT_EQ(1, Update(ID_PREVIEW_ZOOM_TOOL).checked);
  EXPECT_EQ(0, Update(ID_PREVIEW_PAN).checked);
  EXPECT_EQ(0, Update(ID_PREVIEW_SNAPSHOT).enabled);
}

// A table far too wide for the page in a document of the documents layer:
// showing it lays it out, and the layer's layout-problem box says so once.
TEST_F(PreviewTest, ATableTooWideForThePageShowsTheLayoutProblemBoxOnce) {
  PSDocument wide = PSCreateDocument();
  PDSetupDocument(wide);
  QIRShape shape = {30, 1, 0, 0};
  QIRTABLE table = PSTextAddTable(PSGetDocumentText(wide, 1, 0), QIR_CELL_TABLE, &shape);
  for (int column = 0; column < 30; ++column)
    PSTextAddTextA(static_cast<QIRTEXT>(PSTableGetCell(table, 0, column, 0, QIR_CELL_TEXT, nullptr)), "Specifikace");
  DeleteTestDocument(document_);
  document_ = wide;
  MessageBoxRecorder boxes;
  Open();
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("VELUNA - Generování tiskového dokumentu", boxes.Boxes()[0].caption);
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Tabulka č. 1 se nevejde na šířku stránky")) << boxes.Boxes()[0].text;
}

TEST_F(PreviewTest, PageSetupCommandsFollowTheFlag) {
  Open(nullptr, 0);
  EXPECT_EQ(0, Update(ID_PREVIEW_FRAME_PAGE_SETUP).enabled);
  EXPECT_EQ(0, Update(ID_PREVIEW_FRAME_PRINT_SETUP).enabled);
}

// ---- Outputs -------------------------------------------------------------------------

struct SaveScript {
  INT_PTR answer = IDOK;
  std::string path;
  int filter = 1;
  std::string folderSeen;
  int asked = 0;
};
SaveScript g_Save;

INT_PTR ScriptedSave(CWnd*, const char* folder, CString& path, int& filterIndex) {
  ++g_Save.asked;
  g_Save.folderSeen = folder ? folder : "";
  path = g_Save.path.c_str();
  filterIndex = g_Save.filter;
  return g_Save.answer;
}

struct MailCall {
  HWND window;
  std::string path, subject;
  bool fileThere;
};
std::vector<MailCall> g_Mails;
int g_MailResult = 1;  // 0: the mail function could not send (no mail system)

int RecordMail(HWND window, const CString& path, const CString& subject) {
  g_Mails.push_back({window, (const char*)path, (const char*)subject, ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES});
  return g_MailResult;
}

struct ShellCall {
  std::string file, parameters;
  HWND owner;
  int show;
  ULONG mask;
};
std::vector<ShellCall> g_Starts;
HINSTANCE g_StartResult = (HINSTANCE)42;

HINSTANCE RecordStart(SHELLEXECUTEINFOA* info) {
  g_Starts.push_back({info->lpFile, info->lpParameters, info->hwnd, info->nShow, info->fMask});
  if ((INT_PTR)g_StartResult <= 32) ::SetLastError(ERROR_FILE_NOT_FOUND);
  return g_StartResult;
}

class PreviewOutputTest : public PreviewTest {
protected:
  void SetUp() override {
    PreviewTest::SetUp();
    saved_ = g_PreviewSeams;
    g_PreviewSeams.ChooseSavePath = ScriptedSave;
    g_PreviewSeams.SendMail = RecordMail;
    g_PreviewSeams.ShellExecute = RecordStart;
    g_Save = SaveScript();
    g_Mails.clear();
    g_MailResult = 1;
    g_Starts.clear();
    g_StartResult = (HINSTANCE)42;
  }
  void TearDown() override {
    g_PreviewSeams = saved_;
    DeletePostponedPaths();
    PreviewTest::TearDown();
  }
  static std::string FileText(const std::string& path) {
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
  static bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  static std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }
  PreviewSeams saved_;
};

TEST_F(PreviewOutputTest, SaveAsWritesTheFormatOfTheChosenFilter) {
  Open("C:\\windows\\temp");
  const std::string out = OutputFolder();
  struct Case {
    int filter;
    const char* name;
    std::string starts;
    std::string contains;
  } cases[] = {
      {1, "preview.pdf", "%PDF-", ""},
      {2, "preview.rtf", "{\\rtf1", "\\ansicpg1250"},
      // Code page 1250 without a byte-order mark; UTF-16 with one.
      {3, "preview1250.txt", "P\xF8\xEDli\x9A \x9Elu\x9Do", "strana 3"},
      {4, "preview1200.txt", std::string("\xFF\xFEP\0\x59\x01", 6), std::string("s\0t\0r\0a\0n\0a\0 \0\x33\0", 16)},
  };
  for (const Case& c : cases) {
    g_Save.path = out + c.name;
    g_Save.filter = c.filter;
    ::DeleteFileA(g_Save.path.c_str());
    Command(ID_PREVIEW_SAVE_AS);
    const std::string text = FileText(g_Save.path);
    EXPECT_EQ(0u, text.find(c.starts)) << c.name;
    EXPECT_NE(std::string::npos, text.find(c.contains)) << c.name;
  }
  EXPECT_EQ("C:\\windows\\temp", g_Save.folderSeen);
  // Cancel writes nothing.
  g_Save.answer = IDCANCEL;
  g_Save.path = out + "cancelled.pdf";
  ::DeleteFileA(g_Save.path.c_str());
  Command(ID_PREVIEW_SAVE_AS);
  EXPECT_FALSE(Exists(g_Save.path));
}

// Saving onto a full disk: each failed save names the file and the drive's
// reason as every save does, no layout problem; the old file stays.
TEST_F(PreviewOutputTest, SaveAsOntoAFullDiskSaysWhyEveryTime) {
  const std::string disk = SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  PDSetupDocument(document_);
  Open();
  g_Save.path = disk + "výpočet.pdf";
  g_Save.filter = 1;
  ASSERT_TRUE(WriteFileBytes(g_Save.path, {'o', 'l', 'd'}));
  const std::string filler = FillDisk(disk, 0);
  MessageBoxRecorder boxes;
  Command(ID_PREVIEW_SAVE_AS);
  Command(ID_PREVIEW_SAVE_AS);
  ::DeleteFileA(filler.c_str());
  ASSERT_EQ(2u, boxes.Boxes().size());
  for (const MessageBoxRecorder::Box& box : boxes.Boxes()) {
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + g_Save.path +
                  "\nNa disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.",
              box.text);
    EXPECT_EQ("VELUNA - Generování tiskového dokumentu", box.caption);
    EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING), box.flags);
  }
  EXPECT_EQ("old", FileText(g_Save.path));
  EXPECT_EQ(std::vector<std::string>{"výpočet.pdf"}, FilesIn(disk));
}

// Every failed save names its reason: a disk with a little room left (less
// than the PDF needs), a folder that nobody may write to, and a read-only
// file of each kind, which is refused although the designer answered that it
// may be overwritten. The old file keeps its bytes and its attribute.
TEST_F(PreviewOutputTest, FailedSaveNamesTheReason) {
  PDSetupDocument(document_);
  Open();
  const std::string full = "Na disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.";
  const std::string readOnly = "Soubor je určen pouze pro čtení.";
  const struct {
    WriteFailureTarget target;
    int filter;
    const char* name;
    std::string reason;
  } cases[] = {
      {LITTLE_ROOM, 1, "výpočet.pdf", full},
      {READ_ONLY_FOLDER, 1, "výpočet.pdf", "Přístup k souboru byl odepřen."},
      {READ_ONLY_FILE, 1, "výpočet.pdf", readOnly},
      {READ_ONLY_FILE, 2, "výpočet.rtf", readOnly},
      {READ_ONLY_FILE, 3, "výpočet.txt", readOnly},
      {READ_ONLY_FILE, 4, "výpočet unicode.txt", readOnly},
  };
  std::string skipped;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.reason);
    // the PDF takes about 7.5 kB
    const WriteFailurePlace place = PrepareWriteFailure(c.target, c.name, "preview_read_only", 4096, skipped);
    if (place.folder.empty()) continue;
    const std::string& folder = place.folder;
    const std::string& filler = place.filler;
    const bool existing = place.existing;
    g_Save.path = folder + c.name;
    g_Save.filter = c.filter;
    const DWORD attributes = ::GetFileAttributesA(g_Save.path.c_str());
    MessageBoxRecorder boxes;
    Command(ID_PREVIEW_SAVE_AS);
    if (!filler.empty()) ::DeleteFileA(filler.c_str());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + g_Save.path + "\n" + c.reason, boxes.Boxes()[0].text);
    EXPECT_EQ(attributes, ::GetFileAttributesA(g_Save.path.c_str()));
    if (existing) {
      EXPECT_EQ("old", FileText(g_Save.path));
      EXPECT_EQ(std::vector<std::string>{c.name}, FilesIn(folder)) << "no temporary file is left";
    }
    ::SetFileAttributesA(g_Save.path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(g_Save.path.c_str());
  }
  if (!skipped.empty()) GTEST_SKIP() << "not mounted (the tests do not run as root):" << skipped;
}

// A PDF at a path of 256 to 259 characters, whose temporary file would be too
// long: refused before anything is written, with the reason the job's save gives.
TEST_F(PreviewOutputTest, SaveAsAtAPathTooLongSaysSoAndWritesNothing) {
  PDSetupDocument(document_);
  Open();
  const std::string folder = FolderOfLength("preview_dlouha", 200);
  g_Save.filter = 1;
  for (size_t length : {256u, 257u, 259u}) {
    g_Save.path = folder + std::string(length - folder.size() - 4, 'v') + ".pdf";
    SCOPED_TRACE(g_Save.path.size());
    MessageBoxRecorder boxes;
    Command(ID_PREVIEW_SAVE_AS);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + g_Save.path +
                  "\nCesta k souboru je příliš dlouhá: soubor se ukládá přes dočasný soubor vedle něj, jehož cesta "
                  "(s příponou .tmp navíc) by měla víc než 259 znaků.",
              boxes.Boxes()[0].text);
    EXPECT_TRUE(FilesIn(folder).empty());
  }
}

std::string ClipboardText() {
  std::string text;
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    const wchar_t* wide = (const wchar_t*)::GlobalLock(data);
    char narrow[4096] = "";
    ::WideCharToMultiByte(1250, 0, wide, -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
    text = narrow;
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

bool ClipboardHasRtf() { return ::IsClipboardFormatAvailable(::RegisterClipboardFormatA("Rich Text Format")) != 0; }

void EmptyClipboard() {
  if (::OpenClipboard(nullptr)) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
}

TEST_F(PreviewOutputTest, CopyPutsTheSelectionOrTheWholeDocumentOnTheClipboard) {
  CPreviewDlg* preview = Open();
  ScreenshotOnFailure shot(frameWnd_, "preview-copy");
  Command(ID_PREVIEW_PAGE_WIDTH);
  EmptyClipboard();
  // Nothing selected: copy and clear are disabled.
  EXPECT_EQ(0, Update(ID_PREVIEW_COPY).enabled);
  EXPECT_EQ(0, Update(ID_PREVIEW_CLEAR_SELECTION).enabled);
  EXPECT_EQ(1, Update(ID_PREVIEW_COPY_ALL).enabled);

  Command(ID_PREVIEW_COPY_ALL);
  EXPECT_TRUE(ClipboardHasRtf());
  const std::string all = ClipboardText();
  EXPECT_NE(std::string::npos, all.find("Příliš žluťoučký kůň, strana 1")) << all;
  EXPECT_NE(std::string::npos, all.find("strana 3")) << all;

  // A rectangle dragged with the select tool over the first line of page 1.
  Command(ID_PREVIEW_SELECT);
  HWND view = preview->m_wndPreview.m_hWnd;
  RECT client;
  ::GetClientRect(view, &client);
  const double px = Zoom() * 300 / 25.4;
  DragTo(view, POINT{5, 5}, POINT{client.right - 5, (int)(10 + 22 * px)});
  ASSERT_EQ(1, Update(ID_PREVIEW_COPY).enabled);
  EmptyClipboard();
  Key('C', kCtrl);
  EXPECT_TRUE(ClipboardHasRtf());
  const std::string selected = ClipboardText();
  EXPECT_NE(std::string::npos, selected.find("strana 1")) << selected;
  EXPECT_EQ(std::string::npos, selected.find("strana 2")) << selected;
  Key('D', kCtrl);
  EXPECT_EQ(0, Update(ID_PREVIEW_COPY).enabled);
}

TEST_F(PreviewOutputTest, EveryMailGetsItsOwnFolderAndTheFilesGoAtTheEnd) {
  Open();
  Command(ID_PREVIEW_MAIL);
  Key('E', kCtrl);
  ASSERT_EQ(2u, g_Mails.size());
  char temp[MAX_PATH];
  ::GetTempPathA(sizeof(temp), temp);
  std::string zelmora = std::string(temp) + "ZELMORA";
  for (const MailCall& mail : g_Mails) {
    EXPECT_EQ(frameWnd_, mail.window);
    EXPECT_EQ("Výpočet", mail.subject);
    EXPECT_TRUE(mail.fileThere) << mail.path;
    EXPECT_EQ(0u, mail.path.find(zelmora + "\\")) << mail.path;
    EXPECT_EQ("\\vypocet.pdf", mail.path.substr(mail.path.size() - 12));
    EXPECT_EQ("%PDF-", FileText(mail.path).substr(0, 5));
  }
  EXPECT_NE(FolderOf(g_Mails[0].path), FolderOf(g_Mails[1].path));
  CopyFileA(g_Mails[0].path.c_str(), (OutputFolder() + "mailed.pdf").c_str(), FALSE);

  DeletePostponedPaths();
  for (const MailCall& mail : g_Mails) {
    EXPECT_FALSE(Exists(mail.path));
    EXPECT_FALSE(Exists(FolderOf(mail.path)));
  }
  EXPECT_TRUE(Exists(zelmora));
}

// A mail sent or cancelled is not reported; one that the mail function could
// not send (no mail program) says so and names the folder of the PDF.
TEST_F(PreviewOutputTest, AMailThatCouldNotBeSentSaysWhereThePdfIs) {
  Open();
  for (int result : {1, 0}) {
    SCOPED_TRACE(result);
    g_Mails.clear();
    g_MailResult = result;
    MessageBoxRecorder boxes;
    Key('E', kCtrl);
    ASSERT_EQ(1u, g_Mails.size());
    if (result) {
      EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
      continue;
    }
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Výpočet se nepodařilo odeslat e-mailem: v počítači není nastaven poštovní program.\n\n"
              "Soubor PDF je uložen ve složce „" + FolderOf(g_Mails[0].path) +
                  "“ a bude smazán při ukončení programu.",
              boxes.Boxes()[0].text);
    EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING), boxes.Boxes()[0].flags);
    EXPECT_EQ(frameWnd_, boxes.Boxes()[0].owner);
    EXPECT_TRUE(Exists(g_Mails[0].path)) << "the PDF stays for the designer";
  }
}

TEST_F(PreviewOutputTest, TempFoldersAreFourHexDigitsUnderZelmora) {
  char first[MAX_PATH], second[MAX_PATH];
  ASSERT_EQ(1, MakePreviewTempFolder(first));
  ASSERT_EQ(1, MakePreviewTempFolder(second));
  EXPECT_STRNE(first, second);
  for (const char* folder : {first, second}) {
    std::string f = folder;
    ASSERT_EQ('\\', f.back());
    const std::string name = f.substr(f.rfind('\\', f.size() - 2) + 1, f.size() - f.rfind('\\', f.size() - 2) - 2);
    EXPECT_GE(name.size(), 4u) << f;
    EXPECT_EQ(std::string::npos, name.find_first_not_of("0123456789ABCDEF")) << f;
    EXPECT_TRUE(Exists(f));
    ::RemoveDirectoryA(f.c_str());
  }
}

const char* const kWordKey = "Applications\\Winword.exe\\shell\\edit\\command";

void SetWordCommand(const char* command) {
  regtest::Write(HKEY_CLASSES_ROOT, kWordKey, nullptr, REG_SZ, command, (DWORD)strlen(command) + 1);
}

TEST_F(PreviewOutputTest, WordPathComesFromTheQuotedRegistryCommand) {
  regtest::Area area(HKEY_CLASSES_ROOT, "Applications\\Winword.exe");
  Open();
  char path[MAX_PATH];
  {
    TraceRecords traces;
    EXPECT_EQ(0, GetMicrosoftWordPath(path, sizeof(path)));   // no key: silently
    EXPECT_EQ(0, Update(ID_PREVIEW_WORD).enabled);
    EXPECT_TRUE(traces.All().empty());
  }
  struct Case {
    const char* command;
    int size;
    int result;
    const char* path;
    const char* trace;
  } cases[] = {
      {"\"C:\\Office\\WINWORD.EXE\" /n \"%1\"", MAX_PATH, 1, "C:\\Office\\WINWORD.EXE", nullptr},
      {"C:\\Office\\WINWORD.EXE /n", MAX_PATH, 0, nullptr, "GetMicrosoftWordPath() cesta nezacina uvozovkou!"},
      {"\"C:\\Office\\WINWORD.EXE /n", MAX_PATH, 0, nullptr, "GetMicrosoftWordPath() cesta nekonci uvozovkou!"},
      // 21 characters need a buffer of 22.
      {"\"C:\\Office\\WINWORD.EXE\"", 21, 0, nullptr, "GetMicrosoftWordPath() cesta je prilis dlouha!"},
      {"\"C:\\Office\\WINWORD.EXE\"", 22, 1, "C:\\Office\\WINWORD.EXE", nullptr},
  };
  for (const Case& c : cases) {
    SetWordCommand(c.command);
    TraceRecords traces;
    EXPECT_EQ(c.result, GetMicrosoftWordPath(path, c.size)) << c.command;
    if (c.path) { EXPECT_STREQ(c.path, path); }
    if (c.trace) { EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, c.trace)) << c.command; }
    if (c.size == MAX_PATH) {
      EXPECT_EQ(c.result, Update(ID_PREVIEW_WORD).enabled) << c.command;
    }
  }
}

TEST_F(PreviewOutputTest, WordStartsOnAnRtfCopyAndAFailedStartIsShown) {
  regtest::Area area(HKEY_CLASSES_ROOT, "Applications\\Winword.exe");
  SetWordCommand("\"C:\\Office\\WINWORD.EXE\" /n");
  CPreviewDlg* preview = Open();
  MessageBoxRecorder boxes;
  Key('O', kCtrl);
  ASSERT_EQ(1u, g_Starts.size());
  const ShellCall& start = g_Starts[0];
  EXPECT_EQ("C:\\Office\\WINWORD.EXE", start.file);
  ASSERT_EQ(0u, start.parameters.find("/f "));
  const std::string rtf = start.parameters.substr(3);
  EXPECT_EQ("\\vypocet.rtf", rtf.substr(rtf.size() - 12));
  EXPECT_EQ("{\\rtf1", FileText(rtf).substr(0, 6));
  EXPECT_EQ(preview->m_hWnd, start.owner);
  EXPECT_EQ(SW_SHOWNORMAL, start.show);
  EXPECT_EQ((ULONG)(SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS), start.mask);
  EXPECT_TRUE(boxes.Boxes().empty());

  g_StartResult = (HINSTANCE)2;
  Command(ID_PREVIEW_WORD);
  ASSERT_EQ(2u, g_Starts.size());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Nepodařilo se spustit soubor Microsoft Word\n\n"));
  EXPECT_GT(boxes.Boxes()[0].text.size(), strlen("Nepodařilo se spustit soubor Microsoft Word\n\n"));
  EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  EXPECT_TRUE(boxes.Boxes()[0].flags & MB_ICONWARNING);

  // Both copies are queued for deletion, the failed start's too.
  const std::string second = g_Starts[1].parameters.substr(3);
  DeletePostponedPaths();
  EXPECT_FALSE(Exists(rtf));
  EXPECT_FALSE(Exists(second));
  EXPECT_FALSE(Exists(FolderOf(second)));
}

}  // namespace
