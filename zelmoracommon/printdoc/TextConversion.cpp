// ANSI (the system's code page) to UTF-16 and back, inline when it fits.
#include "TextConversion.h"

#include <stdlib.h>
#include <windows.h>

CTextConversion::CTextConversion() : null(1), heap(nullptr) { inlineBuffer[0] = inlineBuffer[1] = 0; }

CTextConversion::CTextConversion(const char* text) : CTextConversion() { FromAnsi(text); }

CTextConversion::CTextConversion(const wchar_t* text) : CTextConversion() { FromWide(text); }

CTextConversion::~CTextConversion() { Free(); }

void CTextConversion::Free() {
  free(heap);
  heap = nullptr;
}

// Room for bytes of result: inline or on the heap; null when the heap refuses.
char* CTextConversion::Reserve(size_t bytes) {
  if (bytes <= INLINE_BYTES) return inlineBuffer;
  heap = malloc(bytes);
  return static_cast<char*>(heap);
}

void CTextConversion::FromAnsi(const char* text) {
  Free();
  null = text == nullptr;
  inlineBuffer[0] = inlineBuffer[1] = 0;
  if (null) return;
  int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (needed <= 0) return;
  wchar_t* result = reinterpret_cast<wchar_t*>(Reserve((size_t)needed * sizeof(wchar_t)));
  if (!result) return;
  int converted = MultiByteToWideChar(CP_ACP, 0, text, -1, result, needed);
  if (converted < 1 || converted > needed) converted = 0;
  result[converted > 0 ? converted - 1 : 0] = 0;
}

void CTextConversion::FromWide(const wchar_t* text) {
  Free();
  null = text == nullptr;
  inlineBuffer[0] = inlineBuffer[1] = 0;
  if (null) return;
  int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return;
  char* result = Reserve((size_t)needed);
  if (!result) return;
  int converted = WideCharToMultiByte(CP_ACP, 0, text, -1, result, needed, nullptr, nullptr);
  if (converted < 1 || converted > needed) converted = 0;
  result[converted > 0 ? converted - 1 : 0] = 0;
}

const wchar_t* CTextConversion::Wide() const {
  if (null) return nullptr;
  return reinterpret_cast<const wchar_t*>(heap ? heap : inlineBuffer);
}

const char* CTextConversion::Ansi() const {
  if (null) return nullptr;
  return static_cast<const char*>(heap ? heap : inlineBuffer);
}
