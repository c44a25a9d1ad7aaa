// Sorting against a plain stable reference sort, the header's sort commands,
// sorted insertion and Czech text keys. The numeric cases run with the
// floating-point traps on, so a comparison that is not quiet stops the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "fptraps.h"
#include "gridowner.h"
#include "testsupport.h"
#include "tracetest.h"

namespace {

// Checks the grid's row order against orders worked out apart from it. ReferenceOrder sorts the
// owner's row numbers with std::stable_sort and ReferenceCell, GridOrder reads the row numbers out
// of the grid, and the two lists must be equal, ties included. The GridSort fixture opens a grid
// with one sheet; a test then adds rows and sorts either by SetKeys followed by Sort or by the
// grid's own header and column commands. A sort level lives in two places, the column's sortOrder
// and the sheet's sortKeys, and the tests check that both change together. The last test measures
// how deep the sort nests on the stack.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The columns the random test draws its keys from. kTime is left out because its cells compare
// equal and leave a trace, which a test of its own covers.
const int kSortable[] = {kText, kNumber, kReal, kYesNo, kImage, kOwnerCompared, kText2};

// column is a column id, not a position in the sheet. order is 1 for ascending and 2 for
// descending; 0, the state of an unsorted column, isn't used in a key.
struct Key {
  int column;
  int order;
};

// The rules, written out plainly: an empty cell (or a NaN real) is below
// every value; owner-compared cells by the owner's key; descending negates.
int ReferenceCell(const TestRow& a, const TestRow& b, int column) {
  // Comes before the check for empty cells, so the empty bit of this column has no effect. The two
  // comparisons give -1, 0 or 1; a subtraction would overflow for keys such as INT_MIN and
  // INT_MAX.
  if (column == kOwnerCompared) return (a.ownerKey > b.ownerKey) - (a.ownerKey < b.ownerKey);
  // The shift binds tighter than &, so this tests bit number column of the mask. With empty = 6,
  // the cells of columns 1 and 2 are empty.
  const bool emptyA = (a.empty >> column & 1) || (column == kReal && std::isnan(a.real));
  const bool emptyB = (b.empty >> column & 1) || (column == kReal && std::isnan(b.real));
  // Two empty cells tie, so the next key decides. Because the caller negates the result for a
  // descending key, empty cells come first when ascending and last when descending.
  if (emptyA || emptyB) return emptyA && emptyB ? 0 : emptyA ? -1 : 1;
  switch (column) {
    // lstrcmpA compares by locale, not by byte value. Its result is reduced to -1, 0 or 1 like
    // that of the other columns.
    case kText: return (::lstrcmpA(a.text.c_str(), b.text.c_str()) > 0) - (::lstrcmpA(a.text.c_str(), b.text.c_str()) < 0);
    case kText2: return (::lstrcmpA(a.text2.c_str(), b.text2.c_str()) > 0) - (::lstrcmpA(a.text2.c_str(), b.text2.c_str()) < 0);
    case kNumber: return (a.number > b.number) - (a.number < b.number);
    // isless and isgreater raise no invalid-operation exception, which matters with the traps on.
    // 0.0 and -0.0 tie here.
    case kReal: return std::isless(a.real, b.real) ? -1 : std::isgreater(a.real, b.real) ? 1 : 0;
    // Any nonzero value means yes, so -1, 1 and 3 tie with each other and rank above 0.
    case kYesNo: return (a.yesNo != 0) - (b.yesNo != 0);
    case kImage: return (a.image > b.image) - (a.image < b.image);
  }
  return 0;
}

// added lists the owner's rows in the order they went into the grid. The stable sort keeps that
// order among ties, and with no keys it returns the list as it came.
std::vector<int> ReferenceOrder(const std::vector<TestRow>& rows, const std::vector<int>& added,
                                const std::vector<Key>& keys) {
  std::vector<int> order = added;
  // Keys past the fourth don't count. The random test sets up to five, so the grid has to ignore
  // the fifth one too.
  const size_t used = std::min<size_t>(keys.size(), 4);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (size_t k = 0; k < used; ++k) {
      int result = ReferenceCell(rows[a], rows[b], keys[k].column);
      // The cell result is negated rather than the finished list reversed, so rows that tie stay
      // in adding order in a descending sort as well.
      if (keys[k].order == GRDSORT_DESCENDING) result = -result;
      if (result) return result < 0;
    }
    // Rows equal in all keys must answer false both ways, or std::stable_sort's ordering
    // requirement would be broken.
    return false;
  });
  return order;
}

