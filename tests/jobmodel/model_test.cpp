// The job's dimensioning data in memory: defaults, deep copies, look-ups,
// predicates and sums.
#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "DataKALV.h"
#include "jobfixture.h"
#include "testsupport.h"

namespace {

TEST(NotSet, ValuesAndTests) {
  uint64_t bits;
  memcpy(&bits, &NENASTAVENO, sizeof(bits));
  EXPECT_EQ(bits, 0xC7DC3B0D577EA45DULL);
  EXPECT_EQ(NENASTAVENO_INT, INT_MIN);
  EXPECT_FALSE(JeNastaveno(NENASTAVENO));
  EXPECT_FALSE(JeNastaveno(nan("")));
  EXPECT_TRUE(JeNastaveno(0.0));
  EXPECT_FALSE(JeNastaveno(NENASTAVENO_INT));
  EXPECT_TRUE(JeNastaveno(-1));
}

TEST(Defaults, Group) {
  CProvozniSkupina group;
  EXPECT_EQ(group.GetClassID(), 15710);
  EXPECT_EQ(group.m_Priznaky, 0);
  EXPECT_EQ(group.m_Cislo, 1);
  EXPECT_EQ(group.m_Index, 0);
  EXPECT_TRUE(group.m_Nazev.IsEmpty());
  EXPECT_EQ(group.m_ti, 20.0);
  EXPECT_EQ(group.m_tw1, 75.0);
  EXPECT_EQ(group.m_dt, 15.0);
  EXPECT_EQ(group.m_tw2, 60.0);
  EXPECT_EQ(group.m_fi0, 1.0);
  EXPECT_EQ(group.m_fix, 1.0);
  EXPECT_EQ(group.m_fip, 1.0);
  EXPECT_EQ(group.m_Hpar, 0.9);
  EXPECT_TRUE(group.m_Poznamka.IsEmpty());
  EXPECT_EQ(group.m_Mistnosti.Count, 0);
  EXPECT_FALSE(group.JeVybrana());
}

TEST(Defaults, Room) {
  CMistnost room;
  EXPECT_EQ(room.GetClassID(), 15720);
  EXPECT_EQ(room.m_Priznaky, 0);
  EXPECT_TRUE(room.m_Cislo.IsEmpty());
  EXPECT_EQ(room.m_ti, 20.0);
  EXPECT_EQ(room.m_Q, 50.0);
  EXPECT_EQ(room.m_Qv, NENASTAVENO);
  EXPECT_EQ(room.m_Qpdl, NENASTAVENO);
  EXPECT_EQ(room.m_Qzp, NENASTAVENO);
  EXPECT_EQ(room.m_Pp, 1.0);
  EXPECT_EQ(room.m_Ap, 1.0);
  EXPECT_EQ(room.m_Prenos1, NENASTAVENO);
  EXPECT_EQ(room.m_Prenos2, NENASTAVENO);
  EXPECT_EQ(room.m_Prenos3, NENASTAVENO);
  EXPECT_EQ(room.m_Prenos6, 29.0);
  EXPECT_EQ(room.m_Qdjm, 0.0);
  EXPECT_EQ(room.m_Qjz, 0.0);
  EXPECT_EQ(room.m_Podlazi, 0);
  EXPECT_EQ(room.m_PrenosInt1, 1);
  EXPECT_EQ(room.m_PrenosInt3, 1);
  EXPECT_EQ(room.m_PozadovanyPocetTeles, 0);
  EXPECT_EQ(room.m_SpinacQv, 0);
  EXPECT_EQ(room.m_KQzp, 0);
  EXPECT_EQ(room.m_VykonSm, 0);
  EXPECT_EQ(room.m_Skupina, nullptr);
  EXPECT_EQ(room.m_Vazby.Count + room.m_Okna.Count + room.m_Telesa.Count + room.m_Vytapene.Count, 0);
  EXPECT_STREQ(room.DejVytapejiciMistnosti(), "");
}

TEST(Defaults, RoomResetKeepsUserNumberAndWorkingValues) {
  CMistnost room;
  room.m_Cislo = "101";
  room.m_UzivCislo = "A-101";
  room.m_PracHodnota = 3.5;
  room.m_Pracovni2 = 7;
  room.m_Pracovni = 9;
  room.m_Telesa.Array.Add(new CTeleso);
  room.m_Okna.Array.Add(new COkno);
  room.Reset();
  EXPECT_TRUE(room.m_Cislo.IsEmpty());
  EXPECT_STREQ(room.m_UzivCislo, "A-101");
  EXPECT_EQ(room.m_PracHodnota, 3.5);
  EXPECT_EQ(room.m_Pracovni2, 7);
  EXPECT_EQ(room.m_Pracovni, 0);
  EXPECT_EQ(room.m_Telesa.Count + room.m_Okna.Count, 0);
}

TEST(Defaults, WindowAndLink) {
  COkno window;
  EXPECT_EQ(window.GetClassID(), 15740);
  EXPECT_STREQ(window.m_Nazev, "");
  for (double value : window.m_Hodnota) EXPECT_EQ(value, 0.0);

  CVytapejiciMistnost link;
  EXPECT_EQ(link.GetClassID(), 15730);
  EXPECT_TRUE(link.m_Cislo.IsEmpty());
  EXPECT_EQ(link.m_Qdjm, 0.0);
  EXPECT_EQ(link.m_Podil, 0);
  EXPECT_EQ(link.m_CisloSkupiny, -1);
  EXPECT_EQ(link.m_IndexSkupiny, 0);
  EXPECT_EQ(link.m_Znacka, 0);
  EXPECT_TRUE(link.m_Popis.IsEmpty());
}

TEST(Defaults, Radiator) {
  CTeleso radiator;
  EXPECT_EQ(radiator.GetClassID(), 15810);
  EXPECT_EQ(radiator.m_Klic.ClassID, 0);
  EXPECT_TRUE(radiator.m_Klic.JePrazdny());
  EXPECT_EQ(radiator.m_ti, 20.0);
  EXPECT_EQ(radiator.m_tw1, 75.0);
  EXPECT_EQ(radiator.m_dt, 15.0);
  EXPECT_EQ(radiator.m_fi0, 1.0);
  EXPECT_EQ(radiator.m_fix, 1.0);
  EXPECT_EQ(radiator.m_fip, 1.0);
  EXPECT_EQ(radiator.m_QTp, NENASTAVENO);
  EXPECT_EQ(radiator.m_LTz, NENASTAVENO);
  EXPECT_EQ(radiator.m_DruhaDelka, NENASTAVENO);
  EXPECT_EQ(radiator.m_Hpar, NENASTAVENO);
  EXPECT_EQ(radiator.m_Prenos1, NENASTAVENO);
  EXPECT_EQ(radiator.m_Prenos7, NENASTAVENO);
  EXPECT_EQ(radiator.m_PrenosInt2, 1);
  EXPECT_EQ(radiator.m_PrenosBajty[0], 0);
  EXPECT_EQ(radiator.m_FixSpec, 0);
  EXPECT_EQ(radiator.m_Priznaky, 0);
  EXPECT_TRUE(radiator.m_Cislo.IsEmpty());
  EXPECT_EQ(radiator.m_Mistnost, nullptr);
  EXPECT_EQ(radiator.m_KUTelesa, nullptr);
  EXPECT_EQ(radiator.m_XKTeleso, nullptr);
}

TEST(Defaults, DimensioningData) {
  CDataKALV data;
  EXPECT_EQ(data.GetClassID(), 15700);
  EXPECT_EQ(data.m_Prenos1, 0);
  EXPECT_EQ(data.m_Prenos2, INT_MIN);
  EXPECT_EQ(data.m_Prenos3, INT_MIN);
  EXPECT_EQ(data.m_Prenos4, 1);
  EXPECT_EQ(data.m_Prenos5, NENASTAVENO);
  EXPECT_EQ(data.m_Prenos9, NENASTAVENO);
  EXPECT_EQ(data.m_Prenos10, 1);
  EXPECT_EQ(data.m_Prenos13, NENASTAVENO);
  EXPECT_EQ(data.m_Prenos19, 1);
  EXPECT_EQ(data.m_Prenos22, 0);
  EXPECT_EQ(data.m_Vypocet, 0);
  EXPECT_EQ(data.m_VazbaNaVykres, 0);
  EXPECT_EQ(data.m_PrenosD1 + data.m_PrenosD2 + data.m_PrenosD3, 3.0);
  EXPECT_EQ(data.m_Zmeneno, 0);
  const int expected[CDataKALV::sestPocet] = {1, 1, 1, 1, 0, 1, 0, 1, 1, 1,
                                             0, 1, 1, 1, 0, 1, 1, 0, 0, 0};
  for (int i = 0; i < CDataKALV::sestPocet; i++) EXPECT_EQ(data.m_Sestava[i], expected[i]) << i;
  EXPECT_EQ(data.m_Skupiny.Count, 0);
  EXPECT_EQ(data.m_KUZak.m_Telesa.Count, 0);
}

TEST(Defaults, BillEntry) {
  CKUTelesa entry;
  EXPECT_EQ(entry.GetClassID(), 14811);
  EXPECT_EQ(entry.m_Klic.ClassID, 14811);
  EXPECT_TRUE(entry.m_Klic.JePrazdny());
  EXPECT_STREQ(entry.m_TOS, "");
  EXPECT_EQ(entry.m_Cena, 0.0);
  EXPECT_EQ(entry.m_SoucinitelZtraty, NENASTAVENO);
  EXPECT_EQ(entry.m_CeleCislo, 1);
  EXPECT_EQ(entry.m_CeleCislo3, -1);
  EXPECT_EQ(entry.m_Hodnota, NENASTAVENO);
  EXPECT_EQ(entry.m_CeleCislo4, 0);
  EXPECT_STREQ(entry.m_Ventil, "");
}

TEST(CatalogueKey, CopyIsBoundedAndEmptinessIgnoresClassId) {
  structKlicTelesa source;
  memset(source.Katalog, 'T', sizeof(source.Katalog));  // no terminator at all
  source.ClassID = 14811;
  source.Model = 3;
  structKlicTelesa copy;
  copy = source;
  EXPECT_EQ(strlen(copy.Katalog), 259u);
  EXPECT_EQ(copy.Model, 3);
  EXPECT_EQ(copy.ClassID, 14811);

  structKlicTelesa key;
  key.ClassID = 14811;
  EXPECT_TRUE(key.JePrazdny());
  key.Polozka = 1;
  EXPECT_FALSE(key.JePrazdny());
}

TEST(Window, CopyCutsTheNameToFiveCharacters) {
  COkno source;
  memcpy(source.m_Nazev, "ABCDEF", 6);  // a damaged name without terminator
  source.m_Hodnota[4] = 2.5;
  COkno copy(&source);
  EXPECT_STREQ(copy.m_Nazev, "ABCDE");
  EXPECT_EQ(copy.m_Hodnota[4], 2.5);
}

TEST(Radiator, CopyAssignmentFollowsItsRules) {
  CMistnost roomA, roomB;
  CKUTelesa entry;
  CXKTeleso* catalogueA = reinterpret_cast<CXKTeleso*>(0x1000);
  CTeleso source;
  source.m_Klic.Model = 4;
  strcpy(source.m_Klic.Katalog, "T");
  source.m_PrenosInt1 = 5;
  source.m_Pracovni = 6;
  source.m_tw1 = 90.0;
  source.m_QTp = 800.0;
  source.m_fi0 = 1.1;
  source.m_Popis = "okno";
  source.m_PrenosInt4 = 7;
  source.m_Prenos6 = 1.0;
  source.m_Prenos7 = 2.0;
  source.m_PracHodnota2 = 3.0;
  source.m_PrenosText2 = "x";
  source.m_PrenosText3 = "y";
  strcpy(source.m_PrenosBajty, "abc");
  source.m_Priznaky = CTeleso::FIX_QTP;
  source.m_FixSpec = 1;
  source.m_Mistnost = &roomA;
  source.m_KUTelesa = &entry;
  source.m_XKTeleso = catalogueA;

  CTeleso target;
  target.m_Mistnost = &roomB;
  target.m_Pracovni = 11;
  strcpy(target.m_PrenosBajty, "zz");
  target = source;
  EXPECT_EQ(target.m_Klic.Model, 4);
  EXPECT_STREQ(target.m_Klic.Katalog, "T");
  EXPECT_EQ(target.m_tw1, 90.0);
  EXPECT_EQ(target.m_QTp, 800.0);
  EXPECT_EQ(target.m_fi0, 1.1);
  EXPECT_STREQ(target.m_Popis, "okno");
  EXPECT_EQ(target.m_Priznaky, CTeleso::FIX_QTP);
  EXPECT_EQ(target.m_FixSpec, 1);
  EXPECT_EQ(target.m_KUTelesa, &entry);
  // Kept: room, catalogue item, working int, carried bytes.
  EXPECT_EQ(target.m_Mistnost, &roomB);
  EXPECT_EQ(target.m_XKTeleso, nullptr);
  EXPECT_EQ(target.m_Pracovni, 11);
  EXPECT_STREQ(target.m_PrenosBajty, "zz");
  // Started afresh.
  EXPECT_EQ(target.m_PrenosInt1, 0);
  EXPECT_EQ(target.m_PrenosInt4, 0);
  EXPECT_EQ(target.m_Prenos6, NENASTAVENO);
  EXPECT_EQ(target.m_Prenos7, NENASTAVENO);
  EXPECT_EQ(target.m_PracHodnota2, NENASTAVENO);
  EXPECT_TRUE(target.m_PrenosText2.IsEmpty());
  EXPECT_TRUE(target.m_PrenosText3.IsEmpty());
}

// A job of two groups: group 1 (selected) with rooms 101 and 102, group 2
// with rooms 201 and 101A, and group 1a without rooms.
class TwoGroups : public ::testing::Test {
protected:
  void SetUp() override {
    g1 = AddGroup(1, 0);
    g2 = AddGroup(2, 0);
    g1->m_Priznaky = CProvozniSkupina::VYBRANA;
    r101 = AddRoom(g1, "101");
    r102 = AddRoom(g1, "102");
    r201 = AddRoom(g2, "201");
    r101A = AddRoom(g2, "101A");

    full.m_Cena = 1000.0;
    full.m_Hmotnost = 20.0;
    full.m_Plocha = 2.5;
    full.m_Objem = 0.005;
    empty.m_Cena = NENASTAVENO;
    empty.m_Hmotnost = 0.0;
    empty.m_Plocha = nan("");
    empty.m_Objem = -1.0;
    AddRadiator(r101, &full);
    AddRadiator(r101, &full);
    AddRadiator(r102, &empty);
    AddRadiator(r102, nullptr);
    AddRadiator(r201, &full);
  }

