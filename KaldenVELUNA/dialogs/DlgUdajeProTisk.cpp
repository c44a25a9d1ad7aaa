/*
 * Runs a two-page dialog for the texts printed with a job. The first page edits the job's header
 * fields and exchanges them with "*.zak" files through its edit controls; the second edits the
 * footer data in the registry and previews three footer positions as they are typed or chosen. The
 * dialog settles the company key name and hands it to both pages before creating them, because
 * their initialization and transfers read the registry under it. OK passes through QueryClose,
 * which validates the page on top and then transfers it. Loading a file or typing changes the
 * controls alone; the members follow at the next transfer from the dialog.
 */
#include "DlgUdajeProTisk.h"

#include <afxdlgs.h>

#include "CallStack.h"
#include "Folders.h"
#include "PrintDialogsRes.h"
#include "Program.h"
#include "MainFrm.h"
#include "Registry.h"
#include "UlohaVELUNA.h"
#include "trace.h"

namespace {

// The file dialog splits this string at the bars into a description and a pattern; the double bar
// ends the list.
const char kZakFilter[] = "Zakázky (*.zak)|*.zak||";
const int kHintColor = RGB(255, 0, 0);
// The date field takes a short date whole, with the blanks of a format such
// as "d. M. yyyy"; a longer one than this (no real format's) gives way to
// day, month and year. A job-data file keeps it as a line of any length.
const int kDatumZnaku = 80;

// Shows an error box of the print-data dialog.
void Chyba(HWND owner, const char* text) { PMessageBox(owner, text, "Chyba", MB_OK | MB_ICONERROR); }

// Asks for the length first, so that a text of any size fits the buffer. A control that does not
// exist gives an empty string, as an empty control does.
CString ItemText(HWND dialog, int id) {
  CString text;
  HWND control = ::GetDlgItem(dialog, id);
  int length = control ? ::GetWindowTextLengthA(control) : 0;
  if (control) {
    ::GetWindowTextA(control, text.GetBuffer(length + 1), length + 1);
    // Without a length argument this measures the text up to its terminating zero, so a text
    // shorter than announced is also right.
    text.ReleaseBuffer();
  }
  return text;
}

// The user's own short date format comes first. If the system call fails, also because the result
// would not fit 80 characters and the terminator, the date is put together from its numbers.
CString Today() {
  char date[kDatumZnaku + 1] = {};
  if (::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, sizeof(date)) > 0) return date;
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  CString text;
  // No padding: the 5th of March 2024 gives "5.3.2024".
  text.Format("%d.%d.%d", now.wDay, now.wMonth, now.wYear);
  return text;
}

void ReadText(const char* company, const char* name, CString& value) {
  CPRegistry::TransferString(CPRegistry::READ_USER, company, UDAJE_PRO_TISK, "", name, value);
}

}  // namespace

// ---- Page "Zakázka a Hlavička" ------------------------------------------------

BEGIN_MESSAGE_MAP(CPage_UdajeZakazky, CPTabCtrlPage)
  ON_BN_CLICKED(IDC_UZ_OTEVRIT, OnOtevrit)
  ON_BN_CLICKED(IDC_UZ_ULOZIT, OnUlozit)
END_MESSAGE_MAP()

CPage_UdajeZakazky::CPage_UdajeZakazky(CWnd* parent) : CPTabCtrlPage(IDD_UDAJE_ZAKAZKY, parent, TRUE) {}

BOOL CPage_UdajeZakazky::OnInitDialog() {
  CALL_STACK_MESSAGE("CPage_UdajeZakazky::OnInitDialog()");
  // The base class goes first, so that the page is set up before the folder search enables or
  // disables its two file buttons.
  CPTabCtrlPage::OnInitDialog();
  NajdiSlozkuDat();
  return TRUE;
}

