// The job window's page "Sumarizace": the job's separate grilles and its
// accessories in two editable grids, and the calculation summary of all the
// job's priced items below them, where a commission rate and a discount rate
// are entered per group.
//
// The job window creates it as tab 2 (JobPages.cpp).
#pragma once

#include <afxwin.h>

#include "Grid.h"
#include "GridCombo.h"
#include "PolozkaVELUNA.h"
#include "ptabctrl.h"

class CMDIDialogHolder;

class CPage_Veluna2 : public CPTabCtrlPage {
public:
  enum { IDD = 103 };
  // Sequence numbers of new list objects start above these.
  enum { CISLO_MRIZKY = 3000, CISLO_PRISLUSENSTVI = 4000 };

  explicit CPage_Veluna2(CWnd* parent);
  ~CPage_Veluna2() override;

  // Handed over by the job window after the page window exists: the window
  // that the "&Zavřít" button closes, and the job window itself.
  void SetJobWindow(CWnd* holder, CWnd* jobWindow) {
    m_pHolder = holder;
    m_pMain = jobWindow;
  }

  void DoDataExchange(CDataExchange*) override {}
  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  BOOL QueryClose() override;

  // The calculation summary (Sumarizace.cpp). Both work without the page's
  // window too; the grid is refreshed when there is one.
  static CPolozkaKalkulace* DejPK(int druhy);
  static CPolozkaKalkulace* DejPK(int druhy, const char* nazev);
  void SestavSumarizaci();
  void UpdateSumarizaci();
  // The summary made anew from the job's items as they are now, with the
  // rates typed on it kept; the page that shows it refills its grid. What
  // deletes or changes items elsewhere, and whatever reads the summary
  // outside this page, comes through here: no line keeps an item that is gone.
  static void ObnovSumarizaci();

  // The grille price list's lookup for one grille (PageVeluna2Mrizky.cpp).
  static void DoplnCenuMrizky(CMrizka* mrizka);

  // Filling and selection of the three grids.
  void FillGrid_Mri();
  void FillGrid_Pri();
  void FillGrid_Kal();
  void ClearGrid_Mri();
  void ClearGrid_Pri();
  void ClearGrid_Kal();
  BOOL SetSelectGrid_Mri();
  BOOL SetSelectGrid_Pri();
  BOOL SetSelectGrid_Kal();
  int GetSelectGrid_Mri(CMrizka** mrizka);
  int GetSelectGrid_Pri(CPrislusenstvi** prislusenstvi);

  // The item commands of the two item grids.
  void NewItem_Mri();
  void NewItem_Pri();
  void InsertItem_Mri();
  void InsertItem_Pri();
  void DeleteItem_Mri();
  void DeleteItem_Pri();
  void DeleteAll_Mri();
  void DeleteAll_Pri();
  void MergeItems_Mri();
  void MergeItems_Pri();
  void GridLocalMenu_Mri(int x, int y);
  void GridLocalMenu_Pri(int x, int y);

  // The grids' callbacks and the cells (PageVeluna2Cells.cpp).
  static int Notify_Grid_Mri(structGridNotify* record, CPDialog* owner);
  static int Notify_Grid_Pri(structGridNotify* record, CPDialog* owner);
  static int Notify_Grid_Kal(structGridNotify* record, CPDialog* owner);
  int QueryViews_Grid_Mri(int request, CGrid* grid);
  int QueryViews_Grid_Pri(int request, CGrid* grid);
  int QueryViews_Grid_Kal(int request, CGrid* grid);
  int GetItemInfo_Grid_Mri(structGridItemInfo* info);
  int GetItemInfo_Grid_Pri(structGridItemInfo* info);
  int GetItemInfo_Grid_Kal(structGridItemInfo* info);

  // The grille cells' drop-down lists (PageVeluna2Mrizky.cpp).
  void OnGridEditButton_Mri(structGridButtonNotify* record);

