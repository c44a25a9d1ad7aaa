/*
 * Lets the user pick a radiator factor by picture or radio button. The message map sends a click
 * to OnVolba, which looks the control up in VOLBY_FI0, stores its value, and then either ends the
 * dialog or updates the check marks and the displayed text. A click sets a value only if its
 * control is covered by the message map and also listed in the table.
 */
#include "CallStack.h"
#include "DialogyResource.h"
#include "Napoveda.h"
#include "SelectFi.h"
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
const int POCET_FI0 = sizeof(VOLBY_FI0) / sizeof(VOLBY_FI0[0]);

}  // namespace

// Each range covers the ids numerically between its two ends, so renumbering the controls changes
// which clicks arrive.
BEGIN_MESSAGE_MAP(CDlgSelectFi0, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FI0_110, IDC_FI0_OBR_SKRIN, OnVolba)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FI0_A40, IDC_FI0_A50, OnVolba)
  ON_WM_HELPINFO()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CDlgSelectFi0::CDlgSelectFi0(CWnd* parent) : CDialog(IDD_SELECT_FI0, parent), m_dHodnota(0.0) {}

CDlgSelectFi0::~CDlgSelectFi0() = default;

BOOL CDlgSelectFi0::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetDlgItemTextA(m_hWnd, IDC_FI0_VYBRANA, "");
  ::SendDlgItemMessageA(m_hWnd, IDC_FI0_VYBRANA, WM_SETFONT, (WPARAM)(HFONT)g_PGdi.m_BoldFont, TRUE);
  return TRUE;
}

void CDlgSelectFi0::OnVolba(UINT id) {
  CALL_STACK_MESSAGE("CDlgSelectFi0::OnVolba(%u)", id);
  const structVolbaFi* volba = VolbaFi::Najdi(VOLBY_FI0, POCET_FI0, (int)id);
  if (!volba) return;
  m_dHodnota = volba->dHodnota;
  if (volba->bKonci) {
    EndDialog(IDOK);
    return;
  }
  // Automatic radio buttons clear only their own group, so a choice in another group would stay
  // checked beside the new one.
  VolbaFi::Zaskrtni(m_hWnd, VOLBY_FI0, POCET_FI0, (int)id);
  char text[32];
  VolbaFi::Text(m_dHodnota, text, sizeof(text));
  ::SetDlgItemTextA(m_hWnd, IDC_FI0_VYBRANA, text);
}

BOOL CDlgSelectFi0::OnHelpInfo(HELPINFO*) {
  ZobrazTemaNapovedy(m_hWnd, "::/OpravSoucZakryt.html");
  return FALSE;
}

void CDlgSelectFi0::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  FlexWriteDrawItem(item, &g_PGdi.m_FlexWriteAttr);
  CDialog::OnDrawItem(id, item);
}
