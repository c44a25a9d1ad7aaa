// Import of older job files: the conversion of every record into the job's
// dimensioning data, the bill of bodies built from the older radiators, the
// imported job saved and read back, and damaged files refused with the job
// as it was.
#include <math.h>
#include <string.h>

#include "DataKALV.h"
#include "Nenastaveno.h"
#include "SouborUlohy.h"
#include "UlohaVELUNA.h"
#include "pstring.h"
#include "v9_support.h"

namespace v9 {
namespace {

struct Ocekavani {
  const char* pole;
  std::string skutecne, ocekavane;
};

void OverTabulku(const char* co, const std::vector<Ocekavani>& tabulka) {
  for (const auto& r : tabulka) EXPECT_EQ(r.skutecne, r.ocekavane) << co << ": " << r.pole;
}

std::string Temp(const char* jmeno) {
  static const std::string slozka = testsupport::TempFolder("v9");
  return slozka + jmeno;
}

// Each test starts from and leaves the program's job empty.
class ImportV9 : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    Uloha.Reset();
  }
  void TearDown() override {
    Uloha.Reset();
    FpTrapy::TearDown();
  }
  CDataKALV& Data() { return Uloha.m_Data; }
  void Importuj(const char* fixture) {
    testsupport::MessageBoxRecorder boxy;
    ASSERT_EQ(ImportujV9(testsupport::FixturePath(fixture).c_str(), &Data()), 1) << fixture;
    EXPECT_TRUE(boxy.Boxes().empty()) << fixture;
  }
};

// --- Job-wide values ------------------------------------------------------

// Field k of the older data record holds int 100+k or double 100+k+0.5.
TEST_F(ImportV9, JobWideValuesOfBothVersionsLandWhereTheTableSays) {
  struct { int pole; int CDataKALV::*cislo; double CDataKALV::*realne; } tabulka[] = {
      {1, &CDataKALV::m_Prenos1, nullptr},   {2, &CDataKALV::m_Prenos3, nullptr},
      {3, &CDataKALV::m_Prenos2, nullptr},   {4, &CDataKALV::m_Prenos4, nullptr},
      {5, nullptr, &CDataKALV::m_Prenos6},   {6, nullptr, &CDataKALV::m_Prenos5},
      {7, &CDataKALV::m_Prenos7, nullptr},   {8, &CDataKALV::m_Prenos8, nullptr},
      {9, nullptr, &CDataKALV::m_Prenos11},  {10, nullptr, &CDataKALV::m_Prenos9},
      {11, &CDataKALV::m_Prenos10, nullptr}, {12, &CDataKALV::m_Prenos12, nullptr},
      {13, nullptr, &CDataKALV::m_Prenos15}, {14, nullptr, &CDataKALV::m_Prenos13},
      {15, &CDataKALV::m_Prenos14, nullptr}, {16, &CDataKALV::m_Prenos16, nullptr},
      {17, &CDataKALV::m_Prenos17, nullptr}, {18, nullptr, &CDataKALV::m_Prenos20},
      {19, nullptr, &CDataKALV::m_Prenos18}, {20, &CDataKALV::m_Prenos19, nullptr},
      {21, &CDataKALV::m_Prenos21, nullptr}, {22, &CDataKALV::m_Prenos22, nullptr},
      {23, &CDataKALV::m_Vypocet, nullptr},  {25, nullptr, &CDataKALV::m_PrenosD1},
      {26, nullptr, &CDataKALV::m_PrenosD2}, {27, nullptr, &CDataKALV::m_PrenosD3},
  };
  for (const char* fixture : {"v9_data_v0.V9", "v9_data_v1.V9"}) {
    Data().m_Sestava[CDataKALV::sestCena1177] = 0;
    Importuj(fixture);
    for (const auto& r : tabulka) {
      if (r.cislo != nullptr)
        EXPECT_EQ(Data().*r.cislo, 100 + r.pole) << fixture << ", field " << r.pole;
      else
        EXPECT_EQ(Data().*r.realne, 100 + r.pole + 0.5) << fixture << ", field " << r.pole;
    }
    // The older report sections and field 24 are not taken over.
    for (int i = 0; i < CDataKALV::sestPocet; i++)
      EXPECT_EQ(Data().m_Sestava[i], CDataKALV::Sestava[i].Reset) << fixture << ", section " << i;
    EXPECT_EQ(Data().m_VazbaNaVykres, 0);
    EXPECT_EQ(Data().m_Skupiny.Count, 0);
  }
}

