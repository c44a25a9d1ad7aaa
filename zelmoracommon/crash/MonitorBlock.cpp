// This is the platform seam of crash reporting: it creates kernel objects,
// reads the registry and starts the monitor, so it calls Windows itself.
#include "MonitorBlock.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include "AppIdentity.h"
#include "HlidanShared.h"

namespace {

// The "Global\" prefix puts the mutex in the namespace shared by all sessions, so processes in
// different logon sessions meet on the same object.
const char kRegistryMutexName[] = "Global\\ZELMORABugReporterRegistryMutex";
const char kIdKey[] = "Software\\Hlidan";
const char kIdValue[] = "ID";
const char kReportSubfolder[] = "\\ZELMORA\\Dokumenty o chybach";
const char kMonitorFile[] = "\\Spolecne\\Hlidan.exe";
const int kProgramPathSize = 1000;

// Process-wide: kept until the process ends.
HANDLE blockMapping = nullptr;
// Null until CreateMonitorBlock has mapped the shared memory. The functions that may run earlier
// test it first.
CHlidanShared* block = nullptr;
// CreateMonitorMapping writes up to 32 characters here, so the two sizes must stay equal.
char blockName[32] = "";
// Stays null until LaunchMonitor succeeds. NotifyMonitorOfCrash then waits on it together with the
// done event.
HANDLE monitorProcess = nullptr;

// Windows handles carry only 32 significant bits, so the cut loses nothing. The value -1 travels
// as 0xFFFFFFFF and WireToHandle widens it back to -1.
uint32_t HandleToWire(HANDLE handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }
// Kernel handles are sign-extended on 64-bit Windows.
HANDLE WireToHandle(uint32_t value) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(static_cast<int32_t>(value)));
}

// Cuts text that is too long and ends the target with a terminator. Null text gives an empty
// string. The size must be at least 1, the two buffers must not overlap, and bytes behind the
// terminator keep their old values. The source needs no terminator, because at most size - 1
// characters of it are read.
void CopyBounded(char* target, const char* text, size_t size) {
  size_t length = text ? strnlen(text, size - 1) : 0;
  memcpy(target, text ? text : "", length);
  target[length] = 0;
}

// Works in place: "C:\App\Prog.exe" becomes "C:\App". Without a backslash it returns 0 and leaves
// the path as it was.
int CutLastComponent(char* path) {
  char* slash = strrchr(path, '\\');
  if (!slash) return 0;
  *slash = 0;
  return 1;
}

void CopyProgramName(CHlidanShared* target, const char* shortName) {
  // The name is bounded first and the tag is built from the stored copy, so both fields show the
  // same, possibly shortened, name.
  CopyBounded(target->programName, shortName, sizeof(target->programName));
  char tag[CHlidanShared::kTextSize];
  _snprintf(tag, sizeof(tag), "%s-CD%s", target->programName, GetCisloCD());
  // _snprintf writes no terminator when the text fills the buffer.
  tag[sizeof(tag) - 1] = 0;
  memcpy(target->programTag, tag, sizeof(tag));
}

// Manual reset and initially unsignalled: once set, the event stays set until ResetEvent. It is
// inheritable so that the handle value stored in the block also works in the monitor process.
HANDLE NewInheritableEvent() {
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  return CreateEventA(&inherit, TRUE, FALSE, nullptr);
}

// The GUID maker lives in ole32, which the library does not link for this alone.
int MakeGuid(GUID* guid) {
  typedef HRESULT(WINAPI * CoCreateGuidFunc)(GUID*);
  HMODULE ole = LoadLibraryA("ole32.dll");
  if (!ole) return 0;
  CoCreateGuidFunc create =
      reinterpret_cast<CoCreateGuidFunc>(reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateGuid")));
  // The function pointer is valid only while the library is loaded, so the call comes before
  // FreeLibrary.
  int made = create && SUCCEEDED(create(guid));
  FreeLibrary(ole);
  return made;
}

// Zero means that there is no usable ID: the key or value is missing, or the value is not a 64-bit
// number. GetInstallationID takes zero as the signal to make a new one.
uint64_t ReadInstallationID() {
  uint64_t id = 0;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kIdKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD type = 0, size = sizeof(id);
  if (RegQueryValueExA(key, kIdValue, nullptr, &type, reinterpret_cast<BYTE*>(&id), &size) != ERROR_SUCCESS ||
      type != REG_QWORD || size != sizeof(id))
    id = 0;
  RegCloseKey(key);
  return id;
}

uint64_t MakeInstallationID() {
  GUID guid;
  if (!MakeGuid(&guid)) return 0;
  uint64_t id = FoldGuid(guid);
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kIdKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 0;
  // An ID that could not be stored is dropped, since the next start would not find it again.
  if (RegSetValueExA(key, kIdValue, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&id), sizeof(id)) != ERROR_SUCCESS)
    id = 0;
  RegCloseKey(key);
  return id;
}

}  // namespace

