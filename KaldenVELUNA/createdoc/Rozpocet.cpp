// The budget tables of the job's print document: radiator and convector
// items, the grilles of the convectors, grilles sold separately,
// accessories and the final calculation.
#include "CreateDoc.h"
#include "PrintTable.h"

#include "Ceniky.h"
#include "Money.h"
#include "Nenastaveno.h"
#include "PolozkaVELUNA.h"
#include "Program.h"
#include "Texty.h"
#include "XKatalog.h"
#include "strutil.h"

namespace {

// Positions in the quantity texts.
enum {
  TXT_CELKEM_K = 8, TXT_CELKEM_M = 10, TXT_DELKA = 24, TXT_MENA = 49, TXT_NAZEV_PRISLUSENSTVI = 55,
  TXT_PODELNA = 58, TXT_PRIPLATEK = 66, TXT_PROVIZE = 71, TXT_ROZPERKA = 94, TXT_SIRKA = 98,
  TXT_SPECIFIKACE = 100, TXT_SPECIFIKACE_M = 102
};

using Zahlavi = CPrintTable::HeaderCell;

// A budget table: every section framed and padded, columns first to last of
// the body with one horizontal alignment each.
struct Zarovnani {
  int first, last, horizontal, sw;
};

CPrintTable NovaTabulka(QIRTEXT text, const QIRShape& shape, const Zarovnani* zarovnani, int pocet) {
  CPrintTable table(text, shape);
  table.Frame(2.0, true);
  for (int i = 0; i < pocet; i++)
    table.AlignColumns(zarovnani[i].first, zarovnani[i].last, shape.bodyRows - 1, zarovnani[i].horizontal, zarovnani[i].sw);
  return table;
}

const char* Mena() { return Texty[TXT_MENA]; }
// Grille prices: whole money in the Czech edition, hundredths in the Slovak.
const char* FormatMrizky() { return EditionText("%.0f", "%.2f"); }
int Procenta(double podil) { return RoundToInt(podil * 100); }

const char* Rada() { return EditionText("řada", "rada"); }
const char* SPriplatkem() { return EditionText("s příplatkem", "s príplatkom"); }

// Price, price with the colour surcharge and total of an item (columns 10 to 12).
// A count below 0 (an older file's) prints no total here nor in the grille
// and accessory tables: the summary counts it as none.
void CenyPolozky(CPrintTable& table, int row, const CPolozkaVELUNA& p) {
  if (!tisk::Kladna(p.m_Cena)) return;
  table.Format(10, row, "%.0f", p.m_Cena);
  if (!tisk::Kladna(p.m_PriplatekBarvy)) return;
  table.Format(11, row, "%.0f", RoundMoney(p.m_Cena * p.m_PriplatekBarvy));
  if (p.m_Pocet >= 0) table.Format(12, row, "%.0f", RoundMoney(p.m_Pocet * p.m_Cena * p.m_PriplatekBarvy));
}

// The grille's price, its three surcharges and the price with them (from column c).
void CenyMrizky(CPrintTable& table, int c, int row, double cena, int pocet, double podelna, double nater,
                double distance) {
  if (tisk::Kladna(cena)) table.Format(c, row, FormatMrizky(), cena);
  table.Number(c + 1, row, Procenta(podelna));
  table.Number(c + 2, row, Procenta(nater));
  table.Number(c + 3, row, Procenta(distance));
  if (!tisk::Kladna(cena)) return;
  const double sPriplatky = CenaMrizkySPriplatky(cena, podelna, nater, distance);
  table.Format(c + 4, row, FormatMrizky(), ShownMoney(sPriplatky));
  if (pocet >= 0) table.Format(c + 5, row, FormatMrizky(), ShownMoney(sPriplatky * pocet));
}

// What both item tables share: the headers of columns 0 to 5 and 8 to 11
// (brutto names the price column: "cena T", "cena K").
void ZahlaviPolozek(CPrintTable& table, const char* brutto) {
  const Zahlavi zahlavi[] = {
      {0, {"PČ"}},
      {1, {"Modelová", Rada()}},
      {2, {"Model"}},
      {3, {"Typ"}},
      {4, {"H", "výška", "mm"}},
      {5, {"L", EditionText("délka", "dĺžka"), "mm"}},
      {8, {Texty[TXT_SPECIFIKACE]}},
      {9, {"Počet", nullptr, "ks"}},
      {10, {"Brutto", brutto, Mena()}},
      {11, {"Cena", SPriplatkem(), Mena()}},
  };
  table.Headers(zahlavi, 10);
}

// ... and the cells of columns 0 to 5 and 9 to 12 of an item. The line and
// the type print as the items page shows them: the catalogue row's name
// (p.m_Rada) names one height of a type and is no product line.
void BunkyPolozky(CPrintTable& table, int r, const CPolozkaVELUNA& p, bool konvektor) {
  table.Number(0, r, p.m_Cislo);
  table.Text(1, r, p.m_Linie);
  table.Text(2, r, p.m_Model);
  if (const int typ = ZobrazenyTyp(p, konvektor)) table.Number(3, r, typ);
  if (const CXKTeleso* k = p.m_KatalogoveTeleso) {
    table.Number(4, r, k->m_H);
    table.Number(5, r, k->m_LT);
  }
  table.Number(9, r, p.m_Pocet);
  CenyPolozky(table, r, p);
}

char Znak(const char* znaky, int hodnota, int pocet, char jinak) {
  return (hodnota >= 0 && hodnota < pocet) ? znaky[hodnota] : jinak;
}

}  // namespace

