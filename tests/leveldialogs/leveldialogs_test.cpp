// The catalogue editor's models and rows dialogs on a fixture catalogue with
// real windows: the grid shows the brand's models or the model's rows, a
// stored cell changes the object in place and marks it, the columns' rules,
// the drop-down lists with the Enter flag, F8, stepping between models, and
// OK / Storno with the save question.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DlgModely.h"
#include "DlgRady.h"
#include "Knihovna.h"
#include "Model.h"
#include "Nenastaveno.h"
#include "Rada.h"
#include "editorfiles_helpers.h"
#include "editorhost.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace tobrask;

namespace {

// The message boxes shown, answered by script.
std::vector<std::string> g_Boxes;
std::vector<int> g_Answers;
int AnswerBox(HWND, const char* text, const char* caption, UINT) {
  g_Boxes.push_back(std::string(caption ? caption : "") + ": " + text);
  if (g_Answers.empty()) return IDOK;
  const int answer = g_Answers.front();
  g_Answers.erase(g_Answers.begin());
  return answer;
}

// The menus the dialogs track, as "id=text (grey)".
std::vector<std::string> g_Menu;
void RecordMenu(HMENU menu, int, int, HWND) { g_Menu = testsupport::MenuItems(menu); }

// One cell as the dialog reads it: "" for an empty cell.
std::string Cell(CDlgUroven& dialog, CGrid& grid, int row, int column) {
  structGridItemInfo info;
  char text[256] = "";
  info.request = GRDR_READ;
  info.column = grid.FindRegisteredColumn(column);
  info.text = text;
  info.textSize = sizeof text;
  info.noValue = 0;
  if (!info.column || !grid.GetItemData(row, &info.userData)) return "?";
  structGridNotify record = {};
  record.hdr.idFrom = CDlgUroven::IDC_GRID;
  record.hdr.code = (UINT)GRDN_GETITEMINFO;
  record.item = info;
  CDlgUroven::OnNotifyGrid(&record, &dialog);
  info = record.item;
  if (info.noValue) return "";
  switch (info.column->type) {
    case GRDT_INT: return std::to_string(info.intValue);
    case GRDT_YESNO: return info.yesNo ? "Ano" : "Ne";
    case GRDT_REAL: {
      char number[64];
      snprintf(number, sizeof number, "%g", info.realValue);
      return number;
    }
  }
  return text;
}

// Opens the cell for editing on the first sheet that shows the column; a
// column of no default sheet is added to the first, as the user would.
bool Edit(CGrid& grid, int row, int column) {
  if (grid.m_bEditing) grid.CloseEdit();
  int view = 0;
  while (view < grid.m_Views.Count && grid.m_Views[view]->FindColumn(column) < 0) view++;
  if (view == grid.m_Views.Count) {
    view = 0;
    if (!grid.AddViewColumn(0, column, 8)) return false;
  }
  grid.SetActiveView(view);
  return grid.SetEditField(row, column, TRUE) && grid.m_bEditing;
}

// Stores a text the way the grid hands it over, without the edit field's
// length limit.
void StoreText(CDlgUroven& dialog, CGrid& grid, int row, int column, const char* text) {
  char buffer[GRID_TEXT_SIZE];
  strcpy(buffer, text);
  structGridNotify record = {};
  record.hdr.idFrom = CDlgUroven::IDC_GRID;
  record.hdr.code = (UINT)GRDN_GETITEMINFO;
  record.item.request = GRDR_STORE;
  record.item.column = grid.FindRegisteredColumn(column);
  record.item.text = buffer;
  record.item.textSize = sizeof buffer;
  record.item.noValue = 0;
  grid.GetItemData(row, &record.item.userData);
  CDlgUroven::OnNotifyGrid(&record, &dialog);
}

// The dialog ends its modal loop (its window goes when DoModal returns).
bool Ending(CDialog& dialog) { return !dialog.ContinueModal(); }

// Types text into the cell and leaves it as Enter would: false when the
// cell cannot be edited or the dialog refused the value.
bool Store(CGrid& grid, int row, int column, const char* text) {
  if (!Edit(grid, row, column) || grid.m_bEditReadOnly) return false;
  strcpy(grid.m_szEdit, text);
  grid.m_bEditModified = 1;
  if (!grid.ValidateEdit(FALSE)) return false;
  grid.CloseEdit();
  return true;
}

class LevelDialogs : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    CGrid::RegisterClass(AfxGetInstanceHandle());
    CGrid::RegisterPhysicalUnits();
  }
  void SetUp() override {
    ASSERT_TRUE(edittest::ReadFixture("xls_source.P80", brand_));
    ASSERT_EQ(3, brand_.Models.Count);
    previousBox_ = SetMessageBoxHook(&AnswerBox);
    previousMenu_ = CDlgUroven::s_pMenuTracker;
    CDlgUroven::s_pMenuTracker = &RecordMenu;
    g_Boxes.clear();
    g_Answers.clear();
    Stav().Edice = &edition_;
    Nastaveni().Napoveda = "C:\\zkouska\\Rezududa.chm";
  }
  void TearDown() override {
    SetMessageBoxHook(previousBox_);
    CDlgUroven::s_pMenuTracker = previousMenu_;
    Stav().Edice = nullptr;
  }
  CModel& Model(int i) { return *brand_.Models.Array[i]; }
  // The fixture's models as untouched: no change marks.
  void Unmark() {
    for (int m = 0; m < brand_.Models.Count; m++) {
      Model(m).Changed = Model(m).Highlighted = 0;
      strcpy(Model(m).Date, "1.1.2000");
      for (int r = 0; r < Model(m).Rows.Count; r++) {
        CRada& row = *Model(m).Rows.Array[r];
        row.Changed = row.Highlighted = 0;
        strcpy(row.Date, "1.1.2000");
      }
    }
  }

  // Runs the dialog; the body acts from inside its modal loop; the dialog is
  // then closed with Storno unless the body closed it.
  template <class D> INT_PTR Run(D& dialog, const std::function<void(D&)>& body) {
    testsupport::PostTask([&] {
      testsupport::PumpUntil([&] { return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd); }, 20000);
      if (!dialog.m_hWnd) {
        ADD_FAILURE() << "the dialog did not open";
        return;
      }
      testsupport::ScreenshotOnFailure shot(dialog.m_hWnd, "leveldialogs");
      if (!dialog.Grid()) {
        ADD_FAILURE() << "the dialog has no grid " << testing::PrintToString(g_Boxes);
        return;
      }
      body(dialog);
      if (!Ending(dialog)) {
        g_Answers.push_back(IDNO);
        PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
      }
    });
    testsupport::ModalWatchdog watchdog(60000);
    return dialog.DoModal();
  }

  edittest::FormatScope format_{1, 0};
  CZnacka brand_;
  structEdice edition_ = {1, EDICE_VYROBCE_7, nullptr};  // a manufacturer's edition, not the maker's own
  MessageBoxHook previousBox_ = nullptr;
  CDlgUroven::MenuTracker previousMenu_ = nullptr;
};

