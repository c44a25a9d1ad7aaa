// The picture viewer: one model's picture list in a combo box, the chosen
// picture drawn unscaled in the middle of the picture area.
#include "DlgObrazky.h"

#include "Knihovna.h"
#include "ObrazkyModelu.h"
#include "gdi.h"

namespace tobrask {

namespace {

// The viewer repaints kPlocha itself through WM_DRAWITEM; kCombo drives which picture is shown,
// and kSlozka gets the folder text once in OnInitDialog.
const int kCombo = 1038;
const int kPopis = 1039;
const int kPlocha = 1040;
const int kSlozka = 1046;

// A directory counts as no file, so a name that resolves to a folder gets the "not found" message
// instead of reaching the image loader.
bool SouborExistuje(const char* path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CDlg_Obrazky::CDlg_Obrazky(CWnd* parent) : CPDialog(IDD, parent), m_pSeznam(nullptr) { m_szNazev[0] = 0; }

CDlg_Obrazky::~CDlg_Obrazky() {
  // The base destructor lets the window go before destroying it, so the
  // placement is kept here.
  if (m_hWnd) {
    UlozUmisteni();
    ::DestroyWindow(m_hWnd);
  }
}

// Create runs OnInitDialog, which applies the stored placement, so `place` must be set afterwards
// to win over it. When the window already exists, the call succeeds at once and `place` is
// ignored.
BOOL CDlg_Obrazky::Vytvor(CWnd* owner, const RECT* place) {
  if (m_hWnd) return TRUE;
  if (!Create(IDD, owner)) return FALSE;
  if (place)
    ::SetWindowPos(m_hWnd, nullptr, place->left, place->top, place->right - place->left, place->bottom - place->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

// SendMessage returns after OnModel has finished, so the combo box and the picture are up to date
// when this returns.
void CDlg_Obrazky::ZobrazSeznam(TIdPtrArray<CIDString>* list) {
  if (m_hWnd) ::SendMessageA(m_hWnd, WM_OBRAZKY_MODEL, 0, (LPARAM)list);
}

void CDlg_Obrazky::Zobraz() {
  if (!m_hWnd) return;
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CDlg_Obrazky::OnInitDialog() {
  SetResize(kPlocha, 0, 0, 100, 100);
  SetResize(kSlozka, 0, 100, 100, 0);
  SetResize(kCombo, 0, 100, 100, 0);
  SetResize(kPopis, 0, 100, 100, 0);
  SetResize(IDCANCEL, 100, 100, 0, 0);
  const BOOL result = CPDialog::OnInitDialog();
  m_Combo.SubclassDlgItem(kCombo, this);
  // Runs while the window is being created, before Vytvor applies a rectangle of its own.
  PouzijUlozeneUmisteni();
  // Read when the window is created; OnModel and OnVyberObrazku load from this same folder
  // afterwards.
  m_strSlozka = SlozkaObrazku(Nastaveni().SpolecnaSlozka);
  ::SetDlgItemTextA(m_hWnd, kSlozka, " " + m_strSlozka + "\\");
  if (m_Combo.GetCount() > 0) {
    m_Combo.SetCurSel(0);
    VezmiVybrany();
    NactiObrazek();
  }
  ::EnableWindow(m_Combo.m_hWnd, m_Combo.GetCount() > 1);
  return result;
}

// An all-zero rectangle stands for nothing stored, and one without width or height is refused too:
// left 100 with right 100 leaves the template's placement. The rest is fitted to a monitor before
// use.
void CDlg_Obrazky::PouzijUlozeneUmisteni() {
  RECT r = Nastaveni().Umisteni[CNastaveniKatalogu::OBRAZEK].rcNormalPosition;
  if (!(r.left || r.top || r.right || r.bottom) || r.right <= r.left || r.bottom <= r.top) return;
  FitRectToMonitor(&r, FALSE);
  ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlg_Obrazky::NaplnSeznam() {
  m_Combo.ResetContent();
  if (m_pSeznam)
    for (int i = 0; i < m_pSeznam->Count; i++) m_Combo.AddString(m_pSeznam->Array[i]->Text);
  // With an empty list there is nothing to select; GetCurSel then answers below zero and
  // VezmiVybrany leaves the name empty.
  m_Combo.SetCurSel(0);
}

// The name is cleared first, so no selection means "no picture" to NactiObrazek. Longer texts are
// cut to fit the buffer with its terminator.
void CDlg_Obrazky::VezmiVybrany() {
  m_szNazev[0] = 0;
  const int index = m_Combo.GetCurSel();
  if (index < 0) return;
  CString text;
  m_Combo.GetLBText(index, text);
  lstrcpynA(m_szNazev, text, sizeof m_szNazev);
}

// The old picture goes before any early return, so an empty name or a missing file leaves a blank
// area instead of the previous model's picture.
void CDlg_Obrazky::NactiObrazek() {
  if (!m_Obrazek.IsNull()) m_Obrazek.Destroy();
  if (!m_szNazev[0]) return;
  const CString path = CestaObrazku(m_strSlozka, m_szNazev);
  if (!SouborExistuje(path)) {
    PMessageBox(m_hWnd, "Soubor " + path + " nebyl nalezen.", AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A file that is no readable image shows nothing, without a message.
  if (FAILED(m_Obrazek.Load(path))) m_Obrazek.Destroy();
}

// The picture is drawn first and then cut out of the clip region, so the background fills just the
// margins and the picture does not flicker.
void CDlg_Obrazky::KresliObrazek(LPDRAWITEMSTRUCT dis) {
  const RECT& area = dis->rcItem;
  HBRUSH background = ::GetSysColorBrush(COLOR_WINDOW);
  if (m_Obrazek.IsNull()) {
    ::FillRect(dis->hDC, &area, background);
    return;
  }
  const int saved = ::SaveDC(dis->hDC);
  ::IntersectClipRect(dis->hDC, area.left, area.top, area.right, area.bottom);
  const int width = area.right - area.left, height = area.bottom - area.top;
  // In an area 400 wide starting at 0, a picture 300 wide starts at 200 - 150 = 50; one 600 wide
  // starts at -100 and loses both sides to the clip.
  const int left = area.left + width / 2 - m_Obrazek.GetWidth() / 2;
  const int top = area.top + height / 2 - m_Obrazek.GetHeight() / 2;
  m_Obrazek.Draw(dis->hDC, left, top);
  ::ExcludeClipRect(dis->hDC, left, top, left + m_Obrazek.GetWidth(), top + m_Obrazek.GetHeight());
  ::FillRect(dis->hDC, &area, background);
  ::RestoreDC(dis->hDC, saved);
}

void CDlg_Obrazky::Prekresli() {
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlg_Obrazky::UlozUmisteni() {
  WINDOWPLACEMENT placement = {};
  // GetWindowPlacement needs the length filled in beforehand. If it fails, the earlier stored
  // placement stays.
  placement.length = sizeof placement;
  if (::GetWindowPlacement(m_hWnd, &placement)) Nastaveni().Umisteni[CNastaveniKatalogu::OBRAZEK] = placement;
}

BEGIN_MESSAGE_MAP(CDlg_Obrazky, CPDialog)
  ON_MESSAGE(WM_OBRAZKY_MODEL, OnModel)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItemPlocha)
  ON_CBN_SELENDOK(kCombo, OnVyberObrazku)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CDlg_Obrazky::OnModel(WPARAM, LPARAM list) {
  // Setting the selection from code sends no CBN_SELENDOK, so the name, the picture and the
  // repaint are handled here as in OnVyberObrazku.
  m_pSeznam = (TIdPtrArray<CIDString>*)list;
  NaplnSeznam();
  VezmiVybrany();
  NactiObrazek();
  ::EnableWindow(m_Combo.m_hWnd, m_Combo.GetCount() > 1);
  Prekresli();
  return 1;
}

// The picture area; other items go to their controls.
LRESULT CDlg_Obrazky::OnDrawItemPlocha(WPARAM id, LPARAM item) {
  if (id != kPlocha) {
    CPDialog::OnDrawItem((int)id, (LPDRAWITEMSTRUCT)item);
    return 0;
  }
  KresliObrazek((LPDRAWITEMSTRUCT)item);
  return TRUE;
}

void CDlg_Obrazky::OnVyberObrazku() {
  VezmiVybrany();
  NactiObrazek();
  Prekresli();
}

void CDlg_Obrazky::OnDestroy() {
  // The window handle is still valid at this point, which reading the placement requires.
  UlozUmisteni();
  CPDialog::OnDestroy();
}

// "Zavřít", Escape and the close box hide the viewer; it lives as long as its owner.
void CDlg_Obrazky::OnCancel() { ::ShowWindow(m_hWnd, SW_HIDE); }

}  // namespace tobrask
