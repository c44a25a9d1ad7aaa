// The choice dialog's life: creation, Transfer and Validate, the commands,
// named settings, languages, closing with the save question, destruction.
#include "DlgVyber.h"

#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "CteniProHostitele.h"
#include "DlgModely.h"
#include "DlgDimenzovani.h"
#include "Knihovna.h"
#include "MaleDialogy.h"
#include "Registry.h"
#include "SelectFi.h"
#include "gdi.h"
#include "pstring.h"

namespace tobrask {

namespace {

// Registry section and value that hold the index of the chosen named setting. Transfer reads them
// when it fills the dialog and OnDestroy writes them back, so both calls have to use the same
// pair.
const char* const kSekce = "Nastaveni_vyberu";
const char* const kHodnota = "Vybrane nastaveni DlgVyber";

// Gives a record with every byte zero except its size and version. The clearing has to come first,
// or it would wipe the two stamps. The constructor uses it both for the dialog's answer and for
// the request the core starts with.
structDimenzovani PrazdnyZaznam() {
  structDimenzovani record;
  memset(static_cast<void*>(&record), 0, sizeof record);
  record.Velikost = DIMENZOVANI_VELIKOST;
  record.Verze = DIMENZOVANI_VERZE;
  return record;
}

// The labels NastavJazyk sets: control id and Czech text id.
const int kPopisky[][2] = {{25591, 26850}, {1022, 26854}, {1031, 26858}, {25321, 26862}, {1024, 26866},
                           {1025, 26870}, {1029, 26874}, {25327, 26878}, {1056, 26882}, {1050, 26886},
                           {1051, 26890}, {28718, 26894}, {25476, 26898}, {1035, 26906}, {1036, 26910}};

}  // namespace

// No grid exists until OnInitDialog creates it, so the pointer starts null and the row index at
// -1, which stands for no row.
CDlg_Vyber::CDlg_Vyber(CWnd* parent)
    : CPDialog(IDD, parent),
      m_bPrenos(0),
      m_pGrid(nullptr),
      m_nVybranyRadek(-1),
      m_pTeleso(nullptr),
      m_Odpoved(PrazdnyZaznam()),
      m_Jadro(Nastaveni(), Stav(), PrazdnyZaznam()),
      m_Volba(m_Jadro),
      m_dFaktor(1.0),
      m_dVykon(0),
      m_nDelka(0),
      m_bHledano(0),
      m_hRodic(parent ? parent->GetSafeHwnd() : nullptr) {
  m_Jadro.DialogVyberu = 1;
}

CDlg_Vyber::~CDlg_Vyber() { delete m_pGrid; }

// The translations of a text lie at consecutive ids, so the language is simply added to the Czech
// one: 26850 with language 2 loads 26852. A language outside 0 to 3 falls back to Czech. Texts
// longer than 255 characters are cut by the buffer.
CString CDlg_Vyber::Text(int czechId) {
  const int language = Nastaveni().Jazyk;
  char text[256] = "";
  ::LoadStringA(InstanceKnihovny(), czechId + (language >= 0 && language <= 3 ? language : 0), text, sizeof text);
  return text;
}

// ---------------------------------------------------------------------------
// Creation and transfer

void CDlg_Vyber::NastavResize() {
  for (int id : {(int)IDC_DRUH_M, (int)IDC_DRUH_P, (int)IDC_DRUH_A, 25327, 25475, 1064}) SetResize(id, 0, 100, 0, 0);
  for (int id : {1022, (int)IDC_NASTAVENI, (int)IDC_ULOZIT, (int)IDC_ULOZIT_JAKO, (int)IDC_ODSTRANIT, 25592, 1031,
                 (int)IDC_LT_A_QTP, (int)IDC_LT_NEBO_QTP, 1032, 25321, (int)IDC_ZNACKA, 1024, (int)IDC_MODEL,
                 (int)IDC_MODELY, 1025, (int)IDC_TYP, 1029, (int)IDC_OMEZENI})
    SetResize(id, 50, 0, 0, 0);
  SetResize(IDC_MRIZKA, 50, 0, 50, 100);
  SetResize(1040, 0, 0, 50, 100);
  for (int id : {(int)IDC_CS, (int)IDC_DE, (int)IDC_EN}) SetResize(id, 50, 100, 0, 0);
  SetResize(IDC_ZAVRIT, 100, 100, 0, 0);
  SetResize(1027, 0, 100, 100, 0);
}

// The grid is built before the base class initialises. The stored placement, the length edits and
// the list of named settings follow once that has succeeded.
BOOL CDlg_Vyber::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Vyber::OnInitDialog()");
  m_Jadro.Okno = m_hWnd;
  // The global label colours are replaced only when the state carries its own; otherwise the
  // present ones stay in force. The casts are needed because the global pointer is not const.
  if (Stav().Barvy) g_pLabelColors = const_cast<structLabelColors*>(static_cast<const structLabelColors*>(Stav().Barvy));
  NastavResize();
  m_pGrid = new CGrid(m_hWnd, IDC_MRIZKA, &Nastaveni().Mrizky[CNastaveniKatalogu::MRIZKA_KAL], 1,
                      &g_PGdi.m_FlexWriteAttr, nullptr, &CDlg_Vyber::Notify_Grid, this);
  // A grid object without a window is of no use, so the dialog ends as cancelled before anything
  // else is filled. The pointer goes back to null because NastavJazyk tests it and the destructor
  // deletes it.
  if (!m_pGrid->m_hWnd) {
    delete m_pGrid;
    m_pGrid = nullptr;
    PMessageBox(m_hWnd, "Nedostatek pameti", AfxGetAppTitle(), MB_OK | MB_ICONERROR);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_pGrid->SetHintText(0, "Po zadání podmínek pro výběr je třeba stisknout tlačítko Vyhledat.");
  CPDialog::OnInitDialog();
  PouzijUmisteni(m_hWnd, Nastaveni().Umisteni[CNastaveniKatalogu::VYBER]);
  // The length edits start in the state the stored switch asks for; from then on OnSpinacDelky
  // keeps them in step with the check box.
  for (int id : {(int)IDC_DELKA, (int)IDC_DELKA_MIN, (int)IDC_DELKA_MAX}) EnableItem(id, Nastaveni().Delka != 0);
  // Setting the radio button from code sends no click, so this does not start Vyhledej, which the
  // message map ties to both buttons.
  CheckRadioButton(IDC_LT_A_QTP, IDC_LT_NEBO_QTP, IDC_LT_NEBO_QTP);
  FillComboNastaveni();
  // Only the captions change here. In the code and in the settings the kinds remain 'M', 'P' and
  // 'A'.
  if (g_FormatKatalogu) {
    ::SetDlgItemTextA(m_hWnd, IDC_DRUH_M, "M80");
    ::SetDlgItemTextA(m_hWnd, IDC_DRUH_P, "P80");
    ::SetDlgItemTextA(m_hWnd, IDC_DRUH_A, "A80");
  }
  ::SendDlgItemMessageA(m_hWnd, IDC_OMEZENI, CB_SETDROPPEDWIDTH, 220, 0);
  return TRUE;
}

// Moves the values both ways between the controls and the shared settings. Towards the dialog it
// also loads the chosen named setting and the catalogue data and fills the lists; from the dialog
// it reads only the numbers, the length switch and the kind. The combo choices are read by
// NactiNastaveni instead.
void CDlg_Vyber::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CDlg_Vyber::Transfer(%d)", t->Direction);
  if (!m_hWnd) return;
  CNastaveniKatalogu& s = Nastaveni();
  const bool toDialog = t->Direction == CTransfer::ToDialog;
  // While this is set, OnZmenaEditu does not take the filled edits for typing, and NastavNastaveni
  // skips reloading the data that this method has just loaded. It must be cleared again on the way
  // out, or both would stay muted.
  m_bPrenos = m_Jadro.Prenos = 1;
  // The output is read twice: here as a double for the dialog's own use, and below as a whole
  // number for the shared settings. The length is likewise read here whatever the switch says, but
  // reaches the settings only when the switch is on.
  if (!toDialog) {
    t->TransferDouble(IDC_QTP, &m_dVykon, "%.0f", FALSE);
    t->TransferInt(IDC_DELKA, &m_nDelka, FALSE);
  } else {
    // Languages 0 to 2 have a button each. Text also accepts language 3, which has none here, so
    // the 0 passed for it leaves all three unchecked.
    CheckRadioButton(IDC_CS, IDC_EN, s.Jazyk >= 0 && s.Jazyk <= 2 ? IDC_CS + s.Jazyk : 0);
    NastavJazyk();
    // The registry value wins over the one in memory, which stays if nothing can be read. An index
    // of -1 is stored as 0xFFFFFFFF and comes back as -1.
    DWORD chosen = (DWORD)s.VybraneNastaveni;
    if (CPRegistry::TransferDword(CPRegistry::READ_USER, s.Firma, s.Produkt, kSekce, kHodnota, chosen))
      s.VybraneNastaveni = (int)chosen;
    // The stored index may no longer fit the list, so it is checked before use. What is taken is a
    // copy: later changes in the dialog leave the named entry alone until UlozNastaveni writes
    // them back.
    if (s.VybraneNastaveni >= 0 && s.VybraneNastaveni < s.Nastaveni.Count && s.Nastaveni[s.VybraneNastaveni])
      m_Jadro.Nastaveni = *s.Nastaveni[s.VybraneNastaveni];
    // These steps build on each other: the directory is set before the data is loaded, and the
    // lists are filled from the loaded data. OnDruh and NastavNastaveni keep the same order.
    m_Jadro.NastavAdresar();
    m_Jadro.NactiData();
    m_Volba.FillComboZnacka();
    m_Volba.FillComboModel(Text(TXT_VSE));
    m_Volba.FillComboRada(Text(TXT_VSE));
    ZobrazSeznamy();
    ::SetDlgItemTextA(m_hWnd, IDC_QTP, "");
    ::SetDlgItemTextA(m_hWnd, IDC_DELKA, "");
  }
  // Stored values show every decimal they hold, so a search keeps them.
  t->TransferStoredDouble(IDC_TI, &s.ti, "%.1f", FALSE);
  t->TransferStoredDouble(IDC_TW1, &s.tw1, "%.1f", FALSE);
  t->TransferStoredDouble(IDC_TW2, &s.tw2, "%.1f", FALSE);
  t->TransferInt(IDC_QTP, &s.QTp, FALSE);
  t->TransferInt(IDC_MIN, &s.Vykon_min, FALSE);
  t->TransferInt(IDC_MAX, &s.Vykon_max, FALSE);
  // The switch is transferred before it is tested, so on the way from the dialog the test sees the
  // user's present choice. When it is off, the stored lengths keep their values although their
  // edits are shown empty.
  t->TransferCheck(IDC_SPINAC_DELKY, &s.Delka);
  if (s.Delka) {
    t->TransferInt(IDC_DELKA, &s.TL, FALSE);
    t->TransferInt(IDC_DELKA_MIN, &s.Delka_min, FALSE);
    t->TransferInt(IDC_DELKA_MAX, &s.Delka_max, FALSE);
  } else if (toDialog) {
    ::SetDlgItemTextA(m_hWnd, IDC_DELKA_MIN, "");
    ::SetDlgItemTextA(m_hWnd, IDC_DELKA_MAX, "");
  }
  t->TransferStoredDouble(IDC_FI1, &s.Fi1, "%.1f", FALSE);
  t->TransferStoredDouble(IDC_FI2, &s.Fi2, "%.1f", FALSE);
  t->TransferStoredDouble(IDC_FI3, &s.Fi3, "%.1f", FALSE);
  // The radio transfer works on an int while the setting holds a char, so the kind passes through
  // a local variable and has to be copied back afterwards.
  int kind = m_Jadro.Nastaveni.Druh;
  t->TransferRadio(IDC_DRUH_M, 'M', &kind);
  t->TransferRadio(IDC_DRUH_P, 'P', &kind);
  t->TransferRadio(IDC_DRUH_A, 'A', &kind);
  m_Jadro.Nastaveni.Druh = (char)kind;
  if (toDialog) {
    NastavNastaveni();
    EnableControls();
  }
  m_bPrenos = m_Jadro.Prenos = 0;
}

