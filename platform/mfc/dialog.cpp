// CDialog: modal dialogs run our own loop (so PreTranslateMessage is walked
// from the focused control up); modeless ones run in the caller's loop.
#include "afxwin.h"

#include "afxstate.h"

namespace {
// Every message goes through our subclass procedure first; the dialog
// procedure only lets the system's dialog handling do its part.
INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

BOOL IsDialogClass(HWND hWnd) {
  char name[16] = "";
  ::GetClassNameA(hWnd, name, sizeof(name));
  return lstrcmpA(name, "#32770") == 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() : m_lpszTemplateName(nullptr), m_pParentWnd(nullptr), m_hResource(nullptr) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent),
      m_hResource(AfxFindResourceHandle(MAKEINTRESOURCEA(templateId), (const char*)RT_DIALOG)) {}

CDialog::CDialog(const char* templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent),
      m_hResource(AfxFindResourceHandle(templateName, (const char*)RT_DIALOG)) {}

CDialog::~CDialog() {}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCEA(templateId), parent); }

BOOL CDialog::Create(const char* templateName, CWnd* parent) {
  m_lpszTemplateName = templateName;
  m_hResource = AfxFindResourceHandle(templateName, (const char*)RT_DIALOG);
  m_pParentWnd = parent;
  if (!parent) parent = AfxGetMainWnd();
  return CreateFromTemplate(parent->GetSafeHwnd());
}

BOOL CDialog::CreateFromTemplate(HWND parent) {
  return AfxCreateDialogWindow(this, m_lpszTemplateName, m_hResource, parent);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA dlgTemplate, CWnd* parent, HINSTANCE instance) {
  return AfxCreateDialogWindowIndirect(this, dlgTemplate, instance, parent->GetSafeHwnd());
}

BOOL AfxCreateDialogWindowIndirect(CWnd* wnd, LPCDLGTEMPLATEA dlgTemplate, HINSTANCE instance, HWND parent) {
  AfxHookWindowCreate(wnd);
  HWND hWnd = ::CreateDialogIndirectParamA(instance ? instance : AfxGetInstanceHandle(), dlgTemplate, parent,
                                           &DialogProc, 0);
  AfxUnhookWindowCreate();
  return hWnd != nullptr;
}

BOOL AfxCreateDialogWindow(CWnd* wnd, const char* templateName, HINSTANCE instance, HWND parent) {
  if (!instance) instance = AfxFindResourceHandle(templateName, (const char*)RT_DIALOG);
  HRSRC resource = ::FindResourceA(instance, templateName, (const char*)RT_DIALOG);
  HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
  LPCDLGTEMPLATEA dlgTemplate = loaded ? (LPCDLGTEMPLATEA)::LockResource(loaded) : nullptr;
  return dlgTemplate && AfxCreateDialogWindowIndirect(wnd, dlgTemplate, instance, parent);
}

INT_PTR CDialog::DoModal() {
  HWND owner = GetSafeOwnerHwnd(m_pParentWnd);
  BOOL enableOwner = FALSE;
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    enableOwner = TRUE;
  }
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  if (CreateFromTemplate(owner)) {
    if (ContinueModal()) {
      ShowWindow(SW_SHOWNORMAL);
      RunModalLoop();
    }
    if (m_hWnd)
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  m_nFlags &= ~WF_CONTINUEMODAL;
  if (enableOwner) ::EnableWindow(owner, TRUE);
  if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  DestroyWindow();
  return m_nModalResult;
}

void CDialog::EndDialog(int result) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(result);
  else ::EndDialog(m_hWnd, result);  // modeless: hidden, not destroyed
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::IsEmbeddedInDialog() const {
  if (!(GetStyle() & WS_CHILD) || !(GetExStyle() & WS_EX_CONTROLPARENT)) return FALSE;
  HWND parent = ::GetParent(m_hWnd);
  return parent && IsDialogClass(parent);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  if (IsEmbeddedInDialog()) return FALSE;
  return ::IsDialogMessageA(m_hWnd, msg);
}
IMPLEMENT_DYNAMIC(CDialog, CWnd)
