/*
 * Shows the job's operating groups in an editable grid and keeps the totals below it in step with
 * the ticks. Each row carries a pointer to its group, so the grid holds no copy: it asks for cells
 * through OnGridNotify and OnNotify, GetItemInfoGrid reads or stores them, and StoreCell writes
 * into the job data in Uloha. Typed values pass the limit checks before they are stored, and a
 * changed correction factor may spread to the radiators after a question. Because rows hold raw
 * pointers, the grid must be emptied before the groups are destroyed.
 */
#include "PageProvSkup.h"

#include <limits.h>
#include <math.h>
#include <stdio.h>

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "JobWindowMessages.h"
#include "MaleDotazy.h"
#include "Money.h"
#include "PageLimits.h"
#include "Program.h"
#include "ProvSkupResource.h"
#include "SelectFi.h"
#include "Texty.h"
#include "UlohaVELUNA.h"
#include "gdi.h"
#include "mdidialogholder.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"
#include "transfer.h"

BEGIN_MESSAGE_MAP(CPage_ProvSkup, CPTabCtrlPage)
  ON_WM_HELPINFO()
  ON_WM_DRAWITEM()
  ON_MESSAGE(WM_UPDATE_PAGE, OnUpdatePage)
  ON_MESSAGE(WM_JOB_OBJECTS_GOING, OnJobObjectsGoing)
  ON_COMMAND(IDC_PS_ZAVRIT, OnZavrit)
  ON_COMMAND(ID_SEZNAM_NOVY, OnNovy)
  ON_COMMAND(ID_SEZNAM_ODSTRANIT, OdstranPolozkuGrid)
  ON_COMMAND(ID_SEZNAM_DUPLIKOVAT, OnDuplikovat)
END_MESSAGE_MAP()

namespace {

CDataKALV& Data() { return Uloha.m_Data; }

// The user data of a row is the group pointer that FillGrid handed to AddItem, so this cast is
// valid just for rows added that way.
CProvozniSkupina* SkupinaRadku(void* userData) { return static_cast<CProvozniSkupina*>(userData); }

// Returns a reference, so StoreFactor can read the old value and write the new one through the
// same name. A value other than FI_0 and FI_X selects m_fip.
double& Faktor(CProvozniSkupina& skupina, FaktorFi faktor) {
  return faktor == FI_0 ? skupina.m_fi0 : faktor == FI_X ? skupina.m_fix : skupina.m_fip;
}

// The same choice for a radiator; ZmenFiTeles relies on both overloads mapping a FaktorFi to the
// matching field.
double& Faktor(CTeleso& teleso, FaktorFi faktor) {
  return faktor == FI_0 ? teleso.m_fi0 : faktor == FI_X ? teleso.m_fix : teleso.m_fip;
}

// A factor of 0 or less (also a value never entered) counts as neutral.
double ZobrazenyFaktor(double hodnota) { return hodnota > 0 ? hodnota : 1.0; }

bool Nastaveno(double hodnota) { return JeNastaveno(hodnota); }

// A null room gives FALSE, because the loop condition tests it before the first comparison. Rooms
// are compared by address, not by content.
BOOL ObsahujeMistnost(const CProvozniSkupina& skupina, const CMistnost* mistnost) {
  for (int m = 0; mistnost && m < skupina.m_Mistnosti.Count; m++)
    if (skupina.m_Mistnosti.Array[m] == mistnost) return TRUE;
  return FALSE;
}

// The controls of the totals row. OnInitDialog gives them one common resize rule, so a control
// added to the row has to be listed here to move with the others.
const int LABELS[] = {IDC_PS_ZN_OBJEM,  IDC_PS_OBJEM,      IDC_PS_JED_OBJEM, IDC_PS_ZN_HMOTNOST,
                      IDC_PS_HMOTNOST,  IDC_PS_JED_HMOTNOST, IDC_PS_ZN_PLOCHA, IDC_PS_PLOCHA,
                      IDC_PS_JED_PLOCHA, IDC_PS_ZN_CENA,   IDC_PS_CENA,      IDC_PS_MENA};

}  // namespace

