// The "Radiátory" page as the owner of its two grids: columns and default
// sheets, cells read and stored, edit permission, the match of an item with
// its catalogue radiator, the QUIRENT and ZENTARO type designations, keys and
// notifications.
#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "CenikMrizek.h"
#include "Ceniky.h"
#include "Nenastaveno.h"
#include "PageCells.h"
#include "PageLimits.h"
#include "PageVeluna.h"
#include "PageVelunaRes.h"
#include "PolozkaVELUNA.h"
#include "Program.h"
#include "Texty.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "strutil.h"

namespace {

const int kRadiatorGridStyle = 0x9C2;
const int kConvectorGridStyle = 0x9D6;

// Decides the grid type in Register() and with it the field a reader must fill: text, intValue or
// realValue.
enum Kind { TXT, INT, MONEY };
const int L = GRDA_LEFT, Ce = GRDA_CENTER, R = GRDA_RIGHT;
const int UNIT_MM = 1, UNIT_W = 8, UNIT_PERCENT = 18, UNIT_PIECES = 117;

// One row of a column table. The index beside a text is read only when that text is null; -1 marks
// it as unused, so a null text always needs a valid Texty index.
struct Column {
  int id, flags;
  const char* header;  // literal header, or null: Texty[headerText]
  int headerText;
  const char* name;    // literal long name, or null: Texty[nameText]
  int nameText;
  Kind kind;
  int align, unit, maxChars;
  BOOL markup;
};

// The bare ids are the key that reading, storing, limits, permissions and sheets share, so a
// changed id must be changed in all of them. There is no depth column 6 here; StoreCell_Tel() sets
// the depth to 0 when the type changes.
const Column kRadiatorColumns[] = {
    {0, 0x8, "PČ", -1, nullptr, 63, INT, R, 0, 0, FALSE},
    {1, 0x18, "Zad. spec.", -1, nullptr, 115, TXT, L, 0, 0, FALSE},
    {2, 0x318, nullptr, 51, nullptr, 51, TXT, L, 0, 0, FALSE},
    {3, 0x318, "Model", -1, "Model", -1, TXT, L, 0, 0, FALSE},
    {4, 0x318, "Typ", -1, "Typ", -1, INT, R, 0, 0, FALSE},
    {5, 0x318, "H", -1, nullptr, 113, INT, R, UNIT_MM, 0, FALSE},
    {7, 0x318, "L", -1, nullptr, 26, INT, R, UNIT_MM, 0, FALSE},
    {8, 0x318, nullptr, 5, nullptr, 5, INT, R, 0, 0, FALSE},
    {9, 0x18, nullptr, 66, nullptr, 67, INT, R, UNIT_PERCENT, 0, FALSE},
    {10, 0x8, nullptr, 100, nullptr, 107, TXT, L, 0, 0, FALSE},
    {11, 0x8, "Obj. kód", -1, nullptr, 56, TXT, L, 0, 0, FALSE},
    {12, 0x18, "Počet", -1, nullptr, 57, INT, R, UNIT_PIECES, 0, FALSE},
    {13, 0x8, "IDM", -1, nullptr, 39, INT, R, 0, 0, FALSE},
    {14, 0x8, nullptr, 38, nullptr, 40, INT, R, 0, 0, FALSE},
    {15, 0x8, "IDT", -1, nullptr, 41, INT, R, 0, 0, FALSE},
    {16, 0x8, "Qn", -1, nullptr, 87, INT, R, UNIT_W, 0, TRUE},
    {17, 0x8, "Brutto cena T", -1, nullptr, 13, MONEY, R, 0, 0, FALSE},
    {18, 0x8, nullptr, 97, nullptr, 20, MONEY, R, 0, 0, FALSE},
    {19, 0x8, "Celkem T", -1, nullptr, 104, MONEY, R, 0, 0, FALSE},
};

// Ids below 100 mean the same as in the radiator table, which lets ReadCommonCell() and Limit()
// serve both grids. Those from 100 on exist here alone: 100 to 105 are options of the convector,
// 106 to 114 describe its grille.
const Column kConvectorColumns[] = {
    {0, 0x8, "PČ", -1, nullptr, 63, INT, R, 0, 0, FALSE},
    {2, 0x318, nullptr, 51, nullptr, 51, TXT, L, 0, 0, FALSE},
    {3, 0x118, "Model", -1, "Model", -1, TXT, L, 0, 0, FALSE},
    {4, 0x318, "Typ", -1, "Typ", -1, INT, R, 0, 0, FALSE},
    {5, 0x118, "H", -1, nullptr, 113, INT, R, UNIT_MM, 0, FALSE},
    {7, 0x118, "L", -1, nullptr, 26, INT, R, UNIT_MM, 0, FALSE},
    {6, 0x118, "B", -1, nullptr, 37, INT, R, UNIT_MM, 0, FALSE},
    {105, 0x8, nullptr, 92, nullptr, 93, TXT, Ce, 0, 0, FALSE},
    {100, 0x318, nullptr, 68, nullptr, 69, TXT, Ce, 0, 2, FALSE},
    {101, 0x318, "Čelo", -1, nullptr, 12, TXT, Ce, 0, 1, FALSE},
    {102, 0x318, nullptr, 52, nullptr, 53, TXT, Ce, 0, 1, FALSE},
    {103, 0x318, "TR", -1, nullptr, 106, TXT, Ce, 0, 1, FALSE},
    {104, 0x318, "PR", -1, nullptr, 70, TXT, Ce, 0, 1, FALSE},
    {9, 0x18, nullptr, 67, nullptr, 67, INT, R, UNIT_PERCENT, 0, FALSE},
    {10, 0x8, nullptr, 101, nullptr, 100, TXT, L, 0, 0, FALSE},
    {12, 0x18, "Počet", -1, nullptr, 57, INT, R, UNIT_PIECES, 0, FALSE},
    {13, 0x8, "IDM", -1, "Identifikační číslo modelu", -1, INT, R, 0, 0, FALSE},
    {14, 0x8, nullptr, 38, nullptr, 40, INT, R, 0, 0, FALSE},
    {15, 0x8, "IDT", -1, nullptr, 41, INT, R, 0, 0, FALSE},
    {16, 0x8, "Qn", -1, nullptr, 87, INT, R, UNIT_W, 0, TRUE},
    {17, 0x8, "Brutto cena K", -1, "Cena konvektoru", -1, MONEY, R, 0, 0, FALSE},
    {18, 0x8, nullptr, 97, nullptr, 20, MONEY, R, 0, 0, FALSE},
    {19, 0x8, nullptr, 8, nullptr, 9, MONEY, R, 0, 0, FALSE},
    {106, 0x318, "Materiál", -1, nullptr, 48, TXT, L, 0, 0, FALSE},
    {107, 0x318, "Povrch", -1, nullptr, 64, TXT, L, 0, 0, FALSE},
    {108, 0x8, nullptr, 102, nullptr, 103, TXT, L, 0, 0, FALSE},
    {109, 0x8, "Brutto cena M", -1, "Cena mřížky", -1, MONEY, R, 0, 0, FALSE},
    {110, 0x318, nullptr, 58, nullptr, 59, INT, R, UNIT_PERCENT, 0, FALSE},
    {111, 0x318, "Lak", -1, nullptr, 46, INT, R, UNIT_PERCENT, 0, FALSE},
    {112, 0x318, nullptr, 94, nullptr, 95, INT, R, UNIT_PERCENT, 0, FALSE},
    {113, 0x8, nullptr, 97, nullptr, 17, MONEY, R, 0, 0, FALSE},
    {114, 0x8, nullptr, 10, nullptr, 11, MONEY, R, 0, 0, FALSE},
};

// Resolves one table row. Money depends on the edition twice, for its format and for its unit, so
// the unit given in a MONEY row is ignored.
void Register(CGrid* grid, const Column& c) {
  const char* header = c.header ? c.header : Texty[c.headerText];
  const char* name = c.name ? c.name : Texty[c.nameText];
  const int type = c.kind == TXT ? GRDT_TEXT : c.kind == INT ? GRDT_INT : GRDT_REAL;
  // Money: whole crowns in the Czech edition, hundredths of a euro in the Slovak.
  const int format = c.kind == MONEY ? (EditionLanguage == 0 ? 2 : 4) : c.kind == INT ? 1 : 0;
  grid->RegisterColumn(c.id, c.flags, c.markup ? 6 : 2, header, name, c.align, type, format, 0, 0);
  const int unit = c.kind == MONEY ? (EditionLanguage == 0 ? 6 : 7) : c.unit;
  if (unit) grid->SetColumnUnit(c.id, unit);
  if (c.maxChars) grid->SetColumnMaxChars(c.id, c.maxChars);
}

// An unset price or factor fails on JeNastaveno() before it is compared.
bool Positive(double value) { return JeNastaveno(value) && value > 0; }

// With show false the cell is empty, which keeps a missing value apart from a real 0.
void SetInt(structGridItemInfo* info, int value, bool show = true) {
  if (show) info->intValue = value;
  else info->noValue = 1;
}

// Shows the value unrounded; amounts worked out here go through SetAmount() instead.
void SetMoney(structGridItemInfo* info, double value, bool show) {
  if (show) info->realValue = value;
  else info->noValue = 1;
}

// An amount worked out from prices, counts and surcharges: the cell holds
// it as shown, rounded from its decimal value, and so does the workbook.
void SetAmount(structGridItemInfo* info, double value, bool show) {
  SetMoney(info, ShownMoney(value), show);
}

BOOL LineIs(const CPolozkaVELUNA& p, const char* line) { return p.m_Linie.CompareNoCase(line) == 0; }

// Works on a copy, so the model text in the item keeps its case.
CString UpperType(const CPolozkaVELUNA& p) {
  CString type = p.m_Model;
  type.MakeUpper();
  return type;
}

// The letters of the convector options.
char FrameLetter(int type) { return type >= 0 && type <= 5 ? "-UFCTP"[type] : 'x'; }
// Used for the cell in column 105 and for the QUIRENT designation, so a changed letter changes
// both.
char RegulationLetter(int regulation) { return regulation == 1 ? 'E' : regulation == 2 ? 'T' : '-'; }
// Indexed by m_Pripojeni, 0 to 3. Column 100 shows these texts and matches typed ones against
// them, and SestavKodZENTARO() puts them in place of SP, so entry 0 must stay the text found in
// the catalogue designation.
const char* const kZentaroSupply[] = {"SP", "SL", "BP", "BL"};

// The grille surcharges of columns 110 to 112 and the code each needs.
double& Surcharge(CPolozkaVELUNA& p, int column) {
  // Returns a reference so that one function serves both reading and storing. Any column other
  // than 110 and 111 ends at the last surcharge, so callers must pass 110 to 112.
  return column == 110 ? p.m_PriplatekPodelna : column == 111 ? p.m_PriplatekNater : p.m_PriplatekDistance;
}
// QueryReadOnly_Kon() looks for this code in m_MaterialMrizky; without it the surcharge cannot be
// edited.
const char* SurchargeCode(int column) { return column == 110 ? "PO" : column == 111 ? "DL" : "DR"; }

double GrillePriceWithSurcharges(const CPolozkaVELUNA& p) {
  return CenaMrizkySPriplatky(p.m_CenaMrizky, p.m_PriplatekPodelna, p.m_PriplatekNater, p.m_PriplatekDistance);
}

const char* SurfaceName(int code) {
  switch (code) {
    case 0: return "0 - nelakovaná";
    case 1: return "1 - lakovaná";
    case 6: return "6 - RAL 9006";
    case 9: return "9 - jiná RAL";
  }
  return "";
}

// A digit typed into a cell: "1" to "3", anything else 0.
int TypedDigit(const char* text) {
  // The text must be exactly one character long: "2" gives 2, while "4", "12", an empty text and
  // null give 0.
  return (text && text[0] >= '1' && text[0] <= '3' && text[1] == 0) ? text[0] - '0' : 0;
}

BOOL BeginsWithL(const char* text) { return text && (text[0] == 'L' || text[0] == 'l'); }

// The value of an int cell as stored: an emptied cell counts as 0.
int StoredInt(const structGridItemInfo* info) { return info->noValue ? 0 : info->intValue; }

// The count, the colour surcharge (9), the grille surcharges (110 to 112),
// the dimensions (5 to 7), the type (4) and the colour code (8) of both grids.
const CellLimit& Limit(int column) {
  // Serves both grids because the ids agree. The surcharges are checked as typed percentages,
  // before StoreCell_Tel() or StoreCell_Kon() turns them into factors or fractions.
  switch (column) {
    case 12: return kLimitPocet;
    case 9: case 110: case 111: case 112: return kLimitPriplatek;
    case 5: case 6: case 7: return kLimitRozmerMm;
    case 4: return kLimitTypTelesa;
    case 8: return kLimitKodBarvy;
  }
  return kBezLimitu;
}

BOOL ModelOfTree(CXKZnacka& tree, const void* model) {
  // The list hands over a bare pointer as item data. It is compared by address with the models of
  // the tree and used as a CXKModel only once found there, so a value left from another list is
  // refused without being read through.
  for (int i = 0; i < tree.m_Modely.Count; i++)
    if (tree.m_Modely[i] == model) return TRUE;
  return FALSE;
}

BOOL RowOfModel(const CXKModel* model, const void* row) {
  // Same address test for the rows of one model; without a chosen model no row can match.
  if (!model) return FALSE;
  for (int i = 0; i < model->m_Rady.Count; i++)
    if (model->m_Rady[i] == row) return TRUE;
  return FALSE;
}

BOOL RowHasHeight(const CXKRada* row, int height) {
  // The null test sits in the loop condition, so a missing row simply has no height.
  for (int i = 0; row && i < row->m_Telesa.Count; i++)
    if (row->m_Telesa[i]->m_H == height) return TRUE;
  return FALSE;
}

// Colour surcharge factor of a colour code for a product line.
double ColourFactor(const CPolozkaVELUNA& p, int colour) {
  // The default colour costs nothing extra on any line. For another colour TAMIR gets 1.3, OMBRETA
  // and SILVANTO 1.2, with code 99 adding a further 0.1; the remaining lines stay at 1.0. A factor
  // of 1.3 is shown in column 9 as 30.
  if (colour == BARVA_VYCHOZI) return 1.0;
  const BOOL tamir = LineIs(p, "TAMIR");
  const BOOL ombreta = LineIs(p, "OMBRETA") || LineIs(p, "SILVANTO");
  if (colour == 99) return tamir ? 1.4 : ombreta ? 1.3 : 1.0;
  return tamir ? 1.3 : ombreta ? 1.2 : 1.0;
}

}  // namespace

