#include "GridNumbers.h"

#include <cmath>

#include "Nenastaveno.h"

namespace {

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

void GridMarkUnread(structGridItemInfo& info, NumberRead read) {
  info.noValue = 1;
  info.tooLarge = read != NUMBER_EMPTY;
  info.intValue = 0;
  info.realValue = NENASTAVENO;
}
