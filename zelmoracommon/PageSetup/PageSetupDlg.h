// The page setup sheet "Vzhled stránky": margins and binding on one page,
// paper, orientation and source on the other, each with a drawn preview; OK
// puts the result into the caller's record.
#pragma once

#include <afxdlgs.h>

#include "PageSetup.h"
#include "PageSetupPreview.h"
#include "QIRBinding.h"
#include "ppropertypage.h"

// "Okraje": the margins, the binding and its place, mirrored margins and
// the print order.
class CPPPSOkraje : public CPPropertyPage {
public:
  CPPPSOkraje(structPageSetup* working, structPageSetup* caller, int defaultsAvailable);
  void Transfer(CTransfer* t) override;
  void Validate(CTransfer* t) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;
  BOOL OnApply() override;
  // Follows the binding's place: mirrored margins only with the binding on
  // the left, the side labels inner and outer when mirrored.
  void UpdateBinding();

  structPageSetup* m_pSettings;
  structPageSetup* m_pCaller;
  CPageSetupPreview m_Preview;
  int m_bDefaults;
  int m_bInitializing;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void AddDefaultsButton();
  void ShowMargin(int id, int spin, int tenths);
  bool ReadMargin(int id, int16_t* tenths) const;
};

// "Papír": the printer's forms and bins and the orientation.
class CPPPSFormat : public CPPropertyPage {
public:
  CPPPSFormat(structPageSetup* working, structPageSetup* caller, QIRDOC document);
  void Transfer(CTransfer* t) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // The chosen form's size shown and taken.
  void UpdatePaper();
  void UpdateOrientation();
  void UpdateSource();

  structPageSetup* m_pSettings;
  structPageSetup* m_pCaller;
  CPageSetupPreview m_Preview;
  QIRDOC m_pDocument;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void FillLists();
};

class CPageSetupDlg : public CPropertySheet {
public:
  // defaults: the record the defaults button fills (null: no button);
  // defaultsChanged: set to 0 here and to 1 when the defaults change.
  CPageSetupDlg(CWnd* parent, structPageSetup* settings, QIRDOC document, structPageSetup* defaults = nullptr,
                int* defaultsChanged = nullptr, int withPaperPage = TRUE);
  // Kept first of the class's own virtual functions and alone in its file:
  // the frame's print tests replace it.
  INT_PTR DoModal() override;
  // "Chcete změnit výchozí nastavení...": Yes makes the working record the
  // defaults.
  void AskDefaults();

  structPageSetup m_Settings;   // the working record
  CPPPSOkraje m_Okraje;
  CPPPSFormat m_Format;
  structPageSetup* m_pCaller;
  structPageSetup* m_pDefaults;
  int* m_pDefaultsChanged;
  QIRDOC m_pDocument;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
