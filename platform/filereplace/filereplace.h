// The one way the writers of every layer replace a file: a temporary file
// "<target>.tmp" beside the target, put in the target's place in one step
// once every byte reached it. The temporary file has one name per target, so
// the next write of a target replaces what a killed write left of it.
#pragma once

#include <string>

namespace filereplace {

// "<target>.tmp", in the target's folder, so that putting it in place is one
// step on one disk.
std::wstring TemporaryOf(const std::wstring& target);

// Why a write of the target must not begin, checked before anything is
// written: 0, or the system's error code: no name (ERROR_INVALID_NAME), a
// read-only file or a folder at the target (ERROR_ACCESS_DENIED; Windows
// refuses to replace a read-only file, Wine would replace it), or a
// temporary file whose name would be longer than a path may be
// (ERROR_FILENAME_EXCED_RANGE; under Wine it could be made but not removed).
unsigned long Refusal(const std::wstring& target);

// Puts the temporary file in the target's place in one step: at every moment
// the target's name carries the old or the new file. 0, else the system's
// error code, and both files stay as they were.
unsigned long MoveIntoPlace(const std::wstring& temporary, const std::wstring& target);

// A path in the ANSI code page, as the programs hold their paths.
std::wstring FromAnsi(const char* path);

// A file written whole or not at all, for a writer of bytes: the temporary
// file is made at once (unless the target is refused); Commit puts it in the
// target's place; a temporary file not committed is removed.
class CReplacingFile {
public:
  explicit CReplacingFile(const std::wstring& target);
  ~CReplacingFile();
  CReplacingFile(const CReplacingFile&) = delete;
  CReplacingFile& operator=(const CReplacingFile&) = delete;
  bool IsOpen() const { return handle_ != nullptr; }
  bool Write(const void* data, size_t size);
  // Flushes and closes the temporary file and puts it in the target's place;
  // false leaves the target as it was and no temporary file.
  bool Commit();
  // The system's error code of the first failure, 0 while there is none.
  unsigned long Error() const { return error_; }

private:
  void Discard();
  void Fail();  // takes the calling thread's last error
  std::wstring target_, temporary_;
  void* handle_ = nullptr;
  bool failed_ = false;
  unsigned long error_ = 0;
};

}  // namespace filereplace
