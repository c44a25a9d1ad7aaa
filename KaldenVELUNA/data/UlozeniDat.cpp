// Stored form of the dimensioning data. Each record's fields are listed once,
// in a Prenes* function that serves both directions: with a Zapis it writes
// them, with a Cteni it reads them back into the same members, so the two
// directions cannot drift apart.
#include "UlozeniDat.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "CallStack.h"
#include "DataKALV.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "idstream.h"
#include "idfields.h"

static_assert(sizeof(int) == sizeof(int32_t), "stored ints are 32-bit");
static_assert(sizeof(double) == 8, "stored doubles are 8 bytes");

namespace {

using ulozeni::Cteni;
using ulozeni::Zapis;

// A correction factor of a file that is not above 0 (or not set) counts as none.
void OpravSoucinitel(double& soucinitel) {
  if (!isgreater(soucinitel, 0.0)) soucinitel = 1.0;
}

template <class Proud>
void PrenesData(Proud& p, CDataKALV& d) {
  p.Cislo(d.m_Prenos1).Cislo(d.m_Prenos3).Cislo(d.m_Prenos2).Cislo(d.m_Prenos4);
  p.Velicina(d.m_Prenos5).Velicina(d.m_Prenos6).Cislo(d.m_Prenos7).Cislo(d.m_Prenos8);
  p.Velicina(d.m_Prenos11).Velicina(d.m_Prenos9).Cislo(d.m_Prenos10).Cislo(d.m_Prenos12);
  p.Velicina(d.m_Prenos15).Velicina(d.m_Prenos13).Cislo(d.m_Prenos14).Cislo(d.m_Prenos16);
  p.Cislo(d.m_Prenos17).Velicina(d.m_Prenos20).Velicina(d.m_Prenos18).Cislo(d.m_Prenos19);
  p.Cislo(d.m_Prenos21).Cislo(d.m_Prenos22);
  p.Cislo(d.m_Vypocet).Cislo(d.m_VazbaNaVykres);
  p.Velicina(d.m_PrenosD1).Velicina(d.m_PrenosD2).Velicina(d.m_PrenosD3);
  int* s = d.m_Sestava;
  p.Cislo(s[CDataKALV::sestSeznamTeles1169]).Cislo(s[CDataKALV::sestKusovnik1168]);
  p.Cislo(s[CDataKALV::sestZakazkaCelkem1170]).Cislo(s[CDataKALV::sestObchodniZnacka1171]);
  p.Cislo(s[CDataKALV::sestModel1172]).Cislo(s[CDataKALV::sestSeznamMistnosti1173]);
  p.Cislo(s[CDataKALV::sestModel1174]).Cislo(s[CDataKALV::sestCena1177]);
  p.Cislo(s[CDataKALV::sestCena1176]).Cislo(s[CDataKALV::sestBezOvladace]);
  p.Cislo(s[CDataKALV::sestCena1175]);
  p.Objekt(d.m_Skupiny);
}

template <class Proud>
void PrenesSkupinu(Proud& p, CProvozniSkupina& g) {
  p.Cislo(g.m_Cislo).Znak(g.m_Index).KratkyText(g.m_Nazev).DlouhyText(g.m_Poznamka);
  p.Velicina(g.m_ti).Velicina(g.m_tw1).Velicina(g.m_dt).Velicina(g.m_tw2);
  p.Velicina(g.m_fi0).Velicina(g.m_fip).Velicina(g.m_fix).Velicina(g.m_Hpar);
  p.Cislo(g.m_Priznaky).Objekt(g.m_Mistnosti);
}

// Room fields up to carried int 7; version 0 has its suffix byte after them.
template <class Proud>
void PrenesMistnostZacatek(Proud& p, CMistnost& m) {
  p.Cislo(m.m_Priznaky).Cislo(m.m_PrenosInt3);
  p.KratkyText(m.m_Cislo).KratkyText(m.m_Popis).KratkyText(m.m_PoznamkaQjz);
  p.Cislo(m.m_Podlazi).Velicina(m.m_ti).Velicina(m.m_Q).Velicina(m.m_Qv).Velicina(m.m_Pp);
  p.Cislo(m.m_SpinacQv).Velicina(m.m_Prenos1).Velicina(m.m_Qdjm);
  p.Cislo(m.m_PrenosInt1).Cislo(m.m_PrenosInt2).KratkyText(m.m_VytapejiciText);
  p.Cislo(m.m_PozadovanyPocetTeles).Velicina(m.m_Prenos2).Velicina(m.m_Prenos3);
  p.Cislo(m.m_PrenosInt4).Velicina(m.m_Qzp).Velicina(m.m_Ap).Cislo(m.m_KQzp).Velicina(m.m_Qjz);
  p.Cislo(m.m_PrenosInt5).Cislo(m.m_PrenosInt7);
}

// The Qv switch is written a second time; reading keeps this second value.
template <class Proud>
void PrenesMistnostKonec(Proud& p, CMistnost& m) {
  p.Velicina(m.m_Prenos4).Velicina(m.m_Prenos5).Velicina(m.m_Prenos6);
  p.Velicina(m.m_An1).Velicina(m.m_Rozmer1).Velicina(m.m_Rozmer2);
  p.Cislo(m.m_VykonSm).Cislo(m.m_VykonPr).Velicina(m.m_Qpdl);
  p.Cislo(m.m_SpinacQv).Cislo(m.m_PrenosInt6);
  p.Objekt(m.m_Vazby).Objekt(m.m_Okna).Objekt(m.m_Telesa);
}

template <class Proud>
void PrenesVazbu(Proud& p, CVytapejiciMistnost& v) {
  p.KratkyText(v.m_Cislo).Velicina(v.m_Qdjm).Cislo(v.m_Podil).Cislo(v.m_CisloSkupiny);
  p.Znak(v.m_IndexSkupiny);
}

template <class Proud>
void PrenesOkno(Proud& p, COkno& o) {
  p.KratkyText(o.m_Nazev, sizeof(o.m_Nazev));
  p.Velicina(o.m_Hodnota[2]).Velicina(o.m_Hodnota[0]).Velicina(o.m_Hodnota[3]);
  p.Velicina(o.m_Hodnota[1]).Velicina(o.m_Hodnota[4]);
}

// qtp is the radiator's QTp in its stored form (see QTpKUlozeni).
template <class Proud>
void PrenesTeleso(Proud& p, CTeleso& t, double& qtp) {
  PrenesKlic(p, t.m_Klic).Cislo(t.m_PrenosInt1);
  p.Velicina(t.m_ti).Velicina(t.m_tw1).Velicina(t.m_dt).Velicina(t.m_Prenos1).Cislo(t.m_PrenosInt2);
  p.KratkyText(t.m_Cislo).KratkyText(t.m_Popis).Velicina(t.m_DruhaDelka).Velicina(t.m_LTz);
  p.KratkyText(t.m_PrenosText).Velicina(t.m_Hpar);
  p.Velicina(t.m_Prenos2).Velicina(t.m_Prenos3).Velicina(t.m_Prenos4).Velicina(t.m_Prenos5);
  p.Cislo(t.m_PrenosInt3).Velicina(qtp);
  p.Velicina(t.m_fi0).Velicina(t.m_fix).Velicina(t.m_fip).Cislo(t.m_PrenosInt4).Velicina(t.m_Prenos6);
  p.Bajty(t.m_PrenosBajty, sizeof(t.m_PrenosBajty)).Cislo(t.m_FixSpec).Velicina(t.m_Prenos7);
  p.KratkyText(t.m_PrenosText2).KratkyText(t.m_PrenosText3);
}

// Every reader re-shares the QTp of radiators that are not fixed (it is at
// least 50 W, or not set), so a stored QTp is only ever kept for a fixed
// radiator. Its sign bit therefore carries the fixed mark: a fixed QTp is
// stored negated, and the layout stays as it was.
double QTpKUlozeni(const CTeleso& t) {
  bool fix = (t.m_Priznaky & CTeleso::FIX_QTP) != 0;
  return fix && JeNastaveno(t.m_QTp) ? -t.m_QTp : t.m_QTp;
}

void QTpZUlozeni(CTeleso& t, double qtp) {
  t.m_QTp = qtp;
  if (JeNastaveno(qtp) && signbit(qtp)) {
    t.m_QTp = -qtp;
    t.m_Priznaky |= CTeleso::FIX_QTP;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

int CDataKALV::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CDataUloha::Store()");
  Zapis z(stream);
  PrenesData(z, *static_cast<CDataKALV*>(objekt));
  return z.Vysledek();
}

// The tree read holds no pointers; linking sets them and the heating links.
int CDataKALV::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CDataUloha::Load2()");
  CDataKALV* data = static_cast<CDataKALV*>(objekt);
  data->Reset();
  Cteni c(stream);
  PrenesData(c, *data);
  if (c.Vysledek() == 0) return 0;
  data->Link();
  return 1;
}

int CProvozniSkupina::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CProvozniSkupina::Store()");
  Zapis z(stream);
  PrenesSkupinu(z, *static_cast<CProvozniSkupina*>(objekt));
  return z.Vysledek();
}

