// The summary page: its grids, the transfer to and from the job, the filling
// and selection of the grids, the item commands of the grille and accessory
// lists, their local menu and the "&Zavřít" button.
#include "PageVeluna2.h"

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "JobWindowMessages.h"
#include "Nenastaveno.h"
#include "PageCells.h"
#include "PageMerge.h"
#include "PageVeluna2Res.h"
#include "Program.h"
#include "SeznamPolozek.h"
#include "UlohaVELUNA.h"
#include "gdi.h"
#include "trace.h"

namespace {

// Passed to SelectRow's SetItemState as state and as mask alike, so one call turns on focus and
// selection together.
const int kFocusSelect = GRDIS_FOCUSED | GRDIS_SELECTED;

const char* Dotaz() { return EditionText("Dotaz", "Otázka"); }

// Numbers follow the position in the job's list, not the grid's row. Callers pass the base plus
// one: with CISLO_MRIZKY = 3000 the first grille gets 3001 and the third 3003. Any gaps left by
// deleted objects close.
template <class T>
void Precisluj(TIdPtrArray<T>& seznam, int prvni) {
  for (int i = 0; i < seznam.Count; i++) seznam.Array[i]->m_Cislo = i + prvni;
}

// Rows the same in everything that prices them become one; the list is
// renumbered. Returns how many rows another price kept apart.
template <class T>
int Slouc(TIdPtrArray<T>& seznam, int prvni) {
  // Merging comes first, so the numbers given next run without gaps over the rows that are left.
  // The job counts as changed even when nothing merged.
  const int oddelene = SloucShodne(seznam.Array);
  Precisluj(seznam, prvni);
  Uloha.m_Zmeneno = 1;
  return oddelene;
}

// Null for a missing grid, a negative row or a row the grid gives no data for, so callers may pass
// the -1 of an empty selection straight in. The cast is unchecked: T has to be the type that grid
// was filled with.
template <class T>
T* DataRadku(CGrid* grid, int row) {
  void* data = nullptr;
  return grid && row >= 0 && grid->GetItemData(row, &data) ? static_cast<T*>(data) : nullptr;
}

// Searches by pointer, not by content, so an equal-looking neighbour stays. An object that is not
// in the list changes nothing.
template <class T>
void Odeber(TIdPtrArray<T>& seznam, T* objekt) {
  int index = -1;
  if (seznam.FindPtr(objekt, index)) seznam.Array.Delete(index);
}

}  // namespace

// OnListCommand serves the button and the whole menu range, so the menu's command ids have to lie
// between ID_VELUNA_NOVY and ID_VELUNA_SLOUCIT. Its return value tells MFC whether to look for
// another handler.
BEGIN_MESSAGE_MAP(CPage_Veluna2, CPTabCtrlPage)
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_UPDATE_PAGE, OnUpdatePage)
  ON_MESSAGE(WM_JOB_OBJECTS_GOING, OnJobObjectsGoing)
  ON_COMMAND_EX(IDC_VELUNA2_ZAVRIT, OnListCommand)
  ON_COMMAND_EX_RANGE(ID_VELUNA_NOVY, ID_VELUNA_SLOUCIT, OnListCommand)
END_MESSAGE_MAP()

CPage_Veluna2::CPage_Veluna2(CWnd* parent)
    : CPTabCtrlPage(IDD_PAGE_VELUNA2, parent, FALSE), m_pGrid_Mri(nullptr), m_pGrid_Pri(nullptr),
      m_pGrid_Kal(nullptr), m_List(TRUE), m_pAktualniMrizka(nullptr), m_pAktualniPrislusenstvi(nullptr),
      m_pNovePrislusenstvi(nullptr), m_pAktualniKalkulace(nullptr), m_nRadek_Mri(-1), m_nRadek_Pri(-1),
      m_nRadek_Kal(-1), m_nMenuGrid(0), m_pHolder(nullptr), m_pMain(nullptr) {}

