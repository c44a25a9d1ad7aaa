// The frame's print commands in this process, against the recording stand-in
// of the documents layer: the enable rules, the landscape question, the
// job window's QuerySave, the preview in an MDI child, print with and
// without it, page and printer setup, and the job-data command.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "appsupport.h"
#include "MainFrm.h"
#include "PrintJob.h"
#include "Program.h"
#include "UlohaVELUNA.h"
#include "documents_recorder.h"
#include "programsupport.h"
#include "regtest.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"


using namespace programtest;
using namespace testsupport;
using documents::Call;
using documents::script;
typedef std::vector<std::string> Calls;

namespace {

const char kLandscapeQuestion[] =
    "Pro správný vzhled tisku je nutné nastavení orientace stránky na šířku.\nNastavit na orientaci na šířku?";

const char kNoPrinter[] =
    "Není k dispozici žádná tiskárna.\n\nNainstalujte tiskárnu ve Windows. Bez tiskárny můžete dokument uložit "
    "jako PDF v náhledu: Soubor, Náhled a v něm Uložit jako.";

BOOL g_jobOpen = TRUE;
BOOL g_querySave = TRUE;
int g_querySaves = 0;
BOOL JobOpenForTest(CMainFrame*) { return g_jobOpen; }
BOOL QuerySaveForTest(CMainFrame*) {
  ++g_querySaves;
  return g_querySave;
}

class Print : public testing::Test {
protected:
  static void SetUpTestSuite() {
    frame = StartApp("velunaprint");
    started = frame != nullptr;
    SetPrintJobRoad({JobOpenForTest, QuerySaveForTest});
  }
  static void TearDownTestSuite() { EndApp(frame); }
  void SetUp() override {
    ASSERT_TRUE(started && frame && frame->m_hWnd);
    ASSERT_TRUE(g_bPrintAvailable);
    g_jobOpen = TRUE;
    g_querySave = TRUE;
    g_querySaves = 0;
    g_Config.PageSetup.dmOrientation = 2;
    script = documents::Script();
  }
  void TearDown() override {
    frame->ClosePreview();
    frame->DestroyPrintDocument();
    PumpMessages();
  }

  void Command(UINT id) {
    frame->SendMessage(WM_COMMAND, id);
    PumpMessages();
  }
  // The document the frame holds, as the stand-in names it ("" for none).
  std::string Document() const { return frame->m_pDocument ? Call("", frame->m_pDocument).substr(1) : ""; }
  bool PreviewIsActiveChild() const {
    CMDIChildWnd* active = frame->MDIGetActive();
    return active && active->SendMessage(WM_PREVIEW_QUERY) == 1;
  }
  // The main toolbar's band; the rebar itself stays for the preview's bars.
  bool ToolbarShown() const {
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD;
    const int bands = (int)frame->m_wndReBar.SendMessage(RB_GETBANDCOUNT);
    for (int i = 0; i < bands; ++i)
      if (frame->m_wndReBar.SendMessage(RB_GETBANDINFOA, i, (LPARAM)&band) && band.hwndChild == frame->m_wndToolBar.m_hWnd)
        return frame->m_wndReBar.IsWindowVisible() && !(band.fStyle & RBBS_HIDDEN);
    return false;
  }

