// The radiator-design page as the owner of its two grids: columns, default
// sheets, cells read and stored, row order, keys and the factor buttons.
#include <limits.h>
#include <string.h>

#include "CallStack.h"
#include "KUZak.h"
#include "Nenastaveno.h"
#include "PageCells.h"
#include "PageLimits.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "SelectFi.h"
#include "Texty.h"
#include "UlohaVELUNA.h"
#include "pstring.h"
#include "strutil.h"

namespace {

// One-letter aliases keep each table row on one line. C marks the columns whose order the page
// decides itself: 0, 1 and 104 carry it, and the GRDR_COMPARE branches answer for the same three,
// so a new C column needs a branch there too.
const int S = GRDCF_STRETCH, E = GRDCF_ENABLE_EDIT, C = GRDCF_OWNER_COMPARE, B = GRDCF_BUTTON,
          M = GRDCF_MANDATORY;
const int kRoomGridStyle = 0x177;
const int kRadiatorGridStyle = 0xF6;
const int ROOM_HIGHLIGHTED = 0x1000;  // room mark of the operation that sets QTp from LTz
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kPink = RGB(255, 192, 192);
const COLORREF kLightBlue = RGB(128, 192, 255), kYellow = RGB(255, 255, 192), kGrey = RGB(128, 128, 128);

// One row of a column table, consumed by Register. A zero in units or maxChars means "not given",
// so short initialisers such as {} or {13} are enough.
struct Column {
  int id, flags, flags2;
  const char* header;
  int text;                    // entry of the quantity texts, -1: the literal below
  const char *czech, *slovak;  // long name without an entry
  int align, type, format;
  int units[3];
  int maxChars;
};

const int R = GRDA_RIGHT, L = GRDA_LEFT, Ce = GRDA_CENTER;
const int TXT = GRDT_TEXT, NUM = GRDT_INT, DBL = GRDT_REAL, YNO = GRDT_YESNO;

// The id ties a row to its case in ReadRoomCell and to the sheet list in QueryViews_Grid. The
// table's order is free of the ids, as 8 standing before 7 shows, so renumbering a column means
// changing all of those places.
const Column kRoomColumns[] = {
    {0, S | C, 2, "ČM", 6, nullptr, nullptr, Ce, TXT, 0, {}, 0},
    {1, S | C, 2, "UČM", 108, nullptr, nullptr, Ce, TXT, 0, {}, 0},
    {2, S | E, 2, "Popis", 60, nullptr, nullptr, L, TXT, 0, {}, 20},
    {3, S, 2, "PS", 23, nullptr, nullptr, R, NUM, 1, {}, 0},
    {4, S, 2, "Index", 42, nullptr, nullptr, Ce, TXT, 0, {}, 0},
    {5, S, 2, "ti", 122, nullptr, nullptr, R, DBL, 3, {13}, 0},
    {6, S, 2, "QMu", 75, nullptr, nullptr, R, NUM, 1, {8}, 0},
    {8, S, 6, "@sD@nQ", 27, nullptr, nullptr, R, NUM, 1, {8}, 0},
    {7, S, 2, "QMi", 74, nullptr, nullptr, R, NUM, 1, {18}, 0},
};

// These ids start at 100 and so do not overlap the room columns. An editable number column needs a
// row here, a limit in RadiatorLimit and a case in both ReadRadiatorCell and StoreRadiatorCell;
// without the store case a typed value is dropped by the default branch.
const Column kRadiatorColumns[] = {
    {102, S, 2, "PS", 23, nullptr, nullptr, R, NUM, 1, {}, 0},
    {103, S, 2, "Index", 42, nullptr, nullptr, Ce, TXT, 0, {}, 0},
    {104, S | C, 2, "ČM", 6, nullptr, nullptr, Ce, TXT, 0, {}, 0},
    {100, S | M, 2, "ČT", 7, nullptr, nullptr, R, TXT, 0, {}, 0},
    {101, S, 2, "Popis", 62, nullptr, nullptr, L, TXT, 0, {}, 0},
    {108, S, 2, "Specifikace", 100, nullptr, nullptr, L, TXT, 0, {}, 0},
    {111, S | E, 2, "Fix spec", 35, nullptr, nullptr, Ce, YNO, 12, {}, 0},
    {106, S | E, 6, "Q@dTp", -1, "Požadovaný výkon", "Požadovaný výkon", R, NUM, 1, {8}, 0},
    {112, S | E, 2, "Fix QTp", 34, nullptr, nullptr, Ce, YNO, 12, {}, 0},
    {105, S, 6, "Q@dTn", 76, nullptr, nullptr, R, NUM, 1, {8}, 0},
    {107, S, 6, "Q@dTr", -1, "Redukovaný výkon", "Redukovaný výkon", R, NUM, 1, {8}, 0},
    {129, S, 2, "QMi", 74, nullptr, nullptr, R, NUM, 1, {18}, 0},
    {130, S, 2, "QTr/QMi", 79, nullptr, nullptr, R, NUM, 1, {18}, 0},
    {131, S, 2, "QTr/QMu", 80, nullptr, nullptr, R, NUM, 1, {18}, 0},
    {132, S | E, 2, "QTp/QMu", 78, nullptr, nullptr, R, NUM, 1, {18}, 0},
    {133, S, 2, "QTr/QTp", 81, nullptr, nullptr, R, NUM, 1, {18}, 0},
    {109, S, 6, "t@dw1", 123, nullptr, nullptr, R, DBL, 3, {13}, 0},
    {110, S | E, 6, "@sD@nt", 29, nullptr, nullptr, R, DBL, 3, {14}, 0},
    {113, S | E | B, 6, "@sj@n@dx", 36, nullptr, nullptr, R, DBL, 4, {}, 0},
    {114, S | E | B, 6, "@sj@n@d0", 30, nullptr, nullptr, R, DBL, 4, {}, 0},
    {115, S | E | B, 6, "@sj@n@dp", 33, nullptr, nullptr, R, DBL, 4, {}, 0},
    {116, S, 6, "@sj@n@ddt", 31, nullptr, nullptr, R, DBL, 4, {}, 0},
    {117, S, 6, "@sj@n@dc", 32, nullptr, nullptr, R, DBL, 4, {}, 0},
    {118, S | E | B, 6, "Parapet", -1, "Výška parapetu", "Výška parapetu", R, DBL, 2, {1, 2, 4}, 0},
    {119, S | E | B, 6, "L@dTz", 45, nullptr, nullptr, R, DBL, 2, {1}, 0},
    {123, S, 6, "L@dT", 26, nullptr, nullptr, R, DBL, 2, {1}, 0},
    {120, S, 2, "Ceník", 22, nullptr, nullptr, L, TXT, 0, {}, 0},
    {121, S, 2, "Model", 50, nullptr, nullptr, L, TXT, 0, {}, 0},
    {122, S, 2, "Typ", 105, nullptr, nullptr, L, TXT, 0, {}, 0},
    {124, S, 6, "V@dT", 109, nullptr, nullptr, R, DBL, 3, {31}, 0},
    {125, S, 6, "M@dT", 47, nullptr, nullptr, R, DBL, 3, {24}, 0},
    {126, S, 6, "S@dT", 96, nullptr, nullptr, R, DBL, 3, {15}, 0},
    {127, S, 6, "C@dT", 13, nullptr, nullptr, R, DBL, 4, {EditionLanguage == 0 ? 6 : 7}, 0},
    {128, S, 2, "Měna", 49, nullptr, nullptr, Ce, TXT, 0, {}, 0},
};

// A literal header in the edition's language: only these differ in Slovak.
const char* HeaderText(const char* czech) {
  static const struct {
    const char *czech, *slovak;
  } kSlovak[] = {{"Ceník", "Cenník"}, {"Měna", "Mena"}};
  // A header missing from the list is returned as it came, so symbols and words spelt alike in
  // both languages need no entry.
  for (const auto& h : kSlovak)
    if (strcmp(h.czech, czech) == 0) return EditionText(h.czech, h.slovak);
  return czech;
}

void Register(CGrid* grid, const Column& c) {
  const char* name = c.text >= 0 ? Texty[c.text] : EditionText(c.czech, c.slovak);
  // Column 108 takes its header from the quantity texts, and the literal in its table row is not
  // used. The same entry 100 also names the first radiator sheet, so changing that text changes
  // both.
  const char* header = c.id == 108 ? Texty[100] : HeaderText(c.header);
  // The column is registered before its units and character limit, which refer to it by id.
  // Parapet, with {1, 2, 4}, gets three units; a row with {} gets none.
  grid->RegisterColumn(c.id, c.flags, c.flags2, header, name, c.align, c.type, c.format, 0, 0);
  for (int unit : c.units)
    if (unit) grid->SetColumnUnit(c.id, unit);
  if (c.maxChars) grid->SetColumnMaxChars(c.id, c.maxChars);
}

// The array arrives as a bare pointer, so count must be kept equal to its length by hand. A larger
// count reads past the end, a smaller one leaves out the last columns.
void AddSheet(CGrid* grid, const char* name, const int* columns, int count, int sortColumn,
              int (*weight)(int column)) {
  const int view = grid->AddView(name, 0);
  for (int i = 0; i < count; i++) grid->AddViewColumn(view, columns[i], weight(columns[i]));
  grid->SetSortColumn(view, sortColumn, GRDSORT_ASCENDING);
}

int RoomWeight(int column) {
  switch (column) {
    case 0: return 3;
    case 2: return 8;
    default: return 3;
  }
}
int RadiatorWeight(int column) { return column == 100 ? 3 : 5; }

// The typed output, drop, factors, parapet height, length and share; a typed
// drop also keeps tw2 within its range.
const CellLimit& RadiatorLimit(int column) {
  // The result is a reference, so a limit returned here must outlive the call. Columns without a
  // case, such as the yes/no cells 111 and 112, get kBezLimitu.
  switch (column) {
    case 106: return kLimitVykon;
    case 110: return kLimitSpad;
    case 113: case 114: case 115: return kLimitSoucinitel;
    case 118: return kLimitVyskaM;
    case 119: return kLimitDelkaM;
    case 132: return kLimitPodil;
  }
  return kBezLimitu;
}

void SetGroupNumber(structGridItemInfo* info, const CProvozniSkupina* skupina) {
  // A missing group leaves the cell empty instead of showing 0, because 0 is a real group number:
  // ReadRoomCell gives rooms of that group a yellow background.
  if (skupina) info->intValue = skupina->m_Cislo;
  else info->noValue = 1;
}

// A per-cent ratio: blue below 100, red above, empty when negative.
void SetColouredRatio(structGridItemInfo* info, double ratio) {
  SetRounded(info, ratio);
  // The colour is chosen from the rounded number in the cell, not from ratio, so a value that
  // rounds to 100 stays uncoloured. When rounding yields no value, intValue must not be compared
  // at all.
  if (info->noValue) return;
  if (info->intValue < 0) info->noValue = 1;
  else if (info->intValue < 100) info->textColor = kBlue;
  else if (info->intValue > 100) info->textColor = kRed;
}

bool IsSet(double value) { return JeNastaveno(value); }
bool IsPositive(double value) { return IsSet(value) && value > 0; }

// The value argument is worked out before show is looked at. Callers therefore guard a null
// catalogue entry in both arguments, passing 0 as a value that is never displayed.
void SetReal(structGridItemInfo* info, double value, bool show) {
  if (show) info->realValue = value;
  else info->noValue = 1;
}

// The entry a catalogue body is read from: only one whose key names a body.
const CKUTelesa* EntryOf(const CTeleso& t) {
  // An entry whose key has another class counts as no entry here, which leaves the catalogue
  // columns of that radiator empty.
  return t.m_KUTelesa && t.m_KUTelesa->m_Klic.ClassID == KLIC_TELESA_CLASS_ID ? t.m_KUTelesa : nullptr;
}

// A factor as shown and stored: 0 or less means neutral.
double Factor(double value) { return value > 0 ? value : 1.0; }
double StoredFactor(const structGridItemInfo* info) {
  // An emptied cell, an unset number and anything at or below 0 are all stored as 1.0, which
  // leaves a product of factors unchanged. A typed 0.95 is stored as 0.95.
  return info->noValue || !IsSet(info->realValue) ? 1.0 : Factor(info->realValue);
}

// A radiator without a room gives 0 here and in InstalledOutput. The callers test for more than 0
// before dividing, so that 0 never becomes a denominator.
double NeededOutput(const CTeleso& t) { return t.m_Mistnost ? t.m_Mistnost->DejPotrebnyVykon() : 0.0; }
double InstalledOutput(const CTeleso& t) { return t.m_Mistnost ? t.m_Mistnost->DejInstalovanyVykon() : 0.0; }

// Columns 130 to 133: 0 when the condition fails.
void SetShare(structGridItemInfo* info, bool condition, double numerator, double denominator) {
  // Only the chosen branch of the conditional is evaluated, so no division takes place when the
  // condition fails. The double parameters keep integer outputs from being cut: 900 of 1200 gives
  // 75, not 0.
  SetRounded(info, condition ? numerator / denominator * 100.0 : 0.0);
}

int CompareRooms(const CMistnost* a, const CMistnost* b) {
  // A missing room compares as equal, so such rows get no order from this function. The sign comes
  // from the room's own comparison operators, not from comparing the displayed texts.
  if (!a || !b || *a == *b) return 0;
  return *a > *b ? 1 : -1;
}

}  // namespace