// The page stops being the summary's display before its grids go; a rebuild from outside would
// otherwise refill a deleted grid.
CPage_Veluna2::~CPage_Veluna2() {
  ZobrazujSumarizaci(false);
  delete m_pGrid_Mri;
  delete m_pGrid_Pri;
  delete m_pGrid_Kal;
  if (m_List.m_hWnd) m_List.DestroyWindow();
  delete m_pBeforeList;
}

BOOL CPage_Veluna2::OnInitDialog() {
  CALL_STACK_MESSAGE("CPage_Veluna2::OnInitDialog()");
  SetResize(IDC_VELUNA2_MRIZKY, 0, 0, 50, 30);
  SetResize(IDC_VELUNA2_ZN_PRISLUSENSTVI, 50, 0, 0, 0);
  SetResize(IDC_VELUNA2_PRISLUSENSTVI, 50, 0, 50, 60);
  SetResize(IDC_VELUNA2_ZN_KALKULACE, 0, 60, 0, 0);
  SetResize(IDC_VELUNA2_KALKULACE, 0, 60, 100, 40);
  SetResize(IDC_VELUNA2_ZAVRIT, 100, 100, 0, 0);
  // CreateGrids stops at the first grid without a window. After a failure the page is not made the
  // summary's display, and the base class initialisation is skipped.
  if (!GridsCreated(CreateGrids(), {&m_pGrid_Pri, &m_pGrid_Kal, &m_pGrid_Mri})) return 0;
  if (EditionLanguage != 0) {
    for (CGrid* grid : {m_pGrid_Pri, m_pGrid_Kal, m_pGrid_Mri})
      grid->SetHintText(0, "Kliknite pravým tlačítkom v pracovnej ploche okna");
  }
  if (g_Config.LabelColors.UnitsOn) m_pGrid_Pri->SetUnitColor(g_Config.LabelColors.UnitColor);
  // Comes after the grids exist, because from here on a rebuild of the summary from outside may
  // refill the calculation grid.
  ZobrazujSumarizaci(true);
  CPTabCtrlPage::OnInitDialog();
  return 1;
}

// A grid counts as created only when it has a window handle. Those after a failed one are not made
// and keep the constructor's null, which is why the fill and clear methods test their pointer.
BOOL CPage_Veluna2::CreateGrids() {
  m_pGrid_Pri = new CGrid(m_hWnd, IDC_VELUNA2_PRISLUSENSTVI, g_Config.GridLayoutOf(CConfigVELUNA::GRID_VELUNA2_1), 4,
                          &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_Veluna2::Notify_Grid_Pri, this);
  if (!m_pGrid_Pri->m_hWnd) return FALSE;
  m_pGrid_Kal = new CGrid(m_hWnd, IDC_VELUNA2_KALKULACE, g_Config.GridLayoutOf(CConfigVELUNA::GRID_VELUNA2_2), 6,
                          &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_Veluna2::Notify_Grid_Kal, this);
  if (!m_pGrid_Kal->m_hWnd) return FALSE;
  m_pGrid_Mri = new CGrid(m_hWnd, IDC_VELUNA2_MRIZKY, g_Config.GridLayoutOf(CConfigVELUNA::GRID_VELUNA2_3), 5,
                          &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_Veluna2::Notify_Grid_Mri, this);
  return m_pGrid_Mri->m_hWnd != nullptr;
}

void CPage_Veluna2::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CPage_Veluna2::Transfer()");
  if (t->Direction == CTransfer::ToDialog) {
    // The lines have to be built before FillGrid_Kal, which only shows what Kalkulace holds at
    // that moment.
    SestavSumarizaci();
    FillGrid_Mri();
    FillGrid_Pri();
    FillGrid_Kal();
  } else {
    // The way back carries only the rates typed in the summary, into the job's commission lines;
    // nothing is copied from the two item grids here.
    Uloha.ObnovProvize();
  }
}

// The transfer runs only after a successful validation, and either one failing refuses the close.
BOOL CPage_Veluna2::QueryClose() { return ValidateData(0) && TransferData(CTransfer::FromDialog); }

LRESULT CPage_Veluna2::OnUpdatePage(WPARAM, LPARAM) {
  UpdateContents();
  return 0;
}