// The job-data folder "DlgZakazka_txt" below the user's documents root.
void CPage_UdajeZakazky::NajdiSlozkuDat() {
  // Emptied first, so that an unknown root or a folder that can't be created leaves the path empty
  // and both file buttons disabled.
  m_SlozkaDat.Empty();
  CString root;
  CPRegistry::TransferString(CPRegistry::READ_USER, m_NazevRegistru, "Path", "", "DOCUMENTS", root);
  if (!root.IsEmpty()) {
    CString folder = root + "\\DlgZakazka_txt";
    // CreateDirectoryA makes just the last level, so a missing root also ends without a folder.
    // The backslash is added here because the file dialogs append "*.zak" directly.
    if (DirectoryExists(folder) || ::CreateDirectoryA(folder, nullptr)) m_SlozkaDat = folder + "\\";
  }
  EnableItem(IDC_UZ_OTEVRIT, !m_SlozkaDat.IsEmpty());
  EnableItem(IDC_UZ_ULOZIT, !m_SlozkaDat.IsEmpty());
}

// The two directions are written out separately because they differ: the job name, processor,
// e-mail and telephone are put into the dialog but not read back. A new editable field has to be
// added to both lists.
void CPage_UdajeZakazky::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CPage_UdajeZakazky::Transfer()");
  if (t->Direction == CTransfer::ToDialog) {
    // A job without a date is offered today's. The member itself is filled, not just the control.
    if (m_Datum.IsEmpty()) m_Datum = Today();
    t->TransferString(IDC_UZ_ZAKAZKA, m_Zakazka, 128, FALSE);
    t->TransferString(IDC_UZ_ARCHIV, m_Archiv, 128, FALSE);
    t->TransferString(IDC_UZ_ZADAVATEL, m_Odberatel, VELIKOST_TEXTU_ULOHY, FALSE);
    t->TransferString(IDC_UZ_MISTO, m_Misto, VELIKOST_TEXTU_ULOHY, FALSE);
    t->TransferString(IDC_UZ_STAVBA, m_Stavba, VELIKOST_TEXTU_ULOHY, FALSE);
    t->TransferString(IDC_UZ_DATUM, m_Datum, kDatumZnaku + 1, FALSE);
    t->TransferString(IDC_UZ_POZNAMKA, m_Poznamka, VELIKOST_TEXTU_ULOHY, FALSE);
    // These three are read anew each time the page is filled, before their controls are set.
    ReadText(m_NazevRegistru, "Zpracovatel", m_Zpracovatel);
    ReadText(m_NazevRegistru, "Email", m_Email);
    ReadText(m_NazevRegistru, "Telefon", m_Telefon);
    t->TransferString(IDC_UZ_ZPRACOVATEL, m_Zpracovatel, 131, FALSE);
    // The registry supplies the designer just for a job that has none; a name handed in with the
    // job stays.
    if (m_Projektant.IsEmpty()) ReadText(m_NazevRegistru, "Projektant", m_Projektant);
    t->TransferString(IDC_UZ_PROJEKTANT, m_Projektant, VELIKOST_TEXTU_ULOHY, FALSE);
    t->TransferString(IDC_UZ_EMAIL, m_Email, 56, FALSE);
    t->TransferString(IDC_UZ_TELEFON, m_Telefon, 56, FALSE);
    return;
  }
  t->TransferString(IDC_UZ_ARCHIV, m_Archiv, 128, FALSE);
  t->TransferString(IDC_UZ_ZADAVATEL, m_Odberatel, VELIKOST_TEXTU_ULOHY, FALSE);
  t->TransferString(IDC_UZ_MISTO, m_Misto, VELIKOST_TEXTU_ULOHY, FALSE);
  t->TransferString(IDC_UZ_STAVBA, m_Stavba, VELIKOST_TEXTU_ULOHY, FALSE);
  t->TransferString(IDC_UZ_PROJEKTANT, m_Projektant, VELIKOST_TEXTU_ULOHY, FALSE);
  t->TransferString(IDC_UZ_DATUM, m_Datum, kDatumZnaku + 1, FALSE);
  // Takes out the blanks that the short date format may have put in: "5. 3. 2024" becomes
  // "5.3.2024". The control keeps the text as it was typed.
  m_Datum.Remove(' ');
  t->TransferString(IDC_UZ_POZNAMKA, m_Poznamka, VELIKOST_TEXTU_ULOHY, FALSE);
  // A failed transfer ends here, so that its values do not reach the registry. Members read before
  // the failure may have changed already.
  if (t->Failed()) return;
  // Written under its own name, so the "Projektant" entry that fills an empty field above is not
  // replaced.
  CPRegistry::TransferString(CPRegistry::WRITE_USER, m_NazevRegistru, UDAJE_PRO_TISK, "", "Projektant_zakazka",
                             m_Projektant);
}

