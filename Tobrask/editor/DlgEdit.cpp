// The catalogue editor's life: construction, OnInitDialog, Transfer, the
// commands of its buttons and radios, the company choice, the delayed file
// choice (WM_TIMER), destruction.
#include "DlgEdit.h"

#include <string.h>

#include "CallStack.h"
#include "DlgUrovne.h"
#include "Kalkulator.h"
#include "Knihovna.h"
#include "gdi.h"
#include "strutil.h"
#include "trace.h"

namespace tobrask {

// Shared with the dimensioning dialogs (DlgDimenzovani.cpp).
void PouzijUmisteni(HWND window, const WINDOWPLACEMENT& placement);
void ZobrazNapovedu(HWND owner, const char* topic);

const char* const CDlg_Edit::HINT_PRAVYM = "Klikněte pravým tlačítkem na pracovní ploše okna.";

namespace {

// The kind index of an extension: 0 "M", 1 "P", 2 "A", -1 otherwise.
int IndexDruhu(const char* extension) {
  // The first character alone decides, so "M70" and "M80" both give 0; an empty extension gives
  // -1.
  switch (extension[0]) {
    case 'M': return 0;
    case 'P': return 1;
    case 'A': return 2;
  }
  return -1;
}

// The library's template of a kind index (0 M, 1 P, 2 A).
char* Sablona(int kind) {
  // An index other than 0 and 2 gets the P template, -1 included, so Transfer tests for a negative
  // index before it asks.
  CStavKnihovny& state = Stav();
  return state.Sablony[kind == 0 ? CStavKnihovny::M : kind == 2 ? CStavKnihovny::A : CStavKnihovny::P];
}

}  // namespace

CDlg_Edit::CDlg_Edit(LPTHREAD_START_ROUTINE callWithCallStack, CWnd* parent)
    : CPDialog(IDD, parent),
      mp_Grid1(nullptr), mp_Grid2(nullptr), mp_Grid3(nullptr), mp_Grid4(nullptr),
      m_bInternalSelect(0), m_bWaiting(0), m_bStop(0), m_bFillGrid2(0), m_bFillGrid3(0), m_bFillGrid4(0),
      m_bReload(0), m_bLoading(0), m_bKonec(0),
      mp_Splitter(nullptr), m_nImportGrid(0), m_nMenuGrid(0),
      m_nIndexGrid1(0), m_nIndexGrid2(0), m_nIndexGrid3(0), m_nIndexGrid4(0),
      m_nDruh(1), m_nVarianta(0), m_bZmena(0), m_bNeulozeno(0), m_bVyberSeznamu(0), m_nFirma(0), m_bVyrobce(0),
      m_bOznacitB0(0), m_bFiltr(0), m_nVyska(0),
      m_bPrevod(0), m_nDruhEdice(0),
      mp_AktZnacka(nullptr), mp_AktModel(nullptr), mp_AktRada(nullptr), mp_AktTeleso(nullptr),
      mp_SelectModel(nullptr), mp_SelectRada(nullptr), mp_SelectTeleso(nullptr),
      m_pCallWithCallStack(callWithCallStack), m_bChlazeni(0), m_hStop(nullptr), m_hThread(nullptr),
      m_dwThreadId(0), m_Start{this, &CDlg_Edit::Fill_Grid234}, m_bInicializovano(0) {
  // Taken once from the edition the dialog was opened in. OnVyberFirmy later changes the edition's
  // kind but leaves this flag, so Omezeno keeps the menus open while a company's folder is shown.
  m_bVyrobce = DruhEdice() == EDICE_VLASTNI;
}

CDlg_Edit::~CDlg_Edit() {
  CALL_STACK_MESSAGE("CDlg_Edit::~CDlg_Edit()");
  // OnVyberFirmy may have changed the shared edition's kind, so the one noted by OnInitDialog is
  // put back. Without grids m_nDruhEdice was not noted and is still 0, hence the test.
  if (m_bInicializovano && Stav().Edice) Stav().Edice->Druh = m_nDruhEdice;
  // The worker first: it fills the grids.
  UkonciVlakno();
  // Null when the grids could not be made, because SpustVlakno did not run then.
  if (m_hStop) ::CloseHandle(m_hStop);
  delete mp_Grid1;
  delete mp_Grid2;
  delete mp_Grid3;
  delete mp_Grid4;
  delete mp_Splitter;
  g_pNacitanyProud = nullptr;
}

int CDlg_Edit::DruhEdice() const { return Stav().Edice ? Stav().Edice->Druh : 0; }

bool CDlg_Edit::JeVyrobce() const {
  const int kind = DruhEdice();
  return kind == EDICE_VYROBCE_7 || kind == EDICE_VYROBCE_8;
}

// In a manufacturer's edition the company's folder code stands in for the extension, so
// DruhPripony answers that code's first character there. Omezeno tests JeVyrobce before it looks
// at the letter.
const char* CDlg_Edit::Pripona() const { return JeVyrobce() ? Stav().KodVyrobce : Nastaveni().Ext; }

// ---------------------------------------------------------------------------
// Creation

void CDlg_Edit::NastavResize() {
  SetResize(28712, 0, 0, 25, 0);
  for (int id : {28711, 25561, (int)IDC_VYSKA, 28715, (int)IDC_VYHLEDAT, (int)IDC_ODSTRANIT_FILTR})
    SetResize(id, 25, 0, 0, 0);
  // Grid i gets i*25 and a share of 25: grid 3 has 50 and 25, and the four shares add up to 100.
  // The controls set to 25, 50 and 75 below follow the grids with the same number.
  for (int i = 0; i < 4; i++) SetResize(IDC_GRID1 + i, i * 25, 0, 25, 100);
  SetResize(25456, 25, 0, 0, 0);
  SetResize(25459, 50, 0, 0, 0);
  SetResize(25477, 75, 0, 0, 0);
  SetResize(IDC_SPLITTER, 0, 100, 100, 0);
  for (int id : {25461, 25556, (int)IDC_POCET}) SetResize(id, 0, 100, 0, 0);
  // The three note fields share the 100 as 33, 33 and 34.
  SetResize(IDC_POZN_SOUBOR, 0, 100, 33, 0);
  SetResize(25457, 33, 100, 33, 0);
  SetResize(IDC_POZN_MODEL, 33, 100, 33, 0);
  SetResize(25458, 66, 100, 0, 0);
  SetResize(IDC_POZN_RADA, 66, 100, 34, 0);
  for (int id : {25460, 25475, (int)IDC_DRUH_M, (int)IDC_DRUH_P, (int)IDC_DRUH_A, (int)IDC_70, (int)IDC_80,
                 (int)IDC_UPDATE, (int)IDC_IMPORT_DOS, (int)IDC_FIRMA, (int)IDC_IMPORT, (int)IDC_VYPOCET})
    SetResize(id, 0, 100, 0, 0);
  SetResize(IDC_OK, 100, 100, 0, 0);
  SetResize(IDCANCEL, 100, 100, 0, 0);
}

// All four grids or none: the caller gets TRUE when every grid has its window. The notification
// functions are static, so the dialog goes along as the last argument and comes back to them as
// the owner.
BOOL CDlg_Edit::VytvorMrizky() {
  CNastaveniKatalogu& s = Nastaveni();
  structFlexWriteAttr* attributes = &g_PGdi.m_FlexWriteAttr;
  mp_Grid1 = new CGrid(m_hWnd, IDC_GRID1, &s.Mrizky[CNastaveniKatalogu::MRIZKA_G1], 2, attributes, nullptr,
                       &CDlg_Edit::Notify_Grid1, this);
  mp_Grid2 = new CGrid(m_hWnd, IDC_GRID2, &s.Mrizky[CNastaveniKatalogu::MRIZKA_G2], 2, attributes, nullptr,
                       &CDlg_Edit::Notify_Grid2, this);
  mp_Grid3 = new CGrid(m_hWnd, IDC_GRID3, &s.Mrizky[CNastaveniKatalogu::MRIZKA_G3], 3, attributes, nullptr,
                       &CDlg_Edit::Notify_Grid3, this);
  mp_Grid4 = new CGrid(m_hWnd, IDC_GRID4, &s.Mrizky[CNastaveniKatalogu::MRIZKA_G4], 5, attributes, nullptr,
                       &CDlg_Edit::Notify_Grid4, this);
  if (mp_Grid1->m_hWnd && mp_Grid2->m_hWnd && mp_Grid3->m_hWnd && mp_Grid4->m_hWnd) return TRUE;
  // The pointers are nulled as well as deleted: a null mp_Grid1 is how the command handlers know
  // that there is nothing to work on.
  for (CGrid** grid : {&mp_Grid1, &mp_Grid2, &mp_Grid3, &mp_Grid4}) {
    delete *grid;
    *grid = nullptr;
  }
  return FALSE;
}

void CDlg_Edit::SpustVlakno() {
  // An auto-reset event, unset at the start: one SetEvent releases one wait and the event falls
  // back by itself.
  m_hStop = ::CreateEventA(nullptr, FALSE, FALSE, "Stop");
  // The thread gets the address of this record, so it is a member that lives as long as the dialog
  // and not a local variable.
  m_Start.Dialog = this;
  m_Start.Funkce = &CDlg_Edit::Fill_Grid234;
  // The host's routine runs the record's function inside its own frame.
  if (m_hStop && m_pCallWithCallStack)
    m_hThread = ::CreateThread(nullptr, 0, m_pCallWithCallStack, &m_Start, 0, &m_dwThreadId);
}

void CDlg_Edit::NastavSplitter() {
  mp_Splitter = new CPSplitterH;
  // When the control cannot be subclassed the object stays without a window; OnInitDialog and
  // OnDestroy therefore test its m_hWnd before they use its position.
  if (!mp_Splitter->SubclassDlgItem(IDC_SPLITTER, this)) return;
  mp_Splitter->nMinTop = 80;
  mp_Splitter->nMinBottom = 100;
  mp_Splitter->bLive = TRUE;
  for (int id : {25461, 25457, 25458, 25556, (int)IDC_POCET}) mp_Splitter->AddMoveControl(id);
  for (int id : {(int)IDC_POZN_SOUBOR, (int)IDC_POZN_MODEL, (int)IDC_POZN_RADA}) mp_Splitter->AddResizeControl(id);
}

BOOL CDlg_Edit::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Edit::OnInitDialog()");
  if (Stav().Barvy) g_pLabelColors = const_cast<structLabelColors*>(static_cast<const structLabelColors*>(Stav().Barvy));
  NastavResize();
  if (!VytvorMrizky()) {
    PMessageBox(m_hWnd, "Nedostatek pameti", AfxGetAppTitle(), MB_OK | MB_ICONERROR);
    // The dialog stays open without grids. m_bInicializovano is still 0, so the destructor leaves
    // the edition's kind alone.
    return TRUE;
  }
  for (CGrid* grid : {mp_Grid2, mp_Grid3, mp_Grid4}) grid->SetHintText(0, "");
  SpustVlakno();
  m_bInicializovano = 1;
  CPDialog::OnInitDialog();
  NastavSplitter();
  CNastaveniKatalogu& s = Nastaveni();
  PouzijUmisteni(m_hWnd, s.Umisteni[CNastaveniKatalogu::EDIT]);
  // The window has its stored size by now, which matters because the bar's position is kept as
  // fractions of the client area: 0.6 of a height of 500 puts it at 300. A zero means that no
  // position was stored, and the bar stays where the dialog has it.
  if (s.Splitter[1] > 0 && mp_Splitter->m_hWnd) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    POINT at = {RoundToInt(client.right * s.Splitter[0]), RoundToInt(client.bottom * s.Splitter[1])};
    mp_Splitter->SetPosition(at);
  }
  // Noted before the company choice can change it; the destructor writes it back.
  m_nDruhEdice = DruhEdice();
  if (JeVyrobce()) {
    CString title;
    title.Format("TobraskKatalog - %s", Stav().Edice->Vyrobce ? Stav().Edice->Vyrobce->Firma : "");
    SetWindowTextA(title);
    // The kind and format radios choose the extension, and in this edition Pripona takes the
    // company's code instead.
    for (int id : {25460, 25475, (int)IDC_DRUH_M, (int)IDC_DRUH_P, (int)IDC_DRUH_A, (int)IDC_70, (int)IDC_80,
                   (int)IDC_IMPORT_DOS})
      ShowItem(id, FALSE);
    EnableItem(IDC_VSE, FALSE);
    EnableItem(IDC_OBLIBENE, FALSE);
  }
  if (m_nDruhEdice == EDICE_VLASTNI) {
    for (int id : {(int)IDC_70, (int)IDC_80, (int)IDC_UPDATE, (int)IDC_IMPORT, (int)IDC_FIRMA, (int)IDC_VYPOCET})
      ShowItem(id, TRUE);
    NactiCiselnikFirem();
    ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_SETCURSEL, 0, 0);
  }
  ::SetDlgItemTextA(m_hWnd, IDC_POCET, "");
  // For format 0 the radio texts stay as the dialog's resource has them.
  if (g_FormatKatalogu) NastavVariantu(1);
  mp_Grid1->SetFocus();
  // FALSE tells Windows that the focus has been set here; TRUE would move it to the dialog's first
  // control.
  return FALSE;
}

