// The catalogue editor "TobraskKatalog": the catalogue files of one kind in
// grid 1 and, for the file chosen there, its models, rows and radiators in
// grids 2 to 4, refilled by one worker thread. Every change is written to
// the open catalogue file at once; only after a save that failed does the
// editor keep its edits back: it stays on the open file and asks at closing.
#pragma once

#include <atomic>
#include <vector>

#include "Grid.h"
#include "Katalog.h"
#include "Znacka.h"
#include "array.h"
#include "PolozkyDialogy.h"
#include "pdialog.h"
#include "splitter.h"

class CIdStream;

namespace tobrask {

// The stream of a catalogue load in progress, so that another thread can
// abort it (null while nothing loads).
extern std::atomic<CIdStream*> g_pNacitanyProud;

class CDlg_Edit;
class CDlgUroven;
// The worker's start record: the host's thread routine calls Funkce(record).
struct structStartVlakna {
  CDlg_Edit* Dialog;
  void(__cdecl* Funkce)(structStartVlakna*);
};

class CDlg_Edit : public CPDialog {
public:
  enum {
    IDD = 20830,
    IDC_VSE = 25586, IDC_OBLIBENE = 25587, IDC_VYSKA = 25558, IDC_VYHLEDAT = 28718, IDC_ODSTRANIT_FILTR = 28717,
    IDC_GRID1 = 25450, IDC_GRID2 = 25451, IDC_GRID3 = 25452, IDC_GRID4 = 25453, IDC_CHLAZENI = 25594,
    IDC_SPLITTER = 25553, IDC_POCET = 25557, IDC_POZN_SOUBOR = 25462, IDC_POZN_MODEL = 25454,
    IDC_POZN_RADA = 25455, IDC_DRUH_M = 25472, IDC_DRUH_P = 25473, IDC_DRUH_A = 25474, IDC_70 = 25493,
    IDC_80 = 28720, IDC_UPDATE = 25487, IDC_IMPORT_DOS = 1017, IDC_FIRMA = 25551, IDC_IMPORT = 25552,
    IDC_VYPOCET = 28709, IDC_OK = 25476
  };
  enum {
    CMD_NOVY = 45990, CMD_OTEVRIT = 45991, CMD_ODSTRANIT = 45992, CMD_DUPLIKOVAT = 45993, CMD_IMPORT = 45994,
    CMD_EXPORT = 45995, CMD_SEZNAM = 45996, CMD_ZVYRAZNENI = 45997, CMD_CENA = 45998, CMD_DATUM = 45999,
    CMD_CSV = 46000, CMD_PRIDAT_OBL = 46001, CMD_ODEBRAT_OBL = 46002, CMD_B0 = 46005, CMD_XLS_RADY = 46006,
    CMD_XLS_TELESA = 46007, CMD_OBRAZKY = 46009, CMD_TLAK = 46011, CMD_ULOZ_80 = 46013, CMD_ULOZ_70 = 46014
  };
  static const int NEJVETSI_VYSKA = 10000;  // mm, the height filter's range
  static const char* const HINT_PRAVYM;  // "Klikněte pravým tlačítkem na pracovní ploše okna."

  CDlg_Edit(LPTHREAD_START_ROUTINE callWithCallStack, CWnd* parent);
  ~CDlg_Edit() override;

  // Files (DlgEditSoubory.cpp).
  void NastavAdresar();
  void NactiSeznamZnacek();
  int NactiSouborZnacky(CZnacka* brand, const char* path, int mode);
  // Both answer whether the files were written; a failure is told in a box.
  bool UlozZnacku();
  bool UlozSouborZnacky(CZnacka* brand);
  void OznacDuplicity(CZnacka* brand);
  // "Počet těles v souboru": the brand's radiators.
  void UkazPocetTeles(const CZnacka& brand);
  // The catalogue file of a file-list entry in the current kind or edition.
  CString CestaSouboru(const char* title) const;
  char DruhPripony() const { return Pripona()[0]; }
  bool JeVyrobce() const;
  int DruhEdice() const;

