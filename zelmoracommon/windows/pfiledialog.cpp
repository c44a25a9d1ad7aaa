/*
 * Extends the common file dialog with a template panel and fills it from the selected file. The
 * constructor hands the information record over through lCustData, and the hook takes it into a
 * static pointer when the panel is initialised. After that, a selection change clears the record,
 * lets it read the file and writes its texts to the panel. The pointer is shared by the class, so
 * this serves one open dialog at a time.
 */
#include "pfiledialog.h"

#include "CallStack.h"
#include "Folders.h"
#include "afxstate.h"

void CFileInfo::Clear() {
  for (CString* text : {&strArchiv, &strStavba, &strMisto, &strProjektant, &strInvestor, &strDatum, &strVerze,
                        &strPoznamka})
    text->Empty();
}

void CFileInfo::Show(HWND panel) const {
  const struct { int id; const CString& text; } items[] = {
      {IDC_FILEINFO_ARCHIV, strArchiv},         {IDC_FILEINFO_STAVBA, strStavba},
      {IDC_FILEINFO_MISTO, strMisto},           {IDC_FILEINFO_PROJEKTANT, strProjektant},
      {IDC_FILEINFO_INVESTOR, strInvestor},     {IDC_FILEINFO_DATUM, strDatum},
      {IDC_FILEINFO_VERZE, strVerze},           {IDC_FILEINFO_POZNAMKA, strPoznamka},
  };
  for (const auto& item : items) ::SetDlgItemTextA(panel, item.id, item.text);
}

CFileInfo* CZelmoraFileDialog::s_pCurrentInfo = nullptr;

CZelmoraFileDialog::CZelmoraFileDialog(BOOL bOpen, CFileInfo* pInfo, LPCTSTR defExt, LPCTSTR fileName,
                                       LPCTSTR initialDir, DWORD flags, LPCTSTR filter, CWnd* parent)
    : CFileDialog(bOpen, defExt, fileName, flags, filter, parent, sizeof(OPENFILENAMEA), FALSE),
      m_strInitialDir(initialDir) {
  m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_FILEINFO_PANEL);
  m_ofn.hInstance = AfxFindResourceHandle(m_ofn.lpTemplateName, (const char*)RT_DIALOG);
  m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT;
  m_ofn.lpfnHook = &HookProc;
  m_ofn.lCustData = (LPARAM)pInfo;
  // The structure keeps just the pointer, so the text lives in a member for as long as the dialog
  // object. An empty directory becomes null, which leaves the choice of folder to the system.
  m_ofn.lpstrInitialDir = m_strInitialDir.IsEmpty() ? nullptr : (const char*)m_strInitialDir;
}

void CZelmoraFileDialog::OnSelectionChange(HWND panel) {
  CALL_STACK_MESSAGE("CZelmoraFileDialog::OnSelectionChange()");
  // Cleared before the path is known, so a folder or an empty selection blanks the panel instead
  // of leaving the previous file's texts.
  s_pCurrentInfo->Clear();
  char path[MAX_PATH] = "";
  const LRESULT length = ::SendMessageA(::GetParent(panel), CDM_GETFILEPATH, sizeof(path), (LPARAM)path);
  path[sizeof(path) - 1] = 0;
  // The returned length counts the terminating null: 1 is an empty path and a negative value an
  // error.
  if (length > 1 && FileExists(path)) {
    CWaitCursor wait;
    s_pCurrentInfo->GetFileInfo(path);
  }
  s_pCurrentInfo->Show(panel);
}

// Takes the place of the library's own hook: no dialog object is attached
// to the Explorer window.
UINT_PTR CALLBACK CZelmoraFileDialog::HookProc(HWND panel, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      s_pCurrentInfo = (CFileInfo*)((const OPENFILENAMEA*)lParam)->lCustData;
      return TRUE;
    case WM_NOTIFY:
      if (((const NMHDR*)lParam)->code == CDN_SELCHANGE && s_pCurrentInfo)
        AfxCallGuarded([&] { OnSelectionChange(panel); });
      return TRUE;
  }
  return FALSE;
}
