// The small modal dialogs of the dimensioning dialog: the save question on
// closing, the setting-name dialog and the brand's note.
#pragma once

#include <afxwin.h>

#include "pdialog.h"

namespace tobrask {

// The question whether changed named settings are saved; ends with the id
// of the button pressed (IDC_ULOZIT, IDC_ULOZIT_JAKO or IDCANCEL).
class CDlg_Dotaz : public CDialog {
public:
  enum { IDD = 20850, IDC_IKONA = 1074, IDC_TEXT = 25590, IDC_ULOZIT = 25589, IDC_ULOZIT_JAKO = 25597 };
  explicit CDlg_Dotaz(CWnd* parent);

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The name of a new named setting, at most 50 characters; its caption and
// label follow the library's language.
class CDlg_Nastaveni : public CDialog {
public:
  enum { IDD = 20843, IDC_POPISEK = 25572, IDC_NAZEV = 25486, IDC_OK = 25476, MAX_NAZEV = 50 };
  explicit CDlg_Nastaveni(CWnd* parent);

  CString m_strNazev;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// A brand's note, read-only, growing with the dialog.
class CDlg_Pozn : public CPDialog {
public:
  enum { IDD = 25550, IDC_TEXT = 25314, MAX_TEXT = 1024 };
  CDlg_Pozn(const char* note, CWnd* parent);

  CString m_strPoznamka;

protected:
  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
};

}  // namespace tobrask