// Towards the dialog this does more than set the radios: it reads the file list again and refills
// grid 1, which is why Znovu needs nothing else. From the dialog it stores the radios' state and
// ends.
void CDlg_Edit::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CDlg_Edit::Transfer(%d)", t->Direction);
  CNastaveniKatalogu& s = Nastaveni();
  const bool toDialog = t->Direction == CTransfer::ToDialog;
  if (toDialog) {
    // The kind is derived from the current extension, so a switch has to write Ext before it calls
    // Znovu.
    m_nDruh = IndexDruhu(s.Ext);
    m_nVarianta = g_FormatKatalogu ? 1 : 0;
  }
  for (int i = 0; i < 2; i++) t->TransferRadio(IDC_VSE + i, i, &s.Oblibene);
  for (int i = 0; i < 3; i++) t->TransferRadio(IDC_DRUH_M + i, i, &m_nDruh);
  t->TransferRadio(IDC_70, 0, &m_nVarianta);
  t->TransferRadio(IDC_80, 1, &m_nVarianta);
  if (!toDialog) {
    // An extension of no known kind gave -1; it is kept and not replaced by a template.
    if (m_nDruh >= 0) KopirujText(s.Ext, Sablona(m_nDruh));
    return;
  }
  // The rows of the lower grids belong to the file open so far, so they go before the list
  // changes. Fill_Grid1 then chooses a file, and its notification starts the delayed load.
  CleanGrid2();
  CleanGrid3();
  CleanGrid4();
  NactiSeznamZnacek();
  Fill_Grid1();
}

