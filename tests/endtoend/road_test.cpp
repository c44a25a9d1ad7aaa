// The main road whole, as a designer walks it on the sample data of an
// installation: this program stands in the program folder beside the built
// install tree's common folder (the real catalogue library, the print
// engine, the help, the sample price lists). Keys and clicks only.
//
// A first copy of this program makes the job (a group, rooms 101 with two
// radiators and 102 with one, a heating link), confirms a radiator for each
// place in the catalogue library's dialog, loads the three sample price
// lists on "Radiátory", takes the radiators over and prices them, reads
// "Sumarizace", saves the job as a new one, prints the chosen sections to a
// PDF through the preview, exports a grid to a workbook and exits. A second
// copy starts again and reopens the job from the recent files. Every page
// must show what it showed before the save; road_check.py then reads the
// PDF and the workbook against the numbers the pages showed and against
// sums worked out from the unit prices and counts.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>
#include <dlgs.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "Dlg_Main.h"
#include "Grid.h"
#include "GridColumn.h"
#include "MainFrm.h"
#include "PreviewDlg.h"
#include "Mistnost.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "PageVeluna2Res.h"
#include "PageVelunaRes.h"
#include "PrintDialogsRes.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "jobsupport.h"
#include "layoutcheck.h"
#include "roadsupport.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "hostprocess.h"
#include "winsupport.h"

using namespace e2e;
using namespace jobtest;
using namespace testsupport;

