// Columns and physical units: the unit table as the program registers it,
// column construction and copies, units shown and edited, and the sheet
// operations' rules.
#include <gtest/gtest.h>

#include <string>

#include "gridowner.h"
#include "testsupport.h"
#include "tracetest.h"

namespace {

// Checks the grid against values written out by hand, through a real grid wherever columns are
// involved. The fixture's Open hands callbacks to an owner; the first registers columns and their
// units, the second copies registered columns into sheets, so the order matters. The tests then
// read the grid's members directly and look in the trace records for the error texts. The unit
// table, the window classes and the clipboard formats are static members of CGrid and outlive each
// grid, which is why some tests need no fixture.
struct Unit {
  int id;
  const char* name;
  // Multiplies the stored value to give the shown one: 2.5 m with the factor 1000 of mm shows as
  // 2500.
  double factor;
  int flags;
};

// Typed from the unit table, in registration order.
const Unit kExpectedUnits[] = {
    {0, "Np", 1, 0}, {1, "mm", 1000, 0}, {2, "cm", 100, 0},
    {3, "dm", 10, 0}, {4, "m", 1, 0}, {5, "km", 0.001, 0},
    {6, "Kč", 1, 0}, {7, "€", 1, 0}, {8, "W", 1, 0},
    {9, "kW", 0.001, 0}, {10, "MW", 0.000001, 0}, {11, "GW", 0.000000001, 0},
    {12, "TW", 0.000000000001, 0}, {13, "°C", 1, 0}, {14, "K", 1, 0},
    {15, "m@h2", 1, 1}, {16, "m@h3", 1, 1}, {17, "dm@h3", 1, 1},
    {18, "%", 1, 0}, {19, "(m@h2@n·K)/W", 1, 1}, {20, "W/(m·K)", 1, 1},
    {21, "W/m@h2@n", 1, 1}, {22, "W/(m@h2@n·K)", 1, 1}, {23, "g", 1000, 0},
    {24, "kg", 1, 0}, {25, "t", 0.001, 0}, {26, "mm@h2", 1000000, 1},
    {27, "cm@h2", 10000, 1}, {28, "dm@h2", 100, 1}, {29, "mm@h3", 1000000000, 1},
    {30, "cm@h3", 1000000, 1}, {31, "dm@h3", 1000, 1}, {32, "m/s", 1, 1},
    {33, "Pa/m", 1, 1}, {34, "Pa", 1, 0}, {35, "MPa", 0.000001, 0},
    {36, "bar", 1, 0}, {37, "m@h2@n/s", 1, 1}, {38, "kg/m@h3", 1, 1},
    {39, "Mj", 1, 0}, {40, "kg/h", 1, 1}, {41, "h", 1, 0},
    {42, "dny", 1, 0}, {43, "roky", 1, 0}, {44, "s", 1, 0},
    {45, "MPa", 1, 0}, {46, "J/(kg·K)", 1, 1}, {47, "W/(m·K)", 1, 1},
    {48, "MJ/m@h3", 1, 1}, {49, "MJ/kg", 1, 1}, {50, "kWh", 1, 0},
    {51, "MWh", 0.001, 0}, {52, "GJ", 3.6, 0}, {53, "m@h3@n/s", 1, 1},
    {54, "m@h3@n/h", 1, 1}, {55, "1/h", 1, 1}, {56, "l/h", 1, 1},
    {57, "l/s", 1, 1}, {58, "kg/s", 1, 1}, {59, "kg/h", 1, 1},
    {60, "J/(kg·K)", 1, 1}, {61, "10@h4@n·m@h2", 1, 1}, {62, "kg/m", 1, 1},
    {63, "dm@h3@n/m", 1, 1}, {64, "m@h2@n/m", 1, 1}, {65, "bar", 1, 0},
    {66, "kPa", 0.001, 0}, {67, "l/h", 1, 1}, {68, "l/min", 1, 1},
    {69, "mm/(m·K)", 1, 1}, {70, "l/h", 3600, 1}, {71, "l/s", 1, 1},
    {73, "W/m@h2", 1, 1}, {72, "1/(W·m·K)", 1, 1}, {74, "m (m@h2@n)", 1, 1},
    {75, "l", 1, 0}, {76, "1/min", 1, 0}, {77, "W/(m·K)", 1, 1},
    {78, "W/m@h2", 1, 1}, {79, "W/K", 1, 1}, {80, "°", 1, 0},
    {81, "GJ", 1, 0}, {82, "kg/m@h2", 1, 1}, {83, "m@h3@n/h/mj", 1, 1},
    {84, "GJ/rok", 3.6, 0}, {85, "Kč/GJ", 1, 0}, {86, "tis.Kč", 1, 0},
    {87, "MJ", 1, 0}, {88, "kWh/rok", 1, 0}, {89, "kWh/(osoba·rok)", 1, 0},
    {90, "kWh/kWh", 1, 0}, {91, "kg/kWh", 1, 0}, {92, "kWh/m@h2@n", 1, 1},
    {93, "J/m@h2", 1, 1}, {94, "kWh/(m@h2@n·rok)", 1, 1}, {95, "m@h2@n/os", 1, 1},
    {96, "h/den", 1, 0}, {97, "lx", 1, 0}, {98, "kWh/m@h2", 1, 1},
    {99, "g/(m@h2@n·s)", 1, 1}, {100, "W/K", 1, 0}, {101, "m@h2@n·K", 1, 1},
    {102, "m@h2@n/m@h3", 1, 1}, {103, "kPa", 1, 0}, {104, "dny/rok", 1, 0},
    {105, "h/týden", 1, 0}, {106, "g/kg", 1, 0}, {107, "g/h/m@h2", 1, 1},
    {108, "W·s/m@h3", 1, 1}, {109, "g/s", 1 / 3.6, 0}, {110, "kWh/den", 1, 0},
    {111, "m@h3@n/rok", 1, 1}, {112, "MWh/rok", 0.001, 0}, {113, "GJ/rok", 0.0036, 0},
    {114, "W/(m@h2@n·K@h2)", 1, 1}, {115, "W/(m@h2@n·K)", 1, 1}, {116, "l/min", 1 / 60.0, 1},
    {117, "ks", 1, 0},
};

// Compares by position, so a unit added, removed or moved in the registration has to change
// kExpectedUnits at the same place. The id tells units apart, not the name: "MPa" stands under 35
// with the factor 0.000001 and under 45 with 1.
TEST(GridUnits, TheTableHoldsEveryUnitInRegistrationOrder) {
  EnsureGridRegistered();
  const auto& table = CGrid::s_PhysicalUnits;
  // Must stop the test on a mismatch, because the loop runs to the table's count and would read
  // past the end of kExpectedUnits if the table were longer.
  ASSERT_EQ(118, table.Count);
  for (int i = 0; i < table.Count; ++i) {
    const Unit& expected = kExpectedUnits[i];
    SCOPED_TRACE("unit " + std::to_string(expected.id));
    EXPECT_EQ(expected.id, table[i]->id);
    EXPECT_STREQ(expected.name, table[i]->name);
    // Exact comparison of doubles: quotients such as 1 / 3.6 have to round to the same value on
    // both sides.
    EXPECT_EQ(expected.factor, table[i]->factor);
    EXPECT_EQ(expected.flags, table[i]->flags);
  }
  // Found by id, also where the id is out of order.
  EXPECT_EQ(table[72], CGrid::FindPhysicalUnit(73));
  // The ids run from 0 to 117 without a gap, so 118 is the first unknown one, and the search
  // answers null for it.
  EXPECT_EQ(nullptr, CGrid::FindPhysicalUnit(118));
}

// The limit is 49 characters: 60 are cut to 49 with an error traced, while exactly 49 pass without
// a trace. The records are cleared in between, so that the second check sees just what the second
// unit wrote.
TEST(GridUnits, ALongNameIsTracedAndCut) {
  TraceRecords traces;
  const std::string name(60, 'x');
  CGridPhysicalUnit unit(500, name.c_str(), 2, 0);
  EXPECT_EQ(std::string(49, 'x'), unit.name);
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Prekrocena delka retezce."));
  traces.Clear();
  CGridPhysicalUnit exact(501, std::string(49, 'y').c_str(), 2, 0);
  EXPECT_TRUE(traces.All().empty());
}

class GridColumns : public ::testing::Test {
protected:
  // Returns void because ASSERT_TRUE can only be used in such a function; the callbacks follow the
  // same rule.
  void Open(std::function<void(CGrid&)> columns, std::function<void(CGrid&)> views = nullptr) {
    ASSERT_TRUE(owner.Open(std::move(columns), std::move(views)));
  }
  CGridOwner owner;
};

// The first column asks for the width 0 and gets the minimum of 4; the second asks for 120 and
// keeps it, also as its weight. The header text is stored only with GRDCF2_TEXT, the description
// in both cases.
TEST_F(GridColumns, RegistrationSetsWidthsTextsAndDefaults) {
  Open([](CGrid& grid) {
    ASSERT_TRUE(grid.RegisterColumn(1, GRDCF_ENABLE_EDIT, GRDCF2_TEXT, "Q", "Tepelná ztráta", GRDA_RIGHT, GRDT_REAL, 3, 0, 0));
    ASSERT_TRUE(grid.RegisterColumn(2, 0, 0, "nezobrazí se", "Popis", GRDA_LEFT, GRDT_TEXT, 0, 120, 0));
  });
  const CGridColumn& narrow = *owner.grid->m_Columns[0];
  EXPECT_EQ(4, narrow.width);
  EXPECT_EQ(4, narrow.minWidth);
  EXPECT_STREQ("Q", narrow.header);
  EXPECT_STREQ("Tepelná ztráta", narrow.description);
  EXPECT_EQ(GRDA_RIGHT, narrow.alignment);
  EXPECT_EQ(3, narrow.format);
  // The unit is an index into the column's own list of units, not a unit id; -1 means that none
  // has been given.
  EXPECT_EQ(-1, narrow.unit);
  EXPECT_EQ(1024, narrow.maxChars);
  EXPECT_EQ(1, narrow.valid);
  EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), narrow.textColor);
  const CGridColumn& wide = *owner.grid->m_Columns[1];
  EXPECT_EQ(120, wide.width);
  EXPECT_EQ(120.0, wide.weight);
  EXPECT_EQ(nullptr, wide.header);  // no header text without the flag
  EXPECT_STREQ("Popis", wide.description);
  EXPECT_EQ(wide.id, owner.grid->FindRegisteredColumn(2)->id);
  EXPECT_EQ(nullptr, owner.grid->FindRegisteredColumn(3));
}

