// Property sheets: the system's sheet, modeless, with our own modal loop; the
// page objects get the sheet's notifications as virtual calls.
#include "afxdlgs.h"

#include "afxstate.h"

namespace {
// A page's dialog procedure: attaches the page object when its dialog
// initialises; afterwards our window procedure sees every message first.
INT_PTR CALLBACK PageDialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  CPropertyPage* page = (CPropertyPage*)((const PROPSHEETPAGEA*)lParam)->lParam;
  if (!page || CWnd::FromHandlePermanent(hWnd) == page) return FALSE;
  return AfxCallGuarded([&]() -> INT_PTR {
    page->SubclassWindow(hWnd);
    return page->OnInitDialog();
  });
}

LRESULT SetDialogResult(HWND hWnd, LRESULT value) {
  ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, value);
  return value;
}
}  // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
  Construct(MAKEINTRESOURCEA(templateId), captionId);
}

CPropertyPage::CPropertyPage(const char* templateName, UINT captionId) : CDialog(templateName) {
  Construct(templateName, captionId);
}

void CPropertyPage::Construct(const char* templateName, UINT captionId) {
  m_bFirstSetActive = TRUE;
  m_psp = {};
  m_psp.dwSize = sizeof(m_psp);
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.hInstance = AfxFindResourceHandle(templateName, (const char*)RT_DIALOG);
  m_psp.pszTemplate = templateName;
  m_psp.pfnDlgProc = &PageDialogProc;
  m_psp.lParam = (LPARAM)this;
  if (captionId) {
    m_strCaption = AfxLoadString(captionId);
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_strCaption;
  }
}

CPropertySheet* CPropertyPage::GetSheet() const {
  return dynamic_cast<CPropertySheet*>(FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive) m_bFirstSetActive = FALSE;
  else UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
  ::SendMessageA(::GetParent(m_hWnd), changed ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

void CPropertyPage::CancelToClose() { ::SendMessageA(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0); }

// Keyboard navigation belongs to the sheet, which spans all its pages.
BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* header = (NMHDR*)lParam;
  if (header->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, result);
  CPropertySheet* sheet = GetSheet();
  switch (header->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY:
      *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
      if (sheet && *result == PSNRET_NOERROR && ((PSHNOTIFY*)lParam)->lParam) sheet->m_nModalResult = IDOK;
      break;
    case PSN_RESET:
      OnReset();
      if (sheet) sheet->m_nModalResult = IDCANCEL;
      *result = 0;
      break;
    case PSN_QUERYCANCEL: *result = OnQueryCancel() ? FALSE : TRUE; break;
    default: return CDialog::OnNotify(wParam, lParam, result);
  }
  SetDialogResult(m_hWnd, *result);
  return TRUE;
}

// ---- CPropertySheet --------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption), m_pParentWnd(parent) {
  m_psh = {};
  m_psh.dwSize = sizeof(m_psh);
  m_psh.nStartPage = selectPage;
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(AfxLoadString(captionId), parent, selectPage) {}

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  if (m_hWnd) SendMessage(PSM_REMOVEPAGE, index);
  m_pages.erase(m_pages.begin() + index);
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i] == page) return (int)i;
  return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  if (!m_hWnd) return GetPage(m_psh.nStartPage);
  return dynamic_cast<CPropertyPage*>(FromHandlePermanent((HWND)SendMessage(PSM_GETCURRENTPAGEHWND)));
}

int CPropertySheet::GetActiveIndex() const {
  if (!m_hWnd) return (int)m_psh.nStartPage;
  return (int)SendMessage(PSM_HWNDTOINDEX, SendMessage(PSM_GETCURRENTPAGEHWND));
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = index;
    return TRUE;
  }
  return (BOOL)SendMessage(PSM_SETCURSEL, index);
}

BOOL CPropertySheet::CreateSheet(HWND owner, BOOL) {
  m_sheetPages.clear();
  for (CPropertyPage* page : m_pages) m_sheetPages.push_back(page->m_psp);
  m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS;
  m_psh.hwndParent = owner;
  m_psh.hInstance = AfxGetResourceHandle();
  m_psh.pszCaption = m_strCaption;
  m_psh.nPages = (UINT)m_sheetPages.size();
  m_psh.ppsp = m_sheetPages.data();
  if (m_psh.nStartPage >= m_psh.nPages) m_psh.nStartPage = 0;
  AfxHookWindowCreate(this);
  INT_PTR sheet = ::PropertySheetA(&m_psh);
  AfxUnhookWindowCreate();
  return sheet != 0 && sheet != -1 && m_hWnd != nullptr;
}

INT_PTR CPropertySheet::DoModal() {
  HWND owner = GetSafeOwnerHwnd(m_pParentWnd);
  BOOL enableOwner = FALSE;
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    enableOwner = TRUE;
  }
  // Closing without OK (Esc, the close box) counts as cancel.
  m_nModalResult = IDCANCEL;
  if (CreateSheet(owner, FALSE)) {
    m_nFlags |= WF_CONTINUEMODAL;
    RunModalLoop();
  }
  if (enableOwner) ::EnableWindow(owner, TRUE);
  if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  DestroyWindow();
  return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD, DWORD) {
  m_pParentWnd = parent;
  return CreateSheet(parent ? parent->m_hWnd : GetSafeOwnerHwnd(nullptr), TRUE);
}

BOOL CPropertySheet::ContinueModal() {
  return CWnd::ContinueModal() && ::IsWindow(m_hWnd) && SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}

void CPropertySheet::EndDialog(int result) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(result);
  else DestroyWindow();
}

// The system's sheet builds its tab, buttons and first page first.
LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
  LRESULT result = Default();
  OnInitDialog();
  return result;
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)msg);
}
