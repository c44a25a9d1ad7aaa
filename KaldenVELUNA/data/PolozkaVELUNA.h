// The budget side of a job: manufacturer items (radiators and convectors with
// their grilles), grille lines, accessory lines, commission lines, and the
// calculation lines of the summary, which are never stored.
#pragma once

#include <afx.h>

#include "FixedPool.h"
#include "KlicTelesa.h"
#include "Root.h"

class CIdStream;
class CKUTelesa;
class CXKTeleso;

enum {
  VERZE_POLOZKY_VELUNA = 2,   // versions 1 and 0 are still read
  VERZE_PRISLUSENSTVI = 0,
  VERZE_PROVIZE = 0,
  VERZE_MRIZKY = 3            // versions 2 and 1 are still read
};

// Colour code of a new item: the first entry of the radiator page's list.
enum { BARVA_VYCHOZI = 10 };

// Grille lengths of a grille-price-list row: 80, 90, ... 300 cm.
enum { MRIZKA_DELKA_MIN = 80, MRIZKA_DELKA_MAX = 300, MRIZKA_POCET_DELEK = 23 };

// A manufacturer item: a radiator or a convector from a price list.
class CPolozkaVELUNA : public CRoot {
public:
  enum { ClassID = 14910 };
  enum { priznakZKusovniku = 1 };  // taken over from the job's bill

  CPolozkaVELUNA();
  WORD GetClassID() override { return ClassID; }
  FIXED_POOL_NEW()

  void Reset();
  void ResetMrizky();
  // Forgets the chosen body; line, model, row, colour, count, prices and the
  // other convector options stay.
  void ResetPolozky();
  void NastavZKatalogu(const CKUTelesa& teleso);
  // Every value of the item taken from another (a row put back as it was);
  // keep it beside Reset when a value is added.
  void KopirujHodnoty(const CPolozkaVELUNA& zdroj);

  // The same row of the budget: the same designation (specification, and
  // the grille order code of a convector or the colour of a radiator) and
  // the same in everything that prices it, so that a merge keeps every
  // total; and of the same origin (taken from the rooms or made by hand),
  // so that the rooms' bodies can be removed and taken over again.
  BOOL JeShodna(const CPolozkaVELUNA& jina) const;
  BOOL MaStejneOznaceni(const CPolozkaVELUNA& jina) const;
  BOOL JeTIBERON() const;
  BOOL JeQUIRENT() const;
  BOOL JeZENTARO() const;
  BOOL JePERONDA() const;
  BOOL JeKonvektor() const;

  // The grille order code, or "--" (the field then keeps its old text) when
  // width, length or finish is not positive.
  const char* DejObjednaciKodMrizky();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load2(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  int m_Priznaky;
  structKlicTelesa m_Klic;
  int m_Cislo;                 // "PČ": radiators from 1001, convectors from 2001
  int m_Typ;
  int m_Vyska;                 // mm
  int m_Delka;                 // mm
  int m_Hloubka;               // mm
  int m_Barva;
  int m_Pocet;
  double m_PriplatekBarvy;     // factor, 1.0 = no surcharge
  double m_Cena;               // one body
  CString m_Linie;             // product line, e.g. "TAMIR"
  CString m_Model;
  CString m_Rada;              // model row
  CString m_Specifikace;
  int m_Regulace;              // 0 none, 1 "E", 2 "T"
  int m_Pripojeni;
  int m_Celo;                  // lowered fronts 0 to 3
  int m_TypRamu;
  int m_PovrchRamu;
  int m_SirkaMrizky;           // cm
  int m_DelkaMrizky;           // cm
  int m_PovrchMrizky;          // grille finish code
  int m_BarvaMrizky;           // 0 unpainted, 1 painted, 6 RAL 9006, 9 another RAL
  int m_PodelnaMrizka;         // 1 lamellae lengthwise
  CString m_KodMrizky;
  CString m_MaterialMrizky;
  double m_PriplatekPodelna;   // rates, 0.10 = 10 %
  double m_PriplatekNater;
  double m_PriplatekDistance;
  double m_CenaMrizky;         // one grille at its length
  CXKTeleso* m_KatalogoveTeleso;  // not owned, not stored

private:
  static int LoadVerze(CPolozkaVELUNA* polozka, CIdStream* stream, int verze);
};

// A grille line: a grille sold on its own, a separate board, or a row of the
// grille price list.
class CMrizka : public CRoot {
public:
  enum { ClassID = 14914 };

