// The rooms operations in the tab host on fixture jobs: new, duplicated,
// opened and deleted rooms, the number of radiators of one room and of the
// list, the cell buttons, the context menus, and the heating-links dialog.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogyResource.h"
#include "DlgMistnost.h"
#include "DlgVazby.h"
#include "DlgVazbyRes.h"
#include "ConfigVELUNA.h"
#include "KUZak.h"
#include "SouborUlohy.h"
#include "TelesaMistnosti.h"
#include "PageMistnostiRes.h"
#include "Program.h"
#include "fptraps.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;
using namespace rooms;

namespace {

std::vector<std::string> Numbers(const CMistnost& room) {
  std::vector<std::string> texts;
  for (int i = 0; i < room.m_Telesa.Count; i++) texts.push_back((const char*)room.m_Telesa.Array[i]->m_Cislo);
  return texts;
}

std::vector<std::string> GroupRooms(const CProvozniSkupina& group) {
  std::vector<std::string> numbers;
  for (int i = 0; i < group.m_Mistnosti.Count; i++) numbers.push_back((const char*)group.m_Mistnosti.Array[i]->m_Cislo);
  return numbers;
}

CVytapejiciMistnost* Link(CMistnost* from, int share) {
  CVytapejiciMistnost* link = new CVytapejiciMistnost(from);
  link->m_Podil = share;
  return link;
}

class RoomOps : public HostedPageTest {
protected:
  void Select(const CMistnost* room) {
    const RECT cell = host.CellRect(host.RowOf(room), 100);
    ClickAt(host.rooms().m_hWnd, cell.left + 5, cell.top + 3);
  }
  // Runs the task inside the modal loop of whatever the action opens.
  void WithModal(std::function<void(HWND)> task, std::function<void()> action) {
    ModalWatchdog watchdog;
    RunInModal(host.window(), task);
    action();
    PumpMessages();
  }
  // The room dialog opened by the action, given a number, then OK or Storno.
  void RoomDialog(const char* number, bool ok, std::function<void()> action) {
    WithModal(
        [&](HWND d) {
          if (number) ::SetDlgItemTextA(d, IDC_MISTNOST_CISLO, number);
          if (ok) Click(::GetDlgItem(d, IDC_MISTNOST_OK));
          else ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        },
        action);
  }

};

// ---- New, duplicated and opened rooms ---------------------------------------------------

TEST_F(RoomOps, CtrlInsAddsTheRoomAtItsSortedPlaceAndEditsItsDescription) {
  StandardJob job;
  Open();
  host.ClickTab(1);
  // Group 1A is the current group.
  RECT items;
  host.groups().GetItemsRect(&items);
  ClickAt(host.groups().m_hWnd, items.left + 10, items.top + 1 * host.groups().m_nRowHeight + 3);
  ASSERT_EQ(job.g1, host.page().m_pAktualniSkupina);

  host.rooms().SetFocus();
  RoomDialog("100", true, [] { PressKey(VK_INSERT, kCtrl); });
  EXPECT_EQ((std::vector<std::string>{"100", "101", "102", "103"}), GroupRooms(*job.g1)) << "sorted insert";
  EXPECT_EQ((std::vector<std::string>{"100", "101", "102", "103"}), host.RoomRows());
  CMistnost* added = job.g1->NajdiMistnost("100");
  ASSERT_NE(nullptr, added);
  EXPECT_EQ(0, added->m_Priznaky & CDlg_Mistnost::NOVA_MISTNOST);
  EXPECT_DOUBLE_EQ(job.g1->m_ti, added->m_ti);
  EXPECT_EQ(added, host.page().m_pAktualniMistnost);
  EXPECT_TRUE(host.rooms().m_bEditing);
  EXPECT_EQ(102, host.rooms().EditColumn() ? host.rooms().EditColumn()->id : -1);
  EXPECT_EQ(1, Uloha.m_Data.m_Zmeneno);
  host.rooms().EndEditField();

  RoomDialog("105", false, [] { PressKey(VK_INSERT, kCtrl); });
  EXPECT_EQ(4, job.g1->m_Mistnosti.Count) << "Storno adds nothing";
  EXPECT_EQ(4, host.rooms().GetItemCount());
}

TEST_F(RoomOps, DuplicateCopiesRadiatorsAndLinksUnderANewNumber) {
  StandardJob job;
  job.r101->m_Vazby.Array.Add(Link(job.r201, 40));
  Open();
  Select(job.r101);
  host.page().m_nMenuGrid = IDC_MISTNOSTI_GRID_MI;
  RoomDialog("104", true, [&] { host.page().SendMessage(WM_COMMAND, ID_MISTNOST_DUPLIKOVAT); });
  CMistnost* copy = job.g1->NajdiMistnost("104");
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ((std::vector<std::string>{"101", "102", "103", "104"}), GroupRooms(*job.g1));
  EXPECT_EQ(2, copy->m_Telesa.Count);
  EXPECT_EQ((std::vector<std::string>{"104-01", "104-02"}), Numbers(*copy));
  ASSERT_EQ(1, copy->m_Vazby.Count);
  EXPECT_EQ("201", std::string(copy->m_Vazby.Array[0]->m_Cislo));
  EXPECT_EQ(2, job.r101->m_Telesa.Count) << "the template keeps its radiators";

  // The command of the other list's menu does nothing.
  host.page().m_nMenuGrid = IDC_MISTNOSTI_GRID_PS;
  host.page().SendMessage(WM_COMMAND, ID_MISTNOST_DUPLIKOVAT);
  EXPECT_EQ(4, job.g1->m_Mistnosti.Count);
}

TEST_F(RoomOps, OpeningWithAChangedNumberResorts) {
  StandardJob job;
  Open();
  Select(job.r101);
  host.page().m_nMenuGrid = IDC_MISTNOSTI_GRID_MI;
  RoomDialog("109", true, [&] { host.page().SendMessage(WM_COMMAND, ID_MISTNOST_OTEVRIT); });
  EXPECT_EQ((std::vector<std::string>{"102", "103", "109"}), GroupRooms(*job.g1));
  EXPECT_EQ(job.r101, job.g1->NajdiMistnost("109"));
  EXPECT_EQ((std::vector<std::string>{"001", "102", "103", "109", "201"}), host.RoomRows());
}

// A room given another number in its dialog keeps the links that name it:
// 102 takes 50 % and 201 (another group) 25 % of their 1000 W from 101, which
// becomes 109 and still passes 500 + 250 = 750 W, so its two radiators are
// asked for (1000 + 750) / 2 = 875 W each; linking (as reopening the job
// does) keeps both links.
TEST_F(RoomOps, OpeningWithAChangedNumberKeepsTheLinksThatNameTheRoom) {
  StandardJob job;
  job.r102->m_Vazby.Array.Add(Link(job.r101, 50));
  job.r201->m_Vazby.Array.Add(Link(job.r101, 25));
  Uloha.m_Data.Update_vazby();
  Open();
  Select(job.r101);
  host.page().m_nMenuGrid = IDC_MISTNOSTI_GRID_MI;
  RoomDialog("109", true, [&] { host.page().SendMessage(WM_COMMAND, ID_MISTNOST_OTEVRIT); });
  ASSERT_EQ("109", std::string(job.r101->m_Cislo));
  EXPECT_DOUBLE_EQ(750, job.r101->m_Qdjm);
  for (int i = 0; i < job.r101->m_Telesa.Count; i++) EXPECT_DOUBLE_EQ(875, job.r101->m_Telesa.Array[i]->m_QTp);
  Uloha.m_Data.Update_vazby();
  for (CMistnost* heated : {job.r102, job.r201}) {
    ASSERT_EQ(1, heated->m_Vazby.Count) << heated->m_Cislo;
    EXPECT_EQ("109", std::string(heated->m_Vazby.Array[0]->m_Cislo));
  }
  EXPECT_DOUBLE_EQ(750, job.r101->m_Qdjm);
}

// Every change of a room's loss, radiators or links reaches the radiators'
// QTp at once: the room's own and that of the room heating it; the other
// rooms keep theirs. The job: every room loses 1000 W (Pp 1), room 101 (two
// radiators) is heated from 201 (one radiator) with 50 %, 301's radiator
// holds a QTp of 777 W shared by hand. By hand, before: 101 passes 500 W to
// 201, so 101's radiators take (1000 - 500) / 2 = 250 W and 201's takes
// 1000 + 500 = 1500 W. Each case, then its figures:
//   101's loss 1400 in the dialog: 700 W passed, (1400 - 700) / 2 = 350, 201: 1700;
//   101's loss 1400 and three radiators: (1400 - 700) / 3 = 233.3, 201: 1700;
//   201's loss 600 in the dialog: 201 takes 600 + 500 = 1100, 101 keeps 250;
//   101's loss 1400 typed in its cell: as the dialog, 350 and 1700;
//   101 duplicated as 104: its copy passes 500 W more, 201: 2000, the copy's two 250.
TEST_F(RoomOps, ALossOrRadiatorsChangedReachTheRadiatorsQTpAtOnce) {
  struct Case {
    const char* name;
    const char* room;      // the room opened or typed into
    const char* loss;      // the loss typed
    const char* count;     // the radiators typed in the dialog (null: untouched)
    int how;               // 0 the dialog of "Otevřít", 1 the loss cell, 2 "Duplikovat" as 104
    double qtp101, qtp201, qtpCopy;
  };
  const Case cases[] = {
      {"loss in the dialog", "101", "1400", nullptr, 0, 350, 1700, 0},
      {"loss and radiators in the dialog", "101", "1400", "3", 0, 700.0 / 3, 1700, 0},
      {"the heating room's loss", "201", "600", nullptr, 0, 250, 1100, 0},
      {"loss typed in the cell", "101", "1400", nullptr, 1, 350, 1700, 0},
      {"a duplicate with its link", "101", nullptr, nullptr, 2, 250, 2000, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    job.r101->m_Vazby.Array.Add(Link(job.r201, 50));
    Uloha.m_Data.Update_vazby();
    job.r301->m_Telesa.Array[0]->m_QTp = 777;
    ASSERT_DOUBLE_EQ(250, job.r101->m_Telesa.Array[0]->m_QTp);
    ASSERT_DOUBLE_EQ(1500, job.r201->m_Telesa.Array[0]->m_QTp);
    Open();
    host.ShowAllColumns();
    CMistnost* room = Uloha.m_Data.NajdiMistnost(c.room, c.room[0] == '1' ? 1 : 2, c.room[0] == '1' ? 'A' : 0);
    ASSERT_NE(nullptr, room);
    if (c.how == 1) {
      TypeIntoCell(host.rooms(), room, 105, c.loss);
    } else {
      Select(room);
      host.page().m_nMenuGrid = IDC_MISTNOSTI_GRID_MI;
      WithModal(
          [&](HWND d) {
            if (c.how == 2) ::SetDlgItemTextA(d, IDC_MISTNOST_CISLO, "104");
            if (c.loss) ::SetDlgItemTextA(d, IDC_MISTNOST_Q, c.loss);
            if (c.count) ::SetDlgItemTextA(d, IDC_MISTNOST_NT, c.count);
            Click(::GetDlgItem(d, IDC_MISTNOST_OK));
          },
          [&] { host.page().SendMessage(WM_COMMAND, c.how == 2 ? ID_MISTNOST_DUPLIKOVAT : ID_MISTNOST_OTEVRIT); });
      host.rooms().EndEditField();
    }
    for (int i = 0; i < job.r101->m_Telesa.Count; i++)
      EXPECT_NEAR(c.qtp101, job.r101->m_Telesa.Array[i]->m_QTp, 1e-9) << "101-0" << i + 1;
    EXPECT_DOUBLE_EQ(c.qtp201, job.r201->m_Telesa.Array[0]->m_QTp);
    if (c.how == 2) {
      CMistnost* copy = job.g1->NajdiMistnost("104");
      ASSERT_NE(nullptr, copy);
      ASSERT_EQ(2, copy->m_Telesa.Count);
      for (int i = 0; i < copy->m_Telesa.Count; i++) EXPECT_DOUBLE_EQ(c.qtpCopy, copy->m_Telesa.Array[i]->m_QTp);
    }
    EXPECT_DOUBLE_EQ(777, job.r301->m_Telesa.Array[0]->m_QTp) << "another room keeps its QTp";
    // What the job saves is what its reopening shares: the file read back
    // and saved again holds the same bytes.
    const std::string folder = TempFolder("room_qtp");
    ASSERT_EQ(1, ZapisUlohu((folder + "\\changed.kvx").c_str(), &Uloha));
    job.r301->m_Telesa.Array[0]->m_QTp = 1000;  // as every reader shares it
    ASSERT_EQ(1, ZapisUlohu((folder + "\\expected.kvx").c_str(), &Uloha));
    CUlohaVELUNA reread;
    ASSERT_EQ(1, CtiUlohu((folder + "\\changed.kvx").c_str(), &reread));
    ASSERT_EQ(1, ZapisUlohu((folder + "\\reread.kvx").c_str(), &reread));
    EXPECT_TRUE(ReadFileBytes(folder + "\\expected.kvx") == ReadFileBytes(folder + "\\reread.kvx"));
    host.Close();
    ResetJob();
  }
}

// ---- Deleting rooms -------------------------------------------------------------------

TEST_F(RoomOps, DeletingAHeatingRoomDropsItsLinkAndFocusesTheNextRoom) {
  StandardJob job;
  job.r102->m_Vazby.Array.Add(Link(job.r101, 50));
  Uloha.m_Data.Update_vazby();
  Open();
  Select(job.r101);
  const int row = host.RowOf(job.r101);
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  host.rooms().SetFocus();
  PressKey(VK_DELETE, kCtrl);
  ASSERT_EQ(1u, boxes.Boxes().size()) << "one question per press";
  EXPECT_EQ("Opravdu odstranit mistnost 101 ?", boxes.Boxes()[0].text);
  EXPECT_EQ("Dotaz", boxes.Boxes()[0].caption);
  EXPECT_EQ(nullptr, job.g1->NajdiMistnost("101"));
  EXPECT_EQ(0, job.r102->m_Vazby.Count) << "the link to the deleted room is gone";
  EXPECT_EQ((std::vector<std::string>{"001", "102", "103", "201"}), host.RoomRows());
  EXPECT_EQ(row, Focused());
  EXPECT_EQ(job.r102, g_AktualniMistnost);

  // The last row: the new last row takes the focus. Ctrl+Del while a cell is edited.
  Select(job.r201);
  ASSERT_TRUE(host.rooms().SetEditField(host.RowOf(job.r201), 102, TRUE));
  boxes.Answer(IDYES);
  host.rooms().SetFocus();
  PressKey(VK_DELETE, kCtrl);
  EXPECT_EQ(2u, boxes.Boxes().size()) << "one question per press, also while editing";
  EXPECT_EQ((std::vector<std::string>{"001", "102", "103"}), host.RoomRows());
  EXPECT_EQ(2, Focused());
  EXPECT_EQ(job.r103, g_AktualniMistnost);

  // No keeps the room.
  boxes.Answer(IDNO);
  PressKey(VK_DELETE, kCtrl);
  EXPECT_EQ(3u, host.RoomRows().size());
}

TEST_F(RoomOps, TheDrawingKeepsARoomWhoseRadiatorIsOnIt) {
  StandardJob job;
  Uloha.m_Data.m_VazbaNaVykres = 1;
  job.r101->m_Telesa.Array[1]->m_Priznaky |= CTeleso::NA_VYKRESU;
  Open();
  Select(job.r101);
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  host.rooms().SetFocus();
  PressKey(VK_DELETE, kCtrl);
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Místnost 101 má těleso na výkrese,\ntakovou mistnost lze odstranit ze seznamu až po odstraněni "
            "jejich těles z výkresu.",
            boxes.Boxes()[1].text);
  EXPECT_EQ("Info", boxes.Boxes()[1].caption);
  EXPECT_EQ(job.r101, job.g1->NajdiMistnost("101"));
  EXPECT_EQ(5u, host.RoomRows().size());
}

// ---- The number of radiators of one room ------------------------------------------------

TEST_F(RoomOps, TypedRadiatorCounts) {
  CKUTelesa entry;
  const struct Case {
    const char* name;
    int before;
    bool catalogue;
    bool onDrawing;
    const char* typed;
    int answer;  // to the catalogue question; 0 none asked
    int after;
    bool catalogueKept;
    int boxes;
  } cases[] = {
      {"more", 1, false, false, "3", 0, 3, false, 0},
      {"fewer", 3, false, false, "1", 0, 1, false, 0},
      {"equal", 2, true, false, "2", 0, 2, true, 0},
      {"zero", 2, false, false, "0", 0, 0, false, 0},
      {"empty changes nothing", 2, false, false, "", 0, 2, false, 0},
      {"negative refused", 2, false, false, "-2", 0, 2, false, 1},
      {"a hundred", 1, false, false, "100", 0, 100, false, 0},
      {"above a hundred refused", 2, false, false, "101", 0, 2, false, 1},
      {"catalogue, keep", 2, true, false, "3", IDNO, 3, true, 1},
      {"catalogue, cancel", 2, true, false, "3", IDYES, 3, false, 1},
      {"catalogue, cancel, on drawing", 2, true, true, "3", IDYES, 2, true, 2},
      {"plain, on drawing", 2, false, true, "3", 0, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    CMistnost& r = *job.r101;
    ZrusTelesa(r);
    for (int i = 0; i < c.before; i++) AddRadiator(&r, i == 0 && c.catalogue ? &entry : nullptr);
    Uloha.m_Data.m_VazbaNaVykres = c.onDrawing;
    if (c.onDrawing) r.m_Telesa.Array[0]->m_Priznaky |= CTeleso::NA_VYKRESU;
    r.Update_QTp();
    Open();
    host.ShowAllColumns();
    MessageBoxRecorder boxes;
    if (c.answer) boxes.Answer(c.answer);
    TypeIntoCell(host.rooms(), &r, 121, c.typed);
    EXPECT_EQ((size_t)c.boxes, boxes.Boxes().size());
    if (c.answer) {
      EXPECT_EQ("Přejete si zrušit specifikaci těles v místnosti?", boxes.Boxes()[0].text);
    }
    ASSERT_EQ(c.after, r.m_Telesa.Count);
    if (c.after > 0) {
      EXPECT_EQ(c.catalogueKept, r.m_Telesa.Array[0]->m_KUTelesa == &entry);
    }
    for (int i = 0; i < c.after; i++) {
      char number[16];
      snprintf(number, sizeof(number), "101-%02d", i + 1);
      EXPECT_EQ(number, std::string(r.m_Telesa.Array[i]->m_Cislo));
      EXPECT_DOUBLE_EQ(75, r.m_Telesa.Array[i]->m_tw1) << "from the group";
      EXPECT_DOUBLE_EQ(r.m_ti, r.m_Telesa.Array[i]->m_ti) << "from the room";
      // Q = 1000 W, nothing else: the radiators share it evenly (at least 50 W each).
      EXPECT_DOUBLE_EQ(fmax(1000.0 / c.after, 50), r.m_Telesa.Array[i]->m_QTp);
    }
    if (c.after != c.before) {
      EXPECT_EQ(c.after, r.m_PozadovanyPocetTeles);
    }
    host.Close();
  }
}

// ---- The number of radiators of the list -------------------------------------------------

TEST_F(RoomOps, WholeListCountAsksAsThePartSays) {
  CKUTelesa entry;
  const struct Case {
    const char* name;
    int n;
    bool catalogue;  // 101's first radiator is tied to the catalogue
    std::vector<int> answers;
    size_t questions;
    std::vector<int> counts;  // 001, 101, 102, 103, 201
  } cases[] = {
      {"No to the first question", 2, false, {IDNO}, 1, {1, 2, 0, 0, 1}},
      {"plain rooms", 2, false, {IDYES}, 1, {2, 2, 2, 2, 2}},
      {"catalogue kept", 3, true, {IDYES, IDNO}, 2, {3, 3, 3, 3, 3}},
      {"catalogue cancelled", 3, true, {IDYES, IDYES}, 2, {3, 3, 3, 3, 3}},
      {"every room has it already", 1, true, {IDYES}, 1, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardJob job;
    if (c.catalogue) job.r101->m_Telesa.Array[0]->m_KUTelesa = &entry;
    if (c.n == 1) {
      for (CMistnost* r : {job.r101, job.r102, job.r103}) {
        ZrusTelesa(*r);
        AddRadiator(r, r == job.r101 ? &entry : nullptr);
      }
    }
    Open();
    MessageBoxRecorder boxes;
    for (int a : c.answers) boxes.Answer(a);
    host.page().m_nMenuGrid = IDC_MISTNOSTI_GRID_MI;
    WithModal(
        [&](HWND d) {
          ::SetDlgItemInt(d, IDC_HODNOTA, c.n, FALSE);
          ::PostMessageA(d, WM_COMMAND, IDOK, 0);
        },
        [&] { host.page().SendMessage(WM_COMMAND, ID_MISTNOST_POCET_TELES); });
    ASSERT_EQ(c.questions, boxes.Boxes().size());
    char first[80];
    snprintf(first, sizeof(first), "Opravdu nastavit nT = %d všem místnostem v seznamu?", c.n);
    EXPECT_EQ(first, boxes.Boxes()[0].text);
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), boxes.Boxes()[0].flags);
    std::vector<int> counts;
    for (CMistnost* r : {job.r001, job.r101, job.r102, job.r103, job.r201}) counts.push_back(r->m_Telesa.Count);
    EXPECT_EQ(c.counts, counts);
    if (c.answers.size() == 2) {
      EXPECT_EQ(c.answers[1] == IDNO, job.r101->m_Telesa.Array[0]->m_KUTelesa == &entry);
    }
    host.Close();
  }
}

// ---- Cell buttons ----------------------------------------------------------------------

std::vector<std::string> ListEntries(CListBox& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); i++) {
    char text[256] = {};
    list.SendMessage(LB_GETTEXT, i, (LPARAM)text);
    texts.push_back(text);
  }
  return texts;
}

