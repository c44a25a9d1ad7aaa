// The grid's configuration dialogs driven as a user drives them: the table
// settings with the sheet-name dialog, the column colours and the column
// chooser with its drag into the header.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <sstream>

#include "GridDialogs.h"
#include "GridResource.h"
#include "gridowner.h"
#include "testsupport.h"
#include "tracetest.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// Matches the standard dialog window class together with the caption, so another kind of window
// with the same title is not taken. The answer is null when no such dialog is open, which is why
// the posted steps assert it before touching controls.
HWND FindDialog(const char* caption) { return ::FindWindowA("#32770", caption); }
HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }

// With GRID_DIALOG_SHOTS set (a Windows folder), each dialog is saved as a
// PNG there for a look at its texts and layout.
void Shot(HWND window, const char* name) {
  const char* folder = getenv("GRID_DIALOG_SHOTS");
  if (!folder || !*folder) return;
  // Handles what is still queued, so the picture shows the dialog's settled state. The redraw then
  // paints at once, children and frame included.
  PumpMessages();
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  PumpMessages();
  SavePng(std::string(folder) + "\\" + name + ".png", CaptureWindow(window));
}

// The comma goes before a name unless it is the first, so three sheets give "A,B,C" and a grid
// without sheets gives an empty string.
std::string ViewNames(const CGrid& grid) {
  std::string names;
  for (int i = 0; i < grid.m_Views.Count; ++i) names += (i ? "," : "") + std::string(grid.m_Views[i]->name);
  return names;
}

std::string ListItems(HWND list) {
  std::string items;
  const int count = (int)::SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT is told no buffer size, so an item's text must fit in 64 bytes with its
    // terminator. The name dialog's limit of 29 characters keeps typed sheet names below that.
    char text[64] = "";
    ::SendMessageA(list, LB_GETTEXT, i, (LPARAM)text);
    items += (i ? "," : "") + std::string(text);
  }
  return items;
}

// Clicks a button that opens a modal dialog; the task runs inside that
// dialog's loop (posted after the click, so it finds the dialog open).
void ClickInto(HWND button, std::function<void()> task) {
  // The press and release are posted rather than sent: a sent release would return only after the
  // modal dialog closed, and the task meant to close it would never get queued.
  RECT r;
  ::GetClientRect(button, &r);
  const LPARAM point = MAKELPARAM(r.right / 2, r.bottom / 2);
  ::PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, point);
  ::PostMessageA(button, WM_LBUTTONUP, 0, point);
  PostTask(std::move(task));
  // Returns only once the opened dialog has ended, so the task must close it. That is also why a
  // task may capture the caller's locals by reference.
  PumpMessages();
}

// LB_SETCURSEL sends the parent no selection notification, so the dialog sees the change only when
// it reads the list itself. Index -1 clears the selection.
void Select(HWND list, int index) { ::SendMessageA(list, LB_SETCURSEL, index, 0); }

// Sheets A, B and C with the text column, B active; the owner's default is
// the one sheet "Vše".
class GridDialogs : public ::testing::Test {
public:
  void SetUp() override { EnsureGridRegistered(); }
  // Runs also after a failed assertion, and again after tests that close the owner themselves at
  // the end of a loop pass, so Close must bear a second call.
  void TearDown() override { owner.Close(); }

  // Builds a new grid and puts its sheets in directly, past the dialogs under test. A failed
  // assertion here leaves just this method, not the calling test, which then goes on without a
  // usable grid.
  void Open(int style) {
    ASSERT_TRUE(owner.Open(
        [style](CGrid& grid) {
          grid.SetStyle(style);
          RegisterTestColumns(grid);
          // These two flags give later tests something to tell apart: the mandatory column must
          // appear in the first sheet of an empty grid, and the hidden one must be absent from the
          // column chooser.
          grid.FindRegisteredColumn(kNumber)->flags |= GRDCF_MANDATORY;
          grid.FindRegisteredColumn(kImage)->flags |= GRDCF_HIDDEN;
        },
        AddAllColumnsView));
    CGrid& g = grid();
    // The owner's default sheet is replaced, so a later return to the defaults shows as a change
    // from "A,B,C" to "Vše".
    g.m_Views.DeleteAll();
    for (const char* name : {"A", "B", "C"}) {
      const int view = g.AddView(name, 0);
      g.AddViewColumn(view, kText, 60);
    }
    // The index is written directly, with no notification, so the layout has to be recalculated
    // afterwards for the sheet that is now active.
    g.m_nActiveView = 1;
    g.RecalcLayout();
    ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
    PumpMessages();
    // Drops what opening logged, so the tests can compare the whole log with what their own steps
    // caused.
    owner.TakeLog();
  }

