// The catalogue editor's module dialog and radiators dialog with real
// windows. Module: the row's parameters in and out of the controls, the
// controls a kind of row enables, change tracking, "Nový seznam" and
// "Opravit seznam" with their refusals, Storno, help. Radiators: cells read
// and stored by column, the refused values, the operations of the context
// menu, "&Modul" refilling the grid, Storno's question.
#include <gtest/gtest.h>

#include <windows.h>

#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "DlgModul.h"
#include "DlgRady.h"
#include "DlgTelesa.h"
#include "Model.h"
#include "Grid.h"
#include "Knihovna.h"
#include "Nenastaveno.h"
#include "gdi.h"
#include "pcontrols.h"
#include "editorhost.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace tobrask;

namespace {

using testsupport::GetItemText;

// Both fixtures call this, but the window classes and units are registered once per process,
// before the first dialog needs them.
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
  // Posted before DoModal, because DoModal returns only after the dialog has closed; the task runs
  // from the messages of the modal loop.
  testsupport::PostTask([&] {
    testsupport::PumpUntil([&] { return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd); }, 20000);
    // Without a window there is nothing to act on or to cancel; the watchdog below is then what
    // bounds the wait.
    if (!dialog.m_hWnd) {
      ADD_FAILURE() << "the dialog did not open";
      return;
    }
    // Declared before the body runs, so it still covers a body that an ASSERT left early.
    testsupport::ScreenshotOnFailure guard(dialog.m_hWnd, shot);
    body(dialog);
    // The body may have closed the dialog already, so the window and the loop are both checked.
    // The cancel is posted rather than sent, which lets this task finish before the dialog closes.
    if (IsWindow(dialog.m_hWnd) && dialog.ContinueModal())
      PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  });
  // Lives until DoModal has returned; its 60 seconds leave room for the 20 that the task may spend
  // waiting for the window.
  testsupport::ModalWatchdog watchdog(60000);
  return dialog.DoModal();
}

// Sent, not posted, so the command's handler has finished when this returns. It neither moves the
// focus nor changes a check box by itself.
void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

// Types into a control as the user does: with the focus on it.
void Type(HWND dialog, int id, const char* text) {
  // The focus goes first, so the control left behind gets its focus-lost notification before the
  // new text arrives.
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
  // These flags decide which boxes the dialog must show as checked, and V, Q and TOS are also what
  // a new or repaired list changes; other tests switch on what they need in addition.
  m.UseV = m.UseQ = m.UseTOS = 1;
  m.UseM = m.UseS = m.UseProductNumber = m.UseExponent = m.UsePhi = 0;
}

// The row's module parameters that the dialog shows, and n.
std::string ModuleText(const CRada& row) {
  // One text for the whole parameter set, so a single comparison finds any field that changed. Six
  // significant digits are enough for values such as 0.1234 and 112.5.
  const structModul& m = row.Modul;
  char text[400];
  snprintf(text, sizeof text, "c%d dL%d %d-%d %d-%d +%d/%d %g %g %g %g %s %s n%g %g use%d%d%d%d%d%d%d%d", m.SectionWidth,
           m.LengthStep, m.SectionsMin, m.SectionsMax, m.LengthMin, m.LengthMax, m.LengthAddition,
           m.UseLengthAddition, m.Vmod, m.Mmod, m.Qmod, m.Smod, m.TOSTemplate, m.ProductNumberTemplate, row.n, m.PhiN,
           m.UseV, m.UseM, m.UseQ, m.UseS, m.UseTOS, m.UseProductNumber, m.UseExponent, m.UsePhi);
  return text;
}

