// The built library's exports: every ordinal, name and "QIRVersion" is
// there, the version answers what the program requires, and a stub called
// in a child process ends in its exception after its trace line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "qirbinding.h"
#include "testsupport.h"

namespace {

// RunSelf hands this variable to the child, which splits it at the first '|'. Windows allows no
// '|' in a file name, so the trace path cannot be cut short.
const char* const kChildVariable = "QIR_STUB_CHILD";  // "<trace file>|<export>"
// Must differ from 0 and 1, which a gtest run returns, and from the 3 used for a stub that
// returned, so that 71 can only mean RecordException ran.
const int kStubExitCode = 71;

std::string ReadText(const std::string& path) {
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(QirExports, EveryOrdinalNameAndTheVersionExportAreFound) {
  QirBinding engine;
  ASSERT_TRUE(engine.Load()) << (engine.missing.empty() ? "not loaded" : engine.missing[0]);
  int named = 0;
  for (const QirExport& e : QirExports()) {
    // MAKEINTRESOURCEA puts the ordinal where the name pointer would go, with the upper bits zero,
    // which makes GetProcAddress search by ordinal.
    FARPROC byOrdinal = GetProcAddress(engine.module, MAKEINTRESOURCEA(e.ordinal));
    EXPECT_NE(nullptr, reinterpret_cast<void*>(byOrdinal)) << e.name;
    FARPROC byName = GetProcAddress(engine.module, e.name.c_str());
    if (e.ordinal >= QIR_FIRST_NAMED_ORDINAL) {
      EXPECT_EQ(byOrdinal, byName) << e.name;  // one export, by name and by its ordinal
      ++named;
    } else {
      EXPECT_EQ(nullptr, reinterpret_cast<void*>(byName)) << e.name << " must be an ordinal only";
    }
  }
  EXPECT_EQ(QIR_NAMED_COUNT + 1, named);
  // The ordinal just after the version export must be empty, so an export added behind it shows up
  // here.
  EXPECT_EQ(nullptr, reinterpret_cast<void*>(GetProcAddress(engine.module, MAKEINTRESOURCEA(QIR_VERSION_ORDINAL + 1))));
  FreeLibrary(engine.module);
}

TEST(QirExports, VersionIsTwoZeroRevision267) {
  QirBinding engine;
  ASSERT_TRUE(engine.Load());
  const uint32_t version = engine.PSGetVersion();
  EXPECT_EQ(2u, version >> 16);
  // The shift drops the lowest bit of the low word: 0x00020000 and 0x00020001 both pass as 2.0,
  // 0x00020002 does not.
  EXPECT_EQ(0u, (version & 0xFFFF) >> 1);  // the program's version rule
  // The starting values differ from the expected ones, so an output that QIRVersion leaves
  // unwritten fails its check. The patch and the flags are passed but not compared.
  WORD major = 9, minor = 9, patch = 9, revision = 0, flags = 9;
  EXPECT_EQ(1, engine.QIRVersion(&major, &minor, &patch, &revision, &flags));
  EXPECT_EQ(2, major);
  EXPECT_EQ(0, minor);
  EXPECT_EQ(267, revision);
  FreeLibrary(engine.module);
}

// --- A stub in a child process.

std::string g_marker;

// Last stop of the child: writes the code as eight hex digits, a space and the string that the
// first exception parameter points to, then ends the process with the code the parent waits for.
LONG WINAPI RecordException(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  char text[300];
  const char* name = record.NumberParameters >= 1 ? reinterpret_cast<const char*>(record.ExceptionInformation[0]) : "";
  snprintf(text, sizeof(text), "%08lX %s", static_cast<unsigned long>(record.ExceptionCode), name);
  testsupport::WriteFileBytes(g_marker, std::vector<unsigned char>(text, text + strlen(text)));
  ExitProcess(kStubExitCode);
}

// The DISABLED_ prefix keeps this out of a normal run; the parent test below starts it by name in
// a process of its own, because the stub does not come back.
TEST(QirStubChild, DISABLED_CallsOneStub) {
  const std::string request = getenv(kChildVariable) ? getenv(kChildVariable) : "";
  const size_t bar = request.find('|');
  ASSERT_NE(std::string::npos, bar);
  const std::string trace = request.substr(0, bar), name = request.substr(bar + 1);
  g_marker = trace + ".exception";
  SetEnvironmentVariableA("QIR_TRACE", trace.c_str());
  HMODULE module = LoadLibraryA(QirLibraryPath().c_str());
  ASSERT_NE(nullptr, module);
  // "#2" becomes ordinal 2; anything else is looked up as a name.
  const char* key = name[0] == '#' ? MAKEINTRESOURCEA(atoi(name.c_str() + 1)) : name.c_str();
  auto stub = reinterpret_cast<void(QIRAPI*)()>(reinterpret_cast<void*>(GetProcAddress(module, key)));
  ASSERT_NE(nullptr, reinterpret_cast<void*>(stub));
  SetUnhandledExceptionFilter(RecordException);
  stub();
  ExitProcess(3);  // a stub that returned
}

TEST(QirExports, AStubTracesItsNameAndEndsInItsException) {
  const struct { const char* called; const char* traced; } stubs[] = {
      {"#2", "QIR#2"}, {"PSPrint2", "PSPrint2"}};
  const std::string folder = testsupport::TempFolder("qirstub");
  for (const auto& stub : stubs) {
    // '#' is kept out of the file name: "#2" traces to "ordinal.trace", PSPrint2 to
    // "PSPrint2.trace". Each stub has its own file and its own ".exception" beside it.
    const std::string trace = folder + (stub.called[0] == '#' ? "ordinal" : stub.called) + ".trace";
    const std::string request = trace + "|" + stub.called;
    EXPECT_EQ(static_cast<DWORD>(kStubExitCode),
              testsupport::RunSelf("QirStubChild.DISABLED_CallsOneStub", kChildVariable, request.c_str()))
        << stub.called;
    EXPECT_EQ(std::string(stub.traced) + "(?)\n", ReadText(trace)) << stub.called;
    EXPECT_EQ("E0514952 " + std::string(stub.traced), ReadText(trace + ".exception")) << stub.called;
  }
}

}  // namespace
