// Support code of the monitor: string-table texts, the message-box path, the
// handler for failed allocations and small text functions.
#pragma once

#include <windows.h>
#include <stddef.h>

namespace hlidan {

extern HINSTANCE g_hInstance;

// The text of a string-table entry, valid until about 10000 bytes of later
// texts have been loaded.
const char* LoadStr(int id);

// Every message box of the monitor goes through here, so tests can answer it.
typedef int (*MessageBoxHook)(HWND owner, const char* text, const char* caption, UINT flags);
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
int ShowMessage(HWND owner, const char* text, const char* caption, UINT flags);

int __cdecl OnNewHandlerFailure(size_t size);
void InstallNewHandler();
void RemoveNewHandler();

char* StrAppend(char* dest, const char* src);
char* StrCopy(char* dest, const char* src);
char* StrCopyN(char* dest, const char* src, int size);
int StrLength(const char* text);

// Whether any file matches the wildcard path.
bool AnyFileMatches(const char* mask);

}  // namespace hlidan
