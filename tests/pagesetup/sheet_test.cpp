// The page setup sheet driven from inside its modal loop against the tests'
// printer: what it shows of the caller's record, what comes back after OK
// and not after Cancel, the margin entries, the binding's rules, the
// defaults question and a printer that cannot be read.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "PageSetupDlg.h"
#include "PageSetupRes.h"
#include "fakeprinter.h"
#include "fptraps.h"
#include "numbertexts.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testprinter;
using namespace testsupport;

namespace {

const QIRDOC kDocument = (QIRDOC)(INT_PTR)0x1234;

structPageSetup CallersRecord() {
  structPageSetup s;
  s.LevyOkraj = 150;
  s.PravyOkraj = 100;
  s.HorniOkraj = 200;
  s.DolniOkraj = 127;
  s.Hrbet = 50;
  s.Zrcadlove = 1;
  s.HrbetVlevo = 1;
  s.Opacne = 1;
  s.dmOrientation = 2;
  s.dmPaperSize = 8;
  s.dmPaperWidth = 2970;
  s.dmPaperLength = 4200;
  s.dmDefaultSource = 4;
  return s;
}

bool Same(const structPageSetup& a, const structPageSetup& b) { return SamePageSetup(a, b); }

class Sheet : public testing::Test {
protected:
  // Opens the sheet and runs the action inside its modal loop.
  int Run(CPageSetupDlg& sheet, const std::function<void(CPageSetupDlg&)>& action, const char* shot = nullptr) {
    ModalWatchdog watchdog;
    PostTask([&] {
      ScreenshotOnFailure guard(sheet.m_hWnd, "pagesetup");
      if (shot) testsupport::SaveShotWhenAsked(sheet.m_hWnd, shot);
      action(sheet);
    });
    return (int)sheet.DoModal();
  }
  static HWND Item(CWnd& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
  static std::string Text(CWnd& page, int id) { return GetItemText(page.m_hWnd, id); }
  static void SetText(CWnd& page, int id, const char* text) {
    ::SetDlgItemTextA(page.m_hWnd, id, text);
    PumpMessages();
  }
  static void Press(CWnd& page, int id) {
    ::SendMessageA(Item(page, id), BM_CLICK, 0, 0);
    PumpMessages();
  }
  static void ShowPaper(CPageSetupDlg& sheet) {
    sheet.SetActivePage(1);
    PumpMessages();
  }
  static void Choose(CWnd& page, int list, int index) {
    ::SendMessageA(Item(page, list), CB_SETCURSEL, index, 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), (LPARAM)Item(page, list));
    PumpMessages();
  }
  static std::vector<std::string> ListTexts(CWnd& page, int list) {
    std::vector<std::string> texts;
    const int count = (int)::SendMessageA(Item(page, list), CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
      char text[100] = "";
      ::SendMessageA(Item(page, list), CB_GETLBTEXT, i, (LPARAM)text);
      texts.push_back(text);
    }
    return texts;
  }
  static int Selected(CWnd& page, int list) { return (int)::SendMessageA(Item(page, list), CB_GETCURSEL, 0, 0); }