TEST_F(RoomOps, DescriptionAndHeatedRoomLists) {
  StandardJob job;
  job.r102->m_Popis = "Kuchyně";  // a duplicate
  job.r102->m_Vazby.Array.Add(Link(job.r101, 50));
  job.r201->m_Vazby.Array.Add(Link(job.r101, 25));
  Uloha.m_Data.Update_vazby();
  Open();
  host.ShowAllColumns();
  CPage_Mistnosti& page = host.page();

  Select(job.r103);
  ASSERT_TRUE(host.rooms().SetEditField(host.RowOf(job.r103), 102, TRUE));
  host.rooms().SetFocus();
  PressKey(VK_F4);
  ASSERT_TRUE(page.m_List.m_hWnd != nullptr);
  EXPECT_EQ((std::vector<std::string>{"Chodba", "Kancelář", "Koupelna", "Kuchyně", "Sklad"}), ListEntries(page.m_List));
  EXPECT_TRUE(IsVisible(page.m_List.m_hWnd));
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  PumpMessages();
  host.rooms().EndEditField();
  PumpMessages();
  EXPECT_EQ("Chodba", std::string(job.r103->m_Popis));
  if (page.m_List.m_hWnd) page.m_List.DestroyWindow();

  // "Dodává do" of a room heating none opens nothing.
  Select(job.r103);
  ASSERT_TRUE(host.rooms().SetEditField(host.RowOf(job.r103), 134, TRUE));
  PressKey(VK_F4);
  EXPECT_TRUE(page.m_List.m_hWnd == nullptr);
  host.rooms().EndEditField();

  // Of one heating two rooms: each with its output.
  Select(job.r101);
  ASSERT_TRUE(host.rooms().SetEditField(host.RowOf(job.r101), 134, TRUE));
  PressKey(VK_F4);
  ASSERT_TRUE(page.m_List.m_hWnd != nullptr);
  char a[80], b[80];
  snprintf(a, sizeof(a), "102 / 1A\tKuchyně\t%.0fW", job.r102->DejPozadovanyVykon() * 0.5);
  snprintf(b, sizeof(b), "201 / 2 \tKancelář\t%.0fW", job.r201->DejPozadovanyVykon() * 0.25);
  EXPECT_EQ((std::vector<std::string>{a, b}), ListEntries(page.m_List));
  page.m_List.DestroyWindow();
  host.rooms().EndEditField();
}

