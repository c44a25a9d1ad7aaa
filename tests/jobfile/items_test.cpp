// Manufacturer items, grille, accessory, commission and calculation lines:
// defaults, take-over of a bill entry, equality, product lines, order codes
// and the convector grille choice.
#include <gtest/gtest.h>

#include <string.h>

#include "KUZak.h"
#include "Nenastaveno.h"
#include "PolozkaVELUNA.h"
#include "pstring.h"

namespace {

TEST(ItemDefaults, ManufacturerItem) {
  CPolozkaVELUNA p;
  EXPECT_EQ(p.GetClassID(), 14910);
  EXPECT_EQ(p.m_Priznaky, 0);
  EXPECT_EQ(p.m_Klic.ClassID, 0);
  EXPECT_EQ(p.m_Klic.Katalog[0], 0);
  EXPECT_EQ(p.m_Barva, 10);
  EXPECT_EQ(p.m_Pocet, 1);
  EXPECT_EQ(p.m_PriplatekBarvy, 1.0);
  EXPECT_EQ(p.m_Cena, 0.0);
  EXPECT_EQ(p.m_TypRamu, 1);
  EXPECT_EQ(p.m_PovrchRamu, 1);
  EXPECT_EQ(p.m_PovrchMrizky, 0);
  EXPECT_EQ(p.m_BarvaMrizky, 0);
  EXPECT_TRUE(p.m_Linie.IsEmpty() && p.m_Model.IsEmpty() && p.m_Specifikace.IsEmpty());
  EXPECT_EQ(p.m_KatalogoveTeleso, nullptr);
}

TEST(ItemDefaults, Lines) {
  CMrizka m;
  EXPECT_EQ(m.GetClassID(), 14914);
  EXPECT_EQ(m.m_Pocet, 1);
  EXPECT_EQ(m.m_Povrch, 11);
  EXPECT_EQ(m.m_Barva, 0);
  EXPECT_EQ(m.m_CenyDelek[22], 0.0);
  CPrislusenstvi a;
  EXPECT_EQ(a.GetClassID(), 14912);
  EXPECT_EQ(a.m_Pocet, 1);
  EXPECT_EQ(a.m_Cislo, 0);
  CProvize c;
  EXPECT_EQ(c.GetClassID(), 14913);
  EXPECT_TRUE(c.m_Nazev.IsEmpty());
  CPolozkaKalkulace k;
  EXPECT_EQ(k.m_Priznaky, 0);
  EXPECT_EQ(k.m_Polozky.Owner, 0);
}

TEST(ItemResets, GrilleFollowsLamellaDirection) {
  CPolozkaVELUNA p;
  p.m_SirkaMrizky = 26;
  p.m_KodMrizky = "WZ-x";
  p.m_CenaMrizky = 5.0;
  p.m_PodelnaMrizka = 1;
  p.ResetMrizky();
  EXPECT_EQ(p.m_PovrchMrizky, 41);
  EXPECT_STREQ(GrilleFinishName(p.m_PovrchMrizky), "Ocel");
  EXPECT_EQ(p.m_BarvaMrizky, 6);
  EXPECT_EQ(p.m_PodelnaMrizka, 1);
  EXPECT_EQ(p.m_SirkaMrizky, 0);
  EXPECT_TRUE(p.m_KodMrizky.IsEmpty());
  EXPECT_EQ(p.m_CenaMrizky, 0.0);
  p.m_PodelnaMrizka = 0;
  p.ResetMrizky();
  EXPECT_EQ(p.m_PovrchMrizky, 11);
  EXPECT_STREQ(GrilleFinishName(p.m_PovrchMrizky), "Hliník - stříbrný");
  EXPECT_EQ(p.m_BarvaMrizky, 0);
}

TEST(ItemResets, ResetPolozkyKeepsLineColourAndPrices) {
  CPolozkaVELUNA p;
  p.m_Klic.ClassID = 14811;
  pstrcpy(p.m_Klic.Katalog, "VELUNA");
  p.m_Klic.Model = 3;
  p.m_Typ = 22;
  p.m_Vyska = 600;
  p.m_Hloubka = 100;
  p.m_Specifikace = "22-600";
  p.m_TypRamu = 2;
  p.m_Linie = "QUIRENT";
  p.m_Barva = 12;
  p.m_Pocet = 3;
  p.m_Cena = 99.0;
  p.m_Regulace = 2;
  p.m_KatalogoveTeleso = reinterpret_cast<CXKTeleso*>(&p);
  p.ResetPolozky();
  EXPECT_EQ(p.m_Klic.ClassID, 0);
  EXPECT_EQ(p.m_Klic.Katalog[0], 0);
  EXPECT_EQ(p.m_Klic.Model, 0);
  EXPECT_EQ(p.m_Typ, 0);
  EXPECT_EQ(p.m_Vyska, 0);
  EXPECT_EQ(p.m_Hloubka, 0);
  EXPECT_TRUE(p.m_Specifikace.IsEmpty());
  EXPECT_EQ(p.m_TypRamu, 0);
  EXPECT_EQ(p.m_KatalogoveTeleso, nullptr);
  EXPECT_EQ(p.m_PovrchMrizky, 11);
  EXPECT_STREQ(p.m_Linie, "QUIRENT");
  EXPECT_EQ(p.m_Barva, 12);
  EXPECT_EQ(p.m_Pocet, 3);
  EXPECT_EQ(p.m_Cena, 99.0);
  EXPECT_EQ(p.m_Regulace, 2);
}

// --- Take-over of a bill entry --------------------------------------------

struct BillCase {
  const char* name;
  int model;
  unsigned int item;
  const char* modelText;
  const char* tos;
  // expected
  int model2;
  int item2;
  const char* line;
  const char* modelPart;
  const char* designation;
  int connection, front, longitudinal, frameType, frameFinish;
};

const BillCase kBillCases[] = {
    {"radiator", 3, 14, "TAMIR  Plan 22", "22-600/1000", 3, 14, "TAMIR", "Plan 22", "22-600/1000",
     0, 0, 0, 1, 1},
    {"convector options", 1001, (1u << 29) | (1u << 26) | (1u << 22) | (1u << 23) | 5, "QUIRENT QK",
     "QK", 1, 5, "QUIRENT", "QK", "QK", 1, 1, 0, 1, 0},
    {"frame type, finish, lamellae; dropped bits", 1005,
     (2u << 22) | (3u << 24) | (1u << 28) | (1u << 16) | (1u << 21) | (1u << 30) | (1u << 31) | 0x1234,
     "QUIRENT QK", "QK", 5, 0x1234, "QUIRENT", "QK", "QK", 0, 0, 1, 2, 3},
    {"model 1000 is not a convector", 1000, (1u << 29) | 7, "QUIRENT QK", "QK", 1000,
     int((1u << 29) | 7), "QUIRENT", "QK", "QK", 0, 0, 0, 1, 1},
    {"model text without a blank", 3, 1, "TAMIR", "x", 3, 1, "", "TAMIR", "x", 0, 0, 0, 1, 1},
    {"sign in a five-character designation", 3, 1, "TAMIR P", "ab=cd", 3, 1, "TAMIR", "P", "ad", 0,
     0, 0, 1, 1},
    {"sign first", 3, 1, "TAMIR P", "=abc", 3, 1, "TAMIR", "P", "=abc", 0, 0, 0, 1, 1},
    {"sign last", 3, 1, "TAMIR P", "22=", 3, 1, "TAMIR", "P", "2", 0, 0, 0, 1, 1},
};

TEST(ItemFromBill, Table) {
  for (const BillCase& c : kBillCases) {
    SCOPED_TRACE(c.name);
    CKUTelesa t;
    t.m_Klic.ClassID = 14811;
    pstrcpy(t.m_Klic.Katalog, "KVELUNA");
    t.m_Klic.Model = c.model;
    t.m_Klic.Typ = 9;
    t.m_Klic.Polozka = static_cast<int>(c.item);
    pstrcpy(t.m_Model, c.modelText);
    pstrcpy(t.m_Rada, "Řada VK");
    pstrcpy(t.m_TOS, c.tos);
    pstrcpy(t.m_KodRady, "22K");
    t.m_Vyska = 0.6;
    t.m_Delka = 1.0005;  // halves round away from zero
    t.m_RadaB = 102;
    t.m_Cena = 4321.5;
    t.m_Kusy = 3;

    CPolozkaVELUNA p;
    p.NastavZKatalogu(t);
    EXPECT_EQ(p.m_Klic.ClassID, 14811);
    EXPECT_STREQ(p.m_Klic.Katalog, "KVELUNA");
    EXPECT_EQ(p.m_Klic.Model, c.model2);
    EXPECT_EQ(p.m_Klic.Typ, 9);
    EXPECT_EQ(p.m_Klic.Polozka, c.item2);
    EXPECT_STREQ(p.m_Linie, c.line);
    EXPECT_STREQ(p.m_Model, c.modelPart);
    EXPECT_STREQ(p.m_Rada, "Řada VK");
    EXPECT_STREQ(p.m_Specifikace, c.designation);
    EXPECT_EQ(p.m_Typ, 22);
    EXPECT_EQ(p.m_Vyska, 600);
    EXPECT_EQ(p.m_Delka, 1001);
    EXPECT_EQ(p.m_Hloubka, 102);
    EXPECT_EQ(p.m_Cena, 4321.5);
    EXPECT_EQ(p.m_Pocet, 3);
    EXPECT_EQ(p.m_Pripojeni, c.connection);
    EXPECT_EQ(p.m_Celo, c.front);
    EXPECT_EQ(p.m_PodelnaMrizka, c.longitudinal);
    EXPECT_EQ(p.m_TypRamu, c.frameType);
    EXPECT_EQ(p.m_PovrchRamu, c.frameFinish);
  }
}

TEST(ItemFromBill, RowCodeWithoutDigitsGivesTypeZero) {
  CKUTelesa t;
  pstrcpy(t.m_KodRady, "KO");
  CPolozkaVELUNA p;
  p.m_Typ = 5;
  p.NastavZKatalogu(t);
  EXPECT_EQ(p.m_Typ, 0);
}

// --- Equality and product lines -------------------------------------------

struct LineCase {
  const char* line;
  const char* model;
  BOOL tiberon, quirent, zentaro, peronda, konvektor;
};

const LineCase kLineCases[] = {
    {"TIBERON", "", TRUE, FALSE, FALSE, FALSE, TRUE},
    {"QUIRENT", "QK", FALSE, TRUE, FALSE, FALSE, TRUE},
    {"ZENTARO", "Z1", FALSE, FALSE, TRUE, FALSE, FALSE},
    {"PERONDA", "NVB", FALSE, FALSE, FALSE, TRUE, TRUE},
    {"PERONDA", "HKW", FALSE, FALSE, FALSE, TRUE, TRUE},
    {"PERONDA", "XYZ", FALSE, FALSE, FALSE, FALSE, TRUE},
    {"PERONDA", "nvb", FALSE, FALSE, FALSE, FALSE, TRUE},
    {"MAGNOLT", "", FALSE, FALSE, FALSE, FALSE, TRUE},
    {"quirent", "QK", FALSE, FALSE, FALSE, FALSE, FALSE},
    {"QUIRENT ", "QK", FALSE, FALSE, FALSE, FALSE, FALSE},
    {"TAMIR", "", FALSE, FALSE, FALSE, FALSE, FALSE},
    {"", "", FALSE, FALSE, FALSE, FALSE, FALSE},
};

TEST(ItemLines, Table) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(std::string(c.line) + "/" + c.model);
    CPolozkaVELUNA p;
    p.m_Linie = c.line;
    p.m_Model = c.model;
    EXPECT_EQ(p.JeTIBERON(), c.tiberon);
    EXPECT_EQ(p.JeQUIRENT(), c.quirent);
    EXPECT_EQ(p.JeZENTARO(), c.zentaro);
    EXPECT_EQ(p.JePERONDA(), c.peronda);
    EXPECT_EQ(p.JeKonvektor(), c.konvektor);
  }
}