// ---- Columns and sheets -----------------------------------------------------------------

int CPage_NavrhTeles1::QueryViews_Grid(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(kRoomGridStyle);
    for (const Column& c : kRoomColumns) Register(grid, c);
  } else {
    // Only these six of the nine registered columns are on the sheet, sorted by room number,
    // column 0. The count passed below must follow any change to this list.
    const int columns[] = {0, 2, 3, 5, 7, 8};
    AddSheet(grid, "List 0", columns, 6, 0, RoomWeight);
  }
  return 1;
}

int CPage_NavrhTeles1::QueryViews_Grid_Te(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(kRadiatorGridStyle);
    for (const Column& c : kRadiatorColumns) Register(grid, c);
  } else {
    // Column 100 is on all three sheets because each is sorted by it. The counts 13, 12 and 6 in
    // the calls below belong to these arrays and change with them.
    const int spec[] = {100, 119, 106, 132, 112, 108, 111, 109, 110, 105, 107, 123, 129};
    const int catalogue[] = {100, 120, 121, 122, 108, 107, 105, 124, 125, 126, 127, 128};
    const int factors[] = {100, 113, 114, 115, 116, 117};
    AddSheet(grid, Texty[100], spec, 13, 100, RadiatorWeight);
    AddSheet(grid, EditionText("Katalogové údaje", "Katalógové údaje"), catalogue, 12, 100, RadiatorWeight);
    AddSheet(grid, EditionText("Opravné součinitelé", "Opravné súčinitelé"), factors, 6, 100, RadiatorWeight);
  }
  return 1;
}

