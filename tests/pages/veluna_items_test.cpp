// The "Radiátory" page's item lists: radiators of the rooms taken over and
// removed again, and new, inserted, deleted and merged items with their
// numbers.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Ceniky.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "PageVeluna2.h"
#include "PolozkaVELUNA.h"
#include "Teleso.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "roomsfixture.h"
#include "velunafixture.h"

using namespace testsupport;
using namespace veluna;

namespace {

using Numbers = std::vector<int>;

void Key(CTeleso* t, char catalogue, int model, int row, int body) {
  t->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  t->m_Klic.Katalog[0] = catalogue;
  t->m_Klic.Katalog[1] = 0;
  t->m_Klic.Model = model;
  t->m_Klic.Typ = row;
  t->m_Klic.Polozka = body;
}

class VelunaItems : public VelunaPage {
protected:
  void TearDown() override {
    VelunaPage::TearDown();
    rooms::ResetJob();
  }
  CPolozkaVELUNA* Item(bool convector, const char* spec, int colour, int count) {
    CPolozkaVELUNA* p = AddItem(convector, 3, 1, 1, 600, 1000);
    p->m_Specifikace = spec;
    p->m_Barva = colour;
    p->m_Pocet = count;
    return p;
  }
  static std::vector<CPolozkaVELUNA*> Items(bool convector) {
    TIdPtrArray<CPolozkaVELUNA>& list = convector ? Uloha.m_Konvektory : Uloha.m_Radiatory;
    std::vector<CPolozkaVELUNA*> items;
    for (int i = 0; i < list.Count; i++) items.push_back(list.Array[i]);
    return items;
  }
  static Numbers NumbersOf(bool convector) {
    Numbers numbers;
    for (CPolozkaVELUNA* p : Items(convector)) numbers.push_back(p->m_Cislo);
    return numbers;
  }
  void SelectRow(CGrid& grid, int row) {
    grid.DeselectAll();
    grid.SetItemState(row, 12, 12);
    PumpMessages();
  }
};

TEST_F(VelunaItems, RoomsRadiatorsOfTheBrandWithPiecesAreTakenOverAndRemoved) {
  CProvozniSkupina* group = rooms::AddGroup(1, 0, "Byt", true);
  CMistnost* room = rooms::AddRoom(group, "101", "Pokoj", 4);
  Key(room->m_Telesa.Array[0], 'T', 3, 1, 1);
  Key(room->m_Telesa.Array[1], 'T', 3, 1, 1);
  Key(room->m_Telesa.Array[2], 'K', 1, 1, 1);
  Key(room->m_Telesa.Array[3], 'T', 3, 2, 1);
  CPolozkaVELUNA* byHand = AddItem(false, 5, 1, 1, 500, 600);
  Open();
  host.Show();
  // The bill as the design page leaves it (every link builds it again), with
  // an entry of another brand and one without pieces.
  auto bill = [&] {
    Uloha.m_Data.Link(&g_XKTelesa, &g_XKKonvektory);
    ASSERT_EQ(3, Uloha.m_Data.m_KUZak.m_Telesa.Count);
    CKUTelesa* other = Uloha.m_Data.m_KUZak.NajdiPodleKlice(room->m_Telesa.Array[3]->m_Klic);
    ASSERT_NE(nullptr, other);
    strcpy(other->m_Znacka, "Jiná značka");
    CKUTelesa* unused = new CKUTelesa;
    unused->NastavZKatalogu(g_XKTelesa.NajdiTeleso(3, 1, 2));
    Uloha.m_Data.m_KUZak.Zarad(unused);
  };
  bill();
  Uloha.m_Zmeneno = 0;
  host.page().NactiTelesaZMistnosti();
  EXPECT_EQ(1, Uloha.m_Zmeneno);
  ASSERT_EQ((Numbers{1001, 1002}), NumbersOf(false));
  ASSERT_EQ((Numbers{2001}), NumbersOf(true));
  CPolozkaVELUNA* tamir = Items(false)[1];
  EXPECT_EQ(2, tamir->m_Pocet);
  EXPECT_EQ("TAMIR", std::string(tamir->m_Linie));
  EXPECT_EQ(22, tamir->m_Typ);
  EXPECT_NE(0, tamir->m_Priznaky & CPolozkaVELUNA::priznakZKusovniku);
  ASSERT_NE(nullptr, tamir->m_KatalogoveTeleso);  // linked after the take-over
  EXPECT_EQ(3000, tamir->m_KatalogoveTeleso->m_Cena);
  CPolozkaVELUNA* quirent = Items(true)[0];
  EXPECT_EQ("QUIRENT", std::string(quirent->m_Linie));
  EXPECT_EQ(1, quirent->m_Pocet);
  EXPECT_EQ((Numbers{1001, 1002}), VelunaHost::Numbers(host.radiators()));
  EXPECT_EQ((Numbers{2001}), VelunaHost::Numbers(host.convectors()));
  // Twice appends twice; removing keeps only what was made by hand, with its number.
  bill();
  host.page().NactiTelesaZMistnosti();
  EXPECT_EQ((Numbers{1001, 1002, 1003}), NumbersOf(false));
  EXPECT_EQ((Numbers{2001, 2002}), NumbersOf(true));
  host.page().OdeberTelesaZMistnosti();
  EXPECT_EQ(std::vector<CPolozkaVELUNA*>{byHand}, Items(false));
  EXPECT_TRUE(Items(true).empty());
  EXPECT_EQ((Numbers{1001}), VelunaHost::Numbers(host.radiators()));
  EXPECT_EQ(0, host.convectors().GetItemCount());
}

TEST_F(VelunaItems, NewItemStartsFromTheModelOrTheLastRow) {
  Open();
  host.Show();
  CPage_Veluna& page = host.page();
  page.NovaPolozka(CPage_Veluna::GRID_TEL);
  ASSERT_EQ(1u, Items(false).size());
  CPolozkaVELUNA* first = Items(false)[0];
  EXPECT_EQ(1001, first->m_Cislo);
  EXPECT_EQ(3, first->m_Klic.Model);  // model 3 of the radiator list
  EXPECT_EQ("TAMIR", std::string(first->m_Linie));
  EXPECT_EQ("Kompakt", std::string(first->m_Model));
  EXPECT_EQ(std::string(g_XKTelesa.m_Soubor), first->m_Klic.Katalog);
  first->m_Typ = 22;
  first->m_Vyska = 600;
  first->m_Delka = 1200;
  first->m_Barva = 35;
  first->m_PriplatekBarvy = 1.3;
  page.NovaPolozka(CPage_Veluna::GRID_TEL);
  CPolozkaVELUNA* second = Items(false)[1];
  EXPECT_EQ(1002, second->m_Cislo);
  EXPECT_EQ(22, second->m_Typ);
  EXPECT_EQ(600, second->m_Vyska);
  EXPECT_EQ(1200, second->m_Delka);
  EXPECT_EQ(35, second->m_Barva);
  EXPECT_DOUBLE_EQ(1.3, second->m_PriplatekBarvy);
  EXPECT_EQ(1, host.radiators().GetNextItem(-1, 8));
  EXPECT_EQ(second, page.m_pVybranaPolozka_Tel);
  // A convector in an empty grid: model 0, which the list does not have.
  page.NovaPolozka(CPage_Veluna::GRID_KON);
  ASSERT_EQ(1u, Items(true).size());
  EXPECT_EQ(2001, Items(true)[0]->m_Cislo);
  EXPECT_TRUE(Items(true)[0]->m_Linie.IsEmpty());
}

TEST_F(VelunaItems, InsertGoesBeforeTheSelectedItemAndRenumbers) {
  CPolozkaVELUNA* a = Item(false, "A", 35, 1);
  a->m_Typ = 22;
  a->m_PriplatekBarvy = 1.3;
  CPolozkaVELUNA* b = Item(false, "B", 10, 1);
  Open();
  host.Show();
  host.page().VlozPolozku(CPage_Veluna::GRID_TEL);  // row 0 is selected after the refill
  std::vector<CPolozkaVELUNA*> items = Items(false);
  ASSERT_EQ(3u, items.size());
  EXPECT_EQ(a, items[1]);
  EXPECT_EQ(b, items[2]);
  EXPECT_EQ((Numbers{1001, 1002, 1003}), NumbersOf(false));
  EXPECT_EQ(35, items[0]->m_Barva);
  EXPECT_EQ(22, items[0]->m_Typ);
  EXPECT_EQ("TAMIR", std::string(items[0]->m_Linie));
  EXPECT_EQ(0, items[0]->m_Vyska);  // sizes are not copied into an inserted item
  EXPECT_EQ((Numbers{1001, 1002, 1003}), VelunaHost::Numbers(host.radiators()));
  // Without a selected row nothing is inserted.
  host.radiators().DeselectAll();
  host.page().VlozPolozku(CPage_Veluna::GRID_TEL);
  EXPECT_EQ(3u, Items(false).size());
}

TEST_F(VelunaItems, DeleteAsksAndRenumbers) {
  CPolozkaVELUNA* a = Item(true, "A", 10, 1);
  Item(true, "B", 10, 1);
  CPolozkaVELUNA* c = Item(true, "C", 10, 1);
  Open();
  host.Show();
  SelectRow(host.convectors(), 1);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    host.page().OdstranPolozku(CPage_Veluna::GRID_KON);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Opravdu odstranit vybranou položku?", boxes.Boxes()[0].text);
    EXPECT_EQ("Dotaz", boxes.Boxes()[0].caption);
    EXPECT_EQ(3u, Items(true).size());
  }
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  host.page().OdstranPolozku(CPage_Veluna::GRID_KON);
  EXPECT_EQ((std::vector<CPolozkaVELUNA*>{a, c}), Items(true));
  EXPECT_EQ((Numbers{2001, 2002}), NumbersOf(true));
  EXPECT_EQ(2, host.convectors().GetItemCount());
  EXPECT_EQ(1, host.convectors().GetNextItem(-1, 8));  // the row that took its place
}

