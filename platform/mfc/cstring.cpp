#include "cstring.h"

#include "ansicase.h"

#include <windows.h>
#include <stdio.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <new>

namespace {

// The system's lower/upper-case mapping of the ANSI code page, made on first use.
struct CaseTables {
  unsigned char lower[256];
  unsigned char upper[256];
  CaseTables() {
    for (int c = 0; c < 256; c++) {
      lower[c] = AnsiLowerChar(static_cast<unsigned char>(c));
      upper[c] = AnsiUpperChar(static_cast<unsigned char>(c));
    }
  }
};

const CaseTables& Cases() {
  static CaseTables tables;
  return tables;
}

int SafeLength(const char* text) { return text ? static_cast<int>(strlen(text)) : 0; }

}  // namespace

CString::CString(const CString& other) : m_pchData(nullptr) { Assign(other, other.GetLength()); }
CString::CString(const char* text) : m_pchData(nullptr) { Assign(text, SafeLength(text)); }
CString::CString(const char* text, int length) : m_pchData(nullptr) { Assign(text, length); }
CString::CString(char ch, int repeat) : m_pchData(nullptr) {
  if (repeat <= 0) return;
  Reserve(repeat);
  memset(m_pchData, ch, repeat);
  m_pchData[repeat] = 0;
  Header()->length = repeat;
}

CString::~CString() {
  if (m_pchData) FreeBlock();
}

void CString::Empty() {
  if (m_pchData) FreeBlock();
  m_pchData = nullptr;
}

void CString::FreeBlock() {
  Data* header = Header();
  if (header->capacity & kGrouped)
    CStringGroup::Release(*(reinterpret_cast<CStringGroup::Chunk**>(header) - 1));
  else
    free(header);
}

void CString::Reserve(int capacity) {
  if (m_pchData && Capacity() >= capacity) return;
  int length = GetLength();
  Data* block;
  if (m_pchData && (Header()->capacity & kGrouped)) {
    // A grouped block cannot grow in place: the text moves to the heap.
    block = static_cast<Data*>(malloc(sizeof(Data) + capacity + 1));
    if (block) {
      memcpy(block + 1, m_pchData, length);
      FreeBlock();
    }
  } else {
    block = static_cast<Data*>(realloc(m_pchData ? Header() : nullptr, sizeof(Data) + capacity + 1));
  }
  if (!block) abort();  // out of memory: the text cannot be kept consistent
  block->capacity = capacity;
  block->length = length;
  m_pchData = reinterpret_cast<char*>(block + 1);
  m_pchData[length] = 0;
}

void CString::Assign(const char* text, int length) {
  if (length <= 0) {
    if (m_pchData) { Header()->length = 0; m_pchData[0] = 0; }
    return;
  }
  if (m_pchData && text >= m_pchData && text <= m_pchData + GetLength()) {
    CString copy(text, length);  // the source lies in our own block
    *this = static_cast<CString&&>(copy);
    return;
  }
  Reserve(length);
  memcpy(m_pchData, text, length);
  m_pchData[length] = 0;
  Header()->length = length;
}

void CString::Append(const char* text, int length) {
  if (length <= 0) return;
  if (m_pchData && text >= m_pchData && text <= m_pchData + GetLength()) {
    CString copy(text, length);
    Append(copy, length);
    return;
  }
  int old = GetLength();
  if (!m_pchData || Capacity() < old + length) Reserve(old + length + old / 2);
  memcpy(m_pchData + old, text, length);
  m_pchData[old + length] = 0;
  Header()->length = old + length;
}

CString& CString::operator=(const CString& other) {
  if (this != &other) Assign(other, other.GetLength());
  return *this;
}
CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    if (m_pchData) FreeBlock();
    m_pchData = other.m_pchData;
    other.m_pchData = nullptr;
  }
  return *this;
}
CString& CString::operator=(const char* text) { Assign(text, SafeLength(text)); return *this; }
CString& CString::operator=(char ch) { Assign(&ch, 1); return *this; }
CString& CString::operator+=(const CString& other) { Append(other, other.GetLength()); return *this; }
CString& CString::operator+=(const char* text) { Append(text, SafeLength(text)); return *this; }
CString& CString::operator+=(char ch) { Append(&ch, 1); return *this; }

char* CString::GetBuffer(int minLength) {
  if (minLength < GetLength()) minLength = GetLength();
  Reserve(minLength);
  return m_pchData;
}

char* CString::GetBufferSetLength(int length) {
  if (length < 0) length = 0;
  Reserve(length);
  Header()->length = length;
  m_pchData[length] = 0;
  return m_pchData;
}

char* CString::GetBufferSetLength(int length, CStringGroup& group) {
  if (length <= 0 || m_pchData) return GetBufferSetLength(length);
  char* block = group.Take(sizeof(CStringGroup::Chunk*) + sizeof(Data) + length + 1);
  if (!block) return GetBufferSetLength(length);
  Data* header = reinterpret_cast<Data*>(block + sizeof(CStringGroup::Chunk*));
  header->length = length;
  header->capacity = length | kGrouped;
  m_pchData = reinterpret_cast<char*>(header + 1);
  m_pchData[length] = 0;
  return m_pchData;
}

