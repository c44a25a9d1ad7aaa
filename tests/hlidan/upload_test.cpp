// The upload request, answer and failures against a small HTTP server on
// 127.0.0.1, and the missing packer (its archives are tested in tests/packer).
#include <winsock2.h>

#include <gtest/gtest.h>

#include <stdint.h>
#include <string>
#include <thread>

#include "MainDialog.h"
#include "Reports.h"
#include "Support.h"
#include "Upload.h"
#include "hlidan_support.h"
#include "testsupport.h"

using namespace hlidantest;

namespace {

std::string Answer(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

CUploadJob JobFor(const std::string& path) {
  CUploadJob job = {};
  strcpy(job.ArchivePath, path.c_str());
  return job;
}

std::string Bytes(const char* request, int length) { return std::string(request, length); }

}  // namespace

TEST(UploadRequest, MatchesTheFixtureByteForByte) {
  SetReportServer("127.0.0.1", 80);
  std::string folder = testsupport::TempFolder("request");
  struct {
    const char* archiveFixture;
    const char* name;
    const char* expected;
  } rows[] = {
      {"hlidan_archive.bin", "KALDEN-CD7.2-1A2B-240305-090701.7Z", "hlidan_request.bin"},
      {nullptr, "EMPTY.7Z", "hlidan_request_empty.bin"},
  };
  for (const auto& row : rows) {
    std::string content = row.archiveFixture ? ReadText(testsupport::FixturePath(row.archiveFixture)) : "";
    WriteText(folder + row.name, content);
    CUploadJob job = JobFor(folder + row.name);
    char* request = nullptr;
    int length = 0;
    ASSERT_TRUE(BuildUploadRequest(job, request, length)) << job.ErrorText;
    EXPECT_EQ(ReadText(testsupport::FixturePath(row.expected)), Bytes(request, length)) << row.name;
    free(request);
  }
  CUploadJob missing = JobFor(folder + "MISSING.7Z");
  char* request = nullptr;
  int length = 0;
  EXPECT_FALSE(BuildUploadRequest(missing, request, length));
  EXPECT_EQ("Chyba při otevírání " + folder + "MISSING.7Z", std::string(missing.ErrorText));
}

TEST(UploadAnswer, CodesAndSyntaxErrors) {
  struct {
    const char* answer;
    int result;
    const char* message;
  } rows[] = {
      {"HTTP/1.1 500 Oops\r\n\r\n<html><response>0</response></html>", 1, ""},
      {"<response>1</response>", 0, "Odesílaný soubor překračuje povolenou velikost. Kód: 1."},
      {"<response>2</response>", 0, "Odesílaný soubor překračuje povolenou velikost. Kód: 2."},
      {"<response>3</response>", 0, "Soubor byl odeslán pouze částečně. Kód: 3."},
      {"<response>4</response>", 0, "Soubor nebyl odeslán. Kód: 4."},
      {"<response>5</response>", 0, "Chybějící dočasný adresář. Kód: 5."},
      {"<response>6</response>", 0, "Chyba při zápisu souboru na disk. Kód: 6."},
      {"<response>7</response>", 0, "Rozšíření přerušilo odesílání souboru. Kód: 7."},
      {"<response>0012</response>", 0, "Neznámá chyba při odesílání souboru. Kód: 12."},
      {"<response></response>", 0, "Syntaktická chyba v odpovědi serveru. Hodnota nebyla nalezena."},
      {"<response>12", 0, "Syntaktická chyba v odpovědi serveru. Zavírací značka nebyla nalezena."},
      {"<response>12345678901</response>", 0, "Syntaktická chyba v odpovědi serveru. Zavírací značka nebyla nalezena."},
      {"<response> 0</response>", 0, "Syntaktická chyba v odpovědi serveru. Hodnota nebyla nalezena."},
      {"HTTP/1.1 200 OK\r\n\r\nOK", 0, "Syntaktická chyba v odpovědi serveru. Otevírací značka nebyla nalezena."},
  };
  for (const auto& row : rows) {
    CUploadJob job = {};
    strcpy(job.ErrorText, "stale");
    EXPECT_EQ(row.result, ParseServerAnswer(row.answer, job)) << row.answer;
    if (row.result == 0) {
      EXPECT_STREQ(row.message, job.ErrorText) << row.answer;
    }
  }
}

TEST(Upload, SendsTheRequestAndTakesTheAnswer) {
  std::string folder = testsupport::TempFolder("upload");
  std::string archive = folder + "KALDEN-CD7.2-1A2B-240305-090701.7Z";
  WriteText(archive, ReadText(testsupport::FixturePath("hlidan_archive.bin")));
  struct {
    const char* body;
    int result;
    const char* message;
  } rows[] = {
      {"<response>0</response>", 1, ""},
      {"<response>3</response>", 0, "Soubor byl odeslán pouze částečně. Kód: 3."},
  };
  for (const auto& row : rows) {
    TestServer server(Answer(row.body));
    SetReportServer("127.0.0.1", server.Port());
    CUploadJob job = JobFor(archive);
    UploadThread(&job);
    EXPECT_EQ(row.result, job.Result) << row.body;
    EXPECT_STREQ(row.message, job.ErrorText);
    // The request bytes do not depend on the port.
    EXPECT_EQ(ReadText(testsupport::FixturePath("hlidan_request.bin")), server.Requests().at(0));
  }
}

TEST(Upload, LongAnswerIsCutAt4095Bytes) {
  std::string folder = testsupport::TempFolder("longanswer");
  WriteText(folder + "A.7Z", "x");
  // The 4095th byte is the digit: the closing tag is cut off.
  TestServer server(std::string(4084, ' ') + "<response>0</response>");
  SetReportServer("127.0.0.1", server.Port());
  CUploadJob job = JobFor(folder + "A.7Z");
  UploadThread(&job);
  EXPECT_EQ(0, job.Result);
  EXPECT_STREQ("Syntaktická chyba v odpovědi serveru. Zavírací značka nebyla nalezena.", job.ErrorText);
}

TEST(Upload, RefusedConnectionIsReportedWithTheSocketError) {
  std::string folder = testsupport::TempFolder("refused");
  WriteText(folder + "A.7Z", "x");
  const testsupport::RefusedPort refused;
  SetReportServer("127.0.0.1", refused.Port());
  CUploadJob job = JobFor(folder + "A.7Z");
  UploadThread(&job);
  EXPECT_EQ(0, job.Result);
  EXPECT_STREQ("Nelze se připojit na server. Kód: 10061.", job.ErrorText);
}

namespace {

std::string ProgramFolder() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof(self));
  return std::string(self).substr(0, std::string(self).rfind('\\') + 1);
}

}  // namespace

