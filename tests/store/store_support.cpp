#include "store_support.h"

#include <float.h>
#include <string.h>

#include "UlozeniDat.h"
#include "testsupport.h"

namespace store {



// --- Streams ----------------------------------------------------------------

Proud::Proud(const std::string& cesta, const char* rezim) {
  CIdPtrArrayBase::Register(&stream, 0);
  RegisterDimensioningClasses(stream);
  otevreno = stream.Open(cesta.c_str(), rezim, FALSE) != FALSE;
}

Proud::~Proud() {
  if (stream.HFile != nullptr) stream.Close2();
}

// One fresh folder per test program: a file written by one step is read by the next.
std::string DocasnySoubor(const char* jmeno) {
  static const std::string slozka = testsupport::TempFolder("store");
  return slozka + jmeno;
}

std::vector<unsigned char> Zapis(CRoot& objekt, const char* jmeno) {
  std::string cesta = DocasnySoubor(jmeno);
  {
    Proud p(cesta, "wb");
    if (!p.otevreno) return {};
    BOOL ok = p.stream.Put(&objekt);
    if (!p.stream.Close2() || !ok) return {};
  }
  return testsupport::ReadFileBytes(cesta);
}

CRoot* Cti(const std::string& cesta, int* status) {
  Proud p(cesta, "rb");
  CRoot* objekt = nullptr;
  if (p.otevreno) p.stream.GetNew(&objekt);
  if (status != nullptr) *status = p.stream.Status;
  return objekt;
}

int CtiDo(const std::string& cesta, CRoot& objekt) {
  Proud p(cesta, "rb");
  return p.otevreno && p.stream.Get(&objekt) ? 1 : 0;
}

std::vector<unsigned char> Fixture(const char* jmeno) {
  return testsupport::ReadFileBytes(testsupport::FixturePath(jmeno));
}

// --- Distinct values --------------------------------------------------------

namespace {

CString Kratky(int n) {
  CString text;
  text.Format("S%d", n);
  return text;
}

CString Dlouhy(int n) {
  CString text;
  text.Format("L%d žluť", n);
  return text;
}

}  // namespace

void NaplnData(CDataKALV& d) {
  d.m_Prenos1 = 1;
  d.m_Prenos3 = 2;
  d.m_Prenos2 = 3;
  d.m_Prenos4 = 4;
  d.m_Prenos5 = 5.5;
  d.m_Prenos6 = 6.5;
  d.m_Prenos7 = 7;
  d.m_Prenos8 = 8;
  d.m_Prenos11 = 9.5;
  d.m_Prenos9 = 10.5;
  d.m_Prenos10 = 11;
  d.m_Prenos12 = 12;
  d.m_Prenos15 = 13.5;
  d.m_Prenos13 = 14.5;
  d.m_Prenos14 = 15;
  d.m_Prenos16 = 16;
  d.m_Prenos17 = 17;
  d.m_Prenos20 = 18.5;
  d.m_Prenos18 = 19.5;
  d.m_Prenos19 = 20;
  d.m_Prenos21 = 21;
  d.m_Prenos22 = 22;
  d.m_Vypocet = 23;
  d.m_VazbaNaVykres = 24;
  d.m_PrenosD1 = 25.5;
  d.m_PrenosD2 = 26.5;
  d.m_PrenosD3 = 27.5;
  d.m_Sestava[CDataKALV::sestSeznamTeles1169] = 28;
  d.m_Sestava[CDataKALV::sestKusovnik1168] = 29;
  d.m_Sestava[CDataKALV::sestZakazkaCelkem1170] = 30;
  d.m_Sestava[CDataKALV::sestObchodniZnacka1171] = 31;
  d.m_Sestava[CDataKALV::sestModel1172] = 32;
  d.m_Sestava[CDataKALV::sestSeznamMistnosti1173] = 33;
  d.m_Sestava[CDataKALV::sestModel1174] = 34;
  d.m_Sestava[CDataKALV::sestCena1177] = 35;
  d.m_Sestava[CDataKALV::sestCena1176] = 36;
  d.m_Sestava[CDataKALV::sestBezOvladace] = 37;
  d.m_Sestava[CDataKALV::sestCena1175] = 38;
}

void NaplnSkupinu(CProvozniSkupina& g) {
  g.m_Cislo = 1001;
  g.m_Index = 'a' + 2;
  g.m_Nazev = Kratky(1003);
  g.m_Poznamka = Dlouhy(1004);
  g.m_ti = 1005.5;
  g.m_tw1 = 1006.5;
  g.m_dt = 1007.5;
  g.m_tw2 = 1008.5;
  g.m_fi0 = 1009.5;
  g.m_fip = 1010.5;
  g.m_fix = 1011.5;
  g.m_Hpar = 1012.5;
  g.m_Priznaky = 1013;
}

void NaplnMistnost(CMistnost& m) {
  m.m_Priznaky = 2001;
  m.m_PrenosInt3 = 2002;
  m.m_Cislo = Kratky(2003);
  m.m_Popis = Kratky(2004);
  m.m_PoznamkaQjz = Kratky(2005);
  m.m_Podlazi = 2006;
  m.m_ti = 2007.5;
  m.m_Q = 2008.5;
  m.m_Qv = 2009.5;
  m.m_Pp = 2010.5;
  m.m_SpinacQv = 1;  // fields 11 and 36
  m.m_Prenos1 = 2012.5;
  m.m_Qdjm = 2013.5;
  m.m_PrenosInt1 = 2014;
  m.m_PrenosInt2 = 2015;
  m.m_VytapejiciText = Kratky(2016);
  m.m_PozadovanyPocetTeles = 2017;
  m.m_Prenos2 = 2018.5;
  m.m_Prenos3 = 2019.5;
  m.m_PrenosInt4 = 2020;
  m.m_Qzp = 2021.5;
  m.m_Ap = 2022.5;
  m.m_KQzp = 2023;
  m.m_Qjz = 2024.5;
  m.m_PrenosInt5 = 2025;
  m.m_PrenosInt7 = 2026;
  m.m_Prenos4 = 2027.5;
  m.m_Prenos5 = 2028.5;
  m.m_Prenos6 = 2029.5;
  m.m_An1 = 2030.5;
  m.m_Rozmer1 = 2031.5;
  m.m_Rozmer2 = 2032.5;
  m.m_VykonSm = 2033;
  m.m_VykonPr = 2034;
  m.m_Qpdl = 2035.5;
  m.m_PrenosInt6 = 2037;
}

void NaplnTeleso(CTeleso& t) {
  t.m_Klic.ClassID = 14811;
  strcpy(t.m_Klic.Katalog, "Tkatalog");
  t.m_Klic.Model = 3101;
  t.m_Klic.Typ = 3102;
  t.m_Klic.Polozka = 3103;
  t.m_PrenosInt1 = 3002;
  t.m_ti = 3003.5;
  t.m_tw1 = 3004.5;
  t.m_dt = 3005.5;
  t.m_Prenos1 = 3006.5;
  t.m_PrenosInt2 = 3007;
  t.m_Cislo = Kratky(3008);
  t.m_Popis = Kratky(3009);
  t.m_DruhaDelka = 3010.5;
  t.m_LTz = 3011.5;
  t.m_PrenosText = Kratky(3012);
  t.m_Hpar = 3013.5;
  t.m_Prenos2 = 3014.5;
  t.m_Prenos3 = 3015.5;
  t.m_Prenos4 = 3016.5;
  t.m_Prenos5 = 3017.5;
  t.m_PrenosInt3 = 3018;
  t.m_QTp = 3019.5;
  t.m_fi0 = 3020.5;
  t.m_fix = 3021.5;
  t.m_fip = 3022.5;
  t.m_PrenosInt4 = 3023;
  t.m_Prenos6 = 3024.5;
  memcpy(t.m_PrenosBajty, "abc\0\0\0", 6);
  t.m_FixSpec = 3026;
  t.m_Prenos7 = 3027.5;
  t.m_PrenosText2 = Kratky(3028);
  t.m_PrenosText3 = Kratky(3029);
}

void NaplnVazbu(CVytapejiciMistnost& v) {
  v.m_Cislo = Kratky(4001);
  v.m_Qdjm = 4002.5;
  v.m_Podil = 4003;
  v.m_CisloSkupiny = 4004;
  v.m_IndexSkupiny = 'a' + 5;
}

void NaplnOkno(COkno& o) {
  strcpy(o.m_Nazev, "okno");
  for (int i = 0; i < 5; i++) o.m_Hodnota[i] = 5001.5 + i;
}

CProvozniSkupina* NovaPlnaSkupina() {
  CProvozniSkupina* skupina = new CProvozniSkupina;
  NaplnSkupinu(*skupina);
  CMistnost* mistnost = new CMistnost;
  NaplnMistnost(*mistnost);
  CVytapejiciMistnost* vazba = new CVytapejiciMistnost;
  NaplnVazbu(*vazba);
  COkno* okno = new COkno;
  NaplnOkno(*okno);
  CTeleso* teleso = new CTeleso;
  NaplnTeleso(*teleso);
  mistnost->m_Vazby.Array.Add(vazba);
  mistnost->m_Okna.Array.Add(okno);
  mistnost->m_Telesa.Array.Add(teleso);
  skupina->m_Mistnosti.Array.Add(mistnost);
  return skupina;
}

// --- Comparisons ------------------------------------------------------------

#define ROVNO(pole) EXPECT_EQ(a.pole, b.pole) << #pole
#define ROVNO_TEXT(pole) EXPECT_STREQ(a.pole, b.pole) << #pole

void PorovnejData(const CDataKALV& a, const CDataKALV& b) {
  ROVNO(m_Prenos1); ROVNO(m_Prenos2); ROVNO(m_Prenos3); ROVNO(m_Prenos4); ROVNO(m_Prenos5);
  ROVNO(m_Prenos6); ROVNO(m_Prenos7); ROVNO(m_Prenos8); ROVNO(m_Prenos9); ROVNO(m_Prenos10);
  ROVNO(m_Prenos11); ROVNO(m_Prenos12); ROVNO(m_Prenos13); ROVNO(m_Prenos14); ROVNO(m_Prenos15);
  ROVNO(m_Prenos16); ROVNO(m_Prenos17); ROVNO(m_Prenos18); ROVNO(m_Prenos19); ROVNO(m_Prenos20);
  ROVNO(m_Prenos21); ROVNO(m_Prenos22);
  ROVNO(m_Vypocet); ROVNO(m_VazbaNaVykres);
  ROVNO(m_PrenosD1); ROVNO(m_PrenosD2); ROVNO(m_PrenosD3);
  for (int i = 0; i < CDataKALV::sestPocet; i++)
    EXPECT_EQ(a.m_Sestava[i], b.m_Sestava[i]) << "report switch " << i;
  ASSERT_EQ(a.m_Skupiny.Count, b.m_Skupiny.Count);
  for (int i = 0; i < a.m_Skupiny.Count; i++) PorovnejSkupinu(*a.m_Skupiny.Array[i], *b.m_Skupiny.Array[i]);
}

void PorovnejSkupinu(const CProvozniSkupina& a, const CProvozniSkupina& b) {
  SCOPED_TRACE(std::string("group ") + static_cast<const char*>(a.m_Nazev));
  ROVNO(m_Priznaky); ROVNO(m_Cislo); ROVNO(m_Index); ROVNO_TEXT(m_Nazev); ROVNO_TEXT(m_Poznamka);
  ROVNO(m_ti); ROVNO(m_tw1); ROVNO(m_dt); ROVNO(m_tw2);
  ROVNO(m_fi0); ROVNO(m_fix); ROVNO(m_fip); ROVNO(m_Hpar);
  ASSERT_EQ(a.m_Mistnosti.Count, b.m_Mistnosti.Count);
  for (int i = 0; i < a.m_Mistnosti.Count; i++)
    PorovnejMistnost(*a.m_Mistnosti.Array[i], *b.m_Mistnosti.Array[i]);
}

void PorovnejMistnost(const CMistnost& a, const CMistnost& b) {
  SCOPED_TRACE(std::string("room ") + static_cast<const char*>(a.m_Cislo));
  ROVNO(m_Priznaky); ROVNO_TEXT(m_Cislo); ROVNO_TEXT(m_Popis); ROVNO_TEXT(m_PoznamkaQjz);
  ROVNO_TEXT(m_VytapejiciText);
  ROVNO(m_ti); ROVNO(m_Q); ROVNO(m_Qv); ROVNO(m_Qpdl); ROVNO(m_Pp); ROVNO(m_Prenos1);
  ROVNO(m_Qdjm); ROVNO(m_Qjz); ROVNO(m_Prenos2); ROVNO(m_Prenos3); ROVNO(m_Qzp); ROVNO(m_Ap);
  ROVNO(m_Podlazi); ROVNO(m_PrenosInt1); ROVNO(m_PrenosInt2); ROVNO(m_PozadovanyPocetTeles);
  ROVNO(m_PrenosInt3); ROVNO(m_SpinacQv); ROVNO(m_PrenosInt4); ROVNO(m_KQzp);
  ROVNO(m_PrenosInt5); ROVNO(m_PrenosInt6); ROVNO(m_PrenosInt7);
  ROVNO(m_Prenos4); ROVNO(m_Prenos5); ROVNO(m_Prenos6); ROVNO(m_An1);
  ROVNO(m_Rozmer1); ROVNO(m_Rozmer2); ROVNO(m_VykonSm); ROVNO(m_VykonPr);
  ASSERT_EQ(a.m_Vazby.Count, b.m_Vazby.Count);
  for (int i = 0; i < a.m_Vazby.Count; i++) PorovnejVazbu(*a.m_Vazby.Array[i], *b.m_Vazby.Array[i]);
  ASSERT_EQ(a.m_Okna.Count, b.m_Okna.Count);
  for (int i = 0; i < a.m_Okna.Count; i++) PorovnejOkno(*a.m_Okna.Array[i], *b.m_Okna.Array[i]);
  ASSERT_EQ(a.m_Telesa.Count, b.m_Telesa.Count);
  for (int i = 0; i < a.m_Telesa.Count; i++) PorovnejTeleso(*a.m_Telesa.Array[i], *b.m_Telesa.Array[i]);
}

void PorovnejTeleso(const CTeleso& a, const CTeleso& b) {
  SCOPED_TRACE(std::string("radiator ") + static_cast<const char*>(a.m_Cislo));
  ROVNO(m_Klic.ClassID); ROVNO_TEXT(m_Klic.Katalog); ROVNO(m_Klic.Model); ROVNO(m_Klic.Typ);
  ROVNO(m_Klic.Polozka);
  ROVNO(m_PrenosInt1); ROVNO(m_ti); ROVNO(m_tw1); ROVNO(m_dt); ROVNO(m_Prenos1);
  ROVNO(m_PrenosInt2); ROVNO_TEXT(m_Cislo); ROVNO_TEXT(m_Popis); ROVNO(m_DruhaDelka);
  ROVNO(m_LTz); ROVNO_TEXT(m_PrenosText); ROVNO(m_Hpar); ROVNO(m_Prenos2); ROVNO(m_Prenos3);
  ROVNO(m_Prenos4); ROVNO(m_Prenos5); ROVNO(m_PrenosInt3); ROVNO(m_QTp); ROVNO(m_fi0);
  ROVNO(m_fix); ROVNO(m_fip); ROVNO(m_PrenosInt4); ROVNO(m_Prenos6);
  EXPECT_EQ(0, memcmp(a.m_PrenosBajty, b.m_PrenosBajty, sizeof(a.m_PrenosBajty))) << "m_PrenosBajty";
  ROVNO(m_FixSpec); ROVNO(m_Prenos7); ROVNO_TEXT(m_PrenosText2); ROVNO_TEXT(m_PrenosText3);
}

void PorovnejVazbu(const CVytapejiciMistnost& a, const CVytapejiciMistnost& b) {
  ROVNO_TEXT(m_Cislo); ROVNO(m_Qdjm); ROVNO(m_Podil); ROVNO(m_CisloSkupiny); ROVNO(m_IndexSkupiny);
}

void PorovnejOkno(const COkno& a, const COkno& b) {
  EXPECT_STREQ(a.m_Nazev, b.m_Nazev);
  for (int i = 0; i < 5; i++) EXPECT_EQ(a.m_Hodnota[i], b.m_Hodnota[i]) << "window value " << i;
}

#undef ROVNO
#undef ROVNO_TEXT

// --- Catalogue copy ---------------------------------------------------------

CXKRada* Katalog::Rada(int model, int typ, const char* kod) {
  CXKModel* xmodel = nullptr;
  for (int i = 0; i < znacka.m_Modely.Count && xmodel == nullptr; i++)
    if (znacka.m_Modely[i]->m_CisloModelu == model) xmodel = znacka.m_Modely[i];
  if (xmodel == nullptr) {
    xmodel = new CXKModel();
    xmodel->m_CisloModelu = model;
    xmodel->m_Nazev.Format("Model%d", model);
    xmodel->m_Typ = "VK";
    xmodel->m_Znacka = &znacka;
    znacka.m_Modely.Add(xmodel);
  }
  CXKRada* rada = new CXKRada();
  rada->m_CisloModelu = model;
  rada->m_IdRady = typ;
  rada->m_Nazev.Format("Rada%d", typ);
  rada->m_Kod = kod;
  rada->m_tw1n = 75.0;
  rada->m_tw2n = 65.0;
  rada->m_tDn = 20.0;
  rada->m_Model = xmodel;
  xmodel->m_Rady.Add(rada);
  return rada;
}

CXKTeleso* Katalog::Teleso(CXKRada* rada, int polozka, int qtn, const char* tos, double cena) {
  CXKTeleso* teleso = new CXKTeleso();
  teleso->m_CisloModelu = rada->m_CisloModelu;
  teleso->m_IdRady = rada->m_IdRady;
  teleso->m_IdTelesa = polozka;
  teleso->m_Specifikace = tos;
  teleso->m_QTn = qtn;
  teleso->m_n = 1.3;
  teleso->m_SoucinitelClanku = 1.0;
  teleso->m_LT = 1000 + polozka;
  teleso->m_H = 600;
  teleso->m_Objem = 0.001 * polozka;
  teleso->m_Plocha = 1.5 * polozka;
  teleso->m_Hmotnost = 10.0 * polozka;
  teleso->m_Cena = cena;
  teleso->m_NazevRady = rada->m_Nazev;
  teleso->m_Rada = rada;
  rada->m_Telesa.Add(teleso);
  return teleso;
}

}  // namespace store
