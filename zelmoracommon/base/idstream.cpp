/*
 * Turns objects into tagged binary records and back: Put, Get and GetNew find a registered
 * function by class id and version and call it, and that function comes back to the stream for its
 * fields and nested objects. Written fields collect in a block buffer, which goes to the file when
 * the next field does not fit and again in Close2. Fields read come from the FILE's own buffer or
 * through fread. Once Status is non-zero, the calls for fields and objects answer FALSE. Classes
 * must be registered before their objects pass; Close2 ends the work and decides whether a
 * temporary file replaces the target.
 */
#include "idstream.h"

#include <errno.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <new>

#include "CallStack.h"
#include "Folders.h"
#include "Nenastaveno.h"
#include "TemporaryFile.h"
#include "trace.h"

namespace {

// The file's own buffer, which reads go through.
const int kReadBufferSize = 64 * 1024;
// One write block kept for the next writing stream: the heap gives a block
// this large fresh pages each time, and under Wine their first touch costs
// a third of a millisecond.
std::atomic<char*> g_spareWriteBlock{nullptr};

// The exchange empties the slot in the same step, so two streams opening at once cannot get the
// same block. A reused block still holds old bytes; only those below m_WriteNext are ever written
// out.
char* TakeWriteBlock() {
  char* block = g_spareWriteBlock.exchange(nullptr);
  return block != nullptr ? block : new char[CIdStream::WriteBlockSize];
}

// Indexed by Status, so the order must follow the st values of the enum: 0 is no failure, 7 is
// stMove.
const char* const kStatusTexts[] = {
    "",
    "Chyba při otevírání souboru",
    "Chyba v metode Get/Put, chybí registrace třídy",
    "Načítání bylo přerušeno",
    "Chyba při čtení ze souboru",
    "Chyba při zápisu do souboru",
    "Chyba při zavírání souboru",
    "Chyba při přesunu souboru",
};

// What strlen answers for a text, which may hold a 0 before its end (a text
// read from a damaged file). The text's own 0 follows its last character, so
// the search ends there at the latest; it reads whole aligned words, which
// never reach into a page the text does not touch.
size_t TextLength(const CString& text) {
  // Steps byte by byte to an address divisible by 8, at most 7 characters, and from there takes 8
  // at a time.
  const char* p = text;
  size_t n = 0;
  for (; (reinterpret_cast<uintptr_t>(p + n) & 7) != 0; n++)
    if (p[n] == 0) return n;
  for (;; n += 8) {
    uint64_t word;
    memcpy(&word, p + n, 8);
    // The lowest marked byte is the first 0 of the word.
    const uint64_t zeros = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
    // For a word holding 'a', 'b', 0 the lowest mark is bit 23, and 23 >> 3 gives 2, the place of
    // the 0. Marks above the lowest one may be false, because the subtraction borrows from higher
    // bytes.
    if (zeros != 0) return n + (__builtin_ctzll(zeros) >> 3);
  }
}

}  // namespace

CIdStream::CIdStream()
    : HFile(nullptr), Registry(10, 5, 1), Writing(FALSE), useTmpFile(FALSE), Status(0), ErrNo(0),
      NewerVersion(FALSE), Nesting(0), m_ReadFile(nullptr), m_Position(0), m_WriteCache(), m_ReadCache(), m_WriteNext(nullptr), m_WriteEnd(nullptr) {}

// A caller that forgot Close2 still gets the file closed, and with Status 0 a temporary file is
// still moved over its target; only the result is lost.
CIdStream::~CIdStream() {
  if (HFile == nullptr) return;
  if (Writing)
    TRACE_C("CIdStream::~CIdStream() - pri ukladani soboru je nutne osetrit navratovou hodnotu Close2()!");
  Close2();
}

// Keeps the block only when the spare slot is empty. If another stream has already left one there,
// the exchange fails and this block is freed, so at most one idle block is held.
void CIdStream::WriteBlockReturn::operator()(char* block) const {
  char* none = nullptr;
  if (!g_spareWriteBlock.compare_exchange_strong(none, block)) delete[] block;
}