void CPage_UdajeZakazky::OnOtevrit() { LoadJobDataFile(); }
void CPage_UdajeZakazky::OnUlozit() { SaveJobDataFile(); }

void CPage_UdajeZakazky::LoadJobDataFile() {
  CALL_STACK_MESSAGE("CPage_UdajeZakazky::LoadJobDataFile()");
  // The flags make the file dialog insist on an existing file, and the search starts in the
  // job-data folder with a trailing backslash.
  CFileDialog dialog(TRUE, "zak", m_SlozkaDat + "*.zak",
                     OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kZakFilter, this);
  if (dialog.DoModal() != IDOK) return;
  NactiSouborZakazky(dialog.GetPathName());
}

void CPage_UdajeZakazky::SaveJobDataFile() {
  CALL_STACK_MESSAGE("CPage_UdajeZakazky::SaveJobDataFile()");
  CFileDialog dialog(FALSE, "zak", m_SlozkaDat + "*.zak", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kZakFilter, this);
  if (dialog.DoModal() != IDOK) return;
  CString path = dialog.GetPathName();
  // The target is put together from the folder and the title without its extension, so the file
  // ends in ".zak" whatever extension was typed: "C:\Data\dum.txt" is written as
  // "C:\Data\dum.zak".
  int slash = path.ReverseFind('\\');
  CString title = dialog.GetFileTitle();
  // A path without a backslash falls back to the current directory.
  UlozSouborZakazky((slash >= 0 ? path.Left(slash) : CString(".")) + "\\" + title + ".zak");
}

namespace {
// Ties each edit control to its field in the file record. Loading and saving both walk this table,
// so one new row serves both. The designer has no row, so loading a file leaves that edit alone.
const struct {
  int id;
  CString structUdajeZakazky::*field;
} kZakPole[] = {
    {IDC_UZ_ARCHIV, &structUdajeZakazky::Archiv},   {IDC_UZ_STAVBA, &structUdajeZakazky::Stavba},
    {IDC_UZ_MISTO, &structUdajeZakazky::Misto},     {IDC_UZ_ZADAVATEL, &structUdajeZakazky::Investor},
    {IDC_UZ_DATUM, &structUdajeZakazky::Datum},     {IDC_UZ_POZNAMKA, &structUdajeZakazky::Poznamka},
};

void OpenFailed(HWND owner, const char* path, const CString& reason) {
  CString text;
  // Format takes a variable argument list, where the compiler converts nothing by itself; the cast
  // passes a plain character pointer for %s.
  text.Format("Vstupni soubor %s se nepodarilo otevrit protoze :\n %s", path, (const char*)reason);
  Chyba(owner, text);
}
}  // namespace

// The record starts with the texts now on screen, so a field that the reader does not set goes
// back unchanged.
int CPage_UdajeZakazky::NactiSouborZakazky(const char* path) {
  CALL_STACK_MESSAGE("CPage_UdajeZakazky::NactiSouborZakazky(%s)", path);
  structUdajeZakazky udaje;
  for (const auto& p : kZakPole) udaje.*p.field = ItemText(m_hWnd, p.id);
  CString reason;
  // Both failures return before any control is written, so the page keeps its texts. Any other
  // answer counts as read.
  switch (CtiSouborZakazky(path, udaje, reason)) {
    case ZAK_NELZE_OTEVRIT:
      OpenFailed(m_hWnd, path, reason);
      return 0;
    case ZAK_NENI_ZAK:
      Chyba(m_hWnd, "Otevřený soubor není souborem Údaje zakázky");
      return 0;
  }
  // The values go to the controls, not to the members. They take effect when the page is next
  // transferred, and cancelling the dialog before that leaves the members as they were.
  for (const auto& p : kZakPole) SetDlgItemText(p.id, udaje.*p.field);
  return 1;
}

