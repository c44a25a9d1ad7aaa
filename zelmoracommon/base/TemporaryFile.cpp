/*
 * Replaces a file by way of a neighbour with .tmp added to its name, so the target changes only
 * once the new content is written and closed. After OpenTemporaryFile and the caller's writing,
 * CloseIntoPlace finishes the job or removes the temporary. Errors travel as errno numbers, with 0
 * for success.
 */
#include "TemporaryFile.h"

#include <errno.h>
#include <windows.h>

#include "Folders.h"
#include "filereplace.h"

CString TemporaryFileOf(const char* target) { return CString(target) + ".tmp"; }

FILE* OpenTemporaryFile(const char* target, const char* mode) {
  errno = ErrnoOfReplaceError(filereplace::Refusal(filereplace::FromAnsi(target)));
  return errno == 0 ? fopen(TemporaryFileOf(target), mode) : nullptr;
}

bool RemoveTemporaryFile(const char* target) {
  const std::wstring temporary = filereplace::TemporaryOf(filereplace::FromAnsi(target));
  // A file that is already gone counts as removed.
  return DeleteFileW(temporary.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

int FlushWritten(FILE* file) {
  errno = 0;
  if (fflush(file) == 0 && !ferror(file)) return 0;
  // EIO keeps a failure without a reason from reading as success.
  return errno != 0 ? errno : EIO;
}

int PutInPlace(const char* temporary, const char* target) {
  return ErrnoOfReplaceError(filereplace::MoveIntoPlace(filereplace::FromAnsi(temporary), filereplace::FromAnsi(target)));
}

int CloseIntoPlace(FILE* file, const char* target, unsigned long long* size) {
  int err = FlushWritten(file);
  // Asked before fclose, which ends the stream.
  const long written = ftell(file);
  if (size != nullptr) *size = written > 0 ? static_cast<unsigned long long>(written) : 0;
  errno = 0;
  // Under Wine the close of a full disk's file may fail without a reason.
  if (fclose(file) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  if (err == 0) err = PutInPlace(TemporaryFileOf(target), target);
  if (err != 0) RemoveTemporaryFile(target);
  return err;
}
