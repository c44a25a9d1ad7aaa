/*
 * Shows a job's operating groups in one grid and the rooms of the selected groups in the other,
 * and keeps track of which group and room are current. FillGrid_PS starts a full fill: it empties
 * both grids, adds and selects the groups, then has FillGrid_Mi list their rooms. A new selection
 * in the group grid repeats only the second half. The rows hold plain pointers into Uloha.m_Data,
 * so both lists must be emptied before those objects go, which OnJobObjectsGoing does.
 * g_AktualniMistnost outlives the rows and lets a refill select the same room again.
 */
#include "PageMistnosti.h"

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "JobWindowMessages.h"
#include "PageCells.h"
#include "PageMistnostiRes.h"
#include "Program.h"
#include "UlohaVELUNA.h"
#include "gdi.h"
#include "trace.h"

BEGIN_MESSAGE_MAP(CPage_Mistnosti, CPTabCtrlPage)
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_UPDATE_PAGE, OnUpdatePage)
  ON_MESSAGE(WM_JOB_OBJECTS_GOING, OnJobObjectsGoing)
  ON_COMMAND(IDC_MISTNOSTI_ZAVRIT, OnZavrit)
  ON_COMMAND_EX_RANGE(ID_MISTNOST_NOVA, ID_MISTNOST_POCET_TELES, OnRoomCommand)
END_MESSAGE_MAP()

CPage_Mistnosti::CPage_Mistnosti(CWnd* parent)
    : CPTabCtrlPage(IDD_PAGE_MISTNOSTI, parent, TRUE), m_List(TRUE), m_pFrameWnd(nullptr), m_pDlgMain(nullptr),
      m_pAktualniSkupina(nullptr), m_pGrid_PS(nullptr), m_pAktualniMistnost(nullptr), m_nAktualniRadek(-1),
      m_pGrid_Mi(nullptr), m_bBoxOpen(0), m_nMenuGrid(-1) {}

CPage_Mistnosti::~CPage_Mistnosti() {
  delete m_pGrid_PS;
  delete m_pGrid_Mi;
}

BOOL CPage_Mistnosti::OnInitDialog() {
  CALL_STACK_MESSAGE("CPage_Mistnosti::OnInitDialog()");
  SetResize(IDC_MISTNOSTI_GRID_PS, 0, 0, 0, 100);
  SetResize(IDC_MISTNOSTI_GRID_MI, 0, 0, 100, 100);
  SetResize(IDC_MISTNOSTI_ZAVRIT, 100, 100, 0, 0);
  // The addresses of the pointers are passed, not their values, so it does not matter in which
  // order the compiler evaluates the two arguments, although CreateGrids assigns the pointers
  // within this same call.
  if (!GridsCreated(CreateGrids(), {&m_pGrid_PS, &m_pGrid_Mi})) return 0;
  if (g_Config.LabelColors.UnitsOn) {
    m_pGrid_PS->SetUnitColor(g_Config.LabelColors.UnitColor);
    m_pGrid_Mi->SetUnitColor(g_Config.LabelColors.UnitColor);
  }
  if (EditionLanguage != 0) {
    m_pGrid_PS->SetHintText(0, "Kliknite pravým tlačítkom v pracovnej ploche okna");
    m_pGrid_Mi->SetHintText(0, "Kliknite pravým tlačítkom v pracovnej ploche okna");
  }
  CPTabCtrlPage::OnInitDialog();
  return 1;
}

// A grid whose control is missing or cannot be taken over has no window.
BOOL CPage_Mistnosti::CreateGrids() {
  m_pGrid_PS = new CGrid(m_hWnd, IDC_MISTNOSTI_GRID_PS, g_Config.GridLayoutOf(CConfigVELUNA::GRID_MISTNOSTI_1), 0,
                         &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_Mistnosti::OnNotifyGrid_PS, this);
  m_pGrid_Mi = new CGrid(m_hWnd, IDC_MISTNOSTI_GRID_MI, g_Config.GridLayoutOf(CConfigVELUNA::GRID_MISTNOSTI_2), 0,
                         &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_Mistnosti::OnNotifyGrid_Mi, this);
  return m_pGrid_PS->m_hWnd && m_pGrid_Mi->m_hWnd;
}

