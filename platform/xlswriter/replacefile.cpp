#include "replacefile.h"

#include <windows.h>

namespace xlswriter {

CReplacingFile::CReplacingFile(const char* target) : target_(target ? target : "") {
  if (target_.empty()) {
    error_ = ERROR_INVALID_NAME;
    return;
  }
  // Windows refuses to replace a read-only file, Wine would replace it:
  // refused here, before anything is written.
  const DWORD attributes = GetFileAttributesA(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    error_ = ERROR_ACCESS_DENIED;
    return;
  }
  // Beside the target, so the replace stays on one volume, under the one
  // name "<target>.tmp": what a write killed part way left is replaced by the
  // next write of the same target. Made here rather than by GetTempFileName,
  // which under Wine answers a name in a folder where it could make no file
  // and so hides why.
  const std::string temp = target_ + ".tmp";
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Fail();  // a missing folder, one that takes no file, or a write of the target under way
    return;
  }
  temp_ = temp;
  handle_ = h;
}

void CReplacingFile::Fail() {
  failed_ = true;
  if (error_ == 0) error_ = GetLastError();
}

CReplacingFile::~CReplacingFile() { Discard(); }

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
  if (!CloseHandle(handle_)) {
    Fail();
    ok = false;
  }
  handle_ = nullptr;
  // A target held open without shared delete access (a spreadsheet program
  // has it open) makes the replace fail and stays as it was.
  if (ok && !MoveFileExA(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail();
    ok = false;
  }
  if (ok) temp_.clear();
  return ok;
}

void CReplacingFile::Discard() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
  if (!temp_.empty()) DeleteFileA(temp_.c_str());
  temp_.clear();
}

}  // namespace xlswriter
