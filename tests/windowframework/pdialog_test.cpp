// The base dialog: the data cycle with validation and focus, Cancel on
// pop-ups and pages, proportional layout, label colours, item operations and
// the own frame drag.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include "pdialog.h"
#include "resource.h"
#include "testsupport.h"
#include "tracetest.h"
#include "winsupport.h"

using namespace testsupport;

namespace {
const char kRangeMessage[] = "Počet místností musí být od 1 do 10.";
const char kComboMessage[] = "Vyberte provozní skupinu.";

HWND Item(CWnd& dialog, int id) { return ::GetDlgItem(dialog.m_hWnd, id); }

// A dialog with one member for each kind of entry. The starting values are what the first transfer
// writes into the controls, and the tests compare them afterwards to see whether an entry was
// stored.
class CValuesDialog : public CPDialog {
public:
  CValuesDialog() : CPDialog(IDD_VALUES, nullptr) {}
  int m_nNumber = 5;
  double m_dReal = 2.5;
  CString m_strText = "Obývák";
  int m_nCheck = 1;
  int m_nRadio = 2;
  bool m_bMissingControl = false;
  // 0 stands for members to controls, 1 for controls to members. Checking the sequence shows
  // whether a step ran a transfer at all, even when it changed no value.
  std::vector<int> m_Directions;   // of every Transfer call

  // One list of calls serves both directions, since the transfer object knows which way to copy.
  // The order counts: the missing control sits after the number and the real but before the text,
  // so a stop there leaves the first two done and the rest untouched.
  void Transfer(CTransfer* t) override {
    m_Directions.push_back(t->Direction);
    t->TransferInt(IDC_NUMBER, &m_nNumber, TRUE);
    t->TransferDouble(IDC_REAL, &m_dReal, "%.2f", FALSE);
    if (m_bMissingControl) t->TransferInt(4242, &m_nNumber, FALSE);
    t->TransferString(IDC_TEXT, m_strText, 50, FALSE);
    t->TransferCheck(IDC_CHECK, &m_nCheck);
    t->TransferRadio(IDC_RADIO1, 1, &m_nRadio);
    t->TransferRadio(IDC_RADIO2, 2, &m_nRadio);
    t->TransferRadio(IDC_RADIO3, 3, &m_nRadio);
  }
  // Checks the entries without storing them, as the program's overrides do.
  void Validate(CTransfer* t) override {
    // Read into a local variable, so a refused entry such as 42 does not reach m_nNumber.
    int number = 0;
    t->TransferInt(IDC_NUMBER, &number, FALSE);
    // Without this return the initial 0 of an entry that could not be read would go on to the
    // range check and bring up the range message as well.
    if (t->Failed()) return;
    if (number < 1 || number > 10) {
      AfxMessageBox(kRangeMessage, MB_ICONEXCLAMATION);
      // Naming the control is what makes the validation fail and tells the base dialog where to
      // put the focus. The message alone would not stop OK.
      t->FailedID = IDC_NUMBER;
      // Stops at the first bad entry, so one attempt brings up at most one of the two messages.
      return;
    }
    if (::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_COMBO)) == 0) {
      AfxMessageBox(kComboMessage, MB_ICONEXCLAMATION);
      t->FailedID = IDC_COMBO;
    }
  }
  BOOL OnInitDialog() override {
    // The base call runs the first transfer into the controls. The combo box is not part of
    // Transfer, so it is filled here; left empty, it would make every validation fail.
    CPDialog::OnInitDialog();
    SetDlgItemText(IDC_COMBO, "A1");
    return TRUE;
  }
};

