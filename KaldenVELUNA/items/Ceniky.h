// The two process-wide price-list trees and their loading through the
// catalogue library.
#pragma once

#include "XKatalog.h"

class CPolozkaVELUNA;

enum {
  CISLO_ZNACKY_TELESA = 1003,       // the manufacturer's radiator price list
  CISLO_ZNACKY_KONVEKTORY = 1019    // the convector price list
};

// Empty until the page loads a price list; the job's items point into them,
// so every accepted load must be followed by a new link.
extern CXKZnacka g_XKKonvektory;
extern CXKZnacka g_XKTelesa;

// Reads path through the library and replaces strom with it when the read
// succeeds and the brand number is cisloZnacky; nonzero when accepted.
int NactiCenik(CXKZnacka& strom, const char* path, int cisloZnacky);

// The type number an item shows, on the items page and in the printed budget
// alike: a radiator's when its price-list model is a radiator, a convector's
// only in the TIBERON line; 0 when none is shown.
int ZobrazenyTyp(const CPolozkaVELUNA& polozka, bool konvektor);
