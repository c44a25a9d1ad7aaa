// The options sheet "Možnosti": document folders, label colours, the inert
// default temperatures and the autosave interval, edited in the program
// configuration in memory.
#pragma once

#include <afxdlgs.h>
#include <afxcmn.h>

#include "pcontrols.h"
#include "ppropertypage.h"

class CPPAdresare : public CPPropertyPage {
public:
  CPPAdresare();
  void Transfer(CTransfer* t) override;
private:
  void OnBrowseButton(UINT button);
  void Browse(int field, const char* prompt);

  DECLARE_MESSAGE_MAP()
};

class CPP_Barvy : public CPPropertyPage {
public:
  CPP_Barvy();
  void Transfer(CTransfer* t) override;
  BOOL OnInitDialog() override;
  void EnableButtons();
  void OnColorButton(CPBmpButton& swatch);

  CPBmpButton m_QuantitySwatch;   // 1005
  CPBmpButton m_UnitSwatch;       // 1007
private:
  void OnQuantityColor() { OnColorButton(m_QuantitySwatch); }
  void OnUnitColor() { OnColorButton(m_UnitSwatch); }

  DECLARE_MESSAGE_MAP()
};

// Its fields open empty and what is typed there is dropped.
class CPP_Vychozi : public CPPropertyPage {
public:
  CPP_Vychozi();
};

class CPP_AutoSave : public CPPropertyPage {
public:
  CPP_AutoSave();
  void Transfer(CTransfer* t) override;
  void Validate(CTransfer* t) override;
  BOOL OnInitDialog() override;
};

class CPS_Moznosti : public CPropertySheet {
  DECLARE_DYNAMIC(CPS_Moznosti)
public:
  CPS_Moznosti(const char* caption, CWnd* parent, UINT firstPage);
  ~CPS_Moznosti() override;
  BOOL OnInitDialog() override;

  CPPAdresare m_Adresare;
  CPP_Barvy m_Barvy;
  CPP_Vychozi m_Vychozi;
  CPP_AutoSave m_AutoSave;
protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg LRESULT OnNextTab(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// The folder chooser of the browse buttons (GetTargetDirectory's shape);
// tests put their own in its place. Answers the previous one.
typedef int (*FolderChooserFn)(HWND owner, const char* caption, const char* prompt, char* path, int network,
                               const char* initialFolder);
FolderChooserFn SetFolderChooser(FolderChooserFn chooser);
// How the autosave page restarts (minutes) or stops (0) timer 1: through the
// main frame; tests record the calls. Answers the previous one.
typedef void (*AutoSaveTimerFn)(unsigned int minutes);
AutoSaveTimerFn SetAutoSaveTimerEntry(AutoSaveTimerFn entry);