TEST(BaseDialog, OkValidatesStoresAndEndsOnlyWhenTheEntriesAreValid) {
  ModalWatchdog watchdog;
  MessageBoxRecorder boxes;
  CValuesDialog dialog;
  // The results are copied into locals because the dialog's window no longer exists once DoModal
  // has returned.
  std::string shown, focusAfterFailure;
  bool openAfterFailure = false;
  int numberAfterFailure = 0;
  // Posted before DoModal, which does not return until the dialog ends; the task runs inside the
  // modal loop, when the window and its controls exist.
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, "values");
    shown = GetItemText(dialog.m_hWnd, IDC_NUMBER) + "|" + GetItemText(dialog.m_hWnd, IDC_REAL) + "|" +
            GetItemText(dialog.m_hWnd, IDC_TEXT);
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_NUMBER, "42");
    Click(Item(dialog, IDOK));
    // A window that is still visible is not enough: ContinueModal turns false as soon as the modal
    // loop has been told to end.
    openAfterFailure = dialog.ContinueModal() && IsVisible(dialog.m_hWnd);
    focusAfterFailure = Focus() == Item(dialog, IDC_NUMBER) ? "number" : "elsewhere";
    numberAfterFailure = dialog.m_nNumber;
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_NUMBER, "7");
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_REAL, "3,25");
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_TEXT, "Kuchyně");
    ::CheckRadioButton(dialog.m_hWnd, IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
    Click(Item(dialog, IDOK));
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  // The format "%.2f" is shown with a decimal comma, and the typed "3,25" is read back as 3.25, so
  // both directions use the same separator.
  EXPECT_EQ("5|2,50|Obývák", shown);
  EXPECT_TRUE(openAfterFailure);
  EXPECT_EQ("number", focusAfterFailure);
  EXPECT_EQ(5, numberAfterFailure) << "a refused entry is not stored";
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(kRangeMessage, boxes.Boxes()[0].text);
  EXPECT_EQ(7, dialog.m_nNumber);
  EXPECT_EQ(3.25, dialog.m_dReal);
  EXPECT_STREQ("Kuchyně", dialog.m_strText);
  EXPECT_EQ(3, dialog.m_nRadio);
  // The 0 comes from opening and the 1 from the second OK. The refused OK leaves no entry, which
  // shows that validation runs before the transfer and not as part of it.
  EXPECT_EQ((std::vector<int>{0, 1}), dialog.m_Directions);
}

TEST(BaseDialog, EscapeCancelsAPopupWithoutStoring) {
  ModalWatchdog watchdog;
  CValuesDialog dialog;
  PostTask([&] {
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_NUMBER, "8");
    ::SetFocus(Item(dialog, IDC_NUMBER));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ(5, dialog.m_nNumber);
  // Only the opening transfer ran, so the typed 8 was dropped without even being read.
  EXPECT_EQ((std::vector<int>{0}), dialog.m_Directions);
}

TEST(BaseDialog, CancelDoesNotCloseAChildPage) {
  CDialog host(IDD_HOST);
  ASSERT_TRUE(host.Create(IDD_HOST));
  CPDialog page(IDD_PAGE, &host);
  ASSERT_TRUE(page.Create(IDD_PAGE, &host));
  page.ShowWindow(SW_SHOW);
  // The default Cancel would hide a modeless page and leave a hole in its host, so the command
  // must have no effect on a child.
  page.SendMessage(WM_COMMAND, IDCANCEL);
  PumpMessages();
  EXPECT_TRUE(::IsWindow(page.m_hWnd));
  // The style bit is read instead of IsWindowVisible, which also depends on the parent, and this
  // test does not show the host.
  EXPECT_TRUE(::GetWindowLongA(page.m_hWnd, GWL_STYLE) & WS_VISIBLE);
  host.DestroyWindow();
}

// The focus goes to the failing control unless it already holds it, also
// through a child (the edit of a combo box).
TEST(BaseDialog, FailedValidationFocusesTheFailingControlOnce) {
  MessageBoxRecorder boxes;
  CValuesDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_VALUES));
  dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(dialog.m_hWnd);
  HWND combo = Item(dialog, IDC_COMBO);
  // The focus of a combo box with an edit lies in this child window, so a plain comparison with
  // the combo's handle would wrongly find the focus elsewhere.
  HWND comboEdit = ::GetWindow(combo, GW_CHILD);
  ASSERT_NE(nullptr, comboEdit);
  ::SetDlgItemTextA(dialog.m_hWnd, IDC_COMBO, "");

  ::SetFocus(comboEdit);
  EXPECT_FALSE(dialog.ValidateData(0));
  EXPECT_EQ(comboEdit, Focus());

  ::SetFocus(Item(dialog, IDC_TEXT));
  EXPECT_FALSE(dialog.ValidateData(0));
  // Either is accepted, because a combo box hands the focus it gets on to its edit.
  EXPECT_TRUE(Focus() == combo || ::IsChild(combo, Focus()));
  EXPECT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ(kComboMessage, boxes.Boxes()[1].text);

  ::SetDlgItemTextA(dialog.m_hWnd, IDC_COMBO, "A1");
  EXPECT_TRUE(dialog.ValidateData(0));
  dialog.DestroyWindow();
}