  static BOOL started;
  static CMainFrame* frame;
};
BOOL Print::started = FALSE;
CMainFrame* Print::frame = nullptr;

bool Enabled(CMainFrame* frame, UINT id) {
  HMENU file = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
  frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)file, 0);
  return (::GetMenuState(file, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace

// Print commands need the engine and a job window; the job data only the job window.
TEST_F(Print, EnableRules) {
  const UINT printCommands[] = {ID_FILE_PAGE_SETUP, ID_FILE_PRINT_SETUP, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT};
  const struct {
    BOOL engine, job;
    bool print, jobData;
  } cases[] = {{TRUE, TRUE, true, true}, {FALSE, TRUE, false, true}, {TRUE, FALSE, false, false}};
  for (const auto& c : cases) {
    g_bPrintAvailable = c.engine;
    g_jobOpen = c.job;
    for (UINT id : printCommands) EXPECT_EQ(c.print, Enabled(frame, id)) << id << " engine " << c.engine << " job " << c.job;
    EXPECT_EQ(c.jobData, Enabled(frame, ID_UDAJE_ZAKAZKY)) << "engine " << c.engine << " job " << c.job;
  }
  g_bPrintAvailable = TRUE;
}

// Without the engine no document is created or filled, and nothing is asked.
TEST_F(Print, WithoutTheEngineNoDocumentIsMade) {
  HINSTANCE engine = g_hPrintEngine;
  g_hPrintEngine = nullptr;
  g_bPrintAvailable = FALSE;
  EXPECT_EQ(0, frame->CreatePrintDocument());
  EXPECT_EQ(0, frame->FillPrintDocument());
  g_hPrintEngine = engine;
  g_bPrintAvailable = TRUE;
  EXPECT_EQ(Calls{}, script.calls);
}

// Portrait asks for landscape: Cancel stops, No goes on in portrait, Yes
// switches and saves the configuration.
TEST_F(Print, LandscapeQuestionAnswers) {
  const std::string key = std::string(kProfile) + "\\Nastaveni tisku";
  const struct {
    int answer;
    bool previewed;
    short orientation;
    bool saved;
  } cases[] = {{IDCANCEL, false, 1, false}, {IDNO, true, 1, false}, {IDYES, true, 2, true}};
  for (const auto& c : cases) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    g_Config.PageSetup.dmOrientation = 1;
    script = documents::Script();
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(1u, boxes.Boxes().size()) << c.answer;
    EXPECT_EQ(kLandscapeQuestion, boxes.Boxes()[0].text);
    EXPECT_EQ((UINT)MB_YESNOCANCEL, boxes.Boxes()[0].flags & MB_TYPEMASK);
    EXPECT_EQ(c.previewed, frame->m_pPreview != nullptr) << c.answer;
    EXPECT_EQ(c.orientation, g_Config.PageSetup.dmOrientation) << c.answer;
    EXPECT_EQ(c.saved, regtest::Read(HKEY_CURRENT_USER, key, "dmOrientation").found) << c.answer;
    EXPECT_EQ(c.previewed ? 1 : 0, g_querySaves) << c.answer;
    g_querySaves = 0;
    frame->ClosePreview();
    frame->DestroyPrintDocument();
  }
}

// A page that refuses QuerySave stops preview and print, silently; so does
// Cancel in the report-section dialog.
TEST_F(Print, RefusedQuerySaveOrSectionsStopWithoutAMessage) {
  MessageBoxRecorder boxes;
  g_querySave = FALSE;
  Command(ID_FILE_PRINT_PREVIEW);
  Command(ID_FILE_PRINT);
  EXPECT_EQ(2, g_querySaves);
  EXPECT_EQ(Calls{}, script.calls);
  g_querySave = TRUE;
  script.sectionsAnswers = {IDCANCEL, IDCANCEL};
  Command(ID_FILE_PRINT_PREVIEW);
  Command(ID_FILE_PRINT);
  EXPECT_EQ((Calls{"sections", "sections"}), script.calls);
  EXPECT_EQ(nullptr, frame->m_pPreview);
  EXPECT_EQ(0u, boxes.Boxes().size());
}

// The preview is an MDI child showing the filled document; the toolbar hides
// while it is open. Closing it keeps the document for the next command.
TEST_F(Print, PreviewOpensAsAChildAndClosePreviewKeepsTheDocument) {
  ScreenshotOnFailure shot(frame->m_hWnd, "print_preview");
  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(nullptr, frame->m_pPreview);
  EXPECT_EQ((Calls{"sections", "create 1", "prepare 1", "fill 1", "preview 1"}), script.calls);
  EXPECT_TRUE(PreviewIsActiveChild());
  EXPECT_FALSE(ToolbarShown());
  EXPECT_EQ("1", Document());
  EXPECT_STREQ((const char*)g_Config.PdfFolder, frame->m_pPreview->m_pszSaveFolder);
  EXPECT_EQ(&frame->m_wndReBar, frame->m_pPreview->m_pReBar);
  // A second preview command only brings the open one forward.
  CPreviewDlg* shown = frame->m_pPreview;
  script.calls.clear();
  Command(ID_FILE_PRINT_PREVIEW);
  EXPECT_EQ(Calls{}, script.calls);
  EXPECT_EQ(shown, frame->m_pPreview);

  script.calls.clear();
  frame->ClosePreview();
  PumpMessages();
  EXPECT_EQ(nullptr, frame->m_pPreview);
  EXPECT_FALSE(PreviewIsActiveChild());
  EXPECT_TRUE(ToolbarShown());
  EXPECT_EQ((Calls{"preview closed 1"}), script.calls);
  EXPECT_EQ("1", Document());
}

// The program's close with the preview active closes only the preview, and
// the document with it.
TEST_F(Print, CloseWithThePreviewActiveClosesOnlyThePreview) {
  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(nullptr, frame->m_pPreview);
  script.calls.clear();
  frame->SendMessage(WM_CLOSE);
  PumpMessages();
  EXPECT_TRUE(::IsWindow(frame->m_hWnd));
  EXPECT_EQ(nullptr, frame->m_pPreview);
  EXPECT_EQ("", Document());
  EXPECT_TRUE(ToolbarShown());
  EXPECT_EQ((Calls{"preview closed 1", "destroy 1"}), script.calls);
  EXPECT_EQ(0, script.liveDocuments);
}

// Print from the preview prints the document shown, without the section
// dialog, and keeps both; without a preview the document is made for the
// print and destroyed after it.
TEST_F(Print, PrintWithAndWithoutThePreview) {
  Command(ID_FILE_PRINT);
  EXPECT_EQ((Calls{"sections", "create 1", "prepare 1", "fill 1", "has printer 1", "print VELUNA frame 1",
                   "printer settings", "destroy 1"}),
            script.calls);
  EXPECT_EQ("", Document());

  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(nullptr, frame->m_pPreview);
  script.calls.clear();
  g_Config.PageSetup.dmOrientation = 1;   // no question: nothing is checked again
  MessageBoxRecorder boxes;
  Command(ID_FILE_PRINT);
  EXPECT_EQ((Calls{"has printer 2", "print VELUNA frame 2", "printer settings", "views 2"}), script.calls);
  EXPECT_EQ(0u, boxes.Boxes().size());
  EXPECT_NE(nullptr, frame->m_pPreview);
  EXPECT_EQ("2", Document());
}

// Without a printer, print, printer setup and page setup say so in a box of
// the frame instead of acting (or ending without a word), with and without the
// preview: the document made for the command goes, the preview's stays.
TEST_F(Print, WithoutAPrinterEveryPrinterCommandSaysSoInABoxOfTheFrame) {
  const struct {
    UINT id;
    Calls alone;  // the calls without a preview
  } commands[] = {
      {ID_FILE_PRINT, {"sections", "create 1", "prepare 1", "fill 1", "has printer 1", "destroy 1"}},
      {ID_FILE_PRINT_SETUP, {"create 1", "prepare 1", "has printer 1", "destroy 1"}},
      {ID_FILE_PAGE_SETUP, {"create 1", "prepare 1", "has printer 1", "destroy 1"}},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.id);
    script = documents::Script();
    script.noPrinter = true;
    MessageBoxRecorder boxes;
    Command(c.id);
    EXPECT_EQ(c.alone, script.calls);
    EXPECT_EQ("", Document());

    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, frame->m_pPreview);
    script.calls.clear();
    Command(c.id);
    EXPECT_EQ((Calls{"has printer 2"}), script.calls);
    EXPECT_NE(nullptr, frame->m_pPreview);
    EXPECT_EQ("2", Document());

    ASSERT_EQ(2u, boxes.Boxes().size());
    for (const MessageBoxRecorder::Box& box : boxes.Boxes()) {
      EXPECT_EQ(kNoPrinter, box.text);
      EXPECT_EQ(frame->m_hWnd, box.owner);
      EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING), box.flags & (MB_TYPEMASK | MB_ICONMASK));
    }
    frame->ClosePreview();
    frame->DestroyPrintDocument();
    PumpMessages();
  }
}

