// The process-wide values of the application that other parts read.
#include <string.h>

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "Program.h"
#include "trace.h"

char g_HelpPath[MAX_PATH] = "";
HINSTANCE g_hPrintEngine = nullptr;
BOOL g_bPrintAvailable = FALSE;
CConfigVELUNA g_Config;

const char* ProgramName() {
  return EditionText("Rozpočtování těles - VELUNA", "Rozpočtovanie telies - VELUNA");
}

namespace {
const UINT HH_DISPLAY_TOPIC_ = 0x0000;
HtmlHelpFn entry = nullptr;

HtmlHelpFn HtmlHelpEntry() {
  if (!entry) {
    HMODULE module = ::LoadLibraryA("hhctrl.ocx");
    if (module) entry = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(module, "HtmlHelpA")));
  }
  return entry;
}
}  // namespace

HtmlHelpFn SetHtmlHelpEntry(HtmlHelpFn replacement) {
  HtmlHelpFn previous = entry;
  entry = replacement;
  return previous;
}

void ShowHelpTopic(HWND owner, const char* topic) {
  CALL_STACK_MESSAGE("ShowHelpTopic(, %s)", topic);
  if (!g_HelpPath[0]) return;
  CString path;
  path.Format("%s::/%s", g_HelpPath, topic);
  TRACE_I("HtmlHelp(" << (const char*)path << ")");
  if (HtmlHelpFn help = HtmlHelpEntry()) help(owner, path, HH_DISPLAY_TOPIC_, 0);
}

void ShowHelpFile(HWND owner, const char* path) {
  CALL_STACK_MESSAGE("ShowHelpFile(, %s)", path);
  TRACE_I("HtmlHelp(" << path << ")");
  if (HtmlHelpFn help = HtmlHelpEntry()) help(owner, path, HH_DISPLAY_TOPIC_, 0);
}

void EndHelp() {
  static const UINT HH_UNINITIALIZE_ = 0x001D;
  // Only when help was opened: loading HTML Help to end it would only cost time.
  if (entry) entry(nullptr, nullptr, HH_UNINITIALIZE_, 0);
}
