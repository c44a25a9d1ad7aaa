// Putting RTF and its Unicode text on the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace qir {

// "Rich Text Format" and CF_UNICODETEXT; false when the clipboard is busy.
bool PutOnClipboard(HWND owner, const std::string& rtf, const std::wstring& text);

}  // namespace qir
