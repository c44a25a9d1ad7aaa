// The sample job of the install tree against the program's own rules: every
// dialog the designer reaches on it, confirmed untouched, leaves the saved
// job as it was; and a heat loss changed in the room dialog is the one the
// radiator-design page shows and the job saves.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "Grid.h"
#include "Mistnost.h"
#include "PageMistnosti.h"
#include "PageMistnostiRes.h"
#include "PageNavrhTeles.h"
#include "PreviewDlg.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "SouborUlohy.h"
#include "jobcase.h"
#include "jobsupport.h"
#include "previewres.h"
#include "roadsupport.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

const int kRoomsTab = 4, kDesignTab = 5;
const int kRoomDialogOk = 1064;  // the room dialog's and the links dialog's OK alike
const int kLinksColumn = 133;    // "Vytápěna z", whose button opens the links dialog
const int kQTpColumn = 106;      // the radiator's QTp on "Návrh těles"

CMistnost* RoomNumbered(const char* number) {
  CMistnost* found = nullptr;
  Uloha.m_Data.ProMistnosti([&](CProvozniSkupina&, CMistnost& m) {
    if (m.m_Cislo == number) found = &m;
  });
  return found;
}

CPage_Mistnosti& RoomsPage() { return *static_cast<CPage_Mistnosti*>(JobWindow()->m_Pages[kRoomsTab]); }

// A dialog on the designer's road (not a message box).
bool IsRoadDialog(HWND w) { return !::GetDlgItem(w, 0xFFFF) && ::IsWindowEnabled(w); }

// The dialog the open action shows, confirmed with its OK as it comes.
void ConfirmUntouched(const char* name, std::function<void()> open) {
  bool seen = false;
  ActOnNext(IsRoadDialog, [&](HWND dialog) {
    seen = true;
    HWND tabs = PropSheet_GetTabControl(dialog);
    if (tabs && ::IsChild(dialog, tabs)) PropSheet_PressButton(dialog, PSBTN_OK);
    else if (::GetDlgItem(dialog, kRoomDialogOk)) Click(::GetDlgItem(dialog, kRoomDialogOk));
    else ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }, 2000, name);
  {
    ModalWatchdog watchdog(60000);
    open();
  }
  PumpUntil([&] { return seen; }, 30000);
  PumpMessages();
}

// The install tree's sample, copied into a folder of the jobs folder. Its
// cases belong to the suite "Job": the program starts once in a process.
struct SampleCopy {
  explicit SampleCopy(const std::string& folder) : path(folder + "Ukazka.KVX") {}
  bool Copy() const { return ::CopyFileA(SAMPLE_JOB, path.c_str(), FALSE) != 0; }
  // The open job saved with the save command: the file's bytes.
  std::vector<unsigned char> Saved(CMainFrame* frame) const {
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    PumpMessages();
    return ReadFileBytes(path);
  }
  const std::string path;
};

}  // namespace