void CString::ReleaseBuffer(int newLength) {
  if (!m_pchData) return;
  if (newLength < 0) newLength = static_cast<int>(strlen(m_pchData));
  if (newLength > Capacity()) newLength = Capacity();
  Header()->length = newLength;
  m_pchData[newLength] = 0;
}

// msvcrt's own _vsnprintf, as the programs were built against: it prints
// "1.7864E+002" and rounds halves up, unlike MinGW's printf.
void CString::FormatV(const char* format, va_list args) {
  if (FormatShort(format, args, false)) return;
  CString result;
  result.FormatLong(format, args);
  *this = static_cast<CString&&>(result);
}

// A short result is formatted on the stack first and then copied into a block
// of its own size, or into the text's block where it fits: a job's numbers
// are formatted anew for every radiator at every link, and each used to keep
// a fresh block of 256 characters. A longer one is formatted into a text of
// its own. Either way the arguments may point into the text.
bool CString::FormatShort(const char* format, va_list args, bool append) {
  char text[256];
  va_list copy;
  va_copy(copy, args);
  const int n = _vsnprintf(text, sizeof text, format, copy);
  va_end(copy);
  if (n < 0 || n >= static_cast<int>(sizeof text)) return false;
  if (append)
    Append(text, n);
  else
    Assign(text, n);
  return true;
}

void CString::AppendFormatV(const char* format, va_list args) {
  if (FormatShort(format, args, true)) return;
  CString result;
  result.FormatLong(format, args);
  Append(result, result.GetLength());
}

void CString::FormatLong(const char* format, va_list args) {
  int old = GetLength();
  for (int room = 512;; room *= 2) {
    Reserve(old + room);
    va_list copy;
    va_copy(copy, args);
    int n = _vsnprintf(m_pchData + old, room, format, copy);
    va_end(copy);
    if (n >= 0 && n < room) {
      Header()->length = old + n;
      m_pchData[old + n] = 0;
      return;
    }
    if (room > (1 << 28)) {  // a runaway format: keep what fits
      Header()->length = old + room - 1;
      m_pchData[old + room - 1] = 0;
      return;
    }
  }
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

int CString::Compare(const char* text) const { return strcmp(*this, text ? text : ""); }

int CString::CompareNoCase(const char* text) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(static_cast<const char*>(*this));
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
  const CaseTables& t = Cases();
  for (;; a++, b++) {
    int ca = t.lower[*a], cb = t.lower[*b];
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int CString::Collate(const char* text) const {
  int r = CompareStringA(LOCALE_USER_DEFAULT, 0, *this, -1, text ? text : "", -1);
  return r - CSTR_EQUAL;
}

CString CString::Left(int count) const {
  if (count < 0) count = 0;
  if (count > GetLength()) count = GetLength();
  return CString(*this, count);
}

CString CString::Right(int count) const {
  if (count < 0) count = 0;
  if (count > GetLength()) count = GetLength();
  return CString(static_cast<const char*>(*this) + GetLength() - count, count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength() - first); }

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (first > GetLength()) first = GetLength();
  if (count < 0) count = 0;
  if (count > GetLength() - first) count = GetLength() - first;
  return CString(static_cast<const char*>(*this) + first, count);
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const char* p = static_cast<const char*>(memchr(m_pchData + start, ch, GetLength() - start));
  return p ? static_cast<int>(p - m_pchData) : -1;
}

int CString::Find(const char* sub, int start) const {
  if (start < 0 || start > GetLength() || !sub) return -1;
  const char* p = strstr(static_cast<const char*>(*this) + start, sub);
  return p ? static_cast<int>(p - static_cast<const char*>(*this)) : -1;
}

int CString::ReverseFind(char ch) const {
  for (int i = GetLength() - 1; i >= 0; i--)
    if (m_pchData[i] == ch) return i;
  return -1;
}

int CString::FindOneOf(const char* chars) const {
  const char* text = *this;
  size_t n = strcspn(text, chars);
  return text[n] ? static_cast<int>(n) : -1;
}

CString& CString::MakeUpper() {
  const CaseTables& t = Cases();
  for (int i = 0; i < GetLength(); i++) m_pchData[i] = t.upper[static_cast<unsigned char>(m_pchData[i])];
  return *this;
}

CString& CString::MakeLower() {
  const CaseTables& t = Cases();
  for (int i = 0; i < GetLength(); i++) m_pchData[i] = t.lower[static_cast<unsigned char>(m_pchData[i])];
  return *this;
}

static bool IsTrimSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

CString& CString::TrimLeft() {
  int i = 0;
  while (i < GetLength() && IsTrimSpace(m_pchData[i])) i++;
  if (i) Delete(0, i);
  return *this;
}

CString& CString::TrimRight() {
  int n = GetLength();
  while (n > 0 && IsTrimSpace(m_pchData[n - 1])) n--;
  if (m_pchData) { Header()->length = n; m_pchData[n] = 0; }
  return *this;
}

CString& CString::TrimLeft(const char* chars) {
  int i = 0;
  while (i < GetLength() && strchr(chars, m_pchData[i])) i++;
  if (i) Delete(0, i);
  return *this;
}

CString& CString::TrimRight(const char* chars) {
  int n = GetLength();
  while (n > 0 && strchr(chars, m_pchData[n - 1])) n--;
  if (m_pchData) { Header()->length = n; m_pchData[n] = 0; }
  return *this;
}

int CString::Replace(char oldCh, char newCh) {
  int count = 0;
  for (int i = 0; i < GetLength(); i++)
    if (m_pchData[i] == oldCh) { m_pchData[i] = newCh; count++; }
  return count;
}

int CString::Replace(const char* oldText, const char* newText) {
  int oldLength = SafeLength(oldText);
  if (oldLength == 0) return 0;
  CString result;
  int count = 0, pos = 0;
  for (int hit; (hit = Find(oldText, pos)) >= 0; pos = hit + oldLength, count++) {
    result.Append(m_pchData + pos, hit - pos);
    result += newText;
  }
  if (count) {
    result.Append(m_pchData + pos, GetLength() - pos);
    *this = static_cast<CString&&>(result);
  }
  return count;
}

int CString::Remove(char ch) {
  int out = 0;
  for (int i = 0; i < GetLength(); i++)
    if (m_pchData[i] != ch) m_pchData[out++] = m_pchData[i];
  int removed = GetLength() - out;
  if (m_pchData) { Header()->length = out; m_pchData[out] = 0; }
  return removed;
}

int CString::Insert(int index, char ch) { char text[2] = {ch, 0}; return Insert(index, text); }

int CString::Insert(int index, const char* text) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  CString result(*this, index);
  result += text;
  result.Append(static_cast<const char*>(*this) + index, GetLength() - index);
  *this = static_cast<CString&&>(result);
  return GetLength();
}

