// The dimensioning dialog's life: creation as the one instance, the window
// messages of the host protocol, the commands, enabling, the close path with
// its save question, and destruction.
#include "DlgDimenzovani.h"

#include <string.h>

#include "CallStack.h"
#include "CteniProHostitele.h"
#include "DlgModely.h"
#include "Knihovna.h"
#include "MaleDialogy.h"
#include "TobraskApi.h"
#include "gdi.h"
#include "pstring.h"
#include "trace.h"

namespace tobrask {

namespace {

// The two search switches live as long as the library, unstored.
int g_SpinacLT = 0;
int g_SpinacQTp = 0;

// False as well when no edition is known; PovolOvladace then leaves the favourites controls as
// they are.
bool JeVyrobniEdice() {
  const structEdice* edition = Stav().Edice;
  return edition && (edition->Druh == EDICE_VYROBCE_7 || edition->Druh == EDICE_VYROBCE_8);
}

// The kind letter of a catalogue file name: the character after its last dot.
char DruhZeSouboru(const char* file) {
  // For "abc.P70" this gives P. A name without a dot, or one that ends with it, gives 0, which
  // OznacDruh shows as no kind chosen.
  const char* dot = strrchr(file, '.');
  return dot && dot[1] ? dot[1] : 0;
}

typedef HWND(WINAPI* HtmlHelpFn)(HWND, const char*, UINT, DWORD_PTR);

// The last request a thread sent to one of its own windows, seen by the
// window-procedure hook just before the call. A posted request never passes
// that hook (the message loop calls the window procedure itself), and one
// sent from another thread is marked as such there.
struct PoslanyPozadavek {
  HWND okno;
  LPARAM zaznam;
};
// The hook runs in the thread that installed it, so the note is kept per thread and needs no lock.
// OnData clears it as soon as it has read it, and one note therefore admits one request.
thread_local PoslanyPozadavek t_Poslany = {nullptr, 0};

// Notes the request and passes the call on, whatever it was. A request from another thread erases
// the note, so an older one with the same address cannot vouch for it.
LRESULT CALLBACK HlidejPozadavky(int code, WPARAM sameThread, LPARAM lParam) {
  const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call && call->message == WM_DIMENZOVANI_DATA)
    t_Poslany = sameThread ? PoslanyPozadavek{call->hwnd, call->lParam} : PoslanyPozadavek{nullptr, 0};
  return ::CallNextHookEx(nullptr, code, sameThread, lParam);
}

}  // namespace

CDlg_Dimenzovani* CDlg_Dimenzovani::s_pInstance = nullptr;

