// "Tělesa - modely": the models of one brand in an editable grid.
#include "DlgModely.h"

#include <string.h>

#include "CallStack.h"
#include "Katalog.h"
#include "Knihovna.h"
#include "Model.h"
#include "Nenastaveno.h"
#include "Znacka.h"
#include "pstring.h"

namespace tobrask {

namespace {

// sizeof counts the texts only while the argument is a real array; with a pointer the division
// would give a wrong number.
#define TABULKA(column, texts) {column, texts, (int)(sizeof texts / sizeof texts[0])}
// Every column listed here also needs a case in PoleKodu, because Cti, Uloz and HodnotaShora
// dereference its result as soon as Tabulka finds a table.
const CDlg_Modely::structTabulka TABULKY[] = {TABULKA(6, ZatrideniModelu1), TABULKA(7, ZatrideniModelu2),
                                              TABULKA(8, ZatrideniModelu3), TABULKA(11, PripojeniModelu1),
                                              TABULKA(12, PripojeniModelu2), TABULKA(13, PripojeniModelu3)};
#undef TABULKA

const double MPA = 1000000.0;  // the grid's "MPa" is 10^-6 of its base unit
const char* const BEZ_OBRAZKU = "Grafická dokumentace pro tento model není určena";

// The code-list field of a model for a list column.
int32_t* PoleKodu(CModel& model, int column) {
  switch (column) {
    case 6: return &model.Classification[0];
    case 7: return &model.Classification[1];
    case 8: return &model.Classification[2];
    case 11: return &model.Connection[0];
    case 12: return &model.Connection[1];
    case 13: return &model.Connection[2];
  }
  return nullptr;
}

// Cti and Uloz both reach the pressures through this function, so reading and storing address the
// same field. They dereference the result untested, so a column without a case here must not be
// passed in.
double* PoleCisla(CModel& model, int column) {
  switch (column) {
    case 14: return &model.TestOverpressure;
    case 15: return &model.WorkingOverpressure;
    case 16: return &model.WorkingTemperature;
  }
  return nullptr;
}

// A null text becomes an empty cell; without a buffer, or with size 0, nothing is written.
void Text(structGridItemInfo& info, const char* text) {
  if (info.text && info.textSize > 0) pstrncpy(info.text, text ? text : "", info.textSize);
}

// A real as the cell shows it: empty when not set.
void Cislo(structGridItemInfo& info, double value, double factor) {
  // The first test catches NaN, the only value unequal to itself. Both tests come before the
  // scaling, because NENASTAVENO times a factor might no longer be recognised and would appear as
  // a number.
  if (value != value || value == NENASTAVENO)
    info.noValue = 1;
  else
    info.realValue = value * factor;
}

}  // namespace

// Null means that the column is not a code list. Cti, Uloz, PolozkySeznamu and HodnotaShora ask
// this first and handle the remaining columns on their own.
const CDlg_Modely::structTabulka* CDlg_Modely::Tabulka(int column) {
  for (const structTabulka& t : TABULKY)
    if (t.Sloupec == column) return &t;
  return nullptr;
}

// The edit flag of "IDM" is settled here, once: without an edition, or with one of another kind
// than EDICE_VLASTNI, it is 0 and QueryViews_Grid registers the column without editing. m_nVybrat
// belongs to the base class, so it is set in the body and not in the initialiser list.
CDlg_Modely::CDlg_Modely(CZnacka* brand, int order, CWnd* parent)
    : CDlgUroven(IDD, parent,
                 {CNastaveniKatalogu::MODELY, CNastaveniKatalogu::MRIZKA_GM, 3, "::/TelesaModelyRS.html"}),
      m_Obrazky(this), mp_Znacka(brand), mp_Model(nullptr),
      m_nEditIDM(Stav().Edice && Stav().Edice->Druh == EDICE_VLASTNI ? GRDCF_ENABLE_EDIT : 0) {
  m_nVybrat = order;
}

CDlg_Modely::~CDlg_Modely() {
  // The viewer was given a pointer to this dialog, so its window is closed while the dialog's
  // members still exist.
  if (m_Obrazky.m_hWnd) m_Obrazky.DestroyWindow();
}

void CDlg_Modely::NastavResize() {
  SetResize(IDC_GRID, 0, 0, 100, 100);
  SetResize(1073, 0, 100, 0, 0);
  SetResize(IDC_POZNAMKA, 0, 100, 100, 0);
  SetResize(IDC_DOKUMENTACE, 0, 100, 0, 0);
  SetResize(IDC_OK, 100, 100, 0, 0);
  SetResize(IDCANCEL, 100, 100, 0, 0);
}

void CDlg_Modely::FillGrid() {
  CALL_STACK_MESSAGE("CDlg_Modely::FillGrid()");
  // The current model is forgotten before the refill; until SetSelectGrid sets it again,
  // PredejObrazky and OnDokumentace do nothing.
  mp_Model = nullptr;
  std::vector<void*> rows;
  // Each grid item is a CModel pointer passed as void*. PoradoveCislo, SetSelectGrid and
  // GetItemInfo_Grid cast it straight back, so nothing else may be put in. Without a brand the
  // grid is filled with no rows.
  for (int i = 0; mp_Znacka && i < mp_Znacka->Models.Count; i++) rows.push_back(mp_Znacka->Models.Array[i]);
  NaplnRadky(rows);
}

int CDlg_Modely::PoradoveCislo(void* row) { return static_cast<CModel*>(row)->OrderNumber; }

void CDlg_Modely::QueryViews_Grid(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    const int edit = GRDCF_STRETCH | GRDCF_ENABLE_EDIT;
    const int list = edit | GRDCF_BUTTON | GRDCF_BUTTONONLY;
    const int none = GRDCF_STRETCH;
    // The first number is the column id on which Cti, Uloz, Rozsah and the lists below depend;
    // rows may be moved here, but a changed id must be changed there as well. Ids 0, 2, 17 and 18
    // are registered but placed in none of the three lists.
    const structSloupec columns[] = {
        {0, "IDM", "Číslo modelu", GRDA_RIGHT, GRDT_INT, 1, 0, GRDCF_STRETCH | m_nEditIDM, 0},
        {1, "ČM", "Pořadové číslo", GRDA_RIGHT, GRDT_INT, 1, 0, none, 0},
        {2, "KC", "Katalogové číslo", GRDA_CENTER, GRDT_TEXT, 0, 0, edit, 9},
        {19, "Značka", "Označení modelu", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 40},
        {3, "Model", "Označení modelu", GRDA_LEFT, GRDT_TEXT, 0, 0, edit, 40},
        {4, "Záznam", "Datum poslední změny", GRDA_LEFT, GRDT_TEXT, 0, 0, none, 0},
        {5, "Záruční doba", "Záruční doba", GRDA_RIGHT, GRDT_INT, 1, 43, edit, 0},
        {6, "Zatřídění 1.", "Zatřídění", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {7, "Zatřídění 2.", "Zatřídění", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {8, "Zatřídění 3.", "Zatřídění", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {9, "Zatřídění 4.", "Zatřídění", GRDA_RIGHT, GRDT_INT, 1, 0, edit, 0},
        {10, "Zatřídění 5.", "Zatřídění", GRDA_RIGHT, GRDT_INT, 1, 0, edit, 0},
        {11, "Připojení 1.", "Připojení", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {12, "Připojení 2.", "Připojení", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {13, "Připojení 3.", "Připojení", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0},
        {14, "Zkušební přetlak", "Zkušební přetlak", GRDA_RIGHT, GRDT_REAL, 4, 35, edit, 0},
        {15, "Provozní přetlak", "Provozní přetlak", GRDA_RIGHT, GRDT_REAL, 4, 35, edit, 0},
        {16, "Provozní teplota", "Provozní teplota", GRDA_RIGHT, GRDT_REAL, 3, 13, edit, 0},
        {17, "Elektrovložka", "Elektrovložka", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {18, "Montážní sada", "Montážní sada", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {21, "Chladí", "Těleso lze použít pro chlazení", GRDA_CENTER, GRDT_YESNO, 0, 0, edit, 0},
        {20, "Grafická dokumentace", "Připojená grafická dokumentace", GRDA_LEFT, GRDT_TEXT, 0, 0, list, 0}};
    RegistrujSloupce(grid, columns, (int)(sizeof columns / sizeof columns[0]));
    return;
  }
  // Columns 1 and 3 appear in all three lists, so the model can be recognised in each of them.
  PridejList(grid, "List 1", {{1, 8}, {19, 20}, {3, 40}, {6, 20}, {7, 20}, {8, 20}, {9, 10}, {10, 10}, {21, 8}, {4, 20}},
             1);
  PridejList(grid, "List 2", {{1, 8}, {3, 34}, {14, 20}, {15, 20}, {16, 20}, {5, 20}, {11, 20}, {12, 20}, {13, 20}}, 1);
  PridejList(grid, "List 3", {{1, 5}, {3, 25}, {20, 70}}, 1);
}

// A model's identification number in 16 bits like a row's; warranties in
// years; pressures in MPa as the cell shows them (the bounds in its base unit).
const structRozsah* CDlg_Modely::Rozsah(int column) const {
  // The ranges are static because the caller receives a pointer that must stay valid after the
  // return. A column without a range gives null.
  static const structRozsah id = {0, 65535, "Hodnota IDM musí být v rozsahu 0 až 65 535."};
  static const structRozsah zaruka = {0, 100, "Záruční doba musí být v rozsahu 0 až 100 roků."};
  static const structRozsah zatrideni = {0, 99999, "Zatřídění musí být v rozsahu 0 až 99 999."};
  // The upper bound works out at 100,000,000, which is what the grid holds for a stored pressure
  // of 100.
  static const structRozsah tlak = {0, 100 * MPA, "Přetlak musí být v rozsahu 0 až 100 MPa."};
  static const structRozsah teplota = {0, 150, "Provozní teplota musí být v rozsahu 0 až 150 °C."};
  switch (column) {
    case 0: return &id;
    case 5: return &zaruka;
    case 9: case 10: return &zatrideni;
    case 14: case 15: return &tlak;
    case 16: return &teplota;
  }
  return nullptr;
}

void CDlg_Modely::GetItemInfo_Grid(structGridItemInfo& info) {
  // Requests other than read and store fall through without effect.
  if (!info.userData || !info.column) return;
  CModel& model = *static_cast<CModel*>(info.userData);
  const int column = *reinterpret_cast<const int*>(info.column);
  if (info.request == GRDR_READ) Cti(model, column, info);
  if (info.request == GRDR_STORE) Uloz(model, column, info);
}

void CDlg_Modely::Cti(const CModel& model, int column, structGridItemInfo& info) const {
  // PoleKodu and PoleCisla take a model that can be changed, hence the cast; this method only
  // reads through the pointers they return.
  CModel& m = const_cast<CModel&>(model);
  if (const structTabulka* table = Tabulka(column)) {
    // Code -1 is the unset state and leaves the cell without a value.
    const int index = *PoleKodu(m, column);
    if (index == -1)
      info.noValue = 1;
    else
      Text(info, TextKodu(table->Texty, table->Pocet, index, true));
    return;
  }
  switch (column) {
    case 0: info.intValue = model.ModelID; break;
    case 1: info.intValue = model.OrderNumber; break;
    case 2: Text(info, model.CatalogueNumber); break;
    case 19: Text(info, model.BrandLabel); break;
    case 3: Text(info, model.Name); break;
    case 4: Text(info, model.Date); break;
    case 5: info.intValue = model.Warranty; break;
    case 9: info.intValue = model.Classification[3]; break;
    case 10: info.intValue = model.Classification[4]; break;
    case 14:
    // The model keeps MPa and the grid its base unit: a stored 1.6 is passed on as 1,600,000.
    case 15: Cislo(info, *PoleCisla(m, column), MPA); break;
    case 16: Cislo(info, model.WorkingTemperature, 1.0); break;
    case 17: info.yesNo = model.ElectricInsert != 0; break;
    case 18: info.yesNo = model.MountingSet != 0; break;
    case 21: info.yesNo = model.Cooling != 0; break;
    case 20:
      // The cell has room for one text, so it shows the first picture; PolozkySeznamu offers the
      // rest.
      Text(info, model.Pictures.Count > 0 && model.Pictures.Array[0] ? (const char*)model.Pictures.Array[0]->Text
                                                                      : BEZ_OBRAZKU);
      break;
  }
}

void CDlg_Modely::Uloz(CModel& model, int column, structGridItemInfo& info) {
  // Both calls come before the first change to a field. They run on every store, even when an
  // unknown code text leaves the model as it was.
  ZacniUlozeni();
  model.OznacZmenu();
  const char* text = info.text ? info.text : "";
  if (const structTabulka* table = Tabulka(column)) {
    // The code is found again from the text of the cell. A text that is not recognised gives a
    // negative index, and the old code stays.
    const int index = IndexKodu(table->Texty, table->Pocet, text, true);
    if (index >= 0) *PoleKodu(model, column) = index;
    return;
  }
  switch (column) {
    case 0:
      // NastavVazby has to follow the assignment so that it works with the new number.
      model.ModelID = info.intValue;
      model.NastavVazby();
      break;
    // sizeof gives the full capacity only because these members are character arrays; if one
    // became a pointer, the limit would be the pointer's size.
    case 2: pstrncpy(model.CatalogueNumber, text, sizeof model.CatalogueNumber); break;
    case 19: pstrncpy(model.BrandLabel, text, sizeof model.BrandLabel); break;
    case 3: pstrncpy(model.Name, text, sizeof model.Name); break;
    // A cleared warranty is stored as 0 and reads back as 0, while a cleared pressure or
    // temperature becomes NENASTAVENO and reads back as empty.
    case 5: model.Warranty = info.noValue ? 0 : info.intValue; break;
    case 9: model.Classification[3] = info.intValue; break;
    case 10: model.Classification[4] = info.intValue; break;
    case 14:
    // Reverses the scaling in Cti: 1,600,000 from the grid is stored as 1.6. NENASTAVENO is stored
    // undivided so that Cislo can recognise it.
    case 15: *PoleCisla(model, column) = info.noValue ? NENASTAVENO : info.realValue / MPA; break;
    case 16: model.WorkingTemperature = info.noValue ? NENASTAVENO : info.realValue; break;
    case 17: model.ElectricInsert = info.yesNo; break;
    case 18: model.MountingSet = info.yesNo; break;
    case 21: model.Cooling = info.yesNo; break;
  }
}

void CDlg_Modely::SetSelectGrid() {
  int index;
  void* row;
  // With no row selected, the previous model and its note stay current; index and row are set only
  // when the call succeeds.
  if (!PrvniVybrany(&index, &row)) return;
  mp_Model = static_cast<CModel*>(row);
  m_nIndex = index;
  ::SetDlgItemTextA(m_hWnd, IDC_POZNAMKA, mp_Model->Note);
}

// Relies on mp_Model being up to date. It refreshes a viewer that is already open and never opens
// one.
void CDlg_Modely::PoZmeneVyberu() { PredejObrazky(false); }

bool CDlg_Modely::PolozkySeznamu(int column, void* row, std::vector<std::string>& entries, bool& sorted) {
  sorted = false;
  if (const structTabulka* table = Tabulka(column)) {
    for (int i = 0; i < table->Pocet; i++) entries.push_back(table->Texty[i]);
    // Offered after the table's own texts, for codes that the table does not name.
    entries.push_back("jiné");
    return true;
  }
  if (column != 20 || !row) return false;
  const CModel& model = *static_cast<CModel*>(row);
  // This list is for viewing only: Uloz has no case for column 20, so choosing an entry changes no
  // field. A model without pictures still answers true, with no entries.
  for (int i = 0; i < model.Pictures.Count; i++)
    if (model.Pictures.Array[i]) entries.push_back((const char*)model.Pictures.Array[i]->Text);
  return true;
}

bool CDlg_Modely::HodnotaShora(int column, void* above, void* edited, structGridItemInfo& value) {
  CModel& from = *static_cast<CModel*>(above);
  CModel& to = *static_cast<CModel*>(edited);
  if (const structTabulka* table = Tabulka(column)) {
    // The code itself is copied into the edited model, not found again from its text; the text is
    // only for the cell. The columns below merely fill value and leave the model alone.
    const int index = *PoleKodu(from, column);
    *PoleKodu(to, column) = index;
    Text(value, TextKodu(table->Texty, table->Pocet, index, true));
    return true;
  }
  switch (column) {
    case 5:
    case 9:
    case 10:
    case 14:
    case 15:
    case 16:
    // Going through Cti gives the value in the grid's unit, which is the form Uloz expects: a
    // pressure of 1.6 above arrives as 1,600,000.
    case 19: Cti(from, column, value); return true;
  }
  return false;
}

void CDlg_Modely::PredejObrazky(bool show) {
  if (!mp_Model) return;
  if (!m_Obrazky.m_hWnd) {
    // A mere change of selection ends here while there is no window. Only a request to show
    // creates one, and if that fails nothing more happens.
    if (!show || !m_Obrazky.Vytvor(this)) return;
  }
  // The viewer gets the address of the model's own list. It is handed over before Zobraz, so the
  // window comes up with the current model's pictures.
  m_Obrazky.ZobrazSeznam(&mp_Model->Pictures);
  if (show) m_Obrazky.Zobraz();
}

BEGIN_MESSAGE_MAP(CDlg_Modely, CDlgUroven)
  ON_BN_CLICKED(IDC_DOKUMENTACE, OnDokumentace)
END_MESSAGE_MAP()

void CDlg_Modely::OnDokumentace() {
  if (mp_Model) PredejObrazky(true);
}

// The dialog keeps only a pointer to the brand, which is enough because DoModal returns after the
// dialog has closed.
INT_PTR OtevriModely(CZnacka& brand, int order, CWnd* parent) {
  brand.NastavVazby();
  CDlg_Modely dialog(&brand, order, parent);
  return dialog.DoModal();
}

}  // namespace tobrask
