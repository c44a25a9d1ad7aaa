#include <gtest/gtest.h>

#include <errno.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include "Folders.h"
#include "appprofile.h"
#include "regtest.h"
#include "testsupport.h"

namespace {

const structRegDirName kTable[] = {
  {"Ceniky", "Adresare", "Ceniky"},
  {"Export", "Adresare", "PDF"},
  {"ArchivVx", "Adresare", "Vx"},
  {"Zakazky", "Adresare", "Zakázky"},
  {"Volna", nullptr, nullptr},
  {nullptr, nullptr, nullptr},
};

void RemoveTree(const std::string& folder) {
  std::string base = folder.back() == '\\' ? folder : folder + "\\";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((base + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(base + name);
      else
        DeleteFileA((base + name).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(base.c_str());
}

std::string DocumentsFolder() {
  char path[MAX_PATH] = "";
  SHGetSpecialFolderPathA(nullptr, path, CSIDL_PERSONAL, FALSE);
  return path;
}

void WriteText(const std::string& path, const char* text) {
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, file) << path;
  fputs(text, file);
  fclose(file);
}

// The folder dialog, answered by the test.
struct Chooser {
  static int calls;
  static std::string answer, caption, initial;
  static int Choose(HWND, const char* caption_, const char*, char* path, int network, const char* initial_) {
    ++calls;
    caption = caption_;
    initial = initial_;
    EXPECT_EQ(0, network);
    strcpy(path, answer.c_str());
    return answer.empty() ? 0 : 1;
  }
};
int Chooser::calls;
std::string Chooser::answer, Chooser::caption, Chooser::initial;

std::vector<std::string> g_logoSteps;
void LogoHide() { g_logoSteps.push_back("hide"); }
void LogoWait() { g_logoSteps.push_back("wait"); }

// Each test has its own key under HKCU\Software and its own folders.
class DocumentFolders : public ::testing::Test {
protected:
  DocumentFolders()
    : name_(::testing::UnitTest::GetInstance()->current_test_info()->name()),
      key_("ZTest_Fold_" + name_),
      area_(HKEY_CURRENT_USER, "Software\\" + key_),
      temp_(testsupport::TempFolder(name_.c_str())) {
    Chooser::calls = 0;
    Chooser::answer.clear();
    previousChooser_ = SetTargetDirectoryChooser(&Chooser::Choose);
    g_logoSteps.clear();
  }
  ~DocumentFolders() override {
    SetTargetDirectoryChooser(previousChooser_);
    SetStartupLogo(nullptr, nullptr);
    RemoveTree(temp_);
    RemoveTree(DocumentsFolder() + "\\" + key_);
  }

  int Run() { return VytvoritAdresareProDokumenty(nullptr, key_.c_str(), "Kalden-VELUNA", kTable); }
  std::string Folder(const char* value) {
    return regtest::Read(HKEY_CURRENT_USER, "Software\\" + key_ + "\\Kalden-VELUNA\\Adresare", value).Text();
  }
  regtest::Value Root() { return regtest::Read(HKEY_CURRENT_USER, "Software\\" + key_ + "\\Path", "DOCUMENTS"); }
  void SeedRoot(const std::string& root) {
    ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, "Software\\" + key_ + "\\Path", "DOCUMENTS", root));
  }
  void ExpectFoldersUnder(const std::string& root) {
    EXPECT_EQ(root + "Ceniky", Folder("Ceniky"));
    EXPECT_EQ(root + "Export", Folder("PDF"));
    EXPECT_EQ(root + "ArchivVx", Folder("Vx"));
    EXPECT_EQ(root + "Zakazky", Folder("Zakázky"));
    for (const char* folder : {"Ceniky", "Export", "ArchivVx", "Zakazky", "Volna"})
      EXPECT_EQ(1, DirectoryExists((root + folder).c_str())) << folder;
  }

  std::string name_, key_;
  regtest::Area area_;
  std::string temp_;
  TargetDirectoryChooser previousChooser_;
};

TEST_F(DocumentFolders, SeededRootGetsEveryFolderAndItsStoredPath) {
  std::string root = temp_ + "Dokumenty";  // stored without a trailing backslash
  SeedRoot(root);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(1, Run());
  EXPECT_TRUE(boxes.Boxes().empty());
  ExpectFoldersUnder(root + "\\");
  EXPECT_EQ(static_cast<DWORD>(REG_SZ),
            regtest::Read(HKEY_CURRENT_USER, "Software\\" + key_ + "\\Kalden-VELUNA\\Adresare", "PDF").type);
}

TEST_F(DocumentFolders, StoredFolderIsUsedEvenOutsideTheRoot) {
  std::string root = temp_ + "Koren\\";
  SeedRoot(root);
  std::string elsewhere = temp_ + "Jinde\\Vystupy\\PDF";
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, "Software\\" + key_ + "\\Kalden-VELUNA\\Adresare", "PDF",
                                 elsewhere));
  EXPECT_EQ(1, Run());
  EXPECT_EQ(1, DirectoryExists(elsewhere.c_str()));
  EXPECT_EQ(elsewhere, Folder("PDF"));  // not rewritten
  EXPECT_EQ(0, DirectoryExists((root + "Export").c_str()));
  EXPECT_EQ(root + "Ceniky", Folder("Ceniky"));
}

