// "Tělesa": the radiators of one row in an editable grid, one radiator a
// line; "< Předchozí" and "Další >" step to the neighbouring rows of the
// editor's row grid, "&Modul" generates or recomputes the row's radiators,
// and the context menu adds operations on all radiators of the row.
#pragma once

#include <functional>

#include "DlgUrovne.h"

namespace tobrask {

class CModel;
class CRada;
class CTeleso;

// The row whose pressure-loss coefficients the editor may import elsewhere
// ("Export součinitele tlakové ztráty"); null when none is remembered.
extern CRada* g_pZdrojSoucinitelu;

class CDlg_Telesa : public CDlgUroven {
public:
  enum { IDD = 20837, IDC_PREDCHOZI = 25489, IDC_DALSI = 25490, IDC_MODUL = 25491, IDC_RADA = 1065 };
  enum { CMD_CV_DO_TOS = 46003, CMD_PRIDAVEK = 46004, CMD_TOS_DO_CV = 46008, CMD_EXPORT_SOUCINITELE = 46010 };

  // number = the radiator number to preselect, -1 none.
  CDlg_Telesa(CRada* row, int number, CWnd* parent);

  // The editor's refill of its radiator grid, asked for after "&Modul"
  // changed the row (none outside the editor).
  std::function<void()> m_PozadejPlneni;

  CRada* Rada() const { return mp_Rada; }
  CTeleso* AktualniTeleso() const { return mp_Teleso; }
  void QueryViews_Grid(int request, CGrid* grid) override;
  void GetItemInfo_Grid(structGridItemInfo& info) override;
  // "< Předchozí" (-1) and "Další >" (+1).
  void Krok(int direction);
  // The context menu's operations over all radiators of the row.
  void Prikaz(int command);
  void OnModul();

protected:
  void NastavResize() override;
  void Zalohuj(CZalohaUrovne& zaloha) override { zaloha.Zalohuj(mp_Rada); }
  void FillGrid() override;
  void SetSelectGrid() override;
  int PoradoveCislo(void* row) override;
  bool PolozkySeznamu(int column, void* row, std::vector<std::string>& entries, bool& sorted) override;
  int RadkuSeznamu(int count) const override { return count > 9 ? 10 : count; }
  bool HodnotaShora(int column, void* above, void* edited, structGridItemInfo& value) override;
  const structRozsah* Rozsah(int column) const override;
  int NotifyDalsi(structGridNotify* record) override;
  void DoplnMenu(HMENU menu) override;
  void OnPredchozi() { Krok(-1); }
  void OnDalsi() { Krok(1); }
  void OnPrikazMenu(UINT id) { Prikaz((int)id); }
  DECLARE_MESSAGE_MAP()

private:
  void Cti(const CTeleso& radiator, int column, structGridItemInfo& info) const;
  void Uloz(CTeleso& radiator, int column, structGridItemInfo& info);
  bool Chladi(const CTeleso& radiator) const;
  bool Clankova(const CTeleso& radiator) const;
  int OverHodnotu(structGridNotify* record);

  CModel* mp_Model;     // of the row, not owned
  CRada* mp_Rada;       // whose radiators are shown, not owned
  CTeleso* mp_Teleso;   // the current radiator, not owned
  int m_nEditID;        // edit flag of "IDT": 0x10 in the maker's own edition
};

}  // namespace tobrask
