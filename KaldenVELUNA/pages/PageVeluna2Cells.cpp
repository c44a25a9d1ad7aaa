// The summary page as the owner of its three grids: columns and default
// sheets, the cells of the accessory and calculation grids, the cells read
// in the grille grid, and the notifications and keys of all three.
#include "CallStack.h"
#include "Nenastaveno.h"
#include "PageCells.h"
#include "PageLimits.h"
#include "PageVeluna2.h"
#include "PageVeluna2Res.h"
#include "Program.h"
#include "Texty.h"
#include "UlohaVELUNA.h"
#include "strutil.h"

namespace {

// E opens a column to editing. LIST goes with the grille columns for which EntriesOf() builds
// drop-down entries; a further LIST column needs its own case there, or its list opens empty.
const int W = 8, E = GRDCF_ENABLE_EDIT, LIST = 0x300;
const int kItemGridStyle = 0x9E2;
const int kSummaryGridStyle = 0x9C2;
// MONEY and MENA are placeholders resolved by Format() and Unit() at registration, so the column
// tables need no branch on the edition. Both are -1; the field they stand in decides which one is
// meant.
const int MONEY = -1;  // the edition's money format
const int MENA = -1;  // the edition's currency unit

// One row of a column table. The name must not be null, because it also stands in for a missing
// header; a unit or maxChars of 0 leaves that setting untouched.
struct Column {
  int id, flags;
  const char* header;  // null: the long name
  const char* name;
  int align, type, format, unit, maxChars;
};

// MONEY becomes 2 in edition 0 and 4 otherwise. A literal format passes through, so the accessory
// prices with their fixed 2 ignore the edition.
int Format(int format) { return format == MONEY ? (EditionLanguage == 0 ? 2 : 4) : format; }
int Unit(int unit) { return unit == MENA ? (EditionLanguage == 0 ? 6 : 7) : unit; }

// Sets the style before the columns and registers them in table order. Cells, limits and sheets go
// by the id, so rows of a table can be moved without touching that code.
void Register(CGrid* grid, int style, const Column* columns, int count) {
  grid->SetStyle(style);
  for (int i = 0; i < count; i++) {
    const Column& c = columns[i];
    grid->RegisterColumn(c.id, c.flags, 2, c.header ? c.header : c.name, c.name, c.align, c.type, Format(c.format),
                         0, 0);
    // The raw unit is tested, so MENA (-1) gets through and is then resolved to 6 or 7, while 0
    // skips the call.
    if (c.unit) grid->SetColumnUnit(c.id, Unit(c.unit));
    if (c.maxChars) grid->SetColumnMaxChars(c.id, c.maxChars);
  }
}

const char* Pocet() { return "Počet"; }

// A dialog procedure's return value does not carry a notification's result; that travels through
// DWLP_MSGRESULT. The number is returned as well so that a handler can end with this call.
int Answer(CPDialog* page, int answer) {
  ::SetWindowLongPtrA(page->m_hWnd, DWLP_MSGRESULT, answer);
  return answer;
}

// JeNastaveno() comes first, so an unset value is rejected before its number is compared.
bool Kladne(double hodnota) { return JeNastaveno(hodnota) && hodnota > 0; }

// A zero, negative or unset value leaves the cell empty instead of showing 0. A cell the user
// empties is stored as 0 by EditedReal() and so reads back as empty.
void SetPositive(structGridItemInfo* info, double value) {
  if (Kladne(value)) info->realValue = value;
  else info->noValue = 1;
}

// An edited real; an emptied cell stores 0.
double EditedReal(const structGridItemInfo* info) { return info->noValue ? 0.0 : info->realValue; }

// The limits of each grid's number cells. The grille surcharges come from
// their lists (0 to 30 %); the limit guards them all the same.
const CellLimit& Limit_Mri(int column) {
  // TypedInLimit() applies the result before StoreCell_Mri() runs, so a new editable number column
  // needs a case here to be bounded.
  switch (column) {
    case MRI_POCET: return kLimitPocet;
    case MRI_CENA: return kLimitCena;
    case MRI_PODELNA: case MRI_LAK: case MRI_ROZPERKA: return kLimitPriplatek;
    case MRI_SIRKA: case MRI_DELKA: return kLimitRozmerMrizky;
  }
  // Columns without a numeric bound, such as the text ones, get the no-limit object, so the caller
  // has a reference for any id.
  return kBezLimitu;
}

const CellLimit& Limit_Pri(int column) {
  switch (column) {
    case PRI_POCET: return kLimitPocet;
    case PRI_CENA: return kLimitCena;
  }
  return kBezLimitu;
}

// Two outcomes suffice because KAL_PROVIZE and KAL_RABAT are the editable columns of that grid; a
// third one would silently get the commission limit.
const CellLimit& Limit_Kal(int column) { return column == KAL_RABAT ? kLimitRabat : kLimitProvize; }

}  // namespace

