/*
 * Builds the choices for one grid cell as a SeznamHodnot, which the page then copies into its list
 * box. SeznamTeles and SeznamKonvektoru choose a builder by column number; the builders draw on
 * the catalogue tree, the selected model or row, or fixed tables. Model and row pointers travel as
 * entry data and still belong to the tree. The rest ranks and orders convector models, corrects
 * QUIRENT options and computes where the list goes on the screen.
 */
#include "PageVelunaSeznamy.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <utility>

#include "PageVeluna.h"
#include "PolozkaVELUNA.h"
#include "XKatalog.h"

// The header's extern declaration gives this const table external linkage. Barvy leaves its list
// unsorted, so the order here is the order shown.
const BarvaTelesa g_BarvyTeles[20] = {
    {10, "Bílá RAL 9016"},        {11, "Bílá RAL 9010"},       {12, "Bílá RAL 9003"},
    {13, "Slonová kost RAL 1015"}, {14, "Krémová RAL 9001"},    {20, "Světle šedá RAL 7035"},
    {21, "Šedá RAL 7038"},        {22, "Antracit RAL 7016"},   {23, "Stříbrná RAL 9006"},
    {30, "Béžová RAL 1013"},      {31, "Písková RAL 1014"},    {40, "Černá RAL 9005"},
    {41, "Černá matná RAL 9011"}, {50, "Červená RAL 3000"},    {51, "Vínová RAL 3005"},
    {60, "Modrá RAL 5010"},       {61, "Světle modrá RAL 5012"}, {70, "Zelená RAL 6005"},
    {80, "Hnědá RAL 8017"},       {99, "Ostatní barvy RAL"},
};

