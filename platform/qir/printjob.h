// Printing a document on its printer through the GDI back end.
#pragma once

#include <windows.h>

namespace qir {

class Document;

// The print dialog (the document's printer and pages), then every chosen
// page. The dialog's choice is kept in the document. With QIR_PRINT_TO_FILE
// set, prints every page into that file without a dialog (a test aid).
// 1 printed; 0 cancelled, no printer (error 70) or failed.
int PrintDocument(Document& document, HWND owner, const wchar_t* title);
// The printer-setup dialog; 1 when the user chose a printer.
int PrinterSetup(Document& document, HWND owner);

}  // namespace qir
