// The process-wide chain of resource modules. Every module carries its own
// copy of this layer, so the chain lives in a small named block of the
// process that each copy opens: the host searches what a library joined.
#include "afxdllx.h"

#include <stdint.h>
#include <stdio.h>

namespace {

const int kChainCapacity = 30;

struct ResourceChain {
  int32_t count;
  int32_t reserved;
  uint64_t modules[kChainCapacity];  // oldest first
};
static_assert(sizeof(ResourceChain) == 8 + 8 * kChainCapacity, "ResourceChain layout");

void ChainName(char* name, size_t size) {
  snprintf(name, size, "PMFC_RESOURCE_CHAIN_PID%lu", (unsigned long)::GetCurrentProcessId());
}

// The block opened (create: made when missing) for one use.
class ChainView {
public:
  explicit ChainView(bool create) {
    char name[64];
    ChainName(name, sizeof(name));
    mapping_ = create ? ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                             sizeof(ResourceChain), name)
                      : ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (mapping_)
      chain_ = static_cast<ResourceChain*>(::MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ResourceChain)));
  }
  ~ChainView() {
    if (chain_) ::UnmapViewOfFile(chain_);
    if (mapping_) ::CloseHandle(mapping_);
  }
  ResourceChain* get() const { return chain_; }
  // Keeps the block alive while a module is in it.
  HANDLE Keep() {
    HANDLE kept = mapping_;
    mapping_ = nullptr;
    return kept;
  }

private:
  HANDLE mapping_ = nullptr;
  ResourceChain* chain_ = nullptr;
};

HANDLE g_keptMapping = nullptr;  // this module's hold on the block while joined
int g_joined = 0;

bool Join(HMODULE module) {
  ChainView view(true);
  ResourceChain* chain = view.get();
  if (!chain || chain->count < 0 || chain->count >= kChainCapacity) return false;
  chain->modules[chain->count++] = (uint64_t)(uintptr_t)module;
  if (g_joined++ == 0) g_keptMapping = view.Keep();
  return true;
}

void Leave(HMODULE module) {
  {
    ChainView view(false);
    if (ResourceChain* chain = view.get()) {
      for (int i = chain->count - 1; i >= 0; --i) {
        if (chain->modules[i] != (uint64_t)(uintptr_t)module) continue;
        for (int j = i; j + 1 < chain->count; ++j) chain->modules[j] = chain->modules[j + 1];
        chain->count--;
        break;
      }
    }
  }
  if (--g_joined == 0 && g_keptMapping) {
    ::CloseHandle(g_keptMapping);
    g_keptMapping = nullptr;
  }
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  char path[MAX_PATH];
  if (!module || !::GetModuleFileNameA(module, path, MAX_PATH)) return FALSE;
  state.bInitialized = TRUE;
  state.hModule = state.hResource = module;
  state.pLibrary = nullptr;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  delete state.pLibrary;
  state.pLibrary = nullptr;
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_pState(&state), m_bJoined(FALSE) {
  m_bJoined = state.bInitialized && Join(m_hResource);
  if (m_bJoined) state.pLibrary = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
  if (m_bJoined) Leave(m_hResource);
  if (m_pState && m_pState->pLibrary == this) m_pState->pLibrary = nullptr;
}

int AfxGetResourceChain(HMODULE* modules, int capacity) {
  ChainView view(false);
  const ResourceChain* chain = view.get();
  if (!chain) return 0;
  int n = 0;
  for (int i = chain->count - 1; i >= 0 && n < capacity; --i) modules[n++] = (HMODULE)(uintptr_t)chain->modules[i];
  return n;
}