int CPage_UdajeZakazky::UlozSouborZakazky(const char* path) {
  CALL_STACK_MESSAGE("CPage_UdajeZakazky::UlozSouborZakazky(%s)", path);
  structUdajeZakazky udaje;
  // Saves what is on screen, including edits not yet transferred; the date therefore keeps its
  // blanks here, unlike in Transfer.
  for (const auto& p : kZakPole) udaje.*p.field = ItemText(m_hWnd, p.id);
  CString reason;
  if (ZapisSouborZakazky(path, udaje, reason) == ZAK_OK) return 1;
  Chyba(m_hWnd, SaveFailureMessage(path, reason));
  return 0;
}

// ---- Page "Zpracovatel a Patička" -----------------------------------------------

namespace {
// Both arrays are indexed by footer position: 0 left, 1 middle, 2 right. OnZmenaPozice gets the
// position by subtracting the first list's id, so the three list ids must be consecutive and in
// this order.
const int kPoziceListy[3] = {IDC_ZP_VLEVO, IDC_ZP_UPROSTRED, IDC_ZP_VPRAVO};
const int kPoziceNahled[3] = {IDC_ZP_NAHLED_VLEVO, IDC_ZP_NAHLED_UPROSTRED, IDC_ZP_NAHLED_VPRAVO};
// The order of the texts gives the list index, which is also what the stored record keeps. It must
// match the columns of kPole in PoleProPozici. The right position has two entries; nullptr fills
// its third place.
const char* const kPoziceTexty[3][3] = {
    {"neuvedeno", "Projektant", "Zpracovatel"}, {"neuvedeno", "E-mail", "Web"}, {"neuvedeno", "Telefon", nullptr}};

// The edit a footer position shows for a list entry, 0 for none.
int PoleProPozici(int position, int index) {
  // Position 1 with index 2 gives the web edit, for example. The first column is 0 for
  // "neuvedeno". An index outside 0 to 2, such as the -1 of a list without a selection, also gives
  // 0; the position itself is not checked.
  static const int kPole[3][3] = {{0, IDC_ZP_PROJEKTANT, IDC_ZP_ZPRACOVATEL}, {0, IDC_ZP_EMAIL, IDC_ZP_WEB},
                                  {0, IDC_ZP_TELEFON, 0}};
  return index >= 0 && index < 3 ? kPole[position][index] : 0;
}

// Each edit that PoleProPozici can return needs a row here, otherwise Validate would refuse it
// without telling the user why.
const struct {
  int id;
  const char* message;
} kPovinne[] = {
    {IDC_ZP_PROJEKTANT, "Údaj \"Projektant\" je třeba zadat."}, {IDC_ZP_ZPRACOVATEL, "Údaj \"Zpracovatel\" je třeba zadat."},
    {IDC_ZP_EMAIL, "Údaj \"E-mail\" je třeba zadat."},          {IDC_ZP_WEB, "Údaj \"Web\" je třeba zadat."},
    {IDC_ZP_TELEFON, "Údaj \"Telefon\" je třeba zadat."},
};
}  // namespace

// Index 1 is the first real entry of each list, so the footer starts with designer, e-mail and
// telephone. Transfer passes these values on as the starting record.
CPage_Zpracovatel::CPage_Zpracovatel(CWnd* parent)
    : CPTabCtrlPage(IDD_UDAJE_ZPRACOVATEL, parent, TRUE), m_Index1(1), m_Index2(1), m_Index3(1) {}

BOOL CPage_Zpracovatel::OnInitDialog() {
  CALL_STACK_MESSAGE("CPage_Zpracovatel::OnInitDialog()");
  // The lists are filled before the base class initializes the page, because selecting an entry in
  // an empty list fails.
  for (int p = 0; p < 3; ++p)
    for (const char* text : kPoziceTexty[p])
      if (text) SendDlgItemMessage(kPoziceListy[p], CB_ADDSTRING, 0, (LPARAM)text);
  return CPTabCtrlPage::OnInitDialog();
}