  CGrid& grid() { return *owner.grid; }

  // The owner's notifications without the focus coming and going with dialogs.
  std::string Notes() {
    // Taking the log empties it, so a second call answers just what came since. Whole words are
    // compared: "KILLFOCUS VIEWCHANGING SETFOCUS VIEWCHANGED" becomes "VIEWCHANGING VIEWCHANGED".
    std::string notes, word;
    std::istringstream words(owner.TakeLog());
    while (words >> word)
      if (word != "SETFOCUS" && word != "KILLFOCUS") notes += (notes.empty() ? "" : " ") + word;
    return notes;
  }

  // Opens the table settings; the steps run inside its modal loop with its
  // window and close it; answers whether it ended with OK.
  bool Configure(std::function<void(HWND)> steps) {
    ModalWatchdog watchdog;
    // Must be posted before the dialog runs, because RunConfigurationDialog does not return until
    // the dialog closes. The references captured here stay valid for the same reason.
    PostTask([&] {
      HWND dialog = FindDialog("Nastavení tabulky");
      ASSERT_TRUE(dialog != nullptr);
      ScreenshotOnFailure shot(dialog, "grid_configuration");
      steps(dialog);  // they end with OK or Storno
    });
    return grid().RunConfigurationDialog() != FALSE;
  }

  // Runs the name dialog that the click opens: types the text and presses OK
  // (then Storno when a box refused it); answers the boxes' texts.
  std::string NameVia(HWND button, const char* text) {
    // Has to be called from the steps of Configure, since the button belongs to the open settings
    // dialog; the name dialog's loop then runs nested in that one. An empty answer means the name
    // was accepted.
    std::string refusals;
    MessageBoxRecorder boxes;
    ClickInto(button, [&] {
      HWND dialog = FindDialog("Název listu");
      ASSERT_TRUE(dialog != nullptr);
      ::SetDlgItemTextA(dialog, IDC_GRID_VIEW_NAME, text);
      Click(Item(dialog, IDOK));
      // A refused name leaves the name dialog open. Without this second click its modal loop would
      // go on and ClickInto would not return.
      if (!boxes.Boxes().empty()) Click(Item(dialog, IDCANCEL));
    });
    for (const auto& box : boxes.Boxes()) refusals += box.text;
    return refusals;
  }

  CGridOwner owner;
};

TEST_F(GridDialogs, TableSettingsShowTheGridsSheetsAndLines) {
  Open(GRDS_EDITVIEWS | GRDS_VIEWTABS);
  // Both lines get the same colour because the dialog has a single colour combo for the two; with
  // different colours it would show no selection.
  grid().SetHorizontalLines(PS_SOLID, RGB(100, 100, 100));
  grid().SetVerticalLines(PS_SOLID, RGB(100, 100, 100));
  grid().SetShowUnits(TRUE);
  // The steps just collect values, and the comparisons follow once the dialog has closed.
  std::string items, color, horizontal, vertical;
  int selected = -1;
  bool units = false;
  EXPECT_FALSE(Configure([&](HWND dialog) {
    Shot(dialog, "nastaveni_tabulky");
    items = ListItems(Item(dialog, IDC_GRID_VIEW_LIST));
    selected = (int)::SendMessageA(Item(dialog, IDC_GRID_VIEW_LIST), LB_GETCURSEL, 0, 0);
    units = IsChecked(Item(dialog, IDC_GRID_SHOW_UNITS));
    color = std::to_string(::SendMessageA(Item(dialog, IDC_GRID_LINE_COLOR), CB_GETCURSEL, 0, 0));
    horizontal = GetItemText(dialog, IDC_GRID_HORZ_STYLE);
    vertical = GetItemText(dialog, IDC_GRID_VERT_STYLE);
    Click(Item(dialog, IDCANCEL));
  }));
  EXPECT_EQ("A,B,C", items);
  EXPECT_EQ(1, selected);
  EXPECT_TRUE(units);
  EXPECT_EQ("2", color) << "grey 100 is the third colour";
  EXPECT_EQ("Plná", horizontal);
  EXPECT_EQ("Plná", vertical);
  EXPECT_EQ("", Notes()) << "Storno sends nothing";
}

