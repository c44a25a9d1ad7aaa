// Linking the dimensioning data to its rooms, its bill and the price-list
// copies, and a job written, read back and linked again.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <memory>
#include <sstream>
#include <string>

#include "store_support.h"
#include "testsupport.h"

namespace store {
namespace {

// Radiator price list: model 10 row 20 with items 1, 2 and 3 (3 has the
// type designation of 1), model 30 row 40 item 1. Convector price list:
// model 30 row 40 ("KO") item 1.
class Katalogy {
public:
  Katalogy() {
    CXKRada* rada = radiatory.Rada(10, 20, "22");
    radiatory.Teleso(rada, 1, 1000, "VK 22 600x1001", 2500.0);
    radiatory.Teleso(rada, 2, 1200, "VK 22 600x1002", 3000.0);
    radiatory.Teleso(rada, 3, 1300, "VK 22 600x1001", 3100.0);
    radiatory.Teleso(radiatory.Rada(30, 40, "11"), 1, 700, "R 11", 1000.0);
    konvektory.Teleso(konvektory.Rada(30, 40, "KO"), 1, 900, "KO 40", 5000.0);
  }
  Katalog radiatory, konvektory;
};

CTeleso* NovyRadiator(CMistnost* mistnost, const char* katalog, int model, int typ, int polozka) {
  CTeleso* teleso = new CTeleso;
  strcpy(teleso->m_Klic.Katalog, katalog);
  teleso->m_Klic.Model = model;
  teleso->m_Klic.Typ = typ;
  teleso->m_Klic.Polozka = polozka;
  mistnost->m_Telesa.Array.Add(teleso);
  return teleso;
}

CMistnost* NovaMistnost(CProvozniSkupina* skupina, const char* cislo, double Q) {
  CMistnost* mistnost = new CMistnost;
  mistnost->m_Cislo = cislo;
  mistnost->m_Q = Q;
  skupina->m_Mistnosti.Array.Add(mistnost);
  return mistnost;
}

class Propojeni : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    skupina = new CProvozniSkupina;
    skupina->m_Priznaky = CProvozniSkupina::VYBRANA;
    data.m_Skupiny.Array.Add(skupina);
    mistnost = NovaMistnost(skupina, "105", 1000.0);
  }
  Katalogy katalogy;
  CDataKALV data;
  CProvozniSkupina* skupina = nullptr;
  CMistnost* mistnost = nullptr;
};

TEST_F(Propojeni, RadiatorsAreNumberedByPosition) {
  const char* zeSouboru[] = {"9-07", "", "105-01"};
  for (const char* cislo : zeSouboru) NovyRadiator(mistnost, "T", 0, 0, 0)->m_Cislo = cislo;
  data.Link();
  for (int t = 0; t < 3; t++) {
    CTeleso* teleso = mistnost->m_Telesa.Array[t];
    CString ocekavane;
    ocekavane.Format("105-%02d", t + 1);
    EXPECT_STREQ(teleso->m_Cislo, ocekavane);
    EXPECT_EQ(teleso->m_Mistnost, mistnost);
  }
  EXPECT_EQ(mistnost->m_Skupina, skupina);
}

TEST_F(Propojeni, SameKeySharesOneBillEntry) {
  CTeleso* a = NovyRadiator(mistnost, "T", 10, 20, 1);
  CTeleso* b = NovyRadiator(NovaMistnost(skupina, "106", 800.0), "t", 10, 20, 1);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  ASSERT_EQ(data.m_KUZak.m_Telesa.Count, 1);
  EXPECT_EQ(a->m_KUTelesa, data.m_KUZak.m_Telesa.Array[0]);
  EXPECT_EQ(b->m_KUTelesa, a->m_KUTelesa);  // catalogue texts compare without case
  EXPECT_EQ(a->m_XKTeleso, b->m_XKTeleso);
  EXPECT_STREQ(a->m_KUTelesa->m_TOS, "VK 22 600x1001");
  EXPECT_EQ(a->m_Klic.ClassID, 14811);
  // At the nominal 75/65/20 °C a radiator gives its nominal output.
  a->m_tw1 = 75.0;
  a->m_dt = 10.0;
  mistnost->m_ti = 20.0;
  EXPECT_EQ(a->Dej_QTr(), 1000);
}

// Only an upper-case K names the convector list.
TEST_F(Propojeni, FirstLetterChoosesTheCatalogue) {
  CTeleso* konvektor = NovyRadiator(mistnost, "K", 30, 40, 1);
  CTeleso* maleK = NovyRadiator(mistnost, "k", 30, 40, 1);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  ASSERT_NE(konvektor->m_XKTeleso, nullptr);
  ASSERT_NE(maleK->m_XKTeleso, nullptr);
  EXPECT_EQ(konvektor->m_XKTeleso->m_Specifikace, CString("KO 40"));
  EXPECT_EQ(maleK->m_XKTeleso->m_Specifikace, CString("R 11"));
  ASSERT_NE(konvektor->m_KUTelesa, nullptr);
  EXPECT_STREQ(konvektor->m_KUTelesa->m_Klic.Katalog, "K");  // row code KO
}