// Page setup applies the margins on OK; printer setup asks the engine for the
// device with the frame as parent. Without a preview the document made for
// them stays; with one its views (and page status) follow.
TEST_F(Print, PageAndPrinterSetupWithAndWithoutThePreview) {
  Command(ID_FILE_PAGE_SETUP);
  EXPECT_EQ((Calls{"create 1", "prepare 1", "has printer 1", "page setup 1", "margins 1"}), script.calls);
  script.calls.clear();
  script.pageSetupAnswer = IDCANCEL;
  Command(ID_FILE_PAGE_SETUP);
  EXPECT_EQ((Calls{"has printer 1", "page setup 1"}), script.calls);
  script.calls.clear();
  Command(ID_FILE_PRINT_SETUP);
  EXPECT_EQ((Calls{"has printer 1", "device 0 frame 1", "printer settings"}), script.calls);
  EXPECT_EQ("1", Document());

  // The next preview fills the same document again.
  script.calls.clear();
  script.pageSetupAnswer = IDOK;
  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(nullptr, frame->m_pPreview);
  EXPECT_EQ((Calls{"sections", "fill 1", "preview 1"}), script.calls);
  script.calls.clear();
  Command(ID_FILE_PAGE_SETUP);
  EXPECT_EQ((Calls{"has printer 1", "page setup 1", "margins 1", "views 1", "page status 1"}), script.calls);
  script.calls.clear();
  Command(ID_FILE_PRINT_SETUP);
  EXPECT_EQ((Calls{"has printer 1", "device 0 frame 1", "printer settings", "views 1"}), script.calls);
}

