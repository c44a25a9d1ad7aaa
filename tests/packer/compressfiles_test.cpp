// CompressFiles over a table of folders: what it packs (checked afterwards
// with 7-Zip on the Linux side) and how it fails.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>
#include <string.h>

#include <string>
#include <vector>

#include "packer_support.h"
#include "testsupport.h"

using namespace packertest;

namespace {

struct FileSpec {
  const char* Name;
  Content Kind;
  uint64_t Size;
  const char* Method;  // expected in the archive; nullptr: the mask leaves it out
  bool ReadOnly;
};

struct FolderRow {
  const char* Folder;
  const char* Mask;
  const char* Archive;
  bool FromInside;  // the archive named without folder, the folder current (as the monitor calls)
  std::vector<FileSpec> Files;
};

const char kReport[] = "KALDEN-CD7.2-1A2B-240305-090701";

size_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters = {sizeof(counters)};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters.PeakWorkingSetSize;
}

}  // namespace

TEST(CompressFiles, PacksTheMatchingFilesOfEachFolder) {
  CompressFilesFn compress = Packer();
  ASSERT_NE(nullptr, compress);
  std::string report = kReport;
  const FolderRow rows[] = {
      {"report", "KALDEN-CD7.2-1A2B-240305-090701.*", "KALDEN-CD7.2-1A2B-240305-090701.7Z", true,
       {{"KALDEN-CD7.2-1A2B-240305-090701.DMP", Content::Random, 300000, "Copy", false},
        {"KALDEN-CD7.2-1A2B-240305-090701.TXT", Content::Text, 20000, "Deflate", false},
        {"KALDEN-CD7.2-1A2B-240305-090701.INF", Content::Text, 700, "Deflate", false},
        {"KALDEN-CD7.2-1A2B-240305-090701.DTA", Content::Empty, 0, "", false},
        {"KALDEN-CD7.2-1A2B-240301-080000.TXT", Content::Text, 500, nullptr, false},
        {"jiný.TXT", Content::Text, 500, nullptr, false}}},
      {"čeština", "*", "Hlášení.7z", false,
       {{"Zpráva č. 1.TXT", Content::Text, 5000, "Deflate", false},
        {"Příliš žluťoučký kůň.dat", Content::Random, 3000, "Copy", false},
        {"Čtení jen pro čtení.txt", Content::Text, 300, "Deflate", true},
        {"ŘÍDKÝ ÚČET.TXT", Content::Text, 1, "Copy", false}}},
      {"large", "*.DMP", "VELKY.7Z", true,
       {{"VELKY.DMP", Content::Text, 40u << 20, "Deflate", false},
        {"VELKY.TXT", Content::Text, 100, nullptr, false}}},
      {"empty", "*.*", "PRAZDNE.7Z", false,
       {{"A.TXT", Content::Empty, 0, "", false}, {"B.DTA", Content::Empty, 0, "", false}}},
  };
  for (const FolderRow& row : rows) {
    std::string folder = Expected().Subfolder(row.Folder);
    for (const FileSpec& file : row.Files) {
      ASSERT_TRUE(WriteContent(folder + file.Name, file.Kind, file.Size)) << file.Name;
      if (file.ReadOnly) SetFileAttributesA((folder + file.Name).c_str(), FILE_ATTRIBUTE_READONLY);
    }
    // Folders are not packed, nor an older archive of the same name.
    CreateDirectoryA((folder + "podsložka").c_str(), nullptr);
    WriteContent(folder + "podsložka\\" + row.Files[0].Name, Content::Text, 10);
    WriteContent(folder + row.Archive, Content::Random, 1000, 7);

    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof(previous), previous);
    if (row.FromInside) SetCurrentDirectoryA(folder.c_str());
    std::string archive = row.FromInside ? std::string(row.Archive) : folder + row.Archive;
    char error[10000] = "stale";
    size_t peak = PeakWorkingSet();
    int result = compress(archive.c_str(), folder.c_str(), row.Mask, error, sizeof(error));
    size_t grown = PeakWorkingSet() - peak;
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(1, result) << row.Folder << ": " << error;
    EXPECT_STREQ("", error) << row.Folder;
    // Files are streamed: the packer never holds a large file whole.
    EXPECT_LT(grown, 16u << 20) << row.Folder;
    EXPECT_FALSE(Exists(folder + row.Archive + ".part")) << row.Folder;

    Expected().Archive(folder + row.Archive);
    for (const FileSpec& file : row.Files)
      if (file.Method) Expected().Entry(file.Name, file.Method, folder + file.Name);
  }
}