// Two QUIRENT types whose front cannot be lowered (by the upper-cased type text).
BOOL JeBezSnizeniCela(const CPolozkaVELUNA& polozka) {
  // Compares the whole type text, so a longer type that merely contains NBS does not count.
  // StoreCell_Kon() uses this to leave the front of such items unchanged.
  if (!polozka.JeQUIRENT()) return FALSE;
  const CString type = UpperType(polozka);
  return type == "NBS" || type == "NBSK";
}

// ---- Columns and sheets -----------------------------------------------------------------

int CPage_Veluna::QueryViews_Grid_Tel(int registerColumns, CGrid* grid) {
  // A nonzero request registers the columns; 0 adds the default sheet, which names them by id.
  if (registerColumns) {
    grid->SetStyle(kRadiatorGridStyle);
    for (const Column& c : kRadiatorColumns) Register(grid, c);
  } else {
    // Column 1 and the catalogue numbers and output, 13 to 16, are registered but not placed on
    // the default sheet.
    static const GridSheetColumn sheet[] = {{0, 2},  {2, 5},  {3, 5},  {4, 5},  {5, 5},  {7, 5},  {8, 5},
                                        {9, 5},  {10, 5}, {11, 5}, {12, 2}, {17, 5}, {18, 5}, {19, 5}};
    AddGridSheet(grid, "List 1", sheet, sizeof(sheet) / sizeof(sheet[0]));
  }
  return 1;
}

