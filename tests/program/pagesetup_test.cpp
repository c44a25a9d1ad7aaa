// The main frame's page-setup command with the application started as the
// program starts it (the built engine, the tests' printer behind the
// printer data): OK puts the sheet's values into the program's page settings
// and saves them in "Nastaveni tisku", where the next start reads them;
// Cancel saves nothing.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string.h>

#include <functional>
#include <string>

#include "ConfigVELUNA.h"
#include "MainFrm.h"
#include "PageSetupDlg.h"
#include "PageSetupRes.h"
#include "PrintJob.h"
#include "Program.h"
#include "appsupport.h"
#include "fakeprinter.h"
#include "programsupport.h"
#include "regtest.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testprinter;
using namespace programtest;
using namespace testsupport;

namespace {

// Runs the action once the sheet's modal loop runs (the engine may pump
// messages before, while the frame makes its document); with null when no
// sheet came, after closing whatever window is active.
void WhenSheetOpens(const std::function<void(CPageSetupDlg*)>& action, int triesLeft = 500) {
  PostTask([action, triesLeft] {
    CPageSetupDlg* sheet = nullptr;
    for (HWND w = ::GetActiveWindow(); w && !sheet; w = ::GetWindow(w, GW_OWNER))
      sheet = dynamic_cast<CPageSetupDlg*>(CWnd::FromHandlePermanent(w));
    if (!sheet) sheet = dynamic_cast<CPageSetupDlg*>(CWnd::FromHandlePermanent(::FindWindowA(nullptr, "Vzhled stránky")));
    if (sheet) {
      action(sheet);
    } else if (triesLeft > 0) {
      ::Sleep(10);
      WhenSheetOpens(action, triesLeft - 1);
    } else {
      action(nullptr);
      ::PostMessageA(::GetActiveWindow(), WM_CLOSE, 0, 0);
    }
  });
}

// The print commands need a job window; the road says one is open.
BOOL JobOpen(CMainFrame*) { return TRUE; }
BOOL QuerySave(CMainFrame*) { return TRUE; }

class PageSetupCommand : public testing::Test {
protected:
  static void SetUpTestSuite() {
    frame = StartApp("velunapagesetup");
    SetPrintJobRoad({JobOpen, QuerySave});
  }
  static void TearDownTestSuite() { EndApp(frame); }
  void SetUp() override { ASSERT_TRUE(frame && frame->m_hWnd); }

  static DWORD Stored(const char* name) {
    regtest::Value value = regtest::Read(HKEY_CURRENT_USER, std::string(kProfile) + "\\Nastaveni tisku", name);
    DWORD number = 0xFFFFFFFF;
    if (value.found && value.bytes.size() == 4) memcpy(&number, value.bytes.data(), 4);
    return number;
  }

  static CMainFrame* frame;
};
CMainFrame* PageSetupCommand::frame = nullptr;

TEST_F(PageSetupCommand, OkSavesTheSettingsCancelDoesNot) {
  ASSERT_TRUE(g_bPrintAvailable) << "the engine did not start";
  FakePrinterScope printer;
  for (int answer : {IDCANCEL, IDOK}) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\Nastaveni tisku").c_str());
    g_Config.PageSetup.SetDefaults();
    // Making the document puts the settings onto the printer, which may
    // change them; the command's own changes come after.
    ASSERT_TRUE(frame->CreatePrintDocument());
    const structPageSetup before = g_Config.PageSetup;
    bool found = false;
    WhenSheetOpens([&](CPageSetupDlg* sheet) {
      found = sheet != nullptr;
      if (!sheet) return;
      ScreenshotOnFailure shot(sheet->m_hWnd, "pagesetup-frame");
      EXPECT_EQ(frame->m_pDocument, sheet->m_pDocument);
      EXPECT_EQ(nullptr, ::GetDlgItem(sheet->m_hWnd, IDC_PS_VYCHOZI));   // the frame gives no defaults
      ::SetDlgItemTextA(sheet->m_Okraje.m_hWnd, IDC_PS_HORNI, "22");
      PumpMessages();
      sheet->SetActivePage(1);
      PumpMessages();
      CPPPSFormat& paper = sheet->m_Format;
      ::SendDlgItemMessageA(paper.m_hWnd, IDC_PS_PAPIR, CB_SETCURSEL, 1, 0);
      paper.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PS_PAPIR, CBN_SELCHANGE));
      ::SendDlgItemMessageA(paper.m_hWnd, IDC_PS_NA_SIRKU, BM_CLICK, 0, 0);
      PumpMessages();
      sheet->PressButton(answer == IDOK ? PSBTN_OK : PSBTN_CANCEL);
    });
    ModalWatchdog watchdog;
    frame->SendMessage(WM_COMMAND, ID_FILE_PAGE_SETUP);
    PumpMessages();
    ASSERT_TRUE(found) << answer;
    if (answer == IDCANCEL) {
      EXPECT_TRUE(SamePageSetup(before, g_Config.PageSetup));
      EXPECT_EQ(0xFFFFFFFFu, Stored("HorniOkraj"));
      continue;
    }
    EXPECT_EQ(220, g_Config.PageSetup.HorniOkraj);
    EXPECT_EQ(2, g_Config.PageSetup.dmOrientation);
    EXPECT_EQ(8, g_Config.PageSetup.dmPaperSize);
    EXPECT_EQ(4200, g_Config.PageSetup.dmPaperLength);
    EXPECT_EQ(220u, Stored("HorniOkraj"));
    EXPECT_EQ(2u, Stored("dmOrientation"));
    EXPECT_EQ(8u, Stored("dmPaperSize"));
    // What the next start reads.
    CConfigVELUNA next;
    next.SetDefaults();
    ASSERT_TRUE(next.Load());
    EXPECT_TRUE(SamePageSetup(g_Config.PageSetup, next.PageSetup));
    EXPECT_EQ(220, next.PageSetup.HorniOkraj);
  }
}

}  // namespace
