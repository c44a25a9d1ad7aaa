#include "replacefile.h"

#include <windows.h>

namespace xlswriter {

namespace {
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}
}  // namespace

CReplacingFile::CReplacingFile(const char* target) : target_(target ? target : "") {
  char temp[MAX_PATH];
  // Beside the target, so the replace stays on one volume; fails on a missing folder.
  if (target_.empty() || !GetTempFileNameA(FolderOf(target_).c_str(), "xls", 0, temp)) return;
  temp_ = temp;
  HANDLE h = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DeleteFileA(temp);
    temp_.clear();
    return;
  }
  handle_ = h;
}

CReplacingFile::~CReplacingFile() { Discard(); }

bool CReplacingFile::Write(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (handle_ && !failed_ && size > 0) {
    DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size), written = 0;
    if (!WriteFile(handle_, bytes, chunk, &written, nullptr) || written != chunk) failed_ = true;
    bytes += written;
    size -= written;
  }
  return handle_ && !failed_;
}

bool CReplacingFile::Commit() {
  if (!handle_ || failed_) return false;
  bool ok = FlushFileBuffers(handle_) != 0;
  ok = CloseHandle(handle_) != 0 && ok;
  handle_ = nullptr;
  // A target held open without shared delete access (a spreadsheet program
  // has it open) makes the replace fail and stays as it was.
  ok = ok && MoveFileExA(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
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
