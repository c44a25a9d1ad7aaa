// The rooms page of the job window: the operating groups selected on the
// groups page in one grid and the rooms of the groups chosen there in the
// other. Cells read and write the job's data model directly.
#pragma once

#include <string>
#include <vector>

#include "Grid.h"
#include "GridCombo.h"
#include "ptabctrl.h"

class CDlg_Main;
class CMistnost;
class CProvozniSkupina;

class CPage_Mistnosti : public CPTabCtrlPage {
public:
  explicit CPage_Mistnosti(CWnd* parent);
  ~CPage_Mistnosti() override;

  // What the job window hands over after it created the page: the window
  // that holds the job window, and the job window itself.
  void SetJobWindow(CWnd* frameWindow, CDlg_Main* jobWindow) {
    m_pFrameWnd = frameWindow;
    m_pDlgMain = jobWindow;
  }

  void DoDataExchange(CDataExchange*) override {}
  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  BOOL QueryClose() override;

  void FillGrid_PS();
  void FillGrid_Mi();
  BOOL SetSelectGrid();     // the room grid
  BOOL SetSelectGrid_PS();  // the group grid
  void SetFocusToItem_Mi(CMistnost* mistnost);

  // The grids' callbacks and the owner's answers (PageMistnostiCells.cpp).
  static int OnNotifyGrid_Mi(structGridNotify* record, CPDialog* page);
  static int OnNotifyGrid_PS(structGridNotify* record, CPDialog* page);
  int QueryViews_Grid(int request, CGrid* grid);
  int QueryViewsGrid_PS(int request, CGrid* grid);
  int GetItemInfo_Grid(structGridItemInfo* info);
  int GetItemInfoGrid(structGridItemInfo* info);

  // The rooms operations: new, duplicate, open and delete rooms, the number
  // of radiators of a room, the cell buttons, the context menus and the
  // commands (PageMistnostiOps.cpp).
  void NovaPolozkaGrid_Mi(CMistnost* vzor);
  void EditRoom_Mi(CMistnost* mistnost);
  void DeleteRooms_Mi();
  void DeleteRoom_Mi(CMistnost* mistnost);
  void SetRadiatorCountForList();  // command 32783
  void OnGridEditButton_Mi(structGridButtonNotify* record);
  void ContextMenu_Mi(int x, int y);
  void ContextMenu_PS(int x, int y);
  void StoreRadiatorCount_Mi(CMistnost* mistnost, structGridItemInfo* info);
  // A command of the context menus (32775 to 32783); TRUE when it was one.
  BOOL OnRoomCommand(UINT id);
  afx_msg LRESULT OnUpdatePage(WPARAM wParam, LPARAM lParam);
  // WM_JOB_OBJECTS_GOING: both lists emptied.
  afx_msg LRESULT OnJobObjectsGoing(WPARAM wParam, LPARAM lParam);
  afx_msg void OnZavrit();

  CGridCombo m_List;                    // the drop-down list of an edited cell
  CWnd* m_pFrameWnd;                    // holds the job window
  CDlg_Main* m_pDlgMain;
  CProvozniSkupina* m_pAktualniSkupina; // first selected group row
  CGrid* m_pGrid_PS;
  CMistnost* m_pAktualniMistnost;       // first selected room row
  int m_nAktualniRadek;
  CGrid* m_pGrid_Mi;
  int m_bBoxOpen;                       // a box of a cell store is on screen
  int m_nMenuGrid;                      // the grid of the last context menu, -1 none

protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

private:
  BOOL CreateGrids();
  void ClearRoomGrid();
  void AddRoomsOfSelectedGroups();
  void UpdateGroupHint();
  int OnRoomKey(structGridKeyNotify* record);
  int OnGroupKey(structGridKeyNotify* record);
  void SelectAllGroups();
  POINT MenuPointOf(CGrid* grid) const;
  void ReadRoomCell(CMistnost& mistnost, structGridItemInfo* info);
  void StoreRoomCell(CMistnost& mistnost, structGridItemInfo* info);
  void StoreQpdl(CMistnost& mistnost, structGridItemInfo* info);
  // Helpers of the rooms operations (PageMistnostiOps.cpp).
  CMistnost* MakeRoom(CMistnost* vzor);
  CMistnost* RoomAt(int row) const;
  void DeselectRoom(CMistnost* mistnost);
  void RefreshJob();
  bool ShowDrawingHolds(CMistnost* mistnost);
  void ChangeRadiatorCount(CMistnost* mistnost, int n, bool cancelSpecification);
  static std::vector<std::string> HeatedRoomEntries(const CMistnost& mistnost);
  BOOL OpenCellList(DWORD style);
  void PlaceCellList(const structGridButtonNotify& record);
  void TrackMenu(HMENU menu, int grid, int x, int y);
};

// The notice after a store of Qpdl.
extern const char* const QPDL_NOTICE;