TEST_F(DocumentFolders, FirstRunAnsweredYesUsesTheDefaultFolderAndStoresIt) {
  std::string proposed = DocumentsFolder() + "\\" + key_;
  testsupport::MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  SetStartupLogo(LogoHide, LogoWait);
  EXPECT_EQ(1, Run());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Programy ZELMORA", boxes.Boxes()[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), boxes.Boxes()[0].flags);
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Toto je první spuštění programů ZELMORA z tohoto uživatelského účtu.\n\n"));
  EXPECT_NE(std::string::npos, boxes.Boxes()[0].text.find("Přejete si použít standardní výchozí složku?"));
  EXPECT_EQ(0, Chooser::calls);
  EXPECT_EQ((std::vector<std::string>{"hide", "wait"}), g_logoSteps);  // the logo closed before the box
  EXPECT_EQ(proposed, Root().Text());
  ExpectFoldersUnder(proposed + "\\");

  // A second start asks nothing and keeps everything.
  testsupport::MessageBoxRecorder again;
  EXPECT_EQ(1, Run());
  EXPECT_TRUE(again.Boxes().empty());
  EXPECT_EQ(proposed, Root().Text());
}

TEST_F(DocumentFolders, FirstRunAnsweredNoTakesTheChosenFolder) {
  std::string proposed = DocumentsFolder() + "\\" + key_;
  std::string chosen = temp_ + "Vybrana";
  ASSERT_TRUE(CreateDirectoryA(chosen.c_str(), nullptr));
  Chooser::answer = chosen;
  testsupport::MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  EXPECT_EQ(1, Run());
  EXPECT_EQ(1, Chooser::calls);
  EXPECT_EQ("Výchozí složka pro zakázky a ostatní výstupní data", Chooser::caption);
  EXPECT_EQ(proposed, Chooser::initial);
  EXPECT_EQ(chosen, Root().Text());
  EXPECT_EQ(0, DirectoryExists(proposed.c_str()));  // made for the question, removed again
  ExpectFoldersUnder(chosen + "\\");
}

TEST_F(DocumentFolders, FirstRunWithTheDialogCancelledOrTheProposalChosenKeepsTheProposal) {
  std::string proposed = DocumentsFolder() + "\\" + key_;
  for (std::string answer : {std::string(), proposed}) {
    RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + key_).c_str());
    for (char& c : answer) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Chooser::answer = answer;
    testsupport::MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    EXPECT_EQ(1, Run()) << answer;
    EXPECT_EQ(proposed, Root().Text()) << answer;
    EXPECT_EQ(1, DirectoryExists((proposed + "\\Zakazky").c_str())) << answer;
  }
}

TEST_F(DocumentFolders, RootOfAnotherTypeCountsAsMissing) {
  DWORD number = 0x00434241;
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, "Software\\" + key_ + "\\Path", "DOCUMENTS", REG_DWORD, &number, 4));
  testsupport::MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  EXPECT_EQ(1, Run());
  EXPECT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), Root().type);
}

TEST_F(DocumentFolders, WrongArgumentsAnswerZero) {
  EXPECT_EQ(0, VytvoritAdresareProDokumenty(nullptr, "", "Kalden-VELUNA", kTable));
  EXPECT_EQ(0, VytvoritAdresareProDokumenty(nullptr, key_.c_str(), nullptr, kTable));
  EXPECT_EQ(0, VytvoritAdresareProDokumenty(nullptr, key_.c_str(), "Kalden-VELUNA", nullptr));
  EXPECT_FALSE(Root().found);
}