  FakePrinterScope printer_;
  MessageBoxRecorder boxes_;
};

// ---- Opening -------------------------------------------------------------------

TEST_F(Sheet, ShowsTheCallersRecordOnBothPages) {
  structPageSetup caller = CallersRecord();
  const structPageSetup before = caller;
  CPageSetupDlg sheet(nullptr, &caller, kDocument);
  EXPECT_EQ(IDCANCEL, Run(sheet, [&](CPageSetupDlg& d) {
              EXPECT_EQ("Vzhled stránky", GetText(d.m_hWnd));
              EXPECT_EQ(2, d.GetTabControl()->GetItemCount());
              HWND apply = ::GetDlgItem(d.m_hWnd, 0x3021), help = ::GetDlgItem(d.m_hWnd, IDHELP);
              EXPECT_FALSE(apply && IsVisible(apply));
              EXPECT_FALSE(help && IsVisible(help));
              EXPECT_EQ(nullptr, ::GetDlgItem(d.m_hWnd, IDC_PS_VYCHOZI));   // no defaults record
              CPPPSOkraje& m = d.m_Okraje;
              EXPECT_EQ("20", Text(m, IDC_PS_HORNI));
              EXPECT_EQ("12,7", Text(m, IDC_PS_DOLNI));   // tenths kept
              EXPECT_EQ("15", Text(m, IDC_PS_LEVY));
              EXPECT_EQ("10", Text(m, IDC_PS_PRAVY));
              EXPECT_EQ("5", Text(m, IDC_PS_HRBET));
              int low = -1, high = -1;
              ::SendMessageA(Item(m, IDC_PS_HRBET_SPIN), UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&high);
              EXPECT_EQ(0, low);
              EXPECT_EQ(500, high);
              EXPECT_TRUE(IsChecked(Item(m, IDC_PS_ZRCADLOVE)));
              EXPECT_TRUE(IsChecked(Item(m, IDC_PS_OPACNE)));
              EXPECT_TRUE(IsChecked(Item(m, IDC_PS_HRBET_VLEVO)));
              EXPECT_EQ("Vn&itřní", Text(m, IDC_PS_LEVY_POPIS));
              EXPECT_EQ("Vně&jší", Text(m, IDC_PS_PRAVY_POPIS));
              ShowPaper(d);
              CPPPSFormat& f = d.m_Format;
              EXPECT_EQ((std::vector<std::string>{"A4", "A3", "Letter"}), ListTexts(f, IDC_PS_PAPIR));
              EXPECT_EQ(1, Selected(f, IDC_PS_PAPIR));
              EXPECT_EQ("297", Text(f, IDC_PS_SIRKA));
              EXPECT_EQ("420", Text(f, IDC_PS_VYSKA));
              EXPECT_TRUE(IsChecked(Item(f, IDC_PS_NA_SIRKU)));
              EXPECT_NE(0, ::SendMessageA(Item(f, IDC_PS_ORIENTACE_IKONA), STM_GETICON, 0, 0));
              EXPECT_EQ((std::vector<std::string>{"Horní", "Ruční podávání"}), ListTexts(f, IDC_PS_ZDROJ));
              EXPECT_EQ(1, Selected(f, IDC_PS_ZDROJ));
              d.PressButton(PSBTN_CANCEL);
            }, "pagesetup_okraje"));
  EXPECT_TRUE(Same(before, caller));
  EXPECT_TRUE(fake.devices.empty());
}

// An unknown paper and source select the first of each list.
TEST_F(Sheet, UnknownPaperAndSourceSelectTheFirst) {
  structPageSetup caller = CallersRecord();
  caller.dmPaperSize = 77;
  caller.dmDefaultSource = 9;
  CPageSetupDlg sheet(nullptr, &caller, kDocument);
  Run(sheet, [&](CPageSetupDlg& d) {
    ShowPaper(d);
    EXPECT_EQ(0, Selected(d.m_Format, IDC_PS_PAPIR));
    EXPECT_EQ("210", Text(d.m_Format, IDC_PS_SIRKA));
    EXPECT_EQ(0, Selected(d.m_Format, IDC_PS_ZDROJ));
    testsupport::SaveShotWhenAsked(d.m_hWnd, "pagesetup_papir");
    d.PressButton(PSBTN_CANCEL);
  });
}

// ---- OK and Cancel ---------------------------------------------------------------

// The same edits on both pages: OK hands them to the caller and the paper,
// orientation and source to the printer, which answers them back; Cancel
// hands nothing anywhere.
TEST_F(Sheet, OkReturnsTheEditsCancelDoesNot) {
  for (int answer : {IDCANCEL, IDOK}) {
    fake = FakePrinter();
    structPageSetup caller = CallersRecord();
    const structPageSetup before = caller;
    CPageSetupDlg sheet(nullptr, &caller, kDocument);
    EXPECT_EQ(answer, Run(sheet, [&](CPageSetupDlg& d) {
                CPPPSOkraje& m = d.m_Okraje;
                SetText(m, IDC_PS_HORNI, "25");
                SetText(m, IDC_PS_LEVY, "12.7");
                Press(m, IDC_PS_HRBET_NAHORE);
                Press(m, IDC_PS_OPACNE);
                ShowPaper(d);
                CPPPSFormat& f = d.m_Format;
                Choose(f, IDC_PS_PAPIR, 2);
                EXPECT_EQ("216", Text(f, IDC_PS_SIRKA));
                EXPECT_EQ("279", Text(f, IDC_PS_VYSKA));
                Press(f, IDC_PS_NA_VYSKU);
                Choose(f, IDC_PS_ZDROJ, 0);
                d.PressButton(answer == IDOK ? PSBTN_OK : PSBTN_CANCEL);
              })) << answer;
    if (answer == IDCANCEL) {
      EXPECT_TRUE(Same(before, caller));
      EXPECT_TRUE(fake.devices.empty());
      continue;
    }
    EXPECT_EQ(250, caller.HorniOkraj);
    EXPECT_EQ(127, caller.LevyOkraj);
    EXPECT_EQ(127, caller.DolniOkraj);   // untouched tenths survive
    EXPECT_EQ(0, caller.HrbetVlevo);
    EXPECT_EQ(0, caller.Zrcadlove);      // the binding at the top ends mirrored margins
    EXPECT_EQ(0, caller.Opacne);
    EXPECT_EQ(1, caller.dmPaperSize);
    EXPECT_EQ(2159, caller.dmPaperWidth);
    EXPECT_EQ(2794, caller.dmPaperLength);
    EXPECT_EQ(1, caller.dmOrientation);
    EXPECT_EQ(1, caller.dmDefaultSource);
    ASSERT_EQ(1u, fake.devices.size());
    EXPECT_EQ(1, fake.devices[0].paperSize);
    EXPECT_EQ(1, fake.devices[0].orientation);
    EXPECT_EQ(1, fake.devices[0].source);
    ASSERT_EQ(1u, fake.formats.size());   // the paper put onto the document as read back
    EXPECT_DOUBLE_EQ(215.9, fake.formats[0].width);
    EXPECT_DOUBLE_EQ(279.4, fake.formats[0].height);
  }
}

// OK with the paper page never shown: the margins come back, the printer is
// not asked.
TEST_F(Sheet, OkWithoutThePaperPageLeavesThePrinterAlone) {
  structPageSetup caller = CallersRecord();
  CPageSetupDlg sheet(nullptr, &caller, kDocument);
  EXPECT_EQ(IDOK, Run(sheet, [&](CPageSetupDlg& d) {
              SetText(d.m_Okraje, IDC_PS_PRAVY, "33");
              d.PressButton(PSBTN_OK);
            }));
  EXPECT_EQ(330, caller.PravyOkraj);
  EXPECT_EQ(8, caller.dmPaperSize);
  EXPECT_TRUE(fake.devices.empty());
}

// ---- Margin entries ------------------------------------------------------------

// A margin's text is never rewritten: a text that is no margin (no number,
// text after one, beyond 0 to 500 mm) leaves the last margin in the preview's
// record; a margin reads the whole text.
TEST_F(Sheet, MarginEntries) {
  const struct {
    std::string typed;
    int stored;  // 120: the margin before
  } cases[] = {
      {"12.7", 127}, {"12,7", 127}, {"0.05", 0},   {"499,99", 4999}, {"500", 5000}, {" 7 ", 70},
      {"", 120},     {"abc", 120},  {"3x", 120},   {"-5", 120},      {"600", 120},  {"4000", 120},
      {"-", 120},    {"-3", 120},   {"1e3", 120},  {"1e", 120},      {"1 000", 120}, {"0", 0},
  };
  structPageSetup caller = CallersRecord();
  CPageSetupDlg sheet(nullptr, &caller, kDocument);
  Run(sheet, [&](CPageSetupDlg& d) {
    CPPPSOkraje& m = d.m_Okraje;
    for (const auto& c : cases) {
      SetText(m, IDC_PS_HORNI, "12");
      SetText(m, IDC_PS_HORNI, c.typed.c_str());
      EXPECT_EQ(c.stored, d.m_Settings.HorniOkraj) << "'" << c.typed << "'";
      EXPECT_EQ(c.typed, Text(m, IDC_PS_HORNI)) << "'" << c.typed << "'";
    }
    for (const TypedNumberText& row : TypedNumberTexts()) {
      SetText(m, IDC_PS_HORNI, "12");
      SetText(m, IDC_PS_HORNI, row.text.c_str());
      const bool margin = row.real && row.value >= 0 && row.value <= 500;
      EXPECT_EQ(margin ? (int)(row.value * 10) : 120, d.m_Settings.HorniOkraj) << "'" << row.text << "'";
      EXPECT_EQ(row.text, Text(m, IDC_PS_HORNI));
    }
    // Every margin reads its own edit into its own field.
    const struct {
      int edit;
      int16_t structPageSetup::*field;
    } edits[] = {{IDC_PS_HORNI, &structPageSetup::HorniOkraj}, {IDC_PS_DOLNI, &structPageSetup::DolniOkraj},
                 {IDC_PS_LEVY, &structPageSetup::LevyOkraj},   {IDC_PS_PRAVY, &structPageSetup::PravyOkraj},
                 {IDC_PS_HRBET, &structPageSetup::Hrbet}};
    int value = 11;
    for (const auto& e : edits) SetText(m, e.edit, std::to_string(value++).c_str());
    value = 110;
    for (const auto& e : edits) {
      EXPECT_EQ(value, d.m_Settings.*e.field) << e.edit;
      value += 10;
    }
    d.PressButton(PSBTN_CANCEL);
  });
}

// Typed key by key, the text stays what the designer typed; OK then takes
// the margin it reads, or a box says what a margin may be, the sheet stays
// open and the caller's record is unchanged.
TEST_F(Sheet, TypedMarginsEndAsTypedOrWithABox) {
  const struct {
    const char* typed;
    int stored;  // -1: refused
  } cases[] = {{"-3", -1}, {"1e3", -1}, {" 12 ", 120}, {"1 000", -1}, {"2,5", 25}, {"12-5", -1}, {"", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    MessageBoxRecorder boxes;
    structPageSetup caller = CallersRecord();
    const structPageSetup before = caller;
    CPageSetupDlg sheet(nullptr, &caller, kDocument);
    std::string shown;
    const int result = Run(sheet, [&](CPageSetupDlg& d) {
      CPPPSOkraje& m = d.m_Okraje;
      ::SetFocus(Item(m, IDC_PS_HORNI));
      ::SendMessageA(Item(m, IDC_PS_HORNI), EM_SETSEL, 0, -1);
      PressKey(VK_DELETE);
      TypeText(Item(m, IDC_PS_HORNI), c.typed);
      shown = Text(m, IDC_PS_HORNI);
      d.PressButton(PSBTN_OK);
      PumpMessages();
      if (c.stored < 0) d.PressButton(PSBTN_CANCEL);  // OK refused: the sheet is still open
    });
    EXPECT_EQ(c.typed, shown);
    if (c.stored >= 0) {
      EXPECT_EQ(IDOK, result);
      EXPECT_EQ(c.stored, caller.HorniOkraj);
      EXPECT_TRUE(boxes.Boxes().empty());
      continue;
    }
    EXPECT_EQ(IDCANCEL, result);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Okraj smí být od 0 do 500 mm.", boxes.Boxes()[0].text);
    EXPECT_TRUE(Same(before, caller));
  }
}

// Margins that leave the text less than 50 mm of the paper across or down
// (the binding counted on its side) are refused on OK with a box naming the
// most they may take; the sheet stays open and the caller's record is
// unchanged. Before, 240 mm left and right on A4 were taken and the preview
// made 180 empty pages.
TEST_F(Sheet, MarginsThatLeaveNoRoomForTextAreRefused) {
  structPageSetup a4 = CallersRecord();
  a4.dmPaperSize = 9;
  a4.dmPaperWidth = 2100;
  a4.dmPaperLength = 2970;
  a4.dmOrientation = 1;
  a4.Zrcadlove = 0;
  const std::string across = "Okraje vlevo a vpravo smějí být i s hřbetem dohromady nejvýše 160 mm, aby na papíře "
                             "zbylo místo pro text.";
  const struct {
    const char *left, *right, *top, *bottom;
    int orientation;
    std::string box;  // empty: taken
  } cases[] = {
      {"240", "240", "20", "20", 1, across},
      {"100", "60", "20", "20", 1, across},
      {"20", "20", "200", "47,1", 1,
       "Okraje nahoře a dole smějí být dohromady nejvýše 247 mm, aby na papíře zbylo místo pro text."},
      {"20", "20", "120", "41", 2,
       "Okraje nahoře a dole smějí být dohromady nejvýše 160 mm, aby na papíře zbylo místo pro text."},
      {"100", "55", "200", "47", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.right + " " + c.top + " " + c.bottom);
    MessageBoxRecorder boxes;
    structPageSetup caller = a4;
    caller.dmOrientation = (int16_t)c.orientation;
    const structPageSetup before = caller;
    CPageSetupDlg sheet(nullptr, &caller, kDocument);
    const int result = Run(sheet, [&](CPageSetupDlg& d) {
      CPPPSOkraje& m = d.m_Okraje;
      SetText(m, IDC_PS_LEVY, c.left);
      SetText(m, IDC_PS_PRAVY, c.right);
      SetText(m, IDC_PS_HORNI, c.top);
      SetText(m, IDC_PS_DOLNI, c.bottom);
      d.PressButton(PSBTN_OK);
      PumpMessages();
      if (!c.box.empty()) d.PressButton(PSBTN_CANCEL);  // OK refused: the sheet is still open
    });
    if (c.box.empty()) {
      EXPECT_EQ(IDOK, result);
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_EQ(1000, caller.LevyOkraj);
      continue;
    }
    EXPECT_EQ(IDCANCEL, result) << "OK kept the sheet open";
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    EXPECT_TRUE(Same(before, caller));
  }
}

// A margin out of the readable range (subnormal, underflowing, overflowing)
// is no margin, under the program's traps: the last one stays, the text too.
TEST_F(Sheet, MarginsOutOfRangeAreNoMargins) {
  testsupport::FpTrapyVBloku traps;
  structPageSetup caller = CallersRecord();
  CPageSetupDlg sheet(nullptr, &caller, kDocument);
  Run(sheet, [&](CPageSetupDlg& d) {
    CPPPSOkraje& m = d.m_Okraje;
    for (const std::string& typed : testsupport::NumberTextsOutOfRange()) {
      SetText(m, IDC_PS_HORNI, "12");
      SetText(m, IDC_PS_HORNI, typed.c_str());
      EXPECT_EQ(120, d.m_Settings.HorniOkraj) << typed;
      EXPECT_EQ(typed, Text(m, IDC_PS_HORNI));
    }
    d.PressButton(PSBTN_CANCEL);
  });
}

// ---- The binding -----------------------------------------------------------------

TEST_F(Sheet, BindingAtTheTopEndsMirroredMargins) {
  structPageSetup caller = CallersRecord();
  CPageSetupDlg sheet(nullptr, &caller, kDocument);
  Run(sheet, [&](CPageSetupDlg& d) {
    CPPPSOkraje& m = d.m_Okraje;
    Press(m, IDC_PS_HRBET_NAHORE);
    EXPECT_FALSE(IsChecked(Item(m, IDC_PS_ZRCADLOVE)));
    EXPECT_FALSE(IsEnabled(Item(m, IDC_PS_ZRCADLOVE)));
    EXPECT_EQ("V&levo", Text(m, IDC_PS_LEVY_POPIS));
    EXPECT_EQ("V&pravo", Text(m, IDC_PS_PRAVY_POPIS));
    EXPECT_EQ(0, d.m_Settings.Zrcadlove);
    EXPECT_EQ(0, d.m_Settings.HrbetVlevo);
    Press(m, IDC_PS_HRBET_VLEVO);
    EXPECT_TRUE(IsEnabled(Item(m, IDC_PS_ZRCADLOVE)));
    EXPECT_FALSE(IsChecked(Item(m, IDC_PS_ZRCADLOVE)));   // stays off until checked again
    Press(m, IDC_PS_ZRCADLOVE);
    EXPECT_EQ("Vn&itřní", Text(m, IDC_PS_LEVY_POPIS));
    EXPECT_EQ("Vně&jší", Text(m, IDC_PS_PRAVY_POPIS));
    EXPECT_EQ(1, d.m_Settings.Zrcadlove);
    EXPECT_EQ(1, d.m_Settings.HrbetVlevo);
    d.PressButton(PSBTN_CANCEL);
  });
}

// ---- Defaults --------------------------------------------------------------------

// The button sits on the sheet beside the tab row, as large as OK and at its
// height; No changes nothing, Yes makes the working record the defaults,
// which stay even when the sheet is then cancelled.
TEST_F(Sheet, DefaultsQuestion) {
  structPageSetup caller = CallersRecord();
  const structPageSetup before = caller;
  structPageSetup defaults;
  const structPageSetup defaultsBefore = defaults;
  int changed = 7;
  CPageSetupDlg sheet(nullptr, &caller, kDocument, &defaults, &changed);
  EXPECT_EQ(0, changed);
  boxes_.Answer(IDNO);
  boxes_.Answer(IDYES);
  Run(sheet, [&](CPageSetupDlg& d) {
    HWND button = ::GetDlgItem(d.m_hWnd, IDC_PS_VYCHOZI);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ("Výc&hozí...", GetText(button));
    RECT b = {}, ok = {}, tab = {};
    ::GetWindowRect(button, &b);
    ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDOK), &ok);
    ::GetWindowRect(d.GetTabControl()->m_hWnd, &tab);
    EXPECT_EQ(ok.top, b.top);
    EXPECT_EQ(ok.right - ok.left, b.right - b.left);
    EXPECT_EQ(ok.bottom - ok.top, b.bottom - b.top);
    EXPECT_EQ(tab.left, b.left);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_TRUE(Same(defaultsBefore, defaults));
    EXPECT_EQ(0, changed);
    SetText(d.m_Okraje, IDC_PS_HORNI, "30");
    ShowPaper(d);
    Choose(d.m_Format, IDC_PS_PAPIR, 0);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    PumpMessages();
    d.PressButton(PSBTN_CANCEL);
  });
  ASSERT_EQ(2u, boxes_.Boxes().size());
  EXPECT_EQ("Chcete změnit výchozí nastavení vzhledu stránky?\n\n"
            "Změna ovlivní všechny nové zakázky založené na šabloně NORMAL.",
            boxes_.Boxes()[0].text);
  EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), boxes_.Boxes()[0].flags);
  EXPECT_EQ(1, changed);
  EXPECT_EQ(300, defaults.HorniOkraj);
  EXPECT_EQ(9, defaults.dmPaperSize);
  EXPECT_EQ(150, defaults.LevyOkraj);
  EXPECT_TRUE(Same(before, caller));
}