  CGrid* m_pGrid_Mri;
  CGrid* m_pGrid_Pri;
  CGrid* m_pGrid_Kal;
  CGridCombo m_List;
  CMrizka* m_pAktualniMrizka;
  CPrislusenstvi* m_pAktualniPrislusenstvi;
  // The accessory row made last, until the designer leaves it: Escape takes
  // it away again while it is empty.
  CPrislusenstvi* m_pNovePrislusenstvi;
  CPolozkaKalkulace* m_pAktualniKalkulace;
  int m_nRadek_Mri;
  int m_nRadek_Pri;
  int m_nRadek_Kal;
  int m_nMenuGrid;  // control id of the grid whose menu was opened last
  CWnd* m_pHolder;
  CWnd* m_pMain;

protected:
  // Enter and Esc of the grids end nothing: the page lives as long as the
  // job window.
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

private:
  BOOL CreateGrids();
  BOOL OnListCommand(UINT id);
  afx_msg LRESULT OnUpdatePage(WPARAM wParam, LPARAM lParam);
  // WM_JOB_OBJECTS_GOING: the three lists emptied.
  afx_msg LRESULT OnJobObjectsGoing(WPARAM wParam, LPARAM lParam);
  void TrackMenu(int grid, int x, int y);
  void SelectRow(CGrid* grid, int row);
  void StartRow(CGrid* grid, int row, int column);
  void AfterDelete(CGrid* grid, int& radek);
  void RemoveCurrent_Pri(bool precislovat);
  bool DropNewEmptyRow_Pri();
  void RebuildSummary();
  int OnReturn(CGrid* grid);
  int OnKey_Mri(structGridKeyNotify* record);
  int OnKey_Pri(structGridKeyNotify* record);
  int OnBeginEdit_Mri(structGridNotify* record);
  void ReadCell_Mri(CMrizka& m, structGridItemInfo* info);
  void StoreCell_Mri(CMrizka& m, structGridItemInfo* info);
  void ReadCell_Pri(CPrislusenstvi& p, structGridItemInfo* info);
  void StoreCell_Pri(CPrislusenstvi& p, structGridItemInfo* info);
  void ReadCell_Kal(CPolozkaKalkulace& k, structGridItemInfo* info);
  void StoreCell_Kal(CPolozkaKalkulace& k, structGridItemInfo* info);
  // The page whose grid shows the lines, while its window lives: a rebuild
  // from outside refills that grid, whose rows point at the lines.
  void ZobrazujSumarizaci(bool zobrazuje);
  static CPage_Veluna2* s_pZobrazeni;
  BOOL OpenList();
  void PlaceList(const structGridButtonNotify& record);
  // Whether the edit field's value came from the drop-down list, and that value.
  BOOL ValueFromList(int* value) const;
  // The grille of an opening list as it is; the store of the list's Escape
  // puts it back (TRUE) instead of the value.
  void KeepBeforeList(const CMrizka& mrizka);
  BOOL PutBackBeforeList(CMrizka& mrizka);
  int m_bBoxOpen = 0;  // the box refusing a typed number is on screen
  const CMrizka* m_pListGrille = nullptr;  // the row of the open list
  CMrizka* m_pBeforeList = nullptr;        // its values then, owned
};

// The grid column ids of the grille grid.
enum {
  MRI_PC = 200, MRI_SIRKA, MRI_DELKA, MRI_ORIENTACE, MRI_MATERIAL, MRI_POVRCH, MRI_KOD, MRI_POCET, MRI_CENA,
  MRI_PODELNA, MRI_LAK, MRI_ROZPERKA, MRI_S_PRIPLATKEM, MRI_CELKEM
};
// The grid column ids of the accessory grid.
enum { PRI_PC = 0, PRI_NAZEV, PRI_POCET, PRI_CENA, PRI_CELKEM };
// The grid column ids of the calculation grid.
enum {
  KAL_SKUPINA = 100, KAL_POCET, KAL_CENA_S, KAL_CENA_SP, KAL_ZAKLAD_PROVIZE, KAL_PROVIZE, KAL_ZAKLAD_RABATU,
  KAL_RABAT, KAL_CASTKA_PROVIZE, KAL_CASTKA_RABATU, KAL_NABIDKOVA_CENA
};