TEST_F(GridDialogs, SheetCommandsAndOk) {
  // Each case starts from A, B, C with B active and therefore selected in the list. The active
  // index is where B ends up: moved down, the order is A,C,B and B goes from 1 to 2. A rename
  // leaves the index at 1, so the log has no view change, just CONFIGURED.
  const struct {
    const char* name;
    std::function<void(GridDialogs&, HWND)> steps;
    const char* sheets;
    int active;
    const char* log;
  } cases[] = {
      {"move down", [](GridDialogs&, HWND d) { Click(Item(d, IDC_GRID_VIEW_DOWN)); }, "A,C,B", 2,
       "VIEWCHANGING VIEWCHANGED CONFIGURED"},
      {"move up", [](GridDialogs&, HWND d) { Click(Item(d, IDC_GRID_VIEW_UP)); }, "B,A,C", 0,
       "VIEWCHANGING VIEWCHANGED CONFIGURED"},
      {"rename", [](GridDialogs& t, HWND d) { EXPECT_EQ("", t.NameVia(Item(d, IDC_GRID_RENAME_VIEW), "Bé  ")); },
       "A,Bé  ,C", 1, "CONFIGURED"},
      {"new above the selection",
       [](GridDialogs& t, HWND d) { EXPECT_EQ("", t.NameVia(Item(d, IDC_GRID_NEW_VIEW), "Nový")); }, "A,Nový,B,C", 2,
       "VIEWCHANGING VIEWCHANGED CONFIGURED"},
      {"new with nothing selected goes first",
       [](GridDialogs& t, HWND d) {
         // With no selection the new sheet goes in at index 0, which pushes the active B from 1 to
         // 2.
         Select(Item(d, IDC_GRID_VIEW_LIST), -1);
         EXPECT_EQ("", t.NameVia(Item(d, IDC_GRID_NEW_VIEW), "Nový"));
       },
       "Nový,A,B,C", 2, "VIEWCHANGING VIEWCHANGED CONFIGURED"},
      {"delete the active sheet", [](GridDialogs&, HWND d) { Click(Item(d, IDC_GRID_DELETE_VIEW)); }, "A,C", 0,
       "VIEWCHANGING VIEWCHANGED CONFIGURED"},
      {"delete all",
       [](GridDialogs&, HWND d) {
         // Three clicks work without selecting again because the dialog keeps a sheet selected
         // after a deletion. Once the list is empty the button must be disabled, and OK then sends
         // no view change although the active index drops from 1 to 0.
         for (int i = 0; i < 3; ++i) Click(Item(d, IDC_GRID_DELETE_VIEW));
         EXPECT_FALSE(IsEnabled(Item(d, IDC_GRID_DELETE_VIEW)));
       },
       "", 0, "CONFIGURED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(GRDS_EDITVIEWS | GRDS_VIEWTABS);
    // Remembered before the dialog runs, to show that OK rearranges the existing sheet objects
    // instead of replacing them by equal ones. The cases that delete sheets skip the comparison,
    // as B is gone there.
    CGridView* b = grid().m_Views[1];
    EXPECT_TRUE(Configure([&](HWND dialog) {
      c.steps(*this, dialog);
      Click(Item(dialog, IDOK));
    }));
    EXPECT_EQ(c.sheets, ViewNames(grid()));
    EXPECT_EQ(c.active, grid().m_nActiveView);
    EXPECT_EQ(c.log, Notes());
    if (std::string(c.name).find("delete") == std::string::npos) {
      EXPECT_EQ(b, grid().ActiveView()) << "the same sheet object stays active";
    }
    if (std::string(c.name) == "new above the selection") {
      EXPECT_EQ(0, grid().m_Views[1]->columns.Count) << "a new sheet of a grid with sheets starts empty";
    }
    // The next pass needs a fresh grid with the three original sheets.
    owner.Close();
  }
}

TEST_F(GridDialogs, NewSheetsOfAGridWithoutSheetsGetTheMandatoryColumns) {
  Open(GRDS_EDITVIEWS | GRDS_VIEWTABS);
  grid().m_Views.DeleteAll();
  // Index 1 would point past the end of the now empty list.
  grid().m_nActiveView = 0;
  EXPECT_TRUE(Configure([&](HWND dialog) {
    EXPECT_EQ("", NameVia(Item(dialog, IDC_GRID_NEW_VIEW), "První"));
    Click(Item(dialog, IDOK));
  }));
  ASSERT_EQ("První", ViewNames(grid()));
  ASSERT_EQ(1, grid().m_Views[0]->columns.Count);
  // The mandatory column set in Open is the one column given. In a grid that already has sheets, a
  // new sheet starts with none.
  EXPECT_EQ(kNumber, grid().m_Views[0]->columns[0]->id);
}

TEST_F(GridDialogs, TheNameDialogRefusesWhatItMust) {
  Open(GRDS_EDITVIEWS | GRDS_VIEWTABS);
  std::string blanks, existing, ownName, limit;
  EXPECT_FALSE(Configure([&](HWND dialog) {
    // The name dialog with the text the rename starts from.
    ClickInto(Item(dialog, IDC_GRID_RENAME_VIEW), [&] {
      HWND name = FindDialog("Název listu");
      ASSERT_TRUE(name != nullptr);
      Shot(name, "nazev_listu");
      ownName = GetItemText(name, IDC_GRID_VIEW_NAME);
      limit = std::to_string(::SendMessageA(Item(name, IDC_GRID_VIEW_NAME), EM_GETLIMITTEXT, 0, 0));
      // Cancelled, so B keeps its name and stays selected for the renames below.
      Click(Item(name, IDCANCEL));
    });
    blanks = NameVia(Item(dialog, IDC_GRID_NEW_VIEW), "   ");
    existing = NameVia(Item(dialog, IDC_GRID_NEW_VIEW), "A");
    // The check for duplicates must leave out the sheet being renamed; otherwise confirming an
    // unchanged name would be refused.
    EXPECT_EQ("", NameVia(Item(dialog, IDC_GRID_RENAME_VIEW), "B")) << "renaming to its own name";
    EXPECT_EQ("Tento název již existuje. Zvolte jiný.", NameVia(Item(dialog, IDC_GRID_RENAME_VIEW), "C"));
    // Accepted, so the dialog's own list now holds a fourth sheet. The comparison with "A,B,C" at
    // the end shows that such edits reach the grid only with OK.
    EXPECT_EQ("", NameVia(Item(dialog, IDC_GRID_NEW_VIEW), "a")) << "the comparison is case-sensitive";
    Click(Item(dialog, IDCANCEL));
  }));
  EXPECT_EQ("B", ownName);
  EXPECT_EQ("29", limit);
  EXPECT_EQ("Chybný název. Zvolte jiný.", blanks);
  EXPECT_EQ("Tento název již existuje. Zvolte jiný.", existing);
  EXPECT_EQ("A,B,C", ViewNames(grid())) << "Storno applies nothing";
}

TEST_F(GridDialogs, WithoutEditViewsOnlyLinesUnitsAndDefaultsWork) {
  Open(GRDS_VIEWTABS);
  grid().SetHorizontalLines(PS_SOLID, RGB(0, 0, 0));
  grid().SetVerticalLines(PS_SOLID, RGB(255, 255, 255));
  // Starts at 0 so that the expected -1, the combo's answer for no selection, can come only from
  // the dialog.
  int colorSelection = 0;
  EXPECT_TRUE(Configure([&](HWND dialog) {
    for (int id : {IDC_GRID_VIEW_LIST, IDC_GRID_NEW_VIEW, IDC_GRID_DELETE_VIEW, IDC_GRID_RENAME_VIEW,
                   IDC_GRID_VIEW_UP, IDC_GRID_VIEW_DOWN})
      EXPECT_FALSE(IsEnabled(Item(dialog, id))) << id;
    for (int id : {IDC_GRID_DEFAULT_VIEWS, IDC_GRID_HORZ_STYLE, IDC_GRID_VERT_STYLE, IDC_GRID_LINE_COLOR,
                   IDC_GRID_SHOW_UNITS})
      EXPECT_TRUE(IsEnabled(Item(dialog, id))) << id;
    colorSelection = (int)::SendMessageA(Item(dialog, IDC_GRID_LINE_COLOR), CB_GETCURSEL, 0, 0);
    Click(Item(dialog, IDC_GRID_SHOW_UNITS));
    Click(Item(dialog, IDOK));
  }));
  EXPECT_EQ(-1, colorSelection) << "the lines have different colours";
  EXPECT_EQ("A,B,C", ViewNames(grid()));
  EXPECT_EQ(1, grid().m_nActiveView);
  EXPECT_EQ(1, grid().m_bShowUnits);
  // With no colour chosen, OK must not write one colour over both lines.
  EXPECT_EQ(RGB(0, 0, 0), grid().m_crHorzLine) << "each line keeps its own colour";
  EXPECT_EQ(RGB(255, 255, 255), grid().m_crVertLine);
  EXPECT_EQ("CONFIGURED", Notes());
}

TEST_F(GridDialogs, LinesFromTheCombos) {
  Open(GRDS_EDITVIEWS);
  // Setting a combo by message sends the dialog no change notification, so it has to read the
  // combos when OK is pressed. The one colour goes to both lines, even to the vertical one whose
  // style becomes PS_NULL.
  EXPECT_TRUE(Configure([&](HWND dialog) {
    ::SendMessageA(Item(dialog, IDC_GRID_HORZ_STYLE), CB_SETCURSEL, 1, 0);  // "Plná"
    ::SendMessageA(Item(dialog, IDC_GRID_VERT_STYLE), CB_SETCURSEL, 0, 0);  // "Žádná"
    ::SendMessageA(Item(dialog, IDC_GRID_LINE_COLOR), CB_SETCURSEL, 4, 0);  // grey 200
    Click(Item(dialog, IDOK));
  }));
  EXPECT_EQ(PS_SOLID, grid().m_nHorzLineStyle);
  EXPECT_EQ(RGB(200, 200, 200), grid().m_crHorzLine);
  EXPECT_EQ(PS_NULL, grid().m_nVertLineStyle);
  EXPECT_EQ(RGB(200, 200, 200), grid().m_crVertLine);
}

TEST_F(GridDialogs, DefaultsAfterTheQuestionAreNotUndoneByStorno) {
  // Four runs, each answer with and without sheet editing: the defaults button must work the same
  // in both styles.
  for (int answer : {IDNO, IDYES}) {
    for (int style : {GRDS_EDITVIEWS | GRDS_VIEWTABS, GRDS_VIEWTABS}) {
      Open(style);
      MessageBoxRecorder boxes;
      boxes.Answer(answer);
      std::string listAfter;
      EXPECT_FALSE(Configure([&](HWND dialog) {
        Click(Item(dialog, IDC_GRID_DEFAULT_VIEWS));
        // Read before Storno, to show that the reset appears in the open dialog's list at once and
        // not just in the grid.
        listAfter = ListItems(Item(dialog, IDC_GRID_VIEW_LIST));
        Click(Item(dialog, IDCANCEL));
      }));
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ("Opravdu chcete obnovit výchozí nastavení listů?", boxes.Boxes()[0].text);
      EXPECT_EQ("Dotaz", boxes.Boxes()[0].caption);
      EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), boxes.Boxes()[0].flags);
      const bool reset = answer == IDYES;
      EXPECT_EQ(reset ? "Vše" : "A,B,C", ViewNames(grid()));
      EXPECT_EQ(reset ? "Vše" : "A,B,C", listAfter);
      EXPECT_EQ(reset ? 0 : 1, grid().m_nActiveView);
      // There is no CONFIGURED even after a reset, because the dialog itself still ends with
      // Storno.
      EXPECT_EQ(reset ? "QUERYVIEWS0 VIEWSRESET" : "", Notes());
      owner.Close();
    }
  }
}

