// Room heat balance: QMc, QMi, QMu, Qzjm, Qdjm, the radiators' QTp, heating
// links with their repair, and the "Dodává do" list.
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>

#include "CallStack.h"
#include "balance_support.h"

namespace {

using balance::FpTrapy;
using balance::TestUloha;

class Bilance : public FpTrapy {
protected:
  TestUloha uloha;
};

// Two rooms of group 1; 102 heats 101 with 30 % of 101's required output.
//   101: Q 1200 → QMc 1200; link output 0.30 × 1200 = 360 = Qzjm; QMu 1200 − 360 = 840;
//        two radiators of QTn 1000 at 70/10 °C in 20 °C: dT 45, (45/50)^1.3 = 0.87200 → 872 W each;
//        QMi 1744; still to install 1200 − 360 = 840; each radiator QTp 840 / 2 = 420.
//   102: Q 1500, Pp 1.1 → QMc 1650; Qdjm 360; Qjz 300; QMu 1650 + 360 = 2010;
//        one radiator of QTn 2000 at 75/15 °C in 24 °C: c = 36/51 = 0.706, arithmetic
//        dT 67.5 − 24 = 43.5, (43.5/50)^1.3 = 0.83440 → 1668.8 → 1669 W;
//        QMi 1669 + 300 = 1969; still to install 1650 − 300 + 360 = 1710; QTp 2010 − 300 = 1710.
TEST_F(Bilance, TwoRoomsWithOneHeatingLink) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101", 1200.0);
  CMistnost* b = uloha.Mistnost(skupina, "102", 1500.0);
  b->m_Pp = 1.1;
  b->m_Qjz = 300.0;
  b->m_ti = 24.0;
  CKUTelesa* maly = balance::NoveTeleso("T", "VK 22-600", 1);
  CKUTelesa* velky = balance::NoveTeleso("T", "VK 22-900", 2);
  velky->m_QTn = 2000.0;
  ASSERT_EQ(uloha.data.m_KUZak.Zarad(maly), 1);
  ASSERT_EQ(uloha.data.m_KUZak.Zarad(velky), 1);
  CTeleso* a1 = uloha.Radiator(a, maly);
  CTeleso* a2 = uloha.Radiator(a, maly);
  CTeleso* b1 = uloha.Radiator(b, velky, 75.0, 15.0);
  CVytapejiciMistnost* vazba = uloha.Vazba(a, "102", 30);

  uloha.data.Update_vazby();

  EXPECT_EQ(vazba->m_CisloSkupiny, 1);  // the link now names its group
  EXPECT_EQ(vazba->m_Qdjm, 360.0);
  EXPECT_EQ(uloha.data.m_Zmeneno, 0);

  EXPECT_DOUBLE_EQ(a->DejPozadovanyVykon(), 1200.0);
  EXPECT_DOUBLE_EQ(a->SumaQzjm(), 360.0);
  EXPECT_EQ(a->SumaQzjm_proc(), 30);
  EXPECT_DOUBLE_EQ(a->m_Qdjm, 0.0);
  EXPECT_DOUBLE_EQ(a->DejPotrebnyVykon(), 840.0);
  EXPECT_DOUBLE_EQ(a->DejInstalovanyVykon(), 1744.0);
  EXPECT_DOUBLE_EQ(a->DejVykonKInstalaci(), 840.0);

  EXPECT_DOUBLE_EQ(b->DejPozadovanyVykon(), 1650.0);
  EXPECT_DOUBLE_EQ(b->SumaQzjm(), 0.0);
  EXPECT_DOUBLE_EQ(b->m_Qdjm, 360.0);
  EXPECT_DOUBLE_EQ(b->DejPotrebnyVykon(), 2010.0);
  EXPECT_DOUBLE_EQ(b->DejInstalovanyVykon(), 1969.0);
  EXPECT_DOUBLE_EQ(b->DejVykonKInstalaci(), 1710.0);

  EXPECT_EQ(a1->Dej_QTr(), 872);
  EXPECT_EQ(a2->Dej_QTr(), 872);
  EXPECT_EQ(b1->Dej_QTr(), 1669);
  EXPECT_DOUBLE_EQ(a1->m_QTp, 420.0);
  EXPECT_DOUBLE_EQ(a2->m_QTp, 420.0);
  EXPECT_DOUBLE_EQ(b1->m_QTp, 1710.0);

