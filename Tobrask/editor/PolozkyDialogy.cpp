// The item dialogs of the catalogue editor: data exchange and checks, and
// the model dialog's picture list.
#include "PolozkyDialogy.h"

#include <afxdlgs.h>

#include "Knihovna.h"
#include "Model.h"
#include "Rada.h"
#include "Znacka.h"
#include "ObrazkyModelu.h"
#include "TextNumbers.h"
#include "strutil.h"

namespace tobrask {

namespace {

const int kObrazky = 1038;
const int kPridat = 1042;
const int kOdebrat = 1043;

// A name field takes no more than the catalogue object keeps of it, so that
// nothing typed is cut when the editor stores it.
const int kZnacka = sizeof(CZnacka::BrandName) - 1;
const int kVerze = sizeof(CZnacka::VersionText) - 1;
const int kModel = sizeof(CModel::Name) - 1;
const int kRada = sizeof(CRada::Name) - 1;

// The reported length leaves out the terminating zero, hence the extra character in the buffer. A
// bad index gives -1 and so an empty string, just like an empty entry.
CString ComboText(HWND combo, int index) {
  CString text;
  const LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
  if (length <= 0) return text;
  char* buffer = text.GetBuffer((int)length + 1);
  ::SendMessageA(combo, CB_GETLBTEXT, index, (LPARAM)buffer);
  text.ReleaseBuffer();
  return text;
}

BOOL VyberSouboryObrazku(CDlg_Model& dialog, CStringArray& paths) {
  const CString initial = PocatecniVyberObrazku(Nastaveni().SpolecnaSlozka);
  CFileDialog files(TRUE, nullptr, initial,
                    OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NONETWORKBUTTON |
                        OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLEHOOK,
                    "Grafická dokumentace (*.bmp) (*.jpg)|*.bmp;*.jpg||", &dialog);
  // The hook is a static function without an object, so lCustData carries the model dialog to it.
  // OpenFileHook reads its position from there.
  files.m_ofn.lpfnHook = &CDlg_Model::OpenFileHook;
  files.m_ofn.lCustData = (LPARAM)&dialog;
  if (files.DoModal() != IDOK) return FALSE;
  for (POSITION pos = files.GetStartPosition(); pos;) paths.Add(files.GetNextPathName(pos));
  return paths.GetSize() > 0;
}

}  // namespace

// The picker is called through this pointer so that it can be replaced. With null, the add button
// does nothing; a replacement fills the paths and returns TRUE to have them added.
BOOL (*CDlg_Model::s_pVyberSouboru)(CDlg_Model&, CStringArray&) = &VyberSouboryObrazku;

BOOL CDlg_Soubor::OnInitDialog() {
  const BOOL result = COkDialog<CPDialog>::OnInitDialog();
  // Both controls are hidden unless the edition is EDICE_VLASTNI, and also when there is no
  // edition at all. DoDataExchange still exchanges 25484 while it is hidden, so m_nID keeps its
  // value.
  const bool maker = Stav().Edice && Stav().Edice->Druh == EDICE_VLASTNI;
  ShowItem(25484, maker);
  ShowItem(25485, maker);
  return result;
}

void CDlg_Soubor::DoDataExchange(CDataExchange* dx) {
  // Each DDV call must directly follow the DDX call of its field, because a refused text puts the
  // focus on the control exchanged last. When the dialog is filled, DDV_MaxChars also limits what
  // can be typed.
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 25479, m_strSoubor);
  DDV_MaxChars(dx, m_strSoubor, 255);
  DDX_Text(dx, 25478, m_strZnacka);
  DDV_MaxChars(dx, m_strZnacka, kZnacka);
  DDX_Text(dx, 25480, m_strDokumentace);
  DDV_MaxChars(dx, m_strDokumentace, 255);
  DDX_Text(dx, 25481, m_strVerze);
  DDV_MaxChars(dx, m_strVerze, kVerze);
  DDX_Text(dx, 25482, m_nCislo);
  DDX_Text(dx, 25314, m_strPoznamka);
  DDV_MaxChars(dx, m_strPoznamka, 512);
  DDX_Text(dx, 25484, m_nID);
}

