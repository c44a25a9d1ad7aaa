// The "not set" values: a quantity the designer has not entered. They are
// stored as such, skipped by every computation and shown as empty fields.
#pragma once

#include <limits.h>

const double NENASTAVENO = -1.501e38;
const int NENASTAVENO_INT = INT_MIN;

// Set: neither the not-set value nor NaN.
inline bool JeNastaveno(double value) { return value == value && value != NENASTAVENO; }
inline bool JeNastaveno(int value) { return value != NENASTAVENO_INT; }
