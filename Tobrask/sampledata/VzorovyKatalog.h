// The sample price lists of the manufacturer VELUNA, built from plain rules
// (README.md); no real manufacturer's data.
#pragma once

#include "Znacka.h"

namespace vzorek {

const int CISLO_ZNACKY_RADIATORY = 1003;
const int CISLO_ZNACKY_KONVEKTORY = 1019;
const int CISLO_ZNACKY_VYBER = 1040;

// Fill an empty brand.
void VytvorRadiatory(tobrask::CZnacka& brand);
void VytvorKonvektory(tobrask::CZnacka& brand);
// The models the selection dialogs need beyond the price lists: cooling and
// an unfinished model.
void VytvorVyber(tobrask::CZnacka& brand);

// Checks that within each row type every larger radiator (no smaller in
// height, depth and length) has more output, volume, mass, surface and a
// higher price. Answers the number of violations; the first few are
// described in *report.
int KontrolaRustu(const tobrask::CZnacka& brand, CString* report);

}  // namespace vzorek
