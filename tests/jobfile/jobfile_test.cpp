// The job root and the job file: exact bytes against the fixtures, a full
// job written and read back, older records, the mark check, every refusal
// with its message, and the header read of the open dialog.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "Mistnost.h"
#include "Nenastaveno.h"
#include "PolozkaVELUNA.h"
#include "SouborUlohy.h"
#include "VELUNAFileInfo.h"
#include "UlohaVELUNA.h"
#include "idstream.h"
#include "pstring.h"
#include "fptraps.h"
#include "testsupport.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string Fixture(const char* name) { return testsupport::FixturePath(name); }

std::string Temp(const char* name) {
  static const std::string folder = testsupport::TempFolder("jobfile");
  return folder + name;
}

bool Uloz(CUlohaVELUNA& uloha, const std::string& path) {
  return ZapisUlohu(path.c_str(), &uloha) == 1;
}

Bytes Ulozene(CUlohaVELUNA& uloha, const char* name) {
  std::string path = Temp(name);
  EXPECT_TRUE(Uloz(uloha, path));
  return testsupport::ReadFileBytes(path);
}

void NastavKlic(structKlicTelesa& klic, const char* katalog, int model, int typ, int polozka) {
  klic.ClassID = 14811;
  pstrcpy(klic.Katalog, katalog);
  klic.Model = model;
  klic.Typ = typ;
  klic.Polozka = polozka;
}

// --- The sample job: the same values as the fixture encoder's -------------

CPolozkaVELUNA* Radiator() {
  CPolozkaVELUNA* p = new CPolozkaVELUNA;
  p->m_Priznaky = 1;
  NastavKlic(p->m_Klic, "VELUNA-R", 3, 22, 14);
  p->m_Linie = "TAMIR";
  p->m_Model = "Plan 22";
  p->m_Rada = "Řada VK";
  p->m_Specifikace = "22-600/1000";
  p->m_Cislo = 1001;
  p->m_Typ = 22;
  p->m_Vyska = 600;
  p->m_Delka = 1000;
  p->m_Hloubka = 102;
  p->m_Pocet = 2;
  p->m_Cena = 4321.5;
  p->m_Barva = 10;
  p->m_PriplatekBarvy = 1.15;
  p->m_Pripojeni = 1;
  p->m_PovrchMrizky = 11;
  return p;
}

CPolozkaVELUNA* Konvektor() {
  CPolozkaVELUNA* p = new CPolozkaVELUNA;
  NastavKlic(p->m_Klic, "KVELUNA", 5, 3, 7);
  p->m_Linie = "QUIRENT";
  p->m_Model = "QK 200";
  p->m_Rada = "QK";
  p->m_Specifikace = "QK 200/1200";
  p->m_Cislo = 2001;
  p->m_Typ = 3;
  p->m_Vyska = 110;
  p->m_Delka = 1200;
  p->m_Hloubka = 260;
  p->m_Cena = 9870.25;
  p->m_Barva = 12;
  p->m_Regulace = 1;
  p->m_Celo = 2;
  p->m_PodelnaMrizka = 1;
  p->m_TypRamu = 2;
  p->m_PovrchRamu = 3;
  p->m_SirkaMrizky = 26;
  p->m_DelkaMrizky = 120;
  p->m_PovrchMrizky = 11;
  p->m_BarvaMrizky = 9;
  p->m_KodMrizky = "WZ-120261109Y";
  p->m_MaterialMrizky = "Hliník";
  p->m_PriplatekPodelna = 0.10;
  p->m_PriplatekNater = 0.05;
  p->m_PriplatekDistance = 0.02;
  p->m_CenaMrizky = 2450.0;
  return p;
}

CMrizka* Mrizka(int cislo, int sirka, int delka, int podelna, int povrch, int barva,
                const char* kod, const char* material, double priplatek, double cena) {
  CMrizka* m = new CMrizka;
  m->m_Pocet = cislo == 1 ? 2 : 1;
  m->m_Cislo = cislo;
  m->m_Sirka = sirka;
  m->m_Delka = delka;
  m->m_Podelna = podelna;
  m->m_Povrch = povrch;
  m->m_Barva = barva;
  m->m_ObjednaciKod = kod;
  m->m_Material = material;
  m->m_PriplatekPodelna = priplatek;
  m->m_Cena = cena;
  return m;
}

CPolozkaKalkulace* Radek(int druh, const char* nazev, double provize, double rabat) {
  CPolozkaKalkulace* k = new CPolozkaKalkulace;
  k->m_Priznaky = druh;
  k->m_Nazev = nazev;
  k->m_Provize = provize;
  k->m_Rabat = rabat;
  k->m_NabidkovaCena = 12345.0;
  return k;
}

void NaplnHlavickuAPolozky(CUlohaVELUNA& u) {
  u.m_Priznaky = 0x21;
  u.m_Popis = "Rodinný dům Novák";
  u.m_Poznamka = "Přípojka v suterénu\r\nDruhý řádek";
  u.m_Projektant = "Ing. Jiří Šťastný";
  u.m_Odberatel = "Stavby Žďár s.r.o.";
  u.m_Stavba = "Bytový dům U Potoka";
  u.m_Misto = "České Budějovice";
  u.m_CenikRadiatoru = "Radiatory2026.P80";
  u.m_CenikKonvektoru = "Konvektory2026.K80";
  u.m_CenikMrizek = "Mrizky.csv";
  u.m_CenikCtvrty = "Ctvrty.txt";
  u.m_Radiatory.Array.Add(Radiator());
  u.m_Konvektory.Array.Add(Konvektor());
  CPrislusenstvi* a = new CPrislusenstvi;
  a->m_Pocet = 4;
  a->m_Cislo = 3;
  a->m_Nazev = "Termostatická hlavice";
  a->m_Cena = 385.5;
  u.m_Prislusenstvi.Array.Add(a);
  u.m_MrizkySamostatne.Array.Add(
      Mrizka(1, 30, 120, 1, 41, 6, "WZ-120304106Y", "Ocel", 0.1, 1999.9));
  u.m_DeskySamostatne.Array.Add(
      Mrizka(2, 25, 100, 0, 11, 0, "WZ-100251100Y", "Hliník", 0.0, 1500.0));
  // The commission lines come from the calculation list when saving.
  Kalkulace.Add(Radek(CPolozkaKalkulace::druhModel, "TAMIR", 5.0, 2.5));
  Kalkulace.Add(Radek(CPolozkaKalkulace::druhMrizkyKonvektoru, "QUIRENT mřížky", 3.0, 1.0));
  Kalkulace.Add(Radek(CPolozkaKalkulace::druhSoucty, "Součty", 9.0, 9.0));
}

