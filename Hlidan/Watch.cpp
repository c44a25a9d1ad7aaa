/*
 * Runs the monitor: opens the shared block named on the command line, then waits for the watched
 * process to end, for a crash or for a request to look for older reports, and shows the report
 * dialog when needed. WatchProgram sets the block pointer and the folder copy, which the other
 * functions rely on, before WaitLoop starts. A named mutex per user keeps several monitors from
 * going through older reports at once. The report server's address is also kept here and read on
 * first use.
 */
#include "Monitor.h"

#include <sddl.h>
#include <stdio.h>

#include "MainDialog.h"
#include "Reports.h"
#include "Support.h"
#include "resource.h"

namespace hlidan {

CHlidanShared* g_pBlock = nullptr;
char g_ReportFolder[260];
int g_SendAll = 1;
CUserMutex g_UserMutex __attribute__((init_priority(104)));
TDirectArray<CBugReport> g_Reports __attribute__((init_priority(107))) (1, 10);

const char* const kSupportEmail = "podpora@zelmora.cz";

namespace {
char g_serverHost[256];
unsigned short g_serverPort = 80;
}  // namespace

// The host can be changed under the contact data's key, value "Server".
const char* ReportServerHost() {
  // An empty name means not set yet. The registry is therefore read on the first call, unless
  // SetReportServer has already given a host.
  if (!g_serverHost[0]) {
    StrCopy(g_serverHost, "chyby.zelmora.cz");
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Bug Reporter", 0, KEY_READ, &key) == ERROR_SUCCESS) {
      char value[256] = "";
      // One byte less than the buffer: registry strings may come without a terminator, and the
      // zeroed last byte then supplies it.
      DWORD type = 0, size = sizeof(value) - 1;
      if (RegQueryValueExA(key, "Server", nullptr, &type, (BYTE*)value, &size) == ERROR_SUCCESS &&
          type == REG_SZ && value[0])
        StrCopyN(g_serverHost, value, sizeof(g_serverHost));
      RegCloseKey(key);
    }
  }
  return g_serverHost;
}

unsigned short ReportServerPort() { return g_serverPort; }

void SetReportServer(const char* host, unsigned short port) {
  StrCopyN(g_serverHost, host, sizeof(g_serverHost));
  g_serverPort = port;
}

// Adds a closing backslash if there is room: "C:\Reports" becomes "C:\Reports\". An empty path
// stays empty.
void SetReportFolderCopy(const char* folder) {
  StrCopyN(g_ReportFolder, folder, sizeof(g_ReportFolder));
  int length = StrLength(g_ReportFolder);
  if (length > 0 && g_ReportFolder[length - 1] != '\\' && length < (int)sizeof(g_ReportFolder) - 1)
    StrAppend(g_ReportFolder, "\\");
}

// ---- thread naming

static LONG WINAPI ContinueThreadNaming(EXCEPTION_POINTERS* pointers) {
  // A vectored handler sees the exceptions of every thread in the process, so others are passed
  // on.
  if (pointers->ExceptionRecord->ExceptionCode == 0x406D1388) return EXCEPTION_CONTINUE_EXECUTION;
  return EXCEPTION_CONTINUE_SEARCH;
}

// Raises the exception by which debuggers learn a thread's name; -1 stands for the calling thread.
// The handler is there so that the program carries on when no debugger takes the exception.
void SetThreadName(const char* name) {
  ULONG_PTR info[4] = {0x1000, (ULONG_PTR)name, (ULONG_PTR)-1, 0};
  PVOID handler = AddVectoredExceptionHandler(1, ContinueThreadNaming);
  RaiseException(0x406D1388, 0, 4, info);
  RemoveVectoredExceptionHandler(handler);
}

// ---- per-user mutex