// ---- Cells of the room grid ----------------------------------------------------------------

// Rooms are compared by number without touching their stored flags.
int CPage_NavrhTeles1::GetItemInfo_Grid_Mi(structGridItemInfo* info) {
  // The row's user data is the room itself, not a copy. A row without one is answered with 1 and
  // its cell record left untouched.
  CMistnost* mistnost = static_cast<CMistnost*>(info->userData);
  if (!mistnost) return 1;
  // The return value has two meanings: for a comparison it is the sign that orders the rows, for
  // the other requests it is just 1.
  if (info->request == GRDR_READ) ReadRoomCell(*mistnost, info);
  else if (info->request == GRDR_COMPARE && (info->column->id == 0 || info->column->id == 1))
    return CompareRooms(mistnost, static_cast<CMistnost*>(info->userData2));
  return 1;
}

void CPage_NavrhTeles1::ReadRoomCell(CMistnost& m, structGridItemInfo* info) {
  // The row colours are set before the switch so that they reach every column. A later case may
  // replace them: a room without radiators is grey, but its columns 7 and 8 can still turn blue or
  // red.
  if (m.m_Telesa.Count == 0) info->textColor = kGrey;
  if (m.m_Skupina && m.m_Skupina->m_Cislo == 0) info->background = kYellow;
  const double QMu = m.DejPotrebnyVykon();
  switch (info->column->id) {
    case 0: SetText(info, m.DejCislo()); break;
    case 1: SetText(info, m.m_UzivCislo); break;
    case 2: SetText(info, m.m_Popis); break;
    case 3: SetGroupNumber(info, m.m_Skupina); break;
    case 4: SetIndexLetter(info, m.m_Skupina); break;
    case 5: info->realValue = m.m_ti; break;
    case 6: SetRounded(info, QMu); break;
    case 7:
      // This test only prevents division by zero. A negative need still gets through and makes a
      // negative ratio, which SetColouredRatio then blanks: 1000 installed against -200 would be
      // -500 and shows as empty.
      if (QMu != 0) SetColouredRatio(info, m.DejInstalovanyVykon() / QMu * 100.0);
      else info->noValue = 1;
      break;
    case 8:
      // Blue is a shortage and red a surplus, as in column 7. With 1100 installed and 1000 needed
      // this cell shows 100 and column 7 shows 110, both in red.
      SetRounded(info, m.DejInstalovanyVykon() - QMu);
      if (info->noValue) break;
      if (info->intValue < 0) info->textColor = kBlue;
      else if (info->intValue > 0) info->textColor = kRed;
      break;
  }
}

