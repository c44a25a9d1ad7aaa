// A program killed with TerminateProcess: the backup it wrote is offered by
// the next start and brings the work back; a job file being saved when the
// program dies is always one complete version. The children are this test
// program running the shell's code (DISABLED_ tests, run only as children).
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "AppIdentity.h"
#include "ConfigVELUNA.h"
#include "Mistnost.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "SouborUlohy.h"
#include "StrankyResource.h"
#include "idstream.h"
#include "jobsupport.h"
#include "programsupport.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

const DWORD kKilled = 77;
const char* const kJobVariable = "KILLED_JOB";
const char* const kAnswerVariable = "KILLED_ANSWER";

std::string Env(const char* name) {
  char value[MAX_PATH * 2] = "";
  ::GetEnvironmentVariableA(name, value, sizeof(value));
  return value;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

[[noreturn]] void Die() { KillSelf(kKilled); }

// What the restarted program shows, written by the child for its parent.
struct Restart {
  std::string offer;      // the text of the backup offer
  std::string title;
  std::vector<std::string> page;
  std::string path;
  int changed = -1;
};

}  // namespace

// ---- Children ------------------------------------------------------------------

// Opens the job named by KILLED_JOB (a new job when it is empty), changes it,
// writes a backup, changes it again and dies.
TEST(Killed, DISABLED_ChildBacksUpAndDies) {
  CMainFrame* frame = StartProgram(nullptr);
  ASSERT_NE(frame, nullptr);
  const std::string job = Env(kJobVariable);
  if (job.empty()) {
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
  } else {
    ASSERT_TRUE(frame->OpenFile(job.c_str()));
  }
  ASSERT_NE(JobWindow(), nullptr);
  TypeText(PageField(IDC_ZAK_POPIS), "Zálohováno");
  ASSERT_TRUE(JobWindow()->QuerySave());
  frame->SendMessage(WM_TIMER, AUTOSAVE_TIMER);
  TypeText(PageField(IDC_ZAK_POPIS), " a pak změněno");
  ASSERT_TRUE(JobWindow()->QuerySave());
  // KILLED_SAVED: the job file is replaced and the program dies before its
  // backup is deleted.
  if (!Env("KILLED_SAVED").empty()) {
    JobWindow()->StoreTypedTexts();
    CIdStream stream;
    ASSERT_EQ(1, ZapisUlohuTise(job.c_str(), &Uloha, stream));
  }
  Die();
}

// Starts with KILLED_JOB on the command line, answers the backup offer with
// KILLED_ANSWER (6 Yes, 7 No) and checks what the parent asks through the
// environment: the job restored (or none).
TEST(Killed, DISABLED_ChildRestarts) {
  MessageBoxRecorder boxes;
  const int answer = atoi(Env(kAnswerVariable).c_str());
  boxes.Answer(answer);
  std::string line = Env(kJobVariable);
  CMainFrame* frame = StartProgram(nullptr, line.empty() ? "" : ("\"" + line + "\"").c_str());
  ASSERT_NE(frame, nullptr);
  ASSERT_GE(boxes.Boxes().size(), 1u);
  std::string offer = "Mám načíst záložní soubor \"" + Env("KILLED_OFFER") + "\"";
  const bool newer = !Env("KILLED_SAVED").empty();
  if (newer) offer += "\n\nSoubor zakázky " + line + " byl uložen později než záložní soubor.";
  EXPECT_EQ(offer, boxes.Boxes()[0].text);
  EXPECT_EQ(newer ? (UINT)MB_DEFBUTTON2 : 0u, boxes.Boxes()[0].flags & MB_DEFMASK) << "No is the default over newer work";
  EXPECT_EQ(1u, boxes.Boxes().size()) << "the job on the command line is not opened as well";
  if (answer == IDYES) {
    ASSERT_NE(JobWindow(), nullptr);
    EXPECT_EQ("Zálohováno", GetText(PageField(IDC_ZAK_POPIS)));
    EXPECT_EQ(Env("KILLED_PATH"), (const char*)Uloha.m_Cesta);
    EXPECT_EQ(1, Uloha.m_Zmeneno) << "a restored job is marked changed";
    EXPECT_TRUE(Exists(g_Config.AutoSaveFile)) << "its backup stays pending";
    if (!Env("KILLED_SAVE").empty()) {
      MessageBoxRecorder none;
      frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);   // no dialog: the path is known
      EXPECT_TRUE(none.Boxes().empty());
      EXPECT_EQ(0, Uloha.m_Zmeneno);
      EXPECT_STREQ("", g_Config.AutoSaveFile);
    }
  } else {
    EXPECT_EQ(nullptr, JobWindow());
    EXPECT_STREQ("", g_Config.AutoSaveFile);
  }
  EndProgram();
}

