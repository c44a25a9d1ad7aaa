// Numbers read from and scaled for cells without raising a floating-point
// trap: the program runs with overflow and invalid operation unmasked.
#pragma once

// Whether value x factor (or value / divisor) stays a finite normal number;
// decided from the binary exponents, so the check itself cannot trap.
bool GridProductIsNormal(double value, double factor);
bool GridQuotientIsNormal(double value, double divisor);

// The number at the start of text, after blanks, as ReadNumber reads it
// (sign, digits, point or comma, exponent): 1 read, 0 none, 2 out of the
// readable range (too large, or too near to zero).
int GridReadReal(const char* text, double* value);

// The integer at the start of text as "%d" reads it: 1 read, 0 none, 2 out
// of the int range (which "%d" would wrap).
int GridReadInt(const char* text, int* value);