// Sends the dialog a grid notification without an item.
int Notify(CDlgUroven& dialog, int code) {
  structGridNotify record = {};
  record.hdr.idFrom = CDlgUroven::IDC_GRID;
  record.hdr.code = (UINT)code;
  return CDlgUroven::OnNotifyGrid(&record, &dialog);
}

// The open cell list shows its entries whole: each fits in the list's client
// area as the list draws it (its font, 2 pixels in), and the list lies on the
// screen. A screenshot of the screen with the list is kept.
void ExpectListShowsItsEntriesWhole(CDlgUroven& dialog, const char* screenshot) {
  CGridCombo& list = dialog.m_Seznam;
  ASSERT_NE(nullptr, list.m_hWnd);
  HDC dc = GetDC(list.m_hWnd);
  HGDIOBJ old = SelectObject(dc, (HFONT)list.SendMessage(WM_GETFONT));
  int widest = 0;
  std::string widestEntry;
  for (int i = 0; i < list.GetCount(); i++) {
    CString entry;
    list.GetText(i, entry);
    SIZE size = {};
    GetTextExtentPoint32A(dc, entry, entry.GetLength(), &size);
    if (size.cx > widest) {
      widest = size.cx;
      widestEntry = (const char*)entry;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(list.m_hWnd, dc);
  RECT client, window;
  GetClientRect(list.m_hWnd, &client);
  GetWindowRect(list.m_hWnd, &window);
  EXPECT_GE(client.right - client.left, widest + 2) << "'" << widestEntry << "' is " << widest << " pixels wide";
  const RECT screen = PracovniPlocha(window);
  EXPECT_TRUE(window.left >= screen.left && window.right <= screen.right && window.top >= screen.top &&
              window.bottom <= screen.bottom);
  if (screenshot) testsupport::SaveScreenshotAs(GetDesktopWindow(), screenshot);
}

void Ok(CDlgUroven& dialog) {
  SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(CDlgUroven::IDC_OK, BN_CLICKED), 0);
}
void Storno(CDlgUroven& dialog) { SendMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0); }

// --- The open list's place

TEST(LevelDialogList, LiesUnderTheCellAsWideAsItsEntriesAndOnTheScreen) {
  const RECT screen = {0, 0, 1280, 1024};
  struct Case {
    const char* what;
    RECT cell, screen;
    int width, height;
    RECT place;
  };
  const Case cases[] = {
      {"entries wider than the cell", {100, 100, 120, 116}, screen, 60, 200, {101, 117, 161, 317}},
      {"cell wider than the entries", {100, 100, 300, 116}, screen, 60, 200, {101, 117, 301, 317}},
      {"at the screen's right edge", {1250, 100, 1270, 116}, screen, 60, 200, {1220, 117, 1280, 317}},
      {"wider than the screen", {100, 100, 120, 116}, screen, 2000, 200, {0, 117, 1280, 317}},
      {"a monitor left of the first", {-30, 100, -10, 116}, {-1280, 0, 0, 1024}, 60, 200, {-60, 117, 0, 317}},
      {"at the screen's bottom: above", {100, 900, 120, 916}, screen, 60, 200, {101, 700, 161, 900}},
      {"fits neither way, more room below", {100, 150, 120, 166}, {0, 0, 1280, 400}, 60, 300, {101, 167, 161, 400}},
      {"fits neither way, more room above", {100, 250, 120, 266}, {0, 0, 1280, 400}, 60, 300, {101, 0, 161, 250}},
  };
  for (const Case& c : cases) {
    const RECT r = UmisteniSeznamu(c.cell, c.screen, c.width, c.height);
    EXPECT_EQ(testing::PrintToString(std::vector<LONG>{c.place.left, c.place.top, c.place.right, c.place.bottom}),
              testing::PrintToString(std::vector<LONG>{r.left, r.top, r.right, r.bottom}))
        << c.what;
  }
}

// --- Models dialog

