// Filling the host's request record from a catalogue radiator, and copying
// request records, checked against records laid out by the fixture encoder.
#include <math.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "catout_support.h"
#include "testsupport.h"
#include "Dimenzovani.h"
#include "KatalogSoubor.h"
#include "idstream.h"

using namespace tobrask;

namespace {

using Bajty = std::vector<unsigned char>;

Bajty Nacti(const char* nazev) {
  Bajty b = testsupport::ReadFileBytes(testsupport::FixturePath(nazev));
  EXPECT_EQ(b.size(), sizeof(structDimenzovani)) << nazev;
  b.resize(sizeof(structDimenzovani));
  return b;
}

structDimenzovani Zaznam(const Bajty& b) {
  structDimenzovani z;
  memcpy(static_cast<void*>(&z), b.data(), sizeof z);
  return z;
}

double RealNa(const Bajty& b, size_t offset) {
  double d;
  memcpy(&d, b.data() + offset, sizeof d);
  return d;
}

// Computed reals: compared by value, the rest of the record byte by byte.
const size_t VYPOCTENE[] = {128, 136, 184, 208};

bool JeVypoctene(size_t offset) {
  for (size_t v : VYPOCTENE)
    if (offset >= v && offset < v + 8) return true;
  return false;
}

void OverOdpoved(const structDimenzovani& z, const Bajty& ocekavana, const char* nazev) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&z);
  for (size_t i = 0; i < ocekavana.size(); i++) {
    if (JeVypoctene(i)) continue;
    if (b[i] != ocekavana[i]) {
      ADD_FAILURE() << nazev << ": first difference at offset " << i << ": " << int(b[i])
                    << " instead of " << int(ocekavana[i]);
      return;
    }
  }
  Bajty skutecna(b, b + sizeof z);
  for (size_t v : VYPOCTENE)
    EXPECT_NEAR(RealNa(skutecna, v), RealNa(ocekavana, v), 1e-9 * (1.0 + fabs(RealNa(ocekavana, v))))
        << nazev << " at offset " << v;
}

class NaplnZaznam : public catout::FpTrapy {
protected:
  catout::VzorovyKatalog katalog;
};

// Heating takes the logarithmic mean and refreshes the flow factor (kind 4
// at a small mass flow gives 0.95 in place of the stored 0.97); cooling
// takes the arithmetic mean and the stored factor. Texts arrive cut to
// their fields (brand to 20, row to 26 characters), every field not listed
// keeps the caller's 0xEE bytes and request values.
TEST_F(NaplnZaznam, FillsEveryAnswerFieldAtItsOffset) {
  for (const char* druh : {"topeni", "chlazeni"}) {
    catout::VzorovyKatalog vzor;
    structDimenzovani z = Zaznam(Nacti((std::string("catout_pozadavek_") + druh + ".bin").c_str()));
    vzor.radiator->NaplnZaznam(&z, "VELUNA.P80");
    OverOdpoved(z, Nacti((std::string("catout_odpoved_") + druh + ".bin").c_str()), druh);
  }
  EXPECT_EQ(katalog.radiator->FlowFactor, 0.97);
}

TEST_F(NaplnZaznam, StockListRadiatorCarriesItsOwnCatalogue) {
  katalog.radiator->SourceFile = "C:\\Sklad\\VELUNA.P80";
  structDimenzovani z = Zaznam(Nacti("catout_pozadavek_topeni.bin"));
  katalog.radiator->NaplnZaznam(&z, "VELUNA.P80");
  EXPECT_STREQ(z.Soubor, "C:\\Sklad\\VELUNA.P80");
}

TEST_F(NaplnZaznam, CodesOutsideTheirTablesGiveEmptyTexts) {
  katalog.radiator->Row->RowCode = -1;
  katalog.radiator->CoefType = 5;
  structDimenzovani z = Zaznam(Nacti("catout_pozadavek_topeni.bin"));
  katalog.radiator->NaplnZaznam(&z, "VELUNA.P80");
  EXPECT_STREQ(z.Kod, "");
  EXPECT_STREQ(z.NazevTypuSoucinitele, "");
}

TEST_F(NaplnZaznam, NullRecordIsIgnored) {
  katalog.radiator->NaplnZaznam(nullptr, "VELUNA.P80");
  EXPECT_EQ(katalog.radiator->FlowFactor, 0.97);
}

