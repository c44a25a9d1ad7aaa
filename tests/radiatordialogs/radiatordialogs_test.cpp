// The catalogue editor's module dialog with real windows: the row's module
// parameters in and out of the controls, the controls a kind of row
// enables, change tracking, "Nový seznam" and "Opravit seznam" with their
// refusals, Storno, and help.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "DlgModul.h"
#include "Grid.h"
#include "Knihovna.h"
#include "Nenastaveno.h"
#include "gdi.h"
#include "pcontrols.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace tobrask;

// What the library gives the dialogs: its settings object and its help.
CNastaveniKatalogu& Nastaveni() {
  static CNastaveniKatalogu settings("C:\\zkouska\\spolecne\\Tobrask.dll", nullptr);
  return settings;
}

namespace {
std::string g_HelpTopic;
}

namespace tobrask {
void ZobrazNapovedu(HWND, const char* topic) { g_HelpTopic = topic; }
}  // namespace tobrask

namespace {

using testsupport::GetItemText;

void SetUpWindows() {
  static bool done = false;
  if (done) return;
  done = true;
  g_PGdi.Init();
  CODStatic::RegisterClass(::GetModuleHandleA(nullptr));
  CGrid::RegisterClass(AfxGetInstanceHandle());
  CGrid::RegisterPhysicalUnits();
}

// Runs a modal dialog; the body acts from inside its modal loop. The dialog
// is cancelled afterwards when the body left it open.
template <class Dialog>
INT_PTR RunModal(Dialog& dialog, const char* shot, const std::function<void(Dialog&)>& body) {
  testsupport::PostTask([&] {
    testsupport::PumpUntil([&] { return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd); }, 20000);
    if (!dialog.m_hWnd) {
      ADD_FAILURE() << "the dialog did not open";
      return;
    }
    testsupport::ScreenshotOnFailure guard(dialog.m_hWnd, shot);
    if (getenv("SHOW_DIALOGS")) {
      testsupport::PumpFor(300);
      testsupport::SavePng(std::string(getenv("SHOW_DIALOGS")) + "\\" + shot + ".png",
                           testsupport::CaptureWindow(dialog.m_hWnd));
    }
    body(dialog);
    if (IsWindow(dialog.m_hWnd) && IsWindowVisible(dialog.m_hWnd))
      PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  });
  testsupport::ModalWatchdog watchdog(60000);
  return dialog.DoModal();
}

void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

// Types into a control as the user does: with the focus on it.
void Type(HWND dialog, int id, const char* text) {
  HWND control = ::GetDlgItem(dialog, id);
  ::SetFocus(control);
  ::SetWindowTextA(control, text);
}

// A sectional row and a length row with every parameter set.
void FillModule(CRada& row, bool sectional) {
  row.Sectional = sectional;
  KopirujText(row.Name, sectional ? "Článková" : "Desková");
  structModul& m = row.Modul;
  m.SectionWidth = 60;
  m.LengthStep = 100;
  m.SectionsMin = 4, m.SectionsMax = 6;
  m.LengthMin = 400, m.LengthMax = 600;
  m.LengthAddition = 20;
  m.UseLengthAddition = 1;
  m.Vmod = 1.25, m.Mmod = 3.5, m.Qmod = 112.5, m.Smod = 0.1234;
  KopirujText(m.TOSTemplate, "T##/22");
  KopirujText(m.ProductNumberTemplate, "P###");
  row.n = 1.3;
  m.PhiN = 1.05;
  m.UseV = m.UseQ = m.UseTOS = 1;
  m.UseM = m.UseS = m.UseProductNumber = m.UseExponent = m.UsePhi = 0;
}

class ModuleDialog : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetUpWindows(); }
  void SetUp() override {
    g_HelpTopic.clear();
    Nastaveni().Napoveda = "";
  }
  CTeleso* AddRadiator(CRada& row, int number, int sections, int length) {
    CTeleso* radiator = new CTeleso;
    radiator->Number = radiator->RadiatorID = number;
    radiator->Sections = sections;
    radiator->LT = length;
    radiator->Row = &row;
    row.Radiators.Array.Add(radiator);
    return radiator;
  }
};

