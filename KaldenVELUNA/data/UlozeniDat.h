// Registration of the dimensioning classes with the object stream: class ids
// come from each class's ClassID, the versions written and read from here.
#pragma once

#include <afx.h>

class CIdStream;

enum {
  VERZE_DATA_KALV = 0,
  VERZE_PROVOZNI_SKUPINY = 0,
  VERZE_MISTNOSTI = 1,            // version 0 is still read
  VERZE_VYTAPEJICI_MISTNOSTI = 0,
  VERZE_OKNA = 0,
  VERZE_TELESA = 0
};

// Registers the six classes with their factories, Stores and Loads; always 1
// (a failed registration is reported by the stream itself).
int RegisterDimensioningClasses(CIdStream& stream);