// ---- Columns and sheets ------------------------------------------------------------------

int CPage_Veluna2::QueryViews_Grid_Mri(int request, CGrid* grid) {
  // GRDQ_COLUMNS registers the columns; any other request adds the default sheet, which refers to
  // them by id.
  if (request == GRDQ_COLUMNS) {
    // The three surcharges are whole percentages here while the grille holds fractions;
    // ReadCell_Mri() and StoreCell_Mri() convert between them. The code, the price with surcharges
    // and the total have no E because they are worked out, not typed.
    const Column columns[] = {
        {MRI_PC, W, "PČ", Texty[63], GRDA_RIGHT, GRDT_INT, 1, 0, 0},
        {MRI_SIRKA, W | E | LIST, Texty[98], Texty[99], GRDA_RIGHT, GRDT_INT, 1, 2, 0},
        {MRI_DELKA, W | E | LIST, Texty[24], Texty[25], GRDA_RIGHT, GRDT_INT, 1, 2, 0},
        {MRI_ORIENTACE, W | E | LIST, EditionText("Orientace", "Orientácia"), Texty[53], GRDA_CENTER, GRDT_TEXT, 0,
         0, 1},
        {MRI_MATERIAL, W | E | LIST, EditionText("Materiál", "Materiál"), Texty[48], GRDA_LEFT, GRDT_TEXT, 0, 0, 0},
        {MRI_POVRCH, W | E | LIST, EditionText("Povrch", "Povrch"), Texty[64], GRDA_LEFT, GRDT_TEXT, 0, 0, 0},
        {MRI_KOD, W, Texty[102], Texty[103], GRDA_LEFT, GRDT_TEXT, 0, 0, 0},
        {MRI_POCET, W | E, Pocet(), Pocet(), GRDA_RIGHT, GRDT_INT, 1, 0, 0},
        {MRI_CENA, W | E, EditionText("Brutto cena M", "Brutto cena M"), Texty[16], GRDA_RIGHT, GRDT_REAL, MONEY,
         MENA, 0},
        {MRI_PODELNA, W | E | LIST, Texty[58], Texty[59], GRDA_RIGHT, GRDT_INT, 1, 18, 0},
        {MRI_LAK, W | E | LIST, EditionText("Lak", "Lak"), Texty[46], GRDA_RIGHT, GRDT_INT, 1, 18, 0},
        {MRI_ROZPERKA, W | E | LIST, Texty[94], Texty[95], GRDA_RIGHT, GRDT_INT, 1, 18, 0},
        {MRI_S_PRIPLATKEM, W, Texty[97], Texty[17], GRDA_RIGHT, GRDT_REAL, MONEY, MENA, 0},
        {MRI_CELKEM, W, Texty[10], Texty[11], GRDA_RIGHT, GRDT_REAL, MONEY, MENA, 0},
    };
    Register(grid, kItemGridStyle, columns, sizeof(columns) / sizeof(columns[0]));
  } else {
    // MRI_ORIENTACE is registered but left out of the default sheet, and length stands before
    // width, unlike in the registration.
    const GridSheetColumn sheet[] = {{MRI_PC, 2},    {MRI_DELKA, 2},   {MRI_SIRKA, 2},        {MRI_MATERIAL, 2},
                                 {MRI_POVRCH, 2}, {MRI_KOD, 5},     {MRI_POCET, 2},        {MRI_CENA, 3},
                                 {MRI_PODELNA, 2}, {MRI_LAK, 2},    {MRI_ROZPERKA, 2},     {MRI_S_PRIPLATKEM, 3},
                                 {MRI_CELKEM, 3}};
    AddGridSheet(grid, "List 1", sheet, sizeof(sheet) / sizeof(sheet[0]));
  }
  return 1;
}

