// Extension modules: a library that shares its host's class library joins the
// process's chain of resource modules at load and leaves it at unload, so the
// host's resource search (AfxFindResourceHandle) finds the library's
// resources while it is loaded.
//
//   static AFX_EXTENSION_MODULE module;
//   DLL_PROCESS_ATTACH: if (!AfxInitExtensionModule(module, instance)) return FALSE;
//                       new CDynLinkLibrary(module);   // joins the chain
//   DLL_PROCESS_DETACH: AfxTermExtensionModule(module); // leaves it
#pragma once

#include "afxwin.h"

class CDynLinkLibrary;

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
  CDynLinkLibrary* pLibrary;  // the module's link in the chain, null when none
};

// FALSE for a handle that names no loaded module.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Leaves the chain (deletes the module's link) and ends the module.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

class CDynLinkLibrary : public CCmdTarget {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary() override;
  // FALSE when the chain could not take the module (then it searches nothing).
  BOOL IsJoined() const { return m_bJoined; }

  HMODULE m_hModule;
  HMODULE m_hResource;

private:
  AFX_EXTENSION_MODULE* m_pState;
  BOOL m_bJoined;
};

// The process's chain, newest first; answers how many handles were written.
int AfxGetResourceChain(HMODULE* modules, int capacity);
