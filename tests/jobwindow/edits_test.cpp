// A value typed into a cell and not yet left is what every command of the
// frame acts on: saved by Ctrl+S and the toolbar, asked about when the job
// is closed by any road, and a refused one stops the command with its box.
// Ctrl+Ins and Ctrl+Del are each grid's row command and nothing else.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "Grid.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "PageNavrhTeles.h"
#include "PageProvSkup.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "PolozkaVELUNA.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "SouborUlohy.h"
#include "TelesaMistnosti.h"
#include "Teleso.h"
#include "Mistnost.h"
#include "jobcase.h"
#include "jobfixture.h"
#include "jobsupport.h"
#include "programsupport.h"
#include "resource.h"
#include "roadsupport.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

const int kItemCount = 12;     // the count column of both item grids
const int kRoomTi = 123;       // ti of the room grid
const int kRadiatorQTp = 106;  // of the radiator grid on "Návrh těles"

const char* const kSaveQuestionStart = "Mají se změny provedené v souboru ";

// Items in every list (the accessory Hlavice 3 x 99,5 among them), a ticked
// group with rooms 101 and 102 of one radiator each.
void WriteJob(const std::string& path) {
  CUlohaVELUNA job;
  job.m_Popis = "Úpravy";
  jobfixture::AppendItem(job.m_Radiatory, "TAMIR", 1001, 2, 3500);
  jobfixture::AppendItem(job.m_Konvektory, "QUIRENT", 2001, 1, 6100);
  CMrizka* grille = new CMrizka;
  grille->m_Cislo = CPage_Veluna2::CISLO_MRIZKY + 1;
  grille->m_Sirka = 26;
  grille->m_Delka = 100;
  grille->m_Pocet = 1;
  grille->m_Cena = 1500;
  job.m_MrizkySamostatne.Array.Add(grille);
  jobfixture::AppendAccessory(job, 4001, "Ventil", 2, 455);
  jobfixture::AppendAccessory(job, 4002, "Hlavice", 3, 99.5);
  CProvozniSkupina* group = jobfixture::AppendHeatedGroup(job.m_Data, 1, 0, "Byt", 20, CProvozniSkupina::VYBRANA);
  for (const char* number : {"101", "102"}) PridejNoveTeleso(*jobfixture::AppendHeatedRoom(group, number, "Pokoj"));
  ASSERT_EQ(1, ZapisUlohu(path.c_str(), &job)) << path;
}

CPrislusenstvi* Hlavice(CUlohaVELUNA& job) {
  for (int i = 0; i < job.m_Prislusenstvi.Count; ++i)
    if (job.m_Prislusenstvi.Array[i]->m_Nazev == "Hlavice") return job.m_Prislusenstvi.Array[i];
  return nullptr;
}

const CProvize* RatesOf(CUlohaVELUNA& job, const char* line) {
  for (int i = 0; i < job.m_Provize.Count; ++i)
    if (job.m_Provize.Array[i]->m_Nazev == line) return job.m_Provize.Array[i];
  return nullptr;
}

CProvozniSkupina& Group() { return *Uloha.m_Data.m_Skupiny.Array[0]; }

int RowOf(CGrid& grid, const void* data) {
  int row = -1;
  EXPECT_TRUE(grid.FindItem(data, &row)) << "no row shows the object";
  return row;
}

int RowWithText(CGrid& grid, int column, const char* text) {
  for (int row = 0; row < grid.GetItemCount(); ++row)
    if (e2e::CellText(grid, row, column) == text) return row;
  ADD_FAILURE() << "no row shows " << text;
  return -1;
}

// "Místnosti" with the group's rooms listed.
CPage_Mistnosti& RoomsPage() {
  e2e::ClickTab(e2e::TAB_ROOMS);
  CPage_Mistnosti& page = e2e::PageOf<CPage_Mistnosti>(e2e::TAB_ROOMS);
  ClickAt(page.m_pGrid_PS->m_hWnd, 20, page.m_pGrid_PS->m_rcItems.top + 3);
  return page;
}