  CProvozniSkupina* AddGroup(int number, char letter) { return jobfixture::AppendGroup(data, number, letter); }
  CMistnost* AddRoom(CProvozniSkupina* group, const char* number) { return jobfixture::AppendRoom(group, number); }
  CTeleso* AddRadiator(CMistnost* room, CKUTelesa* entry) {
    CTeleso* radiator = new CTeleso;
    radiator->m_Mistnost = room;
    radiator->m_KUTelesa = entry;
    room->m_Telesa.Array.Add(radiator);
    return radiator;
  }

  CKUTelesa full, empty;  // outlive the data, which does not own them
  CDataKALV data;
  CProvozniSkupina *g1, *g2;
  CMistnost *r101, *r102, *r201, *r101A;
};

TEST_F(TwoGroups, SumsCoverSelectedGroupsAndPositiveValuesOnly) {
  EXPECT_EQ(data.SumaCena(), 2000.0);
  EXPECT_EQ(data.SumaHmotnost(), 40.0);
  EXPECT_EQ(data.SumaPlocha(), 5.0);
  EXPECT_DOUBLE_EQ(data.SumaObjem(), 0.01);

  g2->m_Priznaky = CProvozniSkupina::VYBRANA;
  EXPECT_EQ(data.SumaCena(), 3000.0);

  g1->m_Priznaky = g2->m_Priznaky = 0;
  EXPECT_EQ(data.SumaCena(), 0.0);
}

TEST_F(TwoGroups, RadiatorsWithoutBillEntriesSumToZero) {
  for (CMistnost* room : {r101, r102, r201})
    for (int i = 0; i < room->m_Telesa.Count; i++) room->m_Telesa.Array[i]->m_KUTelesa = nullptr;
  g2->m_Priznaky = CProvozniSkupina::VYBRANA;
  EXPECT_EQ(data.SumaCena() + data.SumaHmotnost() + data.SumaPlocha() + data.SumaObjem(), 0.0);
}

TEST_F(TwoGroups, FreeRoomNumbersAreCaseSensitive) {
  EXPECT_FALSE(data.JeVolneCisloMistnosti("101"));
  EXPECT_FALSE(data.JeVolneCisloMistnosti("201"));
  EXPECT_TRUE(data.JeVolneCisloMistnosti("101a"));
  EXPECT_TRUE(data.JeVolneCisloMistnosti("103"));
}

TEST_F(TwoGroups, FreeGroupNumbers) {
  CProvozniSkupina* g1a = AddGroup(1, 'a');
  EXPECT_FALSE(data.JeVolneCisloSkupiny(nullptr, 1));
  EXPECT_FALSE(data.JeVolneCisloSkupiny(nullptr, 2));
  EXPECT_TRUE(data.JeVolneCisloSkupiny(nullptr, 3));
  // A group ignores itself and the groups of another letter.
  EXPECT_TRUE(data.JeVolneCisloSkupiny(g1, 1));
  EXPECT_TRUE(data.JeVolneCisloSkupiny(g1a, 1));
  EXPECT_FALSE(data.JeVolneCisloSkupiny(g1, 2));
  EXPECT_TRUE(data.JeVolneCisloSkupiny(g1a, 2));
  g2->m_Cislo = 3;
  EXPECT_FALSE(data.JeVolneCisloSkupiny(nullptr, 3));
}

TEST_F(TwoGroups, LookUps) {
  // Job-wide: by group number and letter, the room number ignoring case.
  EXPECT_EQ(data.NajdiMistnost("101a", 2, 0), r101A);
  EXPECT_EQ(data.NajdiMistnost("101", 1, 0), r101);
  EXPECT_EQ(data.NajdiMistnost("101", 2, 0), nullptr);
  EXPECT_EQ(data.NajdiMistnost("101", 1, 'a'), nullptr);
  // In one group: trimmed, exact case.
  EXPECT_EQ(g1->NajdiMistnost(" \t101  "), r101);
  EXPECT_EQ(g2->NajdiMistnost("101A"), r101A);
  EXPECT_EQ(g2->NajdiMistnost("101a"), nullptr);
  EXPECT_EQ(g2->NajdiMistnost("102"), nullptr);
}

TEST_F(TwoGroups, GroupPredicatesAndSortedInsert) {
  CProvozniSkupina* g1a = AddGroup(1, 'a');
  CProvozniSkupina twin;
  twin.m_Cislo = 1;
  EXPECT_TRUE(twin == *g1);
  EXPECT_FALSE(*g1a == *g1);
  EXPECT_FALSE(*g1a > *g1);
  EXPECT_FALSE(*g1 > *g1a);
  EXPECT_TRUE(*g2 > *g1a);

  testsupport::MessageBoxRecorder boxes;
  TIdPtrArray<CProvozniSkupina> sorted(1, 1, 0);
  EXPECT_EQ(sorted.Add(g2), 0);
  EXPECT_EQ(sorted.Add(g1), 0);
  EXPECT_EQ(sorted.Add(g1a), 0);  // before the group of the same number
  EXPECT_EQ(sorted.Add(&twin), -1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Pokus o vlozeni jiz existujiciho prvku");
  ASSERT_EQ(sorted.Count, 3);
  EXPECT_EQ(sorted.Array[0], g1a);
  EXPECT_EQ(sorted.Array[1], g1);
  EXPECT_EQ(sorted.Array[2], g2);
}

TEST_F(TwoGroups, RoomPredicatesWithAndWithoutGroupOrder) {
  // Without the flag only the numbers count.
  EXPECT_TRUE(*r102 > *r101A);
  EXPECT_FALSE(*r101A > *r102);
  r101A->m_Priznaky = CMistnost::PODLE_SKUPINY;
  EXPECT_TRUE(*r101A > *r102);

  CProvozniSkupina* g1a = AddGroup(1, 'a');
  CMistnost* other101 = AddRoom(g1a, "101");
  EXPECT_TRUE(*other101 == *r101);
  other101->m_Priznaky = CMistnost::PODLE_SKUPINY;
  EXPECT_FALSE(*other101 == *r101);
  EXPECT_TRUE(*other101 > *r101);  // letter 'a' above none
  r101->m_Priznaky = CMistnost::PODLE_SKUPINY;
  EXPECT_FALSE(*r101 > *other101);
  EXPECT_FALSE(*r101 == *other101);
}

TEST_F(TwoGroups, RadiatorPredicates) {
  CTeleso* first = r101->m_Telesa.Array[0];
  CTeleso* second = r101->m_Telesa.Array[1];
  EXPECT_FALSE(*first == *second);
  EXPECT_TRUE(*second > *first);
  EXPECT_FALSE(*first > *second);
  EXPECT_TRUE(*first == *first);

  CMistnost* r9 = AddRoom(g1, "9");
  CMistnost* r10 = AddRoom(g1, "10");
  CTeleso* t9 = AddRadiator(r9, nullptr);
  CTeleso* t10 = AddRadiator(r10, nullptr);
  EXPECT_TRUE(*t10 > *t9);
  EXPECT_FALSE(*t9 > *t10);
}

// Rooms 12a and 12A may coexist; a sorted radiator list keeps both radiators.
TEST_F(TwoGroups, SortedRadiatorListKeepsRoomsThatDifferInCase) {
  CTeleso* lower = AddRadiator(AddRoom(g1, "12a"), nullptr);
  CTeleso* upper = AddRadiator(AddRoom(g2, "12A"), nullptr);
  EXPECT_FALSE(*lower == *upper);
  testsupport::MessageBoxRecorder boxes;
  TIdPtrArray<CTeleso> sorted(1, 1, 0);
  EXPECT_GE(sorted.Add(lower), 0);
  EXPECT_GE(sorted.Add(upper), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(sorted.Count, 2);
  EXPECT_EQ(sorted.Array[0], upper);
}

TEST_F(TwoGroups, ResetEmptiesTheJobAndForgetsTheCurrentRoom) {
  g_AktualniMistnost = r101;
  data.m_KUZak.m_Telesa.Array.Add(new CKUTelesa);
  data.m_Vypocet = 1;
  data.m_Zmeneno = 1;
  data.m_Sestava[CDataKALV::sestNovaStranka1180] = 1;
  data.m_Sestava[CDataKALV::sestSeznamTeles1169] = 0;
  data.Reset();
  EXPECT_EQ(g_AktualniMistnost, nullptr);
  EXPECT_EQ(data.m_Skupiny.Count, 0);
  EXPECT_EQ(data.m_KUZak.m_Telesa.Count, 0);
  EXPECT_EQ(data.m_Vypocet, 0);
  EXPECT_EQ(data.m_Zmeneno, 0);
  EXPECT_EQ(data.m_Sestava[CDataKALV::sestNovaStranka1180], 0);
  EXPECT_EQ(data.m_Sestava[CDataKALV::sestSeznamTeles1169], 1);
}

TEST_F(TwoGroups, HeatingLinks) {
  CVytapejiciMistnost fromRoom(r101A);
  EXPECT_STREQ(fromRoom.m_Cislo, "101A");
  EXPECT_EQ(fromRoom.m_CisloSkupiny, 2);
  EXPECT_EQ(fromRoom.m_IndexSkupiny, 0);
  EXPECT_TRUE(fromRoom.OdkazujeNa(r101A));
  EXPECT_FALSE(fromRoom.OdkazujeNa(r101));

  CVytapejiciMistnost a, b;
  a.m_Cislo = b.m_Cislo = "101";
  EXPECT_TRUE(a == b);  // group −1: the numbers alone
  EXPECT_TRUE(a.OdkazujeNa(r101));
  a.m_CisloSkupiny = b.m_CisloSkupiny = 2;
  b.m_IndexSkupiny = 'a';
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(b > a);
  b.m_IndexSkupiny = '0';
  b.m_Znacka = 1;
  CVytapejiciMistnost copy(&b);
  EXPECT_EQ(copy.m_IndexSkupiny, 0);  // the digit 0 meant no letter
  EXPECT_EQ(copy.m_Znacka, 0);
  EXPECT_TRUE(copy == a);

  CVytapejiciMistnost lower, upper;
  lower.m_Cislo = "12a";
  upper.m_Cislo = "12A";
  EXPECT_FALSE(lower == upper);  // exact text
  EXPECT_TRUE(lower > upper);
}

TEST_F(TwoGroups, HeatedFromColumn) {
  EXPECT_STREQ(r102->DejVytapejiciMistnosti(), "");
  r102->m_VytapejiciText = "101";
  EXPECT_STREQ(r102->DejVytapejiciMistnosti(), "101");
  r102->m_Vazby.Array.Add(new CVytapejiciMistnost(r201));
  EXPECT_STREQ(r102->DejVytapejiciMistnosti(), "201");
  r102->m_Vazby.Array.Add(new CVytapejiciMistnost(r101A));
  EXPECT_STREQ(r102->DejVytapejiciMistnosti(), "více");
}

TEST_F(TwoGroups, RadiatorChoice) {
  EXPECT_FALSE(r101->BezSpecifikaceTeles());
  EXPECT_TRUE(r101A->BezSpecifikaceTeles());
  r102->m_Telesa.Array[0]->m_KUTelesa = nullptr;
  EXPECT_TRUE(r102->BezSpecifikaceTeles());
}

// The room dialog edits a copy and copies it back: the copy must share nothing.
TEST_F(TwoGroups, DeepCopyOfARoomIsIndependentAndRenumbered) {
  CMistnost& room = *r101;
  room.m_UzivCislo = "U1";
  room.m_Q = 1500.0;
  AddRadiator(&room, nullptr);
  for (int i = 0; i < room.m_Telesa.Count; i++) room.m_Telesa.Array[i]->m_Cislo = "stale";
  room.m_Telesa.Array[2]->m_Popis = "third";
  COkno* window = new COkno;
  strcpy(window->m_Nazev, "O1");
  room.m_Okna.Array.Add(window);
  CVytapejiciMistnost* link = new CVytapejiciMistnost(r201);
  link->m_Podil = 30;
  room.m_Vazby.Array.Add(link);
  room.m_Vytapene.Add(new CVytapejiciMistnost(r102));

  CMistnost copy(&room);
  EXPECT_STREQ(copy.m_Cislo, "101");
  EXPECT_STREQ(copy.m_UzivCislo, "U1");
  EXPECT_EQ(copy.m_Q, 1500.0);
  EXPECT_EQ(copy.m_Skupina, g1);  // until it is linked
  EXPECT_EQ(copy.m_Vytapene.Count, 0);
  ASSERT_EQ(copy.m_Telesa.Count, 3);
  const char* numbers[] = {"101-01", "101-02", "101-03"};
  for (int i = 0; i < 3; i++) {
    CTeleso* radiator = copy.m_Telesa.Array[i];
    EXPECT_NE(radiator, room.m_Telesa.Array[i]);
    EXPECT_EQ(radiator->m_Mistnost, &copy);
    EXPECT_STREQ(radiator->m_Cislo, numbers[i]);
    EXPECT_EQ(radiator->m_KUTelesa, room.m_Telesa.Array[i]->m_KUTelesa);
  }
  EXPECT_STREQ(copy.m_Telesa.Array[2]->m_Popis, "third");
  ASSERT_EQ(copy.m_Okna.Count, 1);
  EXPECT_NE(copy.m_Okna.Array[0], window);
  EXPECT_STREQ(copy.m_Okna.Array[0]->m_Nazev, "O1");
  ASSERT_EQ(copy.m_Vazby.Count, 1);
  EXPECT_NE(copy.m_Vazby.Array[0], link);
  EXPECT_EQ(copy.m_Vazby.Array[0]->m_Podil, 30);

  // Changing or destroying the original leaves the copy alone.
  room.m_Telesa.Array[0]->m_QTp = 123.0;
  room.m_Okna.Array[0]->m_Hodnota[0] = 9.0;
  link->m_Podil = 50;
  room.Reset();
  EXPECT_EQ(copy.m_Telesa.Array[0]->m_QTp, NENASTAVENO);
  EXPECT_EQ(copy.m_Okna.Array[0]->m_Hodnota[0], 0.0);
  EXPECT_EQ(copy.m_Vazby.Array[0]->m_Podil, 30);

  // Copying back replaces the target's own lists.
  copy.m_Cislo = "105";
  room = copy;
  ASSERT_EQ(room.m_Telesa.Count, 3);
  EXPECT_STREQ(room.m_Telesa.Array[2]->m_Cislo, "105-03");
  EXPECT_EQ(room.m_Telesa.Array[2]->m_Mistnost, &room);
  EXPECT_STREQ(room.m_Telesa.Array[2]->DejCislo(), "105-03");
  room = room;  // self-assignment keeps the lists
  EXPECT_EQ(room.m_Telesa.Count, 3);
}

TEST_F(TwoGroups, GroupCopyCopiesRoomsButNotTheNote) {
  g1->m_Poznamka = "note";
  g1->m_Nazev = "Byty";
  g1->m_tw1 = 90.0;
  CProvozniSkupina copy(g1);
  EXPECT_TRUE(copy.m_Poznamka.IsEmpty());
  EXPECT_STREQ(copy.m_Nazev, "Byty");
  EXPECT_EQ(copy.m_tw1, 90.0);
  EXPECT_TRUE(copy.JeVybrana());
  ASSERT_EQ(copy.m_Mistnosti.Count, 2);
  CMistnost* room = copy.m_Mistnosti.Array[0];
  EXPECT_NE(room, r101);
  EXPECT_STREQ(room->m_Cislo, "101");
  EXPECT_EQ(room->m_Skupina, g1);
  ASSERT_EQ(room->m_Telesa.Count, 2);
  EXPECT_STREQ(room->m_Telesa.Array[1]->DejCislo(), "101-02");

  CProvozniSkupina target;
  target.m_Poznamka = "own";
  target = *g2;
  EXPECT_STREQ(target.m_Poznamka, "own");
  EXPECT_EQ(target.m_Cislo, 2);
  EXPECT_EQ(target.m_Mistnosti.Count, 2);
}

}  // namespace