namespace {

// Trimming makes an entry of spaces count as empty in the checks of Validate.
CString EditText(HWND dialog, int id) {
  char text[64] = "";
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  CString value(text);
  value.Trim();
  return value;
}

}  // namespace

// The checks in order; the first failure names its control.
void CDlg_Vyber::Validate(CTransfer* t) {
  CALL_STACK_MESSAGE("CDlg_Vyber::Validate()");
  // Reads through a transfer of its own, so a failure while reading is not recorded in the
  // caller's. The value starts at 0, which is why blank entries are told apart by a separate test.
  auto number = [&](int id) {
    double value = 0;
    CTransfer read(CTransfer::FromDialog, m_hWnd, TRUE);
    read.TransferDouble(id, &value, "%.1f", FALSE);
    return value;
  };
  auto empty = [&](int id) { return EditText(m_hWnd, id).IsEmpty(); };
  // A quiet transfer gets no message, but the failing control is recorded either way, and that is
  // what makes the validation fail.
  auto fail = [&](int id, const char* message) {
    if (!t->Quiet) PMessageBox(m_hWnd, message, AfxGetAppTitle(), MB_OK);
    t->FailedID = id;
  };
  t->TransferCheckRange(IDC_TI, 0.0, 40.0, "%.1f");
  if (t->Failed()) return;
  const double ti = number(IDC_TI), tw1 = number(IDC_TW1), tw2 = number(IDC_TW2);
  if (empty(IDC_TW1)) return fail(IDC_TW1, "Teplota tw1 musí být zadána.");
  if (empty(IDC_TW2)) return fail(IDC_TW2, "Teplota tw2 musí být zadána.");
  // Equal temperatures are refused too. With ti 20, tw1 75 and tw2 65 both comparisons pass; tw1
  // 20 would fail this one and tw2 75 the next.
  if (ti >= tw1) return fail(IDC_TW1, "Teplota tw1 musí být vyšší než ti.");
  if (tw2 >= tw1) return fail(IDC_TW2, "Teplota tw2 musí být nižší než tw1.");
  if (empty(IDC_QTP) || number(IDC_QTP) <= 0) return fail(IDC_QTP, "Pro vyhledání musí být zadán požadovaný výkon.");
  if (empty(IDC_MIN) || number(IDC_MIN) <= 0)
    return fail(IDC_MIN, "Pro vyhledání musí být zadána spodní hranice požadovaného výkonu.");
  if (empty(IDC_MAX) || number(IDC_MAX) <= 0)
    return fail(IDC_MAX, "Pro vyhledání musí být zadána horní hranice požadovaného výkonu.");
  // The length entries matter only when the search by length is switched on. The lower limit must
  // lie strictly below the length: for 1000, 999 passes and 1000 does not. The upper limit may
  // stay empty.
  if (IsDlgButtonChecked(IDC_SPINAC_DELKY) == BST_CHECKED) {
    const double length = number(IDC_DELKA);
    if (empty(IDC_DELKA) || length <= 0)
      return fail(IDC_DELKA, "Je-li zatrženo vyhledání podle délky, musí být délka zadána.");
    if (empty(IDC_DELKA_MIN) || number(IDC_DELKA_MIN) >= length)
      return fail(IDC_DELKA_MIN, "Hodnota pro spodní hranici hledané délky, musí být nižší než zadaná délka.");
  }
  // The ranges of the main program's cells: water of a heating system, a
  // room's output, a room's length.
  struct Rozsah {
    int id;
    double low, high;
    const char* format;
  };
  const bool delka = IsDlgButtonChecked(IDC_SPINAC_DELKY) == BST_CHECKED;
  // An id of 0 marks a row that does not apply and is skipped. With the length switch off that
  // goes for the last three rows; with it on, only for an empty upper limit.
  for (const Rozsah& r : {Rozsah{IDC_TW1, 0, 150, "%.1f"}, Rozsah{IDC_TW2, 0, 150, "%.1f"},
                          Rozsah{IDC_QTP, 0, 1000000, "%.0f"}, Rozsah{IDC_MIN, 0, 1000000, "%.0f"},
                          Rozsah{IDC_MAX, 0, 1000000, "%.0f"}, Rozsah{delka ? IDC_DELKA : 0, 0, 10000, "%.0f"},
                          Rozsah{delka ? IDC_DELKA_MIN : 0, 0, 10000, "%.0f"},
                          Rozsah{delka && !empty(IDC_DELKA_MAX) ? IDC_DELKA_MAX : 0, 0, 10000, "%.0f"}}) {
    if (r.id) t->TransferCheckRange(r.id, r.low, r.high, r.format);
    if (t->Failed()) return;
  }
  for (int id : {(int)IDC_FI1, (int)IDC_FI2, (int)IDC_FI3}) {
    t->TransferCheckRange(id, 0.1, 3.0, "%.1f");
    if (t->Failed()) return;
  }
}

