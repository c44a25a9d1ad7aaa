// The tab control and its pages: the data cycle on a tab change, refused
// changes, disabled tabs, placement, hot tracking and the end of the tabs.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ptabctrl.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {
// Drives a real tab control with three dialog pages on a host dialog through window messages, then
// checks the selection, page visibility, the stored data and a call log. The fixture builds the
// windows and gives its pages one shared log, which each page's Transfer and Validate write to, so
// a test can compare the exact order of calls. That log is emptied once the setup has settled.
// Clicks are posted and pumped, so their effects are complete before the checks run.
const char kBadEntry[] = "Zadaná hodnota není platná.";

class CTestPage : public CPTabCtrlPage {
public:
  // The log is borrowed and must outlive calls to Transfer and Validate. The deletion counter is
  // optional; with null, the destructor counts nothing.
  CTestPage(const char* name, std::vector<std::string>* log, int* deleted = nullptr)
      : CPTabCtrlPage(IDD_PAGE, nullptr, FALSE), m_name(name), m_pLog(log), m_pDeleted(deleted) {}
  ~CTestPage() override {
    if (m_pDeleted) ++*m_pDeleted;
  }
  CString m_strValue = "ok";
  void Transfer(CTransfer* t) override {
    m_pLog->push_back(m_name + ":transfer" + std::to_string(t->Direction));
    t->TransferString(IDC_PAGE_EDIT, m_strValue, 50, FALSE);
  }
  // Reads the edit into a local string, so a refused entry never reaches m_strValue. Setting
  // FailedID is what marks the page as invalid; the message box alone would not stop the tab
  // change.
  void Validate(CTransfer* t) override {
    m_pLog->push_back(m_name + ":validate");
    CString entry;
    t->TransferString(IDC_PAGE_EDIT, entry, 50, FALSE);
    if (entry == "špatně") {
      AfxMessageBox(kBadEntry);
      t->FailedID = IDC_PAGE_EDIT;
    }
  }
  std::string m_name;
  std::vector<std::string>* m_pLog;
  int* m_pDeleted;
};

class CCountingTabs : public CPTabCtrl {
public:
  CCountingTabs() : CPTabCtrl(TRUE) {}
  std::vector<int> m_draws = std::vector<int>(3);
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    // Guards the three counters: the tabs 3 and 4 that the deletion test adds are drawn but not
    // counted.
    if (dis->itemID < m_draws.size()) ++m_draws[dis->itemID];
    CPTabCtrl::DrawItem(dis);
  }
};

class TabTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(IDD_TABS));
    ASSERT_TRUE(tabs_.SubclassDlgItem(IDC_TABS, &host_));
    const char* names[] = {"Místnosti", "Skupiny", "Tělesa"};
    for (int i = 0; i < 3; ++i) {
      pages_[i] = std::make_unique<CTestPage>(names[i], &log_);
      ASSERT_TRUE(pages_[i]->Create(IDD_PAGE, &host_));
      // AddPage returns the index of the new tab, so the pages_ index and the tab index stay equal
      // throughout the tests.
      ASSERT_EQ(i, tabs_.AddPage(i, names[i], pages_[i].get(), -1, 0));
    }
    host_.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(host_.m_hWnd);
    PumpMessages();
    // Adding and showing the pages may already have logged calls; a test should see those of its
    // own actions.
    log_.clear();
  }
  void TearDown() override {
    // The windows go while the page objects still exist. Afterwards log_, declared last, is
    // destroyed before pages_, so a page destructor must not write to the log.
    host_.DestroyWindow();
    PumpMessages();
  }
  void ClickTab(int index) {
    RECT r;
    tabs_.SendMessage(TCM_GETITEMRECT, index, (LPARAM)&r);
    // Aims at the middle of the tab, in the control's client coordinates, as mouse messages
    // expect.
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    tabs_.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    tabs_.PostMessage(WM_LBUTTONUP, 0, at);
    PumpMessages();
  }
  HWND Edit(int page) { return ::GetDlgItem(pages_[page]->m_hWnd, IDC_PAGE_EDIT); }
  // Looks at the page's own style bit. IsWindowVisible would also depend on its parents being
  // visible.
  bool Shown(int page) { return (::GetWindowLongA(pages_[page]->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

  CDialog host_{IDD_TABS};
  CCountingTabs tabs_;
  std::unique_ptr<CTestPage> pages_[3];
  std::vector<std::string> log_;
};

TEST_F(TabTest, FirstTabShowsItsPageOverTheDisplayArea) {
  ScreenshotOnFailure shot(host_.m_hWnd, "tabs");
  EXPECT_EQ(0, tabs_.GetCurSel());
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(tabs_.GetStyle() & TCS_OWNERDRAWFIXED);
  EXPECT_TRUE(tabs_.GetStyle() & WS_TABSTOP);
  RECT display;
  tabs_.GetWindowRect(&display);
  // With FALSE, the message turns the control's window rectangle into its display area, in place.
  tabs_.SendMessage(TCM_ADJUSTRECT, FALSE, (LPARAM)&display);
  RECT page;
  pages_[0]->GetWindowRect(&page);
  // The page starts one dialog frame width further left than the display area; its other three
  // edges match it.
  EXPECT_EQ(display.left - ::GetSystemMetrics(SM_CYDLGFRAME), page.left);
  EXPECT_EQ(display.top, page.top);
  EXPECT_EQ(display.right, page.right);
  EXPECT_EQ(display.bottom, page.bottom);
  EXPECT_EQ(pages_[2].get(), tabs_.GetWindow(2));
  EXPECT_EQ(pages_[0].get(), tabs_.GetCurWindow());
  // Only tabs 0 to 2 exist, and an index past them gives null.
  EXPECT_EQ(nullptr, tabs_.GetRealUserData(7));
}

TEST_F(TabTest, ChangingTabsStoresTheLeftPageBeforeRefreshingTheNewOne) {
  ::SetWindowTextA(Edit(0), "Kuchyně");
  pages_[1]->m_strValue = "Obývák";
  ClickTab(1);
  EXPECT_EQ(1, tabs_.GetCurSel());
  // The number after "transfer" is the direction: 1 moves the fields into the page's variables, 0
  // moves the variables into the fields. The old page must be checked and stored before the new
  // one is filled, as the new page may show data that depends on it.
  EXPECT_EQ((std::vector<std::string>{"Místnosti:validate", "Místnosti:transfer1", "Skupiny:transfer0"}), log_);
  EXPECT_STREQ("Kuchyně", pages_[0]->m_strValue);
  EXPECT_EQ("Obývák", GetText(Edit(1)));
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  // After the move from 0 to 1 this already holds the tab arrived at, not the one left.
  EXPECT_EQ(1, tabs_.m_nPrevious);
}

TEST_F(TabTest, AnInvalidPageKeepsItsTabItsDataAndTheFocus) {
  MessageBoxRecorder boxes;
  ::SetWindowTextA(Edit(0), "špatně");
  ClickTab(2);
  EXPECT_EQ(0, tabs_.GetCurSel());
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(2));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(kBadEntry, boxes.Boxes()[0].text);
  EXPECT_STREQ("ok", pages_[0]->m_strValue);
  EXPECT_EQ(Edit(0), Focus());
  // A lone validate entry shows that the refusal came before any storing, and that page 2 was
  // never refreshed.
  EXPECT_EQ((std::vector<std::string>{"Místnosti:validate"}), log_);
}

TEST_F(TabTest, DisabledTabsAreSkippedOrRefused) {
  tabs_.GetRealUserData(1)->m_bDisabled = TRUE;
  ClickTab(1);
  EXPECT_EQ(0, tabs_.GetCurSel()) << "a click on a disabled tab is swallowed";

  // Selected from the keyboard side: the next enabled tab in the same direction.
  tabs_.SendMessage(TCM_SETCURFOCUS, 1);
  PumpMessages();
  EXPECT_EQ(2, tabs_.GetCurSel());
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(0));

  // With no enabled tab left that way, the old tab stays.
  tabs_.GetRealUserData(0)->m_bDisabled = TRUE;
  // Going from 2 to 1 is a downward move. Tabs 1 and 0 are both disabled, so the search runs out
  // and the selection returns to 2.
  tabs_.SendMessage(TCM_SETCURFOCUS, 1);
  PumpMessages();
  EXPECT_EQ(2, tabs_.GetCurSel());
  EXPECT_TRUE(Shown(2));
}