// The grid pointer stays null until OnInitDialog creates the grid; the methods that can run
// earlier test it first.
CPage_ProvSkup::CPage_ProvSkup(CWnd* parent)
  : CPTabCtrlPage(IDD, parent, TRUE), m_pHolder(nullptr), m_pMain(nullptr), m_bTransfer(0), m_pSelected(nullptr),
    m_nCurrentRow(-1), m_pGrid(nullptr), m_bFiQuestion(0) {}

CPage_ProvSkup::~CPage_ProvSkup() {
  // The page owns the grid. The pointer is null if the dialog was never initialised or the grid's
  // window failed, and deleting null does nothing.
  delete m_pGrid;
}

// Sets the resize rules, creates the grid and then calls the base class, so whatever the base call
// triggers already finds m_pGrid in place.
BOOL CPage_ProvSkup::OnInitDialog() {
  CALL_STACK_MESSAGE("CPage_ProvSkup::OnInitDialog()");
  SetResize(IDC_PS_GRID, 0, 0, 100, 100);
  for (int id : LABELS) SetResize(id, 0, 100, 0, 0);
  SetResize(IDC_PS_ZAVRIT, 100, 100, 0, 0);
  // The grid reports back through the static OnGridNotify and receives this page as the owner,
  // which is how the callback finds its way to the instance.
  m_pGrid = new CGrid(m_hWnd, IDC_PS_GRID, g_Config.GridLayoutOf(CConfigVELUNA::GRID_PS_1), 5,
                      &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_ProvSkup::OnGridNotify, this);
  // A grid without a window is useless, so it is deleted and the pointer cleared. The null tests
  // in FillGrid, SetSelectGrid and OnJobObjectsGoing then turn those calls into no-ops.
  if (!m_pGrid->m_hWnd) {
    delete m_pGrid;
    m_pGrid = nullptr;
    AfxMessageBox("Nedostatek pameti");
    return 0;
  }
  if (EditionLanguage != 0) m_pGrid->SetHintText(0, "Kliknite pravým tlačítkom v pracovnej ploche okna");
  if (g_Config.LabelColors.UnitsOn) m_pGrid->SetUnitColor(g_Config.LabelColors.UnitColor);
  CPTabCtrlPage::OnInitDialog();
  return 1;
}

// Works in one direction: edits reach the job data cell by cell through StoreCell, so there is
// nothing to collect when the direction is FromDialog.
void CPage_ProvSkup::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CPage_ProvSkup::Transfer()");
  m_bTransfer = 1;
  if (t->Direction == CTransfer::ToDialog) {
    // Has to precede WriteTotals: FillGrid may tick a lone group, and the totals count ticked
    // groups.
    FillGrid();
    WriteTotals(*t);
    // The currency goes with the totals: the template's text would name the
    // wrong currency until the first tick.
    ::SetDlgItemTextA(m_hWnd, IDC_PS_MENA, GetCurrencyText());
  }
  m_bTransfer = 0;
}

BOOL CPage_ProvSkup::QueryClose() {
  // The transfer runs just when validation has succeeded; a failure of either one refuses the
  // close.
  return ValidateData(0) && TransferData(CTransfer::FromDialog);
}

LRESULT CPage_ProvSkup::OnUpdatePage(WPARAM, LPARAM) {
  UpdateContents();
  return 0;
}

LRESULT CPage_ProvSkup::OnJobObjectsGoing(WPARAM, LPARAM) {
  // The rows point at groups that are about to go, so both the rows and m_pSelected are dropped
  // here; a later cell request would otherwise follow a dangling pointer.
  if (m_pGrid) m_pGrid->DeleteAllItems();
  m_pSelected = nullptr;
  return 1;
}

void CPage_ProvSkup::OnZavrit() {
  // Posted rather than sent, so this handler has returned before the holder starts closing and
  // taking the page with it.
  if (m_pHolder && m_pHolder->m_hWnd) ::PostMessageA(m_pHolder->m_hWnd, WM_CLOSE, 0, 0);
}