CGrid& Accessories() {
  e2e::ClickTab(e2e::TAB_SUMMARY);
  return *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Pri;
}

// The cell's whole text typed over, the cell not left.
void TypeAndStay(CGrid& grid, int row, int column, const char* text) {
  e2e::GoToCell(grid, row, column);
  PressKey(VK_HOME);
  PressKey(VK_END, kShift);
  TypeText(grid.m_hWnd, text);
  ASSERT_TRUE(grid.m_bEditing);
  ASSERT_EQ(std::string(text), grid.m_szEdit);
}

struct TypedCell {
  const char* what;
  std::function<CGrid&()> grid;  // on its page, shown
  std::function<int(CGrid&)> row;
  int column;
  const char* good;
  const char* refused;  // beyond the cell's limit
  std::function<std::string(CUlohaVELUNA&)> kept;
  const char* expected;
};

std::string Text(double value) { return e2e::Number(value); }

const TypedCell kCells[] = {
    {"Sumarizace: an accessory's count", [] () -> CGrid& { return Accessories(); },
     [](CGrid& g) { return RowOf(g, Hlavice(Uloha)); }, PRI_POCET, "4", "2000000",
     [](CUlohaVELUNA& job) { return Text(Hlavice(job)->m_Pocet); }, "4"},
    {"Sumarizace: a separate grille's count",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_SUMMARY);
       return *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Mri;
     },
     [](CGrid& g) { return RowOf(g, Uloha.m_MrizkySamostatne.Array[0]); }, MRI_POCET, "5", "2000000",
     [](CUlohaVELUNA& job) { return Text(job.m_MrizkySamostatne.Array[0]->m_Pocet); }, "5"},
    {"Výsledná kalkulace: a line's discount rate",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_SUMMARY);
       return *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Kal;
     },
     [](CGrid& g) { return RowWithText(g, KAL_SKUPINA, "QUIRENT"); }, KAL_RABAT, "5", "150",
     [](CUlohaVELUNA& job) { return RatesOf(job, "QUIRENT") ? Text(RatesOf(job, "QUIRENT")->m_Rabat) : "no line"; },
     "5"},
    {"Radiátory: a radiator item's count",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_ITEMS);
       return *e2e::PageOf<CPage_Veluna>(e2e::TAB_ITEMS).m_pGrid_Tel;
     },
     [](CGrid& g) { return RowOf(g, Uloha.m_Radiatory.Array[0]); }, kItemCount, "7", "2000000",
     [](CUlohaVELUNA& job) { return Text(job.m_Radiatory.Array[0]->m_Pocet); }, "7"},
    {"Provozní skupiny: a group's ti",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_GROUPS);
       return *e2e::PageOf<CPage_ProvSkup>(e2e::TAB_GROUPS).m_pGrid;
     },
     [](CGrid& g) { return RowOf(g, &Group()); }, PS_TI, "18", "99",
     [](CUlohaVELUNA& job) { return Text(job.m_Data.m_Skupiny.Array[0]->m_ti); }, "18"},
    {"Místnosti: a room's ti", [] () -> CGrid& { return *RoomsPage().m_pGrid_Mi; },
     [](CGrid& g) { return RowOf(g, Group().NajdiMistnost("101")); }, kRoomTi, "21", "99",
     [](CUlohaVELUNA& job) { return Text(job.m_Data.m_Skupiny.Array[0]->NajdiMistnost("101")->m_ti); }, "21"},
    {"Návrh těles: a radiator's QTp",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_DESIGN);
       return *e2e::PageOf<CPage_NavrhTeles1>(e2e::TAB_DESIGN).m_pGrid_Te;
     },
     [](CGrid& g) { return RowOf(g, Group().NajdiMistnost("101")->m_Telesa.Array[0]); }, kRadiatorQTp, "700",
     "2000000",
     [](CUlohaVELUNA& job) {
       return Text(job.m_Data.m_Skupiny.Array[0]->NajdiMistnost("101")->m_Telesa.Array[0]->m_QTp);
     },
     "700"},
};