TEST_F(VelunaItems, DeleteAllAsksFirst) {
  Item(false, "A", 10, 1);
  Item(false, "B", 10, 1);
  Open();
  host.Show();
  MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  boxes.Answer(IDYES);
  host.page().OdstranVse(CPage_Veluna::GRID_TEL);
  EXPECT_EQ(2u, Items(false).size());
  EXPECT_EQ(2, host.radiators().GetItemCount());
  host.page().OdstranVse(CPage_Veluna::GRID_TEL);
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Opravdu odstranit všechny položky v seznamu?", boxes.Boxes()[1].text);
  EXPECT_TRUE(Items(false).empty());
  EXPECT_EQ(0, host.radiators().GetItemCount());
}

TEST_F(VelunaItems, MergeAddsCountsOfEqualItemsIntoTheFirst) {
  CPolozkaVELUNA* a = Item(false, "S", 10, 1);
  CPolozkaVELUNA* b = Item(false, "S", 35, 2);  // another colour stays apart
  Item(false, "S", 10, 3);
  CPolozkaVELUNA* d = Item(false, "T", 10, 1);
  Item(false, "T", 10, 4);
  Open();
  host.Show();
  host.page().SlucSpecifikace(CPage_Veluna::GRID_TEL);
  EXPECT_EQ((std::vector<CPolozkaVELUNA*>{a, b, d}), Items(false));
  EXPECT_EQ(4, a->m_Pocet);
  EXPECT_EQ(2, b->m_Pocet);
  EXPECT_EQ(5, d->m_Pocet);
  EXPECT_EQ((Numbers{1001, 1002, 1003}), NumbersOf(false));
  EXPECT_EQ((Numbers{1001, 1002, 1003}), VelunaHost::Numbers(host.radiators()));
}