BOOL CDlg_Model::OnInitDialog() {
  const BOOL result = COkDialog<CPDialog>::OnInitDialog();
  ::SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // While the dialog is open the combo box holds the working list. PridejSoubory and OdeberVybrany
  // change only the combo, and OnOK copies it back to m_Obrazky.
  for (int i = 0; i < m_Obrazky.GetSize(); i++) ::SendDlgItemMessageA(m_hWnd, kObrazky, CB_ADDSTRING, 0, (LPARAM)(const char*)m_Obrazky[i]);
  ::SendDlgItemMessageA(m_hWnd, kObrazky, CB_SETCURSEL, 0, 0);
  return result;
}

BEGIN_MESSAGE_MAP(CDlg_Model, COkDialog<CPDialog>)
  ON_BN_CLICKED(kPridat, OnPridat)
  ON_BN_CLICKED(kOdebrat, OdeberVybrany)
END_MESSAGE_MAP()

void CDlg_Model::OnPridat() {
  CStringArray paths;
  if (s_pVyberSouboru && s_pVyberSouboru(*this, paths)) PridejSoubory(paths);
}

void CDlg_Model::PridejSoubory(const CStringArray& paths) {
  HWND combo = ::GetDlgItem(m_hWnd, kObrazky);
  const CString& common = Nastaveni().SpolecnaSlozka;
  CStringArray entries;
  const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
  // This copy of the combo's entries is what PridejNazev searches. It grows with each added
  // picture, so a file chosen twice in one go is also caught.
  for (int i = 0; i < count; i++) entries.Add(ComboText(combo, i));
  CString refused;
  for (int i = 0; i < paths.GetSize(); i++) {
    char folder[MAX_PATH * 2];
    lstrcpynA(folder, paths[i], sizeof folder);
    // The folder is cut out of a local copy because the call writes into its buffer. It is
    // remembered for refused files too, and the last path in the list decides where the next file
    // dialog opens.
    PosledniSlozkaObrazku() = GetDirectoryPart(folder, folder);
    const CString entry = NazevObrazku(paths[i], common);
    if (entry.IsEmpty()) {
      // Refused files are gathered and told in one box after the loop, while the remaining files
      // are still added.
      refused += "\n" + paths[i];
      continue;
    }
    // A picture the list holds already is not listed twice.
    if (PridejNazev(entries, entry)) ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)(const char*)entry);
  }
  // The first entry is selected only when nothing was, so adding pictures does not move an
  // existing selection.
  if (::SendMessageA(combo, CB_GETCURSEL, 0, 0) < 0) ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
  if (!refused.IsEmpty())
    PMessageBox(m_hWnd, "Tyto soubory neleží ve složce " + SlozkaObrazku(common) + "\\ a nebyly přidány:" + refused,
                AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
}

void CDlg_Model::OdeberVybrany() {
  HWND combo = ::GetDlgItem(m_hWnd, kObrazky);
  const LRESULT selected = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
  // Only the entry leaves the list; the picture file stays on disk. Afterwards the first entry is
  // selected, or nothing when the list has become empty.
  if (selected >= 0) ::SendMessageA(combo, CB_DELETESTRING, selected, 0);
  ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

UINT_PTR CALLBACK CDlg_Model::OpenFileHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  // With WM_INITDIALOG, lParam points to the OPENFILENAME structure that VyberSouboryObrazku
  // filled. Returning 0 leaves each message to the default handling.
  if (message != WM_INITDIALOG) return 0;
  // The hook's window is a child of the file dialog; the dialog itself moves.
  const OPENFILENAMEA* ofn = (const OPENFILENAMEA*)lParam;
  const CDlg_Model* model = ofn ? (const CDlg_Model*)ofn->lCustData : nullptr;
  // The file dialog opens 20 pixels right of and below the stored position: with m_nX 100 and m_nY
  // 80 it lands at 120, 100.
  if (model) ::SetWindowPos(::GetParent(dialog), nullptr, model->m_nX + 20, model->m_nY + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return 0;
}

void CDlg_Model::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 25486, m_strNazev);
  DDV_MaxChars(dx, m_strNazev, kModel);
  DDX_Check(dx, 25595, m_bChlazeni);
  DDX_Text(dx, 25314, m_strPoznamka);
  DDV_MaxChars(dx, m_strPoznamka, 500);
  DDX_Text(dx, 1006, m_nPoradi);
}

