// Records of the older file version. Each record's fields are listed once,
// in a Prenes* function that serves both directions and every version: a
// version reads the fields up to its own and leaves the later ones at their
// defaults. Only the current versions are ever written.
#include <limits.h>
#include <math.h>
#include <string.h>

#include "CallStack.h"
#include "Nenastaveno.h"
#include "V9Data.h"
#include "idfields.h"
#include "ansicase.h"
#include "idstream.h"
#include "strutil.h"
#include "trace.h"

namespace {

using ulozeni::Cteni;
using ulozeni::Zapis;

template <size_t N>
void NaMalaPismena(char (&text)[N]) {
  for (size_t i = 0; i < N && text[i] != '\0'; i++)
    text[i] = static_cast<char>(AnsiLowerChar(static_cast<unsigned char>(text[i])));
}

// A text longer than the older program accepted counts as empty.
template <size_t N>
void PonechJenDo(char (&text)[N], size_t nejvice) {
  if (strlen(text) > nejvice) text[0] = '\0';
}

template <class Proud>
void PrenesOkno(Proud& p, COknoV9& o, int verze) {
  p.KratkyText(o.m_Nazev, sizeof(o.m_Nazev));
  p.Velicina(o.m_Hodnota[2]).Velicina(o.m_Hodnota[0]).Velicina(o.m_Hodnota[3]).Velicina(o.m_Hodnota[1]);
  if (verze >= 11) p.Velicina(o.m_Hodnota[4]);
}

template <class Proud>
void PrenesVazbu(Proud& p, CVytapejiciMistnostV9& v, int verze) {
  p.KratkyText(v.m_Cislo, sizeof(v.m_Cislo)).Velicina(v.m_Qdjm);
  if (verze >= 2) p.Cislo(v.m_Podil);
  if (verze >= 1) p.Cislo(v.m_CisloSkupiny).Znak(v.m_IndexSkupiny);
}

template <class Proud>
void PrenesTeleso(Proud& p, CTelesoV9& t, int verze) {
  p.KratkyText(t.m_Cislo, sizeof(t.m_Cislo)).KratkyText(t.m_Popis, sizeof(t.m_Popis));
  p.Velicina(t.m_DruhaDelka).Velicina(t.m_LTz).Velicina(t.m_QTp).Velicina(t.m_tw1).Velicina(t.m_tw2);
  p.Velicina(t.m_fi0).Velicina(t.m_fix).Velicina(t.m_fip).Bajty(t.m_Nepouzite, sizeof(t.m_Nepouzite));
  p.Velicina(t.m_StredniRozdil).Velicina(t.m_Prenos6).Cislo(t.m_Nepouzite14);
  p.Cislo(t.m_Model).Cislo(t.m_Typ).Cislo(t.m_Polozka).KratkyText(t.m_TOS, sizeof(t.m_TOS));
  p.KratkyText(t.m_PrenosBajty, sizeof(t.m_PrenosBajty)).Cislo(t.m_FixSpec);
  p.Velicina(t.m_Vykon).Velicina(t.m_Vyska).Velicina(t.m_Delka).Velicina(t.m_n);
  p.Velicina(t.m_tw1n).Velicina(t.m_tw2n).Velicina(t.m_tDn).Velicina(t.m_QTn);
  p.KratkyText(t.m_PrenosText2, sizeof(t.m_PrenosText2));
  p.KratkyText(t.m_PrenosText3, sizeof(t.m_PrenosText3));
  p.KratkyText(t.m_Znacka, sizeof(t.m_Znacka)).KratkyText(t.m_ModelText, sizeof(t.m_ModelText));
  p.KratkyText(t.m_Rada, sizeof(t.m_Rada)).KratkyText(t.m_Mena, sizeof(t.m_Mena));
  p.KratkyText(t.m_VyrobniCislo, sizeof(t.m_VyrobniCislo));
  p.KratkyText(t.m_KodRady, sizeof(t.m_KodRady));
  p.Velicina(t.m_Cena).Velicina(t.m_Objem).Velicina(t.m_Hmotnost).Velicina(t.m_Plocha);
  p.Cislo(t.m_Clanky);
  for (double& hodnota : t.m_AT) p.Velicina(hodnota);
  if (verze < 11) return;
  p.KratkyText(t.m_PrenosText, sizeof(t.m_PrenosText));
  p.Velicina(t.m_Hpar).Velicina(t.m_Prenos2).Velicina(t.m_Prenos3).Velicina(t.m_Prenos4);
  p.Velicina(t.m_Prenos5).Cislo(t.m_PrenosInt3);
  if (verze < 12) return;
  p.Cislo(t.m_Priznaky);
  if (verze < 13) return;
  p.KratkyText(t.m_PracText1, sizeof(t.m_PracText1));
  p.KratkyText(t.m_PracText2, sizeof(t.m_PracText2));
  p.KratkyText(t.m_PracText3, sizeof(t.m_PracText3)).Cislo(t.m_Pracovni2);
  if (verze < 14) return;
  p.Cislo(t.m_DruhPrutoku).Velicina(t.m_fin).Velicina(t.m_SoucinitelPrutoku);
  p.Cislo(t.m_TypSoucinitele).Velicina(t.m_SoucinitelZtraty);
  p.KratkyText(t.m_NazevTypuSoucinitele, sizeof(t.m_NazevTypuSoucinitele));
  for (double& hodnota : t.m_ZT) p.Velicina(hodnota);
  if (verze < 15) return;
  p.KratkyText(t.m_Ventil, sizeof(t.m_Ventil)).Cislo(t.m_RadaB).Cislo(t.m_RozmerRady);
  if (verze < 16) return;
  p.DlouhyText(t.m_Katalog, sizeof(t.m_Katalog));
  if (verze < 17) return;
  p.KratkyText(t.m_NazevSkupiny, sizeof(t.m_NazevSkupiny)).Cislo(t.m_CisloSkupiny);
  if (verze < 18) return;
  p.Cislo(t.m_CeleCislo3).Velicina(t.m_Hodnota).Cislo(t.m_CeleCislo4);
  if (verze < 19) return;
  for (double& hodnota : t.m_Nepouzite19) p.Velicina(hodnota);
}

// An AT value has a range of its own, narrower than any quantity's.
void OpravAT(double (&at)[5]) {
  for (double& hodnota : at)
    if (!(hodnota >= 0.001 && hodnota < 10.0)) hodnota = NENASTAVENO;
}

int CtiTeleso(CRoot* objekt, CIdStream* stream, int verze) {
  CALL_STACK_MESSAGE("CTelesoV9::Load%d()", verze);
  CTelesoV9* t = static_cast<CTelesoV9*>(objekt);
  t->Reset();
  Cteni c(stream);
  PrenesTeleso(c, *t, verze);
  NaMalaPismena(t->m_Cislo);
  memset(t->m_Nepouzite, 0, sizeof(t->m_Nepouzite));
  PonechJenDo(t->m_PrenosBajty, 5);
  PonechJenDo(t->m_VyrobniCislo, 20);
  PonechJenDo(t->m_KodRady, 3);
  OpravAT(t->m_AT);
  return c.Vysledek();
}

template <class Proud>
void PrenesMistnost(Proud& p, CMistnostV9& m, int verze) {
  p.Cislo(m.m_Priznaky).Cislo(m.m_Nepouzite2);
  p.KratkyText(m.m_Cislo, sizeof(m.m_Cislo)).KratkyText(m.m_Popis, sizeof(m.m_Popis));
  p.Cislo(m.m_Podlazi).Velicina(m.m_ti).Velicina(m.m_Q).Velicina(m.m_Qv).Velicina(m.m_Pp);
  p.Cislo(m.m_SpinacQv).Velicina(m.m_Prenos1).Velicina(m.m_Qdjm).Cislo(m.m_Nepouzite13);
  p.Cislo(m.m_PrenosInt2).KratkyText(m.m_VytapejiciText, sizeof(m.m_VytapejiciText));
  p.Cislo(m.m_PozadovanyPocetTeles).Velicina(m.m_Nepouzite17).Velicina(m.m_Nepouzite18);
  p.Cislo(m.m_PrenosInt4).Velicina(m.m_Qzp).Velicina(m.m_Ap).Cislo(m.m_KQzp).Velicina(m.m_Qjz);
  p.Cislo(m.m_PrenosInt5).Cislo(m.m_Priznak25);
  p.Objekt(m.m_Telesa);
  if (verze < 1) return;
  p.Velicina(m.m_Rozmer1).Velicina(m.m_Rozmer2).Objekt(m.m_Okna).Objekt(m.m_Vazby).Velicina(m.m_Qpdl);
  if (verze < 3) return;
  p.Cislo(m.m_PrenosInt);
  if (verze < 4) return;
  p.KratkyText(m.m_UzivCislo, sizeof(m.m_UzivCislo));
  if (verze < 5) return;
  p.Velicina(m.m_PracHodnota).Cislo(m.m_Pracovni2);
}

// The share that RoundToInt gives for qdjm / r × 100, without dividing by 0:
// with the floating-point traps on, the older program's division would end
// the process on a room whose required output is 0. Not set when either
// output is.
int PodilVazby(double qdjm, double r) {
  if (!JeNastaveno(qdjm) || !JeNastaveno(r)) return NENASTAVENO_INT;
  if (r == 0.0) return isgreater(qdjm, 0.0) ? INT_MAX : INT_MIN;
  return RoundToInt(qdjm / r * 100.0);
}

template <class Proud>
void PrenesSkupinu(Proud& p, CProvozniSkupinaV9& g) {
  p.Cislo(g.m_Cislo).Znak(g.m_Index).KratkyText(g.m_Nazev, sizeof(g.m_Nazev));
  p.Velicina(g.m_ti).Velicina(g.m_tw1).Velicina(g.m_dt).Velicina(g.m_tw2);
  p.Velicina(g.m_fi0).Velicina(g.m_fip).Velicina(g.m_fix).Velicina(g.m_Hpar).Cislo(g.m_Priznaky);
}

template <class Proud>
void PrenesData(Proud& p, CDataV9& d) {
  p.Cislo(d.m_Prenos1).Cislo(d.m_Prenos3).Cislo(d.m_Prenos2).Cislo(d.m_Prenos4);
  p.Velicina(d.m_Prenos5).Velicina(d.m_Prenos6).Cislo(d.m_Prenos7).Cislo(d.m_Prenos8);
  p.Velicina(d.m_Prenos11).Velicina(d.m_Prenos9).Cislo(d.m_Prenos10).Cislo(d.m_Prenos12);
  p.Velicina(d.m_Prenos15).Velicina(d.m_Prenos13).Cislo(d.m_Prenos14).Cislo(d.m_Prenos16);
  p.Cislo(d.m_Prenos17).Velicina(d.m_Prenos20).Velicina(d.m_Prenos18).Cislo(d.m_Prenos19);
  p.Cislo(d.m_Prenos21).Cislo(d.m_Prenos22).Cislo(d.m_Vypocet).Cislo(d.m_Nepouzite24);
  p.Velicina(d.m_PrenosD1).Velicina(d.m_PrenosD2).Velicina(d.m_PrenosD3);
  for (int& sestava : d.m_Sestava) p.Cislo(sestava);
}

}  // namespace