// ---- Cells of the radiator grid ----------------------------------------------------------------

int CPage_NavrhTeles1::GetItemInfo_Grid_Te(structGridItemInfo* info) {
  CTeleso* teleso = static_cast<CTeleso*>(info->userData);
  if (!teleso) return 1;
  if (info->request == GRDR_READ) ReadRadiatorCell(*teleso, info);
  else if (info->request == GRDR_STORE) {
    // The order of the tests matters. While a QTp is being spread through its room, stores are
    // refused first; then the typed number meets its column's limit, and only a drop that passed
    // goes on to the check against tw1. At most one box thus appears for one value, and a refused
    // value never reaches the radiator.
    if (!m_bStoring && TypedInLimit(m_hWnd, m_bBoxOpen, info, RadiatorLimit(info->column->id)) &&
        (info->column->id != 110 ||
         ReturnTemperatureInLimit(m_hWnd, m_bBoxOpen, info, teleso->m_tw1, info->realValue)))
      StoreRadiatorCell(*teleso, info);
  } else if (info->request == GRDR_COMPARE && info->column->id == 104) {
    const CTeleso* other = static_cast<CTeleso*>(info->userData2);
    // Without a second radiator the answer is 1, while two radiators of which one has no room
    // compare as equal in CompareRooms.
    return other ? CompareRooms(teleso->m_Mistnost, other->m_Mistnost) : 1;
  }
  return 1;
}

