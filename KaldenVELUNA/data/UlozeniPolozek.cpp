// Stored form of the manufacturer items, grille, accessory and commission
// lines. Every record is a chain of stream calls: a call is made only while
// the earlier ones succeeded, and a Load starts from the reset values.
#include "UlozeniUlohy.h"

#include <stdint.h>

#include "CallStack.h"
#include "PolozkaVELUNA.h"
#include "idstream.h"

static_assert(sizeof(int) == sizeof(int32_t), "stored ints are 32-bit");
static_assert(sizeof(double) == 8, "stored doubles are 8 bytes");

namespace ZaznamUlohy {

bool UlozCislo(CIdStream* stream, const int& hodnota) {
  return stream->Write(&hodnota, sizeof(hodnota)) != FALSE;
}
bool UlozRealne(CIdStream* stream, const double& hodnota) {
  return stream->Write(&hodnota, sizeof(hodnota)) != FALSE;
}
bool UlozText(CIdStream* stream, const CString& text) { return stream->WriteString(text) != FALSE; }

bool CtiCislo(CIdStream* stream, int& hodnota) {
  return stream->Read(&hodnota, sizeof(hodnota)) != FALSE;
}
bool CtiRealne(CIdStream* stream, double& hodnota) {
  return stream->Read(&hodnota, sizeof(hodnota)) != FALSE;
}
bool CtiText(CIdStream* stream, CString& text) { return stream->ReadString(text) != FALSE; }

}  // namespace ZaznamUlohy

using namespace ZaznamUlohy;