TEST(BaseDialog, TransferStopsAtAMissingControlAndKeepsTheFocus) {
  CValuesDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_VALUES));
  dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(dialog.m_hWnd);
  ::SetFocus(Item(dialog, IDC_TEXT));
  dialog.m_bMissingControl = true;
  // Both members change before the transfer, but only the number stands ahead of the missing
  // control: 9 appears, while "Nový" does not.
  dialog.m_nNumber = 9;
  dialog.m_strText = "Nový";
  EXPECT_FALSE(dialog.TransferData(0));
  EXPECT_EQ("9", GetItemText(dialog.m_hWnd, IDC_NUMBER));
  EXPECT_EQ("Obývák", GetItemText(dialog.m_hWnd, IDC_TEXT)) << "fields after the missing one stay";
  EXPECT_EQ(Item(dialog, IDC_TEXT), Focus());
  dialog.DestroyWindow();
}

TEST(BaseDialog, UpdateContentsRefreshesTheControls) {
  CValuesDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_VALUES));
  dialog.m_nNumber = 3;
  dialog.m_nCheck = 0;
  dialog.UpdateContents();
  EXPECT_EQ("3", GetItemText(dialog.m_hWnd, IDC_NUMBER));
  EXPECT_FALSE(IsChecked(Item(dialog, IDC_CHECK)));
  // The first 0 is from creation and the second from UpdateContents; no 1 in between means that
  // the controls were not read back first.
  EXPECT_EQ((std::vector<int>{0, 0}), dialog.m_Directions);
  dialog.DestroyWindow();
}

TEST(BaseDialog, ItemOperationsActOnTheControlOrTraceAMissingOne) {
  CValuesDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_VALUES));
  HWND text = Item(dialog, IDC_TEXT);

  dialog.EnableItem(IDC_TEXT, FALSE);
  EXPECT_FALSE(IsEnabled(text));
  dialog.EnableItem(IDC_TEXT, TRUE);
  EXPECT_TRUE(IsEnabled(text));
  dialog.ShowItem(IDC_TEXT, FALSE);
  EXPECT_FALSE(::IsWindowVisible(text));

  // With the second argument FALSE the field becomes read-only and leaves the tab order, and the
  // third decides whether its text is cleared. With the second argument TRUE the field can be
  // edited again and its text stays, even though the third is TRUE in the last call.
  dialog.SetItemReadOnly(IDC_TEXT, FALSE, TRUE);
  EXPECT_TRUE(::GetWindowLongA(text, GWL_STYLE) & ES_READONLY);
  EXPECT_FALSE(::GetWindowLongA(text, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ("", GetText(text));
  ::SetWindowTextA(text, "zůstane");
  dialog.SetItemReadOnly(IDC_TEXT, FALSE, FALSE);
  EXPECT_EQ("zůstane", GetText(text));
  dialog.SetItemReadOnly(IDC_TEXT, TRUE, TRUE);
  EXPECT_FALSE(::GetWindowLongA(text, GWL_STYLE) & ES_READONLY);
  EXPECT_TRUE(::GetWindowLongA(text, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ("zůstane", GetText(text));

  TraceRecords traces;
  dialog.EnableItem(4242, FALSE);
  dialog.ShowItem(4242, TRUE);
  dialog.SetItemReadOnly(4242, FALSE, TRUE);
  char expected[100];
  snprintf(expected, sizeof(expected), "Child s resID=4242 v dialogu m_hWnd=0x%llX neexistuje",
           (unsigned long long)(UINT_PTR)dialog.m_hWnd);
  int count = 0;
  // Counts only errors with exactly this text, so other traces do not disturb the result. One
  // record for each of the three calls gives 3.
  for (const auto& r : traces.All()) count += r.kind == TRACE_KIND_ERROR && r.text == expected;
  EXPECT_EQ(3, count) << expected;
  dialog.DestroyWindow();
}

TEST(BaseDialog, AcceleratorTableLoadsOrTracesItsAbsence) {
  struct CKeysDialog : CPDialog {
    explicit CKeysDialog(WORD table) : CPDialog(IDD_PAGE, nullptr) {
      // Set in the constructor, because the table is loaded while the window is being created;
      // later would be too late.
      m_bUseAccelerators = TRUE;
      m_wAcceleratorID = table;
    }
  };
  TraceRecords traces;
  CKeysDialog present(IDR_KEYS), missing(4321);
  CDialog host(IDD_HOST);
  ASSERT_TRUE(host.Create(IDD_HOST));
  ASSERT_TRUE(present.Create(IDD_PAGE, &host));
  EXPECT_NE(nullptr, present.m_hAccelerators);
  // Checked before the second page is created, because that page writes the very same message into
  // the same records.
  EXPECT_FALSE(traces.Has(TRACE_KIND_ERROR, "LoadAccelerators selhalo"));
  ASSERT_TRUE(missing.Create(IDD_PAGE, &host));
  EXPECT_EQ(nullptr, missing.m_hAccelerators);
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "LoadAccelerators selhalo"));
  host.DestroyWindow();
}

// A key of the dialog's table becomes a command of the main window.
class CKeyFrame : public CFrameWnd {
public:
  int m_nCommands = 0;
protected:
  afx_msg void OnKeyCommand() { ++m_nCommands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyFrame, CFrameWnd)
  ON_COMMAND(ID_KEY_COMMAND, OnKeyCommand)
END_MESSAGE_MAP()

TEST(BaseDialog, AcceleratorCommandsGoToTheMainWindow) {
  struct CKeysDialog : CPDialog {
    CKeysDialog() : CPDialog(IDD_VALUES, nullptr) {
      m_bUseAccelerators = TRUE;
      m_wAcceleratorID = IDR_KEYS;
    }
  };
  CWinApp app;
  // On the heap, as a frame window deletes its own object when its window is destroyed.
  CKeyFrame* frame = new CKeyFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Hlavní okno"));
  app.m_pMainWnd = frame;
  CKeysDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_VALUES, frame));
  dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(dialog.m_hWnd);
  ::SetFocus(Item(dialog, IDC_TEXT));
  PressKey('K', kCtrl);
  EXPECT_EQ(1, frame->m_nCommands);
  // The dialog derives from CPDialog directly and transfers no values, so the field starts empty
  // and any text in it would come from the key.
  EXPECT_EQ("", GetItemText(dialog.m_hWnd, IDC_TEXT)) << "the key is not typed";
  dialog.DestroyWindow();
  frame->DestroyWindow();
  app.m_pMainWnd = nullptr;
  PumpMessages();
}

