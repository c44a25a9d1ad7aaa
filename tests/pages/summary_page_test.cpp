// The summary page in a tab host on the screen: the cells shown, the rates
// typed into the calculation grid, the item commands of the grille and
// accessory lists with their menu and keys, and "&Zavřít".
#include <gtest/gtest.h>

#include "JobWindowMessages.h"
#include "Nenastaveno.h"
#include "PageVeluna2Res.h"
#include "SouborUlohy.h"
#include "jobfixture.h"
#include "numbertexts.h"
#include "summaryfixture.h"

using namespace summary;
using namespace testsupport;

namespace {

std::vector<std::string> Column(SummaryHost& host, CGrid& grid, int columnId) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid.GetItemCount(); row++) texts.push_back(host.Text(grid, row, columnId));
  return texts;
}

typedef std::vector<std::string> Texts;

// Whole money as the calculation grid shows it; nothing for 0.
std::string Shown(double money) { return money == 0 ? "" : std::to_string(static_cast<long long>(money)); }

}  // namespace

TEST_F(SummaryPage, CellsOfTheThreeGridsAsShown) {
  CMrizka* grille = AddGrille("WZ-1202641060Y", 2, 100);
  grille->m_Sirka = 26;
  grille->m_Delka = 120;
  grille->m_Povrch = 41;
  grille->m_Barva = 6;
  grille->m_Podelna = 1;
  grille->m_PriplatekPodelna = 0.1;
  grille->m_PriplatekNater = 0.3;
  CMrizka* bare = AddGrille("", 1, 0);
  bare->m_Povrch = -1;
  bare->m_Barva = 3;
  AddAccessory("Ventil", 3, 12);
  AddAccessory("Zátka", 2, NENASTAVENO);
  AddCommission("Příslušenství", 10, 0);
  Open();

  ASSERT_EQ(host.grilles().GetItemCount(), 2);
  const struct {
    int column;
    const char* first;
    const char* second;
  } grilleCells[] = {
      {MRI_PC, "3001", "3002"},         {MRI_SIRKA, "26", "0"},
      {MRI_DELKA, "120", "0"},          {MRI_ORIENTACE, "L", "R"},
      {MRI_MATERIAL, "Ocel", ""},       {MRI_POVRCH, "6 - RAL 9006", ""},
      {MRI_KOD, "WZ-1202641060Y", ""},  {MRI_POCET, "2", "1"},
      {MRI_CENA, "100", ""},            {MRI_PODELNA, "10", "0"},
      {MRI_LAK, "30", "0"},             {MRI_ROZPERKA, "0", "0"},
      {MRI_S_PRIPLATKEM, "140", ""},    {MRI_CELKEM, "280", ""},
  };
  for (const auto& c : grilleCells) {
    EXPECT_EQ(host.Text(host.grilles(), 0, c.column), c.first) << c.column;
    EXPECT_EQ(host.Text(host.grilles(), 1, c.column), c.second) << c.column;
  }

  EXPECT_EQ(Column(host, host.accessories(), PRI_PC), (Texts{"4001", "4002"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_NAZEV), (Texts{"Ventil", "Zátka"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_CENA), (Texts{"12", ""}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_CELKEM), (Texts{"36", ""}));

  // The summary: the priced grille and the accessories; zeros show empty,
  // the piece count always; the sums line in bold.
  EXPECT_EQ(Column(host, host.summary(), KAL_SKUPINA),
            (Texts{"QUIRENT mřížky samostatně", "Příslušenství", "Součty"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_POCET), (Texts{"2", "3", "5"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_CENA_SP), (Texts{"280", "36", "316"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_PROVIZE), (Texts{"", "10,0", ""}));
  EXPECT_EQ(Column(host, host.summary(), KAL_CASTKA_PROVIZE), (Texts{"", "4", "4"}));
  // No discount: each line offers at its price with surcharges.
  EXPECT_EQ(Column(host, host.summary(), KAL_NABIDKOVA_CENA), (Texts{"280", "36", "316"}));
  structGridItemInfo record;
  host.Text(host.summary(), 2, KAL_SKUPINA, &record);
  EXPECT_EQ(record.bold, 1);
  host.Text(host.summary(), 1, KAL_SKUPINA, &record);
  EXPECT_EQ(record.bold, 0);
}

// The offer of a job worked out by hand (jobfixture::kOfferCases): a line
// without a discount rate offers at its price with surcharges, and the sums
// line adds the offers of every line.
TEST_F(SummaryPage, EveryLineOffersAndTheSumsLineAddsThemAll) {
  jobfixture::AppendOfferItems(Uloha);
  Open();
  for (const auto& c : jobfixture::kOfferCases) {
    SCOPED_TRACE(c.name);
    Uloha.m_Provize.Array.DeleteAll();
    jobfixture::AppendOfferRates(Uloha, c);
    host.page().SendMessage(WM_UPDATE_PAGE);
    ASSERT_EQ(host.summary().GetItemCount(), jobfixture::OFFER_LINES);
    for (int i = 0; i < jobfixture::OFFER_LINES; i++) {
      const jobfixture::OfferLine& e = c.lines[i];
      EXPECT_EQ(host.Text(host.summary(), i, KAL_SKUPINA), jobfixture::kOfferLineNames[i]);
      EXPECT_EQ((Texts{host.Text(host.summary(), i, KAL_CENA_SP), host.Text(host.summary(), i, KAL_CASTKA_PROVIZE),
                       host.Text(host.summary(), i, KAL_CASTKA_RABATU),
                       host.Text(host.summary(), i, KAL_NABIDKOVA_CENA)}),
                (Texts{Shown(jobfixture::kOfferLinePrices[i]), Shown(e.commission), Shown(e.discount),
                       Shown(e.offer)}))
          << jobfixture::kOfferLineNames[i];
    }
  }
  // A discount typed and taken away again: the line offers its price once more.
  Uloha.m_Provize.Array.DeleteAll();
  jobfixture::AppendOfferRates(Uloha, jobfixture::kOfferCases[2]);
  host.page().SendMessage(WM_UPDATE_PAGE);
  ASSERT_EQ(host.Text(host.summary(), 1, KAL_NABIDKOVA_CENA), "5490");
  TypeIntoCell(host.summary(), 1, KAL_RABAT, "", &host.page().m_List);
  EXPECT_EQ(host.Text(host.summary(), 1, KAL_NABIDKOVA_CENA), "6100");
  EXPECT_EQ(host.Text(host.summary(), 4, KAL_NABIDKOVA_CENA), std::to_string(21135 - 5490 + 6100));
}

// Amounts that are a half in decimal show rounded up, in the rows as in the
// lines that add them, by hand: a grille of 1 450 with 15 % for lengthwise
// slats is 1 667,5, three of them 5 002,5; 15 accessories at 4,10 are 61,5.
TEST_F(SummaryPage, HalvesShowRoundedUpInTheRowsAndTheirLines) {
  AddGrille("WZ-1", 3, 1450)->m_PriplatekPodelna = 15 / 100.0;  // as the grille grid stores 15 %
  AddAccessory("Zátka", 15, 4.10);
  Open();
  EXPECT_EQ(host.Text(host.grilles(), 0, MRI_S_PRIPLATKEM), "1668");
  EXPECT_EQ(host.Text(host.grilles(), 0, MRI_CELKEM), "5003");
  EXPECT_EQ(Column(host, host.accessories(), PRI_CELKEM), (Texts{"62"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_CENA_S), (Texts{"4350", "62", "4412"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_CENA_SP), (Texts{"5003", "62", "5065"}));
}

// Money beyond 2 147 483 647 shows whole in every cell, and the sums line
// adds what the lines show (jobfixture::kBillionLines, worked out by hand).
TEST_F(SummaryPage, MoneyBeyondTheIntRangeShowsWholeAndAddsUp) {
  jobfixture::AppendBillionBudget(Uloha);
  Open();
  EXPECT_EQ(Column(host, host.accessories(), PRI_CELKEM), (Texts{"1000000000", "1000000000", "1000000000", "1"}));
  ASSERT_EQ(host.summary().GetItemCount(), jobfixture::BILLION_LINES);
  for (int i = 0; i < jobfixture::BILLION_LINES; i++) {
    const jobfixture::MoneyLine& e = jobfixture::kBillionLines[i];
    EXPECT_EQ(host.Text(host.summary(), i, KAL_SKUPINA), e.name);
    EXPECT_EQ((Texts{host.Text(host.summary(), i, KAL_POCET), host.Text(host.summary(), i, KAL_CENA_S),
                     host.Text(host.summary(), i, KAL_CENA_SP), host.Text(host.summary(), i, KAL_ZAKLAD_PROVIZE),
                     host.Text(host.summary(), i, KAL_ZAKLAD_RABATU), host.Text(host.summary(), i, KAL_CASTKA_PROVIZE),
                     host.Text(host.summary(), i, KAL_CASTKA_RABATU), host.Text(host.summary(), i, KAL_NABIDKOVA_CENA)}),
              (Texts{std::to_string(e.count), Shown(e.base), Shown(e.surcharged), Shown(e.commissionBase),
                     Shown(e.discountBase), Shown(e.commission), Shown(e.discount), Shown(e.offer)}))
        << e.name;
  }
}

TEST_F(SummaryPage, RatesTypedIntoLinesRecomputeButNotIntoTheSumsLine) {
  AddAccessory("Ventil", 1, 250);
  Open();
  ASSERT_EQ(host.summary().GetItemCount(), 2);
  Uloha.m_Zmeneno = 0;
  TypeIntoCell(host.summary(), 0, KAL_PROVIZE, "10", &host.page().m_List);
  TypeIntoCell(host.summary(), 0, KAL_RABAT, "20", &host.page().m_List);
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_CASTKA_PROVIZE), "25");
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_CASTKA_RABATU), "50");
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_NABIDKOVA_CENA), "200");
  EXPECT_EQ(host.Text(host.summary(), 1, KAL_NABIDKOVA_CENA), "200");
  EXPECT_EQ(Uloha.m_Zmeneno, 1);  // the job file keeps them: closing asks to save

  CGrid& grid = host.summary();
  for (int column : {KAL_PROVIZE, KAL_RABAT}) {
    EXPECT_EQ(grid.QueryReadOnly(0, grid.FindRegisteredColumn(column)), 0) << column;
    EXPECT_NE(grid.QueryReadOnly(1, grid.FindRegisteredColumn(column)), 0) << column;
  }

  // Leaving the page hands the rates to the job's commission lines.
  ASSERT_TRUE(host.page().QueryClose());
  ASSERT_EQ(Uloha.m_Provize.Count, 1);
  EXPECT_STREQ((const char*)Uloha.m_Provize.Array[0]->m_Nazev, "Příslušenství");
  EXPECT_DOUBLE_EQ(Uloha.m_Provize.Array[0]->m_Provize, 10);
  EXPECT_DOUBLE_EQ(Uloha.m_Provize.Array[0]->m_Rabat, 20);
}

TEST_F(SummaryPage, AccessoryCommandsNewInsertDeleteAndTheirSummary) {
  Open();
  EXPECT_EQ(host.summary().GetItemCount(), 0);
  host.accessories().SetFocus();
  PressKey(VK_INSERT, kCtrl);
  ASSERT_EQ(Uloha.m_Prislusenstvi.Count, 1);
  EXPECT_EQ(Uloha.m_Prislusenstvi.Array[0]->m_Cislo, 4001);
  EXPECT_EQ(Uloha.m_Zmeneno, 1);
  // The new row is being edited in its name column: typing names it.
  ASSERT_TRUE(host.accessories().m_bEditing);
  TypeText(host.accessories().m_hWnd, "Ventil");
  host.accessories().EndEditField();
  PumpMessages();
  EXPECT_STREQ((const char*)Uloha.m_Prislusenstvi.Array[0]->m_Nazev, "Ventil");
  EXPECT_EQ(Column(host, host.summary(), KAL_SKUPINA), (Texts{"Příslušenství", "Součty"}));
  TypeIntoCell(host.accessories(), 0, PRI_CENA, "30", &host.page().m_List);
  TypeIntoCell(host.accessories(), 0, PRI_POCET, "2", &host.page().m_List);
  EXPECT_EQ(host.Text(host.summary(), 1, KAL_CENA_S), "60");

  // Inserted above the selected row; the list renumbered.
  host.Select(host.accessories(), 0);
  host.accessories().SetFocus();
  PressKey(VK_INSERT, kCtrl | kShift);
  ASSERT_EQ(Uloha.m_Prislusenstvi.Count, 2);
  host.accessories().EndEditField();
  PumpMessages();
  EXPECT_EQ(Column(host, host.accessories(), PRI_PC), (Texts{"4001", "4002"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_NAZEV), (Texts{"", "Ventil"}));

  // Delete asks; No keeps the row, Yes removes it and the summary follows.
  host.Select(host.accessories(), 1);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    host.accessories().SetFocus();
    PressKey(VK_DELETE, kCtrl);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Opravdu odstranit vybranou položku?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Dotaz");
    EXPECT_EQ(Uloha.m_Prislusenstvi.Count, 2);
  }
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    host.accessories().SetFocus();
    PressKey(VK_DELETE, kCtrl);
  }
  ASSERT_EQ(Uloha.m_Prislusenstvi.Count, 1);
  EXPECT_EQ(Column(host, host.accessories(), PRI_NAZEV), (Texts{""}));
  // The row left is empty: no line.
  EXPECT_EQ(host.summary().GetItemCount(), 0);
  // The last one deleted: no summary left.
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    host.page().DeleteItem_Pri();
  }
  EXPECT_EQ(Uloha.m_Prislusenstvi.Count, 0);
  EXPECT_EQ(host.summary().GetItemCount(), 0);
}

