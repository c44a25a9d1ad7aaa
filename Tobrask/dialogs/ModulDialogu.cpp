// The library's side of the shared correction-factor dialogs and calculator:
// its templates (ModulDialogu.rc), its GDI set and its help file.
#include "ModulDialogu.h"

#include "CallStack.h"
#include "Knihovna.h"
#include "ModulDialoguResource.h"
#include "gdi.h"
#include "trace.h"

namespace {

typedef HWND(WINAPI* HtmlHelpFn)(HWND, const char*, UINT, DWORD_PTR);

// The library's help file, as its other dialogs open it; nothing without one.
void NapovedaKnihovny(HWND owner, const char* topic) {
  CALL_STACK_MESSAGE("NapovedaKnihovny(, %s)", topic);
  const CString& file = Nastaveni().Napoveda;
  if (file.IsEmpty()) return;
  CString path;
  path.Format("%s::/%s", static_cast<const char*>(file), topic);
  TRACE_I("HtmlHelp(" << static_cast<const char*>(path) << ")");
  static HtmlHelpFn htmlHelp = nullptr;
  if (!htmlHelp) {
    HMODULE module = ::LoadLibraryA("hhctrl.ocx");
    if (module) htmlHelp = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(module, "HtmlHelpA")));
  }
  if (htmlHelp) htmlHelp(owner, path, 0 /* HH_DISPLAY_TOPIC */, 0);
}

}  // namespace

const structModulDialogu g_ModulDialogu = {
  IDD_SELECT_FI0, IDD_SELECT_FIP, IDD_SELECT_FIX, IDD_VYPOCET_Q_N, &g_PGdi.m_FlexWriteAttr, &NapovedaKnihovny,
};