// Requests and catalogue data that leave no output: offset 128 gets "not set"
// (0.0 where the logarithmic mean has no meaning), the coverage keeps the
// caller's bytes unless the output is set and QTp positive, offset 208 keeps
// the stored flow factor unless the output was computed, and nothing traps.
TEST_F(NaplnZaznam, OutputThatCannotBeComputed) {
  enum { NENI, NULA, VYPOCTENY };
  struct Pripad {
    const char* nazev;
    std::function<void(structDimenzovani&, CTeleso&)> zmen;
    int vykon;
    bool pokrytiZachovano;
    double soucinitelPrutoku;
  } pripady[] = {
      {"tw1 below ti", [](structDimenzovani& z, CTeleso&) { z.tw1 = 15.0; }, NENI, true, 0.97},
      {"return at room temperature", [](structDimenzovani& z, CTeleso&) { z.tw2 = 20.0; }, NULA, false,
       0.97},
      {"QTp 0", [](structDimenzovani& z, CTeleso&) { z.QTp = 0; }, VYPOCTENY, true, 0.95},
      {"kind 2 on a row whose nominal flow is below its return",
       [](structDimenzovani&, CTeleso& t) {
         t.FlowKind = 2;
         t.Row->tw1n = 55.0;
         t.Row->tw2n = 75.0;
       },
       NENI, true, 0.97},
      {"negative nominal output", [](structDimenzovani&, CTeleso& t) { t.QTn = -1302; }, NENI, true,
       0.97},
      {"cooling row whose nominal difference is 0",
       [](structDimenzovani& z, CTeleso& t) {
         z.Priznaky = 0x11;
         z.tw1 = 16.0;
         z.tw2 = 18.0;
         z.ti = 26.0;
         t.Row->tDc = 15.0;
       },
       NENI, true, 0.97},
  };
  for (const Pripad& p : pripady) {
    catout::VzorovyKatalog vzor;
    Bajty pozadavek = Nacti("catout_pozadavek_topeni.bin");
    structDimenzovani z = Zaznam(pozadavek);
    p.zmen(z, *vzor.radiator);
    vzor.radiator->NaplnZaznam(&z, "VELUNA.P80");
    switch (p.vykon) {
      case NENI: EXPECT_EQ(z.QTr, NENASTAVENO) << p.nazev; break;
      case NULA: EXPECT_EQ(z.QTr, 0.0) << p.nazev; break;
      default: EXPECT_GT(z.QTr, 0.0) << p.nazev; break;
    }
    if (p.pokrytiZachovano) {
      EXPECT_EQ(memcmp(&z.Pokryti, pozadavek.data() + 136, 8), 0) << p.nazev;
    } else {
      EXPECT_EQ(z.Pokryti, 0.0) << p.nazev;
    }
    EXPECT_EQ(z.SoucinitelPrutoku, p.soucinitelPrutoku) << p.nazev;
    EXPECT_STREQ(z.CisloVyrobku, "831220601000") << p.nazev;
  }
}

