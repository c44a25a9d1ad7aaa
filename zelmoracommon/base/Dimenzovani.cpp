/*
 * Copies dimensioning records field by field and computes the mean difference between the
 * temperatures tw1 and tw2 and the temperature ti. The difference comes in an arithmetic and a
 * logarithmic form; the logarithmic one falls back on the arithmetic one when the two single
 * differences are close. The record's methods pass their own tw1, tw2 and ti to the free functions
 * and store nothing.
 */
#include "Dimenzovani.h"

#include <math.h>
#include <string.h>

#include "pstring.h"

namespace {
// A text field of the same size in both records: at most its size - 1
// characters are read, so an unterminated source stays within its field.
template <size_t N>
void CopyField(char (&target)[N], const char (&source)[N]) {
  pstrncpy(target, source, static_cast<int>(N));
}
}  // namespace

// Each field is listed by hand, so a field added to the record must be added here as well, or
// assignment leaves the target's old value in it.
structDimenzovani& structDimenzovani::operator=(const structDimenzovani& source) {
  structDimenzovani& target = *this;
  // Self-assignment stops here, before the text and memory copies would run with the same source
  // and target.
  if (&target == &source) return target;
  target.Priznaky = source.Priznaky;
  target.CisloZnacky = source.CisloZnacky;
  target.IdModelu = source.IdModelu;
  target.IdRady = source.IdRady;
  target.IdTelesa = source.IdTelesa;
  CopyField(target.Specifikace, source.Specifikace);
  target.QTp = source.QTp;
  target.Vykon_min = source.Vykon_min;
  target.Vykon_max = source.Vykon_max;
  target.tw1 = source.tw1;
  target.tw2 = source.tw2;
  target.ti = source.ti;
  target.Vyska = source.Vyska;
  target.Delka = source.Delka;
  target.Delka_min = source.Delka_min;
  target.Delka_max = source.Delka_max;
  target.QMu = source.QMu;
  target.Fi = source.Fi;
  target.QTr = source.QTr;
  target.Pokryti = source.Pokryti;
  target.Objem = source.Objem;
  target.Plocha = source.Plocha;
  target.LT = source.LT;
  target.H = source.H;
  target.Hmotnost = source.Hmotnost;
  target.dT = source.dT;
  target.SoucinitelClanku = source.SoucinitelClanku;
  target.n = source.n;
  target.SoucinitelPrutoku = source.SoucinitelPrutoku;
  target.KodPrutoku = source.KodPrutoku;
  target.TypSoucinitele = source.TypSoucinitele;
  target.SoucinitelZtraty = source.SoucinitelZtraty;
  CopyField(target.NazevTypuSoucinitele, source.NazevTypuSoucinitele);
  target.tw1n = source.tw1n;
  target.tw2n = source.tw2n;
  target.tDn = source.tDn;
  target.QTn = source.QTn;
  target.Cena = source.Cena;
  memcpy(target.AT, source.AT, sizeof target.AT);
  memcpy(target.ZT, source.ZT, sizeof target.ZT);
  target.PocetClanku = source.PocetClanku;
  CopyField(target.Mena, source.Mena);
  CopyField(target.Znacka, source.Znacka);
  CopyField(target.Model, source.Model);
  CopyField(target.Rada, source.Rada);
  CopyField(target.CisloVyrobku, source.CisloVyrobku);
  CopyField(target.Kod, source.Kod);
  CopyField(target.Soubor, source.Soubor);
  CopyField(target.Ventil, source.Ventil);
  target.GeomRozmer = source.GeomRozmer;
  target.Hloubka = source.Hloubka;
  CopyField(target.NazevSkupiny, source.NazevSkupiny);
  target.CisloSkupiny = source.CisloSkupiny;
  target.tw1c = source.tw1c;
  target.tw2c = source.tw2c;
  target.tDc = source.tDc;
  target.QTnc = source.QTnc;
  target.nc = source.nc;
  return target;
}

// For 75, 65 and 20: (75 + 65) / 2 - 20 = 50.
double StredniRozdilAritm(double tw1, double tw2, double ti) { return (tw1 + tw2) / 2.0 - ti; }

double StredniRozdilLog(double tw1, double tw2, double ti) {
  // Both differences serve as divisors below, so a zero in either answers 0 before any division.
  if (tw2 - ti == 0.0 || tw1 - ti == 0.0) return 0.0;
  // Quiet comparisons: a NaN ratio must not raise the invalid trap.
  double r = (tw2 - ti) / (tw1 - ti);
  // From a ratio of 0.7 up the arithmetic mean is used: 75, 65 and 20 give 45 / 55 = 0.82 and the
  // result 50. A NaN ratio also takes this branch.
  if (!isless(r, 0.7)) return StredniRozdilAritm(tw1, tw2, ti);
  double q = (tw1 - ti) / (tw2 - ti);
  // The differences have opposite signs when ti lies between tw1 and tw2, and the logarithm does
  // not exist: 50, 10 and 20 give q = -3 and the answer 0.
  if (!isgreater(q, 0.0)) return 0.0;
  // A positive ratio below 0.7 means q is above 1.4, so the logarithm cannot be 0. For 70, 40 and
  // 20: 30 / ln(50 / 20) = 32.7, against 35 for the arithmetic mean.
  return (tw1 - tw2) / log(q);
}

double structDimenzovani::Dej_dTAritm() const { return StredniRozdilAritm(tw1, tw2, ti); }

double structDimenzovani::Dej_dTLog() const { return StredniRozdilLog(tw1, tw2, ti); }
