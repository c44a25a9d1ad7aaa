// The workbook export "Export do XLS": the type rows or the radiators of the
// models chosen in the editor's model grid, read-only in a grid, written by
// "XLS" through the grid's workbook export.
#pragma once

#include "Grid.h"
#include "Znacka.h"
#include "pdialog.h"

namespace tobrask {

class CDlg_Export_XLS : public CPDialog {
public:
  enum { IDD = 20851, IDC_MRIZKA = 25488 };
  enum { RADY = 0, TELESA = 1 };  // the mode

  // The list does not own its models, nor does the dialog own the list.
  CDlg_Export_XLS(TIdPtrArray<CModel>* models, CWnd* editor);
  ~CDlg_Export_XLS() override;

  void FillGrid();
  void QueryViews_Grid(int request, CGrid* grid);
  void GetItemInfo_Grid(structGridItemInfo& info);
  static int OnNotifyGridExpXLS(structGridNotify* record, CPDialog* owner);

  CGrid* Grid() const { return m_pGrid; }

  TIdPtrArray<CModel>* m_pModely;
  CWnd* m_pEditor;
  CGrid* m_pGrid;
  int m_nRezim;  // RADY or TELESA, set before DoModal

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  void OnDestroy();
  BOOL OnHelpInfo(HELPINFO*);

  DECLARE_MESSAGE_MAP()
};

// The editor's commands "Export XLS - řady" (mode 0) and "Export XLS -
// tělesa" (mode 1) on the chosen models; nothing without a model. Answers
// the dialog's result, 0 when it was not opened.
int ExportXLS(CWnd* editor, TIdPtrArray<CModel>& models, int mode);

// The library's HTML Help for a topic ("<file>::/<page>.html").
void ZobrazNapovedu(HWND owner, const char* topic);

}  // namespace tobrask
