// The main road end to end, with the program started in this process and
// driven only by keys, clicks and the file dialogs on real windows: a new
// job, a group, two rooms with their radiators and a heating link, one
// radiator designed and dimensioned through "&Katalog" (the stand-in
// catalogue library of the test installation answers), saved, closed and
// reopened from the recent-file list. Every page must show what it showed
// before the save, the job file must read back into the same job, and the
// reopened job must close without a question.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "DlgMistnost.h"
#include "DlgVazby.h"
#include "Grid.h"
#include "GridColumn.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "PageProvSkup.h"
#include "PageVelunaRes.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "ProvSkupResource.h"
#include "SelectFiResource.h"
#include "SouborUlohy.h"
#include "StrankyResource.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "DlgVazbyRes.h"
#include "jobsupport.h"
#include "roadsupport.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;
using namespace e2e;

namespace {

const char* const kJobName = "Dům U Lípy";

// ---- What the pages show --------------------------------------------------

// What a page shows from the bill of radiator bodies. The job file keeps
// each radiator's catalogue key, not the body: a reopened job gets its bodies
// back when the manufacturer-items page loads the price lists through the
// catalogue library and links the bill, which the stand-in library cannot do.
// These cells are left out of the comparison; the keys are compared in the job.
struct CatalogueCells {
  int tab;
  int control;
  std::vector<int> columns;  // grid columns; none for a label
};
const CatalogueCells kCatalogueCells[] = {
    // Taking radiators over needs the bill, which a reopened job gets from the price lists.
    {TAB_ITEMS, IDC_VELUNA_Z_MISTNOSTI, {}},
    {TAB_GROUPS, IDC_PS_OBJEM, {}},
    {TAB_GROUPS, IDC_PS_HMOTNOST, {}},
    {TAB_GROUPS, IDC_PS_PLOCHA, {}},
    {TAB_GROUPS, IDC_PS_CENA, {}},
    {TAB_GROUPS, IDC_PS_MENA, {}},
    {TAB_ROOMS, IDC_MISTNOSTI_GRID_MI, {124, 127, 128, 132}},
    {TAB_DESIGN, IDC_NAVRH_GRID_MI, {7, 8}},
    {TAB_DESIGN, IDC_NAVRH_GRID_TE,
     {105, 107, 108, 116, 117, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 133}},
};

const CatalogueCells* CatalogueCellsOf(int tab, int control) {
  for (const CatalogueCells& c : kCatalogueCells)
    if (c.tab == tab && c.control == control) return &c;
  return nullptr;
}

// The comparison's leaving-out of the cells above.
bool CatalogueCell(int tab, int control, int column) {
  const CatalogueCells* cells = CatalogueCellsOf(tab, control);
  return cells && (column < 0 || std::count(cells->columns.begin(), cells->columns.end(), column));
}

// ---- The stand-in catalogue library ------------------------------------------

std::string InstallRoot() {
  char path[MAX_PATH];
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  for (int level = 0; level < 2; ++level) *strrchr(path, '\\') = 0;
  return path;
}
std::string BesideLibrary(const char* name) { return InstallRoot() + "\\spolecne\\" + name; }

size_t RequestCount() { return ReadFileBytes(BesideLibrary("requests.bin")).size() / DIMENZOVANI_VELIKOST; }

}  // namespace