// Equal items are merged only while their counts stay within a million
// pieces (what a job file keeps); beyond, they stay apart.
TEST_F(VelunaItems, MergeKeepsItemsApartWhoseCountsWouldPassAMillion) {
  CPolozkaVELUNA* a = Item(false, "S", 10, 600000);
  Item(false, "S", 10, 400000);
  CPolozkaVELUNA* c = Item(false, "S", 10, 1);
  CPolozkaVELUNA* d = Item(false, "T", 10, 1000000);
  CPolozkaVELUNA* e = Item(false, "T", 10, 1000000);
  Open();
  host.Show();
  host.page().SlucSpecifikace(CPage_Veluna::GRID_TEL);
  EXPECT_EQ((std::vector<CPolozkaVELUNA*>{a, c, d, e}), Items(false));
  EXPECT_EQ(1000000, a->m_Pocet);
  EXPECT_EQ(1, c->m_Pocet);
  EXPECT_EQ(1000000, d->m_Pocet);
  EXPECT_EQ(1000000, e->m_Pocet);
}

// Every command of the page that deletes items (a row, a merge, the rooms'
// radiators, all rows of a list) makes the summary anew at once: its lines
// point only at items the job holds, and the discount typed on a line stays.
// Pieces by hand: radiators 2 + 3 + 1 + 4 and one convector, 11; less the
// row of 4, 7; merged, still 7; less the rooms' 1, 6; less the convector, 5.
TEST_F(VelunaItems, DeletionsLeaveTheSummaryOnlyItemsOfTheJob) {
  Item(false, "S", 10, 2);
  Item(false, "S", 10, 3);
  Item(false, "T", 10, 1)->m_Priznaky |= CPolozkaVELUNA::priznakZKusovniku;
  Item(false, "U", 10, 4);
  Item(true, "K", 10, 1);
  Open();
  host.Show();
  CPage_Veluna2 summary(nullptr);
  summary.SestavSumarizaci();
  ASSERT_GT(Kalkulace.Count, 1);
  Kalkulace[0]->m_Rabat = 10;
  const std::string first = (const char*)Kalkulace[0]->m_Nazev;
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  boxes.Answer(IDYES);
  CPage_Veluna& page = host.page();
  const struct {
    const char* what;
    std::function<void()> act;
    long long pieces;
  } steps[] = {
      {"a row deleted", [&] { SelectRow(host.radiators(), 3); page.OdstranPolozku(CPage_Veluna::GRID_TEL); }, 7},
      {"merged", [&] { page.SlucSpecifikace(CPage_Veluna::GRID_TEL); }, 7},
      {"the rooms' radiators removed", [&] { page.OdeberTelesaZMistnosti(); }, 6},
      {"every convector deleted", [&] { page.OdstranVse(CPage_Veluna::GRID_KON); }, 5},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    std::vector<const CRoot*> held;
    for (bool convector : {false, true})
      for (CPolozkaVELUNA* p : Items(convector)) held.push_back(p);
    const CPolozkaKalkulace* sums = CPage_Veluna2::DejPK(CPolozkaKalkulace::druhSoucty);
    ASSERT_NE(nullptr, sums);
    EXPECT_EQ(step.pieces, sums->m_Pocet);
    for (int i = 0; i < Kalkulace.Count; i++)
      for (int k = 0; k < Kalkulace[i]->m_Polozky.Count; k++)
        EXPECT_NE(held.end(), std::find(held.begin(), held.end(), Kalkulace[i]->m_Polozky[k]))
            << Kalkulace[i]->m_Nazev << ", item " << k;
    EXPECT_EQ(first, (const char*)Kalkulace[0]->m_Nazev);
    EXPECT_EQ(10.0, Kalkulace[0]->m_Rabat);
  }
}

}  // namespace