int CPage_Veluna2::QueryViews_Grid_Pri(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    // Prices use format 2 in both editions, yet their currency follows the edition through MENA.
    const Column columns[] = {
        {PRI_PC, W, "PČ", Texty[63], GRDA_RIGHT, GRDT_INT, 1, 0, 0},
        {PRI_NAZEV, W | E, EditionText("Název", "Názov"), Texty[55], GRDA_LEFT, GRDT_TEXT, 0, 0, 0},
        {PRI_POCET, W | E, Pocet(), Pocet(), GRDA_RIGHT, GRDT_INT, 1, 0, 0},
        {PRI_CENA, W | E, EditionText("Cena", "Cena"), Texty[18], GRDA_RIGHT, GRDT_REAL, 2, MENA, 0},
        {PRI_CELKEM, W, EditionText("Cena celkem", "Cena celkom"), EditionText("Cena x počet", "Cena x počet"),
         GRDA_RIGHT, GRDT_REAL, 2, MENA, 0},
    };
    Register(grid, kItemGridStyle, columns, sizeof(columns) / sizeof(columns[0]));
  } else {
    const GridSheetColumn sheet[] = {{PRI_PC, 2}, {PRI_NAZEV, 15}, {PRI_POCET, 3}, {PRI_CENA, 3}, {PRI_CELKEM, 3}};
    AddGridSheet(grid, "List 1", sheet, sizeof(sheet) / sizeof(sheet[0]));
  }
  return 1;
}

