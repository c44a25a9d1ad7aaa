// The grille price list: a semicolon-separated text file with a price per
// grille width, finish and length, read by the "Radiátory" page and used to
// price the grille of a floor convector.
#pragma once

#include <afx.h>

#include "PolozkaVELUNA.h"
#include "array.h"

class CCenikMrizek {
public:
  // Empties the list, then reads path; nonzero when read. A failure shows its
  // message in a box owned by owner and leaves the list empty, the
  // remembered path unchanged.
  int NactiCenikMrizek(const char* path, HWND owner);
  // Prices the grille of one convector item from the first matching row.
  void NajdiCenuMrizky(CPolozkaVELUNA& polozka) const;

  TIndirectArray<CMrizka> m_Radky{5, 5, 1};  // in file order, owned
  CString m_Soubor;                          // the file last read; empty for none
};

// The program's one grille price list; lives until the process ends.
extern CCenikMrizek g_CenikMrizek;
