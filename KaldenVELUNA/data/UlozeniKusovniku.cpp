// Stored form of the bill of radiator bodies. The job writer never writes a
// bill; the classes are registered so that a stream holding one can be read.
// Each entry's fields are listed once, in PrenesTeleso, for both directions.
#include <stdint.h>

#include <new>

#include "CallStack.h"
#include "KUZak.h"
#include "Nenastaveno.h"
#include "idstream.h"
#include "idfields.h"

static_assert(sizeof(int) == sizeof(int32_t), "stored ints are 32-bit");
static_assert(sizeof(double) == 8, "stored doubles are 8 bytes");
static_assert(sizeof(CKUTelesa::m_AT) == 40 && sizeof(CKUTelesa::m_ZT) == 40,
              "AT and ZT values are stored as five doubles each");

namespace {

using ulozeni::Cteni;
using ulozeni::Zapis;

template <class Proud, size_t N>
void Text(Proud& p, char (&buffer)[N]) {
  static_assert(N <= 255, "a short text's buffer");
  p.KratkyText(buffer, static_cast<BYTE>(N));
}

// The fields common to both versions.
template <class Proud>
void PrenesTeleso(Proud& p, CKUTelesa& t) {
  PrenesKlic(p, t.m_Klic);
  Text(p, t.m_TOS);
  p.Cislo(t.m_PozQTp).Cislo(t.m_PozCisla[0]).Cislo(t.m_PozCisla[1]);
  p.Velicina(t.m_Poz_tw1).Velicina(t.m_Poz_tw2).Velicina(t.m_Poz_ti).Velicina(t.m_PozHodnota);
  for (int& cislo : t.m_PozCisla2) p.Cislo(cislo);
  p.Velicina(t.m_PozSoucinitel).Velicina(t.m_PozVykon).Velicina(t.m_Pokryti);
  p.Velicina(t.m_Objem).Velicina(t.m_Plocha).Velicina(t.m_Delka).Velicina(t.m_Vyska);
  p.Velicina(t.m_Hmotnost).Velicina(t.m_PozStredniRozdil).Velicina(t.m_fin).Velicina(t.m_n);
  p.Velicina(t.m_SoucinitelPrutoku);
  p.Cislo(t.m_DruhPrutoku).Cislo(t.m_TypSoucinitele).Velicina(t.m_SoucinitelZtraty);
  Text(p, t.m_NazevTypuSoucinitele);
  p.Velicina(t.m_tw1n).Velicina(t.m_tw2n).Velicina(t.m_tDn).Velicina(t.m_QTn).Velicina(t.m_Cena);
  for (double& hodnota : t.m_AT) p.Velicina(hodnota);
  for (double& hodnota : t.m_ZT) p.Velicina(hodnota);
  p.Cislo(t.m_Clanky).Cislo(t.m_CeleCislo);
  Text(p, t.m_Mena);
  Text(p, t.m_Znacka);
  Text(p, t.m_Model);
  Text(p, t.m_Rada);
  Text(p, t.m_VyrobniCislo);
  Text(p, t.m_KodRady);
  Text(p, t.m_Ventil);
  p.Cislo(t.m_RozmerRady).Cislo(t.m_RadaB);
  Text(p, t.m_NazevSkupiny);
  p.Cislo(t.m_CisloSkupiny);
}

// Version 1 adds these three at the end.
template <class Proud>
void PrenesKonecTelesa(Proud& p, CKUTelesa& t) {
  p.Cislo(t.m_CeleCislo3).Velicina(t.m_Hodnota).Cislo(t.m_CeleCislo4);
}

// A volume or length below zero cannot be right; "not set" stays as it is.
void OpravRozmer(double& hodnota) {
  if (JeNastaveno(hodnota) && hodnota < 0.0) hodnota = 0.0;
}

int CtiTeleso(CRoot* objekt, CIdStream* stream, bool sKoncem) {
  CKUTelesa* teleso = static_cast<CKUTelesa*>(objekt);
  teleso->Reset();
  Cteni c(stream);
  PrenesTeleso(c, *teleso);
  if (sKoncem) PrenesKonecTelesa(c, *teleso);
  OpravRozmer(teleso->m_Objem);
  OpravRozmer(teleso->m_Delka);
  return c.Vysledek();
}

}  // namespace

// ---------------------------------------------------------------------------

CRoot* CKUTelesa::Vytvor() { return new CKUTelesa; }
CRoot* CKUZak::Vytvor() { return new CKUZak; }

int CKUTelesa::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CKUTelesa::Store()");
  CKUTelesa* teleso = static_cast<CKUTelesa*>(objekt);
  Zapis z(stream);
  PrenesTeleso(z, *teleso);
  PrenesKonecTelesa(z, *teleso);
  return z.Vysledek();
}

int CKUTelesa::Load1(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CKUTelesa::Load1()");
  return CtiTeleso(objekt, stream, true);
}

int CKUTelesa::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CKUTelesa::Load0()");
  return CtiTeleso(objekt, stream, false);
}

// The changed flag is not stored.
int CKUZak::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CKUZak::Store()");
  CKUZak* zak = static_cast<CKUZak*>(objekt);
  Zapis z(stream);
  z.Cislo(zak->m_Hodnota).Objekt(zak->m_Telesa);
  return z.Vysledek();
}

// Starts from an empty bill, so the entries read are never added to old ones.
int CKUZak::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CKUZak::Load0()");
  CKUZak* zak = static_cast<CKUZak*>(objekt);
  zak->Reset();
  Cteni c(stream);
  c.Cislo(zak->m_Hodnota).Objekt(zak->m_Telesa);
  return c.Vysledek();
}

int RegisterBillClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterBillClasses()");
  return CRegistrace(stream, CKUZak::ClassID, CKUZak::Vytvor)
                 .Aktualni(VERZE_KUZAK, CKUZak::Load0, CKUZak::Store)
             ? 1
             : 0;
}

int RegisterKUTelesa(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterKUTelesa()");
  return CRegistrace(stream, CKUTelesa::ClassID, CKUTelesa::Vytvor)
                 .Aktualni(VERZE_KU_TELESA, CKUTelesa::Load1, CKUTelesa::Store)
                 .Starsi(0, CKUTelesa::Load0)
             ? 1
             : 0;
}
