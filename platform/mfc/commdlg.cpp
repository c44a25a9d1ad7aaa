// The system's file and colour dialogs.
#include "afxdlgs.h"

#include <string.h>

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
  BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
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