void CPage_NavrhTeles1::ReadRadiatorCell(CTeleso& t, structGridItemInfo* info) {
  CMistnost* m = t.m_Mistnost;
  // Set before the switch, so the whole row turns pink. Column 108 may still replace it with light
  // blue when the output is too low.
  if (m && (m->m_Priznaky & ROOM_HIGHLIGHTED)) info->background = kPink;
  const CKUTelesa* entry = EntryOf(t);
  const CProvozniSkupina* skupina = m ? m->m_Skupina : nullptr;
  switch (info->column->id) {
    // The room supplies the displayed number; a radiator without a room falls back on its own. The
    // cast gives both branches of the conditional the same type.
    case 100: SetText(info, m ? m->DejCisloTelesa(&t) : (const char*)t.m_Cislo); break;
    case 101: SetText(info, t.m_Popis); break;
    case 102: SetGroupNumber(info, skupina); break;
    case 103: SetIndexLetter(info, skupina); break;
    case 104: SetText(info, m ? m->DejCislo() : ""); break;
    case 105:
      if (entry) SetRounded(info, entry->m_QTn);
      else info->noValue = 1;
      break;
    case 106:
      // Anything below 1 is treated as no requirement, so a stored 0.6 shows an empty cell instead
      // of being rounded up to 1.
      if (IsSet(t.m_QTp) && t.m_QTp >= 1) SetRounded(info, t.m_QTp);
      else info->noValue = 1;
      break;
    case 107:
      if (entry) info->intValue = t.Dej_QTr();
      else info->noValue = 1;
      break;
    case 108:
      if (!entry) {
        info->noValue = 1;
        break;
      }
      SetText(info, entry->m_TOS);
      {
        const int QTr = t.Dej_QTr();
        // Light blue marks a body whose reduced output misses the required one by more than one
        // per cent: for 1000 required, 990 is accepted and 989 is marked. INT_MIN stands for no
        // result and has to be excluded, since every requirement would exceed it.
        if (IsSet(t.m_QTp) && QTr != INT_MIN && t.m_QTp * 0.99 > QTr) info->background = kLightBlue;
      }
      break;
    case 109: info->realValue = t.m_tw1; break;
    case 110:
      info->realValue = t.m_dt;
      if (!t.PlatneTeploty()) info->textColor = kRed;
      break;
    case 111: info->yesNo = t.m_FixSpec; break;
    // The bit is turned into a plain 1 or 0, because the masked value itself may be any power of
    // two.
    case 112: info->yesNo = (t.m_Priznaky & CTeleso::FIX_QTP) ? 1 : 0; break;
    case 113: SetReal(info, Factor(t.m_fix), IsSet(t.m_fix)); break;
    case 114: SetReal(info, Factor(t.m_fi0), IsSet(t.m_fi0)); break;
    case 115: SetReal(info, Factor(t.m_fip), IsSet(t.m_fip)); break;
    case 116: info->realValue = t.DejOpravnySoucinitelTeplot(); break;
    case 117:
      // The product uses the stored factors and is shown only when all three are set and positive.
      // For example 0.9, 1.0 and 0.95 with a temperature factor of 0.8 give 0.684.
      SetReal(info, t.m_fi0 * t.m_fix * t.m_fip * t.DejOpravnySoucinitelTeplot(),
              IsPositive(t.m_fi0) && IsPositive(t.m_fix) && IsPositive(t.m_fip));
      break;
    // A parapet height of 0 is a valid value and is shown, whereas the length below must be
    // greater than 0.
    case 118: SetReal(info, t.m_Hpar, IsSet(t.m_Hpar) && t.m_Hpar >= 0); break;
    case 119: SetReal(info, t.m_LTz, IsPositive(t.m_LTz)); break;
    case 120:
    case 121:
    case 122:
    case 128:
      if (!entry) info->noValue = 1;
      else if (info->column->id == 120) SetText(info, entry->m_Znacka);
      else if (info->column->id == 121) SetText(info, entry->m_Model);
      else if (info->column->id == 122) SetText(info, entry->m_Rada);
      else SetText(info, entry->m_Mena);
      break;
    case 123: SetReal(info, entry ? entry->m_Delka : 0, entry && IsPositive(entry->m_Delka)); break;
    case 124: SetReal(info, entry ? entry->m_Objem : 0, entry && IsPositive(entry->m_Objem)); break;
    case 125: SetReal(info, entry ? entry->m_Hmotnost : 0, entry && IsPositive(entry->m_Hmotnost)); break;
    case 126: SetReal(info, entry ? entry->m_Plocha : 0, entry && IsPositive(entry->m_Plocha)); break;
    case 127: SetReal(info, entry ? entry->m_Cena : 0, entry && IsPositive(entry->m_Cena)); break;
    case 129:
      // The ratio belongs to the room, so it appears only in the row of the radiator that is first
      // in the room's array. With three radiators the other two rows stay empty, and after sorting
      // the number moves with that radiator. Count is tested before Array[0] is touched.
      if (m && NeededOutput(t) > 0 && m->m_Telesa.Count > 0 && m->m_Telesa.Array[0] == &t)
        SetColouredRatio(info, InstalledOutput(t) / NeededOutput(t) * 100.0);
      else info->noValue = 1;
      break;
    case 130: SetShare(info, entry && InstalledOutput(t) > 0, t.Dej_QTr(), InstalledOutput(t)); break;
    case 131: SetShare(info, entry && NeededOutput(t) > 0, t.Dej_QTr(), NeededOutput(t)); break;
    case 132: SetShare(info, IsPositive(t.m_QTp) && NeededOutput(t) > 0, t.m_QTp, NeededOutput(t)); break;
    case 133: {
      const int QTr = t.Dej_QTr();
      // QTr above 0 also keeps out INT_MIN, the mark of a missing result. With QTr 950 and QTp
      // 1000 the cell shows 95.
      SetShare(info, IsPositive(t.m_QTp) && QTr > 0, QTr, t.m_QTp);
      break;
    }
  }
}