void CPage_ProvSkup::OnNovy() { NovaPolozkaGrid(nullptr); }

void CPage_ProvSkup::OnDuplikovat() {
  // Takes the selection from the grid again, so that the copy is made from the row selected now
  // and not from one remembered earlier.
  SetSelectGrid();
  if (m_pSelected) NovaPolozkaGrid(m_pSelected);
}

BOOL CPage_ProvSkup::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "20ProvozniSkupiny.html");
  return FALSE;
}

void CPage_ProvSkup::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  FlexWriteDrawItem(item, &g_PGdi.m_FlexWriteAttr);
  CPTabCtrlPage::OnDrawItem(id, item);
}

// --- The grid's owner protocol

int CPage_ProvSkup::OnGridNotify(structGridNotify* record, CPDialog* owner) {
  // The callback can be handed records of other controls; the id test keeps them away from the
  // cast to this page's class below.
  if (!record || !owner || record->hdr.idFrom != IDC_PS_GRID) return 0;
  return static_cast<CPage_ProvSkup*>(owner)->OnNotify(&record->hdr);
}

// Dispatches the grid's notifications by code. The code also tells which larger record the header
// belongs to, so each cast must match its case. Codes not listed return 0, meaning not handled.
int CPage_ProvSkup::OnNotify(NMHDR* header) {
  switch ((int)header->code) {
    case GRDN_SELCHANGED:
      SetSelectGrid();
      return 1;
    case GRDN_GETITEMINFO:
      return GetItemInfoGrid(&reinterpret_cast<structGridNotify*>(header)->item);
    case GRDN_QUERYVIEWS: {
      structGridViewsNotify* views = reinterpret_cast<structGridViewsNotify*>(header);
      QueryViewsGrid(views->request, views->grid);
      return 1;
    }
    // The verdict of CheckNumber is both returned and put into DWLP_MSGRESULT, the place where a
    // dialog leaves the result of a notification for its sender. The key case below does the same.
    case GRDN_VALIDATE: {
      const int answer = CheckNumber(reinterpret_cast<structGridNotify*>(header)->item);
      ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
      return answer;
    }
    case GRDN_PREPROCESS_KEY: {
      const int answer = OnPreprocessKey(reinterpret_cast<structGridKeyNotify*>(header)->key);
      ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
      return answer;
    }
    case GRDN_CONTEXTMENU: {
      POINT cursor;
      ::GetCursorPos(&cursor);
      ShowLocalMenu(cursor.x, cursor.y);
      return 1;
    }
    case GRDN_BUTTON:
      OnGridEditButton(reinterpret_cast<structGridButtonNotify*>(header), CGrid::KeyDown(VK_SHIFT));
      return 1;
  }
  return 0;
}

// Copies the grid's first selected row into m_pSelected and m_nCurrentRow. When there is no grid,
// no selected row or no row data it returns FALSE and leaves both fields as they were.
BOOL CPage_ProvSkup::SetSelectGrid() {
  if (!m_pGrid) return FALSE;
  const int row = m_pGrid->GetNextItem(-1, GRDIS_SELECTED);
  if (row < 0) return FALSE;
  void* data = nullptr;
  if (!m_pGrid->GetItemData(row, &data)) return FALSE;
  m_pSelected = SkupinaRadku(data);
  m_nCurrentRow = row;
  return TRUE;
}

