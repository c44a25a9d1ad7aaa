// The main program's own copy of a price-list catalogue: brand, models, rows
// and radiators, copied from the catalogue library's exchange records. The
// job's radiators and bill entries point into it; it is rebuilt only by a new
// price-list load.
#pragma once

#include <afx.h>

#include "array.h"

class CXKZnacka;
class CXKModel;
class CXKRada;
// The catalogue library's exchange records the copy is built from.
class CXZnacka;
class CXModel;
class CXRada;
class CXTeleso;

// A catalogue radiator. No virtual operations.
class CXKTeleso {
public:
  CXKTeleso() = default;
  // Height, depth and row name come from the source row the radiator hangs under.
  CXKTeleso(const CXTeleso& zdroj, const CXRada& rada);

  int m_KodPrutoku;            // flow-correction rule 0 to 12
  int m_CisloModelu;           // first key
  int m_IdRady;                // second key
  int m_CisloTelesa;
  int m_IdTelesa;              // third key
  CString m_CisloVyrobku;      // product number
  CString m_Specifikace;       // type designation (order code)
  CString m_Ventil;
  CString m_Datum;
  CString m_Mena;              // currency, at most 4 characters
  int m_PocetClanku;
  int m_QTn;                   // W
  int m_Dalsi1;
  int m_H;                     // mm, from the row it hangs under
  int m_LT;                    // mm
  int m_B;                     // mm, from the row it hangs under
  double m_Objem;              // litres, as the catalogue gives it
  double m_Plocha;             // m²
  double m_Hmotnost;           // kg
  double m_n;
  double m_SoucinitelClanku;   // section factor φn
  double m_Cena;
  double m_SoucinitelPrutoku;
  int m_NeniSkladem;
  int m_Vyrazeno;
  int m_Dalsi2;
  int m_TypSoucinitele;        // pressure-loss coefficient kind 0 to 4
  double m_SoucinitelZtraty;
  int m_QTnc;                  // W, cooling
  int m_KodTypu;               // numeric type code of its row
  double m_nc;
  CString m_Soubor;            // catalogue path of its own; usually empty
  // The name of the catalogue row it is listed in ("Kompakt 22/600"): the
  // copy's row of its type code keeps only the first such row's name.
  CString m_NazevRady;
  CXKRada* m_Rada = nullptr;   // not owned
  double m_Priplatek;          // price supplement
};

class CXKRada {
public:
  CXKRada() = default;
  // Copies the row and all its radiators.
  explicit CXKRada(const CXRada& zdroj);
  virtual ~CXKRada();

  CXKTeleso* NajdiTeleso(int idTelesa);
  void NastavVazby();

  CString m_Text0;
  int m_CisloModelu;
  int m_IdRady;                // row key
  CString m_Nazev;
  CString m_KatalogoveCislo;
  CString m_Datum;
  CString m_Zdroj;
  CString m_Text1;
  CString m_KonecVyroby;
  CString m_ZacatekVyroby;
  CString m_Text2;
  CString m_Kod;               // type code text ("22", "KO", "PK" ...)
  CString m_Ventil;
  int m_H, m_B, m_b, m_h, m_hp;  // mm
  double m_n;
  double m_tw1n, m_tw2n, m_tDn;  // °C
  double m_AT[5];
  double m_ZT[5];
  int m_IndexKodu;
  int m_KodTypu;               // the type code text as a number, 0 for letters
  int m_Norma;
  int m_Pripojeni;             // 0 top–bottom, 1 bottom–bottom
  int m_Poradi;
  int m_GeomRozmer;            // mm
  int m_Clankove;
  int m_Znacka1;
  int m_Ukonceno;
  int m_Znacka2, m_Znacka3, m_Znacka4;
  double m_nc;
  double m_tw1c, m_tw2c, m_tDc;  // °C, cooling
  TIndirectArray<CXKTeleso> m_Telesa{5, 2, 1};
  CXKModel* m_Model = nullptr;  // not owned
};

class CXKModel {
public:
  CXKModel() = default;
  // Copies the model; source rows with the same numeric type code become one row.
  explicit CXKModel(const CXModel& zdroj);
  virtual ~CXKModel();

  CXKRada* NajdiRadu(int idRady);
  CXKRada* NajdiRaduPodleTypu(int kodTypu);
  CXKTeleso* NajdiTelesoPodleTypu(int kodTypu, int vyska, int delka);
  CXKTeleso* NajdiTelesoPodleRozmeru(int vyska, int hloubka, int delka);
  // Panel and sectional radiators; convectors and the rest are not.
  bool JeRadiator() const { return m_Druh < 3; }
  void NastavVazby();

  int m_CisloModelu;           // model key
  CString m_Oznaceni;
  // The catalogue's model name split at its first blank: the product line
  // and the type.
  CString m_Nazev;
  CString m_Typ;
  CString m_KatalogoveCislo;
  CString m_Datum;
  CString m_Dokumentace;
  int m_Klasifikace0;
  int m_Zaruka;
  int m_Druh;                  // 0 to 2 radiators, 3 and above convectors and others
  int m_Klasifikace[4];
  int m_Pripojeni[3];
  double m_Hodnoty[3];
  int m_ElTopneTeleso;
  int m_MontazniSada;
  int m_Chlazeni;
  int m_Zmeneno, m_Zvyrazneno;
  int m_Nula;
  TIndirectArray<CXKRada> m_Rady{5, 2, 1};
  CXKZnacka* m_Znacka = nullptr;  // not owned
};

class CXKZnacka {
public:
  CXKZnacka() = default;
  virtual ~CXKZnacka();

  // Replaces the whole content by a copy of the library's brand; the path
  // stays, the caller sets it.
  CXKZnacka& operator=(const CXZnacka& zdroj);

  // The first radiator, model by model, row by row, whose three keys match.
  CXKTeleso* NajdiTeleso(int model, int typ, int polozka);
  CXKModel* NajdiModel(int cisloModelu);
  void NastavVazby();

  int m_PrvniCislo = 0;
  int m_CisloZnacky = 0;       // 1003 radiators, 1019 convectors
  CString m_Format;
  CString m_Text;
  CString m_Nazev;             // brand name
  CString m_Soubor;            // the price-list file now loaded; empty for none
  CString m_Texty[3];          // the third is the contact data
  int m_Stav[2] = {0, 0};
  int m_Nuly[2] = {0, 0};
  TIndirectArray<CXKModel> m_Modely{5, 2, 1};

private:
  CXKZnacka(const CXKZnacka&) = delete;
  CXKZnacka& operator=(const CXKZnacka&) = delete;
};