// --- The colour dialog.

struct ColorScript {
  // Static because the dialog calls Choose through a plain function pointer, which cannot carry an
  // object. The state outlives a test, so a test sets the answers and clears the initials before
  // use.
  static std::vector<COLORREF> answers, initials;
  static BOOL Choose(CWnd*, COLORREF initial, COLORREF* custom, COLORREF* chosen) {
    initials.push_back(initial);
    EXPECT_TRUE(custom != nullptr);
    // Running out of answers acts as a cancelled colour choice: FALSE, with the chosen colour left
    // unwritten. The initial colour has been recorded by then.
    if (answers.empty()) return FALSE;
    *chosen = answers.front();
    answers.erase(answers.begin());
    return TRUE;
  }
};
std::vector<COLORREF> ColorScript::answers, ColorScript::initials;

TEST_F(GridDialogs, TheColourDialogChangesOnlyTheCopiesInTheActiveSheet) {
  Open(GRDS_EDITVIEWS);
  CGrid& g = grid();
  g.AddViewColumn(1, kNumber, 60);
  g.AddViewColumn(1, kText, 60);
  // Sheet B now holds text, number, text. Giving the copy at index 2 colours of its own shows
  // which copy the dialog starts from.
  g.m_Views[1]->columns[2]->headerColor = RGB(1, 2, 3);
  g.m_Views[1]->columns[2]->textColor = RGB(4, 5, 6);
  auto previous = CGridColorConfigurationDialog::s_pChooseColor;
  CGridColorConfigurationDialog::s_pChooseColor = &ColorScript::Choose;
  // Used up in the order of the clicks below: red for the header, then blue for the text.
  ColorScript::answers = {RGB(255, 0, 0), RGB(0, 0, 255)};
  ColorScript::initials.clear();
  ModalWatchdog watchdog;
  PostTask([&] {
    HWND dialog = FindDialog("Nastavení barev");
    ASSERT_TRUE(dialog != nullptr);
    Shot(dialog, "nastaveni_barev");
    Click(Item(dialog, IDC_GRID_HEADER_COLOR));
    Click(Item(dialog, IDC_GRID_TEXT_COLOR));
    Click(Item(dialog, IDOK));
  });
  g.RunColorDialog(kText);
  // The pointer is shared by all dialogs of the class, so leaving the script in place would affect
  // later tests.
  CGridColorConfigurationDialog::s_pChooseColor = previous;
  EXPECT_EQ((std::vector<COLORREF>{RGB(1, 2, 3), RGB(4, 5, 6)}), ColorScript::initials)
      << "the buttons start from the last copy";
  const CGridView* active = g.m_Views[1];
  for (int i : {0, 2}) {
    EXPECT_EQ(RGB(255, 0, 0), active->columns[i]->headerColor) << i;
    EXPECT_EQ(RGB(0, 0, 255), active->columns[i]->textColor) << i;
  }
  EXPECT_NE(RGB(255, 0, 0), active->columns[1]->headerColor) << "another column";
  EXPECT_NE(RGB(255, 0, 0), g.m_Views[0]->columns[0]->headerColor) << "another sheet";
  EXPECT_NE(RGB(255, 0, 0), g.FindRegisteredColumn(kText)->headerColor) << "the registered column";
}