// ---- Context menus ---------------------------------------------------------------------

TEST_F(RoomOps, BothContextMenusReadWhileTracked) {
  StandardJob job;
  Open();
  CPage_Mistnosti& page = host.page();
  EXPECT_EQ((std::vector<std::string>{"Nová\tCtrl+Ins", "&Odstranit\tCtrl+Del", "Ot&evřít", "&Duplikovat",
                                      "Nastavit počet těles v celém seznamu"}),
            TrackedItems([&] { page.ContextMenu_Mi(100, 100); }));
  EXPECT_EQ(IDC_MISTNOSTI_GRID_MI, page.m_nMenuGrid);
  host.rooms().DeselectAll();
  EXPECT_EQ((std::vector<std::string>{"Nová\tCtrl+Ins", "&Odstranit\tCtrl+Del (grey)", "Ot&evřít (grey)",
                                      "&Duplikovat (grey)"}),
            TrackedItems([&] { page.ContextMenu_Mi(100, 100); }));
  EXPECT_EQ((std::vector<std::string>{"Vybrat vše\tCtrl+A"}), TrackedItems([&] { page.ContextMenu_PS(100, 100); }));
  EXPECT_EQ(IDC_MISTNOSTI_GRID_PS, page.m_nMenuGrid);
}

// ---- The heating-links dialog ------------------------------------------------------------

