// Printing through a real print spooler, as a designer prints: the program
// started in this process on a copy of the sample job, with the CUPS queue
// that tools/spooler.sh starts (cups-pdf) as Wine's only printer. The page
// setup sheet shows the driver's papers and trays and keeps the choice; OK
// in the print dialog prints; each print leaves "job<n>.expect" (pages and
// orientation asked, texts) and the engine's own PDF of the same pages
// beside the spooler's PDF files, for check_spooled.py.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <dlgs.h>
#include <winspool.h>

#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "MainFrm.h"
#include "PageSetupDlg.h"
#include "PageSetupRes.h"
#include "PrintDialogsRes.h"
#include "Program.h"
#include "QIRBinding.h"
#include "appsupport.h"
#include "programsupport.h"
#include "regtest.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace programtest;
using namespace testsupport;

namespace {

// The queue of tools/spooler.sh and what its driver description lists.
const char kQueue[] = "PDF";
const int kPapers = 65;            // "*PageSize" entries of CUPS-PDF_opt.ppd
// A description without trays: Wine lists one tray, its automatic choice
// DMBIN_FORMSOURCE, while its device mode says DMBIN_AUTO.
const short kListedTray = DMBIN_FORMSOURCE;
const char kSampleJob[] = SAMPLE_JOB;

std::string Out() { return FolderFromEnv("SPOOLER_OUT_DIR"); }

// The prints so far; the spooler numbers its PDF files in the same order.
int g_printed = 0;

struct Expected {
  int pages;
  bool landscape;
  std::vector<std::string> texts;
};

// What the n-th print must hold, and the engine's PDF of the same pages.
void Expect(CMainFrame* frame, const Expected& expected, int first, int last) {
  const std::string name = Out() + "job" + std::to_string(g_printed);
  std::string text = "pages " + std::to_string(expected.pages) + "\norientation " +
                     (expected.landscape ? "landscape" : "portrait") + "\n";
  for (const std::string& t : expected.texts) text += "text " + t + "\n";
  ASSERT_TRUE(WriteFileBytes(name + ".expect", std::vector<unsigned char>(text.begin(), text.end())));
  const int range[3] = {first, last, 0};
  QIRPdfOptionsA options = {};
  options.pageRange = range;
  ASSERT_EQ(1, PSWritePDFA(frame->m_pDocument, (name + ".engine.pdf").c_str(), &options));
}

short Context16(QIRDOC document, int id) {
  short value = -1;
  int size = sizeof(value);
  PSGetContextA(document, id, &value, &size);
  return value;
}

DWORD Stored(const char* name) {
  regtest::Value value = regtest::Read(HKEY_CURRENT_USER, std::string(kProfile) + "\\Nastaveni tisku", name);
  DWORD number = 0xFFFFFFFF;
  if (value.found && value.bytes.size() == 4) memcpy(&number, value.bytes.data(), 4);
  return number;
}

bool HasControl(HWND dialog, int id) { return ::GetDlgItem(dialog, id) != nullptr; }

// The report-section dialog, answered with OK (its choices as they stand).
void TakeTheSections() {
  ActOnNext([](HWND w) { return HasControl(w, IDC_DOK_SKUPINY); },
            [](HWND w) { ::PostMessageA(w, WM_COMMAND, IDOK, 0); }, 12000, "the report-section dialog");
}

// The system's print dialog: the printer it shows into printer, pages first
// to last (0: every page), then OK.
void PrintInTheDialog(int first, int last, std::string* printer) {
  ActOnNext([](HWND w) { return HasControl(w, cmb4) && HasControl(w, rad3) && HasControl(w, edt1); },
            [=](HWND w) {
              *printer = ComboText(w, cmb4);
              if (first) {
                ::SendDlgItemMessageA(w, rad3, BM_CLICK, 0, 0);
                ::SetDlgItemTextA(w, edt1, std::to_string(first).c_str());
                ::SetDlgItemTextA(w, edt2, std::to_string(last).c_str());
              }
              ::PostMessageA(w, WM_COMMAND, IDOK, 0);
            },
            12000, "the print dialog");
}

// Paper and orientation chosen in the page setup sheet, then OK.
void ChooseInTheSheet(const char* paper, bool landscape) {
  ActOnNext([](HWND w) { return GetText(w) == "Vzhled stránky"; },
            [=](HWND w) {
              CPageSetupDlg* sheet = dynamic_cast<CPageSetupDlg*>(CWnd::FromHandlePermanent(w));
              if (!sheet) return;
              sheet->SetActivePage(1);
              PumpMessages();
              HWND page = sheet->m_Format.m_hWnd;
              const std::vector<std::string> papers = ComboItems(page, IDC_PS_PAPIR);
              const auto at = std::find(papers.begin(), papers.end(), paper);
              ::SendDlgItemMessageA(page, IDC_PS_PAPIR, CB_SETCURSEL, (WPARAM)(at - papers.begin()), 0);
              sheet->m_Format.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PS_PAPIR, CBN_SELCHANGE));
              ::SendDlgItemMessageA(page, landscape ? IDC_PS_NA_SIRKU : IDC_PS_NA_VYSKU, BM_CLICK, 0, 0);
              PumpMessages();
              sheet->PressButton(PSBTN_OK);
            },
            12000, "the page setup sheet");
}

