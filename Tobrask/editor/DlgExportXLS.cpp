/*
 * Loads a grid with pointers to catalogue rows or radiators and lets the grid write them to a
 * workbook. ExportXLS sets the mode and runs the dialog; OnInitDialog creates the grid and
 * FillGrid adds the items. The grid calls back through OnNotifyGridExpXLS, which sends requests
 * for columns and views to QueryViews_Grid and requests for cells to GetItemInfo_Grid. Cells are
 * read from the objects on request, so the models must outlive the dialog. m_nRezim decides what
 * type the item pointers have, so it must not change once the grid is filled.
 */
#include "DlgExportXLS.h"

#include <string.h>

#include "CallStack.h"
#include "Knihovna.h"
#include "Nenastaveno.h"
#include "gdi.h"
#include "pstring.h"

namespace tobrask {

namespace {

// Grid number formats (the grid's table).
enum { F_TEXT = 0, F_CELE = 1, F_DESETINY = 3, F_SETINY = 4, F_TISICINY = 5 };
const WORD kVerzeKonfigurace = 2;

// The id ties a column to the view lists and to the switch in GetItemInfo_Grid; unit 0 means that
// no unit is set.
struct Sloupec {
  int id;
  const char* header;
  const char* name;
  int alignment, type, format, unit;
};
// Ids 0 to 7 can be filled from a row alone, 8 to 16 need a radiator. GetItemInfo_Grid relies on
// this split at 8, so a new column for rows cannot simply take the next free id.
const Sloupec kSloupce[] = {
    {0, "Značka", "Výrobní značka", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0},
    {1, "ČM", "Identifikační číslo modelu", GRDA_RIGHT, GRDT_INT, F_CELE, 0},
    {2, "Model", "Označení modelu", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0},
    {3, "ČŘ", "Identifikační číslo řady", GRDA_RIGHT, GRDT_INT, F_CELE, 0},
    {4, "Řada", "Označení řady", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0},
    {5, "t@dw1", "Vstupní teplota vody", GRDA_RIGHT, GRDT_REAL, F_DESETINY, 13},
    {6, "t@dw2", "Výstupní teplota vody", GRDA_RIGHT, GRDT_REAL, F_DESETINY, 13},
    {7, "Počet těles", "Počet těles v řadě", GRDA_RIGHT, GRDT_INT, F_CELE, 0},
    {8, "Číslo výrobku", "Číslo výrobku", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0},
    {9, "TOS", "Technicko-obchodní specifikace", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0},
    {10, "LT", "Délka tělesa", GRDA_RIGHT, GRDT_INT, F_CELE, 1},
    {11, "QTn", "Výkon tělesa", GRDA_RIGHT, GRDT_INT, F_CELE, 8},
    {12, "V", "Objem tělesa", GRDA_RIGHT, GRDT_REAL, F_SETINY, 31},
    {13, "M", "Hmotnost tělesa", GRDA_RIGHT, GRDT_REAL, F_DESETINY, 24},
    {14, "n", "Teplotní exponent tělesa", GRDA_RIGHT, GRDT_REAL, F_TISICINY, 0},
    {15, "Cena", "Cena tělesa", GRDA_RIGHT, GRDT_REAL, F_SETINY, 0},
    {16, "Datum", "Datum poslední změny", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0},
};
const int kListRady[][2] = {{0, 5}, {1, 5}, {2, 25}, {3, 5}, {4, 25}, {5, 5}, {6, 5}, {7, 5}};
// Holds all 17 columns, with QTn (11) placed before LT (10); the order here is independent of
// kSloupce.
const int kListTelesa[][2] = {{0, 5},   {1, 5},   {2, 25},  {3, 5},   {4, 25},  {5, 5},
                              {6, 5},   {7, 5},   {8, 30},  {9, 30},  {11, 10}, {10, 10},
                              {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 15}};

// For an unset value realValue is not written, so a caller that goes on calculating must test
// noValue first, as column 12 does.
void Realne(structGridItemInfo& info, double value) {
  if (!JeKonecne(value) || value == NENASTAVENO)
    info.noValue = 1;
  else
    info.realValue = value;
}

}  // namespace

CDlg_Export_XLS::CDlg_Export_XLS(TIdPtrArray<CModel>* models, CWnd* editor)
    : CPDialog(IDD, editor), m_pModely(models), m_pEditor(editor), m_pGrid(nullptr), m_nRezim(RADY) {}

CDlg_Export_XLS::~CDlg_Export_XLS() { delete m_pGrid; }

BOOL CDlg_Export_XLS::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Export_XLS::OnInitDialog()");
  SetResize(IDC_MRIZKA, 0, 0, 100, 100);
  SetResize(IDOK, 100, 100, 0, 0);
  SetResize(IDCANCEL, 100, 100, 0, 0);
  CNastaveniKatalogu& settings = Nastaveni();
  // The static callback gets this dialog as its owner and casts it back to CDlg_Export_XLS.
  m_pGrid = new CGrid(m_hWnd, IDC_MRIZKA, &settings.Mrizky[CNastaveniKatalogu::MRIZKA_EXPXLS], kVerzeKonfigurace,
                      &g_PGdi.m_FlexWriteAttr, nullptr, &CDlg_Export_XLS::OnNotifyGridExpXLS, this);
  // A grid without a window is dropped and the pointer cleared: FillGrid and OnOK test it, and the
  // destructor's delete then does nothing.
  if (!m_pGrid->m_hWnd) {
    delete m_pGrid;
    m_pGrid = nullptr;
    PMessageBox(m_hWnd, "Nedostatek pameti", AfxGetAppTitle(), MB_OK | MB_ICONERROR);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CPDialog::OnInitDialog();
  RECT placement = settings.Umisteni[CNastaveniKatalogu::EXPXLS].rcNormalPosition;
  // An all-zero rectangle counts as no saved position, and the dialog keeps its default place. A
  // saved one is fitted to a monitor first, because the screens may have changed since.
  if (placement.left || placement.top || placement.right || placement.bottom) {
    FitRectToMonitor(&placement, 1);
    MoveWindow(&placement);
  }
  FillGrid();
  // Index 1 is "Tělesa" because QueryViews_Grid adds that view second; swapping the AddView calls
  // needs a change here too.
  m_pGrid->SetActiveView(m_nRezim == TELESA ? 1 : 0);
  return TRUE;
}

void CDlg_Export_XLS::FillGrid() {
  CALL_STACK_MESSAGE("CDlg_Export_XLS::FillGrid()");
  if (!m_pGrid) return;
  ::SendMessageA(m_pGrid->m_hWnd, WM_SETREDRAW, FALSE, 0);
  // Redrawing stays off until all items are in, so that the grid is not repainted for each of
  // them.
  m_pGrid->DeleteAllItems();
  // Null models, rows and radiators are skipped. A model with two rows of 3 and 4 radiators gives
  // 2 items in mode RADY and 7 in mode TELESA.
  for (int m = 0; m_pModely && m < m_pModely->Count; m++) {
    CModel* model = m_pModely->Array[m];
    for (int r = 0; model && r < model->Rows.Count; r++) {
      CRada* row = model->Rows.Array[r];
      if (!row) continue;
      if (m_nRezim == RADY) {
        m_pGrid->AddItem(row, FALSE, FALSE);
        continue;
      }
      for (int t = 0; t < row->Radiators.Count; t++)
        if (row->Radiators.Array[t]) m_pGrid->AddItem(row->Radiators.Array[t], FALSE, FALSE);
    }
  }
  ::SendMessageA(m_pGrid->m_hWnd, WM_SETREDRAW, TRUE, 0);
  m_pGrid->Refresh();
}

void CDlg_Export_XLS::QueryViews_Grid(int request, CGrid* grid) {
  if (!grid) return;
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(0x2062);
    for (const Sloupec& c : kSloupce) {
      // An '@' in the caption switches markup on: "t@dw1" gets both flags, "Cena" only
      // GRDCF2_TEXT.
      const int headerFlags = strchr(c.header, '@') ? GRDCF2_TEXT | GRDCF2_MARKUP : GRDCF2_TEXT;
      grid->RegisterColumn(c.id, 8, headerFlags, c.header, c.name, c.alignment, c.type, c.format, 10, 0);
      if (c.unit) grid->SetColumnUnit(c.id, c.unit);
    }
    return;
  }
  int view = grid->AddView("Řady", 0);
  for (const auto& c : kListRady) grid->AddViewColumn(view, c[0], c[1]);
  view = grid->AddView("Tělesa", 0);
  for (const auto& c : kListTelesa) grid->AddViewColumn(view, c[0], c[1]);
}