// Two of the four calls use mark-up, the first column and its unit, and each gives one box and one
// trace with the same text. The plain column and "W" give none, hence exactly two boxes, in the
// order of the calls. The recorders have to exist before Open, since the warnings come while it
// runs.
TEST_F(GridColumns, MarkupWithoutAttributesWarnsOnceAndStillRegisters) {
  testsupport::MessageBoxRecorder boxes;
  TraceRecords traces;
  Open([](CGrid& grid) {
    ASSERT_TRUE(grid.RegisterColumn(1, 0, GRDCF2_TEXT | GRDCF2_MARKUP, "m@h2", "Plocha", GRDA_LEFT, GRDT_REAL, 2, 50, 0));
    ASSERT_TRUE(grid.RegisterColumn(2, 0, GRDCF2_TEXT, "Q", "Výkon", GRDA_LEFT, GRDT_REAL, 2, 50, 0));
    ASSERT_TRUE(grid.SetColumnUnit(1, 15));  // "m@h2", a mark-up unit
    ASSERT_TRUE(grid.SetColumnUnit(2, 8));   // "W", plain
  });
  const std::string column = "Sloupec m@h2 pouziva FlexWrite, ale v konstruktoru objektu CGrid nejsou predany jeho atributy";
  const std::string unit = "Jendotka m@h2 pouziva FlexWrite, ale v konstruktru objektu CGrid nejsou predany jeho atributy";
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ(column, boxes.Boxes()[0].text);
  EXPECT_EQ(unit, boxes.Boxes()[1].text);
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, column));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, unit));
  EXPECT_EQ(2, owner.grid->m_Columns.Count);
  // The warning does not refuse the unit either: it is in the column's list.
  EXPECT_EQ(1, owner.grid->m_Columns[0]->units.Count);
}

