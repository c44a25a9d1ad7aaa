// Common dialogs and property sheets.
#pragma once

#include "afxcmn.h"

#include <commdlg.h>
#include <prsht.h>

#include <vector>

class CFileDialog : public CObject {
public:
  // The filter uses '|' between its parts ("Zakázky (*.KVX)|*.KVX||").
  CFileDialog(BOOL openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = FALSE);
  virtual INT_PTR DoModal();
  CString GetPathName() const { return m_szFileName; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  // Multiple selection: the chosen paths one after another.
  POSITION GetStartPosition() const { return (POSITION)(m_ofn.lpstrFile && *m_ofn.lpstrFile ? (UINT_PTR)1 : 0); }
  CString GetNextPathName(POSITION& pos) const;

  OPENFILENAMEA m_ofn;
  BOOL m_bOpenFileDialog;
protected:
  CWnd* m_pParentWnd;
  CString m_strFilter;   // with NULs between its parts
  CString m_strDefExt;
  char m_szFileName[MAX_PATH * 16];
  char m_szFileTitle[MAX_PATH];
};

class CColorDialog : public CObject {
public:
  CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
  virtual INT_PTR DoModal();
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF color) { m_cc.rgbResult = color; m_cc.Flags |= CC_RGBINIT; }
  // Shared custom colours of dialogs that bring none of their own.
  static COLORREF* GetSavedCustomColors();

  CHOOSECOLORA m_cc;
protected:
  CWnd* m_pParentWnd;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
public:
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  explicit CPropertyPage(const char* templateName, UINT captionId = 0);

  virtual BOOL OnSetActive();
  // FALSE keeps the page: the sheet neither switches nor closes.
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;
  void SetModified(BOOL changed = TRUE);
  void CancelToClose();
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  PROPSHEETPAGEA m_psp;
protected:
  CPropertySheet* GetSheet() const;
  CString m_strCaption;
  BOOL m_bFirstSetActive;
private:
  void Construct(const char* templateName, UINT captionId);
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
public:
  CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);

  void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
  void RemovePage(int index);
  int GetPageCount() const { return (int)m_pages.size(); }
  CPropertyPage* GetPage(int index) const { return m_pages[index]; }
  int GetPageIndex(CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  CTabCtrl* GetTabControl() const { return (CTabCtrl*)FromHandle((HWND)SendMessage(PSM_GETTABCONTROL)); }
  void SetTitle(const char* text) { m_strCaption = text; if (m_hWnd) SendMessage(PSM_SETTITLEA, 0, (LPARAM)text); }
  void PressButton(int button) { SendMessage(PSM_PRESSBUTTON, button); }
  void EndDialog(int result);

  virtual INT_PTR DoModal();
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = (DWORD)-1, DWORD exStyle = 0);
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL ContinueModal() override;

  PROPSHEETHEADERA m_psh;
protected:
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  BOOL CreateSheet(HWND owner, BOOL modeless);
  CString m_strCaption;
  CWnd* m_pParentWnd;
  std::vector<CPropertyPage*> m_pages;
  std::vector<PROPSHEETPAGEA> m_sheetPages;
  DECLARE_MESSAGE_MAP()
};
