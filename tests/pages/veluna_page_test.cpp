// The "Radiátory" page with its price lists: the combos filled from a
// fixture folder, Transfer with the job's names (a missing list's message),
// loading only what changed, the link of the items with the trees, the
// enable rule of "Načti tělesa z místností" and the context menu, which first
// ends an edit open in another row.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CenikMrizek.h"
#include "Ceniky.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "Teleso.h"
#include "PageVelunaRes.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "roomsfixture.h"
#include "velunafixture.h"

using namespace testsupport;
using namespace veluna;

namespace {

using Strings = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(VelunaPage, CombosListTheFolderByKindLowerCasedAndSorted) {
  Open();
  // "telesa" wins over "konvektory"; other names and extensions stay out.
  EXPECT_EQ((Strings{"cenik_telesa_2026.p80", "konvektory_a_telesa.p80"}), host.ComboEntries(IDC_VELUNA_CENIK_TEL));
  EXPECT_EQ((Strings{"velunakonvektory.p80"}), host.ComboEntries(IDC_VELUNA_CENIK_KON));
  EXPECT_EQ((Strings{"mrizky_2025.csv", "mrizky_2026.csv"}), host.ComboEntries(IDC_VELUNA_CENIK_MRIZEK));
}

TEST_F(VelunaPage, FolderWithoutCataloguesKeepsTheCombosAndSaysWhy) {
  Open();
  for (const char* name : {"Cenik_Telesa_2026.P80", "Konvektory_a_TELESA.p80", "VelunaKonvektory.P80", "Jine.p80"})
    ::DeleteFileA((folder + name).c_str());
  MessageBoxRecorder boxes;
  host.page().FillCombaSoubor();
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_TRUE(Contains(boxes.Boxes()[0].text, "Volání FindFirstFile() s cestou:\n" + folder + "*.p80\nnebylo úspěšné."))
      << boxes.Boxes()[0].text;
  EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  EXPECT_EQ(2u, host.ComboEntries(IDC_VELUNA_CENIK_TEL).size());
}

TEST_F(VelunaPage, NewJobTakesTheLastListsAndStoresTheirNamesOnTheWayOut) {
  Open();
  MessageBoxRecorder boxes;
  host.Show();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ("konvektory_a_telesa.p80", host.ComboText(IDC_VELUNA_CENIK_TEL));
  EXPECT_EQ("velunakonvektory.p80", host.ComboText(IDC_VELUNA_CENIK_KON));
  EXPECT_EQ("mrizky_2026.csv", host.ComboText(IDC_VELUNA_CENIK_MRIZEK));
  // The grille list was read; the catalogues already loaded from these paths were kept.
  EXPECT_EQ(folder + "mrizky_2026.csv", std::string(g_CenikMrizek.m_Soubor));
  EXPECT_EQ(1, g_CenikMrizek.m_Radky.Count);
  EXPECT_EQ(2, g_XKTelesa.m_Modely.Count);
  EXPECT_TRUE(Uloha.m_CenikRadiatoru.IsEmpty());  // Transfer in changes no name
  ASSERT_TRUE(host.page().TransferData(CTransfer::FromDialog));
  EXPECT_EQ("konvektory_a_telesa.p80", std::string(Uloha.m_CenikRadiatoru));
  EXPECT_EQ("velunakonvektory.p80", std::string(Uloha.m_CenikKonvektoru));
  EXPECT_EQ("mrizky_2026.csv", std::string(Uloha.m_CenikMrizek));
}

TEST_F(VelunaPage, JobNamesChooseTheirEntryAndAMissingListIsReported) {
  Uloha.m_CenikRadiatoru = "CENIK_TELESA";  // the beginning of an entry, in other case
  Uloha.m_CenikKonvektoru = "stare_konvektory.p80";
  Uloha.m_CenikMrizek = "mrizky_2025.csv";
  MessageBoxRecorder boxes;  // showing the tab already transfers into the page
  Open();
  host.Show();
  EXPECT_EQ("cenik_telesa_2026.p80", host.ComboText(IDC_VELUNA_CENIK_TEL));
  EXPECT_EQ("mrizky_2025.csv", host.ComboText(IDC_VELUNA_CENIK_MRIZEK));
  EXPECT_EQ(-1, (int)host.page().SendDlgItemMessage(IDC_VELUNA_CENIK_KON, CB_GETCURSEL));
  bool missing = false;
  for (const auto& box : boxes.Boxes())
    if (box.text == "V úloze je použitý ceník:\n\"stare_konvektory.p80\"\nkterý nebyl na adrese:\n\"" + folder +
                        "\"\nnalezen") {
      missing = true;
      EXPECT_EQ("Info", box.caption);
      EXPECT_EQ((UINT)MB_ICONINFORMATION, box.flags & MB_ICONMASK);
    }
  EXPECT_TRUE(missing);
  // The job keeps the name of the missing list.
  ASSERT_TRUE(host.page().TransferData(CTransfer::FromDialog));
  EXPECT_EQ("stare_konvektory.p80", std::string(Uloha.m_CenikKonvektoru));
}

TEST_F(VelunaPage, OnlyAChangedListIsReadAgain) {
  Open();
  host.Show();
  MessageBoxRecorder boxes;
  host.page().NactiCeniky();
  EXPECT_TRUE(boxes.Boxes().empty());
  // Another loaded path: the radiator list is read, which fails here without
  // the catalogue library, and the loaded tree stays.
  g_XKTelesa.m_Soubor = "C:\\jinde\\telesa.p80";
  host.page().NactiCeniky();
  EXPECT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(2, g_XKTelesa.m_Modely.Count);
  EXPECT_EQ("C:\\jinde\\telesa.p80", std::string(g_XKTelesa.m_Soubor));
}

TEST_F(VelunaPage, ComboChangeLoadsAtOnceAndRemembersTheName) {
  Open();
  host.Show();
  Uloha.m_Zmeneno = 0;
  host.page().SendDlgItemMessage(IDC_VELUNA_CENIK_MRIZEK, CB_SETCURSEL, 0);
  host.page().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VELUNA_CENIK_MRIZEK, CBN_SELCHANGE),
                          (LPARAM)host.page().GetDlgItem(IDC_VELUNA_CENIK_MRIZEK)->m_hWnd);
  EXPECT_EQ(folder + "mrizky_2025.csv", std::string(g_CenikMrizek.m_Soubor));
  EXPECT_EQ("mrizky_2025.csv", std::string(Uloha.m_CenikMrizek));
  EXPECT_EQ(1, Uloha.m_Zmeneno);
  // A list that is not accepted keeps the job's name and the flag as they were.
  Uloha.m_Zmeneno = 0;
  WriteFileBytes(folder + "mrizky_2026.csv", {'x'});
  MessageBoxRecorder boxes;
  host.page().SendDlgItemMessage(IDC_VELUNA_CENIK_MRIZEK, CB_SETCURSEL, 1);
  host.page().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VELUNA_CENIK_MRIZEK, CBN_SELCHANGE),
                          (LPARAM)host.page().GetDlgItem(IDC_VELUNA_CENIK_MRIZEK)->m_hWnd);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_TRUE(Contains(boxes.Boxes()[0].text, "Chybná struktura ceníku mřížek."));
  EXPECT_EQ("mrizky_2025.csv", std::string(Uloha.m_CenikMrizek));
  EXPECT_EQ(0, Uloha.m_Zmeneno);
}