TEST_F(ImportV9, EmptyOlderDataGiveTheResetValues) {
  CDataV9 prazdna;
  CDataKALV nova;
  Data().m_Prenos2 = 5;
  Data() = prazdna;
  EXPECT_EQ(Data().m_Prenos2, nova.m_Prenos2);
  EXPECT_EQ(Data().m_Prenos4, nova.m_Prenos4);
  EXPECT_FALSE(JeNastaveno(Data().m_Prenos5));
  EXPECT_EQ(Data().m_Prenos19, nova.m_Prenos19);
  EXPECT_EQ(Data().m_PrenosD3, 1.0);
}

// --- One record at a time -------------------------------------------------

TEST_F(ImportV9, RadiatorFieldByField) {
  std::unique_ptr<CTelesoV9> v9 = Cti<CTelesoV9>("v9_teleso_v19.bin");
  ASSERT_NE(v9, nullptr);
  CTeleso t(v9.get());
  OverTabulku("radiator", {
      {"key class", Text(t.m_Klic.ClassID), "14811"},
      {"key text", t.m_Klic.Katalog, "KAT-65"},
      {"key numbers", Text(t.m_Klic.Model) + Text(t.m_Klic.Typ) + Text(t.m_Klic.Polozka),
       "301530163017"},
      {"carried ints 1, 2, 4", Text(t.m_PrenosInt1) + Text(t.m_PrenosInt2) + Text(t.m_PrenosInt4),
       "010"},
      {"number", (const char*)t.m_Cislo, "čt-a19"},
      {"description", (const char*)t.m_Popis, "T2"},
      {"second length", Text(t.m_DruhaDelka), "3003.500000"},
      {"LTz", Text(t.m_LTz), "3004.500000"},
      {"working texts", (const char*)(t.m_PracText1 + t.m_PracText2 + t.m_PracText3), "T51T52T53"},
      {"carried text", (const char*)t.m_PrenosText, "T43"},
      {"Hpar", Text(t.m_Hpar), "3044.500000"},
      {"carried 2 to 5", Text(t.m_Prenos2) + Text(t.m_Prenos3) + Text(t.m_Prenos4) +
                             Text(t.m_Prenos5),
       "3045.5000003046.5000003047.5000003048.500000"},
      {"ti", Text(t.m_ti), "20.000000"},
      {"tw1", Text(t.m_tw1), "3006.500000"},
      {"dt", Text(t.m_dt), "1.000000"},
      {"carried int 3", Text(t.m_PrenosInt3), "3049"},
      {"QTp", Text(t.m_QTp), "3005.500000"},
      {"factors", Text(t.m_fi0) + Text(t.m_fix) + Text(t.m_fip),
       "3008.5000003009.5000003010.500000"},
      {"carried value 6", Text(t.m_Prenos6), "3013.500000"},
      {"carried value 7", Text(t.m_Prenos7), "NS"},
      {"carried bytes", t.m_PrenosBajty, "ABCDE"},
      {"Fix spec", Text(t.m_FixSpec), "3020"},
      {"carried texts 2, 3", (const char*)(t.m_PrenosText2 + t.m_PrenosText3), "T29T30"},
      {"flags", Text(t.m_Priznaky), Text(3050 | 0x1000)},
      {"working int 2", Text(t.m_Pracovni2), "3054"},
  });
  EXPECT_EQ(t.m_KUTelesa, nullptr);
}

