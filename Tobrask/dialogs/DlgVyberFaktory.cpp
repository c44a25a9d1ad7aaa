// The correction-factor dialogs behind the choice dialog's buttons "...".
#include "DlgVyber.h"

namespace tobrask {

// The factor dialogs are not part of the library yet: no button offers a value.
int VyberFaktor(int button, CWnd* parent, double& factor) {
  (void)button;
  (void)parent;
  (void)factor;
  return 0;
}

}  // namespace tobrask