// XORs the first eight bytes of the GUID with the last eight. With Data1 = 1, Data2 = 2, Data3 = 3
// and Data4 = 04 00 00 00 05 00 00 00, low is 1 ^ 4 = 5 and high is 0x30002 ^ 5 = 0x30007, which
// gives 0x0003000700000005.
uint64_t FoldGuid(const GUID& guid) {
  uint32_t lastLow, lastHigh;
  memcpy(&lastLow, guid.Data4, 4);
  memcpy(&lastHigh, guid.Data4 + 4, 4);
  const uint32_t low = guid.Data1 ^ lastLow;
  const uint32_t high = (static_cast<uint32_t>(guid.Data2) | (static_cast<uint32_t>(guid.Data3) << 16)) ^ lastHigh;
  return (static_cast<uint64_t>(high) << 32) | low;
}

HANDLE OpenRegistryMutex() {
  // A null access list: processes of every user may open it.
  SECURITY_DESCRIPTOR descriptor;
  SECURITY_ATTRIBUTES everyone = {sizeof(everyone), &descriptor, FALSE};
  SECURITY_ATTRIBUTES* attributes = nullptr;
  if (InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
      SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE))
    attributes = &everyone;
  HANDLE mutex = CreateMutexA(attributes, FALSE, kRegistryMutexName);
  // CreateMutexA asks for full access to a mutex that already exists and can be refused. Waiting
  // and releasing need only these lesser rights.
  if (!mutex) mutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, kRegistryMutexName);
  return mutex;
}

// The mutex covers both the read and the creation; otherwise two processes starting together could
// each find no ID and store different ones. Without a mutex the work goes on unlocked. The result
// is 1 even when no ID could be had, and *id is then 0.
int GetInstallationID(uint64_t* id) {
  HANDLE mutex = OpenRegistryMutex();
  if (mutex) WaitForSingleObject(mutex, INFINITE);
  *id = ReadInstallationID();
  if (*id == 0) *id = MakeInstallationID();
  if (mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  return 1;
}

void BuildReportFolder(const char* localAppData, char* folder) {
  // Holds the longest bounded folder plus the subfolder, so the strcat below fits. The result is
  // cut to kTextSize only at the end.
  char path[CHlidanShared::kTextSize + sizeof(kReportSubfolder)];
  CopyBounded(path, localAppData, CHlidanShared::kTextSize);
  size_t length = strlen(path);
  // Avoids a double backslash, as the subfolder starts with one: "D:\" becomes "D:" and then
  // "D:\ZELMORA\Dokumenty o chybach".
  if (length && path[length - 1] == '\\') path[length - 1] = 0;
  strcat(path, kReportSubfolder);
  CopyBounded(folder, path, CHlidanShared::kTextSize);
}

// Clears the whole block before filling it, so anything stored earlier is lost; the installation
// ID is therefore added afterwards. Fails when a handle or the report folder is missing, while an
// empty program path or name is accepted.
int FillMonitorBlock(CHlidanShared* target) {
  memset(target, 0, sizeof(*target));
  target->version = CHlidanShared::kVersion;
  target->processId = GetCurrentProcessId();
  // A real, inheritable handle is opened because the pseudo handle of GetCurrentProcess would mean
  // the monitor itself when used there.
  target->processHandle = HandleToWire(
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, TRUE, GetCurrentProcessId()));
  target->crashEvent = HandleToWire(NewInheritableEvent());
  target->doneEvent = HandleToWire(NewInheritableEvent());
  target->checkEvent = HandleToWire(NewInheritableEvent());
  char localAppData[MAX_PATH];
  if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, localAppData) == S_OK)
    BuildReportFolder(localAppData, target->reportFolder);
  GetModuleFileNameA(nullptr, target->programPath, sizeof(target->programPath));
  target->programPath[sizeof(target->programPath) - 1] = 0;
  CopyProgramName(target, GetAppShortName());
  return target->processHandle && target->crashEvent && target->doneEvent && target->checkEvent &&
         target->reportFolder[0];
}

