// The options sheet opened by the frame's command, in this process with the
// application started as the program starts it: folders, label colours with
// the swatches and the system colour dialog, the autosave interval against a
// recording of timer 1, Ctrl+Tab and help.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxdlgs.h>
#include <colordlg.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "appsupport.h"
#include "MainFrm.h"
#include "Moznosti.h"
#include "MoznostiResource.h"
#include "Program.h"
#include "pdialog.h"
#include "programsupport.h"
#include "resource.h"
#include "testsupport.h"
#include "numbertexts.h"
#include "winsupport.h"


using namespace programtest;
using namespace testsupport;

namespace {

const int IDD_TEST_LABELS = 3001;

std::vector<unsigned> g_timerCalls;
void RecordTimer(unsigned minutes) { g_timerCalls.push_back(minutes); }

class Options : public testing::Test {
protected:
  static void SetUpTestSuite() {
    frame = StartApp("velunaoptions");
    started = frame != nullptr;
  }
  static void TearDownTestSuite() { EndApp(frame); }
  void SetUp() override {
    ASSERT_TRUE(started && frame && frame->m_hWnd);
    g_timerCalls.clear();
    previousTimer = SetAutoSaveTimerEntry(RecordTimer);
  }
  void TearDown() override { SetAutoSaveTimerEntry(previousTimer); }

  // Opens the sheet through the frame's command and runs the body inside it;
  // the body ends the sheet. Answers whether the sheet was found.
  bool RunSheet(const std::function<void(CPS_Moznosti&)>& body) {
    bool found = false;
    PostTask([&] {
      CPS_Moznosti* sheet = dynamic_cast<CPS_Moznosti*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
      found = sheet != nullptr;
      if (!sheet) {
        ::PostMessageA(::GetActiveWindow(), WM_CLOSE, 0, 0);
        return;
      }
      ScreenshotOnFailure shot(sheet->m_hWnd, "options");
      body(*sheet);
    });
    ModalWatchdog watchdog;
    frame->SendMessage(WM_COMMAND, ID_MOZNOSTI);
    PumpMessages();
    return found;
  }
  static void ShowPage(CPS_Moznosti& sheet, int index) {
    sheet.SetActivePage(index);
    PumpMessages();
  }
  static HWND Item(CWnd& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }

  static BOOL started;
  static CMainFrame* frame;
  AutoSaveTimerFn previousTimer = nullptr;
};
BOOL Options::started = FALSE;
CMainFrame* Options::frame = nullptr;

void SetFolders(const char* jobs, const char* pdf, const char* vx, const char* prices) {
  strcpy(g_Config.JobsFolder, jobs);
  g_Config.PdfFolder = pdf;
  strcpy(g_Config.V9Folder, vx);
  strcpy(g_Config.PriceListFolder, prices);
}

}  // namespace

// The sheet as the frame opens it: caption, four pages in order, no Apply or
// Help button, the program's icon.
TEST_F(Options, FrameOpensTheSheetWithItsFourPages) {
  std::string caption;
  std::vector<std::string> tabs;
  bool apply = true, help = true, icon = false;
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    caption = GetText(sheet.m_hWnd);
    CTabCtrl* tab = sheet.GetTabControl();
    for (int i = 0; i < tab->GetItemCount(); ++i) {
      char text[64] = "";
      TCITEMA item = {};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof(text);
      tab->SendMessage(TCM_GETITEMA, i, (LPARAM)&item);
      tabs.push_back(text);
    }
    HWND applyButton = ::GetDlgItem(sheet.m_hWnd, 0x3021);
    apply = applyButton && ::IsWindowVisible(applyButton);
    HWND helpButton = ::GetDlgItem(sheet.m_hWnd, IDHELP);
    help = helpButton && ::IsWindowVisible(helpButton);
    icon = sheet.SendMessage(WM_GETICON, ICON_BIG) != 0;
    sheet.PressButton(PSBTN_CANCEL);
  }));
  EXPECT_EQ("Možnosti", caption);
  EXPECT_EQ((std::vector<std::string>{"Adresáře", "Barvy", "Výchozí hodnoty", "Ukládání zálohy"}), tabs);
  EXPECT_FALSE(apply);
  EXPECT_FALSE(help);
  EXPECT_TRUE(icon);
}