TEST_F(ModuleDialog, ShowsTheRowsParametersByKindOfRow) {
  struct Case {
    bool sectional;
    const char* module;
    const char *c, *dL, *minSections, *minLength, *allowance;
  };
  for (const Case& k : {Case{true, "článek", "60", "", "4", "", ""}, Case{false, "1m délky", "", "100", "", "400", "20"}}) {
    SCOPED_TRACE(k.sectional);
    CRada row;
    FillModule(row, k.sectional);
    CDlg_Modul dialog(&row, nullptr);
    RunModal<CDlg_Modul>(dialog, k.sectional ? "module_sectional" : "module_length", [&](CDlg_Modul& d) {
      HWND w = d.m_hWnd;
      EXPECT_EQ("Parametry modulu pro automatické generování údajů těles", testsupport::GetText(w));
      EXPECT_EQ(k.module, GetItemText(w, 1004));
      EXPECT_EQ(k.c, GetItemText(w, 25502));
      EXPECT_EQ(k.dL, GetItemText(w, 25503));
      EXPECT_EQ(k.minSections, GetItemText(w, 1002));
      EXPECT_EQ(k.minLength, GetItemText(w, 1003));
      EXPECT_EQ(k.allowance, GetItemText(w, 28718));
      // Numbers in their formats, with the program's decimal comma.
      EXPECT_EQ("1,3", GetItemText(w, 25504).substr(0, 3));
      EXPECT_EQ("3,5", GetItemText(w, 25505));
      EXPECT_EQ("112,5", GetItemText(w, 25506));
      EXPECT_EQ("0,123", GetItemText(w, 25507));
      EXPECT_EQ("1,300", GetItemText(w, 25510));
      EXPECT_EQ("1,050", GetItemText(w, 25513));
      EXPECT_EQ("T##/22", GetItemText(w, 25508));
      EXPECT_EQ("P###", GetItemText(w, 25509));
      const int checked[] = {25495, 25497, 25499, 28719};
      const int unchecked[] = {25496, 25498, 25500, 25501, 25514};
      for (int id : checked) EXPECT_TRUE(testsupport::IsChecked(::GetDlgItem(w, id))) << id;
      for (int id : unchecked) EXPECT_FALSE(testsupport::IsChecked(::GetDlgItem(w, id))) << id;
      for (int id : {25502, 1002, 25511})
        EXPECT_EQ(k.sectional, testsupport::IsEnabled(::GetDlgItem(w, id))) << id;
      for (int id : {25503, 1003, 25512, 28718})
        EXPECT_EQ(!k.sectional, testsupport::IsEnabled(::GetDlgItem(w, id))) << id;
      EXPECT_EQ(0, d.m_bZmena);  // filling the controls is no change
    });
  }
}

TEST_F(ModuleDialog, OkStoresTypedValuesAndStornoDoesNot) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Storno");
    CRada row;
    FillModule(row, false);
    AddRadiator(row, 1, 0, 500)->QTn = 77;
    CDlg_Modul dialog(&row, nullptr);
    const INT_PTR result = RunModal<CDlg_Modul>(dialog, "module_ok", [&](CDlg_Modul& d) {
      Type(d.m_hWnd, 25506, "200,5");
      Type(d.m_hWnd, 25512, "900");
      Type(d.m_hWnd, 25508, "Nový ###");
      Type(d.m_hWnd, 25504, "");  // an emptied number is not set
      Press(d.m_hWnd, 25496);     // M switched on
      ::SendDlgItemMessageA(d.m_hWnd, 25496, BM_SETCHECK, BST_CHECKED, 0);
      EXPECT_EQ(1, d.m_bZmena);
      Press(d.m_hWnd, ok ? 25476 : IDCANCEL);
    });
    EXPECT_EQ(ok ? IDOK : IDCANCEL, result);
    EXPECT_EQ(ok ? 200.5 : 112.5, row.Modul.Qmod);
    EXPECT_EQ(ok ? 900 : 600, row.Modul.LengthMax);
    EXPECT_STREQ(ok ? "Nový ###" : "T##/22", row.Modul.TOSTemplate);
    EXPECT_EQ(ok ? NENASTAVENO : 1.25, row.Modul.Vmod);
    EXPECT_EQ(ok ? 1 : 0, row.Modul.UseM);
    // OK alone generates nothing and recomputes nothing.
    ASSERT_EQ(1, row.Radiators.Count);
    EXPECT_EQ(77, row.Radiators.Array[0]->QTn);
  }
}

TEST_F(ModuleDialog, OkWithoutChangesReportsNone) {
  CRada row;
  FillModule(row, true);
  CDlg_Modul dialog(&row, nullptr);
  EXPECT_EQ(IDOK, RunModal<CDlg_Modul>(dialog, "module_nochange", [&](CDlg_Modul& d) { Press(d.m_hWnd, 25476); }));
  EXPECT_EQ(0, dialog.m_bZmena);
  EXPECT_EQ(60, row.Modul.SectionWidth);
  EXPECT_EQ(1.05, row.Modul.PhiN);
}

