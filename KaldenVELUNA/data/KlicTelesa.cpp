#include "KlicTelesa.h"

#include <string.h>

#include "pstring.h"

structKlicTelesa& structKlicTelesa::operator=(const structKlicTelesa& other) {
  if (this == &other) return *this;
  ClassID = other.ClassID;
  pstrncpy(Katalog, other.Katalog, sizeof(Katalog));
  Model = other.Model;
  Typ = other.Typ;
  Polozka = other.Polozka;
  return *this;
}

void structKlicTelesa::Vymaz() {
  ClassID = 0;
  memset(Katalog, 0, sizeof(Katalog));
  Model = Typ = Polozka = 0;
}

bool structKlicTelesa::JePrazdny() const {
  return Katalog[0] == 0 && Model == 0 && Typ == 0 && Polozka == 0;
}