class LinksDialog : public RoomOps {
protected:
  // Opens the dialog from the "Vytápěna z" button of the room and runs the task in it.
  void Run(CMistnost* room, std::function<void(CDlg_Vazby&)> task) {
    Select(room);
    ASSERT_TRUE(host.rooms().SetEditField(host.RowOf(room), 133, TRUE));
    host.rooms().SetFocus();
    WithModal(
        [&](HWND d) {
          CDlg_Vazby* dialog = static_cast<CDlg_Vazby*>(CWnd::FromHandlePermanent(d));
          ASSERT_NE(nullptr, dialog);
          ScreenshotOnFailure dshot(d, "links_dialog");
          task(*dialog);
          if (::IsWindow(d)) ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        },
        [] { PressKey(VK_F4); });
    host.rooms().EndEditField();
  }
  static int RowOf(CDlg_Vazby& d, const char* number) {
    for (int row = 0; row < d.m_pGrid->GetItemCount(); row++) {
      void* data = nullptr;
      d.m_pGrid->GetItemData(row, &data);
      if (std::string(static_cast<CVytapejiciMistnost*>(data)->m_Cislo) == number) return row;
    }
    return -1;
  }
  static CVytapejiciMistnost* Candidate(CDlg_Vazby& d, const char* number) {
    void* data = nullptr;
    d.m_pGrid->GetItemData(RowOf(d, number), &data);
    return static_cast<CVytapejiciMistnost*>(data);
  }
  static void Tick(CDlg_Vazby& d, const char* number) {
    ASSERT_TRUE(d.m_pGrid->SetEditField(RowOf(d, number), 0, TRUE));
    d.m_pGrid->SetFocus();
    PressKey(VK_SPACE);
    d.m_pGrid->EndEditField();
    PumpMessages();
  }
  static void Share(CDlg_Vazby& d, const char* number, const char* typed) {
    ASSERT_TRUE(d.m_pGrid->SetEditField(RowOf(d, number), 6, TRUE));
    d.m_pGrid->SetFocus();
    PressKey(VK_DELETE);
    PressKey(VK_DELETE);
    PressKey(VK_DELETE);
    TypeText(d.m_pGrid->m_hWnd, typed);
    PressKey(VK_TAB);  // Enter would run OK
    PumpMessages();
  }
};

