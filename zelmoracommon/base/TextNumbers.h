// Text operations that the catalogue library adds to the in-house library.
#pragma once

class CString;

// How often the character occurs in the text.
int CountChar(const CString& text, char ch);

// The number in a text typed by the user. Every comma of text becomes a point
// (the caller's text is changed) and leading blanks are skipped. *complete,
// when given, is 1 when the whole rest of the text was a number, else 0; an
// empty text answers "not set" (-1.501e38) with *complete 1.
double StrToDouble(CString& text, int* complete);
