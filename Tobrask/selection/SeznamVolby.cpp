/*
 * Keeps texts with a data value each, and one selected position. Pridej chooses a place and leaves
 * the insertion to Vloz; the three searches return the first match or -1.
 */
#include "SeznamVolby.h"

#include <string.h>

#include "strutil.h"

namespace tobrask {

int CSeznamVolby::Pridej(const char* text, INT_PTR data) {
  int index = Pocet();
  if (Serazeny) {
    index = 0;
    while (index < Pocet() && StrICmp(Text(index), text) <= 0) index++;
  }
  return Vloz(index, text, data);
}

int CSeznamVolby::Vloz(int index, const char* text, INT_PTR data) {
  if (index < 0 || index > Pocet()) index = Pocet();
  Polozky.insert(Polozky.begin() + index, Polozka{CString(text), data});
  // Keeps the same item selected: with position 2 selected, an insertion at 0 makes it 3. No
  // selection, -1, stays so.
  if (Vyber >= index) Vyber++;
  return index;
}

void CSeznamVolby::Vyprazdni() {
  Polozky.clear();
  Vyber = -1;
}

int CSeznamVolby::Najdi(INT_PTR data) const {
  for (int i = 0; i < Pocet(); i++)
    if (Data(i) == data) return i;
  return -1;
}

int CSeznamVolby::NajdiStejny(const char* text) const {
  for (int i = 0; i < Pocet(); i++)
    if (StrICmp(Text(i), text) == 0) return i;
  return -1;
}

int CSeznamVolby::NajdiZacatek(const char* text) const {
  const size_t length = strlen(text);
  for (int i = 0; i < Pocet(); i++) {
    const CString& item = Text(i);
    if (static_cast<size_t>(item.GetLength()) >= length && StrICmp(item.Left(static_cast<int>(length)), text) == 0)
      return i;
  }
  return -1;
}

}  // namespace tobrask
