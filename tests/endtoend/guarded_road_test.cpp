// The road of deletions and imports on the guarded variant (linked with
// zelmoracommon/guardedheap): a job object freed is never handed out again
// and its pages fault at the next touch, so a page, grid, list or dialog that
// kept a pointer to it fails here at the instruction. Each road runs in a
// fresh copy of this program (RunSelf) on the sample job of the install
// tree's common folder, beside which the copy stands (guardedtree/); after
// each step every page is shown and read. Any exception of the error class
// ends the copy, named with where it happened and the program's call stack.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "CallStack.h"
#include "DataKALV.h"
#include "DialogyResource.h"
#include "Dlg_Main.h"
#include "GuardedHeap.h"
#include "Grid.h"
#include "MainFrm.h"
#include "Mistnost.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "PageProvSkup.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "PageVelunaRes.h"
#include "PrintDialogsRes.h"
#include "Program.h"
#include "ProvSkupResource.h"
#include "ProvozniSkupina.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "V9Data.h"
#include "hostprocess.h"
#include "jobsupport.h"
#include "resource.h"
#include "roadsupport.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

using namespace e2e;
using namespace jobtest;
using namespace testsupport;

namespace {

const char* const kProfile = "velunaguarded";
// The catalogue dialog's grid and model list, and the model confirmed there.
enum { IDC_CATALOGUE_GRID = 25488, IDC_CATALOGUE_MODEL = 25479 };
const char* const kModel = "TAMIR Kompakt";
const char* const kV9Files[] = {"v9_uloha.V9", "v9_maly.V9", "v9_data_v0.V9", "v9_data_v1.V9"};

// ---- Faults -------------------------------------------------------------------

// Where the fault happened: the module and offset (for addr2line), what was
// touched, and the program's own call stack of the thread.
void DescribeFault(const EXCEPTION_RECORD& r) {
  HMODULE module = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<const char*>(r.ExceptionAddress), &module);
  char name[MAX_PATH] = "?";
  if (module) ::GetModuleFileNameA(module, name, sizeof(name));
  fprintf(stderr, "GUARDED ROAD: exception 0x%08lX at %s+0x%llx", r.ExceptionCode, name,
          (unsigned long long)((const char*)r.ExceptionAddress - (const char*)module));
  if (r.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r.NumberParameters >= 2)
    fprintf(stderr, ", %s of 0x%llx", r.ExceptionInformation[0] == 1 ? "write" : "read",
            (unsigned long long)r.ExceptionInformation[1]);
  fprintf(stderr, "\n");
  if (CCallStack* stack = GetCurrentCallStack()) {
    stack->StartEnumeration();
    while (const char* frame = stack->NextEntry()) fprintf(stderr, "  in %s\n", frame);
  }
  fflush(stderr);
}

LONG CALLBACK EndAtFault(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& r = *info->ExceptionRecord;
  if ((r.ExceptionCode & 0xF0000000u) != 0xC0000000u) return EXCEPTION_CONTINUE_SEARCH;
  DescribeFault(r);
  KillSelf(r.ExceptionCode);
}

// For the scope of a road: any error-class exception ends the copy with its code.
class FaultWatch {
public:
  FaultWatch() : handler_(::AddVectoredExceptionHandler(1, EndAtFault)) {}
  ~FaultWatch() { ::RemoveVectoredExceptionHandler(handler_); }

private:
  void* handler_;
};

// ---- Driving --------------------------------------------------------------------

std::string SampleJob() { return tobrasktest::InstallRoot() + "Spolecne\\Ukazky\\Ukazka.KVX"; }

void OpenSample(CMainFrame* frame) {
  CloseWithoutSaving();
  ASSERT_TRUE(frame->OpenFile(SampleJob().c_str())) << SampleJob();
  PumpMessages();
  ASSERT_NE(nullptr, JobWindow());
}

// The last step a road finished, for the report of a hang.
std::string g_lastStep = "the start";

// Every tab shown and every control and cell of its page read.
void VisitEveryPage(const char* after) {
  g_lastStep = after;
  SCOPED_TRACE(std::string("every page after ") + after);
  const std::vector<std::string> pages = EveryPage();
  EXPECT_FALSE(pages.empty());
}