// Saves a large job over and over through the writer of the frame's saves
// until a thread kills the program after KILLED_AFTER milliseconds.
TEST(Killed, DISABLED_ChildSavesUntilKilled) {
  const std::string path = Env(kJobVariable);
  const DWORD after = (DWORD)atoi(Env("KILLED_AFTER").c_str());
  CUlohaVELUNA job;
  for (int g = 0; g < 40; ++g) {
    CProvozniSkupina* group = new CProvozniSkupina;
    group->m_Cislo = g + 1;
    for (int r = 0; r < 50; ++r) {
      CMistnost* room = new CMistnost;
      room->m_Cislo.Format("%d%02d", g + 1, r);
      room->m_Skupina = group;
      group->m_Mistnosti.Array.Add(room);
    }
    job.m_Data.m_Skupiny.Array.Add(group);
  }
  for (int version = 1;; ++version) {
    job.m_Popis.Format("verze %d", version);
    for (int g = 0; g < job.m_Data.m_Skupiny.Count; ++g) job.m_Data.m_Skupiny.Array[g]->m_Nazev = job.m_Popis;
    CIdStream stream;
    ASSERT_EQ(1, ZapisUlohuTise(path.c_str(), &job, stream));
    if (version == 1) KillSelfAfter(after, kKilled);
  }
}

// Starts the program, opens the job named by KILLED_JOB and saves it with
// Ctrl+S's command; no backup is offered.
TEST(Killed, DISABLED_ChildOpensAndSaves) {
  MessageBoxRecorder boxes;
  CMainFrame* frame = StartProgram("velunakilledsave");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->OpenFile(Env(kJobVariable).c_str()));
  Uloha.m_Zmeneno = 1;
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_EQ(0, Uloha.m_Zmeneno);
  EXPECT_TRUE(boxes.Boxes().empty());
  EndProgram();
}

// ---- Parents -------------------------------------------------------------------

namespace {

struct RestartCase {
  bool named;
  int answer;
  bool saved;  // killed after the job file was replaced, before its backup went
};

}  // namespace

TEST(Killed, TheNextStartOffersTheBackup) {
  const RestartCase cases[] = {{true, IDYES, false}, {true, IDNO, false}, {false, IDYES, false},
                               {false, IDNO, false},  {true, IDNO, true}};
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.named ? "named" : "unnamed") << " job, answer " << c.answer
                                    << (c.saved ? ", killed after the save" : ""));
    ::SetEnvironmentVariableA("KILLED_SAVED", c.saved ? "1" : nullptr);
    const std::string root = programtest::FreshProfile("velunakilled");
    const std::string jobs = root + "Zakazky\\";
    ::CreateDirectoryA(jobs.c_str(), nullptr);
    const std::string job = c.named ? WriteJob(jobs + "Dům Malých.KVX", {"Původní"}) : "";
    const std::vector<unsigned char> saved = c.named ? ReadFileBytes(job) : std::vector<unsigned char>();
    ASSERT_EQ(kKilled, RunSelf("Killed.DISABLED_ChildBacksUpAndDies", kJobVariable, job.c_str()));

    const std::string backup = c.named ? jobs + "Dům Malých.~KV" : jobs + "BezJmena.~KV";
    ASSERT_TRUE(Exists(backup));
    EXPECT_EQ(backup, programtest::ProfileText("Adresare", "AutoSave soubor"));
    CUlohaVELUNA atBackup;
    ASSERT_TRUE(ReadJob(backup, atBackup));
    EXPECT_EQ("Zálohováno", std::string(atBackup.m_Popis));

    // The next start, with a job on its command line when there is one.
    const std::string restored = c.named ? job : jobs + "BezJmena.KVX";
    ::SetEnvironmentVariableA(kAnswerVariable, std::to_string(c.answer).c_str());
    ::SetEnvironmentVariableA("KILLED_OFFER", c.named ? "Dům Malých" : "BezJmena");
    ::SetEnvironmentVariableA("KILLED_PATH", restored.c_str());
    ::SetEnvironmentVariableA("KILLED_SAVE", c.named ? "" : "1");
    EXPECT_EQ(0u, RunSelf("Killed.DISABLED_ChildRestarts", kJobVariable, job.c_str()));
    for (const char* name : {kAnswerVariable, "KILLED_OFFER", "KILLED_PATH", "KILLED_SAVE", "KILLED_SAVED"})
      ::SetEnvironmentVariableA(name, nullptr);

    if (c.saved) {
      CUlohaVELUNA read;
      ASSERT_TRUE(ReadJob(job, read));
      EXPECT_EQ("Zálohováno a pak změněno", std::string(read.m_Popis)) << "No keeps the newer work";
    } else if (c.named) {
      EXPECT_EQ(saved, ReadFileBytes(job)) << "the job file saved before is untouched";
    }
    EXPECT_FALSE(Exists(backup)) << "none after a normal exit";
    EXPECT_EQ("", programtest::ProfileText("Adresare", "AutoSave soubor"));
    if (!c.named && c.answer == IDYES) {
      CUlohaVELUNA read;
      ASSERT_TRUE(ReadJob(restored, read)) << "Ctrl+S saved the restored job under BezJmena.KVX";
      EXPECT_EQ("Zálohováno", std::string(read.m_Popis));
    }
  }
}

