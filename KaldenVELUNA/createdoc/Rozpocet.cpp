// The budget tables of the job's print document: radiator and convector
// items, the grilles of the convectors, grilles sold separately,
// accessories and the final calculation.
#include "CreateDoc.h"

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

// One header cell: its column and the texts of its rows (null: empty).
struct Zahlavi {
  int column;
  const char* rows[3];
};

void Zahlavi_(QIRTABLE table, const Zahlavi* zahlavi, int pocet) {
  for (int i = 0; i < pocet; i++)
    for (int r = 0; r < 3; r++)
      if (zahlavi[i].rows[r]) PDCellPrintf(table, 1, zahlavi[i].column, r, zahlavi[i].rows[r]);
}

// Columns first to last of the body get one horizontal alignment.
struct Zarovnani {
  int first, last, horizontal, sw;
};

QIRTABLE NovaTabulka(QIRTEXT text, const QIRShape& shape, const Zarovnani* zarovnani, int pocet) {
  QIRTABLE table = PSTextAddTable(text, QIR_CELL_TABLE, &shape);
  PSTableSetSwitchA(table, 1);
  SetTableFrame(table, shape);
  for (int i = 0; i < pocet; i++)
    PSTableSetAlignment(table, 0, zarovnani[i].first, 0, zarovnani[i].last, shape.bodyRows - 1,
                        zarovnani[i].horizontal, 3, zarovnani[i].sw);
  return table;
}

void Text(QIRTABLE table, int column, int row, const char* value) {
  PDCellPrintf(table, 0, column, row, "%s", value);
}
void Cislo(QIRTABLE table, int column, int row, int value) {
  PDCellPrintf(table, 0, column, row, "%d", value);
}
void Castka(QIRTABLE table, int column, int row, const char* format, double value) {
  PDCellPrintf(table, 0, column, row, format, value);
}

const char* Mena() { return Texty[TXT_MENA]; }
// Grille prices: whole money in the Czech edition, hundredths in the Slovak.
const char* FormatMrizky() { return EditionText("%.0f", "%.2f"); }
int Procenta(double podil) { return RoundToInt(podil * 100); }

const char* Rada() { return EditionText("řada", "rada"); }
const char* SPriplatkem() { return EditionText("s příplatkem", "s príplatkom"); }

// Price, price with the colour surcharge and total of an item (columns 10 to 12).
void CenyPolozky(QIRTABLE table, int row, const CPolozkaVELUNA& p) {
  if (!tisk::Kladna(p.m_Cena)) return;
  Castka(table, 10, row, "%.0f", p.m_Cena);
  if (!tisk::Kladna(p.m_PriplatekBarvy)) return;
  Castka(table, 11, row, "%.0f", p.m_Cena * p.m_PriplatekBarvy);
  if (p.m_Pocet >= 0) Castka(table, 12, row, "%.0f", p.m_Cena * p.m_PriplatekBarvy * p.m_Pocet);
}

// The grille's price, its three surcharges and the price with them (from column c).
void CenyMrizky(QIRTABLE table, int c, int row, double cena, int pocet, double podelna, double nater,
                double distance) {
  if (tisk::Kladna(cena)) Castka(table, c, row, FormatMrizky(), cena);
  Cislo(table, c + 1, row, Procenta(podelna));
  Cislo(table, c + 2, row, Procenta(nater));
  Cislo(table, c + 3, row, Procenta(distance));
  if (!tisk::Kladna(cena)) return;
  double sPriplatky = (1 + podelna + nater + distance) * cena;
  Castka(table, c + 4, row, FormatMrizky(), sPriplatky);
  Castka(table, c + 5, row, FormatMrizky(), sPriplatky * pocet);
}

// What both item tables share: the headers of columns 0 to 5 and 8 to 11
// (brutto names the price column: "cena T", "cena K").
void ZahlaviPolozek(QIRTABLE table, const char* brutto) {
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
  Zahlavi_(table, zahlavi, 10);
}

// ... and the cells of columns 0 to 5 and 9 to 12 of an item.
void BunkyPolozky(QIRTABLE table, int r, const CPolozkaVELUNA& p) {
  Cislo(table, 0, r, p.m_Cislo);
  Text(table, 1, r, p.m_Rada);
  Text(table, 2, r, p.m_Model);
  if (p.m_Typ > 0) Cislo(table, 3, r, p.m_Typ);
  if (const CXKTeleso* k = p.m_KatalogoveTeleso) {
    Cislo(table, 4, r, k->m_H);
    Cislo(table, 5, r, k->m_LT);
  }
  Cislo(table, 9, r, p.m_Pocet);
  CenyPolozky(table, r, p);
}