namespace {

// Every way of adding an item gives a number no other item of its list
// holds. Item 1004 was added by hand to 1001-1007, whose others came from
// the rooms: removing those keeps 1004, and taking the rooms' four bodies
// over again must not number them 1002-1005 (1000 + their count), nor may a
// new item be 1006 or a new convector beside 2002 be 2002.
TEST_F(VelunaItems, EveryWayOfAddingGivesANumberNoOtherItemHolds) {
  CProvozniSkupina* group = rooms::AddGroup(1, 0, "Byt", true);
  CMistnost* room = rooms::AddRoom(group, "101", "Pokoj", 4);
  const int bodies[4][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}};
  for (int i = 0; i < 4; i++) Key(room->m_Telesa.Array[i], 'T', 3, bodies[i][0], bodies[i][1]);
  for (int number = 1001; number <= 1007; number++) {
    CPolozkaVELUNA* p = AddItem(false, 3, 1, 1, 600, 1000);
    p->m_Cislo = number;
    if (number != 1004) p->m_Priznaky |= CPolozkaVELUNA::priznakZKusovniku;
  }
  CPolozkaVELUNA* convector = AddItem(true, 1, 1, 1, 110, 1250, 260);
  convector->m_Cislo = 2002;  // its neighbour 2001 was deleted
  Open();
  host.Show();
  CPage_Veluna& page = host.page();
  page.OdeberTelesaZMistnosti();
  ASSERT_EQ((Numbers{1004}), NumbersOf(false));
  Uloha.m_Data.Link(&g_XKTelesa, &g_XKKonvektory);
  ASSERT_EQ(4, Uloha.m_Data.m_KUZak.m_Telesa.Count);
  page.NactiTelesaZMistnosti();
  EXPECT_EQ((Numbers{1004, 1005, 1006, 1007, 1008}), NumbersOf(false));
  EXPECT_EQ((Numbers{1004, 1005, 1006, 1007, 1008}), VelunaHost::Numbers(host.radiators()));
  page.NovaPolozka(CPage_Veluna::GRID_TEL);
  page.NovaPolozka(CPage_Veluna::GRID_KON);
  EXPECT_EQ((Numbers{1004, 1005, 1006, 1007, 1008, 1009}), NumbersOf(false));
  EXPECT_EQ((Numbers{2002, 2003}), NumbersOf(true));
  EXPECT_EQ((Numbers{2002, 2003}), VelunaHost::Numbers(host.convectors()));
}