void CPage_Zpracovatel::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CPage_Zpracovatel::Transfer()");
  int* indexes[3] = {&m_Index1, &m_Index2, &m_Index3};
  if (t->Direction == CTransfer::ToDialog) {
    // Reading starts from the current members, so whatever CtiUdajeProTisk leaves untouched keeps
    // its earlier value, the constructor's indexes included.
    structUdajeProTisk udaje = Zaznam();
    CtiUdajeProTisk(m_NazevRegistru, udaje);
    m_Zpracovatel = udaje.Zpracovatel, m_Projektant = udaje.Projektant, m_Email = udaje.Email;
    m_Telefon = udaje.Telefon, m_Web = udaje.Web;
    m_Index1 = udaje.index1, m_Index2 = udaje.index2, m_Index3 = udaje.index3;
  }
  // Each field takes what the stored record keeps of it.
  t->TransferString(IDC_ZP_ZPRACOVATEL, m_Zpracovatel, sizeof(structUdajeProTisk::Zpracovatel), FALSE);
  t->TransferString(IDC_ZP_PROJEKTANT, m_Projektant, sizeof(structUdajeProTisk::Projektant), FALSE);
  t->TransferString(IDC_ZP_EMAIL, m_Email, sizeof(structUdajeProTisk::Email), FALSE);
  t->TransferString(IDC_ZP_TELEFON, m_Telefon, sizeof(structUdajeProTisk::Telefon), FALSE);
  t->TransferString(IDC_ZP_WEB, m_Web, sizeof(structUdajeProTisk::Web), FALSE);
  // The selections are not part of the text transfer and are moved by hand. After a failed text
  // transfer the indexes keep their old values.
  for (int p = 0; p < 3; ++p) {
    if (t->Direction == CTransfer::ToDialog)
      SendDlgItemMessage(kPoziceListy[p], CB_SETCURSEL, *indexes[p]);
    else if (!t->Failed())
      *indexes[p] = (int)SendDlgItemMessage(kPoziceListy[p], CB_GETCURSEL);
  }
  if (t->Direction == CTransfer::ToDialog) {
    // The previews come last because UkazPaticku reads the edits and lists on screen, which must
    // be filled by then.
    for (int p = 0; p < 3; ++p) UkazPaticku(p);
    return;
  }
  if (t->Failed()) return;
  // The transfer itself writes the registry, so the footer data are stored as soon as this page is
  // transferred.
  ZapisUdajeProTisk(m_NazevRegistru, Zaznam());
}

// lstrcpynA cuts a text that is too long to the array size less one and terminates it, so the
// record holds valid strings.
structUdajeProTisk CPage_Zpracovatel::Zaznam() const {
  structUdajeProTisk udaje;
  lstrcpynA(udaje.Zpracovatel, m_Zpracovatel, sizeof(udaje.Zpracovatel));
  lstrcpynA(udaje.Projektant, m_Projektant, sizeof(udaje.Projektant));
  lstrcpynA(udaje.Email, m_Email, sizeof(udaje.Email));
  lstrcpynA(udaje.Telefon, m_Telefon, sizeof(udaje.Telefon));
  lstrcpynA(udaje.Web, m_Web, sizeof(udaje.Web));
  udaje.index1 = m_Index1, udaje.index2 = m_Index2, udaje.index3 = m_Index3;
  return udaje;
}

// A field is required just when a footer position shows it. With the middle list on "neuvedeno",
// e-mail and web may both stay empty. The check stops at the first missing field.
void CPage_Zpracovatel::Validate(CTransfer* t) {
  CALL_STACK_MESSAGE("CPage_Zpracovatel::Validate()");
  for (int p = 0; p < 3; ++p) {
    int field = PoleProPozici(p, (int)SendDlgItemMessage(kPoziceListy[p], CB_GETCURSEL));
    if (!field) continue;
    CString text = ItemText(m_hWnd, field);
    // Blanks alone count as missing.
    text.Trim();
    if (!text.IsEmpty()) continue;
    for (const auto& required : kPovinne)
      if (required.id == field && !t->Quiet) Chyba(m_hWnd, required.message);
    // Set also in quiet mode, where just the message box is left out; the caller learns of the
    // failure from this id.
    t->FailedID = field;
    return;
  }
}