// Rebuilds the rows from the job's group list. Drawing is switched off meanwhile, so each exit
// added after that point must switch it on again or the grid stays frozen.
void CPage_ProvSkup::FillGrid() {
  CALL_STACK_MESSAGE("CPage_ProvSkup::FillGrid()");
  TRACE_I("CPage_ProvSkup::FillGrid()");
  if (!m_pGrid) return;
  CDataKALV& data = Data();
  ::SendMessageA(m_pGrid->m_hWnd, WM_SETREDRAW, 0, 0);
  m_pGrid->DeleteAllItems();
  // Cleared together with the rows, as the remembered group may no longer exist in the list.
  m_pSelected = nullptr;
  for (int s = 0; s < data.m_Skupiny.Count; s++) m_pGrid->AddItem(data.m_Skupiny.Array[s], TRUE, FALSE);
  if (m_pGrid->GetItemCount() > 0) m_pGrid->SetItemState(0, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  // The tick is set on the group itself, not in the row; the cell picks it up through ReadCell
  // when the grid is redrawn below.
  VyberJedinouSkupinu();
  ::SendMessageA(m_pGrid->m_hWnd, WM_SETREDRAW, 1, 0);
  m_pGrid->Refresh();
  ::InvalidateRect(m_pGrid->m_hWnd, nullptr, TRUE);
}

// A job's only group is always counted: it is shown ticked.
void CPage_ProvSkup::VyberJedinouSkupinu() {
  CDataKALV& data = Data();
  if (data.m_Skupiny.Count == 1) data.m_Skupiny.Array[0]->m_Priznaky |= CProvozniSkupina::VYBRANA;
}

// Answers the grid's two questions about its layout: which columns exist, and which of them the
// built-in view shows. Other requests are ignored.
void CPage_ProvSkup::QueryViewsGrid(int request, CGrid* grid) {
  CALL_STACK_MESSAGE("CPage_ProvSkup::QueryViewsGrid(%d)", request);
  if (!grid) return;
  const int S = GRDCF_STRETCH, E = GRDCF_ENABLE_EDIT;
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(GRDS_SHOWSELALWAYS | GRDS_EDITVIEWS | GRDS_VIEWTABS | GRDS_SORTHEADER | GRDS_AUTOUNITS |
                   GRDS_EDITABLE | GRDS_PREPROCESS_KEYS);
    struct Sloupec {
      int id, flags, flags2;
      const char* header;
      const char* description;
      int align, type, format, unit;
    };
    // One entry per column id of the enum, 13 in all. With an entry missing, the last one would be
    // zero-filled and registered under id 0, which is PS_VYBRANA. PS_INDEX, PS_TW2 and PS_QC lack
    // the edit flag because StoreCell has no case for them.
    const Sloupec sloupce[PS_SLOUPCU] = {
        {PS_VYBRANA, GRDCF_MANDATORY | E | S, GRDCF2_TEXT, "Vybraná", Texty[110], GRDA_CENTER, GRDT_YESNO, 12, 0},
        {PS_CISLO, GRDCF_OWNER_COMPARE | E | S, GRDCF2_TEXT, "Číslo", Texty[23], GRDA_CENTER, GRDT_INT, 1, 0},
        {PS_INDEX, S, GRDCF2_TEXT, "Index", Texty[42], GRDA_CENTER, GRDT_TEXT, 0, 0},
        {PS_POPIS, E | S, GRDCF2_TEXT, "Popis", Texty[61], GRDA_LEFT, GRDT_TEXT, 0, 0},
        {PS_TI, E | S, 6, "t@di", Texty[122], GRDA_RIGHT, GRDT_REAL, 3, 13},
        {PS_TW1, E | S, 6, "t@dw1", Texty[123], GRDA_RIGHT, GRDT_REAL, 3, 13},
        {PS_DT, E | S, 6, "@sD@nt", Texty[29], GRDA_RIGHT, GRDT_REAL, 3, 14},
        {PS_TW2, S, 6, "t@dw2", Texty[124], GRDA_RIGHT, GRDT_REAL, 3, 13},
        {PS_FI0, GRDCF_BUTTON | E | S, 6, "@sj@n@d0", Texty[30], GRDA_RIGHT, GRDT_REAL, 4, 0},
        {PS_FIX, GRDCF_BUTTON | E | S, 6, "@sj@n@dx", Texty[36], GRDA_RIGHT, GRDT_REAL, 4, 0},
        {PS_FIP, GRDCF_BUTTON | E | S, 6, "@sj@n@dp", Texty[33], GRDA_RIGHT, GRDT_REAL, 4, 0},
        {PS_HPAR, E | S, 6, "H@dpar", "Výška parapetu", GRDA_RIGHT, GRDT_INT, 1, 1},
        {PS_QC, S, 6, "@sS@nQc", "Požadovaný výkon PS", GRDA_RIGHT, GRDT_INT, 1, 8},
    };
    for (const Sloupec& s : sloupce) {
      grid->RegisterColumn(s.id, s.flags, s.flags2, s.header, s.description, s.align, s.type, s.format, 0, 0);
      // A unit of 0 in the table stands for a column without a unit, such as the factors.
      if (s.unit) grid->SetColumnUnit(s.id, s.unit);
    }
    grid->SetColumnMaxChars(PS_POPIS, 25);
  } else if (request == GRDQ_DEFAULT_VIEWS) {
    const int view = grid->AddView("Zadanie", 0);
    // Lists 12 of the 13 registered columns: PS_HPAR is left out of the built-in view. The array
    // below runs parallel to this one, so PS_INDEX pairs with 3 and PS_POPIS with 7; a column
    // added here needs its number there at the same position.
    const int poradi[] = {PS_VYBRANA, PS_CISLO, PS_INDEX, PS_POPIS, PS_TI, PS_TW1,
                          PS_DT,      PS_TW2,   PS_FI0,   PS_FIX,   PS_FIP, PS_QC};
    const int vahy[] = {5, 5, 3, 7, 5, 5, 5, 5, 5, 5, 5, 5};
    for (int i = 0; i < (int)(sizeof(poradi) / sizeof(poradi[0])); i++) grid->AddViewColumn(view, poradi[i], vahy[i]);
    // PS_CISLO is registered with GRDCF_OWNER_COMPARE, so this sorting comes back to
    // GetItemInfoGrid as GRDR_COMPARE requests.
    grid->SetSortColumn(view, PS_CISLO, GRDSORT_ASCENDING);
  }
}

