// The "Radiátory" page's grids: the columns and sheets, the cells of both
// grids read against values worked out by hand from the fixture trees, edit
// permission, and the values typed or picked into a cell as they are stored
// (with the new match, the QUIRENT and ZENTARO type designations and the grille
// price that follow).
#include <afxwin.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "CenikMrizek.h"
#include "Ceniky.h"
#include "PolozkaVELUNA.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "numbertexts.h"
#include "velunafixture.h"

using namespace testsupport;
using namespace veluna;

namespace {

// What a cell shows: a text, a number, or nothing.
struct Expected {
  int column;
  enum { TEXT, NUMBER, EMPTY } kind;
  std::string text;
  double number;
};
Expected T(int column, const char* text) { return {column, Expected::TEXT, text, 0}; }
Expected N(int column, double number) { return {column, Expected::NUMBER, "", number}; }
Expected E(int column) { return {column, Expected::EMPTY, "", 0}; }

class VelunaCells : public VelunaPage {
protected:
  // A new case on the open page: the grids let go of the items before the job drops them.
  void Restart() {
    host.page().ClearGrid(CPage_Veluna::GRID_TEL);
    host.page().ClearGrid(CPage_Veluna::GRID_KON);
    Uloha.Reset();
  }
  void Check(CGrid& grid, const CPolozkaVELUNA* item, const std::vector<Expected>& cells) {
    for (const Expected& e : cells) {
      std::string text;
      const structGridItemInfo info = host.Cell(grid, item, e.column, &text);
      const int type = grid.FindRegisteredColumn(e.column)->type;
      if (e.kind == Expected::EMPTY) {
        EXPECT_TRUE(info.noValue || (type == GRDT_TEXT && text.empty())) << "column " << e.column << ": " << text;
      } else if (e.kind == Expected::TEXT) {
        EXPECT_EQ(e.text, text) << "column " << e.column;
      } else {
        EXPECT_FALSE(info.noValue) << "column " << e.column;
        EXPECT_DOUBLE_EQ(e.number, type == GRDT_REAL ? info.realValue : info.intValue) << "column " << e.column;
      }
    }
  }
  int ReadOnly(bool convector, CPolozkaVELUNA* item, int column) {
    CGrid& grid = convector ? host.convectors() : host.radiators();
    structGridItemInfo info;
    info.userData = item;
    info.column = grid.FindRegisteredColumn(column);
    return convector ? host.page().QueryReadOnly_Kon(info) : host.page().QueryReadOnly_Tel(info);
  }
  // A QUIRENT item on body 1 of the fixture (1250 × 110 × 260 mm, 9000 Kč).
  CPolozkaVELUNA* Quirent() {
    CPolozkaVELUNA* q = AddItem(true, 1, 1, 1, 110, 1250, 260);
    q->m_Linie = "QUIRENT";
    q->m_Model = "Podlahový";
    q->m_Specifikace = "QPK-110-260-1250";
    q->m_Pripojeni = 1;
    q->m_Celo = 2;
    q->m_Regulace = 1;
    q->m_PodelnaMrizka = 1;
    q->m_TypRamu = 1;
    q->m_PovrchRamu = 3;
    q->m_PovrchMrizky = 41;
    q->m_BarvaMrizky = 6;
    q->m_KodMrizky = "WZ-125264106Y";
    q->m_CenaMrizky = 1000;
    q->m_PriplatekPodelna = 0.1;
    q->m_PriplatekNater = 0.3;
    q->m_Pocet = 2;
    return q;
  }
};

// The workbook an export writes, named by the grid's file-name seam.
std::string g_Workbook;
BOOL WorkbookPath(CGrid*, CString& path) {
  path = g_Workbook.c_str();
  return TRUE;
}

// Exports the grid's active sheet into the folder that check_workbook.py
// reads afterwards, with the amounts the given columns hold on its last row.
void ExportWorkbook(CGrid& grid, const char* name, const std::vector<std::pair<int, double>>& amounts) {
  const std::string folder = testsupport::FolderFromEnv("PAGES_XLS_OUT_DIR");
  ASSERT_FALSE(folder.empty()) << "PAGES_XLS_OUT_DIR";
  g_Workbook = folder + name;
  ::DeleteFileA(g_Workbook.c_str());
  const CGrid::XLSFileNameSeam previous = CGrid::s_pXLSFileNameSeam;
  CGrid::s_pXLSFileNameSeam = &WorkbookPath;
  EXPECT_EQ(0, grid.ExportToXLS());
  CGrid::s_pXLSFileNameSeam = previous;
  const CGridView* view = grid.ActiveView();
  ASSERT_NE(nullptr, view);
  std::ofstream expect(g_Workbook + ".expect", std::ios::binary);
  for (const auto& amount : amounts) {
    int position = -1;
    for (int c = 0; c < view->columns.Count; c++)
      if (view->columns[c]->id == amount.first) position = c;
    ASSERT_GE(position, 0) << amount.first;
    expect << position << "\t" << amount.second << "\n";
  }
}

TEST_F(VelunaCells, ColumnsAndDefaultSheets) {
  Open();
  CGrid& radiators = host.radiators();
  CGrid& convectors = host.convectors();
  ASSERT_EQ(1, radiators.m_Views.Count);
  ASSERT_EQ(2, convectors.m_Views.Count);
  EXPECT_EQ(14, radiators.m_Views[0]->columns.Count);
  EXPECT_EQ(28, convectors.m_Views[0]->columns.Count);
  EXPECT_EQ(12, convectors.m_Views[1]->columns.Count);
  // Flags decide editing and the value-list button; the money columns take the crown.
  const struct {
    CGrid* grid;
    int column, flags, type;
  } columns[] = {{&radiators, 2, 0x318, GRDT_TEXT},  {&radiators, 4, 0x318, GRDT_INT},
                 {&radiators, 9, 0x18, GRDT_INT},    {&radiators, 19, 0x8, GRDT_REAL},
                 {&convectors, 3, 0x118, GRDT_TEXT}, {&convectors, 100, 0x318, GRDT_TEXT},
                 {&convectors, 105, 0x8, GRDT_TEXT}, {&convectors, 114, 0x8, GRDT_REAL}};
  for (const auto& c : columns) {
    const CGridColumn* column = c.grid->FindRegisteredColumn(c.column);
    ASSERT_NE(nullptr, column) << c.column;
    EXPECT_EQ(c.flags, column->flags & 0x318) << c.column;
    EXPECT_EQ(c.type, column->type) << c.column;
  }
  EXPECT_EQ(nullptr, radiators.FindRegisteredColumn(100));
  EXPECT_EQ(nullptr, convectors.FindRegisteredColumn(11));
}

TEST_F(VelunaCells, RadiatorCells) {
  CPolozkaVELUNA* tamir = AddItem(false, 3, 1, 2, 600, 1200);
  tamir->m_Linie = "TAMIR";
  tamir->m_Model = "Kompakt";
  tamir->m_Specifikace = "zadáno";
  tamir->m_Typ = 22;
  tamir->m_Barva = 35;
  tamir->m_PriplatekBarvy = 1.3;
  tamir->m_Pocet = 2;
  tamir->m_Cena = 3500;
  CPolozkaVELUNA* tube = AddItem(false, 5, 7, 7, 450, 700);  // a tubular model, no such body
  tube->m_Linie = "OMBRETA";
  tube->m_Typ = 7;
  CPolozkaVELUNA* returned = AddItem(false, 3, 1, 1, 600, 1000);  // a negative count has no total
  returned->m_Cena = 3000;
  returned->m_Pocet = -1;
  Open();
  host.Show();
  Check(host.radiators(), tamir,
        {N(0, 1001), T(1, "zadáno"), T(2, "TAMIR"), T(3, "Kompakt"), N(4, 22), N(5, 600), N(7, 1200), N(8, 35),
         N(9, 30), T(10, "Kompakt 22/600/1200"), T(11, "VK-22-600-1200"), N(12, 2), N(13, 3), N(14, 1), N(15, 2),
         N(16, 1200), N(17, 3500), N(18, 4550), N(19, 9100)});
  Check(host.radiators(), tube,
        {E(4), N(5, 450), N(7, 700), N(9, 0), E(10), E(11), E(13), E(14), E(15), E(16), E(17), E(18), E(19)});
  Check(host.radiators(), returned, {N(17, 3000), N(18, 3000), E(19)});
}

TEST_F(VelunaCells, ConvectorCells) {
  CPolozkaVELUNA* q = Quirent();
  CPolozkaVELUNA* tiberon = AddItem(true, 2, 1, 1, 110, 1000, 260);
  tiberon->m_Linie = "TIBERON";
  tiberon->m_Typ = 4;
  tiberon->m_Pripojeni = 1;
  CPolozkaVELUNA* zentaro = AddItem(true, 4, 1, 1, 600, 800, 100);
  zentaro->m_Linie = "ZENTARO";
  zentaro->m_Pripojeni = 2;
  zentaro->m_Specifikace = "ZV-BP-600-800";
  Open();
  host.Show();
  Check(host.convectors(), q,
        {N(0, 2001), E(4), N(5, 110), N(6, 260), N(7, 1250), T(10, "QPK-110-260-1250"), T(100, "L"), T(101, "2"),
         T(102, "L"), T(103, "U"), T(104, "3"), T(105, "E"), T(106, GrilleFinishName(41)), T(107, "6 - RAL 9006"),
         T(108, "WZ-125264106Y"), N(109, 1000), N(110, 10), N(111, 30), N(112, 0), N(113, 1400), N(114, 2800)});
  // Another line: its own type code, the catalogue's type designation and "-" for the QUIRENT options.
  Check(host.convectors(), tiberon,
        {N(4, 4), T(10, "Tiberon 4/110/1000"), T(100, "-"), T(101, "-"), T(102, "-"), T(103, "-"), T(104, "-"),
         T(105, "-"), E(106), E(108), E(109), E(113), E(114)});
  Check(host.convectors(), zentaro, {T(10, "ZV-BP-600-800"), T(100, "BP"), T(101, "-")});
}

TEST_F(VelunaCells, WhichCellsMayBeEdited) {
  CPolozkaVELUNA* panel = AddItem(false, 3, 1, 1, 600, 1000);
  CPolozkaVELUNA* tube = AddItem(false, 5, 1, 1, 500, 600);
  CPolozkaVELUNA* framed = Quirent();
  framed->m_MaterialMrizky = "xPOx";
  CPolozkaVELUNA* bare = Quirent();
  bare->m_TypRamu = 0;
  CPolozkaVELUNA* tiberon = AddItem(true, 2, 1, 1, 110, 1000, 260);
  tiberon->m_Linie = "TIBERON";
  CPolozkaVELUNA* zentaro = AddItem(true, 4, 1, 1, 600, 800, 100);
  zentaro->m_Linie = "ZENTARO";
  Open();
  const struct {
    bool convector;
    CPolozkaVELUNA* item;
    int column, readOnly;
  } cases[] = {
      {false, panel, 4, 0},    {false, tube, 4, 1},      {false, tube, 5, 0},      {true, framed, 101, 0},
      {true, framed, 104, 0},  {true, framed, 106, 0},   {true, framed, 110, 0},   {true, framed, 111, 1},
      {true, framed, 112, 1},  {true, framed, 100, 1},   {true, framed, 4, 1},     {true, bare, 104, 1},
      {true, bare, 106, 1},    {true, bare, 110, 1},     {true, bare, 103, 0},     {true, tiberon, 4, 0},
      {true, tiberon, 5, 1},   {true, tiberon, 6, 1},    {true, tiberon, 7, 0},    {true, tiberon, 101, 1},
      {true, zentaro, 100, 0}, {true, zentaro, 102, 1},  {true, zentaro, 12, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.readOnly, ReadOnly(c.convector, c.item, c.column) ? 1 : 0)
        << (c.convector ? "convector " : "radiator ") << (const char*)c.item->m_Linie << " column " << c.column;
}

// A price and a surcharge whose product is a half in decimal and a hair
// below it in binary, by hand: 1 450 Kč with 15 % is 1 667,5, shown 1 668;
// three pieces 5 002,5, shown 5 003. The grille of 1 450 with 15 % for
// lengthwise slats likewise. The workbooks hold the amounts as shown.
TEST_F(VelunaCells, HalvesReachedThroughASurchargeShowRoundedUp) {
  CPolozkaVELUNA* kompakt = AddItem(false, 3, 1, 2, 600, 1200);
  kompakt->m_Linie = "TAMIR";
  kompakt->m_PriplatekBarvy = (15 + 100) / 100.0;  // as column 9 stores 15 %
  kompakt->m_Cena = 1450;
  kompakt->m_Pocet = 3;
  CPolozkaVELUNA* q = Quirent();
  q->m_CenaMrizky = 1450;
  q->m_PriplatekPodelna = 15 / 100.0;  // as column 110 stores 15 %
  q->m_PriplatekNater = 0;
  q->m_Pocet = 3;
  Open();
  host.Show();
  Check(host.radiators(), kompakt, {N(9, 15), N(17, 1450), N(18, 1668), T(18, "1668"), N(19, 5003), T(19, "5003")});
  Check(host.convectors(), q, {N(109, 1450), N(110, 15), N(113, 1668), T(113, "1668"), N(114, 5003)});
  ExportWorkbook(host.radiators(), "radiatory.xls", {{18, 1668}, {19, 5003}});
  ExportWorkbook(host.convectors(), "konvektory.xls", {{113, 1668}, {114, 5003}});
}

TEST_F(VelunaCells, TypedRadiatorValues) {
  const struct {
    const char* line;
    int column;
    const char* typed;
    int colour;
    double factor;
  } cases[] = {
      {"TAMIR", 8, "99", 99, 1.4},   {"TAMIR", 8, "35", 35, 1.3},    {"OMBRETA", 8, "99", 99, 1.3},
      {"SILVANTO", 8, "35", 35, 1.2}, {"KORDA", 8, "35", 35, 1.0},    {"TAMIR", 8, "10", 10, 1.0},
      {"TAMIR", 9, "15", 10, 1.15},  {"TAMIR", 9, "", 10, 1.0},
  };
  Open();
  for (const auto& c : cases) {
    Restart();
    CPolozkaVELUNA* p = AddItem(false, 3, 1, 1, 600, 1000);
    p->m_Linie = c.line;
    p->m_Typ = 22;
    p->m_PriplatekBarvy = 1.7;
    host.Show();
    host.Type(host.radiators(), p, c.column, c.typed);
    EXPECT_EQ(c.colour, p->m_Barva) << c.line << " " << c.typed;
    EXPECT_DOUBLE_EQ(c.factor, p->m_PriplatekBarvy) << c.line << " " << c.typed;
    // Stored, matched again: the body of type 22, 600 × 1000 mm and its price with the surcharge.
    EXPECT_EQ(3000, p->m_Cena);
    EXPECT_DOUBLE_EQ(3000 * c.factor, host.Cell(host.radiators(), p, 18).realValue);
  }
}

// Counts outside 0 to a million pieces, colour surcharges outside -100 % to
// 1 000 % (no surcharge takes more than the price), sizes beyond 10 m,
// colour codes and types beyond two digits, and
// numbers too large to read in any number cell are refused with a box naming
// the range; the item keeps its values. The limits themselves are taken.
// (The grille surcharges and the radiators' sizes come from their lists only.)
TEST_F(VelunaCells, TypedNumbersBeyondTheirLimitsAreRefused) {
  const std::string kCount = "Počet smí být od 0 do 1 000 000.";
  const std::string kSurcharge = "Příplatek smí být od -100 % do 1 000 %.";
  const std::string kSize = "Rozměr smí být od 0 do 10 000 mm.";
  const std::string kColour = "Kód barvy smí být od 0 do 99.";
  const std::string kType = "Typ smí být od 0 do 99.";
  const struct {
    bool convector;
    int column;
    const char* typed;
    const std::string* box;  // null: taken
    double stored;           // what the column's value becomes when taken
  } cases[] = {
      {false, 12, "1000001", &kCount, 0},
      {false, 12, "-1000001", &kCount, 0},
      {false, 12, "-5", &kCount, 0},
      {true, 12, "-1", &kCount, 0},
      {true, 12, "99999999999", &kCount, 0},
      {false, 9, "1001", &kSurcharge, 0},
      {false, 9, "99999999999", &kSurcharge, 0},
      {true, 9, "-1001", &kSurcharge, 0},
      {false, 9, "-200", &kSurcharge, 0},
      {true, 9, "-101", &kSurcharge, 0},
      {true, 5, "99999999999", &kSize, 0},
      {true, 6, "-99999999999", &kSize, 0},
      {true, 7, "3000000000", &kSize, 0},
      {true, 5, "10001", &kSize, 0},
      {true, 7, "-1", &kSize, 0},
      {true, 6, "10001", &kSize, 0},
      {false, 8, "100", &kColour, 0},
      {false, 8, "-1", &kColour, 0},
      {false, 4, "100", &kType, 0},
      {false, 4, "-1", &kType, 0},
      {false, 12, "1000000", nullptr, 1000000},
      {true, 12, "0", nullptr, 0},
      {false, 9, "1000", nullptr, 11.0},  // the factor of 1 000 % more
      {true, 9, "-100", nullptr, 0.0},    // the whole price off
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.column));
    Restart();
    CPolozkaVELUNA* p = c.convector ? Quirent() : AddItem(false, 3, 1, 1, 600, 1000);
    if (!c.convector) {
      p->m_Linie = "TAMIR";
      p->m_Typ = 22;
      p->m_Pocet = 2;
    }
    p->m_PriplatekBarvy = 1.15;
    host.Show();
    const int height = p->m_Vyska, depth = p->m_Hloubka, length = p->m_Delka, colour = p->m_Barva, type = p->m_Typ;
    MessageBoxRecorder boxes;
    CGrid& grid = c.convector ? host.convectors() : host.radiators();
    // The type and the colour come from their lists: the value as a list would hand it over.
    if (c.column == 4 || c.column == 8) host.Type(grid, p, c.column, c.typed);
    else TypeIntoCell(grid, p, c.column, c.typed, &host.page().m_List);
    if (c.box) {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ(*c.box, boxes.Boxes()[0].text);
      EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
      EXPECT_EQ(2, p->m_Pocet);
      EXPECT_DOUBLE_EQ(1.15, p->m_PriplatekBarvy);
      EXPECT_EQ(height, p->m_Vyska);
      EXPECT_EQ(depth, p->m_Hloubka);
      EXPECT_EQ(length, p->m_Delka);
      EXPECT_EQ(colour, p->m_Barva);
      EXPECT_EQ(type, p->m_Typ);
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_DOUBLE_EQ(c.stored, c.column == 12 ? p->m_Pocet : p->m_PriplatekBarvy);
    }
  }
}