CProvozniSkupina* Skupina(int cislo, char index, const char* nazev) {
  CProvozniSkupina* s = new CProvozniSkupina;
  s->m_Cislo = cislo;
  s->m_Index = index;
  s->m_Nazev = nazev;
  return s;
}

CMistnost* Mistnost(const char* cislo, const char* popis, double q) {
  CMistnost* m = new CMistnost;
  m->m_Cislo = cislo;
  m->m_Popis = popis;
  m->m_Q = q;
  return m;
}

void PridejOkno(CMistnost* m, const char* nazev, double zaklad) {
  COkno* o = new COkno;
  pstrcpy(o->m_Nazev, nazev);
  for (int i = 0; i < 5; i++) o->m_Hodnota[i] = zaklad + i;
  m->m_Okna.Array.Add(o);
}

void PridejTeleso(CMistnost* m, const char* katalog, int model, double ltz, const char* popis) {
  CTeleso* t = new CTeleso;
  NastavKlic(t->m_Klic, katalog, model, 22, 14);
  t->m_LTz = ltz;
  t->m_tw1 = 70.0;
  t->m_Popis = popis;
  m->m_Telesa.Array.Add(t);
}

void PridejVazbu(CMistnost* m, const char* cislo, int podil, int skupina, char index) {
  CVytapejiciMistnost* v = new CVytapejiciMistnost;
  v->m_Cislo = cislo;
  v->m_Podil = podil;
  v->m_CisloSkupiny = skupina;
  v->m_IndexSkupiny = index;
  m->m_Vazby.Array.Add(v);
}

void NaplnDimenzovani(CUlohaVELUNA& u) {
  CProvozniSkupina* prizemi = Skupina(1, 0, "Přízemí");
  prizemi->m_tw1 = 70.0;
  prizemi->m_Priznaky = CProvozniSkupina::VYBRANA;
  CMistnost* kuchyn = Mistnost("101", "Kuchyň", 1200.0);
  PridejOkno(kuchyn, "O1", 1.5);
  PridejOkno(kuchyn, "O2", 2.5);
  PridejTeleso(kuchyn, "VELUNA-R", 3, 1.0, "pod oknem");
  PridejTeleso(kuchyn, "KVELUNA", 5, 1.2, "u dveří");
  CMistnost* chodba = Mistnost("102", "Chodba", 300.0);
  PridejVazbu(chodba, "101", 30, -1, 0);
  prizemi->m_Mistnosti.Array.Add(kuchyn);
  prizemi->m_Mistnosti.Array.Add(chodba);
  CProvozniSkupina* patro = Skupina(2, 'a', "Patro");
  CMistnost* loznice = Mistnost("201", "Ložnice", 800.0);
  PridejOkno(loznice, "O3", 3.5);
  PridejTeleso(loznice, "VELUNA-R", 3, 0.8, "");
  patro->m_Mistnosti.Array.Add(loznice);
  u.m_Data.m_Skupiny.Array.Add(prizemi);
  u.m_Data.m_Skupiny.Array.Add(patro);
  u.m_Data.m_Vypocet = 1;
  u.m_Data.m_Prenos1 = 7;
  u.m_Data.Link();
}

// --- Comparisons ----------------------------------------------------------

void ExpectKeyEq(const structKlicTelesa& a, const structKlicTelesa& b) {
  EXPECT_EQ(a.ClassID, b.ClassID);
  EXPECT_STREQ(a.Katalog, b.Katalog);
  EXPECT_EQ(a.Model, b.Model);
  EXPECT_EQ(a.Typ, b.Typ);
  EXPECT_EQ(a.Polozka, b.Polozka);
}

void ExpectItemEq(const CPolozkaVELUNA& a, const CPolozkaVELUNA& b) {
  EXPECT_EQ(a.m_Priznaky, b.m_Priznaky);
  ExpectKeyEq(a.m_Klic, b.m_Klic);
  EXPECT_EQ(a.m_Cislo, b.m_Cislo);
  EXPECT_EQ(a.m_Typ, b.m_Typ);
  EXPECT_EQ(a.m_Vyska, b.m_Vyska);
  EXPECT_EQ(a.m_Delka, b.m_Delka);
  EXPECT_EQ(a.m_Hloubka, b.m_Hloubka);
  EXPECT_EQ(a.m_Barva, b.m_Barva);
  EXPECT_EQ(a.m_Pocet, b.m_Pocet);
  EXPECT_EQ(a.m_PriplatekBarvy, b.m_PriplatekBarvy);
  EXPECT_EQ(a.m_Cena, b.m_Cena);
  EXPECT_STREQ(a.m_Linie, b.m_Linie);
  EXPECT_STREQ(a.m_Model, b.m_Model);
  EXPECT_STREQ(a.m_Rada, b.m_Rada);
  EXPECT_STREQ(a.m_Specifikace, b.m_Specifikace);
  EXPECT_EQ(a.m_Regulace, b.m_Regulace);
  EXPECT_EQ(a.m_Pripojeni, b.m_Pripojeni);
  EXPECT_EQ(a.m_Celo, b.m_Celo);
  EXPECT_EQ(a.m_TypRamu, b.m_TypRamu);
  EXPECT_EQ(a.m_PovrchRamu, b.m_PovrchRamu);
  EXPECT_EQ(a.m_SirkaMrizky, b.m_SirkaMrizky);
  EXPECT_EQ(a.m_DelkaMrizky, b.m_DelkaMrizky);
  EXPECT_EQ(a.m_PovrchMrizky, b.m_PovrchMrizky);
  EXPECT_EQ(a.m_BarvaMrizky, b.m_BarvaMrizky);
  EXPECT_EQ(a.m_PodelnaMrizka, b.m_PodelnaMrizka);
  EXPECT_STREQ(a.m_KodMrizky, b.m_KodMrizky);
  EXPECT_STREQ(a.m_MaterialMrizky, b.m_MaterialMrizky);
  EXPECT_EQ(a.m_PriplatekPodelna, b.m_PriplatekPodelna);
  EXPECT_EQ(a.m_PriplatekNater, b.m_PriplatekNater);
  EXPECT_EQ(a.m_PriplatekDistance, b.m_PriplatekDistance);
  EXPECT_EQ(a.m_CenaMrizky, b.m_CenaMrizky);
}