TEST_F(ImportV9, BillEntryFieldByField) {
  std::unique_ptr<CTelesoV9> v9 = Cti<CTelesoV9>("v9_teleso_v19.bin");
  ASSERT_NE(v9, nullptr);
  CKUTelesa e;
  e.m_Kusy = 7;
  EXPECT_EQ(e.NastavZV9(v9.get()), &e);
  auto pet = [](const double (&h)[5]) {
    std::string s;
    for (double x : h) s += Text(x) + " ";
    return s;
  };
  OverTabulku("bill entry", {
      {"key", Text(e.m_Klic.ClassID) + e.m_Klic.Katalog + Text(e.m_Klic.Model) +
                  Text(e.m_Klic.Typ) + Text(e.m_Klic.Polozka),
       "14811KAT-65301530163017"},
      {"type designation", e.m_TOS, "T18"},
      {"request tw1, tw2, ti", Text(e.m_Poz_tw1) + Text(e.m_Poz_tw2) + Text(e.m_Poz_ti),
       "3006.5000003007.5000000.000000"},
      {"request mean difference", Text(e.m_PozStredniRozdil), "3012.500000"},
      {"request output", Text(e.m_PozVykon), "3021.500000"},
      {"height, length", Text(e.m_Vyska) + Text(e.m_Delka), "3022.5000003023.500000"},
      {"n", Text(e.m_n), "3024.500000"},
      {"nominal", Text(e.m_tw1n) + Text(e.m_tw2n) + Text(e.m_tDn) + Text(e.m_QTn),
       "3025.5000003026.5000003027.5000003028.500000"},
      {"request QTp", Text(e.m_PozQTp), "3029"},
      {"texts", std::string(e.m_Znacka) + e.m_Model + e.m_Rada + e.m_Mena, "T31T32T33T34"},
      {"product number", e.m_VyrobniCislo, "PPPPPPPPPPPPPPPPPPPP"},
      {"row code", e.m_KodRady, "PKX"},
      {"price, volume, mass, area", Text(e.m_Cena) + Text(e.m_Objem) + Text(e.m_Hmotnost) +
                                        Text(e.m_Plocha),
       "3037.5000003038.5000003039.5000003040.500000"},
      {"sections", Text(e.m_Clanky), "3041"},
      {"AT", pet(e.m_AT), "NS 0.001000 9.990000 NS NS "},
      {"ZT", pet(e.m_ZT), "1.500000 2.500000 3.500000 4.500000 5.500000 "},
      {"flow kind, fin, flow factor", Text(e.m_DruhPrutoku) + Text(e.m_fin) +
                                         Text(e.m_SoucinitelPrutoku),
       "30553056.5000003057.500000"},
      {"coefficient", Text(e.m_TypSoucinitele) + Text(e.m_SoucinitelZtraty) +
                          e.m_NazevTypuSoucinitele,
       "30583059.500000T60"},
      {"valve", e.m_Ventil, "T62"},
      {"row B, row dimension", Text(e.m_RadaB) + Text(e.m_RozmerRady), "30633064"},
      {"group", std::string(e.m_NazevSkupiny) + Text(e.m_CisloSkupiny), "T663067"},
      {"whole numbers 3, 4, value", Text(e.m_CeleCislo3) + Text(e.m_CeleCislo4) +
                                        Text(e.m_Hodnota),
       "306830703069.500000"},
      {"untouched", Text(e.m_CeleCislo) + Text(e.m_Kusy) + Text(e.m_PozCisla[0]), "100"},
  });
}

TEST_F(ImportV9, BillEntryTakesOnlyAPositiveVolume) {
  for (double objem : {0.0, -2.0, NENASTAVENO}) {
    CTelesoV9 v9;
    v9.m_Objem = objem;
    CKUTelesa e;
    e.NastavZV9(&v9);
    EXPECT_EQ(e.m_Objem, 0.0) << objem;
  }
}

TEST_F(ImportV9, RoomFieldByField) {
  std::unique_ptr<CMistnostV9> v9 = Cti<CMistnostV9>("v9_mistnost_v5.bin");
  ASSERT_NE(v9, nullptr);
  CMistnost m(v9.get());
  OverTabulku("room", {
      {"texts", (const char*)(m.m_Cislo + "|" + m.m_UzivCislo + "|" + m.m_Popis), "ša-5|Uživ-5|T4"},
      {"floor", Text(m.m_Podlazi), "2005"},
      {"ti, Q, Qv", Text(m.m_ti) + Text(m.m_Q) + Text(m.m_Qv),
       "2006.5000002007.5000002008.500000"},
      {"Qpdl, Pp", Text(m.m_Qpdl) + Text(m.m_Pp), "2028.5000002009.500000"},
      {"Qv switch, KQzp", Text(m.m_SpinacQv) + Text(m.m_KQzp), "20102022"},
      {"Qdjm, Qjz, Qzp, Ap", Text(m.m_Qdjm) + Text(m.m_Qjz) + Text(m.m_Qzp) + Text(m.m_Ap),
       "2012.5000002023.5000002020.5000002021.500000"},
      {"dimensions", Text(m.m_Rozmer1) + Text(m.m_Rozmer2), "2026.5000002027.500000"},
      {"carried 1 is Q", Text(m.m_Prenos1), "2007.500000"},
      {"carried 2, 3", Text(m.m_Prenos2) + Text(m.m_Prenos3), "NSNS"},
      {"carried 4", Text(m.m_Prenos4), "2029.000000"},
      {"carried ints 1 to 7", Text(m.m_PrenosInt1) + "," + Text(m.m_PrenosInt2) + "," +
                                  Text(m.m_PrenosInt3) + "," + Text(m.m_PrenosInt4) + "," +
                                  Text(m.m_PrenosInt5) + "," + Text(m.m_PrenosInt7),
       "0,2014,1,2019,2024,1"},
      {"requested radiators", Text(m.m_PozadovanyPocetTeles), "2016"},
      {"heating-room text", (const char*)m.m_VytapejiciText, "T15"},
      {"flags", Text(m.m_Priznaky), Text((2001 & 0x3FFBFDFB) | 0xC00000)},
      {"working", Text(m.m_Pracovni2) + Text(m.m_PracHodnota), "20322031.500000"},
  });
}