TEST(ItemEquality, RadiatorsByColourConvectorsByGrille) {
  CPolozkaVELUNA a, b;
  a.m_Linie = b.m_Linie = "TAMIR";
  a.m_Specifikace = b.m_Specifikace = "22-600/1000";
  a.m_KodMrizky = "A";
  b.m_KodMrizky = "B";
  EXPECT_TRUE(a.JeShodna(b));
  b.m_Barva = 12;
  EXPECT_FALSE(a.JeShodna(b));
  EXPECT_FALSE(a.MaStejneOznaceni(b));

  a.m_Linie = b.m_Linie = "QUIRENT";
  EXPECT_FALSE(a.JeShodna(b));
  b.m_KodMrizky = "A";
  EXPECT_TRUE(a.JeShodna(b));  // colours differ
  b.m_Specifikace = "22-600/1001";
  EXPECT_FALSE(a.JeShodna(b));
  b.m_Specifikace = "22-600/1000";
  b.m_KodMrizky = "a";
  EXPECT_FALSE(a.JeShodna(b));
}

// Rows of one designation merge only when everything that prices them is
// the same too: a merge then keeps every total. Prices not set on both
// rows count as the same.
TEST(ItemEquality, EverythingThatPricesTheRowMustBeTheSame) {
  const struct {
    const char* name;
    void (*change)(CPolozkaVELUNA&);
    bool same;
  } cases[] = {
      {"nothing", [](CPolozkaVELUNA&) {}, true},
      {"price", [](CPolozkaVELUNA& p) { p.m_Cena = 2801; }, false},
      {"colour surcharge", [](CPolozkaVELUNA& p) { p.m_PriplatekBarvy = 1.15; }, false},
      {"grille price", [](CPolozkaVELUNA& p) { p.m_CenaMrizky = 1000; }, false},
      {"lengthwise surcharge", [](CPolozkaVELUNA& p) { p.m_PriplatekPodelna = 0.1; }, false},
      {"lacquer surcharge", [](CPolozkaVELUNA& p) { p.m_PriplatekNater = 0.3; }, false},
      {"spacer surcharge", [](CPolozkaVELUNA& p) { p.m_PriplatekDistance = 0.1; }, false},
      {"line, the summary's group", [](CPolozkaVELUNA& p) { p.m_Linie = "PERONDA"; }, false},
      {"count", [](CPolozkaVELUNA& p) { p.m_Pocet = 7; }, true},
      {"number", [](CPolozkaVELUNA& p) { p.m_Cislo = 2009; }, true},
  };
  for (const auto& c : cases) {
    CPolozkaVELUNA a, b;
    for (CPolozkaVELUNA* p : {&a, &b}) {
      p->m_Linie = "QUIRENT";
      p->m_Specifikace = "QPK-110-260-1250";
      p->m_KodMrizky = "WZ-120264106Y";
      p->m_Cena = 2800;
      p->m_CenaMrizky = 1120;
    }
    c.change(b);
    EXPECT_EQ(c.same, !!a.JeShodna(b)) << c.name;
    EXPECT_EQ(c.same, !!b.JeShodna(a)) << c.name;
    EXPECT_TRUE(a.MaStejneOznaceni(b)) << c.name;
  }
  CPolozkaVELUNA a, b;
  a.m_Cena = NENASTAVENO;
  b.m_Cena = NENASTAVENO;
  EXPECT_TRUE(a.JeShodna(b));
  b.m_Cena = 0;
  EXPECT_FALSE(a.JeShodna(b));
}

