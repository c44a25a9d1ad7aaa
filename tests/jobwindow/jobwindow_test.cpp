// The job window, its job page and the frame's job files in this process,
// with the program started once through its application object: typed,
// saved, reopened, asked about, backed up, imported.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>
#include <dlgs.h>
#include <float.h>
#include <prsht.h>
#include <shlobj.h>
#include <winspool.h>
#include <string.h>

#include <functional>

#include <string>
#include <vector>

#include "AppIdentity.h"
#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "Grid.h"
#include "JobPages.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "PolozkaVELUNA.h"
#include "ProvozniSkupina.h"
#include "pfiledialog.h"
#include "Page_Zakazka.h"
#include "PageMistnosti.h"
#include "PreviewDlg.h"
#include "PageNavrhTelesRes.h"
#include "DlgVazby.h"
#include "MaleDotazy.h"
#include "SelectFi.h"
#include "Program.h"
#include "SouborUlohy.h"
#include "idstream.h"
#include "jobfixture.h"
#include "StrankyResource.h"
#include "jobcase.h"
#include "jobsupport.h"
#include "layoutcheck.h"
#include "programsupport.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

const char* const kHeader[] = {"Rodinný dům Šťastných", "Ing. Jiří Žďárský", "Stavby Čechy s.r.o.",
                               "Dům U Řeky", "Česká Třebová", "Přípojka v suterénu"};
const int kHeaderFields[] = {IDC_ZAK_POPIS, IDC_ZAK_PROJEKTANT, IDC_ZAK_ODBERATEL,
                             IDC_ZAK_STAVBA, IDC_ZAK_MISTO, IDC_ZAK_POZNAMKA};

std::vector<std::string> PageTexts() {
  std::vector<std::string> texts;
  for (int id : kHeaderFields) texts.push_back(GetText(PageField(id)));
  return texts;
}

std::vector<std::string> Header() { return std::vector<std::string>(std::begin(kHeader), std::end(kHeader)); }

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Types at the end of the field's text (the page selects a field's whole text).
void Append(int id, const std::string& text) {
  HWND field = PageField(id);
  ::SetFocus(field);
  ::SendMessageA(field, EM_SETSEL, (WPARAM)-1, -1);
  TypeText(field, text);
}

}  // namespace

// ---- New job, save, reopen ---------------------------------------------------

TEST_F(Job, TypedJobIsSavedClosedAndReopenedFromTheRecentList) {
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  ScreenshotOnFailure shot(frame->m_hWnd, "job_new");
  for (int i = 0; i < 6; ++i) TypeText(PageField(kHeaderFields[i]), kHeader[i]);
  EXPECT_EQ(1, Uloha.m_Zmeneno);

  const std::string folder = Folder("Nove");
  const std::string path = folder + "Dům Nováků.KVX";
  {
    // The key first: the dialog's answer must run inside the dialog's loop.
    ::SetFocus(PageField(IDC_ZAK_MISTO));
    ModalWatchdog watchdog(30000);
    KeyboardState ctrl(kCtrl);
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, 'S', 1);
    ::PostMessageA(::GetFocus(), WM_KEYUP, 'S', 0xC0000001);
    AnswerFileDialog(folder + "Dům Nováků");
    PumpMessages();
  }
  PumpMessages();
  ASSERT_TRUE(Exists(path)) << "the default extension is added";
  const std::vector<std::string> files = FilesIn(folder);
  ASSERT_EQ(1u, files.size()) << "no temporary file is left";
  EXPECT_EQ(0, _stricmp("Dům Nováků.KVX", files[0].c_str())) << files[0];
  CUlohaVELUNA read;
  ASSERT_TRUE(ReadJob(path, read));
  EXPECT_EQ(Header(), HeaderOf(read));
  EXPECT_EQ(0, Uloha.m_Zmeneno);
  EXPECT_EQ(0, _stricmp(path.c_str(), Uloha.m_Cesta)) << (const char*)Uloha.m_Cesta;
  const std::string saved = (const char*)Uloha.m_Cesta;
  EXPECT_EQ(std::string("Dům Nováků - ") + programtest::kTitle, Title());

  {
    MessageBoxRecorder boxes;
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    PumpMessages();
    EXPECT_TRUE(boxes.Boxes().empty()) << "a saved job closes without a question";
  }
  EXPECT_EQ(nullptr, JobWindow());
  EXPECT_EQ(programtest::kTitle, Title());
  EXPECT_TRUE(Uloha.m_Cesta.IsEmpty());

  frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
  PumpMessages();
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_EQ(Header(), PageTexts());
  EXPECT_EQ(saved, GetText(JobWindow()->m_pHolder->m_hWnd)) << "the holder's caption is the job path";
  EXPECT_EQ(0, Uloha.m_Zmeneno);
}

// ---- The save question -------------------------------------------------------

namespace {
enum Change { TYPED, SETTEXT_UNFOCUSED, DATA_MARK, V9_IMPORT, NONE };
enum Way { CLOSE_COMMAND, PROGRAM_EXIT, SHUTDOWN };
struct QuestionCase {
  Change change;
  Way way;
  int answer;          // the answer to the question, when one comes
  bool asks;
  bool closes;
  bool saves;          // the file holds the change afterwards
};
const QuestionCase kQuestions[] = {
  {TYPED, CLOSE_COMMAND, IDYES, true, true, true},
  {TYPED, CLOSE_COMMAND, IDNO, true, true, false},
  {TYPED, CLOSE_COMMAND, IDCANCEL, true, false, false},
  {TYPED, PROGRAM_EXIT, IDCANCEL, true, false, false},
  {TYPED, SHUTDOWN, IDCANCEL, true, false, false},
  {TYPED, SHUTDOWN, IDNO, true, true, false},
  {SETTEXT_UNFOCUSED, CLOSE_COMMAND, 0, false, true, false},
  {DATA_MARK, CLOSE_COMMAND, IDYES, true, true, true},
  {DATA_MARK, PROGRAM_EXIT, IDCANCEL, true, false, false},
  {DATA_MARK, SHUTDOWN, IDCANCEL, true, false, false},
  {V9_IMPORT, CLOSE_COMMAND, 0, false, true, false},
  {NONE, CLOSE_COMMAND, 0, false, true, false},
  {NONE, SHUTDOWN, 0, false, true, false},
};
}  // namespace

TEST_F(Job, SaveQuestionAtCloseExitAndShutdown) {
  const std::string folder = Folder("Otazka");
  for (const QuestionCase& c : kQuestions) {
    SCOPED_TRACE(testing::Message() << "change " << c.change << ", way " << c.way << ", answer " << c.answer);
    const std::string path = WriteJob(folder + "Otázka.KVX", Header());
    const std::vector<unsigned char> before = ReadFileBytes(path);
    ASSERT_TRUE(frame->OpenFile(path.c_str()));
    ASSERT_NE(JobWindow(), nullptr);
    switch (c.change) {
      case TYPED: Append(IDC_ZAK_POPIS, "!"); break;
      case SETTEXT_UNFOCUSED:
        ::SetFocus(PageField(IDC_ZAK_POPIS));
        ::SendMessageA(PageField(IDC_ZAK_MISTO), WM_SETTEXT, 0, (LPARAM)"Jinde");
        break;
      case DATA_MARK: Uloha.m_Data.m_Zmeneno = 1; break;
      case V9_IMPORT: {
        MessageBoxRecorder quiet;
        AnswerFileDialog(FixturePath("v9_maly.V9"));
        ModalWatchdog watchdog(30000);
        frame->SendMessage(WM_COMMAND, ID_IMPORT_V9);
        PumpMessages();
        EXPECT_TRUE(quiet.Boxes().empty());
        EXPECT_EQ(1, Uloha.m_Data.m_Skupiny.Count) << "the import took place";
        break;
      }
      case NONE: break;
    }
    TimerLog timer;
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    LRESULT shutdown = -1;
    switch (c.way) {
      case CLOSE_COMMAND: frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE); break;
      case PROGRAM_EXIT: frame->SendMessage(WM_CLOSE); break;
      case SHUTDOWN: shutdown = frame->SendMessage(WM_QUERYENDSESSION); break;
    }
    PumpMessages();
    ASSERT_TRUE(::IsWindow(frame->m_hWnd));
    if (c.asks) {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ("Mají se změny provedené v souboru " + path + " uložit?", boxes.Boxes()[0].text);
      EXPECT_EQ((UINT)(MB_YESNOCANCEL | MB_ICONQUESTION), boxes.Boxes()[0].flags & 0xFF);
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(c.closes, JobWindow() == nullptr);
    if (c.way == SHUTDOWN) { EXPECT_EQ(c.closes ? 1 : 0, shutdown); }
    if (!c.closes) {
      EXPECT_TRUE(timer.Events().empty()) << "timer 1 runs on";
      EXPECT_TRUE(::KillTimer(frame->m_hWnd, AUTOSAVE_TIMER)) << "timer 1 runs on";
      frame->StartAutoSaveTimer(g_Config.AutoSaveInterval);
    }
    if (c.saves) {
      CUlohaVELUNA read;
      ASSERT_TRUE(ReadJob(path, read));
      if (c.change == TYPED) { EXPECT_EQ(std::string(kHeader[0]) + "!", (const char*)read.m_Popis); }
    } else {
      EXPECT_EQ(before, ReadFileBytes(path));
    }
    CloseWithoutSaving();
  }
}

// ---- Backups -----------------------------------------------------------------

TEST_F(Job, OpeningFromTheDialogWritesABackupThatASaveDeletes) {
  g_Config.AutoSaveInterval = 0;
  const std::string folder = Folder("Zaloha");
  const std::string path = WriteJob(folder + "Chata.KVX", Header());
  const std::string backup = folder + "Chata.~KV";
  {
    TimerLog timer;
    AnswerFileDialog(path);
    ModalWatchdog watchdog(30000);
    EXPECT_EQ(1, frame->NactiUlohu());
    PumpMessages();
    EXPECT_TRUE(timer.Events().empty());
  }
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_EQ(Header(), PageTexts());
  EXPECT_TRUE(Exists(backup)) << "a first backup at once";
  EXPECT_STREQ(backup.c_str(), g_Config.AutoSaveFile);
  EXPECT_EQ(backup, programtest::ProfileText("Adresare", "AutoSave soubor"));
  CUlohaVELUNA copy;
  EXPECT_TRUE(ReadJob(backup, copy));
  EXPECT_EQ(Header(), HeaderOf(copy));

  Append(IDC_ZAK_POPIS, "+");
  TimerLog timer;
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_FALSE(Exists(backup)) << "a save deletes the backup";
  EXPECT_STREQ("", g_Config.AutoSaveFile);
  EXPECT_EQ(std::vector<UINT>{0}, timer.Events()) << "with interval 0 timer 1 never starts again";
  EXPECT_EQ(0, Uloha.m_Zmeneno);
}

