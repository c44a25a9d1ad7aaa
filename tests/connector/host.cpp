// A stand-in for the main program: owns the call stacks, publishes the
// connector block (or a forged one) and loads the test DLL.
//
//   connector_host <mode> <output file>
//
// frames   a proper block; writes the stacks seen during and after DLL calls
// version  a block of another version
// missing  no block at all
// badapp   the right version, but the application pointer is a heap block
// badtls   the right version, but the TLS index names a slot of someone else
#include <afx.h>
#include <string.h>

#include <memory>
#include <string>

#include "AppIdentity.h"
#include "CallStack.h"
#include "Connector.h"
#include "boxfile.h"
#include "trace.h"

namespace {

typedef void (*HostCallback)();
typedef void (*InstallHooksFn)(MessageBoxHook, TraceRecordHook);
typedef void (*VoidFn)();
typedef void (*RunFramesFn)(HostCallback);
typedef const char* (*NameFn)();

std::string label;
RunFramesFn runFrames = nullptr;

std::string Entries(CCallStack* stack) {
  std::string line;
  if (!stack) return "(no call stack)";
  stack->StartEnumeration();
  for (const char* text = stack->NextEntry(); text; text = stack->NextEntry())
    line += (line.empty() ? "" : " | ") + std::string(text);
  return line;
}

void WriteStack() { boxfile::Line(label + " during: " + Entries(GetCurrentCallStack())); }

void CallDll(const char* name) {
  label = name;
  SetLastError(0);
  runFrames(&WriteStack);
  const DWORD lastError = GetLastError();
  boxfile::Line(label + " lasterror: " + std::to_string(lastError));
  boxfile::Line(label + " after: " + Entries(GetCurrentCallStack()));
}

DWORD WINAPI Worker(void*) {
  CCallStack stack(0);
  CALL_STACK_MESSAGE("Host::Worker()");
  CallDll("worker");
  return 0;
}

DWORD WINAPI WorkerWithoutStack(void* frame) {
  reinterpret_cast<VoidFn>(frame)();
  return 0;
}

void RunThread(LPTHREAD_START_ROUTINE routine, void* argument) {
  HANDLE thread = CreateThread(nullptr, 0, routine, argument, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// A block made by hand, byte by byte, as another program could make it.
HANDLE PublishForgedBlock(int32_t version, uint32_t tlsIndex, const void* application) {
  char name[64];
  FormatConnectorName(name, sizeof(name), GetCurrentProcessId());
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name);
  unsigned char* view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 64));
  memcpy(view, &version, 4);
  memcpy(view + 4, &tlsIndex, 4);
  memcpy(view + 8, &application, sizeof(application));
  return mapping;
}

HANDLE PublishForMode(const std::string& mode) {
  if (mode == "version") return PublishForgedBlock(0x07960005, GetCallStackTlsIndex(), GetZelmoraApplication());
  if (mode == "badapp") return PublishForgedBlock(CONNECTOR_VERSION, GetCallStackTlsIndex(), new char[64]());
  if (mode == "badtls") {
    // A slot of another component, holding something that is no call stack.
    DWORD foreign = TlsAlloc();
    TlsSetValue(foreign, new char[64]());
    return PublishForgedBlock(CONNECTOR_VERSION, foreign, GetZelmoraApplication());
  }
  return nullptr;
}

std::string DllPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  *(strrchr(path, '\\') + 1) = 0;
  return std::string(path) + "connector_testdll.dll";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  boxfile::SetPath(argv[2]);
  SetMessageBoxHook(&boxfile::Hook);
  CCallStack stack(0);
  SetAppShortNameAndVersion("Kalden VELUNA 2", "7.0.1");
  std::unique_ptr<CConnector> connector;
  if (mode == "frames") connector.reset(new CConnector(CConnector::roleCreate));
  else PublishForMode(mode);

  CALL_STACK_MESSAGE("Host::main(%s)", mode.c_str());
  HMODULE dll = LoadLibraryA(DllPath().c_str());
  if (!dll) return 3;
  auto installHooks = reinterpret_cast<InstallHooksFn>(GetProcAddress(dll, "InstallHooks"));
  auto openConnector = reinterpret_cast<VoidFn>(GetProcAddress(dll, "OpenConnector"));
  runFrames = reinterpret_cast<RunFramesFn>(GetProcAddress(dll, "RunFrames"));
  auto hostShortName = reinterpret_cast<NameFn>(GetProcAddress(dll, "HostShortName"));
  auto frameWithoutStack = GetProcAddress(dll, "FrameWithoutStack");
  installHooks(&boxfile::Hook, &boxfile::TraceHook);
  openConnector();
  boxfile::Line("connected");
  if (mode != "frames") return 0;

  CallDll("main");
  RunThread(&Worker, nullptr);
  RunThread(&WorkerWithoutStack, reinterpret_cast<void*>(frameWithoutStack));
  boxfile::Line(std::string("name: ") + hostShortName());
  return 0;
}
