// Reading a catalogue file on a host's request, and handing its content over
// as exchange records.
#pragma once

#include <afx.h>

class CXZnacka;

namespace tobrask {

class CZnacka;

// Reads the catalogue into an empty brand with the current format digit. A file
// that cannot be opened is only traced; a failed 20-byte header read and a
// refused name field are shown in message boxes (the wait cursor is ended first).
// Answers the read's result; *stage (when given) tells how far it came.
enum { FAZE_NEOTEVREN, FAZE_HLAVICKA_NECITELNA, FAZE_ODMITNUT, FAZE_CTENI };
// How the file is opened and checked; the defaults are the exports' read.
struct structOtevreniKatalogu {
  unsigned Bajtu = 20;         // read for the name-field check, at most 50
  const char* Neotevren = "Nepodařilo se otevřít soubor:\n%s\n%s";  // traced (path, system error)
  bool ZpravaHlavicky = true;  // a refused name field is explained in a box
  bool JenHlavicka = false;    // the brand's header only
};
int CtiKatalog(const char* path, CZnacka& brand, CWaitCursor& cursor, int* stage = nullptr,
               const structOtevreniKatalogu& how = structOtevreniKatalogu());

// The whole of NactiSoubor: bit 0 of flags selects the format digit 8. The
// host's object changes only when the brand was read. Answers 1 or 0.
int NactiSouborProHostitele(unsigned flags, CXZnacka* out, const char* path);

// The exchange records of a brand, in the brand's order. Exposed for tests.
void PrevedZnacku(const CZnacka& brand, const char* path, CXZnacka& out);

}  // namespace tobrask