TEST_F(LevelDialogs, ModelsDialogShowsTheBrandsModelsWithTheWantedOneCurrent) {
  Model(1).Note = "Poznámka B";
  Model(1).Classification[0] = 2;
  Model(1).Classification[1] = -1;
  Model(1).Connection[1] = 20;
  Model(1).TestOverpressure = 1.6;
  Model(1).WorkingOverpressure = NENASTAVENO;
  Model(1).Pictures.Array.Add(new CIDString("\\b.jpg"));
  CDlg_Modely dialog(&brand_, 2, nullptr);
  Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) {
    EXPECT_EQ("Tělesa - modely", testsupport::GetText(d.m_hWnd));
    CGrid& grid = *d.Grid();
    ASSERT_EQ(3, grid.GetItemCount());
    EXPECT_EQ(&Model(1), d.AktualniModel());
    EXPECT_EQ(1, grid.GetNextItem(-1, GRDIS_SELECTED));
    EXPECT_EQ("Poznámka B", testsupport::GetItemText(d.m_hWnd, CDlgUroven::IDC_POZNAMKA));
    struct Case { int column; const char* shown; };
    for (const Case& c : {Case{3, "Model B"}, Case{1, "2"}, Case{6, "článkové"}, Case{7, ""}, Case{12, "jiné"},
                          Case{14, "1.6e+06"}, Case{15, ""}, Case{20, "\\b.jpg"}}) {
      EXPECT_EQ(c.shown, Cell(d, grid, 1, c.column)) << "column " << c.column;
    }
    EXPECT_EQ("Grafická dokumentace pro tento model není určena", Cell(d, grid, 0, 20));
    testsupport::SaveScreenshotAs(d.m_hWnd, "leveldialogs_models.png");
    // The grid's local menu offers nothing.
    Notify(d, GRDN_CONTEXTMENU);
    EXPECT_EQ((std::vector<std::string>{"45990=&Nový\tCtrl+Ins (grey)", "45992=&Odstranit\tCtrl+Del (grey)",
                                        "45991=Ot&evřít (grey)", "45993=&Duplikovat (grey)", "45994=&Import (grey)",
                                        "45995=E&xport (grey)"}),
              g_Menu);
  });
}

TEST_F(LevelDialogs, ModelCellsStoreByTheColumnsRules) {
  struct Case {
    int column;
    const char* typed;
    std::function<std::string(const CModel&)> field;
    const char* stored;
  };
  const Case cases[] = {
      {3, "Nový model", [](const CModel& m) { return std::string(m.Name); }, "Nový model"},
      {2, "123456789", [](const CModel& m) { return std::string(m.CatalogueNumber); }, "123456789"},
      {19, "Značka X", [](const CModel& m) { return std::string(m.BrandLabel); }, "Značka X"},
      {5, "7", [](const CModel& m) { return std::to_string(m.Warranty); }, "7"},
      {5, "", [](const CModel& m) { return std::to_string(m.Warranty); }, "0"},
      {6, "konvektor", [](const CModel& m) { return std::to_string(m.Classification[0]); }, "3"},
      {6, "jiné", [](const CModel& m) { return std::to_string(m.Classification[0]); }, "20"},
      // Not in the table, or not in its case: the index stays.
      {6, "Konvektor", [](const CModel& m) { return std::to_string(m.Classification[0]); }, "5"},
      {13, "M22x1,5", [](const CModel& m) { return std::to_string(m.Connection[2]); }, "10"},
      {9, "42", [](const CModel& m) { return std::to_string(m.Classification[3]); }, "42"},
      {14, "1,6", [](const CModel& m) { return std::to_string(m.TestOverpressure); }, "1.600000"},
      {15, "", [](const CModel& m) { return std::to_string(m.WorkingOverpressure == NENASTAVENO); }, "1"},
      {16, "90,5", [](const CModel& m) { return std::to_string(m.WorkingTemperature); }, "90.500000"},
      {21, "Ano", [](const CModel& m) { return std::to_string(m.Cooling); }, "1"},
  };
  CDlg_Modely dialog(&brand_, -1, nullptr);
  Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) {
    CGrid& grid = *d.Grid();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.column) + " '" + c.typed + "'");
      Unmark();
      Model(0).Classification[0] = 5;
      Model(0).Cooling = 0;
      d.m_bZmena = 0;
      ASSERT_TRUE(Store(grid, 0, c.column, c.typed));
      EXPECT_EQ(c.stored, c.field(Model(0)));
      // Every stored cell marks the model and the dialog, even one that changed nothing.
      EXPECT_EQ(1, Model(0).Changed);
      EXPECT_EQ(1, Model(0).Highlighted);
      EXPECT_EQ(edittest::Today(), Model(0).Date);
      EXPECT_EQ(1, d.Zmeneno());
      EXPECT_EQ(0, Model(1).Changed);
    }
    // A longer text than the field takes is cut to it.
    StoreText(d, grid, 0, 2, "1234567890123");
    EXPECT_STREQ("123456789", Model(0).CatalogueNumber);
    StoreText(d, grid, 0, 3, std::string(60, 'x').c_str());
    EXPECT_EQ(std::string(40, 'x'), Model(0).Name);
    // Columns without editing refuse the edit: order number, date and, outside
    // the maker's own edition, the model number.
    for (int column : {1, 4, 0}) EXPECT_FALSE(Edit(grid, 0, column)) << column;
  });
}

TEST_F(LevelDialogs, ModelNumberIsEditableInTheMakersEditionAndCarriedIntoTheRows) {
  edition_.Druh = EDICE_VLASTNI;
  CDlg_Modely dialog(&brand_, -1, nullptr);
  Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) {
    ASSERT_TRUE(Store(*d.Grid(), 0, 0, "77"));
    EXPECT_EQ(77, Model(0).ModelID);
    for (int r = 0; r < Model(0).Rows.Count; r++) EXPECT_EQ(77, Model(0).Rows.Array[r]->ModelID) << r;
    EXPECT_EQ(2, Model(1).ModelID);
  });
}

