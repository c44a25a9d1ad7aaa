// Times the grid with 100,000 rows: filling, sorting by an integer key, a
// text key and two keys (one descending), sorting rows that are already
// sorted, full repaints at the top, middle and end, and paging through all
// rows with a repaint of each page. The owner answers from memory and counts
// its notifications. Repaints are also timed at 1,000 rows, to show that a
// paint costs the same whatever the row count. Prints medians.
//
//   bench_grid [ROWS] [RUNS]
#include <afxwin.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Grid.h"
#include "pstring.h"
#include "benchclock.h"
#include "benchrooms.h"

namespace {

// The ids are contiguous so that BuildViews can loop from kName to kYesNo.
enum Column { kName = 1, kRoom, kNumber, kCount, kPower, kTemperature, kLength, kYesNo };

struct Row {
  char name[40];
  char room[24];
  int number, count;
  double power, temperature, length;
  int yes;
};

// Sized once by BuildRows. Fill gives the grid pointers into it, so it must not be resized while
// the grid holds items.
std::vector<Row> g_Rows;
long long g_Notifications[4];  // reads, stores, comparisons, others

// Median of the runs, ms; setup runs before each timed action, untimed.
double Median(int runs, const std::function<void()>& setup, const std::function<void()>& action) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    // An empty setup is allowed; the step that sorts already sorted rows passes nullptr to keep
    // the state of the run before.
    if (setup) setup();
    const double start = Now();
    action();
    times.push_back(Now() - start);
  }
  std::sort(times.begin(), times.end());
  // The middle of the sorted times: index 2 of 5 runs. With an even count it is the upper of the
  // two middle ones, index 2 of 4. There must be at least one run.
  return times[times.size() / 2];
}

void BuildRows(int n) {
  g_Rows.resize(n);
  BenchRandom next;
  for (int i = 0; i < n; ++i) {
    Row& r = g_Rows[i];
    BenchRoomName(next, r.name, sizeof(r.name));
    BenchRoomNumber(next, r.room, sizeof(r.room));
    r.number = (int)(next() % 1000000);
    r.count = (int)(next() % 50);
    r.power = (next() % 500000) / 10.0;
    r.temperature = (next() % 400) / 10.0 - 5;
    // Gives 400 to 3399; Answer divides by 1000 when the grid reads it.
    r.length = (next() % 3000) + 400;
    r.yes = next() % 2;
  }
}

// Counts each item request by its kind and supplies data for reads alone. Comparisons and stores
// are counted and answered with 0, without touching the row.
int Answer(structGridItemInfo& info) {
  if (info.request == GRDR_COMPARE) {
    ++g_Notifications[2];
    return 0;
  }
  if (info.request != GRDR_READ) {
    ++g_Notifications[1];
    return 0;
  }
  ++g_Notifications[0];
  const Row& r = *static_cast<const Row*>(info.userData);
  switch (info.column->id) {
    case kName: pstrncpy(info.text, r.name, info.textSize); break;
    case kRoom: pstrncpy(info.text, r.room, info.textSize); break;
    case kNumber: info.intValue = r.number; break;
    case kCount: info.intValue = r.count; break;
    case kPower: info.realValue = r.power; break;
    case kTemperature: info.realValue = r.temperature; break;
    // A stored 1500 is handed out as 1.5.
    case kLength: info.realValue = r.length / 1000; break;
    case kYesNo: info.yesNo = r.yes; break;
  }
  return 0;
}

void BuildColumns(CGrid& grid) {
  grid.SetStyle(GRDS_MULTISELECT | GRDS_SORTHEADER | GRDS_VIEWTABS);
  const struct { int id, type, format, alignment; const char* header; } columns[] = {
      {kName, GRDT_TEXT, 0, GRDA_LEFT, "Název"},         {kRoom, GRDT_TEXT, 0, GRDA_LEFT, "Místnost"},
      {kNumber, GRDT_INT, 0, GRDA_RIGHT, "Číslo"},       {kCount, GRDT_INT, 0, GRDA_RIGHT, "Počet"},
      {kPower, GRDT_REAL, 2, GRDA_RIGHT, "Výkon"},       {kTemperature, GRDT_REAL, 1, GRDA_RIGHT, "Teplota"},
      {kLength, GRDT_REAL, 0, GRDA_RIGHT, "Délka"},      {kYesNo, GRDT_YESNO, 0, GRDA_CENTER, "Termostat"},
  };
  // The header text serves as the column's longer description too.
  for (const auto& c : columns)
    grid.RegisterColumn(c.id, 0, GRDCF2_TEXT, c.header, c.header, c.alignment, c.type, c.format, 80, 0);
  grid.SetColumnUnit(kPower, 9);   // kW
  grid.SetColumnUnit(kLength, 1);  // mm
  grid.SetColumnUnit(kTemperature, 13);
}

