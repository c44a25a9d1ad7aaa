// Export of a grid's sheet to a workbook. Each case writes a workbook and,
// beside it, what the sheet should hold (typed here, with widths worked from
// these texts by the width rule); check_export.py reads both with xlrd and
// LibreOffice after this test. TranslateFlexToLatin is checked on a table.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gridowner.h"
#include "testsupport.h"
#include "tracetest.h"

using namespace testsupport;

namespace {

// 255 characters in the file format's unit of 1/256 character, 65280 in all.
const int kMaxWidth = 255 * 256;

// The width rule of the export, clamped as the format needs.
int WidthFor(const std::vector<std::string>& texts) {
  // Sizes count bytes, which equal characters in code page 1250. With no texts the width is 0.
  int longest = 0;
  for (const std::string& t : texts)
    if ((int)t.size() > longest) longest = (int)t.size();
  // The product is divided by 4 last, in whole numbers: "Název" gives 5 + 25 / 4 = 5 + 6 = 11,
  // times 200 is 2200. 145 characters give 65200 and still fit; 146 give 65600 and are clamped.
  const int width = (longest + longest * 5 / 4) * 200;
  return width < kMaxWidth ? width : kMaxWidth;
}

// What a workbook should hold; written as "<file>.expect" (code page 1250).
struct ExpectedSheet {
  std::string name;
  // Keys here and in numbers are (row, column), both counted from 0. A cell that should stay empty
  // has no entry in either map.
  std::map<std::pair<int, int>, std::string> texts;
  std::map<std::pair<int, int>, double> numbers;
  std::map<int, int> widths;
  bool noWidths = false;  // the legend: no width set at all
};

struct ExpectedBook {
  std::string file;
  std::vector<ExpectedSheet> sheets;
  // Writes one record a line with tabs between its fields, under the "sheet" line it belongs to.
  // Nothing is escaped, so a text must not contain a tab or a line break.
  void Write(const std::string& folder) const {
    std::ofstream out(folder + file + ".expect", std::ios::binary);
    for (const ExpectedSheet& s : sheets) {
      out << "sheet\t" << s.name << "\n";
      for (const auto& t : s.texts) out << "text\t" << t.first.first << "\t" << t.first.second << "\t" << t.second << "\n";
      for (const auto& n : s.numbers) {
        char number[64];
        // 17 significant digits bring a double back unchanged when the reader parses it, so
        // -0.0125 can be compared exactly.
        snprintf(number, sizeof(number), "%.17g", n.second);
        out << "number\t" << n.first.first << "\t" << n.first.second << "\t" << number << "\n";
      }
      for (const auto& w : s.widths) out << "width\t" << w.first << "\t" << w.second << "\n";
      if (s.noWidths) out << "nowidths\n";
    }
  }
};

// The folder of the readers' checks, from the environment, as Wine sees it.
std::string OutFolder() { return testsupport::FolderFromEnv("GRID_XLS_OUT_DIR"); }

// The file name hook receives just the grid and the string to fill, so a test hands the path to
// GivePath through this global, set before ExportToXLS.
std::string g_Path;
BOOL GivePath(CGrid*, CString& path) {
  // TRUE stands for a name chosen by the user; CancelWritesNothing puts in a hook that returns
  // FALSE.
  path = g_Path.c_str();
  return TRUE;
}

// Column ids of the export grid.
enum { eName = 1, eCount = 2, eLength = 3, eSymbol = 4, eArea = 5 };

struct ExportRow {
  std::string name, symbol;
  int count = 0;
  double length = 0, area = 0;
  // A set bit wins over the value in the field: a row without name, count and symbol has 2 + 4 +
  // 16 = 22 here.
  unsigned empty = 0;  // bit (1 << id)
};

// The grid keeps the addresses of these elements as its items' user data. Fill the vector before
// Make and leave its size alone while that grid exists.
std::vector<ExportRow> g_Rows;

// Takes over from CGridOwner's callback once the grid is built. It answers read requests for cells
// and returns 0 to everything else.
int Answer(structGridNotify* record, CPDialog*) {
  if (record->hdr.code != (UINT)GRDN_GETITEMINFO) return 0;
  structGridItemInfo& info = record->item;
  if (info.request != GRDR_READ) return 0;
  const ExportRow& row = *static_cast<const ExportRow*>(info.userData);
  const int id = info.column->id;
  // The flag is looked at first, so a field that still holds something, such as "Ložnice" in Rows,
  // must not reach the sheet.
  if (row.empty & (1u << id)) {
    info.noValue = 1;
    return 0;
  }
  switch (id) {
    // lstrcpynA copies at most textSize - 1 characters and ends the text. The 1200-letter name in
    // Rows depends on this cut: 999 letters are expected in the sheet.
    case eName: lstrcpynA(info.text, row.name.c_str(), info.textSize); break;
    case eSymbol: lstrcpynA(info.text, row.symbol.c_str(), info.textSize); break;
    case eCount: info.intValue = row.count; break;
    case eLength: info.realValue = row.length; break;
    case eArea: info.realValue = row.area; break;
  }
  return 0;
}


}  // namespace

