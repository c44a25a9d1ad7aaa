// Numbers scaled for cells without raising a floating-point
// trap: the program runs with overflow and invalid operation unmasked.
#pragma once

#include "GridNotify.h"
#include "TextNumbers.h"

// Whether value x factor (or value / divisor) stays a finite normal number;
// decided from the binary exponents, so the check itself cannot trap.
bool GridProductIsNormal(double value, double factor);
bool GridQuotientIsNormal(double value, double divisor);

// A cell left without a value by a typed text that read so: emptied for
// NUMBER_EMPTY, else marked tooLarge for its owner to refuse.
void GridMarkUnread(structGridItemInfo& info, NumberRead read);
