// The job file (*.KVX, and the backup *.~KV of the same form): registration
// of its classes, the version mark, the writer, the reader and the header
// read behind the open dialog's panel.
#pragma once

#include "UlohaVELUNA.h"

class CIdStream;

enum {
  REGISTRACE_ULOHA = 0,        // whole jobs, for reading and writing
  REGISTRACE_HLAVICKA = 2      // only the job header, for the open dialog
};

// 1 when every registration succeeded; any other mode registers nothing.
int RegisterJobClasses(CIdStream& stream, int mode);

// 1 when a file with this mark can be read. With a path the refusal is shown,
// with a null path it is silent.
int CheckJobFileMark(const char* mark, const char* path);

// Writes the job through a temporary file that replaces the target only when
// everything was written; 1 on success, which clears the modified flag. A
// failure is shown and leaves an existing target as it was.
int ZapisUlohu(const char* path, CUlohaVELUNA* job);

// The same write without a message and without touching the modified flag;
// a failure leaves its status and error in the stream.
int ZapisUlohuTise(const char* path, CUlohaVELUNA* job, CIdStream& stream);
// The message of a failed write: the path, the stream's error and status texts.
void UkazChybuZapisu(const char* path, CIdStream& stream);

// Reads a job file into the job; 1 on success. Every refusal is shown and
// answers 0 with the job as it was.
int CtiUlohu(const char* path, CUlohaVELUNA* job);

// The job's header reader behind the open dialog's panel (the window
// framework's CFileInfo is implemented over it): building (the job's
// description), designer, investor (the customer) and the note.
class CHlavickaUlohy {
public:
  // The stream stays the caller's.
  explicit CHlavickaUlohy(CIdStream* stream);
  // 1 when the file could be opened. The four texts are set only for a job
  // file ("KVX", not a backup) whose mark is accepted and whose header reads.
  int Cti(const char* path, CString& stavba, CString& projektant, CString& investor,
          CString& poznamka);

private:
  CIdStream* m_Stream;
  CMistnost* m_AktualniMistnost;  // kept while the private job is built
  CUlohaVELUNA m_Uloha;
  int m_Pripraveno;
};
