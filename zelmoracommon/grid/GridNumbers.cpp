#include "GridNumbers.h"

#include <cmath>
#include <stdlib.h>
#include <string.h>

#include "TextNumbers.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The binary exponent that a normal double may carry, with a margin.
bool ExponentFits(int exponent) { return exponent <= 1023 && exponent >= -1020; }

}  // namespace

bool GridProductIsNormal(double value, double factor) {
  if (!std::isfinite(value) || !std::isfinite(factor)) return false;
  if (value == 0 || factor == 0) return true;
  int ev = 0, ef = 0;
  std::frexp(value, &ev);
  std::frexp(factor, &ef);
  return ExponentFits(ev + ef);  // the product lies in [2^(e-2), 2^e)
}

bool GridQuotientIsNormal(double value, double divisor) {
  if (!std::isfinite(value) || !std::isfinite(divisor) || divisor == 0) return false;
  if (value == 0) return true;
  int ev = 0, ed = 0;
  std::frexp(value, &ev);
  std::frexp(divisor, &ed);
  return ExponentFits(ev - ed + 1);  // the quotient lies in (2^(e-2), 2^e)
}

int GridReadReal(const char* text, double* value) {
  switch (ReadNumber(text, value)) {
    case NUMBER_READ: return 1;
    case NUMBER_OUT_OF_RANGE: return 2;
    default: return 0;
  }
}

int GridReadInt(const char* text, int* value) {
  const char* p = text;
  while (IsBlank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!IsDigit(*p)) return 0;
  long long n = 0;
  for (; IsDigit(*p); ++p) {
    n = n * 10 + (*p - '0');
    if (n > 2147483648LL) return 2;
  }
  if (negative) n = -n;
  if (n > 2147483647LL || n < -2147483647LL - 1) return 2;
  *value = (int)n;
  return 1;
}