TEST_F(GridColumns, UnitsAreOfferedSharedAndConverted) {
  TraceRecords traces;
  Open(
      [](CGrid& grid) {
        ASSERT_TRUE(grid.RegisterColumn(1, 0, GRDCF2_TEXT, "L", "Délka", GRDA_RIGHT, GRDT_REAL, 2, 50, 0));
        ASSERT_TRUE(grid.RegisterColumn(2, 0, GRDCF2_TEXT, "G", "Průtok", GRDA_RIGHT, GRDT_REAL, 2, 50, 0));
        ASSERT_TRUE(grid.SetColumnUnit(1, 1));  // mm: the first becomes the one shown
        ASSERT_TRUE(grid.SetColumnUnit(1, 4));  // m
        ASSERT_TRUE(grid.SetColumnUnit(2, 109));
        // An unknown column and an unknown unit are both refused with FALSE and a trace naming the
        // id, and nothing is added: column 1 still has two units below.
        EXPECT_FALSE(grid.SetColumnUnit(3, 1));
        EXPECT_FALSE(grid.SetColumnUnit(1, 999));
        EXPECT_TRUE(grid.SetColumnMaxChars(1, 12));
        EXPECT_FALSE(grid.SetColumnMaxChars(7, 12));
      },
      [](CGrid& grid) {
        ASSERT_EQ(0, grid.AddView("List", 0));
        ASSERT_TRUE(grid.AddViewColumn(0, 1, 0));
        ASSERT_TRUE(grid.AddViewColumn(0, 2, 0));
      });
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Nenalezen sloupec ID = 3"));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Nenalezena jednotka ID = 999"));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Nenalezen sloupec ID = 7"));
  CGridColumn& length = *owner.grid->m_Columns[0];
  EXPECT_EQ(12, length.maxChars);
  ASSERT_EQ(2, length.units.Count);
  EXPECT_EQ(0, length.unit);
  EXPECT_EQ(2500.0, length.ToDisplayed(2.5));
  EXPECT_EQ(0.3, length.FromDisplayed(300));
  // Selects the second unit, m, whose factor is 1, so the stored 2.5 is shown unchanged.
  length.unit = 1;
  EXPECT_EQ(2.5, length.ToDisplayed(2.5));
  const CGridColumn& flow = *owner.grid->m_Views[0]->columns[1];
  // 36 times 1 / 3.6 is 10 only up to rounding, hence the tolerance.
  EXPECT_NEAR(10.0, flow.ToDisplayed(36), 1e-12);

  // A copy shares the unit records; destroying either leaves them intact.
  const CGridColumn& inSheet = *owner.grid->m_Views[0]->columns[0];
  // Compares addresses, not contents: the sheet's column, the registered one and the unit table
  // all point to the same record.
  EXPECT_EQ(length.units[0], inSheet.units[0]);
  EXPECT_EQ(12, inSheet.maxChars);
  EXPECT_EQ(CGrid::FindPhysicalUnit(1), inSheet.units[0]);
  {
    // The inner block destroys the copy before the table is checked again.
    CGridColumn copy(length);
    EXPECT_EQ(length.units[1], copy.units[1]);
    EXPECT_STREQ("L", copy.header);
    // Unlike the unit records, the header is duplicated: the same text at another address.
    EXPECT_NE(length.header, copy.header);
  }
  // Ends the grid with its columns, so length, flow and inSheet must not be used from here on. The
  // checks after it show that the unit table has lost nothing.
  owner.Close();
  ASSERT_EQ(118, CGrid::s_PhysicalUnits.Count);
  EXPECT_STREQ("mm", CGrid::FindPhysicalUnit(1)->name);
  EXPECT_STREQ("g/s", CGrid::FindPhysicalUnit(109)->name);
}