// ---------------------------------------------------------------------------
// Messages and commands

// A command comes as a click (code 0) or as a selection's end (code 9).
#define ON_PRIKAZ(id, fn) ON_CONTROL(BN_CLICKED, id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_PRIKAZ_RANGE(id, lastId, fn) \
  ON_CONTROL_RANGE(BN_CLICKED, id, lastId, fn) ON_CONTROL_RANGE(CBN_SELENDOK, id, lastId, fn)

// A menu command arrives with code 0, the same as BN_CLICKED, so the button macro serves the local
// menus too. The range CMD_NOVY to CMD_ULOZ_70 also takes in numbers for which OnMenuPrikaz has no
// case; those do nothing.
BEGIN_MESSAGE_MAP(CDlg_Edit, CPDialog)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_OK, OnOK)
  ON_CBN_SELCHANGE(IDC_FIRMA, OnVyberFirmy)
  ON_PRIKAZ_RANGE(IDC_VSE, IDC_OBLIBENE, OnOblibeneTlacitko)
  ON_PRIKAZ(IDC_CHLAZENI, OnChlazeni)
  ON_PRIKAZ_RANGE(IDC_DRUH_M, IDC_DRUH_A, OnDruhTlacitko)
  ON_PRIKAZ(IDC_70, OnVarianta70)
  ON_PRIKAZ(IDC_80, OnVarianta80)
  ON_PRIKAZ(IDC_VYHLEDAT, OnVyhledat)
  ON_PRIKAZ(IDC_ODSTRANIT_FILTR, OnOdstranitFiltr)
  ON_PRIKAZ(IDC_UPDATE, OnUpdate)
  ON_PRIKAZ(IDC_IMPORT, OnImport)
  ON_PRIKAZ(IDC_VYPOCET, OnVypocet)
  ON_PRIKAZ_RANGE(CMD_NOVY, CMD_ULOZ_70, OnMenu)