TEST_F(LevelDialogs, ModelListsOfferTheTableAndTheEnterGoesToTheList) {
  Model(0).Pictures.Array.Add(new CIDString("\\a.jpg"));
  Model(0).Pictures.Array.Add(new CIDString("\\b.jpg"));
  CDlg_Modely dialog(&brand_, -1, nullptr);
  const INT_PTR result = Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) {
    CGrid& grid = *d.Grid();
    struct Case { int column; std::vector<std::string> entries; };
    for (const Case& c : {Case{12, {"4", "2", "2+4", "jiné"}}, Case{20, {"\\a.jpg", "\\b.jpg"}},
                          Case{8, {"nástěnné", "stojánkové", "univerzální", "kanál", "podlaha", "jiné"}}}) {
      SCOPED_TRACE(c.column);
      ASSERT_TRUE(Edit(grid, 0, c.column));
      grid.SendButtonNotify();
      ASSERT_NE(nullptr, d.m_Seznam.m_hWnd);
      std::vector<std::string> entries;
      for (int i = 0; i < d.m_Seznam.GetCount(); i++) {
        CString entry;
        d.m_Seznam.GetText(i, entry);
        entries.push_back((const char*)entry);
      }
      EXPECT_EQ(c.entries, entries);
      ExpectListShowsItsEntriesWhole(d, c.column == 8 ? "leveldialogs_models_list.png" : nullptr);
      d.m_Seznam.DestroyWindow();
    }
    // Enter picks the chosen entry through the list; the OK that the same
    // Enter brings keeps the dialog open once.
    Unmark();
    ASSERT_TRUE(Edit(grid, 0, 12));
    grid.SendButtonNotify();
    ASSERT_NE(nullptr, d.m_Seznam.m_hWnd);
    d.m_Seznam.SetCurSel(2);
    EXPECT_EQ(1, Notify(d, GRDN_RETURN));
    EXPECT_EQ(nullptr, d.m_Seznam.m_hWnd);
    EXPECT_STREQ("2+4", grid.m_szEdit);
    grid.CloseEdit();
    EXPECT_EQ(2, Model(0).Connection[1]);
    Ok(d);
    EXPECT_TRUE(IsWindow(d.m_hWnd));
    EXPECT_EQ(0, Notify(d, GRDN_RETURN));  // without a list the grid keeps Enter
    Ok(d);
  });
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ(1, dialog.Zmeneno());
}

TEST_F(LevelDialogs, F8CopiesTheCellOfTheRowAbove) {
  Model(0).Connection[1] = 20;
  Model(0).TestOverpressure = 1.6;
  Model(0).Warranty = 5;
  strcpy(Model(0).BrandLabel, "Nahoře");
  strcpy(Model(0).Name, "Model A");
  CDlg_Modely dialog(&brand_, -1, nullptr);
  Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) {
    CGrid& grid = *d.Grid();
    struct Case { int row, column; bool copies; };
    for (const Case& c : {Case{1, 12, true}, Case{1, 14, true}, Case{1, 5, true}, Case{1, 19, true},
                          Case{1, 3, false}, Case{0, 5, false}}) {
      SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.column));
      ASSERT_TRUE(Edit(grid, c.row, c.column));
      const std::string before = Cell(d, grid, c.row, c.column);
      SendMessageA(grid.m_hWnd, WM_KEYDOWN, VK_F8, 0);
      grid.CloseEdit();
      const std::string above = c.row > 0 ? Cell(d, grid, c.row - 1, c.column) : before;
      EXPECT_EQ(c.copies ? above : before, Cell(d, grid, c.row, c.column));
    }
    EXPECT_EQ(20, Model(1).Connection[1]);
    EXPECT_DOUBLE_EQ(1.6, Model(1).TestOverpressure);
    EXPECT_STREQ("Nahoře", Model(1).BrandLabel);
    EXPECT_STREQ("Model B", Model(1).Name);
  });
}

TEST_F(LevelDialogs, StornoAsksToSaveOnlyAfterChanges) {
  struct Case {
    bool change;
    std::vector<int> answers;
    INT_PTR result;
    int changed, boxes;
  };
  for (const Case& c : {Case{false, {}, IDCANCEL, 0, 0}, Case{true, {IDCANCEL, IDNO}, IDCANCEL, 0, 2},
                        Case{true, {IDYES}, IDOK, 1, 1}}) {
    SCOPED_TRACE(c.answers.size());
    g_Boxes.clear();
    CDlg_Modely dialog(&brand_, -1, nullptr);
    const INT_PTR result = Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) {
      if (c.change) { ASSERT_TRUE(Store(*d.Grid(), 0, 3, "Změněný")); }
      g_Answers = c.answers;
      Storno(d);
      // Cancel in the question keeps the dialog open; the next Storno asks again.
      if (!Ending(d)) Storno(d);
      EXPECT_TRUE(Ending(d));
    });
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.changed, dialog.Zmeneno());
    ASSERT_EQ((size_t)c.boxes, g_Boxes.size());
    for (const std::string& box : g_Boxes)
      EXPECT_NE(std::string::npos, box.find(CDlgUroven::OTAZKA_ULOZIT)) << box;
    // Yes keeps the edited value; No gives it back.
    if (c.change) { EXPECT_STREQ(c.result == IDOK ? "Změněný" : "Model A", Model(0).Name); }
  }
}

// Every value a level dialog can change, with the change marks and dates,
// of the brand's models, rows and radiators.
std::string Values(const CZnacka& brand) {
  std::string text;
  char line[400];
  for (int m = 0; m < brand.Models.Count; m++) {
    const CModel& model = *brand.Models.Array[m];
    snprintf(line, sizeof line, "M%d %s|%s|%s|%s w%d c%d,%d,%d,%d,%d p%d,%d,%d %g %g %g e%d s%d k%d z%d h%d o%d r%d i%d\n",
             model.ModelID, model.Name, model.BrandLabel, model.CatalogueNumber, model.Date, model.Warranty,
             model.Classification[0], model.Classification[1], model.Classification[2], model.Classification[3],
             model.Classification[4], model.Connection[0], model.Connection[1], model.Connection[2],
             model.TestOverpressure, model.WorkingOverpressure, model.WorkingTemperature, model.ElectricInsert,
             model.MountingSet, model.Cooling, model.Changed, model.Highlighted, model.OrderNumber, model.RowCounter,
             model.Pictures.Count);
    text += line;
    for (int r = 0; r < model.Rows.Count; r++) {
      const CRada& row = *model.Rows.Array[r];
      snprintf(line, sizeof line,
               " R%d/%d %s|%s|%s|%s|%s H%d B%d b%d h%d hp%d n%g %g %g %g AT%g ZT%g k%d/%d/%d o%d g%d s%d l%d e%d z%d "
               "h%d c%g,%g,%g,%g m%d,%d,%g\n",
               row.ModelID, row.RowID, row.Name, row.CatalogueNumber, row.Valve, row.Date, row.ArchiveMark, row.H,
               row.B, row.b, row.h, row.hp, row.n, row.tw1n, row.tw2n, row.tDn, row.AT[1], row.ZT[4], row.RowCode,
               row.Norm, row.Measured, row.OrderNumber, row.GeomDimension, row.Sectional, row.LGA,
               row.ProductionEnded, row.Changed, row.Highlighted, row.nc, row.tw1c, row.tw2c, row.tDc,
               row.Modul.SectionWidth, row.RadiatorCounter, row.Modul.Qmod);
      text += line;
      for (int t = 0; t < row.Radiators.Count; t++) {
        const CTeleso& radiator = *row.Radiators.Array[t];
        snprintf(line, sizeof line, "  T%d/%d/%d/%d %s|%s|%s LT%d Q%d n%g %g+%g f%d\n", radiator.ModelID,
                 radiator.RowID, radiator.Number, radiator.RadiatorID, radiator.ProductNumber, radiator.TOS,
                 radiator.Date, radiator.LT, radiator.QTn, radiator.n, radiator.Price, radiator.PriceAddition,
                 radiator.Flags);
        text += line;
      }
    }
  }
  return text;
}