// --- The column chooser.

class ColumnChooser : public GridDialogs {
protected:
  void SetUp() override {
    GridDialogs::SetUp();
    SetGridDialogParent(&owner);
  }
  void TearDown() override {
    // The chooser is a static of CGrid, so it is closed while its grid and parent still exist. The
    // grid may be missing when a test failed to open it.
    if (owner.grid) owner.grid->CloseColumnChooser();
    SetGridDialogParent(nullptr);
    GridDialogs::TearDown();
  }
  CGridSelectColumnDialog* chooser() { return CGrid::s_pColumnChooser; }

  // Presses row in the chooser's list and releases over the grid's client
  // point (x, y), moving through the way there.
  void Drag(int row, int x, int y) {
    HWND list = chooser()->m_List.m_hWnd;
    RECT item;
    ::SendMessageA(list, LB_GETITEMRECT, row, (LPARAM)&item);
    // A point inside the row, from which the distance of the drag is measured.
    const POINT press = {item.left + 20, item.top + 3};
    // Captured mouse messages carry coordinates of the list, so the drop point goes from the grid
    // to the screen and then into the list. It can turn out negative there, hence the casts to
    // short.
    POINT drop = {x, y};
    ::ClientToScreen(grid().m_hWnd, &drop);
    ::ScreenToClient(list, &drop);
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ::SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 1, press.y + 1));
    dragWindowAfterDeadZone = chooser()->m_pDragWindow != nullptr;
    ::SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((short)((press.x + drop.x) / 2), (short)((press.y + drop.y) / 2)));
    ::SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((short)drop.x, (short)drop.y));
    // Read before the release, which takes away both the mark and the drag window.
    markWhileOver = grid().m_bDropMark;
    markPosition = grid().m_nDropPosition;
    dragWindowShown = chooser()->m_pDragWindow && ::IsWindowVisible(chooser()->m_pDragWindow->m_hWnd);
    ::SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM((short)drop.x, (short)drop.y));
    PumpMessages();
  }

  // The ids are joined without a separator, which is unambiguous only while they have one digit:
  // "132" means columns 1, 3 and 2.
  std::string ActiveIds() {
    std::string ids;
    const CGridView* view = grid().ActiveView();
    for (int i = 0; i < view->columns.Count; ++i) ids += std::to_string(view->columns[i]->id);
    return ids;
  }

  // The start value -2 is no valid drop position (-1 means before the first column), so a Drag
  // that never read the mark cannot pass for one that did.
  bool dragWindowAfterDeadZone = false, dragWindowShown = false;
  int markWhileOver = 0, markPosition = -2;
};

