#include "TextNumbers.h"

#include <limits.h>
#include <locale.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "CallStack.h"
#include "FpTraps.h"
#include "Nenastaveno.h"
#include "cstring.h"

namespace {

bool JeCislice(char c) { return c >= '0' && c <= '9'; }
bool JeMezera(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// A blank between groups of digits: a space or code page 1250's no-break space.
bool JeOddelovacSkupin(char c) { return c == ' ' || c == '\xA0'; }
bool JePrazdny(char c) { return JeMezera(c) || c == '\xA0'; }

// Copies the digits at p into form; behind them.
const char* Cislice(const char* p, std::string& form, bool& nenulova) {
  for (; JeCislice(*p); ++p) {
    form += *p;
    if (*p != '0') nenulova = true;
  }
  return p;
}

// The run time converts the digits, with every trap masked: it rounds
// correctly, so a number reads to the same double as it always has (files
// and results compare exact values), which digits summed here would not
// promise. Unmasked, it raises underflow inside itself on a subnormal
// result. The value leaves as bits: on the 32-bit build a double stored from
// the x87 stack after the traps are back would trap on a subnormal.
uint64_t BityPrevodu(const std::string& form) {
  FloatingPointTrapsMasked masked;
  return BityRealneho(strtod(form.c_str(), nullptr));
}

// Whether the bits of a conversion lie within the readable range; zero
// digits give 0 (of either sign), any other digits must not.
bool VRozsahu(uint64_t bity, bool nenulova) {
  const uint64_t velikost = bity & ~(uint64_t(1) << 63);
  if (velikost == 0) return !nenulova;
  return velikost >= BityRealneho(NEJMENSI_CISLO_TEXTU) && velikost <= BityRealneho(NEJVETSI_CISLO_TEXTU);
}

// The typed text from p to end without the blanks between digit groups of
// three; false when a blank stands anywhere else in it.
bool BezOddelovacuSkupin(const char* p, const char* end, std::string& form) {
  if (*p == '+' || *p == '-') form += *p++;
  const char* q = p;
  while (JeCislice(*q)) ++q;
  form.append(p, q);
  if (q < end && JeOddelovacSkupin(*q)) {
    if (q - p < 1 || q - p > 3) return false;
    while (q < end && JeOddelovacSkupin(*q)) {
      const char* skupina = q + 1;
      if (!JeCislice(skupina[0]) || !JeCislice(skupina[1]) || !JeCislice(skupina[2]) || JeCislice(skupina[3]))
        return false;
      form.append(skupina, 3);
      q = skupina + 3;
    }
  }
  for (; q < end; ++q) {
    if (JePrazdny(*q)) return false;
    form += *q;
  }
  return true;
}

}  // namespace

NumberRead ReadTypedNumber(const char* text, double* value) {
  const char* p = text;
  while (JePrazdny(*p)) ++p;
  const char* end = p + strlen(p);
  while (end > p && JePrazdny(end[-1])) --end;
  if (p == end) return NUMBER_EMPTY;
  std::string form;
  if (!BezOddelovacuSkupin(p, end, form)) return NUMBER_NONE;
  double read = 0.0;
  const char* stop = nullptr;
  const NumberRead result = ReadNumber(form.c_str(), &read, &stop);
  if (result == NUMBER_NONE || *stop != 0) return NUMBER_NONE;
  if (result != NUMBER_READ) return result;
  *value = read == 0 ? 0.0 : read;
  return NUMBER_READ;
}

NumberRead ReadTypedInt(const char* text, int* value) {
  double read = 0.0;
  const NumberRead result = ReadTypedNumber(text, &read);
  if (result != NUMBER_READ) return result;
  if (read < INT_MIN || read > INT_MAX) return NUMBER_OUT_OF_RANGE;
  const int whole = static_cast<int>(read);
  if (whole != read) return NUMBER_NONE;
  *value = whole;
  return NUMBER_READ;
}

NumberRead ReadNumber(const char* text, double* value, const char** end) {
  const char* p = text;
  while (JeMezera(*p)) ++p;
  std::string form;
  if (*p == '+' || *p == '-') form += *p++;
  bool nenulova = false;
  const char* cela = p;
  p = Cislice(p, form, nenulova);
  bool cislice = p != cela;
  if ((*p == '.' || *p == ',') && (cislice || JeCislice(p[1]))) {
    // The run time's conversion reads the C locale's decimal point: a
    // program that set a Czech one would stop at '.'.
    form += *localeconv()->decimal_point;
    p = Cislice(p + 1, form, nenulova);
    cislice = true;
  }
  if (!cislice) {
    if (end) *end = text;
    return NUMBER_NONE;
  }
  if ((*p == 'e' || *p == 'E') && (JeCislice(p[1]) || ((p[1] == '+' || p[1] == '-') && JeCislice(p[2])))) {
    form += 'e';
    form += *++p;
    bool exponent = false;
    p = Cislice(p + 1, form, exponent);
  }
  if (end) *end = p;
  const uint64_t bity = BityPrevodu(form);
  if (!VRozsahu(bity, nenulova)) return NUMBER_OUT_OF_RANGE;
  memcpy(value, &bity, sizeof bity);
  return NUMBER_READ;
}

// "inf" or "nan" (either sign, any case), as a run time writes a value that
// is no number: a setting that held one is not set.
static bool NazevNecisla(const char* text) {
  while (JeMezera(*text)) ++text;
  if (*text == '+' || *text == '-') ++text;
  return _strnicmp(text, "inf", 3) == 0 || _strnicmp(text, "nan", 3) == 0;
}

double SettingFromText(const char* text) {
  double value = 0.0;
  const NumberRead read = ReadNumber(text, &value);
  if (read == NUMBER_OUT_OF_RANGE || (read == NUMBER_NONE && NazevNecisla(text))) return NENASTAVENO;
  return SmysluplneNeboNenastaveno(value);
}

int CountChar(const CString& text, char ch) {
  int count = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == ch) ++count;
  return count;
}

double StrToDouble(CString& text, int* complete) {
  CALL_STACK_MESSAGE("StrToDouble(%s, )", static_cast<const char*>(text));
  text.Replace(',', '.');
  double value = NENASTAVENO;
  const NumberRead read = ReadTypedNumber(text, &value);
  if (complete) *complete = read == NUMBER_READ || read == NUMBER_EMPTY;
  return read == NUMBER_READ ? value : NENASTAVENO;
}