CProvozniSkupina* Group(int number) {
  TIdPtrArray<CProvozniSkupina>& groups = Uloha.m_Data.m_Skupiny;
  for (int g = 0; g < groups.Count; ++g)
    if (groups.Array[g]->m_Cislo == number) return groups.Array[g];
  return nullptr;
}

CMistnost* Room(const char* number) {
  CMistnost* found = nullptr;
  TIdPtrArray<CProvozniSkupina>& groups = Uloha.m_Data.m_Skupiny;
  for (int g = 0; g < groups.Count && !found; ++g)
    for (int m = 0; m < groups.Array[g]->m_Mistnosti.Count; ++m)
      if (strcmp(groups.Array[g]->m_Mistnosti.Array[m]->m_Cislo, number) == 0)
        found = groups.Array[g]->m_Mistnosti.Array[m];
  return found;
}

int RowOf(CGrid& grid, const void* item) {
  int row = -1;
  EXPECT_TRUE(grid.FindItem(const_cast<void*>(item), &row)) << "the row of the object";
  return row;
}

// The row alone selected, with a click on its first cell (Ctrl adds it).
void SelectRow(CGrid& grid, int row, UINT modifiers = kNone) {
  const RECT cell = CellRect(grid, row, grid.ActiveView()->columns[0]->id);
  ClickAt(grid.m_hWnd, cell.left + 4, (cell.top + cell.bottom) / 2, modifiers);
  PumpMessages();
}

// Ends the next popup menu once it shows, telling whether the item with the
// id was in it and enabled; a task posted again and again, never a wait
// inside the menu's own loop.
void EndNextMenu(UINT id, bool* offered, int tries = 4000) {
  PostTask([=] {
    if (HWND window = MenuWindow()) {
      HMENU menu = MenuOf(window);
      const UINT state = menu ? ::GetMenuState(menu, id, MF_BYCOMMAND) : (UINT)-1;
      *offered = state != (UINT)-1 && !(state & (MF_GRAYED | MF_DISABLED));
      ::EndMenu();
      return;
    }
    if (tries > 0) EndNextMenu(id, offered, tries - 1);
  });
}

// A right click on the row opens the page's context menu; the item with the
// id must be in it and enabled, and is chosen (the menu ends and its command
// goes to the menu's owner, as a chosen item's does).
void ChooseInRowMenu(CGrid& grid, int row, UINT id) {
  bool offered = false;
  EndNextMenu(id, &offered);
  const RECT cell = CellRect(grid, row, grid.ActiveView()->columns[0]->id);
  const LPARAM at = MAKELPARAM(cell.left + 4, (cell.top + cell.bottom) / 2);
  ::PostMessageA(grid.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, at);
  ::PostMessageA(grid.m_hWnd, WM_RBUTTONUP, 0, at);
  PumpUntil([&] { return offered; }, 10000);
  PumpMessages();
  ASSERT_TRUE(offered) << "the menu offers command " << id;
  ::SendMessageA(grid.GetParent()->m_hWnd, WM_COMMAND, id, 0);
  PumpMessages();
}

// The row selected and the command chosen in its menu, its question
// answered "Ano" (a deletion).
void ChooseInRowMenuYes(CGrid& grid, int row, UINT id) {
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  SelectRow(grid, row);
  ChooseInRowMenu(grid, row, id);
}

// Focus on the control, one key.
void KeyTo(HWND control, UINT vk) {
  ::SetFocus(control);
  PressKey(vk);
  PumpMessages();
}

// The dialog with the caption, once shown (polled from a timer, so also
// inside the modal loop the command runs), its field typed over and OK
// clicked.
void OkInDialog(const char* caption, int field, const char* typed) {
  std::string text = typed;
  WhenShown(caption, [field, text](HWND dialog) {
    TypeIntoField(dialog, field, text);
    Click(::GetDlgItem(dialog, IDOK));
  });
}

