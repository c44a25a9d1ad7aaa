// The report dialog driven as a user would: its controls in both modes,
// validation, sending with compression and upload, failures, Do not send.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MainDialog.h"
#include "Reports.h"
#include "Support.h"
#include "hlidan_support.h"
#include "resource.h"
#include "testsupport.h"

using namespace hlidantest;

namespace {

// Runs the dialog's own loop and, from a thread timer inside it, the test's
// steps: each is called until it answers true. A run that outlives its time
// ends the loop and fails the test.
class DialogScript {
public:
  typedef std::function<bool(HWND, CMainDialog&)> Step;
  void Add(Step step) { steps_.push_back(std::move(step)); }
  void Run(CHlidanShared* block, bool crashMode, DWORD timeoutMs = 40000) {
    current_ = this;
    deadline_ = GetTickCount() + timeoutMs;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    ShowReportDialog(block, crashMode);
    KillTimer(nullptr, timer);
    current_ = nullptr;
    EXPECT_EQ(steps_.size(), next_) << "the dialog ended before step " << next_;
    EXPECT_EQ(nullptr, Window()) << "the dialog window is left";
  }
  static HWND Window() { return FindWindowA(nullptr, "Monitor programů ZELMORA"); }

private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogScript& self = *current_;
    HWND window = Window();
    if (GetTickCount() > self.deadline_) {
      ADD_FAILURE() << "time out at step " << self.next_;
      self.next_ = self.steps_.size() + 1;
      PostQuitMessage(0);
      return;
    }
    if (!window || self.next_ >= self.steps_.size()) return;
    CMainDialog* dialog = static_cast<CMainDialog*>(g_WindowsManager.Lookup(window));
    if (dialog && self.steps_[self.next_](window, *dialog)) ++self.next_;
  }
  static DialogScript* current_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD deadline_ = 0;
};
DialogScript* DialogScript::current_ = nullptr;

std::string Text(HWND dialog, int id) {
  char text[1000];
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}

std::string Utf16(const std::string& ascii) {
  std::string wide;
  for (char c : ascii) wide += std::string(1, c) + '\0';
  return wide;
}

bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Fill(HWND dialog, const char* name, const char* email, const char* phone) {
  SetDlgItemTextA(dialog, IDC_NAME, name);
  SetDlgItemTextA(dialog, IDC_EMAIL, email);
  SetDlgItemTextA(dialog, IDC_PHONE, phone);
}

std::string TestBinFile(const char* name) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof(self));
  std::string path = self;
  return path.substr(0, path.rfind('\\') + 1) + name;
}

DWORD StoredCdNumber() {
  DWORD value = 0, size = sizeof(value);
  if (RegGetValueA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Aktualizace", "PadCisloCD", RRF_RT_REG_DWORD, nullptr,
                   &value, &size) != ERROR_SUCCESS)
    return 0xFFFFFFFF;
  return value;
}

const char kR1[] = "KALDEN-CD7.2-1A2B-240305-090701";
const char kR2[] = "KALDEN-CD7.2-1A2B-240301-080000";

class ReportDialog : public ::testing::Test {
protected:
  void SetUp() override {
    g_hInstance = GetModuleHandleA(nullptr);
    folder = testsupport::TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    block.reset(new TestBlock(folder.substr(0, folder.size() - 1)));
    g_pBlock = block->View();
    SetReportFolderCopy(block->View()->reportFolder);
    ZeroMemory(&g_ContactData, sizeof(g_ContactData));
    g_SendAll = 1;
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Aktualizace");
  }
  void TearDown() override {
    g_pBlock = nullptr;
    g_Reports.DeleteAll();
    g_SendAll = 1;
  }
  void OlderReports() {
    WriteText(folder + kR1 + ".DMP", "dump");
    SetFileMinute(folder + kR1 + ".DMP", 1);
    WriteText(folder + kR1 + ".TXT", "text");
    SetFileMinute(folder + kR1 + ".TXT", 5);
    WriteText(folder + kR2 + ".TXT", "older text");
    SetFileMinute(folder + kR2 + ".TXT", 2);
  }
  std::string folder;
  std::unique_ptr<TestBlock> block;
};

}  // namespace