// Overwrites whatever was there. Callers that must keep the first failure test Status themselves
// before they call.
void CIdStream::SetStatus(int status, int errNo) {
  Status = status;
  ErrNo = errNo;
}

// Status is copied once, because Abort may change it from another thread between the range check
// and the indexing.
const char* CIdStream::GetStatusText() {
  int status = Status;
  if (status < 0 || status >= int(sizeof(kStatusTexts) / sizeof(kStatusTexts[0]))) return "";
  return kStatusTexts[status];
}

const char* CIdStream::GetErrnoText() { return ErrnoText(ErrNo); }

// Asks m_OpenedForWriting and not Writing, which a failed Open and every finished Close2 have
// already reset by the time a caller wants the text.
CString CIdStream::GetFailureText(const char* path) {
  if (Status == stOpen && !m_OpenedForWriting) return OpenFailureText(path, ErrNo);
  if (Status == stOpen || Status == stWrite || Status == stClose || Status == stMove)
    return WriteFailureText(path, ErrNo, static_cast<unsigned long long>(m_Position));
  return GetErrnoText();
}

// Only marks the stream; the file stays open until Close2. The working thread notices at its next
// field or object, and a temporary file is then removed instead of moved.
void CIdStream::Abort() { SetStatus(stAborted, 0); }

void CIdStream::SetBadData(const char* what) {
  if (Status != 0) return;
  TRACE_E("Chybna data v souboru: " << what << ". Offset = " << Position());
  SetStatus(stRead, 0);
}

// m_Position follows only a successful fseek, so after a refusal it still matches the file.
BOOL CIdStream::Seek(long offset) {
  if (HFile == nullptr || fseek(HFile, offset, SEEK_SET) != 0) return FALSE;
  m_Position = offset;
  return TRUE;
}

BOOL CIdStream::ReadStart(void* buffer, size_t length) {
  if (HFile == nullptr || Writing || !Seek(0)) return FALSE;
  const bool whole = fread(buffer, 1, length, HFile) == length;
  // Seek comes first so that the file returns to its start even when it was too short. fread here
  // bypasses m_Position, and Seek sets that back to 0 as well.
  return Seek(0) && whole;
}

// --- Registration -----------------------------------------------------------

BOOL CIdStream::RegisterClass(WORD ClassID, WORD Version, IdStreamCreate Create, IdStreamLoad Load,
                              IdStreamStore Store) {
  CALL_STACK_MESSAGE("CIdStream::RegisterClass(%u, %u, , , )", ClassID, Version);
  if (ClassID == 0 || Load == nullptr || Store == nullptr) {
    TRACE_E("Chybne parametry pro registraci tridy");
    return FALSE;
  }
  // One class may have a single Store, whatever its version, since Put looks up by class id alone.
  // Entries made by RegisterLoad have no Store and do not collide here.
  if (FindForWrite(ClassID) != nullptr) {
    TRACE_E("Trida ClassId = " << ClassID << " ma uz registrovane metody pro Store/Load");
    return FALSE;
  }
  return AppendItem(ClassID, Version, Create, Load, Store);
}

BOOL CIdStream::RegisterLoad(WORD ClassID, WORD Version, IdStreamCreate Create, IdStreamLoad Load) {
  CALL_STACK_MESSAGE("CIdStream::RegisterLoad(%u, %u, , )", ClassID, Version);
  if (ClassID == 0 || Load == nullptr) {
    TRACE_E("Chybne parametry pro registraci tridy");
    return FALSE;
  }
  // Also finds the entry made by RegisterClass, so the current version cannot be registered a
  // second time as an older one.
  if (FindForRead(ClassID, Version) != nullptr) {
    TRACE_E("Trida ClassId = " << ClassID << " ma uz registrovanu metodu Load pro verzi = " << Version);
    return FALSE;
  }
  return AppendItem(ClassID, Version, Create, Load, nullptr);
}

