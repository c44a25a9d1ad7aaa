// Gives the test Wine prefix a printer, without CUPS: our own small PPD
// (A4, Letter, A5; two input slots) in the printer-driver folder, Wine's
// PostScript driver registered with it, and a printer on port "FILE:" that
// becomes the default. Shared by the print engine's and the program's tests.
#pragma once

namespace testprinter {

extern const wchar_t kName[];  // "QIR Test"
// Installs the printer once per prefix (an existing one is kept) and makes
// it the default; true when it is there. The PPD is QIR_TEST_PPD (a Windows path).
bool Install();

}  // namespace testprinter