// Tab or Enter in the last cell of the last accessory row makes a new row;
// Escape takes it away again while nothing has been stored in it, and so an
// inserted row. A new row with a name, and an empty row the job already had,
// stay.
TEST_F(SummaryPage, EscapeTakesANewEmptyAccessoryRowAway) {
  AddAccessory("Ventil", 2, 10);
  AddAccessory("", 1, 0);
  Open();
  CGrid& grid = host.accessories();
  for (UINT key : {VK_TAB, VK_RETURN}) {
    SCOPED_TRACE(key == VK_TAB ? "Tab" : "Enter");
    ASSERT_TRUE(grid.SetEditField(1, PRI_CENA, TRUE));
    grid.SetFocus();
    PressKey(key);
    PumpMessages();
    ASSERT_EQ(Uloha.m_Prislusenstvi.Count, 3);
    ASSERT_TRUE(grid.m_bEditing);
    TypeText(grid.m_hWnd, "Zá");  // typed, not stored
    PressKey(VK_ESCAPE);
    PumpMessages();
    EXPECT_EQ(Uloha.m_Prislusenstvi.Count, 2);
    EXPECT_EQ(Column(host, grid, PRI_PC), (Texts{"4001", "4002"}));
    EXPECT_EQ(Column(host, host.summary(), KAL_POCET), (Texts{"2", "2"}));
  }
  // Inserted above the first row, which numbers the list again; taken away,
  // the numbers are as before.
  host.Select(grid, 0);
  grid.SetFocus();
  PressKey(VK_INSERT, kCtrl | kShift);
  PumpMessages();
  ASSERT_EQ(Column(host, grid, PRI_PC), (Texts{"4001", "4002", "4003"}));
  PressKey(VK_ESCAPE);
  PumpMessages();
  EXPECT_EQ(Column(host, grid, PRI_NAZEV), (Texts{"Ventil", ""}));
  EXPECT_EQ(Column(host, grid, PRI_PC), (Texts{"4001", "4002"}));
  // Escape that the grid does not take goes on to the dialogs around it,
  // which in the tests' host takes the focus away: these two come last.
  grid.SetFocus();
  PressKey(VK_INSERT, kCtrl);
  ASSERT_TRUE(grid.m_bEditing);
  TypeText(grid.m_hWnd, "Zátka");
  PressKey(VK_TAB);  // the name stored, the count edited
  PumpMessages();
  PressKey(VK_ESCAPE);
  PumpMessages();
  ASSERT_EQ(Uloha.m_Prislusenstvi.Count, 3);
  EXPECT_EQ(Column(host, grid, PRI_NAZEV), (Texts{"Ventil", "", "Zátka"}));
  host.Select(grid, 1);
  grid.SetFocus();
  PressKey(VK_ESCAPE);
  PumpMessages();
  EXPECT_EQ(Uloha.m_Prislusenstvi.Count, 3) << "the job's own empty row stays";
}

