// An operating group: rooms that share design temperatures and correction
// factors. Every room of the job belongs to exactly one group.
#pragma once

#include <afx.h>

#include "Mistnost.h"
#include "Root.h"

class CProvozniSkupinaV9;

class CProvozniSkupina : public CRoot {
public:
  enum { ClassID = 15710 };
  enum { TISKNOUT = 0x1 };  // m_Priznaky: printed ("Sestava dokumentu"; none marked prints every group)
  enum { VYBRANA = 0x2 };  // m_Priznaky: listed on the pages and counted in the job sums

  CProvozniSkupina();
  explicit CProvozniSkupina(CProvozniSkupina* zdroj);
  explicit CProvozniSkupina(CProvozniSkupinaV9* zdroj);
  ~CProvozniSkupina() override;
  WORD GetClassID() override { return ClassID; }

  // Everything but the note; the rooms become copies of the source's rooms.
  CProvozniSkupina& operator=(const CProvozniSkupina& zdroj);
  // Conversion from the older file version; the note stays empty.
  CProvozniSkupina& operator=(CProvozniSkupinaV9& zdroj);
  void Reset();

  // Object stream: factory, Store and the Load of the stored version.
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  bool JeVybrana() const { return (m_Priznaky & VYBRANA) != 0; }
  // The first room whose number equals the trimmed text exactly.
  CMistnost* NajdiMistnost(const char* cislo);

  // Sum over the rooms of their rounded QMc, W.
  int SumaPozadovanyVykon();
  // Link outputs and Qdjm within the group only (a working copy of a group).
  void Update_Qdjm();
  // tw1, or dt, of every radiator of every room of the group.
  void NastavTw1(double tw1);
  void NastavDt(double dt);

  // Equal: same number and index letter. The letter takes no part in the order.
  bool operator==(const CProvozniSkupina& other) const;
  bool operator>(const CProvozniSkupina& other) const;

  int m_Priznaky;
  int m_Cislo;          // "Číslo provozní skupiny", 1 to 9999 from the pages
  char m_Index;         // "Index provozní skupiny", 0 for none
  CString m_Nazev;      // "Popis provozní skupiny"
  double m_ti;          // °C, room design temperature
  double m_tw1;         // °C, flow temperature
  double m_dt;          // K, temperature drop
  double m_tw2;         // °C, kept equal to tw1 − dt
  double m_fi0;         // covering of the radiator
  double m_fix;         // connection of the radiator
  double m_fip;         // placing of the radiator in the room
  double m_Hpar;        // m, parapet height
  CString m_Poznamka;
  TIdPtrArray<CMistnost> m_Mistnosti;  // in order of creation or reading, owning
};
