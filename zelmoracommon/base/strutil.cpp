/*
 * Cuts paths, fields and trimmed texts into the caller's buffer, formats numbers with one numeric
 * locale and compares ANSI texts through a lookup table. The functions that cut into a buffer work
 * out a start and a length and let CopyPiece write, so its memmove is what allows source and
 * destination to be one buffer. StrFormat and StrPrintf share numericLocale. StrICmp and
 * StrILowerChar read lowerCaseTable, which InitLowerCaseTable has to fill before the first
 * comparison.
 */
#include "strutil.h"

#include <afx.h>
#include <ansicase.h>
#include <limits.h>
#include <locale.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "InitTables.h"
#include "Nenastaveno.h"
#include "trace.h"

namespace {

const int kFormatStep = 4096;
const int kFormatLimit = 1000000;

bool IsSeparator(char c) { return c == '\\' || c == ':'; }
// Without the cast, bytes above 127 would be negative where char is signed and would count as
// spaces.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

// Copies length characters (the ranges may overlap) and terminates.
char* CopyPiece(char* destination, const char* from, size_t length) {
  memmove(destination, from, length);
  // Only after the move: when the buffers overlap, an earlier NUL could land on text still to be
  // copied.
  destination[length] = '\0';
  return destination;
}

// The position behind the last separator (0 when there is none).
size_t FileNameStart(const char* path) {
  size_t start = 0;
  for (size_t i = 0; path[i] != '\0'; i++)
    if (IsSeparator(path[i])) start = i + 1;
  return start;
}

// The program's numeric locale: the numeric category of the user's default
// locale. Kept for the whole process, so that static destructors can still
// format; a null locale would make msvcrt use the current one.
class CNumericLocale {
public:
  CNumericLocale() : m_locale(_create_locale(LC_NUMERIC, ".OCP")) {}
  _locale_t Get() const { return m_locale; }
private:
  _locale_t m_locale;
};
CNumericLocale numericLocale;

unsigned char lowerCaseTable[256];

}  // namespace

char* AddBackslash(const char* path, char* destination) {
  size_t length = strlen(path);
  CopyPiece(destination, path, length);
  if (length > 0 && !IsSeparator(destination[length - 1])) {
    destination[length] = '\\';
    // The backslash has just replaced CopyPiece's NUL, so a new one is needed: "C:\dir" grows by
    // one character, while "C:" stays as it is.
    destination[length + 1] = '\0';
  }
  return destination;
}

void AddBackslashToString(CString& path) {
  int length = path.GetLength();
  if (length > 0 && !IsSeparator(path[length - 1])) path += '\\';
}

char* GetFileExtension(const char* path, char* destination) {
  // "C:\dir.old\file" gives "old\file", because the search does not stop at separators.
  const char* dot = strrchr(path, '.');
  if (dot == nullptr) return CopyPiece(destination, path, 0);
  return CopyPiece(destination, dot + 1, strlen(dot + 1));
}

char* GetFileNamePart(const char* path, char* destination) {
  const char* name = path + FileNameStart(path);
  return CopyPiece(destination, name, strlen(name));
}

char* GetFileNameWithoutExt(const char* path, char* destination) {
  const char* name = path + FileNameStart(path);
  // "archive.tar.gz" gives "archive"; without a dot strcspn answers the whole length.
  return CopyPiece(destination, name, strcspn(name, "."));
}

const char* PathFileName(const char* path) {
  const char* name = path;
  for (const char* c = path; *c != '\0'; c++)
    if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
  return name;
}

char* GetDirectoryPart(const char* path, char* destination) {
  size_t start = FileNameStart(path);
  if (start == 0) return CopyPiece(destination, path, 0);  // no separator
  if (start == 1) return CopyPiece(destination, path, 1);  // the separator alone
  // In "C:\dir\file" the name starts at 7, so 6 characters, "C:\dir", are copied; "C:\file" gives
  // "C:" without the backslash.
  return CopyPiece(destination, path, start - 1);
}

void ReplaceChar(char* text, char oldChar, char newChar) {
  for (; *text != '\0'; text++)
    if (*text == oldChar) *text = newChar;
}

char* TrimLeftSpaces(const char* text, char* destination) {
  while (*text != '\0' && IsSpace(*text)) text++;
  return CopyPiece(destination, text, strlen(text));
}

char* TrimRightSpaces(const char* text, char* destination) {
  size_t length = strlen(text);
  while (length > 0 && IsSpace(text[length - 1])) length--;
  return CopyPiece(destination, text, length);
}

char* TrimSpaces(const char* text, char* destination) {
  while (*text != '\0' && IsSpace(*text)) text++;
  return TrimRightSpaces(text, destination);
}