int CPage_Veluna::QueryViews_Grid_Kon(int registerColumns, CGrid* grid) {
  if (registerColumns) {
    grid->SetStyle(kConvectorGridStyle);
    for (const Column& c : kConvectorColumns) Register(grid, c);
  } else {
    // Two sheets over the same columns and items: the first shows the convector with its grille,
    // the second just line, count and the grille columns 106 to 114. Columns 13 to 16 are on
    // neither.
    static const GridSheetColumn convectors[] = {
        {0, 2},   {2, 10},  {3, 10},  {4, 3},   {5, 5},   {6, 5},   {7, 5},   {100, 1}, {101, 1}, {105, 1},
        {102, 1}, {103, 1}, {104, 1}, {10, 8},  {9, 1},   {12, 2},  {17, 5},  {18, 5},  {19, 5},  {106, 10},
        {107, 10}, {108, 8}, {109, 5}, {110, 3}, {111, 3}, {112, 3}, {113, 5}, {114, 5}};
    static const GridSheetColumn grilles[] = {{0, 2},    {2, 10},  {12, 2},  {106, 10}, {107, 10}, {108, 8},
                                          {109, 5},  {110, 3}, {111, 3}, {112, 3},  {113, 5},  {114, 5}};
    AddGridSheet(grid, "Konvektory", convectors, sizeof(convectors) / sizeof(convectors[0]));
    AddGridSheet(grid, EditionText("Mřížky", "Mriežky"), grilles, sizeof(grilles) / sizeof(grilles[0]));
  }
  return 1;
}