TEST_F(ImportV9, LinkWindowAndGroup) {
  std::unique_ptr<CVytapejiciMistnostV9> v9 = Cti<CVytapejiciMistnostV9>("v9_vazba_v2.bin");
  ASSERT_NE(v9, nullptr);
  CVytapejiciMistnost vazba(v9.get());
  EXPECT_STREQ(vazba.m_Cislo, "vř-2");
  EXPECT_EQ(vazba.m_Qdjm, 4002.5);
  EXPECT_EQ(vazba.m_Podil, 4003);
  EXPECT_EQ(vazba.m_CisloSkupiny, 4004);
  EXPECT_EQ(vazba.m_IndexSkupiny, 'c');
  v9->m_IndexSkupiny = '0';
  vazba = *v9;
  EXPECT_EQ(vazba.m_IndexSkupiny, 0);

  std::unique_ptr<CProvozniSkupinaV9> s9 = Cti<CProvozniSkupinaV9>("v9_skupina_v0.bin");
  ASSERT_NE(s9, nullptr);
  CProvozniSkupina skupina;
  skupina.m_Poznamka = "stará";
  skupina = *s9;
  OverTabulku("group", {
      {"number, letter, name", Text(skupina.m_Cislo) + skupina.m_Index + (const char*)skupina.m_Nazev,
       "1001xPřízemí východ"},
      {"temperatures", Text(skupina.m_ti) + Text(skupina.m_tw1) + Text(skupina.m_tw2),
       "1004.5000001005.5000001007.500000"},
      {"dt is tw1 - tw2", Text(skupina.m_dt), "-2.000000"},
      {"factors", Text(skupina.m_fi0) + Text(skupina.m_fip) + Text(skupina.m_fix) +
                      Text(skupina.m_Hpar),
       "1008.5000001009.5000001010.5000001011.500000"},
      {"flags", Text(skupina.m_Priznaky), "1012"},
      {"note", (const char*)skupina.m_Poznamka, ""},
  });
}

// Subnormal values (an allowance, a link's output, a group's temperatures)
// read as 0 and huge ones as not set: the shares, the required outputs and
// the groups' drops compute without a trap (the allowance product, the share
// quotient and tw1 - tw2 each ended the program).
TEST_F(ImportV9, SubnormalAndHugeValuesImportWithoutATrap) {
  std::unique_ptr<CDataV9> v9 = Cti<CDataV9>("v9_podtecene.V9");
  ASSERT_NE(v9, nullptr);
  CMistnostV9& mala9 = *v9->m_Skupiny.Array[0]->m_Mistnosti.Array[0];
  EXPECT_EQ(mala9.m_Pp, 0.0);
  ASSERT_EQ(mala9.m_Vazby.Count, 2);
  EXPECT_EQ(mala9.m_Vazby.Array[0]->m_Podil, INT_MAX);  // 100 W of a room that needs 0
  EXPECT_EQ(mala9.m_Vazby.Array[1]->m_Podil, INT_MIN);  // 0 W of it
  CMistnostV9& velka9 = *v9->m_Skupiny.Array[0]->m_Mistnosti.Array[1];
  EXPECT_EQ(velka9.m_Q, NENASTAVENO);
  EXPECT_EQ(velka9.m_Pp, NENASTAVENO);
  ASSERT_EQ(velka9.m_Vazby.Count, 1);
  EXPECT_EQ(velka9.m_Vazby.Array[0]->m_Qdjm, NENASTAVENO);

  Importuj("v9_podtecene.V9");
  ASSERT_EQ(Data().m_Skupiny.Count, 2);
  CProvozniSkupina& skupina = *Data().m_Skupiny.Array[0];
  EXPECT_EQ(skupina.m_tw1, 0.0);
  EXPECT_EQ(skupina.m_tw2, 0.0);
  EXPECT_EQ(skupina.m_dt, 0.0);
  ASSERT_EQ(skupina.m_Mistnosti.Count, 2);
  EXPECT_EQ(skupina.m_Mistnosti.Array[0]->m_Pp, 0.0);
  EXPECT_EQ(skupina.m_Mistnosti.Array[1]->m_Q, NENASTAVENO);
  CProvozniSkupina& druha = *Data().m_Skupiny.Array[1];
  EXPECT_EQ(druha.m_tw1, NENASTAVENO);
  EXPECT_EQ(druha.m_tw2, NENASTAVENO);
  EXPECT_EQ(druha.m_dt, NENASTAVENO);
}

