// What a host of the catalogue library includes: the edition record, the
// window messages of the dimensioning dialogs, the exchange records and the
// exported functions as a host binds them by name (standard call).
#pragma once

#include <windows.h>
#include <stdint.h>

#include "XZaznamy.h"

class CWnd;
struct structDimenzovani;

// Dimensioning record by address in lParam, both ways (wParam 0).
const UINT WM_DIMENZOVANI_DATA = 0xC409;
// A dimensioning dialog is being destroyed; wParam is its window handle.
const UINT WM_DIMENZOVANI_KONEC = 0xC40A;
// To an open dimensioning dialog: close it as its close button does.
const UINT WM_DIMENZOVANI_ZAVRIT = 51176;
// To the host application's main window as a dimensioning dialog ends.
const UINT WM_DIMENZOVANI_ZNICEN = 50577;

// The manufacturer's part of a manufacturer's edition.
struct structVyrobce {
  char Kod[4];               // folder code: the catalogues lie in Rezududa_<code>\Telesa
  char Firma[51];            // company key of the library's settings
  int32_t PocetVyplne;       // filler bytes of catalogue files
};

// The host's edition record; the host owns it and keeps it alive while the
// library is loaded.
struct structEdice {
  uint32_t FormatKatalogu;   // edition 1: 0 format digit '7', else '8'
  int32_t Druh;              // 7 or 8: a manufacturer's edition
  structVyrobce* Vyrobce;    // read only for editions 7 and 8
};

enum {
  EDICE_VLASTNI = 1,
  EDICE_VYROBCE_7 = 7,
  EDICE_VYROBCE_8 = 8
};

typedef void (*GrafDokCallback)(CString* text);

// The exports; window handles travel as integers of pointer size.
typedef INT_PTR(WINAPI* OtevriKatalogFn)(int mode, structDimenzovani* request, const void* display,
                                         const void* colours, CWnd* host, structEdice* edition);
typedef INT_PTR(WINAPI* OtevriKatalogVELUNAFn)(int mode, const char* file1, const char* file2,
                                               structDimenzovani* request, const void* display,
                                               const void* colours, CWnd* host, structEdice* edition);
typedef int(WINAPI* NactiSouborFn)(unsigned flags, CXZnacka* out, const char* path);
typedef int(WINAPI* EditujKatalogFn)(int mode, const void* display, const void* colours, CWnd* host,
                                     structEdice* edition, LPTHREAD_START_ROUTINE callWithCallStack);
typedef int(WINAPI* DejPolozkuFn)(unsigned flags, structDimenzovani* record, structEdice* edition);
typedef int(WINAPI* DejKontaktniUdajeFn)(CString* nameAndData, structEdice* edition);
typedef int(WINAPI* DejNazevKataloguFn)(CString* out);
typedef int(WINAPI* Dej_GrafDokFn)(const char** commonFolder, GrafDokCallback callback);
typedef int(WINAPI* FiremniFn)();