// A road that has not ended in its time is a hang: the copy ends, naming
// the road, and the parent reports it (RunSelf's bound is only a backstop).
const DWORD kRoadMs = 90000;
const DWORD kRoadHung = 0xE0000102;
DWORD WINAPI RoadWatchdog(void*) {
  ::Sleep(WaitBound(kRoadMs));
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fprintf(stderr, "GUARDED ROAD: %s did not end (a dialog nobody answers?); last step done: %s\n",
          test ? test->name() : "?", g_lastStep.c_str());
  fflush(stderr);
  KillSelf(kRoadHung);
}

// The program started on its own profile with the sample price lists in its
// document root, the frame maximised, the sample job open.
class Road {
public:
  Road() {
    ::CloseHandle(::CreateThread(nullptr, 0, RoadWatchdog, nullptr, 0, nullptr));
    HostProcess();
    frame_ = StartProgram(kProfile);
    if (!frame_) return;
    InstallSamplePriceLists();
    frame_->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpMessages();
    OpenSample(frame_);
  }
  CMainFrame* Frame() const { return frame_; }

private:
  static void InstallSamplePriceLists() {
    const std::string folder = g_Config.PriceListFolder;
    const std::string samples = tobrasktest::InstallRoot() + "Spolecne\\Rezududa_p\\Telesa\\";
    for (const char* list : {"VelunaTelesa.P80", "VelunaKonvektory.P80", "VelunaMrizky.csv"})
      ::CopyFileA((samples + list).c_str(), (folder + list).c_str(), FALSE);
  }
  FaultWatch watch_;
  CMainFrame* frame_ = nullptr;
  ProgramEnding ending_;
};

// The rooms' numbers and texts of a job's data, one line a room.
std::vector<std::string> RoomTexts(CDataKALV& data) {
  std::vector<std::string> lines;
  for (int g = 0; g < data.m_Skupiny.Count; ++g)
    for (int m = 0; m < data.m_Skupiny.Array[g]->m_Mistnosti.Count; ++m) {
      const CMistnost& room = *data.m_Skupiny.Array[g]->m_Mistnosti.Array[m];
      lines.push_back(std::string(room.m_Cislo) + "|" + (const char*)room.m_Popis);
    }
  return lines;
}

void ImportV9(CMainFrame* frame, const char* file) {
  AnswerFileDialog(FixturePath(file));
  MessageBoxRecorder boxes;
  frame->SendMessage(WM_COMMAND, ID_IMPORT_V9);
  PumpMessages();
}

}  // namespace

// ---- The roads, each in a copy of its own ----------------------------------------

// Each version imported twice over the sample job, every page visited after
// each; the rooms' texts stay as the file has them.
TEST(GuardedRoad, DISABLED_V9Imports) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  for (const char* file : kV9Files) {
    SCOPED_TRACE(file);
    CDataKALV expected;
    ASSERT_TRUE(ImportujV9(FixturePath(file).c_str(), &expected));
    for (int time = 0; time < 2; ++time) {
      ImportV9(road.Frame(), file);
      VisitEveryPage(file);
      EXPECT_EQ(Lines(RoomTexts(expected)), Lines(RoomTexts(Uloha.m_Data)));
    }
  }
  // "Načti V9" of "Radiátory" over the imported job.
  ClickTab(TAB_ITEMS);
  AnswerFileDialog(FixturePath(kV9Files[0]));
  {
    MessageBoxRecorder boxes;
    // The button's command sent: its file dialog's loop then answers it.
    CPage_Veluna& items = PageOf<CPage_Veluna>(TAB_ITEMS);
    HWND button = items.GetDlgItem(IDC_VELUNA_NACTI_V9)->m_hWnd;
    items.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VELUNA_NACTI_V9, BN_CLICKED), (LPARAM)button);
    PumpMessages();
  }
  VisitEveryPage("\"Načti V9\"");
}

