#include "idfields.h"

#include <vector>

#include "pstring.h"

namespace ulozeni {

Zapis& Zapis::BajtyMimo(const void* data, WORD delka) {
  Odevzdej();
  if (m_Ok) m_Ok = m_Stream->Write(data, delka) != FALSE;
  Vezmi();
  return *this;
}

// A null text is written as an empty one.
Zapis& Zapis::TextMimo(const char* text, int delkaDelky) {
  Odevzdej();
  if (m_Ok)
    m_Ok = (delkaDelky == 1 ? m_Stream->WriteShortString(text) : m_Stream->WriteString(text)) != FALSE;
  Vezmi();
  return *this;
}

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