CString KodProvedeni(const CPolozkaVELUNA& p) {
  CString kod;
  if (p.JeQUIRENT()) {
    kod += p.m_Pripojeni ? 'L' : 'P';
    kod += (p.m_Celo >= 1 && p.m_Celo <= 3) ? static_cast<char>('0' + p.m_Celo) : '0';
    kod += p.m_Regulace == 1 ? 'E' : p.m_Regulace == 2 ? 'T' : '-';
    kod += p.m_PodelnaMrizka ? 'L' : 'R';
    kod += Znak("-UFCTP", p.m_TypRamu, 6, 'x');
    const int povrch = p.m_PovrchRamu;
    kod += (povrch == 1 || povrch == 2 || povrch == 3 || povrch == 9) ? static_cast<char>('0' + povrch) : '0';
  } else if (p.JeZENTARO()) {
    static const char* const kVarianty[4] = {"SP", "SL", "BP", "BL"};
    if (p.m_Pripojeni >= 0 && p.m_Pripojeni < 4) kod = kVarianty[p.m_Pripojeni];
  } else {
    kod = "------";
  }
  return kod;
}

bool MaMrizku(CPolozkaVELUNA& p) { return p.JeQUIRENT() && !p.m_KodMrizky.IsEmpty(); }

void TiskniTelesa(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky) {
  const QIRShape shape = {13, polozky.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 2, 2, 0}, {3, 7, 3, 0}, {8, 8, 2, 0}, {9, 12, 3, 0}};
  CPrintTable table = NovaTabulka(text, shape, zarovnani, 5);
  ZahlaviPolozek(table, "cena T");
  const Zahlavi zahlavi[] = {
      {6, {EditionText("Barva", "Farba")}},
      {7, {EditionText("Přílatek", "Príplatok"), EditionText("za barvu", "za farbu"), "%%"}},
      {12, {EditionText("Celkem T", "Celkom T"), SPriplatkem(), Mena()}},
  };
  table.Headers(zahlavi, 3);
  for (int r = 0; r < polozky.Count; r++) {
    const CPolozkaVELUNA& p = *polozky.Array[r];
    BunkyPolozky(table, r, p, false);
    table.Number(6, r, p.m_Barva);
    table.Number(7, r, RoundToInt(p.m_PriplatekBarvy * 100) - 100);
    if (p.m_KatalogoveTeleso) table.Text(8, r, p.m_KatalogoveTeleso->m_Specifikace);
  }
}

void TiskniKonvektory(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky) {
  const QIRShape shape = {13, polozky.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 2, 2, 0}, {3, 6, 3, 0}, {7, 7, 1, 0}, {8, 8, 2, 0}, {9, 12, 3, 0}};
  CPrintTable table = NovaTabulka(text, shape, zarovnani, 6);
  ZahlaviPolozek(table, "cena K");
  const Zahlavi zahlavi[] = {
      {6, {"B", EditionText("hloubka", "hĺbka"), "mm"}},
      {7, {"Kód", EditionText("provedení", "prevedenie")}},
      {12, {Texty[TXT_CELKEM_K], nullptr, Mena()}},
  };
  table.Headers(zahlavi, 3);
  for (int r = 0; r < polozky.Count; r++) {
    const CPolozkaVELUNA& p = *polozky.Array[r];
    const CXKTeleso* k = p.m_KatalogoveTeleso;
    BunkyPolozky(table, r, p, true);
    if (k) table.Number(6, r, k->m_B);
    table.Text(7, r, KodProvedeni(p));
    if (p.JeQUIRENT() || p.JeZENTARO())
      table.Text(8, r, p.m_Specifikace);
    else if (k)
      table.Text(8, r, k->m_Specifikace);
  }
}

