// The base property page in a real sheet: the data cycle on activation,
// leaving and applying, the focus on activation and its memory, and the
// layout pass on size changes.
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mdidialogholder.h"
#include "ppropertypage.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {
// Validate shows this text and the first test compares the recorded box with it, so both use one
// constant.
const char kCountMessage[] = "Počet musí být od 1 do 10.";

// Logs every cycle: "T0"/"T1" for Transfer by direction, "V" for Validate.
class CCountPage : public CPPropertyPage {
public:
  // The control id also serves as the log prefix, which keeps the entries of two pages apart in
  // one shared log. The page does not own the log, so the log must outlive it.
  CCountPage(UINT id, int control, std::vector<std::string>* log) : CPPropertyPage(id), m_nControl(control), m_pLog(log) {}
  int m_nCount = 4;
  // The entry is written before the value moves, so the log counts calls, whether or not the
  // transfer succeeds.
  void Transfer(CTransfer* t) override {
    Log(t->Direction == CTransfer::ToDialog ? "T0" : "T1");
    t->TransferInt(m_nControl, &m_nCount, FALSE);
  }
  // Reads the field into a local, so a refused value never reaches m_nCount. Storing is left to
  // Transfer.
  void Validate(CTransfer* t) override {
    Log("V");
    int count = 0;
    t->TransferInt(m_nControl, &count, FALSE);
    // After a failed read count holds no entered number, and the range check would put up its
    // message about a value nobody typed.
    if (t->Failed()) return;
    if (count < 1 || count > 10) {
      AfxMessageBox(kCountMessage, MB_ICONEXCLAMATION);
      // Names the control at fault; the tests expect the focus on it after the refusal.
      t->FailedID = m_nControl;
    }
  }
private:
  // Gives entries such as "1101:T1" for IDC_COUNT. The tests spell these strings out, so a new id
  // in resource.h must be changed there too.
  void Log(const char* what) { m_pLog->push_back(std::to_string(m_nControl) + ":" + what); }
  int m_nControl;
  std::vector<std::string>* m_pLog;
};

// The member order matters: the log is built before the pages that point to it, and the sheet,
// which keeps pointers to the pages, is destroyed before them.
struct Sheet {
  std::vector<std::string> log;
  CCountPage values{IDD_PAGE_VALUES, IDC_COUNT, &log};
  CCountPage note{IDD_PAGE_NOTE, IDC_NOTE, &log};
  CPropertySheet sheet{"Možnosti"};
  Sheet() {
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&values);
    sheet.AddPage(&note);
  }
  HWND Item(CWnd& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
  size_t Count(const std::string& entry) const { return (size_t)std::count(log.begin(), log.end(), entry); }
};

TEST(PropertyPage, InvalidEntryKeepsTheSheetOpenAndNothingIsStoredTwice) {
  ModalWatchdog watchdog;
  MessageBoxRecorder boxes;
  Sheet s;
  // DoModal blocks until the sheet closes, so the steps are queued first and run inside its
  // message loop, when the windows exist.
  PostTask([&] {
    ScreenshotOnFailure shot(s.sheet.m_hWnd, "page_invalid");
    EXPECT_EQ("4", GetItemText(s.values.m_hWnd, IDC_COUNT));  // the value reached the page on creation
    // A page gets its window at its first activation. This visit creates the second page, so that
    // OK has two pages to store.
    s.sheet.SetActivePage(1);
    PumpMessages();
    s.sheet.SetActivePage(0);
    PumpMessages();
    ::SetWindowTextA(s.Item(s.values, IDC_COUNT), "11");
    ::SetFocus(s.Item(s.values, IDC_SECOND));
    // Drops the entries of the page switches, so that the counts below cover just the two presses
    // of OK.
    s.log.clear();
    s.sheet.PressButton(PSBTN_OK);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(s.sheet.m_hWnd) && s.sheet.ContinueModal());
    EXPECT_EQ(0, s.sheet.GetActiveIndex());
    EXPECT_EQ(s.Item(s.values, IDC_COUNT), Focus());
    // 11 is above the limit of 10, so the refused OK must store neither page, not even the valid
    // second one.
    EXPECT_EQ(0u, s.Count("1101:T1") + s.Count("1102:T1"));
    ::SetWindowTextA(s.Item(s.values, IDC_COUNT), "7");
    s.sheet.PressButton(PSBTN_OK);
  });
  EXPECT_EQ(IDOK, s.sheet.DoModal());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(kCountMessage, boxes.Boxes()[0].text);
  // Counted over both presses: the refused one added nothing and the accepted one stored each page
  // once.
  EXPECT_EQ(1u, s.Count("1101:T1"));
  EXPECT_EQ(1u, s.Count("1102:T1"));
  EXPECT_EQ(7, s.values.m_nCount);
}

