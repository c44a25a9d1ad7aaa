// The "Radiátory" page: creating its grids and splitter, Transfer, the
// buttons, help and the grids' notifications.
#include "PageVeluna.h"

#include "CallStack.h"
#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "JobWindowMessages.h"
#include "PageCells.h"
#include "PageVelunaRes.h"
#include "PolozkaVELUNA.h"
#include "Program.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "gdi.h"
#include "transfer.h"

namespace {
// The bar's thickness is split into a gap of 10 on each side in SetUpSplitter; the two minimums
// limit how far it can be dragged towards either grid.
const int SPLITTER_THICKNESS = 20, SPLITTER_MIN_ABOVE = 80, SPLITTER_MIN_BELOW = 120;
}  // namespace

// The price list combos use range entries with equal ends because that form passes the control id,
// which lets one handler serve the three. The menu entry covers each id from ID_VELUNA_NOVY to
// ID_VELUNA_SLOUCIT, so an unrelated command must not be numbered in between.
BEGIN_MESSAGE_MAP(CPage_Veluna, CPTabCtrlPage)
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_UPDATE_PAGE, OnUpdatePage)
  ON_MESSAGE(WM_JOB_OBJECTS_GOING, OnJobObjectsGoing)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_VELUNA_CENIK_TEL, IDC_VELUNA_CENIK_TEL, OnComboChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_VELUNA_CENIK_KON, IDC_VELUNA_CENIK_KON, OnComboChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_VELUNA_CENIK_MRIZEK, IDC_VELUNA_CENIK_MRIZEK, OnComboChanged)
  ON_COMMAND_EX_RANGE(ID_VELUNA_NOVY, ID_VELUNA_SLOUCIT, OnMenuCommand)
  ON_COMMAND_EX(IDC_VELUNA_Z_MISTNOSTI, OnButton)
  ON_COMMAND_EX(IDC_VELUNA_ZAVRIT, OnButton)
  ON_COMMAND_EX(IDC_VELUNA_NACTI_V9, OnButton)
  ON_COMMAND_EX(IDC_VELUNA_ODEBER, OnButton)
END_MESSAGE_MAP()

CPage_Veluna::CPage_Veluna(CWnd* parent)
    : CPTabCtrlPage(IDD_PAGE_VELUNA, parent, FALSE), m_pFrameWnd(nullptr), m_pGrid_Tel(nullptr),
      m_pGrid_Kon(nullptr), m_List(TRUE), m_pVybranaPolozka_Tel(nullptr), m_nVybranyRadek_Tel(-1),
      m_pVybranyModel_Tel(nullptr), m_pVybranaRada_Tel(nullptr), m_pVybranaPolozka_Kon(nullptr),
      m_nVybranyRadek_Kon(-1), m_pVybranyModel_Kon(nullptr), m_pVybranaRada_Kon(nullptr),
      m_nAktivniGrid(GRID_TEL), m_bTransfer(0), m_bPlneni(0) {}

CPage_Veluna::~CPage_Veluna() {
  // The list's window is closed first, while the grids it serves still exist.
  if (m_List.m_hWnd) m_List.DestroyWindow();
  delete m_pPredSeznamem;
  delete m_pGrid_Tel;
  delete m_pGrid_Kon;
}

// Any value other than GRID_KON selects the radiators; TreeOf makes the same choice, so a list and
// its catalogue stay paired.
TIdPtrArray<CPolozkaVELUNA>& CPage_Veluna::ListOf(int grid) const {
  return grid == GRID_KON ? Uloha.m_Konvektory : Uloha.m_Radiatory;
}

CXKZnacka& CPage_Veluna::TreeOf(int grid) const { return grid == GRID_KON ? g_XKKonvektory : g_XKTelesa; }

BOOL CPage_Veluna::OnInitDialog() {
  CALL_STACK_MESSAGE("CPage_Veluna::OnInitDialog()");
  SetResize(IDC_VELUNA_GRID_TEL, 0, 0, 100, 50);
  // Relies on the ids from the label to the last combo being consecutive. A control given an id
  // inside this range is moved along with them.
  for (int id = IDC_VELUNA_KON_LABEL; id <= IDC_VELUNA_CENIK_MRIZEK; id++) SetResize(id, 0, 50, 0, 0);
  SetResize(IDC_VELUNA_SPLITTER, 0, 50, 100, 0);
  // The upper grid takes the first 50 per cent of added height and this one starts at 50 and takes
  // the rest, so the two grow equally.
  SetResize(IDC_VELUNA_GRID_KON, 0, 50, 100, 50);
  SetResize(IDC_VELUNA_ZAVRIT, 100, 100, 0, 0);
  if (!GridsCreated(CreateGrids(), {&m_pGrid_Tel, &m_pGrid_Kon})) return 0;
  SetUpSplitter();
  if (g_Config.LabelColors.UnitsOn) m_pGrid_Tel->SetUnitColor(g_Config.LabelColors.UnitColor);
  FillCombaSoubor();
  CPTabCtrlPage::OnInitDialog();
  return 0;
}

