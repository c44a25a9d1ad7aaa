// The parts of the documents layer not built yet: their dialogs answer
// Cancel at once.
#include "PrintEngine.h"

#include "trace.h"

bool DocumentsLayerPresent() { return false; }

INT_PTR CPageSetupDlg::DoModal() { return IDCANCEL; }
