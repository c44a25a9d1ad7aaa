// The range check of a numeric dialog field on a real edit control.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "fptraps.h"
#include "numbertexts.h"
#include "testsupport.h"
#include "transfer.h"

namespace {

// Runs the range check of CTransfer against an edit control in a plain hidden window, with no
// dialog template. Check types a text, runs the transfer and returns its record. A failure can
// show in three places, which the tests compare: the FailedID of the record, a message box and a
// notice posted or sent to a second window.
const int kField = 1001;
const UINT kNotice = WM_APP + 7;

// At file scope because a window procedure gets no pointer to the fixture; the constructor empties
// it for each test.
std::vector<WPARAM> notices;

LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNotice) {
    notices.push_back(wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class RangeCheck : public ::testing::Test {
protected:
  RangeCheck() {
    dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument carries the control's ID, by which the transfer finds
    // the edit.
    edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, dialog, reinterpret_cast<HMENU>(kField),
                           nullptr, nullptr);
    notify = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Replaces the window's procedure outright, so messages other than the notice get default
    // handling.
    SetWindowLongPtrA(notify, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recorder));
    notices.clear();
  }
  ~RangeCheck() override {
    DestroyWindow(notify);
    // Destroys the edit too, as its child.
    DestroyWindow(dialog);
  }
  CTransfer Check(const char* text, double low, double high, const char* format, BOOL quiet = FALSE) {
    SetWindowTextA(edit, text);
    CTransfer transfer(CTransfer::FromDialog, dialog, quiet);
    transfer.NotifyWnd = notify;
    transfer.NotifyMessage = kNotice;
    // Arrives as the notice's wParam, which Recorder stores; the failure test expects this 33
    // back.
    transfer.NotifyParam = 33;
    transfer.TransferCheckRange(kField, low, high, format);
    return transfer;
  }

  testsupport::MessageBoxRecorder boxes;
  HWND dialog, edit, notify;
};

TEST_F(RangeCheck, ValuesInsideTheBoundsPass) {
  // Both bounds belong to the range, a decimal comma is read, and blanks around the number are
  // ignored.
  for (const char* text : {"0", "100", "55,5", " 7 "}) {
    EXPECT_FALSE(Check(text, 0, 100, "%.1f").Failed()) << text;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(RangeCheck, FailuresShowTheBoundsInTheFieldsFormat) {
  // The bounds in the message go through the field's format and get a decimal comma: 2.5 with
  // "%.2f" becomes "2,50". An empty text and "abc" fail like a number outside the range.
  struct Row { const char* text; double low, high; const char* format; const char* message; };
  const Row rows[] = {
      {"150", 0, 100, "%.1f", "Hodnota musí být v rozsahu 0,0 až 100,0"},
      {"", 0, 100, "%.1f", "Hodnota musí být v rozsahu 0,0 až 100,0"},
      {"abc", 0, 100, "%.1f", "Hodnota musí být v rozsahu 0,0 až 100,0"},
      {"-0,5", 0.25, 2.5, "%.2f", "Hodnota musí být v rozsahu 0,25 až 2,50"},
      {"9", 10, 20, "%.0f", "Hodnota musí být v rozsahu 10 až 20"},
  };
  for (const Row& row : rows) {
    // A fresh recorder for each row, so the count of one box belongs to that row alone; the shared
    // notices are emptied for the same reason.
    testsupport::MessageBoxRecorder boxes;
    notices.clear();
    CTransfer transfer = Check(row.text, row.low, row.high, row.format);
    EXPECT_EQ(kField, transfer.FailedID) << row.text;
    ASSERT_EQ(1u, boxes.Boxes().size()) << row.text;
    EXPECT_EQ(row.message, boxes.Boxes()[0].text) << row.text;
    EXPECT_EQ(std::vector<WPARAM>{33}, notices) << row.text;
  }
}

// Under the program's traps a text out of the readable range (as much of it
// as the field holds) reads as not set and fails the check with its box; a
// range around 0 takes none of them.
TEST_F(RangeCheck, NumberTextsOutOfRangeFailWithTheBoxUnderTheProgramsTraps) {
  // Must live through the whole loop, so that every text is read with the traps on.
  testsupport::FpTrapyVBloku traps;
  for (const std::string& text : testsupport::NumberTextsOutOfRange()) {
    // A longer text would be read only in part, and that part need not be out of range.
    if (text.size() > 30) continue;  // the field reads its first 30 characters
    testsupport::MessageBoxRecorder boxes;
    CTransfer transfer = Check(text.c_str(), -1000, 1000, "%.0f");
    EXPECT_EQ(kField, transfer.FailedID) << text;
    ASSERT_EQ(1u, boxes.Boxes().size()) << text;
    EXPECT_EQ("Hodnota musí být v rozsahu -1000 až 1000", boxes.Boxes()[0].text) << text;
    // Differs from the expected result, so a transfer that wrote nothing would be noticed.
    double value = 7.0;
    SetWindowTextA(edit, text.c_str());
    CTransfer(CTransfer::FromDialog, dialog).TransferDouble(kField, &value, "%.1f", FALSE);
    // The "not set" value lies far below the lower bound of -1000, so it can never count as inside
    // the range.
    EXPECT_EQ(-1.501e38, value) << text;
  }
}

TEST_F(RangeCheck, QuietFailsSilentlyAndOtherRunsAreSkipped) {
  CTransfer quiet = Check("150", 0, 100, "%.1f", TRUE);
  // Quiet drops the box and the notice, but the record still names the failing field.
  EXPECT_EQ(kField, quiet.FailedID);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(notices.empty());

  // A run that has failed already, and a run into the dialog, check nothing.
  SetWindowTextA(edit, "150");
  CTransfer failed(CTransfer::FromDialog, dialog);
  // The 150 in the field would fail the check, so an unchanged 5 shows that the first failure is
  // kept and the check skipped.
  failed.FailedID = 5;
  failed.TransferCheckRange(kField, 0, 100, "%.1f");
  EXPECT_EQ(5, failed.FailedID);
  CTransfer into(CTransfer::ToDialog, dialog);
  into.TransferCheckRange(kField, 0, 100, "%.1f");
  EXPECT_FALSE(into.Failed());
  EXPECT_TRUE(boxes.Boxes().empty());

  // A control the dialog lacks is the failing control, without a message.
  CTransfer missing(CTransfer::FromDialog, dialog);
  missing.TransferCheckRange(4242, 0, 100, "%.1f");
  EXPECT_EQ(4242, missing.FailedID);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