// OK on the folders page alone changes only the folders; a folder typed
// without its backslash is stored so and shows one at the next opening.
TEST_F(Options, FoldersAloneChangeAndGainTheirBackslashNextTime) {
  SetFolders("C:\\Zakazky", "C:\\PDF\\", "D:", "");
  g_Config.LabelColors.UnitsOn = TRUE;
  g_Config.LabelColors.UnitColor = RGB(1, 2, 3);
  g_Config.AutoSaveInterval = 7;
  std::vector<std::string> shown;
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    EXPECT_EQ(0, sheet.GetActiveIndex());
    for (int id : {IDC_ADR_ZAKAZKY, IDC_ADR_PDF, IDC_ADR_VX, IDC_ADR_CENIKY})
      shown.push_back(GetItemText(sheet.m_Adresare.m_hWnd, id));
    ::SetWindowTextA(Item(sheet.m_Adresare, IDC_ADR_ZAKAZKY), "E:\\Nové zakázky");
    ::SetWindowTextA(Item(sheet.m_Adresare, IDC_ADR_CENIKY), "E:\\Ceníky\\");
    sheet.PressButton(PSBTN_OK);
  }));
  EXPECT_EQ((std::vector<std::string>{"C:\\Zakazky\\", "C:\\PDF\\", "D:", ""}), shown);
  EXPECT_STREQ("E:\\Nové zakázky", g_Config.JobsFolder);
  EXPECT_STREQ("E:\\Ceníky\\", g_Config.PriceListFolder);
  EXPECT_STREQ("C:\\PDF\\", (const char*)g_Config.PdfFolder);
  EXPECT_TRUE(g_Config.LabelColors.UnitsOn);
  EXPECT_EQ(RGB(1, 2, 3), g_Config.LabelColors.UnitColor);
  EXPECT_EQ(7u, g_Config.AutoSaveInterval);
  EXPECT_TRUE(g_timerCalls.empty());

  std::string again;
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    again = GetItemText(sheet.m_Adresare.m_hWnd, IDC_ADR_ZAKAZKY);
    sheet.PressButton(PSBTN_CANCEL);
  }));
  EXPECT_EQ("E:\\Nové zakázky\\", again);
}

namespace {
struct ChooserCall {
  std::string caption, prompt, start;
  int network;
};
std::vector<ChooserCall> g_chooserCalls;
int g_chooserAnswer = 1;

int ChooseFolder(HWND, const char* caption, const char* prompt, char* path, int network, const char* start) {
  g_chooserCalls.push_back({caption, prompt, start, network});
  if (!g_chooserAnswer) return 0;
  sprintf(path, "F:\\Vybráno %d", (int)g_chooserCalls.size());
  return 1;
}
}  // namespace

// Each browse button asks with its prompt, starts at its field's folder and
// writes the chosen folder with its backslash; a cancelled choice changes nothing.
TEST_F(Options, BrowseButtonsFillTheirFieldsFromTheChooser) {
  const struct {
    int button, field;
    const char* prompt;
  } cases[] = {
      {IDC_ADR_ZAKAZKY_HLEDAT, IDC_ADR_ZAKAZKY, "Najdi adresář pro archiv zakázek"},
      {IDC_ADR_PDF_HLEDAT, IDC_ADR_PDF, "Najdi adresář pro archiv PDF"},
      {IDC_ADR_VX_HLEDAT, IDC_ADR_VX, "Najdi adresář pro archiv Vx"},
      {IDC_ADR_CENIKY_HLEDAT, IDC_ADR_CENIKY, "Najdi adresář pro ceníky"},
  };
  SetFolders("C:\\A\\", "C:\\B\\", "C:\\C\\", "C:\\D\\");
  FolderChooserFn previous = SetFolderChooser(ChooseFolder);
  g_chooserCalls.clear();
  std::vector<std::string> filled;
  std::string afterCancel;
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    g_chooserAnswer = 1;
    for (const auto& c : cases) {
      Click(Item(sheet.m_Adresare, c.button));
      filled.push_back(GetItemText(sheet.m_Adresare.m_hWnd, c.field));
    }
    g_chooserAnswer = 0;
    Click(Item(sheet.m_Adresare, IDC_ADR_PDF_HLEDAT));
    afterCancel = GetItemText(sheet.m_Adresare.m_hWnd, IDC_ADR_PDF);
    sheet.PressButton(PSBTN_CANCEL);
  }));
  SetFolderChooser(previous);
  ASSERT_EQ(5u, g_chooserCalls.size());
  const char* const starts[] = {"C:\\A\\", "C:\\B\\", "C:\\C\\", "C:\\D\\"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ("Hledání", g_chooserCalls[i].caption);
    EXPECT_EQ(cases[i].prompt, g_chooserCalls[i].prompt);
    EXPECT_EQ(starts[i], g_chooserCalls[i].start);
    EXPECT_EQ(0, g_chooserCalls[i].network);
    EXPECT_EQ("F:\\Vybráno " + std::to_string(i + 1) + "\\", filled[i]);
  }
  EXPECT_EQ("F:\\Vybráno 2\\", afterCancel);
  EXPECT_STREQ("C:\\B\\", (const char*)g_Config.PdfFolder);   // cancelled sheet
}