namespace {

// The manufacturer's type orders of the four convector lines.
const char* const kPoradiQUIRENT[] = {"QN",     "QNE",     "QNT",   "NBS",     "NBSK",    "QV",      "QVE",
                                      "KAVRO",  "KAVRO-E", "MELVO", "MELVO-E", "DRANTU", "DRANTU-E", "QK"};
const char* const kPoradiPERONDA[] = {"NVB", "NVA", "NVC", "HKW", "HKA", "HKB", "PDV", "PDN"};
const char* const kPoradiMAGNOLT[] = {"MN", "MS", "MV"};
const char* const kPoradiZENTARO[] = {"ZP", "ZS", "ZL", "ZV", "ZK"};

// pocet must equal the length of the array behind typy, which is a bare pointer; a type added to
// an order needs its count raised in kPoradi as well.
struct PoradiLinie {
  const char* linie;
  const char* const* typy;
  int pocet;
};
const PoradiLinie kPoradi[] = {
    {"QUIRENT", kPoradiQUIRENT, 14},
    {"PERONDA", kPoradiPERONDA, 8},
    {"MAGNOLT", kPoradiMAGNOLT, 3},
    {"ZENTARO", kPoradiZENTARO, 5},
};

// The name must match exactly, letter case included. Null, for a null or unknown line, tells
// SeradModely to keep the tree's order.
const PoradiLinie* TabulkaLinie(const char* linie) {
  for (const PoradiLinie& p : kPoradi)
    if (linie && strcmp(p.linie, linie) == 0) return &p;
  return nullptr;
}

// Fixed entries: a text and its code.
void PridejVse(SeznamHodnot& s, std::initializer_list<std::pair<const char*, int>> volby) {
  for (const auto& v : volby) s.Pridej(v.first, (DWORD_PTR)v.second);
}

std::string Format(const char* format, int value) {
  char text[32];
  snprintf(text, sizeof(text), format, value);
  return text;
}

// The type tests look at the type text upper-cased.
bool TypObsahuje(const CPolozkaVELUNA& polozka, const char* slovo) {
  CString typ = polozka.m_Model;
  typ.MakeUpper();
  // Finds part of the text, so "KAVRO" also covers "KAVRO-E". The word itself is not upper-cased
  // and has to be passed in capitals.
  return typ.Find(slovo) >= 0;
}

// Lines of the tree's models, one entry per line.
SeznamHodnot Linie(const CPolozkaVELUNA& polozka, CXKZnacka& strom) {
  SeznamHodnot s;
  s.serazeny = true;
  s.celyText = true;
  // Several models share a line, so repeated names are dropped; the data is 0 because no single
  // model stands behind the entry.
  for (int i = 0; i < strom.m_Modely.Count; i++) s.Pridej((const char*)strom.m_Modely[i]->m_Nazev, 0, true);
  s.predvyber = (const char*)polozka.m_Linie;
  return s;
}

// A size the item has not set yet matches any radiator.
bool Odpovida(int rozmer, int polozky) { return polozky <= 0 || rozmer == polozky; }

// One size (rozmer) of the row's radiators that pass odpovida, each value
// once, shown by format; the item's own value (vybrany) starts selected.
template <class Filtr>
SeznamHodnot Rozmery(CXKRada* rada, int CXKTeleso::*rozmer, const char* format, int vybrany, Filtr odpovida) {
  SeznamHodnot s;
  // The list box sorts by text, and the leading zeros make that the numeric order: "0600" comes
  // before "1000", while "600" would come after it.
  s.serazeny = true;
  s.druhHodnoty = 1;
  // Without a selected row the list stays empty, and the page does not open an empty list.
  if (rada)
    for (int i = 0; i < rada->m_Telesa.Count; i++) {
      const CXKTeleso& t = *rada->m_Telesa[i];
      if (odpovida(t)) s.Pridej(Format(format, t.*rozmer), (DWORD_PTR)(t.*rozmer), true);
    }
  // Uses the same format as the entries, because the selection compares texts: 600 becomes "0600"
  // and finds its entry.
  s.predvyber = Format(format, vybrany);
  return s;
}

// Heights of the row's radiators, "%04d".
SeznamHodnot Vysky(const CPolozkaVELUNA& polozka, CXKRada* rada) {
  // Heights are not filtered by the other sizes, so the height can be changed freely; depths and
  // lengths are then narrowed by it.
  return Rozmery(rada, &CXKTeleso::m_H, "%04d", polozka.m_Vyska, [](const CXKTeleso&) { return true; });
}

// Lengths of the row's radiators that match the item's height (and depth).
SeznamHodnot Delky(const CPolozkaVELUNA& polozka, CXKRada* rada, bool podleHloubky) {
  // For a convector 90 high with no depth set, this offers the lengths of the row's radiators of
  // height 90 at any depth.
  return Rozmery(rada, &CXKTeleso::m_LT, "%04d", polozka.m_Delka, [&](const CXKTeleso& t) {
    return Odpovida(t.m_H, polozka.m_Vyska) && (!podleHloubky || Odpovida(t.m_B, polozka.m_Hloubka));
  });
}

SeznamHodnot Hloubky(const CPolozkaVELUNA& polozka, CXKRada* rada) {
  return Rozmery(rada, &CXKTeleso::m_B, "%03d", polozka.m_Hloubka,
                 [&](const CXKTeleso& t) { return Odpovida(t.m_H, polozka.m_Vyska); });
}

SeznamHodnot Barvy(const CPolozkaVELUNA& polozka) {
  SeznamHodnot s;
  // celyText stays false, so from "10 - Bílá RAL 9016" the first word is handed over, and it goes
  // to the cell as the integer 10.
  s.druhHodnoty = 1;
  for (const BarvaTelesa& b : g_BarvyTeles) {
    char text[80];
    snprintf(text, sizeof(text), "%02d - %s", b.kod, b.nazev);
    s.Pridej(text, (DWORD_PTR)b.kod);
  }
  // The item stores the code and not the text, so the entry is found by its data. With no colour
  // set, nothing starts selected.
  if (polozka.m_Barva > 0) {
    s.predvyberData = true;
    s.dataPredvyberu = (DWORD_PTR)polozka.m_Barva;
  }
  return s;
}

SeznamHodnot TypyTeles(const CPolozkaVELUNA& polozka, CXKZnacka& strom) {
  SeznamHodnot s;
  s.serazeny = true;
  s.celyText = true;
  for (int i = 0; i < strom.m_Modely.Count; i++) {
    CXKModel* m = strom.m_Modely[i];
    // Equal type texts are not merged, since the entries carry different model pointers.
    if (m->m_Nazev == polozka.m_Linie) s.Pridej((const char*)m->m_Typ, (DWORD_PTR)m);
  }
  s.predvyber = (const char*)polozka.m_Model;
  return s;
}

SeznamHodnot KodyTeles(const CPolozkaVELUNA& polozka, CXKModel* model) {
  SeznamHodnot s;
  s.serazeny = true;
  s.druhHodnoty = 1;
  if (model)
    for (int i = 0; i < model->m_Rady.Count; i++) {
      CXKRada* r = model->m_Rady[i];
      // Radiators are listed by the row's code, other models by its name; the data is the row
      // itself.
      s.Pridej((const char*)(model->JeRadiator() ? r->m_Kod : r->m_Nazev), (DWORD_PTR)r);
    }
  s.predvyber = Format("%d", polozka.m_Typ);
  return s;
}

SeznamHodnot TypyKonvektoru(const CPolozkaVELUNA& polozka, CXKZnacka& strom) {
  SeznamHodnot s;
  s.celyText = true;
  // Types depend on the line, so without one the cell has no list at all.
  if (polozka.m_Linie.IsEmpty()) {
    s.zobrazit = false;
    return s;
  }
  TIndirectArray<CXKModel> modely(5, 2, 0);
  SeradModely(strom, polozka.m_Linie, modely);
  // serazeny stays false here; a sorting list box would undo the type order that SeradModely has
  // made.
  for (int i = 0; i < modely.Count; i++) s.Pridej((const char*)modely[i]->m_Typ, (DWORD_PTR)modely[i]);
  s.predvyber = (const char*)polozka.m_Model;
  return s;
}

SeznamHodnot KodyKonvektoru(const CPolozkaVELUNA& polozka, CXKModel* model) {
  SeznamHodnot s;
  s.druhHodnoty = 1;
  if (model)
    for (int i = 0; i < model->m_Rady.Count; i++)
      s.Pridej(Format("%d", model->m_Rady[i]->m_KodTypu), (DWORD_PTR)model->m_Rady[i]);
  s.predvyber = Format("%d", polozka.m_Typ);
  return s;
}

SeznamHodnot Privod(const CPolozkaVELUNA& polozka) {
  // For an item of neither line the list stays empty and is not opened.
  SeznamHodnot s;
  if (polozka.JeQUIRENT()) {
    PridejVse(s, {{"P - vpravo", 0}, {"L - vlevo", 1}});
  } else if (polozka.JeZENTARO()) {
    PridejVse(s, {{"SP - spodní vpravo", 0}, {"SL - spodní vlevo", 1}, {"BP - boční vpravo", 2},
                  {"BL - boční vlevo", 3}});
  }
  return s;
}

SeznamHodnot Celo(const CPolozkaVELUNA& polozka) {
  SeznamHodnot s;
  if (polozka.m_Model.IsEmpty() || JeBezSnizeniCela(polozka)) {
    s.zobrazit = false;
    return s;
  }
  PridejVse(s, {{"0 - bez snížení", 0}});
  // These types get just the entry 0, the same value OpravVolbyQUIRENT forces on them.
  if (TypObsahuje(polozka, "KAVRO")) return s;
  PridejVse(s, {{"1 - snížení na straně přívodů", 1}, {"2 - snížení naproti přívodům", 2},
                {"3 - snížení na obou stranách", 3}});
  return s;
}

SeznamHodnot Orientace(const CPolozkaVELUNA& polozka) {
  SeznamHodnot s;
  // Types with MELVO in their name are offered the R entry alone.
  if (!TypObsahuje(polozka, "MELVO")) s.Pridej("L - podélná", 1);
  PridejVse(s, {{"R - příčná", 0}});
  return s;
}

SeznamHodnot TypRamu(const CPolozkaVELUNA& polozka) {
  SeznamHodnot s;
  // The choices match what OpravVolbyQUIRENT lets stand: 5 for KAVRO, 0, 3 and 4 for MELVO, 0, 1
  // and 3 for DRANTU, 0 to 3 otherwise. Change both together, or a chosen frame could be dropped
  // again.
  if (TypObsahuje(polozka, "KAVRO")) {
    PridejVse(s, {{"P - přehyb", 5}});
    return s;
  }
  PridejVse(s, {{"- bez rámečku", 0}});
  if (TypObsahuje(polozka, "MELVO")) {
    PridejVse(s, {{"C - Ruvena", 3}, {"T - Melvo", 4}});
  } else if (TypObsahuje(polozka, "DRANTU")) {
    PridejVse(s, {{"U - profil U", 1}, {"C - Ruvena", 3}});
  } else {
    PridejVse(s, {{"U - profil U", 1}, {"F - profil F", 2}, {"C - Ruvena", 3}});
  }
  return s;
}

SeznamHodnot PovrchRamu(const CPolozkaVELUNA& polozka) {
  SeznamHodnot s;
  PridejVse(s, {{"0 - bez rámečku", 0}});
  if (TypObsahuje(polozka, "KAVRO")) return s;
  PridejVse(s, {{"1 - elox stříbrný", 1}, {"2 - elox tmavý bronz", 2}, {"3 - elox světlý bronz", 3},
                {"9 - jiná RAL", 9}});
  return s;
}

SeznamHodnot MaterialMrizky(const CPolozkaVELUNA& polozka) {
  SeznamHodnot s;
  s.celyText = true;
  if (!polozka.JeQUIRENT()) return s;
  // The closing 0 is a finish code offered like the others, not an end mark, so the counts 13 and
  // 10 below include it. The longitudinal order lacks 20, 21 and 22.
  static const int pricna[] = {11, 12, 13, 50, 51, 52, 20, 21, 22, 30, 40, 41, 0};
  static const int podelna[] = {11, 12, 13, 50, 51, 52, 30, 40, 41, 0};
  const bool podel = polozka.m_PodelnaMrizka == 1;
  const int* kody = podel ? podelna : pricna;
  const int pocet = podel ? 10 : 13;
  // Codes that share a name appear once, with the code that comes first in the order.
  for (int i = 0; i < pocet; i++) s.Pridej(GrilleFinishName(kody[i]), (DWORD_PTR)kody[i], true);
  s.predvyber = GrilleFinishName(polozka.m_PovrchMrizky);
  return s;
}

SeznamHodnot PovrchMrizky(const CPolozkaVELUNA& polozka) {
  SeznamHodnot s;
  if (!polozka.JeQUIRENT()) return s;
  // The choice follows the grille's current finish code: 12 offers 0 and 9, 21 offers 0 and 1, 41
  // offers 6 and 9. Codes such as 30 or 40 leave the list empty, so it is not opened.
  const int kod = polozka.m_PovrchMrizky;
  if ((kod >= 11 && kod <= 13) || (kod >= 50 && kod <= 52)) {
    PridejVse(s, {{"0 - nelakovaná", 0}, {"9 - jiná RAL", 9}});
  } else if (kod >= 20 && kod <= 22) {
    PridejVse(s, {{"0 - nelakovaná", 0}, {"1 - lakovaná", 1}});
  } else if (kod == 41) {
    PridejVse(s, {{"6 - RAL 9006", 6}, {"9 - jiná RAL", 9}});
  }
  return s;
}

// Offers no surcharge or the one fixed rate of the column, so a rate of 30 gives "0" and "30".
SeznamHodnot Priplatek(int sazba) {
  SeznamHodnot s;
  s.druhHodnoty = 1;
  s.Pridej("0", 0);
  s.Pridej(Format("%d", sazba), (DWORD_PTR)sazba);
  return s;
}

}  // namespace

