// The documents layer (print engine binding, print document, its dialogs and
// the preview) as the main frame uses it. The engine binding and the print
// document layer are zelmoracommon/printdoc, the page setup sheet
// zelmoracommon/PageSetup. Tests link a recording stand-in of the same
// interface.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include "DlgDokument.h"
#include "DlgUdajeProTisk.h"
#include "PageSetup.h"
#include "PageSetupDlg.h"
#include "PrintDocument.h"
#include "PrinterData.h"
#include "PreviewDlg.h"
#include "QIRBinding.h"
#include "mdidialogholder.h"

class CUlohaVELUNA;

typedef QIRDOC PSDocument;

// Fills the whole document of the job from the sections chosen in
// CDlg_Dokument (KaldenVELUNA/createdoc); always 1.
int FillDocument(CUlohaVELUNA* job, PSDocument document);