// ---- Cells read ----------------------------------------------------------------------------

int CPage_Veluna::GetItemInfo_Grid_Tel(structGridItemInfo* info) {
  CPolozkaVELUNA* p = static_cast<CPolozkaVELUNA*>(info->userData);
  if (!p || !info->column) return 0;
  // Request 0 reads and 1 stores. For a store VratPredSeznamem() is asked first; when it returns
  // true, the value in info is dropped. Otherwise TypedInLimit() must accept the value before it
  // reaches StoreCell_Tel().
  if (info->request == 0) ReadCell_Tel(*p, info);
  else if (info->request == 1 && !VratPredSeznamem(*p) &&
           TypedInLimit(m_hWnd, m_bBoxOpen, info, Limit(info->column->id)))
    StoreCell_Tel(*p, info);
  return 1;
}

int CPage_Veluna::GetItemInfo_Grid_Kon(structGridItemInfo* info) {
  CPolozkaVELUNA* p = static_cast<CPolozkaVELUNA*>(info->userData);
  if (!p || !info->column) return 0;
  // Same order as in the radiator grid: put-back, then limit, then store.
  if (info->request == 0) ReadCell_Kon(*p, info);
  else if (info->request == 1 && !VratPredSeznamem(*p) &&
           TypedInLimit(m_hWnd, m_bBoxOpen, info, Limit(info->column->id)))
    StoreCell_Kon(*p, info);
  return 1;
}

namespace {

// The cells both grids show alike (0, 2, 3, 9, 12 to 19); FALSE for another column.
BOOL ReadCommonCell(const CPolozkaVELUNA& p, int column, structGridItemInfo* info) {
  // Null until PropojPolozku() finds a body, so each catalogue cell below has a branch for that.
  const CXKTeleso* k = p.m_KatalogoveTeleso;
  // Both price and colour factor must be positive; otherwise columns 18 and 19 stay empty, while
  // 17 depends on the price alone.
  const bool priced = Positive(p.m_Cena) && Positive(p.m_PriplatekBarvy);
  switch (column) {
    case 0: SetInt(info, p.m_Cislo); return TRUE;
    case 2: SetText(info, p.m_Linie); return TRUE;
    case 3: SetText(info, p.m_Model); return TRUE;
    // The factor is stored as 1 plus the surcharge: 1.3 gives 130 - 100 = 30, and 1.0 gives 0.
    case 9: SetInt(info, RoundToInt(p.m_PriplatekBarvy * 100) - 100); return TRUE;
    case 11: SetText(info, k ? (const char*)k->m_CisloVyrobku : ""); return TRUE;
    case 12: SetInt(info, p.m_Pocet); return TRUE;
    case 13: SetInt(info, k ? k->m_CisloModelu : 0, k != nullptr); return TRUE;
    case 14: SetInt(info, k ? k->m_IdRady : 0, k != nullptr); return TRUE;
    case 15: SetInt(info, k ? k->m_IdTelesa : 0, k != nullptr); return TRUE;
    case 16: SetInt(info, k ? k->m_QTn : 0, k != nullptr); return TRUE;
    case 17: SetMoney(info, p.m_Cena, Positive(p.m_Cena)); return TRUE;
    case 18: SetAmount(info, p.m_Cena * p.m_PriplatekBarvy, priced); return TRUE;
    // Rounds the finished product, not the unit price: 2 pieces at 1000 with factor 1.3 give 2600.
    // A negative count empties the cell.
    case 19: SetAmount(info, p.m_Pocet * p.m_Cena * p.m_PriplatekBarvy, priced && p.m_Pocet >= 0); return TRUE;
  }
  // Tells the caller to go on with the columns of its own grid.
  return FALSE;
}

}  // namespace

void CPage_Veluna::ReadCell_Tel(CPolozkaVELUNA& p, structGridItemInfo* info) {
  const int column = info->column->id;
  if (ReadCommonCell(p, column, info)) return;
  const CXKTeleso* k = p.m_KatalogoveTeleso;
  switch (column) {
    case 1: SetText(info, p.m_Specifikace); break;
    // ZobrazenyTyp() merely decides whether the cell is filled; the number shown is the item's own
    // m_Typ.
    case 4: SetInt(info, p.m_Typ, ZobrazenyTyp(p, false) > 0); break;
    // A linked body's dimension goes before the entered one, here and in column 7. Without a body
    // the user sees what was typed or picked.
    case 5: SetInt(info, k ? k->m_H : p.m_Vyska); break;
    case 7: SetInt(info, k ? k->m_LT : p.m_Delka); break;
    case 8: SetInt(info, p.m_Barva); break;
    case 10: SetText(info, k ? (const char*)k->m_Specifikace : ""); break;
    default: info->noValue = 1;
  }
}

