// The selection core of the dimensioning dialogs, without windows: the brand
// list of one catalogue kind with the stock pseudo-brand, reading the chosen
// brand and its favourites, the cascade of combo lists from brand to length,
// applying a named setting, the request checks and the search. The dialogs
// own one of these, copy its lists into their combo boxes, write the
// designer's choices into the lists' selections and the current settings,
// and call the handlers; the core never touches a window.
#pragma once

#include <afx.h>

#include "Dimenzovani.h"
#include "NastaveniKatalogu.h"
#include "SeznamVolby.h"
#include "VyhledaniTeles.h"
#include "Znacka.h"

namespace tobrask {

class CStavKnihovny;

class CVyberKatalogu {
public:
  // Item data of the "Vše" entries.
  static constexpr INT_PTR VSE = INT_MAX;
  static const char* const TEXTY_OMEZENI[4];

  // The request is copied; its flag 0x10 fixes the cooling mode.
  CVyberKatalogu(CNastaveniKatalogu& settings, CStavKnihovny& state, const structDimenzovani& request);
  ~CVyberKatalogu();

  // Catalogue loading.
  bool JeVyrobce() const;
  void NastavAdresar();
  void NactiData();
  int NactiZnacku(CZnacka& brand, const char* path, int headerOnly);
  void NactiSklad();
  void NactiVybranouZnacku();
  // The manufacturer's dialog: the brand list from the two price lists the
  // host names (no folder, no stock brand, no fallback); each entry's file
  // title is its full path, from which the chosen brand is read.
  void NactiCeniky(const char* radiators, const char* convectors);
  // Writes the brand's favourites under the name the reader looks for.
  int UlozOblibene(CZnacka* brand);

  // Combo lists.
  void FillComboZnacka();
  void FillComboModel();
  void FillComboRada();
  void FillComboVyska();
  void FillComboHloubka();
  void FillComboDelka();
  void FillComboNastaveni();

  // Selection handlers: the dialog sets the list's Vyber, then calls these.
  void VyberZnacku();
  void VyberModel();
  void VyberRadu();
  void VyberVysku();
  void VyberHloubku();
  void VyberDelku();
  void VyberOmezeni() { Vyhledej(); }
  void VyberNastaveni();

  // The length nearest to the request's Delka (first step of enabling the
  // dialog's controls); also run by the length handler.
  void NastavDelkuPodlePozadavku();
  // True while the tolerances mean something (a wanted length or filter).
  bool MaKriteriumDelky() const { return Pozadavek.Delka > 0 || FiltrDelky != INT_MAX; }

  void NastavNastaveni();
  int KontrolaZadani(const structDimenzovani& request, int messages);
  // The search on the dialog's request copy; the result is in Vysledek.
  void Vyhledej();
  // The inputs Vyhledej gives the listing rules.
  structHledani VstupHledani() const;

  CNastaveniKatalogu& Knihovna;   // the library's settings object
  CStavKnihovny& Stav;            // the exports' library state (edition, folder code)
  HWND Okno;                      // owner of the core's message boxes, may be null

  structDimenzovani Pozadavek;    // the dialog's request copy
  structNastaveni Nastaveni;      // the current selection inputs
  int Chlazeni;
  // The manufacturer's dimensioning dialog: heating only, its own checks'
  // message boxes without a caption of their own.
  int DialogVyrobce;
  int DialogVyberu = 0;           // the choice dialog: no favourites are read
  int Nastavovani;                // 1 while a setting is being applied
  int Prenos;                     // 1 while the dialog's Transfer runs
  int Zaneprazdnen;               // 1 while a given radiator is shown
  int FormatZalozni;              // 1 during the '7' fallback pass
  int SpinacLT, SpinacQTp;        // the dialogs' in-memory switches
  int FiltrVysky, FiltrHloubky, FiltrDelky;
  CString Slozka;                 // catalogue folder of the current kind

  TIndirectArray<CZnacka> Znacky{10, 2, 1};  // brand headers and the stock brand
  CZnacka* Sklad;                 // owned by Znacky while listed
  char CisliceSeznamu;            // format digit of the files the brand list came from
  CZnacka PracovniZnacka;
  CString PriponaPracovniZnacky;  // extension of the file it was read from
  CModel PracovniModel;
  CRada PracovniRada;

  CSeznamVolby ComboZnacka{true}, ComboModel, ComboRada{true}, ComboOmezeni{true},
      ComboVyska, ComboHloubka, ComboDelka, ComboNastaveni{true};

  structVysledekHledani Vysledek;
  CTeleso* VybraneTeleso;         // the preselected radiator; null for the grid's first row

private:
  CVyberKatalogu(const CVyberKatalogu&) = delete;
  CVyberKatalogu& operator=(const CVyberKatalogu&) = delete;

  void ZapomenVysledek();
  CString Vzor() const;
  void PridejSoubor(const char* folder, const char* name);
  void PridejTelesoSkladu(const structDimenzovani& element);
  void VyberUlozenou(CSeznamVolby& list, int stored, int& filter);
  void VyplnRozmerRad(CSeznamVolby& list, int32_t CRada::*field, const char* format, int stored, int& filter);
};

}  // namespace tobrask
