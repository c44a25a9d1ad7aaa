#include "GridNumbers.h"

#include <cmath>
#include <stdlib.h>
#include <string.h>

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
  const char* p = text;
  while (IsBlank(*p)) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  // Decimal magnitude: significant integer digits, then the exponent.
  long long magnitude = 0;
  bool digits = false, significant = false;
  for (; IsDigit(*p); ++p) {
    digits = true;
    if (*p != '0') significant = true;
    if (significant) ++magnitude;
  }
  if (*p == '.') {
    for (++p; IsDigit(*p); ++p) {
      digits = true;
      if (!significant) {
        if (*p != '0') significant = true;
        else --magnitude;
      }
    }
  }
  if (!digits) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (IsDigit(*q)) {
      long long exponent = 0;
      for (; IsDigit(*q); ++q)
        if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
      magnitude += negative ? -exponent : exponent;
    }
  }
  // Up to about 1e300 the reader cannot overflow; a value this large is no
  // quantity a heating designer types anyway.
  if (significant && magnitude > 300) return 2;
  if (significant && magnitude < -300) {
    *value = 0;  // too small to matter; read on, it would only underflow
    return 1;
  }
  *value = strtod(start, nullptr);
  return std::isfinite(*value) ? 1 : 2;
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