TEST_F(LinksDialog, TicksSharesAndOkGiveTheRoomItsLinks) {
  StandardJob job;
  Open();
  host.ShowAllColumns();
  MessageBoxRecorder boxes;
  Run(job.r102, [&](CDlg_Vazby& d) {
    EXPECT_EQ("102", GetItemText(d.m_hWnd, IDC_VAZBY_MISTNOST));
    EXPECT_EQ(5, d.m_pGrid->GetItemCount()) << "every other room of the job";
    Tick(d, "101");
    EXPECT_EQ(100, Candidate(d, "101")->m_Podil);
    EXPECT_EQ("1", GetItemText(d.m_hWnd, IDC_VAZBY_POCET));
    Tick(d, "201");
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Požadavky místnosti jsou již pokryty na 100% a nelze přidat další místnost.", boxes.Boxes()[0].text);
    EXPECT_EQ(0, Candidate(d, "201")->m_Znacka);
    EXPECT_EQ(0, job.r102->m_Vazby.Count) << "nothing stored before OK";
  });
  EXPECT_EQ(0, job.r102->m_Vazby.Count) << "Storno";

  Run(job.r102, [&](CDlg_Vazby& d) {
    Tick(d, "101");
    Share(d, "101", "60");
    EXPECT_EQ(60, Candidate(d, "101")->m_Podil);
    Tick(d, "201");
    EXPECT_EQ(40, Candidate(d, "201")->m_Podil) << "the rest";
    const size_t before = boxes.Boxes().size();
    Share(d, "201", "60");
    ASSERT_EQ(before + 1, boxes.Boxes().size()) << "checked also for a room without stored links";
    EXPECT_EQ("Součet požadavků nemůže překročit 100%.", boxes.Boxes().back().text);
    Share(d, "201", "150");
    EXPECT_EQ("Hodnota musí být v rozsahu 0 ÷ 100.", boxes.Boxes().back().text);
    EXPECT_EQ(40, Candidate(d, "201")->m_Podil);
    EXPECT_EQ("2", GetItemText(d.m_hWnd, IDC_VAZBY_POCET));
    // The refused share stays in its cell and would keep the dialog open: given up first.
    d.m_pGrid->CancelEdit();
    Click(::GetDlgItem(d.m_hWnd, IDC_VAZBY_OK));
  });
  ASSERT_EQ(2, job.r102->m_Vazby.Count);
  EXPECT_EQ("101", std::string(job.r102->m_Vazby.Array[0]->m_Cislo));
  EXPECT_EQ(60, job.r102->m_Vazby.Array[0]->m_Podil);
  EXPECT_EQ(40, job.r102->m_Vazby.Array[1]->m_Podil);
  // The page: the heating rooms and the outputs, worked out from Q = 1000 W.
  std::string text;
  host.Cell(host.RowOf(job.r102), 133, &text);
  EXPECT_EQ("více", text) << "two heating rooms";
  host.Cell(host.RowOf(job.r101), 134, &text);
  EXPECT_NE(std::string::npos, text.find("102"));
  EXPECT_EQ(600, host.Cell(host.RowOf(job.r101), 113).intValue);
  EXPECT_EQ(400, host.Cell(host.RowOf(job.r201), 113).intValue);
  EXPECT_EQ(1000, host.Cell(host.RowOf(job.r102), 111).intValue);
}

