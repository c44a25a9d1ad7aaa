// The dimensioning dialog's result grid and its answers to the host: the
// columns and sheets, the cells with their colours, the tentative, final and
// default-button answers, the favourites of a confirmed row, and DejTeleso.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <list>

#include "CallStack.h"
#include "CatTeleso.h"
#include "CteniProHostitele.h"
#include "DlgDimenzovani.h"
#include "MrizkaVysledku.h"
#include "Knihovna.h"
#include "Model.h"
#include "Rada.h"
#include "TobraskApi.h"
#include "Znacka.h"
#include "pstring.h"
#include "trace.h"

namespace tobrask {

namespace {

// Yellow is the background of a length or output that meets the search limits; red and blue are
// the text colours of a coverage above and below 100 %.
const COLORREF ZLUTA = RGB(255, 255, 128);
const COLORREF CERVENA = RGB(255, 0, 0);
const COLORREF MODRA = RGB(0, 0, 255);
// Price that stands for "not set". The comparison in BunkaVysledku is exact, so a price differing
// in any digit is shown as a number.
const double CENA_NENASTAVENA = -1.501e38;

// Grid number formats used here (the grid's table).
enum { F_TEXT = 0, F_CELE = 1, F_CELE_REALNE = 2, F_DESETINY = 3, F_SETINY = 4, F_IKONA = 12 };

// Final answers are posted: the host reads them later. Each one is a record
// of its own, which neither a later answer nor the dialog's close changes;
// they live until the library is unloaded.
std::list<structDimenzovani>& PostnuteOdpovedi() {
  // A list keeps its elements in place when another is added. The addresses already posted to the
  // host stay valid, which a growing vector would not guarantee.
  static std::list<structDimenzovani> answers;
  return answers;
}

}  // namespace

// The grid's callback, static, so the dialog arrives as the owner handed over when the grid was
// built. It returns 1 for a notice it has dealt with and 0 for a foreign control or an unknown
// code.
int CDlg_Dimenzovani::OnNotifyGridKAL(structGridNotify* record, CPDialog* owner) {
  CDlg_Dimenzovani* dialog = static_cast<CDlg_Dimenzovani*>(owner);
  if (!record || !dialog || record->hdr.idFrom != IDC_MRIZKA) return 0;
  switch ((int)record->hdr.code) {
    case GRDN_QUERYVIEWS:
      // The grid asks while it is being built, before the dialog holds it.
      dialog->QueryViewsGrid(reinterpret_cast<structGridViewsNotify*>(record)->request,
                             reinterpret_cast<structGridViewsNotify*>(record)->grid);
      return 1;
    case GRDN_GETITEMINFO:
      dialog->GetItemInfo_Grid(record->item);
      return 1;
    case GRDN_SELCHANGED:
      dialog->Odpovez(DIM_HLEDEJ, CDlg_Dimenzovani::Doruceni::Hned);
      return 1;
    case GRDN_RETURN:
      // The mark and the message time are set before the answer, so that OnEnter, run for the same
      // key press, finds the same time and does not answer twice.
      dialog->m_bEnterMrizky = 1;
      dialog->m_dwEnterCas = (DWORD)GetMessageTime();
      dialog->OdpovedKonecna();
      return 1;
    case GRDN_DBLCLK:
      dialog->OdpovedKonecna();
      return 1;
  }
  return 0;
}

// Serves two requests of the grid: GRDQ_COLUMNS registers the columns and returns, any other value
// builds the two sheets from them. The flags shape both: cooling swaps the headings, choice keeps
// ids 0 to 10, and heatingOnly drops column 16.
void SloupceVysledku(int request, CGrid* grid, bool cooling, bool choice, bool heatingOnly) {
  if (!grid) return;
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(118);
    struct Column {
      int id;
      const char* header;
      const char* coolingHeader;
      const char* name;
      const char* coolingName;
      int alignment, type, format, unit;
    };
    // The id is what BunkaVysledku switches on, so a new column needs a case there too.
    // Registration follows the order of this table, not the ids: 11 stands before 7, and 7 before
    // 6. A null cooling text means that the heating text serves both modes.
    static const Column columns[] = {
        {0, "H", nullptr, "Výška tělesa", nullptr, GRDA_RIGHT, GRDT_INT, F_CELE, 1},
        {1, "TOS", nullptr, "Technicko obchodní specifikace", nullptr, GRDA_RIGHT, GRDT_TEXT, F_TEXT, 0},
        {2, "L@dT", nullptr, "Stavební délka tělesa", nullptr, GRDA_RIGHT, GRDT_INT, F_CELE, 1},
        {3, "Q@dTr", "Q@dTr,C", "Redukovaný výkon tělesa", "Redukovaný výkon tělesa v režimu chlazení", GRDA_RIGHT,
         GRDT_REAL, F_CELE_REALNE, 8},
        {4, "Q@dTn", "Q@dTn,C", "Jmenovitý výkon tělesa", "Jmenovitý výkon tělesa v režimu chlazení", GRDA_RIGHT,
         GRDT_INT, F_CELE, 8},
        {5, "Q@dTr@n / Q@dTp", "Q@dTr,C@n / Q@dTp,C", "Pokrytí požadovaného výkonu tělesa", nullptr, GRDA_RIGHT,
         GRDT_REAL, F_CELE_REALNE, 18},
        {11, "Q@dTr@n / Q@dMu", "Q@dTr,C@n / Q@dMu,C", "Pokrytí požadovaného výkonu v místnosti", nullptr, GRDA_RIGHT,
         GRDT_REAL, F_CELE_REALNE, 18},
        {7, "Měna", nullptr, "Měna", nullptr, GRDA_RIGHT, GRDT_TEXT, F_TEXT, 0},
        {6, "Cena", nullptr, "Cena", nullptr, GRDA_RIGHT, GRDT_REAL, F_SETINY, 0},
        {8, "@sj@n@dM", nullptr, "Opravný součinitel na hmotnostní průtok", nullptr, GRDA_RIGHT, GRDT_REAL, F_SETINY, 0},
        {9, "Není na skladě", nullptr, "Není na skladě", nullptr, GRDA_CENTER, GRDT_YESNO, F_IKONA, 0},
        {10, "Potlačení", nullptr, "Potlačení výběru", nullptr, GRDA_CENTER, GRDT_YESNO, F_IKONA, 0},
        {12, "B", nullptr, "Hloubka tělesa", nullptr, GRDA_RIGHT, GRDT_INT, F_CELE, 1},
        {13, "IDM", nullptr, "Identifikátor modelu", nullptr, GRDA_RIGHT, GRDT_INT, F_CELE, 0},
        {14, "IDR", nullptr, "Identifikátor řady", nullptr, GRDA_RIGHT, GRDT_INT, F_CELE, 0},
        {15, "IDT", nullptr, "Identifikátor tělesa", nullptr, GRDA_RIGHT, GRDT_INT, F_CELE, 0},
        {16, "@sD@nt", nullptr, "Teplotní spád (delta t)", nullptr, GRDA_RIGHT, GRDT_REAL, F_DESETINY, 14},
    };
    for (const Column& c : columns) {
      if (choice && c.id > 10) continue;
      if (heatingOnly && c.id == 16) continue;  // no temperature drop
      const char* header = cooling && c.coolingHeader ? c.coolingHeader : c.header;
      const char* name = cooling && c.coolingName ? c.coolingName : c.name;
      if (choice && c.id == 5) name = "Pokrytí požadovaného výkonu";
      // An '@' in a heading starts a markup code, as in "Q@dTr", and needs the markup flag; a
      // heading such as "Cena" is registered as plain text.
      const int headerFlags = strchr(header, '@') ? GRDCF2_TEXT | GRDCF2_MARKUP : GRDCF2_TEXT;
      grid->RegisterColumn(c.id, 8, headerFlags, header, name, c.alignment, c.type, c.format, 10, 0);
      if (c.unit) grid->SetColumnUnit(c.id, c.unit);
    }
    return;
  }
  // Pairs of column id and width. Sheet 1 contains id 11, which is not registered for a choice, so
  // its loop tests the id and adds seven columns instead of eight.
  static const int sheet1[][2] = {{0, 10}, {1, 30}, {2, 12}, {8, 12}, {3, 12}, {4, 12}, {5, 10}, {11, 10}};
  static const int sheet2[][2] = {{0, 10}, {1, 30}, {2, 15}, {5, 10}, {6, 15}, {7, 10}, {9, 3}, {10, 3}};
  int view = grid->AddView("List 1", 0);
  for (const auto& c : sheet1)
    if (!choice || c[0] <= 10) grid->AddViewColumn(view, c[0], c[1]);
  grid->SetSortColumn(view, 2, GRDSORT_ASCENDING);
  view = grid->AddView("List 2", 0);
  // No test is needed here, because the ids of sheet 2 stay within 10. A column with a higher id
  // would need the test of sheet 1.
  for (const auto& c : sheet2) grid->AddViewColumn(view, c[0], c[1]);
  grid->SetSortColumn(view, 2, GRDSORT_ASCENDING);
}

