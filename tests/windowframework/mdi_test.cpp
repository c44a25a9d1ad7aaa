// Dialogs in MDI children: the holder's creation and placement record,
// closing through QueryClose, forwarded messages, command routing without
// circling, the focus kept across activation, the clamped frame drag and the
// way back from a maximised holder.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "mdidialogholder.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {
// A number of the range the holder forwards to its dialog (the job window's refresh).
const UINT kRefreshJobWindow = WM_MDIDIALOG_FIRST + 5;

// The counts live outside the dialog because the close test reads them after the dialog object has
// been deleted.
struct Record {
  int deleted = 0;
  int commands = 0;
  int activations = 0;
  WPARAM refreshArgument = 0;
};

class CJobDialog : public CMDIDialog {
public:
  CJobDialog(Record* record, BOOL resizable, BOOL usePlacement, WINDOWPLACEMENT* placement)
      : CMDIDialog(IDD_JOB, resizable, 1, usePlacement, placement), m_pRecord(record) {}
  // Counting in the destructor shows that the C++ object itself went away, which a check of the
  // window handle alone could not prove.
  ~CJobDialog() override { ++m_pRecord->deleted; }
  BOOL m_bMayClose = TRUE;
  // Reached when the holder gets WM_CLOSE: FALSE leaves both the holder and the dialog in place,
  // TRUE lets the close go through and ends in the deletion of the dialog.
  BOOL QueryClose() override { return m_bMayClose; }
protected:
  afx_msg void OnKeyCommand() { ++m_pRecord->commands; }
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM) {
    m_pRecord->refreshArgument = wParam;
    // An arbitrary result other than 0, so that the sender can tell a value handed back by the
    // dialog from the 0 of a message nobody handled.
    return 77;
  }
  afx_msg LRESULT OnActivation(WPARAM, LPARAM) {
    ++m_pRecord->activations;
    return 0;
  }
  Record* m_pRecord;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CJobDialog, CMDIDialog)
  ON_COMMAND(ID_KEY_COMMAND, OnKeyCommand)
  ON_MESSAGE(kRefreshJobWindow, OnRefresh)
  ON_MESSAGE(WM_MDIACTIVATE, OnActivation)
END_MESSAGE_MAP()

// An edit whose command handler hands the same command to the main frame.
class CBouncingEdit : public CEdit {
public:
  int m_nCommands = 0;
protected:
  // Sends the command back to the frame from inside its own handling. Routing that offered it to
  // the focused control again would call this handler again without end, so a count of exactly 1
  // shows that the circle was cut.
  afx_msg void OnKeyCommand() {
    ++m_nCommands;
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_KEY_COMMAND);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBouncingEdit, CEdit)
  ON_COMMAND(ID_KEY_COMMAND, OnKeyCommand)
END_MESSAGE_MAP()

class MdiDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The class name is static and outlives a single test, so the registration is made only by the
    // first test that finds it empty.
    if (CMDIDialogHolder::s_ClassName.IsEmpty()) CMDIDialogHolder::RegisterClass(0);
    // Created with new and not deleted here: an MFC frame window deletes its own object once its
    // window is destroyed.
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(frame_->LoadFrame(IDR_MDI_FRAME, WS_OVERLAPPEDWINDOW));
    // The handle is kept apart from the object so that TearDown can ask whether the window still
    // exists without touching a frame object that may already have deleted itself.
    frameWnd_ = frame_->m_hWnd;
    frame_->MoveWindow(0, 0, 900, 700);
    frame_->ShowWindow(SW_SHOW);
    // AfxGetMainWnd reads this pointer, and the bouncing edit relies on it to find the frame.
    app_.m_pMainWnd = frame_;
    PumpMessages();
  }
  void TearDown() override {
    if (::IsWindow(frameWnd_)) ::DestroyWindow(frameWnd_);
    app_.m_pMainWnd = nullptr;
    PumpMessages();
  }
  // Opens a dialog on the heap and lets its creation messages run before returning. The caller
  // does not delete the result: closing the holder does that. The defaults give a resizable dialog
  // without a placement record.
  CJobDialog* Open(Record* record, BOOL resizable = TRUE, BOOL usePlacement = FALSE,
                   WINDOWPLACEMENT* placement = nullptr) {
    CJobDialog* dialog = new CJobDialog(record, resizable, usePlacement, placement);
    // EXPECT instead of ASSERT, because the fatal form returns without a value and so cannot be
    // used in a function that returns a pointer.
    EXPECT_TRUE(dialog->Create(IDD_JOB));
    PumpMessages();
    return dialog;
  }
  HWND Client() { return frame_->m_hWndMDIClient; }
  // Converts the window's outer rectangle from screen coordinates to those of the MDI client area,
  // in which child windows are placed. Passing 2 points converts both corners, so widths and
  // heights can be taken from the result too.
  RECT InClient(HWND window) {
    RECT r;
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, Client(), (LPPOINT)&r, 2);
    return r;
  }

  CWinApp app_;
  CMDIFrameWnd* frame_ = nullptr;
  HWND frameWnd_ = nullptr;
};