// The calculation lines name items: their list goes with the grilles' and
// accessories' until the next refill rebuilds them.
LRESULT CPage_Veluna2::OnJobObjectsGoing(WPARAM, LPARAM) {
  // The rows hold bare pointers to the job's objects and must not outlive them. Unlike the
  // ClearGrid methods, this keeps the m_nRadek values, so the next refill selects the same rows
  // again.
  for (CGrid* grid : {m_pGrid_Mri, m_pGrid_Pri, m_pGrid_Kal})
    if (grid) grid->DeleteAllItems();
  m_pAktualniMrizka = nullptr;
  m_pAktualniPrislusenstvi = m_pNovePrislusenstvi = nullptr;
  m_pAktualniKalkulace = nullptr;
  return 1;
}

BOOL CPage_Veluna2::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "Veluna.htm");
  return TRUE;
}

// ---- Filling and selection -------------------------------------------------------------

void CPage_Veluna2::SelectRow(CGrid* grid, int row) {
  // A remembered row may be -1 or lie past the end of a list that got shorter: row 5 in a grid of
  // three rows selects nothing.
  if (!grid || row < 0 || row >= grid->GetItemCount()) return;
  grid->SetItemState(row, kFocusSelect, kFocusSelect);
  grid->EnsureVisible(row, nullptr);
}

namespace {
// Leaves the grid's redrawing switched off, so that the caller can still select a row without
// flicker; each call needs Dokonci after it.
template <class T>
void Napln(CGrid* grid, TIdPtrArray<T>& seznam) {
  grid->SendMessage(WM_SETREDRAW, 0);
  grid->DeleteAllItems();
  for (int i = 0; i < seznam.Count; i++) grid->AddItem(seznam.Array[i], TRUE, FALSE);
}
void Dokonci(CGrid* grid) {
  grid->SendMessage(WM_SETREDRAW, 1);
  grid->Refresh();
}
}  // namespace

void CPage_Veluna2::FillGrid_Mri() {
  if (!m_pGrid_Mri) return;
  Napln(m_pGrid_Mri, Uloha.m_MrizkySamostatne);
  // Cleared before the row is selected again: if the remembered row no longer exists, no pointer
  // from the former contents may remain.
  m_pAktualniMrizka = nullptr;
  SelectRow(m_pGrid_Mri, m_nRadek_Mri);
  Dokonci(m_pGrid_Mri);
}

void CPage_Veluna2::FillGrid_Pri() {
  if (!m_pGrid_Pri) return;
  Napln(m_pGrid_Pri, Uloha.m_Prislusenstvi);
  m_pAktualniPrislusenstvi = m_pNovePrislusenstvi = nullptr;
  SelectRow(m_pGrid_Pri, m_nRadek_Pri);
  Dokonci(m_pGrid_Pri);
}

void CPage_Veluna2::FillGrid_Kal() {
  if (!m_pGrid_Kal) return;
  m_pGrid_Kal->SendMessage(WM_SETREDRAW, 0);
  m_pGrid_Kal->DeleteAllItems();
  m_pAktualniKalkulace = nullptr;
  for (int i = 0; i < Kalkulace.Count; i++) m_pGrid_Kal->AddItem(Kalkulace[i], TRUE, FALSE);
  // Without a remembered row the first line is selected, whereas the two item grids then stay
  // without a selection.
  if (Kalkulace.Count > 0) SelectRow(m_pGrid_Kal, m_nRadek_Kal < 0 ? 0 : m_nRadek_Kal);
  Dokonci(m_pGrid_Kal);
}

// Forgets the row as well as the object, so a refill after this selects nothing. Merging and
// deleting all rely on that, since the old row number would name a different object or none.
void CPage_Veluna2::ClearGrid_Mri() {
  if (m_pGrid_Mri) m_pGrid_Mri->DeleteAllItems();
  m_pAktualniMrizka = nullptr;
  m_nRadek_Mri = -1;
}

void CPage_Veluna2::ClearGrid_Pri() {
  if (m_pGrid_Pri) m_pGrid_Pri->DeleteAllItems();
  m_pAktualniPrislusenstvi = m_pNovePrislusenstvi = nullptr;
  m_nRadek_Pri = -1;
}

