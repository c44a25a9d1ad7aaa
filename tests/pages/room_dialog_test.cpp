// The room dialog driven from inside its modal loop on rooms of the fixture
// job: the group combo, the number checks, the heat-loss minimum, the storey,
// the descriptions, the number of radiators and Storno, and the room left
// untouched until OK.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <string.h>

#include "DlgMistnost.h"
#include "Program.h"
#include "KUZak.h"
#include "PageMistnostiRes.h"
#include "fptraps.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;
using namespace rooms;

namespace {

const char* const kUsed = "Číslo místnosti už je použité.\nZadejte jiné.";

class RoomDialog : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    PrepareProcess();
  }
  void TearDown() override {
    ResetJob();
    FpTrapy::TearDown();
  }
  // Opens the dialog on the room and runs the task inside its modal loop.
  INT_PTR Run(CDlg_Mistnost& dialog, std::function<void(HWND)> task) {
    ModalWatchdog watchdog;
    PostTask([&] {
      ScreenshotOnFailure shot(dialog.m_hWnd, "room_dialog");
      task(dialog.m_hWnd);
    });
    return dialog.DoModal();
  }
  static void Set(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
  static void Ok(HWND dialog) { Click(::GetDlgItem(dialog, IDC_MISTNOST_OK)); }
  static std::vector<std::string> ComboTexts(HWND combo) {
    std::vector<std::string> texts;
    const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
      char text[256] = {};
      ::SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
      texts.push_back(text);
    }
    return texts;
  }
  static std::vector<std::string> Descriptions(const CMistnost& room) {
    std::vector<std::string> texts;
    for (int i = 0; i < room.m_Telesa.Count; i++) texts.push_back((const char*)room.m_Telesa.Array[i]->m_Popis);
    return texts;
  }
  static std::vector<std::string> Numbers(const CMistnost& room) {
    std::vector<std::string> texts;
    for (int i = 0; i < room.m_Telesa.Count; i++) texts.push_back((const char*)room.m_Telesa.Array[i]->m_Cislo);
    return texts;
  }
  static void MarkRadiators(CMistnost& room) {
    for (int i = 0; i < room.m_Telesa.Count; i++) room.m_Telesa.Array[i]->m_Popis = "staré";
  }
};

// ---- The group combo ------------------------------------------------------------------