void SeznamHodnot::Pridej(const std::string& text, DWORD_PTR data, bool jedinecny) {
  // Texts alone are compared; when one repeats, the first entry keeps its place and its data.
  if (jedinecny)
    for (const Polozka& p : polozky)
      if (p.text == text) return;
  polozky.push_back({text, data});
}

int SeznamHodnot::Predvybrany() const {
  for (size_t i = 0; i < polozky.size(); i++) {
    // With predvyberData set the text is not looked at. An empty predvyber matches nothing, so an
    // item without a value cannot select an entry with empty text.
    if (predvyberData ? polozky[i].data == dataPredvyberu : !predvyber.empty() && polozky[i].text == predvyber)
      return (int)i;
  }
  return -1;
}

SeznamHodnot SeznamTeles(int sloupec, const CPolozkaVELUNA& polozka, CXKZnacka& strom, CXKModel* model,
                         CXKRada* rada) {
  // Columns not named here return zobrazit false, meaning no list, as opposed to a list that
  // happens to be empty.
  switch (sloupec) {
    case 2: return Linie(polozka, strom);
    case 3: return TypyTeles(polozka, strom);
    case 4: return KodyTeles(polozka, model);
    case 5: return Vysky(polozka, rada);
    case 7: return Delky(polozka, rada, false);
    case 8: return Barvy(polozka);
  }
  SeznamHodnot zadny;
  zadny.zobrazit = false;
  return zadny;
}