// AddView returns the new sheet's index, and AddViewColumn takes it as its first argument. The
// width asked for counts only for a stretching column: 2 is raised to 4 and 250 is kept, while the
// fixed column stays at 70 although 500 was asked.
TEST_F(GridColumns, SheetRules) {
  TraceRecords traces;
  Open(
      [](CGrid& grid) {
        grid.SetStyle(GRDS_VIEWTABS);
        ASSERT_TRUE(grid.RegisterColumn(1, GRDCF_STRETCH, GRDCF2_TEXT, "Popis", "Popis", GRDA_LEFT, GRDT_TEXT, 0, 30, 0));
        ASSERT_TRUE(grid.RegisterColumn(2, 0, GRDCF2_TEXT, "Q", "Výkon", GRDA_LEFT, GRDT_REAL, 2, 70, 0));
      },
      [](CGrid& grid) {
        ASSERT_EQ(0, grid.AddView("Jméno listu, které je příliš dlouhé", GRDVF_LOCKED));
        // With sheet tabs switched on, an empty name is traced as an error, yet the sheet is added
        // and gets index 1.
        ASSERT_EQ(1, grid.AddView("", 0));
        ASSERT_TRUE(grid.AddViewColumn(0, 1, 2));    // stretch: at least the minimum
        ASSERT_TRUE(grid.AddViewColumn(0, 2, 500));  // fixed: keeps its registered width
        ASSERT_TRUE(grid.AddViewColumn(1, 1, 250));
        EXPECT_TRUE(grid.AddViewColumn(1, 42, 10));  // unknown column: ignored
        // With two sheets only 0 and 1 are valid, so 2 and -1 fail, one just past each end, and
        // the trace names the index.
        EXPECT_FALSE(grid.AddViewColumn(2, 1, 10));
        EXPECT_FALSE(grid.AddViewColumn(-1, 1, 10));
      });
  const CGrid& grid = *owner.grid;
  EXPECT_STREQ("Jméno listu, které je příliš ", grid.m_Views[0]->name);
  // The cut counts bytes. It gives 29 letters here because each accented letter takes one byte in
  // this text; in an encoding with two bytes for them it would fall earlier.
  EXPECT_EQ(29u, strlen(grid.m_Views[0]->name));
  EXPECT_EQ(GRDVF_LOCKED, grid.m_Views[0]->flags);
  EXPECT_EQ(4, grid.m_Views[0]->columns[0]->width);
  EXPECT_EQ(70, grid.m_Views[0]->columns[1]->width);
  EXPECT_EQ(250, grid.m_Views[1]->columns[0]->width);
  EXPECT_EQ(250.0, grid.m_Views[1]->columns[0]->weight);
  // The unknown column 42 was answered with TRUE but added nothing.
  EXPECT_EQ(1, grid.m_Views[1]->columns.Count);
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR,
                         "List gridu nemá nastaven název a zárovň je zobrazena patička se záložkama. Kontaktujte "
                         "autora programu a požádejte o opravu."));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Pristup na neexistujici polozku. ViewIndex = 2"));
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Pristup na neexistujici polozku. ViewIndex = -1"));
}

