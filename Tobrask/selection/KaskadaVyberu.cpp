// The combo cascade from brand to length, applying a named setting, the
// request checks and the search of the selection core.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>

#include "CallStack.h"
#include "CteniProHostitele.h"
#include "StavKnihovny.h"
#include "VyberKatalogu.h"

namespace tobrask {

// The position in this table doubles as the restriction's code: the constructor adds the texts in
// this order and VstupHledani hands the selected position to the search.
const char* const CVyberKatalogu::TEXTY_OMEZENI[4] = {
    "Bez omezení", "Jen skladový program (SP)", "Zohlednit potlačeni výběru (PV)", "Zohlednit SP + PV"};

// The filters start at INT_MAX, the value VyberRadu also uses to lift them. Cooling is read from
// the request's flags once, here.
CVyberKatalogu::CVyberKatalogu(CNastaveniKatalogu& settings, CStavKnihovny& state,
                               const structDimenzovani& request)
    : Knihovna(settings), Stav(state), Okno(nullptr), Chlazeni((request.Priznaky & DIM_CHLAZENI) != 0), DialogVyrobce(0),
      Nastavovani(0), Prenos(0), Zaneprazdnen(0), FormatZalozni(0), SpinacLT(0), SpinacQTp(0),
      FiltrVysky(INT_MAX), FiltrHloubky(INT_MAX), FiltrDelky(INT_MAX), Sklad(nullptr),
      CisliceSeznamu(FormatDigit()), VybraneTeleso(nullptr) {
  memset(static_cast<void*>(&Pozadavek), 0, sizeof Pozadavek);
  Pozadavek.Velikost = DIMENZOVANI_VELIKOST;
  Pozadavek.Verze = DIMENZOVANI_VERZE;
  Pozadavek = request;
  for (const char* text : TEXTY_OMEZENI) ComboOmezeni.Pridej(text, ComboOmezeni.Pocet());
}

CVyberKatalogu::~CVyberKatalogu() = default;

// VybraneTeleso is taken from an entry of Vysledek, so the two are always dropped together.
void CVyberKatalogu::ZapomenVysledek() {
  Vysledek = structVysledekHledani();
  VybraneTeleso = nullptr;
}

// ---------------------------------------------------------------------------
// Combo lists

void CVyberKatalogu::FillComboZnacka() {
  PracovniZnacka.Clear();
  ComboZnacka.Vyprazdni();
  for (int i = 0; i < Znacky.Count; i++) {
    CZnacka* brand = Znacky[i];
    // The item's data is the address of the entry in Znacky, which also serves to keep one brand
    // from being listed twice. The combo must be refilled whenever Znacky is rebuilt.
    if (brand == nullptr || ComboZnacka.Najdi(reinterpret_cast<INT_PTR>(brand)) >= 0) continue;
    if (Chlazeni && !brand->MaChlazeni()) continue;
    if (Knihovna.Oblibene && !brand->MaOblibene()) continue;
    ComboZnacka.Pridej(brand->BrandName, reinterpret_cast<INT_PTR>(brand));
  }
}

void CVyberKatalogu::FillComboModel() {
  PracovniModel.Clear();
  PracovniRada.Clear();
  ComboModel.Vyprazdni();
  ComboRada.Vyprazdni();
  for (int i = 0; i < PracovniZnacka.Models.Count; i++) {
    CModel* model = PracovniZnacka.Models.Array[i];
    if (model == nullptr) continue;
    if (Chlazeni && !model->Cooling) continue;
    if (Knihovna.Oblibene && !model->MaOblibene()) continue;
    // The mark shows a model that VyberModel will refuse to open. It is part of the item's text,
    // so a stored plain name does not match such a model.
    CString text = model->JeKompletni() ? CString() : CString("?? ");
    text += model->Name;
    // Ascending order numbers; equal ones keep the brand's order.
    int at = 0;
    // With order numbers 10, 20, 20 in the list, another 20 goes to position 3, behind its equals.
    while (at < ComboModel.Pocet() &&
           reinterpret_cast<CModel*>(ComboModel.Data(at))->OrderNumber <= model->OrderNumber)
      at++;
    ComboModel.Vloz(at, text, reinterpret_cast<INT_PTR>(model));
  }
  // Added only after the loop, because the loop reads the data of each listed item as a CModel
  // address and VSE is not one.
  ComboModel.Vloz(0, "Vše", VSE);
}

void CVyberKatalogu::FillComboRada() {
  // While a setting is being applied the model changes before the type is known; NastavNastaveni
  // fills this list itself once the model is settled.
  if (Nastavovani) return;
  PracovniRada.Clear();
  ComboRada.Vyprazdni();
  for (int i = 0; i < PracovniModel.Rows.Count; i++) {
    CRada* row = PracovniModel.Rows.Array[i];
    if (row == nullptr || (Knihovna.Oblibene && !row->Favourite)) continue;
    CString text = row->Name;
    // The suffixes belong to the item's text, and NastavNastaveni compares the whole text with the
    // stored type.
    if (row->ObsahujePV()) text += " · PV";
    if (row->ObsahujeNSP()) text += " · NSP";
    // The data is the index into PracovniModel.Rows, not the list position, since skipped rows and
    // the "Vše" item shift the two apart.
    ComboRada.Pridej(text, i);
  }
  ComboRada.Vloz(0, "Vše", VSE);
  FillComboVyska();
  FillComboHloubka();
  FillComboDelka();
}

namespace {

// The set delivers the values distinct and ascending: 600, 300, 600 become "H = 300" and "H =
// 600", each with its number as data.
void VyplnRozmery(CSeznamVolby& list, const std::set<int>& values, const char* format) {
  list.Vyprazdni();
  for (int value : values) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    list.Pridej(text, value);
  }
}

}  // namespace

