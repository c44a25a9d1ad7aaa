// The rendezvous between the main program and the catalogue library in one
// process. Each carries its own copy of the in-house library; the call stacks
// belong to the main program. The main program publishes its call-stack TLS
// index and its application object in the named block
// "ZELMORA_CONNECTOR_PID<process id>"; the library opens it read-only,
// checks it and from then on pushes its frames onto the main program's stacks.
//
//   main program, after its first call stack:  static CConnector c(CConnector::roleCreate);
//   catalogue library, when it is loaded:      static CConnector c(CConnector::roleOpen);
//
// Every failure shows a system-modal message and ends the process with -1.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

class CZelmoraApplicationAbstract;

const int32_t CONNECTOR_VERSION = 0x07960006;

struct CConnectorShared {
  int32_t Version;
  uint32_t TlsIndex;
  CZelmoraApplicationAbstract* Application;  // valid only inside the process
};

static_assert(offsetof(CConnectorShared, Version) == 0, "CConnectorShared layout");
static_assert(offsetof(CConnectorShared, TlsIndex) == 4, "CConnectorShared layout");
static_assert(offsetof(CConnectorShared, Application) == 8, "CConnectorShared layout");
#ifndef _WIN64
// The delivered 32-bit programs share exactly these 12 bytes.
static_assert(sizeof(CConnectorShared) == 12, "CConnectorShared layout");
#endif

class CConnector {
public:
  enum Role { roleCreate, roleOpen };

  explicit CConnector(Role role);
  ~CConnector() { Close(); }

  int Create();  // main program; 1, or the process ends
  int Open();    // catalogue library; 1, or the process ends
  void Close();

  HANDLE GetMappingHandle() const { return m_mapping; }
  const CConnectorShared* GetShared() const { return m_shared; }
  const char* GetName() const { return m_name; }

private:
  CConnector(const CConnector&) = delete;
  CConnector& operator=(const CConnector&) = delete;

  [[noreturn]] void Fail(const char* message);
  int IsValidHostBlock(const CConnectorShared& block) const;

  HANDLE m_mapping;
  CConnectorShared* m_shared;
  char m_name[64];
};

// "ZELMORA_CONNECTOR_PID%d" for the given process id.
void FormatConnectorName(char* name, size_t size, DWORD processId);

// The library's values from the host's block: the host's application object,
// or null while not connected.
CZelmoraApplicationAbstract* GetHostApplication();
