// Every kind of edit the job file keeps, made as a designer makes it on each
// page of the job window and in the dialogs opened from there, asks to save
// when the job is closed with Ctrl+F4; Yes writes it, and the job opened
// again holds it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>

#include "DlgVazby.h"
#include "DlgVazbyRes.h"
#include "Grid.h"
#include "Mistnost.h"
#include "PageMistnosti.h"
#include "PageNavrhTeles.h"
#include "PageProvSkup.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "PageMistnostiRes.h"
#include "PolozkaVELUNA.h"
#include "PrintDialogsRes.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "SelectFiResource.h"
#include "SouborUlohy.h"
#include "StrankyResource.h"
#include "TelesaMistnosti.h"
#include "Teleso.h"
#include "jobcase.h"
#include "jobfixture.h"
#include "jobsupport.h"
#include "resource.h"
#include "roadsupport.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

const int kItemCount = 12;     // the count column of both item grids
const int kRoomTi = 123;       // ti of the room grid
const int kHeatedFrom = 133;   // "Vytápěna z" of the room grid
const int kRadiatorQTp = 106;  // of the radiator grid on "Návrh těles"
const int kRadiatorFix = 113;  // its connection factor

// The saved job each case opens: items in every list, a ticked group with
// rooms 101 and 102 of one radiator each.
void WriteJobWithEveryList(const std::string& path) {
  CUlohaVELUNA job;
  job.m_Popis = "Sklad";
  jobfixture::AppendOfferItems(job);
  CMrizka* grille = new CMrizka;
  grille->m_Cislo = CPage_Veluna2::CISLO_MRIZKY + 1;
  grille->m_Sirka = 26;
  grille->m_Delka = 100;
  grille->m_Pocet = 1;
  grille->m_Cena = 1500;
  job.m_MrizkySamostatne.Array.Add(grille);
  CProvozniSkupina* group =
      jobfixture::AppendHeatedGroup(job.m_Data, 1, 0, "Byt", 20, CProvozniSkupina::VYBRANA);
  for (const char* number : {"101", "102"}) PridejNoveTeleso(*jobfixture::AppendHeatedRoom(group, number, "Pokoj"));
  ASSERT_EQ(1, ZapisUlohu(path.c_str(), &job)) << path;
}

std::string Text(double value) { return e2e::Number(value); }
std::string Text(int value) { return std::to_string(value); }

template <class T>
T* Numbered(TIdPtrArray<T>& list, int number) {
  for (int i = 0; i < list.Count; ++i)
    if (list.Array[i]->m_Cislo == number) return list.Array[i];
  return nullptr;
}

CProvozniSkupina& Group() { return *Uloha.m_Data.m_Skupiny.Array[0]; }
CMistnost* Room(const char* number) { return Group().NajdiMistnost(number); }
CTeleso* RadiatorOf(const char* room) { return Room(room) ? Room(room)->m_Telesa.Array[0] : nullptr; }

// The rates of the summary line kept in the job's commission lines.
const CProvize* RatesOf(const char* line) {
  for (int i = 0; i < Uloha.m_Provize.Count; ++i)
    if (Uloha.m_Provize.Array[i]->m_Nazev == line) return Uloha.m_Provize.Array[i];
  return nullptr;
}

int RowOf(CGrid& grid, void* data) {
  int row = -1;
  EXPECT_TRUE(grid.FindItem(data, &row)) << "no row shows the object";
  return row;
}

// The edit's whole text typed over.
void ReplaceText(HWND edit, const char* text) {
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  TypeText(edit, text);
}

// A text of 200 characters, longer than any field of the printed title block.
std::string LongText(char mark) {
  std::string text;
  for (int i = 0; text.size() < 200; ++i) text += mark + std::to_string(i % 10);
  return text.substr(0, 200);
}

// "Místnosti" with the group's rooms listed (its row clicked in the group list).
CPage_Mistnosti& RoomsPage() {
  e2e::ClickTab(e2e::TAB_ROOMS);
  CPage_Mistnosti& page = e2e::PageOf<CPage_Mistnosti>(e2e::TAB_ROOMS);
  ClickAt(page.m_pGrid_PS->m_hWnd, 20, page.m_pGrid_PS->m_rcItems.top + 3);
  return page;
}

// The summary line's rate typed into its cell on "Sumarizace".
void TypeRate(const char* line, int column, const char* rate) {
  e2e::ClickTab(e2e::TAB_SUMMARY);
  CGrid& lines = *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Kal;
  for (int row = 0; row < lines.GetItemCount(); ++row)
    if (e2e::CellText(lines, row, KAL_SKUPINA) == line) return e2e::TypeIntoCell(lines, row, column, rate);
  ADD_FAILURE() << "no summary line " << line;
}

