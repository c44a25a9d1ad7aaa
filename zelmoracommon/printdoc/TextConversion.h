// One text converted between the program's ANSI code page and the engine's
// UTF-16. Short results stay inline; longer ones go to the heap and are freed
// with the object, so a front's conversions vanish when it returns.
#pragma once

#include <stddef.h>

class CTextConversion {
public:
  enum { INLINE_BYTES = 400, INLINE_WIDE = INLINE_BYTES / 2 };

  // A null text (both results null).
  CTextConversion();
  // ANSI to UTF-16; a null source gives a null result.
  explicit CTextConversion(const char* text);
  // UTF-16 to ANSI; a null source gives a null result.
  explicit CTextConversion(const wchar_t* text);
  ~CTextConversion();
  CTextConversion(const CTextConversion&) = delete;
  CTextConversion& operator=(const CTextConversion&) = delete;

  // Replace the result with a new conversion.
  void FromAnsi(const char* text);
  void FromWide(const wchar_t* text);

  // The result of FromAnsi / FromWide (null for a null source).
  const wchar_t* Wide() const;
  const char* Ansi() const;
  // Whether the result lives in the inline buffer.
  bool IsInline() const { return !null && !heap; }

  int null;
  alignas(wchar_t) char inlineBuffer[INLINE_BYTES];
  void* heap;

private:
  void Free();
  char* Reserve(size_t bytes);
};