// Both flags must be right before OnInitDialog builds the grid, since the headings are chosen at
// that moment. The manufacturer's dialog therefore sets them in its constructor.
void CDlg_Dimenzovani::QueryViewsGrid(int request, CGrid* grid) {
  SloupceVysledku(request, grid, m_Vyber.Chlazeni != 0, false, m_Vyber.DialogVyrobce != 0);
}

void CDlg_Dimenzovani::GetItemInfo_Grid(structGridItemInfo& info) {
  if (info.request != GRDR_READ || !info.userData || !info.column) return;
  CTeleso& radiator = *static_cast<CTeleso*>(info.userData);
  // Column 13 is answered here because a row of "Vše" carries the number of the collecting model;
  // the number shown is that of the brand's own radiator, if one is found. BunkaVysledku has no
  // case for 13.
  if (*reinterpret_cast<const int*>(info.column) == 13) {
    const CTeleso* own = PuvodniTeleso(m_Vyber, radiator);
    info.intValue = own ? own->ModelID : radiator.ModelID;
    return;
  }
  BunkaVysledku(info, m_Vyber);
}

// Fills one cell from the radiator behind the row and from the core's request and last result. A
// request other than a read, or one without row data or column, leaves the cell as it came.
void BunkaVysledku(structGridItemInfo& info, CVyberKatalogu& core) {
  if (info.request != GRDR_READ || !info.userData || !info.column) return;
  CTeleso& radiator = *static_cast<CTeleso*>(info.userData);
  const CRada* row = radiator.Row;
  const structDimenzovani& request = core.Pozadavek;
  const structVysledekHledani& result = core.Vysledek;
  const bool cooling = core.Chlazeni != 0;
  // The output at the request's temperatures is computed anew for the cell being read, so it
  // follows a changed request without any stored value to refresh.
  auto qtr = [&]() {
    return cooling ? radiator.Dej_QTrChlazeni(request.tw1, request.tw2, request.ti, request.Fi)
                   : radiator.Dej_QTr(request.tw1, request.tw2, request.ti, request.Fi);
  };
  // Coverage in per cent of a demanded output. With 900 against a base of 1000 the cell shows 90
  // in blue, with 1100 it shows 110 in red, and exactly 100 keeps the normal colour. A base of
  // zero or less gives an empty cell instead of a division by zero.
  auto coverage = [&](int base) {
    if (base <= 0) {
      info.noValue = 1;
      return;
    }
    info.realValue = qtr() / base * 100.0;
    if (info.realValue > 100.0) info.textColor = CERVENA;
    else if (info.realValue < 100.0) info.textColor = MODRA;
  };
  switch (*reinterpret_cast<const int*>(info.column)) {
    case 0: info.intValue = row ? row->H : 0; break;
    case 1: pstrncpy(info.text, radiator.TOS, info.textSize); break;
    case 2:
      info.intValue = radiator.LT;
      // The highlight depends on the length having been a criterion of the search; both limits
      // belong to the range.
      if (result.KriteriumDelky && radiator.LT >= result.DelkaOd && radiator.LT <= result.DelkaDo) {
        info.bold = 1;
        info.background = ZLUTA;
      }
      break;
    case 3:
      info.realValue = qtr();
      if (info.realValue >= result.Dolni && info.realValue <= result.Horni) {
        info.bold = 1;
        info.background = ZLUTA;
      }
      break;
    case 4: info.intValue = cooling ? radiator.QTnc : radiator.QTn; break;
    case 5: coverage(request.QTp); break;
    case 11: coverage(request.QMu); break;
    case 6:
      if (radiator.Price == CENA_NENASTAVENA) info.noValue = 1;
      else info.realValue = radiator.Price;
      break;
    case 7: pstrncpy(info.text, radiator.Currency, info.textSize); break;
    case 8:
      qtr();  // the factor follows the output computed last
      // A negative factor means that there is none to show, so the cell stays empty.
      if (radiator.FlowFactor < 0) info.noValue = 1;
      else info.realValue = radiator.FlowFactor;
      break;
    case 9: info.yesNo = radiator.NSP != 0; break;
    case 10: info.yesNo = radiator.PV != 0; break;
    case 12: info.intValue = row ? row->B : 0; break;
    case 14: info.intValue = radiator.RowID; break;
    case 15: info.intValue = radiator.RadiatorID; break;
    // Subtracting in the order of the mode keeps the drop positive: heating 75/65 gives 10,
    // cooling 6/12 gives 6.
    case 16: info.realValue = cooling ? request.tw2 - request.tw1 : request.tw1 - request.tw2; break;
  }
}