class Spooler : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // A copy: printing recounts the job, which must not touch the sample.
    job = TempFolder("spoolerjob") + "Ukazka.KVX";
    ::CopyFileA(kSampleJob, job.c_str(), FALSE);
    frame = StartApp("velunaspooler", job.c_str());
  }
  static void TearDownTestSuite() {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    EndApp(frame);
  }
  void SetUp() override {
    ASSERT_TRUE(frame && frame->m_hWnd);
    ASSERT_TRUE(g_bPrintAvailable) << "the engine did not start";
    ASSERT_FALSE(Out().empty()) << "run through tools/spooler.sh";
  }
  void TearDown() override {
    frame->ClosePreview();
    frame->DestroyPrintDocument();
    PumpMessages();
  }
  void Command(UINT id) {
    ModalWatchdog watchdog(120000);
    frame->SendMessage(WM_COMMAND, id);
    PumpMessages();
  }
  // Opens the preview (sections as they stand); its page count.
  int Preview() {
    TakeTheSections();
    Command(ID_FILE_PRINT_PREVIEW);
    return frame->m_pPreview ? PSGetPageCount(frame->m_pDocument) : -1;
  }

  static std::string job;
  static CMainFrame* frame;
};
std::string Spooler::job;
CMainFrame* Spooler::frame = nullptr;

}  // namespace

// Wine takes the queue from the spooler and makes it the default printer.
TEST_F(Spooler, WineShowsTheQueueAsItsDefaultPrinter) {
  DWORD needed = 0, count = 0;
  ::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed ? needed : 1);
  ASSERT_TRUE(::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count));
  // A busy machine has shown the queue listed twice; the queue must be there.
  const PRINTER_INFO_2A* printers = (const PRINTER_INFO_2A*)buffer.data();
  const PRINTER_INFO_2A* printer = nullptr;
  std::string names;
  for (DWORD i = 0; i < count; ++i) {
    names += std::string(" \"") + (printers[i].pPrinterName ? printers[i].pPrinterName : "") + "\"";
    if (!printer && printers[i].pPrinterName && strcmp(printers[i].pPrinterName, kQueue) == 0) printer = &printers[i];
  }
  ASSERT_NE(nullptr, printer) << "Wine sees no printer of the spooler (CUPS_SERVER " << getenv("CUPS_SERVER")
                              << "), only:" << names;
  EXPECT_EQ(std::string("CUPS:") + kQueue, printer->pPortName);
  char name[256] = "";
  DWORD size = sizeof(name);
  ASSERT_TRUE(::GetDefaultPrinterA(name, &size));
  EXPECT_STREQ(kQueue, name);
}

