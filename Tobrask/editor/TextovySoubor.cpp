#include "TextovySoubor.h"

#include <errno.h>
#include <string.h>

#include "Folders.h"

namespace tobrask {

bool CTextovySoubor::Open(const char* path, const char* mode) {
  Close();
  const bool writing = mode[0] == 'w';
  target_ = writing ? path : "";
  errno = 0;
  file_ = fopen(writing ? CString(path) + ".tmp" : CString(path), writing ? "wt" : "rt");
  if (file_ == nullptr) {
    error_ = writing ? WriteFailureText(path, errno) : OpenFailureText(path, errno);
    target_.Empty();
  }
  return file_ != nullptr;
}

// The run-time library may report a write that failed for a full disk only
// in the file's error state at the last flush, never in fclose.
bool CTextovySoubor::Close() {
  if (file_ == nullptr) return true;
  errno = 0;
  bool ok = target_.IsEmpty() || (fflush(file_) == 0 && !ferror(file_));
  int err = errno;
  const long size = target_.IsEmpty() ? 0 : ftell(file_);
  ok = fclose(file_) == 0 && ok;
  if (err == 0) err = errno;
  file_ = nullptr;
  if (target_.IsEmpty()) return ok;
  const CString temporary = target_ + ".tmp";
  if (ok) {
    try {
      CFile::Replace(temporary, target_);
    } catch (CFileException* e) {
      err = ErrnoOfFileCause(e->m_cause);
      e->Delete();
      ok = false;
    }
  }
  if (!ok) {
    error_ = WriteFailureText(target_, err != 0 ? err : EIO, size > 0 ? static_cast<unsigned long long>(size) : 0);
    remove(temporary);
  }
  target_.Empty();
  return ok;
}

void CTextovySoubor::Zahod() {
  if (file_ == nullptr) return;
  fclose(file_);
  file_ = nullptr;
  if (!target_.IsEmpty()) remove(target_ + ".tmp");
  target_.Empty();
}

bool CTextovySoubor::ReadLine(CString& line) {
  line.Empty();
  if (file_ == nullptr) return false;
  char buffer[512];
  bool any = false;
  while (fgets(buffer, sizeof buffer, file_)) {
    any = true;
    size_t length = strlen(buffer);
    const bool end = length > 0 && buffer[length - 1] == '\n';
    if (end) buffer[--length] = '\0';
    line += buffer;
    if (end) break;
  }
  return any;
}

void CTextovySoubor::Rewind() {
  if (file_) rewind(file_);
}

void CTextovySoubor::WriteLine(const char* text) {
  if (file_ == nullptr) return;
  fputs(text, file_);
  fputc('\n', file_);
}

}  // namespace tobrask