static bool GetUserSidString(char* out, int size) {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  BYTE buffer[512];
  DWORD length = 0;
  bool ok = false;
  if (GetTokenInformation(token, TokenUser, buffer, sizeof(buffer), &length)) {
    PSID sid = ((TOKEN_USER*)buffer)->User.Sid;
    char* text = nullptr;
    // The text is allocated by the system and must go back through LocalFree.
    if (IsValidSid(sid) && ConvertSidToStringSidA(sid, &text)) {
      StrCopyN(out, text, size);
      LocalFree(text);
      ok = true;
    }
  }
  CloseHandle(token);
  return ok;
}

// Everyone may wait on the mutex, nobody may change its security.
static bool MakeMutexSecurity(SECURITY_ATTRIBUTES& attributes, SECURITY_DESCRIPTOR& descriptor, PSID& everyone,
                              PACL& acl) {
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) return false;
  // Room for the ACL header and two entries. The Everyone SID takes 12 bytes, which gives 56,
  // while 8 + 2 * 20 = 48 are needed.
  DWORD aclSize = 2 * GetLengthSid(everyone) + 32;
  acl = (PACL)LocalAlloc(LPTR, aclSize);
  bool ok = acl && InitializeAcl(acl, aclSize, ACL_REVISION) &&
            AddAccessDeniedAce(acl, ACL_REVISION, WRITE_DAC | WRITE_OWNER, everyone) &&
            AddAccessAllowedAce(acl, ACL_REVISION, SYNCHRONIZE, everyone) &&
            InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
            SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
  attributes.nLength = sizeof(attributes);
  // Only pointers are stored, so descriptor and acl must live until the mutex is created. Create
  // frees the SID and the ACL afterwards, also when this function fails halfway.
  attributes.lpSecurityDescriptor = &descriptor;
  attributes.bInheritHandle = FALSE;
  return ok;
}

void CUserMutex::Create() {
  char sid[200];
  char name[300];
  // The SID gives each user a separate mutex, and the Global prefix makes it common to the user's
  // sessions. Without a SID the plain name is used.
  if (GetUserSidString(sid, sizeof(sid)))
    _snprintf(name, sizeof(name), "Global\\%s_%s", "HlidanMainDialog", sid);
  else
    StrCopy(name, "HlidanMainDialog");
  name[sizeof(name) - 1] = 0;
  SECURITY_ATTRIBUTES attributes = {};
  SECURITY_DESCRIPTOR descriptor;
  PSID everyone = nullptr;
  PACL acl = nullptr;
  bool secured = MakeMutexSecurity(attributes, descriptor, everyone, acl);
  Mutex = CreateMutexA(secured ? &attributes : nullptr, FALSE, name);
  // If the mutex exists already, CreateMutexA asks for full access, which its ACL doesn't grant.
  // Opening it for SYNCHRONIZE alone is enough to wait on it.
  if (!Mutex) Mutex = OpenMutexA(SYNCHRONIZE, FALSE, name);
  if (everyone) FreeSid(everyone);
  if (acl) LocalFree(acl);
}

CUserMutex::~CUserMutex() {
  if (Mutex) CloseHandle(Mutex);
}