// A stored position past the end of the refilled list (the catalogue changed
// since the setting was stored) takes the first item instead of no selection.
void CVyberKatalogu::VyberUlozenou(CSeznamVolby& list, int stored, int& filter) {
  // The stored number is a list position, not a dimension: 2 in a list of "Vše", 300, 600 sets the
  // filter to 600.
  list.Vyber = (stored >= 0 && stored < list.Pocet()) ? stored : 0;
  if (list.JeVybrano()) filter = static_cast<int>(list.Data(list.Vyber));
}

// Height and depth: without a chosen type the distinct values of the working
// model's rows under "Vše"; with one, that row's value alone, which becomes
// the filter.
void CVyberKatalogu::VyplnRozmerRad(CSeznamVolby& list, int32_t CRada::*field, const char* format, int stored,
                                    int& filter) {
  // An empty working row means that no type is chosen. Values of 1 or less are left out of the
  // list.
  if (PracovniRada.Radiators.Count == 0) {
    std::set<int> values;
    for (int i = 0; i < PracovniModel.Rows.Count; i++)
      if (PracovniModel.Rows.Array[i] && PracovniModel.Rows.Array[i]->*field > 1)
        values.insert(PracovniModel.Rows.Array[i]->*field);
    VyplnRozmery(list, values, format);
    list.Vloz(0, "Vše", VSE);
  } else {
    // This list has one item and no "Vše", so the filter is set at once without waiting for the
    // user to choose.
    VyplnRozmery(list, {PracovniRada.*field}, format);
    filter = PracovniRada.*field;
  }
  if (Nastavovani)
    VyberUlozenou(list, stored, filter);
  else
    list.Vyber = 0;
}

void CVyberKatalogu::FillComboVyska() {
  VyplnRozmerRad(ComboVyska, &CRada::H, "H = %3d", Nastaveni.Vyska, FiltrVysky);
}

void CVyberKatalogu::FillComboHloubka() {
  VyplnRozmerRad(ComboHloubka, &CRada::B, "B = %3d", Nastaveni.Hloubka, FiltrHloubky);
}

// Collects the lengths of the chosen type, or of all rows of the working model when none is
// chosen. Unlike height and depth, "Vše" heads the list in both cases, because one type can come
// in several lengths.
void CVyberKatalogu::FillComboDelka() {
  std::set<int> lengths;
  auto collect = [&lengths](const CRada& row) {
    for (int i = 0; i < row.Radiators.Count; i++)
      if (row.Radiators.Array[i] && row.Radiators.Array[i]->LT > 1) lengths.insert(row.Radiators.Array[i]->LT);
  };
  if (PracovniRada.Radiators.Count > 0)
    collect(PracovniRada);
  else
    for (int i = 0; i < PracovniModel.Rows.Count; i++)
      if (PracovniModel.Rows.Array[i]) collect(*PracovniModel.Rows.Array[i]);
  VyplnRozmery(ComboDelka, lengths, "L = %4d");
  ComboDelka.Vloz(0, "Vše", VSE);
  if (Nastavovani)
    VyberUlozenou(ComboDelka, Nastaveni.Delka, FiltrDelky);
  else
    ComboDelka.Vyber = 0;
}

