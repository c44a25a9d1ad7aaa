// The rooms page in its tab host on fixture jobs: which groups and rooms it
// lists, the hints, the current room across refills, the cells typed and the
// outputs that follow, the Qpdl notice and the colours on the screen.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "JobWindowMessages.h"
#include "KUZak.h"
#include "KlicTelesa.h"
#include "fptraps.h"
#include "numbertexts.h"
#include "roomsfixture.h"
#include "strutil.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;
using namespace rooms;

namespace {

const char* const kNoGroupHint = "Na kartě \"Provozní skupiny\" není vybrána žádná Provozní skupina";
const char* const kNoRoomHint = "Klikněte pravým tlačítkem v pracovní ploše okna.";

class RoomsPage : public HostedPageTest {
protected:
  CMistnost* RoomAt(int row) {
    void* data = nullptr;
    host.rooms().GetItemData(row, &data);
    return static_cast<CMistnost*>(data);
  }
};

// ---- Lists, hints and the current room ---------------------------------------------------

TEST_F(RoomsPage, ListsTheTickedGroupsAllSelectedAndTheirRooms) {
  StandardJob job;
  Open();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), host.GroupRows()) << "sorted by number; group 3 is not ticked";
  EXPECT_EQ(3, host.groups().CountSelected());
  EXPECT_EQ((std::vector<std::string>{"001", "101", "102", "103", "201"}), host.RoomRows());
  EXPECT_EQ(0, Focused());
  EXPECT_EQ(job.r001, g_AktualniMistnost) << "row 0 took the focus and became the current room";
  EXPECT_EQ("", std::string(host.groups().m_Hints[0]));
}

TEST_F(RoomsPage, ClickingAGroupListsItsRoomsAndCtrlAListsThemAll) {
  StandardJob job;
  Open();
  const int row = 1;  // group 1A
  RECT items;
  host.groups().GetItemsRect(&items);
  ClickAt(host.groups().m_hWnd, items.left + 10, items.top + row * host.groups().m_nRowHeight + 3);
  EXPECT_EQ(1, host.groups().CountSelected());
  EXPECT_EQ(job.g1, host.page().m_pAktualniSkupina);
  EXPECT_EQ((std::vector<std::string>{"101", "102", "103"}), host.RoomRows());
  host.groups().SetFocus();
  PressKey('A', kCtrl);
  EXPECT_EQ(3, host.groups().CountSelected());
  EXPECT_EQ((std::vector<std::string>{"001", "101", "102", "103", "201"}), host.RoomRows());
  PressKey('A');
  EXPECT_EQ(5u, host.RoomRows().size()) << "A without Ctrl changes nothing";
}

