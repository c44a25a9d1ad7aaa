/*
 * Turns the module parameters of a row into its radiators. ZkontrolujRozsah has to accept the
 * range before GenerujSeznam, which drops the old list and builds one radiator for each section
 * count or length step; OpravSeznam keeps the list and only recomputes it. Both end in
 * PrepocitejTeleso, which works from Sections or LT, so these must be set before it runs.
 */
#include "GeneraceTeles.h"

#include <math.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "Nenastaveno.h"

namespace tobrask {

namespace {

bool Clankova(const CRada& row) { return row.Sectional != 0; }

// The allowance applies only to rows made by length. GenerujSeznam adds it to LT and
// PrepocitejTeleso takes it off again for QTn.
bool PouzijPridavek(const CRada& row) {
  return !Clankova(row) && row.Modul.UseLengthAddition && row.Modul.LengthAddition > 0;
}

// Number of radiators the range gives; 64-bit so that no range overflows.
long long PocetTeles(const CRada& row) {
  const structModul& m = row.Modul;
  if (Clankova(row)) return (long long)m.SectionsMax - m.SectionsMin + 1;
  // Mirrors the loop of GenerujSeznam, so the two have to change together. The start lies one step
  // below the minimum but never below 0, and the division rounds up: 400 to 1000 by 100 starts at
  // 300 and gives (700 + 99) / 100 = 7. The step must be positive.
  long long length = (long long)m.LengthMin - m.LengthStep;
  if (length < 0) length = 0;
  const long long steps = ((long long)m.LengthMax - length + m.LengthStep - 1) / m.LengthStep;
  return steps;
}

double NaModul(double base, double perModule) { return perModule > 0 ? base * perModule : NENASTAVENO; }

// The integer nearest to a value, halves away from zero, held inside int.
int32_t Zaokrouhli(double value) {
  const double rounded = value < 0 ? -floor(-value + 0.5) : floor(value + 0.5);
  // The limits are tested before the cast, since casting a double beyond the range of int is
  // undefined.
  if (rounded >= INT_MAX) return INT_MAX;
  if (rounded <= INT_MIN) return INT_MIN;
  return (int32_t)rounded;
}

void NovyRadek(CRada& row, int32_t number, int32_t sections, int32_t length) {
  CTeleso* radiator = new CTeleso;
  radiator->Number = radiator->RadiatorID = number;
  row.RadiatorCounter = number;
  radiator->Sections = sections;
  radiator->LT = length;
  PrepocitejTeleso(row, *radiator);
  radiator->ModelID = row.ModelID;
  radiator->RowID = row.RowID;
  radiator->Row = &row;
  row.Radiators.Array.Add(radiator);
}

}  // namespace

bool ZkontrolujRozsah(const CRada& row, structChybaRozsahu* error) {
  const structModul& m = row.Modul;
  auto fail = [&](const char* message, int control) {
    error->Zprava = message;
    error->Prvek = control;
    return false;
  };
  if (Clankova(row)) {
    if (m.SectionsMin <= 0)
      return fail("Pro vytvoření nové řady těles je třeba zadat minimální počet článků", IDC_MODUL_MIN_CLANKU);
    if (m.SectionsMax <= 0)
      return fail("Pro vytvoření nové řady těles je třeba zadat maximální počet článků", IDC_MODUL_MAX_CLANKU);
    if (m.SectionsMin >= m.SectionsMax)
      return fail("Maximální počet článků musí být větší než minimální.", IDC_MODUL_MAX_CLANKU);
  } else {
    if (m.LengthMin <= 0)
      return fail("Pro vytvoření nové řady těles je třeba zadat minimální délku", IDC_MODUL_MIN_DELKA);
    if (m.LengthMax <= 0)
      return fail("Pro vytvoření nové řady těles je třeba zadat maximální délku", IDC_MODUL_MAX_DELKA);
    if (m.LengthMin >= m.LengthMax)
      return fail("Maximální délka musí být větší než minimální.", IDC_MODUL_MAX_DELKA);
    // Without a step the lengths never reach the maximum.
    if (m.LengthStep <= 0)
      return fail("Pro vytvoření nové řady těles je třeba zadat délku kroku dL", IDC_MODUL_KROK);
  }
  // Has to follow the checks above, because PocetTeles divides by LengthStep.
  if (PocetTeles(row) > MAX_TELES_MODULU)
    return fail("Nová řada by měla více než 9999 těles. Zmenšete rozsah nebo zvětšete krok.",
                Clankova(row) ? IDC_MODUL_MAX_CLANKU : IDC_MODUL_MAX_DELKA);
  return true;
}

CString CisloSablony(const CRada& row, const CTeleso& radiator) {
  char text[16];
  // The division drops the remainder: 8 sections give 08, an LT of 400 gives 040 and 1055 gives
  // 105.
  if (Clankova(row))
    snprintf(text, sizeof text, "%02d", (int)radiator.Sections);
  else
    snprintf(text, sizeof text, "%03d", (int)(radiator.LT / 10));
  return text;
}

bool VyplnSablonu(const char* templ, const char* number, CString& result) {
  const char* first = strchr(templ, '#');
  if (!first) return false;
  CString text;
  // The number goes in once, however many signs there are: AB###-X with 105 becomes AB105-X, and
  // A#B# with 05 becomes A05B.
  for (const char* p = templ; *p; p++) {
    if (p == first) text += number;
    if (*p != '#') text += *p;
  }
  result = text.Left(30);
  return true;
}

void PrepocitejTeleso(const CRada& row, CTeleso& radiator) {
  const structModul& m = row.Modul;
  const bool sectional = Clankova(row);
  const double base = sectional ? radiator.Sections : radiator.LT * 0.001;
  if (m.UseV) radiator.V = NaModul(base, m.Vmod);
  if (m.UseM) radiator.M = NaModul(base, m.Mmod);
  if (m.UseQ) {
    // The allowance lengthens the radiator, not its heating part.
    const double heating = PouzijPridavek(row) ? (radiator.LT - m.LengthAddition) * 0.001 : base;
    // With LT 1050, an allowance of 50 and Qmod 800 the heating length is 1.0 and QTn is 800,
    // while V, M and SL still use 1.05.
    radiator.QTn = m.Qmod > 0 ? Zaokrouhli(heating * m.Qmod) : 0;
  }
  if (m.UseS) radiator.SL = NaModul(base, m.Smod);
  if (m.UseExponent) radiator.n = row.n > 0 ? row.n : NENASTAVENO;
  if (m.UsePhi) radiator.PhiN = m.PhiN > 0 ? m.PhiN : 1.0;
  const CString number = CisloSablony(row, radiator);
  CString filled;
  if (m.UseTOS && VyplnSablonu(m.TOSTemplate, number, filled)) KopirujText(radiator.TOS, filled);
  if (m.UseProductNumber && VyplnSablonu(m.ProductNumberTemplate, number, filled))
    KopirujText(radiator.ProductNumber, filled);
}

void GenerujSeznam(CRada& row) {
  const structModul& m = row.Modul;
  row.Radiators.Array.DeleteAll();
  int32_t number = 0;
  if (Clankova(row)) {
    // The 64-bit counter can step past a maximum of INT_MAX, where an int would overflow.
    for (long long sections = m.SectionsMin; sections <= m.SectionsMax; sections++)
      NovyRadek(row, ++number, (int32_t)sections, (int32_t)(m.SectionWidth * sections));
    return;
  }
  const int32_t allowance = PouzijPridavek(row) ? m.LengthAddition : 0;
  long long length = (long long)m.LengthMin - m.LengthStep;
  if (length < 0) length = 0;
  // The range limits the length without the allowance: 400 to 1000 by 100 with an allowance of 50
  // gives LT 450, 550 and so on up to 1050.
  while (length < m.LengthMax) {
    length += m.LengthStep;
    NovyRadek(row, ++number, 0, (int32_t)(length + allowance));
  }
}

// LT stays as it is, allowance included, so repeated runs do not lengthen a radiator.
void OpravSeznam(CRada& row) {
  for (int i = 0; i < row.Radiators.Count; i++) PrepocitejTeleso(row, *row.Radiators.Array[i]);
}

}  // namespace tobrask