TEST(LineEquality, ByNameOrCodeAndPrice) {
  CMrizka m1, m2;
  m1.m_ObjednaciKod = m2.m_ObjednaciKod = "WZ-120301100Y";
  m1.m_Cena = m2.m_Cena = 5.0;
  m2.m_Pocet = 3;
  EXPECT_TRUE(m1.JeShodna(m2));
  m2.m_ObjednaciKod = "wz-120301100y";
  EXPECT_FALSE(m1.JeShodna(m2));
  EXPECT_FALSE(m1.MaStejneOznaceni(m2));
  m2.m_ObjednaciKod = m1.m_ObjednaciKod;
  for (double CMrizka::*field : {&CMrizka::m_Cena, &CMrizka::m_PriplatekPodelna, &CMrizka::m_PriplatekNater,
                                 &CMrizka::m_PriplatekDistance}) {
    const double kept = m2.*field;
    m2.*field += 0.1;
    EXPECT_FALSE(m1.JeShodna(m2));
    EXPECT_TRUE(m1.MaStejneOznaceni(m2));
    m2.*field = kept;
  }
  // Not priced yet: no order code, no designation, never merged.
  CMrizka bare1, bare2;
  EXPECT_FALSE(bare1.JeShodna(bare2));
  EXPECT_FALSE(bare1.MaStejneOznaceni(bare2));

  CPrislusenstvi a1, a2;
  a1.m_Nazev = a2.m_Nazev = "Hlavice";
  a1.m_Cena = a2.m_Cena = 125.5;
  a2.m_Pocet = 4;
  EXPECT_TRUE(a1.JeShodna(a2));
  a2.m_Cena = 200;
  EXPECT_FALSE(a1.JeShodna(a2));
  EXPECT_TRUE(a1.MaStejneOznaceni(a2));
  a2.m_Cena = 125.5;
  a2.m_Nazev = "hlavice";
  EXPECT_FALSE(a1.JeShodna(a2));

  CPolozkaKalkulace k;
  k.m_Nazev = "Příslušenství";
  CProvize p;
  p.m_Nazev = "Příslušenství";
  EXPECT_TRUE(p.JeShodna(k));
  p.m_Nazev = "příslušenství";
  EXPECT_FALSE(p.JeShodna(k));
}

