// Favourites files: the rows a designer marked as favourites, kept beside the
// user's own catalogues because the catalogue file may lie in a shared folder.
// The maker's editions only; a manufacturer's edition neither reads nor writes them.
#pragma once

#include "Katalog.h"

class CIdStream;

namespace tobrask {

BOOL RegisterFavouriteClasses(CIdStream& stream);

// "%sTelesa\%sobl": the documents catalogue folder and the catalogue's file
// name as found. In format 8 a missing "...80obl" falls back to "...70obl",
// so marks made in format 7 carry over.
CString CestaOblibenychProCteni(const char* documentsFolder, const char* catalogueFileName);
// "%sTelesa\%s.%sobl": the documents catalogue folder, the brand's file title
// and the current extension setting.
CString CestaOblibenychProZapis(const char* documentsFolder, const char* fileTitle,
                                const char* extension);

// After a catalogue file was read into the brand: sets the brand's file title
// from the file's name and merges the marks of its favourites file. Silent:
// without a readable favourites file the marks stay as they are.
void NactiOblibene(CZnacka& brand, const char* cataloguePath, const char* documentsFolder);
// Writes the favourites file through a temporary file.
BOOL UlozOblibene(CIdStream& stream, const char* path, CZnacka& brand);
// The dialogs' favourites writer: nothing without a file title; a failure is
// shown as a warning. Answers 1 when written or nothing was to be written.
int ZapisOblibene(CZnacka& brand, const char* documentsFolder, const char* extension);

}  // namespace tobrask