// Both grids are created before the result is judged, and it is TRUE just when both have a window.
// Each has its own callback, which is how Notify learns which grid is speaking.
BOOL CPage_Veluna::CreateGrids() {
  m_pGrid_Tel = new CGrid(m_hWnd, IDC_VELUNA_GRID_TEL, g_Config.GridLayoutOf(CConfigVELUNA::GRID_VELUNA1_1), 11,
                          &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_Veluna::OnNotifyGrid_Tel, this);
  m_pGrid_Kon = new CGrid(m_hWnd, IDC_VELUNA_GRID_KON, g_Config.GridLayoutOf(CConfigVELUNA::GRID_VELUNA1_2), 12,
                          &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_Veluna::OnNotifyGrid_Kon, this);
  return m_pGrid_Tel->m_hWnd && m_pGrid_Kon->m_hWnd;
}

void CPage_Veluna::SetUpSplitter() {
  // Without the splitter control the page keeps its fixed division and the settings below are
  // skipped.
  if (!m_Splitter.SubclassDlgItem(IDC_VELUNA_SPLITTER, this)) return;
  m_Splitter.nGapTop = m_Splitter.nGapBottom = SPLITTER_THICKNESS / 2;
  m_Splitter.nMinTop = SPLITTER_MIN_ABOVE;
  m_Splitter.nMinBottom = SPLITTER_MIN_BELOW;
  m_Splitter.bLive = TRUE;
  // These labels and combos lie between the grids, so they have to travel with the bar or it would
  // slide over them.
  for (int id : {IDC_VELUNA_CENIK_KON, IDC_VELUNA_CENIK_MRIZEK, IDC_VELUNA_KON_CENIK_LABEL, IDC_VELUNA_MRIZKY_LABEL,
                 IDC_VELUNA_KON_LABEL})
    m_Splitter.AddMoveControl(id);
}

// ---- Transfer ------------------------------------------------------------------------------

void CPage_Veluna::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CPage_Veluna::Transfer()");
  // Back from the dialog come just the combos; the grids take no part in this direction.
  if (t->Direction == CTransfer::FromDialog) {
    TransferComba(1);
    return;
  }
  // While this is set, OnEditStart opens no value list, so filling the grids does not make lists
  // pop up.
  m_bTransfer = 1;
  TransferComba(0);
  // Has to come before FillGrid_Kon, so that the rows already show the options as they stand after
  // this pass.
  for (int i = 0; i < Uloha.m_Konvektory.Count; i++) OpravVolbyQUIRENT(*Uloha.m_Konvektory.Array[i]);
  NactiCeniky();
  // After the link: it builds the bill of a job just opened.
  if (CWnd* button = GetDlgItem(IDC_VELUNA_Z_MISTNOSTI))
    button->EnableWindow(Uloha.m_Data.m_KUZak.m_Telesa.Count > 0);
  FillGrid_Tel();
  FillGrid_Kon();
  m_bTransfer = 0;
}

BOOL CPage_Veluna::QueryClose() { return ValidateData(0) && TransferData(CTransfer::FromDialog); }

// ---- Messages and buttons ------------------------------------------------------------------

LRESULT CPage_Veluna::OnUpdatePage(WPARAM, LPARAM) {
  UpdateContents();
  return 0;
}

// TRUE tells MFC that the command is handled and ends its routing; an unknown id returns FALSE and
// travels on.
BOOL CPage_Veluna::OnButton(UINT id) {
  switch (id) {
    case IDC_VELUNA_Z_MISTNOSTI: NactiTelesaZMistnosti(); return TRUE;
    case IDC_VELUNA_ODEBER: OdeberTelesaZMistnosti(); return TRUE;
    case IDC_VELUNA_ZAVRIT:
      // Posted, so the handler finishes before the frame begins to close and destroy the page.
      if (m_pFrameWnd && m_pFrameWnd->m_hWnd) m_pFrameWnd->PostMessage(WM_CLOSE);
      return TRUE;
    case IDC_VELUNA_NACTI_V9:
      // The import belongs to the main window; sending its menu command waits here until it is
      // done.
      if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_VELUNA_IMPORT_V9, 0);
      return TRUE;
  }
  return FALSE;
}

