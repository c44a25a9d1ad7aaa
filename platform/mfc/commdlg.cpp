// The system's file and colour dialogs.
#include "afxdlgs.h"

#include <dlgs.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Wine's explorer dialog joins its folder and the typed name, and then the
// extension it adds, in a buffer of MAX_PATH characters on its stack without
// checking the length: a longer name overruns it and ends the program. The
// dialog's OK (or Enter) is therefore checked first, and a name too long gets
// a box with the dialog left open.
const char kGuardProperty[] = "ZelmoraFileDialogGuard";
// A dot and an extension of up to four letters, which a dialog with a default
// extension adds to a name that has none.
const size_t kExtensionRoom = 5;
// A folder with no file-system path (the desktop's own items): the dialog
// takes its parsing name, a class identifier of about 40 characters.
const size_t kVirtualFolderLength = 64;

// Of the one file dialog open on the thread: the hook the caller set, called
// after ours, and the room its default extension takes.
thread_local LPOFNHOOKPROC t_callerHook = nullptr;
thread_local size_t t_extensionRoom = 0;

bool HasExtension(const std::string& name) {
  for (size_t i = name.size(); i-- > 0;) {
    if (name[i] == '.') return true;
    if (name[i] == '\\' || name[i] == '/') return false;
  }
  return false;
}

// The names the dialog takes from its field: those in quotes, or the whole
// text when it holds none.
std::vector<std::string> TypedNames(const std::string& text) {
  std::vector<std::string> names;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    const size_t end = text.find('"', i + 1);
    names.push_back(text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
    if (end == std::string::npos) break;
    i = end;
  }
  if (names.empty() && !text.empty()) names.push_back(text);
  return names;
}

// The length of the path the dialog builds of a name in a folder of the given
// length: a name with a drive is taken as it is, one from the root gets the
// folder's drive, any other follows the folder and a backslash.
size_t JoinedLength(size_t folder, const std::string& name) {
  size_t before = folder + 1;                               // a name in the folder
  if (name.size() >= 2 && name[1] == ':') before = 0;       // a drive of its own
  else if (!name.empty() && name[0] == '\\') before = 2;   // the folder's drive
  return before + name.size() + (HasExtension(name) ? 0 : t_extensionRoom);
}

HWND FileNameField(HWND dialog) {
  HWND combo = ::GetDlgItem(dialog, cmb13);
  return combo && ::IsWindowVisible(combo) ? combo : ::GetDlgItem(dialog, edt1);
}

size_t FolderLength(HWND dialog) {
  char folder[MAX_PATH * 2] = "";
  const LRESULT size = ::SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof(folder), (LPARAM)folder);
  return size > 1 ? (size_t)size - 1 : kVirtualFolderLength;
}

bool NameFits(HWND dialog) {
  HWND field = FileNameField(dialog);
  if (!field) return true;
  std::string text((size_t)::GetWindowTextLengthA(field) + 1, '\0');
  text.resize((size_t)::GetWindowTextA(field, &text[0], (int)text.size()));
  const size_t folder = FolderLength(dialog);
  for (const std::string& name : TypedNames(text))
    if (JoinedLength(folder, name) > MAX_PATH - 1) return false;
  return true;
}

LRESULT CALLBACK GuardedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC previous = (WNDPROC)::GetPropA(dialog, kGuardProperty);
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK && !NameFits(dialog)) {
    CString text;
    text.Format("Název souboru je příliš dlouhý: celá cesta k souboru i s příponou smí mít nejvýše %d znaků.",
                MAX_PATH - 1);
    PMessageBox(dialog, text, "Chyba", MB_OK | MB_ICONEXCLAMATION);
    if (HWND field = FileNameField(dialog)) ::SetFocus(field);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(dialog, GWLP_WNDPROC, (LONG_PTR)previous);
    ::RemovePropA(dialog, kGuardProperty);
  }
  return ::CallWindowProcA(previous, dialog, message, wParam, lParam);
}

// The explorer dialog's hook child: our hook stands in front of the caller's.
UINT_PTR CALLBACK GuardHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    HWND dialog = ::GetParent(child);
    if (dialog && !::GetPropA(dialog, kGuardProperty)) {
      ::SetPropA(dialog, kGuardProperty, (HANDLE)::GetWindowLongPtrA(dialog, GWLP_WNDPROC));
      ::SetWindowLongPtrA(dialog, GWLP_WNDPROC, (LONG_PTR)&GuardedDialogProc);
    }
  }
  return t_callerHook ? t_callerHook(child, message, wParam, lParam) : 0;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent, DWORD, BOOL)
    : m_bOpenFileDialog(openFileDialog), m_pParentWnd(parent), m_strFilter(filter), m_strDefExt(defExt) {
  m_szFileName[0] = 0;
  m_szFileTitle[0] = 0;
  if (fileName) lstrcpynA(m_szFileName, fileName, sizeof(m_szFileName));
  // The system wants the parts separated by NULs.
  char* buffer = m_strFilter.GetBuffer();
  for (char* p = buffer; *p; ++p)
    if (*p == '|') *p = 0;
  m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
  m_ofn = {};
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof(m_szFileName);
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : (const char*)m_strDefExt;
  m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : (const char*)m_strFilter;
  m_ofn.hInstance = AfxGetResourceHandle();
}

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = CWnd::GetSafeOwnerHwnd(m_pParentWnd);
  const DWORD flags = m_ofn.Flags;
  const LPOFNHOOKPROC callerHook = m_ofn.lpfnHook;
  const LPOFNHOOKPROC outerHook = t_callerHook;
  const size_t outerRoom = t_extensionRoom;
  t_callerHook = (flags & OFN_ENABLEHOOK) ? callerHook : nullptr;
  t_extensionRoom = m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt ? kExtensionRoom : 0;
  m_ofn.Flags |= OFN_ENABLEHOOK;
  m_ofn.lpfnHook = &GuardHook;
  BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
  t_callerHook = outerHook;
  t_extensionRoom = outerRoom;
  m_ofn.Flags = (m_ofn.Flags & ~OFN_ENABLEHOOK) | (flags & OFN_ENABLEHOOK);
  m_ofn.lpfnHook = callerHook;
  return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
  const char* slash = strrchr(m_szFileName, '\\');
  return slash ? slash + 1 : m_szFileName;
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  CString path = m_szFileName;
  int slash = path.ReverseFind('\\');
  return slash < 0 ? CString() : path.Left(slash);
}

// One chosen file: its full path. Several (OFN_ALLOWMULTISELECT): the folder,
// then the names, each ended by a NUL; pos counts the names taken.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const char* folder = m_ofn.lpstrFile;
  const char* name = folder + strlen(folder) + 1;
  UINT_PTR index = (UINT_PTR)pos;
  if (!*name) {
    pos = nullptr;
    return folder;
  }
  for (UINT_PTR i = 1; i < index && *name; ++i) name += strlen(name) + 1;
  const char* next = name + strlen(name) + 1;
  pos = *next ? (POSITION)(index + 1) : nullptr;
  CString path = folder;
  if (path.GetLength() && path[path.GetLength() - 1] != '\\') path += '\\';
  return path + name;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  static COLORREF colors[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  return colors;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_pParentWnd(parent) {
  m_cc = {};
  m_cc.lStructSize = sizeof(m_cc);
  m_cc.lpCustColors = GetSavedCustomColors();
  m_cc.Flags = flags;
  m_cc.rgbResult = initial;
  if (initial) m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
  m_cc.hwndOwner = CWnd::GetSafeOwnerHwnd(m_pParentWnd);
  return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
