// The sample picture documentation: small bitmaps drawn from plain rules
// (README.md) in the library's picture folder, and the picture lists of the
// sample radiator models that name them.
#pragma once

#include "Znacka.h"

namespace vzorek {

// Names the pictures in the models of the sample radiators (brand 1003).
void PripojObrazky(tobrask::CZnacka& radiators);
// Writes the pictures below the folder ("...\GrafDok\Telesa\"), creating
// its subfolder "Detail". 1 on success.
int ZapisObrazky(const char* folder);

}  // namespace vzorek