void SaveBy(CMainFrame* frame, bool toolbar) {
  if (toolbar) {
    ASSERT_TRUE(programtest::PostToolbarClick(frame->m_wndToolBar.m_hWnd, ID_FILE_SAVE));
  } else {
    PressKey('S', kCtrl);
  }
  PumpMessages();
}

}  // namespace

// On every page with grids: a refused value stops Ctrl+S and the toolbar's
// save with its box, keeps its text and leaves the file as it was; the value
// typed over it and not left is what the saved file holds, and the job is
// then saved (closing asks nothing).
TEST_F(Job, SaveStoresTheValueStillOpenInItsCellOnEveryPage) {
  const std::string path = Folder("Otevrena") + "Úpravy.KVX";
  bool toolbar = false;
  for (const TypedCell& c : kCells) {
    SCOPED_TRACE(c.what);
    toolbar = !toolbar;
    WriteJob(path);
    const std::vector<unsigned char> before = ReadFileBytes(path);
    ASSERT_TRUE(frame->OpenFile(path.c_str()));
    ScreenshotOnFailure shot(frame->m_hWnd, "open_cell_save");
    frame->SetForegroundWindow();
    CGrid& grid = c.grid();
    const int row = c.row(grid);
    {
      MessageBoxRecorder boxes;
      TypeAndStay(grid, row, c.column, c.refused);
      SaveBy(frame, toolbar);
      ASSERT_EQ(1u, boxes.Boxes().size()) << "the cell's box";
      EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
      EXPECT_EQ(before, ReadFileBytes(path)) << "no save";
      EXPECT_TRUE(grid.m_bEditing);
      EXPECT_EQ(std::string(c.refused), grid.m_szEdit) << "the text as typed";
    }
    TypeAndStay(grid, row, c.column, c.good);
    {
      MessageBoxRecorder boxes;
      SaveBy(frame, toolbar);
      EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    }
    CUlohaVELUNA saved;
    ASSERT_TRUE(ReadJob(path, saved));
    EXPECT_EQ(c.expected, c.kept(saved)) << "the saved file";
    EXPECT_EQ(0, Uloha.m_Zmeneno);
    EXPECT_EQ(0, Uloha.m_Data.m_Zmeneno);
    if (grid.m_pOwner == &e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY) && c.column == PRI_POCET) {
      // 4 x 99,5
      EXPECT_EQ("398", e2e::CellText(grid, row, PRI_CELKEM)) << "the line's total";
    }
    CloseWithoutSaving();
  }
}