TEST_F(RoomDialog, GroupComboListsEveryGroupAndIsEnabledForNewRoomsOnly) {
  StandardJob job;
  AddGroup(4, (char)0xC8, "Půda", false);  // a letter above 127 counts as none
  CMistnost duplicate(job.r101);
  duplicate.m_Cislo = "";
  duplicate.m_Priznaky |= CDlg_Mistnost::NOVA_MISTNOST;
  CMistnost fresh;
  fresh.m_Priznaky |= CDlg_Mistnost::NOVA_MISTNOST;
  const struct {
    const char* name;
    CMistnost* room;
    bool enabled;
    const char* selected;
  } cases[] = {{"existing", job.r101, false, "  1A\tByt"},
               {"duplicate", &duplicate, true, "  1A\tByt"},
               {"new", &fresh, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDlg_Mistnost dialog(c.room, nullptr);
    std::vector<std::string> texts;
    bool enabled = false;
    std::string selected;
    Run(dialog, [&](HWND d) {
      HWND combo = ::GetDlgItem(d, IDC_MISTNOST_SKUPINA);
      texts = ComboTexts(combo);
      enabled = IsEnabled(combo);
      const int selection = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
      if (selection >= 0) selected = ComboTexts(combo)[selection];
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ((std::vector<std::string>{"  0 \tSpolečné", "  1A\tByt", "  2 \tKanceláře", "  3 \tSklep",
                                        "  4 \tPůda"}),
              texts);
    EXPECT_EQ(c.enabled, enabled);
    EXPECT_EQ(c.selected, selected);
  }
}

TEST_F(RoomDialog, NewRoomNeedsAGroupChosenInTheCombo) {
  StandardJob job;
  CMistnost fresh;
  fresh.m_Priznaky |= CDlg_Mistnost::NOVA_MISTNOST;
  MessageBoxRecorder boxes;
  CDlg_Mistnost dialog(&fresh, nullptr);
  bool openAfterFirstOk = false;
  const INT_PTR result = Run(dialog, [&](HWND d) {
    Set(d, IDC_MISTNOST_CISLO, "501");
    Ok(d);
    openAfterFirstOk = dialog.ContinueModal() != FALSE;
    HWND combo = ::GetDlgItem(d, IDC_MISTNOST_SKUPINA);
    const int index = (int)::SendMessageA(combo, CB_FINDSTRING, -1, (LPARAM) "  2 ");
    ::SendMessageA(combo, CB_SETCURSEL, index, 0);
    ::SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_MISTNOST_SKUPINA, CBN_SELENDOK), (LPARAM)combo);
    Ok(d);
  });
  EXPECT_TRUE(openAfterFirstOk);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Provozní skupinu je třeba vybrat!", boxes.Boxes()[0].text);
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ(job.g2, fresh.m_Skupina);
  EXPECT_STREQ("501", fresh.m_Cislo);
}

// ---- The room number ------------------------------------------------------------------

TEST_F(RoomDialog, NumberChecksOnOkAcceptOtherGroupsAndTheRoomsOwnNumber) {
  const struct {
    const char* typed;
    const char* box;   // empty: accepted
    const char* kept;  // the number stored after OK
  } cases[] = {
      {"102", kUsed, ""},         // another room of the same group
      {"201", "", "201"},         // a room of another group
      {"101", "", "101"},         // the edited room's own number
      {" 102 ", kUsed, ""},       // the blanks do not hide a clash
      {"101 ", "", "101"},        // kept trimmed
      {"", "Číslo místnosti je třeba zadat!", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    StandardJob job;
    MessageBoxRecorder boxes;
    CDlg_Mistnost dialog(job.r101, nullptr);
    bool open = false;
    HWND focus = nullptr, edit = nullptr;
    const INT_PTR result = Run(dialog, [&](HWND d) {
      edit = ::GetDlgItem(d, IDC_MISTNOST_CISLO);
      ::SetFocus(::GetDlgItem(d, IDC_MISTNOST_TI));  // only OK checks, not leaving the field
      Set(d, IDC_MISTNOST_CISLO, c.typed);
      Ok(d);
      open = dialog.ContinueModal() != FALSE;
      focus = Focus();
      if (open) dialog.EndDialog(IDCANCEL);
    });
    const bool accepted = !*c.box;
    EXPECT_EQ(accepted ? IDOK : IDCANCEL, result);
    EXPECT_EQ(!accepted, open);
    if (accepted) {
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_STREQ(c.kept, job.r101->m_Cislo);
    } else {
      ASSERT_FALSE(boxes.Boxes().empty());
      EXPECT_EQ(c.box, boxes.Boxes()[0].text);
      EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
      EXPECT_EQ(edit, focus) << "the failing field has the focus";
      EXPECT_STREQ("101", job.r101->m_Cislo) << "the room is untouched";
    }
  }
}

TEST_F(RoomDialog, LeavingTheNumberFieldWithAClashEmptiesItAndKeepsTheFocus) {
  StandardJob job;
  MessageBoxRecorder boxes;
  CDlg_Mistnost dialog(job.r101, nullptr);
  std::string after;
  HWND focus = nullptr, edit = nullptr;
  Run(dialog, [&](HWND d) {
    edit = ::GetDlgItem(d, IDC_MISTNOST_CISLO);
    Set(d, IDC_MISTNOST_CISLO, "");
    TypeText(edit, "102");
    ::SetFocus(::GetDlgItem(d, IDC_MISTNOST_TI));
    PumpMessages();
    after = GetItemText(d, IDC_MISTNOST_CISLO);
    focus = Focus();
    Set(d, IDC_MISTNOST_CISLO, "201");
    ::SetFocus(::GetDlgItem(d, IDC_MISTNOST_TI));  // another group's number passes
    PumpMessages();
    Ok(d);
  });
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(kUsed, boxes.Boxes()[0].text);
  EXPECT_EQ("", after);
  EXPECT_EQ(edit, focus);
  EXPECT_STREQ("201", job.r101->m_Cislo);
}

// ---- Values, storey and descriptions ---------------------------------------------------------

TEST_F(RoomDialog, EmptiedHeatLossTakesTheLeastOneAndAStoreyNotSetShowsZero) {
  const struct {
    const char* typed;
    double stored;
  } cases[] = {{"", 50}, {"50", 50}, {"75", 75}, {"1200", 1200}, {"1450,4", 1450.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    StandardJob job;
    job.r101->m_Podlazi = NENASTAVENO_INT;
    CDlg_Mistnost dialog(job.r101, nullptr);
    std::string storey, ti;
    Run(dialog, [&](HWND d) {
      storey = GetItemText(d, IDC_MISTNOST_PODLAZI);
      ti = GetItemText(d, IDC_MISTNOST_TI);
      Set(d, IDC_MISTNOST_Q, c.typed);
      Ok(d);
    });
    EXPECT_EQ("0", storey);
    EXPECT_EQ("20,0", ti) << "with its tenths, as the rooms page shows it";
    EXPECT_DOUBLE_EQ(c.stored, job.r101->m_Q);
    EXPECT_EQ(0, job.r101->m_Podlazi);
  }
}

// What the room holds shows so that it reads back as itself, and OK on
// untouched fields keeps it exactly (before, "%.0f" made 20,5 into 21 and a
// loss of 1 W into 50 W without a word).
TEST_F(RoomDialog, UntouchedOkKeepsEveryStoredValue) {
  const struct {
    double ti;
    const char* tiShown;
    double Q;
    const char* QShown;
  } cases[] = {{20.5, "20,5", 1, "1"}, {22.5, "22,5", 49, "49"}, {18.25, "18,25", 1450.4, "1450,4"},
               {0.1 + 0.2, "0,30000000000000004", 1e-5, "0,00001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tiShown);
    StandardJob job;
    job.r101->m_ti = c.ti;
    job.r101->m_Q = c.Q;
    MessageBoxRecorder boxes;
    CDlg_Mistnost dialog(job.r101, nullptr);
    std::string ti, Q;
    const INT_PTR result = Run(dialog, [&](HWND d) {
      ti = GetItemText(d, IDC_MISTNOST_TI);
      Q = GetItemText(d, IDC_MISTNOST_Q);
      Ok(d);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(c.tiShown, ti);
    EXPECT_EQ(c.QShown, Q);
    EXPECT_EQ(c.ti, job.r101->m_ti);
    EXPECT_EQ(c.Q, job.r101->m_Q);
  }
}

TEST_F(RoomDialog, EmptyTemperatureIsRefused) {
  StandardJob job;
  MessageBoxRecorder boxes;
  CDlg_Mistnost dialog(job.r101, nullptr);
  bool open = false;
  Run(dialog, [&](HWND d) {
    Set(d, IDC_MISTNOST_TI, "");
    Ok(d);
    open = dialog.ContinueModal() != FALSE;
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_TRUE(open);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Teplotu v místnosti je třeba zadat!", boxes.Boxes()[0].text);
  EXPECT_EQ((UINT)MB_OK, boxes.Boxes()[0].flags);
}

TEST_F(RoomDialog, DescriptionsOfTheWholeJobListedOnceAndSorted) {
  StandardJob job;
  job.r001->m_Popis = "Hala";
  job.r301->m_Popis = "Pokoj";  // the same as 102's
  AddRoom(job.g2, "202", "", 0);
  CDlg_Mistnost dialog(job.r101, nullptr);
  std::vector<std::string> texts;
  std::string shown;
  Run(dialog, [&](HWND d) {
    texts = ComboTexts(::GetDlgItem(d, IDC_MISTNOST_POPIS));
    shown = GetItemText(d, IDC_MISTNOST_POPIS);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ((std::vector<std::string>{"Hala", "Kancelář", "Koupelna", "Kuchyně", "Pokoj"}), texts);
  EXPECT_EQ("Kuchyně", shown);
}

// Typing stops at what the room keeps: the room number at 255 characters (a
// short text of the job file), the description at 21; the room then holds
// exactly what the field showed.
TEST_F(RoomDialog, TypingStopsAtWhatTheRoomKeeps) {
  const struct {
    int id;
    std::string typed;
    size_t kept;
    CString CMistnost::*field;
  } cases[] = {
      {IDC_MISTNOST_POPIS, "Ložnice rodičů se šatnou a balkonem", 21, &CMistnost::m_Popis},
      {IDC_MISTNOST_CISLO, "1" + std::string(259, 'x'), 255, &CMistnost::m_Cislo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    StandardJob job;
    CDlg_Mistnost dialog(job.r101, nullptr);
    std::string shown;
    Run(dialog, [&](HWND d) {
      Set(d, c.id, "");
      TypeText(::GetDlgItem(d, c.id), c.typed);
      shown = GetItemText(d, c.id);
      Ok(d);
    });
    EXPECT_EQ(c.typed.substr(0, c.kept), shown);
    EXPECT_EQ(shown, (const char*)(job.r101->*c.field));
  }
}

// ---- The number of radiators ----------------------------------------------------------

struct CountCase {
  const char* name;
  bool catalogue;     // one radiator tied to the catalogue
  bool drawing;       // held by the drawing
  int answer;         // to the catalogue question
  const char* typed;  // into nT
  bool replaced;      // all radiators replaced by new ones
  int count;          // radiators after OK
  int entered;        // entered count after OK
  std::vector<std::string> boxes;
};

TEST_F(RoomDialog, ChangedCountReplacesAllRadiatorsUnlessRefused) {
  const std::string question = "Přejete si zrušit specifikaci těles v místnosti?";
  const std::string held =
      "Mistnost 101 má těleso na výkrese,\npočet těles lze změnit až po odpojení těles této místnosti z výkresu.";
  const CountCase cases[] = {
      {"plain 2 to 3", false, false, 0, "3", true, 3, 3, {}},
      {"plain 2 to 1", false, false, 0, "1", true, 1, 1, {}},
      {"unchanged", false, false, 0, "2", false, 2, 2, {}},
      {"catalogue, Yes", true, false, IDYES, "3", true, 3, 3, {question}},
      {"catalogue, No", true, false, IDNO, "3", false, 2, 2, {question}},
      {"drawing", false, true, 0, "3", false, 2, 2, {held}},
      {"zero removes them", false, false, 0, "0", true, 0, 0, {}},
      {"empty changes nothing", false, false, 0, "", false, 2, 2, {}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CKUTelesa entry;
    if (c.catalogue) job.r101->m_Telesa.Array[0]->m_KUTelesa = &entry;
    if (c.drawing) {
      Uloha.m_Data.m_VazbaNaVykres = 1;
      job.r101->m_Telesa.Array[1]->m_Priznaky |= CTeleso::NA_VYKRESU;
    }
    MarkRadiators(*job.r101);
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer ? c.answer : IDOK);
    CDlg_Mistnost dialog(job.r101, nullptr);
    bool untouched = false;
    const INT_PTR result = Run(dialog, [&](HWND d) {
      Set(d, IDC_MISTNOST_NT, c.typed);
      Set(d, IDC_MISTNOST_Q, "1500");
      untouched = job.r101->m_Telesa.Count == 2 && job.r101->m_Q == 1000;
      Ok(d);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(untouched);
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.push_back(box.text);
    EXPECT_EQ(c.boxes, texts);
    EXPECT_EQ(c.count, job.r101->m_Telesa.Count);
    EXPECT_EQ(c.entered, job.r101->m_PozadovanyPocetTeles);
    EXPECT_DOUBLE_EQ(1500, job.r101->m_Q) << "the other values are applied";
    const std::vector<std::string> marks = Descriptions(*job.r101);
    for (const std::string& mark : marks) EXPECT_EQ(c.replaced ? "" : "staré", mark);
    if (c.replaced && c.count == 3) {
      EXPECT_EQ((std::vector<std::string>{"101-01", "101-02", "101-03"}), Numbers(*job.r101));
      for (int i = 0; i < 3; i++) {
        const CTeleso& t = *job.r101->m_Telesa.Array[i];
        EXPECT_EQ(job.r101, t.m_Mistnost);
        EXPECT_EQ(nullptr, t.m_KUTelesa);
        EXPECT_DOUBLE_EQ(75, t.m_tw1);
        EXPECT_DOUBLE_EQ(15, t.m_dt);
        EXPECT_DOUBLE_EQ(20, t.m_ti);
        EXPECT_DOUBLE_EQ(500, t.m_QTp) << "QMu 1500 shared by three";
      }
    }
  }
}

// The field shows the radiators the room holds, as the rooms page's nT does,
// whatever its entered count says: only a room without radiators whose
// entered count is not set (an older file's) shows an empty field. A plain
// OK changes nothing.
TEST_F(RoomDialog, CountShowsTheRadiatorsTheRoomHolds) {
  const struct {
    const char* name;
    int radiators, entered;
    const char* shown;
  } cases[] = {{"entered 0, one radiator (the sample job's rooms)", 1, 0, "1"},
               {"entered not set, one radiator", 1, NENASTAVENO_INT, "1"},
               {"entered 3, two radiators", 2, 3, "2"},
               {"entered 0, none", 0, 0, "0"},
               {"entered not set, none", 0, NENASTAVENO_INT, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CMistnost* room = AddRoom(job.g2, "202", "Koupelna", c.radiators);
    room->m_PozadovanyPocetTeles = c.entered;
    MessageBoxRecorder boxes;
    CDlg_Mistnost dialog(room, nullptr);
    std::string shown;
    Run(dialog, [&](HWND d) {
      shown = GetItemText(d, IDC_MISTNOST_NT);
      Ok(d);
    });
    EXPECT_EQ(c.shown, shown);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(c.radiators, room->m_Telesa.Count);
    EXPECT_EQ(c.entered, room->m_PozadovanyPocetTeles);
  }
}

// A room holding one radiator tied to the catalogue, its entered count 0 (as
// the sample job's rooms and their duplicates had it): its own count typed
// again changes nothing and asks nothing; another count is applied after the
// question (before, 0 did nothing without a word and 1 asked and, on Yes,
// dropped the chosen radiator).
TEST_F(RoomDialog, CountEqualToTheRadiatorsHeldChangesNothing) {
  const std::string question = "Přejete si zrušit specifikaci těles v místnosti?";
  const struct {
    const char* name;
    const char* typed;  // null: the field left as shown
    bool duplicate;     // the room dialog on a duplicate of the room
    std::vector<std::string> boxes;
    int count;  // radiators after OK
    bool kept;  // the catalogue radiator is still the room's
  } cases[] = {{"untouched", nullptr, false, {}, 1, true},
               {"its count typed", "1", false, {}, 1, true},
               {"its count typed with blanks", " 1 ", false, {}, 1, true},
               {"a duplicate, untouched", nullptr, true, {}, 1, true},
               {"0", "0", false, {question}, 0, false},
               {"2", "2", false, {question}, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CKUTelesa entry;
    CMistnost* room = AddRoom(job.g2, "202", "Koupelna", 0);
    AddRadiator(room, &entry);
    room->m_PozadovanyPocetTeles = 0;
    CMistnost duplicate(room);
    if (c.duplicate) {
      duplicate.m_Cislo = "";
      duplicate.m_Priznaky |= CDlg_Mistnost::NOVA_MISTNOST;
      room = &duplicate;
    }
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    CDlg_Mistnost dialog(room, nullptr);
    const INT_PTR result = Run(dialog, [&](HWND d) {
      if (c.duplicate) Set(d, IDC_MISTNOST_CISLO, "203");
      if (c.typed) Set(d, IDC_MISTNOST_NT, c.typed);
      Ok(d);
    });
    EXPECT_EQ(IDOK, result);
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.push_back(box.text);
    EXPECT_EQ(c.boxes, texts);
    ASSERT_EQ(c.count, room->m_Telesa.Count);
    if (c.kept) {
      EXPECT_EQ(&entry, room->m_Telesa.Array[0]->m_KUTelesa);
    } else {
      for (int i = 0; i < c.count; i++) EXPECT_EQ(nullptr, room->m_Telesa.Array[i]->m_KUTelesa);
      EXPECT_EQ(c.count, room->m_PozadovanyPocetTeles);
    }
  }
}

// A count below 0 or above the count dialog's 100, or a text that is no
// whole number (text after a number, a number too near to zero), is refused
// with a box that names the range, and the dialog stays open on the field.
// Before, "12-5" made 12 radiators and "4,9e-324" 4.
TEST_F(RoomDialog, CountOutsideItsRangeIsRefusedNamingTheRange) {
  for (const std::string& typed : {std::string("-2"), std::string("101"), std::string("1000000"),
                                   std::string("12-5"), std::string("4,9e-324"), std::string("2,5"),
                                   std::string("1 000"), "0," + std::string(320, '0') + "1"}) {
    SCOPED_TRACE(typed.substr(0, 20));
    StandardJob job;
    MessageBoxRecorder boxes;
    CDlg_Mistnost dialog(job.r101, nullptr);
    bool open = false;
    HWND focus = nullptr, edit = nullptr;
    Run(dialog, [&](HWND d) {
      edit = ::GetDlgItem(d, IDC_MISTNOST_NT);
      Set(d, IDC_MISTNOST_NT, typed.c_str());
      Ok(d);
      open = dialog.ContinueModal() != FALSE;
      focus = Focus();
      Set(d, IDC_MISTNOST_NT, "1");
      Ok(d);
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Počet těles smí být od 0 do 100.", boxes.Boxes()[0].text);
    EXPECT_EQ(edit, focus);
    EXPECT_EQ(1, job.r101->m_Telesa.Count);
  }
}

// ti, the heat loss and the storey beyond their ranges are refused with the range's box
// (the radiator count has its own test above); the dialog stays open on the field and the room
// keeps its values (before, 40 nines were taken as the loss, and the room's
// output showed an int's limit; a typed loss below 50 W was stored as 50 W
// under a box that named 0 as the least). The bounds are taken.
TEST_F(RoomDialog, NumbersBeyondTheirRangesAreRefusedNamingTheRange) {
  const std::string nines(40, '9');
  const std::string loss = "Hodnota musí být v rozsahu 50 až 1000000";
  const struct {
    int field;
    std::string typed, box;
  } cases[] = {{IDC_MISTNOST_Q, nines, loss},
               {IDC_MISTNOST_Q, "1000001", loss},
               {IDC_MISTNOST_Q, "49", loss},
               {IDC_MISTNOST_Q, "49,9", loss},
               {IDC_MISTNOST_Q, "10", loss},
               {IDC_MISTNOST_Q, "0", loss},
               {IDC_MISTNOST_TI, nines, "Hodnota musí být v rozsahu 0 až 40"},
               {IDC_MISTNOST_TI, "41", "Hodnota musí být v rozsahu 0 až 40"},
               {IDC_MISTNOST_TI, "40,05", "Hodnota musí být v rozsahu 0 až 40"},
               {IDC_MISTNOST_TI, "-1", "Hodnota musí být v rozsahu 0 až 40"},
               {IDC_MISTNOST_PODLAZI, nines, "Hodnota musí být v rozsahu -99 až 999"},
               {IDC_MISTNOST_PODLAZI, "1000", "Hodnota musí být v rozsahu -99 až 999"},
               {IDC_MISTNOST_PODLAZI, "-100", "Hodnota musí být v rozsahu -99 až 999"},
               {IDC_MISTNOST_TI, "1e-31", "Hodnota musí být v rozsahu 0 až 40"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed.substr(0, 12));
    StandardJob job;
    job.r101->m_Q = 900;
    const int radiators = job.r101->m_Telesa.Count;
    Uloha.m_Data.m_Zmeneno = 0;
    MessageBoxRecorder boxes;
    CDlg_Mistnost dialog(job.r101, nullptr);
    bool open = false;
    HWND focus = nullptr, edit = nullptr;
    Run(dialog, [&](HWND d) {
      edit = ::GetDlgItem(d, c.field);
      Set(d, c.field, c.typed.c_str());
      Ok(d);
      open = dialog.ContinueModal() != FALSE;
      focus = Focus();
      dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    EXPECT_EQ(edit, focus);
    EXPECT_DOUBLE_EQ(900, job.r101->m_Q);
    EXPECT_DOUBLE_EQ(20, job.r101->m_ti);
    EXPECT_EQ(radiators, job.r101->m_Telesa.Count);
    EXPECT_EQ(0, Uloha.m_Data.m_Zmeneno);
  }
  const struct {
    const char *Q, *ti, *storey;
    double loss, temperature;
    int floor;
  } bounds[] = {{"1000000", "40", "-99", 1000000, 40, -99}, {"50", "0", "999", 50, 0, 999},
                {"50,5", "22,45", "0", 50.5, 22.45, 0}};
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.Q);
    StandardJob job;
    MessageBoxRecorder boxes;
    CDlg_Mistnost dialog(job.r101, nullptr);
    EXPECT_EQ(IDOK, Run(dialog, [&](HWND d) {
                Set(d, IDC_MISTNOST_Q, b.Q);
                Set(d, IDC_MISTNOST_TI, b.ti);
                Set(d, IDC_MISTNOST_NT, "");
                Set(d, IDC_MISTNOST_PODLAZI, b.storey);
                Ok(d);
              }));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(b.loss, job.r101->m_Q);
    EXPECT_EQ(b.temperature, job.r101->m_ti);
    EXPECT_EQ(b.floor, job.r101->m_Podlazi);
  }
}

// ---- Storno ------------------------------------------------------------------------------

TEST_F(RoomDialog, StornoAfterAChangeAsksWhetherToKeepIt) {
  const struct {
    const char* name;
    int answer;
    INT_PTR result;
    double Q;
  } cases[] = {{"Yes keeps", IDYES, IDOK, 1500}, {"No drops", IDNO, IDCANCEL, 1000},
               {"Cancel stays open", IDCANCEL, IDCANCEL, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    boxes.Answer(IDNO);  // the second Storno of the Cancel case
    CDlg_Mistnost dialog(job.r101, nullptr);
    bool open = false;
    const INT_PTR result = Run(dialog, [&](HWND d) {
      HWND q = ::GetDlgItem(d, IDC_MISTNOST_Q);
      Set(d, IDC_MISTNOST_Q, "");
      TypeText(q, "1500");
      PressKey(VK_ESCAPE);
      open = dialog.ContinueModal() != FALSE;
      if (open) PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.answer == IDCANCEL, open);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ("Zachovat změny?", boxes.Boxes()[0].text);
    EXPECT_EQ("Dotaz", boxes.Boxes()[0].caption);
    EXPECT_EQ((UINT)(MB_YESNOCANCEL | MB_ICONQUESTION), boxes.Boxes()[0].flags);
    EXPECT_DOUBLE_EQ(c.Q, job.r101->m_Q);
  }
}

TEST_F(RoomDialog, StornoWithoutAChangeClosesAtOnceAndYesWithAnEmptyNumberStaysOpen) {
  StandardJob job;
  {
    MessageBoxRecorder boxes;
    CDlg_Mistnost dialog(job.r101, nullptr);
    // Values set by the program itself are no change of the designer's.
    EXPECT_EQ(IDCANCEL, Run(dialog, [&](HWND d) {
                Set(d, IDC_MISTNOST_Q, "1500");
                PressKey(VK_ESCAPE);
              }));
    EXPECT_TRUE(boxes.Boxes().empty());
  }
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  boxes.Answer(IDOK);
  boxes.Answer(IDNO);
  CDlg_Mistnost dialog(job.r101, nullptr);
  bool open = false;
  const INT_PTR result = Run(dialog, [&](HWND d) {
    HWND number = ::GetDlgItem(d, IDC_MISTNOST_CISLO);
    ::SetFocus(number);
    ::SendMessageA(number, EM_SETSEL, 0, -1);
    PressKey(VK_DELETE);
    PressKey(VK_ESCAPE);
    open = dialog.ContinueModal() != FALSE;
    if (open) PressKey(VK_ESCAPE);
  });
  EXPECT_TRUE(open);
  ASSERT_EQ(3u, boxes.Boxes().size());
  EXPECT_EQ("Číslo místnosti je třeba zadat!", boxes.Boxes()[1].text);
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_STREQ("101", job.r101->m_Cislo);
}

}  // namespace

// ---- Help ---------------------------------------------------------------------------------

namespace {

std::vector<std::string> g_helpFiles;

HWND WINAPI RecordHelp(HWND, const char* file, UINT, DWORD_PTR) {
  g_helpFiles.push_back(file ? file : "");
  return nullptr;
}

TEST(RoomsHelp, PageAndDialogShowTheirOwnTopics) {
  PrepareProcess();
  StandardJob job;
  strcpy(g_HelpPath, "C:\\Napoveda\\VELUNA.chm");
  HtmlHelpFn previous = SetHtmlHelpEntry(RecordHelp);
  g_helpFiles.clear();
  HELPINFO info = {sizeof(info), HELPINFO_WINDOW, 0, nullptr, 0, {0, 0}};
  {
    RoomsHost host;
    ASSERT_TRUE(host.Open());
    host.page().SendMessage(WM_HELP, 0, (LPARAM)&info);
  }
  CDlg_Mistnost dialog(job.r101, nullptr);
  ModalWatchdog watchdog;
  PostTask([&] {
    ::SendMessageA(dialog.m_hWnd, WM_HELP, 0, (LPARAM)&info);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  SetHtmlHelpEntry(previous);
  g_HelpPath[0] = 0;
  ResetJob();
  EXPECT_EQ((std::vector<std::string>{"C:\\Napoveda\\VELUNA.chm::/30mistnosti.html",
                                      "C:\\Napoveda\\VELUNA.chm::/Mistnost.html"}),
            g_helpFiles);
}

}  // namespace