// Room 201 on "Místnosti", then room 101 through the design page's count.
TEST(GuardedRoad, DISABLED_RoomsDeleted) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  ClickTab(TAB_ROOMS);
  CPage_Mistnosti& rooms = PageOf<CPage_Mistnosti>(TAB_ROOMS);
  ChooseInRowMenuYes(*rooms.m_pGrid_Mi, RowOf(*rooms.m_pGrid_Mi, Room("201")), ID_MISTNOST_ODSTRANIT);
  EXPECT_EQ(nullptr, Room("201"));
  VisitEveryPage("room 201 deleted");
  // Several rooms selected, "Odstranit".
  ClickTab(TAB_ROOMS);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    SelectRow(*rooms.m_pGrid_Mi, RowOf(*rooms.m_pGrid_Mi, Room("101")));
    SelectRow(*rooms.m_pGrid_Mi, RowOf(*rooms.m_pGrid_Mi, Room("102")), kCtrl);
    ChooseInRowMenu(*rooms.m_pGrid_Mi, RowOf(*rooms.m_pGrid_Mi, Room("102")), ID_MISTNOST_ODSTRANIT);
  }
  VisitEveryPage("several rooms selected and deleted");
}

// Group 2 on "Provozní skupiny".
TEST(GuardedRoad, DISABLED_GroupDeleted) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  ClickTab(TAB_GROUPS);
  CPage_ProvSkup& groups = PageOf<CPage_ProvSkup>(TAB_GROUPS);
  ChooseInRowMenuYes(*groups.m_pGrid, RowOf(*groups.m_pGrid, Group(2)), ID_SEZNAM_ODSTRANIT);
  EXPECT_EQ(nullptr, Group(2));
  VisitEveryPage("group 2 deleted");
}

// A group's copy and a room's copy (through the room dialog) made by
// "Duplikovat", every page seen, then each copy deleted.
TEST(GuardedRoad, DISABLED_CopiesDeleted) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  ClickTab(TAB_GROUPS);
  CPage_ProvSkup& groups = PageOf<CPage_ProvSkup>(TAB_GROUPS);
  const int before = Uloha.m_Data.m_Skupiny.Count;
  {
    MessageBoxRecorder boxes;
    const int row = RowOf(*groups.m_pGrid, Group(2));
    SelectRow(*groups.m_pGrid, row);
    boxes.Answer(IDYES);
    OkInDialog("Duplikace místností", IDC_HODNOTA, "1000");
    ChooseInRowMenu(*groups.m_pGrid, row, ID_SEZNAM_DUPLIKOVAT);
    EndWaits();
  }
  ASSERT_EQ(before + 1, Uloha.m_Data.m_Skupiny.Count) << "the copy";
  CProvozniSkupina* copy = Uloha.m_Data.m_Skupiny.Array[Uloha.m_Data.m_Skupiny.Count - 1];
  const int copyNumber = copy->m_Cislo;
  VisitEveryPage("the group's copy");
  ClickTab(TAB_ROOMS);
  CPage_Mistnosti& rooms = PageOf<CPage_Mistnosti>(TAB_ROOMS);
  std::vector<std::string> roomsBefore = RoomTexts(Uloha.m_Data);
  {
    MessageBoxRecorder boxes;
    const int row = RowOf(*rooms.m_pGrid_Mi, Room("101"));
    SelectRow(*rooms.m_pGrid_Mi, row);
    WhenShown("Místnost", [](HWND dialog) {
      TypeIntoField(dialog, IDC_MISTNOST_CISLO, "109");
      Click(::GetDlgItem(dialog, IDC_MISTNOST_OK));
    });
    ChooseInRowMenu(*rooms.m_pGrid_Mi, row, ID_MISTNOST_DUPLIKOVAT);
    EXPECT_TRUE(PumpUntil([] { return !::FindWindowA(nullptr, "Místnost"); }, 20000));
    EndWaits();
  }
  ASSERT_EQ(roomsBefore.size() + 1, RoomTexts(Uloha.m_Data).size()) << "the room's copy";
  CMistnost* roomCopy = nullptr;
  for (int m = 0; m < Group(1)->m_Mistnosti.Count; ++m) {
    CMistnost* room = Group(1)->m_Mistnosti.Array[m];
    if (strcmp(room->m_Cislo, "101") && strcmp(room->m_Cislo, "102") && strcmp(room->m_Cislo, "103")) roomCopy = room;
  }
  ASSERT_NE(nullptr, roomCopy);
  VisitEveryPage("the room's copy");
  ClickTab(TAB_ROOMS);
  ChooseInRowMenuYes(*rooms.m_pGrid_Mi, RowOf(*rooms.m_pGrid_Mi, roomCopy), ID_MISTNOST_ODSTRANIT);
  VisitEveryPage("the room's copy deleted");
  ClickTab(TAB_GROUPS);
  ChooseInRowMenuYes(*groups.m_pGrid, RowOf(*groups.m_pGrid, Group(copyNumber)), ID_SEZNAM_ODSTRANIT);
  EXPECT_EQ(nullptr, Group(copyNumber));
  VisitEveryPage("the group's copy deleted");
}