TEST_F(Print, APreviewThatCannotBeCreatedSaysSo) {
  script.previewFails = true;
  MessageBoxRecorder boxes;
  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Nedostatek pameti", boxes.Boxes()[0].text);
  EXPECT_EQ(nullptr, frame->m_pPreview);
  EXPECT_TRUE(ToolbarShown());
}

// The job data: an empty designer takes the stored one as the dialog opens,
// even on Cancel, without marking the job; OK marks the job only for a
// changed text.
TEST_F(Print, JobDataFillsTheDesignerAndMarksOnlyChanges) {
  strcpy(g_UdajeProTisk.Projektant, "Ing. Stálý");
  const struct {
    const char* name;
    const char* designer;
    int answer;
    const char* newCustomer;   // null: nothing typed
    const char* designerAfter;
    int changed;
  } cases[] = {
      {"empty, cancelled", "", IDCANCEL, "Jiný", "Ing. Stálý", 0},
      {"empty, OK unchanged", "", IDOK, nullptr, "Ing. Stálý", 0},
      {"own designer, OK changed customer", "Ing. Vlastní", IDOK, "Nový odběratel", "Ing. Vlastní", 1},
  };
  for (const auto& c : cases) {
    Uloha.Reset();
    Uloha.m_Cesta = "C:\\Zakázky\\Dům 7.KVX";
    Uloha.m_Projektant = c.designer;
    Uloha.m_Odberatel = "Odběratel";
    Uloha.m_Stavba = "Stavba";
    Uloha.m_Misto = "Místo";
    Uloha.m_Poznamka = "Poznámka";
    script = documents::Script();
    script.jobDataAnswer = c.answer;
    script.jobDataEdit = [&](CPage_UdajeZakazky& d) {
      if (c.newCustomer) d.m_Odberatel = c.newCustomer;
    };
    Command(ID_UDAJE_ZAKAZKY);
    EXPECT_EQ(Calls{"job data"}, script.calls) << c.name;
    EXPECT_STREQ(c.designerAfter, (const char*)script.jobDataSeen.m_Projektant) << c.name;
    EXPECT_STREQ("Dům 7.KVX", (const char*)script.jobDataSeen.m_Zakazka) << c.name;
    EXPECT_STREQ("Stavba", (const char*)script.jobDataSeen.m_Stavba) << c.name;
    EXPECT_STREQ(c.designerAfter, (const char*)Uloha.m_Projektant) << c.name;
    const char* customer = c.answer == IDOK && c.newCustomer ? c.newCustomer : "Odběratel";
    EXPECT_STREQ(customer, (const char*)Uloha.m_Odberatel) << c.name;
    EXPECT_EQ(c.changed, Uloha.m_Zmeneno) << c.name;
  }
  // Without a job window nothing opens.
  g_jobOpen = FALSE;
  script.calls.clear();
  frame->UdajeZakazky();
  EXPECT_EQ(Calls{}, script.calls);
  Uloha.Reset();
}

// With an MDI child active (the job window's holder is one) the toolbar's
// print buttons follow the frame's rules, and a click runs the command.
TEST_F(Print, ToolbarPrintButtonsWithAChildActive) {
  CMDIChildWnd* child = new CMDIChildWnd;
  ASSERT_TRUE(child->Create(AfxRegisterWndClass(0), "Zakázka", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CFrameWnd::rectDefault, frame));
  PumpMessages();
  ASSERT_EQ(child, frame->MDIGetActive());
  HWND toolbar = frame->m_wndToolBar.m_hWnd;
  theApp.OnIdle(0);
  EXPECT_TRUE(ToolbarButtonEnabled(toolbar, ID_FILE_PRINT_PREVIEW));
  EXPECT_TRUE(ToolbarButtonEnabled(toolbar, ID_FILE_PRINT));
  ASSERT_TRUE(PostToolbarClick(toolbar, ID_FILE_PRINT));
  PumpMessages();
  EXPECT_EQ((Calls{"sections", "create 1", "prepare 1", "fill 1", "has printer 1", "print VELUNA frame 1",
                   "printer settings", "destroy 1"}),
            script.calls);
  script.calls.clear();
  ASSERT_TRUE(PostToolbarClick(toolbar, ID_FILE_PRINT_PREVIEW));
  PumpMessages();
  EXPECT_NE(nullptr, frame->m_pPreview);
  EXPECT_EQ((Calls{"sections", "create 2", "prepare 2", "fill 2", "preview 2"}), script.calls);
  frame->ClosePreview();
  PumpMessages();
  child->MDIDestroy();
  PumpMessages();
  g_jobOpen = FALSE;
  theApp.OnIdle(0);
  EXPECT_FALSE(ToolbarButtonEnabled(toolbar, ID_FILE_PRINT)) << "no job: the rule holds on the toolbar too";
}