TEST_F(MdiDialogTest, WithoutTheRegisteredClassTheDialogGetsNoHolder) {
  MessageBoxRecorder boxes;
  // The name is static and shared by all tests, so it is put back after the one creation that has
  // to miss it.
  CString saved = CMDIDialogHolder::s_ClassName;
  CMDIDialogHolder::s_ClassName.Empty();
  Record record;
  CJobDialog dialog(&record, TRUE, FALSE, nullptr);
  ASSERT_TRUE(dialog.Create(IDD_JOB));
  CMDIDialogHolder::s_ClassName = saved;
  EXPECT_EQ(nullptr, dialog.m_pHolder);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Nebyla zavolana registrace CMDIDialogHolder::RegisterClass()", boxes.Boxes()[0].text);
  // There is no holder here whose WM_CLOSE could end the dialog, so the test destroys the window
  // itself.
  dialog.DestroyWindow();
}

TEST_F(MdiDialogTest, HolderWrapsTheDialogAndKeepsThePlacementRecord) {
  Record record;
  // An all-zero record stands for a first start: the holder then opens at 0,0 in its minimum size.
  // The dialog gets the address of this variable, and the holder's later moves are expected to
  // show up in it.
  WINDOWPLACEMENT placement = {};
  CJobDialog* dialog = Open(&record, TRUE, TRUE, &placement);
  CMDIDialogHolder* holder = dialog->m_pHolder;
  ASSERT_NE(nullptr, holder);
  ScreenshotOnFailure shot(frameWnd_, "holder");
  EXPECT_EQ(holder->m_hWnd, ::GetParent(dialog->m_hWnd));
  EXPECT_EQ(Client(), ::GetParent(holder->m_hWnd));
  EXPECT_EQ(holder->m_hWnd, (HWND)::SendMessageA(Client(), WM_MDIGETACTIVE, 0, 0));
  EXPECT_FALSE(::GetWindowLongA(holder->m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(::GetWindowLongA(holder->m_hWnd, GWL_STYLE) & WS_THICKFRAME);

  // The first start: the computed outer size at the top-left corner.
  RECT dialogClient;
  dialog->GetClientRect(&dialogClient);
  RECT r = InClient(holder->m_hWnd);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(0, r.top);
  EXPECT_EQ(holder->m_nMinWidth, r.right - r.left);
  EXPECT_EQ(holder->m_nMinHeight, r.bottom - r.top);

  // The dialog fills the holder, and every move or size change is recorded.
  holder->SetWindowPos(nullptr, 30, 40, holder->m_nMinWidth + 50, holder->m_nMinHeight + 20, SWP_NOZORDER);
  RECT holderClient, filled;
  holder->GetClientRect(&holderClient);
  dialog->GetClientRect(&filled);
  EXPECT_EQ(holderClient.right, filled.right);
  EXPECT_EQ(holderClient.bottom, filled.bottom);
  EXPECT_EQ(sizeof(WINDOWPLACEMENT), placement.length);
  EXPECT_EQ(30, placement.rcNormalPosition.left);
  EXPECT_EQ(40, placement.rcNormalPosition.top);
  EXPECT_EQ(holder->m_nMinWidth + 50, placement.rcNormalPosition.right - placement.rcNormalPosition.left);

  MINMAXINFO mmi = {};
  holder->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  EXPECT_EQ(holder->m_nMinWidth, mmi.ptMinTrackSize.x);
  EXPECT_EQ(holder->m_nMinHeight, mmi.ptMinTrackSize.y);
  // Closed before the next start so that the record holds the final position, 30,40, when it is
  // read back.
  holder->SendMessage(WM_CLOSE);
  PumpMessages();

  // The next start uses the stored normal position; a fixed-size dialog only its corner.
  for (BOOL resizable : {TRUE, FALSE}) {
    Record next;
    CJobDialog* again = Open(&next, resizable, TRUE, &placement);
    RECT at = InClient(again->m_pHolder->m_hWnd);
    EXPECT_EQ(30, at.left) << resizable;
    EXPECT_EQ(40, at.top) << resizable;
    // The resizable run comes first and gets back the stored width, the minimum plus 50. The
    // fixed-size run reads the same record but keeps its own minimum width. Each run compares with
    // the minimum of its own holder, since the two kinds may have different frames.
    EXPECT_EQ(resizable ? again->m_pHolder->m_nMinWidth + 50 : again->m_pHolder->m_nMinWidth, at.right - at.left);
    again->m_pHolder->SendMessage(WM_CLOSE);
    PumpMessages();
  }
}

TEST_F(MdiDialogTest, EnterAndEscapeChangeNothing) {
  Record record;
  CJobDialog* dialog = Open(&record);
  HWND holder = dialog->m_pHolder->m_hWnd;
  ::SetFocus(::GetDlgItem(dialog->m_hWnd, IDC_NUMBER));
  PressKey(VK_RETURN);
  PressKey(VK_ESCAPE);
  // The two commands are also sent directly, so the test covers OK and Cancel even if a key press
  // is swallowed before it becomes a command.
  dialog->SendMessage(WM_COMMAND, IDOK);
  dialog->SendMessage(WM_COMMAND, IDCANCEL);
  PumpMessages();
  EXPECT_TRUE(::IsWindow(holder));
  // Visibility is checked besides existence, because the default OK and Cancel of a modeless
  // dialog only hide it: the holder would survive with an empty inside.
  EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd));
  EXPECT_EQ(0, record.deleted);
}