// Only the way to the dialog has work to do: cells write into the job data as they are stored, so
// nothing is left to collect on the way back.
void CPage_Mistnosti::Transfer(CTransfer* t) {
  if (t->Direction == CTransfer::ToDialog) FillGrid_PS();
}

BOOL CPage_Mistnosti::QueryClose() { return ValidateData(0) && TransferData(CTransfer::FromDialog); }

LRESULT CPage_Mistnosti::OnUpdatePage(WPARAM, LPARAM) {
  UpdateContents();
  return 0;
}

LRESULT CPage_Mistnosti::OnJobObjectsGoing(WPARAM, LPARAM) {
  // The answer is 1 even when the page has no grids, since then no row can hold a pointer to a job
  // object.
  if (!m_pGrid_PS || !m_pGrid_Mi) return 1;
  ClearRoomGrid();
  m_pGrid_PS->DeleteAllItems();
  m_pAktualniSkupina = nullptr;
  return 1;
}

void CPage_Mistnosti::OnZavrit() {
  // Posted, not sent: the window closes after this handler has returned, so the page is not
  // destroyed while its own code is still running.
  if (m_pFrameWnd && m_pFrameWnd->m_hWnd) m_pFrameWnd->PostMessage(WM_CLOSE);
}

BOOL CPage_Mistnosti::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "30mistnosti.html");
  return TRUE;
}

// ---- Filling the two lists ----------------------------------------------------

void CPage_Mistnosti::ClearRoomGrid() {
  // Drawing is off only during the deletion and on again at the end, so a caller that goes on
  // adding rows has to switch it off once more. Afterwards m_nAktualniRadek is 0, not -1; whether
  // a room is current is told by m_pAktualniMistnost alone.
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 0);
  m_pGrid_Mi->DeleteAllItems();
  m_pAktualniMistnost = nullptr;
  m_nAktualniRadek = 0;
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_Mi->Refresh();
}

void CPage_Mistnosti::FillGrid_PS() {
  CALL_STACK_MESSAGE("CPage_Mistnosti::FillGrid_PS()");
  if (!m_pGrid_PS || !m_pGrid_Mi) return;
  ClearRoomGrid();
  m_pGrid_PS->SendMessage(WM_SETREDRAW, 0);
  m_pGrid_PS->DeleteAllItems();
  m_pAktualniSkupina = nullptr;
  TIdPtrArray<CProvozniSkupina>& skupiny = Uloha.m_Data.m_Skupiny;
  if (skupiny.Count > 0) {
    for (int i = 0; i < skupiny.Count; i++)
      if (skupiny.Array[i]->JeVybrana()) m_pGrid_PS->AddItem(skupiny.Array[i], TRUE, FALSE);
    // With groups 1 and 3 of three chosen, they become two rows and the range 0 to 1 is selected.
    // This has to come before FillGrid_Mi, which lists the rooms of selected rows only.
    if (m_pGrid_PS->GetStyle() & GRDS_MULTISELECT) {
      m_pGrid_PS->SelectRange(0, m_pGrid_PS->GetItemCount() - 1, TRUE);
      m_pGrid_PS->Refresh();
    }
    FillGrid_Mi();
  }
  UpdateGroupHint();
  m_pGrid_PS->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_PS->Refresh();
}

void CPage_Mistnosti::UpdateGroupHint() {
  // The hint is for a job that has groups of which none is chosen. A job without any group gets an
  // empty hint, because choosing on the other page would not help there.
  const bool empty = m_pGrid_PS->GetItemCount() == 0 && Uloha.m_Data.m_Skupiny.Count > 0;
  m_pGrid_PS->SetHintText(0, empty ? EditionText("Na kartě \"Provozní skupiny\" není vybrána žádná Provozní skupina",
                                                 "Na karte \"Prevádzkové skupiny\" nie je vybraná žiadna "
                                                 "Prevádzková skupina")
                                   : "");
}