  EXPECT_STREQ(a->DejVytapejiciMistnosti(), "102");
  EXPECT_STREQ(b->DejVytapeneMistnosti(), "101");
  EXPECT_STREQ(a->DejVytapeneMistnosti(), "");
  ASSERT_EQ(b->m_Vytapene.Count, 1);
  CVytapejiciMistnost* zaznam = b->m_Vytapene[0];
  EXPECT_STREQ(zaznam->m_Cislo, "101");
  EXPECT_STREQ(zaznam->m_Popis, "Místnost 101");
  EXPECT_EQ(zaznam->m_CisloSkupiny, 1);
  EXPECT_EQ(zaznam->m_Qdjm, 360.0);

  EXPECT_EQ(skupina->SumaPozadovanyVykon(), 2850);
}

TEST_F(Bilance, RequiredOutputOfARoom) {
  struct Row {
    const char* label;
    double Qv; int spinacQv; double Pp; double Qzp; int KQzp;
    double QMc, kInstalaci;
  } rows[] = {
      // (1000 + 200) × 1.1 − 100
      {"all terms", 200.0, 1, 1.1, 100.0, 1, 1220.0, 1220.0},
      {"Qv switched off", 200.0, 0, 1.1, 100.0, 1, 1000.0, 1000.0},
      {"Qzp not subtracted", 200.0, 1, 1.1, 100.0, 0, 1320.0, 1320.0},
      // A negative Qv counts only in the output still to install: (1000 − 200) × 1.1 − 100
      {"negative Qv", -200.0, 1, 1.1, 100.0, 1, 1000.0, 780.0},
      {"Qv and Qzp not set", NENASTAVENO, 1, 1.0, NENASTAVENO, 1, 1000.0, 1000.0},
      {"Qv and Qzp NaN", NAN, 1, 1.0, NAN, 1, 1000.0, 1000.0},
  };
  CMistnost* mistnost = uloha.Mistnost(uloha.Skupina(1), "101");
  for (const Row& row : rows) {
    mistnost->m_Qv = row.Qv;
    mistnost->m_SpinacQv = row.spinacQv;
    mistnost->m_Pp = row.Pp;
    mistnost->m_Qzp = row.Qzp;
    mistnost->m_KQzp = row.KQzp;
    EXPECT_NEAR(mistnost->DejPozadovanyVykon(), row.QMc, 1e-9) << row.label;
    EXPECT_NEAR(mistnost->DejVykonKInstalaci(), row.kInstalaci, 1e-9) << row.label;
  }
}

TEST_F(Bilance, InstalledOutputAddsOtherSources) {
  CMistnost* mistnost = uloha.Mistnost(uloha.Skupina(1), "101");
  uloha.data.m_KUZak.Zarad(balance::NoveTeleso());
  uloha.Radiator(mistnost, uloha.data.m_KUZak.m_Telesa.Array[0]);  // 872 W
  mistnost->m_VykonSm = 100;
  mistnost->m_VykonPr = 50;
  mistnost->m_Qjz = 200.0;
  mistnost->m_Qpdl = 400.0;
  EXPECT_DOUBLE_EQ(mistnost->DejInstalovanyVykon(), 872.0 + 100 + 50 + 200 + 400);
  mistnost->m_Qjz = -200.0;
  mistnost->m_Qpdl = NENASTAVENO;
  EXPECT_DOUBLE_EQ(mistnost->DejInstalovanyVykon(), 872.0 + 100 + 50);
}

TEST_F(Bilance, RemainingOutputBelowHalfAWattIsZero) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* mistnost = uloha.Mistnost(skupina, "101", 1000.4);
  uloha.Mistnost(skupina, "102");
  uloha.Vazba(mistnost, "102", 100)->m_Qdjm = 1000.0;
  EXPECT_EQ(mistnost->DejPotrebnyVykon(), 0.0);
  mistnost->m_Q = 1000.5;
  EXPECT_EQ(mistnost->DejPotrebnyVykon(), 0.5);
  mistnost->m_Q = 999.5;
  EXPECT_EQ(mistnost->DejPotrebnyVykon(), -0.5);
}