TEST_F(RoomsPage, HintsOfAJobWithoutGroupsWithoutTicksAndWithoutRooms) {
  struct Case {
    const char* name;
    void (*make)();
    const char* groupHint;
    const char* roomHint;  // null: the grid's own hint, the page sets none
  };
  const Case cases[] = {
      {"no group", [] { ResetJob(); }, "", nullptr},
      {"none ticked", [] { ResetJob(); AddGroup(1, 0, "Byt", false); }, kNoGroupHint, ""},
      {"ticked without rooms", [] { ResetJob(); AddGroup(1, 0, "Byt", true); }, "", kNoRoomHint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    Open();
    EXPECT_EQ(c.groupHint, std::string(host.groups().m_Hints[0]));
    if (c.roomHint) {
      EXPECT_EQ(c.roomHint, std::string(host.rooms().m_Hints[0]));
    } else {
      EXPECT_NE(kNoRoomHint, std::string(host.rooms().m_Hints[0]));
    }
    EXPECT_EQ(0, host.rooms().GetItemCount());
    host.Close();
  }
}

TEST_F(RoomsPage, TheJobsCurrentRoomIsFocusedAgainAfterTabsAndRefills) {
  StandardJob job;
  g_AktualniMistnost = job.r102;
  Open();
  EXPECT_EQ(host.RowOf(job.r102), Focused());
  EXPECT_EQ(1, host.rooms().CountSelected());
  EXPECT_EQ(job.r102, host.page().m_pAktualniMistnost);

  // The designer picks another room, leaves the page and comes back.
  const RECT cell = host.CellRect(host.RowOf(job.r201), 100);
  ClickAt(host.rooms().m_hWnd, cell.left + 5, cell.top + 3);
  EXPECT_EQ(job.r201, g_AktualniMistnost);
  host.ClickTab(0);
  host.ClickTab(1);
  EXPECT_EQ(host.RowOf(job.r201), Focused());
  EXPECT_NE(0, Focused());
  EXPECT_EQ(job.r201, RoomAt(host.rooms().GetNextItem(-1, GRDIS_SELECTED)));

  // The page's own refill message brings it back too.
  host.page().SendMessage(WM_UPDATE_PAGE, 0, 0);
  EXPECT_EQ(host.RowOf(job.r201), Focused());
}

// The default sheets of both grids, each sorted by the number column.
TEST_F(RoomsPage, DefaultSheetsOfBothGrids) {
  StandardJob job;
  Open();
  auto sheets = [](CGrid& grid) {
    std::vector<std::string> lines;
    for (int v = 0; v < grid.m_Views.Count; v++) {
      const CGridView* view = grid.m_Views[v];
      std::string line = view->name;
      for (int c = 0; c < view->columns.Count; c++) line += " " + std::to_string(view->columns[c]->id);
      for (int k = 0; k < view->sortKeys.Count; k++) line += " sort " + std::to_string(view->sortKeys[k]->id);
      lines.push_back(line);
    }
    return lines;
  };
  EXPECT_EQ((std::vector<std::string>{"Zadání 100 102 123 129 131 121 sort 100",
                                      "Propojení místností 100 102 129 133 111 112 134 113 131 sort 100",
                                      "Instalované výkony 100 102 124 108 109 110 127 128 132 sort 100"}),
            sheets(host.rooms()));
  EXPECT_EQ((std::vector<std::string>{"Zadání 0 1 2 sort 0"}), sheets(host.groups()));
  EXPECT_EQ(0x1F6, host.rooms().GetStyle()) << "one selected room";
  EXPECT_EQ(0x163, host.groups().GetStyle()) << "several selected groups";
  EXPECT_EQ(33, host.rooms().m_Columns.Count);

  // The layout the designer leaves is the one the page opens with next time.
  host.ShowAllColumns();
  host.Close();
  ASSERT_TRUE(host.Open(false));
  EXPECT_EQ(4u, sheets(host.rooms()).size());
  EXPECT_STREQ("Vše", host.rooms().ActiveView()->name);
}

// ---- Cells typed and the outputs that follow ------------------------------------------------

// The inputs of the fixture room as the designer typed them, and the outputs
// worked out from them by the heat-balance rules: QMc = (Q + Qv) * Pp − Qzp
// (Qv while the room's ventilation switch is on, Qzp with KQzp),
// QMi = ΣQTr + Qjz + Qpdl, QMu = QMc (no links), ratio = QMi / QMu in %.
struct Inputs {
  double Q = 1000, Qv = 0, Qzp = 0, Qjz = 0, Qpdl = 0, Pp = 1, ti = 20;
  int KQzp = 0;
  double QMc() const { return (Q + (Qv > 0 ? Qv : 0)) * Pp - (KQzp && Qzp > 0 ? Qzp : 0); }
  double QMi(double sumQTr) const { return sumQTr + (Qjz > 0 ? Qjz : 0) + (Qpdl > 0 ? Qpdl : 0); }
};

int Round(double x) { return (int)(x < 0 ? -floor(-x + 0.5) : floor(x + 0.5)); }

TEST_F(RoomsPage, TypedLossesAndSourcesGiveTheOutputsAtOnce) {
  StandardJob job;
  job.r101->m_SpinacQv = 1;
  job.r101->m_Qv = 0;
  job.r101->m_Qzp = 0;
  job.r101->m_Qjz = 0;
  job.r101->m_Qpdl = 0;
  Open();
  host.ShowAllColumns();
  MessageBoxRecorder boxes;
  Inputs in;
  const struct Step {
    int column;
    const char* typed;
    double Inputs::*field;
    double value;
  } steps[] = {
      {105, "1200", &Inputs::Q, 1200}, {106, "300", &Inputs::Qv, 300},  {107, "150", &Inputs::Qzp, 150},
      {109, "400", &Inputs::Qjz, 400}, {108, "250", &Inputs::Qpdl, 250}, {114, "1,15", &Inputs::Pp, 1.15},
      {123, "22", &Inputs::ti, 22},
  };
  auto check = [&](const char* after) {
    SCOPED_TRACE(after);
    const int row = host.RowOf(job.r101);
    const double sumQTr = job.r101->SumaQTr();  // the radiators' own output, taken as given
    const double QMc = in.QMc(), QMi = in.QMi(sumQTr), QMu = fabs(QMc) < 0.5 ? 0 : QMc;
    EXPECT_EQ(Round(QMc), host.Cell(row, 129).intValue);
    EXPECT_EQ(Round(QMi), host.Cell(row, 127).intValue);
    EXPECT_EQ(Round(QMu), host.Cell(row, 131).intValue);
    EXPECT_EQ(Round(QMi / QMu * 100), host.Cell(row, 128).intValue);
    EXPECT_EQ(Round(QMi - QMu), host.Cell(row, 132).intValue);
    EXPECT_DOUBLE_EQ(in.Q, job.r101->m_Q);
    EXPECT_DOUBLE_EQ(in.Pp, job.r101->m_Pp);
    EXPECT_DOUBLE_EQ(in.ti, job.r101->m_ti);
    // The radiators share what the room's own heating must still deliver.
    const double share = (QMu - in.Qjz - in.Qpdl) / 2;
    EXPECT_DOUBLE_EQ(share < 50 ? 50 : share, job.r101->m_Telesa.Array[0]->m_QTp);
  };
  for (const Step& s : steps) {
    Uloha.m_Data.m_Zmeneno = 0;
    TypeIntoCell(host.rooms(), job.r101, s.column, s.typed);
    in.*s.field = s.value;
    EXPECT_EQ(1, Uloha.m_Data.m_Zmeneno) << s.column;
    check(s.typed);
  }
  // Ticking KQzp (space in the yes/no cell) subtracts Qzp.
  ASSERT_TRUE(host.rooms().SetEditField(host.RowOf(job.r101), 115, TRUE));
  host.rooms().SetFocus();
  PressKey(VK_SPACE);
  in.KQzp = 1;
  EXPECT_EQ(1, job.r101->m_KQzp);
  check("KQzp");
  EXPECT_EQ(1u, boxes.Boxes().size()) << "the Qpdl notice only";
}

TEST_F(RoomsPage, EmptiedCellsStoreZeroOrChangeNothing) {
  StandardJob job;
  CMistnost& r = *job.r101;
  r.m_Q = 900; r.m_Qv = 90; r.m_Qzp = 80; r.m_Qpdl = 70; r.m_Qjz = 60; r.m_Pp = 1.2; r.m_ti = 24;
  Open();
  host.ShowAllColumns();
  MessageBoxRecorder boxes;
  const struct {
    int column;
    double CMistnost::*field;
    double after;
  } cases[] = {{105, &CMistnost::m_Q, 0},   {106, &CMistnost::m_Qv, 0},   {107, &CMistnost::m_Qzp, 0},
               {108, &CMistnost::m_Qpdl, 0}, {109, &CMistnost::m_Qjz, 0}, {114, &CMistnost::m_Pp, 1.2},
               {123, &CMistnost::m_ti, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    TypeIntoCell(host.rooms(), &r, c.column, "");
    EXPECT_DOUBLE_EQ(c.after, r.*c.field);
  }
}

// A number too near to zero to read (subnormal, or one that underflows to
// 0) is refused as one too large, never taken as 0: the room keeps its value.
TEST_F(RoomsPage, NumbersOutOfTheReadableRangeAreRefused) {
  StandardJob job;
  CMistnost& r = *job.r101;
  r.m_Pp = 1.2;
  Open();
  host.ShowAllColumns();
  for (const std::string& typed : TypeableNumberTextsOutOfRange()) {
    SCOPED_TRACE(typed.substr(0, 12) + "... " + std::to_string(typed.size()));
    MessageBoxRecorder boxes;
    TypeIntoCell(host.rooms(), &r, 114, typed);
    EXPECT_DOUBLE_EQ(1.2, r.m_Pp);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Přídavek projektanta smí být od 0 do 10.", boxes.Boxes()[0].text);
  }
}

// The table of typed texts, typed (where the cell lets them be) and pasted
// into the page's whole-number and real cells: taken when the whole text is
// one number of the cell's type within its range, else refused with the
// range's box, the room unchanged and the cell open with its text selected.
// Before, a pasted 4,9e-324 made 4 radiators and "1 000" in ti read as 1.
TEST_F(RoomsPage, TypedAndPastedTextsAreReadWholeOrRefused) {
  StandardJob job;
  CMistnost& r = *job.r101;
  Open();
  host.ShowAllColumns();
  const struct {
    int column;
    bool whole;
    double highest;
    const char* box;
    std::function<double()> value;
  } cells[] = {
      {121, true, 100, "Počet těles smí být od 0 do 100.", [&] { return (double)r.m_Telesa.Count; }},
      {105, true, 1e6, "Výkon smí být od 0 do 1 000 000 W.", [&] { return r.m_Q; }},
      {114, false, 10, "Přídavek projektanta smí být od 0 do 10.", [&] { return r.m_Pp; }},
      {123, false, 40, "Teplota ti smí být od 0 do 40 °C.", [&] { return r.m_ti; }},
  };
  for (const auto& cell : cells) {
    for (const TypedNumberText& row : TypedNumberTexts()) {
      for (const bool pasted : {false, true}) {
        if (!pasted && !TypeableInto(cell.whole, row.text)) continue;
        SCOPED_TRACE(std::to_string(cell.column) + " \"" + row.text.substr(0, 20) + "\" " +
                     (pasted ? "pasted" : "typed"));
        TypeIntoCell(host.rooms(), &r, cell.column, "2");
        ASSERT_EQ(2.0, cell.value());
        MessageBoxRecorder boxes;
        if (pasted) PasteIntoCell(host.rooms(), &r, cell.column, row.text);
        else TypeIntoCell(host.rooms(), &r, cell.column, row.text);
        const bool taken = (cell.whole ? row.whole : row.real) && row.value >= 0 && row.value <= cell.highest;
        EXPECT_EQ(taken ? row.value : 2.0, cell.value());
        ASSERT_EQ(taken ? 0u : 1u, boxes.Boxes().size());
        if (taken) continue;
        EXPECT_EQ(cell.box, boxes.Boxes()[0].text);
        EXPECT_TRUE(host.rooms().m_bEditing) << "the cell stays open";
        EXPECT_EQ(row.text, std::string(host.rooms().m_szEdit));
        EXPECT_EQ(0, std::min(host.rooms().m_nSelStart, host.rooms().m_nCaret));
        EXPECT_EQ((int)row.text.size(), std::max(host.rooms().m_nSelStart, host.rooms().m_nCaret));
      }
    }
  }
}

// Every typed number has its range: an output, the designer's addition, ti
// and the radiator count beyond theirs (or too large to read) are refused
// with a box that names the range; the room and the job's changed mark stay
// (before, 40 nines were taken as a room's loss and its output showed
// 2147483647 W). Values at the bounds are taken.
TEST_F(RoomsPage, TypedNumbersOutOfRangeAreRefusedNamingTheRange) {
  StandardJob job;
  CMistnost& r = *job.r101;
  r.m_Q = 900; r.m_Qv = 90; r.m_Qzp = 80; r.m_Qpdl = 70; r.m_Qjz = 60; r.m_Pp = 1.2; r.m_ti = 24;
  const int radiators = r.m_Telesa.Count;
  Open();
  host.ShowAllColumns();
  const std::string huge(400, '9'), minusHuge = "-" + huge, nines(40, '9');
  const std::string output = "Výkon smí být od 0 do 1 000 000 W.", ti = "Teplota ti smí být od 0 do 40 °C.",
                    addition = "Přídavek projektanta smí být od 0 do 10.", count = "Počet těles smí být od 0 do 100.";
  const struct {
    int column;
    std::string typed, box;
    double CMistnost::*field;
  } cases[] = {{105, nines, output, &CMistnost::m_Q},        {105, "1000001", output, &CMistnost::m_Q},
               {106, "-99999999999", output, &CMistnost::m_Qv}, {106, "-1", output, &CMistnost::m_Qv},
               {107, "3000000000", output, &CMistnost::m_Qzp},  {108, "99999999999", output, &CMistnost::m_Qpdl},
               {109, "2000000", output, &CMistnost::m_Qjz},     {114, huge, addition, &CMistnost::m_Pp},
               {114, "10,5", addition, &CMistnost::m_Pp},       {123, minusHuge, ti, &CMistnost::m_ti},
               {123, nines, ti, &CMistnost::m_ti},              {123, "41", ti, &CMistnost::m_ti}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " \"" + c.typed.substr(0, 12) + "\"");
    const double before = r.*c.field;
    Uloha.m_Data.m_Zmeneno = 0;
    MessageBoxRecorder boxes;
    TypeIntoCell(host.rooms(), &r, c.column, c.typed);
    EXPECT_DOUBLE_EQ(before, r.*c.field);
    EXPECT_EQ(0, Uloha.m_Data.m_Zmeneno);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  }
  // The radiator count: the box names its range on either side.
  for (const char* typed : {"101", "99999999999", "-1", "-99999999999"}) {
    SCOPED_TRACE(typed);
    MessageBoxRecorder boxes;
    TypeIntoCell(host.rooms(), &r, 121, typed);
    EXPECT_EQ(radiators, r.m_Telesa.Count);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(count, boxes.Boxes()[0].text);
  }
  EXPECT_EQ(0, host.page().m_bBoxOpen);
  // The bounds are taken; no output shows an int's limit.
  MessageBoxRecorder boxes;
  TypeIntoCell(host.rooms(), &r, 105, "1000000");
  TypeIntoCell(host.rooms(), &r, 114, "10");
  TypeIntoCell(host.rooms(), &r, 123, "40");
  TypeIntoCell(host.rooms(), &r, 106, "0");
  EXPECT_EQ(1000000.0, r.m_Q);
  EXPECT_EQ(10.0, r.m_Pp);
  EXPECT_EQ(40.0, r.m_ti);
  EXPECT_EQ(0.0, r.m_Qv);
  EXPECT_TRUE(boxes.Boxes().empty());
  const int row = host.RowOf(&r);
  for (int column : {129, 131, 127, 132})
    EXPECT_NE(2147483647, host.Cell(row, column).intValue) << column;
}

// ---- The Qpdl notice ----------------------------------------------------------------

RoomsHost* g_host = nullptr;
CMistnost* g_room = nullptr;
int g_boxes = 0;

// Answers the notice and, while it is open, has a second store of Qpdl arrive.
int StoreWhileOpen(HWND, const char* text, const char* caption, UINT flags) {
  ++g_boxes;
  EXPECT_STREQ("Upozornění", caption);
  EXPECT_EQ((UINT)(MB_OK | MB_ICONINFORMATION), flags);
  EXPECT_EQ(std::string(QPDL_NOTICE), text);
  structGridItemInfo info;
  info.request = GRDR_STORE;
  info.userData = g_room;
  info.intValue = 999;
  info.noValue = 0;
  CGridColumn* column = g_host->rooms().FindRegisteredColumn(108);
  info.column = column;
  EXPECT_EQ(1, g_host->page().GetItemInfo_Grid(&info));
  return IDOK;
}

namespace {
// A bill entry of the job with its nominal output and section factor.
CKUTelesa* AddEntry(double QTn, double fin) {
  CKUTelesa* e = new CKUTelesa;
  e->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  e->m_QTn = QTn;
  e->m_tw1n = 75;
  e->m_tw2n = 65;
  e->m_tDn = 20;
  e->m_n = 1.3;
  e->m_fin = fin;
  e->m_Cena = 1e9;
  Uloha.m_Data.m_KUZak.m_Telesa.Array.Add(e);
  return e;
}
}  // namespace

// A job whose correction factors are the largest and the smallest of their
// range (10 and 0,01, the section factor too), with a loss and an addition
// at the top of theirs: every sheet of both grids is drawn and every room
// cell read with the program's traps on; the installed output is the sum
// the data model gives.
TEST_F(RoomsPage, FactorsAtTheEndsOfTheirRangeShowEveryCell) {
  StandardJob job;
  CTeleso* large = job.r101->m_Telesa.Array[0];
  CTeleso* small = job.r101->m_Telesa.Array[1];
  large->m_KUTelesa = AddEntry(1000000, 10);
  small->m_KUTelesa = AddEntry(1, 0.01);
  large->m_fi0 = large->m_fix = large->m_fip = 10;
  small->m_fi0 = small->m_fix = small->m_fip = 0.01;
  job.r101->m_Q = 1000000;
  job.r101->m_Pp = 10;
  job.r102->m_Pp = 0;
  Open();
  DrawEveryView({&host.groups(), &host.rooms()});
  host.ShowAllColumns();
  int cells = 0;
  for (int row = 0; row < host.rooms().GetItemCount(); row++)
    for (int id = 100; id <= 134; id++)
      if (host.rooms().FindRegisteredColumn(id)) {
        host.Cell(row, id);
        ++cells;
      }
  EXPECT_GT(cells, 100);
  EXPECT_EQ(RoundToInt(job.r101->DejInstalovanyVykon()), host.Cell(host.RowOf(job.r101), 127).intValue);
  EXPECT_GT(job.r101->DejInstalovanyVykon(), 1000000);
}

TEST_F(RoomsPage, QpdlNoticeOncePerStoreAndAStoreMeanwhileDoesNothing) {
  StandardJob job;
  Open();
  host.ShowAllColumns();
  g_host = &host;
  g_room = job.r101;
  g_boxes = 0;
  MessageBoxHook previous = SetMessageBoxHook(&StoreWhileOpen);
  TypeIntoCell(host.rooms(), job.r101, 108, "250");
  EXPECT_EQ(1, g_boxes);
  EXPECT_DOUBLE_EQ(250, job.r101->m_Qpdl) << "the store that arrived meanwhile had no effect";
  TypeIntoCell(host.rooms(), job.r101, 108, "250");
  EXPECT_EQ(2, g_boxes) << "an unchanged value shows the notice too";
  EXPECT_EQ(0, host.page().m_bBoxOpen);
  SetMessageBoxHook(previous);
}

// ---- Colours on the screen --------------------------------------------------------------

int CountColour(const Bitmap& b, const RECT& r, uint32_t colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; y++)
    for (int x = r.left; x < r.right; x++) n += b.At(x, y) == colour;
  return n;
}

