// The radiator-design page of the job window: the rooms of the chosen
// operating groups on the left, the radiators of the selected rooms on the
// right, a splitter bar between them. Cells read and write the job's data
// model directly; the page keeps pointers and flags only.
#pragma once

#include "Grid.h"
#include "GridCombo.h"
#include "ptabctrl.h"
#include "splitter.h"

class CMistnost;
class CTeleso;
class CKUTelesa;
struct structDimenzovani;

class CPage_NavrhTeles1 : public CPTabCtrlPage {
public:
  explicit CPage_NavrhTeles1(CWnd* parent);
  ~CPage_NavrhTeles1() override;

  // The window that holds the job window: "&Zavřít" closes it.
  void SetFrameWindow(CWnd* frameWindow) { m_pFrameWnd = frameWindow; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  BOOL QueryClose() override;

  void FillGrid_Mi();
  void FillGrid_Te();
  void ClearGrid_Te();
  void ClearGrids();
  BOOL SetSelectGrid();     // the room grid
  void SetSelectGrid_Te();  // the radiator grid
  void UpdateButtons();
  void UpdateTemperatureWarning();
  void FocusRoomRadiator(CMistnost* mistnost);
  void RedrawRoomRadiators(CMistnost* mistnost);
  // After a stored QTp of one radiator: shares the rest of the room's need
  // among its radiators without FixQTp, when the designer agrees.
  void RebalanceQTp(CMistnost* mistnost);

  // The context menus, their commands and the private messages
  // (PageNavrhTelesOps.cpp).
  void ContextMenu_Mi(int x, int y);
  void ContextMenu_Te(int x, int y);
  // TRUE for a context-menu command that returns at once after its operation.
  BOOL OnMenuCommand(UINT id);
  // The room-moving and list-emptying messages.
  afx_msg LRESULT OnRoomUp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRoomDown(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnClearLists(WPARAM wParam, LPARAM lParam);
  // WM_JOB_OBJECTS_GOING: the selection marked in the rooms, both lists
  // emptied, the dimensioning dialog's radiator remembered by its numbers.
  afx_msg LRESULT OnJobObjectsGoing(WPARAM wParam, LPARAM lParam);
  void SelectAllRooms();
  void SelectGroupOfRoom();
  void SetRadiatorCount();
  void AddRadiator();
  void RemoveRadiator();
  void RemoveSpecification(BOOL wholeList);
  void RemoveFixQTp(BOOL wholeList);
  void SetQTpByLTz();
  void ScaleQTpByQTr();
  void MoveCurrentRoom(int step, LPARAM asker);
  // The exchange with the catalogue's dimensioning dialog (PageNavrhTelesDim.cpp).
  void PosliDataDoDlgDIM();  // the selected radiator's request
  void HledejSpecifikaci();  // asks the dialog to show the selected radiator's body

  // The grids' callbacks and the owner's answers (PageNavrhTelesCells.cpp).
  static int OnNotifyGridNT_Mi(structGridNotify* record, CPDialog* page);
  static int OnNotifyGridNT_Te(structGridNotify* record, CPDialog* page);
  int QueryViews_Grid(int request, CGrid* grid);
  int QueryViews_Grid_Te(int request, CGrid* grid);
  int GetItemInfo_Grid_Mi(structGridItemInfo* info);
  int GetItemInfo_Grid_Te(structGridItemInfo* info);
  void OnGridEditButton_Te(structGridButtonNotify* record);

  int m_nRadio;                     // the QTp choice mode of the radio group
  CGridCombo m_List;                // the drop-down list of an edited cell
  CWnd* m_pFrameWnd;
  CMistnost* m_pAktualniMistnost;   // first selected room row
  int m_nAktualniRadek;
  CGrid* m_pGrid_Mi;
  CTeleso* m_pVybraneTeleso;        // first selected radiator row
  int m_nVybranyRadek;
  CGrid* m_pGrid_Te;
  int m_bTransfer;
  int m_bStoring;                   // a stored QTp is being spread in its room
  int m_bFilling;                   // FillGrid_Mi is adding rows
  int m_nMenuGrid;
  int m_bSpatneTeploty;             // a listed radiator fails the temperature condition
  int m_bBoxOpen = 0;               // the box refusing a typed number is on screen
  CPSplitterV m_Splitter;

protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnUpdatePage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  BOOL CreateGrids();
  void FitWarning();
  void SetUpSplitter();
  void RememberSplitter();
  void MarkSelectedRooms();
  void AddRoomsOfChosenGroups();
  void ShareRestOfRoom(CMistnost& mistnost);
  BOOL OnButton(UINT id);
  int OnRoomKey(structGridKeyNotify* record);
  int QueryReadOnly_Te(const structGridItemInfo& info);
  void ReadRoomCell(CMistnost& mistnost, structGridItemInfo* info);
  void ReadRadiatorCell(CTeleso& teleso, structGridItemInfo* info);
  void StoreRadiatorCell(CTeleso& teleso, structGridItemInfo* info);
  // Helpers of the operations (PageNavrhTelesOps.cpp).
  HMENU LoadListMenu(HMENU* popup);
  void TrackMenu(HMENU menu, HMENU popup, int grid, int x, int y);
  void AppendRadiatorItems(HMENU popup);
  CMistnost* RoomAt(int row) const;
  CTeleso* RadiatorAt(int row) const;
  void AfterRadiatorCountChanged(CMistnost* mistnost);
  BOOL MarkRoomsForLTz(BOOL mark);
  // WM_DIMENZOVANI_DATA and WM_DIMENZOVANI_KONEC; TRUE when the message is finished without the default handling.
  afx_msg LRESULT OnDimenzovaniData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDimenzovaniKonec(WPARAM wParam, LPARAM lParam);
  void PrijmiTeleso(const structDimenzovani& zaznam);
  void ZobrazDocasne(CTeleso& teleso, CKUTelesa* polozka);
  void Potvrd(CTeleso& teleso, CKUTelesa* polozka);
  bool ChciQTr(const CTeleso& teleso);
  void ZrusDocasnaTelesa();
  void PosliPozadavek();
  // The dimensioning dialog's radiator while the lists are empty for a
  // deletion: kept by its group's, room's and own numbers, never by address.
  // Found again, it is the dialog's radiator; gone, the dialog closes.
  struct CilDimenzovani {
    bool odlozen = false;
    bool zavira = false;  // gone: the dialog is closing
    int skupina = 0;
    CString mistnost, teleso;
  } m_CilDimenzovani;
  void OdlozCilDimenzovani();
  CTeleso* NajdiCilDimenzovani() const;
  void ObnovCilDimenzovani();
};

// The dimensioning dialog of this process is open: requests go to it.
bool DimenzovaniOtevreno();

// The explanation of the temperature condition (button "...").
extern const char* const TEMPERATURE_CONDITION_TEXT;
// The question of RebalanceQTp.
extern const char* const REBALANCE_QUESTION;
// The questions of a confirmed catalogue body.
extern const char* const CHANGE_FIXED_QUESTION;
extern const char* const REPLACE_FIXED_QTP_QUESTION;
