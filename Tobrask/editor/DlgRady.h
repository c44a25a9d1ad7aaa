// "Tělesa - řady": all rows of one model edited in a grid, one row a line;
// "< Předchozí" and "Další >" step to the neighbouring models of the
// editor's model grid without closing the dialog.
#pragma once

#include "DlgUrovne.h"

namespace tobrask {

class CZnacka;
class CModel;
class CRada;

class CDlg_Rady : public CDlgUroven {
public:
  enum { IDD = 25500, IDC_PREDCHOZI = 25489, IDC_DALSI = 25490, IDC_MODEL = 1066 };

  // order = the order number of the row to preselect, -1 none.
  CDlg_Rady(CModel* model, int order, CWnd* parent);

  CModel* Model() const { return mp_Model; }
  CRada* AktualniRada() const { return mp_Rada; }
  void QueryViews_Grid(int request, CGrid* grid) override;
  void GetItemInfo_Grid(structGridItemInfo& info) override;
  // "< Předchozí" (-1) and "Další >" (+1).
  void Krok(int direction);

protected:
  void NastavResize() override;
  void Zalohuj(CZalohaUrovne& zaloha) override { zaloha.Zalohuj(mp_Model); }
  void FillGrid() override;
  void SetSelectGrid() override;
  int PoradoveCislo(void* row) override;
  bool PolozkySeznamu(int column, void* row, std::vector<std::string>& entries, bool& sorted) override;
  int RadkuSeznamu(int count) const override { return count > 9 ? 24 : count; }
  bool HodnotaShora(int column, void* above, void* edited, structGridItemInfo& value) override;
  const structRozsah* Rozsah(int column) const override;
  int NotifyDalsi(structGridNotify* record) override;
  void OnPredchozi() { Krok(-1); }
  void OnDalsi() { Krok(1); }
  DECLARE_MESSAGE_MAP()

private:
  void Cti(const CRada& row, int column, structGridItemInfo& info) const;
  void Uloz(CRada& row, int column, structGridItemInfo& info);
  bool Chladi(const CRada& row) const;
  int OverCisloRady(structGridNotify* record);

  CZnacka* mp_Znacka;  // not owned
  CModel* mp_Model;    // whose rows are shown, not owned
  CRada* mp_Rada;      // the current row, not owned
  int m_nEditID;       // edit flag of "IDM" and "IDŘ": 0x10 in the maker's own edition
};

}  // namespace tobrask