SeznamHodnot SeznamKonvektoru(int sloupec, const CPolozkaVELUNA& polozka, CXKZnacka& strom, CXKModel* model,
                              CXKRada* rada) {
  // Lengths also respect the depth here, unlike in the radiator grid, where the item's depth plays
  // no part.
  switch (sloupec) {
    case 2: return Linie(polozka, strom);
    case 3: return TypyKonvektoru(polozka, strom);
    case 4: return KodyKonvektoru(polozka, model);
    case 5: return Vysky(polozka, rada);
    case 6: return Hloubky(polozka, rada);
    case 7: return Delky(polozka, rada, true);
    case 100: return Privod(polozka);
    case 101: return Celo(polozka);
    case 102: return Orientace(polozka);
    case 103: return TypRamu(polozka);
    case 104: return PovrchRamu(polozka);
    case 106: return MaterialMrizky(polozka);
    case 107: return PovrchMrizky(polozka);
    case 110: return Priplatek(10);
    case 111: return Priplatek(30);
    case 112: return Priplatek(10);
  }
  SeznamHodnot zadny;
  zadny.zobrazit = false;
  return zadny;
}

// "QNE" ranks 2 in QUIRENT and "MV" ranks 3 in MAGNOLT. INT_MAX for unknown types places them
// behind the ranked ones.
int PoradiTypu(const char* linie, const char* typ) {
  const PoradiLinie* p = TabulkaLinie(linie);
  if (p && typ)
    for (int i = 0; i < p->pocet; i++)
      if (strcmp(p->typy[i], typ) == 0) return i + 1;
  return INT_MAX;
}