TEST_F(DocumentFolders, FolderThatCannotBeCreatedIsShownAndEndsTheRun) {
  // A file stands where a level of the root should be.
  WriteText(temp_ + "soubor", "x");
  std::string root = temp_ + "soubor\\Koren";
  SeedRoot(root);
  SetStartupLogo(LogoHide, LogoWait);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(0, Run());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), boxes.Boxes()[0].flags);
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Nepodařilo se vytvořit složku:\n" + root + "\n\n"));
  EXPECT_GT(boxes.Boxes()[0].text.size(), ("Nepodařilo se vytvořit složku:\n" + root + "\n\n").size());
  EXPECT_EQ((std::vector<std::string>{"hide", "wait"}), g_logoSteps);
  EXPECT_TRUE(Folder("Ceniky").empty());
}

TEST_F(DocumentFolders, CreateFolderPathMakesEveryLevel) {
  std::string deep = temp_ + "a\\b\\c";
  EXPECT_EQ(1, CreateFolderPath(nullptr, deep.c_str()));
  EXPECT_EQ(1, DirectoryExists(deep.c_str()));
  EXPECT_EQ(1, CreateFolderPath(nullptr, (deep + "\\").c_str()));  // existing levels are fine
}

class CompanyFile : public ::testing::Test {
protected:
  CompanyFile() : folder_(testsupport::TempFolder("company")) {
    CreateDirectoryA((folder_ + "QKT").c_str(), nullptr);
  }
  ~CompanyFile() override { RemoveTree(folder_); }
  std::string folder_;
};

TEST_F(CompanyFile, SecondLineIsTheCompanysRegistryName) {
  struct Row { const char* content; int answer; const char* name; };
  const Row rows[] = {
    {"Firma s.r.o.\nZELMORA_TOPENI\n3\n", 1, "ZELMORA_TOPENI"},
    {"Firma\r\nFirma Topení\r\n", 1, "Firma Topení"},
    {"Firma\nPosledni", 1, "Posledni"},
    {"Jen jeden radek\n", 0, ""},
    {"Firma\n\nTreti\n", 0, ""},
    {"", 0, ""},
  };
  for (const Row& row : rows) {
    WriteText(folder_ + "QKT\\Register.txt", row.content);
    CString name("stare");
    EXPECT_EQ(row.answer, DejNazevRegistru(folder_.c_str(), name)) << row.content;
    EXPECT_STREQ(row.name, name) << row.content;
  }
  // The folder may come without its trailing backslash.
  WriteText(folder_ + "QKT\\Register.txt", "a\nBEZ_LOMITKA\n");
  CString name;
  EXPECT_EQ(1, DejNazevRegistru(folder_.substr(0, folder_.size() - 1).c_str(), name));
  EXPECT_STREQ("BEZ_LOMITKA", name);
  EXPECT_STREQ("BEZ_LOMITKA", DejNazevRegistruNeboVychozi(folder_.c_str()));
}

TEST_F(CompanyFile, MissingFileGivesTheMakersName) {
  CString name("stare");
  EXPECT_EQ(0, DejNazevRegistru(folder_.c_str(), name));
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_STREQ("ZELMORA", DejNazevRegistruNeboVychozi(folder_.c_str()));
  WriteText(folder_ + "QKT\\Register.txt", "jen jeden\n");
  EXPECT_STREQ("ZELMORA", DejNazevRegistruNeboVychozi(folder_.c_str()));
}

// The parent folder from the program's path: the help files, the common
// folder and the preview's help topic are all found through it.
TEST(ProgramParentFolder, CutsTheProgramPathTwiceAndNamesNoFolderWithoutABackslash) {
  const struct { const char* program; const char* parent; } rows[] = {
      {"C:\\Programy\\Kalden\\KaldenVELUNA.exe", "C:\\Programy"},
      {"\\\\server\\share\\Kalden\\KaldenVELUNA.exe", "\\\\server\\share"},
      {"C:\\KaldenVELUNA.exe", "C:"},  // a program in the root: the root
      {"KaldenVELUNA.exe", ""},          // no folder at all, not the file name
      {"", ""},                          // the module path could not be read
  };
  for (const auto& row : rows) EXPECT_STREQ(row.parent, ProgramParentFolder(row.program)) << row.program;
  const CString own = ProgramParentFolder();
  EXPECT_FALSE(own.IsEmpty());
  EXPECT_NE('\\', own[own.GetLength() - 1]) << own;
}