BOOL CPage_Veluna::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "Veluna.htm");
  return TRUE;
}

// ---- The grids' notifications and keys ----------------------------------------------------

namespace {
// The columns whose value list opens by itself when an edit starts in an
// empty cell or in the last row; the second set only in the last row.
bool OpensWhenEmpty(int grid, int column) {
  // For the upper grid these are columns 2 to 5, 7 and 8, so column 6 does not open by itself; the
  // other grid has an unbroken 2 to 7.
  if (grid == CPage_Veluna::GRID_TEL) return (column >= 2 && column <= 5) || column == 7 || column == 8;
  return column >= 2 && column <= 7;
}
bool OpensInLastRow(int grid, int column) {
  return grid == CPage_Veluna::GRID_KON &&
         ((column >= 101 && column <= 104) || column == 106 || (column >= 110 && column <= 112));
}
}  // namespace

// Refreshes the remembered item, row index, model and series of one grid. The references choose
// the set of fields once, so the code below serves both grids.
void CPage_Veluna::Reselect(int grid) {
  CGrid* g = GridOf(grid);
  CPolozkaVELUNA*& item = grid == GRID_KON ? m_pVybranaPolozka_Kon : m_pVybranaPolozka_Tel;
  int& index = grid == GRID_KON ? m_nVybranyRadek_Kon : m_nVybranyRadek_Tel;
  CXKModel*& model = grid == GRID_KON ? m_pVybranyModel_Kon : m_pVybranyModel_Tel;
  CXKRada*& row = grid == GRID_KON ? m_pVybranaRada_Kon : m_pVybranaRada_Tel;
  // Cleared before the early returns, so a lost selection or an unknown model leaves null instead
  // of pointers from the previous row.
  item = nullptr;
  model = nullptr;
  row = nullptr;
  const int selected = g ? g->GetNextItem(-1, 8) : -1;
  if (selected < 0) return;
  void* data = nullptr;
  g->GetItemData(selected, &data);
  item = static_cast<CPolozkaVELUNA*>(data);
  index = selected;
  if (!item) return;
  // The series is looked up inside the model, so it stays null when the catalogue does not know
  // the item's model.
  model = TreeOf(grid).NajdiModel(item->m_Klic.Model);
  if (model) row = model->NajdiRaduPodleTypu(item->m_Typ);
}