END_MESSAGE_MAP()

#undef ON_PRIKAZ
#undef ON_PRIKAZ_RANGE

// The loading timer carries the dialog's address as its id.
void CDlg_Edit::OnTimer(UINT_PTR id) {
  if (id == (UINT_PTR)this)
    OnCasovacNacitani();
  else
    CPDialog::OnTimer(id);
}

void CDlg_Edit::OnOblibeneTlacitko(UINT) {
  if (mp_Grid1) OnPrepniOblibene();
}

void CDlg_Edit::OnChlazeni() {
  if (!mp_Grid1) return;
  const int was = m_bChlazeni;
  // Set before the switch because Fill_Grid1 reads it during the refill. When the switch is
  // refused, the flag and the check box return to the earlier state.
  m_bChlazeni = IsDlgButtonChecked(IDC_CHLAZENI) == BST_CHECKED;
  if (OnPrepniOblibene()) return;
  m_bChlazeni = was;
  CheckDlgButton(IDC_CHLAZENI, was ? BST_CHECKED : BST_UNCHECKED);
}

void CDlg_Edit::OnDruhTlacitko(UINT id) {
  // The three radios have consecutive numbers: 25474 less 25472 is 2, the A kind.
  if (mp_Grid1) OnDruh((int)(id - IDC_DRUH_M));
}