class GridExport : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureGridRegistered();
    // Saved before the assertion below, because TearDown also runs after a failed SetUp and
    // restores whatever is stored here.
    previous_ = CGrid::s_pXLSFileNameSeam;
    CGrid::s_pXLSFileNameSeam = &GivePath;
    folder_ = OutFolder();
    ASSERT_FALSE(folder_.empty()) << "GRID_XLS_OUT_DIR";
  }
  void TearDown() override {
    CGrid::s_pXLSFileNameSeam = previous_;
    owner_.reset();
  }

  // A grid in the test owner with the export's columns: name (Czech texts),
  // count (integer, mark-up header), length (real, mm or m), symbol (mark-up
  // cells and header), area (real in m2, a mark-up unit), and sheets built by views.
  CGrid& Make(std::function<void(CGrid&)> views, bool showUnits) {
    // Assigning a new owner deletes the previous one, which closes its dialog and grid; a
    // reference returned by an earlier Make is then dangling.
    owner_.reset(new CGridOwner);
    // Lives until Make returns, so the recorder that a test creates afterwards counts the boxes of
    // the export alone.
    MessageBoxRecorder markupWarnings;  // the owner gives no mark-up fonts
    EXPECT_TRUE(owner_->Open(
        [](CGrid& g) {
          g.RegisterColumn(eName, 0, GRDCF2_TEXT, "Název", "Název místnosti", GRDA_LEFT, GRDT_TEXT, 0, 60, 0);
          g.RegisterColumn(eCount, 0, GRDCF2_TEXT | GRDCF2_MARKUP, "t@dw1", "Počet kusů", GRDA_RIGHT, GRDT_INT, 1,
                           60, 0);
          g.RegisterColumn(eLength, 0, GRDCF2_TEXT, "Délka", "Délka @s potrubí", GRDA_RIGHT, GRDT_REAL, 4, 60, 0);
          // The order of these calls gives the unit's index in a view column: 0 is mm, the one
          // shown at first, and 1 is m. The values in the rows are in metres.
          g.SetColumnUnit(eLength, 1);  // mm
          g.SetColumnUnit(eLength, 4);  // m
          g.RegisterColumn(eSymbol, GRDCF_MARKUP, GRDCF2_TEXT | GRDCF2_MARKUP, "@sD@nt", "Rozdíl teplot",
                           GRDA_LEFT, GRDT_TEXT, 0, 60, 0);
          g.RegisterColumn(eArea, 0, GRDCF2_TEXT, "Plocha", "Plocha podlahy", GRDA_RIGHT, GRDT_REAL, 3, 60, 0);
          g.SetColumnUnit(eArea, 15);  // m@h2, mark-up
        },
        views));
    CGrid& g = *owner_->grid;
    // Replaced after Open, because the queries for columns and views have to reach CGridOwner,
    // which runs the two builders. From here on cell values come from g_Rows.
    g.m_pCallback = &Answer;
    // With units shown the sheet gets a row of units below the headers and the legend a column of
    // units before the descriptions, which moves all the expected positions.
    g.SetShowUnits(showUnits);
    for (ExportRow& row : g_Rows) g.AddItem(&row, FALSE, FALSE);
    g.RecalcLayout();
    return g;
  }

  // A file left by an earlier run is deleted first, so its existence afterwards proves that this
  // export wrote it. The returned 0 alone proves little, as the tests of cancelled and failed
  // saves expect 0 too.
  void Export(const std::string& file) {
    g_Path = folder_ + file;
    ::DeleteFileA(g_Path.c_str());
    EXPECT_EQ(0, owner_->grid->ExportToXLS());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(g_Path.c_str())) << file;
  }

  // The order of the ids is the order of the sheet's columns, 0 to 4, and of the legend's rows.
  static void FiveColumns(CGrid& g) {
    const int view = g.AddView("Měření", 0);
    for (int id : {eName, eCount, eLength, eSymbol, eArea}) g.AddViewColumn(view, id, 60);
  }

  static void Rows() {
    g_Rows.assign(3, ExportRow());
    g_Rows[0] = {"Příliš žluťoučký kůň", "@sa@h2", 7, 0.45, 12.5, 0};
    // Name and count hold values but are flagged empty, so their cells must be missing. The area
    // 0.0 is not flagged and must be written as the number 0.
    g_Rows[1] = {"Ložnice", "", -3, 1.0, 0.0, (1u << eName) | (1u << eCount) | (1u << eSymbol)};
    // Covers a text longer than the cell buffer, a doubled "@" beside a symbol letter, a zero
    // count and a negative length.
    g_Rows[2] = {std::string(1200, 'x'), "q@@1 @sw", 0, -0.0125, 3.0, 0};
  }

  std::string folder_;
  std::unique_ptr<CGridOwner> owner_;
  CGrid::XLSFileNameSeam previous_ = nullptr;
};