namespace {

const char* const kJobName = "Vila Na Stráni";
const char* const kProfile = "velunaroad";
// The catalogue dialog's grid and model combo.
enum { IDC_CATALOGUE_GRID = 25488, IDC_CATALOGUE_MODEL = 25479 };
const char* const kModel = "TAMIR Kompakt";

// The test's output folder (ROAD_OUT), with a trailing backslash.
std::string Out() { return std::string(ROAD_OUT) + "\\"; }

void WriteLines(const char* name, const std::vector<std::string>& lines) {
  std::ofstream out(Out() + name, std::ios::binary);
  out << Lines(lines);
}

std::string ReadText(const char* name) {
  const std::vector<unsigned char> bytes = ReadFileBytes(Out() + name);
  return std::string(bytes.begin(), bytes.end());
}

// What an installation puts into the document root's price-list folder:
// the sample lists of the common folder (tools/install-samples.sh).
void InstallSamplePriceLists() {
  const std::string folder = g_Config.PriceListFolder;
  ASSERT_FALSE(folder.empty());
  for (const char* stray : {"jiny.p80", "jiny.csv"}) ::DeleteFileA((folder + stray).c_str());
  const std::string samples = tobrasktest::InstallRoot() + "Spolecne\\Rezududa_p\\Telesa\\";
  for (const char* list : {"VelunaTelesa.P80", "VelunaKonvektory.P80", "VelunaMrizky.csv"})
    ASSERT_TRUE(::CopyFileA((samples + list).c_str(), (folder + list).c_str(), FALSE)) << samples << list;
}

// A screenshot of the frame at its default size and maximised, per page.
void ShootEveryPage(CMainFrame* frame, const char* stage) {
  for (const char* size : {"default", "maximised"}) {
    frame->SendMessage(WM_SYSCOMMAND, *size == 'd' ? SC_RESTORE : SC_MAXIMIZE, 0);
    PumpMessages();
    if (*size == 'd') {
      RECT r;
      ::GetWindowRect(frame->m_hWnd, &r);
      EXPECT_EQ(800, r.right - r.left);
      EXPECT_EQ(630, r.bottom - r.top);
    }
    for (int tab = 0; tab < CDlg_Main::PAGES; ++tab) {
      ClickTab(tab);
      const std::string name = std::string(stage) + "_page" + std::to_string(tab) + "_" + size + ".png";
      EXPECT_TRUE(SavePng(Out() + name, CaptureWindow(frame->m_hWnd))) << name;
    }
  }
}

// Answers the save dialog with this caption, once it is shown, with the path
// and OK (a timer: a dialog opened from a menu runs its own loop).
void WhenSaveDialog(const char* caption, const std::string& path) {
  WhenShown(caption, [path](HWND dialog) {
    for (int id : {cmb13, edt1})
      if (HWND field = ::GetDlgItem(dialog, id)) ::SetWindowTextA(field, path.c_str());
    ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
}

// Focus on the control, one key.
void KeyTo(HWND control, UINT vk, UINT modifiers = kNone) {
  ::SetFocus(control);
  PressKey(vk, modifiers);
  PumpMessages();
}

// The dialog (and the dialogs it holds) with every control whole inside it,
// its text whole and nothing over another; every number of its grids whole
// in its column and a cut header named whole in its tooltip.
void ExpectFits(HWND dialog) {
  EXPECT_TRUE(ControlsOutOfReach(dialog).empty()) << Lines(ControlsOutOfReach(dialog));
  EXPECT_TRUE(CutTexts(dialog).empty()) << Lines(CutTexts(dialog));
  EXPECT_TRUE(OverlappingControls(dialog).empty()) << Lines(OverlappingControls(dialog));
  for (CGrid* grid : GridsOf(dialog)) {
    EXPECT_TRUE(CutNumbers(*grid).empty()) << Lines(CutNumbers(*grid));
    EXPECT_TRUE(CutHeadersWithoutTooltip(*grid).empty()) << Lines(CutHeadersWithoutTooltip(*grid));
  }
  for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    char name[16] = "";
    ::GetClassNameA(c, name, sizeof(name));
    if (::IsWindowVisible(c) && strcmp(name, "#32770") == 0) ExpectFits(c);
  }
}

// The catalogue library's dialog for the selected place: a radiator moved to
// with the keys (Down pressed downs times) and confirmed with Enter; the
// dialog closed with Escape. The first one is opened from the frame at its
// default size and checked whole, with its results shown (a screenshot:
// road_catalogue.png).
void ConfirmInCatalogue(CPage_NavrhTeles1& design, CTeleso* radiator, int downs) {
  static bool checked = false;
  const bool check = !checked;
  checked = true;
  CWnd* frame = AfxGetMainWnd();
  if (check) {
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessages();
  }
  // The library's first start in the user account asks for its document
  // root (the install tree names no company of its own): the default.
  WhenShown("Programy ZELMORA", [](HWND box) { Click(::GetDlgItem(box, IDYES)); }, true);
  Click(design.GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd);
  ASSERT_TRUE(PumpUntil([] { return DimenzovaniOtevreno(); }, 20000)) << "\"&Katalog\" opens the dialog";
  EndWaits();
  const HWND dialog = g_hDlgDimenzovani;
  const HWND grid = ::GetDlgItem(dialog, IDC_CATALOGUE_GRID);
  ASSERT_NE(nullptr, grid);
  // The first opening shows no model: one chosen with the keys.
  const HWND model = ::GetDlgItem(dialog, IDC_CATALOGUE_MODEL);
  if (GetText(model) != kModel) KeyTo(model, VK_HOME);
  for (int i = 0; i < 8 && GetText(model) != kModel; ++i) KeyTo(model, VK_DOWN);
  ASSERT_EQ(kModel, GetText(model));
  KeyTo(grid, VK_HOME);
  if (check) {
    SCOPED_TRACE("the catalogue dialog over the frame at its default size");
    RECT f, d, screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::GetWindowRect(frame->m_hWnd, &f);
    EXPECT_EQ(800, f.right - f.left);
    EXPECT_EQ(630, f.bottom - f.top);
    ::GetWindowRect(dialog, &d);
    EXPECT_TRUE(d.left >= 0 && d.top >= 0 && d.right <= screen.right && d.bottom <= screen.bottom)
        << "the dialog (" << d.left << ", " << d.top << ", " << d.right << ", " << d.bottom << ") on the screen";
    EXPECT_TRUE(SavePng(Out() + "road_catalogue.png", CaptureWindow(dialog)));
    ExpectFits(dialog);
  }
  for (int i = 0; i < downs; ++i) KeyTo(grid, VK_DOWN);
  KeyTo(grid, VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return radiator->m_FixSpec == 1; }, 20000)) << "Enter fixes the body";
  EXPECT_FALSE(radiator->m_Priznaky & CTeleso::DOCASNE_TELESO);
  KeyTo(dialog, VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(dialog); }, 20000)) << "Escape ends the dialog";
  if (check) {
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpMessages();
  }
}

