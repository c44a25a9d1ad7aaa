// The "Radiátory" page of the job window: the job's manufacturer items in two
// grids, radiators above and convectors below, the three price-list combos,
// taking the rooms' radiators over as items, and the cell value lists. The
// page owns no job data: items belong to the job, trees to the catalogue copy.
#pragma once

#include "Grid.h"
#include "GridCombo.h"
#include "array.h"
#include "ptabctrl.h"
#include "splitter.h"

class CPolozkaVELUNA;
class CXKModel;
class CXKRada;
class CXKZnacka;
struct SeznamHodnot;
template <class T> class TIdPtrArray;

class CPage_Veluna : public CPTabCtrlPage {
public:
  // Which grid an operation acts on (also the context menu's active grid).
  enum { GRID_TEL = 1, GRID_KON = 2 };

  explicit CPage_Veluna(CWnd* parent);
  ~CPage_Veluna() override;

  // The window that holds the job window: "&Zavřít" closes it.
  void SetFrameWindow(CWnd* frameWindow) { m_pFrameWnd = frameWindow; }

  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  void Validate(CTransfer* t) override { (void)t; }
  BOOL QueryClose() override;

  // Price lists (PageVelunaCeniky.cpp).
  void FillCombaSoubor();
  void NactiCeniky();
  void PropojPolozky();
  int NactiCenikMrizek(const char* path);
  void NajdiCenuMrizky(CPolozkaVELUNA& polozka);
  // Loads the list chosen in one combo (1023, 1031, 1033); nonzero when accepted.
  int NactiCenikKomba(int comboId);
  void OnComboChanged(int comboId);
  void TransferComba(int mode);

  // Columns and cells (PageVelunaCells.cpp).
  static int OnNotifyGrid_Tel(structGridNotify* record, CPDialog* page);
  static int OnNotifyGrid_Kon(structGridNotify* record, CPDialog* page);
  int QueryViews_Grid_Tel(int registerColumns, CGrid* grid);
  int QueryViews_Grid_Kon(int registerColumns, CGrid* grid);
  int GetItemInfo_Grid_Tel(structGridItemInfo* info);
  int GetItemInfo_Grid_Kon(structGridItemInfo* info);
  int QueryReadOnly_Tel(const structGridItemInfo& info);
  int QueryReadOnly_Kon(const structGridItemInfo& info);
  void PropojPolozku(CPolozkaVELUNA& polozka, BOOL byDimensions, BOOL convector);
  void SestavKodQUIRENT(CPolozkaVELUNA& polozka);
  void SestavKodZENTARO(CPolozkaVELUNA& polozka);
  // The value the list handed over with the store now running: TRUE and its
  // item data once; FALSE for a typed value.
  BOOL VezmiVyber(DWORD_PTR* data);
  // Reselects after a selection change of a grid (model and row of the item).
  void Reselect(int grid);
  // A key in a grid (answer 1: handled) and the start of a cell edit.
  int OnKey(int grid, structGridKeyNotify* record);
  int OnEditStart(int grid, structGridNotify* record);

  // Item lists (PageVelunaOps.cpp).
  void NactiTelesaZMistnosti();
  void OdeberTelesaZMistnosti();
  void FillGrid_Tel();
  void FillGrid_Kon();
  void ClearGrid(int grid);
  void NovaPolozka(int grid);
  void VlozPolozku(int grid);
  void OdstranPolozku(int grid);
  void OdstranVse(int grid);
  void SlucSpecifikace(int grid);
  void ContextMenu(int grid, int x, int y);
  // TRUE for one of the context menu's commands.
  BOOL OnMenuCommand(UINT id);