// The count typed and not left: every road that closes the job, replaces it
// or ends the program asks the save question (answered Storno here, so the
// job stays with the value stored); the open dialog's road stores it before
// its dialog. Yes at last saves it.
TEST_F(Job, EveryRoadOutAsksAboutTheValueStillOpenInItsCell) {
  const std::string path = Folder("Otevrena") + "Zavřít.KVX";
  WriteJob(path);
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  const struct {
    const char* way;
    std::function<void()> run;
  } ways[] = {
      {"Soubor > Zavřít", [] { frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE); }},
      {"Konec", [] { frame->SendMessage(WM_COMMAND, ID_APP_EXIT); }},
      {"the frame's close box", [] { frame->SendMessage(WM_CLOSE); }},
      {"the job window's close box", [] { JobWindow()->m_pHolder->SendMessage(WM_SYSCOMMAND, SC_CLOSE); }},
      {"Ctrl+F4", [] { PressKey(VK_F4, kCtrl); }},
      {"Nová", [] { PressKey('N', kCtrl); }},
      {"the recent list", [] { frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    ASSERT_NE(nullptr, JobWindow());
    ScreenshotOnFailure shot(frame->m_hWnd, "open_cell_close");
    frame->SetForegroundWindow();
    CGrid& grid = Accessories();
    const int row = RowOf(grid, Hlavice(Uloha));
    TypeAndStay(grid, row, PRI_POCET, w.way[0] == 'K' ? "5" : "4");
    MessageBoxRecorder boxes;
    boxes.Answer(IDCANCEL);
    w.run();
    PumpUntil([&] { return !boxes.Boxes().empty(); }, 5000);
    PumpMessages();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(kSaveQuestionStart + path + " uložit?", boxes.Boxes()[0].text);
    ASSERT_NE(nullptr, JobWindow()) << "Storno";
    EXPECT_EQ(w.way[0] == 'K' ? 5 : 4, Hlavice(Uloha)->m_Pocet);
  }
  {
    SCOPED_TRACE("Otevřít");
    CGrid& grid = Accessories();
    TypeAndStay(grid, RowOf(grid, Hlavice(Uloha)), PRI_POCET, "4");
    ModalWatchdog watchdog(30000);
    frame->PostMessage(WM_COMMAND, ID_FILE_OPEN);
    AnswerFileDialog("");
    PumpMessages();
    EXPECT_EQ(4, Hlavice(Uloha)->m_Pocet) << "stored before the dialog took the focus";
  }
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  PumpMessages();
  ASSERT_EQ(nullptr, JobWindow());
  CUlohaVELUNA saved;
  ASSERT_TRUE(ReadJob(path, saved));
  EXPECT_EQ(4, Hlavice(saved)->m_Pocet);
}

namespace {

struct RowKeys {
  const char* what;
  std::function<CGrid&()> grid;
  std::function<int()> rows;  // in the job
  bool rowCommands;           // Ctrl+Ins adds a row and Ctrl+Del deletes one
};

int RoomCount() { return Group().m_Mistnosti.Count; }

const RowKeys kGrids[] = {
    {"Radiátory: radiators",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_ITEMS);
       return *e2e::PageOf<CPage_Veluna>(e2e::TAB_ITEMS).m_pGrid_Tel;
     },
     [] { return Uloha.m_Radiatory.Count; }, true},
    {"Radiátory: convectors",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_ITEMS);
       return *e2e::PageOf<CPage_Veluna>(e2e::TAB_ITEMS).m_pGrid_Kon;
     },
     [] { return Uloha.m_Konvektory.Count; }, true},
    {"Sumarizace: separate grilles",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_SUMMARY);
       return *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Mri;
     },
     [] { return Uloha.m_MrizkySamostatne.Count; }, true},
    {"Sumarizace: accessories", [] () -> CGrid& { return Accessories(); },
     [] { return Uloha.m_Prislusenstvi.Count; }, true},
    {"Sumarizace: the calculation",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_SUMMARY);
       return *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Kal;
     },
     [] { return Kalkulace.Count; }, false},
    {"Provozní skupiny",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_GROUPS);
       return *e2e::PageOf<CPage_ProvSkup>(e2e::TAB_GROUPS).m_pGrid;
     },
     [] { return Uloha.m_Data.m_Skupiny.Count; }, true},
    {"Místnosti: groups", [] () -> CGrid& { return *RoomsPage().m_pGrid_PS; }, [] { return RoomCount(); }, false},
    {"Místnosti: rooms", [] () -> CGrid& { return *RoomsPage().m_pGrid_Mi; }, [] { return RoomCount(); }, true},
    {"Návrh těles: rooms",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_DESIGN);
       return *e2e::PageOf<CPage_NavrhTeles1>(e2e::TAB_DESIGN).m_pGrid_Mi;
     },
     [] { return RoomCount(); }, false},
    {"Návrh těles: radiators",
     [] () -> CGrid& {
       e2e::ClickTab(e2e::TAB_DESIGN);
       return *e2e::PageOf<CPage_NavrhTeles1>(e2e::TAB_DESIGN).m_pGrid_Te;
     },
     [] { return Group().NajdiMistnost("101")->m_Telesa.Count; }, false},
};

}  // namespace