TEST_F(VelunaPage, LinkGivesItemsTheirCatalogueRadiator) {
  CPolozkaVELUNA* tamir = AddItem(false, 3, 1, 2, 600, 1200);
  tamir->m_Linie = "TAMIR";
  tamir->m_Model = "Kompakt";
  CPolozkaVELUNA* unnamed = AddItem(false, 3, 2, 1, 600, 1000);  // no line yet: taken from the model
  CPolozkaVELUNA* gone = AddItem(false, 3, 1, 9, 600, 1000);     // no such body
  CPolozkaVELUNA* quirent = AddItem(true, 1, 1, 2, 110, 1500, 260);
  CPolozkaVELUNA* inRadiators = AddItem(true, 3, 1, 1, 600, 1000);  // keys of the other tree
  Open();
  host.Show();
  ASSERT_NE(nullptr, tamir->m_KatalogoveTeleso);
  EXPECT_EQ(3500, tamir->m_KatalogoveTeleso->m_Cena);
  EXPECT_EQ(1200, tamir->m_KatalogoveTeleso->m_LT);
  ASSERT_NE(nullptr, unnamed->m_KatalogoveTeleso);
  EXPECT_EQ(11, unnamed->m_KatalogoveTeleso->m_KodTypu);
  EXPECT_EQ("TAMIR", std::string(unnamed->m_Linie));
  EXPECT_EQ("Kompakt", std::string(unnamed->m_Model));
  EXPECT_EQ(nullptr, gone->m_KatalogoveTeleso);
  ASSERT_NE(nullptr, quirent->m_KatalogoveTeleso);
  EXPECT_EQ(10000, quirent->m_KatalogoveTeleso->m_Cena);
  EXPECT_EQ("QUIRENT", std::string(quirent->m_Linie));
  EXPECT_EQ(nullptr, inRadiators->m_KatalogoveTeleso);
  // The grids show the job's items in list order.
  EXPECT_EQ((std::vector<int>{1001, 1002, 1003}), VelunaHost::Numbers(host.radiators()));
  EXPECT_EQ((std::vector<int>{2001, 2002}), VelunaHost::Numbers(host.convectors()));
}

