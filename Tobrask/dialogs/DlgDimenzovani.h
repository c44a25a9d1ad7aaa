// The general dimensioning dialog: a modeless window beside the host's own
// in which the designer sees the catalogue radiators that meet one request
// and hands one back. The selection logic is the core CVyberKatalogu; this
// class mirrors its lists into the combo boxes, shows its result in the grid
// and talks to the host window.
#pragma once

#include "Dimenzovani.h"
#include "Grid.h"
#include "VyberKatalogu.h"
#include "pdialog.h"

class CGrid;

namespace tobrask {

class CTeleso;

class CDlg_Dimenzovani : public CPDialog {
public:
  // Control ids of the templates.
  enum {
    IDD_NA_VYSKU = 20841, IDD_NA_SIRKU = 20849,
    IDC_MRIZKA = 25488, IDC_NASTAVENI = 1049, IDC_ULOZIT = 1056, IDC_ULOZIT_JAKO = 1050, IDC_ODSTRANIT = 1051,
    IDC_RYCHLA1 = 25578, IDC_RYCHLA7 = 25584, IDC_NEPTAT = 28721, IDC_NA_SIRKU = 25575, IDC_NA_VYSKU = 25576,
    IDC_VSE_ZNACKY = 25586, IDC_OBLIBENE = 25587, IDC_PRIDAT_OBLIBENE = 25596, IDC_ZNACKA = 25478,
    IDC_POZNAMKA = 1046, IDC_MODEL = 25479, IDC_MODELY = 1044, IDC_TYP = 25560, IDC_OMEZENI = 1028,
    IDC_VYSKA = 25558, IDC_HLOUBKA = 25569, IDC_DELKA = 1011, IDC_VSE = 25554, IDC_VYKON_MIN = 1009,
    IDC_VYKON_MAX = 1010, IDC_DELKA_MIN = 1054, IDC_DELKA_MAX = 1055, IDC_SPINAC_LT = 25570,
    IDC_SPINAC_QTP = 25571, IDC_LT_NEBO_QTP = 1036, IDC_POPIS = 25574, IDC_DRUH_M = 25472, IDC_DRUH_P = 25473,
    IDC_DRUH_A = 25474, IDC_ZAVRIT = 25476, IDC_ENTER = 1017
  };

  CDlg_Dimenzovani(const structDimenzovani& request, CWnd* host);
  ~CDlg_Dimenzovani() override;

  // The open dialog, or null.
  static CDlg_Dimenzovani* s_pInstance;
  // The export's part: shows an open dialog again, or builds one and creates
  // its window; null when the window cannot be created.
  static HWND Otevri(const structDimenzovani& request, CWnd* host);

  // DejPolozku with bit 0 clear: a radiator for the caller's record.
  int DejTeleso(structDimenzovani* record);

  int m_nSablona;
  HWND m_hAplikace;      // the host application's main window
  HWND m_hHostitel;
  CVyberKatalogu m_Vyber;
  CGrid* m_pGrid;
  int m_nVybranyRadek;
  CTeleso* m_pTeleso;
  int m_bPrenos;
  int m_bObnoveno;       // the last settings of the previous opening were taken
  int m_bZobrazit;       // the request asks to show a given radiator
  int m_bEnterMrizky;    // the grid answered this Enter already
  DWORD m_dwEnterCas;
  HHOOK m_hHlidac;       // sees the requests this thread sends (OnData)

protected:
  // For a variant of the dialog with its own template.
  CDlg_Dimenzovani(int templateId, const structDimenzovani& request, CWnd* host, int showGiven);

  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  BOOL QueryClose() override { return TRUE; }
  void PostNcDestroy() override;