// ---------------------------------------------------------------------------

int COknoV9::Store(CRoot* objekt, CIdStream* stream) {
  Zapis z(stream);
  PrenesOkno(z, *static_cast<COknoV9*>(objekt), VERZE_OKNA_V9);
  return z.Vysledek();
}

int COknoV9::Load11(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("COknoV9::Load11()");
  COknoV9* okno = static_cast<COknoV9*>(objekt);
  okno->Reset();
  Cteni c(stream);
  PrenesOkno(c, *okno, 11);
  return c.Vysledek();
}

int COknoV9::Load10(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("COknoV9::Load10()");
  COknoV9* okno = static_cast<COknoV9*>(objekt);
  okno->Reset();
  Cteni c(stream);
  PrenesOkno(c, *okno, 10);
  return c.Vysledek();
}

int CVytapejiciMistnostV9::Store(CRoot* objekt, CIdStream* stream) {
  Zapis z(stream);
  PrenesVazbu(z, *static_cast<CVytapejiciMistnostV9*>(objekt), VERZE_VYTAPEJICI_MISTNOSTI_V9);
  return z.Vysledek();
}

namespace {

int CtiVazbu(CRoot* objekt, CIdStream* stream, int verze) {
  CALL_STACK_MESSAGE("CVytapejiciMistnostV9::Load%d()", verze);
  CVytapejiciMistnostV9* vazba = static_cast<CVytapejiciMistnostV9*>(objekt);
  vazba->Reset();
  Cteni c(stream);
  PrenesVazbu(c, *vazba, verze);
  NaMalaPismena(vazba->m_Cislo);
  return c.Vysledek();
}

}  // namespace

