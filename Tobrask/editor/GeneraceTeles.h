// The rules by which the module parameters of a row give its radiators: a
// new list from a range of section counts or lengths, or new values for the
// radiators already there. Data only; the module dialog calls them.
#pragma once

#include "Rada.h"

namespace tobrask {

// Controls of the module dialog that a failed range check names.
enum {
  IDC_MODUL_MIN_CLANKU = 1002,
  IDC_MODUL_MIN_DELKA = 1003,
  IDC_MODUL_MAX_CLANKU = 25511,
  IDC_MODUL_MAX_DELKA = 25512,
  IDC_MODUL_KROK = 25503,
};

// Most radiators one new list may hold; a wider range is refused before
// anything is deleted.
const int MAX_TELES_MODULU = 9999;

// Why a new list cannot be made: the message and the control to focus.
struct structChybaRozsahu {
  const char* Zprava = nullptr;
  int Prvek = 0;
};

// The range check of a new list; true when the list can be made.
bool ZkontrolujRozsah(const CRada& row, structChybaRozsahu* error);

// The section count or length as a template's number text ("%02d" sections,
// "%03d" whole centimetres).
CString CisloSablony(const CRada& row, const CTeleso& radiator);
// The template with its '#' signs replaced by the number at the first one;
// false for a template without '#'. At most 30 characters.
bool VyplnSablonu(const char* templ, const char* number, CString& result);

// Recomputes the switched-on values of one radiator from the row's module.
void PrepocitejTeleso(const CRada& row, CTeleso& radiator);
// Replaces the row's radiators by a new list (the range must have passed
// ZkontrolujRozsah); each is numbered, recomputed and linked.
void GenerujSeznam(CRada& row);
// Recomputes every radiator of the row in list order.
void OpravSeznam(CRada& row);

}  // namespace tobrask
