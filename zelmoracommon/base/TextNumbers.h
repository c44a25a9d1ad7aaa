// Numbers read from texts, and text operations the catalogue library adds to
// the in-house library.
#pragma once

class CString;

// What reading a number from a text found.
enum NumberRead {
  NUMBER_READ,          // a number within the readable range
  NUMBER_NONE,          // no digits where the number should start
  NUMBER_OUT_OF_RANGE,  // a number too large or too near to zero (not 0)
  NUMBER_EMPTY,         // ReadTypedNumber, ReadTypedInt: nothing but blanks
};

// The readable range of a number's magnitude (besides 0). A text beyond it
// comes only from a damaged file or a slip of the keys, and plain arithmetic
// on such a value overflows or underflows under the program's traps.
const double NEJMENSI_CISLO_TEXTU = 1e-300;
const double NEJVETSI_CISLO_TEXTU = 1e300;

// The one conversion of a text to a number: every reader and every typed
// field uses it. Reads the number at the start of text after blanks: a sign,
// digits with one decimal point or comma, an exponent ("e" or "E", a sign,
// digits). NUMBER_READ sets *value; otherwise *value is left as it was. A
// text that underflows (a subnormal, or a non-zero text that reads as 0) or
// overflows is NUMBER_OUT_OF_RANGE. *end, when given, points behind the
// number (at text when there is none). Raises no floating-point trap.
NumberRead ReadNumber(const char* text, double* value, const char** end = nullptr);

// A number typed or pasted by the user: the whole text, blanks around it
// aside, is one number as ReadNumber reads it, and its whole part may be
// written in groups of three digits separated by one blank, a space or a
// no-break space ("1 000", "12 500,5"). NUMBER_NONE for any other text,
// also a number with anything after it ("12-5", "12 5", "1e3x"); -0 reads
// as 0. *value is set only for NUMBER_READ.
NumberRead ReadTypedNumber(const char* text, double* value);
// The same for a whole-number field: a number that is not whole ("2,5") is
// NUMBER_NONE, one beyond the int range NUMBER_OUT_OF_RANGE.
NumberRead ReadTypedInt(const char* text, int* value);

// A real that the settings store as text: a number as it reads within what
// a setting can mean (SmysluplneNeboNenastaveno), one out of the readable
// range not set, a text without a number 0 (as the run time reads it).
double SettingFromText(const char* text);

// How often the character occurs in the text.
int CountChar(const CString& text, char ch);

// The number in a text typed by the user, as ReadTypedNumber reads it. Every
// comma of text becomes a point (the caller's text is changed). *complete,
// when given, is 1 for a number and for a text of nothing but blanks, which
// answers "not set" (-1.501e38); any other text answers "not set" with
// *complete 0.
double StrToDouble(CString& text, int* complete);