int CVytapejiciMistnostV9::Load2(CRoot* o, CIdStream* s) { return CtiVazbu(o, s, 2); }
int CVytapejiciMistnostV9::Load1(CRoot* o, CIdStream* s) { return CtiVazbu(o, s, 1); }
int CVytapejiciMistnostV9::Load0(CRoot* o, CIdStream* s) { return CtiVazbu(o, s, 0); }

int CTelesoV9::Store(CRoot* objekt, CIdStream* stream) {
  Zapis z(stream);
  PrenesTeleso(z, *static_cast<CTelesoV9*>(objekt), VERZE_TELESA_V9);
  return z.Vysledek();
}

int CTelesoV9::Load19(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 19); }
int CTelesoV9::Load18(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 18); }
int CTelesoV9::Load17(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 17); }
int CTelesoV9::Load16(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 16); }
int CTelesoV9::Load15(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 15); }
int CTelesoV9::Load14(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 14); }
int CTelesoV9::Load13(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 13); }
int CTelesoV9::Load12(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 12); }
int CTelesoV9::Load11(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 11); }
int CTelesoV9::Load10(CRoot* o, CIdStream* s) { return CtiTeleso(o, s, 10); }

int CMistnostV9::Store(CRoot* objekt, CIdStream* stream) {
  Zapis z(stream);
  PrenesMistnost(z, *static_cast<CMistnostV9*>(objekt), VERZE_MISTNOSTI_V9);
  return z.Vysledek();
}