// The sheet lists the driver's papers and its one tray; the page settings'
// tray 512, which the driver lacks, becomes the document's (DMBIN_AUTO,
// which the list does not hold: the sheet shows the first tray). A5,
// landscape and the tray chosen and OK: the settings, the configuration and
// the document hold them, with A5's size from the description (421 x 595 pt).
TEST_F(Spooler, ThePageSetupSheetListsTheDriversPapersAndTraysAndKeepsTheChoice) {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\Nastaveni tisku").c_str());
  g_Config.PageSetup.SetDefaults();
  ASSERT_TRUE(frame->CreatePrintDocument());
  EXPECT_EQ(DMBIN_AUTO, g_Config.PageSetup.dmDefaultSource);
  std::vector<std::string> papers, trays;
  std::string paper, tray, width, height;
  bool found = false;
  ActOnNext([](HWND w) { return GetText(w) == "Vzhled stránky"; },
            [&](HWND w) {
              CPageSetupDlg* sheet = dynamic_cast<CPageSetupDlg*>(CWnd::FromHandlePermanent(w));
              found = sheet != nullptr;
              if (!sheet) return;
              ScreenshotOnFailure shot(w, "spooler-pagesetup");
              sheet->SetActivePage(1);
              PumpMessages();
              HWND page = sheet->m_Format.m_hWnd;
              papers = ComboItems(page, IDC_PS_PAPIR);
              trays = ComboItems(page, IDC_PS_ZDROJ);
              paper = ComboText(page, IDC_PS_PAPIR);
              tray = ComboText(page, IDC_PS_ZDROJ);
              width = GetItemText(page, IDC_PS_SIRKA);
              height = GetItemText(page, IDC_PS_VYSKA);
              SaveShotWhenAsked(w, "spooler-pagesetup");
              const auto a5 = std::find(papers.begin(), papers.end(), "A5");
              ::SendDlgItemMessageA(page, IDC_PS_PAPIR, CB_SETCURSEL, (WPARAM)(a5 - papers.begin()), 0);
              sheet->m_Format.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PS_PAPIR, CBN_SELCHANGE));
              ::SendDlgItemMessageA(page, IDC_PS_NA_SIRKU, BM_CLICK, 0, 0);
              ::SendDlgItemMessageA(page, IDC_PS_ZDROJ, CB_SETCURSEL, 0, 0);
              sheet->m_Format.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PS_ZDROJ, CBN_SELCHANGE));
              PumpMessages();
              sheet->PressButton(PSBTN_OK);
            },
            12000, "the page setup sheet");
  Command(ID_FILE_PAGE_SETUP);
  ASSERT_TRUE(found) << "no page setup sheet";
  ASSERT_EQ((size_t)kPapers, papers.size());
  EXPECT_EQ("11x14", papers.front());
  EXPECT_EQ("Tabloid", papers.back());
  for (const char* name : {"A3", "A4", "A5", "US Letter"})
    EXPECT_NE(papers.end(), std::find(papers.begin(), papers.end(), name)) << name;
  EXPECT_EQ(std::vector<std::string>{"Automatically Select"}, trays);
  EXPECT_EQ("A4", paper);
  EXPECT_EQ("Automatically Select", tray);
  EXPECT_EQ("210", width);   // 595 pt = 209.9 mm
  EXPECT_EQ("297", height);

  const structPageSetup& chosen = g_Config.PageSetup;
  EXPECT_EQ(DMPAPER_A5, chosen.dmPaperSize);
  EXPECT_EQ(1485, chosen.dmPaperWidth);    // 421 pt
  EXPECT_EQ(2099, chosen.dmPaperLength);   // 595 pt
  EXPECT_EQ(DMORIENT_LANDSCAPE, chosen.dmOrientation);
  EXPECT_EQ(kListedTray, chosen.dmDefaultSource);
  EXPECT_EQ((DWORD)DMPAPER_A5, Stored("dmPaperSize"));
  EXPECT_EQ((DWORD)DMORIENT_LANDSCAPE, Stored("dmOrientation"));
  EXPECT_EQ((DWORD)kListedTray, Stored("dmDefaultSource"));
  EXPECT_EQ(DMPAPER_A5, Context16(frame->m_pDocument, QIRDCI_PRINTER_PAGE_SIZE));
  EXPECT_EQ(DMORIENT_LANDSCAPE, Context16(frame->m_pDocument, QIRDCI_PRINTER_PAGE_ORIENTATION));
  EXPECT_EQ(kListedTray, Context16(frame->m_pDocument, QIRDCI_PRINTER_DEFAULT_SOURCE));
}

// From the preview, A4 landscape chosen in the page setup: the dialog shows
// the queue, pages 2 to 3 asked; the print has those two pages, as the
// engine writes them.
TEST_F(Spooler, OkInThePrintDialogPrintsTheAskedPagesFromThePreview) {
  ChooseInTheSheet("A4", true);
  Command(ID_FILE_PAGE_SETUP);
  ASSERT_EQ(DMORIENT_LANDSCAPE, g_Config.PageSetup.dmOrientation);
  const int pages = Preview();
  ASSERT_GE(pages, 3) << "the sample job's document";
  std::string printer;
  PrintInTheDialog(2, 3, &printer);
  Command(ID_FILE_PRINT);
  ASSERT_EQ(kQueue, printer) << "no print dialog, or another printer";
  ++g_printed;
  Expect(frame, {2, true, {}}, 2, 3);
}

// Print without a preview, portrait kept (No to the landscape question),
// every page: as many pages as the preview then counts, with the sample's
// building, place, customer, designer and rooms.
TEST_F(Spooler, PrintWithoutPreviewPrintsEveryPageThePreviewShows) {
  ChooseInTheSheet("A4", false);
  Command(ID_FILE_PAGE_SETUP);
  ASSERT_EQ(DMORIENT_PORTRAIT, g_Config.PageSetup.dmOrientation);
  MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  boxes.Answer(IDNO);
  TakeTheSections();
  std::string printer;
  PrintInTheDialog(0, 0, &printer);
  Command(ID_FILE_PRINT);
  ASSERT_EQ(kQueue, printer) << "no print dialog, or another printer";
  ++g_printed;
  EXPECT_EQ(DMORIENT_PORTRAIT, g_Config.PageSetup.dmOrientation);
  const int pages = Preview();
  ASSERT_GE(pages, 1);
  Expect(frame,
         {pages, false, {"Rodinný dům Lhota", "Lhota u Brna", "Stavby Lhota s.r.o.", "Ing. Jana Nováková", "Kuchyň",
                        "Obývací pokoj", "Ložnice", "Koupelna"}},
         1, pages);
}