// Puts a stored placement onto the work area. An all-zero rectangle counts as nothing stored, and
// the window stays where it was created.
void PouzijUmisteni(HWND window, const WINDOWPLACEMENT& placement) {
  RECT r = placement.rcNormalPosition;
  if (r.left || r.top || r.right || r.bottom) {
    // Onto the screen: a placement from another monitor set-up stays reachable.
    RECT screen;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Right and bottom are corrected first, left and top last, so a window larger than the screen
    // keeps its upper left corner in view. On a work area 1920 wide, 1800 to 2200 moves to 1520 to
    // 1920; a width of 2000 ends at 0 to 2000.
    if (r.right > screen.right) OffsetRect(&r, screen.right - r.right, 0);
    if (r.bottom > screen.bottom) OffsetRect(&r, 0, screen.bottom - r.bottom);
    if (r.left < screen.left) OffsetRect(&r, screen.left - r.left, 0);
    if (r.top < screen.top) OffsetRect(&r, 0, screen.top - r.top);
    // The size was taken before the shifts, which do not alter it. A rectangle without a positive
    // width and height is ignored.
    if (w > 0 && h > 0) ::SetWindowPos(window, nullptr, r.left, r.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

CDlg_Dimenzovani::CDlg_Dimenzovani(const structDimenzovani& request, CWnd* host)
    : CDlg_Dimenzovani(Nastaveni().Sablona, request, host, (request.Priznaky & DIM_ZOBRAZ) != 0) {}

// Sets the starting state without a window; the grid comes in OnInitDialog. A missing host leaves
// m_hHostitel null, and answers are then prepared but not sent.
CDlg_Dimenzovani::CDlg_Dimenzovani(int templateId, const structDimenzovani& request, CWnd* host, int showGiven)
    : CPDialog(templateId, nullptr),
      m_nSablona(templateId),
      m_hAplikace(AfxGetMainWnd()->GetSafeHwnd()),
      m_hHostitel(host ? host->m_hWnd : nullptr),
      m_Vyber(Nastaveni(), Stav(), request),
      m_pGrid(nullptr),
      m_nVybranyRadek(-1),
      m_pTeleso(nullptr),
      m_bPrenos(0),
      m_bObnoveno(0),
      m_bZobrazit(showGiven),
      m_bEnterMrizky(0),
      m_dwEnterCas(0),
      m_hHlidac(nullptr) {
  // The switches come from the library-wide values, so a dialog opened again starts as the last
  // one was left.
  m_Vyber.SpinacLT = g_SpinacLT;
  m_Vyber.SpinacQTp = g_SpinacQTp;
}

CDlg_Dimenzovani::~CDlg_Dimenzovani() {
  // The comparison matters because the manufacturer's dialog is built on this class: its end must
  // not clear the pointer to an open general dialog.
  if (s_pInstance == this) s_pInstance = nullptr;
}

HWND CDlg_Dimenzovani::Otevri(const structDimenzovani& request, CWnd* host) {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::Otevri()");
  // An open dialog is brought up again as it is; the new request is not taken over.
  if (s_pInstance && s_pInstance->m_hWnd) {
    s_pInstance->ShowWindow(SW_SHOW);
    return s_pInstance->m_hWnd;
  }
  CDlg_Dimenzovani* dialog = new CDlg_Dimenzovani(request, host);
  // Set before Create, because a window destroyed during creation deletes the object and clears
  // this pointer. The comparison after Create detects that without touching the deleted object.
  s_pInstance = dialog;
  const int templateId = Nastaveni().Sablona;
  const BOOL created = dialog->Create(templateId, nullptr);
  // A window destroyed during its creation has deleted its object already.
  if (s_pInstance != dialog) return nullptr;
  if (created && dialog->m_hWnd) return dialog->m_hWnd;
  // A window that could not be created leaves no instance behind.
  delete dialog;
  s_pInstance = nullptr;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Creation

void CDlg_Dimenzovani::NastavResize() {
  // The template must be known by now, since the two layouts place the same controls differently;
  // OnInitDialog fills in a missing number first. Settings controls absent from a template are
  // skipped by the GetDlgItem test.
  const bool wide = m_nSablona == IDD_NA_SIRKU;
  SetResize(IDC_MRIZKA, 0, 0, 100, 100);
  static const int settings[] = {1022, IDC_NASTAVENI, IDC_ULOZIT_JAKO, IDC_ODSTRANIT, IDC_ULOZIT, 25577, 25578,
                                 25579, 25580, 25581, 25582, 25583, 25584, IDC_NEPTAT, 25585, IDC_VSE_ZNACKY,
                                 IDC_OBLIBENE, IDC_PRIDAT_OBLIBENE, IDC_NA_SIRKU, IDC_NA_VYSKU};
  for (int id : settings)
    if (GetDlgItem(id)) SetResize(id, wide ? 100 : 50, 0, 0, 0);
  if (wide) {
    SetResize(1030, 100, 0, 0, 0);
    SetResize(1031, 100, 100, 0, 0);
    SetResize(1033, 100, 0, 0, 0);
  } else {
    SetResize(1030, 0, 0, 100, 0);
    SetResize(1031, 0, 0, 100, 0);
  }
  static const int selection[] = {1032, 1040, IDC_ZNACKA, IDC_POZNAMKA, 1041, IDC_MODEL, IDC_MODELY, 1042, IDC_TYP,
                                  1043, IDC_OMEZENI, IDC_VYSKA, IDC_HLOUBKA, IDC_DELKA, IDC_VSE, 1045,
                                  IDC_VYKON_MIN, 1047, IDC_VYKON_MAX, 1048, 1052, IDC_DELKA_MIN, 1053,
                                  IDC_DELKA_MAX, 1057, IDC_SPINAC_LT, IDC_SPINAC_QTP, IDC_LT_NEBO_QTP};
  for (int id : selection) SetResize(id, wide ? 100 : 50, wide ? 50 : 0, 0, 0);
  for (int id : {25327, 25475, (int)IDC_DRUH_M, (int)IDC_DRUH_P, (int)IDC_DRUH_A}) SetResize(id, wide ? 100 : 0, 100, 0, 0);
  SetResize(IDC_ZAVRIT, 100, 100, 0, 0);
}

BOOL CDlg_Dimenzovani::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnInitDialog()");
  if (!m_nSablona) m_nSablona = Nastaveni().Sablona;
  // Installed for this thread alone and removed in OnDestroy. Without the hook t_Poslany stays
  // empty and OnData takes no request.
  m_hHlidac = ::SetWindowsHookExA(WH_CALLWNDPROC, &HlidejPozadavky, nullptr, ::GetCurrentThreadId());
  m_Vyber.Okno = m_hWnd;
  if (Stav().Barvy) g_pLabelColors = const_cast<structLabelColors*>(static_cast<const structLabelColors*>(Stav().Barvy));
  NastavResize();
  // The grid asks for its columns while this constructor runs, when m_pGrid is still null. The
  // slot, version and callback come from virtual methods, which gives the derived dialog its own
  // stored columns.
  m_pGrid = new CGrid(m_hWnd, IDC_MRIZKA, &Nastaveni().Mrizky[IndexMrizky()], VerzeMrizky(),
                      &g_PGdi.m_FlexWriteAttr, nullptr, NotifikaceMrizky(), this);
  // The object can exist without a window. It is then deleted and the pointer cleared, which is
  // what the later tests of m_pGrid rely on.
  if (!m_pGrid->m_hWnd) {
    delete m_pGrid;
    m_pGrid = nullptr;
    PMessageBox(m_hWnd, "Nedostatek pameti", AfxGetAppTitle(), MB_OK | MB_ICONERROR);
    return TRUE;
  }
  for (int i = 0; i < m_Vyber.ComboOmezeni.Pocet(); i++)
    ComboAddString(m_hWnd, IDC_OMEZENI, m_Vyber.ComboOmezeni.Text(i), m_Vyber.ComboOmezeni.Data(i));
  CPDialog::OnInitDialog();

  PouzijUmisteni(m_hWnd, Nastaveni().Umisteni[IndexUmisteni()]);
  m_pGrid->SetFocus();
  m_pGrid->SetHintText(0, "Podmínkám nevyhovuje žádné těleso.");

  m_Vyber.FillComboNastaveni();
  // Settings restored from the last session belong to no named entry, so none is shown as chosen.
  // PrenosDoOvladacu has to have run by now to set the flag, and the quick buttons follow this
  // choice.
  if (m_bObnoveno) m_Vyber.ComboNastaveni.Vyber = -1;
  ZobrazSeznam(IDC_NASTAVENI, m_Vyber.ComboNastaveni);
  NastavRychlouVolbu();
  if (g_FormatKatalogu) {
    ::SetDlgItemTextA(m_hWnd, IDC_DRUH_M, "M80");
    ::SetDlgItemTextA(m_hWnd, IDC_DRUH_P, "P80");
    ::SetDlgItemTextA(m_hWnd, IDC_DRUH_A, "A80");
  }
  PovolOvladace();
  // FALSE tells Windows that the focus has been set already; TRUE would move it from the grid to
  // the first control.
  return FALSE;
}

// The way back carries three check boxes alone; the other controls are read by CtiOvladace when
// they are needed.
void CDlg_Dimenzovani::Transfer(CTransfer* t) {
  if (t->Direction == CTransfer::ToDialog) {
    PrenosDoOvladacu();
    return;
  }
  CNastaveniKatalogu& settings = Nastaveni();
  settings.Oblibene = IsDlgButtonChecked(IDC_OBLIBENE) == BST_CHECKED;
  settings.Vyber = IsDlgButtonChecked(IDC_PRIDAT_OBLIBENE) == BST_CHECKED;
  settings.NezobrazovatDotazNaUlozeni = IsDlgButtonChecked(IDC_NEPTAT) == BST_CHECKED;
}

void CDlg_Dimenzovani::PrenosDoOvladacu() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::PrenosDoOvladacu()");
  if (!m_hWnd) return;
  CNastaveniKatalogu& settings = Nastaveni();
  // Both flags stay set until the controls are filled, marking the changes made here as a
  // transfer; the manufacturer's PripravZobrazeni skips reading its price lists again on their
  // account.
  m_bPrenos = m_Vyber.Prenos = 1;
  CheckDlgButton(m_nSablona == IDD_NA_SIRKU ? IDC_NA_VYSKU : IDC_NA_SIRKU, BST_UNCHECKED);
  CheckDlgButton(IDC_SPINAC_LT, g_SpinacLT ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SPINAC_QTP, g_SpinacQTp ? BST_CHECKED : BST_UNCHECKED);
  NastavPopis();
  // The last session's settings win, recognised by a name that is not empty. Next comes the chosen
  // named entry, if its index is valid; failing that, the core keeps the settings it has.
  if (settings.PosledniNastaveni.Nazev[0]) {
    m_Vyber.Nastaveni = settings.PosledniNastaveni;
    m_bObnoveno = 1;
  } else if (settings.VybraneNastaveni >= 0 && settings.VybraneNastaveni < settings.Nastaveni.Count &&
             settings.Nastaveni[settings.VybraneNastaveni]) {
    m_Vyber.Nastaveni = *settings.Nastaveni[settings.VybraneNastaveni];
  }
  // When a given radiator is to be shown, the kind follows the request's file name, so "abc.A70"
  // selects A. It must be settled before the directory and the data; OnDruh keeps the same order.
  if (m_bZobrazit) m_Vyber.Nastaveni.Druh = DruhZeSouboru(m_Vyber.Pozadavek.Soubor);
  OznacDruh();
  m_Vyber.NastavAdresar();
  m_Vyber.NactiData();
  m_Vyber.FillComboZnacka();
  m_Vyber.FillComboModel();
  CheckRadioButton(IDC_VSE_ZNACKY, IDC_OBLIBENE, settings.Oblibene ? IDC_OBLIBENE : IDC_VSE_ZNACKY);
  CheckDlgButton(IDC_PRIDAT_OBLIBENE, settings.Vyber ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_NEPTAT, settings.NezobrazovatDotazNaUlozeni ? BST_CHECKED : BST_UNCHECKED);
  if (m_bZobrazit)
    ZobrazTeleso();
  else
    NastavNastaveni();
  m_bPrenos = m_Vyber.Prenos = 0;
}

// ---------------------------------------------------------------------------
// Window messages and commands

// The edits and combos notify by code for any id: the handlers pick their
// control themselves.
BEGIN_MESSAGE_MAP(CDlg_Dimenzovani, CPDialog)
  ON_MESSAGE(WM_DIMENZOVANI_DATA, OnData)
  ON_MESSAGE(WM_DIMENZOVANI_ZAVRIT, OnZavriDialog)
  ON_WM_HELPINFO()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_ZAVRIT, OnOK)
  ON_BN_CLICKED(IDC_ENTER, OnEnter)
  ON_CONTROL_RANGE(CBN_SELENDOK, 0, 0xFFFF, OnVyberKombaNeboNastaveni)
  ON_CONTROL_RANGE(CBN_SELCHANGE, 0, 0xFFFF, OnZmenaKomba)
  ON_CONTROL(CBN_SETFOCUS, IDC_MODEL, OnFokusModelu)
  ON_CONTROL(CBN_KILLFOCUS, IDC_MODEL, OnZtrataFokusuModelu)
  ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, OnEditZtratilFokus)
  ON_COMMAND_RANGE(IDC_DRUH_M, IDC_DRUH_A, OnDruhTlacitko)
  ON_COMMAND_RANGE(IDC_NA_SIRKU, IDC_NA_VYSKU, OnOrientace)
  ON_BN_CLICKED(IDC_ULOZIT, OnUlozit)
  ON_BN_CLICKED(IDC_ULOZIT_JAKO, OnUlozitJako)
  ON_BN_CLICKED(IDC_ODSTRANIT, OnOdstranit)
  ON_BN_CLICKED(IDC_NEPTAT, OnNeptat)
  ON_COMMAND_RANGE(IDC_VSE_ZNACKY, IDC_OBLIBENE, OnOblibene)
  ON_COMMAND_RANGE(IDC_SPINAC_LT, IDC_SPINAC_QTP, OnSpinac)
  ON_BN_CLICKED(IDC_LT_NEBO_QTP, OnLTneboQTp)
  ON_BN_CLICKED(IDC_VSE, Vyhledej)
  ON_BN_CLICKED(IDC_POZNAMKA, OnPoznamka)
  ON_BN_CLICKED(IDC_MODELY, OnModely)
  ON_COMMAND_RANGE(IDC_RYCHLA1, IDC_RYCHLA7, OnRychlaTlacitko)