// The action on the dialog with this caption once it shows, opened by open;
// pumps until the action ran and the dialog is gone.
void InDialog(const char* caption, std::function<void(HWND)> action, std::function<void()> open) {
  bool acted = false;
  e2e::WhenShown(caption, [&acted, action](HWND dialog) {
    action(dialog);
    acted = true;
  });
  {
    ModalWatchdog watchdog(60000);
    open();
    EXPECT_TRUE(PumpUntil([&] { return acted && !::FindWindowA(nullptr, caption); })) << caption;
  }
  PumpMessages();
  e2e::EndWaits();
}

// The connection factor of picture 4 (0.78), chosen in the factor dialog
// opened with F4 in the grid's cell; a question what becomes of the group's
// radiators is answered with OK.
void PickConnectionFactor(CGrid& grid, int row, int column) {
  e2e::GoToCell(grid, row, column);
  e2e::WhenShown("Dotaz", [](HWND question) { Click(::GetDlgItem(question, IDOK)); }, true);
  InDialog("Opravný součinitel na připojení tělesa", [](HWND dialog) { Click(::GetDlgItem(dialog, IDC_FIX_OBR4)); },
           [] { PressKey(VK_F4); });
}

struct Search {
  int id;
  HWND found;
};

BOOL CALLBACK FindId(HWND child, LPARAM data) {
  Search& search = *reinterpret_cast<Search*>(data);
  if (::GetDlgCtrlID(child) != search.id) return TRUE;
  search.found = child;
  return FALSE;
}

// The control with the id anywhere below the window (a page of a dialog's tabs).
HWND Descendant(HWND window, int id) {
  Search search = {id, nullptr};
  ::EnumChildWindows(window, FindId, (LPARAM)&search);
  return search.found;
}

struct KeptEdit {
  const char* what;
  std::function<void()> edit;         // on the job window of the opened job
  std::function<std::string()> kept;  // read from the job opened again
  std::string expected;
};