std::vector<int> GridOrder(CGridOwner& owner) {
  std::vector<int> order;
  for (int i = 0; i < owner.grid->m_Items.Count; ++i) order.push_back(owner.RowOf(owner.grid->m_Items.Items[i].userData));
  return order;
}

// Draws from short lists of values so that ties are frequent; without them neither the later keys
// nor the stability of the sort would be tested.
std::vector<TestRow> RandomRows(std::mt19937& random, int count) {
  const char* const words[] = {"okno", "dveře", "strop", "podlaha", "Okno", "kout", "balkon", ""};
  // The extremes catch a comparison done by subtraction: INT_MIN - 1 doesn't fit into an int.
  const int numbers[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 7, INT_MAX - 1, INT_MAX};
  // NaN has to rank as an empty cell, and 0.0 and -0.0 have to tie.
  const double reals[] = {kNaN, -1e300, -2.5, 0.0, -0.0, 2.5, 1e-300, 1e300};
  std::vector<TestRow> rows(count);
  for (TestRow& row : rows) {
    row.text = words[random() % 8];
    row.text2 = words[random() % 8];
    row.number = numbers[random() % 8];
    row.real = reals[random() % 8];
    row.yesNo = (int)(random() % 3) * 2 - 1;  // -1, 1 and 3 all mean yes, like 0 does not
    if (random() % 4 == 0) row.yesNo = 0;
    row.image = (int)(random() % 4) - 1;
    row.ownerKey = numbers[random() % 8];
    // About a third of the rows get random empty bits. The mask 0x1FE leaves bits 1 to 8, so bit 0
    // stays clear.
    row.empty = random() % 3 == 0 ? (unsigned)(random() & 0x1FE) : 0;
  }
  return rows;
}

class GridSort : public testsupport::FpTrapy {
protected:
  // ASSERT in here leaves just this function, not the test that called it.
  void Open(int style = 0) {
    owner.logCells = false;
    ASSERT_TRUE(owner.Open(
        [style](CGrid& grid) {
          // The header style is added to whatever style is asked for, since SortByHeaderClick
          // sorts nothing without it.
          grid.SetStyle(style | GRDS_SORTHEADER);
          RegisterTestColumns(grid);
        },
        AddAllColumnsView));
  }
  CGridView& View() { return *owner.grid->m_Views[0]; }
  // FindColumn turns a column id into its position in the sheet. SortByHeaderClick and
  // SortByHeaderMenu take that position, SetSortColumn takes the id.
  CGridColumn* Column(int id) { return View().columns[View().FindColumn(id)]; }
  // Sets several keys at once, which SetSortColumn can't do as it replaces the key before. It
  // doesn't sort; the caller runs Sort or adds rows afterwards.
  void SetKeys(const std::vector<Key>& keys) {
    View().ClearSortKeys();
    for (const Key& key : keys) {
      // The key list holds just the column, so the direction has to be stored in the column
      // itself.
      Column(key.column)->sortOrder = key.order;
      View().sortKeys.Add(Column(key.column));
    }
  }
  CGridOwner owner;
};