TEST_F(Job, BackupsOfEachWayOfOpening) {
  const std::string folder = Folder("Cesty");
  const std::string path = WriteJob(folder + "Byt.KVX", Header());
  const std::string backup = folder + "Byt.~KV";
  const UINT period = AutoSavePeriod(10);

  // Opening without the dialog writes none.
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  EXPECT_FALSE(Exists(backup));
  EXPECT_STREQ("", g_Config.AutoSaveFile);
  CloseWithoutSaving();

  // The recent list writes one at once; a save deletes it and starts timer 1 anew.
  frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_TRUE(Exists(backup));
  Uloha.m_Zmeneno = 1;
  {
    TimerLog timer;
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_FALSE(Exists(backup));
    EXPECT_EQ((std::vector<UINT>{0, period}), timer.Events());
  }
  CloseWithoutSaving();

  // Timer 1 backs up a job never saved into the jobs folder; the flag stays.
  NewJob();
  TypeText(PageField(IDC_ZAK_POPIS), "Nová");
  {
    TimerLog timer;
    frame->SendMessage(WM_TIMER, AUTOSAVE_TIMER);
    EXPECT_EQ((std::vector<UINT>{0, period}), timer.Events());
  }
  const std::string unnamed = jobs + "BezJmena.~KV";
  EXPECT_TRUE(Exists(unnamed));
  EXPECT_STREQ(unnamed.c_str(), g_Config.AutoSaveFile);
  EXPECT_EQ(1, Uloha.m_Zmeneno) << "a backup is no save";
  CUlohaVELUNA copy;
  ASSERT_TRUE(ReadJob(unnamed, copy));
  EXPECT_EQ("Nová", std::string(copy.m_Popis));
}

// Only the backup's own name makes a write a backup: a short folder name
// with a tilde (C:\DOCUME~1) holds ordinary saves.
TEST_F(Job, OnlyTheBackupNameMakesAWriteABackup) {
  const std::string folder = Folder("DOCUME~1");
  NewJob();
  const struct {
    std::string path;
    int changedAfter;
  } cases[] = {{folder + "Dům.KVX", 0}, {folder + "Dům.~KV", 1}, {jobs + "Byt.~kv", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Uloha.m_Zmeneno = 1;
    EXPECT_EQ(1, frame->UlozUlohu(c.path.c_str()));
    EXPECT_EQ(c.changedAfter, Uloha.m_Zmeneno);
  }
  EXPECT_EQ(0, frame->UlozUlohu("C:\\a"));
}

// A save killed part way leaves its temporary files; opening the job or
// saving it again takes them away.
TEST_F(Job, StaleTemporaryFilesGoWithTheNextOpenOrSave) {
  const std::string folder = Folder("Zbytky");
  const std::string path = WriteJob(folder + "Zbytek.KVX", Header());
  const std::string stale[] = {path + ".tmp", folder + "Zbytek.~KV.tmp"};
  auto leave = [&] {
    for (const std::string& file : stale) ASSERT_TRUE(WriteFileBytes(file, {'x', 'y'}));
  };
  leave();
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  EXPECT_EQ(std::vector<std::string>{"Zbytek.KVX"}, FilesIn(folder)) << "opened";
  leave();
  Uloha.m_Zmeneno = 1;
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_EQ(0, Uloha.m_Zmeneno);
  EXPECT_EQ(std::vector<std::string>{"Zbytek.KVX"}, FilesIn(folder)) << "saved";
}

// The open dialog keeps the pending backup when the current job stays open.
TEST_F(Job, CancelledOpenKeepsThePendingBackup) {
  const std::string folder = Folder("Zruseno");
  const std::string first = WriteJob(folder + "První.KVX", Header());
  const std::string second = WriteJob(folder + "Druhá.KVX", {"Druhá"});
  ASSERT_TRUE(frame->OpenFile(first.c_str()));
  TypeText(PageField(IDC_ZAK_POPIS), "*");
  frame->SendMessage(WM_TIMER, AUTOSAVE_TIMER);
  const std::string backup = folder + "První.~KV";
  ASSERT_TRUE(Exists(backup));
  MessageBoxRecorder boxes;
  boxes.Answer(IDCANCEL);
  AnswerFileDialog(second);
  {
    ModalWatchdog watchdog(30000);
    EXPECT_EQ(0, frame->NactiUlohu());
  }
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_TRUE(Exists(backup));
  EXPECT_STREQ(backup.c_str(), g_Config.AutoSaveFile);
  EXPECT_EQ(first, (const char*)Uloha.m_Cesta);
}

// Every way of putting another job in place of an edited one, answered "Ne":
// the backup of the discarded edit goes with the job it belonged to, also
// when the next backup (of the job that came) is written.
namespace {
enum Replacement { RECENT_LIST, OPEN_DIALOG, DROPPED_FILE, SHELL_OPEN, NEW_JOB };

void DropOnFrame(CMainFrame* frame, const std::string& path) {
  HGLOBAL drop = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + path.size() + 2);
  DROPFILES* files = (DROPFILES*)::GlobalLock(drop);
  files->pFiles = sizeof(DROPFILES);
  memcpy(files + 1, path.c_str(), path.size() + 1);
  ::GlobalUnlock(drop);
  frame->SendMessage(WM_DROPFILES, (WPARAM)drop);
}

void Replace(CMainFrame* frame, Replacement way, const std::string& other) {
  ModalWatchdog watchdog(30000);
  switch (way) {
    case RECENT_LIST:
      frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
      break;
    case OPEN_DIALOG:
      AnswerFileDialog(other);
      frame->NactiUlohu();
      break;
    case DROPPED_FILE:
      DropOnFrame(frame, other);
      break;
    case SHELL_OPEN: {
      std::string command = "[open(\"" + other + "\")]";
      App().OnDDECommand(&command[0]);
      break;
    }
    case NEW_JOB:
      frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
      break;
  }
  PumpMessages();
}
}  // namespace

TEST_F(Job, ReplacingAnEditedJobAnsweredNoLeavesNoBackupOfIt) {
  const struct {
    Replacement way;
    const char* name;
  } cases[] = {{RECENT_LIST, "recent list"}, {OPEN_DIALOG, "open dialog"}, {DROPPED_FILE, "dropped file"},
               {SHELL_OPEN, "shell open"}, {NEW_JOB, "new job"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Folder("Nahrazena");
    const std::string other = WriteJob(folder + "Druhá.KVX", {"Druhá"});
    const std::string first = WriteJob(folder + "Šatna.KVX", Header());
    const std::string backup = folder + "Šatna.~KV";
    ASSERT_TRUE(frame->OpenFile(other.c_str()));
    CloseWithoutSaving();
    ASSERT_TRUE(frame->OpenFile(first.c_str()));
    Append(IDC_ZAK_POPIS, " (zahozeno)");
    frame->SendMessage(WM_TIMER, AUTOSAVE_TIMER);
    ASSERT_TRUE(Exists(backup));
    ASSERT_EQ(other, (const char*)(*App().m_pRecentFileList)[1]);

    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    Replace(frame, c.way, other);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Mají se změny provedené v souboru")) << boxes.Boxes()[0].text;
    ASSERT_NE(JobWindow(), nullptr);
    EXPECT_EQ(c.way == NEW_JOB ? std::string() : other, (const char*)Uloha.m_Cesta);
    frame->SendMessage(WM_TIMER, AUTOSAVE_TIMER);
    EXPECT_FALSE(Exists(backup));
    EXPECT_STRNE(backup.c_str(), g_Config.AutoSaveFile);
    EXPECT_NE(backup, programtest::ProfileText("Adresare", "AutoSave soubor"));
    CloseWithoutSaving();
    for (const std::string& name : FilesIn(folder))
      EXPECT_EQ(std::string::npos, name.find("~KV")) << name;
    ::DeleteFileA(other.c_str());
    ::DeleteFileA(first.c_str());
  }
}

// Every way a job opens, is saved or closes tells the crash path the job's
// file, which a crash report packs a copy of: one step after another, each
// from the state the one before left.
TEST_F(Job, EveryOpenSaveAndCloseTellsTheCrashReportTheJob) {
  const std::string folder = Folder("Hlaseni");
  const std::string first = WriteJob(folder + "První.KVX", {"První"});
  const std::string other = WriteJob(folder + "Druhá.KVX", {"Druhá"});
  const std::string saved = folder + "Uložená.KVX";
  const std::string broken = folder + "Porušená.KVX";
  testsupport::WriteFileBytes(broken, {'K', 'V', 'X', 0});
  const std::string backup = WriteJob(folder + "Obnovená.~KV", {"Obnovená"});
  ::DeleteFileA(saved.c_str());
  ASSERT_TRUE(frame->OpenFile(other.c_str()));
  ASSERT_TRUE(frame->OpenFile(first.c_str()));
  ASSERT_EQ(other, (const char*)(*App().m_pRecentFileList)[1]);
  const struct {
    const char* way;
    std::function<void()> act;
    std::string told;  // the job path the crash path holds afterwards
  } steps[] = {
      {"recent list", [&] { Replace(frame, RECENT_LIST, other); }, other},
      {"open dialog", [&] { Replace(frame, OPEN_DIALOG, first); }, first},
      {"dropped file", [&] { Replace(frame, DROPPED_FILE, other); }, other},
      {"shell open", [&] { Replace(frame, SHELL_OPEN, first); }, first},
      {"open without a dialog (the command line's)", [&] { frame->OpenFile(other.c_str()); }, other},
      {"V9 import", [&] {
         AnswerFileDialog(FixturePath("v9_maly.V9"));
         ModalWatchdog watchdog(30000);
         frame->SendMessage(WM_COMMAND, ID_IMPORT_V9);
         PumpMessages();
       }, other},
      {"save", [&] { frame->SendMessage(WM_COMMAND, ID_FILE_SAVE); }, other},
      {"new job", [&] { Replace(frame, NEW_JOB, ""); }, ""},
      {"save as", [&] {
         AnswerFileDialog(saved);
         ModalWatchdog watchdog(30000);
         frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
         PumpMessages();
       }, saved},
      {"close", [&] { frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE); }, ""},
      {"open that fails", [&] {
         frame->OpenFile(first.c_str());
         frame->OpenFile(broken.c_str());
       }, ""},
      {"restored backup", [&] {
         lstrcpynA(g_Config.AutoSaveFile, backup.c_str(), MAX_PATH);
         frame->LoadAutoSaveFile();
       }, folder + "Obnovená.KVX"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.way);
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    step.act();
    PumpMessages();
    EXPECT_EQ(step.told, GetDocumentPath());
  }
}