// ---- A printer that cannot be read ----------------------------------------------

// Without bins the printer data give up: both lists stay empty, the paper
// is not touched, and OK still returns the margins.
TEST_F(Sheet, UnreadablePrinterLeavesTheListsEmpty) {
  fake.binNames.clear();   // the fixture's seam made the printer data forget the last printer
  structPageSetup caller = CallersRecord();
  CPageSetupDlg sheet(nullptr, &caller, kDocument);
  EXPECT_EQ(IDOK, Run(sheet, [&](CPageSetupDlg& d) {
              SetText(d.m_Okraje, IDC_PS_HORNI, "40");
              ShowPaper(d);
              CPPPSFormat& f = d.m_Format;
              EXPECT_TRUE(ListTexts(f, IDC_PS_PAPIR).empty());
              EXPECT_TRUE(ListTexts(f, IDC_PS_ZDROJ).empty());
              EXPECT_EQ("", Text(f, IDC_PS_SIRKA));
              d.PressButton(PSBTN_OK);
            }));
  EXPECT_EQ(400, caller.HorniOkraj);
  EXPECT_EQ(8, caller.dmPaperSize);
  EXPECT_EQ(2970, caller.dmPaperWidth);
  EXPECT_EQ(2, caller.dmOrientation);
}

}  // namespace
