/*
 * Forwards joining, copying and measuring of texts to the run-time library and adds one bounded
 * copy.
 */
#include "pstring.h"

#include <string.h>

char* pstrcat(char* destination, const char* source) { return strcat(destination, source); }

char* pstrcpy(char* destination, const char* source) { return strcpy(destination, source); }

char* pstrncpy(char* destination, const char* source, int size) {
  if (size <= 0) return destination;
  int i = 0;
  // With size 4, "abcdef" stops at i = 3, which leaves that slot for the NUL.
  for (; i < size - 1 && source[i] != '\0'; i++) destination[i] = source[i];
  destination[i] = '\0';
  return destination;
}

int pstrlen(const char* text) { return text ? static_cast<int>(strlen(text)) : 0; }

int pwcslen(const wchar_t* text) { return text ? static_cast<int>(wcslen(text)) : 0; }