TEST_F(GridExport, NamedSheetWithUnitsRow) {
  Rows();
  Make(FiveColumns, true);
  TraceRecords traces;
  Export("pojmenovany.xls");
  ExpectedBook book{"pojmenovany.xls", {}};
  ExpectedSheet sheet{"Měření"};
  const std::string longText(999, 'x');
  // Row 0 holds the headers, row 1 the units and the items follow from row 2. Mark-up is
  // flattened: "t@dw1" becomes "tw1" and "@sa@h2" becomes "alfa2". The second item has no text in
  // row 3, as its name and symbol are empty.
  sheet.texts = {{{0, 0}, "Název"},   {{0, 1}, "tw1"},       {{0, 2}, "Délka"},       {{0, 3}, "Deltat"},
                 {{0, 4}, "Plocha"},  {{1, 2}, "mm"},        {{1, 4}, "m2"},          {{2, 0}, "Příliš žluťoučký kůň"},
                 {{2, 3}, "alfa2"},   {{4, 0}, longText},    {{4, 3}, "q@1 omega"}};
  // Lengths are written in the unit shown, so 0.45 m becomes 450 and -0.0125 m becomes -12.5,
  // unrounded.
  sheet.numbers = {{{2, 1}, 7},     {{2, 2}, 450},  {{2, 4}, 12.5}, {{3, 2}, 1000},
                   {{3, 4}, 0},     {{4, 1}, 0},    {{4, 2}, -12.5}, {{4, 4}, 3}};
  // Numbers count with their screen format: "450,00", "1000,00", "-12,50"; "12,5".
  sheet.widths = {{0, WidthFor({"Název", longText})},
                  {1, WidthFor({"tw1", "7", "0"})},
                  {2, WidthFor({"Délka", "mm", "450,00", "1000,00", "-12,50"})},
                  {3, WidthFor({"Deltat", "alfa2", "", "q@1 omega"})},
                  {4, WidthFor({"Plocha", "m2", "12,5", "0,0", "3,0"})}};
  // 999 + 1248 = 2247, times 200 is 449400, far above 65280. This makes sure that the case really
  // reaches the limit.
  EXPECT_EQ(kMaxWidth, sheet.widths[0]) << "the long text's width is clamped";
  ExpectedSheet legend{"Legenda"};
  legend.noWidths = true;
  // One row for each view column: header, unit, description. Name, count and symbol have no unit,
  // so column 1 is empty there. The "@s" in the description of the length stays as typed, unlike
  // mark-up in a header.
  legend.texts = {{{0, 0}, "Název"},  {{0, 2}, "Název místnosti"}, {{1, 0}, "tw1"},    {{1, 2}, "Počet kusů"},
                  {{2, 0}, "Délka"},  {{2, 1}, "mm"},              {{2, 2}, "Délka @s potrubí"},
                  {{3, 0}, "Deltat"}, {{3, 2}, "Rozdíl teplot"},   {{4, 0}, "Plocha"}, {{4, 1}, "m2"},
                  {{4, 2}, "Plocha podlahy"}};
  book.sheets = {sheet, legend};
  book.Write(folder_);
}