TEST_F(ColumnChooser, ListsTheVisibleRegisteredColumnsInOrder) {
  Open(GRDS_EDITVIEWS);
  grid().ToggleColumnChooser();
  ASSERT_TRUE(chooser() != nullptr);
  EXPECT_EQ("SELECTCOLUMNS", Notes());
  Shot(chooser()->m_hWnd, "vyber_sloupcu");
  std::string ids;
  for (int i = 0; i < chooser()->m_Columns.Count; ++i) ids += std::to_string(chooser()->m_Columns[i]->id);
  EXPECT_EQ("1234678", ids) << "kImage (5) is hidden";
  HWND list = chooser()->m_List.m_hWnd;
  EXPECT_EQ(7, (int)::SendMessageA(list, LB_GETCOUNT, 0, 0));
  EXPECT_EQ(0, (int)::SendMessageA(list, LB_GETCURSEL, 0, 0));
  EXPECT_EQ(grid().m_nHeaderHeightNoUnits, (int)::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_TRUE(grid().IsColumnChooserOpen());
  // The command again closes it.
  grid().ToggleColumnChooser();
  EXPECT_TRUE(chooser() == nullptr);
}

// A programming error: no dialog parent and no main window. The developer
// is told in the trace and in a box (which a test sees through the seam);
// the chooser still opens, without a parent.
TEST_F(ColumnChooser, WithoutADialogParentTheDeveloperIsTold) {
  Open(GRDS_EDITVIEWS);
  SetGridDialogParent(nullptr);
  // A precondition: with a main window present, the missing parent would not be the error this
  // test is about.
  ASSERT_EQ(nullptr, AfxGetMainWnd());
  testsupport::MessageBoxRecorder boxes;
  TraceRecords traces;
  grid().ToggleColumnChooser();
  const std::string text = "Je potreba zavolat SetGridDialogParent";
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(text, boxes.Boxes()[0].text);
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, text));
  ASSERT_TRUE(chooser() != nullptr);
  EXPECT_EQ(nullptr, ::GetParent(chooser()->m_hWnd));
}

