// "Tělesa - řady": the rows of one model in an editable grid.
#include "DlgRady.h"

#include <string.h>

#include "CallStack.h"
#include "Katalog.h"
#include "Knihovna.h"
#include "Model.h"
#include "Nenastaveno.h"
#include "Rada.h"
#include "Znacka.h"
#include "pstring.h"

namespace tobrask {

namespace {

// The count 2 is written out in TextSeznamu, IndexSeznamu and PolozkySeznamu, so another entry
// means changing all three.
const char* const MERENO[] = {"ND", "DD"};
const int POCET_KODU = (int)(sizeof KodyRad / sizeof KodyRad[0]);
const int POCET_NOREM = (int)(sizeof Normy / sizeof Normy[0]);

// The numbers are the column ids registered in QueryViews_Grid. Each id belongs to one of these
// lookup functions at most; null tells Cti and Uloz to try the next kind. Column 8 is absent
// because it is a sum with no field of its own.
int32_t* PoleCelehoCisla(CRada& row, int column) {
  switch (column) {
    case 0: return &row.OrderNumber;
    case 38: return &row.ModelID;
    case 39: return &row.RowID;
    case 5: return &row.H;
    case 6: return &row.B;
    case 7: return &row.b;
    case 9: return &row.h;
    case 10: return &row.hp;
    case 23: return &row.GeomDimension;
  }
  return nullptr;
}

// Sharing one pointer lookup between reading and storing keeps both on the same field. Cooling
// values are found here too, whether or not the model cools; the callers check that.
double* PoleCisla(CRada& row, int column) {
  switch (column) {
    case 11: return &row.n;
    case 12: return &row.tw1n;
    case 13: return &row.tw2n;
    case 14: return &row.tDn;
    case 40: return &row.nc;
    case 41: return &row.tw1c;
    case 42: return &row.tw2c;
    case 43: return &row.tDc;
  }
  // Five consecutive ids map onto each array: column 28 is AT[2] and column 33 is ZT[2].
  // Renumbering these columns would break the subtraction.
  if (column >= 26 && column <= 30) return &row.AT[column - 26];
  if (column >= 31 && column <= 35) return &row.ZT[column - 31];
  return nullptr;
}

// A text field and the bytes a stored text may take with its terminator.
char* PoleTextu(CRada& row, int column, int* size) {
  // For the editable columns the size is one more than the length limit in the column table, for
  // example 41 bytes for the 40 characters of column 3, so a text typed to the limit is not cut.
  switch (column) {
    case 1: *size = 10; return row.CatalogueNumber;
    case 2: *size = (int)sizeof row.OldCatalogueNumber; return row.OldCatalogueNumber;
    case 3: *size = 41; return row.Name;
    case 17: *size = 20; return row.Source;
    case 18: *size = 15; return row.StartOfProduction;
    case 19: *size = 15; return row.EndOfProduction;
    case 20: *size = 10; return row.Valve;
    case 25: *size = (int)sizeof row.Date; return row.Date;
    case 36: *size = 11; return row.ArchiveMark;
  }
  return nullptr;
}

// Stored as integers; Cti reduces any nonzero value to yes.
int32_t* PoleAnoNe(CRada& row, int column) {
  switch (column) {
    case 22: return &row.ProductionEnded;
    case 24: return &row.LGA;
    case 37: return &row.Sectional;
  }
  return nullptr;
}

bool JeChlazeni(int column) { return column >= 40 && column <= 43; }

// Does nothing when the grid has supplied no text buffer, and treats a null text as empty.
void Text(structGridItemInfo& info, const char* text) {
  if (info.text && info.textSize > 0) pstrncpy(info.text, text ? text : "", info.textSize);
}

// The code list text of a list column; "" for no value.
const char* TextSeznamu(const CRada& row, int column) {
  // Null means the column is no list column, while "" means a list column without a value. Cti
  // depends on the difference: the first moves it on to the next kind of field, the second shows
  // an empty cell.
  switch (column) {
    case 4: return TextKodu(KodyRad, POCET_KODU, row.RowCode, false);
    case 15: return TextKodu(Normy, POCET_NOREM, row.Norm, false);
    case 16: return TextKodu(MERENO, 2, row.Measured, false);
  }
  return nullptr;
}

// Must cover the same columns as TextSeznamu, IndexSeznamu and PolozkySeznamu; HodnotaShora also
// uses it to recognise a list column.
int32_t* PoleSeznamu(CRada& row, int column) {
  switch (column) {
    case 4: return &row.RowCode;
    case 15: return &row.Norm;
    case 16: return &row.Measured;
  }
  return nullptr;
}

// A negative answer means no match, and Uloz then keeps the code already stored.
int IndexSeznamu(int column, const char* text) {
  switch (column) {
    case 4: return IndexKodu(KodyRad, POCET_KODU, text, false);
    case 15: return IndexKodu(Normy, POCET_NOREM, text, false);
    case 16: return IndexKodu(MERENO, 2, text, false);
  }
  return -1;
}

}  // namespace

// A null model is accepted and gives an empty grid. The edit flag for the two identification
// columns is settled here once, from the edition that is current when the dialog is made. mp_Rada
// stays null until SetSelectGrid finds a selected row.
CDlg_Rady::CDlg_Rady(CModel* model, int order, CWnd* parent)
    : CDlgUroven(IDD, parent, {CNastaveniKatalogu::RADY, CNastaveniKatalogu::MRIZKA_GR, 2, "::/TelesaRadyRS.html"}),
      mp_Znacka(model ? model->Brand : nullptr), mp_Model(model), mp_Rada(nullptr),
      m_nEditID(Stav().Edice && Stav().Edice->Druh == EDICE_VLASTNI ? GRDCF_ENABLE_EDIT : 0) {
  m_nVybrat = order;
}

void CDlg_Rady::NastavResize() {
  SetResize(IDC_GRID, 0, 0, 100, 100);
  // The casts give the braced list a single element type, which the range loop needs when enum
  // constants and plain numbers are mixed.
  for (int id : {25492, 1073, (int)IDC_PREDCHOZI, (int)IDC_DALSI}) SetResize(id, 0, 100, 0, 0);
  SetResize(IDC_POZNAMKA, 0, 100, 100, 0);
  SetResize(IDC_OK, 100, 100, 0, 0);
  SetResize(IDCANCEL, 100, 100, 0, 0);
}

// The current row is forgotten before refilling, since it may belong to the model shown before;
// SetSelectGrid sets it again from the selection.
void CDlg_Rady::FillGrid() {
  CALL_STACK_MESSAGE("CDlg_Rady::FillGrid()");
  mp_Rada = nullptr;
  std::vector<void*> rows;
  // The grid lines carry the row pointers themselves, not copies, so an edited cell goes straight
  // into the model's data. The rows must outlive their lines in the grid.
  for (int i = 0; mp_Model && i < mp_Model->Rows.Count; i++) rows.push_back(mp_Model->Rows.Array[i]);
  NaplnRadky(rows);
  ::SetDlgItemTextA(m_hWnd, IDC_MODEL, mp_Model ? mp_Model->Name : "");
}

int CDlg_Rady::PoradoveCislo(void* row) { return static_cast<CRada*>(row)->OrderNumber; }

// Called for two purposes: the column request registers every column, any other request builds the
// pages. The pages refer to columns by id, so an id used below must also be in the table.
void CDlg_Rady::QueryViews_Grid(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    // Four kinds of column: freely edited, chosen from a list by a button, display only, and the
    // identification numbers, which are editable just in the maker's own edition.
    const int edit = GRDCF_STRETCH | GRDCF_ENABLE_EDIT;
    const int list = edit | GRDCF_BUTTON | GRDCF_BUTTONONLY;
    const int none = GRDCF_STRETCH;
    const int id = GRDCF_STRETCH | m_nEditID;
    // The first number is the id by which reading, storing, ranges and copying find the field; the
    // lines need not be in id order. A column set to `none` here should also be refused in Uloz,
    // as 2, 8 and 25 are.
    const structSloupec columns[] = {
        {0, "ČŘ", "Pořadové číslo", GRDA_RIGHT, GRDT_INT, 1, 0, edit, 0},
        {1, "KC", "Katalogové číslo", GRDA_CENTER, GRDT_TEXT, 0, 0, edit, 9},
        {38, "IDM", "Identifikační číslo modelu", GRDA_RIGHT, GRDT_INT, 1, 0, id, 0},
        {39, "IDŘ", "Identifikační číslo řady", GRDA_RIGHT, GRDT_INT, 1, 0, id, 0},
        {2, "KC DOS", "Katalogové číslo z DOS katalogu", GRDA_CENTER, GRDT_TEXT, 0, 0, none, 0},
        {3, "Řada", "Název typové řady", GRDA_CENTER, GRDT_TEXT, 0, 0, edit, 40},
        {4, "Kód", "", GRDA_CENTER, GRDT_TEXT, 0, 0, list, 0},
        {5, "H", "Výška tělesa", GRDA_RIGHT, GRDT_INT, 1, 1, edit, 0},
        {6, "B", "Hloubka tělesa", GRDA_RIGHT, GRDT_INT, 1, 1, edit, 0},
        {7, "b", "Vzdálenost od stěny", GRDA_RIGHT, GRDT_INT, 1, 1, edit, 0},
        {8, "B+b", "Hloubka + vzdálenost od stěny", GRDA_RIGHT, GRDT_INT, 1, 1, none, 0},
        {9, "h", "Připojovací rozteč", GRDA_RIGHT, GRDT_INT, 1, 1, edit, 0},
        {10, "hp", "Vzdálenost od podlahy", GRDA_RIGHT, GRDT_INT, 1, 1, edit, 0},
        {11, "n", "Teplotní exponent", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {12, "t@dw1", "Vstupní teplota vody", GRDA_RIGHT, GRDT_REAL, 3, 13, edit, 0},
        {13, "t@dw2", "Výstupní teplota vody", GRDA_RIGHT, GRDT_REAL, 3, 13, edit, 0},
        {14, "t@dD", "Vztažná teplota vzduchu", GRDA_RIGHT, GRDT_REAL, 3, 13, edit, 0},
        {15, "Norma", "", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {16, "Měřeno", "ND = nahoře - dole, DD = dole - dole", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {17, "Pramen", "Pramen", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 19},
        {18, "Zahajení výroby", "Zahajení výroby", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 14},
        {19, "Ukončení výroby", "Ukončení výroby", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 14},
        {20, "Ventil", "Ventil", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 9},
        {23, "Geom. rozměr", "Geometrická výška pro výpočetní program vytápění", GRDA_RIGHT, GRDT_INT, 1, 0, edit, 0},
        {22, "Ukončení výroby", "Ukončení výroby", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {24, "LGA", "LGA", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {26, "AT10", "Průtokový součinitel pro DN10 ", GRDA_RIGHT, GRDT_REAL, 5, 61, edit, 0},
        {27, "AT15", "Průtokový součinitel pro DN15 ", GRDA_RIGHT, GRDT_REAL, 5, 61, edit, 0},
        {28, "AT20", "Průtokový součinitel pro DN20 ", GRDA_RIGHT, GRDT_REAL, 5, 61, edit, 0},
        {29, "AT25", "Průtokový součinitel pro DN25 ", GRDA_RIGHT, GRDT_REAL, 5, 61, edit, 0},
        {30, "AT32", "Průtokový součinitel pro DN32 ", GRDA_RIGHT, GRDT_REAL, 5, 61, edit, 0},
        {31, "ZT10", "Součinitel odporu pro DN10 ", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {32, "ZT15", "Součinitel odporu pro DN15 ", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {33, "ZT20", "Součinitel odporu pro DN20 ", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {34, "ZT25", "Součinitel odporu pro DN25 ", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {35, "ZT32", "Součinitel odporu pro DN32 ", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {36, "Archiv", "Archiv", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 10},
        {37, "Článkové těleso", "Těleso je sestaveno z článků", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {25, "Záznam", "Datum poslední změny", GRDA_LEFT, GRDT_TEXT, 0, 0, none, 0},
        {40, "n@dc", "Teplotní exponent v režimu chlazení", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {41, "t@dw1c", "Vstupní teplota vody v režimu chlazení", GRDA_RIGHT, GRDT_REAL, 3, 13, edit, 0},
        {42, "t@dw2c", "Výstupní teplota vody v režimu chlazení", GRDA_RIGHT, GRDT_REAL, 3, 13, edit, 0},
        {43, "t@dDc", "Vztažná teplota vzduchu v režimu chlazení", GRDA_RIGHT, GRDT_REAL, 3, 13, edit, 0}};
    RegistrujSloupce(grid, columns, (int)(sizeof columns / sizeof columns[0]));
    return;
  }
  // Columns 0 and 3 are repeated on every page, so a row can be recognised whichever page is open.
  // Columns 1, 2, 20, 36, 38 and 39 are registered above but placed on none of these pages.
  PridejList(grid, "List 1",
             {{0, 5}, {3, 15}, {4, 5}, {37, 10}, {5, 10}, {9, 10}, {6, 10}, {7, 10}, {8, 10}, {10, 10}, {12, 10},
              {13, 10}, {14, 10}, {11, 10}, {23, 5}},
             0);
  PridejList(grid, "List 2",
             {{0, 5}, {3, 15}, {26, 10}, {27, 10}, {28, 10}, {29, 10}, {30, 10}, {31, 10}, {32, 10}, {33, 10},
              {34, 10}, {35, 10}},
             0);
  PridejList(grid, "List 3", {{0, 5}, {3, 15}, {15, 10}, {16, 10}, {18, 10}, {19, 10}, {22, 3}, {24, 3}, {17, 10}, {25, 10}},
             0);
  PridejList(grid, "Chlazení", {{0, 5}, {3, 15}, {4, 5}, {41, 10}, {42, 10}, {43, 10}, {40, 10}}, 0);
}

// The row's own model decides; the dialog's model stands in for a row that has no link yet.
// Without either the answer is no, and the cooling cells are empty and read-only.
bool CDlg_Rady::Chladi(const CRada& row) const {
  const CModel* model = row.Model ? row.Model : mp_Model;
  return model && model->Cooling;
}

// The grid hands back the CRada pointer that FillGrid gave it, and a pointer to the column whose
// first int is read as the id. Requests without a row or a column are ignored.
void CDlg_Rady::GetItemInfo_Grid(structGridItemInfo& info) {
  if (!info.userData || !info.column) return;
  CRada& row = *static_cast<CRada*>(info.userData);
  const int column = *reinterpret_cast<const int*>(info.column);
  if (info.request == GRDR_READ) Cti(row, column, info);
  if (info.request == GRDR_STORE) Uloz(row, column, info);
}

// Reads one cell by trying the field lookups in turn. The const_cast is there so that the lookups
// can serve both Cti and Uloz; nothing is written through it here.
void CDlg_Rady::Cti(const CRada& constRow, int column, structGridItemInfo& info) const {
  CRada& row = const_cast<CRada&>(constRow);
  int size = 0;
  if (column == 8) {
    // Computed at each read, so it follows edits of B and b: 100 and 50 give 150.
    info.intValue = row.B + row.b;
  } else if (int32_t* whole = PoleCelehoCisla(row, column)) {
    info.intValue = *whole;
  } else if (char* text = PoleTextu(row, column, &size)) {
    Text(info, text);
  } else if (const char* entry = TextSeznamu(row, column)) {
    if (entry[0])
      Text(info, entry);
    else
      info.noValue = 1;
  } else if (double* number = PoleCisla(row, column)) {
    // Three cases show an empty cell: a cooling value of a model that does not cool, a NaN (the
    // one value unequal to itself), and the "not set" mark. In the first case the stored number is
    // hidden, not erased.
    if ((JeChlazeni(column) && !Chladi(row)) || *number != *number || *number == NENASTAVENO)
      info.noValue = 1;
    else
      info.realValue = *number;
  } else if (int32_t* flag = PoleAnoNe(row, column)) {
    info.yesNo = *flag != 0;
  }
}

// Writes one edited cell back into the row. The special columns must be handled before the general
// lookups, which would otherwise match them first.
void CDlg_Rady::Uloz(CRada& row, int column, structGridItemInfo& info) {
  ZacniUlozeni();
  row.OznacZmenu();
  if (mp_Model) mp_Model->OznacZmenu();
  const char* text = info.text ? info.text : "";
  int size = 0;
  // Without this return columns 2 and 25 would fall through to the text branch and be overwritten,
  // since PoleTextu knows them for reading. Column 8 has no field to store into.
  if (column == 2 || column == 8 || column == 21 || column == 25) return;
  if (column == 0 || column == 39) {
    *PoleCelehoCisla(row, column) = info.intValue;
  } else if (column == 38) {
    // The number is kept in the row and in its model, so both are set together.
    row.ModelID = info.intValue;
    if (mp_Model) mp_Model->ModelID = info.intValue;
  } else if (int32_t* whole = PoleCelehoCisla(row, column)) {
    *whole = info.noValue ? 0 : info.intValue;
  } else if (char* field = PoleTextu(row, column, &size)) {
    // The size counts the terminator, so a text that is too long is cut to the field.
    pstrncpy(field, text, size);
  } else if (double* number = PoleCisla(row, column)) {
    *number = info.noValue ? NENASTAVENO : info.realValue;
  } else if (int32_t* flag = PoleAnoNe(row, column)) {
    *flag = info.yesNo;
  } else if (int32_t* index = PoleSeznamu(row, column)) {
    const int found = IndexSeznamu(column, text);
    // A text outside the code list changes nothing, so the row keeps a code that its list can
    // show.
    if (found >= 0) *index = found;
  }
}

// A row's quantities: sizes of a room radiator (within 10 m), water and air
// temperatures of a heating or cooling system, the radiators' exponent
// range, and coefficients far beyond any measured one. The identification
// numbers are kept in 16 bits, as an item keeps the radiator's.
const structRozsah* CDlg_Rady::Rozsah(int column) const {
  // Static, because the caller receives a pointer that must outlast the call.
  static const structRozsah poradi = {0, 99999, "Hodnota ČŘ musí být v rozsahu 0 až 99 999."};
  static const structRozsah idModelu = {0, 65535, "Hodnota IDM musí být v rozsahu 0 až 65 535."};
  static const structRozsah idRady = {0, 65535, "Hodnota IDŘ musí být v rozsahu 0 až 65 535."};
  static const structRozsah rozmer = {0, 10000, "Rozměr musí být v rozsahu 0 až 10 000 mm."};
  static const structRozsah exponent = {0.9, 1.9, "Hodnota n musí být v rozsahu 0,9 až 1,9."};
  static const structRozsah teplota = {0, 150, "Teplota musí být v rozsahu 0 až 150 °C."};
  static const structRozsah prutok = {0, 1000, "Průtokový součinitel musí být v rozsahu 0 až 1 000."};
  static const structRozsah odpor = {0, 100000, "Součinitel odporu musí být v rozsahu 0 až 100 000."};
  static const structRozsah exponentChlazeni = {0.5, 2.5, "Hodnota nc musí být v rozsahu 0,5 až 2,5."};
  // Null means that no range applies: text, list and yes/no columns, and the computed column 8. A
  // new numeric column needs its case here to be limited.
  switch (column) {
    case 0: return &poradi;
    case 38: return &idModelu;
    case 39: return &idRady;
    // All dimensions share one range and one message, the geometric height in column 23 included.
    case 5: case 6: case 7: case 9: case 10: case 23: return &rozmer;
    case 11: return &exponent;
    case 12: case 13: case 14: case 41: case 42: case 43: return &teplota;
    // The cooling exponent has a wider range than the heating one: 2.2 is accepted in column 40
    // and refused in column 11.
    case 40: return &exponentChlazeni;
  }
  if (column >= 26 && column <= 30) return &prutok;
  if (column >= 31 && column <= 35) return &odpor;
  return nullptr;
}

// Refuses an IDŘ already used by another row of the model. With one row numbered 12, typing 12
// into a second row is rejected, while retyping 12 in the first is accepted because the row found
// is the edited one.
int CDlg_Rady::OverCisloRady(structGridNotify* record) {
  const structGridItemInfo& info = record->item;
  if (!info.column || *reinterpret_cast<const int*>(info.column) != 39 || !mp_Model) return GRDV_ACCEPT;
  const CRada* other = mp_Model->NajdiRaduPodleID(info.intValue);
  // The found row's number is compared again, so it counts as a duplicate just when its RowID
  // equals the typed number exactly.
  if (!other || other == info.userData || other->RowID != info.intValue) return GRDV_ACCEPT;
  PMessageBox(m_hWnd, "ID řady je již použité, zadejte jiné.", "Chyba", MB_OK | MB_ICONERROR);
  return GRDV_REJECT;
}

// The meaning of the answer depends on the notification: a verdict for validation, nonzero for
// "read-only" on the query. Other codes get 0.
int CDlg_Rady::NotifyDalsi(structGridNotify* record) {
  switch ((int)record->hdr.code) {
    case GRDN_VALIDATE: return OverCisloRady(record);
    case GRDN_QUERYREADONLY: {
      const structGridItemInfo& info = record->item;
      if (!info.column || !info.userData) return 0;
      // Cooling cells are locked for a model without cooling, matching the empty cells Cti shows
      // for them.
      return JeChlazeni(*reinterpret_cast<const int*>(info.column)) && !Chladi(*static_cast<CRada*>(info.userData));
    }
  }
  return 0;
}

void CDlg_Rady::SetSelectGrid() {
  int index;
  void* row;
  // With nothing selected the previous current row and its note stay; index and row are not used,
  // as they may be unset.
  if (!PrvniVybrany(&index, &row)) return;
  mp_Rada = static_cast<CRada*>(row);
  m_nIndex = index;
  ::SetDlgItemTextA(m_hWnd, IDC_POZNAMKA, mp_Rada->Note);
}

// The column 4 list is marked as sorted, the other two keep the order of their tables. A stored
// value is looked up by text, so sorting the display does not disturb it.
bool CDlg_Rady::PolozkySeznamu(int column, void* row, std::vector<std::string>& entries, bool& sorted) {
  (void)row;
  sorted = column == 4;
  switch (column) {
    case 4: entries.assign(KodyRad, KodyRad + POCET_KODU); return true;
    case 15: entries.assign(Normy, Normy + POCET_NOREM); return true;
    case 16: entries.assign(MERENO, MERENO + 2); return true;
  }
  return false;
}

// Takes over the value from the row above. List columns write the code into the edited row
// directly and pass its text back for the cell; the others just fill `value`.
bool CDlg_Rady::HodnotaShora(int column, void* above, void* edited, structGridItemInfo& value) {
  CRada& from = *static_cast<CRada*>(above);
  CRada& to = *static_cast<CRada*>(edited);
  if (int32_t* index = PoleSeznamu(from, column)) {
    *PoleSeznamu(to, column) = *index;
    Text(value, TextSeznamu(from, column));
    return true;
  }
  // The columns allowed here leave out the order number, the identification numbers, the names and
  // the cooling values; for those the answer is false and nothing is copied.
  const bool whole = column == 5 || column == 6 || column == 7 || column == 9 || column == 10;
  const bool number = (column >= 11 && column <= 14) || (column >= 26 && column <= 35);
  const bool text = column == 18 || column == 19 || column == 20 || column == 36;
  if (!whole && !number && !text) return false;
  Cti(from, column, value);
  return true;
}

// Steps to the neighbouring model without closing the dialog. At either end of the list Soused
// gives null and the dialog stays as it is.
void CDlg_Rady::Krok(int direction) {
  CModel* neighbour = static_cast<CModel*>(Soused(mp_Model, direction));
  if (!neighbour) return;
  // Must come before the grid is emptied and mp_Rada is cleared, while the edited row is still
  // known.
  if (mp_Rada && mp_Rada->Changed) UlozPredKrokem();
  // The lines point at rows of the old model, so they go before mp_Model changes. FillGrid then
  // reads the new model.
  CleanGrid();
  mp_Rada = nullptr;
  mp_Model = neighbour;
  mp_Znacka = neighbour->Brand;
  FillGrid();
}

BEGIN_MESSAGE_MAP(CDlg_Rady, CDlgUroven)
  ON_BN_CLICKED(IDC_PREDCHOZI, OnPredchozi)
  ON_BN_CLICKED(IDC_DALSI, OnDalsi)
END_MESSAGE_MAP()

}  // namespace tobrask