void ExpectGrilleEq(const CMrizka& a, const CMrizka& b) {
  EXPECT_EQ(a.m_Priznaky, b.m_Priznaky);
  EXPECT_EQ(a.m_Cislo, b.m_Cislo);
  EXPECT_EQ(a.m_Pocet, b.m_Pocet);
  EXPECT_EQ(a.m_Sirka, b.m_Sirka);
  EXPECT_EQ(a.m_Delka, b.m_Delka);
  EXPECT_EQ(a.m_Povrch, b.m_Povrch);
  EXPECT_EQ(a.m_Barva, b.m_Barva);
  EXPECT_EQ(a.m_Podelna, b.m_Podelna);
  EXPECT_STREQ(a.m_ObjednaciKod, b.m_ObjednaciKod);
  EXPECT_STREQ(a.m_Material, b.m_Material);
  EXPECT_EQ(a.m_PriplatekPodelna, b.m_PriplatekPodelna);
  EXPECT_EQ(a.m_PriplatekNater, b.m_PriplatekNater);
  EXPECT_EQ(a.m_PriplatekDistance, b.m_PriplatekDistance);
  EXPECT_EQ(a.m_Cena, b.m_Cena);
}

void ExpectHeaderEq(const CUlohaVELUNA& a, const CUlohaVELUNA& b) {
  EXPECT_EQ(a.m_Priznaky, b.m_Priznaky);
  EXPECT_STREQ(a.m_Popis, b.m_Popis);
  EXPECT_STREQ(a.m_Poznamka, b.m_Poznamka);
  EXPECT_STREQ(a.m_Projektant, b.m_Projektant);
  EXPECT_STREQ(a.m_Odberatel, b.m_Odberatel);
  EXPECT_STREQ(a.m_Stavba, b.m_Stavba);
  EXPECT_STREQ(a.m_Misto, b.m_Misto);
  EXPECT_STREQ(a.m_CenikRadiatoru, b.m_CenikRadiatoru);
  EXPECT_STREQ(a.m_CenikKonvektoru, b.m_CenikKonvektoru);
  EXPECT_STREQ(a.m_CenikMrizek, b.m_CenikMrizek);
  EXPECT_STREQ(a.m_CenikCtvrty, b.m_CenikCtvrty);
}

// The two arrays hold as many elements, compared pairwise in order.
template <class Array, class Expect>
void ExpectEach(Array& a, Array& b, Expect expect) {
  ASSERT_EQ(a.Count, b.Count);
  for (int i = 0; i < a.Count; i++) expect(*a.Array[i], *b.Array[i]);
}

void ExpectItemsEq(const CUlohaVELUNA& a, const CUlohaVELUNA& b) {
  ExpectEach(a.m_Radiatory, b.m_Radiatory, ExpectItemEq);
  ExpectEach(a.m_Konvektory, b.m_Konvektory, ExpectItemEq);
  ExpectEach(a.m_Prislusenstvi, b.m_Prislusenstvi, [](const CPrislusenstvi& x, const CPrislusenstvi& y) {
    EXPECT_EQ(x.m_Priznaky, y.m_Priznaky);
    EXPECT_EQ(x.m_Cislo, y.m_Cislo);
    EXPECT_EQ(x.m_Pocet, y.m_Pocet);
    EXPECT_STREQ(x.m_Nazev, y.m_Nazev);
    EXPECT_EQ(x.m_Cena, y.m_Cena);
  });
  ExpectEach(a.m_MrizkySamostatne, b.m_MrizkySamostatne, ExpectGrilleEq);
  ExpectEach(a.m_DeskySamostatne, b.m_DeskySamostatne, ExpectGrilleEq);
  ExpectEach(a.m_Provize, b.m_Provize, [](const CProvize& x, const CProvize& y) {
    EXPECT_EQ(x.m_Priznaky, y.m_Priznaky);
    EXPECT_STREQ(x.m_Nazev, y.m_Nazev);
    EXPECT_EQ(x.m_Provize, y.m_Provize);
    EXPECT_EQ(x.m_Rabat, y.m_Rabat);
  });
}

void ExpectRoomEq(CMistnost& a, CMistnost& b) {
  EXPECT_STREQ(a.m_Cislo, b.m_Cislo);
  EXPECT_STREQ(a.m_Popis, b.m_Popis);
  EXPECT_EQ(a.m_Q, b.m_Q);
  EXPECT_EQ(a.m_ti, b.m_ti);
  EXPECT_EQ(a.m_Qdjm, b.m_Qdjm);
  ExpectEach(a.m_Okna, b.m_Okna, [](const COkno& x, const COkno& y) {
    EXPECT_STREQ(x.m_Nazev, y.m_Nazev);
    for (int k = 0; k < 5; k++) EXPECT_EQ(x.m_Hodnota[k], y.m_Hodnota[k]);
  });
  ExpectEach(a.m_Vazby, b.m_Vazby, [](const CVytapejiciMistnost& x, const CVytapejiciMistnost& y) {
    EXPECT_STREQ(x.m_Cislo, y.m_Cislo);
    EXPECT_EQ(x.m_Podil, y.m_Podil);
    EXPECT_EQ(x.m_CisloSkupiny, y.m_CisloSkupiny);
    EXPECT_EQ(x.m_IndexSkupiny, y.m_IndexSkupiny);
    EXPECT_EQ(x.m_Qdjm, y.m_Qdjm);
  });
  ExpectEach(a.m_Telesa, b.m_Telesa, [&b](const CTeleso& x, const CTeleso& y) {
    ExpectKeyEq(x.m_Klic, y.m_Klic);
    EXPECT_STREQ(x.m_Cislo, y.m_Cislo);
    EXPECT_STREQ(x.m_Popis, y.m_Popis);
    EXPECT_EQ(x.m_LTz, y.m_LTz);
    EXPECT_EQ(x.m_tw1, y.m_tw1);
    EXPECT_EQ(x.m_QTp, y.m_QTp);
    EXPECT_EQ(y.m_Mistnost, &b);
  });
}

