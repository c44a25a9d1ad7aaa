// Comparing a dimensioning record (structDimenzovani, 880 bytes) that a
// catalogue dialog handed over with one an independent builder wrote.
#pragma once

#include "Dimenzovani.h"

namespace dimrecord {

// An empty request of the current size and version with these flags.
structDimenzovani Request(int flags);

// Every field of the record layout, the flags taken as given: numbers
// exactly (reals within rounding), texts up to their terminating zero.
void ExpectSameFields(const structDimenzovani& expected, const structDimenzovani& actual, int flags);

}  // namespace dimrecord
