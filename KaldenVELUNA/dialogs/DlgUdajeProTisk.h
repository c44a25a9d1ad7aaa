// "Údaje o zakázce": the job's header texts (page "Zakázka a Hlavička",
// handed in and taken back by the main frame, saved to and loaded from
// job-data files "*.zak") and the processor's footer data (page "Zpracovatel a
// Patička", kept in the registry with the print data).
#pragma once

#include "UdajeProTisk.h"
#include "pdialog.h"
#include "ptabctrl.h"

class CPage_UdajeZakazky : public CPTabCtrlPage {
public:
  explicit CPage_UdajeZakazky(CWnd* parent);

  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;

  // "Otevřít..." and "Uložit jako...": the file dialog, then the file.
  void LoadJobDataFile();
  void SaveJobDataFile();
  // The file part: its values go straight into the edit controls; a failure
  // is shown. Answers 1 when the file was read or written.
  int NactiSouborZakazky(const char* path);
  int UlozSouborZakazky(const char* path);

  CString m_Archiv, m_Stavba, m_Misto, m_Odberatel, m_Projektant, m_Poznamka, m_Datum;
  CString m_Zakazka;                              // the job's name, shown only
  CString m_Zpracovatel, m_Email, m_Telefon;      // from the registry, shown only
  CString m_NazevRegistru;                        // company key name
  CString m_SlozkaDat;                            // job-data folder with "\", empty when none

protected:
  afx_msg void OnOtevrit();
  afx_msg void OnUlozit();
  DECLARE_MESSAGE_MAP()

private:
  void NajdiSlozkuDat();
};

class CPage_Zpracovatel : public CPTabCtrlPage {
public:
  explicit CPage_Zpracovatel(CWnd* parent);

  BOOL OnInitDialog() override;
  void Transfer(CTransfer* t) override;
  void Validate(CTransfer* t) override;

  CString m_Zpracovatel, m_Projektant, m_Email, m_Telefon, m_Web;
  int m_Index1, m_Index2, m_Index3;
  CString m_NazevRegistru;

private:
  // The members as a print-data record.
  structUdajeProTisk Zaznam() const;
  // The footer preview of one position (0 left, 1 middle, 2 right) from the
  // edits' current texts.
  void UkazPaticku(int position);
  void OnZmenaPozice(UINT list);
  void OnZmenaPole(UINT id);

  DECLARE_MESSAGE_MAP()
};

class CDlg_UdajeProTisk : public CPDialog {
public:
  explicit CDlg_UdajeProTisk(CWnd* parent);
  // The frame's job-data command; tests that script the frame replace it.
  INT_PTR DoModal() override;

  BOOL OnInitDialog() override;
  BOOL QueryClose() override;
  void UpdateContents() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // F1: the help file of the page on top ("Zakazka", "Zpracovatel").
  void ShowPageHelp();

  CPTabCtrl m_Tab;
  CPage_UdajeZakazky m_PageZakazky;
  CPage_Zpracovatel m_PageZpracovatel;
  CWnd* m_pParent;
  CString m_NazevRegistru;   // the company's key name; found at opening when empty

private:
  LRESULT OnNextTab(WPARAM forward, LPARAM);
  LRESULT OnHelp(WPARAM, LPARAM);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);

  DECLARE_MESSAGE_MAP()
};