TEST_F(VelunaCells, TypedSizeMatchesAnotherBodyAndANewLineForgetsTheChoice) {
  CPolozkaVELUNA* p = AddItem(false, 3, 1, 1, 600, 1000);
  p->m_Linie = "TAMIR";
  p->m_Model = "Kompakt";
  p->m_Typ = 22;
  p->m_Barva = 35;
  Open();
  host.Show();
  Uloha.m_Zmeneno = 0;
  host.Type(host.radiators(), p, 5, "300");
  EXPECT_EQ(1, Uloha.m_Zmeneno);
  EXPECT_EQ(2000, p->m_Cena);
  EXPECT_EQ("Kompakt 22/300/1000", std::string(p->m_Specifikace));
  EXPECT_EQ(3, p->m_Klic.Polozka);
  host.Type(host.radiators(), p, 12, "4");
  EXPECT_EQ(4, p->m_Pocet);
  EXPECT_DOUBLE_EQ(8000, host.Cell(host.radiators(), p, 19).realValue);
  host.Type(host.radiators(), p, 2, "tamir");  // the same line in other case: nothing changes
  EXPECT_EQ("Kompakt", std::string(p->m_Model));
  host.Type(host.radiators(), p, 2, "OMBRETA");
  EXPECT_EQ("OMBRETA", std::string(p->m_Linie));
  EXPECT_TRUE(p->m_Model.IsEmpty());
  EXPECT_EQ(10, p->m_Barva);
  EXPECT_EQ(0, p->m_Vyska);
  EXPECT_EQ(nullptr, p->m_KatalogoveTeleso);
  EXPECT_EQ(0, p->m_Cena);
}

