/*
 * Writes and reads byte blocks, texts and padding of fixed width for the stream classes, with a
 * cursor carrying the position's success flag through each write.
 */
#include "idfields.h"

#include <vector>

#include "pstring.h"

namespace ulozeni {

// The cursor comes by value, so the caller must take the returned one; once ok is false the
// stream's write is skipped.
Zapis::Kurzor Zapis::BajtyMimo(CIdStream* stream, Kurzor k, const void* data, WORD delka) {
  Odevzdej(stream, k);
  if (k.ok) k.ok = stream->Write(data, delka) != FALSE;
  Vezmi(stream, k);
  return k;
}

// A null text is written as an empty one.
Zapis::Kurzor Zapis::TextMimo(CIdStream* stream, Kurzor k, const char* text, int delkaDelky) {
  Odevzdej(stream, k);
  if (k.ok) k.ok = (delkaDelky == 1 ? stream->WriteShortString(text) : stream->WriteString(text)) != FALSE;
  Vezmi(stream, k);
  return k;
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

// Needs velikost of at least 1. The last byte is overwritten: five bytes "ABCDE" read as "ABCD".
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
