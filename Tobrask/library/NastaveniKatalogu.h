// The catalogue library's user settings: dialog placements, the choice
// dialog's last inputs, catalogue options and the named selection settings,
// kept per user in the registry below Software\<company>\TobraskKatalog.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "array.h"
#include "cstring.h"
#include "GridConfiguration.h"

// One named selection setting of the dimensioning dialogs, stored in the
// registry byte for byte.
#pragma pack(push, 1)
struct structNastaveni {
  enum { TEXT = 260, NAME = 51 };
  char Druh;                 // kind letter of the catalogue folder: 'P', 'M' or 'A'
  char Nazev[NAME];
  char Znacka[TEXT];
  char Model[TEXT];
  char Typ[TEXT];
  char Omezeni[TEXT];        // restriction combo box
  int32_t Vykon_min;         // % of QTp
  int32_t Vykon_max;
  int32_t Delka_min;         // mm below the required length
  int32_t Delka_max;         // mm above it
  int32_t Vse;               // check box "Vše"
  int32_t Vyska;             // selected indexes of the height, depth and length choices
  int32_t Hloubka;
  int32_t Delka;

  structNastaveni();
  structNastaveni(const structNastaveni& source) { *this = source; }
  structNastaveni& operator=(const structNastaveni& source);
  // The length choice is not part of the comparison.
  bool operator==(const structNastaveni& other) const;
  bool operator!=(const structNastaveni& other) const { return !(*this == other); }
};
#pragma pack(pop)

static_assert(sizeof(structNastaveni) == 1124, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Nazev) == 1, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Znacka) == 52, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Model) == 312, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Typ) == 572, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Omezeni) == 832, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Vykon_min) == 1092, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Vse) == 1108, "structNastaveni layout");
static_assert(offsetof(structNastaveni, Delka) == 1120, "structNastaveni layout");
static_assert(sizeof(WINDOWPLACEMENT) == 44, "a stored window placement");

class CNastaveniKatalogu {
public:
  enum { UMISTENI = 10, SPLITTERY = 6, SABLONA_NA_VYSKU = 20841, SABLONA_NA_SIRKU = 20849 };
  // Indexes of the window placements.
  enum { KAL, KAL2, VYBER, EDIT, TELESA, RADY, MODELY, OBRAZEK, EXPXLS, KAL3 };
  // Indexes of the grid layouts.
  enum { MRIZKA_G1, MRIZKA_G2, MRIZKA_G3, MRIZKA_G4, MRIZKA_GM, MRIZKA_GR, MRIZKA_GT, MRIZKA_KAL, MRIZKA_VERZE,
         MRIZKA_EXPXLS, MRIZKA_DIMVELUNA, MRIZKY };

  // Builds the defaults and the folders from the library's own file path
  // (the library lies in the folder "spolecne" below the installation's root).
  // It shows nothing: it runs while the library loads. The help file is found
  // later by NajdiNapovedu; the window argument is not used.
  CNastaveniKatalogu(const char* libraryPath, HWND);

  // The user's catalogue folder from the company's documents folder, again:
  // the first-run question may have just stored it.
  void NastavSlozkuKatalogu();
  // The help file; a missing one is told to owner and leaves the path empty.
  void NajdiNapovedu(HWND owner);

  // Mode 1 reads HKEY_CURRENT_USER, mode 3 the machine-wide defaults; other
  // modes read nothing and answer 0.
  int LoadSettings(int mode);
  int SaveSettings();
  // 1 when the user's key of the current company exists, else 3.
  int RezimNacteni() const;

  WINDOWPLACEMENT Umisteni[UMISTENI];
  CGridConfiguration Mrizky[MRIZKY];  // empty until read
  int Sablona;               // dimensioning dialog template
  int Jazyk;
  double Splitter[SPLITTERY];
  double ti, tw1, tw2;       // °C
  double Fi1, Fi2, Fi3;
  int QTp;                   // W
  int Vykon_min, Vykon_max;  // % of QTp
  int TL;                    // mm
  int Delka_min, Delka_max;  // mm
  int Delka;
  int NaSirku;
  int Oblibene;
  int Vyber;
  int NezobrazovatDotazNaUlozeni;
  int VybraneNastaveni;      // index into Nastaveni, -1 for none
  TIndirectArray<structNastaveni> Nastaveni{5, 1, 1};
  structNastaveni PosledniNastaveni;
  CString SpolecnaSlozka;    // "...\spolecne\"
  CString Napoveda;          // help file path, empty until NajdiNapovedu finds it
  CString KorenovaSlozka;    // installation root with a backslash
  CString SlozkaKatalogu;    // the user's own catalogues, "...Rezududa_M\"
  CString SlozkaExportu;     // "...Rezududa_exp\"
  char Ext[4];               // current catalogue extension
  CString Firma;             // registry company key
  CString Produkt;           // "TobraskKatalog"
  int PocetVyplne;

private:
  CNastaveniKatalogu(const CNastaveniKatalogu&) = delete;
  CNastaveniKatalogu& operator=(const CNastaveniKatalogu&) = delete;

  void NastavSlozky(const char* libraryPath);
  void PrenesMrizky(int mode);
  void NactiPojmenovana(int mode);
  void PridejVychozi();
  void PrenesVyber(int mode);
  int PrenesInt(int mode, const char* section, const char* name, int& value);
};