// Serves three kinds of request: comparing two rows, reading a cell and storing one. A store
// reaches StoreCell just when the value's own limit and then the resulting tw2 are accepted; the
// second check is not made after the first has refused, so the user is not asked twice.
int CPage_ProvSkup::GetItemInfoGrid(structGridItemInfo* info) {
  CProvozniSkupina* skupina = SkupinaRadku(info->userData);
  if (!info->column) return 1;
  if (info->request == GRDR_COMPARE) {
    // The letter is the second key: equal numbers must not be "greater" both ways.
    const CProvozniSkupina* a = skupina;
    const CProvozniSkupina* b = SkupinaRadku(info->userData2);
    if (!a || !b) return 0;
    if (a->m_Cislo != b->m_Cislo) return a->m_Cislo < b->m_Cislo ? -1 : 1;
    // Compared as unsigned, so a letter above 127 sorts after the plain ones and a group without a
    // letter (0) comes first. Group 2 with 'a' thus precedes group 2 with 'b', and both precede
    // group 3.
    const unsigned char la = (unsigned char)a->m_Index, lb = (unsigned char)b->m_Index;
    return la == lb ? 0 : la < lb ? -1 : 1;
  }
  if (!skupina) return 1;
  if (info->request == GRDR_READ) ReadCell(*skupina, info);
  else if (info->request == GRDR_STORE && TypedInLimit(m_hWnd, m_bBoxOpen, info, Limit(info->column->id)) &&
           ReturnInLimit(*skupina, info))
    StoreCell(*skupina, *info);
  return 1;
}

// Gives the range that a typed value of the column must respect; the three factors share one.
// Columns not named here, such as the description, get kBezLimitu.
const CellLimit& CPage_ProvSkup::Limit(int column) {
  switch (column) {
    case PS_TI: return kLimitTeplotaMistnosti;
    case PS_TW1: return kLimitTeplotaVody;
    case PS_DT: return kLimitSpad;
    case PS_HPAR: return kLimitVyskaMm;
    case PS_CISLO: return kLimitCisloSkupiny;
    case PS_FI0: case PS_FIX: case PS_FIP: return kLimitSoucinitel;
  }
  return kBezLimitu;
}

