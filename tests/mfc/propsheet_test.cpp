// A property sheet with two pages: the order of the page notifications, and a
// page that refuses to be left.
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

class CLoggingPage : public CPropertyPage {
public:
  CLoggingPage(UINT templateId, const char* name, std::vector<std::string>* log)
      : CPropertyPage(templateId), m_name(name), m_pLog(log) {}
  bool m_bRefuseToLeave = false;
  BOOL OnSetActive() override {
    Log("SetActive");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    Log("KillActive");
    if (m_bRefuseToLeave) {
      // As a page whose entry is invalid: it says so and keeps the focus.
      GetDlgItem(IDC_PAGE_EDIT)->SetFocus();
      return FALSE;
    }
    return CPropertyPage::OnKillActive();
  }
  void OnOK() override { Log("OK"); }
  void OnCancel() override { Log("Cancel"); }
private:
  void Log(const char* what) { m_pLog->push_back(m_name + ":" + what); }
  std::string m_name;
  std::vector<std::string>* m_pLog;
};

struct Sheet {
  std::vector<std::string> log;
  CLoggingPage one{IDD_PAGE_ONE, "1", &log};
  CLoggingPage two{IDD_PAGE_TWO, "2", &log};
  CPropertySheet sheet{"Možnosti"};
  Sheet() {
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
  }
};

TEST(PropertySheets, SetActiveKillActiveAndOkComeInOrder) {
  ModalWatchdog watchdog;
  Sheet s;
  PostTask([&] {
    ScreenshotOnFailure shot(s.sheet.m_hWnd, "sheet");
    EXPECT_EQ("Možnosti", GetText(s.sheet.m_hWnd));
    s.sheet.SetActivePage(1);
    PumpMessages();
    EXPECT_EQ(1, s.sheet.GetActiveIndex());
    EXPECT_EQ(&s.two, s.sheet.GetActivePage());
    s.sheet.PressButton(PSBTN_OK);
  });
  EXPECT_EQ(IDOK, s.sheet.DoModal());
  EXPECT_EQ((std::vector<std::string>{"1:SetActive", "1:KillActive", "2:SetActive", "2:KillActive", "1:OK", "2:OK"}),
            s.log);
  EXPECT_EQ(nullptr, s.sheet.m_hWnd);
}

TEST(PropertySheets, EscapeCancelsTheSheet) {
  ModalWatchdog watchdog;
  Sheet s;
  PostTask([&] {
    ::SetFocus(::GetDlgItem(s.one.m_hWnd, IDC_PAGE_EDIT));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, s.sheet.DoModal());
  EXPECT_EQ((std::vector<std::string>{"1:SetActive", "1:Cancel"}), s.log);
}

TEST(PropertySheets, PageThatRefusesToBeLeftKeepsTheFocus) {
  ModalWatchdog watchdog;
  Sheet s;
  s.one.m_bRefuseToLeave = true;
  PostTask([&] {
    ScreenshotOnFailure shot(s.sheet.m_hWnd, "refuse");
    HWND edit = ::GetDlgItem(s.one.m_hWnd, IDC_PAGE_EDIT);
    ::SetFocus(edit);
    PressKey(VK_TAB, kCtrl);  // the sheet's own key for the next page
    EXPECT_EQ(0, s.sheet.GetActiveIndex());
    EXPECT_EQ(edit, Focus());
    s.sheet.PressButton(PSBTN_OK);  // refused as well: the sheet stays
    PumpMessages();
    EXPECT_TRUE(::IsWindow(s.sheet.m_hWnd) && s.sheet.ContinueModal());
    s.one.m_bRefuseToLeave = false;
    s.sheet.PressButton(PSBTN_CANCEL);
  });
  EXPECT_EQ(IDCANCEL, s.sheet.DoModal());
  EXPECT_EQ((std::vector<std::string>{"1:SetActive", "1:KillActive", "1:KillActive", "1:Cancel"}), s.log);
}

}  // namespace
