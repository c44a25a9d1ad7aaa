// The correction-factor dialogs behind the choice dialog's buttons "...".
#include <memory>

#include "DlgVyber.h"
#include "SelectFi.h"

namespace tobrask {

// Any button id other than the three, or a dialog not ended by OK, returns 0 and leaves factor as
// the caller had it.
int VyberFaktor(int button, CWnd* parent, double& factor) {
  std::unique_ptr<CDlgSelectFi> dialog;
  switch (button) {
    case CDlg_Vyber::IDC_VYBER_FI1: dialog.reset(new CDlgSelectFi0(parent)); break;
    case CDlg_Vyber::IDC_VYBER_FI2: dialog.reset(new CDlgSelectFix(parent)); break;
    case CDlg_Vyber::IDC_VYBER_FI3: dialog.reset(new CDlgSelectFip(parent)); break;
    default: return 0;
  }
  if (dialog->DoModal() != IDOK) return 0;
  // The dialog object outlives its window, so the value is still readable here.
  factor = dialog->m_dHodnota;
  return 1;
}

}  // namespace tobrask