TEST_F(ColumnChooser, ADragOntoTheHeaderInsertsACopyAtTheDropPosition) {
  Open(GRDS_EDITVIEWS);
  CGrid& g = grid();
  g.AddViewColumn(1, kNumber, 60);  // B: text, number
  g.RecalcLayout();
  g.ToggleColumnChooser();
  ASSERT_TRUE(chooser() != nullptr);
  const int y = g.m_rcHeader.top + 3;
  // Row 2 is kReal; dropped left of the number column's middle: after text.
  Drag(2, g.ActiveView()->columns[1]->x + 5, y);
  EXPECT_TRUE(dragWindowShown);
  EXPECT_FALSE(dragWindowAfterDeadZone) << "a move of 1 pixel starts no drag";
  EXPECT_EQ(1, markWhileOver);
  // Position 0 means after the column at index 0, so kReal (3) lands between text (1) and number
  // (2), giving "132".
  EXPECT_EQ(0, markPosition);
  EXPECT_EQ("132", ActiveIds());
  EXPECT_EQ(0, g.m_bDropMark) << "the mark goes with the release";
  EXPECT_TRUE(chooser()->m_pDragWindow == nullptr);
  EXPECT_TRUE(::GetCapture() == nullptr);
  // The same column again, right of every column: a second copy at the end.
  const CGridColumn* last = g.ActiveView()->columns[2];
  Drag(2, last->x + last->width + 5, y);
  EXPECT_EQ("1323", ActiveIds());
  // Released far below the header: nothing is added.
  Drag(0, 10, g.m_rcHeader.bottom + 40);
  // 40 pixels below the header is beyond the 10-pixel margin in which a drop still counts, so no
  // mark appears either.
  EXPECT_EQ(0, markWhileOver);
  EXPECT_EQ("1323", ActiveIds());
}