void CPage_Veluna2::ClearGrid_Kal() {
  if (m_pGrid_Kal) m_pGrid_Kal->DeleteAllItems();
  m_pAktualniKalkulace = nullptr;
  m_nRadek_Kal = 0;
}

// Copies the grid's selection into the remembered row and the current object. With no row selected
// both keep their former values, so callers must go by the result and not by the pointer.
BOOL CPage_Veluna2::SetSelectGrid_Mri() {
  const int row = GetSelectGrid_Mri(nullptr);
  if (row < 0) return FALSE;
  m_nRadek_Mri = row;
  m_pAktualniMrizka = DataRadku<CMrizka>(m_pGrid_Mri, row);
  return m_pAktualniMrizka != nullptr;
}

BOOL CPage_Veluna2::SetSelectGrid_Pri() {
  const int row = GetSelectGrid_Pri(nullptr);
  if (row < 0) return FALSE;
  m_nRadek_Pri = row;
  m_pAktualniPrislusenstvi = DataRadku<CPrislusenstvi>(m_pGrid_Pri, row);
  // Selecting any other row ends the new row's special state for good; coming back to it does not
  // restore it, and Escape no longer removes it.
  if (m_pAktualniPrislusenstvi != m_pNovePrislusenstvi) m_pNovePrislusenstvi = nullptr;
  return m_pAktualniPrislusenstvi != nullptr;
}

BOOL CPage_Veluna2::SetSelectGrid_Kal() {
  const int row = m_pGrid_Kal ? m_pGrid_Kal->GetNextItem(-1, GRDIS_SELECTED) : -1;
  if (row < 0) return FALSE;
  m_nRadek_Kal = row;
  m_pAktualniKalkulace = DataRadku<CPolozkaKalkulace>(m_pGrid_Kal, row);
  return m_pAktualniKalkulace != nullptr;
}

// Returns -1 when there is no grid or no selected row, and the object is then null. Pass null when
// only the row matters.
int CPage_Veluna2::GetSelectGrid_Mri(CMrizka** mrizka) {
  const int row = m_pGrid_Mri ? m_pGrid_Mri->GetNextItem(-1, GRDIS_SELECTED) : -1;
  if (mrizka) *mrizka = DataRadku<CMrizka>(m_pGrid_Mri, row);
  return row;
}

int CPage_Veluna2::GetSelectGrid_Pri(CPrislusenstvi** prislusenstvi) {
  const int row = m_pGrid_Pri ? m_pGrid_Pri->GetNextItem(-1, GRDIS_SELECTED) : -1;
  if (prislusenstvi) *prislusenstvi = DataRadku<CPrislusenstvi>(m_pGrid_Pri, row);
  return row;
}

// ---- New and inserted objects ------------------------------------------------------------

namespace {
// A new or inserted object of a list, in the job and numbered; an inserted
// one goes before the selected object's place in the job's list (index),
// which a sorted grid's row does not give.
template <class T>
void DoSeznamu(TIdPtrArray<T>& seznam, T* objekt, int index, int prvni) {
  if (index < 0) {
    // A deleted line (accessories keep their numbers) must not lend its
    // number to the next one.
    objekt->m_Cislo = DalsiCislo(seznam.Array, prvni);
    seznam.Array.Add(objekt);
  } else {
    // Everything from the insertion point on moves up by one number. Inserting a grille at index 1
    // gives it 3002, and the former 3002 becomes 3003. For accessories this also closes gaps left
    // by earlier deletions.
    seznam.Array.Insert(index, objekt);
    Precisluj(seznam, prvni);
  }
  Uloha.m_Zmeneno = 1;
}
}  // namespace

// The new row selected, focused, made current and edited in its first column.
void CPage_Veluna2::StartRow(CGrid* grid, int row, int column) {
  // The selection is read back as the first selected row, so an older one left standing above the
  // new row would be taken for the current object.
  grid->DeselectAll();
  SelectRow(grid, row);
  if (grid == m_pGrid_Mri) SetSelectGrid_Mri();
  else SetSelectGrid_Pri();
  grid->SetEditField(row, column, TRUE);
}