class ModuleDialog : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetUpWindows(); }
  void SetUp() override {
    // The help topic and the settings are shared by the whole process, so what an earlier test
    // left there is cleared.
    edittest::HelpTopic().clear();
    Nastaveni().Napoveda = "";
  }
  // Number and ID are the same here, and the row pointer is set because the module's rules read
  // the row.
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
  // FillModule sets the parameters of both kinds in each row, so an empty text here means that the
  // dialog hides the value: the sectional row holds a step of 100 but shows none.
  for (const Case& k : {Case{true, "článek", "60", "", "4", "", ""}, Case{false, "1m délky", "", "100", "", "400", "20"}}) {
    SCOPED_TRACE(k.sectional);
    CRada row;
    FillModule(row, k.sectional);
    CDlg_Modul dialog(&row, nullptr);
    RunModal<CDlg_Modul>(dialog, k.sectional ? "module_sectional" : "module_length", [&](CDlg_Modul& d) {
      HWND w = d.m_hWnd;
      // Gives the controls time to paint before the screenshot; the checks themselves do not need
      // it.
      testsupport::PumpFor(200);
      testsupport::SaveScreenshotAs(w, k.sectional ? "module_sectional.png" : "module_length.png");
      EXPECT_EQ("Parametry modulu pro automatické generování údajů těles", testsupport::GetText(w));
      EXPECT_EQ(k.module, GetItemText(w, 1004));
      EXPECT_EQ(k.c, GetItemText(w, 25502));
      EXPECT_EQ(k.dL, GetItemText(w, 25503));
      EXPECT_EQ(k.minSections, GetItemText(w, 1002));
      EXPECT_EQ(k.minLength, GetItemText(w, 1003));
      EXPECT_EQ(k.allowance, GetItemText(w, 28718));
      // Numbers in their formats, with the program's decimal comma, and with
      // every decimal a value holds beyond its format.
      EXPECT_EQ("1,25", GetItemText(w, 25504));
      EXPECT_EQ("3,5", GetItemText(w, 25505));
      EXPECT_EQ("112,5", GetItemText(w, 25506));
      EXPECT_EQ("0,1234", GetItemText(w, 25507));
      EXPECT_EQ("1,300", GetItemText(w, 25510));
      EXPECT_EQ("1,050", GetItemText(w, 25513));
      EXPECT_EQ("T##/22", GetItemText(w, 25508));
      EXPECT_EQ("P###", GetItemText(w, 25509));
      // The checked boxes are the three flags and the allowance switch that FillModule turns on,
      // and the others are what it turns off.
      const int checked[] = {25495, 25497, 25499, 28719};
      const int unchecked[] = {25496, 25498, 25500, 25501, 25514};
      for (int id : checked) EXPECT_TRUE(testsupport::IsChecked(::GetDlgItem(w, id))) << id;
      for (int id : unchecked) EXPECT_FALSE(testsupport::IsChecked(::GetDlgItem(w, id))) << id;
      // The same list is tested for both kinds, so each field is seen enabled for one and disabled
      // for the other.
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
    // 77 is not what the module would give: 500 mm less the allowance of 20 is 0.48 m, and 0.48 ×
    // 112.5 W makes 54. A recomputation would show.
    AddRadiator(row, 1, 0, 500)->QTn = 77;
    CDlg_Modul dialog(&row, nullptr);
    const INT_PTR result = RunModal<CDlg_Modul>(dialog, "module_ok", [&](CDlg_Modul& d) {
      Type(d.m_hWnd, 25506, "200,5");
      Type(d.m_hWnd, 25512, "900");
      Type(d.m_hWnd, 25508, "Nový ###");
      Type(d.m_hWnd, 25504, "");  // an emptied number is not set
      // The command alone leaves the box's state as it was, which is why the check is set by a
      // message of its own afterwards.
      Press(d.m_hWnd, 25496);     // M switched on
      ::SendDlgItemMessageA(d.m_hWnd, 25496, BM_SETCHECK, BST_CHECKED, 0);
      EXPECT_EQ(1, d.m_bZmena);
      Press(d.m_hWnd, ok ? 25476 : IDCANCEL);
    });
    EXPECT_EQ(ok ? IDOK : IDCANCEL, result);
    EXPECT_EQ(ok ? 200.5 : 112.5, row.Modul.Qmod);
    EXPECT_EQ(ok ? 900 : 600, row.Modul.LengthMax);
    EXPECT_STREQ(ok ? "Nový ###" : "T##/22", row.Modul.TOSTemplate);
    // An emptied field stores the not-set value rather than 0; after Storno the old 1.25 must
    // still be there.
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
  // Read from the dialog object after its window has gone; the change mark outlives the modal
  // loop.
  EXPECT_EQ(0, dialog.m_bZmena);
  EXPECT_EQ(60, row.Modul.SectionWidth);
  EXPECT_EQ(1.05, row.Modul.PhiN);
  // Fields shown shorter than their values keep the values when untouched.
  EXPECT_EQ(1.25, row.Modul.Vmod);
  EXPECT_EQ(0.1234, row.Modul.Smod);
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
  // The typed maximum of 8 with the minimum of 4 gives five radiators, and the old one of 10
  // sections is gone. The last has 8 × 60 = 480 mm and 8 × 1.25 = 10 as its volume, with its 8
  // sections written as 08 into the template.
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
  // One refusal per rule: a maximum equal to the minimum, a missing minimum, an emptied maximum
  // and a step of 0. The control is both where the value is typed and where the focus must return.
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
    // The pointer is kept to prove that the very same radiator survives, not an equal one made
    // anew.
    CTeleso* kept = AddRadiator(row, 1, 10, 600);
    CDlg_Modul dialog(&row, nullptr);
    testsupport::MessageBoxRecorder boxes;
    RunModal<CDlg_Modul>(dialog, "module_refused", [&](CDlg_Modul& d) {
      Type(d.m_hWnd, c.control, c.value);
      Type(d.m_hWnd, 25506, "1");  // focus elsewhere before pressing
      Press(d.m_hWnd, 1000);
      EXPECT_TRUE(d.ContinueModal()) << "the dialog stays open";
      // The last text was typed into another field, so the focus can be here only because the
      // refusal moved it.
      EXPECT_EQ(::GetDlgItem(d.m_hWnd, c.control), ::GetFocus());
    });
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(c.message, boxes.Boxes()[0].text);
    ASSERT_EQ(1, row.Radiators.Count);
    EXPECT_EQ(kept, row.Radiators.Array[0]);
    EXPECT_EQ(600, kept->LT);
    // Storno then keeps none of the parameters the refused list had taken.
    EXPECT_DOUBLE_EQ(112.5, row.Modul.Qmod);
    // A row filled in the same way serves as the expected state, which covers the whole parameter
    // set and not just the field the case typed.
    CRada fresh;
    FillModule(fresh, c.sectional);
    EXPECT_EQ(ModuleText(fresh), ModuleText(row));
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
  // The volume counts the full length of 1.22 m, unlike the output, which leaves the allowance
  // out.
  EXPECT_DOUBLE_EQ(1.25 * 1.22, b->V);
  // Templates use the full length too: 420 mm is 42 cm, which "P###" turns into P042.
  EXPECT_STREQ("P042", a->ProductNumber);
  EXPECT_STREQ("P122", b->ProductNumber);
  EXPECT_EQ(1, a->Number);  // numbers stay
}

TEST_F(ModuleDialog, HelpNeedsTheHelpFile) {
  CRada row;
  FillModule(row, true);
  // Without a path the dialog must answer with a box and open nothing; with one it must open the
  // page inside that file and show no box.
  for (const char* path : {"", "C:\\zkouska\\Rezududa.chm"}) {
    SCOPED_TRACE(path);
    Nastaveni().Napoveda = path;
    edittest::HelpTopic().clear();
    CDlg_Modul dialog(&row, nullptr);
    testsupport::MessageBoxRecorder boxes;
    RunModal<CDlg_Modul>(dialog, "module_help", [&](CDlg_Modul& d) {
      // Only the size is filled in and the rest is zero, so the page cannot depend on the control
      // the help was asked for.
      HELPINFO info = {sizeof info};
      ::SendMessageA(d.m_hWnd, WM_HELP, 0, (LPARAM)&info);
    });
    if (*path) {
      EXPECT_EQ("C:\\zkouska\\Rezududa.chm::/TelesaModul.html", edittest::HelpTopic());
      EXPECT_TRUE(boxes.Boxes().empty());
    } else {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ("Help soubor Rurozuvi.VER nebyl nalezen.", boxes.Boxes()[0].text);
    }
  }
}

// ---------------------------------------------------------------------------
// The radiators dialog

// A model with a sectional row of three radiators and a length row of two.
struct Catalogue {
  CModel model;
  CRada* sectional = new CRada;
  CRada* plain = new CRada;

  Catalogue() {
    KopirujText(model.Name, "Model T");
    model.Cooling = 1;
    KopirujText(sectional->Name, "Řada článková");
    sectional->Sectional = 1;
    KopirujText(plain->Name, "Řada desková");
    for (CRada* row : {sectional, plain}) {
      // Stores reach the model through this pointer: the tests expect its change mark and read its
      // cooling flag.
      row->Model = &model;
      model.Rows.Array.Add(row);
    }
    // Numbers and IDs run from 1 to 3, so an ID of 2 typed for the first radiator collides with
    // the second. Prices are 100, 200 and 300, each with an allowance of 5.
    for (int i = 1; i <= 3; i++) Add(sectional, i, 10 * i, 100.0 * i, 5.0);
    Add(plain, 1, 0, 0, 5.0);
    Add(plain, 2, 0, 250, 0);
  }
  CTeleso* Add(CRada* row, int number, int sections, double price, double allowance) {
    CTeleso* r = new CTeleso;
    r->Number = r->RadiatorID = number;
    r->Sections = sections;
    r->LT = 100 * number;
    r->QTn = 500 + number;
    // A volume of 2.5 that the grid has to show as 0.0025, its base unit being a thousand times
    // larger.
    r->V = 2.5;
    // Left not set, so the reading test has a surface whose cell must be empty.
    r->SL = NENASTAVENO;
    r->n = 1.3;
    r->Price = price;
    r->PriceAddition = allowance;
    r->CoefType = 3;
    r->QTnc = 120;
    r->nc = 1.1;
    KopirujText(r->ProductNumber, ("P" + std::to_string(number)).c_str());
    KopirujText(r->TOS, ("TOS " + std::to_string(number)).c_str());
    // Thirteen characters, longer than the nine that the grid's cell shows.
    KopirujText(r->Valve, "V1234567890AB");
    KopirujText(r->Currency, "Kč");
    r->Row = row;
    row->Radiators.Array.Add(r);
    return r;
  }
};

// One cell through the dialog's cell callback, as the grid asks for it.
struct Cell {
  bool empty = false;
  int whole = 0;
  double real = 0;
  std::string text;
};

// Asks as the grid does but without painting or editing, so a column is tested alone. The radiator
// travels as user data and need not belong to the row that the dialog shows.
Cell Read(CDlg_Telesa& dialog, CTeleso* radiator, int column) {
  structGridItemInfo info;
  char text[256] = "";
  info.request = GRDR_READ;
  info.column = dialog.Grid()->FindRegisteredColumn(column);
  info.userData = radiator;
  info.text = text;
  info.textSize = sizeof text;
  // Cleared first, so an empty cell is one that the callback marked.
  info.noValue = 0;
  dialog.GetItemInfo_Grid(info);
  Cell cell;
  cell.empty = info.noValue != 0;
  // Yes/no columns answer in a field of their own and the other whole numbers in intValue; the
  // column pointer is checked because an unregistered column may give null.
  cell.whole = info.column && info.column->type == GRDT_YESNO ? info.yesNo : info.intValue;
  cell.real = info.realValue;
  cell.text = text;
  return cell;
}

// Stores a cell: a text, a number or (empty) an emptied cell.
void Store(CDlg_Telesa& dialog, CTeleso* radiator, int column, const char* text, double value, bool empty = false) {
  structGridItemInfo info;
  char buffer[256];
  // The text is copied into a writable buffer of known size, since the request passes a plain
  // character pointer.
  snprintf(buffer, sizeof buffer, "%s", text ? text : "");
  info.request = GRDR_STORE;
  info.column = dialog.Grid()->FindRegisteredColumn(column);
  info.userData = radiator;
  info.text = buffer;
  info.textSize = sizeof buffer;
  // All three number fields get the same value, so the caller need not know which one the column's
  // type reads.
  info.intValue = (int)value;
  info.realValue = value;
  info.yesNo = (int)value;
  info.noValue = empty;
  dialog.GetItemInfo_Grid(info);
}

// Sends one grid notification through the dialog's own handler and returns its answer: a verdict
// for a validation, or not zero for a read-only cell.
int Notify(CDlg_Telesa& dialog, int code, CTeleso* radiator, int column, double value) {
  structGridNotify record = {};
  record.hdr.idFrom = CDlgUroven::IDC_GRID;
  record.hdr.code = (UINT)code;
  record.item.column = dialog.Grid()->FindRegisteredColumn(column);
  record.item.userData = radiator;
  record.item.intValue = (int)value;
  record.item.realValue = value;
  record.item.noValue = 0;
  return CDlgUroven::OnNotifyGrid(&record, &dialog);
}

// Global because the tracker is a plain function without a user pointer; it holds the entries of
// the last menu shown.
std::vector<std::string> g_MenuEntries;
// Stands in for the function that shows the menu, so no menu opens and waits for a choice.
void RecordMenu(HMENU menu, int, int, HWND) {
  // Separators have no text.
  g_MenuEntries.clear();
  for (const std::string& text : testsupport::MenuItems(menu, testsupport::kMenuText, ""))
    if (!text.empty()) g_MenuEntries.push_back(text);
}

class RadiatorsDialog : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetUpWindows(); }
  void SetUp() override {
    // The tracker is static and shared by all dialogs of the process, so the old one is remembered
    // here and put back in TearDown.
    previousTracker_ = CDlgUroven::s_pMenuTracker;
    CDlgUroven::s_pMenuTracker = &RecordMenu;
    g_pZdrojSoucinitelu = nullptr;
    Nastaveni().Napoveda = "";
  }
  void TearDown() override { CDlgUroven::s_pMenuTracker = previousTracker_; }
  // Runs the dialog for one row. A dialog that the body leaves open is closed with OK, so IDOK is
  // the usual result, and the change mark is copied before the dialog object goes.
  INT_PTR Run(CRada* row, int preselect, const std::function<void(CDlg_Telesa&)>& body) {
    CDlg_Telesa dialog(row, preselect, nullptr);
    dialog.m_PozadejPlneni = [this] { refills_++; };
    const INT_PTR result = RunModal<CDlg_Telesa>(dialog, "radiators", [&](CDlg_Telesa& d) {
      // A failure here leaves just this function; RunModal then cancels the dialog.
      ASSERT_NE(nullptr, d.Grid());
      body(d);
      if (d.ContinueModal()) Press(d.m_hWnd, CDlgUroven::IDC_OK);
    });
    changed_ = dialog.Zmeneno();
    return result;
  }

  Catalogue cat_;
  int refills_ = 0;
  // Neither 0 nor 1, so a test that looks at it before any Run cannot pass by accident.
  int changed_ = -1;
  CDlgUroven::MenuTracker previousTracker_ = nullptr;
};