END_MESSAGE_MAP()

LRESULT CDlg_Dimenzovani::OnZavriDialog(WPARAM, LPARAM) {
  // Posted, so that the host's call returns before the closing starts, with its possible save
  // question.
  PostMessage(WM_COMMAND, IDC_ZAVRIT, 0);
  return 1;
}

BOOL CDlg_Dimenzovani::OnHelpInfo(HELPINFO*) {
  OnNapoveda();
  return TRUE;
}

void CDlg_Dimenzovani::OnDestroy() {
  // Comes first, because the controls still exist at this point and their last state is read from
  // them.
  PriZniceni();
  if (m_hHlidac) ::UnhookWindowsHookEx(m_hHlidac);
  m_hHlidac = nullptr;
  CPDialog::OnDestroy();
}

// A request of the host. The record is copied only from a synchronous send of
// this thread (the hook saw it sent here; InSendMessage alone also passes a
// posted one), of the right size and version, readable in full; anything
// else is answered without a change.
LRESULT CDlg_Dimenzovani::OnData(WPARAM, LPARAM lParam) {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnData()");
  // Window and record address must both match the hook's note. The note is then cleared before any
  // further test, so a refused request uses it up too.
  const bool sent = t_Poslany.okno == m_hWnd && t_Poslany.zaznam == lParam;
  t_Poslany = {nullptr, 0};
  const structDimenzovani* record = reinterpret_cast<const structDimenzovani*>(lParam);
  // InSendMessage is true for a call from another thread, which is refused like a posted one. The
  // reply is 1 in any case, so the host cannot tell a refusal from it.
  if (!record || !sent || ::InSendMessage()) return 1;
  MEMORY_BASIC_INFORMATION memory;
  // The record must lie in committed, readable pages and end within the region reported for its
  // first byte; one that runs into a region with other attributes is refused. Size and version are
  // read after this test, since reading them could fail before it.
  if (!VirtualQuery(record, &memory, sizeof memory) || memory.State != MEM_COMMIT ||
      !(memory.Protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                          PAGE_EXECUTE_READWRITE)) ||
      (const char*)record + sizeof(structDimenzovani) > (const char*)memory.BaseAddress + memory.RegionSize)
    return 1;
  if (record->Velikost != DIMENZOVANI_VELIKOST || record->Verze != DIMENZOVANI_VERZE) return 1;
  m_Vyber.Pozadavek = *record;
  // Decided anew for the request at hand through the virtual method, as the manufacturer's dialog
  // accepts the exact value 8 only.
  m_bZobrazit = ZobrazitDle(record->Priznaky);
  if (m_bZobrazit)
    ZobrazTeleso();
  else
    Vyhledej();
  PovolOvladace();
  return 1;
}

