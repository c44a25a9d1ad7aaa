/*
 * Shows a topic of the application's help file by appending it to the help path and passing the
 * result to g_HtmlHelp. That pointer holds the system HTML Help entry unless SetHtmlHelp has put
 * another in its place.
 */
#include "Napoveda.h"

#include <afxwin.h>

#include <string>

#include "CallStack.h"

namespace {

const UINT HH_DISPLAY_TOPIC_COMMAND = 0;

// HTML Help lives in hhctrl.ocx, loaded on the first call.
HWND SystemHtmlHelp(HWND owner, const char* file, UINT command, DWORD_PTR data) {
  static HtmlHelpEntry entry = nullptr;
  if (!entry) {
    HMODULE module = ::LoadLibraryA("hhctrl.ocx");
    // A failed load or lookup leaves entry null, so the next call tries again.
    if (module) entry = reinterpret_cast<HtmlHelpEntry>(::GetProcAddress(module, "HtmlHelpA"));
  }
  return entry ? entry(owner, file, command, data) : nullptr;
}

HtmlHelpEntry g_HtmlHelp = SystemHtmlHelp;

}  // namespace

HtmlHelpEntry SetHtmlHelp(HtmlHelpEntry entry) {
  HtmlHelpEntry previous = g_HtmlHelp;
  g_HtmlHelp = entry ? entry : SystemHtmlHelp;
  return previous;
}

HWND ZobrazTemaNapovedy(HWND owner, const char* topic) {
  CALL_STACK_MESSAGE("ZobrazTemaNapovedy(, %s)", topic);
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pszHelpFilePath || !*app->m_pszHelpFilePath) return nullptr;
  const std::string path = std::string(app->m_pszHelpFilePath) + topic;
  return g_HtmlHelp(owner, path.c_str(), HH_DISPLAY_TOPIC_COMMAND, 0);
}