TEST_F(MdiDialogTest, CloseAsksQueryCloseAndDeletesTheDialogWithTheHolder) {
  Record record;
  CJobDialog* dialog = Open(&record);
  HWND holder = dialog->m_pHolder->m_hWnd;
  dialog->m_bMayClose = FALSE;
  ::SendMessageA(holder, WM_CLOSE, 0, 0);
  PumpMessages();
  EXPECT_TRUE(::IsWindow(holder));
  EXPECT_EQ(0, record.deleted);
  dialog->m_bMayClose = TRUE;
  ::SendMessageA(holder, WM_CLOSE, 0, 0);
  PumpMessages();
  EXPECT_FALSE(::IsWindow(holder));
  EXPECT_EQ(1, record.deleted);
}

TEST_F(MdiDialogTest, PrivateMessagesInTheRangeReachTheDialog) {
  Record record;
  CJobDialog* dialog = Open(&record);
  HWND holder = dialog->m_pHolder->m_hWnd;
  // Sent to the holder, not to the dialog. The 77 proves that the dialog's result travels back
  // through the holder, and the record shows that wParam arrived unchanged.
  EXPECT_EQ(77, ::SendMessageA(holder, kRefreshJobWindow, 1, 0));
  EXPECT_EQ(1u, record.refreshArgument);
  // Activation reaches the dialog too.
  int before = record.activations;
  // Opening a second dialog takes the activation from the first, so that activating the first
  // again is a real change. WM_MDIACTIVATE goes to the child losing the activation as well as to
  // the one gaining it, so the check asks only for more calls than before, not for an exact
  // number.
  Record other;
  Open(&other);
  ::SendMessageA(Client(), WM_MDIACTIVATE, (WPARAM)holder, 0);
  PumpMessages();
  EXPECT_GT(record.activations, before);
}