// Tries successive names until one is new: if "Hlidan1A3" is taken, "Hlidan1A4" comes next. The
// name buffer must hold 32 characters. The caller owns the returned handle.
HANDLE CreateMonitorMapping(unsigned counter, char* name) {
  for (;;) {
    _snprintf(name, 32, "Hlidan%X", counter);
    name[31] = 0;
    counter++;
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(CHlidanShared), name);
    if (!mapping) return nullptr;
    // An existing name still yields a valid handle, to another owner's mapping; only the last
    // error tells the difference, so it must be read before any other call.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return mapping;
    CloseHandle(mapping);
  }
}

int CreateMonitorBlock() {
  // The tick count only spreads the starting numbers over 0 to 0xFFF: 100000 >> 3 is 0x30D4,
  // masked to 0xD4, so the first try is "HlidanD4".
  HANDLE mapping = CreateMonitorMapping((GetTickCount() >> 3) & 0xFFF, blockName);
  if (!mapping) return 0;
  void* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(CHlidanShared));
  if (!view) {
    CloseHandle(mapping);
    return 0;
  }
  memset(view, 0, sizeof(CHlidanShared));
  blockMapping = mapping;
  block = static_cast<CHlidanShared*>(view);
  if (!FillMonitorBlock(block)) return 0;
  GetInstallationID(&block->installationId);
  return 1;
}

int StartMonitor() {
  SetExceptionPolicy();
  // The block must be complete before the launch: the monitor receives its name on the command
  // line and inherits only handles that exist by then.
  return CreateMonitorBlock() && LaunchMonitor(blockName);
}

CHlidanShared* GetMonitorBlock() { return block; }
const char* GetMonitorBlockName() { return blockName; }

// Without a block the name is not kept; FillMonitorBlock later takes the one from GetAppShortName.
void SetMonitorProgramName(const char* shortName) {
  if (block) CopyProgramName(block, shortName);
}

// Returns the stored copy inside the shared block, possibly shortened, or null when there is no
// block. A null path empties the field.
char* SetMonitorDocumentPath(const char* path) {
  if (!block) return nullptr;
  CopyBounded(block->documentPath, path, sizeof(block->documentPath));
  return block->documentPath;
}

// Removes the program name and its folder, then adds the monitor's path: "C:\App\Bin\Prog.exe"
// gives "C:\App\Spolecne\Hlidan.exe". Both output buffers must hold kProgramPathSize characters.
int BuildMonitorCommandLine(const char* programPath, const char* name, char* monitorPath, char* commandLine) {
  char path[kProgramPathSize];
  // The reduced limit keeps room for the strcat below.
  CopyBounded(path, programPath, sizeof(path) - sizeof(kMonitorFile));
  // A program in a drive's root has no parent folder to hold "Spolecne".
  if (!CutLastComponent(path) || !CutLastComponent(path)) return 0;
  strcat(path, kMonitorFile);
  CopyBounded(monitorPath, path, kProgramPathSize);
  // The quotes keep a path with spaces together as one argument.
  _snprintf(commandLine, kProgramPathSize, "\"%s\" \"%s\"", path, name);
  commandLine[kProgramPathSize - 1] = 0;
  return 1;
}