void CVyberKatalogu::FillComboNastaveni() {
  ComboNastaveni.Vyprazdni();
  // Empty entries are skipped, so the item's data keeps the index into Knihovna.Nastaveni.
  for (int i = 0; i < Knihovna.Nastaveni.Count; i++)
    if (Knihovna.Nastaveni[i]) ComboNastaveni.Pridej(Knihovna.Nastaveni[i]->Nazev, i);
  const int chosen = Knihovna.VybraneNastaveni;
  if (chosen >= 0 && chosen < Knihovna.Nastaveni.Count && Knihovna.Nastaveni[chosen]) {
    // The setting is looked up by the start of its text and the index is then read back from the
    // item found, so combo and VybraneNastaveni point to the same entry.
    ComboNastaveni.Vyber = ComboNastaveni.NajdiZacatek(Knihovna.Nastaveni[chosen]->Nazev);
    if (ComboNastaveni.JeVybrano()) {
      Knihovna.VybraneNastaveni = static_cast<int>(ComboNastaveni.Data(ComboNastaveni.Vyber));
      return;
    }
  }
  // An index out of range, an empty entry or a name not found clears both the combo and the stored
  // choice.
  ComboNastaveni.Vyber = -1;
  Knihovna.VybraneNastaveni = -1;
}

// ---------------------------------------------------------------------------
// Selection handlers

void CVyberKatalogu::VyberZnacku() {
  CALL_STACK_MESSAGE("CVyberKatalogu::VyberZnacku()");
  ZapomenVysledek();
  // The list holds brands read by header only; the full catalogue is read here, and the model list
  // is built from it. Selecting "Vše" then carries the change on through VyberModel.
  NactiVybranouZnacku();
  FillComboModel();
  ComboModel.Vyber = 0;
  VyberModel();
}

// Fills the working model in one of two ways: "Vše" gathers copies of the rows of all models, a
// complete model is copied whole. Without a selected model, or with an incomplete one, the type
// list is emptied and the cascade stops before any search.
void CVyberKatalogu::VyberModel() {
  CALL_STACK_MESSAGE("CVyberKatalogu::VyberModel()");
  ZapomenVysledek();
  PracovniModel.Clear();
  const INT_PTR data = ComboModel.VybranaData(0);
  CModel* model = data == VSE ? nullptr : reinterpret_cast<CModel*>(data);
  if (data == VSE) {
    // All rows of all models, also of models the list leaves out.
    for (int m = 0; m < PracovniZnacka.Models.Count; m++) {
      const CModel* source = PracovniZnacka.Models.Array[m];
      for (int r = 0; source && r < source->Rows.Count; r++)
        if (source->Rows.Array[r]) PracovniModel.Rows.Array.Add(new CRada(*source->Rows.Array[r]));
    }
  } else if (model != nullptr && model->JeKompletni()) {
    PracovniModel = *model;
  } else {
    if (model != nullptr)
      PMessageBox(Okno, "Některá řada nebo těleso tohoto modelu má neúplné zadání.", AfxGetAppTitle(), MB_OK);
    PracovniRada.Clear();
    ComboRada.Vyprazdni();
    return;
  }
  // The rows are copies taken from the brand, so the working model's links are set again before
  // the lists and the search use them.
  PracovniModel.NastavVazby();
  FillComboRada();
  ComboRada.Vyber = ComboRada.Pocet() > 0 ? 0 : -1;
  VyberRadu();
}

void CVyberKatalogu::VyberRadu() {
  CALL_STACK_MESSAGE("CVyberKatalogu::VyberRadu()");
  ZapomenVysledek();
  // NastavNastaveni calls this again with the flag lowered, after the stored type has been
  // selected.
  if (Nastavovani) return;
  PracovniRada.Clear();
  // The filters are lifted before the lists are refilled. Done afterwards, this would wipe the
  // height and depth that VyplnRozmerRad takes from a chosen type.
  FiltrVysky = FiltrHloubky = FiltrDelky = INT_MAX;
  if (!ComboRada.JeVybrano()) ComboRada.Vyber = ComboRada.Najdi(VSE);
  const INT_PTR data = ComboRada.VybranaData(VSE);
  if (data != VSE && data >= 0 && data < PracovniModel.Rows.Count && PracovniModel.Rows.Array[data]) {
    PracovniRada = *PracovniModel.Rows.Array[data];
    // The copy is tied to the working model instead of whatever model the source row was linked
    // to.
    PracovniRada.Model = &PracovniModel;
    PracovniRada.NastavVazby();
  }
  FillComboVyska();
  FillComboHloubka();
  FillComboDelka();
  Vyhledej();
}

void CVyberKatalogu::VyberVysku() {
  ZapomenVysledek();
  // With "Vše" or no selection the filter becomes VSE.
  FiltrVysky = static_cast<int>(ComboVyska.VybranaData(VSE));
  Vyhledej();
}