  CGrid* mp_Grid1;
  CGrid* mp_Grid2;
  CGrid* mp_Grid3;
  CGrid* mp_Grid4;

protected:
  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  void OnOK() override;
  void OnCancel() override;

private:
  friend struct EditorTestAccess;
  // Life and commands (DlgEdit.cpp).
  void NastavResize();
  BOOL VytvorMrizky();
  void SpustVlakno();
  void NastavSplitter();
  // The buttons' and the local menu's commands; none runs before the grids exist.
  void OnOblibeneTlacitko(UINT id);
  void OnChlazeni();
  void OnDruhTlacitko(UINT id);
  void OnVarianta70();
  void OnVarianta80();
  void OnVyhledat();
  void OnOdstranitFiltr();
  void OnUpdate();
  void OnImport();
  void OnVypocet();
  void OnMenu(UINT id);
  bool OnPrepniOblibene();
  void OnDruh(int kind);
  void OnVarianta(int variant);
  void NastavVariantu(int variant);
  // The kind, variant and favourites radios as the settings are (after a
  // switch that was not made).
  void NastavPrepinace();
  // Closing: true when nothing is left unsaved or the designer lets it go
  // (No drops the edits).
  bool MuzeZavrit();
  // Before another file, kind or list replaces the open brand: it is saved,
  // and when that fails the designer is asked as at closing.
  bool MuzeNahraditZnacku();
  void OnVyberFirmy();
  void OnTimer(UINT_PTR id);
  void OnCasovacNacitani();
  void OnDestroy();
  BOOL OnHelpInfo(HELPINFO*);
  void VynulujIndexy();
  void Znovu();
  void OnMenuPrikaz(int id);
  const char* Pripona() const;

  // Worker (DlgEditVlakno.cpp).
  static void __cdecl Fill_Grid234(structStartVlakna* record);
  void SmyckaVlakna();
  bool PlnGrid2();
  bool PlnGrid3();
  bool PlnGrid4();
  void PockejNaVlakno();
  void PozadejPlneni(int grid2, int grid3, int grid4);
  void UkonciVlakno();

  // Grids (DlgEditMrizky.cpp).
  static int Notify_Grid1(structGridNotify* record, CPDialog* owner);
  static int Notify_Grid2(structGridNotify* record, CPDialog* owner);
  static int Notify_Grid3(structGridNotify* record, CPDialog* owner);
  static int Notify_Grid4(structGridNotify* record, CPDialog* owner);
  int NotifyRows(int grid, structGridNotify* record);
  int Klavesa(int grid, structGridNotify* record);
  void QueryViewsGrid1(int request, CGrid* grid);
  void QueryViews_Grid2(int request, CGrid* grid);
  void QueryViews_Grid3(int request, CGrid* grid);
  void QueryViews_Grid4(int request, CGrid* grid);
  void GetItemInfo_Grid1(structGridItemInfo& info);
  void GetItemInfo_Grid2(structGridItemInfo& info);
  void GetItemInfo_Grid3(structGridItemInfo& info);
  void GetItemInfo_Grid4(structGridItemInfo& info);
  void OnFocusGrid(int grid);
  int GetSelectGrid1(int* index, CZnacka** item);
  int GetSelectGrid2(int* index, CModel** item);
  int GetSelectGrid3(int* index, CRada** item);
  int GetSelectGrid4(int* index, CTeleso** item);
  void SetSelectGrid1();
  void SetSelectGrid2();
  void SetSelectGrid3();
  void SetSelectGrid4();
  void CleanGrid2();
  void CleanGrid3();
  void CleanGrid4();
  void VyprazdniMrizkyPodSeznamem();
  int GetSelectedCount(CGrid* grid) const;
  template <class T> void Vybrane(CGrid* grid, TIndirectArray<T>& out) const;
  void Fill_Grid1();
  void Vyhledat();
  const char* OdmitnutaVyska(int* vyska) const;
  void OdstranitFiltr();
  int FiltrVyskyRada(const CRada* row) const;
  int FiltrVyskyModel(const CModel* model) const;
  int FiltrVyskyZnacka(const CZnacka* brand) const;
  bool ModelProjde(const CModel* model) const;
  bool RadaProjde(const CRada* row) const;
  void GridLocalMenu(int x, int y, int argument);
  void LocalMenu_Grid2(int x, int y, int argument);
  void LocalMenu_Grid3(int x, int y, int argument);
  void LocalMenu_Grid4(int x, int y, int argument);
  void UkazMenu(int grid, int x, int y, int argument);
  void ZastavANacitani();
  bool Omezeno() const;