// A value that is not set is never a number: a room without its heat loss or
// its allowance has no required output, a link of such a room (or one without
// its output) has no share and passes nothing, a radiator or group without
// one of its water temperatures has no drop. What is set computes as by
// hand: room c 1000 W x 1.1, room e 1000 W x 1.0, the group 2100 W.
TEST_F(ImportV9, ValuesNotSetGiveResultsNotSet) {
  const double NS = NENASTAVENO;
  Importuj("v9_nenastavene.V9");
  ASSERT_EQ(Data().m_Skupiny.Count, 3);
  CProvozniSkupina& skupina = *Data().m_Skupiny.Array[0];
  struct {
    const char* cislo;
    double QMc, QMu, Qdjm;
  } mistnosti[] = {{"a", NS, NS, 0.0}, {"b", NS, NS, 0.0}, {"c", 1100.0, 1100.0, 0.0},
                   {"d", NS, NS, 0.0}, {"e", 1000.0, 1000.0, 0.0}};
  for (const auto& r : mistnosti) {
    SCOPED_TRACE(r.cislo);
    const CMistnost* m = skupina.NajdiMistnost(r.cislo);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->DejPozadovanyVykon(), r.QMc);
    EXPECT_EQ(m->DejPotrebnyVykon(), r.QMu);
    EXPECT_EQ(m->m_Qdjm, r.Qdjm);
  }
  EXPECT_EQ(skupina.SumaPozadovanyVykon(), 2100);
  for (const char* cislo : {"d", "e"}) {
    SCOPED_TRACE(cislo);
    const CMistnost* m = skupina.NajdiMistnost(cislo);
    ASSERT_EQ(m->m_Vazby.Count, 1);
    EXPECT_EQ(m->m_Vazby.Array[0]->m_Podil, NENASTAVENO_INT);
    EXPECT_EQ(m->m_Vazby.Array[0]->m_Qdjm, NS);
  }
  const CMistnost* a = skupina.NajdiMistnost("a");
  ASSERT_EQ(a->m_Telesa.Count, 1);
  EXPECT_EQ(a->m_Telesa.Array[0]->m_QTp, NS);
  const CMistnost* c = skupina.NajdiMistnost("c");
  ASSERT_EQ(c->m_Telesa.Count, 3);
  const double spady[] = {NS, NS, 15.0};
  for (int t = 0; t < 3; t++) EXPECT_EQ(c->m_Telesa.Array[t]->m_dt, spady[t]) << t;
  const double spadySkupin[] = {15.0, NS, NS};
  for (int g = 0; g < 3; g++) EXPECT_EQ(Data().m_Skupiny.Array[g]->m_dt, spadySkupin[g]) << g;
}

// --- The whole older job --------------------------------------------------

CMistnost* Mistnost(CDataKALV& data, int skupina, int mistnost) {
  return data.m_Skupiny.Array[skupina]->m_Mistnosti.Array[mistnost];
}

