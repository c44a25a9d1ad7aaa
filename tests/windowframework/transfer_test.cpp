// The transfer record on a real dialog: each kind of value in both
// directions, the first failing control, and directions that move nothing.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <math.h>

#include <string>

#include "fptraps.h"
#include "numbertexts.h"
#include "resource.h"
#include "testsupport.h"
#include "tracetest.h"
#include "transfer.h"
#include "winsupport.h"

using namespace testsupport;

namespace {
const double kNotSet = -1.501e38;

class TransferTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dialog_.Create(IDD_VALUES)); }
  void TearDown() override { dialog_.DestroyWindow(); }
  HWND Item(int id) { return ::GetDlgItem(dialog_.m_hWnd, id); }
  void SetText(int id, const char* text) { ::SetDlgItemTextA(dialog_.m_hWnd, id, text); }
  // Pasted, as Ctrl+V does: the field's limit applies, unlike to SetText.
  void Paste(int id, const std::string& text) {
    SetText(id, "");
    PutOnClipboard(dialog_.m_hWnd, text);
    ::SendMessageA(Item(id), WM_PASTE, 0, 0);
  }
  std::string Text(int id) { return GetItemText(dialog_.m_hWnd, id); }
  LRESULT Limit(int id) { return ::SendMessageA(Item(id), EM_GETLIMITTEXT, 0, 0); }
  CTransfer To() { return CTransfer(CTransfer::ToDialog, dialog_.m_hWnd); }
  CTransfer From() { return CTransfer(CTransfer::FromDialog, dialog_.m_hWnd); }

  CDialog dialog_;
};

TEST_F(TransferTest, IntegerShowsDecimal) {
  const struct { int value; const char* text; } shown[] = {{-7, "-7"}, {0, "0"}, {2147483647, "2147483647"}};
  for (const auto& c : shown) {
    int value = c.value;
    To().TransferInt(IDC_NUMBER, &value, FALSE);
    EXPECT_EQ(c.text, Text(IDC_NUMBER)) << c.value;
    EXPECT_EQ(1024, Limit(IDC_NUMBER));
  }
}

// Each text of the table in a whole-number field and a real one: read when
// the whole text is one number of the field's kind. Otherwise a whole-number
// field fails with its box and keeps its value; a real field reads "not
// set", which its range check refuses.
TEST_F(TransferTest, TypedNumbersAreReadWholeOrRefused) {
  FpTrapyVBloku traps;
  int shown = 0;
  double shownReal = 0;
  To().TransferInt(IDC_NUMBER, &shown, FALSE);
  To().TransferDouble(IDC_REAL, &shownReal, "%.1f", FALSE);
  for (const TypedNumberText& row : TypedNumberTexts()) {
    SCOPED_TRACE('"' + row.text.substr(0, 20) + '"');
    // Pasted whole into the field that the transfer set up, however long.
    Paste(IDC_NUMBER, row.text);
    ASSERT_EQ(row.text, Text(IDC_NUMBER));
    MessageBoxRecorder boxes;
    int number = 99;
    CTransfer whole = From();
    whole.TransferInt(IDC_NUMBER, &number, FALSE);
    EXPECT_EQ(row.whole ? static_cast<int>(row.value) : 99, number);
    EXPECT_EQ(row.whole, !whole.Failed());
    ASSERT_EQ(row.whole ? 0u : 1u, boxes.Boxes().size());
    if (!row.whole) EXPECT_EQ("Hodnota musí být celé číslo.", boxes.Boxes()[0].text);
    Paste(IDC_REAL, row.text);
    ASSERT_EQ(row.text, Text(IDC_REAL));
    double real = 77;
    From().TransferDouble(IDC_REAL, &real, "%.1f", FALSE);
    EXPECT_EQ(row.real ? row.value : kNotSet, real);
  }
}