// ---- Layout ------------------------------------------------------------------

class LayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dialog_.Create(IDD_LAYOUT));
    RECT client;
    // The client size at creation is the reference from which the tests work out the sizes they
    // send.
    dialog_.GetClientRect(&client);
    w_ = client.right;
    h_ = client.bottom;
  }
  void TearDown() override { dialog_.DestroyWindow(); }
  // Sends only the message and leaves the real window as it is. The layout works from the size in
  // the message, so a test can step through exact client sizes without frames or system limits
  // getting in the way.
  void Size(int cx, int cy, UINT type = SIZE_RESTORED) { dialog_.SendMessage(WM_SIZE, type, MAKELPARAM(cx, cy)); }
  RECT Rect(int id) {
    RECT r;
    ::GetWindowRect(Item(dialog_, id), &r);
    ::MapWindowPoints(nullptr, dialog_.m_hWnd, (LPPOINT)&r, 2);
    return r;
  }
  int Width(int id) { RECT r = Rect(id); return r.right - r.left; }

  CPDialog dialog_{IDD_LAYOUT, nullptr};
  int w_ = 0, h_ = 0;
};

TEST_F(LayoutTest, TheSizeAtCreationIsTheBaseOfTheFirstPass) {
  EXPECT_EQ(w_, dialog_.m_rcLastClient.right);
  EXPECT_EQ(h_, dialog_.m_rcLastClient.bottom);
  RECT before = Rect(IDC_RIGHT);
  // The four numbers are the percentages of the client's growth that go to left, top, width and
  // height. With 100 for left, 30 more pixels of client width move the control by 30.
  dialog_.SetResize(IDC_RIGHT, 100, 0, 0, 0);
  Size(w_ + 30, h_);
  EXPECT_EQ(before.left + 30, Rect(IDC_RIGHT).left);
}

