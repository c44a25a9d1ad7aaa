// The workbook export dialog on a fixture catalogue with real windows: its
// controls, lines per mode, cells, "XLS" writing the file the readers check
// afterwards (check_exportxls.py), "Zavřít" writing nothing, help and
// placement.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "DlgExportXLS.h"
#include "KatalogSoubor.h"
#include "Knihovna.h"
#include "editorfiles_helpers.h"
#include "editorhost.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace tobrask;

namespace {

std::string OutFolder() { return testsupport::FolderFromEnv("EXPORTXLS_OUT_DIR"); }

std::string g_Path;
int g_Asked = 0;
// Answers the grid's request for a file name with g_Path, so no file dialog opens. It is installed
// as a plain function and cannot capture, so the path and the call count live in globals.
BOOL GivePath(CGrid*, CString& path) {
  g_Asked++;
  path = g_Path.c_str();
  return TRUE;
}

class ExportXLSDialog : public ::testing::Test {
protected:
  // Registration is process-wide and is needed before a dialog creates its grid, so once for the
  // suite is enough.
  static void SetUpTestSuite() {
    CGrid::RegisterClass(AfxGetInstanceHandle());
    CGrid::RegisterPhysicalUnits();
  }
  void SetUp() override {
    ASSERT_TRUE(edittest::ReadFixture("xls_source.P80", brand_));
    // The tests pick models by index 0 to 2, so a fixture of another size must stop here before
    // Choose reads past the array.
    ASSERT_EQ(3, brand_.Models.Count);
    previous_ = CGrid::s_pXLSFileNameSeam;
    // The seam is a static shared by all grids, so the earlier value is kept and TearDown puts it
    // back.
    CGrid::s_pXLSFileNameSeam = &GivePath;
    g_Asked = 0;
    Nastaveni().Napoveda = "C:\\zkouska\\Rezududa.chm";
  }
  void TearDown() override { CGrid::s_pXLSFileNameSeam = previous_; }

  // The chosen models by index into the fixture's models.
  void Choose(std::initializer_list<int> indexes) {
    for (int i : indexes) chosen_.Array.Add(brand_.Models.Array[i]);
  }

