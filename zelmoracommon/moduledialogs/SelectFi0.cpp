/*
 * Supplies the cover factor's table, template and help topic to the shared dialog, and names the
 * field where a radio choice such as 0.87 appears.
 */
#include "ModulDialogu.h"
#include "SelectFi.h"
#include "SelectFiResource.h"
#include "gdi.h"

namespace {

// Picture 1114 (a shelf over the radiator) has no value: the gap is chosen below it.
const structVolbaFi VOLBY_FI0[] = {
  {IDC_FI0_OBR_ZASTENA, 1.10, TRUE}, {IDC_FI0_110, 1.10, FALSE},
  {IDC_FI0_OBR_VOLNE, 1.00, TRUE},   {IDC_FI0_100, 1.00, FALSE},
  {IDC_FI0_H100, 0.98, FALSE},       {IDC_FI0_H80, 0.97, FALSE},
  {IDC_FI0_H60, 0.96, FALSE},        {IDC_FI0_H40, 0.95, FALSE},
  {IDC_FI0_OBR_SKRIN, 0.87, TRUE},   {IDC_FI0_087, 0.87, FALSE},
  {IDC_FI0_A75, 1.00, FALSE},        {IDC_FI0_A60, 0.95, FALSE},
  {IDC_FI0_A50, 0.90, FALSE},        {IDC_FI0_A40, 0.85, FALSE},
  {IDC_FI0_A30, 0.60, FALSE},
};

}  // namespace

CDlgSelectFi0::CDlgSelectFi0(CWnd* parent)
  : CDlgSelectFi(g_ModulDialogu.SablonaFi0, parent, VOLBY_FI0, sizeof(VOLBY_FI0) / sizeof(VOLBY_FI0[0]),
                 "OpravSoucZakryt.html", IDC_FI0_VYBRANA) {}

// Empties the field so that no value shows before a radio button is clicked. The control only
// borrows the bold font's handle, which must stay valid while the dialog is open.
BOOL CDlgSelectFi0::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetDlgItemTextA(m_hWnd, IDC_FI0_VYBRANA, "");
  ::SendDlgItemMessageA(m_hWnd, IDC_FI0_VYBRANA, WM_SETFONT, (WPARAM)(HFONT)g_PGdi.m_BoldFont, TRUE);
  return TRUE;
}
