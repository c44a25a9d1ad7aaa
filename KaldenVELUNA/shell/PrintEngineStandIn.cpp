// The parts of the documents layer not built yet: the page setup sheet
// answers Cancel at once.
#include "PrintEngine.h"

#include "trace.h"

bool DocumentsLayerPresent() { return true; }

INT_PTR CPageSetupDlg::DoModal() { return IDCANCEL; }