void CDlg_Dimenzovani::OnEnter() {
  // One Enter, one final answer: the grid's own Enter answered already.
  const bool answered = m_bEnterMrizky && m_dwEnterCas == (DWORD)GetMessageTime();
  // Cleared whether or not it matched, so an old mark cannot swallow a later Enter. The comparison
  // of times separates two key presses.
  m_bEnterMrizky = 0;
  // This answer is sent at once and without the favourites, unlike OdpovedKonecna.
  if (!answered && m_pGrid && ::GetFocus() == m_pGrid->m_hWnd) Odpovez(DIM_POTVRZENO, Doruceni::Hned);
}

// A closed drop-down list reports a key's choice by a selection change only;
// the handlers ignore a report of the choice they have already.
void CDlg_Dimenzovani::OnZmenaKomba(UINT id) {
  // While the list is open, moving through it is ignored; the choice then arrives through
  // CBN_SELENDOK.
  if (!::SendDlgItemMessageA(m_hWnd, id, CB_GETDROPPEDSTATE, 0, 0)) OnVyberKombaNeboNastaveni(id);
}

void CDlg_Dimenzovani::OnVyberKombaNeboNastaveni(UINT id) {
  if (id == IDC_NASTAVENI)
    OnVyberNastaveni();
  else
    OnVyberKomba((int)id);
}

