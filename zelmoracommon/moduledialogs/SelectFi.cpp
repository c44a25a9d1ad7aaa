/*
 * Turns a click in a factor dialog into a value by looking up the control's id in the table the
 * derived class passes in. An entry marked as final closes the dialog with IDOK at once; any other
 * is checked and, if the dialog has a field for it, shown as text. The table is kept by pointer,
 * so it must outlive the dialog.
 */
#include "SelectFi.h"

#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "ModulDialogu.h"
#include "SelectFiResource.h"
#include "gdi.h"

// The three dialogs' control ids do not overlap: one range serves them all,
// and a control missing from a dialog's table does nothing.
BEGIN_MESSAGE_MAP(CDlgSelectFi, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FI0_110, IDC_FI0_A50, OnVolba)
  ON_WM_HELPINFO()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CDlgSelectFi::CDlgSelectFi(UINT templateId, CWnd* parent, const structVolbaFi* volby, int pocet, const char* tema,
                           int pole)
  : CDialog(templateId, parent), m_dHodnota(0.0), m_pVolby(volby), m_nPocet(pocet), m_pszTema(tema),
    m_nPole(pole) {}

CDlgSelectFi::~CDlgSelectFi() = default;

void CDlgSelectFi::OnVolba(UINT id) {
  CALL_STACK_MESSAGE("CDlgSelectFi::OnVolba(%u)", id);
  const structVolbaFi* volba = nullptr;
  for (int i = 0; i < m_nPocet && !volba; ++i)
    if (m_pVolby[i].nID == (int)id) volba = &m_pVolby[i];
  // An id in the message range but not in the table, such as picture 1114, leaves the earlier
  // choice as it was.
  if (!volba) return;
  m_dHodnota = volba->dHodnota;
  if (volba->bKonci) {
    EndDialog(IDOK);
    return;
  }
  Zaskrtni((int)id);
  if (!m_nPole) return;
  char text[32];
  snprintf(text, sizeof(text), "%.2f", m_dHodnota);
  // 0.95 is shown as "0,95"; without a point in the text nothing is replaced.
  if (char* point = strchr(text, '.')) *point = ',';
  ::SetDlgItemTextA(m_hWnd, m_nPole, text);
}

void CDlgSelectFi::Zaskrtni(int id) {
  for (int i = 0; i < m_nPocet; ++i) {
    HWND control = ::GetDlgItem(m_hWnd, m_pVolby[i].nID);
    // The table lists pictures too, and only controls that report themselves as radio buttons may
    // get BM_SETCHECK.
    if (control && (::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
      ::SendMessageA(control, BM_SETCHECK, m_pVolby[i].nID == id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

BOOL CDlgSelectFi::OnHelpInfo(HELPINFO*) {
  g_ModulDialogu.Napoveda(m_hWnd, m_pszTema);
  return FALSE;
}

void CDlgSelectFi::NakresliZnacky(LPDRAWITEMSTRUCT item) { FlexWriteDrawItem(item, g_ModulDialogu.Znacky); }

void CDlgSelectFi::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  NakresliZnacky(item);
  CDialog::OnDrawItem(id, item);
}
