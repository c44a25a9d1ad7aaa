// CIdStream, the tagged binary object stream of every file of the system.
//
// Each object is its 16-bit class id, its 16-bit version and the data of the
// class's Store. The stream throws nothing: the first failure sets Status,
// and from then on every read and write answers FALSE at once, so a Load or
// Store chains its calls and tests the outcome once.
//
//   CIdStream s;  RegisterJobClasses(s);
//   if (!s.Open(name, "wb", TRUE) || !s.Put(&root) | !s.Close2()) show s.GetStatusText();
#pragma once

#include <afx.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <memory>

#include "Nenastaveno.h"
#include "Root.h"
#include "array.h"

typedef CRoot* (*IdStreamCreate)();
typedef int (*IdStreamLoad)(CRoot* object, CIdStream* stream);
typedef int (*IdStreamStore)(CRoot* object, CIdStream* stream);

// One registration: how to create, read (this version) and write a class.
class CIdStreamItem {
public:
  WORD ClassID;
  WORD Version;
  IdStreamCreate Create;  // may be null for a class only read with Get
  IdStreamLoad Load;
  IdStreamStore Store;    // only in the registration of the current version
};

class CIdStream {
public:
  enum {
    stOpen = 1,         // "Chyba při otevírání souboru"
    stRegistration = 2, // no registration, or another class than expected
    stAborted = 3,
    stRead = 4,         // a failed read, or data that cannot be right
    stWrite = 5,
    stClose = 6,
    stMove = 7
  };
  // Deepest nesting of objects a reader follows; the system's files need
  // about ten levels, a damaged file must not exhaust the stack.
  enum { MaxNesting = 32 };
  // Writes go to the file in blocks of this size: under Wine each write
  // costs several microseconds of its own, about as much as copying 16 kB.
  enum { WriteBlockSize = 256 * 1024 };

  FILE* HFile;
  TIndirectArray<CIdStreamItem> Registry;
  BOOL Writing;
  BOOL useTmpFile;
  CString FileName;
  // Set by Abort from another thread while the stream's own thread reads it.
  std::atomic<int> Status;
  int ErrNo;
  // Set when a read met a known class in a version above every one this
  // program reads: the file comes from a newer program, it is not damaged.
  BOOL NewerVersion;

  CIdStream();
  ~CIdStream();
  CIdStream(const CIdStream&) = delete;
  CIdStream& operator=(const CIdStream&) = delete;

  BOOL Open(const char* name, const char* mode, BOOL useTmpFile);
  // Moves to an offset from the start of the file; readers that check a mark
  // at its place come back with it. FALSE when the file refuses.
  BOOL Seek(long offset);
  // Reads the first bytes of a file open for reading and comes back to its
  // start, leaving the status alone: a reader checks a file's mark this way
  // before it reads the file. FALSE when the file is shorter.
  BOOL ReadStart(void* buffer, size_t length);
  // Closes; a write through a temporary file that failed anywhere, also in
  // the last flush, removes the temporary file and leaves the target alone.
  BOOL Close2();
  void SetStatus(int status, int errNo);
  // Test seam: every writing stream of the process finds its disk full once
  // its file would grow past this many bytes (negative: no limit).
  static void SetWriteRoomForTests(long bytes);
  const char* GetStatusText();
  // The user's text of ErrNo (ErrnoText), "" when it is 0.
  const char* GetErrnoText();
  // Why the stream's file at path failed, for the user: for a file being
  // written what the drive tells of a failed open, write, close or move
  // (WriteFailureText, with the bytes written as the size the disk had to
  // take), for one being read OpenFailureText, else GetErrnoText.
  CString GetFailureText(const char* path);
  void Abort();
  // Stops the stream with status 4 for data that no writer produces
  // (a Load's range check, an array element of another class).
  void SetBadData(const char* what);