// ---- Failing saves -----------------------------------------------------------

TEST_F(Job, FailedSaveShowsTheMessageAndKeepsTheOldFile) {
  const std::string folder = Folder("Chyba");
  const std::string path = WriteJob(folder + "Jen ke čtení.KVX", Header());
  const std::vector<unsigned char> before = ReadFileBytes(path);
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  TypeText(PageField(IDC_ZAK_POPIS), "?");
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  struct Writable {
    std::string path;
    ~Writable() { ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
  } writable{path};
  const std::string missing = jobs + "Chybí\\Dům.KVX";
  const struct {
    std::string target;
  } cases[] = {{path}, {missing}};
  for (const auto& c : cases) {
    MessageBoxRecorder boxes;
    EXPECT_EQ(0, frame->UlozUlohu(c.target.c_str())) << c.target;
    ASSERT_EQ(1u, boxes.Boxes().size()) << c.target;
    EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Nepodařilo se uložit soubor:\n" + c.target + "\n"))
        << boxes.Boxes()[0].text;
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, boxes.Boxes()[0].flags & MB_ICONMASK);
    EXPECT_EQ(1, Uloha.m_Zmeneno);
  }
  EXPECT_EQ(before, ReadFileBytes(path));
  EXPECT_FALSE(Exists(missing));
  EXPECT_EQ(std::vector<std::string>{"Jen ke čtení.KVX"}, FilesIn(folder)) << "no temporary file is left";
}

namespace {

// Rooms enough for a job of at least `bytes` bytes in its file.
void GrowJob(unsigned long bytes) {
  const std::string probe = TempFolder("growjob") + "Velikost.KVX";
  for (int g = 1;; ++g) {
    CProvozniSkupina* group = jobfixture::AppendGroup(Uloha.m_Data, g, 'A', 0);
    for (int r = 0; r < 20; ++r) jobfixture::AppendRoom(group, (std::to_string(g * 100 + r)).c_str());
    CIdStream stream;
    ASSERT_EQ(1, ZapisUlohuTise(probe.c_str(), &Uloha, stream));
    if (ReadFileBytes(probe).size() >= bytes) break;
  }
  Uloha.m_Data.m_Zmeneno = 1;
}

}  // namespace

// A disk that fills up during the save: the job file keeps its old bytes,
// no temporary file stays, the designer is told and the job stays changed;
// once there is room, the same save goes through.
TEST_F(Job, SaveOntoAFullDiskKeepsTheOldJobAndSaysSo) {
  const std::string disk = SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  const std::string path = WriteJob(disk + "Plný disk.KVX", Header());
  const std::vector<unsigned char> before = ReadFileBytes(path);
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  // Smaller than the run-time library's buffer: its write fails only at the close.
  const unsigned long size = 30000;
  GrowJob(size);
  const std::string filler = FillDisk(disk, size / 2);
  {
    MessageBoxRecorder boxes;
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    ASSERT_EQ(1u, boxes.Boxes().size());
    // The drive's reason, not the run-time library's guess.
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path +
                  "\nNa disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.",
              boxes.Boxes()[0].text);
    // The run-time library reports the full disk in the last write or only in the close.
    const std::string caption = boxes.Boxes()[0].caption;
    EXPECT_TRUE(caption == "Chyba při zápisu do souboru" || caption == "Chyba při zavírání souboru") << caption;
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, boxes.Boxes()[0].flags & MB_ICONMASK);
  }
  EXPECT_EQ(before, ReadFileBytes(path));
  EXPECT_EQ((std::vector<std::string>{"Plný disk.KVX", "filler.bin"}), FilesIn(disk));
  EXPECT_EQ(1, Uloha.m_Data.m_Zmeneno) << "the job stays changed";
  ASSERT_NE(JobWindow(), nullptr);

  ASSERT_TRUE(::DeleteFileA(filler.c_str()));
  MessageBoxRecorder none;
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_TRUE(none.Boxes().empty());
  EXPECT_EQ(0, Uloha.m_Data.m_Zmeneno);
  CUlohaVELUNA read;
  ASSERT_TRUE(ReadJob(path, read));
  EXPECT_EQ(Uloha.m_Data.m_Skupiny.Count, read.m_Data.m_Skupiny.Count);
  EXPECT_EQ(std::vector<std::string>{"Plný disk.KVX"}, FilesIn(disk));
}

// "Yes" to the save question and a save that fails or is cancelled: the job
// stays open and changed, whichever way it was being closed.
TEST_F(Job, YesAndAFailedOrCancelledSaveKeepsTheJobOpen) {
  enum Way { CLOSE_COMMAND, PROGRAM_EXIT, SHUTDOWN, OPEN_FILE, OPEN_DIALOG };
  enum Save { READ_ONLY, CANCELLED };
  const std::string folder = Folder("Neulozeno");
  const std::string other = WriteJob(folder + "Jiná.KVX", {"Jiná"});
  for (Way way : {CLOSE_COMMAND, PROGRAM_EXIT, SHUTDOWN, OPEN_FILE, OPEN_DIALOG}) {
    for (Save save : {READ_ONLY, CANCELLED}) {
      // One file dialog at a time can be answered: the open dialog's way is
      // tried with the failing save only.
      if (way == OPEN_DIALOG && save == CANCELLED) continue;
      SCOPED_TRACE(testing::Message() << "way " << way << ", save " << save);
      const std::string path = folder + "Zamčená.KVX";
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (save == READ_ONLY) {
        WriteJob(path, Header());
        ASSERT_TRUE(frame->OpenFile(path.c_str()));
        ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
      } else {
        NewJob();
      }
      const std::vector<unsigned char> before = save == READ_ONLY ? ReadFileBytes(path) : std::vector<unsigned char>();
      const std::string jobPath = (const char*)Uloha.m_Cesta;
      Append(IDC_ZAK_POPIS, "!");
      ASSERT_TRUE(JobWindow()->QuerySave());
      MessageBoxRecorder boxes;
      boxes.Answer(IDYES);
      LRESULT shutdown = -1;
      {
        ModalWatchdog watchdog(30000);
        if (way == OPEN_DIALOG) AnswerFileDialog(other);
        if (save == CANCELLED) AnswerFileDialog("");
        switch (way) {
          case CLOSE_COMMAND: frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE); break;
          case PROGRAM_EXIT: frame->SendMessage(WM_CLOSE); break;
          case SHUTDOWN: shutdown = frame->SendMessage(WM_QUERYENDSESSION); break;
          case OPEN_FILE: EXPECT_FALSE(frame->OpenFile(other.c_str())); break;
          case OPEN_DIALOG: EXPECT_EQ(0, frame->NactiUlohu()); break;
        }
        PumpMessages();
      }
      ASSERT_TRUE(::IsWindow(frame->m_hWnd));
      ASSERT_GE(boxes.Boxes().size(), 1u);
      EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Mají se změny provedené v souboru ")) << boxes.Boxes()[0].text;
      EXPECT_EQ(save == READ_ONLY ? 2u : 1u, boxes.Boxes().size()) << "a failed save says so";
      if (save == READ_ONLY && boxes.Boxes().size() == 2u) {
        EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path + "\nSoubor je určen pouze pro čtení.", boxes.Boxes()[1].text);
      }
      ASSERT_NE(JobWindow(), nullptr) << "the job stays open";
      EXPECT_EQ(1, Uloha.m_Zmeneno);
      EXPECT_EQ(jobPath, (const char*)Uloha.m_Cesta);
      EXPECT_EQ(std::string(save == READ_ONLY ? kHeader[0] : "") + "!", GetText(PageField(IDC_ZAK_POPIS)));
      if (way == SHUTDOWN) { EXPECT_EQ(0, shutdown); }
      if (save == READ_ONLY) { EXPECT_EQ(before, ReadFileBytes(path)); }
      for (const std::string& name : FilesIn(folder)) EXPECT_EQ(std::string::npos, name.find(".tmp")) << name;
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      CloseWithoutSaving();
    }
  }
}

