// The "Radiátory" page's item lists: taking the rooms' radiators over and
// removing them, refilling the grids, new, inserted, deleted and merged
// items, and the grids' context menu. Whatever deletes items makes the
// summary anew at once: its lines point at the items they sum.
#include "CallStack.h"
#include "JobWindowMessages.h"
#include "Ceniky.h"
#include "KUZak.h"
#include "Nenastaveno.h"
#include "PageMerge.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "PageVelunaRes.h"
#include "PolozkaVELUNA.h"
#include "SeznamPolozek.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "pstring.h"

// Two grids, one for radiators and one for convectors, show the job's item lists; a row holds a
// pointer to its item, which the list owns. Deleting code therefore announces the loss with
// TellJobObjectsGoing and takes rows out of the grid before the list frees items, then renews the
// summary. The adding methods put the item into the list first and into the grid afterwards.
// FillGrid rebuilds a grid from its list, and SelectRow ends in Reselect, which follows the new
// selection. A completed change sets Uloha.m_Zmeneno.
const char* const VELUNA_DELETE_ITEM = "Opravdu odstranit vybranou položku?";
const char* const VELUNA_DELETE_ALL = "Opravdu odstranit všechny položky v seznamu?";

namespace {

// Numbers follow the list order from here: Renumber gives the third radiator 1003 and the third
// convector 2003.
int FirstNumber(int grid) { return grid == CPage_Veluna::GRID_KON ? 2001 : 1001; }

CString Upper(const char* text) {
  CString upper(text);
  upper.MakeUpper();
  return upper;
}

}  // namespace

// ---- Taking the rooms' radiators over ---------------------------------------------------

void CPage_Veluna::NactiTelesaZMistnosti() {
  CALL_STACK_MESSAGE("CPage_Veluna::NactiTelesaZMistnosti()");
  // Must come before the loop, which skips entries by their m_Kusy.
  Uloha.m_Data.PrepocitejKusy();
  TIdPtrArray<CKUTelesa>& bill = Uloha.m_Data.m_KUZak.m_Telesa;
  for (int i = 0; i < bill.Count; i++) {
    const CKUTelesa& entry = *bill.Array[i];
    // The brand is matched as part of the text and in any letter case, so "Kalden Veluna" passes
    // too.
    if (entry.m_Kusy <= 0 || Upper(entry.m_Znacka).Find("VELUNA") < 0) continue;
    CPolozkaVELUNA* p = new CPolozkaVELUNA;
    p->NastavZKatalogu(entry);
    // OdeberTelesaZMistnosti finds its items by this flag; items entered by hand lack it and stay.
    p->m_Priznaky |= CPolozkaVELUNA::priznakZKusovniku;
    // JeKonvektor is asked after NastavZKatalogu has filled the item, as the answer picks the list
    // and the number range.
    const int grid = p->JeKonvektor() ? GRID_KON : GRID_TEL;
    p->m_Cislo = DalsiCislo(ListOf(grid).Array, FirstNumber(grid));
    // A negative index means the list did not take the item, so it is still owned here. Items
    // added earlier stay and are shown below.
    if (ListOf(grid).Array.Add(p) < 0) {
      delete p;
      break;
    }
  }
  PropojPolozky();
  // While this is set the cell list handlers return at once. FillGrid restores the value it found,
  // so the flag holds across both fills.
  m_bPlneni = 1;
  FillGrid_Tel();
  FillGrid_Kon();
  m_bPlneni = 0;
  Uloha.m_Zmeneno = 1;
}

void CPage_Veluna::OdeberTelesaZMistnosti() {
  CALL_STACK_MESSAGE("CPage_Veluna::OdeberTelesaZMistnosti()");
  TellJobObjectsGoing(m_hWnd);
  for (int grid : {GRID_TEL, GRID_KON}) {
    ClearGrid(grid);
    TIndirectArray<CPolozkaVELUNA>& items = ListOf(grid).Array;
    // Runs backwards because a deletion moves the later items down by one: after deleting index 2
    // the old item 3 sits at 2, and it was already looked at.
    for (int i = items.Count - 1; i >= 0; i--)
      if (items[i]->m_Priznaky & CPolozkaVELUNA::priznakZKusovniku) items.Delete(i);
  }
  CPage_Veluna2::ObnovSumarizaci();
  PropojPolozky();
  FillGrid_Tel();
  FillGrid_Kon();
  Uloha.m_Zmeneno = 1;
}

