// The sheet's modal run, alone in its file so that a test program can put
// its own in place (see PageSetupDlg.h).
#include "PageSetupDlg.h"

INT_PTR CPageSetupDlg::DoModal() { return CPropertySheet::DoModal(); }