void CDlg_Export_XLS::GetItemInfo_Grid(structGridItemInfo& info) {
  // Only reads are answered, so nothing can be stored into the catalogue through this grid.
  if (info.request != GRDR_READ || !info.userData || !info.column) return;
  // The item pointer carries no type of its own; this cast is right only because FillGrid added
  // radiators in the same mode.
  const CTeleso* radiator = m_nRezim == TELESA ? static_cast<const CTeleso*>(info.userData) : nullptr;
  const CRada* row = radiator ? radiator->Row : static_cast<const CRada*>(info.userData);
  const CModel* model = row ? row->Model : nullptr;
  const int id = *reinterpret_cast<const int*>(info.column);
  // Leaves before the switch, so the cases from 8 on may use radiator without a test.
  if (!row || (id >= 8 && !radiator)) {
    info.noValue = 1;
    return;
  }
  switch (id) {
    // A row without a model or brand gives an empty text here, not a missing value.
    case 0: pstrncpy(info.text, model && model->Brand ? model->Brand->BrandName : "", info.textSize); break;
    case 1: info.intValue = row->ModelID; break;
    case 2: pstrncpy(info.text, model ? model->Name : "", info.textSize); break;
    case 3: info.intValue = row->RowID; break;
    case 4: pstrncpy(info.text, row->Name, info.textSize); break;
    case 5: Realne(info, row->tw1n); break;
    case 6: Realne(info, row->tw2n); break;
    case 7: info.intValue = row->Radiators.Count; break;
    case 8: pstrncpy(info.text, radiator->ProductNumber, info.textSize); break;
    case 9: pstrncpy(info.text, radiator->TOS, info.textSize); break;
    case 10: info.intValue = radiator->LT; break;
    case 11: info.intValue = radiator->QTn; break;
    case 12:
      // A stored 5.4 goes to the grid as 0.0054.
      Realne(info, radiator->V);
      if (!info.noValue) info.realValue /= 1000;  // the unit shows dm³ again
      break;
    case 13: Realne(info, radiator->M); break;
    case 14: Realne(info, radiator->n); break;
    case 15: Realne(info, radiator->Price); break;
    case 16: pstrncpy(info.text, radiator->Date, info.textSize); break;
  }
}