// ---------------------------------------------------------------------------
// Window messages and commands

// The edits and combos notify by code for any id: the handlers pick their
// control themselves.
BEGIN_MESSAGE_MAP(CDlg_Vyber, CPDialog)
  ON_WM_DRAWITEM()
  ON_WM_HELPINFO()
  ON_WM_DESTROY()
  ON_CONTROL_RANGE(CBN_SELENDOK, 0, 0xFFFF, OnVyberKomba)
  ON_CONTROL_RANGE(CBN_SELCHANGE, 0, 0xFFFF, OnZmenaKomba)
  ON_CONTROL(CBN_SETFOCUS, IDC_MODEL, OnFokusModelu)
  ON_CONTROL(CBN_KILLFOCUS, IDC_MODEL, OnZtrataFokusuModelu)
  ON_CONTROL_RANGE(EN_CHANGE, 0, 0xFFFF, OnZmenaEditu)
  ON_COMMAND_RANGE(IDC_DRUH_M, IDC_DRUH_A, OnDruhTlacitko)
  ON_COMMAND_RANGE(IDC_CS, IDC_EN, OnJazyk)
  ON_BN_CLICKED(IDC_SPINAC_DELKY, OnSpinacDelky)
  ON_COMMAND_RANGE(IDC_VYBER_FI1, IDC_VYBER_FI3, OnFaktor)
  ON_BN_CLICKED(IDC_MODELY, OnModely)
  ON_BN_CLICKED(IDC_VYHLEDAT, Vyhledej)
  ON_BN_CLICKED(IDC_LT_A_QTP, Vyhledej)
  ON_BN_CLICKED(IDC_LT_NEBO_QTP, Vyhledej)
  ON_BN_CLICKED(IDC_ULOZIT, UlozNastaveni)
  ON_BN_CLICKED(IDC_ULOZIT_JAKO, OnUlozitJako)
  ON_BN_CLICKED(IDC_ODSTRANIT, OnOdstranit)
  ON_BN_CLICKED(IDC_ZAVRIT, OnZavrit)
  // The template's buttons without a function in this dialog.
  ON_COMMAND_RANGE(IDC_OTEVRIT, IDC_ROZSIRENY, OnBezFunkce)