TEST_F(LayoutTest, HalfTheGrowthIsKeptInTheRemainderUntilItMakesAPixel) {
  const int width = Width(IDC_LEFT);
  const RECT before = Rect(IDC_LEFT);
  // The passes grow the client by 1, 1 and 10 pixels, so the control's shares are 0.5, 0.5 and 5.
  // The first is only remembered, the second completes a pixel, and the total is 6. Dropping the
  // fractions in each pass would end at 5.
  dialog_.SetResize(IDC_LEFT, 0, 0, 50, 0);
  Size(w_ + 1, h_);
  EXPECT_EQ(width, Width(IDC_LEFT));
  Size(w_ + 2, h_);
  EXPECT_EQ(width + 1, Width(IDC_LEFT));
  Size(w_ + 12, h_ + 40);
  EXPECT_EQ(width + 6, Width(IDC_LEFT));
  EXPECT_EQ(before.left, Rect(IDC_LEFT).left) << "a coordinate registered with 0 stays";
  EXPECT_EQ(before.top, Rect(IDC_LEFT).top);
}

TEST_F(LayoutTest, AShrinkBelowZeroIsGivenBackOnlyAfterTheShortfall) {
  const int width = Width(IDC_LEFT);
  dialog_.SetResize(IDC_LEFT, 0, 0, 100, 0);
  // The first step takes 30 pixels more than the control has, so its width is 0 with a shortfall
  // of 30. Growing by 20 and then by 10 only pays that back; the next 5 pixels become width, and
  // the full client size restores the original width.
  const struct { int cx; int width; } steps[] = {
      {w_ - width - 30, 0}, {w_ - width - 10, 0}, {w_ - width, 0}, {w_ - width + 5, 5}, {w_, width}};
  for (const auto& s : steps) {
    Size(s.cx, h_);
    EXPECT_EQ(s.width, Width(IDC_LEFT)) << "client width " << s.cx;
  }
}

TEST_F(LayoutTest, MinusOneKeepsTheProportionOfTheClientSize) {
  RECT r = Rect(IDC_RIGHT);
  // Here -1 ties a value to the client size instead of to its growth: twice the width doubles left
  // and width, three times the height triples top. The height has 0 and stays. The tolerances
  // allow for rounding.
  dialog_.SetResize(IDC_RIGHT, -1, -1, -1, 0);
  Size(w_ * 2, h_ * 3);
  RECT after = Rect(IDC_RIGHT);
  EXPECT_NEAR(2 * r.left, after.left, 1);
  EXPECT_NEAR(3 * r.top, after.top, 2);
  EXPECT_NEAR(2 * (r.right - r.left), after.right - after.left, 1);
  EXPECT_EQ(r.bottom - r.top, after.bottom - after.top);
}

// Registered before the control exists, the proportion stays 0.
TEST_F(LayoutTest, MinusOneForAControlMadeLaterPutsItAtZero) {
  dialog_.SetResize(1099, -1, 0, 0, 0);
  CEdit late;
  ASSERT_TRUE(late.Create(WS_CHILD | WS_VISIBLE, CRect(50, 60, 90, 80), &dialog_, 1099));
  Size(w_ + 10, h_);
  // The control was created at left 50 but goes to 0, as a proportion of 0 gives 0 for any client
  // width. Its top is registered with 0 percent, which means no change, so it stays at 60.
  EXPECT_EQ(0, Rect(1099).left);
  EXPECT_EQ(60, Rect(1099).top);
}

TEST_F(LayoutTest, MinimisingRunsNoPassAndRestoringComparesWithTheSizeBefore) {
  RECT before = Rect(IDC_RIGHT);
  dialog_.SetResize(IDC_RIGHT, 100, 100, 0, 0);
  // Taken as an ordinary resize, the size 0,0 would pull the control back by the whole client
  // size. The last client size has to stay as well, so that the next message counts as growth by
  // 10 and 4.
  Size(0, 0, SIZE_MINIMIZED);
  EXPECT_EQ(before.left, Rect(IDC_RIGHT).left);
  EXPECT_EQ(w_, dialog_.m_rcLastClient.right);
  Size(w_ + 10, h_ + 4);
  EXPECT_EQ(before.left + 10, Rect(IDC_RIGHT).left);
  EXPECT_EQ(before.top + 4, Rect(IDC_RIGHT).top);
}

