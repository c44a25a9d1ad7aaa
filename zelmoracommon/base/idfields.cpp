#include "idfields.h"

#include <vector>

#include "pstring.h"

namespace ulozeni {

Zapis& Zapis::PevnyText(const char* text, int velikost) {
  std::vector<char> pole(velikost, '\0');
  if (velikost > 0) pstrncpy(pole.data(), text != nullptr ? text : "", velikost);
  return Bajty(pole.data(), WORD(velikost));
}

// A write of no bytes would count as failed.
Zapis& Zapis::Vypln(int pocet) {
  if (pocet <= 0) return *this;
  std::vector<char> vypln(pocet, char(0xCC));
  return Bajty(vypln.data(), WORD(pocet));
}

Cteni& Cteni::PevnyText(char* buffer, int velikost) {
  Bajty(buffer, WORD(velikost));
  buffer[velikost - 1] = '\0';
  return *this;
}

Cteni& Cteni::Vypln(int pocet) {
  if (pocet <= 0) return *this;
  std::vector<char> vypln(pocet);
  return Bajty(vypln.data(), WORD(pocet));
}

}  // namespace ulozeni