TEST_F(RadiatorsDialog, ShowsTheRowsRadiatorsAndPreselects) {
  // 2 is both the number and the ID of the second radiator, which stands at index 1.
  Run(cat_.sectional, 2, [&](CDlg_Telesa& d) {
    testsupport::PumpFor(200);
    testsupport::SaveScreenshotAs(d.m_hWnd, "radiators.png");
    EXPECT_EQ("Tělesa", testsupport::GetText(d.m_hWnd));
    EXPECT_EQ("Řada článková", GetItemText(d.m_hWnd, 1065));
    EXPECT_EQ(3, d.Grid()->GetItemCount());
    EXPECT_EQ(cat_.sectional->Radiators.Array[1], d.AktualniTeleso());
    for (int id : {25489, 25490, 25491, 25476, 2}) EXPECT_NE(nullptr, ::GetDlgItem(d.m_hWnd, id)) << id;
    EXPECT_EQ("&Modul", GetItemText(d.m_hWnd, 25491));
  });
}

TEST_F(RadiatorsDialog, ReadsCellsByColumn) {
  // Cooling starts switched off, although Catalogue turns it on, so the two cooling columns must
  // read as empty first.
  cat_.model.Cooling = 0;
  Run(cat_.plain, -1, [&](CDlg_Telesa& d) {
    CTeleso* plain = cat_.plain->Radiators.Array[0];
    // A radiator of the other row in the same dialog: whether a section count is shown depends on
    // the radiator's own row.
    CTeleso* sectional = cat_.sectional->Radiators.Array[0];
    // One value is compared per case: the text if there is one, else the real number if it is not
    // 0, else the whole number. An empty cell is not compared further.
    struct Case { const char* name; CTeleso* r; int column; bool empty; int whole; double real; const char* text; };
    const Case cases[] = {
        {"ČT", plain, 0, false, 1, 0, ""},
        {"QTn", plain, 2, false, 501, 0, ""},
        {"PČ of a length row is empty", plain, 13, true, 0, 0, ""},
        {"PČ of a sectional row", sectional, 13, false, 10, 0, ""},
        {"V in the grid's base unit", plain, 3, false, 0, 0.0025, ""},
        {"a not-set surface is empty", plain, 4, true, 0, 0, ""},
        {"n", plain, 6, false, 0, 1.3, ""},
        {"the valve at most 9 characters", plain, 7, false, 0, 0, "V12345678"},
        {"TOS", plain, 9, false, 0, 0, "TOS 1"},
        {"kind of coefficient", plain, 18, false, 0, 0, "kv"},
        {"cooling output of a model without cooling", plain, 22, true, 0, 0, ""},
        {"cooling exponent of a model without cooling", plain, 23, true, 0, 0, ""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Cell cell = Read(d, c.r, c.column);
      EXPECT_EQ(c.empty, cell.empty);
      if (c.empty) continue;
      if (c.text[0])
        EXPECT_EQ(c.text, cell.text);
      else if (c.real != 0)
        EXPECT_DOUBLE_EQ(c.real, cell.real);
      else
        EXPECT_EQ(c.whole, cell.whole);
    }
    // Switched while the dialog is open, so the cells must ask the model at each reading.
    cat_.model.Cooling = 1;
    EXPECT_EQ(120, Read(d, plain, 22).whole);
    EXPECT_DOUBLE_EQ(1.1, Read(d, plain, 23).real);
    plain->CoefType = 7;  // outside the table: an empty cell
    EXPECT_TRUE(Read(d, plain, 18).empty);
  });
}

TEST_F(RadiatorsDialog, StoresCellsIntoTheRadiatorAndMarksIt) {
  const double X = NENASTAVENO;
  struct Case {
    const char* name;
    bool sectional;
    int column;
    const char* text;
    double value;
    bool empty;
    std::function<bool(const CTeleso&)> check;
  };
  // Emptied cells have three outcomes: not set for the volume and the exponent, 0 for the length,
  // the allowance and the cooling output, and a default for the ID and the cooling exponent. Kinds
  // are matched by case, so "Ps" gives index 4 while "ps" leaves 3.
  const Case cases[] = {
      {"a cleared IDT takes the radiator number", false, 20, "", 0, true, [](const CTeleso& r) { return r.RadiatorID == r.Number; }},
      {"IDT", false, 20, "", 77, false, [](const CTeleso& r) { return r.RadiatorID == 77; }},
      {"a cleared LT stores 0", false, 1, "", 0, true, [](const CTeleso& r) { return r.LT == 0; }},
      {"V comes back in cubic decimetres", false, 3, "", 0.004, false, [](const CTeleso& r) { return fabs(r.V - 4.0) < 1e-9; }},
      {"a cleared V is not set", false, 3, "", 0, true, [X](const CTeleso& r) { return r.V == X; }},
      {"a cleared n is not set", false, 6, "", 0, true, [X](const CTeleso& r) { return r.n == X; }},
      {"a cleared allowance stores 0", false, 21, "", 0, true, [](const CTeleso& r) { return r.PriceAddition == 0; }},
      {"a cleared cooling exponent stores 1", false, 23, "", 0, true, [](const CTeleso& r) { return r.nc == 1.0; }},
      {"a cleared cooling output stores 0", false, 22, "", 0, true, [](const CTeleso& r) { return r.QTnc == 0; }},
      {"PČ of a length row stores nothing", false, 13, "", 9, false, [](const CTeleso& r) { return r.Sections == 0; }},
      {"PČ of a sectional row", true, 13, "", 9, false, [](const CTeleso& r) { return r.Sections == 9; }},
      {"the valve bounded to 15", false, 7, "0123456789ABCDEFGH", 0, false,
       [](const CTeleso& r) { return std::string(r.Valve) == "0123456789ABCDE"; }},
      {"the currency bounded to 4", false, 11, "Euros", 0, false, [](const CTeleso& r) { return std::string(r.Currency) == "Euro"; }},
      {"a kind text gives its index", false, 18, "Ps", 0, false, [](const CTeleso& r) { return r.CoefType == 4; }},
      {"an unknown kind leaves the index", false, 18, "ps", 0, false, [](const CTeleso& r) { return r.CoefType == 3; }},
      {"not in stock", false, 15, "", 1, false, [](const CTeleso& r) { return r.NSP == 1; }},
      {"the date is not editable", false, 10, "1.1.2000", 0, false, [](const CTeleso& r) { return std::string(r.Date) != "1.1.2000"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new catalogue per case, so that marks and dates from an earlier store cannot satisfy the
    // checks.
    Catalogue cat;
    CRada* row = c.sectional ? cat.sectional : cat.plain;
    CTeleso* r = row->Radiators.Array[0];
    Run(row, -1, [&](CDlg_Telesa& d) { Store(d, r, c.column, c.text, c.value, c.empty); });
    EXPECT_TRUE(c.check(*r));
    // The marks are expected in each case, even where the value itself is left alone, as for an
    // unknown kind or the sections of a length row.
    EXPECT_EQ(1, changed_);
    EXPECT_EQ(CTeleso::FLAG_CHANGED | CTeleso::FLAG_HIGHLIGHTED, r->Flags & 3);
    EXPECT_TRUE(row->Changed);
    EXPECT_TRUE(cat.model.Changed);
    // The store puts a date of its own into the radiator, which is also why the typed date must
    // not be found there.
    EXPECT_NE("", std::string(r->Date));
  }
}

TEST_F(RadiatorsDialog, RefusesADuplicateID) {
  struct Case { double value; bool refused; };
  const Case cases[] = {{2, true}, {1, false} /* its own number */, {9, false}};
  Run(cat_.sectional, -1, [&](CDlg_Telesa& d) {
    CTeleso* first = cat_.sectional->Radiators.Array[0];
    for (const Case& c : cases) {
      SCOPED_TRACE(c.value);
      // A new recorder per case, so the number of boxes counts from 0.
      testsupport::MessageBoxRecorder boxes;
      EXPECT_EQ(c.refused ? GRDV_REJECT : GRDV_ACCEPT, Notify(d, GRDN_VALIDATE, first, 20, c.value));
      ASSERT_EQ(c.refused ? 1u : 0u, boxes.Boxes().size());
      if (c.refused) EXPECT_EQ("ID tělesa je již použité, zadejte jiné.", boxes.Boxes()[0].text);
    }
  });
}

// Every number column has its range: its bounds pass, a step beyond either
// is refused with the box that names the range (before, a price of 1e40 Kč
// was taken; the transfer import refuses negative outputs, lengths, volumes,
// masses and prices, and takes a negative price addition or cooling output).
TEST_F(RadiatorsDialog, EachNumberColumnRefusesWhatIsBeyondItsRange) {
  struct Case { int column; double low, high, step; const char* message; };
  // The volume's bound is 1 in the grid's base unit, while the box names 1 000 in the unit the
  // user types.
  const Case cases[] = {
      {0, 0, 99999, 1, "Hodnota ČT musí být v rozsahu 0 až 99 999."},
      {20, 0, 65535, 1, "Hodnota IDT musí být v rozsahu 0 až 65 535."},
      {1, 0, 10000, 1, "Hodnota LT musí být v rozsahu 0 až 10 000 mm."},
      {2, 0, 1000000, 1, "Hodnota QTn musí být v rozsahu 0 až 1 000 000 W."},
      {3, 0, 1, 0.001, "Hodnota V musí být v rozsahu 0 až 1 000."},
      {4, 0, 100, 0.01, "Hodnota SL musí být v rozsahu 0 až 100."},
      {5, 0, 10000, 0.5, "Hodnota M musí být v rozsahu 0 až 10 000 kg."},
      {6, 0.9, 1.9, 0.01, "Hodnota n musí být v rozsahu 0,9 až 1,9."},
      {12, 0, 1e9, 1, "Cena musí být v rozsahu 0 až 1 000 000 000."},
      {13, 0, 1000, 1, "Počet článků musí být v rozsahu 0 až 1 000."},
      {14, 0.01, 10, 0.001, "Opravný součinitel musí být v rozsahu 0,01 až 10."},
      {17, 0, 12, 1, "Kód hmotnostního průtoku musí být v rozsahu 0 až 12."},
      {19, 0, 1e6, 1, "Součinitel tlakové ztráty musí být v rozsahu 0 až 1 000 000."},
      {21, -1e9, 1e9, 1, "Přídavek ceny musí být v rozsahu -1 000 000 000 až 1 000 000 000."},
      {22, -1e6, 1e6, 1, "Hodnota QTnc musí být v rozsahu -1 000 000 až 1 000 000 W."},
      {23, 0.5, 2.5, 0.01, "Hodnota nc musí být v rozsahu 0,5 až 2,5."},
  };
  // Cooling is on because the table includes the two cooling columns.
  cat_.model.Cooling = 1;
  Run(cat_.sectional, -1, [&](CDlg_Telesa& d) {
    CTeleso* first = cat_.sectional->Radiators.Array[0];
    for (const Case& c : cases)
      for (double value : {c.low - c.step, c.low, c.high, c.high + c.step}) {
        SCOPED_TRACE(testing::Message() << c.column << " " << value);
        const bool refused = value < c.low || value > c.high;
        testsupport::MessageBoxRecorder boxes;
        EXPECT_EQ(refused ? GRDV_REJECT : GRDV_ACCEPT, Notify(d, GRDN_VALIDATE, first, c.column, value));
        ASSERT_EQ(refused ? 1u : 0u, boxes.Boxes().size());
        if (!refused) continue;
        EXPECT_EQ(c.message, boxes.Boxes()[0].text);
        EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
      }
  });
}

// A number too large to read (40 digits of a whole number, 400 of a real),
// a price of 1e40 Kč or a number too near to zero (0,000...1) is refused
// with the box of its column's range, whether Tab or Enter leaves the cell:
// the cell stays open with what was typed and the radiator keeps its value.
// A store that comes without the grid's check refuses it too.
TEST_F(RadiatorsDialog, ANumberTooLargeToReadIsRefusedAndChangesNothing) {
  const char* const kLength = "Hodnota LT musí být v rozsahu 0 až 10 000 mm.";
  const char* const kVolume = "Hodnota V musí být v rozsahu 0 až 1 000.";
  const char* const kPrice = "Cena musí být v rozsahu 0 až 1 000 000 000.";
  struct Case { int column; std::string typed; const char* message; };
  // Forty nines fit no integer type, and 400 digits pass the largest double of about 1.8e308. As a
  // price, forty nines are still a readable number but far beyond the range. The last value,
  // 1e-321, lies below the smallest normal double.
  const Case cases[] = {{1, std::string(40, '9'), kLength},
                        {3, std::string(400, '9'), kVolume},
                        {12, "1" + std::string(400, '0'), kPrice},
                        {12, std::string(40, '9'), kPrice},
                        {3, "0," + std::string(320, '0') + "1", kVolume}};
  Run(cat_.sectional, -1, [&](CDlg_Telesa& d) {
    CGrid& grid = *d.Grid();
    CTeleso* first = static_cast<CTeleso*>(grid.m_Items[0].userData);
    const int lt = first->LT;
    const double volume = first->V, price = first->Price;
    // The dialog comes to the front and the grid gets the focus below, so that the typed text and
    // the keys reach the grid.
    SetForegroundWindow(d.m_hWnd);
    for (const Case& c : cases)
      for (UINT key : {(UINT)VK_TAB, (UINT)VK_RETURN}) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << (key == VK_TAB ? ", Tab" : ", Enter"));
        ASSERT_TRUE(grid.SetEditField(0, c.column, TRUE));
        grid.SetFocus();
        testsupport::TypeText(grid.m_hWnd, c.typed.c_str());
        // Starts after the typing, so it counts just the box that leaving the cell brings up.
        testsupport::MessageBoxRecorder boxes;
        testsupport::PressKey(key);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(c.message, boxes.Boxes()[0].text);
        EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
        EXPECT_TRUE(grid.m_bEditing) << "the cell stays open";
        EXPECT_EQ(c.typed, std::string(grid.m_szEdit));
        EXPECT_TRUE(d.ContinueModal());
        EXPECT_EQ(lt, first->LT);
        EXPECT_EQ(volume, first->V);
        EXPECT_EQ(price, first->Price);
        // Closes the cell that the refusal left open, so the next key and column start from a
        // fresh edit.
        grid.CancelEdit();
      }
    structGridNotify record = {};
    record.hdr.idFrom = CDlgUroven::IDC_GRID;
    record.hdr.code = (UINT)GRDN_GETITEMINFO;
    record.item.request = GRDR_STORE;
    record.item.column = grid.FindRegisteredColumn(1);
    record.item.userData = first;
    // Both marks are set at once. An empty length alone would store 0, so the value that is too
    // large must win and leave the length as it was.
    record.item.noValue = record.item.tooLarge = 1;
    testsupport::MessageBoxRecorder boxes;
    CDlgUroven::OnNotifyGrid(&record, &d);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(kLength, boxes.Boxes()[0].text);
    EXPECT_EQ(lt, first->LT);
    EXPECT_EQ(0, d.Zmeneno());
    EXPECT_EQ(0, first->Flags & CTeleso::FLAG_CHANGED);
  });
  EXPECT_EQ(0, changed_);
}

TEST_F(RadiatorsDialog, CoolingCellsAreEditableOnlyForACoolingModel) {
  Run(cat_.plain, -1, [&](CDlg_Telesa& d) {
    CTeleso* r = cat_.plain->Radiators.Array[0];
    for (int cooling : {0, 1}) {
      // The model is changed under the open dialog, so the answer must be worked out at each
      // question.
      cat_.model.Cooling = cooling;
      EXPECT_EQ(!cooling, Notify(d, GRDN_QUERYREADONLY, r, 22, 0) != 0);
      EXPECT_EQ(!cooling, Notify(d, GRDN_QUERYREADONLY, r, 23, 0) != 0);
      // The output column is the counterexample: it stays editable whichever way the model is set.
      EXPECT_EQ(0, Notify(d, GRDN_QUERYREADONLY, r, 2, 0));
    }
  });
}

TEST_F(RadiatorsDialog, ContextMenuAddsTheRowOperations) {
  for (int maker : {0, 1}) {
    SCOPED_TRACE(maker);
    structEdice edition = {};
    edition.Druh = maker ? EDICE_VLASTNI : 7;
    // Points at a local of this pass, so it must be reset before the pass ends.
    Stav().Edice = &edition;
    Run(cat_.plain, -1, [&](CDlg_Telesa& d) {
      ::SendMessageA(d.m_hWnd, WM_CONTEXTMENU, 0, 0);
      Notify(d, GRDN_CONTEXTMENU, nullptr, 0, 0);
    });
    Stav().Edice = nullptr;
    ASSERT_GE(g_MenuEntries.size(), 3u);
    const size_t n = g_MenuEntries.size();
    // The row's own entries close the menu, so they are found by counting from the end: three of
    // them, or four with the export. What the grid puts before them may vary.
    const size_t base = n - (maker ? 4 : 3);
    EXPECT_EQ("ČV do TOS", g_MenuEntries[base]);
    EXPECT_EQ("TOS do ČV", g_MenuEntries[base + 1]);
    EXPECT_EQ("Přičti přídavek", g_MenuEntries[base + 2]);
    if (maker) {
      EXPECT_EQ("Export součinitele tlakové ztráty", g_MenuEntries[base + 3]);
    }
  }
  // A row without radiators gets the disabled grid menu alone.
  CRada empty;
  empty.Model = &cat_.model;
  // The entries of the loop above contain TOS, so this passes only when the empty row really shows
  // a menu of its own.
  Run(&empty, -1, [&](CDlg_Telesa& d) { Notify(d, GRDN_CONTEXTMENU, nullptr, 0, 0); });
  for (const std::string& entry : g_MenuEntries) EXPECT_EQ(std::string::npos, entry.find("TOS")) << entry;
}

TEST_F(RadiatorsDialog, AddsTheAllowanceToThePrice) {
  // Prices 100, 0 (not set) and 0 with allowances 5, 5 and 0.
  cat_.plain->Radiators.Array[1]->PriceAddition = 0;
  cat_.plain->Radiators.Array[1]->Price = 0;
  // A price that is not set counts as 0 in the sum, so the second radiator ends at 0 + 5 = 5.
  cat_.sectional->Radiators.Array[1]->Price = NENASTAVENO;
  // No comes first because it must change nothing; Yes then starts from the same prices.
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    testsupport::MessageBoxRecorder boxes;
    boxes.Answer(answer);
    Run(cat_.sectional, -1, [&](CDlg_Telesa& d) { d.Prikaz(CDlg_Telesa::CMD_PRIDAVEK); });
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Opravdu chcete příčíst obsah sloupce Přídavek ceny k Ceně výrobku?", boxes.Boxes()[0].text);
    auto r = [&](int i) { return cat_.sectional->Radiators.Array[i]; };
    if (answer == IDNO) {
      EXPECT_EQ(100, r(0)->Price);
      EXPECT_EQ(5, r(0)->PriceAddition);
      continue;
    }
    EXPECT_EQ(105, r(0)->Price);
    EXPECT_EQ(5, r(1)->Price);
    EXPECT_EQ(305, r(2)->Price);
    // The allowances are cleared once they are in the price, so a second run would add nothing.
    for (int i = 0; i < 3; i++) EXPECT_EQ(0, r(i)->PriceAddition);
    EXPECT_EQ(1, changed_);
  }
  CTeleso* zero = cat_.plain->Radiators.Array[1];
  // Cleared so that a mark found afterwards can come only from the command; an allowance of 0 must
  // leave none.
  zero->Flags = 0;
  testsupport::MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  Run(cat_.plain, -1, [&](CDlg_Telesa& d) { d.Prikaz(CDlg_Telesa::CMD_PRIDAVEK); });
  EXPECT_EQ(0, zero->Price);
  EXPECT_EQ(0, zero->PriceAddition);
  EXPECT_EQ(0, zero->Flags & CTeleso::FLAG_CHANGED);
}