void TiskniMrizkyKonvektoru(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky) {
  TIndirectArray<CPolozkaVELUNA> mrizky(10, 10, 0);
  for (int i = 0; i < polozky.Count; i++)
    if (MaMrizku(*polozky.Array[i])) mrizky.Add(polozky.Array[i]);
  const QIRShape shape = {11, mrizky.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 1, 2, 0}, {2, 2, 3, 0}, {3, 4, 2, 0}, {5, 10, 3, 0}};
  CPrintTable table = NovaTabulka(text, shape, zarovnani, 5);
  const Zahlavi zahlavi[] = {
      {0, {"PČ"}},
      {1, {"Modelová", Rada()}},
      {2, {"Počet", nullptr, "ks"}},
      {3, {"Typ", EditionText("mřížky", "mriežky")}},
      {4, {Texty[TXT_SPECIFIKACE_M]}},
      {5, {"Brutto", "cena M", Mena()}},
      {6, {Texty[TXT_PRIPLATEK], Texty[TXT_PODELNA], "%%"}},
      {7, {Texty[TXT_PRIPLATEK], "Lak", "%%"}},
      {8, {Texty[TXT_PRIPLATEK], Texty[TXT_ROZPERKA], "%%"}},
      {9, {"Cena", SPriplatkem(), Mena()}},
      {10, {Texty[TXT_CELKEM_M], nullptr, Mena()}},
  };
  table.Headers(zahlavi, 11);
  for (int r = 0; r < mrizky.Count; r++) {
    const CPolozkaVELUNA& p = *mrizky[r];
    table.Number(0, r, p.m_Cislo);
    table.Text(1, r, p.m_Linie);
    table.Number(2, r, p.m_Pocet);
    if (p.m_Specifikace.IsEmpty()) continue;
    if (p.m_PovrchMrizky >= 0) table.Text(3, r, GrilleFinishName(p.m_PovrchMrizky));
    table.Text(4, r, p.m_KodMrizky);
    CenyMrizky(table, 5, r, p.m_CenaMrizky, p.m_Pocet, p.m_PriplatekPodelna, p.m_PriplatekNater,
               p.m_PriplatekDistance);
  }
}

void TiskniMrizkySamostatne(QIRTEXT text, const TIdPtrArray<CMrizka>& mrizky) {
  const QIRShape shape = {12, mrizky.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 2, 3, 0}, {3, 4, 2, 0}, {5, 11, 3, 0}};
  CPrintTable table = NovaTabulka(text, shape, zarovnani, 4);
  const Zahlavi zahlavi[] = {
      {0, {"PČ"}},
      {1, {Texty[TXT_SIRKA], nullptr, "cm"}},
      {2, {Texty[TXT_DELKA], nullptr, "cm"}},
      {3, {"Typ", EditionText("mřížky", "mriežky")}},
      {4, {Texty[TXT_SPECIFIKACE_M]}},
      {5, {"Počet", nullptr, "ks"}},
      {6, {"Brutto", "cena M", Mena()}},
      {7, {Texty[TXT_PRIPLATEK], "Podélná", "%%"}},
      {8, {Texty[TXT_PRIPLATEK], "Lak", "%%"}},
      {9, {Texty[TXT_PRIPLATEK], Texty[TXT_ROZPERKA], "%%"}},
      {10, {"Cena", SPriplatkem(), Mena()}},
      {11, {Texty[TXT_CELKEM_M], nullptr, Mena()}},
  };
  table.Headers(zahlavi, 12);
  for (int r = 0; r < mrizky.Count; r++) {
    CMrizka& m = *mrizky.Array[r];
    table.Number(0, r, m.m_Cislo);
    table.Number(1, r, m.m_Sirka);
    table.Number(2, r, m.m_Delka);
    if (m.m_Povrch >= 0) table.Text(3, r, GrilleFinishName(m.m_Povrch));
    table.Text(4, r, m.m_ObjednaciKod);
    table.Number(5, r, m.m_Pocet);
    CenyMrizky(table, 6, r, m.m_Cena, m.m_Pocet, m.m_PriplatekPodelna, m.m_PriplatekNater,
               m.m_PriplatekDistance);
  }
}

bool MaPrislusenstvi(const TIdPtrArray<CPrislusenstvi>& prislusenstvi) {
  for (int i = 0; i < prislusenstvi.Count; i++)
    if (!prislusenstvi.Array[i]->JePrazdne()) return true;
  return false;
}