void CPage_Veluna::ReadCell_Kon(CPolozkaVELUNA& p, structGridItemInfo* info) {
  const int column = info->column->id;
  // Must precede ReadCommonCell(), which would answer 11 with the product number.
  if (column == 11) {  // not a column of this grid
    info->noValue = 1;
    return;
  }
  if (ReadCommonCell(p, column, info)) return;
  const CXKTeleso* k = p.m_KatalogoveTeleso;
  const BOOL quirent = p.JeQUIRENT();
  // PropojPolozku() empties the designation when it finds no body, so the grille cells that depend
  // on this go blank together with the match.
  const BOOL specified = quirent && !p.m_Specifikace.IsEmpty();
  // Columns 100 to 105 start from a dash and overwrite it when the option applies to the item.
  // Writing just text[0] keeps the terminating zero in place.
  char text[8] = "-";
  switch (column) {
    case 4: SetInt(info, p.m_Typ, ZobrazenyTyp(p, true) > 0); return;
    case 5: SetInt(info, k ? k->m_H : p.m_Vyska); return;
    case 6: SetInt(info, k ? k->m_B : p.m_Hloubka); return;
    case 7: SetInt(info, k ? k->m_LT : p.m_Delka); return;
    case 10:
      // QUIRENT and ZENTARO show the designation composed from their options; for other lines the
      // catalogue's text is shown as it is.
      SetText(info, quirent || p.JeZENTARO() ? (const char*)p.m_Specifikace : k ? (const char*)k->m_Specifikace : "");
      return;
    case 100:
      if (quirent) strcpy(text, p.m_Pripojeni ? "L" : "P");
      else if (p.JeZENTARO() && p.m_Pripojeni >= 0 && p.m_Pripojeni <= 3) strcpy(text, kZentaroSupply[p.m_Pripojeni]);
      break;
    case 101: if (quirent) sprintf(text, "%d", p.m_Celo); break;
    case 102: if (quirent) strcpy(text, p.m_PodelnaMrizka ? "L" : "R"); break;
    case 103: if (quirent) text[0] = FrameLetter(p.m_TypRamu); break;
    case 104: if (quirent) sprintf(text, "%d", p.m_PovrchRamu); break;
    case 105: if (quirent) text[0] = RegulationLetter(p.m_Regulace); break;
    case 106: SetText(info, quirent ? GrilleFinishName(p.m_PovrchMrizky) : ""); return;
    case 107: SetText(info, quirent ? SurfaceName(p.m_BarvaMrizky) : ""); return;
    case 108: SetText(info, specified ? (const char*)p.m_KodMrizky : ""); return;
    case 109: SetMoney(info, p.m_CenaMrizky, specified && Positive(p.m_CenaMrizky)); return;
    // The stored fraction 0.1 becomes 10. Comparing with FALSE turns BOOL into the bool that
    // SetInt() takes.
    case 110: case 111: case 112: SetInt(info, RoundToInt(Surcharge(p, column) * 100), specified != FALSE); return;
    case 113: SetAmount(info, GrillePriceWithSurcharges(p), specified && Positive(p.m_CenaMrizky)); return;
    case 114:
      // PERONDA gets a total here too, whereas columns 109 and 113 need a QUIRENT item.
      SetAmount(info, GrillePriceWithSurcharges(p) * p.m_Pocet,
               (quirent || LineIs(p, "PERONDA")) && !p.m_Specifikace.IsEmpty() && Positive(p.m_CenaMrizky) &&
                   p.m_Pocet >= 0);
      return;
    default: info->noValue = 1; return;
  }
  // Shared end of the option cells: cases that break arrive here with their text or the initial
  // dash.
  SetText(info, text);
}

// ---- Edit permission -----------------------------------------------------------------------

int CPage_Veluna::QueryReadOnly_Tel(const structGridItemInfo& info) {
  const CPolozkaVELUNA* p = static_cast<const CPolozkaVELUNA*>(info.userData);
  int readOnly = 0;
  // The type is the one column decided here, and it is open only if the item's model is found in
  // the tree and is a radiator. For other models StoreCell_Tel() takes the first row by itself.
  if (p && info.column && info.column->id == 4) {
    const CXKModel* model = g_XKTelesa.NajdiModel(p->m_Klic.Model);
    readOnly = !(model && model->JeRadiator());
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, readOnly);
  return readOnly;
}

int CPage_Veluna::QueryReadOnly_Kon(const structGridItemInfo& info) {
  const CPolozkaVELUNA* p = static_cast<const CPolozkaVELUNA*>(info.userData);
  // Starts as allowed, so a column without a case is not locked here.
  int allowed = 1;
  if (p && info.column) {
    // A frame type of 0 means no frame, and without a frame the frame finish, the grille material
    // and the grille surcharges are locked.
    const BOOL quirent = p->JeQUIRENT(), framed = quirent && p->m_TypRamu != 0;
    switch (info.column->id) {
      // For TIBERON the type carries height and depth, which StoreCell_Kon() copies from the
      // chosen row; that is why 5 and 6 are locked exactly where 4 is open.
      case 4: allowed = p->JeTIBERON(); break;
      case 5: case 6: allowed = !p->JeTIBERON(); break;
      case 100: allowed = p->JeZENTARO(); break;
      case 101: case 102: case 103: allowed = quirent; break;
      case 104: case 106: allowed = framed; break;
      case 110: case 111: case 112:
        // On top of the frame, the grille's material text must contain the surcharge's own code:
        // PO for 110, DL for 111, DR for 112.
        allowed = framed && p->m_MaterialMrizky.Find(SurchargeCode(info.column->id)) >= 0;
        break;
    }
  }
  const int readOnly = !allowed;
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, readOnly);
  return readOnly;
}

