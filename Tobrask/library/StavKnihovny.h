// The library-wide state that the exports set and read: the host's edition
// record, the catalogue extension templates, the manufacturer's folder code,
// the dialog modes and the host's display and colour blocks. The data
// queries of the exports work on it.
#pragma once

#include <stdint.h>

#include <windows.h>

#include "TobraskApi.h"

class CNastaveniKatalogu;
struct structDimenzovani;

namespace tobrask {

class CStavKnihovny {
public:
  enum { P, M, A, SABLON };
  enum { ZOBRAZENI = 10 };

  explicit CStavKnihovny(CNastaveniKatalogu& settings);

  // Edition handling of the dialog exports: stores the mode, the edition and
  // filler count 0, then follows the edition (a manufacturer's edition takes
  // the folder code, company key and filler count and rereads the settings).
  void PrevezmiEdiciDialogu(int mode, structEdice* edition);
  // Edition handling of the file look-ups: a manufacturer's edition gives
  // only its folder code.
  void PrevezmiEdiciSouboru(structEdice* edition);
  // Once, at the first call of a dialog export: the first-run question for the
  // documents folder with the user's catalogue folder, and the help file with
  // its message when it is missing. Neither may run while the library loads.
  void PripravDialogy(HWND owner);
  // Writes the format digit into the three templates and the extension setting.
  void NastavCisliciFormatu(char digit);
  void PrevezmiBloky(const void* display, const void* colours);

  // Where the file of a catalogue path lies for this edition: the folder part
  // of the path is not used.
  CString CestaKatalogu(const char* path, const structEdice* edition) const;

  // DejPolozku with bit 0 set: the radiator of the record's catalogue file.
  int DejPolozkuZeSouboru(structDimenzovani* record, structEdice* edition);
  int DejKontaktniUdaje(CString* nameAndData, structEdice* edition);
  int DejGrafDok(const char* commonFolder, GrafDokCallback callback);

  CNastaveniKatalogu& Nastaveni;
  structEdice* Edice;
  char Sablony[SABLON][4];   // "P70", "M70", "A70"
  char KodVyrobce[4];        // "xxx" until a manufacturer's edition names one
  int Rezim;                 // of OtevriKatalog and EditujKatalog, kept only
  int RezimVELUNA;           // of OtevriKatalogVELUNA
  uint32_t Zobrazeni[ZOBRAZENI];  // the host's display block, kept only
  const void* Barvy;         // the host's dialog-colour record
  bool Pripraveno;           // PripravDialogy has run

private:
  void ZpracujEdici(structEdice* edition, bool dialog);
};

// The second '*'-separated field of a brand's note, at most 1024 characters,
// line feeds removed, carriage returns made blanks, trimmed. Answers 0 with
// an empty text when the note has fewer than two '*'.
int KontaktZPoznamky(const CString& note, CString& contact);

}  // namespace tobrask
