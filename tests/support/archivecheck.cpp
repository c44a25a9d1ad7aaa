/*
 * Writes a tab-separated list of what the test archives must hold into a folder that it empties
 * first. The constructor prepares the folder and opens expected.tsv there; Archive then writes an
 * A line, and the F lines after it describe that archive's entries, so it has to be called before
 * them. Names are written as UTF-8 with forward slashes in paths, and each line is flushed at
 * once, so the list survives a test program that ends abruptly.
 */
#include "archivecheck.h"

#include <windows.h>
#include <stdlib.h>

namespace testsupport {

namespace {
// An absolute Unix path is reached through Wine's Z: drive: /tmp/out becomes Z:\tmp\out\. A
// relative path only has its slashes turned and a backslash added, and an empty one stays empty.
std::string UnixToWindows(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  if (!path.empty() && path[0] == '\\') path = "Z:" + path;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}
}  // namespace

std::string Utf8(const std::string& ansi) {
  int length = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, &wide[0], length);
  length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], length, nullptr, nullptr);
  // Both lengths count the terminating zero because the input length was given as -1, so one
  // character is cut off here; a length of 0 must not be decremented.
  utf8.resize(length > 0 ? length - 1 : 0);
  return utf8;
}

// The folder must end with a backslash, because the search mask and the paths are made by plain
// concatenation.
void EmptyFolder(const std::string& folder) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    std::string path = folder + name;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // RemoveDirectoryA takes only an empty folder, so the content has to go first.
      EmptyFolder(path + "\\");
      RemoveDirectoryA(path.c_str());
    } else {
      DeleteFileA(path.c_str());
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

ArchiveExpectations::ArchiveExpectations() {
  const char* dir = getenv("ARCHIVE_CHECK_DIR");
  folder_ = UnixToWindows(dir ? dir : "archivecheck");
  // Each missing folder on the way, from the top.
  for (size_t at = folder_.find('\\', 3); at != std::string::npos; at = folder_.find('\\', at + 1))
    CreateDirectoryA(folder_.substr(0, at).c_str(), nullptr);
  EmptyFolder(folder_);
  list_ = fopen((folder_ + "expected.tsv").c_str(), "wb");
  if (!list_) {
    fprintf(stderr, "cannot write %sexpected.tsv\n", folder_.c_str());
    ExitProcess(3);
  }
}

ArchiveExpectations::~ArchiveExpectations() {
  if (list_) fclose(list_);
}

std::string ArchiveExpectations::Subfolder(const std::string& name) {
  std::string path = folder_ + name + "\\";
  CreateDirectoryA(path.c_str(), nullptr);
  EmptyFolder(path);
  return path;
}

std::string ArchiveExpectations::Relative(const std::string& path) const {
  // A path outside the folder is kept whole; one inside loses the folder's part, so
  // Z:\tmp\out\x\a.txt becomes x/a.txt.
  std::string relative = path.compare(0, folder_.size(), folder_) == 0 ? path.substr(folder_.size()) : path;
  for (char& c : relative)
    if (c == '\\') c = '/';
  return Utf8(relative);
}

void ArchiveExpectations::Archive(const std::string& path) {
  fprintf(list_, "A\t%s\n", Relative(path).c_str());
  fflush(list_);
}

void ArchiveExpectations::Entry(const std::string& name, const char* method, const std::string& sameAs,
                                bool withTime) {
  fprintf(list_, "F\t%s\t%s\t=%s\t%s\n", Utf8(name).c_str(), method, Relative(sameAs).c_str(), withTime ? "t" : "");
  fflush(list_);
}

void ArchiveExpectations::EntryStarting(const std::string& name, const char* method, const std::string& prefix) {
  // The ^ marks a prefix where Entry writes = and a file. The last tab leaves the time column
  // empty, so both kinds of line have five columns.
  fprintf(list_, "F\t%s\t%s\t^%s\t\n", Utf8(name).c_str(), method, Utf8(prefix).c_str());
  fflush(list_);
}

}  // namespace testsupport