TEST_F(VelunaCells, PickedModelTypeAndSizesLeadToTheBody) {
  CPolozkaVELUNA* p = AddItem(false, 0, 0, 0, 600, 0);
  p->m_Linie = "TAMIR";
  Open();
  host.Show();
  CXKModel* tamir = g_XKTelesa.NajdiModel(3);
  host.Pick(host.radiators(), p, 3, "Kompakt", (DWORD_PTR)tamir);
  EXPECT_EQ("Kompakt", std::string(p->m_Model));
  EXPECT_EQ(3, p->m_Klic.Model);
  EXPECT_EQ(std::string(g_XKTelesa.m_Soubor), p->m_Klic.Katalog);
  EXPECT_EQ(tamir, host.page().m_pVybranyModel_Tel);
  host.Pick(host.radiators(), p, 4, "22", (DWORD_PTR)tamir->NajdiRaduPodleTypu(22));
  EXPECT_EQ(22, p->m_Typ);
  host.Pick(host.radiators(), p, 5, "0600", 600);
  host.Type(host.radiators(), p, 7, "1200");
  EXPECT_EQ(600, p->m_Vyska);
  EXPECT_EQ(3500, p->m_Cena);
  ASSERT_NE(nullptr, p->m_KatalogoveTeleso);
  EXPECT_EQ(2, p->m_KatalogoveTeleso->m_IdTelesa);
  // A typed type code picks the selected model's row of that code.
  host.Type(host.radiators(), p, 4, "11");
  EXPECT_EQ(11, p->m_Typ);
  EXPECT_EQ(600, p->m_Vyska);  // row 11 has bodies 600 high
  EXPECT_EQ(0, p->m_Delka);
}