TEST_F(VelunaPage, WithoutPriceListsTheBillOfTheDesignStays) {
  CKUTelesa* entry = new CKUTelesa;
  entry->NastavZKatalogu(g_XKTelesa.NajdiTeleso(3, 1, 1));
  Uloha.m_Data.m_KUZak.Zarad(entry);
  EmptyTrees();
  MessageBoxRecorder boxes;  // the lists cannot be read here: the library is missing
  Open();
  host.Show();
  ASSERT_EQ(1, Uloha.m_Data.m_KUZak.m_Telesa.Count);
  EXPECT_EQ(entry, Uloha.m_Data.m_KUZak.m_Telesa.Array[0]);
}

TEST_F(VelunaPage, TakeOverButtonOnlyWithABill) {
  CMistnost* room = rooms::AddRoom(rooms::AddGroup(1, 0, "Byt", true), "101", "Pokoj", 1);
  Open();
  host.Show();
  EXPECT_FALSE(host.page().GetDlgItem(IDC_VELUNA_Z_MISTNOSTI)->IsWindowEnabled());
  // A radiator with the key of a body: the link that follows the lists builds its bill entry,
  // as it does for a job just opened.
  CTeleso* radiator = room->m_Telesa.Array[0];
  radiator->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  strcpy(radiator->m_Klic.Katalog, "T");
  radiator->m_Klic.Model = 3;
  radiator->m_Klic.Typ = 1;
  radiator->m_Klic.Polozka = 1;
  host.Show();
  EXPECT_EQ(1, Uloha.m_Data.m_KUZak.m_Telesa.Count);
  EXPECT_TRUE(host.page().GetDlgItem(IDC_VELUNA_Z_MISTNOSTI)->IsWindowEnabled());
}

TEST_F(VelunaPage, ContextMenuOfAnEmptyGridOffersOnlyNew) {
  AddItem(false, 3, 1, 1, 600, 1000);
  Open();
  host.Show();
  CPage_Veluna& page = host.page();
  const Strings empty = rooms::TrackedItems([&] { page.ContextMenu(CPage_Veluna::GRID_KON, 100, 100); });
  EXPECT_EQ((Strings{"&Nový\tCtrl+Ins"}), empty);
  const Strings full = rooms::TrackedItems([&] { page.ContextMenu(CPage_Veluna::GRID_TEL, 100, 100); });
  for (const char* entry : {"&Nový\tCtrl+Ins", "Vložit\tShift+Ctrl+Ins", "&Odstranit\tCtrl+Del", "&Odstranit vše",
                            "Sloučit specifikace"})
    EXPECT_NE(full.end(), std::find(full.begin(), full.end(), entry)) << entry;
  // The menu's commands act on the grid whose menu was opened last.
  rooms::TrackedItems([&] { page.ContextMenu(CPage_Veluna::GRID_KON, 100, 100); });
  page.SendMessage(WM_COMMAND, ID_VELUNA_NOVY, 0);
  EXPECT_EQ(1, Uloha.m_Konvektory.Count);
  EXPECT_EQ(1, Uloha.m_Radiatory.Count);
}