// "Ne" to the save question gives back every value the dialog changed: the
// models, their rows and radiators as it found them, change marks and dates
// too, and a text still open in its cell is dropped; so no later save of
// the open file can write what was declined. "Ano" keeps the values and
// stores the open text as OK does. (Before, the edited objects kept their
// values whatever the answer.)
TEST_F(LevelDialogs, NoGivesBackEveryValueTheModelsDialogChanged) {
  edition_.Druh = EDICE_VLASTNI;  // a new model number is carried into the model's rows
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDNO ? "Ne" : "Ano");
    Unmark();
    const std::string before = Values(brand_);
    const std::string name = Model(1).Name;
    CDlg_Modely dialog(&brand_, -1, nullptr);
    const INT_PTR result = Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) {
      CGrid& grid = *d.Grid();
      struct Typed { int column; const char* text; };
      for (const Typed& t : {Typed{3, "Změněný"}, Typed{14, "1,6"}, Typed{6, "konvektor"}, Typed{0, "77"}}) {
        ASSERT_TRUE(Store(grid, 0, t.column, t.text)) << t.column;
      }
      ASSERT_EQ(77, Model(0).Rows.Array[0]->ModelID);
      // A name typed into the next model and still open.
      ASSERT_TRUE(Edit(grid, 1, 3));
      strcpy(grid.m_szEdit, "Psaný");
      grid.m_bEditModified = 1;
      g_Answers = {answer};
      Storno(d);
      EXPECT_TRUE(Ending(d));
    });
    if (answer == IDNO) {
      EXPECT_EQ(IDCANCEL, result);
      EXPECT_EQ(1, dialog.Vraceno());
      EXPECT_EQ(before, Values(brand_));
      EXPECT_EQ(name, Model(1).Name);
      continue;
    }
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, dialog.Vraceno());
    EXPECT_STREQ("Změněný", Model(0).Name);
    EXPECT_EQ(77, Model(0).Rows.Array[0]->ModelID);
    EXPECT_STREQ("Psaný", Model(1).Name);
  }
}

// A text typed and still open is a change as a stored one is: Storno asks.
TEST_F(LevelDialogs, StornoWithOnlyATypedTextAsksAndNoDropsIt) {
  Unmark();
  const std::string before = Values(brand_);
  CDlg_Rady dialog(&Model(0), -1, nullptr);
  const INT_PTR result = Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) {
    ASSERT_TRUE(Edit(*d.Grid(), 0, 11));
    strcpy(d.Grid()->m_szEdit, "1,5");
    d.Grid()->m_bEditModified = 1;
    g_Answers = {IDNO};
    Storno(d);
    EXPECT_TRUE(Ending(d));
  });
  EXPECT_EQ(IDCANCEL, result);
  ASSERT_EQ(1u, g_Boxes.size());
  EXPECT_NE(std::string::npos, g_Boxes[0].find(CDlgUroven::OTAZKA_ULOZIT));
  EXPECT_EQ(before, Values(brand_));
}

// --- Rows dialog