void BuildViews(CGrid& grid) {
  grid.AddView("Tělesa", 0);
  // kName and kRoom, ids 1 and 2, get a width of 130, the other columns 80.
  for (int id = kName; id <= kYesNo; ++id) grid.AddViewColumn(0, id, id <= kRoom ? 130 : 80);
  grid.AddView("Souhrn", 0);
  grid.AddViewColumn(1, kName, 200);
}

// The grid asks for its columns and views through this callback, so main does not register them
// itself. Those queries are not counted; item requests are counted in Answer and whatever else
// arrives goes into the fourth counter.
int Callback(structGridNotify* record, CPDialog*) {
  switch ((int)record->hdr.code) {
    case GRDN_QUERYVIEWS: {
      // For this code the record is the start of a larger structure, which holds the request and
      // the grid to fill.
      structGridViewsNotify* views = reinterpret_cast<structGridViewsNotify*>(record);
      if (views->request == GRDQ_COLUMNS) BuildColumns(*views->grid);
      else BuildViews(*views->grid);
      return 0;
    }
    case GRDN_GETITEMINFO: return Answer(record->item);
    default: ++g_Notifications[3]; return 0;
  }
}

// Empties the message queue and returns without waiting for more, so that window creation and
// closing are settled before the next step.
void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Holds the parent window and the grid for the whole run. Open must come before the other methods,
// and Close has to be called explicitly, as there is no destructor.
struct Window {
  HWND parent = nullptr;
  CGrid* grid = nullptr;