class HelpFiles : public ::testing::Test {
protected:
  HelpFiles()
    : key_(std::string("ZTest_Help_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
      area_(HKEY_LOCAL_MACHINE, "Software\\" + key_),
      folder_(testsupport::TempFolder(key_.c_str())) {
    previous_ = AfxGetAppProfile();
    AfxSetAppProfile(&profile_);
    profile_.SetRegistryKey(key_.c_str());
  }
  ~HelpFiles() override {
    AfxSetAppProfile(previous_);
    RemoveTree(folder_);
  }
  void SeedHelpFolder(const std::string& folder) {
    ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, "Software\\" + key_ + "\\Common\\Path", "HELP", folder));
  }
  static std::string FallbackFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    *strrchr(path, '\\') = 0;
    *strrchr(path, '\\') = 0;
    return std::string(path) + "\\spolecne\\Help\\";
  }

  std::string key_;
  regtest::Area area_;
  std::string folder_;
  CWinAppProfile profile_;
  CWinAppProfile* previous_;
};

TEST_F(HelpFiles, FindsTheHelpFileInTheRegisteredFolder) {
  WriteText(folder_ + "VELUNA.chm", "chm");
  SeedHelpFolder(folder_.substr(0, folder_.size() - 1));  // without its backslash
  testsupport::MessageBoxRecorder boxes;
  char path[MAX_PATH] = "";
  EXPECT_EQ(1, GetHelpPath(nullptr, "VELUNA", path, sizeof(path)));
  EXPECT_EQ(folder_ + "VELUNA.chm", path);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(HelpFiles, MissingHelpFileIsShown) {
  SeedHelpFolder(folder_);
  testsupport::MessageBoxRecorder boxes;
  char path[MAX_PATH] = "";
  EXPECT_EQ(0, GetHelpPath(nullptr, "Zakazka", path, sizeof(path)));
  EXPECT_EQ(folder_ + "Zakazka.chm", path);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Soubor s nápovědou\n" + folder_ + "Zakazka.chm\nnebyl nalezen.", boxes.Boxes()[0].text);
  EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), boxes.Boxes()[0].flags);
}

TEST_F(HelpFiles, FallsBackToTheCommonFolderBesideTheProgram) {
  char path[MAX_PATH] = "";
  testsupport::MessageBoxRecorder boxes;
  // No registered folder, then one longer than the buffer.
  EXPECT_EQ(0, GetHelpPath(nullptr, "VELUNA", path, sizeof(path)));
  EXPECT_EQ(FallbackFolder() + "VELUNA.CHM", path);
  SeedHelpFolder(folder_ + std::string(200, 'x'));
  char small[120] = "";
  GetHelpPath(nullptr, "V", small, sizeof(small));
  EXPECT_EQ((FallbackFolder() + "V.CHM").substr(0, sizeof(small) - 1), small);
}

TEST(PathServices, RootPathOfDrivesAndShares) {
  struct Row { const char* path; const char* root; };
  const Row rows[] = {
    {"C:\\Dokumenty\\Zakazky", "C:\\"},
    {"d:", "d:\\"},
    {"\\\\server\\sdileni\\slozka\\x", "\\\\server\\sdileni\\"},
    {"\\\\server\\sdileni", "\\\\server\\sdileni\\"},
  };
  for (const Row& row : rows) {
    char root[MAX_PATH] = "";
    GetRootPath(root, row.path);
    EXPECT_STREQ(row.root, root) << row.path;
  }
}

TEST(PathServices, FilesAndFoldersAreTold) {
  std::string folder = testsupport::TempFolder("exists");
  WriteText(folder + "a.txt", "a");
  EXPECT_EQ(1, FileExists((folder + "a.txt").c_str()));
  EXPECT_EQ(0, FileExists((folder + "b.txt").c_str()));
  EXPECT_EQ(0, FileExists(folder.c_str()));
  EXPECT_EQ(1, DirectoryExists(folder.c_str()));
  EXPECT_EQ(0, DirectoryExists((folder + "a.txt").c_str()));
  RemoveTree(folder);
}