bool CUserMutex::TryAcquire() {
  // Without a mutex there is nothing to wait for, so the monitor goes on as if it held one.
  if (!Mutex) return true;
  DWORD result = WaitForSingleObject(Mutex, 0);
  // Abandoned means that the last owner ended without releasing; the caller owns the mutex now and
  // must release it.
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void CUserMutex::Release() {
  if (Mutex) ReleaseMutex(Mutex);
}

// ---- command line and older reports

bool ParseBlockName(const char* commandLine, char* name, int size) {
  if (!commandLine || commandLine[0] != '"') return false;
  const char* start = commandLine + 1;
  const char* end = start;
  while (*end && *end != '"') ++end;
  int length = (int)(end - start);
  if (*end != '"' || length < 1 || length > 18 || length >= size) return false;
  StrCopyN(name, start, length + 1);
  return true;
}

static void ArchiveNotice() {
  char text[1000];
  _snprintf(text, sizeof(text), "%s%s%s",
            "Zašlete nám prosím chybové hlášení, které se zobrazí po sktisknutí tlačítka OK. "
            "Všechny zobrazené soubory zašlete e-mailem na adresu ",
            kSupportEmail,
            ".\n\nPotom je odstraňte z vašeho počítače, aby se toto hlášení neopakovalo. Děkujeme.");
  text[sizeof(text) - 1] = 0;
  ShowMessage(nullptr, text, LoadStr(IDS_CAPTION), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
  ExploreFolder(nullptr, g_ReportFolder);
}

// Skips the search if the folder is missing or another monitor holds the mutex, but signals the
// events in either case. The archive notice is for a folder with archives and no reports, and
// comes after the mutex is released.
void CheckOldReports(CHlidanShared* block, bool archiveNotice) {
  if (IsFolder(block->reportFolder) && g_UserMutex.TryAcquire()) {
    bool found = ScanReportFolder();
    if (found) {
      if (CountDistinctReports() > 1) g_SendAll = 1;
      ShowReportDialog(block, false);
    }
    g_UserMutex.Release();
    if (archiveNotice && !found && AnyArchive(g_ReportFolder)) ArchiveNotice();
  }
  // Reset before doneEvent is set, so a new request made in reply to it isn't wiped out.
  ResetEvent(BlockHandle(block->checkEvent));
  SetEvent(BlockHandle(block->doneEvent));
}

// ---- entry point

static void PumpMessages() {
  MSG message;
  // Empties the queue, because the wait reports only input that has arrived since the queue was
  // last looked at.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

static void WaitLoop(CHlidanShared* block) {
  // The order matters: the wait returns the index of the signaled handle, the lowest one if there
  // are several, and 3 for window messages.
  HANDLE handles[3] = {BlockHandle(block->processHandle), BlockHandle(block->crashEvent),
                       BlockHandle(block->checkEvent)};
  for (;;) {
    DWORD result = MsgWaitForMultipleObjects(3, handles, FALSE, INFINITE, QS_ALLINPUT);
    if (result == WAIT_OBJECT_0) {
      CheckOldReports(block, false);
      return;
    }
    if (result == WAIT_OBJECT_0 + 1) {
      // The crash dialog appears even if another monitor holds the mutex; the flag makes sure that
      // only a mutex taken here is released.
      bool taken = g_UserMutex.TryAcquire();
      ShowReportDialog(block, true);
      if (taken) g_UserMutex.Release();
      return;
    }
    if (result == WAIT_OBJECT_0 + 2)
      CheckOldReports(block, true);
    else if (result == WAIT_OBJECT_0 + 3)
      PumpMessages();
  }
}

// Returns 1 after a watch that ran to its end and 0 if it could not start. Contact data is saved
// only in the first case.
int WatchProgram(HINSTANCE instance, const char* commandLine) {
  g_hInstance = instance;
  SetThreadName("Main");
  // The mode can be read only by setting one, so the inner call sets 0 and the outer one restores
  // the old flags plus the new one.
  SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS);
  LoadContactData();
  char name[20];
  if (!ParseBlockName(commandLine, name, sizeof(name))) {
    ShowMessage(nullptr, LoadStr(IDS_INTERNAL_TOOL), LoadStr(IDS_CAPTION),
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    return 0;
  }
  HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
  if (!mapping) return 0;
  CHlidanShared* block = (CHlidanShared*)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
  if (!block) {
    CloseHandle(mapping);
    return 0;
  }
  // Checked before the other fields are used, since their layout depends on the version.
  if (block->version != CHlidanShared::kVersion) {
    UnmapViewOfFile(block);
    CloseHandle(mapping);
    return 0;
  }
  g_pBlock = block;
  SetReportFolderCopy(block->reportFolder);
  WaitLoop(block);
  // Cleared before unmapping, so the global doesn't point at memory that is gone.
  g_pBlock = nullptr;
  UnmapViewOfFile(block);
  CloseHandle(mapping);
  SaveContactData();
  return 1;
}

}  // namespace hlidan