void ExpectDataEq(CDataKALV& a, CDataKALV& b) {
  EXPECT_EQ(a.m_Vypocet, b.m_Vypocet);
  EXPECT_EQ(a.m_Prenos1, b.m_Prenos1);
  ExpectEach(a.m_Skupiny, b.m_Skupiny, [](CProvozniSkupina& x, CProvozniSkupina& y) {
    EXPECT_EQ(x.m_Cislo, y.m_Cislo);
    EXPECT_EQ(x.m_Index, y.m_Index);
    EXPECT_STREQ(x.m_Nazev, y.m_Nazev);
    EXPECT_EQ(x.m_tw1, y.m_tw1);
    EXPECT_EQ(x.m_Priznaky, y.m_Priznaky);
    ExpectEach(x.m_Mistnosti, y.m_Mistnosti, [&y](CMistnost& r, CMistnost& q) {
      SCOPED_TRACE(static_cast<const char*>(r.m_Cislo));
      ExpectRoomEq(r, q);
      EXPECT_EQ(q.m_Skupina, &y);
    });
  });
}

class JobFile : public ::testing::Test {
protected:
  void SetUp() override { Kalkulace.DeleteAll(); }
  void TearDown() override { Kalkulace.DeleteAll(); }
};

// --- Exact bytes ------------------------------------------------------------

TEST_F(JobFile, EmptyJobMatchesFixture) {
  CUlohaVELUNA u;
  EXPECT_EQ(Ulozene(u, "empty.KVX"), testsupport::ReadFileBytes(Fixture("job_empty.kvx")));
}