// A type changed from the list leaves the row waiting for a length: no
// body, specification or price. Showing the page again (as after the tab
// "Sumarizace") must not bring the old body back under the new type; once a
// length gives the new type a body, the row comes back whole with it.
TEST_F(VelunaCells, ChangedTypeWaitsForItsLengthAcrossAPageSwitch) {
  const struct {
    const char* name;
    int row, body, typeBefore, typeAfter, bodyLength, newLength;
    double newPrice;
    const char* newSpec;
  } cases[] = {
      {"22 to 11", 1, 2, 22, 11, 1200, 1000, 2200, "Kompakt 11/600/1000"},
      {"11 to 22", 2, 1, 11, 22, 1000, 1200, 3500, "Kompakt 22/600/1200"},
  };
  Open();
  host.Show();
  CXKModel* tamir = g_XKTelesa.NajdiModel(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    CPolozkaVELUNA* p = AddItem(false, 3, c.row, c.body, 600, c.bodyLength);
    p->m_Linie = "TAMIR";
    p->m_Model = "Kompakt";
    p->m_Typ = c.typeBefore;
    p->m_Pocet = 2;
    host.Show();
    ASSERT_NE(nullptr, p->m_KatalogoveTeleso);
    host.page().m_pVybranyModel_Tel = tamir;
    host.Pick(host.radiators(), p, 4, std::to_string(c.typeAfter), (DWORD_PTR)tamir->NajdiRaduPodleTypu(c.typeAfter));
    const std::vector<Expected> waiting = {N(4, c.typeAfter), N(5, 600), N(7, 0), E(10), E(11), E(15),
                                           E(17), E(19)};
    Check(host.radiators(), p, waiting);
    host.Show();
    Check(host.radiators(), p, waiting);
    EXPECT_EQ(nullptr, p->m_KatalogoveTeleso);
    EXPECT_EQ(0, p->m_Cena);

    host.Type(host.radiators(), p, 7, std::to_string(c.newLength));
    const std::vector<Expected> whole = {N(4, c.typeAfter), N(7, c.newLength), T(10, c.newSpec),
                                         N(17, c.newPrice), N(19, 2 * c.newPrice)};
    Check(host.radiators(), p, whole);
    host.Show();
    Check(host.radiators(), p, whole);
    EXPECT_EQ(c.newPrice, p->m_Cena);
  }
}