// The selected row's item data is the radiator pointer that NaplnMrizku added. The row number is
// written on success alone, so the caller's value survives when nothing is selected.
CTeleso* VybraneTeleso(CGrid* grid, int* row) {
  if (!grid) return nullptr;
  const int selected = grid->GetNextItem(-1, GRDIS_SELECTED);
  void* data = nullptr;
  if (selected < 0 || !grid->GetItemData(selected, &data) || !data) return nullptr;
  *row = selected;
  return static_cast<CTeleso*>(data);
}

void VyprazdniRadky(CGrid* grid) {
  if (grid && grid->GetItemCount() > 0) {
    grid->DeleteAllItems();
    grid->Refresh();
  }
}

// Without a selection the radiator and row of the previous answer stay in the fields; callers have
// to look at the result before they use m_pTeleso.
int CDlg_Dimenzovani::SetSelectGrid() {
  CTeleso* chosen = VybraneTeleso(m_pGrid, &m_nVybranyRadek);
  if (!chosen) return 0;
  m_pTeleso = chosen;
  return 1;
}

// The rows hold bare pointers to radiators, so the grid is emptied before the core searches or
// reads its data again. The fields are reset last, so that nothing set while the rows are being
// deleted survives.
void CDlg_Dimenzovani::VyprazdniMrizku() {
  VyprazdniRadky(m_pGrid);
  m_pTeleso = nullptr;
  m_nVybranyRadek = -1;
}