int CString::Delete(int index, int count) {
  int length = GetLength();
  if (index < 0) index = 0;
  if (count <= 0 || index >= length) return length;
  if (count > length - index) count = length - index;
  memmove(m_pchData + index, m_pchData + index + count, length - index - count + 1);
  Header()->length = length - count;
  return length - count;
}

CString CString::Tokenize(const char* delimiters, int& start) const {
  if (start < 0) return CString();
  const char* text = *this;
  int length = GetLength();
  if (start < length) {
    int first = start + static_cast<int>(strspn(text + start, delimiters));
    if (first < length) {
      int count = static_cast<int>(strcspn(text + first, delimiters));
      start = first + count + 1;
      return CString(text + first, count);
    }
  }
  start = -1;
  return CString();
}

CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }

// --- Groups ------------------------------------------------------------------

// A chunk counts its live texts, and one more while its group fills it.
struct CStringGroup::Chunk {
  std::atomic<long> refs;
};

namespace {
// The first chunk of a group is small (a settings file holds a few texts),
// each next one twice the last, up to the largest; a longer text than a
// quarter of the largest goes to the heap.
constexpr size_t kFirstChunk = 1024;
constexpr size_t kLargestChunk = 64 * 1024;
constexpr size_t kAlign = alignof(CStringGroup::Chunk*);
std::atomic<long> g_ChunksAlive{0};
}  // namespace

long CStringGroup::ChunksAlive() { return g_ChunksAlive.load(); }

CStringGroup::~CStringGroup() {
  if (m_Chunk) Release(m_Chunk);
}

void CStringGroup::Release(Chunk* chunk) {
  if (chunk->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    chunk->~Chunk();
    free(chunk);
    g_ChunksAlive.fetch_sub(1, std::memory_order_relaxed);
  }
}

char* CStringGroup::Take(size_t bytes) {
  bytes = (bytes + kAlign - 1) / kAlign * kAlign;
  if (bytes > kLargestChunk / 4) return nullptr;
  if (m_Chunk == nullptr || static_cast<size_t>(m_End - m_Next) < bytes) {
    const size_t head = (sizeof(Chunk) + kAlign - 1) / kAlign * kAlign;
    size_t size = m_NextSize != 0 ? m_NextSize : kFirstChunk;
    while (size - head < bytes) size *= 2;
    void* memory = malloc(size);
    if (memory == nullptr) return nullptr;
    g_ChunksAlive.fetch_add(1, std::memory_order_relaxed);
    if (m_Chunk) Release(m_Chunk);
    m_Chunk = new (memory) Chunk{{1}};
    m_Next = static_cast<char*>(memory) + head;
    m_End = static_cast<char*>(memory) + size;
    m_NextSize = size < kLargestChunk ? size * 2 : kLargestChunk;
  }
  char* block = m_Next;
  m_Next += bytes;
  m_Chunk->refs.fetch_add(1, std::memory_order_relaxed);
  *reinterpret_cast<Chunk**>(block) = m_Chunk;
  return block;
}