  CMrizka();
  WORD GetClassID() override { return ClassID; }

  void Reset();
  // Every value of the grille taken from another; keep it beside Reset.
  void KopirujHodnoty(const CMrizka& zdroj);
  const char* DejObjednaciKod();
  // The same order code (none is no designation) and the same price and
  // surcharges.
  BOOL JeShodna(const CMrizka& jina) const;
  BOOL MaStejneOznaceni(const CMrizka& jina) const;
  // The price-list price for a length in cm, 0 for a length the row has no
  // price for.
  double DejCenuDelky(int delka) const;

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load3(CRoot* objekt, CIdStream* stream);
  static int Load2(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);

  int m_Priznaky;
  int m_Cislo;
  int m_Pocet;
  int m_Sirka;                 // cm
  int m_Delka;                 // cm
  int m_Povrch;                // finish code
  int m_Barva;
  int m_Podelna;
  CString m_ObjednaciKod;
  CString m_Material;
  double m_PriplatekPodelna;
  double m_PriplatekNater;
  double m_PriplatekDistance;
  double m_CenyDelek[MRIZKA_POCET_DELEK];  // price-list rows only; not stored
  double m_Cena;

private:
  static int LoadVerze(CMrizka* mrizka, CIdStream* stream, int verze);
};

class CPrislusenstvi : public CRoot {
public:
  enum { ClassID = 14912 };

  CPrislusenstvi();
  WORD GetClassID() override { return ClassID; }

  void Reset();
  // The same name and the same price.
  BOOL JeShodna(const CPrislusenstvi& jine) const;
  BOOL MaStejneOznaceni(const CPrislusenstvi& jine) const;
  // A row left as it was made: no name (blanks only) and no price. It is no
  // item of the budget.
  BOOL JePrazdne() const;

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  int m_Priznaky;
  int m_Cislo;
  int m_Pocet;
  CString m_Nazev;
  double m_Cena;
};

class CPolozkaKalkulace;

// The two rates of one calculation group, kept with the job by group name.
class CProvize : public CRoot {
public:
  enum { ClassID = 14913 };

  CProvize();
  WORD GetClassID() override { return ClassID; }

  void Reset();
  CProvize& operator=(const CPolozkaKalkulace& radek);
  BOOL JeShodna(const CPolozkaKalkulace& radek) const;

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  int m_Priznaky;
  CString m_Nazev;
  double m_Provize;            // commission rate
  double m_Rabat;              // discount rate
};

// One line of the summary; built by the summary page, never stored.
class CPolozkaKalkulace {
public:
  // Kinds of group in m_Priznaky.
  enum {
    druhModel = 1,
    druhMrizkyKonvektoru = 2,
    druhPrislusenstvi = 4,
    druhSoucty = 8,
    druhMrizkySamostatne = 0x10
  };

  CPolozkaKalkulace();

  void Reset();
  void ResetSum();
  void PrevezmiProvizi(const CProvize& provize);
  // Money as the summary and its printout show it: whole units, halves away
  // from zero from the decimal value (RoundMoney), beyond any int; 0 (shown
  // as nothing) unless above zero. The sums line adds these, so that it adds
  // up to what its lines show.
  static double ZobrazenaCastka(double castka);

  int m_Priznaky;
  CString m_Nazev;
  double m_ZakladniCena;
  double m_CenaSPriplatky;
  double m_ZakladProvize;
  double m_Provize;            // rate
  double m_ZakladRabatu;
  double m_Rabat;              // rate
  double m_CastkaProvize;
  double m_CastkaRabatu;
  double m_NabidkovaCena;
  long long m_Pocet;           // a sum of counts of many lines: never wraps
  TIndirectArray<CRoot> m_Polozky;  // the items summed here; not owned

private:
  CPolozkaKalkulace(const CPolozkaKalkulace&) = delete;
  CPolozkaKalkulace& operator=(const CPolozkaKalkulace&) = delete;
};

// The program's one calculation list, rebuilt by the summary page.
extern TIndirectArray<CPolozkaKalkulace> Kalkulace;

// The name of a grille finish code; empty for an unknown code.
const char* GrilleFinishName(int code);

// The price of a grille with its three surcharge rates (fractions) added in
// this order: surcharges that together take more than the price leave 0,
// never less, on the page, in the summary and in the printout alike.
double CenaMrizkySPriplatky(double cena, double podelna, double nater, double distance);