const KeptEdit kEdits[] = {
    {"Zakázka: a text field",
     [] { TypeText(PageField(IDC_ZAK_MISTO), "Brno"); },
     [] { return std::string((const char*)Uloha.m_Misto); }, "Brno"},
    {"Radiátory: a radiator item's cell",
     [] {
       e2e::ClickTab(e2e::TAB_ITEMS);
       CGrid& grid = *e2e::PageOf<CPage_Veluna>(e2e::TAB_ITEMS).m_pGrid_Tel;
       e2e::TypeIntoCell(grid, RowOf(grid, Numbered(Uloha.m_Radiatory, 1001)), kItemCount, "7");
     },
     [] { return Text(Numbered(Uloha.m_Radiatory, 1001)->m_Pocet); }, "7"},
    {"Radiátory: a convector item's cell",
     [] {
       e2e::ClickTab(e2e::TAB_ITEMS);
       CGrid& grid = *e2e::PageOf<CPage_Veluna>(e2e::TAB_ITEMS).m_pGrid_Kon;
       e2e::TypeIntoCell(grid, RowOf(grid, Numbered(Uloha.m_Konvektory, 2001)), kItemCount, "3");
     },
     [] { return Text(Numbered(Uloha.m_Konvektory, 2001)->m_Pocet); }, "3"},
    {"Sumarizace: a separate grille's cell",
     [] {
       e2e::ClickTab(e2e::TAB_SUMMARY);
       CGrid& grid = *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Mri;
       e2e::TypeIntoCell(grid, RowOf(grid, Uloha.m_MrizkySamostatne.Array[0]), MRI_POCET, "5");
     },
     [] { return Text(Uloha.m_MrizkySamostatne.Array[0]->m_Pocet); }, "5"},
    {"Sumarizace: an accessory's cell",
     [] {
       e2e::ClickTab(e2e::TAB_SUMMARY);
       CGrid& grid = *e2e::PageOf<CPage_Veluna2>(e2e::TAB_SUMMARY).m_pGrid_Pri;
       e2e::TypeIntoCell(grid, RowOf(grid, Numbered(Uloha.m_Prislusenstvi, 4001)), PRI_POCET, "9");
     },
     [] { return Text(Numbered(Uloha.m_Prislusenstvi, 4001)->m_Pocet); }, "9"},
    {"Sumarizace: a line's commission rate",
     [] { TypeRate("TAMIR", KAL_PROVIZE, "10"); },
     [] { return RatesOf("TAMIR") ? Text(RatesOf("TAMIR")->m_Provize) : "no line"; }, "10"},
    {"Sumarizace: a line's discount rate",
     [] { TypeRate("QUIRENT", KAL_RABAT, "5"); },
     [] { return RatesOf("QUIRENT") ? Text(RatesOf("QUIRENT")->m_Rabat) : "no line"; }, "5"},
    {"Provozní skupiny: a group's cell",
     [] {
       e2e::ClickTab(e2e::TAB_GROUPS);
       CGrid& grid = *e2e::PageOf<CPage_ProvSkup>(e2e::TAB_GROUPS).m_pGrid;
       e2e::TypeIntoCell(grid, RowOf(grid, &Group()), PS_TI, "18");
     },
     [] { return Text(Group().m_ti); }, "18"},
    {"Provozní skupiny: the correction-factor dialog",
     [] {
       e2e::ClickTab(e2e::TAB_GROUPS);
       CGrid& grid = *e2e::PageOf<CPage_ProvSkup>(e2e::TAB_GROUPS).m_pGrid;
       PickConnectionFactor(grid, RowOf(grid, &Group()), PS_FIX);
     },
     [] { return Text(Group().m_fix); }, "0.78"},
    {"Místnosti: a room's cell",
     [] {
       CGrid& grid = *RoomsPage().m_pGrid_Mi;
       e2e::TypeIntoCell(grid, RowOf(grid, Room("101")), kRoomTi, "21");
     },
     [] { return Text(Room("101")->m_ti); }, "21"},
    {"Místnosti: the room dialog",
     [] {
       CPage_Mistnosti& page = RoomsPage();
       CGrid& grid = *page.m_pGrid_Mi;
       e2e::ClickCell(grid, RowOf(grid, Room("101")), 100);
       InDialog("Místnost",
                [](HWND dialog) {
                  ReplaceText(::GetDlgItem(dialog, IDC_MISTNOST_Q), "1800");
                  Click(::GetDlgItem(dialog, IDC_MISTNOST_OK));
                },
                [&page] {
                  ChooseInNextMenu(page.m_hWnd, 'E');  // "Ot&evřít"
                  PressKey(VK_F10, kShift);
                });
     },
     [] { return Text(Room("101")->m_Q); }, "1800"},
    {"Místnosti: the heating-links dialog",
     [] {
       CGrid& grid = *RoomsPage().m_pGrid_Mi;
       e2e::GoToCell(grid, RowOf(grid, Room("102")), kHeatedFrom);
       InDialog("Vytápějící místnosti",
                [](HWND dialog) {
                  CDlg_Vazby* links = dynamic_cast<CDlg_Vazby*>(CWnd::FromHandlePermanent(dialog));
                  if (!links) {
                    ADD_FAILURE() << "not the links dialog";
                    return;
                  }
                  CGrid& candidates = *links->m_pGrid;
                  for (int row = 0; row < candidates.GetItemCount(); ++row)
                    if (e2e::CellText(candidates, row, 1) == "101") e2e::ClickCell(candidates, row, 0);
                  Click(::GetDlgItem(dialog, IDC_VAZBY_OK));
                },
                [] { PressKey(VK_F4); });
     },
     [] {
       const CMistnost& room = *Room("102");
       return room.m_Vazby.Count == 1 ? std::string((const char*)room.m_Vazby.Array[0]->m_Cislo) : Text(room.m_Vazby.Count);
     },
     "101"},
    {"Návrh těles: a radiator's cell",
     [] {
       e2e::ClickTab(e2e::TAB_DESIGN);
       CGrid& grid = *e2e::PageOf<CPage_NavrhTeles1>(e2e::TAB_DESIGN).m_pGrid_Te;
       e2e::TypeIntoCell(grid, RowOf(grid, RadiatorOf("101")), kRadiatorQTp, "700");
     },
     [] { return Text(RadiatorOf("101")->m_QTp); }, "700"},
    {"Návrh těles: the correction-factor dialog",
     [] {
       e2e::ClickTab(e2e::TAB_DESIGN);
       CGrid& grid = *e2e::PageOf<CPage_NavrhTeles1>(e2e::TAB_DESIGN).m_pGrid_Te;
       PickConnectionFactor(grid, RowOf(grid, RadiatorOf("101")), kRadiatorFix);
     },
     [] { return Text(RadiatorOf("101")->m_fix); }, "0.78"},
    {"Údaje o zakázce, after a text typed on the job page",
     [] {
       TypeText(PageField(IDC_ZAK_MISTO), "Brno");
       InDialog("Údaje o zakázce",
                [](HWND dialog) {
                  HWND field = Descendant(dialog, IDC_UZ_STAVBA);
                  if (!field) {
                    ADD_FAILURE() << "no building field";
                    return;
                  }
                  ReplaceText(field, "Dílna");
                  Click(::GetDlgItem(dialog, IDOK));
                },
                [] { GetMainFrame()->SendMessage(WM_COMMAND, ID_UDAJE_ZAKAZKY); });
     },
     [] { return std::string((const char*)Uloha.m_Misto) + ", " + (const char*)Uloha.m_Stavba; }, "Brno, Dílna"},
    {"Údaje o zakázce keeps the whole texts: one typed on the job page, one typed in the dialog",
     [] {
       TypeText(PageField(IDC_ZAK_ODBERATEL), LongText('o'));
       InDialog("Údaje o zakázce",
                [](HWND dialog) {
                  HWND field = Descendant(dialog, IDC_UZ_STAVBA);
                  if (!field) {
                    ADD_FAILURE() << "no building field";
                    return;
                  }
                  ReplaceText(field, LongText('s').c_str());
                  Click(::GetDlgItem(dialog, IDOK));
                },
                [] { GetMainFrame()->SendMessage(WM_COMMAND, ID_UDAJE_ZAKAZKY); });
     },
     [] { return std::string((const char*)Uloha.m_Odberatel) + ", " + (const char*)Uloha.m_Stavba; },
     LongText('o') + ", " + LongText('s')},
    {"Sestava dokumentu: a section's box, then Storno",
     [] {
       g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;  // no orientation question
       InDialog("Sestava dokumentu",
                [](HWND dialog) {
                  Click(::GetDlgItem(dialog, IDC_DOK_SEZNAM_MISTNOSTI));
                  Click(::GetDlgItem(dialog, IDCANCEL));
                },
                [] { GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT); });
     },
     [] { return Text(Uloha.m_Data.m_Sestava[CDataKALV::sestSeznamMistnosti1173]); }, "0"},
};

}  // namespace