TEST_F(TabTest, NextPageStopsAtTheEndsOnThePreviousTab) {
  // Set by hand to differ from the selected tab 0, so that a result of 1 for a step off the left
  // end can come only from this field.
  tabs_.m_nPrevious = 1;
  EXPECT_EQ(1, tabs_.GetNextPage(-1)) << "not the last tab of the row";
  EXPECT_EQ(1, tabs_.GetNextPage(1));
  tabs_.GetRealUserData(1)->m_bDisabled = TRUE;
  // From tab 0 the step of 1 meets the disabled tab 1 and goes on to 2.
  EXPECT_EQ(2, tabs_.GetNextPage(1));
  tabs_.GetRealUserData(2)->m_bDisabled = TRUE;
  tabs_.GetRealUserData(0)->m_bDisabled = TRUE;
  // With all three tabs disabled, the previous one included, there is nothing to fall back on.
  EXPECT_EQ(-1, tabs_.GetNextPage(1));
}

TEST_F(TabTest, ResizingPlacesOnlyTheSelectedPage) {
  RECT before;
  // Hidden page 1 serves as the measure for both pages, which holds because they have the same
  // size before the resize.
  pages_[1]->GetWindowRect(&before);
  RECT tabs;
  tabs_.GetWindowRect(&tabs);
  tabs_.SetWindowPos(nullptr, 0, 0, tabs.right - tabs.left + 30, tabs.bottom - tabs.top + 10,
                     SWP_NOMOVE | SWP_NOZORDER);
  RECT selected, hidden;
  pages_[0]->GetWindowRect(&selected);
  pages_[1]->GetWindowRect(&hidden);
  EXPECT_EQ(before.right - before.left + 30, selected.right - selected.left);
  EXPECT_EQ(before.bottom - before.top + 10, selected.bottom - selected.top);
  EXPECT_EQ(before.right - before.left, hidden.right - hidden.left);
}

TEST_F(TabTest, PageFocusGoesToItsFirstTabStop) {
  pages_[0]->SetFocus();
  EXPECT_EQ(Edit(0), Focus());
}

TEST_F(TabTest, HotTrackingRepaintsEachTabEnteringAndLeaving) {
  // Painting during the setup has already raised the counts.
  std::fill(tabs_.m_draws.begin(), tabs_.m_draws.end(), 0);
  std::vector<int> hovers;
  for (int i = 0; i < 3; ++i) {
    RECT r;
    tabs_.SendMessage(TCM_GETITEMRECT, i, (LPARAM)&r);
    // Nothing is pumped between the moves, so the repaints counted below happen while the message
    // itself is handled.
    tabs_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    hovers.push_back(tabs_.m_nHover);
  }
  tabs_.SendMessage(WM_MOUSELEAVE);
  hovers.push_back(tabs_.m_nHover);
  EXPECT_EQ((std::vector<int>{0, 1, 2, -1}), hovers);
  // One draw for entering and one for leaving; tab 2 gets its second from WM_MOUSELEAVE. Further
  // repaints are allowed.
  for (int i = 0; i < 3; ++i) EXPECT_GE(tabs_.m_draws[i], 2) << "tab " << i;
  EXPECT_FALSE(tabs_.m_bTracking);
}

TEST_F(TabTest, DeletingTheTabsFreesOwnedPagesAndGivesTheOthersBack) {
  int deleted = 0;
  CTestPage* owned = new CTestPage("vlastní", &log_, &deleted);
  ASSERT_TRUE(owned->Create(IDD_PAGE, &tabs_));
  CTestPage kept("cizí", &log_);
  ASSERT_TRUE(kept.Create(IDD_PAGE, &tabs_));
  ASSERT_EQ(3, tabs_.AddPage(3, "Vlastní", owned, -1, 0));
  ASSERT_EQ(4, tabs_.AddPage(4, "Cizí", &kept, -1, 0));
  // This call hands the page to the tab control, which then deletes it with its tab. The page must
  // therefore come from new, unlike kept, which lives on the stack.
  tabs_.SetWindow(3, owned, TRUE, TRUE, TRUE);
  EXPECT_EQ(-1, tabs_.AddPage(-5, "Nikam", nullptr, -1, 0));

  // The fixture's three pages are not owned either: their unique_ptrs still delete them later.
  EXPECT_TRUE(tabs_.DeleteAllItems());
  EXPECT_EQ(1, deleted);
  // The window of a page that is not owned survives and moves from the tab control to the
  // control's parent.
  EXPECT_EQ(host_.m_hWnd, ::GetParent(kept.m_hWnd));
  EXPECT_EQ(0, tabs_.GetItemCount());
  EXPECT_EQ(-1, tabs_.m_nHover);
  kept.DestroyWindow();
}

}  // namespace