// Handles keys before the grid does. The answer is 1 when the page has used the key up and 0 when
// the grid should treat it as usual; it is returned and also left in DWLP_MSGRESULT.
int CPage_Veluna::OnKey(int grid, structGridKeyNotify* record) {
  const BOOL ctrl = CGrid::KeyDown(VK_CONTROL), shift = CGrid::KeyDown(VK_SHIFT);
  int answer = 0;
  switch (record->key) {
    case VK_TAB: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
      // These keys count as used just when OpenListKey returns 1; otherwise they keep their normal
      // meaning in the grid.
      answer = OpenListKey(m_List, record->key) == 1;
      break;
    case VK_INSERT:
      if (!ctrl) break;
      // Keeps OnEditStart from opening a value list while the row is being added. Ctrl+Insert
      // calls NovaPolozka, Ctrl+Shift+Insert calls VlozPolozku.
      m_bPlneni = 1;
      if (shift) VlozPolozku(grid);
      else NovaPolozka(grid);
      m_bPlneni = 0;
      answer = 1;
      break;
    case VK_DELETE:
      if (!ctrl) break;
      OdstranPolozku(grid);
      answer = 1;
      break;
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
  return answer;
}

// Opens the cell's value list (the grid's F4 action) for an empty cell or the last row.
int CPage_Veluna::OnEditStart(int grid, structGridNotify* record) {
  CGrid* g = GridOf(grid);
  // A list may open just after a user's action in the grid itself: not during filling, and not
  // when the focus is elsewhere.
  if (!g || m_bTransfer || m_bPlneni || ::GetFocus() != g->m_hWnd || !record->item.column) return 0;
  const int column = record->item.column->id;
  int row = -1;
  // FindItem must succeed first; in an empty grid the initial -1 would otherwise equal the count
  // minus one.
  const BOOL lastRow = g->FindItem(record->item.userData, &row) && row == g->GetItemCount() - 1;
  bool open = lastRow && (OpensWhenEmpty(grid, column) || OpensInLastRow(grid, column));
  if (!open && OpensWhenEmpty(grid, column)) {
    char text[GRID_TEXT_SIZE] = "";
    // Asks the page's own cell reader what the cell shows, using a copy with a local text buffer,
    // so the grid's record stays unchanged.
    structGridItemInfo cell = record->item;
    cell.request = 0;
    cell.text = text;
    cell.textSize = sizeof(text);
    // Preset to empty values, so a field the reader does not fill is judged as empty below.
    cell.noValue = 0;
    cell.intValue = 0;
    if (grid == GRID_KON) GetItemInfo_Grid_Kon(&cell);
    else GetItemInfo_Grid_Tel(&cell);
    const bool number = cell.column->type == GRDT_INT;
    // A whole number below 1 counts as empty: 0 opens the list, 1 does not. For other columns the
    // first character of the text decides.
    open = cell.noValue || (number ? cell.intValue < 1 : text[0] == 0);
  }
  if (open) {
    g->PostOpenList();
  }
  return 0;
}

namespace {
// Common handler of both grids; the grid argument selects the matching reader, view and read-only
// methods. Codes not listed return 0.
int Notify(CPage_Veluna* page, int grid, structGridNotify* record) {
  switch ((int)record->hdr.code) {
    case GRDN_SELCHANGING:
      if (grid == CPage_Veluna::GRID_TEL) {
        page->m_pVybranaPolozka_Tel = nullptr;
        page->m_pVybranyModel_Tel = nullptr;
        page->m_pVybranaRada_Tel = nullptr;
      }
      return 0;
    case GRDN_SELCHANGED: page->Reselect(grid); return 1;
    case GRDN_RETURN:
      // Enter first goes to an open value list. If there is none to take it, Enter is turned into
      // a Tab press and release, so it moves on through the cells; 0xC0000001 is the usual lParam
      // of a key release with a repeat count of 1.
      if (!OpenListReturn(page->m_List)) {
        page->GridOf(grid)->SendMessage(WM_KEYDOWN, VK_TAB, 0);
        page->GridOf(grid)->SendMessage(WM_KEYUP, VK_TAB, 0xC0000001);
      }
      return 1;
    case GRDN_GETITEMINFO:
      return grid == CPage_Veluna::GRID_KON ? page->GetItemInfo_Grid_Kon(&record->item)
                                            : page->GetItemInfo_Grid_Tel(&record->item);
    case GRDN_QUERYVIEWS:
      return grid == CPage_Veluna::GRID_KON
                 ? page->QueryViews_Grid_Kon(GridViewsOf(record).request == GRDQ_COLUMNS, GridViewsOf(record).grid)
                 : page->QueryViews_Grid_Tel(GridViewsOf(record).request == GRDQ_COLUMNS, GridViewsOf(record).grid);
    case GRDN_PREPROCESS_KEY: return page->OnKey(grid, reinterpret_cast<structGridKeyNotify*>(record));
    case GRDN_BEGINEDIT: return page->OnEditStart(grid, record);
    case GRDN_QUERYREADONLY:
      return grid == CPage_Veluna::GRID_KON ? page->QueryReadOnly_Kon(record->item)
                                            : page->QueryReadOnly_Tel(record->item);
    case GRDN_CONTEXTMENU: page->ContextMenu(grid, GridCursorPos().x, GridCursorPos().y); return 1;
    case GRDN_BUTTON: {
      structGridButtonNotify* button = reinterpret_cast<structGridButtonNotify*>(record);
      // Without a column the id is passed as -1, which avoids reading through a null pointer.
      page->OnGridEditButton(button, button->item.column ? button->item.column->id : -1);
      return 1;
    }
    // Moving past the last row adds a new item, so rows can be entered one after another from the
    // keyboard.
    case GRDN_PASTLASTROW: page->NovaPolozka(grid); return 1;
  }
  return 0;
}
}  // namespace

int CPage_Veluna::OnNotifyGrid_Tel(structGridNotify* record, CPDialog* owner) {
  // Records from other controls are turned away before the owner is cast and used.
  if (record->hdr.idFrom != IDC_VELUNA_GRID_TEL) return 0;
  return Notify(static_cast<CPage_Veluna*>(owner), GRID_TEL, record);
}

int CPage_Veluna::OnNotifyGrid_Kon(structGridNotify* record, CPDialog* owner) {
  if (record->hdr.idFrom != IDC_VELUNA_GRID_KON) return 0;
  return Notify(static_cast<CPage_Veluna*>(owner), GRID_KON, record);
}