void CDlg_Edit::OnVarianta70() {
  if (mp_Grid1) OnVarianta(0);
}

void CDlg_Edit::OnVarianta80() {
  if (mp_Grid1) OnVarianta(1);
}

void CDlg_Edit::OnVyhledat() {
  if (mp_Grid1) Vyhledat();
}

void CDlg_Edit::OnOdstranitFiltr() {
  if (mp_Grid1) OdstranitFiltr();
}

void CDlg_Edit::OnUpdate() {
  if (mp_Grid1) UpdateTelesa();
}

void CDlg_Edit::OnImport() {
  // The grid that had the focus last, as noted by OnFocusGrid; clicking the button does not change
  // it.
  if (mp_Grid1) ImportGrid(m_nImportGrid);
}

void CDlg_Edit::OnVypocet() {
  if (!mp_Grid1) return;
  CDlg_Vypocet_Q_n calculator(this);
  calculator.DoModal();
}

void CDlg_Edit::OnMenu(UINT id) {
  if (mp_Grid1) OnMenuPrikaz((int)id);
}

// The indexes carry the chosen rows over a refill. Zeroed, they make Fill_Grid1 choose the first
// file of a list whose rows no longer match the old ones.
void CDlg_Edit::VynulujIndexy() { m_nIndexGrid1 = m_nIndexGrid2 = m_nIndexGrid3 = m_nIndexGrid4 = 0; }

void CDlg_Edit::Znovu() { TransferData(CTransfer::ToDialog); }

// A switch that reloads the file list drops the open brand: while its save
// fails and the designer keeps it, the switch is not made.
bool CDlg_Edit::OnPrepniOblibene() {
  // Asked before a setting is touched. The click has already moved the radio, so a refusal has to
  // set it back from the settings.
  if (!MuzeNahraditZnacku()) {
    NastavPrepinace();
    return false;
  }
  // Read from the button and not from the command's id, so that OnChlazeni can come through here
  // with the favourites unchanged.
  Nastaveni().Oblibene = IsDlgButtonChecked(IDC_OBLIBENE) == BST_CHECKED;
  ::SetDlgItemTextA(m_hWnd, IDC_VYSKA, "");
  // The height search ends with the switch; the cooling filter stays, as OnChlazeni has just set
  // it.
  m_bFiltr = 0;
  m_nVyska = 0;
  VynulujIndexy();
  CleanGrid2();
  CleanGrid3();
  CleanGrid4();
  Znovu();
  return true;
}

