// The two process-wide price-list trees and their loading through the
// catalogue library.
#pragma once

#include "XKatalog.h"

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