// Ctrl+Ins in every grid of every page adds a row where the grid has rows to
// add and asks nothing (in the separate grilles the new row's value list,
// opened by the page, came as a key and was read as Ctrl+F4, which closed the
// job); Ctrl+Del deletes the row with its own question only.
TEST_F(Job, CtrlInsAndCtrlDelAreTheRowCommandsOfEveryGrid) {
  const std::string path = Folder("Otevrena") + "Klávesy.KVX";
  for (const RowKeys& g : kGrids) {
    SCOPED_TRACE(g.what);
    WriteJob(path);
    ASSERT_TRUE(frame->OpenFile(path.c_str()));
    ScreenshotOnFailure shot(frame->m_hWnd, "row_keys");
    frame->SetForegroundWindow();
    CGrid& grid = g.grid();
    ASSERT_GT(grid.GetItemCount(), 0);
    e2e::ClickCell(grid, 0, grid.ActiveView()->columns[0]->id);
    PumpMessages();
    const int before = g.rows();
    {
      MessageBoxRecorder boxes;
      boxes.Answer(IDCANCEL);
      if (std::string(g.what) == "Místnosti: rooms") {
        e2e::WhenShown("Místnost", [](HWND dialog) {
          e2e::TypeIntoField(dialog, IDC_MISTNOST_CISLO, "103");
          Click(::GetDlgItem(dialog, IDC_MISTNOST_OK));
        });
      }
      PressKey(VK_INSERT, kCtrl);
      PumpMessages();
      e2e::EndWaits();
      for (const auto& box : boxes.Boxes()) ADD_FAILURE() << "asked " << box.text;
      ASSERT_NE(nullptr, JobWindow()) << "the job stays open";
      EXPECT_EQ(before + (g.rowCommands ? 1 : 0), g.rows());
    }
    {
      MessageBoxRecorder boxes;
      boxes.Answer(IDYES);
      grid.SetFocus();
      PumpMessages();
      PressKey(VK_DELETE, kCtrl);
      PumpMessages();
      ASSERT_NE(nullptr, JobWindow()) << "the job stays open";
      EXPECT_EQ(before + (g.rowCommands ? 1 : 0) - (g.rowCommands ? 1 : 0), g.rows());
      EXPECT_EQ(g.rowCommands ? 1u : 0u, boxes.Boxes().size()) << "the delete's own question";
      for (const auto& box : boxes.Boxes()) EXPECT_EQ(std::string::npos, box.text.find(kSaveQuestionStart));
    }
    CloseWithoutSaving();
  }
}

// Ctrl+Ins and Ctrl+Del act on rows: the count typed and not left reaches
// its own row first, and a refused one stops the key with its box.
TEST_F(Job, RowKeysStoreTheValueStillOpenInItsCellFirst) {
  const std::string path = Folder("Otevrena") + "Řádky.KVX";
  WriteJob(path);
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  ScreenshotOnFailure shot(frame->m_hWnd, "row_keys_open_cell");
  frame->SetForegroundWindow();
  CGrid& grid = Accessories();
  TypeAndStay(grid, RowOf(grid, Hlavice(Uloha)), PRI_POCET, "2000000");
  {
    MessageBoxRecorder boxes;
    PressKey(VK_INSERT, kCtrl);
    PumpMessages();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
    EXPECT_EQ(2, Uloha.m_Prislusenstvi.Count) << "no new row";
    EXPECT_EQ("2000000", std::string(grid.m_szEdit));
  }
  TypeAndStay(grid, RowOf(grid, Hlavice(Uloha)), PRI_POCET, "4");
  PressKey(VK_INSERT, kCtrl);
  PumpMessages();
  EXPECT_EQ(3, Uloha.m_Prislusenstvi.Count);
  EXPECT_EQ(4, Hlavice(Uloha)->m_Pocet) << "the typed count on its own row";
  CloseWithoutSaving();
}
