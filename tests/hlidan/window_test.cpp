// The monitor's window framework: window map, Transfer/Validate cycle of a
// small dialog, placement on the monitor.
#include <gtest/gtest.h>

#include <string>

#include "Window.h"
#include "testdialog.h"

using namespace hlidan;

namespace {

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

struct CTestData {
  char First[20];
  char Second[8];
};

class CTestDialog : public CDialog {
public:
  CTestDialog(CTestData& data, bool& deleted)
      : CDialog(GetModuleHandleA(nullptr), IDD_TEST), Data(data), Deleted(deleted) {}
  ~CTestDialog() override { Deleted = true; }
  void Transfer(CDialogTransfer& transfer) override {
    transfer.TransferText(IDC_TEST_FIRST, Data.First, sizeof(Data.First), false);
    transfer.TransferText(IDC_TEST_SECOND, Data.Second, sizeof(Data.Second), true);
  }
  void Validate(CDialogTransfer& transfer) override {
    char text[20];
    GetDlgItemTextA(HWindow, IDC_TEST_SECOND, text, sizeof(text));
    if (!text[0]) transfer.FailedId = IDC_TEST_SECOND;
  }
  CTestData& Data;
  bool& Deleted;
};

class CMissingControlDialog : public CTestDialog {
public:
  using CTestDialog::CTestDialog;
  void Transfer(CDialogTransfer& transfer) override {
    transfer.TransferText(4711, Data.First, sizeof(Data.First), false);
    transfer.TransferText(IDC_TEST_FIRST, Data.First, sizeof(Data.First), false);
  }
};

}  // namespace

TEST(WindowsManager, FindsWindowsBehindCacheCollisions) {
  CWindowsManager manager;
  CWindowsObject first, second, third;
  HWND a = (HWND)0x1234, b = (HWND)0x5534, c = (HWND)0x0010;
  EXPECT_EQ(1, manager.Register(a, &first));
  EXPECT_EQ(1, manager.Register(b, &second));  // same cache slot as a
  EXPECT_EQ(1, manager.Register(c, &third));
  EXPECT_EQ(0, manager.Register(a, &third));
  EXPECT_EQ(&first, manager.Lookup(a));
  EXPECT_EQ(&second, manager.Lookup(b));
  EXPECT_EQ(&third, manager.Lookup(c));
  int index = -1;
  ASSERT_TRUE(manager.FindIndex(b, index));
  EXPECT_EQ(2, index);  // sorted by handle value
  EXPECT_FALSE(manager.FindIndex((HWND)0x2000, index));
  EXPECT_EQ(2, index);  // its insertion place
  manager.Unregister(a);
  EXPECT_EQ(nullptr, manager.Lookup(a));
  EXPECT_EQ(&second, manager.Lookup(b));
  EXPECT_EQ(2, manager.Count());
}

TEST(MonitorDialog, TransferValidateCycle) {
  CTestData data = {"Novák", "123"};
  bool deleted = false;
  CTestDialog* dialog = new CTestDialog(data, deleted);
  HWND window = dialog->Create();
  ASSERT_NE(nullptr, window);
  SetForegroundWindow(window);
  Pump();
  char text[40];
  GetDlgItemTextA(window, IDC_TEST_FIRST, text, sizeof(text));
  EXPECT_STREQ("Novák", text);
  EXPECT_EQ(7, (int)SendDlgItemMessageA(window, IDC_TEST_SECOND, EM_GETLIMITTEXT, 0, 0));
  DWORD start = 0, end = 0;
  SendDlgItemMessageA(window, IDC_TEST_SECOND, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(0u, start);
  EXPECT_EQ(3u, end);

  // A failing check keeps the dialog open with the focus on its control.
  SetDlgItemTextA(window, IDC_TEST_FIRST, "Dvořák");
  SetDlgItemTextA(window, IDC_TEST_SECOND, "");
  SetFocus(GetDlgItem(window, IDC_TEST_FIRST));
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_FALSE(deleted);
  EXPECT_EQ(GetDlgItem(window, IDC_TEST_SECOND), GetFocus());
  EXPECT_STREQ("Novák", data.First);

  SetDlgItemTextA(window, IDC_TEST_SECOND, "456");
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(deleted);  // a modeless dialog of mode 0 deletes itself
  EXPECT_STREQ("Dvořák", data.First);
  EXPECT_STREQ("456", data.Second);
  EXPECT_EQ(nullptr, g_WindowsManager.Lookup(window));
}

TEST(MonitorDialog, MissingControlFailsTheTransfer) {
  CTestData data = {"a", "b"};
  bool deleted = false;
  CMissingControlDialog* dialog = new CMissingControlDialog(data, deleted);
  dialog->AutoDeleteMode = 1;  // kept after its window
  HWND window = dialog->Create();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(0, dialog->TransferData(1));
  // Once a control failed, the later transfers do nothing.
  char text[40];
  GetDlgItemTextA(window, IDC_TEST_FIRST, text, sizeof(text));
  EXPECT_STREQ("", text);
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(deleted);
  EXPECT_EQ(nullptr, dialog->HWindow);
  delete dialog;
}

TEST(CenterOnMonitor, CentresAndHoldsInsideTheWorkArea) {
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  struct {
    int width, height, expectedLeft, expectedTop;
  } rows[] = {
      {200, 100, work.left + (workWidth - 200) / 2, work.top + (workHeight - 100) / 2},
      {workWidth + 300, workHeight + 200, work.left, work.top},
      {workWidth + 300, 100, work.left, work.top + (workHeight - 100) / 2},
  };
  for (const auto& row : rows) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 5, 5, row.width, row.height, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    CenterOnMonitor(window, nullptr, false);
    RECT placed;
    GetWindowRect(window, &placed);
    EXPECT_EQ(row.expectedLeft, placed.left) << row.width;
    EXPECT_EQ(row.expectedTop, placed.top) << row.width;
    EXPECT_EQ(row.width, placed.right - placed.left);
    DestroyWindow(window);
  }
}

TEST(CenterOnMonitor, CentresOverAVisibleReferenceWindow) {
  HWND reference = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, reference, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  CenterOnMonitor(window, child, true);  // climbs from the child to its top-level window
  RECT placed;
  GetWindowRect(window, &placed);
  EXPECT_EQ(200, placed.left);
  EXPECT_EQ(200, placed.top);
  DestroyWindow(window);
  DestroyWindow(reference);
}