TEST_F(RadiatorsDialog, CopiesProductNumbersAndTOSBothWays) {
  CTeleso* same = cat_.plain->Radiators.Array[1];
  KopirujText(same->TOS, same->ProductNumber);
  // TOS already equals the product number here and the mark is cleared, so the copy must recognise
  // that there is nothing to do.
  same->Flags = 0;
  CTeleso* other = cat_.plain->Radiators.Array[0];
  testsupport::MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  Run(cat_.plain, -1, [&](CDlg_Telesa& d) { d.Prikaz(CDlg_Telesa::CMD_CV_DO_TOS); });
  EXPECT_EQ("Opravdu chcete vložit obsah sloupce Číslo výrobku do sloupce TOS?", boxes.Boxes().at(0).text);
  EXPECT_STREQ("P1", other->TOS);
  EXPECT_EQ(CTeleso::FLAG_CHANGED, other->Flags & CTeleso::FLAG_CHANGED);
  EXPECT_EQ(0, same->Flags & CTeleso::FLAG_CHANGED);  // nothing to copy, no mark
  // Thirty characters, to show that the copy back carries a long text whole.
  KopirujText(other->TOS, "123456789012345678901234567890");
  boxes.Answer(IDYES);
  Run(cat_.plain, -1, [&](CDlg_Telesa& d) { d.Prikaz(CDlg_Telesa::CMD_TOS_DO_CV); });
  EXPECT_EQ("Opravdu chcete vložit obsah sloupce TOS do sloupce Číslo výrobku?", boxes.Boxes().at(1).text);
  EXPECT_STREQ("123456789012345678901234567890", other->ProductNumber);
  // The export remembers the row without asking.
  Run(cat_.plain, -1, [&](CDlg_Telesa& d) { d.Prikaz(CDlg_Telesa::CMD_EXPORT_SOUCINITELE); });
  EXPECT_EQ(cat_.plain, g_pZdrojSoucinitelu);
  // Still the two boxes of the copies, so the export asked nothing.
  EXPECT_EQ(2u, boxes.Boxes().size());
}