// Radiators go: one removed on the design page, the count set for the
// selected rooms there, and a room's nT set to 0 on "Místnosti".
TEST(GuardedRoad, DISABLED_RadiatorsRemoved) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  ClickTab(TAB_DESIGN);
  CPage_NavrhTeles1& design = PageOf<CPage_NavrhTeles1>(TAB_DESIGN);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    SelectRow(*design.m_pGrid_Mi, RowOf(*design.m_pGrid_Mi, Room("102")));
    const int row = RowOf(*design.m_pGrid_Te, Room("102")->m_Telesa.Array[0]);
    SelectRow(*design.m_pGrid_Te, row);
    ChooseInRowMenu(*design.m_pGrid_Te, row, ID_NAVRH_ODEBRAT_TELESO);
  }
  EXPECT_EQ(0, Room("102")->m_Telesa.Count);
  VisitEveryPage("a radiator removed on the design page");
  // The count for room 201 (one radiator) raised to 2, then set back to 1:
  // the second radiator goes. One is the least the dialog takes.
  for (const char* count : {"2", "1"}) {
    SCOPED_TRACE(std::string("count ") + count);
    ClickTab(TAB_DESIGN);
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDYES);
    const int row = RowOf(*design.m_pGrid_Mi, Room("201"));
    SelectRow(*design.m_pGrid_Mi, row);
    OkInDialog("Počet těles", IDC_HODNOTA, count);
    ChooseInRowMenu(*design.m_pGrid_Mi, row, ID_NAVRH_POCET_TELES);
    EndWaits();
    EXPECT_EQ(atoi(count), Room("201")->m_Telesa.Count);
    VisitEveryPage("the count set for the selected rooms");
  }
  ClickTab(TAB_ROOMS);
  CPage_Mistnosti& rooms = PageOf<CPage_Mistnosti>(TAB_ROOMS);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    TypeIntoCell(*rooms.m_pGrid_Mi, RowOf(*rooms.m_pGrid_Mi, Room("101")), 121, "0");
  }
  EXPECT_EQ(0, Room("101")->m_Telesa.Count);
  VisitEveryPage("room 101's nT set to 0");
}

// A body for the radiator confirmed in "Katalog", as a designer does: the
// model chosen, a row moved to with Down (downs times), Enter, Escape.
void ConfirmInCatalogue(CPage_NavrhTeles1& design, CMistnost* room, int downs) {
  CTeleso* radiator = room->m_Telesa.Array[0];
  SelectRow(*design.m_pGrid_Mi, RowOf(*design.m_pGrid_Mi, room));
  SelectRow(*design.m_pGrid_Te, RowOf(*design.m_pGrid_Te, radiator));
  ASSERT_EQ(radiator, design.m_pVybraneTeleso);
  WhenShown("Programy ZELMORA", [](HWND box) { Click(::GetDlgItem(box, IDYES)); }, true);
  Click(design.GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd);
  ASSERT_TRUE(PumpUntil([] { return DimenzovaniOtevreno(); }, 20000)) << "\"Katalog\" opens the dialog";
  EndWaits();
  const HWND dialog = g_hDlgDimenzovani;
  const HWND model = ::GetDlgItem(dialog, IDC_CATALOGUE_MODEL), grid = ::GetDlgItem(dialog, IDC_CATALOGUE_GRID);
  ASSERT_TRUE(model && grid);
  if (GetText(model) != kModel) KeyTo(model, VK_HOME);
  for (int i = 0; i < 8 && GetText(model) != kModel; ++i) KeyTo(model, VK_DOWN);
  ASSERT_EQ(kModel, GetText(model));
  KeyTo(grid, VK_HOME);
  for (int i = 0; i < downs; ++i) KeyTo(grid, VK_DOWN);
  KeyTo(grid, VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return radiator->m_FixSpec == 1; }, 20000)) << "Enter fixes the body";
  KeyTo(dialog, VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(dialog); }, 20000)) << "Escape ends the dialog";
}