TEST_F(ReportDialog, ValidatesThenSendsEveryReport) {
  OlderReports();
  std::string jobs = testsupport::TempFolder("dialogjob");
  WriteText(jobs + "Dum.KVX", "job");
  strcpy(block->View()->documentPath, (jobs + "Dum.KVX").c_str());
  ASSERT_TRUE(ScanReportFolder());
  WriteText(TestBinFile("CisloCD.txt"), "\r\n 7.2 \r\n");
  TestServer server(std::vector<std::string>{"<response>0</response>", "<response>0</response>"});
  SetReportServer("127.0.0.1", server.Port());
  BoxRecorder boxes;
  ShellRecorder shell;
  DialogScript script;

  script.Add([&](HWND dialog, CMainDialog& object) {
    EXPECT_NE(std::string::npos, Text(dialog, IDC_INTRO).find("ukončení programu ZELMORA. Odešlete"));
    EXPECT_EQ("&Znovu spustit program", Text(dialog, IDC_RESTART));
    EXPECT_FALSE(Enabled(dialog, IDC_RESTART));
    EXPECT_TRUE(Enabled(dialog, IDC_ATTACH_JOB));
    EXPECT_TRUE(Checked(dialog, IDC_ATTACH_JOB));
    EXPECT_TRUE(Visible(dialog, IDC_DESCRIPTION));
    EXPECT_FALSE(Visible(dialog, IDC_STATUS));
    EXPECT_EQ(GetDlgItem(dialog, IDC_DESCRIPTION), GetFocus());
    EXPECT_EQ(IDC_DESCRIPTION, LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)));
    EXPECT_EQ(99, (int)SendDlgItemMessageA(dialog, IDC_NAME, EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(4999, (int)SendDlgItemMessageA(dialog, IDC_DESCRIPTION, EM_GETLIMITTEXT, 0, 0));
    return true;
  });
  script.Add([&](HWND dialog, CMainDialog& object) {
    struct {
      const char *name, *email, *phone;
      int message, focus;
    } rows[] = {
        {" \t ", "a@b", "1", IDS_ENTER_NAME, IDC_NAME},
        {"Petr", "@ab", "1", IDS_INVALID_EMAIL, IDC_EMAIL},
        {"Petr", "ab@", "1", IDS_INVALID_EMAIL, IDC_EMAIL},
        {"Petr", "a@b@c", "1", IDS_INVALID_EMAIL, IDC_EMAIL},
        {"Petr", " a@b\t", "  ", IDS_ENTER_PHONE, IDC_PHONE},
    };
    for (const auto& row : rows) {
      Fill(dialog, row.name, row.email, row.phone);
      SetFocus(GetDlgItem(dialog, IDC_DESCRIPTION));
      size_t before = boxes.Boxes().size();
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      EXPECT_EQ(before + 1, boxes.Boxes().size()) << row.email;
      if (boxes.Boxes().size() == before + 1) {
        const auto& box = boxes.Boxes().back();
        EXPECT_EQ(LoadStr(row.message), box.Text) << row.email;
        EXPECT_EQ("Monitor programů ZELMORA", box.Caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING | MB_SETFOREGROUND), box.Flags);
        EXPECT_EQ(dialog, box.Owner);
      }
      EXPECT_EQ(GetDlgItem(dialog, row.focus), GetFocus()) << row.email;
      EXPECT_EQ(0, object.Compressing);
    }
    return true;
  });
  script.Add([&](HWND dialog, CMainDialog& object) {
    Fill(dialog, "Petr Dvořák", "petr@example.cz", "123");
    SetDlgItemTextA(dialog, IDC_DESCRIPTION, "Spadlo to.");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(1, object.Compressing);
    EXPECT_TRUE(Visible(dialog, IDC_STATUS));
    EXPECT_FALSE(Visible(dialog, IDC_DESCRIPTION));
    EXPECT_EQ(0u, Text(dialog, IDC_STATUS).find("Probíhá komprimace, čekejte prosím"));
    return true;
  });
  script.Run(block->View(), false);

  std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_NE(std::string::npos, requests[0].find(std::string("filename=\"") + kR1 + ".7Z\""));
  EXPECT_NE(std::string::npos, requests[1].find(std::string("filename=\"") + kR2 + ".7Z\""));
  // The archive's plain header lists its names in UTF-16 (7-Zip reads them in tests/packer).
  EXPECT_NE(std::string::npos, requests[0].find(Utf16(std::string(kR1) + ".INF")));
  EXPECT_NE(std::string::npos, requests[0].find(Utf16(std::string(kR1) + ".DTA")));
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(LoadStr(IDS_SENT), boxes.Boxes().back().Text);
  EXPECT_EQ((UINT)(MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND), boxes.Boxes().back().Flags);
  EXPECT_TRUE(FilesIn(folder).empty());
  EXPECT_TRUE(shell.Starts().empty());
  EXPECT_EQ(0x00070002u, StoredCdNumber());
  EXPECT_STREQ("Petr Dvořák", g_ContactData.Name);
  EXPECT_STREQ("Spadlo to.", g_ContactData.Description);
  DeleteFileA(TestBinFile("CisloCD.txt").c_str());
}

