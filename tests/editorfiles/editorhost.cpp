/*
 * Supplies the settings, state, instance handle and help call that the editor's dialogs link
 * against. Stav() builds on Nastaveni(), so the settings are constructed first and destroyed last,
 * and tests share both objects.
 */
#include "editorhost.h"

#include <windows.h>

#include "DlgExportXLS.h"
#include "Knihovna.h"

CNastaveniKatalogu& Nastaveni() {
  static CNastaveniKatalogu settings("C:\\zkouska\\spolecne\\Tobrask.dll", nullptr);
  return settings;
}

tobrask::CStavKnihovny& Stav() {
  static tobrask::CStavKnihovny state(Nastaveni());
  return state;
}

HINSTANCE InstanceKnihovny() { return ::GetModuleHandleA(nullptr); }

namespace edittest {

std::string& HelpTopic() {
  static std::string topic;
  return topic;
}

}  // namespace edittest

namespace tobrask {
void ZobrazNapovedu(HWND, const char* topic) { edittest::HelpTopic() = topic; }
}  // namespace tobrask
