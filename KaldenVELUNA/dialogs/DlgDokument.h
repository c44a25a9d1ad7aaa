// "Sestava dokumentu": which budget sections, dimensioning tables, optional
// columns and operating groups the job's print document holds. The choices
// live in the job (its budget choices) and in its dimensioning data; the
// dialog only shows and sets them.
#pragma once

#include <afxwin.h>

#include <vector>

class CUlohaVELUNA;

class CDlg_Dokument : public CDialog {
public:
  explicit CDlg_Dokument(CWnd* parent);
  // The frame's print commands; tests that script the frame replace it.
  INT_PTR DoModal() override;

  // Bit 0 of a group's flags: the group is printed.
  enum { TISKNOUT_SKUPINU = 0x1 };

  int MaMrizkyQUIRENT;   // some QUIRENT convector item has a grille order code
  int MaDeskyPERONDA;    // likewise for PERONDA

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  // Every box shows its choice.
  void UkazVolby();

protected:
  afx_msg void OnRozpocetVse();
  afx_msg void OnRozpocetNic();
  afx_msg void OnDimenzovaniVse();
  afx_msg void OnDimenzovaniNic();
  afx_msg void OnSkupinyVse();
  afx_msg void OnSekce(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  CUlohaVELUNA& m_Uloha;
  // The budget choices that the job's data allow (opening and "Vybrat vše").
  void RozpocetZDat();
  void NastavDimenzovani(int value);
  void LoadGroups();
  void SaveGroups();
  // What the job file keeps of the choices as the dialog opened: a change
  // the designer made marks the job's data changed.
  std::vector<int> m_Kept;
  void MarkKeptChanges();
};