TEST_F(MdiDialogTest, CommandsReachTheDialogEveryTimeAndNeverCircle) {
  Record record;
  CJobDialog* dialog = Open(&record);
  ::SendMessageA(frameWnd_, WM_COMMAND, ID_KEY_COMMAND, 0);
  ::SendMessageA(frameWnd_, WM_COMMAND, ID_KEY_COMMAND, 0);
  // A guard against circling that merely remembered the last command would swallow the second,
  // legitimate one and leave the count at 1.
  EXPECT_EQ(2, record.commands) << "the same command twice in a row";

  CBouncingEdit edit;
  // Subclassing puts the edit's own handler in front of the dialog's. The command goes from the
  // frame to the focused edit, which sends it to the frame again; that second pass must reach
  // neither the edit nor the dialog, so the counts stay at 1 and 2.
  ASSERT_TRUE(edit.SubclassDlgItem(IDC_TEXT, dialog));
  ::SetFocus(edit.m_hWnd);
  ::SendMessageA(frameWnd_, WM_COMMAND, ID_KEY_COMMAND, 0);
  EXPECT_EQ(1, edit.m_nCommands);
  EXPECT_EQ(2, record.commands) << "the focused control took it";
  // The control lives on with the dialog while the C++ object ends with this test, so the window
  // gets its former procedure back first.
  edit.UnsubclassWindow();
}

TEST_F(MdiDialogTest, FocusComesBackToTheRememberedControlOrTheNextEnabledOne) {
  Record a, b;
  CJobDialog* first = Open(&a);
  HWND firstHolder = first->m_pHolder->m_hWnd;
  CJobDialog* second = Open(&b);
  HWND text = ::GetDlgItem(first->m_hWnd, IDC_TEXT);
  auto activate = [&](HWND holder) {
    ::SendMessageA(Client(), WM_MDIACTIVATE, (WPARAM)holder, 0);
    PumpMessages();
  };
  activate(firstHolder);
  ::SetFocus(text);
  activate(second->m_pHolder->m_hWnd);
  EXPECT_TRUE(::IsChild(second->m_pHolder->m_hWnd, ::GetFocus()));
  activate(firstHolder);
  EXPECT_EQ(text, ::GetFocus());

  // Disabled while inactive: the next enabled tab stop after it.
  activate(second->m_pHolder->m_hWnd);
  ::EnableWindow(text, FALSE);
  activate(firstHolder);
  // The remembered control cannot take the focus any more, so the search moves on in tab order
  // instead of giving up.
  EXPECT_EQ(::GetDlgItem(first->m_hWnd, IDC_JOB_NOTE), ::GetFocus());

  // None anywhere: the focus stays where the activation put it, and no search loops.
  activate(second->m_pHolder->m_hWnd);
  // The text field is still disabled from the step before, so switching off these two leaves no
  // control that could take the focus.
  for (int id : {IDC_NUMBER, IDC_JOB_NOTE}) ::EnableWindow(::GetDlgItem(first->m_hWnd, id), FALSE);
  activate(firstHolder);
  EXPECT_TRUE(::GetFocus() == firstHolder || ::IsChild(firstHolder, ::GetFocus()));
}