TEST(Killed, AKilledSaveLeavesOneCompleteVersion) {
  const std::string folder = TempFolder("killedsave");
  const std::string path = folder + "Velká.KVX";
  for (const char* after : {"150", "600", "1500"}) {
    SCOPED_TRACE(after);
    ::SetEnvironmentVariableA("KILLED_AFTER", after);
    EXPECT_EQ(kKilled, RunSelf("Killed.DISABLED_ChildSavesUntilKilled", kJobVariable, path.c_str()));
    ::SetEnvironmentVariableA("KILLED_AFTER", nullptr);
    CUlohaVELUNA read;
    ASSERT_TRUE(ReadJob(path, read));
    ASSERT_EQ(40, read.m_Data.m_Skupiny.Count);
    const std::string version = (const char*)read.m_Popis;
    EXPECT_EQ(0u, version.find("verze ")) << version;
    for (int g = 0; g < read.m_Data.m_Skupiny.Count; ++g) {
      EXPECT_EQ(version, std::string(read.m_Data.m_Skupiny.Array[g]->m_Nazev)) << "group " << g;
      EXPECT_EQ(50, read.m_Data.m_Skupiny.Array[g]->m_Mistnosti.Count);
    }
    EXPECT_EQ(0u, RunSelf("Killed.DISABLED_ChildOpensAndSaves", kJobVariable, path.c_str()));
    EXPECT_EQ(std::vector<std::string>{"Velká.KVX"}, FilesIn(folder)) << "no temporary file after the next save";
  }
}

// ---- A path on the command line --------------------------------------------------

// Starts with KILLED_JOB on the command line in quotes: a path longer than the
// program can reach is said so, and no job opens.
TEST(CommandLine, DISABLED_ChildStartsWithAPathTooLong) {
  MessageBoxRecorder boxes;
  const std::string path = Env(kJobVariable);
  CMainFrame* frame = StartProgram(nullptr, ("\"" + path + "\"").c_str());
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Nepodařilo se otevřít soubor:\n" + path +
                "\nCesta k souboru je příliš dlouhá: program otevře soubor, jehož celá cesta má nejvýše 259 znaků.",
            boxes.Boxes()[0].text);
  EXPECT_EQ(nullptr, JobWindow());
  EndProgram();
}

// Starts with KILLED_JOB on the command line in quotes: the job opens, and a
// crash report would pack it.
TEST(CommandLine, DISABLED_ChildOpensTheJobForTheCrashReport) {
  MessageBoxRecorder boxes;
  const std::string path = Env(kJobVariable);
  CMainFrame* frame = StartProgram(nullptr, ("\"" + path + "\"").c_str());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_NE(nullptr, JobWindow());
  EXPECT_EQ(path, GetDocumentPath());
  EndProgram();
}

TEST(CommandLine, TheJobItOpensIsTheCrashReportsJob) {
  programtest::FreshProfile("velunacmdline");
  const std::string path = WriteJob(TempFolder("cmdlinejob") + "Dům na příkazové řádce.KVX", {"Z příkazové řádky"});
  EXPECT_EQ(0u, RunSelf("CommandLine.DISABLED_ChildOpensTheJobForTheCrashReport", kJobVariable, path.c_str()));
}

// A job at a path of 289 characters, named on the command line.
TEST(CommandLine, APathTooLongIsSaidAndOpensNothing) {
  programtest::FreshProfile("velunacmdline");
  const std::string folder = FolderOfLength("cmdline", 240);
  const std::string shortPath = WriteJob(folder + "Dum.KVX", {"Dlouhá cesta"});
  const std::string path = folder + std::string(289 - folder.size() - 4, 'd') + ".KVX";
  // Only the system's wide calls reach a path this long.
  ASSERT_TRUE(::MoveFileW(std::wstring(shortPath.begin(), shortPath.end()).c_str(),
                          std::wstring(path.begin(), path.end()).c_str()));
  EXPECT_EQ(0u, RunSelf("CommandLine.DISABLED_ChildStartsWithAPathTooLong", kJobVariable, path.c_str()));
}
