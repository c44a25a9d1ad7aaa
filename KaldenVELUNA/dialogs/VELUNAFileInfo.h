// The open dialog's panel for job files: the window framework's CFileInfo
// filled by the job's header reader.
#pragma once

#include "SouborUlohy.h"
#include "pfiledialog.h"

class CVELUNAFileInfo : public CFileInfo {
public:
  // The stream stays the caller's.
  explicit CVELUNAFileInfo(CIdStream* stream);
  // 1 when the file could be opened; fills building, designer, investor and
  // note from a job file's header, the other texts stay as they are.
  int GetFileInfo(const char* path) override;

private:
  CHlavickaUlohy m_Hlavicka;
};