// A typed tw1 or drop leaves tw2 (while both are set) within its range.
bool CPage_ProvSkup::ReturnInLimit(const CProvozniSkupina& skupina, structGridItemInfo* info) {
  const int id = info->column->id;
  if (id != PS_TW1 && id != PS_DT) return true;
  return ReturnTemperatureInLimit(m_hWnd, m_bBoxOpen, info, id == PS_TW1 ? info->realValue : skupina.m_tw1,
                                  id == PS_DT ? info->realValue : skupina.m_dt);
}

void CPage_ProvSkup::ReadCell(CProvozniSkupina& skupina, structGridItemInfo* info) {
  // A value that was never set is reported as no value, so the cell stays empty instead of showing
  // the internal marker.
  auto realna = [info](double hodnota) {
    if (Nastaveno(hodnota)) info->realValue = hodnota;
    else info->noValue = 1;
  };
  switch (info->column->id) {
    case PS_VYBRANA: info->yesNo = skupina.JeVybrana() ? 1 : 0; break;
    case PS_CISLO: info->intValue = skupina.m_Cislo; break;
    case PS_INDEX:
      // Needs room for one character and the terminating zero.
      if (info->text && info->textSize > 1) {
        if (skupina.m_Index) snprintf(info->text, info->textSize, "%c", skupina.m_Index);
        else pstrncpy(info->text, "0", info->textSize);
      }
      break;
    case PS_POPIS:
      if (info->text) pstrncpy(info->text, skupina.m_Nazev, info->textSize);
      break;
    case PS_TI: realna(skupina.m_ti); break;
    case PS_TW1: realna(skupina.m_tw1); break;
    case PS_DT: realna(skupina.m_dt); break;
    case PS_TW2:
      // Worked out from tw1 and the drop on each read, so the cell does not depend on m_tw2 being
      // up to date.
      if (Nastaveno(skupina.m_tw1) && Nastaveno(skupina.m_dt)) info->realValue = skupina.m_tw1 - skupina.m_dt;
      else info->noValue = 1;
      break;
    case PS_FI0: info->realValue = ZobrazenyFaktor(skupina.m_fi0); break;
    case PS_FIX: info->realValue = ZobrazenyFaktor(skupina.m_fix); break;
    case PS_FIP: info->realValue = ZobrazenyFaktor(skupina.m_fip); break;
    case PS_HPAR:
      // Held in metres like the radiator's parapet height; the cell shows millimetres.
      if (Nastaveno(skupina.m_Hpar)) info->intValue = RoundToInt(skupina.m_Hpar * 1000.0);
      else info->noValue = 1;
      break;
    case PS_QC:
      // A sum held at an int's limit is no sum: shown empty.
      info->intValue = skupina.SumaPozadovanyVykon();
      if (info->intValue == INT_MAX || info->intValue == INT_MIN) info->noValue = 1;
      break;
  }
}