TEST_F(LevelDialogs, RowsDialogShowsTheModelsRowsAndStoresByTheColumnsRules) {
  CRada& row = *Model(0).Rows.Array[1];
  row.B = 64;
  row.b = 30;
  row.Note = "Poznámka řady";
  CDlg_Rady dialog(&Model(0), 2, nullptr);
  Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) {
    EXPECT_EQ("Tělesa - řady", testsupport::GetText(d.m_hWnd));
    EXPECT_EQ("Model A", testsupport::GetItemText(d.m_hWnd, CDlg_Rady::IDC_MODEL));
    CGrid& grid = *d.Grid();
    ASSERT_EQ(3, grid.GetItemCount());
    EXPECT_EQ(&row, d.AktualniRada());
    EXPECT_EQ("Poznámka řady", testsupport::GetItemText(d.m_hWnd, CDlgUroven::IDC_POZNAMKA));
    EXPECT_EQ("94", Cell(d, grid, 1, 8));  // B + b
    struct Case {
      int column;
      const char* typed;
      std::function<std::string(const CRada&)> field;
      const char* stored;
    };
    const Case cases[] = {
        {3, "Nová řada", [](const CRada& r) { return std::string(r.Name); }, "Nová řada"},
        {1, "123456789", [](const CRada& r) { return std::string(r.CatalogueNumber); }, "123456789"},
        {20, "V1234", [](const CRada& r) { return std::string(r.Valve); }, "V1234"},
        {5, "", [](const CRada& r) { return std::to_string(r.H); }, "0"},
        {7, "25", [](const CRada& r) { return std::to_string(r.B + r.b); }, "89"},
        {11, "1,33", [](const CRada& r) { return std::to_string(r.n); }, "1.330000"},
        {27, "", [](const CRada& r) { return std::to_string(r.AT[1] == NENASTAVENO); }, "1"},
        {4, "ŽE", [](const CRada& r) { return std::to_string(r.RowCode); }, "13"},
        {4, "že", [](const CRada& r) { return std::to_string(r.RowCode); }, "13"},
        {15, "přepočet dle EN442", [](const CRada& r) { return std::to_string(r.Norm); }, "2"},
        {16, "DD", [](const CRada& r) { return std::to_string(r.Measured); }, "1"},
        {16, "XX", [](const CRada& r) { return std::to_string(r.Measured); }, "1"},
        {0, "9", [](const CRada& r) { return std::to_string(r.OrderNumber); }, "9"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.column) + " '" + c.typed + "'");
      Unmark();
      int index = -1;
      ASSERT_TRUE(grid.FindItem(&row, &index));
      ASSERT_TRUE(Store(grid, index, c.column, c.typed));
      EXPECT_EQ(c.stored, c.field(row));
      EXPECT_EQ(1, row.Changed);
      EXPECT_EQ(edittest::Today(), row.Date);
      EXPECT_EQ(1, Model(0).Changed);
      EXPECT_EQ(edittest::Today(), Model(0).Date);
    }
    int index = -1;
    ASSERT_TRUE(grid.FindItem(&row, &index));
    // Longer texts than the fields take are cut to them.
    struct Cut { int column; const char* field; size_t length; };
    for (const Cut& c : {Cut{20, row.Valve, 9}, Cut{36, row.ArchiveMark, 10}, Cut{17, row.Source, 19},
                         Cut{18, row.StartOfProduction, 14}}) {
      StoreText(d, grid, index, c.column, std::string(30, 'y').c_str());
      EXPECT_EQ(std::string(c.length, 'y'), c.field) << c.column;
    }
    // The code list of "Kód" is sorted and shows at most 24 lines; the
    // narrow column's list and the others show their entries whole.
    ASSERT_TRUE(Edit(grid, index, 4));
    grid.SendButtonNotify();
    ASSERT_NE(nullptr, d.m_Seznam.m_hWnd);
    EXPECT_EQ(27, d.m_Seznam.GetCount());
    CString first;
    d.m_Seznam.GetText(0, first);
    EXPECT_STREQ("10", first);
    ExpectListShowsItsEntriesWhole(d, "leveldialogs_rows_list.png");
    testsupport::SaveScreenshotAs(d.m_hWnd, "leveldialogs_rows.png");
    d.m_Seznam.DestroyWindow();
    for (int column : {15, 16}) {
      SCOPED_TRACE(column);
      ASSERT_TRUE(Edit(grid, index, column));
      grid.SendButtonNotify();
      ExpectListShowsItsEntriesWhole(d, nullptr);
      d.m_Seznam.DestroyWindow();
    }
    grid.CloseEdit();
  });
}

TEST_F(LevelDialogs, RowNumbersAndCoolingColumns) {
  Model(0).Cooling = 0;
  CDlg_Rady dialog(&Model(0), -1, nullptr);
  edition_.Druh = EDICE_VLASTNI;
  CDlg_Rady maker(&Model(0), -1, nullptr);
  Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) {
    CGrid& grid = *d.Grid();
    // Outside the maker's own edition the numbers are not editable.
    EXPECT_FALSE(Edit(grid, 0, 39));
    EXPECT_FALSE(Edit(grid, 0, 38));
    // Without cooling the cooling cells are empty and refuse editing.
    EXPECT_EQ("", Cell(d, grid, 0, 40));
    EXPECT_EQ(1, grid.QueryReadOnly(0, grid.FindRegisteredColumn(41)));
    Model(0).Cooling = 1;
    EXPECT_EQ("12", Cell(d, grid, 0, 41));
    EXPECT_EQ(0, grid.QueryReadOnly(0, grid.FindRegisteredColumn(41)));
    ASSERT_TRUE(Store(grid, 0, 41, "10"));
    EXPECT_DOUBLE_EQ(10.0, Model(0).Rows.Array[0]->tw1c);
  });
  Run<CDlg_Rady>(maker, [&](CDlg_Rady& d) {
    g_Boxes.clear();
    CGrid& grid = *d.Grid();
    CRada& first = *static_cast<CRada*>(grid.m_Items[0].userData);
    // Another row's number is refused with the message; its own is taken.
    const int other = first.RowID == 1 ? 2 : 1;
    EXPECT_FALSE(Store(grid, 0, 39, std::to_string(other).c_str()));
    EXPECT_EQ(std::vector<std::string>{"Chyba: ID řady je již použité, zadejte jiné."}, g_Boxes);
    EXPECT_TRUE(grid.m_bEditing);
    grid.EndEditWithoutStoring();
    EXPECT_NE(other, first.RowID);
    g_Boxes.clear();
    EXPECT_TRUE(Store(grid, 0, 39, std::to_string(first.RowID).c_str()));
    EXPECT_TRUE(Store(grid, 0, 39, "50"));
    EXPECT_EQ(50, first.RowID);
    EXPECT_TRUE(g_Boxes.empty());
    // The row's model number is the model's own number too.
    EXPECT_TRUE(Store(grid, 0, 38, "61"));
    EXPECT_EQ(61, first.ModelID);
    EXPECT_EQ(61, Model(0).ModelID);
  });
}

TEST_F(LevelDialogs, PreviousAndNextStepThroughTheEditorsModels) {
  // The editor's model grid stands in as a second dialog's grid.
  CDlg_Modely models(&brand_, -1, nullptr);
  ASSERT_TRUE(models.Create(CDlg_Modely::IDD, nullptr));
  ASSERT_EQ(3, models.Grid()->GetItemCount());
  int saves = 0;
  CDlg_Rady dialog(&Model(0), -1, nullptr);
  dialog.m_Sousede.Mrizka = models.Grid();
  dialog.m_Sousede.Uloz = [&] { saves++; };
  Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) {
    const auto press = [&](int id) {
      SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(d.m_hWnd, id));
    };
    press(CDlg_Rady::IDC_PREDCHOZI);  // the first model has none before it
    EXPECT_EQ(&Model(0), d.Model());
    press(CDlg_Rady::IDC_DALSI);
    EXPECT_EQ(&Model(1), d.Model());
    EXPECT_EQ(2, d.Grid()->GetItemCount());
    EXPECT_EQ("Model B", testsupport::GetItemText(d.m_hWnd, CDlg_Rady::IDC_MODEL));
    EXPECT_EQ(0, saves);
    // A changed current row is saved before the step; the dialog's flag stays.
    ASSERT_TRUE(Store(*d.Grid(), 0, 3, "Upravená"));
    d.m_bZmena = 0;
    press(CDlg_Rady::IDC_DALSI);
    EXPECT_EQ(&Model(2), d.Model());
    EXPECT_EQ(1, saves);
    EXPECT_EQ(0, d.Zmeneno());
    press(CDlg_Rady::IDC_DALSI);  // the last model has none after it
    EXPECT_EQ(&Model(2), d.Model());
    press(CDlg_Rady::IDC_PREDCHOZI);
    EXPECT_EQ(&Model(1), d.Model());
  });
  models.DestroyWindow();
}