// Bodies confirmed for two rooms, "Radiátory": the rooms' radiators taken
// over, "Sumarizace", an item deleted, the specifications merged, the
// radiators taken away again, then the printout's preview.
TEST(GuardedRoad, DISABLED_ItemsRemoved) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  ClickTab(TAB_ITEMS);
  CPage_Veluna& items = PageOf<CPage_Veluna>(TAB_ITEMS);
  for (int combo : {IDC_VELUNA_CENIK_TEL, IDC_VELUNA_CENIK_KON, IDC_VELUNA_CENIK_MRIZEK})
    if (GetText(items.GetDlgItem(combo)->m_hWnd).empty()) KeyTo(items.GetDlgItem(combo)->m_hWnd, VK_DOWN);
  ClickTab(TAB_DESIGN);
  CPage_NavrhTeles1& design = PageOf<CPage_NavrhTeles1>(TAB_DESIGN);
  ConfirmInCatalogue(design, Room("101"), 1);
  ASSERT_FALSE(HasFatalFailure());
  ConfirmInCatalogue(design, Room("102"), 2);
  ASSERT_FALSE(HasFatalFailure());
  ClickTab(TAB_ITEMS);
  {
    MessageBoxRecorder boxes;
    for (int i = 0; i < 4; ++i) boxes.Answer(IDYES);
    Click(items.GetDlgItem(IDC_VELUNA_Z_MISTNOSTI)->m_hWnd);
    PumpMessages();
  }
  ASSERT_GT(Uloha.m_Radiatory.Count, 1) << "the rooms' radiators taken over";
  ClickTab(TAB_SUMMARY);
  VisitEveryPage("radiators taken over");
  ClickTab(TAB_ITEMS);
  ChooseInRowMenuYes(*items.m_pGrid_Tel, 0, ID_VELUNA_ODSTRANIT);
  VisitEveryPage("an item deleted");
  ClickTab(TAB_SUMMARY);
  ClickTab(TAB_ITEMS);
  if (items.m_pGrid_Tel->GetItemCount() > 0) {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    SelectRow(*items.m_pGrid_Tel, 0);
    ChooseInRowMenu(*items.m_pGrid_Tel, 0, ID_VELUNA_SLOUCIT);
    VisitEveryPage("specifications merged");
  }
  ClickTab(TAB_SUMMARY);
  ClickTab(TAB_ITEMS);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    Click(items.GetDlgItem(IDC_VELUNA_ODEBER)->m_hWnd);
    PumpMessages();
  }
  EXPECT_EQ(0, Uloha.m_Radiatory.Count) << "\"Odeber tělesa z místností\"";
  // "Náhled" of the job's sections, straight after (the summary page not
  // shown in between).
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    WhenShown("Sestava dokumentu", [](HWND dialog) { Click(::GetDlgItem(dialog, IDOK)); });
    MenuCommand(road.Frame()->m_hWnd, 's', 'h');
    EXPECT_TRUE(PumpUntil([&] { return road.Frame()->m_pPreview != nullptr; }, 30000)) << "the preview opens";
    EndWaits();
  }
  MenuCommand(road.Frame()->m_hWnd, 's', 'z');
  VisitEveryPage("\"Odeber tělesa z místností\" and the preview");
}