bool IsAllAlpha(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; text++) {
    char c = *text;
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Skips n - 1 fields. Two delimiters in a row enclose an empty field: in "a,,c" split at commas,
// field 2 starts at 2, field 3 at 3, and field 4 answers -1. A closing delimiter also opens an
// empty last field, at the terminator.
int GetTokenPos(int n, const char* text, const char* delimiters) {
  if (n < 1) return -1;
  size_t position = 0;
  for (int field = 1; field < n; field++) {
    position += strcspn(text + position, delimiters);
    if (text[position] == '\0') return -1;
    position++;  // behind the delimiter: the next field starts here
  }
  return static_cast<int>(position);
}

char* GetToken(int n, const char* text, const char* delimiters, char* destination, int size) {
  if (size <= 0) return destination;
  int position = GetTokenPos(n, text, delimiters);
  if (position < 0) return CopyPiece(destination, text, 0);
  size_t length = strcspn(text + position, delimiters);
  if (length > static_cast<size_t>(size - 1)) length = size - 1;
  return CopyPiece(destination, text + position, length);
}

char* GetTokenFromString(int n, const CString& text, const char* delimiters, char* destination,
                         int size) {
  return GetToken(n, text, delimiters, destination, size);
}

int StrFormat(CString& text, const char* format, ...) {
  CALL_STACK_MESSAGE("StrFormat(, %s, )", format);
  va_list args;
  va_start(args, format);
  // Each round formats anew with 4096 more characters; the last size tried is 999,424, since
  // another step would pass kFormatLimit.
  for (int size = kFormatStep;; size += kFormatStep) {
    // The arguments must not point into text, which loses its content here before they are read.
    text.Empty();
    char* buffer = text.GetBufferSetLength(size);
    if (buffer == nullptr) TRACE_C("Nedostatek pameti!");
    va_list attempt;
    // Formatting uses up the va_list it gets, so each round needs its own copy of args.
    va_copy(attempt, args);
    // msvcrt answers -1 when the text is longer than size and leaves a text
    // of exactly size characters unterminated: both mean "too small".
    int length = _vsnprintf_l(buffer, size, format, numericLocale.Get(), attempt);
    va_end(attempt);
    if (length >= 0 && length < size) {
      // Cuts the string from the buffer's size to the formatted length.
      text.ReleaseBuffer(length);
      va_end(args);
      return length;
    }
    if (size + kFormatStep > kFormatLimit)
      TRACE_C("Prilis velky buffer, pravdepodobne jde o chybu.");
  }
}

int StrPrintf(char* buffer, int size, const char* format, ...) {
  if (size <= 0) return -1;
  va_list args;
  va_start(args, format);
  int length = _vsnprintf_l(buffer, size, format, numericLocale.Get(), args);
  va_end(args);
  if (length >= 0 && length < size) return length;
  // With size 4, "12345" has filled all four slots; the NUL replaces the last one and leaves
  // "123".
  buffer[size - 1] = '\0';
  return -1;
}

void StrAppendFormat(CString& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  text.AppendFormatV(format, args);
  va_end(args);
}

int RoundToInt(double value) {
  // NaN fails the comparisons below and would reach the cast, whose result is then undefined.
  if (isnan(value) || value == NENASTAVENO) return INT_MIN;
  if (value <= -2147483648.0) return INT_MIN;
  if (value >= 2147483647.0) return INT_MAX;
  // The cast drops the fraction, so 2.5 becomes 3 and -2.5 becomes -3; the clamps above keep it
  // within int.
  return value >= 0 ? static_cast<int>(value + 0.5) : static_cast<int>(value - 0.5);
}

char* StrDup(const char* text) {
  if (text == nullptr) return nullptr;
  size_t size = strlen(text) + 1;
  char* copy = static_cast<char*>(malloc(size));
  if (copy == nullptr) {
    TRACE_E("Low memory.");
    return nullptr;
  }
  return static_cast<char*>(memcpy(copy, text, size));
}

int StrICmp(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  for (;; x++, y++) {
    if (*x == *y) {
      if (*x == '\0') return 0;
      continue;
    }
    // Where one text is shorter, its NUL is looked up too: the table must give no other byte the
    // same value as NUL, or the loop runs on past the end.
    unsigned char lowerX = lowerCaseTable[*x];
    unsigned char lowerY = lowerCaseTable[*y];
    if (lowerX != lowerY) return lowerX < lowerY ? -1 : 1;
  }
}

unsigned char StrILowerChar(unsigned char c) { return lowerCaseTable[c]; }

void InitLowerCaseTable() {
  for (int c = 0; c < 256; c++) lowerCaseTable[c] = AnsiLowerChar(static_cast<unsigned char>(c));
}

// Filled before any other static constructor of the module can compare texts.
ZELMORA_INIT(strings, InitLowerCaseTable);
