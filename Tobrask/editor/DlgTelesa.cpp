// "Tělesa": the radiators of one row in an editable grid.
#include "DlgTelesa.h"

#include <string.h>

#include "CallStack.h"
#include "DlgModul.h"
#include "Katalog.h"
#include "Knihovna.h"
#include "Model.h"
#include "Nenastaveno.h"
#include "Rada.h"
#include "pstring.h"

namespace tobrask {

// A plain pointer to the row chosen by "Export součinitele tlakové ztráty", set in Prikaz. It
// holds no copy of the coefficients and does not own the row, so it is usable just as long as that
// row exists.
CRada* g_pZdrojSoucinitelu = nullptr;

namespace {

// Suggestions for column 11, where another text may be typed as well. The longest entry, "Euro",
// fills the four characters the field holds besides its terminator. PolozkySeznamu writes the
// count 4 out.
const char* const MENY[] = {"Kč", "Sk", "DM", "Euro"};
const int POCET_TYPU = (int)(sizeof TypySoucinitele / sizeof TypySoucinitele[0]);
// The valve field has room for 15 characters, but the grid shows and accepts 9; Cti applies this
// limit when reading.
const int NEJVYSE_VENTIL = 9;

// Column ids are private to this dialog: 20 is the radiator's identification number here, while
// the rows' grid uses 20 for the valve. Null passes the search on to the next lookup.
int32_t* PoleCelehoCisla(CTeleso& r, int column) {
  switch (column) {
    case 0: return &r.Number;
    case 20: return &r.RadiatorID;
    case 1: return &r.LT;
    case 2: return &r.QTn;
    case 13: return &r.Sections;
    case 17: return &r.FlowKind;
    case 22: return &r.QTnc;
  }
  return nullptr;
}

// Pointers to the stored values. Column 3 is kept in dm³, although the grid works with m³, so code
// using this pointer for the volume must convert, as Cti and Uloz do.
double* PoleCisla(CTeleso& r, int column) {
  switch (column) {
    case 3: return &r.V;
    case 4: return &r.SL;
    case 5: return &r.M;
    case 6: return &r.n;
    case 12: return &r.Price;
    case 14: return &r.PhiN;
    case 19: return &r.PressureLossCoef;
    case 21: return &r.PriceAddition;
    case 23: return &r.nc;
  }
  return nullptr;
}

// A text field and the bytes a stored text may take with its terminator.
char* PoleTextu(CTeleso& r, int column, int* size) {
  // Sizes include the terminator: 31 bytes for the 30 characters that columns 8 and 9 accept.
  // Prikaz uses the same 31 when it copies between these two fields.
  switch (column) {
    case 7: *size = 16; return r.Valve;
    case 8: *size = 31; return r.ProductNumber;
    case 9: *size = 31; return r.TOS;
    case 10: *size = (int)sizeof r.Date; return r.Date;
    case 11: *size = 5; return r.Currency;
  }
  return nullptr;
}

int32_t* PoleAnoNe(CTeleso& r, int column) {
  switch (column) {
    case 15: return &r.NSP;
    case 16: return &r.PV;
  }
  return nullptr;
}

bool JeChlazeni(int column) { return column == 22 || column == 23; }
// NaN is caught by comparing the value with itself; both forms show as an empty cell.
bool Nenastaveno(double value) { return value != value || value == NENASTAVENO; }

// `limit` counts characters without the terminator, and 0 means no limit beyond the buffer. A
// limit of 9 with a 64-byte buffer copies into 10 bytes; with an 8-byte buffer the buffer decides.
void Text(structGridItemInfo& info, const char* text, int limit) {
  if (!info.text || info.textSize <= 0) return;
  const int size = limit > 0 && limit + 1 < info.textSize ? limit + 1 : info.textSize;
  pstrncpy(info.text, text ? text : "", size);
}

// Callers check info.column for null first. The id must be the first int at that address.
int Sloupec(const structGridItemInfo& info) { return *reinterpret_cast<const int*>(info.column); }

}  // namespace

// The model is taken from the row, so both may be null; the grid is then empty. The radiator to
// preselect goes to the base class as its number, and mp_Teleso stays null until a selection is
// made.
CDlg_Telesa::CDlg_Telesa(CRada* row, int number, CWnd* parent)
    : CDlgUroven(IDD, parent, {CNastaveniKatalogu::TELESA, CNastaveniKatalogu::MRIZKA_GT, 2, "::/TelesaRS.html"}),
      mp_Model(row ? row->Model : nullptr), mp_Rada(row), mp_Teleso(nullptr),
      m_nEditID(Stav().Edice && Stav().Edice->Druh == EDICE_VLASTNI ? GRDCF_ENABLE_EDIT : 0) {
  m_nVybrat = number;
}

void CDlg_Telesa::NastavResize() {
  SetResize(IDC_GRID, 0, 0, 100, 100);
  // Mixed enum constants and plain numbers need the casts, so that the braced list has one type.
  for (int id : {25492, (int)IDC_RADA, (int)IDC_PREDCHOZI, (int)IDC_DALSI, (int)IDC_MODUL}) SetResize(id, 0, 100, 0, 0);
  SetResize(IDC_OK, 100, 100, 0, 0);
  SetResize(IDCANCEL, 100, 100, 0, 0);
}

// The remembered radiator is dropped first because it may belong to another row or, after OnModul,
// to a list that has been replaced.
void CDlg_Telesa::FillGrid() {
  CALL_STACK_MESSAGE("CDlg_Telesa::FillGrid()");
  mp_Teleso = nullptr;
  std::vector<void*> radiators;
  // The lines hold the radiators' own pointers. Whoever deletes or replaces radiators must empty
  // the grid first.
  for (int i = 0; mp_Rada && i < mp_Rada->Radiators.Count; i++) radiators.push_back(mp_Rada->Radiators.Array[i]);
  NaplnRadky(radiators);
  ::SetDlgItemTextA(m_hWnd, IDC_RADA, mp_Rada ? mp_Rada->Name : "");
}

int CDlg_Telesa::PoradoveCislo(void* row) { return static_cast<CTeleso*>(row)->Number; }

// The first request registers the columns, other requests lay out the pages by column id.
void CDlg_Telesa::QueryViews_Grid(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    const int edit = GRDCF_STRETCH | GRDCF_ENABLE_EDIT;
    const int none = GRDCF_STRETCH;
    const int id = GRDCF_STRETCH | m_nEditID;
    // With the button alone, as in column 11, a value may be picked or typed; the added
    // button-only flag in column 18 limits the cell to the listed types.
    const int typed = edit | GRDCF_BUTTON;  // a list, or typed
    const int list = typed | GRDCF_BUTTONONLY;
    // Read-only here is just column 10, which Uloz refuses as well. The identification number in
    // column 20 can be edited in the maker's own edition alone.
    const structSloupec columns[] = {
        {0, "ČT", "Číslo tělesa", GRDA_RIGHT, GRDT_INT, 1, 0, edit, 0},
        {20, "IDT", "Identifikační číslo tělesa", GRDA_RIGHT, GRDT_INT, 1, 0, id, 0},
        {1, "LT", "Délka tělesa", GRDA_RIGHT, GRDT_INT, 1, 1, edit, 0},
        {2, "QTn", "Výkon tělesa", GRDA_RIGHT, GRDT_INT, 1, 8, edit, 0},
        {3, "V", "Objem tělesa", GRDA_RIGHT, GRDT_REAL, 4, 31, edit, 0},
        {4, "SL", "Plocha tělesa", GRDA_RIGHT, GRDT_REAL, 4, 15, edit, 0},
        {5, "M", "Hmotnost tělesa", GRDA_RIGHT, GRDT_REAL, 3, 24, edit, 0},
        {6, "n", "Teplotní exponent tělesa", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0},
        {7, "Ventil", "Ventil tělesa", GRDA_RIGHT, GRDT_TEXT, 0, 0, edit, 9},
        {8, "Číslo výrobku", "Číslo výrobku", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 30},
        {9, "TOS", "Technicko-obchodní specifikace", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 30},
        {10, "Záznam", "Datum poslední změny", GRDA_LEFT, GRDT_TEXT, 0, 0, none, 0},
        {11, "Měna", "Měna", GRDA_LEFT, GRDT_TEXT, 0, 0, typed, 4},
        {12, "Cena", "Cena tělesa", GRDA_RIGHT, GRDT_REAL, 4, 0, edit, 0},
        {17, "Kód M", "Kód hmotnostního průtoku", GRDA_CENTER, GRDT_INT, 1, 0, edit, 0},
        {13, "PČ", "Počet článků", GRDA_RIGHT, GRDT_INT, 1, 0, edit, 0},
        {14, "@sj@n@dn", "Opravný součinitel na počet článků", GRDA_RIGHT, GRDT_REAL, 6, 0, edit, 0},
        {15, "Není na skladě", "Není na skladě", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {16, "Potlačení", "Potlačení výběru", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {18, "Typ součinitele", "Typ součinitele tlakové ztráty", GRDA_CENTER, GRDT_TEXT, 0, 0, list, 0},
        {19, "Součinitel", "Součinitel tlakové ztráty", GRDA_RIGHT, GRDT_REAL, 4, 0, edit, 0},
        {21, "Přídavek ceny", "Přídavek k ceně", GRDA_RIGHT, GRDT_REAL, 4, 0, edit, 0},
        {22, "QTn@dc", "Výkon tělesa v režimu chlazení", GRDA_RIGHT, GRDT_INT, 1, 8, edit, 0},
        {23, "n@dc", "Teplotní exponent tělesa v režimu chlazení", GRDA_RIGHT, GRDT_REAL, 5, 0, edit, 0}};
    RegistrujSloupce(grid, columns, (int)(sizeof columns / sizeof columns[0]));
    return;
  }
  // Column 0 opens each page so that the radiator can be recognised. Columns 20 and 21 are
  // registered but stand on none of these pages.
  PridejList(grid, "List 1",
             {{0, 5}, {13, 5}, {2, 10}, {1, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {14, 10}, {8, 30}, {9, 30},
              {11, 10}, {12, 10}, {15, 3}, {16, 3}, {10, 15}},
             0);
  PridejList(grid, "List 2", {{0, 5}, {1, 10}, {7, 10}, {17, 6}, {18, 10}, {19, 10}}, 0);
  PridejList(grid, "Chlazení",
             {{0, 5}, {22, 10}, {23, 10}, {8, 30}, {9, 30}, {11, 10}, {12, 10}, {15, 3}, {16, 3}, {10, 15}}, 0);
}

// Looks for the model through the radiator's row, then falls back on the dialog's row and model,
// so a radiator not yet linked to its row still gets the right answer.
bool CDlg_Telesa::Chladi(const CTeleso& radiator) const {
  const CRada* row = radiator.Row ? radiator.Row : mp_Rada;
  const CModel* model = row && row->Model ? row->Model : mp_Model;
  return model && model->Cooling;
}

// Decides whether the number of sections has a meaning; in a row that is not sectional the cell is
// empty and Uloz ignores what is entered.
bool CDlg_Telesa::Clankova(const CTeleso& radiator) const {
  const CRada* row = radiator.Row ? radiator.Row : mp_Rada;
  return row && row->Sectional;
}

// Works on the radiator itself, which the grid carries as userData; a request without radiator or
// column is dropped.
void CDlg_Telesa::GetItemInfo_Grid(structGridItemInfo& info) {
  if (!info.userData || !info.column) return;
  CTeleso& radiator = *static_cast<CTeleso*>(info.userData);
  if (info.request == GRDR_READ) Cti(radiator, Sloupec(info), info);
  if (info.request == GRDR_STORE) Uloz(radiator, Sloupec(info), info);
}

void CDlg_Telesa::Cti(const CTeleso& constRadiator, int column, structGridItemInfo& info) const {
  CTeleso& r = const_cast<CTeleso&>(constRadiator);
  int size = 0;
  // Checked before the lookups, which would find columns 13, 22 and 23 and show their stored
  // numbers. The values are hidden and stay in the radiator.
  if ((column == 13 && !Clankova(r)) || (JeChlazeni(column) && !Chladi(r))) {
    info.noValue = 1;
  } else if (int32_t* whole = PoleCelehoCisla(r, column)) {
    info.intValue = *whole;
  } else if (double* number = PoleCisla(r, column)) {
    if (Nenastaveno(*number))
      info.noValue = 1;
    else  // the grid shows dm³ of its base unit m³
      info.realValue = column == 3 ? *number / 1000 : *number;
  } else if (char* text = PoleTextu(r, column, &size)) {
    // The valve is cut to nine characters on display; other texts are limited by the grid's buffer
    // alone.
    Text(info, text, column == 7 ? NEJVYSE_VENTIL : 0);
  } else if (column == 18) {
    const char* entry = TextKodu(TypySoucinitele, POCET_TYPU, r.CoefType, false);
    // An unknown type gives an empty text, shown as "no value" instead of an empty string.
    if (entry[0])
      Text(info, entry, 0);
    else
      info.noValue = 1;
  } else if (int32_t* flag = PoleAnoNe(r, column)) {
    info.yesNo = *flag != 0;
  }
}

// Stores one edited cell. The switch handles the columns whose empty value, unit or condition
// differs; whatever remains goes through the same lookups that Cti reads with.
void CDlg_Telesa::Uloz(CTeleso& r, int column, structGridItemInfo& info) {
  ZacniUlozeni();
  // The link must be there before the change is marked, as the mark travels through it to the row.
  if (!r.Row) r.Row = mp_Rada;
  r.OznacZmenu();  // also the row and its model
  const char* text = info.text ? info.text : "";
  int size = 0;
  switch (column) {
    // The date is for display. Without this case PoleTextu would find the field and overwrite it.
    case 10: return;
    case 13:
      if (Clankova(r)) r.Sections = info.noValue ? 0 : info.intValue;
      return;
    case 17: r.FlowKind = info.intValue; return;
    // An emptied cell falls back on the radiator's own number instead of 0.
    case 20: r.RadiatorID = info.noValue ? r.Number : info.intValue; return;
    // Reverses the division in Cti: 5.2 dm³ is shown from 0.0052 m³ and stored as 5.2 again.
    // Changing one side alone would shift the volume a thousandfold at each edit.
    case 3: r.V = info.noValue ? NENASTAVENO : info.realValue * 1000; return;
    // An emptied addition becomes 0 and not the "not set" mark, because Prikaz adds this field to
    // the price without testing it.
    case 21: r.PriceAddition = info.noValue ? 0 : info.realValue; return;
    // An emptied cooling exponent is stored as 1.0, so the cell shows 1 afterwards and not a
    // blank.
    case 23: r.nc = info.noValue ? 1.0 : info.realValue; return;
    case 18: {
      const int found = IndexKodu(TypySoucinitele, POCET_TYPU, text, false);
      // A text that matches no type leaves the old type in place.
      if (found >= 0) r.CoefType = found;
      return;
    }
  }
  // Reached by columns 0, 1, 2 and 22, where empty means 0. For the real numbers below, empty
  // means "not set", which Cti shows as blank again.
  if (int32_t* whole = PoleCelehoCisla(r, column)) {
    *whole = info.noValue ? 0 : info.intValue;
  } else if (double* number = PoleCisla(r, column)) {
    *number = info.noValue ? NENASTAVENO : info.realValue;
  } else if (char* field = PoleTextu(r, column, &size)) {
    pstrncpy(field, text, size);
  } else if (int32_t* flag = PoleAnoNe(r, column)) {
    *flag = info.yesNo;
  }
}

// A radiator's quantities are a room radiator's: nothing below zero (the
// transfer import refuses it) but a price addition and a cooling output,
// lengths within 10 m, outputs within a megawatt, prices as the main
// program's price cells take them. The identification number is kept in the
// 16 bits that an item keeps of it.
const structRozsah* CDlg_Telesa::Rozsah(int column) const {
  // The ranges are static since their addresses are returned.
  static const structRozsah cislo = {0, 99999, "Hodnota ČT musí být v rozsahu 0 až 99 999."};
  static const structRozsah id = {0, 65535, "Hodnota IDT musí být v rozsahu 0 až 65 535."};
  static const structRozsah delka = {0, 10000, "Hodnota LT musí být v rozsahu 0 až 10 000 mm."};
  static const structRozsah vykon = {0, 1000000, "Hodnota QTn musí být v rozsahu 0 až 1 000 000 W."};
  // Limits are in the grid's base unit: 1 m³ here is the 1 000 dm³ named in the message.
  static const structRozsah objem = {0, 1, "Hodnota V musí být v rozsahu 0 až 1 000."};
  static const structRozsah plocha = {0, 100, "Hodnota SL musí být v rozsahu 0 až 100."};
  static const structRozsah hmotnost = {0, 10000, "Hodnota M musí být v rozsahu 0 až 10 000 kg."};
  static const structRozsah exponent = {0.9, 1.9, "Hodnota n musí být v rozsahu 0,9 až 1,9."};
  static const structRozsah cena = {0, NEJVETSI_CENA, "Cena musí být v rozsahu 0 až 1 000 000 000."};
  static const structRozsah clanky = {0, 1000, "Počet článků musí být v rozsahu 0 až 1 000."};
  // Zero is excluded, unlike in most ranges here; an empty cell is the way to say that no
  // correction factor is set.
  static const structRozsah soucinitel = {0.01, 10, "Opravný součinitel musí být v rozsahu 0,01 až 10."};
  static const structRozsah kod = {0, 12, "Kód hmotnostního průtoku musí být v rozsahu 0 až 12."};
  static const structRozsah ztrata = {0, 1000000, "Součinitel tlakové ztráty musí být v rozsahu 0 až 1 000 000."};
  static const structRozsah pridavek = {-NEJVETSI_CENA, NEJVETSI_CENA,
                                       "Přídavek ceny musí být v rozsahu -1 000 000 000 až 1 000 000 000."};
  // Negative outputs are allowed for cooling, while the heating output in column 2 starts at 0.
  static const structRozsah vykonChlazeni = {-1000000, 1000000,
                                            "Hodnota QTnc musí být v rozsahu -1 000 000 až 1 000 000 W."};
  static const structRozsah exponentChlazeni = {0.5, 2.5, "Hodnota nc musí být v rozsahu 0,5 až 2,5."};
  // Text, list and yes/no columns get null, meaning that no range applies.
  switch (column) {
    case 0: return &cislo;
    case 20: return &id;
    case 1: return &delka;
    case 2: return &vykon;
    case 3: return &objem;
    case 4: return &plocha;
    case 5: return &hmotnost;
    case 6: return &exponent;
    case 12: return &cena;
    case 13: return &clanky;
    case 14: return &soucinitel;
    case 17: return &kod;
    case 19: return &ztrata;
    case 21: return &pridavek;
    case 22: return &vykonChlazeni;
    case 23: return &exponentChlazeni;
  }
  return nullptr;
}

// Accepts empty cells without a check. The duplicate test covers the radiators of the current row
// alone, so the same number may occur in another row.
int CDlg_Telesa::OverHodnotu(structGridNotify* record) {
  const structGridItemInfo& info = record->item;
  if (!info.column || info.noValue) return GRDV_ACCEPT;
  const int column = Sloupec(info);
  if (column == 20 && mp_Rada) {
    const CTeleso* other = mp_Rada->NajdiTelesoPodleID(info.intValue);
    // Finding the edited radiator itself is no conflict, so confirming an unchanged number passes.
    if (other && other != info.userData) {
      PMessageBox(m_hWnd, "ID tělesa je již použité, zadejte jiné.", "Chyba", MB_OK | MB_ICONERROR);
      return GRDV_REJECT;
    }
  }
  return GRDV_ACCEPT;
}

// Answers a verdict for validation and nonzero for a read-only cell; 0 for everything else.
int CDlg_Telesa::NotifyDalsi(structGridNotify* record) {
  switch ((int)record->hdr.code) {
    case GRDN_VALIDATE: return OverHodnotu(record);
    case GRDN_QUERYREADONLY: {
      const structGridItemInfo& info = record->item;
      if (!info.column || !info.userData) return 0;
      // Locks the cooling cells under the same condition by which Cti leaves them empty.
      return JeChlazeni(Sloupec(info)) && !Chladi(*static_cast<CTeleso*>(info.userData));
    }
  }
  return 0;
}

void CDlg_Telesa::SetSelectGrid() {
  int index;
  void* row;
  // Without a selection the current radiator and index keep their earlier values.
  if (!PrvniVybrany(&index, &row)) return;
  mp_Teleso = static_cast<CTeleso*>(row);
  m_nIndex = index;
}

// Both lists keep the order of their tables. For other columns `entries` is untouched and the
// answer is false.
bool CDlg_Telesa::PolozkySeznamu(int column, void* row, std::vector<std::string>& entries, bool& sorted) {
  (void)row;
  sorted = false;
  switch (column) {
    case 11: entries.assign(MENY, MENY + 4); return true;
    case 18: entries.assign(TypySoucinitele, TypySoucinitele + POCET_TYPU); return true;
  }
  return false;
}

// Copies from the radiator above. The coefficient type is written straight into the edited
// radiator and its text returned; the other permitted columns return their value through Cti.
bool CDlg_Telesa::HodnotaShora(int column, void* above, void* edited, structGridItemInfo& value) {
  CTeleso& from = *static_cast<CTeleso*>(above);
  CTeleso& to = *static_cast<CTeleso*>(edited);
  if (column == 18) {
    to.CoefType = from.CoefType;
    Text(value, TextKodu(TypySoucinitele, POCET_TYPU, from.CoefType, false), 0);
    return true;
  }
  switch (column) {
    // Numbers, output, volume, weight and section count are not offered, as they belong to the
    // single radiator.
    case 1: case 4: case 6: case 12: case 19: case 23: case 8: case 9: case 11:
      Cti(from, column, value);
      return true;
  }
  return false;
}

// With an empty grid the commands would have nothing to work on and are left out. The export entry
// appears under the same edition flag that unlocks the IDT column.
void CDlg_Telesa::DoplnMenu(HMENU menu) {
  if (!mp_Grid || mp_Grid->GetItemCount() < 1) return;
  ::AppendMenuA(menu, MF_STRING, CMD_CV_DO_TOS, "ČV do TOS");
  ::AppendMenuA(menu, MF_STRING, CMD_TOS_DO_CV, "TOS do ČV");
  ::AppendMenuA(menu, MF_STRING, CMD_PRIDAVEK, "Přičti přídavek");
  if (m_nEditID) ::AppendMenuA(menu, MF_STRING, CMD_EXPORT_SOUCINITELE, "Export součinitele tlakové ztráty");
}

// Runs a menu command over the whole row, not over the selection. The export just remembers the
// row and returns before any question is asked.
void CDlg_Telesa::Prikaz(int command) {
  CALL_STACK_MESSAGE("CDlg_Telesa::Prikaz(%d)", command);
  if (!mp_Rada) return;
  if (command == CMD_EXPORT_SOUCINITELE) {
    g_pZdrojSoucinitelu = mp_Rada;
    return;
  }
  // Any command other than the two copies is taken for the price addition, so a new command needs
  // its own branch before this point.
  const char* question = command == CMD_CV_DO_TOS ? "Opravdu chcete vložit obsah sloupce Číslo výrobku do sloupce TOS?"
                         : command == CMD_TOS_DO_CV
                             ? "Opravdu chcete vložit obsah sloupce TOS do sloupce Číslo výrobku?"
                             : "Opravdu chcete příčíst obsah sloupce Přídavek ceny k Ceně výrobku?";
  if (PMessageBox(m_hWnd, question, AfxGetAppTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (int i = 0; i < mp_Rada->Radiators.Count; i++) {
    CTeleso& r = *mp_Rada->Radiators.Array[i];
    if (!r.Row) r.Row = mp_Rada;
    // Price 1000 with addition 50 becomes 1050; price 0 with addition 50 becomes 50; price 0 with
    // addition -50 stays 0.
    if (command == CMD_PRIDAVEK) {
      if (r.Price > 0) {
        r.Price += r.PriceAddition;
        r.OznacZmenu();
        m_bZmena = 1;
      } else if (r.PriceAddition > 0) {
        r.Price = r.PriceAddition;
        r.OznacZmenu();
        m_bZmena = 1;
      }
      // Cleared after use, so running the command twice does not add the same amount again.
      r.PriceAddition = 0;
      continue;
    }
    char* from = command == CMD_CV_DO_TOS ? r.ProductNumber : r.TOS;
    char* to = command == CMD_CV_DO_TOS ? r.TOS : r.ProductNumber;
    // Radiators whose two texts already agree are skipped and get no change mark.
    if (strcmp(from, to) == 0) continue;
    m_bZmena = 1;
    r.OznacZmenu();
    // 31 is the storage size of both fields in PoleTextu, terminator included.
    pstrncpy(to, from, 31);
  }
  // The radiators were changed behind the grid's back, so it has to read its cells again.
  if (mp_Grid) mp_Grid->Refresh();
}

// Lets the parameter dialog recompute or replace the radiators of this row. Leaving it by anything
// but OK, or without a change, keeps the grid as it is.
void CDlg_Telesa::OnModul() {
  CALL_STACK_MESSAGE("CDlg_Telesa::OnModul()");
  if (!mp_Rada) return;
  CDlg_Modul dialog(mp_Rada, nullptr);
  if (dialog.DoModal() != IDOK || !dialog.m_bZmena) return;
  m_bZmena = 1;
  if (m_PozadejPlneni) m_PozadejPlneni();
  // The dialog may have made a new radiator list, so the old lines are removed before FillGrid
  // reads the row again.
  CleanGrid();
  FillGrid();
}

// Moves to the neighbouring row; without one nothing changes. The row's model is taken along,
// since Chladi falls back on it.
void CDlg_Telesa::Krok(int direction) {
  CRada* neighbour = static_cast<CRada*>(Soused(mp_Rada, direction));
  if (!neighbour) return;
  // A pending change is saved while the old radiator and row are still current; after CleanGrid
  // and the reassignment they are no longer known here.
  if (mp_Teleso && (mp_Teleso->Flags & CTeleso::FLAG_CHANGED)) UlozPredKrokem();
  CleanGrid();
  mp_Teleso = nullptr;
  mp_Rada = neighbour;
  mp_Model = neighbour->Model;
  FillGrid();
}

// Menu commands arrive with notification code 0, the value of BN_CLICKED, so the range entries
// catch them. Each range spans one id, which is passed on to the shared handler.
BEGIN_MESSAGE_MAP(CDlg_Telesa, CDlgUroven)
  ON_BN_CLICKED(IDC_PREDCHOZI, OnPredchozi)
  ON_BN_CLICKED(IDC_DALSI, OnDalsi)
  ON_BN_CLICKED(IDC_MODUL, OnModul)
  ON_CONTROL_RANGE(BN_CLICKED, CMD_CV_DO_TOS, CMD_CV_DO_TOS, OnPrikazMenu)
  ON_CONTROL_RANGE(BN_CLICKED, CMD_TOS_DO_CV, CMD_TOS_DO_CV, OnPrikazMenu)
  ON_CONTROL_RANGE(BN_CLICKED, CMD_PRIDAVEK, CMD_PRIDAVEK, OnPrikazMenu)
  ON_CONTROL_RANGE(BN_CLICKED, CMD_EXPORT_SOUCINITELE, CMD_EXPORT_SOUCINITELE, OnPrikazMenu)
END_MESSAGE_MAP()

}  // namespace tobrask
