// What an archive written by a test must hold, written down for the 7z
// check that runs on the Linux side after the test program
// (tests/support/check_7z.py): real 7-Zip tests, lists and extracts it.
#pragma once

#include <stdio.h>

#include <string>

namespace testsupport {

class ArchiveExpectations {
public:
  // The folder named by ARCHIVE_CHECK_DIR, emptied (read-only files too),
  // as a Windows path with a trailing backslash; the list goes into it.
  ArchiveExpectations();
  ~ArchiveExpectations();
  const std::string& Folder() const { return folder_; }
  // A subfolder of the folder, made empty.
  std::string Subfolder(const std::string& name);
  // The archive (a Windows path inside the folder) that the entries below belong to.
  void Archive(const std::string& path);
  // An entry named (ANSI) as given, with 7-Zip's method name ("Copy",
  // "Deflate", "" for an empty file, "*" for any) and the bytes of the file
  // sameAs; withTime also compares the time and the read-only attribute.
  void Entry(const std::string& name, const char* method, const std::string& sameAs, bool withTime = true);
  // An entry whose bytes begin with prefix.
  void EntryStarting(const std::string& name, const char* method, const std::string& prefix);

private:
  std::string Relative(const std::string& path) const;
  std::string folder_;
  FILE* list_ = nullptr;
};

// Deletes the folder's content, clearing read-only attributes first.
void EmptyFolder(const std::string& folder);
// ANSI (the process's code page) to UTF-8.
std::string Utf8(const std::string& ansi);

}  // namespace testsupport
