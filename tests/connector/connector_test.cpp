#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "AppIdentity.h"
#include "CallStack.h"
#include "Connector.h"
#include "boxfile.h"
#include "testsupport.h"

namespace {

const UINT FATAL_BOX = MB_OK | MB_ICONERROR | MB_SYSTEMMODAL;

std::string ReadText(const std::string& path) {
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string TestBinFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  *(strrchr(path, '\\') + 1) = 0;
  return path;
}

struct HostRun {
  DWORD exitCode;
  std::string output;
};

HostRun RunHost(const std::string& mode) {
  const std::string output = testsupport::TempFolder("connector_host") + mode + ".txt";
  std::string line = "\"" + TestBinFolder() + "connector_host.exe\" " + mode + " \"" + output + "\"";
  std::vector<char> command(line.begin(), line.end());
  command.push_back(0);
  STARTUPINFOA si = {sizeof(si)};
  PROCESS_INFORMATION pi;
  HostRun run = {static_cast<DWORD>(-2), ""};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return run;
  if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &run.exitCode);
  else TerminateProcess(pi.hProcess, 999);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  run.output = ReadText(output);
  return run;
}

// The lines of a run without the information traces, whose TLS numbers vary.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, 12, "trace-info: ") != 0) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Connector, NameCarriesTheProcessIdInPlainDecimal) {
  const struct {
    DWORD pid;
    const char* name;
  } cases[] = {{1234, "ZELMORA_CONNECTOR_PID1234"}, {7, "ZELMORA_CONNECTOR_PID7"},
               {4000000000u, "ZELMORA_CONNECTOR_PID4000000000"}};
  for (const auto& c : cases) {
    char name[64];
    FormatConnectorName(name, sizeof(name), c.pid);
    EXPECT_STREQ(name, c.name);
  }
}

TEST(Connector, BlockLayoutMatchesTheEncoder) {
#ifdef _WIN64
  const char* fixture = "connector_x64.bin";
  const uintptr_t application = 0x0000000140001000ull;
#else
  const char* fixture = "connector_x86.bin";
  const uintptr_t application = 0x00401000u;
#endif
  CConnectorShared block = {CONNECTOR_VERSION, 5, reinterpret_cast<CZelmoraApplicationAbstract*>(application)};
  const std::vector<unsigned char> expected = testsupport::ReadFileBytes(testsupport::FixturePath(fixture));
  ASSERT_EQ(expected.size(), sizeof(block));
  EXPECT_EQ(memcmp(expected.data(), &block, sizeof(block)), 0);
}

TEST(Connector, CreatePublishesTheBlockAndCloseRemovesIt) {
  CCallStack stack(0);
  char name[64];
  FormatConnectorName(name, sizeof(name), GetCurrentProcessId());
  {
    CConnector connector(CConnector::roleCreate);
    EXPECT_STREQ(connector.GetName(), name);
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    ASSERT_NE(mapping, nullptr);
    const unsigned char* view = static_cast<const unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    int32_t version;
    uint32_t tlsIndex;
    const void* application;
    memcpy(&version, view, 4);
    memcpy(&tlsIndex, view + 4, 4);
    memcpy(&application, view + 8, sizeof(application));
    EXPECT_EQ(version, 0x07960006);
    EXPECT_EQ(tlsIndex, GetCallStackTlsIndex());
    EXPECT_EQ(application, static_cast<const void*>(static_cast<CZelmoraApplicationAbstract*>(GetZelmoraApplication())));
    UnmapViewOfFile(view);
    CloseHandle(mapping);

    connector.Close();
    EXPECT_EQ(connector.GetMappingHandle(), nullptr);
    EXPECT_EQ(connector.GetShared(), nullptr);
    connector.Close();
  }
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name), nullptr);
}

// Runs in a child process, which ends with -1.
TEST(ConnectorChild, DISABLED_CreateWhenTheBlockExistsAlready) {
  boxfile::SetPath(getenv("CONNECTOR_BOX_FILE"));
  SetMessageBoxHook(&boxfile::Hook);
  CCallStack stack(0);
  char name[64];
  FormatConnectorName(name, sizeof(name), GetCurrentProcessId());
  CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name);  // made by somebody else
  CConnector connector(CConnector::roleCreate);
  boxfile::Line("created");
}

TEST(Connector, CreateRefusesABlockMadeBySomebodyElse) {
  const std::string file = testsupport::TempFolder("connector_create") + "boxes.txt";
  EXPECT_EQ(testsupport::RunSelf("ConnectorChild.DISABLED_CreateWhenTheBlockExistsAlready", "CONNECTOR_BOX_FILE",
                                 file.c_str()),
            static_cast<DWORD>(-1));
  const std::string output = ReadText(file);
  const boxfile::Box box = boxfile::FirstBox(output);
  EXPECT_EQ(box.text, "CConnector - chyba při volání CreateFileMapping.\n\nKontaktujte nás prosím.");
  EXPECT_EQ(box.flags, FATAL_BOX);
  EXPECT_EQ(output.find("created"), std::string::npos);
}

TEST(ConnectorHost, LibraryFramesLandOnTheHostStacks) {
  const HostRun run = RunHost("frames");
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  const std::string dll = "TestDll::RunFrames(1) | TestDll::Inner(abc)";
  const std::string lonely = "trace-error: Spatne volani: tento thread nema definovany call-stack objekt.";
  EXPECT_EQ(Lines(run.output), (std::vector<std::string>{
                                   "connected",
                                   "main during: Host::main(frames) | " + dll,
                                   "main lasterror: 4321",
                                   "main after: Host::main(frames)",
                                   "worker during: Host::Worker() | " + dll,
                                   "worker lasterror: 4321",
                                   "worker after: Host::Worker()",
                                   lonely + " Format=\"TestDll::FrameWithoutStack(%d)\"",
                                   lonely,
                                   "name: Kalden_VELUNA_2",
                               }));
}

TEST(ConnectorHost, EveryBadBlockEndsTheProcessWithItsMessage) {
  const std::string host = TestBinFolder() + "connector_host.exe";
  const std::string dll = TestBinFolder() + "connector_testdll.dll";
  const std::string paths = "\n" + host + "\n" + dll + "\n\nKontaktujte nás prosím.";
  const struct {
    const char* mode;
    std::string text;
  } cases[] = {
      {"version", "CConnector - volající EXE má nekompatibilní verzi CConnectorShared::Version.\n" + host +
                      " (Version=127270917)\n" + dll + " (Version=127270918)\n\nKontaktujte nás prosím."},
      {"missing", "CConnector - chyba při volání OpenFileMapping." + paths},
      {"badapp", "CConnector - sdílený blok CConnectorShared neobsahuje platné údaje." + paths},
      {"badtls", "CConnector - sdílený blok CConnectorShared neobsahuje platné údaje." + paths},
  };
  for (const auto& c : cases) {
    const HostRun run = RunHost(c.mode);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(-1)) << c.mode;
    const boxfile::Box box = boxfile::FirstBox(run.output);
    EXPECT_EQ(box.text, c.text) << c.mode;
    EXPECT_EQ(box.flags, FATAL_BOX) << c.mode;
    EXPECT_EQ(run.output.find("connected"), std::string::npos) << c.mode;
  }
}