TEST_F(JobFile, OneGroupOneRoomMatchesFixtureBothWays) {
  CUlohaVELUNA u;
  CProvozniSkupina* s = Skupina(1, 0, "Přízemí");
  s->m_Mistnosti.Array.Add(Mistnost("101", "Kuchyň", 50.0));
  u.m_Data.m_Skupiny.Array.Add(s);
  Bytes expected = testsupport::ReadFileBytes(Fixture("job_one_room.kvx"));
  EXPECT_EQ(Ulozene(u, "one_room.KVX"), expected);

  CUlohaVELUNA read;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_EQ(CtiUlohu(Fixture("job_one_room.kvx").c_str(), &read), 1);
  ASSERT_EQ(read.m_Data.m_Skupiny.Count, 1);
  EXPECT_STREQ(read.m_Data.m_Skupiny.Array[0]->m_Mistnosti.Array[0]->m_Popis, "Kuchyň");
  EXPECT_EQ(Ulozene(read, "one_room_again.KVX"), expected);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(JobFile, ItemsAndCommissionLinesMatchFixture) {
  CUlohaVELUNA u;
  NaplnHlavickuAPolozky(u);
  EXPECT_EQ(Ulozene(u, "items.KVX"), testsupport::ReadFileBytes(Fixture("job_items.kvx")));
  // The commission lines were rebuilt from the list, without the totals line.
  ASSERT_EQ(u.m_Provize.Count, 2);
  EXPECT_STREQ(u.m_Provize.Array[1]->m_Nazev, "QUIRENT mřížky");
}

// --- Writing ------------------------------------------------------------

TEST_F(JobFile, WriteClearsTheModifiedFlagAndLeavesNoTemporaryFile) {
  CUlohaVELUNA u;
  u.m_Zmeneno = 1;
  std::string path = Temp("zapis.KVX");
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(ZapisUlohu(path.c_str(), &u), 1);
  EXPECT_EQ(u.m_Zmeneno, 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(testsupport::ReadFileBytes(path), testsupport::ReadFileBytes(Fixture("job_empty.kvx")));
  EXPECT_EQ(GetFileAttributesA((path + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(JobFile, FailedWriteKeepsTheOldFile) {
  CUlohaVELUNA u;
  NaplnHlavickuAPolozky(u);
  std::string path = Temp("stary.KVX");
  ASSERT_TRUE(Uloz(u, path));
  Bytes old = testsupport::ReadFileBytes(path);

  // A text longer than its 16-bit length field cannot be written.
  u.m_Poznamka = CString('x', 70000);
  u.m_Zmeneno = 1;
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(ZapisUlohu(path.c_str(), &u), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Nepodařilo se uložit soubor:\n" + path);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Chyba při zápisu do souboru");
  EXPECT_TRUE(boxes.Boxes()[0].flags & MB_ICONEXCLAMATION);
  EXPECT_EQ(u.m_Zmeneno, 1);
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);

  std::string missing = Temp("chybi\\slozka.KVX");
  EXPECT_EQ(ZapisUlohu(missing.c_str(), &u), 0);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].caption, "Chyba při otevírání souboru");
  std::string prefix = "Nepodařilo se uložit soubor:\n" + missing + "\n";
  EXPECT_EQ(boxes.Boxes()[1].text.substr(0, prefix.size()), prefix);
}

// --- Reading ------------------------------------------------------------

TEST_F(JobFile, ReadsFixtureIntoTheJobAndSetsThePath) {
  CUlohaVELUNA expected;
  NaplnHlavickuAPolozky(expected);
  expected.ObnovProvize();

  CUlohaVELUNA u;
  u.m_Stavba = "zbytek staré zakázky";
  u.m_Zmeneno = 1;
  testsupport::MessageBoxRecorder boxes;
  std::string path = Fixture("job_items.kvx");
  ASSERT_EQ(CtiUlohu(path.c_str(), &u), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_STREQ(u.m_Cesta, path.c_str());
  EXPECT_EQ(u.m_Zmeneno, 0);
  ExpectHeaderEq(expected, u);
  ExpectItemsEq(expected, u);
  EXPECT_EQ(u.m_Data.m_Skupiny.Count, 0);
}

class JobFileWithTraps : public testsupport::FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    Kalkulace.DeleteAll();
  }
  void TearDown() override {
    Kalkulace.DeleteAll();
    FpTrapy::TearDown();
  }
};

// Prices, rates and factors of items and lines are read within the ranges of
// their quantities: beyond, a price or rate is not set, a factor or
// surcharge is none, also one below 0 or -100 % (it would take more than the
// price); nearer zero than any quantity, 0. A NaN, a signalling one too, is
// beyond every range; read with the traps on. Counts are read as stored.
TEST_F(JobFileWithTraps, ItemValuesBeyondTheirRangesReadAsNotSet) {
  const double NS = NENASTAVENO;
  struct Item {
    double price, factor, surcharge, grillePrice;
  };
  const Item items[] = {{1e9, 1000.0, 1000.0, 1e9},
                        {NS, 1.0, 0.0, NS},
                        {-1e9, 1.0, 0.0, 0.0},
                        {NS, 1.0, 0.0, NS},
                        {NS, 0.0, 0.0, NS},
                        {NS, 1.0, 0.0, NS}};
  const double rates[][2] = {{1000.0, -1000.0}, {NS, NS}, {0.0, NS}, {NS, NS}};
  const double accessories[] = {1e9, NS, 0.0};
  // Older builds let any count be typed; the sums of counts are 64-bit.
  const int counts[] = {1000000, 1000001, -1000000, 2147483647, -1000001, 7};
  CUlohaVELUNA u;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_EQ(CtiUlohu(Fixture("job_ranges.kvx").c_str(), &u), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(u.m_Radiatory.Count, 6);
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    const CPolozkaVELUNA& p = *u.m_Radiatory.Array[i];
    EXPECT_EQ(p.m_Cena, items[i].price);
    EXPECT_EQ(p.m_PriplatekBarvy, items[i].factor);
    EXPECT_EQ(p.m_PriplatekPodelna, items[i].surcharge);
    EXPECT_EQ(p.m_CenaMrizky, items[i].grillePrice);
    EXPECT_EQ(p.m_Pocet, counts[i]);
  }
  ASSERT_EQ(u.m_Provize.Count, 4);
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(u.m_Provize.Array[i]->m_Provize, rates[i][0]);
    EXPECT_EQ(u.m_Provize.Array[i]->m_Rabat, rates[i][1]);
  }
  ASSERT_EQ(u.m_Prislusenstvi.Count, 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(u.m_Prislusenstvi.Array[i]->m_Cena, accessories[i]) << i;
    EXPECT_EQ(u.m_Prislusenstvi.Array[i]->m_Pocet, counts[i]) << i;
  }
  ASSERT_EQ(u.m_MrizkySamostatne.Count, 1);
  const CMrizka& m = *u.m_MrizkySamostatne.Array[0];
  EXPECT_EQ(m.m_PriplatekPodelna, 0.0);
  EXPECT_EQ(m.m_PriplatekNater, 0.0);
  EXPECT_EQ(m.m_PriplatekDistance, 0.25);
  EXPECT_EQ(m.m_Cena, NS);
  EXPECT_EQ(m.m_Pocet, 2147483647);
}

TEST_F(JobFile, FullJobWrittenAndReadBackIsEqual) {
  CUlohaVELUNA u;
  NaplnHlavickuAPolozky(u);
  NaplnDimenzovani(u);
  std::string path = Temp("full.KVX");
  ASSERT_TRUE(Uloz(u, path));

  CUlohaVELUNA read;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_EQ(CtiUlohu(path.c_str(), &read), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  ExpectHeaderEq(u, read);
  ExpectItemsEq(u, read);
  ExpectDataEq(u.m_Data, read.m_Data);
  EXPECT_STREQ(read.m_Data.m_Skupiny.Array[0]->m_Mistnosti.Array[0]->m_Telesa.Array[1]->m_Cislo,
               "101-02");
  // Nothing is lost or changed on the way: a second save gives the same bytes.
  EXPECT_EQ(Ulozene(read, "full_again.KVX"), testsupport::ReadFileBytes(path));
}

TEST_F(JobFile, OlderRecordsReadWithDefaultsForWhatTheyLack) {
  CUlohaVELUNA u;
  u.m_Stavba = "stará";
  u.m_Misto = "stará";
  u.m_CenikCtvrty = "starý";
  testsupport::MessageBoxRecorder boxes;
  ASSERT_EQ(CtiUlohu(Fixture("job_v1.kvx").c_str(), &u), 1);
  EXPECT_EQ(u.m_Priznaky, 3);
  EXPECT_STREQ(u.m_Popis, "Popis V1");
  EXPECT_STREQ(u.m_Odberatel, "Odběratel");
  EXPECT_STREQ(u.m_CenikRadiatoru, "Rad.P70");
  EXPECT_STREQ(u.m_CenikMrizek, "Mriz.csv");
  EXPECT_TRUE(u.m_Stavba.IsEmpty() && u.m_Misto.IsEmpty() && u.m_CenikCtvrty.IsEmpty());
  EXPECT_EQ(u.m_Data.m_Skupiny.Count, 0);
  EXPECT_EQ(u.m_MrizkySamostatne.Count + u.m_DeskySamostatne.Count, 0);
  ASSERT_EQ(u.m_Provize.Count, 1);
  EXPECT_EQ(u.m_Provize.Array[0]->m_Provize, 1.5);

  // Item version 0: the grille data are dropped but width and length stay.
  std::unique_ptr<CPolozkaVELUNA> expected(Konvektor());
  ASSERT_EQ(u.m_Radiatory.Count, 1);
  const CPolozkaVELUNA& v0 = *u.m_Radiatory.Array[0];
  EXPECT_EQ(v0.m_SirkaMrizky, 26);
  EXPECT_EQ(v0.m_DelkaMrizky, 120);
  EXPECT_EQ(v0.m_PovrchMrizky, 0);
  EXPECT_EQ(v0.m_BarvaMrizky, 0);
  EXPECT_TRUE(v0.m_KodMrizky.IsEmpty() && v0.m_MaterialMrizky.IsEmpty());
  EXPECT_EQ(v0.m_PriplatekPodelna + v0.m_PriplatekNater + v0.m_PriplatekDistance, 0.0);
  EXPECT_EQ(v0.m_CenaMrizky, 0.0);
  EXPECT_STREQ(v0.m_Specifikace, "QK 200/1200");
  EXPECT_EQ(v0.m_TypRamu, 2);
  // Item version 1: the whole grille price becomes a double.
  ASSERT_EQ(u.m_Konvektory.Count, 1);
  ExpectItemEq(*expected, *u.m_Konvektory.Array[0]);

  ASSERT_EQ(CtiUlohu(Fixture("job_v5.kvx").c_str(), &u), 1);
  EXPECT_STREQ(u.m_Popis, "Popis V5");
  EXPECT_STREQ(u.m_CenikCtvrty, "Ctvrty");
  EXPECT_TRUE(u.m_Stavba.IsEmpty() && u.m_Misto.IsEmpty());
  ASSERT_EQ(u.m_Data.m_Skupiny.Count, 1);
  EXPECT_STREQ(u.m_Data.m_Skupiny.Array[0]->m_Mistnosti.Array[0]->m_Cislo, "101");
  EXPECT_EQ(u.m_Radiatory.Count, 0);
  ASSERT_EQ(u.m_Konvektory.Count, 1);
  ExpectItemEq(*expected, *u.m_Konvektory.Array[0]);
  ASSERT_EQ(u.m_MrizkySamostatne.Count, 1);
  const CMrizka& v2 = *u.m_MrizkySamostatne.Array[0];
  EXPECT_EQ(v2.m_Barva, 6);
  EXPECT_EQ(v2.m_Cena, 1999.0);  // whole price in version 2
  ASSERT_EQ(u.m_DeskySamostatne.Count, 1);
  const CMrizka& v1 = *u.m_DeskySamostatne.Array[0];
  EXPECT_EQ(v1.m_Barva, 0);      // no colour in version 1
  EXPECT_EQ(v1.m_Povrch, 11);
  EXPECT_STREQ(v1.m_ObjednaciKod, "WZ-100251100Y");
  EXPECT_EQ(v1.m_Cena, 1500.0);
  EXPECT_EQ(u.m_Provize.Count, 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(JobFile, PriceListNamesFromAFileKeepOnlyTheFileName) {
  CUlohaVELUNA u;
  ASSERT_EQ(CtiUlohu(Fixture("job_paths.kvx").c_str(), &u), 1);
  EXPECT_STREQ(u.m_CenikRadiatoru, "win.ini");
  EXPECT_STREQ(u.m_CenikKonvektoru, "Konv.K80");
  EXPECT_STREQ(u.m_CenikMrizek, "mriz.csv");
  EXPECT_STREQ(u.m_CenikCtvrty, "ctvrty.txt");
}

TEST_F(JobFile, ExtensionsOfJobFiles) {
  Bytes bytes = testsupport::ReadFileBytes(Fixture("job_items.kvx"));
  for (const char* name : {"upper.KVX", "lower.kvx", "longer.KVXY", "zaloha.~KV", "zaloha2.~kv"}) {
    SCOPED_TRACE(name);
    std::string path = Temp(name);
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
    CUlohaVELUNA u;
    testsupport::MessageBoxRecorder boxes;
    EXPECT_EQ(CtiUlohu(path.c_str(), &u), 1);
    EXPECT_STREQ(u.m_Popis, "Rodinný dům Novák");
    EXPECT_STREQ(u.m_Cesta, path.c_str());
    EXPECT_TRUE(boxes.Boxes().empty());
  }
}

TEST_F(JobFile, AcceptedMarks) {
  for (const char* name : {"job_mark_kv000.kvx", "job_mark_kv001.kvx", "job_mark_kvabc.kvx"}) {
    SCOPED_TRACE(name);
    CUlohaVELUNA u;
    testsupport::MessageBoxRecorder boxes;
    EXPECT_EQ(CtiUlohu(Fixture(name).c_str(), &u), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
  }
}

TEST(JobFileMark, CheckWithAndWithoutPath) {
  const struct {
    const char* mark;
    int accepted;
    const char* message;  // with the path "C:\a.KVX"
  } cases[] = {
      {"KV002", 1, nullptr},
      {"KV000", 1, nullptr},
      {"KVxyz", 1, nullptr},
      {"KV 01", 1, nullptr},
      {"KV-99", 1, nullptr},
      {"KV003", 0, "Pro načtení souboru C:\\a.KVX je třeba vyšší verze programu KALDEN-VELUNA.\n"
                   "Kontaktujte firmu ZELMORA"},
      {"KV999", 0, "Pro načtení souboru C:\\a.KVX je třeba vyšší verze programu KALDEN-VELUNA.\n"
                   "Kontaktujte firmu ZELMORA"},
      {"kv002", 0, "Soubor C:\\a.KVX není souborem pro program KALDEN-VELUNA."},
      {"AB002", 0, "Soubor C:\\a.KVX není souborem pro program KALDEN-VELUNA."},
      {"KV0020", 0, "Soubor C:\\a.KVX není souborem pro program KALDEN-VELUNA."},
      {"V002", 0, "Soubor C:\\a.KVX není souborem pro program KALDEN-VELUNA."},
      {"KV", 0, "Soubor C:\\a.KVX není souborem pro program KALDEN-VELUNA."},
      {"", 0, "Soubor C:\\a.KVX není souborem pro program KALDEN-VELUNA."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    testsupport::MessageBoxRecorder boxes;
    EXPECT_EQ(CheckJobFileMark(c.mark, nullptr), c.accepted);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(CheckJobFileMark(c.mark, "C:\\a.KVX"), c.accepted);
    if (c.message) {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text, c.message);
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
    }
  }
}

// --- Refusals: the message, result 0, and the open job as it was -----------

// The file's job takes the open job's place whole: nothing of the open job,
// stored or not, remains, and its current room is gone with it.
TEST_F(JobFile, OpenOverAFullJobGivesExactlyTheFilesJob) {
  CUlohaVELUNA u;
  NaplnHlavickuAPolozky(u);
  NaplnDimenzovani(u);
  const std::string path = Temp("replaced.KVX");
  ASSERT_TRUE(Uloz(u, path));

  CUlohaVELUNA open;
  NaplnDimenzovani(open);
  NaplnDimenzovani(open);
  open.m_Sestava[CUlohaVELUNA::sestMrizky] = 1;
  open.m_Data.m_Sestava[0] = 7;
  open.m_Zmeneno = 1;
  g_AktualniMistnost = open.m_Data.m_Skupiny.Array[0]->m_Mistnosti.Array[0];
  testsupport::MessageBoxRecorder boxes;
  ASSERT_EQ(CtiUlohu(path.c_str(), &open), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(g_AktualniMistnost, nullptr);
  EXPECT_EQ(open.m_Zmeneno, 0);
  EXPECT_EQ(open.m_Sestava[CUlohaVELUNA::sestMrizky], 0);
  EXPECT_EQ(open.m_Data.m_Sestava[0], CDataKALV::Sestava[0].Reset);
  EXPECT_EQ(open.m_Data.m_Skupiny.Count, u.m_Data.m_Skupiny.Count);
  ExpectDataEq(u.m_Data, open.m_Data);
  EXPECT_EQ(Ulozene(open, "replaced_again.KVX"), testsupport::ReadFileBytes(path));
}

TEST_F(JobFile, RefusalsShowTheirMessageAndLeaveTheOpenJob) {
  const std::string higher =
      "Pro načtení souboru %s je třeba vyšší verze programu KALDEN-VELUNA.\nKontaktujte firmu ZELMORA";
  const std::string notJob = "Soubor %s není souborem pro program KALDEN-VELUNA.";
  const std::string damaged = "Soubor %s\nje porušen nebo není archivem programu KaldenVELUNA.";
  const std::string unverified = "Chyba při ověřování souboru %s";
  const struct {
    const char* file;
    const std::string& message;
  } cases[] = {
      {"job_mark_kv003.kvx", higher},    {"job_mark_lower.kvx", notJob},
      {"job_mark_kx.kvx", notJob},       {"job_mark_six.kvx", notJob},
      {"job_mark_short.kvx", notJob},    {"job_notes.txt", notJob},
      {"job_cut.kvx", damaged},          {"job_wrong_class.kvx", damaged},
      {"job_version7.kvx", higher},      {"job_item_version3.kvx", higher},
      {"job_long_key.kvx", damaged},
      {"job_null_item.kvx", damaged},
      {"job_tiny.kvx", unverified},      {"job_notes.kvx", notJob},
  };

  CUlohaVELUNA u;
  NaplnHlavickuAPolozky(u);
  NaplnDimenzovani(u);
  u.NastavNazevSouboru("C:\\Zakazky\\stara.KVX");
  CMistnost* aktualni = u.m_Data.m_Skupiny.Array[1]->m_Mistnosti.Array[0];
  g_AktualniMistnost = aktualni;
  Bytes before = Ulozene(u, "before.KVX");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = Fixture(c.file);
    testsupport::MessageBoxRecorder boxes;
    EXPECT_EQ(CtiUlohu(path.c_str(), &u), 0);
    CString expected;
    expected.Format(c.message.c_str(), path.c_str());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, static_cast<const char*>(expected));
    EXPECT_STREQ(u.m_Cesta, "C:\\Zakazky\\stara.KVX");
    EXPECT_EQ(g_AktualniMistnost, aktualni);
    EXPECT_EQ(Ulozene(u, "after.KVX"), before);
  }
  g_AktualniMistnost = nullptr;
}

// Every cut of a full job file is refused with one message and leaves the
// open job as it was; the whole file reads.
TEST_F(JobFile, FileCutAtEveryOffsetIsRefused) {
  const Bytes whole = testsupport::ReadFileBytes(Fixture("job_items.kvx"));
  ASSERT_GT(whole.size(), 500u);
  const std::string path = Temp("cut.KVX");
  CUlohaVELUNA u;
  u.m_Popis = "otevřená";
  for (size_t length = 0; length < whole.size(); length++) {
    ASSERT_TRUE(testsupport::WriteFileBytes(path, Bytes(whole.begin(), whole.begin() + length)));
    testsupport::MessageBoxRecorder boxes;
    ASSERT_EQ(CtiUlohu(path.c_str(), &u), 0) << length;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << length;
    ASSERT_STREQ(u.m_Popis, "otevřená") << length;
  }
  ASSERT_TRUE(testsupport::WriteFileBytes(path, whole));
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(CtiUlohu(path.c_str(), &u), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_STREQ(u.m_Popis, "Rodinný dům Novák");
}

// Rooms, radiators and items alive, as their pools count them.
struct LiveObjects {
  size_t rooms = CMistnost::s_Pool.Live(), radiators = CTeleso::s_Pool.Live(), items = CPolozkaVELUNA::s_Pool.Live();
  bool operator==(const LiveObjects& o) const {
    return rooms == o.rooms && radiators == o.radiators && items == o.items;
  }
};

// A read refused part way frees all it had read; a job read whole frees
// all of it with the job.
TEST_F(JobFile, RefusedAndClosedJobsFreeTheirObjects) {
  const LiveObjects before;
  const std::string path = Temp("objects.KVX");
  Bytes whole;
  {
    CUlohaVELUNA full;
    NaplnHlavickuAPolozky(full);
    NaplnDimenzovani(full);
    whole = Ulozene(full, "objects.KVX");
  }
  ASSERT_TRUE(before == LiveObjects());
  {
    CUlohaVELUNA u;
    for (size_t length = 0; length < whole.size(); length += 1 + length / 200) {
      ASSERT_TRUE(testsupport::WriteFileBytes(path, Bytes(whole.begin(), whole.begin() + length)));
      testsupport::MessageBoxRecorder boxes;
      ASSERT_EQ(CtiUlohu(path.c_str(), &u), 0) << length;
      ASSERT_TRUE(before == LiveObjects()) << length;
    }
    ASSERT_TRUE(testsupport::WriteFileBytes(path, whole));
    ASSERT_EQ(CtiUlohu(path.c_str(), &u), 1);
    const LiveObjects read;
    EXPECT_GT(read.rooms, before.rooms);
    EXPECT_GT(read.radiators, before.radiators);
    EXPECT_GT(read.items, before.items);
  }
  EXPECT_TRUE(before == LiveObjects());
}

// A file that cannot be opened is named with the reason, in Czech: a
// missing file, and a folder whose name looks like a job's.
TEST_F(JobFile, UnopenableFileShowsTheReason) {
  const std::string folder = Temp("Slozka.KVX");
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const struct {
    std::string path, reason;
  } cases[] = {
      {Temp("chybi.KVX"), "Soubor nebo složka neexistuje."},
      {folder, "Na místě souboru je složka."},
  };
  for (const auto& c : cases) {
    CUlohaVELUNA u;
    u.m_Popis = "otevřená";
    testsupport::MessageBoxRecorder boxes;
    EXPECT_EQ(CtiUlohu(c.path.c_str(), &u), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ("Nepodařilo se otevřít soubor:\n" + c.path + "\n" + c.reason, boxes.Boxes()[0].text);
    EXPECT_TRUE(boxes.Boxes()[0].flags & MB_ICONEXCLAMATION);
    EXPECT_TRUE(boxes.Boxes()[0].flags & MB_SYSTEMMODAL);
    EXPECT_STREQ(u.m_Popis, "otevřená");
  }
  ::RemoveDirectoryA(folder.c_str());
}

// --- Registration -----------------------------------------------------------

TEST(JobClasses, RegistrationModes) {
  CIdStream full;
  EXPECT_EQ(RegisterJobClasses(full, REGISTRACE_ULOHA), 1);
  int count = full.Registry.Count;
  // A class registered twice is refused, and so is the whole registration.
  EXPECT_EQ(RegisterJobClasses(full, REGISTRACE_ULOHA), 0);

  CIdStream header;
  EXPECT_EQ(RegisterJobClasses(header, REGISTRACE_HLAVICKA), 1);
  ASSERT_EQ(header.Registry.Count, 6);
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(header.Registry[i]->ClassID, 14911);
    EXPECT_EQ(header.Registry[i]->Version, 6 - i);
    EXPECT_EQ(header.Registry[i]->Load, &CUlohaVELUNA::LoadID);
  }
  EXPECT_NE(header.Registry[0]->Store, nullptr);

  CIdStream none;
  EXPECT_EQ(RegisterJobClasses(none, 1), 1);
  EXPECT_EQ(RegisterJobClasses(none, 3), 1);
  EXPECT_EQ(none.Registry.Count, 0);
  EXPECT_GT(count, 6);
}

// --- Header read of the open dialog --------------------------------------

std::vector<const CString*> Texty(const CFileInfo& info) {
  return {&info.strArchiv,     &info.strStavba, &info.strMisto, &info.strProjektant,
          &info.strInvestor,   &info.strDatum,  &info.strVerze, &info.strPoznamka};
}

TEST_F(JobFile, HeaderPreview) {
  CUlohaVELUNA open;
  NaplnDimenzovani(open);
  CMistnost* aktualni = open.m_Data.m_Skupiny.Array[0]->m_Mistnosti.Array[0];
  g_AktualniMistnost = aktualni;

  testsupport::MessageBoxRecorder boxes;
  CIdStream stream;
  CVELUNAFileInfo info(&stream);
  EXPECT_EQ(g_AktualniMistnost, aktualni);

  ASSERT_EQ(info.GetFileInfo(Fixture("job_items.kvx").c_str()), 1);
  EXPECT_STREQ(info.strStavba, "Rodinný dům Novák");
  EXPECT_STREQ(info.strProjektant, "Ing. Jiří Šťastný");
  EXPECT_STREQ(info.strInvestor, "Stavby Žďár s.r.o.");
  EXPECT_STREQ(info.strPoznamka, "Přípojka v suterénu\r\nDruhý řádek");
  for (const CString* text : {&info.strArchiv, &info.strMisto, &info.strDatum, &info.strVerze})
    EXPECT_TRUE(text->IsEmpty());
  EXPECT_EQ(stream.HFile, nullptr);
  EXPECT_EQ(g_AktualniMistnost, aktualni);

  // A backup file, a refused mark, a file of another kind: nothing shown.
  for (const char* name : {"job_items.~kv", "job_mark_kv003.kvx", "job_notes.kvx", "job_notes.txt",
                           "job_cut.kvx"}) {
    SCOPED_TRACE(name);
    info.Clear();
    EXPECT_EQ(info.GetFileInfo(Fixture(name).c_str()), 1);
    for (const CString* text : Texty(info)) EXPECT_TRUE(text->IsEmpty());
    EXPECT_EQ(stream.HFile, nullptr);
  }
  info.Clear();
  EXPECT_EQ(info.GetFileInfo(Temp("chybi.KVX").c_str()), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(g_AktualniMistnost, aktualni);
  g_AktualniMistnost = nullptr;
}

// --- The job root -------------------------------------------------------

TEST_F(JobFile, ResetGivesANewJob) {
  CUlohaVELUNA u;
  NaplnHlavickuAPolozky(u);
  NaplnDimenzovani(u);
  u.ObnovProvize();
  u.NastavNazevSouboru("C:\\a.KVX");
  u.m_Zmeneno = 1;
  for (int& s : u.m_Sestava) s = 1;
  u.Reset();
  CUlohaVELUNA fresh;
  ExpectHeaderEq(fresh, u);
  EXPECT_TRUE(u.m_Cesta.IsEmpty());
  EXPECT_EQ(u.m_Zmeneno, 0);
  for (int s : u.m_Sestava) EXPECT_EQ(s, 0);
  EXPECT_EQ(u.m_Radiatory.Count + u.m_Konvektory.Count + u.m_Prislusenstvi.Count, 0);
  EXPECT_EQ(u.m_MrizkySamostatne.Count + u.m_DeskySamostatne.Count + u.m_Provize.Count, 0);
  EXPECT_EQ(u.m_Data.m_Skupiny.Count, 0);
  EXPECT_EQ(u.m_Data.m_Vypocet, 0);
  EXPECT_EQ(u.m_Radiatory.Array.Owner, 1);
  EXPECT_EQ(u.GetClassID(), 14911);
}

TEST_F(JobFile, CommissionLinesRebuiltOnEverySave) {
  CUlohaVELUNA u;
  u.ObnovProvize();
  EXPECT_EQ(u.m_Provize.Count, 0);

  Kalkulace.Add(Radek(CPolozkaKalkulace::druhSoucty, "Součty", 1.0, 1.0));
  u.ObnovProvize();
  EXPECT_EQ(u.m_Provize.Count, 0);

  Kalkulace.Add(nullptr);
  Kalkulace.Add(Radek(CPolozkaKalkulace::druhPrislusenstvi, "Příslušenství", 4.0, 2.0));
  Kalkulace.Add(Radek(CPolozkaKalkulace::druhMrizkySamostatne, "QUIRENT mřížky samostatně", 1, 0));
  Bytes first = Ulozene(u, "commission1.KVX");
  Bytes second = Ulozene(u, "commission2.KVX");
  EXPECT_EQ(first, second);
  ASSERT_EQ(u.m_Provize.Count, 2);
  EXPECT_STREQ(u.m_Provize.Array[0]->m_Nazev, "Příslušenství");
  EXPECT_EQ(u.m_Provize.Array[0]->m_Provize, 4.0);
  EXPECT_EQ(u.m_Provize.Array[0]->m_Rabat, 2.0);
  EXPECT_STREQ(u.m_Provize.Array[1]->m_Nazev, "QUIRENT mřížky samostatně");
}

TEST(JobRoot, FileNamePart) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"C:\\Zakazky\\dum.KVX", "dum.KVX"},
               {"dum.KVX", "dum.KVX"},
               {"C:\\Zakazky\\", ""},
               {"C:dum.kvx", "dum.kvx"},
               {"\\\\server\\sdileni\\a b.KVX", "a b.KVX"},
               {"", ""}};
  for (const auto& c : cases) {
    CUlohaVELUNA u;
    EXPECT_EQ(u.NastavNazevSouboru(c.path), 1);
    char buffer[MAX_PATH] = "x";
    u.DejNazevSouboru(buffer);
    EXPECT_STREQ(buffer, c.name) << c.path;
  }
}

TEST(JobRoot, TheProgramsJobOwnsTheJobData) {
  EXPECT_EQ(DejDataUlohy(), &Uloha.m_Data);
  EXPECT_TRUE(Uloha.m_Cesta.IsEmpty());
}

}  // namespace