// 8-byte changes of a price list (or the editor's transfer file): a huge or
// subnormal section factor, a subnormal exponent, huge nominal and tiny
// cooling temperatures read as not set or 0, and the first output
// computation, as the library's DejPolozku makes it, does not trap; nor do
// subnormal temperatures of the request.
TEST_F(NaplnZaznam, DamagedRealsOfACatalogueFileComputeWithoutATrap) {
  const double tiny = 4.9406564584124654e-324;
  struct Pripad {
    const char* nazev;
    std::function<void(CTeleso&)> poskod;
    std::function<void(structDimenzovani&)> pozadavek;
  } pripady[] = {
      {"PhiN 1e308", [](CTeleso& t) { t.PhiN = 1e308; }, nullptr},
      {"PhiN -5e-324", [tiny](CTeleso& t) { t.PhiN = -tiny; }, nullptr},
      {"n 1e-310", [](CTeleso& t) { t.n = 1e-310; }, nullptr},
      {"tw1n and tw2n 1e308", [](CTeleso& t) { t.Row->tw1n = t.Row->tw2n = 1e308; }, nullptr},
      {"tw1c and tw2c subnormal, cooling",
       [tiny](CTeleso& t) {
         t.Row->tw1c = t.Row->tw2c = tiny;
         t.Row->tDc = 15.0;
       },
       [](structDimenzovani& z) {
         z.Priznaky = 0x11;
         z.tw1 = 16.0;
         z.tw2 = 18.0;
         z.ti = 26.0;
       }},
      {"subnormal request temperatures, cooling", nullptr,
       [tiny](structDimenzovani& z) {
         z.Priznaky = 0x11;
         z.tw1 = tiny;
         z.tw2 = 1.48e-323;  // three times the smallest
         z.ti = tiny;
       }},
  };
  const std::string cesta = testsupport::TempFolder("catout_poskozene") + "poskozeny.P80";
  for (const Pripad& p : pripady) {
    catout::VzorovyKatalog vzor;
    if (p.poskod) p.poskod(*vzor.radiator);
    CIdStream zapis;
    ASSERT_TRUE(UlozKatalog(zapis, cesta.c_str(), vzor.brand)) << p.nazev;
    CZnacka precteno;
    ASSERT_TRUE(NactiKatalog(cesta.c_str(), precteno, 0)) << p.nazev;
    precteno.NastavVazby();
    CTeleso& teleso = *precteno.Models.Array[0]->Rows.Array[0]->Radiators.Array[0];
    structDimenzovani z = Zaznam(Nacti("catout_pozadavek_topeni.bin"));
    if (p.pozadavek) p.pozadavek(z);
    teleso.NaplnZaznam(&z, "VELUNA.P80");
    EXPECT_TRUE(z.QTr == NENASTAVENO || isfinite(z.QTr)) << p.nazev;
    for (double hodnota : {teleso.PhiN, teleso.n, teleso.Row->tw1n, teleso.Row->tw1c})
      EXPECT_TRUE(hodnota == 0.0 || hodnota == NENASTAVENO || fabs(hodnota) >= 1e-30) << p.nazev;
  }
}

// --- copying records ---------------------------------------------------------

struct TextovePole { size_t offset, velikost; };
const TextovePole TEXTY[] = {
    {offsetof(structDimenzovani, Specifikace), sizeof(structDimenzovani::Specifikace)},
    {offsetof(structDimenzovani, NazevTypuSoucinitele), sizeof(structDimenzovani::NazevTypuSoucinitele)},
    {offsetof(structDimenzovani, Mena), sizeof(structDimenzovani::Mena)},
    {offsetof(structDimenzovani, Znacka), sizeof(structDimenzovani::Znacka)},
    {offsetof(structDimenzovani, Model), sizeof(structDimenzovani::Model)},
    {offsetof(structDimenzovani, Rada), sizeof(structDimenzovani::Rada)},
    {offsetof(structDimenzovani, CisloVyrobku), sizeof(structDimenzovani::CisloVyrobku)},
    {offsetof(structDimenzovani, Kod), sizeof(structDimenzovani::Kod)},
    {offsetof(structDimenzovani, Soubor), sizeof(structDimenzovani::Soubor)},
    {offsetof(structDimenzovani, Ventil), sizeof(structDimenzovani::Ventil)},
    {offsetof(structDimenzovani, NazevSkupiny), sizeof(structDimenzovani::NazevSkupiny)},
};
const size_t VYPLNE[] = {offsetof(structDimenzovani, Vypln1), offsetof(structDimenzovani, Vypln2),
                         offsetof(structDimenzovani, Vypln2) + 1, offsetof(structDimenzovani, Vypln2) + 2,
                         offsetof(structDimenzovani, Vypln2) + 3};

const TextovePole* TextNa(size_t offset) {
  for (const TextovePole& t : TEXTY)
    if (offset >= t.offset && offset < t.offset + t.velikost) return &t;
  return nullptr;
}

bool JeVypln(size_t offset) {
  for (size_t v : VYPLNE)
    if (offset == v) return true;
  return false;
}

structDimenzovani PrazdnyCil() {
  structDimenzovani cil;
  memset(static_cast<void*>(&cil), 0x55, sizeof cil);
  cil.Velikost = 880;
  cil.Verze = 1;
  return cil;
}

