// The radiator-design page's operations on fixture jobs: radiators added and
// removed, specifications and FixQTp removed, QTp shared by LTz and scaled by
// QTr, the count for the selected rooms, group and whole-list selection, both
// context menus read while tracked, and the messages that move the current
// room or empty the lists, sent from a test window.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogyResource.h"
#include "KUZak.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "TelesaMistnosti.h"
#include "designfixture.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;
using namespace rooms;
using namespace design;

namespace {

const int kMarked = 0x1000;  // the room mark of the LTz sharing
// Background of the radiators that the LTz question is about, shown while the question is up.
const COLORREF kPink = RGB(255, 192, 192);

// Answers every message box through the function, which sees the screen as
// it is while the box is up.
class BoxSpy {
public:
  // The hook is a plain function without an object, so the answer lives in a static member and one
  // spy can be active at a time. The answer is stored before the hook is installed, so a box can't
  // reach an empty function, whose call would throw.
  explicit BoxSpy(std::function<int(const std::string&)> answer) {
    answer_ = std::move(answer);
    previous_ = SetMessageBoxHook(&BoxSpy::Hook);
  }
  // Takes the hook out first and only then drops the function, which may hold references to the
  // caller's locals.
  ~BoxSpy() {
    SetMessageBoxHook(previous_);
    answer_ = nullptr;
  }

private:
  static int Hook(HWND, const char* text, const char*, UINT) { return answer_(text ? text : ""); }
  static std::function<int(const std::string&)> answer_;
  MessageBoxHook previous_;
};
std::function<int(const std::string&)> BoxSpy::answer_;

// The room's radiator numbers in array order, the same form as the rows of the radiator list, so
// the two can be compared directly.
std::vector<std::string> Numbers(const CMistnost& room) {
  std::vector<std::string> texts;
  for (int i = 0; i < room.m_Telesa.Count; i++) texts.push_back((const char*)room.m_Telesa.Array[i]->DejCislo());
  return texts;
}

// Drives the page the way its menus do: a helper selects rooms or a radiator, Command sends the
// menu command, and the test then reads both the job's data and the grids. Tests that loop over
// cases build a new StandardJob for each case and close the page at the end of the round, because
// the page keeps pointers to rooms and radiators of the job it was opened on.
class DesignOps : public DesignPage {
protected:
  // SendMessage returns after the page has handled the command, including any modal box inside it.
  // Pumping afterwards delivers what the handler only posted.
  void Command(UINT id) {
    host.page().SendMessage(WM_COMMAND, id);
    PumpMessages();
  }
  // The rooms selected as clicks would select them; the first is the current room.
  void SelectRooms(std::vector<const CMistnost*> rooms) {
    CGrid& grid = host.rooms();
    grid.DeselectAll();
    for (const CMistnost* r : rooms) grid.SetItemState(DesignHost::RowOf(grid, r), GRDIS_SELECTED, GRDIS_SELECTED);
    // With no room to select, the page is told directly to take over the empty selection and
    // refill the radiator list.
    if (rooms.empty()) {
      host.page().SetSelectGrid();
      host.page().FillGrid_Te();
    }
    PumpMessages();
  }
  // Null leaves no radiator selected; the page then has to be told, and its m_pVybraneTeleso
  // becomes null.
  void SelectRadiator(const CTeleso* t) {
    CGrid& grid = host.radiators();
    grid.DeselectAll();
    if (t) grid.SetItemState(DesignHost::RowOf(grid, t), GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
    else host.page().SetSelectGrid_Te();
    PumpMessages();
  }
  // The count dialog opened by the command, given n, or Storno for n = 0.
  void CountDialog(int n) {
    ModalWatchdog watchdog;
    // The closing task is set up before the command, since Command does not return until the
    // dialog has ended. It types n and presses OK, or cancels without regard to the field when n
    // is 0.
    RunInModal(host.window(), [n](HWND d) {
      ::SetDlgItemInt(d, IDC_HODNOTA, n, FALSE);
      ::PostMessageA(d, WM_COMMAND, n ? IDOK : IDCANCEL, 0);
    });
    // The page acts on the count command only when the menu was last opened for the room list, so
    // that state is set by hand here.
    host.page().m_nMenuGrid = IDC_NAVRH_GRID_MI;
    Command(ID_NAVRH_POCET_TELES);
  }
  std::vector<std::string> SelectedRooms() { return host.RoomRows(true); }
  // The menu of the grid's context key: the key goes first, so the menu's
  // own loop reads the items.
  static std::vector<std::string> KeyMenuItems(CGrid& grid) {
    ::PostMessageA(grid.m_hWnd, WM_KEYDOWN, VK_APPS, 0);
    return TrackedItems([] {});
  }
};

// ---- Adding and removing radiators --------------------------------------------------------

TEST_F(DesignOps, AddAndRemoveARadiator) {
  // Room 101 has 1000 W to share. Adding a third radiator gives 1000 / 3 = 333.3 W to each one
  // that isn't fixed. Beside a radiator fixed at 300 W the others still get 333.3 W, not (1000 -
  // 300) / 2 = 350 W. Removing one of two leaves the other with 1000 W, or with its own 300 W if
  // fixed.
  const struct Case {
    const char* name;
    UINT command;
    bool selectRadiator;   // else only room 102 (without radiators) is selected
    bool firstFixed;       // 101's first radiator has FixQTp 300 W
    std::vector<std::string> numbers101, numbers102;
    std::vector<double> QTp101;
    bool changed;
  } cases[] = {
      {"add beside the selected radiator", ID_NAVRH_PRIDAT_TELESO, true, false,
       {"101-01", "101-02", "101-03"}, {}, {1000.0 / 3, 1000.0 / 3, 1000.0 / 3}, true},
      // Update_QTp divides by every radiator, fixed or not.
      {"add beside a fixed one", ID_NAVRH_PRIDAT_TELESO, true, true,
       {"101-01", "101-02", "101-03"}, {}, {300, 1000.0 / 3, 1000.0 / 3}, true},
      {"add to the current room", ID_NAVRH_PRIDAT_TELESO, false, false, {"101-01", "101-02"}, {"102-01"},
       {500, 500}, true},
      {"remove the selected radiator", ID_NAVRH_ODEBRAT_TELESO, true, false, {"101-01"}, {}, {1000}, true},
      {"remove, a fixed one stays", ID_NAVRH_ODEBRAT_TELESO, true, true, {"101-01"}, {}, {300}, true},
      {"remove without a selected radiator", ID_NAVRH_ODEBRAT_TELESO, false, false, {"101-01", "101-02"}, {},
       {500, 500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CTeleso* first = job.r101->m_Telesa.Array[0];
    CTeleso* second = job.r101->m_Telesa.Array[1];
    SetRadiator(first, c.firstFixed ? 300 : 500, c.firstFixed);
    SetRadiator(second, 500, false);
    // Distinct values on the room and its group, so the checks below can tell where a new radiator
    // took its temperatures and fi0 from.
    job.r101->m_ti = 21;
    job.g1->m_tw1 = 70;
    job.g1->m_fi0 = 1.15;
    Open();
    if (c.selectRadiator) SelectRadiator(second);
    else SelectRooms({job.r102});
    // Cleared right before the command, so that the flag afterwards tells about the command and
    // not about the preparation or the opening.
    Uloha.m_Data.m_Zmeneno = 0;
    Command(c.command);
    EXPECT_EQ(c.numbers101, Numbers(*job.r101));
    EXPECT_EQ(c.numbers102, Numbers(*job.r102));
    ASSERT_EQ(c.QTp101.size(), (size_t)job.r101->m_Telesa.Count);
    for (size_t i = 0; i < c.QTp101.size(); i++) EXPECT_DOUBLE_EQ(c.QTp101[i], job.r101->m_Telesa.Array[i]->m_QTp) << i;
    // The requested count has to follow the real one, after adding as well as after removing.
    EXPECT_EQ(job.r101->m_Telesa.Count, job.r101->m_PozadovanyPocetTeles);
    EXPECT_EQ(c.changed, Uloha.m_Data.m_Zmeneno == 1);
    if (c.command == ID_NAVRH_PRIDAT_TELESO) {
      CMistnost* room = c.selectRadiator ? job.r101 : job.r102;
      // A new radiator goes to the end of the room's array, also when another one was selected.
      const CTeleso* added = room->m_Telesa.Array[room->m_Telesa.Count - 1];
      EXPECT_EQ(room, added->m_Mistnost);
      EXPECT_DOUBLE_EQ(room->m_ti, added->m_ti);
      EXPECT_DOUBLE_EQ(70, added->m_tw1) << "the group's values";
      EXPECT_DOUBLE_EQ(15, added->m_dt);
      EXPECT_DOUBLE_EQ(1.15, added->m_fi0);
      if (!c.selectRadiator) { EXPECT_EQ(1, job.r102->m_PozadovanyPocetTeles); }
    }
    // The list shows the rooms as they are now.
    std::vector<std::string> listed;
    // The expected rows are the radiators of the rooms selected at this moment, room by room, so
    // the check holds both for the rooms selected at opening and for room 102 alone.
    for (const CMistnost* r : {job.r101, job.r102, job.r103, job.r201})
      if (host.rooms().GetItemState(DesignHost::RowOf(host.rooms(), r), GRDIS_SELECTED))
        for (const std::string& n : Numbers(*r)) listed.push_back(n);
    EXPECT_EQ(listed, host.RadiatorRows());
    // Closed while this round's job still exists, as the page points into it.
    host.Close();
  }
}

// ---- Specifications and FixQTp -------------------------------------------------------------

TEST_F(DesignOps, RemovingSpecificationsAndFixQTpAsks) {
  // Two commands remove the body and two remove FixQTp, each pair with a form for the selected
  // radiator and one for the whole list. Every radiator here starts with both, so a command that
  // removed the wrong one of the two would show.
  const struct Case {
    UINT command;
    int answer;
    const char* question;
    bool firstCleared, secondCleared;  // the second is listed but not selected
  } cases[] = {
      {ID_NAVRH_ODSTRANIT_SPEC, IDYES, "Opravdu odstranit specifikaci vybranému tělesu?", true, false},
      {ID_NAVRH_ODSTRANIT_SPEC, IDNO, "Opravdu odstranit specifikaci vybranému tělesu?", false, false},
      {ID_NAVRH_ODSTRANIT_SPEC_VSE, IDYES, "Opravdu odstranit specifikace v celém seznamu?", true, true},
      {ID_NAVRH_ODSTRANIT_SPEC_VSE, IDNO, "Opravdu odstranit specifikace v celém seznamu?", false, false},
      {ID_NAVRH_ODSTRANIT_FIX, IDYES, "Opravdu odstranit FixQTp vybranému tělesu?", true, false},
      {ID_NAVRH_ODSTRANIT_FIX, IDNO, "Opravdu odstranit FixQTp vybranému tělesu?", false, false},
      {ID_NAVRH_ODSTRANIT_FIX_VSE, IDYES, "Opravdu odstranit FixQTp v celém seznamu?", true, true},
      {ID_NAVRH_ODSTRANIT_FIX_VSE, IDNO, "Opravdu odstranit FixQTp v celém seznamu?", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + (c.answer == IDYES ? " yes" : " no"));
    StandardJob job;
    CKUTelesa* entry = Entry("22-600x1200", 2000);
    // 101's two radiators and 201's one are listed; 301's group is not chosen.
    CTeleso* ts[] = {job.r101->m_Telesa.Array[0], job.r201->m_Telesa.Array[0], job.r301->m_Telesa.Array[0]};
    for (CTeleso* t : ts) {
      t->m_KUTelesa = entry;
      t->m_FixSpec = 1;
      t->m_Klic = entry->m_Klic;
      // Each radiator has its own copy of the key. These three numbers are made non-zero so that
      // an emptied key differs from an untouched one in every field.
      t->m_Klic.Model = 4;
      t->m_Klic.Typ = 5;
      t->m_Klic.Polozka = 6;
      SetRadiator(t, 432, true);
    }
    Open();
    SelectRadiator(ts[0]);
    Uloha.m_Data.m_Zmeneno = 0;
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    Command(c.command);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.question, boxes.Boxes()[0].text);
    EXPECT_EQ("Dotaz", boxes.Boxes()[0].caption);
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), boxes.Boxes()[0].flags);
    const bool spec = c.command == ID_NAVRH_ODSTRANIT_SPEC || c.command == ID_NAVRH_ODSTRANIT_SPEC_VSE;
    // The third radiator is outside the list, so even the whole-list commands must leave it alone.
    const bool cleared[] = {c.firstCleared, c.secondCleared, false};
    for (int i = 0; i < 3; i++) {
      const CTeleso* t = ts[i];
      const bool gone = cleared[i] && spec;
      EXPECT_EQ(gone ? nullptr : entry, t->m_KUTelesa) << i;
      EXPECT_EQ(gone ? 0 : 1, t->m_FixSpec) << i;
      EXPECT_EQ(gone ? 0 : KLIC_TELESA_CLASS_ID, t->m_Klic.ClassID) << i;
      EXPECT_EQ(gone ? "" : std::string("R-KAT"), std::string(t->m_Klic.Katalog)) << i;
      EXPECT_EQ(gone ? 0 : 4, t->m_Klic.Model) << i;
      EXPECT_EQ(gone ? 0 : 5, t->m_Klic.Typ) << i;
      EXPECT_EQ(gone ? 0 : 6, t->m_Klic.Polozka) << i;
      // The flag is gone only where a FixQTp command was confirmed. For a confirmed removal of the
      // body, cleared is true and spec is true, so the flag is expected to stay.
      EXPECT_EQ(!(cleared[i] && !spec), (t->m_Priznaky & CTeleso::FIX_QTP) != 0) << i;
      EXPECT_DOUBLE_EQ(432, t->m_QTp) << "QTp stays until the room is shared again";
    }
    EXPECT_EQ(c.answer == IDYES, Uloha.m_Data.m_Zmeneno == 1);
    if (spec && c.answer == IDYES) {
      std::string text;
      host.Cell(ts[0], 108, &text);
      EXPECT_EQ("", text) << "the row shows no body";
    }
    host.Close();
  }
}

TEST_F(DesignOps, SingleRadiatorFormsNeedASelectedRadiator) {
  StandardJob job;
  CTeleso* t = job.r101->m_Telesa.Array[0];
  t->m_KUTelesa = Entry("22-600x1200", 2000);
  SetRadiator(t, 432, true);
  Open();
  SelectRadiator(nullptr);
  ASSERT_EQ(nullptr, host.page().m_pVybraneTeleso);
  MessageBoxRecorder boxes;
  // None of the three may ask anything or change the job. The radiator has a body and FixQTp, so
  // each command would have something to remove if it wrongly picked this one.
  for (UINT id : {ID_NAVRH_ODSTRANIT_SPEC, ID_NAVRH_ODSTRANIT_FIX, ID_NAVRH_ODEBRAT_TELESO}) Command(id);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_NE(nullptr, t->m_KUTelesa);
  EXPECT_TRUE(t->m_Priznaky & CTeleso::FIX_QTP);
  EXPECT_EQ(2, job.r101->m_Telesa.Count);
}

// ---- QTp from LTz ----------------------------------------------------------------------------

TEST_F(DesignOps, QTpSharedByLTz) {
  // The room's share is divided in the ratio of the LTz lengths. With 1.0 and 3.0 the 1000 W
  // become 250 and 750 W; another source of 200 W leaves 800 W, hence 200 and 600 W. A fixed
  // radiator's length stays in the sum, so b still gets 3/4 of 1000 W while a keeps its 100 W. One
  // length of 0 is enough to disqualify the room, and then no question is asked.
  const struct Case {
    const char* name;
    int answer;
    double LTzB;      // 0: room 101 does not qualify
    bool aFixed;      // a keeps 100 W
    double Qjz;       // another source lowers what the room shares
    double QTpA, QTpB;
    size_t questions;
  } cases[] = {
      {"yes", IDYES, 3.0, false, 0, 250, 750, 1},
      {"yes, another source", IDYES, 3.0, false, 200, 200, 600, 1},
      {"a fixed radiator counted but kept", IDYES, 3.0, true, 0, 100, 750, 1},
      {"no", IDNO, 3.0, false, 0, 111, 222, 1},
      {"no room qualifies", IDYES, 0, false, 0, 111, 222, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CTeleso* a = job.r101->m_Telesa.Array[0];
    CTeleso* b = job.r101->m_Telesa.Array[1];
    // The starting values 111, 222, 333 and 444 are no result of the sharing, so an untouched
    // radiator is recognised by its number.
    SetRadiator(a, c.aFixed ? 100 : 111, c.aFixed);
    SetRadiator(b, 222, false);
    a->m_LTz = 1.0;
    b->m_LTz = c.LTzB;
    job.r101->m_Qjz = c.Qjz;
    // One radiator only, and a group not chosen: never marked nor changed.
    CTeleso* single = job.r201->m_Telesa.Array[0];
    SetRadiator(single, 333, false);
    single->m_LTz = 1.0;
    // The second radiator makes room 301 qualify by its count and lengths, so that only its group
    // not being chosen keeps it out.
    AddRadiator(job.r301);
    for (int i = 0; i < 2; i++) {
      job.r301->m_Telesa.Array[i]->m_LTz = 1.0;
      SetRadiator(job.r301->m_Telesa.Array[i], 444, false);
    }
    Open();
    // Both start with the value that fails the checks below, so they pass only if the spy really
    // looked at the cells.
    bool pinkWhileAsked = false, singlePink = true;
    std::vector<std::string> texts;
    {
      // Runs inside the command, while the page waits for the answer. This is the one moment when
      // the pink can be seen, which is why a recorder that is read afterwards would not do.
      BoxSpy spy([&](const std::string& text) {
        texts.push_back(text);
        pinkWhileAsked = host.Cell(a, 101).background == kPink && host.Cell(b, 101).background == kPink;
        singlePink = host.Cell(single, 101).background == kPink;
        return c.answer;
      });
      Command(ID_NAVRH_QTP_PODLE_LTZ);
    }
    ASSERT_EQ(c.questions, texts.size());
    if (c.questions) {
      EXPECT_EQ("U podbarvených těles určit QTp podle LTz?", texts[0]);
      EXPECT_TRUE(pinkWhileAsked);
      EXPECT_FALSE(singlePink);
    }
    EXPECT_DOUBLE_EQ(c.QTpA, a->m_QTp);
    EXPECT_DOUBLE_EQ(c.QTpB, b->m_QTp);
    EXPECT_EQ(c.aFixed, (a->m_Priznaky & CTeleso::FIX_QTP) != 0);
    EXPECT_FALSE(b->m_Priznaky & CTeleso::FIX_QTP) << "FixQTp is not set";
    EXPECT_DOUBLE_EQ(333, single->m_QTp);
    for (int i = 0; i < 2; i++) EXPECT_DOUBLE_EQ(444, job.r301->m_Telesa.Array[i]->m_QTp);
    // The mark is temporary and must be gone from the rooms after either answer, and also when
    // nothing was asked.
    for (const CMistnost* r : {job.r101, job.r201, job.r301}) EXPECT_FALSE(r->m_Priznaky & kMarked);
    EXPECT_NE(kPink, host.Cell(a, 101).background) << "the pink goes";
    host.Close();
  }
}

// ---- QTp scaled by QTr -----------------------------------------------------------------------

TEST_F(DesignOps, QTpScaledByQTrInTheSelectedRooms) {
  for (int answer : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
    StandardJob job;
    // A body whose output at the radiator's temperatures is its nominal 500 W.
    CKUTelesa* entry = Entry("11-500x600", 500);
    // Gives a radiator the body and the temperatures at which the body yields its nominal output,
    // so QTr is a round 500 W.
    auto withBody = [&](CTeleso* t, double QTp) {
      t->m_KUTelesa = entry;
      t->m_tw1 = 75;
      t->m_dt = 10;
      SetRadiator(t, QTp, false);
    };
    // 101: QMu 1200 W, QMi = 500 W of QTr + 500 W from another source.
    CTeleso* a = job.r101->m_Telesa.Array[0];
    CTeleso* b = job.r101->m_Telesa.Array[1];
    job.r101->m_Q = 1200;
    job.r101->m_Qjz = 500;
    withBody(a, 321);
    SetRadiator(b, 321, false);  // no body: QTr 0
    // 201: no need (QMu 0); 103: installed output below 0; 001: not selected.
    job.r201->m_Q = 0;
    withBody(job.r201->m_Telesa.Array[0], 77);
    withBody(AddRadiator(job.r103), 88);
    // Outweighs the 500 W of the room's radiator, which makes the installed output negative and
    // the ratio meaningless.
    job.r103->m_VykonSm = -600;
    withBody(job.r001->m_Telesa.Array[0], 99);
    Open();
    // The premises of the calculation are checked before the command, so a changed fixture fails
    // here and not as a wrong QTp later.
    ASSERT_EQ(500, a->Dej_QTr());
    ASSERT_DOUBLE_EQ(1200, job.r101->DejPotrebnyVykon());
    ASSERT_DOUBLE_EQ(1000, job.r101->DejInstalovanyVykon());
    ASSERT_LT(job.r103->DejInstalovanyVykon(), 0);
    ASSERT_EQ((std::vector<std::string>{"101", "102", "103", "201"}), SelectedRooms());
    MessageBoxRecorder boxes;
    boxes.Answer(answer);
    Command(ID_NAVRH_QTP_PODLE_QTR);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Pokud stisknete OK,\nbudou hodnoty QTP všech těles zobrazených v seznamu přepočítány tak,\naby podíl "
              "hodnoty QTp k hodnotě QMu byl stejný,\njako je podíl hodnoty QTr k hodnotě QMi mistnosti.",
              boxes.Boxes()[0].text);
    EXPECT_EQ("Info", boxes.Boxes()[0].caption);
    EXPECT_EQ((UINT)MB_OKCANCEL, boxes.Boxes()[0].flags);
    // QTp takes the same part of QMu as QTr has of QMi: 500 / 1000 of 1200 W is 600 W. The
    // radiators of rooms 201 and 103 keep their values after OK too, because their rooms give no
    // usable ratio.
    EXPECT_DOUBLE_EQ(answer == IDOK ? 600 : 321, a->m_QTp);
    // Unlike the sharing by LTz, this command fixes the values it sets.
    EXPECT_EQ(answer == IDOK, (a->m_Priznaky & CTeleso::FIX_QTP) != 0);
    EXPECT_DOUBLE_EQ(321, b->m_QTp) << "QTr 0 keeps its QTp";
    EXPECT_FALSE(b->m_Priznaky & CTeleso::FIX_QTP);
    EXPECT_DOUBLE_EQ(77, job.r201->m_Telesa.Array[0]->m_QTp);
    EXPECT_DOUBLE_EQ(88, job.r103->m_Telesa.Array[0]->m_QTp);
    EXPECT_DOUBLE_EQ(99, job.r001->m_Telesa.Array[0]->m_QTp);
    EXPECT_EQ(answer == IDOK ? 600 : 321, host.Cell(a, 106).intValue) << "the list shows it";
    host.Close();
  }
}

// ---- The count for the selected rooms ---------------------------------------------------------

TEST_F(DesignOps, CountForTheSelectedRoomsAsksAsThePartSays) {
  // Room 101 starts with five radiators and room 201 with one. The second question comes only if a
  // room whose count differs from n has a radiator with a body: with n = 1 the body in 201 is not
  // affected, so one question is enough. No to the second question keeps the bodies, yet the count
  // still changes from 5 to 3.
  const struct Case {
    const char* name;
    int n;              // 0: Storno
    bool entry101;      // 101's first radiator is tied to a bill entry
    bool entry201;
    std::vector<int> answers;
    size_t questions;
    int count101, count201;
    bool entryKept;
  } cases[] = {
      {"Storno", 0, false, false, {}, 0, 5, 1, false},
      {"No", 3, false, false, {IDNO}, 1, 5, 1, false},
      {"without bodies", 3, false, false, {IDYES}, 1, 3, 3, false},
      {"bodies kept", 3, true, false, {IDYES, IDNO}, 2, 3, 3, true},
      {"bodies cancelled", 3, true, false, {IDYES, IDYES}, 2, 3, 3, false},
      {"the room with a body has n already", 1, false, true, {IDYES}, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CKUTelesa* entry = Entry("22-600x1200", 2000);
    NastavPocetTeles(*job.r101, 5);
    if (c.entry101) job.r101->m_Telesa.Array[0]->m_KUTelesa = entry;
    if (c.entry201) job.r201->m_Telesa.Array[0]->m_KUTelesa = entry;
    // Kept to compare identity later: if the room shrinks from the end, the first radiator is
    // still the same object.
    const CTeleso* firstBefore = job.r101->m_Telesa.Array[0];
    Open();
    SelectRooms({job.r101, job.r201});
    Uloha.m_Data.m_Zmeneno = 0;
    MessageBoxRecorder boxes;
    // Queued in the order in which the questions come, first the count and then the bodies.
    for (int answer : c.answers) boxes.Answer(answer);
    CountDialog(c.n);
    ASSERT_EQ(c.questions, boxes.Boxes().size());
    if (c.questions) {
      char text[120];
      snprintf(text, sizeof(text), "Opravdu nastavit nT = %d všem místnostem v sezmamu?", c.n);
      EXPECT_EQ(text, boxes.Boxes()[0].text);
      EXPECT_EQ((UINT)(MB_YESNO | MB_DEFBUTTON2), boxes.Boxes()[0].flags);
    }
    if (c.questions > 1) {
      char text[120];
      snprintf(text, sizeof(text), "Opravdu zrušit specifikaci těles v místnostech s jiným počtem těles než %d?", c.n);
      EXPECT_EQ(text, boxes.Boxes()[1].text);
      EXPECT_EQ((UINT)MB_YESNO, boxes.Boxes()[1].flags);
    }
    EXPECT_EQ(c.count101, job.r101->m_Telesa.Count);
    EXPECT_EQ(c.count201, job.r201->m_Telesa.Count);
    EXPECT_EQ(0, job.r102->m_Telesa.Count) << "not selected";
    EXPECT_EQ(1, job.r001->m_Telesa.Count) << "not selected";
    // Enough as a test of change, since the confirmed cases bring room 101 to 3 or 1 and the
    // refused ones leave it at 5.
    const bool changed = c.count101 != 5;
    EXPECT_EQ(changed, Uloha.m_Data.m_Zmeneno == 1);
    if (changed) {
      EXPECT_EQ(c.count101, job.r101->m_PozadovanyPocetTeles);
      EXPECT_EQ(c.count201, job.r201->m_PozadovanyPocetTeles);
      for (int i = 0; i < job.r101->m_Telesa.Count; i++)
        EXPECT_DOUBLE_EQ(1000.0 / c.count101, job.r101->m_Telesa.Array[i]->m_QTp) << "shared anew";
      const CTeleso* firstAfter = job.r101->m_Telesa.Array[0];
      bool anyBody = false;
      for (const CMistnost* r : {job.r101, job.r201})
        for (int i = 0; i < r->m_Telesa.Count; i++) anyBody |= r->m_Telesa.Array[i]->m_KUTelesa != nullptr;
      EXPECT_EQ(c.entryKept, anyBody);
      // In the case with the body in room 201 room 101 has none to protect, so nothing is claimed
      // about which of its radiators remains.
      if (c.entryKept && c.entry101) {
        EXPECT_EQ(firstBefore, firstAfter) << "shrunk from the end";
      }
      EXPECT_EQ(c.count101 + c.count201, (int)host.RadiatorRows().size()) << "the list is refilled";
    }
    host.Close();
  }
}

TEST_F(DesignOps, CountIsOnlyForTheRoomListsMenu) {
  StandardJob job;
  Open();
  bool opened = false;
  // Posted ahead of the command, so a dialog that did open would run this in its own loop and be
  // cancelled, and the test would fail instead of hanging.
  PostTask([&] {
    HWND popup = ::GetLastActivePopup(host.window());
    // For a window without an open popup the call returns the window itself, hence the comparison.
    opened = popup && popup != host.window();
    if (opened) ::PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
  });
  host.page().m_nMenuGrid = IDC_NAVRH_GRID_TE;
  Command(ID_NAVRH_POCET_TELES);
  EXPECT_FALSE(opened);
}

// ---- Selecting rooms -------------------------------------------------------------------------

TEST_F(DesignOps, SelectingTheCurrentRoomsGroupAndEveryRoom) {
  StandardJob job;
  // Same number, other letter or none: other groups.
  AddRoom(AddGroup(1, 0, "Dílna", true), "150", "Dílna", 1);
  // A group is told apart by number and letter together. Both new groups share the number 1 with
  // 1A, so a comparison by number alone would wrongly select rooms 150 and 160.
  AddRoom(AddGroup(1, 'B', "Byt B", true), "160", "Pokoj", 1);
  Open();
  SelectRooms({job.r101});
  // Added to the selection without becoming the current room; the command must go by the current
  // room's group and leave this one selected.
  host.rooms().SetItemState(DesignHost::RowOf(host.rooms(), job.r201), GRDIS_SELECTED, GRDIS_SELECTED);
  ASSERT_EQ(job.r101, host.page().m_pAktualniMistnost);
  Command(ID_NAVRH_VYBRAT_SKUPINU);
  std::vector<std::string> selected = SelectedRooms();
  // The order of the rows is of no interest here, just which rooms are selected.
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ((std::vector<std::string>{"101", "102", "103", "201"}), selected) << "others keep their state";
  EXPECT_EQ((std::vector<std::string>{"101-01", "101-02", "201-01"}), host.RadiatorRows());
  Command(ID_NAVRH_VYBRAT_VSE);
  // The five rooms listed from the start and the two added ones; 301 is not listed. Their
  // radiators are two in 101 and one each in 001, 201, 150 and 160, which makes six.
  EXPECT_EQ(7u, SelectedRooms().size());
  EXPECT_EQ(6u, host.RadiatorRows().size());
}

// ---- Context menus ---------------------------------------------------------------------------

TEST_F(DesignOps, ContextMenusReadWhileTracked) {
  StandardJob job;
  CTeleso* a = job.r101->m_Telesa.Array[0];
  a->m_KUTelesa = Entry("22-600x1200", 2000);
  Open();
  CPage_NavrhTeles1& page = host.page();
  // These entries appear whenever the radiator list has rows. The rest depends on the state: a
  // current room adds the scaling by QTr and the adding, a selected radiator adds the removal, and
  // its body adds the search in the catalogue.
  const std::vector<std::string> fixed = {"Odstranit specifikaci", "Odstranit specifikaci v celém seznamu",
                                          "Odstranit FixQTp", "Odstranit FixQTp v celém seznamu",
                                          "Upravit QTp podle zadané délky LTz"};
  // Takes the lists by value, so the common items stay unchanged for the next comparison.
  auto with = [](std::vector<std::string> items, std::vector<std::string> more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
  };
  // Through the grids: the context key opens each list's menu.
  SelectRooms({job.r101, job.r201});
  EXPECT_EQ((std::vector<std::string>{"Vybrat Provozní skupinu 1A", "Vybrat vše\tCtrl+A",
                                      "Vybrané množině nastavit počet těles"}),
            KeyMenuItems(host.rooms()));
  // Opening a menu records the grid it belongs to, which the count command later relies on.
  EXPECT_EQ(IDC_NAVRH_GRID_MI, page.m_nMenuGrid);
  SelectRadiator(a);
  EXPECT_EQ(with(fixed, {"Upravit výkony QTp v poměru k vykonům QTr", "Přidat těleso do mistnosti 101",
                         "Odebrat těleso z mistnosti 101", "Vyhledat v katalogu specifikaci \"22-600x1200\""}),
            KeyMenuItems(host.radiators()));
  EXPECT_EQ(IDC_NAVRH_GRID_TE, page.m_nMenuGrid);
  // A radiator without a body; then none selected, with the current room.
  SelectRadiator(job.r201->m_Telesa.Array[0]);
  EXPECT_EQ(with(fixed, {"Upravit výkony QTp v poměru k vykonům QTr", "Přidat těleso do mistnosti 201",
                         "Odebrat těleso z mistnosti 201"}),
            TrackedItems([&] { page.ContextMenu_Te(100, 100); }));
  SelectRadiator(nullptr);
  // Without a selected radiator the offer to add goes by the current room, which is 101 as the
  // first room selected, although the radiator chosen before was in 201.
  EXPECT_EQ(with(fixed, {"Upravit výkony QTp v poměru k vykonům QTr", "Přidat těleso do mistnosti 101"}),
            TrackedItems([&] { page.ContextMenu_Te(100, 100); }));
  // A group without a letter; no room selected.
  SelectRooms({job.r201});
  EXPECT_EQ((std::vector<std::string>{"Vybrat Provozní skupinu 2", "Vybrat vše\tCtrl+A",
                                      "Vybrané množině nastavit počet těles"}),
            TrackedItems([&] { page.ContextMenu_Mi(100, 100); }));
  // The selection is emptied without refilling the radiator list, unlike in SelectRooms with no
  // rooms. That leaves rows with neither a current room nor a selected radiator.
  host.rooms().DeselectAll();
  page.SetSelectGrid();
  SelectRadiator(nullptr);
  EXPECT_EQ((std::vector<std::string>{"Vybrat vše\tCtrl+A"}), TrackedItems([&] { page.ContextMenu_Mi(100, 100); }));
  EXPECT_EQ(fixed, TrackedItems([&] { page.ContextMenu_Te(100, 100); })) << "rows listed, nothing chosen";
  // An empty radiator list has no menu.
  SelectRooms({job.r102});
  ASSERT_EQ(0, host.radiators().GetItemCount());
  // Set to a value of neither grid, so the check below shows that the empty list returned before
  // recording itself.
  page.m_nMenuGrid = 0;
  EXPECT_TRUE(TrackedItems([&] { page.ContextMenu_Te(100, 100); }).empty());
  EXPECT_EQ(0, page.m_nMenuGrid);
}

// ---- Messages from another window ------------------------------------------------------------

// A window that asks the page to move its current room and keeps the answers.
class Asker : public CWnd {
public:
  struct Answer {
    WPARAM position;
    CMistnost* room;
  };
  bool Open() {
    // With no class name MFC supplies its own window class. The window has no visible style, so it
    // stays hidden and serves just to receive messages.
    return CreateEx(0, nullptr, "asker", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
  }
  // The page gets the address of this object in lParam and sends its answer there.
  void Ask(CWnd& page, UINT message, WPARAM wParam = 0) { page.SendMessage(message, wParam, (LPARAM)this); }
  // Notes the answer ahead of MFC's own dispatching and then passes the message on as usual.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_ROOM_MOVED) answers.push_back({wParam, reinterpret_cast<CMistnost*>(lParam)});
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
  std::vector<Answer> answers;
};

TEST_F(DesignOps, MovingTheCurrentRoomAnswersTheAskingWindow) {
  StandardJob job;
  Open();
  Asker asker;
  ASSERT_TRUE(asker.Open());
  CPage_NavrhTeles1& page = host.page();
  SelectRooms({job.r101});
  ASSERT_EQ((std::vector<std::string>{"001", "101", "102", "103", "201"}), host.RoomRows());
  // The steps form one walk, each starting where the previous one ended. The position in the
  // answer is 1 on the first row, 2 on the last and 0 between them. A step that does not move the
  // room sends no answer, so the count and the last position stay as they were.
  const struct Step {
    UINT message;
    WPARAM wParam;
    const CMistnost* current;  // afterwards
    int answers;               // how many so far
    WPARAM position;           // of the last answer
  } steps[] = {
      {WM_ROOM_UP, 1, job.r101, 0, 0},       // a non-zero wParam does nothing
      {WM_ROOM_UP, 0, job.r001, 1, 1},       // to the first row
      {WM_ROOM_UP, 0, job.r001, 1, 1},       // nothing above the first
      {WM_ROOM_DOWN, 0, job.r101, 2, 0},
      {WM_ROOM_DOWN, 0, job.r102, 3, 0},
      {WM_ROOM_DOWN, 0, job.r103, 4, 0},
      {WM_ROOM_DOWN, 0, job.r201, 5, 2},     // to the last row
      {WM_ROOM_DOWN, 0, job.r201, 5, 2},     // nothing below the last
      {WM_ROOM_DOWN, 7, job.r201, 5, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.message) + " to " + s.current->DejCislo());
    asker.Ask(page, s.message, s.wParam);
    PumpMessages();
    EXPECT_EQ(s.current, page.m_pAktualniMistnost);
    // The move replaces the selection, leaving the new current room as the only selected one, and
    // the radiator list follows it.
    EXPECT_EQ((std::vector<std::string>{s.current->DejCislo()}), SelectedRooms());
    EXPECT_EQ(Numbers(*s.current), host.RadiatorRows());
    // Must stop the test on a mismatch, because back() below needs at least one answer.
    ASSERT_EQ((size_t)s.answers, asker.answers.size());
    if (s.answers) {
      EXPECT_EQ(s.position, asker.answers.back().position);
      EXPECT_EQ(s.current, asker.answers.back().room);
    }
  }
  // An lParam that is no window object of this program moves, unanswered.
  int notAWindow[64] = {};
  page.SendMessage(WM_ROOM_UP, 0, (LPARAM)notAWindow);
  // The walk ended on 201, so two steps up lead to 103 and then 102, while the count of answers
  // stays at five.
  EXPECT_EQ(job.r103, page.m_pAktualniMistnost);
  page.SendMessage(WM_ROOM_UP, 0, 0);
  EXPECT_EQ(job.r102, page.m_pAktualniMistnost);
  EXPECT_EQ(5u, asker.answers.size());
  asker.DestroyWindow();
}

TEST_F(DesignOps, EmptyingTheListsForgetsTheCurrentRoomAndRadiator) {
  StandardJob job;
  Open();
  // Something must be selected at first, or the null pointers below would prove nothing.
  ASSERT_NE(nullptr, host.page().m_pVybraneTeleso);
  // Both parameters are non-zero on purpose: they don't matter here, whereas the messages that
  // move the room ignore a non-zero wParam.
  host.page().SendMessage(WM_CLEAR_LISTS, 3, 4);
  EXPECT_EQ(0, host.rooms().GetItemCount());
  EXPECT_EQ(0, host.radiators().GetItemCount());
  EXPECT_EQ(nullptr, host.page().m_pAktualniMistnost);
  EXPECT_EQ(nullptr, host.page().m_pVybraneTeleso);
  Asker asker;
  ASSERT_TRUE(asker.Open());
  // With no rows and no current room the request has to end quietly, without an answer.
  asker.Ask(host.page(), WM_ROOM_DOWN);
  EXPECT_TRUE(asker.answers.empty()) << "nothing to move through";
  asker.DestroyWindow();
}

}  // namespace