TEST_F(VelunaCells, TypedConvectorOptions) {
  const struct {
    int column;
    const char* typed;
    int CPolozkaVELUNA::*field;
    int stored;
  } cases[] = {
      {100, "L", &CPolozkaVELUNA::m_Pripojeni, 1}, {100, "P", &CPolozkaVELUNA::m_Pripojeni, 0},
      {100, "x", &CPolozkaVELUNA::m_Pripojeni, 0}, {101, "3", &CPolozkaVELUNA::m_Celo, 3},
      {101, "x", &CPolozkaVELUNA::m_Celo, 0},      {103, "F", &CPolozkaVELUNA::m_TypRamu, 2},
      {103, "Q", &CPolozkaVELUNA::m_TypRamu, 0},   {104, "2", &CPolozkaVELUNA::m_PovrchRamu, 2},
      {104, "7", &CPolozkaVELUNA::m_PovrchRamu, 0},
  };
  Open();
  for (const auto& c : cases) {
    Restart();
    CPolozkaVELUNA* q = Quirent();
    host.Show();
    host.Type(host.convectors(), q, c.column, c.typed);
    EXPECT_EQ(c.stored, q->*c.field) << c.column << " " << c.typed;
  }
}

TEST_F(VelunaCells, QuirentDesignationAndGrillePriceFollowAStore) {
  CPolozkaVELUNA* q = Quirent();
  Open();
  host.Show();
  // The orientation turns crosswise: the grille choice starts again (aluminium, unpainted).
  host.Type(host.convectors(), q, 102, "R");
  EXPECT_EQ(0, q->m_PodelnaMrizka);
  EXPECT_EQ(11, q->m_PovrchMrizky);
  EXPECT_EQ(0.0, q->m_PriplatekPodelna);
  // Back to steel: the fixture's grille row (26 cm, finish 41) prices 125 cm in its 120 cm column.
  host.Pick(host.convectors(), q, 106, GrilleFinishName(41), 41);
  EXPECT_EQ(41, q->m_PovrchMrizky);
  EXPECT_EQ(6, q->m_BarvaMrizky);
  EXPECT_EQ(1400, q->m_CenaMrizky);
  // Its order code: length 120 cm, width 26 cm, finish 41, colour 6 (RAL 9006).
  EXPECT_EQ("WZ-120264106Y", host.Text(host.convectors(), q, 108));
  host.Type(host.convectors(), q, 101, "2");
  // Old "QPK-…": the first three characters and the fifth, then 125, 11, 26, the supply side
  // kept (L), front 2, regulation of the model (E), crosswise (R), frame U, finish 3.
  EXPECT_EQ("QPK1125" "11" "26" "L2ERU3", std::string(q->m_Specifikace));
  EXPECT_EQ(9000, q->m_Cena);
  // A grille whose code text allows the lengthwise surcharge takes it in per cent.
  q->m_MaterialMrizky = "PO";
  host.Type(host.convectors(), q, 110, "10");
  EXPECT_DOUBLE_EQ(0.1, q->m_PriplatekPodelna);
  // Finish 0 is a pick of its own: the grille choice is reset and takes it.
  host.Pick(host.convectors(), q, 106, "", 0);
  EXPECT_EQ(0, q->m_PovrchMrizky);
  EXPECT_EQ(0.0, q->m_PriplatekPodelna);
  host.Pick(host.convectors(), q, 106, GrilleFinishName(41), 41);
  // A frame type typed as "N" drops the frame and the grille.
  host.Type(host.convectors(), q, 103, "N");
  EXPECT_EQ(0, q->m_TypRamu);
  EXPECT_EQ(0, q->m_PovrchRamu);
  EXPECT_EQ(0, q->m_PovrchMrizky);
}

