// The item dialogs of the catalogue editor: data exchange only.
#include "PolozkyDialogy.h"

#include "Knihovna.h"

namespace tobrask {

BOOL CDlg_Soubor::OnInitDialog() {
  const BOOL result = COkDialog<CPDialog>::OnInitDialog();
  const bool maker = Stav().Edice && Stav().Edice->Druh == EDICE_VLASTNI;
  ShowItem(25484, maker);
  ShowItem(25485, maker);
  return result;
}

void CDlg_Soubor::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 25479, m_strSoubor);
  DDV_MaxChars(dx, m_strSoubor, 255);
  DDX_Text(dx, 25478, m_strZnacka);
  DDV_MaxChars(dx, m_strZnacka, 40);
  DDX_Text(dx, 25480, m_strDokumentace);
  DDV_MaxChars(dx, m_strDokumentace, 255);
  DDX_Text(dx, 25481, m_strVerze);
  DDV_MaxChars(dx, m_strVerze, 50);
  DDX_Text(dx, 25482, m_nCislo);
  DDX_Text(dx, 25314, m_strPoznamka);
  DDV_MaxChars(dx, m_strPoznamka, 512);
  DDX_Text(dx, 25484, m_nID);
}

BOOL CDlg_Model::OnInitDialog() {
  const BOOL result = COkDialog<CPDialog>::OnInitDialog();
  ::SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  for (int i = 0; i < m_Obrazky.GetSize(); i++) ::SendDlgItemMessageA(m_hWnd, 1038, CB_ADDSTRING, 0, (LPARAM)(const char*)m_Obrazky[i]);
  ::SendDlgItemMessageA(m_hWnd, 1038, CB_SETCURSEL, 0, 0);
  return result;
}

void CDlg_Model::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 25486, m_strNazev);
  DDV_MaxChars(dx, m_strNazev, 50);
  DDX_Check(dx, 25595, m_bChlazeni);
  DDX_Text(dx, 25314, m_strPoznamka);
  DDV_MaxChars(dx, m_strPoznamka, 500);
  DDX_Text(dx, 1006, m_nPoradi);
}

void CDlg_Model::OnOK() {
  m_Obrazky.RemoveAll();
  const int count = (int)::SendDlgItemMessageA(m_hWnd, 1038, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    char text[MAX_PATH] = "";
    if (::SendDlgItemMessageA(m_hWnd, 1038, CB_GETLBTEXTLEN, i, 0) < (LRESULT)sizeof text)
      ::SendDlgItemMessageA(m_hWnd, 1038, CB_GETLBTEXT, i, (LPARAM)text);
    if (text[0]) m_Obrazky.Add(text);
  }
  CDialog::OnOK();
}

void CDlg_Rada::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 25486, m_strNazev);
  DDV_MaxChars(dx, m_strNazev, 50);
  DDX_Text(dx, 25314, m_strPoznamka);
  DDV_MaxChars(dx, m_strPoznamka, 500);
  DDX_Text(dx, 1006, m_nPoradi);
}

void CDlg_Teleso::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 1006, m_nPoradi);
  DDX_Text(dx, 25555, m_nDelka);
}

void CDlg_UpravaCeny::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 25482, m_strHodnota);
  DDV_MaxChars(dx, m_strHodnota, 10);
  DDX_Radio(dx, 25493, m_nDruh);
}

}  // namespace tobrask
