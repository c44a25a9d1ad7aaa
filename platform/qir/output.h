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

// The file's bytes, written to a temporary file beside the target that then
// replaces it; on failure the old file stays and no temporary is left.
bool ReplaceFile(const std::wstring& path, const std::vector<unsigned char>& bytes);

std::vector<unsigned char> PdfBytes(const Layout& layout, const QIRPdfOptionsW* options);
// Empty when the code page is not one the writer knows (1250, 1200, 65001).
bool TextBytes(const Layout& layout, int codePage, int flag, std::vector<unsigned char>& bytes);

}  // namespace qir