// ---- Cells stored --------------------------------------------------------------------------

BOOL CPage_Veluna::VezmiVyber(DWORD_PTR* data) {
  *data = 0;
  // Without a hand-over in progress the store comes from typing, and whatever the list still has
  // selected must not be used.
  if (!m_List.m_hWnd || !m_List.bSending) return FALSE;
  const int selection = m_List.GetCurSel();
  if (selection < 0) return FALSE;
  *data = m_List.GetItemData(selection);
  // The list hands the value over once: a second store in the same hand-over is typed.
  m_List.bSending = FALSE;
  // A value of 0 is reported as not picked. Callers for which 0 is a real choice must look at
  // bSending before this call clears it.
  return *data != 0;
}

namespace {

// Column 2 of both grids: a new line forgets the item's choice.
BOOL StoreLine(CPolozkaVELUNA& p, const structGridItemInfo* info) {
  const char* text = info->text ? info->text : "";
  // Retyping the same line, even in other case, changes nothing; without this test it would wipe
  // the model and the dimensions chosen under it.
  if (p.m_Linie.CompareNoCase(text) == 0) return FALSE;
  p.m_Linie = text;
  p.m_Model.Empty();
  p.m_Rada.Empty();
  p.ResetPolozky();
  // TRUE tells the caller to drop its chosen model and row as well, since they belong to the old
  // line.
  return TRUE;
}

}  // namespace

void CPage_Veluna::StoreCell_Tel(CPolozkaVELUNA& p, structGridItemInfo* info) {
  CALL_STACK_MESSAGE("CPage_Veluna::StoreCell_Tel(%d)", info->column->id);
  DWORD_PTR data = 0;
  // Called once for the whole store, because it clears the list's hand-over flag; a second call
  // would report a typed value.
  const BOOL picked = VezmiVyber(&data);
  switch (info->column->id) {
    case 1: break;  // the type designation follows the catalogue radiator found below
    case 2:
      if (StoreLine(p, info)) {
        // Both pointers must go with the line: column 4 looks for rows in the chosen model and
        // would otherwise accept one of the old line.
        m_pVybranyModel_Tel = nullptr;
        m_pVybranaRada_Tel = nullptr;
        p.m_Barva = BARVA_VYCHOZI;
        p.m_PriplatekBarvy = 1.0;
      }
      break;
    case 3: {
      CXKModel* model = picked && ModelOfTree(g_XKTelesa, (void*)data) ? (CXKModel*)data : nullptr;
      // Picking the current model again, or a pointer that is not in the tree, leaves the item as
      // it is.
      if (!model || model->m_Typ == p.m_Model) break;
      m_pVybranyModel_Tel = model;
      // Saved across ResetPolozky() and put back further down only if the chosen row has a body of
      // that height, so the user need not enter it again.
      const int height = p.m_Vyska;
      p.ResetPolozky();
      p.m_Klic.Model = model->m_CisloModelu;
      pstrncpy(p.m_Klic.Katalog, g_XKTelesa.m_Soubor, sizeof(p.m_Klic.Katalog));
      p.m_Model = model->m_Typ;
      // A model that is not a radiator has its type column locked, so its first row is chosen
      // here.
      if (!model->JeRadiator() && model->m_Rady.Count) m_pVybranaRada_Tel = model->m_Rady[0];
      if (m_pVybranaRada_Tel && RowHasHeight(m_pVybranaRada_Tel, height)) p.m_Vyska = height;
      break;
    }
    case 4: {
      CXKRada* row = nullptr;
      if (picked && RowOfModel(m_pVybranyModel_Tel, (void*)data)) row = (CXKRada*)data;
      else if (!picked && m_pVybranyModel_Tel && !info->noValue)
        row = m_pVybranyModel_Tel->NajdiRaduPodleTypu(info->intValue);
      // The equality test covers picks only. A typed type equal to the current one goes on and
      // clears the length.
      if (!row || (picked && row->m_KodTypu == p.m_Typ)) break;
      m_pVybranaRada_Tel = row;
      p.m_Klic.Model = m_pVybranyModel_Tel->m_CisloModelu;
      p.m_Typ = row->m_KodTypu;
      // The height survives if the new row has it; the length is cleared in any case and must be
      // chosen again.
      if (!RowHasHeight(row, p.m_Vyska)) p.m_Vyska = 0;
      p.m_Delka = p.m_Hloubka = 0;
      break;
    }
    case 5: p.m_Vyska = picked ? (int)data : StoredInt(info); break;
    case 7: p.m_Delka = picked ? (int)data : StoredInt(info); break;
    case 8:
      p.m_Barva = picked ? (int)data : StoredInt(info);
      // A new colour replaces the factor, including one typed into column 9, so a manual surcharge
      // has to be entered after the colour.
      p.m_PriplatekBarvy = ColourFactor(p, p.m_Barva);
      break;
    // A typed 30 gives (30 + 100) / 100 = 1.3. An emptied cell counts as 0 and gives 1.0, no
    // surcharge.
    case 9: p.m_PriplatekBarvy = (StoredInt(info) + 100) / 100.0; break;
    case 12: p.m_Pocet = StoredInt(info); break;
  }
  Uloha.m_Zmeneno = 1;
  // Reached from every case, also those that changed nothing. The match by type, height and length
  // refreshes price, designation and catalogue body.
  PropojPolozku(p, TRUE, FALSE);
}

