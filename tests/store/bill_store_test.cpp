// Stored form of the bill of radiator bodies: bytes against the fixture
// encoder, reading both entry versions back, the repair of negative volumes
// and lengths, and the job file's full registration reading a bill.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "KUZak.h"
#include "Nenastaveno.h"
#include "SouborUlohy.h"
#include "idstream.h"
#include "store_support.h"
#include "testsupport.h"

namespace store {
namespace {

using Bajty = std::vector<unsigned char>;

// A stream with the array class and the two bill classes.
class ProudKusovniku {
public:
  ProudKusovniku(const std::string& cesta, const char* rezim) {
    CIdPtrArrayBase::Register(&stream, 0);
    RegisterBillClasses(stream);
    RegisterKUTelesa(stream);
    otevreno = stream.Open(cesta.c_str(), rezim, FALSE) != FALSE;
  }
  ~ProudKusovniku() {
    if (stream.HFile != nullptr) stream.Close2();
  }
  CIdStream stream;
  bool otevreno;
};

std::string Docasny(const char* jmeno) {
  static const std::string slozka = testsupport::TempFolder("bill");
  return slozka + jmeno;
}

Bajty ZapisKusovnik(CRoot& objekt) {
  std::string cesta = Docasny("zapis.bin");
  {
    ProudKusovniku p(cesta, "wb");
    if (!p.otevreno) return {};
    BOOL ok = p.stream.Put(&objekt);
    if (!p.stream.Close2() || !ok) return {};
  }
  return testsupport::ReadFileBytes(cesta);
}

template <class T>
std::unique_ptr<T> CtiKusovnik(const char* fixture, int* status = nullptr) {
  ProudKusovniku p(testsupport::FixturePath(fixture), "rb");
  CRoot* objekt = nullptr;
  if (p.otevreno) p.stream.GetNew(&objekt);
  if (status != nullptr) *status = p.stream.Status;
  T* typovany = dynamic_cast<T*>(objekt);
  if (objekt != nullptr && typovany == nullptr) delete objekt;
  return std::unique_ptr<T>(typovany);
}

template <size_t N>
void Nastav(char (&cil)[N], const char* text) {
  ASSERT_LT(strlen(text), N);
  strcpy(cil, text);
}

// The encoder's FULL_BILL and FULL_BILL_TAIL: every field its own value.
void NaplnPlne(CKUTelesa& t) {
  Nastav(t.m_Klic.Katalog, "T radiátory 2024");
  t.m_Klic.Model = 11;
  t.m_Klic.Typ = 12;
  t.m_Klic.Polozka = 13;
  Nastav(t.m_TOS, "22-060-100");
  t.m_PozQTp = 850;
  t.m_PozCisla[0] = 700;
  t.m_PozCisla[1] = 1000;
  t.m_Poz_tw1 = 75.5;
  t.m_Poz_tw2 = 65.5;
  t.m_Poz_ti = 20.5;
  t.m_PozHodnota = 0.6;
  for (int i = 0; i < 4; i++) t.m_PozCisla2[i] = i + 1;
  t.m_PozSoucinitel = 1.25;
  t.m_PozVykon = 812.5;
  t.m_Pokryti = 95.5;
  t.m_Objem = 0.0035;
  t.m_Plocha = 2.75;
  t.m_Delka = 1.0;
  t.m_Vyska = 0.6;
  t.m_Hmotnost = 28.5;
  t.m_PozStredniRozdil = 49.5;
  t.m_fin = 1.5;
  t.m_n = 1.33;
  t.m_SoucinitelPrutoku = 0.98;
  t.m_DruhPrutoku = 7;
  t.m_TypSoucinitele = 2;
  t.m_SoucinitelZtraty = 1.75;
  Nastav(t.m_NazevTypuSoucinitele, "řada");
  t.m_tw1n = 75.0;
  t.m_tw2n = 65.0;
  t.m_tDn = 20.0;
  t.m_QTn = 1250.0;
  t.m_Cena = 4321.5;
  const double at[5] = {10.5, 15.5, 20.5, 25.5, 32.5};
  for (int i = 0; i < 5; i++) {
    t.m_AT[i] = at[i];
    t.m_ZT[i] = at[i] + 100.0;
  }
  t.m_Clanky = 12;
  t.m_CeleCislo = 5;
  Nastav(t.m_Mena, "CZK");
  Nastav(t.m_Znacka, "Žluťoučký kůň");
  Nastav(t.m_Model, "Deskový 22");
  Nastav(t.m_Rada, "Řada D");
  Nastav(t.m_VyrobniCislo, "VN-0042");
  Nastav(t.m_KodRady, "PK");
  Nastav(t.m_Ventil, "Ventil Ž 3/4\"");
  t.m_RozmerRady = 600;
  t.m_RadaB = 3;
  Nastav(t.m_NazevSkupiny, "Výběr pro byty");
  t.m_CisloSkupiny = 6;
  t.m_CeleCislo3 = 9;
  t.m_Hodnota = 17.5;
  t.m_CeleCislo4 = 21;
}

// The encoder's second entry: defaults with its own catalogue text and TOS.
CKUTelesa* NoveDruhe() {
  CKUTelesa* t = new CKUTelesa;
  Nastav(t->m_Klic.Katalog, "K konvektory");
  Nastav(t->m_TOS, "KV-1");
  return t;
}

// Every stored member; doubles travel as their bytes, so they compare exactly.
void Porovnej(const CKUTelesa& a, const CKUTelesa& b) {
  EXPECT_EQ(a.m_Klic.ClassID, b.m_Klic.ClassID);
  EXPECT_STREQ(a.m_Klic.Katalog, b.m_Klic.Katalog);
  EXPECT_EQ(a.m_Klic.Model, b.m_Klic.Model);
  EXPECT_EQ(a.m_Klic.Typ, b.m_Klic.Typ);
  EXPECT_EQ(a.m_Klic.Polozka, b.m_Klic.Polozka);
  EXPECT_STREQ(a.m_TOS, b.m_TOS);
  EXPECT_EQ(a.m_PozQTp, b.m_PozQTp);
  EXPECT_EQ(0, memcmp(a.m_PozCisla, b.m_PozCisla, sizeof(a.m_PozCisla)));
  EXPECT_EQ(a.m_Poz_tw1, b.m_Poz_tw1);
  EXPECT_EQ(a.m_Poz_tw2, b.m_Poz_tw2);
  EXPECT_EQ(a.m_Poz_ti, b.m_Poz_ti);
  EXPECT_EQ(a.m_PozHodnota, b.m_PozHodnota);
  EXPECT_EQ(0, memcmp(a.m_PozCisla2, b.m_PozCisla2, sizeof(a.m_PozCisla2)));
  EXPECT_EQ(a.m_PozSoucinitel, b.m_PozSoucinitel);
  EXPECT_EQ(a.m_PozVykon, b.m_PozVykon);
  EXPECT_EQ(a.m_Pokryti, b.m_Pokryti);
  EXPECT_EQ(a.m_Objem, b.m_Objem);
  EXPECT_EQ(a.m_Plocha, b.m_Plocha);
  EXPECT_EQ(a.m_Delka, b.m_Delka);
  EXPECT_EQ(a.m_Vyska, b.m_Vyska);
  EXPECT_EQ(a.m_Hmotnost, b.m_Hmotnost);
  EXPECT_EQ(a.m_PozStredniRozdil, b.m_PozStredniRozdil);
  EXPECT_EQ(a.m_fin, b.m_fin);
  EXPECT_EQ(a.m_n, b.m_n);
  EXPECT_EQ(a.m_SoucinitelPrutoku, b.m_SoucinitelPrutoku);
  EXPECT_EQ(a.m_DruhPrutoku, b.m_DruhPrutoku);
  EXPECT_EQ(a.m_TypSoucinitele, b.m_TypSoucinitele);
  EXPECT_EQ(a.m_SoucinitelZtraty, b.m_SoucinitelZtraty);
  EXPECT_STREQ(a.m_NazevTypuSoucinitele, b.m_NazevTypuSoucinitele);
  EXPECT_EQ(a.m_tw1n, b.m_tw1n);
  EXPECT_EQ(a.m_tw2n, b.m_tw2n);
  EXPECT_EQ(a.m_tDn, b.m_tDn);
  EXPECT_EQ(a.m_QTn, b.m_QTn);
  EXPECT_EQ(a.m_Cena, b.m_Cena);
  EXPECT_EQ(0, memcmp(a.m_AT, b.m_AT, sizeof(a.m_AT)));
  EXPECT_EQ(0, memcmp(a.m_ZT, b.m_ZT, sizeof(a.m_ZT)));
  EXPECT_EQ(a.m_Clanky, b.m_Clanky);
  EXPECT_EQ(a.m_CeleCislo, b.m_CeleCislo);
  EXPECT_STREQ(a.m_Mena, b.m_Mena);
  EXPECT_STREQ(a.m_Znacka, b.m_Znacka);
  EXPECT_STREQ(a.m_Model, b.m_Model);
  EXPECT_STREQ(a.m_Rada, b.m_Rada);
  EXPECT_STREQ(a.m_VyrobniCislo, b.m_VyrobniCislo);
  EXPECT_STREQ(a.m_KodRady, b.m_KodRady);
  EXPECT_STREQ(a.m_Ventil, b.m_Ventil);
  EXPECT_EQ(a.m_RozmerRady, b.m_RozmerRady);
  EXPECT_EQ(a.m_RadaB, b.m_RadaB);
  EXPECT_STREQ(a.m_NazevSkupiny, b.m_NazevSkupiny);
  EXPECT_EQ(a.m_CisloSkupiny, b.m_CisloSkupiny);
  EXPECT_EQ(a.m_CeleCislo3, b.m_CeleCislo3);
  EXPECT_EQ(a.m_Hodnota, b.m_Hodnota);
  EXPECT_EQ(a.m_CeleCislo4, b.m_CeleCislo4);
}

class Kusovnik : public FpTrapy {};

// --- Bytes against the encoder ---------------------------------------------

TEST_F(Kusovnik, DefaultEntryMatchesTheTable) {
  CKUTelesa teleso;
  Bajty zapsano = ZapisKusovnik(teleso);
  EXPECT_EQ(zapsano.size(), 360u);
  EXPECT_EQ(zapsano, testsupport::ReadFileBytes(testsupport::FixturePath("bill_telesa.bin")));
}

// The piece count and the changed flag are not stored.
TEST_F(Kusovnik, BillWithTwoEntriesMatchesTheTable) {
  CKUZak zak;
  zak.m_Hodnota = 7;
  CKUTelesa* plne = new CKUTelesa;
  NaplnPlne(*plne);
  plne->m_Kusy = 4;
  ASSERT_EQ(zak.Zarad(plne), 1);
  ASSERT_EQ(zak.Zarad(NoveDruhe()), 1);
  ASSERT_EQ(zak.m_Zmeneno, 1);
  EXPECT_EQ(ZapisKusovnik(zak),
            testsupport::ReadFileBytes(testsupport::FixturePath("bill_zak.bin")));
}

// --- Reading ----------------------------------------------------------------

TEST_F(Kusovnik, StoredBillReadsBackFieldByField) {
  int status = -1;
  std::unique_ptr<CKUZak> zak = CtiKusovnik<CKUZak>("bill_zak.bin", &status);
  ASSERT_NE(zak, nullptr) << "status " << status;
  EXPECT_EQ(zak->m_Hodnota, 7);
  EXPECT_EQ(zak->m_Zmeneno, 0);
  ASSERT_EQ(zak->m_Telesa.Count, 2);
  CKUTelesa plne;
  NaplnPlne(plne);
  Porovnej(*zak->m_Telesa.Array[0], plne);
  std::unique_ptr<CKUTelesa> druhe(NoveDruhe());
  Porovnej(*zak->m_Telesa.Array[1], *druhe);
}

// Reading into a bill in use: the flag is cleared and the old entries go.
TEST_F(Kusovnik, ReadingReplacesTheBillInUse) {
  CKUZak zak;
  CKUTelesa* stare = new CKUTelesa;
  Nastav(stare->m_Klic.Katalog, "T stary");
  Nastav(stare->m_TOS, "X");
  ASSERT_EQ(zak.Zarad(stare), 1);
  zak.m_Hodnota = 99;
  {
    ProudKusovniku p(testsupport::FixturePath("bill_zak_prazdny.bin"), "rb");
    ASSERT_TRUE(p.otevreno);
    ASSERT_TRUE(p.stream.Get(&zak));
  }
  EXPECT_EQ(zak.m_Zmeneno, 0);
  EXPECT_EQ(zak.m_Hodnota, 0);
  EXPECT_EQ(zak.m_Telesa.Count, 0);
}

TEST_F(Kusovnik, WrittenEntryReadsBackEqual) {
  CKUTelesa plne;
  NaplnPlne(plne);
  ASSERT_FALSE(ZapisKusovnik(plne).empty());
  ProudKusovniku p(Docasny("zapis.bin"), "rb");
  CRoot* objekt = nullptr;
  ASSERT_TRUE(p.stream.GetNew(&objekt));
  std::unique_ptr<CKUTelesa> precteno(dynamic_cast<CKUTelesa*>(objekt));
  ASSERT_NE(precteno, nullptr);
  Porovnej(*precteno, plne);
}

// Version 0 has no last three fields: they keep their reset values.
TEST_F(Kusovnik, Version0KeepsTheResetTail) {
  std::unique_ptr<CKUTelesa> teleso = CtiKusovnik<CKUTelesa>("bill_telesa_v0.bin");
  ASSERT_NE(teleso, nullptr);
  CKUTelesa ocekavane;
  NaplnPlne(ocekavane);
  ocekavane.m_CeleCislo3 = -1;
  ocekavane.m_Hodnota = NENASTAVENO;
  ocekavane.m_CeleCislo4 = 0;
  Porovnej(*teleso, ocekavane);
}

TEST_F(Kusovnik, NegativeVolumeAndLengthReadAsZero) {
  struct {
    const char* fixture;
    double objem, plocha, delka;
  } pripady[] = {
      {"bill_telesa_zaporne.bin", 0.0, -1.5, 0.0},  // the area is left as stored
      {"bill_telesa_nenastaveno.bin", NENASTAVENO, 2.75, NENASTAVENO},  // length was NaN
      // damaged: infinity, 1e300 and a signalling NaN all read as not set
      {"bill_telesa_poskozene.bin", NENASTAVENO, NENASTAVENO, NENASTAVENO},
      {"bill_telesa_plna.bin", 0.0035, 2.75, 1.0},
  };
  for (auto& p : pripady) {
    std::unique_ptr<CKUTelesa> teleso = CtiKusovnik<CKUTelesa>(p.fixture);
    ASSERT_NE(teleso, nullptr) << p.fixture;
    EXPECT_EQ(teleso->m_Objem, p.objem) << p.fixture;
    EXPECT_EQ(teleso->m_Plocha, p.plocha) << p.fixture;
    EXPECT_EQ(teleso->m_Delka, p.delka) << p.fixture;
  }
}

// --- The job file's registration --------------------------------------------

TEST_F(Kusovnik, FullJobRegistrationReadsABill) {
  CIdStream stream;
  ASSERT_TRUE(RegisterJobClasses(stream, REGISTRACE_ULOHA));
  ASSERT_TRUE(stream.Open(testsupport::FixturePath("bill_zak.bin").c_str(), "rb", FALSE));
  CRoot* objekt = nullptr;
  EXPECT_TRUE(stream.GetNew(&objekt)) << stream.GetStatusText();
  std::unique_ptr<CRoot> drzeni(objekt);
  CKUZak* zak = dynamic_cast<CKUZak*>(objekt);
  ASSERT_NE(zak, nullptr);
  ASSERT_EQ(zak->m_Telesa.Count, 2);
  EXPECT_STREQ(zak->m_Telesa.Array[1]->m_Klic.Katalog, "K konvektory");
  stream.Close2();
}

// The header mode registers only the job header.
TEST_F(Kusovnik, HeaderRegistrationDoesNotKnowTheBill) {
  CIdStream stream;
  ASSERT_TRUE(RegisterJobClasses(stream, REGISTRACE_HLAVICKA));
  ASSERT_TRUE(stream.Open(testsupport::FixturePath("bill_zak.bin").c_str(), "rb", FALSE));
  CRoot* objekt = nullptr;
  EXPECT_FALSE(stream.GetNew(&objekt));
  EXPECT_EQ(objekt, nullptr);
  EXPECT_EQ(stream.Status, CIdStream::stRegistration);
  stream.Close2();
}

}  // namespace
}  // namespace store