TEST_F(GridSort, MatchesAStableReferenceSortWithFocusAndAnchorKept) {
  std::mt19937 random(18);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // The previous trial's grid goes first, because its items refer to the rows replaced on the
    // next line.
    owner.Close();
    owner.rows = RandomRows(random, 1 + (int)(random() % 60));
    Open();
    const int count = (int)owner.rows.size();
    std::vector<int> added;
    // Adding from the last row to the first makes grid positions differ from owner row numbers:
    // with 5 rows, row 4 is at position 0 and row 0 at position 4. A mix-up of the two then shows.
    for (int i = count - 1; i >= 0; --i) {
      ASSERT_EQ((int)added.size(), owner.grid->AddItem(owner.Data(i), FALSE, FALSE));
      added.push_back(i);
    }
    const int focusRow = (int)(random() % count), anchorRow = (int)(random() % count);
    // State 12 selects the row and makes it the anchor. The next line moves the focus alone, so
    // focus and anchor can be on different rows; position count - 1 - r holds owner row r.
    ASSERT_TRUE(owner.grid->SetItemState(count - 1 - anchorRow, 12, 12));
    ASSERT_TRUE(owner.grid->SetItemState(count - 1 - focusRow, 4, 4));

    std::vector<Key> keys;
    const int keyCount = 1 + (int)(random() % 5);
    std::vector<int> columns(std::begin(kSortable), std::end(kSortable));
    // Taking the first keys of a shuffled list keeps a column from being used twice.
    std::shuffle(columns.begin(), columns.end(), random);
    for (int k = 0; k < keyCount; ++k) keys.push_back({columns[k], 1 + (int)(random() % 2)});
    SetKeys(keys);
    ASSERT_TRUE(owner.grid->Sort());
    ASSERT_EQ(ReferenceOrder(owner.rows, added, keys), GridOrder(owner));
    // The positions may change with the sort, but focus and anchor must still lead to the same
    // owner rows.
    EXPECT_EQ(focusRow, owner.RowOf(owner.grid->m_Items[owner.grid->m_nFocus].userData));
    EXPECT_EQ(anchorRow, owner.RowOf(owner.grid->m_Items[owner.grid->m_nAnchor].userData));
    EXPECT_EQ(1, owner.grid->CountSelected());
    EXPECT_EQ(1, owner.grid->m_bSorted);

    // Without keys the order of adding comes back.
    SetKeys({});
    ASSERT_TRUE(owner.grid->Sort());
    EXPECT_EQ(added, GridOrder(owner));
    EXPECT_EQ(focusRow, owner.RowOf(owner.grid->m_Items[owner.grid->m_nFocus].userData));
    EXPECT_EQ(0, owner.grid->m_bSorted);
  }
}

TEST_F(GridSort, SortedInsertionMatchesTheReference) {
  std::mt19937 random(5105);
  owner.rows = RandomRows(random, 80);
  Open();
  const std::vector<Key> keys = {{kReal, GRDSORT_DESCENDING}, {kNumber, GRDSORT_ASCENDING}};
  // The keys are set while the grid is empty, so each row added below has to find its place among
  // rows already in order.
  SetKeys(keys);
  std::vector<int> added;
  for (int i = 0; i < 80; ++i) {
    owner.grid->AddItem(owner.Data(i), TRUE, TRUE);
    added.push_back(i);
    // Compared after every insertion, so a failure names the first row that went to the wrong
    // place.
    ASSERT_EQ(ReferenceOrder(owner.rows, added, keys), GridOrder(owner)) << "after row " << i;
  }
}

TEST_F(GridSort, TimeCellsCompareEqualWithATrace) {
  owner.rows.resize(4);
  Open();
  // Adds rows 3, 2, 1, 0. As all cells tie, this order must survive the sort, and a sorted
  // insertion afterwards goes to the end, at index 4.
  for (int i = 0; i < 4; ++i) owner.grid->AddItem(owner.Data(3 - i), FALSE, FALSE);
  TraceRecords traces;
  ASSERT_TRUE(owner.grid->SetSortColumn(0, kTime, GRDSORT_DESCENDING));
  EXPECT_EQ((std::vector<int>{3, 2, 1, 0}), GridOrder(owner));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "tohle to bude chtit dopsat..."));
  EXPECT_EQ(4, owner.grid->AddItem(owner.Data(0), TRUE, FALSE));
}

TEST_F(GridSort, CellsOfAnUnknownTypeCompareEqualWithATrace) {
  // The column's type is 9, the number the trace below reports. The values 1 and 2 differ, so the
  // result 0 shows that they aren't compared.
  CGridColumn column(1, 0, 0, nullptr, nullptr, GRDA_LEFT, 9, 0, 10, 0, nullptr);
  structGridItemInfo a, b;
  a.column = b.column = &column;
  a.intValue = 1;
  b.intValue = 2;
  TraceRecords traces;
  EXPECT_EQ(0, a.Compare(b));
  EXPECT_EQ(0, b.Compare(a));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Neznamy typ = 9"));
  // An empty cell is still below any value, whatever the type.
  b.noValue = 1;
  EXPECT_EQ(1, a.Compare(b));
  EXPECT_EQ(-1, b.Compare(a));
}