// An empty field gives 0 where 0 is in the range; a number outside the
// range, or an empty field where 0 is not, fails with the range's box.
TEST_F(TransferTest, IntegerRangeRefusesWithItsBox) {
  const struct { const char* text; int low, high, value; } cases[] = {
      {"", 0, 1440, 0},       {"1 440", 0, 1440, 1440}, {"1441", 0, 1440, 99},
      {"-1", 0, 1440, 99},    {"", 1, 100, 99},          {"999999999999999", 0, 1440, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + std::string(c.text) + '"');
    SetText(IDC_NUMBER, c.text);
    MessageBoxRecorder boxes;
    int value = 99;
    CTransfer transfer = From();
    transfer.TransferInt(IDC_NUMBER, &value, FALSE, c.low, c.high);
    EXPECT_EQ(c.value, value);
    const bool refused = c.value == 99;
    EXPECT_EQ(refused ? IDC_NUMBER : (int)CTransfer::NoFailure, transfer.FailedID);
    ASSERT_EQ(refused ? 1u : 0u, boxes.Boxes().size());
    if (refused)
      EXPECT_EQ("Hodnota musí být celé číslo v rozsahu " + std::to_string(c.low) + " až " + std::to_string(c.high) + ".",
                boxes.Boxes()[0].text);
  }
}