// The merge joins only rows the same in everything that prices them: the
// same specification and colour at another colour surcharge, or the same
// convector and grille at another grille price or surcharge, stay apart,
// and the designer is told how many rows were left apart. No total changes.
// By hand: radiators 2 x 2800 = 5600, 1 x 2800 at +15 % = 3220 and 1 x 2800
// = 2800, 11 620 in all (merged at the first price: 4 x 2800 = 11 200);
// convectors 9000 each with grilles 1120 at 0 %, 1120 at 10 % and 1000.
TEST_F(VelunaItems, MergeKeepsRowsOfAnotherPriceApartAndSaysHowMany) {
  CPolozkaVELUNA* a = Item(false, "S", 35, 2);
  CPolozkaVELUNA* b = Item(false, "S", 35, 1);
  b->m_PriplatekBarvy = 1.15;
  CPolozkaVELUNA* c = Item(false, "S", 35, 1);
  for (CPolozkaVELUNA* p : {a, b, c}) p->m_Cena = 2800;
  CPolozkaVELUNA* plain = Item(true, "QPK", 10, 1);
  CPolozkaVELUNA* surcharged = Item(true, "QPK", 10, 1);
  CPolozkaVELUNA* cheaper = Item(true, "QPK", 10, 1);
  CPolozkaVELUNA* same = Item(true, "QPK", 10, 2);
  for (CPolozkaVELUNA* p : {plain, surcharged, cheaper, same}) {
    p->m_Linie = "QUIRENT";
    p->m_Cena = 9000;
    p->m_KodMrizky = "WZ-120264106Y";
    p->m_CenaMrizky = 1120;
  }
  surcharged->m_PriplatekPodelna = 0.1;
  cheaper->m_CenaMrizky = 1000;
  Open();
  host.Show();
  auto total = [&](CGrid& grid, int column, bool convectors) {
    double sum = 0;
    for (CPolozkaVELUNA* p : Items(convectors)) sum += host.Cell(grid, p, column).realValue;
    return sum;
  };
  ASSERT_DOUBLE_EQ(11620, total(host.radiators(), 19, false));
  const double grilles = total(host.convectors(), 114, true);
  ASSERT_DOUBLE_EQ(1120 * 3 + 1232 + 1000, grilles);
  {
    MessageBoxRecorder boxes;
    host.page().SlucSpecifikace(CPage_Veluna::GRID_TEL);
    host.page().SlucSpecifikace(CPage_Veluna::GRID_KON);
    ASSERT_EQ(2u, boxes.Boxes().size());
    for (const auto& box : boxes.Boxes()) EXPECT_EQ("Info", box.caption);
    EXPECT_EQ(
        "Položky se stejnou specifikací, ale jinou cenou, příplatkem nebo původem nebyly sloučeny.\n"
        "Počet nesloučených položek: 2",
        boxes.Boxes()[0].text);
    EXPECT_EQ(
        "Položky se stejnou specifikací, ale jinou cenou, příplatkem nebo původem nebyly sloučeny.\n"
        "Počet nesloučených položek: 3",
        boxes.Boxes()[1].text);
  }
  EXPECT_EQ((std::vector<CPolozkaVELUNA*>{a, b}), Items(false));
  EXPECT_EQ(3, a->m_Pocet);
  EXPECT_EQ(1, b->m_Pocet);
  EXPECT_EQ((std::vector<CPolozkaVELUNA*>{plain, surcharged, cheaper}), Items(true));
  EXPECT_EQ(3, plain->m_Pocet);
  EXPECT_EQ((Numbers{2001, 2002, 2003}), NumbersOf(true));
  EXPECT_DOUBLE_EQ(11620, total(host.radiators(), 19, false));
  EXPECT_DOUBLE_EQ(grilles, total(host.convectors(), 114, true));
  EXPECT_DOUBLE_EQ(9000 * 5, total(host.convectors(), 19, true));

  // Rows that are the same in everything merge without a word.
  MessageBoxRecorder boxes;
  Item(false, "T", 10, 1)->m_Cena = 100;
  Item(false, "T", 10, 2)->m_Cena = 100;
  host.page().SlucSpecifikace(CPage_Veluna::GRID_TEL);
  EXPECT_EQ(3u, Items(false).size());
  EXPECT_EQ(3, Items(false)[2]->m_Pocet);
  EXPECT_EQ(1u, boxes.Boxes().size());  // the two S rows are still apart
}

}  // namespace

