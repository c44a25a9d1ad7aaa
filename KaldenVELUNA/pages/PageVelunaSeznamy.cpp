// The cell value lists of the "Radiátory" page's grids: filled for the item
// of the edited row, placed under its cell, and handed back to the store.
#include "PageVeluna.h"

#include "PageVelunaSeznamy.h"
#include "PolozkaVELUNA.h"
#include "XKatalog.h"
#include "gdi.h"

namespace {

const UINT kIdSeznamu = 10075;

CPolozkaVELUNA* PolozkaRadku(const structGridButtonNotify* record, CPolozkaVELUNA* vybrana) {
  CPolozkaVELUNA* polozka = static_cast<CPolozkaVELUNA*>(record->item.userData);
  return polozka ? polozka : vybrana;
}

}  // namespace

void CPage_Veluna::OnGridEditButton(structGridButtonNotify* record, int column) {
  if (record->hdr.idFrom == 1026) OnGridEditButton_Kon(record, column);
  else OnGridEditButton_Tel(record, column);
}

void CPage_Veluna::OnGridEditButton_Tel(structGridButtonNotify* record, int column) {
  if (!record || !m_pGrid_Tel || m_bTransfer || m_bPlneni) return;
  CPolozkaVELUNA* polozka = PolozkaRadku(record, m_pVybranaPolozka_Tel);
  if (!polozka) return;
  const SeznamHodnot seznam = SeznamTeles(column, *polozka, TreeOf(GRID_TEL), m_pVybranyModel_Tel,
                                          m_pVybranaRada_Tel);
  ZapamatujPredSeznamem(GRID_TEL, *polozka);
  UkazSeznam(GRID_TEL, *record, seznam);
}

void CPage_Veluna::OnGridEditButton_Kon(structGridButtonNotify* record, int column) {
  if (!record || !m_pGrid_Kon || m_bTransfer || m_bPlneni) return;
  CPolozkaVELUNA* polozka = PolozkaRadku(record, m_pVybranaPolozka_Kon);
  if (!polozka) return;
  const SeznamHodnot seznam = SeznamKonvektoru(column, *polozka, TreeOf(GRID_KON), m_pVybranyModel_Kon,
                                               m_pVybranaRada_Kon);
  ZapamatujPredSeznamem(GRID_KON, *polozka);
  UkazSeznam(GRID_KON, *record, seznam);
}

// The arrow keys store each entry they pass (its body, specification and
// price follow), so Escape needs the whole row as it was, not only the cell.
void CPage_Veluna::ZapamatujPredSeznamem(int grid, const CPolozkaVELUNA& polozka) {
  if (!m_pPredSeznamem) m_pPredSeznamem = new CPolozkaVELUNA;
  m_pPredSeznamem->KopirujHodnoty(polozka);
  m_pPolozkaSeznamu = &polozka;
  m_nGridSeznamu = grid;
  m_pModelPredSeznamem = grid == GRID_KON ? m_pVybranyModel_Kon : m_pVybranyModel_Tel;
  m_pRadaPredSeznamem = grid == GRID_KON ? m_pVybranaRada_Kon : m_pVybranaRada_Tel;
}

BOOL CPage_Veluna::VratPredSeznamem(CPolozkaVELUNA& polozka) {
  if (!m_List.bGivingBack || &polozka != m_pPolozkaSeznamu || !m_pPredSeznamem) return FALSE;
  polozka.KopirujHodnoty(*m_pPredSeznamem);
  (m_nGridSeznamu == GRID_KON ? m_pVybranyModel_Kon : m_pVybranyModel_Tel) = m_pModelPredSeznamem;
  (m_nGridSeznamu == GRID_KON ? m_pVybranaRada_Kon : m_pVybranaRada_Tel) = m_pRadaPredSeznamem;
  return TRUE;
}

void CPage_Veluna::SeradModelyRady(const char* line, TIndirectArray<CXKModel>& result) {
  SeradModely(TreeOf(GRID_KON), line, result);
}

void CPage_Veluna::OpravVolbyQUIRENT(CPolozkaVELUNA& polozka) { ::OpravVolbyQUIRENT(polozka); }

// A list with nothing to choose is not shown: an empty box would only take
// the mouse capture.
void CPage_Veluna::UkazSeznam(int grid, const structGridButtonNotify& record, const SeznamHodnot& seznam) {
  if (!seznam.zobrazit || seznam.polozky.empty()) return;
  if (!OtevriSeznam(grid, seznam.serazeny)) return;
  for (const SeznamHodnot::Polozka& p : seznam.polozky) {
    const int index = m_List.AddString(p.text.c_str());
    if (index >= 0) m_List.SetItemData(index, p.data);
  }
  m_List.bWholeEntry = seznam.celyText;
  m_List.nValueKind = seznam.druhHodnoty;
  m_List.SetCurSel(PredvybranyIndex(seznam));
  UmistiSeznam(grid, record);
}

// The pre-selected entry found in the window, whose order may be sorted.
int CPage_Veluna::PredvybranyIndex(const SeznamHodnot& seznam) {
  const int vzor = seznam.Predvybrany();
  if (vzor < 0) return -1;
  const SeznamHodnot::Polozka& hledana = seznam.polozky[vzor];
  for (int i = 0; i < m_List.GetCount(); i++) {
    CString text;
    m_List.GetText(i, text);
    if (m_List.GetItemData(i) == hledana.data && hledana.text == (const char*)text) return i;
  }
  return -1;
}

// The window exists only while a list is open; its sorting is fixed when it
// is created, so a window of the other kind is made anew.
BOOL CPage_Veluna::OtevriSeznam(int grid, bool serazeny) {
  CGrid* owner = GridOf(grid);
  if (m_List.m_hWnd) {
    const bool ma = (m_List.GetStyle() & LBS_SORT) != 0;
    if (ma != serazeny || m_List.pGrid != owner) m_List.DestroyWindow();
  }
  if (!m_List.m_hWnd && !m_List.Create(serazeny ? LBS_SORT : 0, CRect(0, 0, 10, 10),
                                       CWnd::FromHandle(::GetDesktopWindow()), kIdSeznamu, owner, &g_PGdi))
    return FALSE;
  m_List.SendMessage(WM_SETFONT, (WPARAM)g_PGdi.m_NormalFont.m_hObject, 0);
  m_List.ResetContent();
  m_List.szDelimiters[0] = 0;
  m_List.nToken = -1;
  m_List.dFactor = 1.0;
  m_List.bNoLiveUpdate = FALSE;
  return TRUE;
}

void CPage_Veluna::UmistiSeznam(int grid, const structGridButtonNotify& record) {
  RECT bunka = {record.cellRect.left, record.cellRect.top, record.buttonRect.right, record.cellRect.bottom};
  ::MapWindowPoints(GridOf(grid)->m_hWnd, nullptr, reinterpret_cast<POINT*>(&bunka), 2);
  RECT obrazovka;
  ::GetWindowRect(::GetDesktopWindow(), &obrazovka);
  const RECT r = MistoSeznamu(bunka, obrazovka, m_List.GetIdealWidth(), m_List.GetItemHeight(0) * m_List.GetCount() + 2,
                              grid == GRID_TEL, ::GetSystemMetrics(SM_CXVSCROLL));
  ::SetWindowPos(m_List.m_hWnd, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}