TEST_F(GridSort, SetSortColumnChecksSheetColumnAndOrder) {
  owner.rows.resize(2);
  Open();
  TraceRecords traces;
  EXPECT_FALSE(owner.grid->SetSortColumn(1, kText, 1));
  EXPECT_FALSE(owner.grid->SetSortColumn(0, 99, 1));
  // Order 0 is refused here, although it is what an unsorted column holds; sorting by a single
  // column needs a direction.
  EXPECT_FALSE(owner.grid->SetSortColumn(0, kText, 0));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Pristup na neexistujici polozku. ViewIndex = 1"));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Pristup na neexistujici sloupec. ColumnID= 99"));
  EXPECT_EQ(0, View().sortKeys.Count);
  ASSERT_TRUE(owner.grid->SetSortColumn(0, kText, 1));
  ASSERT_TRUE(owner.grid->SetSortColumn(0, kNumber, 2));
  // The second call replaces the first key instead of adding a level, and the column dropped from
  // the list gets its order set back to 0.
  ASSERT_EQ(1, View().sortKeys.Count);
  EXPECT_EQ(Column(kNumber), View().sortKeys[0]);
  EXPECT_EQ(0, Column(kText)->sortOrder);
}

// Czech words whose order differs from the byte order of code page 1250 but
// not between the Czech rules and the general ones (no "ch", no letter that
// differs only by its háček from a neighbour in the list).
TEST_F(GridSort, TextKeysFollowTheCzechLocale) {
  const std::vector<std::string> sorted = {"áje", "ano", "bod", "čas", "dům", "pes", "řeka", "Šárka", "Tomáš", "zima"};
  const std::vector<int> shuffled = {7, 2, 9, 0, 5, 3, 8, 1, 6, 4};
  // Row i gets the word at shuffled[i], so row 0 is "Šárka" and row 1 "bod".
  for (int i : shuffled) owner.rows.push_back(TestRow{sorted[i]});
  Open();
  for (size_t i = 0; i < shuffled.size(); ++i) owner.grid->AddItem(owner.Data((int)i), FALSE, FALSE);
  std::vector<std::string> shown;
  auto Texts = [&] {
    std::vector<std::string> texts;
    for (int row : GridOrder(owner)) texts.push_back(owner.rows[row].text);
    return texts;
  };
  ASSERT_TRUE(owner.grid->SetSortColumn(0, kText, GRDSORT_ASCENDING));
  EXPECT_EQ(sorted, Texts());
  ASSERT_TRUE(owner.grid->SetSortColumn(0, kText, GRDSORT_DESCENDING));
  // An exact reversal is right here because no two words tie; tied rows would keep their adding
  // order.
  EXPECT_EQ(std::vector<std::string>(sorted.rbegin(), sorted.rend()), Texts());
}