// The rows dialog's "Ne" gives back the rows of every model it stepped
// through; a step that wrote the open file meanwhile (its current row had
// changed) has the file written again, with the values given back.
TEST_F(LevelDialogs, NoGivesBackTheRowsOfEveryModelSteppedThrough) {
  Unmark();
  const std::string before = Values(brand_);
  CDlg_Modely models(&brand_, -1, nullptr);
  ASSERT_TRUE(models.Create(CDlg_Modely::IDD, nullptr));
  std::vector<std::string> written;
  std::vector<bool> released;
  CDlg_Rady dialog(&Model(0), -1, nullptr);
  dialog.m_Sousede.Mrizka = models.Grid();
  dialog.m_Sousede.Uloz = [&] { written.push_back(Values(brand_)); };
  dialog.m_Sousede.Uvolni = [&](bool replaced) { released.push_back(replaced); };
  const INT_PTR result = Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) {
    ASSERT_TRUE(Store(*d.Grid(), 0, 11, "1,5"));
    SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(CDlg_Rady::IDC_DALSI, BN_CLICKED),
                 (LPARAM)GetDlgItem(d.m_hWnd, CDlg_Rady::IDC_DALSI));
    ASSERT_EQ(&Model(1), d.Model());
    ASSERT_TRUE(Store(*d.Grid(), 0, 3, "Jiná"));
    ASSERT_TRUE(Store(*d.Grid(), 0, 5, "900"));
    g_Answers = {IDNO};
    Storno(d);
  });
  models.DestroyWindow();
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ(before, Values(brand_));
  ASSERT_EQ(2u, written.size());
  EXPECT_NE(before, written[0]) << "the step wrote the edited row";
  EXPECT_EQ(before, written[1]) << "the file is written again as it was";
  EXPECT_EQ(std::vector<bool>{false}, released);
}

}  // namespace

namespace {

// A cell typed into and still open when OK comes, by a click or by its
// mnemonic: the dialog ends with IDOK and the typed value stored, so that
// the editor saves it.
TEST_F(LevelDialogs, TypedCellIsStoredByOkWhileStillOpen) {
  for (bool click : {true, false}) {
    SCOPED_TRACE(click ? "click" : "Alt+K");
    Unmark();
    CDlg_Rady dialog(&Model(0), -1, nullptr);
    CRada* first = nullptr;
    const INT_PTR result = Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) {
      CGrid& grid = *d.Grid();
      first = static_cast<CRada*>(grid.m_Items[0].userData);
      SetForegroundWindow(d.m_hWnd);
      // The edit opens in the row number; Tab goes on to the name.
      testsupport::TypeText(grid.m_hWnd, "7");
      testsupport::PressKey(VK_TAB);
      testsupport::TypeText(grid.m_hWnd, "Psaná");
      ASSERT_TRUE(grid.m_bEditing);
      EXPECT_STRNE("Psaná", first->Name) << "stored before OK";
      if (click) testsupport::Click(GetDlgItem(d.m_hWnd, CDlgUroven::IDC_OK));
      else testsupport::PressKey('K', testsupport::kAlt);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dialog.Zmeneno());
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("Psaná", first->Name);
    EXPECT_EQ(7, first->OrderNumber);
    EXPECT_EQ(1, first->Changed);
  }
}

}  // namespace

// A value beyond its column's range stays in its cell as typed, selected,
// whichever way the user leaves the cell, with one box, and the dialog
// stays open (before, Down and a press on another row brought a second box
// and the old value back into the cell, and a press on OK closed the dialog
// without the typed value).
TEST_F(LevelDialogs, ARefusedValueStaysInItsCellAsTyped) {
  enum Way { kTab, kEnter, kDown, kPressOtherRow, kOk };
  const struct {
    Way way;
    const char* name;
  } ways[] = {{kTab, "Tab"}, {kEnter, "Enter"}, {kDown, "Down"}, {kPressOtherRow, "a press on another row"},
              {kOk, "a press on OK"}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    Unmark();
    g_Boxes.clear();
    bool open = false;
    CDlg_Rady dialog(&Model(0), -1, nullptr);
    Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) {
      CGrid& grid = *d.Grid();
      ASSERT_GE(grid.GetItemCount(), 2);
      SetForegroundWindow(d.m_hWnd);
      const std::string before = Cell(d, grid, 0, 5);
      ASSERT_TRUE(Edit(grid, 0, 5));
      grid.SetFocus();
      testsupport::TypeText(grid.m_hWnd, "10001");
      switch (w.way) {
        case kTab: testsupport::PressKey(VK_TAB); break;
        case kEnter: testsupport::PressKey(VK_RETURN); break;
        case kDown: testsupport::PressKey(VK_DOWN); break;
        case kPressOtherRow: {
          const CGridColumn* column = grid.ActiveView()->columns[grid.m_nEditColumn];
          testsupport::ClickAt(grid.m_hWnd, column->x + column->width / 2,
                               grid.m_rcItems.top + (1 - grid.m_nTop) * grid.m_nRowHeight + grid.m_nRowHeight / 2);
          break;
        }
        case kOk: testsupport::Click(GetDlgItem(d.m_hWnd, CDlgUroven::IDC_OK)); break;
      }
      testsupport::PumpMessages();
      EXPECT_EQ(std::vector<std::string>{"Chyba: Rozměr musí být v rozsahu 0 až 10 000 mm."}, g_Boxes);
      open = !Ending(d);
      EXPECT_TRUE(grid.m_bEditing) << "the cell stays open";
      EXPECT_EQ(0, grid.m_nEditRow);
      EXPECT_EQ("10001", std::string(grid.m_szEdit));
      EXPECT_EQ(0, std::min(grid.m_nSelStart, grid.m_nCaret)) << "the whole text selected";
      EXPECT_EQ(5, std::max(grid.m_nSelStart, grid.m_nCaret)) << "the whole text selected";
      EXPECT_EQ(before, Cell(d, grid, 0, 5));
      grid.CancelEdit();
    });
    EXPECT_TRUE(open) << "the dialog stayed open";
  }
}

