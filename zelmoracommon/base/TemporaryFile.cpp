#include "TemporaryFile.h"

#include <afx.h>
#include <errno.h>

#include "Folders.h"

CString TemporaryFileOf(const char* target) { return CString(target) + ".tmp"; }

FILE* OpenTemporaryFile(const char* target, const char* mode) {
  errno = 0;
  return fopen(TemporaryFileOf(target), mode);
}

int FlushWritten(FILE* file) {
  errno = 0;
  if (fflush(file) == 0 && !ferror(file)) return 0;
  return errno != 0 ? errno : EIO;
}

int PutInPlace(const char* temporary, const char* target) {
  try {
    CFile::Replace(temporary, target);
    return 0;
  } catch (CFileException* e) {
    const int err = ErrnoOfFileCause(e->m_cause);
    e->Delete();
    return err != 0 ? err : EIO;
  }
}

int CloseIntoPlace(FILE* file, const char* target, unsigned long long* size) {
  int err = FlushWritten(file);
  const long written = ftell(file);
  if (size != nullptr) *size = written > 0 ? static_cast<unsigned long long>(written) : 0;
  errno = 0;
  // Under Wine the close of a full disk's file may fail without a reason.
  if (fclose(file) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  const CString temporary = TemporaryFileOf(target);
  if (err == 0) err = PutInPlace(temporary, target);
  if (err != 0) remove(temporary);
  return err;
}
