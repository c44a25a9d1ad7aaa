#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "AppIdentity.h"
#include "testsupport.h"
#include "trace.h"

namespace {

std::vector<std::string> errorTraces;
void RecordError(int kind, const char*, int, const char* text) {
  if (kind == TRACE_KIND_ERROR) errorTraces.push_back(text);
}

}  // namespace

TEST(AppIdentity, ShortNameIsSanitised) {
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {
      {"Kalden VELUNA 2", "Kalden_VELUNA_2"},
      {"KALDEN", "KALDEN"},
      {"Výpočet-těles.exe", "V_po_et_t_les_exe"},
      {"a_b9", "a_b9"},
  };
  for (const auto& c : cases) {
    SetAppShortNameAndVersion(c.name, "7.0.1");
    EXPECT_STREQ(GetAppShortName(), c.stored) << c.name;
  }
  EXPECT_STREQ(GetAppShortVersion(), "7.0.1");
  SetAppShortNameAndVersion(std::string(80, 'n').c_str(), std::string(80, 'v').c_str());
  EXPECT_EQ(strlen(GetAppShortName()), 49u);
  EXPECT_EQ(strlen(GetAppShortVersion()), 49u);
}

TEST(AppIdentity, CisloCDIsReadUpToItsFirstBlank) {
  const std::string root = testsupport::TempFolder("cislocd");
  CreateDirectoryA((root + "Spolecne").c_str(), nullptr);
  const std::string program = root + "Prog\\KaldenVELUNA.exe";
  const std::string file = root + "Spolecne\\CisloCD.txt";
  const std::string sixty(60, '7');
  const struct {
    const char* name;
    std::string contents;  // "-" for no file
    std::string expected;
  } cases[] = {
      {"number and CR LF", "123456\r\n", "123456"},
      {"60 characters", sixty, sixty.substr(0, 49)},
      {"two words", "12 34", "12"},
      {"tab", "77\t88", "77"},
      {"leading blank", " 55", ""},
      {"empty file", "", "!CisloCD!"},
      {"no file", "-", "!CisloCD!"},
  };
  for (const auto& c : cases) {
    DeleteFileA(file.c_str());
    if (c.contents != "-") {
      ASSERT_TRUE(testsupport::WriteFileBytes(file, std::vector<unsigned char>(c.contents.begin(), c.contents.end())));
    }
    char cd[APP_CISLO_CD_SIZE] = "!CisloCD!";
    ReadCisloCD(program.c_str(), cd);
    EXPECT_EQ(std::string(cd), c.expected) << c.name;
  }
  char cd[APP_CISLO_CD_SIZE] = "!CisloCD!";
  ReadCisloCD("C:\\KaldenVELUNA.exe", cd);  // a program in the root: no parent folder
  EXPECT_STREQ(cd, "!CisloCD!");
}

TEST(AppIdentity, NamedBufferRefusesWhatDoesNotFit) {
  const unsigned char data[40] = {1, 2, 3};
  const std::string name23(23, 'n'), name24(24, 'n');
  errorTraces.clear();
  TraceRecordHook previous = SetTraceRecordHook(&RecordError);
  SetApplicationNamedBuffer(3, name23.c_str(), data, 31);
  SetApplicationNamedBuffer(4, name24.c_str(), data, 3);
  SetApplicationNamedBuffer(5, "size", data, 32);
  SetApplicationNamedBuffer(16, "index", data, 3);
  SetTraceRecordHook(previous);
  EXPECT_EQ(errorTraces, (std::vector<std::string>{"SetApplicationNamedBuffer: name to long",
                                                   "SetApplicationNamedBuffer: size >= APPLICATION_NAMED_BUFFER_SIZE",
                                                   "SetApplicationNamedBuffer: index >= APPLICATION_NAMED_BUFFER_COUNT"}));
  EXPECT_EQ(GetApplicationNamedBufferName(3), name23);
  EXPECT_EQ(GetApplicationNamedBufferSize(3), 31);
  EXPECT_EQ(memcmp(GetApplicationNamedBufferData(3), data, 31), 0);
  for (int refused : {4, 5}) {
    EXPECT_STREQ(GetApplicationNamedBufferName(refused), "") << refused;
    EXPECT_EQ(GetApplicationNamedBufferSize(refused), 0) << refused;
  }
}

TEST(AppIdentity, TextsAreBoundedAndTerminated) {
  const std::string longText(5000, 't');
  EXPECT_EQ(strlen(SetAppTitle(longText.c_str())), 299u);
  EXPECT_EQ(strlen(SetRtcErrorText(longText.c_str())), 1999u);
  EXPECT_EQ(strlen(SetCrtipErrorText(longText.c_str())), 1999u);
  EXPECT_EQ(strlen(GetCrtipErrorText()), 1999u);
  EXPECT_EQ(SetDocumentPath(longText.c_str()), nullptr) << "no monitor block in a test";
  EXPECT_EQ(strlen(GetDocumentPath()), 259u);
  SetDocumentPath(nullptr);
  EXPECT_STREQ(GetDocumentPath(), "");
}

TEST(AppIdentity, ApplicationObjectForwardsToTheGlobals) {
  CZelmoraApplicationAbstract* app = GetZelmoraApplication();
  app->SetAppShortNameAndVersion("Tobrask test", "1.2");
  EXPECT_STREQ(GetAppShortName(), "Tobrask_test");
  EXPECT_STREQ(app->GetAppShortVersion(), "1.2");
  EXPECT_STREQ(app->SetAppTitle("Kalden-VELUNA"), "Kalden-VELUNA");
  EXPECT_STREQ(GetAppTitle(), "Kalden-VELUNA");
  const DWORD marked = app->MarkTickCount();
  EXPECT_EQ(GetMarkedTickCount(), marked);
  EXPECT_NE(app->GetStartTickCount(), 0u) << "set by the first SetAppShortNameAndVersion";
  EXPECT_STREQ(app->GetCisloCD(), GetCisloCD());
  app->SetApplicationNamedBuffer(7, "job", "abc", 4);
  EXPECT_STREQ(app->GetApplicationNamedBufferName(7), "job");
  EXPECT_STREQ(static_cast<const char*>(app->GetApplicationNamedBufferData(7)), "abc");
  EXPECT_EQ(app->GetApplicationNamedBufferSize(7), 4);
}

TEST(AppIdentity, ThreadNameWithoutDebuggerIsHarmless) {
  SetLastError(0);
  SetThreadName("ThreadBugReport");
  SUCCEED();
}
