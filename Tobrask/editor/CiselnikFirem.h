// The company list "CiselnikFirem.txt": the manufacturers for whom the maker
// prepares catalogues, read into one library-wide table for the editor's
// company choice in the maker's own edition.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "array.h"

namespace tobrask {

struct structFirma {
  int32_t Cislo;          // also the filler count of the company's catalogue records
  char Kod[41];           // folder code: "Rezududa_" + its first three characters
  char Nazev[41];         // shown in the company choice and the window title
  char Jmeno[41];         // company name for the edition record
};
static_assert(sizeof(structFirma) == 128, "a company record");
static_assert(offsetof(structFirma, Kod) == 4 && offsetof(structFirma, Nazev) == 45 &&
              offsetof(structFirma, Jmeno) == 86, "company record layout");

class CFirmy {
public:
  CFirmy() : Tabulka(3, 1) {}

  // Empties the table and reads "<commonFolder>CiselnikFirem.txt" into it,
  // one company a line. A file that cannot be opened is told in a box and
  // leaves the table empty. A line that JePouzitelna refuses is left out
  // (and traced). Answers the number of companies.
  int NactiCiselnikFirem(const char* commonFolder);

  // The number is the filler count of every record of the company's
  // catalogues, which the files keep in 16 bits: 0 to 65535. The folder
  // code's first three characters name a folder: no character a file name
  // cannot hold.
  enum { NEJVETSI_CISLO = 65535 };
  static bool JePouzitelna(const structFirma& company);

  // Look-ups by company number; "???" for a number not in the table.
  const char* DejKod(int number) const;
  const char* DejNazev(int number) const;
  const char* DejJmeno(int number) const;

  TDirectArray<structFirma> Tabulka;

private:
  const structFirma* Najdi(int number) const;
};

// The library's one company table.
CFirmy& Firmy();

}  // namespace tobrask