namespace {

struct FailureRow {
  const char* Case;
  std::string Archive, Folder, Mask;
  std::string Expected;  // the text up to the system's reason
  DWORD Code;            // the system's error code named at the end
};

}  // namespace

TEST(CompressFiles, FailuresNameTheFileOrMaskAndLeaveNoArchive) {
  CompressFilesFn compress = Packer();
  ASSERT_NE(nullptr, compress);
  std::string folder = Expected().Subfolder("failures");
  WriteContent(folder + "R.TXT", Content::Text, 3000);
  WriteContent(folder + "R.DMP", Content::Random, 3000);
  // The file the monitor would pack is held open by another program.
  HANDLE locked = CreateFileA((folder + "R.DMP").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, locked);
  const FailureRow rows[] = {
      {"folder missing", folder + "chybí\\R.7Z", folder + "chybí", "R.*",
       "Složku " + folder + "chybí\\ nelze otevřít: ", ERROR_FILE_NOT_FOUND},
      {"nothing matches", folder + "X.7Z", folder, "X.*",
       "Ve složce " + folder + " neodpovídá masce X.* žádný soubor: ", ERROR_FILE_NOT_FOUND},
      {"file locked", folder + "R.7Z", folder, "R.*", "Soubor " + folder + "R.DMP nelze otevřít: ",
       ERROR_SHARING_VIOLATION},
      {"archive cannot be made", folder + "nová složka\\R.7Z", folder, "R.*",
       "Archiv " + folder + "nová složka\\R.7Z nelze vytvořit: ", ERROR_PATH_NOT_FOUND},
  };
  for (const FailureRow& row : rows) {
    // An older archive of that name stays as it was.
    bool old = WriteContent(row.Archive, Content::Text, 50);
    std::vector<unsigned char> before = testsupport::ReadFileBytes(row.Archive);
    char error[10000] = "stale";
    EXPECT_EQ(0, compress(row.Archive.c_str(), row.Folder.c_str(), row.Mask.c_str(), error, sizeof(error)))
        << row.Case;
    std::string text = error;
    EXPECT_EQ(row.Expected, text.substr(0, row.Expected.size())) << row.Case;
    std::string code = "(kód " + std::to_string(row.Code) + ")";
    EXPECT_EQ(code, text.substr(text.size() - std::min(text.size(), code.size()))) << row.Case << ": " << text;
    EXPECT_GT(text.size(), row.Expected.size() + code.size() + 1) << row.Case << ": the system's reason is missing";
    EXPECT_EQ(old, Exists(row.Archive)) << row.Case;
    EXPECT_EQ(before, testsupport::ReadFileBytes(row.Archive)) << row.Case;
    EXPECT_FALSE(Exists(row.Archive + ".part")) << row.Case;
    if (old) DeleteFileA(row.Archive.c_str());
  }
  CloseHandle(locked);

  // A small buffer gets as much of the text as it holds, terminated.
  char small[20];
  memset(small, 'x', sizeof(small));
  EXPECT_EQ(0, compress((folder + "X.7Z").c_str(), folder.c_str(), "X.*", small, 12));
  EXPECT_EQ(11u, strlen(small));
  EXPECT_EQ("Ve složce ", std::string(small).substr(0, 10));
  EXPECT_EQ('x', small[12]);
  EXPECT_EQ(0, compress((folder + "X.7Z").c_str(), folder.c_str(), "X.*", nullptr, 0));
  EXPECT_FALSE(Exists(folder + "X.7Z"));
}

// An archive that does not fit on its disk: the failure is told with the
// system's reason, an older archive stays and no partial one is left.
TEST(CompressFiles, AFullDiskLeavesTheOldArchive) {
  const std::string disk = testsupport::SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  CompressFilesFn compress = Packer();
  ASSERT_NE(nullptr, compress);
  const std::string folder = testsupport::TempFolder("packer_fulldisk");
  WriteContent(folder + "R.DMP", Content::Random, 200000);
  const std::string archive = disk + "R.7Z";
  ASSERT_TRUE(testsupport::WriteFileBytes(archive, {'o', 'l', 'd'}));
  char error[10000] = "";
  EXPECT_EQ(0, compress(archive.c_str(), folder.c_str(), "R.*", error, sizeof(error)));
  EXPECT_NE(std::string::npos, std::string(error).find("(kód " + std::to_string(ERROR_DISK_FULL) + ")")) << error;
  EXPECT_EQ((std::vector<unsigned char>{'o', 'l', 'd'}), testsupport::ReadFileBytes(archive));
  EXPECT_EQ(std::vector<std::string>{"R.7Z"}, testsupport::FilesIn(disk));
}