// ---- Grids -----------------------------------------------------------------------------------

void CPage_Veluna::FillGrid_Tel() { FillGrid(GRID_TEL); }
void CPage_Veluna::FillGrid_Kon() { FillGrid(GRID_KON); }

void CPage_Veluna::FillGrid(int grid) {
  CGrid* g = GridOf(grid);
  if (!g) return;
  // Saved and put back at the end, so that a fill inside a longer one does not clear the caller's
  // flag.
  const int saved = m_bPlneni;
  m_bPlneni = 1;
  // Drawing stays off until the rows are complete and one is selected; the Refresh at the end
  // shows the result in one go.
  g->SendMessage(WM_SETREDRAW, 0);
  g->DeleteAllItems();
  (grid == GRID_KON ? m_pVybranaPolozka_Kon : m_pVybranaPolozka_Tel) = nullptr;
  TIdPtrArray<CPolozkaVELUNA>& list = ListOf(grid);
  for (int i = 0; i < list.Count; i++) g->AddItem(list.Array[i], FALSE, FALSE);
  if (list.Count) {
    // A reference, so the corrected row is kept for the next fill: row 5 remembered for a list of
    // three becomes row 0.
    int& remembered = grid == GRID_KON ? m_nVybranyRadek_Kon : m_nVybranyRadek_Tel;
    if (remembered < 0 || remembered >= list.Count) remembered = 0;
    SelectRow(grid, remembered);
  }
  g->SendMessage(WM_SETREDRAW, 1);
  g->Refresh();
  m_bPlneni = saved;
}

// Drops the item pointers before their owner frees them. Unlike ClearGrid it leaves the remembered
// row numbers, so a later FillGrid can return to the same rows.
LRESULT CPage_Veluna::OnJobObjectsGoing(WPARAM, LPARAM) {
  for (int grid : {GRID_TEL, GRID_KON})
    if (CGrid* g = GridOf(grid)) g->DeleteAllItems();
  m_pVybranaPolozka_Tel = m_pVybranaPolozka_Kon = nullptr;
  return 1;
}

void CPage_Veluna::ClearGrid(int grid) {
  if (CGrid* g = GridOf(grid)) g->DeleteAllItems();
  if (grid == GRID_KON) {
    m_pVybranaPolozka_Kon = nullptr;
    m_nVybranyRadek_Kon = 0;
  } else {
    m_pVybranaPolozka_Tel = nullptr;
    m_nVybranyRadek_Tel = 0;
  }
}

// A row out of range is ignored, so callers may pass a failed AddItem result. Other rows keep
// their state here, which is why callers that add or delete a row call DeselectAll first.
void CPage_Veluna::SelectRow(int grid, int row) {
  CGrid* g = GridOf(grid);
  if (!g || row < 0 || row >= g->GetItemCount()) return;
  g->SetItemState(row, 12, 12);
  g->EnsureVisible(row, nullptr);
  Reselect(grid);
}

void CPage_Veluna::Renumber(int grid) {
  TIdPtrArray<CPolozkaVELUNA>& list = ListOf(grid);
  for (int i = 0; i < list.Count; i++) list.Array[i]->m_Cislo = FirstNumber(grid) + i;
}

// The model of a new or inserted item: its line, type and the list's path.
void CPage_Veluna::TakeModel(int grid, CPolozkaVELUNA& p, int cisloModelu) {
  CXKZnacka& tree = TreeOf(grid);
  CXKModel* model = tree.NajdiModel(cisloModelu);
  // With an unknown model number the item and the page's selected model stay as they were.
  if (!model) return;
  p.m_Linie = model->m_Nazev;
  p.m_Model = model->m_Typ;
  p.m_Klic.Model = model->m_CisloModelu;
  pstrncpy(p.m_Klic.Katalog, tree.m_Soubor, sizeof(p.m_Klic.Katalog));
  (grid == GRID_KON ? m_pVybranyModel_Kon : m_pVybranyModel_Tel) = model;
}