TEST_F(Bilance, RequiredOutputOfTheRadiators) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  // QMu 120 over three radiators: 40 each, raised to 50.
  CMistnost* mala = uloha.Mistnost(skupina, "101", 120.0);
  for (int i = 0; i < 3; i++) uloha.Radiator(mala, nullptr);
  // QMu 3000, Qjz 500, one radiator fixed at 800: the other (3000 − 500) / 2.
  CMistnost* velka = uloha.Mistnost(skupina, "102", 3000.0);
  velka->m_Qjz = 500.0;
  CTeleso* pevny = uloha.Radiator(velka, nullptr);
  CTeleso* volny = uloha.Radiator(velka, nullptr);
  pevny->m_QTp = 800.0;
  pevny->m_Priznaky |= CTeleso::FIX_QTP;
  // Floor outputs and floor heating come off too: (2000 − 100 − 200 − 300) / 1.
  CMistnost* podlaha = uloha.Mistnost(skupina, "103", 2000.0);
  podlaha->m_VykonSm = 100;
  podlaha->m_VykonPr = 200;
  podlaha->m_Qpdl = 300.0;
  CTeleso* jediny = uloha.Radiator(podlaha, nullptr);
  // A room without radiators changes nothing; one with a NaN loss has no
  // required output, so its radiators' share is not set either.
  uloha.Mistnost(skupina, "104");
  CMistnost* poskozena = uloha.Mistnost(skupina, "105", NAN);
  CTeleso* poskozeny = uloha.Radiator(poskozena, nullptr);

  uloha.data.Update_QTp();

  for (int i = 0; i < 3; i++) EXPECT_EQ(mala->m_Telesa.Array[i]->m_QTp, 50.0);
  EXPECT_EQ(pevny->m_QTp, 800.0);
  EXPECT_EQ(volny->m_QTp, 1250.0);
  EXPECT_EQ(jediny->m_QTp, 1400.0);
  EXPECT_EQ(poskozeny->m_QTp, NENASTAVENO);
}

TEST_F(Bilance, LinkOutputIsRoundedShareOfRequiredOutput) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101", 1001.0);
  CMistnost* b = uloha.Mistnost(skupina, "102");
  CMistnost* c = uloha.Mistnost(skupina, "103");
  uloha.Vazba(a, "102", 33);  // 330.33 → 330
  uloha.Vazba(a, "103", 50);  // 500.5 → 501, halves away from zero
  uloha.data.Update_vazby();
  EXPECT_EQ(a->m_Vazby.Array[0]->m_Qdjm, 330.0);
  EXPECT_EQ(a->m_Vazby.Array[1]->m_Qdjm, 501.0);
  EXPECT_EQ(b->m_Qdjm, 330.0);
  EXPECT_EQ(c->m_Qdjm, 501.0);
  EXPECT_EQ(a->SumaQzjm_proc(), 83);
  EXPECT_STREQ(a->DejVytapejiciMistnosti(), "více");
  // Both heat 101; 101 heats nobody.
  EXPECT_STREQ(b->DejVytapeneMistnosti(), "101");
  EXPECT_STREQ(a->DejVytapeneMistnosti(), "");
}

TEST_F(Bilance, RoomHeatingSeveralRoomsSaysMore) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* kotelna = uloha.Mistnost(skupina, "100");
  uloha.Vazba(uloha.Mistnost(skupina, "101"), "100", 10);
  uloha.Vazba(uloha.Mistnost(skupina, "102"), "100", 20);
  uloha.data.Update_vazby();
  EXPECT_STREQ(kotelna->DejVytapeneMistnosti(), "více");
  EXPECT_EQ(kotelna->m_Vytapene.Count, 2);
  EXPECT_DOUBLE_EQ(kotelna->m_Qdjm, 100.0 + 200.0);
}

