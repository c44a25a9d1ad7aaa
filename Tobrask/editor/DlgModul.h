// "Parametry modulu pro automatické generování údajů těles": the module
// parameters of one row, and the buttons that make a new radiator list or
// recompute the radiators already in the row (rules in GeneraceTeles.h).
#pragma once

#include "Rada.h"
#include "pdialog.h"

namespace tobrask {

class CDlg_Modul : public CPDialog {
public:
  enum { IDD = 20839 };
  enum {
    IDC_NOVY_SEZNAM = 1000, IDC_OPRAVIT_SEZNAM = 1001, IDC_OK = 25476,
    IDC_MODUL_TEXT = 1004,
    IDC_C = 25502, IDC_DL = 25503,
    IDC_MIN_CLANKU = 1002, IDC_MAX_CLANKU = 25511, IDC_MIN_DELKA = 1003, IDC_MAX_DELKA = 25512,
    IDC_PRIDAVEK = 28718, IDC_POUZIT_PRIDAVEK = 28719,
    IDC_V = 25504, IDC_M = 25505, IDC_Q = 25506, IDC_S = 25507,
    IDC_TOS = 25508, IDC_CV = 25509, IDC_N = 25510, IDC_FI = 25513,
    IDC_POUZIT_V = 25495, IDC_POUZIT_M = 25496, IDC_POUZIT_Q = 25497, IDC_POUZIT_S = 25498,
    IDC_POUZIT_TOS = 25499, IDC_POUZIT_CV = 25500, IDC_POUZIT_N = 25501, IDC_POUZIT_FI = 25514,
  };

  // The row is not owned; parent may be null.
  CDlg_Modul(CRada* row, CWnd* parent);

  void Transfer(CTransfer* t) override;
  void Validate(CTransfer* t) override {}
  void EnableControls();
  void PrepocitejTeleso(CTeleso* radiator);
  void OnNovySeznam();
  void OnOpravitSeznam();

  int m_bZmena;    // nonzero: the row or its radiators were changed
  int m_bPrenos;   // a transfer is running: its change notifications count not
  CRada* mp_Rada;

protected:
  BOOL OnInitDialog() override;
  // Storno: the row keeps no parameter typed here, also none that a refused
  // "Nový seznam" had already taken into it.
  void OnCancel() override;

private:
  structModul m_Puvodni;  // the row's parameters and n when the dialog opened
  double m_dPuvodniN;
  LRESULT OnDrawItemZnacky(WPARAM, LPARAM lParam);
  void OnZmenaEditu(UINT id);
  BOOL OnPouzit(UINT id);
  BOOL OnHelpInfo(HELPINFO*);

  DECLARE_MESSAGE_MAP()
};

}  // namespace tobrask