TEST_F(ColumnChooser, DropPositions) {
  Open(GRDS_EDITVIEWS);
  CGrid& g = grid();
  g.AddViewColumn(1, kNumber, 60);
  g.AddViewColumn(1, kReal, 60);
  g.RecalcLayout();
  const CGridView* view = g.ActiveView();
  const int left = view->columns[0]->x, right = view->columns[2]->x + view->columns[2]->width;
  const int top = g.m_rcHeader.top, bottom = g.m_rcHeader.bottom;
  // The columns are 60 wide, so their middles lie at left + 30, + 90 and + 150. A point up to a
  // middle belongs before that column, one pixel more after it: left + 30 gives -1, left + 31
  // gives 0. The header accepts drops 10 pixels around it, with the right and bottom limits
  // excluded: right + 9 is found, right + 10 is not.
  const struct { int x, y; BOOL found; int position; } cases[] = {
      {left - 11, top, FALSE, 0},       {left - 10, top, TRUE, -1},  {left, top, TRUE, -1},
      {left + 30, top, TRUE, -1},       {left + 31, top, TRUE, 0},   {left + 90, top, TRUE, 0},
      {left + 91, top, TRUE, 1},        {right - 1, top, TRUE, 2},   {right, top, TRUE, 2},
      {right + 9, top, TRUE, 2},        {right + 10, top, FALSE, 0}, {left + 5, top - 11, FALSE, 0},
      {left + 5, top - 10, TRUE, -1},   {left + 5, bottom + 9, TRUE, -1}, {left + 5, bottom + 10, FALSE, 0},
  };
  for (const auto& c : cases) {
    // A value no case expects; the position is compared just when the point was found.
    int position = 99;
    EXPECT_EQ(c.found, g.GetDropPosition(c.x, c.y, &position)) << c.x << "," << c.y;
    if (c.found) { EXPECT_EQ(c.position, position) << c.x << "," << c.y; }
  }
  // Three pixels along either axis make a drag. The axes are not added up, so a move of 2 and 2 is
  // still none.
  const struct { int dx, dy; BOOL apart; } distances[] = {{2, 2, FALSE}, {-2, 0, FALSE}, {3, 0, TRUE}, {0, -3, TRUE}};
  for (const auto& d : distances) EXPECT_EQ(d.apart, CGrid::IsDragDistance(10, 10, 10 + d.dx, 10 + d.dy));
}

TEST_F(ColumnChooser, KeepsItsPlacementAndFollowsAnotherGrid) {
  Open(GRDS_EDITVIEWS);
  grid().ToggleColumnChooser();
  ASSERT_TRUE(chooser() != nullptr);
  ::SetWindowPos(chooser()->m_hWnd, nullptr, 123, 77, 260, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages();
  RECT before;
  ::GetWindowRect(chooser()->m_hWnd, &before);
  // Closed by its close box (the grid destroys it), then opened again.
  ::SendMessageA(chooser()->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The chooser does not vanish inside the close command itself, so messages are pumped until the
  // grid has destroyed it.
  ASSERT_TRUE(PumpUntil([&] { return chooser() == nullptr; }));
  grid().ToggleColumnChooser();
  ASSERT_TRUE(chooser() != nullptr);
  RECT after;
  ::GetWindowRect(chooser()->m_hWnd, &after);
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.top, after.top);
  EXPECT_EQ(before.right - before.left, after.right - after.left);
  RECT list;
  ::GetWindowRect(chooser()->m_List.m_hWnd, &list);
  RECT client;
  ::GetClientRect(chooser()->m_hWnd, &client);
  EXPECT_EQ(client.right - 4, list.right - list.left) << "margins of 2 pixels";
  // The command in another grid points the open chooser at it.
  CGridOwner other;
  ASSERT_TRUE(other.Open(RegisterTestColumns, AddAllColumnsView));
  // Kept to show that the other grid takes over the same chooser object instead of opening a
  // second one.
  CGridSelectColumnDialog* open = chooser();
  other.grid->ToggleColumnChooser();
  EXPECT_EQ(open, chooser());
  EXPECT_EQ(other.grid, chooser()->m_pGrid);
  // This grid was opened without the hidden flag that Open sets on kImage, so all 8 columns are
  // listed rather than 7.
  EXPECT_EQ(8, chooser()->m_Columns.Count);
  other.Close();  // its destruction takes the chooser along
  EXPECT_TRUE(chooser() == nullptr);
}

}  // namespace
