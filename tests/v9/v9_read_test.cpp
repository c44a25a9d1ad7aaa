// Reading the records of the older file version: every field of every
// version against the encoder's lists, the reader's own rules, and the
// shares a version-1 room computes for its links.
#include <limits.h>
#include <string.h>

#include "Nenastaveno.h"
#include "idstream.h"
#include "v9_support.h"

namespace v9 {
namespace {

class CteniV9 : public FpTrapy {};

std::vector<Pole<CTelesoV9>> PoleTelesa() {
  using T = CTelesoV9;
  std::vector<Pole<T>> p = {
      Retezec("1", &T::m_Cislo), Retezec("2", &T::m_Popis), Realne("3", &T::m_DruhaDelka),
      Realne("4", &T::m_LTz), Realne("5", &T::m_QTp), Realne("6", &T::m_tw1),
      Realne("7", &T::m_tw2), Realne("8", &T::m_fi0), Realne("9", &T::m_fix),
      Realne("10", &T::m_fip),
      {"11",
       [](const T& t) {
         std::string hex;
         char dvojice[3];
         for (unsigned char bajt : t.m_Nepouzite) {
           snprintf(dvojice, sizeof(dvojice), "%02x", bajt);
           hex += dvojice;
         }
         return hex;
       }},
      Realne("12", &T::m_StredniRozdil), Realne("13", &T::m_Prenos6),
      Cislo("14", &T::m_Nepouzite14), Cislo("15", &T::m_Model), Cislo("16", &T::m_Typ),
      Cislo("17", &T::m_Polozka), Retezec("18", &T::m_TOS), Retezec("19", &T::m_PrenosBajty),
      Cislo("20", &T::m_FixSpec), Realne("21", &T::m_Vykon), Realne("22", &T::m_Vyska),
      Realne("23", &T::m_Delka), Realne("24", &T::m_n), Realne("25", &T::m_tw1n),
      Realne("26", &T::m_tw2n), Realne("27", &T::m_tDn), Realne("28", &T::m_QTn),
      Retezec("29", &T::m_PrenosText2), Retezec("30", &T::m_PrenosText3),
      Retezec("31", &T::m_Znacka), Retezec("32", &T::m_ModelText), Retezec("33", &T::m_Rada),
      Retezec("34", &T::m_Mena), Retezec("35", &T::m_VyrobniCislo),
      Retezec("36", &T::m_KodRady), Realne("37", &T::m_Cena), Realne("38", &T::m_Objem),
      Realne("39", &T::m_Hmotnost), Realne("40", &T::m_Plocha), Cislo("41", &T::m_Clanky),
      Retezec("43", &T::m_PrenosText), Realne("44", &T::m_Hpar), Realne("45", &T::m_Prenos2),
      Realne("46", &T::m_Prenos3), Realne("47", &T::m_Prenos4), Realne("48", &T::m_Prenos5),
      Cislo("49", &T::m_PrenosInt3), Cislo("50", &T::m_Priznaky),
      Retezec("51", &T::m_PracText1), Retezec("52", &T::m_PracText2),
      Retezec("53", &T::m_PracText3), Cislo("54", &T::m_Pracovni2),
      Cislo("55", &T::m_DruhPrutoku), Realne("56", &T::m_fin),
      Realne("57", &T::m_SoucinitelPrutoku), Cislo("58", &T::m_TypSoucinitele),
      Realne("59", &T::m_SoucinitelZtraty), Retezec("60", &T::m_NazevTypuSoucinitele),
      Retezec("62", &T::m_Ventil), Cislo("63", &T::m_RadaB), Cislo("64", &T::m_RozmerRady),
      Retezec("65", &T::m_Katalog), Retezec("66", &T::m_NazevSkupiny),
      Cislo("67", &T::m_CisloSkupiny), Cislo("68", &T::m_CeleCislo3),
      Realne("69", &T::m_Hodnota), Cislo("70", &T::m_CeleCislo4)};
  PridejPole(p, "42", &T::m_AT);
  PridejPole(p, "61", &T::m_ZT);
  for (int i = 0; i < 5; i++)
    p.push_back({std::to_string(71 + i), [i](const T& t) { return Text(t.m_Nepouzite19[i]); }});
  return p;
}

std::vector<Pole<CMistnostV9>> PoleMistnosti() {
  using M = CMistnostV9;
  return {Cislo("1", &M::m_Priznaky),        Cislo("2", &M::m_Nepouzite2),
          Retezec("3", &M::m_Cislo),         Retezec("4", &M::m_Popis),
          Cislo("5", &M::m_Podlazi),         Realne("6", &M::m_ti),
          Realne("7", &M::m_Q),              Realne("8", &M::m_Qv),
          Realne("9", &M::m_Pp),             Cislo("10", &M::m_SpinacQv),
          Realne("11", &M::m_Prenos1),       Realne("12", &M::m_Qdjm),
          Cislo("13", &M::m_Nepouzite13),    Cislo("14", &M::m_PrenosInt2),
          Retezec("15", &M::m_VytapejiciText), Cislo("16", &M::m_PozadovanyPocetTeles),
          Realne("17", &M::m_Nepouzite17),   Realne("18", &M::m_Nepouzite18),
          Cislo("19", &M::m_PrenosInt4),     Realne("20", &M::m_Qzp),
          Realne("21", &M::m_Ap),            Cislo("22", &M::m_KQzp),
          Realne("23", &M::m_Qjz),           Cislo("24", &M::m_PrenosInt5),
          Cislo("25", &M::m_Priznak25),      Realne("26", &M::m_Rozmer1),
          Realne("27", &M::m_Rozmer2),       Realne("28", &M::m_Qpdl),
          Cislo("29", &M::m_PrenosInt),      Retezec("30", &M::m_UzivCislo),
          Realne("31", &M::m_PracHodnota),   Cislo("32", &M::m_Pracovni2)};
}

std::string Pismeno(char pismeno) { return Text(static_cast<unsigned char>(pismeno)); }

std::vector<Pole<CVytapejiciMistnostV9>> PoleVazby() {
  using V = CVytapejiciMistnostV9;
  return {Retezec("1", &V::m_Cislo), Realne("2", &V::m_Qdjm), Cislo("3", &V::m_Podil),
          Cislo("4", &V::m_CisloSkupiny),
          {"5", [](const V& v) { return Pismeno(v.m_IndexSkupiny); }}};
}

std::vector<Pole<COknoV9>> PoleOkna() {
  std::vector<Pole<COknoV9>> p = {Retezec("1", &COknoV9::m_Nazev)};
  for (int i = 0; i < 5; i++)
    p.push_back({"h" + std::to_string(i), [i](const COknoV9& o) { return Text(o.m_Hodnota[i]); }});
  return p;
}

std::vector<Pole<CProvozniSkupinaV9>> PoleSkupiny() {
  using S = CProvozniSkupinaV9;
  return {Cislo("1", &S::m_Cislo),
          {"2", [](const S& s) { return Pismeno(s.m_Index); }},
          Retezec("3", &S::m_Nazev),   Realne("4", &S::m_ti),   Realne("5", &S::m_tw1),
          Realne("6", &S::m_dt),       Realne("7", &S::m_tw2),  Realne("8", &S::m_fi0),
          Realne("9", &S::m_fip),      Realne("10", &S::m_fix), Realne("11", &S::m_Hpar),
          Cislo("12", &S::m_Priznaky)};
}

template <class T>
void OverVerze(const char* zaklad, std::initializer_list<int> verze,
               const std::vector<Pole<T>>& tabulka) {
  for (int v : verze) {
    std::string jmeno = std::string(zaklad) + std::to_string(v);
    std::unique_ptr<T> objekt = Cti<T>((jmeno + ".bin").c_str());
    ASSERT_NE(objekt, nullptr) << jmeno;
    Porovnej(*objekt, tabulka, jmeno + ".txt");
  }
}

TEST_F(CteniV9, EveryVersionOfEveryRecordFieldByField) {
  OverVerze("v9_teleso_v", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, PoleTelesa());
  OverVerze("v9_mistnost_v", {0, 1, 2, 3, 4, 5}, PoleMistnosti());
  OverVerze("v9_vazba_v", {0, 1, 2}, PoleVazby());
  OverVerze("v9_okno_v", {10, 11}, PoleOkna());
  OverVerze("v9_skupina_v", {0}, PoleSkupiny());
}

// A damaged file's AT and ZT blocks go through the same range check as every
// other real: none reaches a formula as a NaN, an infinity or a subnormal.
TEST_F(CteniV9, TheATAndZTBlocksAreCheckedAsEveryOtherReal) {
  std::unique_ptr<CTelesoV9> teleso = Cti<CTelesoV9>("v9_teleso_mimo.bin");
  ASSERT_NE(teleso, nullptr);
  Porovnej(*teleso, PoleTelesa(), "v9_teleso_mimo.txt");
  for (int i = 0; i < 5; i++) {
    EXPECT_FALSE(JeNan(teleso->m_AT[i])) << "AT " << i;
    EXPECT_FALSE(JeNan(teleso->m_ZT[i])) << "ZT " << i;
  }
}

TEST_F(CteniV9, ConstructedObjectsHoldTheTablesDefaults) {
  CTelesoV9 teleso;
  EXPECT_STREQ(teleso.m_NazevTypuSoucinitele, "řada");
  EXPECT_EQ(teleso.m_StredniRozdil, 1.0);
  EXPECT_FALSE(JeNastaveno(teleso.m_AT[4]));
  EXPECT_EQ(teleso.m_Nepouzite19[0], 1.0);
  EXPECT_EQ(teleso.m_Nepouzite19[1], 0.0);
  CMistnostV9 mistnost;
  EXPECT_EQ(mistnost.m_ti, -2147483648.0);
  EXPECT_FALSE(JeNastaveno(mistnost.m_Podlazi));
  CVytapejiciMistnostV9 vazba;
  EXPECT_EQ(vazba.m_CisloSkupiny, -1);
  CProvozniSkupinaV9 skupina;
  EXPECT_EQ(skupina.m_Index, '0');
  EXPECT_EQ(skupina.m_tw2, 60.0);
}

// The older job's first room is a version-1 room with Q 1000, Qv 200 (on),
// Pp 1.1 and Qzp 100 (on): R = 1220, and its link with Qdjm 305 gets 25 %.
TEST_F(CteniV9, VersionOneRoomSharesItsOutputAmongItsLinks) {
  std::unique_ptr<CDataV9> data = Cti<CDataV9>("v9_uloha.V9");
  ASSERT_NE(data, nullptr);
  CMistnostV9* mistnost = data->m_Skupiny.Array[0]->m_Mistnosti.Array[0];
  EXPECT_DOUBLE_EQ(mistnost->DejPozadovanyVykon(), 1220.0);
  ASSERT_EQ(mistnost->m_Vazby.Count, 1);
  EXPECT_EQ(mistnost->m_Vazby.Array[0]->m_Podil, 25);
  // A version-2 room keeps the shares it stored.
  CMistnostV9* jina = data->m_Skupiny.Array[1]->m_Mistnosti.Array[0];
  ASSERT_EQ(jina->m_Vazby.Count, 1);
  EXPECT_EQ(jina->m_Vazby.Array[0]->m_Podil, 40);
}

// A room whose required output is 0 must not divide by it: the shares are
// the integers RoundToInt gives for the infinite and undefined quotients.
TEST_F(CteniV9, RoomWithoutRequiredOutputGivesTheClampedShares) {
  std::unique_ptr<CMistnostV9> mistnost = Cti<CMistnostV9>("v9_nulovy_vykon.bin");
  ASSERT_NE(mistnost, nullptr);
  ASSERT_EQ(mistnost->m_Vazby.Count, 3);
  EXPECT_EQ(mistnost->m_Vazby.Array[0]->m_Podil, INT_MAX);
  EXPECT_EQ(mistnost->m_Vazby.Array[1]->m_Podil, INT_MIN);
  EXPECT_EQ(mistnost->m_Vazby.Array[2]->m_Podil, INT_MIN);
}

TEST_F(CteniV9, DataOfBothVersionsReadAlike) {
  std::unique_ptr<CDataV9> v0 = Cti<CDataV9>("v9_data_v0.V9");
  std::unique_ptr<CDataV9> v1 = Cti<CDataV9>("v9_data_v1.V9");
  ASSERT_NE(v0, nullptr);
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(v0->m_Prenos1, 101);
  EXPECT_EQ(v1->m_Prenos1, 101);
  EXPECT_EQ(v0->m_Sestava[10], 138);
  EXPECT_EQ(v1->m_Sestava[10], 138);
  EXPECT_EQ(v1->m_Skupiny.Count, 0);
}

}  // namespace
}  // namespace v9