// Makes Enter in the model combo press the model list button; leaving the combo gives Enter back
// to IDC_ENTER.
void CDlg_Dimenzovani::OnFokusModelu() { SetDefID(IDC_MODELY); }

void CDlg_Dimenzovani::OnZtrataFokusuModelu() { SetDefID(IDC_ENTER); }

void CDlg_Dimenzovani::OnNeptat() {
  Nastaveni().NezobrazovatDotazNaUlozeni = IsDlgButtonChecked(IDC_NEPTAT) == BST_CHECKED;
}

void CDlg_Dimenzovani::OnOblibene(UINT) {
  Nastaveni().Oblibene = IsDlgButtonChecked(IDC_OBLIBENE) == BST_CHECKED;
  Nastaveni().Vyber = IsDlgButtonChecked(IDC_PRIDAT_OBLIBENE) == BST_CHECKED;
  // The rows go first, as they point to radiators. The choices on screen are then taken into the
  // working settings before those are applied again under the new brand filter.
  VyprazdniMrizku();
  CtiOvladace();
  NastavNastaveni();
}

void CDlg_Dimenzovani::OnSpinac(UINT) {
  // The library-wide value and the core's value change together; NastavPopis reads the former, the
  // search works with the core, so they must not drift apart.
  g_SpinacLT = m_Vyber.SpinacLT = IsDlgButtonChecked(IDC_SPINAC_LT) == BST_CHECKED;
  g_SpinacQTp = m_Vyber.SpinacQTp = IsDlgButtonChecked(IDC_SPINAC_QTP) == BST_CHECKED;
  NastavPopis();
  Vyhledej();
}

void CDlg_Dimenzovani::OnLTneboQTp() {
  g_SpinacLT = m_Vyber.SpinacLT = g_SpinacQTp = m_Vyber.SpinacQTp = 0;
  CheckDlgButton(IDC_SPINAC_LT, BST_UNCHECKED);
  CheckDlgButton(IDC_SPINAC_QTP, BST_UNCHECKED);
  NastavPopis();
  Vyhledej();
}

void CDlg_Dimenzovani::OnModely() { OtevriModely(m_Vyber.PracovniZnacka, m_Vyber.PracovniModel.OrderNumber, this); }

// The kind button of the current settings' kind; none for another letter.
void CDlg_Dimenzovani::OznacDruh() {
  const char kind = m_Vyber.Nastaveni.Druh;
  CheckRadioButton(IDC_DRUH_M, IDC_DRUH_A,
                   kind == 'M' ? IDC_DRUH_M : kind == 'P' ? IDC_DRUH_P : kind == 'A' ? IDC_DRUH_A : 0);
}

void CDlg_Dimenzovani::NastavPopis() {
  const char* text = g_SpinacLT && g_SpinacQTp ? "Tělesa splňující LT a QTp"
                     : g_SpinacLT              ? "Tělesa splňující LT"
                     : g_SpinacQTp             ? "Tělesa splňující QTp"
                                               : "Tělesa splňující LT nebo QTp";
  ::SetDlgItemTextA(m_hWnd, IDC_POPIS, text);
}

