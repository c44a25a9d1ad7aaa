// Formatting with its callbacks, and the writers that read the display lists.
#pragma once

#include <string>
#include <vector>

#include "displaylist.h"
#include "qirmodel.h"

namespace qir {

// Lays the document out and walks the page callback through its stages;
// 1 finished, 0 stopped by the callback (or the document went away).
int FormatDocument(Document& document, QIRPageCallback callback, void* user);
// The layout's problems, page by page, to the document's callback and the
// process-wide one, as formatting reports them (the preview and printing lay
// the document out themselves); false when a callback deleted the document.
bool ReportLayoutErrors(Document& document, const Layout& layout);

// The file's bytes, written to a temporary file beside the target that then
// replaces it (filereplace::CReplacingFile); on failure the old file stays,
// no temporary is left and *error (when given) holds the system's error code.
// A read-only target, and one whose temporary file's name would be too long,
// is refused before anything is written.
bool ReplaceFile(const std::wstring& path, const std::vector<unsigned char>& bytes, unsigned long* error = nullptr);

// What a character of the Symbol face shows (Greek for A-Z and a-z).
wchar_t SymbolUnicode(wchar_t ch);

// A number as the PDF writer writes it: "%.3f" without trailing zeros, "0" for "-0".
std::string PdfNumber(double value);
std::vector<unsigned char> PdfBytes(const Layout& layout, const QIRPdfOptionsW* options);
// Empty when the code page is not one the writer knows (1250, 1200, 65001).
bool TextBytes(const Layout& layout, int codePage, int flag, std::vector<unsigned char>& bytes);

// RTF of the whole document (code page 1250, real tables, page fields).
std::string RtfDocument(const Document& document);
// RTF of some texts of a page (the preview's selection), one paragraph per line.
std::string RtfTexts(const std::vector<DrawText>& texts);
// The plain text of the same texts (lines by baseline, TAB between runs apart).
std::wstring PlainTexts(const std::vector<DrawText>& texts);

}  // namespace qir
