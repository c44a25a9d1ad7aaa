// The editor's commands for transfer files, the company list, CSV files, the
// picture report and workbooks. Their work lies in files of its own; until
// it is there, each command does nothing.
#include "CallStack.h"
#include "DlgEdit.h"
#include "Knihovna.h"

namespace tobrask {

int VybranaFirma(int number, char* folderCode, char* name, int nameSize) {
  (void)number;
  (void)folderCode;
  (void)name;
  (void)nameSize;
  return 0;
}

void CDlg_Edit::NactiCiselnikFirem() {
  ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_RESETCONTENT, 0, 0);
  const LRESULT at = ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_ADDSTRING, 0, (LPARAM) "ZELMORA");
  ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_SETITEMDATA, at, 0);
}

void CDlg_Edit::ImportGrid(int grid) {
  if (grid == 1) ImportGrid1();
  if (grid == 2) ImportGrid2();
  if (grid == 3) ImportGrid3();
  if (grid == 4) ImportGrid4();
}

void CDlg_Edit::ExportGrid(int grid) {
  if (grid == 1) ExportGrid1();
  if (grid == 2) ExportGrid2();
  if (grid == 3) ExportGrid3();
  if (grid == 4) ExportGrid4();
}

void CDlg_Edit::ImportGrid1() {}
void CDlg_Edit::ImportGrid2() {}
void CDlg_Edit::ImportGrid3() {}
void CDlg_Edit::ImportGrid4() {}
void CDlg_Edit::ExportGrid1() {}
void CDlg_Edit::ExportGrid2() {}
void CDlg_Edit::ExportGrid3() {}
void CDlg_Edit::ExportGrid4() {}
void CDlg_Edit::UpdateTelesa() {}
void CDlg_Edit::ExportCSV() {}
void CDlg_Edit::NepouziteObrazky() {}
void CDlg_Edit::ExportXLS(int mode) { (void)mode; }

}  // namespace tobrask