TEST_F(MdiDialogTest, FrameDragStaysInsideTheClientAreaAndAboveTheMinimum) {
  Record record;
  CJobDialog* dialog = Open(&record);
  CMDIDialogHolder* holder = dialog->m_pHolder;
  holder->m_bFrameDrag = TRUE;
  // Leaves 40 pixels above the minimum in both directions, so the later shrinking drag has
  // something to take away before it meets the limit.
  holder->SetWindowPos(nullptr, 20, 20, holder->m_nMinWidth + 40, holder->m_nMinHeight + 40, SWP_NOZORDER);
  RECT area;
  ::GetClientRect(Client(), &area);
  ::MapWindowPoints(Client(), nullptr, (LPPOINT)&area, 2);
  RECT start;
  holder->GetWindowRect(&start);
  // WM_NCLBUTTONDOWN carries screen coordinates but WM_LBUTTONUP carries client coordinates, so
  // only the release points are converted. The conversion uses the holder's position at the moment
  // of the call.
  auto client = [&](int x, int y) {
    POINT p = {x, y};
    ::ScreenToClient(holder->m_hWnd, &p);
    return MAKELPARAM(p.x, p.y);
  };
  holder->SendMessage(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(start.right - 1, start.bottom - 1));
  // Released 300 pixels outside the area without any mouse move in between: the release point
  // alone decides the size. The right and bottom edges stop at the area's edges, and the left
  // edge, which was not grabbed, stays.
  holder->SendMessage(WM_LBUTTONUP, 0, client(area.right + 300, area.bottom + 300));
  RECT grown;
  holder->GetWindowRect(&grown);
  EXPECT_EQ(area.right, grown.right);
  EXPECT_EQ(area.bottom, grown.bottom);
  EXPECT_EQ(start.left, grown.left);

  holder->SendMessage(WM_NCLBUTTONDOWN, HTLEFT, MAKELPARAM(grown.left, grown.top + 10));
  // The left edge is pulled 50 pixels past the right one, which would give a negative width. The
  // width stops at the minimum and the right edge stays fixed, so the limit is applied to the
  // grabbed edge.
  holder->SendMessage(WM_LBUTTONUP, 0, client(grown.right + 50, grown.top + 10));
  RECT shrunk;
  holder->GetWindowRect(&shrunk);
  EXPECT_EQ(holder->m_nMinWidth, shrunk.right - shrunk.left);
  EXPECT_EQ(grown.right, shrunk.right);
}

// The MDI area shows no scroll bars under Wine: when the frame gets smaller,
// a resizable holder is moved and shrunk back into the area, so that its
// right-hand side and its frame stay within reach; a fixed-size or maximised
// one is left as it is.
TEST_F(MdiDialogTest, HoldersAreKeptInsideAnAreaThatGetsSmaller) {
  Record record;
  CJobDialog* dialog = Open(&record);
  CMDIDialogHolder* holder = dialog->m_pHolder;
  RECT area;
  ::GetClientRect(Client(), &area);
  // Starts at 40,30 and ends exactly at the area's right and bottom edges, so any shrinking of the
  // area leaves part of the holder outside.
  holder->SetWindowPos(nullptr, 40, 30, area.right - 40, area.bottom - 30, SWP_NOZORDER);
  Record fixedRecord;
  CJobDialog* fixed = Open(&fixedRecord, FALSE);
  fixed->m_pHolder->SetWindowPos(nullptr, 0, 0, area.right, area.bottom, SWP_NOZORDER);
  const RECT fixedBefore = InClient(fixed->m_pHolder->m_hWnd);
  ScreenshotOnFailure shot(frameWnd_, "holder_kept_inside");

  // Smaller than the dialog's template: the minimum goes down with the area.
  frame_->MoveWindow(0, 0, 260, 220);
  // Called directly, since the test uses a plain CMDIFrameWnd.
  CMDIDialogHolder::KeepInside(Client());
  PumpMessages();
  ::GetClientRect(Client(), &area);
  EXPECT_EQ(area.right, holder->m_nMinWidth);
  EXPECT_EQ(area.bottom, holder->m_nMinHeight);
  const RECT r = InClient(holder->m_hWnd);
  // The holder now needs the whole area, so its old corner at 40,30 has to go back to 0,0;
  // shrinking alone would leave its right and bottom parts outside.
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(0, r.top);
  EXPECT_EQ(area.right, r.right);
  EXPECT_EQ(area.bottom, r.bottom);
  RECT filled;
  dialog->GetClientRect(&filled);
  RECT holderClient;
  holder->GetClientRect(&holderClient);
  EXPECT_EQ(holderClient.right, filled.right);
  const RECT fixedAfter = InClient(fixed->m_pHolder->m_hWnd);
  EXPECT_TRUE(::EqualRect(&fixedBefore, &fixedAfter));

  // An area large enough changes nothing.
  frame_->MoveWindow(0, 0, 900, 700);
  CMDIDialogHolder::KeepInside(Client());
  PumpMessages();
  const RECT same = InClient(holder->m_hWnd);
  // Keeping inside works in one direction only: the holder stays at its reduced size after the
  // area has grown again.
  EXPECT_TRUE(::EqualRect(&r, &same));
}

}  // namespace