// A share too large to read is refused with the range's box, not taken as
// 0 %: by Tab, and by Enter, which would run OK; the dialog stays open with
// the cell as typed, the candidate keeps its share and the room gets nothing.
TEST_F(LinksDialog, AShareTooLargeToReadIsRefusedAndTheDialogStaysOpen) {
  StandardJob job;
  Open();
  host.ShowAllColumns();
  MessageBoxRecorder boxes;
  const std::string huge(400, '9');
  const std::string kRange = "Hodnota musí být v rozsahu 0 ÷ 100.";
  bool open = false;
  Run(job.r102, [&](CDlg_Vazby& d) {
    Tick(d, "101");
    Share(d, "101", "60");
    ASSERT_EQ(60, Candidate(d, "101")->m_Podil);
    ASSERT_TRUE(boxes.Boxes().empty());
    Share(d, "101", huge.c_str());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(kRange, boxes.Boxes()[0].text);
    EXPECT_EQ(60, Candidate(d, "101")->m_Podil);
    d.m_pGrid->CancelEdit();

    ASSERT_TRUE(d.m_pGrid->SetEditField(RowOf(d, "101"), 6, TRUE));
    d.m_pGrid->SetFocus();
    TypeText(d.m_pGrid->m_hWnd, huge.c_str());
    PressKey(VK_RETURN);
    PumpMessages();
    ASSERT_EQ(2u, boxes.Boxes().size()) << "one box for Enter";
    EXPECT_EQ(kRange, boxes.Boxes()[1].text);
    open = d.ContinueModal() && ::IsWindow(d.m_hWnd);
    EXPECT_TRUE(d.m_pGrid->m_bEditing) << "the cell stays open";
    EXPECT_EQ(huge, std::string(d.m_pGrid->m_szEdit));
    EXPECT_EQ(RowOf(d, "101"), d.m_pGrid->m_nEditRow);
    EXPECT_EQ(60, Candidate(d, "101")->m_Podil);
    EXPECT_EQ(1, Candidate(d, "101")->m_Znacka);
    EXPECT_EQ(0, job.r102->m_Vazby.Count);
    d.m_pGrid->CancelEdit();
  });
  EXPECT_TRUE(open) << "Enter on the refused share left the dialog open";
  EXPECT_EQ(0, job.r102->m_Vazby.Count) << "Storno";
  EXPECT_EQ(2u, boxes.Boxes().size());
}