void SeradModely(CXKZnacka& strom, const char* linie, TIndirectArray<CXKModel>& vysledek) {
  // Empties the result without deleting the models, which the tree owns.
  vysledek.DetachAll();
  const bool razeni = TabulkaLinie(linie) != nullptr;
  for (int i = 0; i < strom.m_Modely.Count; i++) {
    CXKModel* m = strom.m_Modely[i];
    if (m->m_Nazev != linie) continue;
    int misto = vysledek.Count;
    if (razeni) {
      const int poradi = PoradiTypu(linie, m->m_Typ);
      // Looks for the first model of higher rank: with ranks 1 and 4 present, rank 2 goes in at
      // index 1. The strict comparison leaves models of equal rank in the tree's order.
      for (int j = 0; j < vysledek.Count; j++)
        if (PoradiTypu(linie, vysledek[j]->m_Typ) > poradi) {
          misto = j;
          break;
        }
    }
    if (misto == vysledek.Count) vysledek.Add(m);
    else vysledek.Insert(misto, m);
  }
}

void OpravVolbyQUIRENT(CPolozkaVELUNA& polozka) {
  if (!polozka.JeQUIRENT()) return;
  const int ram = polozka.m_TypRamu;
  if (TypObsahuje(polozka, "KAVRO")) {
    // The frame is fixed for these types, so the front and the frame finish are reset along with
    // it, whatever was chosen before.
    polozka.m_TypRamu = 5;
    polozka.m_Celo = 0;
    polozka.m_PovrchRamu = 0;
  } else if (TypObsahuje(polozka, "DRANTU")) {
    // A frame of 2, left from a type that allowed it, becomes 0 here, while 0, 1 and 3 stay.
    if (ram != 0 && ram != 1 && ram != 3) polozka.m_TypRamu = 0;
  } else if (TypObsahuje(polozka, "MELVO")) {
    if (ram != 0 && ram != 3 && ram != 4) polozka.m_TypRamu = 0;
  } else if (ram < 0 || ram > 3) {
    polozka.m_TypRamu = 0;
  }
}

// Under the cell; above it when the screen ends first; when neither fits the
// list is cut at the screen's edge and scrolls.
RECT MistoSeznamu(const RECT& bunka, const RECT& obrazovka, int idealniSirka, int vyska, bool telesa,
                  int sirkaPosuvniku) {
  // Keeps 5 pixels free at the bottom: a screen ending at 1080 gives a limit of 1075.
  const int mez = obrazovka.bottom - 5;
  int sirka = bunka.right - bunka.left;
  if (idealniSirka > sirka) sirka = idealniSirka;
  int horni = bunka.bottom + 1;
  // With that limit, a cell from 980 to 1000 and a list 100 high would end at 1101, so the list
  // moves up to 880, still on the screen.
  if (horni + vyska > mez) {
    const int nahore = bunka.top - vyska;
    if (nahore >= obrazovka.top) {
      horni = nahore;
    } else {
      // Above the cell the list would start off the screen, where its first
      // entries could not be reached: the convector list starts at the top.
      horni = telesa ? bunka.bottom + 1 : obrazovka.top;
      // A radiator cell ending at 300 with a list 1000 high starts the list at 301 and cuts it to
      // 774.
      vyska = mez - horni;
      // The cut list needs a scroll bar, and the extra width keeps it from covering the entries'
      // text.
      sirka += sirkaPosuvniku;
    }
  }
  return {bunka.left + 1, horni, bunka.left + 1 + sirka, horni + vyska};
}
