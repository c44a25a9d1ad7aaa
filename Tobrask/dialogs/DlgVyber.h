// The modal choice dialog "TobraskKatalog - výběr": the designer enters the
// design temperatures, a required output with its window, optionally a
// length, and three correction factors, searches a catalogue and picks a
// radiator, which goes to the parent window by WM_DIMENZOVANI_DATA (flag 1
// on every new row, flag 2 when the dialog closes with a choice). The exports run it when
// a host calls them without a request record.
#pragma once

#include "Dimenzovani.h"
#include "Grid.h"
#include "VolbaTelesa.h"
#include "VyberKatalogu.h"
#include "pdialog.h"

namespace tobrask {

class CDlg_Vyber : public CPDialog {
public:
  enum {
    IDD = 20840,
    IDC_TI = 1021, IDC_TW1 = 1006, IDC_TW2 = 1007, IDC_QTP = 1008, IDC_MIN = 1009, IDC_MAX = 1010,
    IDC_SPINAC_DELKY = 25498, IDC_DELKA = 1011, IDC_DELKA_MIN = 1012, IDC_DELKA_MAX = 1013,
    IDC_FI1 = 1014, IDC_FI2 = 1015, IDC_FI3 = 1016, IDC_VYBER_FI1 = 1018, IDC_VYBER_FI2 = 1019,
    IDC_VYBER_FI3 = 1020, IDC_VYHLEDAT = 28718, IDC_DRUH_M = 25472, IDC_DRUH_P = 25473, IDC_DRUH_A = 25474,
    IDC_NASTAVENI = 1049, IDC_ULOZIT = 1056, IDC_ULOZIT_JAKO = 1050, IDC_ODSTRANIT = 1051, IDC_LT_A_QTP = 1035,
    IDC_LT_NEBO_QTP = 1036, IDC_ZNACKA = 25478, IDC_MODEL = 25479, IDC_MODELY = 1044, IDC_TYP = 25480,
    IDC_OMEZENI = 1028, IDC_MRIZKA = 25488, IDC_CS = 25493, IDC_DE = 25494, IDC_EN = 25495, IDC_ZAVRIT = 25476,
    IDC_OTEVRIT = 45991, IDC_ROZSIRENY = 45992
  };
  // Texts of NastavJazyk: the Czech id; + 1 German, + 2 English, + 3 the fourth language.
  enum {
    TXT_TITULEK = 26902, TXT_VSE = 26914, TXT_NAPOVEDA_MRIZKY = 26918, TXT_NIC = 26926, TXT_ULOZIT_ZMENY = 26930,
    TXT_OMEZENI = 26934
  };

  explicit CDlg_Vyber(CWnd* parent);
  ~CDlg_Vyber() override;

  // The current language's text of a Czech text id.
  static CString Text(int czechId);

protected:
  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  void Validate(CTransfer* t) override;
  // IDOK (Enter runs the default button "Zavřít" instead) closes as it does.
  void OnOK() override { OnZavrit(); }

private:
  // Life, commands and settings (DlgVyber.cpp).
  void NastavResize();
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  void OnZmenaKomba(UINT id);
  void OnVyberKomba(int id);
  void OnVyberNastaveni();
  void OnFokusModelu() { SetDefID(IDC_MODELY); }
  void OnZtrataFokusuModelu() { SetDefID(IDC_ZAVRIT); }
  void OnZmenaEditu(UINT id);
  void OnDruhTlacitko(UINT id) { OnDruh("MPA"[id - IDC_DRUH_M]); }
  void OnDruh(char kind);
  void OnJazyk(UINT id);
  void OnSpinacDelky();
  void OnFaktor(int button);
  void OnModely();
  void OnBezFunkce(UINT) {}
  void OnUlozitJako();
  void OnOdstranit();
  void FillComboNastaveni();
  void EnableControls();
  void NastavNastaveni();
  void NactiNastaveni();
  void UlozNastaveni();
  void NastavJazyk();
  void ZobrazSeznam(int id, const CSeznamVolby& list);
  void ZobrazSeznamy();
  void OnZavrit();
  void OnDestroy();
  BOOL OnHelpInfo(HELPINFO*);

  // Search, grid and hand-over (DlgVyberMrizka.cpp).
  static int Notify_Grid(structGridNotify* record, CPDialog* owner);
  void GridLocalMenu();
  int SetSelectGrid();
  void VyprazdniMrizku();
  int KontrolaZadani();
  void Vyhledej();
  void Odpoved(int flags);

  int m_bPrenos;
  CGrid* m_pGrid;
  int m_nVybranyRadek;
  CTeleso* m_pTeleso;
  structDimenzovani m_Odpoved;
  CVyberKatalogu m_Jadro;   // catalogue folder, working brand, model and row, current settings
  CVolbaTelesa m_Volba;
  double m_dFaktor;
  double m_dVykon;          // required output
  int m_nDelka;             // entered length
  int m_bHledano;           // a search has run: the grid's hint is the empty-result text
  HWND m_hRodic;            // receives the answers; may be none

  DECLARE_MESSAGE_MAP()
};

// The factor dialogs behind the buttons "..." (1018 φ0, 1019 φx, 1020 φp):
// runs the button's dialog modally; 1 and the factor on OK.
int VyberFaktor(int button, CWnd* parent, double& factor);

}  // namespace tobrask
