// The heating-links dialog: which rooms heat one room, and with what share
// of its required output. It works on candidates of its own; only OK
// changes the room.
#pragma once

#include "Grid.h"
#include "Mistnost.h"
#include "pdialog.h"

class CDataKALV;

class CDlg_Vazby : public CPDialog {
public:
  CDlg_Vazby(CDataKALV* data, CMistnost* mistnost, CWnd* parent);
  ~CDlg_Vazby() override;

  BOOL OnInitDialog() override;

  int QueryViewsGrid_VM(int request, CGrid* grid);
  int GetItemInfo_VM(structGridItemInfo* info);
  static int OnNotifyGrid_VM(structGridNotify* record, CPDialog* dialog);
  // The chosen candidates with an output above 0.
  int CountLinks() const;

  CWnd* m_pParent;
  CDataKALV* m_pData;
  CMistnost* m_pMistnost;
  CGrid* m_pGrid;
  int m_bChecking;    // a message of the value check is on screen
  TIdPtrArray<CVytapejiciMistnost> m_Kandidati;
  int m_bZadna;       // "Žádná" was pressed: OK empties the old heating-room text

protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnButtonOK();
  afx_msg void OnButtonZadna();
  afx_msg void OnDestroy();
  afx_msg void OnChangeVyber();
  DECLARE_MESSAGE_MAP()

private:
  void BuildCandidates();
  void FillGrid();
  void RestorePlacement();
  void StorePlacement();
  void ShowCount();
  void SelectRow(int row);
  int Validate_VM(structGridItemInfo* info);
  bool Refused(structGridItemInfo* info);
  void Read(CVytapejiciMistnost& kandidat, structGridItemInfo* info);
  void Store(CVytapejiciMistnost& kandidat, structGridItemInfo* info);
  void SetOutputFromShare(CVytapejiciMistnost& kandidat);
  int SharesOfOthers(const CVytapejiciMistnost* kandidat) const;
  bool Refuse(const char* czech, const char* slovak);
};