  // Cell value lists (PageVelunaSeznamy.cpp).
  void OnGridEditButton(structGridButtonNotify* record, int column);
  void OnGridEditButton_Tel(structGridButtonNotify* record, int column);
  void OnGridEditButton_Kon(structGridButtonNotify* record, int column);
  void SeradModelyRady(const char* line, TIndirectArray<CXKModel>& result);
  void OpravVolbyQUIRENT(CPolozkaVELUNA& polozka);
  void UkazSeznam(int grid, const structGridButtonNotify& record, const SeznamHodnot& seznam);
  int PredvybranyIndex(const SeznamHodnot& seznam);
  BOOL OtevriSeznam(int grid, bool serazeny);
  void UmistiSeznam(int grid, const structGridButtonNotify& record);
  // The row of an opening list as it is, with the grid's model and row; the
  // store of the list's Escape puts them back (TRUE) instead of the value.
  void ZapamatujPredSeznamem(int grid, const CPolozkaVELUNA& polozka);
  BOOL VratPredSeznamem(CPolozkaVELUNA& polozka);

  // Shared helpers of the grids.
  CGrid* GridOf(int grid) const { return grid == GRID_KON ? m_pGrid_Kon : m_pGrid_Tel; }
  TIdPtrArray<CPolozkaVELUNA>& ListOf(int grid) const;
  CXKZnacka& TreeOf(int grid) const;

  CWnd* m_pFrameWnd;
  CGrid* m_pGrid_Tel;                 // 1025
  CGrid* m_pGrid_Kon;                 // 1026
  CPSplitterH m_Splitter;
  CGridCombo m_List;                  // the value list shared by both grids
  CPolozkaVELUNA* m_pVybranaPolozka_Tel;
  int m_nVybranyRadek_Tel;
  CXKModel* m_pVybranyModel_Tel;
  CXKRada* m_pVybranaRada_Tel;
  CPolozkaVELUNA* m_pVybranaPolozka_Kon;
  int m_nVybranyRadek_Kon;
  CXKModel* m_pVybranyModel_Kon;
  CXKRada* m_pVybranaRada_Kon;
  int m_nAktivniGrid;                 // GRID_TEL or GRID_KON
  int m_bTransfer;                    // Transfer runs
  int m_bPlneni;                      // a grid refill or a key command runs

protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

private:
  BOOL CreateGrids();
  void SetUpSplitter();
  BOOL OnButton(UINT id);
  afx_msg LRESULT OnUpdatePage(WPARAM wParam, LPARAM lParam);
  // WM_JOB_OBJECTS_GOING: both lists emptied, their rows remembered.
  afx_msg LRESULT OnJobObjectsGoing(WPARAM wParam, LPARAM lParam);
  void FillGrid(int grid);
  void SelectRow(int grid, int row);
  void Renumber(int grid);
  void CopyFromNeighbour(int grid, CPolozkaVELUNA& polozka, const CPolozkaVELUNA& zdroj, BOOL insert);
  void TakeModel(int grid, CPolozkaVELUNA& polozka, int cisloModelu);
  void ReadCell_Tel(CPolozkaVELUNA& polozka, structGridItemInfo* info);
  void ReadCell_Kon(CPolozkaVELUNA& polozka, structGridItemInfo* info);
  void StoreCell_Tel(CPolozkaVELUNA& polozka, structGridItemInfo* info);
  void StoreCell_Kon(CPolozkaVELUNA& polozka, structGridItemInfo* info);
  int m_bBoxOpen = 0;  // the box refusing a typed number is on screen
  const CPolozkaVELUNA* m_pPolozkaSeznamu = nullptr;  // the row of the open list
  CPolozkaVELUNA* m_pPredSeznamem = nullptr;          // its values then, owned
  CXKModel* m_pModelPredSeznamem = nullptr;
  CXKRada* m_pRadaPredSeznamem = nullptr;
  int m_nGridSeznamu = GRID_TEL;
};

// The page's messages, for the tests.
extern const char* const VELUNA_MISSING_LIST;   // "V úloze je použitý ceník: ..."
extern const char* const VELUNA_DELETE_ITEM;    // "Opravdu odstranit vybranou položku?"
extern const char* const VELUNA_DELETE_ALL;     // "Opravdu odstranit všechny položky v seznamu?"

// The two QUIRENT types whose front cannot be lowered (the front cell keeps
// its value; the front value list offers nothing).
BOOL JeBezSnizeniCela(const CPolozkaVELUNA& polozka);
