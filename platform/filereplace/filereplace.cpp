#include "filereplace.h"

#include <windows.h>

namespace filereplace {

std::wstring TemporaryOf(const std::wstring& target) { return target + L".tmp"; }

unsigned long Refusal(const std::wstring& target) {
  if (target.empty()) return ERROR_INVALID_NAME;
  if (TemporaryOf(target).size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return ERROR_ACCESS_DENIED;
  return 0;
}

unsigned long MoveIntoPlace(const std::wstring& temporary, const std::wstring& target) {
  // A read-only target that appeared since the write began is refused too.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
  if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return GetLastError();
}

std::wstring FromAnsi(const char* path) {
  if (!path || !*path) return std::wstring();
  const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  std::wstring wide(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], length);
  if (!wide.empty()) wide.pop_back();
  return wide;
}

CReplacingFile::CReplacingFile(const std::wstring& target) : target_(target) {
  error_ = Refusal(target_);
  if (error_ != 0) return;
  const std::wstring temporary = TemporaryOf(target_);
  HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Fail();  // a missing folder, one that takes no file, or a write of the target under way
    return;
  }
  temporary_ = temporary;
  handle_ = h;
}

CReplacingFile::~CReplacingFile() { Discard(); }

void CReplacingFile::Fail() {
  failed_ = true;
  if (error_ == 0) error_ = GetLastError();
}

bool CReplacingFile::Write(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (handle_ && !failed_ && size > 0) {
    DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size), written = 0;
    if (!WriteFile(handle_, bytes, chunk, &written, nullptr)) {
      Fail();
    } else if (written != chunk) {
      failed_ = true;  // a short write without an error: the disk took no more
      if (error_ == 0) error_ = ERROR_DISK_FULL;
    }
    bytes += written;
    size -= written;
  }
  return handle_ && !failed_;
}

bool CReplacingFile::Commit() {
  if (!handle_ || failed_) return false;
  bool ok = FlushFileBuffers(handle_) != 0;
  if (!ok) Fail();
  if (!CloseHandle(handle_) && ok) {
    Fail();
    ok = false;
  }
  handle_ = nullptr;
  // A target held open without shared delete access (a spreadsheet program
  // has it open) makes the move fail and stays as it was.
  if (ok) {
    const unsigned long moved = MoveIntoPlace(temporary_, target_);
    if (moved != 0) {
      failed_ = true;
      if (error_ == 0) error_ = moved;
      ok = false;
    }
  }
  if (ok) temporary_.clear();
  return ok;
}

void CReplacingFile::Discard() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
  if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
  temporary_.clear();
}

}  // namespace filereplace