// Accessories keep their numbers when one is deleted, so a new one takes the
// next number above the highest in use, never a number still in the list.
TEST_F(SummaryPage, NewAccessoryAfterADeleteGetsANumberOfItsOwn) {
  Open();
  host.page().NewItem_Pri();
  host.page().NewItem_Pri();
  EXPECT_EQ(Column(host, host.accessories(), PRI_PC), (Texts{"4001", "4002"}));
  host.Select(host.accessories(), 0);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    host.page().DeleteItem_Pri();
  }
  EXPECT_EQ(Column(host, host.accessories(), PRI_PC), (Texts{"4002"}));
  host.page().NewItem_Pri();
  EXPECT_EQ(Column(host, host.accessories(), PRI_PC), (Texts{"4002", "4003"}));
}

TEST_F(SummaryPage, MergeJoinsEqualAccessoriesAndGrillesWithTheirCounts) {
  AddAccessory("Ventil", 1, 10);
  AddAccessory("Zátka", 4, 1);
  AddAccessory("Ventil", 2, 10);
  AddAccessory("Ventil", 3, 10);
  AddGrille("WZ-A", 1, 10);
  AddGrille("WZ-B", 2, 10);
  AddGrille("WZ-A", 5, 10);
  // Not priced yet: their dimensions differ, so they stay apart.
  AddGrille("", 1, 0)->m_Sirka = 20;
  AddGrille("", 1, 0)->m_Sirka = 30;
  Open();
  host.page().m_nMenuGrid = IDC_VELUNA2_PRISLUSENSTVI;
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_SLOUCIT, 0);
  host.page().m_nMenuGrid = IDC_VELUNA2_MRIZKY;
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_SLOUCIT, 0);
  PumpMessages();
  EXPECT_EQ(Column(host, host.accessories(), PRI_NAZEV), (Texts{"Ventil", "Zátka"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_POCET), (Texts{"6", "4"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_PC), (Texts{"4001", "4002"}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_KOD), (Texts{"WZ-A", "WZ-B", "", ""}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_POCET), (Texts{"6", "2", "1", "1"}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_SIRKA), (Texts{"0", "0", "20", "30"}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_PC), (Texts{"3001", "3002", "3003", "3004"}));
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_POCET), "8");
  EXPECT_EQ(host.Text(host.summary(), 1, KAL_POCET), "10");
}