int CProvozniSkupina::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CProvozniSkupina::Load()");
  CProvozniSkupina* skupina = static_cast<CProvozniSkupina*>(objekt);
  skupina->Reset();
  Cteni c(stream);
  PrenesSkupinu(c, *skupina);
  OpravSoucinitel(skupina->m_fi0);
  OpravSoucinitel(skupina->m_fix);
  OpravSoucinitel(skupina->m_fip);
  return c.Vysledek();
}

int CMistnost::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMistnost::Store()");
  CMistnost* mistnost = static_cast<CMistnost*>(objekt);
  Zapis z(stream);
  PrenesMistnostZacatek(z, *mistnost);
  PrenesMistnostKonec(z, *mistnost);
  return z.Vysledek();
}

int CMistnost::Load1(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMistnost::Load1()");
  CMistnost* mistnost = static_cast<CMistnost*>(objekt);
  mistnost->Reset();
  Cteni c(stream);
  PrenesMistnostZacatek(c, *mistnost);
  PrenesMistnostKonec(c, *mistnost);
  return c.Vysledek();
}

int CMistnost::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CMistnost::Load0()");
  CMistnost* mistnost = static_cast<CMistnost*>(objekt);
  mistnost->Reset();
  Cteni c(stream);
  PrenesMistnostZacatek(c, *mistnost);
  char pripona = 0;
  c.Znak(pripona);
  if (static_cast<signed char>(pripona) > 0) mistnost->m_Cislo += pripona;
  PrenesMistnostKonec(c, *mistnost);
  return c.Vysledek();
}

