// The few visual-style calls the owner-drawn controls make, bound at run time
// so that no module needs uxtheme at link time. Without visual styles (or
// without uxtheme.dll) Active() is FALSE and the classic drawing is used.
#pragma once

#include <windows.h>

namespace themeapi {
typedef HANDLE HTHEME;

BOOL Active();
HTHEME Open(HWND window, const wchar_t* classes);
void Close(HTHEME theme);
// clip (optional) limits the drawing, as the rectangle of the part may be larger.
void DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip = nullptr);
void DrawParentBackground(HWND window, HDC dc, const RECT* rect);
BOOL PartiallyTransparent(HTHEME theme, int part, int state);
void DrawText(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, DWORD flags, const RECT* rect);
void EnableDialogTexture(HWND window, DWORD flags);
// The window's controls take the look of the named application ("explorer").
void SetWindowTheme(HWND window, const wchar_t* application);
// Windows Vista or later (major version above 5): the newer theme parts exist.
BOOL VistaOrLater();
}  // namespace themeapi
