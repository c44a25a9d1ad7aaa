// The library's operations on the host's request record: the copy that keeps
// the record's identity, and the mean temperature difference of its
// temperatures.
#pragma once

#include "Dimenzovani.h"

namespace tobrask {

// Every field from the flags on; the target keeps its size and version, and
// each text stays within its own field.
structDimenzovani& KopirujZaznam(structDimenzovani& target, const structDimenzovani& source);

// (tw1 + tw2) / 2 - ti
double StredniRozdilAritm(double tw1, double tw2, double ti);
// Logarithmic below a temperature ratio of 0.7, arithmetic from it on (and
// for a ratio that is not a number); 0 when the logarithm has no meaning.
double StredniRozdilLog(double tw1, double tw2, double ti);

double Dej_dTAritm(const structDimenzovani& record);
double Dej_dTLog(const structDimenzovani& record);

}  // namespace tobrask
