// The calculation summary of the summary page: the program's one calculation
// list rebuilt from the job's items, grilles and accessories, and every line
// recomputed from what it covers and from its two rates. The lines point at
// the items they sum: whatever deletes items, or reads the summary away from
// its page, rebuilds it (ObnovSumarizaci).
#include <math.h>

#include "CallStack.h"
#include "Money.h"
#include "Nenastaveno.h"
#include "PageVeluna2.h"
#include "Program.h"
#include "UlohaVELUNA.h"

namespace {

const char* NazevMrizekKonvektoru() { return EditionText("QUIRENT mřížky", "QUIRENT mriežky"); }
const char* NazevPrislusenstvi() { return EditionText("Příslušenství", "Príslušenstvo"); }
const char* NazevSouctu() { return EditionText("Součty", "Súčty"); }
const char* NazevMrizekSamostatne() {
  return EditionText("QUIRENT mřížky samostatně", "QUIRENT mriežky samostatne");
}

bool Kladne(double hodnota) { return JeNastaveno(hodnota) && hodnota > 0; }

// The line of that kind and name, made and appended when there is none yet.
CPolozkaKalkulace* Radek(int druh, const char* nazev) {
  CPolozkaKalkulace* radek = CPage_Veluna2::DejPK(druh, nazev);
  if (radek) return radek;
  radek = new CPolozkaKalkulace;
  radek->m_Priznaky = druh;
  radek->m_Nazev = nazev;
  Kalkulace.Add(radek);
  return radek;
}

void PridejPolozky(TIdPtrArray<CPolozkaVELUNA>& seznam, bool konvektory) {
  for (int i = 0; i < seznam.Count; i++) {
    CPolozkaVELUNA* polozka = seznam.Array[i];
    Radek(CPolozkaKalkulace::druhModel, polozka->m_Linie)->m_Polozky.Add(polozka);
    if (konvektory && !polozka->m_KodMrizky.IsEmpty())
      Radek(CPolozkaKalkulace::druhMrizkyKonvektoru, NazevMrizekKonvektoru())->m_Polozky.Add(polozka);
  }
}

// Money is rounded to whole units from its decimal value (RoundMoney), in
// doubles: a job's sums go beyond any int. A grille adds its price truncated
// to whole units to the base price, and its surcharged unrounded price to
// the price with surcharges.
void PrictiMrizku(CPolozkaKalkulace& radek, double cena, int pocet, double r1, double r2, double r3) {
  radek.m_ZakladniCena += trunc(cena) * pocet;
  radek.m_CenaSPriplatky += RoundMoney(CenaMrizkySPriplatky(cena, r1, r2, r3) * pocet);
}

void PrictiPolozku(CPolozkaKalkulace& radek, const CPolozkaVELUNA& p) {
  if (radek.m_Priznaky == CPolozkaKalkulace::druhMrizkyKonvektoru) {
    if (p.m_CenaMrizky > 0 && p.m_Pocet > 0)
      PrictiMrizku(radek, p.m_CenaMrizky, p.m_Pocet, p.m_PriplatekPodelna, p.m_PriplatekNater,
                   p.m_PriplatekDistance);
  } else if (Kladne(p.m_Cena) && p.m_Pocet > 0) {
    radek.m_ZakladniCena += p.m_Pocet * p.m_Cena;
    // A surcharge takes at most the whole price, as the items page shows it.
    radek.m_CenaSPriplatky += RoundMoney(p.m_Pocet * p.m_Cena * fmax(0.0, p.m_PriplatekBarvy));
  }
  // A count below 0 (an older file's) counts as no pieces, as it counts no
  // money: the line shows no total for it.
  if (p.m_Pocet > 0) radek.m_Pocet += p.m_Pocet;
}

void PrictiObjekt(CPolozkaKalkulace& radek, CRoot* objekt) {
  switch (objekt->GetClassID()) {
    case CPolozkaVELUNA::ClassID:
      PrictiPolozku(radek, *static_cast<CPolozkaVELUNA*>(objekt));
      break;
    case CMrizka::ClassID: {
      const CMrizka& m = *static_cast<CMrizka*>(objekt);
      if (!(m.m_Cena > 0) || m.m_Pocet <= 0) break;
      PrictiMrizku(radek, m.m_Cena, m.m_Pocet, m.m_PriplatekPodelna, m.m_PriplatekNater, m.m_PriplatekDistance);
      radek.m_Pocet += m.m_Pocet;
      break;
    }
    case CPrislusenstvi::ClassID: {
      const CPrislusenstvi& p = *static_cast<CPrislusenstvi*>(objekt);
      if (!Kladne(p.m_Cena) || p.m_Pocet <= 0) break;
      radek.m_ZakladniCena += p.m_Pocet * p.m_Cena;
      radek.m_CenaSPriplatky = radek.m_ZakladniCena;
      radek.m_Pocet += p.m_Pocet;
      break;
    }
  }
}

// A line without a discount offers at its price with surcharges: the offer
// of the whole job is then the sum of every line's offer. With a discount
// the offer is the base less the discount as rounded, so that the two add
// up to the base (12,5 % of 19 004: 2 376 and 16 628, not 16 629); a
// discount of 100 % or more (a job file may hold one) takes the whole base
// and leaves nothing to pay, never less.
double NabidkovaCena(const CPolozkaKalkulace& radek) {
  if (!Kladne(radek.m_ZakladRabatu)) return 0;
  if (!Kladne(radek.m_Rabat)) return radek.m_ZakladRabatu;
  return fmax(0.0, radek.m_ZakladRabatu - radek.m_CastkaRabatu);
}

void PrepocitejRadek(CPolozkaKalkulace& radek) {
  radek.ResetSum();
  for (int i = 0; i < radek.m_Polozky.Count; i++)
    if (radek.m_Polozky[i]) PrictiObjekt(radek, radek.m_Polozky[i]);
  radek.m_ZakladProvize = RoundMoney(radek.m_ZakladniCena);
  radek.m_ZakladRabatu = RoundMoney(radek.m_CenaSPriplatky);
  // A rate that is not positive counts as none, as it does for the offer.
  if (Kladne(radek.m_Provize)) radek.m_CastkaProvize = RoundMoney(radek.m_Provize / 100.0 * radek.m_ZakladProvize);
  if (Kladne(radek.m_Rabat))
    radek.m_CastkaRabatu = RoundMoney(fmin(radek.m_Rabat, 100.0) / 100.0 * radek.m_ZakladRabatu);
  radek.m_NabidkovaCena = NabidkovaCena(radek);
}

// The sums add what the lines show, so that they add up on the page and in
// the printout alike.
void PrictiKSouctum(CPolozkaKalkulace& soucty, const CPolozkaKalkulace& radek) {
  soucty.m_ZakladniCena += CPolozkaKalkulace::ZobrazenaCastka(radek.m_ZakladniCena);
  soucty.m_CenaSPriplatky += CPolozkaKalkulace::ZobrazenaCastka(radek.m_CenaSPriplatky);
  soucty.m_CastkaProvize += CPolozkaKalkulace::ZobrazenaCastka(radek.m_CastkaProvize);
  soucty.m_CastkaRabatu += CPolozkaKalkulace::ZobrazenaCastka(radek.m_CastkaRabatu);
  soucty.m_NabidkovaCena += CPolozkaKalkulace::ZobrazenaCastka(radek.m_NabidkovaCena);
  soucty.m_Pocet += radek.m_Pocet;
}

// The list made anew from the job's items, grilles and accessories, each
// line with the rates of its group; false when there is nothing to sum.
bool SestavRadky() {
  Kalkulace.DeleteAll();
  PridejPolozky(Uloha.m_Radiatory, false);
  PridejPolozky(Uloha.m_Konvektory, true);
  for (int i = 0; i < Uloha.m_MrizkySamostatne.Count; i++) {
    CMrizka* mrizka = Uloha.m_MrizkySamostatne.Array[i];
    if (!mrizka->m_ObjednaciKod.IsEmpty())
      Radek(CPolozkaKalkulace::druhMrizkySamostatne, NazevMrizekSamostatne())->m_Polozky.Add(mrizka);
  }
  // Rows the designer left empty are no items: alone they make no line.
  for (int i = 0; i < Uloha.m_Prislusenstvi.Count; i++) {
    CPrislusenstvi* prislusenstvi = Uloha.m_Prislusenstvi.Array[i];
    if (!prislusenstvi->JePrazdne())
      Radek(CPolozkaKalkulace::druhPrislusenstvi, NazevPrislusenstvi())->m_Polozky.Add(prislusenstvi);
  }
  if (Kalkulace.Count == 0) return false;
  CPolozkaKalkulace* soucty = new CPolozkaKalkulace;
  soucty->m_Priznaky = CPolozkaKalkulace::druhSoucty;
  soucty->m_Nazev = NazevSouctu();
  Kalkulace.Add(soucty);
  for (int p = 0; p < Uloha.m_Provize.Count; p++) {
    const CProvize& provize = *Uloha.m_Provize.Array[p];
    for (int i = 0; i < Kalkulace.Count; i++)
      if (provize.JeShodna(*Kalkulace[i])) Kalkulace[i]->PrevezmiProvizi(provize);
  }
  return true;
}

// Every line summed again from what it covers, and the sums line from them.
void PrepocitejRadky() {
  CPolozkaKalkulace* soucty = CPage_Veluna2::DejPK(CPolozkaKalkulace::druhSoucty);
  if (!soucty) return;
  soucty->ResetSum();
  for (int i = 0; i < Kalkulace.Count; i++) {
    CPolozkaKalkulace* radek = Kalkulace[i];
    if (!radek || radek == soucty) continue;
    PrepocitejRadek(*radek);
    PrictiKSouctum(*soucty, *radek);
  }
  soucty->m_ZakladProvize = soucty->m_ZakladniCena;
  soucty->m_ZakladRabatu = soucty->m_CenaSPriplatky;
}

}  // namespace