  BOOL RegisterClass(WORD ClassID, WORD Version, IdStreamCreate Create, IdStreamLoad Load,
                     IdStreamStore Store);
  BOOL RegisterLoad(WORD ClassID, WORD Version, IdStreamCreate Create, IdStreamLoad Load);

  BOOL Put(CRoot* object);
  BOOL Get(CRoot* object, BOOL* noObject = nullptr);
  BOOL GetNew(CRoot** object, BOOL* noObject = nullptr);

  // A field that fits the block buffer is copied there inline: a job is
  // written one field of a few bytes at a time.
  BOOL Write(const void* data, WORD length) {
    if (length != 0 && length <= m_WriteEnd - m_WriteNext && Status == 0) {
      CopyField(m_WriteNext, data, length);
      m_WriteNext += length;
      m_Position += length;
      return TRUE;
    }
    return WriteSlow(data, length);
  }
  // A record's fields written in place by ulozeni::Zapis, which keeps the
  // cursor in a register instead of going through the stream per field:
  // FreeStart is where the next byte goes (null while the stream is not
  // writing or has failed), FreeEnd the end of the block buffer, and Written
  // takes the bytes up to next. No other write may come between.
  char* FreeStart() const { return Status == 0 ? m_WriteNext : nullptr; }
  char* FreeEnd() const { return m_WriteEnd; }
  void Written(char* next) {
    m_Position += static_cast<long>(next - m_WriteNext);
    m_WriteNext = next;
  }
  // Copies text up to its first 0 into out, which has room for limit + 8
  // characters; answers its length, or limit + 1 when it is longer. Words
  // are read only at aligned addresses, so never from a page the text does
  // not touch (a text read from a damaged file may hold a 0 before its end).
  static size_t CopyText(char* out, const char* text, size_t limit) {
    // The compiler must not judge the word reads by a literal's size.
    asm("" : "+r"(text));
    size_t n = 0;
    for (; (reinterpret_cast<uintptr_t>(text + n) & 7) != 0; n++) {
      if (text[n] == 0) return n;
      if (n == limit) return limit + 1;
      out[n] = text[n];
    }
    for (;; n += 8) {
      if (n > limit) return limit + 1;
      uint64_t word;
      memcpy(&word, text + n, 8);
      memcpy(out + n, &word, 8);
      // The lowest marked byte is the first 0 of the word.
      const uint64_t zeros = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
      if (zeros != 0) {
        const size_t length = n + (__builtin_ctzll(zeros) >> 3);
        return length <= limit ? length : limit + 1;
      }
    }
  }

  // A field that the file's buffer holds is taken from there inline: a job
  // is read one field of a few bytes at a time, and each fread under Wine
  // takes the file's lock and the thread's data (more than the field costs).
  BOOL Read(void* buffer, WORD length) {
    if (FILE* file = m_ReadFile) {
      if (length != 0 && length <= file->_cnt && Status == 0) {
        CopyField(static_cast<char*>(buffer), file->_ptr, length);
        file->_ptr += length;
        file->_cnt -= length;
        m_Position += length;
        return TRUE;
      }
    }
    return ReadSlow(buffer, length);
  }
  // A NaN (a signalling one among them) or an infinity becomes the not-set
  // value, a subnormal 0: only damaged files hold them, and they would trap
  // in the first formula. The bytes are read as bytes (RealneZBajtu).
  BOOL Read(double* buffer, WORD length) {
    if (length != sizeof(double)) return RefuseDoubleLength(length);
    unsigned char bytes[sizeof(double)];
    if (!Read(static_cast<void*>(bytes), sizeof(bytes))) return FALSE;
    *buffer = RealneZBajtu(bytes);
    return TRUE;
  }

  // Texts with a 16-bit length; a longer text fails the write (status 5).
  BOOL WriteString(const CString& text);
  BOOL WriteString(const char* text);
  BOOL ReadString(CString& text);
  BOOL ReadString(char* buffer, WORD size);