// In a copy of this program in a folder without the packer, whose current
// folder holds one: the packer is not taken from the search path.
TEST(PackerChild, DISABLED_MissingPackerIsNamed) {
  std::string folder = ProgramFolder();
  SetCurrentDirectoryA((folder + "elsewhere").c_str());
  g_hInstance = GetModuleHandleA(nullptr);
  std::string reports = testsupport::TempFolder("nopacker");
  SetReportFolderCopy(reports.c_str());
  CBugReport report;
  strcpy(report.Name, "R1");
  g_Reports.Add(report);
  WriteText(reports + "R1.TXT", "text");
  CWorkerResult result = {};
  int made = CompressReports(result);
  bool ok = made == 0 && strcmp(result.ErrorText, "Načtení 7zwrapper.dll selhalo.") == 0 && !Exists(reports + "R1.7Z");
  fflush(stdout);
  TerminateProcess(GetCurrentProcess(), ok ? 0x42 : 1);
}

TEST(Compression, MissingPackerIsNamed) {
  std::string folder = testsupport::TempFolder("packerless");
  CreateDirectoryA((folder + "elsewhere").c_str(), nullptr);
  std::string self = ProgramFolder() + "hlidan_tests.exe";
  ASSERT_TRUE(CopyFileA(self.c_str(), (folder + "hlidan_tests.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((ProgramFolder() + "7zwrapper.dll").c_str(), (folder + "elsewhere\\7zwrapper.dll").c_str(),
                        FALSE));
  EXPECT_EQ(0x42u, testsupport::RunTestProgram(folder + "hlidan_tests.exe", "PackerChild.DISABLED_MissingPackerIsNamed"));
}