int CVytapejiciMistnost::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CVytapejiciMistnost::Store()");
  Zapis z(stream);
  PrenesVazbu(z, *static_cast<CVytapejiciMistnost*>(objekt));
  return z.Vysledek();
}

int CVytapejiciMistnost::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CVytapejiciMistnost::Load0()");
  CVytapejiciMistnost* vazba = static_cast<CVytapejiciMistnost*>(objekt);
  vazba->Reset();
  Cteni c(stream);
  PrenesVazbu(c, *vazba);
  return c.Vysledek();
}

int COkno::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("COkno::Store()");
  Zapis z(stream);
  PrenesOkno(z, *static_cast<COkno*>(objekt));
  return z.Vysledek();
}

int COkno::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("COkno::Load0()");
  COkno* okno = static_cast<COkno*>(objekt);
  memset(okno->m_Nazev, 0, sizeof(okno->m_Nazev));
  for (double& hodnota : okno->m_Hodnota) hodnota = 0.0;
  Cteni c(stream);
  PrenesOkno(c, *okno);
  return c.Vysledek();
}

int CTeleso::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CTeleso::Store()");
  CTeleso* teleso = static_cast<CTeleso*>(objekt);
  double qtp = QTpKUlozeni(*teleso);
  Zapis z(stream);
  PrenesTeleso(z, *teleso, qtp);
  return z.Vysledek();
}

int CTeleso::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CTeleso::Load1()");
  CTeleso* teleso = static_cast<CTeleso*>(objekt);
  teleso->Reset();
  double qtp = NENASTAVENO;
  Cteni c(stream);
  PrenesTeleso(c, *teleso, qtp);
  QTpZUlozeni(*teleso, qtp);
  OpravSoucinitel(teleso->m_fi0);
  OpravSoucinitel(teleso->m_fix);
  OpravSoucinitel(teleso->m_fip);
  return c.Vysledek();
}
