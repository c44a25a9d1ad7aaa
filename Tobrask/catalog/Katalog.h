// Shared pieces of the catalogue core: the library-wide switches the model and
// the file code read, the code tables, and small helpers for fixed text fields.
//
// The catalogue radiator is also called CTeleso, like the job's placed
// radiator of the main program; the whole catalogue model lives in the
// namespace tobrask so that both can be linked into one test program.
#pragma once

#include <afx.h>
#include <stdint.h>

#include "Nenastaveno.h"
#include "Root.h"

namespace tobrask {

class CZnacka;
class CModel;
class CRada;
class CTeleso;
class CIDString;

// Keep-numbers switch: while 1, the deep copies of models and brands keep the
// IDs of their children instead of renumbering them 1, 2, 3 ...
extern int g_ZachovatCisla;

// Catalogue format flag: 0 for the format digit '7', 1 for '8'.
extern int g_FormatKatalogu;
char FormatDigit();
// Number of 0xCC filler bytes in model and radiator records and before a
// brand's model list; 0 in the maker's editions.
extern int g_PocetVyplne;

// Code tables; a stored index refers to an entry, -1 means no value.
extern const char* const KodyRad[27];            // row code
extern const char* const Normy[3];               // norm
extern const char* const ZatrideniModelu1[10];   // model classification 1
extern const char* const ZatrideniModelu2[3];
extern const char* const ZatrideniModelu3[5];
extern const char* const PripojeniModelu1[9];    // model connection 1
extern const char* const PripojeniModelu2[3];
extern const char* const PripojeniModelu3[11];
extern const char* const TypySoucinitele[5];     // pressure-loss coefficient type
// The entry of a table, or "" for an index outside it.
const char* KodTabulky(const char* const* table, int size, int index);
template <int N> const char* KodTabulky(const char* const (&table)[N], int index) {
  return KodTabulky(table, N, index);
}
// Row-code indexes the convector rows use.
const int KOD_RADY_KO = 11;
const int KOD_RADY_PK = 18;

// Fixed text buffers: a bounded copy that always terminates, and the
// locale-aware equality the look-ups use.
void KopirujText(char* destination, const char* source, int size);
template <int N> void KopirujText(char (&destination)[N], const char* source) {
  KopirujText(destination, source, N);
}
bool StejnyText(const char* a, const char* b);

// Today's date in the user's short date format, at most size-1 characters.
void DnesniDatum(char* destination, int size);

}  // namespace tobrask