TEST_F(GridExport, UnitsRowHiddenAndAnotherUnit) {
  Rows();
  CGrid& g = Make(FiveColumns, false);
  // Index 2 in the view is the length column. The unit is changed after Make and before the
  // export, which has to take the view's current unit.
  g.ActiveView()->columns[2]->unit = 1;  // metres
  Export("bez_jednotek.xls");
  ExpectedSheet sheet{"Měření"};
  // Without the units row the items start at row 1, and the legend's descriptions move from column
  // 2 to column 1.
  sheet.texts = {{{0, 0}, "Název"}, {{0, 1}, "tw1"}, {{0, 2}, "Délka"}, {{0, 3}, "Deltat"}, {{0, 4}, "Plocha"},
                 {{1, 0}, "Příliš žluťoučký kůň"}, {{1, 3}, "alfa2"}, {{3, 0}, std::string(999, 'x')},
                 {{3, 3}, "q@1 omega"}};
  sheet.numbers = {{{1, 1}, 7}, {{1, 2}, 0.45}, {{1, 4}, 12.5}, {{2, 2}, 1}, {{2, 4}, 0},
                   {{3, 1}, 0}, {{3, 2}, -0.0125}, {{3, 4}, 3}};
  // Counted from the screen text with two decimals: -0.0125 counts as "-0,01", five characters
  // like the header, so the width is (5 + 6) * 200 = 2200. The cell itself still holds -0.0125.
  sheet.widths = {{2, WidthFor({"Délka", "0,45", "1,00", "-0,01"})}};
  ExpectedSheet legend{"Legenda"};
  legend.texts = {{{0, 0}, "Název"},  {{0, 1}, "Název místnosti"}, {{1, 0}, "tw1"},    {{1, 1}, "Počet kusů"},
                  {{2, 0}, "Délka"},  {{2, 1}, "Délka @s potrubí"}, {{3, 0}, "Deltat"}, {{3, 1}, "Rozdíl teplot"},
                  {{4, 0}, "Plocha"}, {{4, 1}, "Plocha podlahy"}};
  ExpectedBook{"bez_jednotek.xls", {sheet, legend}}.Write(folder_);
}

