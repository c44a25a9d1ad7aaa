// Stored form of the manufacturer items, grille, accessory and commission
// lines: one field list per record serves both directions (the current
// version writes); a Load starts from the reset values. Every price, rate
// and factor is read within the range of its quantity; a count is read as
// stored (only typing limits it: older builds let any count be typed).
#include <stdint.h>

#include "CallStack.h"
#include "Nenastaveno.h"
#include "PolozkaVELUNA.h"
#include "idfields.h"

static_assert(sizeof(int) == sizeof(int32_t), "stored ints are 32-bit");
static_assert(sizeof(double) == 8, "stored doubles are 8 bytes");

using ulozeni::Cteni;
using ulozeni::Zapis;

namespace {

// Older records keep prices in whole units.
template <class Smer>
void Cena(Smer& s, double& cena, bool celaCena = false) {
  if (celaCena)
    s.CeleCislo(cena);
  else
    s.Velicina(cena, NEJVETSI_CENA);
}

template <class Smer>
void Sazba(Smer& s, double& sazba) {
  s.Velicina(sazba, NEJVETSI_SAZBA);
}

// A price factor or a surcharge rate that a file holds beyond its range, or
// below the least that leaves nothing of the price (nejmensi), counts as
// none (zadny): no line may sum a not-set value, nor subtract more than its
// price.
template <class Smer>
void Soucinitel(Smer& s, double& soucinitel, double zadny, double nejmensi) {
  s.Velicina(soucinitel, NEJVETSI_SOUCINITEL);
  if (Smer::Cte && (!JeNastaveno(soucinitel) || soucinitel < nejmensi)) soucinitel = zadny;
}

// A grille surcharge rate is a fraction of the price: -1 takes all of it.
template <class Smer>
void PriplatkyMrizky(Smer& s, double& podelna, double& nater, double& distance) {
  Soucinitel(s, podelna, 0.0, -1.0);
  Soucinitel(s, nater, 0.0, -1.0);
  Soucinitel(s, distance, 0.0, -1.0);
}

// CPolozkaVELUNA: version 2; version 1 keeps the grille price as an int;
// version 0 also lacks the grille colour.
template <class Smer>
void PrenesPolozku(Smer& s, CPolozkaVELUNA& p, int verze) {
  s.Cislo(p.m_Priznaky);
  PrenesKlic(s, p.m_Klic);
  s.DlouhyText(p.m_Linie).DlouhyText(p.m_Model).DlouhyText(p.m_Rada).DlouhyText(p.m_Specifikace);
  s.Cislo(p.m_Cislo).Cislo(p.m_Typ).Cislo(p.m_Vyska).Cislo(p.m_Delka).Cislo(p.m_Hloubka);
  s.Cislo(p.m_Pocet);
  Cena(s, p.m_Cena);
  s.Cislo(p.m_Barva);
  Soucinitel(s, p.m_PriplatekBarvy, 1.0, 0.0);
  s.Cislo(p.m_Regulace).Cislo(p.m_Pripojeni).Cislo(p.m_Celo).Cislo(p.m_PodelnaMrizka);
  s.Cislo(p.m_TypRamu).Cislo(p.m_PovrchRamu).Cislo(p.m_SirkaMrizky).Cislo(p.m_DelkaMrizky);
  s.Cislo(p.m_PovrchMrizky);
  if (verze >= 1) s.Cislo(p.m_BarvaMrizky);
  s.DlouhyText(p.m_KodMrizky).DlouhyText(p.m_MaterialMrizky);
  PriplatkyMrizky(s, p.m_PriplatekPodelna, p.m_PriplatekNater, p.m_PriplatekDistance);
  Cena(s, p.m_CenaMrizky, verze < 2);
}

// CMrizka: version 3; version 2 keeps the price as an int; version 1 also
// lacks the colour. The length prices are never stored.
template <class Smer>
void PrenesMrizku(Smer& s, CMrizka& m, int verze) {
  s.Cislo(m.m_Priznaky);
  s.Cislo(m.m_Pocet);
  s.Cislo(m.m_Cislo).Cislo(m.m_Sirka).Cislo(m.m_Delka);
  s.Cislo(m.m_Podelna).Cislo(m.m_Povrch);
  if (verze >= 2) s.Cislo(m.m_Barva);
  s.DlouhyText(m.m_ObjednaciKod).DlouhyText(m.m_Material);
  PriplatkyMrizky(s, m.m_PriplatekPodelna, m.m_PriplatekNater, m.m_PriplatekDistance);
  Cena(s, m.m_Cena, verze < 3);
}

// CPrislusenstvi and CProvize, version 0.
template <class Smer>
void PrenesPrislusenstvi(Smer& s, CPrislusenstvi& p) {
  s.Cislo(p.m_Priznaky);
  s.Cislo(p.m_Pocet);
  s.Cislo(p.m_Cislo).DlouhyText(p.m_Nazev);
  Cena(s, p.m_Cena);
}

template <class Smer>
void PrenesProvizi(Smer& s, CProvize& p) {
  s.Cislo(p.m_Priznaky).DlouhyText(p.m_Nazev);
  Sazba(s, p.m_Provize);
  Sazba(s, p.m_Rabat);
}

}  // namespace