BOOL CIdStream::AppendItem(WORD classID, WORD version, IdStreamCreate create, IdStreamLoad load,
                           IdStreamStore store) {
  CIdStreamItem* item = new CIdStreamItem{classID, version, create, load, store};
  if (item == nullptr) {
    PMessageBox(nullptr, "Nedostatek pameti", nullptr, MB_OK);
    return FALSE;
  }
  // An item the registry did not take is still owned here and must be freed.
  if (Registry.Add(item) < 0) delete item;
  return Registry.State == etNone;
}

CIdStreamItem* CIdStream::SearchForWrite(WORD classID) {
  // Ids that differ by 64 share a slot, as 5 and 69 do. The later search replaces the entry, which
  // costs the other class a new search but never gives a wrong item, because Cached compares the
  // id.
  CachedItem& entry = m_WriteCache[classID % CacheSize];
  for (int i = 0; i < Registry.Count; i++)
    if (Registry[i]->ClassID == classID && Registry[i]->Store != nullptr) {
      // The count stored with the index makes the entry stale as soon as another class is
      // registered.
      entry = {i, Registry.Count};
      return Registry[i];
    }
  return nullptr;
}

CIdStreamItem* CIdStream::FindForRead(WORD classID, WORD version) {
  // Multiplying by 7 spreads the versions of neighbouring classes: class 10 in version 2 gives 72
  // % 64 = 8, in version 3 slot 9.
  CachedItem& entry = m_ReadCache[(classID * 7u + version) % CacheSize];
  CIdStreamItem* item = Cached(entry, classID);
  // Cached compares only the class id, so the version must be tested here: class 10 in version 66
  // also falls into slot 8.
  if (item != nullptr && item->Version == version) return item;
  for (int i = 0; i < Registry.Count; i++)
    if (Registry[i]->ClassID == classID && Registry[i]->Version == version) {
      entry = {i, Registry.Count};
      return Registry[i];
    }
  return nullptr;
}

// --- Open and close ---------------------------------------------------------

BOOL CIdStream::Open(const char* name, const char* mode, BOOL useTmp) {
  CALL_STACK_MESSAGE("CIdStream::Open(%s, %s, %d)", name, mode, useTmp);
  // Only the first letter counts, so a mode such as "r+" is treated as reading and gets no block
  // buffer.
  Writing = mode[0] == 'w' || mode[0] == 'a';
  m_OpenedForWriting = Writing;
  if (!Writing && useTmp) {
    TRACE_E("CIdStream::Open() - 'useTmpFile' ma smysl pouze pri zapisu do souboru!");
    useTmp = FALSE;
  }
  FileName = name;
  useTmpFile = useTmp;
  CString opened = useTmpFile ? TemporaryFileOf(FileName) : FileName;
  errno = 0;
  HFile = useTmpFile ? OpenTemporaryFile(FileName, mode) : fopen(opened, mode);
  m_ReadFile = nullptr;
  if (HFile != nullptr) {
    // Large blocks: a job is read and written a few bytes at a time.
    setvbuf(HFile, nullptr, _IOFBF, kReadBufferSize);
#ifndef _UCRT
    // Any mode other than exactly "rb" leaves this null, and every field then goes through fread
    // in ReadSlow.
    m_ReadFile = strcmp(mode, "rb") == 0 ? HFile : nullptr;
#endif
    m_Position = 0;
    NewerVersion = FALSE;
    if (Writing && m_WriteBuffer == nullptr) m_WriteBuffer.reset(TakeWriteBlock());
    m_WriteNext = Writing ? m_WriteBuffer.get() : nullptr;
    m_WriteEnd = Writing ? m_WriteBuffer.get() + WriteBlockSize : nullptr;
    // A stream used again after a failure starts clean; without this, every call would keep
    // answering FALSE.
    SetStatus(0, 0);
    return TRUE;
  }
  // Saved at once, because the tracing below may change errno.
  int err = errno;
  SetStatus(stOpen, err);
  if (err == ENOENT)
    TRACE_I("CIdStream::Open() - volání fopen pro soubor " << opened << " selhalo! Chyba: (" << err
                                                           << ") " << strerror(err));
  else
    TRACE_E("CIdStream::Open() - volání fopen pro soubor " << opened << " selhalo! Chyba: (" << err
                                                           << ") " << strerror(err));
  Writing = FALSE;
  FileName.Empty();
  useTmpFile = FALSE;
  return FALSE;
}