void CVyberKatalogu::VyberHloubku() {
  ZapomenVysledek();
  FiltrHloubky = static_cast<int>(ComboHloubka.VybranaData(VSE));
  Vyhledej();
}

void CVyberKatalogu::VyberDelku() {
  ZapomenVysledek();
  FiltrDelky = static_cast<int>(ComboDelka.VybranaData(VSE));
  // When the request carries a length, the length just chosen is replaced by the listed one
  // nearest to it.
  NastavDelkuPodlePozadavku();
  if (!Nastavovani) Vyhledej();
}

// Selects the listed length nearest to the requested one and sets the filter to it; without a
// requested length nothing changes. For 1000 among 800, 900 and 1100 it takes 900: the distances
// of 900 and 1100 are equal, and the strict comparison keeps the first, which in an ascending list
// is the shorter. If only "Vše" is listed, the filter is lifted.
void CVyberKatalogu::NastavDelkuPodlePozadavku() {
  if (Pozadavek.Delka <= 0) return;
  int best = -1;
  int bestDistance = INT_MAX;
  for (int i = 0; i < ComboDelka.Pocet(); i++) {
    if (ComboDelka.Data(i) == VSE) continue;
    const int distance = abs(static_cast<int>(ComboDelka.Data(i)) - Pozadavek.Delka);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  ComboDelka.Vyber = best >= 0 ? best : 0;
  FiltrDelky = best >= 0 ? static_cast<int>(ComboDelka.Data(best)) : INT_MAX;
}

void CVyberKatalogu::VyberNastaveni() {
  Knihovna.VybraneNastaveni = static_cast<int>(ComboNastaveni.VybranaData(-1));
  const int chosen = Knihovna.VybraneNastaveni;
  // An index out of range leaves the current setting in place, and that one is applied again.
  if (chosen >= 0 && chosen < Knihovna.Nastaveni.Count && Knihovna.Nastaveni[chosen])
    Nastaveni = *Knihovna.Nastaveni[chosen];
  NastavNastaveni();
  NastavDelkuPodlePozadavku();
}

// ---------------------------------------------------------------------------
// Applying a setting

void CVyberKatalogu::NastavNastaveni() {
  CALL_STACK_MESSAGE("CVyberKatalogu::NastavNastaveni()");
  // While this flag is up, FillComboRada, VyberRadu and Vyhledej leave early. Brand and model can
  // thus be set one after the other without a search for each half-applied state.
  Nastavovani = 1;
  if (!Prenos) {
    // The manufacturer's dialog keeps the two price lists it was given.
    if (!DialogVyrobce) NactiData();
    FillComboZnacka();
    FillComboModel();
  }
  ComboOmezeni.Vyber = Nastaveni.Omezeni[0] ? ComboOmezeni.NajdiZacatek(Nastaveni.Omezeni) : -1;
  // An empty or unknown restriction text ends at position 0, which is no restriction.
  if (ComboOmezeni.Vyber < 0) ComboOmezeni.Vyber = 0;
  ComboZnacka.Vyber = ComboZnacka.NajdiStejny(Nastaveni.Znacka);
  VyberZnacku();
  ComboModel.Vyber = ComboModel.NajdiStejny(Nastaveni.Model);
  VyberModel();
  // From here the type is applied for real: the list is filled from the settled model, and
  // VyberRadu resets the filters, refills the dimension lists and searches.
  Nastavovani = 0;
  FillComboRada();
  ComboRada.Vyber = ComboRada.NajdiStejny(Nastaveni.Typ);
  VyberRadu();
  // The raised flag makes FillComboDelka take the stored position instead of "Vše". This has to
  // follow VyberRadu, which lifts the length filter.
  Nastavovani = 1;
  FillComboDelka();
  Nastavovani = 0;
  // A chosen type fixes the height itself. Under "Vše" the stored height is restored in the same
  // way, and VyberVysku, called with the flag down, searches with it.
  if (ComboRada.VybranaData(VSE) == VSE) {
    Nastavovani = 1;
    FillComboVyska();
    Nastavovani = 0;
    VyberVysku();
  }
}

// ---------------------------------------------------------------------------
// Checks and search

int CVyberKatalogu::KontrolaZadani(const structDimenzovani& r, int messages) {
  // Quiet comparisons: a host's value that is not a number fails its check
  // instead of raising the invalid-operation trap.
  const bool cooling = Chlazeni && !DialogVyrobce;
  // The first failed check decides the message. For heating, ti 20, tw1 70, tw2 55 pass the
  // temperature checks; for cooling, ti 26, tw1 7, tw2 12 do. The lower length limit is compared
  // with the length itself, so a requested 1000 needs a limit below 1000.
  const char* failure = nullptr;
  if (!(isgreaterequal(r.ti, 0.0) && islessequal(r.ti, 40.0)))
    failure = "Teplota ti musí být v rozsahu 0°C - 40°C.";
  else if (cooling && !isless(r.tw1, r.ti))
    failure = "V režimu chlazení musí být teplota tw1 nižší než ti.";
  else if (!cooling && !isless(r.ti, r.tw1))
    failure = "Teplota tw1 musí být vyšší než ti.";
  else if (cooling && !isless(r.tw1, r.tw2))
    failure = "V režimu chlazení musí být teplota tw2 musí být vyšší než tw1.";
  else if (!cooling && !isless(r.tw2, r.tw1))
    failure = "Teplota tw2 musí být nižší než tw1.";
  else if (r.QTp <= 0)
    failure = "Pro vyhledání musí být zadán požadovaný výkon.";
  else if (Nastaveni.Vykon_min <= 0)
    failure = "Pro vyhledání musí být zadána spodní hranice požadovaného výkonu.";
  else if (Nastaveni.Vykon_max <= 0)
    failure = "Pro vyhledání musí být zadána horní hranice požadovaného výkonu.";
  else if (r.Delka > 0 && Nastaveni.Delka_min >= r.Delka)
    failure = "Hodnota pro spodní hranici hledané délky, musí být nižší než zadaná délka.";
  else if (!isgreater(r.Fi, 0.0))
    failure = "Součin Fi0 * Fi * Fip musí být > 0.";
  if (failure == nullptr) return 1;
  if (messages) {
    if (DialogVyrobce)
      PMessageBox(Okno, failure, AfxGetAppTitle(), MB_OK);
    else
      PMessageBox(Okno, failure, "Chyba", MB_OK | MB_ICONERROR);
  }
  return 0;
}

structHledani CVyberKatalogu::VstupHledani() const {
  structHledani h;
  // This must stay the same condition as in KontrolaZadani; otherwise temperatures checked for
  // heating would be searched as cooling.
  h.Chlazeni = Chlazeni && !DialogVyrobce;
  h.tw1 = Pozadavek.tw1;
  h.tw2 = Pozadavek.tw2;
  h.ti = Pozadavek.ti;
  h.Fi = Pozadavek.Fi;
  h.QTp = Pozadavek.QTp;
  h.VykonMin = Nastaveni.Vykon_min;
  h.VykonMax = Nastaveni.Vykon_max;
  // Delka_min and Delka_max of the setting are handed over as tolerances below and above the
  // requested length, not as absolute lengths.
  h.TolerancePod = Nastaveni.Delka_min;
  h.ToleranceNad = Nastaveni.Delka_max;
  h.Vse = Nastaveni.Vse;
  h.Delka = Pozadavek.Delka;
  h.FiltrVysky = FiltrVysky;
  h.FiltrHloubky = FiltrHloubky;
  h.FiltrDelky = FiltrDelky;
  h.Omezeni = ComboOmezeni.JeVybrano() ? ComboOmezeni.Vyber : OMEZENI_ZADNE;
  h.SpinacLT = SpinacLT;
  h.SpinacQTp = SpinacQTp;
  return h;
}

void CVyberKatalogu::Vyhledej() {
  CALL_STACK_MESSAGE("CVyberKatalogu::Vyhledej()");
  // A call made during the application of a setting, or while the dialog is busy, does nothing and
  // keeps the previous result.
  if (Nastavovani || Zaneprazdnen) return;
  ZapomenVysledek();
  // The limits are copied into the request before the checks, so the request reflects the current
  // setting even when a check fails.
  Pozadavek.Vykon_min = Nastaveni.Vykon_min;
  Pozadavek.Vykon_max = Nastaveni.Vykon_max;
  if (MaKriteriumDelky()) {
    Pozadavek.Delka_min = Nastaveni.Delka_min;
    Pozadavek.Delka_max = Nastaveni.Delka_max;
  }
  // The old result is already gone, so a refused request leaves an empty result, not an outdated
  // one.
  if (!KontrolaZadani(Pozadavek, 1)) return;
  CWaitCursor cursor;
  VyhledejTelesa(VstupHledani(), PracovniModel, PracovniRada, Vysledek);
  // A negative Predvyber means that the search proposes no radiator, and VybraneTeleso stays null.
  if (Vysledek.Predvyber >= 0) VybraneTeleso = Vysledek.Seznam[Vysledek.Predvyber].Teleso;
}

}  // namespace tobrask
