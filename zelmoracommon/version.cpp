// The in-house library's build mark, kept so the library always has a unit.
extern "C" const char g_zelmoraCommonBuild[] = "zelmoracommon";
