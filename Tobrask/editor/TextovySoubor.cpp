#include "TextovySoubor.h"

#include <errno.h>
#include <string.h>

namespace tobrask {

bool CTextovySoubor::Open(const char* path, const char* mode) {
  Close();
  const char* textMode = mode[0] == 'w' ? "wt" : "rt";
  file_ = fopen(path, textMode);
  if (file_ == nullptr) error_ = strerror(errno);
  return file_ != nullptr;
}

void CTextovySoubor::Close() {
  if (file_) fclose(file_);
  file_ = nullptr;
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