// Rows of one name or order code at another price or surcharge stay apart
// and the designer is told how many; no merge changes a total. By hand:
// "Ventil TRV" 4 x 125,5 = 502 and 2 x 200 + 1 x 200 = 600, 1 102 in all
// (merged at the first price: 7 x 125,5 = 878,5); grilles WZ-A at 100 with
// 10 % for lengthwise slats 2 x 110 + 3 x 110 = 550 and without 1 x 100:
// 650 (merged at the first: 660).
TEST_F(SummaryPage, MergeKeepsRowsOfAnotherPriceApartAndSaysHowMany) {
  AddAccessory("Ventil TRV", 4, 125.5);
  AddAccessory("Ventil TRV", 2, 200);
  AddAccessory("Ventil TRV", 1, 200);
  AddGrille("WZ-A", 2, 100)->m_PriplatekPodelna = 0.1;
  AddGrille("WZ-A", 1, 100);
  AddGrille("WZ-A", 3, 100)->m_PriplatekPodelna = 0.1;
  Open();
  const Texts offers{"650", "1102", "1752"};
  ASSERT_EQ(Column(host, host.summary(), KAL_NABIDKOVA_CENA), offers);
  MessageBoxRecorder boxes;
  host.page().m_nMenuGrid = IDC_VELUNA2_PRISLUSENSTVI;
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_SLOUCIT, 0);
  host.page().m_nMenuGrid = IDC_VELUNA2_MRIZKY;
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_SLOUCIT, 0);
  PumpMessages();
  EXPECT_EQ(Column(host, host.accessories(), PRI_POCET), (Texts{"4", "3"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_CENA), (Texts{"126", "200"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_PC), (Texts{"4001", "4002"}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_POCET), (Texts{"5", "1"}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_PODELNA), (Texts{"10", "0"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_NABIDKOVA_CENA), offers);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  for (const auto& box : boxes.Boxes()) {
    EXPECT_EQ(box.caption, "Info");
    EXPECT_EQ(box.text,
              "Položky se stejnou specifikací, ale jinou cenou, příplatkem nebo původem nebyly sloučeny.\n"
              "Počet nesloučených položek: 2");
  }
}

TEST_F(SummaryPage, RemoveAllAsksAndEmptiesTheListAndItsSummaryLine) {
  AddAccessory("Ventil", 1, 10);
  AddGrille("WZ-A", 1, 10);
  Open();
  MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  boxes.Answer(IDYES);
  host.page().m_nMenuGrid = IDC_VELUNA2_MRIZKY;
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_ODSTRANIT_VSE, 0);
  EXPECT_EQ(Uloha.m_MrizkySamostatne.Count, 1);
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_ODSTRANIT_VSE, 0);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text, "Opravdu odstranit všechny položky v seznamu?");
  EXPECT_EQ(Uloha.m_MrizkySamostatne.Count, 0);
  EXPECT_EQ(host.grilles().GetItemCount(), 0);
  EXPECT_EQ(Column(host, host.summary(), KAL_SKUPINA), (Texts{"Příslušenství", "Součty"}));
}