  // What a variant of the dialog does its own way.
  virtual void NastavResize();
  virtual void PrenosDoOvladacu();
  virtual void CtiOvladace();
  // Whether a request's flags ask to show a given radiator.
  virtual bool ZobrazitDle(int flags) const { return (flags & DIM_ZOBRAZ) != 0; }
  // Index of the window placement and of the grid layout in the settings,
  // the layout's version and the grid's notification callback.
  virtual int IndexUmisteni() const;
  virtual int IndexMrizky() const;
  virtual WORD VerzeMrizky() const { return 3; }
  virtual GridNotifyCallback NotifikaceMrizky() const { return &CDlg_Dimenzovani::OnNotifyGridKAL; }
  // The current settings into the last-used ones at destruction.
  virtual void UlozPosledniNastaveni();
  // Prepares showing a given radiator; answers the file title its brand is
  // listed under.
  virtual CString PripravZobrazeni();
  virtual CString SouborOdpovedi(const CTeleso& radiator) const;
  // The answer's group fields.
  virtual void NaplnSkupinu(structDimenzovani& record);

  // Reads "Vše", the edits and the combos into the current settings.
  void CtiVyberOvladacu();
  void ZnicOkno();
  void PovolOvladace();
  void NastavPopis();
  void VyprazdniMrizku();
  void ZobrazSeznamy();
  void NastavNastaveni();
  void ZobrazTeleso();
  static int OnNotifyGridKAL(structGridNotify* record, CPDialog* owner);

private:
  // Life, window messages and commands (DlgDimenzovani.cpp).
  void OnOK() override;
  void OnCancel() override { OnOK(); }
  void OnClose() { ZnicOkno(); }
  void OnDestroy();
  BOOL OnHelpInfo(HELPINFO*);
  LRESULT OnZavriDialog(WPARAM, LPARAM);
  void OnEnter();
  void OnZmenaKomba(UINT id);
  void OnVyberKombaNeboNastaveni(UINT id);
  void OnFokusModelu();
  void OnZtrataFokusuModelu();
  void OnNeptat();
  void OnOblibene(UINT id);
  void OnSpinac(UINT id);
  void OnLTneboQTp();
  void OnModely();
  void PriZniceni();
  void OznacDruh();
  void OnDruhTlacitko(UINT id);
  void OnDruh(char kind);
  void OnOrientace(UINT id);
  void OnRychlaTlacitko(UINT id) { OnRychlaVolba((int)(id - IDC_RYCHLA1)); }
  void OnRychlaVolba(int index);
  void OnUlozit();
  void OnUlozitJako();
  void OnOdstranit();
  void OnPoznamka();
  void OnNapoveda();
  LRESULT OnData(WPARAM, LPARAM lParam);
  void NastavRychlouVolbu();

  // Combo boxes and edits (DimenzovaniKomba.cpp).
  void ZobrazSeznam(int id, const CSeznamVolby& list);
  void OnVyberKomba(int id);
  void OnVyberNastaveni();
  void NastavEdity();
  int CtiEdit(int id, int fallback) const;
  void OnEditZtratilFokus(int id);
  void VyberRaduPodleJmena(const char* name);

  // The result grid and the answers (DimenzovaniMrizka.cpp).
  void QueryViewsGrid(int request, CGrid* grid);
  void GetItemInfo_Grid(structGridItemInfo& info);
  int SetSelectGrid();
  void Vyhledej();
  void ZobrazVysledek(CTeleso* preselected);
  void CtiMeze(structDimenzovani& record);
  void NaplnOdpoved(structDimenzovani& record, CTeleso& radiator);
  // Sends the selected radiator to the host with the flags (and the cooling
  // flag): sent at once as the selection moves and by the Enter button,
  // posted for the grid's Enter and double click. FALSE without a selection.
  enum class Doruceni { Hned, Postou };
  BOOL Odpovez(int flags, Doruceni how);
  // The grid's Enter or double click: the final answer, and the radiator
  // into the favourites when asked.
  void OdpovedKonecna();
  void PridejOblibene(const CTeleso& radiator);

  DECLARE_MESSAGE_MAP()
};

// Adds the text to a combo box and gives the new item the value; a refused
// text gets no value.
int ComboAddString(HWND dialog, int id, const char* text, INT_PTR value);
// Moves and sizes a dialog to a stored placement, kept on the screen; an
// all-zero placement (none stored) leaves the dialog where it is.
void PouzijUmisteni(HWND window, const WINDOWPLACEMENT& placement);
// Shows a topic of an HTML Help file ("file::/page.html").
void ZobrazNapovedu(HWND owner, const char* topic);

}  // namespace tobrask