TEST(CalculationLines, RatesMoveBothWaysSumsReset) {
  CPolozkaKalkulace k;
  k.m_Priznaky = CPolozkaKalkulace::druhModel;
  k.m_Nazev = "TAMIR";
  k.m_Provize = 5.0;
  k.m_Rabat = 2.5;
  k.m_ZakladniCena = k.m_CenaSPriplatky = k.m_NabidkovaCena = 100.0;
  k.m_CastkaProvize = k.m_CastkaRabatu = k.m_ZakladProvize = k.m_ZakladRabatu = 7.0;
  k.m_Pocet = 4;

  CProvize p;
  p.m_Priznaky = 3;
  p = k;
  EXPECT_STREQ(p.m_Nazev, "TAMIR");
  EXPECT_EQ(p.m_Provize, 5.0);
  EXPECT_EQ(p.m_Rabat, 2.5);
  EXPECT_EQ(p.m_Priznaky, 3);

  k.ResetSum();
  EXPECT_EQ(k.m_Priznaky, CPolozkaKalkulace::druhModel);
  EXPECT_STREQ(k.m_Nazev, "TAMIR");
  EXPECT_EQ(k.m_Provize, 5.0);
  EXPECT_EQ(k.m_Rabat, 2.5);
  EXPECT_EQ(k.m_ZakladniCena + k.m_CenaSPriplatky + k.m_NabidkovaCena, 0.0);
  EXPECT_EQ(k.m_CastkaProvize + k.m_CastkaRabatu + k.m_ZakladProvize + k.m_ZakladRabatu, 0.0);
  EXPECT_EQ(k.m_Pocet, 0);

  p.m_Provize = 1.0;
  p.m_Rabat = 0.5;
  k.PrevezmiProvizi(p);
  EXPECT_EQ(k.m_Provize, 1.0);
  EXPECT_EQ(k.m_Rabat, 0.5);
  k.Reset();
  EXPECT_TRUE(k.m_Nazev.IsEmpty());
  EXPECT_EQ(k.m_Provize, 0.0);
}