void CDlg_Edit::OnDruh(int kind) {
  if (!MuzeNahraditZnacku()) {
    NastavPrepinace();
    return;
  }
  // Transfer works out the radio from this text: kind 2 copies the A template, and IndexDruhu
  // gives 2 again.
  KopirujText(Nastaveni().Ext, Sablona(kind));
  VynulujIndexy();
  Znovu();
}

// Radio texts, the format digit of the three templates and the current
// extension, and the library's format flag.
void CDlg_Edit::NastavVariantu(int variant) {
  g_FormatKatalogu = variant;
  const char digit = variant ? '8' : '7';
  const char* texts[3] = {"M70", "P70", "A70"};
  for (int i = 0; i < 3; i++) {
    char text[4];
    KopirujText(text, texts[i]);
    // The digit is the second character: "P70" becomes "P80". Three characters and the terminator
    // fill the buffer.
    text[1] = digit;
    ::SetDlgItemTextA(m_hWnd, IDC_DRUH_M + i, text);
  }
  Stav().NastavCisliciFormatu(digit);
}

void CDlg_Edit::NastavPrepinace() {
  const int kind = IndexDruhu(Nastaveni().Ext);
  if (kind >= 0) CheckRadioButton(IDC_DRUH_M, IDC_DRUH_A, IDC_DRUH_M + kind);
  // The numbers of these two radios lie far apart, and CheckRadioButton works on a range, so they
  // are set one by one.
  CheckDlgButton(IDC_70, g_FormatKatalogu ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(IDC_80, g_FormatKatalogu ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(IDC_VSE, IDC_OBLIBENE, Nastaveni().Oblibene ? IDC_OBLIBENE : IDC_VSE);
}

void CDlg_Edit::OnVarianta(int variant) {
  if (!MuzeNahraditZnacku()) {
    NastavPrepinace();
    return;
  }
  // The format goes first, because Znovu reads the file list by the extension this call changes.
  NastavVariantu(variant);
  VynulujIndexy();
  CleanGrid2();
  CleanGrid3();
  CleanGrid4();
  Znovu();
}

void CDlg_Edit::OnVyberFirmy() {
  CALL_STACK_MESSAGE("CDlg_Edit::OnVyberFirmy()");
  const LRESULT at = ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_GETCURSEL, 0, 0);
  // An entry's item data is its company number. No selection counts as number 0, the maker's own
  // edition.
  const int number = at < 0 ? 0 : (int)::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_GETITEMDATA, at, 0);
  structEdice* edition = Stav().Edice;
  if (!edition) return;
  // Another company's folder replaces the open brand.
  if (!MuzeNahraditZnacku()) {
    ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_SETCURSEL, m_nFirma, 0);
    return;
  }
  // Updated only after the open brand may be replaced; until then it holds the old entry, which
  // the refusal above selects again.
  m_nFirma = at < 0 ? 0 : (int)at;
  if (number != 0) {
    // Static because the edition keeps the pointer after this method, and even the dialog, has
    // ended.
    static structVyrobce s_Vyrobce;  // a block the library lends when the edition has none
    char name[128] = "";
    ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_GETLBTEXT, at, (LPARAM)name);
    edition->Druh = EDICE_VYROBCE_7;
    Nastaveni().PocetVyplne = g_PocetVyplne = number;
    if (!edition->Vyrobce) edition->Vyrobce = &s_Vyrobce;
    // Fills the library's folder code and the company name. The code is copied to the edition from
    // there, so this call has to come first.
    VybranaFirma(number, Stav().KodVyrobce, edition->Vyrobce->Firma, sizeof edition->Vyrobce->Firma);
    KopirujText(edition->Vyrobce->Kod, Stav().KodVyrobce);
    CString title;
    title.Format("TobraskKatalog - %s", name);
    SetWindowTextA(title);
  } else {
    // With this kind JeVyrobce is false again and Pripona returns to the extension in the
    // settings.
    edition->Druh = EDICE_VLASTNI;
    Nastaveni().PocetVyplne = g_PocetVyplne = 0;
    KopirujText(Stav().KodVyrobce, "xxx");
    SetWindowTextA("TobraskKatalog - ZELMORA");
  }
  VynulujIndexy();
  Znovu();
  mp_Grid1->SetFocus();
}