namespace {

// A row made by hand equal to a row taken from the rooms stays beside it in
// a merge, so that "Odeber tělesa z místností" and "Načti tělesa z místností"
// keep the hand-made pieces and count the room's radiator once, whichever
// row stands first. By hand: room 101's one radiator Kompakt 22/600/1000 at
// 3000 Kč and two such pieces made by hand, 3 x 3000 = 9000 Kč before and
// after every cycle; merged across origins, the cycle left 1 x 3000 (the
// hand pieces went with the room's row) or 4 x 3000 (the room's piece was
// counted again beside the hand row that had taken it in).
TEST_F(VelunaItems, MergeKeepsRowsTakenFromTheRoomsApartFromRowsMadeByHand) {
  for (bool roomRowFirst : {true, false}) {
    SCOPED_TRACE(roomRowFirst ? "room's row first" : "hand-made row first");
    CProvozniSkupina* group = rooms::AddGroup(1, 0, "Byt", true);
    CMistnost* room = rooms::AddRoom(group, "101", "Pokoj", 1);
    Key(room->m_Telesa.Array[0], 'T', 3, 1, 1);
    Open();
    host.Show();
    CPage_Veluna& page = host.page();
    auto takeOver = [&] {
      Uloha.m_Data.Link(&g_XKTelesa, &g_XKKonvektory);
      page.NactiTelesaZMistnosti();
    };
    auto addByHand = [&] {
      ASSERT_EQ(1, Uloha.m_Data.m_KUZak.m_Telesa.Count);
      CPolozkaVELUNA* hand = new CPolozkaVELUNA;
      hand->NastavZKatalogu(*Uloha.m_Data.m_KUZak.m_Telesa.Array[0]);
      hand->m_Pocet = 2;
      hand->m_Cislo = 1001 + Uloha.m_Radiatory.Count;
      Uloha.m_Radiatory.Array.Add(hand);
      page.PropojPolozky();
      page.FillGrid_Tel();
    };
    // Pieces by origin (taken from the rooms, made by hand) and the money the grid shows.
    auto pieces = [&](bool fromRooms) {
      int count = 0;
      for (CPolozkaVELUNA* p : Items(false))
        if (((p->m_Priznaky & CPolozkaVELUNA::priznakZKusovniku) != 0) == fromRooms) count += p->m_Pocet;
      return count;
    };
    auto money = [&] {
      double sum = 0;
      for (CPolozkaVELUNA* p : Items(false)) sum += host.Cell(host.radiators(), p, 19).realValue;
      return sum;
    };
    if (roomRowFirst) {
      takeOver();
      addByHand();
    } else {
      Uloha.m_Data.Link(&g_XKTelesa, &g_XKKonvektory);
      addByHand();
      takeOver();
    }
    ASSERT_EQ(2u, Items(false).size());
    ASSERT_DOUBLE_EQ(9000, money());
    for (int cycle = 1; cycle <= 2; cycle++) {
      SCOPED_TRACE("cycle " + std::to_string(cycle));
      {
        MessageBoxRecorder boxes;
        page.SlucSpecifikace(CPage_Veluna::GRID_TEL);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(
            "Položky se stejnou specifikací, ale jinou cenou, příplatkem nebo původem nebyly sloučeny.\n"
            "Počet nesloučených položek: 2",
            boxes.Boxes()[0].text);
      }
      EXPECT_EQ(2u, Items(false).size());
      EXPECT_DOUBLE_EQ(9000, money());
      page.OdeberTelesaZMistnosti();
      EXPECT_EQ(0, pieces(true));
      EXPECT_EQ(2, pieces(false)) << "the hand-made pieces stay";
      EXPECT_DOUBLE_EQ(6000, money());
      takeOver();
      EXPECT_EQ(1, pieces(true)) << "the room's one radiator, once";
      EXPECT_EQ(2, pieces(false));
      EXPECT_DOUBLE_EQ(9000, money());
    }
    host.Close();
    Uloha.Reset();
    rooms::ResetJob();
  }
}

}  // namespace