TEST_F(SummaryPage, LocalMenuOffersOnlyNewOnAnEmptyList) {
  AddAccessory("Ventil", 1, 10);
  Open();
  const Texts full = {"&Nový\tCtrl+Ins", "Vložit\tShift+Ctrl+Ins", "&Odstranit\tCtrl+Del", "&Odstranit vše",
                      "Sloučit specifikace"};
  EXPECT_EQ(rooms::TrackedItems([&] { host.page().GridLocalMenu_Pri(100, 100); }), full);
  EXPECT_EQ(host.page().m_nMenuGrid, IDC_VELUNA2_PRISLUSENSTVI);
  EXPECT_EQ(rooms::TrackedItems([&] { host.page().GridLocalMenu_Mri(100, 100); }), Texts{"&Nový\tCtrl+Ins"});
  EXPECT_EQ(host.page().m_nMenuGrid, IDC_VELUNA2_MRIZKY);
  // The command goes to the grid whose menu was opened last.
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_NOVY, 0);
  PumpMessages();
  EXPECT_EQ(Uloha.m_MrizkySamostatne.Count, 1);
  EXPECT_EQ(Uloha.m_Prislusenstvi.Count, 1);
}

TEST_F(SummaryPage, CloseButtonClosesTheHolder) {
  Open();
  HWND holder = host.MakeHolder();
  ASSERT_TRUE(::IsWindow(holder));
  Click(::GetDlgItem(host.page().m_hWnd, IDC_VELUNA2_ZAVRIT));
  PumpUntil([&] { return !::IsWindow(holder); });
  EXPECT_FALSE(::IsWindow(holder));
}

// A number too near to zero to read (subnormal, or one that underflows to
// 0) is refused as one too large, never taken as 0: the price stays.
TEST_F(SummaryPage, TypedNumbersOutOfRangeAreRefused) {
  AddAccessory("Ventil", 2, 250);
  Open();
  for (const std::string& typed : TypeableNumberTextsOutOfRange()) {
    SCOPED_TRACE(typed.substr(0, 12) + "... " + std::to_string(typed.size()));
    MessageBoxRecorder boxes;
    TypeIntoCell(host.accessories(), 0, PRI_CENA, typed, &host.page().m_List);
    EXPECT_EQ(host.Text(host.accessories(), 0, PRI_CENA), "250");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Cena smí být od 0 do 1 000 000 000.");
  }
  EXPECT_EQ(Uloha.m_Prislusenstvi.Array[0]->m_Cena, 250.0);
}

// An accessory's price reads the whole text, typed or pasted: "1 000" is
// 1 000 Kč (before, 1 Kč), "12-5" and the other texts that are no number
// within the price's range are refused with its box and the price stays.
TEST_F(SummaryPage, PricesAreReadFromTheWholeText) {
  AddAccessory("Ventil", 2, 250);
  Open();
  for (const TypedNumberText& row : TypedNumberTexts()) {
    for (const bool pasted : {false, true}) {
      if (!pasted && !TypeableInto(false, row.text)) continue;
      SCOPED_TRACE("\"" + row.text.substr(0, 20) + "\" " + (pasted ? "pasted" : "typed"));
      Uloha.m_Prislusenstvi.Array[0]->m_Cena = 250;
      MessageBoxRecorder boxes;
      if (pasted) PasteIntoCell(host.accessories(), 0, PRI_CENA, row.text, &host.page().m_List);
      else TypeIntoCell(host.accessories(), 0, PRI_CENA, row.text, &host.page().m_List);
      const bool taken = row.real && row.value >= 0 && row.value <= 1e9;
      EXPECT_EQ(taken ? row.value : 250.0, Uloha.m_Prislusenstvi.Array[0]->m_Cena);
      ASSERT_EQ(taken ? 0u : 1u, boxes.Boxes().size());
      if (!taken) {
        EXPECT_EQ("Cena smí být od 0 do 1 000 000 000.", boxes.Boxes()[0].text);
      }
    }
  }
}

