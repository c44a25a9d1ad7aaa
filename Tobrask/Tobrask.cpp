// The catalogue library's entry point and its static objects.
#include <stdlib.h>
#include <windows.h>

#include <new>

#include <afxdllx.h>

#include "CallStack.h"
#include "Connector.h"
#include "DlgDimenzovani.h"
#include "Grid.h"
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

AFX_EXTENSION_MODULE extensionModule = {};
bool attached = false;

// The library shares its host's class library: it joins the host's chain of
// resource modules, and a failed start fails the load.
bool StartExtensionModule(HINSTANCE module) {
  if (!AfxInitExtensionModule(extensionModule, module)) return false;
  CDynLinkLibrary* library = new CDynLinkLibrary(extensionModule);
  if (library->IsJoined()) return true;
  delete library;
  return false;
}

// Nothing here may show a window or ask: the loader's lock is held. The
// first-run question and the help file wait for the first dialog export.
BOOL Attach(HINSTANCE module) {
  GetTrace().SetThreadName("Main");
  GetTrace().SetProcessName("Tobrask.DLL");
  TRACE_I("TOBRASK.DLL Initializing!");
  if (!StartExtensionModule(module)) return FALSE;
  instance = module;
  g_PGdi.Init();
  CGrid::RegisterClass(module);
  CMDIDialogHolder::RegisterClass(15000);
  SetGridDialogParent(AfxGetMainWnd());
  CGrid::RegisterPhysicalUnits();
  settings.LoadSettings(settings.RezimNacteni());
  attached = true;
  return TRUE;
}

// After a failed attach the loader still detaches: the settings were never
// loaded then and must not be written over the stored ones.
void Detach() {
  // A dialog still open would keep a window whose code goes with the library;
  // it closes as its close box closes it, and its settings are saved below.
  tobrask::CDlg_Dimenzovani* dialog = tobrask::CDlg_Dimenzovani::s_pInstance;
  if (dialog && dialog->m_hWnd && GetWindowThreadProcessId(dialog->m_hWnd, nullptr) == GetCurrentThreadId())
    dialog->DestroyWindow();
  if (attached) settings.SaveSettings();
  TRACE_I("TOBRASK.DLL Terminating!");
  AfxTermExtensionModule(extensionModule);
  attached = false;
}

}  // namespace

ZELMORA_INIT(connector, ConstructConnector);

CNastaveniKatalogu& Nastaveni() { return settings; }
tobrask::CStavKnihovny& Stav() { return state; }
HINSTANCE InstanceKnihovny() { return instance; }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return Attach(module);
  if (reason == DLL_PROCESS_DETACH) Detach();
  return TRUE;
}