TEST_F(LayoutTest, SettingAControlAgainReplacesItsValues) {
  RECT before = Rect(IDC_RIGHT);
  dialog_.SetResize(IDC_RIGHT, 100, 0, 0, 0);
  dialog_.SetResize(IDC_RIGHT, 0, 0, 100, 0);
  Size(w_ + 20, h_);
  EXPECT_EQ(before.left, Rect(IDC_RIGHT).left);
  EXPECT_EQ(before.right - before.left + 20, Width(IDC_RIGHT));
  // One entry, not two: if the first registration were still in force, the control would move by
  // 20 as well as widen by 20.
  EXPECT_EQ(1, dialog_.m_ResizeList.GetSize());
}

TEST_F(LayoutTest, ARealResizeMovesTheControlsAndTheMinimumIsTheFirstSize) {
  RECT window;
  dialog_.GetWindowRect(&window);
  MINMAXINFO mmi = {};
  dialog_.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  EXPECT_EQ(window.right - window.left, mmi.ptMinTrackSize.x);
  EXPECT_EQ(window.bottom - window.top, mmi.ptMinTrackSize.y);

  RECT before = Rect(IDC_RIGHT);
  dialog_.SetResize(IDC_RIGHT, 100, 0, 0, 0);
  // A real resize this time, in which the system sends WM_SIZE itself. The frame keeps its
  // thickness, so 40 pixels more outside are 40 more inside.
  dialog_.SetWindowPos(nullptr, 0, 0, window.right - window.left + 40, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(before.left + 40, Rect(IDC_RIGHT).left);
}

TEST_F(LayoutTest, FrameDragSizesTheWindowOnReleaseAndStopsAtTheMinimum) {
  dialog_.m_bFrameDrag = TRUE;
  dialog_.ShowWindow(SW_SHOW);
  RECT start;
  dialog_.GetWindowRect(&start);
  TraceRecords traces;
  // Mouse messages in the client area carry client coordinates, while the button press on the
  // frame carries screen coordinates.
  auto clientPoint = [&](int x, int y) {
    POINT p = {x, y};
    ::ScreenToClient(dialog_.m_hWnd, &p);
    return MAKELPARAM(p.x, p.y);
  };
  // The right edge 30 pixels out.
  EXPECT_EQ(0, dialog_.SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(start.right - 1, start.top + 20)));
  EXPECT_TRUE(dialog_.m_FrameDrag.IsDragging());
  dialog_.SendMessage(WM_MOUSEMOVE, 0, clientPoint(start.right + 9, start.top + 20));
  // The edge moves by the pointer's distance from the grab point, not to the pointer: from right -
  // 1 to right + 9 is 10. The release at right + 29 makes it 30 in the same way.
  EXPECT_EQ(start.right + 10, dialog_.m_FrameDrag.Rect().right);
  EXPECT_EQ(0, dialog_.SendMessage(WM_LBUTTONUP, 0, clientPoint(start.right + 29, start.top + 20)));
  RECT after;
  dialog_.GetWindowRect(&after);
  EXPECT_FALSE(dialog_.m_FrameDrag.IsDragging());
  EXPECT_EQ(start.left, after.left);
  EXPECT_EQ(start.right + 30, after.right);
  EXPECT_TRUE(traces.Has(TRACE_KIND_INFO, "WM_LBUTTONUP"));

  // The top-left corner dragged far inside stops at the minimum size.
  dialog_.SendMessage(WM_NCLBUTTONDOWN, HTTOPLEFT, MAKELPARAM(after.left, after.top));
  // Both grabbed edges are pulled past the opposite corner. The size stops at the one the window
  // had at creation, and the right and bottom edges stay, so only the 30 pixels gained before are
  // lost.
  dialog_.SendMessage(WM_LBUTTONUP, 0, clientPoint(after.right + 100, after.bottom + 100));
  RECT last;
  dialog_.GetWindowRect(&last);
  EXPECT_EQ(start.right - start.left, last.right - last.left);
  EXPECT_EQ(start.bottom - start.top, last.bottom - last.top);
  EXPECT_EQ(after.right, last.right);
  EXPECT_EQ(after.bottom, last.bottom);
}

// ---- Label colours -----------------------------------------------------------

class LabelColorTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = g_pLabelColors;
    // The dialog code reads its colours through this global pointer. It must be set back in
    // TearDown, because colors_ ends with the fixture.
    g_pLabelColors = &colors_;
    // Three different colours, so that a label coloured by the wrong range does not pass
    // unnoticed.
    colors_.UnitColor = RGB(200, 0, 0);
    colors_.QuantityColor = RGB(0, 0, 160);
    colors_.AbbreviationColor = RGB(0, 150, 0);
    ASSERT_TRUE(dialog_.Create(IDD_VALUES));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    g_pLabelColors = saved_;
  }
  // The text colour the dialog gives the control through WM_CTLCOLOR*; the
  // system's own handling sets the window text colour.
  COLORREF ColorFor(int id, UINT message = WM_CTLCOLORSTATIC) {
    // Asks for the colour without drawing: a memory device context stands in for the control's
    // own. It starts with a colour that no case expects, so a handler that set nothing would show
    // up.
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, kStart);
    dialog_.SendMessage(message, (WPARAM)dc, (LPARAM)Item(dialog_, id));
    COLORREF color = ::GetTextColor(dc);
    ::DeleteDC(dc);
    return color;
  }
  static COLORREF Plain() { return ::GetSysColor(COLOR_WINDOWTEXT); }
  static constexpr COLORREF kStart = RGB(1, 2, 3);
  structLabelColors colors_;
  structLabelColors* saved_ = nullptr;
  CValuesDialog dialog_;
};

TEST_F(LabelColorTest, EachRangeTakesItsColourOnlyWhileItsSwitchIsOn) {
  const struct { BOOL units, quantities, abbreviations; int id; COLORREF color; } cases[] = {
      {FALSE, TRUE, TRUE, IDC_UNIT_LABEL, Plain()},
      {TRUE, TRUE, TRUE, IDC_UNIT_LABEL, RGB(200, 0, 0)},
      {TRUE, FALSE, TRUE, IDC_QUANTITY_LABEL, Plain()},
      {FALSE, TRUE, FALSE, IDC_QUANTITY_LABEL, RGB(0, 0, 160)},
      {TRUE, TRUE, TRUE, IDC_ABBREVIATION_LABEL, RGB(0, 150, 0)},
      {TRUE, TRUE, FALSE, IDC_ABBREVIATION_LABEL, Plain()},
      {TRUE, TRUE, TRUE, IDC_CHECK, Plain()},
  };
  for (const auto& c : cases) {
    colors_.UnitsOn = c.units;
    colors_.QuantitiesOn = c.quantities;
    colors_.AbbreviationsOn = c.abbreviations;
    EXPECT_EQ(c.color, ColorFor(c.id)) << "id " << c.id << " switches " << c.units << c.quantities
                                       << c.abbreviations;
  }
  colors_.UnitsOn = TRUE;
  // The same control with its switch on, but asked as an edit: the id alone must not be enough to
  // colour it.
  EXPECT_EQ(Plain(), ColorFor(IDC_UNIT_LABEL, WM_CTLCOLOREDIT)) << "only static controls";
}

TEST_F(LabelColorTest, TheDefaultsColourQuantitiesAndAbbreviationsDarkBlue) {
  // Switched after the dialog was created, so the test also relies on the pointer being read with
  // each colour request.
  g_pLabelColors = saved_;
  EXPECT_EQ(Plain(), ColorFor(IDC_UNIT_LABEL));
  EXPECT_EQ(RGB(0, 0, 160), ColorFor(IDC_QUANTITY_LABEL));
  EXPECT_EQ(RGB(0, 0, 160), ColorFor(IDC_ABBREVIATION_LABEL));
}

TEST_F(LabelColorTest, ALabelOnTheScreenIsDrawnInItsColour) {
  colors_.QuantityColor = RGB(255, 0, 0);
  dialog_.ShowWindow(SW_SHOW);
  dialog_.UpdateWindow();
  // The label has to be painted before its pixels are captured, hence showing, updating and
  // pumping first.
  PumpMessages();
  HWND label = Item(dialog_, IDC_QUANTITY_LABEL);
  ScreenshotOnFailure shot(dialog_.m_hWnd, "label");
  Bitmap pixels = CaptureWindow(label);
  int red = 0;
  // Takes red, green and blue from bits 16, 8 and 0. The limits are loose because smoothed letter
  // edges mix the red with the background: 0xFF0000 counts, a grey such as 0xC0C0C0 does not.
  for (uint32_t p : pixels.pixels) red += (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 100 && (p & 0xFF) < 100;
  EXPECT_GT(red, 3);
}

}  // namespace
