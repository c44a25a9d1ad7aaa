// The program's side of the monitor block: names, paths, the installation ID
// and the layout the monitor reads.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <string.h>

#include <string>
#include <vector>

#include "AppIdentity.h"
#include "HlidanShared.h"
#include "MonitorBlock.h"
#include "testsupport.h"

namespace {

TEST(JoinPath, JoinsWithExactlyOneBackslash) {
  const struct {
    const char* buffer;
    const char* name;
    int size;
    int result;
    const char* joined;
  } cases[] = {
      {"C:\\a\\", "\\b", 260, 1, "C:\\a\\b"},
      {"C:\\a", "b", 260, 1, "C:\\a\\b"},
      {"", "b", 260, 1, "b"},
      {"C:\\a\\", "", 260, 1, "C:\\a"},
      {"C:\\a\\", "\\", 260, 1, "C:\\a"},
      {"abc", "de", 7, 1, "abc\\de"},   // six characters and the terminator fit
      {"abc", "de", 6, 0, "abc"},       // they would not: unchanged
      {"abc\\", "\\de", 6, 0, "abc\\"},
  };
  for (const auto& c : cases) {
    char buffer[300];
    strcpy(buffer, c.buffer);
    EXPECT_EQ(c.result, JoinPath(buffer, c.name, c.size)) << c.buffer << " + " << c.name;
    EXPECT_STREQ(c.joined, buffer) << c.buffer << " + " << c.name;
  }
  char buffer[10] = "a";
  EXPECT_EQ(0, JoinPath(buffer, nullptr, 10));
  EXPECT_EQ(0, JoinPath(nullptr, "b", 10));
}

TEST(MonitorStart, CommandLineNamesTheMonitorInTheCommonFolder) {
  char path[1000], line[1000];
  ASSERT_EQ(1, BuildMonitorCommandLine("C:\\Apps\\Prog\\prog.exe", "Hlidan1A3", path, line));
  EXPECT_STREQ("C:\\Apps\\Spolecne\\Hlidan.exe", path);
  EXPECT_STREQ("\"C:\\Apps\\Spolecne\\Hlidan.exe\" \"Hlidan1A3\"", line);
  // A program in a drive's root has no parent folder for "Spolecne".
  EXPECT_EQ(0, BuildMonitorCommandLine("C:\\prog.exe", "Hlidan1", path, line));
}

TEST(MonitorStart, ReportFolderHasOneBackslashBeforeZelmora) {
  for (const char* local : {"C:\\Users\\jan\\AppData\\Local", "C:\\Users\\jan\\AppData\\Local\\"}) {
    char folder[260];
    BuildReportFolder(local, folder);
    EXPECT_STREQ("C:\\Users\\jan\\AppData\\Local\\ZELMORA\\Dokumenty o chybach", folder) << local;
  }
}

TEST(MonitorStart, SecondInstanceGetsTheNextBlockName) {
  char first[32], second[32];
  HANDLE a = CreateMonitorMapping(0xFFE, first);
  ASSERT_NE(nullptr, a);
  EXPECT_STREQ("HlidanFFE", first);
  // The counter is not wrapped at 0xFFF.
  HANDLE b = CreateMonitorMapping(0xFFE, second);
  HANDLE c = CreateMonitorMapping(0xFFE, second);
  ASSERT_NE(nullptr, b);
  ASSERT_NE(nullptr, c);
  EXPECT_STREQ("Hlidan1000", second);
  CloseHandle(a);
  CloseHandle(b);
  CloseHandle(c);
}

// ---- installation ID ----

const char kIdKey[] = "Software\\Hlidan";

void SetIdValue(DWORD type, const void* data, DWORD size) {
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kIdKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                           nullptr));
  RegSetValueExA(key, "ID", 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

// The stored value when it is a REG_QWORD, else 0.
uint64_t StoredId() {
  uint64_t id = 0;
  DWORD type = 0, size = sizeof(id);
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kIdKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  if (RegQueryValueExA(key, "ID", nullptr, &type, reinterpret_cast<BYTE*>(&id), &size) != ERROR_SUCCESS ||
      type != REG_QWORD)
    id = 0;
  RegCloseKey(key);
  return id;
}

TEST(InstallationID, FirstStartCreatesItAndLaterStartsReadIt) {
  RegDeleteKeyA(HKEY_CURRENT_USER, kIdKey);
  uint64_t first = 0, again = 0;
  EXPECT_EQ(1, GetInstallationID(&first));
  EXPECT_NE(0u, first);
  EXPECT_EQ(first, StoredId());
  EXPECT_EQ(1, GetInstallationID(&again));
  EXPECT_EQ(first, again);
}

TEST(InstallationID, ValueOfAnotherTypeOrZeroIsReplaced) {
  const uint64_t zero = 0;
  const struct {
    const char* name;
    DWORD type;
    const void* data;
    DWORD size;
  } cases[] = {
      {"text", REG_SZ, "12345678", 9},
      {"binary of 8 bytes", REG_BINARY, "\x01\x02\x03\x04\x05\x06\x07\x08", 8},
      {"zero", REG_QWORD, &zero, 8},
  };
  for (const auto& c : cases) {
    SetIdValue(c.type, c.data, c.size);
    uint64_t id = 0;
    GetInstallationID(&id);
    EXPECT_NE(0u, id) << c.name;
    EXPECT_EQ(id, StoredId()) << c.name;
  }
}

TEST(InstallationID, GuidIsFoldedIntoEightBytes) {
  const GUID guid = {0x11223344, 0x5566, 0x7788, {0x01, 0x02, 0x03, 0x04, 0xA0, 0xB0, 0xC0, 0xD0}};
  EXPECT_EQ(0xA748E5C615213145ull, FoldGuid(guid));
}

TEST(InstallationID, RegistryMutexIsTheGlobalOne) {
  HANDLE mutex = OpenRegistryMutex();
  ASSERT_NE(nullptr, mutex);
  HANDLE named = OpenMutexA(SYNCHRONIZE, FALSE, "Global\\ZELMORABugReporterRegistryMutex");
  EXPECT_NE(nullptr, named);
  if (named) CloseHandle(named);
  CloseHandle(mutex);
}

// ---- the block ----

std::vector<unsigned char> Bytes(const void* data, size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  return std::vector<unsigned char>(bytes, bytes + size);
}

TEST(MonitorBlock, ExceptionGoesIntoTheX86Layout) {
  EXCEPTION_RECORD record = {};
  record.ExceptionCode = 0xC0000005;
  record.ExceptionAddress = reinterpret_cast<void*>(0x00401234);
  record.NumberParameters = 2;
  record.ExceptionInformation[0] = 1;
  record.ExceptionInformation[1] = 0x10;
  CONTEXT context;
  memset(&context, 0, sizeof(context));
#ifdef _WIN64
  context.ContextFlags = CONTEXT_FULL | CONTEXT_SEGMENTS;
  context.Rdi = 0x1111; context.Rsi = 0x2222; context.Rbx = 0x3333; context.Rdx = 0x4444;
  context.Rcx = 0x5555; context.Rax = 0x6666; context.Rbp = 0x0012FF70; context.Rip = 0x00401234;
  context.Rsp = 0x0012FF40;
  context.FltSave.ControlWord = 0x037F;
  context.FltSave.MxCsr = 0x1F80;
#else
  context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER | CONTEXT_SEGMENTS | CONTEXT_EXTENDED_REGISTERS;
  context.Edi = 0x1111; context.Esi = 0x2222; context.Ebx = 0x3333; context.Edx = 0x4444;
  context.Ecx = 0x5555; context.Eax = 0x6666; context.Ebp = 0x0012FF70; context.Eip = 0x00401234;
  context.Esp = 0x0012FF40;
  context.ExtendedRegisters[0] = 0x7F;
  context.ExtendedRegisters[1] = 0x03;
  context.ExtendedRegisters[24] = 0x80;
  context.ExtendedRegisters[25] = 0x1F;
#endif
  context.SegCs = 0x23; context.SegSs = 0x2B; context.EFlags = 0x246;
  context.SegGs = 0x2B; context.SegFs = 0x53; context.SegEs = 0x2B; context.SegDs = 0x2B;
  EXCEPTION_POINTERS pointers = {&record, &context};
  CHlidanShared block;
  memset(&block, 0xAB, sizeof(block));
  StoreExceptionForMonitor(&pointers, &block);
  EXPECT_EQ(testsupport::ReadFileBytes(testsupport::FixturePath("crash_record.bin")),
            Bytes(block.exceptionRecord, sizeof(block.exceptionRecord)));
  EXPECT_EQ(testsupport::ReadFileBytes(testsupport::FixturePath("crash_context.bin")),
            Bytes(block.context, sizeof(block.context)));
}

std::string LocalReportFolder() {
  char local[MAX_PATH], folder[260];
  SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local);
  BuildReportFolder(local, folder);
  return folder;
}