void CPage_NavrhTeles1::StoreRadiatorCell(CTeleso& t, structGridItemInfo* info) {
  CMistnost* m = t.m_Mistnost;
  // A case that returns changes nothing and skips the common ending. One that breaks goes on to
  // mark the job as changed and redraw both lists, so a new case that alters the radiator must end
  // with break.
  switch (info->column->id) {
    case 101: t.m_Popis = info->text; break;
    case 106:
      // An emptied cell would be the smallest int: it changes nothing.
      if (info->noValue) return;
      t.m_QTp = info->intValue;
      // The flag has to be set before RebalanceQTp, which shares the rest of the need among the
      // radiators without it. Set afterwards, the value just typed could be shared out again.
      t.m_Priznaky |= CTeleso::FIX_QTP;
      RebalanceQTp(m);
      break;
    case 110:
      // An emptied cell keeps the old drop.
      if (!info->noValue) t.m_dt = info->realValue;
      UpdateTemperatureWarning();
      break;
    case 111: t.m_FixSpec = info->yesNo; break;
    case 112:
      // Only this one bit is changed, since m_Priznaky holds other flags as well. QTp keeps its
      // value and nothing is rebalanced.
      if (info->yesNo) t.m_Priznaky |= CTeleso::FIX_QTP;
      else t.m_Priznaky &= ~CTeleso::FIX_QTP;
      break;
    case 113: t.m_fix = StoredFactor(info); break;
    case 114: t.m_fi0 = StoredFactor(info); break;
    case 115: t.m_fip = StoredFactor(info); break;
    // Height and length are emptied differently: the height becomes NENASTAVENO because 0 is a
    // real height, the length becomes 0.0. ReadRadiatorCell shows both as empty.
    case 118: t.m_Hpar = info->noValue ? NENASTAVENO : info->realValue; break;
    case 119: t.m_LTz = info->noValue ? 0.0 : info->realValue; break;
    case 132:
      // This repeats the lock of QueryReadOnly_Te at the point of storing, so a share cannot
      // overwrite a fixed QTp. Empty, zero and negative shares are ignored.
      if (info->noValue || info->intValue <= 0 || (t.m_Priznaky & CTeleso::FIX_QTP)) return;
      // The share is turned into an output and only that is kept: 25 of a need of 1200 gives a QTp
      // of 300. From then on it is fixed like a typed QTp, and this cell is read-only until Fix
      // QTp is cleared.
      t.m_QTp = NeededOutput(t) * info->intValue / 100.0;
      t.m_Priznaky |= CTeleso::FIX_QTP;
      RebalanceQTp(m);
      break;
    default: return;
  }
  // A typed value is part of the job: closing without saving asks first.
  Uloha.m_Data.m_Zmeneno = 1;
  // The other radiators of the room are redrawn too, because their QTp may have been rebalanced.
  // The room list is refreshed because its ratio and difference are computed from the model
  // whenever a cell is read.
  RedrawRoomRadiators(m);
  if (m_pGrid_Mi) m_pGrid_Mi->Refresh();
}

