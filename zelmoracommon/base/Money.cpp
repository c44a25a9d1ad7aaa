#include "Money.h"

#include <math.h>

#include "Nenastaveno.h"

namespace {

// Powers of ten, exact in a double.
const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
const int kSignificant = 12;
const int kMostDecimals = 4;
// From 2^52 on a double holds whole numbers only: nothing is left to round.
const double kAllWhole = 4503599627370496.0;

// The digits of the whole part of a value from 0 to 1e16 (at least one).
int WholeDigits(double value) {
  int digits = 1;
  while (digits < 16 && value >= kPowers[digits]) digits++;
  return digits;
}

// The whole number nearest to a value from 0 to 2^52, halves up.
double HalfUp(double value) { return floor(value + 0.5); }

// A non-negative amount below 2^52 in whole units, halves up, from its
// decimal value: first a whole number of steps of 10^-places (12 digits in
// all), then whole units from those steps, where the quotient is exact
// enough that floor never errs.
double WholeFromDecimal(double magnitude) {
  const int places = kSignificant - WholeDigits(magnitude);
  if (places < 1) return HalfUp(magnitude);
  const double step = kPowers[places];
  const double steps = HalfUp(magnitude * step);
  return floor((steps + step / 2) / step);
}

}  // namespace

double RoundMoney(double amount, int decimals) {
  if (!JeKonecne(amount) || !JeNastaveno(amount)) return amount;
  if (decimals < 0) decimals = 0;
  if (decimals > kMostDecimals) decimals = kMostDecimals;
  const double scale = kPowers[decimals];
  const double magnitude = fabs(amount);
  // Closer to zero than any amount: scaling it could underflow.
  if (magnitude < NEJMENSI_SMYSLUPLNE) return 0.0;
  if (magnitude >= kAllWhole / scale) return amount;
  const double whole = WholeFromDecimal(magnitude * scale);
  if (whole == 0) return 0.0;
  return (amount < 0 ? -whole : whole) / scale;
}
