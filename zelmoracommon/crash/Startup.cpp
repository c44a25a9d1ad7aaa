/*
 * Brings a program up before its C run time: locale check, identity, crash filter and monitor come
 * first, and only then WinMainCRTStartup. Globals with constructors are not built yet here, so
 * these steps must not rely on them. A wrong locale only warns, while a monitor that fails to
 * start ends the launch.
 */
#include "Startup.h"

#include <afx.h>

#include "AppIdentity.h"
#include "CrashHandler.h"
#include "ModuleHistory.h"
#include "MonitorBlock.h"

// The run time's own entry: security cookie, static initialisation, WinMain.
extern "C" int WinMainCRTStartup(void);

namespace {

const LANGID kCzech = 1029;
const LANGID kSlovak = 1051;

}  // namespace

int CheckSystemLocaleOf(LCID nonUnicodeLocale) {
  SetThreadLocale(GetUserDefaultLCID());
  LANGID language = LANGIDFROMLCID(nonUnicodeLocale);
  // Locale 0 passes silently; 1033 would warn, yet the answer is 1 either way.
  if (nonUnicodeLocale != 0 && language != kCzech && language != kSlovak) {
    PMessageBox(nullptr,
                "Programy ZELMORA vyžadují pro svůj běh nastavení jazyka pro aplikace nepodporující Unicode na "
                "ČEŠTINU.\n\nPokud se Vám nepodaří jazyk nastavit, kontaktujte prosím společnost ZELMORA.",
                "Chyba", MB_OK | MB_ICONERROR);
    return 1;
  }
  // With user default 1033 and non-Unicode locale 1029, the thread moves from 1033 to 1029.
  if ((language == kCzech || language == kSlovak) && language != LANGIDFROMLCID(GetThreadLocale()))
    SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
  return 1;
}

int CheckSystemLocale() { return CheckSystemLocaleOf(GetNonUnicodeLocale()); }

int CommonStartup(const char* shortName, const char* shortVersion) {
  CheckSystemLocale();
  SetAppShortNameAndVersion(shortName, shortVersion);
  // Set before WinMainCRTStartup so that the filter already covers static initialisation.
  SetUnhandledExceptionFilter(TopLevelExceptionFilter);
  PreventSetUnhandledExceptionFilter();
  if (StartMonitor()) return WinMainCRTStartup();
  char caption[100];
  wsprintfA(caption, "%s %s", shortName, shortVersion);
  PMessageBox(nullptr,
              "Selhala inicializace programu Hlidan.exe, který slouží pro hlášení chyb v programech ZELMORA. "
              "Přeinstalujte prosím programy ZELMORA.",
              caption, MB_OK | MB_ICONERROR);
  return 0;
}