void CDlg_Dimenzovani::Vyhledej() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::Vyhledej()");
  // While one of these flags is set the call does nothing at all: the grid keeps its rows and no
  // answer goes out.
  if (m_Vyber.Nastavovani || m_Vyber.Zaneprazdnen) return;
  VyprazdniMrizku();
  CtiMeze(m_Vyber.Pozadavek);
  m_Vyber.Vyhledej();
  ZobrazVysledek(m_Vyber.VybraneTeleso);
}

// The core's result into the grid; the preselected row (else the first) is
// selected, which sends the host its tentative answer.
void CDlg_Dimenzovani::ZobrazVysledek(CTeleso* preselected) {
  // There is no grid when its window could not be created in OnInitDialog; the search then simply
  // has nowhere to show its result.
  if (!m_pGrid) return;
  VyprazdniMrizku();
  NaplnMrizku(m_pGrid, m_Vyber.Vysledek.Seznam, preselected);
  // Until the designer's own column widths are stored, the columns take the
  // width their texts need.
  if (!m_pGrid->HasStoredLayout() && m_pGrid->GetItemCount() > 0) m_pGrid->FitColumnsToContents();
}

// Appends to what the grid holds, so the caller empties it first. An empty result returns before
// the selection and the focus are touched.
void NaplnMrizku(CGrid* grid, const std::vector<structNalez>& found, CTeleso* preselected) {
  if (found.empty()) return;
  CWaitCursor cursor;
  for (const structNalez& item : found) grid->AddItem(item.Teleso, TRUE, FALSE);
  grid->Refresh();
  int index = 0;
  // The index is set back to 0 when the search for the preselected radiator fails, so whatever
  // FindItem left in it is not used.
  if (!preselected || !grid->FindItem(preselected, &index)) index = 0;
  grid->SetItemState(index, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  grid->EnsureVisible(index, nullptr);
  // With the focus in the grid, Enter confirms the selected row; OnEnter does nothing when the
  // focus is elsewhere.
  grid->SetFocus();
}

// ---------------------------------------------------------------------------
// Answers

// The brand's own radiator behind one of the working model or row. The rows
// of "Vše" are copies in the brand's order whose model number is the empty
// working model's, so they are found by their position there.
CTeleso* PuvodniTeleso(CVyberKatalogu& core, CTeleso& radiator) {
  CZnacka& brand = core.PracovniZnacka;
  brand.NastavVazby();
  int rowIndex = -1, index = -1;
  const CRada& working = core.PracovniRada;
  // Compared by address, because the numbers of a copy in "Vše" do not identify its origin. The
  // position inside the row comes from this loop, the position of the row from the data of the row
  // combo.
  for (int i = 0; i < working.Radiators.Count && index < 0; i++)
    if (working.Radiators.Array[i] == &radiator) {
      rowIndex = (int)core.ComboRada.VybranaData(-1);
      index = i;
    }
  const CModel& model = core.PracovniModel;
  // Runs on when the working row did not hold the radiator. The break leaves the inner loop, and
  // the outer one stops because index is no longer negative.
  for (int r = 0; r < model.Rows.Count && index < 0; r++)
    for (int i = 0; model.Rows.Array[r] && i < model.Rows.Array[r]->Radiators.Count; i++)
      if (model.Rows.Array[r]->Radiators.Array[i] == &radiator) {
        rowIndex = r;
        index = i;
        break;
      }
  // Outside "Vše" the three numbers identify the radiator, so it is looked up by them. The same
  // path serves a radiator whose row position is unknown.
  if (core.ComboModel.VybranaData(0) != CVyberKatalogu::VSE || rowIndex < 0)
    return brand.NajdiTelesoPodleID(radiator.ModelID, radiator.RowID, radiator.RadiatorID);
  // Counts the rows of all models as one sequence, leaving out null rows. With models of three and
  // four rows, position 4 is the second row of the second model: 0 to 2 lie in the first, 3 and 4
  // in the second. A position past the end gives null.
  int n = 0;
  for (int m = 0; m < brand.Models.Count; m++) {
    const CModel* source = brand.Models.Array[m];
    for (int r = 0; source && r < source->Rows.Count; r++) {
      CRada* row = source->Rows.Array[r];
      if (!row) continue;
      if (n++ == rowIndex) return index < row->Radiators.Count ? row->Radiators.Array[index] : nullptr;
    }
  }
  return nullptr;
}

CString CDlg_Dimenzovani::SouborOdpovedi(const CTeleso& radiator) const {
  (void)radiator;
  // The brand list's entry names the file the working brand was read from.
  const CZnacka* listed = reinterpret_cast<const CZnacka*>(m_Vyber.ComboZnacka.VybranaData(0));
  const CString title = !m_Vyber.PracovniZnacka.FileTitle.IsEmpty() ? m_Vyber.PracovniZnacka.FileTitle
                        : listed                                     ? listed->FileTitle
                                                                     : CString();
  CString file;
  if (m_Vyber.JeVyrobce()) {
    file.Format("%s.%s", static_cast<const char*>(title), Stav().KodVyrobce);
  } else if (!m_Vyber.PriponaPracovniZnacky.IsEmpty()) {
    // The file the brand was read from (after the '7' fallback its "70" file).
    file.Format("%s.%s", static_cast<const char*>(title), static_cast<const char*>(m_Vyber.PriponaPracovniZnacky));
  } else {
    // Without a kind the letter is P, so a title "abc" becomes "abc.P80" or "abc.P70", depending
    // on the catalogue format.
    const char kind = m_Vyber.Nastaveni.Druh ? m_Vyber.Nastaveni.Druh : 'P';
    file.Format("%s.%c%s", static_cast<const char*>(title), kind, g_FormatKatalogu ? "80" : "70");
  }
  return file;
}

void CDlg_Dimenzovani::NaplnOdpoved(structDimenzovani& record, CTeleso& radiator) {
  m_Vyber.NastavAdresar();
  // The working model of "Vše" is a collection of rows without a name or a
  // brand: the answer names the radiator's own model and brand.
  CTeleso* own = PuvodniTeleso(m_Vyber, radiator);
  // The brand's own radiator is used when its whole chain of row, model and brand exists;
  // otherwise the displayed one fills the record.
  CTeleso& source = own && own->Row && own->Row->Model && own->Row->Model->Brand ? *own : radiator;
  source.NaplnZaznam(&record, SouborOdpovedi(radiator));
  NaplnSkupinu(record);
}

// The group: the named setting shown in its combo.
void CDlg_Dimenzovani::NaplnSkupinu(structDimenzovani& record) {
  const LRESULT position = ::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETCURSEL, 0, 0);
  record.CisloSkupiny = position < 0 ? -1 : (int32_t)position;
  // The whole field is cleared, so no remainder of an earlier, longer name travels to the host.
  memset(record.NazevSkupiny, 0, sizeof record.NazevSkupiny);
  if (position >= 0) {
    char text[512] = "";
    const LRESULT length = ::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETLBTEXTLEN, position, 0);
    // The reported length excludes the closing zero, so 511 characters are the most that fit. A
    // longer text leaves the group name empty.
    if (length >= 0 && length < (LRESULT)sizeof text)
      ::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETLBTEXT, position, (LPARAM)text);
    pstrncpy(record.NazevSkupiny, text, sizeof record.NazevSkupiny);
  }
}