TEST_F(Propojeni, KeyInNeitherCatalogueStaysUnlinked) {
  CTeleso* teleso = NovyRadiator(mistnost, "T", 99, 98, 97);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  EXPECT_EQ(data.m_KUZak.m_Telesa.Count, 0);
  EXPECT_EQ(teleso->m_KUTelesa, nullptr);
  EXPECT_EQ(teleso->m_XKTeleso, nullptr);
  EXPECT_EQ(teleso->Dej_QTr(), 0);
}

// Two keys whose bodies share catalogue text and type designation: the bill
// takes the first; the radiators of the second keep no entry.
TEST_F(Propojeni, RefusedEntryIsDropped) {
  CTeleso* prvni = NovyRadiator(mistnost, "T", 10, 20, 1);
  CTeleso* druhy = NovyRadiator(mistnost, "T", 10, 20, 3);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  ASSERT_EQ(data.m_KUZak.m_Telesa.Count, 1);
  EXPECT_EQ(prvni->m_KUTelesa, data.m_KUZak.m_Telesa.Array[0]);
  EXPECT_EQ(druhy->m_KUTelesa, nullptr);
  EXPECT_NE(druhy->m_XKTeleso, nullptr);
}

TEST_F(Propojeni, EmptyOrMissingCataloguesEmptyTheBill) {
  CTeleso* teleso = NovyRadiator(mistnost, "T", 10, 20, 1);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  ASSERT_NE(teleso->m_KUTelesa, nullptr);
  Katalog prazdny;
  data.Link(&prazdny.znacka, &prazdny.znacka);
  EXPECT_EQ(data.m_KUZak.m_Telesa.Count, 0);
  EXPECT_EQ(teleso->m_KUTelesa, nullptr);
  EXPECT_EQ(teleso->m_XKTeleso, nullptr);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  data.Link(nullptr, nullptr);
  EXPECT_EQ(data.m_KUZak.m_Telesa.Count, 0);
  EXPECT_EQ(teleso->m_KUTelesa, nullptr);
}

// Without catalogues the bill stays as it is and the entries are found by key;
// a key without the class id finds nothing.
TEST_F(Propojeni, LinkWithoutCataloguesKeepsTheBill) {
  CTeleso* a = NovyRadiator(mistnost, "T", 10, 20, 1);
  CTeleso* b = NovyRadiator(mistnost, "T", 10, 20, 2);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  ASSERT_EQ(data.m_KUZak.m_Telesa.Count, 2);
  CKUTelesa* polozkaA = a->m_KUTelesa;
  mistnost->m_Telesa.Array[0] = b;
  mistnost->m_Telesa.Array[1] = a;
  b->m_Klic.ClassID = 0;
  data.Link();
  EXPECT_EQ(data.m_KUZak.m_Telesa.Count, 2);
  EXPECT_EQ(a->m_KUTelesa, polozkaA);
  EXPECT_EQ(b->m_KUTelesa, nullptr);
  EXPECT_STREQ(a->m_Cislo, "105-02");
  EXPECT_STREQ(b->m_Cislo, "105-01");
}

// --- Round trip -------------------------------------------------------------

// Everything the pages and the print tables read of a linked job, as text.
std::string Popis(CDataKALV& data) {
  std::ostringstream out;
  out.precision(17);
  auto index = [&data](const CKUTelesa* polozka) {
    int i = -1;
    return data.m_KUZak.m_Telesa.FindPtr(polozka, i) ? i : -1;
  };
  data.PrepocitejKusy();
  for (int i = 0; i < data.m_KUZak.m_Telesa.Count; i++) {
    CKUTelesa* p = data.m_KUZak.m_Telesa.Array[i];
    out << "bill " << i << ": " << p->m_Klic.Katalog << " " << p->m_Klic.Model << "/"
        << p->m_Klic.Typ << "/" << p->m_Klic.Polozka << " " << p->m_TOS << " " << p->m_Znacka
        << "|" << p->m_Model << "|" << p->m_Rada << " QTn " << p->m_QTn << " price " << p->m_Cena
        << " pieces " << p->m_Kusy << "\n";
  }
  for (int s = 0; s < data.m_Skupiny.Count; s++) {
    CProvozniSkupina* g = data.m_Skupiny.Array[s];
    out << "group " << g->m_Cislo << " QMc sum " << g->SumaPozadovanyVykon() << "\n";
    for (int m = 0; m < g->m_Mistnosti.Count; m++) {
      CMistnost* r = g->m_Mistnosti.Array[m];
      out << " room " << r->m_Cislo << " own group " << (r->m_Skupina == g) << " QMc "
          << r->DejPozadovanyVykon() << " QMi " << r->DejInstalovanyVykon() << " QMu "
          << r->DejPotrebnyVykon() << " to install " << r->DejVykonKInstalaci() << " QTr "
          << r->SumaQTr() << " Qzjm " << r->SumaQzjm() << " % " << r->SumaQzjm_proc()
          << " Qdjm " << r->m_Qdjm << " heated from " << r->DejVytapejiciMistnosti() << "\n";
      for (int v = 0; v < r->m_Vazby.Count; v++) {
        CVytapejiciMistnost* l = r->m_Vazby.Array[v];
        out << "  link " << l->m_Cislo << " " << l->m_CisloSkupiny << " " << int(l->m_IndexSkupiny)
            << " " << l->m_Podil << "% " << l->m_Qdjm << "\n";
      }
      for (int v = 0; v < r->m_Vytapene.Count; v++)
        out << "  heats " << r->m_Vytapene[v]->m_Cislo << " " << r->m_Vytapene[v]->m_Qdjm << "\n";
      for (int t = 0; t < r->m_Telesa.Count; t++) {
        CTeleso* x = r->m_Telesa.Array[t];
        out << "  radiator " << x->m_Cislo << " = " << x->DejCislo() << " own room "
            << (x->m_Mistnost == r) << " QTr " << x->Dej_QTr() << " QTp " << x->m_QTp << " flags "
            << x->m_Priznaky << " phi_dt " << x->DejOpravnySoucinitelTeplot() << " valid "
            << x->PlatneTeploty() << " bill " << index(x->m_KUTelesa) << " item "
            << (x->m_XKTeleso ? static_cast<const char*>(x->m_XKTeleso->m_Specifikace) : "-")
            << "\n";
      }
    }
  }
  out << "sums " << data.SumaCena() << " " << data.SumaHmotnost() << " " << data.SumaPlocha() << " "
      << data.SumaObjem() << "\n";
  return out.str();
}