void CPage_ProvSkup::StoreCell(CProvozniSkupina& skupina, const structGridItemInfo& info) {
  CALL_STACK_MESSAGE("CPage_ProvSkup::StoreCell(%d)", info.column->id);
  Data().m_Zmeneno = 1;
  // tw1 and the drop are not stored while the factor question is open, nor from an emptied cell:
  // these edits overwrite the radiators' values too.
  const bool teplotyZamceny = m_bFiQuestion != 0 || info.noValue != 0;
  switch (info.column->id) {
    case PS_VYBRANA:
      if (info.yesNo) {
        skupina.m_Priznaky |= CProvozniSkupina::VYBRANA;
      } else {
        skupina.m_Priznaky &= ~CProvozniSkupina::VYBRANA;
        // The current room must not lie in a group that has just been unticked, so the global
        // pointer is cleared if it points into this one.
        if (ObsahujeMistnost(skupina, g_AktualniMistnost)) g_AktualniMistnost = nullptr;
      }
      // The tick decides which groups are counted, so the totals are rewritten at once.
      UpdateTotals();
      break;
    case PS_CISLO: {
      // An emptied cell leaves the number as it was; the links into the
      // group follow its new number.
      if (info.noValue) break;
      // Taken before the overwrite, since PrecislujVazbySkupiny needs the old number as well as
      // the group with its new one, for example 3 and a group now numbered 7.
      const int stare = skupina.m_Cislo;
      skupina.m_Cislo = info.intValue;
      Data().PrecislujVazbySkupiny(stare, skupina);
      break;
    }
    case PS_POPIS:
      skupina.m_Nazev = info.text ? info.text : "";
      break;
    case PS_TI:
      if (!info.noValue) skupina.m_ti = info.realValue;
      break;
    case PS_TW1:
    case PS_DT: {
      if (teplotyZamceny) break;
      // The value goes to every radiator of the group; tw2 follows.
      const bool tw1 = info.column->id == PS_TW1;
      (tw1 ? skupina.m_tw1 : skupina.m_dt) = info.realValue;
      if (tw1) skupina.NastavTw1(info.realValue);
      else skupina.NastavDt(info.realValue);
      // Keeps the stored tw2 equal to tw1 minus the drop: 75 and 20 give 55. While either is
      // unset, m_tw2 is left alone.
      if (Nastaveno(skupina.m_tw1) && Nastaveno(skupina.m_dt)) skupina.m_tw2 = skupina.m_tw1 - skupina.m_dt;
      break;
    }
    case PS_FI0: StoreFactor(skupina, FI_0, info); break;
    case PS_FIX: StoreFactor(skupina, FI_X, info); break;
    case PS_FIP: StoreFactor(skupina, FI_P, info); break;
    case PS_HPAR:
      // The cell holds whole millimetres and the group metres: 850 is stored as 0.85, and ReadCell
      // rounds it back to 850.
      if (!info.noValue) skupina.m_Hpar = info.intValue / 1000.0;
      break;
  }
}

// Writes the group's factor first and then asks what to do with its radiators. Cancelling the
// question leaves the radiators untouched, but the group keeps its new value.
void CPage_ProvSkup::StoreFactor(CProvozniSkupina& skupina, FaktorFi faktor, const structGridItemInfo& info) {
  double& hodnota = Faktor(skupina, faktor);
  const double stara = hodnota;
  // An empty cell, 0 or a negative number becomes the neutral 1.0. The negated comparison also
  // catches NaN, which a plain test for 0 or less would let through.
  const double nova = (info.noValue || !(info.realValue > 0)) ? 1.0 : info.realValue;
  hodnota = nova;
  if (nova == stara) return;
  // Held for as long as the modal dialog runs, because messages are still processed then;
  // StoreCell reads it to hold back temperature edits.
  m_bFiQuestion = 1;
  CDlg_Zmena_Fi dotaz(this);
  const INT_PTR odpoved = dotaz.DoModal();
  m_bFiQuestion = 0;
  if (odpoved == IDOK) ZmenFiTeles(skupina, faktor, dotaz.m_nVolba, stara, nova);
}

// Example: the factor goes from 1.0 to 0.9 and the radiators have 1.0, 1.0 and 0.8. Choice 0 gives
// 0.9, 0.9 and 0.8, choice 1 gives 0.9 for all three.
void CPage_ProvSkup::ZmenFiTeles(CProvozniSkupina& skupina, FaktorFi faktor, int volba, double stara, double nova) {
  CALL_STACK_MESSAGE("CPage_ProvSkup::ZmenFiTeles(%d, %d)", (int)faktor, volba);
  if (volba != 0 && volba != 1) return;  // 2: only radiators added later take the group's value
  for (int m = 0; m < skupina.m_Mistnosti.Count; m++) {
    CMistnost& mistnost = *skupina.m_Mistnosti.Array[m];
    for (int t = 0; t < mistnost.m_Telesa.Count; t++) {
      double& hodnota = Faktor(*mistnost.m_Telesa.Array[t], faktor);
      // Exact equality is meant here: a radiator follows if it holds the very value the group had,
      // while one that differs even slightly counts as set by hand.
      if (volba == 1 || hodnota == stara) hodnota = nova;
    }
  }
}