// ---- The factor buttons ----------------------------------------------------------------------

void CPage_NavrhTeles1::OnGridEditButton_Te(structGridButtonNotify* record) {
  const int column = record->item.column ? record->item.column->id : -1;
  // The pointer lets the three dialogs share one path: opening the chosen one and reading
  // m_dHodnota. The other two are constructed but never opened.
  CDlgSelectFi* dialog = nullptr;
  CDlgSelectFix connection(this);
  CDlgSelectFi0 covering(this);
  CDlgSelectFip placement(this);
  switch (column) {
    case 113: dialog = &connection; break;
    case 114: dialog = &covering; break;
    case 115: dialog = &placement; break;
    default: return;
  }
  // Cancelling leaves the edited cell as it was.
  if (dialog->DoModal() != IDOK) return;
  structGridItemInfo value;
  value.realValue = dialog->m_dHodnota;
  value.noValue = 0;
  // The choice goes into the edit field and not straight into the radiator, so that it takes the
  // path of a typed value, with the limits and redrawing in GetItemInfo_Grid_Te. The value must be
  // set before the field is marked as modified and the edit ended.
  m_pGrid_Te->SetEditFieldValue(&value);
  m_pGrid_Te->SetEditModified();
  m_pGrid_Te->EndEditField();
}

// ---- Keys and notifications ------------------------------------------------------------------