// ---------------------------------------------------------------------------

int CPolozkaVELUNA::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPolozkaVELUNA::Store()");
  Zapis z(stream);
  PrenesPolozku(z, *static_cast<CPolozkaVELUNA*>(objekt), VERZE_POLOZKY_VELUNA);
  return z.Vysledek();
}

int CPolozkaVELUNA::LoadVerze(CPolozkaVELUNA* polozka, CIdStream* stream, int verze) {
  CPolozkaVELUNA& p = *polozka;
  p.Reset();
  Cteni c(stream);
  PrenesPolozku(c, p, verze);
  if (c.Vysledek() && verze == 0) {
    // The first grille data are not compatible: keep only width and length.
    p.m_PovrchMrizky = 0;
    p.m_KodMrizky.Empty();
    p.m_MaterialMrizky.Empty();
    p.m_PriplatekPodelna = p.m_PriplatekNater = p.m_PriplatekDistance = 0.0;
    p.m_CenaMrizky = 0.0;
  }
  return c.Vysledek();
}

int CPolozkaVELUNA::Load2(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPolozkaVELUNA::Load2()");
  return LoadVerze(static_cast<CPolozkaVELUNA*>(objekt), stream, 2);
}

int CPolozkaVELUNA::Load1(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPolozkaVELUNA::Load1()");
  return LoadVerze(static_cast<CPolozkaVELUNA*>(objekt), stream, 1);
}

int CPolozkaVELUNA::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPolozkaVELUNA::Load0()");
  return LoadVerze(static_cast<CPolozkaVELUNA*>(objekt), stream, 0);
}

int CMrizka::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMrizka::Store()");
  Zapis z(stream);
  PrenesMrizku(z, *static_cast<CMrizka*>(objekt), VERZE_MRIZKY);
  return z.Vysledek();
}

int CMrizka::LoadVerze(CMrizka* mrizka, CIdStream* stream, int verze) {
  mrizka->Reset();
  Cteni c(stream);
  PrenesMrizku(c, *mrizka, verze);
  return c.Vysledek();
}

int CMrizka::Load3(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMrizka::Load3()");
  return LoadVerze(static_cast<CMrizka*>(objekt), stream, 3);
}

int CMrizka::Load2(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMrizka::Load2()");
  return LoadVerze(static_cast<CMrizka*>(objekt), stream, 2);
}

int CMrizka::Load1(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMrizka::Load1()");
  return LoadVerze(static_cast<CMrizka*>(objekt), stream, 1);
}

int CPrislusenstvi::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPrislusenstvi::Store()");
  Zapis z(stream);
  PrenesPrislusenstvi(z, *static_cast<CPrislusenstvi*>(objekt));
  return z.Vysledek();
}

int CPrislusenstvi::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPrislusenstvi::Load0()");
  CPrislusenstvi& p = *static_cast<CPrislusenstvi*>(objekt);
  p.Reset();
  Cteni c(stream);
  PrenesPrislusenstvi(c, p);
  return c.Vysledek();
}

int CProvize::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CProvize::Store()");
  Zapis z(stream);
  PrenesProvizi(z, *static_cast<CProvize*>(objekt));
  return z.Vysledek();
}

int CProvize::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CProvize::Load0()");
  CProvize& p = *static_cast<CProvize*>(objekt);
  p.Reset();
  Cteni c(stream);
  PrenesProvizi(c, p);
  return c.Vysledek();
}