// --- Order codes and finish names ------------------------------------------

struct CodeCase {
  int length, width, finish, colour;
  const char* code;  // "--": not built, the field keeps its old text
};

const CodeCase kCodeCases[] = {
    {120, 30, 11, 0, "WZ-120301100Y"},
    {80, 26, 41, 6, "WZ-080264106Y"},
    {300, 8, 52, 9, "WZ-300085209Y"},
    {5, 100, 11, 1, "WZ-0051001101Y"},
    {0, 30, 11, 0, "--"},
    {120, 0, 11, 0, "--"},
    {120, 30, 0, 0, "--"},
    {-120, 30, 11, 0, "--"},
};

TEST(OrderCodes, GrilleLineAndConvectorGrille) {
  for (const CodeCase& c : kCodeCases) {
    SCOPED_TRACE(c.code);
    CMrizka m;
    m.m_ObjednaciKod = "stary";
    m.m_Delka = c.length;
    m.m_Sirka = c.width;
    m.m_Povrch = c.finish;
    m.m_Barva = c.colour;
    bool built = strcmp(c.code, "--") != 0;
    EXPECT_STREQ(m.DejObjednaciKod(), c.code);
    EXPECT_STREQ(m.m_ObjednaciKod, built ? c.code : "stary");

    CPolozkaVELUNA p;
    p.m_KodMrizky = "stary";
    p.m_DelkaMrizky = c.length;
    p.m_SirkaMrizky = c.width;
    p.m_PovrchMrizky = c.finish;
    p.m_BarvaMrizky = c.colour;
    EXPECT_STREQ(p.DejObjednaciKodMrizky(), c.code);
    EXPECT_STREQ(p.m_KodMrizky, built ? c.code : "stary");
  }
}

TEST(OrderCodes, FinishNames) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "Není"},     {11, "Hliník - stříbrný"}, {12, "Hliník - bronz tmavý"},
               {13, "Hliník - bronz světlý"}, {20, "Buk"}, {21, "Dub"}, {22, "Mahagon"},
               {30, "Nerez"},   {41, "Ocel"}, {14, ""}, {53, ""}, {-1, ""}, {1000, ""}};
  for (const auto& c : cases) EXPECT_STREQ(GrilleFinishName(c.code), c.name) << c.code;
  // The designs: one word for 40; one name with the aluminium shades for 50 to 52.
  EXPECT_NE(GrilleFinishName(40)[0], 0);
  EXPECT_EQ(strchr(GrilleFinishName(40), ' '), nullptr);
  CString design(GrilleFinishName(50));
  ASSERT_GT(design.GetLength(), (int)strlen(" - stříbrný"));
  CString base = design.Left(design.GetLength() - (int)strlen(" - stříbrný"));
  EXPECT_STREQ(design, base + " - stříbrný");
  EXPECT_STREQ(GrilleFinishName(51), base + " - bronz tmavý");
  EXPECT_STREQ(GrilleFinishName(52), base + " - bronz světlý");
}

}  // namespace