TEST_F(VelunaCells, ZentaroSupplyRewritesItsDesignation) {
  CPolozkaVELUNA* z = AddItem(true, 4, 1, 1, 600, 800, 100);
  z->m_Linie = "ZENTARO";
  z->m_Model = "Ventil";
  Open();
  host.Show();
  host.Type(host.convectors(), z, 100, "BL");
  EXPECT_EQ(3, z->m_Pripojeni);
  EXPECT_EQ("ZV-BL-600-800", std::string(z->m_Specifikace));
  host.Type(host.convectors(), z, 100, "XX");  // not a connection: kept
  EXPECT_EQ(3, z->m_Pripojeni);
  host.Type(host.convectors(), z, 100, "SP");
  EXPECT_EQ("ZV-SP-600-800", std::string(z->m_Specifikace));
}

TEST_F(VelunaCells, PickedConvectorModelStartsFromItsFirstRow) {
  CPolozkaVELUNA* q = AddItem(true, 0, 0, 0, 0, 0, 0);
  q->m_Linie = "QUIRENT";
  Open();
  host.Show();
  CXKModel* quirent = g_XKKonvektory.NajdiModel(1);
  host.Pick(host.convectors(), q, 3, "Podlahový", (DWORD_PTR)quirent);
  EXPECT_EQ("Podlahový", std::string(q->m_Model));
  EXPECT_EQ(1, q->m_Klic.Model);
  EXPECT_EQ(quirent->m_Rady[0], host.page().m_pVybranaRada_Kon);
  host.Pick(host.convectors(), q, 5, "0110", 110);
  host.Pick(host.convectors(), q, 6, "260", 260);
  host.Type(host.convectors(), q, 7, "1500");
  EXPECT_EQ(10000, q->m_Cena);
  EXPECT_EQ(2, q->m_Klic.Polozka);
}

}  // namespace

// A radiator's count is a whole number: blanks typed key by key are taken as
// in a real cell.
TEST_F(VelunaCells, WholeNumbersTypedWithBlanks) {
  const struct { const char* typed; int count; } cases[] = {{"1 000", 1000}, {" 12 ", 12}, {"12 500", 12500}};
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Restart();
    CPolozkaVELUNA* p = AddItem(false, 3, 1, 1, 600, 1000);
    p->m_Linie = "TAMIR";
    p->m_Typ = 22;
    p->m_Pocet = 2;
    host.Show();
    MessageBoxRecorder boxes;
    TypeIntoCell(host.radiators(), p, 12, c.typed, &host.page().m_List);
    EXPECT_EQ(c.count, p->m_Pocet);
    EXPECT_TRUE(boxes.Boxes().empty());
  }
}
