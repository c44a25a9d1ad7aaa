// The catalogue library's entry point and its static objects.
#include <stdlib.h>
#include <windows.h>

#include <new>

#include "CallStack.h"
#include "Connector.h"
#include "Folders.h"
#include "InitTables.h"
#include "Knihovna.h"
#include "gdi.h"
#include "mdidialogholder.h"
#include "trace.h"

namespace {

HINSTANCE instance = nullptr;

// The library's own file: the settings derive the installation's folders from it.
CString LibraryPath() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&LibraryPath), &module);
  char path[MAX_PATH] = "";
  GetModuleFileNameA(module, path, MAX_PATH);
  return path;
}

// The host's call stacks, reached through its connector block, are needed by
// everything after the library's init tables; the library has no stacks of
// its own.
alignas(CConnector) unsigned char connectorStorage[sizeof(CConnector)];
void DestroyConnector() { reinterpret_cast<CConnector*>(connectorStorage)->~CConnector(); }
void ConstructConnector() {
  new (connectorStorage) CConnector(CConnector::roleOpen);
  atexit(DestroyConnector);
}

CNastaveniKatalogu settings __attribute__((init_priority(300))){LibraryPath(), nullptr};
tobrask::CStavKnihovny state __attribute__((init_priority(301))){settings};

const structRegDirName documentFolders[] = {{"Rezududa_M\\Telesa", nullptr, nullptr}, {nullptr, nullptr, nullptr}};

void Attach(HINSTANCE module) {
  GetTrace().SetThreadName("Main");
  GetTrace().SetProcessName("Tobrask.DLL");
  TRACE_I("TOBRASK.DLL Initializing!");
  instance = module;
  g_PGdi.Init();
  CMDIDialogHolder::RegisterClass(15000);
  VytvoritAdresareProDokumenty(nullptr, settings.Firma, settings.Produkt, documentFolders);
  settings.LoadSettings(settings.RezimNacteni());
}

void Detach() {
  settings.SaveSettings();
  TRACE_I("TOBRASK.DLL Terminating!");
}

}  // namespace

ZELMORA_INIT(connector, ConstructConnector);

CNastaveniKatalogu& Nastaveni() { return settings; }
tobrask::CStavKnihovny& Stav() { return state; }
HINSTANCE InstanceKnihovny() { return instance; }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Attach(module);
  else if (reason == DLL_PROCESS_DETACH) Detach();
  return TRUE;
}
