// Writers never leave a partial target: they write a temporary file in the
// target's folder and move it over the target only when it is complete.
#include <windows.h>

#include <algorithm>

#include "output.h"

namespace qir {
namespace {

// False with the system's error code of the first failure in *error.
bool WriteAll(const std::wstring& path, const std::vector<unsigned char>& bytes, DWORD* error) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20)), written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) {
      *error = GetLastError();
      ok = false;
    } else if (written != chunk) {
      *error = ERROR_DISK_FULL;  // a short write without an error: the disk took no more
      ok = false;
    }
    done += written;
  }
  if (!FlushFileBuffers(file) && ok) {
    *error = GetLastError();
    ok = false;
  }
  if (!CloseHandle(file) && ok) {
    *error = GetLastError();
    ok = false;
  }
  return ok;
}

}  // namespace

bool ReplaceFile(const std::wstring& path, const std::vector<unsigned char>& bytes, unsigned long* error) {
  DWORD failure = 0;
  const bool replaced = [&] {
    if (path.empty()) {
      failure = ERROR_INVALID_NAME;
      return false;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
      failure = ERROR_ACCESS_DENIED;  // a read-only target is refused before anything is written
      return false;
    }
    // One name per target: the next write of the target replaces what a
    // write killed part way left.
    const std::wstring temporary = path + L".tmp";
    if (!WriteAll(temporary, bytes, &failure)) {
      DeleteFileW(temporary.c_str());
      return false;
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      failure = GetLastError();
      DeleteFileW(temporary.c_str());
      return false;
    }
    return true;
  }();
  if (error) *error = replaced ? 0 : failure;
  return replaced;
}

}  // namespace qir