// Works from the controls, so it shows text that is not transferred yet. The right position is
// trimmed and gets a prefix: " 123 " shows as "Tel.: 123", while a blank telephone shows nothing.
void CPage_Zpracovatel::UkazPaticku(int position) {
  int index = (int)SendDlgItemMessage(kPoziceListy[position], CB_GETCURSEL);
  int field = PoleProPozici(position, index);
  CString text = field ? ItemText(m_hWnd, field) : CString();
  if (position == 2) {
    CString trimmed = text;
    trimmed.Trim();
    text = field && !trimmed.IsEmpty() ? "Tel.: " + trimmed : CString();
  }
  SetDlgItemText(kPoziceNahled[position], text);
}

// The edit range covers all ids, so each edit's change reaches OnZmenaPole, which picks out those
// that a footer position shows.
BEGIN_MESSAGE_MAP(CPage_Zpracovatel, CPTabCtrlPage)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ZP_VLEVO, IDC_ZP_VPRAVO, OnZmenaPozice)
  ON_CONTROL_RANGE(EN_CHANGE, 0, 0xFFFF, OnZmenaPole)
END_MESSAGE_MAP()

void CPage_Zpracovatel::OnZmenaPozice(UINT list) { UkazPaticku((int)(list - IDC_ZP_VLEVO)); }

// A typed field shows in every position whose list names it.
void CPage_Zpracovatel::OnZmenaPole(UINT id) {
  for (int p = 0; p < 3; ++p) {
    int index = (int)SendDlgItemMessage(kPoziceListy[p], CB_GETCURSEL);
    if (PoleProPozici(p, index) != (int)id) continue;
    // Typing in the telephone shows it untrimmed, also when empty.
    if (p == 2)
      SetDlgItemText(kPoziceNahled[p], "Tel.: " + ItemText(m_hWnd, id));
    else
      UkazPaticku(p);
  }
}

// ---- The dialog ---------------------------------------------------------------

CDlg_UdajeProTisk::CDlg_UdajeProTisk(CWnd* parent)
    : CPDialog(IDD_UDAJE_PRO_TISK, parent), m_Tab(FALSE), m_PageZakazky(nullptr), m_PageZpracovatel(nullptr),
      m_pParent(parent) {}

BOOL CDlg_UdajeProTisk::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_UdajeProTisk::OnInitDialog()");
  // The name must reach the pages before Create, which runs their OnInitDialog; the first page
  // looks up its documents folder there under this key.
  if (m_NazevRegistru.IsEmpty()) m_NazevRegistru = NazevRegistruTisku();
  m_PageZakazky.m_NazevRegistru = m_NazevRegistru;
  m_PageZpracovatel.m_NazevRegistru = m_NazevRegistru;
  CPDialog::OnInitDialog();
  m_Tab.SubclassDlgItem(IDC_UDAJE_TAB, this);
  // A page that could not be created gets no tab. The window checks in UpdateContents allow for
  // that.
  if (m_PageZakazky.Create(IDD_UDAJE_ZAKAZKY, this))
    m_Tab.AddPage(0, "Zakázka a Hlavička", &m_PageZakazky, -1, 0);
  if (m_PageZpracovatel.Create(IDD_UDAJE_ZPRACOVATEL, this))
    m_Tab.AddPage(1, "Zpracovatel a Patička", &m_PageZpracovatel, -1, 0);
  CString key;
  CPRegistry::MakeKeyPath(m_NazevRegistru, UDAJE_PRO_TISK, "", key);
  // The hint shows while the user has no print-data key yet. This is decided once, at opening.
  ShowItem(IDC_UDAJE_HINT, !CPRegistry::KeyExists(HKEY_CURRENT_USER, key));
  return TRUE;
}