// 101 names 102 only in the older text form: the whole of QMc(101) comes from
// 102 until the link repair turns the text into a link with share 0.
TEST_F(Bilance, OldHeatingRoomTextBecomesALinkWithShareZero) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101", 800.0);
  CMistnost* b = uloha.Mistnost(skupina, "102");
  a->m_VytapejiciText = "102";

  uloha.data.Update_Qdjm();
  EXPECT_DOUBLE_EQ(a->SumaQzjm(), 800.0);
  EXPECT_EQ(a->SumaQzjm_proc(), 100);
  EXPECT_DOUBLE_EQ(a->DejVykonKInstalaci(), 0.0);
  EXPECT_DOUBLE_EQ(b->m_Qdjm, 800.0);
  EXPECT_STREQ(a->DejVytapejiciMistnosti(), "102");
  // The "Dodává do" list of the job takes the output still to install, 0 here.
  EXPECT_STREQ(b->DejVytapeneMistnosti(), "101");
  EXPECT_EQ(b->m_Vytapene[0]->m_Qdjm, 0.0);

  uloha.data.Update_vazby();
  EXPECT_TRUE(a->m_VytapejiciText.IsEmpty());
  ASSERT_EQ(a->m_Vazby.Count, 1);
  EXPECT_STREQ(a->m_Vazby.Array[0]->m_Cislo, "102");
  EXPECT_EQ(a->m_Vazby.Array[0]->m_Podil, 0);
  EXPECT_EQ(a->m_Vazby.Array[0]->m_CisloSkupiny, 1);
  EXPECT_DOUBLE_EQ(a->SumaQzjm(), 0.0);
  EXPECT_DOUBLE_EQ(b->m_Qdjm, 0.0);
  EXPECT_EQ(uloha.data.m_Zmeneno, 0);
}

TEST_F(Bilance, LinkRepair) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101");
  uloha.Mistnost(skupina, "102");
  // A link to a room that is gone, and an old text naming a room that is gone.
  uloha.Vazba(a, "999", 20);
  uloha.Vazba(a, "102", 10);
  CMistnost* c = uloha.Mistnost(skupina, "103");
  c->m_VytapejiciText = "998";

  uloha.data.Update_vazby();
  ASSERT_EQ(a->m_Vazby.Count, 1);
  EXPECT_STREQ(a->m_Vazby.Array[0]->m_Cislo, "102");
  EXPECT_EQ(uloha.data.m_Zmeneno, 1);
  EXPECT_TRUE(c->m_VytapejiciText.IsEmpty());
  EXPECT_EQ(c->m_Vazby.Count, 0);

  // An old text equal to an existing link's room goes, the link stays single.
  uloha.data.m_Zmeneno = 0;
  a->m_VytapejiciText = "102";
  uloha.data.Update_vazby();
  EXPECT_TRUE(a->m_VytapejiciText.IsEmpty());
  EXPECT_EQ(a->m_Vazby.Count, 1);
  EXPECT_EQ(uloha.data.m_Zmeneno, 1);
}

TEST_F(Bilance, LinkToARoomOfAnotherGroup) {
  CProvozniSkupina* prvni = uloha.Skupina(1);
  CProvozniSkupina* druha = uloha.Skupina(2, 'a');
  CMistnost* a = uloha.Mistnost(prvni, "101", 2000.0);
  CMistnost* b = uloha.Mistnost(druha, "201");
  uloha.Mistnost(prvni, "201");  // same number in group 1 takes nothing
  uloha.Vazba(a, "201", 25, 2, 'a');
  uloha.data.Update_vazby();
  EXPECT_DOUBLE_EQ(b->m_Qdjm, 500.0);
  EXPECT_DOUBLE_EQ(prvni->m_Mistnosti.Array[1]->m_Qdjm, 0.0);
  EXPECT_STREQ(b->DejVytapeneMistnosti(), "101");
  EXPECT_EQ(b->m_Vytapene[0]->m_CisloSkupiny, 1);
  // Group 2 without its letter is another group: the link is removed.
  a->m_Vazby.Array[0]->m_IndexSkupiny = 0;
  uloha.data.Update_vazby();
  EXPECT_EQ(a->m_Vazby.Count, 0);
  EXPECT_DOUBLE_EQ(b->m_Qdjm, 0.0);
}

// The job's "Dodává do" list takes stored link outputs; the reverse links of
// the link repair recompute them.
TEST_F(Bilance, ReverseLinksFromTheJobTakeStoredOutputs) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101", 1200.0);
  CMistnost* b = uloha.Mistnost(skupina, "102");
  uloha.Vazba(a, "102", 30, 1)->m_Qdjm = 123.0;
  uloha.data.ObnovVytapeneZUlohy(b);
  ASSERT_EQ(b->m_Vytapene.Count, 1);
  EXPECT_EQ(b->m_Vytapene[0]->m_Qdjm, 123.0);
  TIndirectArray<CMistnost> mistnosti(2, 2, 0);
  mistnosti.Add(a);
  mistnosti.Add(b);
  uloha.data.ObnovVytapene(mistnosti, b);
  ASSERT_EQ(b->m_Vytapene.Count, 1);
  EXPECT_EQ(b->m_Vytapene[0]->m_Qdjm, 360.0);
  EXPECT_EQ(a->m_Vazby.Array[0]->m_Qdjm, 123.0);  // the link itself is untouched
}

