#include <gtest/gtest.h>

#include "Startup.h"
#include "testsupport.h"

namespace {

const char kLocaleWarning[] =
    "Programy ZELMORA vyžadují pro svůj běh nastavení jazyka pro aplikace nepodporující Unicode na ČEŠTINU.\n\n"
    "Pokud se Vám nepodaří jazyk nastavit, kontaktujte prosím společnost ZELMORA.";

TEST(Startup, SystemLocaleCheck) {
  const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
  struct Case {
    LCID nonUnicode;
    bool warns;
    LANGID threadLanguage;  // 0: the user's own
  } cases[] = {
      {1029, false, 1029},
      {1051, false, 1051},
      {1031, true, 0},
      {0, false, 0},  // not known: no warning
  };
  for (const Case& c : cases) {
    SetThreadLocale(english);
    testsupport::MessageBoxRecorder boxes;
    EXPECT_EQ(1, CheckSystemLocaleOf(c.nonUnicode));
    ASSERT_EQ(c.warns ? 1u : 0u, boxes.Boxes().size()) << c.nonUnicode;
    if (c.warns) {
      EXPECT_EQ(kLocaleWarning, boxes.Boxes()[0].text);
      EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
      EXPECT_EQ((UINT)(MB_OK | MB_ICONERROR), boxes.Boxes()[0].flags);
    }
    LANGID expected = c.threadLanguage ? c.threadLanguage : LANGIDFROMLCID(GetUserDefaultLCID());
    EXPECT_EQ(expected, LANGIDFROMLCID(GetThreadLocale())) << c.nonUnicode;
  }
}

// In a child: the test program has no crash monitor beside it, so the start
// stops with its message before the run time would be started again.
TEST(StartupChild, DISABLED_WithoutTheMonitorTheStartStops) {
  testsupport::MessageBoxRecorder boxes;
  int result = CommonStartup("KALDEN", "7.0.1");
  bool ok = result == 0 && boxes.Boxes().size() == 1 &&
            boxes.Boxes()[0].text ==
                "Selhala inicializace programu Hlidan.exe, který slouží pro hlášení chyb v programech ZELMORA. "
                "Přeinstalujte prosím programy ZELMORA." &&
            boxes.Boxes()[0].caption == "KALDEN 7.0.1" && boxes.Boxes()[0].flags == (MB_OK | MB_ICONERROR);
  fflush(stdout);
  TerminateProcess(GetCurrentProcess(), ok ? 42 : 1);
}

TEST(Startup, WithoutTheMonitorTheStartStopsWithItsMessage) {
  EXPECT_EQ(42u, testsupport::RunSelf("StartupChild.DISABLED_WithoutTheMonitorTheStartStops"));
}

}  // namespace