// Depends on the ids of the three buttons following one another in the order M, P, A: the second
// one gives index 1, the letter P.
void CDlg_Dimenzovani::OnDruhTlacitko(UINT id) { OnDruh("MPA"[id - IDC_DRUH_M]); }

// Changes the catalogue kind. The grid is emptied before NactiData because its rows point to
// radiators, and the old model and row are cleared along with their combos. No search is started
// here.
void CDlg_Dimenzovani::OnDruh(char kind) {
  m_Vyber.Nastaveni.Druh = kind;
  VyprazdniMrizku();
  m_Vyber.NastavAdresar();
  m_Vyber.NactiData();
  m_nVybranyRadek = -1;
  m_Vyber.FillComboZnacka();
  m_Vyber.ComboModel.Vyprazdni();
  m_Vyber.ComboRada.Vyprazdni();
  m_Vyber.PracovniModel.Clear();
  m_Vyber.PracovniRada.Clear();
  ZobrazSeznamy();
}

// A ticked button asks for its own orientation, an unticked one for the other. The choice goes
// into the settings and not into m_nSablona, so the open window still stores its placement under
// the orientation it really has.
void CDlg_Dimenzovani::OnOrientace(UINT id) {
  const bool ticked = IsDlgButtonChecked(id) == BST_CHECKED;
  int next;
  if (id == IDC_NA_SIRKU)
    next = ticked ? IDD_NA_SIRKU : IDD_NA_VYSKU;
  else
    next = ticked ? IDD_NA_VYSKU : IDD_NA_SIRKU;
  Nastaveni().Sablona = next;
  Nastaveni().NaSirku = next == IDD_NA_SIRKU;
  PMessageBox(m_hWnd, "Změna zobrazení se projeví až při příštím otevření okna.", AfxGetAppTitle(),
              MB_OK | MB_ICONINFORMATION);
}

// The seven buttons mirror the first seven positions of the settings combo. A position of -1 or
// above 6 leaves them all unticked.
void CDlg_Dimenzovani::NastavRychlouVolbu() {
  const int position = m_Vyber.ComboNastaveni.Vyber;
  for (int i = 0; i < 7; i++)
    CheckDlgButton(IDC_RYCHLA1 + i, i == position ? BST_CHECKED : BST_UNCHECKED);
}

void CDlg_Dimenzovani::OnRychlaVolba(int index) {
  if (index >= m_Vyber.ComboNastaveni.Pocet()) {
    // The clicked button has no settings behind it, so the ticks are put back to match the combo.
    NastavRychlouVolbu();
    return;
  }
  ::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_SETCURSEL, index, 0);
  // Setting the selection by message raises no notification, so the handler is called directly.
  OnVyberNastaveni();
}

// ---------------------------------------------------------------------------
// Named settings

void CDlg_Dimenzovani::OnUlozit() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnUlozit()");
  // The controls are read before anything is tested, so the working settings are current even when
  // no valid entry is chosen and nothing is stored.
  CtiOvladace();
  CNastaveniKatalogu& settings = Nastaveni();
  const int chosen = settings.VybraneNastaveni;
  if (chosen < 0 || chosen >= settings.Nastaveni.Count || !settings.Nastaveni[chosen]) return;
  // The entry keeps its own name: settings that came from elsewhere carry none.
  char name[structNastaveni::NAME];
  memcpy(name, settings.Nastaveni[chosen]->Nazev, sizeof name);
  *settings.Nastaveni[chosen] = m_Vyber.Nastaveni;
  memcpy(settings.Nastaveni[chosen]->Nazev, name, sizeof name);
  memcpy(m_Vyber.Nastaveni.Nazev, name, sizeof name);
  settings.SaveSettings();
}

void CDlg_Dimenzovani::OnUlozitJako() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnUlozitJako()");
  CDlg_Nastaveni ask(nullptr);
  if (ask.DoModal() == IDOK) {
    CtiOvladace();
    CNastaveniKatalogu& settings = Nastaveni();
    structNastaveni* entry = new structNastaveni(m_Vyber.Nastaveni);
    pstrncpy(entry->Nazev, ask.m_strNazev, structNastaveni::NAME);
    memcpy(m_Vyber.Nastaveni.Nazev, entry->Nazev, sizeof entry->Nazev);
    // The place that Add returns becomes the chosen entry, which OnUlozit at the end writes to.
    // That last call also stores the settings.
    settings.VybraneNastaveni = settings.Nastaveni.Add(entry);
    m_Vyber.FillComboNastaveni();
    ZobrazSeznam(IDC_NASTAVENI, m_Vyber.ComboNastaveni);
    OnVyberNastaveni();
    OnUlozit();
  }
  PovolOvladace();
}