// Numbers typed beyond their cell's limit: prices and rates beyond what a job
// file keeps (it would read them back as not set), prices and rates below 0
// (a negative price would show empty and add nothing; a rate counts
// as none), a discount above 100 %, counts below 0 or above a million pieces,
// and numbers too large to read at all. The cell keeps its value and a box
// names the range; the limit itself is taken. A grille's width or length,
// handed over by its list, is within 10 m. (The grilles' surcharges come
// from their lists only.)
TEST_F(SummaryPage, TypedNumbersBeyondTheirCellsLimitAreRefused) {
  const std::string kPrice = "Cena smí být od 0 do 1 000 000 000.";
  const std::string kRate = "Sazba smí být od 0 do 1 000 %.";
  const std::string kDiscount = "Sazba rabatu smí být od 0 do 100 %.";
  const std::string kCount = "Počet smí být od 0 do 1 000 000.";
  const std::string kGrilleSize = "Rozměr mřížky smí být od 0 do 1 000 cm.";
  // Only digits, signs, points and commas can be typed: 400 digits are a
  // number too large to read.
  const std::string huge(400, '9'), minusHuge = "-" + huge;
  AddAccessory("Ventil", 2, 250);
  AddGrille("WZ-1", 3, 100);
  AddAccessory("Držák", 1000000, 1);
  Open();
  struct Case {
    CGrid& (SummaryHost::*grid)();
    int column;
    const char* typed;
    const char* kept;
    const std::string& box;
  } cases[] = {
      {&SummaryHost::accessories, PRI_CENA, "1000000001", "250", kPrice},
      {&SummaryHost::accessories, PRI_CENA, huge.c_str(), "250", kPrice},
      {&SummaryHost::grilles, MRI_CENA, "2000000000", "100", kPrice},
      {&SummaryHost::grilles, MRI_CENA, "-10000000000", "100", kPrice},
      {&SummaryHost::grilles, MRI_CENA, "-1", "100", kPrice},
      {&SummaryHost::accessories, PRI_CENA, "-0,5", "250", kPrice},
      {&SummaryHost::summary, KAL_PROVIZE, "10000", "", kRate},
      {&SummaryHost::summary, KAL_PROVIZE, huge.c_str(), "", kRate},
      {&SummaryHost::summary, KAL_PROVIZE, "-10", "", kRate},
      {&SummaryHost::summary, KAL_RABAT, "-0,5", "", kDiscount},
      {&SummaryHost::summary, KAL_RABAT, "100,5", "", kDiscount},
      {&SummaryHost::summary, KAL_RABAT, "1000", "", kDiscount},
      {&SummaryHost::summary, KAL_RABAT, minusHuge.c_str(), "", kDiscount},
      {&SummaryHost::accessories, PRI_POCET, "1000001", "2", kCount},
      {&SummaryHost::accessories, PRI_POCET, "-1000001", "2", kCount},
      {&SummaryHost::accessories, PRI_POCET, "-5", "2", kCount},
      {&SummaryHost::grilles, MRI_POCET, "-1", "3", kCount},
      {&SummaryHost::accessories, PRI_POCET, "3000000000", "2", kCount},
      {&SummaryHost::grilles, MRI_POCET, "1500000000", "3", kCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed).substr(0, 12) + " in column " + std::to_string(c.column));
    CGrid& grid = (host.*c.grid)();
    MessageBoxRecorder boxes;
    TypeIntoCell(grid, 0, c.column, c.typed, &host.page().m_List);
    EXPECT_EQ(host.Text(grid, 0, c.column), c.kept);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, c.box);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Chyba");
  }
  // A grille's width and length come from their lists: a value handed over
  // beyond 10 m is refused all the same.
  for (int column : {MRI_SIRKA, MRI_DELKA})
    for (int value : {1001, -1}) {
      SCOPED_TRACE(std::to_string(value) + " in column " + std::to_string(column));
      CGrid& grid = host.grilles();
      ASSERT_TRUE(grid.SetEditField(0, column, TRUE));
      PumpMessages();
      if (host.page().m_List.m_hWnd) host.page().m_List.DestroyWindow();
      MessageBoxRecorder boxes;
      structGridItemInfo handed;
      handed.intValue = value;
      handed.noValue = 0;
      grid.SetEditFieldValue(&handed);
      grid.SetEditModified();
      grid.EndEditField();
      PumpMessages();
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text, kGrilleSize);
      if (grid.m_bEditing) grid.CancelEdit();
    }
  EXPECT_EQ(Uloha.m_Prislusenstvi.Array[0]->m_Pocet, 2);
  EXPECT_EQ(Uloha.m_MrizkySamostatne.Array[0]->m_Pocet, 3);
  EXPECT_EQ(Uloha.m_MrizkySamostatne.Array[0]->m_Cena, 100.0);
  EXPECT_EQ(Uloha.m_MrizkySamostatne.Array[0]->m_Sirka, 0);
  EXPECT_EQ(Uloha.m_MrizkySamostatne.Array[0]->m_Delka, 0);

  // At the limits: taken, and a price at the top of the range with a large
  // count sums without overflow.
  const struct {
    CGrid& (SummaryHost::*grid)();
    int row, column;
    const char* typed;
    const char* shown;
  } taken[] = {
      {&SummaryHost::accessories, 1, PRI_CENA, "1000000000", "1000000000"},
      {&SummaryHost::summary, 0, KAL_PROVIZE, "1000", "1000,0"},
      {&SummaryHost::summary, 0, KAL_RABAT, "100", "100,0"},
      {&SummaryHost::accessories, 0, PRI_POCET, "0", "0"},
      {&SummaryHost::summary, 0, KAL_RABAT, "0", ""},
      {&SummaryHost::accessories, 0, PRI_POCET, "1000000", "1000000"},
      {&SummaryHost::grilles, 0, MRI_POCET, "1000000", "1000000"},
  };
  MessageBoxRecorder boxes;
  for (const auto& t : taken) {
    SCOPED_TRACE(t.typed);
    TypeIntoCell((host.*t.grid)(), t.row, t.column, t.typed, &host.page().m_List);
    EXPECT_EQ(host.Text((host.*t.grid)(), t.row, t.column), t.shown);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Counts of many lines add up beyond the int range without wrapping: 2 148
// radiators of a million pieces each are 2 148 000 000 pieces (2^31 is
// 2 147 483 648), on their line and on the sums line.
TEST_F(SummaryPage, CountsOfManyItemsAddUpWithoutWrapping) {
  for (int i = 0; i < 2148; i++) AddItem(Uloha.m_Radiatory, "TAMIR", 1000000, NENASTAVENO);
  AddAccessory("Ventil", 1000000, 1);
  Open();
  EXPECT_EQ(Column(host, host.summary(), KAL_SKUPINA), (Texts{"TAMIR", "Příslušenství", "Součty"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_POCET), (Texts{"2148000000", "1000000", "2149000000"}));
}

// Counts a job file holds as older builds let them be typed (written by
// tests/fixtures/gen_jobfile.py) show as stored: 2 000 000 000 pieces with
// their money whole, and a count below 0 with no total, counted as none. The
// lines add up to the sums (by hand: grilles 2e9 x 2 x 1.5 = 6e9,
// accessories 2e9 x 3 = 6e9, the radiator item 2e9 x 10 = 2e10).
TEST_F(SummaryPage, StoredCountsShowAsStoredAndTheLinesAddUpToTheSums) {
  ASSERT_EQ(CtiUlohu(FixturePath("job_big_counts.kvx").c_str(), &Uloha), 1);
  Open();
  EXPECT_EQ(Column(host, host.grilles(), MRI_POCET), (Texts{"2000000000", "-5"}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_CELKEM), (Texts{"6000000000", ""}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_POCET), (Texts{"2000000000", "-5"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_CELKEM), (Texts{"6000000000", ""}));
  EXPECT_EQ(Column(host, host.summary(), KAL_SKUPINA),
            (Texts{"TAMIR", "QUIRENT mřížky samostatně", "Příslušenství", "Součty"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_POCET), (Texts{"2000000000", "2000000000", "2000000000", "6000000000"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_CENA_S),
            (Texts{"20000000000", "4000000000", "6000000000", "30000000000"}));
  EXPECT_EQ(Column(host, host.summary(), KAL_NABIDKOVA_CENA),
            (Texts{"20000000000", "6000000000", "6000000000", "32000000000"}));
}

// Merging adds equal rows' counts only while the sum stays within a million
// pieces (what a job file keeps); beyond, the rows stay apart.
TEST_F(SummaryPage, MergeKeepsRowsApartWhoseCountsWouldPassAMillion) {
  AddAccessory("Ventil", 600000, 10);
  AddAccessory("Ventil", 400000, 10);
  AddAccessory("Ventil", 1, 10);
  AddAccessory("Zátka", 1000000, 1);
  AddAccessory("Zátka", 1000000, 1);
  AddGrille("WZ-A", 999999, 10);
  AddGrille("WZ-A", 2, 10);
  Open();
  host.page().m_nMenuGrid = IDC_VELUNA2_PRISLUSENSTVI;
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_SLOUCIT, 0);
  host.page().m_nMenuGrid = IDC_VELUNA2_MRIZKY;
  host.page().SendMessage(WM_COMMAND, ID_VELUNA_SLOUCIT, 0);
  PumpMessages();
  EXPECT_EQ(Column(host, host.accessories(), PRI_NAZEV), (Texts{"Ventil", "Ventil", "Zátka", "Zátka"}));
  EXPECT_EQ(Column(host, host.accessories(), PRI_POCET), (Texts{"1000000", "1", "1000000", "1000000"}));
  EXPECT_EQ(Column(host, host.grilles(), MRI_POCET), (Texts{"999999", "2"}));
  // Every piece keeps its price: 1 000 001 × 10 + 2 000 000 × 1.
  EXPECT_EQ(host.Text(host.summary(), 1, KAL_POCET), "3000001");
  EXPECT_EQ(host.Text(host.summary(), 1, KAL_CENA_S), "12000010");
}

// The lines are made again when an accessory or grille is added or removed:
// rates typed on the page before stay on their lines.
TEST_F(SummaryPage, TypedRatesStayWhenTheLinesAreMadeAgain) {
  AddAccessory("Ventil", 1, 250);
  Open();
  TypeIntoCell(host.summary(), 0, KAL_PROVIZE, "10", &host.page().m_List);
  TypeIntoCell(host.summary(), 0, KAL_RABAT, "20", &host.page().m_List);
  host.accessories().SetFocus();
  PressKey(VK_INSERT, kCtrl);
  host.accessories().EndEditField();
  PumpMessages();
  ASSERT_EQ(Uloha.m_Prislusenstvi.Count, 2);
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_PROVIZE), "10,0");
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_RABAT), "20,0");
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_NABIDKOVA_CENA), "200");
}