// "Uložit jako…" with a name of 300 characters typed and Enter: a box says
// the name is too long and the dialog stays open; cancelled, the job stays
// open under its path with its edit.
TEST_F(Job, SaveAsWithANameTooLongGetsABoxAndKeepsTheJobWithItsEdit) {
  const std::string folder = FolderOfLength("dlouhynazev", 200);
  const std::string path = WriteJob(Folder("DlouhyNazev") + "Dům.KVX", Header());
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  Append(IDC_ZAK_POPIS, "!");
  const std::string tooLong = folder + std::string(300 - folder.size() - 4, 'n') + ".KVX";
  MessageBoxRecorder boxes;
  bool stayed = false;
  {
    ModalWatchdog watchdog(30000);
    PostTask([&] {
      HWND dialog = nullptr;
      PumpUntil([&] {
        dialog = ::GetActiveWindow();
        return dialog && ShellFileList(dialog) && (::GetDlgItem(dialog, cmb13) || ::GetDlgItem(dialog, edt1));
      }, 20000);
      for (int id : {cmb13, edt1})
        if (HWND field = ::GetDlgItem(dialog, id)) ::SetWindowTextA(field, tooLong.c_str());
      ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      PumpUntil([&] { return !boxes.Boxes().empty() || !::IsWindow(dialog); }, 10000);
      stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
      ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
  }
  EXPECT_TRUE(stayed);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Název souboru je příliš dlouhý: celá cesta k souboru i s příponou smí mít nejvýše 259 znaků.",
            boxes.Boxes()[0].text);
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_EQ(path, (const char*)Uloha.m_Cesta);
  EXPECT_EQ(1, Uloha.m_Zmeneno);
  EXPECT_EQ(std::string(kHeader[0]) + "!", GetText(PageField(IDC_ZAK_POPIS)));
}

// A job within the longest path whose temporary file's path would be longer
// (257 characters and ".tmp"): the open takes away the temporary file a save
// of an earlier version left; Ctrl+S says why before anything is written, the
// job stays open and changed, the old file keeps its bytes and no temporary
// file stays beside it, after one failed save or two.
TEST_F(Job, ASaveWhoseTemporaryFileWouldHaveTooLongAPathSaysWhyAndLeavesNothing) {
  const std::string folder = FolderOfLength("dlouha", 200);
  const std::string path = folder + std::string(257 - folder.size() - 4, 'z') + ".KVX";
  // Written where it can be, as a job copied there.
  ASSERT_TRUE(::MoveFileA(WriteJob(folder + "k.KVX", Header()).c_str(), path.c_str()));
  const std::wstring left(path.begin(), path.end());
  HANDLE stale = ::CreateFileW((left + L".tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, stale);
  ::CloseHandle(stale);
  ASSERT_EQ(2u, FilesIn(folder).size());
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  EXPECT_EQ(std::vector<std::string>{path.substr(folder.size())}, FilesIn(folder));
  const std::vector<unsigned char> before = ReadFileBytes(path);
  Append(IDC_ZAK_POPIS, "!");
  for (int save = 0; save < 2; ++save) {
    MessageBoxRecorder boxes;
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path +
                  "\nCesta k souboru je příliš dlouhá: soubor se ukládá přes dočasný soubor vedle něj, jehož cesta "
                  "(s příponou .tmp navíc) by měla víc než 259 znaků.",
              boxes.Boxes()[0].text);
    EXPECT_EQ(1, Uloha.m_Zmeneno);
    EXPECT_EQ(before, ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{path.substr(folder.size())}, FilesIn(folder));
  }
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_EQ(std::string(kHeader[0]) + "!", GetText(PageField(IDC_ZAK_POPIS)));
}

// A job at a path of 258, 259 or 260 characters: its backup's name is the
// whole job path with "~KV" for "KVX", in the box that says why it cannot be
// written, in the remembered backup and in the profile; a name longer than a
// path can be is remembered nowhere rather than cut into another file's name.
TEST_F(Job, ABackupNameIsNeverCut) {
  const std::string folder = FolderOfLength("zalohy", 200);
  const std::string reason =
      "\nCesta k souboru je příliš dlouhá: soubor se ukládá přes dočasný soubor vedle něj, jehož cesta "
      "(s příponou .tmp navíc) by měla víc než 259 znaků.";
  const struct {
    size_t length;
    bool remembered;
  } cases[] = {{258, true}, {259, true}, {260, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string path = folder + std::string(c.length - folder.size() - 4, 'z') + ".KVX";
    const std::string backup = path.substr(0, path.size() - 3) + "~KV";
    ASSERT_EQ(c.length, backup.size());
    ASSERT_TRUE(frame->OpenFile(WriteJob(Folder("Kratka") + "Dům.KVX", Header()).c_str()));
    Uloha.NastavNazevSouboru(path.c_str());
    MessageBoxRecorder boxes;
    frame->SendMessage(WM_TIMER, AUTOSAVE_TIMER);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + backup + reason, boxes.Boxes()[0].text);
    EXPECT_EQ(c.remembered ? backup : "", g_Config.AutoSaveFile);
    EXPECT_EQ(c.remembered ? backup : "", programtest::ProfileText("Adresare", "AutoSave soubor"));
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(folder));
    CloseWithoutSaving();
  }
}

// The offer of a backup after a crash: a job file saved after its backup
// holds the later work, so the question says so with No as the default; a
// backup that is gone is not offered.
TEST_F(Job, BackupOfferOverANewerJobWarnsAndDefaultsToNo) {
  const std::string folder = Folder("Nabidka");
  const std::string path = WriteJob(folder + "Srub.KVX", {"Uloženo"});
  const std::string backup = WriteJob(folder + "Srub.~KV", {"Zálohováno"});
  auto age = [](const std::string& file, int minutes) {
    HANDLE h = ::CreateFileA(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t = {{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= (ULONGLONG)minutes * 60 * 10000000;
    FILETIME then = {t.LowPart, t.HighPart};
    EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &then));
    ::CloseHandle(h);
  };
  const std::string offer = "Mám načíst záložní soubor \"Srub\"";
  const struct {
    bool jobNewer;
    int answer;
  } cases[] = {{true, IDNO}, {true, IDYES}, {false, IDYES}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.jobNewer ? "job newer" : "backup newer") << ", answer " << c.answer);
    WriteJob(backup, {"Zálohováno"});
    age(c.jobNewer ? backup : path, 10);
    age(c.jobNewer ? path : backup, 5);
    lstrcpynA(g_Config.AutoSaveFile, backup.c_str(), MAX_PATH);
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    frame->LoadAutoSaveFile();
    ASSERT_EQ(1u, boxes.Boxes().size());
    if (c.jobNewer) {
      EXPECT_EQ(offer + "\n\nSoubor zakázky " + path + " byl uložen později než záložní soubor.", boxes.Boxes()[0].text);
      EXPECT_EQ((UINT)MB_DEFBUTTON2, boxes.Boxes()[0].flags & MB_DEFMASK);
    } else {
      EXPECT_EQ(offer, boxes.Boxes()[0].text);
      EXPECT_EQ(0u, boxes.Boxes()[0].flags & MB_DEFMASK);
    }
    if (c.answer == IDYES) {
      ASSERT_NE(JobWindow(), nullptr);
      EXPECT_EQ("Zálohováno", GetText(PageField(IDC_ZAK_POPIS)));
    } else {
      EXPECT_EQ(nullptr, JobWindow());
      EXPECT_FALSE(Exists(backup));
    }
    CloseWithoutSaving();
  }

  // A remembered backup that no longer exists is forgotten without a word.
  ::DeleteFileA(backup.c_str());
  lstrcpynA(g_Config.AutoSaveFile, backup.c_str(), MAX_PATH);
  MessageBoxRecorder boxes;
  frame->LoadAutoSaveFile();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_STREQ("", g_Config.AutoSaveFile);
  EXPECT_EQ(nullptr, JobWindow());
}

// ---- Recent files ------------------------------------------------------------

TEST_F(Job, RecentListOrderAndADeletedFile) {
  const std::string folder = Folder("Nedavne");
  const char* const names[] = {"A.KVX", "B.KVX", "C.KVX"};
  for (const char* name : names) {
    const std::string path = WriteJob(folder + name, {name});
    ASSERT_TRUE(frame->OpenFile(path.c_str()));
    CloseWithoutSaving();
  }
  CRecentFileList& list = *App().m_pRecentFileList;
  EXPECT_EQ(folder + "C.KVX", (const char*)list[0]);
  EXPECT_EQ(folder + "B.KVX", (const char*)list[1]);
  EXPECT_EQ(folder + "A.KVX", (const char*)list[2]);

  ASSERT_TRUE(::DeleteFileA((folder + "B.KVX").c_str()));
  MessageBoxRecorder boxes;
  frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
  PumpMessages();
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Nepodařilo se otevřít soubor:\n" + folder + "B.KVX"))
      << boxes.Boxes()[0].text;
  EXPECT_EQ(nullptr, JobWindow());
  EXPECT_EQ(folder + "C.KVX", (const char*)list[0]);
  EXPECT_EQ(folder + "A.KVX", (const char*)list[1]);
}

// ---- V9 import -----------------------------------------------------------------

TEST_F(Job, V9ImportReplacesTheDataAndKeepsTheHeader) {
  const std::string path = WriteJob(Folder("Import") + "Dílna.KVX", Header());
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  const struct {
    const char* fixture;
    bool reads;
    int groups;
  } cases[] = {{"v9_uloha.V9", true, 2}, {"v9_pocet.V9", false, 2}};
  for (const auto& c : cases) {
    MessageBoxRecorder boxes;
    AnswerFileDialog(FixturePath(c.fixture));
    {
      ModalWatchdog watchdog(30000);
      frame->SendMessage(WM_COMMAND, ID_IMPORT_V9);
      PumpMessages();
    }
    EXPECT_EQ(c.reads ? 0u : 1u, boxes.Boxes().size()) << c.fixture;
    if (!c.reads && !boxes.Boxes().empty()) {
      EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Nepodařilo se načíst soubor:\n")) << boxes.Boxes()[0].text;
    }
    ASSERT_EQ(c.groups, Uloha.m_Data.m_Skupiny.Count) << c.fixture;
    EXPECT_EQ("Přízemí", std::string(Uloha.m_Data.m_Skupiny.Array[0]->m_Nazev)) << c.fixture;
    EXPECT_EQ(Header(), HeaderOf(Uloha));
    EXPECT_EQ(Header(), PageTexts());
    EXPECT_EQ(path, (const char*)Uloha.m_Cesta);
    EXPECT_EQ(0, Uloha.m_Zmeneno);
  }
}

// ---- The job window ------------------------------------------------------------

TEST_F(Job, TabsEnterEscapeAndTabKeys) {
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  ScreenshotOnFailure shot(frame->m_hWnd, "job_tabs");
  EXPECT_EQ((std::vector<std::string>{"Zakázka", "Radiátory", "Sumarizace", "Provozní skupiny", "Místnosti",
                                      "Návrh těles"}),
            TabCaptions());
  CPTabCtrl& tab = JobWindow()->m_Tab;
  EXPECT_EQ(0, tab.GetCurSel());

  ::SetFocus(PageField(IDC_ZAK_POPIS));
  PressKey(VK_RETURN);
  PressKey(VK_ESCAPE);
  ASSERT_NE(JobWindow(), nullptr) << "Enter and Esc keep the job window";
  EXPECT_TRUE(::IsWindowVisible(JobWindow()->m_Pages[0]->m_hWnd));

  frame->SetForegroundWindow();
  ::SetFocus(PageField(IDC_ZAK_POPIS));
  PressKey(VK_TAB, kCtrl | kShift);
  EXPECT_EQ(0, tab.GetCurSel()) << "Ctrl+Shift+Tab on the first tab";
  for (int i = 1; i < CDlg_Main::PAGES; ++i) {
    PressKey(VK_TAB, kCtrl);
    EXPECT_EQ(i, tab.GetCurSel());
  }
  PressKey(VK_TAB, kCtrl);
  EXPECT_EQ(CDlg_Main::PAGES - 1, tab.GetCurSel()) << "Ctrl+Tab on the last tab";
  PressKey(VK_TAB, kCtrl | kShift);
  EXPECT_EQ(CDlg_Main::PAGES - 2, tab.GetCurSel());
}