namespace {

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

int CountPixels(HWND window, COLORREF color) {
  Bitmap shot = CaptureWindow(window);
  int count = 0;
  for (uint32_t p : shot.pixels)
    if ((p & 0xFFFFFF) == Rgb(color)) ++count;
  return count;
}

// In the open colour dialog: define the colour, optionally add it to the
// custom colours, and end the dialog with the given button.
void AnswerColourDialog(COLORREF color, bool addCustom, int button) {
  HWND dialog = ::GetActiveWindow();
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(COLOR_MIX, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, COLOR_MIX));
  ::SetDlgItemInt(dialog, COLOR_RED, GetRValue(color), FALSE);
  ::SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(color), FALSE);
  ::SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(color), FALSE);
  if (addCustom)
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(COLOR_ADD, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, COLOR_ADD));
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, button));
}

// Clicks the swatch; the colour dialog it opens is answered by the task.
void ClickSwatch(HWND swatch, std::function<void()> answer) {
  ::PostMessageA(swatch, BM_CLICK, 0, 0);
  PostTask(std::move(answer));
  PumpMessages();
}

}  // namespace

// A check box switches its swatch at once; a colour chosen in the colour
// dialog is stored on OK, and every open dialog's labels show the new colours.
TEST_F(Options, ColoursFollowTheSwitchesAndReachTheLabelsAfterOk) {
  const COLORREF unitColour = RGB(0, 160, 0), quantityColour = RGB(200, 0, 0);
  g_Config.LabelColors.UnitsOn = FALSE;
  g_Config.LabelColors.QuantitiesOn = TRUE;
  g_Config.LabelColors.UnitColor = RGB(0, 0, 0);
  g_Config.LabelColors.QuantityColor = quantityColour;
  // Owned by the frame, so it stays in front of it, and away from the sheet,
  // so closing the sheet does not expose it: only the frame's repaint can.
  CPDialog labels(IDD_TEST_LABELS, frame);
  ASSERT_TRUE(labels.Create(IDD_TEST_LABELS, frame));
  CRect own;
  labels.GetWindowRect(&own);
  labels.SetWindowPos(nullptr, ::GetSystemMetrics(SM_CXSCREEN) - own.Width(), ::GetSystemMetrics(SM_CYSCREEN) - own.Height(),
                      0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ScreenshotOnFailure shot(labels.m_hWnd, "options_labels");
  PumpMessages();
  CRect labelsRect, sheetRect;
  labels.GetWindowRect(&labelsRect);
  HWND units = ::GetDlgItem(labels.m_hWnd, 20000), quantities = ::GetDlgItem(labels.m_hWnd, 21000);
  ASSERT_GT(CountPixels(quantities, quantityColour), 0);
  EXPECT_EQ(0, CountPixels(units, unitColour));

  bool enabledAfterUntick = true, enabledAfterTick = false, unitSwatchOffAtStart = false;
  COLORREF swatchAfterDialog = 0;
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    ShowPage(sheet, 1);
    CPP_Barvy& page = sheet.m_Barvy;
    unitSwatchOffAtStart = !IsEnabled(Item(page, IDC_BARVY_JEDNOTKY_BARVA));
    Click(Item(page, IDC_BARVY_VELICINY));
    enabledAfterUntick = IsEnabled(Item(page, IDC_BARVY_VELICINY_BARVA));
    Click(Item(page, IDC_BARVY_JEDNOTKY));
    enabledAfterTick = IsEnabled(Item(page, IDC_BARVY_JEDNOTKY_BARVA));
    ClickSwatch(Item(page, IDC_BARVY_JEDNOTKY_BARVA), [&] { AnswerColourDialog(unitColour, false, IDOK); });
    swatchAfterDialog = page.m_UnitSwatch.m_Color;
    sheet.GetWindowRect(&sheetRect);
    sheet.PressButton(PSBTN_OK);
  }));
  PumpMessages();
  EXPECT_TRUE(unitSwatchOffAtStart);
  EXPECT_FALSE(enabledAfterUntick);
  EXPECT_TRUE(enabledAfterTick);
  EXPECT_EQ(unitColour, swatchAfterDialog);
  EXPECT_TRUE(g_Config.LabelColors.UnitsOn);
  EXPECT_FALSE(g_Config.LabelColors.QuantitiesOn);
  EXPECT_EQ(unitColour, g_Config.LabelColors.UnitColor);
  EXPECT_EQ(quantityColour, g_Config.LabelColors.QuantityColor);
  // The labels are repainted without a further request.
  CRect overlap;
  ASSERT_FALSE(overlap.IntersectRect(&labelsRect, &sheetRect)) << "the sheet covered the labels: " << sheetRect.left << "," << sheetRect.top << " " << labelsRect.left << "," << labelsRect.top;
  EXPECT_GT(CountPixels(units, unitColour), 0);
  EXPECT_EQ(0, CountPixels(quantities, quantityColour));
  EXPECT_GT(CountPixels(quantities, ::GetSysColor(COLOR_WINDOWTEXT)), 0);
  labels.DestroyWindow();
}