END_MESSAGE_MAP()

// The mark-up labels, drawn by the correction-factor dialogs' handler.
void CDlg_Vyber::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (item) CDlgSelectFi::NakresliZnacky(item);
  CPDialog::OnDrawItem(id, item);
}

// A closed drop-down list reports a key's choice by a selection change only.
void CDlg_Vyber::OnZmenaKomba(UINT id) {
  // In an open list this notification comes with each arrow key move as well. Those are passed
  // over, and the final choice arrives as CBN_SELENDOK, which the message map sends straight to
  // OnVyberKomba.
  if (!::SendDlgItemMessageA(m_hWnd, id, CB_GETDROPPEDSTATE, 0, 0)) OnVyberKomba((int)id);
}

// Typing into an entry makes the shown result stale.
void CDlg_Vyber::OnZmenaEditu(UINT id) {
  // EN_CHANGE also comes when the program sets a text. Only a change in the edit that holds the
  // focus, outside a transfer, counts as typing.
  if (!m_bPrenos && ::GetFocus() == ::GetDlgItem(m_hWnd, id)) VyprazdniMrizku();
}

void CDlg_Vyber::OnJazyk(UINT id) {
  // The language is the button's distance from the first one, the reverse of the sum Transfer uses
  // to check a button, so the ids must stay in the order of the languages.
  Nastaveni().Jazyk = id - IDC_CS;
  NastavJazyk();
}