TEST(GridClass, RegistrationIsOncePerInstanceWithBothClipboardFormats) {
  EnsureGridRegistered();
  WNDCLASSEXA wc = {sizeof(wc)};
  ASSERT_TRUE(::GetClassInfoExA(AfxGetInstanceHandle(), "GridClass", &wc));
  EXPECT_EQ((UINT)(CS_OWNDC | CS_DBLCLKS), wc.style);
  // Without a background brush Windows does not erase the window, so the grid's own painting has
  // to cover it.
  EXPECT_EQ(nullptr, wc.hbrBackground);
  EXPECT_EQ(0, wc.cbWndExtra);
  // Windows itself refuses to register a class name twice in one module, so a repeated call has to
  // recognise the existing class and still report success.
  EXPECT_TRUE(CGrid::RegisterClass(AfxGetInstanceHandle()));  // already there: fine
  EXPECT_EQ(AfxGetInstanceHandle(), CGrid::s_hInstance);
  // Windows returns 0 when a clipboard format cannot be registered. The two must also differ, or
  // data of one kind could not be told from the other.
  EXPECT_NE(0u, CGrid::s_ClipboardFormat);
  EXPECT_NE(0u, CGrid::s_ClipboardListFormat);
  EXPECT_NE(CGrid::s_ClipboardFormat, CGrid::s_ClipboardListFormat);
  char name[64] = "";
  ::GetClipboardFormatNameA(CGrid::s_ClipboardFormat, name, sizeof(name));
  EXPECT_STREQ("CF_ZELMORA_CAD", name);
  ASSERT_FALSE(CGrid::s_DragWindowClass.IsEmpty());
  WNDCLASSA drag = {};
  ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), CGrid::s_DragWindowClass, &drag));
  // Tests the one bit, so other styles may be added to the drag window's class, whereas the grid's
  // own class above must match exactly.
  EXPECT_TRUE(drag.style & CS_SAVEBITS);
  // Null is accepted and read back as null, which also leaves no parent set for the tests that
  // follow.
  SetGridDialogParent(nullptr);
  EXPECT_EQ(nullptr, GetGridDialogParent());
}

}  // namespace