void CDlg_Dimenzovani::OnOdstranit() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnOdstranit()");
  CNastaveniKatalogu& settings = Nastaveni();
  const int position = (int)::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETCURSEL, 0, 0);
  if (position < 0) return;
  // The position in the combo is not taken as the index in the settings; the index is kept as the
  // item's data.
  const int index = (int)::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETITEMDATA, position, 0);
  if (index < 0 || index >= settings.Nastaveni.Count) return;
  settings.Nastaveni.Delete(index);
  // The choice steps back when it points past the shortened list: 2 becomes 1 after the last of
  // three is deleted, and 0 becomes -1 when none is left.
  if (settings.VybraneNastaveni >= settings.Nastaveni.Count) settings.VybraneNastaveni--;
  m_Vyber.FillComboNastaveni();
  ZobrazSeznam(IDC_NASTAVENI, m_Vyber.ComboNastaveni);
  OnVyberNastaveni();
  PovolOvladace();
}

// ---------------------------------------------------------------------------
// Enabling and reading the controls

void CDlg_Dimenzovani::PovolOvladace() {
  if (!m_hWnd) return;
  const structDimenzovani& request = m_Vyber.Pozadavek;
  // A length demanded by the request replaces the chosen one before the tolerances are looked at,
  // since the next test asks whether a length criterion exists.
  if (request.Delka > 0) {
    m_Vyber.NastavDelkuPodlePozadavku();
    ZobrazSeznam(IDC_DELKA, m_Vyber.ComboDelka);
  }
  if (!m_Vyber.MaKriteriumDelky()) {
    ::SetDlgItemTextA(m_hWnd, IDC_DELKA_MIN, "");
    ::SetDlgItemTextA(m_hWnd, IDC_DELKA_MAX, "");
    EnableItem(IDC_DELKA_MIN, FALSE);
    EnableItem(IDC_DELKA_MAX, FALSE);
  } else {
    SetDlgItemInt(IDC_DELKA_MIN, m_Vyber.Nastaveni.Delka_min, FALSE);
    SetDlgItemInt(IDC_DELKA_MAX, m_Vyber.Nastaveni.Delka_max, FALSE);
    EnableItem(IDC_DELKA_MIN, TRUE);
    EnableItem(IDC_DELKA_MAX, TRUE);
  }
  // The length combo is locked while the request prescribes a length. When a given radiator is
  // shown, its state is left alone.
  if (!m_bZobrazit) EnableItem(IDC_DELKA, request.Delka <= 0);
  const BOOL chosen = ::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETCURSEL, 0, 0) >= 0;
  EnableItem(IDC_ULOZIT, chosen);
  EnableItem(IDC_ODSTRANIT, chosen);
  if (JeVyrobniEdice())
    for (int id : {(int)IDC_VSE_ZNACKY, (int)IDC_OBLIBENE, (int)IDC_PRIDAT_OBLIBENE}) EnableItem(id, FALSE);
}

namespace {

// Text of the selected list item, or an empty string when nothing is selected or the text with its
// closing zero would not fit into 512 bytes.
CString ComboText(HWND dialog, int id) {
  const LRESULT position = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  if (position < 0) return CString();
  char text[512] = "";
  const LRESULT length = SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, position, 0);
  if (length < 0 || length >= (LRESULT)sizeof text) return CString();
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, position, (LPARAM)text);
  return text;
}

}  // namespace

void CDlg_Dimenzovani::CtiOvladace() {
  if (!m_hWnd) return;
  CtiVyberOvladacu();
  // P is the remainder: it is taken when P is marked and also when no button is.
  m_Vyber.Nastaveni.Druh = IsDlgButtonChecked(IDC_DRUH_M) == BST_CHECKED   ? 'M'
                           : IsDlgButtonChecked(IDC_DRUH_A) == BST_CHECKED ? 'A'
                                                                           : 'P';
  Nastaveni().Vyber = IsDlgButtonChecked(IDC_PRIDAT_OBLIBENE) == BST_CHECKED;
}

// Separate from CtiOvladace because the manufacturer's dialog reads this part alone, without the
// kind and favourites controls.
void CDlg_Dimenzovani::CtiVyberOvladacu() {
  if (!m_hWnd) return;
  structNastaveni& s = m_Vyber.Nastaveni;
  s.Vse = IsDlgButtonChecked(IDC_VSE) == BST_CHECKED;
  s.Vykon_min = CtiEdit(IDC_VYKON_MIN, s.Vykon_min);
  s.Vykon_max = CtiEdit(IDC_VYKON_MAX, s.Vykon_max);
  s.Delka_min = CtiEdit(IDC_DELKA_MIN, s.Delka_min);
  s.Delka_max = CtiEdit(IDC_DELKA_MAX, s.Delka_max);
  pstrncpy(s.Znacka, ComboText(m_hWnd, IDC_ZNACKA), sizeof s.Znacka);
  pstrncpy(s.Model, ComboText(m_hWnd, IDC_MODEL), sizeof s.Model);
  pstrncpy(s.Typ, ComboText(m_hWnd, IDC_TYP), sizeof s.Typ);
  pstrncpy(s.Omezeni, ComboText(m_hWnd, IDC_OMEZENI), sizeof s.Omezeni);
  // These three are stored as positions in their combos, with -1 for no selection, whereas the
  // brand, model and type above are stored by text.
  s.Vyska = (int)::SendDlgItemMessageA(m_hWnd, IDC_VYSKA, CB_GETCURSEL, 0, 0);
  s.Hloubka = (int)::SendDlgItemMessageA(m_hWnd, IDC_HLOUBKA, CB_GETCURSEL, 0, 0);
  s.Delka = (int)::SendDlgItemMessageA(m_hWnd, IDC_DELKA, CB_GETCURSEL, 0, 0);
}