TEST(PathServices, ExpandLongPathNameGivesTheNamesAsStored) {
  std::string folder = testsupport::TempFolder("expand");
  std::string longFolder = folder + "Dlouhy Nazev Slozky";
  ASSERT_TRUE(CreateDirectoryA(longFolder.c_str(), nullptr));
  std::string longFile = longFolder + "\\Soubor S Dlouhym Jmenem.kvx";
  WriteText(longFile, "x");

  char shortPath[MAX_PATH] = "";
  ASSERT_NE(0u, GetShortPathNameA(longFile.c_str(), shortPath, MAX_PATH));
  char result[MAX_PATH] = "";
  int length = ExpandLongPathName(shortPath, result, sizeof(result));
  EXPECT_EQ(static_cast<int>(strlen(result)), length);
  EXPECT_EQ(0, lstrcmpiA(longFile.c_str(), result)) << result;
  EXPECT_NE(nullptr, strstr(result, "Dlouhy Nazev Slozky\\Soubor S Dlouhym Jmenem.kvx")) << result;

  // Components come back in their stored case; slashes become backslashes.
  std::string lower = longFile;
  for (char& c : lower) c = c == '\\' ? '/' : static_cast<char>(tolower(static_cast<unsigned char>(c)));
  ASSERT_EQ(length, ExpandLongPathName(lower.c_str(), result, sizeof(result)));
  EXPECT_NE(nullptr, strstr(result, "Dlouhy Nazev Slozky\\Soubor S Dlouhym Jmenem.kvx")) << result;

  char tiny[10] = "untouched";
  EXPECT_EQ(length + 1, ExpandLongPathName(shortPath, tiny, sizeof(tiny)));
  EXPECT_STREQ("untouched", tiny);
  EXPECT_EQ(0, ExpandLongPathName((folder + "chybi.kvx").c_str(), result, sizeof(result)));
  EXPECT_EQ(0, ExpandLongPathName(nullptr, result, sizeof(result)));
  RemoveTree(folder);
}

TEST(ShellServices, VersionWheelAndMailRefusals) {
  DWORD major = 0, minor = 0;
  EXPECT_TRUE(SUCCEEDED(GetComCtlVersion(&major, &minor)));
  EXPECT_GE(major, 4u);
  int lines = GetMouseScrollLines();
  EXPECT_EQ(lines, GetMouseScrollLines());
  // Refused before any mail client is asked.
  HWND desktop = GetDesktopWindow();
  EXPECT_EQ(0, SendFileByMail(desktop, CString(), "Předmět"));
  EXPECT_EQ(0, SendFileByMail(reinterpret_cast<HWND>(0x1234), "C:\\a.pdf", "Předmět"));
  EXPECT_EQ(0, SendFileByMail(desktop, CString('x', 300), "Předmět"));
}

