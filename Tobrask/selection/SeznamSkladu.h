// The host's stock list of a dimensioning request (DIM_SKLAD): its form is
// documented beside the record in Dimenzovani.h. These two functions are the
// only place that turns the record's 32-bit field into the list and back.
#pragma once

#include <stdint.h>

struct structDimenzovani;

namespace tobrask {

// The value a host puts into Hloubka for its list. On 32-bit Windows it is
// the list's address. A 64-bit build cannot fit an address into the field:
// there the list is entered into a small table of this library and the value
// is the table's key (1 to 16, the oldest entry reused first). The host keeps
// the list alive until the dialog has read it.
int32_t PripojSeznamSkladu(const structDimenzovani* const* list);
// The list named by a Hloubka value; null for 0 and, in a 64-bit build, for a
// key that names no entry (traced).
const structDimenzovani* const* SeznamSkladu(int32_t field);

}  // namespace tobrask