// Finds the visible module dialog of this thread.
HWND ModuleWindow() {
  // Found by its caption, since the dialog object is created inside the radiators dialog and the
  // test has no pointer to it.
  return testsupport::FindWindowOfThread(
      [](HWND w) { return testsupport::GetText(w) == "Parametry modulu pro automatické generování údajů těles"; });
}

TEST_F(RadiatorsDialog, ModuleRefillsTheGridAndAsksTheEditorToRefill) {
  structModul& m = cat_.sectional->Modul;
  m.SectionWidth = 50, m.SectionsMin = 2, m.SectionsMax = 6;
  // Cancelling comes first, while the row still has its three radiators; generating 2 to 6
  // sections then replaces them with five.
  for (bool generate : {false, true}) {
    SCOPED_TRACE(generate);
    refills_ = 0;
    int lines = 0;
    const INT_PTR result = Run(cat_.sectional, -1, [&](CDlg_Telesa& d) {
      // Posted before the button is pressed, because that press returns only after the module
      // dialog has closed. The task runs inside the inner modal loop.
      testsupport::PostTask([&] {
        testsupport::PumpUntil([] { return ModuleWindow() != nullptr; }, 20000);
        HWND module = ModuleWindow();
        ASSERT_NE(nullptr, module);
        Press(module, generate ? 1000 : IDCANCEL);
      });
      Press(d.m_hWnd, CDlg_Telesa::IDC_MODUL);
      // Counted right after the module dialog has closed, so the refill must be complete by then.
      lines = d.Grid()->GetItemCount();
      Press(d.m_hWnd, 25476);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(generate ? 5 : 3, lines);
    EXPECT_EQ(generate ? 5 : 3, cat_.sectional->Radiators.Count);
    EXPECT_EQ(generate ? 1 : 0, refills_);
    EXPECT_EQ(generate ? 1 : 0, changed_);
  }
}

TEST_F(RadiatorsDialog, StornoAfterChangesAsksWhetherToKeepThem) {
  struct Case { int answer; INT_PTR result; int changed; bool open; };
  // No closes with Cancel and reports no change, and Yes closes with OK. Cancel keeps the dialog
  // open, and the result is then IDOK only because Run presses OK after the body.
  for (const Case& c : {Case{IDNO, IDCANCEL, 0, false}, Case{IDYES, IDOK, 1, false}, Case{IDCANCEL, IDOK, 1, true}}) {
    SCOPED_TRACE(c.answer);
    testsupport::MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    bool open = false;
    const INT_PTR result = Run(cat_.plain, -1, [&](CDlg_Telesa& d) {
      Store(d, cat_.plain->Radiators.Array[0], 2, "", 600);
      Press(d.m_hWnd, IDCANCEL);
      // Read before the body returns, since Run closes a dialog that is still open.
      open = d.ContinueModal();
    });
    EXPECT_EQ(c.open, open);
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.changed, changed_);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Přejete si změny provedené v katalogu uložit?", boxes.Boxes()[0].text);
    // Yes keeps the edit; No gives the radiator its value back.
    EXPECT_EQ(c.answer == IDNO ? 501 : 600, cat_.plain->Radiators.Array[0]->QTn);
  }
}

// The row's radiators, every value the dialog can change with the marks.
std::string Radiators(const CRada& row) {
  std::string text;
  for (int i = 0; i < row.Radiators.Count; i++) {
    const CTeleso& r = *row.Radiators.Array[i];
    char line[300];
    // Flags and date are part of the line, so a comparison also finds a mark or a date that was
    // not put back.
    snprintf(line, sizeof line, "%d/%d %s|%s|%s LT%d Q%d PC%d %g+%g n%g f%d; ", r.Number, r.RadiatorID,
             r.ProductNumber, r.TOS, r.Date, r.LT, r.QTn, r.Sections, r.Price, r.PriceAddition, r.n, r.Flags);
    text += line;
  }
  return text;
}

// "Ne" after the module made a new radiator list and a price was typed
// gives the row back its radiators as the dialog found them (made anew, so
// the editor's grid lets go of the replaced ones first), its module
// parameters and marks with them; "Ano" keeps the new list.
TEST_F(RadiatorsDialog, NoGivesBackTheRadiatorsTheModuleReplaced) {
  structModul& m = cat_.sectional->Modul;
  m.SectionWidth = 50, m.SectionsMin = 2, m.SectionsMax = 6;
  // Taken before the dialog opens and compared as text, because the radiators given back are new
  // objects with other addresses.
  const std::string before = Radiators(*cat_.sectional);
  // No runs first: it must restore the row completely, or the second pass would start from other
  // data.
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDNO ? "Ne" : "Ano");
    testsupport::MessageBoxRecorder boxes;
    boxes.Answer(answer);
    // Collects each call that tells the editor to let go of the radiators, with its argument, so
    // the number of calls can be checked too.
    std::vector<bool> released;
    // Built here rather than through Run, because the release callback has to be set before the
    // dialog opens.
    CDlg_Telesa dialog(cat_.sectional, -1, nullptr);
    dialog.m_Sousede.Uvolni = [&](bool replaced) { released.push_back(replaced); };
    const INT_PTR result = RunModal<CDlg_Telesa>(dialog, "radiators_declined", [&](CDlg_Telesa& d) {
      testsupport::PostTask([&] {
        testsupport::PumpUntil([] { return ModuleWindow() != nullptr; }, 20000);
        HWND module = ModuleWindow();
        ASSERT_NE(nullptr, module);
        // 2 to 4 sections make three radiators, as many as before. The count alone cannot tell the
        // two lists apart, so the text has to.
        Type(module, 25511, "4");
        Press(module, 1000);
      });
      Press(d.m_hWnd, CDlg_Telesa::IDC_MODUL);
      ASSERT_EQ(3, cat_.sectional->Radiators.Count);
      Store(d, cat_.sectional->Radiators.Array[0], 12, "", 1);
      Press(d.m_hWnd, IDCANCEL);
    });
    ASSERT_EQ(1u, boxes.Boxes().size());
    if (answer == IDYES) {
      EXPECT_EQ(IDOK, result);
      EXPECT_TRUE(released.empty());
      EXPECT_EQ(3, cat_.sectional->Radiators.Count);
      EXPECT_EQ(4, m.SectionsMax);
      continue;
    }
    EXPECT_EQ(IDCANCEL, result);
    // Exactly one call, and with true, since the list was replaced and not merely edited.
    EXPECT_EQ(std::vector<bool>{true}, released);
    EXPECT_EQ(before, Radiators(*cat_.sectional));
    EXPECT_EQ(6, m.SectionsMax);
    // The radiators made anew must point to this row, which the text comparison does not show.
    for (int i = 0; i < cat_.sectional->Radiators.Count; i++)
      EXPECT_EQ(cat_.sectional, cat_.sectional->Radiators.Array[i]->Row) << i;
  }
}