void CDlg_Vyber::OnModely() { OtevriModely(m_Jadro.PracovniZnacka, m_Jadro.PracovniModel.OrderNumber, this); }

void CDlg_Vyber::OnVyberKomba(int id) {
  CSeznamVolby* list = id == IDC_ZNACKA ? &m_Jadro.ComboZnacka
                       : id == IDC_MODEL ? &m_Jadro.ComboModel
                       : id == IDC_TYP ? &m_Jadro.ComboRada
                       : id == IDC_OMEZENI ? &m_Jadro.ComboOmezeni
                       : id == IDC_NASTAVENI ? &m_Jadro.ComboNastaveni
                                             : nullptr;
  // The message map passes on combo notifications for any id, so a combo without a list behind it
  // ends here.
  if (!list) return;
  // The lists keep the combos' order: a position is the list's index.
  list->Vyber = (int)::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0);
  VyprazdniMrizku();
  const CString vse = Text(TXT_VSE);
  switch (id) {
    case IDC_ZNACKA: m_Volba.VyberZnacku(vse); break;
    case IDC_MODEL: m_Volba.VyberModel(vse); break;
    case IDC_TYP: m_Volba.VyberRadu(); break;
    // A named setting changes everything, and its handler redraws all the lists itself. A
    // restriction changes no other list, so the default case has nothing to redraw.
    case IDC_NASTAVENI: OnVyberNastaveni(); return;
    default: return;
  }
  ZobrazSeznam(IDC_MODEL, m_Jadro.ComboModel);
  ZobrazSeznam(IDC_TYP, m_Jadro.ComboRada);
}

void CDlg_Vyber::OnVyberNastaveni() {
  CNastaveniKatalogu& s = Nastaveni();
  // The item's data, not its position, is the index into the named settings. With nothing chosen
  // it is -1; the working settings then stay as they are and are merely shown again.
  s.VybraneNastaveni = (int)m_Jadro.ComboNastaveni.VybranaData(-1);
  if (s.VybraneNastaveni >= 0 && s.VybraneNastaveni < s.Nastaveni.Count && s.Nastaveni[s.VybraneNastaveni])
    m_Jadro.Nastaveni = *s.Nastaveni[s.VybraneNastaveni];
  NastavNastaveni();
  EnableControls();
}

// Switches the catalogue to another kind. The brands are filled anew from its data, while the
// models and series of the former kind are emptied together with the working records, and stay
// empty until a brand is chosen.
void CDlg_Vyber::OnDruh(char kind) {
  VyprazdniMrizku();
  m_Jadro.Nastaveni.Druh = kind;
  m_Jadro.NastavAdresar();
  m_Jadro.NactiData();
  m_Volba.FillComboZnacka();
  m_Jadro.ComboModel.Vyprazdni();
  m_Jadro.ComboRada.Vyprazdni();
  m_Jadro.PracovniModel.Clear();
  m_Jadro.PracovniRada.Clear();
  ZobrazSeznamy();
}