void CPage_Mistnosti::FillGrid_Mi() {
  CALL_STACK_MESSAGE("CPage_Mistnosti::FillGrid_Mi()");
  if (!m_pGrid_PS || !m_pGrid_Mi) return;
  ClearRoomGrid();
  ForgetGoneCurrentRoom(Uloha.m_Data);
  // This follows ClearRoomGrid because that call leaves drawing switched on; in the opposite order
  // each added row could be painted.
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 0);
  m_pAktualniMistnost = nullptr;
  AddRoomsOfSelectedGroups();
  if (m_pGrid_Mi->GetItemCount() > 0) {
    // The room that was current before the refill is preferred to the first row. If it belongs to
    // none of the listed groups, SetFocusToItem_Mi finds no row and leaves the selection as it is.
    if (g_AktualniMistnost) SetFocusToItem_Mi(g_AktualniMistnost);
    else m_pGrid_Mi->SetItemState(0, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  } else {
    m_pGrid_Mi->SetHintText(0, m_pGrid_PS->GetItemCount() > 0
                                   ? EditionText("Klikněte pravým tlačítkem v pracovní ploše okna.",
                                                 "Kliknite pravým tlačítkom v pracovnej ploche okna.")
                                   : "");
  }
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_Mi->Refresh();
}

void CPage_Mistnosti::AddRoomsOfSelectedGroups() {
  // The search starts before the first row and continues from the row just handled: with rows 0
  // and 2 selected it visits 0, then 2, and ends on a negative result.
  for (int row = m_pGrid_PS->GetNextItem(-1, GRDIS_SELECTED); row >= 0;
       row = m_pGrid_PS->GetNextItem(row, GRDIS_SELECTED)) {
    void* data = nullptr;
    if (!m_pGrid_PS->GetItemData(row, &data) || !data) continue;
    TIdPtrArray<CMistnost>& mistnosti = static_cast<CProvozniSkupina*>(data)->m_Mistnosti;
    for (int i = 0; i < mistnosti.Count; i++) m_pGrid_Mi->AddItem(mistnosti.Array[i], TRUE, FALSE);
  }
}

// ---- Selection ------------------------------------------------------------------

BOOL CPage_Mistnosti::SetSelectGrid() {
  // Cleared first, so that a failed search leaves no current room. g_AktualniMistnost keeps its
  // last room in that case. Of several selected rows the first one counts.
  m_pAktualniMistnost = nullptr;
  if (!m_pGrid_Mi) return FALSE;
  const int row = m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED);
  void* data = nullptr;
  if (row < 0 || !m_pGrid_Mi->GetItemData(row, &data) || !data) return FALSE;
  m_pAktualniMistnost = static_cast<CMistnost*>(data);
  m_nAktualniRadek = row;
  g_AktualniMistnost = m_pAktualniMistnost;
  return TRUE;
}

BOOL CPage_Mistnosti::SetSelectGrid_PS() {
  if (!m_pGrid_PS) return FALSE;
  const int row = m_pGrid_PS->GetNextItem(-1, GRDIS_SELECTED);
  void* data = nullptr;
  // Unlike SetSelectGrid, a failure here leaves the previous m_pAktualniSkupina in place.
  if (row < 0 || !m_pGrid_PS->GetItemData(row, &data) || !data) return FALSE;
  m_pAktualniSkupina = static_cast<CProvozniSkupina*>(data);
  return TRUE;
}

void CPage_Mistnosti::SetFocusToItem_Mi(CMistnost* mistnost) {
  // A room that is already current is skipped. FillGrid_Mi therefore has to clear
  // m_pAktualniMistnost before it calls this, or the freshly added row of the same room would stay
  // unselected.
  if (!mistnost || !m_pGrid_Mi || m_pGrid_Mi->GetItemCount() == 0 || mistnost == m_pAktualniMistnost) return;
  int row = -1;
  if (!m_pGrid_Mi->FindItem(mistnost, &row)) return;
  m_pGrid_Mi->DeselectAll();  // the flags only: no notification
  m_pGrid_Mi->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  m_pGrid_Mi->EnsureVisible(row, nullptr);
}

void CPage_Mistnosti::SelectAllGroups() {
  if (m_pGrid_PS->GetStyle() & GRDS_MULTISELECT) m_pGrid_PS->SelectRange(0, m_pGrid_PS->GetItemCount() - 1, TRUE);
  m_pGrid_PS->Refresh();
  // The rooms are refilled explicitly here, also when the grid's style allows no multiple
  // selection and the selection stayed the same.
  FillGrid_Mi();
}