TEST_F(GridExport, SheetNamesUnnamedNoneAndLegenda) {
  g_Rows.assign(1, ExportRow());
  g_Rows[0].name = "A";
  // An unnamed view is expected under the name "List1"; the same name is used for the blank sheet
  // of a grid without views.
  ExpectedSheet data{"List1"}, legend{"Legenda"};
  data.texts = {{{0, 0}, "Název"}, {{1, 0}, "A"}};
  legend.texts = {{{0, 0}, "Název"}, {{0, 1}, "Název místnosti"}};
  // A view that is itself called "Legenda" takes the legend's name, so the workbook holds the data
  // sheet alone and an error is traced for the second sheet.
  ExpectedSheet named = data;
  named.name = "Legenda";
  const struct {
    const char* file;
    const char* sheetName;  // null: no sheets
    std::vector<ExpectedSheet> sheets;
    bool legendTrace;
  } cases[] = {
      {"nepojmenovany.xls", "", {data, legend}, false},
      {"bez_listu.xls", nullptr, {ExpectedSheet{"List1"}}, false},
      {"legenda.xls", "Legenda", {named}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Make(
        [&](CGrid& g) {
          // Leaves the grid without a view; the export must still produce a workbook, with one
          // empty sheet and no legend.
          if (!c.sheetName) return;
          g.AddView(c.sheetName, 0);
          g.AddViewColumn(0, eName, 60);
        },
        false);
    TraceRecords traces;
    Export(c.file);
    // Compared in both directions: the trace must appear in the name clash and must be absent in
    // the other cases.
    EXPECT_EQ(c.legendTrace, traces.Has(TRACE_KIND_ERROR, "callWorkbookSheet() failed"));
    ExpectedBook{c.file, c.sheets}.Write(folder_);
    owner_.reset();
  }
}

TEST_F(GridExport, RowsAndColumnsBeyondTheFormatAreCountedToTheUser) {
  // The format holds 65536 rows and 256 columns. Header, units row and 65535 items need 65537
  // rows, one too many; 258 columns are two too many.
  const struct { const char* file; int rows, columns; const char* told; } cases[] = {
      {"radky.xls", 65535, 1, "řádků: 1, sloupců: 0"},
      {"sloupce.xls", 1, 258, "řádků: 0, sloupců: 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    g_Rows.assign(c.rows, ExportRow());
    // Each count equals the item's index, so the last cell tells which item landed there: sheet
    // row 65535 less the two top rows is item 65533.
    for (int i = 0; i < c.rows; ++i) g_Rows[i].count = i;
    Make(
        [&](CGrid& g) {
          g.AddView("Velký", 0);
          // The same column is added again and again; a view with 258 entries needs no 258
          // registered columns.
          for (int i = 0; i < c.columns; ++i) g.AddViewColumn(0, eCount, 60);
        },
        true);
    MessageBoxRecorder boxes;
    Export(c.file);
    ASSERT_EQ(1u, boxes.Boxes().size());
    // Looks just for the two counts, so the rest of the message may be reworded.
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].text.find(c.told)) << boxes.Boxes()[0].text;
    EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING), boxes.Boxes()[0].flags);
    // The last cell that fits, with the units row taking row 1.
    std::ofstream(folder_ + c.file + ".expect", std::ios::binary)
        << "partial\n" << "sheet\tVelký\n" << (c.rows > 1 ? "number\t65535\t0\t65533\nsize\t65536\t1\n"
                                                          : "text\t0\t255\ttw1\nsize\t3\t256\n")
        << "sheet\tLegenda\n";
    // The grid points into g_Rows, so it has to go before the next case assigns new rows.
    owner_.reset();
  }
}