namespace {

// The position of the item with the id in the menu, -1 when it has none.
int ItemIndex(HMENU menu, UINT id) {
  // An item that opens a submenu reports the id -1, so the system menu at the front of the bar
  // does not match a command id.
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
    if (::GetMenuItemID(menu, i) == id) return i;
  return -1;
}

}  // namespace

// A maximised holder puts its system menu and its minimise, restore and close
// buttons into the frame's menu bar, as on Windows; the restore button (clicked,
// or the command it sends) and Ctrl+F5 give it back the place and size it had.
TEST_F(MdiDialogTest, MaximisedHolderComesBackFromTheMenuBarButtonOrCtrlF5) {
  enum Restore { kClick, kCommand, kCtrlF5 };
  const struct {
    const char* way;
    bool byMessage;   // WM_MDIMAXIMIZE, else shown maximised as the preview shows its holder
    Restore restore;
  } cases[] = {{"click", true, kClick}, {"command", false, kCommand}, {"Ctrl+F5", true, kCtrlF5},
               {"Ctrl+F5 after the show", false, kCtrlF5}};
  Record record;
  CJobDialog* dialog = Open(&record);
  CMDIDialogHolder* holder = dialog->m_pHolder;
  holder->SetWindowPos(nullptr, 20, 10, holder->m_nMinWidth + 30, holder->m_nMinHeight + 20, SWP_NOZORDER);
  // Taken once before the loop: each round must return to exactly this rectangle, or the next
  // round starts from a wrong one and fails as well.
  const RECT normal = InClient(holder->m_hWnd);
  HMENU menu = ::GetMenu(frameWnd_);
  const int items = ::GetMenuItemCount(menu);
  ScreenshotOnFailure shot(frameWnd_, "holder_restore");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    if (c.byMessage) ::SendMessageA(Client(), WM_MDIMAXIMIZE, (WPARAM)holder->m_hWnd, 0);
    else holder->ShowWindow(SW_SHOWMAXIMIZED);
    PumpMessages();
    ASSERT_TRUE(holder->IsZoomed());
    EXPECT_EQ(menu, ::GetMenu(frameWnd_));
    // Four more items: the holder's system menu at position 0 and the three buttons. The same menu
    // handle as before shows that they were added to the frame's own menu rather than to a
    // replacement.
    ASSERT_EQ(items + 4, ::GetMenuItemCount(menu));
    EXPECT_EQ(::GetSystemMenu(holder->m_hWnd, FALSE), ::GetSubMenu(menu, 0));
    for (UINT id : {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}) EXPECT_NE(-1, ItemIndex(menu, id)) << id;
    if (c.restore == kClick) {
      ::SetForegroundWindow(frameWnd_);
      ASSERT_TRUE(ClickMenuBarItem(frameWnd_, SC_RESTORE));
    } else if (c.restore == kCommand) {
      ::SendMessageA(frameWnd_, WM_COMMAND, SC_RESTORE, 0);
    } else {
      ::SetFocus(::GetDlgItem(dialog->m_hWnd, IDC_TEXT));
      // The focus is in an edit inside the dialog, so the key has to be recognised before that
      // control uses it.
      PressKey(VK_F5, kCtrl);
    }
    PumpMessages();
    EXPECT_FALSE(holder->IsZoomed());
    const RECT r = InClient(holder->m_hWnd);
    EXPECT_TRUE(::EqualRect(&normal, &r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    // All four added items must be gone again; leftovers would pile up with every maximising.
    EXPECT_EQ(items, ::GetMenuItemCount(menu));
    RECT holderClient, filled;
    holder->GetClientRect(&holderClient);
    dialog->GetClientRect(&filled);
    EXPECT_EQ(holderClient.right, filled.right);
    EXPECT_EQ(holderClient.bottom, filled.bottom);
  }
}
