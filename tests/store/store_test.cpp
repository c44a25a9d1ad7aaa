// Stored form of the dimensioning data: the bytes written against the
// fixture encoder's records, reading them back, the older room version and
// damaged files.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <memory>

#include "UlozeniDat.h"
#include "store_support.h"
#include "testsupport.h"

namespace store {
namespace {

using Bajty = std::vector<unsigned char>;

template <class T>
std::unique_ptr<T> CtiFixture(const char* jmeno, int* status = nullptr) {
  CRoot* objekt = Cti(testsupport::FixturePath(jmeno), status);
  T* typovany = dynamic_cast<T*>(objekt);
  if (objekt != nullptr && typovany == nullptr) delete objekt;
  return std::unique_ptr<T>(typovany);
}

class Ulozeni : public FpTrapy {};

// --- Bytes against the encoder ---------------------------------------------

TEST_F(Ulozeni, DefaultRecordsMatchTheTables) {
  CProvozniSkupina skupina;
  CMistnost mistnost;
  CTeleso teleso;
  CDataKALV data;
  struct { CRoot* objekt; const char* fixture; size_t velikost; } pripady[] = {
      {&skupina, "store_skupina.bin", 88},
      {&mistnost, "store_mistnost.bin", 236},
      {&teleso, "store_teleso.bin", 189},
      {&data, "store_data_prazdna.bin", 208},  // 38 fields and an empty group array
  };
  for (auto& p : pripady) {
    Bajty zapsano = Zapis(*p.objekt, "zapis.bin");
    EXPECT_EQ(zapsano.size(), p.velikost) << p.fixture;
    EXPECT_EQ(zapsano, Fixture(p.fixture)) << p.fixture;
  }
}

TEST_F(Ulozeni, EveryFieldLandsInItsPlace) {
  CDataKALV data;
  NaplnData(data);
  data.m_Skupiny.Array.Add(NovaPlnaSkupina());
  EXPECT_EQ(Zapis(data, "data.bin"), Fixture("store_data.bin"));
  EXPECT_EQ(Zapis(*data.m_Skupiny.Array[0], "skupina.bin"), Fixture("store_skupina_plna.bin"));
}

TEST_F(Ulozeni, UnstoredMembersLeaveNoTrace) {
  CDataKALV data;
  data.m_Zmeneno = 1;
  data.m_Sestava[CDataKALV::sestNovaStranka1180] = 1;
  data.m_Sestava[CDataKALV::sestUzivCisloMistnosti1185] = 1;
  data.m_KUZak.m_Telesa.Array.Add(new CKUTelesa);
  EXPECT_EQ(Zapis(data, "data.bin"), Fixture("store_data_prazdna.bin"));

  CTeleso teleso;
  teleso.m_Pracovni = 5;
  teleso.m_PracText1 = "x";
  teleso.m_Priznaky = CTeleso::NA_VYKRESU;
  EXPECT_EQ(Zapis(teleso, "teleso.bin"), Fixture("store_teleso.bin"));

  CMistnost mistnost;
  mistnost.m_UzivCislo = "U1";
  mistnost.m_Pracovni = 3;
  mistnost.m_Vytapene.Add(new CVytapejiciMistnost);
  EXPECT_EQ(Zapis(mistnost, "mistnost.bin"), Fixture("store_mistnost.bin"));
}

TEST_F(Ulozeni, TooLongTextStopsTheWrite) {
  CMistnost mistnost;
  mistnost.m_Popis = CString('x', 256);
  EXPECT_TRUE(Zapis(mistnost, "dlouhy.bin").empty());
}

// --- Reading ----------------------------------------------------------------

TEST_F(Ulozeni, ReadsEveryFieldOfAGroupTree) {
  std::unique_ptr<CProvozniSkupina> ocekavana(NovaPlnaSkupina());
  auto precteno = CtiFixture<CProvozniSkupina>("store_skupina_plna.bin");
  ASSERT_NE(precteno, nullptr);
  PorovnejSkupinu(*ocekavana, *precteno);
}

TEST_F(Ulozeni, DefaultRecordsReadBackAsDefaults) {
  auto skupina = CtiFixture<CProvozniSkupina>("store_skupina.bin");
  auto mistnost = CtiFixture<CMistnost>("store_mistnost.bin");
  auto teleso = CtiFixture<CTeleso>("store_teleso.bin");
  auto data = CtiFixture<CDataKALV>("store_data_prazdna.bin");
  ASSERT_TRUE(skupina && mistnost && teleso && data);
  PorovnejSkupinu(CProvozniSkupina(), *skupina);
  PorovnejMistnost(CMistnost(), *mistnost);
  PorovnejTeleso(CTeleso(), *teleso);
  PorovnejData(CDataKALV(), *data);
}

// Reading into a used object starts from the reset values; unstored members
// are back at theirs too.
TEST_F(Ulozeni, LoadStartsFromResetValues) {
  CTeleso teleso;
  NaplnTeleso(teleso);
  teleso.m_Priznaky = CTeleso::NA_VYKRESU | 0x1000;
  teleso.m_PracHodnota2 = 7.0;
  ASSERT_EQ(CtiDo(testsupport::FixturePath("store_teleso.bin"), teleso), 1);
  PorovnejTeleso(CTeleso(), teleso);
  EXPECT_EQ(teleso.m_Priznaky, 0);
  EXPECT_FALSE(JeNastaveno(teleso.m_PracHodnota2));

  CDataKALV data;
  NaplnData(data);
  data.m_Sestava[CDataKALV::sestNovaStranka1181] = 1;
  data.m_Skupiny.Array.Add(NovaPlnaSkupina());
  ASSERT_EQ(CtiDo(testsupport::FixturePath("store_data_prazdna.bin"), data), 1);
  PorovnejData(CDataKALV(), data);
  EXPECT_EQ(data.m_Sestava[CDataKALV::sestNovaStranka1181], 0);
}

// The whole record: fields as written; the pointers, numbers and heating
// links are the work of the linking at the end of the read.
TEST_F(Ulozeni, DimensioningDataIsLinkedAfterReading) {
  auto data = CtiFixture<CDataKALV>("store_data.bin");
  ASSERT_NE(data, nullptr);
  CDataKALV ocekavana;
  NaplnData(ocekavana);
  EXPECT_EQ(data->m_Prenos5, 5.5);
  EXPECT_EQ(data->m_Sestava[CDataKALV::sestCena1175], 38);
  ASSERT_EQ(data->m_Skupiny.Count, 1);
  CProvozniSkupina* skupina = data->m_Skupiny.Array[0];
  ASSERT_EQ(skupina->m_Mistnosti.Count, 1);
  CMistnost* mistnost = skupina->m_Mistnosti.Array[0];
  EXPECT_EQ(mistnost->m_Skupina, skupina);
  ASSERT_EQ(mistnost->m_Telesa.Count, 1);
  CTeleso* teleso = mistnost->m_Telesa.Array[0];
  EXPECT_EQ(teleso->m_Mistnost, mistnost);
  EXPECT_STREQ(teleso->m_Cislo, "S2003-01");  // not the "S3008" of the file
  EXPECT_EQ(teleso->m_KUTelesa, nullptr);     // the bill is empty until the catalogues link
  EXPECT_EQ(teleso->m_XKTeleso, nullptr);
  // The link names no room of the job: the repair removes it and marks the job.
  EXPECT_EQ(mistnost->m_Vazby.Count, 0);
  EXPECT_TRUE(mistnost->m_VytapejiciText.IsEmpty());
  EXPECT_EQ(data->m_Zmeneno, 1);
  EXPECT_EQ(mistnost->m_Qdjm, 0.0);
  // The radiator's QTp was not fixed: it is shared again.
  EXPECT_NE(teleso->m_QTp, 3019.5);
}

// --- Older version, field rules --------------------------------------------

TEST_F(Ulozeni, RoomVersion0CarriesANumberSuffix) {
  struct { const char* fixture; const char* cislo; } pripady[] = {
      {"store_mistnost_v0_a.bin", "101a"},
      {"store_mistnost_v0_0.bin", "101"},
      {"store_mistnost_v0_neg.bin", "101"},  // 0xE1 is negative as a signed byte
  };
  for (auto& p : pripady) {
    auto mistnost = CtiFixture<CMistnost>(p.fixture);
    ASSERT_NE(mistnost, nullptr) << p.fixture;
    EXPECT_STREQ(mistnost->m_Cislo, p.cislo) << p.fixture;
    EXPECT_EQ(mistnost->m_Prenos6, 31.5) << p.fixture;  // the field after the suffix
    CMistnost vychozi;
    vychozi.m_Cislo = mistnost->m_Cislo;
    vychozi.m_Prenos6 = 31.5;
    PorovnejMistnost(vychozi, *mistnost);
  }
}

TEST_F(Ulozeni, RoomVersion2IsRefused) {
  int status = 0;
  auto mistnost = CtiFixture<CMistnost>("store_mistnost_v2.bin", &status);
  EXPECT_EQ(mistnost, nullptr);
  EXPECT_EQ(status, CIdStream::stRegistration);
}

TEST_F(Ulozeni, RegistrationWritesTheVersions) {
  struct { CRoot* objekt; WORD id; WORD verze; } pripady[] = {
      {new CDataKALV, 15700, 0}, {new CProvozniSkupina, 15710, 0}, {new CMistnost, 15720, 1},
      {new CVytapejiciMistnost, 15730, 0}, {new COkno, 15740, 0}, {new CTeleso, 15810, 0},
  };
  for (auto& p : pripady) {
    Bajty zapsano = Zapis(*p.objekt, "verze.bin");
    ASSERT_GE(zapsano.size(), 4u);
    EXPECT_EQ(zapsano[0] | zapsano[1] << 8, p.id);
    EXPECT_EQ(zapsano[2] | zapsano[3] << 8, p.verze) << p.id;
    delete p.objekt;
  }
}

TEST_F(Ulozeni, SecondQvSwitchWins) {
  auto mistnost = CtiFixture<CMistnost>("store_mistnost_qv.bin");
  ASSERT_NE(mistnost, nullptr);
  EXPECT_EQ(mistnost->m_SpinacQv, 0);
}

TEST_F(Ulozeni, FactorsNotAboveZeroReadAsOne) {
  auto skupina = CtiFixture<CProvozniSkupina>("store_skupina_faktory.bin");
  auto teleso = CtiFixture<CTeleso>("store_teleso_faktory.bin");
  ASSERT_TRUE(skupina && teleso);
  for (double f : {skupina->m_fi0, skupina->m_fix, skupina->m_fip, teleso->m_fi0, teleso->m_fix,
                   teleso->m_fip})
    EXPECT_EQ(f, 1.0);
}

TEST_F(Ulozeni, LongWindowNameIsCut) {
  auto okno = CtiFixture<COkno>("store_okno_dlouhe.bin");
  ASSERT_NE(okno, nullptr);
  EXPECT_STREQ(okno->m_Nazev, "ABCDE");
  EXPECT_EQ(okno->m_Hodnota[2], 1.0);  // the first stored value is the third
  EXPECT_EQ(okno->m_Hodnota[4], 5.0);
}

// --- Fixed QTp --------------------------------------------------------------

TEST_F(Ulozeni, FixedQTpIsStoredWithItsSignBit) {
  CTeleso teleso;
  teleso.m_QTp = 800.0;
  teleso.m_Priznaky = CTeleso::FIX_QTP;
  EXPECT_EQ(Zapis(teleso, "fix.bin"), Fixture("store_teleso_fix.bin"));

  auto precteno = CtiFixture<CTeleso>("store_teleso_fix.bin");
  ASSERT_NE(precteno, nullptr);
  EXPECT_EQ(precteno->m_QTp, 800.0);
  EXPECT_EQ(precteno->m_Priznaky, CTeleso::FIX_QTP);
}

TEST_F(Ulozeni, FixedQTpEdgeValues) {
  struct { double qtp; int fix; double zpet; int fixZpet; } pripady[] = {
      {0.0, CTeleso::FIX_QTP, 0.0, CTeleso::FIX_QTP},  // -0.0 on disk
      {1250.0, 0, 1250.0, 0},
      {NENASTAVENO, CTeleso::FIX_QTP, NENASTAVENO, 0},  // nothing to keep
      {NENASTAVENO, 0, NENASTAVENO, 0},
  };
  for (auto& p : pripady) {
    CTeleso teleso;
    teleso.m_QTp = p.qtp;
    teleso.m_Priznaky = p.fix;
    ASSERT_FALSE(Zapis(teleso, "fix.bin").empty());
    auto precteno = std::unique_ptr<CRoot>(Cti(DocasnySoubor("fix.bin")));
    CTeleso* zpet = dynamic_cast<CTeleso*>(precteno.get());
    ASSERT_NE(zpet, nullptr);
    EXPECT_EQ(zpet->m_QTp, p.zpet) << p.qtp;
    EXPECT_EQ(zpet->m_Priznaky, p.fixZpet) << p.qtp;
  }
}

// A fixed QTp survives the re-sharing at the end of the read; the others
// take the room's share.
TEST_F(Ulozeni, FixedQTpSurvivesAReopen) {
  CDataKALV data;
  CProvozniSkupina* skupina = new CProvozniSkupina;
  CMistnost* mistnost = new CMistnost;
  mistnost->m_Cislo = "101";
  mistnost->m_Q = 3000.0;
  mistnost->m_Qjz = 500.0;
  for (int i = 0; i < 2; i++) mistnost->m_Telesa.Array.Add(new CTeleso);
  skupina->m_Mistnosti.Array.Add(mistnost);
  data.m_Skupiny.Array.Add(skupina);
  data.Link();
  CTeleso* fixovany = mistnost->m_Telesa.Array[0];
  fixovany->m_QTp = 800.0;
  fixovany->m_Priznaky |= CTeleso::FIX_QTP;
  data.Update_QTp();
  ASSERT_EQ(mistnost->m_Telesa.Array[1]->m_QTp, 1250.0);

  ASSERT_FALSE(Zapis(data, "fixdata.bin").empty());
  std::unique_ptr<CRoot> precteno(Cti(DocasnySoubor("fixdata.bin")));
  CDataKALV* zpet = dynamic_cast<CDataKALV*>(precteno.get());
  ASSERT_NE(zpet, nullptr);
  CMistnost* mistnostZpet = zpet->m_Skupiny.Array[0]->m_Mistnosti.Array[0];
  EXPECT_EQ(mistnostZpet->m_Telesa.Array[0]->m_QTp, 800.0);
  EXPECT_EQ(mistnostZpet->m_Telesa.Array[0]->m_Priznaky, CTeleso::FIX_QTP);
  EXPECT_EQ(mistnostZpet->m_Telesa.Array[1]->m_QTp, 1250.0);
  EXPECT_EQ(mistnostZpet->m_Telesa.Array[1]->m_Priznaky, 0);
}

// --- Damaged files ----------------------------------------------------------

// Every cut of a whole record ends with the read status and no object.
TEST_F(Ulozeni, CutShortAnywhere) {
  Bajty cela = Fixture("store_data.bin");
  ASSERT_GT(cela.size(), 100u);
  std::string cesta = DocasnySoubor("cut.bin");
  for (size_t delka = 0; delka < cela.size(); delka++) {
    ASSERT_TRUE(testsupport::WriteFileBytes(cesta, Bajty(cela.begin(), cela.begin() + delka)));
    int status = 0;
    CRoot* objekt = Cti(cesta, &status);
    EXPECT_EQ(objekt, nullptr) << delka;
    EXPECT_EQ(status, CIdStream::stRead) << delka;
    delete objekt;
  }
}

TEST_F(Ulozeni, DamagedRecordsEndWithTheStreamStatus) {
  struct { const char* fixture; int status; } pripady[] = {
      {"store_spatna_trida.bin", CIdStream::stRead},    // a room where a group belongs
      {"store_absurdni_pocet.bin", CIdStream::stRead},  // count 0x7FFFFFFF, one group present
      {"store_dlouhy_katalog.bin", CIdStream::stRead},  // catalogue text beyond its buffer
  };
  for (auto& p : pripady) {
    int status = 0;
    CRoot* objekt = Cti(testsupport::FixturePath(p.fixture), &status);
    EXPECT_EQ(objekt, nullptr) << p.fixture;
    EXPECT_EQ(status, p.status) << p.fixture;
    delete objekt;
  }
}

// An 8-byte change of a real job: a subnormal allowance, heat loss or loss
// reads as 0 and one beyond any quantity as not set, so the room balance
// computes without a trap (the allowance product of 1000 W and 5e-324
// underflowed and ended the program when the job opened).
TEST_F(Ulozeni, SubnormalAndHugeQuantitiesReadAsZeroOrNotSet) {
  const double subnormal = 4.9406564584124654e-324, velka = 1e308;
  struct { const char* pole; double CMistnost::*clen; double ulozeno, precteno; } pripady[] = {
      {"Pp", &CMistnost::m_Pp, subnormal, 0.0},
      {"Q", &CMistnost::m_Q, -subnormal, 0.0},
      {"Qv", &CMistnost::m_Qv, 1e-310, 0.0},
      {"Qzp", &CMistnost::m_Qzp, 1e-40, 0.0},  // nearer to zero than any quantity
      {"Qjz", &CMistnost::m_Qjz, velka, NENASTAVENO},
      {"ti", &CMistnost::m_ti, -velka, NENASTAVENO},
      {"Pp", &CMistnost::m_Pp, 1e-30, 1e-30},  // the smallest kept
  };
  for (auto& p : pripady) {
    CMistnost mistnost;
    mistnost.m_Q = 1000.0;
    mistnost.m_Qv = 100.0;
    mistnost.m_SpinacQv = 1;
    mistnost.m_Pp = 1.0;
    mistnost.m_Qzp = 50.0;
    mistnost.m_KQzp = 1;
    mistnost.m_Qjz = 20.0;
    mistnost.*p.clen = p.ulozeno;
    ASSERT_FALSE(Zapis(mistnost, "podtecena.bin").empty()) << p.pole;
    std::unique_ptr<CRoot> objekt(Cti(DocasnySoubor("podtecena.bin")));
    CMistnost* precteno = dynamic_cast<CMistnost*>(objekt.get());
    ASSERT_NE(precteno, nullptr) << p.pole;
    EXPECT_EQ(precteno->*p.clen, p.precteno) << p.pole;
    // The balance's quantities of the room: no trap, and nothing absurd.
    EXPECT_TRUE(isfinite(precteno->DejPozadovanyVykon())) << p.pole;
    EXPECT_TRUE(isfinite(precteno->DejInstalovanyVykon())) << p.pole;
    EXPECT_TRUE(isfinite(precteno->DejVykonKInstalaci())) << p.pole;
  }
}

// The same into the job's own object: the read fails, the object holds the
// groups read so far, and nothing dangles.
TEST_F(Ulozeni, FailedReadIntoAnObjectLeavesItUsable) {
  CDataKALV data;
  EXPECT_EQ(CtiDo(testsupport::FixturePath("store_absurdni_pocet.bin"), data), 0);
  EXPECT_EQ(data.m_Skupiny.Count, 1);
  data.Link();
  data.Reset();
  EXPECT_EQ(data.m_Skupiny.Count, 0);
}

}  // namespace
}  // namespace store
