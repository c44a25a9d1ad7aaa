// Our own small stand-in for the parts of the MFC class library that the
// system's foundation and data cores use: CObject, an ANSI CString, CFile with
// CFileException, and the message-box seam.
#pragma once

#include <windows.h>
#include <stdarg.h>

#include "cstring.h"

#ifndef ASSERT
#define ASSERT(f) ((void)0)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif

class CObject {
public:
  virtual ~CObject() {}
protected:
  CObject() {}
private:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

class CException : public CObject {
public:
  virtual void Delete() { delete this; }
  virtual BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpContext = nullptr) const;
};

class CFileException : public CException {
public:
  enum {
    none, genericException, fileNotFound, badPath, tooManyOpenFiles,
    accessDenied, invalidFile, removeCurrentDir, directoryFull, badSeek,
    hardIO, sharingViolation, lockViolation, diskFull, endOfFile
  };
  explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
  BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpContext = nullptr) const override;
  static int OsErrorToException(LONG osError);
  static void ThrowOsError(LONG osError, const char* fileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CFile : public CObject {
public:
  enum OpenFlags {
    modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
    shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030, shareDenyNone = 0x0040,
    modeNoInherit = 0x0080, modeCreate = 0x1000, modeNoTruncate = 0x2000,
    typeText = 0x4000, typeBinary = 0x8000
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile();
  CFile(const char* fileName, UINT openFlags);  // throws CFileException*
  ~CFile() override;

  // Answers FALSE and fills *error (when given) instead of throwing.
  virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  virtual void Close();   // throws CFileException* when the handle cannot be closed
  virtual void Abort();   // closes without throwing
  virtual UINT Read(void* buffer, UINT count);          // throws on an OS error
  virtual void Write(const void* buffer, UINT count);   // throws on an OS error or a short write
  virtual LONGLONG Seek(LONGLONG offset, UINT from);
  virtual ULONGLONG GetLength() const;
  virtual ULONGLONG GetPosition() const;
  virtual void SetLength(ULONGLONG newLength);
  virtual void Flush();
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  void SeekToBegin() { Seek(0, begin); }

  CString GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;

  static void Rename(const char* oldName, const char* newName);  // throws
  static void Remove(const char* fileName);                      // throws

  HANDLE m_hFile;
  static const HANDLE hFileNull;

protected:
  CString m_strFileName;
};

// Every message box of the system goes through this seam. A test installs a
// hook that records the box and answers by script, so no test waits on a window.
typedef int (*MessageBoxHook)(HWND owner, const char* text, const char* caption, UINT flags);
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);  // answers the previous hook
int PMessageBox(HWND owner, const char* text, const char* caption, UINT flags);
// Warning beeps go through a seam of the same kind, so tests can count them.
typedef BOOL (*MessageBeepHook)(UINT type);
MessageBeepHook SetMessageBeepHook(MessageBeepHook hook);  // answers the previous hook
BOOL PMessageBeep(UINT type);

// Caption of AfxMessageBox: the application's title, set once at start.
void AfxSetAppTitle(const char* title);
const char* AfxGetAppTitle();
int AfxMessageBox(const char* text, UINT flags = MB_OK, UINT helpId = 0);

// The wait cursor while the object lives (a reader the user waits for); the
// previous cursor comes back in the destructor, or earlier with EndWait
// (before a message box), after which the destructor leaves it alone.
class CWaitCursor {
public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  // Shows the wait cursor again (after something else changed the cursor).
  void Restore();
  void EndWait();

private:
  HCURSOR m_Previous;
  bool m_Waiting;
};