TEST_F(GridSort, HeaderClicksCycleAndStackUpToFourLevels) {
  testsupport::MessageBoxRecorder boxes;
  owner.rows = {{"b", 2}, {"a", 1}, {"c", 1}, {"a", 2}, {"b", 1}};
  Open();
  for (int i = 0; i < 5; ++i) owner.grid->AddItem(owner.Data(i), FALSE, FALSE);
  CGrid& grid = *owner.grid;
  const int text = View().FindColumn(kText), number = View().FindColumn(kNumber);

  // Without Shift a column goes from ascending to descending to unsorted. Rows 1 and 3 tie at "a"
  // and rows 0 and 4 at "b", and both pairs keep their order in either direction.
  grid.SortByHeaderClick(text, FALSE);
  EXPECT_EQ((std::vector<int>{1, 3, 0, 4, 2}), GridOrder(owner));
  grid.SortByHeaderClick(text, FALSE);
  EXPECT_EQ((std::vector<int>{2, 0, 4, 1, 3}), GridOrder(owner));
  grid.SortByHeaderClick(text, FALSE);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), GridOrder(owner));
  EXPECT_EQ(0, View().sortKeys.Count);

  // A second level with Shift; a click without Shift starts over.
  grid.SortByHeaderClick(number, FALSE);
  // The new level goes behind the existing one: number 1 gives rows 1, 4, 2 by text, then number 2
  // gives rows 3, 0.
  grid.SortByHeaderClick(text, TRUE);
  EXPECT_EQ((std::vector<int>{1, 4, 2, 3, 0}), GridOrder(owner));
  // Drops the other level but continues the column's own cycle: text was ascending as the second
  // key, so it becomes descending.
  grid.SortByHeaderClick(text, FALSE);
  EXPECT_EQ(1, View().sortKeys.Count);
  EXPECT_EQ(0, Column(kNumber)->sortOrder);
  EXPECT_EQ(GRDSORT_DESCENDING, Column(kText)->sortOrder);

  // Four levels; the fifth is refused and changes nothing.
  grid.SortByHeaderClick(number, TRUE);
  grid.SortByHeaderClick(View().FindColumn(kReal), TRUE);
  grid.SortByHeaderClick(View().FindColumn(kYesNo), TRUE);
  ASSERT_EQ(4, View().sortKeys.Count);
  const std::vector<int> before = GridOrder(owner);
  grid.SortByHeaderClick(View().FindColumn(kImage), TRUE);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Příliš mnoho úrovní řazení.", boxes.Boxes()[0].text);
  EXPECT_EQ("Info", boxes.Boxes()[0].caption);
  EXPECT_EQ((UINT)(MB_OK | MB_ICONINFORMATION), boxes.Boxes()[0].flags);
  EXPECT_EQ(4, View().sortKeys.Count);
  EXPECT_EQ(0, Column(kImage)->sortOrder);
  EXPECT_EQ(before, GridOrder(owner));

  // Shift-clicking a key until its order is 0 removes it; then a fifth fits.
  grid.SortByHeaderClick(number, TRUE);  // 1 → 2
  grid.SortByHeaderClick(number, TRUE);  // 2 → 0
  EXPECT_EQ(3, View().sortKeys.Count);
  EXPECT_FALSE(View().IsSortKey(Column(kNumber)));
  grid.SortByHeaderClick(View().FindColumn(kImage), TRUE);
  EXPECT_EQ(4, View().sortKeys.Count);
  // Still the one box from the refused click, so the last click was accepted without a message.
  EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST_F(GridSort, DescendingFirstColumnsAndTheHeaderMenu) {
  owner.rows = {{"b", 2}, {"a", 1}, {"c", 3}};
  Open();
  for (int i = 0; i < 3; ++i) owner.grid->AddItem(owner.Data(i), FALSE, FALSE);
  CGrid& grid = *owner.grid;
  // The flag turns the cycle round: descending, ascending, unsorted.
  Column(kNumber)->flags |= GRDCF_DESCENDING_FIRST;
  const int number = View().FindColumn(kNumber), text = View().FindColumn(kText);
  grid.SortByHeaderClick(number, FALSE);
  EXPECT_EQ(GRDSORT_DESCENDING, Column(kNumber)->sortOrder);
  EXPECT_EQ((std::vector<int>{2, 0, 1}), GridOrder(owner));
  grid.SortByHeaderClick(number, FALSE);
  EXPECT_EQ((std::vector<int>{1, 0, 2}), GridOrder(owner));
  grid.SortByHeaderClick(number, FALSE);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), GridOrder(owner));

  // The menu names the direction instead of stepping through the cycle, and like a click without
  // Shift it leaves one key.
  grid.SortByHeaderMenu(text, GRDSORT_ASCENDING);
  EXPECT_EQ((std::vector<int>{1, 0, 2}), GridOrder(owner));
  grid.SortByHeaderMenu(text, GRDSORT_DESCENDING);
  EXPECT_EQ((std::vector<int>{2, 0, 1}), GridOrder(owner));
  grid.SortByHeaderMenu(text, GRDSORT_DESCENDING);  // the direction it has: unsorted
  EXPECT_EQ(0, View().sortKeys.Count);
  EXPECT_EQ(0, Column(kText)->sortOrder);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), GridOrder(owner));
}