TEST_F(Bilance, CopiedGroupRecomputesHeatPassedWithinItself) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101", 1000.0);
  uloha.Mistnost(skupina, "102");
  uloha.Vazba(a, "102", 40, 7);  // a group number that the copy ignores
  CProvozniSkupina kopie(skupina);
  EXPECT_DOUBLE_EQ(skupina->m_Mistnosti.Array[1]->m_Qdjm, 0.0);
  EXPECT_DOUBLE_EQ(kopie.m_Mistnosti.Array[1]->m_Qdjm, 400.0);
  EXPECT_DOUBLE_EQ(kopie.m_Mistnosti.Array[0]->m_Vazby.Array[0]->m_Qdjm, 400.0);
}

TEST_F(Bilance, GroupTemperaturesGoToEveryRadiator) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101");
  CMistnost* b = uloha.Mistnost(skupina, "102");
  CTeleso* t1 = uloha.Radiator(a, nullptr);
  CTeleso* t2 = uloha.Radiator(b, nullptr);
  CTeleso* jinde = uloha.Radiator(uloha.Mistnost(uloha.Skupina(2), "201"), nullptr);
  skupina->NastavTw1(55.0);
  skupina->NastavDt(5.0);
  EXPECT_EQ(t1->m_tw1, 55.0);
  EXPECT_EQ(t2->m_tw1, 55.0);
  EXPECT_EQ(t1->m_dt, 5.0);
  EXPECT_EQ(t2->m_dt, 5.0);
  EXPECT_EQ(jinde->m_tw1, 70.0);
  EXPECT_EQ(jinde->m_dt, 10.0);
}

TEST_F(Bilance, FloorFromTheRoomNumber) {
  struct Row { const char* cislo; int pred; int po; } rows[] = {
      {"215", NENASTAVENO_INT, 2},      {"1203", NENASTAVENO_INT, 12},
      {"215a", NENASTAVENO_INT, 2},     {"99", NENASTAVENO_INT, NENASTAVENO_INT},
      {"12345", NENASTAVENO_INT, NENASTAVENO_INT}, {"15", NENASTAVENO_INT, NENASTAVENO_INT},
      {"05", NENASTAVENO_INT, NENASTAVENO_INT},    {"015", NENASTAVENO_INT, NENASTAVENO_INT},
      {"abc", NENASTAVENO_INT, NENASTAVENO_INT},   {"215", 4, 4},
      {"215", 0, 0},
  };
  for (const Row& row : rows) {
    CMistnost mistnost;
    mistnost.m_Cislo = row.cislo;
    mistnost.m_Podlazi = row.pred;
    mistnost.OdvodPodlazi();
    EXPECT_EQ(mistnost.m_Podlazi, row.po) << row.cislo << " " << row.pred;
  }
}

// A damaged job: losses and factors NaN or not set, a share that overflows.
// The whole balance runs without a floating-point trap.
TEST_F(Bilance, DamagedRoomValuesRaiseNoTrap) {
  CCallStack stack(0);
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* a = uloha.Mistnost(skupina, "101", NAN);
  CMistnost* b = uloha.Mistnost(skupina, "102", NENASTAVENO);
  a->m_Pp = NENASTAVENO;
  a->m_Qv = NAN;
  a->m_SpinacQv = 1;
  a->m_Qjz = NAN;
  a->m_Qpdl = NAN;
  b->m_Qdjm = NAN;
  uloha.Vazba(a, "102", 2000000000);
  uloha.Vazba(b, "101", -50);
  uloha.Radiator(a, nullptr);
  uloha.Radiator(b, nullptr);
  uloha.data.Update_vazby();
  skupina->NastavTw1(NAN);
  skupina->NastavDt(NENASTAVENO);
  a->DejPotrebnyVykon();
  a->DejInstalovanyVykon();
  a->DejVykonKInstalaci();
  b->DejPotrebnyVykon();
  EXPECT_EQ(a->m_Telesa.Array[0]->m_QTp, NENASTAVENO);
  EXPECT_STREQ(b->DejVytapeneMistnosti(), "101");
  // Rooms whose required output is not set add nothing to the group's.
  EXPECT_EQ(skupina->SumaPozadovanyVykon(), 0);
}

}  // namespace