void CPage_Veluna::StoreCell_Kon(CPolozkaVELUNA& p, structGridItemInfo* info) {
  CALL_STACK_MESSAGE("CPage_Veluna::StoreCell_Kon(%d)", info->column->id);
  const int column = info->column->id;
  DWORD_PTR data = 0;
  // Columns 106 and 107 take 0 as a pick: the list marks it by its hand-over.
  const BOOL handedOver = m_List.m_hWnd && m_List.bSending;
  // The hand-over flag is read above this call because VezmiVyber() clears it; afterwards a picked
  // 0 could not be told from typing.
  BOOL picked = VezmiVyber(&data);
  if ((column == 106 || column == 107) && handedOver) picked = TRUE;
  const char* text = info->text ? info->text : "";
  switch (column) {
    case 2:
      if (StoreLine(p, info)) {
        m_pVybranyModel_Kon = nullptr;
        m_pVybranaRada_Kon = nullptr;
      }
      break;
    case 3: {
      CXKModel* model = picked && ModelOfTree(g_XKKonvektory, (void*)data) ? (CXKModel*)data : nullptr;
      if (!model || model->m_Typ == p.m_Model) break;
      // Row and old values are cleared before the new model is written, so nothing of the previous
      // model stays behind it.
      m_pVybranaRada_Kon = nullptr;
      p.m_Model.Empty();
      p.ResetPolozky();
      m_pVybranyModel_Kon = model;
      p.m_Klic.Model = model->m_CisloModelu;
      pstrncpy(p.m_Klic.Katalog, g_XKKonvektory.m_Soubor, sizeof(p.m_Klic.Katalog));
      p.m_Model = model->m_Typ;
      // Any type containing KAVRO starts with front 0, frame type 5 (letter P) and frame finish 0.
      // This follows ResetPolozky(), so the reset cannot undo it.
      if (UpperType(p).Find("KAVRO") >= 0) {
        p.m_Celo = 0;
        p.m_TypRamu = 5;
        p.m_PovrchRamu = 0;
      }
      if (model->m_Rady.Count) m_pVybranaRada_Kon = model->m_Rady[0];
      break;
    }
    case 4: {
      // The type can only be picked here; typed numbers are ignored, unlike in the radiator grid.
      CXKRada* row = picked && RowOfModel(m_pVybranyModel_Kon, (void*)data) ? (CXKRada*)data : nullptr;
      if (!row || row->m_KodTypu == p.m_Typ) break;
      m_pVybranaRada_Kon = row;
      p.m_Typ = row->m_KodTypu;
      // Height and depth come with the row, and the match below searches by them together with the
      // length.
      p.m_Vyska = row->m_H;
      p.m_Hloubka = row->m_B;
      break;
    }
    case 5: p.m_Vyska = picked ? (int)data : StoredInt(info); break;
    case 6: p.m_Hloubka = picked ? (int)data : StoredInt(info); break;
    case 7: p.m_Delka = picked ? (int)data : StoredInt(info); break;
    case 9: p.m_PriplatekBarvy = (StoredInt(info) + 100) / 100.0; break;
    case 12: p.m_Pocet = StoredInt(info); break;
    case 100:
      // A picked 0 arrives as not picked and is settled by the text: for ZENTARO "SP" matches
      // entry 0. A text that matches none of the four keeps the supply.
      if (picked) p.m_Pripojeni = (int)data;
      else if (p.JeQUIRENT()) p.m_Pripojeni = BeginsWithL(text) ? 1 : 0;
      else if (p.JeZENTARO())
        for (int i = 0; i < 4; i++)
          if (strcmp(text, kZentaroSupply[i]) == 0) p.m_Pripojeni = i;
      break;
    case 101:
      // For the two types without a lowered front the entry is ignored and the old value stays.
      if (!JeBezSnizeniCela(p)) p.m_Celo = picked ? (int)data : TypedDigit(text);
      break;
    case 102: {
      const int orientation = picked ? (int)data : BeginsWithL(text) ? 1 : 0;
      // The grille data are dropped only when the orientation really changes, so confirming the
      // same one keeps them.
      if (orientation != p.m_PodelnaMrizka) {
        p.m_PodelnaMrizka = orientation;
        p.ResetMrizky();
      }
      break;
    }
    case 103:
      // Typing reaches just U and F; any other text removes the frame. The remaining types can be
      // set by the list alone.
      if (picked) p.m_TypRamu = (int)data;
      else p.m_TypRamu = text[0] == 'U' ? 1 : text[0] == 'F' ? 2 : 0;
      // Without a frame there is no finish and no grille. The cells for both are then read-only,
      // so leftovers here could not be corrected by the user.
      if (p.m_TypRamu == 0) {
        p.m_PovrchRamu = 0;
        p.ResetMrizky();
        p.m_PovrchMrizky = 0;
      }
      break;
    case 104: p.m_PovrchRamu = picked ? (int)data : TypedDigit(text); break;
    case 106: {
      const int code = (int)data;
      // Typed text is ignored. Code 0 is accepted because picked was set from the hand-over flag
      // for this column.
      if (!picked || code == p.m_PovrchMrizky) break;
      // The grille's data belong to the old material, so they are reset before the new code is
      // written. Code 41 starts with surface 6, others with 0, as BarvaMaterialu() does on the
      // summary page.
      p.ResetMrizky();
      p.m_PovrchMrizky = code;
      p.m_BarvaMrizky = code == 41 ? 6 : 0;
      break;
    }
    case 107: if (picked) p.m_BarvaMrizky = (int)data; break;
    // A typed 10 is stored as 0.1; the reference from Surcharge() picks the right field.
    case 110: case 111: case 112: Surcharge(p, column) = StoredInt(info) / 100.0; break;
  }
  Uloha.m_Zmeneno = 1;
  // The match takes the supply side from the model; a side the designer chose
  // stays unless the model itself changed.
  const int supply = p.m_Pripojeni;
  // Overwrites m_Pripojeni with the model's value, which is why the line after it puts the saved
  // side back.
  PropojPolozku(p, TRUE, TRUE);
  if (column != 2 && column != 3) p.m_Pripojeni = supply;
  // Designations are composed after the match, because the match replaces m_Specifikace with the
  // catalogue's text and would discard them. The grille price comes last, and only for a material
  // code above 0.
  if (p.JeQUIRENT()) {
    SestavKodQUIRENT(p);
    if (p.m_PovrchMrizky > 0) NajdiCenuMrizky(p);
  } else if (p.JeZENTARO()) {
    SestavKodZENTARO(p);
  }
}