int LaunchMonitor(const char* name) {
  char program[kProgramPathSize] = "";
  GetModuleFileNameA(nullptr, program, sizeof(program));
  char monitorPath[kProgramPathSize], commandLine[kProgramPathSize];
  if (!BuildMonitorCommandLine(program, name, monitorPath, commandLine)) return 0;
  char folder[kProgramPathSize];
  CopyBounded(folder, program, sizeof(folder));
  // Keeps the trailing backslash; the program's own folder becomes the monitor's working
  // directory.
  if (char* slash = strrchr(folder, '\\')) slash[1] = 0;
  STARTUPINFOA startup;
  memset(&startup, 0, sizeof(startup));
  startup.cb = sizeof(startup);
  startup.wShowWindow = SW_SHOWNORMAL;  // without STARTF_USESHOWWINDOW: the monitor decides
  PROCESS_INFORMATION process;
  // TRUE turns on handle inheritance, without which the handle values in the block would mean
  // nothing to the monitor.
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, TRUE, CREATE_DEFAULT_ERROR_MODE | HIGH_PRIORITY_CLASS,
                      nullptr, folder, &startup, &process))
    return 0;
  // The process handle stays open for the wait in NotifyMonitorOfCrash; the thread handle is not
  // needed.
  monitorProcess = process.hProcess;
  CloseHandle(process.hThread);
  AllowSetForegroundWindow(process.dwProcessId);
  return 1;
}

// Appends a name with exactly one backslash between the parts. "C:\R\" and "\a" give "C:\R\a",
// which needs a size of at least 7. If the result does not fit, it returns 0 and leaves the buffer
// unchanged. An empty name only strips the trailing backslash.
int JoinPath(char* buffer, const char* name, int size) {
  if (!buffer || !name) return 0;
  size_t length = strlen(buffer);
  if (length && buffer[length - 1] == '\\') length--;
  if (name[0] == '\\') name++;
  const size_t nameLength = strlen(name);
  if (nameLength == 0) {
    buffer[length] = 0;
    return 1;
  }
  // The signed comparison makes a negative size fail instead of turning into a huge unsigned one.
  if (static_cast<long long>(length + nameLength + 1) >= size) return 0;
  if (length) buffer[length++] = '\\';
  memcpy(buffer + length, name, nameLength + 1);
  return 1;
}

void SetExceptionPolicy() {
  typedef BOOL(WINAPI * IsWow64Func)(HANDLE, BOOL*);
  typedef BOOL(WINAPI * SetPolicyFunc)(DWORD);
  typedef BOOL(WINAPI * GetPolicyFunc)(DWORD*);
  const DWORD kCallbackFilterEnabled = 1;
  HMODULE kernel = LoadLibraryA("KERNEL32.DLL");
  if (!kernel) return;
  IsWow64Func isWow64 = reinterpret_cast<IsWow64Func>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
  SetPolicyFunc setPolicy = reinterpret_cast<SetPolicyFunc>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetProcessUserModeExceptionPolicy")));
  GetPolicyFunc getPolicy = reinterpret_cast<GetPolicyFunc>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "GetProcessUserModeExceptionPolicy")));
  BOOL wow64 = FALSE;
  DWORD policy = 0;
  // Applies only to a 32-bit process on 64-bit Windows that offers all three functions. There the
  // filter can swallow exceptions raised inside window callbacks, so they would never reach a
  // crash handler. Only the lowest bit is cleared: a policy of 3 becomes 2.
  if (isWow64 && setPolicy && getPolicy && isWow64(GetCurrentProcess(), &wow64) && wow64 && getPolicy(&policy))
    setPolicy(policy & ~kCallbackFilterEnabled);
  FreeLibrary(kernel);
}