void CPage_Veluna::CopyFromNeighbour(int grid, CPolozkaVELUNA& p, const CPolozkaVELUNA& z, BOOL insert) {
  // A new item at the end repeats the neighbour's model and size. An inserted one leaves its size
  // unset and gets its model number later, from TakeModel.
  if (!insert) {
    p.m_Klic.Model = z.m_Klic.Model;
    p.m_Vyska = z.m_Vyska;
    p.m_Delka = z.m_Delka;
  }
  p.m_Klic.Typ = z.m_Klic.Typ;
  p.m_Rada = z.m_Rada;
  p.m_Typ = z.m_Typ;
  if (grid == GRID_TEL) {
    p.m_Barva = z.m_Barva;
    p.m_PriplatekBarvy = z.m_PriplatekBarvy;
    return;
  }
  if (!insert) p.m_Hloubka = z.m_Hloubka;
  if (insert && z.JeQUIRENT()) {
    p.m_Regulace = z.m_Regulace;
    p.m_Pripojeni = z.m_Pripojeni;
    p.m_Celo = z.m_Celo;
    p.m_PodelnaMrizka = z.m_PodelnaMrizka;
    p.m_TypRamu = z.m_TypRamu;
    p.m_PovrchRamu = z.m_PovrchRamu;
    p.m_PovrchMrizky = z.m_PovrchMrizky;
  }
}

// ---- New, insert, delete, merge ---------------------------------------------------------------

void CPage_Veluna::NovaPolozka(int grid) {
  CALL_STACK_MESSAGE("CPage_Veluna::NovaPolozka(%d)", grid);
  CGrid* g = GridOf(grid);
  if (!g) return;
  TIdPtrArray<CPolozkaVELUNA>& list = ListOf(grid);
  CPolozkaVELUNA* p = new CPolozkaVELUNA;
  const int rows = g->GetItemCount();
  const CPolozkaVELUNA* last = nullptr;
  if (rows > 0) {
    void* data = nullptr;
    g->GetItemData(rows - 1, &data);
    // This is the last row as shown, which in a sorted grid need not be the last item of the list.
    last = static_cast<const CPolozkaVELUNA*>(data);
  }
  p->m_Cislo = DalsiCislo(list.Array, FirstNumber(grid));
  if (list.Array.Add(p) < 0) {
    delete p;
    return;
  }
  if (last) CopyFromNeighbour(grid, *p, *last, FALSE);
  else p->m_Klic.Model = grid == GRID_KON ? 0 : 3;
  // Done before the row is added, so the grid receives the item with its line and type filled in.
  TakeModel(grid, *p, p->m_Klic.Model);
  const int row = g->AddItem(p, FALSE, TRUE);
  (grid == GRID_KON ? m_nVybranyRadek_Kon : m_nVybranyRadek_Tel) = row;
  g->DeselectAll();
  SelectRow(grid, row);
  g->Refresh();
  Uloha.m_Zmeneno = 1;
}

void CPage_Veluna::VlozPolozku(int grid) {
  CALL_STACK_MESSAGE("CPage_Veluna::VlozPolozku(%d)", grid);
  CGrid* g = GridOf(grid);
  const int row = g ? g->GetNextItem(-1, 8) : -1;
  if (row < 0) return;
  void* data = nullptr;
  g->GetItemData(row, &data);
  const CPolozkaVELUNA* selected = static_cast<const CPolozkaVELUNA*>(data);
  TIdPtrArray<CPolozkaVELUNA>& list = ListOf(grid);
  // Before the selected item in the job's order: a sorted grid's row is no
  // place in the list.
  int index = -1;
  // The item is looked up by pointer, and index stays separate from row: index places the new item
  // in the list, row places it in the grid.
  if (!selected || !list.FindPtr(selected, index)) return;
  CPolozkaVELUNA* p = new CPolozkaVELUNA;
  list.Array.Insert(index, p);
  // Insert reports failure through State, which is reset so that the error does not linger in the
  // list; the item was not taken and is freed here.
  if (list.Array.State != etNone) {
    list.Array.ResetState();
    delete p;
    return;
  }
  // Gives the new item its number and moves the following ones up: inserted at index 1 it becomes
  // 1002, and the old 1002 becomes 1003.
  Renumber(grid);
  CopyFromNeighbour(grid, *p, *selected, TRUE);
  TakeModel(grid, *p, selected->m_Klic.Model);
  g->InsertItem(p, row, TRUE);
  (grid == GRID_KON ? m_nVybranyRadek_Kon : m_nVybranyRadek_Tel) = row;
  g->DeselectAll();
  SelectRow(grid, row);
  g->Refresh();
  Uloha.m_Zmeneno = 1;
}