// TRUE means that a row was selected and the answer is filled in, even if no host window is there
// to receive it; FALSE means that nothing was selected.
BOOL CDlg_Dimenzovani::Odpovez(int flags, Doruceni how) {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::Odpovez()");
  if (!SetSelectGrid()) return FALSE;
  // This is a reference, not a copy: the answer overwrites the core's request, which the next
  // search then starts from.
  structDimenzovani& answer = m_Vyber.Pozadavek;
  NaplnOdpoved(answer, *m_pTeleso);
  answer.Priznaky = flags | (m_Vyber.Chlazeni ? DIM_CHLAZENI : 0);
  TRACE_I("Tobrask answers " << answer.Priznaky << "; group " << answer.CisloSkupiny << ": " << answer.NazevSkupiny);
  if (!m_hHostitel || !::IsWindow(m_hHostitel)) return TRUE;
  if (how == Doruceni::Postou) {
    // The record must outlive this call: the host reads it later.
    PostnuteOdpovedi().push_back(answer);
    ::PostMessageA(m_hHostitel, WM_DIMENZOVANI_DATA, 0, (LPARAM)&PostnuteOdpovedi().back());
  } else {
    ::SendMessageA(m_hHostitel, WM_DIMENZOVANI_DATA, 0, (LPARAM)&answer);
  }
  return TRUE;
}