void CDlg_Vyber::OnSpinacDelky() {
  const BOOL on = IsDlgButtonChecked(IDC_SPINAC_DELKY) == BST_CHECKED;
  for (int id : {(int)IDC_DELKA, (int)IDC_DELKA_MIN, (int)IDC_DELKA_MAX}) {
    EnableItem(id, on);
    if (!on) ::SetDlgItemTextA(m_hWnd, id, "");
  }
}

// The three buttons and the three edits run in the same order, so the distance carries over: the
// third button is 2 from the first and fills IDC_FI1 + 2. A cancelled choice leaves the edit as it
// was. The settings take the new factor only with the next transfer from the dialog.
void CDlg_Vyber::OnFaktor(int button) {
  double factor = 0;
  if (!VyberFaktor(button, this, factor)) return;
  CTransfer t(CTransfer::ToDialog, m_hWnd);
  t.TransferDouble(IDC_FI1 + (button - IDC_VYBER_FI1), &factor, "%.2f", FALSE);
}

// ---------------------------------------------------------------------------
// Lists and named settings

void CDlg_Vyber::ZobrazSeznam(int id, const CSeznamVolby& list) {
  // Rebuilds the combo from the list. Setting the selection by message sends no selection
  // notification, so the rebuild does not lead back into OnVyberKomba. Redrawing is held off
  // meanwhile to avoid flicker.
  HWND combo = ::GetDlgItem(m_hWnd, id);
  if (!combo) return;
  ::SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // Inserted at the end in the list's order, which a sorted combo keeps.
  for (int i = 0; i < list.Pocet(); i++) {
    const LRESULT at = ::SendMessageA(combo, CB_INSERTSTRING, (WPARAM)-1, (LPARAM)(const char*)list.Text(i));
    // A negative answer means the combo refused the text, and there is then no item to take the
    // value.
    if (at >= 0) ::SendMessageA(combo, CB_SETITEMDATA, at, list.Data(i));
  }
  ::SendMessageA(combo, CB_SETCURSEL, list.JeVybrano() ? list.Vyber : -1, 0);
  ::SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(combo, nullptr, TRUE);
}

void CDlg_Vyber::ZobrazSeznamy() {
  ZobrazSeznam(IDC_ZNACKA, m_Jadro.ComboZnacka);
  ZobrazSeznam(IDC_MODEL, m_Jadro.ComboModel);
  ZobrazSeznam(IDC_TYP, m_Jadro.ComboRada);
  ZobrazSeznam(IDC_OMEZENI, m_Jadro.ComboOmezeni);
}

void CDlg_Vyber::FillComboNastaveni() {
  m_Jadro.FillComboNastaveni();
  ZobrazSeznam(IDC_NASTAVENI, m_Jadro.ComboNastaveni);
  EnableControls();
}

// Saving and removing need a chosen named setting. The test asks the combo itself, so this has to
// run after the combo has been refilled or its selection changed.
void CDlg_Vyber::EnableControls() {
  const BOOL chosen = ::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETCURSEL, 0, 0) >= 0;
  EnableItem(IDC_ULOZIT, chosen);
  EnableItem(IDC_ODSTRANIT, chosen);
}

// Shows the working settings in the lists. Outside a transfer it first reloads the data, because
// the setting may be of another kind than the one shown.
void CDlg_Vyber::NastavNastaveni() {
  CALL_STACK_MESSAGE("CDlg_Vyber::NastavNastaveni()");
  const CString vse = Text(TXT_VSE);
  structNastaveni& s = m_Jadro.Nastaveni;
  if (!m_bPrenos) {
    CheckRadioButton(IDC_DRUH_M, IDC_DRUH_A,
                     s.Druh == 'M' ? IDC_DRUH_M : s.Druh == 'P' ? IDC_DRUH_P : s.Druh == 'A' ? IDC_DRUH_A : 0);
    m_Jadro.NastavAdresar();
    m_Jadro.NactiData();
    m_Volba.FillComboZnacka();
    m_Volba.FillComboModel(vse);
    m_Volba.FillComboRada(vse);
  }
  VyprazdniMrizku();
  // Brand, model and series are looked up by their stored texts, in this order, because choosing
  // one refreshes the lists that depend on it. A text that is not found leaves its combo without a
  // selection, and the matching choice step is skipped.
  m_Jadro.ComboZnacka.Vyber = m_Jadro.ComboZnacka.NajdiZacatek(s.Znacka);
  if (m_Jadro.ComboZnacka.JeVybrano()) m_Volba.VyberZnacku(vse);
  m_Jadro.ComboModel.Vyber = m_Jadro.ComboModel.NajdiZacatek(s.Model);
  if (m_Jadro.ComboModel.JeVybrano()) m_Volba.VyberModel(vse);
  m_Jadro.ComboRada.Vyber = m_Jadro.ComboRada.NajdiZacatek(s.Typ);
  if (m_Jadro.ComboRada.JeVybrano()) m_Volba.VyberRadu();
  CSeznamVolby& restriction = m_Jadro.ComboOmezeni;
  // A setting without a restriction text selects the first entry.
  restriction.Vyber = s.Omezeni[0] ? restriction.NajdiZacatek(s.Omezeni) : 0;
  ZobrazSeznamy();
}