TEST_F(ModuleDialog, NewListReplacesTheRadiators) {
  CRada row;
  FillModule(row, true);
  AddRadiator(row, 1, 10, 600);
  CDlg_Modul dialog(&row, nullptr);
  const INT_PTR result = RunModal<CDlg_Modul>(dialog, "module_new", [&](CDlg_Modul& d) {
    Type(d.m_hWnd, 25511, "8");  // typed values count before generating
    Press(d.m_hWnd, 1000);
  });
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ(1, dialog.m_bZmena);
  ASSERT_EQ(5, row.Radiators.Count);
  EXPECT_EQ(5, row.RadiatorCounter);
  const CTeleso& last = *row.Radiators.Array[4];
  EXPECT_EQ(5, last.Number);
  EXPECT_EQ(8, last.Sections);
  EXPECT_EQ(480, last.LT);
  EXPECT_EQ(900, last.QTn);  // 8 × 112.5
  EXPECT_DOUBLE_EQ(10.0, last.V);
  EXPECT_STREQ("T08/22", last.TOS);
  EXPECT_EQ(&row, last.Row);
}

TEST_F(ModuleDialog, NewListRefusesABadRangeAndKeepsTheRadiators) {
  struct Case {
    bool sectional;
    int control;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {true, 25511, "4", "Maximální počet článků musí být větší než minimální."},
      {true, 1002, "0", "Pro vytvoření nové řady těles je třeba zadat minimální počet článků"},
      {false, 25512, "", "Pro vytvoření nové řady těles je třeba zadat maximální délku"},
      {false, 25503, "0", "Pro vytvoření nové řady těles je třeba zadat délku kroku dL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    CRada row;
    FillModule(row, c.sectional);
    CTeleso* kept = AddRadiator(row, 1, 10, 600);
    CDlg_Modul dialog(&row, nullptr);
    testsupport::MessageBoxRecorder boxes;
    RunModal<CDlg_Modul>(dialog, "module_refused", [&](CDlg_Modul& d) {
      Type(d.m_hWnd, c.control, c.value);
      Type(d.m_hWnd, 25506, "1");  // focus elsewhere before pressing
      Press(d.m_hWnd, 1000);
      EXPECT_TRUE(IsWindowVisible(d.m_hWnd)) << "the dialog stays open";
      EXPECT_EQ(::GetDlgItem(d.m_hWnd, c.control), ::GetFocus());
    });
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.message, boxes.Boxes()[0].text);
    ASSERT_EQ(1, row.Radiators.Count);
    EXPECT_EQ(kept, row.Radiators.Array[0]);
    EXPECT_EQ(600, kept->LT);
  }
}

TEST_F(ModuleDialog, RepairListRecomputesEveryRadiator) {
  CRada row;
  FillModule(row, false);
  row.Modul.UseProductNumber = 1;
  CTeleso* a = AddRadiator(row, 1, 0, 420);
  CTeleso* b = AddRadiator(row, 2, 0, 1220);
  CDlg_Modul dialog(&row, nullptr);
  EXPECT_EQ(IDOK, RunModal<CDlg_Modul>(dialog, "module_repair", [&](CDlg_Modul& d) { Press(d.m_hWnd, 1001); }));
  EXPECT_EQ(1, dialog.m_bZmena);
  ASSERT_EQ(2, row.Radiators.Count);
  // The allowance of 20 mm is no heating length: 400 and 1200 mm give output.
  EXPECT_EQ(45, a->QTn);
  EXPECT_EQ(135, b->QTn);
  EXPECT_DOUBLE_EQ(1.25 * 1.22, b->V);
  EXPECT_STREQ("P042", a->ProductNumber);
  EXPECT_STREQ("P122", b->ProductNumber);
  EXPECT_EQ(1, a->Number);  // numbers stay
}

TEST_F(ModuleDialog, HelpNeedsTheHelpFile) {
  CRada row;
  FillModule(row, true);
  for (const char* path : {"", "C:\\zkouska\\Rezududa.chm"}) {
    SCOPED_TRACE(path);
    Nastaveni().Napoveda = path;
    g_HelpTopic.clear();
    CDlg_Modul dialog(&row, nullptr);
    testsupport::MessageBoxRecorder boxes;
    RunModal<CDlg_Modul>(dialog, "module_help", [&](CDlg_Modul& d) {
      HELPINFO info = {sizeof info};
      ::SendMessageA(d.m_hWnd, WM_HELP, 0, (LPARAM)&info);
    });
    if (*path) {
      EXPECT_EQ("C:\\zkouska\\Rezududa.chm::/TelesaModul.html", g_HelpTopic);
      EXPECT_TRUE(boxes.Boxes().empty());
    } else {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ("Help soubor Rurozuvi.VER nebyl nalezen.", boxes.Boxes()[0].text);
    }
  }
}

}  // namespace