  // Texts with an 8-bit length; a longer text fails the write (status 5).
  BOOL WriteShortString(const CString& text);
  BOOL WriteShortString(const char* text);
  BOOL ReadShortString(CString& text);
  BOOL ReadShortString(char* buffer, BYTE size);

private:
  // A job puts thousands of objects: the cached find is inline, the search
  // through the registry (which caches what it finds) is not.
  CIdStreamItem* FindForWrite(WORD classID) {
    CIdStreamItem* item = Cached(m_WriteCache[classID % CacheSize], classID);
    return item != nullptr && item->Store != nullptr ? item : SearchForWrite(classID);
  }
  CIdStreamItem* SearchForWrite(WORD classID);
  CIdStreamItem* FindForRead(WORD classID, WORD version);
  BOOL AppendItem(WORD classID, WORD version, IdStreamCreate create, IdStreamLoad load,
                  IdStreamStore store);
  BOOL ReadHeader(WORD& classID, WORD& version);
  BOOL LoadNested(CIdStreamItem* item, CRoot* object);
  BOOL WriteCounted(const char* text, size_t length, size_t limit, WORD lengthSize);
  BOOL MoveIntoPlace(const char* tmpName, const char* target);
  long Position() const { return HFile ? m_Position : -1; }
  BOOL WriteSlow(const void* data, WORD length);
  BOOL ReadSlow(void* buffer, WORD length);
  BOOL RefuseDoubleLength(WORD length);
  BOOL WriteToFile(const void* data, size_t length);
  void FinishWrites();
  void NoteNewerVersion(WORD classID, WORD version);
  // Fields of 1, 2, 4 or 8 bytes without a call into the run-time library.
  static void CopyField(char* to, const void* from, WORD length) {
    switch (length) {
      case 1: *to = *static_cast<const char*>(from); break;
      case 2: memcpy(to, from, 2); break;
      case 4: memcpy(to, from, 4); break;
      case 8: memcpy(to, from, 8); break;
      default: memcpy(to, from, length);
    }
  }
  BOOL FlushWrites();

  int Nesting;  // objects being read inside each other
  BOOL m_OpenedForWriting = FALSE;  // the mode of the last Open, kept after a failure
  // HFile while it is open for reading in binary mode, else null: the bytes
  // msvcrt's FILE holds (_ptr, _cnt, as its getc macro reads them) are
  // exactly what fread would copy next, and taking them there keeps ftell,
  // fseek and feof as fread leaves them. Null with the UCRT, whose FILE is
  // opaque.
  FILE* m_ReadFile;
  // The offset of the next read or write, kept here: asking the file costs a
  // system call for every object.
  long m_Position;
  // Registrations found by class (and version): a job has thousands of
  // objects of a few dozen classes. An entry holds while the registry keeps
  // the size it had when the entry was made.
  struct CachedItem {
    int index;           // in the registry
    int registryCount;   // 0: empty
  };
  enum { CacheSize = 64 };
  CachedItem m_WriteCache[CacheSize];
  CachedItem m_ReadCache[CacheSize];
  CIdStreamItem* Cached(const CachedItem& entry, WORD classID) const {
    if (entry.registryCount == 0 || entry.registryCount != Registry.Count) return nullptr;
    // The index was below the count the entry was made at.
    CIdStreamItem* item = static_cast<CIdStreamItem*>(Registry.Items[entry.index]);
    return item->ClassID == classID ? item : nullptr;
  }
  // Writes collect here and go to the file in large blocks; next and end
  // are null while the stream is not open for writing. A block goes back to
  // be kept for the next writing stream.
  struct WriteBlockReturn {
    void operator()(char* block) const;
  };
  std::unique_ptr<char[], WriteBlockReturn> m_WriteBuffer;
  char* m_WriteNext;
  char* m_WriteEnd;
  // The texts read, one after another as they come: the save of a job walks
  // them in that order.
  CStringGroup m_Texts;
};
