// The link repair and the reverse links found through indexes: the cases an
// index can get wrong (letter case, older texts, missing rooms, several
// links), and a large mixed job whose outcome must equal the one the full
// scans gave (kept in tests/data, written by them).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "balance_support.h"

namespace {

using balance::FpTrapy;
using balance::TestUloha;

class IndexVazeb : public FpTrapy {
protected:
  TestUloha uloha;
};

// Lookups by number ignore case and take the first room of the group; the
// reverse links compare numbers exactly.
TEST_F(IndexVazeb, NumbersDifferingOnlyInCase) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* male = uloha.Mistnost(skupina, "101a");
  CMistnost* velke = uloha.Mistnost(skupina, "101A");
  CMistnost* b = uloha.Mistnost(skupina, "102", 1000.0);
  uloha.Vazba(b, "101A", 40);
  uloha.data.Update_vazby();
  ASSERT_EQ(b->m_Vazby.Count, 1);
  EXPECT_EQ(b->m_Vazby.Array[0]->m_CisloSkupiny, 1);
  EXPECT_DOUBLE_EQ(male->m_Qdjm, 400.0);
  EXPECT_DOUBLE_EQ(velke->m_Qdjm, 0.0);
  EXPECT_EQ(male->m_Vytapene.Count, 0);
  ASSERT_EQ(velke->m_Vytapene.Count, 1);
  EXPECT_STREQ(velke->m_Vytapene[0]->m_Cislo, "102");
}

// The older one-room text is found ignoring case and becomes a link to the
// room's own number; before the repair the reverse links compare the trimmed
// text exactly.
TEST_F(IndexVazeb, RoomNamedByItsOlderText) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* cil = uloha.Mistnost(skupina, "102B");
  CMistnost* a = uloha.Mistnost(skupina, "101", 600.0);
  CMistnost* c = uloha.Mistnost(skupina, "103", 700.0);
  a->m_VytapejiciText = " 102B ";
  c->m_VytapejiciText = "102b";
  TIndirectArray<CMistnost> sTexty(2, 2, 0);
  sTexty.Add(a);
  sTexty.Add(c);
  uloha.data.ObnovVytapene(sTexty, cil);
  ASSERT_EQ(cil->m_Vytapene.Count, 1);
  EXPECT_STREQ(cil->m_Vytapene[0]->m_Cislo, "101");
  EXPECT_DOUBLE_EQ(cil->m_Vytapene[0]->m_Qdjm, 600.0);

  c->m_VytapejiciText = "102b";
  a->m_VytapejiciText.Empty();
  uloha.data.Update_vazby();
  EXPECT_TRUE(c->m_VytapejiciText.IsEmpty());
  ASSERT_EQ(c->m_Vazby.Count, 1);
  EXPECT_STREQ(c->m_Vazby.Array[0]->m_Cislo, "102B");
  EXPECT_EQ(c->m_Vazby.Array[0]->m_Podil, 0);
  ASSERT_EQ(cil->m_Vytapene.Count, 1);
  EXPECT_STREQ(cil->m_Vytapene[0]->m_Cislo, "103");
}

// Links to a room, a group or a group letter that does not exist go.
TEST_F(IndexVazeb, LinksToMissingRoomsAreRemoved) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  uloha.Skupina(2, 'b');
  CMistnost* a = uloha.Mistnost(skupina, "101");
  uloha.Mistnost(skupina, "102");
  uloha.Vazba(a, "999", 10);
  uloha.Vazba(a, "102", 10, 3);
  uloha.Vazba(a, "102", 10, 2, 'c');
  uloha.Vazba(a, "", 10);
  uloha.Vazba(a, "102", 10);
  uloha.data.Update_vazby();
  ASSERT_EQ(a->m_Vazby.Count, 1);
  EXPECT_STREQ(a->m_Vazby.Array[0]->m_Cislo, "102");
  EXPECT_EQ(a->m_Vazby.Array[0]->m_CisloSkupiny, 1);
  EXPECT_EQ(uloha.data.m_Zmeneno, 1);
}

// One room heated by two others, one of them also heating a third: each
// heating room lists what it heats in the order of the rooms and links.
TEST_F(IndexVazeb, RoomHeatedBySeveralRooms) {
  CProvozniSkupina* skupina = uloha.Skupina(1);
  CMistnost* x = uloha.Mistnost(skupina, "110", 2000.0);
  CMistnost* y = uloha.Mistnost(skupina, "111", 1000.0);
  CMistnost* p = uloha.Mistnost(skupina, "120");
  CMistnost* q = uloha.Mistnost(skupina, "121");
  uloha.Vazba(x, "120", 25);
  uloha.Vazba(x, "121", 50);
  uloha.Vazba(y, "120", 10);
  uloha.data.Update_vazby();
  EXPECT_DOUBLE_EQ(p->m_Qdjm, 500.0 + 100.0);
  EXPECT_DOUBLE_EQ(q->m_Qdjm, 1000.0);
  ASSERT_EQ(p->m_Vytapene.Count, 2);
  EXPECT_STREQ(p->m_Vytapene[0]->m_Cislo, "110");
  EXPECT_STREQ(p->m_Vytapene[1]->m_Cislo, "111");
  ASSERT_EQ(q->m_Vytapene.Count, 1);
  EXPECT_DOUBLE_EQ(q->m_Vytapene[0]->m_Qdjm, 1000.0);
  EXPECT_DOUBLE_EQ(x->SumaQzjm(), 1500.0);
}

