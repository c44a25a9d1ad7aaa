// The catalogue key of a radiator body, held by the job's radiators, the bill
// entries and the manufacturer items.
#pragma once

enum { KLIC_TELESA_CLASS_ID = 14811 };

struct structKlicTelesa {
  int ClassID;         // 14811 when the key names a catalogue body, 0 when cleared
  char Katalog[260];   // catalogue text; 'K' first means the convector catalogue
  int Model;
  int Typ;
  int Polozka;

  structKlicTelesa() { Vymaz(); }
  structKlicTelesa(const structKlicTelesa& other) { *this = other; }
  // Bounded copy of the text: a damaged key never runs past its buffer.
  structKlicTelesa& operator=(const structKlicTelesa& other);

  void Vymaz();
  // Empty: no text and no numbers (a radiator not chosen from a catalogue yet).
  bool JePrazdny() const;
};

// The key's stored fields, in either direction of the record helper: a
// catalogue text that does not fit its buffer stops the reading.
template <class Smer>
Smer& PrenesKlic(Smer& s, structKlicTelesa& klic) {
  s.Cislo(klic.ClassID).DlouhyText(klic.Katalog, sizeof(klic.Katalog));
  return s.Cislo(klic.Model).Cislo(klic.Typ).Cislo(klic.Polozka);
}