// The close box and Ctrl+F4 ask exactly as the close command does.
TEST_F(Job, CloseBoxAndCtrlF4AskAsCloseDoes) {
  const std::string path = WriteJob(Folder("Zavrit") + "Sklad.KVX", Header());
  const struct {
    const char* way;
    int answer;
    bool closes;
  } cases[] = {{"close box", IDCANCEL, false}, {"close box", IDNO, true},
               {"Ctrl+F4", IDCANCEL, false},   {"Ctrl+F4", IDNO, true},
               {"Zavřít", IDCANCEL, false},    {"Zavřít", IDNO, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    if (!JobWindow()) { ASSERT_TRUE(frame->OpenFile(path.c_str())); }
    TypeText(PageField(IDC_ZAK_STAVBA), "#");
    MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    const std::string way = c.way;
    if (way == "close box") {
      JobWindow()->m_pHolder->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    } else if (way == "Ctrl+F4") {
      frame->SetForegroundWindow();
      ::SetFocus(PageField(IDC_ZAK_STAVBA));
      PressKey(VK_F4, kCtrl);
    } else {
      Click(PageField(IDC_ZAK_ZAVRIT));
    }
    PumpUntil([&] { return !boxes.Boxes().empty(); });
    PumpMessages();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Mají se změny provedené v souboru " + path + " uložit?", boxes.Boxes()[0].text);
    EXPECT_EQ(c.closes, JobWindow() == nullptr);
  }
}

TEST_F(Job, PlacementIsRestoredWithTheSwitchOn) {
  // A frame with room for the whole job window and more.
  frame->SetWindowPos(nullptr, 0, 0, 1200, 900, SWP_NOZORDER | SWP_NOACTIVATE);
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  CMDIDialogHolder* holder = JobWindow()->m_pHolder;
  holder->MoveWindow(30, 20, 950, 560);
  PumpMessages();
  CRect placed;
  holder->GetWindowRect(&placed);
  CloseWithoutSaving();
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  CRect again;
  JobWindow()->m_pHolder->GetWindowRect(&again);
  EXPECT_EQ(placed, again);
  frame->SetWindowPos(nullptr, 0, 0, 800, 630, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
CPTabCtrlPage* MakeBrokenPage(CDlg_Main* window) {
  return new CPTabCtrlPage(4999, window, FALSE);   // no such template
}
}  // namespace

TEST_F(Job, APageThatFailsHasNoTab) {
  auto saved = g_JobPages[2].Make;
  g_JobPages[2].Make = MakeBrokenPage;
  NewJob();
  g_JobPages[2].Make = saved;
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_EQ((std::vector<std::string>{"Zakázka", "Radiátory", "Provozní skupiny", "Místnosti", "Návrh těles"}),
            TabCaptions());
  EXPECT_EQ(nullptr, JobWindow()->m_Pages[2]);
}

namespace {
std::vector<std::string> g_helpTopics;
HWND WINAPI RecordHelp(HWND, const char* path, UINT command, DWORD_PTR) {
  if (command == 0) g_helpTopics.push_back(path ? path : "");
  return nullptr;
}
}  // namespace

// F1 over the job page is answered by the page's own topic; WM_MAINDLG_REFRESH refreshes.
TEST_F(Job, HelpGoesToTheCurrentPageAndRefreshMessages) {
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  HtmlHelpFn previous = SetHtmlHelpEntry(RecordHelp);
  g_helpTopics.clear();
  HELPINFO info = {sizeof(info)};
  JobWindow()->SendMessage(WM_HELP, 0, (LPARAM)&info);
  SetHtmlHelpEntry(previous);
  ASSERT_EQ(1u, g_helpTopics.size());
  EXPECT_EQ(std::string(g_HelpPath) + "::/Veluna.htm", g_helpTopics[0]);

  Uloha.m_Popis = "Obnoveno";
  EXPECT_EQ(1, JobWindow()->m_pHolder->SendMessage(WM_MAINDLG_REFRESH, 1));
  EXPECT_EQ("Obnoveno", GetText(PageField(IDC_ZAK_POPIS)));
  Uloha.m_Misto = "Všude";
  JobWindow()->m_pHolder->SendMessage(WM_MAINDLG_REFRESH, 0);
  EXPECT_EQ("Všude", GetText(PageField(IDC_ZAK_MISTO)));
  EXPECT_EQ(0, Uloha.m_Zmeneno) << "a refresh is no change";
}

// ---- The job page --------------------------------------------------------------

TEST_F(Job, PageGivesItsTextsBackOnATabChange) {
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  TypeText(PageField(IDC_ZAK_ODBERATEL), "Obec Žďár");
  EXPECT_TRUE(Uloha.m_Odberatel.IsEmpty()) << "the controls hold the edited copy";
  frame->SetForegroundWindow();
  ::SetFocus(PageField(IDC_ZAK_ODBERATEL));
  PressKey(VK_TAB, kCtrl);
  EXPECT_EQ(1, JobWindow()->m_Tab.GetCurSel());
  EXPECT_EQ("Obec Žďár", std::string(Uloha.m_Odberatel));
}

// Typing stops at what the job keeps of every text, 254 characters and a
// terminator, so the job then holds exactly what the field shows; a longer
// stored text comes back cut.
TEST_F(Job, PageLimitsTextsToWhatTheJobKeeps) {
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  const struct {
    int id;
    CString CUlohaVELUNA::*text;
  } cases[] = {
      {IDC_ZAK_POPIS, &CUlohaVELUNA::m_Popis},         {IDC_ZAK_PROJEKTANT, &CUlohaVELUNA::m_Projektant},
      {IDC_ZAK_ODBERATEL, &CUlohaVELUNA::m_Odberatel}, {IDC_ZAK_STAVBA, &CUlohaVELUNA::m_Stavba},
      {IDC_ZAK_MISTO, &CUlohaVELUNA::m_Misto},         {IDC_ZAK_POZNAMKA, &CUlohaVELUNA::m_Poznamka},
  };
  const size_t kept = 254;
  std::vector<std::string> shown;
  for (const auto& c : cases) {
    Append(c.id, "1" + std::string(kept + 4, 'x'));
    shown.push_back(GetText(PageField(c.id)));
  }
  ASSERT_TRUE(JobWindow()->QuerySave());
  for (size_t i = 0; i < shown.size(); i++) {
    SCOPED_TRACE(cases[i].id);
    EXPECT_EQ("1" + std::string(kept - 1, 'x'), shown[i]);
    EXPECT_EQ(shown[i], (const char*)(Uloha.*cases[i].text));
  }
  Uloha.m_Misto = CString('m', 300);
  JobWindow()->UpdateContents();
  ASSERT_TRUE(JobWindow()->QuerySave());
  EXPECT_EQ(254, Uloha.m_Misto.GetLength());
}

TEST_F(Job, PageMarksMissingPriceListsAndKeepsTheStoredNames) {
  const std::string priceLists = g_Config.PriceListFolder;
  ASSERT_FALSE(priceLists.empty());
  ASSERT_TRUE(WriteFileBytes(priceLists + "Mám.P80", {1}));
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  const struct {
    int id;
    CString* name;
    const char* stored;
    const char* shown;
  } cases[] = {
    {IDC_ZAK_CENIK1, &Uloha.m_CenikRadiatoru, "Mám.P80", "Mám.P80"},
    {IDC_ZAK_CENIK2, &Uloha.m_CenikKonvektoru, "Chybí.K80", "Chybí.K80 - nenájdený"},
    {IDC_ZAK_CENIK3, &Uloha.m_CenikMrizek, "", ""},
    {IDC_ZAK_CENIK4, &Uloha.m_CenikCtvrty, "Ctvrty.txt", "Ctvrty.txt - nenájdený"},
  };
  for (const auto& c : cases) *c.name = c.stored;
  JobWindow()->UpdateContents();
  for (const auto& c : cases) {
    EXPECT_EQ(c.shown, GetText(PageField(c.id))) << c.stored;
    EXPECT_FALSE(::IsWindowEnabled(PageField(c.id)));
  }
  ASSERT_TRUE(JobWindow()->QuerySave());
  for (const auto& c : cases) EXPECT_EQ(c.stored, std::string(*c.name));
  EXPECT_EQ(0, Uloha.m_Zmeneno);
}

// ---- Infinities --------------------------------------------------------------

// The program runs with the traps unmasked: a job and a V9 file holding
// infinities open, show, back up and import without a trap.
TEST_F(Job, InfinitiesOpenWithTheTrapsUnmasked) {
  EXPECT_EQ(0u, _controlfp(0, 0) & (_EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW | _EM_UNDERFLOW)) << "traps unmasked";
  const std::string path = Folder("Nekonecno") + "Nekonečno.KVX";
  ASSERT_TRUE(::CopyFileA(FixturePath("jw_nekonecno.kvx").c_str(), path.c_str(), FALSE));
  MessageBoxRecorder boxes;
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_EQ("Nekonečno", GetText(PageField(IDC_ZAK_POPIS)));
  ASSERT_EQ(1, Uloha.m_Data.m_Skupiny.Count);
  frame->SendMessage(WM_TIMER, AUTOSAVE_TIMER);
  CUlohaVELUNA backup;
  EXPECT_TRUE(ReadJob(std::string(g_Config.AutoSaveFile), backup));
  AnswerFileDialog(FixturePath("jw_nekonecno.V9"));
  {
    ModalWatchdog watchdog(30000);
    frame->SendMessage(WM_COMMAND, ID_IMPORT_V9);
    PumpMessages();
  }
  ASSERT_EQ(1, Uloha.m_Data.m_Skupiny.Count);
  EXPECT_EQ("Přízemí", std::string(Uloha.m_Data.m_Skupiny.Array[0]->m_Nazev));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

// A price, factor, surcharge or rate beyond its range opens as not set (a
// factor or surcharge as none), nearer zero than any as 0; the summary built
// at the open sums the sane values only. By hand: TAMIR 3 x 1000; QUIRENT
// 2 x 2000; its grille 2 x 1000, with surcharges 1 + 0 + 0.1 + 0 = 2200;
// the accessory at 2.2e-308 adds nothing, the one at 250 adds 250; the
// separate grille at 1e308 nothing. TAMIR's commission rate 1e30 is not set,
// its discount 10 % of 3000 is 300.
TEST_F(Job, ImpossiblePricesAndRatesOpenAsNotSet) {
  const std::string path = Folder("Ceny") + "Nemožné ceny.KVX";
  ASSERT_TRUE(::CopyFileA(FixturePath("jw_nemozne_ceny.kvx").c_str(), path.c_str(), FALSE));
  MessageBoxRecorder boxes;
  ASSERT_TRUE(frame->OpenFile(path.c_str()));
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
  ASSERT_EQ(2, Uloha.m_Radiatory.Count);
  EXPECT_FALSE(JeNastaveno(Uloha.m_Radiatory.Array[0]->m_Cena));
  EXPECT_EQ(1.0, Uloha.m_Radiatory.Array[1]->m_PriplatekBarvy);
  const CPolozkaVELUNA& konvektor = *Uloha.m_Konvektory.Array[0];
  EXPECT_EQ(0.0, konvektor.m_PriplatekPodelna);
  EXPECT_EQ(0.0, konvektor.m_PriplatekDistance);
  EXPECT_EQ(0.0, Uloha.m_Prislusenstvi.Array[0]->m_Cena);
  EXPECT_FALSE(JeNastaveno(Uloha.m_MrizkySamostatne.Array[0]->m_Cena));
  struct Line {
    const char* name;
    int count;
    double base, surcharged, commission, discount;
  };
  const Line lines[] = {{"TAMIR", 5, 3000, 3000, 0, 300},
                        {"QUIRENT", 2, 4000, 4000, 0, 0},
                        {"QUIRENT mřížky", 2, 2000, 2200, 0, 0},
                        {"QUIRENT mřížky samostatně", 0, 0, 0, 0, 0},
                        {"Příslušenství", 1, 250, 250, 0, 0},
                        {"Součty", 10, 9250, 9450, 0, 300}};
  ASSERT_EQ((int)(sizeof(lines) / sizeof(lines[0])), Kalkulace.Count);
  for (int i = 0; i < Kalkulace.Count; i++) {
    const CPolozkaKalkulace& k = *Kalkulace[i];
    const Line& e = lines[i];
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(e.name, k.m_Nazev);
    EXPECT_EQ(e.count, k.m_Pocet);
    EXPECT_EQ(e.base, k.m_ZakladniCena);
    EXPECT_EQ(e.surcharged, k.m_CenaSPriplatky);
    EXPECT_EQ(e.commission, k.m_CastkaProvize);
    EXPECT_EQ(e.discount, k.m_CastkaRabatu);
  }
  EXPECT_FALSE(JeNastaveno(Kalkulace[0]->m_Provize));
  EXPECT_EQ(10.0, Kalkulace[0]->m_Rabat);
  EXPECT_EQ(0.0, Kalkulace[4]->m_Provize);
  EXPECT_FALSE(JeNastaveno(Kalkulace[4]->m_Rabat));
}

// ---- The sample job in the open dialog ---------------------------------------

namespace {
HWND Panel(HWND dialog) {
  for (HWND w = ::FindWindowExA(dialog, nullptr, "#32770", nullptr); w; w = ::FindWindowExA(dialog, w, "#32770", nullptr))
    if (::GetDlgItem(w, IDC_FILEINFO_STAVBA)) return w;
  return nullptr;
}

// The sample job of the install tree, beside the installed program.
std::string SampleJob() {
  std::string program = INSTALLED_PROGRAM;
  program = program.substr(0, program.rfind('\\'));
  return program.substr(0, program.rfind('\\')) + "\\Spolecne\\Ukazky\\Ukazka.KVX";
}
}  // namespace

// Ctrl+O opens in the jobs folder, and the panel shows the sample job's header.
TEST_F(Job, CtrlOShowsTheSampleJobInThePanel) {
  const std::string sample = jobs + "Ukazka.KVX";
  ASSERT_TRUE(::CopyFileA(SampleJob().c_str(), sample.c_str(), FALSE)) << SampleJob();
  CUlohaVELUNA job;
  ASSERT_TRUE(ReadJob(sample, job));
  ASSERT_EQ(2, job.m_Data.m_Skupiny.Count) << "groups Přízemí and Patro";
  int rooms = 0, radiators = 0, links = 0;
  for (int g = 0; g < job.m_Data.m_Skupiny.Count; ++g) {
    CProvozniSkupina* group = job.m_Data.m_Skupiny.Array[g];
    rooms += group->m_Mistnosti.Count;
    for (int r = 0; r < group->m_Mistnosti.Count; ++r) {
      radiators += group->m_Mistnosti.Array[r]->m_Telesa.Count;
      links += group->m_Mistnosti.Array[r]->m_Vazby.Count;
      const CMistnost& room = *group->m_Mistnosti.Array[r];
      EXPECT_EQ(room.m_Telesa.Count, room.m_PozadovanyPocetTeles) << "the entered nT of room " << (const char*)room.m_Cislo;
    }
  }
  EXPECT_EQ(5, rooms);
  EXPECT_EQ(4, radiators);
  EXPECT_EQ(1, links);
  // The main road works on it as it stands: its groups ticked, and the three
  // price lists named as the "Radiátory" page finds the sample files.
  for (int g = 0; g < job.m_Data.m_Skupiny.Count; ++g)
    EXPECT_TRUE(job.m_Data.m_Skupiny.Array[g]->JeVybrana()) << g;
  EXPECT_EQ("velunatelesa.p80", std::string(job.m_CenikRadiatoru));
  EXPECT_EQ("velunakonvektory.p80", std::string(job.m_CenikKonvektoru));
  EXPECT_EQ("velunamrizky.csv", std::string(job.m_CenikMrizek));

  std::string stavba, projektant;
  ::SetFocus(frame->m_hWnd);
  ModalWatchdog watchdog(30000);
  KeyboardState ctrl(kCtrl);
  ::PostMessageA(::GetFocus(), WM_KEYDOWN, 'O', 1);
  ::PostMessageA(::GetFocus(), WM_KEYUP, 'O', 0xC0000001);
  PostTask([&] {
    HWND box = nullptr, list = nullptr, panel = nullptr;
    const bool ready = PumpUntil([&] {
      box = ::GetActiveWindow();
      list = box ? ShellFileList(box) : nullptr;
      panel = box ? Panel(box) : nullptr;
      return list && panel && FindListItem(list, "Ukazka.KVX") >= 0;
    }, 20000);
    ScreenshotOnFailure shot(box, "job_open_sample");
    if (!ready) {
      ADD_FAILURE() << "the open dialog did not show the jobs folder with the sample";
      if (box) ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, FindListItem(list, "Ukazka.KVX"), (LPARAM)&state);
    PumpUntil([&] { return !GetItemText(panel, IDC_FILEINFO_STAVBA).empty(); });
    stavba = GetItemText(panel, IDC_FILEINFO_STAVBA);
    projektant = GetItemText(panel, IDC_FILEINFO_PROJEKTANT);
    ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  });
  PumpMessages();
  EXPECT_EQ(std::string(job.m_Popis), stavba);
  EXPECT_EQ("Ing. Jana Nováková", projektant);
  EXPECT_EQ(nullptr, JobWindow()) << "a cancelled dialog opens nothing";
}

// ---- The job window at the frame's smallest size ---------------------------------


// At 800 x 630 the job window fits the MDI client area, also from a stored
// placement larger than that area, and on every page of the sample job every
// control lies where it can be seen and used, with its text whole.
TEST_F(Job, AtTheSmallestFrameEveryPageIsInReachAndNothingIsCut) {
  frame->ShowWindow(SW_RESTORE);
  frame->SetWindowPos(nullptr, 0, 0, 800, 630, SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages();
  CRect area;
  ::GetClientRect(frame->m_hWndMDIClient, &area);
  ::MapWindowPoints(frame->m_hWndMDIClient, nullptr, (POINT*)&area, 2);
  WINDOWPLACEMENT* stored = reinterpret_cast<WINDOWPLACEMENT*>(g_Config.JobWindowPlacement);
  for (bool withPlacement : {false, true}) {
    SCOPED_TRACE(withPlacement ? "stored placement 1100 x 700" : "no stored placement");
    *stored = WINDOWPLACEMENT{};
    if (withPlacement) {
      stored->length = sizeof(WINDOWPLACEMENT);
      stored->showCmd = SW_SHOWNORMAL;
      stored->rcNormalPosition = {40, 30, 1140, 730};
    }
    ASSERT_TRUE(frame->OpenFile(SAMPLE_JOB));
    CDlg_Main* window = JobWindow();
    ASSERT_NE(window, nullptr);
    ScreenshotOnFailure shot(frame->m_hWnd, "job_smallest");
    CRect holder;
    window->m_pHolder->GetWindowRect(&holder);
    EXPECT_TRUE(area.left <= holder.left && area.top <= holder.top && holder.right <= area.right &&
                holder.bottom <= area.bottom)
        << "holder (" << holder.left << ", " << holder.top << ", " << holder.right << ", " << holder.bottom
        << ") in the MDI area (" << area.left << ", " << area.top << ", " << area.right << ", " << area.bottom << ")";
    EXPECT_TRUE(ControlsOutOfReach(window->m_hWnd).empty()) << Lines(ControlsOutOfReach(window->m_hWnd));
    for (int i = 0; i < CDlg_Main::PAGES; ++i) {
      ClickTab(window->m_Tab, i);
      ASSERT_EQ(i, window->m_Tab.GetCurSel());
      HWND page = window->m_Pages[i]->m_hWnd;
      SCOPED_TRACE(testing::Message() << "page " << TabCaptions()[i]);
      EXPECT_TRUE(::IsWindowVisible(page));
      EXPECT_TRUE(ControlsOutOfReach(page).empty()) << Lines(ControlsOutOfReach(page));
      EXPECT_TRUE(CutTexts(page).empty()) << Lines(CutTexts(page));
      if (!withPlacement) SaveScreenshotAs(frame->m_hWnd, ("job_page_" + std::to_string(i) + ".png").c_str());
    }
    CloseWithoutSaving();
  }
  *stored = WINDOWPLACEMENT{};
}

// ---- The dialogs of the job window at the smallest frame ------------------------------

namespace {

// The fit checks of the pages, for a dialog or a sheet's page, and for the
// dialogs it holds (a page of its own tabs).
void ExpectFits(HWND dialog) {
  EXPECT_TRUE(ControlsOutOfReach(dialog).empty()) << Lines(ControlsOutOfReach(dialog));
  EXPECT_TRUE(CutTexts(dialog).empty()) << Lines(CutTexts(dialog));
  EXPECT_TRUE(OverlappingControls(dialog).empty()) << Lines(OverlappingControls(dialog));
  for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    char name[16] = "";
    ::GetClassNameA(c, name, sizeof(name));
    if (::IsWindowVisible(c) && strcmp(name, "#32770") == 0) ExpectFits(c);
  }
}

// A dialog on the designer's road (not a message box), top-level in this thread.
bool IsRoadDialog(HWND w) { return !::GetDlgItem(w, 0xFFFF) && ::IsWindowEnabled(w); }

// Checks the dialog (each page in turn for a property sheet) and keeps a
// screenshot of each as dlg_<name>[_<page>].png.
void CheckDialog(const std::string& name, HWND dialog) {
  SCOPED_TRACE("dialog " + name + " \"" + GetText(dialog) + "\"");
  PumpMessages();
  HWND tab = PropSheet_GetTabControl(dialog);
  if (!tab || !::IsChild(dialog, tab)) {
    SaveScreenshotAs(dialog, ("dlg_" + name + ".png").c_str());
    ExpectFits(dialog);
    return;
  }
  const int pages = TabCtrl_GetItemCount(tab);
  for (int i = 0; i < pages; ++i) {
    PropSheet_SetCurSel(dialog, nullptr, i);
    PumpMessages();
    HWND page = PropSheet_GetCurrentPageHwnd(dialog);
    SCOPED_TRACE(testing::Message() << "page " << i << " \"" << GetText(page) << "\"");
    SaveScreenshotAs(dialog, ("dlg_" + name + "_" + std::to_string(i) + ".png").c_str());
    EXPECT_TRUE(ControlsOutOfReach(dialog).empty()) << Lines(ControlsOutOfReach(dialog));
    EXPECT_TRUE(CutTexts(dialog).empty()) << Lines(CutTexts(dialog));
    ExpectFits(page);
  }
}

CMistnost* FirstRoom() {
  CMistnost* first = nullptr;
  Uloha.m_Data.ProMistnosti([&](CProvozniSkupina&, CMistnost& m) {
    if (!first) first = &m;
  });
  return first;
}

struct DialogRoad {
  const char* name;
  int tab;  // the job window's page shown first
  // Shows the dialog as the designer does; a modal one returns when it closes.
  std::function<void(CMainFrame*, CWnd* page)> open;
};

void Command(CMainFrame* frame, UINT id) { frame->SendMessage(WM_COMMAND, id); }

const DialogRoad kDialogRoads[] = {
    {"room", 4, [](CMainFrame*, CWnd* page) { static_cast<CPage_Mistnosti*>(page)->EditRoom_Mi(FirstRoom()); }},
    {"links", 4,
     [](CMainFrame*, CWnd* page) {
       CDlg_Vazby links(&Uloha.m_Data, FirstRoom(), page);
       links.DoModal();
     }},
    {"radiator_count", 4, [](CMainFrame*, CWnd* page) { CDlg_PocetTeles(page).DoModal(); }},
    {"duplicate_rooms", 4, [](CMainFrame*, CWnd* page) { CDlg_DuplMi2(page).DoModal(); }},
    {"factor_question", 3, [](CMainFrame*, CWnd* page) { CDlg_Zmena_Fi(page).DoModal(); }},
    {"factor_0", 3, [](CMainFrame*, CWnd* page) { CDlgSelectFi0(page).DoModal(); }},
    {"factor_x", 3, [](CMainFrame*, CWnd* page) { CDlgSelectFix(page).DoModal(); }},
    {"factor_p", 3, [](CMainFrame*, CWnd* page) { CDlgSelectFip(page).DoModal(); }},
    {"qtp_question", 5, [](CMainFrame*, CWnd* page) { CDlg_DotazQTp(page).DoModal(); }},
    {"calculator", 5, [](CMainFrame*, CWnd* page) { Click(::GetDlgItem(page->m_hWnd, IDC_NAVRH_KALKULATOR)); }},
    {"options", 0, [](CMainFrame* frame, CWnd*) { Command(frame, ID_MOZNOSTI); }},
    {"job_data", 0, [](CMainFrame* frame, CWnd*) { Command(frame, ID_UDAJE_ZAKAZKY); }},
    {"sections", 0, [](CMainFrame* frame, CWnd*) { Command(frame, ID_FILE_PRINT_PREVIEW); }},
    {"about", 0, [](CMainFrame* frame, CWnd*) { Command(frame, ID_APP_ABOUT); }},
};

}  // namespace

// At 800 x 630 every dialog that the job window's pages and menu open shows
// every control whole inside itself, with its text whole and nothing over
// another; the print preview that the report-sections dialog leads to too.
TEST_F(Job, AtTheSmallestFrameEveryDialogShowsWhole) {
  frame->ShowWindow(SW_RESTORE);
  frame->SetWindowPos(nullptr, 0, 0, 800, 630, SWP_NOZORDER | SWP_NOACTIVATE);
  g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;  // no orientation question
  ASSERT_TRUE(frame->OpenFile(SAMPLE_JOB));
  CDlg_Main* window = JobWindow();
  ASSERT_NE(window, nullptr);
  for (const DialogRoad& road : kDialogRoads) {
    SCOPED_TRACE(road.name);
    ClickTab(window->m_Tab, road.tab);
    bool seen = false;
    ActOnNext(IsRoadDialog, [&](HWND dialog) {
      seen = true;
      CheckDialog(road.name, dialog);
      // The sections dialog goes on to the preview.
      ::PostMessageA(dialog, WM_COMMAND, std::string(road.name) == "sections" ? IDOK : IDCANCEL, 0);
    }, 2000, road.name);
    {
      ModalWatchdog watchdog(60000);
      road.open(frame, window->m_Pages[road.tab]);
    }
    PumpUntil([&] { return seen; }, 30000);
    EXPECT_TRUE(seen);
    PumpMessages();
  }
  ASSERT_NE(nullptr, frame->m_pPreview) << "the preview after the sections dialog";
  PumpMessages();
  SaveScreenshotAs(frame->m_hWnd, "dlg_preview.png");
  HWND preview = frame->m_pPreview->m_hWnd;
  EXPECT_TRUE(ControlsOutOfReach(preview).empty()) << Lines(ControlsOutOfReach(preview));
  EXPECT_TRUE(CutTexts(preview).empty()) << Lines(CutTexts(preview));
  frame->ClosePreview();
  PumpMessages();
  CloseWithoutSaving();
}

// At 800 x 630 the preview opens maximised; as it closes the MDI client
// maximises the job window under it, and the frame gives it its place back.
// Maximised then, the menu bar holds the job window's system menu and its
// minimise, restore and close buttons, and the restore button or Ctrl+F5
// gives the job window back the place it had.
TEST_F(Job, AfterThePreviewTheMenuBarGivesTheJobWindowBack) {
  SizeFrame(false);
  g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;  // no orientation question
  ASSERT_TRUE(frame->OpenFile(SAMPLE_JOB));
  CDlg_Main* window = JobWindow();
  ASSERT_NE(window, nullptr);
  const HWND holder = window->m_pHolder->m_hWnd;
  auto placed = [&] {
    CRect r;
    ::GetWindowRect(holder, &r);
    ::MapWindowPoints(nullptr, frame->m_hWndMDIClient, (POINT*)&r, 2);
    return r;
  };
  const CRect normal = placed();
  HMENU menu = ::GetMenu(frame->m_hWnd);
  const int items = ::GetMenuItemCount(menu);
  ScreenshotOnFailure shot(frame->m_hWnd, "after_preview");
  for (const char* way : {"restore button", "Ctrl+F5"}) {
    SCOPED_TRACE(way);
    ActOnNext(IsRoadDialog, [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDOK, 0); }, 2000, "sections");
    {
      ModalWatchdog watchdog(60000);
      Command(frame, ID_FILE_PRINT_PREVIEW);
    }
    ASSERT_TRUE(PumpUntil([&] { return frame->m_pPreview != nullptr; }));
    PumpMessages();
    ASSERT_TRUE(frame->m_pPreview->m_pHolder->IsZoomed());
    SaveScreenshotAs(frame->m_hWnd, "preview_open_800x630.png");
    // The preview's own close command, as its menu gives it.
    Command(frame, ID_PREVIEW_CLOSE);
    PumpMessages();
    ASSERT_EQ(nullptr, frame->m_pPreview);
    EXPECT_FALSE(::IsZoomed(holder));
    EXPECT_EQ(normal, placed());
    EXPECT_EQ(items, ::GetMenuItemCount(menu));
    SaveScreenshotAs(frame->m_hWnd, "preview_closed_800x630.png");
    frame->MDIMaximize(window->m_pHolder);
    PumpMessages();
    ASSERT_TRUE(::IsZoomed(holder));
    EXPECT_EQ(menu, ::GetMenu(frame->m_hWnd));
    ASSERT_EQ(items + 4, ::GetMenuItemCount(menu));
    EXPECT_EQ(::GetSystemMenu(holder, FALSE), ::GetSubMenu(menu, 0));
    if (std::string(way) == "Ctrl+F5") {
      ::SetFocus(PageField(IDC_ZAK_STAVBA));
      PressKey(VK_F5, kCtrl);
    } else {
      frame->SetForegroundWindow();
      ASSERT_TRUE(ClickMenuBarItem(frame->m_hWnd, SC_RESTORE));
    }
    PumpMessages();
    EXPECT_FALSE(::IsZoomed(holder));
    EXPECT_EQ(normal, placed());
    EXPECT_EQ(items, ::GetMenuItemCount(menu));
    SaveScreenshotAs(frame->m_hWnd, "preview_restored_800x630.png");
  }
  CloseWithoutSaving();
}

// At 800 x 630, with the first room of the sample job given wide values (a
// heat loss of six digits, a temperature below zero), every number of every
// sheet of every grid on every page is whole in its column, and a header too
// wide for its column gives its whole text in its tooltip.
TEST_F(Job, AtTheSmallestFrameEveryGridShowsItsNumbersWhole) {
  frame->ShowWindow(SW_RESTORE);
  frame->SetWindowPos(nullptr, 0, 0, 800, 630, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(frame->OpenFile(SAMPLE_JOB));
  CDlg_Main* window = JobWindow();
  ASSERT_NE(window, nullptr);
  ScreenshotOnFailure shot(frame->m_hWnd, "job_grid_numbers");
  CMistnost* room = FirstRoom();
  ASSERT_NE(nullptr, room);
  room->m_Q = 123456;
  room->m_ti = -15.5;
  for (int i = 0; i < CDlg_Main::PAGES; ++i) {
    ClickTab(window->m_Tab, i);
    PumpMessages();
    SCOPED_TRACE(testing::Message() << "page " << TabCaptions()[i]);
    for (CGrid* grid : GridsOf(window->m_Pages[i]->m_hWnd)) {
      const int shown = grid->GetActiveViewIndex();
      for (int view = 0; view < grid->m_Views.Count; ++view) {
        SCOPED_TRACE(testing::Message() << "sheet " << view);
        grid->SetActiveView(view);
        PumpMessages();
        EXPECT_TRUE(CutNumbers(*grid).empty()) << Lines(CutNumbers(*grid));
        EXPECT_TRUE(CutHeadersWithoutTooltip(*grid).empty()) << Lines(CutHeadersWithoutTooltip(*grid));
      }
      grid->SetActiveView(shown);
    }
    SaveScreenshotAs(frame->m_hWnd, ("job_wide_page_" + std::to_string(i) + ".png").c_str());
  }
  CloseWithoutSaving();
}

// ---- The toolbar while a job is open ------------------------------------------------

// The toolbar follows the menu's enable rules with the job window active, and
// a click on a button runs the menu's command.
TEST_F(Job, ToolbarFollowsTheMenuAndItsButtonsRunTheCommands) {
  NewJob();
  ASSERT_NE(JobWindow(), nullptr);
  ScreenshotOnFailure shot(frame->m_hWnd, "job_toolbar");
  HWND toolbar = frame->m_wndToolBar.m_hWnd;
  App().OnIdle(0);
  HMENU menu = ::GetMenu(frame->m_hWnd);
  for (int top = 0; top < ::GetMenuItemCount(menu); ++top)
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)::GetSubMenu(menu, top), top);
  for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT, ID_HELP}) {
    const bool inMenu = (::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    EXPECT_EQ(inMenu, programtest::ToolbarButtonEnabled(toolbar, id)) << id;
  }
  EXPECT_TRUE(programtest::ToolbarButtonEnabled(toolbar, ID_FILE_SAVE));
  EXPECT_TRUE(programtest::ToolbarButtonEnabled(toolbar, ID_IMPORT_V9)) << "a job is open";

  // Save: the new job has no file yet, so the name is asked for.
  TypeText(PageField(IDC_ZAK_POPIS), "Z nástrojové lišty");
  const std::string folder = Folder("Lista");
  {
    ModalWatchdog watchdog(30000);
    ASSERT_TRUE(programtest::PostToolbarClick(toolbar, ID_FILE_SAVE));
    AnswerFileDialog(folder + "Lišta");
    PumpMessages();
  }
  PumpMessages();
  EXPECT_TRUE(Exists(folder + "Lišta.KVX"));
  EXPECT_EQ(0, Uloha.m_Zmeneno);

  // New asks about the changed job first.
  Append(IDC_ZAK_POPIS, "!");
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    ASSERT_TRUE(programtest::PostToolbarClick(toolbar, ID_FILE_NEW));
    PumpMessages();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].text.find("uložit?"));
  }
  ASSERT_NE(JobWindow(), nullptr);
  EXPECT_EQ("", GetText(PageField(IDC_ZAK_POPIS))) << "a new job";

  // Open and the V9 import each show their file dialog (cancelled here).
  for (UINT id : {ID_FILE_OPEN, ID_IMPORT_V9}) {
    ModalWatchdog watchdog(30000);
    ASSERT_TRUE(programtest::PostToolbarClick(toolbar, id));
    AnswerFileDialog("");
    PumpMessages();
    ASSERT_NE(JobWindow(), nullptr) << id;
  }

  HtmlHelpFn previous = SetHtmlHelpEntry(RecordHelp);
  g_helpTopics.clear();
  ASSERT_TRUE(programtest::PostToolbarClick(toolbar, ID_HELP));
  PumpMessages();
  SetHtmlHelpEntry(previous);
  EXPECT_EQ(std::vector<std::string>{std::string(g_HelpPath) + "::/VELUNA.html"}, g_helpTopics);
}