TEST_F(TransferTest, SelectAllSelectsTheWholeNewTextOnlyWhenAsked) {
  for (BOOL selectAll : {FALSE, TRUE}) {
    SetText(IDC_NUMBER, "");
    int value = -123;
    To().TransferInt(IDC_NUMBER, &value, selectAll);
    DWORD start = 9, end = 9;
    ::SendMessageA(Item(IDC_NUMBER), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(0u, start);
    EXPECT_EQ(selectAll ? 4u : 0u, end) << "selectAll " << selectAll;
  }
}

TEST_F(TransferTest, RealNumberShowsTheDecimalComma) {
  const struct { double value; const char* format; const char* text; } cases[] = {
      {3.5, "%.1f", "3,5"},
      {-1234.567, "%.2f", "-1234,57"},
      {2.5, "%.0f", "3"},          // the Windows run-time library rounds halves up
      {20, "%.0f", "20"},
      {kNotSet, "%.2f", ""},
      {NAN, "%.1f", ""},
  };
  for (const auto& c : cases) {
    SetText(IDC_REAL, "stale");
    double value = c.value;
    To().TransferDouble(IDC_REAL, &value, c.format, FALSE);
    EXPECT_EQ(c.text, Text(IDC_REAL)) << c.value << " " << c.format;
    EXPECT_EQ(1024, Limit(IDC_REAL));
  }
}

// A fixed format that would need more than 30 characters falls back to the
// exponent form, which fits and reads back as the same number.
TEST_F(TransferTest, RealNumberTooLongForTheFieldKeepsItsValue) {
  double value = -1.25e200;
  To().TransferDouble(IDC_REAL, &value, "%.2f", FALSE);
  std::string text = Text(IDC_REAL);
  EXPECT_LE(text.size(), 30u) << text;
  double back = 0;
  From().TransferDouble(IDC_REAL, &back, "%.2f", FALSE);
  EXPECT_DOUBLE_EQ(-1.25e200, back) << text;
}

// A stored value shows every decimal it holds, so that the text reads back
// as the value itself; a field left as shown keeps the value exactly, also
// one that no text reads back (beyond the readable range); a changed field
// is read as any real field.
TEST_F(TransferTest, StoredRealShowsWhatReadsBackAndKeepsAnUntouchedValue) {
  FpTrapyVBloku traps;
  const struct {
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {20.5, "%.0f", "20,5"},       {2.5, "%.0f", "2,5"},
      {20, "%.1f", "20,0"},         {18.25, "%.1f", "18,25"},
      {1.05, "%.1f", "1,05"},       {-1234.567, "%.2f", "-1234,567"},
      {0.1 + 0.2, "%.1f", "0,30000000000000004"},
      {1.5e200, "%.2f", "1,5E+200"}, {1e301, "%.0f", "1E+301"},
      {kNotSet, "%.1f", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetText(IDC_REAL, "stale");
    double value = c.value;
    To().TransferStoredDouble(IDC_REAL, &value, c.format, FALSE);
    EXPECT_EQ(c.text, Text(IDC_REAL));
    EXPECT_EQ(1024, Limit(IDC_REAL));
    EXPECT_TRUE(From().ShowsStored(IDC_REAL, value, c.format));
    From().TransferStoredDouble(IDC_REAL, &value, c.format, FALSE);
    EXPECT_EQ(c.value, value) << "left as shown";
    SetText(IDC_REAL, "7,25");
    EXPECT_FALSE(From().ShowsStored(IDC_REAL, value, c.format));
    From().TransferStoredDouble(IDC_REAL, &value, c.format, FALSE);
    EXPECT_EQ(7.25, value) << "changed";
    SetText(IDC_REAL, "abc");
    From().TransferStoredDouble(IDC_REAL, &value, c.format, FALSE);
    EXPECT_EQ(kNotSet, value) << "no number";
  }
}

TEST_F(TransferTest, RealNumberReadsCommaOrPointAndGivesNotSetForNoNumber) {
  const struct { const char* text; double value; } cases[] = {
      {"3,5", 3.5}, {"3.5", 3.5}, {"", kNotSet}, {"   ", kNotSet}, {"abc", kNotSet},
      {" 12x", kNotSet}, {"1.234,5", kNotSet}, {"  -0,25  ", -0.25}, {"1e3", 1000},
  };
  for (const auto& c : cases) {
    SetText(IDC_REAL, c.text);
    double value = 77;
    From().TransferDouble(IDC_REAL, &value, "%.1f", FALSE);
    EXPECT_DOUBLE_EQ(c.value, value) << '"' << c.text << '"';
  }
}

TEST_F(TransferTest, TextAndStringKeepToTheirSize) {
  char buffer[8] = "Obývák";
  To().TransferText(IDC_TEXT, buffer, sizeof(buffer), FALSE);
  EXPECT_EQ("Obývák", Text(IDC_TEXT));
  EXPECT_EQ(7, Limit(IDC_TEXT));

  SetText(IDC_TEXT, "Kuchyně 12");
  From().TransferText(IDC_TEXT, buffer, 5, FALSE);
  EXPECT_STREQ("Kuch", buffer);

  CString text("Koupelna");
  To().TransferString(IDC_TEXT, text, 255, TRUE);
  EXPECT_EQ("Koupelna", Text(IDC_TEXT));
  EXPECT_EQ(254, Limit(IDC_TEXT));

  SetText(IDC_TEXT, "Kuchyně 12");
  From().TransferString(IDC_TEXT, text, 5, FALSE);
  EXPECT_STREQ("Kuch", text);
  EXPECT_EQ(4, text.GetLength());
}

// The size a text is moved with also bounds typing, in an edit and in the
// edit of a drop-down combo box alike, so that what is read back is what the
// field shows.
TEST_F(TransferTest, TypingStopsAtTheSizeInAnEditAndADropDownCombo) {
  for (int id : {IDC_TEXT, IDC_COMBO}) {
    SCOPED_TRACE(id);
    CString text;
    To().TransferString(id, text, 6, FALSE);
    HWND edit = id == IDC_COMBO ? ::FindWindowExA(Item(id), nullptr, "Edit", nullptr) : Item(id);
    ASSERT_NE(nullptr, edit);
    for (char ch : std::string("Chodba 3")) ::SendMessageA(edit, WM_CHAR, (BYTE)ch, 1);
    EXPECT_EQ("Chodb", Text(id));
    From().TransferString(id, text, 6, FALSE);
    EXPECT_STREQ("Chodb", text);
  }
}

TEST_F(TransferTest, CheckBoxMovesAllThreeStates) {
  for (int state : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
    int value = state;
    To().TransferCheck(IDC_CHECK, &value);
    EXPECT_EQ(state, (int)::SendMessageA(Item(IDC_CHECK), BM_GETCHECK, 0, 0));
    value = -1;
    From().TransferCheck(IDC_CHECK, &value);
    EXPECT_EQ(state, value);
  }
}

TEST_F(TransferTest, RadioGroupSharesOneVariable) {
  auto transferAll = [&](CTransfer t, int* value) {
    t.TransferRadio(IDC_RADIO1, 1, value);
    t.TransferRadio(IDC_RADIO2, 2, value);
    t.TransferRadio(IDC_RADIO3, 3, value);
  };
  int value = 2;
  transferAll(To(), &value);
  EXPECT_FALSE(IsChecked(Item(IDC_RADIO1)));
  EXPECT_TRUE(IsChecked(Item(IDC_RADIO2)));
  EXPECT_FALSE(IsChecked(Item(IDC_RADIO3)));

  ::CheckRadioButton(dialog_.m_hWnd, IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
  transferAll(From(), &value);
  EXPECT_EQ(3, value);

  ::CheckRadioButton(dialog_.m_hWnd, IDC_RADIO1, IDC_RADIO3, 0);
  value = 5;
  transferAll(From(), &value);
  EXPECT_EQ(5, value) << "with no button checked the variable keeps its value";
}

// After the first missing control nothing more moves, in either direction,
// and the record names that control.
TEST_F(TransferTest, FirstMissingControlStopsTheRun) {
  for (int direction : {CTransfer::ToDialog, CTransfer::FromDialog}) {
    TraceRecords traces;
    SetText(IDC_NUMBER, "1");
    SetText(IDC_TEXT, "před");
    int first = 5, second = 6;
    CString text = "po";
    CTransfer t(direction, dialog_.m_hWnd);
    t.TransferInt(IDC_NUMBER, &first, FALSE);
    t.TransferInt(4242, &second, FALSE);
    t.TransferString(IDC_TEXT, text, 50, FALSE);
    t.TransferInt(4343, &second, FALSE);
    EXPECT_EQ(4242, t.FailedID) << direction;
    EXPECT_EQ(direction == CTransfer::ToDialog ? 5 : 1, first);
    EXPECT_EQ(direction == CTransfer::ToDialog ? "5" : "1", Text(IDC_NUMBER));
    EXPECT_EQ("před", Text(IDC_TEXT)) << direction;
    EXPECT_STREQ("po", text) << direction;
    EXPECT_TRUE(traces.Has(TRACE_KIND_INFO, "Control s ctrlID 1003 neni v dialogu")) << direction;

    HWND control = nullptr;
    EXPECT_FALSE(t.GetControl(&control, IDC_NUMBER, FALSE));
    EXPECT_TRUE(t.GetControl(&control, IDC_NUMBER, TRUE));
    EXPECT_EQ(Item(IDC_NUMBER), control);
    EXPECT_EQ(4242, t.FailedID);
  }
}

TEST_F(TransferTest, OtherDirectionsMoveNothing) {
  SetText(IDC_NUMBER, "1");
  SetText(IDC_REAL, "2,5");
  SetText(IDC_TEXT, "text");
  int number = 7, check = 1, radio = 2;
  double real = 9.5;
  CString text = "jiný";
  CTransfer t(2, dialog_.m_hWnd);
  t.TransferInt(IDC_NUMBER, &number, TRUE);
  t.TransferDouble(IDC_REAL, &real, "%.1f", TRUE);
  t.TransferString(IDC_TEXT, text, 20, TRUE);
  t.TransferCheck(IDC_CHECK, &check);
  t.TransferRadio(IDC_RADIO1, 1, &radio);
  EXPECT_EQ("1", Text(IDC_NUMBER));
  EXPECT_EQ("2,5", Text(IDC_REAL));
  EXPECT_EQ("text", Text(IDC_TEXT));
  EXPECT_FALSE(IsChecked(Item(IDC_CHECK)));
  EXPECT_FALSE(IsChecked(Item(IDC_RADIO1)));
  EXPECT_EQ(7, number);
  EXPECT_EQ(9.5, real);
  EXPECT_STREQ("jiný", text);
  EXPECT_EQ(2, radio);
  EXPECT_FALSE(t.Failed());
}

}  // namespace