char Znak(const char* znaky, int hodnota, int pocet, char jinak) {
  return (hodnota >= 0 && hodnota < pocet) ? znaky[hodnota] : jinak;
}

}  // namespace

void SetTableFrame(QIRTABLE table, const QIRShape& shape) {
  const int C = shape.columns;
  const int sekce[3] = {1, 0, 2};
  const int radky[3] = {shape.headerRows, shape.bodyRows, shape.footerRows};
  for (int i = 0; i < 3; i++) {
    if (radky[i] <= 0) continue;
    PSTableSetBorders(table, sekce[i], 0, 0, C - 1, radky[i] - 1, 16, g_hLineDefault, 1);
    PSTableSetBorders(table, sekce[i], 0, 0, C - 1, radky[i] - 1, 15, g_hLine04, 1);
  }
  for (int i = 0; i < 3; i++) {
    const int R = radky[i];
    if (R <= 0) continue;
    for (int c = 1; c < C; c++) PSTableSetBorders(table, sekce[i], c, 0, c, R - 1, 1, g_hLine01, 1);
    if (sekce[i] == 1) PSTableSetBorders(table, 1, 0, R - 1, C - 1, R - 1, 8, g_hLine01, 1);
    if (sekce[i] == 2) PSTableSetBorders(table, 2, 0, R - 1, C - 1, R - 1, 4, g_hLine01, 1);
    PSTableSetPadding(table, sekce[i], 0, 0, C - 1, R - 1, 3, 2.0);
  }
}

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
  QIRTABLE table = NovaTabulka(text, shape, zarovnani, 5);
  ZahlaviPolozek(table, "cena T");
  const Zahlavi zahlavi[] = {
      {6, {EditionText("Barva", "Farba")}},
      {7, {EditionText("Přílatek", "Príplatok"), EditionText("za barvu", "za farbu"), "%%"}},
      {12, {EditionText("Celkem T", "Celkom T"), SPriplatkem(), Mena()}},
  };
  Zahlavi_(table, zahlavi, 3);
  for (int r = 0; r < polozky.Count; r++) {
    const CPolozkaVELUNA& p = *polozky.Array[r];
    BunkyPolozky(table, r, p);
    Cislo(table, 6, r, p.m_Barva);
    Cislo(table, 7, r, RoundToInt(p.m_PriplatekBarvy * 100) - 100);
    if (p.m_KatalogoveTeleso) Text(table, 8, r, p.m_KatalogoveTeleso->m_Specifikace);
  }
}

void TiskniKonvektory(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky) {
  const QIRShape shape = {13, polozky.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 2, 2, 0}, {3, 6, 3, 0}, {7, 7, 1, 0}, {8, 8, 2, 0}, {9, 12, 3, 0}};
  QIRTABLE table = NovaTabulka(text, shape, zarovnani, 6);
  ZahlaviPolozek(table, "cena K");
  const Zahlavi zahlavi[] = {
      {6, {"B", EditionText("hloubka", "hĺbka"), "mm"}},
      {7, {"Kód", EditionText("provedení", "prevedenie")}},
      {12, {Texty[TXT_CELKEM_K], nullptr, Mena()}},
  };
  Zahlavi_(table, zahlavi, 3);
  for (int r = 0; r < polozky.Count; r++) {
    const CPolozkaVELUNA& p = *polozky.Array[r];
    const CXKTeleso* k = p.m_KatalogoveTeleso;
    BunkyPolozky(table, r, p);
    if (k) Cislo(table, 6, r, k->m_B);
    Text(table, 7, r, KodProvedeni(p));
    if (p.JeQUIRENT() || p.JeZENTARO())
      Text(table, 8, r, p.m_Specifikace);
    else if (k)
      Text(table, 8, r, k->m_Specifikace);
  }
}

void TiskniMrizkyKonvektoru(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky) {
  TIndirectArray<CPolozkaVELUNA> mrizky(10, 10, 0);
  for (int i = 0; i < polozky.Count; i++)
    if (MaMrizku(*polozky.Array[i])) mrizky.Add(polozky.Array[i]);
  const QIRShape shape = {11, mrizky.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 1, 2, 0}, {2, 2, 3, 0}, {3, 4, 2, 0}, {5, 10, 3, 0}};
  QIRTABLE table = NovaTabulka(text, shape, zarovnani, 5);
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
  Zahlavi_(table, zahlavi, 11);
  for (int r = 0; r < mrizky.Count; r++) {
    const CPolozkaVELUNA& p = *mrizky[r];
    Cislo(table, 0, r, p.m_Cislo);
    Text(table, 1, r, p.m_Rada);
    Cislo(table, 2, r, p.m_Pocet);
    if (p.m_Specifikace.IsEmpty()) continue;
    if (p.m_PovrchMrizky >= 0) Text(table, 3, r, GrilleFinishName(p.m_PovrchMrizky));
    Text(table, 4, r, p.m_KodMrizky);
    CenyMrizky(table, 5, r, p.m_CenaMrizky, p.m_Pocet, p.m_PriplatekPodelna, p.m_PriplatekNater,
               p.m_PriplatekDistance);
  }
}