BOOL CDlg_UdajeProTisk::QueryClose() {
  CPDialog* page = dynamic_cast<CPDialog*>(m_Tab.GetCurWindow());
  // The order matters: a page that fails validation is not transferred, and a failed transfer also
  // keeps the dialog open. With no page on top there is nothing to hold it back.
  return !page || (page->ValidateData(0) && page->TransferData(CTransfer::FromDialog));
}

void CDlg_UdajeProTisk::UpdateContents() {
  if (m_PageZakazky.m_hWnd) m_PageZakazky.UpdateContents();
  if (m_PageZpracovatel.m_hWnd) m_PageZpracovatel.UpdateContents();
}

void CDlg_UdajeProTisk::OnOK() {
  CALL_STACK_MESSAGE("CDlg_UdajeProTisk::OnOK()");
  // QueryClose has already taken the data over, so the dialog is ended directly.
  if (QueryClose()) EndDialog(IDOK);
}

// F1 reaches the dialog also from a page's controls (a page passes it to its
// parent); the page on top chooses the help file.
void CDlg_UdajeProTisk::ShowPageHelp() {
  CALL_STACK_MESSAGE("CDlg_UdajeProTisk::ShowPageHelp()");
  // F1 may arrive before the tab control is attached; then no page is found and no help is shown.
  CWnd* page = m_Tab.m_hWnd ? m_Tab.GetCurWindow() : nullptr;
  const char* name = page == &m_PageZakazky ? "Zakazka" : page == &m_PageZpracovatel ? "Zpracovatel" : nullptr;
  if (!name) return;
  char path[MAX_PATH] = "";
  if (GetHelpPath(m_hWnd, name, path, MAX_PATH)) ShowHelpFile(m_hWnd, path);
}

BOOL CDlg_UdajeProTisk::PreTranslateMessage(MSG* msg) {
  // Caught before the dialog's own keyboard handling, which would take Tab as a move between
  // controls. The high bit of GetKeyState means that the key is down; with Shift the move goes
  // backwards.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    PostMessage(WM_NEXT_TAB, (::GetKeyState(VK_SHIFT) & 0x8000) ? 0 : 1);
    return TRUE;
  }
  return CPDialog::PreTranslateMessage(msg);
}

BEGIN_MESSAGE_MAP(CDlg_UdajeProTisk, CPDialog)
  ON_MESSAGE(WM_NEXT_TAB, OnNextTab)
  ON_MESSAGE(WM_HELP, OnHelp)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

LRESULT CDlg_UdajeProTisk::OnNextTab(WPARAM forward, LPARAM lParam) {
  if (!m_Tab.m_hWnd) return DefWindowProc(WM_NEXT_TAB, forward, lParam);
  // Moves by imitating an arrow key, so the tab control changes the page in its own way, as for a
  // real key press.
  UINT key = forward ? VK_RIGHT : VK_LEFT;
  m_Tab.SendMessage(WM_KEYDOWN, key, 0);
  // The two top bits mark a key that was down and is now released, as a real WM_KEYUP carries
  // them.
  m_Tab.SendMessage(WM_KEYUP, key, 0xC0000000);
  return 0;
}

LRESULT CDlg_UdajeProTisk::OnHelp(WPARAM, LPARAM) {
  ShowPageHelp();
  return TRUE;
}

// The hint that no data are stored yet stands out in red.
HBRUSH CDlg_UdajeProTisk::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
  if (type == CTLCOLOR_STATIC && wnd && ::GetDlgCtrlID(wnd->m_hWnd) == IDC_UDAJE_HINT) {
    ::SetTextColor(dc->GetSafeHdc(), kHintColor);
    ::SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
    // A system brush belongs to Windows and must not be deleted. It paints the dialog's face
    // colour behind the transparent text.
    return ::GetSysColorBrush(COLOR_BTNFACE);
  }
  return CPDialog::OnCtlColor(dc, wnd, type);
}