// Everything the repair and the reverse links leave in the job, as text.
std::string Popis(const CDataKALV& data) {
  std::ostringstream out;
  out << "changed " << data.m_Zmeneno << "\n";
  for (int s = 0; s < data.m_Skupiny.Count; s++) {
    const CProvozniSkupina* g = data.m_Skupiny.Array[s];
    out << "group " << g->m_Cislo << " '" << (g->m_Index ? g->m_Index : '-') << "'\n";
    for (int m = 0; m < g->m_Mistnosti.Count; m++) {
      const CMistnost* r = g->m_Mistnosti.Array[m];
      out << " room [" << static_cast<const char*>(r->m_Cislo) << "] Qdjm " << r->m_Qdjm << " text ["
          << static_cast<const char*>(r->m_VytapejiciText) << "]\n";
      for (int v = 0; v < r->m_Vazby.Count; v++) {
        const CVytapejiciMistnost* l = r->m_Vazby.Array[v];
        out << "  link [" << static_cast<const char*>(l->m_Cislo) << "] " << l->m_CisloSkupiny << " '"
            << (l->m_IndexSkupiny ? l->m_IndexSkupiny : '-') << "' " << l->m_Podil << "% " << l->m_Qdjm << "\n";
      }
      for (int v = 0; v < r->m_Vytapene.Count; v++) {
        const CVytapejiciMistnost* h = r->m_Vytapene[v];
        out << "  heats [" << static_cast<const char*>(h->m_Cislo) << "] " << h->m_CisloSkupiny << " '"
            << (h->m_IndexSkupiny ? h->m_IndexSkupiny : '-') << "' " << h->m_Qdjm << "\n";
      }
    }
  }
  return out.str();
}

// Groups with and without letters, one number twice; rooms whose numbers
// repeat across groups and differ in case; links with and without groups,
// to missing rooms and groups; older texts, some naming a linked room.
void NaplnSmisenou(TestUloha& uloha) {
  const char* const pismena = "aAbB";
  CProvozniSkupina* skupiny[] = {uloha.Skupina(1), uloha.Skupina(2, 'a'), uloha.Skupina(2),
                                 uloha.Skupina(1)};
  unsigned nahoda = 12345;
  auto dalsi = [&nahoda](unsigned n) {
    nahoda = nahoda * 1103515245u + 12345u;
    return (nahoda >> 16) % n;
  };
  auto cislo = [&](unsigned i) {
    std::string text = std::to_string(100 + i % 25);
    if (i % 3 == 0) text += pismena[dalsi(4)];
    return text;
  };
  for (int i = 0; i < 120; i++) {
    CMistnost* r = uloha.Mistnost(skupiny[dalsi(4)], cislo(dalsi(40)).c_str(), 500.0 + dalsi(20) * 50);
    if (dalsi(3) == 0) r->m_Priznaky |= CMistnost::PODLE_SKUPINY;
    int vazby = dalsi(4) == 0 ? 0 : dalsi(3);
    for (int v = 0; v < vazby; v++) {
      switch (dalsi(4)) {
        case 0: uloha.Vazba(r, cislo(dalsi(40)).c_str(), 5 * dalsi(10)); break;
        case 1: uloha.Vazba(r, cislo(dalsi(40)).c_str(), 5 * dalsi(10), 2, 'a'); break;
        case 2: uloha.Vazba(r, cislo(dalsi(40)).c_str(), 5 * dalsi(10), 1 + dalsi(3)); break;
        default: uloha.Vazba(r, cislo(dalsi(40)).c_str(), 5 * dalsi(10), 2, dalsi(2) ? 'a' : 'b');
      }
    }
    if (dalsi(3) == 0) r->m_VytapejiciText = dalsi(2) ? cislo(dalsi(40)).c_str() : (" " + cislo(dalsi(40)) + " ").c_str();
  }
}

TEST_F(IndexVazeb, MixedJobEqualsTheFullScans) {
  NaplnSmisenou(uloha);
  uloha.data.Update_vazby();
  const std::string popis = Popis(uloha.data);
  const std::vector<unsigned char> ocekavane =
      testsupport::ReadFileBytes(testsupport::DataPath("link_index_mixed.txt"));
  EXPECT_EQ(std::string(ocekavane.begin(), ocekavane.end()), popis);
}

}  // namespace
