// The item dialogs of the catalogue editor: each only holds and checks the
// values of one file, model, row or radiator, or of a price adjustment; the
// editor fills them before DoModal and copies them back after IDOK.
#pragma once

#include <afxwin.h>

#include <functional>

#include "pdialog.h"

namespace tobrask {

// The item dialogs' OK button is 25476, not IDOK: it runs the standard OK.
template <class Base> class COkDialog : public Base {
public:
  using Base::Base;

  DECLARE_MESSAGE_MAP()
};

BEGIN_TEMPLATE_MESSAGE_MAP(COkDialog, Base, Base)
  ON_BN_CLICKED(25476, OnOK)
END_MESSAGE_MAP()

class CDlg_Soubor : public COkDialog<CPDialog> {
public:
  enum { IDD = 20836 };
  explicit CDlg_Soubor(CWnd* parent) : COkDialog<CPDialog>(IDD, parent) {}
  CString m_strDokumentace, m_strSoubor, m_strZnacka, m_strVerze, m_strPoznamka;
  int m_nID = 0;
  int m_nCislo = 0;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};

class CDlg_Model : public COkDialog<CPDialog> {
public:
  enum { IDD = 20832 };
  CDlg_Model(int x, int y, CWnd* parent) : COkDialog<CPDialog>(IDD, parent), m_nX(x), m_nY(y) {}
  CString m_strNazev, m_strPoznamka;
  int m_nPoradi = 0;
  int m_bChlazeni = 0;
  int m_nX, m_nY;
  CStringArray m_Obrazky;

  // The chosen picture files, in order: each becomes an entry of the combo
  // box (a repeated one or one outside the picture folder is told and left
  // out) and its folder is remembered for the next choice.
  void PridejSoubory(const CStringArray& paths);
  // "&Odebrat": the selected entry goes, the first is selected.
  void OdeberVybrany();
  static UINT_PTR CALLBACK OpenFileHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  // The open-file dialog of "Při&dat"; tests replace it. FALSE when nothing was chosen.
  static BOOL (*s_pVyberSouboru)(CDlg_Model& dialog, CStringArray& paths);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

private:
  void OnPridat();

  DECLARE_MESSAGE_MAP()
};

class CDlg_Rada : public COkDialog<CPDialog> {
public:
  enum { IDD = 20833 };
  explicit CDlg_Rada(CWnd* parent) : COkDialog<CPDialog>(IDD, parent) {}
  CString m_strNazev, m_strPoznamka;
  int m_nPoradi = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CDlg_Teleso : public COkDialog<CPDialog> {
public:
  enum { IDD = 20834 };
  explicit CDlg_Teleso(CWnd* parent) : COkDialog<CPDialog>(IDD, parent) {}
  int m_nPoradi = 0;
  int m_nDelka = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// OK takes the value only when the whole text is one number within its
// kind's range (HodnotaUpravyVRozsahu) and the check of its results lets it:
// otherwise a box tells why and the dialog stays open with the text.
class CDlg_UpravaCeny : public COkDialog<CDialog> {
public:
  enum { IDD = 20844, IDC_HODNOTA = 25482 };
  explicit CDlg_UpravaCeny(CWnd* parent) : COkDialog<CDialog>(IDD, parent), m_strHodnota("0") {}
  CString m_strHodnota;
  int m_nDruh = 0;
  double m_dHodnota = 0;  // the value read, after IDOK
  // The box for an adjustment that would price a radiator outside the price
  // range, or empty; set by the editor.
  std::function<CString(int kind, double value)> m_Kontrola;

  // The box for a text that is no value of the kind, or empty (then *value
  // holds the number).
  static CString Odmitnuti(int kind, const char* text, double* value);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
};

}  // namespace tobrask