void CPage_Veluna::OdstranPolozku(int grid) {
  CALL_STACK_MESSAGE("CPage_Veluna::OdstranPolozku(%d)", grid);
  CGrid* g = GridOf(grid);
  const int row = g ? g->GetNextItem(-1, 8) : -1;
  if (row < 0) return;
  if (PMessageBox(m_hWnd, VELUNA_DELETE_ITEM, "Dotaz", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  void* data = nullptr;
  // The pointer has to be read while the row still exists, since it is what finds the item in the
  // list below.
  g->GetItemData(row, &data);
  TellJobObjectsGoing(m_hWnd);
  g->DeleteItem(row);
  TIdPtrArray<CPolozkaVELUNA>& list = ListOf(grid);
  int index = -1;
  if (list.FindPtr(data, index)) list.Array.Delete(index);
  CPage_Veluna2::ObnovSumarizaci();
  (grid == GRID_KON ? m_pVybranaPolozka_Kon : m_pVybranaPolozka_Tel) = nullptr;
  Uloha.m_Zmeneno = 1;
  Renumber(grid);
  const int rows = g->GetItemCount();
  if (rows == 0) return;
  int& remembered = grid == GRID_KON ? m_nVybranyRadek_Kon : m_nVybranyRadek_Tel;
  if (remembered < 0) remembered = 0;
  // Deleting the last of five rows leaves remembered at 4 with four rows, so it moves to 3, the
  // new last row.
  if (remembered >= rows) remembered = rows - 1;
  g->DeselectAll();
  SelectRow(grid, remembered);
  g->Refresh();
}

void CPage_Veluna::OdstranVse(int grid) {
  CALL_STACK_MESSAGE("CPage_Veluna::OdstranVse(%d)", grid);
  if (PMessageBox(m_hWnd, VELUNA_DELETE_ALL, "Dotaz", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  TellJobObjectsGoing(m_hWnd);
  // The rows go first, so the grid never holds pointers to items that DeleteAll has freed.
  ClearGrid(grid);
  ListOf(grid).Array.DeleteAll();
  CPage_Veluna2::ObnovSumarizaci();
  if (CGrid* g = GridOf(grid)) g->Refresh();
  Uloha.m_Zmeneno = 1;
}

void CPage_Veluna::SlucSpecifikace(int grid) {
  CALL_STACK_MESSAGE("CPage_Veluna::SlucSpecifikace(%d)", grid);
  TellJobObjectsGoing(m_hWnd);
  ClearGrid(grid);
  // Merging can delete items, hence the emptied grid before it and the new summary, numbers and
  // rows after it.
  const int oddelene = SloucShodne(ListOf(grid).Array);
  CPage_Veluna2::ObnovSumarizaci();
  Renumber(grid);
  FillGrid(grid);
  Uloha.m_Zmeneno = 1;
  OznamNesloucene(m_hWnd, oddelene);
}

// ---- The context menu ---------------------------------------------------------------------------

void CPage_Veluna::ContextMenu(int grid, int x, int y) {
  CALL_STACK_MESSAGE("CPage_Veluna::ContextMenu(%d)", grid);
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_VELUNA_MENU));
  if (!menu) return;
  HMENU popup = ::GetSubMenu(menu, 0);
  // The menu command arrives with its id alone, so OnMenuCommand learns from here which grid was
  // meant.
  m_nAktivniGrid = grid;
  CGrid* g = GridOf(grid);
  // An empty grid keeps just the command for a new item; the removed ones need an existing row.
  if (popup && g && g->GetItemCount() == 0) {
    for (UINT id : {ID_VELUNA_VLOZIT, ID_VELUNA_ODSTRANIT, ID_VELUNA_ODSTRANIT_VSE, ID_VELUNA_SLOUCIT})
      ::DeleteMenu(popup, id, MF_BYCOMMAND);
  }
  if (popup) ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
  ::DestroyMenu(menu);
}

BOOL CPage_Veluna::OnMenuCommand(UINT id) {
  // Anything but the convector grid counts as the radiator grid, including a value not set yet.
  const int grid = m_nAktivniGrid == GRID_KON ? GRID_KON : GRID_TEL;
  switch (id) {
    case ID_VELUNA_NOVY: NovaPolozka(grid); return TRUE;
    case ID_VELUNA_ODSTRANIT: OdstranPolozku(grid); return TRUE;
    case ID_VELUNA_ODSTRANIT_VSE: OdstranVse(grid); return TRUE;
    case ID_VELUNA_VLOZIT: VlozPolozku(grid); return TRUE;
    case ID_VELUNA_SLOUCIT: SlucSpecifikace(grid); return TRUE;
  }
  return FALSE;
}