// The colour dialog edits the configuration's custom colours in place: a
// colour defined there stays after both dialogs are cancelled.
TEST_F(Options, CustomColourSurvivesCancelOfTheSheet) {
  const COLORREF custom = RGB(12, 34, 56);
  for (COLORREF& c : g_Config.CustomColors) c = RGB(255, 255, 255);
  g_Config.LabelColors.QuantitiesOn = TRUE;
  COLORREF before = g_Config.LabelColors.QuantityColor;
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    ShowPage(sheet, 1);
    ClickSwatch(Item(sheet.m_Barvy, IDC_BARVY_VELICINY_BARVA), [&] { AnswerColourDialog(custom, true, IDCANCEL); });
    sheet.PressButton(PSBTN_CANCEL);
  }));
  EXPECT_EQ(before, g_Config.LabelColors.QuantityColor);
  bool kept = false;
  for (COLORREF c : g_Config.CustomColors) kept = kept || c == custom;
  EXPECT_TRUE(kept);
}

// OK with an interval restarts timer 1 with it, 0 stops it, and a number
// above the spin's 99 is kept as typed; anything typed on the default
// temperatures page is dropped.
TEST_F(Options, IntervalRestartsOrStopsTimerOne) {
  const struct {
    const char* typed;
    unsigned stored;
  } cases[] = {{"0", 0}, {"5", 5}, {"150", 150}, {"", 0}};
  for (const auto& c : cases) {
    g_Config.AutoSaveInterval = 30;
    g_timerCalls.clear();
    std::string shown, temperature;
    int spinHigh = 0;
    ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
      ShowPage(sheet, 2);
      temperature = GetItemText(sheet.m_Vychozi.m_hWnd, IDC_VYCH_VSTUPNI);
      ::SetWindowTextA(Item(sheet.m_Vychozi, IDC_VYCH_VSTUPNI), "90");
      ShowPage(sheet, 3);
      shown = GetItemText(sheet.m_AutoSave.m_hWnd, IDC_AUTOSAVE_INTERVAL);
      ::SendMessageA(Item(sheet.m_AutoSave, IDC_AUTOSAVE_SPIN), UDM_GETRANGE32, 0, (LPARAM)&spinHigh);
      ::SetWindowTextA(Item(sheet.m_AutoSave, IDC_AUTOSAVE_INTERVAL), c.typed);
      sheet.PressButton(PSBTN_OK);
    })) << c.typed;
    EXPECT_EQ("30", shown);
    EXPECT_EQ("", temperature);
    EXPECT_EQ(99, spinHigh);
    EXPECT_EQ(c.stored, g_Config.AutoSaveInterval) << c.typed;
    EXPECT_EQ(std::vector<unsigned>{c.stored}, g_timerCalls) << c.typed;
  }
}