// A refused share stays in its cell as typed, selected, whichever way the
// designer leaves the cell, and the dialog stays open with one box (before,
// Down and a press on another row brought a second box and the old share
// back into the cell, and a press on OK closed the dialog without a word
// about the typed share).
TEST_F(LinksDialog, ARefusedShareStaysInItsCellAsTyped) {
  StandardJob job;
  Open();
  host.ShowAllColumns();
  enum Way { kTab, kEnter, kDown, kPressOtherRow, kOkButton };
  const struct {
    Way way;
    const char* name;
  } ways[] = {{kTab, "Tab"}, {kEnter, "Enter"}, {kDown, "Down"}, {kPressOtherRow, "a press on another row"},
              {kOkButton, "a press on OK"}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    MessageBoxRecorder boxes;
    bool open = false;
    Run(job.r102, [&](CDlg_Vazby& d) {
      CGrid& grid = *d.m_pGrid;
      Tick(d, "101");
      Share(d, "101", "60");
      ASSERT_TRUE(boxes.Boxes().empty());
      const int row = RowOf(d, "101");
      ASSERT_TRUE(grid.SetEditField(row, 6, TRUE));
      grid.SetFocus();
      TypeText(grid.m_hWnd, "150");
      switch (w.way) {
        case kTab: PressKey(VK_TAB); break;
        case kEnter: PressKey(VK_RETURN); break;
        case kDown: PressKey(VK_DOWN); break;
        case kPressOtherRow: {
          const int other = row == 0 ? 1 : 0;
          const CGridColumn* column = grid.ActiveView()->columns[grid.ActiveView()->FindColumn(2)];
          ClickAt(grid.m_hWnd, column->x + column->width / 2,
                  grid.m_rcItems.top + (other - grid.m_nTop) * grid.m_nRowHeight + grid.m_nRowHeight / 2);
          break;
        }
        case kOkButton: Click(::GetDlgItem(d.m_hWnd, IDC_VAZBY_OK)); break;
      }
      PumpMessages();
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ("Hodnota musí být v rozsahu 0 ÷ 100.", boxes.Boxes()[0].text);
      open = d.ContinueModal() && ::IsWindow(d.m_hWnd);
      EXPECT_TRUE(grid.m_bEditing) << "the cell stays open";
      EXPECT_EQ(row, grid.m_nEditRow);
      EXPECT_EQ(grid.ActiveView()->FindColumn(6), grid.m_nEditColumn);
      EXPECT_EQ("150", std::string(grid.m_szEdit));
      EXPECT_EQ(0, std::min(grid.m_nSelStart, grid.m_nCaret)) << "the whole text selected";
      EXPECT_EQ(3, std::max(grid.m_nSelStart, grid.m_nCaret)) << "the whole text selected";
      EXPECT_EQ(60, Candidate(d, "101")->m_Podil);
      // The grid paints its open cell while it has the focus: a press on OK
      // had taken it, and the cell showed the old share.
      EXPECT_EQ(grid.m_hWnd, ::GetFocus()) << "the cell shows the text as typed";
      grid.CancelEdit();
    });
    EXPECT_TRUE(open) << "the dialog stayed open";
    EXPECT_EQ(0, job.r102->m_Vazby.Count) << "Storno";
  }
}

// A tick refused because the need is covered shows unticked, by the space
// key and by a press alike (the cell kept showing "Ano").
TEST_F(LinksDialog, ARefusedTickShowsUnticked) {
  StandardJob job;
  Open();
  host.ShowAllColumns();
  for (bool press : {false, true}) {
    SCOPED_TRACE(press ? "a press" : "the space key");
    MessageBoxRecorder boxes;
    Run(job.r102, [&](CDlg_Vazby& d) {
      CGrid& grid = *d.m_pGrid;
      Tick(d, "101");
      ASSERT_TRUE(boxes.Boxes().empty());
      const int row = RowOf(d, "201");
      if (press) {
        ASSERT_TRUE(grid.SetEditField(row, 0, TRUE));
        grid.SetFocus();
        const CGridColumn* tick = grid.ActiveView()->columns[grid.ActiveView()->FindColumn(0)];
        ClickAt(grid.m_hWnd, tick->x + tick->width / 2,
                grid.m_rcItems.top + (row - grid.m_nTop) * grid.m_nRowHeight + grid.m_nRowHeight / 2);
        PumpMessages();
      } else {
        Tick(d, "201");
      }
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ("Požadavky místnosti jsou již pokryty na 100% a nelze přidat další místnost.", boxes.Boxes()[0].text);
      EXPECT_EQ(0, Candidate(d, "201")->m_Znacka);
      ASSERT_TRUE(grid.m_bEditing);
      EXPECT_EQ(row, grid.m_nEditRow);
      EXPECT_EQ("Ne", std::string(grid.m_szEdit)) << "the open tick cell shows what the candidate kept";
    });
  }
}