namespace {

CString ComboText(HWND dialog, int id) {
  const LRESULT position = ::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  char text[512] = "";
  // CB_GETLBTEXT knows nothing of the buffer's size, so the length is asked first. It excludes the
  // terminating zero: 511 characters still fit, 512 give an empty text, as does a combo without a
  // selection.
  if (position >= 0 && ::SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, position, 0) < (LRESULT)sizeof text)
    ::SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, position, (LPARAM)text);
  return text;
}

}  // namespace

void CDlg_Vyber::NactiNastaveni() {
  structNastaveni& s = m_Jadro.Nastaveni;
  pstrncpy(s.Znacka, ComboText(m_hWnd, IDC_ZNACKA), sizeof s.Znacka);
  pstrncpy(s.Model, ComboText(m_hWnd, IDC_MODEL), sizeof s.Model);
  pstrncpy(s.Typ, ComboText(m_hWnd, IDC_TYP), sizeof s.Typ);
  pstrncpy(s.Omezeni, ComboText(m_hWnd, IDC_OMEZENI), sizeof s.Omezeni);
  // With neither M nor A checked the kind is 'P', so the setting gets a valid kind even when no
  // button is checked.
  s.Druh = IsDlgButtonChecked(IDC_DRUH_M) == BST_CHECKED   ? 'M'
           : IsDlgButtonChecked(IDC_DRUH_A) == BST_CHECKED ? 'A'
                                                           : 'P';
}

void CDlg_Vyber::UlozNastaveni() {
  CALL_STACK_MESSAGE("CDlg_Vyber::UlozNastaveni()");
  NactiNastaveni();
  CNastaveniKatalogu& settings = Nastaveni();
  const int chosen = (int)m_Jadro.ComboNastaveni.VybranaData(-1);
  // Without a chosen entry nothing is stored, though the working settings have already taken over
  // the present choices.
  if (chosen < 0 || chosen >= settings.Nastaveni.Count || !settings.Nastaveni[chosen]) return;
  // The entry keeps its own name.
  char name[structNastaveni::NAME];
  memcpy(name, settings.Nastaveni[chosen]->Nazev, sizeof name);
  *settings.Nastaveni[chosen] = m_Jadro.Nastaveni;
  memcpy(settings.Nastaveni[chosen]->Nazev, name, sizeof name);
  settings.SaveSettings();
}

void CDlg_Vyber::OnUlozitJako() {
  CALL_STACK_MESSAGE("CDlg_Vyber::OnUlozitJako()");
  CDlg_Nastaveni ask(this);
  if (ask.DoModal() != IDOK) return;
  NactiNastaveni();
  CNastaveniKatalogu& settings = Nastaveni();
  // The copy brings along the name of the setting it was made from, so the new name has to be
  // written over it next.
  structNastaveni* entry = new structNastaveni(m_Jadro.Nastaveni);
  pstrncpy(entry->Nazev, ask.m_strNazev, CDlg_Nastaveni::MAX_NAZEV + 1);
  const int index = settings.Nastaveni.Add(entry);
  // Two numbers are at work here: the item's data is the entry's index in the settings, while the
  // value returned is its place in the combo list. Selecting the new entry first makes the save at
  // the end write to it.
  m_Jadro.ComboNastaveni.Vyber = m_Jadro.ComboNastaveni.Pridej(entry->Nazev, index);
  ZobrazSeznam(IDC_NASTAVENI, m_Jadro.ComboNastaveni);
  OnVyberNastaveni();
  UlozNastaveni();
}

void CDlg_Vyber::OnOdstranit() {
  CALL_STACK_MESSAGE("CDlg_Vyber::OnOdstranit()");
  CNastaveniKatalogu& settings = Nastaveni();
  const int index = (int)m_Jadro.ComboNastaveni.VybranaData(-1);
  if (index < 0 || index >= settings.Nastaveni.Count) return;
  settings.Nastaveni.Delete(index);
  // Keeps the index inside the shortened list. Removing the last of three entries with index 2
  // chosen leaves a count of 2, so the index becomes 1; removing the only entry gives -1, no
  // choice.
  if (settings.VybraneNastaveni > settings.Nastaveni.Count - 1) settings.VybraneNastaveni--;
  // The indexes behind the removed entry have moved down by one, so the combo and its item data
  // must be built again before the choice is read from it.
  FillComboNastaveni();
  OnVyberNastaveni();
}