void CDlg_Edit::OnCasovacNacitani() {
  // The worker is still filling. It is told to stop, and the timer is left running, so the same
  // question comes again at the next tick until the worker waits.
  if (!m_bWaiting) {
    m_bStop = 1;
    return;
  }
  // The worker waits, so this tick does the load and no further one is needed. From here on the
  // open brand can be emptied without the worker reading it.
  KillTimer((UINT_PTR)this);
  SetSelectGrid1();
  mp_Grid2->SetHintText(0, "Načítám data.");
  CleanGrid2();
  mp_Grid3->SetHintText(0, "");
  CleanGrid3();
  mp_Grid4->SetHintText(0, "");
  CleanGrid4();
  // Both flags are set before the event, so that the worker finds its task as soon as it wakes.
  m_bFillGrid2 = 1;
  m_bReload = 1;
  ::SetEvent(m_hStop);
}

bool CDlg_Edit::MuzeZavrit() {
  if (!m_bNeulozeno) return true;
  switch (PMessageBox(m_hWnd, CDlgUroven::OTAZKA_ULOZIT, AfxGetAppTitle(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // Yes lets the dialog close only when the save succeeds. Cancel, or closing the box, falls
    // through to false and the edits stay.
    case IDYES: return UlozZnacku();
    case IDNO:
      m_bNeulozeno = m_bZmena = 0;
      return true;
  }
  return false;
}

// Every edit is written at once, so only a brand whose save failed holds
// anything the files lack. The save is tried again first: the disk may have
// room by now, and then the designer is not asked.
bool CDlg_Edit::MuzeNahraditZnacku() {
  if (!m_bNeulozeno) return true;
  // A failed save leads to the question, where Yes tries to save once more and No drops the edits.
  return UlozZnacku() || MuzeZavrit();
}

void CDlg_Edit::OnOK() {
  if (MuzeZavrit()) CDialog::OnOK();
}

void CDlg_Edit::OnCancel() {
  // Cancel does not take edits back, since they are already in the file; the question concerns
  // those whose save failed.
  if (MuzeZavrit()) CDialog::OnCancel();
}

void CDlg_Edit::OnDestroy() {
  CALL_STACK_MESSAGE("CDlg_Edit::OnDestroy()");
  CNastaveniKatalogu& s = Nastaveni();
  WINDOWPLACEMENT placement = {sizeof placement};
  // The window still exists at this point, so its placement and the bar's position can be read.
  if (::GetWindowPlacement(m_hWnd, &placement)) s.Umisteni[CNastaveniKatalogu::EDIT] = placement;
  KillTimer((UINT_PTR)this);
  RECT client, bar;
  ::GetClientRect(m_hWnd, &client);
  // An empty client area, as of a minimised window, would divide by zero; the stored fractions
  // then stay as they were.
  if (mp_Splitter && mp_Splitter->m_hWnd && client.right > 0 && client.bottom > 0) {
    ::GetWindowRect(mp_Splitter->m_hWnd, &bar);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
    // The bar is in client coordinates here: a top of 300 in a height of 600 is kept as 0.5, and
    // OnInitDialog multiplies it back.
    s.Splitter[0] = (double)bar.left / client.right;
    s.Splitter[1] = (double)bar.top / client.bottom;
  }
  CPDialog::OnDestroy();
}

BOOL CDlg_Edit::OnHelpInfo(HELPINFO*) {
  const CString& help = Nastaveni().Napoveda;
  if (help.IsEmpty()) {
    PMessageBox(m_hWnd, "Help soubor Rurozuvi.VER nebyl nalezen.", AfxGetAppTitle(), MB_OK);
    return FALSE;
  }
  // "::/" separates the compiled help file from the page within it.
  ZobrazNapovedu(m_hWnd, help + "::/TelesaEditace.html");
  return TRUE;
}

// Local-menu commands, on the grid whose menu was opened last.
void CDlg_Edit::OnMenuPrikaz(int id) {
  CALL_STACK_MESSAGE("CDlg_Edit::OnMenuPrikaz(%d)", id);
  // Set by the local menu before it opens. A command that the grid has no operation for falls
  // through the tests and does nothing.
  const int g = m_nMenuGrid;
  switch (id) {
    case CMD_NOVY:
    case CMD_DUPLIKOVAT: {
      // New passes a null template, Duplicate the first selected item. Grid 1 has no Duplicate
      // entry in its menu, so it gets null in both cases.
      const bool copy = id == CMD_DUPLIKOVAT;
      int index;
      if (g == 1) NovaPolozkaGrid1(nullptr);
      if (g == 2) {
        CModel* first = nullptr;
        if (copy) GetSelectGrid2(&index, &first);
        // Duplicate with nothing selected creates nothing, while New needs no selection.
        if (!copy || first) NovaPolozkaGrid2(first);
      }
      if (g == 3) {
        CRada* first = nullptr;
        if (copy) GetSelectGrid3(&index, &first);
        if (!copy || first) NovaPolozkaGrid3(first);
      }
      if (g == 4) {
        CTeleso* first = nullptr;
        if (copy) GetSelectGrid4(&index, &first);
        if (!copy || first) NovaPolozkaGrid4(first);
      }
      return;
    }
    case CMD_OTEVRIT:
      if (g == 1) OtevritGrid1();
      if (g == 2) OtevritGrid2();
      if (g == 3) OtevritGrid3();
      if (g == 4) OtevritGrid4();
      return;
    case CMD_ODSTRANIT:
      if (g == 2) ZrusitPolozkuGrid2();
      if (g == 3) ZrusitPolozkuGrid3();
      if (g == 4) ZrusitPolozkuGrid4();
      return;
    case CMD_IMPORT: ImportGrid(g); return;
    case CMD_EXPORT: ExportGrid(g); return;
    case CMD_SEZNAM:
      if (g == 2) RozsirenySeznamGrid2();
      if (g == 3) RozsirenySeznamGrid3();
      if (g == 4) RozsirenySeznamGrid4();
      return;
    case CMD_ZVYRAZNENI: OdstranZvyrazneni(g); return;
    case CMD_CENA:
      if (g == 1) UpravaCenyGrid1();
      if (g == 2) UpravaCenyGrid2();
      if (g == 3) UpravaCenyGrid3();
      return;
    case CMD_DATUM:
      if (g == 2) ZmenaDataGrid2();
      if (g == 3) ZmenaDataGrid3();
      return;
    case CMD_CSV:
      if (g == 2) ExportCSV();
      return;
    case CMD_PRIDAT_OBL:
      if (g == 1) PridejKOblibenymGrid1();
      if (g == 2) PridejKOblibenymGrid2();
      if (g == 3) PridejKOblibenymGrid3();
      return;
    case CMD_ODEBRAT_OBL:
      if (g == 1) OdeberZOblibenychGrid1();
      if (g == 2) OdeberZOblibenychGrid2();
      if (g == 3) OdeberZOblibenychGrid3();
      return;
    case CMD_B0:
      if (g == 1) {
        // The grids' cell functions read this flag while they draw, so a redraw shows the marks
        // and no refill is needed.
        m_bOznacitB0 = 1;
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
      }
      return;
    case CMD_XLS_RADY:
    case CMD_XLS_TELESA:
      if (g == 2) ExportXLS(id == CMD_XLS_RADY ? 0 : 1);
      return;
    case CMD_OBRAZKY:
      if (g == 1) NepouziteObrazky();
      return;
    case CMD_ULOZ_80:
    case CMD_ULOZ_70:
      if (g == 1) SaveAs(id == CMD_ULOZ_80 ? 1 : 0);
      return;
  }
}

}  // namespace tobrask