TEST_F(LinksDialog, StornoKeepsStoredLinksAndZadnaClearsOnlyOnOk) {
  StandardJob job;
  job.r102->m_Vazby.Array.Add(Link(job.r101, 50));
  job.r201->m_Vazby.Array.Add(Link(job.r001, 100));
  Uloha.m_Data.Update_vazby();
  job.r102->m_VytapejiciText = "103";  // as an older job file left it
  g_Config.LinksDialogPlacement[0] = 0;
  Open();
  host.ShowAllColumns();
  MessageBoxRecorder boxes;
  RECT placed = {};
  Run(job.r102, [&](CDlg_Vazby& d) {
    EXPECT_EQ(1, Candidate(d, "101")->m_Znacka);
    EXPECT_EQ(RowOf(d, "101"), d.m_pGrid->GetNextItem(-1, GRDIS_FOCUSED)) << "the first chosen row";
    // Light red behind a candidate that heats others (001 heats 201).
    structGridNotify record = {};
    char text[GRID_TEXT_SIZE];
    d.m_pGrid->ReadCellText(record, RowOf(d, "001"), d.m_pGrid->FindRegisteredColumn(1), text);
    EXPECT_EQ(RGB(255, 192, 192), record.item.background);
    d.m_pGrid->ReadCellText(record, RowOf(d, "201"), d.m_pGrid->FindRegisteredColumn(1), text);
    EXPECT_NE(RGB(255, 192, 192), record.item.background);
    // Quick selection.
    TypeText(::GetDlgItem(d.m_hWnd, IDC_VAZBY_VYBER), "2");
    EXPECT_EQ(RowOf(d, "201"), d.m_pGrid->GetNextItem(-1, GRDIS_FOCUSED));
    Tick(d, "101");  // unticked
    Click(::GetDlgItem(d.m_hWnd, IDC_VAZBY_ZADNA));
    EXPECT_EQ("0", GetItemText(d.m_hWnd, IDC_VAZBY_POCET));
    d.MoveWindow(40, 30, 420, 600);
    ::GetWindowRect(d.m_hWnd, &placed);
  });
  EXPECT_EQ(1, job.r102->m_Vazby.Count) << "Storno leaves the room as it was";
  EXPECT_EQ("103", std::string(job.r102->m_VytapejiciText));

  Run(job.r102, [&](CDlg_Vazby& d) {
    RECT now;
    ::GetWindowRect(d.m_hWnd, &now);
    EXPECT_EQ(placed.left, now.left);
    EXPECT_EQ(placed.bottom - placed.top, now.bottom - now.top) << "the stored placement";
    Click(::GetDlgItem(d.m_hWnd, IDC_VAZBY_ZADNA));
    Click(::GetDlgItem(d.m_hWnd, IDC_VAZBY_OK));
  });
  EXPECT_EQ(0, job.r102->m_Vazby.Count);
  EXPECT_EQ("", std::string(job.r102->m_VytapejiciText));
  EXPECT_EQ(0u, boxes.Boxes().size());
}

// The designer adds rooms 101 and 102 with their radiators, has 102 heated
// by 101, saves, and the reopened job shows the same.
TEST_F(LinksDialog, RoomsRadiatorsAndLinksSurviveSavingAndReopening) {
  ResetJob();
  CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
  Open();
  host.ShowAllColumns();
  RECT items;
  host.groups().GetItemsRect(&items);
  ClickAt(host.groups().m_hWnd, items.left + 10, items.top + 3);
  for (const char* number : {"101", "102"}) {
    host.rooms().SetFocus();
    WithModal(
        [&](HWND d) {
          ::SetDlgItemTextA(d, IDC_MISTNOST_CISLO, number);
          ::SetDlgItemTextA(d, IDC_MISTNOST_Q, "1000");
          ::SetDlgItemTextA(d, IDC_MISTNOST_NT, number[2] == '1' ? "2" : "1");
          Click(::GetDlgItem(d, IDC_MISTNOST_OK));
        },
        [] { PressKey(VK_INSERT, kCtrl); });
    host.rooms().EndEditField();
  }
  ASSERT_EQ((std::vector<std::string>{"101", "102"}), GroupRooms(*group));
  CMistnost* r102 = group->NajdiMistnost("102");
  Run(r102, [&](CDlg_Vazby& d) {
    Tick(d, "101");
    Share(d, "101", "30");
    Click(::GetDlgItem(d.m_hWnd, IDC_VAZBY_OK));
  });
  const int passed = host.Cell(host.RowOf(group->NajdiMistnost("101")), 113).intValue;
  EXPECT_EQ(300, passed) << "30 % of 1000 W";
  host.Close();

  const std::string path = TempFolder("room_ops") + "\\rooms.kvx";
  ASSERT_EQ(1, ZapisUlohu(path.c_str(), &Uloha));
  ResetJob();
  ASSERT_EQ(1, CtiUlohu(path.c_str(), &Uloha));
  Open();
  host.ShowAllColumns();
  ASSERT_EQ((std::vector<std::string>{"101", "102"}), host.RoomRows());
  CProvozniSkupina* read = Uloha.m_Data.m_Skupiny.Array[0];
  CMistnost* r101 = read->NajdiMistnost("101");
  r102 = read->NajdiMistnost("102");
  EXPECT_EQ((std::vector<std::string>{"101-01", "101-02"}), Numbers(*r101));
  EXPECT_EQ((std::vector<std::string>{"102-01"}), Numbers(*r102));
  ASSERT_EQ(1, r102->m_Vazby.Count);
  EXPECT_EQ("101", std::string(r102->m_Vazby.Array[0]->m_Cislo));
  EXPECT_EQ(30, r102->m_Vazby.Array[0]->m_Podil);
  std::string text;
  host.Cell(host.RowOf(r102), 133, &text);
  EXPECT_EQ("101", text);
  host.Cell(host.RowOf(r101), 134, &text);
  EXPECT_NE(std::string::npos, text.find("102"));
  EXPECT_EQ(300, host.Cell(host.RowOf(r101), 113).intValue);
  EXPECT_EQ(300, host.Cell(host.RowOf(r102), 111).intValue);
}

}  // namespace
