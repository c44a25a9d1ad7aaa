// The manufacturer's dimensioning dialog: what it does differently from the
// general dimensioning dialog it is built on.
#include "DlgDimVELUNA.h"

#include <string.h>

#include "CallStack.h"
#include "KatalogSoubor.h"
#include "Knihovna.h"
#include "pstring.h"

namespace tobrask {

CDlg_DimVELUNA* CDlg_DimVELUNA::s_pInstance = nullptr;

BEGIN_MESSAGE_MAP(CDlg_DimVELUNA, CDlg_Dimenzovani)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CDlg_DimVELUNA::CDlg_DimVELUNA(const char* radiators, const char* convectors, const structDimenzovani& request,
                               CWnd* host)
    : CDlg_Dimenzovani(IDD, request, host, JeZobrazeni(request.Priznaky)),
      m_strCenikTeles(radiators ? radiators : ""),
      m_strCenikKonvektoru(convectors ? convectors : "") {
  // Heating only, its own checks and brand files.
  m_Vyber.Chlazeni = 0;
  m_Vyber.DialogVyrobce = 1;
  // The template's restriction combo has no items: no restriction applies.
  m_Vyber.ComboOmezeni.Vyprazdni();
}

CDlg_DimVELUNA::~CDlg_DimVELUNA() {
  if (s_pInstance == this) s_pInstance = nullptr;
}

HWND CDlg_DimVELUNA::Otevri(const char* radiators, const char* convectors, const structDimenzovani& request,
                            CWnd* host) {
  CALL_STACK_MESSAGE("CDlg_DimVELUNA::Otevri()");
  if (s_pInstance && s_pInstance->m_hWnd) {
    s_pInstance->ShowWindow(SW_SHOW);
    return s_pInstance->m_hWnd;
  }
  CDlg_DimVELUNA* dialog = new CDlg_DimVELUNA(radiators, convectors, request, host);
  s_pInstance = dialog;
  const BOOL created = dialog->Create(IDD, nullptr);
  // A window destroyed during its creation has deleted its object already.
  if (s_pInstance != dialog) return nullptr;
  if (created && dialog->m_hWnd) return dialog->m_hWnd;
  delete dialog;
  s_pInstance = nullptr;
  return nullptr;
}

void CDlg_DimVELUNA::NastavResize() {
  static const int selection[] = {1032, 1040, IDC_ZNACKA, IDC_POZNAMKA, 1041, IDC_MODEL, IDC_MODELY, 1042, IDC_TYP,
                                  1043, IDC_OMEZENI, IDC_VYSKA, IDC_HLOUBKA, IDC_DELKA, IDC_VSE, 1045,
                                  IDC_VYKON_MIN, 1047, IDC_VYKON_MAX, 1048, 1052, IDC_DELKA_MIN, 1053,
                                  IDC_DELKA_MAX, 1057, IDC_SPINAC_LT, IDC_SPINAC_QTP, IDC_LT_NEBO_QTP, IDC_POPIS};
  for (int id : selection)
    if (GetDlgItem(id)) SetResize(id, 50, 0, 0, 0);
  SetResize(IDC_MRIZKA, 0, 0, 100, 100);
  SetResize(IDC_ZAVRIT, 100, 100, 0, 0);
}

// Nothing moves back from the controls.
void CDlg_DimVELUNA::Transfer(CTransfer* t) {
  if (t->Direction == CTransfer::ToDialog) PrenosDoOvladacu();
}

void CDlg_DimVELUNA::PrenosDoOvladacu() {
  CALL_STACK_MESSAGE("CDlg_DimVELUNA::PrenosDoOvladacu()");
  if (!m_hWnd) return;
  m_bPrenos = m_Vyber.Prenos = 1;
  CheckDlgButton(IDC_SPINAC_LT, m_Vyber.SpinacLT ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SPINAC_QTP, m_Vyber.SpinacQTp ? BST_CHECKED : BST_UNCHECKED);
  NastavPopis();
  // The last settings whatever their name.
  m_Vyber.Nastaveni = Nastaveni().PosledniNastaveni;
  NactiCeniky();
  m_Vyber.FillComboZnacka();
  ZvolPrvniCenik();
  m_Vyber.FillComboModel();
  if (m_bZobrazit)
    ZobrazTeleso();
  else
    NastavNastaveni();
  m_bPrenos = m_Vyber.Prenos = 0;
}

// A first opening has no brand stored: the first price list the host names
// that could be read is chosen, so that the dialog opens with its radiators.
void CDlg_DimVELUNA::ZvolPrvniCenik() {
  structNastaveni& nastaveni = m_Vyber.Nastaveni;
  if (nastaveni.Znacka[0] || m_Vyber.Znacky.Count == 0 || !m_Vyber.Znacky[0]) return;
  snprintf(nastaveni.Znacka, sizeof nastaveni.Znacka, "%s", m_Vyber.Znacky[0]->BrandName);
}

void CDlg_DimVELUNA::NactiCeniky() {
  VyprazdniMrizku();
  m_Vyber.NactiCeniky(m_strCenikTeles, m_strCenikKonvektoru);
}

// The brand is listed under the full path of its price list; outside the
// transfer the price lists are read again first.
CString CDlg_DimVELUNA::PripravZobrazeni() {
  if (!m_bPrenos) {
    NactiCeniky();
    m_Vyber.FillComboZnacka();
  }
  return m_Vyber.Pozadavek.Soubor;
}

// Always the "70" name of the price list, whatever its own format.
CString CDlg_DimVELUNA::SouborOdpovedi(const CTeleso& radiator) const {
  (void)radiator;
  CString title = m_Vyber.PracovniZnacka.FileTitle;
  const CZnacka* listed = reinterpret_cast<const CZnacka*>(m_Vyber.ComboZnacka.VybranaData(0));
  if (title.IsEmpty() && listed) title = TitulSouboru(listed->FileTitle);
  return title + ".P70";
}

// No named settings: no group on any answer.
void CDlg_DimVELUNA::NaplnSkupinu(structDimenzovani& record) {
  record.CisloSkupiny = -1;
  memset(record.NazevSkupiny, 0, sizeof record.NazevSkupiny);
}

void CDlg_DimVELUNA::UlozPosledniNastaveni() {
  CDlg_Dimenzovani::UlozPosledniNastaveni();
  pstrncpy(Nastaveni().PosledniNastaveni.Nazev, "PosledniNastaveni", structNastaveni::NAME);
}

// The close path asks nothing.
void CDlg_DimVELUNA::OnOK() {
  CALL_STACK_MESSAGE("CDlg_DimVELUNA::OnOK()");
  CtiOvladace();
  ZnicOkno();
}

int CDlg_DimVELUNA::OnNotifyGridDimVELUNA(structGridNotify* record, CPDialog* owner) {
  return OnNotifyGridKAL(record, owner);
}

}  // namespace tobrask
