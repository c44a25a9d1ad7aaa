// Rows, focus and selection, driven by scripts of grid operations: each step
// gives its result, the owner's log and the grid's rows with focus, anchor
// and selection afterwards. The scripts run through the callback and again
// through WM_NOTIFY with the answers in the dialog's result value.
#include <gtest/gtest.h>

#include <sstream>

#include "gridowner.h"
#include "tracetest.h"

namespace {

// Plays small tables of grid calls and compares what each call returns, what the owner was told
// and which rows end up focused, anchored and selected. RunScripts opens a new owner and grid for
// each script from Scripts, lets Run turn a step's text into a grid call, takes the owner's log
// and has State write out the rows. The steps of a script share one grid and one set of owner
// answers, so an expected state depends on the steps before it and a step can't be moved or
// dropped alone. The tests after the scripts call the grid directly, for answers, bad indexes and
// the state after opening.
struct Step {
  const char* op;
  int result;
  const char* log;
  // "f<focus> a<anchor> n<selected count> |" then each row as
  // <owner row>:<insertion number>, "*" for a selected row.
  const char* state;
};

// The style is applied before the first row is added and holds for the whole script; 0 means
// single select. The name serves to find the script in a failure message.
struct Script {
  const char* name;
  int style;
  std::vector<Step> steps;
};

// Reads the grid's members directly, so the state isn't filtered through the calls under test. "f1
// a1 n1 | 0:0 1:1* 2:2" means three rows, with the second one focused, anchor and selected. An
// empty grid gives "f0 a-1 n0 |".
std::string State(CGridOwner& owner) {
  const CGrid& grid = *owner.grid;
  // The count comes from the grid's own counter and the stars below from the row flags, so a
  // counter that drifts away from the flags shows up in the text.
  std::string text = "f" + std::to_string(grid.m_nFocus) + " a" + std::to_string(grid.m_nAnchor) + " n" +
                     std::to_string(grid.m_nSelected) + " |";
  for (int i = 0; i < grid.m_Items.Count; ++i) {
    const CGridItem& item = grid.m_Items.Items[i];
    // The insertion number tells the order of adding from the order shown. Inserting and deleting
    // renumber it: "ins 2 0" before rows 0:0 1:1 gives 2:0 0:1 1:2.
    text += " " + std::to_string(owner.RowOf(item.userData)) + ":" + std::to_string(item.insertion);
    if (item.flags & GRDIF_SELECTED) text += "*";
  }
  return text;
}

// Runs one operation of a script; "-" where the operation has no result.
int Run(CGridOwner& owner, const std::string& op) {
  std::istringstream in(op);
  std::string verb;
  // Operands that a step leaves out keep these zeros, because reading stops at the end of the
  // text: "add 0" runs with b and c 0, "count" with all three 0.
  int a = 0, b = 0, c = 0;
  in >> verb >> a >> b >> c;
  CGrid& grid = *owner.grid;
  // The second argument tells "add" from "adds": FALSE appends the row even in a sorted grid, TRUE
  // puts it where the sort keys want it.
  if (verb == "add") return grid.AddItem(owner.Data(a), FALSE, TRUE);
  if (verb == "adds") return grid.AddItem(owner.Data(a), TRUE, TRUE);
  if (verb == "ins") return grid.InsertItem(owner.Data(a), b, TRUE);
  if (verb == "del") return grid.DeleteItem(a);
  if (verb == "delall") return grid.DeleteAllItems();
  // b holds the new state bits and c the mask of bits to change. "set 2 0 8" clears bit 8 and
  // leaves the focus; "set 2 4 12" sets bit 4 and clears bit 8.
  if (verb == "set") return grid.SetItemState(a, b, c);
  if (verb == "get") return grid.GetItemState(a, b);
  if (verb == "next") return grid.GetNextItem(a, b);
  if (verb == "range") return grid.SelectRange(a, b, c);
  // The comma operator supplies a 0 for calls whose result isn't checked, so their steps expect 0
  // in the result column.
  if (verb == "desel") return grid.DeselectAll(), 0;
  if (verb == "selall") return grid.SelectAllRows(), 0;
  if (verb == "count") return grid.CountSelected();
  // a is a notification code and b the answer the owner gives to it from now on. It lasts until
  // another step overwrites it, which is why the first script sets -3000 back to 0 after the
  // refusal.
  if (verb == "answer") return owner.answers[a] = b, 0;
  // a is a column id and b the order, on sheet 0. The rows are sorted at once, without a "sort"
  // step.
  if (verb == "key") return grid.SetSortColumn(0, a, b);
  if (verb == "sort") return grid.Sort();
  if (verb == "find") {
    // A start value no row can have: if FindItem reported success without storing an index, the
    // step would show -99 instead of a believable row.
    int index = -99;
    return grid.FindItem(owner.Data(a), &index) ? index : -1;
  }
  if (verb == "data") {
    void* data = nullptr;
    return grid.GetItemData(a, &data) ? owner.RowOf(data) : -1;
  }
  // A mistyped verb fails the test here; otherwise its 0 could pass for the result of a real
  // operation.
  ADD_FAILURE() << "unknown operation " << op;
  return 0;
}

// Rows 0-9: number column values, rows 7 and 8 equal to row 2.
std::vector<TestRow> Rows() {
  std::vector<TestRow> rows(10);
  // The sorted script's positions follow from these values: ascending gives rows 5 1 3 2 7 8 4 9 0
  // 6. Rows 2, 7 and 8 tie at 30, so "adds 7" must land behind row 2 and "adds 8" behind row 7,
  // and sorting downwards must still leave them as 2 7 8.
  const int numbers[10] = {50, 10, 30, 20, 40, 5, 60, 30, 30, 45};
  for (int i = 0; i < 10; ++i) rows[i].number = numbers[i];
  return rows;
}

// The log of an accepted change: the owner is asked first and told afterwards. A refused change
// logs the first word alone.
const char kSelChange[] = "SELCHANGING SELCHANGED";

// In "set", "get" and "next", bit 4 is the focus and bit 8 the selection; for "next", bit 1
// searches upwards. "next" starts beside the given row, -1 meaning from the end it comes from, and
// a row must have all the bits asked for: with focus on row 0 and row 2 selected, "next -1 12"
// finds none. In single select, selecting a row also makes it the anchor, even when the focus
// stays elsewhere: "set 2 8 8" gives f1 a2. In multi select these steps leave the anchor at -1.
std::vector<Script> Scripts() {
  return {
      {"single select: focus, anchor and the one selected row",
       0,
       {{"add 0", 0, "", "f0 a-1 n0 | 0:0"},
        {"add 1", 1, "", "f0 a-1 n0 | 0:0 1:1"},
        {"add 2", 2, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set 1 12 12", 1, kSelChange, "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"set 1 12 12", 1, "", "f1 a1 n1 | 0:0 1:1* 2:2"},  // already so: no notification
        {"set 2 8 8", 1, kSelChange, "f1 a2 n1 | 0:0 1:1 2:2*"},
        {"set 0 4 4", 1, kSelChange, "f0 a2 n1 | 0:0 1:1 2:2*"},
        {"set 0 4 4", 1, "", "f0 a2 n1 | 0:0 1:1 2:2*"},
        {"set 2 0 8", 1, kSelChange, "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set 2 0 8", 1, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set 1 0 0", 1, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set 3 12 12", 0, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set -1 12 12", 0, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"answer -3000 1", 0, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set 1 12 12", 0, "SELCHANGING", "f0 a-1 n0 | 0:0 1:1 2:2"},  // refused
        {"answer -3000 0", 0, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set 1 12 12", 1, kSelChange, "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"get 1 12", 12, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"get 1 8", 8, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"get 0 12", 0, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"get 3 12", 0, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"count", 1, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"selall", 0, "", "f1 a1 n1 | 0:0 1:1* 2:2"},  // single select: nothing
        {"find 2", 2, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"find 5", -1, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"data 0", 0, "", "f1 a1 n1 | 0:0 1:1* 2:2"},
        {"data 3", -1, "", "f1 a1 n1 | 0:0 1:1* 2:2"}}},

      {"single select: inserting and deleting around focus and anchor",
       0,
       {{"add 0", 0, "", "f0 a-1 n0 | 0:0"},
        {"add 1", 1, "", "f0 a-1 n0 | 0:0 1:1"},
        {"set 1 12 12", 1, kSelChange, "f1 a1 n1 | 0:0 1:1*"},
        {"ins 2 0", 0, "", "f2 a2 n1 | 2:0 0:1 1:2*"},
        {"ins 3 3", 3, "", "f2 a2 n1 | 2:0 0:1 1:2* 3:3"},
        {"ins 4 5", -1, "", "f2 a2 n1 | 2:0 0:1 1:2* 3:3"},
        {"del 0", 1, "ITEMDELETED", "f1 a1 n1 | 0:0 1:1* 3:2"},
        {"del 1", 1, "ITEMDELETED", "f1 a-1 n0 | 0:0 3:1"},  // the anchor and focus row
        {"del 1", 1, "ITEMDELETED", "f0 a-1 n0 | 0:0"},
        {"del 1", 0, "", "f0 a-1 n0 | 0:0"},
        {"set 0 12 12", 1, kSelChange, "f0 a0 n1 | 0:0*"},
        {"del 0", 1, "ITEMDELETED", "f0 a-1 n0 |"},
        {"next -1 8", -1, "", "f0 a-1 n0 |"},
        {"delall", 1, "", "f0 a-1 n0 |"},  // empty: nothing sent
        {"add 5", 0, "", "f0 a-1 n0 | 5:0"},
        {"add 6", 1, "", "f0 a-1 n0 | 5:0 6:1"},
        {"delall", 1, "ALLITEMSDELETED", "f0 a-1 n0 |"}}},

      {"multi select: GetNextItem and ranges",
       GRDS_MULTISELECT,
       {{"add 0", 0, "", "f0 a-1 n0 | 0:0"},
        {"add 1", 1, "", "f0 a-1 n0 | 0:0 1:1"},
        {"add 2", 2, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"add 3", 3, "", "f0 a-1 n0 | 0:0 1:1 2:2 3:3"},
        {"set 1 8 8", 1, kSelChange, "f0 a-1 n1 | 0:0 1:1* 2:2 3:3"},
        {"set 3 12 12", 1, kSelChange, "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next -1 0", 0, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next -1 1", 3, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next 3 0", -1, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next 0 1", -1, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next -1 8", 1, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next 1 8", 3, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next 3 8", -1, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next 3 9", 1, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next -1 9", 3, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next -1 4", 3, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next -1 12", 3, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"next 4 8", -1, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},  // beyond the rows: none, not row 0
        {"next 9 0", -1, "", "f3 a-1 n2 | 0:0 1:1* 2:2 3:3*"},
        {"range 2 0 1", 1, "", "f3 a-1 n4 | 0:0* 1:1* 2:2* 3:3*"},
        {"range 1 4 0", 0, "", "f3 a-1 n4 | 0:0* 1:1* 2:2* 3:3*"},
        {"range -1 2 0", 0, "", "f3 a-1 n4 | 0:0* 1:1* 2:2* 3:3*"},
        {"range 1 2 0", 1, "", "f3 a-1 n2 | 0:0* 1:1 2:2 3:3*"},
        {"next 3 12", -1, "", "f3 a-1 n2 | 0:0* 1:1 2:2 3:3*"},  // a candidate past the end
        {"next 2 12", 3, "", "f3 a-1 n2 | 0:0* 1:1 2:2 3:3*"},
        {"del 0", 1, "ITEMDELETED", "f2 a-1 n1 | 1:0 2:1 3:2*"},
        {"set 0 4 4", 1, kSelChange, "f0 a-1 n1 | 1:0 2:1 3:2*"},
        {"next -1 12", -1, "", "f0 a-1 n1 | 1:0 2:1 3:2*"},
        {"count", 1, "", "f0 a-1 n1 | 1:0 2:1 3:2*"},
        {"selall", 0, "", "f0 a-1 n3 | 1:0* 2:1* 3:2*"},
        {"desel", 0, "", "f0 a-1 n0 | 1:0 2:1 3:2"},
        {"set 2 4 12", 1, kSelChange, "f2 a-1 n0 | 1:0 2:1 3:2"}}},  // focus moves, selection stays off

      {"sorted insertion goes after equal rows and moves focus and anchor",
       0,
       {{"add 0", 0, "", "f0 a-1 n0 | 0:0"},
        {"add 1", 1, "", "f0 a-1 n0 | 0:0 1:1"},
        {"add 2", 2, "", "f0 a-1 n0 | 0:0 1:1 2:2"},
        {"set 0 12 12", 1, kSelChange, "f0 a0 n1 | 0:0* 1:1 2:2"},
        {"key 2 1", 1, "", "f2 a2 n1 | 1:1 2:2 0:0*"},
        {"adds 7", 2, "", "f3 a3 n1 | 1:1 2:2 7:3 0:0*"},
        {"adds 8", 3, "", "f4 a4 n1 | 1:1 2:2 7:3 8:4 0:0*"},
        {"adds 5", 0, "", "f5 a5 n1 | 5:5 1:1 2:2 7:3 8:4 0:0*"},
        {"adds 6", 6, "", "f5 a5 n1 | 5:5 1:1 2:2 7:3 8:4 0:0* 6:6"},
        {"add 3", 7, "", "f5 a5 n1 | 5:5 1:1 2:2 7:3 8:4 0:0* 6:6 3:7"},  // unsorted: appended
        {"key 2 2", 1, "", "f1 a1 n1 | 6:6 0:0* 2:2 7:3 8:4 3:7 1:1 5:5"},
        {"adds 9", 2, "", "f1 a1 n1 | 6:6 0:0* 9:8 2:2 7:3 8:4 3:7 1:1 5:5"}}},
  };
}

void RunScripts(Delivery delivery) {
  for (const Script& script : Scripts()) {
    SCOPED_TRACE(script.name);
    CGridOwner owner(delivery);
    owner.rows = Rows();
    // Set before Open, because the log is compared as soon as the grid is open.
    owner.logCells = false;
    const int style = script.style;
    // ASSERT leaves RunScripts, so a grid that fails to open also skips the scripts after it.
    ASSERT_TRUE(owner.Open(
        [&](CGrid& grid) {
          grid.SetStyle(style);
          RegisterTestColumns(grid);
        },
        AddAllColumnsView));
    // Taking the log also empties it; otherwise these two entries would turn up in the first
    // step's log.
    EXPECT_EQ("QUERYVIEWS1 QUERYVIEWS0", owner.TakeLog());
    for (const Step& step : script.steps) {
      const int result = Run(owner, step.op);
      const std::string log = owner.TakeLog();
      const std::string state = State(owner);
      // EXPECT lets the script run on after a mismatch. As the steps share one grid, later
      // failures may just follow from the first one reported.
      EXPECT_EQ(step.result, result) << step.op;
      EXPECT_EQ(step.log, log) << step.op;
      EXPECT_EQ(step.state, state) << step.op;
    }
  }
}

TEST(GridRows, ScriptsThroughTheCallback) { RunScripts(Delivery::Callback); }

// The expected tables are the same as for the callback. The refused "set 1 12 12" is the step that
// shows the owner's 1 coming back through the result value.
TEST(GridRows, ScriptsThroughTheDialogResultValue) { RunScripts(Delivery::ResultValue); }

// A dialog that sets no result value answers 0: nothing is refused.
TEST(GridRows, ADialogWithoutResultValueAnswersZero) {
  CGridOwner owner(Delivery::NoResult);
  owner.rows = Rows();
  ASSERT_TRUE(owner.Open(RegisterTestColumns, AddAllColumnsView));
  owner.TakeLog();
  // The owner wants to refuse, but with this delivery its answer doesn't reach the grid. The log
  // below shows that it was asked all the same.
  owner.answers[GRDN_SELCHANGING] = 1;
  CGrid& grid = *owner.grid;
  grid.AddItem(owner.Data(0), FALSE, TRUE);
  grid.AddItem(owner.Data(1), FALSE, TRUE);
  EXPECT_EQ(1, grid.SetItemState(1, 12, 12));
  EXPECT_EQ(std::string(kSelChange), owner.TakeLog());
  EXPECT_EQ(1, grid.m_nFocus);
  // Without an answer wanted the grid gets 1 back, whatever the owner did.
  EXPECT_EQ(1, grid.NotifyHeader(GRDN_SELCHANGED, FALSE));
}

// A result value left by one notification is not the answer to the next.
TEST(GridRows, AStaleResultValueIsNotAnAnswer) {
  CGridOwner owner(Delivery::ResultValue);
  owner.rows = Rows();
  ASSERT_TRUE(owner.Open(RegisterTestColumns, AddAllColumnsView));
  CGrid& grid = *owner.grid;
  grid.AddItem(owner.Data(0), FALSE, TRUE);
  grid.AddItem(owner.Data(1), FALSE, TRUE);
  owner.answers[GRDN_SELCHANGED] = 1;  // stored by the dialog, asked by nobody
  // SELCHANGED is the last notification of this change, so its 1 is what stays behind in the
  // dialog.
  EXPECT_EQ(1, grid.SetItemState(1, 12, 12));
  // Makes sure the stale 1 is really there; without it the next change would succeed and prove
  // nothing.
  EXPECT_EQ(1, ::GetWindowLongPtrA(owner.m_hWnd, DWLP_MSGRESULT));
  // The handler sets nothing for SELCHANGING: the change is not refused.
  EXPECT_EQ(1, grid.SetItemState(0, 12, 12));
  EXPECT_EQ(0, grid.m_nFocus);
}

TEST(GridRows, WithACallbackAnUnwantedAnswerIsOne) {
  CGridOwner owner;
  ASSERT_TRUE(owner.Open(RegisterTestColumns, AddAllColumnsView));
  // The answer 7 differs from both 0 and 1, so the checks can tell a passed-on answer from a fixed
  // one. NotifyHeader's second argument says whether an answer is wanted: FALSE gives 1, TRUE
  // gives the owner's 7.
  owner.answers[GRDN_ITEMDELETED] = 7;
  owner.answers[GRDN_SELCHANGING] = 7;
  EXPECT_EQ(1, owner.grid->NotifyHeader(GRDN_ITEMDELETED, FALSE));
  EXPECT_EQ(7, owner.grid->NotifyHeader(GRDN_SELCHANGING, TRUE));
}

TEST(GridRows, BadIndexesAreTracedAndChangeNothing) {
  CGridOwner owner;
  owner.rows = Rows();
  ASSERT_TRUE(owner.Open(RegisterTestColumns, AddAllColumnsView));
  CGrid& grid = *owner.grid;
  grid.AddItem(owner.Data(0), FALSE, TRUE);
  // Created after the row is added, so that the list holds records of the four bad calls alone.
  TraceRecords traces;
  void* data = nullptr;
  EXPECT_EQ(0, grid.GetItemData(1, &data));
  EXPECT_EQ(0, grid.DeleteItem(-1));
  EXPECT_EQ(-1, grid.GetNextItem(1, 8));
  EXPECT_EQ(0, grid.SetItemState(5, 12, 12));
  // Comparing the whole list checks that each bad call leaves one record, in call order.
  // GetNextItem is tried with 1 since -1 is a valid start for it.
  EXPECT_EQ((std::vector<std::string>{"Pristup na neexistujici polozku. Index = 1",
                                      "Pristup na neexistujici polozku. Index = -1",
                                      "Pristup na neexistujici polozku. Index = 1",
                                      "Pristup na neexistujici polozku. Index = 5"}),
            traces.Texts());
  EXPECT_EQ(1, grid.GetItemCount());
}

// The owner may not be the dialog: the records name the grid and its id.
TEST(GridRows, ConstructionAsksForColumnsThenSheetsAndInitialisesTheState) {
  CGridOwner owner(Delivery::ResultValue);
  // Starts at -1 so that the 0 expected below also proves that the column callback ran, and ran
  // before any sheet existed.
  int viewsAtColumns = -1;
  ASSERT_TRUE(owner.Open([&](CGrid& grid) { viewsAtColumns = grid.m_Views.Count; RegisterTestColumns(grid); },
                         AddAllColumnsView));
  EXPECT_EQ("QUERYVIEWS1 QUERYVIEWS0", owner.TakeLog());
  EXPECT_EQ(0, viewsAtColumns);
  const CGrid& grid = *owner.grid;
  EXPECT_EQ(8, grid.m_Columns.Count);
  EXPECT_EQ(1, grid.m_Views.Count);
  EXPECT_EQ(0, grid.GetActiveViewIndex());
  EXPECT_EQ(-1, grid.m_nAnchor);
  EXPECT_EQ(-1, grid.m_nRangeAnchor);
  // An empty grid has its focus at 0, not -1, while both anchors are -1. Code that uses m_nFocus
  // as an index must check the row count first.
  EXPECT_EQ(0, grid.m_nFocus);
  EXPECT_EQ(32, grid.m_nTabStart);
  EXPECT_EQ(PS_NULL, grid.m_nHorzLineStyle);
  EXPECT_STREQ("Klikněte pravým tlačítkem na hlavičce tabulky a přidejte listy.", grid.m_Hints[1]);
  // The fonts copy the dialog's font; the bold one is bold.
  LOGFONTA dialogFont = {}, font = {}, bold = {};
  ::GetObjectA((HFONT)::SendMessageA(owner.m_hWnd, WM_GETFONT, 0, 0), sizeof(dialogFont), &dialogFont);
  ::GetObjectA(grid.m_hFont, sizeof(font), &font);
  ::GetObjectA(grid.m_hBoldFont, sizeof(bold), &bold);
  EXPECT_STREQ(dialogFont.lfFaceName, font.lfFaceName);
  EXPECT_EQ(dialogFont.lfHeight, font.lfHeight);
  EXPECT_EQ(FW_BOLD, bold.lfWeight);
  // Compares handles, not font properties: until something changes it, the row font is the very
  // same object as the grid's font.
  EXPECT_EQ(grid.m_hFont, grid.m_hRowFont);
  // The record defaults: "not set" values.
  EXPECT_EQ(INT_MIN, grid.m_Notify.item.intValue);
  EXPECT_EQ(-1.501e38, grid.m_Notify.item.realValue);
  EXPECT_EQ(nullptr, grid.m_Notify.item.text);
}

}  // namespace