// An accessory's count is a whole number: blanks typed key by key are taken
// as in the price's real cell.
TEST_F(SummaryPage, WholeNumbersTypedWithBlanks) {
  AddAccessory("Ventil", 2, 250);
  Open();
  const struct { const char* typed; int count; } cases[] = {{"1 000", 1000}, {" 12 ", 12}, {"12 500", 12500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    MessageBoxRecorder boxes;
    TypeIntoCell(host.accessories(), 0, PRI_POCET, c.typed, &host.page().m_List);
    EXPECT_EQ(c.count, Uloha.m_Prislusenstvi.Array[0]->m_Pocet);
    EXPECT_TRUE(boxes.Boxes().empty());
  }
}

// "Vložit" in a list sorted by another column inserts before the selected
// row's item in the job's order, which is the list's numbering and the
// printout's order; the row is shown above the selected one, and once the
// sort is taken away the grid shows the job's order.
TEST_F(SummaryPage, InsertInASortedListGoesBeforeTheSelectedItemInTheJob) {
  // Sorted by name, Šroubení is no longer the first row, as it is in the job.
  CPrislusenstvi* sroubeni = AddAccessory("Šroubení", 1, 120);
  AddAccessory("Ventil", 2, 455);
  AddAccessory("Hlavice", 3, 99.5);
  AddAccessory("Ateska", 1, 10);
  AddGrille("B", 1, 100);
  CMrizka* second = AddGrille("A", 1, 200);
  Open();
  host.ShowAllColumns(host.accessories());
  host.ShowAllColumns(host.grilles());
  const struct {
    const char* what;
    CGrid* grid;
    int sortColumn;
    void* selected;
    UINT way;  // 0: the menu's "Vložit", else Shift+Ctrl+Ins
  } cases[] = {{"accessories by name, the menu", &host.accessories(), PRI_NAZEV, sroubeni, 0},
               {"grilles by order code, the keys", &host.grilles(), MRI_KOD, second, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGrid& grid = *c.grid;
    grid.SortByHeaderMenu(grid.ActiveView()->FindColumn(c.sortColumn), 1);
    const int row = RowOf(grid, c.selected);
    host.Select(grid, row);
    grid.SetFocus();
    if (c.way) {
      PressKey(VK_INSERT, kCtrl | kShift);
    } else {
      host.page().m_nMenuGrid = IDC_VELUNA2_PRISLUSENSTVI;
      host.page().SendMessage(WM_COMMAND, ID_VELUNA_VLOZIT);
    }
    grid.EndEditField();
    PumpMessages();
    void* inserted = nullptr;
    ASSERT_TRUE(grid.GetItemData(row, &inserted)) << "the new row shows where the selected one was";
    EXPECT_NE(c.selected, inserted);
    EXPECT_EQ(row + 1, RowOf(grid, c.selected));
    grid.ActiveView()->ClearSortKeys();
    grid.Sort();
    for (int r = 0; r < grid.GetItemCount(); r++) {
      void* data = nullptr;
      grid.GetItemData(r, &data);
      if (&grid == &host.accessories()) EXPECT_EQ(Uloha.m_Prislusenstvi.Array[r], data) << "row " << r;
      else EXPECT_EQ(Uloha.m_MrizkySamostatne.Array[r], data) << "row " << r;
    }
  }
  // The job's order and its numbering: the new accessory before Šroubení,
  // the new grille before the second one.
  EXPECT_EQ(Column(host, host.accessories(), PRI_NAZEV), (Texts{"", "Šroubení", "Ventil", "Hlavice", "Ateska"}));
  ASSERT_EQ(5, Uloha.m_Prislusenstvi.Count);
  EXPECT_EQ(sroubeni, Uloha.m_Prislusenstvi.Array[1]);
  EXPECT_EQ(4002, sroubeni->m_Cislo);
  EXPECT_EQ(4001, Uloha.m_Prislusenstvi.Array[0]->m_Cislo);
  ASSERT_EQ(3, Uloha.m_MrizkySamostatne.Count);
  EXPECT_EQ(second, Uloha.m_MrizkySamostatne.Array[2]);
  EXPECT_EQ(3002, Uloha.m_MrizkySamostatne.Array[1]->m_Cislo);
}
