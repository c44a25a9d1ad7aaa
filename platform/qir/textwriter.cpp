// Plain text: the page header once at the top, the body lines of every page
// (table cells joined by TAB, an empty line between pages), the page footer
// at the end; CRLF line ends.
#include <windows.h>

#include "output.h"

namespace qir {
namespace {

std::wstring Joined(const Layout& layout) {
  std::wstring text;
  auto add = [&](const std::wstring& line) { text += line + L"\r\n"; };
  for (const std::wstring& line : layout.headerLines) add(line);
  for (size_t page = 0; page < layout.pages.size(); ++page) {
    if (page > 0) add(L"");
    for (const std::wstring& line : layout.pages[page].bodyLines) add(line);
  }
  for (const std::wstring& line : layout.footerLines) add(line);
  return text;
}

}  // namespace

// Code page 1250 (the flag adds nothing: it has no byte-order mark), 1200
// UTF-16LE and 65001 UTF-8 (the flag writes the byte-order mark). A
// character code page 1250 lacks becomes "?".
bool TextBytes(const Layout& layout, int codePage, int flag, std::vector<unsigned char>& bytes) {
  const std::wstring text = Joined(layout);
  bytes.clear();
  if (codePage == 1200) {
    if (flag) bytes = {0xFF, 0xFE};
    for (wchar_t ch : text) bytes.push_back(ch & 0xFF), bytes.push_back((ch >> 8) & 0xFF);
    return true;
  }
  if (codePage != 1250 && codePage != 65001) return false;
  if (codePage == 65001 && flag) bytes = {0xEF, 0xBB, 0xBF};
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const DWORD flags = codePage == 1250 ? WC_NO_BEST_FIT_CHARS : 0;
  const char* replacement = codePage == 1250 ? "?" : nullptr;
  int needed = WideCharToMultiByte(codePage, flags, text.c_str(), size, nullptr, 0, replacement, nullptr);
  if (needed <= 0) return false;
  std::vector<char> converted(needed);
  WideCharToMultiByte(codePage, flags, text.c_str(), size, converted.data(), needed, replacement, nullptr);
  bytes.insert(bytes.end(), converted.begin(), converted.end());
  return true;
}

}  // namespace qir