// The lines are made from the job's commission lines: the rates typed on
// the page go there first, or they would be lost.
void CPage_Veluna2::RebuildSummary() {
  Uloha.ObnovProvize();
  SestavSumarizaci();
  FillGrid_Kal();
}

void CPage_Veluna2::NewItem_Mri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::NewItem_Mri()");
  if (!m_pGrid_Mri) return;
  CMrizka* mrizka = new CMrizka;
  // The template is the last row on screen, which in a sorted grid need not be the last in the
  // job's list. An empty grid asks for row -1, gets null, and the new grille keeps its
  // constructor's values.
  if (const CMrizka* posledni = DataRadku<CMrizka>(m_pGrid_Mri, m_pGrid_Mri->GetItemCount() - 1)) {
    mrizka->m_Sirka = posledni->m_Sirka;
    mrizka->m_Delka = posledni->m_Delka;
    mrizka->m_Povrch = posledni->m_Povrch;
  }
  DoSeznamu(Uloha.m_MrizkySamostatne, mrizka, -1, CISLO_MRIZKY + 1);
  const int row = m_pGrid_Mri->AddItem(mrizka, TRUE, TRUE);
  StartRow(m_pGrid_Mri, row, MRI_SIRKA);
}

void CPage_Veluna2::NewItem_Pri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::NewItem_Pri()");
  if (!m_pGrid_Pri) return;
  CPrislusenstvi* prislusenstvi = new CPrislusenstvi;
  DoSeznamu(Uloha.m_Prislusenstvi, prislusenstvi, -1, CISLO_PRISLUSENSTVI + 1);
  // StartRow makes this object the current one; SetSelectGrid_Pri finds the two pointers equal and
  // so keeps the mark.
  m_pNovePrislusenstvi = prislusenstvi;
  const int row = m_pGrid_Pri->AddItem(prislusenstvi, TRUE, TRUE);
  StartRow(m_pGrid_Pri, row, PRI_NAZEV);
  RebuildSummary();
}

void CPage_Veluna2::InsertItem_Mri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::InsertItem_Mri()");
  CMrizka* vybrana = nullptr;
  const int row = GetSelectGrid_Mri(&vybrana);
  int index = -1;
  // Two positions are needed: row for the grid and index for the job's list, which differ once the
  // grid is sorted. The new grille is allocated only when both are known, so leaving here loses
  // nothing.
  if (row < 0 || !vybrana || !Uloha.m_MrizkySamostatne.FindPtr(vybrana, index)) return;
  CMrizka* mrizka = new CMrizka;
  // Only the width is taken over from the selected grille, while NewItem_Mri also copies m_Delka
  // and m_Povrch.
  mrizka->m_Sirka = vybrana->m_Sirka;
  DoSeznamu(Uloha.m_MrizkySamostatne, mrizka, index, CISLO_MRIZKY + 1);
  m_pGrid_Mri->InsertItem(mrizka, row, TRUE);
  m_pGrid_Mri->Refresh();
  StartRow(m_pGrid_Mri, row, MRI_SIRKA);
  RebuildSummary();
}

void CPage_Veluna2::InsertItem_Pri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::InsertItem_Pri()");
  CPrislusenstvi* vybrane = nullptr;
  const int row = GetSelectGrid_Pri(&vybrane);
  int index = -1;
  if (row < 0 || !vybrane || !Uloha.m_Prislusenstvi.FindPtr(vybrane, index)) return;
  CPrislusenstvi* prislusenstvi = new CPrislusenstvi;
  DoSeznamu(Uloha.m_Prislusenstvi, prislusenstvi, index, CISLO_PRISLUSENSTVI + 1);
  m_pNovePrislusenstvi = prislusenstvi;
  m_pGrid_Pri->InsertItem(prislusenstvi, row, TRUE);
  StartRow(m_pGrid_Pri, row, PRI_NAZEV);
  RebuildSummary();
}

// ---- Deleting and merging ------------------------------------------------------------------

