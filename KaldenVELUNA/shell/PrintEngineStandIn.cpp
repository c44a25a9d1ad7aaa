// The parts of the documents layer not built yet: no document is filled and
// their dialogs answer Cancel at once.
#include "PrintEngine.h"

#include "trace.h"

structUdajeProTisk g_UdajeProTisk;

bool DocumentsLayerPresent() { return false; }

void FillDocument(CUlohaVELUNA*, PSDocument) {}

INT_PTR CDlg_Dokument::DoModal() { return IDCANCEL; }
INT_PTR CDlg_UdajeProTisk::DoModal() { return IDCANCEL; }
INT_PTR CPageSetupDlg::DoModal() { return IDCANCEL; }