// Two rooms of one group; 101 is heated by 102 for 30 % and holds a fixed
// radiator; 102 holds a convector, a body in no price list and a window.
void DvePlneMistnosti(CDataKALV& data) {
  CProvozniSkupina* skupina = new CProvozniSkupina;
  skupina->m_Priznaky = CProvozniSkupina::VYBRANA;
  skupina->m_Nazev = "Přízemí";
  skupina->m_Poznamka = "poznámka";
  data.m_Skupiny.Array.Add(skupina);
  CMistnost* a = NovaMistnost(skupina, "101", 1000.0);
  a->m_Popis = "Obývací pokoj";
  a->m_ti = 22.0;
  CVytapejiciMistnost* vazba = new CVytapejiciMistnost;
  vazba->m_Cislo = "102";
  vazba->m_Podil = 30;
  a->m_Vazby.Array.Add(vazba);
  NovyRadiator(a, "T", 10, 20, 1)->m_tw1 = 70.0;
  CTeleso* fix = NovyRadiator(a, "T", 10, 20, 2);
  fix->m_QTp = 800.0;
  fix->m_Priznaky = CTeleso::FIX_QTP;
  NovyRadiator(a, "T", 10, 20, 1)->m_dt = 20.0;

  CMistnost* b = NovaMistnost(skupina, "102", 1500.0);
  b->m_Qv = 200.0;
  b->m_SpinacQv = 1;
  b->m_Pp = 1.1;
  b->m_Qjz = 100.0;
  b->m_VykonSm = 150;
  COkno* okno = new COkno;
  strcpy(okno->m_Nazev, "O1");
  okno->m_Hodnota[3] = 1.25;
  b->m_Okna.Array.Add(okno);
  NovyRadiator(b, "K", 30, 40, 1)->m_fi0 = 0.9;
  NovyRadiator(b, "T", 99, 98, 97);
}

class Znovuotevreni : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    NastavDataUlohy(&data);
  }
  void TearDown() override {
    NastavDataUlohy(nullptr);
    FpTrapy::TearDown();
  }
  Katalogy katalogy;
  CDataKALV data;
};

TEST_F(Znovuotevreni, WrittenReadAndLinkedJobEqualsTheOriginal) {
  DvePlneMistnosti(data);
  data.Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);
  std::string pred = Popis(data);
  // The example does what it should before it is compared with itself.
  ASSERT_EQ(data.m_KUZak.m_Telesa.Count, 3) << pred;
  CMistnost* a = data.m_Skupiny.Array[0]->m_Mistnosti.Array[0];
  ASSERT_EQ(a->m_Vazby.Count, 1) << pred;
  EXPECT_EQ(a->m_Vazby.Array[0]->m_Qdjm, 300.0);
  EXPECT_GT(data.SumaCena(), 0.0);
  EXPECT_GT(a->SumaQTr(), 0.0);
  EXPECT_EQ(a->m_Telesa.Array[1]->m_QTp, 800.0);

  ASSERT_FALSE(Zapis(data, "uloha.bin").empty());
  NastavDataUlohy(nullptr);
  std::unique_ptr<CRoot> precteno(Cti(DocasnySoubor("uloha.bin")));
  CDataKALV* zpet = dynamic_cast<CDataKALV*>(precteno.get());
  ASSERT_NE(zpet, nullptr);
  NastavDataUlohy(zpet);
  zpet->Link(&katalogy.radiatory.znacka, &katalogy.konvektory.znacka);

  EXPECT_EQ(Popis(*zpet), pred);
  PorovnejData(data, *zpet);
}

}  // namespace
}  // namespace store