TEST_F(Job, EveryKeptEditAsksAtCloseAndIsThereWhenReopened) {
  const std::string path = Folder("Zmeny") + "Každá změna.KVX";
  for (const KeptEdit& c : kEdits) {
    SCOPED_TRACE(c.what);
    WriteJobWithEveryList(path);
    ASSERT_TRUE(frame->OpenFile(path.c_str()));
    ASSERT_NE(nullptr, JobWindow());
    ScreenshotOnFailure shot(frame->m_hWnd, "kept_edit");
    frame->SetForegroundWindow();
    c.edit();
    e2e::EndWaits();
    {
      MessageBoxRecorder boxes;
      boxes.Answer(IDYES);
      PressKey(VK_F4, kCtrl);
      PumpUntil([&] { return !boxes.Boxes().empty() || !JobWindow(); });
      PumpMessages();
      EXPECT_EQ(1u, boxes.Boxes().size()) << "the save question";
      if (!boxes.Boxes().empty()) {
        EXPECT_EQ("Mají se změny provedené v souboru " + path + " uložit?", boxes.Boxes()[0].text);
      }
    }
    ASSERT_EQ(nullptr, JobWindow());
    ASSERT_TRUE(frame->OpenFile(path.c_str()));
    EXPECT_EQ(c.expected, c.kept());
    CloseWithoutSaving();
  }
}

// Looking is no edit: every page shown in turn, the report sections and the
// job data confirmed as they came, and the job closes without a question.
// The job marks no group for print: the sections dialog shows them all
// chosen, and confirming that changes nothing the designer could see.
TEST_F(Job, LookingThroughEveryPageAndPrintDialogAsksNothingAtClose) {
  const std::string path = Folder("Zmeny") + "Jen pohled.KVX";
  WriteJobWithEveryList(path);
  const std::vector<unsigned char> before = ReadFileBytes(path);
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  ASSERT_NE(nullptr, JobWindow());
  ScreenshotOnFailure shot(frame->m_hWnd, "kept_looking");
  frame->SetForegroundWindow();
  for (int tab = 0; tab < CDlg_Main::PAGES; ++tab) e2e::ClickTab(tab);
  g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;
  InDialog("Sestava dokumentu", [](HWND dialog) { Click(::GetDlgItem(dialog, IDOK)); },
           [] { GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW); });
  EXPECT_NE(nullptr, frame->m_pPreview) << "the preview after the sections";
  frame->ClosePreview();
  PumpMessages();
  InDialog("Údaje o zakázce", [](HWND dialog) { Click(::GetDlgItem(dialog, IDOK)); },
           [] { GetMainFrame()->SendMessage(WM_COMMAND, ID_UDAJE_ZAKAZKY); });
  MessageBoxRecorder boxes;
  PressKey(VK_F4, kCtrl);
  PumpUntil([&] { return !boxes.Boxes().empty() || !JobWindow(); });
  PumpMessages();
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
  EXPECT_EQ(nullptr, JobWindow());
  EXPECT_EQ(before, ReadFileBytes(path));
}