const uint32_t kBlue = 0x0000FF, kRed = 0xFF0000, kGrey = 0x808080, kYellow = 0xFFFFC0, kBlack = 0x000000;

TEST_F(RoomsPage, ColoursOfGroupZeroRoomsWithoutRadiatorsAndTheLimits) {
  ClassicLook classic;
  StandardJob job;
  // Rooms of group 1A with 50 %, 100 % and 150 % of their output installed
  // (Qjz installs it; QMu = Q), and a room with nothing to install.
  job.r101->m_Qjz = 500;
  job.r102->m_Qjz = 1000;
  job.r103->m_Qjz = 1500;
  job.r201->m_Q = 0;
  g_AktualniMistnost = job.r301;  // not listed: row 0 is selected, the rooms sampled are not
  Open();
  host.ShowAllColumns();
  PumpMessages();
  const Bitmap b = CaptureWindow(host.rooms().m_hWnd);
  auto cell = [&](CMistnost* room, int column) { return host.CellRect(host.RowOf(room), column); };
  ASSERT_NE(host.RowOf(job.r001), host.RowOf(job.r102));

  // Group 0: light yellow behind every cell (left of a number: with every
  // column shown the numbers take all but the texts' least widths).
  const RECT zero = cell(job.r001, 105);
  EXPECT_EQ(kYellow, b.At(zero.left + 1, zero.top + 2));
  EXPECT_NE(kYellow, b.At(cell(job.r201, 105).left + 1, cell(job.r201, 105).top + 2));

  // Rooms without radiators: grey text; nT a blue 0 with an entered count, empty without one.
  EXPECT_GT(CountColour(b, cell(job.r102, 100), kGrey), 3);
  EXPECT_EQ(0, CountColour(b, cell(job.r201, 100), kGrey));
  EXPECT_GT(CountColour(b, cell(job.r102, 121), kBlue), 3);
  EXPECT_EQ(0, CountColour(b, cell(job.r103, 121), kBlue) + CountColour(b, cell(job.r103, 121), kGrey));
  std::string text;
  host.Cell(host.RowOf(job.r103), 121, &text);
  EXPECT_EQ("", text);
  host.Cell(host.RowOf(job.r102), 121, &text);
  EXPECT_EQ("0", text);

  // Ratio and deviation: blue below, normal at, red above their limits.
  const struct {
    CMistnost* room;
    int ratio;
    uint32_t colour;
  } limits[] = {{job.r101, 50, kBlue}, {job.r102, 100, kGrey}, {job.r103, 150, kRed}};
  for (const auto& l : limits) {
    SCOPED_TRACE(l.ratio);
    EXPECT_EQ(l.ratio, host.Cell(host.RowOf(l.room), 128).intValue);
    for (int column : {128, 132}) {
      const RECT r = cell(l.room, column);
      EXPECT_GT(CountColour(b, r, l.colour), 3) << column;
      for (uint32_t other : {kBlue, kRed})
        if (other != l.colour) { EXPECT_EQ(0, CountColour(b, r, other)) << column; }
    }
  }
  EXPECT_EQ(0, host.Cell(host.RowOf(job.r201), 128).intValue) << "no output to install shows 0";
  EXPECT_GT(CountColour(b, cell(job.r201, 128), kBlack), 3);
}

}  // namespace

// A whole-number cell takes blanks typed key by key as a real cell does:
// "1 000" is a thousand, " 12 " twelve, "12 500" twelve thousand five
// hundred (before, the blank was refused with a box, and Enter then stored
// the half-typed 1 W).
TEST_F(RoomsPage, WholeNumbersTypedWithBlanks) {
  StandardJob job;
  CMistnost& r = *job.r101;
  Open();
  host.ShowAllColumns();
  const struct { const char* typed; double q; } cases[] = {{"1 000", 1000}, {" 12 ", 12}, {"12 500", 12500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    MessageBoxRecorder boxes;
    TypeIntoCell(host.rooms(), &r, 105, c.typed);
    EXPECT_EQ(c.q, r.m_Q);
    EXPECT_TRUE(boxes.Boxes().empty());
  }
}
