/*
 * Offers the same content to other programs as RTF and as UTF-16 text, each copied with its
 * terminating null into a global block of its own.
 */
#include "clipboard.h"

#include <string.h>

namespace qir {
namespace {

HGLOBAL Block(const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  return block;
}

bool Put(UINT format, HGLOBAL block) {
  if (block && SetClipboardData(format, block)) return true;
  // The system owns a block once SetClipboardData succeeds; a refused one is still ours to free.
  if (block) GlobalFree(block);
  return false;
}

}  // namespace

bool PutOnClipboard(HWND owner, const std::string& rtf, const std::wstring& text) {
  // Another program may hold the clipboard for a moment.
  bool open = false;
  for (int attempt = 0; attempt < 20 && !open; ++attempt) {
    open = OpenClipboard(owner) != 0;
    if (!open) Sleep(25);
  }
  if (!open) return false;
  EmptyClipboard();
  bool ok = Put(RegisterClipboardFormatW(L"Rich Text Format"), Block(rtf.c_str(), rtf.size() + 1));
  // Put stands before ok so that the text is offered even when the RTF failed.
  ok = Put(CF_UNICODETEXT, Block(text.c_str(), (text.size() + 1) * sizeof(wchar_t))) && ok;
  CloseClipboard();
  return ok;
}

}  // namespace qir