// The interval takes a whole number of minutes up to a day, read from the
// whole text: beyond that (15 nines, which the system's own reading wraps
// to 0), or a text that is no whole number, OK gives the range's box, the
// sheet stays open and neither the interval nor the timer changes.
TEST_F(Options, IntervalBeyondItsRangeIsRefusedWithABox) {
  std::vector<std::pair<std::string, int>> cases = {
      {std::string(15, '9'), -1}, {"1440", 1440}, {"1441", -1}, {"1 440", 1440}, {"-1", -1}};
  for (const TypedNumberText& row : TypedNumberTexts())
    cases.push_back({row.text, row.whole && row.value >= 0 && row.value <= 1440 ? (int)row.value : -1});
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.first.substr(0, 20) + "'");
    g_Config.AutoSaveInterval = 30;
    g_timerCalls.clear();
    MessageBoxRecorder boxes;
    ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
      ShowPage(sheet, 3);
      ::SetWindowTextA(Item(sheet.m_AutoSave, IDC_AUTOSAVE_INTERVAL), c.first.c_str());
      sheet.PressButton(PSBTN_OK);
      PumpMessages();
      if (!boxes.Boxes().empty()) sheet.PressButton(PSBTN_CANCEL);  // OK refused: the sheet is still open
    }));
    if (c.second >= 0) {
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_EQ((unsigned)c.second, g_Config.AutoSaveInterval);
      EXPECT_EQ(std::vector<unsigned>{(unsigned)c.second}, g_timerCalls);
      continue;
    }
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Hodnota musí být celé číslo v rozsahu 0 až 1440.", boxes.Boxes()[0].text);
    EXPECT_EQ(30u, g_Config.AutoSaveInterval);
    EXPECT_TRUE(g_timerCalls.empty());
  }
}

// Without the recorder the page reaches the frame's timer 1 itself.
TEST_F(Options, IntervalReachesTheFramesTimer) {
  SetAutoSaveTimerEntry(nullptr);
  for (const char* typed : {"0", "5"}) {
    frame->StartAutoSaveTimer(10);
    ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
      ShowPage(sheet, 3);
      ::SetWindowTextA(Item(sheet.m_AutoSave, IDC_AUTOSAVE_INTERVAL), typed);
      sheet.PressButton(PSBTN_OK);
    }));
    // KillTimer answers whether the timer was running.
    EXPECT_EQ(typed[0] != '0', ::KillTimer(frame->m_hWnd, AUTOSAVE_TIMER) != 0) << typed;
  }
}

namespace {
// Stands in for the job window: records the tab messages it is sent.
class JobChild : public CMDIChildWnd {
public:
  std::vector<WPARAM> tabs;
protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NEXT_TAB) {
      tabs.push_back(wParam);
      return 1;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
};

std::vector<std::string> g_helpCalls;
HWND WINAPI RecordHelp(HWND, const char* path, UINT command, DWORD_PTR) {
  if (command == 0) g_helpCalls.push_back(path ? path : "");
  return nullptr;
}
}  // namespace

// Ctrl+Tab switches the sheet's pages, backwards with Shift, and never
// reaches the job window behind the sheet.
TEST_F(Options, CtrlTabSwitchesPagesAndNeverReachesTheJobWindow) {
  JobChild* child = new JobChild;
  ASSERT_TRUE(child->Create(AfxRegisterWndClass(0), "Zakázka", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CFrameWnd::rectDefault, frame));
  PumpMessages();
  std::vector<int> pages;
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    ::SetFocus(Item(sheet.m_Adresare, IDC_ADR_ZAKAZKY));
    PressKey(VK_TAB, kCtrl);
    pages.push_back(sheet.GetActiveIndex());
    PressKey(VK_TAB, kCtrl);
    pages.push_back(sheet.GetActiveIndex());
    PressKey(VK_TAB, kCtrl | kShift);
    pages.push_back(sheet.GetActiveIndex());
    EXPECT_EQ(0, sheet.SendMessage(WM_NEXT_TAB, 1));
    sheet.PressButton(PSBTN_CANCEL);
  }));
  EXPECT_EQ((std::vector<int>{1, 2, 1}), pages);
  EXPECT_TRUE(child->tabs.empty());
  child->MDIDestroy();
  PumpMessages();
}

TEST_F(Options, HelpOpensTheOptionsTopic) {
  HtmlHelpFn previous = SetHtmlHelpEntry(RecordHelp);
  g_helpCalls.clear();
  ASSERT_TRUE(RunSheet([&](CPS_Moznosti& sheet) {
    HELPINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(TRUE, sheet.SendMessage(WM_HELP, 0, (LPARAM)&info));
    sheet.PressButton(PSBTN_CANCEL);
  }));
  SetHtmlHelpEntry(previous);
  ASSERT_EQ(1u, g_helpCalls.size());
  EXPECT_EQ(std::string(g_HelpPath) + "::/Moznosti.html", g_helpCalls[0]);
}