TEST_F(ReportDialog, FailedUploadKeepsTheArchiveAndWaitsToBeDone) {
  OlderReports();
  DeleteFileA((folder + kR2 + ".TXT").c_str());
  ASSERT_TRUE(ScanReportFolder());
  HANDLE hold = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  TestServer server("<response>4</response>", hold);
  SetReportServer("127.0.0.1", server.Port());
  BoxRecorder boxes;
  ShellRecorder shell;
  DialogScript script;
  script.Add([&](HWND dialog, CMainDialog&) {
    Fill(dialog, "Petr", "p@x", "1");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  });
  script.Add([&](HWND dialog, CMainDialog& object) {
    if (!object.Uploading) return false;
    EXPECT_EQ(0u, Text(dialog, IDC_STATUS).find("Probíhá odesílání, čekejte prosím"));
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);  // Do not send while uploading
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(1u, boxes.Boxes().size());
    if (!boxes.Boxes().empty()) {
      EXPECT_EQ(LoadStr(IDS_WAIT_FOR_SEND), boxes.Boxes()[0].Text);
    }
    SetEvent(hold);
    return true;
  });
  script.Run(block->View(), false);
  CloseHandle(hold);

  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ(std::string("Selhalo odeslání chybového hlášení, důvod: Soubor nebyl odeslán. Kód: 4.\n\nOdešlete nám "
                        "prosím chybové hlášení pomocí e-mailu na adresu ") +
                kSupportEmail +
                " a odstraňte hlášení z pevného disku. Stiskněte tlačítko OK pro zobrazení chybového hlášení.",
            boxes.Boxes()[1].Text);
  EXPECT_EQ((std::vector<std::string>{std::string(kR1) + ".7Z"}), FilesIn(folder));
  ASSERT_EQ(1u, shell.Starts().size());
  EXPECT_EQ("explore", shell.Starts()[0].Verb);
  EXPECT_EQ(folder, shell.Starts()[0].Path);
}

TEST_F(ReportDialog, CrashModeTellsAFailedDumpAndRestartsOnDoNotSend) {
  OlderReports();
  strcpy(block->View()->programName, "KaldenVELUNA");
  strcpy(block->View()->programPath, "C:\\Prog\\KaldenVELUNA.exe");
  strcpy(block->View()->restartParameters, "/x");
  CloseHandle(LongToHandle((LONG)block->View()->processHandle));
  block->View()->processHandle = 0;  // no process to dump: both attempts fail
  BoxRecorder boxes;
  boxes.Answer(IDOK);      // the failed dump
  boxes.Answer(IDNO);      // older reports: do not send them
  boxes.Answer(IDCANCEL);  // Do not send: no, stay
  boxes.Answer(IDOK);      // Do not send: yes
  ShellRecorder shell;
  DialogScript script;
  script.Add([&](HWND dialog, CMainDialog& object) {
    EXPECT_EQ(1, object.Dumping);
    EXPECT_TRUE(Visible(dialog, IDC_STATUS));
    EXPECT_FALSE(Visible(dialog, IDOK));
    EXPECT_EQ(0u, Text(dialog, IDC_STATUS).find("Nastal problém, který si vynutil ukončení programu ZELMORA.\n"));
    EXPECT_NE(std::string::npos, Text(dialog, IDC_INTRO).find("ukončení programu KaldenVELUNA. Odešlete"));
    EXPECT_EQ("&Znovu spustit KaldenVELUNA", Text(dialog, IDC_RESTART));
    EXPECT_TRUE(Enabled(dialog, IDC_RESTART));
    EXPECT_TRUE(Checked(dialog, IDC_RESTART));
    EXPECT_FALSE(Enabled(dialog, IDC_ATTACH_JOB));
    EXPECT_FALSE(Checked(dialog, IDC_ATTACH_JOB));
    return true;
  });
  script.Add([&](HWND dialog, CMainDialog& object) {
    if (object.Dumping) return false;
    EXPECT_TRUE(Visible(dialog, IDOK));
    EXPECT_FALSE(Visible(dialog, IDC_STATUS));
    EXPECT_EQ(0, g_SendAll);
    EXPECT_TRUE(IsSignalled(block->DoneEvent()));
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_TRUE(shell.Starts().empty());
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
  });
  script.Run(block->View(), true);

  ASSERT_EQ(4u, boxes.Boxes().size());
  EXPECT_EQ(0u, boxes.Boxes()[0].Text.find("Během vytváření chybového hlášení došlo k chybě:\nChyba během vytváření "
                                           "minidump souboru. Kód: "))
      << boxes.Boxes()[0].Text;
  EXPECT_EQ(LoadStr(IDS_SEND_OLD_TOO), boxes.Boxes()[1].Text);
  EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND), boxes.Boxes()[1].Flags);
  EXPECT_EQ(LoadStr(IDS_REALLY_NOT_SEND), boxes.Boxes()[3].Text);
  EXPECT_EQ((UINT)(MB_OKCANCEL | MB_ICONQUESTION | MB_SETFOREGROUND), boxes.Boxes()[3].Flags);
  ASSERT_EQ(1u, shell.Starts().size());
  EXPECT_EQ("start", shell.Starts()[0].Verb);
  EXPECT_EQ("C:\\Prog\\KaldenVELUNA.exe", shell.Starts()[0].Path);
  EXPECT_EQ("/x", shell.Starts()[0].Parameters);
  // Do not send removes every listed report: the failed dumps and the older ones.
  EXPECT_TRUE(FilesIn(folder).empty()) << (FilesIn(folder).empty() ? "" : FilesIn(folder)[0]);
}