TEST_F(ImportV9, WholeJobGroupsRoomsLinksWindowsRadiators) {
  Uloha.m_Popis = "Stavba";
  Importuj("v9_uloha.V9");
  EXPECT_STREQ(Uloha.m_Popis, "Stavba");  // the header is not the import's
  CDataKALV& d = Data();
  ASSERT_EQ(d.m_Skupiny.Count, 2);
  CProvozniSkupina* g1 = d.m_Skupiny.Array[0];
  EXPECT_EQ(g1->m_Index, '0');  // a group keeps the older letter
  EXPECT_STREQ(g1->m_Nazev, "Přízemí");
  EXPECT_EQ(g1->m_tw1, 70.0);
  EXPECT_EQ(g1->m_dt, 15.0);
  EXPECT_EQ(g1->m_tw2, 55.0);
  EXPECT_EQ(d.m_Skupiny.Array[1]->m_Index, 'b');
  ASSERT_EQ(g1->m_Mistnosti.Count, 4);
  const char* cisla[] = {"101", "215a", "15", "102"};
  for (int i = 0; i < 4; i++) EXPECT_STREQ(Mistnost(d, 0, i)->m_Cislo, cisla[i]);

  CMistnost* r101 = Mistnost(d, 0, 0);
  EXPECT_EQ(r101->m_Skupina, g1);
  EXPECT_EQ(r101->m_Podlazi, 1);
  EXPECT_EQ(r101->m_Priznaky, 0x00C00001);
  ASSERT_EQ(r101->m_Vazby.Count, 1);
  EXPECT_STREQ(r101->m_Vazby.Array[0]->m_Cislo, "102");
  EXPECT_EQ(r101->m_Vazby.Array[0]->m_Podil, 25);
  ASSERT_EQ(r101->m_Okna.Count, 1);
  EXPECT_STREQ(r101->m_Okna.Array[0]->m_Nazev, "OKNO1");
  const double okno[] = {1.5, 2.5, 3.5, 4.5, 0.0};
  for (int i = 0; i < 5; i++) EXPECT_EQ(r101->m_Okna.Array[0]->m_Hodnota[i], okno[i]) << i;
  ASSERT_EQ(r101->m_Telesa.Count, 2);
  CTeleso* t1 = r101->m_Telesa.Array[0];
  EXPECT_STREQ(t1->m_Cislo, "101-01");
  EXPECT_STREQ(r101->m_Telesa.Array[1]->m_Cislo, "101-02");
  EXPECT_EQ(t1->m_Mistnost, r101);
  EXPECT_EQ(t1->m_tw1, 55.0);
  EXPECT_EQ(t1->m_dt, 15.0);  // |55 − 70|
  EXPECT_EQ(t1->m_ti, 20.0);  // not the room's
  EXPECT_EQ(t1->m_Priznaky, 0x1010);

  CMistnost* r215 = Mistnost(d, 0, 1);
  EXPECT_EQ(r215->m_Podlazi, 2);
  EXPECT_STREQ(r215->m_UzivCislo, "U-215");
  EXPECT_EQ(r215->m_PracHodnota, r215->m_Ap);  // its own working value was 0
  CMistnost* r15 = Mistnost(d, 0, 2);
  EXPECT_FALSE(JeNastaveno(r15->m_Podlazi));
  EXPECT_EQ(r15->m_Rozmer1, 12.5);
  EXPECT_EQ(r15->m_Rozmer2, 1.0);
  EXPECT_EQ(r15->m_Vazby.Count + r15->m_Okna.Count, 0);
}

TEST_F(ImportV9, BillFromTheManufacturersRadiators) {
  Importuj("v9_uloha.V9");
  CKUZak& bill = Data().m_KUZak;
  ASSERT_EQ(bill.m_Telesa.Count, 2);
  // Two "PK" radiators of one key, brand in any case: one convector entry.
  CKUTelesa* k = bill.m_Telesa.Array[0];
  EXPECT_STREQ(k->m_Klic.Katalog, "K");
  EXPECT_EQ(k->m_Klic.Model, 3);
  EXPECT_EQ(k->m_Kusy, 2);
  EXPECT_STREQ(k->m_Znacka, "VELUNA PLAN");
  EXPECT_EQ(k->m_PozQTp, 1500);
  EXPECT_EQ(k->m_QTn, 1500.4);
  // "KO" is a radiator row for the older files; a volume of 0 stays 0.
  CKUTelesa* t = bill.m_Telesa.Array[1];
  EXPECT_STREQ(t->m_Klic.Katalog, "T");
  EXPECT_EQ(t->m_Klic.Polozka, 9);
  EXPECT_EQ(t->m_Kusy, 1);
  EXPECT_EQ(t->m_Objem, 0.0);

  CMistnost* r101 = Mistnost(Data(), 0, 0);
  EXPECT_EQ(r101->m_Telesa.Array[0]->m_KUTelesa, k);
  EXPECT_EQ(r101->m_Telesa.Array[1]->m_KUTelesa, k);
  EXPECT_STREQ(r101->m_Telesa.Array[1]->m_Klic.Katalog, "K");
  CMistnost* r215 = Mistnost(Data(), 0, 1);
  // Another brand keeps its own catalogue text and has no entry.
  EXPECT_STREQ(r215->m_Telesa.Array[0]->m_Klic.Katalog, "KAT-X");
  EXPECT_EQ(r215->m_Telesa.Array[0]->m_KUTelesa, nullptr);
  EXPECT_EQ(r215->m_Telesa.Array[1]->m_KUTelesa, t);
}

