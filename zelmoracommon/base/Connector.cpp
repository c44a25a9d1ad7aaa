#include "Connector.h"

#include <stdio.h>

#include <afx.h>

#include "AppIdentity.h"
#include "CallStack.h"
#include "trace.h"

namespace {

CZelmoraApplicationAbstract* hostApplication = nullptr;

// Highest TLS index the system can hand out (64 slots plus 1024 expansion slots).
const DWORD TLS_INDEX_LIMIT = 64 + 1024;

HMODULE ModuleOf(const void* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<const char*>(address), &module))
    return nullptr;
  return module;
}

// Only the host executable's image holds its application object, the virtual
// tables and the code behind them: nothing another process could plant.
int InHostImage(const void* address) {
  return address != nullptr && ModuleOf(address) == GetModuleHandleA(nullptr);
}

// Reads without faulting on a bad address.
int ReadOwnMemory(const void* address, void* target, size_t size) {
  SIZE_T read = 0;
  return ReadProcessMemory(GetCurrentProcess(), address, target, size, &read) && read == size;
}

int IsHostApplicationObject(const void* object) {
  const void* table = nullptr;
  if (!InHostImage(object) || !ReadOwnMemory(object, &table, sizeof(table)) || !InHostImage(table)) return 0;
  const void* slots[ZELMORA_APPLICATION_SLOT_COUNT];
  if (!ReadOwnMemory(table, slots, sizeof(slots))) return 0;
  for (const void* slot : slots)
    if (!InHostImage(slot)) return 0;
  return 1;
}

// What a CCallStack starts with: its table pointer and the owning thread's id.
struct CallStackHead {
  const void* table;
  DWORD threadId;
};

// The calling thread's slot must be empty or hold the host's call stack of
// this very thread; anything else means the index names somebody else's slot.
int IsHostCallStackSlot(DWORD tlsIndex) {
  const void* stack = TlsGetValue(tlsIndex);
  if (stack == nullptr) return 1;
  CallStackHead head;
  return ReadOwnMemory(stack, &head, sizeof(head)) && InHostImage(head.table) &&
         head.threadId == GetCurrentThreadId();
}

void ModulePath(HMODULE module, char* path) {
  if (!GetModuleFileNameA(module, path, MAX_PATH)) path[0] = 0;
  path[MAX_PATH - 1] = 0;
}

}  // namespace

void FormatConnectorName(char* name, size_t size, DWORD processId) {
  snprintf(name, size, "ZELMORA_CONNECTOR_PID%lu", static_cast<unsigned long>(processId));
}

CZelmoraApplicationAbstract* GetHostApplication() { return hostApplication; }

CConnector::CConnector(Role role) : m_mapping(nullptr), m_shared(nullptr) {
  FormatConnectorName(m_name, sizeof(m_name), GetCurrentProcessId());
  if (role == roleCreate) Create();
  else Open();
}

int CConnector::Create() {
  TRACE_I("CConnector vytváří sdílené objekty...");
  m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT, 0,
                                 sizeof(CConnectorShared), m_name);
  // A block that exists already was made by somebody else: its values must
  // never reach the library.
  if (m_mapping == nullptr || GetLastError() == ERROR_ALREADY_EXISTS)
    Fail("CConnector - chyba při volání CreateFileMapping.\n\nKontaktujte nás prosím.");
  m_shared = static_cast<CConnectorShared*>(MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, sizeof(CConnectorShared)));
  if (m_shared == nullptr) Fail("CConnector - chyba při volání MapViewOfFile.\n\nKontaktujte nás prosím.");
  m_shared->Version = CONNECTOR_VERSION;
  m_shared->TlsIndex = GetCallStackTlsIndex();
  m_shared->Application = GetZelmoraApplication();
  TRACE_I(m_shared->TlsIndex);
  return 1;
}

int CConnector::Open() {
  char hostPath[MAX_PATH];
  char libraryPath[MAX_PATH];
  ModulePath(nullptr, hostPath);
  ModulePath(ModuleOf(reinterpret_cast<const void*>(&FormatConnectorName)), libraryPath);
  char message[3 * MAX_PATH + 300];
  TRACE_I("CConnector otevírá sdílené objekty...");
  m_mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, m_name);
  if (m_mapping == nullptr) {
    snprintf(message, sizeof(message), "CConnector - chyba při volání OpenFileMapping.\n%s\n%s\n\nKontaktujte nás prosím.",
             hostPath, libraryPath);
    Fail(message);
  }
  m_shared = static_cast<CConnectorShared*>(MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, sizeof(CConnectorShared)));
  if (m_shared == nullptr) {
    snprintf(message, sizeof(message), "CConnector - chyba při volání MapViewOfFile.\n%s\n%s\n\nKontaktujte nás prosím.",
             hostPath, libraryPath);
    Fail(message);
  }
  // One snapshot: what is checked is what is used.
  const CConnectorShared block = *m_shared;
  if (block.Version != CONNECTOR_VERSION) {
    snprintf(message, sizeof(message),
             "CConnector - volající EXE má nekompatibilní verzi CConnectorShared::Version.\n%s (Version=%d)\n%s "
             "(Version=%d)\n\nKontaktujte nás prosím.",
             hostPath, static_cast<int>(block.Version), libraryPath, static_cast<int>(CONNECTOR_VERSION));
    Fail(message);
  }
  if (!IsValidHostBlock(block)) {
    snprintf(message, sizeof(message),
             "CConnector - sdílený blok CConnectorShared neobsahuje platné údaje.\n%s\n%s\n\nKontaktujte nás prosím.",
             hostPath, libraryPath);
    Fail(message);
  }
  UseHostCallStacks(block.TlsIndex);
  hostApplication = block.Application;
  TRACE_I(block.TlsIndex);
  return 1;
}

// The block names a place that the library will call through, so it must
// point at the host's own objects: the application object and its virtual
// table lie in the host executable's image, and the TLS slot of the opening
// thread is empty or holds the host's call stack of that thread.
int CConnector::IsValidHostBlock(const CConnectorShared& block) const {
  if (!IsHostApplicationObject(block.Application)) return 0;
  if (block.TlsIndex == CALL_STACK_TLS_NONE) return 1;  // the host has no call stacks
  return block.TlsIndex < TLS_INDEX_LIMIT && IsHostCallStackSlot(block.TlsIndex);
}

void CConnector::Close() {
  if (m_shared) UnmapViewOfFile(m_shared);
  if (m_mapping) CloseHandle(m_mapping);
  m_shared = nullptr;
  m_mapping = nullptr;
}

void CConnector::Fail(const char* message) {
  TRACE_E(message);
  AfxMessageBox(message, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
  ExitProcess(static_cast<UINT>(-1));
}