namespace {

// Older records keep prices in whole units.
bool CtiCeleCislo(CIdStream* stream, double& hodnota) {
  int cele;
  if (!CtiCislo(stream, cele)) return false;
  hodnota = cele;
  return true;
}

bool CtiCenu(CIdStream* stream, double& cena, bool celaCena) {
  return celaCena ? CtiCeleCislo(stream, cena) : CtiRealne(stream, cena);
}

bool UlozKlic(CIdStream* stream, const structKlicTelesa& klic) {
  return UlozCislo(stream, klic.ClassID) && stream->WriteString(klic.Katalog) &&
         UlozCislo(stream, klic.Model) && UlozCislo(stream, klic.Typ) &&
         UlozCislo(stream, klic.Polozka);
}

// A catalogue text of more than 259 characters fails the read.
bool CtiKlic(CIdStream* stream, structKlicTelesa& klic) {
  return CtiCislo(stream, klic.ClassID) &&
         stream->ReadString(klic.Katalog, sizeof(klic.Katalog)) && CtiCislo(stream, klic.Model) &&
         CtiCislo(stream, klic.Typ) && CtiCislo(stream, klic.Polozka);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPolozkaVELUNA: version 2; version 1 keeps the grille price as an int;
// version 0 also lacks the grille colour.

int CPolozkaVELUNA::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPolozkaVELUNA::Store()");
  const CPolozkaVELUNA& p = *static_cast<CPolozkaVELUNA*>(objekt);
  bool ok = UlozCislo(stream, p.m_Priznaky) && UlozKlic(stream, p.m_Klic) &&
            UlozText(stream, p.m_Linie) && UlozText(stream, p.m_Model) &&
            UlozText(stream, p.m_Rada) && UlozText(stream, p.m_Specifikace) &&
            UlozCislo(stream, p.m_Cislo) && UlozCislo(stream, p.m_Typ) &&
            UlozCislo(stream, p.m_Vyska) && UlozCislo(stream, p.m_Delka) &&
            UlozCislo(stream, p.m_Hloubka) && UlozCislo(stream, p.m_Pocet) &&
            UlozRealne(stream, p.m_Cena) && UlozCislo(stream, p.m_Barva) &&
            UlozRealne(stream, p.m_PriplatekBarvy) && UlozCislo(stream, p.m_Regulace) &&
            UlozCislo(stream, p.m_Pripojeni) && UlozCislo(stream, p.m_Celo) &&
            UlozCislo(stream, p.m_PodelnaMrizka) && UlozCislo(stream, p.m_TypRamu) &&
            UlozCislo(stream, p.m_PovrchRamu) && UlozCislo(stream, p.m_SirkaMrizky) &&
            UlozCislo(stream, p.m_DelkaMrizky) && UlozCislo(stream, p.m_PovrchMrizky) &&
            UlozCislo(stream, p.m_BarvaMrizky) && UlozText(stream, p.m_KodMrizky) &&
            UlozText(stream, p.m_MaterialMrizky) && UlozRealne(stream, p.m_PriplatekPodelna) &&
            UlozRealne(stream, p.m_PriplatekNater) && UlozRealne(stream, p.m_PriplatekDistance) &&
            UlozRealne(stream, p.m_CenaMrizky);
  return ok ? 1 : 0;
}

int CPolozkaVELUNA::LoadVerze(CPolozkaVELUNA* polozka, CIdStream* stream, int verze) {
  CPolozkaVELUNA& p = *polozka;
  p.Reset();
  bool ok = CtiCislo(stream, p.m_Priznaky) && CtiKlic(stream, p.m_Klic) &&
            CtiText(stream, p.m_Linie) && CtiText(stream, p.m_Model) &&
            CtiText(stream, p.m_Rada) && CtiText(stream, p.m_Specifikace) &&
            CtiCislo(stream, p.m_Cislo) && CtiCislo(stream, p.m_Typ) &&
            CtiCislo(stream, p.m_Vyska) && CtiCislo(stream, p.m_Delka) &&
            CtiCislo(stream, p.m_Hloubka) && CtiCislo(stream, p.m_Pocet) &&
            CtiRealne(stream, p.m_Cena) && CtiCislo(stream, p.m_Barva) &&
            CtiRealne(stream, p.m_PriplatekBarvy) && CtiCislo(stream, p.m_Regulace) &&
            CtiCislo(stream, p.m_Pripojeni) && CtiCislo(stream, p.m_Celo) &&
            CtiCislo(stream, p.m_PodelnaMrizka) && CtiCislo(stream, p.m_TypRamu) &&
            CtiCislo(stream, p.m_PovrchRamu) && CtiCislo(stream, p.m_SirkaMrizky) &&
            CtiCislo(stream, p.m_DelkaMrizky) && CtiCislo(stream, p.m_PovrchMrizky) &&
            (verze == 0 || CtiCislo(stream, p.m_BarvaMrizky)) &&
            CtiText(stream, p.m_KodMrizky) && CtiText(stream, p.m_MaterialMrizky) &&
            CtiRealne(stream, p.m_PriplatekPodelna) && CtiRealne(stream, p.m_PriplatekNater) &&
            CtiRealne(stream, p.m_PriplatekDistance) && CtiCenu(stream, p.m_CenaMrizky, verze < 2);
  if (ok && verze == 0) {
    // The first grille data are not compatible: keep only width and length.
    p.m_PovrchMrizky = 0;
    p.m_KodMrizky.Empty();
    p.m_MaterialMrizky.Empty();
    p.m_PriplatekPodelna = p.m_PriplatekNater = p.m_PriplatekDistance = 0.0;
    p.m_CenaMrizky = 0.0;
  }
  return ok ? 1 : 0;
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

// ---------------------------------------------------------------------------
// CMrizka: version 3; version 2 keeps the price as an int; version 1 also
// lacks the colour. The length prices are never stored.

int CMrizka::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMrizka::Store()");
  const CMrizka& m = *static_cast<CMrizka*>(objekt);
  bool ok = UlozCislo(stream, m.m_Priznaky) && UlozCislo(stream, m.m_Pocet) &&
            UlozCislo(stream, m.m_Cislo) && UlozCislo(stream, m.m_Sirka) &&
            UlozCislo(stream, m.m_Delka) && UlozCislo(stream, m.m_Podelna) &&
            UlozCislo(stream, m.m_Povrch) && UlozCislo(stream, m.m_Barva) &&
            UlozText(stream, m.m_ObjednaciKod) && UlozText(stream, m.m_Material) &&
            UlozRealne(stream, m.m_PriplatekPodelna) && UlozRealne(stream, m.m_PriplatekNater) &&
            UlozRealne(stream, m.m_PriplatekDistance) && UlozRealne(stream, m.m_Cena);
  return ok ? 1 : 0;
}

int CMrizka::LoadVerze(CMrizka* mrizka, CIdStream* stream, int verze) {
  CMrizka& m = *mrizka;
  m.Reset();
  bool ok = CtiCislo(stream, m.m_Priznaky) && CtiCislo(stream, m.m_Pocet) &&
            CtiCislo(stream, m.m_Cislo) && CtiCislo(stream, m.m_Sirka) &&
            CtiCislo(stream, m.m_Delka) && CtiCislo(stream, m.m_Podelna) &&
            CtiCislo(stream, m.m_Povrch) && (verze == 1 || CtiCislo(stream, m.m_Barva)) &&
            CtiText(stream, m.m_ObjednaciKod) && CtiText(stream, m.m_Material) &&
            CtiRealne(stream, m.m_PriplatekPodelna) && CtiRealne(stream, m.m_PriplatekNater) &&
            CtiRealne(stream, m.m_PriplatekDistance) && CtiCenu(stream, m.m_Cena, verze < 3);
  return ok ? 1 : 0;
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

// ---------------------------------------------------------------------------
// CPrislusenstvi and CProvize, version 0.

int CPrislusenstvi::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPrislusenstvi::Store()");
  const CPrislusenstvi& p = *static_cast<CPrislusenstvi*>(objekt);
  bool ok = UlozCislo(stream, p.m_Priznaky) && UlozCislo(stream, p.m_Pocet) &&
            UlozCislo(stream, p.m_Cislo) && UlozText(stream, p.m_Nazev) &&
            UlozRealne(stream, p.m_Cena);
  return ok ? 1 : 0;
}

int CPrislusenstvi::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CPrislusenstvi::Load0()");
  CPrislusenstvi& p = *static_cast<CPrislusenstvi*>(objekt);
  p.Reset();
  bool ok = CtiCislo(stream, p.m_Priznaky) && CtiCislo(stream, p.m_Pocet) &&
            CtiCislo(stream, p.m_Cislo) && CtiText(stream, p.m_Nazev) &&
            CtiRealne(stream, p.m_Cena);
  return ok ? 1 : 0;
}

int CProvize::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CProvize::Store()");
  const CProvize& p = *static_cast<CProvize*>(objekt);
  bool ok = UlozCislo(stream, p.m_Priznaky) && UlozText(stream, p.m_Nazev) &&
            UlozRealne(stream, p.m_Provize) && UlozRealne(stream, p.m_Rabat);
  return ok ? 1 : 0;
}

int CProvize::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CProvize::Load0()");
  CProvize& p = *static_cast<CProvize*>(objekt);
  p.Reset();
  bool ok = CtiCislo(stream, p.m_Priznaky) && CtiText(stream, p.m_Nazev) &&
            CtiRealne(stream, p.m_Provize) && CtiRealne(stream, p.m_Rabat);
  return ok ? 1 : 0;
}