// A source of another size and version (the answer fixture) into a target of
// 880/1: the target keeps its identity, every number arrives as it is, each
// text up to its zero with the target's own bytes after it.
TEST(ZaznamOperatorAssign, CopiesEveryFieldButSizeAndVersion) {
  structDimenzovani zdroj = Zaznam(Nacti("catout_odpoved_topeni.bin"));
  zdroj.Velikost = 999;
  zdroj.Verze = 2;
  structDimenzovani cil = PrazdnyCil();
  EXPECT_EQ(&(cil = zdroj), &cil);
  EXPECT_EQ(cil.Velikost, 880);
  EXPECT_EQ(cil.Verze, 1);
  const unsigned char* z = reinterpret_cast<const unsigned char*>(&zdroj);
  const unsigned char* c = reinterpret_cast<const unsigned char*>(&cil);
  for (size_t i = 8; i < sizeof cil; i++) {
    if (JeVypln(i)) continue;
    const TextovePole* t = TextNa(i);
    if (t != nullptr) {
      size_t delka = strlen(reinterpret_cast<const char*>(z + t->offset));
      size_t pozice = i - t->offset;
      ASSERT_EQ(c[i], pozice <= delka ? z[i] : 0x55) << "text at " << t->offset << ", byte " << pozice;
    } else {
      ASSERT_EQ(c[i], z[i]) << "offset " << i;
    }
  }
}

// A damaged source whose texts fill their fields without a zero: each copy
// stays in its own field, cut one short with a terminating zero.
TEST(ZaznamOperatorAssign, UnterminatedTextsStayInTheirFields) {
  structDimenzovani zdroj = Zaznam(Nacti("catout_odpoved_topeni.bin"));
  unsigned char* z = reinterpret_cast<unsigned char*>(&zdroj);
  for (const TextovePole& t : TEXTY) memset(z + t.offset, 'x', t.velikost);
  structDimenzovani cil = PrazdnyCil();
  cil = zdroj;
  const unsigned char* c = reinterpret_cast<const unsigned char*>(&cil);
  for (const TextovePole& t : TEXTY) {
    EXPECT_EQ(strnlen(reinterpret_cast<const char*>(c + t.offset), t.velikost), t.velikost - 1)
        << "text at " << t.offset;
  }
  EXPECT_EQ(cil.NazevSkupiny[50], '\0');
  EXPECT_EQ(cil.CisloSkupiny, 3);
  EXPECT_EQ(cil.GeomRozmer, 550);
  EXPECT_EQ(cil.PocetClanku, 7);
}

// --- A fresh record and Clear, field by field against the separate encoder.

// Each field of the encoder's table whose bytes differ from its record.
std::vector<std::string> AbweichendeFelder(const structDimenzovani& z) {
  const Bajty ocekavane = Nacti("dimenzovani_vychozi.bin");
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&z);
  std::vector<std::string> jine;
  const auto pole = testsupport::NactiTabulku("dimenzovani_pole.csv");
  EXPECT_EQ(pole.size(), 62u);
  for (const auto& radek : pole) {
    const size_t offset = std::stoul(radek[1]), velikost = std::stoul(radek[2]);
    if (memcmp(b + offset, ocekavane.data() + offset, velikost) != 0) jine.push_back(radek[0]);
  }
  return jine;
}

TEST(ZaznamVychozi, FreshRecordHoldsTheDefaultsOfEveryField) {
  structDimenzovani z;
  EXPECT_EQ(AbweichendeFelder(z), std::vector<std::string>{});
  // The three values that read wrong as zeroes, by name.
  EXPECT_EQ(z.SoucinitelClanku, 1.0);
  EXPECT_EQ(z.nc, 1.0);
  EXPECT_EQ(z.tDc, 26.0);
}

TEST(ZaznamVychozi, ClearKeepsSizeAndVersionAndRestoresTheRest) {
  structDimenzovani z;
  memset(static_cast<void*>(&z), 0xAB, sizeof z);
  z.Velikost = 999;
  z.Verze = 7;
  z.Clear();
  EXPECT_EQ(AbweichendeFelder(z), (std::vector<std::string>{"Velikost", "Verze"}));
  EXPECT_EQ(z.Velikost, 999);
  EXPECT_EQ(z.Verze, 7);
  // A cleared request after an answer: the catalogue file is gone too.
  structDimenzovani odpoved = Zaznam(Nacti("catout_odpoved_topeni.bin"));
  odpoved.Clear();
  EXPECT_STREQ(odpoved.Soubor, "");
  EXPECT_EQ(odpoved.CisloSkupiny, 0);
}

}  // namespace
