// The main program's road to the catalogue library: the library is loaded
// from the installation's common folder on first use and its exports are
// bound by name, so the program has no import of it.
#pragma once

#include <afxwin.h>

#include "Dimenzovani.h"

class CXZnacka;
struct structEdice;
struct structFlexWriteAttr;

// What the binding hands the library unchanged. The program points these at
// its own blocks at start-up; they must live as long as the library is loaded.
struct structTobraskBloky {
  const char* Ceniky;                  // price-list folder, ends with a separator
  const structFlexWriteAttr* Display;  // mark-up attributes (the library copies them)
  const void* Barvy;                   // unit colouring settings (the library keeps the address)
  structEdice* Edice;                  // the program's edition record
};
extern structTobraskBloky g_TobraskBloky;

// 0 until the first successful load.
extern HINSTANCE g_hTobrask;
// The window handle of the last dimensioning dialog opened. The binding never
// resets it; the radiator-design page forgets it when the dialog ends
// (WM_DIMENZOVANI_KONEC) and sends only to a window of this process.
extern HWND g_hDlgDimenzovani;
// The program's one request record, filled before every request.
extern structDimenzovani g_Dimenzovani;

// Opens the manufacturer's dimensioning dialog for the two price lists; a
// null request asks with the default request.
void TobraskKatalog_KAL(CWnd* parent, const char* radiatorList, const char* convectorList,
                        structDimenzovani* request);
// Reads one catalogue file into receiver; nonzero when it was read.
int TobraskKatalog_NactiSoubor(CXZnacka* receiver, const char* path);
// Closes the dimensioning dialog the library opened and frees the library
// (the application's exit, the main frame's close and the end of the
// session); a later call loads it again.
void TobraskKatalog_Uvolni();
