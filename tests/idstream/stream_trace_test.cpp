// The traces that name a stream failure, and the fatal internal errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testclasses.h"
#include "testsupport.h"
#include "trace.h"
#include "tracetest.h"

namespace {

bool Has(const TraceRecords& records, int kind, const std::string& text) { return records.Has(kind, text); }

}  // namespace

// The failures are provoked first and their traces looked up at the end, so records must exist
// before the first failing call.
TEST(IdStreamTrace, FailuresAreTracedWithTheirPosition) {
  std::string folder = testsupport::TempFolder("idstream_trace");
  std::string parentFile = testsupport::FixturePath("idstream_parent.bin");
  TraceRecords records;
  CIdStream s;
  RegisterTestClasses(s);

  // Asking for a temporary file while reading is traced as an error, yet Open still succeeds.
  ASSERT_TRUE(s.Open(parentFile.c_str(), "rb", TRUE));
  CTestChild child;
  EXPECT_FALSE(s.Get(&child));
  s.Close2();
  EXPECT_FALSE(s.Close2());

  ASSERT_TRUE(s.Open(testsupport::FixturePath("idstream_bad_unknown_version.bin").c_str(), "rb", FALSE));
  CRoot* object = nullptr;
  EXPECT_FALSE(s.GetNew(&object));
  s.Close2();

  std::string missing = folder + "missing.bin";
  EXPECT_FALSE(s.Open(missing.c_str(), "rb", FALSE));

  // No classes are registered with this stream, so Put finds nothing for ID 101.
  CIdStream empty;
  ASSERT_TRUE(empty.Open((folder + "w.bin").c_str(), "wb", FALSE));
  EXPECT_FALSE(empty.Put(&child));
  empty.Close2();

  const int E = TRACE_KIND_ERROR;
  EXPECT_TRUE(Has(records, E, "CIdStream::Open() - 'useTmpFile' ma smysl pouze pri zapisu do souboru!"));
  EXPECT_TRUE(Has(records, E, "Na pos 4 je ocekavan objekt s ClassID = 101, ale byl nalezen objekt s ClassID = 100"));
  EXPECT_TRUE(Has(records, E, "CIdStream::Close2() - HFile == NULL"));
  EXPECT_TRUE(Has(records, E, "Nebyla nalezena registrace pro tridu s ClassId = 100 a verzi = 9; pos 0"));
  EXPECT_TRUE(Has(records, E, "Nebyla nalezena registrace pro tridu s ClassID = 101"));
  // A file that does not exist is no error of the program: an information trace.
  EXPECT_TRUE(Has(records, TRACE_KIND_INFO, "CIdStream::Open() - volání fopen pro soubor " + missing +
                                                " selhalo! Chyba: (2) " + strerror(ENOENT)));
}

TEST(IdStreamTrace, TextLimitsAreTracedWithTheOffset) {
  std::string path = testsupport::TempFolder("idstream_trace_text") + "a.bin";
  // Byte 0 is the length 12 and the letters take 1 to 12; the two-byte length 10 is at 13 and 14,
  // so the digits start at 15. The pieces are separate literals because \x would take the
  // following a, b and c as further hex digits.
  std::string bytes = std::string("\x0C") + "abcdefghijkl" + std::string("\x0A\0", 2) + "0123456789";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end())));
  TraceRecords records;
  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  char buffer[10];
  // A short string that is too long is cut yet counts as read, and the position moves past all 12
  // letters; ReadString fails instead.
  EXPECT_TRUE(s.ReadShortString(buffer, sizeof(buffer)));
  EXPECT_FALSE(s.ReadString(buffer, sizeof(buffer)));
  s.Close2();
  const int E = TRACE_KIND_ERROR;
  EXPECT_TRUE(Has(records, E,
                  "Prekrocena delka retezce. Retezec nebude nacten cely. Upozornete ZELMORA na tento "
                  "problem!!! Offset = 1"));
  EXPECT_TRUE(Has(records, E, "Prekrocena delka retezce. Offset = 15"));
}

// --- Fatal internal errors: each runs in a child process, which must show its
// box and end without returning to the test.

namespace {

const char kLogVariable[] = "IDSTREAM_FATAL_LOG";

// The file is closed after every line, so what was logged survives the sudden end of the process.
// Without the variable nothing is written.
void AppendToLog(const std::string& line) {
  char path[MAX_PATH];
  if (!GetEnvironmentVariableA(kLogVariable, path, sizeof(path))) return;
  FILE* file = fopen(path, "ab");
  if (!file) return;
  fputs(line.c_str(), file);
  fputc('\n', file);
  fclose(file);
}

// Answers at once in place of a real box, so the child process does not wait for a user.
int LogBox(HWND, const char* text, const char*, UINT) {
  AppendToLog(std::string("box: ") + text);
  return IDOK;
}

}  // namespace

// The prefix DISABLED_ keeps this out of a normal run; EndsTheProcessAfterTheBox starts it in a
// child process. The stream's destructor at the end of the block must end the process before
// "returned" is logged.
TEST(IdStreamFatal, DISABLED_WriteStreamDestroyedWithoutClose2) {
  std::string path = testsupport::TempFolder("idstream_fatal") + "a.bin";
  SetMessageBoxHook(&LogBox);
  {
    CIdStream s;
    s.Open(path.c_str(), "wb", FALSE);
  }
  AppendToLog("returned");
}

TEST(IdStreamFatal, DISABLED_ReadWithoutAFile) {
  SetMessageBoxHook(&LogBox);
  CIdStream s;
  int32_t value;
  s.Read(&value, sizeof(value));
  AppendToLog("returned");
}

TEST(IdStreamFatal, EndsTheProcessAfterTheBox) {
  struct Row { const char* test; const char* text; };
  const Row rows[] = {
      {"DISABLED_WriteStreamDestroyedWithoutClose2",
       "CIdStream::~CIdStream() - pri ukladani soboru je nutne osetrit navratovou hodnotu Close2()!"},
      {"DISABLED_ReadWithoutAFile", "Stream nema platny handle souboru"},
  };
  std::string folder = testsupport::TempFolder("idstream_fatal_logs");
  for (const Row& row : rows) {
    // Each row has its own log, since AppendToLog adds to an existing file.
    std::string log = folder + row.test + ".log";
    DWORD code = testsupport::RunSelf((std::string("IdStreamFatal.") + row.test).c_str(), kLogVariable,
                                      log.c_str());
    // A googletest run that comes to its end gives 0 for passed or 1 for failed, so neither may
    // appear when the child stops inside the test.
    EXPECT_NE(0u, code) << row.test;
    EXPECT_NE(1u, code) << row.test;
    std::string shown = ReadAll(log);
    EXPECT_EQ(0u, shown.find("box: ")) << shown;
    EXPECT_NE(std::string::npos, shown.find(std::string("Message: ") + row.text + "\n")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("returned")) << shown;
  }
}
