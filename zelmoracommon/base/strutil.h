// Text, number and path operations of the in-house library. Texts are
// single-byte ANSI texts (code page 1250). The char-buffer operations do not
// check the destination's size: the caller gives one at least as large as the
// source (AddBackslash writes one character more).
#pragma once

class CString;

// --- Path pieces; a separator is a backslash or a colon.

// Copies the path and appends a backslash unless it is empty or already ends
// with a backslash or a colon. The destination may be the source.
char* AddBackslash(const char* path, char* destination);
// The same on a CString in place; an empty text stays empty.
void AddBackslashToString(CString& path);
// The text after the last dot anywhere in the path; empty without a dot.
char* GetFileExtension(const char* path, char* destination);
// The text after the last separator; the whole text without one.
char* GetFileNamePart(const char* path, char* destination);
// The file-name part cut at its first dot.
char* GetFileNameWithoutExt(const char* path, char* destination);
// The text before the last separator, without it; the separator alone when it
// is the first character; empty when there is no separator. The destination
// may be the source.
char* GetDirectoryPart(const char* path, char* destination);
// Where the file name of a path from a file or another system starts: after
// the last backslash, slash or colon.
const char* PathFileName(const char* path);
void ReplaceChar(char* text, char oldChar, char newChar);

// Trimming of bytes of value 32 or below; the destination may be the text.
char* TrimLeftSpaces(const char* text, char* destination);
char* TrimRightSpaces(const char* text, char* destination);
char* TrimSpaces(const char* text, char* destination);
// True for a non-empty text of ASCII letters only.
bool IsAllAlpha(const char* text);

// --- Fields of texts split at single delimiter characters; n counts from 1.

// The offset at which field n starts; -1 when the text has fewer fields or n < 1.
int GetTokenPos(int n, const char* text, const char* delimiters);
// Copies field n with at most size - 1 characters and a NUL; a missing field
// gives an empty destination. The destination may be the text.
char* GetToken(int n, const char* text, const char* delimiters, char* destination, int size);
char* GetTokenFromString(int n, const CString& text, const char* delimiters, char* destination,
                         int size);

// --- Formatting (msvcrt's printf forms).

// Formats with the program's numeric locale (the user's decimal separator)
// into text and answers the length. A text that needs a buffer of 1,000,000
// characters or more is a fatal internal error.
int StrFormat(CString& text, const char* format, ...);
// Formats with the program's numeric locale into buffer, which must hold the
// whole text. Answers the length, or -1 when it does not fit; the buffer then
// holds the part that fits, terminated.
int StrPrintf(char* buffer, int size, const char* format, ...);
// Appends the formatted text with the run-time library's default locale.
void StrAppendFormat(CString& text, const char* format, ...);

// --- Other.

// The nearest int, halves away from zero; NaN and "not set" (-1.501e38) give
// INT_MIN; values beyond the int range are clamped.
int RoundToInt(double value);
// A malloc'ed copy that the caller frees; null for null and when the heap refuses.
char* StrDup(const char* text);
// -1, 0 or 1, comparing through the system's lower-case table.
int StrICmp(const char* a, const char* b);
// A character as StrICmp compares it: texts are StrICmp-equal exactly when
// their characters map to the same ones.
unsigned char StrILowerChar(unsigned char c);
// Fills the lower-case table; run once at start.
void InitLowerCaseTable();