TEST(EndToEnd, AJobMadeByHandSurvivesSaveCloseAndReopen) {
  ::DeleteFileA(BesideLibrary("requests.bin").c_str());
  ::DeleteFileA(BesideLibrary("calls.txt").c_str());
  ASSERT_TRUE(::CopyFileA(FixturePath("dimx_answers.bin").c_str(), BesideLibrary("answers.bin").c_str(), FALSE));

  CMainFrame* frame = StartProgram("velunaendtoend");
  ASSERT_NE(nullptr, frame);
  ProgramEnding ending;
  const std::string jobs = g_Config.JobsFolder;
  ASSERT_FALSE(jobs.empty());
  ScreenshotOnFailure shot(frame->m_hWnd, "endtoend");
  ModalWatchdog watchdog(120000);
  // The job window is larger than the first frame: "&Katalog" shows only in a maximised one.
  frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  PumpMessages();

  MakeJobByHand(kJobName, {{"101", "1450", "1"}, {"102", "620", "1"}});
  ASSERT_FALSE(HasFatalFailure());
  CProvozniSkupina* group = Uloha.m_Data.m_Skupiny.Array[0];
  CMistnost* r101 = group->m_Mistnosti.Array[0];

  // ---- The design page: mode "nahradit QTr", LTz and a factor typed, and
  // the radiator of 101 dimensioned through "&Katalog".
  ClickTab(TAB_DESIGN);
  CPage_NavrhTeles1& design = PageOf<CPage_NavrhTeles1>(TAB_DESIGN);
  Click(design.GetDlgItem(IDC_NAVRH_QTP_NAHRADIT)->m_hWnd);
  EXPECT_EQ(1u, g_Config.FillQTp);
  CGrid& roomList = *design.m_pGrid_Mi;
  CGrid& radiators = *design.m_pGrid_Te;
  ASSERT_EQ(2, roomList.GetItemCount()) << "the ticked group's rooms";
  int row101 = -1;
  ASSERT_TRUE(roomList.FindItem(r101, &row101));
  ClickCell(roomList, row101, 0);
  CTeleso* radiator = r101->m_Telesa.Array[0];
  int row = -1;
  ASSERT_TRUE(radiators.FindItem(radiator, &row)) << "the room's radiator is listed";
  TypeIntoCell(radiators, row, 119, "1200");  // millimetres
  TypeIntoCell(radiators, row, 114, "0,95");
  EXPECT_NEAR(1.2, radiator->m_LTz, 1e-9);
  EXPECT_EQ(0.95, radiator->m_fi0);
  ClickCell(radiators, row, 100);
  ASSERT_EQ(radiator, design.m_pVybraneTeleso);

  Click(design.GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd);
  ASSERT_TRUE(DimenzovaniOtevreno()) << "\"&Katalog\" opens the dimensioning dialog";
  const HWND catalogue = g_hDlgDimenzovani;
  EXPECT_EQ(1u, RequestCount());
  ::SetFocus(catalogue);
  PressKey(VK_DOWN);  // browsed: flag 1
  EXPECT_TRUE(radiator->m_Priznaky & CTeleso::DOCASNE_TELESO) << "shown tentatively";
  EXPECT_EQ(0, radiator->m_FixSpec);
  EXPECT_EQ("VK 22-600/1000", CellText(radiators, row, 108));
  ::SetFocus(catalogue);
  PressKey(VK_RETURN);  // confirmed: flag 2, posted
  PumpMessages();
  EXPECT_EQ(1, radiator->m_FixSpec);
  EXPECT_FALSE(radiator->m_Priznaky & CTeleso::DOCASNE_TELESO);
  EXPECT_TRUE(radiator->m_Priznaky & CTeleso::FIX_QTP) << "QTp replaced by QTr";
  EXPECT_EQ((double)radiator->Dej_QTr(), radiator->m_QTp);
  EXPECT_GT(radiator->m_QTp, 0.0);
  ::SetFocus(catalogue);
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(::IsWindow(catalogue));
  EXPECT_FALSE(DimenzovaniOtevreno());
  EXPECT_EQ(1, radiator->m_FixSpec) << "the confirmed body outlives the dialog";
  EXPECT_EQ("VK 22-600/1000", CellText(radiators, row, 108));

  // ---- Ctrl+S into the jobs folder through the save dialog.
  const std::vector<std::string> shownBefore = EveryPage(CatalogueCell);
  const std::vector<std::string> jobBefore = Describe(Uloha);
  ClickTab(TAB_DESIGN);
  ::SetFocus(radiators.m_hWnd);
  {
    KeyboardState ctrl(kCtrl);
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, 'S', 1);
    ::PostMessageA(::GetFocus(), WM_KEYUP, 'S', 0xC0000001);
    AnswerFileDialog(kJobName);
    PumpMessages();
  }
  PumpMessages();
  const std::string path = jobs + kJobName + ".KVX";
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str())) << path;
  EXPECT_EQ(0, _stricmp(path.c_str(), Uloha.m_Cesta)) << (const char*)Uloha.m_Cesta;
  CUlohaVELUNA read;
  ASSERT_TRUE(ReadJob(path, read));
  EXPECT_EQ(Lines(jobBefore), Lines(Describe(read))) << "the job reader gives the job that was saved";

  // ---- Closed (nothing to ask) and reopened from the recent-file list.
  {
    MessageBoxRecorder boxes;
    MenuCommand(frame->m_hWnd, 's', 'z');
    EXPECT_EQ(nullptr, JobWindow()) << "File, Close";
    EXPECT_TRUE(boxes.Boxes().empty()) << "a saved job closes without a question: " << boxes.Boxes()[0].text;
  }
  MenuCommand(frame->m_hWnd, 's', '1');
  ASSERT_NE(nullptr, JobWindow()) << "File, 1 reopens the job";
  EXPECT_EQ(0, _stricmp(path.c_str(), Uloha.m_Cesta)) << (const char*)Uloha.m_Cesta;
  EXPECT_EQ(Lines(jobBefore), Lines(Describe(Uloha)));
  EXPECT_EQ(Lines(shownBefore), Lines(EveryPage(CatalogueCell))) << "every page shows what it showed before the save";

  MessageBoxRecorder boxes;
  MenuCommand(frame->m_hWnd, 's', 'z');
  EXPECT_EQ(nullptr, JobWindow());
  EXPECT_TRUE(boxes.Boxes().empty()) << "the reopened job closes without a question: " << boxes.Boxes()[0].text;
}
