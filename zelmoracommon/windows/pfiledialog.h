// The open dialog with an information panel: beside the file list it shows
// what an information object reads from the selected file.
#pragma once

// Ids of the panel template (a child template of the Explorer dialog).
#define IDD_FILEINFO_PANEL 5000
#define IDC_FILEINFO_FRAME 5001
#define IDC_FILEINFO_VERZE 5002
#define IDC_FILEINFO_ARCHIV 5004
#define IDC_FILEINFO_STAVBA 5005
#define IDC_FILEINFO_MISTO 5006
#define IDC_FILEINFO_PROJEKTANT 5007
#define IDC_FILEINFO_INVESTOR 5008
#define IDC_FILEINFO_DATUM 5009
#define IDC_FILEINFO_POZNAMKA 5010

// The resource compiler reads only the ids above.
#ifndef RC_INVOKED
#include <afxdlgs.h>

// The one information record of the panel: reads its texts from one type of
// file (for job files the job's header reader, CVELUNAFileInfo). Objects are
// never deleted through this base.
class CFileInfo {
public:
  CFileInfo() = default;
  // Called only for a file that exists; 1 when the file could be examined.
  virtual int GetFileInfo(const char* path) = 0;
  void Clear();
  void Show(HWND panel) const;

  CString strArchiv;
  CString strStavba;
  CString strMisto;
  CString strProjektant;
  CString strInvestor;
  CString strDatum;
  CString strVerze;
  CString strPoznamka;

protected:
  ~CFileInfo() = default;
};

class CZelmoraFileDialog : public CFileDialog {
public:
  CZelmoraFileDialog(BOOL bOpen, CFileInfo* pInfo, LPCTSTR defExt, LPCTSTR fileName, LPCTSTR initialDir,
                     DWORD flags, LPCTSTR filter, CWnd* parent);

  static UINT_PTR CALLBACK HookProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

private:
  static void OnSelectionChange(HWND panel);
  CString m_strInitialDir;
  static CFileInfo* s_pCurrentInfo;   // of the one open dialog
};
#endif
