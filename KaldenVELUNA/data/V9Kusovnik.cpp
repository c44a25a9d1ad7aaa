// The bill of radiator bodies of a job imported from the older file version:
// each older radiator of the manufacturer carries a copy of its body.
#include <math.h>
#include <string.h>

#include "CallStack.h"
#include "DataKALV.h"
#include "KUZak.h"
#include "V9Data.h"
#include "ansicase.h"
#include "pstring.h"
#include "strutil.h"

namespace {

template <size_t Cil, size_t Zdroj>
void Kopiruj(char (&cil)[Cil], const char (&zdroj)[Zdroj]) {
  static_assert(Cil >= Zdroj, "the older text fits the entry");
  pstrncpy(cil, zdroj, static_cast<int>(Cil));
}

template <size_t N>
void NaVelkaPismena(char (&text)[N]) {
  for (size_t i = 0; i < N && text[i] != '\0'; i++)
    text[i] = static_cast<char>(AnsiUpperChar(static_cast<unsigned char>(text[i])));
}

structKlicTelesa KlicZV9(const CTelesoV9& teleso) {
  structKlicTelesa klic;
  klic.ClassID = KLIC_TELESA_CLASS_ID;
  pstrncpy(klic.Katalog, teleso.m_Katalog, sizeof(klic.Katalog));
  klic.Model = teleso.m_Model;
  klic.Typ = teleso.m_Typ;
  klic.Polozka = teleso.m_Polozka;
  return klic;
}

}  // namespace

CKUTelesa* CKUTelesa::NastavZV9(const CTelesoV9* t) {
  CALL_STACK_MESSAGE("CKUTelesa::NastavZV9()");
  Reset();
  m_Klic = KlicZV9(*t);
  Kopiruj(m_TOS, t->m_TOS);
  m_QTn = t->m_QTn;
  m_PozQTp = RoundToInt(t->m_QTn);
  m_Poz_tw1 = t->m_tw1;
  m_Poz_tw2 = t->m_tw2;
  m_PozVykon = t->m_Vykon;
  m_PozStredniRozdil = t->m_StredniRozdil;
  if (isgreater(t->m_Objem, 0.0)) m_Objem = t->m_Objem;
  m_Plocha = t->m_Plocha;
  m_Delka = t->m_Delka;
  m_Vyska = t->m_Vyska;
  m_Hmotnost = t->m_Hmotnost;
  m_fin = t->m_fin;
  m_n = t->m_n;
  m_SoucinitelPrutoku = t->m_SoucinitelPrutoku;
  m_DruhPrutoku = t->m_DruhPrutoku;
  m_TypSoucinitele = t->m_TypSoucinitele;
  m_SoucinitelZtraty = t->m_SoucinitelZtraty;
  Kopiruj(m_NazevTypuSoucinitele, t->m_NazevTypuSoucinitele);
  m_tw1n = t->m_tw1n;
  m_tw2n = t->m_tw2n;
  m_tDn = t->m_tDn;
  m_Cena = t->m_Cena;
  memcpy(m_AT, t->m_AT, sizeof(m_AT));
  memcpy(m_ZT, t->m_ZT, sizeof(m_ZT));
  m_Clanky = t->m_Clanky;
  Kopiruj(m_Mena, t->m_Mena);
  Kopiruj(m_Znacka, t->m_Znacka);
  Kopiruj(m_Model, t->m_ModelText);
  Kopiruj(m_Rada, t->m_Rada);
  pstrncpy(m_VyrobniCislo, t->m_VyrobniCislo, sizeof(m_VyrobniCislo));
  pstrncpy(m_KodRady, t->m_KodRady, sizeof(m_KodRady));
  Kopiruj(m_Ventil, t->m_Ventil);
  m_RozmerRady = t->m_RozmerRady;
  m_RadaB = t->m_RadaB;
  Kopiruj(m_NazevSkupiny, t->m_NazevSkupiny);
  m_CisloSkupiny = t->m_CisloSkupiny;
  m_CeleCislo3 = t->m_CeleCislo3;
  m_Hodnota = t->m_Hodnota;
  m_CeleCislo4 = t->m_CeleCislo4;
  return this;
}

void CDataKALV::GetKUzV9(CDataV9& zdroj) {
  CALL_STACK_MESSAGE("CDataKALV::GetKUzV9()");
  for (int s = 0; s < zdroj.m_Skupiny.Count; s++) {
    CProvozniSkupinaV9* skupina = zdroj.m_Skupiny.Array[s];
    for (int m = 0; m < skupina->m_Mistnosti.Count; m++) {
      CMistnostV9* mistnost = skupina->m_Mistnosti.Array[m];
      for (int t = 0; t < mistnost->m_Telesa.Count; t++) {
        CTelesoV9* teleso = mistnost->m_Telesa.Array[t];
        NaVelkaPismena(teleso->m_Znacka);
        if (strstr(teleso->m_Znacka, "VELUNA") == nullptr) continue;
        // Only "PK" rows were convectors for the older program.
        pstrcpy(teleso->m_Katalog, strcmp(teleso->m_KodRady, "PK") == 0 ? "K" : "T");
        CKUTelesa* polozka = m_KUZak.NajdiPodleKlice(KlicZV9(*teleso));
        if (polozka != nullptr) {
          polozka->m_Kusy++;
          continue;
        }
        polozka = new CKUTelesa;
        polozka->NastavZV9(teleso);
        if (m_KUZak.Zarad(polozka))
          polozka->m_Kusy = 1;
        else
          delete polozka;
      }
    }
  }
}