TEST(PropertyPage, InvalidPageCannotBeLeft) {
  ModalWatchdog watchdog;
  MessageBoxRecorder boxes;
  Sheet s;
  PostTask([&] {
    ::SetWindowTextA(s.Item(s.values, IDC_COUNT), "0");
    // 0 is below the lower limit of 1, so the switch is refused and page 0 stays active. Cancel
    // then leaves m_nCount at its initial 4.
    s.sheet.SetActivePage(1);
    PumpMessages();
    EXPECT_EQ(0, s.sheet.GetActiveIndex());
    EXPECT_EQ(s.Item(s.values, IDC_COUNT), Focus());
    s.sheet.PressButton(PSBTN_CANCEL);
  });
  EXPECT_EQ(IDCANCEL, s.sheet.DoModal());
  EXPECT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(4, s.values.m_nCount);
  EXPECT_EQ(0u, s.Count("1101:T1"));
}

TEST(PropertyPage, ActivationTakesTheFocusUnlessItIsOnTheTabRow) {
  ModalWatchdog watchdog;
  Sheet s;
  PostTask([&] {
    ScreenshotOnFailure shot(s.sheet.m_hWnd, "page_focus");
    HWND tabs = s.sheet.GetTabControl()->m_hWnd;
    // Both pages exist first: a page's creation gives it the focus anyway.
    s.sheet.SetActivePage(1);
    PumpMessages();
    s.sheet.SetActivePage(0);
    PumpMessages();
    ::SetFocus(tabs);
    s.sheet.SetActivePage(1);
    PumpMessages();
    EXPECT_EQ(tabs, Focus());
    ::SetFocus(s.Item(s.note, IDC_NOTE));
    s.sheet.SetActivePage(0);
    PumpMessages();
    // Any control inside the page will do here; which one gets the focus is the subject of the
    // next test.
    EXPECT_TRUE(::IsChild(s.values.m_hWnd, Focus())) << Focus();
    s.sheet.PressButton(PSBTN_CANCEL);
  });
  EXPECT_EQ(IDCANCEL, s.sheet.DoModal());
}

TEST(PropertyPage, FocusMemoryReturnsToTheControlOrItsReplacement) {
  struct Case {
    const char* name;
    int remembered;
    int disabled;   // 0: none
    int expected;
  };
  const Case cases[] = {
      {"enabled", IDC_SECOND, 0, IDC_SECOND},
      {"disabled: the next tab stop", IDC_SECOND, IDC_SECOND, IDC_THIRD},
      {"disabled last: the one before", IDC_THIRD, IDC_THIRD, IDC_SECOND},
  };
  for (const Case& c : cases) {
    // A new sheet for each case, because a control disabled in one case would change the tab order
    // in the next.
    ModalWatchdog watchdog;
    Sheet s;
    PostTask([&] {
      HWND page = s.values.m_hWnd;
      ::SetFocus(s.Item(s.values, c.remembered));
      // Must be sent while the remembered control still has the focus, before the next step moves
      // it to the tab row.
      EXPECT_EQ(0, ::SendMessageA(page, WM_SAVE_FOCUS, 0, 0));
      ::SetFocus(s.sheet.GetTabControl()->m_hWnd);
      if (c.disabled) ::EnableWindow(s.Item(s.values, c.disabled), FALSE);
      ::SendMessageA(page, WM_SETFOCUS, 0, 0);
      EXPECT_EQ(s.Item(s.values, c.expected), Focus()) << c.name;
      s.sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(IDCANCEL, s.sheet.DoModal()) << c.name;
  }
}

TEST(PropertyPage, OnlyARestoredSizeRunsTheLayoutPass) {
  const struct { UINT type; bool runs; } cases[] = {
      {SIZE_RESTORED, true}, {SIZE_MAXIMIZED, false}, {SIZE_MINIMIZED, false}};
  ModalWatchdog watchdog;
  Sheet s;
  PostTask([&] {
    for (const auto& c : cases) {
      // A marker no case sends as a size. If it is still there after WM_SIZE, the layout pass did
      // not run; otherwise the rectangle must hold the 321 x 123 from the message.
      s.values.m_rcLastClient = {0, 0, 1, 1};
      ::SendMessageA(s.values.m_hWnd, WM_SIZE, c.type, MAKELPARAM(321, 123));
      const RECT expected = c.runs ? RECT{0, 0, 321, 123} : RECT{0, 0, 1, 1};
      EXPECT_TRUE(::EqualRect(&expected, &s.values.m_rcLastClient)) << "size type " << c.type;
    }
    s.sheet.PressButton(PSBTN_CANCEL);
  });
  EXPECT_EQ(IDCANCEL, s.sheet.DoModal());
}

}  // namespace