// Opened and saved, the sample keeps every byte; so it does after each dialog
// the designer reaches on it, confirmed untouched: the room dialog and the
// heating-links dialog of every room (103's link to 102 among them, which the
// links dialog keeps only with a share above 0), the job data and the
// report's sections.
TEST_F(Job, SampleEveryDialogConfirmedUntouchedChangesNoByteOfTheSavedJob) {
  const SampleCopy sample(Folder("Vzorek"));
  // A fresh copy opened at 800 x 630.
  auto OpenCopy = [&] {
    EXPECT_TRUE(sample.Copy());
    return OpenSized(false, sample.path.c_str());
  };
  auto Saved = [&] { return sample.Saved(frame); };
  ASSERT_NE(nullptr, OpenCopy());
  ScreenshotOnFailure shot(frame->m_hWnd, "sample_untouched");
  const std::vector<unsigned char> opened = Saved();
  EXPECT_TRUE(ReadFileBytes(SAMPLE_JOB) == opened) << "opening and saving the sample changed it";
  CloseWithoutSaving();
  struct Road {
    std::string name;
    int tab;
    std::function<void()> open;
  };
  std::vector<Road> roads;
  for (const char* number : {"101", "102", "103", "201", "202"}) {
    const std::string room = number;
    roads.push_back({"room dialog of " + room, kRoomsTab, [room] { RoomsPage().EditRoom_Mi(RoomNumbered(room.c_str())); }});
    roads.push_back({"links dialog of " + room, kRoomsTab, [room] {
                       CPage_Mistnosti& page = RoomsPage();
                       page.m_pAktualniMistnost = RoomNumbered(room.c_str());
                       structGridButtonNotify record = {};
                       record.item.column = page.m_pGrid_Mi->FindRegisteredColumn(kLinksColumn);
                       page.OnGridEditButton_Mi(&record);
                     }});
  }
  roads.push_back({"job data", 0, [] { frame->SendMessage(WM_COMMAND, ID_UDAJE_ZAKAZKY); }});
  roads.push_back({"report sections", 0, [] {
                     g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;  // no orientation question
                     frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
                   }});
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    CDlg_Main* window = OpenCopy();
    ASSERT_NE(nullptr, window);
    ClickTab(window->m_Tab, road.tab);
    ConfirmUntouched(road.name.c_str(), road.open);
    if (frame->m_pPreview) {
      frame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
      PumpMessages();
    }
    ASSERT_NE(nullptr, JobWindow());
    EXPECT_TRUE(opened == Saved());
    CloseWithoutSaving();
  }
}

// "Místnosti", room 102 opened, its heat loss 1 450 W made 1 000 W, OK: its
// radiator on "Návrh těles" is asked for the new loss at once, with the 300 W
// room 103 takes from it (its whole loss, a share of 100 %): 1 000 + 300 =
// 1 300 W, where it was 1 450 + 300 = 1 750 W. The saved job holds it: read
// back (which shares every room's output anew) and saved again, it is the
// same file.
TEST_F(Job, SampleLossChangedInTheRoomDialogIsTheRadiatorsQTpAtOnce) {
  const SampleCopy sample(Folder("Vzorek"));
  // A fresh copy opened at 800 x 630.
  auto OpenCopy = [&] {
    EXPECT_TRUE(sample.Copy());
    return OpenSized(false, sample.path.c_str());
  };
  auto Saved = [&] { return sample.Saved(frame); };
  CDlg_Main* window = OpenCopy();
  ASSERT_NE(nullptr, window);
  ScreenshotOnFailure shot(frame->m_hWnd, "sample_room_loss");
  CMistnost* room = RoomNumbered("102");
  ASSERT_NE(nullptr, room);
  ASSERT_EQ(1, room->m_Telesa.Count);
  ClickTab(window->m_Tab, kRoomsTab);
  ActOnNext(IsRoadDialog, [](HWND dialog) {
    e2e::TypeIntoField(dialog, IDC_MISTNOST_Q, "1000");
    Click(::GetDlgItem(dialog, kRoomDialogOk));
  }, 2000, "room dialog");
  {
    ModalWatchdog watchdog(60000);
    RoomsPage().EditRoom_Mi(room);
  }
  PumpMessages();
  EXPECT_DOUBLE_EQ(1000, room->m_Q);
  ClickTab(window->m_Tab, kDesignTab);
  CPage_NavrhTeles1& design = *static_cast<CPage_NavrhTeles1*>(window->m_Pages[kDesignTab]);
  CTeleso* radiator = room->m_Telesa.Array[0];
  int row = -1;
  ASSERT_TRUE(design.m_pGrid_Te->FindItem(radiator, &row));
  EXPECT_DOUBLE_EQ(1300, radiator->m_QTp);
  const std::string shown = e2e::CellText(*design.m_pGrid_Te, row, kQTpColumn);
  EXPECT_TRUE(shown == "1300" || shown == "1 300") << shown;
  const std::vector<unsigned char> saved = Saved();
  CUlohaVELUNA reread;
  ASSERT_TRUE(ReadJob(sample.path, reread));
  const std::string again = Folder("Vzorek") + "Znovu.KVX";
  ASSERT_TRUE(ZapisUlohu(again.c_str(), &reread));
  EXPECT_TRUE(saved == ReadFileBytes(again));
  CloseWithoutSaving();
}