BOOL CIdStream::Close2() {
  CALL_STACK_MESSAGE("CIdStream::Close2()");
  if (HFile == nullptr) {
    TRACE_E("CIdStream::Close2() - HFile == NULL");
    return FALSE;
  }
  // What was written reaches the file even after a failure, as unbuffered.
  if (m_WriteNext != nullptr && m_WriteNext > m_WriteBuffer.get()) FlushWrites();
  // With both pointers null, the inline Write and Zapis find no room and can't write into the
  // block just given away.
  m_WriteNext = m_WriteEnd = nullptr;
  m_WriteBuffer.reset();
  // Must come before fclose, which ends the handle, and before the decision below, which reads the
  // Status this may set.
  if (Writing) FinishWrites();
  errno = 0;
  int closed = fclose(HFile);
  HFile = nullptr;
  m_ReadFile = nullptr;
  // The name is copied because the members are cleared for the next Open, while the move or
  // removal still needs it.
  CString target = FileName;
  BOOL viaTmp = useTmpFile;
  FileName.Empty();
  useTmpFile = FALSE;
  Writing = FALSE;
  Nesting = 0;
  CString tmpName = TemporaryFileOf(target);
  if (closed != 0) {
    // Under Wine the close of a full disk's file may fail without a reason.
    int err = errno != 0 ? errno : EIO;
    SetStatus(stClose, err);
    TRACE_E("CIdStream::Close2() - volání fclose selhalo! Chyba: (" << err << ") " << strerror(err));
  } else if (viaTmp && Status != 0 && Status != stAborted) {
    TRACE_E("CIdStream::Close2() - soubor nebude presunut, stream Status: " << Status);
  }
  if (!viaTmp) return closed == 0 && Status == 0;
  // A failed write leaves no partial copy behind: the target keeps the old data.
  if (closed != 0 || Status != 0 || !MoveIntoPlace(tmpName, target)) {
    // An aborted write ends here too; only the trace above leaves it out. The move is tried last,
    // after the close and Status have both proved good.
    RemoveTemporaryFile(target);
    return FALSE;
  }
  return TRUE;
}

// The run-time library may keep the last bytes until the close and report
// their failed write only in the file's error state, not in fclose.
void CIdStream::FinishWrites() {
  const int err = FlushWritten(HFile);
  if (err == 0) return;
  // An earlier failure is the cause worth showing, so it is kept; this one is only traced.
  if (Status == 0) SetStatus(stWrite, err);
  TRACE_E("Chyba pri zapisu do souboru. Chyba: (" << err << ") " << strerror(err));
}

// Replaces the target in one step: at every moment either the old or the new
// file carries the target's name. On failure both files stay as they were.
BOOL CIdStream::MoveIntoPlace(const char* tmpName, const char* target) {
  const int err = PutInPlace(tmpName, target);
  if (err == 0) return TRUE;
  SetStatus(stMove, err);
  TRACE_E("CIdStream::Close2() - nelze prejmenovat soubor! Chyba: (" << err << ") " << strerror(err));
  return FALSE;
}

// --- Objects ----------------------------------------------------------------

BOOL CIdStream::Put(CRoot* object) {
  CALL_STACK_MESSAGE("CIdStream::Put()");
  if (Status != 0) return FALSE;
  WORD classID = object->GetClassID();
  CIdStreamItem* item = FindForWrite(classID);
  if (item == nullptr) {
    TRACE_E("Nebyla nalezena registrace pro tridu s ClassID = " << classID);
    SetStatus(stRegistration, 0);
    return FALSE;
  }
  // Four bytes before the object's data: class 10 in version 3 is stored as 0A 00 03 00. The
  // version is the one registered together with Store, so files are written in the current
  // version.
  const WORD header[2] = {item->ClassID, item->Version};
  if (!Write(header, sizeof(header))) return FALSE;
  // A Store that answers 0 without setting Status makes only this call FALSE. Close2 judges by
  // Status alone, so the caller must test both results.
  return item->Store(object, this) ? TRUE : FALSE;
}