void StoreExceptionForMonitor(const EXCEPTION_POINTERS* exception, CHlidanShared* target) {
#ifdef _WIN64
  // The monitor reads the 32-bit x86 layout: fill it from the x64 record and
  // context as far as they map (registers cut to their low 32 bits, the
  // FXSAVE image of both is the same 512-byte format).
  EXCEPTION_RECORD32 record = {};
  const EXCEPTION_RECORD* source = exception->ExceptionRecord;
  if (source) {
    record.ExceptionCode = source->ExceptionCode;
    record.ExceptionFlags = source->ExceptionFlags;
    record.ExceptionAddress = static_cast<DWORD>(reinterpret_cast<uintptr_t>(source->ExceptionAddress));
    // The count is limited to the array's capacity, because the loop below trusts it for both
    // arrays.
    record.NumberParameters = source->NumberParameters < EXCEPTION_MAXIMUM_PARAMETERS ? source->NumberParameters
                                                                                       : EXCEPTION_MAXIMUM_PARAMETERS;
    for (DWORD i = 0; i < record.NumberParameters; i++)
      record.ExceptionInformation[i] = static_cast<DWORD>(source->ExceptionInformation[i]);
  }
  static_assert(sizeof(record) == sizeof(target->exceptionRecord), "32-bit exception record");
  memcpy(target->exceptionRecord, &record, sizeof(record));
  WOW64_CONTEXT context = {};
  if (const CONTEXT* c = exception->ContextRecord) {
    // The flags name only the parts filled below. The debug registers and the older floating-point
    // area stay zero and are not announced.
    context.ContextFlags = WOW64_CONTEXT_CONTROL | WOW64_CONTEXT_INTEGER | WOW64_CONTEXT_SEGMENTS |
                           WOW64_CONTEXT_EXTENDED_REGISTERS;
    context.Edi = static_cast<DWORD>(c->Rdi);
    context.Esi = static_cast<DWORD>(c->Rsi);
    context.Ebx = static_cast<DWORD>(c->Rbx);
    context.Edx = static_cast<DWORD>(c->Rdx);
    context.Ecx = static_cast<DWORD>(c->Rcx);
    context.Eax = static_cast<DWORD>(c->Rax);
    context.Ebp = static_cast<DWORD>(c->Rbp);
    context.Eip = static_cast<DWORD>(c->Rip);
    context.Esp = static_cast<DWORD>(c->Rsp);
    context.EFlags = c->EFlags;
    context.SegCs = c->SegCs;
    context.SegSs = c->SegSs;
    context.SegDs = c->SegDs;
    context.SegEs = c->SegEs;
    context.SegFs = c->SegFs;
    context.SegGs = c->SegGs;
    static_assert(sizeof(c->FltSave) == sizeof(context.ExtendedRegisters), "FXSAVE image");
    memcpy(context.ExtendedRegisters, &c->FltSave, sizeof(context.ExtendedRegisters));
  }
  static_assert(sizeof(context) == sizeof(target->context), "x86 context");
  memcpy(target->context, &context, sizeof(context));
#else
  static_assert(sizeof(EXCEPTION_RECORD) == sizeof(target->exceptionRecord), "exception record");
  static_assert(sizeof(CONTEXT) == sizeof(target->context), "context");
  if (exception->ExceptionRecord) memcpy(target->exceptionRecord, exception->ExceptionRecord, sizeof(EXCEPTION_RECORD));
  if (exception->ContextRecord) memcpy(target->context, exception->ContextRecord, sizeof(CONTEXT));
#endif
}

int NotifyMonitorOfCrash(EXCEPTION_POINTERS* exception, char* fileName) {
  fileName[0] = 0;
  if (!block) return 1;  // no monitor to hand the crash to
  block->faultingThreadId = GetCurrentThreadId();
  StoreExceptionForMonitor(exception, block);
  // Signalled only after the thread ID and exception data are in the block, so that the monitor
  // finds them complete when it wakes.
  SetEvent(WireToHandle(block->crashEvent));
  HANDLE done = WireToHandle(block->doneEvent);
  // Waiting on the process too ends the wait if the monitor exits without signalling done.
  HANDLE waits[2] = {done, monitorProcess};
  WaitForMultipleObjects(monitorProcess ? 2 : 1, waits, FALSE, INFINITE);
  // The event is manual-reset; left set, it would end the wait for a later crash at once.
  ResetEvent(done);
  // The monitor writes the name: it may have left it unterminated.
  char baseName[CHlidanShared::kTextSize];
  CopyBounded(baseName, block->reportBaseName, sizeof(baseName));
  CopyBounded(fileName, block->reportFolder, MAX_PATH);
  JoinPath(fileName, baseName, MAX_PATH);
  // Adds the extension only if its four characters and the terminator fit, so the name before it
  // may have at most 255 characters.
  if (strlen(fileName) + 4 < MAX_PATH) strcat(fileName, ".TXT");
  return 1;
}
