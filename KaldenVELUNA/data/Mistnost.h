// A room of the job with its windows, placed radiators and heating links.
#pragma once

#include <afx.h>

#include "FixedPool.h"
#include "Root.h"
#include "Teleso.h"

class CMistnost;
class CMistnostV9;
class CProvozniSkupina;
class CVytapejiciMistnostV9;

// A window of a room; windows are only read from files and copied.
class COkno : public CRoot {
public:
  enum { ClassID = 15740 };

  COkno();
  explicit COkno(COkno* zdroj);
  ~COkno() override;
  WORD GetClassID() override { return ClassID; }
  COkno& operator=(const COkno& zdroj);

  // Object stream: factory, Store and the Load of the stored version.
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  char m_Nazev[6];       // at most 5 characters
  double m_Hodnota[5];
};

// A heating link: the named room heats the room that holds the link with a
// share of that room's required output.
class CVytapejiciMistnost : public CRoot {
public:
  enum { ClassID = 15730 };

  CVytapejiciMistnost();
  explicit CVytapejiciMistnost(CMistnost* mistnost);  // the room must have its group
  explicit CVytapejiciMistnost(CVytapejiciMistnost* zdroj);
  explicit CVytapejiciMistnost(CVytapejiciMistnostV9* zdroj);
  ~CVytapejiciMistnost() override;
  WORD GetClassID() override { return ClassID; }

  CVytapejiciMistnost& operator=(CMistnost& mistnost);
  CVytapejiciMistnost& operator=(const CVytapejiciMistnost& zdroj);
  CVytapejiciMistnost& operator=(CVytapejiciMistnostV9& zdroj);
  void Reset();

  // Object stream: factory, Store and the Load of the stored version.
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  // Whether the link names the room (exact number; group when given).
  bool OdkazujeNa(const CMistnost* mistnost) const;

  bool operator==(const CVytapejiciMistnost& other) const;
  bool operator>(const CVytapejiciMistnost& other) const;

  CString m_Cislo;       // number of the heating room
  double m_Qdjm;         // W received through this link
  int m_Podil;           // % of the required output of the room holding the link
  int m_CisloSkupiny;    // −1: the group of the room holding the link
  char m_IndexSkupiny;   // 0: none
  int m_Znacka;          // selection mark of the heating-links dialog; not stored
  CString m_Popis;       // description of the heating room; not stored
};

class CMistnost : public CRoot {
public:
  enum { ClassID = 15720 };
  enum { PODLE_SKUPINY = 0x200 };  // m_Priznaky: order by group first

  CMistnost();
  explicit CMistnost(CMistnost* zdroj);
  explicit CMistnost(CMistnostV9* zdroj);
  ~CMistnost() override;
  WORD GetClassID() override { return ClassID; }
  FIXED_POOL_NEW()

  CMistnost& operator=(CMistnost& zdroj);
  // Conversion from the older file version; radiators are numbered by linking.
  CMistnost& operator=(CMistnostV9& zdroj);
  void Reset();

  // Object stream: factory, Store and the Loads of version 1 and of the
  // older version 0 (which carries a number-suffix byte).
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  const char* DejCislo() const { return m_Cislo; }
  // "%s-%02d" by position in the list; valid until the next call. Empty for
  // a radiator that the room does not hold.
  const char* DejCisloTelesa(const CTeleso* teleso) const;
  // True when no radiator is tied to a bill entry.
  bool BezSpecifikaceTeles() const;
  // Text of the column "Vytápěna z".
  const char* DejVytapejiciMistnosti() const;
  // Text of the column "Dodává do"; rebuilds the reverse links from the job first.
  const char* DejVytapeneMistnosti();

  // Heat balance, W.
  double DejPozadovanyVykon() const;   // QMc
  double DejInstalovanyVykon() const;  // QMi
  double DejPotrebnyVykon() const;     // QMu
  double DejVykonKInstalaci() const;   // still to be installed by the room's own radiators
  double SumaQTr() const;
  double SumaQzjm() const;             // Qzjm, received from other rooms
  int SumaQzjm_proc() const;           // % of QMc received from other rooms
  // What the room's radiators share: QMu less the floor outputs and the
  // positive other sources and floor heating.
  double DejVykonKRozdeleni() const;
  // Shares the remaining output among the radiators that are not fixed.
  void Update_QTp();
  // Outputs of the room's own links from their shares.
  void Update_Qdjm();
  // Floor from a 3- or 4-digit room number when the floor is not set.
  void OdvodPodlazi();

  bool operator==(const CMistnost& other) const;
  bool operator>(const CMistnost& other) const;

  int m_Priznaky;
  CString m_Cislo;
  CString m_UzivCislo;        // user number; only the older-version import fills it
  CString m_Popis;
  CString m_PoznamkaQjz;
  CString m_VytapejiciText;   // older free-text form of a heating link
  double m_ti;                // °C
  double m_Q;                 // W, heat loss
  double m_Qv;                // W, ventilation loss, counts while m_SpinacQv is on
  double m_Qpdl;              // W, floor heating
  double m_Pp;                // designer's allowance, a multiplier
  double m_Prenos1;
  double m_Qdjm;              // W passed to rooms this room heats
  double m_Qjz;               // W from other sources
  double m_Prenos2, m_Prenos3;
  double m_Qzp;               // W, loss through the floor construction
  double m_Ap;                // m², floor area
  int m_Podlazi;
  int m_PrenosInt1, m_PrenosInt2;
  int m_PozadovanyPocetTeles; // negative with no radiators shows nT empty
  int m_Pracovni;
  int m_PrenosInt3;
  int m_SpinacQv;
  int m_PrenosInt4;
  int m_KQzp;                 // subtract Qzp from the required output
  int m_PrenosInt5, m_PrenosInt6, m_PrenosInt7;
  double m_Prenos4, m_Prenos5, m_Prenos6;
  double m_An1;               // m², unusable area
  double m_Rozmer1, m_Rozmer2; // m
  int m_VykonSm;              // W, floor output "Podlaha Sm"
  int m_VykonPr;              // W, floor output "Podlaha Pr"
  double m_PracHodnota;
  int m_Pracovni2;
  TIdPtrArray<CVytapejiciMistnost> m_Vazby;       // rooms that heat this room
  TIdPtrArray<COkno> m_Okna;
  TIdPtrArray<CTeleso> m_Telesa;                  // list order is the numbering
  TIndirectArray<CVytapejiciMistnost> m_Vytapene; // rooms this room heats; rebuilt on demand
  CProvozniSkupina* m_Skupina;                    // not owned; set by linking

private:
  void KopirujPole(CMistnost& zdroj);
};

// What the store of a room reaches, asked for ahead (see StoreItems): its
// texts and its arrays' item blocks, then the windows, radiators and links.
inline void PrefetchStored(const CMistnost* m, int ahead) {
  if (ahead >= 2) {
    __builtin_prefetch(static_cast<const char*>(m->m_Cislo));
    __builtin_prefetch(static_cast<const char*>(m->m_Popis));
    __builtin_prefetch(static_cast<const char*>(m->m_PoznamkaQjz));
    __builtin_prefetch(static_cast<const char*>(m->m_VytapejiciText));
    __builtin_prefetch(m->m_Vazby.Array.Items);
    __builtin_prefetch(m->m_Okna.Array.Items);
    __builtin_prefetch(m->m_Telesa.Array.Items);
  } else {
    PrefetchObjects(m->m_Vazby);
    PrefetchObjects(m->m_Okna);
    PrefetchObjects(m->m_Telesa);
  }
}
