// The "not set" values: a quantity the designer has not entered. They are
// stored as such, skipped by every computation and shown as empty fields.
#pragma once

#include <limits.h>
#include <stdint.h>
#include <string.h>

const double NENASTAVENO = -1.501e38;
const int NENASTAVENO_INT = INT_MIN;

// Judged by the bits, without a comparison: comparing a signalling NaN
// raises the invalid trap that the main program unmasks.
inline uint64_t BityRealneho(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline bool JeKonecne(double value) { return ((BityRealneho(value) >> 52) & 0x7ff) != 0x7ff; }
inline bool JeNan(double value) { return !JeKonecne(value) && (BityRealneho(value) << 12) != 0; }

// The one way to take a double from outside bytes (a file, a stored block).
// On the 32-bit build a double is loaded on the x87 stack when it is
// returned, passed or compared: a signalling NaN traps there at once, and a
// subnormal when it is stored again (the underflow trap is unmasked). So the
// bits are judged as an integer, and only a normal value or zero, the
// not-set value for any NaN or infinity, or 0 for a subnormal (closer to
// zero than any quantity, as every reader takes it) ever becomes a double.
// The choice is made on the bits too, so no branch can load the stored value
// first.
inline double RealneZBajtu(const void* bajty) {
  uint64_t bits;
  memcpy(&bits, bajty, sizeof bits);
  const uint64_t exponent = (bits >> 52) & 0x7ff;
  if (exponent == 0x7ff) bits = BityRealneho(NENASTAVENO);
  else if (exponent == 0 && (bits << 1) != 0) bits = 0;  // a subnormal, as the readers took it
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

// Readers that check ranges take a value beyond any physical quantity (and
// one that is not finite) as not set, and one closer to zero than any
// quantity (a subnormal among them) as 0: only a damaged file holds either,
// and plain arithmetic on them overflows or underflows. Products and
// quotients of two values that passed stay within 1e-60 .. 1e60.
const double NEJVETSI_SMYSLUPLNE = 1e30;
const double NEJMENSI_SMYSLUPLNE = 1e-30;
// Not 0, yet closer to zero than any quantity: typed, it is refused as
// beyond its field's range.
inline bool BlizNuleNezVelicina(double value) {
  return value != 0.0 && value < NEJMENSI_SMYSLUPLNE && value > -NEJMENSI_SMYSLUPLNE;
}
inline double SmysluplneNeboNenastaveno(double value) {
  if (!JeKonecne(value) || value == NENASTAVENO) return NENASTAVENO;
  if (value > NEJVETSI_SMYSLUPLNE || value < -NEJVETSI_SMYSLUPLNE) return NENASTAVENO;
  return BlizNuleNezVelicina(value) ? 0.0 : value;
}

// The ranges of a job's money quantities, tighter than any quantity's: a
// reader takes a value beyond its range as not set. Counts are 32-bit, so a
// line's count x price x factor stays below 1e22 and no sum of lines can
// come near a double's limit.
const double NEJVETSI_CENA = 1e9;          // a unit price
const double NEJVETSI_SAZBA = 1000.0;      // a rate in per cent
const double NEJVETSI_SOUCINITEL = 1000.0;  // a price factor, a surcharge rate (a fraction)
inline double VMezichNeboNenastaveno(double value, double mez) {
  value = SmysluplneNeboNenastaveno(value);
  return value > mez || value < -mez ? NENASTAVENO : value;
}

// The range of a count of pieces on a line of a job (both signs), far above
// any real job: typing refuses a count beyond it (and any below 0), and two
// lines are merged only while their sum stays within it. A reader takes a
// count as stored, which older files may hold beyond it: sums of counts over
// lines are 64-bit, and a count x price is a double.
const int NEJVETSI_POCET = 1000000;
inline bool PocetVMezich(long long pocet) { return pocet <= NEJVETSI_POCET && pocet >= -NEJVETSI_POCET; }

// Set: neither the not-set value nor NaN.
inline bool JeNastaveno(double value) { return !JeNan(value) && value != NENASTAVENO; }
inline bool JeNastaveno(int value) { return value != NENASTAVENO_INT; }
