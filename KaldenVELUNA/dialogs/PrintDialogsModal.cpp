// The modal runs of the print dialogs, in a source of their own: tests that
// drive the frame's print commands link a scripted answer in their place.
#include "DlgDokument.h"
#include "DlgUdajeProTisk.h"

INT_PTR CDlg_Dokument::DoModal() { return CDialog::DoModal(); }
INT_PTR CDlg_UdajeProTisk::DoModal() { return CPDialog::DoModal(); }