BOOL CIdStream::ReadHeader(WORD& classID, WORD& version) {
  return Read(&classID, sizeof(WORD)) && Read(&version, sizeof(WORD));
}

// Runs a Load one level deeper; a file nested beyond any real one is damaged.
BOOL CIdStream::LoadNested(CIdStreamItem* item, CRoot* object) {
  // Objects load at Nesting 0 to 31, and the next level is refused as bad data. The count drops
  // again after a failed Load too.
  if (Nesting >= MaxNesting) {
    SetBadData("objekty vnorene prilis hluboko");
    return FALSE;
  }
  Nesting++;
  BOOL ok = item->Load(object, this) ? TRUE : FALSE;
  Nesting--;
  return ok;
}

// A known class in a version above all it reads was written by a newer program.
void CIdStream::NoteNewerVersion(WORD classID, WORD version) {
  bool known = false;
  for (int i = 0; i < Registry.Count; i++) {
    if (Registry[i]->ClassID != classID) continue;
    // With versions 2 and 3 registered, a file holding 4 sets NewerVersion, while 1 returns here:
    // that is an old version no longer read, not a newer program.
    if (Registry[i]->Version >= version) return;
    known = true;
  }
  if (known) NewerVersion = TRUE;
}

BOOL CIdStream::Get(CRoot* object, BOOL* noObject) {
  CALL_STACK_MESSAGE("CIdStream::Get()");
  if (Status != 0) return FALSE;
  if (noObject) *noObject = FALSE;
  WORD expected = object->GetClassID();
  WORD classID, version;
  if (!ReadHeader(classID, version)) return FALSE;
  // Class id 0 stands for no object. A caller that passed noObject accepts it with any version;
  // one that did not accepts it only with version 0xFFFF, and its object then stays as it was
  // although the answer is TRUE.
  if (classID == 0 && (version == 0xFFFF || noObject)) {
    if (noObject) *noObject = TRUE;
    return TRUE;
  }
  if (classID != expected) {
    SetStatus(stRegistration, 0);
    TRACE_E("Na pos " << Position() << " je ocekavan objekt s ClassID = " << expected
                      << ", ale byl nalezen objekt s ClassID = " << classID);
    return FALSE;
  }
  CIdStreamItem* item = FindForRead(classID, version);
  if (item == nullptr) {
    SetStatus(stRegistration, 0);
    NoteNewerVersion(classID, version);
    TRACE_E("Nebyla nalezena registrace pro tridu s ClassId = " << classID << " a verzi = " << version);
    return FALSE;
  }
  return LoadNested(item, object);
}

BOOL CIdStream::GetNew(CRoot** object, BOOL* noObject) {
  CALL_STACK_MESSAGE("CIdStream::GetNew()");
  if (Status != 0) return FALSE;
  if (noObject) *noObject = FALSE;
  // Taken before the header is read, so the trace below gives the place where the object starts.
  long position = Position();
  WORD classID, version;
  if (!ReadHeader(classID, version)) return FALSE;
  // Unlike in Get, id 0 means a null object whatever the version and even without noObject, since
  // the null pointer itself tells the caller.
  if (classID == 0) {
    if (noObject) *noObject = TRUE;
    *object = nullptr;
    return TRUE;
  }
  CIdStreamItem* item = FindForRead(classID, version);
  // Create is null for classes that are only read into an existing object with Get; here there
  // would be nothing to load into.
  if (item == nullptr || item->Create == nullptr) {
    SetStatus(stRegistration, 0);
    if (item == nullptr) NoteNewerVersion(classID, version);
    TRACE_E("Nebyla nalezena registrace pro tridu s ClassId = " << classID << " a verzi = " << version
                                                                << "; pos " << position);
    *object = nullptr;
    return FALSE;
  }
  *object = item->Create();
  if (*object == nullptr) {
    PMessageBox(nullptr, "Nedostatek pameti", nullptr, MB_OK);
    return FALSE;
  }
  if (LoadNested(item, *object)) return TRUE;
  // Half-loaded objects don't reach the caller, who owns the object only after TRUE.
  delete *object;
  *object = nullptr;
  return FALSE;
}