void CDlg_Model::OnOK() {
  HWND combo = ::GetDlgItem(m_hWnd, kObrazky);
  // The list is rebuilt from nothing before CDialog::OnOK checks the fields. If a field is refused
  // the dialog stays open, and the next OK fills the list again without doubling it.
  m_Obrazky.RemoveAll();
  const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    const CString text = ComboText(combo, i);
    if (!text.IsEmpty()) m_Obrazky.Add(text);
  }
  CDialog::OnOK();
}

void CDlg_Rada::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 25486, m_strNazev);
  DDV_MaxChars(dx, m_strNazev, kRada);
  DDX_Text(dx, 25314, m_strPoznamka);
  DDV_MaxChars(dx, m_strPoznamka, 500);
  DDX_Text(dx, 1006, m_nPoradi);
}

void CDlg_Teleso::DoDataExchange(CDataExchange* dx) {
  // There is no range check here; DDX_Text alone refuses what it cannot read.
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 1006, m_nPoradi);
  DDX_Text(dx, 25555, m_nDelka);
}

// The field keeps the whole text typed or pasted: a cut text would be
// another number.
void CDlg_UpravaCeny::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_HODNOTA, m_strHodnota);
  // The value is the position of the checked button in the group that starts at 25493, counted
  // from 0, or -1 for none. The kinds in RozsahUpravy therefore depend on the order of the
  // buttons.
  DDX_Radio(dx, 25493, m_nDruh);
}

namespace {

// What each kind's value may be, as its box names it; null for a kind that
// uses no value.
const char* RozsahUpravy(int kind) {
  // These texts only name the limits. HodnotaUpravyVRozsahu decides, so a limit changed there has
  // to be changed here as well.
  switch (kind) {
    case 0: return "Přičítaná částka musí být v rozsahu 0 až 1 000 000 000.";
    case 1: return "Odečítaná částka musí být v rozsahu 0 až 1 000 000 000.";
    case 2: return "Násobitel musí být v rozsahu 0 až 1 000.";
    case 4: return "Cena článku musí být v rozsahu 0 až 1 000 000 000.";
  }
  return nullptr;
}

const char* const CHYBNE_CISLO = "Chybně zadané číslo.";

}  // namespace

CString CDlg_UpravaCeny::Odmitnuti(int kind, const char* text, double* value) {
  const char* range = RozsahUpravy(kind);
  // An empty result means the value is accepted. For kind 2, abc gives the message about a wrong
  // number followed by the multiplier's range, while a number beyond the range gives the range
  // alone. Kind 3 has no range, yet its text must still read as a number, and a null range turns
  // into an empty CString.
  const NumberRead read = ReadTypedNumber(text, value);
  if (read == NUMBER_READ) return HodnotaUpravyVRozsahu(kind, *value) ? "" : range;
  if (!range) return CString(CHYBNE_CISLO) + "\nZadejte číslo.";
  // A number too large or too near to zero to read is beyond the range.
  return read == NUMBER_OUT_OF_RANGE ? CString(range) : CString(CHYBNE_CISLO) + "\n" + range;
}

void CDlg_UpravaCeny::OnOK() {
  if (!UpdateData(TRUE)) return;
  CString box = Odmitnuti(m_nDruh, m_strHodnota, &m_dHodnota);
  // The optional extra check runs only after the number was read and accepted, so it can rely on
  // m_dHodnota.
  if (box.IsEmpty() && m_Kontrola) box = m_Kontrola(m_nDruh, m_dHodnota);
  if (box.IsEmpty()) {
    EndDialog(IDOK);
    return;
  }
  PMessageBox(m_hWnd, box, "Chyba", MB_OK | MB_ICONERROR);
  // The dialog stays open with the whole text selected, so that typing replaces the refused value.
  HWND field = ::GetDlgItem(m_hWnd, IDC_HODNOTA);
  ::SetFocus(field);
  ::SendMessageA(field, EM_SETSEL, 0, -1);
}

}  // namespace tobrask