// Why a write failed, as the drive and the error number tell it: a read-only
// file first, then a disk without room for the size (or ENOSPC), then EACCES.
TEST(WriteFailureReason, ReadOnlyFullDiskOrAccessDenied) {
  const std::string folder = testsupport::TempFolder("write_reason");
  const std::string plain = folder + "plain.txt", locked = folder + "locked.txt", absent = folder + "new.txt";
  ASSERT_TRUE(testsupport::WriteFileBytes(plain, {'a'}));
  ASSERT_TRUE(testsupport::WriteFileBytes(locked, {'a'}));
  ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string readOnly = "Soubor je určen pouze pro čtení.";
  const std::string full = "Na disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.";
  const std::string denied = "Přístup k souboru byl odepřen.";
  const std::string isFolder = "Na místě souboru je složka.";
  const unsigned long long huge = 1ULL << 62;  // more than any disk holds
  const struct {
    const std::string& path;
    int errNo;
    unsigned long long size;
    std::string reason;
  } cases[] = {
      {locked, 0, 0, readOnly},   {locked, ENOSPC, huge, readOnly}, {plain, ENOSPC, 0, full},
      {plain, 0, huge, full},     {absent, 0, huge, full},          {plain, EACCES, 0, denied},
      {plain, EIO, 0, ""},        {plain, 0, 1000, ""},             {absent, 0, 0, ""},
      {folder, EACCES, 0, isFolder},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.reason, (const char*)WriteFailureReason(c.path.c_str(), c.errNo, c.size))
        << c.path << " " << c.errNo << " " << c.size;
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The texts a box gives for a failed file: the drive's reason first, else
// the error number's own text, in Czech; the system's error codes of the
// writers come to the same texts.
TEST(WriteFailureReason, TextsOfErrorNumbersAndSystemCodes) {
  const std::string folder = testsupport::TempFolder("failure_texts");
  const std::string plain = folder + "plain.txt", absent = folder + "new.txt";
  ASSERT_TRUE(testsupport::WriteFileBytes(plain, {'a'}));
  const std::string full = "Na disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.";
  EXPECT_EQ(full, (const char*)WriteFailureText(plain.c_str(), ENOSPC));
  EXPECT_EQ("Chyba při čtení nebo zápisu souboru.", std::string(WriteFailureText(plain.c_str(), EIO)));
  EXPECT_EQ("", std::string(WriteFailureText(plain.c_str(), 0)));
  EXPECT_EQ("Soubor nebo složka neexistuje.", std::string(OpenFailureText(absent.c_str(), ENOENT)));
  // msvcrt answers EACCES for a folder opened as a file.
  EXPECT_EQ("Na místě souboru je složka.", std::string(OpenFailureText(folder.c_str(), EACCES)));
  EXPECT_STREQ("", ErrnoText(0));

  const struct {
    unsigned long code;
    std::string text;
  } codes[] = {
      {ERROR_DISK_FULL, full},
      {ERROR_HANDLE_DISK_FULL, full},
      {ERROR_ACCESS_DENIED, "Přístup k souboru byl odepřen."},
      {ERROR_SHARING_VIOLATION, "Přístup k souboru byl odepřen."},
      {ERROR_PATH_NOT_FOUND, "Soubor nebo složka neexistuje."},
      {ERROR_MOD_NOT_FOUND, "Knihovna nebo některá z knihoven, které potřebuje, nebyla nalezena."},
      {ERROR_NO_MORE_FILES, "Nebyl nalezen žádný soubor."},
      {12345, "Systémová chyba č. 12345."},
  };
  for (const auto& c : codes) EXPECT_EQ(c.text, std::string(SystemErrorText(c.code))) << c.code;
  EXPECT_EQ(ENOSPC, ErrnoOfSystemError(ERROR_DISK_FULL));
  EXPECT_EQ(0, ErrnoOfSystemError(0));
}

// The failures the replacing writers report (a refusal before anything is
// written, a failed write or move) give the reasons the run-time library's
// writers give for the same cause; only a file held open says so.
TEST(Folders, ReplaceFailuresGiveTheReasonOfTheirCause) {
  const std::string path = testsupport::TempFolder("replace_reasons") + "sešit.xls";
  const struct {
    unsigned long code;
    std::string reason;
    bool held;
  } codes[] = {
      {0, "", false},
      {ERROR_FILENAME_EXCED_RANGE, std::string(WriteFailureText(path.c_str(), ENAMETOOLONG)), false},
      {ERROR_INVALID_NAME, "Neplatný název souboru nebo parametr.", false},
      {ERROR_NOT_ENOUGH_MEMORY, "Nedostatek paměti.", false},
      {ERROR_DISK_FULL, "Na disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.", false},
      {ERROR_ACCESS_DENIED, "Přístup k souboru byl odepřen.", false},
      {ERROR_SHARING_VIOLATION, "Soubor je otevřený v jiném programu.", true},
      {ERROR_LOCK_VIOLATION, "Soubor je otevřený v jiném programu.", true},
      {ERROR_WRITE_FAULT, "Chyba při čtení nebo zápisu souboru.", false},
  };
  for (const auto& c : codes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.reason, std::string(ReplaceFailureReason(path.c_str(), c.code)));
    EXPECT_EQ(c.held, HeldByAnotherProgram(c.code));
  }
  EXPECT_EQ(0u, std::string(WriteFailureText(path.c_str(), ENAMETOOLONG)).find("Cesta k souboru je příliš dlouhá: "));
  EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path + "\nNedostatek paměti.",
            std::string(SaveFailureMessage(path.c_str(), "Nedostatek paměti.")));
  EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path, std::string(SaveFailureMessage(path.c_str(), "")));
}

}  // namespace