// --- Raw reads and writes ---------------------------------------------------

// Fields that reach past the file's buffer (fread refills it), and every
// failure.
BOOL CIdStream::ReadSlow(void* buffer, WORD length) {
  if (Status != 0) return FALSE;
  if (HFile == nullptr) TRACE_C("Stream nema platny handle souboru");
  errno = 0;
  // One item of length bytes makes fread answer 1 only for a whole field, so m_Position never
  // counts part of one. Length 0 is a failure here, so callers must skip the read of an empty
  // text.
  if (length > 0 && fread(buffer, length, 1, HFile) == 1) {
    m_Position += length;
    return TRUE;
  }
  int err = errno;
  SetStatus(stRead, err);
  if (feof(HFile))
    TRACE_E("Chyba pri cteni ze souboru. Neocekavany konec souboru. Chyba: (" << err << ") "
                                                                              << strerror(err));
  else
    TRACE_E("Chyba pri cteni ze souboru. Chyba: (" << err << ") " << strerror(err));
  return FALSE;
}

BOOL CIdStream::WriteSlow(const void* data, WORD length) {
  if (Status != 0) return FALSE;
  if (HFile == nullptr) TRACE_C("Stream nema platny handle souboru");
  if (length > 0 && Writing && m_WriteNext != nullptr) {
    // A field is not split: with 10 bytes free and 300 to write, the block goes out 10 bytes
    // short. After the flush any field fits, as a WORD length is at most 65535 and the block holds
    // 262144.
    if (length > m_WriteEnd - m_WriteNext && !FlushWrites()) return FALSE;
    CopyField(m_WriteNext, data, length);
    m_WriteNext += length;
    m_Position += length;
    return TRUE;
  }
  if (length > 0 && WriteToFile(data, length)) {
    m_Position += length;
    return TRUE;
  }
  // WriteToFile has set the status for its own failures; only an empty field still needs one.
  if (length == 0) {
    SetStatus(stWrite, 0);
    TRACE_E("Chyba pri zapisu do souboru. Chyba: (0) " << strerror(0));
  }
  return FALSE;
}

// Must not be called with an empty block, since fwrite of size 0 answers 0 and would count as a
// failed write. Close2 tests for that, and WriteSlow flushes only when the block lacks room. The
// bytes were added to m_Position when they entered the block.
BOOL CIdStream::FlushWrites() {
  const size_t length = static_cast<size_t>(m_WriteNext - m_WriteBuffer.get());
  m_WriteNext = m_WriteBuffer.get();
  return WriteToFile(m_WriteBuffer.get(), length);
}

namespace {
std::atomic<long> g_writeRoom{-1};
}  // namespace

void CIdStream::SetWriteRoomForTests(long bytes) { g_writeRoom = bytes; }

// The first failure stops the stream; a later one keeps its status.
BOOL CIdStream::WriteToFile(const void* data, size_t length) {
  errno = 0;
  const long room = g_writeRoom;
  // Asks ftell, because m_Position already includes bytes still in the block. With room 1000, 900
  // bytes in the file and 200 to write, 1100 exceeds the limit and nothing is written.
  if (room >= 0 && ftell(HFile) + static_cast<long>(length) > room) {
    errno = ENOSPC;
  } else if (fwrite(data, length, 1, HFile) == 1) {
    return TRUE;
  }
  int err = errno;
  // Close2 flushes the block even after a failure, so this can be reached with Status already set.
  if (Status == 0) SetStatus(stWrite, err);
  TRACE_E("Chyba pri zapisu do souboru. Chyba: (" << err << ") " << strerror(err));
  return FALSE;
}

// Reads nothing and leaves Status alone, so only the FALSE tells the caller.
BOOL CIdStream::RefuseDoubleLength(WORD length) {
  if (Status != 0) return FALSE;
  TRACE_E("Chybna velikost v CIdStream::Read(double *buffer, WORD len); len=" << length);
  return FALSE;
}

// --- Texts ------------------------------------------------------------------