CPage_Veluna2* CPage_Veluna2::s_pZobrazeni = nullptr;

CPolozkaKalkulace* CPage_Veluna2::DejPK(int druhy) {
  for (int i = 0; i < Kalkulace.Count; i++)
    if (Kalkulace[i] && (Kalkulace[i]->m_Priznaky & druhy)) return Kalkulace[i];
  return nullptr;
}

CPolozkaKalkulace* CPage_Veluna2::DejPK(int druhy, const char* nazev) {
  for (int i = 0; i < Kalkulace.Count; i++) {
    CPolozkaKalkulace* radek = Kalkulace[i];
    if (radek && (radek->m_Priznaky & druhy) && radek->m_Nazev.Compare(nazev) == 0) return radek;
  }
  return nullptr;
}

void CPage_Veluna2::SestavSumarizaci() {
  CALL_STACK_MESSAGE("CPage_Veluna2::SestavSumarizaci()");
  ClearGrid_Kal();
  if (SestavRadky()) UpdateSumarizaci();
}

void CPage_Veluna2::UpdateSumarizaci() {
  CALL_STACK_MESSAGE("CPage_Veluna2::UpdateSumarizaci()");
  PrepocitejRadky();
  if (m_pGrid_Kal && m_pGrid_Kal->m_hWnd) m_pGrid_Kal->Refresh();
}

// The rates typed on the lines go to the job's commission lines first, or
// the new lines would lose them. An empty list has none: the job's own
// (those of a job just opened) stay.
void CPage_Veluna2::ObnovSumarizaci() {
  CALL_STACK_MESSAGE("CPage_Veluna2::ObnovSumarizaci()");
  if (Kalkulace.Count > 0) Uloha.ObnovProvize();
  CPage_Veluna2* zobrazeni = s_pZobrazeni && s_pZobrazeni->m_hWnd ? s_pZobrazeni : nullptr;
  if (!zobrazeni) {
    if (SestavRadky()) PrepocitejRadky();
    return;
  }
  zobrazeni->SestavSumarizaci();
  zobrazeni->FillGrid_Kal();
}

void CPage_Veluna2::ZobrazujSumarizaci(bool zobrazuje) {
  if (zobrazuje) s_pZobrazeni = this;
  else if (s_pZobrazeni == this) s_pZobrazeni = nullptr;
}