  void Open() {
    parent = ::CreateWindowExA(0, "STATIC", "Mřížka", WS_POPUP | WS_VISIBLE, 20, 20, 820, 640, nullptr, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    ::CreateWindowExA(0, "GridClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 820, 640, parent, (HMENU)1001,
                      ::GetModuleHandleA(nullptr), nullptr);
    // The grid is tied to the child window created just above through the parent and the id 1001,
    // so that window must exist first.
    grid = new CGrid(parent, 1001, nullptr, 1, nullptr, nullptr, &Callback, nullptr);
    PumpMessages();
  }
  void Close() {
    delete grid;
    ::DestroyWindow(parent);
    PumpMessages();
  }
  // Replaces the grid's items with the first n rows of g_Rows, in their built order, and
  // recalculates the layout once after the last one.
  void Fill(int n) {
    grid->DeleteAllItems();
    for (int i = 0; i < n; ++i) grid->AddItem(&g_Rows[i], FALSE, FALSE);
    grid->RecalcLayout();
  }
  // Marks the whole client area as invalid, then paints it at once: UpdateWindow sends WM_PAINT
  // directly instead of leaving it to the queue, so the painting falls inside the timed action.
  void Repaint() {
    ::InvalidateRect(grid->m_hWnd, nullptr, FALSE);
    ::UpdateWindow(grid->m_hWnd);
  }
  void ShowAt(int top) {
    grid->m_nTop = top;
    grid->UpdateScrollPosition();
  }
  // The sheet's keys, most significant first (order: 1 ascending, 2 descending).
  void Keys(std::vector<std::pair<int, int>> keys) {
    // This only records the keys; the rows move when the caller runs Sort.
    CGridView* view = grid->ActiveView();
    view->ClearSortKeys();
    view->sortKeys.DeleteAll();
    for (const auto& key : keys) {
      // The column must be in the active view, since the position found is used as an index
      // straight away.
      CGridColumn* column = view->columns[view->FindColumn(key.first)];
      column->sortOrder = key.second;
      view->sortKeys.Add(column);
    }
  }
};

// Puts the rows back into their built order, so that each timed sort starts from the same state.
// The keys are cleared first so that the fill runs without them.
void Unsort(Window& w, int n) {
  w.Keys({});
  w.Fill(n);
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? atoi(argv[2]) : 5;
  if (!CGrid::RegisterClass(::GetModuleHandleA(nullptr)) || !CGrid::RegisterPhysicalUnits()) {
    fprintf(stderr, "bench: the grid class could not be registered\n");
    return 2;
  }
  BuildRows(n);
  Window w;
  w.Open();
  auto notes = [] { return g_Notifications[0] + g_Notifications[1] + g_Notifications[2] + g_Notifications[3]; };

  printf("| Step | Median | Owner notifications |\n|---|---:|---:|\n");
  auto report = [&](const char* step, double ms, long long count) {
    printf("| %s | %.1f ms | %lld |\n", step, ms, count);
    fflush(stdout);
  };
  // Each figure with the owner's notifications per run.
  auto measure = [&](const std::string& step, const std::function<void()>& setup,
                     const std::function<void()>& action) {
    // The count spans setup and action together, while the time covers the action alone. The
    // division by runs drops any remainder.
    const long long before = notes();
    const double ms = Median(runs, setup, action);
    report(step.c_str(), ms, (notes() - before) / runs);
  };
  // The setup empties the grid beforehand, so the DeleteAllItems inside Fill has no rows left to
  // remove during the timing.
  measure("fill 100,000 rows", [&] { w.Keys({}); w.grid->DeleteAllItems(); }, [&] { w.Fill(n); });
  const struct { const char* name; std::vector<std::pair<int, int>> keys; } sorts[] = {
      {"sort by an integer key", {{kNumber, GRDSORT_ASCENDING}}},
      {"sort by a text key", {{kName, GRDSORT_ASCENDING}}},
      {"sort by text, then integer descending", {{kName, GRDSORT_ASCENDING}, {kCount, GRDSORT_DESCENDING}}},
  };
  for (const auto& s : sorts) measure(s.name, [&] { Unsort(w, n); }, [&] { w.Keys(s.keys); w.grid->Sort(); });
  // Must directly follow the loop: it relies on the keys and the row order left by the last entry
  // of sorts.
  measure("sort again, already sorted (text, integer descending)", nullptr, [&] { w.grid->Sort(); });

  w.Keys({});
  w.Fill(n);
  const int visible = w.grid->m_nVisibleRows;
  // The top row for the "end" repaint and the point where paging stops; 100000 rows with 30
  // visible give 99971.
  const int last = n - visible + 1;
  const struct { const char* name; int top; } places[] = {{"top", 0}, {"middle", n / 2}, {"end", last}};
  for (const auto& p : places)
    measure(std::string("full repaint at the ") + p.name, [&] { w.ShowAt(p.top); }, [&] { w.Repaint(); });
  // Paging once through all rows: the whole pass and the median page.
  w.ShowAt(0);
  long long before = notes();
  std::vector<double> pages;
  const double start = Now();
  // SendMessage returns after the grid has handled the scroll, so m_nTop is already up to date
  // when the loop tests it. The loop ends because each page moves m_nTop on towards last.
  while (w.grid->m_nTop < last) {
    const double page = Now();
    ::SendMessageA(w.grid->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    pages.push_back(Now() - page);
  }
  const double pass = Now() - start;
  std::sort(pages.begin(), pages.end());
  report(("page through all rows, one pass of " + std::to_string(pages.size()) + " pages").c_str(), pass,
         notes() - before);
  // When the rows fit without paging, the loop does not run and pages is empty; zeros are printed
  // then instead of indexing an empty vector or dividing by zero.
  report("of which the median page", pages.empty() ? 0 : pages[pages.size() / 2],
         pages.empty() ? 0 : (notes() - before) / (long long)pages.size());

  // The same repaint with 1,000 rows.
  w.Fill(1000);
  measure("full repaint at the top, 1,000 rows", [&] { w.ShowAt(0); }, [&] { w.Repaint(); });
  // These totals cover everything since the window was opened, the untimed setups included.
  printf("\nvisible rows: %d; notifications of the whole run: %lld reads, %lld stores, %lld comparisons, %lld others\n",
         visible, g_Notifications[0], g_Notifications[1], g_Notifications[2], g_Notifications[3]);
  w.Close();
  return 0;
}
