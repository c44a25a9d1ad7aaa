/*
 * Offers six connection values, each as a picture and as a radio button. Clicks in one id range
 * reach OnVolba, which finds the control in VOLBY_FIX and stores its value, with pictures also
 * confirming the dialog.
 */
#include "CallStack.h"
#include "DialogyResource.h"
#include "Napoveda.h"
#include "SelectFi.h"
#include "gdi.h"

namespace {

const structVolbaFi VOLBY_FIX[] = {
  {IDC_FIX_OBR1, 1.00, TRUE}, {IDC_FIX_OBR2, 1.00, TRUE}, {IDC_FIX_OBR3, 0.90, TRUE},
  {IDC_FIX_OBR4, 0.78, TRUE}, {IDC_FIX_OBR5, 0.85, TRUE}, {IDC_FIX_OBR6, 0.87, TRUE},
  {IDC_FIX_R1, 1.00, FALSE},  {IDC_FIX_R2, 1.00, FALSE},  {IDC_FIX_R3, 0.90, FALSE},
  {IDC_FIX_R4, 0.78, FALSE},  {IDC_FIX_R5, 0.85, FALSE},  {IDC_FIX_R6, 0.87, FALSE},
};
const int POCET_FIX = sizeof(VOLBY_FIX) / sizeof(VOLBY_FIX[0]);

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSelectFix, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FIX_OBR1, IDC_FIX_R6, OnVolba)
  ON_WM_HELPINFO()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CDlgSelectFix::CDlgSelectFix(CWnd* parent) : CDialog(IDD_SELECT_FIX, parent), m_dHodnota(0.0) {}

CDlgSelectFix::~CDlgSelectFix() = default;

void CDlgSelectFix::OnVolba(UINT id) {
  CALL_STACK_MESSAGE("CDlgSelectFix::OnVolba(%u)", id);
  const structVolbaFi* volba = VolbaFi::Najdi(VOLBY_FIX, POCET_FIX, (int)id);
  // The range also passes on ids lying between its ends that have no table entry; these leave the
  // earlier value untouched.
  if (!volba) return;
  m_dHodnota = volba->dHodnota;
  // OBR4 and R4 both store 0.78, but only OBR4 closes the dialog.
  if (volba->bKonci) EndDialog(IDOK);
}

BOOL CDlgSelectFix::OnHelpInfo(HELPINFO*) {
  ZobrazTemaNapovedy(m_hWnd, "::/OpravSoucPripojeni.html");
  return FALSE;
}

void CDlgSelectFix::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  FlexWriteDrawItem(item, &g_PGdi.m_FlexWriteAttr);
  CDialog::OnDrawItem(id, item);
}