void CDlg_Vyber::NastavJazyk() {
  ::SetWindowTextA(m_hWnd, Text(TXT_TITULEK));
  for (const auto& label : kPopisky) ::SetDlgItemTextA(m_hWnd, label[0], Text(label[1]));
  const CString vse = Text(TXT_VSE);
  // Of the model and series entries only the leading "all" item is translated; the rest are
  // catalogue names. It is recognised by its value, since its text may still be in the former
  // language.
  for (CSeznamVolby* list : {&m_Jadro.ComboModel, &m_Jadro.ComboRada})
    if (list->Pocet() > 0 && list->Data(0) == CVyberKatalogu::VSE) list->Polozky[0].Text = vse;
  // The restriction texts in their positions: the position is the restriction.
  CSeznamVolby& restriction = m_Jadro.ComboOmezeni;
  // Refilling the list loses the selection. A position means the same restriction in each
  // language, so it can simply be put back; without one the first entry is taken.
  const int chosen = restriction.JeVybrano() ? restriction.Vyber : 0;
  restriction.Vyprazdni();
  // Each restriction takes four ids, one per language, and Text adds the language: restriction 2
  // in language 1 is TXT_OMEZENI + 8 + 1.
  for (int i = 0; i < 4; i++) restriction.Vloz(i, Text(TXT_OMEZENI + 4 * i), i);
  restriction.Vyber = chosen;
  ZobrazSeznamy();
  if (m_pGrid) {
    // The hint in an empty grid depends on whether a search has been made: nothing found after
    // one, instructions before it.
    m_pGrid->SetHintText(0, Text(m_bHledano ? TXT_NIC : TXT_NAPOVEDA_MRIZKY));
    m_pGrid->Refresh();
  }
}

// ---------------------------------------------------------------------------
// Closing

void CDlg_Vyber::OnZavrit() {
  // The present choices are read first so that they can be compared with the stored entry. The
  // question comes only when they differ, and either answer goes on to close the dialog.
  CALL_STACK_MESSAGE("CDlg_Vyber::OnZavrit()");
  NactiNastaveni();
  CNastaveniKatalogu& settings = Nastaveni();
  if (settings.VybraneNastaveni > settings.Nastaveni.Count - 1) settings.VybraneNastaveni = settings.Nastaveni.Count - 1;
  const int chosen = (int)m_Jadro.ComboNastaveni.VybranaData(-1);
  if (chosen >= 0 && chosen < settings.Nastaveni.Count && settings.Nastaveni[chosen] &&
      *settings.Nastaveni[chosen] != m_Jadro.Nastaveni) {
    CString question;
    question.Format("%s \"%s\" ?", (const char*)Text(TXT_ULOZIT_ZMENY), settings.Nastaveni[chosen]->Nazev);
    if (PMessageBox(m_hWnd, question, AfxGetAppTitle(), MB_YESNO | MB_ICONQUESTION) == IDYES) UlozNastaveni();
  }
  TransferData(CTransfer::FromDialog);
  // With a radiator selected in the grid, the answer is filled in before the dialog ends with
  // IDOK. Without one the same button ends it as cancelled.
  if (SetSelectGrid()) {
    Odpoved(DIM_POTVRZENO);
    EndDialog(IDOK);
  } else {
    EndDialog(IDCANCEL);
  }
}

void CDlg_Vyber::OnDestroy() {
  CALL_STACK_MESSAGE("CDlg_Vyber::OnDestroy()");
  CNastaveniKatalogu& settings = Nastaveni();
  // The structure must carry its own length before the call. The window still exists at this
  // point, so its placement can be read; this runs however the dialog was closed.
  WINDOWPLACEMENT placement = {sizeof placement};
  if (::GetWindowPlacement(m_hWnd, &placement)) settings.Umisteni[CNastaveniKatalogu::VYBER] = placement;
  DWORD chosen = (DWORD)settings.VybraneNastaveni;
  CPRegistry::TransferDword(CPRegistry::WRITE_USER, settings.Firma, settings.Produkt, kSekce, kHodnota, chosen);
  CPDialog::OnDestroy();
}

BOOL CDlg_Vyber::OnHelpInfo(HELPINFO*) {
  const CString& help = Nastaveni().Napoveda;
  if (help.IsEmpty()) {
    PMessageBox(m_hWnd, "Help soubor Rurozuvi.VER nebyl nalezen.", AfxGetAppTitle(), MB_OK);
    return FALSE;
  }
  // The page is addressed inside the help file by the "file::/page" form that ZobrazNapovedu
  // expects.
  ZobrazNapovedu(m_hWnd, help + "::/TelesaVyber.html");
  return TRUE;
}

}  // namespace tobrask
