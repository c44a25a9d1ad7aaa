#include "replacefile.h"

#include <windows.h>

namespace xlswriter {

namespace {
// The path up to and with its last separator; empty for a bare name.
std::string FolderPrefix(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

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
  // Beside the target, so the replace stays on one volume. Made here rather
  // than by GetTempFileName, which under Wine answers a name in a folder
  // where it could make no file and so hides why.
  const std::string folder = FolderPrefix(target_);
  const DWORD start = GetTickCount();
  for (DWORD n = 0; n < 0x10000; ++n) {
    char name[32];
    wsprintfA(name, "xls%04X.tmp", (unsigned)((start + n) & 0xFFFF));
    const std::string temp = folder + name;
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      temp_ = temp;
      handle_ = h;
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  Fail();  // a missing folder, one that takes no file, or no free name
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