// Writes the length in lengthSize bytes and then the text. A text that does
// not fit its length field stops the stream: cutting it would report a
// damaged text as saved.
BOOL CIdStream::WriteCounted(const char* text, size_t length, size_t limit, WORD lengthSize) {
  if (Status != 0) return FALSE;
  if (length > limit) {
    TRACE_E("Retezec delky " << length << " se nevejde do pole delky (max. " << limit
                              << "), soubor nebude ulozen");
    SetStatus(stWrite, 0);
    return FALSE;
  }
  const WORD n = static_cast<WORD>(length);
  // Length 300 is 0x012C and becomes 2C 01. With lengthSize 1 only the first byte is written,
  // which suffices because the limit is then 255.
  const unsigned char lengthBytes[8] = {static_cast<unsigned char>(n & 0xFF), static_cast<unsigned char>(n >> 8)};
  if (!Write(lengthBytes, lengthSize)) return FALSE;  // the low byte first
  // An empty text is its length alone; a Write of 0 bytes would stop the stream.
  return n == 0 || Write(text, n);
}

BOOL CIdStream::WriteString(const CString& text) {
  return WriteCounted(text, TextLength(text), 0xFFFF, sizeof(WORD));
}

BOOL CIdStream::WriteString(const char* text) {
  // A null text is stored like an empty one, and the pointer is then never read.
  return WriteCounted(text, text ? strlen(text) : 0, 0xFFFF, sizeof(WORD));
}

BOOL CIdStream::WriteShortString(const CString& text) {
  return WriteCounted(text, TextLength(text), 0xFF, sizeof(BYTE));
}

BOOL CIdStream::WriteShortString(const char* text) {
  return WriteCounted(text, text ? strlen(text) : 0, 0xFF, sizeof(BYTE));
}

BOOL CIdStream::ReadString(CString& text) {
  // Emptied first, so that a failed read does not leave the previous text in place.
  text.Empty();
  WORD n;
  if (!Read(&n, sizeof(n))) return FALSE;
  if (n == 0) return TRUE;
  BOOL ok = Read(text.GetBufferSetLength(n, m_Texts), n);
  // After a failed read the length is set to 0, so no half-filled characters remain visible.
  text.ReleaseBuffer(ok ? n : 0);
  return ok;
}

BOOL CIdStream::ReadString(char* buffer, WORD size) {
  if (size > 0) buffer[0] = 0;
  WORD n;
  if (!Read(&n, sizeof(n))) return FALSE;
  // The sum is an int, so n = 65535 does not wrap to 0. A buffer of 10 takes 9 characters and the
  // ending 0; with size 0 every text is refused.
  if (n + 1 > size) {
    SetStatus(stRead, 0);
    TRACE_E("Prekrocena delka retezce. Offset = " << Position());
    return FALSE;
  }
  if (n > 0 && !Read(buffer, n)) return FALSE;
  buffer[n] = 0;
  return TRUE;
}

BOOL CIdStream::ReadShortString(CString& text) {
  text.Empty();
  BYTE n;
  if (!Read(&n, sizeof(n))) return FALSE;
  if (n == 0) return TRUE;
  BOOL ok = Read(text.GetBufferSetLength(n, m_Texts), n);
  text.ReleaseBuffer(ok ? n : 0);
  return ok;
}

BOOL CIdStream::ReadShortString(char* buffer, BYTE size) {
  // The buffer needs at least one byte, for the ending 0.
  buffer[0] = 0;
  BYTE n;
  if (!Read(&n, sizeof(n))) return FALSE;
  int skip = 0;
  if (n + 1 > size) {
    // For a buffer of 10 and a stored text of 12, 9 characters are read and 3 skipped.
    skip = n - (size - 1);
    n = static_cast<BYTE>(size - 1);
    TRACE_E("Prekrocena delka retezce. Retezec nebude nacten cely. Upozornete ZELMORA na tento "
            "problem!!! Offset = "
            << Position());
  }
  if (n > 0 && !Read(buffer, n)) return FALSE;
  buffer[n] = 0;
  // Without this step the rest of the text would be read as the next field.
  if (skip > 0) Seek(m_Position + skip);
  return TRUE;
}
