// A radiator placed in a room of the job. Not the catalogue library's CTeleso,
// which is a radiator of a catalogue.
#pragma once

#include <afx.h>

#include "FixedPool.h"
#include "KlicTelesa.h"
#include "Root.h"

class CMistnost;
class CKUTelesa;
class CTelesoV9;
class CXKTeleso;

class CTeleso : public CRoot {
public:
  enum { ClassID = 15810 };
  // Run-time flags (m_Priznaky), not stored.
  enum {
    FIX_QTP = 0x4,      // the designer fixed QTp
    NA_VYKRESU = 0x40,  // placed on a drawing
    DOCASNE_TELESO = 0x100  // the catalogue body is only browsed in the dimensioning dialog
  };

  CTeleso();
  explicit CTeleso(CTeleso* zdroj);
  explicit CTeleso(CTelesoV9* zdroj);
  ~CTeleso() override;
  WORD GetClassID() override { return ClassID; }
  FIXED_POOL_NEW()

  CTeleso& operator=(CTeleso& zdroj);
  // Conversion from the older file version; linking finds the bill entry.
  CTeleso& operator=(CTelesoV9& zdroj);
  void Reset();

  // Object stream: factory, Store and the Load of the stored version. A
  // fixed QTp is stored with its sign bit set, so it survives a reopen.
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  // The number through the room; a radiator not yet linked to a room
  // answers its stored number.
  CString DejCislo() const;

  // Real output QTr in whole watts at the radiator's design temperatures;
  // 0 when it cannot be computed. Stores the flow factor in the bill entry.
  int Dej_QTr();
  // (dT / dTn)^n of the body.
  double DejOpravnySoucinitelTeplot();
  // The return temperature lies at least 1 K above the room temperature.
  BOOL PlatneTeploty();

  // Order of the print document's sorted radiator list.
  bool operator==(const CTeleso& other) const;
  bool operator>(const CTeleso& other) const;

  structKlicTelesa m_Klic;
  int m_PrenosInt1;
  int m_Pracovni;
  double m_ti;               // °C
  double m_tw1;              // °C, "Vstupní teplota"
  double m_dt;               // K, "Teplotní spád"; return temperature tw1 − dt
  double m_Prenos1;
  int m_PrenosInt2;
  CString m_Cislo;           // "CM-nn", rewritten by the room copy and by linking
  CString m_Popis;
  double m_DruhaDelka;       // length limit of the dimensioning request when > 0
  double m_LTz;              // m, entered length
  CString m_PracText1, m_PracText2, m_PracText3;
  CString m_PrenosText;
  double m_Hpar;             // m, parapet height
  double m_Prenos2, m_Prenos3, m_Prenos4, m_Prenos5;
  int m_PrenosInt3;
  double m_QTp;              // W, required output
  double m_PracHodnota;
  double m_fi0;              // covering factor
  double m_fix;              // connection factor
  double m_fip;              // placing factor
  int m_PrenosInt4;
  double m_Prenos6;
  char m_PrenosBajty[6];     // a text of at most 5 characters, stored raw
  int m_FixSpec;             // the designer fixed the chosen radiator type
  double m_PracHodnota2, m_PracHodnota3;
  double m_Prenos7;
  CString m_PrenosText2, m_PrenosText3;
  int m_Priznaky;
  int m_Pracovni2;
  CMistnost* m_Mistnost;     // not owned; set by the room copy and by linking
  CKUTelesa* m_KUTelesa;     // the body in the job's bill; not owned
  CXKTeleso* m_XKTeleso;     // the body in the price-list copy; not owned
};

// The texts of a radiator its store reads, asked for one radiator ahead
// (see StoreItems).
inline void PrefetchStored(const CTeleso* t, int ahead) {
  if (ahead != 1) return;
  __builtin_prefetch(static_cast<const char*>(t->m_Cislo));
  __builtin_prefetch(static_cast<const char*>(t->m_Popis));
  __builtin_prefetch(static_cast<const char*>(t->m_PrenosText));
  __builtin_prefetch(static_cast<const char*>(t->m_PrenosText2));
  __builtin_prefetch(static_cast<const char*>(t->m_PrenosText3));
}
