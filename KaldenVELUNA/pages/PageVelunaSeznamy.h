// The value lists of the "Radiátory" page's item cells, worked out apart from
// any window: what a list holds for an item, which entry starts selected, the
// order of convector models and the QUIRENT frame rules.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

#include "array.h"

class CPolozkaVELUNA;
class CXKModel;
class CXKRada;
class CXKZnacka;

// One cell's list before it is shown.
struct SeznamHodnot {
  struct Polozka {
    std::string text;
    DWORD_PTR data;
  };
  std::vector<Polozka> polozky;
  bool zobrazit = true;       // false: the cell has no list at all
  bool serazeny = false;      // the list box sorts its entries
  bool celyText = false;      // hand the whole entry over, not its first word
  int druhHodnoty = 0;        // 1: the entry goes to the cell as an integer
  std::string predvyber;      // the entry of this text starts selected
  bool predvyberData = false; // ... or the entry with this item data
  DWORD_PTR dataPredvyberu = 0;

  void Pridej(const std::string& text, DWORD_PTR data, bool jedinecny = false);
  // The entry that starts selected, -1 for none.
  int Predvybrany() const;
};

// The list of a radiator-grid (1025) or convector-grid (1026) column for an
// item; model and row are the page's selection of that grid.
SeznamHodnot SeznamTeles(int sloupec, const CPolozkaVELUNA& polozka, CXKZnacka& strom, CXKModel* model,
                         CXKRada* rada);
SeznamHodnot SeznamKonvektoru(int sloupec, const CPolozkaVELUNA& polozka, CXKZnacka& strom, CXKModel* model,
                              CXKRada* rada);

// The rank of a convector type within its line's order (1 first); the
// largest int for a type or line without a table.
int PoradiTypu(const char* linie, const char* typ);
// The models of one line in the tree, in the line's type order (not owned).
void SeradModely(CXKZnacka& strom, const char* linie, TIndirectArray<CXKModel>& vysledek);
// The QUIRENT frame rules: a frame the item's type does not allow is dropped.
void OpravVolbyQUIRENT(CPolozkaVELUNA& polozka);

// The list's screen rectangle for a cell (screen coordinates) of the radiator
// grid (telesa) or the convector grid.
RECT MistoSeznamu(const RECT& bunka, const RECT& obrazovka, int idealniSirka, int vyska, bool telesa,
                  int sirkaPosuvniku);

// The radiator colours of the colour cell: code and name, code 10 first, 99 last.
struct BarvaTelesa {
  int kod;
  const char* nazev;
};
extern const BarvaTelesa g_BarvyTeles[20];