// ---- Matching and type designations -------------------------------------------------------

void CPage_Veluna::PropojPolozku(CPolozkaVELUNA& p, BOOL byDimensions, BOOL convector) {
  // Cleared before the search, so an item whose type or size matches nothing ends without price,
  // designation and body instead of keeping the old ones.
  p.m_Cena = 0;
  p.m_Specifikace.Empty();
  p.m_KatalogoveTeleso = nullptr;
  CXKZnacka& tree = convector ? g_XKKonvektory : g_XKTelesa;
  // An unknown model leaves the item unlinked, with supply and regulation unchanged.
  if (CXKModel* model = tree.NajdiModel(p.m_Klic.Model)) {
    // Classifications 4 and 5 (the block holds classifications 2 to 5).
    p.m_Pripojeni = model->m_Klasifikace[2];
    p.m_Regulace = model->m_Klasifikace[3];
    CXKTeleso* k = nullptr;
    // Two ways to the body: by the stored keys, row first and then body, or by what the user
    // entered. Convectors are sought by height, depth and length, radiators by type, height and
    // length.
    if (!byDimensions) {
      CXKRada* row = model->NajdiRadu(p.m_Klic.Typ);
      k = row ? row->NajdiTeleso(p.m_Klic.Polozka) : nullptr;
    } else if (convector) {
      k = model->NajdiTelesoPodleRozmeru(p.m_Vyska, p.m_Hloubka, p.m_Delka);
    } else {
      k = model->NajdiTelesoPodleTypu(p.m_Typ, p.m_Vyska, p.m_Delka);
    }
    if (k) {
      // The keys are written back from the body found, so that a later link by keys leads to the
      // same one.
      p.m_KatalogoveTeleso = k;
      p.m_Klic.Model = k->m_CisloModelu;
      p.m_Klic.Typ = k->m_IdRady;
      p.m_Klic.Polozka = k->m_IdTelesa;
      // The body's own catalogue file goes first; the tree's file stands in when the body has
      // none.
      pstrncpy(p.m_Klic.Katalog, k->m_Soubor.IsEmpty() ? tree.m_Soubor : k->m_Soubor, sizeof(p.m_Klic.Katalog));
      p.m_Cena = k->m_Cena;
      p.m_Specifikace = k->m_Specifikace;
    } else if (byDimensions) {
      // The designer's type or size has no body yet: the old body's keys
      // would bring it back at the next link, under the new type.
      p.m_Klic.Typ = p.m_Klic.Polozka = 0;
    }
  }
  // Covers both a failed match and a body without a designation: the grille cells need the
  // designation, so the grille data do not outlive it.
  if (p.m_Specifikace.IsEmpty()) p.ResetMrizky();
}

void CPage_Veluna::SestavKodQUIRENT(CPolozkaVELUNA& p) {
  // Composing reads the first three characters and the fifth, so a shorter designation is left
  // alone.
  if (!p.JeQUIRENT() || p.m_Specifikace.GetLength() < 5) return;
  // Copied because Format() below overwrites the string it takes its parts from.
  const CString old = p.m_Specifikace;
  // From "ABCDE", length 1200, height 90, depth 180, supply 1, front 1, regulation 1, longitudinal
  // grille, frame 2 and finish 3 comes "ABCE1200918L1ELF3"; the fourth character is dropped. It
  // must run on the text PropojPolozku() has just copied: on its own result the fifth character
  // would be a length digit, here 1.
  p.m_Specifikace.Format("%s%c%03d%02d%02d%c%c%c%c%c%c", (const char*)old.Left(3), old[4], p.m_Delka / 10,
                         p.m_Vyska / 10, p.m_Hloubka / 10, p.m_Pripojeni ? 'L' : 'P', '0' + p.m_Celo % 10,
                         RegulationLetter(p.m_Regulace), p.m_PodelnaMrizka ? 'L' : 'R', FrameLetter(p.m_TypRamu),
                         '0' + p.m_PovrchRamu % 10);
}

void CPage_Veluna::SestavKodZENTARO(CPolozkaVELUNA& p) {
  if (!p.JeZENTARO() || !p.m_KatalogoveTeleso) return;
  // Starts from the catalogue's designation, not the item's, so calling it again gives the same
  // result.
  CString spec = p.m_KatalogoveTeleso->m_Specifikace;
  // Supply 0 is SP itself and needs no change; values outside 0 to 3 also keep the catalogue's
  // text. With 2 the SP in the designation becomes BP.
  if (p.m_Pripojeni >= 1 && p.m_Pripojeni <= 3) spec.Replace("SP", kZentaroSupply[p.m_Pripojeni]);
  p.m_Specifikace = spec;
}