TEST_F(ReportDialog, WithoutSendAllOnlyTheFirstGoesButAllAreDeleted) {
  OlderReports();
  WriteText(folder + "KALDEN-CD7.2-1A2B-240201-070000.TXT", "third");
  SetFileMinute(folder + "KALDEN-CD7.2-1A2B-240201-070000.TXT", 0);
  ASSERT_TRUE(ScanReportFolder());
  ASSERT_EQ(3, g_Reports.Count());
  g_SendAll = 0;
  TestServer server("<response>0</response>");
  SetReportServer("127.0.0.1", server.Port());
  BoxRecorder boxes;
  ShellRecorder shell;
  DialogScript script;
  script.Add([&](HWND dialog, CMainDialog&) {
    Fill(dialog, "Petr", "p@x", "1");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  });
  script.Run(block->View(), false);
  std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_NE(std::string::npos, requests[0].find(std::string("filename=\"") + kR1 + ".7Z\""));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(LoadStr(IDS_SENT), boxes.Boxes()[0].Text);
  EXPECT_TRUE(FilesIn(folder).empty());
}

TEST(CdNumber, ParsedAsMajorAndMinor) {
  struct {
    const char* text;
    bool valid;
    DWORD value;
    bool stored;
  } rows[] = {
      {"7.2", true, 0x00070002, true},   {"12", true, 0x000C0000, true},    {"7.x", false, 0x00070000, true},
      {"0.x", false, 0, false},          {" \r\n7.2 \r\n", true, 0x00070002, true}, {"7.", false, 0x00070000, true},
      {"7.2.1", false, 0x00070002, true}, {"65536.1", false, 0, true},       {"0.3", true, 3, true},
      {"", true, 0, true},
  };
  std::string folder = testsupport::TempFolder("cdnumber");
  for (const auto& row : rows) {
    bool valid = !row.valid;
    DWORD value = ParseCdNumber(row.text, valid);
    EXPECT_EQ(row.valid, valid) << row.text;
    if (row.text != std::string("65536.1")) {
      EXPECT_EQ(row.value, value) << row.text;
    }
    WriteText(folder + "CisloCD.txt", row.text);
    DWORD read = 0;
    EXPECT_EQ(row.stored, ReadCdNumber((folder + "CisloCD.txt").c_str(), read)) << row.text;
  }
  DWORD read = 0;
  EXPECT_FALSE(ReadCdNumber((folder + "missing.txt").c_str(), read));
}

TEST(ContactData, KeptInTheRegistryWithoutTheDescription) {
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Bug Reporter");
  ZeroMemory(&g_ContactData, sizeof(g_ContactData));
  strcpy(g_ContactData.Name, "Jana Malá");
  strcpy(g_ContactData.Email, "jana@example.cz");
  strcpy(g_ContactData.Phone, "777 123 456");
  strcpy(g_ContactData.Description, "never stored");
  SaveContactData();
  ZeroMemory(&g_ContactData, sizeof(g_ContactData));
  LoadContactData();
  EXPECT_STREQ("Jana Malá", g_ContactData.Name);
  EXPECT_STREQ("jana@example.cz", g_ContactData.Email);
  EXPECT_STREQ("777 123 456", g_ContactData.Phone);
  EXPECT_STREQ("", g_ContactData.Description);
  // A value of another type is left empty.
  DWORD number = 5;
  RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Bug Reporter", "Tel", REG_DWORD, &number, 4);
  ZeroMemory(&g_ContactData, sizeof(g_ContactData));
  LoadContactData();
  EXPECT_STREQ("", g_ContactData.Phone);
  EXPECT_STREQ("Jana Malá", g_ContactData.Name);
}
