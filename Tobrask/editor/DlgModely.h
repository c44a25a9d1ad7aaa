// "Tělesa - modely": all models of one brand edited in a grid, one model a
// row; every stored cell changes the model at once and marks it. Beside the
// grid the note of the current model and the picture viewer of its pictures.
#pragma once

#include "DlgObrazky.h"
#include "DlgUrovne.h"

namespace tobrask {

class CZnacka;
class CModel;

class CDlg_Modely : public CDlgUroven {
public:
  enum { IDD = 20838, IDC_DOKUMENTACE = 25480, IDD_OBRAZKY = 20842 };
  // The code tables of the list columns 6, 7, 8, 11, 12, 13.
  struct structTabulka {
    int Sloupec;
    const char* const* Texty;
    int Pocet;
  };
  static const structTabulka* Tabulka(int column);

  // order = the order number of the model to preselect, -1 none.
  CDlg_Modely(CZnacka* brand, int order, CWnd* parent);
  ~CDlg_Modely() override;

  CModel* AktualniModel() const { return mp_Model; }
  CDlg_Obrazky& Obrazky() { return m_Obrazky; }
  void QueryViews_Grid(int request, CGrid* grid) override;
  void GetItemInfo_Grid(structGridItemInfo& info) override;

protected:
  void NastavResize() override;
  void Zalohuj(CZalohaUrovne& zaloha) override { zaloha.Zalohuj(mp_Znacka); }
  void FillGrid() override;
  void SetSelectGrid() override;
  int PoradoveCislo(void* row) override;
  bool PolozkySeznamu(int column, void* row, std::vector<std::string>& entries, bool& sorted) override;
  bool HodnotaShora(int column, void* above, void* edited, structGridItemInfo& value) override;
  const structRozsah* Rozsah(int column) const override;
  void PoZmeneVyberu() override;
  void OnDokumentace();
  DECLARE_MESSAGE_MAP()

private:
  friend struct LevelDialogTestAccess;
  void Cti(const CModel& model, int column, structGridItemInfo& info) const;
  void Uloz(CModel& model, int column, structGridItemInfo& info);
  // The picture viewer of the current model's pictures: informed when it
  // exists; show creates and shows it.
  void PredejObrazky(bool show);

  CDlg_Obrazky m_Obrazky;  // its window is created on first use
  CZnacka* mp_Znacka;  // not owned
  CModel* mp_Model;    // the current model, not owned
  int m_nEditIDM;      // edit flag of "IDM": 0x10 in the maker's own edition
};

// The models dialog of a dimensioning or choice dialog's working brand,
// modal; the models are edited in place and nothing is saved.
INT_PTR OtevriModely(CZnacka& brand, int order, CWnd* parent);

}  // namespace tobrask
