// The room dialog: group (a new room only), number, storey, description,
// design temperature, heat loss and number of radiators of one room. It edits
// a working copy; only a confirmed dialog copies it back into the room.
#pragma once

#include "Mistnost.h"
#include "pcontrols.h"
#include "pdialog.h"

#include <string>
#include <vector>

// The distinct, non-empty descriptions of the job's rooms, sorted (case-sensitive).
std::vector<std::string> PopisyMistnostiUlohy();

class CDlg_Mistnost : public CPDialog {
public:
  enum { NOVA_MISTNOST = 0x8000 };  // the working copy's flag word: a new or duplicated room

  CDlg_Mistnost(CMistnost* mistnost, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void Transfer(CTransfer* t) override;
  void Validate(CTransfer* t) override;
  BOOL QueryClose() override;

  void FillDescriptions();

  CMistnost* m_pMistnost;   // may be null: nothing is copied back
  CMistnost m_Mistnost;     // the working copy
  CWnd* m_pParent;
  CMultiColumnCombo m_ComboSkupina;
  int m_bTransfer;          // 1 while Transfer runs
  int m_bZmeneno;           // the designer changed something

protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg void OnOkButton();
  DECLARE_MESSAGE_MAP()

private:
  void FillGroups();
  void ShowRadiatorCount();
  void ApplyRadiatorCount();
  bool AllowsRadiatorChange();
  bool NumberClashes(const char* cislo);
  void CheckNumberOnLeaving();
  afx_msg void OnComboChosen(UINT id);
  afx_msg void OnEditChange(UINT id);
};