int CMistnostV9::LoadVerze(CRoot* objekt, CIdStream* stream, int verze) {
  CALL_STACK_MESSAGE("CMistnostV9::Load%d()", verze);
  CMistnostV9* mistnost = static_cast<CMistnostV9*>(objekt);
  mistnost->Reset();
  Cteni c(stream);
  PrenesMistnost(c, *mistnost, verze);
  if (c.Vysledek() == 0) return 0;
  mistnost->DokonciCteni(verze);
  return 1;
}

int CMistnostV9::Load5(CRoot* o, CIdStream* s) { return LoadVerze(o, s, 5); }
int CMistnostV9::Load4(CRoot* o, CIdStream* s) { return LoadVerze(o, s, 4); }
int CMistnostV9::Load3(CRoot* o, CIdStream* s) { return LoadVerze(o, s, 3); }
int CMistnostV9::Load2(CRoot* o, CIdStream* s) { return LoadVerze(o, s, 2); }
int CMistnostV9::Load1(CRoot* o, CIdStream* s) { return LoadVerze(o, s, 1); }
int CMistnostV9::Load0(CRoot* o, CIdStream* s) { return LoadVerze(o, s, 0); }

double CMistnostV9::DejPozadovanyVykon() const {
  if (!JeNastaveno(m_Q) || !JeNastaveno(m_Pp)) return NENASTAVENO;
  double r = m_Q;
  if (JeNastaveno(m_Qv) && m_SpinacQv != 0) r += m_Qv;
  r *= m_Pp;
  if (isgreater(m_Qzp, 0.0) && m_KQzp != 0) r -= m_Qzp;
  return r;
}

// Version 1 stored its links' outputs but not their shares; later versions
// store the shares, and a version-0 room has no links.
void CMistnostV9::DokonciCteni(int verze) {
  if (verze == 1) {
    double r = DejPozadovanyVykon();
    for (int v = 0; v < m_Vazby.Count; v++)
      if (m_Vazby.Array[v] != nullptr)
        m_Vazby.Array[v]->m_Podil = PodilVazby(m_Vazby.Array[v]->m_Qdjm, r);
  }
  if (!isgreater(m_Rozmer1, 0.0) && !isgreater(m_Rozmer2, 0.0) && isgreater(m_Ap, 0.0)) {
    m_Rozmer1 = m_Ap;
    m_Rozmer2 = 1.0;
  }
  if (verze <= 4) m_PracHodnota = m_Ap;
  NaMalaPismena(m_Cislo);
}

int CProvozniSkupinaV9::Store(CRoot* objekt, CIdStream* stream) {
  CProvozniSkupinaV9* skupina = static_cast<CProvozniSkupinaV9*>(objekt);
  Zapis z(stream);
  PrenesSkupinu(z, *skupina);
  z.Objekt(skupina->m_Mistnosti);
  return z.Vysledek();
}

int CProvozniSkupinaV9::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CProvozniSkupinaV9::Load0()");
  CProvozniSkupinaV9* skupina = static_cast<CProvozniSkupinaV9*>(objekt);
  skupina->Reset();
  Cteni c(stream);
  PrenesSkupinu(c, *skupina);
  if (c.Vysledek()) TRACE_I("Provozni skupina " << skupina->m_Cislo);
  c.Objekt(skupina->m_Mistnosti);
  return c.Vysledek();
}

int CDataV9::Store(CRoot* objekt, CIdStream* stream) {
  CDataV9* data = static_cast<CDataV9*>(objekt);
  Zapis z(stream);
  PrenesData(z, *data);
  z.Objekt(data->m_Skupiny);
  return z.Vysledek();
}

// Version 1 opens with a run of filler bytes whose length is 0, so both
// versions have the same bytes.
int CDataV9::LoadVerze(CRoot* objekt, CIdStream* stream) {
  CDataV9* data = static_cast<CDataV9*>(objekt);
  data->Reset();
  TRACE_I("*****  Obsah V9 ********** ");
  Cteni c(stream);
  PrenesData(c, *data);
  c.Objekt(data->m_Skupiny);
  TRACE_I("*****  Obsah V9 ********** konec");
  return c.Vysledek();
}

int CDataV9::Load1(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CDataV9::Load1()");
  return LoadVerze(objekt, stream);
}

int CDataV9::Load0(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CDataV9::Load0()");
  return LoadVerze(objekt, stream);
}