  // Editing (DlgEditOperace.cpp).
  void NovaPolozkaGrid1(CZnacka* templ);
  void NovaPolozkaGrid2(CModel* templ);
  void NovaPolozkaGrid3(CRada* templ);
  void NovaPolozkaGrid4(CTeleso* templ);
  void OtevritGrid1();
  void OtevritGrid2();
  void OtevritGrid3();
  void OtevritGrid4();
  void ZrusitPolozkuGrid2();
  void ZrusitPolozkuGrid3();
  void ZrusitPolozkuGrid4();
  void RozsirenySeznamGrid2();
  void RozsirenySeznamGrid3();
  void RozsirenySeznamGrid4();
  // The editor's neighbour grid, save and worker for a level dialog.
  void NastavSousedy(CDlgUroven& dialog, CGrid* neighbours);
  // After a level dialog of grid 2, 3 or 4: save and refill, or refill only.
  void PoRozsirenemSeznamu(const CDlgUroven& dialog, INT_PTR result, int grid);
  void OdstranZvyrazneni(int grid);
  void UpravaCenyGrid1();
  void UpravaCenyGrid2();
  void UpravaCenyGrid3();
  void ZmenaDataGrid2();
  void ZmenaDataGrid3();
  void PridejKOblibenymGrid1();
  void PridejKOblibenymGrid2();
  void PridejKOblibenymGrid3();
  void OdeberZOblibenychGrid1();
  void OdeberZOblibenychGrid2();
  void OdeberZOblibenychGrid3();
  void UlozPoOdebraniOblibenych();
  template <class T> std::vector<T*> CileUpravy(CGrid* grid, T* current) const;
  template <class T> void UpravCeny(const std::vector<T*>& targets);
  void ObnovMrizky();

  // Transfer files, company list, CSV, pictures and workbooks (DlgEditPrenos.cpp).
  void ImportGrid1();
  void ImportGrid2();
  void ImportGrid3();
  void ImportGrid4();
  void ExportGrid1();
  void ExportGrid2();
  void ExportGrid3();
  void ExportGrid4();
  void NactiCiselnikFirem();
  void UpdateTelesa();
  void ExportCSV();
  void NepouziteObrazky();
  void ExportXLS(int mode);
  void ImportGrid(int grid);
  void ExportGrid(int grid);
  void SaveAs(int variant);

public:
  // Worker protocol (all plain 32-bit flags).
  volatile int m_bInternalSelect;
  volatile int m_bWaiting;
  volatile int m_bStop;
  volatile int m_bFillGrid2;
  volatile int m_bFillGrid3;
  volatile int m_bFillGrid4;
  volatile int m_bReload;
  volatile int m_bLoading;
  volatile int m_bKonec;     // the dialog ends: the worker leaves its loop

  CPSplitterH* mp_Splitter;
  int m_nImportGrid;
  int m_nMenuGrid;
  int m_nIndexGrid1, m_nIndexGrid2, m_nIndexGrid3, m_nIndexGrid4;
  int m_nDruh;
  int m_nVarianta;
  int m_bZmena;
  int m_bNeulozeno;  // the last save of the open file failed: its edits are only here
  int m_bVyberSeznamu;  // the file grid's selection is set by the refilled list, not by the designer
  int m_nFirma;  // the company list's entry of the open folder
  int m_bVyrobce;
  int m_bOznacitB0;
  int m_bFiltr;
  int m_nVyska;
  int m_bPrevod;
  int m_nDruhEdice;
  CZnacka m_Znacka;
  CZnacka* mp_AktZnacka;
  CModel* mp_AktModel;
  CRada* mp_AktRada;
  CTeleso* mp_AktTeleso;
  CModel* volatile mp_SelectModel;
  CRada* volatile mp_SelectRada;
  CTeleso* volatile mp_SelectTeleso;
  LPTHREAD_START_ROUTINE m_pCallWithCallStack;
  int m_bChlazeni;
  HANDLE m_hStop;
  HANDLE m_hThread;
  DWORD m_dwThreadId;
  structStartVlakna m_Start;
  TIndirectArray<CZnacka> m_Seznam{10, 2, 1};
  CString m_strAdresar;
  int m_bInicializovano;

  DECLARE_MESSAGE_MAP()
};

// The company-list entry of a company number: its folder code (3 characters)
// and company name; 0 when the list holds no such company.
int VybranaFirma(int number, char* folderCode, char* name, int nameSize);

// "Nové datum": the date text of the date change.
class CDlg_Datum : public COkDialog<CDialog> {
public:
  enum { IDD = 20845, IDC_DATUM = 1072 };
  explicit CDlg_Datum(CWnd* parent) : COkDialog<CDialog>(IDD, parent) {}
  CString m_strDatum;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

}  // namespace tobrask
