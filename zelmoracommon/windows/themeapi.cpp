/*
 * Looks up uxtheme functions by name on first use and wraps each one so that callers need no
 * checks of their own. The wrappers reach the table through GetApi(), and a function that was not
 * found makes its wrapper do nothing or return null or FALSE. A handle from Open goes to the
 * drawing calls and then to Close; these accept a null handle and skip the call. Results of the
 * drawing calls are dropped, so a failed draw goes unreported.
 */
#include "themeapi.h"

namespace themeapi {
namespace {
struct Api {
  BOOL(WINAPI* isAppThemed)();
  DWORD(WINAPI* appProperties)();
  HTHEME(WINAPI* open)(HWND, LPCWSTR);
  HRESULT(WINAPI* close)(HTHEME);
  HRESULT(WINAPI* drawBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  HRESULT(WINAPI* drawParentBackground)(HWND, HDC, const RECT*);
  BOOL(WINAPI* partiallyTransparent)(HTHEME, int, int);
  HRESULT(WINAPI* drawText)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);
  HRESULT(WINAPI* enableDialogTexture)(HWND, DWORD);
  HRESULT(WINAPI* setWindowTheme)(HWND, LPCWSTR, LPCWSTR);
};

template <class F>
void Bind(HMODULE module, F& function, const char* name) {
  function = module ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

// The static is filled once, by the first caller. The library is never freed, because the stored
// pointers must stay valid until the process ends.
const Api& GetApi() {
  static Api api = [] {
    Api a = {};
    HMODULE module = ::LoadLibraryA("uxtheme.dll");
    Bind(module, a.isAppThemed, "IsAppThemed");
    Bind(module, a.appProperties, "GetThemeAppProperties");
    Bind(module, a.open, "OpenThemeData");
    Bind(module, a.close, "CloseThemeData");
    Bind(module, a.drawBackground, "DrawThemeBackground");
    Bind(module, a.drawParentBackground, "DrawThemeParentBackground");
    Bind(module, a.partiallyTransparent, "IsThemeBackgroundPartiallyTransparent");
    Bind(module, a.drawText, "DrawThemeText");
    Bind(module, a.enableDialogTexture, "EnableThemeDialogTexture");
    Bind(module, a.setWindowTheme, "SetWindowTheme");
    return a;
  }();
  return api;
}
}  // namespace

// Styled controls: the application is themed and has not switched controls
// back to the classic look.
BOOL Active() {
  const Api& api = GetApi();
  if (!api.isAppThemed || !api.isAppThemed()) return FALSE;
  // A missing GetThemeAppProperties counts as permission. Otherwise bit 2 decides: flags 3 give
  // TRUE, flags 1 give FALSE.
  return !api.appProperties || (api.appProperties() & 2 /* STAP_ALLOW_CONTROLS */);
}

HTHEME Open(HWND window, const wchar_t* classes) {
  return GetApi().open ? GetApi().open(window, classes) : nullptr;
}

void Close(HTHEME theme) {
  if (theme && GetApi().close) GetApi().close(theme);
}

void DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
  if (theme && GetApi().drawBackground) GetApi().drawBackground(theme, dc, part, state, rect, clip);
}

void DrawParentBackground(HWND window, HDC dc, const RECT* rect) {
  if (GetApi().drawParentBackground) GetApi().drawParentBackground(window, dc, rect);
}

BOOL PartiallyTransparent(HTHEME theme, int part, int state) {
  // Without a theme or the function the part counts as opaque.
  return theme && GetApi().partiallyTransparent && GetApi().partiallyTransparent(theme, part, state);
}

void DrawText(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, DWORD flags, const RECT* rect) {
  // Length -1 means the text must be null-terminated.
  if (theme && GetApi().drawText) GetApi().drawText(theme, dc, part, state, text, -1, flags, 0, rect);
}

void EnableDialogTexture(HWND window, DWORD flags) {
  if (GetApi().enableDialogTexture) GetApi().enableDialogTexture(window, flags);
}

void SetWindowTheme(HWND window, const wchar_t* application) {
  if (GetApi().setWindowTheme) GetApi().setWindowTheme(window, application, nullptr);
}

BOOL VistaOrLater() {
  OSVERSIONINFOA version = {};
  // GetVersionExA fails unless the size is set first.
  version.dwOSVersionInfoSize = sizeof(version);
  // Version 5.1 gives FALSE, 6.0 TRUE; a failed query also gives FALSE.
  return ::GetVersionExA(&version) && version.dwMajorVersion > 5;
}
}  // namespace themeapi