// ---- Print without a printer ---------------------------------------------------------

namespace {

// The printers of the test's Wine prefix: without the tests' spooler only
// the test printer that the engine's tests install, which they install again.
std::vector<std::string> Printers() {
  DWORD needed = 0, count = 0;
  ::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed ? needed : 1);
  if (!::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count)) return {};
  const PRINTER_INFO_4A* printers = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
  std::vector<std::string> names;
  for (DWORD i = 0; i < count; ++i) names.push_back(printers[i].pPrinterName);
  return names;
}

void RemovePrinters() {
  for (const std::string& name : Printers()) {
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!::OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &access)) continue;
    ::DeletePrinter(printer);
    ::ClosePrinter(printer);
  }
}

}  // namespace

// With the tests' spooler switched off and no printer installed: Ctrl+P and
// the toolbar's printer take the report sections and then say so in a box of
// the frame, instead of ending without a word; no document is left behind.
TEST_F(Job, WithoutAPrinterPrintSaysSoInABoxOfTheFrame) {
  RemovePrinters();
  ASSERT_EQ(std::vector<std::string>{}, Printers());
  // A document an earlier preview left keeps the printer it was made with.
  frame->DestroyPrintDocument();
  g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;  // no orientation question
  ASSERT_TRUE(frame->OpenFile(SAMPLE_JOB));
  ASSERT_NE(JobWindow(), nullptr);
  ScreenshotOnFailure shot(frame->m_hWnd, "job_no_printer");
  const struct {
    const char* name;
    std::function<void()> print;
  } roads[] = {
      {"Ctrl+P",
       [] {
         ::SetFocus(PageField(IDC_ZAK_POPIS));
         KeyboardState ctrl(kCtrl);
         ::PostMessageA(::GetFocus(), WM_KEYDOWN, 'P', 1);
         ::PostMessageA(::GetFocus(), WM_KEYUP, 'P', 0xC0000001);
         PumpMessages();
       }},
      {"toolbar", [] { ASSERT_TRUE(programtest::PostToolbarClick(frame->m_wndToolBar.m_hWnd, ID_FILE_PRINT)); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    std::string text;
    HWND owner = nullptr;
    bool answered = false;
    ActOnNext([](HWND w) { return GetText(w) == "Sestava dokumentu"; },
              [&](HWND sections) {
                ActOnNext([](HWND w) { return ::GetDlgItem(w, 0xFFFF) != nullptr; },
                          [&](HWND box) {
                            text = MessageBoxText(box);
                            owner = ::GetWindow(box, GW_OWNER);
                            answered = true;
                            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                          },
                          4000, "a box after the sections");
                ::PostMessageA(sections, WM_COMMAND, IDOK, 0);
              },
              2000, "the sections dialog");
    {
      ModalWatchdog watchdog(60000);
      road.print();
      PumpUntil([&] { return answered; }, 30000);
    }
    EXPECT_EQ("Není k dispozici žádná tiskárna.\n\nNainstalujte tiskárnu ve Windows. Bez tiskárny můžete "
              "dokument uložit jako PDF v náhledu: Soubor, Náhled a v něm Uložit jako.",
              text);
    EXPECT_EQ(frame->m_hWnd, owner);
    PumpMessages();
    EXPECT_EQ(nullptr, frame->m_pDocument);
  }
}

// With no printer installed, every printer command says why in the box that
// "Tisk…" shows, instead of showing nothing at all: "Nastavení tiskárny…" and
// "Vzhled stránky…" (whose sheet does not open without a printer), with and
// without the preview, and the preview's own print.
TEST_F(Job, WithoutAPrinterEveryPrinterCommandSaysWhy) {
  RemovePrinters();
  ASSERT_EQ(std::vector<std::string>{}, Printers());
  frame->DestroyPrintDocument();
  g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;  // no orientation question
  ASSERT_TRUE(frame->OpenFile(SAMPLE_JOB));
  ScreenshotOnFailure shot(frame->m_hWnd, "job_no_printer_commands");
  const char kNoPrinter[] = "Není k dispozici žádná tiskárna.\n\nNainstalujte tiskárnu ve Windows. Bez tiskárny "
                            "můžete dokument uložit jako PDF v náhledu: Soubor, Náhled a v něm Uložit jako.";
  for (bool preview : {false, true}) {
    if (preview) {
      ActOnNext([](HWND w) { return GetText(w) == "Sestava dokumentu"; },
                [](HWND sections) { ::PostMessageA(sections, WM_COMMAND, IDOK, 0); }, 2000, "the sections dialog");
      ModalWatchdog watchdog(60000);
      frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
      ASSERT_TRUE(PumpUntil([&] { return frame->m_pPreview != nullptr; }));
    }
    std::vector<UINT> commands = {ID_FILE_PRINT_SETUP, ID_FILE_PAGE_SETUP};
    if (preview) commands.push_back(ID_PREVIEW_FRAME_PRINT);
    for (UINT id : commands) {
      SCOPED_TRACE(testing::Message() << "command " << id << (preview ? " in the preview" : ""));
      MessageBoxRecorder boxes;
      {
        ModalWatchdog watchdog(30000);
        frame->SendMessage(WM_COMMAND, id);
        PumpMessages();
      }
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ(kNoPrinter, boxes.Boxes()[0].text);
      EXPECT_EQ(frame->m_hWnd, boxes.Boxes()[0].owner);
      EXPECT_EQ(preview, frame->m_pDocument != nullptr) << "only the preview's document stays";
    }
  }
  frame->ClosePreview();
  frame->DestroyPrintDocument();
  PumpMessages();
}

// ---- Message boxes ----------------------------------------------------------------------

// A box shows over the page or dialog that asks, and a box without a caption
// of its own bears the program's title.
TEST_F(Job, BoxesShowOverTheWindowThatAsks) {
  ASSERT_TRUE(frame->OpenFile(SAMPLE_JOB));
  ASSERT_NE(JobWindow(), nullptr);
  frame->SetWindowPos(nullptr, 300, 200, 900, 700, SWP_NOZORDER);
  PumpMessages();
  CWnd* page = JobWindow()->m_Pages[0];
  struct Seen {
    std::string caption;
    RECT rect;
  };
  std::vector<Seen> seen;
  // Looked at from the box's own modal loop, once it shows.
  auto look = [&] {
    ActOnNext([](HWND w) { return ::GetDlgItem(w, 0xFFFF) != nullptr; },
              [&](HWND box) {
                RECT r;
                ::GetWindowRect(box, &r);
                seen.push_back({GetText(box), r});
                ::PostMessageA(box, WM_COMMAND, IDOK, 0);
              });
  };
  // The page asks with its own window; the framework's box asks the active
  // window, and goes over the page that holds the focus.
  look();
  ::SetFocus(PageField(IDC_ZAK_POPIS));
  PMessageBox(page->m_hWnd, "Otázka stránky", "", MB_OK);
  look();
  ::SetFocus(PageField(IDC_ZAK_POPIS));
  AfxMessageBox("Zpráva programu", MB_OK);
  look();
  ::SetFocus(PageField(IDC_ZAK_POPIS));
  PMessageBox(page->m_hWnd, "Chyba stránky", "Chyba", MB_OK);
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ(programtest::kTitle, seen[0].caption);
  EXPECT_EQ(programtest::kTitle, seen[1].caption);
  EXPECT_EQ("Chyba", seen[2].caption);
  CRect over;
  page->GetWindowRect(&over);
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.caption);
    EXPECT_NEAR((over.left + over.right) / 2, (s.rect.left + s.rect.right) / 2, 2);
    EXPECT_NEAR((over.top + over.bottom) / 2, (s.rect.top + s.rect.bottom) / 2, 2);
  }
}