// Posting runs no host code here, so m_pTeleso is still the answered radiator when it is added to
// the favourites.
void CDlg_Dimenzovani::OdpovedKonecna() {
  if (Odpovez(DIM_POTVRZENO, Doruceni::Postou) && IsDlgButtonChecked(IDC_PRIDAT_OBLIBENE) == BST_CHECKED)
    PridejOblibene(*m_pTeleso);
}

void CDlg_Dimenzovani::PridejOblibene(const CTeleso& radiator) {
  CZnacka& brand = m_Vyber.PracovniZnacka;
  brand.Favourites = 1;
  if (radiator.Row) {
    // The row is sought by name in the working brand, because the radiator may belong to a copy.
    // If it is not found, the brand alone is marked, and the favourites are stored all the same.
    CRada* row = brand.NajdiRadu(radiator.Row->Name);
    if (row) row->Favourite = 1;
  }
  m_Vyber.UlozOblibene(&brand);
}

// ---------------------------------------------------------------------------
// DejPolozku with bit 0 clear

int CDlg_Dimenzovani::DejTeleso(structDimenzovani* record) {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::DejTeleso()");
  // Chooses without the grid: among the radiators that pass the limits, the one whose output lies
  // nearest to QTp goes into the caller's record. Nothing is sent to the host, and 0 means no
  // answer.
  if (!record || !m_Vyber.KontrolaZadani(*record, 0)) return 0;
  CWaitCursor cursor;
  CtiMeze(*record);
  structHledani h = m_Vyber.VstupHledani();
  const structNastaveni& s = m_Vyber.Nastaveni;
  const double qtp = record->QTp;
  // The limits are percentages of the demanded output: for QTp 1000 with 90 and 120 they are 900
  // and 1200.
  const double low = s.Vykon_min / 100.0 * qtp, high = s.Vykon_max / 100.0 * qtp;
  // Zero means that length does not matter. A length in the record goes before the dialog's
  // filter, where INT_MAX stands for no filter. With base 1000 and tolerances 100 and 200, lengths
  // from 900 to 1200 pass.
  int base = 0;
  if (record->Delka >= 1) base = record->Delka;
  else if (m_Vyber.FiltrDelky != INT_MAX) base = m_Vyber.FiltrDelky;
  const int shortest = base - s.Delka_min, longest = base + s.Delka_max;
  const structDimenzovani& own = m_Vyber.Pozadavek;
  CTeleso* best = nullptr;
  // Starting at QTp, a radiator has to come nearer than QTp itself: for 1000, an output of 2000 is
  // not taken even with the limits waived. The comparison is strict, so of two equally near
  // radiators the first one stays.
  double bestDistance = qtp;
  auto consider = [&](CTeleso* radiator, bool waiveOutput) {
    if (!radiator || !radiator->JeKompletni() || VynechatOmezenim(*radiator, h.Omezeni)) return;
    if (base && (radiator->LT < shortest || radiator->LT > longest)) return;
    const double qtr = m_Vyber.Chlazeni ? radiator->Dej_QTrChlazeni(own.tw1, own.tw2, own.ti, record->Fi)
                                        : radiator->Dej_QTr(own.tw1, own.tw2, own.ti, record->Fi);
    // A NaN would slip through the range test below, where both comparisons would be false.
    if (!isfinite(qtr)) return;
    if (!waiveOutput && (qtr < low || qtr > high)) return;
    const double distance = fabs(qtp - qtr);
    if (distance < bestDistance) {
      best = radiator;
      bestDistance = distance;
    }
  };
  CRada& workingRow = m_Vyber.PracovniRada;
  // A filled and complete working row is searched alone and under the output limits. Otherwise the
  // model's complete rows are searched, narrowed by the height and depth filters, and the "Vše"
  // switch waives the output limits there.
  if (workingRow.Radiators.Count > 0 && workingRow.JeKompletni()) {
    for (int i = 0; i < workingRow.Radiators.Count; i++) consider(workingRow.Radiators.Array[i], false);
  } else {
    CModel& model = m_Vyber.PracovniModel;
    for (int r = 0; r < model.Rows.Count; r++) {
      CRada* row = model.Rows.Array[r];
      if (!row || !row->JeKompletni()) continue;
      if (m_Vyber.FiltrVysky != INT_MAX && row->H != m_Vyber.FiltrVysky) continue;
      if (m_Vyber.FiltrHloubky != INT_MAX && row->B != m_Vyber.FiltrHloubky) continue;
      for (int i = 0; i < row->Radiators.Count; i++) consider(row->Radiators.Array[i], s.Vse != 0);
    }
  }
  if (!best) return 0;
  NaplnOdpoved(*record, *best);
  record->Priznaky = DIM_POTVRZENO | (m_Vyber.Chlazeni ? DIM_CHLAZENI : 0);
  if (IsDlgButtonChecked(IDC_PRIDAT_OBLIBENE) == BST_CHECKED) PridejOblibene(*best);
  return 1;
}

}  // namespace tobrask
