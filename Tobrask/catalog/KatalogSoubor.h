// Catalogue files: registrations, the name-field check, reading and writing
// a brand, and the names and folders of catalogue files.
#pragma once

#include "Katalog.h"

class CIdStream;

namespace tobrask {

BOOL RegisterCatalogueClasses(CIdStream& stream);
// Header-only reading: the brand record without its models.
BOOL RegisterCatalogueInfoClasses(CIdStream& stream);
// 1 when the name field belongs to a catalogue file this library can read.
// With a file name, a refusal is explained in a message box.
int CheckCatalogueHeader(const char* nameField, const char* fileName);

// The check both catalogue readers make before reading a file: the first
// bytes (the brand's record header and ID, then the name field) through the
// stream, the name field checked as above, the stream back at the start.
enum { HLAVICKA_PLATNA, HLAVICKA_NECITELNA, HLAVICKA_ODMITNUTA };
int OverHlavickuKatalogu(CIdStream& stream, size_t bytes, const char* fileName);

// Options of NactiKatalog.
enum {
  CTENI_HLAVICKA = 0x1,  // header only (RegisterCatalogueInfoClasses)
  CTENI_ZPRAVY = 0x2,    // failures in message boxes, else only traced
  CTENI_50 = 0x4         // the dimensioning dialog's 50-byte header read
};
// Reads one catalogue file into an empty brand (new or cleared). Answers 1
// when it was read; *streamStatus receives the stream's status (0 when the
// file was refused before the stream read anything).
int NactiKatalog(const char* path, CZnacka& brand, int options, int* streamStatus = nullptr);
// Writes the brand through a temporary file; only a write that succeeded
// clears the brand's change marks (CZnacka::ZrusZmeny). The caller shows the
// failure with ZpravaOUlozeni from the stream's status.
BOOL UlozKatalog(CIdStream& stream, const char* path, CZnacka& brand);
// "Nepodařilo se uložit soubor:\n%s\n%s", captioned with the status text.
void ZpravaOUlozeni(CIdStream& stream, const char* path);

// Names and folders. Folders end with a backslash.
CString PriponaKatalogu(char kindLetter);  // "P70", "M80" ...: the letter, the format digit, "0"
CString SlozkaKatalogu(char kindLetter, const char* commonFolder, const char* documentsFolder);
CString SlozkaKataloguVyrobce(const char* commonFolder, const char* folderCode);
CString CestaKatalogu(char kindLetter, const char* fileTitle, const char* commonFolder,
                      const char* documentsFolder);
CString CestaKataloguVyrobce(const char* fileTitle, const char* commonFolder,
                             const char* folderCode);
// The kind letter of an existing file: the first character of its extension.
char DruhKatalogu(const char* path);
// The file name without its folder; and without folder and extension.
const char* JmenoSouboru(const char* path);
CString TitulSouboru(const char* path);

}  // namespace tobrask