namespace {

// One typed text in a number column of a level: null box = taken.
struct RangeCase {
  int column;
  const char* typed;
  const char* box;
};

// Types each text into the first row's cell as Enter would leave it: a
// text within the column's range is taken, one beyond it (or too large or
// too near to zero to read) is refused with the box that names the range.
template <class D>
void ExpectRanges(D& dialog, const std::vector<RangeCase>& cases) {
  CGrid& grid = *dialog.Grid();
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " '" + std::string(c.typed).substr(0, 16) + "'");
    g_Boxes.clear();
    EXPECT_EQ(c.box == nullptr, Store(grid, 0, c.column, c.typed));
    if (grid.m_bEditing) grid.CancelEdit();
    if (!c.box) {
      EXPECT_TRUE(g_Boxes.empty()) << testing::PrintToString(g_Boxes);
      continue;
    }
    ASSERT_EQ(1u, g_Boxes.size());
    EXPECT_EQ(std::string("Chyba: ") + c.box, g_Boxes[0]);
  }
}

// Every number column of the rows' level has a range (before, n took 1e40
// without a box and 1e-310 was "Číslo je příliš velké."): its bounds are
// taken, a step beyond either is refused naming the range.
TEST_F(LevelDialogs, RowsNumberColumnsRefuseWhatIsBeyondTheirRange) {
  Model(0).Cooling = 1;
  edition_.Druh = EDICE_VLASTNI;  // the identification numbers are editable
  const char* const n = "Hodnota n musí být v rozsahu 0,9 až 1,9.";
  const char* const size = "Rozměr musí být v rozsahu 0 až 10 000 mm.";
  const char* const temperature = "Teplota musí být v rozsahu 0 až 150 °C.";
  const char* const flow = "Průtokový součinitel musí být v rozsahu 0 až 1 000.";
  const char* const resistance = "Součinitel odporu musí být v rozsahu 0 až 100 000.";
  const char* const order = "Hodnota ČŘ musí být v rozsahu 0 až 99 999.";
  const char* const nc = "Hodnota nc musí být v rozsahu 0,5 až 2,5.";
  const std::string tiny = "0," + std::string(320, '0') + "1";
  const std::vector<RangeCase> cases = {
      {11, "0,9", nullptr},   {11, "1,9", nullptr},   {11, "0,89", n},        {11, "1,91", n},
      {11, "1e40", n},        {11, "1e-310", n},      {11, tiny.c_str(), n},  {11, "-1", n},
      {5, "0", nullptr},      {5, "10000", nullptr},  {5, "10001", size},     {5, "-1", size},
      {6, "10001", size},     {7, "-1", size},        {9, "10001", size},     {10, "10001", size},
      {23, "10001", size},    {12, "0", nullptr},     {12, "150", nullptr},   {12, "150,1", temperature},
      {13, "-0,1", temperature}, {14, "151", temperature}, {41, "151", temperature}, {42, "-1", temperature},
      {43, "151", temperature}, {26, "1000", nullptr}, {26, "1000,1", flow}, {30, "-1", flow},
      {31, "100000", nullptr}, {31, "100001", resistance}, {35, "-1", resistance},
      {0, "99999", nullptr},  {0, "100000", order},   {0, "-1", order},
      {38, "65536", "Hodnota IDM musí být v rozsahu 0 až 65 535."},
      {39, "65536", "Hodnota IDŘ musí být v rozsahu 0 až 65 535."},
      {40, "0,5", nullptr},   {40, "2,5", nullptr},   {40, "0,49", nc},       {40, "2,51", nc},
  };
  CDlg_Rady dialog(&Model(0), -1, nullptr);
  Run<CDlg_Rady>(dialog, [&](CDlg_Rady& d) { ExpectRanges(d, cases); });
}

TEST_F(LevelDialogs, ModelsNumberColumnsRefuseWhatIsBeyondTheirRange) {
  edition_.Druh = EDICE_VLASTNI;
  const char* const pressure = "Přetlak musí být v rozsahu 0 až 100 MPa.";
  const char* const temperature = "Provozní teplota musí být v rozsahu 0 až 150 °C.";
  const char* const warranty = "Záruční doba musí být v rozsahu 0 až 100 roků.";
  const char* const classification = "Zatřídění musí být v rozsahu 0 až 99 999.";
  const std::vector<RangeCase> cases = {
      {14, "0", nullptr},        {14, "100", nullptr},      {14, "100,01", pressure}, {15, "-0,1", pressure},
      {15, "1e300", pressure},   {16, "150", nullptr},      {16, "150,5", temperature}, {16, "-1", temperature},
      {5, "100", nullptr},       {5, "101", warranty},      {9, "99999", nullptr},    {9, "100000", classification},
      {10, "-1", classification}, {0, "65536", "Hodnota IDM musí být v rozsahu 0 až 65 535."},
  };
  CDlg_Modely dialog(&brand_, -1, nullptr);
  Run<CDlg_Modely>(dialog, [&](CDlg_Modely& d) { ExpectRanges(d, cases); });
}

}  // namespace