// The two orientations keep separate placements, as their windows differ in shape.
int CDlg_Dimenzovani::IndexUmisteni() const {
  return m_nSablona == IDD_NA_SIRKU ? CNastaveniKatalogu::KAL2 : CNastaveniKatalogu::KAL;
}

int CDlg_Dimenzovani::IndexMrizky() const { return CNastaveniKatalogu::MRIZKA_KAL; }

// ---------------------------------------------------------------------------
// Closing

void CDlg_Dimenzovani::OnOK() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnOK()");
  CtiOvladace();
  CNastaveniKatalogu& settings = Nastaveni();
  const int chosen = settings.VybraneNastaveni;
  // The question needs a valid chosen entry that differs from what the controls now hold, and it
  // must not be switched off. An answer other than the two save buttons closes the dialog and
  // leaves the named entry unchanged.
  if (!settings.NezobrazovatDotazNaUlozeni && chosen >= 0 && chosen < settings.Nastaveni.Count &&
      settings.Nastaveni[chosen] && *settings.Nastaveni[chosen] != m_Vyber.Nastaveni) {
    CDlg_Dotaz question(this);
    const INT_PTR answer = question.DoModal();
    if (answer == CDlg_Dotaz::IDC_ULOZIT)
      OnUlozit();
    else if (answer == CDlg_Dotaz::IDC_ULOZIT_JAKO)
      OnUlozitJako();
  }
  ZnicOkno();
}

void CDlg_Dimenzovani::ZnicOkno() {
  if (m_hWnd) DestroyWindow();
}

// Stores the state and reports the end, called from OnDestroy. The controls are read again here
// because the window can be destroyed without passing through OnOK.
void CDlg_Dimenzovani::PriZniceni() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::PriZniceni()");
  CNastaveniKatalogu& settings = Nastaveni();
  CtiOvladace();
  UlozPosledniNastaveni();
  // Windows requires the structure's length to be set before the call.
  WINDOWPLACEMENT placement = {sizeof placement};
  if (::GetWindowPlacement(m_hWnd, &placement)) settings.Umisteni[IndexUmisteni()] = placement;
  // Sent, not posted, so the host handles the notice while the window handle is still valid. The
  // IsWindow test covers a host that closed earlier.
  if (m_hHostitel && ::IsWindow(m_hHostitel)) ::SendMessageA(m_hHostitel, WM_DIMENZOVANI_KONEC, (WPARAM)m_hWnd, 0);
  if (m_hAplikace && ::IsWindow(m_hAplikace)) ::SendMessageA(m_hAplikace, WM_DIMENZOVANI_ZNICEN, 0, 0);
}

// The name is copied too. If it is empty, PrenosDoOvladacu passes over these settings at the next
// opening.
void CDlg_Dimenzovani::UlozPosledniNastaveni() { Nastaveni().PosledniNastaveni = m_Vyber.Nastaveni; }

// The last message of the window, and so the place where the object frees itself. Clearing the
// instance pointer lets Otevri notice a destruction during Create, and nothing may touch a member
// after the delete.
void CDlg_Dimenzovani::PostNcDestroy() {
  delete m_pGrid;
  m_pGrid = nullptr;
  CPDialog::PostNcDestroy();
  if (s_pInstance == this) s_pInstance = nullptr;
  delete this;
}

// ---------------------------------------------------------------------------
// Brand note and help

void CDlg_Dimenzovani::OnPoznamka() {
  CDlg_Pozn note(m_Vyber.PracovniZnacka.Note, nullptr);
  note.DoModal();
}

void CDlg_Dimenzovani::OnNapoveda() {
  ZobrazNapovedu(m_hWnd, Nastaveni().SpolecnaSlozka + "Help\\Kalden2.chm::/VybranaTelesa.html");
}

// HTML Help is loaded on the first use only.
void ZobrazNapovedu(HWND owner, const char* topic) {
  // The address is kept for later calls and the module stays loaded. If loading fails the pointer
  // remains null, so this call shows nothing and the next one tries again.
  static HtmlHelpFn htmlHelp = nullptr;
  if (!htmlHelp) {
    HMODULE module = ::LoadLibraryA("hhctrl.ocx");
    if (module) htmlHelp = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpA")));
  }
  if (htmlHelp) htmlHelp(owner, topic, 0 /* HH_DISPLAY_TOPIC */, 0);
}

}  // namespace tobrask