namespace {
// Only an explicit Yes counts as consent.
bool Potvrzeno(HWND owner, const char* otazka) {
  return PMessageBox(owner, otazka, Dotaz(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
const char* OtazkaPolozka() {
  return EditionText("Opravdu odstranit vybranou položku?", "Naozaj odstrániť vybranú položku?");
}
const char* OtazkaVse() {
  return EditionText("Opravdu odstranit všechny položky v seznamu?", "Naozaj odstrániť všetky položky v zozname?");
}
}  // namespace

// After a deleted row: the remembered row, limited to the last one, selected again.
void CPage_Veluna2::AfterDelete(CGrid* grid, int& radek) {
  Uloha.m_Zmeneno = 1;
  const int pocet = grid->GetItemCount();
  if (pocet > 0) {
    // The row is a reference to the page's own member, so the limit is remembered too. Deleting
    // row 3 of four leaves three rows, and row 2 is selected.
    if (radek >= pocet) radek = pocet - 1;
    SelectRow(grid, radek);
  }
  grid->Refresh();
  RebuildSummary();
}

void CPage_Veluna2::DeleteItem_Mri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::DeleteItem_Mri()");
  // Reads the selection afresh, so the row and the object used below belong together, and asks no
  // question when nothing is selected.
  if (!SetSelectGrid_Mri() || !Potvrzeno(m_hWnd, OtazkaPolozka())) return;
  // The grid row goes before its object, as the row points at it.
  m_pGrid_Mri->DeleteItem(m_nRadek_Mri);
  Odeber(Uloha.m_MrizkySamostatne, m_pAktualniMrizka);
  m_pAktualniMrizka = nullptr;
  // Grilles are numbered again after each deletion, whereas a confirmed deletion of an accessory
  // leaves the other numbers alone.
  Precisluj(Uloha.m_MrizkySamostatne, CISLO_MRIZKY + 1);
  AfterDelete(m_pGrid_Mri, m_nRadek_Mri);
}

void CPage_Veluna2::DeleteItem_Pri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::DeleteItem_Pri()");
  if (!SetSelectGrid_Pri() || !Potvrzeno(m_hWnd, OtazkaPolozka())) return;
  RemoveCurrent_Pri(false);
}

// The current accessory's row and object gone; the others keep their numbers
// unless told to be numbered again.
void CPage_Veluna2::RemoveCurrent_Pri(bool precislovat) {
  m_pGrid_Pri->DeleteItem(m_nRadek_Pri);
  Odeber(Uloha.m_Prislusenstvi, m_pAktualniPrislusenstvi);
  m_pAktualniPrislusenstvi = m_pNovePrislusenstvi = nullptr;
  if (precislovat) Precisluj(Uloha.m_Prislusenstvi, CISLO_PRISLUSENSTVI + 1);
  AfterDelete(m_pGrid_Pri, m_nRadek_Pri);
}

// Escape on the row just made, while it is still empty, takes it away
// without asking: the designer changed his mind before typing anything. A
// row inserted above others had the list numbered again; so it is once more,
// which gives back the numbers from before.
bool CPage_Veluna2::DropNewEmptyRow_Pri() {
  if (!m_pNovePrislusenstvi || !SetSelectGrid_Pri()) return false;
  if (m_pAktualniPrislusenstvi != m_pNovePrislusenstvi || !m_pNovePrislusenstvi->JePrazdne()) return false;
  // Decided while the row still counts in the list. An appended row is the last: row 3 of 4 gives
  // 3 < 3, no renumbering. One inserted at row 1 gives 1 < 3, so the numbers it pushed up are set
  // back.
  RemoveCurrent_Pri(m_nRadek_Pri < Uloha.m_Prislusenstvi.Count - 1);
  return true;
}

void CPage_Veluna2::DeleteAll_Mri() {
  if (!Potvrzeno(m_hWnd, OtazkaVse())) return;
  // Clears the rows and the current pointer before the objects they refer to are deleted.
  ClearGrid_Mri();
  Uloha.m_MrizkySamostatne.Array.DeleteAll();
  Uloha.m_Zmeneno = 1;
  RebuildSummary();
}

void CPage_Veluna2::DeleteAll_Pri() {
  if (!Potvrzeno(m_hWnd, OtazkaVse())) return;
  ClearGrid_Pri();
  Uloha.m_Prislusenstvi.Array.DeleteAll();
  Uloha.m_Zmeneno = 1;
  RebuildSummary();
}

void CPage_Veluna2::MergeItems_Mri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::MergeItems_Mri()");
  // Emptied before merging, because merged objects leave the list while rows would still point at
  // them. FillGrid_Mri then shows those that remain.
  ClearGrid_Mri();
  const int oddelene = Slouc(Uloha.m_MrizkySamostatne, CISLO_MRIZKY + 1);
  FillGrid_Mri();
  RebuildSummary();
  OznamNesloucene(m_hWnd, oddelene);
}