TEST_F(GridExport, FileHeldOpenShowsTheWarningAndKeepsTheOldFile) {
  g_Rows.assign(1, ExportRow());
  Make(FiveColumns, true);
  const std::string folder = TempFolder("grid_export_locked");
  g_Path = folder + "otevreny.xls";
  {
    // The inner block closes the stream; while it were open, the CreateFileA below, which shares
    // nothing, would fail.
    std::ofstream old(g_Path, std::ios::binary);
    old << "stary obsah";
  }
  // Share mode 0 refuses other opens of the file, and its replacement, until the handle is closed.
  HANDLE held = ::CreateFileA(g_Path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  MessageBoxRecorder boxes;
  EXPECT_EQ(0, owner_->grid->ExportToXLS());
  ::CloseHandle(held);
  ASSERT_EQ(1u, boxes.Boxes().size());
  // Windows reports a sharing violation, which gets the Excel hint; Wine
  // refuses the move over a held file as access denied.
  const std::string head = "Nepodařilo se uložit soubor:\n" + g_Path + "\n";
  EXPECT_TRUE(boxes.Boxes()[0].text == head + "Přístup k souboru byl odepřen." ||
              boxes.Boxes()[0].text == head + "Soubor je otevřený v jiném programu.\n\n"
                                              "Zkontrolujte prosím, že soubor není otevřený v programu Excel.")
      << boxes.Boxes()[0].text;
  EXPECT_EQ("Chyba při exportu do XLS", boxes.Boxes()[0].caption);
  EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING), boxes.Boxes()[0].flags);
  // Read after the handle is closed, since the exclusive handle would refuse this read as well.
  const std::vector<unsigned char> bytes = ReadFileBytes(g_Path);
  EXPECT_EQ("stary obsah", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(1u, FilesIn(folder).size())
      << "no temporary file is left";
}

// A full disk: the warning names the file and what the drive tells, with no
// word of Excel; the old file stays and no temporary file is left.
TEST_F(GridExport, FullDiskAddsTheReasonToTheWarning) {
  const std::string disk = SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  g_Rows.assign(200, ExportRow());
  for (size_t i = 0; i < g_Rows.size(); ++i) g_Rows[i].name = "Místnost " + std::to_string(i);
  Make(FiveColumns, true);
  g_Path = disk + "sešit.xls";
  ASSERT_TRUE(WriteFileBytes(g_Path, {'o', 'l', 'd'}));
  // Filled after the old file is written, which would not fit any more. The filler is deleted
  // before the first ASSERT that could leave the test early with the disk still full.
  const std::string filler = FillDisk(disk, 0);
  MessageBoxRecorder boxes;
  EXPECT_EQ(0, owner_->grid->ExportToXLS());
  ::DeleteFileA(filler.c_str());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Nepodařilo se uložit soubor:\n" + g_Path +
                "\nNa disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.",
            boxes.Boxes()[0].text);
  EXPECT_EQ("Chyba při exportu do XLS", boxes.Boxes()[0].caption);
  EXPECT_EQ((std::vector<unsigned char>{'o', 'l', 'd'}), ReadFileBytes(g_Path));
  // The exact list shows that neither a temporary file nor the filler remains.
  EXPECT_EQ(std::vector<std::string>{"sešit.xls"}, FilesIn(disk));
}

