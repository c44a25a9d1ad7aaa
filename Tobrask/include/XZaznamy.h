// Exchange records through which the catalogue library hands a catalogue's
// content to a host (NactiSoubor). Compiled into the library and its hosts:
// the library allocates the records, the host deletes them, both with the
// same run-time heap. Plain values, no behaviour.
#pragma once

#include <afx.h>
#include <string.h>

#include "Nenastaveno.h"
#include "array.h"

class CXRada;

// One radiator. No virtual operations: deleted by its row's owning array.
class CXTeleso {
public:
  CXTeleso();

  int m_KodPrutoku;            // flow kind
  int m_CisloModelu;           // model ID
  int m_IdRady;                // row ID
  int m_CisloTelesa;           // number in the row
  int m_IdTelesa;              // radiator ID
  CString m_CisloVyrobku;      // product number
  CString m_TOS;               // type designation
  CString m_Ventil;
  CString m_Datum;
  CString m_Mena;              // currency
  int m_PocetClanku;           // sections
  int m_QTn;                   // W
  int m_Rezerva;
  int m_LT;                    // mm
  double m_V, m_SL, m_M;       // volume, surface, mass
  double m_n;
  double m_FiN;                // section factor
  double m_Cena;
  double m_SoucinitelPrutoku;  // flow factor
  int m_NSP;                   // not in stock
  int m_PV;                    // not offered by the selection
  int m_Priznaky;              // bit 0 changed, bit 1 highlighted
  int m_TypSoucinitele;
  double m_SoucinitelZtraty;   // pressure loss; not set when none
  int m_QTnc;                  // W, cooling
  int m_KodTypu;               // type number of its row
  double m_nc;
  CString m_Soubor;            // source file
  CXRada* m_Rada;              // left empty by the library
  double m_Priplatek;          // price addition
};

class CXRada {
public:
  CXRada();
  virtual ~CXRada() {}

  int m_CisloModelu;           // model ID
  int m_IdRady;                // row ID
  CString m_Nazev;
  CString m_KatalogoveCislo;
  CString m_Datum;
  CString m_Pramen;            // source
  CString m_Ventil;
  CString m_KonecVyroby;
  CString m_ZacatekVyroby;
  CString m_DlouhyText;
  CString m_Kod;               // row code text ("22", "KO" ...), empty for none
  CString m_Poznamka;
  int m_H, m_B, m_b, m_h, m_hp;  // mm
  double m_n;
  double m_tw1n, m_tw2n, m_tDn;  // °C
  double m_AT[5];              // AT10 ... AT32
  double m_ZT[5];              // ZT10 ... ZT32
  int m_IndexKodu;             // row code index, -1 for none
  int m_KodTypu;               // the row code text as a number, 0 for letters
  int m_Norma;
  int m_Mereno;                // 0 "ND", 1 "DD"
  int m_Poradi;                // order number
  int m_GeomRozmer;            // mm
  int m_Clankove;              // sectional
  int m_LGA;
  int m_Ukonceno;              // production ended
  int m_Zmeneno;
  int m_Zvyrazneno;
  int m_Oblibena;              // favourite
  double m_nc;
  double m_tw1c, m_tw2c, m_tDc;  // °C, cooling
  TIndirectArray<CXTeleso> m_Telesa{5, 2, 1};

private:
  CXRada(const CXRada&) = delete;
  CXRada& operator=(const CXRada&) = delete;
};

class CXModel {
public:
  CXModel();
  virtual ~CXModel() {}

  int m_CisloModelu;           // model ID
  CString m_Oznaceni;          // brand label
  CString m_Nazev;             // model name
  CString m_KatalogoveCislo;
  CString m_Datum;
  CString m_Poznamka;
  int m_Poradi;                // order number
  int m_Zaruka;                // warranty
  int m_Zatrideni[5];          // 1 to 3 table indexes, 4 and 5 plain numbers
  int m_Pripojeni[3];          // table indexes
  double m_ZkusebniPretlak;
  double m_PracovniPretlak;
  double m_PracovniTeplota;
  int m_ElVlozka;              // electric insert
  int m_MontazniSada;
  int m_Chlazeni;              // usable for cooling
  int m_Zmeneno;
  int m_Zvyrazneno;
  TIndirectArray<CXRada> m_Rady{5, 2, 1};

private:
  CXModel(const CXModel&) = delete;
  CXModel& operator=(const CXModel&) = delete;
};

// The host's receiving object for one brand.
class CXZnacka {
public:
  CXZnacka();
  virtual ~CXZnacka() {}

  int m_Id;
  int m_CisloZnacky;           // 1003 radiators, 1019 convectors
  CString m_NazevPole;         // the file magic
  CString m_Verze;             // version text
  CString m_Nazev;             // brand name
  CString m_Soubor;            // the path read
  CString m_Texty[3];          // transfer text, documentation text, note (contact data)
  int m_Kompletni;
  int m_Oblibene;
  int m_Nuly[2];
  TIndirectArray<CXModel> m_Modely{5, 2, 1};

private:
  CXZnacka(const CXZnacka&) = delete;
  CXZnacka& operator=(const CXZnacka&) = delete;
};

// Inline so that a host needs only this header.
inline CXTeleso::CXTeleso()
    : m_KodPrutoku(0), m_CisloModelu(0), m_IdRady(0), m_CisloTelesa(0), m_IdTelesa(0), m_PocetClanku(0), m_QTn(0),
      m_Rezerva(0), m_LT(0), m_V(0), m_SL(0), m_M(0), m_n(1.0), m_FiN(1.0), m_Cena(0), m_SoucinitelPrutoku(1.0),
      m_NSP(0), m_PV(0), m_Priznaky(0), m_TypSoucinitele(0), m_SoucinitelZtraty(NENASTAVENO), m_QTnc(0), m_KodTypu(0),
      m_nc(1.0), m_Rada(nullptr), m_Priplatek(0) {}

inline CXRada::CXRada()
    : m_CisloModelu(0), m_IdRady(0), m_H(0), m_B(0), m_b(0), m_h(0), m_hp(0), m_n(1.0), m_tw1n(0), m_tw2n(0),
      m_tDn(0), m_IndexKodu(0), m_KodTypu(0), m_Norma(0), m_Mereno(0), m_Poradi(0), m_GeomRozmer(0),
      m_Clankove(0), m_LGA(0), m_Ukonceno(0), m_Zmeneno(0), m_Zvyrazneno(0), m_Oblibena(0), m_nc(1.0),
      m_tw1c(12.0), m_tw2c(18.0), m_tDc(26.0) {
  for (int i = 0; i < 5; ++i) m_AT[i] = m_ZT[i] = NENASTAVENO;
}

inline CXModel::CXModel()
    : m_CisloModelu(0), m_Poradi(0), m_Zaruka(0), m_ZkusebniPretlak(0), m_PracovniPretlak(0),
      m_PracovniTeplota(0), m_ElVlozka(0), m_MontazniSada(0), m_Chlazeni(0), m_Zmeneno(0), m_Zvyrazneno(0) {
  memset(m_Zatrideni, 0, sizeof(m_Zatrideni));
  memset(m_Pripojeni, 0, sizeof(m_Pripojeni));
}

inline CXZnacka::CXZnacka() : m_Id(0), m_CisloZnacky(0), m_Kompletni(0), m_Oblibene(0) { m_Nuly[0] = m_Nuly[1] = 0; }
