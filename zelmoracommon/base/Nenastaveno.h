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

// Readers that check ranges take a value beyond any physical quantity (and
// one that is not finite) as not set: only a damaged file holds one, and
// plain arithmetic on it can overflow.
const double NEJVETSI_SMYSLUPLNE = 1e30;
inline double SmysluplneNeboNenastaveno(double value) {
  if (!JeKonecne(value) || value == NENASTAVENO) return NENASTAVENO;
  return (value > NEJVETSI_SMYSLUPLNE || value < -NEJVETSI_SMYSLUPLNE) ? NENASTAVENO : value;
}

// Set: neither the not-set value nor NaN.
inline bool JeNastaveno(double value) { return !JeNan(value) && value != NENASTAVENO; }
inline bool JeNastaveno(int value) { return value != NENASTAVENO_INT; }