  // Runs the dialog; the body acts from inside its modal loop and closes it.
  INT_PTR Run(int mode, const std::function<void(CDlg_Export_XLS&)>& body) {
    CDlg_Export_XLS dialog(&chosen_, nullptr);
    dialog.m_nRezim = mode;
    // DoModal blocks, so the task is posted beforehand and runs inside the modal loop. Capturing
    // by reference works because Run stays in DoModal while the task uses dialog and body.
    testsupport::PostTask([&] {
      testsupport::PumpUntil([&] { return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd); }, 20000);
      if (!dialog.m_hWnd) {
        ADD_FAILURE() << "the dialog did not open";
        return;
      }
      testsupport::ScreenshotOnFailure shot(dialog.m_hWnd, "exportxls");
      body(dialog);
      // A body that pressed a button has already destroyed the window; otherwise this closes it,
      // and Run returns IDCANCEL. A failed ASSERT in the body leaves only that lambda, so the
      // dialog still gets closed.
      if (IsWindow(dialog.m_hWnd)) PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    // Its 60 seconds exceed the 20 seconds allowed for opening, so a slow start is reported by the
    // task first.
    testsupport::ModalWatchdog watchdog(60000);
    return dialog.DoModal();
  }

  // Declared first, so the switches are set before the catalogue is constructed and read, and
  // restored only after brand_ and chosen_ are destroyed.
  edittest::FormatScope format_{1, 0};
  CZnacka brand_;
  TIdPtrArray<CModel> chosen_{5, 1, 0};
  CGrid::XLSFileNameSeam previous_ = nullptr;
};

// One cell as the grid reads it; "" for an empty cell.
std::string Cell(CDlg_Export_XLS& dialog, int row, int column) {
  CGrid& grid = *dialog.Grid();
  structGridItemInfo info;
  char text[256] = "";
  info.request = GRDR_READ;
  info.column = grid.FindRegisteredColumn(column);
  info.text = text;
  info.textSize = sizeof text;
  info.noValue = 0;
  // "?" marks an unregistered column or a missing row, so a comparison with "" cannot pass by
  // mistake.
  if (!info.column || !grid.GetItemData(row, &info.userData)) return "?";
  dialog.GetItemInfo_Grid(info);
  // Tested before the type, so a number that was not set reads as "" and not as "0".
  if (info.noValue) return "";
  if (info.column->type == GRDT_INT) return std::to_string(info.intValue);
  if (info.column->type == GRDT_REAL) {
    char number[64];
    // %g drops trailing zeros and keeps six significant digits, so 2.5 gives "2.5" and 100.25
    // gives "100.25".
    snprintf(number, sizeof number, "%g", info.realValue);
    return number;
  }
  return text;
}

TEST_F(ExportXLSDialog, ShowsTheRowsOrRadiatorsOfTheChosenModels) {
  Choose({0, 1});  // 3 and 2 rows of 4 radiators
  struct Case { int mode, lines, sheet; };
  // Mode 0 lists rows: 3 + 2 = 5 lines. Mode 1 lists radiators: 5 rows of 4 make 20 lines. The
  // view index equals the mode.
  for (const Case& c : {Case{0, 5, 0}, Case{1, 20, 1}}) {
    SCOPED_TRACE(c.mode);
    const INT_PTR result = Run(c.mode, [&](CDlg_Export_XLS& dialog) {
      EXPECT_EQ("Export do XLS", testsupport::GetText(dialog.m_hWnd));
      EXPECT_EQ("XLS", testsupport::GetItemText(dialog.m_hWnd, IDOK));
      EXPECT_EQ("Zavřít", testsupport::GetItemText(dialog.m_hWnd, IDCANCEL));
      ASSERT_NE(nullptr, dialog.Grid());
      EXPECT_EQ(dialog.Grid()->m_hWnd, ::GetDlgItem(dialog.m_hWnd, CDlg_Export_XLS::IDC_MRIZKA));
      EXPECT_EQ(c.lines, dialog.Grid()->GetItemCount());
      EXPECT_EQ(c.sheet, dialog.Grid()->GetActiveViewIndex());
      // The first line, column by column.
      const char* rows[] = {"Značka XLS", "1", "Model A", "1", "Řada A1", "75", "64", "4",
                            "", "", "", "", "", "", "", "", ""};
      const char* radiators[] = {"Značka XLS", "1", "Model A", "1", "Řada A1", "75", "64", "4", "P111",
                                 "TOS 1-1-1", "500", "301", "0.00125", "2.5", "1.3", "100.25", "1.1.2026"};
      // Columns 0 to 7 describe the row and read the same in both modes; 8 to 16 belong to a
      // single radiator and stay empty in mode 0.
      for (int column = 0; column <= 16; column++)
        EXPECT_EQ(c.mode ? radiators[column] : rows[column], Cell(dialog, 0, column)) << "column " << column;
      const int last = c.lines - 1;
      EXPECT_EQ("Model B", Cell(dialog, last, 2));
      EXPECT_EQ("Řada B2", Cell(dialog, last, 4));
      if (c.mode) {
        EXPECT_EQ("P224", Cell(dialog, last, 8));
        EXPECT_EQ("", Cell(dialog, last, 15));  // a price not set
      }
    });
    EXPECT_EQ(IDCANCEL, result);
  }
  // Filling and showing the grid must not ask for a file name in either mode.
  EXPECT_EQ(0, g_Asked);
}

TEST_F(ExportXLSDialog, ARowWithoutRadiatorsCountsNone) {
  // The third model has one row and no radiators: mode 0 still shows that row, with 0 in the count
  // column 7, while mode 1 has no lines.
  Choose({2});
  Run(0, [&](CDlg_Export_XLS& dialog) {
    ASSERT_EQ(1, dialog.Grid()->GetItemCount());
    EXPECT_EQ("0", Cell(dialog, 0, 7));
  });
  Run(1, [&](CDlg_Export_XLS& dialog) { EXPECT_EQ(0, dialog.Grid()->GetItemCount()); });
}

// "XLS" writes the shown sheet and closes; the readers check the files.
TEST_F(ExportXLSDialog, XlsWritesTheWorkbookAndZavritWritesNothing) {
  Choose({0, 1});
  const std::string folder = OutFolder();
  ASSERT_FALSE(folder.empty()) << "EXPORTXLS_OUT_DIR";
  struct Case { int mode; const char* file; };
  for (const Case& c : {Case{0, "rady.xls"}, Case{1, "telesa.xls"}}) {
    // The path must be set before Run, because GivePath hands it over during the click. Any file
    // left from an earlier run is deleted first, so finding one afterwards proves this export
    // wrote it.
    g_Path = folder + c.file;
    ::DeleteFileA(g_Path.c_str());
    EXPECT_EQ(IDOK, Run(c.mode, [](CDlg_Export_XLS& dialog) { testsupport::Click(::GetDlgItem(dialog.m_hWnd, IDOK)); }));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(g_Path.c_str())) << c.file;
  }
  // One request per export. The count stays at 2 after the cancelled run below, which shows that
  // closing does not even ask for a name.
  EXPECT_EQ(2, g_Asked);
  g_Path = folder + "zavrit.xls";
  ::DeleteFileA(g_Path.c_str());
  EXPECT_EQ(IDCANCEL, Run(1, [](CDlg_Export_XLS& dialog) { testsupport::Click(::GetDlgItem(dialog.m_hWnd, IDCANCEL)); }));
  EXPECT_EQ(2, g_Asked);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(g_Path.c_str()));
}