void TiskniMrizkySamostatne(QIRTEXT text, const TIdPtrArray<CMrizka>& mrizky) {
  const QIRShape shape = {12, mrizky.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 2, 3, 0}, {3, 4, 2, 0}, {5, 11, 3, 0}};
  QIRTABLE table = NovaTabulka(text, shape, zarovnani, 4);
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
  Zahlavi_(table, zahlavi, 12);
  for (int r = 0; r < mrizky.Count; r++) {
    CMrizka& m = *mrizky.Array[r];
    Cislo(table, 0, r, m.m_Cislo);
    Cislo(table, 1, r, m.m_Sirka);
    Cislo(table, 2, r, m.m_Delka);
    if (m.m_Povrch >= 0) Text(table, 3, r, GrilleFinishName(m.m_Povrch));
    Text(table, 4, r, m.m_ObjednaciKod);
    Cislo(table, 5, r, m.m_Pocet);
    CenyMrizky(table, 6, r, m.m_Cena, m.m_Pocet, m.m_PriplatekPodelna, m.m_PriplatekNater,
               m.m_PriplatekDistance);
  }
}

void TiskniPrislusenstvi(QIRTEXT text, const TIdPtrArray<CPrislusenstvi>& prislusenstvi) {
  const QIRShape shape = {5, prislusenstvi.Count, 2, 0};
  const Zarovnani zarovnani[] = {{0, 0, 1, 0}, {1, 1, 3, 0}, {2, 4, 2, 0}};
  QIRTABLE table = NovaTabulka(text, shape, zarovnani, 3);
  const Zahlavi zahlavi[] = {
      {0, {"PČ"}},
      {1, {Texty[TXT_NAZEV_PRISLUSENSTVI]}},
      {2, {"Počet", "ks"}},
      {3, {"Cena P", Mena()}},
      {4, {"Celkem P", Mena()}},
  };
  Zahlavi_(table, zahlavi, 5);
  for (int r = 0; r < prislusenstvi.Count; r++) {
    const CPrislusenstvi& a = *prislusenstvi.Array[r];
    Cislo(table, 0, r, a.m_Cislo);
    Text(table, 1, r, a.m_Nazev);
    Cislo(table, 2, r, a.m_Pocet);
    if (!tisk::Kladna(a.m_Cena)) continue;
    Castka(table, 3, r, "%.0f", a.m_Cena);
    Castka(table, 4, r, "%.0f", a.m_Pocet * a.m_Cena);
  }
}

void TiskniKalkulaci(QIRTEXT text, const TIndirectArray<CPolozkaKalkulace>& kalkulace) {
  const QIRShape shape = {11, kalkulace.Count, 3, 0};
  const Zarovnani zarovnani[] = {{0, 0, 2, 0}, {1, 3, 3, 0}, {4, 7, 3, 1}, {8, 10, 2, 0}};
  QIRTABLE table = PSTextAddTable(text, QIR_CELL_TABLE, &shape);
  PSTableSetSwitchA(table, 1);
  SetTableFrame(table, shape);
  PSTableSetPadding(table, 0, 0, shape.bodyRows - 1, 10, shape.bodyRows - 1, 4, 2.0);
  for (const Zarovnani& z : zarovnani)
    PSTableSetAlignment(table, 0, z.first, 0, z.last, shape.bodyRows - 1, z.horizontal, 3, z.sw);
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
  Zahlavi_(table, zahlavi, 11);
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
    Text(table, 0, r, k.m_Nazev);
    Cislo(table, 1, r, k.m_Pocet);
    const struct {
      int column;
      const char* format;
      double value;
    } castky[] = {{2, "%.0f", k.m_ZakladniCena},  {3, "%.0f", k.m_CenaSPriplatky}, {4, "%.0f", k.m_ZakladProvize},
                  {5, "%.1f", k.m_Provize},       {6, "%.0f", k.m_ZakladRabatu},   {7, "%.1f", k.m_Rabat},
                  {8, "%.0f", k.m_CastkaProvize}, {9, "%.0f", k.m_CastkaRabatu},   {10, "%.0f", k.m_NabidkovaCena}};
    for (const auto& c : castky)
      if (tisk::Kladna(c.value)) Castka(table, c.column, r, c.format, c.value);
  }
}