// The file's QTp (3 005,5 W in every radiator) is the older program's; the
// import shares each room's output anew: its need less Qjz and Qpdl, halved
// between its two radiators, at least 50 W each, a fixed QTp kept. By hand:
// a 1 000 W; b 1 250 x 1,1 = 1 375 and the 300 W it passes to f (30 % of
// f's 1 000), 1 675; c 1 500 less Qjz 300 and Qpdl 200, 1 000; d 1 000 less
// its 2 023,5 and 2 028,5, below 0, so 50 each; e 1 200 shared by both, the
// fixed one keeping its 3 005,5; f 1 000 less the 300 from b, 700.
TEST_F(ImportV9, ImportedRadiatorsShareTheirRoomsOutput) {
  Importuj("v9_podil.V9");
  ASSERT_EQ(Data().m_Skupiny.Count, 1);
  CProvozniSkupina& skupina = *Data().m_Skupiny.Array[0];
  const struct {
    const char* cislo;
    double QMu, QTp1, QTp2;
  } mistnosti[] = {{"a", 1000, 500, 500},      {"b", 1675, 837.5, 837.5}, {"c", 1500, 500, 500},
                   {"d", 1000, 50, 50},        {"e", 1200, 600, 3005.5},  {"f", 700, 350, 350}};
  for (const auto& r : mistnosti) {
    SCOPED_TRACE(r.cislo);
    const CMistnost* m = skupina.NajdiMistnost(r.cislo);
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->DejPotrebnyVykon(), r.QMu);
    ASSERT_EQ(m->m_Telesa.Count, 2);
    EXPECT_DOUBLE_EQ(m->m_Telesa.Array[0]->m_QTp, r.QTp1);
    EXPECT_DOUBLE_EQ(m->m_Telesa.Array[1]->m_QTp, r.QTp2);
  }
}

TEST_F(ImportV9, ImportedJobSavedAndReadBackAsAJobFile) {
  Importuj("v9_uloha.V9");
  std::string cesta = Temp("importovana.KVX");
  testsupport::MessageBoxRecorder boxy;
  ASSERT_EQ(ZapisUlohu(cesta.c_str(), &Uloha), 1);
  CUlohaVELUNA zpet;
  ASSERT_EQ(CtiUlohu(cesta.c_str(), &zpet), 1);
  EXPECT_TRUE(boxy.Boxes().empty());
  CDataKALV& a = Data();
  CDataKALV& b = zpet.m_Data;
  EXPECT_EQ(b.m_Prenos6, a.m_Prenos6);
  EXPECT_EQ(b.m_Vypocet, a.m_Vypocet);
  ASSERT_EQ(b.m_Skupiny.Count, a.m_Skupiny.Count);
  for (int s = 0; s < a.m_Skupiny.Count; s++) {
    CProvozniSkupina* ga = a.m_Skupiny.Array[s];
    CProvozniSkupina* gb = b.m_Skupiny.Array[s];
    EXPECT_EQ(gb->m_Index, ga->m_Index);
    ASSERT_EQ(gb->m_Mistnosti.Count, ga->m_Mistnosti.Count);
    for (int m = 0; m < ga->m_Mistnosti.Count; m++) {
      CMistnost* ma = ga->m_Mistnosti.Array[m];
      CMistnost* mb = gb->m_Mistnosti.Array[m];
      EXPECT_STREQ(mb->m_Cislo, ma->m_Cislo);
      EXPECT_EQ(mb->m_Priznaky, ma->m_Priznaky);
      EXPECT_EQ(mb->m_Vazby.Count, ma->m_Vazby.Count);
      EXPECT_EQ(mb->m_Okna.Count, ma->m_Okna.Count);
      ASSERT_EQ(mb->m_Telesa.Count, ma->m_Telesa.Count);
      for (int t = 0; t < ma->m_Telesa.Count; t++) {
        EXPECT_STREQ(mb->m_Telesa.Array[t]->m_Klic.Katalog, ma->m_Telesa.Array[t]->m_Klic.Katalog);
        EXPECT_EQ(mb->m_Telesa.Array[t]->m_dt, ma->m_Telesa.Array[t]->m_dt);
      }
      EXPECT_TRUE(mb->m_UzivCislo.IsEmpty());  // the user number is not stored
    }
  }
  EXPECT_STREQ(Mistnost(a, 0, 1)->m_UzivCislo, "U-215");
}

