// ANSI CString of our MFC stand-in. One pointer in size. It keeps no state per
// module: its blocks come from the C run-time heap shared by the program and
// the catalogue library, alone or in a group's chunks, so a text allocated in
// one can be freed by the other.
#pragma once

#include <stdarg.h>
#include <stddef.h>

class CStringGroup;

class CString {
public:
  CString() : m_pchData(nullptr) {}
  CString(const CString& other);
  CString(CString&& other) noexcept : m_pchData(other.m_pchData) { other.m_pchData = nullptr; }
  CString(const char* text);
  CString(const char* text, int length);
  CString(char ch, int repeat = 1);
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(const char* text);
  CString& operator=(char ch);
  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  int GetLength() const { return m_pchData ? Header()->length : 0; }
  bool IsEmpty() const { return GetLength() == 0; }
  void Empty();
  char GetAt(int index) const { return m_pchData[index]; }
  void SetAt(int index, char ch) { m_pchData[index] = ch; }
  char operator[](int index) const { return m_pchData[index]; }
  operator const char*() const { return m_pchData ? m_pchData : ""; }
  const char* GetString() const { return *this; }

  // Buffer access: GetBuffer gives room for at least minLength characters;
  // ReleaseBuffer(-1) takes the length up to the first NUL.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  // The same, with the text's block taken from a group (see CStringGroup).
  char* GetBufferSetLength(int length, CStringGroup& group);
  void ReleaseBuffer(int newLength = -1);

  void Format(const char* format, ...);
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...);
  void AppendFormatV(const char* format, va_list args);

  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  int Collate(const char* text) const;

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* chars) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim() { TrimRight(); return TrimLeft(); }
  CString& TrimLeft(const char* chars);
  CString& TrimRight(const char* chars);
  CString& Trim(const char* chars) { TrimRight(chars); return TrimLeft(chars); }

  int Replace(char oldCh, char newCh);
  int Replace(const char* oldText, const char* newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  // Tokenizer: skips leading delimiters, answers the next token and moves
  // start behind it; at the end answers an empty text and sets start to -1.
  CString Tokenize(const char* delimiters, int& start) const;

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);

private:
  friend class CStringGroup;
  // A block from a group has its chunk's address just before its header and
  // kGrouped set in its capacity.
  struct Data { int length; int capacity; };
  enum : int { kGrouped = 1 << 30 };
  Data* Header() const { return reinterpret_cast<Data*>(m_pchData) - 1; }
  int Capacity() const { return Header()->capacity & ~kGrouped; }
  void FreeBlock();
  void Assign(const char* text, int length);
  void Append(const char* text, int length);
  void Reserve(int capacity);  // keeps the contents
  bool FormatShort(const char* format, va_list args, bool append);
  void FormatLong(const char* format, va_list args);  // appends

  char* m_pchData;  // null for the empty text
};

inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

static_assert(sizeof(CString) == sizeof(void*), "CString is one pointer");

// Texts read from one file, laid one after another in chunks of memory in
// the order they are read, where the heap would scatter them: a job's save
// then walks its texts in address order. A chunk is freed with the last text
// in it, whichever module frees that; a text that outgrows its block moves
// to the heap. A group is used by one thread at a time.
class CStringGroup {
public:
  CStringGroup() : m_Chunk(nullptr), m_Next(nullptr), m_End(nullptr), m_NextSize(0) {}
  ~CStringGroup();
  CStringGroup(const CStringGroup&) = delete;
  CStringGroup& operator=(const CStringGroup&) = delete;

  struct Chunk;
  // Chunks this module has made less those it has freed, for the tests.
  static long ChunksAlive();

private:
  friend class CString;
  // A block of `bytes` after the chunk's address, or null for a text too
  // large to share a chunk.
  char* Take(size_t bytes);
  static void Release(Chunk* chunk);

  Chunk* m_Chunk;  // the chunk being filled, held by the group
  char* m_Next;
  char* m_End;
  size_t m_NextSize;
};