// The only test of this program that creates the process's block.
TEST(MonitorBlock, IsFilledAndReadableByItsName) {
  EXPECT_EQ(nullptr, SetMonitorDocumentPath("C:\\a.kvx"));  // no block yet
  SetAppShortNameAndVersion("Kalden VELUNA", "7.0.1");
  ASSERT_EQ(1, CreateMonitorBlock());
  const std::string name = GetMonitorBlockName();
  ASSERT_EQ(0u, name.find("Hlidan"));

  // As the monitor opens it.
  HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  ASSERT_NE(nullptr, mapping);
  const CHlidanShared* seen =
      static_cast<const CHlidanShared*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(CHlidanShared)));
  ASSERT_NE(nullptr, seen);
  EXPECT_EQ(5u, seen->version);
  EXPECT_EQ(GetCurrentProcessId(), seen->processId);
  EXPECT_STREQ("Kalden_VELUNA", seen->programName);
  EXPECT_EQ(std::string("Kalden_VELUNA-CD") + GetCisloCD(), seen->programTag);
  EXPECT_EQ(LocalReportFolder(), seen->reportFolder);
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, sizeof(program));
  EXPECT_STREQ(program, seen->programPath);
  EXPECT_STREQ("", seen->restartParameters);
  EXPECT_STREQ("", seen->reportBaseName);
  EXPECT_EQ(StoredId(), seen->installationId);
  EXPECT_NE(0u, seen->installationId);

  // The events: manual reset, not signalled; the process handle names this process.
  for (uint32_t wire : {seen->crashEvent, seen->doneEvent, seen->checkEvent}) {
    HANDLE event = reinterpret_cast<HANDLE>(static_cast<intptr_t>(static_cast<int32_t>(wire)));
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(event, 0));
    SetEvent(event);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(event, 0));
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(event, 0)) << "manual reset";
    ResetEvent(event);
  }
  HANDLE process = reinterpret_cast<HANDLE>(static_cast<intptr_t>(static_cast<int32_t>(seen->processHandle)));
  EXPECT_EQ(GetCurrentProcessId(), GetProcessId(process));

  // Later changes reach the block.
  char* field = SetDocumentPath("C:\\Zakazky\\dům.kvx");
  EXPECT_EQ(GetMonitorBlock()->documentPath, field);
  EXPECT_STREQ("C:\\Zakazky\\dům.kvx", seen->documentPath);
  SetDocumentPath(std::string(400, 'x').c_str());
  EXPECT_EQ(259u, strlen(seen->documentPath));
  SetDocumentPath(nullptr);
  EXPECT_STREQ("", seen->documentPath);
  SetAppShortNameAndVersion("Jiný", "7.0.2");
  EXPECT_STREQ("Jin_", seen->programName);
  EXPECT_EQ(std::string("Jin_-CD") + GetCisloCD(), seen->programTag);
  UnmapViewOfFile(seen);
  CloseHandle(mapping);
}

}  // namespace