void CPage_Veluna2::MergeItems_Pri() {
  CALL_STACK_MESSAGE("CPage_Veluna2::MergeItems_Pri()");
  ClearGrid_Pri();
  const int oddelene = Slouc(Uloha.m_Prislusenstvi, CISLO_PRISLUSENSTVI + 1);
  FillGrid_Pri();
  RebuildSummary();
  // Comes last, when the list, the grid and the summary agree again.
  OznamNesloucene(m_hWnd, oddelene);
}

// ---- Local menu and commands -----------------------------------------------------------------

void CPage_Veluna2::TrackMenu(int grid, int x, int y) {
  // Any id other than the grille grid's means the accessories.
  CGrid* mrizka = grid == IDC_VELUNA2_MRIZKY ? m_pGrid_Mri : m_pGrid_Pri;
  if (!mrizka) return;
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_VELUNA_MENU));
  if (!menu) return;
  HMENU popup = ::GetSubMenu(menu, 0);
  // With no rows only the menu's first entry is kept. Position 1 is removed again and again
  // because the later entries move up: five entries take four rounds.
  if (mrizka->GetItemCount() == 0)
    while (::GetMenuItemCount(popup) > 1) ::RemoveMenu(popup, 1, MF_BYPOSITION);
  // Noted before the menu opens: the choice arrives separately as a WM_COMMAND, and OnListCommand
  // has only this member to tell which grid it was for.
  m_nMenuGrid = grid;
  ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
  ::DestroyMenu(menu);
}

void CPage_Veluna2::GridLocalMenu_Mri(int x, int y) { TrackMenu(IDC_VELUNA2_MRIZKY, x, y); }
void CPage_Veluna2::GridLocalMenu_Pri(int x, int y) { TrackMenu(IDC_VELUNA2_PRISLUSENSTVI, x, y); }

BOOL CPage_Veluna2::OnListCommand(UINT id) {
  // Before any menu was opened m_nMenuGrid is 0 and both flags are false; the item commands then
  // do nothing, yet still count as handled.
  const bool mrizky = m_nMenuGrid == IDC_VELUNA2_MRIZKY, prislusenstvi = m_nMenuGrid == IDC_VELUNA2_PRISLUSENSTVI;
  switch (id) {
    case IDC_VELUNA2_ZAVRIT:
      // Posted rather than sent, so this handler returns before the window holding the page starts
      // to close.
      if (m_pHolder && m_pHolder->m_hWnd) m_pHolder->PostMessage(WM_CLOSE);
      return TRUE;
    case ID_VELUNA_NOVY:
      if (mrizky) NewItem_Mri();
      if (prislusenstvi) NewItem_Pri();
      return TRUE;
    case ID_VELUNA_VLOZIT:
      if (mrizky) InsertItem_Mri();
      if (prislusenstvi) InsertItem_Pri();
      return TRUE;
    case ID_VELUNA_ODSTRANIT:
      if (mrizky) DeleteItem_Mri();
      if (prislusenstvi) DeleteItem_Pri();
      return TRUE;
    case ID_VELUNA_ODSTRANIT_VSE:
      if (mrizky) DeleteAll_Mri();
      if (prislusenstvi) DeleteAll_Pri();
      return TRUE;
    case ID_VELUNA_SLOUCIT:
      if (mrizky) MergeItems_Mri();
      if (prislusenstvi) MergeItems_Pri();
      return TRUE;
  }
  // An id not listed above is left to MFC's further command routing.
  return FALSE;
}
