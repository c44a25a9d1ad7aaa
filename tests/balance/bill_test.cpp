// The bill of radiator bodies: additions, look-ups, piece counts, the sorted
// copy, and filling an entry from the dimensioning answer and from the
// price-list copy. The answer record comes from tests/fixtures/gen_balance.py,
// which lays it out from the record's offset table.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "CallStack.h"
#include "Dimenzovani.h"
#include "XKatalog.h"
#include "balance_support.h"
#include "testsupport.h"

namespace {

using balance::FpTrapy;
using balance::TestUloha;

class Kusovnik : public FpTrapy {
protected:
  TestUloha uloha;
  CKUZak& zak = uloha.data.m_KUZak;
};

TEST_F(Kusovnik, SameBodyTwiceIsOneEntryWithTwoPieces) {
  CKUTelesa* prvni = balance::NoveTeleso("T", "VK 22-600", 1);
  // The same catalogue text and type designation under other numbers.
  CKUTelesa* druhy = balance::NoveTeleso("T", "VK 22-600", 2);
  EXPECT_EQ(zak.m_Zmeneno, 0);
  EXPECT_EQ(zak.Zarad(prvni), 1);
  EXPECT_EQ(zak.m_Zmeneno, 1);
  EXPECT_EQ(zak.Zarad(druhy), 0);
  delete druhy;  // a refused entry stays the caller's
  ASSERT_EQ(zak.m_Telesa.Count, 1);

  CMistnost* mistnost = uloha.Mistnost(uloha.Skupina(1), "101");
  for (int i = 0; i < 2; i++) {
    CTeleso* radiator = uloha.Radiator(mistnost, nullptr);
    radiator->m_Klic = prvni->m_Klic;
    radiator->m_KUTelesa = zak.NajdiPodleKlice(radiator->m_Klic);
    EXPECT_EQ(radiator->m_KUTelesa, prvni);
  }
  uloha.data.PrepocitejKusy();
  EXPECT_EQ(prvni->m_Kusy, 2);
}

TEST_F(Kusovnik, RefusedAdditions) {
  CCallStack stack(0);  // frames need the thread's stack, or they trace themselves
  balance::TraceZaznam zaznam;
  EXPECT_EQ(zak.Zarad(nullptr), 0);
  EXPECT_EQ(zaznam.Texty(), std::vector<std::string>({"E Pokouším se zařadit do KUZak NULL pointer"}));

  CKUTelesa prazdny;  // catalogue text empty, numbers 0
  EXPECT_EQ(zak.Zarad(&prazdny), 0);
  EXPECT_EQ(zaznam.Texty().size(), 1u);
  EXPECT_EQ(zak.m_Zmeneno, 0);

  // Another type designation, or another catalogue, is another entry.
  EXPECT_EQ(zak.Zarad(balance::NoveTeleso("T", "VK 22-600", 1)), 1);
  EXPECT_EQ(zak.Zarad(balance::NoveTeleso("T", "VK 22-900", 1)), 1);
  EXPECT_EQ(zak.Zarad(balance::NoveTeleso("K", "VK 22-600", 1)), 1);
  CKUTelesa* velkymi = balance::NoveTeleso("T", "vk 22-600", 1);
  EXPECT_EQ(zak.Zarad(velkymi), 1);  // the designation compares with case
  EXPECT_EQ(zak.m_Telesa.Count, 4);
  EXPECT_EQ(zaznam.Texty().size(), 1u);
}

TEST_F(Kusovnik, LookUps) {
  CKUTelesa* a = balance::NoveTeleso("T", "VK 22-600", 1);
  CKUTelesa* b = balance::NoveTeleso("K", "KO 100", 1);
  zak.Zarad(a);
  zak.Zarad(b);
  structKlicTelesa klic = a->m_Klic;
  EXPECT_EQ(zak.NajdiPodleKlice(klic), a);
  strcpy(klic.Katalog, "t");  // the catalogue text ignores case here
  EXPECT_EQ(zak.NajdiPodleKlice(klic), a);
  strcpy(klic.Katalog, "k");
  EXPECT_EQ(zak.NajdiPodleKlice(klic), b);
  klic.Polozka = 2;
  EXPECT_EQ(zak.NajdiPodleKlice(klic), nullptr);
  klic = a->m_Klic;
  klic.ClassID = 0;  // a key that names no body finds nothing
  EXPECT_EQ(zak.NajdiPodleKlice(klic), nullptr);

  klic = a->m_Klic;
  EXPECT_EQ(zak.NajdiTeleso(klic, "VK 22-600"), a);
  EXPECT_EQ(zak.NajdiTeleso(klic, "vk 22-600"), nullptr);
  strcpy(klic.Katalog, "t");
  EXPECT_EQ(zak.NajdiTeleso(klic, "VK 22-600"), nullptr);
  klic = b->m_Klic;
  EXPECT_EQ(zak.NajdiTeleso(klic, "KO 100"), b);
  klic.ClassID = 0;
  EXPECT_EQ(zak.NajdiTeleso(klic, "KO 100"), nullptr);
}

TEST_F(Kusovnik, RecountAfterARadiatorIsRemoved) {
  CKUTelesa* e1 = balance::NoveTeleso("T", "A", 1);
  CKUTelesa* e2 = balance::NoveTeleso("T", "B", 2);
  CKUTelesa* e3 = balance::NoveTeleso("T", "C", 3);
  zak.Zarad(e1);
  zak.Zarad(e2);
  zak.Zarad(e3);
  CProvozniSkupina* g1 = uloha.Skupina(1);
  CProvozniSkupina* g2 = uloha.Skupina(2);
  CMistnost* m1 = uloha.Mistnost(g1, "101");
  CMistnost* m2 = uloha.Mistnost(g2, "201");
  uloha.Radiator(m1, e1);
  uloha.Radiator(m1, e1);
  uloha.Radiator(m1, nullptr);
  uloha.Radiator(m2, e1);
  uloha.Radiator(m2, e2);
  e3->m_Kusy = 9;  // stale

  uloha.data.PrepocitejKusy();
  EXPECT_EQ(e1->m_Kusy, 3);
  EXPECT_EQ(e2->m_Kusy, 1);
  EXPECT_EQ(e3->m_Kusy, 0);

  uloha.data.PrepocitejKusySkupiny(g1);
  EXPECT_EQ(e1->m_Kusy, 2);
  EXPECT_EQ(e2->m_Kusy, 0);

  m2->m_Telesa.Array.Delete(1);  // the only radiator of body B
  m1->m_Telesa.Array.Delete(0);
  uloha.data.PrepocitejKusy();
  EXPECT_EQ(e1->m_Kusy, 2);
  EXPECT_EQ(e2->m_Kusy, 0);

  TIdPtrArray<CKUTelesa> pouzita(5, 5, 0);
  zak.KopirujPouzita(pouzita);
  ASSERT_EQ(pouzita.Count, 1);
  EXPECT_EQ(pouzita.Array[0], e1);
}

CKUTelesa* STextem(const char* tos, const char* znacka, const char* model, const char* rada, double delka) {
  CKUTelesa* teleso = balance::NoveTeleso("T", tos);
  strcpy(teleso->m_Znacka, znacka);
  strcpy(teleso->m_Model, model);
  strcpy(teleso->m_Rada, rada);
  teleso->m_Delka = delka;
  teleso->m_Kusy = 1;
  return teleso;
}

TEST_F(Kusovnik, SortedCopyOrder) {
  // Added in this order; the copy orders by brand, model, row (with case),
  // then length.
  zak.Zarad(STextem("v1", "VELUNA", "Plan VK", "Typ 22", 1.0));
  zak.Zarad(STextem("v2", "VELUNA", "Plan VK", "Typ 22", 0.6));
  zak.Zarad(STextem("v3", "VELUNA", "Plan VK", "Typ 11", 2.0));
  zak.Zarad(STextem("a1", "Alfa", "Plan VK", "Typ 22", 1.0));
  zak.Zarad(STextem("l1", "velUNA", "Plan VK", "Typ 22", 0.4));
  zak.Zarad(STextem("m1", "VELUNA", "Hlad", "Typ 22", 3.0));
  CKUTelesa* nepouzite = STextem("n1", "VELUNA", "Plan VK", "Typ 22", 0.8);
  nepouzite->m_Kusy = 0;
  zak.Zarad(nepouzite);
  ASSERT_EQ(zak.m_Telesa.Count, 7);
  EXPECT_STREQ(zak.m_Telesa.Array[0]->m_TOS, "v1");  // the bill keeps the order of adding

  TIdPtrArray<CKUTelesa> kopie(5, 5, 0);
  zak.KopirujPouzita(kopie);
  std::vector<std::string> tos;
  for (int i = 0; i < kopie.Count; i++) tos.push_back(kopie.Array[i]->m_TOS);
  EXPECT_EQ(tos, std::vector<std::string>({"a1", "m1", "v3", "v2", "v1", "l1"}));

  // The same entries again: refused with the message, the copy unchanged.
  testsupport::MessageBoxRecorder boxy;
  zak.KopirujPouzita(kopie);
  ASSERT_FALSE(boxy.Boxes().empty());
  EXPECT_EQ(boxy.Boxes()[0].text, "Pokus o vlozeni jiz existujiciho prvku");
  EXPECT_EQ(kopie.Count, 6);
}

TEST_F(Kusovnik, LengthNotSetIsNeverGreater) {
  CKUTelesa* kratke = STextem("x", "VELUNA", "Plan VK", "Typ 22", 0.6);
  CKUTelesa* nenastavene = STextem("y", "VELUNA", "Plan VK", "Typ 22", NENASTAVENO);
  CKUTelesa* nan = STextem("z", "VELUNA", "Plan VK", "Typ 22", NAN);
  EXPECT_FALSE(*kratke > *nenastavene);
  EXPECT_FALSE(*nenastavene > *kratke);
  EXPECT_FALSE(*kratke > *nan);
  EXPECT_FALSE(*nan > *kratke);
  // Equal means the same catalogue text and type designation.
  CKUTelesa* jine = STextem("x", "Jina", "Model", "Rada", 2.0);
  EXPECT_TRUE(*kratke == *jine);
  EXPECT_FALSE(*kratke == *nenastavene);
  for (CKUTelesa* t : {kratke, nenastavene, nan, jine}) delete t;
}

// Only the selected groups count; a NaN or not-set value is skipped.
TEST_F(Kusovnik, JobTotalsOverTheBill) {
  CKUTelesa* teleso = balance::NoveTeleso();
  teleso->m_Cena = 1000.0;
  teleso->m_Hmotnost = 20.0;
  teleso->m_Plocha = 2.0;
  teleso->m_Objem = 0.004;
  zak.Zarad(teleso);
  CMistnost* vybrana = uloha.Mistnost(uloha.Skupina(1), "101");
  CProvozniSkupina* skryta = uloha.Skupina(2);
  skryta->m_Priznaky = 0;
  uloha.Radiator(vybrana, teleso);
  uloha.Radiator(vybrana, teleso);
  uloha.Radiator(vybrana, nullptr);
  uloha.Radiator(uloha.Mistnost(skryta, "201"), teleso);
  EXPECT_DOUBLE_EQ(uloha.data.SumaCena(), 2000.0);
  EXPECT_DOUBLE_EQ(uloha.data.SumaHmotnost(), 40.0);
  EXPECT_DOUBLE_EQ(uloha.data.SumaPlocha(), 4.0);
  EXPECT_DOUBLE_EQ(uloha.data.SumaObjem(), 0.008);
  teleso->m_Cena = NAN;
  teleso->m_Objem = NENASTAVENO;
  EXPECT_EQ(uloha.data.SumaCena(), 0.0);
  EXPECT_EQ(uloha.data.SumaObjem(), 0.0);
}

structDimenzovani NactiZaznam(const char* nazev) {
  std::vector<unsigned char> bajty = testsupport::ReadFileBytes(testsupport::FixturePath(nazev));
  structDimenzovani zaznam;
  memset(static_cast<void*>(&zaznam), 0, sizeof(zaznam));
  EXPECT_EQ(bajty.size(), sizeof(zaznam)) << nazev;
  if (bajty.size() == sizeof(zaznam)) memcpy(static_cast<void*>(&zaznam), bajty.data(), sizeof(zaznam));
  return zaznam;
}

TEST_F(Kusovnik, RecordLayoutMatchesTheEncoder) {
  structDimenzovani z = NactiZaznam("dimenzovani_odpoved.bin");
  EXPECT_EQ(z.Velikost, 880);
  EXPECT_EQ(z.Verze, 1);
  EXPECT_EQ(z.Priznaky, DIM_POTVRZENO);
  EXPECT_EQ(z.CisloZnacky, 1003);
  EXPECT_STREQ(z.Specifikace, "VK 22-600/1000");
  EXPECT_EQ(z.Delka_max, 200);
  EXPECT_EQ(z.QMu, 2400);
  EXPECT_EQ(z.ZT[4], 2.5);
  EXPECT_STREQ(z.Soubor, "C:\\Cenik\\VELUNA.P80");
  EXPECT_EQ(z.GeomRozmer, 550);
  EXPECT_EQ(z.Hloubka, 102);
  EXPECT_STREQ(z.NazevSkupiny, "Obývací pokoje");
  EXPECT_EQ(z.CisloSkupiny, 3);
  EXPECT_EQ(z.tw1c, 12.0);
  EXPECT_EQ(z.tw2c, 18.0);
  EXPECT_EQ(z.tDc, 26.0);
  EXPECT_EQ(z.QTnc, 400.0);
  EXPECT_EQ(z.nc, 1.1);
}

TEST_F(Kusovnik, EntryFromTheDimensioningAnswer) {
  structDimenzovani z = NactiZaznam("dimenzovani_odpoved.bin");
  CKUTelesa t;
  t.m_Kusy = 5;
  EXPECT_EQ(t.NastavZDimenzovani(z), &t);
  EXPECT_EQ(t.m_Klic.ClassID, 14811);
  EXPECT_STREQ(t.m_Klic.Katalog, "K");  // row code "KO"
  EXPECT_EQ(t.m_Klic.Model, 11);
  EXPECT_EQ(t.m_Klic.Typ, 22);
  EXPECT_EQ(t.m_Klic.Polozka, 33);
  EXPECT_STREQ(t.m_TOS, "VK 22-600/1000");
  EXPECT_EQ(t.m_PozQTp, 1250);
  EXPECT_EQ(t.m_PozCisla[0], 90);
  EXPECT_EQ(t.m_PozCisla[1], 130);
  EXPECT_EQ(t.m_Poz_tw1, 75.0);
  EXPECT_EQ(t.m_Poz_tw2, 65.0);
  EXPECT_EQ(t.m_Poz_ti, 20.0);
  EXPECT_EQ(t.m_PozHodnota, 600.0);
  EXPECT_EQ(t.m_PozCisla2[0], 1000);
  EXPECT_EQ(t.m_PozCisla2[1], 100);
  EXPECT_EQ(t.m_PozCisla2[2], 200);
  EXPECT_EQ(t.m_PozCisla2[3], 2400);
  EXPECT_EQ(t.m_PozSoucinitel, 0.95);
  EXPECT_EQ(t.m_PozVykon, 1302.5);
  EXPECT_EQ(t.m_Pokryti, 104.2);
  EXPECT_DOUBLE_EQ(t.m_Objem, 0.0035);  // litres to m³
  EXPECT_EQ(t.m_Plocha, 2.25);
  EXPECT_DOUBLE_EQ(t.m_Delka, 1.0);     // mm to m
  EXPECT_DOUBLE_EQ(t.m_Vyska, 0.6);
  EXPECT_EQ(t.m_Hmotnost, 28.4);
  EXPECT_EQ(t.m_PozStredniRozdil, 50.0);
  EXPECT_EQ(t.m_fin, 0.98);
  EXPECT_EQ(t.m_n, 1.3);
  EXPECT_EQ(t.m_SoucinitelPrutoku, 0.97);
  EXPECT_EQ(t.m_DruhPrutoku, 4);
  EXPECT_EQ(t.m_TypSoucinitele, 1);
  EXPECT_EQ(t.m_SoucinitelZtraty, 2.75);
  EXPECT_STREQ(t.m_NazevTypuSoucinitele, "AT");
  EXPECT_EQ(t.m_tw1n, 75.0);
  EXPECT_EQ(t.m_tw2n, 65.0);
  EXPECT_EQ(t.m_tDn, 20.0);
  EXPECT_EQ(t.m_QTn, 1302.0);
  EXPECT_EQ(t.m_Cena, 4321.5);
  EXPECT_EQ(t.m_AT[0], 1.1);
  EXPECT_EQ(t.m_AT[4], 1.5);
  EXPECT_EQ(t.m_ZT[0], 2.1);
  EXPECT_EQ(t.m_ZT[4], 2.5);
  EXPECT_EQ(t.m_Clanky, 7);
  EXPECT_STREQ(t.m_Mena, "CZK");
  EXPECT_STREQ(t.m_Znacka, "VELUNA");
  EXPECT_STREQ(t.m_Model, "Plan VK");
  EXPECT_STREQ(t.m_Rada, "Typ 22");
  EXPECT_STREQ(t.m_VyrobniCislo, "8312206010");
  EXPECT_STREQ(t.m_KodRady, "KO");
  EXPECT_STREQ(t.m_Ventil, "V-15");
  EXPECT_EQ(t.m_RozmerRady, 550);
  EXPECT_EQ(t.m_RadaB, 102);
  EXPECT_STREQ(t.m_NazevSkupiny, "Obývací pokoje");
  EXPECT_EQ(t.m_CisloSkupiny, 3);
  // Not in the record: the reset values.
  EXPECT_EQ(t.m_Kusy, 0);
  EXPECT_EQ(t.m_CeleCislo, 1);
  EXPECT_EQ(t.m_CeleCislo3, -1);
  EXPECT_EQ(t.m_Hodnota, NENASTAVENO);
  EXPECT_EQ(t.m_CeleCislo4, 0);

  struct Row { const char* kod; const char* pismeno; } rows[] = {
      {"PK", "K"}, {"KO", "K"}, {"22", "T"}, {"", "T"}, {"ko", "T"}, {"PKX", "T"},
  };
  for (const Row& row : rows) {
    strcpy(z.Kod, row.kod);
    t.NastavZDimenzovani(z);
    EXPECT_STREQ(t.m_Klic.Katalog, row.pismeno) << row.kod;
  }
}

// Every text of the damaged record fills its field to the end without a NUL:
// each is cut at its own field and at the entry's buffer.
TEST_F(Kusovnik, DamagedAnswerTextsStayInTheirFields) {
  structDimenzovani z = NactiZaznam("dimenzovani_poskozene.bin");
  CKUTelesa t;
  t.NastavZDimenzovani(z);
  EXPECT_EQ(std::string(t.m_TOS), std::string(z.Specifikace, 30));
  EXPECT_EQ(std::string(t.m_NazevTypuSoucinitele), std::string(z.NazevTypuSoucinitele, 5));
  EXPECT_EQ(std::string(t.m_Mena), std::string(z.Mena, 4));
  EXPECT_EQ(std::string(t.m_Znacka), std::string(z.Znacka, 21));  // smaller field than the entry's
  EXPECT_EQ(std::string(t.m_Model), std::string(z.Model, 40));
  EXPECT_EQ(std::string(t.m_Rada), std::string(z.Rada, 26));
  EXPECT_EQ(std::string(t.m_VyrobniCislo), std::string(z.CisloVyrobku, 30));
  EXPECT_EQ(std::string(t.m_KodRady), std::string(z.Kod, 3));
  EXPECT_EQ(std::string(t.m_Ventil), std::string(z.Ventil, 15));
  EXPECT_EQ(std::string(t.m_NazevSkupiny), std::string(z.NazevSkupiny, 50));
  EXPECT_EQ(std::string(t.m_Znacka), "VELUNAVELUNAVELUNAVEL");
  EXPECT_STREQ(t.m_Klic.Katalog, "T");
}

// A price-list copy: brand VELUNA, model "Plan VK", a convector row "PK" and
// a radiator row "22".
class Katalog : public Kusovnik {
protected:
  void SetUp() override {
    Kusovnik::SetUp();
    znacka.m_Nazev = "VELUNA";
    model = new CXKModel{};
    model->m_Nazev = "Plan";
    model->m_Typ = "VK";
    model->m_Znacka = &znacka;
    znacka.m_Modely.Add(model);
    konvektory = Rada(model, 5, "Konvektor", "PK");
    radiatory = Rada(model, 22, "Typ 22", "22");
  }
  CXKRada* Rada(CXKModel* m, int id, const char* nazev, const char* kod) {
    CXKRada* rada = new CXKRada{};
    rada->m_IdRady = id;
    rada->m_Nazev = nazev;
    rada->m_Kod = kod;
    rada->m_tw1n = 75.0;
    rada->m_tw2n = 65.0;
    rada->m_tDn = 20.0;
    rada->m_Model = m;
    m->m_Rady.Add(rada);
    return rada;
  }
  CXKTeleso* Teleso(CXKRada* rada, int model, int id) {
    CXKTeleso* teleso = new CXKTeleso{};
    teleso->m_CisloModelu = model;
    teleso->m_IdRady = rada->m_IdRady;
    teleso->m_IdTelesa = id;
    teleso->m_NazevRady = rada->m_Nazev;
    teleso->m_Rada = rada;
    rada->m_Telesa.Add(teleso);
    return teleso;
  }
  CXKZnacka znacka;
  CXKModel* model;
  CXKRada* konvektory;
  CXKRada* radiatory;
};

TEST_F(Katalog, EntryFromThePriceListCopy) {
  CXKTeleso* uzel = Teleso(konvektory, 11, 33);
  uzel->m_Specifikace = "PK 100-1000";
  uzel->m_CisloVyrobku = "8312206010";
  uzel->m_Mena = "CZK";
  uzel->m_Ventil = "V-15";
  uzel->m_KodPrutoku = 8;
  uzel->m_QTn = 1302;
  uzel->m_H = 600;
  uzel->m_LT = 1000;
  uzel->m_Objem = 3.5;  // litres, as the catalogue gives it
  uzel->m_B = 102;
  uzel->m_Plocha = 2.25;
  uzel->m_Hmotnost = 28.4;
  uzel->m_n = 1.3;
  uzel->m_SoucinitelClanku = 0.98;
  uzel->m_SoucinitelPrutoku = 0.97;
  uzel->m_TypSoucinitele = 2;
  uzel->m_SoucinitelZtraty = 2.75;
  uzel->m_Cena = 4321.5;
  uzel->m_PocetClanku = 7;
  CKUTelesa t;
  EXPECT_EQ(t.NastavZKatalogu(uzel), &t);
  EXPECT_EQ(t.m_Klic.ClassID, 14811);
  EXPECT_STREQ(t.m_Klic.Katalog, "K");
  EXPECT_EQ(t.m_Klic.Model, 11);
  EXPECT_EQ(t.m_Klic.Typ, 5);
  EXPECT_EQ(t.m_Klic.Polozka, 33);
  EXPECT_STREQ(t.m_TOS, "PK 100-1000");
  EXPECT_STREQ(t.m_VyrobniCislo, "8312206010");
  EXPECT_STREQ(t.m_Mena, "CZK");
  EXPECT_STREQ(t.m_Znacka, "VELUNA");
  EXPECT_STREQ(t.m_Model, "Plan VK");
  EXPECT_STREQ(t.m_Rada, "Konvektor");
  EXPECT_STREQ(t.m_KodRady, "PK");
  EXPECT_EQ(t.m_DruhPrutoku, 8);
  EXPECT_EQ(t.m_QTn, 1302.0);
  EXPECT_DOUBLE_EQ(t.m_Vyska, 0.6);
  EXPECT_DOUBLE_EQ(t.m_Delka, 1.0);
  EXPECT_DOUBLE_EQ(t.m_Objem, 0.0035);  // m³
  EXPECT_EQ(t.m_RadaB, 102);
  EXPECT_EQ(t.m_Plocha, 2.25);
  EXPECT_EQ(t.m_Hmotnost, 28.4);
  EXPECT_EQ(t.m_n, 1.3);
  EXPECT_EQ(t.m_fin, 0.98);
  EXPECT_EQ(t.m_SoucinitelPrutoku, 0.97);
  EXPECT_EQ(t.m_TypSoucinitele, 2);
  EXPECT_EQ(t.m_SoucinitelZtraty, 2.75);
  EXPECT_EQ(t.m_Cena, 4321.5);
  EXPECT_EQ(t.m_tw1n, 75.0);
  EXPECT_EQ(t.m_tw2n, 65.0);
  EXPECT_EQ(t.m_tDn, 20.0);
  // Request members and what the price list does not carry keep their reset values.
  EXPECT_EQ(t.m_PozQTp, 0);
  EXPECT_EQ(t.m_PozVykon, 0.0);
  EXPECT_STREQ(t.m_Ventil, "");
  EXPECT_EQ(t.m_Clanky, 0);

  EXPECT_STREQ(t.NastavZKatalogu(Teleso(radiatory, 11, 34))->m_Klic.Katalog, "T");
}

TEST_F(Katalog, NodeWithoutItsRowOrNoNode) {
  CXKTeleso osamely{};
  osamely.m_CisloModelu = 1;
  osamely.m_IdRady = 2;
  osamely.m_IdTelesa = 3;
  osamely.m_QTn = 500;
  CKUTelesa t;
  t.NastavZKatalogu(&osamely);
  EXPECT_STREQ(t.m_Klic.Katalog, "T");
  EXPECT_EQ(t.m_Klic.Polozka, 3);
  EXPECT_EQ(t.m_QTn, 500.0);
  EXPECT_STREQ(t.m_Znacka, "");
  t.NastavZKatalogu(nullptr);
  EXPECT_EQ(t.m_QTn, 0.0);
  EXPECT_EQ(t.m_Klic.ClassID, 14811);
}

TEST_F(Katalog, FindingARadiatorNode) {
  Teleso(konvektory, 11, 1);
  CXKTeleso* hledany = Teleso(radiatory, 11, 2);
  Teleso(radiatory, 11, 2);  // a later twin is not taken
  CXKModel* druhy = new CXKModel{};
  znacka.m_Modely.Add(nullptr);
  znacka.m_Modely.Add(druhy);
  CXKRada* rada = Rada(druhy, 22, "Typ 22", "22");
  rada->m_Telesa.Add(nullptr);
  CXKTeleso* jinyModel = Teleso(rada, 12, 2);
  EXPECT_EQ(znacka.NajdiTeleso(11, 22, 2), hledany);
  EXPECT_EQ(znacka.NajdiTeleso(12, 22, 2), jinyModel);
  EXPECT_EQ(znacka.NajdiTeleso(11, 5, 2), nullptr);
  EXPECT_EQ(znacka.NajdiTeleso(13, 22, 2), nullptr);
}

}  // namespace