// Every failed save names its reason as the job save does: a disk with a
// little room left (less than the workbook needs), a folder that nobody may
// write to, and a read-only workbook, which is refused although the designer
// answered that it may be overwritten. The old file keeps its bytes and its
// read-only attribute.
TEST_F(GridExport, FailedSaveNamesTheReason) {
  g_Rows.assign(200, ExportRow());
  for (size_t i = 0; i < g_Rows.size(); ++i) g_Rows[i].name = "Místnost " + std::to_string(i);
  Make(FiveColumns, true);
  const struct {
    WriteFailureTarget target;
    std::string reason;
  } cases[] = {
      {LITTLE_ROOM, "Na disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna."},
      {READ_ONLY_FOLDER, "Přístup k souboru byl odepřen."},
      {READ_ONLY_FILE, "Soubor je určen pouze pro čtení."},
  };
  // Collects the targets that could not be prepared. They are passed over in the loop and reported
  // at the end, so the remaining cases still run.
  std::string skipped;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    // the workbook takes about 13 kB
    const WriteFailurePlace place = PrepareWriteFailure(c.target, "sešit.xls", "grid_export_read_only", 4096, skipped);
    if (place.folder.empty()) continue;
    const std::string& folder = place.folder;
    const std::string& filler = place.filler;
    const bool existing = place.existing;
    g_Path = folder + "sešit.xls";
    // Taken before the export for comparison afterwards. Where no old file exists this is
    // INVALID_FILE_ATTRIBUTES, and the same value later shows that none was created.
    const DWORD attributes = ::GetFileAttributesA(g_Path.c_str());
    MessageBoxRecorder boxes;
    EXPECT_EQ(0, owner_->grid->ExportToXLS());
    // Done before the ASSERT below, which would leave the test with the disk still filled.
    if (!filler.empty()) ::DeleteFileA(filler.c_str());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + g_Path + "\n" + c.reason, boxes.Boxes()[0].text);
    EXPECT_EQ("Chyba při exportu do XLS", boxes.Boxes()[0].caption);
    EXPECT_EQ(attributes, ::GetFileAttributesA(g_Path.c_str()));
    if (existing) {
      EXPECT_EQ(old, ReadFileBytes(g_Path));
      EXPECT_EQ(std::vector<std::string>{"sešit.xls"}, FilesIn(folder)) << "no temporary file is left";
    }
    ::SetFileAttributesA(g_Path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  // A skip does not hide a failure from the cases that ran: googletest reports such a test as
  // failed.
  if (!skipped.empty()) GTEST_SKIP() << "not mounted (the tests do not run as root):" << skipped;
}

// A path of 256 to 259 characters, whose temporary file would be too long:
// refused before anything is written, with the reason the job's save gives.
TEST_F(GridExport, PathTooLongForItsTemporaryFileSaysSoAndWritesNothing) {
  g_Rows.assign(1, ExportRow());
  Make(FiveColumns, true);
  const std::string folder = FolderOfLength("grid_export_dlouha", 200);
  // ".tmp" adds 4 characters: 256 + 4 = 260 is the first length over the limit of 259, and 259 is
  // the longest path that is itself allowed.
  for (size_t length : {256u, 257u, 259u}) {
    // The name is padded to the exact length; with a folder of 200 characters, 256 needs 256 - 200
    // - 4 = 52 letters before ".xls".
    g_Path = folder + std::string(length - folder.size() - 4, 'z') + ".xls";
    SCOPED_TRACE(g_Path.size());
    MessageBoxRecorder boxes;
    EXPECT_EQ(0, owner_->grid->ExportToXLS());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + g_Path +
                  "\nCesta k souboru je příliš dlouhá: soubor se ukládá přes dočasný soubor vedle něj, jehož cesta "
                  "(s příponou .tmp navíc) by měla víc než 259 znaků.",
              boxes.Boxes()[0].text);
    EXPECT_TRUE(FilesIn(folder).empty());
  }
}

TEST_F(GridExport, CancelWritesNothing) {
  g_Rows.assign(1, ExportRow());
  Make(FiveColumns, true);
  // FALSE means that the user gave no file name. TearDown puts the earlier hook back.
  CGrid::s_pXLSFileNameSeam = [](CGrid*, CString&) { return FALSE; };
  MessageBoxRecorder boxes;
  EXPECT_EQ(0, owner_->grid->ExportToXLS());
  // Cancelling is no error, so no message may appear.
  EXPECT_TRUE(boxes.Boxes().empty());
}

// --- TranslateFlexToLatin.