// "Katalog" open on the first radiator of room 101 while the room's nT goes
// to 0 on "Místnosti": a body row clicked in the still open dialog, then Enter.
TEST(GuardedRoad, DISABLED_CatalogueOutlivesItsRadiator) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  ClickTab(TAB_DESIGN);
  CPage_NavrhTeles1& design = PageOf<CPage_NavrhTeles1>(TAB_DESIGN);
  SelectRow(*design.m_pGrid_Mi, RowOf(*design.m_pGrid_Mi, Room("101")));
  SelectRow(*design.m_pGrid_Te, RowOf(*design.m_pGrid_Te, Room("101")->m_Telesa.Array[0]));
  WhenShown("Programy ZELMORA", [](HWND box) { Click(::GetDlgItem(box, IDYES)); }, true);
  Click(design.GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd);
  ASSERT_TRUE(PumpUntil([] { return DimenzovaniOtevreno(); }, 20000)) << "\"Katalog\" opens the dialog";
  EndWaits();
  const HWND dialog = g_hDlgDimenzovani;
  ClickTab(TAB_ROOMS);
  CPage_Mistnosti& rooms = PageOf<CPage_Mistnosti>(TAB_ROOMS);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    TypeIntoCell(*rooms.m_pGrid_Mi, RowOf(*rooms.m_pGrid_Mi, Room("101")), 121, "0");
  }
  ASSERT_EQ(0, Room("101")->m_Telesa.Count);
  if (::IsWindow(dialog)) {
    const HWND grid = ::GetDlgItem(dialog, IDC_CATALOGUE_GRID);
    ASSERT_NE(nullptr, grid);
    ::SetFocus(grid);
    PressKey(VK_HOME);
    PressKey(VK_DOWN);
    RECT r;
    ::GetClientRect(grid, &r);
    ClickAt(grid, r.right / 3, r.bottom / 3);
    PumpMessages();
    ::SetFocus(grid);
    PressKey(VK_RETURN);
    PumpMessages();
    if (::IsWindow(dialog)) ::SendMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
  }
  VisitEveryPage("the catalogue's radiator gone");
}

// "Nový", the sample opened again, "Konec".
TEST(GuardedRoad, DISABLED_NewOpenExit) {
  Road road;
  ASSERT_NE(nullptr, road.Frame());
  VisitEveryPage("the sample opened");
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    road.Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    PumpMessages();
  }
  ASSERT_NE(nullptr, JobWindow());
  VisitEveryPage("\"Nový\"");
  OpenSample(road.Frame());
  VisitEveryPage("the sample opened again");
  MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  MenuCommand(road.Frame()->m_hWnd, 's', 'k');
  EXPECT_EQ(nullptr, AfxGetMainWnd()) << "\"Konec\" ends the program";
}

// ---- The test: every road in a fresh copy of the program -------------------------

TEST(GuardedRoad, NoRoadTouchesAFreedJobObject) {
  const char* const roads[] = {"V9Imports",    "RoomsDeleted", "GroupDeleted", "CopiesDeleted",
                               "RadiatorsRemoved", "ItemsRemoved", "CatalogueOutlivesItsRadiator", "NewOpenExit"};
  for (const char* name : roads) {
    const std::string filter = std::string("GuardedRoad.DISABLED_") + name;
    const DWORD code = RunSelf(filter.c_str(), nullptr, nullptr, 2 * kRoadMs);
    EXPECT_EQ(0u, code) << name << " ended with 0x" << std::hex << code;
  }
}

// The guard itself: a freed block faults at the first touch, and no block is
// handed out twice.
TEST(GuardedHeap, AFreedBlockFaultsAndIsNeverReused) {
  char* block = static_cast<char*>(guardedheap::Alloc(40));
  block[39] = 1;
  guardedheap::Free(block);
  EXPECT_TRUE(::IsBadReadPtr(block, 1)) << "the freed block's page is inaccessible";
  std::vector<void*> later;
  for (int i = 0; i < 100; ++i) later.push_back(guardedheap::Alloc(40));
  for (void* p : later) {
    EXPECT_NE(static_cast<void*>(block), p);
    guardedheap::Free(p);
  }
  CMistnost* room = new CMistnost;
  EXPECT_TRUE(guardedheap::Owns(room)) << "a pooled room comes from the guarded heap";
  delete room;
  EXPECT_TRUE(::IsBadReadPtr(room, 1));
}
