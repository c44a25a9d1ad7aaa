// The calculator dialog driven from inside its modal loop: the initial state,
// typed values and the result shown on leaving a field, the switch between
// computing Q and n, the heating and cooling presets, and closing.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "Kalkulator.h"
#include "fptraps.h"
#include "numbertexts.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

class KalkulatorDialog : public FpTrapy {
protected:
  HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }
  std::string Text(int id) const { return GetItemText(dialog.m_hWnd, id); }
  bool ReadOnly(int id) const { return (::GetWindowLongA(Item(id), GWL_STYLE) & ES_READONLY) != 0; }
  bool TabStop(int id) const { return (::GetWindowLongA(Item(id), GWL_STYLE) & WS_TABSTOP) != 0; }
  // Types into the field, then moves the focus on, which recomputes.
  void Enter(int id, const std::string& text) {
    ::SetFocus(Item(id));
    ::SetDlgItemTextA(dialog.m_hWnd, id, text.c_str());
    ::SetFocus(Item(IDC_VQN_TOPENI));
  }
  std::string Temperatures() const {
    return Text(IDC_VQN_TW1N) + "/" + Text(IDC_VQN_DTN) + "/" + Text(IDC_VQN_TIN) + " " + Text(IDC_VQN_TW1) +
           "/" + Text(IDC_VQN_DT) + "/" + Text(IDC_VQN_TI) + " n " + Text(IDC_VQN_N);
  }

  CDlg_Vypocet_Q_n dialog{nullptr};
  ModalWatchdog watchdog;
  MessageBoxRecorder boxes;
};

