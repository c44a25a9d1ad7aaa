/*
 * Reads or writes a text file line by line through one FILE handle. target_ tells the two apart:
 * it holds the path while writing and is empty while reading, so Close and Zahod decide by it
 * whether a temporary file is involved.
 */
#include "TextovySoubor.h"

#include <errno.h>
#include <string.h>

#include "Folders.h"
#include "TemporaryFile.h"

namespace tobrask {

bool CTextovySoubor::Open(const char* path, const char* mode) {
  // A file still being written is finished here and put in its place, not dropped.
  Close();
  const bool writing = mode[0] == 'w';
  target_ = writing ? path : "";
  // An errno left by an earlier call must not end up in the failure text.
  errno = 0;
  file_ = writing ? OpenTemporaryFile(path, "wt") : fopen(path, "rt");
  if (file_ == nullptr) {
    error_ = writing ? WriteFailureText(path, errno) : OpenFailureText(path, errno);
    target_.Empty();
  }
  return file_ != nullptr;
}

// A written file is put in its target's place only once every byte reached
// it (CloseIntoPlace).
bool CTextovySoubor::Close() {
  if (file_ == nullptr) return true;
  FILE* file = file_;
  file_ = nullptr;
  if (target_.IsEmpty()) return fclose(file) == 0;
  unsigned long long size = 0;
  const int err = CloseIntoPlace(file, target_, &size);
  if (err != 0) error_ = WriteFailureText(target_, err, size);
  target_.Empty();
  return err == 0;
}

// Ends writing without CloseIntoPlace, so the target keeps its previous content.
void CTextovySoubor::Zahod() {
  if (file_ == nullptr) return;
  fclose(file_);
  file_ = nullptr;
  if (!target_.IsEmpty()) RemoveTemporaryFile(target_);
  target_.Empty();
}

bool CTextovySoubor::ReadLine(CString& line) {
  line.Empty();
  if (file_ == nullptr) return false;
  char buffer[512];
  bool any = false;
  // A 1200-character line arrives in pieces of 511, 511 and 178 characters; only the last ends
  // with the newline. An empty line still answers true.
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