int CPage_Veluna2::QueryViews_Grid_Kal(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    const char* skupina = EditionText("Skupina", "Skupina");
    // The two rates are the editable columns and the ones with a unit. The count is a real column,
    // so ReadCell_Kal() must fill realValue for it, not intValue.
    const Column columns[] = {
        {KAL_SKUPINA, W, skupina, skupina, GRDA_LEFT, GRDT_TEXT, 0, 0, 0},
        {KAL_POCET, W, Pocet(), Pocet(), GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
        {KAL_CENA_S, W, "Cena S", Texty[15], GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
        {KAL_CENA_SP, W, "Cena SP", Texty[14], GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
        {KAL_ZAKLAD_PROVIZE, W, nullptr, Texty[116], GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
        {KAL_PROVIZE, W | E, nullptr, Texty[111], GRDA_RIGHT, GRDT_REAL, 3, 18, 0},
        {KAL_ZAKLAD_RABATU, W, nullptr, Texty[117], GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
        {KAL_RABAT, W | E, nullptr, Texty[112], GRDA_RIGHT, GRDT_REAL, 3, 18, 0},
        {KAL_CASTKA_PROVIZE, W, nullptr, Texty[71], GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
        {KAL_CASTKA_RABATU, W, "Rabat", "Rabat", GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
        {KAL_NABIDKOVA_CENA, W, nullptr, Texty[54], GRDA_RIGHT, GRDT_REAL, 2, 0, 0},
    };
    Register(grid, kSummaryGridStyle, columns, sizeof(columns) / sizeof(columns[0]));
  } else {
    const GridSheetColumn sheet[] = {{KAL_SKUPINA, 10},       {KAL_POCET, 2},          {KAL_CENA_S, 3},
                                 {KAL_CENA_SP, 3},        {KAL_ZAKLAD_PROVIZE, 5}, {KAL_PROVIZE, 5},
                                 {KAL_ZAKLAD_RABATU, 5},  {KAL_RABAT, 5},          {KAL_CASTKA_PROVIZE, 5},
                                 {KAL_CASTKA_RABATU, 5},  {KAL_NABIDKOVA_CENA, 5}};
    AddGridSheet(grid, "   ", sheet, sizeof(sheet) / sizeof(sheet[0]));
  }
  return 1;
}

// ---- Cells ---------------------------------------------------------------------------------

int CPage_Veluna2::GetItemInfo_Grid_Mri(structGridItemInfo* info) {
  // The row data points to the grille itself, so a store changes that object directly. A row
  // without one is answered as handled.
  CMrizka* mrizka = static_cast<CMrizka*>(info->userData);
  if (!mrizka) return 1;
  // The order matters for a store. While an open list gives its value back, PutBackBeforeList()
  // restores the whole grille and the cell value in info is ignored; without that first test the
  // single cell would be stored and code and price looked up anew. Otherwise TypedInLimit()
  // decides whether StoreCell_Mri() runs at all.
  if (info->request == GRDR_READ) ReadCell_Mri(*mrizka, info);
  else if (info->request == GRDR_STORE && PutBackBeforeList(*mrizka)) RebuildSummary();
  else if (info->request == GRDR_STORE && TypedInLimit(m_hWnd, m_bBoxOpen, info, Limit_Mri(info->column->id)))
    StoreCell_Mri(*mrizka, info);
  return 1;
}

namespace {
// Must name the codes that Barvy() offers and BarvaMaterialu() sets: 0, 1, 6 and 9. For another
// code the null result leaves the cell empty.
const char* NazevBarvy(int barva) {
  switch (barva) {
    case 0: return EditionText("0 - nelakovaná", "0 - nelakovaná");
    case 1: return EditionText("1 - lakovaná", "1 - lakovaná");
    case 6: return "6 - RAL 9006";
    case 9: return EditionText("9 - jiná RAL", "9 - iná RAL");
  }
  return nullptr;
}
}  // namespace

// A count below 0 (an older file's) shows no total: the summary counts it as none.
void CPage_Veluna2::ReadCell_Mri(CMrizka& m, structGridItemInfo* info) {
  // Worked out once, unrounded, for the two price columns at the end of the switch; the other
  // columns ignore it.
  const double sPriplatky =
      CenaMrizkySPriplatky(m.m_Cena, m.m_PriplatekPodelna, m.m_PriplatekNater, m.m_PriplatekDistance);
  switch (info->column->id) {
    case MRI_PC: info->intValue = m.m_Cislo; break;
    case MRI_SIRKA: info->intValue = m.m_Sirka; break;
    case MRI_DELKA: info->intValue = m.m_Delka; break;
    // 1 reads as L and anything else as R, matching the 1 and 0 that StoreCell_Mri() writes.
    case MRI_ORIENTACE: SetText(info, m.m_Podelna == 1 ? "L" : "R"); break;
    case MRI_MATERIAL:
      // m_Povrch holds the material code, while the surface in the next column comes from m_Barva.
      // A negative code means no material; 0 is a valid one and is offered in the list.
      if (m.m_Povrch < 0) info->noValue = 1;
      else SetText(info, GrilleFinishName(m.m_Povrch));
      break;
    case MRI_POVRCH:
      if (const char* nazev = NazevBarvy(m.m_Barva)) SetText(info, nazev);
      else info->noValue = 1;
      break;
    case MRI_KOD: SetText(info, m.m_ObjednaciKod); break;
    case MRI_POCET: info->intValue = m.m_Pocet; break;
    case MRI_CENA: SetPositive(info, m.m_Cena); break;
    // Rounding keeps binary fractions from losing a percent: 0.29 * 100 is slightly below 29 in
    // double, and cutting it off would show 28.
    case MRI_PODELNA: info->intValue = RoundToInt(m.m_PriplatekPodelna * 100); break;
    case MRI_LAK: info->intValue = RoundToInt(m.m_PriplatekNater * 100); break;
    case MRI_ROZPERKA: info->intValue = RoundToInt(m.m_PriplatekDistance * 100); break;
    case MRI_S_PRIPLATKEM:
      if (m.m_Cena > 0) info->realValue = ShownMoney(sPriplatky);
      else info->noValue = 1;
      break;
    case MRI_CELKEM:
      // Multiplies the unrounded price and rounds once at the end, so the total may differ from
      // the shown unit price times the count. A count of 0 still fills the cell.
      if (m.m_Cena > 0 && m.m_Pocet >= 0) info->realValue = ShownMoney(sPriplatky * m.m_Pocet);
      else info->noValue = 1;
      break;
  }
}

int CPage_Veluna2::GetItemInfo_Grid_Pri(structGridItemInfo* info) {
  CPrislusenstvi* prislusenstvi = static_cast<CPrislusenstvi*>(info->userData);
  if (!prislusenstvi) return 1;
  // When TypedInLimit() refuses a value, the accessory stays as it was. There is no put-back step
  // as with the grilles, since these cells have no list.
  if (info->request == GRDR_READ) ReadCell_Pri(*prislusenstvi, info);
  else if (info->request == GRDR_STORE && TypedInLimit(m_hWnd, m_bBoxOpen, info, Limit_Pri(info->column->id)))
    StoreCell_Pri(*prislusenstvi, info);
  return 1;
}

void CPage_Veluna2::ReadCell_Pri(CPrislusenstvi& p, structGridItemInfo* info) {
  switch (info->column->id) {
    case PRI_PC: info->intValue = p.m_Cislo; break;
    case PRI_NAZEV: SetText(info, p.m_Nazev); break;
    case PRI_POCET: info->intValue = p.m_Pocet; break;
    case PRI_CENA: SetPositive(info, p.m_Cena); break;
    case PRI_CELKEM:
      if (Kladne(p.m_Cena) && p.m_Pocet >= 0) info->realValue = ShownMoney(p.m_Pocet * p.m_Cena);
      else info->noValue = 1;
      break;
  }
}

// A row that gets its first name or price joins the summary's lines, and
// one emptied again leaves them: the lines are made again.
void CPage_Veluna2::StoreCell_Pri(CPrislusenstvi& p, structGridItemInfo* info) {
  // Set before the column or the value is looked at, so storing an unchanged value marks the job
  // as changed too.
  Uloha.m_Zmeneno = 1;
  // Taken before the store, since the test at the end needs the state on both sides of it.
  // Comparing with FALSE turns BOOL into bool, so two different nonzero results still count as
  // equal.
  const bool prazdne = p.JePrazdne() != FALSE;
  switch (info->column->id) {
    case PRI_NAZEV: p.m_Nazev = info->text; break;
    case PRI_POCET: p.m_Pocet = info->noValue ? 0 : info->intValue; break;
    case PRI_CENA: p.m_Cena = EditedReal(info); break;
    default: return;
  }
  // The full rebuild runs only when the row turned from empty to filled or back. Changing the
  // price of a named row from 120 to 150 leaves it filled, so refreshing the figures is enough.
  if (prazdne != (p.JePrazdne() != FALSE)) RebuildSummary();
  else UpdateSumarizaci();
}

int CPage_Veluna2::GetItemInfo_Grid_Kal(structGridItemInfo* info) {
  CPolozkaKalkulace* radek = static_cast<CPolozkaKalkulace*>(info->userData);
  if (!radek) return 1;
  if (info->request == GRDR_READ) ReadCell_Kal(*radek, info);
  else if (info->request == GRDR_STORE && TypedInLimit(m_hWnd, m_bBoxOpen, info, Limit_Kal(info->column->id)))
    StoreCell_Kal(*radek, info);
  return 1;
}

// Money shows in whole units, as the sums line adds it.
void CPage_Veluna2::ReadCell_Kal(CPolozkaKalkulace& k, structGridItemInfo* info) {
  // Applies to the whole sums line, so it comes before the switch on the column.
  if (k.m_Priznaky & CPolozkaKalkulace::druhSoucty) info->bold = 1;
  // The positive test sees the rounded amount, so one that rounds to 0 is left empty rather than
  // shown as 0.
  const auto castka = [info](double hodnota) { SetPositive(info, CPolozkaKalkulace::ZobrazenaCastka(hodnota)); };
  switch (info->column->id) {
    case KAL_SKUPINA: SetText(info, k.m_Nazev); break;
    // Unlike the amounts, a count of 0 is shown.
    case KAL_POCET: info->realValue = (double)k.m_Pocet; break;
    case KAL_CENA_S: castka(k.m_ZakladniCena); break;
    case KAL_CENA_SP: castka(k.m_CenaSPriplatky); break;
    case KAL_ZAKLAD_PROVIZE: castka(k.m_ZakladProvize); break;
    // Rates bypass castka, whose rounding would cost them their decimals.
    case KAL_PROVIZE: SetPositive(info, k.m_Provize); break;
    case KAL_ZAKLAD_RABATU: castka(k.m_ZakladRabatu); break;
    case KAL_RABAT: SetPositive(info, k.m_Rabat); break;
    case KAL_CASTKA_PROVIZE: castka(k.m_CastkaProvize); break;
    case KAL_CASTKA_RABATU: castka(k.m_CastkaRabatu); break;
    case KAL_NABIDKOVA_CENA: castka(k.m_NabidkovaCena); break;
  }
}

// A typed rate reaches the job's commission lines when the page is left or
// the job saved; the job file keeps it, so closing without saving asks first.
void CPage_Veluna2::StoreCell_Kal(CPolozkaKalkulace& k, structGridItemInfo* info) {
  Uloha.m_Zmeneno = 1;
  // An emptied rate becomes 0 and shows as empty again. The summary is refreshed after the store,
  // so that its amounts can follow the new rate.
  if (info->column->id == KAL_PROVIZE) k.m_Provize = EditedReal(info);
  else if (info->column->id == KAL_RABAT) k.m_Rabat = EditedReal(info);
  UpdateSumarizaci();
}

// ---- Notifications and keys -------------------------------------------------------------------

int CPage_Veluna2::OnReturn(CGrid* grid) {
  // Enter belongs to an open list first; only when OpenListReturn() declines does it move on to
  // the next cell. The three grids share this handler and the page's one m_List.
  if (OpenListReturn(m_List)) return Answer(this, 1);
  grid->PostNextCell();
  return 1;
}

int CPage_Veluna2::OnKey_Mri(structGridKeyNotify* record) {
  // An open list gets the key before the shortcuts. A negative result means it did not take the
  // key; 0 or more is the answer to pass on.
  int answer = OpenListKey(m_List, record->key);
  if (answer >= 0) return Answer(this, answer);
  const bool ctrl = CGrid::KeyDown(VK_CONTROL), shift = CGrid::KeyDown(VK_SHIFT);
  // Must stand before the Ctrl+Insert test, which ignores Shift and would otherwise add a new item
  // instead of inserting one.
  if (record->key == VK_INSERT && ctrl && shift) {
    InsertItem_Mri();
    return Answer(this, 1);
  }
  if (record->key == VK_INSERT && ctrl) {
    NewItem_Mri();
    return Answer(this, 0);
  }
  if (record->key == VK_DELETE && ctrl) {
    DeleteItem_Mri();
    return Answer(this, 1);
  }
  return Answer(this, 0);
}

int CPage_Veluna2::OnKey_Pri(structGridKeyNotify* record) {
  // Escape is taken only if DropNewEmptyRow_Pri() reports success; otherwise it runs on to the
  // final answer 0.
  if (record->key == VK_ESCAPE && DropNewEmptyRow_Pri()) return Answer(this, 1);
  const bool ctrl = CGrid::KeyDown(VK_CONTROL), shift = CGrid::KeyDown(VK_SHIFT);
  // Comes before plain Ctrl+Insert for the same reason as in OnKey_Mri().
  if (record->key == VK_INSERT && ctrl && shift) {
    InsertItem_Pri();
    return Answer(this, 1);
  }
  if (record->key == VK_INSERT && ctrl) {
    NewItem_Pri();
    return Answer(this, 0);
  }
  if (record->key == VK_DELETE && ctrl) {
    DeleteItem_Pri();
    return Answer(this, 1);
  }
  return Answer(this, 0);
}

int CPage_Veluna2::Notify_Grid_Mri(structGridNotify* record, CPDialog* owner) {
  // The page's three grids send the same codes, so the control id decides; a record from another
  // control is answered 0 and left alone.
  if (record->hdr.idFrom != IDC_VELUNA2_MRIZKY) return 0;
  // The cast is unchecked: owner must be a CPage_Veluna2.
  CPage_Veluna2* page = static_cast<CPage_Veluna2*>(owner);
  switch ((int)record->hdr.code) {
    case GRDN_PASTLASTROW: page->NewItem_Mri(); return 1;
    // The code tells which kind of record arrived, so this cast and the key record's cast hold
    // only inside their own case.
    case GRDN_BUTTON: page->OnGridEditButton_Mri(reinterpret_cast<structGridButtonNotify*>(record)); return 1;
    case GRDN_CONTEXTMENU: page->GridLocalMenu_Mri(GridCursorPos().x, GridCursorPos().y); return 1;
    case GRDN_BEGINEDIT: return page->OnBeginEdit_Mri(record);
    case GRDN_PREPROCESS_KEY: return page->OnKey_Mri(reinterpret_cast<structGridKeyNotify*>(record));
    case GRDN_QUERYVIEWS: return page->QueryViews_Grid_Mri(GridViewsOf(record).request, GridViewsOf(record).grid);
    case GRDN_GETITEMINFO: return page->GetItemInfo_Grid_Mri(&record->item);
    case GRDN_RETURN: return page->OnReturn(page->m_pGrid_Mri);
    case GRDN_SELCHANGED: page->SetSelectGrid_Mri(); return 1;
  }
  return 0;
}

int CPage_Veluna2::Notify_Grid_Pri(structGridNotify* record, CPDialog* owner) {
  if (record->hdr.idFrom != IDC_VELUNA2_PRISLUSENSTVI) return 0;
  CPage_Veluna2* page = static_cast<CPage_Veluna2*>(owner);
  switch ((int)record->hdr.code) {
    case GRDN_PASTLASTROW: page->NewItem_Pri(); return 1;
    case GRDN_CONTEXTMENU: page->GridLocalMenu_Pri(GridCursorPos().x, GridCursorPos().y); return 1;
    case GRDN_PREPROCESS_KEY: return page->OnKey_Pri(reinterpret_cast<structGridKeyNotify*>(record));
    case GRDN_QUERYVIEWS: return page->QueryViews_Grid_Pri(GridViewsOf(record).request, GridViewsOf(record).grid);
    case GRDN_GETITEMINFO: return page->GetItemInfo_Grid_Pri(&record->item);
    case GRDN_RETURN: return page->OnReturn(page->m_pGrid_Pri);
    case GRDN_SELCHANGED: page->SetSelectGrid_Pri(); return 1;
  }
  return 0;
}

int CPage_Veluna2::Notify_Grid_Kal(structGridNotify* record, CPDialog* owner) {
  if (record->hdr.idFrom != IDC_VELUNA2_KALKULACE) return 0;
  CPage_Veluna2* page = static_cast<CPage_Veluna2*>(owner);
  switch ((int)record->hdr.code) {
    case GRDN_CONTEXTMENU: page->OnGridContextMenu(GridCursorPos().x, GridCursorPos().y, 0); return 1;
    // Answers 1, read-only, just for the two rates on the sums line. Without a column the id
    // becomes -1, standing for no column, and a missing row counts as an ordinary line.
    case GRDN_QUERYREADONLY: {
      const CPolozkaKalkulace* radek = static_cast<CPolozkaKalkulace*>(record->item.userData);
      const int sloupec = record->item.column ? record->item.column->id : -1;
      const bool soucty = radek && (radek->m_Priznaky & CPolozkaKalkulace::druhSoucty);
      return Answer(page, soucty && (sloupec == KAL_PROVIZE || sloupec == KAL_RABAT) ? 1 : 0);
    }
    case GRDN_QUERYVIEWS: return page->QueryViews_Grid_Kal(GridViewsOf(record).request, GridViewsOf(record).grid);
    case GRDN_GETITEMINFO: return page->GetItemInfo_Grid_Kal(&record->item);
    case GRDN_RETURN: return page->OnReturn(page->m_pGrid_Kal);
    case GRDN_SELCHANGED: page->SetSelectGrid_Kal(); return 1;
  }
  return 0;
}
