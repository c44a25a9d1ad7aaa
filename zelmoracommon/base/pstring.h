// NUL-terminated text functions of the in-house library.
#pragma once

#include <wchar.h>

// The run-time library's strcat and strcpy: the destination must be large
// enough and neither text may be null.
char* pstrcat(char* destination, const char* source);
char* pstrcpy(char* destination, const char* source);

// Copies at most size - 1 characters and always terminates; writes nothing at
// all when size <= 0. Answers destination.
char* pstrncpy(char* destination, const char* source, int size);

// Lengths; 0 for a null pointer.
int pstrlen(const char* text);
int pwcslen(const wchar_t* text);