// --- Damaged files --------------------------------------------------------

// The job that was open before the failed import.
void OtevrenaUloha(CDataKALV& data) {
  data.m_Prenos1 = 77;
  CProvozniSkupina* skupina = new CProvozniSkupina;
  skupina->m_Nazev = "Původní";
  data.m_Skupiny.Array.Add(skupina);
}

void OverNezmenenou(CDataKALV& data, const std::string& co) {
  EXPECT_EQ(data.m_Prenos1, 77) << co;
  ASSERT_EQ(data.m_Skupiny.Count, 1) << co;
  EXPECT_STREQ(data.m_Skupiny.Array[0]->m_Nazev, "Původní") << co;
}

void OverZpravu(const testsupport::MessageBoxRecorder& boxy, const std::string& cesta) {
  ASSERT_EQ(boxy.Boxes().size(), 1u) << cesta;
  const auto& box = boxy.Boxes()[0];
  EXPECT_EQ(box.text.rfind("Nepodařilo se načíst soubor:\n" + cesta + "\n", 0), 0u) << box.text;
  EXPECT_FALSE(box.caption.empty()) << cesta;
  EXPECT_TRUE(box.flags & MB_ICONEXCLAMATION) << cesta;
}

TEST_F(ImportV9, DamagedFilesAreRefusedWithTheJobAsItWas) {
  OtevrenaUloha(Data());
  const char* soubory[] = {
      "v9_pocet.V9",             // a count far beyond the objects
      "v9_cizi_trida.V9",        // a group where a room belongs
      "v9_cizi_koren.V9",        // a room as the root
      "v9_verze_mistnosti.V9",   // a room version no program wrote
      "v9_dlouhy_katalog.V9",    // a catalogue text beyond its 259 characters
      "v9_pole_verze0.V9",       // an array of the current job files
      "job_empty.kvx",           // a job file of the current program
  };
  for (const char* jmeno : soubory) {
    std::string cesta = testsupport::FixturePath(jmeno);
    testsupport::MessageBoxRecorder boxy;
    EXPECT_EQ(ImportujV9(cesta.c_str(), &Data()), 0) << jmeno;
    OverZpravu(boxy, cesta);
    OverNezmenenou(Data(), jmeno);
  }
}

TEST_F(ImportV9, FileCutAtEveryOffsetIsRefused) {
  OtevrenaUloha(Data());
  std::vector<unsigned char> cely =
      testsupport::ReadFileBytes(testsupport::FixturePath("v9_maly.V9"));
  ASSERT_GT(cely.size(), 100u);
  std::string cesta = Temp("useknuty.V9");
  for (size_t delka = 0; delka < cely.size(); delka++) {
    std::vector<unsigned char> cast(cely.begin(), cely.begin() + delka);
    ASSERT_TRUE(testsupport::WriteFileBytes(cesta, cast));
    testsupport::MessageBoxRecorder boxy;
    ASSERT_EQ(ImportujV9(cesta.c_str(), &Data()), 0) << delka;
    ASSERT_EQ(boxy.Boxes().size(), 1u) << delka;
    OverNezmenenou(Data(), "cut at " + std::to_string(delka));
  }
  // The whole file is sound.
  ASSERT_TRUE(testsupport::WriteFileBytes(cesta, cely));
  testsupport::MessageBoxRecorder boxy;
  EXPECT_EQ(ImportujV9(cesta.c_str(), &Data()), 1);
  EXPECT_EQ(Data().m_Skupiny.Count, 1);
  EXPECT_STREQ(Data().m_Skupiny.Array[0]->m_Nazev, "S");
}

TEST_F(ImportV9, MissingFileShowsTheSystemText) {
  OtevrenaUloha(Data());
  std::string cesta = Temp("neni.V9");
  testsupport::MessageBoxRecorder boxy;
  EXPECT_EQ(ImportujV9(cesta.c_str(), &Data()), 0);
  OverZpravu(boxy, cesta);
  EXPECT_GT(boxy.Boxes()[0].text.size(), std::string("Nepodařilo se načíst soubor:\n\n").size() +
                                             cesta.size());
  OverNezmenenou(Data(), "missing");
}

}  // namespace
}  // namespace v9
