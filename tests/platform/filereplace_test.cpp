// The one way every layer's writers replace a file: what is refused before
// anything is written, and what a finished or failed write leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "filereplace.h"
#include "testsupport.h"

using namespace testsupport;

namespace {

std::wstring Wide(const std::string& path) { return filereplace::FromAnsi(path.c_str()); }

}  // namespace

// A target whose temporary file's path would reach MAX_PATH characters is
// refused, as are no name, a read-only file and a folder; the longest target
// whose temporary file fits is written and leaves no temporary file.
TEST(FileReplace, RefusesBeforeWritingWhatCannotBeReplaced) {
  const std::string folder = FolderOfLength("filereplace", 200);
  const std::string longest = folder + std::string(MAX_PATH - 1 - 4 - folder.size(), 'a');
  const std::string locked = folder + "zamceny.bin";
  ASSERT_TRUE(WriteFileBytes(locked, {'o', 'l', 'd'}));
  ASSERT_TRUE(::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  const struct {
    std::string target;
    unsigned long refusal;
  } cases[] = {
      {longest, 0},
      {longest + "b", ERROR_FILENAME_EXCED_RANGE},
      {"", ERROR_INVALID_NAME},
      {locked, ERROR_ACCESS_DENIED},
      {folder.substr(0, folder.size() - 1), ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(c.refusal, filereplace::Refusal(Wide(c.target)));
    filereplace::CReplacingFile file(Wide(c.target));
    EXPECT_EQ(c.refusal == 0, file.IsOpen());
    const bool written = file.Write("new", 3) && file.Commit();
    EXPECT_EQ(c.refusal == 0, written);
    EXPECT_EQ(c.refusal, file.Error());
  }
  const std::vector<unsigned char> bytes = ReadFileBytes(longest);
  EXPECT_EQ("new", std::string(bytes.begin(), bytes.end()));
  ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  const std::vector<unsigned char> kept = ReadFileBytes(locked);
  EXPECT_EQ("old", std::string(kept.begin(), kept.end()));
  EXPECT_EQ((std::vector<std::string>{longest.substr(folder.size()), "zamceny.bin"}), FilesIn(folder));
}

// A write not committed, and one whose move is refused (the target made
// read-only meanwhile), leave the target as it was and no temporary file;
// a temporary file a killed write left is replaced by the next write.
TEST(FileReplace, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  const std::string folder = TempFolder("filereplace2");
  const std::string target = folder + "cil.bin";
  ASSERT_TRUE(WriteFileBytes(target, {'o', 'l', 'd'}));
  ASSERT_TRUE(WriteFileBytes(target + ".tmp", std::vector<unsigned char>(5000, 0xD0)));
  { filereplace::CReplacingFile abandoned(Wide(target)); ASSERT_TRUE(abandoned.Write("new", 3)); }
  {
    filereplace::CReplacingFile file(Wide(target));
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ((unsigned long)ERROR_ACCESS_DENIED, file.Error());
  }
  ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  const std::vector<unsigned char> kept = ReadFileBytes(target);
  EXPECT_EQ("old", std::string(kept.begin(), kept.end()));
  EXPECT_EQ(std::vector<std::string>{"cil.bin"}, FilesIn(folder));
}