int CPage_NavrhTeles1::OnRoomKey(structGridKeyNotify* record) {
  int answer = 0;
  // The letter is tested before the general Ctrl branch, which turns away every other Ctrl
  // combination. Ctrl+A selects all rooms; a plain A returns 0 and stays an ordinary key.
  if (record->key == 'A') {
    if (!CGrid::KeyDown(VK_CONTROL)) return 0;
    SelectAllRooms();
    answer = 1;
  } else if (CGrid::KeyDown(VK_CONTROL)) {
    return 0;
  } else {
    switch (record->key) {
      case VK_TAB: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
        // These keys count as handled only if the drop-down list takes them. Otherwise the answer
        // is 0.
        answer = OpenListKey(m_List, record->key) == 1;
        break;
      default: return 0;
    }
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
  // A dialog procedure passes its result to the sender through DWLP_MSGRESULT, so the answer is
  // stored there as well as returned.
  return answer;
}

int CPage_NavrhTeles1::QueryReadOnly_Te(const structGridItemInfo& info) {
  const CTeleso* t = static_cast<const CTeleso*>(info.userData);
  int readOnly = 0;
  if (t && info.column) {
    // Fix spec is locked while the radiator has no catalogue entry to fix. The share is locked
    // while QTp is fixed, matching the refusal in StoreRadiatorCell.
    if (info.column->id == 111) readOnly = t->m_KUTelesa == nullptr;
    else if (info.column->id == 132) readOnly = (t->m_Priznaky & CTeleso::FIX_QTP) != 0;
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, readOnly);
  return readOnly;
}

int CPage_NavrhTeles1::OnNotifyGridNT_Mi(structGridNotify* record, CPDialog* owner) {
  // The control id is checked first, and 0 leaves notifications of other controls unhandled. The
  // cast after it is unchecked, so this callback may be installed only for a page of this class.
  if (record->hdr.idFrom != IDC_NAVRH_GRID_MI) return 0;
  CPage_NavrhTeles1* page = static_cast<CPage_NavrhTeles1*>(owner);
  switch ((int)record->hdr.code) {
    case GRDN_BUTTON: return 1;
    case GRDN_CONTEXTMENU: page->ContextMenu_Mi(GridCursorPos().x, GridCursorPos().y); return 1;
    // The record's real type depends on the notification code, so each cast is valid only inside
    // its own case.
    case GRDN_PREPROCESS_KEY: return page->OnRoomKey(reinterpret_cast<structGridKeyNotify*>(record));
    case GRDN_QUERYVIEWS: return page->QueryViews_Grid(GridViewsOf(record).request, GridViewsOf(record).grid);
    case GRDN_GETITEMINFO: return page->GetItemInfo_Grid_Mi(&record->item);
    case GRDN_RETURN:
    case GRDN_DBLCLK:
      // An open drop-down list gets Enter or the double click first. Only when it does not take it
      // is the room selection read again.
      if (OpenListReturn(page->m_List)) ::SetWindowLongPtrA(page->m_hWnd, DWLP_MSGRESULT, 1);
      else page->SetSelectGrid();
      return 1;
    case GRDN_SELCHANGED:
      // SetSelectGrid has to come first, because the lines after it use the m_pAktualniMistnost it
      // determines.
      page->SetSelectGrid();
      // While FillGrid_Mi adds rows, selection changes are not the user's choice. Acting on them
      // would replace the current room and refill the radiator list in the middle of the filling.
      if (!page->m_bFilling) {
        // With no room selected the global keeps the previous room, yet the radiator list is still
        // refilled.
        if (page->m_pAktualniMistnost) g_AktualniMistnost = page->m_pAktualniMistnost;
        page->FillGrid_Te();
      }
      return 1;
  }
  return 0;
}

int CPage_NavrhTeles1::OnNotifyGridNT_Te(structGridNotify* record, CPDialog* owner) {
  if (record->hdr.idFrom != IDC_NAVRH_GRID_TE) return 0;
  CPage_NavrhTeles1* page = static_cast<CPage_NavrhTeles1*>(owner);
  switch ((int)record->hdr.code) {
    case GRDN_BUTTON: page->OnGridEditButton_Te(reinterpret_cast<structGridButtonNotify*>(record)); return 1;
    case GRDN_CONTEXTMENU: page->ContextMenu_Te(GridCursorPos().x, GridCursorPos().y); return 1;
    case GRDN_QUERYREADONLY: return page->QueryReadOnly_Te(record->item);
    case GRDN_QUERYVIEWS: return page->QueryViews_Grid_Te(GridViewsOf(record).request, GridViewsOf(record).grid);
    case GRDN_GETITEMINFO: return page->GetItemInfo_Grid_Te(&record->item);
    case GRDN_DELETEKEY:
      if (CGrid::KeyDown(VK_CONTROL)) page->SetSelectGrid_Te();
      return 1;
    case GRDN_SELCHANGED:
      // The selection is read first, as everything below depends on m_pVybraneTeleso. The current
      // room then follows the radiator, which may belong to a different room than the first one
      // selected on the left.
      page->SetSelectGrid_Te();
      if (page->m_pVybraneTeleso && page->m_pVybraneTeleso->m_Mistnost)
        g_AktualniMistnost = page->m_pVybraneTeleso->m_Mistnost;
      // The dimensioning dialog is told of the newly selected radiator only while it is open;
      // selecting a row does not open it.
      if (page->m_pVybraneTeleso && DimenzovaniOtevreno()) page->PosliDataDoDlgDIM();
      return 1;
  }
  return 0;
}
