/*
 * Offers three placement values, each as a picture and as a radio button. One id range leads the
 * clicks to OnVolba, which takes the value from VOLBY_FIP and keeps it in m_dHodnota for the
 * caller.
 */
#include "CallStack.h"
#include "DialogyResource.h"
#include "Napoveda.h"
#include "SelectFi.h"
#include "gdi.h"

namespace {

const structVolbaFi VOLBY_FIP[] = {
  {IDC_FIP_POD_OKNEM, 1.00, TRUE}, {IDC_FIP_VEDLE_OKNA, 0.95, TRUE}, {IDC_FIP_PROTI_OKNU, 0.90, TRUE},
  {IDC_FIP_R1, 1.00, FALSE},       {IDC_FIP_R2, 0.95, FALSE},        {IDC_FIP_R3, 0.90, FALSE},
};
const int POCET_FIP = sizeof(VOLBY_FIP) / sizeof(VOLBY_FIP[0]);

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSelectFip, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FIP_POD_OKNEM, IDC_FIP_R3, OnVolba)
  ON_WM_HELPINFO()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CDlgSelectFip::CDlgSelectFip(CWnd* parent) : CDialog(IDD_SELECT_FIP, parent), m_dHodnota(0.0) {}

CDlgSelectFip::~CDlgSelectFip() = default;

void CDlgSelectFip::OnVolba(UINT id) {
  CALL_STACK_MESSAGE("CDlgSelectFip::OnVolba(%u)", id);
  const structVolbaFi* volba = VolbaFi::Najdi(VOLBY_FIP, POCET_FIP, (int)id);
  if (!volba) return;
  m_dHodnota = volba->dHodnota;
  // A picture closes the dialog at once, while a radio button such as IDC_FIP_R2 leaves 0.95
  // stored and the dialog open until OK or another choice.
  if (volba->bKonci) EndDialog(IDOK);
}

BOOL CDlgSelectFip::OnHelpInfo(HELPINFO*) {
  ZobrazTemaNapovedy(m_hWnd, "::/OpravSoucUmisteni.html");
  return FALSE;
}

void CDlgSelectFip::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  FlexWriteDrawItem(item, &g_PGdi.m_FlexWriteAttr);
  CDialog::OnDrawItem(id, item);
}