// Refuses a group number that is already taken. An emptied cell is accepted, because StoreCell
// then leaves the number as it was.
int CPage_ProvSkup::CheckNumber(const structGridItemInfo& info) {
  if (!info.column || info.column->id != PS_CISLO || info.noValue) return GRDV_ACCEPT;
  CProvozniSkupina* skupina = SkupinaRadku(info.userData);
  if (!skupina || Data().JeVolneCisloSkupiny(skupina, info.intValue)) return GRDV_ACCEPT;
  AfxMessageBox("Toto číslo Provozní skupiny už je použito. Zadejte jiné.", MB_OK);
  return GRDV_REJECT;
}

// Lets the user pick a factor in a dialog belonging to the column. The chosen value goes into the
// grid's edit field, which is marked as modified and closed, so this method itself writes nothing
// to the group.
void CPage_ProvSkup::OnGridEditButton(structGridButtonNotify* notify, BOOL shift) {
  TRACE_I("CDlg_CPage_ProvSkup::OnGridEditButton(,  " << (int)shift << ")");
  if (!notify || !notify->item.column || !m_pGrid) return;
  double hodnota = 0.0;
  INT_PTR odpoved = IDCANCEL;
  switch (notify->item.column->id) {
    case PS_FI0: { CDlgSelectFi0 d(this); odpoved = d.DoModal(); hodnota = d.m_dHodnota; break; }
    case PS_FIX: { CDlgSelectFix d(this); odpoved = d.DoModal(); hodnota = d.m_dHodnota; break; }
    case PS_FIP: { CDlgSelectFip d(this); odpoved = d.DoModal(); hodnota = d.m_dHodnota; break; }
    default: return;
  }
  if (odpoved != IDOK) return;
  structGridItemInfo zaznam;
  zaznam.noValue = 0;
  zaznam.realValue = hodnota;
  m_pGrid->SetEditFieldValue(&zaznam);
  m_pGrid->SetEditModified();
  m_pGrid->EndEditField();
}

// --- Totals

void CPage_ProvSkup::WriteTotals(CTransfer& t) {
  CDataKALV& data = Data();
  double objem = data.SumaObjem() * 1000.0;  // m³ shown as dm³
  double hmotnost = data.SumaHmotnost();
  double plocha = data.SumaPlocha();
  double cena = RoundMoney(data.SumaCena());  // the field shows whole units
  t.TransferDouble(IDC_PS_OBJEM, &objem, "%.0f", FALSE);
  t.TransferDouble(IDC_PS_HMOTNOST, &hmotnost, "%.0f", FALSE);
  t.TransferDouble(IDC_PS_PLOCHA, &plocha, "%.0f", FALSE);
  t.TransferDouble(IDC_PS_CENA, &cena, "%.0f", FALSE);
}

// Makes its own transfer object, so the totals can be refreshed after a tick without refilling the
// grid and losing the selection.
void CPage_ProvSkup::UpdateTotals() {
  CTransfer t(CTransfer::ToDialog, m_hWnd);
  WriteTotals(t);
  ::SetDlgItemTextA(m_hWnd, IDC_PS_MENA, GetCurrencyText());
}

// Looks for one currency shared by the radiators of the ticked groups. If two differ the result is
// empty, as no single name would fit the sum; it is empty too when no currency is found.
CString CPage_ProvSkup::GetCurrencyText() {
  CString mena;
  bool nalezena = false;
  bool ruzne = false;
  Data().ProTelesa([&](CProvozniSkupina& skupina, CMistnost&, CTeleso& teleso) {
    // The visitor cannot stop ProTelesa, so once a difference is known the remaining calls just
    // return. Radiators without a catalogue record have no currency to compare.
    if (ruzne || !skupina.JeVybrana() || !teleso.m_KUTelesa) return;
    const char* text = teleso.m_KUTelesa->m_Mena;
    if (!nalezena) {
      if (*text) {
        mena = text;
        nalezena = true;
      }
    } else if (mena.Compare(text) != 0) {
      ruzne = true;
    }
  });
  return ruzne ? CString() : mena;
}