TEST_F(RadiatorsDialog, PreviousAndNextStepThroughTheEditorsRows) {
  // A rows dialog's grid stands in for the editor's row grid.
  CDlg_Rady rows(&cat_.model, -1, nullptr);
  // Created without a modal loop, so its grid exists while the radiators dialog runs modally.
  ASSERT_TRUE(rows.Create(CDlg_Rady::IDD, nullptr));
  ASSERT_EQ(2, rows.Grid()->GetItemCount());
  int saves = 0;
  CDlg_Telesa dialog(cat_.sectional, -1, nullptr);
  // The two step buttons follow the lines of this grid, here the two rows of the model.
  dialog.m_Sousede.Mrizka = rows.Grid();
  dialog.m_Sousede.Uloz = [&] { saves++; };
  RunModal<CDlg_Telesa>(dialog, "radiators_step", [&](CDlg_Telesa& d) {
    Press(d.m_hWnd, CDlg_Telesa::IDC_PREDCHOZI);  // the first row has none before it
    EXPECT_EQ(cat_.sectional, d.Rada());
    Press(d.m_hWnd, CDlg_Telesa::IDC_DALSI);
    EXPECT_EQ(cat_.plain, d.Rada());
    EXPECT_EQ(2, d.Grid()->GetItemCount());
    EXPECT_EQ("Řada desková", GetItemText(d.m_hWnd, CDlg_Telesa::IDC_RADA));
    EXPECT_EQ(0, saves);
    // A changed current radiator is saved before the step.
    Store(d, d.AktualniTeleso(), 2, "", 999);
    Press(d.m_hWnd, CDlg_Telesa::IDC_PREDCHOZI);
    EXPECT_EQ(cat_.sectional, d.Rada());
    EXPECT_EQ(1, saves);
    EXPECT_EQ(3, d.Grid()->GetItemCount());
    // The change mark belongs to the dialog's whole run and outlasts the step to another row.
    EXPECT_EQ(1, d.Zmeneno());
    // Closed with OK here, because RunModal would otherwise send Cancel and bring up the question
    // about the changes.
    Press(d.m_hWnd, CDlg_Telesa::IDC_OK);
  });
  // Comes after the radiators dialog has closed, since that dialog holds a pointer to this
  // window's grid.
  rows.DestroyWindow();
}

}  // namespace