TEST_F(KalkulatorDialog, OpensForHeatingAndComputingQ) {
  std::string caption, values;
  bool qChecked = false, heatingChecked = false, qReadOnly = false, qTabStop = true, nReadOnly = true;
  PostTask([&] {
    caption = GetText(dialog.m_hWnd);
    values = "[" + Text(IDC_VQN_QN) + "|" + Text(IDC_VQN_VYSLEDNE_Q) + "] " + Temperatures();
    qChecked = IsChecked(Item(IDC_VQN_POCITAT_Q)) && !IsChecked(Item(IDC_VQN_POCITAT_N));
    heatingChecked = IsChecked(Item(IDC_VQN_TOPENI)) && !IsChecked(Item(IDC_VQN_CHLAZENI));
    qReadOnly = ReadOnly(IDC_VQN_VYSLEDNE_Q);
    qTabStop = TabStop(IDC_VQN_VYSLEDNE_Q);
    nReadOnly = ReadOnly(IDC_VQN_N);
    Click(Item(IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ("Výpočet Q nebo n", caption);
  EXPECT_EQ("[|] 75/10/20 75/10/20 n 1,3", values);
  EXPECT_TRUE(qChecked);
  EXPECT_TRUE(heatingChecked);
  EXPECT_TRUE(qReadOnly);
  EXPECT_FALSE(qTabStop);
  EXPECT_FALSE(nReadOnly);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(KalkulatorDialog, ComputesQThenNFromTypedValues) {
  std::string q, qAfterSwitch, n, nTyped;
  bool nReadOnly = false, nTabStop = true, qEditable = false, qTabStop = false;
  PostTask([&] {
    TypeText(Item(IDC_VQN_QN), "1000");
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_VQN_TW1, "");
    TypeText(Item(IDC_VQN_TW1), "55");
    ::SetFocus(Item(IDC_VQN_TI));
    q = Text(IDC_VQN_VYSLEDNE_Q);
    Click(Item(IDC_VQN_POCITAT_N));
    qAfterSwitch = Text(IDC_VQN_VYSLEDNE_Q) + "|" + Text(IDC_VQN_N);
    nReadOnly = ReadOnly(IDC_VQN_N);
    nTabStop = TabStop(IDC_VQN_N);
    qEditable = !ReadOnly(IDC_VQN_VYSLEDNE_Q);
    qTabStop = TabStop(IDC_VQN_VYSLEDNE_Q);
    Enter(IDC_VQN_VYSLEDNE_Q, "515");
    n = Text(IDC_VQN_N);
    // Back to Q: the typed exponent with blanks and a point counts as well.
    Click(Item(IDC_VQN_POCITAT_Q));
    Enter(IDC_VQN_N, " 1.3 ");
    nTyped = Text(IDC_VQN_VYSLEDNE_Q);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ("515", q) << "1000 W * (30/50)^1,3 = 514,75";
  EXPECT_EQ("515|", qAfterSwitch) << "switching to n keeps Q and empties n";
  EXPECT_TRUE(nReadOnly);
  EXPECT_FALSE(nTabStop);
  EXPECT_TRUE(qEditable);
  EXPECT_TRUE(qTabStop);
  EXPECT_EQ("1,299", n) << "ln(0,515) / ln(0,6)";
  EXPECT_EQ("515", nTyped);
  EXPECT_DOUBLE_EQ(1.3, dialog.m_Hodnoty.n);
  EXPECT_EQ(515, dialog.m_Hodnoty.Q);
}

TEST_F(KalkulatorDialog, PresetsSetTheTemperaturesAndKeepOutputs) {
  std::string cooling, coolingN, heating;
  int modeCooling = -1, modeHeating = -1;
  PostTask([&] {
    Enter(IDC_VQN_QN, "500");
    Click(Item(IDC_VQN_CHLAZENI));
    modeCooling = dialog.m_Hodnoty.Rezim;
    Enter(IDC_VQN_TI, "26");
    cooling = Text(IDC_VQN_QN) + "|" + Text(IDC_VQN_VYSLEDNE_Q) + " " + Temperatures();
    // The same conditions on both sides leave nothing to compute n from.
    Click(Item(IDC_VQN_POCITAT_N));
    Enter(IDC_VQN_VYSLEDNE_Q, "400");
    coolingN = Text(IDC_VQN_N);
    Click(Item(IDC_VQN_TOPENI));
    modeHeating = dialog.m_Hodnoty.Rezim;
    heating = Text(IDC_VQN_QN) + "|" + Text(IDC_VQN_VYSLEDNE_Q) + " " + Temperatures();
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal()) << "the default button closes";
  EXPECT_EQ(REZIM_CHLAZENI, modeCooling);
  EXPECT_EQ("500|500 8/6/26 8/6/26 n 1,3", cooling);
  EXPECT_EQ("", coolingN);
  EXPECT_EQ(REZIM_TOPENI, modeHeating);
  EXPECT_EQ("500|400 75/10/20 75/10/20 n 1,3", heating);
}

// An exponent whose text is out of the readable range (subnormal,
// underflowing, overflowing), left for the next field, gives no result and
// no message under the program's traps, like any other invalid entry; the
// dialog goes on computing.
TEST_F(KalkulatorDialog, ExponentsOutOfRangeLeaveTheResultEmpty) {
  std::string shown;
  PostTask([&] {
    Enter(IDC_VQN_QN, "1000");
    Enter(IDC_VQN_TW1, "55");
    Enter(IDC_VQN_DT, "10");
    Enter(IDC_VQN_TIN, "20");
    for (const std::string& text : NumberTextsOutOfRange()) {
      Enter(IDC_VQN_N, "1,3");
      shown += Text(IDC_VQN_VYSLEDNE_Q) + ">";
      Enter(IDC_VQN_N, text);
      shown += "[" + Text(IDC_VQN_VYSLEDNE_Q) + "] ";
    }
    Click(Item(IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  std::string expected;
  for (size_t i = 0; i < NumberTextsOutOfRange().size(); ++i) expected += "515>[] ";
  EXPECT_EQ(expected, shown);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The table of typed texts as Qn and as n, with the same conditions on both
// sides (Q = Qn): a field reads its whole text or gives no result, without a
// message; "1 000" is a thousand, "12-5" no 12.
TEST_F(KalkulatorDialog, TypedNumbersGiveTheirResultOrNone) {
  std::string shown, expected;
  char number[64];
  PostTask([&] {
    for (const TypedNumberText& row : TypedNumberTexts()) {
      Enter(IDC_VQN_N, "1,3");
      Enter(IDC_VQN_QN, row.text);
      shown += "[" + Text(IDC_VQN_VYSLEDNE_Q) + "|";
      Enter(IDC_VQN_QN, "1000");
      Enter(IDC_VQN_N, row.text);
      shown += Text(IDC_VQN_VYSLEDNE_Q) + "] ";
    }
    Click(Item(IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  for (const TypedNumberText& row : TypedNumberTexts()) {
    snprintf(number, sizeof number, "%.0f", row.value);
    expected += "[" + std::string(row.whole && row.value > 0 ? number : "") + "|" +
                (row.real && row.value > 0 ? "1000" : "") + "] ";
  }
  EXPECT_EQ(expected, shown);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Entries that break a condition leave the result empty and show no message.
TEST_F(KalkulatorDialog, InvalidEntriesLeaveTheResultEmptyWithoutMessages) {
  const struct { int id; const char* text; } kVstupy[] = {
      {IDC_VQN_N, "abc"}, {IDC_VQN_N, "0"}, {IDC_VQN_QN, "-5"}, {IDC_VQN_QN, "12x"}, {IDC_VQN_QN, "99999999999"},
      {IDC_VQN_TW1, "10"},  // heating with tw1 = dt
      {IDC_VQN_TIN, "70"},  // rated return below the room
      {IDC_VQN_DT, ""},
  };
  std::string shown;
  PostTask([&] {
    for (const auto& v : kVstupy) {
      Enter(IDC_VQN_QN, "1000");
      Enter(IDC_VQN_TW1, "55");
      Enter(IDC_VQN_DT, "10");
      Enter(IDC_VQN_TIN, "20");
      Enter(IDC_VQN_N, "1,3");
      shown += Text(IDC_VQN_VYSLEDNE_Q) + ">";
      Enter(v.id, v.text);
      shown += "[" + Text(IDC_VQN_VYSLEDNE_Q) + "] ";
    }
    Click(Item(IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ("515>[] 515>[] 515>[] 515>[] 515>[] 515>[] 515>[] 515>[] ", shown);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
