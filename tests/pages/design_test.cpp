// The radiator-design page in a small tab host on fixture jobs made with the
// data model: which rooms and radiators it lists, cells read and typed, the
// rebalance question, the QTp mode radios and the splitter's restored place.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "designfixture.h"
#include "GridConfiguration.h"
#include "JobWindowMessages.h"
#include "KUZak.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "V9Data.h"
#include "fptraps.h"
#include "numbertexts.h"
#include "gdi.h"
#include "resource.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;
using namespace rooms;
using namespace design;

namespace {

const char* const kNoGroupHint = "Na kartě \"Provozní skupiny\" není vybrána žádná Provozní skupina";
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kPink = RGB(255, 192, 192);
const COLORREF kLightBlue = RGB(128, 192, 255), kYellow = RGB(255, 255, 192), kGrey = RGB(128, 128, 128);

// ---- Lists, hints, selection -------------------------------------------------------------

TEST_F(DesignPage, WithoutAChosenGroupTheListsAreEmptyWithTheHint) {
  ResetJob();
  CProvozniSkupina* g = AddGroup(1, 'A', "Byt", false);
  AddRoom(g, "101", "Kuchyně", 1);
  Open();
  EXPECT_EQ(0, host.rooms().GetItemCount());
  EXPECT_EQ(0, host.radiators().GetItemCount());
  EXPECT_EQ(std::string(kNoGroupHint), std::string(host.rooms().m_Hints[0]));
  EXPECT_FALSE(IsEnabled(host.page().GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd));
}

TEST_F(DesignPage, ChosenGroupsListTheirRoomsPositiveGroupsSelected) {
  StandardJob job;
  job.r101->m_Priznaky |= CMistnost::PODLE_SKUPINY;
  Open();
  EXPECT_EQ((std::vector<std::string>{"001", "101", "102", "103", "201"}), host.RoomRows());
  EXPECT_EQ((std::vector<std::string>{"101", "102", "103", "201"}), host.RoomRows(true)) << "group 0 not selected";
  EXPECT_EQ((std::vector<std::string>{"101-01", "101-02", "201-01"}), host.RadiatorRows());
  EXPECT_NE(nullptr, host.page().m_pVybraneTeleso);
  EXPECT_TRUE(IsEnabled(host.page().GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd));
  EXPECT_TRUE(job.r101->m_Priznaky & CMistnost::PODLE_SKUPINY) << "sorting leaves the stored room flag alone";
}

TEST_F(DesignPage, SelectingRoomsRefillsTheRadiatorsAndTheCurrentRoomComesBack) {
  StandardJob job;
  Open();
  RECT items;
  host.rooms().GetItemsRect(&items);
  const int row = DesignHost::RowOf(host.rooms(), job.r201);
  ClickAt(host.rooms().m_hWnd, items.left + 10, items.top + row * host.rooms().m_nRowHeight + 3);
  EXPECT_EQ((std::vector<std::string>{"201-01"}), host.RadiatorRows());
  EXPECT_EQ(job.r201, g_AktualniMistnost);
  host.ClickTab(0);
  host.ClickTab(1);
  EXPECT_EQ((std::vector<std::string>{"201"}), host.RoomRows(true)) << "the selection survives the refill";
  EXPECT_EQ(job.r201->m_Telesa.Array[0], host.page().m_pVybraneTeleso) << "the current room's first radiator";
  host.rooms().SetFocus();
  PressKey('A', kCtrl);
  EXPECT_EQ(5u, host.RoomRows(true).size());
  EXPECT_EQ(4u, host.RadiatorRows().size());
}

// ---- Cells read ---------------------------------------------------------------------------

TEST_F(DesignPage, CellsOfRadiatorsWithAndWithoutABillEntry) {
  StandardJob job;
  CTeleso* a = job.r101->m_Telesa.Array[0];
  CTeleso* b = job.r101->m_Telesa.Array[1];
  a->m_KUTelesa = Entry("22-600x1200", 2000);
  SetRadiator(a, 600, false);
  SetRadiator(b, 0, false);
  a->m_LTz = 1.1;
  b->m_LTz = 0;
  a->m_Hpar = 0.25;
  b->m_Hpar = NENASTAVENO;
  b->m_fix = 0;  // shown as neutral
  a->m_fi0 = 1.1;
  a->m_fip = 0.9;
  Open();
  const double QMu = job.r101->DejPotrebnyVykon(), QMi = job.r101->DejInstalovanyVykon();
  const int QTr = a->Dej_QTr();
  ASSERT_GT(QMu, 0);
  ASSERT_GT(QTr, 0);
  std::string text;
  host.Cell(a, 108, &text);
  EXPECT_EQ("22-600x1200", text);
  EXPECT_EQ(2000, host.Cell(a, 105).intValue);
  EXPECT_EQ(600, host.Cell(a, 106).intValue);
  EXPECT_EQ(QTr, host.Cell(a, 107).intValue);
  EXPECT_DOUBLE_EQ(1.0, host.Cell(b, 113).realValue);
  EXPECT_DOUBLE_EQ(1.1, host.Cell(a, 114).realValue);
  EXPECT_DOUBLE_EQ(0.25, host.Cell(a, 118).realValue);
  EXPECT_DOUBLE_EQ(1.1, host.Cell(a, 119).realValue);
  EXPECT_DOUBLE_EQ(1.2, host.Cell(a, 123).realValue);
  EXPECT_DOUBLE_EQ(3150.5, host.Cell(a, 127).realValue);
  host.Cell(a, 120, &text);
  EXPECT_EQ("Znacka", text);
  EXPECT_EQ((int)lround(600 / QMu * 100), host.Cell(a, 132).intValue);
  EXPECT_EQ((int)lround(QTr / 600.0 * 100), host.Cell(a, 133).intValue);
  EXPECT_EQ((int)lround(QTr / QMu * 100), host.Cell(a, 131).intValue);
  EXPECT_EQ((int)lround(QMi / QMu * 100), host.Cell(a, 129).intValue) << "the room ratio on the first radiator";
  EXPECT_TRUE(host.Cell(b, 129).noValue) << "and only there";
  // Without an entry: catalogue cells empty, shares from 0.
  for (int column : {105, 106, 107, 108, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128})
    EXPECT_TRUE(host.Cell(b, column).noValue) << column;
  for (int column : {130, 131, 132, 133}) EXPECT_EQ(0, host.Cell(b, column).intValue) << column;
}

TEST_F(DesignPage, ColoursOfRowsAndCells) {
  StandardJob job;
  CTeleso* a = job.r101->m_Telesa.Array[0];
  a->m_KUTelesa = Entry("22-600x1200", 2000);
  Open();
  const int QTr = a->Dej_QTr();
  ASSERT_GT(QTr, 0);
  // The catalogue-type cell turns light blue just below 99 % cover, not at it.
  SetRadiator(a, QTr / 0.99 + 1, false);
  EXPECT_EQ(kLightBlue, host.Cell(a, 108).background);
  SetRadiator(a, QTr / 0.99, false);
  EXPECT_NE(kLightBlue, host.Cell(a, 108).background);
  // A marked room's radiators are pink.
  job.r101->m_Priznaky |= 0x1000;
  EXPECT_EQ(kPink, host.Cell(a, 101).background);
  job.r101->m_Priznaky &= ~0x1000;
  // Room rows: group 0 light yellow, a room without radiators grey.
  EXPECT_EQ(kYellow, host.Cell(host.rooms(), DesignHost::RowOf(host.rooms(), job.r001), 2).background);
  EXPECT_EQ(kGrey, host.Cell(host.rooms(), DesignHost::RowOf(host.rooms(), job.r102), 2).textColor);
  // Invalid temperatures: red Δt, the warning and its button.
  EXPECT_FALSE(IsVisible(host.page().GetDlgItem(IDC_NAVRH_VAROVANI)->m_hWnd));
  TypeIntoCell(host.radiators(), a, 110, "60");
  EXPECT_DOUBLE_EQ(60, a->m_dt);
  EXPECT_EQ(kRed, host.Cell(a, 110).textColor);
  EXPECT_TRUE(IsVisible(host.page().GetDlgItem(IDC_NAVRH_VAROVANI)->m_hWnd));
  EXPECT_TRUE(IsVisible(host.page().GetDlgItem(IDC_NAVRH_VYSVETLENI)->m_hWnd));
  MessageBoxRecorder boxes;
  host.page().SendMessage(WM_COMMAND, IDC_NAVRH_VYSVETLENI, 0);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(std::string(TEMPERATURE_CONDITION_TEXT), boxes.Boxes()[0].text);
  TypeIntoCell(host.radiators(), a, 110, "10");
  EXPECT_FALSE(IsVisible(host.page().GetDlgItem(IDC_NAVRH_VAROVANI)->m_hWnd));
}

// ---- Stores ----------------------------------------------------------------------------------

TEST_F(DesignPage, TypedValuesAreStored) {
  StandardJob job;
  CTeleso* t = job.r201->m_Telesa.Array[0];
  Open();
  host.ShowAllColumns();
  const struct Case {
    int column;
    const char* typed;
    double CTeleso::*field;
    double expected;
  } cases[] = {
      {113, "", &CTeleso::m_fix, 1.0},
      {114, "1,15", &CTeleso::m_fi0, 1.15}, {115, "0,95", &CTeleso::m_fip, 0.95},
      {119, "1200", &CTeleso::m_LTz, 1.2},  {119, "", &CTeleso::m_LTz, 0.0},
      {118, "250", &CTeleso::m_Hpar, 0.25}, {118, "", &CTeleso::m_Hpar, NENASTAVENO},
  };
  for (const Case& c : cases) {
    t->*c.field = 7.0;
    TypeIntoCell(host.radiators(), t, c.column, c.typed);
    EXPECT_DOUBLE_EQ(c.expected, t->*c.field) << c.column << " '" << c.typed << "'";
  }
  EXPECT_TRUE(host.Cell(t, 119).noValue) << "a cleared LTz shows empty";
}

// A number too near to zero to read (subnormal, or one that underflows to
// 0) is refused with the factor's range, never taken as 0: the radiator
// keeps its value.
TEST_F(DesignPage, NumbersOutOfTheReadableRangeAreRefused) {
  StandardJob job;
  CTeleso* t = job.r201->m_Telesa.Array[0];
  t->m_fix = 1.1;
  Open();
  host.ShowAllColumns();
  for (const std::string& typed : TypeableNumberTextsOutOfRange()) {
    SCOPED_TRACE(typed.substr(0, 12) + "... " + std::to_string(typed.size()));
    MessageBoxRecorder boxes;
    TypeIntoCell(host.radiators(), t, 113, typed);
    EXPECT_DOUBLE_EQ(1.1, t->m_fix);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Opravný součinitel smí být od 0,01 do 10.", boxes.Boxes()[0].text);
  }
}

// Every typed number has its range: the required output, the drop (and the
// tw2 it leaves), the parapet height, the length and the share beyond
// theirs (or too large to read) are refused with a box that names the
// range; the radiator and the job's changed mark stay. The bounds are taken.
TEST_F(DesignPage, TypedNumbersOutOfRangeAreRefusedNamingTheRange) {
  StandardJob job;
  CTeleso* t = job.r201->m_Telesa.Array[0];
  t->m_fix = 1.1;
  t->m_fi0 = 1.2;
  t->m_fip = 1.3;
  t->m_Hpar = 0.2;
  t->m_LTz = 1.4;
  t->m_tw1 = 70;
  t->m_dt = 15;
  Open();
  host.ShowAllColumns();
  const std::string huge(400, '9'), minusHuge = "-" + huge;
  const std::string output = "Výkon smí být od 0 do 1 000 000 W.", dt = "Teplotní spád smí být od 0 do 150 K.",
                    tw2 = "Teplota tw2 smí být od 0 do 150 °C.", height = "Výška smí být od 0 do 10 000 mm.",
                    length = "Délka smí být od 0 do 10 000 mm.", share = "Podíl smí být od 0 do 1 000 %.",
                    factor = "Opravný součinitel smí být od 0,01 do 10.";
  const std::string e300 = "1" + std::string(300, '0');
  const struct Case {
    int column;
    std::string typed, box;
    double CTeleso::*field;
  } cases[] = {
      {106, "99999999999", output, &CTeleso::m_QTp}, {106, "1000001", output, &CTeleso::m_QTp},
      {110, huge, dt, &CTeleso::m_dt},               {110, "-1", dt, &CTeleso::m_dt},
      {110, "70,5", tw2, &CTeleso::m_dt},            {113, huge, factor, &CTeleso::m_fix},
      {114, minusHuge, factor, &CTeleso::m_fi0},     {115, huge, factor, &CTeleso::m_fip},
      {113, e300, factor, &CTeleso::m_fix},          {114, "10,01", factor, &CTeleso::m_fi0},
      {115, "0,009", factor, &CTeleso::m_fip},       {114, "0", factor, &CTeleso::m_fi0},
      {118, huge, height, &CTeleso::m_Hpar},         {118, "10001", height, &CTeleso::m_Hpar},
      {119, huge, length, &CTeleso::m_LTz},          {119, "-1", length, &CTeleso::m_LTz},
      {132, "3000000000", share, &CTeleso::m_QTp},   {132, "1001", share, &CTeleso::m_QTp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " \"" + c.typed.substr(0, 12) + "\"");
    const double before = t->*c.field;
    Uloha.m_Data.m_Zmeneno = 0;
    MessageBoxRecorder boxes;
    TypeIntoCell(host.radiators(), t, c.column, c.typed);
    EXPECT_DOUBLE_EQ(before, t->*c.field);
    EXPECT_EQ(0, Uloha.m_Data.m_Zmeneno);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  }
  MessageBoxRecorder boxes;
  TypeIntoCell(host.radiators(), t, 110, "70");
  TypeIntoCell(host.radiators(), t, 118, "10000");
  TypeIntoCell(host.radiators(), t, 119, "10000");
  TypeIntoCell(host.radiators(), t, 113, "10");
  TypeIntoCell(host.radiators(), t, 114, "0,01");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_DOUBLE_EQ(10, t->m_fix);
  EXPECT_DOUBLE_EQ(0.01, t->m_fi0);
  EXPECT_DOUBLE_EQ(70, t->m_dt);
  EXPECT_DOUBLE_EQ(10, t->m_Hpar);
  EXPECT_DOUBLE_EQ(10, t->m_LTz);
}

// A job whose correction factors are the largest and the smallest of their
// range (10 and 0,01; the catalogue's section factor too), with an output
// and a price at the top of theirs: every sheet of both grids is drawn and
// every cell read with the program's traps on (before, φ0 = φx = 1e300
// raised an overflow in the total factor). The total factor shows the
// product of the factors and the temperature factor.
TEST_F(DesignPage, FactorsAtTheEndsOfTheirRangeShowEveryCell) {
  StandardJob job;
  CTeleso* large = job.r101->m_Telesa.Array[0];
  CTeleso* small = job.r101->m_Telesa.Array[1];
  large->m_fi0 = large->m_fix = large->m_fip = 10;
  small->m_fi0 = small->m_fix = small->m_fip = 0.01;
  large->m_KUTelesa = Entry("22-600x1200", 1000000);
  large->m_KUTelesa->m_fin = 10;
  large->m_KUTelesa->m_Cena = 1e9;
  small->m_KUTelesa = Entry("22-300x400", 1);
  small->m_KUTelesa->m_fin = 0.01;
  SetRadiator(large, 1000000, false);
  SetRadiator(small, 1, false);
  Open();
  DrawEveryView({&host.rooms(), &host.radiators()});
  host.ShowAllColumns();
  int cells = 0;
  for (CGrid* grid : {&host.rooms(), &host.radiators()})
    for (int row = 0; row < grid->GetItemCount(); row++)
      for (int id = 0; id <= 133; id++)
        if (grid->FindRegisteredColumn(id)) {
          host.Cell(*grid, row, id);
          ++cells;
        }
  EXPECT_GT(cells, 100);
  std::string shown;
  EXPECT_DOUBLE_EQ(1000 * large->DejOpravnySoucinitelTeplot(), host.Cell(large, 117, &shown).realValue);
  EXPECT_FALSE(shown.empty());
  EXPECT_DOUBLE_EQ(1e-6 * small->DejOpravnySoucinitelTeplot(), host.Cell(small, 117, &shown).realValue);
  EXPECT_EQ("0,00", shown);
  EXPECT_EQ(large->Dej_QTr(), host.Cell(large, 107).intValue);
  EXPECT_GT(large->Dej_QTr(), 1000000);
  EXPECT_EQ(0, small->Dej_QTr());
}

// An imported older job on "Návrh těles": every radiator shows the QTp the
// import shared it from its room (worked out by hand in tests/v9: a 1 000 W
// halved; d's loss covered by its own Qjz and Qpdl, so the least, 50 W; e
// shares 1 200 W with a radiator whose 3 005,5 W were fixed; f 700 W).
TEST_F(DesignPage, ImportedRadiatorsShowTheirShareOfTheRoom) {
  rooms::ResetJob();
  {
    testsupport::MessageBoxRecorder boxes;
    ASSERT_EQ(1, ImportujV9(testsupport::FixturePath("v9_podil.V9").c_str(), &Uloha.m_Data));
    EXPECT_TRUE(boxes.Boxes().empty());
  }
  Open();
  CProvozniSkupina& group = *Uloha.m_Data.m_Skupiny.Array[0];
  const struct {
    const char* room;
    int QTp1, QTp2;
  } cases[] = {{"a", 500, 500}, {"d", 50, 50}, {"e", 600, 3006}, {"f", 350, 350}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    const CMistnost* room = group.NajdiMistnost(c.room);
    ASSERT_NE(nullptr, room);
    ASSERT_EQ(2, room->m_Telesa.Count);
    EXPECT_EQ(c.QTp1, host.Cell(room->m_Telesa.Array[0], 106).intValue);
    EXPECT_EQ(c.QTp2, host.Cell(room->m_Telesa.Array[1], 106).intValue);
  }
}

TEST_F(DesignPage, ReadOnlyCellsFollowTheBillEntryAndFixQTp) {
  StandardJob job;
  CTeleso* a = job.r101->m_Telesa.Array[0];
  CTeleso* b = job.r101->m_Telesa.Array[1];
  a->m_KUTelesa = Entry("22-600x1200", 2000);
  SetRadiator(b, 300, true);
  Open();
  CGrid& grid = host.radiators();
  auto readOnly = [&](const CTeleso* t, int column) {
    return grid.QueryReadOnly(DesignHost::RowOf(grid, t), grid.FindRegisteredColumn(column));
  };
  EXPECT_EQ(0, readOnly(a, 111));
  EXPECT_NE(0, readOnly(b, 111)) << "no bill entry: fix-spec read-only";
  EXPECT_EQ(0, readOnly(a, 132));
  EXPECT_NE(0, readOnly(b, 132)) << "FixQTp: the ratio read-only";
  EXPECT_EQ(0, readOnly(b, 106));
}

TEST_F(DesignPage, TypedQTpRebalancesTheRoomWhenTheDesignerAgrees) {
  const struct Case {
    const char* name;
    int answer;
    double otherBefore;
    bool otherFixed;
    const char* typed;
    int column;
    double expectA, expectB;
    bool bFixed;
    size_t questions;
  } cases[] = {
      {"yes", IDYES, 100, false, "400", 106, 400, 600, true, 1},
      {"no", IDNO, 100, false, "400", 106, 400, 100, false, 1},
      {"all fixed", IDYES, 100, true, "400", 106, 400, 100, true, 0},
      {"above the need", IDYES, 100, false, "1500", 106, 1500, 0, false, 1},
      {"ratio", IDYES, 100, false, "30", 132, 300, 700, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CTeleso* a = job.r101->m_Telesa.Array[0];
    CTeleso* b = job.r101->m_Telesa.Array[1];
    SetRadiator(a, 200, false);
    SetRadiator(b, c.otherBefore, c.otherFixed);
    Open();
    ASSERT_DOUBLE_EQ(1000, job.r101->DejPotrebnyVykon()) << "the fixture's need";
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    TypeIntoCell(host.radiators(), a, c.column, c.typed);
    EXPECT_EQ(c.questions, boxes.Boxes().size());
    if (c.questions) { EXPECT_EQ(std::string(REBALANCE_QUESTION), boxes.Boxes()[0].text); }
    EXPECT_DOUBLE_EQ(c.expectA, a->m_QTp);
    EXPECT_TRUE(a->m_Priznaky & CTeleso::FIX_QTP);
    EXPECT_DOUBLE_EQ(c.expectB, b->m_QTp);
    EXPECT_EQ(c.bFixed, (b->m_Priznaky & CTeleso::FIX_QTP) != 0);
    EXPECT_EQ(0, host.page().m_bStoring);
    host.Close();
  }
}

TEST_F(DesignPage, AnEmptiedQTpChangesNothing) {
  StandardJob job;
  CTeleso* a = job.r101->m_Telesa.Array[0];
  SetRadiator(a, 250, false);
  Open();
  MessageBoxRecorder boxes;
  TypeIntoCell(host.radiators(), a, 106, "");
  EXPECT_DOUBLE_EQ(250, a->m_QTp);
  EXPECT_FALSE(a->m_Priznaky & CTeleso::FIX_QTP);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// ---- Radios and splitter ---------------------------------------------------------------

TEST_F(DesignPage, QTpModeRadiosWriteTheModeAndShowIt) {
  StandardJob job;
  g_Config.FillQTp = 2;
  Open();
  EXPECT_TRUE(IsChecked(host.page().GetDlgItem(IDC_NAVRH_QTP_DOTAZ)->m_hWnd));
  Click(host.page().GetDlgItem(IDC_NAVRH_QTP_NAHRADIT)->m_hWnd);
  EXPECT_EQ(1u, g_Config.FillQTp);
  Click(host.page().GetDlgItem(IDC_NAVRH_QTP_ZACHOVAT)->m_hWnd);
  EXPECT_EQ(0u, g_Config.FillQTp);
  g_Config.FillQTp = 0;
}

TEST_F(DesignPage, TheSplitterComesBackWithinItsLimits) {
  StandardJob job;
  const int width = g_PGdi.m_nAveCharWidth;
  const struct Case {
    double stored;
    int low, high;  // expected left edge, page client pixels
  } cases[] = {{1000, 400, 400}, {1, 150, 150}, {200.0 / 8, 150, 400}};
  for (const Case& c : cases) {
    g_Config.SplitterX = c.stored;
    Open();
    RECT r;
    host.page().m_Splitter.GetWindowRect(&r);
    ::MapWindowPoints(nullptr, host.page().m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.left, c.low) << c.stored;
    EXPECT_LE(r.left, c.high) << c.stored;
    host.Close();
    EXPECT_DOUBLE_EQ((double)(r.left / width), g_Config.SplitterX) << "stored when the page goes";
  }
  // 0 leaves the template's place (about 106 dialog units).
  g_Config.SplitterX = 0;
  Open();
  RECT r;
  host.page().m_Splitter.GetWindowRect(&r);
  ::MapWindowPoints(nullptr, host.page().m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  RECT t = {106, 0, 0, 0};
  host.page().MapDialogRect(&t);
  EXPECT_EQ(t.left, r.left);
  host.Close();
  g_Config.SplitterX = 0;
}

}  // namespace

// The requested output QTp is a whole number: blanks typed key by key are
// taken as in a real cell ("1 000" is a thousand watts, not a box and 1 W).
TEST_F(DesignPage, WholeNumbersTypedWithBlanks) {
  const struct { const char* typed; double qtp; } cases[] = {{"1 000", 1000}, {" 12 ", 12}, {"12 500", 12500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    StandardJob job;
    CTeleso* a = job.r101->m_Telesa.Array[0];
    SetRadiator(a, 200, false);
    SetRadiator(job.r101->m_Telesa.Array[1], 100, true);  // fixed: no question about the others
    Open();
    MessageBoxRecorder boxes;
    TypeIntoCell(host.radiators(), a, 106, c.typed);
    EXPECT_DOUBLE_EQ(c.qtp, a->m_QTp);
    EXPECT_TRUE(boxes.Boxes().empty());
    host.Close();
  }
}

// Another page is about to delete a room: the page lets go of every room and
// radiator first, marking its selection in the rooms while they live. After
// room 201 goes, the refill lists the others selected as before, and no
// other room's stored data has changed (a mark written into a freed room
// lands in whatever the pool put there next: a neighbour's "T4" became "Tt").
TEST_F(DesignPage, ADeletionElsewhereEmptiesTheListsFirstAndKeepsTheSelection) {
  StandardJob job;
  job.r102->m_Popis = "T4";
  Open();
  ASSERT_EQ((std::vector<std::string>{"101", "102", "103", "201"}), host.RoomRows(true));
  const int kSelectionMark = 0x4000;  // the page's own mark in the rooms' flags
  auto stored = [&] {
    std::vector<std::string> rooms;
    for (CMistnost* r : {job.r001, job.r101, job.r102, job.r103})
      rooms.push_back(std::string(r->m_Cislo) + "|" + (const char*)r->m_Popis + "|" +
                      std::to_string(r->m_Priznaky & ~kSelectionMark) + "|" + std::to_string(r->m_Telesa.Count));
    return rooms;
  };
  const std::vector<std::string> before = stored();
  host.page().SendMessage(WM_JOB_OBJECTS_GOING, 0);
  EXPECT_EQ(0, host.rooms().GetItemCount());
  EXPECT_EQ(0, host.radiators().GetItemCount());
  EXPECT_EQ(nullptr, host.page().m_pAktualniMistnost);
  EXPECT_EQ(nullptr, host.page().m_pVybraneTeleso);
  int index = -1;
  ASSERT_TRUE(job.g2->m_Mistnosti.FindPtr(job.r201, index));
  g_AktualniMistnost = job.r201;
  const void* gone = job.r201;
  job.g2->m_Mistnosti.Array.Delete(index);
  job.r201 = nullptr;
  host.ClickTab(0);
  host.ClickTab(1);
  EXPECT_EQ((std::vector<std::string>{"101", "102", "103"}), host.RoomRows(true)) << "the selection survives";
  EXPECT_NE(gone, g_AktualniMistnost) << "the current room went with the deletion";
  EXPECT_EQ(before, stored());
  EXPECT_STREQ("T4", job.r102->m_Popis);
}