int CDlg_Export_XLS::OnNotifyGridExpXLS(structGridNotify* record, CPDialog* owner) {
  CDlg_Export_XLS* dialog = static_cast<CDlg_Export_XLS*>(owner);
  if (!record || !dialog || record->hdr.idFrom != IDC_MRIZKA) return 0;
  switch ((int)record->hdr.code) {
    case GRDN_QUERYVIEWS: {
      // The record may be read as the larger structure for this notification code only.
      structGridViewsNotify* views = reinterpret_cast<structGridViewsNotify*>(record);
      dialog->QueryViews_Grid(views->request, views->grid);
      return 1;
    }
    case GRDN_GETITEMINFO:
      dialog->GetItemInfo_Grid(record->item);
      return 1;
  }
  return 0;
}

void CDlg_Export_XLS::OnOK() {
  CALL_STACK_MESSAGE("CDlg_Export_XLS::OnOK()");
  // The export needs the grid's contents, so it runs before the dialog is told to close.
  if (m_pGrid) m_pGrid->ExportToXLS();
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDlg_Export_XLS, CPDialog)
  ON_WM_DESTROY()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

void CDlg_Export_XLS::OnDestroy() {
  // GetWindowPlacement needs the structure's size filled in beforehand. OnInitDialog reads the
  // saved entry when the dialog is next opened.
  WINDOWPLACEMENT placement = {sizeof placement};
  if (::GetWindowPlacement(m_hWnd, &placement)) Nastaveni().Umisteni[CNastaveniKatalogu::EXPXLS] = placement;
  CPDialog::OnDestroy();
}

BOOL CDlg_Export_XLS::OnHelpInfo(HELPINFO*) {
  ZobrazNapovedu(m_hWnd, Nastaveni().Napoveda + "::/ExportXLS.html");
  return TRUE;
}

int ExportXLS(CWnd* editor, TIdPtrArray<CModel>& models, int mode) {
  CALL_STACK_MESSAGE("ExportXLS(%d)", mode);
  if (models.Count == 0) return 0;
  CDlg_Export_XLS dialog(&models, editor);
  // The constructor presets RADY, and DoModal fills the grid through OnInitDialog, so the mode has
  // to be set between the two.
  dialog.m_nRezim = mode;
  return (int)dialog.DoModal();
}

}  // namespace tobrask