TEST(TranslateFlexToLatin, SymbolLetters) {
  // Typed from the table: the letter after "@s" and its name.
  const char* const names[][2] = {
      {"A", "Alfa"},    {"B", "Beta"},  {"C", "Chí"},     {"D", "Delta"}, {"E", "Epsilon"}, {"F", "Fí"},
      {"G", "Gama"},    {"H", "Éta"},   {"I", "Ióta"},    {"J", "theta"}, {"K", "Kappa"},   {"L", "Lambda"},
      {"M", "Mí"},      {"N", "Ný"},    {"O", "Omikron"}, {"P", "Pí"},    {"Q", "Théta"},   {"R", "Ró"},
      {"S", "Sigma"},   {"T", "Tau"},   {"U", "Ypsilon"}, {"V", "sigma"}, {"W", "Omega"},   {"X", "Chí"},
      {"Y", "Psí"},     {"Z", "Dzéta"}, {"a", "alfa"},    {"b", "beta"},  {"c", "chí"},     {"d", "delta"},
      {"e", "epsilon"}, {"f", "fí"},    {"g", "gama"},    {"h", "éta"},   {"i", "ióta"},    {"j", "fí"},
      {"k", "kappa"},   {"l", "lambda"}, {"m", "mý"},     {"n", "ný"},    {"o", "omikron"}, {"p", "pí"},
      {"q", "théta"},   {"r", "ró"},    {"s", "sigma"},   {"t", "tau"},   {"u", "ypsilon"}, {"v", "omega"},
      {"w", "omega"},   {"x", "chí"},   {"y", "psí"},     {"z", "dzéta"},
  };
  // 26 capital and 26 small letters; a row lost from the table fails here.
  ASSERT_EQ(52u, sizeof(names) / sizeof(names[0]));
  for (const auto& n : names) {
    char out[64];
    // The brackets show that exactly one letter after "@s" is consumed and the text around it
    // kept: "<@sA>" gives "<Alfa>".
    EXPECT_EQ(1, TranslateFlexToLatin((std::string("<@s") + n[0] + ">").c_str(), out, sizeof(out)));
    EXPECT_EQ(std::string("<") + n[1] + ">", out) << n[0];
  }
}

TEST(TranslateFlexToLatin, AtSignRulesTracesAndTheCut) {
  // The size includes the closing zero, so "abcdef" with 4 gives "abc", and "x@sD" is cut inside
  // the name to "xDe". A null trace means that none may be written, "symbol" asks for a single
  // error containing that word, and other texts are looked up with Has.
  const struct { const char* in; int size; const char* out; const char* trace; } cases[] = {
      {"t@dw1", 64, "tw1", nullptr},
      {"m@h2@n", 64, "m2", nullptr},
      {"@sD@nt", 64, "Deltat", nullptr},
      {"@sDD", 64, "DeltaD", nullptr},  // only the one letter
      {"a@@b", 64, "a@b", nullptr},
      {"@@@@", 64, "@@", nullptr},
      {"@t@1@x@n!", 64, "!", nullptr},
      {"Příliš", 64, "Příliš", nullptr},
      {"@s1", 64, "1", "symbol"},
      {"@s\xE9x", 64, "\xE9x", "symbol"},
      {"ab@", 64, "ab", "TranslateFlexToLatin(): predcasne zakonceny vstupni retezec"},
      {"ab@s", 64, "ab", "TranslateFlexToLatin(): predcasne zakonceny vstupni retezec"},
      {"abcdef", 4, "abc", nullptr},
      {"x@sD", 4, "xDe", nullptr},
      {"abc", 1, "", nullptr},
      {"", 8, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    TraceRecords traces;
    char out[64];
    // The filler makes a missing closing zero show up as extra characters, above all where the
    // expected text is empty.
    memset(out, '#', sizeof(out));
    // The result is 1 for faulty and for cut input too; an error shows in the trace alone.
    EXPECT_EQ(1, TranslateFlexToLatin(c.in, out, c.size));
    EXPECT_STREQ(c.out, out);
    if (!c.trace) {
      EXPECT_TRUE(traces.All().empty());
    } else if (std::string(c.trace) == "symbol") {
      // Stops the test here when the count is wrong, because the next lines index the first
      // record.
      ASSERT_EQ(1u, traces.All().size());
      EXPECT_EQ(TRACE_KIND_ERROR, traces.All()[0].kind);
      EXPECT_NE(std::string::npos, traces.All()[0].text.find("symbol")) << traces.All()[0].text;
    } else {
      EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, c.trace));
    }
  }
}