TEST_F(ExportXLSDialog, HelpTopicAndStoredPlacement) {
  Choose({0});
  // A reference into the shared settings, so the same variable feeds the dialog's opening position
  // and later shows what it stored on closing. Zeroing removes whatever an earlier dialog left
  // there.
  WINDOWPLACEMENT& stored = Nastaveni().Umisteni[CNastaveniKatalogu::EXPXLS];
  memset(&stored, 0, sizeof stored);
  // The width is 840 - 40 = 800, which the body checks against the real window.
  stored.rcNormalPosition = {40, 50, 840, 610};  // larger than the template
  edittest::HelpTopic().clear();
  Run(0, [](CDlg_Export_XLS& dialog) {
    RECT r;
    ::GetWindowRect(dialog.m_hWnd, &r);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(50, r.top);
    EXPECT_EQ(800, r.right - r.left);
    HELPINFO help = {sizeof help};
    ::SendMessageA(dialog.m_hWnd, WM_HELP, 0, (LPARAM)&help);
    ::MoveWindow(dialog.m_hWnd, 70, 80, 900, 600, TRUE);
  });
  // The topic joins the help file set in SetUp with the dialog's own page.
  EXPECT_EQ("C:\\zkouska\\Rezududa.chm::/ExportXLS.html", edittest::HelpTopic());
  // These are the values from MoveWindow, not the 40, 50 and 800 set at the start, so they prove
  // the placement was saved when the dialog closed.
  EXPECT_EQ(70, stored.rcNormalPosition.left);
  EXPECT_EQ(80, stored.rcNormalPosition.top);
  EXPECT_EQ(900, stored.rcNormalPosition.right - stored.rcNormalPosition.left);
}

TEST_F(ExportXLSDialog, TheEditorOpensNothingWithoutAChosenModel) {
  // chosen_ is still empty here. No task is posted to close a dialog, so the call must return 0
  // without entering a modal loop.
  EXPECT_EQ(0, ExportXLS(nullptr, chosen_, 1));
}

}  // namespace