// Rows the designer left empty are no items: they do not print.
void TiskniPrislusenstvi(QIRTEXT text, const TIdPtrArray<CPrislusenstvi>& seznam) {
  TIndirectArray<CPrislusenstvi> prislusenstvi(10, 10, 0);
  for (int i = 0; i < seznam.Count; i++)
    if (!seznam.Array[i]->JePrazdne()) prislusenstvi.Add(seznam.Array[i]);
  const QIRShape shape = {5, prislusenstvi.Count, 2, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 1, 3, 0}, {2, 4, 2, 0}};
  CPrintTable table = NovaTabulka(text, shape, zarovnani, 3);
  const Zahlavi zahlavi[] = {
      {0, {"PČ"}},
      {1, {Texty[TXT_NAZEV_PRISLUSENSTVI]}},
      {2, {"Počet", "ks"}},
      {3, {"Cena P", Mena()}},
      {4, {"Celkem P", Mena()}},
  };
  table.Headers(zahlavi, 5);
  for (int r = 0; r < prislusenstvi.Count; r++) {
    const CPrislusenstvi& a = *prislusenstvi[r];
    table.Number(0, r, a.m_Cislo);
    table.Text(1, r, a.m_Nazev);
    table.Number(2, r, a.m_Pocet);
    if (!tisk::Kladna(a.m_Cena)) continue;
    table.Format(3, r, "%.0f", a.m_Cena);
    if (a.m_Pocet >= 0) table.Format(4, r, "%.0f", RoundMoney(a.m_Pocet * a.m_Cena));
  }
}

void TiskniKalkulaci(QIRTEXT text, const TIndirectArray<CPolozkaKalkulace>& kalkulace) {
  const QIRShape shape = {11, kalkulace.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 2, 0}, {1, 3, 3, 0}, {4, 7, 3, 1}, {8, 10, 2, 0}};
  CPrintTable table = NovaTabulka(text, shape, zarovnani, 4);
  // Space above the last line, the total.
  PSTableSetPadding(table.Handle(), 0, 0, shape.bodyRows - 1, 10, shape.bodyRows - 1, 4, 2.0);
  const char* vyse = EditionText("Výše", "Výška");
  const Zahlavi zahlavi[] = {
      {0, {"Skupina"}},
      {1, {"Počet", nullptr, "ks"}},
      {2, {"Cena skupiny", nullptr, Mena()}},
      {3, {"Cena SP", nullptr, Mena()}},
      {4, {"Základ pro", EditionText("provizi", "provízii"), Mena()}},
      {5, {vyse, EditionText("provize", "provízie"), "%%"}},
      {6, {"Základ pro", "rabat", Mena()}},
      {7, {vyse, "rabatu", "%%"}},
      {8, {Texty[TXT_PROVIZE], nullptr, Mena()}},
      {9, {"Rabat", nullptr, Mena()}},
      {10, {"Nabídková", "cena", Mena()}},
  };
  table.Headers(zahlavi, 11);
  // Every line without the total mark in list order, then the first total line.
  TIndirectArray<CPolozkaKalkulace> radky(10, 10, 0);
  CPolozkaKalkulace* soucty = nullptr;
  for (int i = 0; i < kalkulace.Count; i++) {
    CPolozkaKalkulace* k = kalkulace[i];
    if (!(k->m_Priznaky & CPolozkaKalkulace::druhSoucty))
      radky.Add(k);
    else if (!soucty)
      soucty = k;
  }
  if (soucty) radky.Add(soucty);
  for (int r = 0; r < radky.Count; r++) {
    const CPolozkaKalkulace& k = *radky[r];
    table.Text(0, r, k.m_Nazev);
    table.Format(1, r, "%.0f", (double)k.m_Pocet);
    // Money prints in whole units, as the sums line adds it.
    const auto castka = [](double hodnota) { return CPolozkaKalkulace::ZobrazenaCastka(hodnota); };
    const struct {
      int column;
      const char* format;
      double value;
    } castky[] = {{2, "%.0f", castka(k.m_ZakladniCena)},  {3, "%.0f", castka(k.m_CenaSPriplatky)},
                  {4, "%.0f", castka(k.m_ZakladProvize)}, {5, "%.1f", k.m_Provize},
                  {6, "%.0f", castka(k.m_ZakladRabatu)},  {7, "%.1f", k.m_Rabat},
                  {8, "%.0f", castka(k.m_CastkaProvize)}, {9, "%.0f", castka(k.m_CastkaRabatu)},
                  {10, "%.0f", castka(k.m_NabidkovaCena)}};
    for (const auto& c : castky)
      if (tisk::Kladna(c.value)) table.Format(c.column, r, c.format, c.value);
  }
}