// A sort from the header moves the focused record; the rows scroll with it so
// that it keeps its distance from the top row, and the scroll bar follows.
TEST_F(GridSort, HeaderSortKeepsTheFocusedRecordAtItsPlaceInView) {
  // Ascending, the record is at row 120 with row 117 on top. Descending, it is at 200 - 1 - 120 =
  // 79 and the top row must become 76.
  const int count = 200, record = 120, offset = 3;
  for (int i = 0; i < count; ++i) owner.rows.push_back({"r", i});
  Open();
  for (int i = 0; i < count; ++i) owner.grid->AddItem(owner.Data(i), FALSE, FALSE);
  CGrid& grid = *owner.grid;
  grid.UpdateScrollRange();
  // The record must be in view at its distance from the top, or keeping its place would mean
  // nothing.
  ASSERT_GT(grid.m_nVisibleRows, offset + 2);
  ASSERT_TRUE(grid.SetItemState(record, 4, 4));
  grid.m_nTop = record - offset;
  const int number = View().FindColumn(kNumber);
  struct Step {
    const char* what;
    std::function<void()> sort;
    int focusRow;
  };
  // The order of the steps matters: the second click is descending because the first was
  // ascending, and choosing the current direction from the menu would remove the sort.
  const Step steps[] = {
      {"click: ascending, nothing moves", [&] { grid.SortByHeaderClick(number, FALSE); }, record},
      {"click: descending", [&] { grid.SortByHeaderClick(number, FALSE); }, count - 1 - record},
      {"menu: ascending", [&] { grid.SortByHeaderMenu(number, GRDSORT_ASCENDING); }, record},
      {"menu: descending", [&] { grid.SortByHeaderMenu(number, GRDSORT_DESCENDING); }, count - 1 - record},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.sort();
    ASSERT_EQ(step.focusRow, grid.m_nFocus);
    EXPECT_EQ(record, owner.RowOf(grid.m_Items[grid.m_nFocus].userData));
    EXPECT_EQ(step.focusRow - offset, grid.m_nTop);
    EXPECT_EQ(grid.m_nTop, ::GetScrollPos(grid.m_hWnd, SB_VERT));
  }
}

TEST_F(GridSort, WithoutTheSortHeaderStyleAClickOnlyReleasesTheHeader) {
  owner.rows = {{"b"}, {"a"}};
  owner.logCells = false;
  // Opened directly because the fixture's Open would add the header style.
  ASSERT_TRUE(owner.Open(RegisterTestColumns, AddAllColumnsView));
  for (int i = 0; i < 2; ++i) owner.grid->AddItem(owner.Data(i), FALSE, FALSE);
  Column(kText)->pressed = 1;
  owner.grid->SortByHeaderClick(View().FindColumn(kText), FALSE);
  EXPECT_EQ(0, Column(kText)->pressed);
  EXPECT_EQ(0, View().sortKeys.Count);
  EXPECT_EQ((std::vector<int>{0, 1}), GridOrder(owner));
}

// An owner that answers as badly as it can (McIlroy's adversary) drives a
// quicksort to its worst case, in which recursing into both parts nests as
// deep as half the rows. The sort must stay shallow and still give the order
// the answers imply.
struct Adversary {
  // Each item starts as gas, with value n, above any value it can be frozen to. Freezing hands out
  // 0, 1, 2 and so on, so answers already given stay true.
  explicit Adversary(int n) : value(n, n), gas(n) {}
  int Compare(int x, int y) {
    // Of two gas items one has to be fixed, preferably the candidate, which is likely the pivot.
    // With n = 2000, Compare(0, 1) freezes item 1 to 0 and returns 2000; Compare(0, 2) then
    // freezes item 0 to 1 and returns -1999.
    if (value[x] == gas && value[y] == gas) Freeze(x == candidate ? x : y);
    if (value[x] == gas) candidate = x;
    else if (value[y] == gas) candidate = y;
    return value[x] - value[y];
  }
  void Freeze(int x) { value[x] = solid++; }
  std::vector<int> value;
  int gas, solid = 0, candidate = -1;
};

TEST_F(GridSort, WorstCaseDataSortsWithAShallowStack) {
  const int n = 2000;
  owner.rows.resize(n);
  Open();
  Adversary adversary(n);
  char top = 0;
  // The address of a local stands for the stack depth. The stack grows downwards, so the lowest
  // address seen in a comparison marks the deepest nesting.
  uintptr_t deepest = (uintptr_t)&top;
  owner.compare = [&](int a, int b) {
    char here = 0;
    deepest = std::min(deepest, (uintptr_t)&here);
    return -adversary.Compare(a, b);  // the pivot ends last: the large part lies left
  };
  for (int i = 0; i < n; ++i) owner.grid->AddItem(owner.Data(i), FALSE, FALSE);
  SetKeys({{kOwnerCompared, GRDSORT_ASCENDING}});
  ASSERT_TRUE(owner.grid->Sort());
  // A few frames per halving of 2000 rows; recursing 1000 deep takes far more.
  EXPECT_LT((uintptr_t)&top - deepest, 16u * 1024);
  const std::vector<int> order = GridOrder(owner);
  // The comparison above is negated, so an ascending sort leaves the adversary's values falling or
  // equal from row to row.
  for (size_t i = 1; i < order.size(); ++i) ASSERT_GE(adversary.value[order[i - 1]], adversary.value[order[i]]) << i;
}

}  // namespace
