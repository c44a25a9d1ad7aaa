#include "TextNumbers.h"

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

}  // namespace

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
  if (text.IsEmpty()) {
    if (complete) *complete = 1;
    return NENASTAVENO;
  }
  if (complete) *complete = 0;
  text.Replace(',', '.');
  const char* start = text;
  while (*start == ' ') ++start;
  const char* end = start;
  double value = 0.0;
  const NumberRead read = ReadNumber(start, &value, &end);
  if (read == NUMBER_OUT_OF_RANGE) return NENASTAVENO;
  if (complete && read == NUMBER_READ && *end == 0) *complete = 1;
  return value;
}