// Right click on the grid's header over its first column.
void RightClickHeader(CGrid& grid) {
  const CGridColumn* column = grid.ActiveView()->columns[0];
  const int x = column->x + column->width / 2, y = grid.m_rcHeader.top + grid.m_nHeaderHeightNoUnits / 2;
  ::PostMessageA(grid.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  ::PostMessageA(grid.m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  PumpMessages();
}

// Every row of the grid's shown sheet, its cells joined by tabs.
std::vector<std::string> GridRows(CGrid& grid) {
  std::vector<std::string> rows;
  const CGridView* view = grid.ActiveView();
  std::string header;
  for (int c = 0; c < view->columns.Count; ++c) header += std::to_string(view->columns[c]->id) + "\t";
  rows.push_back("columns\t" + header);
  for (int row = 0; row < grid.GetItemCount(); ++row) {
    std::string line = "row";
    for (int c = 0; c < view->columns.Count; ++c) line += "\t" + CellText(grid, row, view->columns[c]->id);
    rows.push_back(line);
  }
  return rows;
}

}  // namespace

// ---- The first start: the road up to the exit -------------------------------

TEST(Road, DISABLED_WalkSaveAndExit) {
  HostProcess();  // the connector block the catalogue library opens
  CMainFrame* frame = StartProgram(kProfile);
  ASSERT_NE(nullptr, frame);
  ProgramEnding ending;
  ScreenshotOnFailure shot(frame->m_hWnd, "road_walk");
  ModalWatchdog watchdog(150000);
  InstallSamplePriceLists();
  ASSERT_FALSE(HasFatalFailure());
  const std::string jobs = g_Config.JobsFolder;
  // The road is walked in a maximised frame; the pages and the catalogue
  // dialog are also seen at the frame's default size.
  frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  PumpMessages();

  MakeJobByHand(kJobName, {{"101", "1450", "2"}, {"102", "620", "1"}});
  ASSERT_FALSE(HasFatalFailure());
  CProvozniSkupina* group = Uloha.m_Data.m_Skupiny.Array[0];

  // ---- "Radiátory": the three sample price lists chosen in their combos;
  // the catalogue's answers are bodies of the loaded lists.
  ClickTab(TAB_ITEMS);
  CPage_Veluna& items = PageOf<CPage_Veluna>(TAB_ITEMS);
  for (int combo : {IDC_VELUNA_CENIK_TEL, IDC_VELUNA_CENIK_KON, IDC_VELUNA_CENIK_MRIZEK}) {
    KeyTo(items.GetDlgItem(combo)->m_hWnd, VK_DOWN);
    EXPECT_NE("", GetText(items.GetDlgItem(combo)->m_hWnd)) << combo;
  }
  EXPECT_STREQ("velunatelesa.p80", Uloha.m_CenikRadiatoru);
  EXPECT_STREQ("velunakonvektory.p80", Uloha.m_CenikKonvektoru);
  EXPECT_STREQ("velunamrizky.csv", Uloha.m_CenikMrizek);
  // ---- Each place's body confirmed in the catalogue library's dialog.
  ClickTab(TAB_DESIGN);
  CPage_NavrhTeles1& design = PageOf<CPage_NavrhTeles1>(TAB_DESIGN);
  CGrid& roomList = *design.m_pGrid_Mi;
  CGrid& places = *design.m_pGrid_Te;
  int place = 0;
  for (int m = 0; m < group->m_Mistnosti.Count; ++m) {
    CMistnost* room = group->m_Mistnosti.Array[m];
    for (int t = 0; t < room->m_Telesa.Count; ++t) {
      SCOPED_TRACE(std::string((const char*)room->m_Cislo) + " radiator " + std::to_string(t));
      int row = -1;
      ASSERT_TRUE(roomList.FindItem(room, &row));
      ClickCell(roomList, row, 0);
      CTeleso* radiator = room->m_Telesa.Array[t];
      ASSERT_TRUE(places.FindItem(radiator, &row));
      ClickCell(places, row, 100);
      ASSERT_EQ(radiator, design.m_pVybraneTeleso);
      // Each place a different body: several rows of the bill.
      ConfirmInCatalogue(design, radiator, ++place);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_NE(nullptr, radiator->m_KUTelesa);
    }
  }

  // ---- The bodies of the rooms taken over on "Radiátory" and priced.
  ClickTab(TAB_ITEMS);
  Click(items.GetDlgItem(IDC_VELUNA_Z_MISTNOSTI)->m_hWnd);
  PumpMessages();
  EXPECT_GT(Uloha.m_Radiatory.Count, 0) << "the rooms' radiators taken over";
  WriteLines("radiators.txt", GridRows(*items.m_pGrid_Tel));

  // ---- "Sumarizace" and its totals.
  ClickTab(TAB_SUMMARY);
  CPage_Veluna2& summary = PageOf<CPage_Veluna2>(TAB_SUMMARY);
  WriteLines("summary.txt", GridRows(*summary.m_pGrid_Kal));

  ShootEveryPage(frame, "road");
  frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  PumpMessages();
  WriteLines("pages_before.txt", EveryPage());
  WriteLines("job_before.txt", Describe(Uloha));

  // ---- Saved as a new job.
  const std::string path = jobs + kJobName + ".KVX";
  ::DeleteFileA(path.c_str());
  WhenSaveDialog("Uložit jako", path);
  MenuCommand(frame->m_hWnd, 's', 'a');
  EXPECT_TRUE(PumpUntil([&] { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000));
  EndWaits();
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str())) << path;
  EXPECT_EQ(0, _stricmp(path.c_str(), Uloha.m_Cesta)) << (const char*)Uloha.m_Cesta;

  // ---- The preview of the chosen sections, saved as PDF with its Ctrl+S.
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);  // landscape, when asked
    WhenShown("Sestava dokumentu", [](HWND dialog) {
      for (int id : {IDC_DOK_TELESA, IDC_DOK_ZAKAZKA_CELKEM, IDC_DOK_SEZNAM_MISTNOSTI, IDC_DOK_SEZNAM_TELES}) {
        HWND box = ::GetDlgItem(dialog, id);
        if (!IsChecked(box)) Click(box);
        EXPECT_TRUE(IsChecked(box)) << "section " << id;
      }
      Click(::GetDlgItem(dialog, IDOK));
    });
    MenuCommand(frame->m_hWnd, 's', 'h');
    ASSERT_TRUE(PumpUntil([&] { return frame->m_pPreview != nullptr; }, 30000)) << "the preview opens";
    EndWaits();
  }
  SavePng(Out() + "road_preview.png", CaptureWindow(frame->m_hWnd));
  const std::string pdf = Out() + "road.pdf";
  ::DeleteFileA(pdf.c_str());
  WhenSaveDialog("Uložit jako", pdf);
  KeyTo(frame->m_pPreview->m_hWnd, 'S', kCtrl);
  EXPECT_TRUE(PumpUntil([&] { return ::GetFileAttributesA(pdf.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000)) << pdf;
  EndWaits();

  MenuCommand(frame->m_hWnd, 's', 'z');
  EXPECT_EQ(nullptr, frame->m_pPreview) << "File, Close with the preview active closes the preview";
  ASSERT_NE(nullptr, JobWindow());

  // ---- The radiators' grid to a workbook from its header menu.
  const std::string book = Out() + "road.xls";
  ::DeleteFileA(book.c_str());
  ClickTab(TAB_ITEMS);
  WhenSaveDialog("Uložit do XLS souboru", book);
  ChooseInNextMenu(frame->m_hWnd, 'e');
  RightClickHeader(*items.m_pGrid_Tel);
  EXPECT_TRUE(PumpUntil([&] { return ::GetFileAttributesA(book.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000)) << book;
  EndWaits();

  // ---- Exit: the saved job asks nothing.
  MessageBoxRecorder boxes;
  MenuCommand(frame->m_hWnd, 's', 'k');
  EXPECT_TRUE(boxes.Boxes().empty()) << "the exit asks nothing: " << boxes.Boxes()[0].text;
  EXPECT_EQ(nullptr, AfxGetMainWnd()) << "the frame is gone";
}

// ---- The second start: reopened from the recent files -------------------------

TEST(Road, DISABLED_StartAndReopen) {
  HostProcess();
  CMainFrame* frame = StartProgram(nullptr);
  ASSERT_NE(nullptr, frame);
  ProgramEnding ending;
  ScreenshotOnFailure shot(frame->m_hWnd, "road_reopen");
  ModalWatchdog watchdog(90000);
  frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  PumpMessages();
  {
    MessageBoxRecorder boxes;
    MenuCommand(frame->m_hWnd, 's', '1');
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
  }
  ASSERT_NE(nullptr, JobWindow()) << "File, 1 reopens the job";
  EXPECT_STREQ(kJobName, Uloha.m_Popis);
  WriteLines("pages_after.txt", EveryPage());
  WriteLines("job_after.txt", Describe(Uloha));
}

// ---- The test: both starts, then the comparison ---------------------------------

TEST(Road, EveryPageShowsTheSameAfterExitStartAndReopen) {
  // Nothing of an earlier run may stand in for this one's output.
  for (const char* name : {"pages_before.txt", "pages_after.txt", "job_before.txt", "job_after.txt", "radiators.txt",
                           "summary.txt", "road.pdf", "road.xls"})
    ::DeleteFileA((Out() + name).c_str());
  ASSERT_EQ(0u, RunSelf("Road.DISABLED_WalkSaveAndExit", nullptr, nullptr, 180000));
  ASSERT_EQ(0u, RunSelf("Road.DISABLED_StartAndReopen", nullptr, nullptr, 100000));
  const std::string before = ReadText("pages_before.txt");
  ASSERT_NE("", before);
  EXPECT_EQ(before, ReadText("pages_after.txt")) << "every page shows what it showed before the save";
  EXPECT_EQ(ReadText("job_before.txt"), ReadText("job_after.txt"));
}