TEST_F(VelunaPage, CtrlInsertActsOnItsOwnGrid) {
  AddItem(false, 3, 1, 1, 600, 1000);
  Open();
  host.Show();
  host.page().m_nAktivniGrid = CPage_Veluna::GRID_TEL;
  host.convectors().SetFocus();
  PressKey(VK_INSERT, kCtrl);
  EXPECT_EQ(1, Uloha.m_Konvektory.Count);
  EXPECT_EQ(1, Uloha.m_Radiatory.Count);
  EXPECT_EQ(1, host.convectors().GetItemCount());
}

}  // namespace

// A command of the grid's menu first ends the edit open in another row: the
// typed count goes to its own row, and what is typed after "Nový" goes to the
// new row shown selected. A count the page refuses keeps the menu shut.
class VelunaMenuWithOpenCell : public VelunaPage {
protected:
  void SetUp() override {
    VelunaPage::SetUp();
    a = AddItem(false, 3, 1, 1, 600, 1000);  // 3 000 Kč a piece
    a->m_Typ = 22;
    a->m_Pocet = 3;
    AddItem(false, 3, 1, 2, 600, 1200)->m_Typ = 22;
    Open();
    host.Show();
    grid().SetFocus();
    ASSERT_TRUE(grid().SetEditField(VelunaHost::RowOf(grid(), a), 12, TRUE));
    PumpMessages();
  }
  CGrid& grid() { return host.radiators(); }
  // The right button in the grid's empty area, under the last row.
  void RightClickBelowTheRows() {
    RECT items;
    grid().GetItemsRect(&items);
    const LPARAM point = MAKELPARAM(items.left + 20, items.bottom - 5);
    ASSERT_GT(items.bottom - 5, items.top + grid().GetItemCount() * grid().m_nRowHeight);
    grid().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, point);
    grid().SendMessage(WM_RBUTTONUP, 0, point);
    PumpMessages();
  }
  void TypeAndTab(const char* text) {
    TypeText(grid().m_hWnd, text);
    PressKey(VK_TAB);
  }

  CPolozkaVELUNA* a = nullptr;
};

TEST_F(VelunaMenuWithOpenCell, NewTakesWhatIsTypedNextAndTheOpenRowKeepsItsOwn) {
  TypeText(grid().m_hWnd, "4");  // typed, not yet stored
  ChooseInNextMenu(grid().m_hWnd, 'n');
  RightClickBelowTheRows();
  ASSERT_TRUE(PumpUntil([] { return Uloha.m_Radiatory.Count == 3; }, 20000)) << "\"Nový\" did not run";
  CPolozkaVELUNA* added = Uloha.m_Radiatory.Array[2];
  EXPECT_EQ(4, a->m_Pocet) << "the typed count went to its own row before the command";
  EXPECT_EQ(2, grid().GetNextItem(-1, GRDIS_SELECTED));
  TypeAndTab("7");
  EXPECT_EQ(7, added->m_Pocet);
  EXPECT_EQ(4, a->m_Pocet);
  EXPECT_DOUBLE_EQ(12000, host.Cell(grid(), a, 19).realValue) << "4 x 3 000 Kč";
  EXPECT_DOUBLE_EQ(7 * 3500, host.Cell(grid(), added, 19).realValue) << "the copy of the last row, 3 500 Kč a piece";
}

TEST_F(VelunaMenuWithOpenCell, ARefusedCountKeepsTheMenuShutAndTheRowsAsTheyWere) {
  MessageBoxRecorder boxes;
  TypeText(grid().m_hWnd, "1000001");
  bool menuShown = false;
  PostTask([&] {
    if (!MenuWindow(false)) return;
    menuShown = true;
    ::EndMenu();
  });
  RightClickBelowTheRows();
  EXPECT_FALSE(menuShown);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Počet smí být od 0 do 1 000 000.", boxes.Boxes()[0].text);
  EXPECT_EQ(2, Uloha.m_Radiatory.Count);
  EXPECT_EQ(3, a->m_Pocet);
  EXPECT_TRUE(grid().m_bEditing) << "the refused count stays in its cell";
  EXPECT_EQ(VelunaHost::RowOf(grid(), a), grid().m_nEditRow);
  EXPECT_STREQ("1000001", grid().m_szEdit);
  PressKey(VK_ESCAPE);  // gives the count up while the boxes are still recorded
  EXPECT_EQ(3, a->m_Pocet);
}
